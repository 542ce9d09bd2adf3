// Shared by the earth-pressure calculation tests: box recording, the engine stop, and the
// angle helpers that the hand calculations use.
#pragma once

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/platform/box.hpp"

namespace krq::earth_pressure::test {

inline constexpr double pi = 3.141592653589793;
inline double rad(double deg) { return deg * pi / 180.0; }
inline double deg(double r) { return r * 180.0 / pi; }

// Records every box instead of showing it; each test starts under rule A.
struct BoxRecorder : frame::BoxRecorder {
  BoxRecorder() { frame::set_rounding_mode(0); }
};

// Runs f; the exit code the engine would end with, or −1 when it went on.
inline int stop_code(const std::function<void()>& f) {
  try {
    f();
  } catch (const frame::EngineStop& s) {
    return s.exit_code;
  }
  return -1;
}

inline std::filesystem::path fresh_dir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() /
           ("krq_ep_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

inline std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(KRQ_SOURCE_DIR) / "engines/earth_pressure/tests/fixtures" / name;
}

}  // namespace krq::earth_pressure::test
