#include "krq/pile_reaction/model.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pile_reaction {

namespace {

double r(double v, int n) { return frame::round_decimal(v, n); }

void require_finite(double v, const char* what) {
  if (!std::isfinite(v)) {
    frame::fail(std::string("(ERROR)-") + what + "が数値になりません.");
  }
}

}  // namespace

double pipe_section(double D, double t, double& a) {
  const double d = D - 2.0 * t;
  a = r(pi * (D * D - d * d) / 4.0, 5);
  return r(pi * (D * D * D * D - d * d * d * d) / 64.0, 8);
}

double pipe_section(double D, double t) {
  double a = 0;
  return pipe_section(D, t, a);
}

double n_value_from_cohesion(double cohesion, double qu_divisor) {
  if (qu_divisor < 0.001) {
    frame::fail("(ERROR)-qu=N/Xの分母値が0.0のため粘着力からＮ値が計算できません.");
  }
  return qu_divisor * 0.001 * (2.0 * cohesion);
}

double batter_pile_factor(double theta, double kh) {
  double f = 0;
  const double a = std::fabs(theta);
  if (a > 30.0) frame::fail("(ERROR)-杭の傾斜角が０から３０度の範囲にありません.");
  if (theta >= 0) {
    if (theta <= 10) f = 1 - 0.026 * theta;
    else if (theta <= 20) f = 0.98 - 0.024 * theta;
    else f = 0.84 - 0.017 * theta;
  } else {
    if (a <= 10) f = 1 + 0.034 * a;
    else if (a <= 20) f = 0.95 + 0.039 * a;
    else f = 0.71 + 0.051 * a;
  }
  return r(f * kh, 3);
}

double lateral_subgrade_reaction(int m, int j, const kui_elm& elm, const kui_dositu& column,
                                 int case_index, const double alpha[2]) {
  const soil_layer& s = column.layers[j];
  switch (s.k_method) {
    case 0: return s.kh_e0;
    case 1:
    case 5: return 1.5 * s.n * 1000.0;
    case 2:
      // The straight line on log-log axes through N = 1, Kh = 2000 and N = 50, Kh = 100000.
      return std::pow(10.0, std::log10(2000.0) + (std::log10(s.n) - std::log10(1.0)) *
                                                     (std::log10(100000.0) - std::log10(2000.0)) /
                                                     (std::log10(50.0) - std::log10(1.0)));
    case 3:
    case 4: break;
    default: frame::fail("(ERROR)-Ｋ値の計算用SWがどれにも該当しません.");
  }
  const double D = elm.D[m], E = elm.E[m], I = elm.I[m];
  const double alpha_n = alpha[0] == 0 ? (s.k_method == 3 ? 1.0 : 4.0) : alpha[0];
  // The characteristic value of the pile depends on the mean modulus down to 1/beta, which
  // depends on beta: iterate from beta = 0.2.
  double bet = 0.2;
  for (int it = 0; it < 20; ++it) {
    const double before = bet;
    const double z = 1.0 / bet;
    double acc = 0, S = 0;
    for (const soil_layer& l : column.layers) {
      const double ek = l.k_method == 4 ? 4.0 * l.kh_e0 : 2800.0 * l.n;
      if (acc + l.thickness >= z) {
        S += ek * (z - acc);
        acc = z;
        break;
      }
      S += ek * l.thickness;
      acc += l.thickness;
    }
    const double b_h = std::sqrt(D / bet);
    const double k = 3.3333333333333335 * (S * bet) * std::pow(b_h / 0.3, -0.75);
    bet = std::pow(k * D / (4.0 * E * I), 0.25);
    if (std::fabs(bet - before) < 0.000005) break;
  }
  const double e0 = s.k_method == 3 ? 2800.0 * s.n : s.kh_e0;
  double kh = (alpha_n / 0.3) * e0 * std::pow(std::sqrt(D / bet) / 0.3, -0.75);
  if (case_index == 1) kh = alpha[1] == 0 ? 2.0 * kh : kh * alpha[1] / alpha_n;
  return kh;
}

