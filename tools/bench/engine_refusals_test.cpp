// Whatever a calculation engine would stop on is refused before the run. Each variant of
// the sample project below carries one value an engine refuses: the check before a run
// refuses it, naming the screen, the row and the field, and krq_run ends with 1 before any
// program starts; written out with the check bypassed, the same variant stops the engine
// named with its own message, so the table cannot drift from the engines. Impossible pile
// layouts are refused the same way, and the value just inside each bound runs.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "chain_support.hpp"
#include "krq/core/checks.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;
using krq::chain::ProgramFolder;
using krq::core::ProjectData;

namespace {

ProjectData sample(const ProgramFolder& folder) {
  ProjectData p;
  std::string message;
  EXPECT_TRUE(krq::chain::load_project(folder, "sample.kq2", p, message)) << message;
  return p;
}

void save(const ProgramFolder& folder, ProjectData p, const std::string& name) {
  ASSERT_TRUE(krq::chain::save_project(folder, std::move(p), name)) << name;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += l + "\n";
  return all;
}

// The refusal that names the field, or empty.
std::string refusal_naming(const std::vector<std::string>& refusals, const std::string& field) {
  for (const auto& r : refusals) {
    if (r.find(field) != std::string::npos) return r;
  }
  return "";
}

// krq_run on the saved project: 1, the refusal naming the field in its output, and no
// program of the chain started.
void expect_refused_before_any_program(ProgramFolder& folder, const std::string& name,
                                       const std::string& field) {
  const auto outcome = folder.run("krq_run", {name + ".kq2"});
  ASSERT_TRUE(outcome.started);
  const std::string err = folder.stderr_text();
  EXPECT_EQ(outcome.exit_code, 1) << name << "\n" << err;
  EXPECT_NE(err.find(field), std::string::npos) << name << "\n" << err;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) {
    for (const char* program : krq::chain::chain_programs) {
      EXPECT_NE(line, program) << name << ": " << program << " was started\n" << err;
    }
  }
}

struct Stop {
  std::string program;  // empty when every calculation program ran
  std::string text;
};

// The calculation programs on the saved project's input files, written without the check
// before a run: the first that stops, and what it said.
Stop run_bypassing_the_check(ProgramFolder& folder, const std::string& name) {
  std::string message;
  EXPECT_TRUE(folder.write_inputs(name + ".kq2", message)) << message;
  for (const char* program : krq::chain::calculation_programs) {
    const auto outcome = folder.run(program);
    if (!outcome.success()) return {program, folder.stderr_text()};
  }
  return {};
}

struct Variant {
  const char* name;
  std::function<void(ProjectData&)> edit;
  const char* field;        // the screen, row and field the check names
  const char* engine;       // the engine that stops on it
  const char* engine_text;  // its own message
};

// Layer k of the land-side soil table is the bearing layer of the sample's piles.
int bearing_layer(const ProjectData& p) {
  for (int k = 0; k < p.soil.soil1.layerCount; ++k) {
    if (p.soil.soil1.negativeFriction[static_cast<std::size_t>(k)] == 3) return k;
  }
  return -1;
}

// A length along the batter that puts a pile's tip half a metre into the bearing layer.
double length_into_bearing_layer(const ProjectData& p, double batter) {
  const auto& t = p.soil.soil1;
  const int k = bearing_layer(p);
  const double head = p.basic.deckBottomLevel;
  const double top = std::min(t.topLevel[static_cast<std::size_t>(k)], head);
  return (head - top + 0.5) / std::cos(batter * std::numbers::pi / 180.0);
}

int last_live_check(const ProjectData& p) {
  int last = -1;
  for (int k = 0; k < p.structure.checkCount; ++k) {
    if (p.structure.checks[static_cast<std::size_t>(k)].checkId >= 1) last = k;
  }
  return last;
}

