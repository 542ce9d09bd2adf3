// The design-standard method, the walks to a target sum of beta l and the limit-state
// design values, each against a hand calculation; and the analysis step of a whole run on
// the fixture files under each calculation method.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "../test_support.hpp"
#include "krq/pile_reaction/design.hpp"
#include "krq/pile_reaction/job.hpp"

namespace krq::pile_reaction {
namespace {

using test::EngineTest;
using test::TempDir;

constexpr double E = 2.0e8;
const double I = 0.00095842;  // 600 x 12 pipe
const double rad = 0.01745329252;

kui_elm pile(double h, std::vector<double> L, std::vector<double> bet) {
  kui_elm e;
  if (h > 0) {
    L.insert(L.begin(), h);
    bet.insert(bet.begin(), 0);
    e.ne = 1;
  }
  e.h = h;
  double top = 0;
  for (std::size_t k = 0; k < L.size(); ++k) {
    e.E.push_back(E);
    e.D.push_back(0.6);
    e.I.push_back(I);
    e.L.push_back(L[k]);
    e.bet.push_back(bet[k]);
    e.Kh.push_back(1000.0 * static_cast<double>(k + 1));
    e.top.push_back(top);
    top += L[k];
  }
  e.n = static_cast<int>(L.size());
  return e;
}

class Design : public EngineTest {};

// Three piles at 2.5 m from each other about the centre; uniform beta per pile so that the
// average beta is that beta.
TEST_F(Design, ReactionsByTheVirtualFixedPoint) {
  kui_hai table;
  table.centre = 4.0;
  for (double x : {2.5, 0.0, -2.5}) {
    pile_row r;
    r.x = x;
    table.rows.push_back(r);
  }
  std::vector<kui_elm> A = {pile(1.0, {40}, {0.3}), pile(2.0, {40}, {0.35}), pile(0, {40}, {0.4})};
  std::vector<kui_elm> B = A;
  const std::vector<load_row> rows = {{0, 1500, 240, 7200, 2100, 1}};
  row_result res;
  kjn_vi vi;
  kjn_hi hi;
  std::vector<kjn_neire> k_nei, t_nei;
  design_standard_reactions(table, rows, 0, res, A, B, vi, hi, k_nei, t_nei, 3.0, 0.0);
  const double xr = (7200.0 - 2100) / 1500, e = 4.0 - xr, M = 1500 * e;
  EXPECT_DOUBLE_EQ(res.x_r, 3.4);
  EXPECT_NEAR(res.e, e, 1e-12);
  EXPECT_NEAR(res.M, M, 1e-9);
  EXPECT_DOUBLE_EQ(vi.sum_x2, 12.5);
  const double x[] = {2.5, 0, -2.5}, h[] = {1, 2, 0}, b[] = {0.3, 0.35, 0.4};
  double K[3], sumK = 0;
  for (int i = 0; i < 3; ++i) {
    K[i] = 12 * E * I / std::pow(h[i] + 1 / b[i], 3);
    sumK += K[i];
  }
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(vi.P[i], 1500.0 / 3 + M * x[i] / 12.5, 0.002) << i;
    EXPECT_NEAR(hi.beta[i], b[i], 1e-6) << i;
    EXPECT_NEAR(hi.K[i], K[i], 0.001) << i;
    const double Hi = 240 * K[i] / sumK;
    EXPECT_NEAR(hi.Hi[i], Hi, 0.002) << i;
    EXPECT_NEAR(hi.M[i], Hi * (h[i] + 1 / b[i]) / 2, 0.005) << i;
    EXPECT_DOUBLE_EQ(hi.h[i], h[i]);
  }
  EXPECT_NEAR(hi.delta, 240 / sumK, 0.0005);
  EXPECT_NEAR(vi.P[0] + vi.P[1] + vi.P[2], 1500, 0.003);
  EXPECT_EQ(t_nei[0].m, 0) << "no joint target: cleared";
  EXPECT_GT(k_nei[0].m, 0);

