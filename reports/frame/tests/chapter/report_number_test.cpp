// PRT_NO.DAT: the chapter number handed from the anchorage-work report to the revetment and
// pile-reaction reports.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/report_number.hpp"

namespace fs = std::filesystem;
using namespace krq::report;
using krq::report::test::stop_text;

TEST(ReportNumber, WrittenWholeOverAnOlderFileAndReadBack) {
  const fs::path d = krq::report::test::fresh_dir("report_number");
  // The older file is longer and spelled in lower case, so leftover bytes or a second file would
  // show.
  krq::platform::write_bytes(d / "prt_no.dat", "17\r\nold\r\n");
  write_report_number(4, d);
  // Found without regard to case and replaced, never appended to.
  EXPECT_EQ(krq::platform::read_bytes(d / "prt_no.dat"), "4\r\n");
  EXPECT_EQ(read_report_number(d), 4);
  fs::remove_all(d);
}

TEST(ReportNumber, TheFirstLineMustBeADecimalInteger) {
  const fs::path d = krq::report::test::fresh_dir("report_number_read");
  struct Case {
    std::string bytes;
    int number;  // -1: refused; -2: refused as cut ("12" cut inside its number)
  };
  // Blanks around the number are accepted and later lines are not looked at, as "5" before "x"
  // shows. A letter or a fraction after the digits, an empty line and a number too large for a
  // 32-bit int are refused; "1" fails merely for want of its line end.
  const std::vector<Case> cases = {
      {"4\r\n", 4},      {"1", -2},         {"12\n", 12},       {" 7 \r\n", 7},
      {"5\r\nx\r\n", 5}, {"abc\r\n", -1},   {"4x\r\n", -1},     {"4.5\r\n", -1},
      {"\r\n", -1},      {"99999999999999\r\n", -1},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.bytes);
    krq::platform::write_bytes(d / "PRT_NO.DAT", k.bytes);
    if (k.number >= 0) {
      EXPECT_EQ(read_report_number(d), k.number);
    } else if (k.number == -2) {
      EXPECT_EQ(stop_text([&] { read_report_number(d); }),
                "(ERROR)-ファイル(PRT_NO.DAT)の最後の行に行末がありません(ファイルが途中で切れています).");
    } else {
      EXPECT_EQ(stop_text([&] { read_report_number(d); }),
                "(ERROR)-帳票番号ファイル(PRT_NO.DAT)の1行目の帳票番号が整数ではありません.");
    }
  }
  // An empty file is reported as data that ends early, unlike an empty first line, which counts as
  // a bad number.
  krq::platform::write_bytes(d / "PRT_NO.DAT", "");
  EXPECT_EQ(stop_text([&] { read_report_number(d); }),
            "(ERROR)-ファイル(PRT_NO.DAT)のデータが途中で終わっています.");
  // Removed rather than emptied: absence has its own message.
  fs::remove(d / "PRT_NO.DAT");
  EXPECT_EQ(stop_text([&] { read_report_number(d); }),
            "(ERROR)-帳票番号ファイル(PRT_NO.DAT)がオープンできません.");
  fs::remove_all(d);
}
