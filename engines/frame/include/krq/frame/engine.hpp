// What every engine program shares: start-up, the message boxes and the exit codes.
// An engine is a job routine run by engine_main; any error ends the engine with one error
// box and exit code 1. Inside the program the end is carried by EngineStop, which
// engine_main turns into the exit code, so that files are closed and tests can catch it.
#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "krq/platform/box.hpp"

namespace krq::frame {

// Which texts the frame shows: the stability and pile-reaction programs word two of the
// frame's errors differently from the other eleven.
enum class TextVariant { standard, pile_and_stability };

struct EngineInfo {
  const char* name;   // program name, e.g. "BRELUND"
  const char* title;  // window title, e.g. "土圧の計算"
  TextVariant variant = TextVariant::standard;
};

// Raised to end the engine; engine_main returns exit_code.
struct EngineStop {
  int exit_code = 1;
};

// The engine currently running (set by engine_main; tests may set it).
void set_engine(const EngineInfo& info);
const EngineInfo& current_engine();

// Runs the job routine and returns the process exit code: 0 when it returned 0; 1 after
// an error box, a stop answer, or a job that returned nonzero without a box (that last
// case gets an error box of its own so that no failure passes as success).
int engine_main(const EngineInfo& info, int (*job)());

// Modal box "ERROR", error icon, OK. Returns 0. The caller ends the engine.
int error_box(std::string_view text);
// The same box under another caption (the earth-pressure checks use "error").
int error_box_captioned(std::string_view caption, std::string_view text);
// error_box and then the end of the engine with exit code 1.
[[noreturn]] void fail(std::string_view text);
// Ends the engine with exit code 1 without a further box (after a stop answer).
[[noreturn]] void stop_engine();

// "WARNING" Yes/No; No asks "プログラムを終了します." (OK / Cancel, Cancel default).
// Returns 0 to go on, -1 to stop.
int warning_box(std::string_view text);

// A box with the caption, icon and buttons given; used by the engines' own questions
// ("waring" Yes/No) and notices ("error", "（地震時）粘性土崩壊角計算").
bool ask_yes_no(std::string_view caption, std::string_view text);  // true for Yes
void notice_box(std::string_view caption, std::string_view text,
                platform::BoxIcon icon = platform::BoxIcon::warning);

// Removes the outputs of an earlier run from the folder (names found without regard to
// case) before anything is read or computed: an engine that stops leaves none of its
// outputs, old or half-written, to be taken for this run's. One that cannot be removed ends
// the engine.
void remove_earlier_outputs(const std::filesystem::path& folder,
                            std::initializer_list<std::string_view> names);

}  // namespace krq::frame
