/*
 * Turns the layer tables into pressure intensities at the top and bottom of each row, for the land
 * (active) and the sea (passive) side. A row's soil kind chooses the formula, and the failure
 * angles used are written back into the layer table. On the land side the results are then redrawn
 * as a straight line between the two failure planes under active method 3, searched for negative
 * zones, and at the end clamped to zero. Clamping must come last, because the zone search depends
 * on the signs. The last table row is a lower bound and gets no pressure of its own.
 */
#include "krq/earth_pressure/intensities.hpp"

#include <algorithm>
#include <cmath>

#include "krq/earth_pressure/coefficients.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::earth_pressure {

namespace {

constexpr double pi = 3.141592653589793;
constexpr double quarter_pi = 0.7853981633974483;
// Levels in the band tests are compared with a margin far below the 0.001 m the levels
// carry, so that s − 10 computed in floating point still meets a level written as such.
constexpr double band_eps = 1e-9;

double radians(double degrees) { return degrees * pi / 180.0; }
double round2(double x) { return frame::round_decimal(x, 2); }
double round3(double x) { return frame::round_decimal(x, 3); }

// The seismic angle of one end of a cohesive row with the fallback for a negative root.
// θ and λ may be changed by the fallback (the normal-case formula, or Σγh + w).
double cohesive_end_angle(int case_index, double level, double sg, double w, double c,
                          double& theta, double& lambda, const doatsu_input& in) {
  // The normal case calculates nothing here: it returns the default angle and leaves θ and λ as
  // the caller set them.
  if (case_index == 0) return radians(in.default_failure_angle_normal);
  // A negative return value is the signal for a negative root, so the sign is tested before the
  // angle is used or rounded.
  double z = cohesive_seismic_failure_angle(1, level, sg, w, c, theta, 0, in.pressure_formula,
                                            in.default_failure_angle_seismic);
  if (z < 0.0) {
    switch (in.negative_root_choice) {
      case 0: z = radians(in.default_failure_angle_seismic); break;
      // Second try with the other setting of the seventh argument. Its result is returned without
      // a further sign test.
      case 1:
        z = cohesive_seismic_failure_angle(1, level, sg, w, c, theta, 1, in.pressure_formula,
                                           in.default_failure_angle_seismic);
        break;
      default:
        // With ζ = π/4 and θ = 0 the seismic formula is the normal one, Σγh + w − 2c;
        // without the cohesion term it is Σγh + w.
        z = quarter_pi;
        theta = 0.0;
        if (in.negative_root_choice == 3) lambda = 0.0;
        break;
    }
  }
  return z;
}

}  // namespace

