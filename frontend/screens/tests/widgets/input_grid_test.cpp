// The input grid driven offscreen, and the external-force grids as tables of cases.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTest>

#include "krq/screens/grids.hpp"
#include "krq/screens/input_grid.hpp"
#include "krq/screens/screen_page.hpp"
#include "krq/screens/ui_services.hpp"
#include "widget_test_support.hpp"

namespace {

using screens_test::RecordingUi;

using krq::core::ExternalForceTable;
using krq::win::InputGrid;

// A small grid of the soil kind: a drop-down, a locked column and a hidden one.
void lay_out(InputGrid& g) {
  g.set_redraw(false);
  g.clear();
  g.set_size(4, 5);
  g.set_header(0, QStringLiteral("No"));
  g.set_column_format(1, QStringLiteral("#0.00"));
  g.set_dropdown(2, QStringLiteral("砂質土|粘性土"));
  g.set_column_format(3, QStringLiteral("#0.0"));
  g.add_lock_rule(3, 2, QStringLiteral("粘性土"));
  g.set_column_format(4, QStringLiteral("#0.000"));
  g.set_column_visible(4, false);
  g.set_row_text(1, QStringLiteral("1\t1.23456\t砂質土\t30.04\t9.87654"));
  g.set_cell_value(1, 1, 1.23456);
  g.set_cell_value(1, 4, 9.87654);
  g.set_redraw(true);
}

class GridTest : public screens_test::WithApp {
 protected:
  void SetUp() override {
    screens_test::app();
    lay_out(grid);
    grid.resize(600, 200);
    grid.show();
    grid.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));
  }
  InputGrid grid;
};

TEST_F(GridTest, TypingACellKeepsTheTypedNumberAndShowsItsFormat) {
  QWidget* editor = grid.open_editor(2, 1);
  auto* line = qobject_cast<QLineEdit*>(editor);
  ASSERT_NE(line, nullptr);
  line->selectAll();
  QTest::keyClicks(line, QStringLiteral("4.5678"));
  QTest::keyClick(line, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(grid.cell_text(2, 1), QStringLiteral("4.57"));
  EXPECT_DOUBLE_EQ(grid.cell_number(2, 1), 4.5678);
  // An emptied cell is empty: the row may be deleted that way.
  line = qobject_cast<QLineEdit*>(grid.open_editor(2, 1));
  ASSERT_NE(line, nullptr);
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Delete);
  QTest::keyClick(line, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(grid.cell_text(2, 1), QString());
  EXPECT_EQ(grid.cell_number(2, 1), 0);
}

// A text that is not a number, or a number beyond what the column shows, is refused in
// the cell: the cell keeps its text and value, and the grid names row and column.
TEST_F(GridTest, ACellRefusesLettersAndValuesBeyondItsColumnNamingRowAndColumn) {
  RecordingUi ui;
  krq::win::PageContext context;
  context.ui = &ui;
  grid.set_header(1, QStringLiteral("層上限の標高(m)"));
  grid.set_refusal_context(&context, QStringLiteral("土質条件 主働側"));
  struct Case {
    const char* typed;
    const char* said;
  };
  const Case cases[] = {
      {"abc", "土質条件 主働側 1行目 「層上限の標高(m)」: 数値を入力してください. (「abc」は数値ではありません)"},
      {"-3.5m", "土質条件 主働側 1行目 「層上限の標高(m)」: 数値を入力してください. (「-3.5m」は数値ではありません)"},
      {"1e12", "土質条件 主働側 1行目 「層上限の標高(m)」: -9999999.99 ～ 9999999.99 の範囲で入力してください."},
      {"-9999999.996", "土質条件 主働側 1行目 「層上限の標高(m)」: -9999999.99 ～ 9999999.99 の範囲で入力してください."},
  };
  for (const Case& c : cases) {
    ui.boxes.clear();
    auto* line = qobject_cast<QLineEdit*>(grid.open_editor(1, 1));
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, QString::fromUtf8(c.typed));
    grid.end_edit();
    ASSERT_EQ(ui.boxes.size(), 1u) << c.typed;
    EXPECT_EQ(ui.boxes[0].caption, "エラー");
    EXPECT_EQ(ui.boxes[0].text, c.said);
    EXPECT_EQ(grid.cell_text(1, 1), QStringLiteral("1.23456")) << c.typed;
    EXPECT_EQ(grid.cell_number(1, 1), 1.23456) << c.typed;
  }
  // The limits themselves are taken as typed.
  for (const char* typed : {"9999999.99", "-9999999.99"}) {
    ui.boxes.clear();
    auto* line = qobject_cast<QLineEdit*>(grid.open_editor(1, 1));
    ASSERT_NE(line, nullptr);
    line->selectAll();
    QTest::keyClicks(line, QString::fromUtf8(typed));
    grid.end_edit();
    EXPECT_TRUE(ui.boxes.empty()) << typed;
    EXPECT_EQ(grid.cell_text(1, 1), QString::fromUtf8(typed));
    EXPECT_EQ(grid.cell_number(1, 1), std::stod(typed));
  }
  // A text column takes any text.
  grid.set_column_format(3, QString());
  auto* text = qobject_cast<QLineEdit*>(grid.open_editor(2, 3));
  ASSERT_NE(text, nullptr);
  QTest::keyClicks(text, QStringLiteral("abc"));
  grid.end_edit();
  EXPECT_EQ(grid.cell_text(2, 3), QStringLiteral("abc"));
}

