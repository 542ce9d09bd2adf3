// A copy of the program folder in which the sample project's inputs (possibly changed) are
// written by the desktop program's writers and run through BRELUND, NEIRE and VORNIK, so that
// FENDIX reads files written by the real programs.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/core/run_chain.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/reader.hpp"

namespace krq::embedment_report::test {

namespace fs = std::filesystem;

// The figures that the chapters name and that the figure writers still have to draw.
inline bool drawn_later(const std::string& figure) {
  for (const char* prefix : {"FRE_NMZ", "FRE_HNR", "FRE_MO", "FYAITA"}) {
    if (figure.rfind(prefix, 0) == 0) return true;
  }
  return false;
}

// The findings of the report check, less those that only say a figure still to be drawn
// is missing.
inline std::vector<report::Finding> check_findings(const fs::path& dir) {
  std::vector<report::Finding> out;
  for (const auto& f : report::check_folder(dir)) {
    bool later = false;
    for (const char* prefix : {"FRE_NMZ", "FRE_HNR", "FRE_MO", "FYAITA"}) {
      if (f.message.find(prefix) != std::string::npos) later = true;
    }
    if (!later) out.push_back(f);
  }
  return out;
}

class ChainFolder {
 public:
  explicit ChainFolder(const std::string& name) {
    dir_ = fs::temp_directory_path() /
           ("krq_fendix_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(KRQ_PROGRAM_DIR)) {
      const std::string n = e.path().filename().string();
      if (e.is_regular_file() && n != "KRQ_WIN") fs::copy_file(e.path(), dir_ / n);
    }
  }
  ~ChainFolder() {
    std::error_code ec;
    if (!keep) fs::remove_all(dir_, ec);
  }
  ChainFolder(const ChainFolder&) = delete;
  ChainFolder& operator=(const ChainFolder&) = delete;
  const fs::path& dir() const { return dir_; }
  bool keep = false;

  int run(const char* program) {
    platform::ProcessOptions o;
    o.working_dir = dir_;
    o.null_stdin = true;
    o.stderr_file = dir_ / "stderr.txt";
    o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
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

  // The calculations up to the earth-pressure report; an empty text when all ended with 0.
  std::string run_before_fendix(const std::function<void()>& between = {}) {
    if (run("BRELUND") != 0) return "BRELUND: " + stderr_text();
    if (between) between();
    if (run("NEIRE") != 0) return "NEIRE: " + stderr_text();
    if (run("VORNIK") != 0) return "VORNIK: " + stderr_text();
    return "";
  }

 private:
  fs::path dir_;
};

// The field lines of every form of the given name, in order: texts by field number.
inline std::vector<std::vector<std::string>> forms(const report::ChapterRecord& c,
                                                   const std::string& name) {
  std::vector<std::vector<std::string>> out;
  bool in = false;
  for (const auto& e : c.entries) {
    if (e.kind == report::ChapterEntry::Kind::directive) {
      in = e.form == name && (e.code == '0' || e.code == '1');
      if (in) out.emplace_back(100);
    } else if (in && e.number >= 0 && e.number < 100) {
      out.back()[static_cast<std::size_t>(e.number)] = e.text;
    }
  }
  return out;
}

inline std::vector<std::string> form_names(const report::ChapterRecord& c) {
  std::vector<std::string> out;
  for (const auto& e : c.entries) {
    if (e.kind == report::ChapterEntry::Kind::directive && !e.form.empty()) out.push_back(e.form);
  }
  return out;
}

inline double num(const std::string& text) { return platform::parse_real_prefix(text); }

}  // namespace krq::embedment_report::test
