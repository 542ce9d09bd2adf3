#include "krq/core/engine_checks.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "krq/core/number_text.hpp"

namespace krq::core {

namespace {

std::string num(double v) { return FormatGeneral(v); }
std::string num(int v) { return std::to_string(v); }

std::string pile_row(int i) { return "杭条件 鋼管杭 P" + num(i + 1); }

int pipe_rows(const ProjectData& p) {
  return p.piles.kind == 4 ? std::clamp(p.piles.pipeCount, 0, kPileRows) : 0;
}

// A point of the superstructure by its slot, with its number as the editor counts the
// live points; none for a slot that is not live.
struct LivePoint {
  int number;
  double x, y;
};

std::optional<LivePoint> live_point(const SuperstructureGeometry& g, int slot) {
  const int n = std::min<int>(g.pointCount, static_cast<int>(g.points.size()));
  if (slot < 0 || slot >= n || g.points[static_cast<std::size_t>(slot)].pointId < 1) {
    return std::nullopt;
  }
  int number = 0;
  for (int s = 0; s <= slot; ++s) {
    if (g.points[static_cast<std::size_t>(s)].pointId >= 1) ++number;
  }
  const StructurePoint& pt = g.points[static_cast<std::size_t>(slot)];
  return LivePoint{number, pt.pointX, pt.pointY};
}

// The stability engine: blocks to weigh, check levels down to the deck bottom, the earth
// pressure of each level applied on the land-side soil table, and a friction coefficient
// for the sliding check of each level above the deck bottom.
void superstructure(const ProjectData& p, std::vector<std::string>& out) {
  const SuperstructureGeometry& g = p.structure;
  if (live_blocks(g) < 1) {
    out.push_back("上部工: ブロック が登録されていません. 上部工の重量を計算するブロックを 1 つ以上登録してください.");
  }
  const int nb = std::min<int>(g.blockCount, static_cast<int>(g.blocks.size()));
  for (int i = 0; i < nb; ++i) {
    const StructureBlock& b = g.blocks[static_cast<std::size_t>(i)];
    if (b.blockId < 1) continue;
    // The outline is kept closed: its last point repeats the first.
    const int corners = std::max(b.blockPointCount - 1, 0);
    if (corners < 3) {
      out.push_back("上部工 ブロック「" + b.blockName + "」: 外周の点 が " + num(corners) +
                    " 点です. 3 点以上で囲んでください.");
    }
  }

  std::vector<int> checks;
  for (int k = 0; k < std::min<int>(g.checkCount, static_cast<int>(g.checks.size())); ++k) {
    if (g.checks[static_cast<std::size_t>(k)].checkId >= 1) checks.push_back(k);
  }
  if (checks.empty()) {
    out.push_back("上部工: 検討点 が登録されていません. 棚底面高に最後の検討点を置いてください.");
    return;
  }
  const SoilLayerTable& soil = p.soil.soil1;
  const int layers = std::clamp(soil.layerCount, 0, kSoilLayerSlots);
  const double top = layers > 0 ? soil.topLevel[0] : 0.0;
  const double bottom = p.basic.pressureLowerLimitLevel;
  // The engine finds each action point among the layer tops within 0.00001 m, walking
  // down: the points must lie inside the table, above its lower limit, each lower than
  // the one before.
  constexpr double kLevelTolerance = 0.00001;
  for (std::size_t level = 0; level < checks.size(); ++level) {
    const StructureCheckPoint& ch = g.checks[static_cast<std::size_t>(checks[level])];
    const std::string where = "上部工 検討点" + num(static_cast<int>(level + 1));
    const bool last = level + 1 == checks.size();
    const auto check_at = live_point(g, ch.checkPoint);
    if (last) {
      const auto& pt = check_at;
      if (pt && std::fabs(pt->y - p.basic.deckBottomLevel) > 0.0001) {
        out.push_back(where + " (最後の検討点): 点" + num(pt->number) + " の標高 " + num(pt->y) +
                      " m が棚底面高 " + num(p.basic.deckBottomLevel) +
                      " m と一致しません. 最後の検討点は棚底面高の点に置いてください.");
      }
    }
    // The earth pressure of a level above the deck bottom acts on the face down to its
    // check point: no action point may lie below it.
    if (layers < 1) continue;
    std::optional<LivePoint> above;
    const int na = std::min<int>(ch.checkActionCount, static_cast<int>(ch.checkActionPoints.size()));
    for (int k = 0; k < na; ++k) {
      const auto pt = live_point(g, ch.checkActionPoints[static_cast<std::size_t>(k)]);
      if (!pt) continue;  // a deleted point: refused with the references
      if (pt->y > top + kLevelTolerance || pt->y < bottom + kLevelTolerance) {
        out.push_back(where + ": 土圧作用点 点" + num(pt->number) + " (標高 " + num(pt->y) +
                      " m) が土質条件 主働側の範囲 (1行目の層上限の標高 " + num(top) +
                      " m から土圧計算範囲下限高 " + num(bottom) +
                      " m まで) にありません. 土圧作用点を土層の範囲に置くか、土質条件 主働側 1行目の層上限の標高を直してください.");
      } else if (!last && check_at && pt->y < check_at->y - kLevelTolerance) {
        out.push_back(where + ": 土圧作用点 点" + num(pt->number) + " (標高 " + num(pt->y) +
                      " m) が検討点 点" + num(check_at->number) + " (標高 " + num(check_at->y) +
                      " m) より低くなっています. 土圧作用点は検討点の高さまでに置いてください.");
      } else if (above && pt->y >= above->y - kLevelTolerance) {
        out.push_back(where + ": 土圧作用点 点" + num(pt->number) + " (標高 " + num(pt->y) +
                      " m) が一つ前の土圧作用点 点" + num(above->number) + " (標高 " +
                      num(above->y) + " m) より低くありません. 土圧作用点は上から順に、標高の違う点を指定してください.");
      }
      above = pt;
    }
  }
}

// The bearing layer code of the 負の周面摩擦 column: 支持層.
constexpr int kBearingCode = 3;

// The largest batter, either way, that the subgrade reaction has factors for.
constexpr double kLargestBatter = 30;  // degrees

// The pile-reaction engine's reading of a soil column: every layer needs a value for its
// subgrade reaction, the last an N value of its own unless it takes one from the cohesion.
void pile_soil(const SoilLayerTable& t, const std::string& table, std::vector<std::string>& out) {
  const int n = std::clamp(t.layerCount, 0, kSoilLayerSlots);
  int pending = -1;  // a layer whose N waits for the cohesion rule
  for (int k = 0; k < n; ++k) {
    const auto s = static_cast<std::size_t>(k);
    const std::string where = table + " " + num(k + 1) + "行目";
    const int code = t.kMethod[s];
    if (code < 1 || code > 6) continue;  // refused with the codes
    const bool clay = t.soilKind[s] == 1;
    if (code == 1 && t.kh[s] == 0) {
      out.push_back(where + ": 地盤反力係数 kh(kN/m3) が 0 です. K値計算方法で kh を直接与える層には 0 より大きい値を入力してください.");
    } else if (code == 5 && t.e0[s] == 0) {
      out.push_back(where + ": 変形係数 E0(kN/m2) が 0 です. K値計算方法で E0 から求める層には 0 より大きい値を入力してください.");
    } else if (code != 1 && code != 5 && t.nValue[s] == 0 && !(clay && t.c0[s] != 0)) {
      out.push_back(where + ": N値(回) が 0 です. K値を N値から求める層には 0 より大きい N値を、粘性土では粘着力 C0 を入力してください.");
    }
    if (code == 6) {
      pending = k;
    } else if (pending >= 0) {
      pending = (code != 1 && code != 5 && t.nValue[s] == 0) ? k : -1;
    }
  }
  if (n > 0 && pending < 0 && t.nValue[static_cast<std::size_t>(n - 1)] == 0) {
    out.push_back(table + " " + num(n) + "行目: N値(回) が 0 です. 最下層の N値 には 0 より大きい値を入力してください.");
  }
}

// A pile's tip must lie in the one bearing layer of its soil column, measured along the
// pile from its head at the deck bottom; layers wholly above the head do not count.
void pile_tip(const ProjectData& p, int i, const SoilLayerTable& t, const std::string& table,
              std::vector<std::string>& out) {
  const PileConditions& c = p.piles;
  const auto at = static_cast<std::size_t>(i);
  const std::string where = pile_row(i);
  const double head = p.basic.deckBottomLevel;
  const int n = std::clamp(t.layerCount, 0, kSoilLayerSlots);
  auto layer_bottom = [&](int k) {
    return k + 1 < n ? t.topLevel[static_cast<std::size_t>(k + 1)] : p.basic.pressureLowerLimitLevel;
  };
  std::vector<int> bearing;
  for (int k = 0; k < n; ++k) {
    if (head - layer_bottom(k) < 0.0001) continue;
    if (t.negativeFriction[static_cast<std::size_t>(k)] == kBearingCode) bearing.push_back(k);
  }
  if (bearing.empty()) {
    out.push_back(where + ": " + table + "の 負の周面摩擦 に「支持層」の層が杭頭 (棚底面高 " + num(head) +
                  " m) より下にありません. 杭の先端を支える層を「支持層」にしてください.");
    return;
  }
  if (bearing.size() > 1) {
    out.push_back(where + ": " + table + "の 負の周面摩擦 で「支持層」が " +
                  num(static_cast<int>(bearing.size())) + " つの層 (" + num(bearing[0] + 1) + "行目と" +
                  num(bearing[1] + 1) + "行目) にあります. 「支持層」は 1 つの層にしてください.");
    return;
  }
  const int k = bearing.front();
  const double batter = c.method != 1 ? c.pileBatter[at] : 0.0;
  // Along a batter the engine has no factors for, the tip is not placed: the batter is
  // refused itself, and near the vertical the length along the pile has no bound a person
  // could read.
  if (!(std::fabs(batter) <= kLargestBatter)) return;
  const double along = 1.0 / std::cos(batter * std::numbers::pi / 180.0);
  const double from = std::max(head - t.topLevel[static_cast<std::size_t>(k)], 0.0) * along;
  const double to = (head - layer_bottom(k)) * along;
  constexpr double kOnBoundary = 1e-6;
  const double length = c.pileLength[at];
  // A layer without thickness is refused with the layer order and the lower limit.
  if (length > 0 && to > from && !(from <= length + kOnBoundary && length <= to + kOnBoundary)) {
    out.push_back(where + ": 杭長 (m) " + num(length) + " では杭の先端が支持層 (" + table + " " +
                  num(k + 1) + "行目, 標高 " + num(std::min(t.topLevel[static_cast<std::size_t>(k)], head)) +
                  " m から " + num(layer_bottom(k)) + " m まで) の中にありません. 杭長は " +
                  FormatGridNumber(from, 3) + " m 以上 " + FormatGridNumber(to, 3) +
                  " m 以下にしてください.");
  }
  // A pile of two sections joins them above the bearing layer.
  const bool joined = c.method != 1 && c.pileThickness2[at] > 0 &&
                      (c.pileThickness2[at] != c.pileThickness1[at] ||
                       c.pileMaterial2[at] != c.pileMaterial1[at]);
  if (joined && from < c.pileThicknessChange[at] - kOnBoundary) {
    out.push_back(where + ": 杭厚さ変化位置 (m) " + num(c.pileThicknessChange[at]) +
                  " が支持層 (杭頭から " + FormatGridNumber(from, 3) +
                  " m) に届いています. 支持層より上の位置にしてください.");
  }
}

// The pile-reaction engine: its soil columns, the pile tips, the batter it has factors
// for, and the joint check of the pile heads in the deck.
void piles(const ProjectData& p, std::vector<std::string>& out) {
  const PileConditions& c = p.piles;
  const int n = pipe_rows(p);
  if (n == 0) return;
  // The soil table of a pile row, its own or the land side's, and where the screens show it.
  const bool own = p.soil.perPileSoilUsed == 1;
  auto own_table = [&](int i) { return own && i < kPerPileSoilTables; };
  auto table_of = [&](int i) -> const SoilLayerTable& {
    return own_table(i) ? p.soil.perPileSoil[static_cast<std::size_t>(i)] : p.soil.soil1;
  };
  auto table_name = [&](int i) {
    return own_table(i) ? "土質条件 棚杭計算用 P" + num(i + 1) : std::string("土質条件 主働側");
  };
  for (int i = 0; i < n; ++i) {
    if (!own_table(i) && i > 0) break;  // one table for every pile: checked once
    pile_soil(table_of(i), table_name(i), out);
  }
  double x = 0;  // the row's distance behind the deck front
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    pile_tip(p, i, table_of(i), table_name(i), out);
    const std::string where = pile_row(i);
    // The protrusion of a pile is measured to the failure line that rises from the front
    // wall: a pile head seaward of the wall has none.
    x += c.pileDistance[at];
    if (x < p.sheetPile.position - 1e-9) {
      out.push_back(where + ": 杭 (棚前面から " + num(x) + " m) が前面矢板 (棚前面から " +
                    num(p.sheetPile.position) + " m) より海側にあります. 杭の突出長が求まりません. 杭は前面矢板より陸側に置いてください.");
    }
    // The horizontal subgrade reaction of a batter pile has factors up to 30 degrees: a
    // steeper pile, a vertical one included, is refused with the range that runs.
    if (c.method != 1 && std::fabs(c.pileBatter[at]) > kLargestBatter) {
      out.push_back(where + ": 傾斜角 (度) が " + num(c.pileBatter[at]) +
                    " です. -30 以上 30 以下の値を入力してください.");
    }
    // The joint check divides by the embedded length and by the effective depth of the
    // push-in (the pull-out depth only for a pile that the loads pull: not known before
    // the run, so a 0 there is left to the engine).
    if (c.embedLength[at] <= 0) {
      out.push_back(where + ": 埋込長 l (m) が " + num(c.embedLength[at]) +
                    " です. 杭頭の結合部の計算に使います. 0 より大きい値を入力してください.");
    }
    if (c.pushEffectiveDepth[at] <= 0) {
      out.push_back(where + ": 押込有効厚 d (m) が " + num(c.pushEffectiveDepth[at]) +
                    " です. 押抜きせん断の計算に使います. 0 より大きい値を入力してください.");
    }
  }
  // The allowable stresses of the joint check are tabled for 18 to 40 N/mm2; the
  // limit-state method takes the strength as it is but divides by what it gives.
  const double sck = p.basic.concreteStrength;
  if (p.basic.jointDesignMethod == 1 && (sck < 18 || sck > 40)) {
    out.push_back("基本条件: コンクリート基準強度 が " + num(sck) +
                  " N/mm2 です. 許容応力度法の結合計算には 18 以上 40 以下の値を入力してください.");
  } else if (p.basic.jointDesignMethod != 1 && sck <= 0) {
    out.push_back("基本条件: コンクリート基準強度 が " + num(sck) +
                  " N/mm2 です. 0 より大きい値を入力してください.");
  }
}

// A batter pile leaning seaward whose axis reaches the line of the front wall above the
// wall's tip would have to pass through the wall. The tip is the one given on the screen;
// otherwise it is found by the run, but it always lies below the design seabed, so an axis
// that reaches the wall above the seabed is refused here and the rest is left to the run.
void batter_piles_through_wall(const ProjectData& p, std::vector<std::string>& out) {
  const PileConditions& c = p.piles;
  if (c.method == 1) return;  // the design-standard method computes every pile upright
  const FrontSheetPile& sp = p.sheetPile;
  const bool given = sp.embedDepthGiven == 1;
  const double tip = given ? sp.embedDepth : p.basic.designSeabedLevel;
  const double head = p.basic.deckBottomLevel;
  double x = 0;  // the row's distance behind the deck front
  for (int i = 0; i < pipe_rows(p); ++i) {
    const auto at = static_cast<std::size_t>(i);
    x += c.pileDistance[at];
    const double batter = c.pileBatter[at];  // negative: the tip leans towards the sea
    const double behind = x - sp.position;
    if (!(batter < 0) || !(batter > -90) || behind < 0) continue;
    const double theta = -batter * std::numbers::pi / 180.0;
    // Along the axis the pile reaches the wall's line after behind / sin θ; a tip short of
    // it stays behind the wall whatever the wall's length.
    if (c.pileLength[at] * std::sin(theta) <= behind) continue;
    const double reach = head - behind / std::tan(theta);
    if (reach <= tip) continue;  // the pile passes below the wall's tip
    out.push_back(pile_row(i) + ": 傾斜角 (度) " + num(batter) + " の杭の軸が標高 " +
                  FormatGridNumber(reach, 3) + " m で前面矢板 (棚前面から " + num(sp.position) +
                  " m) に達し、" +
                  (given ? "矢板先端 (根入れ深度 " + num(tip) + " m) より上で矢板"
                         : "設計海底面 (標高 " + num(tip) + " m) より下まである矢板") +
                  "を貫きます. 傾斜角 (度) または杭の位置を直してください.");
  }
}

// The design-standard method shares the deck's moment among the rows by their distances
// from the pile-group centre: one row stands at the centre and could take none of it.
void design_standard_single_row(const ProjectData& p, std::vector<std::string>& out) {
  if (p.piles.method != 1 || pipe_rows(p) != 1) return;
  out.push_back("杭条件: 杭の計算方法「設計基準の方法(仮想固定点法)」では杭が 1 列のとき上部工のモーメントを"
                "杭に配分できません. 杭を 2 列以上にするか、計算方法を変位法にしてください.");
}

}  // namespace