// Enter takes the cell and moves to the one below, as in a spreadsheet: -25 Enter -30
// Enter fills two rows. A refused value keeps the cell; the last row stays where it is;
// Enter on a cell not being edited moves down as well.
TEST_F(GridTest, EnterTakesTheCellAndMovesDown) {
  // The first key opens the cell's editor, the rest go to it, as the keyboard's focus does.
  auto type = [this](const QString& text) {
    QTest::keyClick(&grid, text.at(0).toLatin1());
    ASSERT_NE(grid.open_editor_widget(), nullptr);
    QTest::keyClicks(grid.open_editor_widget(), text.mid(1));
  };
  RecordingUi ui;
  krq::win::PageContext context;
  context.ui = &ui;
  grid.set_refusal_context(&context, QStringLiteral("土質条件 主働側"));
  grid.setFocus();
  grid.setCurrentIndex(grid.model()->index(0, 1));
  type(QStringLiteral("-25"));
  QTest::keyClick(grid.open_editor_widget(), Qt::Key_Return);
  QApplication::processEvents();
  type(QStringLiteral("-30"));
  QTest::keyClick(grid.open_editor_widget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(grid.cell_text(1, 1), QStringLiteral("-25.00"));
  EXPECT_EQ(grid.cell_text(2, 1), QStringLiteral("-30.00"));
  EXPECT_EQ(grid.currentIndex().row(), 2);  // grid row 3, the last
  EXPECT_EQ(grid.currentIndex().column(), 1);
  // Refused: the box names the cell and the cell stays current.
  type(QStringLiteral("abc"));
  QTest::keyClick(grid.open_editor_widget(), Qt::Key_Return);
  QApplication::processEvents();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_NE(ui.boxes[0].text.find("3行目"), std::string::npos) << ui.boxes[0].text;
  EXPECT_EQ(grid.currentIndex().row(), 2);
  // At the last row Enter takes the value and stays.
  type(QStringLiteral("-35"));
  QTest::keyClick(grid.open_editor_widget(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(grid.cell_text(3, 1), QStringLiteral("-35.00"));
  EXPECT_EQ(grid.currentIndex().row(), 2);
  // Not editing: Enter moves down.
  grid.setCurrentIndex(grid.model()->index(0, 3));
  QTest::keyClick(&grid, Qt::Key_Return);
  EXPECT_EQ(grid.currentIndex().row(), 1);
  EXPECT_EQ(grid.currentIndex().column(), 3);
  EXPECT_EQ(grid.open_editor_widget(), nullptr);
}

// Only a row without text in any shown cell is empty; a marked row is one that holds
// values and fails the grid's test.
TEST_F(GridTest, EmptyRowsAndMarkedRows) {
  EXPECT_FALSE(grid.row_empty(1));
  EXPECT_TRUE(grid.row_empty(2));
  grid.set_row_text(3, QStringLiteral("3				5.5"));  // text only in the hidden column
  EXPECT_TRUE(grid.row_empty(3));
  grid.set_row_fault([this](int row) { return grid.cell_number(row, 1) <= 0; });
  EXPECT_FALSE(grid.row_marked(1));
  EXPECT_FALSE(grid.row_marked(2));  // empty: nothing to mark
  grid.grid_model()->setData(grid.grid_model()->index(0, 1), QStringLiteral("-2"), Qt::EditRole);
  EXPECT_TRUE(grid.row_marked(1));
}

TEST_F(GridTest, AnUneditedCellGivesBackItsExactValue) {
  EXPECT_EQ(grid.cell_text(1, 1), QStringLiteral("1.23456"));  // the fill's own text
  EXPECT_EQ(grid.cell_number(1, 1), 1.23456);
  // Opening the editor and leaving it unchanged is no edit.
  QWidget* editor = grid.open_editor(1, 1);
  ASSERT_NE(editor, nullptr);
  grid.end_edit();
  EXPECT_EQ(grid.cell_number(1, 1), 1.23456);
  // A cell without an exact value reads its text.
  EXPECT_EQ(grid.cell_number(1, 3), 30.04);
}

TEST_F(GridTest, TheDropDownListInOrderAndTheLockRule) {
  auto* combo = qobject_cast<QComboBox*>(grid.open_editor(1, 2));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), QStringLiteral("砂質土"));
  EXPECT_EQ(combo->itemText(1), QStringLiteral("粘性土"));
  EXPECT_EQ(combo->currentIndex(), 0);  // the cell's text
  EXPECT_FALSE(grid.cell_locked(1, 3));
  combo->setCurrentIndex(1);
  grid.end_edit();
  EXPECT_EQ(grid.cell_text(1, 2), QStringLiteral("粘性土"));
  EXPECT_TRUE(grid.cell_locked(1, 3));
  EXPECT_FALSE(grid.grid_model()->flags(grid.grid_model()->index(0, 3)) & Qt::ItemIsEditable);
  EXPECT_FALSE(grid.grid_model()->flags(grid.grid_model()->index(0, 0)) & Qt::ItemIsEditable);  // "No"
}

TEST_F(GridTest, HiddenColumnsAreFilledAndRead) {
  EXPECT_TRUE(grid.isColumnHidden(4));
  EXPECT_EQ(grid.cell_number(1, 4), 9.87654);
  EXPECT_EQ(grid.cell_text(1, 4), QStringLiteral("9.87654"));
  // A new fill starts from a cleared grid.
  lay_out(grid);
  EXPECT_TRUE(grid.cell_text(2, 1).isEmpty());
}

TEST_F(GridTest, EndEditCommitsAnOpenEditor) {
  auto* line = qobject_cast<QLineEdit*>(grid.open_editor(2, 3));
  ASSERT_NE(line, nullptr);
  QTest::keyClicks(line, QStringLiteral("12.25"));
  EXPECT_TRUE(grid.cell_text(2, 3).isEmpty());
  grid.end_edit();
  EXPECT_EQ(grid.cell_text(2, 3), QStringLiteral("12.3"));
  EXPECT_EQ(grid.cell_number(2, 3), 12.25);
  EXPECT_EQ(grid.open_editor_widget(), nullptr);
}

// ---------------------------------------------------------------------------------------

struct Force {
  const char* name;
  double v, x, h, y;
};

ExternalForceTable table_of(int case_index, std::initializer_list<Force> rows) {
  ExternalForceTable t;
  const auto k = static_cast<std::size_t>(case_index);
  int n = 0;
  for (const Force& f : rows) {
    const auto r = static_cast<std::size_t>(n++);
    t.forceName[k][r] = f.name;
    t.forceV[k][r] = f.v;
    t.forceX[k][r] = f.x;
    t.forceH[k][r] = f.h;
    t.forceY[k][r] = f.y;
  }
  t.forceCount[k] = n;
  return t;
}

TEST(ExtForceGrid, LayoutAndRowTexts) {
  screens_test::app();
  InputGrid grid;
  ExternalForceTable t = table_of(1, {{"係船柱", 12.3456, 1.5, -0.25, 2.0}});
  krq::win::FillExtForceGrid(grid, 1, t);
  EXPECT_EQ(grid.rows(), 4);
  EXPECT_EQ(grid.columns(), 6);
  const char* headers[] = {"No", "外力名称", "鉛直力Ｖ(kN/m)", "鉛直力作用位置Ｘ(m)", "水平力Ｈ(kN/m)",
                           "水平力作用位置Ｙ(m)"};
  for (int c = 0; c < 6; ++c) {
    EXPECT_EQ(grid.model()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString(),
              QString::fromUtf8(headers[c]));
  }
  const char* cells[] = {"1", "係船柱", "12.346", "1.500", "-0.250", "2.000"};
  for (int c = 0; c < 6; ++c) EXPECT_EQ(grid.cell_text(1, c), QString::fromUtf8(cells[c])) << c;
  EXPECT_EQ(grid.cell_text(2, 0), QStringLiteral("2"));
  EXPECT_TRUE(grid.cell_text(2, 1).isEmpty());
}

TEST(ExtForceGrid, ReadBackKeepsEveryForceThatActs) {
  screens_test::app();
  struct Case {
    const char* what;
    ExternalForceTable in;
    int kept;
    std::vector<double> v;  // V of the kept rows
  };
  const Case cases[] = {
      {"uplift without a horizontal force", table_of(0, {{"a", -50, 0, 0, 0}}), 1, {-50}},
      {"seaward force only", table_of(0, {{"a", 0, 0, -10, 0}}), 1, {0}},
      {"V -50 with H 10", table_of(0, {{"a", -50, 0, 10, 0}}), 1, {-50}},
      // Rows that hold values stay, forces or none: the check before a run names them.
      {"tiny forces kept", table_of(0, {{"a", 0.0004, 1, 0.0009, 1}}), 1, {0.0004}},
      {"a row of zeros kept", table_of(0, {{"first", 5, 1, 0, 0}, {"", 0, 0, 0, 0}, {"third", 7, 2, 0, 0}}), 3, {5, 0, 7}},
      {"an older five-row table", table_of(0, {{"1", 1, 0, 0, 0}, {"2", 2, 0, 0, 0}, {"3", 3, 0, 0, 0},
                                               {"4", 4, 0, 0, 0}, {"5", 5, 0, 0, 0}}), 5, {1, 2, 3, 4, 5}},
  };
  for (const Case& c : cases) {
    InputGrid grid;
    krq::win::FillExtForceGrid(grid, 0, c.in);
    ExternalForceTable out = c.in;
    krq::win::ReadExtForceGrid(grid, 0, out);
    ASSERT_EQ(out.forceCount[0], c.kept) << c.what;
    for (int i = 0; i < c.kept; ++i) EXPECT_EQ(out.forceV[0][static_cast<std::size_t>(i)], c.v[static_cast<std::size_t>(i)]) << c.what;
    for (int i = c.kept; i < krq::core::kForceRows; ++i) {
      EXPECT_TRUE(out.forceName[0][static_cast<std::size_t>(i)].empty()) << c.what;
      EXPECT_EQ(out.forceV[0][static_cast<std::size_t>(i)], 0) << c.what;
    }
  }
  // Row 2 emptied cell by cell is deleted: rows 1 and 3 are stored as rows 0 and 1 and
  // come back as grid rows 1 and 2.
  ExternalForceTable t = table_of(0, {{"first", 5, 1, 0, 0}, {"second", 6, 0, 0, 0}, {"third", 7, 2, 0, 0}});
  InputGrid grid;
  krq::win::FillExtForceGrid(grid, 0, t);
  for (int c = 1; c < 6; ++c) {
    grid.grid_model()->setData(grid.grid_model()->index(1, c), QString(), Qt::EditRole);
  }
  krq::win::ReadExtForceGrid(grid, 0, t);
  ASSERT_EQ(t.forceCount[0], 2);
  krq::win::FillExtForceGrid(grid, 0, t);
  EXPECT_EQ(grid.cell_text(1, 1), QStringLiteral("first"));
  EXPECT_EQ(grid.cell_text(2, 1), QStringLiteral("third"));
  EXPECT_TRUE(grid.cell_text(3, 1).isEmpty());
  // The five-row table got five grid rows; the seismic case is untouched.
  ExternalForceTable five = cases[5].in;  // the older five-row table
  krq::win::FillExtForceGrid(grid, 0, five);
  EXPECT_EQ(grid.rows(), 6);
  EXPECT_EQ(five.forceCount[1], 0);
}

TEST(ExtForceGrid, NoPaintingWhileFilling) {
  screens_test::app();
  InputGrid grid;
  grid.show();
  bool painting_off_during_fill = false;
  QObject::connect(grid.model(), &QAbstractItemModel::modelReset, &grid,
                   [&] { painting_off_during_fill = !grid.updatesEnabled(); });
  krq::win::FillExtForceGrid(grid, 0, table_of(0, {{"a", 1, 0, 0, 0}}));
  EXPECT_TRUE(painting_off_during_fill);
  EXPECT_TRUE(grid.updatesEnabled());
}

}  // namespace
