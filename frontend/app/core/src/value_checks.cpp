#include "krq/core/value_checks.hpp"

#include <cmath>

#include "krq/core/number_text.hpp"

namespace krq::core {

namespace {

class Found {
 public:
  explicit Found(std::vector<std::string>& out) : out_(out) {}

  // A dimension or a unit weight: it must be greater than zero.
  void positive(const std::string& where, const std::string& field, double v) {
    if (v > 0) return;
    out_.push_back(where + ": " + field + " が " + FormatGeneral(v) +
                   (v == 0 ? " です. 0 より大きい値を入力してください."
                           : " (負の値) です. 0 より大きい値を入力してください."));
  }
  // A value whose 0 means "the standard value": only a negative one is impossible.
  void not_negative(const std::string& where, const std::string& field, double v) {
    if (v >= 0) return;
    out_.push_back(where + ": " + field + " が " + FormatGeneral(v) +
                   " (負の値) です. 0 以上の値を入力してください.");
  }
  void add(std::string text) { out_.push_back(std::move(text)); }

 private:
  std::vector<std::string>& out_;
};

std::string row(const std::string& table, int index) {
  return table + " " + std::to_string(index + 1) + "行目";
}

void check_soil(Found& f, const std::string& table, const SoilLayerTable& t) {
  const int n = std::min(t.layerCount, kSoilLayerSlots);
  for (int i = 0; i < n; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const std::string where = row(table, i);
    f.positive(where, "単位体積重量[湿潤] γt", t.gammaT[s]);
    f.positive(where, "単位体積重量[飽和] γsat", t.gammaSat[s]);
  }
}

// A steel pipe's wall: thinner than its radius, or the pipe would be solid or worse.
void check_pipe(Found& f, const std::string& where, const char* diameter_field, double d,
                const char* thickness_field, double t) {
  f.positive(where, diameter_field, d);
  f.positive(where, thickness_field, t);
  if (d > 0 && t > 0 && 2 * t >= d) {
    f.add(where + ": " + thickness_field + " " + FormatGeneral(t) + " mm が" + diameter_field + " " +
          FormatGeneral(d) + " mm の半分以上です.");
  }
}

}  // namespace

std::vector<std::string> value_refusals(const ProjectData& p) {
  std::vector<std::string> out;
  Found f(out);

  const BasicConditions& b = p.basic;
  f.positive("基本条件", "棚底版幅", b.deckSlabWidth);
  f.positive("基本条件", "水の単位体積重量", b.waterUnitWeight);
  if (b.groundTopLevel < b.deckTopLevel) {
    f.add("基本条件: 地表面天端高 " + FormatGeneral(b.groundTopLevel) + " m が棚天端高 " +
          FormatGeneral(b.deckTopLevel) + " m より低くなっています.");
  }

  // Force rows: a row that holds a name or a position but neither force would be
  // calculated as nothing.
  const char* const cases[2] = {"常時", "地震時"};
  for (int c = 0; c < 2; ++c) {
    const auto k = static_cast<std::size_t>(c);
    const int n = std::min(p.forces.forceCount[k], kForceRows);
    for (int i = 0; i < n; ++i) {
      const auto s = static_cast<std::size_t>(i);
      if (p.forces.forceV[k][s] == 0 && p.forces.forceH[k][s] == 0) {
        f.add(row(std::string("その他外力(") + cases[c] + ")", i) +
              ": 鉛直力Ｖと水平力Ｈがともに 0 です.");
      }
    }
  }

  const FrontSheetPile& sp = p.sheetPile;
  f.not_negative("前面矢板", "矢板のヤング係数", sp.youngModulus);
  if (sp.kind == 4) {
    const int n = std::min(sp.pipeCount, kSheetPipeRows);
    for (int i = 0; i < n; ++i) {
      const auto s = static_cast<std::size_t>(i);
      check_pipe(f, row("前面矢板 鋼管矢板", i), "外径", sp.pipeDiameter[s], "厚さ",
                 sp.pipeThickness[s]);
    }
  }

  f.positive("タイ材", "タイ材の負担幅", p.tie.loadWidth);

  const PileConditions& c = p.piles;
  f.not_negative("杭条件", "杭のヤング係数", c.youngModulus);
  const int piles = std::min(c.pipeCount, kPileRows);
  for (int i = 0; i < piles; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const std::string where = "杭条件 鋼管杭 P" + std::to_string(i + 1);
    f.positive(where, "杭長", c.pileLength[s]);
    check_pipe(f, where, "杭径", c.pileDiameter[s], c.method == 1 ? "厚さ" : "厚さ1",
               c.pileThickness1[s]);
    // The second section is used only under the displacement methods.
    if (c.method != 1 && c.pileThickness2[s] != 0) {
      check_pipe(f, where, "杭径", c.pileDiameter[s], "厚さ2", c.pileThickness2[s]);
    }
    f.not_negative(where, "埋込長 l", c.embedLength[s]);
  }

  check_soil(f, "土質条件 主働側", p.soil.soil1);
  check_soil(f, "土質条件 受働側", p.soil.soil2);
  if (p.soil.perPileSoilUsed == 1) {
    for (int i = 0; i < piles && i < kPerPileSoilTables; ++i) {
      check_soil(f, "土質条件 棚杭計算用 P" + std::to_string(i + 1),
                 p.soil.perPileSoil[static_cast<std::size_t>(i)]);
    }
  }
  return out;
}

}  // namespace krq::core
