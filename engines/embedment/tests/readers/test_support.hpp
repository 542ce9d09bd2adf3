// Shared by the embedment engine's tests: every box is recorded instead of shown, files
// are written as the engines find them (CP932, CR LF) into a folder of their own, and an
// end of the engine is caught with the text of its box.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/frame/engine.hpp"
#include "krq/frame/expect_stop.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/platform/box.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment::test {

using frame::BoxRecorder;

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("krq_embedment_" + std::to_string(stamp) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::filesystem::path& path() const { return path_; }
  // Writes UTF-8 lines as CP932 with CR LF; without a last line end when cut_last_newline.
  std::filesystem::path write(const std::string& name, const std::vector<std::string>& lines,
                              bool last_newline = true) const {
    std::string bytes;
    for (std::size_t k = 0; k < lines.size(); ++k) {
      bytes += platform::to_cp932(lines[k]);
      if (k + 1 < lines.size() || last_newline) bytes += "\r\n";
    }
    return write_bytes(name, bytes);
  }
  std::filesystem::path write_bytes(const std::string& name, const std::string& bytes) const {
    const auto p = path_ / name;
    platform::write_bytes(p, bytes);
    return p;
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

}  // namespace krq::embedment::test