const std::vector<Variant>& engine_refusal_table() {
  static const std::vector<Variant> table = {
      {"no_block",
       [](ProjectData& p) {
         for (auto& b : p.structure.blocks) b.blockId = 0;
         for (auto& c : p.structure.checks) c.checkBlockCount = 0;
       },
       "上部工: ブロック が登録されていません", "GOGAN", "計算するブロックの個数が０以下です"},
      {"block_of_two_corners",
       [](ProjectData& p) { p.structure.blocks[0].blockPointCount = 3; },
       "外周の点 が 2 点です", "GOGAN", "外周の点が３点未満です"},
      {"no_check_point",
       [](ProjectData& p) {
         for (auto& c : p.structure.checks) c.checkId = 0;
       },
       "上部工: 検討点 が登録されていません", "GOGAN", "検討点がありません"},
      {"friction_coefficient_0",
       [](ProjectData& p) { p.structure.checks[0].checkMu = 0; },
       "上部工 検討点1: 静止摩擦係数 が 0 です", "GOGAN", "静止摩擦係数が入力されていません"},
      {"soil_top_below_the_ground_surface",
       [](ProjectData& p) { p.soil.soil1.topLevel[0] -= 0.5; },
       "が土質条件 主働側の範囲", "GOGAN", "土層の数を越えても土圧作用面の最下端と一致しません"},
      {"action_point_below_its_check_point",
       [](ProjectData& p) {
         // The first level's last action point moved to a point at the deck bottom.
         auto& g = p.structure;
         auto& first = g.checks[0];
         for (int s = 0; s < g.pointCount; ++s) {
           if (g.points[static_cast<std::size_t>(s)].pointId >= 1 &&
               std::fabs(g.points[static_cast<std::size_t>(s)].pointY - p.basic.deckBottomLevel) < 1e-9) {
             first.checkActionPoints[static_cast<std::size_t>(first.checkActionCount - 1)] = s;
             break;
           }
         }
       },
       "上部工 検討点1: 土圧作用点 点5 (標高 -1 m) が検討点", "GOGAN", "土層の数を越えても土圧作用面の最下端と一致しません"},
      {"last_check_point_above_the_deck_bottom",
       [](ProjectData& p) {
         auto& g = p.structure;
         auto& last = g.checks[static_cast<std::size_t>(last_live_check(p))];
         for (int s = 0; s < g.pointCount; ++s) {
           const auto& pt = g.points[static_cast<std::size_t>(s)];
           if (pt.pointId >= 1 && std::fabs(pt.pointY - p.basic.deckBottomLevel) > 0.5) {
             last.checkPoint = s;
             break;
           }
         }
       },
       "(最後の検討点): 点", "GOGAN", "最終検討点の高さは、棚底面高と同一高さに設定してください"},
      {"pile_length_0.5",
       [](ProjectData& p) { p.piles.pileLength[0] = 0.5; },
       "杭条件 鋼管杭 P1: 杭長 (m) 0.5 では杭の先端が支持層", "ZEPHAL", "杭の先端が支持層内に存在しません"},
      {"pile_length_200",
       [](ProjectData& p) { p.piles.pileLength[0] = 200; },
       "杭条件 鋼管杭 P1: 杭長 (m) 200 では杭の先端が支持層", "ZEPHAL", "杭の先端が支持層内に存在しません"},
      {"pile_length_5000",
       [](ProjectData& p) { p.piles.pileLength[0] = 5000; },
       "杭条件 鋼管杭 P1: 杭長 (m) 5000 では杭の先端が支持層", "ZEPHAL", "杭の先端が支持層内に存在しません"},
      {"no_bearing_layer",
       [](ProjectData& p) { p.soil.soil1.negativeFriction[static_cast<std::size_t>(bearing_layer(p))] = 1; },
       "杭条件 鋼管杭 P1: 土質条件 主働側の 負の周面摩擦 に「支持層」の層が", "ZEPHAL", "支持層をしめすフラグがありません"},
      {"two_bearing_layers",
       [](ProjectData& p) {
         const int k = bearing_layer(p);
         p.soil.soil1.negativeFriction[static_cast<std::size_t>(k == 0 ? 1 : k - 1)] = 3;
       },
       "「支持層」が 2 つの層", "ZEPHAL", "支持層をしめすフラグが２つ以上あります"},
      {"last_layer_without_n",
       [](ProjectData& p) {
         auto& t = p.soil.soil1;
         const auto k = static_cast<std::size_t>(t.layerCount - 1);
         t.kMethod[k] = 1;
         t.kh[k] = 30000;
         t.nValue[k] = 0;
       },
       "N値(回) が 0 です. 最下層", "ZEPHAL", "最終土層のＮ値が０になっています"},
      {"kh_method_without_kh",
       [](ProjectData& p) {
         p.soil.soil1.kMethod[0] = 1;
         p.soil.soil1.kh[0] = 0;
       },
       "土質条件 主働側 1行目: 地盤反力係数 kh(kN/m3) が 0 です", "ZEPHAL",
       "k値の計算法が０か４でＥまたはＫのインプットがありません"},
      {"sand_without_n",
       [](ProjectData& p) {
         auto& t = p.soil.soil1;
         t.soilKind[0] = 0;
         if (!(t.phi[0] > 0)) t.phi[0] = 30;
         t.kMethod[0] = 2;
         t.nValue[0] = 0;
       },
       "土質条件 主働側 1行目: N値(回) が 0 です", "ZEPHAL",
       "k値の計算法が０または４以外でＮ値のインプットもなく粘性土でもありません"},
      {"concrete_strength_0",
       [](ProjectData& p) { p.basic.concreteStrength = 0; },
       "基本条件: コンクリート基準強度 が 0 N/mm2", "ZEPHAL", "コンクリート基準強度が 18N/mm2よりも小さい"},
      {"concrete_strength_17.99",
       [](ProjectData& p) { p.basic.concreteStrength = 17.99; },
       "基本条件: コンクリート基準強度 が 17.99 N/mm2", "ZEPHAL", "コンクリート基準強度が 18N/mm2よりも小さい"},
      {"concrete_strength_40.01",
       [](ProjectData& p) { p.basic.concreteStrength = 40.01; },
       "基本条件: コンクリート基準強度 が 40.01 N/mm2", "ZEPHAL", "コンクリート基準強度が 40N/mm2よりも大きい"},
      {"embedded_length_0",
       [](ProjectData& p) { p.piles.embedLength[0] = 0; },
       "杭条件 鋼管杭 P1: 埋込長 l (m) が 0 です", "ZEPHAL", "杭の埋め込み長が"},
      {"push_effective_depth_0",
       [](ProjectData& p) {
         for (int i = 0; i < p.piles.pipeCount; ++i) p.piles.pushEffectiveDepth[static_cast<std::size_t>(i)] = 0;
       },
       "杭条件 鋼管杭 P1: 押込有効厚 d (m) が 0 です", "ZEPHAL", "押し抜きせん断のためのｈが不正"},
      {"no_pile",
       [](ProjectData& p) { p.piles.pipeCount = 0; },
       "杭条件 鋼管杭: 杭 が入力されていません", "ZEPHAL", "鋼管杭データが未設定です"},
      {"pile_seaward_of_the_wall",
       [](ProjectData& p) { p.sheetPile.position = p.piles.pileDistance[0] + 1.4; },
       "杭条件 鋼管杭 P1: 杭 (棚前面から 2.1 m) が前面矢板", "ZEPHAL", "より前面にあるので突出長が求まりません"},
      {"batter_through_the_wall",
       [](ProjectData& p) {
         // The first row leaning 15 degrees seaward: its axis reaches the wall's line a few
         // metres below the deck, far above the seabed.
         p.piles.method = 2;
         p.piles.pileBatter[0] = -15;
         p.piles.pileLength[0] = length_into_bearing_layer(p, -15);
       },
       "杭条件 鋼管杭 P1: 傾斜角 (度) -15 の杭の軸が標高", "ZEPHAL",
       "杭列1の斜杭(傾斜角 -15.000000 度)の軸が崩壊線と交わらずに前面矢板の位置"},
      {"design_standard_one_row",
       [](ProjectData& p) {
         p.piles.method = 1;
         p.piles.pipeCount = 1;
       },
       "杭条件: 杭の計算方法「設計基準の方法(仮想固定点法)」では杭が 1 列", "ZEPHAL",
       "上部工のモーメントを杭に配分できません. 変位法で計算してください."},
      {"batter_40",
       [](ProjectData& p) {
         p.piles.method = 2;
         p.piles.pileBatter[0] = 40;
         p.piles.pileLength[0] = 30;  // the tip in the bearing layer along the batter
       },
       "杭条件 鋼管杭 P1: 傾斜角 (度) が 40 です", "ZEPHAL", "杭の傾斜角が０から３０度の範囲にありません"},
      {"batter_90",
       [](ProjectData& p) {
         p.piles.method = 2;
         p.piles.pileBatter[0] = 90;
       },
       "杭条件 鋼管杭 P1: 傾斜角 (度) が 90 です. -30 以上 30 以下", "ZEPHAL",
       "杭の先端が支持層内に存在しません"},
      {"joint_in_the_bearing_layer",
       [](ProjectData& p) {
         p.piles.method = 2;
         p.piles.pileThickness2[0] = p.piles.pileThickness1[0] + 3;
         p.piles.pileThicknessChange[0] = 18;  // the bearing layer begins 17 m below the head
       },
       "杭条件 鋼管杭 P1: 杭厚さ変化位置 (m) 18 が支持層", "ZEPHAL", "杭の連結位置が支持層に届いています"},
      {"tie_vertical",
       [](ProjectData& p) { p.tie.inclination = 90; },
       "タイ材: タイ材の傾斜角 90 度", "HIKAE", "タイ材の傾斜角(90度)では張力が計算できません"},
      {"joint_reduction_0",
       [](ProjectData& p) {
         p.piles.method = 2;
         p.piles.pileThickness2[0] = p.piles.pileThickness1[0] + 3;
         p.piles.pileThicknessChange[0] = 10;  // above the bearing layer, 17 m below the head
         p.piles.jointReduction = 1;
         p.piles.jointReductionRate = 0;
       },
       "杭条件: 連結位置の杭の低減率(%) が 0 です", "ZEPHAL", "応力度比"},
      {"tie_vertical_downward",
       [](ProjectData& p) { p.tie.inclination = -90; },
       "タイ材: タイ材の傾斜角 -90 度", "HIKAE", "タイ材の傾斜角(-90度)では張力が計算できません"},
      {"no_steel_pipe_row",
       [](ProjectData& p) { p.sheetPile.pipeCount = 0; },
       "前面矢板 鋼管矢板指定: 鋼管矢板 が入力されていません", "NEIRE", "鋼管矢板指定－鋼管矢板が登録されていません"},
      {"no_section_chosen",
       [](ProjectData& p) {
         p.sheetPile.kind = 3;
         p.sheetPile.standardCount = 0;
         p.sheetPile.addedCount = 0;
       },
       "前面矢板 矢板任意指定: 計算する鋼矢板 が選ばれていません", "NEIRE", "矢板任意指定－矢板が選択されていません"},
      {"residual_water_below_the_lower_limit",
       [](ProjectData& p) { p.basic.rwl = p.basic.pressureLowerLimitLevel; },
       "基本条件: 残留水位", "BRELUND", "陸側の土層内に残留水位がありません"},
      {"design_seabed_at_the_deck_bottom",
       [](ProjectData& p) {
         // The sea-side soil still starts at the seabed, as the earth-pressure engine reads
         // it before it looks at the deck.
         p.basic.designSeabedLevel = p.basic.deckBottomLevel;
         p.soil.soil2.topLevel[0] = p.basic.deckBottomLevel;
       },
       "基本条件: 設計海底面高", "BRELUND", "設計海底面が棚版底面位置より下にありません"},
  };
  return table;
}

}  // namespace

