/*
 * Computes the failure angles, earth pressure coefficients and pressure intensities of sandy and
 * cohesive layers, for the normal case (index 0) and the seismic case. The lower-level functions
 * work on single values in radians and keep no state between calls; the row functions fill the
 * layer tables from them. For a seismic row the order matters: the seismic coefficients and theta
 * come first, the failure angles are derived from them, and only then is the surcharge of the row
 * set. The modified Okabe intensity in turn reads the failure angles already stored in its row.
 * Unsolvable geometry is reported through the message helpers, while a cohesive angle without a
 * solution is handed back as a negative number for the caller to resolve.
 */
#include "krq/earth_pressure/coefficients.hpp"

#include <cmath>
#include <string>

#include "krq/earth_pressure/messages.hpp"
#include "krq/earth_pressure/seismic.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::earth_pressure {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double quarter_pi = 0.7853981633974483;

double radians(double degrees) { return degrees * pi / 180.0; }
double round3(double x) { return frame::round_decimal(x, 3); }

// Coulomb's wedge has no solution when the friction cannot hold the wedge at all (for
// example φ ≤ β + θ on the active side): the formulas would divide by zero or take the
// root of a meaningless value, so such a layer is refused.
void require_positive(double denominator, const char* what) {
  // Written as a negated comparison so that a NaN, for which every comparison is false, is refused
  // along with zero and negative values.
  if (!(denominator > 1e-12)) {
    frame::fail(std::string("(ERROR)-") + what +
                "の計算式の分母が0以下になりました.\n\n内部摩擦角φが地表面傾斜角β・合成角θに対して小さすぎます.");
  }
}

// These four questions offer to go on with 0.0, so the code after ask_or_stop has to use exactly
// that value: the angle functions return 0.0, the coefficient functions set the term under the
// root to 0.0.
const char* const ask_active_angle =
    "砂質土主働崩壊角計算式の√内が負の値になりました．\n\n        主働崩壊角を0.0として計算を続行しますか？";
const char* const ask_passive_angle =
    "砂質土受働崩壊角計算式の√内が負の値になりました．\n\n        受働崩壊角を0.0として計算を続行しますか？";
const char* const ask_active_coefficient =
    "主働土圧係数計算式の√内が負の値になりました．\n\n      0.0として計算を続行しますか？";
const char* const ask_passive_coefficient =
    "受働土圧係数計算式の√内が負の値になりました．\n\n      0.0として計算を続行しますか？";

}  // namespace

// Takes and returns radians but rounds in degrees. n = 0 does not mean whole degrees: the angle is
// scaled by 3600 and rounded to whole seconds of arc. With n = 1 it is rounded to 0.1 degree, so
// 52.34 degrees becomes 52.3.
double round_angle(double x, int n) {
  const double s = n == 0 ? 3600.0 : 1.0;
  const double r = frame::round_decimal(x * 180.0 / pi * s, n);
  return r / s * pi / 180.0;
}

// Finds x, the cotangent of the angle between the failure plane and the ground surface, and adds
// beta to the angle recovered from it. With phi = 30 degrees and the other angles 0, v is 1 and o
// is 30 degrees; the active side gives x = 1.1547 - 0.5774 = 0.5774 and a plane at 60 degrees, the
// passive side x = 1.1547 + 0.5774 = 1.7321 and a plane at 30 degrees.
double sandy_failure_angle(double beta, double phi, double delta, double psi, double theta,
                           int side) {
  double v = 0.0, o = 0.0;
  if (side == active_side) {
    const double den = std::sin(phi - beta - theta) * std::cos(psi - beta);
    // Both factors are tested separately, because two negative factors would give a positive
    // product and slip through a test of den alone.
    require_positive(std::sin(phi - beta - theta), "砂質土主働崩壊角");
    require_positive(std::cos(psi - beta), "砂質土主働崩壊角");
    v = std::sin(phi + delta) * std::cos(psi + delta + theta) / den;
    if (v < 0.0) {
      ask_or_stop(ask_active_angle);
      return 0.0;
    }
    o = phi + delta + psi - beta;
  } else {
    const double den = std::sin(phi + beta - theta) * std::cos(psi - beta);
    require_positive(std::sin(phi + beta - theta), "砂質土受働崩壊角");
    require_positive(std::cos(psi - beta), "砂質土受働崩壊角");
    v = std::sin(phi - delta) * std::cos(psi + delta - theta) / den;
    if (v < 0.0) {
      ask_or_stop(ask_passive_angle);
      return 0.0;
    }
    o = phi - delta - psi + beta;
  }
  // The absolute value is tested because o may lie beyond 90 degrees, where the cosine is negative
  // but the division below is still defined.
  require_positive(std::fabs(std::cos(o)), side == active_side ? "砂質土主働崩壊角" : "砂質土受働崩壊角");
  const double x = side == active_side ? std::sqrt(v) / std::cos(o) - std::tan(o)
                                       : std::sqrt(v) / std::cos(o) + std::tan(o);
  // x = 0 is the limit of a vertical plane: atan(1/x) tends to π/2.
  const double zeta = beta + (x == 0.0 ? pi / 2.0 : std::atan(1.0 / x));
  return require_finite(zeta, "砂質土の崩壊角");
}

