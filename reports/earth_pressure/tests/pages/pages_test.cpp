// The page writers on small records, against lines written by hand from the layout of each
// page: the form choices, the "─" and "※" fields, the notes and their share of "$R".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/pressure_report/pages.hpp"
#include "krq/report/reader.hpp"

using namespace krq;
using namespace krq::pressure_report;

namespace {

report::Chapter chapter() { return report::Chapter("T.PDT", "t", frame::RunInfo{}); }

// The lines after the title and date lines, in UTF-8.
std::vector<std::string> body(const report::Chapter& c) {
  std::vector<std::string> out;
  // The chapter holds CP932 bytes; converting them first lets the expected lines be written as
  // plain UTF-8 literals.
  const std::string b = platform::to_utf8(c.bytes());
  std::size_t p = 0;
  int n = 0;
  while (p < b.size()) {
    const std::size_t e = b.find("\r\n", p);
    // Two lines are dropped, so index 0 in the tests is the third line of the chapter, often its
    // "$R".
    if (n++ >= 2) out.push_back(b.substr(p, e - p));
    p = e + 2;
  }
  return out;
}

// The two values of a pair differ, such as 0.25 and 0.26 in K, so that a top printed in place of a
// bottom shows up in the expected lines. Tests that need other numbers overwrite the members
// afterwards.
pressure_side_row row(int kind, double top, double bottom) {
  pressure_side_row r;
  r.soil_kind = kind;
  r.B = {top, bottom};
  r.C = top - bottom;
  r.F = {1.5, 2.5};
  r.D = {3.0, 4.0};
  r.S = {30.0, 31.0};
  r.K = {0.25, 0.26};
  r.M = {5.0, 6.0};
  r.N = {7.0, 8.0};
  r.P = {10.0, 20.0};
  r.G4 = 18.0;
  r.H1 = 30.0;
  r.J = {11.0, 12.0};
  r.X4 = 45.0;
  return r;
}

pressure_side_record side(std::vector<pressure_side_row> rows, int c3) {
  pressure_side_record s;
  s.rows = std::move(rows);
  // Counted from s.rows, since the parameter has already been moved from.
  s.c1 = static_cast<int>(s.rows.size());
  s.c2 = 0;
  s.c3 = c3;
  // −1 names no row; a test that wants the notes sets c4 and c5 itself.
  s.c4 = -1;
  s.c5 = -1;
  s.d1 = 15.0;
  s.d2 = 0.0;
  return s;
}

}  // namespace

TEST(ConditionsPage, NormalAndSeismicFormChoices) {
  pressure_report_header h;
  h.r4 = 0.5;
  h.u1 = 45.0;
  h.u3 = 30.0;
  auto c0 = chapter();
  write_conditions_page(c0, 0, h);
  EXPECT_EQ(body(c0), (std::vector<std::string>{"$1  JO_DTS1.PFM     JO_DTS1.PZK", "$0  JO_DTS2.PFM",
                                                "98   0.5", "99   45.0", "97   30.0"}));
  // The header is reused, so r4, u1 and u3 keep their earlier values. The second page must print
  // 40.0 from u2 and 20.0 from u4 and not the 45.0 and 30.0 of the first.
  h.h4 = 2;
  h.h9 = 2;
  h.h10 = 1;
  h.h5 = 3;
  h.h11 = 0;
  h.u2 = 40.0;
  h.u4 = 20.0;
  auto c1 = chapter();
  write_conditions_page(c1, 1, h);
  EXPECT_EQ(body(c1), (std::vector<std::string>{
                          "$1  JS_DTS1.PFM     JS_DTS1.PZK", "$1  JS_DTS3.PFM     JS_DTS3.PZK",
                          "99   40.0", "$0  JS_DTS12.PFM", "99  -２ｃ", "$0  JS_DTS21.PFM", "97   20.0",
                          "$0  JS_DTS13.PFM", "$0  JS_DTS16.PFM", "$0  JS_DTS8.PFM", "$0  JS_DTS9.PFM",
                          "99     ζ$Sa$Z：土層の崩壊面が水平となす角(度)"}));
}

