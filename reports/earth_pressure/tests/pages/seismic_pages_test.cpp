// The apparent seismic coefficient pages on a small record: the method's forms, the rows
// before the water row, the band marks, the notes with their share of "$R" and the
// interpolation tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "krq/platform/cp932.hpp"
#include "krq/pressure_report/pages.hpp"
#include "krq/report/reader.hpp"

using namespace krq;
using namespace krq::pressure_report;
using earth_pressure::apparent_seismic_data;
using earth_pressure::seismic_layer;

namespace {

std::vector<std::string> body(const report::Chapter& c) {
  std::vector<std::string> out;
  const std::string b = platform::to_utf8(c.bytes());
  std::size_t p = 0;
  int n = 0;
  while (p < b.size()) {
    const std::size_t e = b.find("\r\n", p);
    if (n++ >= 2) out.push_back(b.substr(p, e - p));
    p = e + 2;
  }
  return out;
}

// The field lines that follow the n-th directive naming the form.
std::vector<std::string> fields_of(const std::vector<std::string>& lines, const std::string& form,
                                   int n = 0) {
  auto it = lines.begin();
  for (int k = 0; k <= n; ++k) {
    it = std::find(it == lines.begin() ? it : it + 1, lines.end(), "$0  " + form);
    if (it == lines.end()) return {};
  }
  std::vector<std::string> out;
  for (++it; it != lines.end() && (*it)[0] != '$'; ++it) out.push_back(*it);
  return out;
}

seismic_layer layer(int kind, double top, double bottom, double a) {
  seismic_layer l;
  l.soil_kind = kind;
  l.top = top;
  l.bottom = bottom;
  l.thickness = top - bottom;
  l.gamma_sat = 20.0;
  l.gamma = 10.0;
  l.a = a;
  l.b = 2.0;
  l.c = 3.0;
  l.surcharge_bottom = 4.0;
  l.k_top = 0.25;
  l.k_bottom = 0.3;
  l.theta_top = 10.0 * 3.141592653589793 / 180.0;
  l.theta_bottom = 12.0 * 3.141592653589793 / 180.0;
  l.band_thickness = 4.0;
  l.band_b = 5.0;
  l.band_c = 6.0;
  l.band_k_top = 0.2;
  l.band_theta_top = 8.0 * 3.141592653589793 / 180.0;
  return l;
}

// Above the R.W.L., then sand to the seabed −8.0, then clay to −12.0 within the band.
apparent_seismic_data record(int method) {
  apparent_seismic_data r;
  r.side = 0;
  r.layers = {layer(0, 1.0, 0.0, 18.0), layer(1, 0.0, -8.0, 26.0), layer(1, -8.0, -12.0, 106.0)};
  r.layer_count = 3;
  r.start_layer = 0;
  r.water_layer = 1;
  r.water_level_choice = 1;
  r.band_method = 4;
  r.method = method;
  r.k = 0.15;
  r.seabed_level = -8.0;
  r.gamma_w = 10.1;
  return r;
}

pressure_report_header header() {
  pressure_report_header h;
  h.t2 = 2;
  h.t1 = 1.0;
  h.s4 = 0.5;  // R.W.L. below the deck bottom
  return h;
}

}  // namespace

TEST(ApparentSeismic, AraiYokoiTableWithBandMarksAndNotes) {
  report::Chapter c("T.PDT", "t", frame::RunInfo{});
  write_apparent_seismic_active(c, header(), record(3), -8.0);
  EXPECT_TRUE(report::read_chapter(c.bytes(), "T.PDT").findings.empty());
  const auto lines = body(c);
  // 4 × 3 rows + 9, and 9 for the note with the R.W.L. below the deck bottom.
  EXPECT_EQ(lines[0], "$R  30");
  EXPECT_EQ(fields_of(lines, "ARAYOKO1.PFM"),
            (std::vector<std::string>{"99  1) 主働側", "98    0.15", "97    26.000"}));
  // Above the water row: no w2, w3, no coefficient; the angle is printed.
  EXPECT_EQ(fields_of(lines, "ARAYOKO2.PFM", 0),
            (std::vector<std::string>{"00    1.00", "01    0.00", "02    1.00", "03    20.000",
                                      "04    10.000", "05  ────", "06  ────", "07     4.000",
                                      "08  ───", "10    10.0", "09  ───", "11    12.0"}));
  // The clay from the seabed: both ends in the band.
  const auto band = fields_of(lines, "ARAYOKO2.PFM", 2);
  EXPECT_EQ(std::vector<std::string>(band.begin() + 8, band.end()),
            (std::vector<std::string>{"08  ───", "10  ───", "09  ───", "11  ───"}));
  // The note: w1 of the row at the level −8.0 and of the water row.
  EXPECT_EQ(fields_of(lines, "ARAYOKO5.PFM"),
            (std::vector<std::string>{"00   -8.00", "01    80.000", "04    26.000", "05   106.000"}));
  // Band mode 4 with one clay row in the band: the Arai-Yokoi interpolation table.
  const auto hokan = std::find(lines.begin(), lines.end(), "$0  HOKAN11.PFM");
  ASSERT_NE(hokan, lines.end());
  EXPECT_EQ(hokan[-1], "$R  8");
  EXPECT_EQ(fields_of(lines, "HOKAN12.PFM"),
            (std::vector<std::string>{"00   -8.00", "01  -12.00", "02    4.00", "03     5.000",
                                      "04     6.000", "05    0.20", "06     8.0"}));
}

