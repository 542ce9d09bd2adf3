// The hidden H-section and arbitrary pile lists of screen 4: the rows carried through a
// visit, the guards of the edit boxes and the editing of the hidden frames.
#include <QFocusEvent>

#include "krq/core/project_file.hpp"
#include "krq/piles/pile_conditions_page.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::win::PileConditionsPage;

QString u(const char* s) { return QString::fromUtf8(s); }

class PileLists : public PageTest {
 protected:
  PileConditionsPage& show_project(krq::core::ProjectData d) {
    const fs::path file = work() / "lists.kq2";
    EXPECT_TRUE(krq::core::SaveFile(d, file).ok);
    open_project(file);
    window_->switch_screen(u("杭条件"));
    return *static_cast<PileConditionsPage*>(window_->page(4));
  }
};

TEST_F(PileLists, RowsSurviveAVisitExactlyAndAnEmptyListDisablesItsBoxes) {
  auto& w = shown_window();
  krq::core::ProjectData d;
  d.piles.hPileCount = 1;
  const double h[] = {1.234, 20, 300, 300, 10, 15, 12.34};
  for (std::size_t k = 0; k < 7; ++k) d.piles.hPile[k][0] = h[k];
  auto& p = show_project(d);
  EXPECT_EQ(p.pile_list(0)->count(), 1);
  EXPECT_EQ(p.pile_list(0)->item(0)->text().left(16), u("P1          1.23"));
  EXPECT_EQ(p.pile_list_box(0, 0)->text(), u("1.23"));
  EXPECT_EQ(p.pile_list_box(0, 6)->text(), u("12.3"));
  // No arbitrary piles: the boxes and 挿入, 削除 are disabled with the empty-row texts.
  EXPECT_EQ(p.pile_list(1)->count(), 0);
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(p.pile_list_box(1, k)->isEnabled());
  EXPECT_EQ(p.pile_list_box(1, 2)->text(), u("0"));
  EXPECT_EQ(p.pile_list_box(1, 3)->text(), u("0.0"));
  EXPECT_FALSE(p.pile_list_button(1, 1)->isEnabled());
  EXPECT_FALSE(p.pile_list_button(1, 2)->isEnabled());
  window_->switch_screen(u("基本条件"));
  EXPECT_EQ(w.project().piles.hPileCount, 1);
  EXPECT_EQ(w.project().piles.hPile[0][0], 1.234);  // shown 1.23, kept
  EXPECT_EQ(w.project().piles.hPile[6][0], 12.34);
  EXPECT_EQ(w.project().piles.anyPileCount, 0);
}

TEST_F(PileLists, GuardsAndTheEditingOfTheHiddenArbitraryList) {
  auto& w = shown_window();
  krq::core::ProjectData d;
  d.piles.anyPileCount = 2;
  const double rows[2][4] = {{1.5, 20, 12345.678901234, 0}, {-2.5, 22, 4500, 7.25}};
  for (std::size_t r = 0; r < 2; ++r) {
    for (std::size_t k = 0; k < 4; ++k) d.piles.anyPile[k][r] = rows[r][k];
  }
  auto& p = show_project(d);
  QListWidget* list = p.pile_list(1);
  auto box = [&p](int k) { return p.pile_list_box(1, k); };
  // The inner tab of the list is never shown, so its frame is never the current one:
  // only a test makes it usable.
  p.inner_tabs()->widget(4)->setEnabled(true);
  p.inner_tabs()->frame(4)->setEnabled(true);
  auto select = [list](int row) {
    list->setCurrentRow(row);
    list->item(row)->setSelected(true);
  };
  enum Action { kSelect, kType, kLeave, kAdd, kInsert, kDelete };
  struct Step {
    Action action;
    int arg;             // the row, the box or nothing
    const char* text;    // what is typed
    int count;           // rows after the step
    int selected;        // selected row after the step (-1 none)
    const char* box0;    // text of box 0 after the step
    const char* row0;    // the start of the first row after the step
  };
  const Step steps[] = {
      // The fill selected row 0 without rebuilding a row.
      {kSelect, 0, "", 2, 0, "1.50", "P1          1.50"},
      // Copying row 1 into the boxes rebuilds no row (LoadingRow).
      {kSelect, 1, "", 2, 1, "-2.50", "P1          1.50"},
      // A typed value rebuilds the selected row from every box.
      {kType, 0, "3.5", 2, 1, "3.5", "P1          1.50"},
      // Leaving reformats the box without rebuilding (FormattingText).
      {kLeave, 0, "", 2, 1, "3.50", "P1          1.50"},
      {kSelect, 0, "", 2, 0, "1.50", "P1          1.50"},
      // 挿入 copies the selected row before it and renumbers.
      {kInsert, 0, "", 3, 0, "1.50", "P1          1.50"},
      // 追加 appends a row built from the boxes.
      {kAdd, 0, "", 4, 3, "1.50", "P1          1.50"},
      // 削除 removes the selected row; the new last row is selected.
      {kDelete, 0, "", 3, 2, "3.50", "P1          1.50"},
      {kSelect, 0, "", 3, 0, "1.50", "P1          1.50"},
      {kDelete, 0, "", 2, 0, "1.50", "P1          1.50"},
  };
  for (const Step& s : steps) {
    switch (s.action) {
      case kSelect: select(s.arg); break;
      case kType:
        box(s.arg)->selectAll();
        PageTest::type_text(box(s.arg), u(s.text));
        break;
      case kLeave: {
        // The box cannot hold the focus on its hidden tab: the focus loss is sent.
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(box(s.arg), &out);
        break;
      }
      case kAdd: p.cmd_gm11_Click(0); break;
      case kInsert: p.cmd_gm11_Click(1); break;
      case kDelete: p.cmd_gm11_Click(2); break;
    }
    QApplication::processEvents();
    const int step = static_cast<int>(&s - steps);
    EXPECT_EQ(list->count(), s.count) << step;
    const int selected = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    EXPECT_EQ(selected, s.selected) << step;
    EXPECT_EQ(box(0)->text(), u(s.box0)) << step;
    EXPECT_EQ(list->item(0)->text().left(16), u(s.row0)) << step;
    EXPECT_FALSE(p.loading_row());
    EXPECT_FALSE(p.formatting_text());
    for (int r = 0; r < list->count(); ++r) {
      EXPECT_EQ(list->item(r)->text().left(2), QStringLiteral("P%1").arg(r + 1)) << step;
    }
  }
  window_->switch_screen(u("基本条件"));
  const auto& c = w.project().piles;
  ASSERT_EQ(c.anyPileCount, 2);
  // The first pile with its I whole, and the second as edited.
  EXPECT_EQ(c.anyPile[0][0], 1.5);
  EXPECT_EQ(c.anyPile[2][0], 12345.678901234);
  EXPECT_EQ(c.anyPile[0][1], 3.5);
  EXPECT_EQ(c.anyPile[2][1], 4500);
  EXPECT_EQ(c.anyPile[3][1], 7.25);
  // Deleting the last rows empties the boxes and disables them.
  window_->switch_screen(u("杭条件"));
  p.cmd_gm11_Click(2);
  p.cmd_gm11_Click(2);
  EXPECT_EQ(list->count(), 0);
  EXPECT_FALSE(box(0)->isEnabled());
  EXPECT_EQ(box(2)->text(), u("0"));
  window_->switch_screen(u("基本条件"));
  EXPECT_EQ(c.anyPileCount, 0);
}

}  // namespace
}  // namespace screens_test
