/*
 * Reads a mode word and two target numbers from the first three data lines of the switch file, in
 * two ways. One overload stops the engine on trouble through fail(); the other returns false with
 * an error text, so its caller can go on. They split lines with separate code, so a change of
 * format must be made in both.
 */
#include "krq/frame/program_switches.hpp"

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::frame {

ProgramSwitches read_program_switches(const std::filesystem::path& folder) {
  TokenFile f;
  // The switch file ships with the programs and may be edited by hand.
  if (!f.open(platform::resolve_nocase(folder, program_switch_file), program_switch_file,
              LastLine::may_lack_end)) {
    fail("(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.");
  }
  ProgramSwitches s;
  // Each require_line() moves to the next data line and stops the engine when none is left, so the
  // order of these three reads is the file's order.
  s.mode_word = f.require_line().next_token();
  s.embedment_target = f.require_line().next_real();
  s.joint_target = f.require_line().next_real();
  return s;
}

bool read_program_switches(const std::filesystem::path& folder, ProgramSwitches& out,
                           std::string& error) {
  const std::string name = program_switch_file;
  platform::LineReader in;
  if (!in.open(platform::resolve_nocase(folder, program_switch_file))) {
    error = "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.";
    return false;
  }
  // The first blank-separated token of each of the first three data lines; a line that
  // begins with "$" is a caption.
  std::string tokens[3];
  // Physical line numbers, captions counted, for the error text.
  long numbers[3] = {0, 0, 0};
  std::string line;
  long line_no = 0;
  int got = 0;
  while (got < 3 && in.next(line)) {
    ++line_no;
    if (!line.empty() && line[0] == '$') continue;
    std::size_t b = line.find_first_not_of(' ');
    // A blank line still fills its slot, with an empty token.
    if (b != std::string::npos) {
      std::size_t e = line.find(' ', b);
      tokens[got] = line.substr(b, e == std::string::npos ? std::string::npos : e - b);
    }
    numbers[got++] = line_no;
  }
  if (got < 3) {
    error = truncated_file_text(name) + "(" + std::to_string(line_no) + "行目まで)";
    return false;
  }
  ProgramSwitches s;
  s.mode_word = tokens[0];
  double* targets[2] = {&s.embedment_target, &s.joint_target};
  for (int i = 1; i < 3; ++i) {
    if (!platform::parse_real_strict(tokens[i], *targets[i - 1])) {
      error = "(ERROR)-ファイル(" + name + ")の" + std::to_string(numbers[i]) +
              "行目の値が数値ではありません.";
      return false;
    }
  }
  // Assigned only here, so a failed read leaves the caller's switches as they were.
  out = s;
  return true;
}

}  // namespace krq::frame