// A value that is not a number is refused once, by the check of the input files: the
// comparisons below let it pass.
std::vector<std::string> engine_refusals(const ProjectData& p) {
  std::vector<std::string> out;
  const BasicConditions& b = p.basic;
  // The earth-pressure engine's load tables run from the deck bottom down to the seabed.
  if (b.deckBottomLevel <= b.designSeabedLevel) {
    out.push_back("基本条件: 設計海底面高 " + num(b.designSeabedLevel) + " m が棚底面高 " +
                  num(b.deckBottomLevel) + " m より低くなっていません. 棚底面より低い標高を入力してください.");
  }
  // The residual water level is placed in the land-side layers, which end at the lower limit.
  if (b.rwl <= b.pressureLowerLimitLevel) {
    out.push_back("基本条件: 残留水位 " + num(b.rwl) + " m が土圧計算範囲下限高 " +
                  num(b.pressureLowerLimitLevel) + " m より高くなっていません. 土層の範囲の標高を入力してください.");
  }
  // The tie carries the wall's reaction divided by the cosine of its inclination (a value
  // the project file keeps without a screen).
  // An angle of 300 degrees has the cosine of -60 but is not what the message asks for.
  if (std::fabs(p.tie.inclination) >= 90 ||
      std::cos(p.tie.inclination * std::numbers::pi / 180.0) <= 1e-9) {
    out.push_back("タイ材: タイ材の傾斜角 " + num(p.tie.inclination) +
                  " 度では張力が計算できません. -90 より大きく 90 未満の値にしてください (プロジェクトファイルの値です).");
  }
  // The embedment engine tries the sections of the chosen wall type: it needs one.
  const FrontSheetPile& sp = p.sheetPile;
  if (sp.kind == 4 && sp.pipeCount < 1) {
    out.push_back("前面矢板 鋼管矢板指定: 鋼管矢板 が入力されていません. 矢板形式が鋼管矢板のときは 1 行以上入力してください.");
  }
  if (sp.kind == 3 && sp.standardCount + sp.addedCount < 1) {
    out.push_back("前面矢板 矢板任意指定: 計算する鋼矢板 が選ばれていません. 矢板形式が任意指定のときは 1 つ以上選んでください.");
  }
  if (std::clamp(p.soil.soil1.layerCount, 0, kSoilLayerSlots) < 1) {
    out.push_back("土質条件 主働側: 土層 が入力されていません. 1 層以上入力してください.");
  }
  if (p.piles.kind == 4 && p.piles.pipeCount < 1) {
    out.push_back("杭条件 鋼管杭: 杭 が入力されていません. 棚を支える杭の列を 1 行以上入力してください.");
  }
  superstructure(p, out);
  piles(p, out);
  batter_piles_through_wall(p, out);
  design_standard_single_row(p, out);
  return out;
}

