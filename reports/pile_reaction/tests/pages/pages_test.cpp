// The page writers on records built in the test: the "$R" counts from the counts of the
// records, the placing of the maximum rows of a moment table, the rounding of KU_YMS5 field
// 06 by the header's rule, the reduced allowable tension of a joined part welded on site,
// and the readers of the tip lines as the engine writes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "../common/chain.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/pile_reaction_report/pages.hpp"
#include "krq/pile_reaction_report/records.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::pile_reaction_report {
namespace {

using test::TempDir;

// The lines after the title and the date line, UTF-8.
std::vector<std::string> body(const Chapter& out) {
  std::vector<std::string> lines;
  std::istringstream in(platform::to_utf8(out.bytes()));
  std::string l;
  int n = 0;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    if (++n > 2) lines.push_back(l);
  }
  return lines;
}

std::vector<std::string> r_lines(const std::vector<std::string>& b) {
  std::vector<std::string> out;
  for (const auto& l : b) {
    if (l.rfind("$R", 0) == 0) out.push_back(l);
  }
  return out;
}

bool has(const std::vector<std::string>& b, const std::string& line) {
  return std::find(b.begin(), b.end(), line) != b.end();
}

ReportState state(int method, int cases, int piles, bool corrosion) {
  ReportState s;
  s.header.pile_method = method;
  s.header.case_count = cases;
  s.header.pile_count = piles;
  s.header.corrosion_flag = corrosion ? 1 : 2;
  s.header.corrosion_years = 50;
  s.header.corrosion_rate = 0.1;
  s.header.corrosion_allowance = 5.0;
  s.header.young_modulus = 200.0;
  s.header.installation = 1;
  s.header.pile_kind = 1;
  s.header.pile_kind_text = "鋼管杭";
  s.chapter_number = 5;
  return s;
}

pipe_section_table pipes(int n) {
  pipe_section_table t;
  for (int p = 0; p < n; ++p) t.rows.push_back({0, 800.0, 12.0, 297.0, 230000.0, 5750.0, 1});
  return t;
}

// Four pile rows, two cases, corrosion, semi-infinite piles: KU_JKN 10 + 6, KU_DMN 4·4 + 14,
// KU_STEI 2·4 + 26.
TEST(PileConditionPages, RowCountsFollowFromTheCounts) {
  TempDir dir;
  ReportState s = state(3, 2, 4, true);
  s.folder = dir.path();
  section_tables t;
  t.nominal = pipes(4);
  t.corroded = pipes(4);
  failure_angle_table a;
  a.rows.assign(3, reals<5>{});
  Chapter out("ZEPH0000.PDT", "杭条件", frame::run_info(), dir.path());
  const int next = write_pile_conditions(out, s, t, {a, a});
  EXPECT_EQ(next, 4);
  pile_constants c;
  c.piles.assign(4, pile_constant_row{});
  write_pile_constants_pages(out, s, c, next);
  const auto b = body(out);
  EXPECT_EQ(r_lines(b), (std::vector<std::string>{"$R  16", "$R  21", "$R  19", "$R  30", "$R  34"}));
  EXPECT_EQ(b.at(1), "99  6.杭反力の算定");
  EXPECT_EQ(b.at(2), "98  6-1.杭の諸元");
  EXPECT_EQ(s.chapter_number, 6);
  // No pile-group centre without the user mode under the displacement method.
  EXPECT_FALSE(has(b, "$0  KU_JUSN.PFM"));
  EXPECT_EQ(b.back(), "$1                  KU_ZIT01.PZK");
}

TEST(CaseTables, MeanBetaAndEmbedmentBlocksCountTheirRows) {
  TempDir dir;
  ReportState s = state(3, 2, 2, true);
  Chapter out("ZEPH1001.PDT", "x", frame::run_info(), dir.path());
  mean_beta m;
  m.rows.assign(5, reals<6>{1, 2, 1.5, 4, 5, 6});
  m.diameter = 800;
  m.beta = 0.25;
  write_mean_beta_pages(out, s, m, 0, 0, false);
  kjn_neire k;
  k.rows.assign(7, reals<7>{});
  write_embedment_page(out, s, k, pile_constant_row{}, 0, false);
  kjn_neire none;
  write_section_change_page(out, s, none, 1);
  const auto b = body(out);
  // The embedment table keeps the five lines of the pile's tip on its page.
  EXPECT_EQ(r_lines(b), (std::vector<std::string>{"$R  25", "$R  42", "$R  16"}));
  // The rows are numbered, the last one is the row at 1/β; the sum of the lengths under it.
  EXPECT_TRUE(has(b, "00     4"));
  EXPECT_TRUE(has(b, "00     i"));
  EXPECT_TRUE(has(b, "00     7.500"));
  // Header and footer are cleared with two blanks each.
  EXPECT_TRUE(has(b, "$H  "));
  EXPECT_TRUE(has(b, "$F  "));
  EXPECT_TRUE(has(b, "$0  KU_BETA4.PFM    KU_BETA4.PZK"));
}

