// A copy of the program folder in which the sample project, changed as a test needs, is
// written by the desktop program's writers and run through the real calculations up to
// ZEPHAL and then MOLVIT, so that the report reads what the engines wrote.
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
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
#include "krq/report/reader.hpp"

namespace krq::pile_reaction_report::test {

namespace fs = std::filesystem;

class PileChain {
 public:
  explicit PileChain(const std::string& name) {
    static std::atomic<int> serial{0};
    dir_ = fs::temp_directory_path() /
           ("krq_molvit2_" + name + "_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& e : fs::directory_iterator(KRQ_PROGRAM_DIR)) {
      const std::string n = e.path().filename().string();
      if (e.is_regular_file()) fs::copy_file(e.path(), dir_ / n);
    }
  }
  ~PileChain() {
    std::error_code ec;
    if (!keep) fs::remove_all(dir_, ec);
  }
  PileChain(const PileChain&) = delete;
  PileChain& operator=(const PileChain&) = delete;
  const fs::path& dir() const { return dir_; }
  bool keep = false;

  int run(const char* program) {
    platform::ProcessOptions o;
    o.working_dir = dir_;
    o.null_stdin = true;
    o.stderr_file = dir_ / "stderr.txt";
    return platform::run_and_wait(dir_ / program, {}, o).exit_code;
  }
  std::string stderr_text() const { return platform::read_bytes(dir_ / "stderr.txt").value_or(""); }

  // The sample as changed, through the calculations and MOLVIT; an empty text when every
  // program ended with 0. The anchorage-work report's chapter number is given as 5.
  // upstream false: the calculations before ZEPHAL ran already on the same project and only
  // the pile inputs changed, so only ZEPHAL and MOLVIT run again.
  std::string run_sample(const std::function<void(core::ProjectData&)>& change,
                         bool upstream = true) {
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".PDT" || ext == ".PZK" || ext == ".SIK" || ext == ".KEK") fs::remove(e.path());
      if (upstream && (ext == ".DAT" || ext == ".TMP") &&
          (e.path().filename() == "KAJYUU.DAT" || e.path().filename() == "JYO_TOSS.DAT" ||
           e.path().filename() == "JIS_TOSS.DAT")) {
        fs::remove(e.path());
      }
    }
    core::BatchProject batch;
    std::string message;
    // The pile cases were worked on the former sample's three pile rows, kept as a fixture.
    const fs::path project = dir_ / "overstressed.kq2";
    fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "tools" / "krq_run" / "fixtures" / "overstressed.kq2",
                  project, fs::copy_options::overwrite_existing);
    if (!core::open_batch_project(project, dir_, batch, message)) return message;
    if (change) change(batch.data);
    if (!core::SaveFile(batch.data, dir_ / core::cal_file_name).ok ||
        !core::SaveAddYaita(dir_ / core::kouyaita_name, batch.data.sheetPiles) ||
        !core::write_run_info_file(dir_, batch.title, batch.data.basic.jobName,
                                   core::local_run_clock())) {
      return "the project's files cannot be written";
    }
    std::string failed;
    if (!core::write_calc_inputs(batch.data, dir_, &failed)) return failed + " cannot be written";
    if (upstream) {
      for (const char* p : {"BRELUND", "NEIRE", "HIKAE", "GOGAN"}) {
        if (run(p) != 0) return std::string(p) + ": " + stderr_text();
      }
    }
    if (run("ZEPHAL") != 0) return "ZEPHAL: " + stderr_text();
    platform::write_bytes(dir_ / "PRT_NO.DAT", "5\r\n");
    if (run("MOLVIT") != 0) return "MOLVIT: " + stderr_text();
    return "";
  }

  bool exists(const std::string& name) const { return fs::exists(dir_ / name); }
  report::ChapterRecord chapter(const std::string& name) const {
    auto r = report::read_chapter_file(dir_ / name);
    EXPECT_TRUE(r.has_value()) << name;
    return r ? *r : report::ChapterRecord{};
  }
  report::FigureRecord figure(const std::string& name) const {
    auto r = report::read_figure_file(dir_ / name);
    EXPECT_TRUE(r.has_value()) << name;
    return r ? *r : report::FigureRecord{};
  }
  // The data lines after the line that starts with caption, "$" lines dropped.
  std::vector<std::vector<std::string>> lines_after(const std::string& name,
                                                    const std::string& caption) const {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(platform::to_utf8(platform::read_bytes(dir_ / name).value_or("")));
    std::string l;
    bool found = false;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (!found) {
        found = l.rfind(caption, 0) == 0;
        continue;
      }
      if (!l.empty() && l[0] == '$') continue;
      std::istringstream ls(l);
      std::vector<std::string> t;
      std::string tok;
      while (ls >> tok) t.push_back(tok);
      out.push_back(t);
    }
    return out;
  }

  // The data lines of a result file (UTF-8, "$" lines dropped), each as its tokens.
  std::vector<std::vector<std::string>> data_lines(const std::string& name) const {
    std::vector<std::vector<std::string>> out;
    std::istringstream in(platform::to_utf8(platform::read_bytes(dir_ / name).value_or("")));
    std::string l;
    while (std::getline(in, l)) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      if (!l.empty() && l[0] == '$') continue;
      std::istringstream ls(l);
      std::vector<std::string> t;
      std::string tok;
      while (ls >> tok) t.push_back(tok);
      out.push_back(t);
    }
    return out;
  }

 private:
  fs::path dir_;
};

// The field lines of every form of the given name, in order: texts by field number.
inline std::vector<std::vector<std::string>> forms(const report::ChapterRecord& c,
                                                   const std::string& name) {
  return c.form_fields(name);
}

// The forms named, in order.
inline std::vector<std::string> form_names(const report::ChapterRecord& c) {
  return c.forms();
}

inline int count_of(const std::vector<std::string>& names, const std::string& name) {
  int n = 0;
  for (const auto& x : names) n += x == name ? 1 : 0;
  return n;
}

inline double num(const std::string& text) { return platform::parse_real_prefix(text); }

// The viewer of the program folder run without a display in folder: its exit code, what it
// wrote on its error stream in error_text.
inline int run_viewer(const fs::path& folder, const std::vector<std::string>& args,
                      std::string& error_text) {
  platform::ProcessOptions o;
  o.working_dir = folder;
  o.null_stdin = true;
  o.stderr_file = folder / "viewer.txt";
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  const int code = platform::run_and_wait(fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV", args, o).exit_code;
  error_text = platform::read_bytes(folder / "viewer.txt").value_or("");
  return code;
}

// Every pile driven as an inner-excavation pile with the given tip treatment and friction
// rule, on a sandy bearing layer (N = 30) with its tip data.
inline void inner_excavation(core::ProjectData& d, int tip_code, int rule) {
  d.piles.installation = 2;
  d.piles.boredTipMethod = tip_code;
  d.piles.skinFrictionCode = rule;
  for (int i = 0; i < core::kPileRows; ++i) {
    d.piles.bearingA[i] = 4;
    d.piles.bearingN[2][i] = 30;
    d.piles.bearingN[3][i] = 30;
    d.piles.bearingN[4][i] = 30;
    d.piles.bearingQu[0][i] = 300;
  }
}

}  // namespace krq::pile_reaction_report::test
