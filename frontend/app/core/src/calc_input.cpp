#include "krq/core/calc_input.hpp"
#include "krq/core/number_text.hpp"

#include <charconv>
#include <cmath>
#include <system_error>
#include <vector>

#include "krq/core/calc_input_info.hpp"
#include "krq/core/catalogues.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/submerged_weight.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;

namespace krq::core {

namespace {

// Non-finite reals met while formatting (the check before a run refuses them; the
// formatter alone would write them as 0).
thread_local int non_finite_reals = 0;

// A real as the engines' decimal conversion reads it back: the general number format
// (at most 15 significant digits, no exponent). A value that came from a typed number
// reads back exactly; a computed one (a submerged weight such as 20.1 - 10.0) is cut to
// 15 digits, so that 10.1 is written and not 10.100000000000001.
std::string real_text(double v) {
  if (!std::isfinite(v)) ++non_finite_reals;
  return FormatGeneral(v);
}

// While set, the address of every value written is noted against the line it ends on,
// so that a line too long for an engine can be traced back to the project's field.
thread_local std::vector<std::vector<const void*>>* line_sources = nullptr;
thread_local std::vector<const void*> pending_sources;

void note_source(const void* at) {
  if (line_sources) pending_sources.push_back(at);
}
void end_line_sources() {
  if (!line_sources) return;
  line_sources->push_back(std::move(pending_sources));
  pending_sources.clear();
}

// The one-value-a-line files (DOATSU.CAL, NEIRE.CAL, HIKAE.CAL).
class ItemFile {
 public:
  void i(long v) { line(std::to_string(v)); }
  void i_blank_led(long v) { line(" " + std::to_string(v)); }
  void r(const double& v) {
    note_source(&v);
    line(real_text(v));
  }
  void line(const std::string& text) {
    out_ += text + "\r\n";
    end_line_sources();
  }
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

// The several-values-a-line files (GOGAN.CAL, ZEPHAL.CAL): a number has a blank in
// front of it unless it is negative, and a blank after it.
class ValueLine {
 public:
  ValueLine& i(long v) { return number(std::to_string(v)); }
  ValueLine& r(const double& v) {
    note_source(&v);
    return number(real_text(v));
  }
  // A name as one token followed by one blank.
  ValueLine& name(const std::string& utf8) {
    note_source(&utf8);
    text_ += platform::to_cp932(trim_blanks(utf8)) + " ";
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  ValueLine& number(const std::string& t) {
    if (t.empty() || t[0] != '-') text_ += " ";
    text_ += t + " ";
    return *this;
  }
  std::string text_;
};

class LineFile {
 public:
  void add(const ValueLine& l) {
    out_ += l.text() + "\r\n";
    end_line_sources();
  }
  void raw(const std::string& cp932) {
    out_ += cp932 + "\r\n";
    end_line_sources();
  }
  const std::string& bytes() const { return out_; }