double layer_thickness_on_pile(int j, const kui_dositu& column, int p, const kui_hai& table,
                               double bearing_incline) {
  const int g = column.bearing_index;
  if (j < g - 1) return column.layers[j].thickness;
  if (j >= g) return 100.0;  // nominal: the element table ends at the pile tip
  const pile_row& row = table.rows[p];
  double z = 0, u = 0;
  frame::intersect_lines_by_angle(0.0, table.centre - row.x, row.batter * deg_to_rad,
                                  column.bearing_top, 0.0, (bearing_incline + 90.0) * deg_to_rad,
                                  z, u);
  return z - column.top(g - 1);
}

void copy_layer(const kui_dositu& src, int j, kui_dositu& dst, int k) {
  if (static_cast<int>(dst.layers.size()) <= k) dst.layers.resize(k + 1);
  dst.layers[k] = src.layers[j];
  // The copied layer keeps its bottom.
  if (k + 1 < static_cast<int>(dst.layers.size())) dst.layers[k + 1].top = src.top(j + 1);
  else dst.bottom = src.top(j + 1);
}

int split_layers_at_depth(const kui_dositu& src, kui_dositu& dst, double z) {
  dst = kui_dositu{};
  dst.bearing_top = src.bearing_top;
  dst.bearing_bottom = src.bearing_bottom;
  dst.bearing_index = src.bearing_index;
  dst.negative_friction = src.negative_friction;
  int result = 0;
  for (int j = 0; j < src.count(); ++j) {
    const double top = src.top(j), bottom = src.top(j + 1);
    if (std::fabs(z - bottom) < 0.00001) z = bottom;
    if (!(bottom > top) && z >= bottom && z <= top) {
      frame::fail(platform::c_format(
          "(ERROR)-厚さのない土層(第%d層 上端 %f 下端 %f)は連結位置で分割できません.", j + 1,
          top, bottom));
    }
    if (top < z && z < bottom) {
      soil_layer upper = src.layers[j];
      upper.thickness = z - top;
      dst.layers.push_back(upper);
      result = static_cast<int>(dst.layers.size());
      soil_layer lower = src.layers[j];
      lower.top = z;
      lower.thickness = bottom - z;
      dst.layers.push_back(lower);
    } else {
      dst.layers.push_back(src.layers[j]);
    }
  }
  dst.bottom = src.bottom;
  return result;
}

void protrusion_lengths(const std::filesystem::path& folder, const kui_hai& nominal,
                        const gaibu& g, int case_kind, std::vector<double>& kui_toss,
                        hokai_prt& prt) {
  const bool normal = case_kind == 0;
  const char* name = normal ? normal_collapse_file : seismic_collapse_file;
  frame::TokenFile f;
  if (!f.open(platform::resolve_nocase(folder, name), normal ? "JYO_TOSS.DAT" : "JIS_TOSS.DAT")) {
    frame::fail(normal ? "(ERROR)-杭の突出長ファイル(JYO_TOSS.DAT)がオープンできません."
                       : "(ERROR)-杭の突出長ファイル(JIS_TOSS.DAT)がオープンできません.");
  }
  prt = hokai_prt{};
  frame::TokenLine line;
  auto value = [&](frame::TokenLine& l) {
    frame::TokenLine probe = l;
    if (probe.next_token().empty()) {
      frame::fail("(ERROR)-ファイル(" + f.name() + ")の" + std::to_string(f.line_number()) +
                  "行目に値が足りません.");
    }
    return l.next_real();
  };
  while (f.next_data_line(line)) {
    const double v = value(line);
    const double u = value(line);
    prt.depth.push_back(r(v, 3));
    prt.horizontal.push_back(r(u, 3) + g.x0);
    if (prt.depth.size() > 1) {
      // Every point after the first carries the line of the segment that ends at it.
      frame::TokenLine seg = f.require_line();
      std::array<double, 4> pairs{};
      for (double& x : pairs) x = value(seg);
      prt.segment.push_back(pairs);
      prt.point_value.push_back(value(seg));
    }
  }
  // The tie-member engine writes the start point and at least one layer's point with its
  // segment, up to the reference level: a file with less is damaged, not a collapse line
  // without protrusions.
  if (prt.depth.size() < 2) {
    frame::fail("(ERROR)-ファイル(" + f.name() + ")の崩壊線の点が足りません.(" +
                std::to_string(f.line_number()) + "行目まで)");
  }
  // The line ends in the layer that begins at the reference level, the depth origin: one
  // that stops below it was cut after one of its segments.
  if (prt.depth.back() != 0.0) {
    frame::fail("(ERROR)-ファイル(" + f.name() + ")の崩壊線が基準面(深さ0)まで達していません.(" +
                std::to_string(f.line_number()) + "行目まで)");
  }
  prt.points = static_cast<int>(prt.depth.size());
  prt.segments = prt.points - 1;
  prt.start_selector = g.collapse_start;
  measure_protrusions(nominal, prt, kui_toss);
  // Coordinates of the order of 1e200 m pass as numbers but square past the largest double.
  for (std::size_t p = 0; p < kui_toss.size(); ++p) {
    if (!std::isfinite(kui_toss[p])) {
      frame::fail(platform::c_format("(ERROR)-ファイル(%s)の崩壊線の座標が大きすぎて杭列%dの突出長が求まりません.",
                                     f.name().c_str(), static_cast<int>(p) + 1));
    }
  }
}

