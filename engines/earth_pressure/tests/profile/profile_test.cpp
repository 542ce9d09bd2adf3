// Whole profiles worked by hand: layer tables, overburden, seismic coefficients,
// coefficients, failure angles and intensities of the three fixtures.
#include <gtest/gtest.h>

#include <cmath>

#include "case_runner.hpp"

namespace krq::earth_pressure {
namespace {

using test::BoxRecorder;
using test::deg;
using test::mo_active;
using test::mo_passive;
using test::rad;

// The coefficients are carried to 4 decimals before they multiply the overburden, so a
// hand value with the exact coefficient differs by up to 0.00005 σ'v (plus the rounding of
// the intensity to 3 decimals).
double tol(double sv) { return 5e-5 * sv + 6e-4; }

std::vector<double> levels(const active_layer_table& t) {
  std::vector<double> v;
  for (const auto& r : t) v.push_back(r.level);
  return v;
}

// Sand: deck bottom +2.0, R.W.L. +1.0, γt = 18, γsat = 20 (γ' = 10); φ = 30° down to −5.0,
// 35° below; δ = 15°; no surcharge on the wall (active method 1).
TEST(SandProfile, NormalCaseByHand) {
  BoxRecorder boxes;
  const doatsu_input in = test::load_fixture("sand_two_cases.cal");
  active_pressure_table ap;
  passive_pressure_table pp;
  const test::CaseRun r = test::run_case(in, 0, ap, pp);
  EXPECT_EQ(levels(r.land), (std::vector<double>{999.99, 3.0, 2.0, 1.0, -5.0, -20.0}));
  EXPECT_EQ(r.land_rows.ground_top, 1);
  EXPECT_EQ(r.land_rows.deck_bottom, 2);
  EXPECT_EQ(r.land_rows.rwl, 3);
  EXPECT_EQ(r.land_rows.seabed_minus_10, -1);  // sand is not split 10 m below the seabed

  // Effective overburden from the deck bottom: wet above the R.W.L., submerged below.
  const double sv_rwl = 1.0 * 18.0;                 // +1.0
  const double sv_m5 = sv_rwl + 6.0 * (20.0 - 10.0);  // −5.0: 78
  const double sv_m20 = sv_m5 + 15.0 * 10.0;          // −20.0: 228
  EXPECT_DOUBLE_EQ(r.land[1].overburden_bottom, 0.0);  // above the deck bottom
  EXPECT_DOUBLE_EQ(r.land[2].overburden_bottom, sv_rwl);
  EXPECT_DOUBLE_EQ(r.land[3].overburden_top, sv_rwl);
  EXPECT_DOUBLE_EQ(r.land[3].overburden_bottom, sv_m5);
  EXPECT_DOUBLE_EQ(r.land[4].overburden_bottom, sv_m20);
  EXPECT_DOUBLE_EQ(r.land[2].unit_weight, 18.0);
  EXPECT_DOUBLE_EQ(r.land[3].unit_weight, 10.0);

  // Intensity = Ka cos δ σ'v.
  const double k30 = mo_active(rad(30), rad(15), 0) * std::cos(rad(15));
  const double k35 = mo_active(rad(35), rad(15), 0) * std::cos(rad(15));
  EXPECT_NEAR(ap[3].coefficient_top, k30, 1e-4);
  EXPECT_NEAR(ap[4].coefficient_top, k35, 1e-4);
  EXPECT_DOUBLE_EQ(ap[1].intensity_bottom, 0.0);
  EXPECT_NEAR(ap[2].intensity_bottom, k30 * sv_rwl, tol(sv_rwl));
  EXPECT_NEAR(ap[3].intensity_bottom, k30 * sv_m5, tol(sv_m5));
  EXPECT_NEAR(ap[4].intensity_top, k35 * sv_m5, tol(sv_m5));
  EXPECT_NEAR(ap[4].intensity_bottom, k35 * sv_m20, tol(sv_m20));
  EXPECT_EQ(ap[3].formula1_top, 0.0);
  EXPECT_NEAR(deg(r.land[3].failure_angle_top), 56.9, 1e-9);
  EXPECT_NEAR(deg(r.land[3].natural_failure_angle), 30.0, 1e-9);

  // Sea side: seabed −8.0; the L.W.L. 0.0 lies above the table, so every row is submerged.
  ASSERT_EQ(r.sea.size(), 2u);
  EXPECT_EQ(r.sea_rows.design_seabed, 0);
  EXPECT_EQ(r.sea_rows.lwl, -1);
  const double kp30 = mo_passive(rad(30), rad(15), 0) * std::cos(rad(15));
  EXPECT_NEAR(pp[0].coefficient_bottom, kp30, 1e-4);
  EXPECT_NEAR(pp[0].intensity_bottom, kp30 * 12.0 * 10.0, tol(12.0 * 10.0));
  EXPECT_DOUBLE_EQ(pp[0].intensity_top, 0.0);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(SandProfile, SeismicCaseUsesTheApparentCoefficientBelowTheWater) {
  BoxRecorder boxes;
  const doatsu_input in = test::load_fixture("sand_two_cases.cal");
  // The tables still hold what an earlier case left: none of it may survive.
  active_pressure_table ap(30, active_pressure_row{12345, 12345, 12345, 12345, 12345, 12345,
                                                   12345, 12345, 12345, 12345, 12345, 12345,
                                                   12345});
  passive_pressure_table pp(30, passive_pressure_row{12345, 12345, 12345, 12345});
  const test::CaseRun r = test::run_case(in, 1, ap, pp);
  ASSERT_EQ(ap.size(), r.land.size());
  ASSERT_EQ(pp.size(), r.sea.size());
  for (const auto& p : ap) {
    for (double v : {p.coefficient_top, p.coefficient_bottom, p.seabed_value,
                     p.residual_water_top, p.intensity_top}) {
      EXPECT_NE(v, 12345.0);
    }
  }

  // Above the R.W.L. k = 0.15 (design); below γsat/(γsat − 10) k = 20/10 × 0.15 = 0.30.
  const auto& a = r.active_record;
  ASSERT_EQ(a.layer_count, 5);
  EXPECT_EQ(a.start_layer, 2);
  EXPECT_EQ(a.water_layer, 3);
  EXPECT_EQ(r.land[2].seismic_kind_top, 1);
  EXPECT_DOUBLE_EQ(r.land[2].seismic_k_top, 0.15);
  EXPECT_EQ(r.land[3].seismic_kind_top, 2);
  EXPECT_DOUBLE_EQ(r.land[3].seismic_k_top, 0.30);
  EXPECT_DOUBLE_EQ(r.land[4].seismic_k_bottom, 0.30);
  // θ = atan k rounded to 0.1°: 8.5° and 16.7°.
  EXPECT_NEAR(deg(r.land[2].theta_top), 8.5, 1e-9);
  EXPECT_NEAR(deg(r.land[3].theta_top), 16.7, 1e-9);

  const double k2 = mo_active(rad(30), rad(15), rad(8.5)) * std::cos(rad(15));
  const double k3 = mo_active(rad(30), rad(15), rad(16.7)) * std::cos(rad(15));
  const double k4 = mo_active(rad(35), rad(15), rad(16.7)) * std::cos(rad(15));
  EXPECT_NEAR(ap[2].coefficient_bottom, k2, 1e-4);
  EXPECT_NEAR(ap[3].coefficient_top, k3, 1e-4);
  EXPECT_NEAR(ap[2].intensity_bottom, k2 * 18.0, tol(18.0));
  EXPECT_NEAR(ap[3].intensity_bottom, k3 * 78.0, tol(78.0));
  EXPECT_NEAR(ap[4].intensity_bottom, k4 * 228.0, tol(228.0));
  // Sandy seismic natural failure angle: φ − θ.
  EXPECT_NEAR(deg(r.land[3].natural_failure_angle), 30.0 - 16.7, 1e-9);

  // Sea side below the L.W.L.: apparent 0.30 throughout; passive θ reduces Kp.
  EXPECT_DOUBLE_EQ(r.sea[0].seismic_k_top, 0.30);
  const double kp = mo_passive(rad(30), rad(15), rad(16.7)) * std::cos(rad(15));
  EXPECT_NEAR(pp[0].coefficient_top, kp, 1e-4);
  EXPECT_NEAR(pp[0].intensity_bottom, kp * 120.0, tol(120.0));
  EXPECT_TRUE(boxes.boxes.empty());
}

// Clay −2.0 to −20.0: γsat = 16 (γ' = 6), c = 30 + 2 (2 − z); normal-case formula 1 only.
TEST(ClayProfile, NegativeZoneOfTheNormalCase) {
  BoxRecorder boxes;
  const doatsu_input in = test::load_fixture("clay_layer.cal");
  active_pressure_table ap;
  passive_pressure_table pp;
  const test::CaseRun r = test::run_case(in, 0, ap, pp);
  // The level 10 m below the seabed splits the clay layer.
  EXPECT_EQ(levels(r.land), (std::vector<double>{999.99, 3.0, 2.0, 1.0, -2.0, -18.0, -20.0}));
  EXPECT_EQ(r.land_rows.seabed_minus_10, 5);
  EXPECT_DOUBLE_EQ(r.land[4].cohesion_bottom, 70.0);
  EXPECT_DOUBLE_EQ(r.land[5].cohesion_top, 70.0);

  // σ'v at −2.0 = 1 × 18 + 3 × 10 = 48; at −18.0 = 48 + 16 × 6 = 144.
  EXPECT_DOUBLE_EQ(r.land[4].overburden_top, 48.0);
  EXPECT_DOUBLE_EQ(r.land[4].overburden_bottom, 144.0);
  // p = σ'v − 2c: 48 − 76 = −28 at the top, 144 − 140 = 4 at −18.0, 156 − 148 = 8 at −20.
  EXPECT_DOUBLE_EQ(ap[4].intensity_top, -28.0);
  EXPECT_DOUBLE_EQ(ap[4].intensity_bottom, 4.0);
  EXPECT_FALSE(ap[4].formula2_top.has_value());
  EXPECT_DOUBLE_EQ(ap[5].intensity_bottom, 8.0);
  EXPECT_NEAR(deg(r.land[4].failure_angle_top), 50.0, 1e-9);  // default angle, normal case
  // Zero at −18 + 16 × 4 / (4 + 28) = −16.0.
  EXPECT_EQ(r.land[4].negative_zone, 1);
  EXPECT_NEAR(r.land[4].zero_pressure_level, -16.0, 1e-9);
  EXPECT_EQ(r.land[5].negative_zone, 0);
  EXPECT_EQ(r.land[3].negative_zone, 0);
  // The negative value stays until the clamp.
  clamp_negative_active(r.land_rows.ground_top, ap);
  EXPECT_DOUBLE_EQ(ap[4].intensity_top, 0.0);
  EXPECT_EQ(ap[4].formula1_top, -28.0);

  // Sea side: clay −8 to −12, c = 50 and 58: Σγh + 2c = 100 and 24 + 116 = 140;
  // sand below with Kp cos δ.
  EXPECT_DOUBLE_EQ(pp[0].intensity_top, 100.0);
  EXPECT_DOUBLE_EQ(pp[0].intensity_bottom, 140.0);
  EXPECT_NEAR(deg(r.sea[0].failure_angle_top), 45.0, 1e-9);
  const double kp30 = mo_passive(rad(30), rad(15), 0) * std::cos(rad(15));
  EXPECT_NEAR(pp[1].intensity_top, kp30 * 24.0, tol(24.0));
  EXPECT_NEAR(pp[1].intensity_bottom, kp30 * (24.0 + 8.0 * 10.0), tol(104.0));
}

TEST(ClayProfile, SeismicCaseStandardMethod) {
  BoxRecorder boxes;
  const doatsu_input in = test::load_fixture("clay_layer.cal");
  active_pressure_table ap;
  passive_pressure_table pp;
  const test::CaseRun r = test::run_case(in, 1, ap, pp);
  const active_layer_row& clay = r.land[4];
  // Given apparent coefficient 0.2 below the R.W.L.; the clay layer ends at s − 10, so its
  // coefficient falls to 0 at the bottom (band method 2).
  EXPECT_DOUBLE_EQ(clay.seismic_k_top, 0.2);
  EXPECT_DOUBLE_EQ(clay.seismic_k_bottom, 0.0);
  EXPECT_DOUBLE_EQ(r.land[5].seismic_k_top, 0.0);  // 10 m or more below the seabed
  const double theta = rad(11.3);  // atan 0.2 = 11.31° to 0.1°
  EXPECT_NEAR(clay.theta_top, theta, 1e-12);
  // Top at −2.0: S = 48, c = 38: tan²ζ = 1 − tanθ × 48 / 76.
  const double zeta = std::atan(std::sqrt(1.0 - std::tan(theta) * 48.0 / 76.0));
  const double zeta1 = rad(std::round(deg(zeta) * 10.0) / 10.0);
  EXPECT_NEAR(clay.failure_angle_top, zeta1, 1e-12);
  const double p = 48.0 * std::sin(zeta1 + theta) / (std::cos(theta) * std::sin(zeta1)) -
                   38.0 / (std::cos(zeta1) * std::sin(zeta1));
  EXPECT_NEAR(ap[4].intensity_top, p, 1e-3);
  EXPECT_FALSE(ap[4].formula2_top.has_value());  // formula 1 only
  // Bottom 10 m below the seabed: no seismic action, 144 − 140.
  EXPECT_DOUBLE_EQ(ap[4].intensity_bottom, 4.0);
  EXPECT_TRUE(boxes.boxes.empty());
}

// Deck bottom −2.0; the back edge of the deck 5.0 m behind the wall; rows of 3.0 m
// (−2 to −5) and 6.0 m (−5 to −11); φ = 30°, δ = 0, so the plane falls at 60°.
TEST(DeckSplit, FailurePlaneFromTheDeckSplitsTheTable) {
  BoxRecorder boxes;
  const doatsu_input in = test::load_fixture("deck_split.cal");
  active_pressure_table ap;
  passive_pressure_table pp;
  const test::CaseRun r = test::run_case(in, 0, ap, pp);
  // Walk: d = 5 − 3 / tan60 = 3.2679; in the next row 3.2679 − 6 / tan60 < 0, so the plane
  // reaches the wall d tan60 = 5.6603 m below −5.0.
  const double d = 5.0 - 3.0 / std::tan(rad(60));
  const double level = -5.0 - d * std::tan(rad(60));
  EXPECT_NEAR(level, -10.6603, 1e-4);
  EXPECT_EQ(levels(r.land), (std::vector<double>{999.99, 1.0, -2.0, -5.0, -10.66, -11.0, -20.0}));
  EXPECT_EQ(r.land_rows.surcharge_start, 4);
  EXPECT_EQ(r.land_rows.natural_plane, -1);

  // σ'v above the split: 3 × 18 + 5.66 × 10 = 110.6. Below it the back soil between the
  // ground top +1.0 and the deck bottom, 3 × 18 = 54, and the surcharge 10 are added.
  const double k = std::pow(std::tan(rad(30)), 2);
  EXPECT_DOUBLE_EQ(r.land[3].overburden_bottom, 110.6);
  EXPECT_DOUBLE_EQ(r.land[4].overburden_top, 110.6 + 54.0);
  EXPECT_DOUBLE_EQ(r.land[5].overburden_bottom, 110.6 + 3.4 + 9.0 * 10.0 + 54.0);
  EXPECT_DOUBLE_EQ(r.land[4].surcharge_top, 10.0);
  EXPECT_DOUBLE_EQ(r.land[3].surcharge_bottom, 0.0);
  EXPECT_NEAR(ap[3].intensity_bottom, k * 110.6, tol(110.6));
  EXPECT_NEAR(ap[4].intensity_top, k * (164.6 + 10.0), tol(174.6));
  EXPECT_NEAR(ap[5].intensity_bottom, k * (258.0 + 10.0), tol(268.0));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(DeckSplit, SeismicSplitSettlesWhereItsOwnAnglesMeetTheWall) {
  BoxRecorder boxes;
  const doatsu_input in = test::load_fixture("deck_split.cal");
  active_pressure_table ap;
  passive_pressure_table pp;
  const test::CaseRun r = test::run_case(in, 1, ap, pp);
  const int s = r.land_rows.surcharge_start;
  ASSERT_GT(s, r.land_rows.deck_bottom);
  // Walk the plane again over the final rows with their mean failure angles.
  double d = 5.0;
  int i = r.land_rows.deck_bottom;
  for (; i < s; ++i) d -= r.land[i].thickness / std::tan(r.land[i].mean_failure_angle);
  EXPECT_NEAR(d, 0.0, 0.01 / std::tan(r.land[s - 1].mean_failure_angle) + 1e-6);
  // The seismic angles are flatter than 60°, so the plane meets the wall higher up.
  EXPECT_GT(r.land[s].level, -10.66);
  EXPECT_DOUBLE_EQ(r.land[s].level, std::round(r.land[s].level * 100.0) / 100.0);
  // The record was split with the table.
  EXPECT_GE(find_layer_at_level(r.land[s].level, r.active_record), 0);
}

}  // namespace
}  // namespace krq::earth_pressure
