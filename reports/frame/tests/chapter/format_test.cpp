// The formatter: widths and precisions count CP932 bytes; arguments are checked against
// their conversions; nothing depends on the process locale.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "../support.hpp"
#include "krq/report/format.hpp"

using namespace krq::report;
using krq::report::test::sj;

TEST(Format, WidthsCountCp932Bytes) {
  // "牽引力" is three characters, six bytes: "%-20s" pads it with fourteen blanks.
  EXPECT_EQ(cp932f("%-20s|", "牽引力"), sj("牽引力") + std::string(14, ' ') + "|");
  EXPECT_EQ(cp932f("%8s", "土圧"), "    " + sj("土圧"));
  // A precision never cuts a character in two.
  EXPECT_EQ(cp932f("%.3s", "あいう"), sj("あ"));
  EXPECT_EQ(cp932f("%-5.3s|", "あいう"), sj("あ") + "   |");
  // Bytes already in CP932 pass unchanged.
  const std::string raw = sj("護岸");
  EXPECT_EQ(cp932f("[%s]", Cp932Text{raw}), "[" + raw + "]");
}

TEST(Format, NumbersAsPrintfPrintsThem) {
  struct Case {
    std::string got;
    const char* want;
  };
  for (const Case& c : {
           Case{cp932f("%8.3lf", 12.5), "  12.500"},
           Case{cp932f("%+7.3lfm", -3.25), " -3.250m"},
           Case{cp932f("%4d%4d", 26, 2026), "  262026"},
           Case{cp932f("%02d  ", 7), "07  "},
           Case{cp932f("%5.1lf%%", 12.25), " 12.2%"},
           Case{cp932f("%*d", 5, 42), "   42"},
           Case{cp932f("%10.0lf", 1234.5), "      1234"},
           Case{cp932f("%1d", 3L), "3"},
           Case{cp932f("%c", 'A'), "A"},
       }) {
    EXPECT_EQ(c.got, c.want);
  }
  // Fields wider than any line of a chapter come out whole, as printf writes them.
  EXPECT_EQ(cp932f("%300.2lf|", 1.5), std::string(296, ' ') + "1.50|");
  EXPECT_EQ(cp932f("%-200d|%s", 7, std::string(180, 'x')),
            "7" + std::string(199, ' ') + "|" + std::string(180, 'x'));
  EXPECT_EQ(cp932f("%.400lf", 0.5).size(), 402u);
}

TEST(Format, AValueThatPrintsAsZeroHasNoSign) {
  EXPECT_EQ(cp932f("%8.3lf", -0.0004), "   0.000");
  EXPECT_EQ(cp932f("%5.1lf", -0.0), "  0.0");
  EXPECT_EQ(cp932f("%+7.3lf", -0.0001), " +0.000");
  EXPECT_EQ(cp932f("%8.3lf", -0.0006), "  -0.001");
}

TEST(Format, MismatchedArgumentsAreAFaultOfTheProgram) {
  EXPECT_THROW(cp932f("%d", 1.5), std::invalid_argument);
  EXPECT_THROW(cp932f("%8.3lf", 2), std::invalid_argument);
  EXPECT_THROW(cp932f("%s", 3), std::invalid_argument);
  EXPECT_THROW(cp932f("%d %d", 1), std::invalid_argument);
  EXPECT_THROW(cp932f("%d", 1, 2), std::invalid_argument);
  EXPECT_THROW(cp932f("%8.3", 1.0), std::invalid_argument);
  EXPECT_THROW(cp932f("%n", 1), std::invalid_argument);
  EXPECT_THROW(cp932f("%lf", std::nan("")), std::domain_error);
  EXPECT_THROW(cp932f("%lf", std::numeric_limits<double>::infinity()), std::domain_error);
}

TEST(Format, DecimalCommaLocaleChangesNothing) {
  const char* old = std::setlocale(LC_ALL, nullptr);
  const std::string saved = old ? old : "C";
  const std::string in_c = cp932f("%8.3lf|%-20s|%+7.3lf", 1.5, "牽引力", -2.25);
  const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  const std::string in_de = cp932f("%8.3lf|%-20s|%+7.3lf", 1.5, "牽引力", -2.25);
  std::setlocale(LC_ALL, saved.c_str());
  if (!switched) GTEST_SKIP() << "no decimal-comma locale on this machine (scripts/setup.sh makes one)";
  EXPECT_EQ(in_de, in_c);
  EXPECT_EQ(in_de.substr(0, 8), "   1.500");
}
