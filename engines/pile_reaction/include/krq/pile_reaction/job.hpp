// The job routine of the pile-reaction engine ZEPHAL and the run record that holds every
// table of one run, from the inputs to what the report writers receive.
#pragma once

#include <filesystem>
#include <vector>

#include "krq/frame/program_switches.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/pile_reaction/model.hpp"
#include "krq/pile_reaction/records.hpp"

namespace krq::pile_reaction {

inline constexpr const char* check_file = "CHWRITE";

struct pile_run {
  frame::ProgramSwitches switches;
  pile_input in;
  load_file_data loads;
};

// The start of the run: CAL_DATA.INF read and stamped with the engine's start time, the
// switch file, ZEPHAL.CAL opened and the check file CHWRITE created (empty), ZEPHAL.CAL
// read, then KAJYUU.DAT. Every failure ends the engine with an error box.
void read_run_inputs(const std::filesystem::path& folder, pile_run& run);

}  // namespace krq::pile_reaction
