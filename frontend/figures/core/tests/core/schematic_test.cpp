// The schematic check figure on a recording canvas: the level ends, a small project as
// an ordered list of drawn items, the sample's numbers, layer constants, the surcharge
// band and the pile stubs.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "figure_fixtures.hpp"
#include "krq/figures/schematic.hpp"

using namespace krq::core;
using namespace krq::figures;
using figure_fixtures::make_geometry;
using figure_fixtures::sample_project;
using Kind = DrawnItem::Kind;

namespace {

// The deck front (0, 0), (4, 0), (4, -2), (0, -2) of four segments.
SuperstructureGeometry deck() {
  return make_geometry({{0, 0}, {4, 0}, {4, -2}, {0, -2}}, {{0, 1}, {1, 2}, {2, 3}, {3, 0}});
}

struct Fitted {
  ViewTransform v;
  KentoExtent e;
};

Fitted fit(const ProjectData& p, double w, double h) {
  Fitted f;
  f.v.cx = static_cast<int>(std::nearbyint(w / 2));
  f.v.cy = static_cast<int>(std::nearbyint(h / 2));
  CalScaleKento(w, h, p, f.v, f.e);
  return f;
}

std::string describe(const DrawnItem& i) {
  auto n = [](double x) { return std::to_string(static_cast<long>(std::lround(x))); };
  auto colour = [](Rgb c) {
    return std::to_string(c.r) + "/" + std::to_string(c.g) + "/" + std::to_string(c.b);
  };
  const char* style = i.style == LineStyle::solid ? "solid" : i.style == LineStyle::dotted ? "dotted" : "dashdot";
  switch (i.kind) {
    case Kind::clear:
      return "clear";
    case Kind::line:
      return "line " + colour(i.colour) + " " + style + " " + n(i.x1) + "," + n(i.y1) + " " +
             n(i.x2) + "," + n(i.y2);
    case Kind::circle:
      return "circle " + n(i.x1) + "," + n(i.y1);
    case Kind::text:
      return "text " + colour(i.colour) + " " + n(i.x1) + "," + n(i.y1) + " " + i.text;
  }
  return "";
}

std::vector<std::string> describe_all(const RecordingCanvas& c) {
  std::vector<std::string> out;
  for (const auto& i : c.items) out.push_back(describe(i));
  return out;
}

}  // namespace

TEST(CalLevelEnd, WhereALevelLeavesTheSuperstructure) {
  const SuperstructureGeometry g = deck();
  struct Case {
    const char* name;
    double d, x0, level, result;
  } cases[] = {
      {"meets nothing: the wall", +1, 1, 1.0, 1},
      {"through the deck top's end points", +1, 1, 0, 4},
      {"crossing the back face", +1, 1, -1, 4},
      {"seawards, crossing the deck front", -1, 1, -1, 0},
      {"seawards, below the deck", -1, 1, -3, 1},
      {"on the deck bottom seawards", -1, 1, -2, 0},
  };
  for (const auto& c : cases)
    EXPECT_NEAR(CalLevelEnd(g, c.d, c.x0, c.level, 500, c.level), c.result, 1e-12) << c.name;

  SuperstructureGeometry h = g;
  h.segments[1].segmentId = kDeletedId;  // the back face
  EXPECT_DOUBLE_EQ(CalLevelEnd(h, +1, 1, -1, 500, -1), 1);
}

