// The design-standard method (virtual fixed point): the vertical load over a rigid cap
// with an eccentric resultant, the horizontal load in proportion to each pile's lateral
// stiffness 12 E I / (h + 1/beta)^3, the head moments; the walks down a pile to a target
// sum of beta l (embedment length and joint position); and the limit-state design value of
// a pile force, the extreme over the combinations of load factors.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "krq/pile_reaction/analysis.hpp"
#include "krq/pile_reaction/model.hpp"
#include "krq/pile_reaction/records.hpp"

namespace krq::pile_reaction {

struct kjn_vi {
  int n = 0;
  double V = 0, e = 0, sum_x2 = 0;
  std::vector<double> count, x, x2, pm, pv, P;
};

struct kjn_hi {
  int n = 0;
  double H = 0, sum_K = 0;
  std::vector<double> count, beta, h, K, Hi, M;
  double delta = 0;
};

struct kjn_neire {
  int m = 0;
  std::vector<double> top, len, kh, I, beta, cum;
  double h = 0, embedded = 0, total = 0;
};

// Design values and chosen factor vectors of the limit-state joint check.
struct limit_state_values {
  // [kind 0 vertical, 1 horizontal, 2 moment][case] per pile: 15 factors (10 used).
  std::vector<std::array<double, 15>> chosen[3][2];
  // [case] per pile: vertical, horizontal, moment design values.
  std::vector<std::array<double, 3>> design[2];
};

// Row r: result takes x_r, e and M; A: element tables from the corroded sections (beta and
// K), B: from the nominal sections (the walks).
int design_standard_reactions(const kui_hai& table, const std::vector<load_row>& rows, int r,
                              row_result& result, std::vector<kui_elm>& A,
                              const std::vector<kui_elm>& B, kjn_vi& vi, kjn_hi& hi,
                              std::vector<kjn_neire>& k_nei, std::vector<kjn_neire>& t_nei,
                              double target_k, double target_t);

int find_embedment_length(const kui_elm& elm, kjn_neire& out, double target);

// The force of one kind (1 vertical, 2 horizontal, 3 moment) of pile i in load row r.
using force_source = std::function<double(int r, int i, int kind)>;

// Design value of force kind (1, 2, 3) of pile i in case a over the 128 combinations of the
// load factors on the ten load-component rows 2 + 2k + a.
double limit_state_design_value(int kind, int a, int i, const force_source& source,
                                const limit_state_coefficients& c, limit_state_values& out);

}  // namespace krq::pile_reaction
