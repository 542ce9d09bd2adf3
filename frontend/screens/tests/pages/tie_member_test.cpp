// Screen 3, タイ材, driven through the real window.
#include <QListWidget>

#include "krq/core/calc_input.hpp"
#include "krq/core/catalogues.hpp"
#include "krq/screens/tie_member_page.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::win::SelectList;
using krq::win::TieMemberPage;

// Drives the tie member screen through a shown window with real clicks and key presses, then
// checks the widgets and the project behind them. Each test calls shown_window before it uses
// page(), and sets or opens a project before show_screen, so the page is filled from that data.
// The tests cover the select-all row of the lists, the inputs each tie kind enables, and the path
// of a selection from a project file through the page to the formatted text.
class TieScreen : public PageTest {
 protected:
  TieMemberPage& page() { return *static_cast<TieMemberPage*>(window_->page(3)); }
  void show_screen() { window_->switch_screen(QStringLiteral("タイ材")); }
  // A failed ASSERT returns from this helper only, so the calling test runs on. Scrolling comes
  // first because visualItemRect is in viewport coordinates, and the centre of a row scrolled out
  // of view would lie outside the widget that gets the click.
  static void click_row(SelectList* list, int row) {
    QListWidgetItem* it = list->item(row);
    ASSERT_NE(it, nullptr);
    list->scrollToItem(it);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(it).center());
  }
  // Row numbers come back in ascending order and include row 0, the select-all row, so a full
  // selection has count() entries.
  static std::vector<int> selected_rows(SelectList* list) {
    std::vector<int> out;
    for (int r = 0; r < list->count(); ++r) {
      if (list->row_selected(r)) out.push_back(r);
    }
    return out;
  }
};

TEST_F(TieScreen, TheSelectAllRowAndOneRowClearedAfterIt) {
  shown_window();
  show_screen();
  SelectList* list = page().lst_gm6(0);
  ASSERT_GT(list->count(), 3);
  // The template selects every row: row 0 off clears them all, on selects them all.
  EXPECT_EQ(static_cast<int>(selected_rows(list).size()), list->count());
  click_row(list, 0);
  EXPECT_TRUE(selected_rows(list).empty());
  click_row(list, 0);
  EXPECT_EQ(static_cast<int>(selected_rows(list).size()), list->count());
  click_row(list, 2);
  std::vector<int> expected;
  // Clearing one row must clear row 0 too, so the loop starts at 1. With five rows the expected
  // list is 1, 3, 4.
  for (int r = 1; r < list->count(); ++r) {
    if (r != 2) expected.push_back(r);
  }
  EXPECT_EQ(selected_rows(list), expected);
  // Selecting the row again selects every catalogue row but not 全選択.
  click_row(list, 2);
  EXPECT_FALSE(list->row_selected(0));
  EXPECT_EQ(static_cast<int>(selected_rows(list).size()), list->count() - 1);
  // The keyboard toggles as the mouse does.
  list->setFocus();
  // Home makes row 0 current. It is off at this point, so Space turns it on and the full count
  // returns.
  QTest::keyClick(list, Qt::Key_Home);
  ASSERT_EQ(list->currentRow(), 0);
  QTest::keyClick(list, Qt::Key_Space);
  EXPECT_EQ(static_cast<int>(selected_rows(list).size()), list->count());
}