// Returns the horizontal component of the active coefficient, rounded to 4 decimals. With phi = 30
// degrees and the other angles 0, v = 0.25, one = 1.5 and ka = 0.75 / 2.25, which gives 0.3333.
double active_coefficient(double beta, double phi, double delta, double psi, double theta) {
  const double den = std::cos(delta + psi + theta) * std::cos(psi - beta);
  require_positive(std::sin(phi - beta - theta), "主働土圧係数");
  require_positive(std::cos(delta + psi + theta), "主働土圧係数");
  require_positive(std::cos(psi - beta), "主働土圧係数");
  require_positive(std::cos(theta) * std::cos(psi) * std::cos(psi), "主働土圧係数");
  double v = std::sin(phi + delta) * std::sin(phi - beta - theta) / den;
  // The guards above leave every other factor positive, so v turns negative only through sin(phi +
  // delta).
  if (v < 0.0) {
    ask_or_stop(ask_active_coefficient);
    v = 0.0;
  }
  const double c = std::cos(phi - psi - theta);
  const double one = 1.0 + std::sqrt(v);
  const double ka = c * c /
                    (std::cos(theta) * std::cos(psi) * std::cos(psi) *
                     std::cos(delta + psi + theta) * one * one);
  // The coefficient is used as its horizontal component.
  return frame::round_decimal(require_finite(ka, "主働土圧係数") * std::cos(delta + psi), 4);
}

// Passive counterpart of active_coefficient, with the root subtracted instead of added. With phi =
// 30 degrees and the other angles 0, one = 1 - 0.5 and kp = 0.75 / 0.25 = 3.0.
double passive_coefficient(double beta, double phi, double delta, double psi, double theta) {
  const double den = std::cos(delta + psi - theta) * std::cos(psi - beta);
  require_positive(std::sin(phi + beta - theta), "受働土圧係数");
  require_positive(std::cos(delta + psi - theta), "受働土圧係数");
  require_positive(std::cos(psi - beta), "受働土圧係数");
  require_positive(std::cos(theta) * std::cos(psi) * std::cos(psi), "受働土圧係数");
  double v = std::sin(phi - delta) * std::sin(phi + beta - theta) / den;
  if (v < 0.0) {
    ask_or_stop(ask_passive_coefficient);
    v = 0.0;
  }
  const double c = std::cos(phi + psi - theta);
  const double one = 1.0 - std::sqrt(v);
  // v = 1 makes this factor zero, and it stands squared in the denominator of kp.
  require_positive(std::fabs(one), "受働土圧係数");
  const double kp = c * c /
                    (std::cos(theta) * std::cos(psi) * std::cos(psi) *
                     std::cos(delta + psi - theta) * one * one);
  return frame::round_decimal(require_finite(kp, "受働土圧係数") * std::cos(delta + psi), 4);
}

// The delta argument is not used: a k from the coefficient functions above already contains
// cos(delta + psi). With k = 0.3333, overburden 50, w = 10 and psi = beta = 0 the result is
// 19.998.
double sandy_intensity(double k, double overburden, double w, double /*delta*/, double psi,
                       double beta) {
  require_positive(std::cos(psi - beta), "砂質土の土圧強度");
  return round3(k * (overburden + w * std::cos(psi) / std::cos(psi - beta)));
}

