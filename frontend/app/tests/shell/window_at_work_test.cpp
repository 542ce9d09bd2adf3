// The window as an engineer works in it: a refused value brings the focus back to its
// box, a line of the list of problems opens its place, Enter in a grid moves down, the
// caption's "*" follows the project against its file, the run shows the program at work
// under the busy cursor, and a unit weight no material has is warned of before the run.
#include <QApplication>
#include <QPalette>
#include <algorithm>
#include <QCursor>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "krq/core/design_checks.hpp"
#include "krq/core/run_chain.hpp"
#include "krq/screens/controls.hpp"
#include "krq/screens/input_grid.hpp"
#include "shell_fixture.hpp"

namespace shell_test {
namespace {

using krq::win::BoxIcon;
using krq::win::InputGrid;
using krq::win::NumberBox;
using krq::win::SaveOutcome;

// The box of a screen whose field name holds the caption.
NumberBox* box_named(krq::win::MainWindow& w, int screen, const char* caption) {
  for (NumberBox* b : w.page(screen)->findChildren<NumberBox*>()) {
    if (b->field_name().contains(QString::fromUtf8(caption))) return b;
  }
  return nullptr;
}

class WindowAtWork : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    make_template_runnable();  // the reference project
  }
  krq::win::MainWindow& shown_window() {
    auto& w = start_window();
    w.resize(1366, 768);
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }
  // Types the text into the box as the engineer does: the old text selected and replaced.
  static void type_into(NumberBox* box, const QString& text) {
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
};

// A letter, a blank and a value beyond the box are refused naming the field, and the focus
// comes back to the refused box with its text selected; a value it takes lets Tab go on.
TEST_F(WindowAtWork, ARefusedValueBringsTheFocusBackToItsBox) {
  auto& w = shown_window();
  NumberBox* box = box_named(w, 1, "土圧計算範囲下限高");
  ASSERT_NE(box, nullptr);
  const QString before = box->text();
  struct Case {
    const char* typed;
    const char* said;  // a piece of the refusal
  } cases[] = {
      {"abc", "「abc」は数値ではありません"},
      {"", "が空欄です"},
      {"1e999", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ui_.boxes.clear();
    type_into(box, QString::fromUtf8(c.typed));
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::error);
    EXPECT_NE(ui_.boxes[0].text.find("土圧計算範囲下限高"), std::string::npos) << ui_.boxes[0].text;
    EXPECT_NE(ui_.boxes[0].text.find(c.said), std::string::npos) << ui_.boxes[0].text;
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), before);
    EXPECT_EQ(box->selectedText(), before);
  }
  ui_.boxes.clear();
  type_into(box, QStringLiteral("-36"));
  QTest::keyClick(box, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_TRUE(ui_.boxes.empty());
  EXPECT_NE(QApplication::focusWidget(), box);
}

