/*
 * Turns the blocks related to a check level into weight rows, moments and the lines that show how
 * each block was divided. Outlines are first clipped at a depth into the parts above or below it.
 * weigh_block_parts then has each part split into rectangles and triangles, measures these from
 * the check point and sums the rows. The steps share one point table that grows as they add
 * points, so the point numbers in a ring or piece are only meaningful together with that same
 * table.
 */
#include "krq/stability/blocks.hpp"

#include <cmath>
#include <string>
#include <utility>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/stability/geometry.hpp"

namespace krq::stability {

namespace {

double r3(double x) { return frame::round_decimal(x, 3.0); }

// Names are compared as CP932 bytes and converted to UTF-8 only for the message. No return follows
// fail, so this function relies on fail not coming back.
const Block& find_block(const std::vector<Block>& blocks, const std::string& name) {
  for (const auto& b : blocks) {
    if (b.name == name) return b;
  }
  frame::fail("このブロック名は入力されていません. " + platform::to_utf8(name) + "\n");
}

// Walks each closed outline and keeps the stretch on the wanted side, adding a point wherever it
// crosses the level. A vertex exactly on the level does not count as inside. For the square (0,0),
// (0,2), (2,2), (2,0) cut below level 1, the walk writes (0,0), the crossing (0,1), the crossing
// (2,1), (2,0) and (0,0) again, whose repeat is dropped. An outline that crosses several times
// still gives one ring, joined along the level.
BlockPartList clip_parts(PointTable& pts, const std::vector<Block>& blocks,
                         const CheckLevel& level, double depth, bool above, int weight_choice) {
  const double lv = frame::depth_below_datum(depth);
  BlockPartList list;
  for (const auto& name : level.related) {
    const Block& b = find_block(blocks, name);
    VertexRing walk = b.outline;
    walk.push_back(b.outline.front());
    auto inside = [&](int v) { return above ? pts.y[v] > lv : pts.y[v] < lv; };
    auto crossing = [&](int from, int to) {
      double x = 0.0;
      // y is passed as the abscissa, so the result is x at the level. One end is inside and the
      // other is not, so their y values differ and the slope is finite.
      frame::interpolate_linear(pts.y[from], pts.x[from], pts.y[to], pts.x[to], lv, x);
      return add_point(pts, x, lv);
    };
    VertexRing written;
    bool outside = false, seen = false;
    int prev = -1;
    for (int v : walk) {
      if (inside(v)) {
        seen = true;
        if (outside) {
          written.push_back(crossing(prev, v));
          if (!(std::fabs(pts.y[v] - lv) < 0.00001)) written.push_back(v);
          outside = false;
        } else {
          written.push_back(v);
        }
      } else if (outside || !seen) {
        // An outline that starts outside has nothing to close yet, so only the state changes. This
        // also keeps crossing from being called while prev is still -1.
        outside = true;
      } else {
        written.push_back(std::fabs(pts.y[v] - lv) > 0.00001 ? crossing(prev, v) : v);
        outside = true;
      }
      prev = v;
    }
    // Fewer than three points enclose no area, so a block lying wholly on the other side leaves no
    // part at all.
    if (written.size() > 2) {
      if (written.back() == written.front()) written.pop_back();
      BlockPart part;
      part.name = b.name;
      // Above the cut the air weight applies and weight_choice is not read. Below it, choice 1
      // takes the difference w_sat − w_under, any other value the full w_sat.
      part.unit_weight = above ? b.w_air : (weight_choice == 1 ? b.w_sat - b.w_under : b.w_sat);
      part.ring = std::move(written);
      list.push_back(std::move(part));
    }
  }
  return list;
}

}  // namespace

BlockPartList clip_parts_below(PointTable& pts, const std::vector<Block>& blocks,
                               const CheckLevel& level, double depth, int weight_choice) {
  return clip_parts(pts, blocks, level, depth, false, weight_choice);
}

BlockPartList clip_parts_above(PointTable& pts, const std::vector<Block>& blocks,
                               const CheckLevel& level, double depth) {
  return clip_parts(pts, blocks, level, depth, true, 0);
}

// Appends one row per piece with base, height and the centroid's arms from (x0, y0); weights are
// filled in later by weigh_block_parts. The branches depend on the corner order, since b and h are
// signed differences. For corners (0,0), (0,3), (6,3) the right angle is at corner 2, so b = 6, h
// = 3 and the centroid lies at (2, 2).
void piece_geometry(double x0, double y0, const PointTable& pts, double unit_weight,
                    const PieceList& pieces, WeightTable& table) {
  auto eq = [](double u, double v) { return std::fabs(u - v) < 0.00001; };
  for (const auto& pc : pieces) {
    WeightRow r;
    r.mark = pc.mark;
    r.shape = pc.shape;
    r.gamma = unit_weight;
    const int c1 = pc.corner[0], c2 = pc.corner[1], c3 = pc.corner[2];
    const double x1 = pts.x[c1], y1 = pts.y[c1], x2 = pts.x[c2], y2 = pts.y[c2],
                 x3 = pts.x[c3], y3 = pts.y[c3];
    if (pc.shape == 2) {
      r.b = r3(x3 - x2);
      r.h = r3(y2 - y1);
      r.arm_x = r3(r.b / 2.0 + x1) - x0;
      r.arm_y = r3(r.h / 2.0 + y1) - y0;
    } else if (eq(y2, y3) && eq(x3, x1)) {
      r.b = r3(x3 - x2);
      r.h = r3(y3 - y1);
      r.arm_x = r3(x1 - r.b / 3.0) - x0;
      r.arm_y = r3(y3 - r.h / 3.0) - y0;
    } else if (eq(y2, y3) && eq(x1, x2)) {
      r.b = r3(x3 - x2);
      r.h = r3(y2 - y1);
      r.arm_x = r3(r.b / 3.0 + x1) - x0;
      r.arm_y = r3(y2 - r.h / 3.0) - y0;
    } else if (eq(y1, y3) && eq(x2, x3)) {
      r.b = r3(x3 - x1);
      r.h = r3(y2 - y3);
      r.arm_x = r3(x3 - r.b / 3.0) - x0;
      r.arm_y = r3(r.h / 3.0 + y1) - y0;
    } else if (eq(y1, y3) && eq(x1, x2)) {
      r.b = r3(x3 - x1);
      r.h = r3(y2 - y1);
      r.arm_x = r3(r.b / 3.0 + x1) - x0;
      r.arm_y = r3(r.h / 3.0 + y1) - y0;
    } else {
      // A triangle without a matching right angle takes its longest side as base and gets its
      // height from Heron's area. Sides 3, 4 and 5 give s = 6, area 6, b = 5 and h = 2·6/5 = 2.4,
      // so b·h/2 returns the area.
      const double s1 = length_and_angle(x1, y1, x2, y2).first;
      const double s2 = length_and_angle(x2, y2, x3, y3).first;
      const double s3 = length_and_angle(x3, y3, x1, y1).first;
      double L = -1.0;
      for (double s : {s1, s2, s3}) {
        if (L < s) L = s;
      }
      const double s = (s1 + s2 + s3) / 2.0;
      // A sliver rounds the radicand below zero: its area is 0, not a NaN.
      const double radicand = std::max(0.0, s * (s - s1) * (s - s2) * (s - s3));
      r.b = r3(L);
      r.h = r.b != 0.0 ? r3(2.0 * std::sqrt(radicand) / r.b) : 0.0;
      // The centroid is the intersection of two medians, each running from a corner to the
      // midpoint of the opposite side.
      const double a1 = length_and_angle(x1, y1, (x2 + x3) / 2.0, (y2 + y3) / 2.0).second;
      const double a2 = length_and_angle(x2, y2, (x1 + x3) / 2.0, (y1 + y3) / 2.0).second;
      double cx = 0.0, cy = 0.0;
      frame::intersect_lines_by_angle(x1, y1, a1, x2, y2, a2, cx, cy);
      r.arm_x = r3(cx) - x0;
      r.arm_y = r3(cy) - y0;
    }
    table.rows.push_back(r);
  }
}

namespace {

using Edge = std::pair<int, int>;

bool on_edge(const PointTable& pts, const Edge& e, int p) {
  const auto [len, ang] = length_and_angle(pts.x[e.first], pts.y[e.first], pts.x[e.second],
                                           pts.y[e.second]);
  const auto [u, v] = to_axis_frame(pts.x[e.first], pts.y[e.first], ang, pts.x[p], pts.y[p]);
  return -0.0001 < u && u < len + 0.0001 && std::fabs(v) < 0.0001;
}

// Collects the start points of edges that lie on the side from s to e, ordered by distance from s.
// Reading only the start is enough for the outline, because in a closed ring each vertex starts
// one edge.
std::vector<int> points_on_side(PointTable& pts, int s, int e, const std::vector<Edge>& edges) {
  const auto [len, ang] = length_and_angle(pts.x[s], pts.y[s], pts.x[e], pts.y[e]);
  std::vector<double> keys;
  std::vector<int> numbers;
  for (const auto& edge : edges) {
    // The coordinates are copied because add_point may grow the table's vectors, which would leave
    // references dangling.
    const double px = pts.x[edge.first], py = pts.y[edge.first];
    const auto [u, v] = to_axis_frame(pts.x[s], pts.y[s], ang, px, py);
    if (-0.0001 < u && u < len + 0.0001 && std::fabs(v) < 0.0001) {
      numbers.push_back(add_point(pts, px, py));
      keys.push_back(u);
    }
  }
  if (numbers.size() > 1) {
    std::vector<int> order(numbers.size());
    for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    comb_sort_by_key(keys, order);
    std::vector<int> sorted;
    for (int k : order) sorted.push_back(numbers[k]);
    numbers = std::move(sorted);
  }
  return numbers;
}

// A segment is already drawn when both its ends lie on one and the same edge. Ends on two
// different edges do not count, even if those edges are collinear.
bool is_new_division_line(const PointTable& pts, const std::vector<Edge>& edges, int p1, int p2) {
  for (const auto& e : edges) {
    const int tally = (on_edge(pts, e, p1) ? 1 : 0) + (on_edge(pts, e, p2) ? 1 : 0);
    if (tally == 2) return false;
  }
  return true;
}

}  // namespace

// Collects in work the piece sides that are neither on the outline nor drawn before. Sides are cut
// at known points first: a side from 0 to 4 along edges 0–2 and 2–4 would otherwise match neither
// edge and pass as new. Accepted lines join edges, so a side shared by two pieces is drawn once.
void division_lines(PointTable& pts, const PieceList& pieces, const VertexRing& part,
                    DivisionLineList& work) {
  std::vector<Edge> edges;
  const int n = static_cast<int>(part.size());
  for (int i = 0; i < n; ++i) edges.emplace_back(part[i], part[(i + 1) % n]);
  for (const auto& pc : pieces) {
    const int k = pc.shape == 2 ? 4 : 3;
    std::vector<Edge> segments;
    for (int i = 0; i < k; ++i) {
      const int s = pc.corner[i], e = pc.corner[(i + 1) % k];
      const auto on = points_on_side(pts, s, e, edges);
      if (on.size() >= 2) {
        if (on.front() != s) segments.emplace_back(s, on.front());
        for (std::size_t m = 0; m + 1 < on.size(); ++m) segments.emplace_back(on[m], on[m + 1]);
        if (on.back() != e) segments.emplace_back(on.back(), e);
      } else {
        segments.emplace_back(s, e);
      }
    }
    for (const auto& sg : segments) {
      if (is_new_division_line(pts, edges, sg.first, sg.second)) {
        edges.push_back(sg);
        work.push_back({pts.x[sg.first], pts.y[sg.first], pts.x[sg.second], pts.y[sg.second]});
      }
    }
  }
}

int weigh_block_parts(PointTable& pts, const CheckLevel& level, const BlockPartList& parts,
                      double kh, WeightTable& table, DivisionLineList& lines) {
  table = WeightTable{};
  table.kh = kh;
  lines.clear();
  const double x0 = pts.x[level.point], y0 = pts.y[level.point];
  for (const auto& name : level.related) {
    const BlockPart* part = nullptr;
    for (const auto& p : parts) {
      if (p.name == name) {
        part = &p;
        break;
      }
    }
    // Clipping leaves no part for a block without area on this side of the cut.
    if (!part) continue;
    PieceList pieces;
    triangulate_block(pts, part->ring, pieces, part->name);
    piece_geometry(x0, y0, pts, part->unit_weight, pieces, table);
    DivisionLineList work;
    division_lines(pts, pieces, part->ring, work);
    lines.insert(lines.end(), work.begin(), work.end());
  }
  for (auto& r : table.rows) {
    r.b = r3(r.b);
    r.h = r3(r.h);
    // A triangle with b = 6, h = 3 and γ = 2.3 gives 41.4/2 = 20.7; with kh = 0.1 its horizontal
    // force is 2.07. Pieces whose mark is not 1 are subtracted, and the minus sign carries into
    // force and moments. Totals add rounded row values, so they agree with the rows.
    double w = r.b * r.h * r.gamma;
    if (r.shape != 2) w /= 2.0;
    w = r3(w);
    if (r.mark != 1) w = -w;
    r.w = w;
    r.hforce = r3(r.w * kh);
    table.sum_w += r3(r.w);
    table.sum_h += r3(r.hforce);
    r.w_arm = r3(r.w * r.arm_x);
    r.h_arm = r3(r.hforce * r.arm_y);
    table.sum_w_arm += r.w_arm;
    table.sum_h_arm += r.h_arm;
  }
  return 0;
}

// Comb sort, ascending, moving indices along with keys; keys needs at least as many entries as
// indices. For 12 items the gaps run 11, 8, 6, 4, 3, 2, 1, a first gap of 9 being raised to 11.
// Only a pass at gap 1 without swaps ends the loop, which guarantees the order. Equal keys may
// change places.
void comb_sort_by_key(std::vector<double>& keys, std::vector<int>& indices) {
  const int n = static_cast<int>(indices.size());
  int gap = n;
  for (;;) {
    gap = static_cast<int>(gap / 1.3);
    if (gap == 0) gap = 1;
    if (gap == 9 || gap == 10) gap = 11;
    int swaps = 0;
    for (int j = 0; j < n - gap; ++j) {
      if (keys[j] > keys[j + gap]) {
        std::swap(keys[j], keys[j + gap]);
        std::swap(indices[j], indices[j + gap]);
        ++swaps;
      }
    }
    if (swaps == 0 && gap <= 1) break;
  }
}

}  // namespace krq::stability
