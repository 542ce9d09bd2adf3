// Values at the edge of what a structure can have, each in a project file made from the
// reference project: the check before a run decides the edge as the engineering does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "krq/core/checks.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/sheet_piles.hpp"

namespace fs = std::filesystem;
using namespace krq::core;

namespace {

ProjectData reference_project() {
  const fs::path data = fs::path(KRQ_SOURCE_DIR) / "data";
  ProjectData start;
  EXPECT_TRUE(LoadYaita(data, start.sheetPiles).ok);
  ProjectReadResult read = OpenFile(data / "sample.kq2", start);
  EXPECT_TRUE(read.ok) << read.message;
  return read.data;
}

// The project written to a file and read back: what the check sees is what a file holds.
ProjectData through_file(ProjectData p) {
  const fs::path file =
      fs::temp_directory_path() / ("krq_limits_" + std::to_string(::getpid()) + ".kq2");
  EXPECT_TRUE(SaveFile(p, file).ok);
  ProjectData start;
  start.sheetPiles = p.sheetPiles;
  ProjectReadResult read = OpenFile(file, start);
  EXPECT_TRUE(read.ok) << read.message;
  fs::remove(file);
  return read.data;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// The slot of the first or the last check level in use.
int live_check(const ProjectData& p, bool last) {
  int found = -1;
  for (int i = 0; i < p.structure.checkCount; ++i) {
    if (p.structure.checks[static_cast<std::size_t>(i)].checkId < 1) continue;
    found = i;
    if (!last) break;
  }
  return found;
}

StructureCheckPoint& check_level(ProjectData& p, bool last) {
  return p.structure.checks[static_cast<std::size_t>(live_check(p, last))];
}

// The point the last check level stands on, moved to the level y.
void last_check_point_at(ProjectData& p, double y) {
  const int slot = check_level(p, true).checkPoint;
  p.structure.points[static_cast<std::size_t>(slot)].pointY = y;
}

// The first pile row under the displacement method with the given batter.
void first_pile_battered(ProjectData& p, double batter) {
  p.piles.method = 2;
  p.piles.pileBatter[0] = batter;
}

// The sheet pile's tip given at a level.
void given_tip_at(ProjectData& p, double level) {
  p.sheetPile.embedDepthGiven = 1;
  p.sheetPile.embedDepth = level;
}

// The design seabed at a level, the sea-side soil beginning there.
void design_seabed_at(ProjectData& p, double level) {
  p.basic.designSeabedLevel = level;
  p.soil.soil2.topLevel[0] = level;
}

// The joined piles' reduction under a displacement method, at a rate in %.
void joint_reduction_of(ProjectData& p, double rate) {
  p.piles.method = 2;
  p.piles.jointReduction = 1;
  p.piles.jointReductionRate = rate;
}

// The limit-state joint check with a concrete strength in N/mm2.
void limit_state_concrete(ProjectData& p, double strength) {
  p.basic.jointDesignMethod = 2;
  p.basic.concreteStrength = strength;
}

struct Edge {
  const char* name;
  std::function<void(ProjectData&)> set;
  const char* refusal;  // nullptr: the project runs
};

TEST(CheckLimits, TheEdgeIsDecidedAsTheEngineeringDoes) {
  // The reference project: the first pile row (φ1200) stands 1.5 m behind the deck front,
  // the steel-pipe wall (slimmest pipe φ800) 0.5 m: centre distance 1.0 m = 0.6 + 0.4, the
  // pile touches the wall. Pile corrosion 0.1 mm/year over 50 years = 5.0 mm; the wall's
  // sea side 0.04 x 50 = 2.0 mm, its land side 0.02 x 50 = 1.0 mm.
  const Edge edges[] = {
      {"the reference project", [](ProjectData&) {}, nullptr},
      {"pile touching the wall", [](ProjectData& p) { p.piles.pileDistance[0] = 1.5; }, nullptr},
      {"pile 1 mm into the wall", [](ProjectData& p) { p.piles.pileDistance[0] = 1.499; },
       "杭条件 鋼管杭 P1: 杭 (棚前面から 1.499 m, 杭径 1200 mm) が前面矢板 (棚前面から 0.5 m, 外径 800 mm) に重なっています."},
      // The pile engine measures a pile's protrusion to the failure line rising from the
      // wall: a pile head seaward of the wall, even clear of it, has none.
      {"pile seaward of the wall, touching it",
       [](ProjectData& p) {
         p.sheetPile.position = 2.5;
         p.piles.pileDistance[0] = 1.5;
       },
       "杭条件 鋼管杭 P1: 杭 (棚前面から 1.5 m) が前面矢板 (棚前面から 2.5 m) より海側にあります."},
      {"pile wall as thick as its corrosion", [](ProjectData& p) { p.piles.pileThickness1[0] = 5; },
       "杭条件 鋼管杭 P1: 厚さ 5 mm が耐用年数中の腐食しろ 5 mm"},
      {"pile wall just thicker than its corrosion",
       [](ProjectData& p) { p.piles.pileThickness1[0] = 5.1; }, nullptr},
      {"sheet-pile wall as thick as its sea-side corrosion",
       [](ProjectData& p) { p.sheetPile.pipeThickness[0] = 2; },
       "前面矢板 鋼管矢板 1行目: 厚さ 2 mm が耐用年数中の腐食しろ 2 mm (海側)"},
      {"sheet-pile wall just thicker than its corrosion",
       [](ProjectData& p) { p.sheetPile.pipeThickness[0] = 2.1; }, nullptr},
      {"pipe wall of half the diameter: a solid bar",
       [](ProjectData& p) { p.piles.pileThickness1[1] = 600; },
       "杭条件 鋼管杭 P2: 厚さ 600 mm が杭径 1200 mm の半分以上です."},
      {"pipe wall just under half the diameter",
       [](ProjectData& p) { p.piles.pileThickness1[1] = 599.9; }, nullptr},
      {"sand of φ 90", [](ProjectData& p) { p.soil.soil1.phi[0] = 90; },
       "土質条件 主働側 1行目: 砂質土の内部摩擦角(度) が 90 です."},
      {"sand of φ 0", [](ProjectData& p) { p.soil.soil1.phi[0] = 0; },
       "土質条件 主働側 1行目: 砂質土の内部摩擦角(度) が 0 です."},
      {"sand of φ 89.9", [](ProjectData& p) { p.soil.soil1.phi[0] = 89.9; }, nullptr},
      // Under water a soil weighs γsat − 10: no weight at all at 10.
      {"a soil as heavy as water", [](ProjectData& p) { p.soil.soil2.gammaSat[0] = 10; },
       "土質条件 受働側 1行目: 単位体積重量[飽和] γsat が 10 です. 水中単位体積重量 (γsat - 10) が 0 以下になります."},
      // The land side's soil starts at the deck top (3.0 m), the sea side's at the design
      // seabed (-10 m); layers lie below one another.
      {"land soil above the deck top", [](ProjectData& p) { p.soil.soil1.topLevel[0] = 3.01; },
       "土質条件 主働側 1行目: 層上限の標高 3.01 m が棚天端高 3 m より高くなっています."},
      {"sea soil below the design seabed", [](ProjectData& p) { p.soil.soil2.topLevel[0] = -10.01; },
       "土質条件 受働側 1行目: 層上限の標高 -10.01 m が設計海底面高 -10 m より低くなっています."},
      {"two layers with one top", [](ProjectData& p) { p.soil.soil1.topLevel[2] = p.soil.soil1.topLevel[1]; },
       "土質条件 主働側 3行目: 層上限の標高 -10 m が上の層の上限 -10 m より低くなっていません."},
      {"lower limit at the last layer top",
       [](ProjectData& p) {
         p.basic.pressureLowerLimitLevel = -18;
         p.soil.soil2.topLevel[1] = -17.5;  // the sea side's last layer starts above it
       },
       "基本条件: 土圧計算範囲下限高 -18 m が土質条件 主働側の最下層の上限 -18 m より低くなっていません."},
      {"a soil just heavier than water", [](ProjectData& p) { p.soil.soil2.gammaSat[0] = 10.1; }, nullptr},
      {"clay of φ 0",
       [](ProjectData& p) {
         p.soil.soil1.soilKind[0] = 1;
         p.soil.soil1.phi[0] = 0;
         p.soil.soil1.c0[0] = 20;
       },
       nullptr},
      {"natural failure angle 90", [](ProjectData& p) { p.basic.naturalFailureAngle[0] = 90; },
       "基本条件: 主働側自然崩壊角既定値 常時 が 90 度です."},
      // 0 leaves the choice to the earth-pressure engine, which asks about it.
      {"natural failure angle 0", [](ProjectData& p) { p.basic.naturalFailureAngle[0] = 0; }, nullptr},
      {"H.W.L. equal to L.W.L.", [](ProjectData& p) { p.basic.hwl = p.basic.lwl; }, nullptr},
      // 0 on the screen means the method's own safety factor.
      {"embedment safety factor 0", [](ProjectData& p) { p.sheetPile.fesSafety[0] = 0; }, nullptr},
      {"a service life of one year",
       [](ProjectData& p) {
         p.sheetPile.serviceYears = 1;
         p.piles.serviceYears = 1;
       },
       nullptr},
      {"Young's modulus 0: the section's own",
       [](ProjectData& p) {
         p.sheetPile.youngModulus = 0;
         p.piles.youngModulus = 0;
       },
       nullptr},
      {"a rounding unit of 0.01 m", [](ProjectData& p) { p.sheetPile.embedRoundUnit = 0.01; }, nullptr},
      // Typed as an engineer types them, the wall at 0.4 and the row at 1.4 stand
      // 0.9999999999999999 apart in binary: still touching, not cutting into the wall.
      {"pile touching the wall, both typed in decimals",
       [](ProjectData& p) {
         p.sheetPile.position = 0.4;
         p.piles.pileDistance[0] = 1.4;
       },
       nullptr},
      // An inclination stands anywhere short of the vertical, either way; a person reads
      // the refusal of a vertical one, and nothing is divided by its cosine.
      {"seabed sloping at 90 degrees", [](ProjectData& p) { p.basic.seabedSlopeAngle = 90; },
       "基本条件: 海底面の傾斜角 が 90 度です. -90 より大きく 90 未満の値を入力してください."},
      {"seabed sloping at -90 degrees", [](ProjectData& p) { p.basic.seabedSlopeAngle = -90; },
       "基本条件: 海底面の傾斜角 が -90 度です."},
      {"seabed sloping at 90.5 degrees", [](ProjectData& p) { p.basic.seabedSlopeAngle = 90.5; },
       "基本条件: 海底面の傾斜角 が 90.5 度です."},
      {"seabed sloping at 89.9 degrees", [](ProjectData& p) { p.basic.seabedSlopeAngle = 89.9; }, nullptr},
      {"seabed sloping at -89.9 degrees", [](ProjectData& p) { p.basic.seabedSlopeAngle = -89.9; }, nullptr},
      // A batter pile under the displacement method runs up to 30 degrees either way; a
      // vertical batter is refused with that range alone, and the tip is not placed along a
      // pile whose length there would be divided by cos 90°.
      {"batter of 90 under the displacement method", [](ProjectData& p) { first_pile_battered(p, 90); },
       "杭条件 鋼管杭 P1: 傾斜角 (度) が 90 です. -30 以上 30 以下の値を入力してください."},
      {"batter of -90 under the displacement method", [](ProjectData& p) { first_pile_battered(p, -90); },
       "杭条件 鋼管杭 P1: 傾斜角 (度) が -90 です. -30 以上 30 以下の値を入力してください."},
      {"batter of 90.5 under the displacement method", [](ProjectData& p) { first_pile_battered(p, 90.5); },
       "杭条件 鋼管杭 P1: 傾斜角 (度) が 90.5 です. -30 以上 30 以下の値を入力してください."},
      {"batter of 89.9 under the displacement method", [](ProjectData& p) { first_pile_battered(p, 89.9); },
       "杭条件 鋼管杭 P1: 傾斜角 (度) が 89.9 です. -30 以上 30 以下の値を入力してください."},
      {"vertical pile under the displacement method", [](ProjectData& p) { first_pile_battered(p, 0); }, nullptr},
      // The tie carries the wall's reaction divided by the cosine of its inclination.
      {"tie at 90 degrees", [](ProjectData& p) { p.tie.inclination = 90; },
       "タイ材: タイ材の傾斜角 90 度では張力が計算できません. -90 より大きく 90 未満の値にしてください"},
      {"tie at -90 degrees", [](ProjectData& p) { p.tie.inclination = -90; },
       "タイ材: タイ材の傾斜角 -90 度では張力が計算できません."},
      {"tie at 300 degrees", [](ProjectData& p) { p.tie.inclination = 300; },
       "タイ材: タイ材の傾斜角 300 度では張力が計算できません."},
      {"tie at 89.9 degrees", [](ProjectData& p) { p.tie.inclination = 89.9; }, nullptr},
      {"tie at -89.9 degrees", [](ProjectData& p) { p.tie.inclination = -89.9; }, nullptr},
      // Each layer's top below the one above, from the second layer on (land 3, -10, -18;
      // sea -10, -18).
      {"second land layer at the first one's top", [](ProjectData& p) { p.soil.soil1.topLevel[1] = 3; },
       "土質条件 主働側 2行目: 層上限の標高 3 m が上の層の上限 3 m より低くなっていません."},
      {"second land layer above the first", [](ProjectData& p) { p.soil.soil1.topLevel[1] = 3.5; },
       "土質条件 主働側 2行目: 層上限の標高 3.5 m が上の層の上限 3 m より低くなっていません."},
      {"second land layer a centimetre below the first one's top",
       [](ProjectData& p) { p.soil.soil1.topLevel[1] = 2.99; }, nullptr},
      {"second sea layer at the first one's top", [](ProjectData& p) { p.soil.soil2.topLevel[1] = -10; },
       "土質条件 受働側 2行目: 層上限の標高 -10 m が上の層の上限 -10 m より低くなっていません."},
      {"second sea layer a centimetre below the first one's top",
       [](ProjectData& p) { p.soil.soil2.topLevel[1] = -10.01; }, nullptr},
      // A level above the deck bottom slides on its static friction: a coefficient must be
      // above 0, and a negative one is refused asking for that. The whole deck (the last
      // level) is not checked for sliding: 0 is allowed there.
      {"friction coefficient -0.5 of the first level", [](ProjectData& p) { check_level(p, false).checkMu = -0.5; },
       "上部工 検討点1: 静止摩擦係数 が -0.5 (負の値) です. 0 より大きい値を入力してください."},
      {"friction coefficient 0 of the first level", [](ProjectData& p) { check_level(p, false).checkMu = 0; },
       "上部工 検討点1: 静止摩擦係数 が 0 です. 滑動の検討に使います. 0 より大きい値を入力してください."},
      {"friction coefficient 0.01 of the first level",
       [](ProjectData& p) { check_level(p, false).checkMu = 0.01; }, nullptr},
      {"friction coefficient 0 of the whole deck", [](ProjectData& p) { check_level(p, true).checkMu = 0; }, nullptr},
      {"friction coefficient -0.5 of the whole deck", [](ProjectData& p) { check_level(p, true).checkMu = -0.5; },
       "上部工 検討点2: 静止摩擦係数 が -0.5 (負の値) です. 0 以上の値を入力してください."},
      // The last check level stands at the deck bottom (-1 m) within 0.0001 m.
      {"last check point 0.00009 m above the deck bottom",
       [](ProjectData& p) { last_check_point_at(p, -1 + 0.00009); }, nullptr},
      {"last check point 0.00011 m above the deck bottom",
       [](ProjectData& p) { last_check_point_at(p, -1 + 0.00011); },
       "上部工 検討点2 (最後の検討点): 点"},
      {"last check point 0.00011 m below the deck bottom",
       [](ProjectData& p) { last_check_point_at(p, -1 - 0.00011); },
       "上部工 検討点2 (最後の検討点): 点"},
      // The tides: H.W.L. at L.W.L. (0 m) runs, a centimetre below is refused; the ground
      // behind the deck flush with its top (3 m) runs, a centimetre below is refused.
      {"H.W.L. a centimetre below L.W.L.", [](ProjectData& p) { p.basic.hwl = -0.01; },
       "基本条件: 設計潮位 Ｈ．Ｗ．Ｌ． -0.01 m が Ｌ．Ｗ．Ｌ． 0 m より低くなっています."},
      {"ground a centimetre below the deck top", [](ProjectData& p) { p.basic.groundTopLevel = 2.99; },
       "基本条件: 地表面天端高 2.99 m が棚天端高 3 m より低くなっています."},
      // A given sheet-pile tip must lie below the design seabed (-10 m).
      {"given tip at the design seabed", [](ProjectData& p) { given_tip_at(p, -10); },
       "前面矢板: 根入れ深度(m) (矢板先端の標高) が -10 m です. 設計海底面高 -10 m より低い標高を入力してください."},
      {"given tip a centimetre below the design seabed", [](ProjectData& p) { given_tip_at(p, -10.01); },
       nullptr},
      // The earth-pressure tables run from the deck bottom (-1 m) down to the design seabed,
      // where the sea-side soil begins.
      {"design seabed at the deck bottom", [](ProjectData& p) { design_seabed_at(p, -1); },
       "基本条件: 設計海底面高 -1 m が棚底面高 -1 m より低くなっていません."},
      {"design seabed a centimetre below the deck bottom", [](ProjectData& p) { design_seabed_at(p, -1.01); },
       nullptr},
      // The joint reduction multiplies a joined pile's allowable stresses under a
      // displacement method: 0 % leaves none.
      {"joint reduction of 0 %", [](ProjectData& p) { joint_reduction_of(p, 0); },
       "杭条件: 連結位置の杭の低減率(%) が 0 です. 0 より大きい値を入力してください."},
      {"joint reduction of 0.01 %", [](ProjectData& p) { joint_reduction_of(p, 0.01); }, nullptr},
      // The limit-state joint check takes the concrete strength as it is, but divides by it.
      {"limit-state joint with concrete of 0", [](ProjectData& p) { limit_state_concrete(p, 0); },
       "基本条件: コンクリート基準強度 が 0 N/mm2 です. 0 より大きい値を入力してください."},
      {"limit-state joint with concrete of 0.01", [](ProjectData& p) { limit_state_concrete(p, 0.01); },
       nullptr},
      {"an upward force and a level below datum",
       [](ProjectData& p) {
         p.forces.forceV[0][0] = -30;
         p.basic.designSeabedLevel = -14;
       },
       nullptr},
  };
  const ProjectData reference = reference_project();
  for (const Edge& e : edges) {
    ProjectData p = reference;
    e.set(p);
    const auto found = run_refusals(through_file(p), "sample");
    if (!e.refusal) {
      EXPECT_TRUE(found.empty()) << e.name << "\n" << joined(found);
    } else {
      ASSERT_EQ(found.size(), 1u) << e.name << "\n" << joined(found);
      EXPECT_EQ(found[0].rfind(e.refusal, 0), 0u) << e.name << "\n" << found[0];
    }
  }
}

TEST(CheckLimits, EveryTipMethodOfABoredPileRuns) {
  const ProjectData reference = reference_project();
  for (int method = 1; method <= 6; ++method) {
    ProjectData p = reference;
    p.piles.installation = 2;
    p.piles.boredTipMethod = method;
    for (int i = 0; i < p.piles.pipeCount; ++i) {
      const auto at = static_cast<std::size_t>(i);
      p.piles.bearingA[at] = 0.5;
      for (std::size_t k = 2; k <= 4; ++k) p.piles.bearingN[k][at] = 40;
      p.piles.bearingQu[0][at] = 600;
    }
    const auto found = run_refusals(through_file(p), "sample");
    EXPECT_TRUE(found.empty()) << "method " << method << "\n" << joined(found);
  }
  ProjectData p = reference;
  p.piles.installation = 2;
  p.piles.boredTipMethod = 7;
  const auto found = run_refusals(through_file(p), "sample");
  ASSERT_EQ(found.size(), 1u) << joined(found);
  EXPECT_EQ(found[0], "杭条件: 中掘り杭の先端処理方式が選ばれていません.");
}

}  // namespace
