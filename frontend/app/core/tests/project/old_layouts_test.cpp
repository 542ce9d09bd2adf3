// Project files of the older layouts: what each layout holds differently, the defaults
// for the records it lacks, and the conversion of the first edition's units to SI.
// Expected values are worked out by hand from the fixture's numbers.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "krq/core/project_file.hpp"
#include "project_fixture.hpp"

namespace krq::core {
namespace {

ProjectReadResult open_fixture(const std::string& name) {
  ProjectData start;
  test::set_catalogue_counts(start);  // 5, 3, 4, 2 tie entries and 6 wale entries
  return OpenFile(test::fixture_dir() / name, start);
}

// The bearing values the older layouts write once, before the pile rows.
void expect_bearing_copied_to_three_piles(const PileConditions& p, double qu0, double qu1) {
  for (int r = 0; r < 3; ++r) {
    EXPECT_EQ(p.bearingA[r], 2) << r;
    EXPECT_EQ(p.bearingEta[r], 1) << r;
    EXPECT_EQ(p.bearingN[0][r], 30) << r;
    EXPECT_EQ(p.bearingN[4][r], 50) << r;
    EXPECT_EQ(p.bearingN[9][r], 0) << r;
    EXPECT_NEAR(p.bearingQu[0][r], qu0, 1e-9) << r;
    EXPECT_NEAR(p.bearingQu[1][r], qu1, 1e-9) << r;
  }
  EXPECT_EQ(p.pileDistance[2], 5);
  EXPECT_EQ(p.pileBatter[2], -10);
}

TEST(OlderLayouts, EachTagGivesItsLayoutState) {
  const struct {
    const char* file;
    int state;
    const char* job;
  } cases[] = {
      {"layout4.kq2", kLayout4, "四版の岸壁"},
      {"layout201.kq2", kLayout201, "二・〇一版"},
      {"layout200.kq2", kLayout200, "二・〇〇版"},
      {"layout101.kq2", kLayout101, "旧単位の岸壁"},  // no Integer after this tag
      {"untagged.kq2", kLayoutUntagged, "無印の岸壁"},  // the first item is the job name
      {"first.krq", kLayoutUntagged, "初版の岸壁"},
  };
  for (const auto& c : cases) {
    const ProjectReadResult r = open_fixture(c.file);
    ASSERT_TRUE(r.ok) << c.file << ": " << r.message;
    EXPECT_EQ(r.layoutState, c.state) << c.file;
    EXPECT_EQ(r.data.basic.jobName, c.job) << c.file;
    EXPECT_TRUE(r.upgraded) << c.file;  // every one of them lacks records
    EXPECT_EQ(NeedsConversionToSI(r.layoutState),
              c.state == kLayoutUntagged || c.state == kLayout101)
        << c.file;
    // Record 3 follows the job name in every layout.
    EXPECT_EQ(r.data.basic.designStandard, c.state == kLayout101 || c.state == kLayoutUntagged ? 1 : 2);
    EXPECT_EQ(r.data.basic.caseSelection, 2) << c.file;
  }
}

TEST(OlderLayouts, Layout4KeepsPipeSectionsAndReadsPilesInTheNewOrder) {
  const ProjectReadResult r = open_fixture("layout4.kq2");
  ASSERT_TRUE(r.ok) << r.message;
  const ProjectData& d = r.data;
  EXPECT_EQ(d.sheetPile.pipeCount, 1);
  EXPECT_EQ(d.sheetPile.pipeJoint[0], 4);  // "<4>" keeps joint code 4
  EXPECT_EQ(d.sheetPile.pipeI[0], 401000);
  EXPECT_EQ(d.sheetPile.pipeZ[0], 7460);
  EXPECT_EQ(d.sheetPile.pipeA[0], 302.8);
  const PileConditions& p = d.piles;
  EXPECT_EQ(p.pipeCount, 2);
  EXPECT_EQ(p.pileDiameter[1], 900);
  EXPECT_EQ(p.pileThicknessChange[1], -15);
  EXPECT_EQ(p.bearingA[0], 2);
  EXPECT_EQ(p.bearingA[1], 3);
  EXPECT_EQ(p.bearingEta[1], 0.5);
  EXPECT_EQ(p.bearingN[0][1], 31);
  EXPECT_EQ(p.bearingQu[0][0], 100);
  EXPECT_EQ(p.bearingQu[0][1], 200);
  // Records 68-99 are there.
  EXPECT_EQ(p.quDivisor, 50);
  EXPECT_EQ(d.tie.tieCorrosionRate, 0.03);
  EXPECT_EQ(d.tie.waleServiceYears, 30);
  EXPECT_EQ(p.bucklingLength, 2);
  EXPECT_EQ(p.pileMaterial1[1], 2);
  EXPECT_EQ(p.pileMaterial2[1], 1);
  EXPECT_EQ(p.pullEffectiveDepth[1], 0.55);
  EXPECT_EQ(p.punchingShearCheck, 1);
  EXPECT_EQ(d.basic.concreteStrength, 24);
  EXPECT_EQ(d.sheetPile.embedRoundUnit, 0.1);
  EXPECT_EQ(d.basic.hydrodynamicSwitch, 1);
  EXPECT_EQ(d.sheetPile.roweSection, 1);
  EXPECT_EQ(d.basic.naturalFailureAngle[1], 45);
  EXPECT_EQ(p.pw2[1], 0.04);
  EXPECT_EQ(d.basic.jointDesignMethod, 2);
  EXPECT_EQ(p.otherLoadKind[0][0], 2);
  // Selections: タイロッド all, タイブル 1 and 3, タイケーブル none, タイロープ all, wale 4.
  const auto& cat = d.catalogue;
  for (int j = 0; j <= 5; ++j) EXPECT_EQ(cat.tieSelected[0][j], 1) << j;
  EXPECT_EQ(cat.tieSelected[1][0], 0);
  EXPECT_EQ(cat.tieSelected[1][1], 1);
  EXPECT_EQ(cat.tieSelected[1][2], 0);
  EXPECT_EQ(cat.tieSelected[1][3], 1);
  for (int j = 0; j <= 4; ++j) EXPECT_EQ(cat.tieSelected[2][j], 0) << j;
  EXPECT_EQ(cat.tieSelected[3][2], 1);
  for (int j = 0; j <= 6; ++j) EXPECT_EQ(cat.waleSelected[j], j == 4 ? 1 : 0) << j;
  EXPECT_EQ(d.sheetPile.virtualSeabedMode, 1);
  EXPECT_EQ(d.sheetPile.virtualSeabed[1], -14);
  EXPECT_EQ(p.negFrictionTau, 5);
  EXPECT_EQ(p.pileHeadMethod[0], 1);
  EXPECT_EQ(p.jointReductionRate, 80);
  EXPECT_EQ(p.pushWeight, 0);
  EXPECT_EQ(d.sheetPile.fesSafety[0], 1.5);
  EXPECT_EQ(d.basic.roundingRule, 1);
  EXPECT_EQ(d.basic.clayCompareDeep, 0);
  EXPECT_EQ(d.soil.subgradeKh, 30000);
  // Soil lines without a soil kind: friction 0 is clay, 0.00001 already sand.
  EXPECT_EQ(d.soil.soil1.soilKind[0], 0);
  EXPECT_EQ(d.soil.soil1.soilKind[1], 1);
  EXPECT_EQ(d.soil.soil1.c0[1], 30);
  EXPECT_EQ(d.soil.soil1.kh[1], 15000);
  EXPECT_EQ(d.soil.soil2.soilKind[0], 0);
  // Records 100-103 are missing: two piles take soil table 1, the rest are empty.
  EXPECT_EQ(d.soil.perPileSoilUsed, 0);
  EXPECT_TRUE(d.soil.perPileSoil[0] == d.soil.soil1);
  EXPECT_TRUE(d.soil.perPileSoil[1] == d.soil.soil1);
  EXPECT_EQ(d.soil.perPileSoil[2].layerCount, 0);
  EXPECT_EQ(d.soil.perPileSoil[9].layerCount, 0);
}

TEST(OlderLayouts, Layouts2xReadFourItemPipeRowsAndOneSetOfBearingValues) {
  const ProjectReadResult r200 = open_fixture("layout200.kq2");
  const ProjectReadResult r201 = open_fixture("layout201.kq2");
  ASSERT_TRUE(r200.ok) << r200.message;
  ASSERT_TRUE(r201.ok) << r201.message;
  // Joint code 4 was the entered spacing in "<2.00>" and is read as 0; "<2.01>" keeps it.
  EXPECT_EQ(r200.data.sheetPile.pipeJoint[0], 0);
  EXPECT_EQ(r201.data.sheetPile.pipeJoint[0], 4);
  for (const ProjectReadResult* r : {&r200, &r201}) {
    const ProjectData& d = r->data;
    EXPECT_EQ(d.sheetPile.pipeCount, 2);
    EXPECT_EQ(d.sheetPile.pipeDiameter[0], 1000);
    EXPECT_EQ(d.sheetPile.pipeJoint[1], 1);
    EXPECT_EQ(d.sheetPile.pipeJointSpacing[1], 100);
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(d.sheetPile.pipeI[k], 0);
      EXPECT_EQ(d.sheetPile.pipeZ[k], 0);
      EXPECT_EQ(d.sheetPile.pipeA[k], 0);
    }
    EXPECT_EQ(d.piles.installation, 1);
    EXPECT_EQ(d.piles.pipeCount, 3);
    expect_bearing_copied_to_three_piles(d.piles, 15, 20);
    EXPECT_EQ(d.soil.soil1.soilKind[0], 0);
    EXPECT_EQ(d.soil.soil1.soilKind[1], 1);
    EXPECT_EQ(d.soil.soil2.soilKind[0], 0);
    EXPECT_EQ(d.soil.soil1.negativeFriction[1], 2);
    // Record 76 on is missing in both.
    EXPECT_EQ(d.basic.hydrodynamicSwitch, 2);
    EXPECT_EQ(d.sheetPile.roweSection, 0);
    EXPECT_EQ(d.basic.jointDesignMethod, 1);  // design standard 2
    EXPECT_EQ(d.piles.jointReductionRate, 100);
    EXPECT_EQ(d.basic.roundingRule, 0);
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(d.soil.perPileSoil[t] == d.soil.soil1) << t;
    EXPECT_EQ(d.soil.perPileSoil[3].layerCount, 0);
  }
  // "<2.00>" ends after record 67; "<2.01>" has records 68-75.
  EXPECT_EQ(r200.data.piles.quDivisor, 0);
  EXPECT_EQ(r200.data.piles.bucklingLength, 1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(r200.data.piles.pileMaterial1[k], 2);  // material[1] of the piles
    EXPECT_EQ(r200.data.piles.pileMaterial2[k], 2);
    EXPECT_EQ(r201.data.piles.pileMaterial1[k], 1);
    EXPECT_EQ(r201.data.piles.pileMaterial2[k], 2);
  }
  EXPECT_EQ(r200.data.piles.punchingShearCheck, 2);
  EXPECT_EQ(r200.data.sheetPile.embedRoundUnit, 0.5);
  EXPECT_EQ(r201.data.piles.quDivisor, 50);
  EXPECT_EQ(r201.data.tie.tieServiceYears, 50);
  EXPECT_EQ(r201.data.basic.concreteStrength, 24);
  EXPECT_EQ(r201.data.piles.punchingShearCheck, 1);
}

TEST(OlderLayouts, SavedAgainTheyReadAsTheNewestLayout) {
  for (const char* name : {"layout4.kq2", "layout201.kq2", "layout200.kq2", "layout101.kq2",
                           "untagged.kq2", "first.krq"}) {
    ProjectReadResult r = open_fixture(name);
    ASSERT_TRUE(r.ok) << name << ": " << r.message;
    if (NeedsConversionToSI(r.layoutState)) ConvertToSI(r.data);
    ProjectData start;
    test::set_catalogue_counts(start);
    const ProjectReadResult again = ReadProjectBytes(ProjectFileBytes(r.data), name, start);
    ASSERT_TRUE(again.ok) << name << ": " << again.message;
    EXPECT_EQ(again.layoutState, kLayout5) << name;
    EXPECT_FALSE(again.upgraded) << name;
    EXPECT_TRUE(again.data == r.data) << name;
  }
}

// The first edition's units: tf, tf/m2, tf/m3, kgf/cm2 and kgf/cm3 become kN, kN/m2,
// kN/m3 and N/mm2. The fixtures hold no rounding rule, so rule A (0) applies.
TEST(ConversionToSI, ConvertsEveryOldUnitField) {
  for (const char* name : {"layout101.kq2", "untagged.kq2", "first.krq"}) {
    SCOPED_TRACE(name);
    ProjectReadResult r = open_fixture(name);
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_TRUE(NeedsConversionToSI(r.layoutState));
    ConvertToSI(r.data);
    const ProjectData& d = r.data;
    const double tol = 1e-9;
    EXPECT_NEAR(d.basic.waterUnitWeight, 10.1, tol);       // 1.025 × 9.81 = 10.05525
    EXPECT_NEAR(d.basic.surcharge[0][0], 19.61, tol);      // 2 × 9.807 = 19.614
    EXPECT_NEAR(d.basic.surcharge[0][1], 34.32, tol);      // 3.5 × 9.807 = 34.3245
    EXPECT_NEAR(d.basic.surcharge[1][0], 34.32, tol);
    EXPECT_NEAR(d.forces.forceV[0][0], 29.42, tol);        // 3 × 9.807 = 29.421
    EXPECT_NEAR(d.forces.forceH[0][0], 39.23, tol);        // 4 × 9.807 = 39.228
    EXPECT_NEAR(d.forces.forceH[1][0], 5.88, tol);         // 0.6 × 9.807 = 5.8842
    EXPECT_EQ(d.forces.forceX[0][0], 1.5);                 // positions stay
    EXPECT_EQ(d.sheetPile.allowableStress[0], 140);        // 1400 has a fixed SI value
    EXPECT_NEAR(d.sheetPile.allowableStress[1], 147.1, tol);  // 1500 × 0.09807 = 147.105
    EXPECT_EQ(d.sheetPile.allowableStress[2], 180);
    EXPECT_EQ(d.sheetPile.youngModulus, 200);              // 2.1 × 10^6 kgf/cm2
    EXPECT_EQ(d.sheetPile.youngExponent, 0);
    EXPECT_EQ(d.piles.allowableStress[0], 140);
    EXPECT_EQ(d.piles.allowableStress[1], 210);
    EXPECT_EQ(d.piles.allowableStress[2], 0);
    EXPECT_NEAR(d.piles.youngModulus, 196.1, tol);         // 2.0e6 × 9.807 / 1e5 = 196.14
    EXPECT_EQ(d.piles.youngExponent, 0);
    expect_bearing_copied_to_three_piles(d.piles, 147.1, 196.1);  // 15, 20 × 9.807
    // Soil table 1: sand (φ 30) and clay (φ 0).
    const SoilLayerTable& s1 = d.soil.soil1;
    EXPECT_EQ(s1.soilKind[0], 0);
    EXPECT_EQ(s1.gammaT[0], 18);                           // 1.8 × 9.8 = 17.64
    EXPECT_EQ(s1.gammaSat[0], 19);                         // 1.988 × 9.8 = 19.4824
    EXPECT_EQ(s1.soilKind[1], 1);
    EXPECT_NEAR(s1.gammaT[1], 17.652, tol);                // 1.8 × 9.80665 = 17.65197
    EXPECT_NEAR(s1.gammaSat[1], 16.671, tol);              // 1.7 × 9.80665 = 16.671305
    EXPECT_NEAR(s1.c0[1], 24.517, tol);                    // 2.5 × 9.80665 = 24.516625
    EXPECT_NEAR(s1.cohesionGradient[1], 0.981, tol);       // 0.1 × 9.80665 = 0.980665
    EXPECT_NEAR(s1.kh[1], 14700, 1e-6);                    // 1.5 kgf/cm3 × 9.8 / 1000 × 100^3
    EXPECT_NEAR(s1.e0[1], 9800, 1e-6);                     // 100 kgf/cm2 × 9.8 / 1000 × 100^2
    EXPECT_EQ(s1.topLevel[1], -10);
    // Soil table 2: φ 0.00001 counts as sand.
    EXPECT_EQ(d.soil.soil2.soilKind[0], 0);
    EXPECT_EQ(d.soil.soil2.gammaT[0], 19);                 // 1.9 × 9.8 = 18.62
    // The per-pile copies of soil table 1 are in SI as well.
    for (int t = 0; t < 3; ++t) EXPECT_TRUE(d.soil.perPileSoil[t] == s1) << t;
    EXPECT_EQ(d.soil.perPileSoil[3].layerCount, 0);
    // Blocks: over 2.0 in air is concrete (× 9.81 to one decimal), otherwise × 9.8 whole.
    const StructureBlock& concrete = d.structure.blocks[0];
    EXPECT_NEAR(concrete.blockWeight[0], 24.0, tol);       // 2.45 × 9.81 = 24.0345
    EXPECT_NEAR(concrete.blockWeight[1], 14.2, tol);       // 1.45 × 9.81 = 14.2245
    EXPECT_NEAR(concrete.blockWeight[2], 24.0, tol);
    const StructureBlock& fill = d.structure.blocks[1];
    EXPECT_EQ(fill.blockWeight[0], 18);                    // 1.8 × 9.8 = 17.64
    EXPECT_EQ(fill.blockWeight[1], 10);                    // 1.0 × 9.8
    EXPECT_EQ(fill.blockWeight[2], 20);                    // 2.0 × 9.8 = 19.6
    // Values of the SI edition for what these layouts never had.
    EXPECT_EQ(d.basic.seismicCoefRounding, 1);
    EXPECT_EQ(d.basic.hydrodynamicSwitch, 2);
    EXPECT_EQ(d.sheetPile.roweSection, 1);
    EXPECT_EQ(d.basic.jointDesignMethod, 1);
    EXPECT_EQ(d.piles.gammaB[2], 1.15);
    EXPECT_EQ(d.piles.gammaF[2][1], 0.8);
    EXPECT_EQ(d.piles.otherLoadKind[1][2], 1);
    for (int k = 0; k < kTieKinds; ++k)
      for (int j = 0; j <= d.catalogue.tieCount[k]; ++j) EXPECT_EQ(d.catalogue.tieSelected[k][j], 1);
    for (int j = 0; j <= 6; ++j) EXPECT_EQ(d.catalogue.waleSelected[j], 1);
  }
}

TEST(ConversionToSI, ScalesQuDivisorAndConcreteStrength) {
  ProjectReadResult r = open_fixture("layout101.kq2");
  ASSERT_TRUE(r.ok) << r.message;
  ConvertToSI(r.data);
  EXPECT_EQ(r.data.piles.quDivisor, 50);           // 5 × 10
  EXPECT_EQ(r.data.basic.concreteStrength, 24);    // 240 × 9.8 / 100 = 23.52, whole number

  ProjectReadResult krq = open_fixture("first.krq");  // ends after record 67
  ASSERT_TRUE(krq.ok) << krq.message;
  ConvertToSI(krq.data);
  EXPECT_EQ(krq.data.piles.quDivisor, 0);
  EXPECT_EQ(krq.data.basic.concreteStrength, 0);
}

// Young's moduli with and without a fixed SI value, and allowable stresses of the table.
TEST(ConversionToSI, YoungsModulusAndAllowableStressTable) {
  const struct {
    double modulus, exponent, expected;
  } moduli[] = {
      {2.1, 6, 200},     // steel
      {3.5, 5, 34.3},    // fixed value whatever the exponent
      {2.0, 6, 196.1},   // 2.0e6 × 9.807 / 1e5 = 196.14
      {2.05, 6, 201.0},  // 2.05e6 × 9.807 / 1e5 = 201.0435
      {0, 0, 0},
  };
  for (const auto& m : moduli) {
    ProjectData d;
    d.sheetPile.youngModulus = m.modulus;
    d.sheetPile.youngExponent = m.exponent;
    ConvertToSI(d);
    EXPECT_NEAR(d.sheetPile.youngModulus, m.expected, 1e-9) << m.modulus;
    EXPECT_EQ(d.sheetPile.youngExponent, 0);
  }
  const double old_values[] = {1400, 2100, 1800, 2700, 1900, 2850, 2400, 3600, 1500, 2000};
  const double si_values[] = {140, 210, 180, 270, 185, 277.5, 235, 352.5,
                              147.1,   // 1500 × 0.09807 = 147.105
                              196.1};  // 2000 × 0.09807 = 196.14
  for (int k = 0; k < 10; ++k) {
    ProjectData d;
    d.piles.allowableStress[0] = old_values[k];
    ConvertToSI(d);
    EXPECT_NEAR(d.piles.allowableStress[0], si_values[k], 1e-9) << old_values[k];
  }
}

}  // namespace
}  // namespace krq::core
