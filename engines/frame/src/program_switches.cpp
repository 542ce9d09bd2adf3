#include "krq/frame/program_switches.hpp"

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::frame {

ProgramSwitches read_program_switches(const std::filesystem::path& folder) {
  TokenFile f;
  if (!f.open(platform::resolve_nocase(folder, program_switch_file), program_switch_file)) {
    fail("(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.");
  }
  ProgramSwitches s;
  s.mode_word = f.require_line().next_token();
  s.embedment_target = f.require_line().next_real();
  s.joint_target = f.require_line().next_real();
  return s;
}

}  // namespace krq::frame
