// The one reader of the report files: print-data chapters (*.PDT), figure files (*.PZK) and
// generated form files (CHKLST<k>.PFM, SEKLST<k>.PFM: their own name, the count n, then n
// text lines), and check(), which lists every departure from the grammar with its file and
// line. The viewer and every report program's tests read through it.
//
// Readers never throw and never stop the program: a file cut anywhere gives records up to
// where it is cut and a finding for what is missing. Texts are given in UTF-8 and as the
// CP932 bytes read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krq::report {

struct Finding {
  std::string file;     // file name as given
  int line = 0;         // 1-based; 0 for the file as a whole
  std::string message;
};
std::string to_string(const Finding& f);  // "FILE:LINE: message"

struct DateLine {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
  std::string title;  // UTF-8
};

// One line of a chapter after the date line.
struct ChapterEntry {
  enum class Kind { directive, field };
  Kind kind = Kind::directive;
  int line = 0;             // 1-based line number in the file
  // directive: the code ('0', '1', 'R', 'T', 'H', 'F', 'L', 'E'); the form and figure
  // named (empty when none); the count of "$R"; whether a clear had two trailing blanks.
  char code = 0;
  std::string form;
  std::string figure;
  int count = -1;
  bool trailing_blanks = false;
  // field: its number and its text.
  int number = -1;
  std::string text;         // UTF-8
  std::string text_cp932;   // as read
};

struct ChapterRecord {
  std::string file;
  std::string title;  // UTF-8
  DateLine date;
  std::vector<ChapterEntry> entries;
  std::vector<Finding> findings;  // grammar departures found while reading
  // The forms and figures named, in order of appearance.
  std::vector<std::string> forms() const;
  std::vector<std::string> figures() const;
  // The field lines of every form of that name printed with "$0" or "$1", in order: the
  // texts by field number (0 to 99).
  std::vector<std::vector<std::string>> form_fields(const std::string& name) const;
};

struct FigureCommand {
  char letter = 0;          // 'Q', 'L', 'K', 'Y', 'P', '#'
  int line = 0;
  std::vector<long long> fields;  // the numbers of the command
  std::string text;         // UTF-8: the text line of "K", the name of "#"
  std::string text_cp932;
};

struct FigureRecord {
  std::string file;
  std::string head_name;    // the name on the head line
  std::string caption;      // UTF-8
  int size_first = 0;
  int size_second = 0;
  std::vector<FigureCommand> commands;
  std::vector<Finding> findings;
};

struct GeneratedFormRecord {
  std::string file;
  std::string head_name;
  int count = -1;
  std::vector<std::string> lines;        // UTF-8
  std::vector<std::string> lines_cp932;  // as read
  std::vector<Finding> findings;
};

// Readers of the bytes of a file (CP932, CR LF); file names the file in findings.
ChapterRecord read_chapter(std::string_view bytes, std::string file);
FigureRecord read_figure(std::string_view bytes, std::string file);
GeneratedFormRecord read_generated_form(std::string_view bytes, std::string file);

// The same from a file; nullopt when it cannot be read.
std::optional<ChapterRecord> read_chapter_file(const std::filesystem::path& path);
std::optional<FigureRecord> read_figure_file(const std::filesystem::path& path);
std::optional<GeneratedFormRecord> read_generated_form_file(const std::filesystem::path& path);

// Checks one file by its kind (.PDT chapter, .PZK figure, .PFM generated form). For a
// chapter, the generated forms (CHKLST, SEKLST) and the figures named alone that it names
// must be in its folder, and every figure it names beside a form is looked up in its folder,
// then among the shipped figures; each one found is checked too. With the shipped folder
// given, a figure named beside a form that is in neither is a finding. A file that is no
// regular file or is larger than any file of its kind is a finding, never waited on. An
// empty list: the file is sound.
std::vector<Finding> check(const std::filesystem::path& path,
                           const std::filesystem::path& shipped = {});
// Checks every chapter of a folder with what it names.
std::vector<Finding> check_folder(const std::filesystem::path& folder,
                                  const std::filesystem::path& shipped = {});

}  // namespace krq::report