TEST(EngineRefusals, EachIsRefusedBeforeTheRunAndIsOneTheEngineItselfRefuses) {
  ProgramFolder folder("engine_refusals");
  const ProjectData base = sample(folder);
  ASSERT_EQ(krq::core::run_refusals(base, "sample"), std::vector<std::string>{});
  for (const Variant& v : engine_refusal_table()) {
    SCOPED_TRACE(v.name);
    ProjectData p = base;
    v.edit(p);
    const auto refusals = krq::core::run_refusals(p, v.name);
    EXPECT_NE(refusal_naming(refusals, v.field), "") << joined(refusals);
    save(folder, p, v.name);
    expect_refused_before_any_program(folder, v.name, v.field);
    const Stop stop = run_bypassing_the_check(folder, v.name);
    if (std::getenv("KRQ_SHOW_REFUSALS")) {
      std::printf("%s\n  check: %s\n  %s: %s\n", v.name, refusal_naming(refusals, v.field).c_str(),
                  stop.program.c_str(), stop.text.c_str());
    }
    EXPECT_EQ(stop.program, v.engine) << stop.text;
    EXPECT_NE(stop.text.find(v.engine_text), std::string::npos) << stop.text;
  }
}

namespace {

// The check before a run lets the project through and every calculation program runs it.
void expect_runs(ProgramFolder& folder, const ProjectData& p, const std::string& name) {
  const auto refusals = krq::core::run_refusals(p, name);
  EXPECT_TRUE(refusals.empty()) << name << "\n" << joined(refusals);
  save(folder, p, name);
  const Stop stop = run_bypassing_the_check(folder, name);
  EXPECT_EQ(stop.program, "") << name << "\n" << stop.text;
}

void expect_refused(const ProjectData& p, const std::string& name, const std::string& field) {
  const auto refusals = krq::core::run_refusals(p, name);
  EXPECT_NE(refusal_naming(refusals, field), "") << name << "\n" << joined(refusals);
}

std::vector<double> numbers_of(const std::string& line) {
  std::vector<double> v;
  std::istringstream in(line);
  for (double x; in >> x;) v.push_back(x);
  return v;
}

// The allowable-stress joint records of ZEPHAL.SIK, one a case and pile.
struct JointRecord {
  int kind = 0, edge_flag = 0;
  double tau_h = 0, S = 0, L = 0, D = 0, b = 0;
};

std::vector<std::vector<JointRecord>> joint_records(const fs::path& sik, int piles) {
  std::vector<std::vector<JointRecord>> cases;
  const auto lines = krq::platform::read_lines(sik);
  if (!lines) return cases;
  std::size_t at = 0;
  while (at < lines->size() && (*lines)[at].rfind("$osnk.h", 0) != 0) ++at;
  if (at + 1 >= lines->size()) return cases;
  const int nc = std::atoi((*lines)[at + 1].c_str());
  at += 2;
  for (int c = 0; c < nc; ++c) {
    at += 2;  // the case caption and its number
    auto& records = cases.emplace_back();
    for (int p = 0; p < piles && at + 4 < lines->size(); ++p, at += 5) {
      JointRecord r;
      const auto head = numbers_of((*lines)[at]);
      const auto stress = numbers_of((*lines)[at + 2]);
      const auto force = numbers_of((*lines)[at + 3]);
      const auto size = numbers_of((*lines)[at + 4]);
      if (head.size() < 2 || stress.size() < 3 || force.size() < 3 || size.size() < 5) return {};
      r.kind = static_cast<int>(head[0]);
      r.edge_flag = static_cast<int>(head[1]);
      r.tau_h = stress[2];
      r.S = force[2];
      r.L = size[0];
      r.D = size[1];
      r.b = r.kind == 1 ? size[3] : size[2];
      records.push_back(r);
    }
  }
  return cases;
}

// The sample with its last pile row moved so that the row's centre stands at x behind the
// deck front; the horizontal punching check of the last row is on.
ProjectData last_row_at(ProjectData p, double x) {
  auto& c = p.piles;
  const int n = c.pipeCount;
  double before = 0;
  for (int i = 0; i + 1 < n; ++i) before += c.pileDistance[static_cast<std::size_t>(i)];
  c.pileDistance[static_cast<std::size_t>(n - 1)] = x - before;
  c.punchingShearCheck = 1;
  p.basic.jointDesignMethod = 1;
  return p;
}

double last_row_radius(const ProjectData& p) {
  return p.piles.pileDiameter[static_cast<std::size_t>(p.piles.pipeCount - 1)] / 2000.0;
}

}  // namespace

