// Shared by the frame's tests: records every box instead of showing it.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/platform/box.hpp"

namespace krq::frame::test {

struct BoxRecorder {
  std::vector<krq::platform::BoxRequest> boxes;
  std::vector<krq::platform::BoxAnswer> answers;  // given in order; then the default
  BoxRecorder() {
    krq::platform::set_box_handler([this](const krq::platform::BoxRequest& b) {
      boxes.push_back(b);
      if (!answers.empty()) {
        auto a = answers.front();
        answers.erase(answers.begin());
        return a;
      }
      return b.default_answer;
    });
  }
  ~BoxRecorder() { krq::platform::set_box_handler(nullptr); }
  std::string last_text() const { return boxes.empty() ? std::string() : boxes.back().text; }
};

inline std::filesystem::path fresh_dir(const std::string& name) {
  auto d = std::filesystem::temp_directory_path() /
           ("krq_frame_" + name + "_" + std::to_string(::getpid()));
  std::filesystem::remove_all(d);
  std::filesystem::create_directories(d);
  return d;
}

}  // namespace krq::frame::test
