#include <gtest/gtest.h>

#include <cmath>

#include "../common/fixtures.hpp"
#include "../common/support.hpp"
#include "krq/stability/profile.hpp"
#include "krq/stability/resultants.hpp"

namespace krq::stability::test {
namespace {

double r3(double x) { return frame::round_decimal(x, 3.0); }

double coulomb_active(double phi, double delta, double tk) {
  phi = rad(phi);
  delta = rad(delta);
  tk = rad(tk);
  const double r = std::sin(phi + delta) * std::sin(phi - tk) / std::cos(delta + tk);
  return std::pow(std::cos(phi - tk), 2) /
         (std::cos(tk) * std::cos(delta + tk) * std::pow(1.0 + std::sqrt(r), 2));
}

// Dry sand on a vertical face: p = K·cos δ·γ·z, the resultant ½·p·H acting H/3 above the
// check point, Pv = Ph·tan δ.
TEST(Profile, DrySandOnAVerticalFace) {
  Boxes boxes;
  GoganInput in = dry_sand_input();
  const auto pr = build_check_profile(in, 0, 0, 1);
  // Rows cut at the action point −5 and kept down to the one that begins there.
  ASSERT_EQ(pr.count(), 2);
  EXPECT_DOUBLE_EQ(pr.rows[0].bottom, 5.0);
  EXPECT_DOUBLE_EQ(pr.rows[0].theta, 0.0);
  EXPECT_DOUBLE_EQ(pr.rows[0].face_x, 2.0);
  const double kc = coulomb_active(30, 15, 0) * std::cos(rad(15));
  EXPECT_NEAR(pr.rows[0].kcos[1], kc, 5e-5);
  EXPECT_DOUBLE_EQ(pr.rows[0].p[0], 0.0);
  EXPECT_NEAR(pr.rows[0].p[1], kc * 18.0 * 5.0, 0.005);
  EXPECT_DOUBLE_EQ(pr.rows[0].sv[1], 90.0);
  EXPECT_NEAR(pr.rows[0].zeta[0], 56.9, 1e-9);

  const auto jk = level_resultants(in.points, pr, in.points.y[2], 0);
  ASSERT_EQ(jk.pieces.size(), 2u);
  const double ph = 0.5 * kc * 18.0 * 25.0;
  EXPECT_NEAR(jk.sum_ph, ph, 0.01);
  EXPECT_NEAR(jk.pieces[1].y, 5.0 / 3.0, 0.0005);
  EXPECT_NEAR(jk.sum_ph_y, ph * 5.0 / 3.0, 0.02);
  EXPECT_NEAR(jk.sum_pv, ph * std::tan(rad(15)), 0.01);
  EXPECT_DOUBLE_EQ(jk.pieces[1].tanf, 0.268);
  EXPECT_DOUBLE_EQ(jk.pieces[1].cosf, 0.966);
  EXPECT_DOUBLE_EQ(jk.pieces[1].sinf, 0.259);
  EXPECT_NEAR(jk.sum_pv_x, jk.sum_pv * 2.0, 0.005);  // the face is 2 m from the check point
}

TEST(Profile, ASurchargeAndAnInclinedFace) {
  Boxes boxes;
  GoganInput in = dry_sand_input();
  in.s.surcharge = {10.0, 5.0};
  in.points.x[2] = 3.0;  // the face leans back 1 m over 5 m
  const auto pr = build_check_profile(in, 0, 0, 1);
  const double theta = std::round(deg(std::atan(1.0 / 5.0)) * 10.0) / 10.0;  // 11.3
  EXPECT_DOUBLE_EQ(pr.rows[0].theta, theta);
  // Coulomb's active coefficient of a face leaning θ from the vertical under level ground:
  // K = cos²(φ−θ) / (cos²θ·cos(θ+δ)·(1 + √(sin(φ+δ)·sin φ / (cos(θ+δ)·cos θ)))²), and its
  // horizontal part K·cos(δ+θ); worked: K = 0.38972, K·cos 26.3° = 0.34938.
  const double ph = rad(30), de = rad(15), th = rad(theta);
  const double root = std::sqrt(std::sin(ph + de) * std::sin(ph) / (std::cos(th + de) * std::cos(th)));
  const double k = std::pow(std::cos(ph - th), 2) /
                   (std::pow(std::cos(th), 2) * std::cos(th + de) * std::pow(1.0 + root, 2));
  const double kc = std::cos(th + de) * k;
  EXPECT_NEAR(kc, 0.34938, 5e-5);
  EXPECT_NEAR(pr.rows[0].p[0], 10.0 * kc, 0.002);   // the surcharge at the top
  EXPECT_NEAR(pr.rows[0].p[1], 100.0 * kc, 0.005);  // 10 + 18 × 5 at the action point
  // Arms: the face at depth h/3 and 2h/3 lies tan θ·h/3 further back.
  const auto jk = level_resultants(in.points, pr, in.points.y[2], 0);
  EXPECT_NEAR(jk.pieces[0].x, 2.0 + std::tan(rad(theta)) * 5.0 / 3.0, 0.0006);
  EXPECT_NEAR(jk.pieces[1].x, 2.0 + 2.0 * std::tan(rad(theta)) * 5.0 / 3.0, 0.0006);
}

// Sand below the water under each apparent-coefficient method (R.W.L. −2, seismic case).
TEST(Profile, SeismicCoefficientsUnderTheFourMethods) {
  struct Case {
    int method;
    double kh_below;  // at the bottom of the row just below the R.W.L. (depth 5)
  };
  const double kh = 0.15;
  // Method 1 at 3 m below the water, effective overburden 18·2 + 10·3 = 66, q = 0:
  // (66 + 30)/66·0.15 = 0.218 → 0.22.
  // Method 3 between the water and −5: (2·36 + 20·3)/(2·36 + 3·10)·0.15 = 0.194 → 0.19.
  for (const Case c : {Case{0, 0.25}, Case{1, 0.22}, Case{2, 0.30}, Case{3, 0.19}}) {
    SCOPED_TRACE(c.method);
    Boxes boxes;
    GoganInput in = dry_sand_input();
    in.s.rwl_depth = 2.0;
    in.s.lwl_depth = 4.0;
    in.s.apparent_method = c.method;
    const auto pr = build_check_profile(in, 1, 0, 1);
    ASSERT_EQ(pr.count(), 3);  // 0–2, 2–5, 5–20
    EXPECT_DOUBLE_EQ(pr.rows[0].kh[0], kh);
    EXPECT_DOUBLE_EQ(pr.rows[0].gamma, 18.0);
    EXPECT_DOUBLE_EQ(pr.rows[1].gamma, 10.0);
    EXPECT_NEAR(pr.rows[1].kh[1], c.kh_below, 1e-12);
    EXPECT_DOUBLE_EQ(pr.rows[1].theta_k[1],
                     std::round(deg(std::atan(c.kh_below)) * 10.0) / 10.0);
    // σv grows by the rounded weights: 18·2 + 10·3.
    EXPECT_DOUBLE_EQ(pr.rows[1].sv[1], 66.0);
    double k = 0.0, z = 0.0;
    earth_pressure_coefficient(1, 30, 0, 0, 15, pr.rows[1].theta_k[1], k, z);
    EXPECT_DOUBLE_EQ(pr.rows[1].p[1], r3(66.0 * frame::round_decimal(std::cos(rad(15)) * k, 4.0)));
    // Residual water: e = (4 − 2)·10 reached at the L.W.L., then constant.
    EXPECT_DOUBLE_EQ(pr.rows[1].water[0], 0.0);
    EXPECT_DOUBLE_EQ(pr.rows[1].water[1], 20.0);
  }
}

TEST(Profile, DesignCoefficientAtTheWaterLevelWithPosition2) {
  Boxes boxes;
  GoganInput in = dry_sand_input();
  in.s.rwl_depth = 2.0;
  in.s.apparent_method = 0;
  auto pr = build_check_profile(in, 1, 0, 1);
  EXPECT_DOUBLE_EQ(pr.rows[1].kh[0], 0.25);
  in.s.rwl_seismic = 2;
  pr = build_check_profile(in, 1, 0, 1);
  EXPECT_DOUBLE_EQ(pr.rows[1].kh[0], 0.15);
  EXPECT_DOUBLE_EQ(pr.rows[1].kh[1], 0.25);
}

GoganInput clay_input() {
  GoganInput in = dry_sand_input();
  SoilLayer& l = in.soil.layers[0];
  l.kind = 2;
  l.phi = 0.0;
  l.c0 = 30.0;
  in.checks[0].action_points = {1, 4};  // face down to −6
  in.points.y[0] = -6.0;
  return in;
}

// Normal case: σv − 2c and 0.5·σv; formula 1 crosses zero where σv = 2c.
TEST(Profile, CohesiveLayerInTheNormalCase) {
  Boxes boxes;
  GoganInput in = clay_input();
  in.s.cohesive_normal_method = 0;
  const auto pr = build_check_profile(in, 0, 0, 1);
  // 18·z = 60 at z = 3.333: the row is split there.
  ASSERT_EQ(pr.zero_count, 1);
  ASSERT_GE(pr.count(), 2);
  EXPECT_NEAR(pr.rows[0].bottom, 60.0 / 18.0, 1e-3);
  EXPECT_EQ(pr.rows[0].zero_mark, 1);
  const auto& deep = pr.rows[pr.count() - 1];
  EXPECT_DOUBLE_EQ(deep.c[1], 30.0);
  EXPECT_DOUBLE_EQ(deep.f1[1], r3(18.0 * deep.bottom - 60.0));
  EXPECT_DOUBLE_EQ(deep.f2[1], r3(9.0 * deep.bottom));
  EXPECT_DOUBLE_EQ(deep.p[1], std::max(deep.f1[1], deep.f2[1]));
  EXPECT_DOUBLE_EQ(pr.rows[0].f1[0], -60.0);
  EXPECT_DOUBLE_EQ(pr.rows[0].p[0], 0.0);

  in.s.cohesive_normal_method = 1;
  auto one = build_check_profile(in, 0, 0, 1);
  EXPECT_DOUBLE_EQ(one.rows[0].f2[0], unused_formula);
  in.s.cohesive_normal_method = 2;
  auto two = build_check_profile(in, 0, 0, 1);
  EXPECT_DOUBLE_EQ(two.rows[0].f1[0], unused_formula);
  EXPECT_EQ(two.zero_count, 0);

  // A method that names neither formula stops the run.
  in.s.cohesive_normal_method = 3;
  EXPECT_EQ(stop_code([&] { build_check_profile(in, 0, 0, 1); }), 1);
  EXPECT_EQ(boxes.last_text(),
            "(ERROR)-粘性土の土圧を計算する式がありません.  検討点 = 1  常時  土層 = 1");
  in.s.cohesive_normal_method = 2;
  in.s.pressure_formula = 4;
  EXPECT_EQ(stop_code([&] { build_check_profile(in, 1, 0, 1); }), 1);
  EXPECT_EQ(boxes.last_text(),
            "(ERROR)-粘性土の土圧を計算する式がありません.  検討点 = 1  地震時  土層 = 1");
}

// Seismic case, formula switch 1: ζ = atan √(1 − tan θk·σv/c) (q = 0), formula 1
// σv·sin(ζ + θk)/(cos θk·sin ζ) − 2c/sin 2ζ, formula 2 0.5·σv, the larger taken.
TEST(Profile, CohesiveLayerInTheSeismicCase) {
  Boxes boxes;
  GoganInput in = clay_input();
  in.s.kh = 0.2;
  for (int choice : {1, 2, 3}) {
    SCOPED_TRACE(choice);
    in.s.pressure_formula = choice;
    const auto pr = build_check_profile(in, 1, 0, 1);
    const auto& row = pr.rows[pr.count() - 1];
    const double sv = row.sv[1], c = 30.0;
    const double tk = std::round(deg(std::atan(0.2)) * 10.0) / 10.0;  // 11.3
    EXPECT_DOUBLE_EQ(row.theta_k[1], tk);
    double zeta = 25.0;
    if (choice != 3) {
      const double f = 1.0 - std::tan(rad(tk)) * (sv / 2.0) / c;
      zeta = f >= 0 ? std::round(deg(std::atan(std::sqrt(f))) * 10.0) / 10.0 : 25.0;
      EXPECT_EQ(row.mark[1], f >= 0 ? 0 : 1);
    }
    EXPECT_DOUBLE_EQ(row.zeta[1], zeta);
    const double f1 = r3(sv * std::sin(rad(zeta + tk)) / (std::cos(rad(tk)) * std::sin(rad(zeta))) -
                         2.0 * c / std::sin(rad(2.0 * zeta)));
    const double f2 = r3(0.5 * sv);
    if (choice == 1) {
      EXPECT_NEAR(row.f1[1], f1, 0.002);
      EXPECT_DOUBLE_EQ(row.f2[1], f2);
    } else if (choice == 2) {
      EXPECT_NEAR(row.f1[1], f1, 0.002);
      EXPECT_DOUBLE_EQ(row.f2[1], row.f1[1]);  // above the seabed − 10 m
    } else {
      EXPECT_DOUBLE_EQ(row.f1[1], f2);
      EXPECT_DOUBLE_EQ(row.f2[1], f2);
    }
    EXPECT_DOUBLE_EQ(row.p[1], std::max(row.f1[1], row.f2[1]));
  }
}

TEST(Profile, ASmallCohesionTakesTheDefaultAngleAndMarksIt) {
  Boxes boxes;
  GoganInput in = clay_input();
  in.soil.layers[0].c0 = 0.001;
  const auto pr = build_check_profile(in, 1, 0, 1);
  EXPECT_DOUBLE_EQ(pr.rows[0].zeta[0], 25.0);
  EXPECT_EQ(pr.rows[0].mark[0], 1);
}

TEST(Profile, ADefaultAngleWithoutSine2ZetaIsRefused) {
  Boxes boxes;
  GoganInput in = clay_input();
  in.soil.layers[0].c0 = 0.0;
  in.s.default_angle[1] = 90.0;
  EXPECT_EQ(stop_code([&] { build_check_profile(in, 1, 0, 1); }), 1);
  EXPECT_EQ(boxes.last_text(),
            "(ERROR)-粘性土の崩壊角 ζ = 90.0 では土圧を計算できません.  検討点 = 1  地震時  土層 = 1");
}

TEST(Profile, ARootOfANegativeNumberStopsNamingLevelCaseAndLayer) {
  Boxes boxes;
  GoganInput in = dry_sand_input();
  in.soil.layers[0].phi = 5.0;  // below θk 8.5
  EXPECT_EQ(stop_code([&] { build_check_profile(in, 1, 0, 1); }), 1);
  EXPECT_EQ(boxes.last_text(),
            "(ERROR)-土圧係数の計算で√内が負になります.  検討点 = 1  地震時  主働側  土層 = 1  φ = 5.0");
}

TEST(Profile, ActionPointsAtOneDepthOrOutOfOrderAreRefused) {
  Boxes boxes;
  GoganInput in = dry_sand_input();
  in.points.x.push_back(3.0);
  in.points.y.push_back(-5.0);
  in.checks[0].action_points = {1, 2, 5};
  EXPECT_EQ(stop_code([&] { build_check_profile(in, 0, 0, 1); }), 1);
  EXPECT_EQ(boxes.last_text(),
            "(ERROR)-検討点 1 の土圧作用点 2 と 3 が同じ深さにあるため土圧作用面の傾きが求まりません.");
  in.checks[0].action_points = {2, 1};
  EXPECT_EQ(stop_code([&] { build_check_profile(in, 0, 0, 1); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-土層の数を越えても土圧作用面の最下端と一致しません.");
}

TEST(Profile, InsertLevelSplitsInsideARowOnly) {
  Boxes boxes;
  EarthPressureProfile pr;
  ProfileRow r;
  r.top = 0;
  r.bottom = 10;
  r.thickness = 10;
  r.p = {10.0, 30.0};
  r.gamma_t = 18;
  r.gamma_sub = 9;
  pr.rows = {r};
  EarthPressureProfile out;
  EXPECT_EQ(insert_level(false, pr, out, 10.000005), 0);  // snapped onto the boundary
  EXPECT_EQ(out.count(), 1);
  EXPECT_EQ(insert_level(true, pr, out, 4.0), 1);
  ASSERT_EQ(out.count(), 2);
  EXPECT_DOUBLE_EQ(out.rows[0].p[1], 18.0);
  EXPECT_DOUBLE_EQ(out.rows[1].p[0], 18.0);
  EXPECT_DOUBLE_EQ(out.rows[0].gamma, 18.0);
  EXPECT_DOUBLE_EQ(out.rows[1].gamma, 9.0);
  EXPECT_DOUBLE_EQ(out.rows[1].thickness, 6.0);
}

TEST(Profile, NoResidualWaterWhenTheWaterLevelsCoincide) {
  Boxes boxes;
  GoganInput in = dry_sand_input();
  in.s.rwl_depth = in.s.lwl_depth = 2.0;
  const auto pr = build_check_profile(in, 0, 0, 1);
  for (const auto& row : pr.rows) {
    EXPECT_DOUBLE_EQ(row.water[0], 0.0);
    EXPECT_DOUBLE_EQ(row.water[1], 0.0);
  }
}

}  // namespace
}  // namespace krq::stability::test
