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

// The refusals of one row of a soil table (index counted from 0), each beginning with
// where: the rule the check before a run applies to every soil row and the soil grids
// apply to mark a row as it is typed.
// The refusal of a check level's static friction coefficient, naming the field; empty when
// the value is taken. A level above the deck bottom slides on its friction: the coefficient
// must be greater than 0. The whole deck (the last check level) is not checked for
// sliding: 0 is taken there, a negative value is not.
std::string friction_refusal(double mu, bool whole_deck);

std::vector<std::string> soil_row_refusals(const SoilLayerTable& t, int index, const std::string& where);

}  // namespace krq::core
