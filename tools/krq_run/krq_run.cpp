// krq_run PROJECT.kq2: runs the calculation of a project file exactly as the 計算
// command of the desktop program does, through the same controller, without a window.
// It works in the program folder (the folder of krq_run itself), where the engines and
// the shipped data are and where every file of the run is written. The engines answer
// their own boxes (KRQ_ANSWERS, then each box's default button); the controller's save
// question is answered No and the run goes on. The exit code is 0 when all thirteen
// programs ended with 0, otherwise 1, with the program that stopped the chain and why.
// Once the five calculation programs have ended with 0 (also when the chain stops later,
// at a report program) it prints the results as the results dialog shows them.
// krq_run --results prints the results of the files in the program folder without a run,
// when they are those of one finished run; otherwise it says that there are none.
// One run at a time in a program folder: krq_run takes the folder's lock for its run, the
// lock that the desktop program holds for its life, and is refused when another holds it
// or when the lock cannot be taken at all.
#include <algorithm>
#include <filesystem>
#include <iostream>
#include <string>

#include "krq/core/run_batch.hpp"
#include "krq/platform/folder_lock.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/results/result_tabs.hpp"

namespace fs = std::filesystem;
using namespace krq::core;

namespace {

// The results of the program folder's files; false when one of them could not be read.
bool print_results(const fs::path& program_dir) {
  const krq::results::ResultFiles files = krq::results::read_result_files(program_dir);
  std::cout << "--- 計算結果\n";
  for (const auto& e : files.errors) std::cout << "エラー: " << e << "\n";
  std::cout << krq::results::ResultsText(files);
  // The verdict counts the marks of every check, as the results dialog does.
  std::cout << "--- " << krq::results::VerdictText(files) << "\n";
  const std::string where = krq::results::CrossesText(files);
  if (files.errors.empty() && !where.empty()) std::cout << "    " << where << "\n";
  return files.errors.empty();
}

// True when the five calculation programs ran and ended with exit code 0.
bool calculations_ended(const RunResult& r) {
  const bool zephal_started =
      std::find(r.started.begin(), r.started.end(), "ZEPHAL") != r.started.end();
  return zephal_started && (r.ok() || r.program != "ZEPHAL");
}

}  // namespace

int main(int argc, char** argv) {
  fs::path program_dir = krq::platform::executable_dir();
  if (argc == 2 && std::string(argv[1]) == "--results") {
    if (!finished_run(program_dir)) {
      std::cerr << "krq_run: " << no_finished_run_text << "\n";
      return 1;
    }
    return print_results(program_dir) ? 0 : 1;
  }
  if (argc != 2) {
    std::cerr << "usage: krq_run PROJECT.kq2 | krq_run --results\n";
    return 2;
  }
  fs::path project_file = fs::absolute(argv[1]);

  krq::platform::FolderLock lock;
  switch (lock.take(program_dir, "krq_run")) {
    case krq::platform::FolderLock::State::taken: break;
    case krq::platform::FolderLock::State::held_elsewhere:
      std::cerr << "krq_run: " << krq::platform::lock_held_text(lock.holder()) << "\n";
      return 1;
    case krq::platform::FolderLock::State::failed:
      // Without the lock another run could write the same files under this one.
      std::cerr << "krq_run: " << krq::platform::lock_failure_text(lock) << "\n";
      return 1;
  }
  krq::platform::remove_leftover_temp_files(program_dir);
  // Under the lock nothing but this run and the programs it waits for writes into the
  // folder, and each program's end makes the folder be listed anew: a lookup of a name in
  // any case need not list the folder every time.
  krq::platform::keep_folder_listings();

  BatchProject project;
  std::string message;
  if (!open_batch_project(project_file, program_dir, project, message)) {
    std::cerr << "krq_run: " << message << "\n";
    return 1;
  }
  BatchRunHooks hooks(project, std::cerr);
  RunOptions options;
  options.program_dir = program_dir;
  RunResult r = run_calculation(project.data, hooks, options);
  if (calculations_ended(r)) print_results(program_dir);
  switch (r.status) {
    case RunStatus::completed:
      std::cout << "krq_run: 計算が終了しました (" << r.started.size() << " programs)\n";
      return 0;
    case RunStatus::refused:
      // The list of problems has been printed once, above.
      std::cerr << "krq_run: the check before the run refused it; no program was started\n";
      break;
    case RunStatus::file_failed:
      std::cerr << "krq_run: " << r.reason << "\n";
      break;
    case RunStatus::missing_program:
    case RunStatus::cannot_start:
    case RunStatus::abnormal_end:
      std::cerr << "krq_run: the chain stopped at " << r.program << ": " << r.reason << "\n";
      break;
    case RunStatus::exit_code:
      std::cerr << "krq_run: the chain stopped at " << r.program << ": exit code "
                << r.exit_code << " (the program's own message says why)\n";
      break;
  }
  return 1;
}
