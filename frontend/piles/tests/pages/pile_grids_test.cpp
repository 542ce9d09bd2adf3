// The steel-pipe pile grids of screen 4, driven through the real window.
#include <QComboBox>
#include <QTabBar>
#include <sstream>

#include "krq/core/calc_input.hpp"
#include "krq/core/project_file.hpp"
#include "krq/piles/pile_conditions_page.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::win::InputGrid;
using krq::win::PileConditionsPage;
using Tokens = std::vector<std::string>;

QString u(const char* s) { return QString::fromUtf8(s); }

// Blank lines are kept as empty lists, so neighbouring indices mean neighbouring lines in the
// file. The order checks at the end rely on this.
std::vector<Tokens> token_lines(const std::string& text) {
  std::vector<Tokens> out;
  std::size_t start = 0;
  for (std::size_t e; (e = text.find("\r\n", start)) != std::string::npos; start = e + 2) {
    std::istringstream in(text.substr(start, e - start));
    Tokens t;
    for (std::string w; in >> w;) t.push_back(w);
    out.push_back(t);
  }
  return out;
}

// Three piles with every value distinct, the joint sizes and the values no grid carries.
krq::core::ProjectData three_piles() {
  // Each number tells which pile it belongs to: bearingN[0] is 30, 31 and 32 and bearingN[7] is
  // 70, 71 and 72. A value left behind when rows move is recognised at once.
  krq::core::ProjectData d;
  auto& c = d.piles;
  c.pipeCount = 3;
  for (int k = 0; k < 3; ++k) {
    const auto s = static_cast<std::size_t>(k);
    c.pileDistance[s] = 1.5 * k;
    c.pileLength[s] = 20 + k;
    c.pileDiameter[s] = 800 + k;
    c.pileThickness1[s] = 12 + k;
    // For k = 2 this gives 0.30000000000000004 in double arithmetic, which a later test uses to
    // prove that the value was moved and not re-read from rounded text.
    c.embedLength[s] = 0.1 * (k + 1);
    c.bearingN[0][s] = 30 + k;
    c.bearingN[7][s] = 70 + k;
    c.bearingQu[2][s] = 200 + k;
  }
  return d;
}

// Drives the three pile grids through the window. Cells can be set in the model directly or typed
// through an open editor; the second way is needed where a test is about an edit not yet
// committed.
class PileGrids : public PageTest {
 protected:
  PileConditionsPage& page() { return *static_cast<PileConditionsPage*>(window_->page(4)); }
  PileConditionsPage& show_project(krq::core::ProjectData d, const char* name = "given.kq2") {
    const fs::path file = work() / name;
    EXPECT_TRUE(krq::core::SaveFile(d, file).ok);
    open_project(file);
    window_->switch_screen(u("杭条件"));
    return page();
  }
  void leave_screen() { window_->switch_screen(u("基本条件")); }
  static void show_tab(PileConditionsPage& p, int tab) {
    p.inner_tabs()->setCurrentIndex(tab);
    QApplication::processEvents();
  }
  // A click on the tab, as the engineer makes it: the focus stays where it is.
  static void click_tab(PileConditionsPage& p, int tab) {
    QTabBar* bar = p.inner_tabs()->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
    QApplication::processEvents();
  }
  static void set_cell(InputGrid* grid, int row, int column, const char* text) {
    // Grid rows count the header as row 0 while model rows begin with the first pile, hence row -
    // 1. Setting the edit role skips the editor and the focus handling.
    auto* m = grid->grid_model();
    m->setData(m->index(row - 1, column), u(text), Qt::EditRole);
  }
  // Types into a cell through its editor and leaves the editor open.
  static void type_cell(InputGrid* grid, int row, int column, const char* text) {
    grid->setFocus(Qt::TabFocusReason);
    QWidget* editor = grid->open_editor(row, column);
    ASSERT_NE(editor, nullptr);
    auto* line = qobject_cast<QLineEdit*>(editor);
    // An ASSERT leaves this helper only. A drop-down column has no line edit, so this helper suits
    // text columns.
    ASSERT_NE(line, nullptr);
    // Selecting everything makes the typed text replace the old cell content instead of being
    // inserted into it.
    line->selectAll();
    type_text(line, u(text));
  }
};

