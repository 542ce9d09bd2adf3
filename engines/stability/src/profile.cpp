/*
 * Builds, for one check level and one load case, a table of soil rows running down the wall, with
 * earth and residual water pressure at the top and bottom of each row. build_check_profile drives
 * the calculation: it splits rows at the water level and the action points, sets face angles, sums
 * the load downward, then splits again where cohesive pressure passes through zero. The order
 * matters, because later steps read fields such as gamma, theta and p that earlier ones wrote into
 * the rows. Unusable geometry or settings end in frame::fail.
 */
#include "krq/stability/profile.hpp"

#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::stability {

namespace {

double rnd(double x, int n) { return frame::round_decimal(x, static_cast<double>(n)); }
double r3(double x) { return rnd(x, 3); }
double atan_deg(double v) { return std::atan(v) / deg_to_rad; }

}  // namespace

// Rebuilds the load sums that apparent_kh_layer reads for row i. sums[0] is the weight above the
// water level; sums[1] and sums[2] cover water_row down to the row before i, by gamma_sat and by
// gamma. Rows starting above the water level keep zeros, and a negative water_row leaves the last
// two at zero.
void residual_water_sums(EarthPressureProfile& pr, int i, int water_row, double rwl_depth) {
  const int n = pr.count();
  ProfileRow& row = pr.rows[i];
  row.sums = {};
  if (row.top < rwl_depth) return;
  for (int m = pr.index[0]; m < n && pr.rows[m].top < rwl_depth; ++m) {
    row.sums[0] += r3(pr.rows[m].thickness * pr.rows[m].gamma);
  }
  for (int m = std::max(water_row, 0); water_row >= 0 && m < i; ++m) {
    row.sums[1] += r3(pr.rows[m].thickness * pr.rows[m].gamma_sat);
    row.sums[2] += r3(pr.rows[m].thickness * pr.rows[m].gamma);
  }
}

const char* case_word(int case_) { return case_ == 0 ? "常時" : "地震時"; }

// gamma, q, case_ and the pressures are not set here. The first insert_level pass fills gamma, so
// layer_intensities cannot run on this result directly.
EarthPressureProfile profile_from_soil(const SoilTable& soil) {
  EarthPressureProfile pr;
  pr.delta = soil.delta;
  pr.beta = soil.beta;
  for (const auto& l : soil.layers) {
    ProfileRow r;
    r.face_x = l.face_x;
    r.kind = l.kind;
    r.top = l.top;
    r.bottom = l.bottom;
    r.thickness = l.thickness;
    r.gamma_sat = l.gamma_sat;
    r.gamma_t = l.gamma_t;
    r.gamma_sub = l.gamma_sub;
    r.phi = l.phi;
    r.theta = l.theta;
    r.c0 = l.c0;
    r.k = l.k;
    pr.rows.push_back(r);
  }
  return pr;
}

void copy_profile_row(const EarthPressureProfile& src, int sr, EarthPressureProfile& dst, int dr) {
  if (dr >= dst.count()) dst.rows.resize(dr + 1);
  dst.rows[dr] = src.rows[sr];
}

