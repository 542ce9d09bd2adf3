// Values that no structure can have, found before a run: widths, thicknesses, lengths,
// diameters and unit weights that are zero or negative, a pile wall thicker than its
// radius or not thicker than its corrosion over the service life, a pile cutting into the
// front wall, rates, loads, cohesions and seismic coefficients below zero, a service
// life, a pile-row spacing, a rounding unit or a qu divisor of 0, tides in the wrong
// order, angles outside 0-90 degrees, a sand without a friction angle, codes outside
// their lists, and grid rows that hold values but cannot be calculated. Each refusal
// names the screen, the row where there is one, and the field. Values an engineer may
// mean pass: negative forces and levels, a 0 that the screen says stands for the
// standard value (a Young's modulus, a safety factor, an allowable stress).
#pragma once

#include <string>
#include <vector>

#include "krq/core/project_data.hpp"

namespace krq::core {

std::vector<std::string> value_refusals(const ProjectData& p);

}  // namespace krq::core