TEST_F(TieScreen, OtherKindsDisableTheRodInputsButKeepAndStoreThem) {
  auto& w = shown_window();
  w.project().tie.rodSteel = 3;
  w.project().tie.tieCorrosionRate = 0.0125;
  w.project().tie.tieServiceYears = 50;
  show_screen();
  auto& p = page();
  struct Case {
    int option;
    bool rod;
    const char* caption;
    int list;
  };
  // The rod comes last, so its inputs must become enabled again after three kinds that disabled
  // them.
  const Case cases[] = {{1, false, "タイブル", 1}, {2, false, "タイケーブル", 2}, {3, false, "タイロープ", 3},
                        {0, true, "タイロッド", 0}};
  for (const Case& c : cases) {
    // The click lands near the left edge, on the button's indicator, since the centre of a wide
    // radio button can miss its clickable area.
    QTest::mouseClick(p.opt_gm6(c.option), Qt::LeftButton, {}, QPoint(6, 6));
    EXPECT_EQ(p.fra_gm6(1)->isEnabled(), c.rod) << c.option;
    EXPECT_EQ(p.txt_gm6(1)->isEnabled(), c.rod) << c.option;
    EXPECT_EQ(p.txt_gm6(2)->isEnabled(), c.rod) << c.option;
    EXPECT_TRUE(p.txt_gm6(0)->isEnabled());
    EXPECT_EQ(p.fra_gm6(5)->title(), QString::fromUtf8(c.caption));
    EXPECT_EQ(p.lbl_gm6(6)->text(), QString::fromUtf8(c.option == 0 ? " 径 " : "型番"));
    for (int l = 0; l < 4; ++l) EXPECT_EQ(p.lst_gm6(l)->isVisible(), l == c.list) << c.option << " " << l;
    // Storing happens while the rod inputs are disabled, which shows that disabled boxes still
    // write their values. Option 3 is stored as kind 4.
    if (c.option == 3) {
      w.store_current_screen();
      EXPECT_EQ(w.project().tie.kind, 4);
      EXPECT_EQ(w.project().tie.rodSteel, 3);
      EXPECT_EQ(w.project().tie.tieCorrosionRate, 0.0125);
      EXPECT_EQ(w.project().tie.tieServiceYears, 50);
      save_shot(w, "krq_win_screen3_tab0_kind4.png");
    }
  }
  save_shot(w, "krq_win_screen3_tab0.png");
}

TEST_F(TieScreen, ASecondProjectShowsExactlyItsSelectionAndHikaeCalCarriesIt) {
  auto& w = shown_window();
  // Project A selects everything; project B only rows 3 and 5 of the tie-rod list.
  krq::core::ProjectData a;
  krq::core::CopyCatalogueCounts(w.catalogue(), a.catalogue);
  // b is copied after the counts are set, so both projects hold the same catalogue counts and
  // differ only in the selection of list 0.
  krq::core::ProjectData b = a;
  b.catalogue.tieSelected[0].fill(0);
  b.catalogue.tieSelected[0][3] = 1;
  b.catalogue.tieSelected[0][5] = 1;
  const fs::path pa = work() / "a.kq2", pb = work() / "b.kq2";
  ASSERT_TRUE(krq::core::SaveFile(a, pa).ok);
  ASSERT_TRUE(krq::core::SaveFile(b, pb).ok);
  open_project(pa);
  show_screen();
  EXPECT_EQ(static_cast<int>(selected_rows(page().lst_gm6(0)).size()), page().lst_gm6(0)->count());
  open_project(pb);
  show_screen();
  EXPECT_EQ(selected_rows(page().lst_gm6(0)), (std::vector<int>{3, 5}));
  w.switch_screen(QStringLiteral("基本条件"));
  const std::string hikae = krq::core::format_hikae_cal(w.project());
  std::vector<std::string> lines;
  std::size_t start = 0;
  // Splits at CR LF, stepping two characters past each break; text after the last break is not
  // collected.
  for (std::size_t e; (e = hikae.find("\r\n", start)) != std::string::npos; start = e + 2) {
    lines.push_back(hikae.substr(start, e - start));
  }
  // Stops the test before the fixed indexes below could run past the end. They are zero-based, so
  // item 29 is lines[28].
  ASSERT_GT(lines.size(), 32u);
  EXPECT_EQ(lines[28], "2");  // item 29: the count, then the positions
  EXPECT_EQ(lines[29], "3");
  EXPECT_EQ(lines[30], "5");
  // Back to A: every row again, written as -1.
  open_project(pa);
  show_screen();
  w.switch_screen(QStringLiteral("基本条件"));
  EXPECT_EQ(krq::core::EncodeSelection(w.project().catalogue.tieSelected[0], w.project().catalogue.tieCount[0]),
            std::vector<int>{-1});
}

}  // namespace
}  // namespace screens_test
