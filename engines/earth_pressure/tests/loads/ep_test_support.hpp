// Shared by the earth-pressure engine's tests: records every box instead of showing it,
// and sets the rounding rule the engine would take from DOATSU.CAL.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/box_recorder.hpp"

namespace krq::earth_pressure::test {

using frame::BoxRecorder;

// Rule B (half up), as most projects use; each test that needs rule A sets it itself.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override { frame::set_rounding_mode(1); }
  BoxRecorder boxes;
};

// Runs f and expects the engine to end with exit code 1 after a box with the given text.
template <class F>
void expect_stop(F&& f, const BoxRecorder& boxes, const std::string& text) {
  try {
    f();
    ADD_FAILURE() << "the engine went on; expected: " << text;
  } catch (const frame::EngineStop& stop) {
    EXPECT_EQ(stop.exit_code, 1);
    EXPECT_EQ(boxes.last_text(), text);
  }
}

}  // namespace krq::earth_pressure::test
