#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "krq/core/number_text.hpp"
#include "krq/core/text_helpers.hpp"

namespace krq::core {
namespace {

TEST(NumberText, PatternsAreFixedDecimalsWithHalvesAwayFromZero) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {1.005, "0.00", "1.01"},      // the relative addend lifts a half stored just below
      {-2.345, "#0.000", "-2.345"}, {-0.004, "0.00", "0.00"},  // never "-0.00"
      {12.35, "###0.0", "12.4"},    {2.5, "0", "3"},      {1234567.0, "#0", "1234567"},
      {1.5, "+0.00", "+1.50"},      {0.0, "+##0.000", "+0.000"}, {-1.5, "+0.00", "-1.50"},
      {1.4, "", "1.4"},  // an empty pattern is the general format
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value << " " << c.pattern;
  }
}

TEST(NumberText, GeneralFormatHasFifteenDigitsAndNoExponent) {
  EXPECT_EQ(FormatGeneral(20.1 - 10.0), "10.1");
  EXPECT_EQ(FormatGeneral(1.23456789012345), "1.23456789012345");
  EXPECT_EQ(FormatGeneral(1e-7), "0.0000001");
  EXPECT_EQ(FormatGeneral(2.5e20), "250000000000000000000");
  EXPECT_EQ(FormatGeneral(-0.0), "0");
  EXPECT_EQ(FormatGeneral(205), "205");
}

TEST(NumberText, LeadingNumberOfATyping) {
  struct Case {
    const char* text;
    bool number;
    double value;
  };
  const Case cases[] = {
      {"1.25", true, 1.25},   {"  -3.5m", true, -3.5}, {"+.5", true, 0.5},
      {"2.05e2", true, 205},  {"1e", true, 1},         {"7,5", true, 7},
      {"1.2.3", true, 1.2},   {"abc", false, 0},       {"", false, 0},
      {"-", false, 0},        {".", false, 0},         {"inf", false, 0},
      {"nan", false, 0},      {"0x1A", false, 0},
      {"1e999", false, 0},    {"-1e400", false, 0},
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(LeadingNumber(c.text, v), c.number) << c.text;
    EXPECT_EQ(ReadNumber(c.text), c.value) << c.text;
  }
}

// What a number box or a number cell takes: the whole text must be one number, so that
// letters, an empty text or a number with something after it are refused, not read as
// 0 or as their leading digits.
TEST(NumberText, WholeNumberOfATyping) {
  struct Case {
    const char* text;
    bool number;
    double value;
  };
  const Case cases[] = {
      {"1.25", true, 1.25},   {"  -3.5 ", true, -3.5}, {"+.5", true, 0.5},
      {"2.05e2", true, 205},  {"-14", true, -14},      {"5.", true, 5},
      {"abc", false, 0},      {"", false, 0},          {"   ", false, 0},
      {"3abc", false, 0},     {"3.00m", false, 0},     {"1e", false, 0},
      {"7,5", false, 0},      {"1.2.3", false, 0},     {"1-2", false, 0},
      {"+-1", false, 0},      {"-", false, 0},         {".", false, 0},
      {"inf", false, 0},      {"nan", false, 0},       {"0x1A", false, 0},
      {"1e999", false, 0},    {"１２", false, 0},  // full-width digits are no number here
  };
  for (const Case& c : cases) {
    double v = -99;
    EXPECT_EQ(WholeNumber(c.text, v), c.number) << c.text;
    if (c.number) {
      EXPECT_EQ(v, c.value) << c.text;
    }
  }
}

// A box or cell shows nine places in all: the integer places left after the decimals.
TEST(NumberText, PatternLimitsAreNinePlacesLessTheDecimals) {
  EXPECT_DOUBLE_EQ(PatternLimit("0.00"), 9999999.99);
  EXPECT_DOUBLE_EQ(PatternLimit("#0.000"), 999999.999);
  EXPECT_DOUBLE_EQ(PatternLimit("#0"), 999999999);
  EXPECT_DOUBLE_EQ(PatternLimit(""), 999999999);
  struct Case {
    double value;
    const char* pattern;
    bool fits;
  };
  const Case cases[] = {
      {9999999.99, "0.00", true},   {-9999999.99, "0.00", true},
      {9999999.996, "0.00", false},  // would show as 10000000.00
      {1e9, "0.00", false},         {1e7, "0.00", false},
      {123456.5, "#0.0", true},     {1e8, "#0.0", false},
      {std::nan(""), "0.00", false}, {-14, "#0.0", true},
  };
  for (const Case& c : cases) EXPECT_EQ(FitsPattern(c.value, c.pattern), c.fits) << c.value << c.pattern;
}

TEST(NumberText, IntegersAreSixteenBitWithHalvesToEven) {
  int out = 0;
  EXPECT_TRUE(ToInteger16(12.5, out));
  EXPECT_EQ(out, 12);
  EXPECT_TRUE(ToInteger16(13.5, out));
  EXPECT_EQ(out, 14);
  EXPECT_TRUE(ToInteger16(-32768, out));
  EXPECT_TRUE(ToInteger16(32767.4, out));
  EXPECT_FALSE(ToInteger16(32767.5, out));
  EXPECT_FALSE(ToInteger16(-32769, out));
  EXPECT_FALSE(ToInteger16(40000, out));
}

// R.W.L. = L.W.L. + k (H.W.L. - L.W.L.), worked by hand.
TEST(NumberText, ResidualWaterLevel) {
  EXPECT_DOUBLE_EQ(CalRwl(2.00, 0.00, 2, 0), 2.00);
  EXPECT_DOUBLE_EQ(CalRwl(2.00, 0.00, 1, 0), 1.33);  // 1.3333...
  EXPECT_DOUBLE_EQ(CalRwl(1.85, 0.10, 1, 0), 1.27);  // 0.10 + 1.1666...
  EXPECT_DOUBLE_EQ(CalRwl(1.85, 0.10, 1, 1), 1.27);
}

// Design seismic coefficient = regional x ground type x importance.
TEST(NumberText, DesignSeismicCoefficient) {
  const double a[] = {0.13, 1.2, 1.0};  // 0.156
  EXPECT_DOUBLE_EQ(CalSnd(a, 0, 0), 0.16);
  EXPECT_DOUBLE_EQ(CalSnd(a, 1, 0), 0.15);
  // 0.15 x 1.5 = 0.22499999999999998: rule A sees a half and goes to the even digit,
  // rule B lifts it and rounds up.
  const double b[] = {0.15, 1.5, 1.0};
  EXPECT_DOUBLE_EQ(CalSnd(b, 0, 0), 0.22);
  EXPECT_DOUBLE_EQ(CalSnd(b, 1, 0), 0.20);
  EXPECT_DOUBLE_EQ(CalSnd(b, 0, 1), 0.23);
  EXPECT_DOUBLE_EQ(CalSnd(b, 1, 1), 0.25);
  EXPECT_DOUBLE_EQ(CalSnd(b, -1, 1), 0.25);  // no entry chosen counts as the 0.05 rule
}

}  // namespace
}  // namespace krq::core
