/*
 * Reads the design warnings, a count line followed by that many text lines, and returns the texts
 * in UTF-8. A missing file means no warnings, but a file that is there must match its count
 * exactly or the program stops.
 */
#include "krq/report/design_warnings.hpp"

#include <optional>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::report {

std::vector<std::string> read_design_warnings(const std::filesystem::path& folder) {
  const auto path = platform::find_nocase(folder, design_warnings_file);
  if (!path) return {};
  const std::string name = design_warnings_file;
  // The run writes the file whole: a last line without its line end means it was cut.
  const std::optional<std::vector<std::string>> lines = frame::read_chain_lines(*path, name);
  if (!lines) frame::fail("(ERROR)-警告ファイル(" + name + ")がオープンできません.");
  if (lines->empty()) frame::fail(frame::truncated_file_text(name));
  const std::string& head = lines->front();
  std::size_t count = 0;
  // At most four digits are accepted, so count stays at 9999 or below and cannot overflow. Signs,
  // blanks and an empty line are refused too.
  bool number = !head.empty() && head.size() <= 4;
  for (char c : head) {
    if (c < '0' || c > '9') number = false;
    else count = count * 10 + static_cast<std::size_t>(c - '0');
  }
  if (!number) frame::fail("(ERROR)-警告ファイル(" + name + ")の件数が整数ではありません.");
  // The count line itself is not counted: "3" needs four lines in all, fewer being a cut file.
  if (lines->size() - 1 < count) frame::fail(frame::truncated_file_text(name));
  if (lines->size() - 1 > count) {
    frame::fail("(ERROR)-警告ファイル(" + name + ")の行数が件数(" + head + ")より多くなっています.");
  }
  std::vector<std::string> out;
  for (std::size_t i = 1; i <= count; ++i) out.push_back(platform::to_utf8((*lines)[i]));
  return out;
}

}  // namespace krq::report