double cohesive_passive_intensity(double overburden, double w, double c) {
  return round3(overburden + w + 2.0 * c);
}

// Returns the angle in radians, or a negative number when there is none: -1 for soil practically
// without cohesion, otherwise the negative term under the root itself. Callers may rely on its
// sign only. For method 0 with c = 20, overburden 100, w = 10 and tan(theta) = 0.2, r = 1 - 0.2 *
// 120 / 40 = 0.4 and the angle is about 32.3 degrees; with overburden 200 r is -0.1 and no angle
// exists.
double cohesive_seismic_failure_angle(int notice, double level, double overburden, double w,
                                      double c, double theta, int method, int formula_choice,
                                      double default_angle_deg) {
  // Formula choice 3 takes the default angle before cohesion is looked at, so it also answers for
  // soil with c = 0.
  if (method == 0 && formula_choice == 3) return radians(default_angle_deg);
  if (c < 0.00001) return -1.0;
  double r = 0.0;
  if (method == 0) {
    r = 1.0 - std::tan(theta) * (overburden + 2.0 * w) / (2.0 * c);
    if (r >= 0.0) return std::atan(std::sqrt(r));
  } else {
    const double s = overburden + w;
    // With no load at the point the cohesion term grows without bound and the angle tends
    // to π/4.
    if (!(std::fabs(s) > 1e-12)) return quarter_pi;
    const double a = std::sin(theta) + 2.0 * c * std::cos(theta) / s;
    r = a * a - std::sin(theta) * std::sin(theta);
    if (r >= 0.0) return (pi / 2.0 - std::atan(std::sin(theta) / std::sqrt(r))) / 2.0;
  }
  if (notice == 1) {
    const std::string lv = platform::c_format("%1.3lf", level);
    const std::string text =
        method == 0 ? "【土層 " + lv +
                          "m】\n\n基準の方法による計算式の√内が負の値になりました．\n\n指定の崩壊角計算方法で処理を続行します．"
                    : "【土層 " + lv +
                          "m】\n\n岡部の式による計算式の√内が負の値になりました．\n\n      指定の崩壊角計算方法で処理を続行します．";
    frame::notice_box("（地震時）粘性土崩壊角計算", text, platform::BoxIcon::warning);
  }
  return r;
}

// Only the formulas that the chosen method evaluates receive a value; the other stays empty. Where
// both are evaluated, the larger is adopted. With s = 100, c = 20 and kc = 0.5 the values are 60
// and 50, so 60 is adopted; with s = 60 they are 20 and 30, so 30 is adopted.
cohesive_intensity cohesive_active_intensity(int case_index, double depth_below_seabed,
                                             double overburden, double w, double c, double zeta,
                                             double theta, int band_flag, int normal_method,
                                             double kc, int formula_choice, int band_method,
                                             double lambda) {
  const double s = overburden + w;
  cohesive_intensity out;
  double adopted = 0.0;
  if (case_index == 0) {
    if (normal_method == 0) {
      out.formula1 = s - 2.0 * c;
      out.formula2 = kc * s;
      adopted = *out.formula2 > *out.formula1 ? *out.formula2 : *out.formula1;
    } else if (normal_method == 1) {
      out.formula1 = s - 2.0 * c;
      adopted = *out.formula1;
    } else {
      out.formula2 = kc * s;
      adopted = *out.formula2;
    }
  } else {
    // Deeper than 10 m below the seabed the cohesive soil is taken without seismic action.
    const bool normal_formulas =
        depth_below_seabed >= 10.0 - 1e-9 ||
        (depth_below_seabed > 0.0001 && band_flag == 1 && (band_method == 1 || band_method == 4));
    // The second condition extends the normal formulas upward into the 10 m band for band methods
    // 1 and 4 when band_flag is 1; a point within 0.0001 m of the seabed still takes the seismic
    // ones. The selector here is formula_choice, not normal_method, which counts only in the
    // normal case.
    if (normal_formulas) {
      if (formula_choice == 1) {
        out.formula1 = s - 2.0 * c;
        out.formula2 = kc * s;
        adopted = *out.formula2 > *out.formula1 ? *out.formula2 : *out.formula1;
      } else if (formula_choice == 2) {
        out.formula1 = s - 2.0 * c;
        adopted = *out.formula1;
      } else {
        out.formula2 = kc * s;
        adopted = *out.formula2;
      }
    } else {
      // The seismic formula divides by sin(zeta). The test also catches the negative numbers with
      // which cohesive_seismic_failure_angle marks a missing angle.
      if (zeta < 0.0001) {
        fail_error_caption(
            "地震時粘性土の崩壊角が0.0のため土圧が計算できません.\n\n崩壊角既定値が0.0の可能性があります.");
      }
      // With theta = 0 and zeta = 45 degrees this reduces to s - 2 * lambda * c, which for lambda
      // = 1 is the normal formula.
      const auto seismic = [&] {
        const double p = s * std::sin(zeta + theta) / (std::cos(theta) * std::sin(zeta)) -
                         lambda * c / (std::cos(zeta) * std::sin(zeta));
        return require_finite(p, "地震時粘性土の土圧強度");
      };
      if (formula_choice == 1) {
        out.formula1 = seismic();
        out.formula2 = kc * s;
        adopted = *out.formula2 > *out.formula1 ? *out.formula2 : *out.formula1;
      } else if (formula_choice == 2) {
        out.formula1 = seismic();
        adopted = *out.formula1;
      } else {
        out.formula2 = kc * s;
        adopted = *out.formula2;
      }
    }
  }
  // Rounding comes last, so the choice between the two formulas is made on unrounded values.
  out.adopted = round3(adopted);
  if (out.formula1) out.formula1 = round3(*out.formula1);
  if (out.formula2) out.formula2 = round3(*out.formula2);
  return out;
}

