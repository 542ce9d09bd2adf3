/*
 * Checks how block outlines are cut at a water level and how the parts are then weighed. A cut
 * takes its depth downward from the global reference level and adds any new corners to the shared
 * point table, so a part's ring is a list of indices into that table. The parts then go to the
 * weighing, whose weights, seismic forces and moments about the check point are compared with
 * shoelace polygons worked by hand. The last test feeds triangles straight to the piece geometry.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "../common/support.hpp"
#include "krq/stability/blocks.hpp"
#include "krq/stability/geometry.hpp"

namespace krq::stability::test {
namespace {

// A deck slab 0..4 m at the top, its right side leaning out to x = 5 at the bottom, from
// +3 down to +1, cut by the water at +1.5 (depth 1.5 below the ground top +3).
struct SlabFixture {
  PointTable pts;
  std::vector<Block> blocks;
  CheckLevel level;
  SlabFixture() {
    // Global state that the Boxes constructor sets back to 0, so a test must create its Boxes
    // before this fixture.
    frame::set_reference_level(3.0);
    Block b;
    b.name = "SLAB";
    b.w_air = 24.0;
    b.w_under = 14.0;
    b.w_sat = 20.0;
    b.outline = make_ring(pts, {{0, 3}, {4, 3}, {5, 1}, {0, 1}});
    blocks.push_back(b);
    pts.x.push_back(-0.5);  // the check point
    pts.y.push_back(0.5);
    // The outline took indices 0 to 3, so the check point is 4.
    level.point = pts.count() - 1;
    level.related = {"SLAB"};
  }
};

TEST(WaterCut, PartsAboveAndBelowAgreeWithTheCutPolygonsByHand) {
  Boxes boxes;
  // Boxes has just chosen mode 1, so this has to follow it.
  frame::set_rounding_mode(0);
  SlabFixture f;
  const double kh = 0.15, x0 = -0.5, y0 = 0.5;
  // The sloped side meets +1.5 at x = 4 + (3 − 1.5)/2.
  const double xc = 4.0 + (3.0 - 1.5) / 2.0;
  const Shoelace above = shoelace({{0, 3}, {4, 3}, {xc, 1.5}, {0, 1.5}});
  const Shoelace below = shoelace({{0, 1.5}, {xc, 1.5}, {5, 1}, {0, 1}});
  // Guards the hand polygons themselves: 6.5625 + 2.4375 = 9, the slab's (4 + 5) / 2 · 2.
  ASSERT_NEAR(above.area + below.area, 9.0, 1e-12);

  const auto up = clip_parts_above(f.pts, f.blocks, f.level, 1.5);
  const auto down = clip_parts_below(f.pts, f.blocks, f.level, 1.5, 0);
  const auto buoy = clip_parts_below(f.pts, f.blocks, f.level, 1.5, 1);
  ASSERT_EQ(up.size(), 1u);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_DOUBLE_EQ(up[0].unit_weight, 24.0);
  EXPECT_DOUBLE_EQ(down[0].unit_weight, 20.0);
  // With the last argument 1 the lower part carries w_sat − w_under = 20 − 14, the buoyancy,
  // instead of w_sat.
  EXPECT_DOUBLE_EQ(buoy[0].unit_weight, 6.0);
  // The sign of the area depends on the direction of the ring, so only its size is compared.
  EXPECT_NEAR(std::fabs(signed_area(f.pts, up[0].ring)), above.area, 1e-12);
  EXPECT_NEAR(std::fabs(signed_area(f.pts, down[0].ring)), below.area, 1e-12);

  struct Expect {
    const BlockPartList* parts;
    double gamma;
    Shoelace s;
  };
  for (const auto& e : {Expect{&up, 24.0, above}, Expect{&down, 20.0, below},
                        Expect{&buoy, 6.0, below}}) {
    WeightTable t;
    DivisionLineList lines;
    weigh_block_parts(f.pts, f.level, *e.parts, kh, t, lines);
    const double w = e.gamma * e.s.area;
    // The tolerances leave room for the engine's rounding of lengths before it multiplies.
    EXPECT_NEAR(t.sum_w, w, 0.03);
    EXPECT_NEAR(t.sum_h, kh * w, 0.01);
    EXPECT_NEAR(t.sum_w_arm, w * (e.s.cx - x0), 0.1);
    EXPECT_NEAR(t.sum_h_arm, kh * w * (e.s.cy - y0), 0.03);
    EXPECT_DOUBLE_EQ(t.kh, kh);
  }
}

TEST(WaterCut, ABlockWhollyAboveHasNoPartBelowAndIsPassedOver) {
  Boxes boxes;
  SlabFixture f;
  const auto down = clip_parts_below(f.pts, f.blocks, f.level, 0.5, 0);  // +2.5
  const auto none = clip_parts_below(f.pts, f.blocks, f.level, 2.5, 0);  // +0.5, under it
  EXPECT_EQ(down.size(), 1u);
  EXPECT_TRUE(none.empty());
  WeightTable t;
  DivisionLineList lines;
  weigh_block_parts(f.pts, f.level, none, 0.15, t, lines);
  EXPECT_TRUE(t.rows.empty());
  EXPECT_DOUBLE_EQ(t.sum_w, 0.0);
  const auto all = clip_parts_above(f.pts, f.blocks, f.level, 2.5);
  ASSERT_EQ(all.size(), 1u);
  // The same indices in the same order: an uncut block keeps its outline.
  EXPECT_EQ(all[0].ring, f.blocks[0].outline);
}

TEST(WaterCut, ACornerAtTheLevelIsWrittenOnce) {
  Boxes boxes;
  frame::set_reference_level(3.0);
  PointTable pts;
  Block b;
  b.name = "R";
  b.w_air = b.w_sat = 24.0;
  b.outline = make_ring(pts, {{0, 3}, {4, 3}, {4, 2}, {4, 1}, {0, 1}, {0, 2}});
  CheckLevel level;
  level.related = {"R"};
  const int before = pts.count();
  const auto up = clip_parts_above(pts, {b}, level, 1.0);  // +2, through two corners
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(up[0].ring, (VertexRing{0, 1, 2, 5}));
  // Corners 2 and 5 already lie at +2, so both parts share them and the cut adds no point.
  EXPECT_EQ(pts.count(), before);
  const auto down = clip_parts_below(pts, {b}, level, 1.0, 0);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].ring, (VertexRing{2, 3, 4, 5}));
}

TEST(WaterCut, AnUnknownRelatedBlockIsReported) {
  Boxes boxes;
  SlabFixture f;
  f.level.related = {platform::to_cp932("無い")};
  EXPECT_EQ(stop_code([&] { clip_parts_above(f.pts, f.blocks, f.level, 1.5); }), 1);
  EXPECT_EQ(boxes.last_text(), "このブロック名は入力されていません. 無い\n");
}

TEST(WaterCut, WeightsUseTheRoundedBaseAndHeight) {
  Boxes boxes;
  PointTable pts;
  const auto ring = make_ring(pts, {{0, 2.0004}, {1.0004, 2.0004}, {1.0004, 0}, {0, 0}});
  pts.x.push_back(0.0);
  pts.y.push_back(0.0);
  CheckLevel level;
  level.point = 4;
  level.related = {"R"};
  WeightTable t;
  DivisionLineList lines;
  weigh_block_parts(pts, level, {{"R", 24.0, ring}}, 0.0, t, lines);
  ASSERT_EQ(t.rows.size(), 1u);
  // 1.0004 and 2.0004 are rounded to 1.000 and 2.000 first, giving 24 · 2 = 48; unrounded they
  // would give about 48.029.
  EXPECT_DOUBLE_EQ(t.rows[0].w, 48.0);
  EXPECT_DOUBLE_EQ(t.sum_h, 0.0);
  EXPECT_DOUBLE_EQ(t.sum_h_arm, 0.0);
  EXPECT_TRUE(lines.empty());
}

TEST(WaterCut, RightTrianglePatternsTakeTheirLegs) {
  Boxes boxes;
  PointTable pts;
  // (lower corner, top corner, corner below the top): right angle at c3, level with c2.
  auto c = make_ring(pts, {{4, 0}, {0, 3}, {4, 3}});
  // right angle at c2: c1 below c2, c3 level with c2.
  auto d = make_ring(pts, {{0, 0}, {0, 3}, {4, 3}});
  // right angle at c3, c1 level with c3, c2 above c3.
  auto e = make_ring(pts, {{0, 0}, {4, 3}, {4, 0}});
  // right angle at c1.
  auto g = make_ring(pts, {{0, 0}, {0, 3}, {4, 0}});
  PieceList pieces;
  for (const auto& r : {c, d, e, g}) push_triangle(pieces, r[0], r[1], r[2]);
  WeightTable t;
  piece_geometry(0.0, 0.0, pts, 24.0, pieces, t);
  ASSERT_EQ(t.rows.size(), 4u);
  // Each centroid is the mean of the three corners, for the first triangle (4 + 0 + 4) / 3 and (0
  // + 3 + 3) / 3.
  const double cx[] = {8.0 / 3.0, 4.0 / 3.0, 8.0 / 3.0, 4.0 / 3.0};
  const double cy[] = {2.0, 2.0, 1.0, 1.0};
  for (int k = 0; k < 4; ++k) {
    EXPECT_DOUBLE_EQ(std::fabs(t.rows[k].b), 4.0) << k;
    EXPECT_DOUBLE_EQ(std::fabs(t.rows[k].h), 3.0) << k;
    // Half a unit of the third decimal, enough for an arm of 8/3 held as 2.667.
    EXPECT_NEAR(t.rows[k].arm_x, cx[k], 0.0005) << k;
    EXPECT_NEAR(t.rows[k].arm_y, cy[k], 0.0005) << k;
  }
}

}  // namespace
}  // namespace krq::stability::test
