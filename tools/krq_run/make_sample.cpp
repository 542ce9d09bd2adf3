// Writes the sample project data/sample.kq2 with the project-file writer: a relieving-
// platform quay for a -10 m berth, as a port engineer would enter it.
//   make_sample OUTPUT.kq2
#include <cmath>
#include <iostream>

#include "krq/core/project_data.hpp"
#include "krq/core/project_file.hpp"

using namespace krq::core;

namespace {

void layer(SoilLayerTable& t, double top, double gt, double gs, int kind, double phi,
           double c0, double k, int neg, int kmethod, double n) {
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
  t.kh[i] = 0;
  t.e0[i] = 0;
}

void point(SuperstructureGeometry& g, double x, double y) {
  g.points[g.pointCount] = StructurePoint{g.pointCount + 1, x, y};
  ++g.pointCount;
}

void segment(SuperstructureGeometry& g, int p1, int p2) {
  g.segments[g.segmentCount] = StructureSegment{g.segmentCount + 1, p1, p2};
  ++g.segmentCount;
}

}  // namespace

ProjectData sample_project() {
  ProjectData p;  // the template project

  BasicConditions& b = p.basic;
  b.jobName = "第2埠頭 -10m岸壁(棚式) 詳細設計";
  b.designStandard = 1;     // 港湾基準
  b.caseSelection = 2;      // 常時・地震時
  b.jointDesignMethod = 1;  // 許容応力度法
  b.roundingRule = 0;
  b.groundTopLevel = 3.0;     // apron
  // The relieving deck lies at the low water level with the backfill over it, so that the
  // wall carries earth pressure only from the deck bottom down; the fill on the slab is a
  // block of the superstructure.
  b.deckTopLevel = 3.0;
  b.deckBottomLevel = -1.0;
  b.sheetPileTopLevel = -0.5;  // head embedded 0.5 m in the deck
  b.deckSlabWidth = 12.5;
  b.designSeabedLevel = -10.0;
  b.seabedSlopeAngle = 0;
  b.pressureLowerLimitLevel = -35.0;
  b.waterUnitWeight = 10.1;
  b.hwl = 2.0;
  b.lwl = 0.0;
  b.rwlMethod = 1;  // L.W.L. + 2/3 (H.W.L. - L.W.L.)
  b.rwl = 1.33;
  b.cohesionDatumLevel = -10.0;
  b.activeFailureAngle = {45, 40, 0};
  b.naturalFailureAngle = {45, 40, 0};
  // The apron surcharge stands behind the coping: on the coping itself it would only add to
  // the weight that resists sliding and overturning at the joint.
  b.surchargeStartX[0] = 4.5;
  b.surcharge[0][0] = 20;  // kN/m2, normal case
  b.surcharge[1][0] = 10;  // kN/m2, seismic case
  b.concreteStrength = 24;
  b.seismicCoefMode = 1;
  b.seismicFactors = {0.15, 1.0, 1.0, 0};
  b.seismicCoefRounding = 0;
  b.designSeismicCoef = 0.15;
  b.apparentCoefMethod = 1;  // γ/(γ−10)·k
  b.apparentSeismicCoef = 0;
  b.apparentCoefRounding = 0;
  b.rwlSeismicHandling = 1;
  b.lwlSeismicHandling = 1;
  b.pressureFormula = 1;
  b.negativeRootChoice = 0;
  b.clayBandMethod = 1;
  b.hydrodynamicSwitch = 1;
  b.clayCompareUpper = 1;
  b.clayCompareDeep = 1;
  b.cohesiveActiveMethod = 0;

  // Bollard pull: a -10 m berth serves ships of about 5,000 to 10,000 GT, whose bitts are
  // designed for a tractive force of 700 kN; one bitt every 15 m gives 700 / 15 = 46.7 kN
  // per metre of quay, acting 0.2 m above the apron.
  p.forces.forceCount = {1, 0, 0};
  p.forces.forceName[0][0] = "牽引力";
  p.forces.forceV[0][0] = 0;
  p.forces.forceX[0][0] = 0.5;
  p.forces.forceH[0][0] = 46.7;
  p.forces.forceY[0][0] = 3.2;
  p.piles.otherLoadKind[0][0] = 2;  // variable load

  FrontSheetPile& s = p.sheetPile;
  s.method = 1;  // free earth support
  s.fesSoilChoice = 1;
  s.fesSafety = {1.5, 1.2, 0};
  s.deflectionSafety = {0, 0, 0};
  s.momentRange = 1;
  s.activeMethod = 2;
  s.position = 0.5;
  // The length is rounded up to whole metres: the wall needs its tip at -17.835 for the
  // seismic balance and gets it at -18.5, where that balance holds 1.36 against its 1.2.
  s.embedRoundUnit = 1.0;
  s.embedDepthGiven = 0;
  s.virtualSeabedMode = 0;
  // Steel-pipe sheet piles: a -10 m berth under a seismic coefficient of 0.15 needs more
  // than the largest U section. Three trial sizes, joints entered as an effective spacing.
  s.kind = 4;
  s.uType = 3;
  s.material = {1, 1, 1, 1, 1, 1};  // SKY400
  s.allowableStress = {0, 0, 0, 0};
  s.youngModulus = 200;
  // The wall lies wholly below the low water level (head at -0.5) and is under cathodic
  // protection from the deck down, designed for 80 % of the unprotected sea-side rate of
  // 0.2 mm/year: 0.04 mm/year remain. The land side is in the backfill below the residual
  // water level, unprotected: 0.02 mm/year.
  s.corrosionRate = {0.04, 0.02, 0, 0, 0, 0};
  s.serviceYears = 50;
  s.corrodedSectionMethod = 0;
  s.sectionDigits = 3;
  s.standardCount = 0;
  s.addedCount = 0;
  const double pipe_d[3] = {800, 900, 1000};
  const double pipe_t[3] = {12, 12, 14};
  s.pipeCount = 3;
  for (int r = 0; r < 3; ++r) {
    const double d = pipe_d[r], t = pipe_t[r], spacing = 200.0;  // mm
    const double per_metre = 1000.0 / (d + spacing);
    const double pi = 3.141592653589793;
    const double i_pile = pi / 64.0 * (std::pow(d, 4) - std::pow(d - 2 * t, 4));  // mm4
    s.pipeJoint[r] = 0;
    s.pipeDiameter[r] = d;
    s.pipeThickness[r] = t;
    s.pipeJointSpacing[r] = spacing;
    s.pipeI[r] = std::round(i_pile * per_metre / 1e4);                  // cm4/m
    s.pipeZ[r] = std::round(i_pile / (d / 2) * per_metre / 1e3);        // cm3/m
    s.pipeA[r] = std::round(pi / 4 * (d * d - (d - 2 * t) * (d - 2 * t)) * per_metre) / 100;  // cm2/m
  }

  TieMember& t = p.tie;
  t.kind = 1;      // タイロッド
  t.rodSteel = 3;  // 高張力鋼490
  t.loadWidth = 1.8;  // one tie every third 600 mm pile
  t.tieCorrosionRate = 0.03;
  t.tieServiceYears = 50;
  t.waleCorrosionRate = 0.03;
  t.waleServiceYears = 50;

  PileConditions& c = p.piles;
  c.method = 1;  // virtual fixed point
  c.tipCondition = 1;
  c.rowSpacing = 3.0;
  c.collapseStart = 1;
  c.kind = 4;
  c.material[1] = 1;  // SKK400
  c.youngModulus = 200;
  // The piles stand in the fill under the deck; their rate is the unprotected sea-water
  // rate below L.W.L.-1 m, which covers the fill's lower rate without any protection.
  c.corrosionRate[2] = 0.1;
  c.serviceYears = 50;
  c.negFrictionTau = 0;
  c.jointReduction = 0;
  c.jointReductionRate = 100;
  c.axialSpringCode = 1;
  c.installation = 1;  // driven
  c.pushWeight = 1;
  c.pullWeight = 1;
  c.quDivisor = 50;
  c.bucklingLength = 1;
  c.sectionMoment = 1;  // fixed heads: what the design-standard method computes
  c.punchingShearCheck = 1;
  // Four vertical rows of φ1200 t22 at 2.1, 5.1, 8.1 and 11.1 m behind the deck front:
  // the first row's face stands 2.1 - 0.6 - (0.5 + 0.4) = 0.6 m clear of the back of the
  // φ800 sheet pile, room for the driving tolerance of both; the rows are 3.0 m = 2.5 D
  // apart, the last 1.4 m from the rear edge of the slab. Their heads are embedded 1.4 m,
  // more than the one diameter a fixed head needs, so that the horizontal bearing stress
  // of the concrete in front of the stiffest (rear) row stays well within its allowable;
  // with the effective depth of 0.8 m of concrete over them against punching they reach
  // 2.2 m into the 2.5 m slab, 0.3 m under its top for the cover and top reinforcement.
  c.pipeCount = 4;
  const double distance[4] = {2.1, 3.0, 3.0, 3.0};
  for (int i = 0; i < 4; ++i) {
    c.pileDistance[i] = distance[i];
    // Tips at -23.0: 5 m into the dense sand whose top is at -18.0, so that the four
    // diameters above the tip lie in it, and below the depth 3/β under the deck bottom
    // (-21.8) that a pile needs to act as a long pile.
    c.pileLength[i] = 22.0;
    c.pileDiameter[i] = 1200;
    c.pileThickness1[i] = 22;
    c.pileThickness2[i] = 0;
    c.pileThicknessChange[i] = 0;
    c.pileBatter[i] = 0;
    c.pileMaterial1[i] = 1;
    c.pileMaterial2[i] = 1;
    c.pileHeadMethod[i] = 0;
    c.embedLength[i] = 1.4;
    c.pushEffectiveDepth[i] = 0.8;
    c.pullEffectiveDepth[i] = 0.8;
    c.pw[i] = 0.006;
    c.pw2[i] = 0.006;
    // The bearing layer of the soil table has N = 40 throughout: at the tip and over the
    // four diameters above it.
    c.bearingN[0][i] = 40;  // N at the tip
    c.bearingN[1][i] = 40;  // mean N over four diameters above the tip
  }

  // Land side: backfill sand behind the wall, then the natural medium and dense sands.
  SoilLayerTable& s1 = p.soil.soil1;
  clear_soil_table(s1);
  layer(s1, 3.0, 18, 20, 0, 30, 0, 0, 1, 2, 8);
  layer(s1, -10.0, 18, 19.5, 0, 32, 0, 0, 1, 2, 15);
  layer(s1, -18.0, 19, 20, 0, 35, 0, 0, 3, 2, 40);
  // Sea side: the same natural sands from the design seabed down.
  SoilLayerTable& s2 = p.soil.soil2;
  clear_soil_table(s2);
  layer(s2, -10.0, 18, 19.5, 0, 32, 0, 0, 1, 2, 15);
  layer(s2, -18.0, 19, 20, 0, 35, 0, 0, 3, 2, 40);
  p.soil.perPileSoilUsed = 0;
  p.soil.alpha = {0, 0};

  // The deck, 12.5 m wide: a 2.5 m slab from -1.0 to +1.5 over the whole width, which
  // carries the backfill and takes the pile heads, and on its front edge the coping, cast on
  // the slab in a second lift, 4.5 m wide up to the apron. The construction joint between
  // coping and slab at +1.5 is the one plane above the deck bottom on which a part of the
  // structure can slide or overturn on its own: the first check level, about the coping's
  // seaward toe, with concrete on concrete (mu = 0.5). The bitts' pull acts on the coping
  // above that joint, and only the coping's own weight holds it there: 3.0 m wide the
  // coping would slide (0.5 x 114 / 61 = 0.93 < 1.2); 4.5 m wide it holds with room
  // (0.5 x 169 / 61 = 1.38). The fill and its water stand only behind the coping's back
  // face, and that face lies above the residual water level, so the level takes earth
  // pressure and no residual water pressure. The whole deck is the last level, at the deck
  // bottom, with the earth pressure on its back face.
  SuperstructureGeometry& g = p.structure;
  g = SuperstructureGeometry{};
  point(g, 0.0, 3.0);    // slot 0
  point(g, 4.5, 3.0);    // 1
  point(g, 12.5, 3.0);   // 2
  point(g, 12.5, 1.5);   // 3
  point(g, 12.5, -1.0);  // 4
  point(g, 0.0, -1.0);   // 5
  point(g, 0.0, 1.5);    // 6
  point(g, 4.5, 1.5);    // 7
  segment(g, 0, 1);
  segment(g, 1, 2);
  segment(g, 2, 3);
  segment(g, 3, 4);
  segment(g, 4, 5);
  segment(g, 5, 6);
  segment(g, 6, 0);
  segment(g, 1, 7);
  segment(g, 6, 7);
  segment(g, 7, 3);
  StructureBlock coping;
  coping.blockId = 1;
  coping.blockName = "胸壁";
  coping.blockPoints = {0, 1, 7, 6, 0};
  coping.blockPointCount = 5;
  coping.blockWeight = {24.5, 14.4, 0, 0};
  coping.blockLabelX = 2.25;
  coping.blockLabelY = 2.25;
  StructureBlock fill = coping;
  fill.blockId = 2;
  fill.blockName = "裏込土";
  fill.blockPoints = {1, 2, 3, 7, 1};
  fill.blockPointCount = 5;
  fill.blockWeight = {18.0, 10.0, 20.0, 0};
  fill.blockLabelX = 8.5;
  fill.blockLabelY = 2.25;
  StructureBlock slab = coping;
  slab.blockId = 3;
  slab.blockName = "床版";
  slab.blockPoints = {6, 7, 3, 4, 5, 6};
  slab.blockPointCount = 6;
  slab.blockLabelX = 6.25;
  slab.blockLabelY = 0.25;
  g.blocks[0] = coping;
  g.blocks[1] = fill;
  g.blocks[2] = slab;
  g.blockCount = 3;
  StructureCheckPoint joint;
  joint.checkId = 1;
  joint.checkPoint = 6;  // the coping's seaward toe on the joint
  joint.checkBlockCount = 1;
  joint.checkBlocks = {0};
  joint.checkActionCount = 2;
  joint.checkActionPoints = {1, 7};  // the coping's back face, fill behind it
  joint.checkMu = 0.5;
  StructureCheckPoint whole;  // the whole deck, at the deck bottom
  whole.checkId = 2;
  whole.checkPoint = 4;
  whole.checkBlockCount = 0;
  whole.checkActionCount = 2;
  whole.checkActionPoints = {2, 4};
  whole.checkMu = 0.6;
  g.checks[0] = joint;
  g.checks[1] = whole;
  g.checkCount = 2;
  return p;
}

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_sample OUTPUT.kq2\n";
    return 2;
  }
  ProjectData p = sample_project();
  ProjectWriteResult r = SaveFile(p, argv[1]);
  if (!r.ok) {
    std::cerr << r.message << "\n";
    return 1;
  }
  return 0;
}
