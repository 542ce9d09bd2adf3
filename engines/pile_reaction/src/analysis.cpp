/*
 * Computes how a rigid footing on piles moves under a load and how bending runs down each pile.
 * Each pile head is first reduced to springs, either by multiplying transfer matrices down its
 * elements or from closed forms with an average beta. group_stiffness combines these with the
 * axial springs and leaves the inverse of the 3 x 3 stiffness in ts.group, so springs and kv must
 * be filled before it and kei_zephal must run after it. kei_zephal multiplies that inverse by the
 * load, recovers the head forces through the same springs, and passes them to the body analysis,
 * which samples the pile and refines the peak moment, the zeros and the half-moment length.
 */
#include "krq/pile_reaction/analysis.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::pile_reaction {

namespace {

double r(double v, int n) { return frame::round_decimal(v, n); }

// Stops on a NaN or an infinity, such as one from a zero divisor, before it can spread into later
// sums and comparisons.
void require_finite(double v, const char* what) {
  if (!std::isfinite(v)) frame::fail(std::string("(ERROR)-") + what + "が数値になりません.");
}

// Matrices are stored row by row, element (i, j) at i * 4 + j. The product a b applies b first, so
// a deeper element goes on the left.
mat4 multiply(const mat4& a, const mat4& b) {
  mat4 c{};
  for (int i = 0; i < 4; ++i)
    for (int j = 0; j < 4; ++j)
      for (int k = 0; k < 4; ++k) c[i * 4 + j] += a[i * 4 + k] * b[k * 4 + j];
  return c;
}

state4 times(const mat4& F, const state4& s) {
  state4 out{};
  for (int i = 0; i < 4; ++i)
    for (int k = 0; k < 4; ++k) out[i] += F[i * 4 + k] * s[k];
  return out;
}

// Inverts a 2 x 2 matrix in place; a pivot too small ends the engine after the frame's box.
void invert2(std::vector<double>& m) {
  if (frame::solve_linear_system(2, m, 6) != 0) frame::stop_engine();
}

}  // namespace

// Carries the state (deflection y, rotation, moment M, shear S) over a length L: y' = -rotation,
// rotation' = M / EI, M' = S, and in the ground S' = 4 EI bet^4 y. Zero bet needs its own branch
// because the general form divides by bet.
int field_matrix(double bet, double L, double EI, mat4& F) {
  if (bet == 0) {
    // The protrusion: a free beam.
    F = {1, -L, -L * L / (2 * EI), -L * L * L / (6 * EI),
         0, 1, L / EI, L * L / (2 * EI),
         0, 0, 1, L,
         0, 0, 0, 1};
    return 0;
  }
  const double z = bet * L;
  const double ch = std::cosh(z), sh = std::sinh(z), c = std::cos(z), s = std::sin(z);
  // For small z these tend to 1, z, z^2 / 2 and z^3 / 6, so the matrix runs over into the
  // free-beam one: -c2 / bet becomes -L.
  const double c1 = ch * c, c2 = (ch * s + sh * c) / 2, c3 = sh * s / 2, c4 = (ch * s - sh * c) / 4;
  const double b2 = bet * bet, b3 = b2 * bet;
  F = {c1, -c2 / bet, -c3 / (EI * b2), -c4 / (EI * b3),
       4 * bet * c4, c1, c2 / (EI * bet), c3 / (EI * b2),
       4 * EI * b2 * c3, -4 * EI * bet * c4, c1, c2 / bet,
       4 * EI * b3 * c2, -4 * EI * b2 * c3, -4 * bet * c4, c1};
  return 0;
}

// The whole record is reset, so head and element states from an earlier transfer are dropped and
// must be computed again by transfer_to_tip in mode 1.
void build_tmat(const kui_elm& elm, tmat& t) {
  t = tmat{};
  t.n = elm.n;
  t.tip = elm.tip;
  t.h = elm.h;
  t.l_sum = elm.l_sum;
  t.F.resize(elm.n);
  for (int m = 0; m < elm.n; ++m) field_matrix(elm.bet[m], elm.L[m], elm.E[m] * elm.I[m], t.F[m]);
}

