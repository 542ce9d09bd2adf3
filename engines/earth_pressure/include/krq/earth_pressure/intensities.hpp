// Active and passive earth-pressure intensities at the top and bottom of every layer row.
#pragma once

#include "krq/earth_pressure/records.hpp"

namespace krq::earth_pressure {

// Both compute routines start the case's pressure table afresh (one row per layer row), so
// nothing of an earlier case is carried into this one.
void compute_active_pressures(int case_index, active_layer_table& table,
                              const land_row_indices& rows, active_pressure_table& pressures,
                              const doatsu_input& in);
// Active method 3: straight line between the natural-plane row and the surcharge start row.
void interpolate_between_planes(active_layer_table& table, const land_row_indices& rows,
                                active_pressure_table& pressures, const doatsu_input& in);
void compute_passive_pressures(int case_index, passive_layer_table& table,
                               const sea_row_indices& rows, passive_pressure_table& pressures,
                               double zeta_normal_deg, double zeta_seismic_deg);
void mark_negative_zones(int first, active_layer_table& table,
                         const active_pressure_table& pressures, double seabed);
// Negative active intensities become 0 (the load rows are clamped with the load tables).
void clamp_negative_active(int first, active_pressure_table& pressures);

}  // namespace krq::earth_pressure
