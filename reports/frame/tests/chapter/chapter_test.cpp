// Chapters written byte for byte: the title and date lines, each directive with its columns,
// field lines, table blocks, the fixed texts and the failures that stop the program.
#include <gtest/gtest.h>

#include <cmath>
#include <clocale>

#include "../support.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter.hpp"
#include "krq/report/texts.hpp"

namespace fs = std::filesystem;
using namespace krq::report;
using krq::report::test::run;
using krq::report::test::sj;
using krq::report::test::stop_text;

namespace {

// The bytes of a chapter after its title and date lines.
std::string body(const Chapter& c) {
  // The two searches are unchecked, so the chapter must already hold its title and date lines,
  // which the constructor writes.
  const std::string& b = c.bytes();
  std::size_t p = b.find("\r\n");
  p = b.find("\r\n", p + 2);
  return b.substr(p + 2);
}

std::string crlf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

}  // namespace

// Six numbers of four columns make 24, eight blanks bring the line to 32, and the title follows
// with at most 32 CP932 bytes.
TEST(DateLine, NumbersInFourColumnsThenEightBlanksThenTheTitle) {
  struct Case {
    krq::frame::RunInfo info;
    std::string want;
  };
  const std::string title32 = "土圧計算岸壁の設計例その一二三四";  // 16 characters, 32 bytes
  // The cases below depend on a title that fills its field exactly; one more byte must push the
  // last character out.
  ASSERT_EQ(sj(title32).size(), 32u);
  for (const Case& c : {
           Case{run(26, 5, 14, 10, 30, 12, "PROJ"), "  26   5  14  10  30  12        PROJ"},
           Case{run(2026, 5, 14, 10, 30, 12, "PROJ"), "2026   5  14  10  30  12        PROJ"},
           Case{run(26, 12, 1, 0, 0, 0, ""), "  26  12   1   0   0   0        "},
           Case{run(26, 1, 2, 3, 4, 5, title32), "  26   1   2   3   4   5        " + sj(title32)},
           // 33 bytes: the last character does not fit and is left out whole.
           Case{run(26, 1, 2, 3, 4, 5, "A" + title32),
                "  26   1   2   3   4   5        " + sj("A土圧計算岸壁の設計例その一二三")},
       }) {
    EXPECT_EQ(date_line(c.info), c.want);
  }
  // A 32-byte title fills columns 33 to 64.
  EXPECT_EQ(date_line(run(26, 1, 2, 3, 4, 5, title32)).size(), 64u);
}

TEST(Chapter, TitleAndDateLinesOpenTheFile) {
  Chapter c("DQBL1001.PDT", "[常  時]土圧及び残留水圧", run(26, 5, 14, 10, 30, 12, "PROJ"));
  EXPECT_EQ(c.bytes(), sj("[常  時]土圧及び残留水圧") + "\r\n" +
                           "  26   5  14  10  30  12        PROJ\r\n");
}

TEST(Chapter, EachDirectiveInItsColumns) {
  Chapter c("X.PDT", "t", run(1, 1, 1, 1, 1, 1, ""));
  c.new_page("JO_DTS1.PFM");
  c.next_form("JO_DTS2.PFM");
  // The form name is padded so that the figure begins in column 21: four columns of directive, 11
  // of name and five blanks here, four blanks after the 12 characters of JS_DTS11.PFM.
  c.new_page("JO_DTS1.PFM", "JO_DTS1.PZK");
  c.next_form("JS_DTS11.PFM", "JS_DTS11.PZK");
  c.next_form("DOSUI_B1.PFM", "DOSUI_B1.PZK");
  // Without a form its columns stay blank, 18 blanks after "$1", so the figure name keeps its
  // place.
  c.figure_new_page("DOATU_Z0.PZK");
  c.figure_next("KUITEI.PZK");
  // The code goes out as the directive's digit, so 1 gives the line of new_page and 0 that of
  // next_form.
  c.form_with_code(1, "QV_KT1.PFM");
  c.form_with_code(0, "QV_KT2.PFM");
  c.row_count(38);
  c.row_count(0);
  c.table_begin();
  c.header_form("JS_SDTTHD.PFM");
  c.footer_form("FOOT.PFM");
  c.clear_header_footer();
  // This style leaves two trailing blanks after "$H" and "$F", a difference that shows because
  // whole bytes are compared.
  c.clear_header_footer(ClearStyle::two_blanks);
  c.table_end();
  c.end_mark();
  EXPECT_EQ(body(c), crlf({"$1  JO_DTS1.PFM",
                           "$0  JO_DTS2.PFM",
                           "$1  JO_DTS1.PFM     JO_DTS1.PZK",
                           "$0  JS_DTS11.PFM    JS_DTS11.PZK",
                           "$0  DOSUI_B1.PFM    DOSUI_B1.PZK",
                           "$1                  DOATU_Z0.PZK",
                           "$0                  KUITEI.PZK",
                           "$1  QV_KT1.PFM",
                           "$0  QV_KT2.PFM",
                           "$R  38",
                           "$R  0",
                           "$T",
                           "$H  JS_SDTTHD.PFM",
                           "$F  FOOT.PFM",
                           "$H",
                           "$F",
                           "$H  ",
                           "$F  ",
                           "$L",
                           "$E"}));
  // The figure name starts in column 21 whatever the form's length.
  EXPECT_EQ(std::string("$1                  DOATU_Z0.PZK").find('D'), 20u);
  EXPECT_EQ(std::string("$1  JO_DTS1.PFM     JO_DTS1.PZK").rfind("JO_DTS1.PZK"), 20u);
}

