// The checks before a run: the deck-bottom point, and the refusals that keep the engines'
// files readable, each naming the item and the limit.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "fixtures.hpp"
#include "krq/core/checks.hpp"

using namespace krq::core;

namespace {

struct Recorder : MessageSink {
  std::vector<Message> shown;
  void show_message(const Message& m) override { shown.push_back(m); }
};

TEST(CheckSlabBottom, PassesOnlyWithALivePointAtTheDeckBottom) {
  struct Case {
    const char* name;
    std::function<void(SuperstructureGeometry&)> build;
    int result;
  } cases[] = {
      {"never filled", [](SuperstructureGeometry&) {}, 0},
      {"point at the level", [](SuperstructureGeometry& g) {
         calc_fixtures::add_point(g, 1, 0, 3);
         calc_fixtures::add_point(g, 2, 0, 1.5);
       }, 0},
      {"within 0.001", [](SuperstructureGeometry& g) { calc_fixtures::add_point(g, 1, 0, 1.5009); }, 0},
      {"0.0011 above", [](SuperstructureGeometry& g) { calc_fixtures::add_point(g, 1, 0, 1.5011); }, 1},
      {"0.0009 below", [](SuperstructureGeometry& g) { calc_fixtures::add_point(g, 1, 0, 1.4991); }, 0},
      {"0.0011 below", [](SuperstructureGeometry& g) { calc_fixtures::add_point(g, 1, 0, 1.4989); }, 1},
      {"0.002 away", [](SuperstructureGeometry& g) { calc_fixtures::add_point(g, 1, 0, 1.502); }, 1},
      {"only a deleted point at the level", [](SuperstructureGeometry& g) {
         calc_fixtures::add_point(g, -999, 0, 1.5);
         calc_fixtures::add_point(g, 2, 0, 3);
       }, 1},
      {"every point deleted", [](SuperstructureGeometry& g) { calc_fixtures::add_point(g, -999, 0, 1.5); }, 0},
  };
  for (auto& c : cases) {
    ProjectData p;
    p.basic.deckBottomLevel = 1.5;
    p.structure = SuperstructureGeometry{};
    c.build(p.structure);
    Recorder r;
    EXPECT_EQ(CheckSlabBottom(p, r), c.result) << c.name;
    ASSERT_EQ(r.shown.size(), c.result == 0 ? 0u : 1u) << c.name;
    if (c.result != 0) {
      EXPECT_EQ(r.shown[0].text, "棚版底面高と上部工座標が一致しません.");
      EXPECT_EQ(r.shown[0].caption, "エラー");
      EXPECT_EQ(r.shown[0].icon, MessageIcon::error);
    }
  }
}

void give_every_level_an_action_point(ProjectData& p) {
  for (StructureCheckPoint& level : p.structure.checks) {
    if (level.checkId >= 1 && level.checkActionCount == 0) {
      level.checkActionPoints = {2};
      level.checkActionCount = 1;
    }
  }
}

ProjectData clean_project() {
  ProjectData p = calc_fixtures::geometry_project();
  p.sheetPiles.sections = {SheetPileSection{101, "SP-III", 1340, 16400, 0, 400, 191, 0},
                           SheetPileSection{1, "追加矢板", 2000, 30000, 0, 500, 200, 1}};
  p.sheetPile.standardCount = 1;
  p.sheetPile.standardNumbers[0] = 101;
  p.sheetPile.addedCount = 1;
  p.sheetPile.addedNumbers[0] = 1;
  p.tie.loadWidth = 2.5;
  // Service lives of their own; the fixture's second check level (without an action
  // point, for the writers) is given the deck's seaward corner.
  p.sheetPile.serviceYears = 50;
  p.tie.tieServiceYears = 50;
  p.tie.waleServiceYears = 50;
  give_every_level_an_action_point(p);
  // A second row 3 m behind the first, as the design-standard method needs two rows to
  // share the deck's moment.
  auto& c = p.piles;
  c.pipeCount = 2;
  c.pileDistance[1] = 3.0;
  c.pileLength[1] = c.pileLength[0];
  c.pileDiameter[1] = c.pileDiameter[0];
  c.pileThickness1[1] = c.pileThickness1[0];
  c.embedLength[1] = c.embedLength[0];
  c.pushEffectiveDepth[1] = c.pushEffectiveDepth[0];
  c.pullEffectiveDepth[1] = c.pullEffectiveDepth[0];
  return p;
}

TEST(RunRefusals, TheFixturesPass) {
  EXPECT_TRUE(run_refusals(clean_project(), "無題").empty());
  ProjectData c = calc_fixtures::pile_rows_project();
  // Tips in the bearing layer of each pile's soil column (the writers' fixture takes
  // lengths that only the file layout cares about).
  c.piles.pileLength = {25, 25, 25};
  // The first row leaning 3 degrees seaward stays behind the front wall (1.5 m in front of
  // its head; 25 sin 3 = 1.31 m): the writers' 15 degrees would run through it.
  c.piles.pileBatter[0] = -3;
  c.basic.deckSlabWidth = 12.5;  // the last row at 9 m inside the slab
  c.tie.loadWidth = 2.5;
  c.sheetPile.serviceYears = 50;
  c.tie.tieServiceYears = 50;
  c.tie.waleServiceYears = 50;
  give_every_level_an_action_point(c);
  EXPECT_TRUE(run_refusals(c, "岸壁").empty()) << run_refusals(c, "岸壁").front();
  Recorder r;
  EXPECT_TRUE(check_before_run(clean_project(), "無題", r));
  // The fixture's batter pile under the design-standard method is only warned about.
  for (const auto& m : r.shown) EXPECT_EQ(m.icon, MessageIcon::warning) << m.text;
}

struct Refusal {
  const char* name;
  std::function<void(ProjectData&, std::string&)> spoil;
  std::vector<const char*> words;  // all must stand in the message
};

class RunRefusalCases : public ::testing::TestWithParam<Refusal> {};

TEST_P(RunRefusalCases, RefusesNamingTheItemAndTheLimit) {
  ProjectData p = clean_project();
  std::string title = "無題";
  GetParam().spoil(p, title);
  auto found = run_refusals(p, title);
  ASSERT_FALSE(found.empty());
  for (const char* w : GetParam().words) {
    EXPECT_NE(found.front().find(w), std::string::npos) << found.front() << " / " << w;
  }
  Recorder r;
  EXPECT_FALSE(check_before_run(p, title, r));
  // Every problem in one box.
  ASSERT_EQ(r.shown.size(), 1u);
  EXPECT_EQ(r.shown[0].text, refusal_list_text(found));
  EXPECT_EQ(r.shown[0].caption, "エラー");
}

void set_block_name(ProjectData& p, const char* name) { p.structure.blocks[0].blockName = name; }

INSTANTIATE_TEST_SUITE_P(
    Items, RunRefusalCases,
    ::testing::Values(
        Refusal{"BlockNameWithBlank", [](ProjectData& p, std::string&) { set_block_name(p, "A B"); },
                {"ブロック名称", "A B", "空白"}},
        Refusal{"NoTieRowSelected",
                [](ProjectData& p, std::string&) {
                  p.tie.kind = 2;
                  p.catalogue.tieCount[1] = 5;
                  p.catalogue.tieSelected[1].fill(0);
                },
                {"タイブル", "選択された部材がありません"}},
        Refusal{"NoWaleRowSelected",
                [](ProjectData& p, std::string&) {
                  p.catalogue.waleCount = 3;
                  p.catalogue.waleSelected.fill(0);
                },
                {"腹おこし材", "選択された部材がありません"}},
        Refusal{"EmptyBlockName", [](ProjectData& p, std::string&) { set_block_name(p, ""); },
                {"ブロック名称", "空です"}},
        Refusal{"BlockNameOfTenBytes",
                [](ProjectData& p, std::string&) { set_block_name(p, "ABCDEFGHIJ"); },
                {"ブロック名称", "9バイト"}},
        Refusal{"BlockNameOfFiveKanji",
                [](ProjectData& p, std::string&) { set_block_name(p, "上部工本体"); },
                {"上部工本体", "9バイト"}},
        Refusal{"TwoBlocksOfOneNameInOtherCase",
                [](ProjectData& p, std::string&) {
                  auto& g = p.structure;
                  set_block_name(p, "abc");
                  StructureBlock twin = g.blocks[0];
                  twin.blockId = 90;
                  twin.blockName = "ABC";
                  if (g.blockCount + 1 >= static_cast<int>(g.blocks.size()))
                    g.blocks.resize(g.blocks.size() + 10);
                  g.blocks[g.blockCount++] = twin;
                },
                {"ブロック名称", "ABC", "複数"}},
        Refusal{"BlockNameStartingWithDollar",
                [](ProjectData& p, std::string&) { set_block_name(p, "$A"); }, {"$"}},
        Refusal{"BlockNameLoneMinus", [](ProjectData& p, std::string&) { set_block_name(p, "-"); },
                {"ブロック名称", "-"}},
        Refusal{"BlockNameWithoutCp932Form",
                [](ProjectData& p, std::string&) { set_block_name(p, "A\xF0\x9F\x99\x82"); },
                {"ブロック名称", "扱えない文字"}},
        Refusal{"ForceNameWithBlank",
                [](ProjectData& p, std::string&) { p.forces.forceName[0][0] = "係船柱 A"; },
                {"その他外力(常時)1行目の外力名称", "空白"}},
        Refusal{"ForceNameOfTwentyBytes",
                [](ProjectData& p, std::string&) { p.forces.forceName[0][0] = "船舶牽引力船舶牽引力"; },
                {"外力名称", "19バイト"}},
        Refusal{"TwentyOneLandLayersForTheStabilityEngine",
                [](ProjectData& p, std::string&) {
                  auto& land = p.soil.soil1;
                  for (int k = land.layerCount; k < 21; ++k) {
                    land.topLevel[k] = -10.0 - k;
                    land.gammaT[k] = 18;
                    land.gammaSat[k] = 19;
                    land.phi[k] = 30;
                  }
                  land.layerCount = 21;
                },
                {"上部工安定計算用の土質条件(主働側)の層数", "20"}},
        Refusal{"TwentyLayersInAPileColumn",
                [](ProjectData& p, std::string&) {
                  p.soil.perPileSoilUsed = 1;
                  auto& column = p.soil.perPileSoil[0];
                  for (int k = 0; k < 20; ++k) {
                    column.topLevel[k] = -1.0 - k;
                    column.gammaT[k] = 18;
                    column.gammaSat[k] = 19;
                    column.phi[k] = 30;
                  }
                  column.layerCount = 20;
                },
                {"杭No.1の土質条件の層数", "19"}},
        Refusal{"SeventeenSteelPipeSheetPiles",
                [](ProjectData& p, std::string&) { p.sheetPile.pipeCount = 17; },
                {"鋼管矢板の本数", "16"}},
        Refusal{"SixOtherForcesInTheSeismicCase",
                [](ProjectData& p, std::string&) {
                  for (int k = 0; k < 6; ++k) {
                    p.forces.forceName[1][k] = "F" + std::to_string(k + 1);
                    p.forces.forceH[1][k] = 10;
                  }
                  p.forces.forceCount[1] = 6;
                },
                {"その他外力(地震時)の数", "5"}},
        Refusal{"ElevenSteelPipePileRows",
                [](ProjectData& p, std::string&) {
                  auto& c = p.piles;
                  for (int k = c.pipeCount; k < 11; ++k) {
                    c.pileDistance[k] = 1.0 + k;
                    c.pileLength[k] = 20;
                    c.pileDiameter[k] = 600;
                    c.pileThickness1[k] = 9;
                  }
                  c.pipeCount = 11;
                },
                {"鋼管杭の本数", "10"}},
        Refusal{"HSectionPiles", [](ProjectData& p, std::string&) { p.piles.kind = 8; },
                {"鋼管杭"}},
        Refusal{"StandardSectionNotInTheLibrary",
                [](ProjectData& p, std::string&) { p.sheetPile.standardNumbers[0] = 999; },
                {"標準鋼矢板", "999"}},
        Refusal{"AddedSectionTakenForAStandardOne",
                [](ProjectData& p, std::string&) { p.sheetPile.addedNumbers[0] = 101; },
                {"追加鋼矢板", "101"}},
        Refusal{"JobNameWithACharacterWithoutACodePage932Form",
                [](ProjectData& p, std::string&) { p.basic.jobName = "岸壁\xF0\x9F\x98\x80"; },
                {"業務名称", "扱えない文字"}},
        Refusal{"TwentyOneBlocks",
                [](ProjectData& p, std::string&) {
                  for (int k = 0; k < 19; ++k) {
                    calc_fixtures::add_block(p.structure, 10 + k, ("C" + std::to_string(k)).c_str(),
                                             {1, 2, 3, 1}, 24, 14, 0, 0, 0);
                  }
                },
                {"ブロック数", "20"}},
        Refusal{"SixCheckLevels",
                [](ProjectData& p, std::string&) {
                  for (int k = 0; k < 3; ++k) calc_fixtures::add_check(p.structure, 10 + k, 4, {}, {1, 4}, 0.6);
                },
                {"上部工の検討点数", "5を超えて"}},
        Refusal{"CheckPointOnADeletedPoint",
                [](ProjectData& p, std::string&) { p.structure.checks[0].checkPoint = 5; },
                {"検討点1", "削除"}},
        Refusal{"ActionPointDeleted",
                [](ProjectData& p, std::string&) { p.structure.checks[0].checkActionPoints[1] = 0; },
                {"検討点1の土圧作用点", "削除"}},
        Refusal{"RelatedBlockDeleted",
                [](ProjectData& p, std::string&) { p.structure.checks[2].checkBlocks[0] = 1; },
                {"検討点2の関連ブロック", "削除"}},
        Refusal{"OutlineLineLongerThanTheEnginesBuffer",
                [](ProjectData& p, std::string&) {
                  std::vector<int> outline;
                  for (int k = 0; k < 70; ++k) {
                    calc_fixtures::add_point(p.structure, 100 + k, k, 1.5);
                    outline.push_back(p.structure.pointCount - 1);
                  }
                  outline.push_back(outline.front());
                  calc_fixtures::add_block(p.structure, 50, "LONG", outline, 24, 14, 0, 0, 0);
                },
                {"上部工: ブロック「LONG」の外周の点", "GOGAN.CAL", "253バイト"}},
        Refusal{"NotANumber",
                [](ProjectData& p, std::string&) { p.basic.rwl = std::nan(""); },
                {"NaN"}},
        // A value that is not a number is named as such, never shown as a 0 to correct.
        Refusal{"NotANumberWhereAPositiveValueIsAskedFor",
                [](ProjectData& p, std::string&) { p.tie.loadWidth = std::nan(""); },
                {"NaN"}},
        Refusal{"MinusInfinityWhereAValueOfZeroOrMoreIsAskedFor",
                [](ProjectData& p, std::string&) { p.basic.surcharge[0][0] = -HUGE_VAL; },
                {"無限大"}},
        Refusal{"NotANumberForASeabedSlope",
                [](ProjectData& p, std::string&) { p.basic.seabedSlopeAngle = std::nan(""); },
                {"NaN"}},
        Refusal{"NotANumberForATieInclination",
                [](ProjectData& p, std::string&) { p.tie.inclination = std::nan(""); },
                {"NaN"}},
        Refusal{"InfiniteSurcharge",
                [](ProjectData& p, std::string&) { p.basic.surcharge[1][0] = HUGE_VAL; },
                {"無限大"}},
        Refusal{"CountBeyondTheListHeld",
                [](ProjectData& p, std::string&) { p.structure.checks[0].checkActionCount = 3; },
                {"検討点1", "一致しません"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace

namespace {

// Values that no structure can have: each is refused before a run, naming the screen,
// the row and the field, where before it was calculated without a word.
INSTANTIATE_TEST_SUITE_P(
    ImpossibleValues, RunRefusalCases,
    ::testing::Values(
        Refusal{"SoilUnitWeightMinusOne",
                [](ProjectData& p, std::string&) {
                  p.soil.soil2 = p.soil.soil1;
                  p.soil.soil2.gammaT[0] = -1;
                },
                {"土質条件 受働側 1行目", "γt", "-1"}},
        Refusal{"SaturatedUnitWeightZero",
                [](ProjectData& p, std::string&) { p.soil.soil1.gammaSat[1] = 0; },
                {"土質条件 主働側 2行目", "γsat", "が 0 です"}},
        Refusal{"PerPileSoilUnitWeightZero",
                [](ProjectData& p, std::string&) {
                  p.soil.perPileSoilUsed = 1;
                  for (int k = 0; k < p.piles.pipeCount; ++k) p.soil.perPileSoil[k] = p.soil.soil1;
                  p.soil.perPileSoil[0].gammaT[0] = 0;
                },
                {"棚杭計算用 P1 1行目", "γt"}},
        Refusal{"WaterUnitWeightMinusOne",
                [](ProjectData& p, std::string&) { p.basic.waterUnitWeight = -1; },
                {"水の単位体積重量", "-1"}},
        Refusal{"DeckSlabWidthZero",
                [](ProjectData& p, std::string&) { p.basic.deckSlabWidth = 0; },
                {"棚底版幅", "が 0 です"}},
        Refusal{"DeckSlabWidthMinusOne",
                [](ProjectData& p, std::string&) { p.basic.deckSlabWidth = -1; },
                {"棚底版幅", "-1"}},
        Refusal{"GroundBelowTheDeckTop",
                [](ProjectData& p, std::string&) { p.basic.groundTopLevel = 2.5; },
                {"地表面天端高 2.5", "棚天端高 3", "低く"}},
        Refusal{"PileWallThickerThanItsRadius",
                [](ProjectData& p, std::string&) {
                  p.piles.pileDiameter[0] = 700;
                  p.piles.pileThickness1[0] = 400;
                },
                {"杭条件 鋼管杭 P1", "400 mm", "杭径 700 mm の半分以上"}},
        Refusal{"PileThicknessMinusFourteen",
                [](ProjectData& p, std::string&) { p.piles.pileThickness1[0] = -14; },
                {"杭条件 鋼管杭 P1", "-14"}},
        Refusal{"PileWithoutItsDiameter",
                [](ProjectData& p, std::string&) { p.piles.pileDiameter[0] = 0; },
                {"杭条件 鋼管杭 P1", "杭径 が 0 です"}},
        Refusal{"PileLengthZero",
                [](ProjectData& p, std::string&) { p.piles.pileLength[0] = 0; },
                {"杭条件 鋼管杭 P1", "杭長"}},
        Refusal{"TieLoadWidthZero", [](ProjectData& p, std::string&) { p.tie.loadWidth = 0; },
                {"タイ材の負担幅", "が 0 です"}},
        Refusal{"TieLoadWidthMinusOne", [](ProjectData& p, std::string&) { p.tie.loadWidth = -1; },
                {"タイ材の負担幅", "-1"}},
        Refusal{"SheetPileYoungsModulusMinusOne",
                [](ProjectData& p, std::string&) { p.sheetPile.youngModulus = -1; },
                {"前面矢板", "ヤング係数", "-1"}},
        Refusal{"SteelPipeSheetPileWithoutThickness",
                [](ProjectData& p, std::string&) {
                  p.sheetPile.kind = 4;
                  p.sheetPile.pipeCount = 1;
                  p.sheetPile.pipeDiameter[0] = 1000;
                },
                {"鋼管矢板 1行目", "厚さ が 0 です"}},
        Refusal{"ForceRowWithoutForces",
                [](ProjectData& p, std::string&) {
                  p.forces.forceV[0][0] = 0;
                  p.forces.forceH[0][0] = 0;
                },
                {"その他外力(常時) 1行目", "ともに 0"}}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// A number printed wider than an engine's line is refused under the screen and field
// where it is typed, the file and line following in brackets. 1e300 prints as 301
// digits, far beyond the 253 bytes of a line.
TEST(RunRefusals, AValueBeyondALineNamesItsField) {
  struct Case {
    const char* field;  // the message opens with it
    const char* line;   // the file and line that follow it
    std::function<void(ProjectData&)> spoil;
  } cases[] = {
      // DOATSU.CAL: fifteen codes, then L.W.L., R.W.L. and the ground top on line 18.
      {"基本条件: 地表面天端高", "DOATSU.CALの18行目",
       [](ProjectData& p) { p.basic.groundTopLevel = 1e300; }},
      // H.W.L. is written only on GOGAN.CAL's fourth line, beside three short values.
      {"基本条件: 設計潮位 Ｈ．Ｗ．Ｌ．", "GOGAN.CALの4行目",
       [](ProjectData& p) { p.basic.hwl = 1e300; }},
      {"土質条件 主働側 2行目: 内部摩擦角(度)", "DOATSU.CAL",
       [](ProjectData& p) { p.soil.soil1.phi[1] = 1e300; }},
      {"前面矢板 鋼管矢板 1行目: 断面二次ﾓｰﾒﾝﾄ(cm4/m)", "NEIRE.CAL",
       [](ProjectData& p) {
         p.sheetPile.kind = 4;
         p.sheetPile.pipeCount = 1;
         p.sheetPile.pipeDiameter[0] = 1000;
         p.sheetPile.pipeThickness[0] = 12;
         p.sheetPile.pipeI[0] = 1e300;
       }},
      {"タイ材: タイ材の負担幅", "HIKAE.CAL", [](ProjectData& p) { p.tie.loadWidth = 1e300; }},
      // Neither value alone (201 and 151 bytes) fills a line; together on the pile's row of
      // ZEPHAL.CAL they do, and the wider one is named.
      {"杭条件 鋼管杭 P1: 二方向の鉄筋に対する平均値 Pw", "ZEPHAL.CAL",
       [](ProjectData& p) {
         p.piles.pw2[0] = 1e150;
         p.piles.pw[0] = 1e200;
       }},
      // Slot 0 of the fixture is deleted: slot 1 is the first point of the list. Its line in
      // GOGAN.CAL follows nine condition lines, the forces of both cases (count, name and
      // values of the one normal force; the seismic count) and the point count: line 15.
      {"上部工: 点1のＸ座標", "GOGAN.CALの15行目",
       [](ProjectData& p) { p.structure.points[1].pointX = 1e300; }},
  };
  for (const Case& c : cases) {
    ProjectData p = clean_project();
    c.spoil(p);
    const auto found = run_refusals(p, "無題");
    ASSERT_FALSE(found.empty()) << c.field;
    const std::string& m = found.front();
    EXPECT_EQ(m.rfind(c.field, 0), 0u) << m;
    EXPECT_NE(m.find(std::string("(") + c.line), std::string::npos) << m;
    EXPECT_NE(m.find("253バイトを超えています"), std::string::npos) << m;
  }
}

// The writers' first row: its head at the deck bottom (1.5 m), 2 m behind the deck front,
// the front wall 0.5 m behind it, so 1.5 m in front of the head. Leaning 15 degrees seaward
// it reaches the wall's line 1.5 / sin 15 = 5.7956 m along its axis, at the level
// 1.5 - 1.5 / tan 15 = 1.5 - 5.598 = -4.098 m, far above the seabed at -10 m.
TEST(RunRefusals, ASeawardBatterReachingTheFrontWallAboveItsTipIsRefused) {
  const std::string through = "杭条件 鋼管杭 P1: 傾斜角 (度) ";
  struct Case {
    double batter, length;
    int given;         // the wall's tip given on the screen
    double tip;        // its level
    const char* says;  // empty: not refused
  };
  const Case cases[] = {
      {-15, 25, 0, 0, "-15 の杭の軸が標高 -4.098 m で前面矢板 (棚前面から 0.5 m) に達し、設計海底面 (標高 -10 m) より下まである矢板を貫きます"},
      {-15, 5.797, 0, 0, "の杭の軸が標高 -4.098 m"},  // its tip just past the wall's line
      {-15, 5.795, 0, 0, ""},                         // its tip just short of it
      {-15, 25, 1, -4.097, ""},                        // a wall whose tip stands 1 mm above
      {-15, 25, 1, -4.099, "矢板先端 (根入れ深度 -4.099 m) より上で矢板を貫きます"},
      {15, 25, 0, 0, ""},                              // leaning landward
      {0, 25, 0, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.batter) + " " + std::to_string(c.length) + " " + std::to_string(c.tip));
    ProjectData p = calc_fixtures::pile_rows_project();
    p.piles.pileBatter[0] = c.batter;
    p.piles.pileLength[0] = c.length;
    p.sheetPile.embedDepthGiven = c.given;
    p.sheetPile.embedDepth = c.tip;
    std::string found;
    for (const std::string& r : run_refusals(p, "岸壁")) {
      if (r.rfind(through, 0) == 0 && r.find("を貫きます") != std::string::npos) found = r;
    }
    if (*c.says == 0) {
      EXPECT_EQ(found, "");
    } else {
      EXPECT_NE(found.find(c.says), std::string::npos) << found;
    }
  }
}

// The table grown to the given count: sands as the first layer every half metre down
// from its top, the bearing layer last.
void thin_sands_above_the_bearing(SoilLayerTable& t, int count) {
  const SoilLayerTable s = t;
  const auto bearing = static_cast<std::size_t>(s.layerCount - 1);
  const auto last = static_cast<std::size_t>(count - 1);
  for (std::size_t k = 1; k <= last; ++k) {
    const std::size_t from = k == last ? bearing : 0;
    t.gammaT[k] = s.gammaT[from];
    t.gammaSat[k] = s.gammaSat[from];
    t.soilKind[k] = s.soilKind[from];
    t.phi[k] = s.phi[from];
    t.c0[k] = s.c0[from];
    t.cohesionGradient[k] = s.cohesionGradient[from];
    t.negativeFriction[k] = s.negativeFriction[from];
    t.kMethod[k] = s.kMethod[from];
    t.nValue[k] = s.nValue[from];
    t.kh[k] = s.kh[from];
    t.e0[k] = s.e0[from];
    t.topLevel[k] = k == last ? s.topLevel[bearing] : s.topLevel[0] - 0.5 * static_cast<double>(k);
  }
  t.layerCount = count;
}

TEST(RunRefusals, ValuesAnEngineerMayMeanPass) {
  ProjectData p = clean_project();
  p.forces.forceV[0][0] = -50;             // uplift
  p.basic.designSeabedLevel = -12.5;       // levels below datum
  p.basic.groundTopLevel = p.basic.deckTopLevel;  // ground flush with the deck top
  p.sheetPile.youngModulus = 0;            // 0: the section's own modulus
  p.piles.pileBatter[0] = -5;
  EXPECT_TRUE(run_refusals(p, "無題").empty());
  // A title and a job name longer than the engines' fields are only shown: the engines
  // cut them on a character boundary and the checklist notes it; the run goes on.
  p.basic.jobName.clear();
  for (int k = 0; k < 34; ++k) p.basic.jobName += "港";  // 68 bytes
  EXPECT_TRUE(run_refusals(p, "第三埠頭岸壁改良工事詳細設計検討書").empty());  // 34 bytes

  // Every capacity holds its limit itself: one more is refused above.
  struct AtLimit {
    const char* name;
    std::function<void(ProjectData&)> fill;
  };
  const AtLimit at_limit[] = {
      {"block name of nine bytes", [](ProjectData& q) { set_block_name(q, "ABCDEFGHI"); }},
      {"block name of four kanji and a letter", [](ProjectData& q) { set_block_name(q, "上部工本A"); }},
      {"force name of nineteen bytes",
       [](ProjectData& q) { q.forces.forceName[0][0] = "船舶牽引力船舶牽引A"; }},
      {"five other forces in the seismic case",
       [](ProjectData& q) {
         for (int k = 0; k < 5; ++k) {
           q.forces.forceName[1][k] = "F" + std::to_string(k + 1);
           q.forces.forceH[1][k] = 10;
         }
         q.forces.forceCount[1] = 5;
       }},
      {"twenty blocks",
       [](ProjectData& q) {
         for (int k = 0; k < 18; ++k) {
           calc_fixtures::add_block(q.structure, 10 + k, ("C" + std::to_string(k)).c_str(),
                                    {1, 2, 3, 1}, 24, 14, 0, 0, 0);
         }
       }},
      {"five check levels",
       [](ProjectData& q) {
         auto& g = q.structure;
         for (int k = 0; k < 2; ++k) {
           StructureCheckPoint copy = g.checks[0];
           copy.checkId = 20 + k;
           g.checks.insert(g.checks.begin(), copy);
           ++g.checkCount;
         }
       }},
      {"sixteen steel-pipe sheet piles",
       [](ProjectData& q) {
         auto& s = q.sheetPile;
         s.kind = 4;
         s.pipeCount = 16;
         for (int k = 0; k < 16; ++k) {
           s.pipeDiameter[k] = 800;
           s.pipeThickness[k] = 12;
           s.pipeI[k] = 230632;
           s.pipeZ[k] = 5766;
           s.pipeA[k] = 297.07;
         }
       }},
      // Nineteen land layers: the pile engine's column of the one table for every pile.
      {"nineteen land layers for the piles", [](ProjectData& q) { thin_sands_above_the_bearing(q.soil.soil1, 19); }},
      // Twenty land layers for the stability engine, each pile row with a column of its own.
      {"twenty land layers for the stability engine",
       [](ProjectData& q) {
         q.soil.perPileSoilUsed = 1;
         for (int k = 0; k < q.piles.pipeCount; ++k) {
           q.soil.perPileSoil[static_cast<std::size_t>(k)] = q.soil.soil1;
         }
         thin_sands_above_the_bearing(q.soil.soil1, 20);
       }},
      // Ten pile rows, 600 mm behind the fixture's 800 mm one, 0.6 m apart in the 8 m slab.
      {"ten steel-pipe pile rows",
       [](ProjectData& q) {
         auto& c = q.piles;
         for (int k = 1; k < 10; ++k) {
           c.pileDistance[k] = k == 1 ? 0.7 : 0.6;
           c.pileLength[k] = 20;
           c.pileDiameter[k] = 600;
           c.pileThickness1[k] = 9;
           c.pileMaterial1[k] = 1;
           c.embedLength[k] = 0.1;
           c.pushEffectiveDepth[k] = 0.5;
           c.pullEffectiveDepth[k] = 0.4;
         }
         c.pipeCount = 10;
       }},
  };
  for (const AtLimit& c : at_limit) {
    ProjectData q = clean_project();
    c.fill(q);
    const auto found = run_refusals(q, "無題");
    EXPECT_TRUE(found.empty()) << c.name << ": " << found.front();
  }
}

}  // namespace
