/*
 * Puts a list of candidates to the user and returns the zero-based index chosen. An installed
 * handler answers directly; otherwise the request goes into an exchange file, a separate program
 * is run to its end, and the answer is read from the first line of that same file. Both routes
 * meet in one range check before the index is returned.
 */
#include "krq/embedment/choice.hpp"

#include <filesystem>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment {

namespace {
choice_handler g_handler;
constexpr const char* exchange_file = "GORVANT.DAT";
}  // namespace

// A handler that tests false, such as an empty one, sends ask_choice back to the exchange file and
// the external program.
void set_choice_handler(choice_handler handler) { g_handler = std::move(handler); }

int ask_choice(int case_index, choice_kind kind, const std::vector<std::string>& lines) {
  const int count = static_cast<int>(lines.size());
  int index;
  if (g_handler) {
    index = g_handler(case_index, kind, lines);
  } else {
    namespace fs = std::filesystem;
    const fs::path folder = fs::current_path();
    const fs::path exchange = platform::resolve_nocase(folder, exchange_file);
    platform::TextWriter out(platform::TextWriter::Encoding::raw);
    out.line(platform::c_format("%d", case_index));
    out.line(platform::c_format("%d", static_cast<int>(kind)));
    for (const auto& l : lines) out.line(l);
    if (!out.write(exchange)) {
      frame::fail("(ERROR)-選択データファイル(GORVANT.DAT)が作成できません.");
    }
    auto program = platform::find_nocase(folder, "GORVANT");
    if (!program) program = platform::find_nocase(folder, "GORVANT.EXE");
    if (!program) frame::fail("(ERROR)-選択プログラム(GORVANT)が起動できません.");
    const auto outcome = platform::run_and_wait(*program, {});
    if (!outcome.started) frame::fail("(ERROR)-選択プログラム(GORVANT)が起動できません.");
    if (!outcome.success()) frame::fail("(ERROR)-選択プログラム(GORVANT)が異常終了しました.");
    // Reopened only after the program has ended with success, because request and answer share
    // this one file.
    platform::LineReader in(exchange);
    std::string first;
    if (!in.is_open() || !in.next(first)) {
      frame::fail("(ERROR)-選択データファイル(GORVANT.DAT)が読めません.");
    }
    // The answer line is written whole with its line end; without it the number may be cut.
    if (!in.last_had_newline()) frame::fail(frame::unended_last_line_text("GORVANT.DAT"));
    long value = 0;
    std::string trimmed = first;
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\r')) trimmed.pop_back();
    while (!trimmed.empty() && trimmed.front() == ' ') trimmed.erase(0, 1);
    if (!platform::parse_int_strict(trimmed, value)) {
      frame::fail("(ERROR)-選択データファイル(GORVANT.DAT)の選択番号が正しくありません.");
    }
    index = static_cast<int>(value);
  }
  // Checks the handler's answer too. Three lines allow 0 to 2; with an empty list every index
  // fails.
  if (index < 0 || index >= count) {
    frame::fail(platform::c_format("(ERROR)-選択番号(%d)が候補の範囲(0～%d)外です.", index, count - 1));
  }
  return index;
}

}  // namespace krq::embedment
