// Shared by the frame's tests: box recording and fresh folders.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/frame/box_recorder.hpp"

namespace krq::frame::test {

using krq::frame::BoxRecorder;

inline std::filesystem::path fresh_dir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() /
           ("krq_frame_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace krq::frame::test
