#include <gtest/gtest.h>

#include <cmath>

#include "../common/fixtures.hpp"
#include "../common/support.hpp"
#include "krq/stability/resultants.hpp"

namespace krq::stability::test {
namespace {

double r3(double x) { return frame::round_decimal(x, 3.0); }

ProfileRow row(double top, double bottom, double p_top, double p_bottom, int kind = 1) {
  ProfileRow r;
  r.top = top;
  r.bottom = bottom;
  r.thickness = bottom - top;
  r.p = {p_top, p_bottom};
  r.kind = kind;
  return r;
}

EarthPressureProfile profile(std::vector<ProfileRow> rows, double delta = 15.0) {
  EarthPressureProfile p;
  p.rows = std::move(rows);
  p.delta = delta;
  return p;
}

// The whole deck's check point (1, −2) at the deck bottom, depth 2; the back face below the
// deck at x = 4.
struct DeckSetting {
  Settings s;
  PointTable pts;
};
DeckSetting deck_setting() {
  DeckSetting d;
  d.s.deck_bottom_x = 4.0;
  d.pts.x = {1.0};
  d.pts.y = {-2.0};
  return d;
}

// Active 19.8 to 64.8 kN/m² over 15 m below the deck bottom (depth 2), passive 0 to 600:
// the lines cross where 19.8 + 3·t = 40·t, t = 19.8/37 m below the deck bottom.
TEST(BalanceDepth, TwoStraightLinesCross) {
  Boxes boxes;
  const auto a = profile({row(0, 2, 0, 19.8), row(2, 17, 19.8, 64.8)});
  const auto p = profile({row(2, 17, 0, 600)}, -15.0);
  const auto d = balance_depth(a, p);
  EXPECT_EQ(d.flag, 0);
  EXPECT_EQ(d.number, 1);
  EXPECT_NEAR(d.offset, 19.8 / 37.0, 1e-12);
  EXPECT_NEAR(d.depth(), 2.0 + 19.8 / 37.0, 1e-12);
  EXPECT_DOUBLE_EQ(d.ka, 3.0);
  EXPECT_DOUBLE_EQ(d.kp, 40.0);
  EXPECT_DOUBLE_EQ(d.above_active, 19.8);  // the row above the first interval
}

// A passive jump at a layer boundary: nothing balances in the first interval; the passive
// intensity jumps above the active one at the boundary, so the balance lies at its top.
TEST(BalanceDepth, APassiveJumpAtALayerBoundary) {
  Boxes boxes;
  const auto a = profile({row(0, 2, 0, 19.8), row(2, 5, 19.8, 28.8), row(5, 17, 28.8, 64.8)});
  const auto p = profile({row(2, 5, 0, 20), row(5, 17, 60, 200)}, -15.0);
  const auto d = balance_depth(a, p);
  ASSERT_EQ(d.intervals.size(), 2u);
  EXPECT_DOUBLE_EQ(d.intervals[0].p_bottom, 20.0);
  EXPECT_DOUBLE_EQ(d.intervals[1].p_top, 60.0);
  EXPECT_EQ(d.number, 2);
  EXPECT_EQ(d.flag, 1);
  EXPECT_DOUBLE_EQ(d.offset, 0.0);
  EXPECT_DOUBLE_EQ(d.depth(), 5.0);
}

TEST(BalanceDepth, PassiveAboveActiveAtTheDeckBottom) {
  Boxes boxes;
  const auto a = profile({row(0, 2, 0, 19.8), row(2, 17, 19.8, 64.8)});
  const auto p = profile({row(2, 17, 60, 600)}, -15.0);
  const auto d = balance_depth(a, p);
  EXPECT_EQ(d.flag, 1);
  EXPECT_EQ(d.number, 1);
  EXPECT_DOUBLE_EQ(d.depth(), 2.0);
}

TEST(BalanceDepth, EqualGradientsGiveTheIntervalTop) {
  Boxes boxes;
  // Equal only at the bottom of the first interval: no balance there; equal gradients in
  // the second interval with the passive side above at its bottom only by its jump.
  const auto a = profile({row(0, 2, 0, 10), row(2, 4, 10, 20), row(4, 8, 20, 40)});
  const auto p = profile({row(2, 4, 0, 20), row(4, 8, 21, 41)}, -15.0);
  const auto d = balance_depth(a, p);
  EXPECT_EQ(d.flag, 1);
  EXPECT_EQ(d.number, 2);
  EXPECT_DOUBLE_EQ(d.depth(), 4.0);
}

TEST(BalanceDepth, PassiveBeginningInsideTheLastActiveRow) {
  Boxes boxes;
  // The deck bottom (2) lies inside the active row 1–17.
  const auto a = profile({row(0, 1, 0, 10), row(1, 17, 10, 90)});
  const auto p = profile({row(2, 17, 0, 600)}, -15.0);
  const auto d = balance_depth(a, p);
  ASSERT_EQ(d.intervals.size(), 1u);
  EXPECT_DOUBLE_EQ(d.intervals[0].top, 2.0);
  EXPECT_DOUBLE_EQ(d.intervals[0].a_top, 15.0);
  EXPECT_DOUBLE_EQ(d.intervals[0].p_bottom, 600.0);
  EXPECT_EQ(d.flag, 0);
  // 15 + 5·t = 40·t
  EXPECT_NEAR(d.depth(), 2.0 + 15.0 / 35.0, 1e-12);
}

TEST(BalanceDepth, NoBalanceStopsNamingTheCase) {
  Boxes boxes;
  const auto a = profile({row(0, 2, 0, 19.8), row(2, 17, 19.8, 64.8)});
  const auto p = profile({row(2, 17, 0, 10)}, -15.0);
  const auto d = balance_depth(a, p);
  EXPECT_EQ(stop_code([&] { require_balance(d, 1); }), 1);
  EXPECT_EQ(boxes.last_text(),
            "(ERROR)-棚全体の主働土圧と受働土圧の釣り合い深さが見つかりません.  地震時");
  const auto ok = balance_depth(a, profile({row(2, 17, 0, 600)}, -15.0));
  EXPECT_EQ(stop_code([&] { require_balance(ok, 0); }), -1);
}

// The whole-deck resultants take the rows above the deck bottom whole and below it the
// triangle of the intensity at the deck bottom down to the balance depth with the δ
// factors and the arm of the piece before.
TEST(DeckResultants, DownToTheBalanceDepth) {
  Boxes boxes;
  auto [s, pts] = deck_setting();
  auto a = profile({row(0, 2, 0, 19.8), row(2, 17, 19.8, 64.8)});
  const auto p = profile({row(2, 17, 0, 600)}, -15.0);
  const auto d = balance_depth(a, p);
  const auto k = deck_resultants(s, pts, a, p, d, 0);
  ASSERT_EQ(k.pieces.size(), 3u);
  // The face x of 0 becomes the deck-bottom x, written into the profile.
  EXPECT_DOUBLE_EQ(a.rows[0].face_x, 4.0);
  EXPECT_DOUBLE_EQ(k.pieces[0].P, 0.0);
  EXPECT_DOUBLE_EQ(k.pieces[0].h, 2.0);
  EXPECT_DOUBLE_EQ(k.pieces[1].P, 19.8);  // ½·19.8·2
  EXPECT_DOUBLE_EQ(k.pieces[1].y, r3(2.0 - 4.0 / 3.0));
  EXPECT_DOUBLE_EQ(k.pieces[1].x, 3.0);
  const double h = r3(19.8 / 37.0);
  EXPECT_DOUBLE_EQ(k.pieces[2].h, h);
  EXPECT_DOUBLE_EQ(k.pieces[2].P, r3(19.8 * h / 2.0));
  EXPECT_DOUBLE_EQ(k.pieces[2].x, 3.0);
  EXPECT_DOUBLE_EQ(k.pieces[2].y, r3(-(19.8 / 37.0) / 3.0));
  EXPECT_DOUBLE_EQ(k.pieces[2].tanf, 0.268);  // δ alone
  EXPECT_NEAR(k.sum_ph, 19.8 + 0.5 * 19.8 * 19.8 / 37.0, 0.002);
  EXPECT_NEAR(k.sum_pv, r3(19.8 * 0.268) + r3(r3(19.8 * h / 2.0) * 0.268), 1e-9);
}

TEST(DeckResultants, WithoutADeckBottomPointTheFaceIsUnknown) {
  Boxes boxes;
  DeckSetting setting = deck_setting();
  auto& s = setting.s;
  const auto& pts = setting.pts;
  s.deck_bottom_x.reset();
  auto a = profile({row(0, 2, 0, 19.8), row(2, 17, 19.8, 64.8)});
  const auto p = profile({row(2, 17, 0, 600)}, -15.0);
  const auto d = balance_depth(a, p);
  EXPECT_EQ(stop_code([&] { deck_resultants(s, pts, a, p, d, 0); }), 1);
  EXPECT_NE(boxes.last_text().find("棚底面高と同じ高さの上部工座標がない"), std::string::npos);
}

// The same soil, the same answer: below the deck bottom the whole deck takes one triangle,
// the active intensity at the deck bottom falling to nothing at the balance depth, however
// the rows divide that depth. A boundary at zs below the deck bottom (depth 2), below
// which the passive side grows by 60 instead of 40 kN/m² a metre, moves the balance
// depth, and so the triangle, continuously: above the boundary 19.8 + 3t = 40t, below it
// 19.8 + 3t = 40ts + 60(t − ts), t = (19.8 + 20ts)/57; both give 19.8/37 at ts = 19.8/37.
TEST(DeckResultants, OneTriangleBelowTheDeckBottomWhereverTheRowsEnd) {
  Boxes boxes;
  auto [s, pts] = deck_setting();
  const double t0 = 19.8 / 37.0;
  for (const double ts : {0.05, 0.3, t0 - 0.01, t0 - 0.0001, t0, t0 + 0.0001, t0 + 0.01, 0.8, 3.0}) {
    for (const double kp_below : {40.0, 60.0}) {
      SCOPED_TRACE(ts);
      SCOPED_TRACE(kp_below);
      const double zs = 2.0 + ts, pa_s = 19.8 + 3.0 * ts, pp_s = 40.0 * ts;
      auto a = profile({row(0, 2, 0, 19.8), row(2, zs, 19.8, pa_s), row(zs, 17, pa_s, 64.8)});
      const auto p = profile(
          {row(2, zs, 0, pp_s), row(zs, 17, pp_s, pp_s + kp_below * (15.0 - ts))}, -15.0);
      const auto d = balance_depth(a, p);
      const double t = kp_below == 40.0 || ts >= t0 ? t0 : (19.8 + 20.0 * ts) / 57.0;
      EXPECT_NEAR(d.depth(), 2.0 + t, 1e-9);
      const auto k = deck_resultants(s, pts, a, p, d, 0);
      ASSERT_EQ(k.pieces.size(), 3u);
      EXPECT_DOUBLE_EQ(k.pieces[2].p, 19.8);
      EXPECT_DOUBLE_EQ(k.pieces[2].h, r3(t));
      EXPECT_DOUBLE_EQ(k.pieces[2].tanf, 0.268);
      // The engine rounds heights and arms to the millimetre (0.667 m for 2/3 m): up to
      // 19.8 × 0.0005 / 2 on the force.
      EXPECT_NEAR(k.sum_ph, 19.8 + 19.8 * t / 2.0, 0.006);
      EXPECT_NEAR(k.sum_ph_y, 19.8 * (2.0 - 4.0 / 3.0) - 19.8 * t / 2.0 * t / 3.0, 0.01);
    }
  }
}

// A row without intensity at its top, cut by the deck bottom: its part above the deck
// bottom (0 to 5 kN/m² over 1 m), then the triangle of 5 kN/m² down to the balance depth,
// not the row's whole lower triangle down to its bottom 15 m below the balance depth.
TEST(DeckResultants, ARowWithoutTopIntensityCutByTheDeckBottom) {
  Boxes boxes;
  auto [s, pts] = deck_setting();
  auto a = profile({row(0, 1, 0, 0), row(1, 17, 0, 80)}, 15.0);
  const auto p = profile({row(2, 17, 0, 600)}, -15.0);
  const auto d = balance_depth(a, p);
  ASSERT_EQ(d.flag, 0);
  EXPECT_NEAR(d.depth(), 2.0 + 5.0 / 35.0, 1e-12);
  const auto k = deck_resultants(s, pts, a, p, d, 0);
  ASSERT_EQ(k.pieces.size(), 5u);
  EXPECT_DOUBLE_EQ(k.pieces[2].P, 0.0);
  EXPECT_DOUBLE_EQ(k.pieces[3].p, 5.0);
  EXPECT_DOUBLE_EQ(k.pieces[3].h, 1.0);
  EXPECT_DOUBLE_EQ(k.pieces[4].p, 5.0);
  EXPECT_DOUBLE_EQ(k.pieces[4].h, r3(5.0 / 35.0));
  EXPECT_DOUBLE_EQ(k.pieces[4].tanf, 0.268);
  EXPECT_NEAR(k.sum_ph, 5.0 * 1.0 / 2.0 + 5.0 * (5.0 / 35.0) / 2.0, 0.002);
}

// The deck bottom inside an active row: the row gives the triangles of its part above the
// passive top, then the triangle of the intensity there down to the balance depth, which
// becomes the row's top intensity as the report prints it.
TEST(DeckResultants, ARowSplitAtThePassiveTop) {
  Boxes boxes;
  auto [s, pts] = deck_setting();
  auto a = profile({row(0, 1, 0, 10), row(1, 17, 10, 90)}, 15.0);
  const auto p = profile({row(2, 17, 0, 600)}, -15.0);
  const auto d = balance_depth(a, p);
  ASSERT_EQ(d.flag, 0);
  EXPECT_NEAR(d.depth(), 2.0 + 15.0 / 35.0, 1e-12);
  const auto k = deck_resultants(s, pts, a, p, d, 0);
  ASSERT_EQ(k.pieces.size(), 5u);
  EXPECT_DOUBLE_EQ(k.pieces[2].p, 10.0);
  EXPECT_DOUBLE_EQ(k.pieces[2].h, 1.0);
  EXPECT_DOUBLE_EQ(k.pieces[2].y, r3(1.0 - 1.0 / 3.0));
  EXPECT_DOUBLE_EQ(k.pieces[3].p, 15.0);
  EXPECT_DOUBLE_EQ(k.pieces[3].y, r3(1.0 - 2.0 / 3.0));
  EXPECT_DOUBLE_EQ(k.pieces[4].p, 15.0);
  EXPECT_DOUBLE_EQ(k.pieces[4].h, r3(15.0 / 35.0));
  EXPECT_DOUBLE_EQ(k.pieces[4].y, r3(-(15.0 / 35.0) / 3.0));
  EXPECT_DOUBLE_EQ(a.rows[1].p[0], 15.0);
}

TEST(PassiveSide, SandAndClayBelowTheDeckBottom) {
  Boxes boxes;
  GoganInput in = dry_sand_input();
  in.soil.layers[0].bottom = 10.0;
  in.soil.layers[0].thickness = 10.0;
  SoilLayer clay;
  clay.top = 10;
  clay.bottom = 20;
  clay.thickness = 10;
  clay.kind = 2;
  clay.gamma_t = 17;
  clay.gamma_sat = 17;
  clay.gamma_sub = 7;
  clay.c0 = 20;
  in.soil.layers.push_back(clay);
  auto base = profile_from_soil(in.soil);
  EarthPressureProfile pr, split;
  insert_level(true, base, pr, in.s.rwl_depth);
  insert_level(false, pr, split, 6.0);
  auto cut = cut_profile_at_depth(split, 6.0);
  ASSERT_EQ(cut.count(), 2);
  EXPECT_DOUBLE_EQ(cut.q, 0.0);
  cut.delta = -15.0;
  passive_intensities(in.s, cut);
  double k = 0.0, z = 0.0;
  earth_pressure_coefficient(2, 30, 0, 0, -15, 0, k, z);
  const double kc = frame::round_decimal(std::cos(rad(15)) * k, 4.0);
  EXPECT_DOUBLE_EQ(cut.rows[0].p[0], 0.0);
  EXPECT_DOUBLE_EQ(cut.rows[0].p[1], r3(18.0 * 4.0 * kc));
  // Clay: σv + 2c.
  EXPECT_DOUBLE_EQ(cut.rows[1].p[0], r3(72.0 + 40.0));
  EXPECT_DOUBLE_EQ(cut.rows[1].p[1], r3(72.0 + 170.0 + 40.0));
  EXPECT_DOUBLE_EQ(cut.rows[1].zeta[0], 45.0);
  EXPECT_EQ(stop_code([&] { cut_profile_at_depth(split, 6.5); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-最後まで 6.500000 に等しい高さが検索できませんでした.");
}

}  // namespace
}  // namespace krq::stability::test
