// The checks of each pile per case: the combined stress of the steel pipe section, the
// axial bearing capacity with the negative skin friction, and the joint of the pile head
// with the footing by the allowable-stress or the limit-state method.
#pragma once

#include <array>
#include <vector>

#include "krq/pile_reaction/design.hpp"
#include "krq/pile_reaction/records.hpp"

namespace krq::pile_reaction {

// Stress record of one case (kui_strs, and kui_strs_r for the lower sections).
struct stress_entry {
  int row = 0;
  double N = 0, M = 0, beta = 0, buckling = 0, i = 0, lambda = 0;
  double sigma_ba = 0, sigma_ca = 0, A = 0, Z = 0;
  double sigma_c = 0, sigma_b = 0, ratio = 0, sigma_t = 0, sigma_sum = 0;
  std::array<double, 9> grade{};  // lambda1, s0, lambda1, lambda2, s0, lambda1, lambda2, C1, C2
  double slope = 0;
  int reduce = 0;
  double alpha = 100;
};
struct kui_strs {
  std::vector<stress_entry> e;
  int n() const { return static_cast<int>(e.size()); }
};

// seismic: the case (0 normal). grades: 1 SKK400, other SKK490, one per entry.
int pile_stress_check(int seismic, kui_strs& s, const std::vector<int>& grades);

// Layer table along the pile of its bearing record.
struct pile_layers {
  std::vector<double> len, N, cbar, taus, tauc;
  std::vector<int> kind;
  int count() const { return static_cast<int>(len.size()); }
};

// Bearing record of a driven pile (ru_uckm) or of the other installations (ru_nkbr); the
// fields of both, the writer taking those of its kind.
struct bearing_record {
  int nf_layers = 0, pull = 0, tip_clay = 0, joined = 0;
  int nkbr_sri = 0, friction_rule = 0, n_tip = 0;
  double qd_coef = 0, tip1 = 0, tip2 = 0, N_bar = 0, c_tip_raw = 0;
  double gamma_s = 77.0, gamma_sub = 0, L = 0, X_air = 0, L_sub = 0, L1 = 0, L2 = 0;
  double W = 0, W1 = 0, W2 = 0;
  pile_layers layers;
  std::vector<double> fs, nfs, cbar_raw, cbar_used, fc, nfc;
  double D = 0, A = 0, A1 = 0, d1 = 0, A2 = 0, d2 = 0, U = 0;
  double sum_nfs = 0, sum_nfc = 0, PNF = 0, qd = 0, qd_figure = 0, sum_fs = 0, sum_fc = 0;
  double Ru_pre = 0, Ru = 0, Fs = 0, Ra = 0, N = 0;
  double tip_value = 0, L_tip = 0, Ru_b = 0, A_b = 0;
  int coated = 0;
};

struct neg_f {
  double Ra = 0, Ru_b = 0, PNF = 0, R_nf = 0, sa_nmm = 0, sa15_nmm = 0, sa15 = 0;
  double D = 0, d = 0, As = 0, P_steel = 0;
};

// Inputs of the bearing operations that come from ZEPHAL.CAL.
struct bearing_inputs {
  int installation = 1;
  int nkbr_sri = 0, friction_rule = 0;
  double gamma_w = 10, tau = 0, qu_divisor = 0;
  double water_depth = 0;  // X: residual water level as a depth
  double bearing_incline = 0;
};

int build_pile_layer_table(int p, const kui_hai& table, double x, const kui_dositu& column,
                           const bearing_inputs& in, pile_layers& out);
int bearing_capacity_driven(int seismic, double D, double t1, double t2, double sigma_ba, double N,
                            double L, double L1, const bearing_inputs& in, int joined,
                            bearing_record& b, neg_f& nf, double tip1, double tip2);
int stnkbrra(int seismic, double D, double t1, double t2, double sigma_ba, double N, double L,
             double L1, const bearing_inputs& in, int joined, bearing_record& b, neg_f& nf,
             double tip1, double tip2);

struct kui_tou {
  int case_index = 0, kind = 0, edge_flag = 0;
  double L = 0, h = 0, b = 0, t = 0, D = 0;
  double sigma_ca = 0, tau_a = 0;  // tau_a holds f_vd under the limit-state method
  double N_abs = 0, sigma_c = 0, tau = 0, sigma_h = 0, tau_h = 0, M_abs = 0, S_abs = 0;
  double beta_d = 0, beta_p = 0, beta_r = 0, f_cd = 0, f_pcd = 0, u = 0, u_p = 0, V_pcd = 0;
  double p = 0, f_bod = 0, L_bond = 0, f_cd_kn = 0, L_bend = 0;
};

void joint_check_allowable(int c, int p, double N, double S, double M, const kui_hai& table,
                           double sigma_ck, double edge_distance, kui_tou& out);
void joint_check_limit_state(int c, int p, double N, double S, double M, const kui_hai& table,
                             double sigma_ck, double edge_distance, kui_tou& out,
                             const limit_state_coefficients& lc);

}  // namespace krq::pile_reaction
