/*
 * Lets a separate program pick one of several candidate levels, with one data file carrying both
 * the request and the answer. The request is written to the file, the program runs to its end in
 * the same folder, and the file's first line is then read back as the zero-based index of the
 * chosen level. A step that fails ends in frame::fail, so an index that is returned lies within
 * the list.
 */
#include "krq/earth_pressure/virtual_seabed_choice.hpp"

#include <cctype>
#include <climits>
#include <cstdlib>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::earth_pressure {

namespace fs = std::filesystem;

std::string format_choice_request(int case_index, int kind, const std::vector<double>& levels) {
  platform::TextWriter w(platform::TextWriter::Encoding::raw);
  w.line(platform::c_format("%d", case_index));
  w.line(platform::c_format("%d", kind));
  // Three decimals, padded on the left to eight characters: -12.5 becomes " -12.500".
  for (double level : levels) w.line(platform::c_format("%8.3lf", level));
  return w.bytes();
}

bool parse_choice_answer(const std::string& first_line, int& index) {
  std::size_t k = 0;
  while (k < first_line.size() && std::isspace(static_cast<unsigned char>(first_line[k]))) ++k;
  std::size_t digits_from = k;
  if (k < first_line.size() && (first_line[k] == '-' || first_line[k] == '+')) ++digits_from;
  std::size_t end = digits_from;
  while (end < first_line.size() && std::isdigit(static_cast<unsigned char>(first_line[end]))) {
    ++end;
  }
  // Nine digits at most keep the value within an int. A blank line or a lone sign is refused,
  // while text after the digits is ignored: " 2 x" gives 2.
  if (end == digits_from || end - digits_from > 9) return false;
  index = static_cast<int>(std::strtol(first_line.substr(k, end - k).c_str(), nullptr, 10));
  return true;
}

int run_choice_program(int case_index, int kind, const std::vector<double>& levels,
                       int engineers_index, const fs::path& folder, const fs::path& program_dir) {
  const fs::path data = platform::resolve_nocase(folder, choice_file);
  if (!platform::write_bytes(data, format_choice_request(case_index, kind, levels))) {
    frame::fail("(ERROR)-選択用データファイル(GORVANT.DAT)が作成できません.");
  }
  const fs::path program = program_dir / choice_program;
  platform::ProcessOptions options;
  options.working_dir = folder;
  // The suggested index travels in the environment, as the request file holds only the case, the
  // kind and the levels.
  options.extra_env[choice_start_variable] = std::to_string(engineers_index);
  const platform::ProcessOutcome outcome = platform::run_and_wait(program, {}, options);
  if (!outcome.started) {
    frame::fail("(ERROR)-選択プログラム(GORVANT)が起動できません.");
  }
  // Checked before reading: a program that stopped early may leave the request in place, and its
  // first line, the case number, would parse as an answer.
  if (!outcome.exited_normally || outcome.exit_code != 0) {
    frame::fail("(ERROR)-選択プログラム(GORVANT)が正常に終了しませんでした.");
  }
  platform::LineReader reader(platform::resolve_nocase(folder, choice_file));
  std::string first;
  int index = -1;
  if (!reader.is_open() || !reader.next(first) || !parse_choice_answer(first, index)) {
    frame::fail("(ERROR)-選択用データファイル(GORVANT.DAT)から選択番号が読み込めません.");
  }
  // The answer line is written whole with its line end; without it the number may be cut.
  if (!reader.last_had_newline()) frame::fail(frame::unended_last_line_text(choice_file));
  // The parser accepts a sign, so negatives are refused here; with three levels, 0 to 2 pass.
  if (index < 0 || index >= static_cast<int>(levels.size())) {
    frame::fail("(ERROR)-選択用データファイル(GORVANT.DAT)の選択番号(" + std::to_string(index) +
                ")が候補の範囲外です.");
  }
  return index;
}

}  // namespace krq::earth_pressure