// The tip of each pile after its embedment table. The head at the deck bottom (-1.0 m):
// an upright 18 m pile stands at -19.000, a 21 m pile battered 20 degrees at
// -1 - 21 cos 20 = -1 - 19.7335 = -20.734 while -1 - 21 = -22.000 is its length from the
// head along the axis, which the point of its embedment is measured the same way against.
TEST(EmbedmentPages, EachPileEndsWithItsTipBesideItsEmbedmentPoint) {
  struct Case {
    double length, batter, point;  // the point: head less the embedment along the axis
    const char* tip;               // the true level, "%8.3lf"
    const char* along;             // head less the length
    const char* mark;
    const char* verdict;
  };
  const Case cases[] = {
      {18.0, 0.0, -19.0, " -19.000", " -19.000", " ≦ ", "OK"},    // at the point
      {18.0, 0.0, -18.999, " -19.000", " -19.000", " ≦ ", "OK"},  // a millimetre below it
      {18.0, 0.0, -19.001, " -19.000", " -19.000", " ＞ ", "OUT"},  // a millimetre short
      {21.0, 20.0, -22.5, " -20.734", " -22.000", " ＞ ", "OUT"},  // short along the axis
      {21.0, -20.0, -22.0, " -20.734", " -22.000", " ≦ ", "OK"},  // at the point along it
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.point);
    TempDir dir;
    ReportState s = state(3, 2, 1, false);
    s.header.reference_level = -1.0;
    Chapter out("ZEPH1011.PDT", "x", frame::run_info(), dir.path());
    kjn_neire k;
    k.rows.assign(2, reals<7>{});
    k.closing[6] = c.point;
    pile_constant_row row;
    row.length = c.length;
    row.batter = c.batter;
    write_embedment_page(out, s, k, row, 0, false);
    const auto b = body(out);
    const auto tip = std::find(b.begin(), b.end(), "$0  KU_NEI5.PFM");
    ASSERT_NE(tip, b.end());
    ASSERT_EQ(b.end() - tip, 8);
    EXPECT_EQ(*(tip + 1), platform::c_format("00  %8.3lf", c.length));
    EXPECT_EQ(*(tip + 2), std::string("01  ") + c.tip);
    EXPECT_EQ(*(tip + 3), platform::c_format("02  %5.1lf", std::fabs(c.batter)));
    EXPECT_EQ(*(tip + 4), std::string("03  ") + c.along);
    EXPECT_EQ(*(tip + 5), std::string("04  ") + c.mark);
    EXPECT_EQ(*(tip + 6), platform::c_format("05  %8.3lf", c.point));
    EXPECT_EQ(*(tip + 7), std::string("06  ") + c.verdict);
  }
}

// Pile rows at 1.5, 5.5, 11.5 and 15.5 m: the mean is 8.5 and Σ(x − x̄)² = 49 + 9 + 9 + 49.
TEST(DesignStandardPages, VerticalForcesSumTheSquaredOffsets) {
  TempDir dir;
  Chapter out("ZEPH1002.PDT", "x", frame::run_info(), dir.path());
  kjn_vi v;
  const double x[] = {1.5, 5.5, 11.5, 15.5};
  double mean = 0;
  for (double xi : x) mean += xi / 4;
  for (double xi : x) v.rows.push_back({1.0, xi - mean, (xi - mean) * (xi - mean), 0, 0, 0});
  write_vertical_force_pages(out, v);
  const auto b = body(out);
  const auto close = std::find(b.begin(), b.end(), "$0  KU_VI3.PFM");
  ASSERT_NE(close, b.end());
  EXPECT_EQ(*(close + 1), "00     4");
  EXPECT_EQ(*(close + 2), "01   116.000");
}

pile_moment_table moments(std::vector<double> depths, double F, double P) {
  pile_moment_table t;
  for (double d : depths) t.rows.push_back({d, 0, 0, 0, 0, 0});
  t.maxima = {F, 10.0, P, 20.0};
  t.closing3 = {10.0, 20.0, 12.345};
  return t;
}

