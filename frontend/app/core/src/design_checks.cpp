#include "krq/core/design_checks.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "krq/core/checks.hpp"
#include "krq/core/number_text.hpp"

namespace krq::core {

namespace {

constexpr double kEps = 0.001;

std::string row_name(int i) { return "杭条件 第" + std::to_string(i + 1) + "列"; }

std::string metres(double v) { return FormatGridNumber(v, 3) + " m"; }

int pile_rows(const PileConditions& c) {
  return c.kind == 4 ? std::clamp(c.pipeCount, 0, kPileRows) : 0;
}

const StructurePoint* point_at(const SuperstructureGeometry& g, int slot) {
  if (slot < 0 || slot >= std::min<int>(g.pointCount, static_cast<int>(g.points.size())))
    return nullptr;
  const StructurePoint& pt = g.points[static_cast<std::size_t>(slot)];
  return pt.pointId >= 1 ? &pt : nullptr;
}

// The live outline of a block as points; empty when a point is missing.
std::vector<StructurePoint> outline(const SuperstructureGeometry& g, const StructureBlock& b) {
  std::vector<StructurePoint> pts;
  const int n = std::min<int>(b.blockPointCount, static_cast<int>(b.blockPoints.size()));
  for (int k = 0; k < n; ++k) {
    const StructurePoint* pt = point_at(g, b.blockPoints[static_cast<std::size_t>(k)]);
    if (!pt) return {};
    pts.push_back(*pt);
  }
  return pts;
}

// The lowest and highest level at which the vertical line x meets a block's outline.
std::optional<std::pair<double, double>> span_at(const std::vector<StructurePoint>& pts,
                                                  double x) {
  std::optional<std::pair<double, double>> span;
  if (pts.size() < 2) return span;
  for (std::size_t k = 0; k < pts.size(); ++k) {
    const StructurePoint& a = pts[k];
    const StructurePoint& b = pts[(k + 1) % pts.size()];
    const double lo = std::min(a.pointX, b.pointX), hi = std::max(a.pointX, b.pointX);
    if (x < lo - 1e-9 || x > hi + 1e-9) continue;
    std::vector<double> ys;
    if (hi - lo < 1e-9) {
      ys = {a.pointY, b.pointY};
    } else {
      ys = {a.pointY + (b.pointY - a.pointY) * (x - a.pointX) / (b.pointX - a.pointX)};
    }
    for (double y : ys) {
      if (!span) span = std::make_pair(y, y);
      span->first = std::min(span->first, y);
      span->second = std::max(span->second, y);
    }
  }
  return span;
}

// The thickness of the concrete over a pile head at x: the block that stands on the deck
// bottom there and the blocks of the same unit weight stacked on it.
double deck_thickness_at(const ProjectData& p, double x) {
  const SuperstructureGeometry& g = p.structure;
  const int nb = std::min<int>(g.blockCount, static_cast<int>(g.blocks.size()));
  double top = p.basic.deckBottomLevel;
  std::optional<double> unit_weight;
  for (bool grew = true; grew;) {
    grew = false;
    for (int i = 0; i < nb; ++i) {
      const StructureBlock& b = g.blocks[static_cast<std::size_t>(i)];
      if (b.blockId < 1) continue;
      if (unit_weight && std::fabs(b.blockWeight[0] - *unit_weight) > kEps) continue;
      const auto span = span_at(outline(g, b), x);
      if (!span || std::fabs(span->first - top) > kEps || span->second <= top + kEps) continue;
      unit_weight = b.blockWeight[0];
      top = span->second;
      grew = true;
    }
  }
  return top - p.basic.deckBottomLevel;
}

// The deck front, from which the pile-reaction engine measures the pile rows: the most
// seaward point at the deck-bottom level. None when no point lies there (the engine then
// stops for want of it).
std::optional<double> deck_front_x(const ProjectData& p) {
  const SuperstructureGeometry& g = p.structure;
  std::optional<double> front;
  for (int slot = 0; slot < g.pointCount; ++slot) {
    const StructurePoint* pt = point_at(g, slot);
    if (pt && std::fabs(pt->pointY - p.basic.deckBottomLevel) < 0.0001 &&
        (!front || pt->pointX < *front)) {
      front = pt->pointX;
    }
  }
  return front;
}

// A unit weight outside the range of its material, named with its place and field as
// the refusals name them ("土質条件 主働側 3行目: 単位体積重量[湿潤] γt 180 kN/m3 が ...").
void weight_warning(std::vector<std::string>& w, const std::string& field, double value,
                    UnitWeightRange range) {
  if (value >= range.low && value <= range.high) return;
  w.push_back(field + " " + FormatGeneral(value) + " kN/m3 が " + FormatGeneral(range.low) +
              "～" + FormatGeneral(range.high) + " kN/m3 を外れています. 入力を確かめてください.");
}

void soil_weight_warnings(std::vector<std::string>& w, const SoilLayerTable& t,
                          const std::string& table) {
  const int layers = std::clamp(t.layerCount, 0, kSoilLayerSlots);
  for (int k = 0; k < layers; ++k) {
    const auto at = static_cast<std::size_t>(k);
    const std::string row = table + " " + std::to_string(k + 1) + "行目: ";
    weight_warning(w, row + "単位体積重量[湿潤] γt", t.gammaT[at], soil_weight_wet);
    weight_warning(w, row + "単位体積重量[飽和] γsat", t.gammaSat[at], soil_weight_saturated);
  }
}

// Unit weights that no material of a quay has, in the order of the screens.
void unit_weight_warnings(const ProjectData& p, std::vector<std::string>& w) {
  weight_warning(w, "基本条件: 水の単位体積重量", p.basic.waterUnitWeight, water_weight);
  const SuperstructureGeometry& g = p.structure;
  const int nb = std::min<int>(g.blockCount, static_cast<int>(g.blocks.size()));
  for (int i = 0; i < nb; ++i) {
    const StructureBlock& b = g.blocks[static_cast<std::size_t>(i)];
    if (b.blockId < 1) continue;
    std::string name = b.blockName;
    while (!name.empty() && name.back() == ' ') name.pop_back();
    const std::string block = "上部工: ブロック「" + name + "」の";
    weight_warning(w, block + "空中重量", b.blockWeight[0], block_weight_in_air);
    weight_warning(w, block + "水中重量", b.blockWeight[1], block_weight_under_water);
    // A saturated weight of 0 stands for the weight in air, as the engines read it.
    if (b.blockWeight[2] != 0) {
      weight_warning(w, block + "飽和重量", b.blockWeight[2], block_weight_saturated);
    }
  }
  soil_weight_warnings(w, p.soil.soil1, "土質条件 主働側");
  soil_weight_warnings(w, p.soil.soil2, "土質条件 受働側");
  if (p.soil.perPileSoilUsed == 1) {
    const int n = pile_rows(p.piles);
    for (int i = 0; i < n && i < kPerPileSoilTables; ++i)
      soil_weight_warnings(w, p.soil.perPileSoil[static_cast<std::size_t>(i)],
                           "土質条件 棚杭計算用 P" + std::to_string(i + 1));
  }
}

}  // namespace

std::vector<std::string> design_refusals(const ProjectData& p) {
  std::vector<std::string> r;
  const PileConditions& c = p.piles;
  const int n = pile_rows(c);
  if (n == 0) return r;
  switch (c.installation) {
    case 2:
      if (c.boredTipMethod < 1 || c.boredTipMethod > 6) {
        r.push_back("杭条件: 中掘り杭の先端処理方式が選ばれていません.");
        break;
      }
      for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        bool missing = false;
        switch (c.boredTipMethod) {
          case 1: missing = !(c.bearingA[at] > 0) || !(c.bearingN[2][at] > 0); break;
          case 2: missing = !(c.bearingN[3][at] > 0); break;
          case 3: missing = !(c.bearingN[4][at] > 0); break;
          case 5: missing = !(c.bearingQu[0][at] > 0); break;
          default: break;
        }
        if (missing) {
          r.push_back(row_name(i) + ": 中掘り杭の先端の支持力に使う値(先端地盤のN値など)が入力されていません.");
        }
      }
      break;
    case 3:
      for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        // The tip resistance needs both: the N value and the plugging of an open end.
        const bool no_n = !(c.bearingN[5][at] > 0), no_eta = !(c.bearingEta[at] > 0);
        if (no_n || no_eta) {
          r.push_back(row_name(i) + ": 埋込み杭の" +
                      (no_n && no_eta ? "先端抵抗N値と閉塞効力η" : no_n ? "先端抵抗N値" : "閉塞効力η") +
                      "が入力されていません. 0 より大きい値を入力してください.");
        }
      }
      break;
    case 4:
      r.push_back("杭条件: 打設工法「場所打ち杭」の支持力は計算できません. "
                  "打ち込み杭、中掘り杭または埋込み杭を選んでください.");
      break;
    default:
      break;
  }
  return r;
}

