// Intensities of cohesive rows in the seismic case, the negative zones and the clamp.
#include <gtest/gtest.h>

#include <cmath>

#include "../common/support.hpp"
#include "krq/earth_pressure/coefficients.hpp"
#include "krq/earth_pressure/intensities.hpp"

namespace krq::earth_pressure {
namespace {

using test::BoxRecorder;
using test::deg;
using test::rad;
using test::stop_code;

// One cohesive row from −1 to −3 (above the seabed −8), closing row below; k = 0.3 at both
// ends, Σγh 100 and 120, c 10 and 11: the standard's root 1 − 0.3 × 100 / 20 is negative.
struct OneClayRow {
  doatsu_input in;
  active_layer_table t;
  land_row_indices rows;
  OneClayRow(int negative_root_choice) {
    in.design_seabed = -8.0;
    in.negative_root_choice = negative_root_choice;
    in.pressure_formula = 2;  // formula 1 only
    in.band_method = 2;
    in.default_failure_angle_normal = 50.0;
    in.default_failure_angle_seismic = 40.0;
    in.kc = 0.5;
    t.resize(2);
    t[0].level = -1.0;
    t[0].thickness = 2.0;
    t[0].soil_kind = 1;
    t[0].theta_top = t[0].theta_bottom = std::atan(0.3);
    t[0].overburden_top = 100.0;
    t[0].overburden_bottom = 120.0;
    t[0].cohesion_top = 10.0;
    t[0].cohesion_bottom = 11.0;
    t[1].level = -3.0;
    rows.ground_top = 0;
  }
};

TEST(CohesiveRows, NegativeRootFallbacks) {
  frame::set_rounding_mode(0);
  const double th = std::atan(0.3);
  // Default seismic angle 40°: p = S sin(ζ+θ)/(cosθ sinζ) − c/(cosζ sinζ).
  const auto formula1 = [&](double s, double c, double z, double theta, double lambda) {
    return s * std::sin(z + theta) / (std::cos(theta) * std::sin(z)) -
           lambda * c / (std::cos(z) * std::sin(z));
  };
  {
    OneClayRow r(0);
    BoxRecorder boxes;
    active_pressure_table p;
    compute_active_pressures(1, r.t, r.rows, p, r.in);
    EXPECT_NEAR(deg(r.t[0].failure_angle_top), 40.0, 1e-9);
    EXPECT_NEAR(p[0].intensity_top, formula1(100, 10, rad(40), th, 1), 1e-3);
    // A notice for each end, with its level.
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_NE(boxes.boxes[0].text.find("【土層 -1.000m】"), std::string::npos);
    EXPECT_NE(boxes.boxes[1].text.find("【土層 -3.000m】"), std::string::npos);
  }
  {
    // 2: the normal-case formula, exactly 45° with θ = 0: 100 − 2 × 10.
    OneClayRow r(2);
    BoxRecorder boxes;
    active_pressure_table p;
    compute_active_pressures(1, r.t, r.rows, p, r.in);
    EXPECT_DOUBLE_EQ(deg(r.t[0].failure_angle_top), 45.0);
    EXPECT_DOUBLE_EQ(p[0].intensity_top, 80.0);
    EXPECT_DOUBLE_EQ(p[0].intensity_bottom, 120.0 - 22.0);
  }
  {
    // 3: Σγh + w.
    OneClayRow r(3);
    BoxRecorder boxes;
    active_pressure_table p;
    compute_active_pressures(1, r.t, r.rows, p, r.in);
    EXPECT_DOUBLE_EQ(p[0].intensity_top, 100.0);
    EXPECT_DOUBLE_EQ(p[0].intensity_bottom, 120.0);
  }
  {
    // 1: Okabe's formula, A = sinθ + 2c cosθ / S = 0.2873 + 0.1916 > sinθ: an angle results.
    OneClayRow r(1);
    BoxRecorder boxes;
    active_pressure_table p;
    compute_active_pressures(1, r.t, r.rows, p, r.in);
    const double a = std::sin(th) + 20.0 * std::cos(th) / 100.0;
    const double z = (rad(90) - std::atan(std::sin(th) / std::sqrt(a * a - std::sin(th) * std::sin(th)))) / 2;
    EXPECT_NEAR(r.t[0].failure_angle_top, rad(std::round(deg(z) * 10) / 10), 1e-12);
    EXPECT_EQ(boxes.boxes.size(), 2u);  // the standard's notices only
  }
  {
    // Normal case: the default angle of the normal case, no root, no notice: 100 − 20.
    OneClayRow r(0);
    r.in.normal_cohesive_method = 1;
    BoxRecorder boxes;
    active_pressure_table p;
    compute_active_pressures(0, r.t, r.rows, p, r.in);
    EXPECT_NEAR(deg(r.t[0].failure_angle_top), 50.0, 1e-9);
    EXPECT_DOUBLE_EQ(p[0].intensity_top, 80.0);
    EXPECT_TRUE(boxes.boxes.empty());
  }
  {
    // A default seismic angle of 0 cannot carry the seismic formula: the engine stops.
    OneClayRow r(0);
    r.in.default_failure_angle_seismic = 0.0;
    BoxRecorder boxes;
    active_pressure_table p;
    EXPECT_EQ(stop_code([&] { compute_active_pressures(1, r.t, r.rows, p, r.in); }), 1);
    EXPECT_EQ(boxes.last_caption(), "error");
  }
}

TEST(CohesiveRows, SandySurchargeIsTakenToTwoDecimals) {
  frame::set_rounding_mode(0);
  doatsu_input in;
  active_layer_table t(2);
  t[0].phi = rad(30);
  t[0].delta = {0.0, 0.0};
  t[0].thickness = 1.0;
  t[0].overburden_bottom = 10.0;
  t[0].surcharge_top = t[0].surcharge_bottom = 9.996;  // taken as 10.00
  t[1].level = -1.0;
  land_row_indices rows;
  rows.ground_top = 0;
  active_pressure_table p;
  BoxRecorder boxes;
  compute_active_pressures(0, t, rows, p, in);
  EXPECT_DOUBLE_EQ(p[0].coefficient_top, 0.3333);
  EXPECT_DOUBLE_EQ(p[0].intensity_top, 3.333);
  EXPECT_DOUBLE_EQ(p[0].intensity_bottom, 6.666);
}

// Band method 4, a clay row from the seabed −8 to −12: the top is taken with the values at
// the seabed and the seismic formula, the bottom with the values at s − 10 = −18 and no
// seismic action, and the intensity is then interpolated between the seabed and s − 10.
TEST(CohesiveRows, SeabedBandInterpolatesTheIntensity) {
  frame::set_rounding_mode(0);
  doatsu_input in;
  in.design_seabed = -8.0;
  in.band_method = 4;
  in.pressure_formula = 2;
  in.default_failure_angle_seismic = 45.0;
  active_layer_table t(2);
  active_layer_row& r = t[0];
  r.level = -8.0;
  r.thickness = 4.0;
  r.soil_kind = 1;
  const double theta = rad(11.3);
  r.theta_top = r.band_theta_top = theta;
  r.theta_bottom = 0.0;
  r.overburden_top = 50.0;
  r.overburden_bottom = 82.0;
  r.band_overburden_upper = 50.0;   // at the seabed
  r.band_overburden_lower = 130.0;  // at s − 10
  r.cohesion_top = 10.0;
  r.cohesion_bottom = 12.0;
  r.band_cohesion_upper = 10.0;
  r.band_cohesion_lower = 20.0;
  t[1].level = -12.0;
  land_row_indices rows;
  rows.ground_top = 0;
  active_pressure_table p;
  BoxRecorder boxes;
  compute_active_pressures(1, t, rows, p, in);
  // Top: tan²ζ = 1 − tanθ × 50 / 20, ζ to 0.1°, then the seismic formula.
  const double z = rad(std::round(deg(std::atan(std::sqrt(1 - std::tan(theta) * 50 / 20))) * 10) / 10);
  const double top = 50 * std::sin(z + theta) / (std::cos(theta) * std::sin(z)) -
                     10 / (std::cos(z) * std::sin(z));
  EXPECT_NEAR(p[0].seabed_value, top, 1e-3);
  EXPECT_NEAR(p[0].intensity_top, top, 1e-3);
  // At s − 10: 130 − 2 × 20 = 90; at the layer bottom, 4 m down the 10 m line.
  EXPECT_EQ(p[0].formula1_bottom, 90.0);
  EXPECT_NEAR(p[0].intensity_bottom, top + 4.0 * (90.0 - top) / 10.0, 1.5e-3);
  EXPECT_EQ(r.band_mark, 2);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(NegativeZones, ByFormulaValuesAndBandMark) {
  const struct {
    const char* what;
    int kind, band_mark;
    double top, thickness;
    std::optional<double> f1t, f1b, f2t, f2b;
    double pt, pb;
    int zone;
    double zero;
  } rows[] = {
      // 4 m thick, bottom −12: −12 + 4 × 30 / 40 = −9.
      {"upper part", 1, 0, -8, 4, -10, 30, std::nullopt, std::nullopt, -10, 30, 1, -9.0},
      {"formula 2 positive", 1, 0, -8, 4, -10, 30, 5, 15, 5, 30, 0, 0},
      {"top positive", 1, 0, -8, 4, 10, 30, std::nullopt, std::nullopt, 10, 30, 0, 0},
      {"whole row", 1, 0, -8, 4, -10, -5, std::nullopt, std::nullopt, -10, -5, -1, 0},
      {"adopted not positive", 1, 0, -8, 4, -10, 30, 0, 0, 0, 0, -1, 0},
      {"sand", 0, 0, -8, 4, -10, 30, 0, 0, -10, 30, 0, 0},
      // Band mark 1 (seabed −5): the line runs from the top −8 to s − 10 = −15, H = 7.
      {"band mark 1", 1, 1, -8, 4, -10, 30, std::nullopt, std::nullopt, -10, 30, 1,
       -15 + 7 * 30.0 / 40},
      // Band mark 2: from s to s − 10, H = 10.
      {"band mark 2", 1, 2, -8, 4, -10, 30, std::nullopt, std::nullopt, -10, 30, 1,
       -15 + 10 * 30.0 / 40},
  };
  for (const auto& r : rows) {
    active_layer_table t(2);
    t[0].soil_kind = r.kind;
    t[0].band_mark = r.band_mark;
    t[0].level = r.top;
    t[0].thickness = r.thickness;
    t[1].level = r.top - r.thickness;
    active_pressure_table p(2);
    p[0] = {0, 0, r.f1t, r.f1b, r.f2t, r.f2b, r.pt, r.pb, 0, 0, 0, 0, 0};
    mark_negative_zones(0, t, p, r.band_mark == 0 ? -20.0 : -5.0);
    EXPECT_EQ(t[0].negative_zone, r.zone) << r.what;
    if (r.zone == 1) {
      EXPECT_NEAR(t[0].zero_pressure_level, r.zero, 1e-12) << r.what;
    }
  }
}

TEST(Clamp, OnlyNegativeIntensitiesBecomeZero) {
  active_pressure_table p(3);
  p[0].intensity_top = -3.0;  // above the first row: left alone
  p[1] = {0, 0, -7, -2, 0, 0, -0.5, 0.0, -1, -1, -1, 0, 0};
  p[2].intensity_top = 4.0;
  p[2].intensity_bottom = -0.001;
  clamp_negative_active(1, p);
  EXPECT_DOUBLE_EQ(p[0].intensity_top, -3.0);
  EXPECT_DOUBLE_EQ(p[1].intensity_top, 0.0);
  EXPECT_DOUBLE_EQ(p[1].intensity_bottom, 0.0);
  EXPECT_EQ(p[1].formula1_top, -7.0);   // formula values are not clamped
  EXPECT_DOUBLE_EQ(p[1].seabed_value, -1.0);
  EXPECT_DOUBLE_EQ(p[2].intensity_top, 4.0);
  EXPECT_DOUBLE_EQ(p[2].intensity_bottom, 0.0);
}

}  // namespace
}  // namespace krq::earth_pressure