// Where the maximum rows stand among the 1 m rows.
std::vector<std::string> row_forms(const pile_moment_table& t) {
  TempDir dir;
  ReportState s = state(1, 2, 1, false);
  pile_constants c;
  c.piles.push_back(pile_constant_row{});
  c.piles[0].protrusion[0] = 1.0;
  Chapter out("ZEPH1010.PDT", "x", frame::run_info(), dir.path());
  write_moment_pages(out, s, t, c, 0, 0);
  std::vector<std::string> forms;
  for (const auto& l : body(out)) {
    if (l == "$0  KU_YMS2.PFM") forms.push_back("row");
    if (l == "$0  KU_YMS31.PFM") forms.push_back("F");
    if (l == "$0  KU_YMS32.PFM") forms.push_back("P");
    if (l == "$0  KU_YMS33.PFM") forms.push_back("FP");
    if (l == "99  地表面") forms.push_back("ground");
  }
  return forms;
}

TEST(MomentPages, MaximumRowsStandByTheirDepth) {
  using V = std::vector<std::string>;
  EXPECT_EQ(row_forms(moments({0, 1, 2}, 1.5, 0.5)), (V{"row", "P", "row", "ground", "F", "row"}));
  // At a row's depth the maximum follows that row, the last row's included.
  EXPECT_EQ(row_forms(moments({0, 1, 2}, 1.0, 2.0)), (V{"row", "row", "ground", "F", "row", "P"}));
  EXPECT_EQ(row_forms(moments({0, 1, 2}, 2.0, 2.00005)), (V{"row", "row", "ground", "row", "FP"}));
  EXPECT_EQ(row_forms(moments({0.5, 1, 2}, 0.2, 3.0)), (V{"F", "row", "row", "ground", "row", "P"}));
  // A table without rows holds its maximum row alone.
  EXPECT_EQ(row_forms(moments({}, 1.0, 1.0)), (V{"FP"}));
}

// Half the governing moment 12.345 is 6.1725: 6.172 under rule A, 6.173 under rule B.
TEST(MomentPages, HalfTheGoverningMomentIsRoundedByTheHeadersRule) {
  for (const auto& [rule, text] : {std::pair{0, "06       6.172"}, std::pair{1, "06       6.173"}}) {
    frame::set_rounding_mode(rule);
    TempDir dir;
    ReportState s = state(1, 2, 1, false);
    pile_constants c;
    c.piles.push_back(pile_constant_row{});
    Chapter out("ZEPH1010.PDT", "x", frame::run_info(), dir.path());
    write_moment_pages(out, s, moments({0, 1}, 0.5, 0.5), c, 0, 0);
    const auto b = body(out);
    EXPECT_TRUE(has(b, text)) << rule;
    EXPECT_TRUE(has(b, "05      12.345"));
    EXPECT_EQ(b.back(), "$1                  ZM_MT000.PZK");
  }
  frame::set_rounding_mode(0);
}

stress_case stress(double N, double sigma_t, double sigma_ta, int welding, double percent) {
  stress_case c;
  c.line1 = {0, N, 100, 1500, 20, 75, sigma_ta, 140};
  c.line2 = {300, 5000, 10, 20};
  c.line3 = {0.5, sigma_t, sigma_ta, 30, sigma_ta};
  c.line4 = {20, 140, 20, 93, 140, 20, 93, 1200000, 6700, 0.82};
  c.field_welding = welding;
  c.welding_percent = percent;
  return c;
}

