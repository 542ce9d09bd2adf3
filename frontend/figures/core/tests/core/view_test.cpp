// The view transform, the two fits, the drawing primitives with each mode's highlight on
// a recording canvas, and the pickers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "figure_fixtures.hpp"
#include "krq/figures/view.hpp"

using namespace krq::core;
using namespace krq::figures;
using figure_fixtures::make_geometry;
using figure_fixtures::sample_project;
using Kind = DrawnItem::Kind;

namespace {

// The editor's canvas on the sample, fitted as the screen switch does.
ViewTransform sample_view() {
  ViewTransform v;
  v.cx = static_cast<int>(std::nearbyint(419 / 2.0));
  v.cy = static_cast<int>(std::nearbyint(392 / 2.0));
  CalScaleFit(419, 392, sample_project().structure, v);
  return v;
}

int count(const RecordingCanvas& c, Rgb colour, Kind kind) {
  return static_cast<int>(std::count_if(c.items.begin(), c.items.end(), [&](const DrawnItem& i) {
    return i.kind == kind && i.colour == colour;
  }));
}

}  // namespace

TEST(CalScaleFit, SampleFillsTheEditorCanvas) {
  const ViewTransform v = sample_view();
  // 12 m by 4 m into 369 × 342 pixels: the width decides.
  EXPECT_DOUBLE_EQ(v.s, 369.0 / 12);
  EXPECT_DOUBLE_EQ(v.Xc, 6);
  EXPECT_DOUBLE_EQ(v.Yc, 1);
  EXPECT_EQ(v.cx, 210);
  EXPECT_EQ(v.cy, 196);
  // Point 8 at (2.5, 0): 210 - 3.5·30.75 = 102.375 and 196 + 30.75 = 226.75.
  EXPECT_EQ(RoundPixel(PixelX(v, 2.5)), 102);
  EXPECT_EQ(RoundPixel(PixelY(v, 0)), 227);
  EXPECT_DOUBLE_EQ(WorldX(v, PixelX(v, 2.5)), 2.5);
}

TEST(CalScaleFit, DegenerateExtents) {
  struct Case {
    const char* name;
    SuperstructureGeometry g;
    double w, h;
    double s, xc, yc;
  } cases[] = {
      {"one point", make_geometry({{3, 4}}, {}), 400, 300, 1, 3, 4},
      {"points within 0.0001 m", make_geometry({{3, 4}, {3.00005, 4.00005}}, {}), 400, 300, 1,
       3.000025, 4.000025},
      {"one horizontal line", make_geometry({{0, 2}, {10, 2}}, {}), 400, 300, 35, 5, 2},
      {"no live point", make_geometry({}, {}), 400, 300, 1, 0, 0},
      {"canvas narrower than the margin", make_geometry({{0, 0}, {10, 0}}, {}), 30, 300, 0.1,
       5, 0},
  };
  for (auto& c : cases) {
    ViewTransform v;
    CalScaleFit(c.w, c.h, c.g, v);
    EXPECT_NEAR(v.s, c.s, 1e-12) << c.name;
    EXPECT_NEAR(v.Xc, c.xc, 1e-12) << c.name;
    EXPECT_NEAR(v.Yc, c.yc, 1e-12) << c.name;
  }
  // Deleted points do not count.
  SuperstructureGeometry g = make_geometry({{0, 0}, {100, 100}, {4, 2}}, {});
  g.points[1].pointId = -2;
  ViewTransform v;
  CalScaleFit(450, 250, g, v);
  EXPECT_DOUBLE_EQ(v.s, 100);
  EXPECT_DOUBLE_EQ(v.Xc, 2);
}

TEST(CalScaleKento, SampleFitsTheSchematicCanvas) {
  const ProjectData& p = sample_project();
  ViewTransform v;
  v.cx = 380;
  v.cy = 200;
  KentoExtent e;
  CalScaleKento(760, 400, p, v, e);
  // The label "R.W.L. +1.33" is 12 bytes, 72 pixels: m = 6 + 72 + 6 = 84. 12 m across
  // 656 pixels against 38 m (from +3.00 down to the lower limit -35.00) across 360.
  EXPECT_DOUBLE_EQ(v.s, 360.0 / 38);
  EXPECT_DOUBLE_EQ(v.Xc, 0.5);
  EXPECT_NEAR(v.Yc, -16 + 10 / v.s, 1e-12);
  EXPECT_DOUBLE_EQ(e.left, 0);
  EXPECT_DOUBLE_EQ(e.top, 3);
}

