/*
 * Applies Rowe's reduction to the bending moment and tie force of a sheet pile wall, then checks
 * the embedment ratio and the bending stress. rowe_reduction fills one load case of the
 * rowe_record and has to run first, because rowe_embedment_check and rowe_question read the
 * heights, omegas and minimum ratios it leaves there. section_data copies a candidate into the
 * section_decision, and stress_check then divides the moments by the section modulus stored there.
 */
#include "krq/embedment/rowe.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::embedment {

namespace {

double round1(double x) { return frame::round_decimal(x, 1.0); }
double round3(double x) { return frame::round_decimal(x, 3.0); }
double round4(double x) { return frame::round_decimal(x, 4.0); }

// Rowe's curves as A * omega^-0.2 + B, normal case then seismic case.
struct curve {
  double a, b;
};
constexpr curve tie_curve[2] = {{1.8259, 0.6232}, {2.3174, 0.5514}};
constexpr curve moment_curve[2] = {{3.8625, 0.2255}, {4.5647, 0.1329}};
constexpr curve embedment_curve[2] = {{4.9510, -0.2486}, {5.0916, -0.2591}};

double on_curve(const curve& k, double omega) { return k.a * std::pow(omega, -0.2) + k.b; }

bool out_of_range(double omega) { return omega < 500.0 || omega > 15000.0; }

}  // namespace

void section_data(const neire_settings& s, const candidate_section& c, section_decision& d) {
  d.kind_code = s.sheet_pile_kind == 4 ? 1 : 0;
  d.section_flag = c.added;
  d.section_number = c.number;
  d.section_name = c.name;
  d.pipe_pitch = c.pitch;
  d.pipe_i = c.pipe_i;
  d.pipe_z = c.pipe_z;
  d.section_i0 = c.i0;
  d.section_z0 = c.z0;
  d.section_area0 = c.area;
  d.section_ei0 = c.ei0;
  d.section_i = c.i[1];
  d.section_z = c.z[1];
  d.section_area = c.area_set[1];
  d.section_ei = c.ei[1];
  d.section_z_unrounded = c.z_unrounded[1];
  d.z_ratio[0] = c.ratio[0];
  d.z_ratio[1] = c.ratio[1];
  d.corrosion_rate_1 = s.corrosion_rate[0];
  d.corrosion_rate_2 = s.corrosion_rate[1];
  d.service_life = s.service_life;
  for (int k = 0; k < 5; ++k) d.loss_coefficients[k] = c.loss[k];
}

double rowe_reduction(const neire_settings& s, int c, rowe_record& r, double moment, double tie,
                      double height, double e, double i0, double i_corroded) {
  r.e = e;
  r.i0 = i0;
  r.i_corroded = i_corroded;
  r.omega_factor = s.rowe_subgrade;
  r.i_choice = s.rowe_section;
  r.height[c] = height;
  r.moment_in[c] = moment;
  r.tie_in[c] = tie;
  const double i = s.rowe_section == 0 ? i0 : i_corroded;
  // The negated comparisons also catch NaN, which a plain "<= 0.0" would let through into the
  // divisions below.
  if (!(e > 0.0) || !(i > 0.0) || !(i0 > 0.0)) {
    frame::fail("(ERROR)-ロウの方法の曲げ剛性が0.0のため計算できません.");
  }
  // rho = H^4 / EI with EI in MN*m2/m: E (kN/mm2) x 1000 = MN/m2, I (cm4/m) x 1e-8 = m4/m.
  r.rho[c] = round3(std::pow(height, 4) / e / 1000.0 / i / 1e-8);
  // rho0 uses the uncorroded inertia whatever rowe_section says. H = 10, E = 200 and I0 = 20000
  // give 10000 / 200 / 1000 / 20000 / 1e-8 = 250.
  r.rho0[c] = round3(std::pow(height, 4) / e / 1000.0 / i0 / 1e-8);
  r.omega[c] = round3(s.rowe_subgrade * r.rho[c]);
  r.omega0[c] = round3(s.rowe_subgrade * r.rho0[c]);
  // Rounding to three decimals can turn a tiny omega into 0, and the power -0.2 of 0 is infinite,
  // so this test has to precede the curves.
  if (!(r.omega[c] > 0.0) || !(r.omega0[c] > 0.0)) {
    frame::fail("(ERROR)-ロウの方法のシミラリティナンバー(ω)が0.0以下になりました.\n\n"
                "地盤反力係数と設計海底面の深さを確かめて下さい.");
  }
  const int k = c == 0 ? 0 : 1;
  r.tie_factor[c] = round4(on_curve(tie_curve[k], r.omega[c]));
  r.tie[c] = round3(tie * r.tie_factor[c]);
  // For omega = 10000 in the normal case the power is 0.15849, so the factor is 3.8625 * 0.15849 +
  // 0.2255 = 0.8377 and a moment of 300 becomes 251.31.
  r.moment_factor[c] = round4(on_curve(moment_curve[k], r.omega[c]));
  r.moment[c] = round3(moment * r.moment_factor[c]);
  r.ratio_min[c] = round4(on_curve(embedment_curve[k], r.omega0[c]));
  return r.moment[c];
}

