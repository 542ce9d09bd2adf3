// The report set laid out in pages, without any window library: the chapters of a folder
// become A4 pages of text placed in a grid of cells and figures placed in boxes, which the
// page painter of the viewer program only draws.
//
// The page: A4 portrait, a grid of 67 lines by 92 half-width columns, each cell 2 mm wide
// and 4 mm high, its top-left corner 13 mm from the left and 17 mm from the top edge. Above
// the grid stand the chapter title, the project title and the six numbers of the date line
// as stored; below it the page number.
//
// Forms: a form file found in the chapter's folder is a generated form (its own name, its
// line count n, n lines) and prints as its text. Any other form is looked up among the
// templates, in the same layout, whose "{NN}" marks where field NN's text begins; the slot
// runs over the blanks after the mark up to the template's next fixed text (or to the right
// edge of the page), and a field wider than its slot, like any text that runs past the right
// edge, is noted (field_overflow) and printed as it is. A form
// with neither prints in the generic layout: its name in small grey type, then one line a
// field, "NN  text", in the order written; a row of a table takes one line, its fields
// side by side.
//
// Pagination: forms follow one another without space; "$1" starts a new page unless the
// page is empty; a "$0" form that does not fit in the lines left starts a new page, and one
// taller than a page runs on over pages; "$R n" starts a new page when fewer than n lines
// are left; a table repeats its header form at the top of each continuation page and ends
// each page it runs off with its footer form; "$E" changes nothing; every chapter starts a
// new page.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "krq/report/reader.hpp"

namespace krq::viewzov {

inline constexpr double page_width_mm = 210.0;
inline constexpr double page_height_mm = 297.0;
inline constexpr int grid_lines = 67;
inline constexpr int grid_columns = 92;
inline constexpr double cell_width_mm = 2.0;
inline constexpr double cell_height_mm = 4.0;
inline constexpr double grid_left_mm = 13.0;
inline constexpr double grid_top_mm = 17.0;
// A figure box is 46 full-width columns wide; a figure unit is 1/100 of a line.
inline constexpr int figure_box_columns = 92;
inline constexpr double figure_unit_mm = cell_height_mm / 100.0;
// A fixed figure that is not found takes a framed box of this many lines naming it.
inline constexpr int placeholder_lines = 5;

enum class TextStyle { normal, form_name };

// A run of text starting in a cell of the grid (CP932 bytes with their markup).
struct PlacedText {
  int line = 0;
  int column = 0;
  std::string cp932;
  TextStyle style = TextStyle::normal;
  // A field written into a template's slot: its number and the columns the slot leaves it
  // before the template's next fixed text (field -1: fixed text, or a generated line).
  int field = -1;
  int slot_columns = 0;
};

// A figure box on the page; figure is null for a figure that was not found, which is then
// drawn as a framed box naming missing_name.
struct PlacedFigure {
  int line = 0;
  int lines = 0;
  std::shared_ptr<const report::FigureRecord> figure;
  std::string missing_name;
};

struct Page {
  int chapter = 0;           // index into Document::chapters
  std::vector<PlacedText> texts;
  std::vector<PlacedFigure> figures;
};

struct ChapterInfo {
  std::string file;
  std::string title;         // UTF-8
  report::DateLine date;
  std::string date_numbers;  // the six numbers as the date line holds them ("%4d" each)
  int first_page = 0;
  int page_count = 0;
};

// Something the layout could not find or had to bound. Serious ones (a generated form or a
// figure named alone that is missing, a name that is not a plain file name, a chapter or a
// shipped form that cannot be read) make the headless run fail; the others are listed.
struct Notice {
  enum class Kind {
    missing_generated_form,
    missing_figure,
    unsafe_name,
    unreadable_chapter,
    unreadable_template,  // a shipped form that is there but cannot be read
    no_template,
    missing_fixed_figure,
    bounded,
    field_overflow,  // a field wider than its slot, or text past the right edge of the page
  };
  Kind kind = Kind::no_template;
  std::string file;   // the chapter (or form, figure) it was found in
  int line = 0;
  std::string name;   // the form or figure concerned
  std::string text;   // UTF-8, for the list
  int page = -1;      // the page (0-based) it was found on; -1 when none
  bool serious() const {
    return kind == Kind::missing_generated_form || kind == Kind::missing_figure ||
           kind == Kind::unsafe_name || kind == Kind::unreadable_chapter ||
           kind == Kind::unreadable_template;
  }
};
std::string to_string(const Notice& n);

struct Document {
  std::vector<ChapterInfo> chapters;
  std::vector<Page> pages;
  std::vector<Notice> notices;
  // What the check of the print data found (UTF-8, "FILE:LINE: message"), set by the
  // viewer program before it shows the document.
  std::vector<std::string> faults;
  bool has_serious() const;
  // No PDF is written of a document that is not sound.
  bool sound() const { return faults.empty() && !has_serious(); }
};

// Where the forms and figures a chapter names are looked up.
struct Sources {
  std::filesystem::path folder;     // the chapters' folder: generated forms, figures
  std::filesystem::path forms_dir;  // the shipped templates and fixed figures (may be empty)
};

// The *.PDT files of the folder, matched without regard to case, in the byte order of
// their upper-case names (the report order).
std::vector<std::filesystem::path> chapter_files(const std::filesystem::path& folder);

// Lays out every chapter of the folder.
Document lay_out_folder(const Sources& sources);
// Lays out chapters already read (tests, and the folder above).
Document lay_out_chapters(const std::vector<report::ChapterRecord>& chapters,
                          const Sources& sources);

// A name read from a chapter that may be opened: a plain file name, no path separator, no
// "..", no drive.
bool is_plain_file_name(std::string_view name);

// The text a form prints in the generic layout's field line: "NN  text".
std::string generic_field_line(int number, std::string_view cp932_text);

}  // namespace krq::viewzov