// Handles the rows from ground_top to the last but one. Rows outside that range keep their initial
// pressures, and a negative ground_top starts the work at row 0. Failure angles and band marks in
// the table are overwritten, so whoever needs the earlier angles must take them before this call.
void compute_active_pressures(int case_index, active_layer_table& table,
                              const land_row_indices& rows, active_pressure_table& pressures,
                              const doatsu_input& in) {
  const int n = static_cast<int>(table.size());
  pressures.assign(n, active_pressure_row{});
  const double s = in.design_seabed;
  for (int i = std::max(0, rows.ground_top); i + 1 < n; ++i) {
    active_layer_row& r = table[i];
    active_pressure_row& p = pressures[i];
    // Cleared for every soil kind; the cohesive bottom end below is the one place in this loop
    // that sets it again.
    r.band_mark = 0;
    if (r.soil_kind == 0) {
      const double delta = r.delta[case_index];
      r.failure_angle_top = round_angle(
          sandy_failure_angle(r.beta, r.phi, delta, r.psi, r.theta_top, active_side), 1);
      // The coefficient is worked out from the same inputs as the failure angle and not from the
      // angle itself, so rounding the angle does not change a sandy intensity.
      p.coefficient_top = active_coefficient(r.beta, r.phi, delta, r.psi, r.theta_top);
      r.failure_angle_bottom = round_angle(
          sandy_failure_angle(r.beta, r.phi, delta, r.psi, r.theta_bottom, active_side), 1);
      p.coefficient_bottom = active_coefficient(r.beta, r.phi, delta, r.psi, r.theta_bottom);
      p.intensity_top = sandy_intensity(p.coefficient_top, r.overburden_top,
                                        round2(r.surcharge_top), delta, r.psi, r.beta);
      // Zero and not empty: interpolate_between_planes drops a formula that is empty at one end,
      // while a zero counts as a value.
      p.formula1_top = p.formula2_top = 0.0;
      p.intensity_bottom = sandy_intensity(p.coefficient_bottom, r.overburden_bottom,
                                           round2(r.surcharge_bottom), delta, r.psi, r.beta);
      p.formula1_bottom = p.formula2_bottom = 0.0;
      continue;
    }
    if (r.soil_kind == 1) {
      const bool seismic = case_index == 1;
      // Top end.
      const double zt = r.level;
      const double ht = s - zt;
      const double wt = round2(r.surcharge_top);
      // The two band tests are half open in opposite ways. With s = −10 a top end counts from −10
      // down to just above −20, a bottom end from just below −10 down to −20. A row from −10 to
      // −20 is thus in the band at both ends, while one ending at −10 or starting at −20 is not
      // drawn in by its neighbour.
      const bool top_band = seismic && in.band_method == 4 && zt > s - 10.0 + band_eps &&
                            zt <= s + band_eps;
      {
        // Local copies for each end, because the fallback may change them: a negative root at the
        // top must not alter the row or the calculation of the bottom end.
        double theta = r.theta_top, lambda = 1.0;
        const double sg = top_band ? r.band_overburden_upper : r.overburden_top;
        const double c = top_band ? r.band_cohesion_upper : r.cohesion_top;
        const double z = cohesive_end_angle(case_index, zt, sg, wt, c, theta, lambda, in);
        r.failure_angle_top = round_angle(z, 1);
        // The intensity takes the rounded angle together with θ and λ as the fallback left them,
        // so the three belong to the same formula. The angle call therefore has to come first.
        const cohesive_intensity v = cohesive_active_intensity(
            case_index, ht, sg, wt, c, r.failure_angle_top, theta, 0, in.normal_cohesive_method,
            in.kc, in.pressure_formula, in.band_method, lambda);
        p.intensity_top = v.adopted;
        p.formula1_top = v.formula1;
        p.formula2_top = v.formula2;
      }
      // Value at the design seabed, the comparison value of the band adjustment.
      const bool seabed_value = seismic && (in.band_method == 3 || in.band_method == 4) &&
                                zt > s - 10.0 + band_eps && zt <= s + band_eps &&
                                !(in.band_method == 3 && in.compare_in_band == 0);
      // Method 3 needs this value only when compare_in_band is not 0; method 4 takes it in any
      // case. The level and height remain those of the row's top, while overburden, cohesion and θ
      // are the upper band values. For other rows the pressure row keeps its initial seabed value.
      if (seabed_value) {
        double theta = r.band_theta_top, lambda = 1.0;
        const double sg = r.band_overburden_upper;
        const double c = r.band_cohesion_upper;
        const double z =
            round_angle(cohesive_end_angle(case_index, zt, sg, wt, c, theta, lambda, in), 1);
        const cohesive_intensity v = cohesive_active_intensity(
            case_index, ht, sg, wt, c, z, theta, 0, in.normal_cohesive_method, in.kc,
            in.pressure_formula, in.band_method, lambda);
        p.seabed_value = v.adopted;
        p.seabed_formula1 = v.formula1;
        p.seabed_formula2 = v.formula2;
      }
      // Bottom end; its level is taken to 3 decimals before the band test.
      const double zb = round3(r.level - r.thickness);
      const double hb = s - zb;
      const double wb = round2(r.surcharge_bottom);
      const bool bottom_band = seismic && (in.band_method == 1 || in.band_method == 4) &&
                               s - 10.0 <= zb + band_eps && zb < s - band_eps;
      {
        double theta = r.theta_bottom, lambda = 1.0;
        const double sg = bottom_band ? r.band_overburden_lower : r.overburden_bottom;
        const double c = bottom_band ? r.band_cohesion_lower : r.cohesion_bottom;
        const double z = cohesive_end_angle(case_index, zb, sg, wb, c, theta, lambda, in);
        r.failure_angle_bottom = round_angle(z, 1);
        // Tells mark_negative_zones over which height the bottom value holds: 1 for band method 1,
        // 2 for band method 4.
        if (bottom_band) r.band_mark = in.band_method == 1 ? 1 : 2;
        const cohesive_intensity v = cohesive_active_intensity(
            case_index, hb, sg, wb, c, r.failure_angle_bottom, theta, 1,
            in.normal_cohesive_method, in.kc, in.pressure_formula, in.band_method, lambda);
        p.intensity_bottom = v.adopted;
        p.formula1_bottom = v.formula1;
        p.formula2_bottom = v.formula2;
      }
      // Comes after both ends because it takes both intensities and the seabed value. The formula
      // values are not handed over, so they stay as calculated above.
      seabed_band_adjust(case_index, r.level, r.thickness, p.intensity_top, p.intensity_bottom,
                         p.seabed_value, s, in.band_method, in.compare_in_band,
                         in.compare_below_band);
      continue;
    }
    // Third soil kind: modified Okabe formula.
    r.failure_angle_top = round_angle(modified_okabe_failure_angle(r, case_index, 0), 1);
    modified_okabe_intensity(r, p, case_index, 0);
    r.failure_angle_bottom = round_angle(modified_okabe_failure_angle(r, case_index, 1), 1);
    modified_okabe_intensity(r, p, case_index, 1);
  }
}