// Copies src to dst with the row containing z cut in two, and returns the index of the lower part.
// It returns 0 when nothing was cut; a real cut is at least 1, since the upper part precedes it.
// dst is written either way. With first_pass set, rows above z take gamma_t and rows below take
// gamma_sub.
int insert_level(bool first_pass, const EarthPressureProfile& src, EarthPressureProfile& dst,
                 double z) {
  EarthPressureProfile out;
  out.case_ = src.case_;
  out.delta = src.delta;
  out.beta = src.beta;
  out.q = src.q;
  out.index = src.index;
  out.zero_count = src.zero_count;
  out.level = src.level;
  int split = 0;
  for (const auto& row : src.rows) {
    const double t = row.top;
    double b = row.bottom;
    double zz = z;
    // A level within 0.00001 of a row's bottom counts as that bottom, so a row from 4.0 to 5.0 is
    // not cut at 4.999999.
    if (std::fabs(zz - b) < 0.00001) zz = b;
    if (zz > t && zz >= b) {
      out.rows.push_back(row);
      if (first_pass) out.rows.back().gamma = row.gamma_t;
    } else if (zz <= t && zz < b) {
      out.rows.push_back(row);
      if (first_pass) out.rows.back().gamma = row.gamma_sub;
    } else if (t < zz && zz < b) {
      // Both parts meet at the interpolated pressure: with 10 at depth 2 and 30 at depth 6, a cut
      // at 3 gives 15. Fields not reset below, such as f1, f2 and sums, still describe the uncut
      // row.
      double pz = 0.0;
      frame::interpolate_linear(t, row.p[0], b, row.p[1], zz, pz);
      ProfileRow upper = row, lower = row;
      upper.bottom = zz;
      upper.thickness = zz - t;
      upper.p[1] = pz;
      lower.top = zz;
      lower.thickness = b - zz;
      lower.p[0] = pz;
      if (first_pass) {
        upper.gamma = row.gamma_t;
        lower.gamma = row.gamma_sub;
      }
      out.rows.push_back(upper);
      split = static_cast<int>(out.rows.size());
      out.rows.push_back(lower);
      // index holds row numbers, so entries from the new lower row onward move by one to stay on
      // the same soil. An entry on the cut row stays with its upper part.
      for (auto& ix : out.index) {
        if (ix >= split) ++ix;
      }
    } else {
      break;  // a row without thickness ends the copy
    }
  }
  dst = std::move(out);
  return split;
}

// Mononobe-Okabe coefficient, active for sw = 1 and passive for sw = 2, with s flipping the signs
// that differ. Angles are in degrees, zeta included. For phi = 30 and the other angles zero, r1 is
// 0.25: active gives 0.75 / 1.5^2 = 0.333 with zeta 60, passive 0.75 / 0.5^2 = 3 with zeta 30.
// After a false return, k and zeta must not be used.
bool earth_pressure_coefficient(int sw, double phi, double theta, double beta, double delta,
                                double theta_k, double& k, double& zeta) {
  if (sw != 1 && sw != 2) {
    frame::fail(platform::c_format("(ERROR)-主動か受動か判断できません  sw = %d", sw));
  }
  const double s = sw == 1 ? 1.0 : -1.0;
  const double f = phi * deg_to_rad, t = theta * deg_to_rad, b = beta * deg_to_rad,
               d = delta * deg_to_rad, tk = theta_k * deg_to_rad;
  const double cdt = std::cos(d + t + s * tk);
  const double r1 = std::sin(f + s * d) * std::sin(f - s * b - tk) / (cdt * std::cos(t - b));
  const double r2 = std::sin(f + s * d) * std::cos(t + d + s * tk) / (std::cos(t - b) * std::sin(f - s * b - tk));
  // The negated comparisons reject NaN as well as negative values before the square roots are
  // taken.
  if (!(r1 >= 0.0) || !(r2 >= 0.0)) return false;
  const double den = 1.0 + s * std::sqrt(r1);
  k = std::pow(std::cos(f - s * t - tk), 2) /
      (std::cos(tk) * std::pow(std::cos(t), 2) * cdt * den * den);
  const double a = f + s * (d + t - b);
  const double m = std::sqrt(r2) / std::cos(a) - s * std::tan(a);
  zeta = beta + std::atan(1.0 / m) / deg_to_rad;
  return std::isfinite(k) && std::isfinite(zeta);
}

// Doubling, rounding and halving gives steps of 0.05: 0.137 becomes 0.274, then 0.3, then 0.15.
double round_apparent(const Settings& s, double k) {
  return s.apparent_rounding == 0 ? rnd(k, 2) : rnd(2.0 * k, 1) * 0.5;
}

// A gamma of 20 doubles kh. The factor grows without limit as gamma nears 10 and is negative below
// it, hence the refusal.
double kh_by_gamma(const Settings& s, double gamma) {
  if (gamma <= 10.0) frame::fail("(ERROR)-震度の計算でγが 10.0 以下になっています.");
  return gamma / (gamma - 10.0) * s.kh;
}

