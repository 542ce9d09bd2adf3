// Shared by the revetment report's tests: temporary folders, the body of a chapter written
// in memory as UTF-8 lines, and a stop of the program caught with the text of its box.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter.hpp"

namespace krq::revetment_report::test {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("krq_revetment_" + std::to_string(stamp) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void write_bytes(const std::string& name, const std::string& bytes) const {
    platform::write_bytes(path_ / name, bytes);
  }
  std::string bytes(const std::string& name) const {
    return platform::read_bytes(path_ / name).value_or("");
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

// The lines after the title and date lines, UTF-8.
inline std::vector<std::string> body_lines(const report::Chapter& out) {
  std::vector<std::string> lines;
  std::istringstream in(platform::to_utf8(out.bytes()));
  std::string l;
  int n = 0;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (++n > 2) lines.push_back(l);
  }
  return lines;
}

using frame::stop_text;

}  // namespace krq::revetment_report::test
