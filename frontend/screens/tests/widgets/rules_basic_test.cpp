// The rules between the controls of the basic-conditions screen, as tables.
#include <gtest/gtest.h>

#include "krq/screens/rules_basic.hpp"

namespace {

namespace rules = krq::screens;

// Checks the lookup in both directions. A code with an option must come back unchanged from that
// option, so a table whose two directions disagree fails even where the expected option is right.
TEST(BasicRules, CodesAndOptions) {
  struct Case {
    std::span<const rules::OptionCode> table;
    int code;
    int option;  // -1: outside the table, the options stay as they are
  };
  // Option numbers do not follow the codes: codes 0, 1 and 2 of kRwlMethod sit on options 6, 4 and
  // 5. An option number also recurs between tables, as 5 does for kRwlMethod code 2 and
  // kApparentMethod code 3, so a lookup needs its table.
  const Case cases[] = {
      {rules::kDesignStandard, 1, 0}, {rules::kDesignStandard, 2, 1}, {rules::kDesignStandard, 3, -1},
      {rules::kCaseSelection, 1, 2},  {rules::kCaseSelection, 2, 3},  {rules::kCaseSelection, 0, -1},
      {rules::kJointMethod, 1, 7},    {rules::kJointMethod, 2, 8},    {rules::kRoundingRule, 0, 11},
      {rules::kRoundingRule, 1, 12},  {rules::kRoundingRule, 2, -1},  {rules::kRwlMethod, 0, 6},
      {rules::kRwlMethod, 1, 4},      {rules::kRwlMethod, 2, 5},      {rules::kSeismicMode, 1, 1},
      {rules::kApparentMethod, 3, 5}, {rules::kApparentMethod, 4, -1}, {rules::kRwlHandling, 2, 8},
      {rules::kLwlHandling, 1, 9},    {rules::kClayBand, 3, 16},      {rules::kClayBand, 4, 17},
      {rules::kClayBand, 0, -1},
  };
  for (const Case& c : cases) {
    auto option = rules::option_for_code(c.table, c.code);
    EXPECT_EQ(option.value_or(-1), c.option) << c.code;
    if (option) {
      EXPECT_EQ(rules::code_for_option(c.table, *option), c.code);
    }
  }
  EXPECT_FALSE(rules::code_for_option(rules::kRwlMethod, -1));
  // The groups with a catch-all option.
  EXPECT_EQ(rules::cohesive_method_option(0), 9);
  EXPECT_EQ(rules::cohesive_method_option(1), 10);
  // 7 has no option of its own and still gets one, 13, where the table lookups above give an empty
  // result.
  EXPECT_EQ(rules::cohesive_method_option(7), 13);
  EXPECT_EQ(rules::hydrodynamic_option(1), 6);
  EXPECT_EQ(rules::hydrodynamic_option(0), 15);
  EXPECT_EQ(rules::pressure_formula_option(2), 12);
  EXPECT_EQ(rules::pressure_formula_option(9), 18);
}

TEST(BasicRules, OptGm1) {
  struct Case {
    int option;
    int seismic;  // -1 untouched, 0 disabled, 1 enabled
    int rwl_locked;
    bool recompute;
  };
  // Options 2 and 3 act on the seismic side alone, 4 to 6 on the RWL lock alone. Locking with 4 or
  // 5 also asks for a recompute; unlocking with 6 does not.
  const Case cases[] = {
      {2, 0, -1, false}, {3, 1, -1, false}, {4, -1, 1, true}, {5, -1, 1, true},
      {6, -1, 0, false}, {0, -1, -1, false}, {8, -1, -1, false}, {11, -1, -1, false},
  };
  for (const Case& c : cases) {
    const rules::Gm1Effect e = rules::opt_gm1_effect(c.option);
    // An empty optional means the control is left as it is. It becomes -1 here so that it cannot
    // pass for false, which is 0.
    EXPECT_EQ(e.seismic_enabled ? int(*e.seismic_enabled) : -1, c.seismic) << c.option;
    EXPECT_EQ(e.rwl_locked ? int(*e.rwl_locked) : -1, c.rwl_locked) << c.option;
    EXPECT_EQ(e.recompute_rwl, c.recompute) << c.option;
  }
}

TEST(BasicRules, OptGm2) {
  auto tri = [](const std::optional<bool>& b) { return b ? int(*b) : -1; };
  struct Case {
    int option;
    int factors, design_locked, recompute, box, rounding, handling;
  };
  // Options 3 and 5 expect the same row, and 4 differs from them only in handling, which it turns
  // off.
  const Case cases[] = {
      {0, 0, 0, 0, -1, -1, -1},  {1, 1, 1, 1, -1, -1, -1}, {2, -1, -1, 0, 1, 0, 1},
      {3, -1, -1, 0, 0, 1, 1},   {5, -1, -1, 0, 0, 1, 1},  {4, -1, -1, 0, 0, 1, 0},
      {6, -1, -1, 0, -1, -1, -1}, {18, -1, -1, 0, -1, -1, -1},
  };
  for (const Case& c : cases) {
    const rules::Gm2Effect e = rules::opt_gm2_effect(c.option);
    EXPECT_EQ(tri(e.factors_enabled), c.factors) << c.option;
    EXPECT_EQ(tri(e.design_locked), c.design_locked) << c.option;
    EXPECT_EQ(int(e.recompute_design), c.recompute) << c.option;
    EXPECT_EQ(tri(e.apparent_box_enabled), c.box) << c.option;
    EXPECT_EQ(tri(e.apparent_rounding_enabled), c.rounding) << c.option;
    EXPECT_EQ(tri(e.handling_enabled), c.handling) << c.option;
  }
}

TEST(BasicRules, PicturesFollowTheFrames) {
  struct Case {
    int option, frame, picture;
  };
  // Option 7 leads to frame 4 and on to picture 0. Frame 8 is a real frame without a picture, so
  // its -1 differs from that of option 16, which has no frame at all.
  const Case cases[] = {{7, 4, 0}, {8, 4, 0}, {9, 5, 1}, {10, 5, 1}, {11, 7, 2},
                        {12, 7, 2}, {13, 8, -1}, {14, 8, -1}, {16, -1, -1}, {0, -1, -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(rules::frame_of_option(c.option), c.frame) << c.option;
    EXPECT_EQ(rules::picture_of_frame(c.frame), c.picture) << c.option;
  }
  // The first argument is the frame now in front, -1 for none, and the second the frame wanted.
  EXPECT_EQ(rules::picture_to_show(-1, 5), 1);
  EXPECT_EQ(rules::picture_to_show(5, 5), -1);  // already in front
  EXPECT_EQ(rules::picture_to_show(5, 4), 0);
  // These must agree with the kRwlMethod rows of CodesAndOptions, read from option to code.
  EXPECT_EQ(rules::rwl_method_of_option(4), 1);
  EXPECT_EQ(rules::rwl_method_of_option(5), 2);
  EXPECT_EQ(rules::rwl_method_of_option(6), 0);
}

}  // namespace
