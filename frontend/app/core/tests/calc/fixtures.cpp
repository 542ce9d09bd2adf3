/*
 * Builds three complete projects with fixed values for the calculation-input tests, and holds the
 * helpers that append points, blocks, check levels and soil layers to them. An append writes the
 * slot at the table's count and then raises the count, so the order of the calls fixes the slot
 * numbers by which outlines and check levels refer to points and blocks. pile_rows_project takes
 * the result of geometry_project and overrides parts of it, while rowe_pipe_project starts from a
 * default ProjectData. A value changed here must be followed in the golden files.
 */
#include "fixtures.hpp"

using namespace krq::core;

namespace calc_fixtures {

namespace {

// The count, not the vector's size, tells how many entries are in use: the slots added by growth
// beyond it hold default entries.
template <class T>
void put(std::vector<T>& table, int& count, const T& entry) {
  // One step of 10 is enough as long as count is not above the size: the first append to an empty
  // table makes 10 slots and fills slot 0.
  if (count >= static_cast<int>(table.size())) table.resize(table.size() + 10);
  table[count++] = entry;
}

void layer(SoilLayerTable& t, double top, double gt, double gs, int kind, double phi,
           double c0, double k, int neg, int kmethod, double n, double kh, double e0) {
  // Layers land in call order, so call from the top layer down. The table is not grown here; the
  // caller keeps within its capacity.
  int i = t.layerCount++;
  t.topLevel[i] = top;
  t.gammaT[i] = gt;
  t.gammaSat[i] = gs;
  t.soilKind[i] = kind;
  t.phi[i] = phi;
  t.c0[i] = c0;
  t.cohesionGradient[i] = k;
  t.negativeFriction[i] = neg;
  t.kMethod[i] = kmethod;
  t.nValue[i] = n;
  t.kh[i] = kh;
  t.e0[i] = e0;
}

}  // namespace

// An id of -999 makes a deleted point, which still takes a slot, so the slot numbers of later
// points count it.
void add_point(SuperstructureGeometry& g, int id, double x, double y) {
  put(g.points, g.pointCount, StructurePoint{id, x, y});
}

void add_block(SuperstructureGeometry& g, int id, const char* name,
               std::vector<int> closed_outline, double air, double water, double sat,
               double label_x, double label_y) {
  StructureBlock b;
  b.blockId = id;
  b.blockName = name;
  // Counted before the move below empties the vector. The closing point counts too: the outline 1,
  // 2, 3, 4, 1 gives 5.
  b.blockPointCount = static_cast<int>(closed_outline.size());
  b.blockPoints = std::move(closed_outline);
  b.blockWeight = {air, water, sat, 0};
  b.blockLabelX = label_x;
  b.blockLabelY = label_y;
  put(g.blocks, g.blockCount, b);
}

void add_check(SuperstructureGeometry& g, int id, int point_slot, std::vector<int> blocks,
               std::vector<int> actions, double mu) {
  StructureCheckPoint c;
  c.checkId = id;
  // An index into g.points, not a point id: slot 4 of geometry_project holds the point with id 5.
  c.checkPoint = point_slot;
  // Taken before the move. An empty list gives 0, which stands for every block, not for none.
  c.checkBlockCount = static_cast<int>(blocks.size());
  c.checkBlocks = std::move(blocks);
  c.checkActionCount = static_cast<int>(actions.size());
  c.checkActionPoints = std::move(actions);
  c.checkMu = mu;
  put(g.checks, g.checkCount, c);
}

// Also the base of pile_rows_project, so a value changed here reaches that fixture too unless it
// is overridden there.
ProjectData geometry_project() {
  ProjectData p;
  BasicConditions& b = p.basic;
  b.roundingRule = 0;
  b.caseSelection = 1;
  b.designStandard = 1;
  b.jointDesignMethod = 1;
  b.surcharge[0][0] = 0;
  b.surcharge[1][0] = 10;  // a seismic surcharge in a normal-only run: flag 0
  b.pressureFormula = 1;
  b.cohesiveActiveMethod = 0;
  b.waterUnitWeight = 10.1;
  b.hwl = 1.8;
  b.lwl = 0;
  b.rwl = 0.6;
  b.deckTopLevel = 3.0;
  b.deckBottomLevel = 1.5;
  b.groundTopLevel = 3.0;
  b.sheetPileTopLevel = 2.0;
  b.designSeabedLevel = -10.0;
  b.cohesionDatumLevel = -10.0;
  b.surchargeStartX[0] = 0;
  b.seismicFactors = {0.15, 1.0, 1.0, 0};
  b.designSeismicCoef = 0.15;
  b.apparentCoefMethod = 1;  // γ/(γ−10)·k: code 2 in GOGAN.CAL
  // Agrees with the formula for the first soil layer: 20/(20−10)·0.15 = 0.3.
  b.apparentSeismicCoef = 0.3;
  b.apparentCoefRounding = 0;
  b.rwlSeismicHandling = 1;
  b.activeFailureAngle = {45, 35, 0};
  b.hydrodynamicSwitch = 2;
  b.clayCompareUpper = 1;
  b.clayCompareDeep = 0;
  b.pressureLowerLimitLevel = -30;
  b.deckSlabWidth = 8;
  b.concreteStrength = 24;

  p.forces.forceCount = {1, 0, 0};
  p.forces.forceName[0][0] = "係船柱";
  p.forces.forceV[0][0] = 50;
  p.forces.forceX[0][0] = 1.2;
  p.forces.forceH[0][0] = -30;
  p.forces.forceY[0][0] = 3.0;
  p.piles.otherLoadKind[0][0] = 2;

  p.sheetPile.position = 0.5;
  p.sheetPile.method = 1;

  SuperstructureGeometry& g = p.structure;
  // The outlines and check levels below name slots by number, so the first point must land in slot
  // 0.
  g.pointCount = 0;
  add_point(g, -999, 0, 0);  // slot 0 deleted
  add_point(g, 2, 0, 3.0);   // position 1
  add_point(g, 3, 8, 3.0);   // 2
  add_point(g, 4, 8, 1.5);   // 3
  add_point(g, 5, 0, 1.5);   // 4
  add_point(g, -999, 4, 4);  // slot 5 deleted
  add_point(g, 7, 0, 0.5);   // 5
  add_block(g, 1, "A", {1, 2, 3, 4, 1}, 24.0, 14.0, 0, 4, 2.25);
  // The outline names live points, so the id alone marks this block as deleted.
  add_block(g, -999, "X", {1, 2, 3, 1}, 1, 1, 1, 0, 0);
  // Slots 4, 3, 6, 4 are positions 4, 3, 5, 4, because the deleted slots 0 and 5 are not counted.
  // The triangle hangs under block A and shares its lower edge.
  add_block(g, 3, "B", {4, 3, 6, 4}, 22.5, 12.5, 23, 3, 1.0);
  add_check(g, 1, 4, {}, {1, 4}, 0.6);
  add_check(g, -999, 1, {}, {}, 0.1);
  // Blocks are named by slot as well: 0 and 2 are A and B, on either side of the deleted slot 1.
  add_check(g, 3, 6, {0, 2}, {}, 0.5);
  add_check(g, 4, 3, {2}, {2}, 0.6);

  SoilLayerTable& s1 = p.soil.soil1;
  layer(s1, 3.0, 18, 20, 0, 30, 0, 0, 1, 2, 10, 0, 0);
  // The clay starts at the design seabed level, -10 m, which is also the cohesion datum.
  layer(s1, -10.0, 17, 17.5, 1, 0, 40, 2.5, 3, 6, 0, 0, 0);

  PileConditions& c = p.piles;
  c.youngModulus = 200;
  c.sectionMoment = 1;
  c.quDivisor = 50;
  c.bucklingLength = 1;
  c.corrosionRate[2] = 0.02;
  // At 0.02 mm a year, 50 years take 1 mm off the wall.
  c.serviceYears = 50;
  c.collapseStart = 1;
  c.method = 1;
  c.kind = 4;
  c.material[1] = 1;
  c.installation = 1;
  c.tipCondition = 1;
  c.negFrictionTau = 0;
  c.jointReduction = 0;
  c.jointReductionRate = 100;
  c.axialSpringCode = 1;
  c.rowSpacing = 2.5;
  c.punchingShearCheck = 1;
  c.pipeCount = 1;
  c.pileDistance[0] = 2.0;
  c.pileLength[0] = 30;
  c.pileDiameter[0] = 800;
  c.pileThickness1[0] = 12;
  c.pileThickness2[0] = 9;
  c.pileMaterial1[0] = 1;
  c.pileMaterial2[0] = 2;
  c.pileBatter[0] = 10;
  c.pileThicknessChange[0] = 15;
  c.embedLength[0] = 0.1;
  c.pushEffectiveDepth[0] = 0.5;
  c.pullEffectiveDepth[0] = 0.4;
  c.pw[0] = 0.01;
  c.pw2[0] = 0.012;
  c.pileHeadMethod[0] = 0;
  c.pushWeight = 1;
  c.pullWeight = 0;
  // The first index is the bearing slot, the second the pile row.
  c.bearingN[0][0] = 40;
  c.bearingN[1][0] = 35;
  p.soil.perPileSoilUsed = 0;
  p.soil.alpha = {0, 0};
  return p;
}

ProjectData rowe_pipe_project() {
  ProjectData p;
  BasicConditions& b = p.basic;
  b.roundingRule = 1;
  b.designStandard = 2;
  b.caseSelection = 2;
  b.rwlSeismicHandling = 2;
  b.lwlSeismicHandling = 1;
  b.pressureFormula = 3;
  b.negativeRootChoice = 2;
  b.clayBandMethod = 4;
  b.clayCompareUpper = 0;
  b.clayCompareDeep = 1;
  b.cohesiveActiveMethod = 1;
  b.lwl = 0;
  b.rwl = 0.67;
  b.hwl = 1.0;
  b.groundTopLevel = 3.5;
  b.deckTopLevel = 3.5;
  b.spareLevel = 0;
  b.deckBottomLevel = 1.8;
  b.deckSlabWidth = 12.5;
  b.sheetPileTopLevel = 1.8;
  b.designSeabedLevel = -10.5;
  b.cohesionDatumLevel = -12.0;
  b.pressureLowerLimitLevel = -35.0;
  b.seabedSlopeAngle = 0;
  b.waterUnitWeight = 10.1;
  b.surchargeStartX[0] = 0;
  b.surcharge[0][0] = 20;
  b.surcharge[1][0] = 10;
  b.designSeismicCoef = 0.2;
  b.apparentCoefMethod = 1;
  b.apparentSeismicCoef = 0;
  b.hydrodynamicSwitch = 1;
  b.activeFailureAngle = {45, 40, 0};
  b.spareAngle = {30, 25, 0};
  b.naturalFailureAngle = {50, 45, 0};
  b.apparentCoefRounding = 1;
  b.seismicCoefRounding = 0;
  b.spareValue = -20;

  FrontSheetPile& s = p.sheetPile;
  s.method = 3;  // Rowe
  s.momentRange = 2;
  s.activeMethod = 2;
  s.position = 1.25;
  s.virtualSeabedMode = 1;
  s.virtualSeabed = {-11.2, -11.6, 0};
  s.corrodedSectionMethod = 1;
  s.fesSoilChoice = 1;
  s.fesSafety = {1.5, 1.2, 0};
  s.deflectionSafety = {0, 0, 0};
  s.embedRoundUnit = 0.5;
  s.kind = 4;
  s.uType = 2;
  s.material = {1, 2, 1, 1, 1, 1};
  s.allowableStress = {0, 0, 0, 0};
  s.youngModulus = 200;
  s.serviceYears = 50;
  s.corrosionRate = {0.3, 0.02, 0, 0, 0, 0};
  s.addedReduction = 0;
  s.sectionDigits = 3;
  s.roweSubgradeCoef = 20;
  s.embedDepthGiven = 1;
  // A level, not a length: the tip at -24.5 m lies 14 m below the design seabed at -10.5 m.
  s.embedDepth = -24.5;
  s.roweSection = 1;
  s.standardCount = 2;
  s.standardNumbers[0] = 101;
  s.standardNumbers[1] = 105;
  s.addedCount = 1;
  s.addedNumbers[0] = 2;
  s.pipeCount = 2;
  // The two rows are opposites: the first gives a joint spacing and leaves I, Z and A at 0, the
  // second gives a joint code with its own section values.
  s.pipeJoint[0] = 0;
  s.pipeDiameter[0] = 800;
  s.pipeThickness[0] = 12;
  s.pipeJointSpacing[0] = 350;
  s.pipeI[0] = 0;
  s.pipeZ[0] = 0;
  s.pipeA[0] = 0;
  s.pipeJoint[1] = 3;
  s.pipeDiameter[1] = 1000;
  s.pipeThickness[1] = 14;
  s.pipeJointSpacing[1] = 0;
  s.pipeI[1] = 512000;
  s.pipeZ[1] = 10240.5;
  s.pipeA[1] = 372.1;

  TieMember& t = p.tie;
  t.kind = 2;  // タイブル
  t.rodSteel = 3;
  t.loadWidth = 2.0;
  t.inclination = 0;
  t.tieServiceYears = 50;
  t.tieCorrosionRate = 0.03;
  t.waleServiceYears = 50;
  t.waleCorrosionRate = 0.02;
  p.catalogue.tieCount = {10, 6, 4, 4};
  // Row 1 belongs to tie kind 2, whose catalogue size is the second tieCount, 6. Clearing the row
  // first leaves just the slots set below selected.
  p.catalogue.tieSelected[1].fill(0);
  p.catalogue.tieSelected[1][3] = 1;
  p.catalogue.tieSelected[1][5] = 1;
  p.catalogue.tieSelected[1][7] = 1;  // beyond the catalogue's 6 entries: not written
  p.catalogue.waleCount = 8;
  p.catalogue.waleSelected.fill(0);
  p.catalogue.waleSelected[0] = 1;  // select-all wins over single entries
  p.catalogue.waleSelected[2] = 1;
  p.piles.collapseStart = 1;

  SoilLayerTable& s1 = p.soil.soil1;
  layer(s1, 3.5, 18, 18.0, 0, 30, 0, 0, 1, 4, 8, 0, 0);
  layer(s1, -10.5, 16, 16.5, 1, 0, 30, 1.8, 2, 5, 4, 0, 2800);
  SoilLayerTable& s2 = p.soil.soil2;
  // The sea-side soil begins at the design seabed level; the two must be changed together.
  layer(s2, -10.5, 17, 19.5, 0, 35, 0, 0, 3, 3, 20, 0, 0);
  p.soil.subgradeKh = 30000;
  return p;
}

ProjectData pile_rows_project() {
  ProjectData p = geometry_project();
  BasicConditions& b = p.basic;
  b.caseSelection = 2;
  b.designStandard = 2;
  b.jointDesignMethod = 2;
  b.roundingRule = 1;
  b.surcharge[0][0] = 0;
  // The same 10 as in the base project; it is caseSelection 2 that turns the flag from 0 to 1.
  b.surcharge[1][0] = 10;  // both cases: flag 1
  p.sheetPile.method = 2;  // deflection curve

  PileConditions& c = p.piles;
  c.method = 3;
  c.collapseStart = 2;  // with the deflection-curve method: code 3
  c.installation = 2;
  c.boredTipMethod = 2;
  c.skinFrictionCode = 1;
  c.tipCondition = 2;
  c.material[1] = 2;
  c.negFrictionTau = 15;
  c.jointReduction = 1;
  c.jointReductionRate = 80;
  c.limitChecks = {1, 0, 1, 1, 0};
  c.gammaB = {1.3, 1.0, 1.15, 1.3, 0};
  c.gammaM = 1.3;
  c.gammaI = {1.1, 1.0, 0};
  c.gammaF = {{{1.1, 0.9}, {1.1, 0.9}, {1.2, 0.8}, {1.0, 0.7}, {1.05, 0.6}, {1.2, 0.8},
               {1.1, 0.9}}};
  // The arrays and both loops below are written for three rows, so another row needs all of them
  // extended.
  c.pipeCount = 3;
  const double dist[3] = {2.0, 3.5, 3.5};
  const double len[3] = {32, 33, 34.5};
  // The rows differ in their change of section: 12 to 9 mm with a second material, 14 mm with a
  // second thickness of 0, and 16 mm throughout in one material.
  const double t1[3] = {12, 14, 16};
  const double t2[3] = {9, 0, 16};
  const int m2[3] = {2, 2, 1};
  const double batter[3] = {-15, 0, 15};
  const double change[3] = {12.5, 8, 20};
  for (int i = 0; i < 3; ++i) {
    c.pileDistance[i] = dist[i];
    c.pileLength[i] = len[i];
    c.pileDiameter[i] = 800;
    c.pileThickness1[i] = t1[i];
    c.pileThickness2[i] = t2[i];
    c.pileMaterial1[i] = 1;
    c.pileMaterial2[i] = m2[i];
    c.pileBatter[i] = batter[i];
    c.pileThicknessChange[i] = change[i];
    c.embedLength[i] = 0.1;
    c.pushEffectiveDepth[i] = 0.6;
    c.pullEffectiveDepth[i] = 0.5;
    c.pw[i] = 0.008;
    c.pw2[i] = 0.009;
    c.pileHeadMethod[i] = i == 1 ? 1 : 0;
    // Row 0 still has 40 and 35 in slots 0 and 1 from the base project, so a read from a wrong
    // slot gives a different number.
    c.bearingN[3][i] = 30 + i;  // tip method 2 reads slot 3
    c.bearingN[4][i] = 99;      // slot 4 belongs to tip method 3
  }
  p.soil.perPileSoilUsed = 1;
  p.soil.alpha = {1, 2};
  for (int i = 0; i < 3; ++i) {
    SoilLayerTable& t = p.soil.perPileSoil[i];
    // layer() appends at layerCount, so the column is reset first to make its two layers the whole
    // of it.
    t = SoilLayerTable{};
    // The kh here (25000, 26000, 27000) and the next layer's top (-12, -13, -14) change with the
    // row, so columns written in the wrong order show.
    layer(t, 3.0, 18, 20, 0, 30, 0, 0, 1, 1, 10, 25000 + 1000 * i, 0);
    layer(t, -12.0 - i, 17, 18, 1, 0, 50, 2, 3, 5, 30, 0, 28000);
  }
  return p;
}

}  // namespace calc_fixtures
