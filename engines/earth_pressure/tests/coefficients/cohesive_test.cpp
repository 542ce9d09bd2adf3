// Cohesive soil in the seismic case: the failure angle of the standard's method is the
// angle of the wedge that pushes hardest, and formula 1 is the rate of that thrust with
// depth. Both are checked here against the wedge itself (φ = 0, vertical wall, δ = 0).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "../common/support.hpp"
#include "krq/earth_pressure/coefficients.hpp"

namespace krq::earth_pressure {
namespace {

using test::BoxRecorder;
using test::deg;
using test::rad;
using test::stop_code;

// Thrust of a cohesive wedge of height h, plane at ζ: weight and surcharge on the width
// h / tan ζ, inertia k on both, cohesion c along the plane:
//   P = (γh²/2 + wh)(1 + k cot ζ) − 2ch / sin 2ζ.
double clay_thrust(double zeta, double gamma, double h, double w, double c, double k) {
  return (gamma * h * h / 2.0 + w * h) * (1.0 + k / std::tan(zeta)) - 2.0 * c * h / std::sin(2.0 * zeta);
}

double argmax(const std::function<double(double)>& f, double a, double b) {
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 300; ++i) {
    const double x1 = b - g * (b - a), x2 = a + g * (b - a);
    if (f(x1) > f(x2)) b = x2; else a = x1;
  }
  return (a + b) / 2.0;
}

TEST(CohesiveSeismic, StandardAngleIsTheWedgeOfLargestThrust) {
  BoxRecorder boxes;
  const struct {
    double gamma, h, w, c, k;
  } cases[] = {{8.0, 5.0, 10.0, 40.0, 0.15}, {6.0, 3.0, 0.0, 25.0, 0.2},
               {7.0, 8.0, 5.0, 80.0, 0.1},  {8.0, 2.0, 20.0, 60.0, 0.25}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "h " << c.h << " c " << c.c << " k " << c.k);
    const double theta = std::atan(c.k);
    const double sg = c.gamma * c.h;
    const double zeta_wedge = argmax(
        [&](double z) { return clay_thrust(z, c.gamma, c.h, c.w, c.c, c.k); }, 0.01, 1.56);
    const double zeta = cohesive_seismic_failure_angle(0, -1.0, sg, c.w, c.c, theta, 0, 1, 45.0);
    EXPECT_NEAR(zeta, zeta_wedge, 1e-6);
    // Formula 1 is dP/dh at that angle.
    const double dh = 1e-5;
    const double rate = (clay_thrust(zeta_wedge, c.gamma, c.h + dh, c.w, c.c, c.k) -
                         clay_thrust(zeta_wedge, c.gamma, c.h - dh, c.w, c.c, c.k)) /
                        (2 * dh);
    const cohesive_intensity p = cohesive_active_intensity(1, 5.0 - 1.0, sg, c.w, c.c, zeta,
                                                           theta, 0, 0, 0.5, 2, 2, 1.0);
    EXPECT_NEAR(p.formula1.value(), rate, 6e-4);
    EXPECT_DOUBLE_EQ(p.adopted, p.formula1.value());
    EXPECT_FALSE(p.formula2.has_value());
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(CohesiveSeismic, WithoutSeismicTheAngleIs45AndFormulaOneIsRankine) {
  BoxRecorder boxes;
  // R = 1 and ζ = atan 1 by the standard's method; Okabe: A = 2c/S, R = A², ζ = π/4.
  EXPECT_NEAR(deg(cohesive_seismic_failure_angle(0, 0, 40, 10, 30, 0, 0, 1, 45)), 45.0, 1e-12);
  EXPECT_NEAR(deg(cohesive_seismic_failure_angle(0, 0, 40, 10, 30, 0, 1, 1, 45)), 45.0, 1e-12);
  // Okabe with no load at the point: A grows without bound and ζ tends to π/4 (no NaN).
  EXPECT_NEAR(deg(cohesive_seismic_failure_angle(0, 0, 0, 0, 30, 0.2, 1, 1, 45)), 45.0, 1e-12);
  const cohesive_intensity p =
      cohesive_active_intensity(1, 2.0, 40, 10, 30, rad(45), 0, 0, 0, 0.5, 2, 2, 1.0);
  EXPECT_DOUBLE_EQ(p.formula1.value(), 50.0 - 60.0);
  // Without the cohesion term (λ = 0) it is Σγh + w.
  EXPECT_DOUBLE_EQ(
      cohesive_active_intensity(1, 2.0, 40, 10, 30, rad(45), 0, 0, 0, 0.5, 2, 2, 0.0).adopted,
      50.0);
}

TEST(CohesiveSeismic, OkabeFormulaByHand) {
  BoxRecorder boxes;
  // θ = 11.3°, Σγh = 60, w = 10, c = 20: A = sinθ + 2c cosθ / 70 = 0.195946 + 0.560351
  // = 0.756297; R = A² − sin²θ = 0.533591; ζ = (90° − atan(0.195946/0.730473)) / 2
  //   = (90° − 15.01584°) / 2 = 37.49208°.
  const double zeta = cohesive_seismic_failure_angle(0, 0, 60, 10, 20, rad(11.3), 1, 1, 45);
  EXPECT_NEAR(deg(zeta), 37.49208, 2e-5);
}

TEST(CohesiveSeismic, NegativeRootGivesNoAngleAndANoticeWhenAsked) {
  // Standard's method: R = 1 − tanθ (Σγh + 2w)/(2c) = 1 − 0.2 × 120 / 20 < 0.
  {
    BoxRecorder boxes;
    const double r = cohesive_seismic_failure_angle(1, -3.25, 100, 10, 10, std::atan(0.2), 0, 1, 45);
    EXPECT_NEAR(r, 1.0 - 0.2 * 120.0 / 20.0, 1e-12);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.last_caption(), "（地震時）粘性土崩壊角計算");
    EXPECT_EQ(boxes.last_text(),
              "【土層 -3.250m】\n\n基準の方法による計算式の√内が負の値になりました．\n\n"
              "指定の崩壊角計算方法で処理を続行します．");
    EXPECT_EQ(boxes.boxes[0].icon, platform::BoxIcon::warning);
  }
  // Okabe: A = sinθ + 2c cosθ/S with a tiny c: R = A² − sin²θ < 0 needs A < sinθ, which a
  // positive c never gives; a negative θ does.
  {
    BoxRecorder boxes;
    const double r = cohesive_seismic_failure_angle(1, 2.0, 100, 0, 1, -0.3, 1, 1, 45);
    EXPECT_LT(r, 0.0);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.last_text(),
              "【土層 2.000m】\n\n岡部の式による計算式の√内が負の値になりました．\n\n"
              "      指定の崩壊角計算方法で処理を続行します．");
  }
  // No notice without the flag; no cohesion gives −1 at once; formula 2 only needs no
  // angle and takes the default.
  BoxRecorder boxes;
  EXPECT_LT(cohesive_seismic_failure_angle(0, 0, 100, 10, 10, std::atan(0.2), 0, 1, 45), 0.0);
  EXPECT_DOUBLE_EQ(cohesive_seismic_failure_angle(1, 0, 100, 10, 0.0, 0.2, 0, 1, 45), -1.0);
  EXPECT_DOUBLE_EQ(cohesive_seismic_failure_angle(1, 0, 100, 10, 10, 0.2, 0, 3, 50), rad(50));
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(CohesiveIntensity, ChoiceOfFormula) {
  BoxRecorder boxes;
  const std::optional<double> nc;  // not computed by the method
  // S = Σγh + w = 40 + 10 = 50, c = 20: formula 1 = S − 2c = 10, formula 2 = 0.5 S = 25.
  const struct {
    int case_index;
    double depth;
    int band_flag, normal_method, formula_choice, band_method;
    double adopted;
    std::optional<double> f1, f2;
  } rows[] = {
      {0, 2.0, 0, 0, 1, 2, 25.0, 10.0, 25.0},  // normal, compare: the larger
      {0, 2.0, 0, 1, 1, 2, 10.0, 10.0, nc},    // normal, formula 1 only
      {0, 2.0, 0, 2, 1, 2, 25.0, nc, 25.0},    // normal, formula 2 only
      // seismic 10 m or more below the seabed: the normal formulas by the seismic choice
      {1, 10.0, 0, 2, 1, 2, 25.0, 10.0, 25.0},
      {1, 12.0, 0, 2, 2, 2, 10.0, 10.0, nc},
      {1, 12.0, 0, 2, 3, 2, 25.0, nc, 25.0},
      // bottom end in the band with band methods 1 and 4: normal formulas too
      {1, 3.0, 1, 2, 2, 1, 10.0, 10.0, nc},
      {1, 3.0, 1, 2, 2, 4, 10.0, 10.0, nc},
  };
  for (const auto& r : rows) {
    const cohesive_intensity p = cohesive_active_intensity(
        r.case_index, r.depth, 40, 10, 20, rad(45), 0.0, r.band_flag, r.normal_method, 0.5,
        r.formula_choice, r.band_method, 1.0);
    EXPECT_DOUBLE_EQ(p.adopted, r.adopted) << r.case_index << " " << r.depth;
    EXPECT_EQ(p.formula1, r.f1);
    EXPECT_EQ(p.formula2, r.f2);
  }
  // Seismic, compare: p = S sin(ζ+θ)/(cosθ sinζ) − c/(cosζ sinζ) with ζ = 40°, θ = 10°:
  // 50 × sin50 / (cos10 sin40) − 20 / (cos40 sin40) = 60.5076 − 40.6161 = 19.8915, and
  // formula 2 = 25 is larger.
  const cohesive_intensity p =
      cohesive_active_intensity(1, 2.0, 40, 10, 20, rad(40), rad(10), 0, 0, 0.5, 1, 2, 1.0);
  EXPECT_NEAR(p.formula1.value(), 19.891, 1.5e-3);
  EXPECT_DOUBLE_EQ(p.adopted, 25.0);
}

TEST(CohesiveIntensity, SeismicFormulaWithoutAnAngleStops) {
  BoxRecorder boxes;
  EXPECT_EQ(stop_code([] {
              cohesive_active_intensity(1, 2.0, 40, 10, 20, 0.0, 0.1, 0, 0, 0.5, 1, 2, 1.0);
            }),
            1);
  EXPECT_EQ(boxes.last_caption(), "error");
  EXPECT_EQ(boxes.last_text(),
            "地震時粘性土の崩壊角が0.0のため土圧が計算できません.\n\n崩壊角既定値が0.0の可能性があります.");
}

TEST(MeanCohesiveAngle, DefaultReplacesAMissingEnd) {
  const double d = rad(50);
  const struct {
    double top, bottom, mean;
    int marker;
  } rows[] = {{-1, -0.5, d, 0},
              {-1, rad(40), (d + rad(40)) / 2, 1},
              {rad(30), -0.2, (rad(30) + d) / 2, 2},
              {rad(30), rad(40), rad(35), 3}};
  for (const auto& r : rows) {
    double mean = 0;
    int marker = -1;
    mean_cohesive_angle(r.top, r.bottom, 50.0, mean, marker);
    EXPECT_DOUBLE_EQ(mean, r.mean);
    EXPECT_EQ(marker, r.marker);
  }
}

TEST(SeabedBandAdjust, ByBandMethod) {
  frame::set_rounding_mode(0);
  // Seabed s = −5; band from −5 to −15.
  const struct {
    const char* what;
    int case_index;
    double top, thickness, pt, pb, v;
    int method, in_band, below;
    double et, eb;
  } rows[] = {
      {"normal case unchanged", 0, -5, 4, 10, 30, 0, 1, 1, 1, 10, 30},
      {"ends at the seabed", 1, -1, 4, 10, 30, 0, 1, 1, 1, 10, 30},
      {"ends above the seabed", 1, 0, 4, 10, 30, 0, 1, 1, 1, 10, 30},
      // Layer −5 to −9, entry bottom 30 is the value at −15: 10 + 20 × 4/10 = 18.
      {"method 1 line to s-10", 1, -5, 4, 10, 30, 0, 1, 0, 0, 10, 18},
      {"method 1 compare", 1, -5, 4, 10, 5, 0, 1, 1, 0, 10, 10},
      {"method 2 bottom at s-10", 1, -5, 10, 10, 5, 0, 2, 1, 0, 10, 10},
      {"method 2 elsewhere", 1, -5, 4, 10, 5, 0, 2, 1, 0, 10, 5},
      {"method 3 raised to v", 1, -6, 4, 10, 5, 12, 3, 1, 0, 12, 12},
      {"method 3 without compare", 1, -6, 4, 10, 5, 12, 3, 0, 0, 10, 5},
      // Entry values at s (10) and s − 10 (30); layer −7 to −11: 10 + 2×2 = 14, 10 + 6×2 = 22.
      {"method 4 interpolated", 1, -7, 4, 10, 30, 0, 4, 0, 0, 14, 22},
      {"method 4 compare", 1, -7, 4, 10, 30, 16, 4, 1, 0, 16, 22},
      {"below the band, compare", 1, -12, 6, 10, 5, 0, 1, 0, 1, 10, 10},
      {"below the band, no compare", 1, -12, 6, 10, 5, 0, 1, 1, 0, 10, 5},
  };
  for (const auto& r : rows) {
    double pt = r.pt, pb = r.pb;
    seabed_band_adjust(r.case_index, r.top, r.thickness, pt, pb, r.v, -5.0, r.method, r.in_band,
                       r.below);
    EXPECT_DOUBLE_EQ(pt, r.et) << r.what;
    EXPECT_DOUBLE_EQ(pb, r.eb) << r.what;
  }
}

TEST(ModifiedOkabe, WithoutCohesionItIsCoulomb) {
  BoxRecorder boxes;
  for (double k : {0.0, 0.15}) {
    active_layer_row row;
    row.phi = rad(30);
    row.delta = {rad(15), rad(15)};
    row.theta_top = row.theta_bottom = std::atan(k);
    row.overburden_top = 20.0;
    row.overburden_bottom = 50.0;
    const double zeta = modified_okabe_failure_angle(row, 1, 1);
    EXPECT_NEAR(zeta, sandy_failure_angle(0, row.phi, rad(15), 0, std::atan(k), active_side), 1e-9);
    row.failure_angle_bottom = zeta;
    active_pressure_row out;
    modified_okabe_intensity(row, out, 1, 1);
    // p = Ka cos δ Σγh with the Mononobe-Okabe Ka.
    const double kh = active_coefficient(0, row.phi, rad(15), 0, std::atan(k));
    EXPECT_NEAR(out.intensity_bottom, kh * 50.0, 0.004) << k;
    EXPECT_EQ(out.formula2_bottom, 0.0);
  }
}

TEST(ModifiedOkabe, NegativeRootStops) {
  BoxRecorder boxes;
  // φ = δ = β = ψ = 0: S = −sinθ + 2c cosθ/Q, D = 0, R = S² − sin²θ < 0 when c/Q < tanθ.
  active_layer_row row;
  row.theta_top = 0.2;
  row.cohesion_top = 1.0;
  row.overburden_top = 100.0;
  EXPECT_EQ(stop_code([&] { modified_okabe_failure_angle(row, 1, 0); }), 1);
  EXPECT_EQ(boxes.last_caption(), "ERROR");
  EXPECT_EQ(boxes.last_text(), "(ERROR)-修正岡部式μの計算でルートの中がマイナス値になりました.");
}

}  // namespace
}  // namespace krq::earth_pressure
