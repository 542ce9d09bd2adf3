// The engine chain of a calculation run and the print decision, without a window: the
// desktop program and the command-line tool drive it through RunHooks.
#pragma once

#include <array>
#include <chrono>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "krq/core/checks_message.hpp"
#include "krq/platform/box.hpp"
#include "krq/platform/process.hpp"

namespace krq::core {

// The thirteen programs in the order of starting: the input checklist first (it prints
// the project as calculated), then the five calculations, then the report writers.
inline constexpr std::array<std::string_view, 13> engine_chain = {
    "PARDOME", "BRELUND", "NEIRE",  "HIKAE",  "GOGAN",  "ZEPHAL", "VORNIK",
    "FENDIX",  "TRASOK",  "QUORAB", "MOLVIT", "LUMTEX", "GASKOR"};

// Fixed file names of a run, all in the program folder.
inline constexpr const char* cal_file_name = "CAL_FILE.DAT";
inline constexpr const char* kouyaita_name = "KOUYAITA.APD";
inline constexpr const char* inpdata_bak_name = "INPDATA.BAK";
inline constexpr const char* inpdata_chk_name = "INPDATA.CHK";
inline constexpr const char* edt_kyt_bak_name = "EDT_KYT.BAK";
inline constexpr const char* edt_kyt_dat_name = "EDT_KYT.DAT";
inline constexpr const char* org_dat_name = "ORG.DAT";
inline constexpr const char* org_kyt_name = "ORG_KYT.DAT";

// Texts of the run and of printing.
inline constexpr const char* save_question_caption = "保存確認";
inline constexpr const char* save_question_text = "検討条件が更新されています。保存しますか？";
inline constexpr const char* print_caption = "帳票印刷";
inline constexpr const char* not_calculated_text = "未計算の為、印刷する帳票はありません。";
inline constexpr const char* stale_results_text =
    "データは更新されていますが、計算処理が行われていません.\r\n"
    "前回計算した結果の印刷を行います.よろしいですか?";
inline constexpr const char* run_error_caption = "エラー";

// What the controller needs of the window and of the project store. Every member has a
// default that suits a run without a window, except the project store.
class RunHooks : public MessageSink {
 public:
  // The store-back mover of the current screen.
  virtual void store_current_screen() {}
  // The project file writer and the added-sheet-pile writer; false on failure.
  virtual bool write_project_file(const std::filesystem::path& path) = 0;
  virtual bool write_added_sheet_piles(const std::filesystem::path& path) = 0;
  // Set when the project was read from an older layout and not saved since.
  virtual bool project_upgraded() const { return false; }
  // The save question (Yes true); Yes then saves (Save, or Save As for an untitled
  // project); the run goes on after either answer, also when the save was cancelled.
  virtual bool ask_save_changes() { return false; }
  virtual void save_project() {}
  // The project title ("無題" for a project without a file).
  virtual std::string project_title() const = 0;

  // The main window: disabled while the chain runs.
  virtual void set_window_enabled(bool /*enabled*/) {}
  // Returns when the running program has ended or has written to its box channel. Without
  // a window this blocks; a window waits in its event loop for the child's end, so that
  // it stays alive.
  virtual void wait_for_child(platform::ChildProcess& child) { child.wait_for_activity(); }

  // Engine boxes: with the channel on, every box line of an engine comes here and the
  // answer goes back to the engine; with it off, the engines answer by themselves
  // (terminal prompt, KRQ_ANSWERS, then the box's default button).
  virtual bool use_box_channel() const { return false; }
  virtual platform::BoxAnswer answer_engine_box(const platform::BoxRequest& box) {
    return box.default_answer;
  }
  // A line of an engine's output on the channel that is not a box.
  virtual void engine_output(const std::string& /*line*/) {}
  // A program of the chain is about to start / has ended.
  virtual void program_started(std::string_view /*program*/) {}
};

enum class RunStatus {
  completed,         // all thirteen programs ended with exit code 0
  refused,           // a check before the run refused it; nothing was started
  file_failed,       // a file of the run could not be written or removed
  missing_program,   // a program of the chain is not in the program folder
  cannot_start,      // a program of the chain could not be started
  exit_code,         // a program ended with an exit code other than 0
  abnormal_end,      // a program ended abnormally (a signal)
};

struct RunResult {
  RunStatus status = RunStatus::completed;
  std::string program;  // the program that stopped the chain, or the file that failed
  int exit_code = 0;    // with RunStatus::exit_code
  std::string reason;   // UTF-8, for the command-line report
  std::vector<std::string> started;  // the programs started, in order
  bool ok() const { return status == RunStatus::completed; }
};

struct ChainOptions {
  std::map<std::string, std::string> engine_env;  // added to each engine's environment
};

// Starts the programs of the chain one after another from the program folder (absolute
// paths, no shell, the program folder as working folder), each only after the previous
// one has ended with exit code 0. The window is disabled for the whole chain and
// enabled again at its end. When the chain stops (a missing program, one that cannot
// start, an exit code other than 0, an abnormal end) CAL_FILE.DAT is removed, so that
// nothing claims a finished calculation; the controller names the program in a box,
// except for exit code 1, whose reason the engine's own box has given.
RunResult run_engine_chain(const std::filesystem::path& program_dir, RunHooks& hooks,
                           const ChainOptions& options = {},
                           const std::vector<std::string_view>& chain = {
                               engine_chain.begin(), engine_chain.end()});

// The program file of a chain entry in the program folder, found without regard to case
// (with or without the ".EXE" extension); empty when there is none.
std::filesystem::path find_program(const std::filesystem::path& program_dir,
                                   std::string_view program);

// True when the two text files differ line by line (a missing file differs from any
// file, two missing files do not).
bool text_files_differ(const std::filesystem::path& a, const std::filesystem::path& b);

// Printing: the caller has stored the screen and written INPDATA.CHK and EDT_KYT.DAT.
enum class PrintDecision {
  not_calculated,  // no CAL_FILE.DAT: show not_calculated_text and print nothing
  results_stale,   // the project or the added sheet piles changed since the run: ask
  print,           // print the results of the last run
};
PrintDecision decide_print(const std::filesystem::path& program_dir);

}  // namespace krq::core
