// The operations on the superstructure tables: slots, ids, cascades, the outline walk
// and the stored outline, and what the project file and GOGAN.CAL make of the result.
#include <gtest/gtest.h>

#include <cmath>

#include "figure_fixtures.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/project_file.hpp"
#include "krq/figures/geometry_model.hpp"

using namespace krq::core;
using namespace krq::figures;
using figure_fixtures::ids_of;
using figure_fixtures::make_geometry;
using figure_fixtures::Recorder;
using figure_fixtures::sample_project;

namespace {

// The rectangle (0, 0), (4, 0), (4, 2), (0, 2) of four segments.
SuperstructureGeometry rectangle() {
  return make_geometry({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
}

std::vector<int> segment_ids(const SuperstructureGeometry& g) {
  std::vector<int> ids;
  for (int i = 0; i < g.segmentCount; ++i) ids.push_back(g.segments[i].segmentId);
  return ids;
}

std::vector<int> block_ids(const SuperstructureGeometry& g) {
  std::vector<int> ids;
  for (int i = 0; i < g.blockCount; ++i) ids.push_back(g.blocks[i].blockId);
  return ids;
}

std::vector<int> check_ids(const SuperstructureGeometry& g) {
  std::vector<int> ids;
  for (int i = 0; i < g.checkCount; ++i) ids.push_back(g.checks[i].checkId);
  return ids;
}

}  // namespace

TEST(TraceOutline, SampleFillTracedClockwiseFromInside) {
  const SuperstructureGeometry& g = sample_project().structure;
  Recorder r;
  std::vector<int> outline;
  const double radius = 50 / 30.75;
  int n = TraceOutline(g, 7, 1.5, radius, outline, r);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(ids_of(g, outline, n), (std::vector<int>{4, 8, 2, 3, 4}));
  EXPECT_NEAR(OutlineDoubleArea(g, outline, n) / 2, -28.5, 1e-9);
  StoreOrderOutline(g, outline, n);
  EXPECT_EQ(ids_of(g, outline, n), (std::vector<int>{8, 2, 3, 4, 8}));

  // Clicked above the apron: counter-clockwise around the whole section, stored clockwise
  // from its lowest, leftmost corner.
  n = TraceOutline(g, 7, 3.5, radius, outline, r);
  ASSERT_EQ(n, 8);
  EXPECT_EQ(ids_of(g, outline, n), (std::vector<int>{3, 2, 1, 7, 6, 5, 4, 3}));
  EXPECT_NEAR(OutlineDoubleArea(g, outline, n) / 2, 48, 1e-9);
  StoreOrderOutline(g, outline, n);
  EXPECT_EQ(ids_of(g, outline, n), (std::vector<int>{7, 1, 2, 3, 4, 5, 6, 7}));
  EXPECT_TRUE(r.shown.empty());
}

TEST(TraceOutline, RectangleStoredTheSameFromEitherSide) {
  const SuperstructureGeometry g = rectangle();
  struct Case {
    const char* name;
    double x, y;
    double area;
  } cases[] = {
      {"inside, near the bottom", 2, 0.3, -8},
      {"inside, near the right side", 3.7, 1, -8},
      {"just below the bottom", 2, -0.1, 8},
      {"just left of the left side", -0.2, 1.5, 8},
  };
  for (const auto& c : cases) {
    Recorder r;
    std::vector<int> outline;
    const int n = TraceOutline(g, c.x, c.y, 1.0, outline, r);
    ASSERT_EQ(n, 5) << c.name;
    EXPECT_EQ(outline[4], outline[0]) << c.name;
    EXPECT_NEAR(OutlineDoubleArea(g, outline, n) / 2, c.area, 1e-12) << c.name;
    StoreOrderOutline(g, outline, n);
    // Clockwise from (0, 0): up the left side first.
    EXPECT_EQ(ids_of(g, outline, n), (std::vector<int>{1, 4, 3, 2, 1})) << c.name;
  }
}

TEST(TraceOutline, LowestCornersWithinTheToleranceStartAtTheLeftOne) {
  // The bottom corners differ by 0.000005 m: the left one comes first although it is
  // the higher one.
  const SuperstructureGeometry g = make_geometry(
      {{4, 0}, {4, 2}, {0, 2}, {0, 0.000005}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
  Recorder r;
  std::vector<int> outline;
  const int n = TraceOutline(g, 2, 1, 2.0, outline, r);
  ASSERT_EQ(n, 5);
  StoreOrderOutline(g, outline, n);
  EXPECT_EQ(ids_of(g, outline, n), (std::vector<int>{4, 3, 2, 1, 4}));
}

TEST(TraceOutline, EqualTurnsTakeTheLaterSlotAndAnEndlessWalkIsRefused) {
  // Two segments leave corner (4, 0) upwards along one line, to (4, 2) and to (4, 1);
  // (4, 1) is joined to (0, 2). Walking below the bottom from (0, 0), the turn at (4, 0)
  // is a tie that the later slot wins.
  Recorder r;
  std::vector<int> outline;
  // Later slot to (4, 2): the outer boundary closes.
  const SuperstructureGeometry closes = make_geometry(
      {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {4, 1}}, {{0, 1}, {1, 4}, {2, 3}, {3, 0}, {1, 2}, {4, 3}});
  const int n = TraceOutline(closes, 2, -0.2, 1.0, outline, r);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(ids_of(closes, outline, n), (std::vector<int>{1, 2, 3, 4, 1}));
  // Later slot to (4, 1): the walk circles (4, 0), (4, 1), (0, 2), (4, 2) for ever
  // without coming back to (0, 0); the bound on the entries ends it.
  const SuperstructureGeometry loops = make_geometry(
      {{0, 0}, {4, 0}, {4, 2}, {0, 2}, {4, 1}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {1, 4}, {4, 3}});
  EXPECT_EQ(TraceOutline(loops, 2, -0.2, 1.0, outline, r), kTraceRefused);
  EXPECT_TRUE(r.shown.empty());
}

TEST(TraceOutline, RefusesWhatIsNoClosedOutline) {
  struct Case {
    const char* name;
    SuperstructureGeometry g;
    double x, y;
    int result;
    std::size_t warnings;
  } cases[] = {
      {"no segment within reach", rectangle(), 10, 10, kTraceNothing, 0},
      {"click on a corner", rectangle(), 0.0005, 0.0005, kTraceNothing, 1},
      {"open chain: a dead end",
       make_geometry({{0, 0}, {4, 0}, {4, 2}, {0, 2}}, {{0, 1}, {1, 2}, {2, 3}}), 2, 1,
       kTraceRefused, 0},
      {"a lone segment", make_geometry({{0, 0}, {4, 0}}, {{0, 1}}), 2, 1, kTraceRefused, 0},
      {"collinear triangle: no area",
       make_geometry({{0, 0}, {1, 0}, {2, 0}}, {{0, 1}, {1, 2}, {2, 0}}), 0.5, 0.5,
       kTraceRefused, 0},
  };
  for (auto& c : cases) {
    Recorder r;
    std::vector<int> outline;
    EXPECT_EQ(TraceOutline(c.g, c.x, c.y, 1.0, outline, r), c.result) << c.name;
    EXPECT_EQ(r.shown.size(), c.warnings) << c.name;
  }
}

TEST(AddSegment, RefusesDuplicatesAndReusesDeletedSlots) {
  SuperstructureGeometry g = rectangle();
  EXPECT_EQ(AddSegment(g, 2, 2), -1);
  EXPECT_EQ(AddSegment(g, 1, 0), -1);  // segment 1 the other way round
  EXPECT_EQ(AddSegment(g, 2, 3), -1);
  EXPECT_EQ(g.segmentCount, 4);

  g.segments[1].segmentId = kDeletedId;
  EXPECT_EQ(AddSegment(g, 0, 2), 1);  // the deleted slot, and its id
  EXPECT_EQ(segment_ids(g), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(AddSegment(g, 1, 3), 4);  // appended with the next free id
  EXPECT_EQ(segment_ids(g), (std::vector<int>{1, 2, 3, 4, 5}));
  // With segment 2 in a deleted slot and a new segment taking it again, the old pair may
  // be added anew.
  EXPECT_EQ(g.segments[1].segmentP1, 0);
  EXPECT_EQ(g.segments[1].segmentP2, 2);
}

TEST(AddSegment, TheEleventhSegmentGrowsTheTableByTen) {
  SuperstructureGeometry g;
  for (int i = 0; i < 12; ++i) Set_Xy_Point(g, -1, i, 0);
  ASSERT_EQ(g.segments.size(), 11u);
  for (int i = 0; i < 10; ++i) ASSERT_EQ(AddSegment(g, i, i + 1), i);
  EXPECT_EQ(g.segments.size(), 11u);
  EXPECT_EQ(AddSegment(g, 10, 11), 10);
  EXPECT_EQ(g.segments.size(), 21u);
  EXPECT_EQ(g.segments[3].segmentP1, 3);
  EXPECT_EQ(g.segmentCount, 11);
}

TEST(AddBlock, TakesTheDeletedSlotAndItsLetter) {
  SuperstructureGeometry g = sample_project().structure;
  DeleteBlock(g, 1);  // 裏込土, id 2
  const std::vector<int> outline = {7, 1, 2, 3, 7};
  const int slot = AddBlock(g, outline, 5, 7.25, 1.5);
  EXPECT_EQ(slot, 1);
  EXPECT_EQ(g.blocks[1].blockId, 2);
  EXPECT_EQ(g.blocks[1].blockPoints, outline);
  EXPECT_EQ(g.blocks[1].blockPointCount, 5);
  EXPECT_EQ(g.blocks[1].blockWeight, (std::array<double, 4>{}));
  EXPECT_EQ(g.blockCount, 3);
  // Appended: the next id.
  EXPECT_EQ(AddBlock(g, outline, 5, 1, 1), 3);
  EXPECT_EQ(block_ids(g), (std::vector<int>{1, 2, 3, 4}));
}

TEST(DeleteSegment, DeletesTheBlocksBuiltOnIt) {
  struct Case {
    const char* name;
    int segment;
    std::vector<int> blocks;
    int related;  // related blocks left with check point 1
  } cases[] = {
      // Segment 8-4 is a side of 裏込土 (its pair 4, 8) and of 床版 (its first pair).
      {"inner segment 8-4", 9, {1, kDeletedId, kDeletedId}, 1},
      // Segment 2-8: a side of 前趾 and the closing side of 裏込土.
      {"inner segment 2-8", 7, {kDeletedId, kDeletedId, 3}, 0},
      // Segment 1-2 only bounds 前趾; 裏込土 shares its point 2 and stays.
      {"apron 1-2", 0, {kDeletedId, 2, 3}, 0},
  };
  for (const auto& c : cases) {
    SuperstructureGeometry g = sample_project().structure;
    DeleteSegment(g, c.segment);
    EXPECT_EQ(g.segments[c.segment].segmentId, kDeletedId) << c.name;
    EXPECT_EQ(block_ids(g), c.blocks) << c.name;
    EXPECT_EQ(g.checks[0].checkBlockCount, c.related) << c.name;
    EXPECT_EQ(live_points(g), 8) << c.name;
    EXPECT_EQ(live_segments(g), 9) << c.name;
  }
}

TEST(RemoveBlockFromCheckPoints, LaterEntriesMoveUp) {
  SuperstructureGeometry g;
  g.checkCount = 2;
  g.checks[0] = StructureCheckPoint{1, 0, 3, {2, 5, 7}, 0, {}, 0.5};
  g.checks[1] = StructureCheckPoint{2, 0, 2, {5, 5}, 0, {}, 0.5};
  RemoveBlockFromCheckPoints(5, g);
  EXPECT_EQ(g.checks[0].checkBlocks, (std::vector<int>{2, 7}));
  EXPECT_EQ(g.checks[0].checkBlockCount, 2);
  EXPECT_EQ(g.checks[1].checkBlockCount, 0);
}

TEST(DeleteCheckPoint, LowersTheGreaterIdsOnly) {
  SuperstructureGeometry g = sample_project().structure;
  AddCheckPoint(g, 0);  // id 3
  DeleteCheckPoint(g, 1);
  EXPECT_EQ(check_ids(g), (std::vector<int>{1, kDeletedId, 2}));

  // A cascade deletion keeps the ids; the new check point takes the free id 1, in the
  // last slot. Deleting id 2 then lowers id 3 but leaves id 1 alone (lowering every later
  // slot would turn it into 0 and lose it).
  g = sample_project().structure;
  AddCheckPoint(g, 0);                       // slot 2, id 3
  Del_Xy_Cascade(g, 5);                      // check point 1 (at point 6) goes
  EXPECT_EQ(check_ids(g), (std::vector<int>{kDeletedId, 2, 3}));
  EXPECT_EQ(AddCheckPoint(g, 2), 3);         // slot 3, id 1
  EXPECT_EQ(check_ids(g), (std::vector<int>{kDeletedId, 2, 3, 1}));
  DeleteCheckPoint(g, 1);
  EXPECT_EQ(check_ids(g), (std::vector<int>{kDeletedId, kDeletedId, 2, 1}));
}

TEST(CheckPoints, RegisteredEmptyAndListsReplacedByThePickedItems) {
  SuperstructureGeometry g = sample_project().structure;
  const int c = AddCheckPoint(g, 4);  // a second check point on point 5
  EXPECT_EQ(c, 2);
  EXPECT_EQ(g.checks[c].checkId, 3);
  EXPECT_EQ(g.checks[c].checkPoint, 4);
  EXPECT_EQ(g.checks[c].checkBlockCount, 0);
  EXPECT_EQ(g.checks[c].checkActionCount, 0);
  EXPECT_EQ(g.checks[c].checkMu, 0);

  std::vector<MarkedItem> items;
  for (int i = 0; i < 11; ++i) items.push_back({i % 3, 1});
  items.push_back({2, -1});
  SetRelatedBlocks(g, c, items);
  EXPECT_EQ(g.checks[c].checkBlockCount, 11);
  EXPECT_EQ(g.checks[0].checkBlockCount, 1);  // the others kept
  EXPECT_EQ(g.checks[0].checkBlocks[0], 0);
  SetActionPoints(g, c, {{3, 1}, {1, -1}, {2, 1}});
  EXPECT_EQ(g.checks[c].checkActionPoints, (std::vector<int>{3, 2}));
  EXPECT_EQ(g.checks[c].checkActionCount, 2);
  EXPECT_EQ(g.checks[1].checkActionCount, 2);
  EXPECT_EQ(g.checks[1].checkActionPoints[0], 2);
  EXPECT_EQ(g.checks[1].checkActionPoints[1], 4);
}

TEST(PointDialogOperations, MoveAppendAndCascade) {
  SuperstructureGeometry g = sample_project().structure;
  EXPECT_EQ(Set_Xy_Point(g, 2, 12.5, 3.5), 2);
  EXPECT_EQ(g.points[2].pointX, 12.5);
  EXPECT_EQ(g.points[2].pointId, 3);

  // Point 6 (slot 5, the back of the coping at the deck bottom) and all built on it.
  Del_Xy_Cascade(g, 5);
  EXPECT_EQ(g.points[5].pointId, -6);
  EXPECT_EQ(segment_ids(g), (std::vector<int>{1, 2, 3, 4, kDeletedId, kDeletedId, 7, 8,
                                               kDeletedId, 10}));
  EXPECT_EQ(block_ids(g), (std::vector<int>{kDeletedId, 2, kDeletedId}));
  EXPECT_EQ(check_ids(g), (std::vector<int>{kDeletedId, 2}));
  EXPECT_EQ(g.checks[1].checkActionCount, 2);

  // The deleted point's id stays taken: a new point gets 9.
  EXPECT_EQ(Set_Xy_Point(g, -1, 5, 5), 8);
  EXPECT_EQ(g.points[8].pointId, 9);
  EXPECT_EQ(g.pointCount, 9);

  // An action point entry goes with its point; the check point stays with its id.
  g = sample_project().structure;
  Del_Xy_Cascade(g, 1);  // point 2, an action point of check point 1
  EXPECT_EQ(g.checks[0].checkActionPoints, (std::vector<int>{5}));
  EXPECT_EQ(g.checks[0].checkActionCount, 1);
  EXPECT_EQ(check_ids(g), (std::vector<int>{1, 2}));
}

namespace {

// The live entries of a geometry with their references as ids.
struct LiveView {
  std::vector<std::tuple<int, double, double>> points;
  std::vector<std::tuple<int, int, int>> segments;
  std::vector<std::tuple<int, std::string, std::vector<int>, double, double>> blocks;
  std::vector<std::tuple<int, int, std::vector<int>, std::vector<int>, double>> checks;
  bool operator==(const LiveView&) const = default;
};

LiveView live_view(const SuperstructureGeometry& g) {
  LiveView v;
  auto pid = [&](int slot) { return g.points[slot].pointId; };
  for (int i = 0; i < g.pointCount; ++i)
    if (g.points[i].pointId > 0)
      v.points.emplace_back(g.points[i].pointId, g.points[i].pointX, g.points[i].pointY);
  for (int i = 0; i < g.segmentCount; ++i)
    if (g.segments[i].segmentId > 0)
      v.segments.emplace_back(g.segments[i].segmentId, pid(g.segments[i].segmentP1),
                              pid(g.segments[i].segmentP2));
  for (int i = 0; i < g.blockCount; ++i) {
    const auto& b = g.blocks[i];
    if (b.blockId <= 0) continue;
    std::vector<int> outline;
    for (int k = 0; k < b.blockPointCount; ++k) outline.push_back(pid(b.blockPoints[k]));
    v.blocks.emplace_back(b.blockId, b.blockName, outline, b.blockWeight[0], b.blockLabelX);
  }
  for (int i = 0; i < g.checkCount; ++i) {
    const auto& c = g.checks[i];
    if (c.checkId <= 0) continue;
    std::vector<int> blocks, actions;
    for (int k = 0; k < c.checkBlockCount; ++k) blocks.push_back(g.blocks[c.checkBlocks[k]].blockId);
    for (int k = 0; k < c.checkActionCount; ++k) actions.push_back(pid(c.checkActionPoints[k]));
    v.checks.emplace_back(c.checkId, pid(c.checkPoint), blocks, actions, c.checkMu);
  }
  return v;
}

}  // namespace

TEST(GeometryOperations, EditedTablesComeBackCompactedFromTheProjectFile) {
  ProjectData p = sample_project();
  SuperstructureGeometry& g = p.structure;
  Recorder r;
  // A new point at the top of the coping's back, a block around the fill again, a point
  // deleted with its cascade and a check point deleted by the editor.
  const int extra = Set_Xy_Point(g, -1, 6, 3);
  DeleteBlock(g, 1);
  std::vector<int> outline;
  const int n = TraceOutline(g, 7, 1.5, 1.5, outline, r);
  ASSERT_EQ(n, 5);
  StoreOrderOutline(g, outline, n);
  const int b = AddBlock(g, outline, n, 7, 1.5);
  g.blocks[b].blockName = "裏込土";
  g.blocks[b].blockWeight = {18, 10, 20, 0};
  const int c = AddCheckPoint(g, extra);
  g.checks[c].checkMu = 0.7;
  SetRelatedBlocks(g, c, {{b, 1}, {0, 1}});
  SetActionPoints(g, c, {{extra, 1}, {3, 1}});
  Del_Xy_Cascade(g, 6);  // point 7 (front foot of the coping): 前趾 goes
  DeleteCheckPoint(g, 0);

  ProjectReadResult back = ReadProjectBytes(ProjectFileBytes(p), "edited.kq2", ProjectData{});
  ASSERT_TRUE(back.ok) << back.message;
  const SuperstructureGeometry& h = back.data.structure;
  EXPECT_EQ(live_view(h), live_view(g));
  // Compacted: every slot read is live.
  EXPECT_EQ(h.pointCount, live_points(g));
  EXPECT_EQ(h.segmentCount, live_segments(g));
  EXPECT_EQ(h.blockCount, live_blocks(g));
  EXPECT_EQ(h.checkCount, live_checks(g));
  // The engines see the same input: points named by their ordinals among the live ones.
  EXPECT_EQ(format_gogan_cal(back.data), format_gogan_cal(p));
  EXPECT_EQ(point_position(g, extra), 8);  // 7 live points before it
}
