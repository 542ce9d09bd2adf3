/*
 * Shares a load row among the pile rows by the design-standard method, finds how deep a pile must
 * be embedded, and searches the load factors for the governing limit-state force. The vertical
 * load is split evenly with the moment added by distance, and the horizontal load by spring
 * constant. The embedment walk is run for each pile row as part of this, while the factor search
 * stands on its own and reads forces through a callback.
 */
#include "krq/pile_reaction/design.hpp"

#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::pile_reaction {

namespace {
double r(double v, int n) { return frame::round_decimal(v, n); }
}  // namespace

int design_standard_reactions(const kui_hai& table, const std::vector<load_row>& rows, int ri,
                              row_result& result, std::vector<kui_elm>& A,
                              const std::vector<kui_elm>& B, kjn_vi& vi, kjn_hi& hi,
                              std::vector<kjn_neire>& k_nei, std::vector<kjn_neire>& t_nei,
                              double target_k, double target_t) {
  const load_row& row = rows[ri];
  vi = kjn_vi{};
  hi = kjn_hi{};
  vi.V = row.V;
  hi.H = row.H;
  if (row.V != 0) {
    result.x_r = r((row.Mr - row.Mo) / row.V, 3);
    result.e = table.centre - result.x_r;
  } else {
    // Without a vertical load there is no resultant to place; the moment is Mo.
    result.x_r = result.e = 0;
  }
  vi.e = result.e;
  result.M = row.V * result.e;
  // A product this small is treated as no eccentricity moment, and Mo is used in its place.
  if (row.V == 0 || std::fabs(row.V * result.e) < 0.0001) result.M = row.Mo;
  const int n = table.count();
  vi.n = hi.n = n;
  vi.count.assign(n, 1.0);
  vi.x.resize(n);
  vi.x2.resize(n);
  for (int i = 0; i < n; ++i) {
    vi.x[i] = table.rows[i].x;
    vi.x2[i] = r(vi.x[i] * vi.x[i], 3);
    vi.sum_x2 += vi.x2[i];
  }
  vi.pv.resize(n);
  vi.pm.resize(n);
  vi.P.resize(n);
  // The deck's moment is shared by the rows' distances from the centre: a single row, or
  // rows all at the centre, would lose it without a word, so the run stops instead.
  if (!(vi.sum_x2 > 0)) {
    frame::fail("(ERROR)-設計基準の方法では杭列が杭群中心から離れていない(Σx2 = 0)ため上部工のモーメントを杭に配分できません. 変位法で計算してください.");
  }
  for (int i = 0; i < n; ++i) {
    vi.pv[i] = r(row.V / n, 3);
    // With M = 300 and rows at -2, 0 and 2, sum_x2 is 8 and the shares are -75, 0 and 75; a V of
    // 900 adds 300 to each.
    vi.pm[i] = r(result.M * vi.x[i] / vi.sum_x2, 3);
    vi.P[i] = vi.pv[i] + vi.pm[i];
  }
  k_nei.assign(n, kjn_neire{});
  t_nei.assign(n, kjn_neire{});
  hi.beta.resize(n);
  hi.K.resize(n);
  for (int i = 0; i < n; ++i) {
    average_beta(A[i], hi.beta[i], hi.K[i]);
    hi.sum_K += hi.K[i];
    find_embedment_length(B[i], k_nei[i], target_k);
    if (target_t > 0) find_embedment_length(B[i], t_nei[i], target_t);
  }
  if (!(hi.sum_K > 0)) frame::fail("(ERROR)-杭の水平ばね定数の合計が０なので水平力を分配できません.");
  hi.delta = r(row.H / hi.sum_K, 3);
  hi.count.assign(n, 1.0);
  hi.h.resize(n);
  hi.Hi.resize(n);
  hi.M.resize(n);
  for (int i = 0; i < n; ++i) {
    hi.Hi[i] = r(row.H * hi.K[i] / hi.sum_K, 3);
    hi.h[i] = A[i].h;
    hi.M[i] = r((1 / hi.beta[i] + hi.h[i]) * hi.Hi[i] / 2, 3);
  }
  return 0;
}

// Walks down from element ne, adding beta times length until the sum passes target, and cuts that
// element short. For target 3, a first element of 5 m at beta 0.4 adds 2; at beta 0.5 the next is
// cut to (3.001 - 2) / 0.5 = 2.002 m, giving 7.002 m embedded.
int find_embedment_length(const kui_elm& elm, kjn_neire& out, double target) {
  out = kjn_neire{};
  double s = 0, w = 0;
  bool cut = false;
  for (int i = elm.ne; i < elm.n; ++i) {
    // The last element reaches as deep as the walk needs.
    const double l = i == elm.n - 1 ? 999.9 : elm.L[i];
    const double d = r(l * elm.bet[i], 6);
    out.top.push_back(elm.top[i]);
    out.kh.push_back(elm.Kh[i]);
    out.I.push_back(elm.I[i]);
    out.beta.push_back(elm.bet[i]);
    if (s + d > target) {
      const double lc = r((target + 0.001 - s) / elm.bet[i], 3);
      out.len.push_back(lc);
      out.cum.push_back(s + r(lc * elm.bet[i], 6));
      out.embedded = w + lc;
      cut = true;
      break;
    }
    out.len.push_back(l);
    s += d;
    out.cum.push_back(s);
    w += l;
  }
  // A walk that never passes its target keeps the length walked.
  if (!cut) out.embedded = w;
  out.m = static_cast<int>(out.len.size());
  out.h = elm.h;
  out.total = out.h + out.embedded;
  return 0;
}

// Tries all 128 choices of the seven two-valued factors and returns the total of largest
// magnitude, sign kept. The factors behind it go to chosen; on a tie the first combination stays,
// and if every total is zero chosen is not written.
double limit_state_design_value(int kind, int a, int i, const force_source& source,
                                const limit_state_coefficients& c, limit_state_values& out) {
  auto& chosen = out.chosen[kind - 1][a];
  if (static_cast<int>(chosen.size()) <= i) chosen.resize(i + 1, std::array<double, 15>{});
  double best = 0;
  for (int p = 0; p < 128; ++p) {
    auto bit = [p](int b) { return (p >> b) & 1; };
    const double f[10] = {c.gamma_f[0][bit(6)], c.gamma_f[1][bit(5)], c.gamma_f[2][bit(4)],
                          c.gamma_f[3][0],      c.gamma_f[4][0],      c.gamma_f[4][0],
                          c.gamma_f[5][bit(3)], c.gamma_f[5][bit(2)], c.gamma_f[6][bit(1)],
                          c.gamma_f[6][bit(0)]};
    double total = 0;
    // Source rows alternate between the two cases after the two case totals, so k = 3 with a = 1
    // reads row 9.
    for (int k = 0; k < 10; ++k) total += r(source(2 + 2 * k + a, i, kind) * f[k], 3);
    if (std::fabs(total) > std::fabs(best)) {
      best = total;
      for (int k = 0; k < 10; ++k) chosen[i][k] = f[k];
    }
  }
  return best;
}

}  // namespace krq::pile_reaction
