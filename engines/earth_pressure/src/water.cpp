#include "krq/earth_pressure/water.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::earth_pressure {

namespace {
double round3(double x) { return frame::round_decimal(x, 3); }
}  // namespace

double residual_water_pressure(double rwl, double lwl, double water_unit_weight) {
  return round3((rwl - lwl) * water_unit_weight);
}

std::vector<residual_water_pair> compute_residual_water(const std::vector<double>& levels,
                                                        int rwl_row, double rwl, double lwl,
                                                        double p_r) {
  const int n = static_cast<int>(levels.size());
  std::vector<residual_water_pair> out(levels.size());
  if (rwl_row < 0 || rwl_row >= n) return out;
  // Between the R.W.L. and the L.W.L. the pressure grows linearly from 0; below the L.W.L.
  // it stays p_r. Only rows lying between the two levels take the ratio, so the divisor
  // is never zero.
  const double l_r = levels[rwl_row];
  for (int i = rwl_row; i <= n - 2; ++i) {
    const double top_level = levels[i];
    const double bottom_level = levels[i + 1];
    double top = top_level >= rwl ? 0.0 : p_r;
    if (top_level > lwl) top = top * (l_r - top_level) / (l_r - lwl);
    double bottom = p_r;
    if (bottom_level > lwl) bottom = bottom * (l_r - bottom_level) / (l_r - lwl);
    out[i] = std::array<double, 2>{round3(top), round3(bottom)};
  }
  return out;
}

double hydrodynamic_pressure(double water_depth, double depth, double seismic_coefficient,
                             double water_unit_weight) {
  return std::sqrt(water_depth * depth) * seismic_coefficient * 0.875 * water_unit_weight;
}

hydrodynamic_points compute_hydrodynamic_points(const hydrodynamic_input& in) {
  hydrodynamic_points pts;
  if (!in.seismic_case || in.hydrodynamic_switch != 1 || !(in.lwl > in.design_seabed)) {
    return pts;
  }
  const double h = in.lwl - in.design_seabed;
  const double d = in.deck_bottom - in.design_seabed;
  const double s = pts.step;
  double span = 0.0;
  double e = 0.0;
  if (h < d) {  // the deck bottom lies above the L.W.L.: the whole water column
    pts.start_level = in.lwl;
    span = h;
    e = 0.0;
  } else {  // only the wall below the deck bottom carries it
    pts.start_level = in.deck_bottom;
    span = d;
    e = h - d;
  }
  auto n = static_cast<long>(std::floor(span / s));
  if (span - static_cast<double>(n) * s > 0.001) ++n;
  if (n > 0) ++n;  // both ends of the span are points
  if (n > static_cast<long>(max_hydrodynamic_points)) {
    frame::fail("(ERROR)-動水圧の計算点数が上限(" + std::to_string(max_hydrodynamic_points) +
                ")を超えています.");
  }
  for (long i = 0; i < n; ++i) {
    pts.depths.push_back(e);
    pts.pressures.push_back(
        round3(hydrodynamic_pressure(h, e, in.seismic_coefficient, in.water_unit_weight)));
    e = (e + s > h) ? h : e + s;
  }
  return pts;
}

}  // namespace krq::earth_pressure
