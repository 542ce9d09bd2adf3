// Residual water pressure behind the wall and Westergaard's hydrodynamic pressure in front.
#include <cmath>

#include "ep_test_support.hpp"
#include "krq/earth_pressure/water.hpp"

namespace krq::earth_pressure {
namespace {

using test::EngineTest;

// EngineTest sets half-up rounding before each test and supplies a fresh box recorder, in which
// the last test finds the stop message.
class WaterTest : public EngineTest {};

TEST_F(WaterTest, ResidualWaterGrowsFromRwlToLwlAndStaysBelow) {
  // R.W.L. +1.0, L.W.L. 0.0, unit weight of water 10.1: p_r = 1.0 * 10.1.
  const double p_r = residual_water_pressure(1.0, 0.0, 10.1);
  EXPECT_DOUBLE_EQ(p_r, 10.1);
  // Rows: +2.0 (above the R.W.L.), +1.0 (R.W.L. row), +0.5, 0.0, -3.0, -5.0 (closing).
  const std::vector<double> levels{2.0, 1.0, 0.5, 0.0, -3.0, -5.0};
  // The argument 1 is the index of the R.W.L. row. Entry i of the result covers the interval from
  // levels[i] down to levels[i + 1], so the last level has none.
  const auto rows = compute_residual_water(levels, 1, 1.0, 0.0, p_r);
  ASSERT_EQ(rows.size(), levels.size());
  EXPECT_FALSE(rows[0].has_value()) << "rows above the R.W.L. row are not written";
  EXPECT_FALSE(rows[5].has_value()) << "the closing row has no interval";
  struct Expect { int row; double top, bottom; };
  // Linear between the water levels: at +0.5 half of p_r.
  const Expect expect[] = {{1, 0.0, 5.05}, {2, 5.05, 10.1}, {3, 10.1, 10.1}, {4, 10.1, 10.1}};
  for (const auto& e : expect) {
    SCOPED_TRACE(e.row);
    // An empty optional must not be read, so a missing row ends the test here.
    ASSERT_TRUE(rows[e.row].has_value());
    EXPECT_NEAR((*rows[e.row])[0], e.top, 1e-9);
    EXPECT_NEAR((*rows[e.row])[1], e.bottom, 1e-9);
  }
}

TEST_F(WaterTest, ResidualWaterIsZeroWhenBothWaterLevelsAgree) {
  const double p_r = residual_water_pressure(0.0, 0.0, 10.1);
  EXPECT_EQ(p_r, 0.0);
  // With both water levels at 0.0, a ratio over their distance would be 0 / 0; the exact
  // comparisons with 0.0 below would also fail on a NaN.
  const auto rows = compute_residual_water({1.0, 0.0, -2.0, -6.0}, 1, 0.0, 0.0, p_r);
  for (int i = 1; i <= 2; ++i) {
    ASSERT_TRUE(rows[i].has_value());
    EXPECT_EQ((*rows[i])[0], 0.0);
    EXPECT_EQ((*rows[i])[1], 0.0);
  }
}

TEST_F(WaterTest, HydrodynamicPressureIsWestergaard) {
  // p = 7/8 * k * gamma_w * sqrt(H * y); H = 5.5 m, y = 2 m, k = 0.15, gamma_w = 10.1:
  // sqrt(11) = 3.316625; 0.875 * 0.15 * 10.1 = 1.325625; p = 4.396601 kN/m2.
  EXPECT_NEAR(hydrodynamic_pressure(5.5, 2.0, 0.15, 10.1), 4.396601, 1e-6);
  EXPECT_EQ(hydrodynamic_pressure(5.5, 0.0, 0.15, 10.1), 0.0);
}

TEST_F(WaterTest, HydrodynamicPointsCoverTheWettedWallBelowTheDeck) {
  struct Case {
    const char* what;
    double deck_bottom, lwl, seabed;
    double start_level;
    std::vector<double> depths;
  };
  // Depths count from the L.W.L., not from the first point: with the deck bottom at -1.5 the first
  // depth is 1.5, steps of 1 m lead to 9.5, and a last step of 0.5 ends at the seabed depth 10.0.
  const Case cases[] = {
      {"deck above the L.W.L.: from the L.W.L., last step shortened", 1.0, 0.0, -5.5, 0.0,
       {0, 1, 2, 3, 4, 5, 5.5}},
      {"whole metres", 1.0, 0.0, -5.0, 0.0, {0, 1, 2, 3, 4, 5}},
      {"deck below the L.W.L.: from the deck bottom", -1.5, 0.0, -10.0, -1.5,
       {1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 10.0}},
      {"water depth under a millimetre: no point", 1.0, 0.0, -0.0005, 0.0, {}},
      {"half a metre of water: both ends", 1.0, 0.0, -0.5, 0.0, {0, 0.5}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hydrodynamic_input in;
    in.seismic_case = true;
    in.hydrodynamic_switch = 1;
    in.lwl = c.lwl;
    in.design_seabed = c.seabed;
    in.deck_bottom = c.deck_bottom;
    in.seismic_coefficient = 0.15;
    in.water_unit_weight = 10.1;
    const auto pts = compute_hydrodynamic_points(in);
    ASSERT_EQ(pts.count(), c.depths.size());
    if (!c.depths.empty()) {
      EXPECT_DOUBLE_EQ(pts.start_level, c.start_level);
    }
    // H is the full depth from the L.W.L. to the seabed even where the points start lower, at the
    // deck bottom: 10 m and not 8.5 m in the third case.
    const double h = c.lwl - c.seabed;
    for (std::size_t i = 0; i < c.depths.size(); ++i) {
      EXPECT_NEAR(pts.depths[i], c.depths[i], 1e-12);
      const double hand = 0.875 * 0.15 * 10.1 * std::sqrt(h * c.depths[i]);
      // The pressures are held to three decimals, so they may differ from the hand value by half a
      // unit of the last place; 1e-12 absorbs floating-point noise.
      EXPECT_NEAR(pts.pressures[i], hand, 0.0005 + 1e-12);
    }
  }
}

TEST_F(WaterTest, NoHydrodynamicPointsWhenTheCaseDoesNotCallForThem) {
  struct Case { const char* what; bool seismic; int sw; double lwl, seabed; };
  // Each row fails one condition while the others hold; the last two give a water depth of 0 and
  // of -1 m.
  const Case cases[] = {
      {"normal case", false, 1, 0.0, -5.0},
      {"switch off", true, 2, 0.0, -5.0},
      {"L.W.L. at the seabed", true, 1, -5.0, -5.0},
      {"L.W.L. below the seabed", true, 1, -6.0, -5.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    hydrodynamic_input in{c.seismic, c.sw, c.lwl, c.seabed, 1.0, 0.15, 10.1};
    EXPECT_EQ(compute_hydrodynamic_points(in).count(), 0u);
  }
}

TEST_F(WaterTest, MoreThanFiftyPointsStopTheEngine) {
  // 50 m of water below a deck above the L.W.L. gives 51 points.
  hydrodynamic_input in{true, 1, 0.0, -50.0, 1.0, 0.15, 10.1};
  test::expect_stop([&] { compute_hydrodynamic_points(in); }, boxes,
                    "(ERROR)-動水圧の計算点数が上限(50)を超えています.");
  // Depths 0 to 49 m make 50 points, so the limit itself is still accepted.
  hydrodynamic_input ok{true, 1, 0.0, -49.0, 1.0, 0.15, 10.1};
  EXPECT_EQ(compute_hydrodynamic_points(ok).count(), 50u);
}

}  // namespace
}  // namespace krq::earth_pressure
