// Print-data chapters (*.PDT): what every report program writes for the viewer.
//
// Line 1 is the chapter title, line 2 the date line "%4d%4d%4d%4d%4d%4d        %s" (the six
// numbers of CAL_DATA.INF as stored, eight blanks, the project title of at most 32 bytes
// from column 33). Then directive lines ("$" and a code in columns 1-2; a form name from
// column 5, a figure name from column 21) and field lines ("%02d  " and the field's text),
// each form's field lines directly after its directive.
//
// A table whose rows may run over pages is a table block:
//   row_count(n)  "$R  n"      (optional)
//   table_begin() "$T"
//   next_form(head)            (new_page(head) when the table opens its section)
//   header_form(f) "$H  f"     and its field lines
//   footer_form(f) "$F  f"     and its field lines
//   next_form(row)             per row, fields 00, 01 ... the cells
//   next_form(closing)
//   clear_header_footer()      "$H", "$F" (two trailing blanks each for the pile-reaction report)
//   table_end()   "$L"
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "krq/frame/run_info.hpp"
#include "krq/report/output_file.hpp"

namespace krq::report {

inline constexpr std::size_t date_title_bytes = 32;  // CP932 bytes of the title in the date line

// The date line (CP932 bytes, without its line end). The title is cut to 32 bytes on a
// character boundary.
std::string date_line(const frame::RunInfo& info);

// How the header and footer forms are cleared at the end of a table block.
enum class ClearStyle {
  bare,           // "$H", "$F"
  two_blanks,     // "$H  ", "$F  " (the pile-reaction report)
};

class Chapter : public OutputFile {
 public:
  // Starts the chapter: the title line (UTF-8, written as CP932) and the date line of info.
  Chapter(std::string name, std::string_view title, const frame::RunInfo& info = frame::run_info(),
          std::filesystem::path folder = ".");

  // "$1  FORM": the form starts a new page.
  void new_page(std::string_view form);
  // "$0  FORM": the form follows on the current page.
  void next_form(std::string_view form);
  // "$1  FORM" / "$0  FORM" with a fixed figure shown with the form, from column 21.
  void new_page(std::string_view form, std::string_view figure);
  void next_form(std::string_view form, std::string_view figure);
  // "$1" / "$0", 18 blanks, FIGURE: a figure alone.
  void figure_new_page(std::string_view figure);
  void figure_next(std::string_view figure);
  // "$%1d  FORM" with a computed code digit 0 or 1.
  void form_with_code(int digit, std::string_view form);

  // "$R  %d".
  void row_count(int count);
  // "$T".
  void table_begin();
  // "$H  FORM", "$F  FORM".
  void header_form(std::string_view form);
  void footer_form(std::string_view form);
  // "$H" and "$F", bare or with two trailing blanks.
  void clear_header_footer(ClearStyle style = ClearStyle::bare);
  // "$L".
  void table_end();
  // "$E".
  void end_mark();

  // A field line: "%02d  " and the formatted text. A field number outside 0 to 99 stops the
  // program with an error box naming the file.
  template <class... A>
  void field(int number, std::string_view utf8_format, const A&... args) {
    formatted_field(number, utf8_format, {FormatArg(args)...});
  }
  void formatted_field(int number, std::string_view utf8_format,
                       std::initializer_list<FormatArg> args);
  // A field line holding the text as it stands (no "%" is interpreted).
  void field_text(int number, std::string_view utf8_text);
  // The heading number of a section: "99  (%d)" (or another field).
  void heading_number(int number, int field_number = 99);

 private:
  void directive(std::string_view head, std::string_view form, std::string_view figure);
  void check_field_number(int number) const;
};

}  // namespace krq::report