std::vector<std::string> pile_layout_refusals(const ProjectData& p) {
  std::vector<std::string> out;
  const PileConditions& c = p.piles;
  const int n = pipe_rows(p);
  // The rows stand at their summed distances behind the deck front, which is the front
  // of the slab; the slab reaches back the width of the deck bottom slab.
  std::vector<double> x(static_cast<std::size_t>(n));
  double from_front = 0;
  for (int i = 0; i < n; ++i) {
    from_front += c.pileDistance[static_cast<std::size_t>(i)];
    x[static_cast<std::size_t>(i)] = from_front;
  }
  auto radius = [&](int i) { return c.pileDiameter[static_cast<std::size_t>(i)] / 2000.0; };
  const double width = p.basic.deckSlabWidth;
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (!(c.pileDiameter[at] > 0) || !(width > 0)) continue;  // refused as values
    const std::string pile = pile_row(i) + ": 杭 (棚前面から " + num(x[at]) + " m, 杭径 " +
                             num(c.pileDiameter[at]) + " mm)";
    // Pile rows may touch, as a pile may touch the front wall, but not cut into each other.
    for (int j = 0; j < i; ++j) {
      const auto bt = static_cast<std::size_t>(j);
      if (!(c.pileDiameter[bt] > 0)) continue;
      const double gap = std::fabs(x[at] - x[bt]);
      const double clear = radius(i) + radius(j);
      if (gap < clear - 1e-9) {
        out.push_back(pile + " が " + pile_row(j) + " (棚前面から " + num(x[bt]) + " m, 杭径 " +
                      num(c.pileDiameter[bt]) + " mm) に重なっています. 中心間の距離 " +
                      num(gap) + " m が " + num(clear) + " m より小さくなっています. 距離 (m) を直してください.");
      }
    }
    // The pile head is embedded in the slab: both faces inside it, the rear one at the edge
    // distance the horizontal punching check divides by.
    const double rear = width - x[at] - radius(i);
    const double front = x[at] - radius(i);
    if (rear <= kPileLayoutTolerance) {
      out.push_back(pile + " の背面側が棚底版幅 " + num(width) + " m の内側にありません. 縁端距離 " +
                    FormatGridNumber(std::fabs(rear) <= kPileLayoutTolerance ? 0.0 : rear, 3) +
                    " m が 0 より大きくなるよう、距離 (m) または杭径 (mm) を直してください.");
    }
    if (front <= kPileLayoutTolerance) {
      out.push_back(pile + " の前面側が棚の前面より内側にありません. 距離 (m) または杭径 (mm) を直してください.");
    }
  }
  return out;
}

}  // namespace krq::core
