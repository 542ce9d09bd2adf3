// The front end's rounding routine and its fixed-width text helpers.
#include <gtest/gtest.h>

#include <string>

#include "krq/core/text_helpers.hpp"

namespace krq::core {
namespace {

struct MarumeCase {
  double x;
  double n;
  int rule;
  double expected;
};

TEST(Marume, RoundsByEitherRule) {
  const MarumeCase cases[] = {
      // Rule A: a half goes to the even neighbour, also for negative values.
      {2.5, 0, 0, 2.0},
      {3.5, 0, 0, 4.0},
      {-2.5, 0, 0, -2.0},
      {3.49995, 0, 0, 4.0},  // fraction 0.49995 lies inside the band (0.4999, 0.5001)
      {3.4998, 0, 0, 3.0},   // fraction 0.4998 lies below the band: ordinary rounding
      {0.005, 2, 0, 0.0},    // scaled 0.5, even neighbour 0
      {1.005, 2, 0, 1.0},    // scaled 100.49999999999999, in the band, 100 is even
      // Rule B: a half goes away from zero.
      {2.5, 0, 1, 3.0},
      {-2.5, 0, 1, -3.0},
      {0.005, 2, 1, 0.01},
      // 1.005 scales to 100.49999999999999; the addend 1e-12 carries it over the half.
      {1.005, 2, 1, 1.01},
      {2.675, 2, 1, 2.68},
      {17.64, 0, 1, 18.0},
      {0, 3, 0, 0.0},
      // Scaled values beyond a 32-bit integer: parity is still decided correctly.
      {3000000000.5, 0, 0, 3000000000.0},
      {3000000001.5, 0, 0, 3000000002.0},
  };
  for (const auto& c : cases) {
    EXPECT_DOUBLE_EQ(Marume(c.x, c.n, c.rule), c.expected)
        << "x=" << c.x << " n=" << c.n << " rule=" << c.rule;
  }
}

TEST(Marume, UsesTheProgramWideRuleByDefault) {
  SetMarumeRule(1);
  EXPECT_DOUBLE_EQ(Marume(2.5, 0), 3.0);
  SetMarumeRule(0);
  EXPECT_DOUBLE_EQ(Marume(2.5, 0), 2.0);
  EXPECT_EQ(MarumeRule(), 0);
}

TEST(Log10, IsTheQuotientOfNaturalLogarithms) {
  // The quotient falls just below 3 at 1000, unlike the library's log10.
  EXPECT_LT(Log10(1000.0), 3.0);
  EXPECT_NEAR(Log10(1000.0), 3.0, 1e-15);
  EXPECT_DOUBLE_EQ(Log10(10.0), 1.0);
}

TEST(TextWidths, CountCp932Bytes) {
  struct Case {
    const char* text;
    int width;
    int align;
    const char* expected;
  };
  const Case cases[] = {
      {"abcd", 6, 0, "  abcd"},
      {"abcd", 6, 1, "abcd  "},
      {"abcd", 6, 2, "  abcd"},
      {"  abcd ", 6, 1, "abcd  "},  // surrounding blanks do not count
      {"abcdefg", 6, 1, "      "},  // too wide: blanks only
      {"岸壁港", 8, 1, "岸壁港  "},  // three full-width characters are 6 bytes
      {"岸壁港", 5, 0, "     "},
      {"", 3, 0, "   "},
  };
  for (const auto& c : cases)
    EXPECT_EQ(AddSpace(c.text, c.width, c.align), c.expected) << c.text << " " << c.width;

  EXPECT_EQ(CLength("abc"), 3);
  EXPECT_EQ(CLength("岸壁"), 4);
  EXPECT_EQ(CLength("ｱｲ"), 2);  // half-width katakana are single bytes
  EXPECT_EQ(CLength(""), 0);
}

TEST(TextWidths, DrawnWidthRoundsHalvesToEven) {
  EXPECT_EQ(CWidth("abc", 3), 4);  // 4.5 -> 4
  EXPECT_EQ(CWidth("abc", 5), 8);  // 7.5 -> 8
  EXPECT_EQ(CWidth("岸壁", 3), 6);  // 4 bytes × 3 / 2
  EXPECT_EQ(CWidth("", 10), 0);
}

TEST(LstToTxt, CutsByCharacters) {
  struct Case {
    const char* row;
    int start;
    int length;
    const char* expected;
  };
  const Case cases[] = {
      {"  SP-II     8740", 1, 10, "SP-II"},
      {"  SP-II     8740", 11, 6, "8740"},
      {"岸壁 ABC", 1, 2, "岸壁"},   // positions count characters, not bytes
      {"岸壁 ABC", 4, 10, "ABC"},   // a length past the end takes the rest
      {"abc", 4, 2, ""},            // start beyond the row
      {"abc", 9, 1, ""},
  };
  for (const auto& c : cases) {
    std::string value = "old";
    LstToTxt(c.row, value, c.start, c.length);
    EXPECT_EQ(value, c.expected) << c.row << " " << c.start;
  }
}

}  // namespace
}  // namespace krq::core