// Scales kh by the load with water pressure over the load without it. layer_intensities passes sv
// with the surcharge and e without, so q is the surcharge. With e = 50, q = 10, gamma_w = 10 and h
// = 4 the factor is 100 / 60 = 1.67.
SeismicAt apparent_kh_overburden(const Settings& s, double water_depth, double z, double sv,
                                 double e, double gamma_sat) {
  SeismicAt r;
  const double h = z - water_depth;
  if (h >= 0.0) {
    r.aux = r3(h * s.gamma_w);
    const double q = sv - e;
    double k;
    // At the top of the first row e is zero, and the ratio would rest on the surcharge alone or
    // divide by zero.
    if (e >= 0.00001) {
      k = (e + s.gamma_w * h + q) / (e + q) * s.kh;
    } else {
      k = s.overburden_switch != 0 ? s.kh : kh_by_gamma(s, gamma_sat);
    }
    r.kh = round_apparent(s, k);
  } else {
    r.kh = s.kh;
  }
  r.theta_k = rnd(atan_deg(r.kh), 1);
  return r;
}

SeismicAt apparent_kh_unit_weight(const Settings& s, const ProfileRow& row) {
  SeismicAt r;
  // Exact comparison works because insert_level copies gamma unchanged from gamma_t or gamma_sub.
  if (row.gamma != row.gamma_t) {
    r.aux = -1.0;
    r.kh = round_apparent(s, kh_by_gamma(s, row.gamma_sat));
  } else {
    r.kh = s.kh;
  }
  r.theta_k = rnd(atan_deg(r.kh), 1);
  return r;
}

// Load ratio at mid-height of the row, with numerator and denominator both doubled, so top and
// bottom get the same value. With q = 10, sums of 36, 0 and 0, thickness 3 and unit weights 20 and
// 10, the factor is 152 / 122 = 1.25.
SeismicAt apparent_kh_layer(const Settings& s, const ProfileRow& row, double q) {
  SeismicAt r;
  if (row.gamma != row.gamma_sub) {
    r.kh = s.kh;
  } else {
    r.aux = -1.0;
    const double a = row.sums[0], sa = row.sums[1], sb = row.sums[2], t = row.thickness;
    r.kh = round_apparent(s, (2.0 * (a + sa + q) + row.gamma_sat * t) /
                                 (2.0 * (q + a + sb) + t * row.gamma_sub) * s.kh);
  }
  r.theta_k = rnd(atan_deg(r.kh), 1);
  return r;
}

SeismicAt seismic_at(const Settings& s, const EarthPressureProfile& pr, int i, int j, double sv,
                     double e, bool sandy) {
  const ProfileRow& row = pr.rows[i];
  const double z = j == 0 ? row.top : row.bottom;
  const bool top_at_rwl = j == 0 && std::fabs(row.top - s.rwl_depth) < 0.00001;
  SeismicAt r;
  switch (s.apparent_method) {
    case 0:
      // A row ending exactly at the water level keeps kh at its bottom, while the next row's top
      // at that depth takes apparent_k.
      r.kh = (top_at_rwl || z > s.rwl_depth) ? s.apparent_k : s.kh;
      r.theta_k = rnd(atan_deg(r.kh), 1);
      break;
    case 1: {
      const double first_top = pr.rows.empty() ? 0.0 : pr.rows[0].top;
      const double wd = s.rwl_depth < first_top ? first_top : s.rwl_depth;
      r = apparent_kh_overburden(s, wd, z, sv, e, row.gamma_sat);
      break;
    }
    case 2:
      r = apparent_kh_unit_weight(s, row);
      break;
    case 3:
      r = apparent_kh_layer(s, row, pr.q);
      break;
    default:
      r.kh = s.kh;
      r.theta_k = rnd(atan_deg(r.kh), 1);
      break;
  }
  // With the design coefficient on both sides of the water level, the top of the row that
  // begins at it takes the design coefficient.
  const bool method_applies = s.apparent_method == 0 || s.apparent_method == 2 ||
                              (sandy && s.apparent_method == 3);
  if (s.rwl_seismic == 2 && method_applies && top_at_rwl) {
    r.kh = s.kh;
    r.theta_k = rnd(atan_deg(r.kh), 1);
  }
  return r;
}

namespace {

[[noreturn]] void coefficient_fault(const EarthPressureProfile& pr, int i, const char* side) {
  frame::fail(platform::c_format(
      "(ERROR)-土圧係数の計算で√内が負になります.  検討点 = %d  %s  %s  土層 = %d  φ = %.1f",
      pr.level + 1, case_word(pr.case_), side, i + 1, pr.rows[i].phi));
}

}  // namespace

