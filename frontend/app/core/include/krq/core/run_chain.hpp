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

// What each program of the chain does, as the window names it while it runs.
std::string_view engine_job(std::string_view program);
// The line that names the program at work: "計算中 (2/13) BRELUND: 土圧の計算".
std::string engine_progress_text(std::string_view program);

// Fixed file names of a run, all in the program folder.
inline constexpr const char* cal_file_name = "CAL_FILE.DAT";
inline constexpr const char* kouyaita_name = "KOUYAITA.APD";
inline constexpr const char* inpdata_bak_name = "INPDATA.BAK";
inline constexpr const char* inpdata_chk_name = "INPDATA.CHK";
inline constexpr const char* edt_kyt_bak_name = "EDT_KYT.BAK";
inline constexpr const char* edt_kyt_dat_name = "EDT_KYT.DAT";
inline constexpr const char* org_dat_name = "ORG.DAT";
inline constexpr const char* org_kyt_name = "ORG_KYT.DAT";
// The project as calculated while the chain runs: the report programs read it in place of
// CAL_FILE.DAT, which becomes it only when the whole chain has ended with 0.
inline constexpr const char* running_project_name = "CAL_FILE.RUN";
// The warnings of the check before the run, as the engineer saw them, for the input
// checklist to print: the count, then one warning a line (CP932, CR LF).
inline constexpr const char* design_warnings_name = "KEIKOKU.DAT";

// The files a run writes in the program folder after its input files: the engines'
// results and exchange files and every print-data file. A run removes all of them before
// it starts the chain, so that what is there afterwards is its own.
// The programs' temporary files count too: a program that stops before it writes its own
// must not find one of the run before.
inline constexpr std::array<std::string_view, 27> run_output_names = {
    "GAIRYOK.DAT", "GAIRYOK_CURVE.DAT", "GAIRYOK_FES.DAT", "EXP_ENK0.DAT", "EXP_ENK1.DAT",
    "NEIRE.DAT",   "TNZITA.DAT",        "YIT_HAN.DAT",     "KAJYUU.DAT",   "JYO_TOSS.DAT",
    "JIS_TOSS.DAT", "PRT_NO.DAT",       "GORVANT.DAT",     "PFMTEMP.TMP",  "CAL_FILE.RUN",
    "PRT_NO.TMP",  "PFMCNT.TMP",        "DOATSU0.TMP",     "DOATSU1.TMP",  "DOSUI.TMP",
    "SHINDO.TMP",  "KAJYU0.TMP",        "KAJYU1.TMP",      "ETC0.TMP",     "ETC1.TMP",
    "CHWRITE",     "KEIKOKU.DAT"};
// Extensions of which every file in the folder is a run's output (results, trial tables,
// print data, figures).
inline constexpr std::array<std::string_view, 5> run_output_extensions = {".SIK", ".TRL", ".KEK",
                                                                           ".PDT", ".PZK"};
// The forms that the checklist and design-condition programs generate in the folder
// (CHKLST<k>.PFM, SEKLST<k>.PFM); the shipped forms live in the folder's forms.
inline constexpr std::array<std::string_view, 2> generated_form_prefixes = {"CHKLST", "SEKLST"};
// The result files that the results dialog, krq_run --results and printing rely on
// (HIKAE.SIK records the members that the tie trial table ends with).
inline constexpr std::array<std::string_view, 5> result_file_names = {
    "NEIRE.TRL", "HIKAE.TRL", "HIKAE.SIK", "GOGAN.SIK", "ZEPHAL.KEK"};
inline constexpr const char* no_finished_run_text = "終了した計算の結果がありません。";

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

// Removes CAL_FILE.DAT and every file of run_output_names, run_output_extensions and
// generated_form_prefixes from the folder. False with the name of the first file that could not be removed.
bool remove_run_outputs(const std::filesystem::path& program_dir, std::string& failed);

// True when the folder's results come from one finished run: CAL_FILE.DAT, which only a
// chain that ended with 0 leaves, and every result file beside it, each a file that is
// not empty.
bool finished_run(const std::filesystem::path& program_dir);

// Printing: the caller has stored the screen and written INPDATA.CHK and EDT_KYT.DAT.
enum class PrintDecision {
  not_calculated,  // no finished run (finished_run): show not_calculated_text and print nothing
  results_stale,   // the project or the added sheet piles changed since the run: ask
  print,           // print the results of the last run
};
PrintDecision decide_print(const std::filesystem::path& program_dir);

}  // namespace krq::core