// Mode 0 returns the four head springs in the order K2, K4, K1, K2 that closed_form_springs also
// uses. Any other mode takes the head moment M0 and shear S0, solves for the head deflection and
// rotation, and stores the state at each element boundary.
void transfer_to_tip(int mode, double M0, double S0, tmat& t, std::array<double, 4>& out) {
  mat4 T = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
  for (int m = 0; m < t.n; ++m) T = multiply(t.F[m], T);
  // r1 and r2 are the two state components that must vanish at the tip; they pick the rows of T
  // that give the two equations for the head.
  int r1 = 0, r2 = 0;
  switch (t.tip) {
    case 1: r1 = 2; r2 = 3; break;  // free: no moment, no shear
    case 2: r1 = 0; r2 = 2; break;  // hinged: no deflection, no moment
    case 3: r1 = 0; r2 = 1; break;  // fixed: no deflection, no rotation
    default: frame::fail("(ERROR)-杭先端条件がどれにも該当しません.");
  }
  // The tip conditions read G (M, S) + C (y, rotation) = 0, so rr = G^-1 C gives (M, S) = -rr (y,
  // rotation). The sign changes below turn rr into springs of the convention used by
  // group_stiffness.
  std::vector<double> G = {T[r1 * 4 + 2], T[r1 * 4 + 3], T[r2 * 4 + 2], T[r2 * 4 + 3]};
  invert2(G);
  const double C[4] = {T[r1 * 4 + 0], T[r1 * 4 + 1], T[r2 * 4 + 0], T[r2 * 4 + 1]};
  std::vector<double> rr = {G[0] * C[0] + G[1] * C[2], G[0] * C[1] + G[1] * C[3],
                            G[2] * C[0] + G[3] * C[2], G[2] * C[1] + G[3] * C[3]};
  if (mode == 0) {
    out = {-rr[0], rr[1], rr[2], -rr[3]};
    return;
  }
  std::vector<double> q = rr;
  invert2(q);
  const state4 head = {q[0] * -M0 + q[1] * -S0, q[2] * -M0 + q[3] * -S0, M0, S0};
  t.states.assign(1, head);
  // states[m] is the state at the top of element m and the last entry is the tip, n + 1 entries in
  // all.
  for (int m = 0; m < t.n; ++m) t.states.push_back(times(t.F[m], t.states[m]));
  out = head;
}

void set_k124(tsuriai& ts) {
  ts.springs.assign(ts.elm.size(), {});
  tmat t;
  for (std::size_t p = 0; p < ts.elm.size(); ++p) {
    build_tmat(ts.elm[p], t);
    transfer_to_tip(0, 0, 0, t, ts.springs[p]);
  }
}

void closed_form_springs(tsuriai& ts) {
  ts.springs.assign(ts.elm.size(), {});
  for (std::size_t p = 0; p < ts.elm.size(); ++p) {
    const pile_row& row = ts.table->rows[p];
    const double E = row.E, I = row.I1, b = ts.elm[p].bet_avg, h = ts.elm[p].h;
    const double u = std::pow(1 + b * h, 3);
    const double k1 = r(12 * E * I * b * b * b / (u + 2), 3);
    const double k2 = r((1 / b + h) * k1 / 2, 3);
    const double k4 = r(4 * E * I * b / (1 + b * h) * (u + 0.5) / (u + 2), 3);
    ts.springs[p] = {k2, k4, k1, k2};
  }
}

void axial_spring_kv(tsuriai& ts, int installation, int rule, double E_s) {
  ts.kv.assign(ts.elm.size(), 0);
  for (std::size_t p = 0; p < ts.elm.size(); ++p) {
    const kui_elm& e = ts.elm[p];
    const double le = e.l_sum - e.h;
    double ratio = le / e.d_min;
    // The floor keeps short piles off the low end of the straight lines: for installation 4 a
    // ratio of 4 would give 0.124 - 0.15, a negative spring factor, while 10 gives 0.16.
    if (ratio < 10) ratio = 10;
    double a = 0;
    switch (installation) {
      case 1: a = rule == 0 ? 0.014 * ratio + 0.78 : 0.014 * ratio + 0.72; break;
      case 2:
      case 3: a = rule == 0 ? 0.009 * ratio + 0.39 : 0.010 * ratio + 0.36; break;
      case 4: a = 0.031 * ratio - 0.15; break;
      default: frame::fail("(ERROR)-杭打設工法の入力値が不正です.");
    }
    // The protruding length h shortens in full and the embedded length le counts as le / a, both
    // in series. For installation 1, rule 0 and a ratio of 20, a is 0.28 + 0.78 = 1.06.
    ts.kv[p] = a / (a * e.h + le) * e.a_min * E_s;
    require_finite(ts.kv[p], "杭の軸方向ばね定数Kv");
  }
}

