// A test's own copy of the program folder in which krq_run computes a project through the
// whole chain, removed afterwards unless KRQ_KEEP_TEST_FOLDER is set.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../../tests/layout/support.hpp"
#include "krq/platform/process.hpp"

namespace krq::viewzov::test {

// The constructor does all the work: it fills a fresh folder, runs the program there to its end
// and keeps the exit code. The accessors then read what the run left, so they hold only while the
// object lives.
class ChainRun {
 public:
  ChainRun(const std::string& name, const fs::path& project) {
    // The process id keeps test processes running at once apart; within one process, a repeated
    // name wipes the earlier run's folder.
    dir_ = fs::temp_directory_path() / ("krq_chain_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path bin = KRQ_PROGRAM_DIR;
    for (const auto& e : fs::directory_iterator(bin)) {
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / e.path().filename());
    }
    fs::copy(bin / "forms", dir_ / "forms", fs::copy_options::recursive);
    // Overwrites, since the program folder may have brought a project.kq2 of its own.
    fs::copy_file(project, dir_ / "project.kq2", fs::copy_options::overwrite_existing);
    platform::ProcessOptions o;
    o.working_dir = dir_;
    o.null_stdin = true;
    o.stderr_file = dir_ / "err.txt";
    exit_code_ = platform::run_and_wait(dir_ / "krq_run", {"project.kq2"}, o).exit_code;
  }
  ~ChainRun() {
    // With an error code the removal reports failure without throwing out of the destructor.
    std::error_code ec;
    if (!std::getenv("KRQ_KEEP_TEST_FOLDER")) fs::remove_all(dir_, ec);
  }
  // A copy's destructor would remove the folder still in use.
  ChainRun(const ChainRun&) = delete;
  ChainRun& operator=(const ChainRun&) = delete;
  int exit_code() const { return exit_code_; }
  const fs::path& path() const { return dir_; }
  std::vector<fs::path> figures() const {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      if (e.path().extension() == ".PZK") out.push_back(e.path());
    }
    // Directory iteration has no specified order.
    std::sort(out.begin(), out.end());
    return out;
  }
  Document layout() const { return lay_out_folder({dir_, dir_ / "forms"}); }

 private:
  fs::path dir_;
  int exit_code_ = -1;
};

}  // namespace krq::viewzov::test