void measure_protrusions(const kui_hai& nominal, const hokai_prt& prt,
                         std::vector<double>& kui_toss) {
  kui_toss.assign(nominal.count(), 0.0);
  for (int p = 0; p < nominal.count(); ++p) {
    const pile_row& row = nominal.rows[p];
    if (prt.points >= 1 && row.x < prt.horizontal[0]) {
      // The collapse line starts at the front sheet pile; a pile head in front of it has
      // no crossing to measure.
      frame::fail(platform::c_format(
          "(ERROR)-杭列%dの杭頭(x = %f)が崩壊線の始点(x = %f)より前面にあるので突出長が求まりません.",
          p + 1, row.x, prt.horizontal[0]));
    }
    bool reaches = false;
    for (int k = 1; k < prt.points; ++k) reaches = reaches || prt.horizontal[k] >= row.x;
    if (!reaches) continue;
    const double axis = -row.batter * deg_to_rad;
    bool crossed = false;
    for (int j = 0; j + 1 < prt.points; ++j) {
      double len = 0, ang = 0;
      frame::segment_length_angle(prt.depth[j], prt.horizontal[j], prt.depth[j + 1],
                                  prt.horizontal[j + 1], len, ang);
      if (len == 0) continue;
      // A segment parallel to the pile axis has no single crossing.
      if (std::fabs(std::sin(ang - axis)) < 1e-12) continue;
      double v = 0, u = 0;
      frame::intersect_lines_by_angle(prt.depth[j], prt.horizontal[j], ang, 0.0, row.x, axis, v,
                                      u);
      const double dv = v - prt.depth[j], du = u - prt.horizontal[j];
      // Only a crossing between the segment's two points counts, not one on the line
      // extended behind its first point.
      const double along = dv * std::cos(ang) + du * std::sin(ang);
      const double dist = std::sqrt(dv * dv + du * du);
      if (along >= -1e-9 && dist <= len) {
        kui_toss[p] = r(std::sqrt(v * v + (u - row.x) * (u - row.x)), 3);
        crossed = true;
        break;
      }
    }
    // The line rises from the front wall to behind the pile head, so an axis that leaves it
    // uncrossed has passed the wall's line above the line's start, through the wall: no
    // protrusion measured there is true.
    if (!crossed) {
      frame::fail(platform::c_format(
          "(ERROR)-杭列%dの斜杭(傾斜角 %f 度)の軸が崩壊線と交わらずに前面矢板の位置(x = %f)を越えるので突出長が求まりません.",
          p + 1, -row.batter, prt.horizontal[0]));
    }
  }
}

