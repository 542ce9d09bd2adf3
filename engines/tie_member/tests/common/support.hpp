// Shared by the tie-member engine's tests: boxes recorded and answered, files written as
// the engine finds them (CP932, CR LF) into a folder of their own, and an end of the
// engine caught with the text of its box.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/expect_stop.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/box.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::tie_member::test {

using frame::BoxRecorder;

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("krq_tie_member_" + std::to_string(stamp) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  // UTF-8 lines written as CP932 with CR LF.
  std::filesystem::path write(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& l : lines) bytes += platform::to_cp932(l) + "\r\n";
    return write_bytes(name, bytes);
  }
  std::filesystem::path write_bytes(const std::string& name, const std::string& bytes) const {
    const auto p = path_ / name;
    platform::write_bytes(p, bytes);
    return p;
  }
  // The file as UTF-8 lines.
  std::vector<std::string> lines(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& l : platform::read_lines(path_ / name).value_or(std::vector<std::string>{})) {
      out.push_back(platform::to_utf8(l));
    }
    return out;
  }

 private:
  std::filesystem::path path_;
};

// Rule B (half up) and a reference level of 0 unless a test sets others.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::set_rounding_mode(1);
    frame::set_reference_level(0.0);
  }
  BoxRecorder boxes;
};

using frame::expect_stop;
using frame::expect_stop_containing;

}  // namespace krq::tie_member::test