// -15 typed into 土圧計算範囲下限高 and F5 at once: the caption shows "*" while the save
// question waits and after the refused run; a double click on the problem's line opens
// the box it names, and only a save takes the "*" away.
TEST_F(WindowAtWork, ATypedValueAndARefusedRunKeepTheChangeMarkUntilSaved) {
  install_stubs(chain_names());
  write_plan("");
  auto& w = shown_window();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題"));
  NumberBox* box = box_named(w, 1, "土圧計算範囲下限高");
  ASSERT_NE(box, nullptr);
  type_into(box, QStringLiteral("-15"));
  QString title_at_question;
  ui_.on_box = [&](const BoxRequest& b) {
    if (b.text == krq::core::save_question_text) title_at_question = w.windowTitle();
  };
  ui_.box_answers.push_back(BoxAnswer::no);
  int lists = 0;
  ui_.on_dialog = [&](QDialog&) {
    ++lists;
    return int(QDialog::Rejected);
  };
  QTest::keyClick(box, Qt::Key_F5);  // at once, the box still being typed in
  QApplication::processEvents();
  EXPECT_EQ(title_at_question, QStringLiteral("ヌルダ - 無題 *"));
  EXPECT_EQ(lists, 1);
  EXPECT_TRUE(starts().empty()) << "the run was refused";
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題 *"));

  // From another screen, a double click on the problem's line opens the box it names.
  std::vector<std::string> problems;
  ui_.on_dialog = [&](QDialog& d) {
    auto* list = d.findChild<QListWidget*>(QStringLiteral("lstCheckList"));
    if (!list) {
      ADD_FAILURE() << "not the list of problems: " << d.objectName().toStdString();
      return int(QDialog::Rejected);
    }
    QListWidgetItem* line = nullptr;
    for (int i = 0; i < list->count(); ++i) {
      problems.push_back(list->item(i)->text().toStdString());
      if (list->item(i)->text().startsWith(QStringLiteral("基本条件: 土圧計算範囲下限高"))) {
        line = list->item(i);
      }
    }
    if (!line) return int(QDialog::Rejected);
    d.show();
    QApplication::processEvents();
    const QPoint at = list->visualItemRect(line).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
    return d.result();
  };
  w.switch_screen(QStringLiteral("土質条件"));
  ui_.box_answers.push_back(BoxAnswer::no);
  w.cmd_run();
  QApplication::processEvents();
  ui_.on_dialog = nullptr;
  ui_.on_box = nullptr;
  ASSERT_FALSE(problems.empty());
  EXPECT_TRUE(starts().empty());
  EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
  EXPECT_EQ(w.current_screen(), 1);
  EXPECT_EQ(QApplication::focusWidget(), box);
  EXPECT_TRUE(box->text().startsWith(QStringLiteral("-15"))) << box->text().toStdString();
  EXPECT_EQ(box->selectedText(), box->text());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題 *"));
  // The mark waits for no timer and goes only with the save.
  w.refresh_change_mark();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題 *"));
  ui_.file_answers.push_back(qs(work() / "typed.kq2"));
  EXPECT_EQ(w.cmd_save(), SaveOutcome::saved);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - typed"));
  type_into(box, QStringLiteral("-36"));
  QTest::keyClick(box, Qt::Key_Tab);
  w.refresh_change_mark();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - typed *"));
}

// Enter in a grid of the soil screen takes the cell and moves down: -25 Enter -30 Enter
// leaves both values, one under the other.
TEST_F(WindowAtWork, EnterInTheSoilGridMovesToTheCellBelow) {
  auto& w = shown_window();
  w.switch_screen(QStringLiteral("土質条件"));
  auto* grid = w.page(6)->findChild<InputGrid*>(QStringLiteral("zovflg_dosou_0"));
  ASSERT_NE(grid, nullptr);
  ASSERT_TRUE(grid->isVisible());
  // Rows 4 and 5 below the reference project's three layers.
  grid->setFocus();
  grid->setCurrentIndex(grid->grid_model()->index(3, 1));
  // Each key goes where the keyboard's focus is, as the engineer's keys do.
  for (const char* typed : {"-25", "-30"}) {
    for (const char* c = typed; *c; ++c) {
      QApplication::processEvents();
      QTest::keyClick(QApplication::focusWidget(), *c);
    }
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  }
  QApplication::processEvents();
  EXPECT_EQ(grid->cell_text(4, 1), QStringLiteral("-25.00"));
  EXPECT_EQ(grid->cell_text(5, 1), QStringLiteral("-30.00"));
  EXPECT_EQ(grid->currentIndex().row(), 5);
  EXPECT_EQ(grid->currentIndex().column(), 1);
}

