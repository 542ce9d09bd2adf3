// The earth-pressure pages, the chapter heading and the field centring, on records built
// here and worked by hand.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "../common/support.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/revetment_report/pages.hpp"

namespace krq::revetment_report::test {
namespace {

using Row = sik::PressureTable::Row;
using Lines = std::vector<std::string>;

// Builds one layer row for the tables below. Nothing is derived here: the thickness and both
// stresses are passed in, so a caller has to keep bottom = top − thickness and sv_bottom = sv_top
// + gamma × thickness, or the γ·h test fails. The cohesion cells d[4] and d[5] stay 0 until the
// caller fills them.
Row row(int kind, double top, double bottom, double thickness, double gamma, double sv_top,
        double sv_bottom, int merge = 0, double merge_level = 0.0) {
  Row r;
  r.kind = kind;
  r.a = {0.15, 0.15, top, bottom};
  r.b = {thickness, 0.0, 0.0, 0.0, 0.0};
  r.c = {sv_top, sv_bottom, 20.0, 18.0, 10.0, gamma};
  // Only kind 1 gets the 30.0 that the intensity table prints in field 03; for the clay rows, kind
  // 2, that field prints as dashes.
  r.d = {kind == 1 ? 30.0 : 0.0, 0.0, 0.0, 0.0, 0.0, 0.0};
  r.merge = merge;
  r.merge_level = merge_level;
  return r;
}

// Dry sand 3 m at 18 kN/m³, a clay layer split at its zero crossing at −1.2 (γ′ 8), and two
// sand layers under water (γ′ 10).
sik::PressureTable five_rows() {
  // The stresses chain, each top equal to the bottom above: 3.0 × 18 = 54, + 1.2 × 8 = 63.6, + 2.8
  // × 8 = 86, + 2.5 × 10 = 111, + 3.5 × 10 = 146. Changing one row means recalculating all the
  // rows below it.
  sik::PressureTable t;
  t.rows = {row(1, 3.0, 0.0, 3.0, 18.0, 0.0, 54.0),
            row(2, 0.0, -1.2, 1.2, 8.0, 54.0, 63.6, 1, -1.2),
            row(2, -1.2, -4.0, 2.8, 8.0, 63.6, 86.0, 1, -1.2),
            row(1, -4.0, -6.5, 2.5, 10.0, 86.0, 111.0),
            row(1, -6.5, -10.0, 3.5, 10.0, 111.0, 146.0)};
  t.rows[1].d[4] = 20.0;  // cohesion at the top and the bottom of the clay
  t.rows[1].d[5] = 21.2;
  // The lower half starts with the 21.2 that ends the upper half. The merged row prints neither,
  // only 20.000 and 24.000 from its outer ends.
  t.rows[2].d[4] = 21.2;
  t.rows[2].d[5] = 24.0;
  t.count = 5;
  t.merged = 1;
  return t;
}

// Gives each test a fresh report state and one open chapter. Tests that loop over cases build a
// chapter of their own for each case, so that lines of an earlier case don't shift the positions
// they check.
struct PageTest : ::testing::Test {
  TempDir dir;
  frame::BoxRecorder boxes;
  ReportState s;
  // Takes its path from dir, so dir has to be declared before it: members are initialized in
  // declaration order.
  report::Chapter out{"GOGN1101.PDT", "試験", frame::RunInfo{}, dir.path()};
  PageTest() {
    frame::set_rounding_mode(1);
    s.header.wall_friction = 15.0;
    s.header.form_angle = 0.5;
    s.header.rwl = 0.0;
    s.header.kh = 0.15;
    s.header.k_given = 0.25;
    // The headings number from this value: sections print as 4-1 and 4-2, and the next chapter
    // heading becomes 5.
    s.chapter = 4;
  }
  Lines body() const { return body_lines(out); }
};

// Returns the field lines that follow the nth form line naming the given form, counted from 0, up
// to the next "$" line. If there is no such form the result is empty, and the callers' at() then
// throws and fails the test.
std::vector<std::string> fields_after(const Lines& l, const std::string& form, std::size_t nth = 0) {
  Lines f;
  std::size_t seen = 0;
  for (std::size_t i = 0; i < l.size(); ++i) {
    // The order of the conditions matters: seen is incremented only on a "$" line that names the
    // form, so nth counts uses of that form and not lines.
    if (l[i].rfind("$", 0) == 0 && l[i].find(form) != std::string::npos && seen++ == nth) {
      for (std::size_t j = i + 1; j < l.size() && l[j].rfind("$", 0) != 0; ++j) f.push_back(l[j]);
      break;
    }
  }
  return f;
}

TEST_F(PageTest, IntensityTableMergesTheRowsOfAZeroCrossing) {
  // "$R" here is 4 lines for each printed row plus 8: the five rows print as four, 4 × 4 + 8 = 24.
  write_intensity_table(out, s, 0, five_rows());
  const Lines expected = {
      "$R  24", "$T", "$0  JO_GDTT1.PFM", "99    0.0", "98   15.0", "$H  JO_GDTTH.PFM",
      "99    0.0", "98   15.0", "$F  JO_GDTTF.PFM",
      // dry sand 3 m at 18 kN/m³: 54.000
      "$0  JO_GDTT2.PFM", "00    3.00", "01    0.00", "02    3.00", "03    30.0", "04     0.0",
      "05  ────", "06  ────", "07    18.000", "08    54.000",
      // the split clay prints once: top of the upper row, bottom of the lower, 1.2 + 2.8 m
      "$0  JO_GDTT2.PFM", "00    0.00", "01   -4.00", "02    4.00", "03  ───", "04     0.0",
      "05    20.000", "06    24.000", "07     8.000", "08    32.000",
      "$0  JO_GDTT2.PFM", "00   -4.00", "01   -6.50", "02    2.50", "03    30.0", "04     0.0",
      "05  ────", "06  ────", "07    10.000", "08    25.000",
      "$0  JO_GDTT2.PFM", "00   -6.50", "01  -10.00", "02    3.50", "03    30.0", "04     0.0",
      "05  ────", "06  ────", "07    10.000", "08    35.000",
      "$0  JO_GDTT3.PFM", "$H", "$F", "$L"};
  EXPECT_EQ(body(), expected);
}

// γ·h down the printed table: the vertical stress at a row's top plus its intensity column
// gives the stress at its bottom.
TEST_F(PageTest, IntensityColumnIsTheWeightOfEachPrintedRow) {
  // The third argument selects the form set: 0 prints on the JO_ forms, 1 on the JS_ forms, where
  // the intensity moves from field 08 to field 07.
  for (int c : {0, 1}) {
    SCOPED_TRACE(c);
    report::Chapter o("GOGN1201.PDT", "試験", frame::RunInfo{}, dir.path());
    write_intensity_table(o, s, c, five_rows());
    write_coefficient_table(o, s, c, five_rows());
    const Lines l = body_lines(o);
    const char* row_form = c == 0 ? "JO_GDTT2.PFM" : "JS_GDTT2.PFM";
    const char* coef_form = c == 0 ? "JO_GDTK2.PFM" : "JS_GDTK2.PFM";
    const std::string column = c == 0 ? "08  " : "07  ";
    // Both tables merge the clay pair, so index r means the same layer in each. For the merged
    // clay, r = 1: 54.000 + 32.000 = 86.000.
    for (std::size_t r = 0; r < 4; ++r) {
      const Lines in = fields_after(l, row_form, r);
      const Lines co = fields_after(l, coef_form, r);
      double gh = 0.0;
      for (const auto& f : in) {
        // A field line is a two-digit number, two blanks and the value, so the value is read from
        // the fifth character on.
        if (f.rfind(column, 0) == 0) gh = std::atof(f.c_str() + 4);
      }
      const double top = std::atof(co.at(2).c_str() + 4);
      const double bottom = std::atof(co.at(3).c_str() + 4);
      // Three values rounded to 3 decimals can be off by 0.0005 each, 0.0015 together, which the
      // tolerance has to cover.
      EXPECT_NEAR(top + gh, bottom, 0.002) << r;
    }
  }
}

TEST_F(PageTest, CoefficientTableListsTheMergedPair) {
  write_coefficient_table(out, s, 0, five_rows());
  const Lines l = body();
  ASSERT_FALSE(l.empty());
  EXPECT_EQ(l[0], "$R  22");  // 4 printed rows × 3 + 1 pair + 9
  // The merged pair is listed after the table: top of the upper row, bottom of the lower row, then
  // the level of the zero crossing between them.
  const Lines tail(l.end() - 5, l.end());
  EXPECT_EQ(tail, (Lines{"$0  FU_DAT1.PFM", "$0  FU_DAT2.PFM", "00     0.00", "01    -4.00",
                         "02    -1.20"}));
  // The merged row: σv − q at the top of the upper row, at the bottom of the lower.
  const Lines merged = fields_after(l, "JO_GDTK2.PFM", 1);
  EXPECT_EQ(merged.at(2), "02    54.000");
  EXPECT_EQ(merged.at(3), "03    86.000");
}

// Two neighbouring rows merge only when both are flagged and carry the same crossing level; each
// case breaks one of these conditions.
TEST_F(PageTest, AFlaggedRowWithoutItsPartnerPrintsAlone) {
  struct Case {
    const char* what;
    int merge3;
    double level3;
  };
  for (const Case& c : {Case{"lower row unflagged", 0, -1.2}, Case{"other crossing", 1, -1.3}}) {
    SCOPED_TRACE(c.what);
    sik::PressureTable t = five_rows();
    t.rows[2].merge = c.merge3;
    t.rows[2].merge_level = c.level3;
    EXPECT_EQ(printed_rows(t, true).size(), 5u);
    report::Chapter o("GOGN1102.PDT", "試験", frame::RunInfo{}, dir.path());
    write_intensity_table(o, s, 0, t);
    write_coefficient_table(o, s, 0, t);
    const Lines l = body_lines(o);
    // Five rows printed alone: 5 × 4 + 8 = 28.
    EXPECT_EQ(l.at(0), "$R  28");
    EXPECT_NE(std::find(l.begin(), l.end(), "$R  22"), l.end());  // 5 × 3 + 7
    // This check is needed beside the count, because 22 is also what the coefficient table gives
    // with a merged pair (4 × 3 + 1 + 9).
    EXPECT_EQ(std::find(l.begin(), l.end(), "$0  FU_DAT1.PFM"), l.end());
  }
  // A flag on the last row has no partner and its row still prints.
  sik::PressureTable t = five_rows();
  // The clay pair still merges, so 5 rows print as 4; the search for a partner must stop at the
  // end of the table.
  t.rows[4].merge = 1;
  t.rows[4].merge_level = -10.0;
  EXPECT_EQ(printed_rows(t, true).size(), 4u);
}

// The clay rows keep their merge flags here, yet the passive tables ignore them. The wall friction
// of 15.0 from the header prints as −15.0.
TEST_F(PageTest, PassiveTablesPrintEveryRowAloneWithTheFrictionNegated) {
  sik::PressureTable t = five_rows();
  write_passive_intensity_table(out, s, 0, t);
  write_passive_coefficient_table(out, t);
  const Lines l = body();
  EXPECT_EQ(l.at(0), "$R  28");
  EXPECT_EQ(l.at(4), "98  -15.0");
  EXPECT_EQ(l.at(8), "$F  JO_GDTTFT.PFM");
  // The upper clay row keeps its own 1.20 m; merged it would show 4.00.
  EXPECT_EQ(fields_after(l, "JO_GDTT2.PFM", 1).at(2), "02    1.20");
  // Both tables are in one chapter, so the coefficient table is found by its "$R  22" (5 × 3 + 7),
  // which differs from the 28 of the intensity table.
  const Lines coef(std::find(l.begin(), l.end(), "$R  22"), l.end());
  ASSERT_FALSE(coef.empty());
  const Lines expected_head = {"$R  22", "$T", "$0  JU_GDTP1.PFM", "$H  JU_GDTPH.PFM",
                               "$F  JU_GDTPF.PFM", "$0  JU_GDTP2.PFM", "00    3.00",
                               "01    0.00", "02     0.000", "03    54.000", "04    0.0000",
                               "05    0.0000", "06     0.000", "07     0.000",
                               "$0  JU_GDTP2.PFM", "00    0.00", "01   -1.20", "02    54.000",
                               "03    63.600", "04  ────", "05  ────"};
  EXPECT_EQ(Lines(coef.begin(), coef.begin() + static_cast<long>(expected_head.size())),
            expected_head);
  // The table closes without the list of merged pairs that the active one adds.
  EXPECT_EQ(Lines(coef.end() - 4, coef.end()), (Lines{"$0  JU_GDTP3.PFM", "$H", "$F", "$L"}));
}

TEST_F(PageTest, SeismicTablesByTheFormCode) {
  sik::PressureTable t = five_rows();
  s.header.layer_switch = 1;
  struct Case {
    int code;
    const char* head;
    const char* row;
  };
  for (const Case& c : {Case{3, "ARAYOKO1.PFM", "ARAYOKO2.PFM"}, Case{1, "NIKEN1.PFM", "NIKEN2.PFM"},
                        Case{2, "HYOJN1.PFM", "HYOJN2.PFM"}}) {
    SCOPED_TRACE(c.code);
    s.header.seismic_form = c.code;
    report::Chapter o("GOGN1201.PDT", "試験", frame::RunInfo{}, dir.path());
    write_seismic_coefficient_table(o, s, t, 0);
    const Lines l = body_lines(o);
    EXPECT_EQ(l.at(0), "$R  24");
    EXPECT_EQ(l.at(2), std::string("$0  ") + c.head);
    EXPECT_EQ(l.at(3), "98    0.15");  // no side caption on a check level
    // The merged clay: top 0.00 on the R.W.L., bottom −4.00, 4.00 m.
    const Lines m = fields_after(l, c.row, 1);
    EXPECT_EQ(Lines(m.begin(), m.begin() + 3), (Lines{"00    0.00", "01   -4.00", "02    4.00"}));
  }
  // The whole deck names the side.
  s.header.seismic_form = 2;
  report::Chapter o("GOGN2201.PDT", "試験", frame::RunInfo{}, dir.path());
  // The active table has to be written first: the lookups below count forms through the whole
  // chapter and expect the active heading at 0 and the passive one at 1.
  write_seismic_coefficient_table(o, s, t, -1);
  write_passive_seismic_coefficient_table(o, s, t);
  const Lines l = body_lines(o);
  EXPECT_EQ(fields_after(l, "HYOJN1.PFM", 0).at(0), "99  1) 主働側");
  EXPECT_EQ(fields_after(l, "HYOJN1.PFM", 1).at(0), "99  2) 受働側");
  // The passive side shows the coefficients of clay as not applicable.
  EXPECT_EQ(fields_after(l, "HYOJN2.PFM", 4 + 1),
            (Lines{"00    0.00", "01   -1.20", "02    1.20", "03    20.000", "04  ───", "05  ───",
                   "06  ───", "07  ───"}));
}

TEST_F(PageTest, HyojnStartsAtTheOverburdenRowHeldWithinTheRows) {
  s.header.seismic_form = 0;
  struct Case {
    int first;
    std::size_t rows;
    const char* first_top;
  };
  // first_row counts from 0 and is held within 0 to 4. Row 3 leaves the two lower sand layers; 9
  // becomes 4 and leaves the last row; −2 becomes 0 and prints the whole table, four rows after
  // merging.
  for (const Case& c : {Case{0, 4, "00    3.00"}, Case{3, 2, "00   -4.00"}, Case{9, 1, "00   -6.50"},
                        Case{-2, 4, "00    3.00"}}) {
    SCOPED_TRACE(c.first);
    sik::PressureTable t = five_rows();
    t.first_row = c.first;
    report::Chapter o("GOGN1201.PDT", "試験", frame::RunInfo{}, dir.path());
    write_seismic_coefficient_table(o, s, t, 0);
    const Lines l = body_lines(o);
    std::size_t n = 0;
    for (const auto& x : l) n += x == "$0  HYOJN2.PFM" ? 1 : 0;
    EXPECT_EQ(n, c.rows);
    EXPECT_EQ(fields_after(l, "HYOJN2.PFM", 0).at(0), c.first_top);
  }
}

// A layer whose top lies on the R.W.L. shows its seismic coefficient there only when the
// coefficient changes at the R.W.L. (layer switch other than 2).
TEST_F(PageTest, TopCoefficientOnTheResidualWaterLevel) {
  // The fixture's R.W.L. is 0.0, exactly the top of the clay, while the sand above starts at 3.00.
  // Moving either level would take the clay out of the case tested here.
  s.header.seismic_form = 2;
  for (int sw : {1, 2}) {
    SCOPED_TRACE(sw);
    s.header.layer_switch = sw;
    report::Chapter o("GOGN1201.PDT", "試験", frame::RunInfo{}, dir.path());
    write_seismic_coefficient_table(o, s, five_rows(), 0);
    const Lines l = body_lines(o);
    EXPECT_EQ(fields_after(l, "HYOJN2.PFM", 0).at(4), "04  ───");  // above the R.W.L.
    EXPECT_EQ(fields_after(l, "HYOJN2.PFM", 1).at(4), sw == 2 ? "04  ───" : "04    0.15");
  }
}

TEST_F(PageTest, SeismicHeadByGogansCoding) {
  struct Case {
    int code;
    Lines lines;
  };
  // The form number does not follow the code: 0 gives SHINDO3 and 3 gives SHINDO7. Only code 0
  // prints the given coefficient, 0.25, in field 98.
  for (const Case& c : {Case{0, {"$1  SHINDO3.PFM", "99  4-2.地震時", "98    0.25", "$0  SND_MSG1.PFM"}},
                        Case{1, {"$1  SHINDO1.PFM", "99  4-2.地震時", "$0  SND_MSG1.PFM"}},
                        Case{2, {"$1  SHINDO2.PFM", "99  4-2.地震時", "$0  SND_MSG1.PFM"}},
                        Case{3, {"$1  SHINDO7.PFM", "99  4-2.地震時", "$0  SND_MSG1.PFM"}}}) {
    SCOPED_TRACE(c.code);
    s.header.seismic_form = c.code;
    report::Chapter o("GOGN1201.PDT", "試験", frame::RunInfo{}, dir.path());
    write_seismic_head(o, s);
    EXPECT_EQ(body_lines(o), c.lines);
  }
}

TEST_F(PageTest, MethodSectionOfALevelAndOfTheWholeDeck) {
  s.header.normal_code = 0;
  s.section = 1;
  write_pressure_method_section(out, s, 0, 0);
  write_pressure_method_section(out, s, 0, -1);
  // Each call advances the section by one, from 1 to 3, though both headings print 4-1: that
  // number does not come from the section counter.
  EXPECT_EQ(s.section, 3);
  EXPECT_EQ(body(), (Lines{"$0  JO_GDTS1.PFM    JO_GDTS1.PZK", "99  4-1.常時", "97  土圧強度の算定",
                           "$0  JO_GDTS2.PFM", "98   0.5", "96  土圧係数", "95  土圧強度(kN/m$U2$Z)",
                           "$0  JO_GDTS1.PFM    JO_GDTS1.PZK", "99  4-1.常時",
                           "97  主働土圧強度の算定", "$0  JO_GDTS2.PFM", "98   0.5",
                           "96  主働土圧係数", "95  主働土圧強度(kN/m$U2$Z)"}));
}

TEST_F(PageTest, ChapterHeadingsNumberOnFromTheAnchorageReport) {
  // The index passed to the heading picks the level from this array, and −1 stands for the whole
  // deck, which prints no level. The chapter is advanced before printing, so 4 gives 5, 6 and 7.
  s.header.y = {-2.5, 3.0, 0.0, 0.0, 0.0};
  write_chapter_heading(out, s, 0);
  write_chapter_heading(out, s, 1);
  write_chapter_heading(out, s, -1);
  EXPECT_EQ(s.chapter, 7);
  EXPECT_EQ(body(), (Lines{"$1  ANT_MDS.PFM", "99  5.上部工の安定計算 ( -2.500m面)", "$1  ANT_MDS.PFM",
                           "99  6.上部工の安定計算 ( +3.000m面)", "$1  ANT_MDS.PFM",
                           "99  7.外力及び棚重量の計算"}));
}

TEST(CenterInField, BlanksBeforeTheText) {
  struct Case {
    std::string text;
    int width;
    std::string out;
  };
  // Half the free width goes in front, rounded up, and nothing is added behind: 13 characters in
  // 20 leave 7, so 4 blanks; an empty text in 3 gives 2. Text as wide as the field or wider comes
  // back unchanged and is never cut.
  for (const Case& c : {Case{"1.200 x 1.350", 20, "    1.200 x 1.350"},
                        Case{"12.345", 10, "  12.345"}, Case{"123456789012", 10, "123456789012"},
                        Case{"1234567890", 10, "1234567890"}, Case{"", 3, "  "}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(center_in_field(c.text, c.width), c.out);
  }
}

}  // namespace
}  // namespace krq::revetment_report::test
