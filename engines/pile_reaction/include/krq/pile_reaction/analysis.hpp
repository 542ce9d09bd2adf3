// The displacement method: head springs of each pile (finite piles by the transfer of the
// element field matrices to the tip, semi-infinite piles in closed form), the axial
// spring, the stiffness of the pile group in footing axes, and per load row the footing
// displacements and the head forces of every pile; then, where the row asks for it, the
// state of each pile body with its head fixed and with its head pinned.
#pragma once

#include <array>
#include <vector>

#include "krq/pile_reaction/model.hpp"
#include "krq/pile_reaction/records.hpp"

namespace krq::pile_reaction {

using mat4 = std::array<double, 16>;  // row-major
using state4 = std::array<double, 4>;  // y, tht, M, S

// Work record of one pile analysis: the field matrices and the states at the head and at
// the bottom of every element.
struct tmat {
  int n = 0;
  int tip = 0;
  double h = 0;
  double l_sum = 0;
  std::vector<mat4> F;
  std::vector<state4> states;
};

// Sampled state of one pile body: n regular samples, then four special points (maximum
// moment, first zero of deflection, zero of rotation, joint).
struct kui_bunpu {
  int n = 0;
  std::vector<double> length, y, tht, M, S;
  void push(double l, const state4& s) {
    length.push_back(l);
    y.push_back(s[0]);
    tht.push_back(s[1]);
    M.push_back(s[2]);
    S.push_back(s[3]);
  }
};

struct pile_head {
  double P = 0, H = 0, M = 0;
  double half_length = 0;
  double mmax_fixed = 0, mmax_pinned = 0;
  double mmax = 0, mmax_length = 0;
  double joint_moment = 0;
  kui_bunpu fixed, pinned;
};

// What kei_zephal adds to a load row.
struct row_result {
  double x_r = 0, e = 0, eps = 0, M = 0;
  double dx = 0, dy = 0, alpha = 0;
  std::vector<pile_head> head;  // kui_head
};

// Pile-group record of one case.
struct tsuriai {
  const kui_hai* table = nullptr;
  std::vector<kui_elm> elm;
  std::vector<std::array<double, 4>> springs;  // K3, K4, K1, K2
  std::vector<double> kv;
  std::array<double, 9> group{};  // stiffness, then flexibility after the inversion
};

struct analysis_settings {
  bool user_mode = false;
  int method = finite_piles;
  int section_moment = 1;
  int joined_piles = 0;
  int installation = 1;
  int axial_spring_rule = 0;
  double E = 2.0e8;
};

int field_matrix(double bet, double L, double EI, mat4& F);
void build_tmat(const kui_elm& elm, tmat& t);
// mode 0: the springs K3, K4, K1, K2 in r; mode 1: the states of t for the head moment M0
// and head shear S0.
void transfer_to_tip(int mode, double M0, double S0, tmat& t, std::array<double, 4>& r);

void set_k124(tsuriai& ts);
void closed_form_springs(tsuriai& ts);
void axial_spring_kv(tsuriai& ts, int installation, int rule, double E_s);
void group_stiffness(tsuriai& ts);
// Analyses load row r with the group of its case; the result goes to results[r].
int kei_zephal(const std::vector<tsuriai>& cases, const std::vector<load_row>& rows, int r,
               const analysis_settings& s, std::vector<row_result>& results);

// Pile body.
int element_state(double bet, double distance, double EI, const state4& top, state4& out);
// part 0: protrusion, 1: embedded. H, M: transverse head force and head moment.
int semi_infinite_state(int part, double H, double M, double E, double I, double b, double x,
                        double h, state4& out);
void state_at_length(const tmat& t, const kui_elm& elm, double x, state4& out, int& m);
void state_at_length(int part, double M, double H, double E, double I, const kui_elm& elm,
                     double x, state4& out, int& m);
// Finite form when t is given, else the semi-infinite form with H, M, E, I.
struct body_model {
  const tmat* t = nullptr;
  double H = 0, M = 0, E = 0, I = 0;
};
void moment_distribution(const kui_elm& elm, const body_model& body, kui_bunpu& out,
                         double L1, int joined_piles, double& mmax, double& mmax_length,
                         double& joint_moment);
double halp_ml(const kui_elm& elm, const body_model& body, const kui_bunpu& b, double target);

}  // namespace krq::pile_reaction