// While the chain runs the cursor is busy and a line at the foot of the window names the
// program at work and its place in the chain; both go when the chain ends.
TEST_F(WindowAtWork, TheRunNamesTheProgramAtWorkUnderTheBusyCursor) {
  install_stubs(chain_names());
  write_plan("HIKAE box\n");
  auto& w = shown_window();
  ui_.box_answers.push_back(BoxAnswer::yes);
  QString line;
  bool line_shown = false, busy = false, enabled = true;
  ui_.on_box = [&](const BoxRequest& b) {
    if (b.text.find("HIKAE") == std::string::npos) return;
    line = w.progress_line()->text();
    line_shown = w.progress_line()->isVisible();
    busy = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
    enabled = w.isEnabled();
    // The line is read in the window's normal text colour, not greyed with the window.
    const QPalette& pal = w.progress_line()->palette();
    EXPECT_EQ(pal.color(QPalette::Disabled, QPalette::WindowText),
              pal.color(QPalette::Active, QPalette::WindowText));
    EXPECT_TRUE(w.grab().save(qs(screenshot_path("krq_win_run_busy.png")), "PNG"));
    const QImage foot = w.progress_line()->grab().toImage();
    EXPECT_TRUE(foot.scaled(foot.size() * 2).save(qs(screenshot_path("krq_win_run_busy_line.png")), "PNG"));
  };
  w.cmd_run();
  ui_.on_box = nullptr;
  std::vector<std::string> expected = chain_names();
  expected.insert(expected.begin() + 4, "HIKAE answer yes");
  EXPECT_EQ(starts(), expected);
  // HIKAE is the fourth of the thirteen.
  EXPECT_EQ(line, QStringLiteral("計算中 (4/13) HIKAE: タイ材・腹起し材の計算"));
  EXPECT_TRUE(line_shown);
  EXPECT_TRUE(busy);
  EXPECT_FALSE(enabled);
  EXPECT_FALSE(w.progress_line()->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_TRUE(w.isEnabled());
}

// A block of 180 kN/m3 (a slip for 18) is warned of in the one list of warnings before
// the run, naming the block; 24 kN/m3, a concrete, is not.
TEST_F(WindowAtWork, AnImpossibleBlockWeightIsWarnedBeforeTheRun) {
  install_stubs(chain_names());
  write_plan("");
  auto& w = shown_window();
  auto& blocks = w.project().structure.blocks;
  ASSERT_EQ(blocks[0].blockName.substr(0, 6), "胸壁");
  for (const double weight : {180.0, 24.0}) {
    SCOPED_TRACE(weight);
    blocks[0].blockWeight[0] = weight;
    fs::remove(prog() / "STARTS.LOG");
    std::vector<std::string> listed;
    int dialogs = 0;
    ui_.box_answers.push_back(BoxAnswer::no);
    ui_.on_dialog = [&](QDialog& d) {
      ++dialogs;
      auto* list = d.findChild<QListWidget*>(QStringLiteral("lstWarningList"));
      auto* stop = d.findChild<QPushButton*>(QStringLiteral("cmdStop"));
      if (!list || !stop) return int(QDialog::Rejected);
      for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text().toStdString());
      d.show();
      QApplication::processEvents();
      // Every warning read whole: its row within the list and tall enough for its lines.
      for (int i = 0; i < list->count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        EXPECT_LE(row.right(), list->viewport()->width()) << i;
        const int advance = list->fontMetrics().horizontalAdvance(list->item(i)->text());
        const int lines = advance / std::max(1, row.width() - 8) + 1;
        EXPECT_GE(row.height(), lines * list->fontMetrics().lineSpacing()) << i;
      }
      EXPECT_TRUE(d.grab().save(qs(screenshot_path("krq_win_warning_block_weight.png")), "PNG"));
      QTest::mouseClick(stop, Qt::LeftButton);
      return d.result();
    };
    w.cmd_run();
    ui_.on_dialog = nullptr;
    if (weight == 24.0) {
      EXPECT_EQ(dialogs, 0) << (listed.empty() ? "" : listed[0]);
      EXPECT_EQ(starts(), chain_names());
      continue;
    }
    EXPECT_TRUE(starts().empty());
    ASSERT_EQ(dialogs, 1);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], "上部工: ブロック「胸壁」の空中重量 180 kN/m3 が 15～27 kN/m3 を外れています. "
                         "入力を確かめてください.");
  }
}

}  // namespace
}  // namespace shell_test
