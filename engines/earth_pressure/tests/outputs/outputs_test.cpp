// The hand-over tables and the line layouts of GAIRYOK.DAT, TNZITA.DAT and DOATSU.SIK.
#include <cmath>
#include <sstream>

#include "../loads/ep_test_support.hpp"
#include "krq/earth_pressure/job.hpp"
#include "krq/earth_pressure/outputs.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::earth_pressure {
namespace {

using test::EngineTest;

class OutputsTest : public EngineTest {};

// Splits the writer's output into lines, converted to UTF-8 first so that the Japanese literals in
// the tests can be compared directly. Each line, the last one included, has to end in CR LF,
// because the search moves on by the two characters of that pair.
std::vector<std::string> lines_of(const platform::TextWriter& w) {
  std::vector<std::string> out;
  const std::string utf8 = platform::to_utf8(w.bytes());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t eol = utf8.find("\r\n", pos);
    out.push_back(utf8.substr(pos, eol - pos));
    pos = eol + 2;
  }
  return out;
}

TEST_F(OutputsTest, CaseFlagDecidesTheCasesAndRefusesUndefinedValues) {
  struct Case { int flag, first, end; };
  // The end is exclusive: flag 1 runs case 0 alone, flag 3 runs cases 0 and 1, where 1 is the
  // seismic case.
  for (const Case& c : {Case{1, 0, 1}, Case{3, 0, 2}}) {
    const case_plan p = plan_cases(c.flag);
    EXPECT_EQ(p.first, c.first);
    EXPECT_EQ(p.end, c.end);
  }
  // 2, the seismic case alone, would be printed under the normal case's titles.
  for (int flag : {0, 2, 4, -1}) {
    SCOPED_TRACE(flag);
    test::expect_stop([&] { plan_cases(flag); }, boxes,
                      "(ERROR)-データファイル(DOATSU.CAL)の計算ケースの指定(" + std::to_string(flag) +
                          ")が正しくありません.");
  }
}

