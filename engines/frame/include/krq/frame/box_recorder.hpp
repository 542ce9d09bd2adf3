// For tests of the engines: every box is recorded instead of shown. Questions take the
// answers given, in order, then their default button; a box with OK alone is answered OK.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "krq/frame/engine.hpp"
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

// Runs the action, which must stop the program with exit code 1 after one box: the text of
// that box, or a text in brackets saying what happened instead.
template <class Action>
std::string stop_text(Action&& action) {
  BoxRecorder boxes;
  try {
    std::forward<Action>(action)();
  } catch (const EngineStop& s) {
    if (s.exit_code != 1) return "(exit code " + std::to_string(s.exit_code) + ")";
    if (boxes.boxes.size() != 1) {
      return "(" + std::to_string(boxes.boxes.size()) + " boxes) " + boxes.last_text();
    }
    return boxes.last_text();
  }
  return "(the program went on)";
}

}  // namespace krq::frame
