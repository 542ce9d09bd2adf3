/*
 * Ends the run with a message, lets the user choose to go on, or passes only finite numbers
 * through.
 */
#include "krq/earth_pressure/messages.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/platform/box.hpp"

namespace krq::earth_pressure {

void fail_error_caption(std::string_view text) {
  frame::error_box_captioned("error", text);
  frame::stop_engine();
}

void ask_or_stop(std::string_view text) {
  if (!frame::ask_yes_no("waring", text)) frame::stop_engine();
}

// Returns the value unchanged, so a calculation can be wrapped in the call.
double require_finite(double value, std::string_view quantity) {
  if (!std::isfinite(value)) {
    frame::fail(std::string("(ERROR)-") + std::string(quantity) + "が数値になりません.");
  }
  return value;
}

}  // namespace krq::earth_pressure
