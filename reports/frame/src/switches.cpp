/*
 * Reads the three report switches, one per line in fixed order, from a file found in the folder
 * without regard to case.
 */
#include "krq/report/switches.hpp"

#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::report {

ReportSwitches read_report_switches(const std::filesystem::path& folder) {
  frame::TokenFile f;
  const auto path = platform::find_nocase(folder, switch_file);
  if (!path || !f.open(*path, switch_file)) {
    frame::fail("(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.");
  }
  ReportSwitches s;
  // The mode word is compared exactly: "Usr" is not it.
  const std::string mode = f.require_line().next_token();
  s.user_mode = mode == "USR" || mode == "usr";
  // Both factors are taken by position, so swapping these two reads would exchange their values
  // without an error.
  s.embedment_factor = f.require_line().next_real();
  s.section_change_factor = f.require_line().next_real();
  return s;
}

}  // namespace krq::report
