#include "krq/core/value_checks.hpp"

#include <algorithm>
#include <cmath>

#include "krq/core/number_text.hpp"

namespace krq::core {

namespace {

class Found {
 public:
  explicit Found(std::vector<std::string>& out) : out_(out) {}

  // A dimension or a unit weight: it must be greater than zero. Here and below a value
  // that is not a number, or an infinite one, is left to the check of the input files,
  // which names it as such: here it would read as 0.
  void positive(const std::string& where, const std::string& field, double v) {
    if (v > 0 || !std::isfinite(v)) return;
    out_.push_back(where + ": " + field + " が " + FormatGeneral(v) +
                   (v == 0 ? " です. 0 より大きい値を入力してください."
                           : " (負の値) です. 0 より大きい値を入力してください."));
  }
  // A value whose 0 means "the standard value": only a negative one is impossible.
  void not_negative(const std::string& where, const std::string& field, double v) {
    if (v >= 0 || !std::isfinite(v)) return;
    out_.push_back(where + ": " + field + " が " + FormatGeneral(v) +
                   " (負の値) です. 0 以上の値を入力してください.");
  }
  // A code chosen from a list on the screen: the file may hold any integer.
  void code(const std::string& where, const std::string& field, int v, int lo, int hi) {
    if (v >= lo && v <= hi) return;
    out_.push_back(where + ": " + field + " のコード " + std::to_string(v) + " は選択肢(" +
                   std::to_string(lo) + "～" + std::to_string(hi) + ")にありません.");
  }
  // An angle between a plane and the horizontal: 0 up to, not including, the vertical.
  void angle(const std::string& where, const std::string& field, double v) {
    if ((v >= 0 && v < 90) || !std::isfinite(v)) return;
    out_.push_back(where + ": " + field + " が " + FormatGeneral(v) +
                   " 度です. 0 以上 90 未満の値を入力してください.");
  }
  // An inclination that may fall either way from the horizontal, but never stand vertical.
  void inclination(const std::string& where, const std::string& field, double v) {
    if (std::fabs(v) < 90 || !std::isfinite(v)) return;
    out_.push_back(where + ": " + field + " が " + FormatGeneral(v) +
                   " 度です. -90 より大きく 90 未満の値を入力してください.");
  }
  void add(std::string text) { out_.push_back(std::move(text)); }

