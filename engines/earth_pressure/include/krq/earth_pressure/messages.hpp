// The boxes of the earth-pressure calculation that are not the frame's plain error box.
#pragma once

#include <string_view>

namespace krq::earth_pressure {

// Box captioned "error" (error icon, OK), then the end of the engine with exit code 1.
[[noreturn]] void fail_error_caption(std::string_view text);

// Question captioned "waring" (Yes/No). No ends the engine at once with exit code 1.
void ask_or_stop(std::string_view text);

// A value that is not a finite number ends the engine with an error box naming it.
double require_finite(double value, std::string_view quantity);

}  // namespace krq::earth_pressure