// Turns each pile's transverse and axial springs by its batter into the group axes and sums them
// about the origin of x and y. kei_zephal uses the same signs to resolve the footing movement, so
// the two must change together.
void group_stiffness(tsuriai& ts) {
  double sxx = 0, sxy = 0, syy = 0, sxa = 0, sya = 0, saa = 0;
  for (std::size_t p = 0; p < ts.elm.size(); ++p) {
    const pile_row& row = ts.table->rows[p];
    const double th = row.batter * deg_to_rad, c = std::cos(th), s = std::sin(th);
    const double x = row.x, y = row.y;
    const double k4 = ts.springs[p][1], k1 = ts.springs[p][2], k2 = ts.springs[p][3];
    const double kv = ts.kv[p];
    const double axx = c * c * k1 + s * s * kv, axy = s * c * (kv - k1), ayy = c * c * kv + s * s * k1;
    sxx += axx;
    sxy += axy;
    syy += ayy;
    // The coupling springs K2 and K3 are equal in the closed forms; K2 stands for both.
    sxa += axy * x - axx * y - c * k2;
    sya += ayy * x - axy * y + s * k2;
    saa += ayy * x * x - 2 * axy * x * y + axx * y * y + (s * x + c * y) * 2 * k2 + k4;
  }
  // Order is horizontal, vertical, rotation. From here on group holds the inverse, which gives
  // displacements from loads, and no longer the stiffness itself.
  ts.group = {sxx, sxy, sxa, sxy, syy, sya, sxa, sya, saa};
  std::vector<double> m(ts.group.begin(), ts.group.end());
  if (frame::solve_linear_system(3, m, 6) != 0) frame::stop_engine();
  std::copy(m.begin(), m.end(), ts.group.begin());
}

int element_state(double bet, double distance, double EI, const state4& top, state4& out) {
  mat4 F;
  field_matrix(bet, distance, EI, F);
  out = times(F, top);
  return 0;
}

// Closed-form state at length x from the head; part 0 is the protrusion, any other part the ground
// below it. The moment and shear carry the opposite sign of the head forces H and M, as in the
// transfer-matrix states. At x = h both parts give the same deflection and the moment -(M + H h),
// apart from the rounding in part 0.
int semi_infinite_state(int part, double H, double M, double E, double I, double b, double x,
                        double h, state4& out) {
  // H h0 with h0 = M / H + h, written so that a pile without transverse head force needs
  // no division by it.
  const double hh0 = M + H * h;
  const double xp = x - h;
  const double EI = E * I;
  const double tht = H * (1 + b * h) * (1 + b * h) / (2 * EI * b * b) + M * (1 + b * h) / (EI * b);
  const double b3 = b * b * b;
  if (part == 0) {
    const double y = r((H * b3 * xp * xp * xp + 3 * b3 * hh0 * xp * xp - 3 * b * xp * (H + 2 * b * hh0) +
                        3 * (H + b * hh0)) / (6 * EI * b3),
                       5);
    out = {y, tht, r(-(H * x + M), 3), -H};
  } else {
    const double z = b * xp, ez = std::exp(-z), c = std::cos(z), s = std::sin(z);
    const double y = ez / (2 * EI * b3) * ((H + b * hh0) * c - b * hh0 * s);
    const double m = -(1 / b) * ez * (b * hh0 * c + (H + b * hh0) * s);
    const double sh = -ez * (H * c - (H + 2 * b * hh0) * s);
    out = {y, tht, m, sh};
  }
  return 0;
}

namespace {

// The element in which length x lies (the first whose summed length reaches x - 0.0001).
int element_at(const kui_elm& elm, double x, double tolerance, double& above) {
  // An element of zero length ends the walk and leads to the error below. The tolerance keeps a
  // length just past a boundary in the upper element: with elements of 2 m and 3 m, x = 2.00005
  // and tolerance 0.0001 give element 0 with above = 0.
  double sum = 0;
  for (int m = 0; m < elm.n; ++m) {
    if (elm.L[m] == 0) break;
    if (sum + elm.L[m] >= x - tolerance) {
      above = sum;
      return m;
    }
    sum += elm.L[m];
  }
  frame::fail("(ERROR)-杭の全長を越えても該当する深さが計算できません.");
}

}  // namespace

