/*
 * Collects a report's lines in memory as CP932 bytes, and close writes them to the folder in one
 * atomic step under the name given. Formatted lines are checked for finite numbers before they are
 * converted and added.
 */
#include "krq/report/output_file.hpp"

#include <stdexcept>

#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::report {

OutputFile::OutputFile(std::string name, std::filesystem::path folder)
    : name_(std::move(name)), folder_(std::move(folder)) {}

void OutputFile::fail(std::string_view what) const {
  frame::fail("(ERROR)-ファイル(" + name_ + ")" + std::string(what));
}

void OutputFile::check_finite(std::initializer_list<FormatArg> args) const {
  if (!all_finite(args)) fail("に数値でない値があります.");
}

void OutputFile::formatted_line(std::string_view utf8_format,
                                std::initializer_list<FormatArg> args) {
  check_finite(args);
  raw_line(format_cp932(utf8_format, args));
}

void OutputFile::raw_line(std::string_view cp932) {
  if (closed_) throw std::logic_error("report file " + name_ + " written after it was closed");
  // A line end in the text would split one report line in two.
  if (cp932.find_first_of("\r\n") != std::string_view::npos) {
    throw std::invalid_argument("report file " + name_ + ": a line holds a line end");
  }
  bytes_.append(cp932);
  bytes_ += "\r\n";
}

void OutputFile::close() {
  if (closed_) return;
  // Set before the write, so a second close does nothing even after a failed write.
  closed_ = true;
  const auto path = platform::resolve_nocase(folder_, name_);
  if (!platform::write_bytes_atomic(path, bytes_)) fail("が作成できません.");
}

}  // namespace krq::report
