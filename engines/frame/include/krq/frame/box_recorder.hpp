// For tests of the engines: every box is recorded instead of shown. Questions take the
// answers given, in order, then their default button; a box with OK alone is answered OK.
#pragma once

#include <string>
#include <vector>

#include "krq/platform/box.hpp"

namespace krq::frame {

struct BoxRecorder {
  std::vector<platform::BoxRequest> boxes;
  std::vector<platform::BoxAnswer> answers;

  BoxRecorder() {
    platform::set_box_handler([this](const platform::BoxRequest& b) {
      boxes.push_back(b);
      if (b.buttons == platform::BoxButtons::ok) return platform::BoxAnswer::ok;
      if (answers.empty()) return b.default_answer;
      const platform::BoxAnswer a = answers.front();
      answers.erase(answers.begin());
      return a;
    });
  }
  ~BoxRecorder() { platform::set_box_handler(nullptr); }
  BoxRecorder(const BoxRecorder&) = delete;
  BoxRecorder& operator=(const BoxRecorder&) = delete;

  std::string last_text() const { return boxes.empty() ? std::string() : boxes.back().text; }
  std::string last_caption() const {
    return boxes.empty() ? std::string() : boxes.back().caption;
  }
};

}  // namespace krq::frame
