// A copy of the program folder in which the sample project, changed through its project
// data, is written by the desktop program's writers and run through the real BRELUND, NEIRE,
// HIKAE, GOGAN and TRASOK, so that QUORAB reads what the real programs wrote.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <atomic>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/core/run_chain.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/reader.hpp"

namespace krq::revetment_report::test {

namespace fs = std::filesystem;

class ChainFolder {
 public:
  explicit ChainFolder(const std::string& name) {
    static std::atomic<int> serial{0};
    dir_ = fs::temp_directory_path() / ("krq_quorab_" + name + "_" + std::to_string(::getpid()) +
                                        "_" + std::to_string(serial++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(KRQ_PROGRAM_DIR)) {
      const std::string n = e.path().filename().string();
      if (e.is_regular_file() && n != "KRQ_WIN" && n != "VIEWZOV") fs::copy_file(e.path(), dir_ / n);
    }
  }
  ~ChainFolder() {
    std::error_code ec;
    if (!std::getenv("KRQ_KEEP_TEST_FOLDER")) fs::remove_all(dir_, ec);
  }
  ChainFolder(const ChainFolder&) = delete;
  ChainFolder& operator=(const ChainFolder&) = delete;
  const fs::path& dir() const { return dir_; }

  int run(const char* program) {
    platform::ProcessOptions o;
    o.working_dir = dir_;
    o.null_stdin = true;
    o.stderr_file = dir_ / "stderr.txt";
    return platform::run_and_wait(dir_ / program, {}, o).exit_code;
  }
  std::string stderr_text() const {
    return platform::read_bytes(dir_ / "stderr.txt").value_or("");
  }

  // Writes the sample's inputs as changed; false with a message when they cannot be written.
  bool write_inputs(const std::function<void(core::ProjectData&)>& change, std::string& message) {
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".PDT" || ext == ".PZK" || ext == ".SIK") fs::remove(e.path());
    }
    core::BatchProject batch;
    if (!core::open_batch_project(dir_ / "sample.kq2", dir_, batch, message)) return false;
    if (change) change(batch.data);
    data = batch.data;
    if (!core::SaveFile(batch.data, dir_ / core::cal_file_name).ok ||
        !core::SaveAddYaita(dir_ / core::kouyaita_name, batch.data.sheetPiles) ||
        !core::write_run_info_file(dir_, batch.title, batch.data.basic.jobName,
                                   core::local_run_clock())) {
      message = "the project's files cannot be written";
      return false;
    }
    std::string failed;
    if (!core::write_calc_inputs(batch.data, dir_, &failed)) {
      message = failed + " cannot be written";
      return false;
    }
    return true;
  }

  // The calculations and the anchorage-work report; an empty text when all ended with 0.
  std::string run_before_quorab() {
    for (const char* p : {"BRELUND", "NEIRE", "HIKAE", "GOGAN", "TRASOK"}) {
      if (run(p) != 0) return std::string(p) + ": " + stderr_text();
    }
    return "";
  }

  // The revetment chapters written.
  std::set<std::string> chapters() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      if (n.rfind("GOGN", 0) == 0) names.insert(n);
    }
    return names;
  }

  core::ProjectData data;  // the project as written

 private:
  fs::path dir_;
};

// The chapter files of the levels and cases: 101-108 and 110 and, with two cases, 201-209
// (204 only with the dynamic water pressure) and 210, then 300, for every check level and the
// whole deck.
inline std::set<std::string> expected_chapters(int levels, int cases, bool dynamic_water) {
  std::set<std::string> names;
  for (int l = 1; l <= levels + 1; ++l) {
    for (int code = 101; code <= 108; ++code) names.insert(report::stability_chapter_file(l, code));
    // The chapters that show the summary figure of each case and the division figure.
    names.insert(report::stability_chapter_file(l, 110));
    names.insert(report::stability_chapter_file(l, 300));
    if (cases < 2) continue;
    names.insert(report::stability_chapter_file(l, 210));
    for (int code = 201; code <= 209; ++code) {
      if (code != 204 || dynamic_water) names.insert(report::stability_chapter_file(l, code));
    }
  }
  return names;
}

// The field lines of every form of the given name, in order: texts by field number.
inline std::vector<std::vector<std::string>> forms(const report::ChapterRecord& c,
                                                   const std::string& name) {
  return c.form_fields(name);
}

inline std::vector<std::string> form_names(const report::ChapterRecord& c) {
  return c.forms();
}

inline bool has_form(const report::ChapterRecord& c, const std::string& name) {
  const auto f = form_names(c);
  return std::find(f.begin(), f.end(), name) != f.end();
}

inline double num(const std::string& text) { return platform::parse_real_prefix(text); }

}  // namespace krq::revetment_report::test