TEST(PileLayout, RowsThatOverlapAreRefusedAndRowsThatTouchRun) {
  ProgramFolder folder("pile_rows");
  const ProjectData base = sample(folder);
  ASSERT_GE(base.piles.pipeCount, 3);
  // P2 moved towards P1 while P3 stays where it was.
  auto with_gap = [&](double gap) {
    ProjectData p = base;
    auto& d = p.piles.pileDistance;
    d[2] += d[1] - gap;
    d[1] = gap;
    return p;
  };
  const double touching = (base.piles.pileDiameter[0] + base.piles.pileDiameter[1]) / 2000.0;
  const std::string overlap = "杭条件 鋼管杭 P2: 杭 (棚前面から";
  ProjectData p = with_gap(touching - 0.001);
  expect_refused(p, "rows_overlapping", overlap);
  const auto refusals = krq::core::run_refusals(p, "rows_overlapping");
  EXPECT_NE(refusal_naming(refusals, "が 杭条件 鋼管杭 P1 (棚前面から"), "") << joined(refusals);
  save(folder, p, "rows_overlapping");
  expect_refused_before_any_program(folder, "rows_overlapping", overlap);
  expect_runs(folder, with_gap(touching), "rows_touching");
}

TEST(PileLayout, APileHeadNotInsideTheSlabIsRefused) {
  ProgramFolder folder("pile_edge");
  const ProjectData base = sample(folder);
  const double width = base.basic.deckSlabWidth;
  const double r = last_row_radius(base);
  const int n = base.piles.pipeCount;
  const std::string last = "杭条件 鋼管杭 P" + std::to_string(n) + ": 杭 (棚前面から";
  const std::string rear = "の背面側が棚底版幅";
  const std::string front = "の前面側が棚の前面より内側にありません";
  // The sample's rows as an engineer types them: 2.1, 3, 3 and the last one, behind a
  // slab of 12.5 m, every pile of 1200 mm.
  ASSERT_EQ(width, 12.5);
  ASSERT_EQ(n, 4);
  ASSERT_EQ(r, 0.6);
  auto typed = [&](double first, double last_distance) {
    ProjectData p = base;
    p.piles.pileDistance[0] = first;
    p.piles.pileDistance[3] = last_distance;
    return p;
  };
  struct Layout {
    const char* name;
    ProjectData project;
    std::string row;  // the row the refusal names
    std::string face;
  };
  const Layout refused[] = {
      // The rear face flush with the slab's rear edge, and the centre outside the slab.
      {"face_flush", last_row_at(base, width - r), last, rear},
      {"centre_outside", last_row_at(base, width + 0.1), last, rear},
      // 2.1 + 3 + 3 + 3.8 sums to 11.899999999999999 in binary: the face stands 1.4e-15 m
      // inside the edge by the sum, flush by what was typed.
      {"face_flush_typed", typed(2.1, 3.8), last, rear},
      // The first row's front face flush with the deck front (the row also cuts into the
      // front wall, refused on its own).
      {"front_face_flush", typed(0.6, 3), "杭条件 鋼管杭 P1: 杭 (棚前面から", front},
  };
  for (const Layout& l : refused) {
    SCOPED_TRACE(l.name);
    const auto refusals = krq::core::run_refusals(l.project, l.name);
    EXPECT_NE(refusal_naming(refusals, l.face), "") << joined(refusals);
    EXPECT_NE(refusal_naming(refusals, l.row), "") << joined(refusals);
    save(folder, l.project, l.name);
    expect_refused_before_any_program(folder, l.name, l.face);
  }
  // A centimetre inside either face is no refusal of the layout.
  for (const ProjectData& p : {typed(2.1, 3.79), typed(0.61, 3)}) {
    const auto refusals = krq::core::run_refusals(p, "inside");
    EXPECT_EQ(refusal_naming(refusals, rear), "") << joined(refusals);
    EXPECT_EQ(refusal_naming(refusals, front), "") << joined(refusals);
  }
  // Written with the check bypassed, the flush face is calculated with an edge distance of
  // 0 and no horizontal punching stress: never a stress divided by a rounding residue.
  const Stop stop = run_bypassing_the_check(folder, "face_flush");
  ASSERT_EQ(stop.program, "") << stop.text;
  const auto cases = joint_records(folder.path() / "ZEPHAL.SIK", n);
  ASSERT_FALSE(cases.empty());
  for (const auto& records : cases) {
    ASSERT_EQ(records.size(), static_cast<std::size_t>(n));
    EXPECT_EQ(records.back().edge_flag, 1);
    EXPECT_EQ(records.back().b, 0.0);
    EXPECT_EQ(records.back().tau_h, 0.0);
  }
}

