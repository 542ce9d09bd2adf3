#include <gtest/gtest.h>

#include <cmath>

#include "../common/support.hpp"
#include "krq/stability/profile.hpp"

namespace krq::stability::test {
namespace {

// The thrust on a vertical wall (level ground, unit γ and H) from the trial wedge whose
// plane rises at ω from the wall's foot: the wedge's weight ½·cot ω and its inertia kh·W
// toward the wall are held by the wall thrust P (inclined δ from the wall normal, sign
// taken with the wedge's movement) and the plane's reaction R (inclined φ from the plane
// normal against the sliding). Solved as two equations in P and R.
double wedge_thrust(bool active, double phi, double delta, double kh, double omega) {
  const double w = 0.5 / std::tan(omega);
  // P·(cos δ, ±sin δ) + R·(rx, ry) = (kh·W, W)
  const double px = std::cos(delta), py = active ? std::sin(delta) : -std::sin(delta);
  const double a = active ? omega - phi : omega + phi;
  const double rx = -std::sin(a), ry = std::cos(a);
  const double fx = kh * w, fy = w;
  const double det = px * ry - py * rx;
  return (fx * ry - fy * rx) / det;
}

struct Wedge {
  double k, omega_deg;
};

Wedge search_wedge(bool active, double phi_deg, double delta_deg, double kh) {
  double best = active ? -1e9 : 1e9, best_w = 0.0;
  for (double w = 0.5; w < 89.5; w += 0.0005) {
    const double p = wedge_thrust(active, rad(phi_deg), rad(delta_deg), kh, rad(w));
    if (active ? p > best : (p > 0 && p < best)) {
      best = p;
      best_w = w;
    }
  }
  return {2.0 * best, best_w};
}

// Coulomb's closed form with the seismic angle (Mononobe–Okabe), vertical wall, level
// ground.
double closed_form(bool active, double phi, double delta, double tk) {
  phi = rad(phi);
  delta = rad(delta);
  tk = rad(tk);
  if (active) {
    const double r = std::sin(phi + delta) * std::sin(phi - tk) / std::cos(delta + tk);
    return std::pow(std::cos(phi - tk), 2) /
           (std::cos(tk) * std::cos(delta + tk) * std::pow(1.0 + std::sqrt(r), 2));
  }
  const double r = std::sin(phi + delta) * std::sin(phi) / std::cos(delta);
  return std::pow(std::cos(phi), 2) / (std::cos(delta) * std::pow(1.0 - std::sqrt(r), 2));
}

TEST(Coefficient, ActiveAgreesWithTheTrialWedgeAndTheClosedForm) {
  struct Case {
    double phi, delta, theta_k;
  };
  for (const Case c : {Case{30, 15, 0}, Case{35, 15, 0}, Case{25, 10, 0}, Case{30, 15, 8.5},
                       Case{40, 15, 11.3}, Case{30, 0, 5.7}}) {
    SCOPED_TRACE(testing::Message() << "φ " << c.phi << " δ " << c.delta << " θk " << c.theta_k);
    double k = 0.0, zeta = 0.0;
    ASSERT_TRUE(earth_pressure_coefficient(1, c.phi, 0.0, 0.0, c.delta, c.theta_k, k, zeta));
    const Wedge w = search_wedge(true, c.phi, c.delta, std::tan(rad(c.theta_k)));
    EXPECT_NEAR(k, w.k, 1e-4);
    EXPECT_NEAR(k, closed_form(true, c.phi, c.delta, c.theta_k), 1e-6);
    EXPECT_NEAR(zeta, w.omega_deg, 0.01);
  }
  double k = 0.0, zeta = 0.0;
  earth_pressure_coefficient(1, 30, 0, 0, 15, 0, k, zeta);
  EXPECT_NEAR(k, 0.3014, 5e-5);
  EXPECT_NEAR(zeta, 56.86, 0.005);
  earth_pressure_coefficient(1, 30, 0, 0, 15, 8.5, k, zeta);  // kh 0.15
  EXPECT_NEAR(k, 0.4069, 5e-5);
}

TEST(Coefficient, PassiveTakesTheWallFrictionWithItsSign) {
  for (double phi : {30.0, 35.0, 25.0}) {
    double k = 0.0, zeta = 0.0;
    ASSERT_TRUE(earth_pressure_coefficient(2, phi, 0.0, 0.0, -15.0, 0.0, k, zeta));
    const Wedge w = search_wedge(false, phi, 15.0, 0.0);
    EXPECT_NEAR(k, w.k, 1e-4) << phi;
    EXPECT_NEAR(k, closed_form(false, phi, 15.0, 0.0), 1e-6) << phi;
  }
  double k = 0.0, zeta = 0.0;
  earth_pressure_coefficient(2, 30, 0, 0, -15, 0, k, zeta);
  EXPECT_NEAR(k, 4.9765, 5e-4);
}

TEST(Coefficient, ARootOfANegativeNumberIsRefused) {
  Boxes boxes;
  double k = 0.0, zeta = 0.0;
  EXPECT_FALSE(earth_pressure_coefficient(1, 5.0, 0.0, 0.0, 15.0, 8.5, k, zeta));  // φ < θk
  EXPECT_FALSE(earth_pressure_coefficient(2, 5.0, 0.0, 0.0, -15.0, 8.5, k, zeta));
  EXPECT_EQ(stop_code([&] { earth_pressure_coefficient(3, 30, 0, 0, 15, 0, k, zeta); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-主動か受動か判断できません  sw = 3");
}

TEST(ApparentSeismic, ByTheUnitWeightBelowTheWater) {
  Boxes boxes;
  Settings s;
  s.kh = 0.15;
  ProfileRow row;
  row.gamma_t = 18.0;
  row.gamma_sat = 18.0;
  row.gamma_sub = 8.0;
  row.gamma = 8.0;  // below the R.W.L.
  // 18/8 · 0.15 = 0.3375: to 0.01, 0.34; to steps of 0.05, 0.35.
  s.apparent_rounding = 0;
  EXPECT_DOUBLE_EQ(apparent_kh_unit_weight(s, row).kh, 0.34);
  s.apparent_rounding = 1;
  const auto k = apparent_kh_unit_weight(s, row);
  EXPECT_DOUBLE_EQ(k.kh, 0.35);
  EXPECT_DOUBLE_EQ(k.aux, -1.0);
  EXPECT_DOUBLE_EQ(k.theta_k, std::round(deg(std::atan(0.35)) * 10.0) / 10.0);
  row.gamma = 18.0;  // above
  EXPECT_DOUBLE_EQ(apparent_kh_unit_weight(s, row).kh, 0.15);
  row.gamma = 8.0;
  row.gamma_sat = 10.0;
  EXPECT_EQ(stop_code([&] { apparent_kh_unit_weight(s, row); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-震度の計算でγが 10.0 以下になっています.");
}

TEST(ApparentSeismic, ByTheOverburdenRatio) {
  Boxes boxes;
  Settings s;
  s.kh = 0.2;
  s.gamma_w = 10.0;
  // 4 m below the water under an effective overburden of 50 and a surcharge of 10:
  // (50 + 10·4 + 10)/(50 + 10)·0.2 = 0.3333 → 0.33.
  auto k = apparent_kh_overburden(s, 2.0, 6.0, 60.0, 50.0, 20.0);
  EXPECT_DOUBLE_EQ(k.aux, 40.0);
  EXPECT_DOUBLE_EQ(k.kh, 0.33);
  // At the water level itself the ratio is 1.
  k = apparent_kh_overburden(s, 2.0, 2.0, 60.0, 50.0, 20.0);
  EXPECT_DOUBLE_EQ(k.aux, 0.0);
  EXPECT_DOUBLE_EQ(k.kh, 0.2);
  // Above it, the design coefficient.
  EXPECT_DOUBLE_EQ(apparent_kh_overburden(s, 2.0, 1.0, 60.0, 50.0, 20.0).kh, 0.2);
  // No overburden yet: γ/(γ − 10)·k = 20/10·0.2.
  EXPECT_DOUBLE_EQ(apparent_kh_overburden(s, 0.0, 0.0, 0.0, 0.0, 20.0).kh, 0.4);
}

TEST(ApparentSeismic, ByTheLayerForm) {
  Boxes boxes;
  Settings s;
  s.kh = 0.15;
  ProfileRow row;
  row.gamma_t = 18.0;
  row.gamma_sat = 20.0;
  row.gamma_sub = 10.0;
  row.gamma = 10.0;
  row.thickness = 4.0;
  row.sums = {36.0, 40.0, 20.0};
  // (2·(36 + 40 + 5) + 20·4)/(2·(5 + 36 + 20) + 4·10)·0.15 = 242/162·0.15 = 0.2241
  EXPECT_DOUBLE_EQ(apparent_kh_layer(s, row, 5.0).kh, 0.22);
  row.gamma = 18.0;
  EXPECT_DOUBLE_EQ(apparent_kh_layer(s, row, 5.0).kh, 0.15);
}

}  // namespace
}  // namespace krq::stability::test
