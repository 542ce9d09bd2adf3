// The virtual seabed: balance points of the passive intensity against the active load
// (earth pressure + residual water pressure), a given level, and the choice among several.
#include <cmath>

#include "../loads/ep_test_support.hpp"
#include "krq/earth_pressure/virtual_seabed.hpp"
#include "krq/earth_pressure/virtual_seabed_choice.hpp"

namespace krq::earth_pressure {
namespace {

using test::EngineTest;

class VirtualSeabedTest : public EngineTest {};

constexpr double pi = 3.141592653589793;
double rad(double deg) { return deg * pi / 180.0; }

// Coulomb's coefficients for a vertical wall, level ground, wall friction delta.
double coulomb_ka(double phi, double delta) {
  const double r = std::sqrt(std::sin(phi + delta) * std::sin(phi) / std::cos(delta));
  return std::cos(phi) * std::cos(phi) / (std::cos(delta) * (1 + r) * (1 + r));
}
double coulomb_kp(double phi, double delta) {
  const double r = std::sqrt(std::sin(phi + delta) * std::sin(phi) / std::cos(delta));
  return std::cos(phi) * std::cos(phi) / (std::cos(delta) * (1 - r) * (1 - r));
}

TEST_F(VirtualSeabedTest, UniformSandBalancesWhereTheHandCalculationSays) {
  // Uniform sand, submerged unit weight 10 kN/m3, phi 30 deg, delta 15 deg; deck bottom 0.0
  // at the L.W.L., R.W.L. +1.0 so the residual water pressure is 10 kN/m2 everywhere
  // below the deck; design seabed -5.0.
  // Active at depth z below the deck: Ka * 10 * z + 10; passive at depth d below the
  // seabed: Kp * 10 * d. They balance where Ka * 10 * (5 + d) + 10 = Kp * 10 * d:
  //   d = (50 Ka + 10) / (10 (Kp - Ka)).
  const double ka = coulomb_ka(rad(30), rad(15));
  const double kp = coulomb_kp(rad(30), rad(15));
  EXPECT_NEAR(ka, 0.3014, 0.0001);
  EXPECT_NEAR(kp, 4.977, 0.001);
  const double d = (50 * ka + 10) / (10 * (kp - ka));
  const double hand_level = -5.0 - d;  // about -5.536

  auto r3 = [](double x) { return std::round(x * 1000) / 1000; };
  auto pa = [&](double level) { return r3(ka * 10 * (0.0 - level)); };
  auto pp = [&](double level) { return r3(kp * 10 * (-5.0 - level)); };
  load_table_input in;
  in.land = {{0.0, pa(0.0), pa(-5.0)}, {-5.0, pa(-5.0), pa(-10.0)},
             {-10.0, pa(-10.0), pa(-20.0)}, {-20.0, 0, 0}};
  in.deck_bottom_row = 0;
  in.sea = {{-5.0, pp(-5.0), pp(-10.0)}, {-10.0, pp(-10.0), pp(-20.0)}, {-20.0, 0, 0}};
  in.seabed_row = 0;
  in.lwl = 0.0;
  in.rwl = 1.0;
  in.design_seabed = -5.0;
  in.residual_pressure = 10.0;
  in.water_unit_weight = 10.0;
  const load_tables t = build_load_tables(in);

  const auto candidates = search_virtual_seabed(0, t);
  ASSERT_EQ(candidates.size(), 1u);
  EXPECT_NEAR(candidates[0].level, hand_level, 0.001);
  const double hand_active = ka * 10 * (5 + d) + 10;
  EXPECT_NEAR(candidates[0].active, hand_active, 0.002);
  EXPECT_NEAR(candidates[0].passive, hand_active, 0.002);

  // One candidate: no choice program.
  bool asked = false;
  const int index = choose_virtual_seabed(0, 0, 0, candidates, t, [&](int, const std::vector<double>&, int) {
    asked = true;
    return 0;
  });
  EXPECT_EQ(index, 0);
  EXPECT_FALSE(asked);

  // Inside the interval -5 .. -10 of both tables.
  const seabed_interval s = apply_virtual_seabed(candidates[index], t);
  EXPECT_EQ(s.on_level(), 0);
  EXPECT_DOUBLE_EQ(s.upper_level, -5.0);
  EXPECT_DOUBLE_EQ(s.lower_level, -10.0);
  EXPECT_NEAR(s.upper_active, pa(-5.0) + 10, 1e-9);
  EXPECT_NEAR(s.lower_active, pa(-10.0) + 10, 1e-9);
  EXPECT_NEAR(s.upper_passive, 0.0, 1e-9);
  EXPECT_NEAR(s.lower_passive, pp(-10.0), 1e-9);
}

TEST_F(VirtualSeabedTest, BalanceInIntervalCases) {
  struct Case {
    const char* what;
    double top, thickness, at, ab, pt, pb;
    int result;
    double level, active, passive;
  };
  const Case cases[] = {
      {"passive wholly below", -5, 5, 10, 20, 0, 15, -1, 0, 0, 0},
      {"passive wholly above", -5, 5, 10, 20, 11, 25, -1, 0, 0, 0},
      // Crossing: 10 + 2t = 0 + 6t at t = ... over the unit interval: t = 10/(2*5-6*5)... use
      // lines a = 10 -> 20, p = 0 -> 40 over 5 m: meet at 10/30 of the way, level -6.667.
      {"crossing", -5, 5, 10, 20, 0, 40, 0, -6.667, 13.333, 13.333},
      {"touch at the bottom", -5, 5, 10, 20, 0, 20, 0, -10, 20, 20},
      // Coincident lines: the balance holds over the whole interval, taken at its top.
      {"coincident", -5, 5, 10, 20, 10, 20, 0, -5, 10, 10},
      {"point: larger values", -5, 0, 10, 12, 0, 30, 0, -5, 12, 30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    double level = 0, active = 0, passive = 0;
    EXPECT_EQ(balance_in_interval(c.top, c.thickness, c.at, c.ab, c.pt, c.pb, level, active,
                                  passive),
              c.result);
    if (c.result == 0) {
      EXPECT_NEAR(level, c.level, 1e-9);
      EXPECT_NEAR(active, c.active, 1e-9);
      EXPECT_NEAR(passive, c.passive, 1e-9);
      EXPECT_TRUE(std::isfinite(level));
    }
  }
}

// Tables given directly: active (level; earth top, bottom; residual top, bottom) from the
// deck bottom, passive from the seabed at index 1 of the active table.
load_tables tables(std::vector<active_load_row> a, std::vector<passive_load_row> p) {
  load_tables t;
  t.active = std::move(a);
  t.passive = std::move(p);
  t.active_seabed_row = 1;
  t.passive_start_row = 0;
  return t;
}

TEST_F(VirtualSeabedTest, PassiveAboveTheActiveRightAtTheSeabedGivesTheSeabedItself) {
  // Cohesive ground in front: 2c = 60 at the seabed exceeds the active 20 / 22 there.
  const auto t = tables({{0, 10, 20, 0, 0}, {-5, 22, 30, 0, 0}, {-10, 0, 0}},
                        {{-5, 60, 70}, {-10, 0, 0}});
  const auto c = search_virtual_seabed(0, t);
  ASSERT_EQ(c.size(), 1u);
  EXPECT_DOUBLE_EQ(c[0].level, -5.0);
  EXPECT_DOUBLE_EQ(c[0].active, 22.0) << "the larger of the two active values there";
  EXPECT_DOUBLE_EQ(c[0].passive, 60.0);
  const seabed_interval s = apply_virtual_seabed(c[0], t);
  EXPECT_EQ(s.on_level(), 1);
  EXPECT_DOUBLE_EQ(s.upper_level, s.lower_level);
  EXPECT_DOUBLE_EQ(s.upper_active, 20.0);
  EXPECT_DOUBLE_EQ(s.lower_active, 22.0);
  EXPECT_DOUBLE_EQ(s.upper_passive, 0.0) << "nothing resists above the first passive row";
  EXPECT_DOUBLE_EQ(s.lower_passive, 60.0);
}

// Two crossings: the passive rises past the active in -5..-8 and the active (a much
// steeper line in the next layer) rises past the passive again in -8..-12. At -8 the
// passive lies above the active on both sides, so the boundary itself is no balance.
load_tables two_crossings() {
  return tables({{0, 10, 20, 0, 0}, {-5, 20, 26, 0, 0}, {-8, 26, 80, 0, 0}, {-12, 0, 0}},
                {{-5, 0, 40}, {-8, 40, 60}, {-12, 0, 0}});
}

TEST_F(VirtualSeabedTest, SeveralCrossingsGoToTheChooser) {
  const auto t = two_crossings();
  const auto c = search_virtual_seabed(0, t);
  ASSERT_EQ(c.size(), 2u);
  // a 20 -> 26 and p 0 -> 40 over 3 m meet at 20 / (40 - 6) of the way down.
  EXPECT_NEAR(c[0].level, -5.0 - 3.0 * 20.0 / 34.0, 0.0005);
  // a 26 -> 80 and p 40 -> 60 over 4 m meet at 14 / (54 - 20) of the way down.
  EXPECT_NEAR(c[1].level, -8.0 - 4.0 * 14.0 / 34.0, 0.0005);
  EXPECT_NEAR(c[1].active, 26.0 + 54.0 * 14.0 / 34.0, 0.0005);

  std::vector<double> seen;
  int seen_case = -1;
  const int index = choose_virtual_seabed(0, 0, 1, c, t, [&](int case_index, const std::vector<double>& l, int) {
    seen_case = case_index;
    seen = l;
    return 1;
  });
  EXPECT_EQ(index, 1);
  EXPECT_EQ(seen_case, 1);
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_DOUBLE_EQ(seen[1], c[1].level);

  // An answer outside the list stops the engine.
  test::expect_stop(
      [&] { choose_virtual_seabed(0, 0, 0, c, t, [](int, const std::vector<double>&, int) { return 2; }); },
      boxes, "(ERROR)-選択された仮想海底面の番号(2)が候補の範囲外です.");
}

TEST_F(VirtualSeabedTest, TheEngineerTakesTheCrossingBelowWhichThePassiveHolds) {
  // Active totals from the deck bottom: 10 -> 20 to the seabed at -5, then 20 -> 26,
  // 26 -> 34, 34 -> 50 down to -20. In front a stiff clay top -5..-8 (passive 0 -> 40),
  // softer ground below it. Crossings worked by hand on the straight lines:
  //   -5..-8:  a 20 -> 26, p 0 -> 40: 20 + 6u = 40u at u = 20 / 34 of 3 m;
  //   -8..-12: a 26 -> 34, p q -> 60 meet at (26 - q) / ((60 - q) - 8) of 4 m.
  const double clay_top = -5.0 - 3.0 * 20.0 / 34.0;  // -6.765
  auto below_step = [](double q) { return -8.0 - 4.0 * (26.0 - q) / ((60.0 - q) - 8.0); };
  const std::vector<active_load_row> a = {{0, 10, 20, 0, 0}, {-5, 20, 26, 0, 0},
                                          {-8, 26, 34, 0, 0}, {-12, 34, 50, 0, 0}, {-20, 0, 0}};
  struct Case {
    const char* what;
    double q;     // passive at the top of -8..-12
    double foot;  // passive at -20
    double hand_level;
  };
  const Case cases[] = {
      // The passive drops under the active at -8 and rises past it again in -8..-12: the
      // clay top alone resists, the active dominates below it. The lower crossing.
      {"clay top, passive holding below the lower crossing", 5.0, 120.0, below_step(5.0)},
      // At the foot the passive just reaches the active (a touch, itself a candidate): the
      // stretch still resists, the support stays at the crossing above it.
      {"passive touching the active at the foot", 5.0, 50.0, below_step(5.0)},
      // 0.01 short of it the active takes over again at the foot: no candidate holds to the
      // foot, the deepest where the passive starts to resist is the same crossing.
      {"passive 0.01 short at the foot", 5.0, 49.99, below_step(5.0)},
      // Below the clay top the passive starts exactly at the active (26): it never falls
      // short, so the clay-top crossing holds to the foot.
      {"passive equal to the active below the clay top", 26.0, 120.0, clay_top},
      // 0.01 short of it: the active dominates for a few millimetres, the crossing just
      // below the step is taken.
      {"passive 0.01 short below the clay top", 25.99, 120.0, below_step(25.99)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto t = tables(a, {{-5, 0, 40}, {-8, c.q, 60}, {-12, 60, c.foot}, {-20, 0, 0}});
    const auto found = search_virtual_seabed(0, t);
    ASSERT_GE(found.size(), 2u);
    const int k = engineers_seabed_index(found, t);
    ASSERT_GE(k, 0);
    ASSERT_LT(k, static_cast<int>(found.size()));
    EXPECT_NEAR(found[static_cast<std::size_t>(k)].level, c.hand_level, 0.0006);
    // The chooser is offered that candidate.
    int offered = -1;
    choose_virtual_seabed(0, 0, 0, found, t, [&](int, const std::vector<double>&, int start) {
      offered = start;
      return start;
    });
    EXPECT_EQ(offered, k);
  }
  // Two crossings with the active taking over again at the foot: the passive starts to
  // resist only at the upper one.
  const auto t = two_crossings();
  const auto found = search_virtual_seabed(0, t);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_EQ(engineers_seabed_index(found, t), 0);
}

TEST_F(VirtualSeabedTest, PassiveDroppingBelowTheActiveAtABoundaryBalancesThere) {
  // A softer layer from -8: the passive falls from 40 (above the active 26) to 5 (below).
  const auto t = tables({{0, 10, 20, 0, 0}, {-5, 20, 26, 0, 0}, {-8, 26, 34, 0, 0}, {-12, 0, 0}},
                        {{-5, 0, 40}, {-8, 5, 60}, {-12, 0, 0}});
  const auto c = search_virtual_seabed(0, t);
  ASSERT_EQ(c.size(), 3u);
  EXPECT_DOUBLE_EQ(c[1].level, -8.0);
  EXPECT_DOUBLE_EQ(c[1].active, 26.0);
  EXPECT_DOUBLE_EQ(c[1].passive, 40.0);
}

TEST_F(VirtualSeabedTest, NoBalanceStopsTheBalanceModeOnly) {
  const auto t = tables({{0, 10, 20, 0, 0}, {-5, 20, 30, 0, 0}, {-10, 0, 0}},
                        {{-5, 0, 5}, {-10, 0, 0}});
  EXPECT_TRUE(search_virtual_seabed(1, t).empty());
  test::expect_stop([&] { search_virtual_seabed(0, t); }, boxes,
                    "全土層が[受働(土圧)強度＜主働(土圧+水圧)強度]となり、仮想海底面が検出できませんでした．");
}

TEST_F(VirtualSeabedTest, GivenLevelIsPlacedAmongTheCandidates) {
  const auto t = two_crossings();
  {
    // Between two rows: interpolated totals.
    std::vector<seabed_candidate> c;
    const int i = place_given_seabed(-7.0, t, c);
    EXPECT_EQ(i, 0);
    ASSERT_EQ(c.size(), 1u);
    EXPECT_DOUBLE_EQ(c[0].level, -7.0);
    EXPECT_DOUBLE_EQ(c[0].active, 24.0);      // 20 + 6 * 2/3
    EXPECT_NEAR(c[0].passive, 26.667, 1e-9);  // 0 + 40 * 2/3
  }
  {
    // Among the balance points: between the two, and the given index is taken without
    // the chooser.
    auto c = search_virtual_seabed(0, t);
    const int i = place_given_seabed(-7.0, t, c);
    EXPECT_EQ(i, 1);
    ASSERT_EQ(c.size(), 3u);
    EXPECT_DOUBLE_EQ(c[1].level, -7.0);
    EXPECT_LT(c[2].level, -7.0);
    EXPECT_EQ(choose_virtual_seabed(1, i, 0, c, t,
                                    [](int, const std::vector<double>&, int) -> int { throw 1; }),
              1);
  }
  {
    // On a row level: the larger value of the interval below.
    std::vector<seabed_candidate> c;
    const int i = place_given_seabed(-8.0, t, c);
    EXPECT_DOUBLE_EQ(c[i].active, 80.0);
    EXPECT_DOUBLE_EQ(c[i].passive, 60.0);
    const seabed_interval s = apply_virtual_seabed(c[i], t);
    EXPECT_EQ(s.on_level(), 1);
    EXPECT_DOUBLE_EQ(s.upper_level, -8.0);
    EXPECT_DOUBLE_EQ(s.lower_level, -8.0);
    EXPECT_DOUBLE_EQ(s.upper_active, 26.0);
    EXPECT_DOUBLE_EQ(s.lower_active, 26.0);
    EXPECT_DOUBLE_EQ(s.upper_passive, 40.0);
    EXPECT_DOUBLE_EQ(s.lower_passive, 40.0);
  }
  {
    // Within 0.0001 m of a balance candidate: that candidate, nothing added.
    auto c = search_virtual_seabed(0, t);
    const auto before = c;
    const int i = place_given_seabed(before[1].level + 0.00005, t, c);
    EXPECT_EQ(i, 1);
    EXPECT_EQ(c.size(), before.size());
    EXPECT_DOUBLE_EQ(c[1].active, before[1].active);
  }
}

TEST_F(VirtualSeabedTest, GivenLevelOutsideTheTablesStopsTheEngine) {
  const auto t = two_crossings();
  struct Case { double x; const char* text; };
  const Case cases[] = {
      {0.5, "指定した仮想海底面位置が、最大の土層位置よりも高くなっています．"},
      // Above the seabed: above the first passive level.
      {-2.0, "指定した仮想海底面位置が、最大の土層位置よりも高くなっています．"},
      {-12.5, "全土層を超えても指定した仮想海底面位置が検索できませんでした．"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    std::vector<seabed_candidate> none;
    test::expect_stop([&] { place_given_seabed(c.x, t, none); }, boxes, c.text);
  }
}

TEST_F(VirtualSeabedTest, AnEleventhCandidateStopsTheEngine) {
  // A passive line zig-zagging around a constant active 10 crosses it in every interval.
  std::vector<active_load_row> a{{0, 10, 10, 0, 0}};
  std::vector<passive_load_row> p;
  for (int i = 0; i < 12; ++i) {
    const double level = -1.0 - i;
    a.push_back({level, 10, 10, 0, 0});
    p.push_back(i % 2 == 0 ? passive_load_row{level, 5, 15} : passive_load_row{level, 15, 5});
  }
  a.push_back({-13.0, 0, 0});
  p.push_back({-13.0, 0, 0});
  const auto t = tables(a, p);
  test::expect_stop([&] { search_virtual_seabed(0, t); }, boxes,
                    "(ERROR)-仮想海底面の候補が上限(10)を超えています.");
}

TEST_F(VirtualSeabedTest, ChoiceFileHoldsCaseKindAndEightWideLevels) {
  EXPECT_EQ(format_choice_request(0, 0, {-8.0, -10.5}), "0\r\n0\r\n  -8.000\r\n -10.500\r\n");
  EXPECT_EQ(format_choice_request(1, 0, {-123.4567}), "1\r\n0\r\n-123.457\r\n");
  struct Case { const char* line; bool ok; int index; };
  const Case cases[] = {{"1", true, 1}, {"  2  ", true, 2}, {"3abc", true, 3}, {"-1", true, -1},
                        {"", false, 0}, {"x", false, 0}, {"99999999999", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    int index = -7;
    EXPECT_EQ(parse_choice_answer(c.line, index), c.ok);
    if (c.ok) {
      EXPECT_EQ(index, c.index);
    }
  }
}

}  // namespace
}  // namespace krq::earth_pressure