// A joined part in tension, welded on site at 80 %: the allowable tension 140 becomes 112 and
// the note tells the percentage; the pile part keeps 140 but carries the note too.
TEST(StressPages, AJoinedPartWeldedOnSiteHasItsAllowableTensionReduced) {
  TempDir dir;
  ReportState s = state(1, 2, 1, false);
  s.chapter_number = 6;
  kui_strs k;
  k.cases = {stress(-50, 100, 140, 1, 80), stress(-60, 150, 140, 1, 80)};
  Chapter out("ZEPH3000.PDT", "杭の応力", frame::run_info(), dir.path());
  write_stress_pages(out, s, k, 0, 0);
  write_stress_pages(out, s, k, 0, 1);
  const auto b = body(out);
  const auto lower = std::find(b.begin(), b.end(), "99  連結杭[ 1列目]");
  ASSERT_NE(lower, b.end());
  const std::vector<std::string> pile(b.begin(), lower), part(lower, b.end());
  EXPECT_EQ(pile.at(1), "99  7.杭応力の算定");
  EXPECT_TRUE(has(pile, "99  7-1.第 1列目"));
  EXPECT_TRUE(has(pile, "16  ≦  140"));
  EXPECT_TRUE(has(pile, "32  ＞  140"));
  EXPECT_TRUE(has(part, "15    100"));
  EXPECT_TRUE(has(part, "16  ≦  112"));
  EXPECT_TRUE(has(part, "32  ＞  112"));
  EXPECT_TRUE(has(part, "95  ※1"));
  EXPECT_TRUE(has(part, "94  ※1 現場溶接のため、許容応力度を工場溶接の80%とする。"));
  EXPECT_TRUE(has(pile, "94  ※1 現場溶接のため、許容応力度を工場溶接の80%とする。"));
  // λ = 75 between λ1 = 20 and λ2 = 93: the reduced-allowable form of each case.
  EXPECT_TRUE(has(part, "$0  QV_KORK3.PFM"));
  EXPECT_TRUE(has(part, "$0  QV_KORK6.PFM"));
}

TEST(StressPages, OneCasePrintsOnlyItsOwnFields) {
  TempDir dir;
  ReportState s = state(2, 1, 2, false);
  kui_strs k;
  k.cases = {stress(500, 0, 140, 0, 100), stress(600, 0, 140, 0, 100)};
  k.cases[0].line1[3] = 0;  // the joint outside the buckling length
  Chapter out("ZEPH3000.PDT", "杭の応力", frame::run_info(), dir.path());
  write_stress_pages(out, s, k, 1, 1);
  const auto b = body(out);
  EXPECT_EQ(b.at(0), "$1  QV_KORKJ.PFM");
  EXPECT_TRUE(has(b, "12   0.500"));
  EXPECT_TRUE(has(b, "13  ≦"));
  EXPECT_TRUE(has(b, "98  ※1"));
  for (const auto& l : b) EXPECT_FALSE(l.rfind("17  ", 0) == 0) << l;
}

// Each case's check ends with its own verdict: a pile in compression by its stress ratio
// against 1.000, one in tension by σt against σta; the check that does not apply shows its
// dash. A ratio of exactly 1.000 and a σt equal to σta pass; a thousandth of ratio or a
// kN/m2 of stress beyond fails. An axial force of exactly 0 is checked as a compression.
TEST(StressPages, EachCaseEndsWithItsVerdictAndTheCheckNotApplyingShowsADash) {
  struct Case {
    const char* what;
    double n0, n1, ratio1, sigma_t;
    const char* verdict0;
    const char* verdict1;
    const char* mark1;  // the seismic case's comparison
    int part = 0;           // 1: the joined part, welded on site
    double percent = 100;   // of the allowable tension kept at its site weld
  };
  const Case cases[] = {
      {"both within", 500, 600, 0.257, 0, "33  OK ", "34  OK ", "29  ≦"},
      {"seismic over", 500, 600, 1.425, 0, "33  OK ", "34  OUT", "29  ＞"},
      {"seismic exactly 1.000", 500, 600, 1.000, 0, "33  OK ", "34  OK ", "29  ≦"},
      {"seismic 1.001", 500, 600, 1.001, 0, "33  OK ", "34  OUT", "29  ＞"},
      {"no axial force", 0, 0, 1.000, 0, "33  OK ", "34  OK ", "29  ≦"},
      {"tension over", -50, -60, 0.0, 150, "33  OUT", "34  OUT", "32  ＞  140"},
      {"tension exactly σta", -50, -60, 0.0, 140, "33  OK ", "34  OK ", "32  ≦  140"},
      {"tension 1 over σta", -50, -60, 0.0, 141, "33  OUT", "34  OUT", "32  ＞  140"},
      {"tension 1 under σta", -50, -60, 0.0, 139, "33  OK ", "34  OK ", "32  ≦  140"},
      // Welded on site at 82 %: 140 × 0.82 = 114.8, rounded to 115 before it is compared.
      {"welded, σt at the rounded σta", -50, -60, 0.0, 115, "33  OK ", "34  OK ", "32  ≦  115", 1, 82},
      {"welded, σt 1 over the rounded σta", -50, -60, 0.0, 116, "33  OUT", "34  OUT", "32  ＞  115", 1, 82},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ReportState s = state(1, 2, 1, false);
    kui_strs k;
    k.cases = {stress(c.n0, c.sigma_t, 140, c.part, c.percent),
               stress(c.n1, c.sigma_t, 140, c.part, c.percent)};
    const bool compressed = c.n0 >= 0;
    if (compressed) k.cases[1].line3[0] = c.ratio1;
    Chapter out("ZEPH3000.PDT", "杭の応力", frame::run_info(), dir.path());
    write_stress_pages(out, s, k, 0, c.part);
    const auto b = body(out);
    EXPECT_TRUE(has(b, c.verdict0)) << c.what;
    EXPECT_TRUE(has(b, c.verdict1)) << c.what;
    EXPECT_TRUE(has(b, c.mark1)) << c.what;
    if (compressed) {
      EXPECT_TRUE(has(b, "15  ───")) << c.what;  // no tension: the σt row shows its dash
      EXPECT_TRUE(has(b, "31  ───")) << c.what;
    } else {
      EXPECT_TRUE(has(b, "12  ───")) << c.what;  // no ratio in tension
      EXPECT_TRUE(has(b, "28  ───")) << c.what;
      EXPECT_TRUE(has(b, "15    " + std::to_string(static_cast<int>(c.sigma_t)))) << c.what;
    }
  }
}