void rowe_embedment_check(int c, rowe_record& r, double embedment) {
  r.embedment_in[c] = embedment;
  r.embedment[c] = embedment;
  if (!(r.height[c] > 0.0)) {
    frame::fail("(ERROR)-ロウの方法の設計海底面の深さが0.0のため根入れ比が計算できません.");
  }
  r.ratio[c] = round4(embedment / r.height[c]);
  // Both ratios carry four decimals, and equality passes. With a height of 10 and a minimum of
  // 0.5361, an embedment of 5 gives 0.5 and is raised to 5.361.
  if (r.ratio[c] >= r.ratio_min[c]) {
    r.ratio_ok[c] = 1;
  } else {
    r.ratio_ok[c] = 0;
    r.embedment[c] = round3(r.height[c] * r.ratio_min[c]);
  }
}

// Returns 1 on both paths; a refusal acts through stop_engine, not through the result.
int rowe_question(const neire_settings& s, const rowe_record& r) {
  std::string lines;
  if (out_of_range(r.omega[0])) lines += "ﾀｲ材･Mmax用[常  時]\n";
  if (r.governing == 0 && out_of_range(r.omega0[0])) lines += "根入れ長用\n";
  if (s.case_count == 2) {
    if (out_of_range(r.omega[1])) lines += "ﾀｲ材･Mmax用[地震時]\n";
    if (r.governing == 1 && out_of_range(r.omega0[1])) lines += "根入れ長用\n";
  }
  if (lines.empty()) return 1;
  const std::string text =
      lines + "\n上記のシミラリティナンバー(ω)が範囲外の可能性があります.\n\n計算を続行しますか？";
  if (!frame::ask_yes_no("waring", text)) frame::stop_engine();
  return 1;
}

// Returns 0 when the stresses hold and 1 when one exceeds its limit. A moment of 300 with Z = 2000
// gives 300e6 / 2000 / 1000 = 150.0, and a stress equal to the limit passes.
int stress_check(const neire_settings& s, section_decision& d) {
  const double* moment = s.rowe == 1 ? d.rowe_moment : d.design_moment;
  if (!(d.section_z > 0.0)) {
    frame::fail("(ERROR)-断面係数が0.0のため曲げ応力度が計算できません.");
  }
  // M (kN*m/m) x 1e6 = N*mm/m; Z (cm3/m) x 1000 = mm3/m.
  d.stress[0] = round1(std::fabs(moment[0]) * 1e6 / d.section_z / 1000.0);
  double seismic = 0.0;
  if (s.case_count == 2) {
    d.stress[1] = round1(std::fabs(moment[1]) * 1e6 / d.section_z / 1000.0);
    seismic = d.stress[1];
  }
  const bool fails = d.stress[0] > d.allowable_stress[0] || seismic > d.allowable_stress[1];
  return fails ? 1 : 0;
}

}  // namespace krq::embedment
