// Rowe's reduction worked by hand: the flexibility number rho = H^4 / EI with EI in
// MN*m2 per metre of wall (E in kN/mm2 times 1000 gives MN/m2, I in cm4/m times 1e-8 gives
// m4/m), the similarity number omega = k * rho, and the factors A * omega^-0.2 + B of the
// tie reaction, the design moment and the least embedment ratio; then the stress check.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "../readers/test_support.hpp"
#include "krq/embedment/rowe.hpp"

namespace krq::embedment {
namespace {

using test::EngineTest;
using test::expect_stop;

class Rowe : public EngineTest {};

TEST_F(Rowe, FactorsAtSeveralFlexibilityNumbers) {
  struct Case {
    double height, k;
    int i_choice, c;
    double rho, rho0, omega, omega0, tie_factor, moment_factor, ratio_min, tie, moment;
  };
  // E = 200 kN/mm2; I0 = 16800 cm4/m (EI = 200 * 1000 * 16800e-8 = 33.6 MN*m2/m),
  // corroded I = 13390 cm4/m (EI = 26.78). Tie 150 kN/m, moment 400 kN*m/m.
  // Row 1: rho = 10^4 / 33.6 = 297.619; omega = 5 * 297.619 = 1488.095;
  //   omega^-0.2 = 0.2319925; tie 1.8259 * 0.2319925 + 0.6232 = 1.0468;
  //   moment 3.8625 * 0.2319925 + 0.2255 = 1.1216; ratio 4.9510 * 0.2319925 - 0.2486 = 0.9000.
  // Row 2: the corroded section: rho = 10^4 / 26.78 = 373.413, omega = 1867.065; the
  //   embedment ratio stays with I0.
  // Row 3 (seismic): rho = 12^4 / 26.78 = 774.309, omega = 20 * 774.309 = 15486.18;
  //   rho0 = 20736 / 33.6 = 617.143, omega0 = 12342.86.
  // Row 4 (seismic): rho = 8^4 / 33.6 = 121.905, omega = 243.81.
  const Case cases[] = {
      {10, 5.0, 0, 0, 297.619, 297.619, 1488.095, 1488.095, 1.0468, 1.1216, 0.9000, 157.02, 448.64},
      {10, 5.0, 1, 0, 373.413, 297.619, 1867.065, 1488.095, 1.0280, 1.0818, 0.9000, 154.2, 432.72},
      {12, 20.0, 1, 1, 774.309, 617.143, 15486.18, 12342.86, 0.8879, 0.7958, 0.5146, 133.185, 318.32},
      {8, 2.0, 0, 1, 121.905, 121.905, 243.81, 243.81, 1.3234, 1.6535, 1.4370, 198.51, 661.4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.omega);
    neire_settings s;
    s.rowe_subgrade = c.k;
    s.rowe_section = c.i_choice;
    rowe_record r;
    const double m = rowe_reduction(s, c.c, r, 400.0, 150.0, c.height, 200.0, 16800.0, 13390.0);
    EXPECT_NEAR(r.rho[c.c], c.rho, 1e-9);
    EXPECT_NEAR(r.rho0[c.c], c.rho0, 1e-9);
    EXPECT_NEAR(r.omega[c.c], c.omega, 1e-9);
    EXPECT_NEAR(r.omega0[c.c], c.omega0, 1e-9);
    EXPECT_NEAR(r.tie_factor[c.c], c.tie_factor, 1e-12);
    EXPECT_NEAR(r.moment_factor[c.c], c.moment_factor, 1e-12);
    EXPECT_NEAR(r.ratio_min[c.c], c.ratio_min, 1e-12);
    EXPECT_NEAR(r.tie[c.c], c.tie, 1e-9);
    EXPECT_NEAR(r.moment[c.c], c.moment, 1e-9);
    EXPECT_DOUBLE_EQ(m, r.moment[c.c]);
    EXPECT_DOUBLE_EQ(r.moment_in[c.c], 400.0);
    EXPECT_DOUBLE_EQ(r.tie_in[c.c], 150.0);
    EXPECT_DOUBLE_EQ(r.height[c.c], c.height);
    EXPECT_DOUBLE_EQ(r.e, 200.0);
    EXPECT_DOUBLE_EQ(r.omega_factor, c.k);
    EXPECT_EQ(r.i_choice, c.i_choice);
    // The other case's fields stay untouched.
    EXPECT_EQ(r.rho[1 - c.c], 0.0);
  }
}

TEST_F(Rowe, ZeroSubgradeCoefficientOrStiffnessIsRefused) {
  neire_settings s;
  rowe_record r;
  expect_stop([&] { rowe_reduction(s, 0, r, 400, 150, 10, 200, 16800, 13390); }, boxes,
              "(ERROR)-ロウの方法のシミラリティナンバー(ω)が0.0以下になりました.\n\n"
              "地盤反力係数と設計海底面の深さを確かめて下さい.");
  s.rowe_subgrade = 5.0;
  s.rowe_section = 1;
  expect_stop([&] { rowe_reduction(s, 0, r, 400, 150, 10, 200, 16800, 0.0); }, boxes,
              "(ERROR)-ロウの方法の曲げ剛性が0.0のため計算できません.");
}

TEST_F(Rowe, LeastEmbedmentRatio) {
  struct Case {
    double embedment, ratio;
    int ok;
    double after;
  };
  // H = 10 m, least ratio 0.9000: 9.0 m just reaches it; 8.0 m is raised to 10 * 0.9.
  const Case cases[] = {{9.0, 0.9, 1, 9.0}, {12.345, 1.2345, 1, 12.345}, {8.0, 0.8, 0, 9.0}};
  for (const auto& c : cases) {
    rowe_record r;
    r.height[0] = 10.0;
    r.ratio_min[0] = 0.9;
    rowe_embedment_check(0, r, c.embedment);
    EXPECT_DOUBLE_EQ(r.embedment_in[0], c.embedment);
    EXPECT_NEAR(r.ratio[0], c.ratio, 1e-12);
    EXPECT_EQ(r.ratio_ok[0], c.ok);
    EXPECT_NEAR(r.embedment[0], c.after, 1e-12);
  }
}

TEST_F(Rowe, QuestionWhenASimilarityNumberLeavesTheCurves) {
  neire_settings s;
  s.case_count = 2;
  rowe_record r;
  r.omega[0] = 500.0;
  r.omega0[0] = 15000.0;
  r.omega[1] = 15000.0;
  r.omega0[1] = 499.0;  // out of range, but case 0 governs
  r.governing = 0;
  EXPECT_EQ(rowe_question(s, r), 1);
  EXPECT_TRUE(boxes.boxes.empty()) << "500 and 15000 are in range";

  r.omega[1] = 15486.18;
  r.governing = 1;
  EXPECT_EQ(rowe_question(s, r), 1);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "waring");
  EXPECT_EQ(boxes.boxes[0].text,
            "ﾀｲ材･Mmax用[地震時]\n根入れ長用\n\n上記のシミラリティナンバー(ω)が範囲外の可能性があります."
            "\n\n計算を続行しますか？");
  // One case: the seismic numbers are not looked at; No ends the engine.
  s.case_count = 1;
  r.omega[0] = 243.81;
  boxes.answers = {platform::BoxAnswer::no};
  try {
    rowe_question(s, r);
    ADD_FAILURE() << "No must end the engine";
  } catch (const frame::EngineStop& stop) {
    EXPECT_EQ(stop.exit_code, 1);
  }
  EXPECT_EQ(boxes.last_text(),
            "ﾀｲ材･Mmax用[常  時]\n\n上記のシミラリティナンバー(ω)が範囲外の可能性があります."
            "\n\n計算を続行しますか？");
}

TEST_F(Rowe, StressCheckAgainstTheAllowableStress) {
  // sigma = M / Z: 150 kN*m/m = 150e6 N*mm/m over 1082 cm3/m = 1082e3 mm3/m = 138.6 N/mm2;
  // 200 kN*m/m gives 184.8 N/mm2.
  struct Case {
    int rowe, cases;
    double allow0, allow1;
    int fails;
    double s0, s1;
  };
  const Case cases[] = {
      {0, 2, 138.6, 270, 0, 138.6, 184.8},  // equal to the allowable stress passes
      {0, 2, 138.5, 270, 1, 138.6, 184.8},
      {0, 2, 180, 184.7, 1, 138.6, 184.8},
      {0, 2, 180, 184.8, 0, 138.6, 184.8},  // so does a seismic stress equal to its allowable
      {0, 1, 180, 10, 0, 138.6, -1},        // one case: the seismic stress stays as it was
      {1, 2, 180, 270, 1, 92.4, 277.3},     // with Rowe's reduction the reduced moments count
  };
  for (const auto& c : cases) {
    neire_settings s;
    s.rowe = c.rowe;
    s.case_count = c.cases;
    section_decision d;
    d.section_z = 1082;
    d.design_moment[0] = 150;
    d.design_moment[1] = -200;
    d.rowe_moment[0] = 100;
    d.rowe_moment[1] = 300;
    d.stress[1] = -1;
    d.allowable_stress[0] = c.allow0;
    d.allowable_stress[1] = c.allow1;
    EXPECT_EQ(stress_check(s, d), c.fails) << c.allow0 << " " << c.allow1;
    EXPECT_DOUBLE_EQ(d.stress[0], c.s0);
    EXPECT_DOUBLE_EQ(d.stress[1], c.s1);
  }
  neire_settings s;
  section_decision d;
  expect_stop([&] { stress_check(s, d); }, boxes,
              "(ERROR)-断面係数が0.0のため曲げ応力度が計算できません.");
}

TEST_F(Rowe, SectionDataTakesTheSecondCorrosionSet) {
  neire_settings s;
  s.sheet_pile_kind = 4;
  s.corrosion_rate[0] = 0.03;
  s.corrosion_rate[1] = 0.02;
  s.service_life = 50;
  candidate_section c;
  c.number = -1;
  c.name = "φ1000.0 x t12.0";
  c.z0 = 7704;
  c.z[0] = 7000;
  c.z[1] = 7055;
  c.z_unrounded[1] = 7054.6;
  c.i0 = 385207;
  c.i[1] = 352027;
  c.ei[1] = 704054;
  c.area = 315.7;
  c.area_set[1] = 289.1;
  c.ratio[0] = 0.9;
  c.ratio[1] = 1.0;
  c.pitch = 118;
  c.loss[3] = 4.5;
  section_decision d;
  section_data(s, c, d);
  EXPECT_EQ(d.kind_code, 1);
  EXPECT_EQ(d.section_number, -1);
  EXPECT_EQ(d.section_name, c.name);
  EXPECT_DOUBLE_EQ(d.section_z, 7055);
  EXPECT_DOUBLE_EQ(d.section_z_unrounded, 7054.6);
  EXPECT_DOUBLE_EQ(d.section_i, 352027);
  EXPECT_DOUBLE_EQ(d.section_ei, 704054);
  EXPECT_DOUBLE_EQ(d.section_area, 289.1);
  EXPECT_DOUBLE_EQ(d.section_area0, 315.7);
  EXPECT_DOUBLE_EQ(d.z_ratio[0], 0.9);
  EXPECT_DOUBLE_EQ(d.pipe_pitch, 118);
  EXPECT_DOUBLE_EQ(d.corrosion_rate_2, 0.02);
  EXPECT_EQ(d.service_life, 50);
  EXPECT_DOUBLE_EQ(d.loss_coefficients[3], 4.5);
  s.sheet_pile_kind = 3;
  section_data(s, c, d);
  EXPECT_EQ(d.kind_code, 0);
}

}  // namespace
}  // namespace krq::embedment
