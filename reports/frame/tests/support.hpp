// Shared by the report library's tests: fresh folders, the run record, CP932 literals and
// the stop of the program with its box.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::report::test {

inline std::filesystem::path fresh_dir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() /
           ("krq_report_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

inline frame::RunInfo run(int y, int mo, int d, int h, int mi, int s, std::string title) {
  frame::RunInfo r;
  r.year = y;
  r.month = mo;
  r.day = d;
  r.hour = h;
  r.minute = mi;
  r.second = s;
  r.title = std::move(title);
  return r;
}

// CP932 bytes of a UTF-8 literal.
inline std::string sj(std::string_view utf8) { return platform::to_cp932(utf8); }

using frame::stop_text;

}  // namespace krq::report::test