// Goes down the rows once, carrying sv, the load with surcharge, and e, the load without it.
// gamma, theta and q must be set beforehand. Rows of kind 1 use the coefficient from phi, the
// others use cohesion.
void layer_intensities(const Settings& s, EarthPressureProfile& pr) {
  const int n = pr.count();
  int rwl_row = -1;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(pr.rows[i].top - s.rwl_depth) < 0.0001) {
      rwl_row = i;
      break;
    }
  }
  if (s.rwl_depth < 0.0) rwl_row = pr.index[0];
  double sv = pr.q, e = 0.0;
  for (int i = 0; i < n; ++i) {
    ProfileRow& row = pr.rows[i];
    residual_water_sums(pr, i, rwl_row, s.rwl_depth);
    for (int j = 0; j < 2; ++j) {
      // A row's own weight counts only at its bottom. With q = 10 and a first row 2 thick at gamma
      // 18, sv is 10 at the top and 46 at the bottom.
      if (j == 1) {
        sv += r3(row.thickness * row.gamma);
        e += r3(row.thickness * row.gamma);
      }
      const double z = j == 0 ? row.top : row.bottom;
      row.sv[j] = sv;
      if (row.kind == 1) {
        if (pr.case_ == 1) {
          const SeismicAt k = seismic_at(s, pr, i, j, sv, e, true);
          row.aux[j] = k.aux;
          row.kh[j] = k.kh;
          row.theta_k[j] = k.theta_k;
        } else {
          row.aux[j] = row.kh[j] = row.theta_k[j] = 0.0;
        }
        double kk = 0.0, zeta = 0.0;
        if (!earth_pressure_coefficient(1, row.phi, row.theta, pr.beta, pr.delta,
                                        row.theta_k[j], kk, zeta)) {
          coefficient_fault(pr, i, "主働側");
        }
        row.kcos[j] = rnd(std::cos((pr.delta + row.theta) * deg_to_rad) * kk, 4);
        row.p[j] = r3(sv * row.kcos[j]);
        row.zeta[j] = rnd(zeta, 1);
      } else {
        row.c[j] = r3(frame::linear_in_depth(row.c0, row.k, z));
        const double c = row.c[j];
        bool uses1 = false, uses2 = false;
        if (pr.case_ == 1) {
          SeismicAt k = seismic_at(s, pr, i, j, sv, e, false);
          if (z >= s.seabed10_depth) k.kh = k.theta_k = 0.0;
          row.aux[j] = k.aux;
          row.kh[j] = k.kh;
          row.theta_k[j] = k.theta_k;
          const double tk = k.theta_k * deg_to_rad;
          const int choice = s.pressure_formula;
          double zeta;
          if (choice == 1 || choice == 2) {
            // The angle follows from tan^2(zeta) = f. With tan(tk) = 0.2, sv = 90, q = 10 and c =
            // 40, f is 1 - 0.2 * 50 / 40 = 0.75 and zeta is 40.9. A cohesion near zero is not
            // divided by; it gives -1 and, like a negative f, leads to the default angle and mark
            // 1.
            const double f = c > 0.001 ? 1.0 - std::tan(tk) * ((sv + pr.q) / 2.0) / c : -1.0;
            if (f >= 0.0) {
              zeta = rnd(atan_deg(std::sqrt(f)), 1);
              row.mark[j] = 0;
            } else {
              zeta = s.default_angle[1];
              row.mark[j] = 1;
            }
          } else {
            zeta = s.default_angle[1];
            row.mark[j] = 0;
          }
          row.zeta[j] = zeta;
          row.angle_used[j] = zeta;
          if (choice == 1 || choice == 2) {
            const double zr = zeta * deg_to_rad;
            const double den = std::cos(tk) * std::sin(zr);
            const double s2 = std::sin(2.0 * zr);
            // An angle of zero makes the divisors vanish, so v is checked below before it is
            // stored.
            const double v = sv * std::sin(zr + tk) / den - 2.0 * c / s2;
            if (std::fabs(den) < 1e-8 || std::fabs(s2) < 1e-8 || !std::isfinite(v)) {
              frame::fail(platform::c_format(
                  "(ERROR)-粘性土の崩壊角 ζ = %.1f では土圧を計算できません.  検討点 = %d  %s  土層 = %d",
                  zeta, pr.level + 1, case_word(pr.case_), i + 1));
            }
            row.f1[j] = r3(v);
            uses1 = true;
          } else {
            row.f1[j] = unused_formula;
          }
          uses2 = choice == 1 || choice == 3;
          row.f2[j] = uses2 ? r3(cohesive_lower_factor * sv) : unused_formula;
          // Above seabed10_depth the one formula in use also replaces the other's placeholder. The
          // larger value stays the same, and zero_crossings finds computed values in both f1 and
          // f2.
          if (z < s.seabed10_depth) {
            if (choice == 2) {
              row.f2[j] = row.f1[j];
              uses2 = uses1;
            }
            if (choice == 3) {
              row.f1[j] = row.f2[j];
              uses1 = uses2;
            }
          }
        } else {
          row.aux[j] = row.kh[j] = row.theta_k[j] = 0.0;
          row.zeta[j] = row.angle_used[j] = s.default_angle[0];
          const int m = s.cohesive_normal_method;
          uses1 = m == 0 || m == 1;
          uses2 = m == 0 || m == 2;
          row.f1[j] = uses1 ? r3(sv - 2.0 * c) : unused_formula;
          row.f2[j] = uses2 ? r3(cohesive_lower_factor * sv) : unused_formula;
        }
        // The intensity is the larger of the formulas in use; the placeholder written for
        // a formula not in use never takes part, whatever its value.
        if (uses1 && uses2) {
          row.p[j] = row.f1[j] < row.f2[j] ? row.f2[j] : row.f1[j];
        } else if (uses1 || uses2) {
          row.p[j] = uses1 ? row.f1[j] : row.f2[j];
        } else {
          frame::fail(platform::c_format(
              "(ERROR)-粘性土の土圧を計算する式がありません.  検討点 = %d  %s  土層 = %d",
              pr.level + 1, case_word(pr.case_), i + 1));
        }
        // In the enabled depth bands, pressure may not fall within a row: 42 at the top and 38 at
        // the bottom become 42 and 42. This waits for j = 1, when both values exist.
        if (j == 1) {
          const double b = row.bottom;
          const bool upper_band = b > s.seabed_depth && b <= s.seabed10_depth && s.clay_check_upper != 0;
          const bool deep_band = b > s.seabed10_depth && s.clay_check_deep != 0;
          if ((upper_band || deep_band) && row.p[1] < row.p[0]) row.p[1] = row.p[0];
        }
      }
    }
  }
}

