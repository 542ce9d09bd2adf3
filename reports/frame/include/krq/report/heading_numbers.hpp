// Heading numbers "(1)", "(2)" ... of the earth-pressure and embedment chapters, counted
// separately for the normal and the seismic case, and the file PRT_NO.TMP that hands the
// next numbers from the earth-pressure report to the embedment report: two lines "%d",
// the next normal-case number and the next seismic-case number (0 with one case).
#pragma once

#include <filesystem>

namespace krq::report {

inline constexpr const char* heading_number_file = "PRT_NO.TMP";

struct HeadingNumbers {
  int normal = 0;
  int seismic = 0;

  // Both counters at their start: normal 1, seismic 1 with two cases and 0 with one.
  static HeadingNumbers start(bool two_cases);
  // The counter of the case (0 normal, 1 seismic).
  int current(int case_index) const;
  void advance(int case_index);
};

// Writes PRT_NO.TMP whole; a failure stops the program with the output-file box.
void write_heading_numbers(const HeadingNumbers& numbers,
                           const std::filesystem::path& folder = ".");

// Reads PRT_NO.TMP. Missing: "(ERROR)-見出し番号ファイル(PRT_NO.TMP)がオープンできません.";
// fewer than two lines: the frame's text for a file that ends too early. Both end the
// program with exit code 1, as does a line that is not a whole number from 1 (the seismic
// line from 0) to 9999: it is never read as heading 0.
HeadingNumbers read_heading_numbers(const std::filesystem::path& folder = ".");

}  // namespace krq::report