TEST(CoefficientPage, SandPrintsCoefficientsAndClayItsTerms) {
  pressure_report_header h;
  h.h8 = 0;
  h.t2 = 1;
  // The two soil kinds fill opposite halves of the same form: kind 1 prints fields 08 and 09 and
  // dashes 10 to 13, kind 2 the reverse. The count is 2 rows × 3 + 7, and 2 for the figure-point
  // note, which gives 15.
  const auto a = side({row(1, 1.0, 0.0), row(2, 0.0, -4.0)}, 0);
  auto c = chapter();
  write_coefficient_page(c, 0, h, a);
  EXPECT_EQ(body(c), (std::vector<std::string>{
                         "$R  15", "$T", "$0  JO_DTK1.PFM", "$H  JO_DTKHD.PFM", "$F  JO_DTKFT.PFM",
                         "$0  JO_DTK2.PFM", "00    1.00", "01    0.00", "02     1.500", "03     2.500",
                         "04     3.000", "05     4.000", "06    30.0", "07    31.0", "08    0.2500",
                         "09    0.2600", "10  ────", "11  ────", "12  ────", "13  ────",
                         "14    10.000", "15    20.000", "$0  JO_DTK2.PFM", "00    0.00",
                         "01   -4.00", "02     1.500", "03     2.500", "04     3.000", "05     4.000",
                         "06    30.0", "07    31.0", "08  ────", "09  ────", "10     5.000",
                         "11     6.000", "12     7.000", "13     8.000", "14    10.000",
                         "15    20.000", "$0  JO_DTK3.PFM", "$H", "$F", "$L"}));
}

TEST(CoefficientPage, ExcludedRowsAndTheNotesWithTheirShare) {
  pressure_report_header h;
  h.h8 = 0;
  h.t2 = 3;
  // Rows 0 and 1 above the deck bottom (c3 = 2): γ 18.0 over 1.67 m and 10.0 over 2.33 m.
  auto r0 = row(1, 5.0, 3.33);
  // Set as a literal instead of leaving 5.0 − 3.33, so the sum worked out below does not hang on
  // the rounding of a subtraction.
  r0.C = 1.67;
  r0.G4 = 18.0;
  auto r1 = row(2, 3.33, 1.0);
  r1.C = 2.33;
  r1.G4 = 10.0;
  auto a = side({r0, r1, row(2, 1.0, 0.0), row(1, 0.0, -4.0), row(2, -4.0, -8.0)}, 2);
  a.c2 = 0;
  a.c5 = 2;
  a.c4 = 3;  // row 2 is excluded: every coefficient field "────", no "※"
  auto c = chapter();
  write_coefficient_page(c, 0, h, a);
  // Reading the bytes back checks the chapter as a whole before single lines are compared.
  const auto rec = report::read_chapter(c.bytes(), "T.PDT");
  EXPECT_TRUE(rec.findings.empty());
  const auto lines = body(c);
  // 3 rows × 3 + 7, ALF_MSG 6, DAT_MSG 5 and the 2 of the figure-point note, counted as
  // written even when no row has a figure point.
  EXPECT_EQ(lines[0], "$R  29");
  // With c3 = 2 the first row form belongs to row 2, the excluded one. The window of 17 lines is
  // the form line and fields 00 to 15, so a dash in a later row cannot satisfy the search.
  const auto excluded = std::find(lines.begin(), lines.end(), "$0  JO_DTK2.PFM");
  for (int f = 8; f <= 13; ++f) {
    EXPECT_NE(std::find(excluded, excluded + 17, (f < 10 ? "0" : "") + std::to_string(f) + "  ────"),
              excluded + 17);
  }
  // DAT_MSG: the level of row c4 and Σ round3(γ·h) over rows c2 to c3 − 1:
  // 18.0 × 1.67 + 10.0 × 2.33 = 30.060 + 23.300 = 53.360.
  const auto dat = std::find(lines.begin(), lines.end(), "$0  DAT_MSG.PFM");
  ASSERT_NE(dat, lines.end());
  // 0.00 is the top of row 3, the row c4 names.
  EXPECT_EQ(dat[1], "00     0.00");
  EXPECT_EQ(dat[2], "01    53.360");
  const auto alf = std::find(lines.begin(), lines.end(), "$0  ALF_MSG.PFM");
  ASSERT_NE(alf, lines.end());
  // 1.00 and 0.00 are the two ends of row 2, the row c5 names.
  EXPECT_EQ(alf[1], "00     1.00");
  EXPECT_EQ(alf[2], "01     0.00");
  // A c4 that names no row leaves both notes out, with their share.
  a.c4 = 9;
  auto d = chapter();
  write_coefficient_page(d, 0, h, a);
  EXPECT_EQ(body(d)[0], "$R  18");
  EXPECT_EQ(platform::to_utf8(d.bytes()).find("MSG"), std::string::npos);
}