// Replaces the pressures between the natural failure plane (row a) and the plane of the surcharge
// start (row b) with straight lines. The line starts from the bottom value of the row above a and
// ends at the top value of row b, so the values calculated for the rows between are discarded and
// the pressure is continuous at both planes.
void interpolate_between_planes(active_layer_table& table, const land_row_indices& rows,
                                active_pressure_table& pressures, const doatsu_input& in) {
  if (in.active_method != 3) return;
  const int a = rows.natural_plane, b = rows.surcharge_start;
  const int n = static_cast<int>(table.size());
  // Both planes below the soil described: no row carries back soil or surcharge, and no
  // row lies between the planes.
  if (a < 0 && b < 0) return;
  // Row 0 is refused too, since the rows above both planes are read or written below. One plane
  // found without the other also ends here.
  if (a < 1 || b < 1 || a >= n || b >= n) {
    frame::fail("(ERROR)-自然崩壊面と崩壊面の位置が土層内に見つかりません.");
  }
  active_pressure_row& pa = pressures[a];
  const active_pressure_row& above = pressures[a - 1];
  pa.intensity_top = above.intensity_bottom;
  // With band mark 1 and no second formula at the end above, the adopted intensity takes the place
  // of the first formula as the start of the line.
  pa.formula1_top = (table[a - 1].band_mark == 1 && !above.formula2_bottom)
                        ? std::optional<double>(above.intensity_bottom)
                        : above.formula1_bottom;
  pa.formula2_top = above.formula2_bottom;
  // The row no longer holds band values, so mark_negative_zones must use its full thickness. The
  // same goes for the other rows up to b − 1.
  table[a].band_mark = 0;
  active_pressure_row& pb1 = pressures[b - 1];
  const active_pressure_row& pb = pressures[b];
  pb1.intensity_bottom = pb.intensity_top;
  pb1.formula1_bottom = pb.formula1_top;
  pb1.formula2_bottom = pb.formula2_top;
  table[b - 1].band_mark = 0;
  const double h = table[a].level - table[b].level;
  const double ia = pa.intensity_top, ib = pb1.intensity_bottom;
  // A formula is interpolated where both ends carry it; empty at an end it stays empty.
  auto between = [](const std::optional<double>& top, const std::optional<double>& bottom,
                    double ratio) -> std::optional<double> {
    if (!top || !bottom) return std::nullopt;
    return round3(*top + (*bottom - *top) * ratio);
  };
  const std::optional<double> f1a = pa.formula1_top, f1b = pb1.formula1_bottom;
  const std::optional<double> f2a = pa.formula2_top, f2b = pb1.formula2_bottom;
  // Each inner level is written twice, as the top of row k and the bottom of row k − 1, which
  // keeps neighbours equal. With planes at −2 and −6 and intensities 10 and 30, a level of −3 has
  // ratio 0.25 and gets 15.
  for (int k = a + 1; k <= b - 1; ++k) {
    const double ratio = (table[a].level - table[k].level) / h;
    const double iv = round3(ia + (ib - ia) * ratio);
    const std::optional<double> f1 = between(f1a, f1b, ratio);
    const std::optional<double> f2 = between(f2a, f2b, ratio);
    pressures[k].intensity_top = iv;
    pressures[k - 1].intensity_bottom = iv;
    pressures[k].formula1_top = f1;
    pressures[k - 1].formula1_bottom = f1;
    pressures[k].formula2_top = f2;
    pressures[k - 1].formula2_bottom = f2;
    table[k].band_mark = 0;
  }
}

