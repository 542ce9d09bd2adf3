// The design checks before a run: warnings for inputs that the engines would compute
// silently into a wrong design, refusals for inputs that would stop the pile-reaction
// engine late; each names its row.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

#include "fixtures.hpp"
#include "krq/core/design_checks.hpp"
#include "krq/core/project_file.hpp"

using namespace krq::core;

namespace {

struct Recorder : MessageSink {
  std::vector<Message> shown;
  void show_message(const Message& m) override { shown.push_back(m); }
};

// A 10 m deck slab from +1.5 down to −1.0 on two vertical pipe-pile rows at 2 and 6 m, the
// first check level about the slab's seaward toe, the whole deck about its heel. Under the
// deck a sand, three clays with N from the N→kh chart and the bearing sand.
ProjectData small_deck() {
  ProjectData p;
  p.basic.deckBottomLevel = -1.0;
  p.basic.pressureLowerLimitLevel = -35.0;
  SuperstructureGeometry& g = p.structure;
  g = SuperstructureGeometry{};
  calc_fixtures::add_point(g, 1, 0, 1.5);
  calc_fixtures::add_point(g, 2, 10, 1.5);
  calc_fixtures::add_point(g, 3, 10, -1.0);
  calc_fixtures::add_point(g, 4, 0, -1.0);
  calc_fixtures::add_block(g, 1, "床版", {0, 1, 2, 3, 0}, 24.5, 14.4, 0, 5, 0.25);
  calc_fixtures::add_check(g, 1, 3, {0}, {0, 3}, 0.6);
  calc_fixtures::add_check(g, 2, 2, {}, {1, 2}, 0.6);
  PileConditions& c = p.piles;
  c.method = 1;
  c.kind = 4;
  c.installation = 1;
  c.pipeCount = 2;
  for (int i = 0; i < 2; ++i) {
    c.pileDistance[i] = i == 0 ? 2.0 : 4.0;
    c.pileLength[i] = 30;
    c.pileDiameter[i] = 1000;
    c.pileThickness1[i] = 16;
    c.embedLength[i] = 1.0;
    c.pushEffectiveDepth[i] = 1.0;  // 1.0 + 1.0 within the 2.5 m slab
    c.pullEffectiveDepth[i] = 0.8;
    c.bearingN[0][i] = 50;
    c.bearingN[1][i] = 40;
  }
  SoilLayerTable& s = p.soil.soil1;
  clear_soil_table(s);
  s.layerCount = 5;
  const double top[5] = {1.5, -12, -14, -16, -20};
  const double n[5] = {10, 4, 5, 6, 40};
  for (int k = 0; k < 5; ++k) {
    s.topLevel[k] = top[k];
    s.soilKind[k] = k == 0 || k == 4 ? 0 : 1;
    s.kMethod[k] = k == 0 || k == 4 ? 2 : 3;  // k = 1500N in the sands, N→kh chart in the clays
    s.nValue[k] = n[k];
    s.c0[k] = s.soilKind[k] == 1 ? 30 : 0;
    s.gammaT[k] = s.soilKind[k] == 1 ? 16 : 18;
    s.gammaSat[k] = s.soilKind[k] == 1 ? 16 : 20;
  }
  return p;
}

// Layer k as a clay whose k = 1500N and whose N is left 0.
void clay_without_n(ProjectData& p, int k) {
  SoilLayerTable& s = p.soil.soil1;
  s.soilKind[k] = 1;
  s.kMethod[k] = 2;
  s.nValue[k] = 0;
  s.c0[k] = 30;
}

// A coping 2 m wide on the front of the slab, from +1.5 up to +3.0 (points 4 to 6).
void add_coping(ProjectData& p) {
  SuperstructureGeometry& g = p.structure;
  calc_fixtures::add_point(g, 5, 0, 3.0);
  calc_fixtures::add_point(g, 6, 2, 3.0);
  calc_fixtures::add_point(g, 7, 2, 1.5);
  calc_fixtures::add_block(g, 2, "胸壁", {4, 5, 6, 0, 4}, 24.5, 14.4, 0, 1, 2.25);
}

// The first level relates no block (that is, every block), about the slab's toe (slot 3),
// its heel (slot 2) or, with -1, a point added in the middle of its base, (5, −1.0).
void take_all_blocks(ProjectData& p, int point_slot) {
  SuperstructureGeometry& g = p.structure;
  if (point_slot < 0) {
    calc_fixtures::add_point(g, g.pointCount + 1, 5, -1.0);
    point_slot = g.pointCount - 1;
  }
  g.checks[0].checkPoint = point_slot;
  g.checks[0].checkBlockCount = 0;
  g.checks[0].checkBlocks.clear();
}

// The coping as a level of its own, ahead of the others, about the given point: its toe
// on the slab (0 of the added points: (0, 1.5)) or its heel ((2, 1.5)).
void add_coping_level(ProjectData& p, int which) {
  add_coping(p);
  SuperstructureGeometry& g = p.structure;
  StructureCheckPoint coping;
  coping.checkId = 3;
  coping.checkPoint = which == 0 ? 0 : 6;
  coping.checkBlockCount = 1;
  coping.checkBlocks = {1};
  coping.checkActionCount = 2;
  coping.checkActionPoints = {5, 6};
  coping.checkMu = 0.5;
  g.checks.insert(g.checks.begin(), coping);
  ++g.checkCount;
}

std::string joined(const std::vector<std::string>& v) {
  std::string all;
  for (const auto& s : v) all += s + "\n";
  return all;
}

TEST(DesignChecks, WarningsNameTheRow) {
  struct Case {
    const char* name;
    std::function<void(ProjectData&)> change;
    std::vector<const char*> expected;  // pieces of the one warning; none: no warning
  } cases[] = {
      {"a sound deck", [](ProjectData&) {}, {}},
      {"cohesive layer, k = 1500N and N = 0, under a sand with its own N",
       [](ProjectData& p) { clay_without_n(p, 1); },
       {"土質条件 主働側 第2層", "k=1500N", "N値 0"}},
      {"sandy layer, k = 1500N and N = 0 is not warned (the engine takes N as given)",
       [](ProjectData& p) { p.soil.soil1.nValue[0] = 0; }, {}},
      {"cohesive layer of another k method with N = 0",
       [](ProjectData& p) { p.soil.soil1.nValue[1] = 0; }, {}},
      // Under a clay of the qu rule the engine takes the N of a following clay with N = 0
      // from its cohesion, and so on down the run of such layers: nothing to warn about.
      {"under a clay of the qu rule the N comes from the cohesion",
       [](ProjectData& p) {
         p.soil.soil1.kMethod[1] = 6;
         clay_without_n(p, 2);
       },
       {}},
      {"the run of layers without N carries the cohesion rule down",
       [](ProjectData& p) {
         p.soil.soil1.kMethod[1] = 6;
         clay_without_n(p, 2);
         clay_without_n(p, 3);
       },
       {}},
      {"a layer with its own N ends the run",
       [](ProjectData& p) {
         p.soil.soil1.kMethod[1] = 6;
         p.soil.soil1.kMethod[2] = 2;  // N = 5 as entered
         clay_without_n(p, 3);
       },
       {"土質条件 主働側 第4層", "k=1500N"}},
      {"a layer whose k is entered directly ends the run",
       [](ProjectData& p) {
         p.soil.soil1.kMethod[1] = 6;
         p.soil.soil1.kMethod[2] = 1;
         p.soil.soil1.kh[2] = 20000;
         clay_without_n(p, 3);
       },
       {"土質条件 主働側 第4層"}},
      // The piles begin at the deck bottom: a layer that ends there is not used.
      {"a clay without N that ends at the deck bottom",
       [](ProjectData& p) {
         clay_without_n(p, 0);
         p.soil.soil1.topLevel[1] = -1.0;
       },
       {}},
      {"a clay without N that reaches 0.5 m below the deck bottom",
       [](ProjectData& p) {
         clay_without_n(p, 0);
         p.soil.soil1.topLevel[1] = -1.5;
       },
       {"土質条件 主働側 第1層"}},
      {"the larger of fixed and pinned head under the design-standard method",
       [](ProjectData& p) { p.piles.sectionMoment = 2; },
       {"杭条件", "杭頭固定・杭頭ピンの大きい方", "設計基準の方法では考慮されず"}},
      {"the larger of fixed and pinned head under the displacement method",
       [](ProjectData& p) {
         p.piles.method = 2;
         p.piles.sectionMoment = 2;
       },
       {}},
      {"batter pile under the design-standard method",
       [](ProjectData& p) { p.piles.pileBatter[1] = 10; },
       {"杭条件 第2列", "斜杭の傾斜角 10.0°", "考慮されず"}},
      {"batter pile under the displacement method",
       [](ProjectData& p) {
         p.piles.method = 2;
         p.piles.pileBatter[1] = 10;
       },
       {}},
      {"embedment and punching depth deeper than the slab",
       [](ProjectData& p) { p.piles.embedLength[0] = 1.6; },
       {"杭条件 第1列", "2.600 m", "2.500 m"}},
      {"the pull-out depth counts as well",
       [](ProjectData& p) { p.piles.pullEffectiveDepth[1] = 1.7; },
       {"杭条件 第2列", "2.700 m"}},
      // The rows lie at their summed distances behind the deck front, wherever the
      // coordinates put it: with the front at x = 5 they stand at 7 and 11.
      {"a deck whose front lies at x = 5",
       [](ProjectData& p) {
         for (StructurePoint& pt : p.structure.points) pt.pointX += 5;
       },
       {}},
      // The slab top falls from +1.5 at the front to +0.5 at the rear, 10 m behind:
      // over the second row, 6 m behind the front, it stands at 1.5 - 6/10 = +0.9, so the
      // slab is 0.9 + 1.0 = 1.9 m thick under the 1.0 + 1.0 = 2.0 m that the head needs;
      // over the first row it is 1.5 - 2/10 + 1.0 = 2.3 m.
      {"a sloping slab top, the deck front at x = 5",
       [](ProjectData& p) {
         for (StructurePoint& pt : p.structure.points) pt.pointX += 5;
         p.structure.points[1].pointY = 0.5;
       },
       {"杭条件 第2列", "2.000 m", "1.900 m"}},
      {"check point at the heel of its block",
       [](ProjectData& p) { p.structure.checks[0].checkPoint = 2; },
       {"上部工 検討点1", "(10.000, -1.000)", "(0.000, -1.000)", "転倒"}},
      // A level without related blocks takes all blocks: with a coping on the slab the
      // seaward toe of all of them is still the slab's (0, −1.0).
      {"all blocks, about their seaward toe",
       [](ProjectData& p) {
         add_coping(p);
         take_all_blocks(p, 3);
       },
       {}},
      {"all blocks, about the middle of the base",
       [](ProjectData& p) {
         add_coping(p);
         take_all_blocks(p, -1);
       },
       {"上部工 検討点1", "(5.000, -1.000)", "(0.000, -1.000)"}},
      {"all blocks, about the heel",
       [](ProjectData& p) { take_all_blocks(p, 2); },
       {"上部工 検討点1", "(10.000, -1.000)", "(0.000, -1.000)"}},
      // The coping alone, about its toe on the slab top: a level of its own, ahead of the
      // deck's level and of the whole deck.
      {"a second ordinary level about the coping's toe",
       [](ProjectData& p) { add_coping_level(p, 0); },
       {}},
      {"a second ordinary level about the coping's heel",
       [](ProjectData& p) { add_coping_level(p, 5); },
       {"上部工 検討点1", "(2.000, 1.500)", "(0.000, 1.500)"}},
      // The whole deck is the last level and gets no safety factors: its point is free.
      {"the whole deck about its toe",
       [](ProjectData& p) { p.structure.checks[1].checkPoint = 3; },
       {}},
  };
  for (auto& c : cases) {
    ProjectData p = small_deck();
    c.change(p);
    const auto w = design_warnings(p);
    EXPECT_TRUE(design_refusals(p).empty()) << c.name;
    if (c.expected.empty()) {
      EXPECT_TRUE(w.empty()) << c.name << ": " << joined(w);
      continue;
    }
    ASSERT_EQ(w.size(), 1u) << c.name << ": " << joined(w);
    for (const char* piece : c.expected) {
      EXPECT_NE(w[0].find(piece), std::string::npos) << c.name << ": " << w[0] << " lacks " << piece;
    }
  }
}

// A unit weight that no material of a quay has is a slip of the hand (180 for 18): it is
// warned of, naming its place, and never refused. The ranges are the handbooks' (blocks of
// concrete 22.5-26 and fills 16-20 kN/m3 in air, soils from peat at about 11 to dense
// gravel at 23, sea water 10.1), taken generously; a value at a bound is no warning.
TEST(DesignChecks, UnitWeightsNoMaterialHasAreWarnedAtTheirBounds) {
  using Set = std::function<void(ProjectData&, double)>;
  const Set air = [](ProjectData& p, double v) { p.structure.blocks[0].blockWeight[0] = v; };
  const Set under = [](ProjectData& p, double v) { p.structure.blocks[0].blockWeight[1] = v; };
  const Set saturated = [](ProjectData& p, double v) { p.structure.blocks[0].blockWeight[2] = v; };
  const Set wet = [](ProjectData& p, double v) { p.soil.soil1.gammaT[2] = v; };
  const Set soil_sat = [](ProjectData& p, double v) { p.soil.soil1.gammaSat[2] = v; };
  const Set sea_side = [](ProjectData& p, double v) {
    p.soil.soil2 = p.soil.soil1;
    p.soil.soil2.gammaT[0] = v;
  };
  const Set per_pile = [](ProjectData& p, double v) {
    p.soil.perPileSoilUsed = 1;
    p.soil.perPileSoil[0] = p.soil.soil1;
    p.soil.perPileSoil[1] = p.soil.soil1;
    p.soil.perPileSoil[1].gammaSat[4] = v;
  };
  const Set water = [](ProjectData& p, double v) { p.basic.waterUnitWeight = v; };
  struct Case {
    const char* name;
    Set set;
    double low, high;    // the handbook range, both bounds a material has
    const char* where;   // the place the warning names
  } cases[] = {
      {"block in air", air, 15.0, 27.0, "上部工: ブロック「床版」の空中重量"},
      {"block under water", under, 5.0, 17.0, "上部工: ブロック「床版」の水中重量"},
      {"block saturated", saturated, 15.0, 27.0, "上部工: ブロック「床版」の飽和重量"},
      {"soil wet", wet, 10.0, 24.0, "土質条件 主働側 3行目: 単位体積重量[湿潤] γt"},
      {"soil saturated", soil_sat, 11.0, 24.0, "土質条件 主働側 3行目: 単位体積重量[飽和] γsat"},
      {"sea-side soil", sea_side, 10.0, 24.0, "土質条件 受働側 1行目: 単位体積重量[湿潤] γt"},
      {"per-pile soil of the second row", per_pile, 11.0, 24.0,
       "土質条件 棚杭計算用 P2 5行目: 単位体積重量[飽和] γsat"},
      {"water", water, 9.5, 10.5, "基本条件: 水の単位体積重量"},
  };
  for (const auto& c : cases) {
    for (const double v : {c.low - 0.001, c.low, c.high, c.high + 0.001, c.high * 10}) {
      SCOPED_TRACE(std::string(c.name) + " " + std::to_string(v));
      ProjectData p = small_deck();
      c.set(p, v);
      const auto w = design_warnings(p);
      if (v >= c.low && v <= c.high) {
        EXPECT_TRUE(w.empty()) << joined(w);
        continue;
      }
      ASSERT_EQ(w.size(), 1u) << joined(w);
      EXPECT_EQ(w[0].rfind(c.where, 0), 0u) << w[0];
    }
  }
  // The slip of the hand itself: 180 for 18 names the value; a saturated weight left 0
  // stands for the weight in air and is no warning.
  ProjectData p = small_deck();
  p.structure.blocks[0].blockWeight[0] = 180;
  const auto w = design_warnings(p);
  ASSERT_EQ(w.size(), 1u) << joined(w);
  EXPECT_EQ(w[0], "上部工: ブロック「床版」の空中重量 180 kN/m3 が 15～27 kN/m3 を外れています. "
                  "入力を確かめてください.");
  p.structure.blocks[0].blockWeight[0] = 24.5;
  p.structure.blocks[0].blockWeight[2] = 0;
  EXPECT_TRUE(design_warnings(p).empty());
}

// Embedded piles: the tip's N value and η of both rows.
void embedded(ProjectData& p, std::array<double, 2> n, std::array<double, 2> eta) {
  p.piles.installation = 3;
  for (std::size_t i = 0; i < 2; ++i) {
    p.piles.bearingN[5][i] = n[i];
    p.piles.bearingEta[i] = eta[i];
  }
}

// Inner-excavation piles by the given tip method.
void bored(ProjectData& p, int method) {
  p.piles.installation = 2;
  p.piles.boredTipMethod = method;
}

TEST(DesignChecks, PilesTheEngineCannotFinishAreRefused) {
  struct Case {
    const char* name;
    std::function<void(ProjectData&)> change;
    const char* expected;  // a piece of the first refusal; nullptr: none
  } cases[] = {
      {"cast in place", [](ProjectData& p) { p.piles.installation = 4; }, "場所打ち杭"},
      {"embedded without N and η",
       [](ProjectData& p) { p.piles.installation = 3; }, "杭条件 第1列: 埋込み杭"},
      {"embedded with N and η", [](ProjectData& p) { embedded(p, {40, 40}, {1, 1}); }, nullptr},
      // Each of the two on its own is not enough, in any row; the smallest values above 0
      // are taken.
      {"embedded with N but no η", [](ProjectData& p) { embedded(p, {40, 40}, {1, 0}); },
       "杭条件 第2列: 埋込み杭の閉塞効力ηが入力されていません. 0 より大きい値を入力してください."},
      {"embedded with η but no N", [](ProjectData& p) { embedded(p, {0, 40}, {1, 1}); },
       "杭条件 第1列: 埋込み杭の先端抵抗N値が入力されていません."},
      {"embedded with a negative η", [](ProjectData& p) { embedded(p, {40, 40}, {-0.5, -0.5}); },
       "杭条件 第1列: 埋込み杭の閉塞効力η"},
      {"embedded with N and η of 0.01", [](ProjectData& p) { embedded(p, {0.01, 0.01}, {0.01, 0.01}); },
       nullptr},
      {"inner excavation, tip method 1 without a",
       [](ProjectData& p) {
         bored(p, 1);
         for (int i = 0; i < 2; ++i) p.piles.bearingN[2][i] = 40;
         p.piles.bearingA[0] = 4;
       },
       "杭条件 第2列: 中掘り杭"},
      {"inner excavation, tip method 1 without N",
       [](ProjectData& p) {
         bored(p, 1);
         for (int i = 0; i < 2; ++i) p.piles.bearingA[i] = 4;
         p.piles.bearingN[2][0] = 40;
       },
       "杭条件 第2列: 中掘り杭"},
      {"inner excavation, tip method 2 without its N",
       [](ProjectData& p) {
         bored(p, 2);
         p.piles.bearingN[3][1] = 40;
       },
       "杭条件 第1列: 中掘り杭"},
      {"inner excavation, tip method 3 without its N",
       [](ProjectData& p) {
         bored(p, 3);
         p.piles.bearingN[4][0] = 40;
       },
       "杭条件 第2列: 中掘り杭"},
      {"inner excavation, tip method 5 without qu",
       [](ProjectData& p) {
         bored(p, 5);
         p.piles.bearingQu[0][1] = 600;
       },
       "杭条件 第1列: 中掘り杭"},
      {"inner excavation, tip method 4 needs no tip values", [](ProjectData& p) { bored(p, 4); }, nullptr},
      {"inner excavation, tip method 6 needs no tip values", [](ProjectData& p) { bored(p, 6); }, nullptr},
      {"inner excavation without a tip method", [](ProjectData& p) { bored(p, 0); }, "先端処理方式"},
      {"inner excavation with tip method 7", [](ProjectData& p) { bored(p, 7); }, "先端処理方式"},
  };
  for (auto& c : cases) {
    ProjectData p = small_deck();
    c.change(p);
    const auto r = design_refusals(p);
    if (!c.expected) {
      EXPECT_TRUE(r.empty()) << c.name << ": " << joined(r);
      continue;
    }
    ASSERT_FALSE(r.empty()) << c.name;
    EXPECT_NE(r[0].find(c.expected), std::string::npos) << c.name << ": " << r[0];
  }
}

TEST(DesignChecks, RefusalStopsAndWarningsLetTheRunGoOn) {
  ProjectData p = small_deck();
  p.piles.pileBatter[0] = 5;
  p.structure.checks[0].checkPoint = 2;
  // Both warnings in one box, one a line under the head; the default sink goes on.
  Recorder warned;
  EXPECT_TRUE(check_design(p, warned));
  ASSERT_EQ(warned.shown.size(), 1u);
  EXPECT_EQ(warned.shown[0].icon, MessageIcon::warning);
  EXPECT_EQ(warned.shown[0].caption, "警告");
  const auto warnings = design_warnings(p);
  ASSERT_EQ(warnings.size(), 2u);
  EXPECT_EQ(warned.shown[0].text, "次の 2 件の警告があります. 計算を続けますか?\n" + warnings[0] +
                                      "\n" + warnings[1]);
  // The engineer who stops at the warnings stops the run.
  struct Stopper : Recorder {
    std::vector<std::string> asked;
    bool confirm_warnings(const std::vector<std::string>& w) override {
      asked = w;
      return false;
    }
  } stopped;
  EXPECT_FALSE(check_design(p, stopped));
  EXPECT_EQ(stopped.asked, warnings);
  EXPECT_TRUE(stopped.shown.empty());
  p.piles.installation = 4;
  Recorder refused;
  EXPECT_FALSE(check_design(p, refused));
  ASSERT_EQ(refused.shown.size(), 1u);
  EXPECT_EQ(refused.shown[0].icon, MessageIcon::error);
  EXPECT_NE(refused.shown[0].text.find("場所打ち杭"), std::string::npos);
}

// The former sample takes its first check level about the heel of the front block, its
// pile heads, embedded 0.2 m with a punching depth of 1.2 m, do not fit the 1 m slab, and it
// asks for the larger of fixed and pinned head under the design-standard method.
TEST(DesignChecks, TheFormerSampleIsWarnedAboutItsCheckPointAndPileHeads) {
  ProjectReadResult read = OpenFile(
      std::string(KRQ_SOURCE_DIR) + "/tools/krq_run/fixtures/overstressed.kq2", ProjectData{});
  ASSERT_TRUE(read.ok) << read.message;
  const auto w = design_warnings(read.data);
  ASSERT_EQ(w.size(), 4u) << joined(w);
  EXPECT_NE(w[0].find("杭頭固定・杭頭ピンの大きい方"), std::string::npos) << w[0];
  EXPECT_NE(w[1].find("杭条件 第2列"), std::string::npos) << w[1];
  EXPECT_NE(w[1].find("1.400 m"), std::string::npos) << w[1];
  EXPECT_NE(w[1].find("1.000 m"), std::string::npos) << w[1];
  EXPECT_NE(w[2].find("杭条件 第3列"), std::string::npos) << w[2];
  EXPECT_NE(w[3].find("上部工 検討点1: 検討点 (2.500, -1.000)"), std::string::npos) << w[3];
  EXPECT_TRUE(design_refusals(read.data).empty());
}

}  // namespace
