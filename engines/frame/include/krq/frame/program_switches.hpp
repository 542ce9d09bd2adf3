// T_PROGSW.DAT, the switch file shipped in the program folder: line 1 the mode word
// ("USR" or "usr" selects user mode), line 2 the embedment-length target, line 3 the
// joint-position target; "$" lines are skipped. One reader for every program.
#pragma once

#include <filesystem>
#include <string>

namespace krq::frame {

inline constexpr const char* program_switch_file = "T_PROGSW.DAT";

struct ProgramSwitches {
  std::string mode_word;          // first token of line 1, as written
  double embedment_target = 0.0;  // first token of line 2
  double joint_target = 0.0;      // first token of line 3
  // User mode: the word is "USR" or "usr" exactly (case as written).
  bool user_mode() const { return mode_word == "USR" || mode_word == "usr"; }
};

// Reads the file from the folder (name matched without regard to case). A missing file
// ends the engine with "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.", a file of
// fewer than three data lines with the error of a cut file naming it.
ProgramSwitches read_program_switches(const std::filesystem::path& folder = ".");

}  // namespace krq::frame
