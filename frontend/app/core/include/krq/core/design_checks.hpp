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

std::vector<std::string> design_refusals(const ProjectData& p);
std::vector<std::string> design_warnings(const ProjectData& p);

// The first refusal as an error box and false; otherwise every warning at once
// (MessageSink::confirm_warnings): true when the engineer goes on.
bool check_design(const ProjectData& p, MessageSink& sink);

}  // namespace krq::core