 private:
  std::string out_;
};

int method_line_code(int sheet_pile_method) { return sheet_pile_method == 2 ? 2 : 1; }

bool live(int id) { return id >= 1; }

// The live slots of a table, in slot order.
template <class T, class IdOf>
std::vector<int> live_slots(const std::vector<T>& table, int filled, IdOf id_of) {
  std::vector<int> out;
  int n = std::min<int>(filled, static_cast<int>(table.size()));
  for (int s = 0; s < n; ++s) {
    if (live(id_of(table[s]))) out.push_back(s);
  }
  return out;
}

std::vector<int> live_point_slots(const SuperstructureGeometry& g) {
  return live_slots(g.points, g.pointCount, [](const StructurePoint& p) { return p.pointId; });
}
std::vector<int> live_block_slots(const SuperstructureGeometry& g) {
  return live_slots(g.blocks, g.blockCount, [](const StructureBlock& b) { return b.blockId; });
}
std::vector<int> live_check_slots(const SuperstructureGeometry& g) {
  return live_slots(g.checks, g.checkCount,
                    [](const StructureCheckPoint& c) { return c.checkId; });
}

// A point reference: its position among the live points; a slot that is not live adds
// no value (the check before a run refuses such references).
void add_point(ValueLine& line, const SuperstructureGeometry& g, int slot) {
  int pos = point_position(g, slot);
  if (pos > 0) line.i(pos);
}

// Points, blocks and check points, the same in GOGAN.CAL and ZEPHAL.CAL.
void add_superstructure(LineFile& f, const SuperstructureGeometry& g) {
  auto points = live_point_slots(g);
  f.add(ValueLine().i(static_cast<long>(points.size())));
  for (int s : points) f.add(ValueLine().r(g.points[s].pointX).r(g.points[s].pointY));

  auto blocks = live_block_slots(g);
  f.add(ValueLine().i(static_cast<long>(blocks.size())));
  for (int s : blocks) {
    const StructureBlock& b = g.blocks[s];
    // The outline is stored closed (its last point repeats the first), and the closing
    // point is not written. Both engines read one outline line for every block, so the
    // line is written also for a block without outline points, with the count 0.
    int written = b.blockPointCount >= 1 ? b.blockPointCount - 1 : 0;
    double saturated = b.blockWeight[2] > 0 ? b.blockWeight[2] : b.blockWeight[0];
    f.add(ValueLine()
              .name(b.blockName)
              .r(b.blockWeight[0])
              .r(b.blockWeight[1])
              .r(saturated)
              .r(b.blockLabelX)
              .r(b.blockLabelY)
              .i(written));
    ValueLine outline;
    note_source(&b.blockPoints);
    for (int k = 0; k < written && k < static_cast<int>(b.blockPoints.size()); ++k) {
      add_point(outline, g, b.blockPoints[k]);
    }
    f.add(outline);
  }

  auto checks = live_check_slots(g);
  f.add(ValueLine().i(static_cast<long>(checks.size())));
  for (int s : checks) {
    const StructureCheckPoint& c = g.checks[s];
    ValueLine first;
    add_point(first, g, c.checkPoint);
    first.i(c.checkBlockCount);
    f.add(first);
    if (c.checkBlockCount > 0) {
      ValueLine names;
      note_source(&c.checkBlocks);
      for (int k = 0; k < c.checkBlockCount && k < static_cast<int>(c.checkBlocks.size());
           ++k) {
        int bs = c.checkBlocks[k];
        if (bs >= 0 && bs < static_cast<int>(g.blocks.size())) names.name(g.blocks[bs].blockName);
      }
      f.add(names);
    }
    f.add(ValueLine().i(c.checkActionCount));
    // Both engines read the positions line whatever the count, so it is written also
    // when the check point has no action points (then empty).
    ValueLine actions;
    note_source(&c.checkActionPoints);
    for (int k = 0;
         k < c.checkActionCount && k < static_cast<int>(c.checkActionPoints.size()); ++k) {
      add_point(actions, g, c.checkActionPoints[k]);
    }
    f.add(actions);
    f.add(ValueLine().r(c.checkMu));
  }
}

void add_doatsu_layers(ItemFile& f, const SoilLayerTable& t) {
  f.i(t.layerCount);
  for (int k = 0; k < t.layerCount && k < kSoilLayerSlots; ++k) {
    f.r(t.topLevel[k]);
    f.r(t.gammaT[k]);
    f.r(platform::submerged_unit_weight(t.gammaSat[k]));
    f.r(t.gammaSat[k]);
    f.i(t.soilKind[k]);
    f.r(t.phi[k]);
    f.r(t.c0[k]);
    f.r(t.cohesionGradient[k]);
    f.i(t.negativeFriction[k]);
    f.i(doatsu_k_method_code(t.kMethod[k]));
    f.r(t.nValue[k]);
    f.r(t.kh[k]);
    f.r(t.e0[k]);
  }
}

// A catalogue selection: -1 when the select-all row is set, else the count of the
// selected entries followed by their 1-based positions in ascending order.
void add_selection(ItemFile& f, const std::array<int, kCatalogueSlots>& flags, int count) {
  for (int v : EncodeSelection(flags, count)) f.i(v);
}

}  // namespace

int doatsu_method_code(int sheet_pile_method) { return sheet_pile_method == 2 ? 7 : 6; }

int doatsu_case_code(int case_selection) {
  if (case_selection == 1) return 1;
  if (case_selection == 2) return 3;
  return case_selection;  // only a damaged project holds another value
}

int doatsu_k_method_code(int k_method) { return k_method <= 3 ? k_method : k_method + 1; }

int gogan_apparent_method_code(int method) {
  if (method == 1) return 2;
  if (method == 2) return 1;
  return method;
}

int gogan_surcharge_flag(const BasicConditions& b) {
  bool normal = b.surcharge[0][0] > 0;
  bool seismic = b.surcharge[1][0] > 0;
  if (b.caseSelection == 1) return normal ? 1 : 0;
  if (b.caseSelection == 2) return (normal || seismic) ? 1 : 0;
  return 0;
}

int zephal_collapse_code(const PileConditions& piles, const FrontSheetPile& sheet) {
  if (piles.collapseStart == 1) return 1;
  return sheet.method == 2 ? 3 : 2;
}

int point_position(const SuperstructureGeometry& g, int slot) {
  int n = std::min<int>(g.pointCount, static_cast<int>(g.points.size()));
  if (slot < 0 || slot >= n || !live(g.points[slot].pointId)) return 0;
  int pos = 0;
  for (int s = 0; s <= slot; ++s) {
    if (live(g.points[s].pointId)) ++pos;
  }
  return pos;
}

std::string format_doatsu_cal(const ProjectData& p) {
  const BasicConditions& b = p.basic;
  const FrontSheetPile& s = p.sheetPile;
  ItemFile f;
  f.i(1);  // relieving-platform quay
  f.i(b.roundingRule);
  f.i(doatsu_method_code(s.method));
  f.i(doatsu_case_code(b.caseSelection));
  f.i(1);
  f.i(1);
  f.i(b.rwlSeismicHandling);
  f.i(b.lwlSeismicHandling);
  f.i(b.pressureFormula);
  f.i(b.negativeRootChoice);
  f.i(b.clayBandMethod);
  f.i(b.clayCompareUpper);
  f.i(b.clayCompareDeep);
  f.i(s.momentRange);
  f.i(b.cohesiveActiveMethod);
  f.r(b.lwl);
  f.r(b.rwl);
  f.r(b.groundTopLevel);
  f.r(b.deckTopLevel);
  f.r(b.spareLevel);
  f.r(b.deckBottomLevel);
  f.r(b.deckSlabWidth);
  f.r(s.position);
  f.r(b.designSeabedLevel);
  f.r(b.cohesionDatumLevel);
  f.r(b.pressureLowerLimitLevel);
  f.i(0);  // inclination of the ground surface on the land side
  f.r(b.seabedSlopeAngle);
  f.r(b.waterUnitWeight);
  f.r(b.surchargeStartX[0]);
  f.r(b.surcharge[0][0]);
  f.r(b.surcharge[1][0]);
  f.i(s.activeMethod);
  f.r(b.designSeismicCoef);
  f.i(b.apparentCoefMethod);
  f.r(b.apparentSeismicCoef);
  f.i(b.hydrodynamicSwitch);
  f.i(s.virtualSeabedMode);
  f.r(s.virtualSeabed[0]);
  f.r(s.virtualSeabed[1]);
  add_doatsu_layers(f, p.soil.soil1);
  add_doatsu_layers(f, p.soil.soil2);
  f.i(0);  // other external forces, normal case
  f.i(0);  // other external forces, seismic case
  f.r(15.0);  // wall friction angle
  f.r(0.0);   // wall inclination
  f.r(b.activeFailureAngle[0]);
  f.r(b.activeFailureAngle[1]);
  f.i(0);
  f.i(1);
  f.i(1);
  f.r(100.0);
  f.r(0.5);
  f.i(b.apparentCoefRounding);
  f.i(b.seismicCoefRounding);
  f.r(b.naturalFailureAngle[0]);
  f.r(b.naturalFailureAngle[1]);
  return f.bytes();
}

std::string format_neire_cal(const ProjectData& p) {
  const BasicConditions& b = p.basic;
  const FrontSheetPile& s = p.sheetPile;
  ItemFile f;
  f.i(1);
  f.i(b.roundingRule);
  f.i(b.designStandard);
  f.i(b.caseSelection);
  f.i(s.corrodedSectionMethod);
  f.i_blank_led(method_line_code(s.method));
  f.i_blank_led(s.method == 3 ? 1 : 0);  // Rowe's reduction
  f.i(s.fesSoilChoice);
  f.r(s.fesSafety[0]);
  f.r(s.fesSafety[1]);
  f.r(s.deflectionSafety[0]);
  f.r(s.deflectionSafety[1]);
  f.i(s.momentRange);
  f.r(s.embedRoundUnit);
  f.r(b.designSeabedLevel);
  f.r(b.groundTopLevel);
  f.r(b.sheetPileTopLevel);
  f.r(b.spareLevel);
  f.r(b.lwl);
  f.i(s.kind);
  f.i(s.uType);
  f.i(s.kind == 4 ? s.material[1] : s.material[0]);
  f.r(s.allowableStress[0]);
  f.r(s.allowableStress[1]);
  f.r(s.allowableStress[2]);
  f.r(s.youngModulus);
  f.r(0.0);  // the modulus's power of ten: folded into the modulus
  f.i(s.serviceYears);
  f.r(s.corrosionRate[0]);
  f.r(s.corrosionRate[1]);
  f.i(1);
  f.r(1.0);
  f.i(0);
  f.r(s.addedReduction);
  f.i(s.sectionDigits);
  f.r(s.roweSubgradeCoef);
  f.i(s.embedDepthGiven);
  f.r(s.embedDepth);
  f.i(s.roweSection);
  f.i(s.virtualSeabedMode);
  f.i(s.standardCount);
  for (int k = 0; k < s.standardCount && k < kSectionSlots; ++k) f.i(s.standardNumbers[k]);
  f.i(s.addedCount);
  for (int k = 0; k < s.addedCount && k < kSectionSlots; ++k) f.i(s.addedNumbers[k]);
  f.i(s.pipeCount);
  for (int k = 0; k < s.pipeCount && k < kSheetPipeRows; ++k) {
    f.r(s.pipeDiameter[k]);
    f.r(s.pipeThickness[k]);
    if (s.pipeJoint[k] == 0) {
      f.r(s.pipeJointSpacing[k]);  // joint spacing entered
    } else {
      f.i(s.pipeJoint[k]);
    }
    f.r(s.pipeI[k]);
    f.r(s.pipeZ[k]);
    f.r(s.pipeA[k]);
  }
  f.r(b.deckBottomLevel);
  f.r(p.soil.subgradeKh);
  return f.bytes();
}

std::string format_hikae_cal(const ProjectData& p) {
  const BasicConditions& b = p.basic;
  const FrontSheetPile& s = p.sheetPile;
  const TieMember& t = p.tie;
  ItemFile f;
  f.i(1);
  f.i(b.roundingRule);
  f.i(b.designStandard);
  f.i(b.caseSelection);
  f.i(s.corrodedSectionMethod);
  f.i_blank_led(method_line_code(s.method));
  f.i(b.rwlSeismicHandling);
  f.r(b.cohesionDatumLevel);
  f.r(b.surcharge[0][0]);
  f.r(b.surcharge[1][0]);
  f.r(b.rwl);
  f.r(b.designSeabedLevel);
  f.r(b.waterUnitWeight);
  f.r(b.designSeismicCoef);
  f.i(b.apparentCoefMethod);
  f.r(b.apparentSeismicCoef);
  f.i(b.apparentCoefRounding);
  f.r(b.activeFailureAngle[0]);
  f.r(b.spareAngle[0]);
  f.r(b.activeFailureAngle[1]);
  f.r(b.spareAngle[1]);
  f.r(b.spareLevel);
  f.r(t.loadWidth);
  f.r(t.inclination);
  f.i(t.kind);
  f.i(t.rodSteel);
  f.i(t.tieServiceYears);
  f.r(t.tieCorrosionRate);
  if (t.kind >= 1 && t.kind <= kTieKinds) {
    add_selection(f, p.catalogue.tieSelected[t.kind - 1], p.catalogue.tieCount[t.kind - 1]);
  } else {
    f.i(0);  // no catalogue for an unknown kind; the engine refuses the kind itself
  }
  f.i(t.waleServiceYears);
  f.r(t.waleCorrosionRate);
  add_selection(f, p.catalogue.waleSelected, p.catalogue.waleCount);
  f.r(b.deckBottomLevel);
  f.i(0);  // line 34
  f.i(p.piles.collapseStart);
  for (int line = 36; line <= 53; ++line) f.i(0);  // reserved, integers and reals alike
  f.r(b.spareValue);
  for (int line = 55; line <= 60; ++line) f.i(0);
  for (int line = 61; line <= 64; ++line) f.i(0);  // empty lists
  const SoilLayerTable& soil = p.soil.soil1;
  f.i(soil.layerCount);
  for (int k = 0; k < soil.layerCount && k < kSoilLayerSlots; ++k) {
    f.r(soil.topLevel[k]);
    f.r(soil.gammaT[k]);
    f.r(platform::submerged_unit_weight(soil.gammaSat[k]));
    f.r(soil.gammaSat[k]);
    f.i(soil.soilKind[k] + 1);
    f.r(soil.phi[k]);
    f.r(soil.c0[k]);
    f.r(soil.cohesionGradient[k]);
    f.r(0.0);
  }
  f.r(b.pressureLowerLimitLevel);
  f.r(15.0);
  f.r(0.0);
  return f.bytes();
}

namespace {

// An external-force name as held, padded with blanks to 33 characters.
std::string padded_force_name(const std::string& utf8) {
  std::string cp = platform::to_cp932(utf8);
  std::size_t chars = 0;
  for (std::size_t k = 0; k < cp.size(); ++k) {
    if (platform::is_cp932_lead(static_cast<unsigned char>(cp[k])) && k + 1 < cp.size()) ++k;
    ++chars;
  }
  while (chars < 33) {
    cp += ' ';
    ++chars;
  }
  return cp;
}

void add_forces(LineFile& f, const ProjectData& p, int c) {
  const ExternalForceTable& t = p.forces;
  int n = std::max(0, t.forceCount[c]);
  f.add(ValueLine().i(t.forceCount[c]));
  for (int k = 0; k < n && k < kForceRows; ++k) {
    f.raw(padded_force_name(t.forceName[c][k]));
    f.add(ValueLine()
              .r(t.forceV[c][k])
              .r(t.forceX[c][k])
              .r(t.forceH[c][k])
              .r(t.forceY[c][k])
              .i(p.piles.otherLoadKind[c][k]));
  }
}

}  // namespace

std::string format_gogan_cal(const ProjectData& p) {
  const BasicConditions& b = p.basic;
  LineFile f;
  f.add(ValueLine().i(b.roundingRule));
  f.add(ValueLine()
            .i(b.caseSelection)
            .i(b.designStandard)
            .i(b.jointDesignMethod)
            .i(gogan_surcharge_flag(b))
            .i(0)
            .i(b.pressureFormula)
            .i(p.piles.method)
            .i(b.cohesiveActiveMethod));
  f.add(ValueLine().r(p.piles.rowSpacing));
  f.add(ValueLine().r(b.waterUnitWeight).r(b.hwl).r(b.lwl).r(b.rwl));
  f.add(ValueLine()
            .r(b.deckTopLevel)
            .r(b.deckBottomLevel)
            .r(b.groundTopLevel)
            .r(b.designSeabedLevel)
            .r(b.cohesionDatumLevel));
  f.add(ValueLine().r(b.surchargeStartX[0]).r(b.surcharge[0][0]).r(b.surcharge[1][0]));
  f.add(ValueLine()
            .r(b.seismicFactors[0])
            .r(b.seismicFactors[1])
            .r(b.seismicFactors[2])
            .r(b.designSeismicCoef));
  f.add(ValueLine()
            .i(gogan_apparent_method_code(b.apparentCoefMethod))
            .r(b.apparentSeismicCoef)
            .i(b.apparentCoefRounding)
            .i(0)
            .i(1)
            .i(1)
            .i(b.rwlSeismicHandling)
            .r(b.activeFailureAngle[0])
            .r(b.activeFailureAngle[1]));
  f.add(ValueLine().i(b.hydrodynamicSwitch).i(b.clayCompareUpper).i(b.clayCompareDeep));
  add_forces(f, p, 0);
  add_forces(f, p, 1);
  add_superstructure(f, p.structure);
  const SoilLayerTable& soil = p.soil.soil1;
  f.add(ValueLine().i(soil.layerCount));
  for (int k = 0; k < soil.layerCount && k < kSoilLayerSlots; ++k) {
    f.add(ValueLine()
              .r(soil.topLevel[k])
              .r(soil.gammaSat[k])
              .r(soil.gammaT[k])
              .r(platform::submerged_unit_weight(soil.gammaSat[k]))
              .i(soil.soilKind[k] + 1)
              .r(soil.phi[k])
              .r(soil.c0[k])
              .r(soil.cohesionGradient[k]));
  }
  f.add(ValueLine().r(b.pressureLowerLimitLevel));
  return f.bytes();
}

namespace {

void add_zephal_soil(LineFile& f, const SoilLayerTable& t, double bottom) {
  f.add(ValueLine().i(t.layerCount));
  for (int k = 0; k < t.layerCount && k < kSoilLayerSlots; ++k) {
    bool clay = t.soilKind[k] == 1;
    int m = t.kMethod[k];
    double k_or_e = m == 1 ? t.kh[k] : (m == 5 ? t.e0[k] : 0.0);
    f.add(ValueLine()
              .i(clay ? 1 : 0)
              .r(t.topLevel[k])
              .r(clay ? t.c0[k] : 0.0)
              .r(clay ? t.cohesionGradient[k] : 0.0)
              .i(t.negativeFriction[k])
              .i(m)  // not shifted here
              .r(t.nValue[k])
              .r(k_or_e)
              .i(m == 6 ? 1 : 0));
  }
  f.add(ValueLine().r(bottom));
}

void add_pipe_piles(LineFile& f, const ProjectData& p) {
  const PileConditions& c = p.piles;
  int n = std::min(c.pipeCount, kPileRows);
  bool punching = (p.basic.jointDesignMethod == 1 && c.punchingShearCheck == 1) ||
                  (p.basic.jointDesignMethod == 2 && c.limitChecks[3] == 1);
  for (int i = 0; i < n; ++i) {
    double t2 = c.pileThickness1[i];
    int m2 = c.pileMaterial1[i];
    double batter = 0;
    double change = 0;
    if (c.method != 1) {
      batter = c.pileBatter[i];
      if (c.pileThickness2[i] > 0) {
        t2 = c.pileThickness2[i];
        m2 = c.pileMaterial2[i];
        change = c.pileThicknessChange[i];
      }
    }
    f.add(ValueLine()
              .r(c.pileDistance[i])
              .r(c.pileLength[i])
              .r(c.pileDiameter[i])
              .r(c.pileThickness1[i])
              .r(t2)
              .i(c.pileMaterial1[i])
              .i(m2)
              .r(batter)
              .r(change)
              .r(c.embedLength[i])
              .r(c.pushEffectiveDepth[i])
              .r(c.pullEffectiveDepth[i])
              .r(c.pw[i])
              .r(c.pw2[i])
              .i(punching && i == n - 1 ? 1 : 0)
              .i(c.pileHeadMethod[i]));
  }
  if (p.basic.jointDesignMethod == 2) {
    f.add(ValueLine()
              .i(c.limitChecks[0])
              .i(c.limitChecks[1])
              .i(c.limitChecks[2])
              .i(c.limitChecks[3]));
    f.add(ValueLine().r(c.gammaB[0]).r(c.gammaB[1]).r(c.gammaB[2]).r(c.gammaB[3]));
    f.add(ValueLine().r(c.gammaM).r(c.gammaI[0]).r(c.gammaI[1]));
    for (int k = 0; k < 7; ++k) {
      // The seismic inertia and the accidental loads have one entry each, written twice.
      bool single = k == 3 || k == 4;
      f.add(ValueLine().r(c.gammaF[k][0]).r(single ? c.gammaF[k][0] : c.gammaF[k][1]));
    }
  }
}

void add_bearing(LineFile& f, const PileConditions& c) {
  int n = std::min(c.pipeCount, kPileRows);
  switch (c.installation) {
    case 1:
      for (int i = 0; i < n; ++i) f.add(ValueLine().r(c.bearingN[0][i]).r(c.bearingN[1][i]));
      break;
    case 2:
      f.add(ValueLine().i(c.boredTipMethod).i(c.skinFrictionCode));
      for (int i = 0; i < n; ++i) {
        if (c.boredTipMethod == 1) {
          f.add(ValueLine().r(c.bearingA[i]).r(c.bearingN[2][i]));
        } else {
          double v = 0;
          if (c.boredTipMethod == 2) v = c.bearingN[3][i];
          if (c.boredTipMethod == 3) v = c.bearingN[4][i];
          if (c.boredTipMethod == 5) v = c.bearingQu[0][i];
          f.add(ValueLine().r(v).i(0));
        }
      }
      break;
    case 3:
      for (int i = 0; i < n; ++i) f.add(ValueLine().r(c.bearingEta[i]).r(c.bearingN[5][i]));
      break;
    default:
      break;  // cast in place: no bearing lines
  }
}

}  // namespace

std::string format_zephal_cal(const ProjectData& p) {
  const BasicConditions& b = p.basic;
  const PileConditions& c = p.piles;
  LineFile f;
  f.add(ValueLine().i(b.roundingRule));
  add_superstructure(f, p.structure);
  f.add(ValueLine().r(c.youngModulus).r(0.0).i(c.sectionMoment).r(b.waterUnitWeight));
  f.add(ValueLine().r(c.quDivisor).i(c.bucklingLength));
  f.add(ValueLine()
            .r(b.sheetPileTopLevel)
            .r(b.groundTopLevel)
            .r(b.deckBottomLevel)
            .r(b.deckSlabWidth)
            .r(p.sheetPile.position)
            .r(b.rwl)
            .r(b.cohesionDatumLevel));
  f.add(ValueLine()
            .i(b.caseSelection)
            .i(b.designStandard)
            .i(b.jointDesignMethod)
            .r(c.corrosionRate[2])
            .i(c.serviceYears)
            .i(zephal_collapse_code(c, p.sheetPile))
            .r(b.concreteStrength));
  f.add(ValueLine()
            .i(c.method)
            .i(c.kind == 4 ? c.material[1] : c.material[2])
            .i(c.installation)
            .i(c.tipCondition)
            .r(0.0)
            .r(c.negFrictionTau)
            .i(c.jointReduction)
            .r(c.jointReductionRate)
            .i(c.axialSpringCode));
  switch (c.kind) {
    case 4: f.add(ValueLine().i(1).i(c.pipeCount)); break;
    case 8: f.add(ValueLine().i(2).i(c.hPileCount)); break;
    case 9: f.add(ValueLine().i(3).i(c.anyPileCount)); break;
    default: f.add(ValueLine().i(0).i(0)); break;  // keeps the later lines in place
  }
  f.add(ValueLine().i(p.soil.perPileSoilUsed));
  for (int i = 0; i < c.pipeCount && i < kPileRows; ++i) {
    const SoilLayerTable& t = (p.soil.perPileSoilUsed == 1 && i < kPerPileSoilTables)
                                  ? p.soil.perPileSoil[i]
                                  : p.soil.soil1;
    add_zephal_soil(f, t, b.pressureLowerLimitLevel);
  }
  f.add(ValueLine().r(p.soil.alpha[0]).r(p.soil.alpha[1]));
  if (c.kind == 4) {
    add_pipe_piles(f, p);
  } else if (c.kind == 8) {
    for (int i = 0; i < c.hPileCount && i < kPileRows; ++i) {
      ValueLine l;
      for (int v = 0; v < 6; ++v) l.r(c.hPile[v][i]);
      l.r(c.method == 1 ? 0.0 : c.hPile[6][i]);
      f.add(l);
    }
  } else if (c.kind == 9) {
    for (int i = 0; i < c.anyPileCount && i < kPileRows; ++i) {
      f.add(ValueLine()
                .r(c.anyPile[0][i])
                .r(c.anyPile[1][i])
                .r(c.anyPile[2][i])
                .r(c.method == 1 ? 0.0 : c.anyPile[3][i]));
    }
  }
  f.add(ValueLine().i(c.pushWeight).i(c.pullWeight));
  add_bearing(f, c);
  return f.bytes();
}

int count_non_finite_reals(const ProjectData& p) {
  non_finite_reals = 0;
  format_doatsu_cal(p);
  format_neire_cal(p);
  format_hikae_cal(p);
  format_gogan_cal(p);
  format_zephal_cal(p);
  int n = non_finite_reals;
  non_finite_reals = 0;
  return n;
}

const std::array<CalcInputFile, 5>& calc_input_files() {
  static const std::array<CalcInputFile, 5> files = {{{doatsu_cal_name, format_doatsu_cal},
                                                      {neire_cal_name, format_neire_cal},
                                                      {hikae_cal_name, format_hikae_cal},
                                                      {gogan_cal_name, format_gogan_cal},
                                                      {zephal_cal_name, format_zephal_cal}}};
  return files;
}

std::string format_traced(const CalcInputFile& file, const ProjectData& p,
                          std::vector<std::vector<const void*>>& sources) {
  sources.clear();
  pending_sources.clear();
  line_sources = &sources;
  std::string bytes = file.format(p);
  line_sources = nullptr;
  pending_sources.clear();
  return bytes;
}

bool write_calc_inputs(const ProjectData& p, const fs::path& folder, std::string* failed_file) {
  for (const CalcInputFile& item : calc_input_files()) {
    if (!platform::write_bytes(platform::resolve_nocase(folder, item.name), item.format(p))) {
      if (failed_file) *failed_file = item.name;
      return false;
    }
  }
  return true;
}

}  // namespace krq::core
