// Shared by the anchorage-work report's tests: a fresh folder of its own, files written as
// the programs find them (CP932, CR LF), the run record, and a stop of the program caught
// with the text of its box.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/reader.hpp"

namespace krq::anchorage_report::test {

class TempDir {
 public:
  TempDir() {
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("krq_anchorage_" + std::to_string(stamp) + "_" + std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  void write_bytes(const std::string& name, const std::string& bytes) const {
    platform::write_bytes(path_ / name, bytes);
  }
  std::string bytes(const std::string& name) const {
    return platform::read_bytes(path_ / name).value_or("");
  }
  bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

 private:
  std::filesystem::path path_;
};

// UTF-8 lines as CP932 with CR LF.
inline std::string cp932_lines(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += platform::to_cp932(l) + "\r\n";
  return bytes;
}

inline frame::RunInfo test_run_info() {
  frame::RunInfo info;
  info.title = "試験";
  info.comment = "控え工の試験";
  info.year = 26;
  info.month = 12;
  info.day = 17;
  info.hour = 8;
  info.minute = 5;
  info.second = 9;
  return info;
}

using frame::stop_text;

// The field texts (UTF-8) that follow each directive naming the form, by field number;
// the first such form of the chapter.
inline std::map<int, std::string> form_fields(const report::ChapterRecord& rec,
                                             const std::string& form) {
  std::map<int, std::string> out;
  bool in = false;
  for (const auto& e : rec.entries) {
    if (e.kind == report::ChapterEntry::Kind::directive) {
      if (in) break;
      in = e.form == form;
      continue;
    }
    if (in) out[e.number] = e.text;
  }
  return out;
}

}  // namespace krq::anchorage_report::test
