// Water pressures on the front wall: the residual water pressure behind it (the land side
// keeps its water at the residual water level while the sea falls to the L.W.L.) and, in
// the seismic case, the hydrodynamic pressure of the water in front of it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

namespace krq::earth_pressure {

// The fixed room of the hydrodynamic point list: a water column of at most 49 m.
inline constexpr std::size_t max_hydrodynamic_points = 50;
inline constexpr double hydrodynamic_step = 1.0;  // m between two points

// Residual water pressure below the L.W.L.: round3((R.W.L. - L.W.L.) * unit weight of water).
double residual_water_pressure(double rwl, double lwl, double water_unit_weight);

// The residual water pressure pair (top, bottom) of every land-side row from the R.W.L. row
// down to the last interval row. levels are the land-side row levels, rwl_row the index of
// the row that starts at the R.W.L.; p_r from residual_water_pressure. The result has one
// entry per row; the rows above the R.W.L. row and the closing row are nullopt (the caller
// leaves what they hold).
using residual_water_pair = std::optional<std::array<double, 2>>;
std::vector<residual_water_pair> compute_residual_water(const std::vector<double>& levels,
                                                        int rwl_row, double rwl, double lwl,
                                                        double p_r);

// Westergaard: seven eighths of k * gamma_w * sqrt(H * y), y the depth below the L.W.L. and
// H the water depth in front of the wall. Not rounded.
double hydrodynamic_pressure(double water_depth, double depth, double seismic_coefficient,
                             double water_unit_weight);

struct hydrodynamic_points {
  double step = hydrodynamic_step;
  double start_level = 0.0;     // the L.W.L., or the deck bottom when it lies below the L.W.L.
  std::vector<double> depths;     // below the L.W.L.
  std::vector<double> pressures;  // round3
  std::size_t count() const { return depths.size(); }
};

struct hydrodynamic_input {
  bool seismic_case = false;
  int hydrodynamic_switch = 2;  // 1 acts, 2 does not
  double lwl = 0.0;
  double design_seabed = 0.0;
  double deck_bottom = 0.0;
  double seismic_coefficient = 0.0;  // the design coefficient, not the apparent one
  double water_unit_weight = 0.0;
};

// The points 1.0 m apart over the wetted height of the wall below the deck, both ends
// included. No points in the normal case, with the switch off, or when the L.W.L. does
// not lie above the design seabed. More than 50 points end the engine with an error box.
hydrodynamic_points compute_hydrodynamic_points(const hydrodynamic_input& in);

}  // namespace krq::earth_pressure
