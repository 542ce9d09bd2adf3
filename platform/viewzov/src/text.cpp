/*
 * Splits CP932 text into characters and gives each a column and a width of one column a byte.
 * Print text reads "$U", "$S" and "$Z" as shifts that hold until the next mark, while in figure
 * text "\U" and "\D" shift only the character after them. Measuring runs the same layout as
 * drawing, so both agree on the width.
 */
#include "krq/viewzov/text.hpp"

#include <map>

#include "krq/platform/cp932.hpp"

namespace krq::viewzov {

std::vector<Cp932Char> split_cp932(std::string_view cp932) {
  std::vector<Cp932Char> out;
  out.reserve(cp932.size());
  for (std::size_t i = 0; i < cp932.size();) {
    const auto b = static_cast<unsigned char>(cp932[i]);
    // A lead byte at the very end has no partner and counts as one character. The views point into
    // the caller's text, which must outlive them.
    const std::size_t n = (platform::is_cp932_lead(b) && i + 1 < cp932.size()) ? 2 : 1;
    out.push_back({cp932.substr(i, n), static_cast<int>(n)});
    i += n;
  }
  return out;
}

std::string char_to_utf8(std::string_view cp932_char) {
  // Reports repeat few characters; the conversion of each is kept.
  static std::map<std::string, std::string, std::less<>> cache;
  if (auto it = cache.find(cp932_char); it != cache.end()) return it->second;
  std::string utf8(1, '?');
  if (cp932_char.size() == 1 && static_cast<unsigned char>(cp932_char[0]) < 0x80) {
    const char c = cp932_char[0];
    utf8[0] = (c >= 0x20 && c < 0x7F) ? c : ' ';
  } else if (auto u = platform::cp932_to_utf8(cp932_char)) {
    utf8 = std::move(*u);
  }
  // Once the cache is full, new characters are converted at each call.
  if (cache.size() < 20000) cache.emplace(std::string(cp932_char), utf8);
  return utf8;
}

std::vector<Glyph> lay_out_print_text(std::string_view cp932, int first_column, int max_column) {
  std::vector<Glyph> out;
  const auto chars = split_cp932(cp932);
  int column = first_column;
  Shift shift = Shift::none;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const Cp932Char& c = chars[i];
    if (c.bytes == "$" && i + 1 < chars.size()) {
      const std::string_view m = chars[i + 1].bytes;
      if (m == "U" || m == "S" || m == "Z") {
        shift = m == "U" ? Shift::raised : m == "S" ? Shift::lowered : Shift::none;
        ++i;
        continue;
      }
    }
    // A two-column character that would cross the limit is dropped whole, and all after it.
    if (column + c.width > max_column) break;
    // With a negative first column, characters left of 0 advance the column but are not kept.
    if (column >= 0) out.push_back({column, c.width, char_to_utf8(c.bytes), shift});
    column += c.width;
  }
  return out;
}

std::vector<Glyph> lay_out_figure_text(std::string_view cp932) {
  std::vector<Glyph> out;
  const auto chars = split_cp932(cp932);
  int column = 0;
  Shift next = Shift::none;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    const Cp932Char& c = chars[i];
    if (c.bytes == "\\" && i + 1 < chars.size() &&
        (chars[i + 1].bytes == "U" || chars[i + 1].bytes == "D")) {
      next = chars[i + 1].bytes == "U" ? Shift::raised : Shift::lowered;
      ++i;
      continue;
    }
    out.push_back({column, c.width, char_to_utf8(c.bytes), next});
    next = Shift::none;
    column += c.width;
  }
  return out;
}

int print_text_columns(std::string_view cp932) {
  const auto glyphs = lay_out_print_text(cp932, 0, 1 << 30);
  return glyphs.empty() ? 0 : glyphs.back().column + glyphs.back().width;
}

}  // namespace krq::viewzov