// Corrects in place the intensities of a layer whose bottom lies below the seabed level s in the
// seismic case; a layer ending at or above s is left alone. With s = -10 a bottom at -20 still
// belongs to the band, while one at -22 only gets the optional check that the pressure does not
// fall from top to bottom. v is the lower limit that methods 3 and 4 apply to both ends when
// compare_in_band is 1.
void seabed_band_adjust(int case_index, double top_level, double thickness, double& p_top,
                        double& p_bottom, double v, double s, int band_method,
                        int compare_in_band, int compare_below_band) {
  if (case_index == 0) return;
  const double bottom = top_level - thickness;
  if (std::fabs(bottom - s) < 0.0001 || bottom > s) return;
  if (bottom < s - 10.0) {
    if (compare_below_band == 1 && p_bottom < p_top) p_bottom = p_top;
    return;
  }
  switch (band_method) {
    case 1:
      // The entry bottom value is the one at 10 m below the seabed: take the straight line
      // from the top value to it at the layer bottom.
      p_bottom = round3(p_top + (p_bottom - p_top) * thickness / (top_level - (s - 10.0)));
      if (compare_in_band == 1 && p_bottom < p_top) p_bottom = p_top;
      break;
    case 2:
      // Method 2 compares only where the layer ends exactly at 10 m below the seabed; other layers
      // in the band keep their values.
      if (std::fabs(bottom - (s - 10.0)) < 0.0001 && compare_in_band == 1 && p_bottom < p_top) {
        p_bottom = p_top;
      }
      break;
    case 3:
      if (compare_in_band == 1) {
        if (p_top < v) p_top = v;
        if (p_bottom < v) p_bottom = v;
      }
      break;
    case 4: {
      // The entry values are those at the seabed and at 10 m below it.
      const double t = round3(p_top + (s - top_level) * (p_bottom - p_top) / 10.0);
      // Both results need the original p_top and p_bottom, so neither may be overwritten before
      // this line. With s = -10, a layer from -12 to -15 and entry values 40 and 80, t is 48 and b
      // is 60.
      const double b = round3(p_top + (s - bottom) * (p_bottom - p_top) / 10.0);
      p_top = t;
      p_bottom = b;
      if (compare_in_band == 1) {
        if (p_top < v) p_top = v;
        if (p_bottom < v) p_bottom = v;
      }
      break;
    }
    default: break;
  }
}