// Gives the rows between neighbouring action points one face angle. The row index only moves
// forward, so points must come in order of depth, and each must already be the top of a row. Rows
// from the last point down keep the theta of the soil table.
void face_angles(const GoganInput& in, EarthPressureProfile& pr, int level) {
  const CheckLevel& c = in.checks[level];
  int row = 0;
  int prev_row = -1;
  double x1 = 0.0, z1 = 0.0;
  for (std::size_t k = 0; k < c.action_points.size(); ++k) {
    const int pt = c.action_points[k];
    const double x2 = in.points.x[pt];
    const double z2 = frame::depth_below_datum(in.points.y[pt]);
    while (row < pr.count() && !(std::fabs(pr.rows[row].top - z2) < 0.00001)) ++row;
    if (row >= pr.count()) frame::fail("(ERROR)-土層の数を越えても土圧作用面の最下端と一致しません.");
    if (k > 0) {
      if (std::fabs(z2 - z1) < 0.00001) {
        frame::fail(platform::c_format(
            "(ERROR)-検討点 %d の土圧作用点 %d と %d が同じ深さにあるため土圧作用面の傾きが求まりません.",
            level + 1, static_cast<int>(k), static_cast<int>(k + 1)));
      }
      // face_x below follows the rounded angle: 1 across in 4 down gives 14.04, kept as 14.0.
      const double theta = rnd(atan_deg((x2 - x1) / (z2 - z1)), 1);
      for (int r = prev_row; r < row; ++r) {
        pr.rows[r].theta = theta;
        pr.rows[r].face_x = x1 + std::tan(theta * deg_to_rad) * (pr.rows[r].top - z1);
      }
    }
    prev_row = row;
    x1 = x2;
    z1 = z2;
  }
}

