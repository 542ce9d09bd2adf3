// Shared by the layout tests: a fresh folder a test, chapters written with the report
// library, generated forms and figures written as the report programs write them.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter.hpp"
#include "krq/viewzov/layout.hpp"

namespace krq::viewzov::test {

namespace fs = std::filesystem;

inline std::string sj(std::string_view utf8) { return platform::to_cp932(utf8); }

class Folder {
 public:
  explicit Folder(const std::string& name)
      : dir_(fs::temp_directory_path() /
             ("krq_viewzov_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "work");
    fs::create_directories(dir_ / "forms");
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  // The chapters' folder and the templates' folder.
  fs::path work() const { return dir_ / "work"; }
  fs::path forms() const { return dir_ / "forms"; }
  fs::path root() const { return dir_; }
  Sources sources() const { return {work(), forms()}; }

  static frame::RunInfo run_info() {
    frame::RunInfo r;
    r.title = "岸壁テスト";
    r.year = 26;
    r.month = 12;
    r.day = 17;
    r.hour = 7;
    r.minute = 5;
    r.second = 9;
    return r;
  }
  report::Chapter chapter(const std::string& name, std::string_view title = "テスト章") const {
    return report::Chapter(name, title, run_info(), work());
  }
  // A form file in the layout of a generated form: its name, n, the n lines (UTF-8).
  static void write_form(const fs::path& folder, const std::string& name,
                         const std::vector<std::string>& lines, int count = -1) {
    platform::TextWriter w;
    w.line(name);
    w.line(std::to_string(count < 0 ? static_cast<int>(lines.size()) : count));
    for (const auto& l : lines) w.line(l);
    ASSERT_TRUE(w.write(folder / name));
  }
  // A generated form of n numbered lines "NAME k".
  void generated(const std::string& name, int n) const {
    std::vector<std::string> lines;
    for (int k = 0; k < n; ++k) lines.push_back(name + " " + std::to_string(k));
    write_form(work(), name, lines);
  }
  // A raw file of UTF-8 lines, CP932 with CR LF.
  void raw(const fs::path& path, const std::vector<std::string>& lines) const {
    platform::TextWriter w;
    for (const auto& l : lines) w.line(l);
    ASSERT_TRUE(w.write(path));
  }

 private:
  fs::path dir_;
};

// The texts of a page by line, as UTF-8 ("" where a line holds nothing); parts of one line
// joined by "|".
inline std::vector<std::string> page_lines(const Page& page) {
  std::vector<std::string> out(grid_lines);
  for (const auto& t : page.texts) {
    auto& l = out.at(static_cast<std::size_t>(t.line));
    if (!l.empty()) l += "|";
    l += platform::to_utf8(t.cp932);
  }
  return out;
}

}  // namespace krq::viewzov::test