// Rows with gaps between them are closed up when the grid is read back. Rows 1 and 4 become the
// first two piles, and the labels are numbered afresh.
TEST_F(PileGrids, PilesTypedIntoRowsOneAndFourBecomeP1AndP2) {
  auto& w = shown_window();
  auto& p = show_project(krq::core::ProjectData{});
  show_tab(p, 2);
  InputGrid* g = p.zovflg_tana_kui_kokan(0);
  EXPECT_EQ(g->rows(), 8);  // the header and seven empty rows
  // Row 1 gets the distance 0 and row 4 a negative one, so a distance that is not positive cannot
  // be mistaken for an empty row.
  for (int row : {1, 4}) {
    set_cell(g, row, 1, row == 1 ? "0" : "-1.50");
    set_cell(g, row, 2, "20");
    set_cell(g, row, 3, "812.87");
    set_cell(g, row, 4, "12");
  }
  set_cell(g, 4, 5, "SKK490");
  // Leaving the tab reads the rows into the project, and coming back fills the grid again, which
  // is when the compacted rows appear.
  show_tab(p, 0);
  show_tab(p, 2);
  EXPECT_EQ(g->cell_text(1, 0), u("P1"));
  EXPECT_EQ(g->cell_text(2, 0), u("P2"));
  EXPECT_EQ(g->cell_text(3, 0), QString());
  EXPECT_EQ(g->cell_text(2, 1), u("-1.50"));
  EXPECT_EQ(g->cell_text(2, 5), u("SKK490"));
  const auto& c = w.project().piles;
  ASSERT_EQ(c.pipeCount, 2);
  EXPECT_EQ(c.pileDistance[0], 0);  // a position of 0 or below stays a pile
  EXPECT_EQ(c.pileDistance[1], -1.5);
  // The diameter column shows one decimal, yet the project receives both typed decimals.
  EXPECT_EQ(c.pileDiameter[1], 812.87);  // read as typed
  EXPECT_EQ(c.pileMaterial1[0], 1);
  // The material is the position in the drop-down counted from 1: SKK490 is 2, and the cell left
  // empty in row 1 is stored as 1.
  EXPECT_EQ(c.pileMaterial1[1], 2);
  EXPECT_EQ(g->cell_text(3, 0), QString());
}

// Separates an incomplete pile from a deleted one. One empty cell keeps the pile with a 0, while a
// row whose shown cells are all empty is removed together with its values in hidden columns and
// outside the grids.
TEST_F(PileGrids, AClearedLengthKeepsItsPileAnEmptiedRowDropsItAndTheLaterOnesMoveUp) {
  auto& w = shown_window();
  auto& p = show_project(three_piles());
  show_tab(p, 2);
  InputGrid* g = p.zovflg_tana_kui_kokan(0);
  // A pile without its length stays, marked, for the check before a run to name.
  set_cell(g, 2, 2, "");
  EXPECT_TRUE(g->row_marked(2));
  leave_screen();
  // Refers to the live project, so it stays current through the later visits.
  const auto& c = w.project().piles;
  ASSERT_EQ(c.pipeCount, 3);
  EXPECT_EQ(c.pileLength[1], 0);
  // Every shown cell of the row emptied: the engineer deletes the pile.
  window_->switch_screen(u("杭条件"));
  show_tab(p, 2);
  // Column 0 holds the label and is not typed. Hidden columns are left filled on purpose, because
  // the shown cells alone decide whether the row is dropped.
  for (int col = 1; col < g->columns(); ++col) {
    if (!g->isColumnHidden(col)) set_cell(g, 2, col, "");
  }
  leave_screen();
  ASSERT_EQ(c.pipeCount, 2);
  // Pile 3 has moved into slot 1: its length 20 + 2 and its diameter 800 + 2 now stand there.
  EXPECT_EQ(c.pileLength[1], 22);
  EXPECT_EQ(c.pileDiameter[1], 802);
  EXPECT_EQ(c.embedLength[1], 0.30000000000000004);  // the joint size, exactly as held
  EXPECT_EQ(c.bearingN[0][1], 32);
  EXPECT_EQ(c.bearingN[7][1], 72);  // carried by no grid, moved with its pile
  EXPECT_EQ(c.bearingQu[2][1], 202);
  // The slot left behind is emptied.
  EXPECT_EQ(c.pileLength[2], 0);
  EXPECT_EQ(c.bearingN[7][2], 0);
  // An emptied slot gets η = 1, unlike the other fields checked here, which go back to 0.
  EXPECT_EQ(c.bearingEta[2], 1);
  // A typed new pile gets 0 where no grid reaches.
  show_project(w.project(), "two.kq2");
  show_tab(p, 2);
  // Row 3 is the first free row behind the two remaining piles.
  set_cell(g, 3, 2, "25");
  set_cell(g, 3, 3, "900");
  set_cell(g, 3, 4, "14");
  leave_screen();
  ASSERT_EQ(c.pipeCount, 3);
  EXPECT_EQ(c.bearingN[7][2], 0);
  EXPECT_EQ(c.bearingN[7][1], 72);
}

