// Shared by the pile-reaction engine's tests: boxes recorded instead of shown, a folder of
// its own per test with fixtures copied in as the engines find them (CP932, CR LF), and
// the end of the engine caught with the text of its box.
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
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pile_reaction::test {

using frame::BoxRecorder;

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("krq_pile_" + std::to_string(stamp) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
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

 private:
  std::filesystem::path path_;
};

// The lines (UTF-8) of a fixture of the group's folder.
inline std::vector<std::string> fixture_lines(const std::string& group, const std::string& name) {
  const auto p = std::filesystem::path(KRQ_TEST_SOURCE_DIR) / "tests" / group / "fixtures" / name;
  auto lines = platform::read_lines(p);
  EXPECT_TRUE(lines.has_value()) << p;
  return lines.value_or(std::vector<std::string>{});
}

class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    frame::set_engine({"ZEPHAL", "杭反力の計算", frame::TextVariant::pile_and_stability});
    frame::set_rounding_mode(0);
    frame::set_reference_level(0.0);
    frame::set_reference_depth(0.0);
  }
  BoxRecorder boxes;
};

using frame::expect_stop;
using frame::expect_stop_containing;

}  // namespace krq::pile_reaction::test
