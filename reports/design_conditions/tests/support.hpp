// Shared by the design-conditions tests: the checklist's project folders and the sample
// project, and a run of the job in a folder with the shipped switch file.
#pragma once

#include <string>
#include <vector>

#include "../../checklist/tests/support.hpp"
#include "krq/checklist/project_inputs.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/reader.hpp"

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

// The text boxes of a figure as the viewer sets them: from the baseline start, a byte half
// the character width, one character high; the caption, in its strip, is left out.
struct LabelBox {
  long long x1, y1, x2, y2;
  std::string text;
};

inline std::vector<LabelBox> label_boxes(const report::FigureRecord& f) {
  std::vector<LabelBox> out;
  for (const auto& c : f.commands) {
    if (c.letter != 'K' || c.fields[5] == 3) continue;
    const long long w = static_cast<long long>(platform::to_cp932(c.text).size()) * c.fields[2] / 2;
    out.push_back({c.fields[0], c.fields[1] - c.fields[3], c.fields[0] + w, c.fields[1], c.text});
  }
  return out;
}

// Labels that cross the frame of the design-conditions figure or cover one another.
inline std::string label_faults(const std::vector<LabelBox>& boxes) {
  std::string out;
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const LabelBox& a = boxes[i];
    if (a.x1 < 0 || a.x2 > 3900 || a.y1 < 300 || a.y2 > 5900) out += a.text + " crosses the frame\n";
    for (std::size_t j = i + 1; j < boxes.size(); ++j) {
      const LabelBox& b = boxes[j];
      if (a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2) {
        out += a.text + " covers " + b.text + "\n";
      }
    }
  }
  return out;
}

}  // namespace krq::design_conditions::test