TEST(ApparentSeismic, NoRowAtTheLevelLeavesTheNoteAndItsShareOut) {
  report::Chapter c("T.PDT", "t", frame::RunInfo{});
  write_apparent_seismic_active(c, header(), record(3), std::nullopt);
  const auto lines = body(c);
  EXPECT_EQ(lines[0], "$R  21");
  EXPECT_TRUE(fields_of(lines, "ARAYOKO5.PFM").empty());
  report::Chapter d("T.PDT", "t", frame::RunInfo{});
  write_apparent_seismic_active(d, header(), record(3), -5.0);  // no layer starts there
  EXPECT_EQ(body(d)[0], "$R  21");
}

TEST(ApparentSeismic, ALevelOfAnySizeNamesItsRow) {
  // The same ground 1000 m lower: its rows at -1000.0 and -1008.0 are found and the note
  // printed with the same count of lines as at -8.0.
  auto r = record(3);
  for (auto& l : r.layers) {
    l.top -= 1000.0;
    l.bottom -= 1000.0;
  }
  r.seabed_level -= 1000.0;
  for (double level : {-1000.0, -1008.0}) {
    SCOPED_TRACE(level);
    report::Chapter c("T.PDT", "t", frame::RunInfo{});
    write_apparent_seismic_active(c, header(), r, level);
    const auto lines = body(c);
    EXPECT_EQ(lines[0], "$R  30");
    const auto note = fields_of(lines, "ARAYOKO5.PFM");
    ASSERT_FALSE(note.empty());
    EXPECT_NE(note[0].find(level == -1000.0 ? "-1000.00" : "-1008.00"), std::string::npos) << note[0];
  }
}

TEST(ApparentSeismic, PassiveSideHasNoBandMarksAndNoNotes) {
  auto r = record(3);
  r.side = 1;
  report::Chapter c("T.PDT", "t", frame::RunInfo{});
  write_apparent_seismic_passive(c, r);
  const auto lines = body(c);
  EXPECT_EQ(lines[0], "$R  21");
  EXPECT_EQ(fields_of(lines, "ARAYOKO1.PFM")[0], "99  2) 受働側");
  EXPECT_EQ(fields_of(lines, "ARAYOKO1.PFM")[2], "97   106.000");  // w1 of the last row
  const auto band = fields_of(lines, "ARAYOKO2.PFM", 2);
  EXPECT_EQ(std::vector<std::string>(band.begin() + 7, band.end()),
            (std::vector<std::string>{"07  ────", "08    0.25", "09    0.30", "10    10.0", "11    12.0"}));
  EXPECT_EQ(std::find(lines.begin(), lines.end(), "$0  HOKAN11.PFM"), lines.end());
}

TEST(ApparentSeismic, NikenAndStandardMethods) {
  report::Chapter c("T.PDT", "t", frame::RunInfo{});
  auto r = record(2);
  r.layers[1].overburden_top = 18.0;
  r.layers[2].overburden_top = 120.0;
  r.layers[1].overburden_bottom = 100.0;
  write_apparent_seismic_active(c, header(), r, -8.0);
  const auto lines = body(c);
  // 4 × 3 + 8 and the note's 9.
  EXPECT_EQ(lines[0], "$R  29");
  EXPECT_EQ(fields_of(lines, "SND_MSG.PFM"),
            (std::vector<std::string>{"00   -8.00", "01    20.000"}));
  const auto first = fields_of(lines, "NIKEN2.PFM", 0);
  EXPECT_EQ(std::vector<std::string>(first.begin() + 8, first.end()),
            (std::vector<std::string>{"08  ────", "10  ───", "09  ────", "11  ───", "12    10.0",
                                      "13    12.0"}));
  report::Chapter d("T.PDT", "t", frame::RunInfo{});
  write_apparent_seismic_active(d, header(), record(1), -8.0);
  const auto std_lines = body(d);
  EXPECT_EQ(std_lines[0], "$R  29");  // the note's share as written, though no note follows
  EXPECT_EQ(fields_of(std_lines, "HYOJN2.PFM", 1),
            (std::vector<std::string>{"00    0.00", "01   -8.00", "02    8.00", "03    20.000",
                                      "04    0.25", "05    0.30", "06    10.0", "07    12.0"}));
  EXPECT_NE(std::find(std_lines.begin(), std_lines.end(), "$0  HOKAN31.PFM"), std_lines.end());
}
