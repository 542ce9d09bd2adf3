// KEIKOKU.DAT: the warnings that the check before a run showed the engineer, handed by the
// run to the input checklist so that the printed report carries them in the same words.
// Code page 932, CR LF: the number of warnings ("%d"), then one warning a line. The run
// writes it before the first program starts, also with no warning (the count 0).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace krq::report {

inline constexpr const char* design_warnings_file = "KEIKOKU.DAT";

// The warnings in UTF-8, in the order shown. A folder without the file has none (a report
// program started outside a run). A count that is not a decimal integer of 0 or more, or
// fewer lines than counted, stops the program with the frame's error box naming the file.
std::vector<std::string> read_design_warnings(const std::filesystem::path& folder = ".");

}  // namespace krq::report
