// Shared by the design-conditions tests: the checklist's project folders and the sample
// project, and a run of the job in a folder with the shipped switch file.
#pragma once

#include <string>

#include "../../checklist/tests/support.hpp"
#include "krq/checklist/project_inputs.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::design_conditions::test {

using checklist::test::Folder;
using checklist::test::sample_project;
using checklist::test::stop_text;

inline void write_run_info(const Folder& dir) {
  frame::RunInfo info;
  info.title = "岸壁A";
  info.year = 2026;
  info.month = 5;
  info.day = 14;
  info.hour = 10;
  info.minute = 30;
  info.second = 12;
  ASSERT_EQ(frame::write_cal_data(info, dir.path()), 0);
}

// The project as LUMTEX reads it back from CAL_FILE.DAT written by the desktop program.
inline checklist::ProjectInputs read_back(const core::ProjectData& p, const std::string& name) {
  Folder dir("dc_read_" + name);
  dir.write_cal_file(p);
  checklist::ProjectInputs in;
  checklist::read_project_inputs(in, dir.path());
  return in;
}

// A file of the folder as UTF-8 ("(missing)" when absent).
inline std::string file_text(const Folder& dir, const std::string& name) {
  return platform::to_utf8(platform::read_bytes(dir / name).value_or("(missing)"));
}

}  // namespace krq::design_conditions::test