TEST(PileLayout, AFaceOneCentimetreInsideTheEdgeRunsWithTheHandWorkedPunchingStress) {
  ProgramFolder folder("pile_inside");
  const ProjectData base = sample(folder);
  const double width = base.basic.deckSlabWidth;
  const double r = last_row_radius(base);
  const int n = base.piles.pipeCount;
  const ProjectData p = last_row_at(base, width - r - 0.01);
  expect_runs(folder, p, "face_inside");
  const auto cases = joint_records(folder.path() / "ZEPHAL.SIK", n);
  ASSERT_EQ(cases.size(), 2u);
  for (const auto& records : cases) {
    ASSERT_EQ(records.size(), static_cast<std::size_t>(n));
    const JointRecord& last = records.back();
    EXPECT_EQ(last.edge_flag, 1);
    // The edge distance b' = W - x - D/2 = 0.01 m, by the layout.
    EXPECT_NEAR(last.b, 0.01, 1e-6);
    // Horizontal punching of the concrete behind the pile: the horizontal force S spread
    // over the edge distance b' and the width 2L + D + 2b' of the failure surface,
    // tau_h = S / (b' (2L + D + 2b')) in kN/m2, 0.001 of it in N/mm2.
    const double b = 0.01;
    const double D = 2 * r;
    const double L = base.piles.embedLength[static_cast<std::size_t>(n - 1)];
    EXPECT_NEAR(last.L, L, 1e-6);
    EXPECT_NEAR(last.D, D, 1e-6);
    const double tau_h = last.S / (b * (2 * L + D + 2 * b)) / 1000.0;
    EXPECT_GT(last.S, 0.0);
    EXPECT_NEAR(last.tau_h, tau_h, 0.005 + 1e-9) << "S = " << last.S;
    // A centimetre of concrete behind the pile cannot take the push: the sample's concrete
    // of 24 N/mm2 allows 0.90 N/mm2 of punching shear, and the check must fail.
    EXPECT_GT(tau_h, 0.90);
  }
}