// Starts from the stored state at the top of the element found, so t must have gone through
// transfer_to_tip in mode 1.
void state_at_length(const tmat& t, const kui_elm& elm, double x, state4& out, int& m) {
  double above = 0;
  m = element_at(elm, x, 0.0001, above);
  element_state(elm.bet[m], x - above, elm.E[m] * elm.I[m], t.states[m], out);
}

void state_at_length(int part, double M, double H, double E, double I, const kui_elm& elm,
                     double x, state4& out, int& m) {
  double above = 0;
  m = element_at(elm, x, 0.0001, above);
  semi_infinite_state(part, H, M, E, I, elm.bet_avg, x, elm.h, out);
}

namespace {

state4 body_state(const kui_elm& elm, const body_model& body, int part, double x) {
  state4 s{};
  int m = 0;
  // A body with a transfer matrix ignores part, since its elements already tell the protrusion
  // from the ground; only the closed form needs it.
  if (body.t != nullptr) state_at_length(*body.t, elm, x, s, m);
  else state_at_length(part, body.M, body.H, body.E, body.I, elm, x, s, m);
  return s;
}

// Bisection on component c between lengths a and b.
void bisect(const kui_elm& elm, const body_model& body, int c, double a, double b, double tol,
            double& at, state4& st) {
  double fa = body_state(elm, body, 1, a)[c];
  // The tolerance applies to the component, not to the length. If 20 halvings do not reach it, the
  // last midpoint stands, for a 1 m interval within about 0.000001 m.
  for (int it = 0; it < 20; ++it) {
    const double mid = (a + b) / 2;
    const state4 s = body_state(elm, body, 1, mid);
    at = mid;
    st = s;
    if (std::fabs(s[c]) < tol) return;
    if (fa * s[c] <= 0) {
      b = mid;
    } else {
      a = mid;
      fa = s[c];
    }
  }
}

}  // namespace

void moment_distribution(const kui_elm& elm, const body_model& body, kui_bunpu& out, double L1,
                         int joined_piles, double& mmax, double& mmax_length,
                         double& joint_moment) {
  // The first n entries are samples from head to tip. After them come, in fixed order, the inner
  // moment peak, the first deflection zero, the rotation zero and, if asked for, the joint. Length
  // 1000.0 with a zero state marks a zero that was not found.
  out = kui_bunpu{};
  const double h = elm.h, total = elm.l_sum;
  // A pile body without any head force stays at rest: zero states throughout.
  const bool at_rest = body.H == 0 && body.M == 0;
  auto sample = [&](double l, int part) {
    out.push(l, at_rest ? state4{} : body_state(elm, body, part, l));
  };
  double l = 0;
  // Samples lie 1 m apart, with the ground entry and the tip added where they fall between. For h
  // = 2.5 and a total of 10.2 the lengths are 0, 1, 2, 2.5, 3 to 10, and 10.2.
  for (; l < h; l += 1) sample(l, 0);
  if (l - h > 0.0001) sample(h, 0);
  int m_t = 0;
  for (;; l += 1) {
    sample(l, 1);
    if (std::fabs(l - total) < 0.0001 || l + 1 > total) break;
  }
  m_t = static_cast<int>(out.length.size());
  if (std::fabs(l - total) > 0.001) sample(total, 1);
  const int n = static_cast<int>(out.length.size());
  out.n = n;
  mmax = 0;
  mmax_length = 0;
  joint_moment = 0;
  const bool joint = joined_piles == 1 && L1 > 0;
  if (at_rest) {
    out.push(0, state4{});
    out.push(1000.0, state4{});
    out.push(1000.0, state4{});
    if (joint) out.push(L1, state4{});
    return;
  }
  // Maximum moment in the middle part, where the shear changes sign.
  {
    int k = 1;
    while (k < n && !(out.S[k - 1] * out.S[k] < 0)) ++k;
    if (k >= n) frame::fail("(ERROR)-中間部に最大モーメントが存在しません.");
    double at = 0;
    state4 st{};
    bisect(elm, body, 3, out.length[k - 1], out.length[k], 0.000001, at, st);
    out.push(at, st);
    // The head moment governs when it is at least as large as the inner peak. mmax keeps its sign,
    // so callers compare absolute values.
    if (std::fabs(st[2]) <= std::fabs(out.M[0])) {
      mmax = out.M[0];
      mmax_length = 0;
    } else {
      mmax = st[2];
      mmax_length = at;
    }
  }
  // First zero of deflection; a change between the last two samples does not count.
  {
    int k = 1;
    while (k < n && !(out.y[k - 1] * out.y[k] < 0)) ++k;
    if (k >= n - 1) {
      out.push(1000.0, state4{});
    } else {
      double at = 0;
      state4 st{};
      bisect(elm, body, 0, out.length[k - 1], out.length[k], 0.0000005, at, st);
      out.push(at, st);
    }
  }
  // The deepest zero of rotation above the tip sample.
  {
    int k = m_t - 1;
    while (k >= 1 && !(out.tht[k - 1] * out.tht[k] < 0)) --k;
    if (k < 1) {
      out.push(1000.0, state4{});
    } else {
      double at = 0;
      state4 st{};
      bisect(elm, body, 1, out.length[k - 1], out.length[k], 0.000000005, at, st);
      out.push(at, st);
    }
  }
  if (joint) {
    const state4 st = body_state(elm, body, 1, L1);
    out.push(L1, st);
    joint_moment = st[2];
  }
}