// Covers the rows from the design seabed to the last but one, with the same handling of a negative
// start index as the active side. Surcharges enter unrounded here, and every soil kind other than
// 0 is treated as cohesive.
void compute_passive_pressures(int case_index, passive_layer_table& table,
                               const sea_row_indices& rows, passive_pressure_table& pressures,
                               double zeta_normal_deg, double zeta_seismic_deg) {
  const int n = static_cast<int>(table.size());
  pressures.assign(n, passive_pressure_row{});
  for (int i = std::max(0, rows.design_seabed); i + 1 < n; ++i) {
    passive_layer_row& r = table[i];
    passive_pressure_row& p = pressures[i];
    if (r.soil_kind == 0) {
      const double delta = r.delta[case_index];
      r.failure_angle_top = round_angle(
          sandy_failure_angle(r.beta, r.phi, delta, r.psi, r.theta_top, passive_side), 1);
      r.failure_angle_bottom = round_angle(
          sandy_failure_angle(r.beta, r.phi, delta, r.psi, r.theta_bottom, passive_side), 1);
      p.coefficient_top = passive_coefficient(r.beta, r.phi, delta, r.psi, r.theta_top);
      p.coefficient_bottom = passive_coefficient(r.beta, r.phi, delta, r.psi, r.theta_bottom);
      p.intensity_top =
          sandy_intensity(p.coefficient_top, r.overburden_top, r.surcharge_top, delta, r.psi, r.beta);
      p.intensity_bottom = sandy_intensity(p.coefficient_bottom, r.overburden_bottom,
                                           r.surcharge_bottom, delta, r.psi, r.beta);
    } else {
      // The given angle is only recorded in the row; the cohesive passive intensities below do not
      // depend on it.
      const double zeta = radians(case_index == 0 ? zeta_normal_deg : zeta_seismic_deg);
      r.failure_angle_top = r.failure_angle_bottom = round_angle(zeta, 1);
      p.intensity_top = cohesive_passive_intensity(r.overburden_top, r.surcharge_top, r.cohesion_top);
      p.intensity_bottom =
          cohesive_passive_intensity(r.overburden_bottom, r.surcharge_bottom, r.cohesion_bottom);
    }
  }
}

// Sorts cohesive rows by the sign of their formulas: 0 for no negative zone, −1 for a row taken as
// negative throughout, 1 for a row whose pressure turns positive at zero_pressure_level. It needs
// the unclamped pressures and the band marks.
void mark_negative_zones(int first, active_layer_table& table,
                         const active_pressure_table& pressures, double s) {
  const int n = static_cast<int>(table.size());
  for (int i = std::max(0, first); i < n && i < static_cast<int>(pressures.size()); ++i) {
    active_layer_row& r = table[i];
    const active_pressure_row& p = pressures[i];
    r.negative_zone = 0;
    if (r.soil_kind != 1) continue;
    // An empty formula is no positive value.
    auto positive = [](const std::optional<double>& v) { return v && *v > 0.0; };
    // A second formula that is positive at both ends rules out a negative zone, whatever the first
    // formula gives. Otherwise a positive first formula at the top does.
    if (positive(p.formula2_top) && positive(p.formula2_bottom)) continue;
    if (positive(p.formula1_top)) continue;
    r.negative_zone = -1;
    if (!positive(p.formula1_bottom)) continue;
    // A positive first formula at the bottom is not enough: when neither adopted intensity is
    // positive, the row stays −1.
    if (!(p.intensity_top > 0.0 || p.intensity_bottom > 0.0)) continue;
    r.negative_zone = 1;
    const double zb = r.level - r.thickness;
    double h = r.thickness, base = zb;
    // In the band the bottom value belongs to the level s − 10 and not to the row's own bottom, so
    // the line is drawn down to there. Mark 1 starts it at the row top, the last branch at s with
    // a fixed height of 10. Rows ending at or above the seabed use their own thickness.
    if (std::fabs(zb - s) < 0.001 || zb > s || r.band_mark == 0) {
      h = r.thickness;
      base = zb;
    } else if (r.band_mark == 1) {
      h = r.level - (s - 10.0);
      base = s - 10.0;
    } else {
      h = 10.0;
      base = s - 10.0;
    }
    // The top is not positive: empty, it gives no crossing, and the row is negative whole.
    if (!p.formula1_top) {
      r.negative_zone = -1;
      continue;
    }
    // The divisor is positive, since the bottom value is above zero and the top value is not. For
    // s = −10, a row top at −10, mark 1 and values −5 and 15, this gives −20 + 10 · 15 / 20 =
    // −12.5.
    r.zero_pressure_level =
        base + h * *p.formula1_bottom / (*p.formula1_bottom - *p.formula1_top);
  }
}

// Changes the adopted intensities only; the formula values keep their sign.
void clamp_negative_active(int first, active_pressure_table& pressures) {
  for (int i = std::max(0, first); i < static_cast<int>(pressures.size()); ++i) {
    if (pressures[i].intensity_top < 0.0) pressures[i].intensity_top = 0.0;
    if (pressures[i].intensity_bottom < 0.0) pressures[i].intensity_bottom = 0.0;
  }
}

}  // namespace krq::earth_pressure
