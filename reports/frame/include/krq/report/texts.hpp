// Fixed texts that recur in the fields of every report program.
#pragma once

#include <string>
#include <string_view>

namespace krq::report {

// The case words of titles and captions, six CP932 bytes each: case 0 is the normal case,
// 1 the seismic case.
inline constexpr std::string_view normal_case_word = "常  時";
inline constexpr std::string_view seismic_case_word = "地震時";
std::string_view case_word(int case_index);

// Verdicts, three characters wide, and the comparison marks with their blank.
inline constexpr std::string_view verdict_ok = "OK ";
inline constexpr std::string_view verdict_out = "OUT";
inline constexpr std::string_view mark_le = "≦ ";  // satisfied: value ≦ limit
inline constexpr std::string_view mark_gt = "＞ ";  // exceeded
inline constexpr std::string_view mark_ge = "≧ ";  // satisfied in the other direction
inline constexpr std::string_view mark_lt = "＜ ";
std::string_view verdict(bool ok);

// "Not applicable" in place of a number of the given printed width: a run of "─", each two
// columns wide ("────" for an 8-column number). An odd width gets the run of width − 1.
std::string dash_run(int columns);

}  // namespace krq::report
