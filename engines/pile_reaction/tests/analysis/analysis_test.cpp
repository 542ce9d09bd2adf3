// The displacement method against textbook forms: Chang's springs of a beam on an elastic
// foundation, long finite piles against them, the statics of the pile group, the pinned-
// head moment of a semi-infinite pile, and the samples of a pile body.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../test_support.hpp"
#include "krq/pile_reaction/analysis.hpp"

namespace krq::pile_reaction {
namespace {

using test::EngineTest;
using test::expect_stop;

const double rad = 0.01745329252;
constexpr double E = 2.0e8;
const double I = pipe_section(0.6, 0.012);

// A pile of uniform beta below a protrusion h, total length L along the axis.
kui_elm uniform_pile(double h, double L, double bet, int tip = 2, double seg = 1e9) {
  kui_elm e;
  e.tip = tip;
  e.h = h;
  auto add = [&](double l, double b) {
    e.E.push_back(E);
    e.D.push_back(0.6);
    e.I.push_back(I);
    e.L.push_back(l);
    e.bet.push_back(b);
    e.Kh.push_back(b == 0 ? 0 : 4 * E * I * std::pow(b, 4) / 0.6);
    e.top.push_back(0);
  };
  if (h > 0) add(h, 0);
  e.ne = h > 0 ? 1 : 0;
  double left = L - h;
  while (left > 1e-12) {
    const double l = std::min(seg, left);
    add(l, bet);
    left -= l;
  }
  e.n = static_cast<int>(e.L.size());
  e.l_sum = L;
  e.a_min = 0.02217;
  e.d_min = 0.6;
  e.bet_avg = bet;
  return e;
}

// Head springs by inverting the head flexibility of a beam on an elastic foundation with a
// free length h above the ground: at the ground delta = H/(2EIb^3) + Mg/(2EIb^2),
// rotation = H/(2EIb^2) + Mg/(EIb), Mg = M + H h; the cantilever adds its own terms.
struct Springs {
  double k1, k2, k4;
};
Springs chang(double b, double h) {
  const double EI = E * I;
  const double fHd = 1 / (2 * EI * b * b * b) + h / (EI * b * b) + h * h / (EI * b) + h * h * h / (3 * EI);
  const double fMd = 1 / (2 * EI * b * b) + h / (EI * b) + h * h / (2 * EI);
  const double fMt = 1 / (EI * b) + h / EI;
  const double det = fHd * fMt - fMd * fMd;
  return {fMt / det, fMd / det, fHd / det};
}

class Analysis : public EngineTest {
 protected:
  kui_hai table;
};

TEST_F(Analysis, SemiInfiniteSpringsAreChangs) {
  for (double h : {0.0, 2.0, 7.5}) {
    for (double b : {0.2, 0.45}) {
      table.rows.assign(1, pile_row{});
      table.rows[0].E = E;
      table.rows[0].I1 = I;
      tsuriai ts;
      ts.table = &table;
      ts.elm = {uniform_pile(h, 40, b)};
      closed_form_springs(ts);
      const Springs c = chang(b, h);
      EXPECT_NEAR(ts.springs[0][2], c.k1, 1e-6 * c.k1 + 0.0005) << h << " " << b;
      EXPECT_NEAR(ts.springs[0][3], c.k2, 1e-6 * c.k2 + 0.0005) << h << " " << b;
      EXPECT_NEAR(ts.springs[0][0], ts.springs[0][3], 0.0) << "K3 = K2";
      EXPECT_NEAR(ts.springs[0][1], c.k4, 1e-6 * c.k4 + 0.0005) << h << " " << b;
      if (h == 0) {
        EXPECT_NEAR(ts.springs[0][2], 4 * E * I * b * b * b, 0.0005);
        EXPECT_NEAR(ts.springs[0][3], 2 * E * I * b * b, 0.001);
        EXPECT_NEAR(ts.springs[0][1], 2 * E * I * b, 0.0005);
      }
    }
  }
}

// A pile with beta L well above 5 does not feel its tip: every tip condition gives the
// semi-infinite springs; a short one does feel it.
TEST_F(Analysis, LongFinitePilesMatchTheSemiInfiniteSprings) {
  for (int tip : {1, 2, 3}) {
    for (double h : {0.0, 3.0}) {
      tsuriai ts;
      ts.elm = {uniform_pile(h, h + 30, 0.4, tip, 4.0)};
      set_k124(ts);
      const Springs c = chang(0.4, h);
      EXPECT_NEAR(ts.springs[0][2], c.k1, 1e-4 * c.k1) << tip << " " << h;
      EXPECT_NEAR(ts.springs[0][3], c.k2, 1e-4 * c.k2) << tip << " " << h;
      EXPECT_NEAR(ts.springs[0][0], c.k2, 1e-4 * c.k2) << tip << " " << h;
      EXPECT_NEAR(ts.springs[0][1], c.k4, 1e-4 * c.k4) << tip << " " << h;
    }
  }
  tsuriai hinged, free;
  hinged.elm = {uniform_pile(0, 6, 0.4, 2)};
  free.elm = {uniform_pile(0, 6, 0.4, 1)};
  set_k124(hinged);
  set_k124(free);
  EXPECT_GT(std::fabs(hinged.springs[0][2] - free.springs[0][2]), 0.01 * free.springs[0][2]);
  tsuriai bad;
  bad.elm = {uniform_pile(0, 6, 0.4, 4)};
  expect_stop([&] { set_k124(bad); }, boxes, "(ERROR)-杭先端条件がどれにも該当しません.");
}

TEST_F(Analysis, FreeBeamMatrixOfTheProtrusion) {
  mat4 F;
  field_matrix(0, 2.0, 4.0, F);
  const mat4 expect = {1, -2, -0.5, -1.0 / 3, 0, 1, 0.5, 0.5, 0, 0, 1, 2, 0, 0, 0, 1};
  for (int k = 0; k < 16; ++k) EXPECT_DOUBLE_EQ(F[k], expect[k]) << k;
}

TEST_F(Analysis, AxialSpring) {
  tsuriai ts;
  ts.elm = {uniform_pile(2.0, 30, 0.4), uniform_pile(0, 4, 0.4)};
  struct Case {
    int installation, rule;
    double a_long;  // with r = 28 / 0.6
  } cases[] = {{1, 0, 0.014 * 28 / 0.6 + 0.78}, {1, 1, 0.014 * 28 / 0.6 + 0.72},
               {2, 0, 0.009 * 28 / 0.6 + 0.39}, {3, 1, 0.010 * 28 / 0.6 + 0.36},
               {4, 0, 0.031 * 28 / 0.6 - 0.15}};
  for (const Case& c : cases) {
    axial_spring_kv(ts, c.installation, c.rule, E);
    EXPECT_NEAR(ts.kv[0], c.a_long / (c.a_long * 2.0 + 28) * 0.02217 * E, 1e-6) << c.installation;
  }
  axial_spring_kv(ts, 1, 0, E);
  const double a10 = 0.014 * 10 + 0.78;  // 4 m is less than ten diameters
  EXPECT_NEAR(ts.kv[1], a10 / 4 * 0.02217 * E, 1e-6);
  expect_stop([&] { axial_spring_kv(ts, 5, 0, E); }, boxes, "(ERROR)-杭打設工法の入力値が不正です.");
}

// A group of piles at x (from the centre, towards the front) with batter angles (stored).
struct Group {
  kui_hai table;
  tsuriai ts;
  Group(std::vector<double> x, std::vector<double> batter, double centre, int method = semi_infinite_piles,
        double h = 2.0) {
    table.centre = centre;
    for (std::size_t p = 0; p < x.size(); ++p) {
      pile_row r;
      r.x = x[p];
      r.batter = batter[p];
      r.E = E;
      r.I1 = r.I2 = I;
      r.active = 1;
      table.rows.push_back(r);
      ts.elm.push_back(uniform_pile(h, 25, 0.35, 2, 3.0));
    }
    ts.table = &table;
    if (method == semi_infinite_piles) closed_form_springs(ts);
    else set_k124(ts);
    axial_spring_kv(ts, 1, 0, E);
    group_stiffness(ts);
  }
};

struct Sums {
  double fx = 0, fy = 0, m = 0;
};
Sums statics(const Group& g, const row_result& res) {
  Sums s;
  for (int p = 0; p < g.table.count(); ++p) {
    const double th = g.table.rows[p].batter * rad, c = std::cos(th), sn = std::sin(th);
    const pile_head& h = res.head[p];
    const double fx = h.H * c + h.P * sn, fy = h.P * c - h.H * sn;
    s.fx += fx;
    s.fy += fy;
    s.m += h.M + g.table.rows[p].x * fy;
  }
  return s;
}

row_result run(const Group& g, load_row row, analysis_settings s = {}) {
  std::vector<row_result> res(1);
  if (s.method == finite_piles && g.ts.springs.empty()) s.method = semi_infinite_piles;
  kei_zephal({g.ts}, {row}, 0, s, res);
  return res[0];
}

TEST_F(Analysis, SymmetricVerticalPilesShareTheLoadEqually) {
  Group g({-2.5, 2.5}, {0, 0}, 0);
  analysis_settings s;
  s.method = semi_infinite_piles;
  load_row vertical{0, 900, 0, 0, 0, 0};
  row_result a = run(g, vertical, s);
  for (int p = 0; p < 2; ++p) {
    EXPECT_NEAR(a.head[p].P, 450, 0.002);
    EXPECT_NEAR(a.head[p].M, 0, 0.002);
    EXPECT_NEAR(a.head[p].H, 0, 0.002);
  }
  load_row horizontal{0, 0, 300, 0, 0, 0};
  row_result b = run(g, horizontal, s);
  for (int p = 0; p < 2; ++p) {
    EXPECT_NEAR(b.head[p].H, 150, 0.002);
    EXPECT_NEAR(b.head[0].P, -b.head[1].P, 0.002) << "the head moments turn the cap";
  }
}

TEST_F(Analysis, GroupStaticsHoldForBatterPiles) {
  for (int method : {semi_infinite_piles, finite_piles}) {
    Group g({-3, 0.5, 2.5}, {10, -15, 0}, 0, method);
    analysis_settings s;
    s.method = method;
    load_row row{0, 1200, 350, 4000, 3100, 1};
    row_result res = run(g, row, s);
    const Sums sum = statics(g, res);
    EXPECT_NEAR(sum.fx, 350, 0.01) << method;
    EXPECT_NEAR(sum.fy, 1200, 0.01) << method;
    EXPECT_NEAR(sum.m, 3100 - 4000, 0.05) << "M = Mo - Mr about the centre 0";
  }
  // A +theta / -theta pair symmetric about the centre under a centred vertical load.
  Group pair({-1.5, 1.5}, {12, -12}, 0);
  row_result res = run(pair, {0, 1000, 0, 0, 0, 0}, {false, semi_infinite_piles});
  EXPECT_NEAR(res.head[0].P, res.head[1].P, 0.002);
  EXPECT_NEAR(res.head[0].H, -res.head[1].H, 0.002);
}

TEST_F(Analysis, UserModeGivesTheSameForces) {
  // Piles at X = 1, 3.5, 7 from the reference; user mode measures from their mean.
  const double c0 = 3.833;
  Group user({c0 - 1, c0 - 3.5, c0 - 7}, {0, 8, 0}, c0);
  Group other({-1.0, -3.5, -7.0}, {0, 8, 0}, 0);
  load_row row{0, 1000, 200, 5000, 1500, 0};  // (Mr - Mo) / V = 3.5 exactly
  analysis_settings su{true, semi_infinite_piles};
  analysis_settings so{false, semi_infinite_piles};
  row_result a = run(user, row, su), b = run(other, row, so);
  EXPECT_DOUBLE_EQ(a.e, 3.5);
  EXPECT_NEAR(a.eps, c0 - 3.5, 1e-12);
  EXPECT_NEAR(a.M, (c0 - 3.5) * 1000, 1e-9);
  EXPECT_DOUBLE_EQ(b.M, 1500 - 5000);
  for (int p = 0; p < 3; ++p) {
    EXPECT_NEAR(a.head[p].P, b.head[p].P, 0.002) << p;
    EXPECT_NEAR(a.head[p].H, b.head[p].H, 0.002) << p;
    EXPECT_NEAR(a.head[p].M, b.head[p].M, 0.002) << p;
  }
}

TEST_F(Analysis, RowsWithoutVerticalLoadOrWithoutAnyLoad) {
  Group g({-2, 2}, {0, 0}, 0.5);
  // A horizontal component row of the 22-row load file: V = 0 in user mode.
  row_result a = run(g, {0, 0, 100, 30, 50, 0}, {true, semi_infinite_piles});
  EXPECT_EQ(a.e, 0.0);
  EXPECT_EQ(a.eps, 0.0);
  EXPECT_DOUBLE_EQ(a.M, 20.0) << "Mo - Mr";
  for (const pile_head& h : a.head) EXPECT_TRUE(std::isfinite(h.P) && std::isfinite(h.M));
  EXPECT_TRUE(a.head[0].fixed.length.empty()) << "no body analysis without the flag";
  // Mr = Mo: M is Mo.
  row_result b = run(g, {0, 500, 0, 70, 70, 0}, {false, semi_infinite_piles});
  EXPECT_DOUBLE_EQ(b.M, 70.0);
  // No load at all: displacements, and all pile results 0.
  row_result c = run(g, {0, 0, 0, 0, 0, 1}, {false, semi_infinite_piles});
  EXPECT_DOUBLE_EQ(c.head[1].P, 0.0);
  EXPECT_TRUE(c.head[1].fixed.length.empty());
}

TEST_F(Analysis, SinglePileAtTheCentre) {
  Group g({0}, {0}, 0);
  EXPECT_EQ(g.ts.group.size(), 9u);
  row_result res = run(g, {0, 700, 60, 0, 0, 0}, {false, semi_infinite_piles});
  EXPECT_NEAR(res.head[0].P, 700, 0.002);
  EXPECT_NEAR(res.head[0].H, 60, 0.002);
}

TEST_F(Analysis, SingularGroupStops) {
  Group g({0}, {0}, 0);
  g.ts.springs[0] = {0, 0, 0, 0};
  g.ts.kv[0] = 0;
  expect_stop([&] { group_stiffness(g.ts); }, boxes, "(ERROR)-ピボットが小さすぎます.");
  analysis_settings s;
  s.method = design_standard;
  Group ok({0}, {0}, 0);
  std::vector<row_result> res(1);
  expect_stop([&] { kei_zephal({ok.ts}, {{0, 700, 60, 0, 0, 1}}, 0, s, res); }, boxes,
              "(ERROR)-杭の計算方法が変位法以外に設定されています.");
}

// A pinned head on a semi-infinite pile without protrusion: M(z) = -(H/b) e^-z sin z, the
// largest |M| = 0.3224 H / b at z = pi / 4.
TEST_F(Analysis, PinnedHeadMaximumMoment) {
  const double b = 0.3, H = 100;
  const kui_elm elm = uniform_pile(0, 30, b);
  body_model body{nullptr, H, 0, E, I};
  kui_bunpu d;
  double mmax = 0, len = 0, joint = 0;
  moment_distribution(elm, body, d, 0, 0, mmax, len, joint);
  EXPECT_NEAR(std::fabs(mmax), 0.3224 * H / b, 0.0002 * H / b);
  EXPECT_NEAR(len, std::acos(-1.0) / (4 * b), 0.001);
  // The same in the finite model of a long hinged pile.
  tmat t;
  kui_elm fin = uniform_pile(0, 30, b, 2, 2.0);
  build_tmat(fin, t);
  std::array<double, 4> head{};
  transfer_to_tip(1, 0, -H, t, head);
  body_model fb{&t, H, 0, E, I};
  moment_distribution(fin, fb, d, 0, 0, mmax, len, joint);
  EXPECT_NEAR(std::fabs(mmax), 0.3224 * H / b, 0.001 * H / b);
  EXPECT_NEAR(len, std::acos(-1.0) / (4 * b), 0.001);
  // Head deflection of the pinned head: H / (2 EI b^3).
  EXPECT_NEAR(head[0], H / (2 * E * I * b * b * b), 1e-4 * H / (2 * E * I * b * b * b));
}

TEST_F(Analysis, SamplesAlongThePile) {
  body_model body{nullptr, 50, 20, E, I};
  kui_bunpu d;
  double mmax = 0, len = 0, joint = 0;
  moment_distribution(uniform_pile(0, 12.5, 0.4), body, d, 0, 0, mmax, len, joint);
  std::vector<double> expect;
  for (int k = 0; k <= 12; ++k) expect.push_back(k);
  expect.push_back(12.5);
  EXPECT_EQ(d.n, 14);
  EXPECT_EQ(std::vector<double>(d.length.begin(), d.length.begin() + d.n), expect);
  EXPECT_EQ(d.length.size(), 17u) << "three special points without a joint";
  moment_distribution(uniform_pile(2.3, 12.5, 0.4), body, d, 0, 0, mmax, len, joint);
  expect = {0, 1, 2, 2.3};
  for (int k = 3; k <= 12; ++k) expect.push_back(k);
  expect.push_back(12.5);
  EXPECT_EQ(std::vector<double>(d.length.begin(), d.length.begin() + d.n), expect);
  // At the ground entry both forms give y = H(1 + b h0)/(2EIb^3), M = -(H h + M).
  const double h0 = 20.0 / 50 + 2.3, b = 0.4;
  state4 p{}, q{};
  semi_infinite_state(0, 50, 20, E, I, b, 2.3, 2.3, p);
  semi_infinite_state(1, 50, 20, E, I, b, 2.3, 2.3, q);
  const double y = 50 * (1 + b * h0) / (2 * E * I * b * b * b);
  EXPECT_NEAR(p[0], y, 0.6e-5);
  EXPECT_NEAR(q[0], y, 1e-12);
  EXPECT_NEAR(p[2], -(50 * 2.3 + 20), 0.0005);
  EXPECT_NEAR(q[2], -(50 * 2.3 + 20), 1e-9);
  // A 45 m pile: more samples than the old record held.
  moment_distribution(uniform_pile(0, 45, 0.4), body, d, 0, 0, mmax, len, joint);
  EXPECT_EQ(d.n, 46);
}

// A pile without any head force stays at rest: no error, zero states, zero points at 1000.
TEST_F(Analysis, PileAtRest) {
  body_model body{nullptr, 0, 0, E, I};
  kui_bunpu d;
  double mmax = 1, len = 1, joint = 1;
  moment_distribution(uniform_pile(1.5, 10, 0.4), body, d, 4.0, 1, mmax, len, joint);
  EXPECT_EQ(mmax, 0.0);
  EXPECT_EQ(len, 0.0);
  EXPECT_EQ(joint, 0.0);
  ASSERT_EQ(d.length.size(), static_cast<std::size_t>(d.n + 4));
  EXPECT_EQ(d.length[d.n + 1], 1000.0);
  EXPECT_EQ(d.length[d.n + 2], 1000.0);
  EXPECT_EQ(d.length[d.n + 3], 4.0);
  for (double m : d.M) EXPECT_EQ(m, 0.0);
  // A semi-infinite pile whose only head force is a moment: no division by H.
  body_model moment_only{nullptr, 0, 30, E, I};
  moment_distribution(uniform_pile(0, 20, 0.4), moment_only, d, 0, 0, mmax, len, joint);
  EXPECT_NEAR(mmax, -30, 1e-9) << "the head moment governs";
}

TEST_F(Analysis, BodyErrors) {
  // A free beam under a head shear: the shear never changes sign.
  kui_elm beam = uniform_pile(5, 5, 0);
  tmat t;
  build_tmat(beam, t);
  t.states = {{0, 0, -10, -1}, {0, 0, 0, 0}};
  body_model body{&t, 1, 10, E, I};
  kui_bunpu d;
  double mmax = 0, len = 0, joint = 0;
  expect_stop([&] { moment_distribution(beam, body, d, 0, 0, mmax, len, joint); }, boxes,
              "(ERROR)-中間部に最大モーメントが存在しません.");
  state4 s{};
  int m = 0;
  expect_stop([&] { state_at_length(t, beam, 5.5, s, m); }, boxes,
              "(ERROR)-杭の全長を越えても該当する深さが計算できません.");
  kui_bunpu b;
  b.n = 3;
  for (double l : {0.0, 1.0, 2.0, 1.0}) b.push(l, {0, 0, 10 * (l + 1), 1});
  expect_stop([&] { halp_ml(beam, body, b, 5); }, boxes,
              "(ERROR)-prg=halp_ml  中間部に最大モーメントが存在しません.");
  b = kui_bunpu{};
  b.n = 3;
  for (double l : {0.0, 1.0, 2.0, 1.0}) b.push(l, {0, 0, 1, l < 1.5 ? 1.0 : -1.0});
  expect_stop([&] { halp_ml(beam, body, b, 40); }, boxes, "(ERROR)-中間部に mmax=M(l) が存在しません.");
}

// Finite piles in the group with the body analysis: a joined pile gets its joint moment,
// the governing moment follows the section moment choice, and the half-moment length is
// where |M| has fallen to half the governing maximum.
TEST_F(Analysis, BodiesOfAGroup) {
  Group g({-2, 2}, {0, 5}, 0, finite_piles, 1.5);
  g.table.rows[1].joint_position = 6.0;
  analysis_settings s;
  s.method = finite_piles;
  s.joined_piles = 1;
  for (int choice : {1, 2}) {
    s.section_moment = choice;
    row_result res = run(g, {0, 800, 150, 0, 0, 1}, s);
    const pile_head& h = res.head[1];
    EXPECT_EQ(h.fixed.length.size(), static_cast<std::size_t>(h.fixed.n + 4));
    EXPECT_DOUBLE_EQ(h.fixed.length.back(), 6.0);
    EXPECT_DOUBLE_EQ(h.joint_moment, choice == 1 || std::fabs(h.fixed.M.back()) >= std::fabs(h.pinned.M.back())
                                         ? h.fixed.M.back()
                                         : h.pinned.M.back());
    const bool pinned = choice != 1 && std::fabs(h.mmax_pinned) > std::fabs(h.mmax_fixed);
    EXPECT_DOUBLE_EQ(h.mmax, pinned ? h.mmax_pinned : h.mmax_fixed);
    // The half-moment length: the moment there is half the governing one.
    tmat t;
    build_tmat(g.ts.elm[1], t);
    std::array<double, 4> head{};
    const bool fixed_data = std::fabs(h.mmax_pinned) <= std::fabs(h.mmax / 2);
    transfer_to_tip(1, fixed_data ? -h.M : 0, -h.H, t, head);
    state4 at{};
    int m = 0;
    state_at_length(t, g.ts.elm[1], h.half_length, at, m);
    EXPECT_NEAR(std::fabs(at[2]), std::fabs(h.mmax / 2), 0.001) << choice;
  }
}

}  // namespace
}  // namespace krq::pile_reaction
