// Shared by the earth-pressure engine's tests: records every box instead of showing it,
// and sets the rounding rule the engine would take from DOATSU.CAL.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "krq/frame/engine.hpp"
#include "krq/frame/expect_stop.hpp"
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

using frame::expect_stop;

}  // namespace krq::earth_pressure::test