TEST(CoefficientPage, SeismicBandMarks) {
  pressure_report_header h;
  h.h4 = 1;
  h.h5 = 4;
  h.r6 = -8.0;   // design seabed
  h.r7 = -18.0;  // 10 m below it
  h.t2 = 1;
  // A clay layer from −8 to −12: its top lies in (r7, r6], its bottom in [r7, r6).
  auto a = side({row(2, -8.0, -12.0)}, 0);
  auto c = chapter();
  write_coefficient_page(c, 1, h, a);
  const auto lines = body(c);
  const auto at = std::find(lines.begin(), lines.end(), "$0  JS_DTK2.PFM");
  ASSERT_NE(at, lines.end());
  // Skips the form line and fields 00 to 07, then takes ten lines. The marks sit in 98 and 99,
  // written behind the top and the bottom fields. This row is of kind 2, yet its terms in 10 to 13
  // are dashes as well, unlike in the unmarked case.
  const std::vector<std::string> fields(at + 9, at + 19);
  EXPECT_EQ(fields, (std::vector<std::string>{"08  ────", "10  ────", "12  ────", "98  ※",
                                              "09  ────", "11  ────", "13  ────", "99  ※",
                                              "14    10.000", "15    20.000"}));
  // m = 1 marked row: the share of the messages, JS_HKMSG and both ends of the band table.
  EXPECT_EQ(lines[0], "$R  12");
  const auto tok = std::find(lines.begin(), lines.end(), "$0  JS_TOK4.PFM");
  ASSERT_NE(tok, lines.end());
  // The band table is located by its opening form, and the two lines before it must be the message
  // and then the table's own row count, in that order.
  EXPECT_EQ(tok[-2], "$0  JS_HKMSG.PFM");
  EXPECT_EQ(tok[-1], "$R  11");  // 3m + 6 and the 2 of the figure-point note
}

TEST(ResidualWaterPage, WithAndWithoutResidualWater) {
  pressure_report_header h;
  h.s1 = 10.1;
  h.s3 = 1.0;
  // The numbers fit together: 2.33 − 1.0 = 1.330 is the printed height, and 10.1 × 1.33 = 13.433
  // is the value in s5.
  h.s4 = 2.33;
  h.s5 = 13.433;
  auto c = chapter();
  write_residual_water_page(c, 0, h, 2);
  EXPECT_EQ(body(c), (std::vector<std::string>{"$1  RWL_KYO1.PFM", "99  (2)", "00   10.100",
                                               "01    1.330", "02   13.433"}));
  // Zero in s5 selects the other form, which carries the section number and no values, although s3
  // and s4 still differ.
  h.s5 = 0.0;
  auto d = chapter();
  write_residual_water_page(d, 1, h, 4);
  EXPECT_EQ(body(d), (std::vector<std::string>{"$1  RWL_KYO2.PFM", "99  (4)"}));
}

TEST(PassiveTables, NegatedAngleAndEmptyTables) {
  auto p = side({row(1, -8.0, -12.0)}, 0);
  p.d2 = -15.0;
  auto c = chapter();
  write_pressure_intensity_page(c, 0, p);
  const auto lines = body(c);
  EXPECT_EQ(lines[0], "$R  12");
  // Index 3 is the first field, behind the row count, the table start and the form line.
  EXPECT_EQ(lines[3], "99   15.0");
  // A level seabed: −0.0 prints as 0.0.
  p.d2 = 0.0;
  auto z = chapter();
  write_pressure_intensity_page(z, 0, p);
  EXPECT_EQ(body(z)[3], "99    0.0");
  // c3 = c1: the blocks keep their forms without rows.
  const auto none = side({row(1, -8.0, -12.0)}, 1);
  auto e = chapter();
  write_passive_coefficient_page(e, none);
  EXPECT_EQ(body(e), (std::vector<std::string>{"$R  7", "$T", "$0  JU_DTP1.PFM", "$H  JU_DTPHD.PFM",
                                               "$F  JU_DTPFT.PFM", "$0  JU_DTP3.PFM", "$H", "$F",
                                               "$L"}));
}

