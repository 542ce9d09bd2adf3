#include "krq/pile_reaction/job.hpp"

#include <fstream>

#include "krq/frame/engine.hpp"
#include "krq/pile_reaction/input.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pile_reaction {

namespace fs = std::filesystem;

void read_run_inputs(const fs::path& folder, pile_run& run) {
  frame::read_cal_data(frame::run_info(), folder);
  frame::stamp_run_time();
  run.switches = frame::read_program_switches(folder);

  const fs::path cal = platform::resolve_nocase(folder, zephal_cal_file);
  if (!std::ifstream(cal, std::ios::binary).is_open()) {
    frame::fail("(ERROR)-杭反力計算用ファイル(ZEPHAL.CAL)がオープンできません.");
  }
  // The check file is created empty and stays empty; a stopped run leaves it behind.
  {
    std::ofstream check(platform::resolve_nocase(folder, check_file), std::ios::binary | std::ios::trunc);
    if (!check.is_open()) frame::fail("(ERROR)-チェック用ファイル(CHWRITE)がオープンできません.");
  }
  read_pile_input(cal, run.in);
  read_load_file(platform::resolve_nocase(folder, load_file), run.in.g.joint_method, run.loads);
}

}  // namespace krq::pile_reaction