TEST(Chapter, TableBlockWithRowsAndWithNone) {
  // The block of a table with rows × 1 + 4 forms: head, header, footer, rows, closing.
  auto write = [](Chapter& c, int rows) {
    // The count goes out ahead of the forms, so it must be known before the first row; the fixed
    // four are head, header, footer and closing, giving 6 for two rows and 4 for none.
    c.row_count(rows + 4);
    c.table_begin();
    c.next_form("DAT_HD.PFM");
    // The number comes out as "(3)" in field 99, the same field that takes the continuation word
    // on the header form below.
    c.heading_number(3);
    c.field_text(98, "土圧強度");
    c.header_form("DAT_HH.PFM");
    c.field_text(99, "（続き）");
    c.footer_form("DAT_FT.PFM");
    for (int r = 0; r < rows; ++r) {
      c.next_form("DAT_RW.PFM");
      // In the first row -1.5 * 0 is negative zero, yet the expected text is a plain 0.000: a
      // value that prints as zero carries no sign.
      c.field(0, "%8.3lf", -1.5 * r);
      c.field(1, "%7.3lf", 10.0 + r);
    }
    c.next_form("DAT_CL.PFM");
    c.clear_header_footer();
    c.table_end();
  };
  Chapter two("A.PDT", "t", run(1, 1, 1, 1, 1, 1, ""));
  write(two, 2);
  EXPECT_EQ(body(two), crlf({"$R  6", "$T", "$0  DAT_HD.PFM", "99  (3)", "98  " + sj("土圧強度"),
                             "$H  DAT_HH.PFM", "99  " + sj("（続き）"), "$F  DAT_FT.PFM",
                             "$0  DAT_RW.PFM", "00     0.000", "01   10.000", "$0  DAT_RW.PFM",
                             "00    -1.500", "01   11.000", "$0  DAT_CL.PFM", "$H", "$F", "$L"}));
  Chapter none("B.PDT", "t", run(1, 1, 1, 1, 1, 1, ""));
  // With no rows the frame of the table is still written whole, from "$T" to "$L".
  write(none, 0);
  EXPECT_EQ(body(none), crlf({"$R  4", "$T", "$0  DAT_HD.PFM", "99  (3)", "98  " + sj("土圧強度"),
                              "$H  DAT_HH.PFM", "99  " + sj("（続き）"), "$F  DAT_FT.PFM",
                              "$0  DAT_CL.PFM", "$H", "$F", "$L"}));
}

TEST(Chapter, FieldLines) {
  Chapter c("X.PDT", "t", run(1, 1, 1, 1, 1, 1, ""));
  c.field(0, "%8.3lf", 12.5);
  c.field_text(99, "");
  c.field(40, "%-20s", "牽引力");
  c.field(5, "%s", dash_run(8));   // in place of an 8-column number
  c.field(6, "%s", dash_run(14));
  c.field(7, "%s%s", mark_le, verdict(true));
  c.field(8, "%s%s", mark_gt, verdict(false));
  c.field(9, "%s %s %s", mark_ge, mark_lt, case_word(1));
  c.field_text(10, "kN/m$U2$Z 100%");  // taken as it stands
  c.field(77, "(%d)", 4);
  EXPECT_EQ(body(c), crlf({"00    12.500", "99  ", "40  " + sj("牽引力") + std::string(14, ' '),
                           "05  " + sj("────"), "06  " + sj("───────"), "07  " + sj("≦ OK "),
                           "08  " + sj("＞ OUT"), "09  " + sj("≧  ＜  地震時"),
                           "10  kN/m$U2$Z 100%", "77  (4)"}));
  // The "─" run keeps the width of the number it stands for, in CP932 bytes.
  EXPECT_EQ(sj(dash_run(8)).size(), 8u);
  EXPECT_EQ(sj(dash_run(6)).size(), 6u);
  EXPECT_EQ(sj(dash_run(14)).size(), 14u);
  EXPECT_EQ(sj(case_word(0)).size(), 6u);
  EXPECT_EQ(sj(case_word(1)).size(), 6u);
}

