// Shared by the end-to-end tests of the results: the one application of the test program,
// a window service that records the boxes, the number lines of an engine's file and the
// screenshots.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "krq/core/project_file.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/process.hpp"

#include "krq/platform/textfile.hpp"
#include "krq/screens/ui_services.hpp"
#include "../results_test_support.hpp"

namespace krq::win::chain {

namespace fs = std::filesystem;

using test_support::app;
using test_support::RecordingUi;

// The numbers of one line of an engine's number file, up to the first word that is not one.
inline std::vector<double> numbers_of(const std::string& line) {
  std::vector<double> row;
  const char* p = line.c_str();
  char* end = nullptr;
  for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
    row.push_back(v);
    p = end;
  }
  return row;
}

// The data lines of an engine's number file (lines beginning with "$" are captions).
inline std::vector<std::vector<double>> data_lines(const std::filesystem::path& file) {
  std::vector<std::vector<double>> out;
  auto lines = platform::read_lines(file);
  if (!lines) return out;
  for (const auto& l : *lines) {
    if (l.empty() || l[0] == '$') continue;
    out.push_back(numbers_of(l));
  }
  return out;
}

inline void save_shot(QWidget& w, const std::string& file) {
  const std::filesystem::path dir = std::filesystem::path(KRQ_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  w.grab().save(QString::fromStdString((dir / file).string()), "PNG");
}

// How a test starts a program in its program folder: no terminal, every box answered by its
// default, no display, standard error kept in stderr.txt.
inline platform::ProcessOptions unattended(const fs::path& dir) {
  platform::ProcessOptions o;
  o.working_dir = dir;
  o.null_stdin = true;
  o.stderr_file = dir / "stderr.txt";
  o.extra_env["KRQ_ANSWERS"] = "";
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  return o;
}

// The reference project, changed, run by krq_run in a copy of the program folder.
class ChainRun {
 public:
  ChainRun(const std::string& name, const std::function<void(core::ProjectData&)>& change) {
    dir_ = fs::temp_directory_path() / ("krq_chain_run_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(KRQ_PROGRAM_DIR, dir_, fs::copy_options::recursive);
    auto read = core::OpenFile(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2", core::ProjectData{});
    EXPECT_TRUE(read.ok) << read.message;
    project_ = read.data;
    change(project_);
    EXPECT_TRUE(core::SaveFile(project_, dir_ / "variant.kq2").ok);
    const auto outcome = platform::run_and_wait(
        "/bin/sh", {"-c", "./krq_run variant.kq2 > stdout.txt"}, unattended(dir_));
    exit_code_ = outcome.exited_normally ? outcome.exit_code : -1;
    out_ = platform::read_bytes(dir_ / "stdout.txt").value_or("");
    err_ = platform::read_bytes(dir_ / "stderr.txt").value_or("");
  }
  ~ChainRun() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }
  int exit_code() const { return exit_code_; }
  const std::string& out() const { return out_; }  // krq_run's text, UTF-8
  const std::string& err() const { return err_; }
  const core::ProjectData& project() const { return project_; }
  // The summary chapter's field lines, UTF-8.
  std::string summary() const {
    return platform::to_utf8(platform::read_bytes(dir_ / "DQBL0000.PDT").value_or(""));
  }

 private:
  fs::path dir_;
  core::ProjectData project_;
  int exit_code_ = -1;
  std::string out_, err_;
};

}  // namespace krq::win::chain
