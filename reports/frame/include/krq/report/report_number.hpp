// PRT_NO.DAT: the number of the last chapter of the printed report used so far, handed from
// the anchorage-work report to the revetment report (which numbers on and writes back the
// last number it used) and to the pile-reaction report (which only reads it). One line, the
// decimal number; written whole, never appended.
#pragma once

#include <filesystem>

namespace krq::report {

inline constexpr const char* report_number_file = "PRT_NO.DAT";

// Writes the one line "%d" whole; a file that cannot be created or wholly written stops the
// program with the output-file box naming it.
void write_report_number(int number, const std::filesystem::path& folder = ".");

// Reads the first line. Missing: "(ERROR)-帳票番号ファイル(PRT_NO.DAT)がオープンできません.";
// empty: the frame's text for a file that ends too early; a first line that is not a decimal
// integer (blanks around it allowed): "(ERROR)-帳票番号ファイル(PRT_NO.DAT)の帳票番号が整数では
// ありません.". Each ends the program with exit code 1.
int read_report_number(const std::filesystem::path& folder = ".");

}  // namespace krq::report
