// An output file of a report program (chapter, figure, generated form, work file). The
// lines are assembled in memory as CP932 and put in place whole when the file is closed:
// written beside the target and renamed over it. A program that stops before close()
// therefore leaves no partly written file for the viewer to show as whole.
//
// Every failure stops the program through the engine frame (error box, exit code 1):
//   "(ERROR)-ファイル(NAME)が作成できません."        the file cannot be created or wholly written
//   "(ERROR)-ファイル(NAME)に数値でない値があります."  a real argument is NaN or infinite
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "krq/report/format.hpp"

namespace krq::report {

class OutputFile {
 public:
  // name: the file name as the chapters name it (e.g. "DQBL1001.PDT"); the file is made in
  // folder, over an existing entry of that name in any case.
  explicit OutputFile(std::string name, std::filesystem::path folder = ".");
  virtual ~OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  OutputFile(OutputFile&&) = default;
  OutputFile& operator=(OutputFile&&) = default;

  const std::string& name() const { return name_; }
  const std::filesystem::path& folder() const { return folder_; }

  // One line through the formatter; the line end (CR LF) is added.
  template <class... A>
  void line(std::string_view utf8_format, const A&... args) {
    formatted_line(utf8_format, {FormatArg(args)...});
  }
  void formatted_line(std::string_view utf8_format, std::initializer_list<FormatArg> args);
  // A line of CP932 bytes as it stands (no formatting).
  void raw_line(std::string_view cp932);

  // The bytes assembled so far (CP932, CR LF).
  const std::string& bytes() const { return bytes_; }

  // Puts the file in place; stops the program with the box above when it cannot.
  // Further calls do nothing.
  void close();
  bool closed() const { return closed_; }

  // Stops the program with "(ERROR)-ファイル(NAME)" + what.
  [[noreturn]] void fail(std::string_view what) const;

 protected:
  void check_finite(std::initializer_list<FormatArg> args) const;

 private:
  std::string name_;
  std::filesystem::path folder_;
  std::string bytes_;
  bool closed_ = false;
};

}  // namespace krq::report
