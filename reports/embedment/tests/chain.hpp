// A copy of the program folder in which the sample project's inputs (possibly changed) are
// written by the desktop program's writers and run through BRELUND, NEIRE and VORNIK, so that
// FENDIX reads files written by the real programs.
#pragma once

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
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
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/reader.hpp"

namespace krq::embedment_report::test {

namespace fs = std::filesystem;

// The findings of the report check: every chapter, and every figure it names, is in the
// folder and follows the grammar (the shipped fixed figures FRE_NE2 and FRE_NE4 are the
// viewer's).
inline std::vector<report::Finding> check_findings(const fs::path& dir) {
  return report::check_folder(dir);
}

// Every figure of the folder: its findings, and no coordinate outside the box (x0, y0) to
// (x1, y1) of its frame: the first "Q" command, or the four lines of the moment diagrams'
// frame. No figure may hold "nan" or "inf".
inline std::vector<std::string> figure_faults(const fs::path& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) {
    if (e.path().extension() != ".PZK") continue;
    const std::string name = e.path().filename().string();
    const std::string bytes = platform::read_bytes(e.path()).value_or("");
    for (const char* bad : {"nan", "inf", "NAN", "INF"}) {
      if (bytes.find(bad) != std::string::npos) out.push_back(name + ": holds " + bad);
    }
    const auto fig = report::read_figure_file(e.path());
    if (!fig) {
      out.push_back(name + ": cannot be read");
      continue;
    }
    for (const auto& f : fig->findings) out.push_back(report::to_string(f));
    long long x0 = 100, y0 = 300, x1 = 4000, y1 = 6200;  // the moment diagrams' frame
    // The corroded-section chart has no frame of its own: its box, labels and legend stay
    // on the width of a page and within its 29 lines.
    const bool chart = name == "FYAITA.PZK";
    if (chart) x0 = 0, y0 = 0, x1 = 3900, y1 = 2900;
    // The explanation figure has no frame either: it stays within its 23 lines.
    if (name == "FRE_NEI.PZK") x0 = 0, y0 = 0, x1 = 3900, y1 = 2300;
    for (const auto& c : fig->commands) {
      if (c.letter == 'Q' && !chart) {
        x0 = std::min(c.fields[0], c.fields[2]);
        x1 = std::max(c.fields[0], c.fields[2]);
        y0 = std::min(c.fields[1], c.fields[3]);
        y1 = std::max(c.fields[1], c.fields[3]);
        break;
      }
    }
    for (const auto& c : fig->commands) {
      std::size_t points = 0;
      if (c.letter == 'L' || c.letter == 'Y' || c.letter == 'Q') points = 2;
      if (c.letter == 'K') points = 1;
      if (c.letter == 'P') points = 3;
      for (std::size_t k = 0; k < points && 2 * k + 1 < c.fields.size(); ++k) {
        const long long x = c.fields[2 * k], y = c.fields[2 * k + 1];
        if (x < x0 || x > x1 || y < y0 || y > y1) {
          out.push_back(name + ":" + std::to_string(c.line) + ": outside the frame: " + c.text);
          break;
        }
      }
    }
  }
  return out;
}

// The viewer's PDF of the chapters of a folder (the earth-pressure chapters left out) into
// build/screenshots/; returns the viewer's exit code, its standard error in err.
inline int write_viewer_pdf(const fs::path& from, const std::string& pdf_name, std::string& err) {
  const fs::path viewer = fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV";
  const fs::path dir = from / "pdf";
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const auto& e : fs::directory_iterator(from)) {
    const std::string n = e.path().filename().string();
    const bool chapter = n.rfind("DQBL", 0) == 0 && e.path().extension() == ".PDT" &&
                         n != "DQBL1001.PDT" && n != "DQBL1002.PDT" && n != "DQBL2001.PDT" &&
                         n != "DQBL2002.PDT";
    const bool figure = e.path().extension() == ".PZK" && n.rfind("DOATU", 0) != 0;
    if (chapter || figure) fs::copy_file(e.path(), dir / n, fs::copy_options::overwrite_existing);
  }
  const fs::path shots = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(shots);
  const fs::path pdf = shots / pdf_name;
  fs::remove(pdf);
  platform::ProcessOptions o;
  o.working_dir = dir;
  o.null_stdin = true;
  o.stderr_file = dir / "stderr.txt";
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  const int code = platform::run_and_wait(viewer, {"--pdf", pdf.string(), dir.string()}, o).exit_code;
  err = platform::read_bytes(dir / "stderr.txt").value_or("");
  if (!fs::exists(pdf)) err += "\nno PDF written";
  return code;
}

