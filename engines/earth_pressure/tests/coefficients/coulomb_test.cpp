// Sandy soil: failure angles and coefficients against Coulomb's wedge and its seismic
// (Mononobe-Okabe) form, worked here from the textbook closed forms and, independently,
// by searching the wedge angle that gives the largest (active) or smallest (passive)
// thrust.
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

// Textbook closed forms for a vertical wall: Ka (total thrust coefficient) of a backfill
// sloping up at β, wall friction δ, seismic coefficient k = tan θ.
double mo_active(double phi, double delta, double beta, double theta) {
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - beta - theta) /
                                (std::cos(delta + theta) * std::cos(beta)));
  return std::pow(std::cos(phi - theta), 2) /
         (std::cos(theta) * std::cos(delta + theta) * std::pow(1.0 + root, 2));
}
// Passive: the wall friction δ ≥ 0 acts downward on the wedge that is pushed up.
double mo_passive(double phi, double delta, double beta, double theta) {
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi + beta - theta) /
                                (std::cos(delta + theta) * std::cos(beta)));
  return std::pow(std::cos(phi - theta), 2) /
         (std::cos(theta) * std::cos(delta + theta) * std::pow(1.0 - root, 2));
}

// Extremum of f on (a, b) by a grid and golden-section refinement.
double extremum(const std::function<double(double)>& f, double a, double b, bool maximum) {
  const auto better = [&](double x, double y) { return maximum ? f(x) > f(y) : f(x) < f(y); };
  double best = a;
  const int steps = 2000;
  for (int i = 1; i < steps; ++i) {
    const double x = a + (b - a) * i / steps;
    if (i == 1 || better(x, best)) best = x;
  }
  double lo = std::max(a, best - (b - a) / steps), hi = std::min(b, best + (b - a) / steps);
  const double g = (std::sqrt(5.0) - 1.0) / 2.0;
  for (int i = 0; i < 200; ++i) {
    const double x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    if (better(x1, x2)) hi = x2; else lo = x1;
  }
  return (lo + hi) / 2.0;
}

// Active wedge behind a wall of height 1 in soil of unit weight 1: the wall's reaction for
// a plane at ζ, from the equilibrium of weight, inertia kW, plane reaction and wall force.
double active_thrust(double zeta, double phi, double delta, double beta, double theta) {
  const double w = 1.0 / (2.0 * (std::tan(zeta) - std::tan(beta)));
  return w * std::sin(zeta - phi + theta) / (std::cos(theta) * std::cos(zeta - phi - delta));
}
double passive_thrust(double zeta, double phi, double delta, double theta) {
  const double w = 1.0 / (2.0 * std::tan(zeta));
  return w * std::sin(zeta + phi - theta) / (std::cos(theta) * std::cos(zeta + phi + delta));
}

struct SandCase {
  double phi, delta, k, beta;  // degrees, degrees, -, degrees
};

const SandCase sand_cases[] = {
    {30, 0, 0.0, 0},  {30, 15, 0.0, 0},  {35, 15, 0.0, 0},   {40, 20, 0.0, 0},
    {30, 15, 0.15, 0}, {35, 17.5, 0.2, 0}, {40, 20, 0.1, 0}, {25, 10, 0.3, 0},
    {30, 15, 0.0, 10}, {35, 15, 0.1, 5},
};

