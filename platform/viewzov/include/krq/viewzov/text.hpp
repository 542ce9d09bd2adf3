// Characters of a report line in their columns. A report line is CP932: one byte takes one
// half-width column, so "─" and kanji take two and half-width kana one. Markup is found in
// decoded characters, never in raw bytes: the second byte of a two-byte character may be
// 0x24 or 0x5C ("表" is 0x95 0x5C), and that is no "$" and no backslash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace krq::viewzov {

enum class Shift { none, raised, lowered };

struct Glyph {
  int column = 0;      // half-width column from the start of the run (0-based)
  int width = 1;       // 1 or 2 columns (its CP932 bytes)
  std::string utf8;    // the character
  Shift shift = Shift::none;
};

// One CP932 character of the text: its bytes and their count. An incomplete lead byte at
// the end is one byte.
struct Cp932Char {
  std::string_view bytes;
  int width = 1;
};
std::vector<Cp932Char> split_cp932(std::string_view cp932);

// The UTF-8 form of one CP932 character; "?" when it has none.
std::string char_to_utf8(std::string_view cp932_char);

// A text of the print data (forms and field texts): "$U" ... "$Z" raises, "$S" ... "$Z"
// lowers, and the markers take no column. Glyphs start at first_column; those that do not
// end within max_column columns are clipped away.
std::vector<Glyph> lay_out_print_text(std::string_view cp932, int first_column, int max_column);

// A text of a figure: a backslash and "U" (or "D") raises (lowers) the one character that
// follows; the pairs take no width.
std::vector<Glyph> lay_out_figure_text(std::string_view cp932);

// The columns the print text takes (markup not counted).
int print_text_columns(std::string_view cp932);

}  // namespace krq::viewzov
