// The rules between the controls of the pile-conditions screen, as tables of cases.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "krq/piles/pile_lists.hpp"
#include "krq/piles/rules_piles.hpp"

namespace krq::piles {
namespace {

// Each case hands calc_rule the flags before, the index of the option clicked and the 考慮する state,
// then compares all four resulting flags at once. The first flag is the tip condition and the
// fourth the rate box.
TEST(CalcRule, MethodsAndTheJointReductionOptions) {
  const CalcEnable none{};
  const CalcEnable all{true, true, true, true};
  // This is the state of all with just the rate box off. It serves both as a starting state and as
  // an expected result.
  const CalcEnable rate_off{true, true, true, false};
  struct Case {
    CalcEnable before;
    int index;
    bool consider;
    CalcEnable after;
  };
  // The state before matters for index 1 without 考慮する: from none the fourth flag stays false, from
  // all it stays true. Index 2 without it clears no flag starting from none, so rate_off there
  // shows the first three flags being set.
  const Case cases[] = {
      // The design-standard method: nothing of the pile head, the tip or the joint.
      {all, 0, true, none},
      {all, 0, false, none},
      // Infinite length: no tip condition; the rate box with 考慮する only, otherwise it
      // keeps its state.
      {none, 1, true, {false, true, true, true}},
      {none, 1, false, {false, true, true, false}},
      {rate_off, 1, false, {false, true, true, false}},
      {all, 1, false, {false, true, true, true}},
      // Finite length: the tip condition too.
      {none, 2, true, all},
      {none, 2, false, rate_off},
      // 考慮しない and 考慮する switch only the rate box.
      {all, 16, false, rate_off},
      {rate_off, 17, true, all},
      {none, 17, true, {false, false, false, true}},
      // Options without a rule.
      {all, 3, true, all},
      {rate_off, 5, false, rate_off},
      {all, 19, true, all},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(calc_rule(c.before, c.index, c.consider), c.after) << c.index << " " << c.consider;
  }
  // The box can be typed into only inside a usable frame.
  EXPECT_FALSE(rate_usable({false, false, false, true}));
  EXPECT_TRUE(rate_usable(all));
}

// The index is the option's place on the screen, not the stored code: in OptionCodes below the
// kind codes 4, 8 and 9 fill options 5, 6 and 7. Another index gives nullopt, which is a different
// answer from tabs that are all false.
TEST(PileKindRule, OnlyTheInnerTabOfTheChosenKind) {
  struct Case {
    int index;
    std::optional<PileKindTabs> tabs;
  };
  const Case cases[] = {
      {5, PileKindTabs{{true, false, false}, false}},
      {6, PileKindTabs{{false, true, false}, false}},
      {7, PileKindTabs{{false, false, true}, true}},
      {4, std::nullopt},
      {8, std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(pile_kind_rule(c.index), c.tabs) << c.index;
}

TEST(InstallationRule, OnlyInnerExcavationOpensItsTipMethods) {
  // Indices 0 to 3 get an answer. 4 and 11 are options of other groups (kBoredTip and kPushWeight
  // below), so the rule must give no answer for them.
  const std::pair<int, std::optional<bool>> cases[] = {
      {0, false}, {1, true}, {2, false}, {3, false}, {4, std::nullopt}, {11, std::nullopt}, {16, std::nullopt}};
  // An optional holding false is not equal to an empty one, so a rule that answered false for a
  // foreign index would fail here.
  for (const auto& [index, usable] : cases) EXPECT_EQ(inner_dig_usable(index), usable) << index;
}

TEST(CollapseOrigin, CaptionAndStoreFollowTheSheetPileMethod) {
  // Wrapping the caption in std::string compares the text itself; two char pointers would be
  // compared by address.
  EXPECT_EQ(std::string(collapse_caption(1)), "仮想海底面");
  EXPECT_EQ(std::string(collapse_caption(2)), "曲げモーメント第一０点");
  EXPECT_EQ(std::string(collapse_caption(3)), "設計海底面");
  EXPECT_EQ(std::string(collapse_caption(0)), "設計海底面");
  // selected counts from 0 within the pair, with -1 for no option, while the codes count from 1.
  // Under method 1, selected 1 therefore stores 2 whatever kept holds.
  struct Case {
    int method, selected, kept, stored;
  };
  const Case cases[] = {
      {1, 1, 1, 2}, {2, 1, 1, 2}, {1, 0, 2, 1}, {2, 0, 2, 1},
      // A code the options cannot show is kept under the methods 1 and 2.
      {1, -1, 7, 7}, {2, -1, 2, 2},
      // Under Rowe's method both options read 設計海底面: always 1.
      {3, 1, 2, 1}, {3, 0, 2, 1}, {3, -1, 7, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(collapse_stored(c.method, c.selected, c.kept), c.stored) << c.method << " " << c.selected;
  }
}

TEST(InnerTabs, JointTabsAndTheGridInUse) {
  // The parentheses around the braced value are needed: the preprocessor would otherwise split the
  // macro's arguments at the commas inside the braces.
  EXPECT_EQ(joint_tabs(1), (JointTabs{true, false, false}));
  EXPECT_EQ(joint_tabs(2), (JointTabs{false, true, true}));
  EXPECT_EQ(joint_tabs(0), std::nullopt);
  EXPECT_EQ(joint_tabs(3), std::nullopt);
  // The columns are the tab, the grid in use before and the grid expected. Tabs 2, 5 and 7 choose
  // grids 0, 1 and 2, and their rows start from another grid to prove the change; tabs 0, 1 and 6
  // leave the grid as it was.
  const int cases[][3] = {{2, 1, 0}, {5, 0, 1}, {7, 0, 2}, {0, 2, 2}, {1, 1, 1}, {6, 2, 2}};
  for (const auto& c : cases) EXPECT_EQ(pile_grid_of_tab(c[0], c[1]), c[2]) << c[0];
  EXPECT_TRUE(seismic_usable(2));
  EXPECT_FALSE(seismic_usable(1));
  EXPECT_TRUE(seismic_usable(0));
  EXPECT_EQ(material_slot(4), 1);
  EXPECT_EQ(material_slot(8), 2);
  EXPECT_EQ(material_slot(9), 2);
}

// A code goes through fill_option and the option found goes straight into stored_code, as when a
// screen is filled and stored untouched. Groups differ on unknown codes: calc 7 falls back to
// option 0 and comes back as 1, while tip 0 selects nothing and keeps the old code.
TEST(OptionCodes, FillAndStoreOfEveryGroup) {
  struct Case {
    const char* name;
    const OptionCodes& group;
    int code;
    int option;  // the fill's option, -1 none
    int stored;  // the code stored back with that option selected (kept 99 with none)
  };
  // Option numbers have a meaning only within their group: 15 is code 2 in kDesignMoment but code
  // 6 in kBoredTip.
  const Case cases[] = {
      {"calc 2", kCalcMethod, 2, 1, 2},       {"calc 3", kCalcMethod, 3, 2, 3},
      {"calc 7", kCalcMethod, 7, 0, 1},       {"tip 2", kTipSupport, 2, 4, 2},
      {"tip 0", kTipSupport, 0, -1, 99},      {"kind 4", kPileKind, 4, 5, 4},
      {"kind 8", kPileKind, 8, 6, 8},         {"kind 9", kPileKind, 9, 7, 9},
      {"kind 3", kPileKind, 3, 5, 4},         {"material 2", kPileMaterial, 2, 9, 2},
      {"material 5", kPileMaterial, 5, 8, 1}, {"collapse 2", kCollapseOrigin, 2, 11, 2},
      {"collapse 0", kCollapseOrigin, 0, -1, 99}, {"buckling 2", kBucklingLength, 2, 13, 2},
      {"buckling 3", kBucklingLength, 3, -1, 99}, {"moment 2", kDesignMoment, 2, 15, 2},
      {"joint 0", kJointReduction, 0, 16, 0}, {"joint 1", kJointReduction, 1, 17, 1},
      {"joint 2", kJointReduction, 2, -1, 99}, {"axial 1", kAxialSpring, 1, 19, 1},
      {"axial -1", kAxialSpring, -1, -1, 99}, {"installation 3", kInstallation, 3, 2, 3},
      {"installation 4", kInstallation, 4, 3, 4}, {"installation 0", kInstallation, 0, 0, 1},
      {"tip method 6", kBoredTip, 6, 15, 6},  {"tip method 5", kBoredTip, 5, 8, 5},
      {"tip method 0", kBoredTip, 0, 4, 1},   {"skin 1", kSkinFriction, 1, 17, 1},
      {"skin 2", kSkinFriction, 2, -1, 99},   {"push 0", kPushWeight, 0, 11, 0},
      {"pull 1", kPullWeight, 1, 14, 1},      {"pull 3", kPullWeight, 3, -1, 99},
      {"punching 1", kPunchingShear, 1, 0, 1}, {"punching 0", kPunchingShear, 0, 1, 2},
  };
  for (const Case& c : cases) {
    const int option = fill_option(c.group, c.code);
    // No group in the table stores 99 itself, so a result of 99 can only be the kept code.
    EXPECT_EQ(option, c.option) << c.name;
    EXPECT_EQ(stored_code(c.group, option, 99), c.stored) << c.name;
  }
}

TEST(CheckSwitchesAndLoadKinds, DamagedCodesAreKeptUntilTheEngineerActs) {
  struct Check {
    int filled, shown, now;
    bool clicked;
    int stored;
  };
  const Check checks[] = {
      {0, 0, 0, false, 0}, {1, 1, 1, false, 1}, {0, 0, 1, true, 1}, {1, 1, 0, true, 0},
      {5, 1, 1, false, 5},  // shown ticked, kept
      {5, 1, 1, true, 1},   // clicked twice: ticked again, stored as ticked
      {-2, 1, 0, true, 0},
  };
  for (const Check& c : checks) {
    EXPECT_EQ(check_shown(c.filled), c.shown) << c.filled;
    // The clicked flag cannot be replaced by comparing the states: after two clicks on a filled 5
    // the box is ticked as at first, yet 1 must be stored instead of 5.
    EXPECT_EQ(check_stored(c.filled, c.now, c.clicked), c.stored) << c.filled << " " << c.clicked;
  }
  const int positions[][2] = {{0, -1}, {1, 0}, {2, 1}, {3, 2}, {4, -1}, {-1, -1}};
  for (const auto& p : positions) EXPECT_EQ(load_kind_position(p[0]), p[1]) << p[0];
  // The columns are the kept code, the list position and the code stored. Position -1 keeps the
  // code, even 7; otherwise the result is the position plus one, so 7 with position 2 becomes 3.
  const int stored[][3] = {{0, -1, 0}, {7, -1, 7}, {7, 2, 3}, {2, 1, 2}, {0, 0, 1}};
  for (const auto& s : stored) EXPECT_EQ(load_kind_stored(s[0], s[1]), s[2]) << s[0] << " " << s[1];
}

// The shown columns as a set, for short tables.
std::vector<int> shown(const std::array<bool, kPileGridColumns>& v) {
  // The columns come out in ascending order and vectors compare in order, so the expected lists
  // must ascend too.
  std::vector<int> out;
  for (int c = 0; c < kPileGridColumns; ++c) {
    if (v[static_cast<std::size_t>(c)]) out.push_back(c);
  }
  return out;
}

TEST(PileGrids, VisibleColumnsByGridMethodInstallationAndTip) {
  struct Case {
    int grid, calc, installation, tip;
    std::vector<int> columns;
  };
  const std::vector<int> base{0, 1, 2, 3, 4, 5};
  // The vector is taken by value, so base and two stay unchanged for the other rows.
  auto with = [](std::vector<int> a, std::initializer_list<int> more) {
    a.insert(a.end(), more);
    return a;
  };
  const std::vector<int> two = with(base, {6, 7, 8, 9});
  // On grid 0, method 1 drops columns 6 to 9. The tip method counts only under installation 2: tip
  // 3 adds column 21 there, but under installation 1 the columns are 16 and 17 regardless. Grids
  // 1, 2 and 5 show the same columns whatever the method.
  const Case cases[] = {
      {0, 1, 1, 1, with(base, {16, 17})},
      {0, 2, 1, 3, with(two, {16, 17})},
      {0, 3, 2, 1, with(two, {18, 19})},
      {0, 3, 2, 2, with(two, {20})},
      {0, 3, 2, 3, with(two, {21})},
      {0, 3, 2, 4, two},
      {0, 3, 2, 5, with(two, {22})},
      {0, 3, 2, 6, two},
      {0, 1, 2, 0, base},
      {0, 2, 3, 5, with(two, {23, 24})},
      {0, 2, 4, 1, two},
      {0, 0, 0, 0, two},
      {1, 1, 1, 1, {0, 11, 12, 14}},
      {1, 3, 2, 1, {0, 11, 12, 14}},
      {2, 1, 3, 1, {0, 11, 12, 13, 14, 15}},
      {5, 2, 1, 1, {0, 11, 12, 13, 14, 15}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown(pile_grid_visible(c.grid, c.calc, c.installation, c.tip)), c.columns)
        << c.grid << " " << c.calc << " " << c.installation << " " << c.tip;
  }
}

TEST(PileGrids, HeadersThatFollowTheMethodAndTheGrid) {
  struct Case {
    int column, calc, grid;
    const char* header;
  };
  // Columns 4 and 5 change with the method and columns 12 and 14 with the grid. Column 25 lies
  // above the highest column of the visibility cases and has an empty header.
  const Case cases[] = {
      {0, 1, 0, "No"}, {4, 1, 0, "厚さ (mm)"}, {4, 2, 0, "厚さ1 (mm)"}, {5, 1, 0, "材質"}, {5, 3, 1, "材質1"},
      {8, 2, 0, "  杭厚さ  変化位置 (m)"}, {12, 2, 1, "押込有効厚 h (m)"}, {12, 2, 0, "押込有効厚 d (m)"},
      {14, 2, 1, "引抜有効厚 ht (m)"}, {14, 1, 2, "引抜有効厚 d' (m)"}, {20, 2, 0, "杭先端位置のN値 N"},
      {21, 2, 0, "杭先端位置のN値 N"}, {23, 2, 0, "開端くいの閉塞効力(閉端くいでは η=1) η"}, {25, 2, 0, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(std::string(pile_grid_header(c.column, c.calc, c.grid)), c.header) << c.column;
  }
}

TEST(PileLists, RowsOfFixedWidthAndTheirFields) {
  const std::string h = Make_TanaKui_H_List(1, {1.234, 20, 300, 300, 10, 15, 12.34});
  // The row is a 2-byte label and seven fields of 14 bytes, 2 + 7 × 14 = 100, so the last field
  // starts at 86. The assertion stops the test first, because substr throws when its start lies
  // past the end.
  ASSERT_EQ(h.size(), 100u);
  EXPECT_EQ(h.substr(0, 2), "P1");
  EXPECT_EQ(h.substr(2, 14), "          1.23");
  EXPECT_EQ(h.substr(86, 14), "          12.3");
  EXPECT_EQ(Make_TanaKui_H_Text(h),
            (std::array<std::string, 7>{"1.23", "20.00", "300.00", "300.00", "10.00", "15.00", "12.3"}));
  struct Case {
    int number;
    std::array<double, 4> values;
    std::array<std::string, 4> fields;
    const char* label;
  };
  // Halves round away from zero on the decimal value: 21.125 gives 21.13, and 5.55 gives 5.6
  // although its binary value lies slightly below the half. The long value of the last row needs
  // 15 characters, one more than its field holds.
  const Case cases[] = {
      {2, {-1.5, 21.125, 12345.5, 5.55}, {"-1.50", "21.13", "12345.5", "5.6"}, "P2"},
      {9, {0, 0, 0, 0}, {"0.00", "0.00", "0", "0.0"}, "P9"},
      // From the tenth row on the label no longer fits its two bytes.
      {10, {1, 2, 3, 4}, {"1.00", "2.00", "3", "4.0"}, "  "},
      // A general text over 14 bytes is a blank field: the screen keeps the value beside
      // the row.
      {1, {0, 0, 12345.678901234, 0}, {"0.00", "0.00", "", "0.0"}, "P1"},
  };
  for (const Case& c : cases) {
    const std::string row = Make_TanaKui_Nini_List(c.number, c.values);
    // Four fields make 2 + 4 × 14 = 58 bytes, and the third one starts at 2 + 2 × 14 = 30.
    ASSERT_EQ(row.size(), 58u) << c.number;
    EXPECT_EQ(row.substr(0, 2), c.label);
    EXPECT_EQ(Make_TanaKui_Nini_Text(row), c.fields) << c.number;
    // This checks right alignment: the leading blanks plus the text must fill 14 bytes, as 7 + 7
    // for "12345.5". In a blank field the search returns npos, and adding the empty text's size of
    // 0 leaves it so.
    EXPECT_EQ(row.substr(30, 14).find_first_not_of(' ') + c.fields[2].size(), c.fields[2].empty() ? std::string::npos : 14u);
  }
  // A short row cuts to empty fields.
  EXPECT_EQ(Make_TanaKui_Nini_Text("P1"), (std::array<std::string, 4>{}));
}

}  // namespace
}  // namespace krq::piles
