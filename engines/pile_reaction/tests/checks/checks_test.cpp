// Pile stresses, bearing capacity, negative skin friction and the pile-footing joint, each
// worked by hand in the test from the textbook form; and the check step of a whole run.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../test_support.hpp"
#include "krq/pile_reaction/checks.hpp"
#include "krq/pile_reaction/job.hpp"

namespace krq::pile_reaction {
namespace {

using test::EngineTest;
using test::TempDir;
using test::expect_stop;
using test::expect_stop_containing;

constexpr double PI = 3.14159265358979323846;
double r(double v, int n) { return std::round(v * std::pow(10, n)) / std::pow(10, n); }

class Checks : public EngineTest {};

// Allowable compressive stress by slenderness: sigma0 up to lambda1, the straight line to
// lambda2, 1,200,000 / (C2 + lambda^2) beyond (N/mm2).
TEST_F(Checks, AllowableStressesBySlenderness) {
  struct Case {
    int grade;
    double lambda, sca, sba;
  } cases[] = {{1, 10, 140, 140},  {1, 18, 140, 140},  {1, 50, 114, 140},  {1, 92, 79, 140},
               {1, 100, 72, 140},  {2, 16, 185, 185},  {2, 50, 144, 185},  {2, 79, 109, 185},
               {2, 100, 80, 185}};
  for (int seismic : {0, 1}) {
    kui_strs s;
    std::vector<int> grades;
    for (const Case& c : cases) {
      stress_entry e;
      e.lambda = c.lambda;
      e.A = 0.02;
      e.Z = 0.003;
      e.N = 500;
      e.M = 120;
      s.e.push_back(e);
      grades.push_back(c.grade);
    }
    pile_stress_check(seismic, s, grades);
    const double f = seismic ? 1.5 : 1.0;
    for (std::size_t k = 0; k < s.e.size(); ++k) {
      const stress_entry& e = s.e[k];
      EXPECT_DOUBLE_EQ(e.sigma_ca, f * cases[k].sca * 1000) << k;
      EXPECT_DOUBLE_EQ(e.sigma_ba, f * cases[k].sba * 1000) << k;
      // sigma_c = N / A = 25 N/mm2, sigma_b = M / Z = 40 N/mm2.
      EXPECT_DOUBLE_EQ(e.sigma_c, 25000);
      EXPECT_DOUBLE_EQ(e.sigma_b, 40000);
      EXPECT_DOUBLE_EQ(e.ratio, r(25 / (f * cases[k].sca) + 40 / (f * cases[k].sba), 3)) << k;
      EXPECT_DOUBLE_EQ(e.sigma_t, 15000) << "the bending stress exceeds the axial one";
    }
    EXPECT_DOUBLE_EQ(s.e[0].grade[8], 6700);
    EXPECT_DOUBLE_EQ(s.e[5].slope, 1.2);
  }
}

// The combined ratio is rounded to three decimals before the report judges it against
// 1.000: SKK400 at λ = 50 has σca = r0(140 − 0.82 × 32) = 114 and σba = 140 N/mm2, so
// 48/114 + 81/140 = 0.99962 is printed 1.000 and passes, 53/114 + 75/140 = 1.00063 is
// 1.001 and fails. A = 0.02 m2 and Z = 0.003 m3 turn the stresses into N and M.
TEST_F(Checks, TheRatioIsRoundedToThreeDecimalsBeforeItIsJudged) {
  struct Case {
    double sigma_c, sigma_b, ratio;
  } cases[] = {{48, 81, 1.000}, {53, 75, 1.001}, {0, 140, 1.000}, {0, 141, 1.007}};
  for (const Case& c : cases) {
    kui_strs s;
    stress_entry e;
    e.lambda = 50;
    e.A = 0.02;
    e.Z = 0.003;
    e.N = c.sigma_c * 0.02 * 1000;
    e.M = c.sigma_b * 0.003 * 1000;
    s.e.push_back(e);
    pile_stress_check(0, s, {1});
    EXPECT_DOUBLE_EQ(s.e[0].sigma_ca, 114000) << c.sigma_c;
    EXPECT_DOUBLE_EQ(s.e[0].ratio, c.ratio) << c.sigma_c << " " << c.sigma_b;
  }
}

TEST_F(Checks, StressRatioWithJointReductionAndTension) {
  kui_strs s;
  stress_entry e;
  e.A = 0.02;
  e.Z = 0.003;
  e.N = 500;
  e.M = 120;
  e.lambda = 10;
  e.reduce = 1;
  e.alpha = 80;
  s.e.push_back(e);
  e.reduce = 0;
  e.alpha = 100;
  e.N = -700;  // 35 N/mm2 of tension
  e.M = 0;
  s.e.push_back(e);
  pile_stress_check(0, s, {1, 1});
  EXPECT_DOUBLE_EQ(s.e[0].ratio, r(25 / (140 * 0.8) + 40 / (140 * 0.8), 3));
  EXPECT_DOUBLE_EQ(s.e[1].ratio, 0.0) << "pure tension leaves the ratio";
  EXPECT_DOUBLE_EQ(s.e[1].sigma_t, 35000.0);
  s.e[1].Z = 0;
  expect_stop_containing([&] { pile_stress_check(0, s, {1, 1}); }, boxes, "断面係数");
}

// A vertical 600 x 12 pile of 20 m with 2.5 m protrusion: settling sand N 8 (0 - 6),
// settling clay c = 120 (6 - 12), bearing sand N 30 from 12 m.
struct DrivenPile {
  kui_hai table;
  kui_dositu col;
  bearing_inputs in;
  DrivenPile() {
    pile_row row;
    row.D = 0.6;
    row.t1 = row.t2 = 0.012;
    row.L = 20;
    table.rows.push_back(row);
    auto layer = [&](double top, double th, double c0, double n, int code) {
      soil_layer l;
      l.top = top;
      l.thickness = th;
      l.c0 = c0;
      l.cohesive = c0 != 0;
      l.n = n;
      l.code = code;
      col.layers.push_back(l);
    };
    layer(0, 6, 0, 8, negative_friction);
    layer(6, 6, 120, 0, negative_friction);
    layer(12, 20, 0, 30, bearing_layer);
    col.bottom = 32;
    col.bearing_index = 2;
    col.bearing_top = 12;
    in.installation = 1;
    in.gamma_w = 10.1;
    in.tau = 15;
    in.water_depth = 0.9;
  }
};

TEST_F(Checks, LayerTableAlongThePile) {
  DrivenPile d;
  pile_layers t;
  build_pile_layer_table(0, d.table, 2.5, d.col, d.in, t);
  ASSERT_EQ(t.count(), 3);
  EXPECT_DOUBLE_EQ(t.len[0], 3.5) << "the protrusion is left out";
  EXPECT_DOUBLE_EQ(t.len[1], 6.0);
  EXPECT_DOUBLE_EQ(t.len[2], 8.0) << "cut at the pile tip";
  EXPECT_DOUBLE_EQ(t.cbar[1], 120.0);
  EXPECT_DOUBLE_EQ(t.N[0], 8.0);
  EXPECT_DOUBLE_EQ(t.taus[0], 15.0);
  EXPECT_DOUBLE_EQ(t.tauc[1], 15.0);
  // A protrusion ending on a layer boundary keeps the whole next layer.
  build_pile_layer_table(0, d.table, 6.0, d.col, d.in, t);
  EXPECT_EQ(t.count(), 3);
  EXPECT_DOUBLE_EQ(t.len[0], 0.0);
  EXPECT_DOUBLE_EQ(t.len[1], 6.0);
  // Along an inclined axis each length is the thickness over cos theta.
  d.table.rows[0].batter = -12;
  build_pile_layer_table(0, d.table, 0, d.col, d.in, t);
  EXPECT_NEAR(t.len[0], 6 / std::cos(12 * 0.01745329252), 1e-9);
}

TEST_F(Checks, DrivenPileBearingAndNegativeFriction) {
  DrivenPile d;
  const double U = r(PI * 0.6, 3), A = r(PI * 0.36 / 4, 3), A1 = r(PI / 4 * (0.36 - 0.576 * 0.576), 3);
  const double W = r((20 * 77 - 10.1 * (20 - 0.9)) * A1, 3);
  const double sba = 140000;
  for (int seismic : {0, 1}) {
    bearing_record b;
    neg_f nf;
    build_pile_layer_table(0, d.table, 2.5, d.col, d.in, b.layers);
    bearing_capacity_driven(seismic, 0.6, 0.012, 0.012, sba, 800, 20, 0, d.in, 0, b, nf, 30, 25);
    // Ru = 300 N A + U (sum 2 N l + sum c l), the cohesion capped at 100 for the friction.
    const double nbar = 27.5;
    const double ru = r(300 * nbar * A + (2 * 8 * 3.5 + 2 * 30 * 8 + 100 * 6) * U, 1);
    EXPECT_DOUBLE_EQ(b.N_bar, nbar);
    EXPECT_DOUBLE_EQ(b.qd, 300 * nbar);
    EXPECT_DOUBLE_EQ(b.Ru, ru);
    EXPECT_DOUBLE_EQ(b.Fs, seismic ? 1.5 : 2.5);
    EXPECT_NEAR(b.Ra, ru / b.Fs, 1e-9);
    EXPECT_DOUBLE_EQ(b.W, W);
    EXPECT_DOUBLE_EQ(b.tip_value, 30.0);
    EXPECT_DOUBLE_EQ(b.L_tip, 8.0);
    // Negative friction of the settling layers, the clay before the cap.
    const double pnf = r((2 * 8 * 3.5 + 120 * 6) * U, 1);
    EXPECT_DOUBLE_EQ(b.PNF, pnf);
    const double rub = r(300 * nbar * A + 2 * 30 * 8 * U, 1);
    EXPECT_DOUBLE_EQ(b.Ru_b, rub);
    EXPECT_DOUBLE_EQ(nf.R_nf, r(rub / 1.2 - pnf, 1));
    EXPECT_DOUBLE_EQ(nf.As, A1);
    EXPECT_DOUBLE_EQ(nf.P_steel, r(1.5 * sba * A1 - pnf, 1));
    EXPECT_DOUBLE_EQ(nf.sa_nmm, 140.0);
  }
  // Pulled: no tip, Fs 3.0 (normal), the weight added.
  bearing_record b;
  neg_f nf;
  build_pile_layer_table(0, d.table, 2.5, d.col, d.in, b.layers);
  bearing_capacity_driven(0, 0.6, 0.012, 0.012, sba, -300, 20, 0, d.in, 0, b, nf, 30, 25);
  EXPECT_EQ(b.pull, 1);
  EXPECT_DOUBLE_EQ(b.qd_coef, 0.0);
  EXPECT_DOUBLE_EQ(b.Ra, r((2 * 8 * 3.5 + 2 * 30 * 8 + 100 * 6) * U / 3.0 + W, 1));
  // Coated against negative friction: the settling layers take tau.
  bearing_record c;
  c.coated = 1;
  build_pile_layer_table(0, d.table, 2.5, d.col, d.in, c.layers);
  bearing_capacity_driven(0, 0.6, 0.012, 0.012, sba, 800, 20, 0, d.in, 0, c, nf, 30, 25);
  EXPECT_DOUBLE_EQ(c.PNF, r((3.5 * 15 + 6 * 15) * U, 1));
}

// A joined pile's weight: the upper section to the joint, the lower one below it.
TEST_F(Checks, JoinedPileWeight) {
  DrivenPile d;
  bearing_record b;
  neg_f nf;
  build_pile_layer_table(0, d.table, 2.5, d.col, d.in, b.layers);
  bearing_capacity_driven(0, 0.6, 0.014, 0.010, 140000, 800, 20, 9, d.in, 1, b, nf, 30, 25);
  const double A1 = r(PI / 4 * (0.36 - 0.572 * 0.572), 3), A2 = r(PI / 4 * (0.36 - 0.58 * 0.58), 3);
  EXPECT_DOUBLE_EQ(b.W1, r((9 * 77 - (9 - 0.9) * 10.1) * A1, 3));
  EXPECT_DOUBLE_EQ(b.W2, r((11 * 77 - 10.1 * 11) * A2, 3));
  EXPECT_DOUBLE_EQ(nf.d, 0.58) << "the lower section's wall";
}

// Inner excavation and embedded piles: tip resistance by their formulas.
TEST_F(Checks, OtherInstallations) {
  DrivenPile d;
  const double U = r(PI * 0.6, 3), A = r(PI * 0.36 / 4, 3);
  struct Case {
    int installation, code, rule;
    double tip1, tip2, qd;
  } cases[] = {{2, 1, 0, 6, 30, 5 * 300.0 / 5 * 30}, {2, 2, 1, 60, 0, 150 * 50}, {2, 3, 0, 40, 0, 200 * 40},
               {2, 4, 0, 0, 0, 3000},                  {2, 5, 1, 400, 0, 1200},   {2, 6, 0, 0, 0, 5000},
               {3, 0, 0, 30, 0.8, 30 * 200 * 0.8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    bearing_inputs in = d.in;
    in.installation = c.installation;
    in.nkbr_sri = c.code;
    in.friction_rule = c.rule;
    in.qu_divisor = 50;
    bearing_record b;
    neg_f nf;
    build_pile_layer_table(0, d.table, 2.5, d.col, in, b.layers);
    stnkbrra(0, 0.6, 0.012, 0.012, 140000, 800, 20, 0, in, 0, b, nf, c.tip1, c.tip2);
    EXPECT_DOUBLE_EQ(b.qd, c.qd);
    double fs = 0, fc = 0;
    if (c.installation == 3) {
      // The clay of an embedded pile carries an N value: 10 N per metre of its length.
      const double n_clay = r(50 * 0.001 * 2 * 120, 3);
      fs = r(2 * 8 * 3.5, 1) + r(2 * 30 * 8, 1);
      fc = r(6 * n_clay * 10, 1);
    } else {
      fs = c.rule ? r(8 * 2 * 3.5, 1) + r(30 * 2 * 8, 1) : r(8 * 3.5, 1) + r(30 * 8, 1);
      fc = r(6 * 100 * (c.rule ? 0.8 : 0.5), 1);
    }
    EXPECT_DOUBLE_EQ(b.sum_fs, fs);
    EXPECT_DOUBLE_EQ(b.sum_fc, fc);
    const double ru = r((fs + fc) * U + c.qd * A, 1);
    EXPECT_DOUBLE_EQ(b.Ru, ru);
    EXPECT_DOUBLE_EQ(b.Ra, c.installation == 3 ? r(ru / 2.5 - b.W, 1) : r(ru / 2.5, 1));
  }
  bearing_inputs cast = d.in;
  cast.installation = 4;
  bearing_record b;
  neg_f nf;
  build_pile_layer_table(0, d.table, 2.5, d.col, cast, b.layers);
  expect_stop([&] { stnkbrra(0, 0.6, 0.012, 0.012, 140000, 800, 20, 0, cast, 0, b, nf, 0, 0); }, boxes,
              "中堀り鋼管（道路橋）先端処理方式が入力範囲外です nkbr_sri=0   (stnkbrra)");
  bearing_inputs zero = d.in;
  zero.installation = 2;
  zero.nkbr_sri = 5;
  bearing_record z;
  build_pile_layer_table(0, d.table, 2.5, d.col, zero, z.layers);
  expect_stop([&] { stnkbrra(0, 0.6, 0.012, 0.012, 140000, 800, 20, 0, zero, 0, z, nf, 0, 0); }, boxes,
              "極限支持力 qd が不正です qd=0.000000 (stnkbrra)");
  expect_stop_containing([&] { stnkbrra(0, 0, 0.012, 0.012, 140000, 800, 20, 0, zero, 0, z, nf, 0, 0); },
                         boxes, "杭径");
  // qd = 3 qu = 9e9 passes its own check, but qd A of a 2 m pile exceeds 1e10.
  bearing_record big;
  build_pile_layer_table(0, d.table, 2.5, d.col, zero, big.layers);
  expect_stop_containing(
      [&] { stnkbrra(0, 2.0, 0.012, 0.012, 140000, 800, 20, 0, zero, 0, big, nf, 3e9, 0); }, boxes,
      "杭の極限支持力Ruの計算値が不正となりました Ru=");
  EXPECT_NE(boxes.last_text().find("\nru[0]=9000000000.000000  ru[1]=3.142000"), std::string::npos)
      << boxes.last_text();
}

kui_hai joint_table(double l, double hc, double ht, int edge) {
  kui_hai t;
  pile_row row;
  row.D = 0.6;
  row.t1 = 0.012;
  row.embed_l = l;
  row.push_h = hc;
  row.pull_h = ht;
  row.pw = 0.008;
  row.pw2 = 0.009;
  row.edge_flag = edge;
  t.rows.push_back(row);
  return t;
}

TEST_F(Checks, JointByAllowableStress) {
  const kui_hai t = joint_table(0.1, 0.6, 0.5, 1);
  const double D = 0.6, L = 0.1, b = 0.7;
  kui_tou o;
  joint_check_allowable(0, 0, 800, 60, 12, t, 24, b, o);
  EXPECT_EQ(o.kind, 1);
  EXPECT_DOUBLE_EQ(o.sigma_ca, 0.3 * 24);
  EXPECT_DOUBLE_EQ(o.tau_a, 0.9);
  EXPECT_DOUBLE_EQ(o.sigma_c, r(4 * 800 / (PI * D * D) * 0.001, 2));
  EXPECT_DOUBLE_EQ(o.tau, r(800 / (PI * (D + 0.6) * 0.6) * 0.001, 2));
  EXPECT_DOUBLE_EQ(o.sigma_h, r((60 / (D * L) + 6 * 12 / (D * L * L)) * 0.001, 2));
  EXPECT_DOUBLE_EQ(o.tau_h, r(60 / (b * (2 * L + D + 2 * b)) * 0.001, 2));
  // Pulled, seismic: h_t, the bearing allowable raised by half, the punching one not.
  joint_check_allowable(1, 0, -800, -60, -12, t, 30, b, o);
  EXPECT_EQ(o.kind, 2);
  EXPECT_DOUBLE_EQ(o.h, 0.5);
  EXPECT_DOUBLE_EQ(o.sigma_ca, r(1.5 * 9, 2));
  EXPECT_DOUBLE_EQ(o.tau_a, 1.0);
  EXPECT_DOUBLE_EQ(o.sigma_c, r(4 * 800 / (PI * D * D) * 0.001, 2)) << "absolute values";
  for (double ck : {18.0, 40.0}) {
    joint_check_allowable(0, 0, 0, 0, 0, t, ck, b, o);
    EXPECT_DOUBLE_EQ(o.tau_a, ck == 18 ? 0.8 : 1.1);
    EXPECT_EQ(o.kind, 1) << "N = 0 is a push";
  }
  joint_check_allowable(0, 0, 800, 60, 12, joint_table(0.1, 0.6, 0.5, 0), 24, b, o);
  EXPECT_DOUBLE_EQ(o.tau_h, 0.0) << "no edge";
  expect_stop([&] { joint_check_allowable(0, 0, 1, 1, 1, t, 17.9, b, o); }, boxes,
              "(ERROR)-コンクリート基準強度が 18N/mm2よりも小さい.");
  expect_stop([&] { joint_check_allowable(0, 0, 1, 1, 1, t, 40.0001, b, o); }, boxes,
              "(ERROR)-コンクリート基準強度が 40N/mm2よりも大きい.");
  expect_stop([&] { joint_check_allowable(0, 0, 1, 1, 1, joint_table(0, 0.6, 0.5, 1), 17, b, o); },
              boxes, "杭の埋め込み長が 0.000000mなので計算できません");
  expect_stop([&] { joint_check_allowable(0, 0, 1, 1, 1, joint_table(0.1, 0, 0.5, 1), 24, b, o); },
              boxes, "押し抜きせん断のためのｈが不正　h=0.000000m");
}

TEST_F(Checks, JointByLimitState) {
  const kui_hai t = joint_table(0.1, 0.6, 0.5, 1);
  limit_state_coefficients lc;
  for (int& s : lc.checks) s = 1;
  lc.gamma_b[0] = 1.3;
  lc.gamma_b[1] = 1.0;
  lc.gamma_b[2] = 1.15;
  lc.gamma_b[3] = 1.3;
  lc.gamma_m = 1.3;
  lc.gamma_i[0] = 1.1;
  lc.gamma_i[1] = 1.0;
  const double D = 0.6, h = 0.6, L = 0.1, b = 0.7, ck = 24;
  kui_tou o;
  joint_check_limit_state(0, 0, 800, 60, 12, t, ck, b, o, lc);
  const double bd = std::min(r(std::pow(1 / h, 0.25), 2), 1.5);
  const double bp = std::min(r(std::cbrt(100 * 0.008), 2), 1.5);
  const double u = r(PI * D, 4);
  const double br = r(1 + 1 / (1 + 0.25 * u / h), 2);
  const double fcd = r(ck / 1.3, 1);
  const double fpcd = std::min(r(0.2 * std::sqrt(fcd) * 1000, 1), 1200.0);
  const double up = r(PI * (D + h), 4);
  const double vpcd = r(bd * bp * br * fpcd * up * h / 1.3, 1);
  EXPECT_DOUBLE_EQ(o.beta_d, bd);
  EXPECT_DOUBLE_EQ(o.beta_p, bp);
  EXPECT_DOUBLE_EQ(o.beta_r, br);
  EXPECT_DOUBLE_EQ(o.V_pcd, vpcd);
  EXPECT_DOUBLE_EQ(o.tau, r(800 * 1.1 / vpcd, 2));
  const double fbod = r(std::pow(ck, 2.0 / 3) * 0.11 / 1.3 * 1000, 1);
  EXPECT_DOUBLE_EQ(o.L_bond, r(800 * 1.0 / u / fbod, 3)) << "without the structure factor";
  EXPECT_DOUBLE_EQ(o.L_bend, r(std::sqrt(6 * 12 / D / (fcd * 1000)) * 1.15 * 1.1, 3));
  EXPECT_DOUBLE_EQ(o.tau_h, r(60 / b / (D + 2 * L + 2 * b), 2));
  EXPECT_DOUBLE_EQ(o.tau_a, r(fpcd / 1.3, 1));
  // A thin slab: beta_d capped at 1.5; a strong concrete: f_pcd capped at 1200.
  joint_check_limit_state(0, 0, 800, 60, 12, joint_table(0.1, 0.15, 0.5, 1), 60, b, o, lc);
  EXPECT_DOUBLE_EQ(o.beta_d, 1.5);
  EXPECT_DOUBLE_EQ(o.f_pcd, 1200.0);
  expect_stop([&] { joint_check_limit_state(0, 0, 1, 1, 1, joint_table(0, 0.6, 0.5, 1), ck, b, o, lc); },
              boxes, "杭の埋め込み長が 0.000000mなので計算できません");
  expect_stop([&] { joint_check_limit_state(0, 0, -1, 1, 1, joint_table(0.1, 0.6, 0, 1), ck, b, o, lc); },
              boxes, "押し抜きせん断のためのｈが不正　h=0.000000m");
}

// The check step of a run on the fixture (finite piles, driven, allowable-stress joint).
class RunChecks : public EngineTest {
 protected:
  pile_run prepared(const std::string& method_line) {
    auto cal = test::fixture_lines("input", "ZEPHAL.CAL");
    for (std::string& l : cal)
      if (l == " 3  2  1  1  0  15  1  80  1 ") l = method_line;
    dir.write("CAL_DATA.INF", {"t", "j", "1", "1", "1", "1", "1", "1"});
    dir.write("T_PROGSW.DAT", {"USR", "3.0", "0.0"});
    dir.write("ZEPHAL.CAL", cal);
    dir.write("KAJYUU.DAT", test::fixture_lines("input", "KAJYUU.DAT"));
    dir.write("jyo_toss.dat", test::fixture_lines("input", "jyo_toss.dat"));
    dir.write("jis_toss.dat", test::fixture_lines("input", "jyo_toss.dat"));
    pile_run run;
    read_run_inputs(dir.path(), run);
    analyse_pile_group(dir.path(), run);
    return run;
  }
  TempDir dir;
};

TEST_F(RunChecks, StressesBearingAndJoints) {
  pile_run run = prepared(" 3  2  1  1  0  15  1  80  1 ");
  check_piles(run);
  for (int c = 0; c < 2; ++c) {
    const case_data& cd = run.cases[c];
    ASSERT_EQ(cd.strs.n(), 2);
    ASSERT_EQ(cd.strs_r.n(), 2) << "a joined pile: the lower sections too";
    // The upper section of pile 2 is SKK400, its lower section SKK490.
    EXPECT_DOUBLE_EQ(cd.strs.e[1].grade[1], 140);
    EXPECT_DOUBLE_EQ(cd.strs_r.e[1].grade[1], 185);
    EXPECT_EQ(cd.strs_r.e[1].reduce, 1);
    EXPECT_DOUBLE_EQ(cd.strs_r.e[1].alpha, 80);
    EXPECT_EQ(cd.strs_r.e[0].reduce, 0);
    const pile_head& h = run.rows[c].head[1];
    EXPECT_DOUBLE_EQ(cd.strs.e[1].N, h.P);
    EXPECT_NEAR(cd.strs_r.e[1].N, r(run.in.corroded.rows[1].A1 * 77 * 9 + h.P, 3), 0.0011);
    // Bearing: allowable stress of the section handed on.
    EXPECT_DOUBLE_EQ(cd.negative[0].sa15, 1.5 * cd.strs.e[0].sigma_ba);
    EXPECT_GT(cd.bearing[0].Ra, 0);
    // Joint forces in footing axes: the batter pile's P and H turned by its angle.
    const double bb = run.in.nominal.rows[1].batter * 0.01745329252;
    const double N = r(h.P, 3) * std::cos(bb) - r(h.H, 3) * std::sin(bb);
    EXPECT_DOUBLE_EQ(cd.joint[1].N_abs, std::fabs(r(N, 3)));
    EXPECT_EQ(cd.joint[1].case_index, c);
  }
}

TEST_F(RunChecks, CastInPlacePilesStopAtTheBearingCapacity) {
  pile_run run = prepared(" 3  2  4  1  0  15  1  80  1 ");
  expect_stop([&] { check_piles(run); }, boxes,
              "中堀り鋼管（道路橋）先端処理方式が入力範囲外です nkbr_sri=0   (stnkbrra)");
}

}  // namespace
}  // namespace krq::pile_reaction