TEST(DspKntZu, SmallProjectDrawnInOrder) {
  ProjectData p;
  p.structure = deck();
  BasicConditions& b = p.basic;
  b.groundTopLevel = 0;
  b.sheetPileTopLevel = -1;
  b.deckTopLevel = 0;
  b.deckBottomLevel = -2;
  b.designSeabedLevel = -6;
  b.seabedSlopeAngle = 0;
  b.pressureLowerLimitLevel = -10;
  b.hwl = 1;
  b.lwl = -1;
  b.rwl = 0.5;
  b.surcharge = {};
  p.sheetPile.position = 1;
  p.soil.soil1.layerCount = 0;
  p.soil.soil2.layerCount = 0;
  p.piles.kind = 4;
  p.piles.pipeCount = 0;

  const Fitted f = fit(p, 400, 240);
  // 11 m (+1 down to -10) over 200 pixels; the wall at X 1 in the middle.
  ASSERT_DOUBLE_EQ(f.v.s, 200.0 / 11);
  ASSERT_DOUBLE_EQ(f.v.Xc, 1);
  RecordingCanvas c(400, 240);
  DspKntZu(c, f.v, f.e, p, 1);
  const std::vector<std::string> expected = {
      "clear",
      // ground from the back of the deck (X 4) to the right margin, label right-aligned
      "line 0/255/0 solid 255,48 390,48",
      "text 0/255/0 354,36 +0.00",
      // lower limit behind and in front of the wall
      "line 255/0/0 dotted 200,230 390,230",
      "text 0/255/0 348,218 -10.00",
      "line 255/0/0 dotted 200,230 10,230",
      "text 0/255/0 16,218 -10.00",
      // H.W.L. above the deck meets nothing: from the wall; L.W.L. from the deck front
      "line 0/255/255 dotted 200,30 10,30",
      "text 255/255/0 16,18 H.W.L. +1.00",
      "line 0/255/255 dotted 182,66 10,66",
      "text 255/255/0 16,54 L.W.L. -1.00",
      "line 0/255/255 dotted 200,39 390,39",
      "text 255/255/0 312,27 R.W.L. +0.50",
      "text 255/255/0 16,145 D.L.   -6.00",
      "line 0/255/0 solid 200,157 10,157",
      // the superstructure outline
      "line 255/255/255 solid 182,48 255,48",
      "line 255/255/255 solid 255,48 255,85",
      "line 255/255/255 solid 255,85 182,85",
      "line 255/255/255 solid 182,85 182,48",
      // the sheet pile from its top to the lower limit
      "line 255/255/255 solid 200,66 200,230",
      // deck top and bottom marks with their labels
      "line 255/255/255 solid 182,48 140,48",
      "text 255/255/255 146,36 +0.00",
      "line 255/255/255 solid 182,85 140,85",
      "text 255/255/255 146,73 -2.00",
  };
  EXPECT_EQ(describe_all(c), expected);
}

TEST(DspKntZu, SampleLevelsPilesAndSurchargeBand) {
  ProjectData p = sample_project();
  const Fitted f = fit(p, 760, 400);
  RecordingCanvas c(760, 400);
  DspKntZu(c, f.v, f.e, p, 1);
  const auto all = describe_all(c);
  auto has = [&](const std::string& s) { return std::find(all.begin(), all.end(), s) != all.end(); };
  EXPECT_TRUE(has("line 0/255/0 solid 489,30 750,30"));  // ground from the deck's back
  for (const char* pile : {"line 255/255/0 dashdot 394,68 394,98", "line 255/255/0 dashdot 432,68 432,98",
                           "line 255/255/0 dashdot 470,68 470,98"})
    EXPECT_TRUE(has(pile)) << pile;
  EXPECT_TRUE(has("line 128/128/128 solid 375,30 375,10"));
  EXPECT_TRUE(has("line 128/128/128 solid 375,10 750,10"));
  EXPECT_TRUE(has("text 255/255/0 10,10 W =20.000 kN/m2"));
  EXPECT_TRUE(has("text 255/255/0 672,34 R.W.L. +1.33"));

  RecordingCanvas s(760, 400);
  DspKntZu(s, f.v, f.e, p, -1);
  const auto seismic = describe_all(s);
  EXPECT_NE(std::find(seismic.begin(), seismic.end(), "line 128/128/128 solid 375,30 375,20"),
            seismic.end());
  EXPECT_NE(std::find(seismic.begin(), seismic.end(), "text 255/255/0 10,10 W'=10.000 kN/m2"),
            seismic.end());
}