// The viewer's check mode on a folder: its exit code, its report in out.
inline int viewer_check(const fs::path& dir, std::string& out) {
  platform::ProcessOptions o;
  o.working_dir = dir;
  o.null_stdin = true;
  o.stderr_file = dir / "check.txt";
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  const int code =
      platform::run_and_wait(fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV", {"--check", dir.string()}, o)
          .exit_code;
  out = platform::read_bytes(dir / "check.txt").value_or("");
  return code;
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
  return c.form_fields(name);
}

inline std::vector<std::string> form_names(const report::ChapterRecord& c) {
  return c.forms();
}

inline double num(const std::string& text) { return platform::parse_real_prefix(text); }

// The shipped form templates, each checked as a sound form file, with the field numbers of
// their "{NN}" slots.
inline std::map<std::string, std::set<int>> template_slots() {
  std::map<std::string, std::set<int>> slots;
  for (const auto& e : fs::directory_iterator(fs::path(KRQ_SOURCE_DIR) / "data" / "forms")) {
    const auto rec = report::read_generated_form_file(e.path());
    EXPECT_TRUE(rec.has_value()) << e.path();
    if (!rec) continue;
    EXPECT_TRUE(rec->findings.empty()) << e.path();
    EXPECT_EQ(rec->head_name, e.path().filename().string());
    EXPECT_EQ(rec->count, static_cast<int>(rec->lines.size()));
    auto& s = slots[e.path().filename().string()];
    for (const std::string& l : rec->lines) {
      for (std::size_t at = l.find('{'); at != std::string::npos; at = l.find('{', at + 1)) {
        if (at + 3 < l.size() && l[at + 3] == '}') s.insert(std::stoi(l.substr(at + 1, 2)));
      }
    }
  }
  return slots;
}

// Puts other external forces into the normal case of the folder's GAIRYOK.DAT, as (level,
// horizontal force) pairs, between BRELUND and NEIRE; false when the file has no normal case.
inline bool put_other_forces(const fs::path& dir,
                             const std::vector<std::pair<double, double>>& forces) {
  const fs::path path = dir / "GAIRYOK.DAT";
  const std::string bytes = platform::read_bytes(path).value_or("");
  const std::size_t at = bytes.find("\r\n0\r\n");
  if (at == std::string::npos) return false;
  std::string block = std::to_string(forces.size()) + "\r\n";
  int k = 1;
  for (const auto& [level, h] : forces) {
    block += platform::c_format("%f 0.0 %f %f\r\nforce%d\r\n", level, h, h * (-1.0 - level), k++);
  }
  return platform::write_bytes(path, bytes.substr(0, at + 2) + block + bytes.substr(at + 5));
}

// An added sheet pile as the project's only section (kind 3), with its kept ratio of 80 %.
inline void use_added_sheet_pile(core::ProjectData& p) {
  p.sheetPile.kind = 3;
  p.sheetPile.standardCount = 0;
  p.sheetPile.addedCount = 1;
  p.sheetPile.addedNumbers[0] = 1;
  p.sheetPile.addedReduction = 80.0;
  core::SheetPileSection s;
  s.number = 1;
  s.name = "追加矢板A";
  s.z = 6000;
  s.i = 150000;
  s.width = 600;
  s.area = 300;
  s.added = 1;
  p.sheetPiles.sections.push_back(s);
}

}  // namespace krq::embedment_report::test
