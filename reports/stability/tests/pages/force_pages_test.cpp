// The force pages, byte for byte: each writer on a small record worked by hand from the
// field rules (formats, not-applicable rules, marks, row counts, section numbers).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "../common/support.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/revetment_report/force_pages.hpp"

namespace krq::revetment_report::test {
namespace {

using Lines = std::vector<std::string>;

// A whole chapter as the viewer receives it: title, date line (an empty run record), body.
std::string chapter_bytes(const std::string& title, const Lines& body) {
  std::string b = platform::to_cp932(title) + "\r\n" + "   0   0   0   0   0   0        \r\n";
  for (const auto& l : body) b += platform::to_cp932(l) + "\r\n";
  return b;
}

struct ForcePages : ::testing::Test {
  TempDir dir;
  frame::BoxRecorder boxes;
  ReportState s;
  ForcePages() {
    frame::set_rounding_mode(1);
    s.header.gamma_w = 10.1;
    s.header.kh = 0.15;
    s.header.reference = 3.0;
    s.header.lwl = 4.0;
    s.header.base = -10.0;
    s.header.y = {-1.0, -1.0, 0.0, 0.0, 0.0};
    s.header.levels = 1;
    s.header.row_code = 1;
    s.mode = 1;
    s.section = 1;
  }
  report::Chapter chapter() { return report::Chapter("GOGN1104.PDT", "試験", frame::RunInfo{}, dir.path()); }
  void expect(const report::Chapter& out, const Lines& body) {
    EXPECT_EQ(out.bytes(), chapter_bytes("試験", body));
    EXPECT_EQ(body_lines(out), body);  // the difference in readable form
  }
};

// One triangle (printed "1/2x") and one rectangle of a block cut at the R.W.L.
sik::Weights two_pieces() {
  sik::Weights w;
  w.count = 2;
  w.kh = 0.15;
  sik::Weights::Row a;
  a.mark = 1;
  a.shape = 1;
  a.j = {2.5, 1.67, 24.5, 51.144, -0.833, -42.603, 7.672, 0.835, 6.406};
  sik::Weights::Row b;
  b.mark = 1;
  b.shape = 2;
  b.j = {2.5, 2.33, 24.5, 142.712, -1.25, -178.39, 21.407, -1.835, -39.282};
  w.rows = {a, b};
  w.sums = {193.856, 29.079, -220.993, -32.876};
  return w;
}

TEST_F(ForcePages, WeightOfTheDeckBothWaysAndNoBuoyancy) {
  auto out = chapter();
  write_weight_vertical_section(out, s, two_pieces());
  write_weight_horizontal_section(out, s, two_pieces());
  write_buoyancy_section(out, s, sik::Weights{});
  EXPECT_EQ(s.section, 4);
  expect(out, {"$R  13", "$T", "$0  PG_VTNA1.PFM", "99  (1)", "$H  PG_VTNAH.PFM", "$F  PG_VTNAF.PFM",
               "$0  PG_VTNA2.PFM", "00     1", "01  1/2x", "02   2.500x", "03   1.670x", "04  24.500x",
               "05    51.144x", "06    -0.833x", "07     -42.603x",
               "$0  PG_VTNA2.PFM", "00     2", "02   2.500x", "03   2.330x", "04  24.500x",
               "05   142.712x", "06    -1.250x", "07    -178.390x",
               "$0  PG_VTNA3.PFM", "00   193.856", "01    -220.993", "$H", "$F", "$L",
               "$R  13", "$T", "$0  PG_HTNA1.PFM", "99  (2)", "$H  PG_HTNAH.PFM", "$F  PG_HTNAF.PFM",
               "$0  PG_HTNA2.PFM", "00     1", "01    51.144", "02     0.150", "03       7.672",
               "04     0.835", "05         6.406",
               "$0  PG_HTNA2.PFM", "00     2", "01   142.712", "02     0.150", "03      21.407",
               "04    -1.835", "05       -39.282",
               "$0  PG_HTNA3.PFM", "00      29.079", "01       -32.876", "$H", "$F", "$L",
               "$0  PG_VFRKN.PFM", "99  (3)"});
}

TEST_F(ForcePages, BuoyancyTakesTheWeightForms) {
  auto out = chapter();
  sik::Weights w = two_pieces();
  w.rows.pop_back();
  w.rows[0].shape = 2;
  w.sums = {51.144, 7.672, -42.603, 6.406};
  write_buoyancy_section(out, s, w);
  expect(out, {"$R  11", "$T", "$0  PG_VFRK1.PFM", "99  (1)", "$H  PG_VFRKH.PFM", "$F  PG_VFRKF.PFM",
               "$0  PG_VFRK2.PFM", "00     1", "02   2.500x", "03   1.670x", "04  24.500x",
               "05    51.144x", "06    -0.833x", "07     -42.603x",
               "$0  PG_VFRK3.PFM", "00    51.144", "01     -42.603", "$H", "$F", "$L"});
}

// The triangle of the earth-pressure diagram without intensity is left out of all three
// tables, the row numbers staying consecutive.
TEST_F(ForcePages, EarthPressureForcesLeaveOutTrianglesWithoutIntensity) {
  sik::Resultants r;
  r.count = 3;
  r.rows = {{5.822, 1.67, 4.861, 1.0, 4.861, 3.443, 16.736, 0.268, 1.303, 0.5, 0.652, 0.268},
            {0.0, 1.0, 0.0, 1.0, 0.0, 2.0, 0.0, 0.268, 0.0, 0.0, 0.0, 0.268},
            {14.572, 2.33, 16.976, 1.0, 16.976, 1.553, 26.364, 0.268, 4.55, -0.5, -2.275, 0.268}};
  r.sums = {21.837, 43.1, 5.853, -1.623};
  auto out = chapter();
  write_pressure_resultant_section(out, s, r);
  write_pressure_horizontal_section(out, s, r);
  write_pressure_vertical_section(out, s, r);
  expect(out, {"$1  PG_DATS.PFM", "99  (1)", "$T", "$0  PG_DAT1.PFM", "$H  PG_DATHD.PFM",
               "$F  PG_DATFT.PFM",
               "$0  PG_DAT2.PFM", "00     1", "01   1/2x", "02     x    5.822", "03     x    1.670",
               "04      4.861",
               "$0  PG_DAT2.PFM", "00     2", "01   1/2x", "02     x   14.572", "03     x    2.330",
               "04     16.976",
               "$0  PG_DAT3.PFM", "$H", "$F", "$L",
               "$T", "$1  PG_HDAT1.PFM", "99  (2)", "$H  PG_HDATH.PFM", "$F  PG_HDATF.PFM",
               "$0  PG_HDAT2.PFM", "00     1", "01       4.861", "04         3.443", "05        16.736",
               "$0  PG_HDAT2.PFM", "00     2", "01      16.976", "04         1.553", "05        26.364",
               "$0  PG_HDAT3.PFM", "00      21.837", "01        43.100", "$H", "$F", "$L",
               "$T", "$1  PG_VDAT1.PFM", "99  (3)", "$H  PG_VDATH.PFM", "$F  PG_VDATF.PFM",
               "$0  PG_VDAT2.PFM", "00     1", "01       4.861", "02       0.268", "03       1.303",
               "04         0.500", "05         0.652",
               "$0  PG_VDAT2.PFM", "00     2", "01      16.976", "02       0.268", "03       4.550",
               "04        -0.500", "05        -2.275",
               "$0  PG_VDAT3.PFM", "00       5.853", "01        -1.623", "$H", "$F", "$L"});
}

// The triangle from the R.W.L. to the L.W.L. and the rectangle below it; each force from its
// printed cells: 1.330 × 1.330 × 10.10 / 2 = 8.933 and 1.330 × 1.000 × 10.10 = 13.433.
TEST_F(ForcePages, ResidualWaterOfTwoSegmentsAndOfNone) {
  sik::ResidualWater w;
  w.count = 2;
  w.corners = {{1.33, 0.0}, {0.0, 13.433}, {-1.0, 13.433}};
  w.segments = {{1.33, 1.33, 8.933, 1.443, 12.89}, {1.33, 1.0, 13.433, 0.5, 6.716}};
  w.sums = {22.366, 19.606};
  auto out = chapter();
  write_residual_water_section(out, s, w);
  write_residual_water_section(out, s, sik::ResidualWater{});
  expect(out, {"$R  23", "$0  PG_ZSUI.PFM", "99  (1)", "$0  PG_ZSUI1.PFM",
               "$0  PG_ZSUI2.PFM", "00     1", "01  1/2x", "02    1.330x", "03    1.330x",
               "04   10.10", "05       8.933", "06   1.443", "07        12.890",
               "$0  PG_ZSUI2.PFM", "00     2", "02    1.330x", "03    1.000x", "04   10.10",
               "05      13.433", "06   0.500", "07         6.716",
               "$0  PG_ZSUI3.PFM", "00      22.366", "01        19.606",
               "$0  PG_ZSUIN.PFM", "99  (2)"});
}

// The L.W.L. (+4) above the reference level (+3): the water above the ground is taken off.
TEST_F(ForcePages, DynamicWaterWithTheWaterAboveTheGroundAndWithout) {
  sik::DynamicWater d;
  d.flag = 1;
  d.second = 1;
  d.c = 3.0;
  d.a = {40.123, 2.0, 80.246, 12.5};
  d.b = {5.2, 0.4, 7.5, 3.1};
  auto out = chapter();
  write_dynamic_water_section(out, s, d, -1.0);
  d.second = 0;
  d.b = {};
  write_dynamic_water_section(out, s, d, -1.0);
  write_dynamic_water_section(out, s, sik::DynamicWater{}, -1.0);
  expect(out, {"$0  PG_DSUI.PFM     PG_DSUI.PZK", "99  (1)", "$0  PG_DSUI2.PFM    PG_DSUI2.PZK",
               "07    1.00", "08     3.100", "09     5.200", "10     0.400", "11     4.000",
               "12     4.400", "14    34.923",
               "99    -1.00", "00    0.15", "01   10.10", "02   14.00", "03    5.00", "04    12.500",
               "05    40.123", "06     2.000", "13    72.746",
               "$0  PG_DSUI.PFM     PG_DSUI.PZK", "99  (2)", "$0  PG_DSUI1.PFM    PG_DSUI1.PZK",
               "99    -1.00", "00    0.15", "01   10.10", "02   14.00", "03    5.00", "04    12.500",
               "05    40.123", "06     2.000", "13    80.246",
               "$0  PG_DSUIN.PFM", "99  (3)"});
}

sik::Forces three_forces() {
  sik::Forces f;
  sik::Force bollard{"係船柱", {10.0, 0.5, 20.0, 3.0, 17.5, 4.0, 175.0, 2.0}};
  sik::Force below{"下の力", {5.0, 2.0, 1.0, -1.5, -1.5, -0.5, -7.5, -1.0}};
  // 0.0004 m above the level: GOGAN sums it, so it is listed (its arm rounds to 0.000).
  sik::Force just_above{"水平のみ", {0.0, 3.0, 2.0, -0.9996, -0.5, 0.0, 0.0, 0.0}};
  f.lists[0] = {bollard, below, just_above};
  return f;
}

// A force below the level is not listed on the level but counted in "$R"; 2·3 + 5 for the
// three horizontal forces, 2·2 + 5 for the two vertical ones, + 2.
TEST_F(ForcePages, ExternalForcesOfALevel) {
  auto out = chapter();
  write_external_forces(out, s, three_forces(), 0, 0);
  write_external_forces(out, s, three_forces(), 1, 0);
  expect(out, {"$R  22", "$0  PG_EGAI.PFM", "99  (1)",
               "$0  PG_HGAI.PFM",
               "$0  PG_EGAI1.PFM", "00  係船柱              ", "01       0.500", "02     4.000",
               "03         2.000",
               "$0  PG_EGAI1.PFM", "00  水平のみ            ", "01       3.000", "02     0.000",
               "03         0.000",
               "$0  PG_EGAI2.PFM",
               "$0  PG_VGAI.PFM",
               "$0  PG_EGAI1.PFM", "00  係船柱              ", "01      10.000", "02    17.500",
               "03       175.000",
               "$0  PG_EGAI2.PFM",
               "$0  PG_EGAIN.PFM", "99  (2)"});
}

TEST_F(ForcePages, TheWholeDeckListsEveryForce) {
  auto out = chapter();
  write_external_forces(out, s, three_forces(), 0, 1);
  std::size_t listed = 0;
  for (const auto& l : body_lines(out)) listed += l == "$0  PG_EGAI1.PFM" ? 1 : 0;
  EXPECT_EQ(listed, 5u);
  EXPECT_TRUE(lists_force(s, three_forces().lists[0][1], 1));
  EXPECT_FALSE(lists_force(s, three_forces().lists[0][1], 0));
  // At the level itself, or 0.000009 above it, a force is not summed by GOGAN.
  sik::Force at{"x", {1.0, 1.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0}};
  EXPECT_FALSE(lists_force(s, at, 0));
  at.v[3] = -1.0 + 0.000009;
  EXPECT_FALSE(lists_force(s, at, 0));
  at.v[3] = -1.0 + 0.0004;
  EXPECT_TRUE(lists_force(s, at, 0));
}

sik::Sums two_sums() {
  sik::Sums t;
  t.rows = {{"土　　圧", {15.782, 58.884, 0.0, 97.56}}, {"残留水圧", {std::nullopt, 22.366, std::nullopt, 19.606}}};
  t.sums = {15.782, 81.25, 0.0, 117.166};
  return t;
}

TEST_F(ForcePages, SumOfForcesWithCellsThatDoNotApply) {
  const Lines head = {"$R  12", "$0  PG_SAYO1.PFM", "99  (1)",
                      "$0  PG_SAYO2.PFM", "00  土　　圧            ", "01      15.782", "02      58.884",
                      "03         0.000", "04        97.560",
                      "$0  PG_SAYO2.PFM", "00  残留水圧            ", "01  ─────", "02      22.366",
                      "03  ──────", "04        19.606",
                      "$0  PG_SAYO3.PFM", "00      15.782", "01      81.250", "02         0.000",
                      "03       117.166"};
  struct Case {
    const char* what;
    int k, mode, row_code;
    bool net;
  };
  for (const Case& c : {Case{"check level", 0, 1, 1, false}, Case{"whole deck", -1, 1, 1, true},
                        Case{"whole deck, user mode", -1, 0, 1, false},
                        Case{"whole deck, row code 2", -1, 1, 2, false}}) {
    SCOPED_TRACE(c.what);
    s.section = 1;
    s.mode = c.mode;
    s.header.row_code = c.row_code;
    auto out = chapter();
    write_force_sum_section(out, s, two_sums(), c.k);
    Lines body = head;
    if (c.net) {
      body.push_back("$0  PG_SAYO4.PFM");
      body.push_back("00  -117.166");
    }
    expect(out, body);
  }
}

// A cell that does not apply is known by having no value, never by its value: every value,
// of any size and sign (a wide deck's moment of −10488 among them), prints as a number.
TEST_F(ForcePages, TheRuleForACellThatDoesNotApply) {
  sik::Sums t;
  t.rows = {{"x", {-9999.0, -10000.0, -10488.0, std::nullopt}},
            {"y", {std::nullopt, -1.0e6, std::nullopt, 0.0}}};
  auto out = chapter();
  write_force_sum_section(out, s, t, 0);
  const Lines l = body_lines(out);
  EXPECT_EQ(Lines(l.begin() + 5, l.begin() + 9),
            (Lines{"01   -9999.000", "02  -10000.000", "03    -10488.000", "04  ──────"}));
  EXPECT_EQ(Lines(l.begin() + 11, l.begin() + 15),
            (Lines{"01  ─────", "02  -1000000.000", "03  ──────", "04         0.000"}));
}

// A resisting moment that is not positive (the check point off the seaward toe) fails with
// the reason beside the factor; a factor merely under its requirement fails without it.
TEST_F(ForcePages, StabilityWithBothVerdicts) {
  sik::Stability t;
  t.slide = {0.6, 251.95, 104.55, 1.445, 1.2};
  t.slide_verdict = 1;
  t.over = {-295.21, 215.026, -1.373, 1.2};
  t.over_verdict = 2;
  auto out = chapter();
  write_stability_section(out, s, t);
  // No horizontal force: GOGAN's 999.999 prints as it stands, with its verdict.
  t.slide = {0.6, 100.0, 0.0, 999.999, 1.0};
  t.over = {1.2, 1.35, 0.888, 1.1};
  t.over_verdict = 2;
  write_stability_section(out, s, t);
  // A resisting moment of exactly 0 is no moment about the toe either.
  t.over = {0.0, 1.35, 0.0, 1.1};
  write_stability_section(out, s, t);
  expect(out, {"$0  PG_KTTN.PFM", "99  (1)", "00     0.600 x 251.950", "01         104.550",
               "02   1.445", "03   1.200", "04   ≧ ", "05  OK", "06   -295.210", "07    215.026",
               "08  -1.373", "09   1.200", "10   ＜ ", "11  OUT", "12  検討点が前趾にありません",
               "$0  PG_KTTN.PFM", "99  (2)", "00     0.600 x 100.000", "01          0.000",
               "02  999.999", "03   1.000", "04   ≧ ", "05  OK", "06     1.200", "07     1.350",
               "08   0.888", "09   1.100", "10   ＜ ", "11  OUT", "13  海側への水平力なし",
               "$0  PG_KTTN.PFM", "99  (3)", "00     0.600 x 100.000", "01          0.000",
               "02  999.999", "03   1.000", "04   ≧ ", "05  OK", "06     0.000", "07     1.350",
               "08   0.000", "09   1.100", "10   ＜ ", "11  OUT", "13  海側への水平力なし",
               "12  検討点が前趾にありません"});
}

// A total that does not drive the blocks seaward leaves its check without effect: the page
// says so beside the factor the engine gave (that of a zero total), on both sides of zero,
// and only there; the reason of a check point off the toe gives way to it.
TEST_F(ForcePages, ACheckThatDoesNotGovernSaysWhy) {
  struct Case {
    double sum_h, sum_mr, sum_mo;
    bool slide_reason;
    const char* over_reason;
  };
  const Case cases[] = {
      {-10.0, 50.0, -10.0, true, "海側への転倒モーメントなし"},
      {-0.00005, 50.0, -0.00005, true, "海側への転倒モーメントなし"},
      {0.00005, 50.0, 0.00005, true, "海側への転倒モーメントなし"},
      {0.0004, 50.0, 0.0004, true, "海側への転倒モーメントなし"},
      {0.0005, 50.0, 0.0005, false, nullptr},  // half a unit of the third decimal drives
      {20.0, -30.0, -5.0, false, "海側への転倒モーメントなし"},
      {20.0, -30.0, 5.0, false, "検討点が前趾にありません"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sum_mo);
    sik::Stability t;
    t.slide = {0.6, 100.0, c.sum_h, 999.999, 1.2};
    t.slide_verdict = 1;
    t.over = {c.sum_mr, c.sum_mo, 999.999, 1.2};
    t.over_verdict = 1;
    s.section = 1;
    auto out = chapter();
    write_stability_section(out, s, t);
    const Lines l = body_lines(out);
    bool slide_reason = false;
    std::string over_reason;
    for (const auto& line : l) {
      slide_reason = slide_reason || line == "13  海側への水平力なし";
      if (line.rfind("12  ", 0) == 0) over_reason = line.substr(4);
    }
    EXPECT_EQ(slide_reason, c.slide_reason);
    EXPECT_EQ(over_reason, c.over_reason ? c.over_reason : "");
  }
}

TEST_F(ForcePages, VirtualSeabedByEitherMethod) {
  sik::VirtualSeabed v;
  v.flag = 1;
  v.level = -12.345;
  v.w = {-10.5, -13.0, 20.1, 30.2, 25.3, 28.4};
  auto out = chapter();
  write_virtual_seabed_section(out, s, v);
  v.flag = 2;
  v.level = -11.2;
  v.w = {-10.5, -13.0, 20.1, 30.2, 15.3, 38.4};
  write_virtual_seabed_section(out, s, v);
  // Equal strengths are not "smaller": the mark is "＞".
  v.flag = 1;
  v.level = -12.0;
  v.w = {-10.5, -13.0, 25.3, 28.4, 25.3, 28.4};
  write_virtual_seabed_section(out, s, v);
  expect(out, {"$1  PG_KSOU1.PFM", "99  (1)", "00  -12.345", "02   ＜ ", "03   ＞ ", "04    20.100",
               "05    25.300", "06    30.200", "07    28.400",
               "$1  PG_KSOU2.PFM", "99  (2)", "00  -10.500", "01  -13.000", "02   ＞ ", "03   ＜ ",
               "04    20.100", "05    15.300", "06    30.200", "07    38.400", "08  -10.50",
               "09    2.50", "10  -11.200",
               "$1  PG_KSOU1.PFM", "99  (3)", "00  -12.000", "02   ＞ ", "03   ＞ ", "04    25.300",
               "05    25.300", "06    28.400", "07    28.400"});
}

// (ΣMr − ΣMo)·B: (100 − 40) × 2.5 = 150; 0.125 × 0.5 = 0.0625, to 3 decimals by the run's
// rule: 0.062 half to even (rule A), 0.063 half up (rule B).
TEST_F(ForcePages, PileLoadsAndTheNetMomentUnderEachRoundingRule) {
  sik::PileLoads p;
  p.v = {2.5, 200.0, 500.0, 50.0, 125.0, 100.0, 250.0, 40.0, 100.0};
  auto out = chapter();
  write_pile_load_section(out, s, p);
  expect(out, {"$0  PG_KUIG.PFM", "99  (1)", "00    2.500", "01   200.000", "02     500.000",
               "03    50.000", "04     125.000", "05   100.000", "06     250.000", "07    40.000",
               "08     100.000", "$0  PG_KUIG1.PFM", "00    2.500", "01    60.000", "02     150.000"});
  p.v = {0.5, 0.0, 0.0, 0.0, 0.0, 0.125, 0.0625, 0.0, 0.0};
  for (int rule : {0, 1}) {
    SCOPED_TRACE(rule);
    frame::set_rounding_mode(rule);
    s.section = 1;
    auto o = chapter();
    write_pile_load_section(o, s, p);
    const Lines l = body_lines(o);
    ASSERT_EQ(l.size(), 15u);
    EXPECT_EQ(Lines(l.end() - 3, l.end()),
              (Lines{"00    0.500", "01     0.125", rule == 0 ? "02       0.062" : "02       0.063"}));
  }
  // User mode or row code 2: no net moment.
  for (auto [mode, code] : {std::pair{0, 1}, std::pair{1, 2}}) {
    s.mode = mode;
    s.header.row_code = code;
    auto o = chapter();
    write_pile_load_section(o, s, p);
    EXPECT_EQ(body_lines(o).size(), 11u);
  }
}

}  // namespace
}  // namespace krq::revetment_report::test
