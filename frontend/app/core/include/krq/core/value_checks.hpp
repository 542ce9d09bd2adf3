// Values that no structure can have, found before a run: widths, thicknesses, lengths,
// diameters and unit weights that are zero or negative, a pile wall thicker than its
// radius, a ground level below the deck top, and grid rows that hold values but cannot
// be calculated. Each refusal names the screen, the row where there is one, and the
// field. Values an engineer may mean (negative forces, levels below datum) pass.
#pragma once

#include <string>
#include <vector>

#include "krq/core/project_data.hpp"

namespace krq::core {

std::vector<std::string> value_refusals(const ProjectData& p);

}  // namespace krq::core
