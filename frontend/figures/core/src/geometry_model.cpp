/*
 * Edits and traces a drawing held as tables of points, segments, blocks and check points, linked
 * by slot number rather than by id. Deletion therefore marks an id and leaves the entry in place,
 * so slots stored elsewhere keep their meaning. A clicked position becomes a closed outline by
 * walking the segments; the outline can then be given a standard direction and first corner and
 * copied into a block. Removing a point or segment also removes the blocks built on it and their
 * links from check points.
 */
#include "krq/figures/geometry_model.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "krq/figures/plane_geometry.hpp"

namespace krq::figures {

using core::SuperstructureGeometry;

namespace {

bool live(int id) { return id >= 1; }

// Clamps a stored count to the table it describes, so loops stay in bounds: count 12 with 10 slots
// gives 10, and -1 gives 0.
int used_slots(int count, std::size_t size) {
  return std::max(0, std::min(count, static_cast<int>(size)));
}

// Before slot n is written: a table always keeps at least one spare slot after its last
// entry, growing by 10 slots at a time.
template <class T>
void make_room(std::vector<T>& table, int n) {
  while (static_cast<int>(table.size()) < n + 2) table.resize(table.size() + 10);
}

// The smallest positive id that none of the ids holds.
int new_id(const std::vector<int>& ids) {
  std::set<int> taken(ids.begin(), ids.end());
  int id = 1;
  while (taken.count(id)) ++id;
  return id;
}

// Absolute values keep the number of a deleted point taken, because deletion only flips its sign:
// ids 1, -2, 3 give 4, not 2.
int new_point_id(const SuperstructureGeometry& g) {
  std::vector<int> ids;
  for (int i = 0; i < used_slots(g.pointCount, g.points.size()); ++i)
    ids.push_back(std::abs(g.points[i].pointId));
  return new_id(ids);
}

int new_block_id(const SuperstructureGeometry& g) {
  std::vector<int> ids;
  for (int i = 0; i < used_slots(g.blockCount, g.blocks.size()); ++i)
    ids.push_back(std::abs(g.blocks[i].blockId));
  return new_id(ids);
}

int new_segment_id(const SuperstructureGeometry& g) {
  std::vector<int> ids;
  for (int i = 0; i < used_slots(g.segmentCount, g.segments.size()); ++i)
    ids.push_back(g.segments[i].segmentId);
  return new_id(ids);
}

int new_check_id(const SuperstructureGeometry& g) {
  std::vector<int> ids;
  for (int i = 0; i < used_slots(g.checkCount, g.checks.size()); ++i)
    ids.push_back(g.checks[i].checkId);
  return new_id(ids);
}

bool valid_point(const SuperstructureGeometry& g, int slot) {
  return slot >= 0 && slot < used_slots(g.pointCount, g.points.size());
}

// Looks for a negative id, so a slot with id 0 is not reused. On -1 the caller appends.
template <class T, class Id>
int first_deleted_slot(const std::vector<T>& table, int count, Id id) {
  for (int i = 0; i < used_slots(count, table.size()); ++i)
    if (id(table[i]) < 0) return i;
  return -1;
}

// Drops every occurrence and cuts the list to what count covers: {3, 5, 3} without 3 becomes {5}
// with count 1.
void remove_from_list(std::vector<int>& list, int& count, int value) {
  const int n = used_slots(count, list.size());
  std::vector<int> kept;
  for (int i = 0; i < n; ++i)
    if (list[i] != value) kept.push_back(list[i]);
  count = static_cast<int>(kept.size());
  list = kept;
}

}  // namespace

// Returns the new slot, or -1 for equal ends, a point slot out of range or a pair already joined
// in either direction. The table grows only when no deleted slot can be reused.
int AddSegment(SuperstructureGeometry& g, int start, int end) {
  if (start == end || !valid_point(g, start) || !valid_point(g, end)) return -1;
  const int n = used_slots(g.segmentCount, g.segments.size());
  for (int i = 0; i < n; ++i) {
    const auto& s = g.segments[i];
    if (!live(s.segmentId)) continue;
    if ((s.segmentP1 == start && s.segmentP2 == end) ||
        (s.segmentP1 == end && s.segmentP2 == start))
      return -1;
  }
  const int id = new_segment_id(g);
  int slot = first_deleted_slot(g.segments, g.segmentCount,
                                [](const core::StructureSegment& s) { return s.segmentId; });
  if (slot < 0) {
    slot = g.segmentCount;
    make_room(g.segments, slot);
    ++g.segmentCount;
  }
  g.segments[slot] = core::StructureSegment{id, start, end};
  return slot;
}

// Starts from the segment SelLine picks and returns the number of entries, the start point
// repeated at the end, so a triangle gives 4. A failure during the walk leaves a partial outline
// behind.
int TraceOutline(const SuperstructureGeometry& g, double x, double y, double radius,
                 std::vector<int>& outline, core::MessageSink& sink) {
  const int first = SelLine(g, x, y, radius);
  if (first < 0) return kTraceNothing;
  const auto& pts = g.points;
  int a = g.segments[first].segmentP1;
  int b = g.segments[first].segmentP2;
  const double ta = funAtn2(pts[a].pointX - x, pts[a].pointY - y, sink);
  if (ta == -100) return kTraceNothing;
  const double tb = funAtn2(pts[b].pointX - x, pts[b].pointY - y, sink);
  if (tb == -100) return kTraceNothing;
  // Both angles lie in (-pi, pi], so one added turn is enough. With the click at (0,0), a at
  // (-1,1) and b at (1,1), d is 135 - 45 = 90 degrees and the direction a to b stays.
  double d = ta - tb;
  if (d < 0) d += 2 * kPi;
  // The clicked position must lie on the right of the walking direction.
  if (d > kPi) std::swap(a, b);

  const int ns = used_slots(g.segmentCount, g.segments.size());
  int live_segments = 0;
  for (int i = 0; i < ns; ++i)
    if (live(g.segments[i].segmentId)) ++live_segments;
  // A walk that takes no segment twice in one direction closes within this many entries.
  const int entry_limit = 2 * live_segments + 1;

  outline.assign({a, b});
  int n = 2;
  int previous = a, current = b, segment = first;
  for (;;) {
    const double px = pts[previous].pointX, py = pts[previous].pointY;
    const double cx = pts[current].pointX, cy = pts[current].pointY;
    double best = 999.9;
    int winner = -1, winner_segment = -1;
    for (int i = 0; i < ns; ++i) {
      const auto& s = g.segments[i];
      // The segment just walked is left out; its angle from the way back would be 0 and it would
      // win.
      if (i == segment || !live(s.segmentId)) continue;
      int v;
      if (s.segmentP1 == current)
        v = s.segmentP2;
      else if (s.segmentP2 == current)
        v = s.segmentP1;
      else
        continue;
      const double alpha = funAtn2(px - cx, py - cy, sink);
      if (alpha == -100) return kTraceNothing;
      const double beta = funAtn2(pts[v].pointX - cx, pts[v].pointY - cy, sink);
      if (beta == -100) return kTraceNothing;
      // Counter-clockwise angle from the way back to the candidate: the smallest is the
      // sharpest right turn; on a tie the later slot wins.
      double t = beta - alpha;
      // Heading along +x, the way back lies at 180 degrees: a right turn gives 90, straight on
      // 180, a left turn 270.
      if (t < 0) t += 2 * kPi;
      if (t <= best) {
        best = t;
        winner = v;
        winner_segment = i;
      }
    }
    if (winner < 0) return kTraceRefused;  // a dead end: no closed outline here
    outline.push_back(winner);
    ++n;
    if (winner == outline[0]) break;
    if (n >= entry_limit) return kTraceRefused;  // walking a loop that misses the start
    previous = current;
    current = winner;
    segment = winner_segment;
  }
  if (std::fabs(OutlineDoubleArea(g, outline, n)) * 0.5 < 1e-6) return kTraceRefused;
  return n;
}

// Shoelace sum, positive for a counter-clockwise outline with y upward. It adds no closing edge,
// so the first point must be repeated at the end: (0,0), (1,0), (1,1), (0,0) gives 1, twice the
// area 0.5.
double OutlineDoubleArea(const SuperstructureGeometry& g, const std::vector<int>& outline,
                         int n) {
  double a = 0;
  for (int k = 0; k + 1 < n && k + 1 < static_cast<int>(outline.size()); ++k) {
    const auto& p = g.points[outline[k]];
    const auto& q = g.points[outline[k + 1]];
    a += p.pointX * q.pointY - q.pointX * p.pointY;
  }
  return a;
}

// Brings an outline to one form: clockwise with y upward, starting at the lowest corner and, among
// corners within 0.00001 of that height, the leftmost. The early return also keeps the modulo
// below from dividing by zero.
void StoreOrderOutline(const SuperstructureGeometry& g, std::vector<int>& outline, int n) {
  if (n < 2 || static_cast<int>(outline.size()) < n) return;
  // The editor treats every trace as closed.
  outline[n - 1] = outline[0];
  if (OutlineDoubleArea(g, outline, n) > 0) std::reverse(outline.begin(), outline.begin() + n);
  const int corners = n - 1;
  double lowest = 99999.9;
  for (int i = 0; i < corners; ++i)
    if (g.points[outline[i]].pointY < lowest) lowest = g.points[outline[i]].pointY;
  double leftmost = 99999.9;
  int k = 0;
  for (int i = 0; i < corners; ++i) {
    const auto& p = g.points[outline[i]];
    if (std::fabs(p.pointY - lowest) < 0.00001 && p.pointX < leftmost) {
      leftmost = p.pointX;
      k = i;
    }
  }
  std::vector<int> rotated(n);
  // The closing entry stays out of the rotation and is written again afterwards. With 4 corners
  // and k = 2 the order becomes 2, 3, 0, 1, then 2.
  for (int i = 0; i < corners; ++i) rotated[i] = outline[(i + k) % corners];
  rotated[n - 1] = rotated[0];
  std::copy(rotated.begin(), rotated.end(), outline.begin());
}

// Copies the outline as given, without ordering or closing it; the deletion functions rely on the
// first point being repeated at the end.
int AddBlock(SuperstructureGeometry& g, const std::vector<int>& outline, int n, double lx,
             double ly) {
  const int id = new_block_id(g);
  int slot = first_deleted_slot(g.blocks, g.blockCount,
                                [](const core::StructureBlock& b) { return b.blockId; });
  if (slot < 0) {
    slot = g.blockCount;
    make_room(g.blocks, slot);
    ++g.blockCount;
  }
  core::StructureBlock b;
  b.blockId = id;
  b.blockLabelX = lx;
  b.blockLabelY = ly;
  b.blockPointCount = n;
  b.blockPoints.assign(outline.begin(),
                      outline.begin() + std::min(n, static_cast<int>(outline.size())));
  g.blocks[slot] = b;
  return slot;
}

// Also deletes live blocks that have this segment as an edge in either direction. DeleteBlock does
// not resize the block table, so blk stays valid.
void DeleteSegment(SuperstructureGeometry& g, int segment) {
  if (segment < 0 || segment >= used_slots(g.segmentCount, g.segments.size())) return;
  auto& s = g.segments[segment];
  s.segmentId = core::kDeletedId;
  const int p1 = s.segmentP1, p2 = s.segmentP2;
  for (int b = 0; b < used_slots(g.blockCount, g.blocks.size()); ++b) {
    const auto& blk = g.blocks[b];
    if (!live(blk.blockId)) continue;
    const int n = used_slots(blk.blockPointCount, blk.blockPoints.size());
    for (int k = 0; k + 1 < n; ++k) {
      const int u = blk.blockPoints[k], v = blk.blockPoints[k + 1];
      if ((u == p1 && v == p2) || (u == p2 && v == p1)) {
        DeleteBlock(g, b);
        break;
      }
    }
  }
}

// Check points store block slots. The links must go here, because AddBlock may reuse the slot and
// old links would then point to a different block.
void DeleteBlock(SuperstructureGeometry& g, int block) {
  if (block < 0 || block >= static_cast<int>(g.blocks.size())) return;
  g.blocks[block].blockId = core::kDeletedId;
  RemoveBlockFromCheckPoints(block, g);
}

void RemoveBlockFromCheckPoints(int block, SuperstructureGeometry& g) {
  for (int c = 0; c < used_slots(g.checkCount, g.checks.size()); ++c) {
    auto& k = g.checks[c];
    if (live(k.checkId)) remove_from_list(k.checkBlocks, k.checkBlockCount, block);
  }
}

// Appends without reusing deleted slots, yet takes the lowest free id, so a later slot can carry a
// smaller id.
int AddCheckPoint(SuperstructureGeometry& g, int point) {
  const int id = new_check_id(g);
  const int slot = g.checkCount;
  make_room(g.checks, slot);
  core::StructureCheckPoint k;
  k.checkId = id;
  k.checkPoint = point;
  g.checks[slot] = k;
  ++g.checkCount;
  return slot;
}

namespace {

void set_marked(std::vector<int>& list, int& count, const std::vector<MarkedItem>& items) {
  list.clear();
  for (const auto& item : items)
    if (item.marker > 0) list.push_back(item.slot);
  count = static_cast<int>(list.size());
}

}  // namespace

void SetRelatedBlocks(SuperstructureGeometry& g, int check, const std::vector<MarkedItem>& items) {
  if (check < 0 || check >= static_cast<int>(g.checks.size())) return;
  auto& k = g.checks[check];
  set_marked(k.checkBlocks, k.checkBlockCount, items);
}

void SetActionPoints(SuperstructureGeometry& g, int check, const std::vector<MarkedItem>& items) {
  if (check < 0 || check >= static_cast<int>(g.checks.size())) return;
  auto& k = g.checks[check];
  set_marked(k.checkActionPoints, k.checkActionCount, items);
}

// Closes the gap in the numbering: with live ids 1, 3 and 2, deleting 2 turns 3 into 2. An already
// deleted entry returns early, as its negative id would lower all the others.
void DeleteCheckPoint(SuperstructureGeometry& g, int check) {
  if (check < 0 || check >= used_slots(g.checkCount, g.checks.size())) return;
  const int id = g.checks[check].checkId;
  g.checks[check].checkId = core::kDeletedId;
  if (!live(id)) return;
  // Lower the ids above the deleted one wherever their slots are: after a cascade
  // deletion and a new registration ids no longer rise with the slots.
  for (int c = 0; c < used_slots(g.checkCount, g.checks.size()); ++c) {
    auto& k = g.checks[c];
    if (live(k.checkId) && k.checkId > id) --k.checkId;
  }
}

// A non-negative s moves that point and keeps its id; a negative s appends a new one. Returns the
// slot, or -1 if s lies beyond the table.
int Set_Xy_Point(SuperstructureGeometry& g, int s, double x, double y) {
  if (s >= 0) {
    if (s >= static_cast<int>(g.points.size())) return -1;
    g.points[s].pointX = x;
    g.points[s].pointY = y;
    return s;
  }
  const int id = new_point_id(g);
  const int slot = g.pointCount;
  make_room(g.points, slot);
  g.points[slot] = core::StructurePoint{id, x, y};
  ++g.pointCount;
  return slot;
}

// Negating the id keeps the number reserved. Segments ending here, blocks with this corner and
// check points standing on it are marked deleted, and the point leaves the action lists. Check ids
// are not renumbered.
void Del_Xy_Cascade(SuperstructureGeometry& g, int point) {
  if (!valid_point(g, point)) return;
  auto& p = g.points[point];
  if (p.pointId > 0) p.pointId = -p.pointId;
  for (int i = 0; i < used_slots(g.segmentCount, g.segments.size()); ++i) {
    auto& s = g.segments[i];
    if (live(s.segmentId) && (s.segmentP1 == point || s.segmentP2 == point))
      s.segmentId = core::kDeletedId;
  }
  for (int b = 0; b < used_slots(g.blockCount, g.blocks.size()); ++b) {
    auto& blk = g.blocks[b];
    if (!live(blk.blockId)) continue;
    const int n = used_slots(blk.blockPointCount, blk.blockPoints.size());
    bool on = false;
    for (int k = 0; k + 1 < n; ++k)
      if (blk.blockPoints[k] == point) on = true;
    if (on) {
      blk.blockId = core::kDeletedId;
      RemoveBlockFromCheckPoints(b, g);
    }
  }
  for (int c = 0; c < used_slots(g.checkCount, g.checks.size()); ++c) {
    auto& k = g.checks[c];
    if (live(k.checkId)) remove_from_list(k.checkActionPoints, k.checkActionCount, point);
  }
  for (int c = 0; c < used_slots(g.checkCount, g.checks.size()); ++c) {
    auto& k = g.checks[c];
    if (live(k.checkId) && k.checkPoint == point) k.checkId = core::kDeletedId;
  }
}

}  // namespace krq::figures