TEST(EngineRefusals, TheValueJustAllowedRunsAndTheValueJustBeyondIsRefused) {
  ProgramFolder folder("engine_bounds");
  const ProjectData base = sample(folder);
  // The concrete strength of the allowable-stress joint check: 18 to 40 N/mm2.
  for (double strength : {18.0, 40.0}) {
    ProjectData p = base;
    p.basic.jointDesignMethod = 1;
    p.basic.concreteStrength = strength;
    expect_runs(folder, p, "concrete_" + std::to_string(static_cast<int>(strength)));
  }
  for (double strength : {17.99, 40.01}) {
    ProjectData p = base;
    p.basic.jointDesignMethod = 1;
    p.basic.concreteStrength = strength;
    expect_refused(p, "concrete", "基本条件: コンクリート基準強度");
  }
  // A batter pile under the displacement method: up to 30 degrees either way, on the last
  // row, whose tip stays behind the front wall leaning either way.
  for (double batter : {30.0, -30.0}) {
    ProjectData p = base;
    const auto last = static_cast<std::size_t>(p.piles.pipeCount - 1);
    const std::string row = "杭条件 鋼管杭 P" + std::to_string(last + 1) + ": 傾斜角 (度)";
    p.piles.method = 2;
    p.piles.pileBatter[last] = batter;
    p.piles.pileLength[last] = length_into_bearing_layer(p, 30);  // the tip in the bearing layer
    expect_runs(folder, p, batter > 0 ? "batter_30" : "batter_minus_30");
    p.piles.pileBatter[last] = batter > 0 ? 30.01 : -30.01;
    expect_refused(p, "batter", row);
  }
  // The residual water level just above the lower limit of the earth pressure.
  {
    ProjectData p = base;
    p.basic.rwl = p.basic.pressureLowerLimitLevel + 0.01;
    expect_runs(folder, p, "residual_water_low");
  }
  // The land-side soil begins at the sample's top earth-pressure action point (3 m), and the
  // sample runs; a millimetre lower it no longer holds the point.
  {
    ProjectData p = base;
    ASSERT_EQ(p.soil.soil1.topLevel[0], 3.0);
    p.soil.soil1.topLevel[0] = 2.999;
    expect_refused(p, "soil_top", "が土質条件 主働側の範囲");
    // The stability engine finds the point among the layer tops within 0.00001 m.
    p.soil.soil1.topLevel[0] = 2.99998;
    expect_refused(p, "soil_top", "が土質条件 主働側の範囲");
    p.soil.soil1.topLevel[0] = 2.999995;
    const auto refusals = krq::core::run_refusals(p, "soil_top");
    EXPECT_EQ(refusal_naming(refusals, "が土質条件 主働側の範囲"), "") << joined(refusals);
  }
  // A small static friction coefficient is a poor design, not an impossible one.
  {
    ProjectData p = base;
    p.structure.checks[0].checkMu = 0.01;
    expect_runs(folder, p, "friction_small");
  }
  // The pile tip: from the top of the bearing layer to its bottom, along the pile from its
  // head at the deck bottom; a millimetre beyond either is refused.
  {
    const auto& t = base.soil.soil1;
    const int k = bearing_layer(base);
    ASSERT_GE(k, 0);
    const double head = base.basic.deckBottomLevel;
    const double top = std::min(t.topLevel[static_cast<std::size_t>(k)], head);
    const double bottom = k + 1 < t.layerCount ? t.topLevel[static_cast<std::size_t>(k + 1)]
                                               : base.basic.pressureLowerLimitLevel;
    const double batter = base.piles.method != 1 ? base.piles.pileBatter[0] : 0.0;
    const double along = 1.0 / std::cos(batter * std::numbers::pi / 180.0);
    const double shortest = (head - top) * along, longest = (head - bottom) * along;
    // The front wall's tip is not changed: only the first row's length is.
    for (double length : {shortest, longest}) {
      ProjectData p = base;
      p.piles.pileLength[0] = std::round(length * 1000) / 1000;
      expect_runs(folder, p, "pile_length_" + std::to_string(length));
    }
    for (double length : {shortest - 0.001, longest + 0.001}) {
      ProjectData p = base;
      p.piles.pileLength[0] = length;
      expect_refused(p, "pile_length", "杭条件 鋼管杭 P1: 杭長 (m)");
    }
  }
}

