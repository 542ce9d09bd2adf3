/*
 * Builds a print chapter line by line in the memory of OutputFile: the constructor writes the
 * title and the date line, so they come before any directive or field. Directives name forms and
 * figures in fixed columns, and field lines carry a two-digit number and a text. Nothing here
 * remembers which form is current, so the caller's order of calls is the order in the file. Bad
 * names and code digits throw, while a bad field number ends in the error box.
 */
#include "krq/report/chapter.hpp"

#include <stdexcept>

#include "krq/platform/cp932.hpp"

namespace krq::report {

namespace {

// Columns of a directive line: a form from column 5, a figure from column 21.
constexpr std::size_t figure_column = 21;

// A form name may be longer than 8.3 (a few shipped forms are), but no longer than the 16
// columns between column 5 and the figure's column 21.
void check_name(std::string_view name, std::string_view what) {
  if (name.empty() || name.find_first_of(" \r\n") != std::string_view::npos ||
      name.size() > 16) {
    throw std::invalid_argument("report directive: bad " + std::string(what) + " name \"" +
                                std::string(name) + "\"");
  }
}

}  // namespace

std::string date_line(const frame::RunInfo& info) {
  // The cut is made on CP932 bytes, since date_title_bytes counts those and not UTF-8 bytes.
  // Cp932Text then marks the title as already converted, so the formatter does not convert it
  // again.
  const std::string title =
      platform::cut_cp932(platform::to_cp932(info.title), date_title_bytes);
  return format_cp932("%4d%4d%4d%4d%4d%4d        %s",
                      {info.year, info.month, info.day, info.hour, info.minute, info.second,
                       Cp932Text{title}});
}

Chapter::Chapter(std::string name, std::string_view title, const frame::RunInfo& info,
                 std::filesystem::path folder)
    : OutputFile(std::move(name), std::move(folder)) {
  raw_line(platform::to_cp932(title));
  raw_line(date_line(info));
}

void Chapter::directive(std::string_view head, std::string_view form, std::string_view figure) {
  std::string s(head);
  if (!form.empty()) {
    check_name(form, "form");
    s += "  ";
    s += form;
  }
  if (!figure.empty()) {
    check_name(figure, "figure");
    // Pads so that the figure starts at column 21: "$1  JO_DTS1.PFM" is 15 long and gets 5 blanks,
    // a bare "$1" gets 18. The unsigned subtraction holds because a head is two characters and
    // check_name limits the form to 16, at most 20 together.
    s.append(figure_column - 1 - s.size(), ' ');
    s += figure;
  }
  raw_line(s);
}

void Chapter::new_page(std::string_view form) { directive("$1", form, {}); }
void Chapter::next_form(std::string_view form) { directive("$0", form, {}); }
void Chapter::new_page(std::string_view form, std::string_view figure) {
  directive("$1", form, figure);
}
void Chapter::next_form(std::string_view form, std::string_view figure) {
  directive("$0", form, figure);
}
void Chapter::figure_new_page(std::string_view figure) { directive("$1", {}, figure); }
void Chapter::figure_next(std::string_view figure) { directive("$0", {}, figure); }

void Chapter::form_with_code(int digit, std::string_view form) {
  if (digit < 0 || digit > 9) {
    throw std::invalid_argument("report directive: code digit " + std::to_string(digit));
  }
  directive("$" + std::to_string(digit), form, {});
}

void Chapter::row_count(int count) { line("$R  %d", count); }
void Chapter::table_begin() { raw_line("$T"); }
void Chapter::header_form(std::string_view form) { directive("$H", form, {}); }
void Chapter::footer_form(std::string_view form) { directive("$F", form, {}); }

void Chapter::clear_header_footer(ClearStyle style) {
  if (style == ClearStyle::two_blanks) {
    raw_line("$H  ");
    raw_line("$F  ");
  } else {
    raw_line("$H");
    raw_line("$F");
  }
}

void Chapter::table_end() { raw_line("$L"); }
void Chapter::end_mark() { raw_line("$E"); }

void Chapter::check_field_number(int number) const {
  // A three-digit number would shift the text and fill the wrong field of the form.
  if (number < 0 || number > 99) {
    fail("のフィールド番号(" + std::to_string(number) + ")が範囲外です.");
  }
}

void Chapter::formatted_field(int number, std::string_view utf8_format,
                              std::initializer_list<FormatArg> args) {
  check_field_number(number);
  // Has to come before the formatting, because format_cp932 throws on a NaN or infinite real
  // instead of showing the error box.
  check_finite(args);
  raw_line(format_cp932("%02d  ", {number}) + format_cp932(utf8_format, args));
}

void Chapter::field_text(int number, std::string_view utf8_text) {
  check_field_number(number);
  // The text is converted, not used as a format, so a "%" in it is kept. Field 7 begins "07  ",
  // which puts the text at column 5.
  raw_line(format_cp932("%02d  ", {number}) + platform::to_cp932(utf8_text));
}

void Chapter::heading_number(int number, int field_number) {
  field(field_number, "(%d)", number);
}

}  // namespace krq::report