TEST(DspKntZu, LayerConstantsNeedTheirThickness) {
  ProjectData p;
  p.structure = deck();
  p.basic.pressureLowerLimitLevel = -12;
  p.basic.groundTopLevel = 0;
  // Sea water weighs the water pressures; the earth pressures take γ' = γsat − 10.0 all the
  // same, and the figure prints the γ' they were worked with.
  p.basic.waterUnitWeight = 10.1;
  SoilLayerTable& t = p.soil.soil1;
  t.layerCount = 2;
  t.topLevel[0] = -5;  // sandy, 1 m
  t.gammaT[0] = 18;
  t.gammaSat[0] = 20;
  t.phi[0] = 30;
  t.soilKind[0] = 0;
  t.topLevel[1] = -6;  // clay, 6 m to the lower limit
  t.soilKind[1] = 1;
  t.gammaT[1] = 17;
  t.gammaSat[1] = 18;
  t.cohesionGradient[1] = 1.5;
  t.c0[1] = 12;
  p.soil.soil2.layerCount = 0;
  ViewTransform v{50, 2, -6, 400, 300};
  KentoExtent e{0, 0};
  RecordingCanvas c(800, 600);
  DspKntZu(c, v, e, p, 1);
  auto texts = c.texts();
  auto has = [&](const std::string& s) { return std::find(texts.begin(), texts.end(), s) != texts.end(); };
  // At 50 pixels per metre the 1 m sandy layer (48 pixels needed) shows its constants.
  EXPECT_TRUE(has("φ =30.0"));
  EXPECT_TRUE(has("γ =18.000"));
  EXPECT_TRUE(has("γ'=10.000"));  // 20 − 10.0
  EXPECT_TRUE(has("γ =17.000"));
  EXPECT_TRUE(has("γ'=8.000"));  // 18 − 10.0
  EXPECT_TRUE(has("ｃ =1.500・Ｚ"));
  EXPECT_TRUE(has("+12.000"));
  // The clay's fourth line stands four character heights further right.
  const auto items = c.of_kind(Kind::text);
  auto find = [&](const std::string& s) {
    return *std::find_if(items.begin(), items.end(), [&](const DrawnItem& i) { return i.text == s; });
  };
  EXPECT_DOUBLE_EQ(find("+12.000").x1 - find("ｃ =1.500・Ｚ").x1, 48);
  EXPECT_DOUBLE_EQ(find("+12.000").y1 - find("ｃ =1.500・Ｚ").y1, 12);
  EXPECT_EQ(find("+12.000").colour, kMagenta);

  // At 30 pixels per metre the sandy layer is too thin (30 < 48) and a 1 m clay layer
  // needs 60 pixels.
  v.s = 30;
  RecordingCanvas thin(800, 600);
  DspKntZu(thin, v, e, p, 1);
  texts = thin.texts();
  EXPECT_FALSE(has("φ =30.0"));
  EXPECT_TRUE(has("+12.000"));
}

