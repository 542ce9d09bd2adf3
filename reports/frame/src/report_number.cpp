/*
 * Stores one report number as the single line of a small file and reads it back. Reading takes the
 * first line only and ends in a frame failure when the file is missing, empty or holds no int.
 */
#include "krq/report/report_number.hpp"

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/output_file.hpp"

namespace krq::report {

void write_report_number(int number, const std::filesystem::path& folder) {
  OutputFile out(report_number_file, folder);
  out.line("%d", number);
  out.close();
}

int read_report_number(const std::filesystem::path& folder) {
  std::optional<std::vector<std::string>> lines;
  if (auto path = platform::find_nocase(folder, report_number_file)) {
    lines = frame::read_chain_lines(*path, report_number_file);
  }
  if (!lines) frame::fail("(ERROR)-帳票番号ファイル(PRT_NO.DAT)がオープンできません.");
  if (lines->empty()) frame::fail(frame::truncated_file_text(report_number_file));
  std::string text = lines->front();
  const auto first = text.find_first_not_of(" \t");
  const auto last = text.find_last_not_of(" \t");
  // A line of blanks and tabs becomes empty and is then refused, not read as 0.
  text = first == std::string::npos ? std::string() : text.substr(first, last - first + 1);
  long value = 0;
  const bool digits_only = !text.empty() && text.find_first_not_of("+-0123456789") ==
                                                std::string::npos;
  // The range is tested while the value is still a long, which can be wider than int, so the cast
  // below cannot change the number.
  if (!digits_only || !platform::parse_int_strict(text, value) || value < INT_MIN ||
      value > INT_MAX) {
    frame::fail("(ERROR)-帳票番号ファイル(PRT_NO.DAT)の1行目の帳票番号が整数ではありません.");
  }
  return static_cast<int>(value);
}

}  // namespace krq::report
