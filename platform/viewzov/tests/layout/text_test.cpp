// Characters in their columns: one CP932 byte a column, markup found in decoded characters.
#include <gtest/gtest.h>

#include "krq/platform/cp932.hpp"
#include "krq/viewzov/text.hpp"

namespace krq::viewzov {
namespace {

std::string sj(std::string_view utf8) { return platform::to_cp932(utf8); }

struct Expect {
  const char* text;
  // Each glyph as "column:width:char" with "^" raised, "_" lowered.
  std::vector<std::string> glyphs;
};

std::vector<std::string> described(const std::vector<Glyph>& glyphs) {
  std::vector<std::string> out;
  for (const auto& g : glyphs) {
    out.push_back(std::to_string(g.column) + ":" + std::to_string(g.width) + ":" + g.utf8 +
                  (g.shift == Shift::raised ? "^" : g.shift == Shift::lowered ? "_" : ""));
  }
  return out;
}

TEST(PrintText, EveryByteIsAColumnAndTheMarkupTakesNone) {
  const Expect cases[] = {
      {"AB", {"0:1:A", "1:1:B"}},
      {"kN/m$U2$Z", {"0:1:k", "1:1:N", "2:1:/", "3:1:m", "4:1:2^"}},
      {"α,ζ$Sa$Z!", {"0:2:α", "2:1:,", "3:2:ζ", "5:1:a_", "6:1:!"}},
      {"ｱｲ─", {"0:1:ｱ", "1:1:ｲ", "2:2:─"}},
      // 0x5C as the second byte of a two-byte character is no backslash, and "$" needs
      // U, S or Z after it.
      {"表U能$5", {"0:2:表", "2:1:U", "3:2:能", "5:1:$", "6:1:5"}},
      // An empty lowered span closing a text takes nothing.
      {"12$S$Z", {"0:1:1", "1:1:2"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(described(lay_out_print_text(sj(c.text), 0, 92)), c.glyphs) << c.text;
  }
  EXPECT_EQ(print_text_columns(sj("N/mm$U2$Z")), 5);
}

TEST(PrintText, TextPastColumn92IsClippedWholeCharactersOnly) {
  const std::string text = std::string(91, 'x') + sj("表") + "y";
  const auto glyphs = lay_out_print_text(text, 0, 92);
  ASSERT_EQ(glyphs.size(), 91u);  // the kanji would end in column 93
  const auto from_column_88 = lay_out_print_text(sj("ABCDEFG"), 88, 92);
  ASSERT_EQ(from_column_88.size(), 4u);
  EXPECT_EQ(from_column_88.back().column, 91);
}

TEST(FigureText, BackslashPairsRaiseOrLowerTheNextCharacterOnly) {
  const Expect cases[] = {
      {"kN/m\\U2", {"0:1:k", "1:1:N", "2:1:/", "3:1:m", "4:1:2^"}},
      {"kgf/cm\\U2\\U.\\U5", {"0:1:k", "1:1:g", "2:1:f", "3:1:/", "4:1:c", "5:1:m", "6:1:2^",
                              "7:1:.^", "8:1:5^"}},
      {"ｋ\\Dc", {"0:2:ｋ", "2:1:c_"}},
      // "表" and "ソ" end in 0x5C: no backslash, so nothing is raised or lowered.
      {"表U2", {"0:2:表", "2:1:U", "3:1:2"}},
      {"ソD1", {"0:2:ソ", "2:1:D", "3:1:1"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(described(lay_out_figure_text(sj(c.text))), c.glyphs) << c.text;
  }
}

}  // namespace
}  // namespace krq::viewzov
