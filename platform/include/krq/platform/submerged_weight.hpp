// The submerged unit weight of a soil layer as the calculations take it: the saturated unit
// weight less a fixed 10.0 kN/m3 for the water, whatever the project's own water unit weight
// (that one weighs the water pressures only). The calculation input, the design-conditions
// figure and the window's schematic figure all print or pass this one value, so that a figure
// never shows a γ' other than the one the earth pressures were worked with.
#pragma once

namespace krq::platform {

inline constexpr double soil_water_unit_weight = 10.0;  // kN/m3

inline double submerged_unit_weight(double gamma_sat) { return gamma_sat - soil_water_unit_weight; }

}  // namespace krq::platform
