#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "../common/fixtures.hpp"
#include "../common/support.hpp"
#include "krq/stability/forces.hpp"
#include "krq/stability/input.hpp"
#include "krq/stability/job.hpp"

namespace krq::stability::test {
namespace {

double r3(double x) { return frame::round_decimal(x, 3.0); }

Settings water_settings() {
  Settings s;
  s.gamma_w = 10.0;
  s.rwl_depth = 1.0;  // levels −1 and −3 with the reference level 0
  s.lwl_depth = 3.0;
  s.seabed_depth = 12.0;
  s.kh = 0.15;
  return s;
}

// Residual water between R.W.L. and L.W.L.: a triangle of (R.W.L. − L.W.L.)·γw at its foot,
// then a rectangle of that intensity down to the check level.
TEST(ResidualWater, TriangleAndRectangleByHand) {
  Boxes boxes;
  const Settings s = water_settings();
  ResidualWater w;
  EXPECT_EQ(set_zn_sui(s, w, 5.0), 2);
  EXPECT_DOUBLE_EQ(w.p1, 20.0);
  EXPECT_DOUBLE_EQ(w.p2, 20.0);
  EXPECT_DOUBLE_EQ(w.force[0], 0.5 * 20.0 * 2.0);
  EXPECT_DOUBLE_EQ(w.arm[0], r3(2.0 + 2.0 / 3.0));  // 2/3 of the triangle above its foot
  EXPECT_DOUBLE_EQ(w.force[1], 20.0 * 2.0);
  EXPECT_DOUBLE_EQ(w.arm[1], 1.0);
  EXPECT_DOUBLE_EQ(w.sum_p, 60.0);
  EXPECT_DOUBLE_EQ(w.sum_m, r3(20.0 * 2.667) + 40.0);

  ResidualWater between;
  EXPECT_EQ(set_zn_sui(s, between, 2.0), 1);
  EXPECT_DOUBLE_EQ(between.foot_level, -2.0);
  EXPECT_DOUBLE_EQ(between.force[0], 0.5 * 10.0 * 1.0);
  EXPECT_DOUBLE_EQ(between.arm[0], r3(1.0 / 3.0));

  ResidualWater at_lwl, above_lwl, above_rwl;
  EXPECT_EQ(set_zn_sui(s, at_lwl, 3.0), 2);
  EXPECT_DOUBLE_EQ(at_lwl.force[1], 0.0);
  EXPECT_DOUBLE_EQ(at_lwl.arm[1], 0.0);
  EXPECT_EQ(set_zn_sui(s, above_lwl, 2.999995), 1);
  EXPECT_DOUBLE_EQ(above_lwl.foot_level, -3.0);
  EXPECT_EQ(set_zn_sui(s, above_rwl, 0.5), 0);
}

// Westergaard: P = 7/12·kh·γw·√H·y^1.5 acting 0.4·y above the level, p = 7/8·kh·γw·√(H·y).
TEST(Hydrodynamic, WestergaardByHand) {
  Boxes boxes;
  Settings s = water_settings();
  s.lwl_depth = 2.0;
  const double H = 10.0, y = 4.0;
  Hydrodynamic d;
  set_dosui(s, d, 6.0);
  EXPECT_EQ(d.upper, 0);
  EXPECT_NEAR(d.P, 7.0 / 12.0 * 0.15 * 10.0 * std::sqrt(H) * std::pow(y, 1.5), 0.0005);
  EXPECT_DOUBLE_EQ(d.a, 1.6);
  EXPECT_DOUBLE_EQ(d.M, r3(d.P * 1.6));
  EXPECT_NEAR(d.p, 7.0 / 8.0 * 0.15 * 10.0 * std::sqrt(H * y), 0.0005);
  EXPECT_DOUBLE_EQ(d.start_depth, 2.0);

  // The L.W.L. 1 m above the reference level: the part above it is taken off.
  s.lwl_depth = -1.0;
  Hydrodynamic u;
  set_dosui(s, u, 6.0);
  EXPECT_EQ(u.upper, 1);
  EXPECT_NEAR(u.P2, 7.0 / 12.0 * 0.15 * 10.0 * std::sqrt(13.0) * 1.0, 0.0005);
  EXPECT_DOUBLE_EQ(u.a2, 0.4);
  EXPECT_DOUBLE_EQ(u.M2, r3((6.0 + 0.4) * u.P2));
  EXPECT_DOUBLE_EQ(u.start_depth, 0.0);

  s.lwl_depth = 13.0;  // below the design seabed
  EXPECT_EQ(stop_code([&] { set_dosui(s, u, 14.0); }), 1);
  EXPECT_NE(boxes.last_text().find("動水圧の水深が負"), std::string::npos);
}

TEST(SumTable, RowsCategoriesAndEmptyCells) {
  Boxes boxes;
  GoganInput in = dry_sand_input();
  in.s.surcharge_switch = 1;
  in.s.surcharge_start_x = 0.5;
  in.s.surcharge = {10.0, 5.0};
  in.forces[1] = {ExtForce{"F1", 10.0, 1.0, 20.0, -3.0, 1}, ExtForce{"F2", 5.0, 1.0, 8.0, -5.0, 3}};
  EarthPressureResultants res;
  res.sum_ph = 30.0;
  res.sum_ph_y = 50.0;
  res.sum_pv = 8.0;
  res.sum_pv_x = 16.0;
  WeightTable above, below, buoy;
  above.rows.resize(1);
  above.sum_w = 100.0;
  above.sum_w_arm = 80.0;
  above.sum_h = 15.0;
  above.sum_h_arm = 40.0;
  buoy.rows.resize(1);
  buoy.sum_w = 12.0;
  buoy.sum_w_arm = 9.0;
  ResidualWater zn;
  zn.count = 1;
  zn.sum_p = 4.0;
  zn.sum_m = 2.0;
  Hydrodynamic hd;
  hd.flag = 1;
  hd.P = 6.0;
  hd.M = 3.0;
  SumTable t;
  set_trai_t(in, 1, 0, false, res, {above, below, buoy}, zn, hd, t, 0.0);
  // 土圧, 残留水圧, 動水圧, 棚壁体, 浮力, 上載荷重 and F1 (F2 lies at the check level).
  ASSERT_EQ(t.rows.size(), 7u);
  EXPECT_EQ(platform::to_utf8(t.rows[5].name), "上載荷重");
  EXPECT_DOUBLE_EQ(t.rows[5].v.value(), 1.5 * 5.0);               // w = 2 − 0.5
  EXPECT_DOUBLE_EQ(t.rows[5].mr.value(), r3((0.75 + 0.5) * 7.5));  // about the check point x = 0
  EXPECT_FALSE(t.rows[1].v.has_value());
  EXPECT_DOUBLE_EQ(t.rows[6].mr.value(), 10.0);
  EXPECT_DOUBLE_EQ(t.rows[6].mo.value(), 20.0 * 2.0);
  EXPECT_DOUBLE_EQ(t.sum_v, 8.0 + 100.0 - 12.0 + 7.5 + 10.0);
  EXPECT_DOUBLE_EQ(t.sum_h, 30.0 + 4.0 + 6.0 + 15.0 + 20.0);
  EXPECT_DOUBLE_EQ(t.force[0], 34.0);
  EXPECT_DOUBLE_EQ(t.force[1], 96.0);
  EXPECT_DOUBLE_EQ(t.force[3], 21.0);
  EXPECT_DOUBLE_EQ(t.force[4], 20.0);
  EXPECT_DOUBLE_EQ(t.force[5], 10.0);
  EXPECT_DOUBLE_EQ(t.force[8], 0.0);

  // Normal case: no hydrodynamic row, the weights' H and Mo empty; at the whole deck the
  // force at the check level is taken and the sheet-pile reaction gives its row.
  in.forces[0] = in.forces[1];
  set_trai_t(in, 0, 0, true, res, {above, below, buoy}, zn, hd, t, 12.5);
  ASSERT_EQ(t.rows.size(), 8u);
  EXPECT_EQ(platform::to_utf8(t.rows[2].name), "棚，壁体");
  EXPECT_FALSE(t.rows[2].h.has_value());
  EXPECT_EQ(platform::to_utf8(t.rows[5].name), "矢板反力");
  EXPECT_DOUBLE_EQ(t.rows[5].h.value(), 12.5);
  EXPECT_FALSE(t.rows[5].mo.has_value());
  EXPECT_DOUBLE_EQ(t.force[8], 8.0);
  EXPECT_DOUBLE_EQ(t.force[0], 30.0 + 4.0 + 12.5);
  EXPECT_DOUBLE_EQ(t.moment[0], 52.0);

  // A surcharge starting within 0.00001 of the first action point gives no row.
  in.s.surcharge_start_x = 2.000005;
  set_trai_t(in, 0, 0, false, res, {above, below, buoy}, zn, hd, t, 0.0);
  for (const auto& r : t.rows) EXPECT_NE(platform::to_utf8(r.name), "上載荷重");
}

// Every row of the seismic sum table with the sign of each entry, worked from the loads:
// about the check point (0, −5) a downward force resists turning with its arm, an upward
// force (the buoyancy) takes from the resisting moment, and a horizontal force drives with
// its height above the check point.
TEST(SumTable, EveryRowWithItsSign) {
  Boxes boxes;
  GoganInput in = dry_sand_input();
  in.s.surcharge_switch = 1;
  in.s.surcharge_start_x = 0.5;
  in.s.surcharge = {10.0, 5.0};
  // A bollard pull of 20 kN at (1, −3) lifting by 10 kN: V taken as given, H at 2 m height.
  in.forces[1] = {ExtForce{"F1", -10.0, 1.0, 20.0, -3.0, 2}};
  EarthPressureResultants res;
  res.sum_ph = 30.0;    // acting landward-to-sea at 50/30 m above the check point
  res.sum_ph_y = 50.0;
  res.sum_pv = 8.0;     // wall friction pressing down at 2 m from the check point
  res.sum_pv_x = 16.0;
  WeightTable above, below, buoy;
  above.rows.resize(1);
  above.sum_w = 100.0;  // 100 kN at 0.8 m
  above.sum_w_arm = 80.0;
  above.sum_h = 15.0;   // kh·W at 40/15 m
  above.sum_h_arm = 40.0;
  below.rows.resize(1);
  below.sum_w = 20.0;   // 20 kN at 1.5 m
  below.sum_w_arm = 30.0;
  below.sum_h = 3.0;
  below.sum_h_arm = 1.5;
  buoy.rows.resize(1);
  buoy.sum_w = 12.0;    // 12 kN uplift at 0.75 m
  buoy.sum_w_arm = 9.0;
  ResidualWater zn;
  zn.count = 1;
  zn.sum_p = 4.0;
  zn.sum_m = 2.0;
  Hydrodynamic hd;
  hd.flag = 1;
  hd.P = 6.0;   // to the check level
  hd.M = 3.0;
  hd.P2 = 1.0;  // the part above the reference level, which does not reach the block
  hd.M2 = 0.5;
  SumTable t;
  set_trai_t(in, 1, 0, false, res, {above, below, buoy}, zn, hd, t, 0.0);
  const std::optional<double> e;  // a cell that does not apply
  struct Row {
    const char* name;
    std::optional<double> v, h, mr, mo;
  };
  const Row rows[] = {
      {"土　　圧", 8.0, 30.0, 16.0, 50.0},
      {"残留水圧", e, 4.0, e, 2.0},
      {"動水圧", e, 5.0, e, 2.5},
      {"棚，壁体", 120.0, 18.0, 110.0, 41.5},
      {"浮　　力", -12.0, e, -9.0, e},
      {"上載荷重", 7.5, e, 9.375, e},  // 1.5 m × 5 kN/m² at 0.5 + 0.75 m
      {"F1", -10.0, 20.0, -10.0, 40.0},
  };
  ASSERT_EQ(t.rows.size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_EQ(platform::to_utf8(t.rows[i].name), rows[i].name);
    const std::optional<double> got[] = {t.rows[i].v, t.rows[i].h, t.rows[i].mr, t.rows[i].mo};
    const std::optional<double> want[] = {rows[i].v, rows[i].h, rows[i].mr, rows[i].mo};
    for (int k = 0; k < 4; ++k) {
      ASSERT_EQ(got[k].has_value(), want[k].has_value()) << k;
      if (want[k]) EXPECT_NEAR(*got[k], *want[k], 1e-9) << k;
    }
  }
  EXPECT_NEAR(t.sum_v, 8.0 + 120.0 - 12.0 + 7.5 - 10.0, 1e-9);
  EXPECT_NEAR(t.sum_h, 30.0 + 4.0 + 5.0 + 18.0 + 20.0, 1e-9);
  EXPECT_NEAR(t.sum_mr, 16.0 + 110.0 - 9.0 + 9.375 - 10.0, 1e-9);
  EXPECT_NEAR(t.sum_mo, 50.0 + 2.0 + 2.5 + 41.5 + 40.0, 1e-9);
}

// A rectangular concrete block 3 m wide and 4 m high at 24 kN/m³ on its toe, a dry sand
// backfill (γ 18, φ 30°, δ 15°) against its back face, μ = 0.6.
GoganInput block_on_sand(double kh) {
  GoganInput in = dry_sand_input();
  frame::set_reference_level(4.0);
  in.s.ground_top_level = 4.0;
  in.s.kh = kh;
  in.s.apparent_k = kh;
  in.s.deck_bottom_x = 3.0;
  in.points.x = {0.0, 3.0, 3.0, 0.0};
  in.points.y = {0.0, 4.0, 0.0, 4.0};
  Block b;
  b.name = "B";
  b.w_air = b.w_sat = 24.0;
  b.w_under = 14.0;
  b.outline = {3, 1, 2, 0};
  in.blocks = {b};
  CheckLevel l;
  l.point = 0;
  l.related = {"B"};
  l.action_points = {1, 2};
  l.mu = 0.6;
  in.checks = {l, l};
  in.soil.layers[0].bottom = 24.0;
  in.soil.layers[0].thickness = 24.0;
  in.soil.delta = 15.0;
  return in;
}

TEST(SafetyFactors, RectangularBlockByHand) {
  struct Case {
    int c;
    double kh, slide, over;
  };
  for (const Case k : {Case{0, 0.0, 4.283, 8.334}, Case{1, 0.15, 1.822, 2.950}}) {
    SCOPED_TRACE(k.c);
    Boxes boxes;
    GoganInput in = block_on_sand(0.15);
    const LevelResult lv = compute_level(in, 0);
    const SumTable& t = lv.trai[k.c];
    // Hand: W, Coulomb's thrust ½·K·γ·H² at H/3 on the face 3 m from the toe.
    const double W = 3.0 * 4.0 * 24.0;
    const double tk = k.kh > 0 ? std::round(deg(std::atan(k.kh)) * 10.0) / 10.0 : 0.0;
    const double phi = rad(30), d = rad(15), t_k = rad(tk);
    const double K = std::pow(std::cos(phi - t_k), 2) /
                     (std::cos(t_k) * std::cos(d + t_k) *
                      std::pow(1 + std::sqrt(std::sin(phi + d) * std::sin(phi - t_k) /
                                             std::cos(d + t_k)), 2));
    const double Pa = 0.5 * K * 18.0 * 16.0;
    const double Ph = Pa * std::cos(d), Pv = Pa * std::sin(d);
    const double sv = W + Pv, sh = Ph + k.kh * W;
    const double mr = W * 1.5 + Pv * 3.0, mo = Ph * 4.0 / 3.0 + k.kh * W * 2.0;
    EXPECT_NEAR(t.sum_v, sv, 0.02);
    EXPECT_NEAR(t.sum_h, sh, 0.02);
    EXPECT_NEAR(t.sum_mr, mr, 0.05);
    EXPECT_NEAR(t.sum_mo, mo, 0.05);
    const SafetyFactors& f = lv.anznrt[k.c];
    EXPECT_NEAR(f.fs_slide, 0.6 * sv / sh, 0.002);
    // The engine's arms are rounded to 1.333 m: about 0.05 % on the overturning factor.
    EXPECT_NEAR(f.fs_over, mr / mo, 0.005);
    EXPECT_DOUBLE_EQ(f.fs_slide, k.slide);
    EXPECT_DOUBLE_EQ(f.fs_over, k.over);
    EXPECT_EQ(f.verdict_slide, 1);
    EXPECT_EQ(f.verdict_over, 1);
    EXPECT_DOUBLE_EQ(f.req_slide, k.c == 0 ? 1.2 : 1.0);
    EXPECT_DOUBLE_EQ(f.req_over, k.c == 0 ? 1.2 : 1.1);
  }
}

// A check point up the block's face: only the part of the block above the check level
// rests on it, so only that part is weighed (3 m wide at 24 kN/m³, its centroid 1.5 m from
// the face); a check level at the block's bottom weighs the whole block.
TEST(SafetyFactors, ABlockReachingBelowItsCheckLevelIsWeighedAboveIt) {
  for (const double yc : {0.0, 0.00002, 1.0, 2.4, 3.5}) {
    SCOPED_TRACE(yc);
    Boxes boxes;
    GoganInput in = block_on_sand(0.15);
    in.points.x.push_back(0.0);
    in.points.y.push_back(yc);
    in.checks[0].point = 4;
    const LevelResult lv = compute_level(in, 0);
    const double height = std::round((4.0 - yc) * 1000.0) / 1000.0;  // the engine's b and h
    const double W = 3.0 * height * 24.0;
    for (int c = 0; c < 2; ++c) {
      const SumTable& t = lv.trai[c];
      const SumRow* deck = nullptr;
      for (const auto& r : t.rows) {
        if (platform::to_utf8(r.name) == "棚，壁体") deck = &r;
      }
      ASSERT_NE(deck, nullptr);
      EXPECT_NEAR(deck->v.value(), W, 1e-9);
      EXPECT_NEAR(deck->mr.value(), W * 1.5, 0.0011);
      if (c == 1) {
        EXPECT_NEAR(deck->h.value(), 0.15 * W, 0.0011);
        EXPECT_NEAR(deck->mo.value(), 0.15 * W * (4.0 - yc) / 2.0, 0.002);
      }
      EXPECT_GT(lv.anznrt[c].fs_slide, 0.0);
      EXPECT_GT(lv.anznrt[c].fs_over, 0.0);
    }
  }
}

TEST(SafetyFactors, TruncatedAfterAddingOneBillionth) {
  Boxes boxes;
  SumTable t;
  t.sum_v = 106.680;
  t.sum_h = 53.340;
  t.sum_mr = 120.0;
  t.sum_mo = 100.0;
  auto f = safety_factors(0, 0.6, t);
  EXPECT_DOUBLE_EQ(f.fs_slide, 1.2);
  EXPECT_EQ(f.verdict_slide, 1);
  EXPECT_EQ(f.verdict_over, 1);
  t.sum_v = 1.19996 * 53.34 / 0.6;
  f = safety_factors(0, 0.6, t);
  EXPECT_DOUBLE_EQ(f.fs_slide, 1.199);
  EXPECT_EQ(f.verdict_slide, 2);
  t.sum_v = 53.34 / 0.6;  // ratio 1.0 in the seismic case passes
  EXPECT_EQ(safety_factors(1, 0.6, t).verdict_slide, 1);
  EXPECT_DOUBLE_EQ(truncated_factor(3.0 - 1e-13), 3.0);
  EXPECT_DOUBLE_EQ(truncated_factor(2.9989), 2.998);
}

// A total that does not drive the blocks seaward (zero at the table's three decimals, or
// landward) leaves its check without effect: the factor of a zero total, satisfied, the
// same on both sides of zero; a factor that grows past that as the total falls towards
// zero joins it there. ΣV·μ = 60 and ΣMr = 50 throughout.
TEST(SafetyFactors, NothingDrivingSeawardOnBothSidesOfZero) {
  Boxes boxes;
  struct Case {
    double driving, slide, over;
    int verdict_slide, verdict_over;
  };
  const Case cases[] = {
      {-20.0, 999.999, 999.999, 1, 1},  // a landward berthing force
      {-10.0, 999.999, 999.999, 1, 1},
      {-0.00005, 999.999, 999.999, 1, 1},
      {0.0, 999.999, 999.999, 1, 1},
      {0.00005, 999.999, 999.999, 1, 1},
      {0.0004999, 999.999, 999.999, 1, 1},
      {0.0005, 999.999, 999.999, 1, 1},    // 60 / 0.0005 = 120000, shown as the top factor
      {0.0600, 999.999, 833.333, 1, 1},    // 60 / 0.06 = 1000.000 (50 / 0.06 = 833.33)
      {0.06006, 999.000, 832.500, 1, 1},   // 60 / 0.06006 = 999.0009
      {50.0, 1.2, 1.0, 1, 2},              // 60 / 50, 50 / 50
      {50.001, 1.199, 0.999, 2, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.driving);
    SumTable t;
    t.sum_v = 100.0;
    t.sum_h = c.driving;
    t.sum_mr = 50.0;
    t.sum_mo = c.driving;
    const auto f = safety_factors(0, 0.6, t);
    EXPECT_DOUBLE_EQ(f.fs_slide, c.slide);
    EXPECT_DOUBLE_EQ(f.fs_over, c.over);
    EXPECT_EQ(f.verdict_slide, c.verdict_slide);
    EXPECT_EQ(f.verdict_over, c.verdict_over);
  }
  SumTable t;
  t.sum_h = -20.0;
  EXPECT_EQ(stop_code([&] { safety_factors(0, 0.0, t); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-静止摩擦係数が入力されていません  0.000000");
}

TEST(PileLoads, ScaledByThePileSpacingUnderEitherRoundingRule) {
  SumTable t;
  t.sum_v = 0.405;  // 2.5 · 0.405 = 1.0125: a half at the fourth decimal
  t.sum_h = 2.0;
  t.force = {2.0, 0.405, 0, 0, 0, 0, 0, 0, 0, 0};
  t.moment = {1.0, 0.5, 0, 0, 0, 0, 0, 0, 0, 0};
  {
    Boxes boxes;
    frame::set_rounding_mode(0);
    const auto k = pile_loads(2.5, t);
    EXPECT_DOUBLE_EQ(k.sum_v_b, 1.012);
    EXPECT_DOUBLE_EQ(k.cat[1][1], 1.012);
    EXPECT_DOUBLE_EQ(k.cat[1][2], 0.0);  // a vertical category carries no H
    EXPECT_DOUBLE_EQ(k.cat[0][3], 5.0);
    EXPECT_DOUBLE_EQ(k.cat[0][1], 0.0);
  }
  {
    Boxes boxes;
    frame::set_rounding_mode(1);
    EXPECT_DOUBLE_EQ(pile_loads(2.5, t).sum_v_b, 1.013);
  }
}

// Every value handed to the piles is round3(B × the sum-table value), and the ten categories
// of a case add up to its totals.
TEST(PileLoads, TheWholeDeckOfAFixtureProject) {
  for (int rule : {0, 1}) {
    SCOPED_TRACE(rule);
    Boxes boxes;
    std::vector<std::string> cp;
    for (const auto& l : two_level_cal()) cp.push_back(platform::to_cp932(l));
    cp[1] = " " + std::to_string(rule) + " ";
    DataLines lines(cp, gogan_cal_file);
    RunResult run;
    read_gogan_cal(lines, run.in);
    compute_levels_and_deck(run);
    finish_deck(run, {12.5, 20.0});
    const double B = 2.5;
    for (int c = 0; c < 2; ++c) {
      const SumTable& t = run.deck.trai[c];
      const PileLoads& k = run.deck.kui_f[c];
      EXPECT_DOUBLE_EQ(k.sum_v_b, r3(B * t.sum_v));
      EXPECT_DOUBLE_EQ(k.sum_h_b, r3(B * t.sum_h));
      EXPECT_DOUBLE_EQ(k.sum_mr_b, r3(B * t.sum_mr));
      EXPECT_DOUBLE_EQ(k.sum_mo_b, r3(B * t.sum_mo));
      double v = 0, h = 0, mr = 0, mo = 0;
      for (int cat = 0; cat < load_categories; ++cat) {
        const bool vertical = cat == 1 || cat == 2 || cat == 5 || cat == 7 || cat == 9;
        const auto& row = k.cat[cat];
        EXPECT_DOUBLE_EQ(row[vertical ? 1 : 3], r3(B * t.force[cat]));
        EXPECT_DOUBLE_EQ(row[vertical ? 5 : 7], r3(B * t.moment[cat]));
        EXPECT_DOUBLE_EQ(row[vertical ? 3 : 1], 0.0);
        v += row[1];
        h += row[3];
        mr += row[5];
        mo += row[7];
      }
      EXPECT_NEAR(v, k.sum_v_b, 0.0051);
      EXPECT_NEAR(h, k.sum_h_b, 0.0051);
      EXPECT_NEAR(mr, k.sum_mr_b, 0.0051);
      EXPECT_NEAR(mo, k.sum_mo_b, 0.0051);
      // The sheet-pile reaction stands in category 0 of the whole deck.
      EXPECT_GE(t.force[0], c == 0 ? 12.5 : 20.0);
    }
  }
}

}  // namespace
}  // namespace krq::stability::test