TEST(SandyCoefficients, ActiveMatchesCoulombAndMononobeOkabe) {
  BoxRecorder boxes;
  for (const SandCase& c : sand_cases) {
    SCOPED_TRACE(testing::Message() << "phi " << c.phi << " delta " << c.delta << " k " << c.k
                                    << " beta " << c.beta);
    const double phi = rad(c.phi), delta = rad(c.delta), beta = rad(c.beta);
    const double theta = std::atan(c.k);
    const double ka = mo_active(phi, delta, beta, theta);
    // The wedge search agrees with the closed form: the test's own formula is sound.
    const double zeta_wedge = extremum(
        [&](double z) { return active_thrust(z, phi, delta, beta, theta); },
        std::max(phi - theta, beta) + 1e-6, rad(89.9), true);
    ASSERT_NEAR(2.0 * active_thrust(zeta_wedge, phi, delta, beta, theta), ka, 1e-8);

    EXPECT_NEAR(active_coefficient(beta, phi, delta, 0.0, theta), ka * std::cos(delta), 1e-4);
    EXPECT_NEAR(sandy_failure_angle(beta, phi, delta, 0.0, theta, active_side), zeta_wedge, 1e-5);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(SandyCoefficients, PassiveMatchesCoulombWithFrictionOfTheOppositeSign) {
  BoxRecorder boxes;
  for (const SandCase& c : sand_cases) {
    if (c.beta != 0.0) continue;
    SCOPED_TRACE(testing::Message() << "phi " << c.phi << " delta " << c.delta << " k " << c.k);
    const double phi = rad(c.phi), delta = rad(c.delta), theta = std::atan(c.k);
    const double kp = mo_passive(phi, delta, 0.0, theta);
    const double zeta_wedge = extremum(
        [&](double z) { return passive_thrust(z, phi, delta, theta); }, 1e-4,
        rad(90.0) - phi - delta - 1e-4, false);
    ASSERT_NEAR(2.0 * passive_thrust(zeta_wedge, phi, delta, theta), kp, 1e-8);
    // The sea-side rows hold the wall friction as −δ.
    EXPECT_NEAR(passive_coefficient(0.0, phi, -delta, 0.0, theta), kp * std::cos(delta), 1e-4);
    EXPECT_NEAR(sandy_failure_angle(0.0, phi, -delta, 0.0, theta, passive_side), zeta_wedge,
                1e-5);
  }
  // With the friction of the wrong sign the resistance would be much smaller. 30°/15°:
  // √(sin45 sin30 / cos15) = 0.605001, Kp = 0.75 / (cos15 × 0.394999²) = 4.97651,
  // × cos15 = 4.80694, only with −δ.
  EXPECT_DOUBLE_EQ(passive_coefficient(0.0, rad(30), rad(-15), 0.0, 0.0), 4.8069);
  EXPECT_LT(passive_coefficient(0.0, rad(30), rad(15), 0.0, 0.0), 3.1);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(SandyCoefficients, PassiveOnSlopingSeabedMatchesCoulomb) {
  BoxRecorder boxes;
  for (double b : {-10.0, -5.0, 5.0}) {
    const double phi = rad(35), delta = rad(15), beta = rad(b);
    EXPECT_NEAR(passive_coefficient(beta, phi, -delta, 0.0, 0.0),
                mo_passive(phi, delta, beta, 0.0) * std::cos(delta), 1e-4)
        << "beta " << b;
  }
}

TEST(SandyCoefficients, NoFrictionNoSeismicGivesRankine) {
  BoxRecorder boxes;
  for (double p : {20.0, 25.0, 30.0, 35.0, 40.0, 45.0}) {
    SCOPED_TRACE(p);
    const double phi = rad(p);
    const double ka = std::pow(std::tan(rad(45.0 - p / 2.0)), 2);
    const double kp = std::pow(std::tan(rad(45.0 + p / 2.0)), 2);
    EXPECT_NEAR(active_coefficient(0, phi, 0, 0, 0), ka, 5.1e-5);
    EXPECT_NEAR(passive_coefficient(0, phi, 0, 0, 0), kp, 5.1e-5);
    EXPECT_NEAR(deg(sandy_failure_angle(0, phi, 0, 0, 0, active_side)), 45.0 + p / 2.0, 1e-9);
    EXPECT_NEAR(deg(sandy_failure_angle(0, phi, 0, 0, 0, passive_side)), 45.0 - p / 2.0, 1e-9);
  }
}

TEST(SandyCoefficients, ThirtyDegreesWithFifteenDegreesFriction) {
  BoxRecorder boxes;
  // Ka = cos²30 / (cos15 (1 + √(sin45 sin30 / cos15))²) = 0.30142; × cos15 = 0.29115.
  EXPECT_DOUBLE_EQ(active_coefficient(0, rad(30), rad(15), 0, 0), 0.2911);
  const double zeta = sandy_failure_angle(0, rad(30), rad(15), 0, 0, active_side);
  EXPECT_NEAR(deg(zeta), 56.8598, 1e-4);
  EXPECT_NEAR(deg(round_angle(zeta, 1)), 56.9, 1e-12);
  // 56° 51′ 35″ in whole seconds of arc.
  EXPECT_NEAR(deg(round_angle(zeta, 0)) * 3600.0, 56 * 3600 + 51 * 60 + 35, 1e-6);
}

TEST(SandyCoefficients, IntensityAddsTheSurchargeAlongTheSlope) {
  BoxRecorder boxes;
  // K (Σγh + w cos ψ / cos(ψ − β)), rounded to 3 decimals.
  EXPECT_DOUBLE_EQ(sandy_intensity(0.2911, 78.0, 10.0, 0, 0, 0), 25.617);
  EXPECT_DOUBLE_EQ(sandy_intensity(0.3, 10.0, 10.0, 0, 0, rad(60)), 9.0);
  EXPECT_DOUBLE_EQ(cohesive_passive_intensity(40.0, 5.0, 12.5), 70.0);
}

// Angles for which Coulomb's wedge has no solution are refused, never carried as NaN.
TEST(SandyCoefficients, AnglesWithoutAWedgeAreRefused) {
  struct Bad {
    const char* what;
    std::function<void()> call;
  };
  const Bad bad[] = {
      {"active angle, phi below theta",
       [] { sandy_failure_angle(0, rad(20), rad(10), 0, std::atan(0.4), active_side); }},
      {"active angle, phi equal to beta",
       [] { sandy_failure_angle(rad(30), rad(30), rad(15), 0, 0, active_side); }},
      {"active coefficient, phi below beta + theta",
       [] { active_coefficient(rad(20), rad(25), rad(15), 0, std::atan(0.1)); }},
      {"passive angle, seabed steeper than phi",
       [] { sandy_failure_angle(rad(-20), rad(20), rad(-10), 0, 0, passive_side); }},
      {"passive coefficient, phi below theta",
       [] { passive_coefficient(0, rad(10), rad(-5), 0, std::atan(0.2)); }},
      {"passive coefficient, infinite resistance",
       [] { passive_coefficient(0, rad(45), rad(-45), 0, 0); }},
  };
  for (const Bad& b : bad) {
    BoxRecorder boxes;
    EXPECT_EQ(stop_code(b.call), 1) << b.what;
    ASSERT_EQ(boxes.boxes.size(), 1u) << b.what;
    EXPECT_EQ(boxes.last_caption(), "ERROR") << b.what;
    EXPECT_NE(boxes.last_text().find("分母が0以下"), std::string::npos) << b.what;
  }
}

// A negative value under a root asks whether to go on with 0: Yes goes on, No stops.
TEST(SandyCoefficients, NegativeRootAsksAndNoStops) {
  struct Ask {
    const char* text_start;
    std::function<double()> call;
    double yes_result;
  };
  const Ask asks[] = {
      {"砂質土主働崩壊角計算式の√内が負の値になりました．",
       [] { return sandy_failure_angle(0, rad(30), rad(-40), 0, 0, active_side); }, 0.0},
      {"砂質土受働崩壊角計算式の√内が負の値になりました．",
       [] { return sandy_failure_angle(0, rad(30), rad(40), 0, 0, passive_side); }, 0.0},
      // With the root taken as 0: cos²φ / cos δ, times cos δ.
      {"主働土圧係数計算式の√内が負の値になりました．",
       [] { return active_coefficient(0, rad(30), rad(-40), 0, 0); }, 0.75},
      {"受働土圧係数計算式の√内が負の値になりました．",
       [] { return passive_coefficient(0, rad(30), rad(40), 0, 0); }, 0.75},
  };
  for (const Ask& a : asks) {
    {
      BoxRecorder boxes;
      boxes.answers = {platform::BoxAnswer::yes};
      double result = -1.0;
      EXPECT_EQ(stop_code([&] { result = a.call(); }), -1) << a.text_start;
      EXPECT_DOUBLE_EQ(result, a.yes_result) << a.text_start;
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_EQ(boxes.boxes[0].caption, "waring");
      EXPECT_EQ(boxes.boxes[0].buttons, platform::BoxButtons::yes_no);
      EXPECT_EQ(boxes.boxes[0].text.rfind(a.text_start, 0), 0u) << boxes.boxes[0].text;
    }
    {
      BoxRecorder boxes;
      boxes.answers = {platform::BoxAnswer::no};
      EXPECT_EQ(stop_code([&] { a.call(); }), 1) << a.text_start;
      EXPECT_EQ(boxes.boxes.size(), 1u) << "no confirmation box after No";
    }
  }
  // A root of exactly 0 asks nothing: φ + δ = 0.
  BoxRecorder boxes;
  active_coefficient(0, rad(30), rad(-30), 0, 0);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(RoundAngle, SecondsOrTenthsOfADegree) {
  const struct {
    double degrees;
    int n;
    double expected_degrees;
  } rows[] = {
      {56.859803, 1, 56.9}, {56.84, 1, 56.8}, {45.0, 1, 45.0},
      {56.859803, 0, 56.0 + 51.0 / 60 + 35.0 / 3600}, {10.00013, 0, 10.0},
  };
  frame::set_rounding_mode(0);
  for (const auto& r : rows) {
    EXPECT_NEAR(deg(round_angle(rad(r.degrees), r.n)), r.expected_degrees, 1e-10) << r.degrees;
  }
}

}  // namespace
}  // namespace krq::earth_pressure
