// The added-sheet-pile dialog over the core library's rules: its grid, OK with its
// numbering, the duplicate-name refusal, and Import undone by Cancel. Also the select-all
// helper of the text boxes.
#include <QHeaderView>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <fstream>

#include "krq/core/sheet_piles.hpp"
#include "krq/win/sheet_pile_dialog.hpp"
#include "krq/screens/text_boxes.hpp"
#include "shell_fixture.hpp"

namespace shell_test {
namespace {

using krq::win::SheetPileDialog;

struct Row {
  const char* name;
  const char* i;
  const char* z;
  const char* width;
  const char* area;
};

void put_rows(SheetPileDialog& d, const std::vector<Row>& rows) {
  QTableWidget* g = d.grid();
  for (int r = 0; r < g->rowCount(); ++r) {
    for (int c = 1; c < 6; ++c) g->setItem(r, c, new QTableWidgetItem());
  }
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const char* cells[] = {rows[r].name, rows[r].i, rows[r].z, rows[r].width, rows[r].area};
    for (int c = 1; c < 6; ++c) {
      g->item(static_cast<int>(r), c)->setText(QString::fromUtf8(cells[c - 1]));
    }
  }
}

QString cell(SheetPileDialog& d, int r, int c) {
  QTableWidgetItem* item = d.grid()->item(r, c);
  return item ? item->text() : QString();
}

std::vector<krq::core::SheetPileSection> added(const krq::win::MainWindow& w) {
  return krq::core::AddedSections(const_cast<krq::win::MainWindow&>(w).project().sheetPiles);
}

class SheetPileDialogTest : public ShellTest {
 protected:
  // Opens the dialog from the menu and lets the script work in it.
  void with_dialog(const std::function<void(SheetPileDialog&)>& script) {
    ui_.on_dialog = [&](QDialog& d) {
      auto* dlg = qobject_cast<SheetPileDialog*>(&d);
      EXPECT_NE(dlg, nullptr);
      if (dlg) script(*dlg);
      return d.result();
    };
    window_->action("mnuNiniyaita")->trigger();
  }
};

TEST_F(SheetPileDialogTest, OkNumbersTheRowsAndKeepsNumbersOfKeptSections) {
  auto& w = start_window();
  const int standard = w.project().sheetPiles.count();
  with_dialog([&](SheetPileDialog& d) {
    EXPECT_EQ(d.windowTitle(), QStringLiteral("鋼矢板データの追加"));
    EXPECT_EQ(d.grid()->rowCount(), 30);
    EXPECT_EQ(d.grid()->horizontalHeaderItem(1)->text(), QStringLiteral("矢板名称"));
    EXPECT_EQ(cell(d, 0, 0), QStringLiteral("1"));
    EXPECT_TRUE(cell(d, 0, 1).isEmpty());
    put_rows(d, {{"SP-A", "8740.6", "874", "400", "153.3"}, {"SP-B", "12000", "1000", "500", "180"}});
    d.accept_rows();
    EXPECT_EQ(d.result(), QDialog::Accepted);
  });
  auto rows = added(w);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "SP-A");
  EXPECT_EQ(rows[0].number, 1);
  EXPECT_EQ(rows[1].number, 2);
  EXPECT_DOUBLE_EQ(rows[1].i, 12000);
  EXPECT_EQ(w.project().sheetPiles.count(), standard + 2);
  EXPECT_TRUE(ui_.boxes.empty());

  // The grid shows the sections as the number patterns give them; SP-A goes away and
  // SP-C comes in: SP-B keeps 2, SP-C takes 3 (1 is not given out again in this OK).
  with_dialog([&](SheetPileDialog& d) {
    EXPECT_EQ(cell(d, 0, 1), QStringLiteral("SP-A"));
    EXPECT_EQ(cell(d, 0, 2), QStringLiteral("8741"));
    EXPECT_EQ(cell(d, 0, 5), QStringLiteral("153.3"));
    const fs::path shots = fs::path(KRQ_BUILD_DIR) / "screenshots";
    fs::create_directories(shots);
    d.grab().save(QString::fromStdString((shots / "krq_win_sheet_piles.png").string()), "PNG");
    put_rows(d, {{"SP-B", "12000", "1000", "500", "180"}, {"SP-C", "9000", "800", "400", "140"}});
    d.accept_rows();
  });
  rows = added(w);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].name, "SP-B");
  EXPECT_EQ(rows[0].number, 2);
  EXPECT_EQ(rows[1].name, "SP-C");
  EXPECT_EQ(rows[1].number, 3);
}