// Finds the length at which the moment falls to the size of target, by locating the sample
// interval and then applying Newton steps.
double halp_ml(const kui_elm& elm, const body_model& body, const kui_bunpu& b, double target) {
  const int n = b.n;
  const double t = std::fabs(target);
  int k = 1;
  // Entry n is the inner peak stored by moment_distribution. If it exceeds the target, the search
  // starts at the shear change, so that a crossing on the way up to the peak is not taken.
  if (std::fabs(b.M[n]) > t) {
    while (k < n && !(b.S[k - 1] * b.S[k] < 0)) ++k;
    if (k >= n) frame::fail("(ERROR)-prg=halp_ml  中間部に最大モーメントが存在しません.");
  }
  while (k < n && !((std::fabs(b.M[k - 1]) - t) * (std::fabs(b.M[k]) - t) < 0)) ++k;
  if (k >= n) frame::fail("(ERROR)-中間部に mmax=M(l) が存在しません.");
  const double tp = b.M[k] >= 0 ? t : -t;
  // Newton's step divides by the shear, so it starts from the end of the interval with the larger
  // shear.
  double l = std::fabs(b.S[k - 1]) <= std::fabs(b.S[k]) ? b.length[k] : b.length[k - 1];
  const double total = body.t != nullptr ? body.t->l_sum : elm.l_sum;
  double next = l;
  for (int it = 0; it < 20; ++it) {
    state4 s{};
    if (body.t != nullptr) {
      double above = 0;
      const int m = element_at(elm, l, 0.0, above);
      element_state(elm.bet[m], l - above, elm.E[m] * elm.I[m], body.t->states[m], s);
    } else {
      semi_infinite_state(1, body.H, body.M, body.E, body.I, elm.bet_avg, l, elm.h, s);
    }
    // M' = S gives the step: at l = 3 with M = 60, target 50 and S = -20, next is 3.5. A step past
    // the tip is replaced by the midpoint between l and the tip, as the elements end there.
    next = l - (s[2] - tp) / s[3];
    require_finite(next, "モーメントが半分になる長さ");
    if (std::fabs(s[2] - tp) < 0.00005) break;
    l = next <= total ? next : (l + total) / 2;
  }
  return next;
}

