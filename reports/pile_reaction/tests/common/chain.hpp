// A temporary program folder in which the sample project, changed through the project data,
// is written by the desktop program's writers and run through the real engines up to the
// revetment report, so that MOLVIT reads a ZEPHAL.SIK of the real ZEPHAL and a PRT_NO.DAT as
// the revetment report leaves it. Shared helpers to look into the chapters it writes.
#pragma once

#include <unistd.h>

#include <atomic>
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
#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/reader.hpp"

namespace krq::pile_reaction_report::test {

namespace fs = std::filesystem;

// The findings of the report check of every chapter and figure in the folder.
inline std::vector<report::Finding> check_findings(const fs::path& dir) {
  return report::check_folder(dir);
}

inline std::string switches(const std::string& mode, double embedment, double section_change) {
  return platform::to_cp932("$ 切替\r\n" + mode + "\r\n" + platform::c_format("%.2f", embedment) + "\r\n" +
                             platform::c_format("%.2f", section_change) + "\r\n");
}

class ChainFolder {
 public:
  explicit ChainFolder(const std::string& name) {
    static std::atomic<int> serial{0};
    dir_ = fs::temp_directory_path() /
           ("krq_molvit_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    // Programs are linked, data files copied: the programs write beside them.
    for (const auto& e : fs::directory_iterator(KRQ_PROGRAM_DIR)) {
      if (!e.is_regular_file()) continue;
      const std::string n = e.path().filename().string();
      const bool program = (fs::status(e.path()).permissions() & fs::perms::owner_exec) != fs::perms::none;
      if (program) {
        fs::create_symlink(e.path(), dir_ / n);
      } else {
        fs::copy_file(e.path(), dir_ / n);
      }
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
    const auto out = platform::run_and_wait(dir_ / program, {}, o);
    EXPECT_TRUE(out.started && out.exited_normally) << program << " " << out.error;
    return out.exit_code;
  }
  std::string stderr_text() const { return platform::read_bytes(dir_ / "stderr.txt").value_or(""); }

  // Writes the sample's inputs as changed; false with a message when they cannot be written.
  bool write_inputs(const std::function<void(core::ProjectData&)>& change, std::string& message) {
    core::BatchProject batch;
    if (!core::open_batch_project(dir_ / "sample.kq2", dir_, batch, message)) return false;
    if (change) change(batch.data);
    if (!core::SaveFile(batch.data, dir_ / core::cal_file_name).ok ||
        !core::SaveAddYaita(dir_ / core::kouyaita_name, batch.data.sheetPiles) ||
        !core::write_run_info_file(dir_, batch.title, batch.data.basic.jobName, core::local_run_clock())) {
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

  // The chain up to the revetment report; an empty text when every program ended with 0.
  std::string run_before_molvit() {
    for (const char* p : {"BRELUND", "NEIRE", "HIKAE", "GOGAN", "ZEPHAL", "TRASOK", "QUORAB"}) {
      if (run(p) != 0) return std::string(p) + ": " + stderr_text();
    }
    return "";
  }

  void write(const std::string& name, const std::string& bytes) const {
    fs::remove(dir_ / name);
    platform::write_bytes(dir_ / name, bytes);
  }
  std::string bytes(const std::string& name) const { return platform::read_bytes(dir_ / name).value_or(""); }
  std::vector<std::string> files(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string n = e.path().filename().string();
      if (n.rfind(prefix, 0) == 0) out.push_back(n);
    }
    std::sort(out.begin(), out.end());
    return out;
  }

 private:
  fs::path dir_;
};

// An empty temporary folder.
class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    path_ = fs::temp_directory_path() /
            ("krq_molvit_tmp_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  void write(const std::string& name, const std::string& bytes) const { platform::write_bytes(path_ / name, bytes); }
  std::string bytes(const std::string& name) const { return platform::read_bytes(path_ / name).value_or(""); }

 private:
  fs::path path_;
};

using frame::stop_text;

// The field lines of every form of the given name, in order: texts by field number.
inline std::vector<std::vector<std::string>> forms(const report::ChapterRecord& c, const std::string& name) {
  std::vector<std::vector<std::string>> out;
  bool in = false;
  for (const auto& e : c.entries) {
    if (e.kind == report::ChapterEntry::Kind::directive) {
      const bool form_line = e.code == '0' || e.code == '1' || e.code == 'H' || e.code == 'F';
      if (form_line && !e.form.empty()) in = e.form == name && (e.code == '0' || e.code == '1');
      else if (form_line) in = false;
      if (in && e.form == name) out.emplace_back(100);
    } else if (in && e.number >= 0 && e.number < 100) {
      out.back()[static_cast<std::size_t>(e.number)] = e.text;
    }
  }
  return out;
}

// The directive lines of a chapter as written ("$R  12", "$0  KU_JKN2.PFM" ...), UTF-8.
inline std::vector<std::string> directives(const std::string& cp932) {
  std::vector<std::string> out;
  const std::string text = platform::to_utf8(cp932);
  std::size_t start = 0;
  int n = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string l = text.substr(start, end - start);
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (++n > 2 && !l.empty() && l[0] == '$') out.push_back(l);
    start = end + 1;
  }
  return out;
}

inline double num(const std::string& text) { return platform::parse_real_prefix(text); }

}  // namespace krq::pile_reaction_report::test
