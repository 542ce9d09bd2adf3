// T_PROGSW.DAT, the switch file shipped in the program folder and read by several report
// programs at their start: data line 1 the mode word ("USR" or "usr" switches the user
// mode on), lines 2 and 3 the embedment factor and the section-change factor.
#pragma once

#include <filesystem>

namespace krq::report {

inline constexpr const char* switch_file = "T_PROGSW.DAT";

struct ReportSwitches {
  bool user_mode = false;
  double embedment_factor = 0.0;
  double section_change_factor = 0.0;
};

// Reads the file of the folder (name found without regard to case). Missing:
// "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません."; fewer than three data lines:
// the frame's text for a file that ends too early. Both end the program with exit code 1.
ReportSwitches read_report_switches(const std::filesystem::path& folder = ".");

}  // namespace krq::report
