// Checks of the design before a run, beside the checks that keep the input files
// readable: inputs that the engines would take without a word into a wrong design are
// warned about (the engineer may go on), and inputs that would stop the pile-reaction
// engine late, with a message about its own variables, are refused here with one the
// engineer can act on. Each message names the screen and the row.
#pragma once

#include <string>
#include <vector>

#include "krq/core/checks_message.hpp"
#include "krq/core/project_data.hpp"

namespace krq::core {

inline constexpr const char* design_warning_caption = "警告";

// The unit weights that any material of a quay has, kN/m3, both bounds included: a value
// outside them is a slip (180 for 18, 1.8 for 18) far more likely than a material, and is
// warned of, never refused. Concrete and masonry blocks weigh 22.5 to 26 in air and the
// fills on a deck 16 to 20; a block under water weighs that less the water; soils weigh
// from about 11 (peat) to 23 (dense gravel); sea water 10.1, fresh water 9.8.
struct UnitWeightRange {
  double low, high;
};
inline constexpr UnitWeightRange block_weight_in_air{15.0, 27.0};
inline constexpr UnitWeightRange block_weight_under_water{5.0, 17.0};
inline constexpr UnitWeightRange block_weight_saturated{15.0, 27.0};  // 0: the weight in air
inline constexpr UnitWeightRange soil_weight_wet{10.0, 24.0};
inline constexpr UnitWeightRange soil_weight_saturated{11.0, 24.0};
inline constexpr UnitWeightRange water_weight{9.5, 10.5};

std::vector<std::string> design_refusals(const ProjectData& p);
std::vector<std::string> design_warnings(const ProjectData& p);

// The first refusal as an error box and false; otherwise every warning at once
// (MessageSink::confirm_warnings): true when the engineer goes on.
bool check_design(const ProjectData& p, MessageSink& sink);

}  // namespace krq::core
