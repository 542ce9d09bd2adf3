// The failure-plane walk, the split of the land-side table, the segment intersection, and
// the straight line of intensities between the natural plane and the failure plane.
#include <gtest/gtest.h>

#include <cmath>

#include "../common/support.hpp"
#include "../profile/case_runner.hpp"
#include "krq/earth_pressure/intensities.hpp"
#include "krq/earth_pressure/split.hpp"

namespace krq::earth_pressure {
namespace {

using test::BoxRecorder;
using test::rad;
using test::stop_code;

active_layer_row row(double level, double thickness, double angle_deg, int kind = 0) {
  active_layer_row r;
  r.level = level;
  r.thickness = thickness;
  r.mean_failure_angle = rad(angle_deg);
  r.natural_failure_angle = rad(angle_deg / 2);
  r.soil_kind = kind;
  return r;
}

TEST(PlaneWalk, ReachesTheWallInTheRowWhereTheDistanceRunsOut) {
  BoxRecorder boxes;
  // D = 5, rows of 3 m and 6 m at 60°: d = 5 − 3/tan60 = 3.2679, then x = −0.1962 and
  // y = d t / (d − x) = d tan60 = 5.6603.
  const active_layer_table t = {row(0, 2, 60), row(-2, 3, 60), row(-5, 6, 60), row(-11, 0, 0)};
  const plane_walk w = walk_failure_plane(t, 1, 5.0, false);
  EXPECT_EQ(w.row, 2);
  EXPECT_NEAR(w.d, 3.2679, 1e-4);
  EXPECT_NEAR(w.depth, 5.6603, 1e-4);
  EXPECT_NEAR(w.depth, w.d * std::tan(rad(60)), 1e-12);
  EXPECT_TRUE(boxes.boxes.empty());
}

// The walk takes each row's mean failure angle, in which a cohesive end without an angle
// has been replaced by the default: a fresh mean of the raw end angles would tilt the
// plane by the negative end.
TEST(PlaneWalk, UsesTheMeanFailureAngleOfTheRow) {
  BoxRecorder boxes;
  active_layer_table t = {row(0, 2, 60), row(-2, 3, 60, 1), row(-5, 6, 60), row(-11, 0, 0)};
  t[1].failure_angle_top = -0.2;  // no angle at the top: the mean took the default
  t[1].failure_angle_bottom = rad(50);
  t[1].mean_marker = 1;
  const plane_walk w = walk_failure_plane(t, 1, 5.0, false);
  EXPECT_EQ(w.row, 2);
  EXPECT_NEAR(w.depth, (5.0 - 3.0 / std::tan(rad(60))) * std::tan(rad(60)), 1e-12);
}

TEST(PlaneWalk, PlaneBelowTheTableReachesNoRowAndAFlatAngleStops) {
  {
    // The rows below the deck bottom hold 3 + 6 = 9 m, which a plane at 60° crosses in
    // 9 / tan60 = 5.1962 m. From 5.19 m behind the wall it reaches the wall in the last
    // row, d = 5.19 − 3 / tan60 = 3.4579 m above it, y = d tan60 = 5.9894 m below −5; from
    // 5.20 m, and from 30 m (52 m of depth), it passes the bottom of the table: no row.
    const active_layer_table t = {row(0, 2, 60), row(-2, 3, 60), row(-5, 6, 60), row(-11, 0, 0)};
    BoxRecorder boxes;
    const plane_walk inside = walk_failure_plane(t, 1, 5.19, false);
    EXPECT_EQ(inside.row, 2);
    EXPECT_NEAR(inside.d, 5.19 - 3.0 / std::tan(rad(60)), 1e-12);
    EXPECT_NEAR(inside.depth, (5.19 - 3.0 / std::tan(rad(60))) * std::tan(rad(60)), 1e-9);
    EXPECT_LT(inside.depth, 6.0);
    EXPECT_EQ(walk_failure_plane(t, 1, 5.20, false).row, -1);
    EXPECT_EQ(walk_failure_plane(t, 1, 30.0, false).row, -1);
    EXPECT_TRUE(boxes.boxes.empty());
  }
  {
    // A row with no angle would send the plane to infinity: refused.
    const active_layer_table t = {row(0, 2, 60), row(-2, 3, 0), row(-5, 0, 0)};
    BoxRecorder boxes;
    EXPECT_EQ(stop_code([&] { walk_failure_plane(t, 1, 5.0, false); }), 1);
    EXPECT_EQ(boxes.last_caption(), "ERROR");
  }
}

TEST(SplitRows, AtALevel) {
  BoxRecorder boxes;
  doatsu_input in;
  in.cohesion_reference_level = 0.0;
  active_layer_table t = {row(0, 2, 60), row(-2, 3, 60, 1), row(-5, 6, 60), row(-11, 0, 0)};
  t[1].c0 = 10.0;
  t[1].cohesion_gradient = 1.5;
  t[1].cohesion_top = 13.0;
  t[1].cohesion_bottom = 17.5;
  t[1].negative_zone = 1;
  // Inside the cohesive row: two rows with c = 10 + 1.5 × 3.2 = 14.8 at the cut on both
  // sides (not interpolated from 13.0 and 17.5), the other bounds kept.
  const active_layer_table s = split_rows_at_level(t, -3.2, in);
  ASSERT_EQ(s.size(), 5u);
  EXPECT_DOUBLE_EQ(s[1].thickness, 1.2);
  EXPECT_DOUBLE_EQ(s[2].level, -3.2);
  EXPECT_NEAR(s[2].thickness, 1.8, 1e-12);
  EXPECT_DOUBLE_EQ(s[1].cohesion_top, 13.0);
  EXPECT_DOUBLE_EQ(s[1].cohesion_bottom, 14.8);
  EXPECT_DOUBLE_EQ(s[2].cohesion_top, 14.8);
  EXPECT_DOUBLE_EQ(s[2].cohesion_bottom, 17.5);
  EXPECT_EQ(s[1].negative_zone, 0);  // set again later
  EXPECT_DOUBLE_EQ(s[4].level, -11.0);
  // On a row top, or less than 0.0001 m below it: no new row.
  EXPECT_EQ(split_rows_at_level(t, -5.0, in).size(), 4u);
  EXPECT_EQ(split_rows_at_level(t, -5.00009, in).size(), 4u);
  // A little above a row top splits the row above it.
  const active_layer_table above = split_rows_at_level(t, -4.9998, in);
  ASSERT_EQ(above.size(), 5u);
  EXPECT_DOUBLE_EQ(above[2].level, -4.9998);
  EXPECT_EQ(above[2].soil_kind, 1);
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(stop_code([&] { split_rows_at_level(t, -12.0, in); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-棚版後部からの崩壊面と矢板との交点が検索できません.");
}

TEST(Segments, Intersection) {
  const struct {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int result;
    double x, y;
  } rows[] = {
      {0, 0, 2, 0, 1, -1, 1, 1, 0, 1, 0},   // crossing inside both
      {0, 0, 1, 0, 2, -1, 2, 1, 1, 2, 0},   // off the first: taken from the second
      {0, 0, 1, 1, 0, 1, 1, 2, -1, 0, 0},   // parallel
      {0, 0, 1, 0, 0.5, 1, 0.5, 3, 2, 0.5, 0},  // off the second only
      {0, 0, 1, 0, 3, 1, 3, 3, 3, 3, 0},    // off both
  };
  for (const auto& r : rows) {
    double x = 9, y = 9;
    EXPECT_EQ(intersect_segments(r.x1, r.y1, r.x2, r.y2, r.x3, r.y3, r.x4, r.y4, x, y), r.result);
    EXPECT_NEAR(x, r.x, 1e-12);
    EXPECT_NEAR(y, r.y, 1e-12);
  }
  EXPECT_DOUBLE_EQ(segment_cross(0, 0, 2, 0, 1, -1, 1, 1), 4.0);
}

TEST(Segments, TriangleCentroidIsTheMeanOfTheVerticesToThreeDecimals) {
  const double xs[3] = {0.0, 3.0, 0.0}, ys[3] = {-2.0, -2.0, -7.0};
  double x = 0, y = 0;
  triangle_centroid(xs, ys, x, y);
  EXPECT_DOUBLE_EQ(x, 1.0);
  EXPECT_DOUBLE_EQ(y, -3.667);
  const double xt[3] = {0.0, 1.0, 1.0}, yt[3] = {0.0, 0.0, 0.0};
  triangle_centroid(xt, yt, x, y);
  EXPECT_DOUBLE_EQ(x, 0.667);
}

// Active method 3: the natural failure plane from the back of the deck meets the wall
// higher than the failure plane; the intensities run straight between the two levels.
TEST(NaturalPlane, IntensitiesRunStraightBetweenThePlanes) {
  BoxRecorder boxes;
  doatsu_input in = test::load_fixture("deck_split.cal");
  in.active_method = 3;
  active_pressure_table ap;
  passive_pressure_table pp;
  const test::CaseRun r = test::run_case(in, 0, ap, pp);
  // Natural plane at φ = 30° in sand: from 5 m behind the wall it falls 5 tan30 = 2.8868 m
  // below the deck bottom −2.0: −4.89.
  EXPECT_DOUBLE_EQ(r.natural_level, -4.89);
  const int a = r.land_rows.natural_plane, b = r.land_rows.surcharge_start;
  ASSERT_GE(a, 1);
  ASSERT_GT(b, a);
  EXPECT_DOUBLE_EQ(r.land[a].level, -4.89);
  EXPECT_DOUBLE_EQ(r.land[b].level, -10.66);
  // Row a begins with the value above it and the value at b is reached on a straight line.
  EXPECT_DOUBLE_EQ(ap[a].intensity_top, ap[a - 1].intensity_bottom);
  EXPECT_DOUBLE_EQ(ap[b - 1].intensity_bottom, ap[b].intensity_top);
  const double h = r.land[a].level - r.land[b].level;
  for (int k = a + 1; k < b; ++k) {
    const double expected = ap[a].intensity_top + (ap[b].intensity_top - ap[a].intensity_top) *
                                                     (r.land[a].level - r.land[k].level) / h;
    EXPECT_NEAR(ap[k].intensity_top, expected, 5e-4) << k;
    EXPECT_DOUBLE_EQ(ap[k - 1].intensity_bottom, ap[k].intensity_top);
  }
}

// Rows: a − 1 ends with 10.0; a at −4.0; the row between at −6.0; b at −8.0 starts with 30.
struct PlaneRows {
  active_layer_table t = active_layer_table(5);
  active_pressure_table p = active_pressure_table(5);
  land_row_indices rows;
  doatsu_input in;
  PlaneRows() {
    const double lv[] = {-2.0, -4.0, -6.0, -8.0, -10.0};
    for (int i = 0; i < 5; ++i) t[i].level = lv[i];
    p[0].intensity_bottom = 10.0;
    p[3].intensity_top = 30.0;
    rows.natural_plane = 1;
    rows.surcharge_start = 3;
    in.active_method = 3;
  }
  void interpolate() { interpolate_between_planes(t, rows, p, in); }
};

TEST(NaturalPlane, WorkedExampleOfTheStraightLine) {
  PlaneRows r;
  auto& [t, p, rows, in] = r;
  p[0].formula2_bottom = std::nullopt;
  p[3].formula2_top = std::nullopt;
  r.interpolate();
  EXPECT_DOUBLE_EQ(p[1].intensity_top, 10.0);
  EXPECT_DOUBLE_EQ(p[1].intensity_bottom, 20.0);
  EXPECT_DOUBLE_EQ(p[2].intensity_top, 20.0);
  EXPECT_DOUBLE_EQ(p[2].intensity_bottom, 30.0);
  EXPECT_FALSE(p[2].formula2_top.has_value());  // both ends uncomputed stay so
  // Any other method changes nothing.
  in.active_method = 2;
  p[2].intensity_top = -1.0;
  interpolate_between_planes(t, rows, p, in);
  EXPECT_DOUBLE_EQ(p[2].intensity_top, -1.0);
}

TEST(NaturalPlane, FormulaValuesOfAnySizeAreCarriedAndEmptyOnesStayEmpty) {
  // The rows of the worked example; the row above the plane ends in the band (mark 1), so
  // its formula 1 starts the line when it has a formula 2, else its intensity does. Row 2
  // lies half way (-6.0 between -4.0 and -8.0).
  const std::optional<double> none;
  struct Case {
    const char* what;
    std::optional<double> f2_above, f2_below;
    std::optional<double> f1_start, f2_half;
  };
  const Case cases[] = {
      {"formula 2 of ordinary size", 12.0, 16.0, -123.0, 14.0},
      {"formula 2 beyond -99999.9", -100000.0, -200000.0, -123.0, -150000.0},
      {"formula 2 just below -99999", -99999.1, -99999.1, -123.0, -99999.1},
      {"formula 2 just above -99999", -99998.9, -99998.9, -123.0, -99998.9},
      {"no formula 2 above: the intensity starts the line", none, none, 10.0, none},
      {"formula 2 at one end only", 12.0, none, -123.0, none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PlaneRows r;
    auto& p = r.p;
    r.t[0].band_mark = 1;
    p[0].formula1_bottom = -123.0;
    p[0].formula2_bottom = c.f2_above;
    p[3].formula1_top = -223.0;
    p[3].formula2_top = c.f2_below;
    r.interpolate();
    EXPECT_EQ(p[1].formula1_top, c.f1_start);
    // Formula 1 half way between the start and -223.
    EXPECT_EQ(p[2].formula1_top, std::round((*c.f1_start - 223.0) / 2 * 1000) / 1000);
    EXPECT_EQ(p[2].formula2_top, c.f2_half);
    EXPECT_EQ(p[1].formula2_bottom, c.f2_half);
  }
}


// The split level is stored to 2 decimals. Rounded onto the next boundary it adds no row
// of zero thickness; rounded onto the closing row it meets the wall at no layer.
TEST(FailurePlaneSplit, LevelRoundedOntoABoundary) {
  // Rows of 3 m (−2 to −5) and 6 m (−5 to −11) at 60°: a plane that reaches the wall at
  // −10.998 needs d = 5.998 / tan60 in the second row, D = 3 / tan60 + d.
  {
    BoxRecorder boxes;
    doatsu_input in = test::load_fixture("deck_split.cal");
    in.deck_slab_width = 1.0 + (3.0 + 5.998) / std::tan(rad(60));
    active_pressure_table ap;
    passive_pressure_table pp;
    const test::CaseRun r = test::run_case(in, 0, ap, pp);
    std::vector<double> lv;
    for (const auto& row : r.land) lv.push_back(row.level);
    EXPECT_EQ(lv, (std::vector<double>{999.99, 1.0, -2.0, -5.0, -11.0, -20.0}));
    EXPECT_EQ(r.land_rows.surcharge_start, 4);
    for (std::size_t k = 0; k + 1 < r.land.size(); ++k) EXPECT_GT(r.land[k].thickness, 0.0);
    EXPECT_DOUBLE_EQ(r.land[4].surcharge_top, 10.0);
    EXPECT_DOUBLE_EQ(r.land[3].surcharge_bottom, 0.0);
  }
}

// A wide deck: the plane from the back of the slab reaches the wall at the bottom of the
// soil described (−20), or would below it. No row lies below that level, so the back soil
// and the surcharge load no row, and the table is the one without them; just above the
// bottom the last 0.01 m carries them. Rows at 60° below the deck bottom −2: 3, 6 and 9 m,
// D = depth / tan60 behind the wall (the wall 1 m from the deck front). By hand, the
// overburden at −19.99: back soil 3 m × 18 (ground +1 to the deck bottom, above the
// R.W.L. −5) = 54, then 3 m × 18 (to −5) + 6 m × 10 + 8.99 m × 10 = 203.9: 257.9; without
// the back soil the row from −11 starts at 54 + 60 = 114.
TEST(FailurePlaneSplit, PlaneAtOrBelowTheBottomOfTheTableLoadsNoRow) {
  const struct {
    double depth;   // below the deck bottom, where the plane meets the wall
    bool split;     // a row of back soil and surcharge at the bottom of the table
  } cases[] = {{17.99, true}, {17.998, false}, {18.0, false}, {18.5, false}};
  doatsu_input without = test::load_fixture("deck_split.cal");
  without.active_method = 1;
  active_pressure_table plain;
  passive_pressure_table pp;
  const test::CaseRun base = test::run_case(without, 0, plain, pp);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.depth);
    BoxRecorder boxes;
    doatsu_input in = test::load_fixture("deck_split.cal");
    in.deck_slab_width = 1.0 + c.depth / std::tan(rad(60));
    active_pressure_table ap;
    const test::CaseRun r = test::run_case(in, 0, ap, pp);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();
    std::vector<double> lv;
    for (const auto& row : r.land) lv.push_back(row.level);
    for (std::size_t k = 0; k + 1 < r.land.size(); ++k) EXPECT_GT(r.land[k].thickness, 0.0);
    EXPECT_DOUBLE_EQ(r.land[4].overburden_top, 114.0);
    if (c.split) {
      EXPECT_EQ(lv, (std::vector<double>{999.99, 1.0, -2.0, -5.0, -11.0, -19.99, -20.0}));
      EXPECT_EQ(r.land_rows.surcharge_start, 5);
      EXPECT_DOUBLE_EQ(r.land[5].surcharge_top, 10.0);
      EXPECT_DOUBLE_EQ(r.land[4].surcharge_bottom, 0.0);
      EXPECT_NEAR(r.land[5].overburden_top, 257.9, 1e-9);
      doatsu_input natural = in;
      natural.active_method = 3;
      active_pressure_table np;
      const test::CaseRun m3 = test::run_case(natural, 0, np, pp);
      EXPECT_EQ(m3.land[m3.land_rows.surcharge_start].level, -19.99);
      EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();
      continue;
    }
    // With the natural plane (method 3) the intensities would run straight from the
    // natural plane down to the level of the failure plane, in soil the table does not
    // describe: refused, naming the two planes.
    {
      doatsu_input natural = in;
      natural.active_method = 3;
      active_pressure_table np;
      EXPECT_EQ(stop_code([&] { test::run_case(natural, 0, np, pp); }), 1);
      EXPECT_EQ(boxes.last_text(), "(ERROR)-自然崩壊面と崩壊面の位置が土層内に見つかりません.");
      boxes.boxes.clear();
    }
    EXPECT_EQ(lv, (std::vector<double>{999.99, 1.0, -2.0, -5.0, -11.0, -20.0}));
    EXPECT_EQ(r.land_rows.surcharge_start, -1);
    for (std::size_t k = 0; k < r.land.size(); ++k) {
      EXPECT_DOUBLE_EQ(r.land[k].surcharge_top, 0.0) << k;
      EXPECT_DOUBLE_EQ(r.land[k].overburden_top, base.land[k].overburden_top) << k;
      EXPECT_DOUBLE_EQ(ap[k].intensity_top, plain[k].intensity_top) << k;
      EXPECT_DOUBLE_EQ(ap[k].intensity_bottom, plain[k].intensity_bottom) << k;
    }
  }
}

// Clay below the deck in the seismic case: the angle of the split row depends on where it
// is split, and here the depth still swings by about 9 mm after the tenth pass
// (4.248, 2.861, 3.746, 3.267, ..., 3.443, 3.452). Such a level is reported, not used.
TEST(FailurePlaneSplit, LevelThatDoesNotSettleIsReported) {
  BoxRecorder boxes;
  doatsu_input in = test::load_fixture("deck_split.cal");
  in.deck_slab_width = 10.0;
  in.design_k = 0.1;
  in.apparent_method = 0;
  in.apparent_k_given = 0.2;
  in.negative_root_choice = 1;
  in.surcharge_seismic = 20.0;
  in.cohesion_reference_level = -2.0;
  for (int i = 1; i < 3; ++i) {
    in.land_layers[i].soil_kind = 1;
    in.land_layers[i].c0 = 10.0;
    in.land_layers[i].cohesion_gradient = 0.0;
    in.land_layers[i].phi_deg = 0.0;
  }
  layer_bound_cohesion(in);
  active_pressure_table ap;
  passive_pressure_table pp;
  EXPECT_EQ(stop_code([&] { test::run_case(in, 1, ap, pp); }), 1);
  EXPECT_EQ(boxes.last_caption(), "ERROR");
  EXPECT_EQ(boxes.last_text(), "(ERROR)-棚版後部からの崩壊面と矢板との交点が収束しません.");
  // The same wall with a cohesion that grows with depth settles.
  for (int i = 1; i < 3; ++i) in.land_layers[i].cohesion_gradient = 3.0;
  layer_bound_cohesion(in);
  BoxRecorder quiet;
  EXPECT_EQ(stop_code([&] { test::run_case(in, 1, ap, pp); }), -1) << quiet.last_text();
}

}  // namespace
}  // namespace krq::earth_pressure