// An edit in an open editor has to be stored in two ways: when the focus leaves the grid, and when
// a tab is clicked while the editor still holds the focus.
TEST_F(PileGrids, AnEditStillOpenIsStoredWhenTheFocusLeavesOrATabIsClicked) {
  auto& w = shown_window();
  auto& p = show_project(three_piles());
  show_tab(p, 2);
  InputGrid* g = p.zovflg_tana_kui_kokan(0);
  type_cell(g, 1, 2, "31.25");
  // The focus leaves the grid: its rows are read back at once.
  p.inner_tabs()->tabBar()->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  // No tab or screen was changed before this check, so the focus move alone must have stored the
  // text.
  EXPECT_EQ(w.project().piles.pileLength[0], 31.25);
  show_tab(p, 2);
  type_cell(g, 2, 3, "1016");
  // A real mouse click is used because setting the tab index in code would not go through the tab
  // bar.
  click_tab(p, 0);
  ASSERT_EQ(p.inner_tabs()->currentIndex(), 0);
  EXPECT_EQ(w.project().piles.pileDiameter[1], 1016);
  click_tab(p, 2);
  EXPECT_EQ(g->cell_text(2, 3), u("1016.0"));
  // Grid 2 under the limit-state method: an open edit and a click on another tab.
  show_tab(p, 7);
  InputGrid* g2 = p.zovflg_tana_kui_kokan(2);
  // The header and three piles; unlike grid 0, this grid adds no empty rows.
  EXPECT_EQ(g2->rows(), 4);
  type_cell(g2, 3, 13, "0.0125");
  click_tab(p, 1);
  EXPECT_EQ(w.project().piles.pw[2], 0.0125);
  // Reading grid 2 back updates piles but must not alter their number.
  EXPECT_EQ(w.project().piles.pipeCount, 3);
  // The drop-downs offer their items in order.
  show_tab(p, 2);
  g->setFocus(Qt::TabFocusReason);
  auto* combo = qobject_cast<QComboBox*>(g->open_editor(1, 5));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->itemText(0), u("SKK400"));
  EXPECT_EQ(combo->itemText(1), u("SKK490"));
  // Closes the open drop-down editor before the test goes on to read the column lists.
  g->end_edit();
  EXPECT_EQ(g->grid_model()->column(10).list, (QStringList{u("従来"), u("ｽﾘｯﾌﾟﾚｲﾔ")}));
  EXPECT_EQ(g->grid_model()->column(7).list, (QStringList{u("SKK400"), u("SKK490")}));
}