TEST_F(OutputsTest, JobInputChecksBeforeAnyFileIsWritten) {
  struct Case {
    const char* what;
    int case_flag, kind;
    double deck_bottom, seabed;
    const char* message;  // empty: accepted
  };
  // Each refused row has one wrong value, so its message can come from one check alone. The seabed
  // must lie strictly below the deck bottom: equal levels, -8.0 and -8.0, are refused as well.
  const Case cases[] = {
      {"normal project", 3, 6, 1.0, -8.0, ""},
      {"deflection curve", 1, 7, 1.0, -8.0, ""},
      {"calculation kind the file does not define", 3, 1, 1.0, -8.0,
       "(ERROR)-データファイル(DOATSU.CAL)の矢板計算方法の指定(1)が正しくありません."},
      {"seabed at the deck bottom", 3, 6, -8.0, -8.0,
       "(ERROR)-設計海底面が棚版底面位置より下にありません."},
      {"seabed above the deck bottom", 3, 6, -9.0, -8.0,
       "(ERROR)-設計海底面が棚版底面位置より下にありません."},
      {"case flag", 0, 6, 1.0, -8.0,
       "(ERROR)-データファイル(DOATSU.CAL)の計算ケースの指定(0)が正しくありません."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    doatsu_input in;
    in.case_flag = c.case_flag;
    in.sheet_pile_calc_kind = c.kind;
    in.deck_bottom = c.deck_bottom;
    in.design_seabed = c.seabed;
    if (std::string(c.message).empty()) {
      EXPECT_NO_THROW(check_job_input(in));
    } else {
      test::expect_stop([&] { check_job_input(in); }, boxes, c.message);
    }
  }
}

TEST_F(OutputsTest, ReactionPointsAtEveryLevelAndAtCandidatesInsideIntervals) {
  // Values after the level are the earth, residual and hydrodynamic pairs, and a reaction point
  // carries their sum: 3 + 1 + 0.5 = 4.5 at the top of the first interval. Pairs left out count as
  // zero.
  const std::vector<active_load_row> a{{1.0, 3, 5, 1, 1, 0.5, 0.5}, {-5.0, 10, 16, 2, 2}, {-8.0, 12, 20, 2, 2},
                                       {-12.0, 7, 8, 0, 0}};
  // -6.5 lies inside -5..-8; -8.0 is a level and adds no point.
  const std::vector<seabed_candidate> cand{{-6.5, 14.5, 30.0}, {-8.0, 22.0, 40.0}};
  const auto pts = active_reaction_table(a, cand);
  ASSERT_EQ(pts.size(), 5u);
  struct P { double level, upper, lower; };
  // Upper and lower are the values at the two ends of the interval that starts at the level, not
  // the two sides of the level. The candidate splits -5..-8: the row at -5.0 now ends with the
  // candidate's 14.5, and the new row at -6.5 goes from 14.5 to the old bottom value 16 + 2 = 18.
  const P expect[] = {{1.0, 4.5, 6.5}, {-5.0, 12, 14.5}, {-6.5, 14.5, 18}, {-8.0, 14, 22}, {-12.0, 7, 8}};
  for (std::size_t i = 0; i < pts.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_DOUBLE_EQ(pts[i].level, expect[i].level);
    EXPECT_DOUBLE_EQ(pts[i].upper, expect[i].upper);
    EXPECT_DOUBLE_EQ(pts[i].lower, expect[i].lower);
  }
  const std::vector<passive_load_row> p{{-5.0, 0, 24}, {-8.0, 24, 40}, {-12.0, 0, 0}};
  // The same candidates serve both sides: the active table took their second number, the passive
  // table takes the third, here 30.0 at -6.5. Both tables thus gain the same level, which the net
  // load needs to pair them row for row.
  const auto pp = passive_reaction_table(p, cand);
  ASSERT_EQ(pp.size(), 4u);
  EXPECT_DOUBLE_EQ(pp[0].lower, 30.0);
  EXPECT_DOUBLE_EQ(pp[1].upper, 30.0);
  EXPECT_DOUBLE_EQ(pp[1].lower, 24.0);

  // Free earth support: the passive is limited to the active, so no net value is negative;
  // the deflection curve takes the difference as it is. Above the seabed row (index 1)
  // nothing resists.
  const auto net = net_load_table(pts, pp, 1, false);
  ASSERT_EQ(net.size(), 5u);
  EXPECT_DOUBLE_EQ(net[0].upper, 4.5);
  EXPECT_DOUBLE_EQ(net[1].upper, 12.0);        // 12 - 0
  EXPECT_DOUBLE_EQ(net[1].lower, 0.0);         // 14.5 - min(30, 14.5)
  EXPECT_DOUBLE_EQ(net[2].upper, 0.0);
  const auto raw = net_load_table(pts, pp, 1, true);
  EXPECT_DOUBLE_EQ(raw[1].lower, 14.5 - 30.0);
  // The result is the index of the point at the given level: +1.0, -5.0, -6.5 gives 2. The next
  // check shows that a difference of 0.00005 m still counts as the same level.
  EXPECT_EQ(intervals_above_virtual_seabed(net, -6.5), 2);
  EXPECT_EQ(intervals_above_virtual_seabed(net, -6.50005), 2);
  EXPECT_EQ(intervals_above_virtual_seabed(net, -7.0), 4) << "not a point: every interval";

  // Tables that do not share their points below the seabed are refused.
  test::expect_stop([&] { net_load_table(pts, pp, 2, false); }, boxes,
                    "(ERROR)-主働側と受働側の地盤反力計算用の点が一致しません.");
}

TEST_F(OutputsTest, MoreThanThirtySixReactionPointsStopTheEngine) {
  std::vector<active_load_row> a;
  // The 35 levels run from 0 to -34, and each candidate between two of them adds a point: two make
  // 37, one too many, while one makes 36, which is accepted.
  for (int i = 0; i < 35; ++i) a.push_back({-1.0 * i, 1, 1});
  std::vector<seabed_candidate> cand{{-3.5, 1, 1}, {-4.5, 1, 1}};
  test::expect_stop([&] { active_reaction_table(a, cand); }, boxes,
                    "(ERROR)-地盤反力計算用の点の数が上限(36)を超えています.");
  cand.pop_back();
  EXPECT_EQ(active_reaction_table(a, cand).size(), 36u);
}

// A free-earth-support case with a net load of three intervals down to the virtual seabed.
case_result small_case() {
  case_result c;
  c.case_index = 1;
  c.loads.active = {{1.0, 2, 4}, {-5.0, 10, 12}, {-8.0, 0, 0}};
  c.loads.passive = {{-5.0, 0, 30}, {-8.0, 0, 0}};
  c.loads.active_seabed_row = 1;
  // The candidate brings its own values, which are used as given: the active 11.0 differs from the
  // 10.667 that a straight line from 10 to 12 would give at -6.0.
  c.candidates = {{-6.0, 11.0, 10.0}};
  c.seabed.level = -6.0;
  c.seabed.upper_level = -5.0;
  c.seabed.lower_level = -8.0;
  c.active_reaction = active_reaction_table(c.loads.active, c.candidates);
  c.passive_reaction = passive_reaction_table(c.loads.passive, c.candidates);
  // Before the change below, the net rows are 2 to 4, 10 to 1 and 1 to 0. The last 0 comes from
  // the limit: 12 - min(30, 12).
  c.net_load = net_load_table(c.active_reaction, c.passive_reaction, 1, false);
  // A net load that is nonzero but rounds to 0.000 at the top of its interval.
  c.net_load[1].upper = 0.0003;
  // The triangles are derived from the net load, so this call has to follow the change to its
  // upper value. The arguments are the virtual seabed -6.0 and the support level +1.0, from which
  // the arms are measured.
  c.triangles = net_load_resultant(c.net_load, -6.0, 1.0);
  return c;
}

TEST_F(OutputsTest, GairyokBlockLinesAndTriangleLines) {
  doatsu_input in;
  in.sheet_pile_calc_kind = 6;
  const case_result c = small_case();
  platform::TextWriter w;
  write_gairyok_case(w, c, in);
  const auto l = lines_of(w);
  ASSERT_GE(l.size(), 20u);
  EXPECT_EQ(l[1], "$ *  地震時  *");
  EXPECT_EQ(l[3], "$ その他外力");
  EXPECT_EQ(l[4], "0");
  EXPECT_EQ(l[6], "2");
  EXPECT_EQ(l[7], "1.000000 -5.000000 2.000000 4.000000 0.0 0.0");
  EXPECT_EQ(l[11], "-5.000000 -8.000000 0.000000 30.000000 0.0 0.0");
  EXPECT_EQ(l[12], "$ 地盤反力計算用[主働側]");
  // The blocks count intervals, not points: the four active points +1, -5, -6 and -8 give 3.
  EXPECT_EQ(l[13], "3");
  EXPECT_EQ(l[15], "-5.000000 -6.000000 10.000000 11.000000 0.0 0.0");
  EXPECT_EQ(l[18], "2");
  EXPECT_EQ(l[21], "$ 地盤反力計算用曲げモーメントデータ");
  EXPECT_EQ(l[22], "2");
  // Interval +1.0 .. -5.0, net 2 -> 4, support +1.0: top triangle 0.5*2*6 = 6 at arm 2
  // (centroid -1), bottom triangle 0.5*4*6 = 12 at arm 4 (centroid -3).
  EXPECT_EQ(l[23], "1.000000 -5.000000 2.000000 4.000000");
  // After the number of triangles come the forces, the arms and the moments, each as top then
  // bottom: 6 * 2 = 12 and 12 * 4 = 48.
  EXPECT_EQ(l[24], "2 6.000000 12.000000 2.000000 4.000000 12.000000 48.000000");
  // Interval -5 .. -6 (net 0.0003 -> 11 - min(10, 11) = 1): the top value survives no
  // rounding, so only the bottom triangle exists, and the line says so: 0.5 * 1 * 1 at the
  // arm 1 - (-5 - 2*6)/3 = 6.667.
  EXPECT_EQ(l[25], "-5.000000 -6.000000 0.000300 1.000000");
  // A missing triangle keeps its places as 0.0, so the columns do not shift. The moment 0.5 *
  // 6.667 = 3.3335 becomes 3.334 under the half-up rule that the fixture sets.
  EXPECT_EQ(l[26], "1 0.0 0.500000 0.0 6.667000 0.0 3.334000");
  // The sums add the rounded values of both intervals: forces 6 + 12 + 0.5 = 18.5, moments 12 + 48
  // + 3.334 = 63.334.
  EXPECT_EQ(l[27], "18.500000 18.500000 63.334000 63.334000");
  EXPECT_EQ(l[28], "$ 仮想海底面データ");
  EXPECT_EQ(l[29], "0 -5.000000 -8.000000 0.000000 0.000000 0.000000 0.000000 -6.000000");
  EXPECT_EQ(l.size(), 30u);
}

TEST_F(OutputsTest, DeflectionBlockStartsWithTheOpenTop) {
  doatsu_input in;
  in.sheet_pile_calc_kind = 7;
  case_result c = small_case();
  // The deflection curve needs the difference without the limit, so the net load is built again;
  // this also drops the 0.0003 that small_case put in, and the interval from -5.0 starts with 10
  // again.
  c.net_load = net_load_table(c.active_reaction, c.passive_reaction, 1, true);
  platform::TextWriter w;
  write_gairyok_case(w, c, in);
  const auto l = lines_of(w);
  ASSERT_EQ(l.size(), 18u);
  EXPECT_EQ(l[12], "$ たわみ曲線法荷重強度データ");
  // The open top line and three intervals make 4. The last interval, -6 to -8, lies below the
  // virtual seabed, so this block is not cut there.
  EXPECT_EQ(l[13], "4");
  EXPECT_EQ(l[14], "999.9 1.000000 0.0 0.0");
  EXPECT_EQ(l[15], "1.000000 -5.000000 2.000000 4.000000");
  EXPECT_EQ(l[16], "-5.000000 -6.000000 10.000000 1.000000");
}

TEST_F(OutputsTest, TnzitaTakesTheDefaultAngleForANegativeOne) {
  doatsu_input in;
  in.default_failure_angle_normal = 50.0;
  in.default_failure_angle_seismic = 40.0;
  case_result c;
  c.case_index = 1;
  // Row 0 lies above the deck bottom row and is not written, and the last row only closes the
  // interval before it, so two lines remain.
  c.land.resize(4);
  c.land[0].level = 999.99;
  c.land[1].level = 1.0;
  c.land[2].level = -3.0;
  c.land[3].level = -20.0;
  // Angles are held in radians and written in degrees: pi / 4 gives 45, and 0.5 gives 28.647890.
  // The -1.0 below is replaced by 40, the seismic default, because the case index is 1.
  c.land[1].failure_angle_top = 3.141592653589793 / 4;
  c.land[1].failure_angle_bottom = -1.0;
  c.land[2].failure_angle_top = 0.5;
  c.land[2].failure_angle_bottom = 0.5;
  c.land_rows.deck_bottom = 1;
  platform::TextWriter w;
  write_tnzita_case(w, c, in);
  const auto l = lines_of(w);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(l[0], "2");
  EXPECT_EQ(l[1], "1.000000 -3.000000 45.000000 40.000000");
  EXPECT_EQ(l[2], "-3.000000 -20.000000 28.647890 28.647890");
}

TEST_F(OutputsTest, PressureBlocksWritePlaceholdersAndRoundedApparentCoefficients) {
  doatsu_input in;
  in.apparent_method = 1;
  in.apparent_k_rounding = 1;  // to steps of 0.05
  in.wall_friction_deg = 15.0;
  case_result c;
  c.case_index = 1;
  c.land.resize(2);
  c.land[0].level = 1.0;
  c.land[1].level = -5.0;
  c.land[0].thickness = 6.0;
  c.land[0].seismic_kind_top = 1;  // design coefficient: as held
  c.land[0].seismic_k_top = 0.13;
  c.land[0].seismic_kind_bottom = 2;  // apparent: 0.13 shown as 0.15
  c.land[0].seismic_k_bottom = 0.13;
  c.land[0].negative_zone = 1;
  c.land[0].zero_pressure_level = -2.35;
  c.land_rows = {-1, 0, -1, 0, -1, -1};
  c.active_pressures.resize(2);
  c.sea.resize(2);
  c.sea[0].level = -5.0;
  c.sea[1].level = -20.0;
  c.sea_rows.design_seabed = 0;
  c.passive_pressures.resize(2);
  platform::TextWriter w;
  write_pressure_tmp(w, c, in);
  const auto l = lines_of(w);
  // Both sides have two levels and so one interval: a title, a header line and nine lines for that
  // interval, on each side.
  ASSERT_EQ(l.size(), 2u + 9u + 2u + 9u);
  EXPECT_EQ(l[0], "$ 土圧データ[地震時][主働側]");
  // Active method 1 never sets the natural-plane row: 0.
  EXPECT_EQ(l[1], "1 0 0 -1 0 15.000000 0.000000");
  EXPECT_EQ(l[2], "1 0.130000 0.150000 1.000000 -5.000000");
  // atan(0.13) = 7.41 deg and atan(0.15) = 8.53 deg, to one decimal.
  EXPECT_EQ(l[6].substr(0, 40), "0.000000 0.000000 7.400000 8.500000 0.00");
  // -9999.9 marks a value that was not set, which keeps it apart from a real 0.000000.
  EXPECT_EQ(l[4], "0.000000 0.000000 0.000000 -9999.9 -9999.9 0.000000");
  EXPECT_EQ(l[10], "1 -2.350000");
  EXPECT_EQ(l[11], "$ 土圧データ[地震時][受働側]");
  // The wall friction angle of 15 degrees is written with a negative sign on the passive side.
  EXPECT_EQ(l[12], "1 0 0 0 -1 -15.000000 0.000000");
  EXPECT_EQ(l[17], "0.000000 0.000000 0.000000 0.000000 -9999.9 -9999.9");
  EXPECT_EQ(l[18], "-9999.9 -9999.9 0.000000 0.000000 -9999.9 -9999.9 0.000000 0.000000");
  EXPECT_EQ(l[19], "-9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9 -9999.9");
  EXPECT_EQ(l[20], "0.000000 0.000000 0.000000 -9999.9");
  EXPECT_EQ(l[21], "-999 -9999.9");
}

TEST_F(OutputsTest, HydrodynamicBlockWithoutPointsAndWithThem) {
  case_result c;
  platform::TextWriter none;
  write_hydrodynamic_tmp(none, c);
  // Without points the title and the count line are still written, so the block is present in
  // either case.
  EXPECT_EQ(lines_of(none), (std::vector<std::string>{"$ 動水圧データ", "0 0.000000 0.000000"}));
  c.hydro.start_level = -1.5;
  c.hydro.depths = {1.5, 2.5};
  c.hydro.pressures = {3.25, 4.125};
  platform::TextWriter some;
  write_hydrodynamic_tmp(some, c);
  EXPECT_EQ(lines_of(some), (std::vector<std::string>{"$ 動水圧データ", "2 1.000000 -1.500000",
                                                      "1.500000 3.250000", "2.500000 4.125000"}));
}

TEST_F(OutputsTest, NoValueThatIsNotANumberReachesAFile) {
  case_result c = small_case();
  // The value is replaced after small_case has derived its other tables, so the NaN sits in the
  // load table alone and the writer itself has to find it. The message names the file concerned.
  c.loads.active[0].earth_top = std::nan("");
  platform::TextWriter w;
  test::expect_stop([&] { write_load_tmp(w, c); }, boxes,
                    "(ERROR)-出力する計算結果に数値でない値があります.(KAJYU1.TMP)");
}

}  // namespace
}  // namespace krq::earth_pressure
