// The load tables: the merge of the two sides below the seabed, the inserted levels, the
// water pressures in the active table, and the net-load triangles.
#include <cmath>

#include "ep_test_support.hpp"
#include "krq/earth_pressure/loads.hpp"

namespace krq::earth_pressure {
namespace {

using test::EngineTest;

class LoadTablesTest : public EngineTest {};

TEST_F(LoadTablesTest, CutSegmentsCutsTheLongerPieceAtTheOtherBottom) {
  struct Case {
    load_segment a, p;
    int result;
    load_segment a_after, p_after;
  };
  const Case cases[] = {
      // The passive piece ends higher: the active one (20 -> 30 over 2 m) is cut at -11.
      {{-10, -12, 20, 30}, {-10, -11, 0, 15}, 1, {-10, -11, 20, 25}, {-10, -11, 0, 15}},
      // The active piece ends higher: the passive one (falling 30 -> 20) is cut at -11.
      {{-10, -11, 5, 6}, {-10, -12, 30, 20}, 0, {-10, -11, 5, 6}, {-10, -11, 30, 25}},
      // Same bottom: nothing changes.
      {{-10, -12, 1, 2}, {-10, -12, 3, 4}, -1, {-10, -12, 1, 2}, {-10, -12, 3, 4}},
  };
  for (const auto& c : cases) {
    load_segment a = c.a, p = c.p;
    EXPECT_EQ(cut_segments(a, p), c.result);
    EXPECT_DOUBLE_EQ(a.bottom_level, c.a_after.bottom_level);
    EXPECT_DOUBLE_EQ(a.bottom_value, c.a_after.bottom_value);
    EXPECT_DOUBLE_EQ(p.bottom_level, c.p_after.bottom_level);
    EXPECT_DOUBLE_EQ(p.bottom_value, c.p_after.bottom_value);
  }
}

TEST_F(LoadTablesTest, InsertSplitsAnIntervalWithTheInterpolatedValue) {
  std::vector<active_load_row> a{{-10, 30, 20, 1, 2, 3, 4}, {-12, 0, 0}};
  EXPECT_EQ(insert_active_load_level(a, -11.0), 0);
  ASSERT_EQ(a.size(), 3u);
  EXPECT_DOUBLE_EQ(a[0].earth_bottom, 25.0);
  EXPECT_DOUBLE_EQ(a[1].level, -11.0);
  EXPECT_DOUBLE_EQ(a[1].earth_top, 25.0);
  EXPECT_DOUBLE_EQ(a[1].earth_bottom, 20.0);
  EXPECT_DOUBLE_EQ(a[1].residual_top, 1.0) << "water pairs copied until recomputed";

  std::vector<passive_load_row> p{{-10, 30, 20}, {-12, 0, 0}};
  EXPECT_EQ(insert_passive_load_level(p, -11.0), 0);
  EXPECT_DOUBLE_EQ(p[0].bottom, 25.0);
  EXPECT_DOUBLE_EQ(p[1].top, 25.0);

  // Within 0.0001 m of a level, or outside the table: nothing is inserted.
  for (double z : {-10.00005, -11.00009, -9.0, -12.5}) {
    SCOPED_TRACE(z);
    EXPECT_EQ(insert_passive_load_level(p, z), -1);
    EXPECT_EQ(p.size(), 3u);
  }
}

// A small two-sided case worked by hand. Land side: deck bottom +1.0, seabed -5.0, layer
// bounds -8.0 and -12.0 (lowest level); sea side: seabed -5.0, -10.0, -12.0.
// R.W.L. +1.0, L.W.L. 0.0, gamma_w 10: p_r = 10.
load_table_input two_sided_case() {
  load_table_input in;
  in.land = {{999.99, 0, 0}, {2.0, 0, 1}, {1.0, 3, 20}, {-5.0, 10, 16}, {-8.0, 12, 20},
             {-12.0, 0, 0}};
  in.deck_bottom_row = 2;
  in.sea = {{-5.0, 0, 40}, {-10.0, 50, 70}, {-12.0, 0, 0}};
  in.seabed_row = 0;
  in.lwl = 0.0;
  in.rwl = 1.0;
  in.design_seabed = -5.0;
  in.residual_pressure = 10.0;
  in.seismic_coefficient = 0.2;
  in.water_unit_weight = 10.0;
  return in;
}

TEST_F(LoadTablesTest, BelowTheSeabedBothTablesShareTheirLevels) {
  const load_tables t = build_load_tables(two_sided_case());
  // By hand: the passive -5..-10 (0 -> 40) is cut at the land bound -8: 0 + 40 * 3/5 = 24;
  // the land -8..-12 (12 -> 20) is cut at the sea bound -10: 12 + 8 * 2/4 = 16; the
  // L.W.L. splits the deck-bottom interval: 3 + 17 * 1/6 = 5.833.
  struct A { double level, et, eb, rt, rb; };
  const A expect_a[] = {{1.0, 3, 5.833, 0, 10},   {0.0, 5.833, 20, 10, 10},
                        {-5.0, 10, 16, 10, 10},   {-8.0, 12, 16, 10, 10},
                        {-10.0, 16, 20, 10, 10},  {-12.0, 0, 0, 0, 0}};
  ASSERT_EQ(t.active.size(), std::size(expect_a));
  for (std::size_t i = 0; i < t.active.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(t.active[i].level, expect_a[i].level);
    EXPECT_NEAR(t.active[i].earth_top, expect_a[i].et, 1e-9);
    EXPECT_NEAR(t.active[i].earth_bottom, expect_a[i].eb, 1e-9);
    EXPECT_NEAR(t.active[i].residual_top, expect_a[i].rt, 1e-9);
    EXPECT_NEAR(t.active[i].residual_bottom, expect_a[i].rb, 1e-9);
    EXPECT_EQ(t.active[i].hydro_top, 0.0);
  }
  struct P { double level, top, bottom; };
  const P expect_p[] = {{-5.0, 0, 24}, {-8.0, 24, 40}, {-10.0, 50, 70}, {-12.0, 0, 0}};
  ASSERT_EQ(t.passive.size(), std::size(expect_p));
  for (std::size_t i = 0; i < t.passive.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(t.passive[i].level, expect_p[i].level);
    EXPECT_NEAR(t.passive[i].top, expect_p[i].top, 1e-9);
    EXPECT_NEAR(t.passive[i].bottom, expect_p[i].bottom, 1e-9);
    EXPECT_DOUBLE_EQ(t.active[t.active_seabed_row + i].level, t.passive[i].level);
  }
  EXPECT_EQ(t.active_seabed_row, 2);
  EXPECT_EQ(t.passive_start_row, 0);
}

TEST_F(LoadTablesTest, ZeroPressureLevelIsRoundedAlikeInBothTables) {
  // The zero-pressure level -6.237 falls into the first passive interval (index 0) and into
  // the active one of index 2: both tables get the rounded level -6.24, so the two keep
  // the same levels row for row.
  load_table_input in = two_sided_case();
  in.land[3].negative_zone = 1;
  in.land[3].zero_level = -6.237;
  const load_tables t = build_load_tables(in);
  ASSERT_EQ(t.active.size() - t.active_seabed_row, t.passive.size());
  for (std::size_t i = 0; i < t.passive.size(); ++i) {
    EXPECT_DOUBLE_EQ(t.active[t.active_seabed_row + i].level, t.passive[i].level);
  }
  EXPECT_DOUBLE_EQ(t.passive[1].level, -6.24);
  EXPECT_DOUBLE_EQ(t.active[3].level, -6.24);
  // Values interpolated at the zero level itself: 10 + 6 * 1.237/3 and 24 * 1.237/3.
  EXPECT_NEAR(t.active[3].earth_top, 12.474, 1e-9);
  EXPECT_NEAR(t.passive[1].top, 9.896, 1e-9);
  EXPECT_DOUBLE_EQ(t.zero_levels[3], -6.24);
  EXPECT_DOUBLE_EQ(t.zero_levels[2], in.land[2].zero_level) << "other rows keep theirs";
}

TEST_F(LoadTablesTest, SeismicCaseCarriesHydrodynamicPressureDownToTheSeabed) {
  load_table_input in = two_sided_case();
  in.seismic_case = true;
  in.hydro = compute_hydrodynamic_points(
      hydrodynamic_input{true, 1, in.lwl, in.design_seabed, 1.0, in.seismic_coefficient, 10.0});
  ASSERT_EQ(in.hydro.count(), 6u);  // depths 0 .. 5
  const load_tables t = build_load_tables(in);
  // Rows at +1.0, 0, -1, -2, -3, -4 above the seabed, then -5, -8, -10, -12.
  ASSERT_EQ(t.active.size(), 10u);
  EXPECT_EQ(t.active_seabed_row, 6);
  const double h = 5.0;
  auto hand = [&](double depth) { return 0.875 * 0.2 * 10.0 * std::sqrt(h * depth); };
  EXPECT_EQ(t.active[0].hydro_top, 0.0) << "above the L.W.L. the deck row carries none";
  for (int i = 1; i <= 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(t.active[i].level, 1.0 - i);
    EXPECT_NEAR(t.active[i].hydro_top, hand(i - 1.0), 0.0005);
    EXPECT_NEAR(t.active[i].hydro_bottom, hand(static_cast<double>(i)), 0.0005);
  }
  // e.g. depth 2 to 3: 5.534 and 6.778 kN/m2.
  EXPECT_DOUBLE_EQ(t.active[3].hydro_top, 5.534);
  EXPECT_DOUBLE_EQ(t.active[3].hydro_bottom, 6.778);
  for (std::size_t i = 6; i < t.active.size(); ++i) EXPECT_EQ(t.active[i].hydro_top, 0.0);
}

TEST_F(LoadTablesTest, TooManyRowsStopTheEngine) {
  load_table_input in = two_sided_case();
  // 40 land layers of 0.1 m between +1.0 and -3.0 overflow the 35 rows.
  in.land.clear();
  in.land.push_back({999.99, 0, 0});
  for (int i = 0; i <= 40; ++i) in.land.push_back({1.0 - 0.1 * i, 1, 1});
  in.land.push_back({-5.0, 1, 1});
  in.land.push_back({-12.0, 0, 0});
  in.deck_bottom_row = 1;
  test::expect_stop([&] { build_load_tables(in); }, boxes,
                    "(ERROR)-荷重表の行数が上限(35)を超えています.");
}

TEST_F(LoadTablesTest, ClampTouchesOnlyNegativeEarthPressure) {
  std::vector<active_load_row> rows{{1.0, -0.5, 0.0, -1.0, 2.0, 0, 0}, {-1.0, 3.0, -2.0}};
  clamp_negative_load_rows(rows);
  EXPECT_EQ(rows[0].earth_top, 0.0);
  EXPECT_EQ(rows[0].earth_bottom, 0.0);
  EXPECT_EQ(rows[0].residual_top, -1.0);
  EXPECT_EQ(rows[1].earth_top, 3.0);
  EXPECT_EQ(rows[1].earth_bottom, 0.0);
}

TEST_F(LoadTablesTest, NetLoadTrianglesAndTheirMomentsAboutTheSupport) {
  // Net load 6 at -2 falling to 0 at -5, virtual seabed -5, support -1: one top triangle,
  // centroid (6/3, (-2-2-5)/3) = (2, -3), arm 2, force 0.5 * 6 * 3 = 9, moment 18.
  const auto r = net_load_resultant({{-2, 6, 0}, {-5, 0, 0}, {-8, 0, 0}}, -5.0, -1.0);
  ASSERT_EQ(r.triangles.size(), 1u);
  const triangle_load& t = r.triangles[0];
  EXPECT_DOUBLE_EQ(t.centroid_value, 2.0);
  EXPECT_DOUBLE_EQ(t.centroid_level, -3.0);
  EXPECT_DOUBLE_EQ(t.lever_arm, 2.0);
  EXPECT_DOUBLE_EQ(t.width, 6.0);
  EXPECT_DOUBLE_EQ(t.height, 3.0);
  EXPECT_DOUBLE_EQ(t.force, 9.0);
  EXPECT_DOUBLE_EQ(t.moment, 18.0);
  ASSERT_EQ(r.intervals.size(), 1u) << "the walk ends at the virtual seabed";
  EXPECT_TRUE(r.intervals[0].top);
  EXPECT_FALSE(r.intervals[0].bottom);
}

TEST_F(LoadTablesTest, TrapezoidMatchesTheHandResultant) {
  // 4 at 0.0 to 10 at -2.0, support +1.0. Resultant 0.5 * (4 + 10) * 2 = 14; its moment
  // about the support: top triangle 4 * (1 + 2/3), bottom triangle 10 * (1 + 4/3) = 30.0.
  const auto r = net_load_resultant({{0.0, 4, 10}, {-2.0, 0, 0}}, -2.0, 1.0);
  ASSERT_EQ(r.triangles.size(), 2u);
  EXPECT_DOUBLE_EQ(r.triangles[0].force, 4.0);
  EXPECT_DOUBLE_EQ(r.triangles[1].force, 10.0);
  EXPECT_DOUBLE_EQ(r.force_sum, 14.0);
  EXPECT_NEAR(r.moment_sum, 4.0 * (1 + 2.0 / 3) + 10.0 * (1 + 4.0 / 3), 0.005);
  EXPECT_DOUBLE_EQ(r.triangles[1].centroid_level, -1.333);
}

TEST_F(LoadTablesTest, TrianglesOnlyForValuesThatSurviveRounding) {
  struct Case { double t, b; bool top, bottom; };
  const Case cases[] = {{0, 5, false, true}, {5, 0, true, false}, {0.0004, 0.0004, false, false},
                        {0.0005, 0, true, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.t);
    const auto r = net_load_resultant({{0, c.t, c.b}, {-1, 0, 0}}, -1.0, 0.0);
    ASSERT_EQ(r.intervals.size(), 1u);
    EXPECT_EQ(r.intervals[0].top, c.top);
    EXPECT_EQ(r.intervals[0].bottom, c.bottom);
    EXPECT_EQ(r.triangles.size(), static_cast<std::size_t>(c.top) + c.bottom);
  }
}

TEST_F(LoadTablesTest, IntervalBelowTheVirtualSeabedIsCutThere) {
  // 6 at -2 to 12 at -5, virtual seabed -4: cut with 0 at -4, only the top triangle.
  const auto r = net_load_resultant({{-2, 6, 12}, {-5, 0, 0}}, -4.0, -1.0);
  ASSERT_EQ(r.triangles.size(), 1u);
  EXPECT_DOUBLE_EQ(r.triangles[0].height, 2.0);
  EXPECT_DOUBLE_EQ(r.triangles[0].force, 6.0);
  EXPECT_DOUBLE_EQ(r.triangles[0].centroid_level, round(-8.0 / 3 * 1000) / 1000);
}

TEST_F(LoadTablesTest, OtherForcesTakeTheirArmsFromTheSupport) {
  // P = 5 at -3, P = 2 at +1, support -1: arms 2 and -2, moments 10 and -4.
  std::vector<other_force> f{{"a", 5.0, -3.0}, {"b", 2.0, 1.0}};
  const auto r = other_force_moments(f, -1.0);
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_DOUBLE_EQ(r.rows[0].lever_arm, 2.0);
  EXPECT_DOUBLE_EQ(r.rows[0].moment, 10.0);
  EXPECT_DOUBLE_EQ(r.rows[1].moment, -4.0);
  EXPECT_DOUBLE_EQ(r.force_sum, 7.0);
  EXPECT_DOUBLE_EQ(r.moment_sum, 6.0);
}

}  // namespace
}  // namespace krq::earth_pressure
