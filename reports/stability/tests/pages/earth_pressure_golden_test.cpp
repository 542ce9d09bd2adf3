// The earth-pressure pages, byte for byte, on records whose every position holds its own
// value, so that each cell shows which row and which position it was taken from (top values
// from the upper row of a merged pair, everything else from the lower).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/support.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/revetment_report/pages.hpp"

namespace krq::revetment_report::test {
namespace {

using Lines = std::vector<std::string>;
using Row = sik::PressureTable::Row;

// Builds the whole expected file from its body. Both the name line and the body go through the
// CP932 conversion and end in CR LF, so a wrong encoding or line ending fails even when the text
// reads the same.
std::string chapter_bytes(const Lines& body) {
  // The name must stay the same as the one given to chapter(). The second line is six zeros in
  // fields four wide followed by eight blanks, which goes with the default RunInfo passed there.
  std::string b = platform::to_cp932("試験") + "\r\n" + "   0   0   0   0   0   0        \r\n";
  for (const auto& l : body) b += platform::to_cp932(l) + "\r\n";
  return b;
}

// The arguments are positional, so a value moved by one place lands in another cell. The expected
// pages show the places: a[2] and a[3] print as the top and bottom levels, b[0] as the thickness,
// c[0] and c[1] as the running load at top and bottom, and c[5] as the weight multiplied by the
// thickness. In the first row 18.0 × 3.0 gives the printed 54.000.
Row make(int kind, std::array<double, 4> a, std::array<double, 5> b, std::array<double, 6> c,
         std::array<double, 6> d, std::array<double, 6> e, std::array<double, 8> f,
         std::array<double, 3> g, int merge, double merge_level) {
  Row r;
  r.kind = kind;
  r.a = a;
  r.b = b;
  r.c = c;
  r.d = d;
  r.e = e;
  r.f = f;
  r.g = g;
  r.merge = merge;
  r.merge_level = merge_level;
  return r;
}

// Dry sand 3 m, a clay layer split at its zero crossing at −1.2 (rows 2 and 3), two sands.
std::vector<Row> five() {
  // Neighbouring rows join up: the bottom level and load of one are the top level and load of the
  // next. The load runs 54.0, then 54.0 + 1.2 × 8.0 = 63.6, then 63.6 + 2.8 × 8.0 = 86.0. When the
  // two clay rows print as one, 63.6 and −1.20 must vanish from the row; when they print alone,
  // both reappear. Keep this chain intact when changing a thickness or weight.
  return {
      make(1, {0.15, 0.20, 3.0, 0.0}, {3.0, 1.1, 1.2, 1.3, 1.4}, {0.0, 54.0, 20.0, 18.0, 10.0, 18.0},
           {30.0, 15.0, 0, 0, 0, 0}, {0.3333, 0.3412, 12.5, 13.5, 0, 0},
           {0, 0, 0.0, 18.424, 0, 0, 31.0, 32.0}, {0.25, 0.5, 0.6}, 0, 0.0),
      make(2, {0.21, 0.22, 0.0, -1.2}, {1.2, 2.1, 2.2, 2.3, 2.4}, {54.0, 63.6, 20.0, 18.0, 10.0, 8.0},
           {0, 0, 0, 0, 20.0, 21.2}, {0, 0, 14.0, 14.5, 2.5, 2.6},
           {-40.0, -42.4, 14.0, 0.0, 0, 0, 33.0, 34.0}, {0.35, 0.7, 0.8}, 1, -1.2),
      make(2, {0.23, 0.24, -1.2, -4.0}, {2.8, 3.1, 3.2, 3.3, 3.4}, {63.6, 86.0, 20.0, 18.0, 10.0, 8.0},
           {0, 0, 0, 0, 21.2, 24.0}, {0, 0, 15.0, 15.5, 3.5, 3.6},
           {-42.4, -48.0, 0.0, 38.0, 0, 0, 35.0, 36.0}, {0.45, 0.9, 1.0}, 1, -1.2),
      make(1, {0.25, 0.26, -4.0, -6.5}, {2.5, 4.1, 4.2, 4.3, 4.4}, {86.0, 111.0, 20.0, 18.0, 10.0, 10.0},
           {32.0, 16.0, 0, 0, 0, 0}, {0.3073, 0.3073, 16.0, 16.5, 0, 0},
           {0, 0, 26.4, 34.1, 0, 0, 37.0, 38.0}, {0.55, 1.1, 1.2}, 0, 0.0),
      make(1, {0.27, 0.28, -6.5, -10.0}, {3.5, 5.1, 5.2, 5.3, 5.4}, {111.0, 146.0, 20.0, 18.0, 10.0, 10.0},
           {32.0, 16.0, 0, 0, 0, 0}, {0.3073, 0.3073, 17.0, 17.5, 0, 0},
           {0, 0, 34.1, 44.9, 0, 0, 39.0, 40.0}, {0.65, 1.3, 1.4}, 0, 0.0),
  };
}

// The number of merged pairs is passed in and not worked out from the rows' flags, so a test can
// make the two disagree. It counts pairs, not rows: five() flags two rows and goes with 1.
sik::PressureTable table(std::vector<Row> rows, int merged) {
  sik::PressureTable t;
  // The count has to be read before the rows are moved out below, or it would be taken from an
  // emptied vector.
  t.count = static_cast<int>(rows.size());
  t.merged = merged;
  t.rows = std::move(rows);
  return t;
}

// Shared starting state for every test here. GoogleTest builds a new fixture for each test, so
// changes a test makes to the header, chapter or section do not reach the next one.
struct Golden : ::testing::Test {
  TempDir dir;
  frame::BoxRecorder boxes;
  ReportState s;
  Golden() {
    // This is set through a free function and not on the report state, so it comes first, before
    // any page formats a number.
    frame::set_rounding_mode(1);
    // Printed as 15.0 at the head of the active tables and as -15.0 at the head of the passive
    // ones, while the angle within a sand row keeps its plus sign.
    s.header.wall_friction = 15.0;
    s.header.form_angle = 0.5;
    s.header.kh = 0.15;
    s.header.k_given = 0.25;
    s.header.rwl = 0.0;
    s.header.layer_switch = 2;
    s.header.line3 = {-20.0, 45.0, 40.0};
    // The level index given to write_chapter_heading picks from this list: index 0 gives the
    // -2.500m in the first test's heading.
    s.header.y = {-2.5, 3.0, -1.0, 0.0, 0.0};
    s.header.levels = 2;
    s.header.switch_a = 1;
    s.header.switch_b = 0;
    // Stored one below the printed number: 4 prints as chapter 5, and the 6 set in the headings
    // test prints as chapter 7.
    s.chapter = 4;
    s.section = 1;
  }
  // Every call uses the same file name in the fixture's own temporary directory. That directory is
  // declared as a member, so it outlives the chapters held as locals in the test bodies.
  report::Chapter chapter() { return report::Chapter("GOGN1101.PDT", "試験", frame::RunInfo{}, dir.path()); }
  // Makes two checks of the same output. The byte comparison is the strict one, covering head
  // lines, encoding and line ends; the line comparison gives a readable difference when a cell is
  // wrong. Both are non-fatal, so the second still runs after the first fails. Order counts too:
  // the same cells written in another sequence do not pass.
  void expect(const report::Chapter& out, const Lines& body) {
    EXPECT_EQ(out.bytes(), chapter_bytes(body));
    EXPECT_EQ(body_lines(out), body);
  }
};

// Follows the ordinary case from heading to coefficient table. The clay pair becomes one row from
// 0.00 to -4.00 with thickness 4.00 and weight times thickness 8.0 × 4.00 = 32.000. Its
// coefficients are 2.100 from the upper half and 3.200 from the lower. Dashes follow the kind of
// soil, not a zero value: the clay's zero wall angle still prints as 0.0. The list of pairs at the
// end gives the top, the bottom and the merge level -1.20.
TEST_F(Golden, ALevelsFirstPageGroupWithAMergedPair) {
  auto out = chapter();
  const auto t = table(five(), 1);
  write_chapter_heading(out, s, 0);
  write_pressure_method_section(out, s, 0, 0);
  write_intensity_table(out, s, 0, t);
  write_coefficient_table(out, s, 0, t);
  expect(out, {"$1  ANT_MDS.PFM", "99  5.上部工の安定計算 ( -2.500m面)",
               "$0  JO_GDTS1.PFM    JO_GDTS1.PZK", "99  5-1.常時", "97  土圧強度の算定",
               "$0  JO_GDTS2.PFM", "98   0.5", "96  土圧係数", "95  土圧強度(kN/m$U2$Z)",
               // 4 printed rows × 4 + 8
               "$R  24", "$T", "$0  JO_GDTT1.PFM", "99    0.0", "98   15.0", "$H  JO_GDTTH.PFM",
               "99    0.0", "98   15.0", "$F  JO_GDTTF.PFM",
               "$0  JO_GDTT2.PFM", "00    3.00", "01    0.00", "02    3.00", "03    30.0", "04    15.0",
               "05  ────", "06  ────", "07    18.000", "08    54.000",
               "$0  JO_GDTT2.PFM", "00    0.00", "01   -4.00", "02    4.00", "03  ───", "04     0.0",
               "05    20.000", "06    24.000", "07     8.000", "08    32.000",
               "$0  JO_GDTT2.PFM", "00   -4.00", "01   -6.50", "02    2.50", "03    32.0", "04    16.0",
               "05  ────", "06  ────", "07    10.000", "08    25.000",
               "$0  JO_GDTT2.PFM", "00   -6.50", "01  -10.00", "02    3.50", "03    32.0", "04    16.0",
               "05  ────", "06  ────", "07    10.000", "08    35.000",
               "$0  JO_GDTT3.PFM", "$H", "$F", "$L",
               // 4 × 3 + 1 pair + 9
               "$R  22", "$T", "$0  JO_GDTK1.PFM", "$H  JO_GDTKH.PFM", "$F  JO_GDTKF.PFM",
               "$0  JO_GDTK2.PFM", "00    3.00", "01    0.00", "02     0.000", "03    54.000",
               "04     1.100", "05     1.200", "06    0.3333", "07    0.3412", "08  ────", "09  ────",
               "10  ────", "11  ────", "12     0.000", "13    18.424",
               "$0  JO_GDTK2.PFM", "00    0.00", "01   -4.00", "02    54.000", "03    86.000",
               "04     2.100", "05     3.200", "06  ────", "07  ────", "08     2.500", "09     3.600",
               "10   -40.000", "11   -48.000", "12    14.000", "13    38.000",
               "$0  JO_GDTK2.PFM", "00   -4.00", "01   -6.50", "02    86.000", "03   111.000",
               "04     4.100", "05     4.200", "06    0.3073", "07    0.3073", "08  ────", "09  ────",
               "10  ────", "11  ────", "12    26.400", "13    34.100",
               "$0  JO_GDTK2.PFM", "00   -6.50", "01  -10.00", "02   111.000", "03   146.000",
               "04     5.100", "05     5.200", "06    0.3073", "07    0.3073", "08  ────", "09  ────",
               "10  ────", "11  ────", "12    34.100", "13    44.900",
               "$0  JO_GDTK3.PFM", "$H", "$F", "$L",
               "$0  FU_DAT1.PFM", "$0  FU_DAT2.PFM", "00     0.00", "01    -4.00", "02    -1.20"});
  // The section counter started at 1, was printed as 5-1 and has moved on by one, ready for the
  // next section.
  EXPECT_EQ(s.section, 2);
}

// The upper half of the clay flagged, the lower not: the flag has no partner and both rows
// print alone (5 × 4 + 8 and 5 × 3 + 7 lines, no list of pairs).
TEST_F(Golden, AnUnpairedFlagInTheSeismicTables) {
  // five() returns a new vector on each call, so clearing the flag here changes only this test's
  // copy.
  auto rows = five();
  rows[2].merge = 0;
  // The table still claims one merged pair although no two neighbouring rows are flagged any more.
  // The expected pages therefore require the writers to look at the flags of both rows and not to
  // rely on this count.
  const auto t = table(rows, 1);
  // With this code the clay rows of the coefficient table print the last two values of f, 33.0 and
  // 34.0 for the upper half, in cells 06 and 07 and leave 08 and 09 dashed. The sand rows do the
  // reverse and print 0.3333 and 0.3412 in 08 and 09.
  s.header.cohesive_code = 1;
  auto out = chapter();
  write_intensity_table(out, s, 1, t);
  write_coefficient_table(out, s, 1, t);
  // The 22 in the second table equals the one in the merged case by coincidence: 5 × 3 + 7 here
  // against 4 × 3 + 1 + 9 there. The rows and the absent list of pairs are what tell the two
  // apart. The cells are also not written in numeric order: 10 comes before 09 in the intensity
  // rows.
  expect(out, {"$R  28", "$T", "$0  JS_GDTT1.PFM", "99    0.0", "98   15.0", "$H  JS_GDTTH.PFM",
               "99    0.0", "98   15.0", "$F  JS_GDTTF.PFM",
               "$0  JS_GDTT2.PFM", "00    3.00", "01    0.00", "02    3.00", "03    30.0", "99    15.0",
               "04  ────", "05  ────", "06    18.000", "07    54.000", "08    0.15", "10    12.5",
               "09    0.20", "11    13.5",
               "$0  JS_GDTT2.PFM", "00    0.00", "01   -1.20", "02    1.20", "03  ───", "99     0.0",
               "04    20.000", "05    21.200", "06     8.000", "07     9.600", "08    0.21", "10    14.0",
               "09    0.22", "11    14.5",
               "$0  JS_GDTT2.PFM", "00   -1.20", "01   -4.00", "02    2.80", "03  ───", "99     0.0",
               "04    21.200", "05    24.000", "06     8.000", "07    22.400", "08    0.23", "10    15.0",
               "09    0.24", "11    15.5",
               "$0  JS_GDTT2.PFM", "00   -4.00", "01   -6.50", "02    2.50", "03    32.0", "99    16.0",
               "04  ────", "05  ────", "06    10.000", "07    25.000", "08    0.25", "10    16.0",
               "09    0.26", "11    16.5",
               "$0  JS_GDTT2.PFM", "00   -6.50", "01  -10.00", "02    3.50", "03    32.0", "99    16.0",
               "04  ────", "05  ────", "06    10.000", "07    35.000", "08    0.27", "10    17.0",
               "09    0.28", "11    17.5",
               "$0  JS_GDTT3.PFM", "$H", "$F", "$L",
               "$R  22", "$T", "$0  JS_GDTK1.PFM", "$H  JS_GDTKH.PFM", "$F  JS_GDTKF.PFM",
               "$0  JS_GDTK2.PFM", "00    3.00", "01    0.00", "02     0.000", "03    54.000",
               "04     1.100", "05     1.200", "06  ────", "07  ────", "08    0.3333", "09    0.3412",
               "10  ────", "11  ────", "12  ────", "13  ────", "14     0.000", "15    18.424",
               "$0  JS_GDTK2.PFM", "00    0.00", "01   -1.20", "02    54.000", "03    63.600",
               "04     2.100", "05     2.200", "06    33.0", "08  ────", "10     2.500", "12   -40.000",
               "07    34.0", "09  ────", "11     2.600", "13   -42.400", "14    14.000", "15     0.000",
               "$0  JS_GDTK2.PFM", "00   -1.20", "01   -4.00", "02    63.600", "03    86.000",
               "04     3.100", "05     3.200", "06    35.0", "08  ────", "10     3.500", "12   -42.400",
               "07    36.0", "09  ────", "11     3.600", "13   -48.000", "14     0.000", "15    38.000",
               "$0  JS_GDTK2.PFM", "00   -4.00", "01   -6.50", "02    86.000", "03   111.000",
               "04     4.100", "05     4.200", "06  ────", "07  ────", "08    0.3073", "09    0.3073",
               "10  ────", "11  ────", "12  ────", "13  ────", "14    26.400", "15    34.100",
               "$0  JS_GDTK2.PFM", "00   -6.50", "01  -10.00", "02   111.000", "03   146.000",
               "04     5.100", "05     5.200", "06  ────", "07  ────", "08    0.3073", "09    0.3073",
               "10  ────", "11  ────", "12  ────", "13  ────", "14    34.100", "15    44.900",
               "$0  JS_GDTK3.PFM", "$H", "$F", "$L"});
}

// Runs both cases into one chapter, so it also shows that the tables follow one another with
// nothing between them.
TEST_F(Golden, PassiveTablesOfBothCases) {
  const auto rows = five();
  // The second row keeps its merge flag, but its partner is left out and the pair count is 0. It
  // must print alone, from 0.00 to -1.20, as the last row of the table, with no row after it to
  // pair with.
  const auto t = table({rows[0], rows[1]}, 0);
  auto out = chapter();
  write_passive_intensity_table(out, s, 0, t);
  write_passive_intensity_table(out, s, 1, t);
  write_passive_coefficient_table(out, t);
  // Two printed rows reserve 2 × 4 + 8 = 16 lines in each intensity table and 2 × 3 + 7 = 13 in
  // the coefficient table. In the seismic case the clay row has dashes in cells 08 to 11, where
  // the active table prints 0.21, 0.22, 14.0 and 14.5 for the same record. The sand row keeps its
  // numbers but writes them in plain order, 08 to 11.
  expect(out, {"$R  16", "$T", "$0  JO_GDTT1.PFM", "99    0.0", "98  -15.0", "$H  JO_GDTTH.PFM",
               "99    0.0", "98  -15.0", "$F  JO_GDTTFT.PFM",
               "$0  JO_GDTT2.PFM", "00    3.00", "01    0.00", "02    3.00", "03    30.0", "04    15.0",
               "05  ────", "06  ────", "07    18.000", "08    54.000",
               "$0  JO_GDTT2.PFM", "00    0.00", "01   -1.20", "02    1.20", "03  ───", "04     0.0",
               "05    20.000", "06    21.200", "07     8.000", "08     9.600",
               "$0  JO_GDTT3.PFM", "$H", "$F", "$L",
               "$R  16", "$T", "$0  JS_GDTT1.PFM", "99    0.0", "98  -15.0", "$H  JS_GDTTH.PFM",
               "99    0.0", "98  -15.0", "$F  JS_GDTTF.PFM",
               "$0  JS_GDTT2.PFM", "00    3.00", "01    0.00", "02    3.00", "03    30.0", "99    15.0",
               "04  ────", "05  ────", "06    18.000", "07    54.000", "08    0.15", "09    0.20",
               "10    12.5", "11    13.5",
               "$0  JS_GDTT2.PFM", "00    0.00", "01   -1.20", "02    1.20", "03  ───", "99     0.0",
               "04    20.000", "05    21.200", "06     8.000", "07     9.600", "08  ───", "09  ───",
               "10  ───", "11  ───",
               "$0  JS_GDTT3.PFM", "$H", "$F", "$L",
               "$R  13", "$T", "$0  JU_GDTP1.PFM", "$H  JU_GDTPH.PFM", "$F  JU_GDTPF.PFM",
               "$0  JU_GDTP2.PFM", "00    3.00", "01    0.00", "02     0.000", "03    54.000",
               "04    0.3333", "05    0.3412", "06     0.000", "07    18.424",
               "$0  JU_GDTP2.PFM", "00    0.00", "01   -1.20", "02    54.000", "03    63.600",
               "04  ────", "05  ────", "06    14.000", "07     0.000",
               "$0  JU_GDTP3.PFM", "$H", "$F", "$L"});
}

// Dry sand above the R.W.L. (0.0) and the merged clay whose top lies on it, with the layer
// switch 2: 2 printed rows × 4 + 8 lines in each kind.
TEST_F(Golden, SeismicCoefficientTablesOfEachKind) {
  const auto rows = five();
  // Both halves of the clay are present here, so the pair prints as one row, and three records
  // give two printed rows.
  const auto t = table({rows[0], rows[1], rows[2]}, 1);
  struct Case {
    int code;
    Lines body;
  };
  // The same records go through three layouts, chosen by seismic_form. For the clay, code 3 takes
  // 0.900 and 1.000 from the lower half; code 1 prints 2.300 and 0.21 from the upper half beside
  // 3.400 and 0.24 from the lower; code 2 prints only the 0.24. The top of the clay lies exactly
  // on the water level: codes 3 and 2 print a dash for the upper value there, while code 1 prints
  // 0.21. The dry sand has dashes in those cells in all three.
  const Case cases[] = {
      {3, {"$R  16", "$T", "$0  ARAYOKO1.PFM", "98    0.15", "97     0.450", "$H  ARAYOKOH.PFM",
           "98    0.15", "97     0.450", "$F  ARAYOKOF.PFM",
           "$0  ARAYOKO2.PFM", "00    3.00", "01    0.00", "02    3.00", "03    20.000", "04    18.000",
           "05  ────", "06  ────", "07     1.200", "08  ───", "09  ───", "10    12.5", "11    13.5",
           "$0  ARAYOKO2.PFM", "00    0.00", "01   -4.00", "02    4.00", "03    20.000", "04     8.000",
           "05     0.900", "06     1.000", "07     3.200", "08  ───", "09    0.24", "10    14.0",
           "11    15.5",
           "$0  ARAYOKO3.PFM", "$H", "$F", "$L"}},
      {1, {"$R  16", "$T", "$0  NIKEN1.PFM", "98    0.15", "$H  NIKEN_HD.PFM", "98    0.15",
           "$F  NIKEN_FT.PFM",
           "$0  NIKEN2.PFM", "00    3.00", "01    0.00", "02    3.00", "03    18.000", "04     0.000",
           "05    54.000", "06     1.100", "07     1.200", "08  ────", "10  ───", "09  ────", "11  ───",
           "12    12.5", "13    13.5",
           "$0  NIKEN2.PFM", "00    0.00", "01   -4.00", "02    4.00", "03     8.000", "04    54.000",
           "05    86.000", "06     2.100", "07     3.200", "08     2.300", "10    0.21", "09     3.400",
           "11    0.24", "12    14.0", "13    15.5",
           "$0  NIKEN3.PFM", "$H", "$F", "$L"}},
      {2, {"$R  16", "$T", "$0  HYOJN1.PFM", "98    0.15", "$H  HYOJN_HD.PFM", "98    0.15",
           "$F  HYOJN_FT.PFM",
           "$0  HYOJN2.PFM", "00    3.00", "01    0.00", "02    3.00", "03    20.000", "04  ───",
           "05  ───", "06    12.5", "07    13.5",
           "$0  HYOJN2.PFM", "00    0.00", "01   -4.00", "02    4.00", "03    20.000", "04  ───",
           "05    0.24", "06    14.0", "07    15.5",
           "$0  HYOJN3.PFM", "$H", "$F", "$L"}},
  };
  for (const Case& c : cases) {
    // The checks sit in a shared helper, so without this a failure would not say which code was
    // running.
    SCOPED_TRACE(c.code);
    s.header.seismic_form = c.code;
    // A new chapter for each code keeps the bodies apart; with a shared one, the second comparison
    // would also see the first table's lines.
    auto out = chapter();
    write_seismic_coefficient_table(out, s, t, 0);
    expect(out, c.body);
  }
}

// Follows the headings in deck order: normal case, its passive heading, seismic head, seismic
// method, its passive heading. The calls share the section counter in s, so their order is part of
// what is tested.
TEST_F(Golden, HeadingsOfTheWholeDeck) {
  s.chapter = 6;
  // The codes and the level argument both differ from the first test, so a change in the chosen
  // forms or titles cannot be put down to one of them alone.
  s.header.normal_code = 2;
  s.header.cohesive_code = 2;
  s.header.seismic_form = 0;
  auto out = chapter();
  // A level of -1 stands for no particular level: the heading has no level in brackets, and no
  // entry of the level list is printed.
  write_chapter_heading(out, s, -1);
  write_pressure_method_section(out, s, 0, -1);
  write_passive_heading(out, s, 0);
  write_seismic_head(out, s);
  write_pressure_method_section(out, s, 1, -1);
  write_passive_heading(out, s, 1);
  // The counter goes from 1 to 6 over these calls although the printed section numbers only reach
  // 7-2, so it cannot be checked from the page text and is compared here.
  EXPECT_EQ(s.section, 6);
  // The seismic head prints the given coefficient, 0.25, and not the 0.15 held in kh. The 40.0
  // further down matches the last value of line3.
  expect(out, {"$1  ANT_MDS.PFM", "99  7.外力及び棚重量の計算",
               "$0  JO_GDTS1.PFM    JO_GDTS1.PZK", "99  7-1.常時", "97  主働土圧強度の算定",
               "$0  JO_GDTS4.PFM", "98   0.5", "96  主働土圧係数", "95  主働土圧強度(kN/m$U2$Z)",
               "$1  JO_GDTJ.PFM     JO_GDTJ.PZK",
               "$1  SHINDO3.PFM", "99  7-2.地震時", "98    0.25", "$0  SND_MSG1.PFM",
               "$1  JS_GDTS1.PFM    JS_GDTS1.PZK", "97  主働土圧強度の算定",
               "$0  JS_GDTS3.PFM    JS_GDTS3.PZK", "99   40.0", "$0  JS_DTS4.PFM", "$0  JS_DTS16.PFM",
               "$0  JS_GDTS5.PFM", "96  主働土圧係数", "95  主働土圧強度(kN/m$U2$Z)",
               "$1  JS_GDTJ.PFM     JS_GDTJ.PZK"});
}

}  // namespace
}  // namespace krq::revetment_report::test