// Closed-form failure angle of a soil with both friction and cohesion, at the top (end 0) or
// bottom of the row. Theta, cohesion, overburden and surcharge of that end must already be in the
// row. With phi = 30 degrees and everything else 0, S = 1, D = 0 and mu = 0, so the angle is (30 +
// 90) / 2 = 60 degrees, as sandy_failure_angle gives.
double modified_okabe_failure_angle(const active_layer_row& row, int case_index, int end) {
  const double delta = row.delta[case_index];
  const double beta = row.beta, psi = row.psi, phi = row.phi;
  const double theta = end == 0 ? row.theta_top : row.theta_bottom;
  const double c = end == 0 ? row.cohesion_top : row.cohesion_bottom;
  const double sg = end == 0 ? row.overburden_top : row.overburden_bottom;
  const double w = end == 0 ? row.surcharge_top : row.surcharge_bottom;
  const double s1 = std::sin(delta + beta + theta);
  const double x1 = std::cos(theta) * std::sin(psi + phi + delta - beta) -
                    std::cos(delta + beta) * std::sin(psi - phi + theta);
  const double x2 = std::sin(delta + beta) * std::sin(psi - phi + theta) +
                    std::sin(theta) * std::sin(psi + phi + delta - beta);
  double y1 = 0.0, y2 = 0.0;
  // Without load the cohesion terms would divide by zero, so they stay 0 and the angle follows
  // from friction alone.
  if (std::fabs(sg + w) >= 0.0001) {
    // The overburden enters at half its value here but in full in modified_okabe_intensity, so the
    // two q are not interchangeable.
    const double q = sg * std::cos(psi - beta) / (2.0 * std::cos(psi)) + w;
    y1 = 2.0 * c * std::cos(psi - beta) * std::cos(phi) * std::cos(delta + beta) * std::cos(theta) / q;
    y2 = 2.0 * c * std::cos(psi - beta) * std::cos(phi) * std::sin(delta + beta) * std::cos(theta) / q;
  }
  const double S = x1 + y1, D = x2 - y2;
  const double R = S * S - s1 * s1 + D * D;
  if (R < 0.0) frame::fail("(ERROR)-修正岡部式μの計算でルートの中がマイナス値になりました.");
  // tan(mu) is a root of (S² - s1²) t² - 2 S D t + (D² - s1²) = 0. When the leading factor
  // vanishes mu is set to 90 degrees; atan2 keeps the quadrant when that factor is negative.
  const double mu = std::fabs(S * S - s1 * s1) < 0.0001
                        ? pi / 2.0
                        : std::atan2(S * D + s1 * std::sqrt(R), S * S - s1 * s1);
  return require_finite((psi + phi - mu + pi / 2.0) / 2.0, "修正岡部式の崩壊角");
}

// Stores the load term and the cohesion term of one end separately and their difference, turned
// horizontal, as the intensity. With phi = 30 degrees, zeta = 60 degrees, the other angles 0, q =
// 60 and c = 10 the terms are 20 and 11.547 and the intensity is 8.453. A negative intensity is
// not cut off here.
void modified_okabe_intensity(const active_layer_row& row, active_pressure_row& out,
                              int case_index, int end) {
  std::optional<double>& f1 = end == 0 ? out.formula1_top : out.formula1_bottom;
  std::optional<double>& f2 = end == 0 ? out.formula2_top : out.formula2_bottom;
  double& p = end == 0 ? out.intensity_top : out.intensity_bottom;
  f1 = f2 = p = 0.0;
  const double zeta = end == 0 ? row.failure_angle_top : row.failure_angle_bottom;
  // A row without a usable failure angle keeps the zeros just written, so no values of an earlier
  // pass survive.
  if (zeta < 0.0001) return;
  const double delta = row.delta[case_index];
  const double beta = row.beta, psi = row.psi, phi = row.phi;
  const double theta = end == 0 ? row.theta_top : row.theta_bottom;
  const double c = end == 0 ? row.cohesion_top : row.cohesion_bottom;
  const double sg = end == 0 ? row.overburden_top : row.overburden_bottom;
  const double w = end == 0 ? row.surcharge_top : row.surcharge_bottom;
  const double q = sg * std::cos(psi - beta) / std::cos(psi) + w;
  const double den = std::cos(psi - zeta + phi + delta) * std::sin(zeta - beta);
  const double p1 = round3(require_finite(
      q * std::sin(zeta - phi + theta) * std::cos(psi - zeta) / (std::cos(theta) * den),
      "修正岡部式の土圧強度"));
  const double pc = round3(require_finite(c * std::cos(psi - beta) * std::cos(phi) / den,
                                          "修正岡部式の粘着力項"));
  f1 = p1;
  f2 = pc;
  p = round3(std::cos(delta + psi) * (p1 - pc));
}