std::vector<std::string> design_warnings(const ProjectData& p) {
  std::vector<std::string> w;
  const PileConditions& c = p.piles;
  const int n = pile_rows(c);

  // k = 1500N of a cohesive layer with N = 0 leaves the piles almost without lateral
  // support there, unless the pile-reaction engine takes that N from the cohesion: it does
  // so for a layer of the qu rule and, after one, for each following layer whose N is 0
  // and whose k comes from N, as long as the run of such layers lasts. A layer that ends
  // at or above the deck bottom lies above the pile heads and is not used at all.
  auto soil = [&](const SoilLayerTable& t, const std::string& table) {
    const int layers = std::clamp(t.layerCount, 0, kSoilLayerSlots);
    std::vector<bool> from_cohesion(static_cast<std::size_t>(layers), false);
    int pending = -1;
    for (int k = 0; k < layers; ++k) {
      const auto at = static_cast<std::size_t>(k);
      const int method = t.kMethod[at];
      if (method == 6) {
        if (pending >= 0) from_cohesion[static_cast<std::size_t>(pending)] = true;
        pending = k;
      } else if (pending >= 0) {
        from_cohesion[static_cast<std::size_t>(pending)] = true;
        pending = (method != 1 && method != 5 && t.nValue[at] == 0) ? k : -1;
      }
    }
    if (pending >= 0) from_cohesion[static_cast<std::size_t>(pending)] = true;
    for (int k = 0; k < layers; ++k) {
      const auto at = static_cast<std::size_t>(k);
      const double bottom =
          k + 1 < layers ? t.topLevel[at + 1] : p.basic.pressureLowerLimitLevel;
      if (bottom > p.basic.deckBottomLevel - 0.0001) continue;
      if (t.soilKind[at] == 1 && t.kMethod[at] == 2 && std::fabs(t.nValue[at]) < 1e-9 &&
          !from_cohesion[at]) {
        w.push_back(table + " 第" + std::to_string(k + 1) +
                    "層: 粘性土のK値を k=1500N で N値 0 から求めると、杭の水平地盤反力係数がほぼ 0 になります.");
      }
    }
  };
  if (n > 0) {
    if (p.soil.perPileSoilUsed == 1) {
      for (int i = 0; i < n && i < kPerPileSoilTables; ++i)
        soil(p.soil.perPileSoil[static_cast<std::size_t>(i)],
             "土質条件 棚杭計算用 第" + std::to_string(i + 1) + "列");
    } else {
      soil(p.soil.soil1, "土質条件 主働側");
    }
    // The design-standard method computes every pile with a fixed head; only the
    // displacement method follows the pile body with a pinned head as well.
    if (c.method == 1 && c.sectionMoment != 1) {
      w.push_back("杭条件: 断面力の杭頭条件「杭頭固定・杭頭ピンの大きい方」は設計基準の方法では考慮されず、"
                  "杭頭固定として計算されます.");
    }
  }

  // The pile rows lie at their summed distances behind the deck front.
  const std::optional<double> front = deck_front_x(p);
  double x = front.value_or(0.0);
  for (int i = 0; i < n; ++i) {
    const auto at = static_cast<std::size_t>(i);
    x += c.pileDistance[at];
    if (c.method == 1 && std::fabs(c.pileBatter[at]) > 1e-9) {
      w.push_back(row_name(i) + ": 斜杭の傾斜角 " + FormatGridNumber(c.pileBatter[at], 1) +
                  "° は設計基準の方法では考慮されず、直杭として計算されます.");
    }
    if (!front) continue;
    const double need = c.embedLength[at] + std::max(c.pushEffectiveDepth[at], c.pullEffectiveDepth[at]);
    const double deck = deck_thickness_at(p, x);
    if (need > deck + kEps) {
      w.push_back(row_name(i) + ": 杭頭の埋込長と押抜きせん断の有効厚の和 " + metres(need) +
                  " が杭の位置の上部工の厚さ " + metres(deck) + " を超えています.");
    }
  }

  // Overturning is taken about the check point: only the seaward bottom corner of the
  // level's blocks gives a resisting moment that means anything. Every level but the last
  // (the whole deck, which gets no safety factors) is checked; a level without related
  // blocks takes all blocks.
  const SuperstructureGeometry& g = p.structure;
  std::vector<int> checks;
  for (int k = 0; k < std::min<int>(g.checkCount, static_cast<int>(g.checks.size())); ++k) {
    if (g.checks[static_cast<std::size_t>(k)].checkId >= 1) checks.push_back(k);
  }
  std::vector<int> all_blocks;
  for (int k = 0; k < std::min<int>(g.blockCount, static_cast<int>(g.blocks.size())); ++k) {
    if (g.blocks[static_cast<std::size_t>(k)].blockId >= 1) all_blocks.push_back(k);
  }
  for (std::size_t level = 0; level + 1 < checks.size(); ++level) {
    const StructureCheckPoint& ch = g.checks[static_cast<std::size_t>(checks[level])];
    const StructurePoint* cp = point_at(g, ch.checkPoint);
    if (!cp) continue;
    std::vector<int> blocks;
    if (ch.checkBlockCount == 0) {
      blocks = all_blocks;
    } else {
      const int count = std::min<int>(ch.checkBlockCount, static_cast<int>(ch.checkBlocks.size()));
      blocks.assign(ch.checkBlocks.begin(), ch.checkBlocks.begin() + std::max(count, 0));
    }
    std::optional<StructurePoint> toe;
    for (const int slot : blocks) {
      if (slot < 0 || slot >= static_cast<int>(g.blocks.size())) continue;
      for (const StructurePoint& pt : outline(g, g.blocks[static_cast<std::size_t>(slot)])) {
        if (!toe || pt.pointY < toe->pointY - kEps ||
            (std::fabs(pt.pointY - toe->pointY) <= kEps && pt.pointX < toe->pointX)) {
          toe = pt;
        }
      }
    }
    if (toe && (std::fabs(toe->pointX - cp->pointX) > kEps ||
                std::fabs(toe->pointY - cp->pointY) > kEps)) {
      w.push_back("上部工 検討点" + std::to_string(level + 1) + ": 検討点 (" +
                  FormatGridNumber(cp->pointX, 3) + ", " + FormatGridNumber(cp->pointY, 3) +
                  ") が関連ブロックの海側の下端 (" + FormatGridNumber(toe->pointX, 3) + ", " +
                  FormatGridNumber(toe->pointY, 3) + ") にないため、転倒の検討が意味を持ちません.");
    }
  }
  unit_weight_warnings(p, w);
  return w;
}

bool check_design(const ProjectData& p, MessageSink& sink) {
  const auto refusals = design_refusals(p);
  if (!refusals.empty()) {
    sink.show_message({check_caption, refusals.front(), MessageIcon::error});
    return false;
  }
  return sink.confirm_warnings(design_warnings(p));
}

}  // namespace krq::core
