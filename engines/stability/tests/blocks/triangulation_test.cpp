/*
 * Checks how block outlines are cut into rectangles and triangles, and how the pieces are weighed,
 * against geometry worked by hand. Outlines become rings of point numbers through make_ring, and
 * pieces refer to the same PointTable, which grows when a cut needs a new point. Some tests run
 * the whole decomposition and the weight table; others call a single step, such as the top slab
 * cut, the corner search or the ring operations. Where a stop matters, stop_code catches it and
 * Boxes gives the message text.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "../common/support.hpp"
#include "krq/stability/blocks.hpp"
#include "krq/stability/geometry.hpp"

namespace krq::stability::test {
namespace {

using Outline = std::vector<std::pair<double, double>>;

// Points made by a cut have numbers that depend on the order of cutting, so tests compare their
// coordinates instead.
std::pair<double, double> at(const PointTable& pts, int p) { return {pts.x[p], pts.y[p]}; }

struct OutlineCase {
  const char* name;
  Outline outline;  // listed clockwise unless the name says otherwise
};

// The last vertex joins the first without being repeated. The set covers level, sloped and pointed
// tops, steps, vertices on a straight edge and both directions of listing.
const OutlineCase outline_cases[] = {
    {"rectangle", {{0, 4}, {3, 4}, {3, 0}, {0, 0}}},
    {"sloped bottom", {{0, 10}, {10, 10}, {10, 0}, {0, 5}}},
    {"trapezoid, outward left, inward right", {{1, 4}, {5, 4}, {4, 0}, {0, 0}}},
    {"trapezoid, both sides outward", {{1, 4}, {3, 4}, {4, 0}, {0, 0}}},
    {"trapezoid, both sides inward", {{0, 4}, {4, 4}, {3, 0}, {1, 0}}},
    {"L-shaped block", {{0, 5}, {2, 5}, {2, 2}, {6, 2}, {6, 0}, {0, 0}}},
    {"right triangle", {{0, 3}, {4, 3}, {4, 0}}},
    {"pointed top", {{2, 5}, {4, 3}, {4, 0}, {0, 0}, {0, 3}}},
    {"step beside an outward side", {{0, 10}, {4, 10}, {6, 6}, {6, 0}, {-2, 0}, {-2, 8}, {0, 8}}},
    {"collinear first vertices", {{1, 4}, {2, 4}, {3, 4}, {3, 0}, {0, 0}, {0, 4}}},
    {"L-shaped block listed counter-clockwise", {{0, 0}, {6, 0}, {6, 2}, {2, 2}, {2, 5}, {0, 5}}},
};

// Every outline is decomposed without area unaccounted for, and the weight table agrees
// with γ·A and γ·A·(x̄ − x0), ȳ likewise for the seismic moment, within what the
// three-decimal rounding of b, h and the arms allows.
TEST(Triangulation, PiecesAndWeightsAgreeWithTheShoelaceFormula) {
  // A check point away from the origin makes an arm measured from the wrong place show up: the 3
  // by 4 rectangle weighs 288 and needs the moment 288 · 2.5 = 720.
  const double gamma = 24.0, kh = 0.2, x0 = -1.0, y0 = -2.0;
  for (const auto& c : outline_cases) {
    SCOPED_TRACE(c.name);
    Boxes boxes;
    PointTable pts;
    const VertexRing ring = make_ring(pts, c.outline);
    pts.x.push_back(x0);
    pts.y.push_back(y0);
    // Taken before the decomposition, which may append points; after it the last point need not be
    // the check point.
    const int check = pts.count() - 1;
    const Shoelace hand = shoelace(c.outline);

    PieceList pieces;
    // stop_code gives -1 when the call runs through without a stop.
    ASSERT_EQ(stop_code([&] { triangulate_block(pts, ring, pieces, "B"); }), -1)
        << boxes.last_text();
    double sum = 0.0;
    for (const auto& p : pieces) sum += piece_area(pts, p);
    // Areas come from unrounded coordinates, so this limit is far tighter than those for the
    // weights.
    EXPECT_NEAR(sum, hand.area, 1e-9);

    CheckLevel level;
    level.point = check;
    level.related = {"B"};
    // The name must match an entry of level.related. The ring is passed rather than the pieces
    // found above.
    BlockPartList parts{{"B", gamma, ring}};
    WeightTable table;
    DivisionLineList lines;
    weigh_block_parts(pts, level, parts, kh, table, lines);
    double perimeter = 0.0;
    for (std::size_t i = 0; i < c.outline.size(); ++i) {
      const auto [xa, ya] = c.outline[i];
      const auto [xb, yb] = c.outline[(i + 1) % c.outline.size()];
      perimeter += std::hypot(xb - xa, yb - ya);
    }
    // Shifting a boundary by 0.001 changes the area by about 0.001 times its length. The
    // rectangle, with perimeter 14 and one piece, is allowed 24 · 0.014 = 0.336 on a weight of
    // 288.
    const double tol_w = gamma * 0.001 * perimeter * static_cast<double>(pieces.size());
    EXPECT_NEAR(table.sum_w, gamma * hand.area, tol_w);
    EXPECT_NEAR(table.sum_h, kh * gamma * hand.area, kh * tol_w + 0.001 * static_cast<double>(pieces.size()));
    // An error in weight enters the moment multiplied by its arm, hence the wider limit.
    EXPECT_NEAR(table.sum_w_arm, gamma * hand.area * (hand.cx - x0), tol_w * 10.0);
    EXPECT_NEAR(table.sum_h_arm, kh * gamma * hand.area * (hand.cy - y0), tol_w * 10.0);
  }
}

TEST(Triangulation, ARectangleIsOnePiece) {
  Boxes boxes;
  PointTable pts;
  const auto ring = make_ring(pts, {{0, 4}, {3, 4}, {3, 0}, {0, 0}});
  PieceList pieces;
  triangulate_block(pts, ring, pieces, "R");
  ASSERT_EQ(pieces.size(), 1u);
  // Shape 2 is the piece with four corners; a triangle has shape 1.
  EXPECT_EQ(pieces[0].shape, 2);
  // Bottom-left, top-left, top-right, bottom-right.
  EXPECT_EQ(pieces[0].corner, (std::array<int, 4>{3, 0, 1, 2}));
}

// The cut runs level through the higher bottom corner at y = 5 and meets the right side at (10,
// 5), a point the outline does not have.
TEST(Triangulation, SlopedBottomGivesASlabAndTheRemainingTriangle) {
  Boxes boxes;
  // The mode belongs to the frame and is not an argument, so it is set before any expected
  // three-decimal value is formed.
  frame::set_rounding_mode(0);
  PointTable pts;
  const auto ring = make_ring(pts, {{0, 10}, {10, 10}, {10, 0}, {0, 5}});
  pts.x.push_back(0.0);
  pts.y.push_back(0.0);
  PieceList pieces;
  triangulate_block(pts, ring, pieces, "S");
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_EQ(pieces[0].shape, 2);
  EXPECT_EQ(at(pts, pieces[0].corner[0]), (std::pair<double, double>{0, 5}));
  EXPECT_EQ(at(pts, pieces[0].corner[1]), (std::pair<double, double>{0, 10}));
  EXPECT_EQ(at(pts, pieces[0].corner[2]), (std::pair<double, double>{10, 10}));
  EXPECT_EQ(at(pts, pieces[0].corner[3]), (std::pair<double, double>{10, 5}));
  // The triangle starts at its leftmost corner.
  EXPECT_EQ(pieces[1].shape, 1);
  EXPECT_EQ(at(pts, pieces[1].corner[0]), (std::pair<double, double>{0, 5}));
  EXPECT_EQ(at(pts, pieces[1].corner[1]), (std::pair<double, double>{10, 5}));
  EXPECT_EQ(at(pts, pieces[1].corner[2]), (std::pair<double, double>{10, 0}));

  // At 24 kN/m³ the slab weighs 10·5·24 and the triangle goes the general way: b its
  // longest side √125 = 11.180, h = round3(2·25/11.180) = 4.472.
  WeightTable t;
  piece_geometry(0.0, 0.0, pts, 24.0, pieces, t);
  CheckLevel level;
  // The outline took numbers 0 to 3, so the point pushed after it is 4.
  level.point = 4;
  level.related = {"S"};
  DivisionLineList lines;
  weigh_block_parts(pts, level, {{"S", 24.0, ring}}, 0.0, t, lines);
  // The table already held the rows from piece_geometry; two rows now mean that weighing replaces
  // them instead of adding to them.
  ASSERT_EQ(t.rows.size(), 2u);
  EXPECT_DOUBLE_EQ(t.rows[0].w, 1200.0);
  EXPECT_DOUBLE_EQ(t.rows[1].b, 11.18);
  EXPECT_DOUBLE_EQ(t.rows[1].h, 4.472);
  // 11.18 · 4.472 / 2 · 24 = 599.96352, rounded to three decimals; the exact triangle would weigh
  // 600.
  EXPECT_NEAR(t.rows[1].w, 599.964, 1e-9);
  // Centroid of the triangle (20/3, 10/3) by the medians.
  EXPECT_NEAR(t.rows[1].arm_x, 6.667, 1e-9);
  EXPECT_NEAR(t.rows[1].arm_y, 3.333, 1e-9);
  // One division line between the slab and the triangle.
  ASSERT_EQ(lines.size(), 1u);
  // The test leaves open from which end the line is drawn.
  EXPECT_DOUBLE_EQ(std::min(lines[0].x1, lines[0].x2), 0.0);
  EXPECT_DOUBLE_EQ(std::max(lines[0].x1, lines[0].x2), 10.0);
  EXPECT_DOUBLE_EQ(lines[0].y1, 5.0);
  EXPECT_DOUBLE_EQ(lines[0].y2, 5.0);
}

// Here b and h are the two legs, unlike the triangle left under a slab, where b is the longest
// side. The arms are 4 − 4/3 = 2.667 and 3 − 3/3 = 2.
TEST(Triangulation, ATriangleWithAFlatTopIsOneRightTriangle) {
  Boxes boxes;
  PointTable pts;
  const auto ring = make_ring(pts, {{0, 3}, {4, 3}, {4, 0}});
  pts.x.push_back(0.0);
  pts.y.push_back(0.0);
  PieceList pieces;
  triangulate_block(pts, ring, pieces, "T");
  ASSERT_EQ(pieces.size(), 1u);
  WeightTable t;
  piece_geometry(0.0, 0.0, pts, 24.0, pieces, t);
  // Legs 4 and 3; the centroid a third of each leg from the right angle at (4, 3).
  EXPECT_DOUBLE_EQ(t.rows[0].b, 4.0);
  EXPECT_DOUBLE_EQ(t.rows[0].h, 3.0);
  EXPECT_DOUBLE_EQ(t.rows[0].arm_x, 2.667);
  EXPECT_DOUBLE_EQ(t.rows[0].arm_y, 2.0);
}

// The left side steps out at y = 8, above the foot of the sloping side at y = 6, and only the
// triangle (4, 6), (4, 10), (6, 6) is taken off.
TEST(Triangulation, AFreeColumnCutsOnlyTheTriangleUnderTheSide) {
  Boxes boxes;
  PointTable pts;
  const auto ring =
      make_ring(pts, {{0, 10}, {4, 10}, {6, 6}, {6, 0}, {-2, 0}, {-2, 8}, {0, 8}});
  EXPECT_EQ(column_is_clear(pts, ring, 6, 1, 0, true), 2);
  PieceList list;
  VertexRing rest;
  cut_top_slab(pts, ring, list, rest);
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(at(pts, list[0].corner[0]), (std::pair<double, double>{4, 6}));
  EXPECT_EQ(list[0].corner[1], 1);
  EXPECT_EQ(list[0].corner[2], 2);
  // No vertex is lost: the new point (4, 6) joins the seven of the outline.
  EXPECT_EQ(rest.size(), ring.size() + 1);
}

TEST(Triangulation, CollinearVerticesAndTheTopChoice) {
  PointTable pts;
  // Starts on the middle of the top edge; (2, 4) and the vertex between the two vertical
  // edges (3, 2) are not corners.
  const auto ring = make_ring(pts, {{2, 4}, {3, 4}, {3, 2}, {3, 0}, {0, 0}, {0, 4}});
  VertexRing out;
  const int top = corners_and_top(pts, ring, out);
  EXPECT_EQ(out, (VertexRing{1, 3, 4, 5}));
  // top is a position in out, not a point number; 5 is the point (0, 4), and the other candidate
  // is 1 at (3, 4).
  EXPECT_EQ(out[top], 5);  // of two level top vertices the left one
  // Slopes within 0.0005 of each other are one edge.
  PointTable p2;
  // The slopes are 0.00045 and 0.0004, so the vertex at x = 2 is dropped and four of the five
  // remain.
  const auto r2 = make_ring(p2, {{0, 4}, {2, 4.0009}, {4, 4.0017}, {4, 0}, {0, 0}});
  corners_and_top(p2, r2, out);
  EXPECT_EQ(out.size(), 4u);
}

TEST(Triangulation, PointsAreNotAddedTwice) {
  PointTable pts;
  EXPECT_EQ(add_point(pts, 1.0, 2.0), 0);
  // Both offsets are 0.0000009 and find the existing point; 0.000002 in x alone is enough for a
  // new one.
  EXPECT_EQ(add_point(pts, 1.0000009, 1.9999991), 0);
  EXPECT_EQ(add_point(pts, 1.000002, 2.0), 1);
  EXPECT_EQ(pts.count(), 2);
}

TEST(Triangulation, RingOperations) {
  PointTable pts;
  const auto ring = make_ring(pts, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {0.5, 2}});
  VertexRing out;
  // The result starts with the new point, goes on behind the key 2 and ends with the key itself.
  const int p = insert_point_after(pts, ring, out, 7.0, 7.0, 2);
  EXPECT_EQ(out, (VertexRing{p, 3, 4, 0, 1, 2}));
  // Without a match the ring is treated as if its first vertex were the key. The point (7, 7)
  // exists by now, so it keeps the number p.
  insert_point_after(pts, ring, out, 7.0, 7.0, 42);  // a key not on the ring
  EXPECT_EQ(out, (VertexRing{p, 1, 2, 3, 4, 0}));
  // Cutting from 0 to 2 drops the vertex between them; four remain, so the result is an ordinary
  // ring.
  EXPECT_FALSE(cut_ring(0, 2, ring, out));
  EXPECT_EQ(out, (VertexRing{0, 2, 3, 4}));
  VertexRing three;
  // Three vertices left over are reported by true and handed out through the last argument, while
  // out is emptied.
  EXPECT_TRUE(cut_ring(0, 3, ring, out, &three));
  EXPECT_TRUE(out.empty());
  EXPECT_EQ(three, (VertexRing{0, 3, 4}));
  // Only 0 and 4 would remain, which enclose nothing. An unknown key such as 9 gives the same
  // answer: false and an empty ring.
  EXPECT_FALSE(cut_ring(0, 4, ring, out));
  EXPECT_TRUE(out.empty());
  EXPECT_FALSE(cut_ring(0, 9, ring, out));
  EXPECT_TRUE(out.empty());
}

TEST(Triangulation, AnOutlineThatCannotBeDecomposedIsReportedByName) {
  Boxes boxes;
  PointTable pts;
  // A bow tie: its pieces cannot cover its (cancelling) signed area.
  const auto ring = make_ring(pts, {{0, 4}, {4, 0}, {4, 4}, {0, 0}});
  PieceList pieces;
  // The block name goes in as CP932, and the message is searched for it in UTF-8.
  EXPECT_EQ(stop_code([&] { triangulate_block(pts, ring, pieces, platform::to_cp932("蝶形")); }), 1);
  EXPECT_NE(boxes.last_text().find("ブロック 蝶形 の分割"), std::string::npos) << boxes.last_text();
}

TEST(Triangulation, CombSortKeepsEqualKeysInOrder) {
  std::vector<double> keys{5, 1, 3, 1, 0, 9, 3, 2, 8, 7, 6, 4, 1};
  std::vector<int> idx(keys.size());
  for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
  const auto original = keys;
  comb_sort_by_key(keys, idx);
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // idx travels with the keys: each entry must still lead to the place its key had before sorting.
  for (std::size_t i = 0; i < idx.size(); ++i) EXPECT_EQ(original[idx[i]], keys[i]);
}

}  // namespace
}  // namespace krq::stability::test