namespace {

// The surcharge acts from the surcharge start row downward. A negative start row means that it
// loads no row, and active method 1 has none at all.
void set_surcharge(active_layer_row& row, int i, const land_row_indices& rows,
                   const doatsu_input& in, double surcharge) {
  if (rows.surcharge_start < 0 || in.active_method == 1 || i < rows.surcharge_start) {
    row.surcharge_top = row.surcharge_bottom = 0.0;
  } else {
    row.surcharge_top = row.surcharge_bottom = surcharge;
  }
}

}  // namespace

void normal_failure_angles(active_layer_table& table, const land_row_indices& rows,
                           const doatsu_input& in) {
  const int n = static_cast<int>(table.size());
  // The last row only closes the table with its level and has no thickness to evaluate, hence i +
  // 1 < n. A negative ground_top starts the loop at row 0.
  for (int i = std::max(0, rows.ground_top); i + 1 < n; ++i) {
    active_layer_row& r = table[i];
    if (r.soil_kind == 0) {
      const double zeta = sandy_failure_angle(r.beta, r.phi, r.delta[0], r.psi, 0.0, active_side);
      r.mean_failure_angle = round_angle(zeta, 0);
      // Both roundings start from the unrounded zeta: seconds of arc for the mean angle, 0.1
      // degree for the ends.
      r.failure_angle_top = r.failure_angle_bottom = round_angle(zeta, 1);
      r.natural_failure_angle = r.phi;
    } else {
      const double zeta = radians(in.default_failure_angle_normal);
      r.mean_failure_angle = round_angle(zeta, 0);
      r.failure_angle_top = r.failure_angle_bottom = round_angle(zeta, 1);
      r.natural_failure_angle = radians(in.natural_angle_normal);
    }
    set_surcharge(r, i, rows, in, in.surcharge_normal);
  }
}

// An end with a negative angle is replaced by the default before averaging. The marker tells which
// ends had an angle of their own: 0 neither, 1 the bottom, 2 the top, 3 both.
void mean_cohesive_angle(double zt, double zb, double default_angle_deg, double& mean,
                         int& marker) {
  const double d = radians(default_angle_deg);
  if (zt < 0.0 && zb < 0.0) {
    mean = d;
    marker = 0;
  } else if (zt < 0.0) {
    mean = (d + zb) / 2.0;
    marker = 1;
  } else if (zb < 0.0) {
    mean = (zt + d) / 2.0;
    marker = 2;
  } else {
    mean = (zt + zb) / 2.0;
    marker = 3;
  }
}

