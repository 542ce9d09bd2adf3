// The rules of the front sheet-pile screen, as tables.
#include <gtest/gtest.h>

#include "krq/screens/rules_lists.hpp"
#include "krq/screens/rules_sheet_pile.hpp"

namespace {

namespace rules = krq::screens;
using krq::core::FrontSheetPile;
using krq::core::SheetPileSection;
using krq::core::SheetPileTable;

// -1 unchanged, 0 off, 1 on.
int tri(const std::optional<bool>& b) { return b ? int(*b) : -1; }

TEST(SheetPileRules, CalculationOptions) {
  struct Case {
    int option;
    bool opt4, opt13, two_cases;
    bool fes, rowe;  // opt_gm4(0), opt_gm4(6) selected
    int r, v, l, ls, w, d, ds;
  };
  // The first four rows change one input at a time. Without two_cases only ls goes off; without
  // opt13 both l and ls stay untouched (-1) instead of going off; without opt4 v, l and ls all go
  // off.
  const Case cases[] = {
      // フリーアースサポート法 with the moment range to the virtual seabed
      {0, true, true, true, true, false, 1, 1, 1, 1, 0, 0, 0},
      {0, true, true, false, true, false, 1, 1, 1, 0, 0, 0, 0},
      {0, true, false, true, true, false, 1, 1, -1, -1, 0, 0, 0},
      {0, false, true, true, true, false, 1, 0, 0, 0, 0, 0, 0},
      // たわみ曲線法 and ロウの方法
      {1, true, true, true, false, false, 0, 0, 0, 0, 0, 1, 1},
      {1, true, true, false, false, false, 0, 0, 0, 0, 0, 1, 0},
      {6, false, false, true, false, true, 0, 0, 0, 0, 1, 0, 0},
      // モーメントの計算範囲
      {4, true, true, true, true, false, -1, 1, 1, 1, -1, -1, -1},
      {4, true, false, true, true, false, -1, 1, -1, -1, -1, -1, -1},
      {4, true, true, false, false, false, -1, 0, 1, 0, -1, -1, -1},
      {4, true, false, true, false, true, -1, 1, -1, -1, -1, -1, -1},
      {5, false, true, true, true, false, -1, 0, 0, 0, -1, -1, -1},
      // 仮想海底面
      {12, true, false, true, true, false, -1, -1, 0, 0, -1, -1, -1},
      {13, true, true, true, true, false, -1, -1, 1, 1, -1, -1, -1},
      {13, true, true, false, true, false, -1, -1, 1, 0, -1, -1, -1},
      {13, false, true, true, true, false, -1, -1, 0, 0, -1, -1, -1},
      // options that change nothing
      {2, true, true, true, true, false, -1, -1, -1, -1, -1, -1, -1},
      {7, true, true, true, true, false, -1, -1, -1, -1, -1, -1, -1},
      {11, true, true, true, true, false, -1, -1, -1, -1, -1, -1, -1},
  };
  for (const Case& c : cases) {
    // The order here is not that of Case: two_cases goes last, after fes and rowe. All five are
    // bool, so a swapped pair would still compile.
    const auto e = rules::opt_gm4_effect(c.option, {c.opt4, c.opt13, c.fes, c.rowe, c.two_cases});
    const int got[] = {tri(e.r), tri(e.v), tri(e.l), tri(e.ls), tri(e.w), tri(e.d), tri(e.ds)};
    const int want[] = {c.r, c.v, c.l, c.ls, c.w, c.d, c.ds};
    for (int g = 0; g < 7; ++g) {
      // The string literal is indexed by group to name the failing one; the small l and d stand
      // for ls and ds.
      EXPECT_EQ(got[g], want[g]) << "option " << c.option << " opt4 " << c.opt4 << " opt13 " << c.opt13
                                 << " two cases " << c.two_cases << " group " << "RVLlWDd"[g];
    }
  }
}

TEST(SheetPileRules, Types) {
  struct Case {
    int option;
    bool u, added, corroded, pipe;
  };
  const Case cases[] = {{0, true, false, true, false}, {1, false, false, true, false},
                        {2, false, true, true, false}, {3, false, false, false, true}};
  for (const Case& c : cases) {
    const auto e = rules::opt_gm5_effect(c.option);
    // Stops the test on an empty result, since the lines below dereference it.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->u_type, c.u);
    EXPECT_EQ(e->added_reduction, c.added);
    EXPECT_EQ(e->corroded_section, c.corroded);
    EXPECT_EQ(e->pipe_tab, c.pipe);
  }
  EXPECT_FALSE(rules::opt_gm5_effect(6));
}

// The entry numbered -2 sits among the added sections so that slot, list row and section number
// all differ: 追加B has number 2, slot 4 and list row 3.
SheetPileTable library() {
  SheetPileTable t;
  t.sections = {{101, "SP-II", 874, 8740, 0, 400, 153.0, 0},  {102, "SP-III", 1340, 16800, 0, 400, 191, 0},
                {1, "追加A", 1000, 10000, 0, 400, 150, 1},   {-2, "消した", 1, 1, 0, 1, 1, 1},
                {2, "追加B", 1200, 12000, 0, 400, 160, 1},   {3, "追加C", 1300, 13000, 0, 400, 170, 1}};
  return t;
}

TEST(SheetPileRules, ARowStandsForTheSectionItShows) {
  const SheetPileTable t = library();
  // Slot 3 is missing because its number is negative, so every later list row lies one below its
  // slot.
  EXPECT_EQ(rules::section_list_slots(t), (std::vector<int>{0, 1, 2, 4, 5}));
  FrontSheetPile p;
  p.standardCount = 1;
  p.standardNumbers[0] = 102;
  p.addedCount = 2;
  p.addedNumbers = {};
  p.addedNumbers[0] = 2;  // follows the entry with a negative number
  p.addedNumbers[1] = 7;  // carried by no section: selects nothing
  // Row 1 comes from standard number 102 and row 3 from added number 2. Matching is by section
  // number, not by slot.
  EXPECT_EQ(rules::selected_section_rows(t, p), (std::vector<bool>{false, true, false, true, false}));
  // Rows 0, 3 and 4 map to slots 0, 4 and 5, that is numbers 101, 2 and 3. The earlier selection,
  // 102 and 7, is replaced and not added to.
  rules::store_section_rows(t, {true, false, false, true, true}, p);
  EXPECT_EQ(p.standardCount, 1);
  EXPECT_EQ(p.standardNumbers[0], 101);
  EXPECT_EQ(p.addedCount, 2);
  EXPECT_EQ(p.addedNumbers[0], 2);
  EXPECT_EQ(p.addedNumbers[1], 3);
  // After the dialog: numbers no added section carries are dropped.
  FrontSheetPile q;
  q.addedCount = 3;
  q.addedNumbers[0] = 3;
  q.addedNumbers[1] = 2;  // carried by 追加B, whatever the deleted slot holds
  q.addedNumbers[2] = 9;  // carried by none
  // The numbers kept stay in their stored order, 3 before 2, and the place freed by 9 is set to 0.
  rules::drop_missing_added_numbers(t, q);
  EXPECT_EQ(q.addedCount, 2);
  EXPECT_EQ(q.addedNumbers[0], 3);
  EXPECT_EQ(q.addedNumbers[1], 2);
  EXPECT_EQ(q.addedNumbers[2], 0);
}

// The comparisons are exact: 2.05 with power 2 must give the double 205 itself, and a result off
// in its last digit fails.
TEST(SheetPileRules, YoungsModulusWithItsPowerOfTen) {
  EXPECT_EQ(rules::fold_power_of_ten(2.05, 2), 205);
  EXPECT_EQ(rules::fold_power_of_ten(200.25, 0), 200.25);
  EXPECT_EQ(rules::fold_power_of_ten(2.0e5, -3), 200);
}

TEST(ListRules, SelectAllAndPileColumns) {
  using V = std::vector<bool>;
  // The second argument is the row just changed. Row 0 is 全選択 and copies its new state to every
  // row; switching another row off, as row 2 below, also clears row 0.
  EXPECT_EQ(rules::apply_select_all(V{true, false, false}, 0), (V{true, true, true}));
  EXPECT_EQ(rules::apply_select_all(V{false, true, true}, 0), (V{false, false, false}));
  EXPECT_EQ(rules::apply_select_all(V{true, true, false}, 2), (V{false, true, false}));
  EXPECT_EQ(rules::apply_select_all(V{false, true, true}, 1), (V{false, true, true}));  // no 全選択
  EXPECT_EQ(rules::toggled_row(V{true, false}, V{true, true}), 1);
  // Both rows differ between the two states, so no single row can be named and the result is -1.
  EXPECT_EQ(rules::toggled_row(V{true, false}, V{false, true}), -1);
  struct Case {
    double shown;
    int piles, next;
  };
  // The shown value is rounded before moving on: 1.5 and 2.5 both give 3, as halves going to the
  // even 2 would. 8.6 wraps to 0 although there are 11 piles, and no piles gives 0 too.
  const Case cases[] = {{0, 1, 0}, {0, 3, 1}, {2, 3, 0}, {0, 0, 0}, {8.6, 11, 0}, {1.5, 5, 3}, {2.5, 5, 3}};
  for (const Case& c : cases) EXPECT_EQ(rules::next_pile_column(c.shown, c.piles), c.next) << c.shown << " " << c.piles;
  // The index counts from 0 and the label from 1, with the number right-aligned in three places so
  // that 1 and 10 line up.
  EXPECT_EQ(rules::pile_column_label(0), "第  1列");
  EXPECT_EQ(rules::pile_column_label(9), "第 10列");
  EXPECT_EQ(std::string(rules::tie_layout(7).caption), "タイロープ");
  EXPECT_EQ(std::string(rules::tie_layout(1).column), " 径 ");
}

}  // namespace