TEST(DspKntZu, SeabedSlopeAndPileBatter) {
  ProjectData p;
  p.structure = deck();
  p.basic.designSeabedLevel = -6;
  p.basic.seabedSlopeAngle = 10;
  p.basic.deckBottomLevel = -2;
  p.sheetPile.position = 0;
  p.piles.kind = 4;
  p.piles.pipeCount = 2;
  p.piles.pileDistance[0] = 2.0;
  p.piles.pileBatter[0] = 5;
  p.piles.pileDistance[1] = 1.0;
  p.piles.pileBatter[1] = -5;
  // The wall at pixel x 410.
  ViewTransform v{10, 0, 0, 410, 300};
  KentoExtent e{0, 0};
  RecordingCanvas c(800, 600);
  DspKntZu(c, v, e, p, 1);
  const auto all = describe_all(c);
  auto has = [&](const std::string& s) { return std::find(all.begin(), all.end(), s) != all.end(); };
  // tan 10° × 400 = 70.5: 70 pixels lower at the left margin.
  EXPECT_TRUE(has("line 0/255/0 solid 410,360 10,430"));
  // tan 5° × 30 = 2.6: 2 to the right; -2.6 rounds down to 3 to the left.
  EXPECT_TRUE(has("line 255/255/0 dashdot 430,320 432,350"));
  EXPECT_TRUE(has("line 255/255/0 dashdot 440,320 437,350"));

  // Other pile kinds take their rows' distance and batter.
  p.piles.kind = 8;
  p.piles.hPileCount = 1;
  p.piles.hPile[0][0] = 3;
  p.piles.hPile[6][0] = 0;
  RecordingCanvas h(800, 600);
  DspKntZu(h, v, e, p, 1);
  const auto hall = describe_all(h);
  EXPECT_NE(std::find(hall.begin(), hall.end(), "line 255/255/0 dashdot 440,320 440,350"), hall.end());
}

TEST(DspKntZu, NothingDrawnAtZeroScaleAndAFarBandCostsNothing) {
  ProjectData p;
  p.structure = SuperstructureGeometry{};
  RecordingCanvas c(760, 400);
  DspKntZu(c, ViewTransform{0, 0, 0, 380, 200}, KentoExtent{}, p, 1);
  EXPECT_TRUE(c.items.empty());

  // No live point: the band starts 10^7 m to the left of the canvas.
  p.basic.pressureLowerLimitLevel = -20;
  p.basic.groundTopLevel = 2;
  p.basic.surcharge[0][0] = 10;
  p.basic.surchargeStartX[0] = 0;
  const Fitted f = fit(p, 760, 400);
  ASSERT_GT(f.v.s, 0);
  RecordingCanvas far(760, 400);
  const auto start = std::chrono::steady_clock::now();
  DspKntZu(far, f.v, f.e, p, 1);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  int grey = 0;
  for (const auto& i : far.items)
    if (i.colour == kGrey) ++grey;
  EXPECT_LE(grey, 80);
}

TEST(DspKntZu, SurchargeBandsOfTheTwoCases) {
  ProjectData p;
  p.structure = deck();
  p.basic.surcharge[0][0] = 0;
  p.basic.surcharge[1][0] = 8;
  p.basic.surchargeStartX[0] = 0;
  ViewTransform v{10, 0, 0, 400, 300};
  KentoExtent e{0, 0};
  RecordingCanvas normal(800, 600);
  DspJyosai(normal, v, e, p, 1);
  // A band of no height, labelled with the normal case's 0.
  ASSERT_FALSE(normal.items.empty());
  EXPECT_EQ(normal.items[0].y1, normal.items[0].y2);
  EXPECT_EQ(normal.texts().back(), "W =0.000 kN/m2");
  RecordingCanvas seismic(800, 600);
  DspJyosai(seismic, v, e, p, -1);
  EXPECT_DOUBLE_EQ(seismic.items[0].y1 - seismic.items[0].y2, 20);
  EXPECT_EQ(seismic.texts().back(), "W'=8.000 kN/m2");

  p.basic.surcharge[1][0] = 0.0005;
  RecordingCanvas none(800, 600);
  DspJyosai(none, v, e, p, 1);
  EXPECT_TRUE(none.items.empty());
}

TEST(LevelText, AlwaysSigned) {
  EXPECT_EQ(LevelText(3.5), "+3.50");
  EXPECT_EQ(LevelText(0), "+0.00");
  EXPECT_EQ(LevelText(-1.234), "-1.23");
  EXPECT_EQ(LevelText(-1.5), "-1.50");
  EXPECT_EQ(LevelText(-10), "-10.00");
}
