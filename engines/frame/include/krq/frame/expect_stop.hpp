// For GoogleTest tests of the engines: an action that must end the engine with exit code 1
// after an error box, checked against the box the recorder took.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"

namespace krq::frame {

// Runs f and expects the engine to end with exit code 1 after a box with the given text.
template <class F>
void expect_stop(F&& f, const BoxRecorder& boxes, const std::string& text) {
  try {
    f();
    ADD_FAILURE() << "the engine went on; expected: " << text;
  } catch (const EngineStop& stop) {
    EXPECT_EQ(stop.exit_code, 1);
    EXPECT_EQ(boxes.last_text(), text);
  }
}

// As expect_stop, for a box text that contains the given part.
template <class F>
void expect_stop_containing(F&& f, const BoxRecorder& boxes, const std::string& part) {
  try {
    f();
    ADD_FAILURE() << "the engine went on; expected a box with: " << part;
  } catch (const EngineStop& stop) {
    EXPECT_EQ(stop.exit_code, 1);
    EXPECT_NE(boxes.last_text().find(part), std::string::npos) << boxes.last_text();
  }
}

}  // namespace krq::frame