int kei_zephal(const std::vector<tsuriai>& cases, const std::vector<load_row>& rows, int r_index,
               const analysis_settings& s, std::vector<row_result>& results) {
  const load_row& row = rows[r_index];
  const tsuriai& ts = cases[row.case_index];
  const kui_hai& table = *ts.table;
  row_result& res = results[r_index];
  res = row_result{};

  if (s.user_mode && row.V != 0) {
    // The resultant's position is rounded before the moment is formed. With V = 100, Mr = 300, Mo
    // = 50 and the centre at 3, e is 2.5, eps 0.5 and M 50.
    res.e = r((row.Mr - row.Mo) / row.V, 3);
    res.eps = table.centre - res.e;
    res.M = res.eps * row.V;
  } else {
    // Without a vertical load the moment is the same about every point of the pile-head
    // level: no resultant position is needed.
    res.M = row.Mo - row.Mr;
  }
  if (std::fabs(res.M) < 0.0001) res.M = row.Mo;

  const auto& f = ts.group;
  res.dx = f[0] * row.H + f[1] * row.V + f[2] * res.M;
  res.dy = f[3] * row.H + f[4] * row.V + f[5] * res.M;
  res.alpha = f[6] * row.H + f[7] * row.V + f[8] * res.M;
  for (double v : {res.dx, res.dy, res.alpha}) require_finite(v, "フーチングの変位");

  const int n = table.count();
  res.head.assign(n, pile_head{});
  if (std::fabs(row.H) < 0.0001 && std::fabs(row.V) < 0.0001) return 0;

  for (int p = 0; p < n; ++p) {
    const pile_row& pr = table.rows[p];
    const double th = pr.batter * deg_to_rad, c = std::cos(th), sn = std::sin(th);
    // u and w are the horizontal and vertical movement of the pile head; t and a are the same
    // movement across and along the pile axis, which the springs act on.
    const double u = res.dx - pr.y * res.alpha, w = pr.x * res.alpha + res.dy;
    const double t = u * c - w * sn, a = u * sn + w * c;
    const double k4 = ts.springs[p][1], k1 = ts.springs[p][2], k2 = ts.springs[p][3];
    pile_head& hd = res.head[p];
    hd.P = r(a * ts.kv[p], 3);
    hd.H = r(k1 * t - k2 * res.alpha, 3);
    hd.M = r(k4 * res.alpha - k2 * t, 3);
    // Head forces are kept for each pile, but the distribution along the body is worked out only
    // for active piles in rows flagged for it.
    if (pr.active != 1 || row.distribute != 1) continue;
    if (s.method != finite_piles && s.method != semi_infinite_piles) {
      frame::fail("(ERROR)-杭の計算方法が変位法以外に設定されています.");
    }
    const kui_elm& elm = ts.elm[p];
    tmat tf, tp;
    body_model fixed, pinned;
    if (s.method == finite_piles) {
      std::array<double, 4> dummy{};
      build_tmat(elm, tf);
      build_tmat(elm, tp);
      // The transfer takes the head forces with reversed sign, matching the closed form. It is
      // skipped only when moment_distribution will treat the body as at rest and read no states.
      if (hd.H != 0 || hd.M != 0) transfer_to_tip(1, -hd.M, -hd.H, tf, dummy);
      if (hd.H != 0) transfer_to_tip(1, 0, -hd.H, tp, dummy);
      // The bodies point to matrices local to this pass of the loop, so they must not be kept
      // beyond it.
      fixed.t = &tf;
      pinned.t = &tp;
    }
    fixed.H = hd.H;
    fixed.M = hd.M;
    fixed.E = pinned.E = pr.E;
    fixed.I = pinned.I = pr.I1;
    pinned.H = hd.H;
    pinned.M = 0;
    double len_f = 0, len_p = 0, joint_f = 0, joint_p = 0;
    moment_distribution(elm, fixed, hd.fixed, pr.joint_position, s.joined_piles, hd.mmax_fixed,
                        len_f, joint_f);
    moment_distribution(elm, pinned, hd.pinned, pr.joint_position, s.joined_piles,
                        hd.mmax_pinned, len_p, joint_p);
    const bool pinned_governs =
        s.section_moment != 1 && std::fabs(hd.mmax_pinned) > std::fabs(hd.mmax_fixed);
    hd.mmax = pinned_governs ? hd.mmax_pinned : hd.mmax_fixed;
    hd.mmax_length = pinned_governs ? len_p : len_f;
    // The joint moment is chosen on its own, so it may come from the pinned head while the fixed
    // head governs mmax.
    if (s.joined_piles == 1) {
      hd.joint_moment = (s.section_moment != 1 && std::fabs(joint_p) > std::fabs(joint_f)) ? joint_p : joint_f;
    }
    const double target = hd.mmax / 2;
    if (target != 0) {
      // The pinned body is used whenever its peak exceeds half the governing moment, even if the
      // fixed head governs. With fixed 100 and pinned 60 the target is 50 and the pinned body is
      // searched; with pinned 40 it never reaches 50, so the fixed one is.
      const bool use_fixed = std::fabs(hd.mmax_pinned) <= std::fabs(target);
      hd.half_length = use_fixed ? halp_ml(elm, fixed, hd.fixed, target)
                                 : halp_ml(elm, pinned, hd.pinned, target);
    }
  }
  return 0;
}

}  // namespace krq::pile_reaction
