#include <gtest/gtest.h>

#include <clocale>

#include "krq/platform/numfmt.hpp"

using namespace krq::platform;

TEST(NumberFormat, PlainRealHasNoExponentNoTrailingZerosAndNoMinusZero) {
  struct Case { double v; const char* text; };
  for (Case c : {Case{0.0, "0"}, Case{-0.0, "0"}, Case{1.0, "1"}, Case{-2.5, "-2.5"},
                 Case{0.1, "0.1"}, Case{1e-7, "0.0000001"}, Case{123456789.0, "123456789"},
                 Case{1e20, "100000000000000000000"}, Case{-0.001, "-0.001"},
                 Case{3.14159, "3.14159"}}) {
    EXPECT_EQ(format_plain_real(c.v), c.text) << c.v;
  }
  // The text reads back to the very same double.
  for (double v : {0.1 + 0.2, 1.0 / 3.0, 16400.123456789, -7.77e-5}) {
    EXPECT_EQ(parse_real_prefix(format_plain_real(v)), v);
  }
}

TEST(NumberFormat, FormattingIgnoresTheProcessLocale) {
  // A toolkit may switch the process to a locale with a decimal comma.
  const char* old = std::setlocale(LC_NUMERIC, nullptr);
  std::string saved = old ? old : "C";
  bool switched = std::setlocale(LC_NUMERIC, "de_DE.UTF-8") != nullptr;
  EXPECT_EQ(c_format("%8.3lf", 1.5), "   1.500");
  // A text longer than a line of any file is written whole.
  EXPECT_EQ(c_format("%400.1lf|", 2.5), std::string(397, ' ') + "2.5|");
  EXPECT_EQ(c_format("%s", ""), "");
  EXPECT_EQ(format_fixed(-2.25, 1), "-2.2");
  EXPECT_EQ(parse_real_prefix("1.25"), 1.25);
  std::setlocale(LC_NUMERIC, saved.c_str());
  if (!switched) GTEST_SKIP() << "no decimal-comma locale on this machine";
}

TEST(NumberFormat, PrefixAndStrictParsing) {
  EXPECT_EQ(parse_real_prefix("  12.5abc"), 12.5);
  EXPECT_EQ(parse_real_prefix(""), 0.0);
  EXPECT_EQ(parse_int_prefix("07"), 7);
  EXPECT_EQ(parse_int_prefix("1.9"), 1);
  EXPECT_EQ(parse_int_prefix("x"), 0);
  double d;
  long l;
  EXPECT_TRUE(parse_real_strict(" 2.5 ", d));
  EXPECT_EQ(d, 2.5);
  EXPECT_FALSE(parse_real_strict("2.5x", d));
  EXPECT_FALSE(parse_real_strict("", d));
  EXPECT_TRUE(parse_int_strict("-12", l));
  EXPECT_EQ(l, -12);
  EXPECT_FALSE(parse_int_strict("1.5", l));
  // A NUL inside the text ends a C string, not the number: "2<NUL> 00" is no number.
  EXPECT_FALSE(parse_real_strict(std::string("2\0 00", 5), d));
  EXPECT_FALSE(parse_real_strict(std::string("2.5\0", 4), d));
  EXPECT_FALSE(parse_int_strict(std::string("2\0 00", 5), l));
}
