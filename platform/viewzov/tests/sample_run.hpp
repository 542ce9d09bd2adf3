// The former sample project's run in a temporary program folder: the shipped data files,
// krq_run and the programs a test names are copied from the program folder, and krq_run
// computes the fixture overstressed.kq2 there; the chain stops at the first program that was not copied, after the
// programs before it have written their chapters.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "krq/platform/process.hpp"

namespace krq::viewzov::test {

class SampleRun {
 public:
  SampleRun(const std::string& name, const std::vector<std::string>& programs) {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() /
           ("krq_viewzov_sample_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path bin = KRQ_PROGRAM_DIR;
    for (const auto& e : fs::directory_iterator(bin)) {
      if (!e.is_regular_file()) continue;
      const bool program = (e.status().permissions() & fs::perms::owner_exec) != fs::perms::none;
      if (!program) fs::copy_file(e.path(), dir_ / e.path().filename());
    }
    if (fs::exists(bin / "forms")) fs::copy(bin / "forms", dir_ / "forms", fs::copy_options::recursive);
    for (const auto& p : programs) fs::copy_file(bin / p, dir_ / p);
    fs::copy_file(bin / "krq_run", dir_ / "krq_run");
    platform::ProcessOptions o;
    o.working_dir = dir_;
    o.null_stdin = true;
    o.stderr_file = dir_ / "krq_run.err";
    // The layout cases were worked on the former sample, kept as a fixture.
    fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "tools" / "krq_run" / "fixtures" / "overstressed.kq2",
                  dir_ / "overstressed.kq2", fs::copy_options::overwrite_existing);
    outcome_ = platform::run_and_wait(dir_ / "krq_run", {"overstressed.kq2"}, o);
  }
  ~SampleRun() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  SampleRun(const SampleRun&) = delete;
  SampleRun& operator=(const SampleRun&) = delete;
  const std::filesystem::path& path() const { return dir_; }
  const platform::ProcessOutcome& outcome() const { return outcome_; }

 private:
  std::filesystem::path dir_;
  platform::ProcessOutcome outcome_;
};

}  // namespace krq::viewzov::test