TEST_F(PileGrids, TheShownColumnsFollowTheOptionsOnTheScreen) {
  auto& w = shown_window();
  auto& p = show_project(three_piles());
  struct Case {
    int calc, installation, tip;
    std::vector<int> bearing;
    const char* shot;
  };
  // The first three numbers are option indices, with -1 where no tip option is clicked. Option 8
  // is tip code 5, for which pile_grid_visible shows column 22; options 7 and 15 are codes 4 and 6
  // and add no column.
  const Case cases[] = {
      {0, 0, -1, {16, 17}, "krq_win_screen4_tab2_driven.png"},
      {2, 1, 4, {18, 19}, "krq_win_screen4_tab2_inner_dig.png"},
      {2, 1, 5, {20}, nullptr},
      {2, 1, 6, {21}, nullptr},
      {2, 1, 7, {}, nullptr},
      {2, 1, 8, {22}, nullptr},
      {2, 1, 15, {}, nullptr},
      {1, 2, -1, {23, 24}, nullptr},
  };
  for (const Case& c : cases) {
    show_tab(p, 0);
    QTest::mouseClick(p.opt_gm7(c.calc), Qt::LeftButton, {}, QPoint(6, 6));
    show_tab(p, 1);
    QTest::mouseClick(p.opt_gm8(c.installation), Qt::LeftButton, {}, QPoint(6, 6));
    // Tip options can be clicked only after installation option 1 has enabled them, so this click
    // follows the installation.
    if (c.tip >= 0) QTest::mouseClick(p.opt_gm8(c.tip), Qt::LeftButton, {}, QPoint(6, 6));
    show_tab(p, 2);
    InputGrid* g = p.zovflg_tana_kui_kokan(0);
    for (int col = 0; col < 25; ++col) {
      // Columns 6 to 9 describe the second section and the batter, which disappear under
      // calculation option 0. Columns 10 to 15 are expected hidden throughout on this grid.
      const bool second = col >= 6 && col <= 9;
      const bool expected = col <= 5 || (second && c.calc != 0) ||
                            std::find(c.bearing.begin(), c.bearing.end(), col) != c.bearing.end();
      EXPECT_EQ(!g->isColumnHidden(col), expected) << c.calc << " " << c.installation << " " << col;
    }
    EXPECT_EQ(g->grid_model()->headerData(4, Qt::Horizontal, Qt::DisplayRole).toString(),
              u(c.calc == 0 ? "厚さ (mm)" : "厚さ1 (mm)"));
    if (c.shot) save_shot(w, c.shot);
  }
  // Hidden columns keep their values.
  leave_screen();
  // Column 16 was hidden in the last case, yet pile 3 still has 30 + 2.
  EXPECT_EQ(w.project().piles.bearingN[0][2], 32);
  // The joint grids: grid 2 under the limit-state method, grid 1 under the allowable
  // stresses; a row per pile and no spare rows.
  for (int method : {2, 1}) {
    krq::core::ProjectData d = three_piles();
    d.basic.jointDesignMethod = method;
    auto& q = show_project(d, method == 1 ? "allowable.kq2" : "limit.kq2");
    const int grid = method == 1 ? 1 : 2;
    show_tab(q, method == 1 ? 5 : 7);
    InputGrid* g = q.zovflg_tana_kui_kokan(grid);
    EXPECT_EQ(g->rows(), 4);
    for (int col = 0; col < 25; ++col) {
      // Grid 1 shows the lengths and thicknesses only; grid 2 adds the two reinforcement ratios in
      // columns 13 and 15.
      const bool expected = col == 0 || col == 11 || col == 12 || col == 14 || (grid == 2 && (col == 13 || col == 15));
      EXPECT_EQ(!g->isColumnHidden(col), expected) << grid << " " << col;
    }
    EXPECT_EQ(g->grid_model()->headerData(12, Qt::Horizontal, Qt::DisplayRole).toString(),
              u(grid == 1 ? "押込有効厚 h (m)" : "押込有効厚 d (m)"));
  }
}

