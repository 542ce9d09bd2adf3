// Shared by the summary report's tests: a fresh folder of its own, files written as the
// programs find them (CP932, CR LF), the report run in the process with its stop caught,
// and the chapters read back as UTF-8 lines.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/summary_report/job.hpp"

namespace krq::summary_report::test {

namespace fs = std::filesystem;

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = fs::temp_directory_path() /
            ("krq_gaskor_" + std::to_string(stamp) + "_" + std::to_string(serial++));
    fs::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }
  // UTF-8 lines written as CP932 with CR LF.
  void write(const std::string& name, const std::vector<std::string>& lines) const {
    std::string bytes;
    for (const auto& l : lines) bytes += platform::to_cp932(l) + "\r\n";
    platform::write_bytes(path_ / name, bytes);
  }
  void write_bytes(const std::string& name, const std::string& bytes) const {
    platform::write_bytes(path_ / name, bytes);
  }
  // HIKAE.TRL from its lines, with the report data HIKAE.SIK that records the members it
  // ends with, as the tie-member engine writes the two together.
  void write_tie_trials(const std::vector<std::string>& trl) const {
    write("HIKAE.TRL", trl);
    auto items = [](const std::string& line) {
      std::vector<std::string> out;
      std::size_t b = line.find(',') + 1;
      while (b != 0 && b <= line.size()) {
        std::size_t e = line[b] == '"' ? line.find('"', b + 1) + 1 : b;
        e = line.find(',', e);
        std::string item = line.substr(b, e == std::string::npos ? std::string::npos : e - b);
        if (!item.empty() && item.front() == '"') item = item.substr(1, item.size() - 2);
        out.push_back(item);
        b = e == std::string::npos ? 0 : e + 1;
      }
      return out;
    };
    std::vector<std::string> tizai, elm, hroks;
    bool two = false;
    for (const auto& l : trl) {
      const std::string key = l.substr(0, l.find(','));
      if (key == "TIZAI") tizai = items(l);
      if (key == "T_ELM") elm = items(l);
      if (key == "HROKS") hroks = items(l);
      if (key == "T_TA2") two = true;
    }
    const bool rod = tizai.at(0) == "1";
    std::vector<std::string> sik = {"0 1 " + std::string(two ? "2" : "1") + " 0 " + tizai.at(0) + " " +
                                        tizai.at(1) + " 1 1",
                                    "0 0.0 0.0", "0.0 0.0", "0.0 0.0 0.0 0.0", "0.0 0.0 0.0"};
    if (rod) {
      sik.insert(sik.end(), {"$ タイロッド許容応力データ", "0 0.0 0.0 0.0 0.0 1.0", "0.0 0.0 0.0 0.0 0.0",
                             "0.0 0.0 " + elm.at(0) + " " + elm.at(1) + " 0.0 0.0"});
    } else {
      sik.insert(sik.end(), {"$ タイロッド以外許容応力データ", "0.0 0.0 1.0 0.0 0.0 0.0",
                             "0.0  3.8  2.5  0.0  0.0  " + elm.at(0)});
    }
    std::string dims = hroks.at(1).substr(3);  // "H x B x t1 x t2"
    for (std::size_t x; (x = dims.find(" x ")) != std::string::npos;) dims.replace(x, 3, " ");
    sik.insert(sik.end(), {"$ 腹起こし許容応力データ", "0 1.0 0.0 0.0 0.0 0.0",
                           "0.0 0.0 0.0 140.0 210.0 140.0",
                           dims + " " + hroks.at(0) + " " + hroks.at(0) + " 0.0 0.0"});
    write("HIKAE.SIK", sik);
  }
  std::string bytes(const std::string& name) const {
    return platform::read_bytes(path_ / name).value_or("");
  }
  // The lines of a chapter in UTF-8; empty when there is none.
  std::vector<std::string> lines(const std::string& name) const {
    std::vector<std::string> out;
    if (auto ls = platform::read_lines(path_ / name)) {
      for (const auto& l : *ls) out.push_back(platform::to_utf8(l));
    }
    return out;
  }
  bool exists(const std::string& name) const { return fs::exists(path_ / name); }

 private:
  fs::path path_;
};

inline const std::vector<std::string> run_info_lines = {"試験", "結果の試験", "26", "12", "17",
                                                        "8",    "5",          "9"};
inline const std::string date_line = "  26  12  17   8   5   9        試験";
inline const std::vector<std::string> switch_lines = {"$ switches", "STD", "2.5", "0.0"};

struct Outcome {
  bool stopped = false;
  std::string box;
};

// Runs the report in the folder; whether it stopped, and the text of its one box.
inline Outcome run_report(const fs::path& folder) {
  frame::set_engine({program_name, program_title});
  frame::BoxRecorder boxes;
  Outcome o;
  try {
    run_results_report(folder);
  } catch (const frame::EngineStop& s) {
    o.stopped = s.exit_code == 1;
  }
  if (o.stopped) {
    EXPECT_EQ(boxes.boxes.size(), 1u);
  } else {
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();
  }
  o.box = boxes.last_text();
  return o;
}

}  // namespace krq::summary_report::test