TEST(CalScaleKento, LevelsAloneOrNothingToFit) {
  ProjectData p;
  p.structure = SuperstructureGeometry{};
  p.basic.pressureLowerLimitLevel = -20;
  p.basic.groundTopLevel = 2;
  p.basic.hwl = 1;
  p.basic.rwl = 0.5;
  p.sheetPile.position = 1.5;
  ViewTransform v;
  KentoExtent e;
  CalScaleKento(760, 400, p, v, e);
  // No live point: the vertical extent alone decides (22 m over 360 pixels).
  EXPECT_DOUBLE_EQ(v.s, 360.0 / 22);
  EXPECT_DOUBLE_EQ(v.Xc, 9999999.9 + 1.5);
  EXPECT_DOUBLE_EQ(e.left, 9999999.9);

  p.basic = BasicConditions{};
  CalScaleKento(760, 400, p, v, e);
  EXPECT_EQ(v.s, 0);
  EXPECT_EQ(v.Xc, 0);
  EXPECT_EQ(v.Yc, 0);

  // A lower limit above everything leaves the bottom where the points put it.
  p = sample_project();
  p.basic.pressureLowerLimitLevel = 10;
  CalScaleKento(760, 400, p, v, e);
  EXPECT_DOUBLE_EQ(v.s, 656.0 / 12);  // 12 m by 4 m: the width decides now
}