// Needs theta, surcharge, overburden and cohesion of both ends in the row beforehand. Sandy rows
// average the two already rounded end angles, so 52.3 and 51.8 degrees give 52.05.
void seismic_row_failure_angles(active_layer_row& r, const doatsu_input& in) {
  if (r.soil_kind == 0) {
    r.failure_angle_top = round_angle(
        sandy_failure_angle(r.beta, r.phi, r.delta[1], r.psi, r.theta_top, active_side), 1);
    r.failure_angle_bottom = round_angle(
        sandy_failure_angle(r.beta, r.phi, r.delta[1], r.psi, r.theta_bottom, active_side), 1);
    r.mean_failure_angle = round_angle((r.failure_angle_top + r.failure_angle_bottom) / 2.0, 0);
    r.natural_failure_angle = r.phi - (r.theta_top + r.theta_bottom) / 2.0;
    return;
  }
  if (r.soil_kind != 1) return;  // the third kind is filled with its intensities
  const double s = in.design_seabed;
  const auto angle = [&](double level, double sg, double w, double c, double theta) {
    double z = cohesive_seismic_failure_angle(0, level, sg, w, c, theta, 0, in.pressure_formula,
                                              in.default_failure_angle_seismic);
    // Choice 1 retries with the second method, choices 2 and 3 take 45 degrees. Under another
    // choice, or when the retry fails too, z stays negative and mean_cohesive_angle puts in the
    // default for that end.
    if (z < 0.0) {
      if (in.negative_root_choice == 1) {
        z = cohesive_seismic_failure_angle(0, level, sg, w, c, theta, 1, in.pressure_formula,
                                           in.default_failure_angle_seismic);
      } else if (in.negative_root_choice == 2 || in.negative_root_choice == 3) {
        z = quarter_pi;
      }
    }
    return round_angle(z, 0);
  };
  const double top = r.level;
  // Strictly inside the 10 m band the angle is taken from the band values instead of the row's
  // own: for both ends under method 4, for the bottom only under method 1. This matches the entry
  // values that seabed_band_adjust interpolates between.
  const bool top_band = in.band_method == 4 && s - 10.0 < top && top < s;
  const double zt = angle(top, top_band ? r.band_overburden_upper : r.overburden_top,
                          r.surcharge_top, top_band ? r.band_cohesion_upper : r.cohesion_top,
                          r.theta_top);
  const double bottom = r.level - r.thickness;
  const bool bottom_band =
      (in.band_method == 1 || in.band_method == 4) && s - 10.0 < bottom && bottom < s;
  const double zb =
      angle(bottom, bottom_band ? r.band_overburden_lower : r.overburden_bottom,
            r.surcharge_bottom, bottom_band ? r.band_cohesion_lower : r.cohesion_bottom,
            r.theta_bottom);
  r.failure_angle_top = zt;
  r.failure_angle_bottom = zb;
  mean_cohesive_angle(zt, zb, in.default_failure_angle_seismic, r.mean_failure_angle,
                      r.mean_marker);
  r.natural_failure_angle = radians(in.natural_angle_seismic);
}

void seismic_failure_angles(active_layer_table& table, const land_row_indices& rows,
                            apparent_seismic_data& record, const doatsu_input& in) {
  const int n = static_cast<int>(table.size());
  for (int i = std::max(0, rows.ground_top); i + 1 < n; ++i) {
    active_layer_row& r = table[i];
    // The surcharge already in the row, rounded to 2 decimals, feeds the coefficients and the
    // cohesive angles of this pass. The value set at the end of the loop body takes effect only
    // when the table is passed through again.
    r.surcharge_top = frame::round_decimal(r.surcharge_top, 2);
    r.surcharge_bottom = frame::round_decimal(r.surcharge_bottom, 2);
    const seismic_values v = layer_seismic_coefficients(r.level, table[i + 1].level, record, 1,
                                                        r.surcharge_top, r.surcharge_bottom);
    r.seismic_kind_top = v.kind_top;
    r.seismic_kind_bottom = v.kind_bottom;
    r.seismic_k_top = v.k_top;
    r.seismic_k_bottom = v.k_bottom;
    r.theta_top = v.theta_top;
    r.theta_bottom = v.theta_bottom;
    r.band_k_top = v.band_k_top;
    r.band_k_bottom = v.band_k_bottom;
    r.band_theta_top = v.band_theta_top;
    r.band_theta_bottom = v.band_theta_bottom;
    seismic_row_failure_angles(r, in);
    set_surcharge(r, i, rows, in, in.surcharge_seismic);
  }
}

void case_failure_angles(int case_index, active_layer_table& table, const land_row_indices& rows,
                         apparent_seismic_data& record, const doatsu_input& in) {
  if (case_index == 0) {
    normal_failure_angles(table, rows, in);
  } else {
    seismic_failure_angles(table, rows, record, in);
  }
}

// Passive rows carry no surcharge, so it is cleared and the query gets 0 for both ends. Rows above
// the design seabed are not touched; of the result only the coefficients and theta are kept.
void passive_seismic_coefficients(passive_layer_table& table, const sea_row_indices& rows,
                                  apparent_seismic_data& record) {
  const int n = static_cast<int>(table.size());
  for (int i = std::max(0, rows.design_seabed); i + 1 < n; ++i) {
    passive_layer_row& r = table[i];
    r.surcharge_top = r.surcharge_bottom = 0.0;
    const seismic_values v =
        layer_seismic_coefficients(r.level, table[i + 1].level, record, 1, 0.0, 0.0);
    r.seismic_k_top = v.k_top;
    r.seismic_k_bottom = v.k_bottom;
    r.theta_top = v.theta_top;
    r.theta_bottom = v.theta_bottom;
  }
}

}  // namespace krq::earth_pressure
