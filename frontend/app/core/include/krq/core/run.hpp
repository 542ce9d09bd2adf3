// The calculation run of the 計算 command without a window: checks, snapshots and the
// change question, the project as calculated, the run-information file, the five
// calculation input files, the removal of the last run's print data and the engine
// chain. The desktop program and the command-line tool run it through the same hooks.
#pragma once

#include <filesystem>
#include <functional>

#include "krq/core/calc_input_info.hpp"
#include "krq/core/project_data.hpp"
#include "krq/core/run_chain.hpp"

namespace krq::core {

struct RunOptions {
  std::filesystem::path program_dir;  // every file of the run and every program is here
  std::function<RunClock()> clock = local_run_clock;
  ChainOptions chain;
  std::vector<std::string_view> programs{engine_chain.begin(), engine_chain.end()};
};

// Runs the calculation of the project. The hooks own the project: store_current_screen
// brings the screens' edits into `project` before anything is written. Nothing is
// written when the deck-bottom check fails; a refusal of the check before a run comes
// after the save question, so that the engineer can still save the edits.
RunResult run_calculation(const ProjectData& project, RunHooks& hooks,
                          const RunOptions& options);

// Writes the warnings of the check before the run (design_warnings) to KEIKOKU.DAT in the
// program folder, for the input checklist; false when the file cannot be written.
bool write_design_warnings(const ProjectData& project, const std::filesystem::path& program_dir);

}  // namespace krq::core
