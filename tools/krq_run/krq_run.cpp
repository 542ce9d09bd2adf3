// krq_run PROJECT.kq2: runs the calculation of a project file exactly as the 計算
// command of the desktop program does, through the same controller, without a window.
// It works in the program folder (the folder of krq_run itself), where the engines and
// the shipped data are and where every file of the run is written. The engines answer
// their own boxes (KRQ_ANSWERS, then each box's default button); the controller's save
// question is answered No and the run goes on. The exit code is 0 when all thirteen
// programs ended with 0, otherwise 1, with the program that stopped the chain and why.
#include <filesystem>
#include <iostream>

#include "krq/core/run_batch.hpp"
#include "krq/platform/process.hpp"

namespace fs = std::filesystem;
using namespace krq::core;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: krq_run PROJECT.kq2\n";
    return 2;
  }
  fs::path program_dir = krq::platform::executable_dir();
  fs::path project_file = fs::absolute(argv[1]);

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
  switch (r.status) {
    case RunStatus::completed:
      std::cout << "krq_run: 計算が終了しました (" << r.started.size() << " programs)\n";
      return 0;
    case RunStatus::refused:
      std::cerr << "krq_run: the check before the run refused it: " << r.reason << "\n";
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