namespace {

// The front wall's line and a seaward batter of the first row: the batter whose axis
// reaches the wall's line at the level z, from tan θ = (x − X0) / (head − z).
double batter_reaching(const ProjectData& p, double z) {
  const double behind = p.piles.pileDistance[0] - p.sheetPile.position;
  return -std::atan(behind / (p.basic.deckBottomLevel - z)) * 180.0 / std::numbers::pi;
}

// The first row leaning so that its axis reaches the wall's line at z, long enough to pass
// it by a metre and to stand in the bearing layer.
ProjectData first_row_reaching(ProjectData p, double z) {
  p.piles.method = 2;
  const double batter = batter_reaching(p, z);
  const double to_wall = (p.basic.deckBottomLevel - z) / std::cos(batter * std::numbers::pi / 180.0);
  p.piles.pileBatter[0] = batter;
  p.piles.pileLength[0] = std::max(to_wall + 1.0, length_into_bearing_layer(p, batter));
  return p;
}

// A collapse line as the tie-member engine writes it: points (depth below the deck bottom,
// horizontal distance from the wall), each after the first followed by its segment's line.
std::vector<std::array<double, 2>> collapse_points(const fs::path& folder, const std::string& name) {
  std::vector<std::array<double, 2>> pts;
  for (const auto& e : fs::directory_iterator(folder)) {
    std::string n = e.path().filename().string();
    for (char& ch : n) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    if (n != name) continue;
    const auto lines = krq::platform::read_lines(e.path());
    if (!lines) return pts;
    bool point_next = true;  // else the line of the segment that ends at the last point
    for (const std::string& l : *lines) {
      if (l.empty() || l[0] == '$') continue;
      if (!point_next) {
        point_next = true;
        continue;
      }
      const auto v = numbers_of(l);
      if (v.size() < 2) return {};
      pts.push_back({v[0], v[1]});
      point_next = pts.size() < 2;
    }
  }
  return pts;
}

// The protrusion of a pile by hand: the axis from the head (depth 0, x) with the typed
// batter (negative: the tip towards the sea) is u = x + v tan β; on the segment from
// (v1, u1) to (v2, u2), u = u1 + t (u2 − u1) and v = v1 + t (v2 − v1) with 0 ≤ t ≤ 1; the
// first crossing gives the length v / cos β along the axis.
double protrusion_by_hand(const std::vector<std::array<double, 2>>& pts, double wall, double x,
                          double batter) {
  const double tb = std::tan(batter * std::numbers::pi / 180.0);
  for (std::size_t j = 0; j + 1 < pts.size(); ++j) {
    const double v1 = pts[j][0], u1 = std::round(pts[j][1] * 1000) / 1000 + wall;
    const double v2 = pts[j + 1][0], u2 = std::round(pts[j + 1][1] * 1000) / 1000 + wall;
    const double t = (x + v1 * tb - u1) / ((u2 - u1) - (v2 - v1) * tb);
    if (t >= 0 && t <= 1) return (v1 + t * (v2 - v1)) / std::cos(batter * std::numbers::pi / 180.0);
  }
  // A head behind the line's upper end stands in the ground the line leaves at rest: no
  // part of the pile is free.
  if (!pts.empty() && std::round(pts.back()[1] * 1000) / 1000 + wall < x) return 0;
  return -1;
}

}  // namespace

TEST(PileGeometry, ABatterThroughTheFrontWallIsRefusedAndOneClearOfItsTipRuns) {
  ProgramFolder folder("batter_wall");
  const ProjectData base = sample(folder);
  const std::string field = "杭条件 鋼管杭 P1: 傾斜角 (度) ";
  // The wall's tip given: the axis a millimetre above it passes through the wall, a
  // millimetre below it passes under the wall's tip.
  {
    ProjectData given = base;
    given.sheetPile.embedDepthGiven = 1;
    given.sheetPile.embedDepth = -18.5;
    ProjectData p = first_row_reaching(given, -18.5 + 0.001);
    expect_refused(p, "through_the_given_tip", field);
    expect_refused(p, "through_the_given_tip", "矢板先端 (根入れ深度 -18.5 m) より上で矢板を貫きます");
    save(folder, p, "through_the_given_tip");
    expect_refused_before_any_program(folder, "through_the_given_tip", field);
    expect_runs(folder, first_row_reaching(given, -18.5 - 0.001), "under_the_given_tip");
  }
  // The wall's tip found by the run: it lies below the design seabed, so an axis that
  // reaches the wall's line above the seabed is refused before the run, and one a
  // millimetre below it is left to the run, which measures its protrusion to the line that
  // starts at the seabed.
  {
    ProjectData derived = base;
    derived.sheetPile.embedDepthGiven = 0;
    derived.piles.collapseStart = 1;
    const double seabed = derived.basic.designSeabedLevel;
    expect_refused(first_row_reaching(derived, seabed + 0.001), "through_above_the_seabed",
                   "より下まである矢板を貫きます");
    expect_runs(folder, first_row_reaching(derived, seabed - 0.001), "below_the_seabed");
  }
  // A landward batter, an upright pile and a pile whose tip stops short of the wall's line
  // are none of its business.
  {
    ProjectData p = base;
    p.piles.method = 2;
    p.piles.pileBatter[0] = 15;
    p.piles.pileLength[0] = length_into_bearing_layer(p, 15);
    EXPECT_EQ(refusal_naming(krq::core::run_refusals(p, "landward"), field), "");
  }
}

