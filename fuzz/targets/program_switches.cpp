// T_PROGSW.DAT as the engines, the desktop program's results and the embedment report
// read it.
#include "fuzz_support.hpp"
#include "krq/embedment_report/readers.hpp"
#include "krq/frame/program_switches.hpp"

using namespace krq;

// Passes one stored switch file to three readers: the one that returns the switches, the one that
// reports through a flag and an error text, and the embedment report's own.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put(frame::program_switch_file, data, size);
  fuzz::until_stop([&] {
    const frame::ProgramSwitches s = frame::read_program_switches(fuzz::folder());
    fuzz::require_finite(s.embedment_target, "embedment_target");
    fuzz::require_finite(s.joint_target, "joint_target");
  });
  frame::ProgramSwitches s;
  std::string error;
  // Called outside until_stop, so a refusal has to come back as false; the targets are checked
  // only on success.
  if (frame::read_program_switches(fuzz::folder(), s, error)) {
    fuzz::require_finite(s.embedment_target, "embedment_target");
    fuzz::require_finite(s.joint_target, "joint_target");
  }
  fuzz::until_stop([&] { (void)embedment_report::read_program_switches(fuzz::folder()); });
  return 0;
}