int build_kui_elm(kui_hai& table, const std::vector<double>& kui_toss,
                  std::vector<kui_dositu>& soil, const gaibu& g, int direction,
                  std::vector<kui_elm>& out, int case_index) {
  const double sign = direction == 0 ? 1.0 : -1.0;
  out.assign(table.count(), kui_elm{});
  for (int p = 0; p < table.count(); ++p) {
    pile_row& row = table.rows[p];
    const double theta = row.batter;
    const double cos_t = std::cos(theta * deg_to_rad);
    kui_dositu work;
    if (row.joined == 1) {
      split_layers_at_depth(soil[p], work, row.joint_position * cos_t);
    } else {
      work = soil[p];
    }
    for (int j = 0; j < work.count(); ++j) {
      if (work.layers[j].code == bearing_layer) work.bearing_index = j;
    }
    soil[p].bearing_index = work.bearing_index;

    row.I1 = pipe_section(row.D, row.t1, row.A1);
    if (row.joined == 0) row.I2 = row.I1;
    else row.I2 = pipe_section(row.D, row.t2, row.A2);
    row.E = g.E;

    kui_elm& e = out[p];
    e.h = kui_toss[p];
    e.tip = g.tip_condition;
    auto add = [&e]() {
      e.E.push_back(0);
      e.D.push_back(0);
      e.I.push_back(0);
      e.L.push_back(0);
      e.Kh.push_back(0);
      e.bet.push_back(0);
      e.top.push_back(0);
    };
    double d = 0, lambda = 0;
    int m = 0;
    bool entry_open = false;
    if (e.h != 0) {
      add();
      e.L[0] = e.h;
      e.E[0] = g.E;
      e.D[0] = row.D;
      e.I[0] = pipe_section(row.D, row.t1);
      e.top[0] = work.count() > 0 ? work.layers[0].top : 0.0;
      m = 1;
      entry_open = true;
    }
    bool tip_reached = false;
    for (int j = 0; j < work.count(); ++j) {
      double above = 0;
      if (entry_open) {
        if (j >= work.bearing_index) frame::fail("(ERROR)-突出長が支持層に届いています.");
        d += layer_thickness_on_pile(j, work, p, table, g.bearing_incline);
        if (e.h * cos_t >= d) continue;  // wholly within the protrusion
        add();
        e.L[m] = d / cos_t - e.h;
        e.top[m] = e.h * cos_t;
        e.ne = m;
        above = e.h;
        lambda = e.h + e.L[m];
        entry_open = false;
      } else {
        const double t = layer_thickness_on_pile(j, work, p, table, g.bearing_incline);
        d += t;
        add();
        e.L[m] = t / cos_t;
        e.top[m] = work.layers[j].top;
        above = lambda;
        lambda += e.L[m];
      }
      double a = 0;
      e.E[m] = g.E;
      e.D[m] = row.D;
      e.I[m] = pipe_section(row.D, row.t1, a);
      // The walked depth is a sum of thicknesses: an element that ends at the joint (the
      // column was split there) must not fall to the lower section by a rounding error.
      if (row.joined == 1 && row.joint_position * cos_t < d - 1e-9) {
        e.I[m] = pipe_section(row.D, row.t2, a);
      }
      e.a_min = std::min(e.a_min, a);
      e.d_min = std::min(e.d_min, e.D[m]);
      e.Kh[m] = batter_pile_factor(
          sign * theta, lateral_subgrade_reaction(m, j, e, work, case_index, g.alpha));
      require_finite(e.Kh[m], "地盤反力係数Kh");
      if (e.Kh[m] == 0) e.Kh[m] = 0.0001;
      e.bet[m] = r(std::pow(e.Kh[m] * e.D[m] / 4.0 / e.E[m] / e.I[m], 0.25), 6);
      require_finite(e.bet[m], "杭の特性値β");
      if (lambda > row.L) {
        e.L[m] = row.L - above;
        e.n = m + 1;
        tip_reached = true;
        break;
      }
      ++m;
    }
    if (!tip_reached) e.n = m;
    e.l_sum = 0;
    for (int k = 0; k < e.n; ++k) e.l_sum += e.L[k];
  }
  return 0;
}

