// The free-earth-support method against the hand calculation an engineer does for an
// anchored wall in sand: the embedment D from the balance of moments about the tie,
// F * Ma(D) = Mp(D), solved here as the cubic it is; the tie reaction and the lower
// reaction of the beam between the tie and the virtual seabed from the balance of forces
// and moments; the depth of zero shear and the maximum moment there.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../readers/test_support.hpp"
#include "hand_statics.hpp"
#include "krq/embedment/choice.hpp"
#include "krq/embedment/free_earth.hpp"
#include "krq/embedment/moments.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::embedment {
namespace {

using test::EngineTest;
using test::expect_stop;
using namespace test::statics;

struct Wall {
  const char* name;
  double reference_level;  // the tie, at the deck bottom
  double top_level;        // sheet-pile top
  double seabed_level;
  double factor;           // on the active moments
  Profile active, passive;
  Profile net;             // active minus passive, down to the virtual seabed
};

// Sand: unit weight 18 kN/m3 above water, 10 kN/m3 submerged; Ka = 0.3, Kp = 3.0; the
// tie at +2.0, the ground at +3.0 (depth -1), the seabed at -8.0 (depth 10).
// Dry: pa = 0.3 * 18 * (z + 1); pp = 3.0 * 18 * (z - 10); net zero where
// 5.4 (z + 1) = 54 (z - 10), z = 545.4 / 48.6.
// Water at -2.0 (depth 4) on both sides: pa = 0.3 * (18 * 5 + 10 (z - 4)) below it,
// pp = 3.0 * 10 * (z - 10); net zero where 45 + 3 (z - 10) = 30 (z - 10), z = 10 + 45/27.
std::vector<Wall> walls() {
  const double zd = 545.4 / 48.6;
  const double zw = 10.0 + 45.0 / 27.0;
  return {
      {"dry sand", 2.0, 3.0, -8.0, 1.5,
       {{-1, 10, 0, 59.4}, {10, 30, 59.4, 167.4}},
       {{10, 30, 0, 1080}},
       {{-1, 0, 0, 5.4}, {0, 10, 5.4, 59.4}, {10, zd, 59.4, 0}}},
      {"sand with a water table", 2.0, 3.0, -8.0, 1.5,
       {{-1, 4, 0, 27}, {4, 10, 27, 45}, {10, 30, 45, 105}},
       {{10, 30, 0, 600}},
       {{-1, 0, 0, 5.4}, {0, 4, 5.4, 27}, {4, 10, 27, 45}, {10, zw, 45, 0}}},
  };
}

class FreeEarthSupport : public EngineTest {};

TEST_F(FreeEarthSupport, EmbedmentMatchesTheBalanceOfMomentsAboutTheTie) {
  for (const auto& w : walls()) {
    SCOPED_TRACE(w.name);
    frame::set_reference_level(w.reference_level);
    const double zs = w.reference_level - w.seabed_level;
    // F * Ma(D) - Mp(D) = 0: a cubic in D for straight pressure lines.
    const auto balance = [&](double d) {
      return w.factor * tie_moment_to(w.active, zs + d) - tie_moment_to(w.passive, zs + d);
    };
    const double d_hand = solve(balance, 0.01, 19.9);

    neire_settings s;
    s.design_seabed_level = w.seabed_level;
    s.sheet_pile_top_level = w.top_level;
    s.embedment_step = 0.5;
    load_table al, pl;
    fes_embedment_record rec;
    fes_balance_depth(0, w.factor, table_of(w.active), table_of(w.passive), al, pl, {}, rec, s);

    EXPECT_NEAR(rec.required_embedment, d_hand, 1e-3);
    EXPECT_DOUBLE_EQ(rec.factor, w.factor);
    EXPECT_DOUBLE_EQ(rec.seabed_level, w.seabed_level);
    EXPECT_NEAR(rec.root_top_level, w.seabed_level, 1e-9);
    const double length = w.top_level - (w.seabed_level - d_hand);
    EXPECT_NEAR(rec.length_calc[3], length, 1e-3);
    EXPECT_DOUBLE_EQ(rec.length_calc[4], std::ceil(length / 0.5) * 0.5);
    EXPECT_NEAR(rec.tip_calc[2], w.top_level - std::ceil(length / 0.5) * 0.5, 1e-9);
    // F * Ma and Mp at the seabed entry and at the bottom of the balance row.
    EXPECT_NEAR(rec.factored_active[0], w.factor * tie_moment_to(w.active, zs),
                1e-3 * w.factor * tie_moment_to(w.active, zs));
    EXPECT_NEAR(rec.root_passive[1], tie_moment_to(w.passive, 30.0),
                1e-3 * tie_moment_to(w.passive, 30.0));

    // Safety factor of the decided embedment: Mp / Ma down to the design tip.
    const double tip = w.reference_level - rec.tip_calc[2];
    fes_safety_factor(table_of(w.active), table_of(w.passive), al, pl, {}, rec, tip);
    const double fs = tie_moment_to(w.passive, tip) / tie_moment_to(w.active, tip);
    EXPECT_NEAR(rec.check_factor, fs, 0.0051);
    EXPECT_NEAR(rec.check_tip_depth, tip, 1e-9);
    EXPECT_NEAR(rec.check_active, tie_moment_to(w.active, tip), 1e-3 * rec.check_active);
  }
}

TEST_F(FreeEarthSupport, TieReactionShearZeroAndMaximumMomentMatchTheBeam) {
  for (const auto& w : walls()) {
    SCOPED_TRACE(w.name);
    frame::set_reference_level(w.reference_level);
    const Profile& net = w.net;
    const double span = net.back().b;
    // Lower reaction from the moments about the tie, tie from the sum of the forces.
    const double r_hand = tie_moment_to(net, span) / span;
    const double t_hand = force_to(net, span) - r_hand;
    // Zero shear below the tie: T = load down to z.
    const double z0 = solve([&](double z) { return t_hand - force_to(net, z); }, 0.0, span);
    // Moment at z0: T z0 minus the moment of the loads above z0 about z0.
    const double m_hand = t_hand * z0 - (z0 * force_to(net, z0) - tie_moment_to(net, z0));

    load_table reaction = reaction_table_of(net);
    beam_reactions(reaction, span, true);
    EXPECT_NEAR(reaction.support, r_hand, 1e-3 * r_hand);
    EXPECT_NEAR(reaction.tie, t_hand, 1e-3 * t_hand);
    EXPECT_DOUBLE_EQ(reaction.totals[2], span);

    load_table loads, mmax;
    shear_zero_record rec;
    other_force_table above;
    build_shear_zero_loads(reaction, {}, loads);
    find_shear_zero(loads, {}, rec, mmax, above);
    EXPECT_NEAR(rec.depth, z0, 1e-3);
    EXPECT_NEAR(max_moment_of(mmax), m_hand, 1e-3 * m_hand);
    EXPECT_NEAR(rec.tie, reaction.tie, 1e-12);

    // The diagram: the moment at depth 5 by the same statics, the lower end reads the
    // reaction, and the last entry is the maximum.
    moment_diagram diagram;
    fes_moment_diagram(loads, diagram, rec.depth, max_moment_of(mmax));
    const double m5 = t_hand * 5.0 - (5.0 * force_to(net, 5.0) - tie_moment_to(net, 5.0));
    bool found = false;
    for (int k = 0; k < diagram.n; ++k) {
      if (std::fabs(diagram.points[k].depth - 5.0) < 1e-9) {
        found = true;
        EXPECT_NEAR(diagram.points[k].moment, m5, 1e-3 * m5);
        EXPECT_NEAR(diagram.points[k].shear, t_hand - force_to(net, 5.0), 0.05);
      }
    }
    EXPECT_TRUE(found) << "0.5 m steps pass depth 5";
    const auto& end = diagram.points[diagram.n - 1];
    EXPECT_NEAR(end.depth, span, 1e-9);
    EXPECT_EQ(end.moment, 0.0);
    EXPECT_NEAR(end.shear, -r_hand, 1e-3 * r_hand);
    EXPECT_EQ(diagram.last, diagram.n);
    EXPECT_NEAR(diagram.points[diagram.n].moment, m_hand, 1e-3 * m_hand);
    EXPECT_NEAR(diagram.points[diagram.n].depth, z0, 1e-3);
  }
}

TEST_F(FreeEarthSupport, OtherForcesOnTheBeamByHand) {
  // A uniform load of 10 kN/m2 from the tie down to a support 10 m below it, and one
  // horizontal force H at depth a (the load rows split there, as the earth-pressure
  // engine hands them on). Hand statics: R = (10 * 10 * 5 + H a) / 10, T = 100 + H - R;
  // the shear T - 10 z (- H below a) is zero at z0; M(z0) = T z0 - 5 z0^2 - H (z0 - a).
  struct Case {
    double a, h;
    bool at_force;  // the shear changes sign at the force itself
  };
  const Case cases[] = {{2.0, 20.0, false}, {4.0, 60.0, true}, {7.0, 5.0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.h);
    const double r_hand = (500.0 + c.h * c.a) / 10.0;
    const double t_hand = 100.0 + c.h - r_hand;
    double z0 = t_hand / 10.0;
    if (z0 > c.a) z0 = (t_hand - c.h) / 10.0 > c.a ? (t_hand - c.h) / 10.0 : c.a;
    const double m_hand = t_hand * z0 - 5.0 * z0 * z0 - (z0 > c.a ? c.h * (z0 - c.a) : 0.0);

    load_table reaction = reaction_table_of({{0, c.a, 10, 10}, {c.a, 10, 10, 10}});
    reaction.totals[1] = reaction.totals[0] + c.h;
    reaction.totals[4] = reaction.totals[3] + c.h * c.a;
    other_force_table forces;
    forces.forces.push_back({c.a, {0.0, c.h, 0.0}, "H"});
    beam_reactions(reaction, 10.0, true);
    EXPECT_NEAR(reaction.tie, t_hand, 1e-9);
    load_table loads, mmax;
    shear_zero_record rec;
    other_force_table above;
    build_shear_zero_loads(reaction, forces, loads);
    find_shear_zero(loads, forces, rec, mmax, above);
    EXPECT_NEAR(rec.depth, z0, 1e-3);
    EXPECT_NEAR(max_moment_of(mmax), m_hand, 1e-3 * m_hand);
    if (c.at_force) {
      EXPECT_EQ(rec.x, 0.0);
      EXPECT_DOUBLE_EQ(rec.p_zero, 10.0);
    }
    // A force above the zero point is listed with its lever about it; one below is not.
    ASSERT_EQ(above.count(), c.a <= z0 ? 1 : 0);
    if (above.count() == 0) continue;
    EXPECT_NEAR(above.forces[0].values[0], z0 - c.a, 1e-3);
    EXPECT_DOUBLE_EQ(above.forces[0].values[1], -c.h);
    EXPECT_NEAR(above.moment_sum, -c.h * (z0 - c.a), 1e-3 * c.h);
    EXPECT_EQ(above.forces[0].name, "H");
  }
}

TEST_F(FreeEarthSupport, LengthsRoundUpToTheStepAndAStepOfZeroIsRefused) {
  struct Case {
    double length, step, expected;
  };
  const Case cases[] = {{12.000, 0.5, 12.0}, {12.001, 0.5, 12.5}, {11.999, 0.5, 12.0},
                        {16.3, 0.1, 16.3},   {16.31, 0.1, 16.4},  {7.2, 1.0, 8.0}};
  for (const auto& c : cases) {
    EXPECT_NEAR(round_up_to_step(c.length, c.step), c.expected, 1e-9) << c.length << " " << c.step;
  }
  expect_stop([] { round_up_to_step(12.0, 0.0); }, boxes,
              "(ERROR)-根入れ長の丸め単位(0.000)が正しくありません.");
}

TEST_F(FreeEarthSupport, NoBalanceBelowTheSeabedIsTheSearchError) {
  // A passive side too weak to ever balance the active moments.
  const Profile active = {{0, 10, 0, 50}, {10, 20, 50, 100}};
  const Profile passive = {{10, 20, 0, 10}};
  neire_settings s;
  s.embedment_step = 0.5;
  load_table al, pl;
  fes_embedment_record rec;
  expect_stop(
      [&] { fes_balance_depth(0, 1.5, table_of(active), table_of(passive), al, pl, {}, rec, s); },
      boxes, "(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法つりあい深さが検索出来ませんでした.");
}

TEST_F(FreeEarthSupport, SeveralBalanceRowsAreLeftToTheEngineersChoice) {
  // The passive side first overtakes F * Ma in the row 10..12 and then falls behind it
  // again in the row 12..14 (a soft layer pulling back): two candidate rows.
  const Profile active = {{0, 10, 10, 10}, {10, 12, 10, 10}, {12, 14, 10, 10}};
  const Profile passive = {{10, 12, 0, 400}, {12, 14, -400, -400}};
  neire_settings s;
  s.design_seabed_level = -10.0;
  s.sheet_pile_top_level = 1.0;
  s.embedment_step = 0.5;
  std::vector<std::string> seen;
  int seen_case = -1;
  set_choice_handler([&](int c, choice_kind kind, const std::vector<std::string>& lines) {
    EXPECT_EQ(kind, choice_kind::balance_depth);
    seen_case = c;
    seen = lines;
    return 1;
  });
  load_table al, pl;
  fes_embedment_record rec;
  fes_balance_depth(1, 1.2, table_of(active), table_of(passive), al, pl, {}, rec, s);
  set_choice_handler(nullptr);
  EXPECT_EQ(seen_case, 1);
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& l : seen) EXPECT_EQ(l.size(), 8u) << l;
  // The second candidate, in the row from depth 12: its level and the balance below it.
  EXPECT_NEAR(rec.root_top_level, -12.0, 1e-9);
  EXPECT_EQ(seen[1], platform::c_format("%8.3lf", -12.0 - rec.balance_x));
  // With the reference level at 0: F * Ma = Mp inside the second row by the hand sums.
  const double d = solve(
      [&](double z) { return 1.2 * tie_moment_to(active, z) - tie_moment_to(passive, z); }, 12.0,
      14.0);
  EXPECT_NEAR(12.0 + rec.balance_x, d, 1e-3);
}