TEST(Primitives, PointNumbersAreOrdinalsAndLettersFollowIds) {
  SuperstructureGeometry g = make_geometry({{0, 0}, {1, 0}, {2, 0}}, {});
  g.points[1].pointId = -2;  // the second of three deleted
  ViewTransform v{10, 0, 0, 100, 100};
  RecordingCanvas c(200, 200);
  for (int i = 0; i < 3; ++i) DspXy(c, v, i, g, kDrawNormal);
  EXPECT_EQ(c.texts(), (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(c.of_kind(Kind::circle).size(), 3u);  // a deleted slot keeps its dot
  const auto text = c.of_kind(Kind::text)[1];
  // The number ends at the point (120, 100), vertically centred on it.
  EXPECT_DOUBLE_EQ(text.x1, 120 - 6);
  EXPECT_DOUBLE_EQ(text.y1, 94);
  EXPECT_EQ(text.colour, kWhite);

  g.blockCount = 2;
  g.blocks[0].blockId = 1;
  g.blocks[1].blockId = 27;
  c.items.clear();
  DspBlkMoji(c, 0, 50, 50, g, kDrawNormal);
  DspBlkMoji(c, 1, 50, 50, g, kDrawErase);
  EXPECT_EQ(c.texts(), (std::vector<std::string>{"A", "["}));
  EXPECT_DOUBLE_EQ(c.items[0].x1, 47);  // centred: 50 - 6/2
  EXPECT_EQ(c.items[0].colour, kCyan);
  EXPECT_EQ(c.items[1].colour, kBlack);
}

TEST(DspJyobu, EachModeHighlightsItsSelection) {
  const SuperstructureGeometry& g = sample_project().structure;
  const ViewTransform v = sample_view();
  struct Case {
    const char* name;
    EditorState e;
    int yellow_lines, yellow_texts, yellow_circles;
  };
  auto state = [](int mode) {
    EditorState e;
    e.EditMode = mode;
    return e;
  };
  std::vector<Case> cases;
  for (int mode : {-1, 0, 1, 5, 6, 7, 9}) {
    EditorState e = state(mode);
    e.SelectedBlock = 0;
    e.SelectedCheckPoint = 0;
    e.SegmentSelection = {{0, 1}};
    e.BlockOutline = {1, 2, 3, 7, 1};
    e.BlockOutlineCount = 5;
    e.RelatedBlockList = {{1, 1}};
    cases.push_back({"mode without highlight", e, 0, 0, 0});
  }
  {
    EditorState e = state(2);
    e.SegmentSelection = {{0, 1}, {3, -1}, {9, 1}};
    cases.push_back({"2: picked segments", e, 2, 0, 0});
  }
  {
    EditorState e = state(3);
    e.BlockOutline = {1};
    e.BlockOutlineCount = 1;
    cases.push_back({"3: a single entry", e, 0, 0, 0});
    e.BlockOutline = {7, 1, 2, 3, 7};
    e.BlockOutlineCount = 5;
    cases.push_back({"3: traced outline", e, 4, 0, 0});
  }
  {
    EditorState e = state(4);
    e.SelectedBlock = 0;
    cases.push_back({"4: selected block", e, 5, 1, 0});
  }
  {
    EditorState e = state(8);
    e.SelectedCheckPoint = 1;
    cases.push_back({"8: selected check point", e, 0, 1, 1});
  }
  {
    EditorState e = state(10);
    e.SelectedCheckPoint = 0;
    e.RelatedBlockList = {{1, 1}, {2, -1}};
    cases.push_back({"10: check point and related block", e, 4, 2, 1});
  }
  {
    EditorState e = state(11);
    e.SelectedCheckPoint = 0;
    e.ActionPointList = {{7, 1}};  // the working list is not what is shown
    cases.push_back({"11: check point yellow, stored action points green", e, 0, 1, 1});
  }
  for (const auto& c : cases) {
    RecordingCanvas canvas(419, 392);
    DspJyobu(canvas, v, g, c.e);
    ASSERT_FALSE(canvas.items.empty());
    EXPECT_EQ(canvas.items[0].kind, Kind::clear) << c.name;
    EXPECT_EQ(count(canvas, kYellow, Kind::line), c.yellow_lines) << c.name;
    EXPECT_EQ(count(canvas, kYellow, Kind::text), c.yellow_texts) << c.name;
    EXPECT_EQ(count(canvas, kYellow, Kind::circle), c.yellow_circles) << c.name;
    // The normal figure: 8 points, 10 segments, 3 outlines of 5 + 4 + 4 edges, 3
    // letters, 2 check points.
    EXPECT_EQ(count(canvas, kWhite, Kind::circle), 8) << c.name;
    EXPECT_EQ(count(canvas, kWhite, Kind::line), 23) << c.name;
    EXPECT_EQ(count(canvas, kCyan, Kind::text), 3) << c.name;
    EXPECT_EQ(count(canvas, kRed, Kind::circle), 2) << c.name;
    const int green = c.e.EditMode == 11 ? 8 : 0;
    EXPECT_EQ(count(canvas, kGreen, Kind::line), green) << c.name;
  }
}

TEST(DspJyobu, ActionPointsNumberedInTheirStoredOrder) {
  const SuperstructureGeometry& g = sample_project().structure;
  const ViewTransform v = sample_view();
  EditorState e;
  e.EditMode = 11;
  e.SelectedCheckPoint = 0;  // action points 2 and 6, in that order
  RecordingCanvas c(419, 392);
  DspJyobu(c, v, g, e);
  std::vector<DrawnItem> green;
  for (const auto& i : c.items)
    if (i.colour == kGreen && i.kind == Kind::text) green.push_back(i);
  ASSERT_EQ(green.size(), 2u);
  EXPECT_EQ(green[0].text, "1");
  EXPECT_DOUBLE_EQ(green[0].x1, PixelX(v, 2.5));  // point 2 at (2.5, 3)
  EXPECT_EQ(green[1].text, "2");
  EXPECT_DOUBLE_EQ(green[1].x1, static_cast<float>(PixelX(v, 2.5)));  // point 6 at (2.5, -1)
  EXPECT_DOUBLE_EQ(green[1].y1, static_cast<float>(PixelY(v, -1)) - 6);
}

TEST(Pickers, NearestWithinTheRadiusAndTiesToTheLaterSlot) {
  const SuperstructureGeometry g =
      make_geometry({{0, 0}, {2, 0}, {1, 1.5}, {5, 0}}, {{0, 1}, {2, 3}, {1, 3}});
  EXPECT_EQ(SelZahyo(g, 1, 0, 1.0), 1);   // (0, 0) and (2, 0) both 1 m away: the later
  EXPECT_EQ(SelZahyo(g, 1, 0, 0.99), -1);
  EXPECT_EQ(SelZahyo(g, 1, 0.9, 1.0), 2);
  EXPECT_EQ(SelZahyo(g, 0, 1, 1.0), 0);   // exactly at the radius
  // Segments: a foot beyond the end is no hit even next to the end point.
  EXPECT_EQ(SelLine(g, -0.3, 0.1, 1.0), -1);
  EXPECT_EQ(SelLine(g, 1, 0.2, 1.0), 0);
  EXPECT_EQ(SelLine(g, 3.5, 0, 1.0), 2);  // on segment 2-4
  EXPECT_EQ(SelLine(g, 3.5, 0.5, 1.0), 1);  // nearer to 3-4 than to 2-4

  SuperstructureGeometry h = g;
  h.blockCount = 2;
  h.blocks[0] = StructureBlock{1, 1, 1, 0, {}, {}, "A"};
  h.blocks[1] = StructureBlock{2, 3, 1, 0, {}, {}, "B"};
  EXPECT_EQ(SelBlk(h, 2, 1, 1.0), 1);
  h.blocks[1].blockId = kDeletedId;
  EXPECT_EQ(SelBlk(h, 2, 1, 1.0), 0);
  h.checkCount = 2;
  h.checks[0] = StructureCheckPoint{1, 0, 0, {}, 0, {}, 0.5};
  h.checks[1] = StructureCheckPoint{2, 0, 0, {}, 0, {}, 0.5};
  EXPECT_EQ(SelKento(h, 0.1, 0, 0.5), 1);  // two check points on one point
}

TEST(Canvas, ClipsLinesAndSkipsTextsOutside) {
  RecordingCanvas c(100, 50);
  c.line(-1e7, 25, 1e7, 25);
  c.line(200, 0, 300, 10);
  c.text(120, 10, "x");
  c.text(-30, 10, "outside");  // 42 pixels wide: ends at 12, partly visible
  c.text(-60, 10, "outside");
  ASSERT_EQ(c.items.size(), 2u);
  EXPECT_DOUBLE_EQ(c.items[0].x1, -2);
  EXPECT_DOUBLE_EQ(c.items[0].x2, 102);
  EXPECT_EQ(c.items[1].text, "outside");
}