TEST(LoadPages, PassiveRowsLineUpWithTheLastActiveRows) {
  load_summary_record a, p;
  for (int i = 0; i < 3; ++i) {
    load_summary_row r;
    // The minus acts on the integer i, so row 0 gets 0.0 and not −0.0. The rows join up: 1 to 0, 0
    // to −1, −1 to −2.
    r.columns[0] = {1.0 - i, -i * 1.0};
    r.columns[1] = {1.0004 * i, 2.0};
    r.columns[2] = {1.0004, 0.5};
    r.columns[3] = {0.25, 0.0};
    a.rows.push_back(r);
  }
  load_summary_row pr;
  pr.columns[1] = {3.0, 4.0};
  p.rows.push_back(pr);
  auto c = chapter();
  write_load_summary_page(c, 0, false, 4, a, p);
  const auto lines = body(c);
  EXPECT_EQ(lines[0], "$T");
  EXPECT_EQ(lines[1], "$1  KAJYU1.PFM");
  EXPECT_EQ(lines[2], "99  (4)");
  // Row 2: 1.0004 × 2 prints 2.001, 1.0004 prints 1.000: the sum printed is 3.001.
  EXPECT_EQ(lines[5 + 7 * 2 + 3], "02     2.001+   1.000=   3.001");
  // With 3 active rows and 1 passive row, the passive value 3.000 belongs to row 2, and row 0
  // shows a dash in that field.
  EXPECT_EQ(lines[5 + 5], "04  ───────");
  EXPECT_EQ(lines[5 + 7 * 2 + 5], "04           3.000");
  auto d = chapter();
  write_load_summary_page(d, 1, true, 6, a, p);
  EXPECT_EQ(body(d)[1], "$1  KAJYUD1.PFM");
  // With the flag true a third term joins the sum. Row 0 gives 0.000 + 1.000 + 0.250 = 1.250.
  EXPECT_EQ(body(d)[5 + 3], "02     0.000+   1.000+   0.250=    1.250");
}

TEST(LoadPages, OtherForcesWithTheirNames) {
  other_forces_record none;
  auto c = chapter();
  // An empty record returns 1 and leaves the chapter untouched; a written page returns 0.
  EXPECT_EQ(write_other_forces_page(c, 6, none), 1);
  EXPECT_TRUE(body(c).empty());
  other_forces_record two;
  two.forces.push_back({1.5, 0, 2.5, 0, platform::to_cp932("牽引力")});
  two.forces.push_back({-3.0, 0, 4.0, 0, "A" + platform::to_cp932("岸壁前面係船柱牽引")});
  auto d = chapter();
  EXPECT_EQ(write_other_forces_page(d, 6, two), 0);
  // Names are padded to 20 bytes of CP932, where a kanji takes two: 3 kanji are 6 bytes and 14
  // spaces, "A" with 9 kanji is 19 bytes and 1 space. The third member of a force prints in field
  // 02 and the first in 03.
  EXPECT_EQ(body(d), (std::vector<std::string>{
                         "$R  13", "$0  GAI_MTM1.PFM", "99  (6)", "$0  GAI_MTM2.PFM", "00     1",
                         "01  牽引力              ", "02     2.500", "03     1.500", "$0  GAI_MTM2.PFM",
                         "00     2", "01  A岸壁前面係船柱牽引 ", "02     4.000", "03    -3.000",
                         "$0  GAI_MTM3.PFM"}));
}

TEST(SeismicPages, CoefficientPageAndDynamicWater) {
  pressure_report_header h;
  h.h3 = 0;
  h.r3 = 0.15;
  h.h5 = 2;
  auto c = chapter();
  write_seismic_coefficient_page(c, h);
  EXPECT_EQ(body(c), (std::vector<std::string>{"$1  SHINDO3.PFM", "99  2-2.地震時", "98    0.15",
                                               "$0  SND_MSG1.PFM"}));
  h.s3 = 2.0;   // L.W.L.
  h.r6 = -8.0;  // design seabed
  h.r2 = 0.15;
  h.s1 = 10.1;
  dynamic_water_record dw;
  dw.rows = {{0.0, 0.0}, {1.0, 4.192}};
  auto d = chapter();
  write_dynamic_water_page(d, h, 7, dw);
  // Field 01 is s3 − r6 = 2.0 − (−8.0) = 10.00 and repeats in both rows; fields 00 and 04 change
  // with the record.
  EXPECT_EQ(body(d), (std::vector<std::string>{
                         "$R  22", "$0  DOSUI_B1.PFM    DOSUI_B1.PZK", "99  (7)", "$0  DOSUI_B2.PFM",
                         "00    0.00", "01   10.00", "02    0.15", "03     10.10", "04     0.000",
                         "$0  DOSUI_B2.PFM", "00    1.00", "01   10.00", "02    0.15", "03     10.10",
                         "04     4.192", "$0  DOSUI_B3.PFM"}));
  // Without rows the page is left out altogether, with its opening form and row count.
  dynamic_water_record empty;
  auto e = chapter();
  write_dynamic_water_page(e, h, 7, empty);
  EXPECT_TRUE(body(e).empty());
}
