/*
 * Builds a fully populated ProjectData in memory and supplies the encoding and folder helpers that
 * go with it. rich_project fills the record section by section, with the catalogue counts first
 * because the selection loops at its end use them as bounds. as_file_bytes and file_text convert
 * in opposite directions between UTF-8 with LF and CP932 with CR LF. Only temp_dir changes the
 * disk.
 */
#include "project_fixture.hpp"

#include <unistd.h>

#include "krq/platform/cp932.hpp"

namespace krq::core::test {

namespace fs = std::filesystem;

ProjectData rich_project() {
  ProjectData d;
  set_catalogue_counts(d);
  BasicConditions& b = d.basic;
  b.jobName = "第1号岸壁 改良設計";
  b.designStandard = 2;
  b.caseSelection = 2;
  b.jointDesignMethod = 1;
  b.roundingRule = 1;
  b.groundTopLevel = 3.5;
  b.sheetPileTopLevel = 3.0;
  b.spareLevel = -0.25;
  b.deckTopLevel = 3.2;
  b.deckBottomLevel = 1.6;
  b.deckSlabWidth = 18.75;
  b.designSeabedLevel = -12.0;
  b.seabedSlopeAngle = 2.5;
  b.spareValue = 7;
  b.pressureLowerLimitLevel = -40;
  b.waterUnitWeight = 10.1;
  b.hwl = 1.9;
  b.lwl = 0.0;
  b.rwl = 0.63;
  b.rwlMethod = 1;
  b.cohesionDatumLevel = -12;
  b.activeFailureAngle = {50, 40, 0};
  b.spareAngle = {45, 35, 0};
  b.naturalFailureAngle = {55, 45, 0};
  b.surchargeStartX = {1, 2, 3, 4, 5, 0};
  b.surcharge[0] = {20, 10, 0, 0, 0, 0};
  b.surcharge[1] = {10, 5, 0, 0, 0, 0};
  b.concreteStrength = 24;
  b.cohesiveActiveMethod = 2;
  b.seismicCoefMode = 1;
  b.seismicFactors = {0.15, 1.0, 1.2, 0};
  b.designSeismicCoef = 0.18;
  b.seismicCoefRounding = 1;
  b.apparentCoefMethod = 1;
  b.apparentSeismicCoef = 0.3;
  b.apparentCoefRounding = 1;
  b.rwlSeismicHandling = 2;
  b.lwlSeismicHandling = 1;
  b.pressureFormula = 3;
  b.negativeRootChoice = 2;
  b.clayBandMethod = 4;
  b.hydrodynamicSwitch = 1;
  b.clayCompareUpper = 0;
  b.clayCompareDeep = 1;

  ExternalForceTable& f = d.forces;
  // The first index is the group and the second the force within it: two forces in group 0, one in
  // group 1, none in group 2. The counts must match the slots filled below.
  f.forceCount = {2, 1, 0};
  f.forceName[0][0] = "牽引力";
  f.forceV[0][0] = 0;
  f.forceX[0][0] = 1.25;
  f.forceH[0][0] = 35;
  f.forceY[0][0] = 3.2;
  f.forceName[0][1] = "クレーン";
  f.forceV[0][1] = 120.5;
  f.forceX[0][1] = 6;
  f.forceH[0][1] = 0;
  f.forceY[0][1] = 0;
  f.forceName[1][0] = "地震時牽引力";
  // This is -0.00035, so keeping only three decimals would turn it into zero.
  f.forceV[1][0] = -3.5e-4;
  f.forceX[1][0] = 1.25;
  f.forceH[1][0] = 17.5;
  f.forceY[1][0] = 3.2;

  FrontSheetPile& s = d.sheetPile;
  s.method = 2;
  s.fesSoilChoice = 2;
  s.fesSafety = {1.5, 1.2, 0};
  s.deflectionSafety = {1.2, 1.0, 0};
  s.momentRange = 2;
  s.activeMethod = 3;
  s.position = 0.75;
  s.roweSubgradeCoef = 12.5;
  s.roweSection = 1;
  s.embedRoundUnit = 0.1;
  s.embedDepthGiven = 1;
  s.embedDepth = 21.5;
  s.virtualSeabedMode = 1;
  s.virtualSeabed = {-13.2, -13.8, 0};
  s.kind = 4;
  s.uType = 3;
  s.material = {2, 1, 2, 0, 0, 1};  // [5] is not stored: it keeps its initial 1
  s.allowableStress = {180, 270, 0, 0};
  s.youngModulus = 200;
  s.corrosionRate = {0.3, 0.02, 0, 0, 0, 0};
  s.serviceYears = 50;
  s.addedReduction = 12.5;
  s.corrodedSectionMethod = 1;
  s.sectionDigits = 3;
  s.standardCount = 3;
  s.standardNumbers[0] = 4;
  s.standardNumbers[1] = 17;
  s.standardNumbers[2] = 101;
  s.addedCount = 1;
  s.addedNumbers[0] = 2;
  // One pipe is one index across all the parallel pipe arrays, so a further pipe needs a value in
  // each of them and a higher count.
  s.pipeCount = 2;
  s.pipeJoint[0] = 4;
  s.pipeDiameter[0] = 1000;
  s.pipeThickness[0] = 12;
  s.pipeJointSpacing[0] = 0;
  s.pipeI[0] = 401000;
  s.pipeZ[0] = 7460;
  s.pipeA[0] = 302.8;
  s.pipeJoint[1] = 0;
  s.pipeDiameter[1] = 1100;
  s.pipeThickness[1] = 14;
  s.pipeJointSpacing[1] = 150.5;
  s.pipeI[1] = 550000;
  s.pipeZ[1] = 9300;
  s.pipeA[1] = 360;

  TieMember& t = d.tie;
  t.kind = 3;
  t.rodSteel = 4;
  t.loadWidth = 1.6;
  t.inclination = 5;
  t.tieCorrosionRate = 0.02;
  t.tieServiceYears = 50;
  t.waleCorrosionRate = 0.1;
  t.waleServiceYears = 30;

  PileConditions& p = d.piles;
  p.method = 3;
  p.tipCondition = 2;
  p.rowSpacing = 2.5;
  p.collapseStart = 2;
  p.kind = 4;
  p.spareCode2 = 3;
  p.material = {0, 2, 0, 0, 0, 1};
  p.allowableStress = {0, 0, 140, 0};
  p.youngModulus = 205;
  p.corrosionRate = {0, 0, 0.2, 0, 0, 0};
  p.serviceYears = 50;
  p.arbitraryReduction = 5;
  p.spareCode3 = 1;
  p.spareCode4 = 2;
  p.negFrictionTau = 10;
  p.jointReduction = 1;
  p.jointReductionRate = 80;
  p.axialSpringCode = 1;
  p.installation = 2;
  p.boredTipMethod = 3;
  p.spareCode = 4;
  p.skinFrictionCode = 1;
  p.pushWeight = 0;
  p.pullWeight = 1;
  p.quDivisor = 47.25;  // a value found nowhere else in the file
  p.bucklingLength = 2;
  p.sectionMoment = 2;
  p.punchingShearCheck = 1;
  p.limitChecks = {1, 0, 1, 1, 0};
  p.gammaB = {1.25, 1.05, 1.1, 1.35, 0};
  // Seven pairs. The fourth and fifth hold equal numbers, so a swap within a pair shows only in
  // the other five.
  p.gammaM = 1.2;
  p.gammaI = {1.15, 1.05, 0};
  p.gammaF = {{{1.15, 0.85}, {1.2, 0.8}, {1.25, 0.75}, {1.05, 1.05},
               {1.0, 1.0}, {1.3, 0.7}, {1.1, 0.95}}};
  p.otherLoadKind[0] = {2, 3, 1, 1, 1, 1};
  p.otherLoadKind[1] = {3, 1, 2, 1, 1, 1};
  p.pipeCount = 3;
  // The bound repeats pipeCount. The distances come out as -4.5, 0 and 4.5, the diameters as 800,
  // 900 and 1000, and only the last pile has a batter.
  for (int r = 0; r < 3; ++r) {
    p.pileDistance[r] = -4.5 + 4.5 * r;
    p.pileLength[r] = 30 + r;
    p.pileDiameter[r] = 800 + 100 * r;
    p.pileThickness1[r] = 12 + r;
    p.pileThickness2[r] = 9;
    p.pileThicknessChange[r] = -15.5;
    p.pileBatter[r] = r == 2 ? -10 : 0;
    p.pileMaterial1[r] = 1 + (r % 2);
    p.pileMaterial2[r] = 2;
    p.pileHeadMethod[r] = r % 2;
    // For r = 2 the product is 0.30000000000000004 in double arithmetic, not the literal 0.3,
    // which matters to an exact comparison.
    p.embedLength[r] = 0.1 * (r + 1);
    p.pushEffectiveDepth[r] = 0.5;
    p.pullEffectiveDepth[r] = 0.45;
    p.pw[r] = 0.0125;
    p.pw2[r] = 0.01;
    p.bearingEta[r] = 1;
    p.bearingA[r] = 5.5 + r;
    // The value encodes both indices: [3][2] holds 32, so a misplaced entry can be traced to its
    // slot.
    for (int k = 0; k < 10; ++k) p.bearingN[k][r] = 10 * k + r;
    // These values repeat along the diagonals: [1][0] and [0][1] both hold 101, so they do not
    // identify a slot.
    for (int k = 0; k < 5; ++k) p.bearingQu[k][r] = 100 + k + r;
  }
  p.hPileCount = 1;
  // The second index is the pile here, so the single H pile is a column holding 100 to 106.
  for (int k = 0; k < 7; ++k) p.hPile[k][0] = 100 + k;
  p.anyPileCount = 2;
  for (int k = 0; k < 4; ++k) {
    p.anyPile[k][0] = 1 + k;
    p.anyPile[k][1] = 10 + k;
  }

  SoilConditions& so = d.soil;
  // Writes row i across the parallel arrays of one table. It leaves layerCount alone, so the
  // caller sets that to match. The arguments are positional and convert silently between int and
  // double, so a swapped pair still compiles.
  auto layer = [](SoilLayerTable& tb, int i, double top, double gt, double gs, int kind,
                  double phi, double c0, double kgrad, int nf, int km, double n, double kh,
                  double e0) {
    tb.topLevel[i] = top;
    tb.gammaT[i] = gt;
    tb.gammaSat[i] = gs;
    tb.soilKind[i] = kind;
    tb.phi[i] = phi;
    tb.c0[i] = c0;
    tb.cohesionGradient[i] = kgrad;
    tb.negativeFriction[i] = nf;
    tb.kMethod[i] = km;
    tb.nValue[i] = n;
    tb.kh[i] = kh;
    tb.e0[i] = e0;
  };
  so.soil1.layerCount = 3;
  layer(so.soil1, 0, 3.5, 18, 20, 0, 30, 0, 0, 1, 2, 10, 0, 0);
  layer(so.soil1, 1, -12, 16, 16, 1, 0, 30, 2.5, 2, 1, 2, 15000, 0);
  layer(so.soil1, 2, -25, 19, 21, 0, 35, 0, 0, 3, 5, 50, 0, 28000);
  so.soil2.layerCount = 1;
  layer(so.soil2, 0, -12, 18, 20, 0, 28, 0, 0, 1, 4, 8, 0, 0);
  so.perPileSoilUsed = 1;
  // Must come after soil1 is filled, so that entry 0 receives all three layers. Entry 1 is left as
  // constructed, a gap between two filled entries.
  so.perPileSoil[0] = so.soil1;
  so.perPileSoil[2].layerCount = 1;
  layer(so.perPileSoil[2], 0, -12, 17, 19, 1, 0, 20, 1, 2, 6, 3, 0, 0);
  so.alpha = {1, 2};
  so.subgradeKh = 12345.5;

  SuperstructureGeometry& g = d.structure;
  const double px[] = {0, 10, 10, 0};
  const double py[] = {1.6, 1.6, 3.2, 3.2};
  g.pointCount = 4;
  // The vector needs its full size before the slots are written, because operator[] does not grow
  // it. Slots from pointCount on keep their default values.
  g.points.assign(4 + kStructureSlotsSpare, StructurePoint{});
  for (int k = 0; k < 4; ++k) g.points[k] = {k + 1, px[k], py[k]};
  g.points[3].pointId = 7;  // ids need not follow the slots
  g.segmentCount = 2;
  g.segments.assign(2 + kStructureSlotsSpare, StructureSegment{});
  g.segments[0] = {1, 0, 1};
  g.segments[1] = {2, 2, 3};
  g.blockCount = 2;
  g.blocks.assign(2 + kStructureSlotsSpare, StructureBlock{});
  g.blocks[0].blockId = 1;
  g.blocks[0].blockLabelX = 5;
  g.blocks[0].blockLabelY = 2.4;
  g.blocks[0].blockPointCount = 4;
  g.blocks[0].blockPoints = std::vector<int>(4 + kStructureSlotsSpare, 0);
  // These are slots in g.points, not point ids: no point has id 0, and slot 3 is the point with id
  // 7.
  g.blocks[0].blockPoints[0] = 0;
  g.blocks[0].blockPoints[1] = 1;
  g.blocks[0].blockPoints[2] = 2;
  g.blocks[0].blockPoints[3] = 3;
  g.blocks[0].blockWeight = {24, 14, 24, 0};
  g.blocks[0].blockName = "上部工A";
  g.blocks[1].blockId = 3;
  g.blocks[1].blockLabelX = 2;
  g.blocks[1].blockLabelY = 3;
  g.blocks[1].blockPointCount = 3;
  g.blocks[1].blockPoints = std::vector<int>(3 + kStructureSlotsSpare, 0);
  // Slots 3, 2, 1 give the triangle (0, 3.2), (10, 3.2), (10, 1.6), which runs round in the
  // opposite sense to the first block.
  g.blocks[1].blockPoints[0] = 3;
  g.blocks[1].blockPoints[1] = 2;
  g.blocks[1].blockPoints[2] = 1;
  g.blocks[1].blockWeight = {18, 10, 20, 0};
  g.blocks[1].blockName = "裏込";
  g.checkCount = 1;
  g.checks.assign(1 + kStructureSlotsSpare, StructureCheckPoint{});
  auto& c = g.checks[0];
  c.checkId = 1;
  c.checkPoint = 0;
  c.checkBlockCount = 2;
  c.checkBlocks = std::vector<int>(2 + kStructureSlotsSpare, 0);
  // Slots in g.blocks again, in descending order: slot 1 is the block with id 3, slot 0 the one
  // with id 1.
  c.checkBlocks[0] = 1;
  c.checkBlocks[1] = 0;
  c.checkActionCount = 1;
  c.checkActionPoints = std::vector<int>(1 + kStructureSlotsSpare, 0);
  c.checkActionPoints[0] = 3;
  c.checkMu = 0.6;

  // Only the slots 0..count are stored; the flags beyond stay as the reader leaves them.
  MemberCatalogueSelection& cat = d.catalogue;
  // The inclusive bound clears slot 0 as well as the entries, so a count of 5 means six flags.
  // This has to precede the selections below, or it would wipe them.
  for (int k = 0; k < kTieKinds; ++k)
    for (int j = 0; j <= cat.tieCount[k]; ++j) cat.tieSelected[k][j] = 0;
  // Slot 0 is set here together with all five entries. The kinds with only some entries selected
  // keep it at 0.
  for (int j = 0; j <= 5; ++j) cat.tieSelected[0][j] = 1;  // タイロッド: everything
  cat.tieSelected[1][2] = 1;  // タイブル: entries 2 and 3
  cat.tieSelected[1][3] = 1;
  // タイケーブル: nothing
  cat.tieSelected[3][1] = 1;  // タイロープ: entry 1
  for (int j = 0; j <= cat.waleCount; ++j) cat.waleSelected[j] = 0;
  // Entry 6 is the last one, equal to waleCount, so a loop that stopped before the count would
  // miss it.
  cat.waleSelected[6] = 1;
  return d;
}

// KRQ_TEST_SOURCE_DIR has to be defined at compile time. The path is only put together, not
// checked for existence.
fs::path fixture_dir() {
  return fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "project" / "fixtures";
}

// The input must have bare LF: "a\n" becomes "a\r\n", but text that already has CR LF would end up
// with CR CR LF. Going byte by byte is sound because no multi-byte UTF-8 character contains the LF
// byte.
std::string as_file_bytes(std::string_view utf8_lf) {
  std::string crlf;
  for (char ch : utf8_lf) {
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  return platform::to_cp932(crlf);
}

// Drops every CR, not just those before an LF, so a comparison of the result cannot tell whether
// the line ends were right.
std::string file_text(std::string_view cp932_bytes) {
  std::string s = platform::to_utf8(cp932_bytes);
  std::string out;
  for (char ch : s)
    if (ch != '\r') out += ch;
  return out;
}

// The process id keeps simultaneous test runs apart. A second call with the same name in one
// process returns the same folder, emptied again. The caller removes it when done.
fs::path temp_dir(const std::string& name) {
  fs::path dir = fs::temp_directory_path() /
                 ("krq_project_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

}  // namespace krq::core::test