TEST_F(SheetPileDialogTest, DuplicateNamesKeepTheDialogOpenAndChangeNothing) {
  auto& w = start_window();
  const auto before = w.project().sheetPiles;
  with_dialog([&](SheetPileDialog& d) {
    put_rows(d, {{"SP-A", "1", "1", "1", "1"}, {"SP-B", "2", "2", "2", "2"}, {"SP-A", "3", "3", "3", "3"}});
    d.accept_rows();
    EXPECT_NE(d.result(), QDialog::Accepted);
    d.reject();
  });
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].caption, "エラー");
  EXPECT_EQ(ui_.boxes[0].text, "矢板名称が重複しています。");
  EXPECT_TRUE(w.project().sheetPiles == before);
}

// Digits typed into a "No" cell go nowhere: the current cell stays and no row changes (the
// view's type-ahead search once moved to the row numbered with the first digit). A double
// click opens a cell's editor.
TEST_F(SheetPileDialogTest, TheNoCellsTakeNoKeystrokeAndADoubleClickEdits) {
  start_window();
  with_dialog([&](SheetPileDialog& d) {
    put_rows(d, {{"SP-A", "1", "1", "1", "1"}, {"SP-B", "2", "2", "2", "2"}, {"SP-C", "3", "3", "3", "3"}});
    d.show();
    QApplication::processEvents();
    QTableWidget* g = d.grid();
    auto texts = [&] {
      QStringList all;
      for (int r = 0; r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c) all << cell(d, r, c);
      return all;
    };
    const QStringList before = texts();
    g->setFocus();
    g->setCurrentCell(0, 0);
    QTest::keyClicks(g, QStringLiteral("32"));
    QApplication::processEvents();
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->currentColumn(), 0);
    auto editor = [&]() -> QLineEdit* {
      for (QLineEdit* e : g->viewport()->findChildren<QLineEdit*>())
        if (e->isVisible()) return e;
      return nullptr;
    };
    EXPECT_EQ(editor(), nullptr);
    EXPECT_EQ(texts(), before);

    const QRect at = g->visualRect(g->model()->index(1, 1));
    // As the platform delivers it: press, release, double click, release.
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                              QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
      const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
      QMouseEvent e(type, QPointF(at.center()), QPointF(g->viewport()->mapToGlobal(at.center())),
                    Qt::LeftButton, held, Qt::NoModifier);
      QApplication::sendEvent(g->viewport(), &e);
    }
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->text(), QStringLiteral("SP-B"));
    d.reject();
  });
}

TEST_F(SheetPileDialogTest, CancelUndoesAnImportAndOkKeepsIt) {
  const fs::path kyt = work() / "import.kyt";
  std::ofstream(kyt, std::ios::binary) << "\"<2.00>\"\r\n2\r\n5,\"IMP-1\",1000,100,0,400,50.5\r\n"
                                          "7,\"IMP-2\",2000,200,0,400,60.5\r\n";
  auto& w = start_window();
  const auto before = w.project().sheetPiles;
  for (bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "ok" : "cancel");
    ui_.file_answers = {QString::fromStdString(kyt.string())};
    with_dialog([&](SheetPileDialog& d) {
      d.import_file();
      EXPECT_EQ(cell(d, 0, 1), QStringLiteral("IMP-1"));
      EXPECT_EQ(cell(d, 1, 1), QStringLiteral("IMP-2"));
      EXPECT_EQ(added(w).size(), 2u);  // the library holds the imported sections now
      if (ok) {
        d.accept_rows();
      } else {
        d.reject();
      }
    });
    EXPECT_EQ(ui_.file_requests.back().folder, QString::fromStdString(prog().string()));
    if (ok) {
      auto rows = added(w);
      ASSERT_EQ(rows.size(), 2u);
      EXPECT_EQ(rows[0].number, 5);
      EXPECT_EQ(rows[1].number, 7);
    } else {
      EXPECT_TRUE(w.project().sheetPiles == before);
    }
  }
  // The added sections now differ from the snapshot: the project counts as changed.
  EXPECT_TRUE(w.project_changed());
}

TEST(TextBoxes, SelCurSelectsTheWholeText) {
  app();
  for (const char* text : {"", "12.5", "全角の文字"}) {
    QLineEdit box;
    box.setText(QString::fromUtf8(text));
    box.setCursorPosition(1);
    krq::win::SelCur(box);
    EXPECT_EQ(box.selectionStart(), box.text().isEmpty() ? -1 : 0) << text;
    EXPECT_EQ(box.selectedText(), box.text()) << text;
  }
}

}  // namespace
}  // namespace shell_test