namespace {

// Mean beta of the ground elements from the ground entry down to z (along the axis), z
// lying in element j whose top is at P, Q the sum of beta L above it.
double mean_beta(double e, double z, double bet_j, double Q) {
  return r((r(e * bet_j, 6) + Q) / z, 6);
}

}  // namespace

int average_beta(kui_elm& elm, double& bet_avg, double& spring) {
  if (elm.n >= 1 && elm.L[0] == 0) {
    bet_avg = elm.n >= 2 ? elm.bet[1] : 0.0;
  } else {
    int j0 = -1;
    for (int k = 0; k < elm.n; ++k) {
      if (elm.bet[k] != 0) {
        j0 = k;
        break;
      }
    }
    if (j0 < 0) frame::fail("(ERROR)-全部の層のｂｅｔが０になっています.");
    double Sb = 0, SL = 0, b = 0;
    int j = -1;
    for (int k = j0 + 1; k <= elm.n; ++k) {
      Sb += r(elm.bet[k - 1] * elm.L[k - 1], 6);
      SL += elm.L[k - 1];
      b = r(Sb / SL, 6);
      if (SL >= r(1.0 / b, 3)) {
        j = k - 1;
        break;
      }
    }
    if (j < 0) {
      frame::fail(platform::c_format(
          "(ERROR)-杭の要素が深さ1/β(%f m)に届かないので平均βが求まりません.", 1.0 / b));
    }
    const double P = SL - elm.L[j];
    const double Q = Sb - r(elm.bet[j] * elm.L[j], 6);
    const int c = static_cast<int>(std::ceil((SL - P) / 0.5));
    const double step = (SL - P) / c;
    double hi = SL;
    double lo = r(1.0 / b, 3);
    double f_hi = 1.0 / mean_beta(hi - P, hi, elm.bet[j], Q) - hi;
    for (int i = c - 1; i >= 0; --i) {
      const double z = P + i * step;
      if (z <= 0) {
        frame::fail("(ERROR)-平均βの探索が杭の地中部の始点に達しました（1/βが最初の要素の0.5m以内にあります）.");
      }
      const double f = 1.0 / mean_beta(z - P, z, elm.bet[j], Q) - z;
      if (f_hi * f < 0) {
        lo = z;
        break;
      }
      hi = z;
    }
    double e = 0;
    for (int it = 0; it < 20; ++it) {
      e = (hi - lo) * 0.5 + (lo - P);
      const double z = P + e;
      b = mean_beta(e, z, elm.bet[j], Q);
      const double rr = r(1.0 / b, 3);
      if (std::fabs(z - rr) < 0.0001) break;
      if (z > rr) hi = z;
      else lo = z;
    }
    bet_avg = b;
    elm.z_bet = r(e + elm.top[j], 3);
  }
  elm.bet_avg = bet_avg;
  const double lever = 1.0 / bet_avg + elm.h;
  spring = r(12.0 * elm.E[0] * elm.I[0] / (lever * lever * lever), 3);
  require_finite(spring, "杭のばね定数");
  return 0;
}

void place_piles(const pile_input& in, kui_hai& nominal, kui_hai& corroded, bool centre_is_mean) {
  const check_point& last = in.checks.points.back();
  const double s = in.points.x[last.point] - in.g.deck_front_x;
  double sum = 0;
  for (int p = 0; p < nominal.count(); ++p) {
    nominal.rows[p].x -= s;
    corroded.rows[p].x -= s;
    sum += nominal.rows[p].x;
  }
  corroded.x_sum = sum;
  const double centre = centre_is_mean ? r(sum / nominal.count(), 3) : 0.0;
  corroded.centre = nominal.centre = centre;
  for (int p = 0; p < nominal.count(); ++p) corroded.rows[p].x = centre - nominal.rows[p].x;
}

}  // namespace krq::pile_reaction