TEST(PileGeometry, BatterPilesClearOfTheWallGetTheProtrusionOfTheirAxis) {
  ProgramFolder folder("batter_protrusion");
  const ProjectData base = sample(folder);
  ProjectData p = base;
  const int n = p.piles.pipeCount;
  ASSERT_GE(n, 2);
  p.piles.method = 2;
  // The first row leaning 10 degrees landward, the second 10 degrees seaward: its tip stays
  // behind the wall, and its axis crosses the collapse line behind it.
  p.piles.pileBatter[0] = 10;
  p.piles.pileLength[0] = length_into_bearing_layer(p, 10);
  p.piles.pileBatter[1] = -10;
  p.piles.pileLength[1] = length_into_bearing_layer(p, -10);
  ASSERT_LT(p.piles.pileLength[1] * std::sin(10 * std::numbers::pi / 180.0),
            p.piles.pileDistance[0] + p.piles.pileDistance[1] - p.sheetPile.position);
  expect_runs(folder, p, "batters_clear");
  // The engine's protrusions, per row and case, from its pile constants.
  std::vector<std::vector<double>> constants;
  {
    const auto lines = krq::platform::read_lines(folder.path() / "ZEPHAL.SIK");
    ASSERT_TRUE(lines);
    std::size_t at = 0;
    while (at < lines->size() && krq::platform::to_utf8((*lines)[at]).rfind("$ 杭の諸定数", 0) != 0) ++at;
    for (++at; at < lines->size() && constants.size() < static_cast<std::size_t>(n); ++at) {
      if ((*lines)[at].empty() || (*lines)[at][0] == '$') continue;
      constants.push_back(numbers_of((*lines)[at]));
    }
  }
  ASSERT_EQ(constants.size(), static_cast<std::size_t>(n));
  const char* files[2] = {"JYO_TOSS.DAT", "JIS_TOSS.DAT"};
  for (int c = 0; c < 2; ++c) {
    const auto pts = collapse_points(folder.path(), files[c]);
    ASSERT_GE(pts.size(), 2u) << files[c];
    double x = 0;
    for (int i = 0; i < n; ++i) {
      x += p.piles.pileDistance[static_cast<std::size_t>(i)];
      const double batter = p.piles.pileBatter[static_cast<std::size_t>(i)];
      const double h = protrusion_by_hand(pts, p.sheetPile.position, x, batter);
      SCOPED_TRACE(std::string(files[c]) + " P" + std::to_string(i + 1));
      ASSERT_GE(h, 0.0);
      if (batter != 0) EXPECT_GT(h, 0.0);
      ASSERT_GE(constants[static_cast<std::size_t>(i)].size(), 3u);
      EXPECT_NEAR(constants[static_cast<std::size_t>(i)][1 + static_cast<std::size_t>(c)], h, 0.0015);
    }
  }
  // The seaward batter is longer above the line than the upright pile at its place would
  // be, the landward one shorter: a protrusion of 0 would have passed for either.
  {
    const auto pts = collapse_points(folder.path(), files[0]);
    const double x_second = p.piles.pileDistance[0] + p.piles.pileDistance[1];
    EXPECT_GT(protrusion_by_hand(pts, p.sheetPile.position, x_second, -10),
              protrusion_by_hand(pts, p.sheetPile.position, x_second, 0));
    const double x_first = p.piles.pileDistance[0];
    EXPECT_LT(protrusion_by_hand(pts, p.sheetPile.position, x_first, 10),
              protrusion_by_hand(pts, p.sheetPile.position, x_first, 0));
  }
}

TEST(PileGeometry, OneRowByTheDesignStandardMethodIsRefusedAndTwoRowsRun) {
  ProgramFolder folder("one_row");
  const ProjectData base = sample(folder);
  ProjectData p = base;
  p.piles.method = 1;
  p.piles.pipeCount = 1;
  expect_refused(p, "one_row", "変位法にしてください");
  // The same single row by the displacement method carries the deck's moment through its
  // head and runs.
  p.piles.method = 2;
  EXPECT_EQ(refusal_naming(krq::core::run_refusals(p, "one_row_displacement"), "杭の計算方法"), "");
  p.piles.method = 1;
  p.piles.pipeCount = 2;
  EXPECT_EQ(refusal_naming(krq::core::run_refusals(p, "two_rows"), "杭の計算方法"), "");
}