  // The resultant on the centre: M is Mo; no vertical load: no resultant, M is Mo.
  const std::vector<load_row> centred = {{0, 1500, 0, 7500, 1500, 1}, {0, 0, 100, 30, 80, 0}};
  design_standard_reactions(table, centred, 0, res, A, B, vi, hi, k_nei, t_nei, 3.0, 0.0);
  EXPECT_DOUBLE_EQ(res.M, 1500.0);
  EXPECT_NEAR(vi.P[0], 500 + 1500 * 2.5 / 12.5, 1e-9);
  design_standard_reactions(table, centred, 1, res, A, B, vi, hi, k_nei, t_nei, 3.0, 0.0);
  EXPECT_EQ(res.x_r, 0.0);
  EXPECT_EQ(res.e, 0.0);
  EXPECT_DOUBLE_EQ(res.M, 80.0);
  for (double p : vi.P) EXPECT_TRUE(std::isfinite(p));
}

// Walk from the ground entry summing r6(beta l) until it passes T; the element that passes
// it is cut at (T + 0.001 - s) / beta.
TEST_F(Design, EmbedmentWalk) {
  const kui_elm e = pile(1.5, {2, 3, 4, 10}, {0.2, 0.3, 0.25, 0.5});
  kjn_neire w;
  find_embedment_length(e, w, 1.5);
  // 0.4, then 0.4 + 0.9 = 1.3, then 1.3 + 1.0 > 1.5: cut at (1.5 + 0.001 - 1.3) / 0.25.
  ASSERT_EQ(w.m, 3);
  const double cut = std::round((0.201 / 0.25) * 1000) / 1000;
  EXPECT_DOUBLE_EQ(w.len[2], cut);
  EXPECT_NEAR(w.cum[2], 1.3 + cut * 0.25, 1e-9);
  EXPECT_NEAR(w.embedded, 5 + cut, 1e-9);
  EXPECT_DOUBLE_EQ(w.h, 1.5);
  EXPECT_NEAR(w.total, 6.5 + cut, 1e-9);
  EXPECT_DOUBLE_EQ(w.top[0], 1.5);
  // Reached exactly: no cut, the walk goes on into the next element.
  find_embedment_length(e, w, 1.3);
  EXPECT_EQ(w.m, 3);
  EXPECT_DOUBLE_EQ(w.len[1], 3.0);
  // Beyond all but the last element: the last counts 999.9 m.
  find_embedment_length(e, w, 10.0);
  ASSERT_EQ(w.m, 4);
  EXPECT_NEAR(w.len[3], std::round((10.001 - 2.3) / 0.5 * 1000) / 1000, 1e-12);
  // A walk that never passes its target keeps the length walked.
  const kui_elm flat = pile(0, {2, 3}, {0.2, 0.0});
  find_embedment_length(flat, w, 5.0);
  EXPECT_EQ(w.m, 2);
  EXPECT_NEAR(w.embedded, 2 + 999.9, 1e-9);
}

// The largest |sum of r3(F_k f_k)| over the 128 combinations, by an enumeration of its own.
TEST_F(Design, LimitStateDesignValue) {
  limit_state_coefficients c;
  const double pairs[7][2] = {{1.1, 0.9}, {1.2, 0.8}, {1.3, 0.7}, {1.0, 1.0}, {1.05, 1.05}, {1.2, 0.6}, {1.1, 0.95}};
  for (int k = 0; k < 7; ++k) {
    c.gamma_f[k][0] = pairs[k][0];
    c.gamma_f[k][1] = pairs[k][1];
  }
  // Component forces of pile 1 in case 1 (rows 3, 5, ..., 21); some negative.
  const double F[10] = {120.5, -80.25, 33.3, 12, -7, 4.4, -60, 25.5, 18, -9.9};
  auto source = [&](int row, int pile, int kind) {
    EXPECT_EQ(pile, 1);
    EXPECT_EQ(kind, 2);
    EXPECT_EQ((row - 3) % 2, 0) << "the case's component rows";
    return F[(row - 3) / 2];
  };
  limit_state_values out;
  const double v = limit_state_design_value(2, 1, 1, source, c, out);
  // Independent enumeration: each factor of the pairs with a choice, the others fixed.
  const int pair_of[10] = {0, 1, 2, 3, 4, 4, 5, 5, 6, 6};
  const bool free_choice[10] = {true, true, true, false, false, false, true, true, true, true};
  double best = 0;
  std::vector<double> best_f;
  for (int m = 0; m < 128; ++m) {
    std::vector<double> f(10);
    int bit = 6;
    double total = 0;
    for (int k = 0; k < 10; ++k) {
      const int pick = free_choice[k] ? (m >> bit--) & 1 : 0;
      f[k] = pairs[pair_of[k]][pick];
      total += std::round(F[k] * f[k] * 1000) / 1000;
    }
    if (std::fabs(total) > std::fabs(best)) {
      best = total;
      best_f = f;
    }
  }
  EXPECT_NEAR(v, best, 1e-9);
  for (int k = 0; k < 10; ++k) EXPECT_DOUBLE_EQ(out.chosen[1][1][1][k], best_f[k]) << k;
  // Equal pairs: every combination gives the same total and combination 0 stays.
  for (auto& p : c.gamma_f) p[1] = p[0];
  limit_state_values same;
  limit_state_design_value(2, 1, 1, source, c, same);
  for (int k = 0; k < 10; ++k) EXPECT_DOUBLE_EQ(same.chosen[1][1][1][k], c.gamma_f[pair_of[k]][0]);
}

// The analysis step of a run on the fixture files, under each method: the pile forces of
// the case totals carry the loads of KAJYUU.DAT.
class RunAnalysis : public EngineTest {
 protected:
  pile_run prepared(int method_code, int rows) {
    auto cal = test::fixture_lines("input", "ZEPHAL.CAL");
    for (std::string& l : cal) {
      if (l == " 3  2  1  1  0  15  1  80  1 ") l = " " + std::to_string(method_code) + "  2  1  1  0  15  1  80  1 ";
      if (rows == 22 && l == " 2  2  1  0.02  50  1  24 ") l = " 2  2  2  0.02  50  1  24 ";
    }
    if (rows == 22) {
      const std::vector<std::string> limit = {" 1 1 1 1", " 1 1 1 1", " 1 1 1", " 1.1 0.9", " 1.2 0.8",
                                              " 1 1", " 1 1", " 1 1", " 1.2 0.8", " 1.1 0.9"};
      std::size_t at = 0;
      for (std::size_t k = 0; k < cal.size(); ++k)
        if (cal[k] == " 1  0 " && k > 40) at = k;
      cal.insert(cal.begin() + static_cast<long>(at), limit.begin(), limit.end());
    }
    dir.write("CAL_DATA.INF", {"t", "j", "1", "1", "1", "1", "1", "1"});
    dir.write("T_PROGSW.DAT", {"USR", "3.0", "2.0"});
    dir.write("ZEPHAL.CAL", cal);
    std::vector<std::string> loads = {"$", "2", "$", "0  0", "1  0", "$", std::to_string(rows), "$",
                                      "0  800.0  120.0  2400.0  600.0", "1  800.0  240.0  2400.0  1200.0"};
    for (int r = 2; r < rows; ++r) loads.push_back(std::to_string(r % 2) + "  " + (r % 4 < 2 ? "0.0  30.0" : "50.0  0.0") + "  0.0  10.0");
    dir.write("KAJYUU.DAT", loads);
    dir.write("jyo_toss.dat", test::fixture_lines("input", "jyo_toss.dat"));
    dir.write("jis_toss.dat", {"11.0 0.0", "0.0 11.0", "11.0 0.0 45.0 45.0 45.0"});
    pile_run run;
    read_run_inputs(dir.path(), run);
    analyse_pile_group(dir.path(), run);
    return run;
  }
  TempDir dir;
};

TEST_F(RunAnalysis, DisplacementMethodsCarryTheLoads) {
  for (int code : {3, 2}) {
    for (int rows : {2, 22}) {
      SCOPED_TRACE(std::to_string(code) + " " + std::to_string(rows));
      pile_run run = prepared(code, rows);
      ASSERT_EQ(run.rows.size(), static_cast<std::size_t>(rows));
      EXPECT_EQ(run.in.g.method, code == 3 ? finite_piles : semi_infinite_piles);
      for (int r = 0; r < rows; ++r) {
        const load_row& row = run.loads.rows[r];
        double fx = 0, fy = 0;
        for (int p = 0; p < 2; ++p) {
          const double th = run.in.corroded.rows[p].batter * rad;
          const pile_head& h = run.rows[r].head[p];
          fx += h.H * std::cos(th) + h.P * std::sin(th);
          fy += h.P * std::cos(th) - h.H * std::sin(th);
        }
        EXPECT_NEAR(fx, row.H, 0.005) << r;
        EXPECT_NEAR(fy, row.V, 0.005) << r;
        EXPECT_EQ(run.rows[r].head[0].fixed.length.empty(), row.distribute == 0) << r;
      }
      EXPECT_DOUBLE_EQ(run.in.corroded.centre, -4.5) << "user mode: the mean";
      EXPECT_GT(run.cases[1].k_nei[0].m, 0);
      EXPECT_GT(run.cases[1].t_nei[0].m, 0);
      EXPECT_DOUBLE_EQ(run.cases[1].toss[0], 11 - 1.5) << "the seismic collapse line";
    }
  }
}

TEST_F(RunAnalysis, DesignStandardMethod) {
  pile_run run = prepared(1, 2);
  ASSERT_EQ(run.in.g.method, design_standard);
  ASSERT_EQ(run.vi.size(), 2u);
  for (int r = 0; r < 2; ++r) {
    EXPECT_NEAR(run.vi[r].P[0] + run.vi[r].P[1], 800, 0.003);
    EXPECT_NEAR(run.hi[r].Hi[0] + run.hi[r].Hi[1], run.loads.rows[r].H, 0.003);
  }
  EXPECT_EQ(run.in.nominal.rows[1].joined, 0);
  EXPECT_EQ(run.cases[0].elm_corroded.size(), 2u);
}

}  // namespace
}  // namespace krq::pile_reaction
