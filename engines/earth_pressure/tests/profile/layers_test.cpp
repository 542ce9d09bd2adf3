// The layer model: special levels, capacity, unit weights, the seabed band and the weight
// of the back soil.
#include <gtest/gtest.h>

#include <functional>

#include "case_runner.hpp"

namespace krq::earth_pressure {
namespace {

using test::BoxRecorder;
using test::stop_code;

input_layer layer(double top, int kind, double c0 = 0.0, double k = 0.0) {
  input_layer l;
  l.top_level = top;
  l.gamma_t = 18.0;
  l.gamma_sat = 20.0;
  l.gamma_sub = 10.0;
  l.soil_kind = kind;
  l.phi_deg = kind == 0 ? 30.0 : 0.0;
  l.c0 = c0;
  l.cohesion_gradient = k;
  return l;
}

// Land: sand 999.99 to −4, clay −4 to −20, closing row −30; seabed −6; reference level 0.
doatsu_input model() {
  doatsu_input in;
  in.design_seabed = -6.0;
  in.rwl = 0.0;
  in.ground_top = 2.0;
  in.deck_top = 3.0;
  in.deck_bottom = 1.0;
  in.lowest_level = -30.0;
  in.cohesion_reference_level = 0.0;
  in.wall_friction_deg = 15.0;
  in.band_method = 1;
  in.land_layers = {layer(3.0, 0), layer(-4.0, 1, 20.0, 1.2345)};
  in.sea_layers = {layer(-6.0, 0)};
  frame::set_rounding_mode(0);
  append_bottom_rows(in);
  layer_bound_cohesion(in);
  prepare_top_layers(in);
  return in;
}

TEST(SpecialLevels, OutsideTheTableStopsWithTheKindsMessage) {
  const doatsu_input in = model();
  const struct {
    int kind;
    const char* text;
  } kinds[] = {
      {0, "(ERROR)-陸側の土層内に海底面がありません."},
      {1, "(ERROR)-陸側の土層内に残留水位がありません."},
      {2, "(ERROR)-陸側の土層内に地表面天端がありません."},
      {4, "(ERROR)-陸側の土層内に上部工天端がありません."},
      {5, "(ERROR)-陸側の土層内にタイ材位置がありません."},
      {6, "(ERROR)-陸側の土層内に棚版底面位置がありません."},
      {7, "(ERROR)-陸側の土層内に海底面位置がありません."},
  };
  // −30 is the closing row: a level on it lies outside the table.
  for (double level : {-30.0, -31.0, 1000.0}) {
    for (const auto& k : kinds) {
      active_layer_table t = build_land_rows(in);
      BoxRecorder boxes;
      EXPECT_EQ(stop_code([&] { insert_land_level(t, level, k.kind, in); }), 1) << k.kind;
      EXPECT_EQ(boxes.last_text(), k.text);
      EXPECT_EQ(boxes.last_caption(), "ERROR");
    }
    active_layer_table t = build_land_rows(in);
    BoxRecorder boxes;
    insert_land_level(t, level, 3, in);  // 10 m below the seabed: nothing, silently
    EXPECT_EQ(t.size(), 3u);
    EXPECT_TRUE(boxes.boxes.empty());
  }
  passive_layer_table sea = build_sea_rows(in);
  BoxRecorder boxes;
  EXPECT_EQ(insert_sea_level(sea, 5.0, 1, in), -1);  // the L.W.L. above the sea table
  EXPECT_TRUE(boxes.boxes.empty());
  EXPECT_EQ(stop_code([&] { insert_sea_level(sea, -40.0, 0, in); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-海側の土層内に海底面がありません.");
}

TEST(SpecialLevels, InsertionRules) {
  BoxRecorder boxes;
  const doatsu_input in = model();
  active_layer_table t = build_land_rows(in);
  insert_land_level(t, -4.00009, 6, in);  // within 0.0001 m of a top: no row
  EXPECT_EQ(t.size(), 3u);
  insert_land_level(t, 2.0, 3, in);  // kind 3 in sand: nothing
  EXPECT_EQ(t.size(), 3u);
  // Kind 3 in clay splits it; c = round3(20 + 1.2345 × 16.0005) = round3(39.75262).
  insert_land_level(t, -16.0005, 3, in);
  ASSERT_EQ(t.size(), 4u);
  EXPECT_DOUBLE_EQ(t[2].level, -16.0005);
  EXPECT_DOUBLE_EQ(t[1].cohesion_bottom, 39.753);
  EXPECT_DOUBLE_EQ(t[2].cohesion_top, 39.753);
  EXPECT_DOUBLE_EQ(t[2].cohesion_bottom, 57.035);  // 20 + 1.2345 × 30 at −30, kept
  EXPECT_EQ(t[2].soil_kind, 1);
  // Within 0.0001 m of a level: find the row.
  EXPECT_EQ(find_land_row(-16.00055, t), 2);
  EXPECT_EQ(find_land_row(-16.0007, t), -1);
}

TEST(SpecialLevels, TableCapacityIsChecked) {
  BoxRecorder boxes;
  doatsu_input in = model();
  active_layer_table t = build_land_rows(in);
  for (int i = 0; t.size() < static_cast<std::size_t>(max_table_rows); ++i) {
    insert_land_level(t, -20.0 + 0.5 * (i + 1), 6, in);
  }
  EXPECT_EQ(stop_code([&] { insert_land_level(t, -25.0, 6, in); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-陸側の土層数が上限(25行)を超えました.");
  EXPECT_EQ(t.size(), static_cast<std::size_t>(max_table_rows));
  EXPECT_EQ(stop_code([&] { split_rows_at_level(t, -25.0, in); }), 1);
}

TEST(CaseRange, ByCaseFlag) {
  const struct {
    int flag, first, end;
  } rows[] = {{1, 0, 1}, {2, 1, 2}, {3, 0, 2}, {0, 0, 2}};
  for (const auto& r : rows) {
    doatsu_input in;
    in.case_flag = r.flag;
    int first = -1, end = -1;
    case_range(in, first, end);
    EXPECT_EQ(first, r.first) << r.flag;
    EXPECT_EQ(end, r.end) << r.flag;
  }
}

TEST(UnitWeights, SeabedBandValuesOfAClayRow) {
  BoxRecorder boxes;
  for (int method : {1, 2, 4}) {
    doatsu_input in = model();
    in.band_method = method;
    active_layer_table t = build_land_rows(in);
    insert_land_level(t, in.rwl, 1, in);
    insert_land_level(t, in.ground_top, 2, in);
    insert_land_level(t, in.deck_bottom, 6, in);
    insert_land_level(t, in.design_seabed, 0, in);
    // Rows: 999.99, 2, 1, 0, −4, −6, −30; clay from −4.
    ASSERT_EQ(t.size(), 7u);
    const land_row_indices rows = find_land_indices(t, in);
    land_unit_weights(t, rows, in);
    // σ'v: 1 × 18 at 0.0; + 4 × 10 = 58 at −4; + 2 × 10 = 78 at the seabed −6.
    const active_layer_row& band = t[5];  // −6 to −30, clay, top at the seabed
    EXPECT_DOUBLE_EQ(band.overburden_top, 78.0);
    EXPECT_DOUBLE_EQ(t[4].band_overburden_upper, 0.0);  // −4 lies above the seabed
    if (method == 1) {
      // From its own top to s − 10: 78 + 10 × 10.
      EXPECT_DOUBLE_EQ(band.band_overburden_upper, 78.0);
      EXPECT_DOUBLE_EQ(band.band_overburden_lower, 178.0);
      EXPECT_DOUBLE_EQ(band.band_cohesion_upper, band.cohesion_top);
      // c at s − 10 = −16: 20 + 1.2345 × 16 = 39.752.
      EXPECT_DOUBLE_EQ(band.band_cohesion_lower, 39.752);
    } else {
      EXPECT_DOUBLE_EQ(band.band_overburden_upper, 78.0);  // the overburden at the seabed
      EXPECT_DOUBLE_EQ(band.band_overburden_lower, 178.0);
      if (method == 4) {
        EXPECT_DOUBLE_EQ(band.band_cohesion_upper, 27.407);  // 20 + 1.2345 × 6
        EXPECT_DOUBLE_EQ(band.band_cohesion_lower, 39.752);
      } else {
        EXPECT_DOUBLE_EQ(band.band_cohesion_upper, 0.0);
        EXPECT_DOUBLE_EQ(band.band_cohesion_lower, 0.0);
      }
    }
    // Above the deck bottom there is no overburden on the wall.
    EXPECT_DOUBLE_EQ(t[1].overburden_bottom, 0.0);
    EXPECT_DOUBLE_EQ(t[1].unit_weight, 18.0);
    EXPECT_DOUBLE_EQ(t[3].unit_weight, 10.0);
  }
  // A band cohesion below 0 stops: with K = −3 the cohesion at s − 10 is 20 − 48 < 0 (the
  // reader would refuse such bounds first, so the row is changed directly).
  doatsu_input in = model();
  in.band_method = 4;
  active_layer_table t = build_land_rows(in);
  insert_land_level(t, in.rwl, 1, in);
  insert_land_level(t, in.ground_top, 2, in);
  insert_land_level(t, in.deck_bottom, 6, in);
  insert_land_level(t, in.design_seabed, 0, in);
  t[5].cohesion_gradient = -3.0;
  const land_row_indices rows = find_land_indices(t, in);
  EXPECT_EQ(stop_code([&] { land_unit_weights(t, rows, in); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-粘着力Ｃが－値になりました.");
}

TEST(BackSoil, WeightBetweenGroundTopAndDeckBottomIsAdded) {
  BoxRecorder boxes;
  doatsu_input in = model();
  in.active_method = 2;
  in.overburden_mode_land = 1;
  in.ground_top = 2.0;
  in.deck_bottom = -1.0;  // the deck bottom below the R.W.L. 0.0
  active_layer_table t = build_land_rows(in);
  insert_land_level(t, in.rwl, 1, in);
  insert_land_level(t, in.ground_top, 2, in);
  insert_land_level(t, in.deck_bottom, 6, in);
  // Rows: 0 999.99, 1 +2, 2 0 (R.W.L.), 3 −1, 4 −4, 5 −30.
  land_row_indices rows = find_land_indices(t, in);
  apparent_seismic_data rec;
  in.design_k = 0.1;
  build_active_seismic_record(rec, t, in);
  land_unit_weights(t, rows, in);
  rows.surcharge_start = 4;
  const double before = t[4].overburden_top;
  const double rec_before_b = rec.layers[4].b;
  shift_overburden(t, rows, 4, rec, in);
  // W = 2 × 18 (wet, +2 to 0) + 1 × 10 (submerged, 0 to −1) = 46; A = 36 above the water;
  // B = 10 (γ'h) and S = 20 (γsat h) below it; D = R.W.L. − deck bottom = 1.
  EXPECT_DOUBLE_EQ(t[4].overburden_top, before + 46.0);
  EXPECT_DOUBLE_EQ(t[3].overburden_top, 0.0);  // above the surcharge start row
  EXPECT_DOUBLE_EQ(rec.layers[4].overburden_top, 3.0 * 10.0 + 46.0);
  EXPECT_DOUBLE_EQ(rec.layers[4].a, 36.0);
  EXPECT_DOUBLE_EQ(rec.layers[4].b, rec_before_b + 20.0);
  EXPECT_DOUBLE_EQ(rec.layers[4].c, 3.0 * 10.0 + 10.0);
  EXPECT_DOUBLE_EQ(rec.layers[3].a, 0.0);  // record layers before the given one
  // Method 1 adds nothing.
  in.active_method = 1;
  const double again = t[4].overburden_top;
  shift_overburden(t, rows, 4, rec, in);
  EXPECT_DOUBLE_EQ(t[4].overburden_top, again);
}

TEST(CopyLandRow, LeavesOutWhatTheLaterStepsSetAgain) {
  active_layer_row a;
  a.level = -3.0;
  a.cohesion_top = 12.0;
  a.theta_top = 0.2;
  a.band_k_top = 0.3;
  a.band_theta_bottom = 0.1;
  a.seismic_kind_top = 2;
  a.negative_zone = 1;
  a.zero_pressure_level = -4.0;
  a.band_mark = 2;
  active_layer_row b;
  copy_land_row(a, b);
  EXPECT_DOUBLE_EQ(b.level, -3.0);
  EXPECT_DOUBLE_EQ(b.cohesion_top, 12.0);
  EXPECT_DOUBLE_EQ(b.theta_top, 0.2);
  EXPECT_DOUBLE_EQ(b.band_k_top, 0.0);
  EXPECT_DOUBLE_EQ(b.band_theta_bottom, 0.0);
  EXPECT_EQ(b.seismic_kind_top, 0);
  EXPECT_EQ(b.negative_zone, 0);
  EXPECT_DOUBLE_EQ(b.zero_pressure_level, 0.0);
  EXPECT_EQ(b.band_mark, 0);
}

}  // namespace
}  // namespace krq::earth_pressure