// Looks for cohesive rows whose f1 turns from zero or less to positive. zero_mark is 1 for a
// crossing, -1 where f1 starts at or below zero without one, and 0 for rows passed over. The
// caller does the cutting, since this loop holds references into the rows.
int zero_crossings(EarthPressureProfile& pr, std::vector<double>& depths) {
  int count = 0;
  for (auto& row : pr.rows) {
    row.zero_mark = 0;
    if (row.kind == 1 || (row.f2[0] > 0.0 && row.f2[1] > 0.0)) continue;
    if (row.f1[0] > 0.0) continue;
    row.zero_mark = -1;
    if (row.f1[1] > 0.0 && (row.p[0] > 0.0 || row.p[1] > 0.0)) {
      row.zero_mark = 1;
      const double t = row.top, b = row.bottom;
      // The divisor is positive because f1[1] > 0 and f1[0] <= 0. Values of -10 at depth 2 and 30
      // at depth 6 give 6 - 30 * 4 / 40 = 3.
      row.zero_depth = b - row.f1[1] * (b - t) / (row.f1[1] - row.f1[0]);
      depths.push_back(row.zero_depth);
      ++count;
    }
  }
  return count;
}

// Negative pressures become zero too, so this must follow the cuts at zero crossings, which
// interpolate between the signed values.
void clear_small_pressures(EarthPressureProfile& pr) {
  for (auto& row : pr.rows) {
    for (auto& p : row.p) {
      if (p < 0.0001) p = 0.0;
    }
  }
}

// Pressure grows linearly from zero at rwl to e at lwl and stays at e below. With rwl = 1, lwl = 3
// and gamma_w = 10, e is 20 and depth 2 gets 10. Equal levels give zero without dividing by their
// difference.
void residual_water_pressure(const Settings& s, EarthPressureProfile& pr) {
  const double rwl = s.rwl_depth, lwl = s.lwl_depth;
  const double e = r3((lwl - rwl) * s.gamma_w);
  const bool same = std::fabs(lwl - rwl) < 1e-12;
  auto at = [&](double z) {
    if (same) return 0.0;
    return z <= lwl ? r3(e * (z - rwl) / (lwl - rwl)) : r3(e);
  };
  for (auto& row : pr.rows) {
    row.water = {};
    if (row.top < rwl) continue;
    row.water[0] = std::fabs(row.top - rwl) < 0.0001 ? 0.0 : at(row.top);
    row.water[1] = at(row.bottom);
  }
}

EarthPressureProfile build_check_profile(const GoganInput& in, int case_, int level,
                                         int last_level) {
  const Settings& s = in.s;
  EarthPressureProfile base = profile_from_soil(in.soil);
  base.level = level;
  EarthPressureProfile pr;
  // This pass comes first because it sets gamma and makes the water level a row boundary.
  insert_level(true, base, pr, s.rwl_depth);
  pr.case_ = case_;
  pr.q = s.surcharge[case_ == 1 ? 1 : 0];
  const CheckLevel& c = in.checks[level];
  for (int pt : c.action_points) {
    EarthPressureProfile copy;
    if (insert_level(false, pr, copy, frame::depth_below_datum(in.points.y[pt])) != 0) {
      pr = std::move(copy);
    }
  }
  if (level != last_level) {
    const double b = frame::depth_below_datum(in.points.y[c.point]);
    // Keeps one row more than those starting above b, so the row that begins at the check point
    // survives for face_angles to match. With tops 0, 2, 5 and 8, index[0] = 0 and b = 5, count is
    // 3 and only the last row goes.
    int count = pr.index[0] + 1;
    for (int i = pr.index[0]; i < pr.count() && pr.rows[i].top < b; ++i) ++count;
    // The cut keeps at most the rows that exist.
    if (count < pr.count()) pr.rows.resize(count);
  }
  face_angles(in, pr, level);
  layer_intensities(s, pr);
  std::vector<double> depths;
  pr.zero_count = zero_crossings(pr, depths);
  for (double z : depths) {
    EarthPressureProfile copy;
    if (insert_level(false, pr, copy, z) != 0) pr = std::move(copy);
  }
  clear_small_pressures(pr);
  residual_water_pressure(s, pr);
  return pr;
}

}  // namespace krq::stability
