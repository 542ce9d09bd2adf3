/*
 * Checks the frame's numeric helpers: decimal rounding under two rules, powers and depths,
 * interpolation, line geometry, and matrix inversion in place. The rounding mode, reference level
 * and reference depth are set through separate calls and stay in force for later calls, so a test
 * that changes them puts zero back before it ends. Inputs with no answer are tested in two styles:
 * interpolation and line intersection throw EngineStop, while the linear solver returns -1. A
 * BoxRecorder alive during the call captures the message box in either style.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "test_support.hpp"

using namespace krq::frame;
using krq::frame::test::BoxRecorder;

// Column n is the number of decimals kept. For 2.0125 to 3 places the scaled value is 2012.5: rule
// A picks the even 2012, rule B goes away from zero to 2013. The -0.5 row does not pin the sign of
// zero, because EXPECT_DOUBLE_EQ treats -0.0 and 0.0 as equal.
TEST(Rounding, RuleAAndRuleB) {
  struct Case { double x; double n; double rule_a; double rule_b; };
  const Case cases[] = {
      {2.0125, 3, 2.012, 2.013},   // a half goes to the even neighbour under rule A
      {2.0135, 3, 2.014, 2.014},
      {-2.0125, 3, -2.012, -2.013},
      {2.5, 0, 2, 3},
      {3.5, 0, 4, 4},
      {3.49995, 0, 4, 3},          // inside rule A's half band (0.4999 to 0.5001)
      {3.4998, 0, 3, 3},
      {1.005, 2, 1.0, 1.01},       // stored as 1.00499999...; rule B lifts it by epsilon
      {0.0, 3, 0.0, 0.0},
      {-0.5, 0, -0.0, -1},
      {123.456, 1, 123.5, 123.5},
      {-7.25, 1, -7.2, -7.3},
      {0.000125, 4, 0.0001, 0.0001},
  };
  for (const Case& c : cases) {
    set_rounding_mode(0);
    EXPECT_DOUBLE_EQ(round_decimal(c.x, c.n), c.rule_a) << "rule A " << c.x << " to " << c.n;
    set_rounding_mode(1);
    EXPECT_DOUBLE_EQ(round_decimal(c.x, c.n), c.rule_b) << "rule B " << c.x << " to " << c.n;
  }
  // Mode 0 is put back because the last pass of the loop leaves mode 1 set for whatever runs next
  // in the process.
  set_rounding_mode(0);
}

TEST(Rounding, HalvesBeyondTheIntegerRangeKeepTheirParity) {
  set_rounding_mode(0);
  // 2^40 + 0.5 and 2^40 + 1.5: a 32-bit parity test would see garbage here.
  const double big = std::ldexp(1.0, 40);
  // Both inputs are exact in a double, so exact equality is fair. 2^40 is even and takes its own
  // half; the half above 2^40 + 1 goes up to the even 2^40 + 2.
  EXPECT_EQ(round_decimal(big + 0.5, 0), big);
  EXPECT_EQ(round_decimal(big + 1.5, 0), big + 2.0);
  EXPECT_EQ(round_decimal(-(big + 0.5), 0), -big);
}

TEST(NumericHelpers, PowerDepthAndLinear) {
  EXPECT_EQ(int_power(2, -3), 0.125);
  EXPECT_EQ(int_power(7.5, 0), 1.0);
  EXPECT_EQ(int_power(3, 5), 243.0);
  EXPECT_EQ(int_power(-2, 3), -8.0);
  EXPECT_EQ(int_power(10, -6), 1e-6);
  // With the level at 3.5 the depth is 3.5 - (-6.5) = 10. Applying it again gives 3.5 - 10 = -6.5,
  // so the same call converts in both directions.
  set_reference_level(3.5);
  EXPECT_DOUBLE_EQ(depth_below_datum(-6.5), 10.0);
  EXPECT_DOUBLE_EQ(depth_below_datum(depth_below_datum(-6.5)), -6.5);
  // The slope acts from the reference depth: 10 + 3 * (5 - 2) = 19.
  set_reference_depth(2.0);
  EXPECT_DOUBLE_EQ(linear_in_depth(10.0, 3.0, 5.0), 19.0);
  set_reference_level(0.0);
  set_reference_depth(0.0);
}

TEST(NumericHelpers, Interpolation) {
  double y = 0;
  interpolate_linear(0, 0, 2, 4, 1.5, y);
  EXPECT_DOUBLE_EQ(y, 3.0);
  // The two x values coincide, but the y values differ by only 5e-7, so the points count as one
  // and the first y is returned.
  interpolate_linear(1, 2.0000005, 1, 2.0, 7, y);
  EXPECT_DOUBLE_EQ(y, 2.0000005);
  BoxRecorder rec;
  // Equal x with y values a whole unit apart has no answer. The recorder must exist before this
  // call to catch the box.
  EXPECT_THROW(interpolate_linear(1, 2, 1, 3, 1, y), EngineStop);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_EQ(rec.boxes[0].text,
            "(ERROR)-一次補間の計算で\nx1 = 1.000000  y1 = 2.000000  なので計算できません.\n"
            "x2 = 1.000000  y2 = 3.000000\n\n");
}

TEST(NumericHelpers, LinesAndSegments) {
  double x = 0, y = 0;
  // Each line is a point followed by its angle: a vertical through (2, 0) and a horizontal through
  // (0, 3). The vertical has no finite slope, so it needs its own check.
  intersect_lines_by_angle(2, 0, M_PI / 2, 0, 3, 0, x, y);
  EXPECT_NEAR(x, 2.0, 1e-12);
  EXPECT_NEAR(y, 3.0, 1e-12);
  // 45° through the origin meets 135° through (4, 0) at (2, 2).
  intersect_lines_by_angle(0, 0, M_PI / 4, 4, 0, 3 * M_PI / 4, x, y);
  EXPECT_NEAR(x, 2.0, 1e-12);
  EXPECT_NEAR(y, 2.0, 1e-12);
  {
    BoxRecorder rec;
    EXPECT_THROW(intersect_lines_by_angle(0, 0, 0.3, 1, 5, 0.3, x, y), EngineStop);
    EXPECT_EQ(rec.boxes.size(), 1u);
    // The angles differ by pi, yet both lines are vertical; parallelism must be judged by
    // direction modulo pi, not by equal angles.
    EXPECT_THROW(intersect_lines_by_angle(0, 0, M_PI / 2, 1, 5, 3 * M_PI / 2, x, y), EngineStop);
  }

  double len = -1, ang = -1;
  // Straight down gives 3 pi / 2, where plain atan2 would give -pi / 2.
  segment_length_angle(0, 0, 0, -1, len, ang);
  EXPECT_DOUBLE_EQ(len, 1.0);
  EXPECT_DOUBLE_EQ(ang, 3 * M_PI / 2);
  // A length of about 2.2e-5 counts as zero, and both outputs are then set to 0, replacing the
  // values of the previous call.
  segment_length_angle(0, 0, 0.00001, 0.00002, len, ang);
  EXPECT_EQ(len, 0.0);
  EXPECT_EQ(ang, 0.0);
  segment_length_angle(1, 1, 4, 5, len, ang);
  EXPECT_DOUBLE_EQ(len, 5.0);
  EXPECT_NEAR(ang, std::atan2(4.0, 3.0), 1e-15);
}

namespace {
// Multiplies the row-major a by inv and compares with the unit matrix, so no inverse has to be
// written out for each case.
void expect_inverse(const std::vector<double>& a, const std::vector<double>& inv, int n) {
  for (int i = 0; i < n; ++i) {
    for (int j = 0; j < n; ++j) {
      double s = 0;
      for (int k = 0; k < n; ++k) s += a[i * n + k] * inv[k * n + j];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-12) << i << "," << j;
    }
  }
}
}  // namespace

TEST(LinearSystem, InverseWithPivotingAndScaling) {
  // A zero on the diagonal forces exchanges; rows of very different size test the scaling.
  const std::vector<std::vector<double>> matrices = {
      {0, 2, 1, 1, 0, 3, 4, 1, 0},
      {1e-3, 2e-3, 0, 5000, 1000, 2000, 0, 1, 4},
      {4, 0, 0, 0, 0.5, 0, 0, 0, 2},
      {2, 1, 1, 3},
  };
  BoxRecorder rec;
  for (const auto& m : matrices) {
    const int n = m.size() == 9 ? 3 : 2;
    // The solver overwrites its argument with the inverse; m keeps the original for the product
    // check.
    std::vector<double> work = m;
    ASSERT_EQ(solve_linear_system(n, work, 6), 0);
    expect_inverse(m, work, n);
  }
  // The hand-worked inverse of [[2,1],[1,3]] is [[3,-1],[-1,2]] / 5.
  std::vector<double> two = {2, 1, 1, 3};
  solve_linear_system(2, two, 6);
  EXPECT_NEAR(two[0], 0.6, 1e-15);
  EXPECT_NEAR(two[1], -0.2, 1e-15);
  EXPECT_NEAR(two[2], -0.2, 1e-15);
  EXPECT_NEAR(two[3], 0.4, 1e-15);
  EXPECT_TRUE(rec.boxes.empty());
}

TEST(LinearSystem, SingularMatricesAreRefusedWithoutInfinities) {
  const std::vector<std::vector<double>> singular = {
      {1, 2, 3, 2, 4, 6, 1, 0, 1},  // rank 2
      {1, 2, 3, 0, 0, 0, 1, 0, 1},  // a row of zeros
  };
  for (const auto& m : singular) {
    BoxRecorder rec;
    std::vector<double> work = m;
    EXPECT_EQ(solve_linear_system(3, work, 6), -1);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, "(ERROR)-ピボットが小さすぎます.");
    // The refused matrix may be partly worked on, but it must hold no infinity or NaN from a
    // division by a vanishing pivot.
    for (double v : work) EXPECT_TRUE(std::isfinite(v));
  }
}