TEST_F(FreeEarthSupport, NumericGuards) {
  const double flat[4] = {0, 0, 0, 5.0};  // no root and no slope anywhere
  expect_stop([&] { balance_root(flat, 2.0); }, boxes,
              "(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法つりあい深さの計算で傾きが0.0になりました.");
  expect_stop([] { interpolate_linear_strict(3.0, 1.0, 3.0, 2.0, 3.0); }, boxes,
              "(ERROR)-一次補間の計算で元の長さが0.0になっています.");
  load_table t;
  t.rows.push_back({});
  expect_stop([&] { beam_reactions(t, 0.0, true); }, boxes, "(ERROR)-矢板反力計算の支点間距離が0.0です.");
  // A balance that holds at the row top: Newton starts at 0 and stays there.
  const double at_top[4] = {1.0, 2.0, 3.0, 0.0};
  EXPECT_NEAR(balance_root(at_top, 2.0), 0.0, 1e-12);
}

TEST_F(FreeEarthSupport, MomentAtDepthEdges) {
  load_table t;
  t.tie = 10.0;
  load_row r;
  r.depth[0] = 1.0;
  r.depth[1] = 3.0;
  r.intensity[0] = 6.0;
  r.intensity[1] = 6.0;
  t.rows.push_back(r);
  // Above the loads: nothing at or above the tie, the tie alone below it.
  EXPECT_EQ(moment_at_depth(t, 0.0, true, false, false).moment, 0.0);
  const auto above = moment_at_depth(t, 0.5, true, false, false);
  EXPECT_NEAR(above.moment, 5.0, 1e-12);
  EXPECT_NEAR(above.shear, 10.0, 1e-12);
  EXPECT_EQ(above.tie_added, 1);
  // Inside the row: uniform load 6 over 1 m, centroid 0.5 m above z = 2.
  const auto inside = moment_at_depth(t, 2.0, true, false, false);
  EXPECT_NEAR(inside.moment, 10.0 * 2.0 - 6.0 * 0.5, 1e-12);
  EXPECT_NEAR(inside.shear, 10.0 - 6.0, 1e-12);
  EXPECT_NEAR(inside.moment_without_tie, -3.0, 1e-12);
  // Within 1e-5 of the bottom the row counts whole.
  const auto bottom = moment_at_depth(t, 3.0 - 5e-6, true, false, false);
  EXPECT_NEAR(bottom.shear, 10.0 - 12.0, 1e-12);
  // Cutting the table at z.
  moment_at_depth(t, 2.0, true, true, false);
  EXPECT_EQ(t.count(), 1);
  EXPECT_NEAR(t.rows[0].depth[1], 2.0, 1e-12);
  EXPECT_NEAR(t.end.force[0], 10.0, 1e-12);
  EXPECT_NEAR(t.end.lever[0], 2.0, 1e-12);
}

}  // namespace
}  // namespace krq::embedment
