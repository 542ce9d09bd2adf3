// The deflection-curve method against hand calculations of the beam held at the tie and at
// the lower point: the end slope of a simply supported beam, the zero of that slope for a
// wall in uniform sand, the reactions and the moments that follow.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "krq/embedment/choice.hpp"
#include "krq/embedment/deflection.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/platform/box.hpp"

namespace krq::embedment {
namespace {


struct ChoiceLog {
  std::vector<std::vector<std::string>> asked;
  std::vector<int> kinds;
  int answer = 0;
  ChoiceLog() {
    set_choice_handler([this](int, choice_kind kind, const std::vector<std::string>& lines) {
      asked.push_back(lines);
      kinds.push_back(static_cast<int>(kind));
      return answer;
    });
  }
  ~ChoiceLog() { set_choice_handler(nullptr); }
};

load_row row(double top, double bottom, double p_top, double p_bottom, double point = 0) {
  load_row r;
  r.depth[0] = top;
  r.depth[1] = bottom;
  r.intensity[0] = p_top;
  r.intensity[1] = p_bottom;
  r.point_force = point;
  return r;
}

// The line the choice program receives for a maximum-moment candidate.
std::string platform_line(double level, double moment) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%8.3f,%10.3f", level, moment);
  return buf;
}

// Root of f between lo and hi by plain bisection (f(lo) and f(hi) of opposite signs).
double bisect(const std::function<double(double)>& f, double lo, double hi) {
  double flo = f(lo);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double fm = f(mid);
    if ((fm < 0) == (flo < 0)) {
      lo = mid;
      flo = fm;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

class DeflectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::set_rounding_mode(1);
    frame::set_reference_level(reference);
  }
  static constexpr double reference = 2.0;  // deck bottom level: depth 0
};

// ---------------------------------------------------------------------------------------
// The end slope of a simply supported beam of span l (EI times the slope at the lower end).

TEST_F(DeflectionTest, EndSlopeMatchesTextbookBeams) {
  const double l = 8.0;
  struct Case {
    const char* what;
    std::vector<load_row> rows;
    double expected;
  };
  const double P = 50.0, a = 3.0, w = 12.0, c = 1.5;
  const std::vector<Case> cases = {
      // Point load P at a from the tie: theta_B = P a (l^2 - a^2) / (6 l), pulling the end
      // toward negative.
      {"point load in the span", {row(0, a, 0, 0, P), row(a, l, 0, 0)},
       -P * a * (l * l - a * a) / (6 * l)},
      // Uniform load w over the span: theta_B = w l^3 / 24.
      {"uniform load", {row(0, 3, w, w), row(3, l, w, w)}, -w * l * l * l / 24},
      // Triangular load rising from 0 at the tie to w at the end: theta_B = 8 w l^3 / 360.
      {"triangular load", {row(0, l, 0, w)}, -8 * w * l * l * l / 360},
      // A point load on the overhang above the tie lifts the span: theta_B = P c l / 6.
      {"point load on the overhang", {row(-c - 1, -c, 0, 0, P), row(-c, l, 0, 0)},
       P * c * l / 6},
  };
  for (const Case& k : cases) {
    load_table t;
    t.rows = k.rows;
    EXPECT_NEAR(deflection_angle(t), k.expected, 1e-6 * std::fabs(k.expected)) << k.what;
  }
}

TEST_F(DeflectionTest, RowOfNoHeightCarriesOnlyItsPointForce) {
  // A force splits a row at a boundary and leaves a row of no height; its distributed load
  // is nothing and must not stop the calculation.
  const double l = 8.0, P = 50.0, a = 3.0;
  load_table t;
  t.rows = {row(0, a, 10, 10), row(a, a, 10, 10, P), row(a, l, 10, 10)};
  const double expected = -10 * l * l * l / 24 - P * a * (l * l - a * a) / (6 * l);
  EXPECT_NEAR(deflection_angle(t), expected, 1e-6 * std::fabs(expected));
}

TEST_F(DeflectionTest, CutInterpolatesTheRowThatHoldsTheDepth) {
  load_table source;
  source.rows = {row(-1, 0, 0, 0), row(0, 4, 0, 40, 5), row(4, 10, 40, -20, 7)};
  struct Case {
    double z;
    int count;
    double bottom_intensity;
    double point;
  };
  const std::vector<Case> cases = {
      {2.0, 2, 20.0, 5},    // inside row 1: 0 -> 40 over 4 m
      {4.0, 2, 40.0, 5},    // on the boundary: row 1 whole, row 2 not entered
      {7.0, 3, 10.0, 7},    // inside row 2: 40 -> -20 over 6 m, the point force moves up
      {0.0, 1, 0.0, 0},     // at the tie: the lead-in row only
  };
  for (const Case& k : cases) {
    load_table cut;
    int hint = -1;
    cut_load_table(source, k.z, hint, cut);
    ASSERT_EQ(cut.count(), k.count) << k.z;
    EXPECT_DOUBLE_EQ(cut.rows.back().depth[1], k.z) << k.z;
    EXPECT_NEAR(cut.rows.back().intensity[1], k.bottom_intensity, 1e-12) << k.z;
    EXPECT_DOUBLE_EQ(cut.rows.back().point_force, k.point) << k.z;
  }
  // Successive cuts that keep the hint give the same table as a cut from the top.
  load_table kept, fresh;
  int hint = -1;
  for (double z : {1.0, 2.0, 5.0, 9.0}) cut_load_table(source, z, hint, kept);
  int from_top = -1;
  cut_load_table(source, 9.0, from_top, fresh);
  ASSERT_EQ(kept.count(), fresh.count());
  for (int i = 0; i < kept.count(); ++i) {
    EXPECT_EQ(kept.rows[i].depth[1], fresh.rows[i].depth[1]);
    EXPECT_EQ(kept.rows[i].intensity[1], fresh.rows[i].intensity[1]);
  }
}

// ---------------------------------------------------------------------------------------
// A wall in uniform sand. Above the seabed (depth H) the active pressure a t; below it the
// passive pressure b (t - H) acts against it, so the net load is a t - b (t - H).
//
// Hand calculation: the lower end of the beam from 0 to l has zero slope when
//   f(l) = integral_0^l p(t) t (l^2 - t^2) dt = 0
// (the end-slope formula of a simply supported beam, summed over the load), with
//   integral_0^H a t^2 (l^2 - t^2) dt = a (l^2 H^3 / 3 - H^5 / 5),
//   integral_H^l ((a - b) t + b H) t (l^2 - t^2) dt
//     = (a - b) [l^2 t^3 / 3 - t^5 / 5]_H^l + b H [l^2 t^2 / 2 - t^4 / 4]_H^l.
struct SandWall {
  double a, b, H, bottom;
  double net(double t) const { return t <= H ? a * t : a * t - b * (t - H); }
  double slope_condition(double l) const {
    const double above = a * (l * l * H * H * H / 3 - std::pow(H, 5) / 5);
    auto cubic_part = [&](double t) { return l * l * t * t * t / 3 - std::pow(t, 5) / 5; };
    auto square_part = [&](double t) { return l * l * t * t / 2 - std::pow(t, 4) / 4; };
    const double below = (a - b) * (cubic_part(l) - cubic_part(H)) +
                         b * H * (square_part(l) - square_part(H));
    return above + below;
  }
  // Load sum and moment about depth 0 of the loads down to l.
  double load(double l) const {
    return a * H * H / 2 + (a - b) * (l * l - H * H) / 2 + b * H * (l - H);
  }
  double moment0(double l) const {
    return a * H * H * H / 3 + (a - b) * (l * l * l - H * H * H) / 3 +
           b * H * (l * l - H * H) / 2;
  }
  // Bending moment at depth z of the beam with tie reaction T.
  double moment(double z, double T) const {
    if (z <= H) return T * z - a * z * z * z / 6;
    auto first = [&](double t) { return z * t * t / 2 - t * t * t / 3; };
    auto second = [&](double t) { return z * t - t * t / 2; };
    return T * z - a * H * H / 2 * (z - 2 * H / 3) - (a - b) * (first(z) - first(H)) -
           b * H * (second(z) - second(H));
  }
  load_table table() const {
    load_table t;
    // Lead-in row from the open top (level 999.9) down to the wall top at the tie.
    t.rows = {row(2.0 - 999.9, 0.0, 0, 0), row(0.0, H, 0, net(H)), row(H, bottom, net(H),
                                                                       net(bottom))};
    return t;
  }
};

TEST_F(DeflectionTest, UniformSandZeroOfTheSlopeMatchesHandCalculation) {
  struct Case {
    const char* what;
    SandWall wall;
    double seabed_level;
  };
  const std::vector<Case> cases = {
      {"10 m of water depth", {6.0, 30.0, 10.0, 25.0}, 2.0 - 10.0},
      // A deep wall: EI times the slope runs to 1e9 here, far beyond an absolute tolerance
      // of 5e-5; the search still has to converge.
      {"40 m deep wall", {20.0, 100.0, 40.0, 90.0}, 2.0 - 40.0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const SandWall& w = k.wall;
    ChoiceLog choices;
    const double l = bisect([&](double x) { return w.slope_condition(x); }, w.H + 1e-6,
                            w.bottom);
    const double F = 1.2;
    deflection_inputs in;
    in.factor = F;
    in.seabed_level = k.seabed_level;
    in.sheet_pile_top_level = 3.0;
    in.embedment_step = 0.5;
    load_table loads = w.table();
    load_table cut;
    deflection_record rec;
    ASSERT_EQ(deflection_embedment(in, loads, cut, rec), 0);

    // The 1 m points run from the seabed; the sign change lies at the first whole metre
    // below the zero.
    const int n = rec.point_count;
    EXPECT_EQ(n, static_cast<int>(std::ceil(l) - w.H) + 1);
    EXPECT_DOUBLE_EQ(rec.point_depth[0], w.H);
    EXPECT_DOUBLE_EQ(rec.point_depth[n - 1], std::ceil(l));
    ASSERT_EQ(rec.point_depth.size(), static_cast<std::size_t>(n + 1));

    // The zero, its level and the embedment F (l - H) below the seabed.
    EXPECT_NEAR(rec.point_depth[n], l, 0.0006);
    EXPECT_NEAR(rec.zero_level, 2.0 - l, 0.0006);
    EXPECT_NEAR(rec.required_embedment, F * (l - w.H), 0.002);
    // Reactions of the beam 0 .. l: R = M0 / l, T = load - R.
    const double R = w.moment0(l) / l;
    const double T = w.load(l) - R;
    EXPECT_NEAR(rec.point_support[n], R, 0.002 * std::max(1.0, std::fabs(R)));
    EXPECT_NEAR(rec.point_tie[n], T, 0.002 * std::max(1.0, std::fabs(T)));
    EXPECT_DOUBLE_EQ(cut.support, rec.point_support[n]);
    EXPECT_DOUBLE_EQ(cut.tie, rec.point_tie[n]);
    // Pile length: top level - (seabed - D), rounded up to the 0.5 m step.
    const double length = 3.0 - (k.seabed_level - rec.required_embedment);
    EXPECT_NEAR(rec.length_calc[3], length, 1e-9);
    EXPECT_NEAR(rec.length_calc[4], std::ceil(length / 0.5) * 0.5, 1e-9);
    EXPECT_NEAR(rec.tip_calc[2], 3.0 - rec.length_calc[4], 1e-9);

    // Moments: the shear T - a z^2 / 2 vanishes at z = sqrt(2 T / a) above the seabed,
    // where M = T z - a z^3 / 6; the passive side gives a second zero of the shear (the
    // negative extreme), so the engineer is asked and the first is taken.
    moment_diagram d;
    ASSERT_EQ(deflection_moments(0, cut, d), 0);
    ASSERT_EQ(choices.asked.size(), 1u);
    EXPECT_EQ(choices.kinds[0], 1);
    EXPECT_EQ(choices.asked[0].size(), 2u);
    const double zmax = std::sqrt(2 * T / w.a);
    ASSERT_LT(zmax, w.H);
    const double mmax = T * zmax - w.a * zmax * zmax * zmax / 6;
    ASSERT_EQ(d.last, d.n);
    ASSERT_EQ(d.spare, d.n + 1);
    ASSERT_EQ(d.points.size(), static_cast<std::size_t>(d.n + 2));
    EXPECT_NEAR(d.points[d.n].depth, zmax, 0.001);
    EXPECT_NEAR(d.points[d.n].moment, mmax, 0.002 * std::fabs(mmax));
    EXPECT_EQ(choices.asked[0][0],
              platform_line(2.0 - d.points[d.n].depth, d.points[d.n].moment));
    // The lower end: moment 0, shear minus the support reaction.
    EXPECT_DOUBLE_EQ(d.points[d.n - 1].depth, cut.rows.back().depth[1]);
    EXPECT_DOUBLE_EQ(d.points[d.n - 1].moment, 0.0);
    EXPECT_DOUBLE_EQ(d.points[d.n - 1].shear, -cut.support);
    // The first zero of the moment below its maximum.
    const double zzero = bisect([&](double z) { return w.moment(z, T); }, zmax, l - 1e-6);
    EXPECT_NEAR(d.points[d.n + 1].depth, zzero, 0.002);
    EXPECT_DOUBLE_EQ(d.points[d.n + 1].moment, 0.0);
    // Diagram points at 0.5 m steps agree with the beam's moments.
    for (int i = 1; i < d.n - 1; ++i) {
      const double z = d.points[i].depth;
      EXPECT_NEAR(d.points[i].moment, w.moment(z, T), 0.002 * std::fabs(mmax) + 0.01) << z;
    }
  }
}

TEST_F(DeflectionTest, SecondShearZeroChosenByTheEngineer) {
  const SandWall w{6.0, 30.0, 10.0, 25.0};
  deflection_inputs in;
  in.factor = 1.2;
  in.seabed_level = -8.0;
  in.sheet_pile_top_level = 3.0;
  in.embedment_step = 0.5;
  load_table loads = w.table();
  load_table cut;
  deflection_record rec;
  deflection_embedment(in, loads, cut, rec);
  ChoiceLog choices;
  choices.answer = 1;
  moment_diagram d;
  deflection_moments(1, cut, d);
  ASSERT_EQ(choices.asked.size(), 1u);
  // The negative extreme lies below the seabed.
  EXPECT_GT(d.points[d.n].depth, w.H);
  EXPECT_LT(d.points[d.n].moment, 0.0);
  EXPECT_EQ(choices.asked[0][1], platform_line(2.0 - d.points[d.n].depth, d.points[d.n].moment));
}

TEST_F(DeflectionTest, StartPointIsTheSeabedRoundedToAWholeMetreAwayFromZero) {
  const SandWall w{6.0, 30.0, 10.0, 25.0};
  struct Case {
    double seabed_level;
    double first_level;
  };
  for (const Case& k : std::vector<Case>{{-7.3, -8.0}, {-7.0, -7.0}, {0.5, 1.0}, {-0.2, -1.0}}) {
    deflection_inputs in;
    in.seabed_level = k.seabed_level;
    in.embedment_step = 0.5;
    load_table loads = w.table();
    load_table cut;
    deflection_record rec;
    ChoiceLog choices;
    deflection_embedment(in, loads, cut, rec);
    EXPECT_DOUBLE_EQ(rec.point_depth[0], 2.0 - k.first_level) << k.seabed_level;
  }
}

TEST_F(DeflectionTest, SearchFailuresStopTheEngine) {
  struct Case {
    const char* what;
    load_table loads;
    const char* text;
  };
  // Passive far too weak: the slope keeps its sign down to the bottom of the loads.
  const SandWall weak{6.0, 6.5, 10.0, 14.0};
  // Loads that push the wall back everywhere: the slope is positive from the first point,
  // so the assumed negative slope at point 0 makes a change that holds no zero.
  load_table backwards;
  backwards.rows = {row(-5, 0, 0, 0), row(0, 20, -10, -10)};
  const std::vector<Case> cases = {
      {"no sign change", weak.table(), "(ERROR)-たわみ曲線法たわみ角０点が検索出来ませんでした."},
      {"sign change without zero", backwards,
       "(ERROR)-たわみ角の符号変化は検出しましたが､その中にゼロ点は存在しません."},
  };
  for (const Case& k : cases) {
    frame::BoxRecorder boxes;
    deflection_inputs in;
    in.seabed_level = -8.0;
    in.embedment_step = 0.5;
    load_table cut;
    deflection_record rec;
    EXPECT_THROW(deflection_embedment(in, k.loads, cut, rec), frame::EngineStop) << k.what;
    ASSERT_EQ(boxes.boxes.size(), 1u) << k.what;
    EXPECT_EQ(boxes.boxes[0].text, k.text) << k.what;
  }
}

TEST_F(DeflectionTest, MomentWalkTakesHalfMetreStepsAndTheRemainder) {
  // A row 1.2 m long gives steps of 0.5, 0.5 and 0.2; a row of whole steps no remainder.
  load_table cut;
  cut.rows = {row(-1.0, 0.0, 0, 0), row(0.0, 1.2, 10, 10), row(1.2, 2.2, 10, 10)};
  cut.support = 11.0;
  cut.tie = 11.0;
  moment_diagram d;
  deflection_moments(0, cut, d);
  std::vector<double> depths;
  for (int i = 0; i < d.n; ++i) depths.push_back(d.points[i].depth);
  const std::vector<double> expected = {0.0, 0.5, 1.0, 1.2, 1.7, 2.2};
  ASSERT_EQ(depths.size(), expected.size());
  for (std::size_t i = 0; i < depths.size(); ++i) EXPECT_NEAR(depths[i], expected[i], 1e-12);
  EXPECT_DOUBLE_EQ(cut.offset, -0.0);
  // Uniform load 10 over 2.2 m with equal reactions: the maximum at mid-span, w l^2 / 8.
  EXPECT_NEAR(d.points[d.n].depth, 1.1, 1e-6);
  EXPECT_NEAR(d.points[d.n].moment, 10 * 2.2 * 2.2 / 8, 1e-6);
  // No change of sign of the moment before the lower end: the end is its zero.
  EXPECT_DOUBLE_EQ(d.points[d.n + 1].depth, 2.2);
}

}  // namespace
}  // namespace krq::embedment