 private:
  std::vector<std::string>& out_;
};

std::string row(const std::string& table, int index) {
  return table + " " + std::to_string(index + 1) + "行目";
}

void check_soil_row(Found& f, const SoilLayerTable& t, int i, const std::string& where) {
  const auto s = static_cast<std::size_t>(i);
  f.positive(where, "単位体積重量[湿潤] γt", t.gammaT[s]);
  f.positive(where, "単位体積重量[飽和] γsat", t.gammaSat[s]);
  // The engines take the weight under water as γsat − 10 and the apparent seismic
  // coefficient as γsat/(γsat − 10)·k: a soil must be heavier than water.
  if (t.gammaSat[s] > 0 && t.gammaSat[s] <= 10) {
    f.add(where + ": 単位体積重量[飽和] γsat が " + FormatGeneral(t.gammaSat[s]) +
          " です. 水中単位体積重量 (γsat - 10) が 0 以下になります. 10 より大きい値を入力してください.");
  }
  f.code(where, "土質", t.soilKind[s], 0, 1);
  // The active and passive coefficients of a sand need 0 < φ < 90: at 0 the failure
  // wedge has no angle to form, at 90 the trigonometry divides by zero.
  if (t.soilKind[s] == 0 && !(t.phi[s] > 0 && t.phi[s] < 90)) {
    f.add(where + ": 砂質土の内部摩擦角(度) が " + FormatGeneral(t.phi[s]) +
          " です. 0 より大きく 90 未満の値を入力してください.");
  }
  f.not_negative(where, "粘着基準面での粘着力 C0(kN/m2)", t.c0[s]);
  f.code(where, "負の周面摩擦", t.negativeFriction[s], 1, 3);
  if (t.kMethod[s] == 0) {
    f.add(where + ": K値計算方法 が選ばれていません.");
  } else {
    f.code(where, "K値計算方法", t.kMethod[s], 1, 6);
  }
  f.not_negative(where, "N値(回)", t.nValue[s]);
  f.not_negative(where, "地盤反力係数 kh(kN/m3)", t.kh[s]);
  f.not_negative(where, "変形係数 E0(kN/m2)", t.e0[s]);
}

void check_soil(Found& f, const std::string& table, const SoilLayerTable& t) {
  const int n = std::min(t.layerCount, kSoilLayerSlots);
  for (int i = 0; i < n; ++i) check_soil_row(f, t, i, row(table, i));
}

void check_layer_order(Found& f, const std::string& table, const SoilLayerTable& t) {
  const int n = std::min(t.layerCount, kSoilLayerSlots);
  for (int i = 1; i < n; ++i) {
    const double top = t.topLevel[static_cast<std::size_t>(i)];
    const double above = t.topLevel[static_cast<std::size_t>(i - 1)];
    if (top < above) continue;
    f.add(row(table, i) + ": 層上限の標高 " + FormatGeneral(top) + " m が上の層の上限 " +
          FormatGeneral(above) + " m より低くなっていません.");
  }
}

// The corrosion of one face over the service life, in mm, to the 0.01 mm the engines
// take it to (never less than the product itself).
double corrosion_mm(double rate, int years) {
  const double raw = rate * years;
  return std::max(raw, std::floor(raw * 100 + 0.5 + 1e-9) / 100);
}

// A wall that corrosion eats through within the service life has no section left: it
// must be thicker than its corrosion, not merely as thick.
void check_corroded_wall(Found& f, const std::string& where, const char* thickness_field,
                         double t, double corrosion, const std::string& corrosion_of) {
  if (!(t > 0) || corrosion <= 0 || t > corrosion) return;
  f.add(where + ": " + thickness_field + " " + FormatGeneral(t) + " mm が耐用年数中の腐食しろ " +
        FormatGeneral(corrosion) + " mm (" + corrosion_of + ") 以下です. 腐食後に断面が残りません.");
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
  const std::string basic = "基本条件";
  f.code(basic, "設計基準", b.designStandard, 1, 2);
  f.code(basic, "検討ケース", b.caseSelection, 1, 2);
  f.code(basic, "結合計算設計方法", b.jointDesignMethod, 1, 2);
  f.code(basic, "丸め方法", b.roundingRule, 0, 1);
  f.code(basic, "残留水位", b.rwlMethod, 0, 2);
  f.code(basic, "土圧の計算方法(常時)", b.cohesiveActiveMethod, 0, 2);
  f.code(basic, "設計震度", b.seismicCoefMode, 0, 1);
  f.code(basic, "設計震度丸め方法", b.seismicCoefRounding, 0, 1);
  f.code(basic, "みかけの震度", b.apparentCoefMethod, 0, 3);
  f.code(basic, "見かけの震度丸め方法", b.apparentCoefRounding, 0, 1);
  f.code(basic, "Ｒ．Ｗ．Ｌ．位置", b.rwlSeismicHandling, 1, 2);
  f.code(basic, "Ｌ．Ｗ．Ｌ．位置", b.lwlSeismicHandling, 1, 2);
  f.code(basic, "土圧強度式", b.pressureFormula, 1, 3);
  f.code(basic, "上記式で√内が負の場合", b.negativeRootChoice, 0, 3);
  f.code(basic, "海底面～海底面-10ｍにある粘土層の土圧計算方法", b.clayBandMethod, 1, 4);
  f.code(basic, "動水圧作用SW", b.hydrodynamicSwitch, 1, 2);
  f.code(basic, "(海底面～海底面-10ｍ間)土層上限や海底面での土圧強度と比較", b.clayCompareUpper, 0, 1);
  f.code(basic, "(海底面-10m以深)土層上限の土圧強度と比較", b.clayCompareDeep, 0, 1);

  f.positive(basic, "棚底版幅", b.deckSlabWidth);
  f.positive(basic, "水の単位体積重量", b.waterUnitWeight);
  if (b.groundTopLevel < b.deckTopLevel) {
    f.add("基本条件: 地表面天端高 " + FormatGeneral(b.groundTopLevel) + " m が棚天端高 " +
          FormatGeneral(b.deckTopLevel) + " m より低くなっています.");
  }
  // The seabed may fall or rise away from the wall.
  f.inclination(basic, "海底面の傾斜角", b.seabedSlopeAngle);
  if (b.hwl < b.lwl) {
    f.add("基本条件: 設計潮位 Ｈ．Ｗ．Ｌ． " + FormatGeneral(b.hwl) + " m が Ｌ．Ｗ．Ｌ． " +
          FormatGeneral(b.lwl) + " m より低くなっています.");
  }
  const char* const case_names[2] = {"常時", "地震時"};
  for (int c = 0; c < 2; ++c) {
    const auto k = static_cast<std::size_t>(c);
    const std::string name = case_names[c];
    for (std::size_t slot = 0; slot < 5; ++slot) {
      f.not_negative(basic, "上載荷重 " + name, b.surcharge[k][slot]);
    }
    f.angle(basic, "主働側自然崩壊角既定値 " + name, b.naturalFailureAngle[k]);
    f.angle(basic, "主働側崩壊角既定値 " + name, b.activeFailureAngle[k]);
  }
  // A seismic coefficient is the ratio of the inertia force to the weight: it has no sign.
  f.not_negative(basic, "設計震度", b.designSeismicCoef);
  if (b.apparentCoefMethod == 0) f.not_negative(basic, "みかけの震度", b.apparentSeismicCoef);
  if (b.seismicCoefMode == 1) {
    const char* const factors[3] = {"地域別震度", "地盤種別係数", "重要度係数"};
    for (std::size_t k = 0; k < 3; ++k) f.not_negative(basic, factors[k], b.seismicFactors[k]);
  }

  // Force rows: a row that holds a name or a position but neither force would be
  // calculated as nothing.
  for (int c = 0; c < 2; ++c) {
    const auto k = static_cast<std::size_t>(c);
    const int n = std::min(p.forces.forceCount[k], kForceRows);
    for (int i = 0; i < n; ++i) {
      const auto s = static_cast<std::size_t>(i);
      if (p.forces.forceV[k][s] == 0 && p.forces.forceH[k][s] == 0) {
        f.add(row(std::string("その他外力(") + case_names[c] + ")", i) +
              ": 鉛直力Ｖと水平力Ｈがともに 0 です.");
      }
    }
  }

  const FrontSheetPile& sp = p.sheetPile;
  const std::string sheet = "前面矢板";
  f.code(sheet, "矢板の計算方法", sp.method, 1, 3);
  f.code(sheet, "根入れ安全率(フリーアースサポート法)", sp.fesSoilChoice, 1, 2);
  f.code(sheet, "モーメントの計算範囲", sp.momentRange, 1, 2);
  f.code(sheet, "主働土圧の計算方法", sp.activeMethod, 1, 3);
  f.code(sheet, "Mmax,ﾀｲ材取付点反力修正用断面性能", sp.roweSection, 0, 1);
  f.code(sheet, "仮想海底面", sp.virtualSeabedMode, 0, 1);
  f.code(sheet, "矢板形式", sp.kind, 1, 4);
  f.code(sheet, "Ｕ型矢板形式", sp.uType, 1, 3);
  f.code(sheet, "鋼矢板の腐食後の断面性能算出方法", sp.corrodedSectionMethod, 0, 1);
  f.not_negative(sheet, "鋼矢板の腐食後の断面性能有効桁数(桁)", sp.sectionDigits);
  // A safety factor of 0 stands for the method's own (the screen says so).
  for (int c = 0; c < 2; ++c) {
    const auto k = static_cast<std::size_t>(c);
    f.not_negative(sheet, std::string("根入れ安全率(フリーアースサポート法) ") + case_names[c],
                   sp.fesSafety[k]);
    f.not_negative(sheet, std::string("根入れ安全率(たわみ曲線法) ") + case_names[c],
                   sp.deflectionSafety[k]);
    f.not_negative(sheet, std::string("許容応力度(N/mm2) ") + case_names[c],
                   sp.allowableStress[k]);
  }
  // The embedment is rounded up to a multiple of the unit: a unit of 0 divides by zero.
  f.positive(sheet, "根入れ長丸め単位(m)", sp.embedRoundUnit);
  // The given 根入れ深度 is the level of the sheet pile's tip, negative for any real wall:
  // only a tip at or above the design seabed leaves no embedment for the calculation.
  if (sp.embedDepthGiven == 1 && !(sp.embedDepth < b.designSeabedLevel)) {
    f.add(sheet + ": 根入れ深度(m) (矢板先端の標高) が " + FormatGeneral(sp.embedDepth) +
          " m です. 設計海底面高 " + FormatGeneral(b.designSeabedLevel) +
          " m より低い標高を入力してください.");
  }
  if (sp.method == 3) f.positive(sheet, "ロウの方法 地盤反力係数(MN/m3)", sp.roweSubgradeCoef);
  f.not_negative(sheet, "矢板のヤング係数", sp.youngModulus);
  f.not_negative(sheet, "腐食速度(mm/年) 海側", sp.corrosionRate[0]);
  f.not_negative(sheet, "腐食速度(mm/年) 陸側", sp.corrosionRate[1]);
  f.positive(sheet, "耐用年数(年)", sp.serviceYears);
  f.not_negative(sheet, "追加鋼矢板の低減率(%)", sp.addedReduction);
  if (sp.kind == 4) {
    const double sea = corrosion_mm(sp.corrosionRate[0], sp.serviceYears);
    const double land = corrosion_mm(sp.corrosionRate[1], sp.serviceYears);
    const int n = std::min(sp.pipeCount, kSheetPipeRows);
    for (int i = 0; i < n; ++i) {
      const auto s = static_cast<std::size_t>(i);
      const std::string where = row("前面矢板 鋼管矢板", i);
      check_pipe(f, where, "外径", sp.pipeDiameter[s], "厚さ", sp.pipeThickness[s]);
      f.code(where, "矢板の継手", sp.pipeJoint[s], 0, 5);
      check_corroded_wall(f, where, "厚さ", sp.pipeThickness[s], std::max(sea, land),
                          sea >= land ? "海側" : "陸側");
    }
  }

  const TieMember& tie = p.tie;
  f.code("タイ材", "タイ材の種類", tie.kind, 1, kTieKinds);
  f.code("タイ材", "タイロッドの種別", tie.rodSteel, 1, 6);
  f.positive("タイ材", "タイ材の負担幅", tie.loadWidth);
  f.not_negative("タイ材", "タイロッドの腐食 腐食速度", tie.tieCorrosionRate);
  f.positive("タイ材", "タイロッドの腐食 耐用年数", tie.tieServiceYears);
  f.not_negative("タイ材", "腹おこしの腐食 腐食速度", tie.waleCorrosionRate);
  f.positive("タイ材", "腹おこしの腐食 耐用年数", tie.waleServiceYears);

  const PileConditions& c = p.piles;
  const int piles = std::min(c.pipeCount, kPileRows);
  const std::string pile = "杭条件";
  f.not_negative(pile, "杭のヤング係数", c.youngModulus);
  if (piles > 0) {
    f.code(pile, "計算方法", c.method, 1, 3);
    f.code(pile, "杭先端の支持条件", c.tipCondition, 1, 2);
    f.code(pile, "突出長計算用主働崩壊角立ち上げ位置", c.collapseStart, 1, 2);
    f.code(pile, "打設工法", c.installation, 1, 4);
    f.code(pile, "杭周面に働く最大周面摩擦力度の推定", c.skinFrictionCode, 0, 1);
    f.code(pile, "支持力で使用する杭重量 押込み杭", c.pushWeight, 0, 1);
    f.code(pile, "支持力で使用する杭重量 引抜き杭", c.pullWeight, 0, 1);
    f.code(pile, "座屈長計算方法", c.bucklingLength, 1, 2);
    f.code(pile, "断面計算で使用する曲げモーメント", c.sectionMoment, 1, 2);
    f.code(pile, "水平方向押抜きせん断応力計算", c.punchingShearCheck, 1, 2);
    f.code(pile, "連結位置の杭の低減率", c.jointReduction, 0, 1);
    f.code(pile, "杭の軸方向バネ定数の設定", c.axialSpringCode, 0, 1);
    // The rows stand this far apart along the quay: each row carries the loads of that
    // length, and a spacing of 0 would give every pile nothing to carry.
    f.positive(pile, "杭の縦方向の間隔(m)", c.rowSpacing);
    // qu = N / X turns the N value of a clay into its strength.
    f.positive(pile, "qu=N/X の分母の値(X)", c.quDivisor);
    f.not_negative(pile, "腐食速度(mm/年)", c.corrosionRate[2]);
    f.positive(pile, "耐用年数(年)", c.serviceYears);
    f.not_negative(pile, "負の周面摩擦力τ(kN/m2)", c.negFrictionTau);
    // Under a displacement method the allowable stresses of a joined pile's lower section
    // are multiplied by the rate: at 0 % its stress ratio divides by zero.
    if (c.jointReduction == 1 && c.method != 1) {
      f.positive(pile, "連結位置の杭の低減率(%)", c.jointReductionRate);
    } else if (c.jointReduction == 1) {
      f.not_negative(pile, "連結位置の杭の低減率(%)", c.jointReductionRate);
    }
    for (int k = 0; k < 2; ++k) {
      f.not_negative(pile, std::string("許容応力度 ") + case_names[k],
                     c.allowableStress[static_cast<std::size_t>(k)]);
    }
    if (b.jointDesignMethod == 2) {
      // The limit-state factors multiply the loads and divide the resistances.
      for (std::size_t k = 0; k < 4; ++k) {
        if (c.limitChecks[k] != 0) {
          f.positive(pile, "部材係数(γb) " + std::to_string(k + 1) + "行目", c.gammaB[k]);
        }
      }
      f.positive(pile, "材料係数(γm)", c.gammaM);
      for (int k = 0; k < 2; ++k) {
        f.positive(pile, std::string("構造物係数(γi) ") + case_names[k],
                   c.gammaI[static_cast<std::size_t>(k)]);
      }
      for (std::size_t r = 0; r < c.gammaF.size(); ++r) {
        for (std::size_t k = 0; k < 2; ++k) {
          f.not_negative(pile, "荷重係数(γf) " + std::to_string(r + 1) + "行目", c.gammaF[r][k]);
        }
      }
      for (int cs = 0; cs < 2; ++cs) {
        const auto k = static_cast<std::size_t>(cs);
        const int n = std::min(p.forces.forceCount[k], kForceRows);
        for (int i = 0; i < n; ++i) {
          f.code(pile + " その他の荷重の荷重種別[" + case_names[cs] + "] " + std::to_string(i + 1) + "行目",
                 "荷重種別", c.otherLoadKind[k][static_cast<std::size_t>(i)], 1, 3);
        }
      }
    }
  }
  const double pile_corrosion = corrosion_mm(c.corrosionRate[2], c.serviceYears);
  // The front wall's half depth: a steel-pipe wall is as deep as its slimmest pipe (the
  // calculation may choose it); a sheet-pile wall is taken at its line.
  double wall_half = 0;
  if (sp.kind == 4) {
    const int n = std::min(sp.pipeCount, kSheetPipeRows);
    for (int i = 0; i < n; ++i) {
      const double d = sp.pipeDiameter[static_cast<std::size_t>(i)] / 2000.0;
      if (d > 0 && (wall_half == 0 || d < wall_half)) wall_half = d;
    }
  }
  double from_front = 0;
  for (int i = 0; i < piles; ++i) {
    const auto s = static_cast<std::size_t>(i);
    const std::string where = "杭条件 鋼管杭 P" + std::to_string(i + 1);
    f.positive(where, "杭長", c.pileLength[s]);
    check_pipe(f, where, "杭径", c.pileDiameter[s], c.method == 1 ? "厚さ" : "厚さ1",
               c.pileThickness1[s]);
    check_corroded_wall(f, where, c.method == 1 ? "厚さ" : "厚さ1", c.pileThickness1[s],
                        pile_corrosion, "杭条件の腐食速度と耐用年数");
    // The second section is used only under the displacement methods.
    if (c.method != 1 && c.pileThickness2[s] != 0) {
      check_pipe(f, where, "杭径", c.pileDiameter[s], "厚さ2", c.pileThickness2[s]);
      check_corroded_wall(f, where, "厚さ2", c.pileThickness2[s], pile_corrosion,
                          "杭条件の腐食速度と耐用年数");
    }
    f.code(where, "杭頭の処理方法", c.pileHeadMethod[s], 0, 1);
    // The rows stand at their summed distances behind the deck front, as the front wall
    // stands at its own distance: a pile may touch the wall but not cut into it.
    from_front += c.pileDistance[s];
    const double gap = std::fabs(from_front - sp.position);
    const double clear = c.pileDiameter[s] / 2000.0 + wall_half;
    if (c.pileDiameter[s] > 0 && gap < clear - 1e-9) {
      f.add(where + ": 杭 (棚前面から " + FormatGeneral(from_front) + " m, 杭径 " +
            FormatGeneral(c.pileDiameter[s]) + " mm) が前面矢板 (棚前面から " +
            FormatGeneral(sp.position) + " m" +
            (wall_half > 0 ? ", 外径 " + FormatGeneral(wall_half * 2000) + " mm" : std::string()) +
            ") に重なっています. 中心間の距離 " + FormatGeneral(gap) + " m が " +
            FormatGeneral(clear) + " m より小さくなっています.");
    }
  }

  check_soil(f, "土質条件 主働側", p.soil.soil1);
  check_soil(f, "土質条件 受働側", p.soil.soil2);
  // The earth-pressure engine stacks the layers from their tops down: the land side from
  // the deck top at most, the sea side from the design seabed at least, each layer below
  // the one above, and the lower limit of the calculation below the last layer's top.
  check_layer_order(f, "土質条件 主働側", p.soil.soil1);
  check_layer_order(f, "土質条件 受働側", p.soil.soil2);
  if (p.soil.soil1.layerCount > 0 && p.soil.soil1.topLevel[0] > b.deckTopLevel) {
    f.add("土質条件 主働側 1行目: 層上限の標高 " + FormatGeneral(p.soil.soil1.topLevel[0]) +
          " m が棚天端高 " + FormatGeneral(b.deckTopLevel) + " m より高くなっています.");
  }
  if (p.soil.soil2.layerCount > 0 && p.soil.soil2.topLevel[0] < b.designSeabedLevel) {
    f.add("土質条件 受働側 1行目: 層上限の標高 " + FormatGeneral(p.soil.soil2.topLevel[0]) +
          " m が設計海底面高 " + FormatGeneral(b.designSeabedLevel) + " m より低くなっています.");
  }
  for (const SoilLayerTable* t : {&p.soil.soil1, &p.soil.soil2}) {
    const int n = std::min(t->layerCount, kSoilLayerSlots);
    if (n > 0 && !(b.pressureLowerLimitLevel < t->topLevel[static_cast<std::size_t>(n - 1)])) {
      f.add("基本条件: 土圧計算範囲下限高 " + FormatGeneral(b.pressureLowerLimitLevel) + " m が" +
            (t == &p.soil.soil1 ? "土質条件 主働側" : "土質条件 受働側") + "の最下層の上限 " +
            FormatGeneral(t->topLevel[static_cast<std::size_t>(n - 1)]) + " m より低くなっていません.");
    }
  }
  if (p.soil.perPileSoilUsed == 1) {
    for (int i = 0; i < piles && i < kPerPileSoilTables; ++i) {
      check_soil(f, "土質条件 棚杭計算用 P" + std::to_string(i + 1),
                 p.soil.perPileSoil[static_cast<std::size_t>(i)]);
    }
  }
  for (int k = 0; k < 2; ++k) {
    f.not_negative("土質条件", std::string("地盤反力係数の推定に用いる係数α ") + case_names[k],
                   p.soil.alpha[static_cast<std::size_t>(k)]);
  }

  // Superstructure: a block's unit weights, and each check level's earth-pressure action
  // points (the stability check has no earth pressure to apply without one).
  const SuperstructureGeometry& g = p.structure;
  const int nb = std::min<int>(g.blockCount, static_cast<int>(g.blocks.size()));
  // The weight under water may fall below zero for a material lighter than water; in air
  // and saturated no material weighs less than nothing.
  for (int i = 0; i < nb; ++i) {
    const StructureBlock& blk = g.blocks[static_cast<std::size_t>(i)];
    if (blk.blockId < 1) continue;
    const std::string where = "上部工 ブロック「" + blk.blockName + "」";
    f.not_negative(where, "空中重量(kN/m3)", blk.blockWeight[0]);
    f.not_negative(where, "飽和重量(kN/m3)", blk.blockWeight[2]);
  }
  const int nc = std::min<int>(g.checkCount, static_cast<int>(g.checks.size()));
  int last_check = -1;
  for (int i = 0; i < nc; ++i) {
    if (g.checks[static_cast<std::size_t>(i)].checkId >= 1) last_check = i;
  }
  int check_no = 0;
  for (int i = 0; i < nc; ++i) {
    const StructureCheckPoint& ch = g.checks[static_cast<std::size_t>(i)];
    if (ch.checkId < 1) continue;
    ++check_no;
    const std::string where = "上部工 検討点" + std::to_string(check_no);
    if (ch.checkActionCount < 1) f.add(where + ": 土圧作用点 が指定されていません.");
    const std::string mu = friction_refusal(ch.checkMu, i == last_check);
    if (!mu.empty()) f.add(where + ": " + mu);
  }
  return out;
}

std::string friction_refusal(double mu, bool whole_deck) {
  // A value that is not a number is left to the check of the input files, as elsewhere.
  if (!std::isfinite(mu)) return {};
  const std::string field = "静止摩擦係数 が " + FormatGeneral(mu);
  if (mu < 0) {
    return field + (whole_deck ? " (負の値) です. 0 以上の値を入力してください."
                               : " (負の値) です. 0 より大きい値を入力してください.");
  }
  if (mu == 0 && !whole_deck) {
    return field + " です. 滑動の検討に使います. 0 より大きい値を入力してください.";
  }
  return {};
}

std::vector<std::string> soil_row_refusals(const SoilLayerTable& t, int index, const std::string& where) {
  std::vector<std::string> out;
  if (index < 0 || index >= kSoilLayerSlots) return out;
  Found f(out);
  check_soil_row(f, t, index, where);
  return out;
}

}  // namespace krq::core