TEST(Chapter, AFieldNumberOutsideZeroToNinetyNineStopsTheProgram) {
  for (int n : {100, -1, 123}) {
    Chapter c("DQBL1002.PDT", "t", run(1, 1, 1, 1, 1, 1, ""));
    // A copy, so the chapter after the stop can be held against its state before the call.
    const std::string before = c.bytes();
    EXPECT_EQ(stop_text([&] { c.field(n, "%d", 1); }),
              "(ERROR)-ファイル(DQBL1002.PDT)のフィールド番号(" + std::to_string(n) +
                  ")が範囲外です.");
    EXPECT_EQ(c.bytes(), before) << "no three-digit field line was written";
  }
}

TEST(Chapter, AValueThatIsNotANumberStopsTheProgram) {
  // HUGE_VAL is infinity in IEEE arithmetic, so both infinities are tried beside NaN. cp932f
  // throws for such values; a chapter stops with a message naming its file.
  for (double v : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
    Chapter c("DQBL1001.PDT", "t", run(1, 1, 1, 1, 1, 1, ""));
    EXPECT_EQ(stop_text([&] { c.field(0, "%8.3lf", v); }),
              "(ERROR)-ファイル(DQBL1001.PDT)に数値でない値があります.");
  }
}

TEST(Chapter, PutInPlaceWholeOnlyWhenClosed) {
  const fs::path d = krq::report::test::fresh_dir("chapter_close");
  {
    Chapter c("DQBL1001.PDT", "題", run(26, 1, 1, 0, 0, 0, "P"), d);
    c.new_page("A.PFM");
    EXPECT_FALSE(fs::exists(d / "DQBL1001.PDT"));
    c.close();
    EXPECT_EQ(krq::platform::read_bytes(d / "DQBL1001.PDT"), c.bytes());
  }
  {
    // Stopped before close: nothing is put in place, not even a partial file.
    Chapter c("DQBL1002.PDT", "題", run(26, 1, 1, 0, 0, 0, "P"), d);
    c.new_page("A.PFM");
  }
  // Checked after the block so that the destructor has run: it must not write what close did not.
  EXPECT_FALSE(fs::exists(d / "DQBL1002.PDT"));
  // An older file of the same name in another case is replaced, not doubled.
  ASSERT_TRUE(krq::platform::write_bytes(d / "dqbl1003.pdt", "old"));
  Chapter c("DQBL1003.PDT", "題", run(26, 1, 1, 0, 0, 0, "P"), d);
  c.close();
  std::size_t n = 0;
  for (auto& e : fs::directory_iterator(d)) {
    (void)e;
    ++n;
  }
  // The two are DQBL1001.PDT and dqbl1003.pdt; a third entry would be a work file or a second copy
  // under the upper-case name.
  EXPECT_EQ(n, 2u) << "no work file is left beside the chapters";
  // The replaced file keeps its old spelling, so the new bytes are read under the lower-case name.
  EXPECT_EQ(krq::platform::read_bytes(d / "dqbl1003.pdt"), c.bytes());
  fs::remove_all(d);
}

TEST(Chapter, AFileThatCannotBeCreatedStopsTheProgram) {
  const fs::path d = krq::report::test::fresh_dir("chapter_cannot");
  // A folder that does not exist cannot take the file, whoever runs the test.
  Chapter c("DQBL1001.PDT", "t", run(1, 1, 1, 1, 1, 1, ""), d / "missing");
  // Construction with the missing folder succeeds; the failure comes from close, when the file is
  // to be created.
  EXPECT_EQ(stop_text([&] { c.close(); }), "(ERROR)-ファイル(DQBL1001.PDT)が作成できません.");
  fs::remove_all(d);
}

TEST(Chapter, WrittenUnderADecimalCommaLocaleAsUnderC) {
  auto write = [] {
    Chapter c("DQBL1001.PDT", "[常  時]土圧及び残留水圧", run(26, 5, 14, 10, 30, 12, "PROJ"));
    c.new_page("DAT_A.PFM");
    c.field(0, "%8.3lf", 1234.5678);
    c.field(1, "%+7.3lf", -0.25);
    c.field(2, "%5.1lf", 0.05);
    c.field(3, "%-20s%10.0lf", "牽引力", 1e6);
    return c.bytes();
  };
  const char* old = std::setlocale(LC_ALL, nullptr);
  // setlocale may reuse the storage it returns, so the name is copied before the next call.
  const std::string saved = old ? old : "C";
  std::setlocale(LC_ALL, "C");
  const std::string in_c = write();
  // A null result means the locale is not installed and the C locale is still in force, which
  // would make the comparison prove nothing.
  const bool switched = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
  const std::string in_de = write();
  // Restored ahead of the skip and the checks, so later tests run under the locale they started
  // with.
  std::setlocale(LC_ALL, saved.c_str());
  if (!switched) GTEST_SKIP() << "no decimal-comma locale on this machine (scripts/setup.sh makes one)";
  EXPECT_EQ(in_de, in_c);
  // Equal output could be equally wrong, so one value is pinned: 1234.5678 rounds to 1234.568 and
  // fills its eight columns with a decimal point.
  EXPECT_NE(in_c.find("00  1234.568\r\n"), std::string::npos);
}