// Opens a project full of values that the grids round or do not show, visits the tabs, and
// requires the pile data to compare equal before and after, then once more after saving and
// opening.
TEST_F(PileGrids, AVisitOfEveryInnerTabKeepsEveryPileValueThroughSaveAndOpen) {
  for (int method : {1, 2}) {
    auto& w = shown_window();
    krq::core::ProjectData d = three_piles();
    d.basic.jointDesignMethod = method;
    auto& c = d.piles;
    // Nine piles exceed the seven rows an empty grid offers, so the grid has to grow.
    c.pipeCount = 9;
    for (int k = 3; k < 9; ++k) {
      const auto s = static_cast<std::size_t>(k);
      c.pileLength[s] = 18.125 + k;
      c.pileDiameter[s] = 600;
      c.pileThickness1[s] = 9.5;
      c.pileThickness2[s] = 11.25;
      c.pileMaterial2[s] = 2;
    }
    c.pileDiameter[0] = 812.87;
    c.pw[1] = 0.0123456;
    c.pw2[1] = 0.00654321;
    c.pileHeadMethod[2] = 1;
    c.bearingN[7][4] = 17.77;
    c.bearingQu[2][5] = 123.456;
    c.bearingEta[3] = 0.75;
    c.hPileCount = 1;
    for (std::size_t v = 0; v < 7; ++v) c.hPile[v][0] = 1.234 + static_cast<double>(v);
    c.anyPileCount = 1;
    c.anyPile[0][0] = 2.5;
    c.anyPile[1][0] = 21.125;
    c.anyPile[2][0] = 12345.678901234;
    c.anyPile[3][0] = 5.5;
    const std::string name = "nine_" + std::to_string(method) + ".kq2";
    auto& p = show_project(d, name.c_str());
    // A copy, not a reference, taken after opening. It is the state that the visit and the
    // reopened file are compared with.
    const krq::core::PileConditions opened = w.project().piles;
    for (int t = 0; t < 8; ++t) {
      // Hidden or disabled tabs are skipped, since a user could not reach them either.
      if (p.inner_tabs()->isTabVisible(t) && p.inner_tabs()->isTabEnabled(t)) show_tab(p, t);
    }
    show_tab(p, 2);
    InputGrid* g = p.zovflg_tana_kui_kokan(0);
    EXPECT_EQ(g->rows(), 10);  // a row for each of the nine piles
    EXPECT_EQ(g->cell_text(1, 3), u("812.9"));
    // The cell shows six decimals of 0.0123456; the full value has to survive in the project.
    EXPECT_EQ(g->cell_text(2, 13), u("0.012346"));
    EXPECT_EQ(g->cell_text(3, 10), u("ｽﾘｯﾌﾟﾚｲﾔ"));
    EXPECT_EQ(g->cell_text(9, 0), u("P9"));
    show_tab(p, method == 1 ? 5 : 7);
    leave_screen();
    EXPECT_EQ(w.project().piles, opened) << method;
    // The flag is checked in addition to the values, because a change elsewhere in the project
    // would set it too.
    EXPECT_FALSE(w.project_changed()) << method;
    w.cmd_save();
    // Empties the window first, so that the values compared next must come from the saved file.
    w.cmd_new();
    open_project(work() / name);
    EXPECT_EQ(w.project().piles, opened) << method;
    EXPECT_EQ(w.project().piles.pileDiameter[0], 812.87);
    EXPECT_EQ(w.project().piles.anyPile[2][0], 12345.678901234);
    if (method == 1) {
      window_->switch_screen(u("杭条件"));
      show_tab(p, 5);
      save_shot(w, "krq_win_screen4_tab5.png");
      EXPECT_TRUE(close_window());
      // The window is destroyed here, which leaves w and p dangling. The next pass gets its own
      // through shown_window.
      window_.reset();
    } else {
      window_->switch_screen(u("杭条件"));
      show_tab(p, 7);
      save_shot(w, "krq_win_screen4_tab7.png");
    }
  }
}

// Typed rows must come out in the calculation input in the order of the grid, with the pile lines
// together and the bearing lines together behind them.
TEST_F(PileGrids, PilesTypedIntoGridZeroReachZephalInGridOrder) {
  auto& w = shown_window();
  krq::core::ProjectData d;
  d.piles.installation = 1;  // 打ち込み杭: N1 and N2
  auto& p = show_project(d);
  show_tab(p, 2);
  InputGrid* g = p.zovflg_tana_kui_kokan(0);
  // The numbers go to columns 1 to 4 and then to 16 and 17, the two bearing columns of
  // installation code 1.
  const char* const rows[][6] = {{"1.5", "20", "800", "12", "30", "25"}, {"4.5", "21", "900", "14", "40", "35"}};
  for (int r = 0; r < 2; ++r) {
    // The second pile goes into row 3, so the empty row 2 must leave no trace in the output.
    const int row = r == 0 ? 1 : 3;
    for (int col = 1; col <= 4; ++col) set_cell(g, row, col, rows[r][col - 1]);
    set_cell(g, row, 16, rows[r][4]);
    set_cell(g, row, 17, rows[r][5]);
  }
  leave_screen();
  const auto z = token_lines(krq::core::format_zephal_cal(w.project()));
  // Returns the index of the first matching line, or -1 if there is none, so results can be
  // compared as positions.
  auto find = [&z](const Tokens& t) {
    for (std::size_t i = 0; i < z.size(); ++i) {
      if (z[i] == t) return static_cast<int>(i);
    }
    return -1;
  };
  EXPECT_GE(find(Tokens{"1", "2"}), 0);  // Z10: steel-pipe piles, two of them
  // Only one thickness was typed, but the line carries 12 for both sections.
  const int z14a = find(Tokens{"1.5", "20", "800", "12", "12", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  const int z14b = find(Tokens{"4.5", "21", "900", "14", "14", "1", "1", "0", "0", "0", "0", "0", "0", "0", "0", "0"});
  const int z16a = find(Tokens{"30", "25"});
  const int z16b = find(Tokens{"40", "35"});
  EXPECT_GE(z14a, 0);
  // The two pile lines are neighbours, so no empty pile was written between them.
  EXPECT_EQ(z14b, z14a + 1);
  EXPECT_GT(z16a, z14b);
  EXPECT_EQ(z16b, z16a + 1);
}

}  // namespace
}  // namespace screens_test