// The allowable compressive stress is shown by the range its slenderness falls in: up to λ1
// (20 here) the plain allowable, up to λ2 (93) the straight line, beyond it the column
// formula. A slenderness at a bound belongs to the range below it.
TEST(StressPages, TheSlendernessRangeIsChosenWithItsBoundBelongingToTheLowerRange) {
  struct Case {
    double lambda;
    const char* normal;
    const char* seismic;
    const char* mark;  // "" where the form has no comparison
  };
  const Case cases[] = {
      {19.9, "$0  QV_KORK2.PFM", "$0  QV_KORK5.PFM", ""},
      {20.0, "$0  QV_KORK2.PFM", "$0  QV_KORK5.PFM", ""},
      {20.1, "$0  QV_KORK3.PFM", "$0  QV_KORK6.PFM", "99   ≦"},
      {93.0, "$0  QV_KORK3.PFM", "$0  QV_KORK6.PFM", "99   ≦"},
      {93.1, "$0  QV_KORK4.PFM", "$0  QV_KORK7.PFM", "99   ＞"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    ReportState s = state(1, 2, 1, false);
    kui_strs k;
    k.cases = {stress(500, 0, 140, 0, 100), stress(600, 0, 140, 0, 100)};
    for (auto& v : k.cases) v.line1[5] = c.lambda;
    Chapter out("ZEPH3000.PDT", "杭の応力", frame::run_info(), dir.path());
    write_stress_pages(out, s, k, 0, 0);
    const auto b = body(out);
    EXPECT_TRUE(has(b, c.normal)) << c.lambda;
    EXPECT_TRUE(has(b, c.seismic)) << c.lambda;
    if (*c.mark) {
      EXPECT_TRUE(has(b, c.mark)) << c.lambda;
    } else {
      EXPECT_FALSE(has(b, "99   ≦") || has(b, "99   ＞")) << c.lambda;
    }
  }
}

// The tip lines hold what the engine writes for the installation method and the tip code.
TEST(Readers, TipLinesHoldWhatTheEngineWritesThere) {
  struct Case {
    int installation, code;
    std::size_t bearing, negative;
  };
  const Case cases[] = {{1, 0, 5, 4}, {1, 1, 5, 4}, {2, 1, 4, 3}, {2, 2, 3, 2}, {2, 3, 3, 2},
                        {2, 4, 2, 1}, {2, 5, 3, 2}, {2, 6, 2, 1}, {3, 0, 3, 2}, {3, 1, 3, 2}};
  for (const Case& c : cases) {
    gaibu g;
    g.installation = c.installation;
    g.pile_count = 1;
    auto values = [](std::size_t n) {
      std::string s;
      for (std::size_t i = 0; i < n; ++i) s += (i ? " " : "") + std::to_string(i + 1) + ".5";
      return s + "\r\n";
    };
    const std::string code = std::to_string(c.code);
    std::string bearing = "$ block\r\n0 " + code + " 1 0 0\r\n" + values(5) + values(2) + values(c.bearing) +
                          values(6) + "1 2 3 4 5 6 0 0\r\n";
    SikFile b(bearing);
    const bearing_data d = read_bearing(b, g);
    EXPECT_EQ(d.piles.at(0).tip.size(), c.bearing);
    EXPECT_EQ(d.piles[0].weight, 6.5);
    EXPECT_TRUE(b.at_end());
    std::string negative = "1 0 " + code + " 0 0 0\r\n" + values(5) + values(2) + values(4) + values(c.negative) +
                           values(3) + values(4) + values(2) + "0.0 0.0 0.0 0.0\r\n";
    SikFile n(negative);
    const neg_f nf = read_neg_f(n, g);
    EXPECT_EQ(nf.piles.at(0).tip.size(), c.negative);
    EXPECT_TRUE(nf.piles[0].layers.empty());
    EXPECT_TRUE(n.at_end());
    // One value more is a damaged file.
    std::string longer = "0 " + code + " 1 0 0\r\n" + values(5) + values(2) + values(c.bearing + 1) + values(6) +
                         "1 2 3 4 5 6 0 0\r\n";
    SikFile l(longer);
    EXPECT_NE(test::stop_text([&] { read_bearing(l, g); }).find("ZEPHAL.SIK"), std::string::npos);
  }
}

// A joined pile's weight: the lines of both sections and the total, which replaces the first
// line's weight.
TEST(Readers, AJoinedPilesWeightIsItsTotalLine) {
  gaibu g;
  g.installation = 1;
  g.pile_count = 1;
  SikFile f("0 0 0 1 0\r\n1 2\r\n1 2 3 4 5\r\n1 2 3 4 5 6\r\n1 2 3 4 5 7\r\n13\r\n1 2 3 4 5 6 0 0\r\n");
  const bearing_data d = read_bearing(f, g);
  EXPECT_EQ(d.piles.at(0).weights.size(), 2u);
  EXPECT_EQ(d.piles[0].weight, 13.0);
  EXPECT_TRUE(f.at_end());
}

TEST(Readers, OutlinePointsMustNameAPoint) {
  for (const char* text : {"2 1 1\r\n0 0\r\n1 1\r\n3\r\n0 1 2\r\n0.5 0.5\r\n1\r\n",
                           "2 0 2\r\n0 0\r\n1 1\r\n1\r\n-1\r\n"}) {
    SikFile f(text);
    const std::string box = test::stop_text([&] { read_superstructure(f); });
    EXPECT_NE(box.find("ZEPHAL.SIK"), std::string::npos) << box;
    EXPECT_NE(box.find("に該当する座標がありません"), std::string::npos) << box;
  }
  SikFile ok("2 1 2\r\n0 0\r\n1 1\r\n2\r\n0 1 \r\n0.5 0.5\r\n1\r\n0\r\n");
  const superstructure_outline s = read_superstructure(ok);
  EXPECT_EQ(s.origin_point(), 0);
  EXPECT_EQ(s.blocks.at(0).vertices, (std::vector<int>{0, 1}));
}

// A count far beyond the lines of the file is a damaged file, met when the lines run out;
// nothing is set aside for the rows it claims.
TEST(Readers, ACountOfTwoThousandMillionInAShortFileStopsNamingTheFile) {
  const struct {
    const char* text;
    std::function<void(SikFile&)> read;
  } cases[] = {
      {"2000000000\r\n1 2 3 4 5\r\n1 2 3 4 5\r\n", [](SikFile& f) { read_failure_angles(f); }},
      {"2 1 1\r\n0 0\r\n1 1\r\n2000000000\r\n0 1\r\n", [](SikFile& f) { read_superstructure(f); }},
      {"1 2000000000\r\n1 2 3 4 5 6\r\n", [](SikFile& f) { read_pile_moment_table(f); }},
      {"2147483647\r\n1 2 3 4 5 6 7\r\n", [](SikFile& f) { read_kjn_neire(f); }},
  };
  for (const auto& c : cases) {
    SikFile f(c.text);
    const std::string box = test::stop_text([&] { c.read(f); });
    EXPECT_NE(box.find("ZEPHAL.SIK"), std::string::npos) << c.text << ": " << box;
  }
}

// The moment table's count line: the pile number, then the row count.
TEST(Readers, AMomentTableCountsItsRowsByTheSecondValue) {
  std::string text = "3 12\r\n";
  for (int i = 0; i < 12; ++i) text += std::to_string(i) + " 0 0 0 0 0\r\n";
  text += "1 2 3 4\r\n1 2 3 4 5\r\n1 2 3\r\n";
  SikFile f(text);
  const pile_moment_table t = read_pile_moment_table(f);
  EXPECT_EQ(t.pile_number, 3);
  EXPECT_EQ(t.rows.size(), 12u);
  EXPECT_TRUE(f.at_end());
}

}  // namespace
}  // namespace krq::pile_reaction_report
