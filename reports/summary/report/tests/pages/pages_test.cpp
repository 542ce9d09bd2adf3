// The two chapters of GASKOR on small files written by hand in the writers' formats, the
// expected lines worked out from the field formats of each form: every trial row and its
// verdict, the adopted members, the pile pages of both joint layouts. Each fault of the
// inputs stops the report before it writes a chapter.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/report/reader.hpp"
#include "krq/summary/stability_summary.hpp"
#include "krq/summary_report/chapters.hpp"
#include "krq/viewzov/layout.hpp"
#include "krq/viewzov/text.hpp"

namespace krq::summary_report {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// The stability engine's report data of a run, from the readers' fixtures: the two-case file
// of a deck whose first check level fails (its check point at the heel of its block), the
// one-case file of a sound deck.
void copy_stability_file(const TempDir& dir, const char* fixture) {
  // Overwriting matters: AStabilityFileOfAnotherCaseCountStops calls this on a folder whose writer
  // has already copied a GOGAN.SIK. Without overwrite_existing that second copy would throw, as
  // the target file is there.
  fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "reports" / "summary" / "tests" / "fixtures" / fixture /
                    "GOGAN.SIK",
                dir.path() / "GOGAN.SIK", fs::copy_options::overwrite_existing);
}

// Two cases: a sheet pile of kind 0 that fails and one of kind 2 checked by its moment (the
// normal case exactly at its limit); SS400 rods of 40 mm (fourth value) and 42 mm (fifth
// value, the second pass); a wale at 210.0 against 210.0; two pile rows with the
// allowable-stress joint, shear kinds 1 and 2, the horizontal punching checked or not.
void write_two_cases(const TempDir& dir) {
  // The fixture must hold as many cases as TRLSW gives in NEIRE.TRL, here 2. read_summary_inputs
  // compares the two counts and stops the run when they differ, so change the fixture and the
  // TRLSW line together.
  copy_stability_file(dir, "two_cases");
  dir.write("CAL_DATA.INF", test::run_info_lines);
  dir.write("T_PROGSW.DAT", test::switch_lines);
  // The last ZDNMN trial is the one the summary reports. A ZSGM line holds the moment, the stress
  // and a limit: the first trial fails on stress (182.3 against 180.0) and the second compares
  // moments, 812.345 against 812.345 and 900.000 against 850.500. ZNEIR gives the normal and
  // seismic levels, then the design level -18.000. ZNCHK,1 brings pairs of factor and requirement,
  // 1.34 against 1.500 and 1.17 against 1.200.
  dir.write("NEIRE.TRL", {"TNYSW,1", "TRLSW,2", "ZDNMN,0,1340,\"U形 400x170x15.5\"",
                          "ZSGM1,244.310,182.3,180.0", "ZSGM2,281.905,210.4,270.0",
                          "ZDNMN,2,4100,\"鋼管矢板 φ1100\"", "ZSGM1,812.345,0.0,812.345",
                          "ZSGM2,900.000,0.0,850.500", "ZNEIR,-16.500,-17.250,-18.000",
                          "ZNCHK,1,1.34,1.500,1.17,1.200"});
  // After the tension and the stress, a T_TA line offers three limits. They are chosen so that a
  // wrong pick shows: the 40 mm rod must print 94 and not the fifth value 86, and the 42 mm rod
  // must print 86 and not the fourth value 94. The verdicts follow as 98 ＞ 94 and 85 ≦ 86.
  dir.write_tie_trials({"TIZAI,1,1,\"ＳＳ４００\"", "T_ELM,40,1017.88",
                          "T_TA1,100.000,98,94,94,86", "T_TA2,150.000,147,141,141,129",
                          "T_ELM,42,1134.11", "T_TA1,100.000,85,86,94,86",
                          "T_TA2,150.000,128,129,141,129",
                          "HROKS,210.0,\"2[ 200 x 80 x 7.5 x 11.0\"", "RSGM1,29.400,70.0,140.0",
                          "RSGM2,88.200,210.0,210.0"});
  // The second to fifth numbers of the first line are the pile kind, the count of pile rows, the
  // joint method and the analysis method. The sign of a case's axial force picks its stress check:
  // 812.5 prints the compression ratio 0.812, while 0 and -50 print the tensions 12 and 145. In "1
  // 1 2 0" the pairs are the shear kind and the horizontal punching switch, first for the normal
  // and then for the seismic case.
  dir.write("ZEPHAL.KEK",
            {"1 1 2 1 1", "鋼管杭", "$ 杭の応力 第1杭", "812.500000 0.000000",
             "0.812000 1.0 0.500000 1.0", "0.000000 140.000000 12.000000 210.000000",
             "1.234000 2.345000 -21.500000 -22.750000 -23.000000", "$ 杭の応力 第2杭",
             "-50.000000 300.000000", "0.100000 1.0 1.050000 1.0",
             "145.000000 140.000000 0.000000 210.000000",
             "0.988000 1.975000 -19.000000 -19.500000 -19.250000", "$杭頭変位量", "1.523000 3.046000",
             "0 0 1", "900.125000 1200.000000 790.200000 1725.000000",
             "0.000000 1200.000000 0.000000 1725.000000", "1 0 0",
             "0.000000 1150.000000 310.000000 1725.000000",
             "50.000000 550.000000 0.000000 825.000000", "$ 負の周辺摩擦", "1200.0 1350.5",
             "1200.0 1180.0", "0.0 0.0", "0.0 0.0", "1 1 2 0",
             "5.120000 7.000000 6.000000 10.500000", "0.950000 0.900000 0.120000 0.450000",
             "3.500000 7.000000 8.100000 10.500000", "0.600000 0.900000 0.900000 1.350000",
             "2 0 1 1", "0.000000 7.000000 2.000000 10.500000",
             "0.050000 0.450000 0.140000 0.680000", "1.000000 7.000000 2.000000 10.500000",
             "0.100000 0.900000 0.500000 1.350000"});
}

// One case: a タイロープ, the limit-state joint with the force check
// off, the design-standard method (no displacement), an axial force of exactly 0 and no
// negative friction.
void write_one_case(const TempDir& dir) {
  // This fixture holds one case, to agree with TRLSW,1 below; the seismic columns of the other
  // files are still filled in but never reach the pages.
  copy_stability_file(dir, "one_case");
  dir.write("CAL_DATA.INF", test::run_info_lines);
  // The factor is 3.0 here and prints as 2.5 in the two-case run, so a page that showed a fixed
  // number instead of the switch file's value would fail one of the two golden tests.
  dir.write("T_PROGSW.DAT", {"USR", "3.0", "0.0"});
  dir.write("NEIRE.TRL", {"TNYSW,1", "TRLSW,1", "ZDNMN,1,2270,\"U形 500x225x27.6\"",
                          "ZSGM1,244.310,107.6,180.0", "ZNEIR,-16.000,999.900,-17.500", "ZNCHK,2"});
  // The rope is held against the third value of its T_TA1 line, and tensions are compared instead
  // of stresses: R-20 fails with 150.000 against 140.000, and R-24 passes exactly at 150.000.
  // Being the last trial, R-24 is the rope in the summary.
  dir.write_tie_trials({"TIZAI,4,0,\"タイロープ\"", "T_ELM,\"R-20\"",
                          "T_TA1,150.000,0.0,140.000,0.0,0.0", "T_ELM,\"R-24\"",
                          "T_TA1,150.000,0.0,150.000,0.0,0.0",
                          "HROKS,300.0,\"2[ 250 x 90 x 9.0 x 13.0\"", "RSGM1,29.400,49.0,140.0"});
  // These lines leave out the "$" captions of the two-case file, so the pair of fixtures covers
  // both ways of writing it. The switches "1 0 1 1" turn the limit-state checks on or off in the
  // order shear, force, bending and horizontal punching; the force values 1.25 and 1.5 are
  // therefore present but not printed.
  dir.write("ZEPHAL.KEK",
            {"1 1 1 2 2", "鋼管杭", "0.000000 0.000000", "0.000000 1.0 0.000000 1.0",
             "0.000000 140.000000 0.000000 210.000000", "-999.9 -999.9 -14.250000 -14.250000 -16.000000",
             "0.812000 0.000000", "0 0 0", "10.000000 100.000000 20.000000 150.000000",
             "0.000000 50.000000 0.000000 75.000000", "0.0 0.0", "0.0 0.0", "1 0 1 1",
             "1 1 0 0", "0.850000 1.0 0 0", "1.250000 1.500000 0 0", "1.750000 1.500000 0 0",
             "0.400000 0.380000 0 0"});
}

// The expected chapters carry the word DATE where the run's date line belongs. The list is taken
// by value, so the replacement works on the copy that is returned, and only a line that is exactly
// DATE is touched.
std::vector<std::string> with_date(std::vector<std::string> lines) {
  for (auto& l : lines) {
    if (l == "DATE") l = test::date_line;
  }
  return lines;
}

void expect_lines(const std::vector<std::string>& got, const std::vector<std::string>& want) {
  const std::size_t n = std::max(got.size(), want.size());
  for (std::size_t i = 0; i < n; ++i) {
    EXPECT_EQ(i < got.size() ? got[i] : "<none>", i < want.size() ? want[i] : "<none>")
        << "line " << i + 1;
  }
}

TEST(Golden, TwoCasesAllowableStressJoint) {
  TempDir dir;
  write_two_cases(dir);
  const auto o = test::run_report(dir.path());
  // A stopped run leaves no chapter to compare, so the test ends here and shows the message box,
  // which says more than hundreds of line mismatches would.
  ASSERT_FALSE(o.stopped) << o.box;
  // Fields 00 to 03 with 20 and 21 belong to the normal case, 10 to 13 with 30 and 31 to the
  // seismic one. The sheet pile checked by its moment takes ZTRIAL20, which has no stress fields
  // 02 and 12. The wale shares ZTRIAL10 with the stress-checked sheet pile; field 98 completes its
  // caption differently. $H names the form that heads a continued tie page, and the bare $H and $F
  // follow the last tie trial.
  expect_lines(dir.lines("DQBL0001.PDT"), with_date({
      "トライアル結果",
      "DATE",
      "$1  TRI_TITL.PFM",
      "99  ＜前面矢板計算トライアル結果表＞",
      "$0  ZTRIAL10.PFM",
      "99  U形 400x170x15.5",
      "98  /m)",
      "00        1340",
      "01         244.310",
      "02     182.3",
      "03   180.0",
      "20   ＞ ",
      "21  OUT",
      "10        1340",
      "11         281.905",
      "12     210.4",
      "13   270.0",
      "30   ≦ ",
      "31  OK ",
      "$0  ZTRIAL20.PFM",
      "99  鋼管矢板 φ1100",
      "98  /m)",
      "00        4100",
      "01     812.345",
      "03   812.345",
      "20   ≦ ",
      "21  OK ",
      "10        4100",
      "11     900.000",
      "13   850.500",
      "30   ＞ ",
      "31  OUT",
      "$1  TRI_TITL.PFM",
      "99  ＜タイ材計算トライアル結果表＞",
      "$T",
      "$0  TRI_TIZI.PFM",
      "99  タイロッド：ＳＳ４００",
      "$H  TRI_TIZH.PFM",
      "99  ＜タイ材計算トライアル結果表＞（つづき）",
      "98  タイロッド：ＳＳ４００",
      "$F  TRI_TIZF.PFM",
      "$0  TTRIAL10.PFM",
      "99  径：40 mm",
      "00     1017.88",
      "01     100.000",
      "02        98",
      "03      94",
      "20   ＞ ",
      "21  OUT",
      "10     1017.88",
      "11     150.000",
      "12       147",
      "13     141",
      "30   ＞ ",
      "31  OUT",
      "$0  TTRIAL10.PFM",
      "99  径：42 mm",
      "00     1134.11",
      "01     100.000",
      "02        85",
      "03      86",
      "20   ≦ ",
      "21  OK ",
      "10     1134.11",
      "11     150.000",
      "12       128",
      "13     129",
      "30   ≦ ",
      "31  OK ",
      "$H",
      "$F",
      "$L",
      "$1  TRI_TITL.PFM",
      "99  ＜腹起こし計算トライアル結果表＞",
      "$0  ZTRIAL10.PFM",
      "99  2[ 200 x 80 x 7.5 x 11.0",
      "98  )  ",
      "00       210.0",
      "01          29.400",
      "02      70.0",
      "03   140.0",
      "20   ≦ ",
      "21  OK ",
      "10       210.0",
      "11          88.200",
      "12     210.0",
      "13   210.0",
      "30   ≦ ",
      "31  OK ",
  }));
  // The summary takes the last trial of each table even where it failed: the φ1100 pile is printed
  // with its seismic OUT. In the pile blocks even field numbers are the normal case and odd ones
  // the seismic case. A check that does not apply still fills its field with dashes, so the count
  // of fields in a block stays the same whatever the force's sign or direction.
  expect_lines(dir.lines("DQBL0000.PDT"), with_date({
      "計算結果",
      "DATE",
      "$1  KEK_TITL.PFM",
      "00  ＜ 棚式係船岸計算結果 ＞",
      "$0  YKEKKA20.PFM",
      "99  前面矢板：鋼管矢板 φ1100",
      "98  /m)",
      "00   812.345",
      "01   812.345",
      "02   -16.500",
      "20   ≦ ",
      "21  OK ",
      "10   900.000",
      "11   850.500",
      "12   -17.250",
      "30   ＞ ",
      "31  OUT",
      "40   -18.000",
      // The design tip's safety factor short of F in both cases: OUT, as the embedment
      // chapter says it.
      "97  根入れの安全率 Ｆs",
      "03  Ｆs＝ 1.34 ＜ Ｆ＝1.50  OUT",
      "13  Ｆs＝ 1.17 ＜ Ｆ＝1.20  OUT",
      "$0  TKEKKA12.PFM",
      "99  タイロッド：ＳＳ４００ 径：42 mm",
      "00        85",
      "01      86",
      "02  ────",
      "20   ≦ ",
      "21  OK ",
      "10       128",
      "11     129",
      "12  ────",
      "30   ≦ ",
      "31  OK ",
      "40  ────",
      "$0  HKEKKA10.PFM",
      "99  2[ 200 x 80 x 7.5 x 11.0",
      "00      70.0",
      "01   140.0",
      "20   ≦ ",
      "21  OK ",
      "10     210.0",
      "11   210.0",
      "30   ≦ ",
      "31  OK ",
      "$0  ANKEKKA.PFM",
      "$0  ANKEKK11.PFM",
      "99  検討点 -1.000 m",
      "00    1.445 ≧  1.200  OK ",
      "02   検討点が前趾にありません  OUT",
      "01    0.991 ＜  1.000  OUT",
      "03   検討点が前趾にありません  OUT",
      "$0  ANKEKK12.PFM",
      "99  棚全体  (検討点 -1.000 m)",
      "00       221.2",
      "02       992.0",
      "01       529.2",
      "03       882.1",
      "$0  KKEKKA.PFM",
      "00  鋼管杭",
      "$0  KKEKKA12.PFM",
      "00     1.523",
      "01     3.046",
      "$0  KKEKKA11.PFM",
      "99    1",
      "98  2.5",
      "00       0.812 ≦       1.0  OK ",
      "02  ──────────────",
      "04     1.234",
      "06   -23.000 ≦  -21.500  OK ",
      "01  ──────────────",
      "03          12 ≦σta'= 210  OK ",
      "05     2.345",
      "07   -23.000 ≦  -22.750  OK ",
      "$0  KKEKKA11.PFM",
      "99    2",
      "98  2.5",
      "00  ──────────────",
      "02         145 ＞σta = 140  OUT",
      "04     0.988",
      // The second row's tip stands between its X/β points: too short in the seismic case.
      "06   -19.250 ≦  -19.000  OK ",
      "01       1.050 ＞       1.0  OUT",
      "03  ──────────────",
      "05     1.975",
      "07   -19.250 ＞  -19.500  OUT",
      "$0  KKEKKA13.PFM",
      "99    1",
      "00    900.125 ≦ Ra =1200.0  OK ",
      "02  ──────────────",
      "01    790.200 ≦ Ra'=1725.0  OK ",
      "03  ──────────────",
      "$0  KKEKKA13.PFM",
      "99    2",
      "00  ──────────────",
      "02     50.000 ≦ Ra = 550.0  OK ",
      "01    310.000 ≦ Ra'=1725.0  OK ",
      "03  ──────────────",
      "$0  KKEKKA14.PFM",
      "99    1",
      "00  1200.0",
      "01  1350.5",
      "02   ≦ ",
      "03  OK ",
      "04  1200.0",
      "05  1180.0",
      "06   ＞ ",
      "07  OUT",
      "$0  KKEKKA16.PFM",
      "99    1",
      "00     5.12 ≦ σca =  7.00  OK ",
      "02     0.95 ＞ τa  =  0.90  OUT",
      "04  ──────────────",
      "06     3.50 ≦ σca =  7.00  OK ",
      "08     0.60 ≦ τa  =  0.90  OK ",
      "01  ──────────────",
      "03  ──────────────",
      "05     0.12 ≦ τat'=  0.45  OK ",
      "07     8.10 ≦ σca'= 10.50  OK ",
      "09  ──────────────",
      "$0  KKEKKA16.PFM",
      "99    2",
      "00  ──────────────",
      "02  ──────────────",
      "04     0.05 ≦ τat =  0.45  OK ",
      "06     1.00 ≦ σca =  7.00  OK ",
      "08  ──────────────",
      "01     2.00 ≦ σca'= 10.50  OK ",
      "03     0.14 ≦ τa' =  0.68  OK ",
      "05  ──────────────",
      "07     2.00 ≦ σca'= 10.50  OK ",
      "09     0.50 ≦ τa' =  1.35  OK ",
  }));
  // Beyond the exact text, both chapters go through the report library's own check, and anything
  // it finds is added as a failure with its description.
  for (const char* chapter : {"DQBL0000.PDT", "DQBL0001.PDT"}) {
    for (const auto& f : report::check(dir.path() / chapter)) ADD_FAILURE() << report::to_string(f);
  }
}

// Every check of the pile pages passes with its value equal to its limit and fails a
// printed step beyond it: the same check of the two joint layouts, one case, every other
// value of the row left at 0 against a limit of 0 (which passes too).
TEST(PilePages, EveryCheckPassesAtItsLimitAndFailsAStepBeyond) {
  using summary::PileRowResult;
  // One entry drives one check twice. The set functions are lambdas without captures, which is
  // what lets them convert to the plain function pointer; each puts the given value and its limit
  // into a row and sets the switch or force sign that makes the check print.
  struct Case {
    const char* what;
    bool allowable_joint;  // else the limit-state joint with its four checks
    void (*set)(PileRowResult&, double);
    // The value beyond must differ from the limit by one unit of the last printed digit, or the
    // page would show two equal numbers with OUT. Hence 1.001 for a ratio printed to three places,
    // 141 for a whole-number stress and 1350.6 for a force printed to one place.
    double limit, beyond;
    // The lines that must appear in the chapter, field number included. Some checks need several:
    // negative friction prints its value, limit, sign and verdict in four fields.
    std::vector<std::string> at_limit, past_limit;
  };
  const Case cases[] = {
      {"compression ratio", true,
       [](PileRowResult& r, double v) {
         // A positive axial force is what selects the compression ratio. Left at 0, the case would
         // print dashes in field 00 and go to the tension check in field 02.
         r.cases[0].axial_force = 100;
         r.cases[0].compression = v;
         r.cases[0].compression_limit = 1.0;
       },
       1.0, 1.001, {"00       1.000 ≦       1.0  OK "}, {"00       1.001 ＞       1.0  OUT"}},
      {"tension against σta", true,
       [](PileRowResult& r, double v) {
         // The negative force selects the tension line. Without it the check would still print,
         // since 0 counts as tension too, but here the ordinary pulled pile is meant.
         r.cases[0].axial_force = -50;
         r.cases[0].tension = v;
         r.cases[0].tension_limit = 140;
       },
       140, 141, {"02         140 ≦σta = 140  OK "}, {"02         141 ＞σta = 140  OUT"}},
      {"tip against its X/β point", true,
       [](PileRowResult& r, double v) {
         // Levels grow more negative with depth, so the pile is long enough when its tip is at or
         // below the X/β point. The step beyond is therefore upwards: -19.999 is shallower than
         // -20.000 and fails.
         r.tip_level = v;
         r.cases[0].depth_point = -20.0;
       },
       -20.0, -19.999, {"06   -20.000 ≦  -20.000  OK "}, {"06   -19.999 ＞  -20.000  OUT"}},
      {"push-in force against Ra", true,
       [](PileRowResult& r, double v) {
         // axial_switch stays 0, which stands for a pushed-in pile: field 00 gets the force and
         // field 02 the dashes.
         r.cases[0].push_force = v;
         r.cases[0].push_ra = 1200.0;
       },
       1200.0, 1200.001, {"00   1200.000 ≦ Ra =1200.0  OK "}, {"00   1200.001 ＞ Ra =1200.0  OUT"}},
      {"pull-out force against Ra", true,
       [](PileRowResult& r, double v) {
         // With axial_switch at 1 the case is a pulled-out pile, and its result goes to field 02
         // instead of 00. Without the switch the expected line could not appear.
         r.cases[0].axial_switch = 1;
         r.cases[0].pull_force = v;
         r.cases[0].pull_ra = 550.0;
       },
       550.0, 550.001, {"02    550.000 ≦ Ra = 550.0  OK "}, {"02    550.001 ＞ Ra = 550.0  OUT"}},
      {"negative friction, first limit", true,
       [](PileRowResult& r, double v) {
         // The friction block is printed for rows whose switch is set. Both of its comparisons
         // then appear; the second one, left at 0 against 0, passes and does not disturb the lines
         // looked for.
         r.negative_friction_switch = 1;
         r.ra1 = v;
         r.limit1 = 1350.5;
       },
       1350.5, 1350.6, {"00  1350.5", "01  1350.5", "02   ≦ ", "03  OK "},
       {"00  1350.6", "01  1350.5", "02   ＞ ", "03  OUT"}},
      {"negative friction, second limit", true,
       [](PileRowResult& r, double v) {
         r.negative_friction_switch = 1;
         r.ra2 = v;
         r.limit2 = 1180.0;
       },
       1180.0, 1180.1, {"04  1180.0", "05  1180.0", "06   ≦ ", "07  OK "},
       {"04  1180.1", "05  1180.0", "06   ＞ ", "07  OUT"}},
      {"vertical bearing against σca", true,
       [](PileRowResult& r, double v) {
         // Direction 1 selects vertical bearing and punching shear, fields 00 and 02; the pull-out
         // shear field 04 then holds dashes.
         r.cases[0].direction = 1;
         r.cases[0].vertical_bearing = v;
         r.cases[0].vertical_bearing_limit = 7.0;
       },
       7.0, 7.01, {"00     7.00 ≦ σca =  7.00  OK "}, {"00     7.01 ＞ σca =  7.00  OUT"}},
      {"punching shear against τa", true,
       [](PileRowResult& r, double v) {
         r.cases[0].direction = 1;
         r.cases[0].punching_shear = v;
         r.cases[0].punching_shear_limit = 0.9;
       },
       0.9, 0.91, {"02     0.90 ≦ τa  =  0.90  OK "}, {"02     0.91 ＞ τa  =  0.90  OUT"}},
      {"pull-out shear against τat", true,
       [](PileRowResult& r, double v) {
         // Direction 2 is the opposite choice: pull-out shear in field 04, with dashes in fields
         // 00 and 02.
         r.cases[0].direction = 2;
         r.cases[0].pullout_shear = v;
         r.cases[0].pullout_shear_limit = 0.45;
       },
       0.45, 0.46, {"04     0.45 ≦ τat =  0.45  OK "}, {"04     0.46 ＞ τat =  0.45  OUT"}},
      {"horizontal bearing against σca", true,
       [](PileRowResult& r, double v) {
         // Horizontal bearing depends on neither the direction nor the horizontal switch, so
         // nothing but the value and its limit is set.
         r.cases[0].horizontal_bearing = v;
         r.cases[0].horizontal_bearing_limit = 10.5;
       },
       10.5, 10.51, {"06    10.50 ≦ σca = 10.50  OK "}, {"06    10.51 ＞ σca = 10.50  OUT"}},
      {"horizontal punching against τa", true,
       [](PileRowResult& r, double v) {
         // Horizontal punching has a switch of its own for each case; while it is 0, field 08
         // prints dashes even with a value and limit present.
         r.cases[0].horizontal_switch = 1;
         r.cases[0].horizontal_punching = v;
         r.cases[0].horizontal_punching_limit = 1.35;
       },
       1.35, 1.36, {"08     1.35 ≦ τa  =  1.35  OK "}, {"08     1.36 ＞ τa  =  1.35  OUT"}},
      {"limit state: shear ratio", false,
       [](PileRowResult& r, double v) {
         // In the limit-state layout the checks all print into field 00 of their own block, so the
         // expected text, not the field number, tells which check was found. The other checks
         // stand at 0 against 0 with different units or digits.
         r.cases[0].shear_ratio = v;
         r.cases[0].shear_ratio_limit = 1.0;
       },
       1.0, 1.01, {"00     1.00   ≦      1.0    OK $S$Z"}, {"00     1.01   ＞      1.0    OUT$S$Z"}},
      {"limit state: push-in or pull-out force", false,
       [](PileRowResult& r, double v) {
         r.cases[0].joint_force = v;
         r.cases[0].joint_force_limit = 1.6;
       },
       1.6, 1.601, {"00    1.600 m ≦    1.600 m  OK $S$Z"}, {"00    1.601 m ＞    1.600 m  OUT$S$Z"}},
      {"limit state: bending moment", false,
       [](PileRowResult& r, double v) {
         r.cases[0].joint_moment = v;
         r.cases[0].joint_moment_limit = 2.1;
       },
       2.1, 2.101, {"00    2.100 m ≦    2.100 m  OK $S$Z"}, {"00    2.101 m ＞    2.100 m  OUT$S$Z"}},
      {"limit state: horizontal punching", false,
       [](PileRowResult& r, double v) {
         // This check spreads over two fields: the sign, limit and verdict stand in 00 and the
         // value in 02. Both lines are looked for, so a value that failed to reach its field is
         // noticed although the verdict is right.
         r.cases[0].horizontal_switch = 1;
         r.cases[0].horizontal_punching = v;
         r.cases[0].horizontal_punching_limit = 0.4;
       },
       0.4, 0.41, {"00          ≦    0.4 kN/m$U2$Z  OK ", "02     0.40 kN/m$U2$Z"},
       {"00          ＞    0.4 kN/m$U2$Z  OUT", "02     0.41 kN/m$U2$Z"}},
  };
  // The 16 entries are each written at the limit and a step beyond, which makes 32 separate
  // chapters. Both runs use the same setup, so nothing but the checked value can turn the verdict.
  for (const Case& c : cases) {
    for (const bool past : {false, true}) {
      // The inputs are built by hand without reading a folder. write_pile_pages is called
      // directly, so the sheet pile, tie and wale tables can stay empty.
      SummaryInputs in;
      in.sheet_piles.case_count = 1;
      in.embedment_factor = 2.5;
      in.piles.pile_kind = 1;
      in.piles.pile_kind_name = "鋼管杭";
      in.piles.joint_method = c.allowable_joint ? 1 : 2;
      in.piles.analysis_method = 1;
      // All four limit-state checks are switched on, so whichever one the entry names has its
      // block printed. The allowable-stress entries share this setting.
      in.piles.check_switches = {1, 1, 1, 1};
      PileRowResult row;
      c.set(row, past ? c.beyond : c.limit);
      in.piles.rows = {row};
      TempDir dir;
      // A chapter is opened as the report would open it, in a new folder for every pass, so that
      // no line of an earlier entry can satisfy the search below.
      report::Chapter out("DQBL0000.PDT", "計算結果", frame::run_info(), dir.path());
      write_pile_pages(out, in);
      // The chapter has to be closed before its file is read back; until then the written lines
      // need not all be on disk.
      out.close();
      const auto lines = dir.lines("DQBL0000.PDT");
      // The expected lines are searched for anywhere in the chapter, as whole lines, because the
      // row's other checks print around them. A line with a different sign, verdict or blank is
      // not a match.
      for (const auto& want : past ? c.past_limit : c.at_limit) {
        EXPECT_NE(std::find(lines.begin(), lines.end(), want), lines.end())
            << c.what << (past ? ", a step beyond: " : ", at the limit: ") << want;
      }
    }
  }
}

TEST(Golden, OneCaseTieRopeLimitStateJoint) {
  TempDir dir;
  write_one_case(dir);
  const auto o = test::run_report(dir.path());
  ASSERT_FALSE(o.stopped) << o.box;
  // The one-case forms end in 1 where the two-case forms end in 0, and they carry no fields 10 to
  // 13, 30 or 31. The rope form TTRIAL21 also drops fields 00 and 02, as a rope has neither a
  // section nor a stress to show.
  expect_lines(dir.lines("DQBL0001.PDT"), with_date({
      "トライアル結果",
      "DATE",
      "$1  TRI_TITL.PFM",
      "99  ＜前面矢板計算トライアル結果表＞",
      "$0  ZTRIAL11.PFM",
      "99  U形 500x225x27.6",
      "98  /m)",
      "00        2270",
      "01         244.310",
      "02     107.6",
      "03   180.0",
      "20   ≦ ",
      "21  OK ",
      "$1  TRI_TITL.PFM",
      "99  ＜タイ材計算トライアル結果表＞",
      "$T",
      "$0  TRI_TIZI.PFM",
      "99  タイロープ",
      "$H  TRI_TIZH.PFM",
      "99  ＜タイ材計算トライアル結果表＞（つづき）",
      "98  タイロープ",
      "$F  TRI_TIZF.PFM",
      "$0  TTRIAL21.PFM",
      "99  R-20",
      "01     150.000",
      "03   140.000",
      "20   ＞ ",
      "21  OUT",
      "$0  TTRIAL21.PFM",
      "99  R-24",
      "01     150.000",
      "03   150.000",
      "20   ≦ ",
      "21  OK ",
      "$H",
      "$F",
      "$L",
      "$1  TRI_TITL.PFM",
      "99  ＜腹起こし計算トライアル結果表＞",
      "$0  ZTRIAL11.PFM",
      "99  2[ 250 x 90 x 9.0 x 13.0",
      "98  )  ",
      "00       300.0",
      "01          29.400",
      "02      49.0",
      "03   140.0",
      "20   ≦ ",
      "21  OK ",
  }));
  // The verdict comes from the unrounded numbers. Horizontal punching holds 0.400 against 0.380,
  // and the limit is printed to one place, so the page reads 0.40 ＞ 0.4 with OUT. KKEKKA28 comes
  // once for each check that is switched on, three times here because the force check is off,
  // between the opening KKEKKA27 and the closing KKEKKA29.
  expect_lines(dir.lines("DQBL0000.PDT"), with_date({
      "計算結果",
      "DATE",
      "$1  KEK_TITL.PFM",
      "00  ＜ 棚式係船岸計算結果 ＞",
      "$0  YKEKKA11.PFM",
      "99  前面矢板：U形 500x225x27.6",
      "00     107.6",
      "01   180.0",
      "02   -16.000",
      "20   ≦ ",
      "21  OK ",
      "40   -17.500",
      // Deflection curve: the design tip level against the level the case needs.
      "97  施工根入れ深度の照査(m)",
      "03   -17.500 ≦  -16.000  OK ",
      "$0  TKEKKA23.PFM",
      "99  タイロープ：R-24",
      "00   150.000",
      "01   150.000",
      "02  ────",
      "20   ≦ ",
      "21  OK ",
      "40  ────",
      "$0  HKEKKA11.PFM",
      "99  2[ 250 x 90 x 9.0 x 13.0",
      "00      49.0",
      "01   140.0",
      "20   ≦ ",
      "21  OK ",
      "$0  ANKEKKA.PFM",
      "$0  ANKEKK21.PFM",
      "99  検討点 -1.000 m",
      "00    2.389 ≧  1.200  OK ",
      "02    1.865 ≧  1.200  OK ",
      "$0  ANKEKK22.PFM",
      "99  棚全体  (検討点 -1.000 m)",
      "00       221.2",
      "02      1058.1",
      "$0  KKEKKA.PFM",
      "00  鋼管杭",
      "$0  KKEKKA22.PFM",
      "00     0.812",
      "$0  KKEKKA21.PFM",
      "99    1",
      "98  3.0",
      "00  ──────────────",
      "02           0 ≦σta = 140  OK ",
      "04  ────",
      "06   -16.000 ≦  -14.250  OK ",
      "$0  KKEKKA23.PFM",
      "99    1",
      "00     10.000 ≦ Ra = 100.0  OK ",
      "02  ──────────────",
      "$0  KKEKKA27.PFM",
      "99    1",
      "$0  KKEKKA28.PFM",
      "99  押し抜きせん断／",
      "98      引き抜きせん断",
      "00     0.85   ≦      1.0    OK $S$Z",
      "02  $S$Z",
      "$0  KKEKKA28.PFM",
      "99  曲げモーメント",
      "98  ",
      "00    1.750 m ＞    1.500 m  OUT$S$Z",
      "02  $S$Z",
      "$0  KKEKKA28.PFM",
      "99  水平方向",
      "98      押し抜きせん断",
      "02     0.40 kN/m$U2$Z",
      "00          ＞    0.4 kN/m$U2$Z  OUT",
      "$0  KKEKKA29.PFM",
  }));
}

// The fields that follow the n-th directive naming the form (0-based), as "NN  text".
std::vector<std::string> block(const std::vector<std::string>& lines, const std::string& form,
                               int nth = 0) {
  // A form that does not occur, or occurs fewer times than asked, gives an empty list. Callers use
  // that to assert that a page is absent.
  std::vector<std::string> out;
  bool in = false;
  for (const auto& l : lines) {
    if (!l.empty() && l[0] == '$') {
      // The block ends at the next directive of whatever kind, not just at one that names a form.
      if (in) break;
      // A directive is "$", one character and two blanks, so the form's name begins at offset 4;
      // shorter ones such as "$H" are passed over. The order of the tests matters: nth is counted
      // down only after the name has matched, so it counts blocks of this form and not directives.
      if (l.size() > 4 && l.substr(4) == form && nth-- == 0) in = true;
      continue;
    }
    if (in) out.push_back(l);
  }
  return out;
}

// A grade-3 rod is held against the third value whatever its diameter; an arbitrary pile
// gets no pile-stress page, its bearing pages still come.
TEST(Golden, GradeThreeRodAndArbitraryPile) {
  TempDir dir;
  write_two_cases(dir);
  // The last two limits are 0, so picking one of them by the 45 mm diameter would print 0 and OUT.
  // The expected 130 against 130 and 195 against 195 can come from the third value alone.
  dir.write_tie_trials({"TIZAI,1,3,\"高張力鋼490\"", "T_ELM,45,1385.44",
                          "T_TA1,180.000,130,130,0,0", "T_TA2,270.000,195,195,0,0",
                          "HROKS,210.0,\"2[ 200 x 80 x 7.5 x 11.0\"", "RSGM1,29.400,70.0,140.0",
                          "RSGM2,88.200,210.0,210.0"});
  std::string kek = dir.bytes("ZEPHAL.KEK");
  // The first line's pile kind changes from 1 to 3. The new text has the same nine characters as
  // the old, so the rest of the file keeps its bytes and its two pile rows.
  kek.replace(0, 9, "1 3 2 1 1");
  dir.write_bytes("ZEPHAL.KEK", kek);
  ASSERT_FALSE(test::run_report(dir.path()).stopped);
  const auto trial = dir.lines("DQBL0001.PDT");
  EXPECT_EQ(block(trial, "TTRIAL10.PFM"),
            (std::vector<std::string>{"99  径：45 mm", "00     1385.44", "01     180.000",
                                      "02       130", "03     130", "20   ≦ ", "21  OK ",
                                      "10     1385.44", "11     270.000", "12       195",
                                      "13     195", "30   ≦ ", "31  OK "}));
  // The summary still has to show both rows' bearing pages: index 1 asks for the second KKEKKA13
  // block, which must carry pile number 2, while KKEKKA11, the stress page, must not occur at all.
  const auto sum = dir.lines("DQBL0000.PDT");
  EXPECT_TRUE(block(sum, "KKEKKA11.PFM").empty());
  EXPECT_EQ(block(sum, "KKEKKA13.PFM", 1).front(), "99    2");
  EXPECT_EQ(block(sum, "TKEKKA12.PFM").front(), "99  タイロッド：高張力鋼490 径：45 mm");
}

// Every trial row is printed, however many the engines tried.
TEST(Golden, FortySheetPileTrialsAndThirtyFiveWaleRows) {
  TempDir dir;
  write_two_cases(dir);
  std::vector<std::string> neire = {"TNYSW,1", "TRLSW,2"};
  // The normal stress falls from 219.0 to 180.0 over the 40 trials against a limit of 180.0. The
  // first 39 fail and the last passes by equality, so a lost or repeated row changes the count of
  // OUT as well as the count of rows.
  for (int i = 0; i < 40; ++i) {
    neire.push_back("ZDNMN,0," + std::to_string(1000 + i) + ",\"S" + std::to_string(i) + "\"");
    neire.push_back("ZSGM1,100.000," + std::to_string(219 - i) + ".0,180.0");
    neire.push_back("ZSGM2,110.000,200.0,270.0");
  }
  neire.push_back("ZNEIR,-1.000,-2.000,-3.000");
  neire.push_back("ZNCHK,2");
  dir.write("NEIRE.TRL", neire);
  std::vector<std::string> hikae = {"TIZAI,2,0,\"タイブル\"", "T_ELM,\"TB-1\"",
                                    "T_TA1,10.000,0.0,20.000,0.0,0.0",
                                    "T_TA2,15.000,0.0,30.000,0.0,0.0"};
  // The 35 wale trials fail in the normal case, 150.0 against 140.0, and their seismic stress
  // falls from 244.0 to 210.0, where the last just passes. The member names end in 10.0 to 44.0,
  // so the last row can be told by its name.
  for (int i = 0; i < 35; ++i) {
    hikae.push_back("HROKS," + std::to_string(100 + i) + ".0,\"2[ 300 x 90 x 9.0 x " + std::to_string(10 + i) + ".0\"");
    hikae.push_back("RSGM1,10.000,150.0,140.0");
    hikae.push_back("RSGM2,10.000," + std::to_string(244 - i) + ".0,210.0");
  }
  dir.write_tie_trials(hikae);
  ASSERT_FALSE(test::run_report(dir.path()).stopped);
  // The chapter is read through the report reader here, which gives directives and numbered fields
  // as separate entries, so rows can be counted without parsing the lines again.
  const auto rec = report::read_chapter_file(dir.path() / "DQBL0001.PDT");
  ASSERT_TRUE(rec.has_value());
  int sheet = 0, wale = 0, out_normal = 0;
  // Sheet piles and wales both use ZTRIAL10, so the form alone does not tell the tables apart. The
  // tie trial that stands between them does: once TTRIAL20 has been met, further ZTRIAL10 rows are
  // wales.
  bool in_wale = false;
  for (const auto& e : rec->entries) {
    if (e.kind == report::ChapterEntry::Kind::directive) {
      if (e.form == "TRI_TITL.PFM") continue;
      if (e.form == "TTRIAL20.PFM") in_wale = true;
      if (e.form == "ZTRIAL10.PFM") ++(in_wale ? wale : sheet);
      continue;
    }
    // Field 21 is the normal case's verdict. Tie rows use the same number, but their TTRIAL20
    // directive comes before their fields and has already set in_wale, so they are not counted.
    if (!in_wale && e.number == 21 && e.text == "OUT") ++out_normal;
  }
  EXPECT_EQ(sheet, 40);
  EXPECT_EQ(wale, 35);
  EXPECT_EQ(out_normal, 39);  // 219.0 down to 181.0 exceed 180.0; 180.0 passes
  const auto trial = dir.lines("DQBL0001.PDT");
  // block counts from 0 and over both tables together: 39 is the fortieth sheet pile, and 40 + 34
  // is the last wale, named 10 + 34 = 44.0.
  EXPECT_EQ(block(trial, "ZTRIAL10.PFM", 39)[0], "99  S39");
  EXPECT_EQ(block(trial, "ZTRIAL10.PFM", 40 + 34)[0], "99  2[ 300 x 90 x 9.0 x 44.0");
  // The summary reports the last row of each table.
  const auto sum = dir.lines("DQBL0000.PDT");
  EXPECT_EQ(block(sum, "YKEKKA10.PFM")[0], "99  前面矢板：S39");
  EXPECT_EQ(block(sum, "HKEKKA10.PFM")[0], "99  2[ 300 x 90 x 9.0 x 44.0");
  EXPECT_EQ(block(sum, "TKEKKA22.PFM")[0], "99  タイブル：TB-1");
}

// Each fault of the inputs stops the report with one box naming the file before any
// chapter is written.
TEST(Faults, EveryFaultStopsBeforeTheFirstChapter) {
  // An entry spoils the folder in one way: it removes a file or replaces one by other lines. The
  // member not in use is nullptr, which the loop tests before it acts.
  struct Case {
    const char* what;
    const char* file;         // the file replaced (nullptr: removed is `remove`)
    std::vector<std::string> lines;
    const char* remove;
    // A part of the expected message box. For messages that come from other readers it is no more
    // than the file's name, which leaves their wording free.
    const char* box;
  };
  const Case cases[] = {
      {"no switch file", nullptr, {}, "T_PROGSW.DAT",
       "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません."},
      {"no run information", nullptr, {}, "CAL_DATA.INF", "CAL_DATA.INF"},
      {"no embedment table", nullptr, {}, "NEIRE.TRL",
       "(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(NEIRE.TRL)がｵｰﾌﾟﾝできません."},
      {"no tie table", nullptr, {}, "HIKAE.TRL",
       "(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(HIKAE.TRL)がｵｰﾌﾟﾝできません."},
      {"no pile summary", nullptr, {}, "ZEPHAL.KEK",
       "(ERROR)-杭反力検討結果ﾌｧｲﾙ(ZEPHAL.KEK)がｵｰﾌﾟﾝできません."},
      {"no tie report data", nullptr, {}, "HIKAE.SIK",
       "(ERROR)-控え工報告書データファイル(HIKAE.SIK)がオープンできません."},
      {"no ZNEIR", "NEIRE.TRL", {"TNYSW,1", "TRLSW,1", "ZDNMN,1,10,\"A\"", "ZSGM1,1,2,3"}, nullptr,
       "(ERROR)-ファイル(NEIRE.TRL)のデータが途中で終わっています.(4行目まで)(ZDNMNかZNEIRの行がありません)"},
      {"case count 0", "NEIRE.TRL", {"TNYSW,1", "TRLSW,0"}, nullptr,
       "(ERROR)-ファイル(NEIRE.TRL)の2行目のTRLSW(0)は1か2でなければなりません."},
      {"a trial line before TRLSW", "NEIRE.TRL", {"TNYSW,1", "ZDNMN,1,10,\"A\"", "TRLSW,1"}, nullptr,
       "(ERROR)-ファイル(NEIRE.TRL)の2行目はZDNMNの行ですが、ここにはTRLSWの行が来るはずです."},
      {"no embedment check", "NEIRE.TRL", {"TNYSW,1", "TRLSW,1", "ZDNMN,1,10,\"A\"", "ZSGM1,1,2,3", "ZNEIR,1,2,3"},
       nullptr, "(ERROR)-ファイル(NEIRE.TRL)のデータが途中で終わっています.(5行目まで)(ZNCHKの行がありません)"},
      {"a seismic tie line under one case", "NEIRE.TRL",
       {"TNYSW,1", "TRLSW,1", "ZDNMN,1,10,\"A\"", "ZSGM1,1,2,3", "ZNEIR,1,2,3", "ZNCHK,2"}, nullptr,
       "(ERROR)-ファイル(HIKAE.TRL)の4行目はT_TA2の行ですが、ここにはT_ELMかHROKSの行が来るはずです."},
      {"a wale line before TIZAI", "HIKAE.TRL", {"HROKS,1.0,\"2[\""}, nullptr,
       "(ERROR)-ファイル(HIKAE.TRL)の1行目はHROKSの行ですが、ここにはTIZAIの行が来るはずです."},
      {"a token that is no number", "HIKAE.TRL",
       {"TIZAI,1,1,\"X\"", "T_ELM,40,1017.88", "T_TA1,100.000,9x8,94,94,86"}, nullptr,
       "(ERROR)-ファイル(HIKAE.TRL)の3行目の値(9x8)が数値ではありません."},
      {"a negative pile-row count", "ZEPHAL.KEK", {"1 1 -2 1 1", "鋼管杭"}, nullptr,
       "(ERROR)-ファイル(ZEPHAL.KEK)の1行目の杭の列数(-2)が負です."},
      {"data after the last line", "ZEPHAL.KEK",
       {"1 1 0 1 1", "鋼管杭", "0.5 0.6", "0.1 0.2"}, nullptr,
       "(ERROR)-ファイル(ZEPHAL.KEK)の4行目に最後の行の後のデータがあります."},
      {"joint lines missing", "ZEPHAL.KEK", {"1 1 0 2 1", "鋼管杭", "0.5 0.6"}, nullptr,
       "(ERROR)-ファイル(ZEPHAL.KEK)のデータが途中で終わっています.(3行目まで)"},
      {"no stability data", nullptr, {}, "GOGAN.SIK", "GOGAN.SIK"},
      {"stability data cut after its header", "GOGAN.SIK",
       {"0 2 2 1 15.0 0.500000 10.100000 2 1 0 1 1"}, nullptr, "GOGAN.SIK"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    // Each entry starts from a complete, working folder, so the one change made afterwards is the
    // sole reason for the stop.
    write_two_cases(dir);
    if (c.remove) fs::remove(dir.path() / c.remove);
    if (c.file) dir.write(c.file, c.lines);
    const auto o = test::run_report(dir.path());
    EXPECT_TRUE(o.stopped) << c.what;
    // The box is searched for the expected text instead of being compared whole, since some
    // entries give just a file name.
    EXPECT_NE(o.box.find(c.box), std::string::npos) << c.what << ": " << o.box;
    // The trial chapter is written before the summary, so its absence shows that the fault was met
    // while the inputs were being read and not halfway through the output.
    EXPECT_FALSE(dir.exists("DQBL0001.PDT")) << c.what;
    EXPECT_FALSE(dir.exists("DQBL0000.PDT")) << c.what;
  }
}

// A stability file of the other case count comes from another run: its seismic checks would
// be left out (or their slots left blank), so the report stops naming both files.
TEST(Faults, AStabilityFileOfAnotherCaseCountStops) {
  struct Case {
    void (*write)(const TempDir&);
    const char* stability;
    const char* box;
  };
  // Both directions are covered: a stability file with fewer cases than the embedment table and
  // one with more. The counts in the message stand in that order, stability file first.
  const Case cases[] = {
      {write_two_cases, "one_case",
       "(ERROR)-ファイル(GOGAN.SIK)の検討ケース数(1)がファイル(NEIRE.TRL)の検討ケース数(2)と合いません."},
      {write_one_case, "two_cases",
       "(ERROR)-ファイル(GOGAN.SIK)の検討ケース数(2)がファイル(NEIRE.TRL)の検討ケース数(1)と合いません."},
  };
  for (const auto& c : cases) {
    TempDir dir;
    c.write(dir);
    // This replaces the matching stability file which the writer has just put there; every other
    // input still agrees, so the case count is the single difference.
    copy_stability_file(dir, c.stability);
    const auto o = test::run_report(dir.path());
    EXPECT_TRUE(o.stopped) << c.stability;
    // The whole box is compared here, since the report itself composes this message and both file
    // names and both counts are part of what is tested.
    EXPECT_EQ(o.box, c.box);
    EXPECT_FALSE(dir.exists("DQBL0001.PDT")) << c.stability;
    EXPECT_FALSE(dir.exists("DQBL0000.PDT")) << c.stability;
  }
}

// Each input cut at the end of every line before its last: a clean stop naming the file,
// never a chapter. (A tie table cut after a complete wale trial is a shorter table.)
TEST(Faults, InputsCutAtEveryLineLeaveNoChapter) {
  // This folder is the source of the complete bytes and is never run. Each cut goes into a folder
  // of its own.
  TempDir whole;
  write_two_cases(whole);
  for (const char* name : {"NEIRE.TRL", "HIKAE.TRL", "ZEPHAL.KEK", "T_PROGSW.DAT"}) {
    const std::string bytes = whole.bytes(name);
    // at walks over the newlines. The one that closes the file has at + 1 equal to the size and
    // ends the loop, so the complete file is not run as if it were cut.
    for (std::size_t at = bytes.find('\n'); at + 1 < bytes.size(); at = bytes.find('\n', at + 1)) {
      // The newline is kept, so the file ends after a whole line and the reader must notice the
      // missing lines, not a broken one.
      const std::string cut = bytes.substr(0, at + 1);
      if (std::string(name) == "HIKAE.TRL" && cut.find("RSGM2") != std::string::npos) continue;
      TempDir dir;
      write_two_cases(dir);
      dir.write_bytes(name, cut);
      const auto o = test::run_report(dir.path());
      EXPECT_TRUE(o.stopped) << name << " cut at " << at;
      // The box has to name the file that was cut, which shows that the reader of that file found
      // the fault, and not a later one that stumbled over its result.
      EXPECT_NE(o.box.find(name), std::string::npos) << o.box;
      EXPECT_FALSE(dir.exists("DQBL0001.PDT")) << name << " cut at " << at;
    }
  }
}


// ---------------------------------------------------------------------------------
// The stability block as the viewer lays it out with the shipped templates: every value
// stands in the slot of its own caption and case column. A template whose slot took the
// neighbouring field (the seismic sliding slot on the normal case's field, say) prints the
// other case's value there and fails here.

// A printed line of a laid-out page: the template's fixed text and the fields by column.
struct PrintedLine {
  // The fixed text is kept twice. Comparing and reporting is done in UTF-8, but columns are worked
  // out on the CP932 form.
  std::string fixed;  // UTF-8
  std::string fixed_cp932;
  // Fields stand in the order in which the layout gives them, not necessarily from left to right;
  // summary_slots sorts them before use.
  std::vector<std::pair<int, std::string>> fields;  // column, UTF-8 text
};

// The lines of the pages of one chapter, page by page, in print order.
std::vector<std::vector<PrintedLine>> printed_pages(const viewzov::Document& doc,
                                                   const std::string& chapter) {
  std::vector<std::vector<PrintedLine>> out;
  for (const auto& page : doc.pages) {
    // A page refers to its chapter by index, so the file name is looked up in the document's
    // chapter list.
    if (doc.chapters[static_cast<std::size_t>(page.chapter)].file != chapter) continue;
    // The map is keyed by line number, which brings the texts into print order however the layout
    // lists them. Lines without any text have no entry and so do not appear in the result.
    std::map<int, PrintedLine> lines;
    for (const auto& t : page.texts) {
      PrintedLine& l = lines[t.line];
      // A negative field number marks the template's own text; anything else is a value filled in
      // from the chapter. The fixed text is assigned, not appended, so a line keeps one piece of
      // it.
      if (t.field < 0) {
        l.fixed = platform::to_utf8(t.cp932);
        l.fixed_cp932 = t.cp932;
      } else {
        l.fields.emplace_back(t.column, platform::to_utf8(t.cp932));
      }
    }
    std::vector<PrintedLine> v;
    for (auto& [n, l] : lines) v.push_back(std::move(l));
    out.push_back(std::move(v));
  }
  return out;
}

// The printed text of a line left of a column, without its blanks: the row's caption.
std::string caption_left_of(const PrintedLine& l, int column) {
  // The walk goes character by character because a column is not a byte or a UTF-8 offset. Whole
  // characters are taken while they start left of the column, so a double-width one is never
  // split.
  std::string cp932;
  int at = 0;
  for (const auto& c : viewzov::split_cp932(l.fixed_cp932)) {
    if (at >= column) break;
    cp932 += c.bytes;
    at += c.width;
  }
  // Only plain blanks are trimmed, and a caption of nothing but blanks comes back empty, which the
  // callers treat as no caption.
  std::string text = platform::to_utf8(cp932);
  const auto a = text.find_first_not_of(' ');
  const auto b = text.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : text.substr(a, b - a + 1);
}

// The column where a case heading stands in a line, or -1.
int heading_column(const PrintedLine& l, const char* heading) {
  // The search runs on the CP932 bytes, and the width of the text before the match is the
  // heading's column. The byte offset itself would not do in general, as printed width and byte
  // count are separate measures.
  const auto at = l.fixed_cp932.find(platform::to_cp932(heading));
  return at == std::string::npos ? -1 : viewzov::print_text_columns(l.fixed_cp932.substr(0, at));
}

// Lays out the folder's chapters with the templates of forms_dir and lists every stability
// caption and case whose slot does not read its value from GOGAN.SIK (or from the summary
// given, when the chapter was written from one).
std::vector<std::string> stability_slot_faults(const fs::path& folder, const fs::path& forms_dir,
                                               const summary::StabilitySummary* given = nullptr) {
  std::vector<std::string> faults;
  summary::StabilitySummary st;
  std::string error;
  // A summary passed in takes the place of the file: the caller has then changed values in memory
  // that GOGAN.SIK does not hold. Without it, a read error is returned as the one fault.
  if (given) {
    st = *given;
  } else if (!summary::read_stability_summary(folder, st, error)) {
    return {error};
  }
  const viewzov::Document doc = viewzov::lay_out_folder({folder, forms_dir});
  // Notices of the layout count as faults too, and they come first in the list.
  for (const auto& n : doc.notices) faults.push_back(viewzov::to_string(n));

  // What each caption's slot must read, case by case.
  auto factor = [](double fs, double required, bool ok) {
    // The text is built with its blanks exactly as the chapter has it, for example 1.445 against
    // 1.200 as "  1.445 ≧  1.200  OK ", because the comparison below does not trim.
    return platform::c_format(ok ? " %6.3lf ≧ %6.3lf  OK " : " %6.3lf ＜ %6.3lf  OUT", fs,
                              required);
  };
  std::vector<std::map<std::string, std::string>> want;  // per level: caption|case -> text
  for (const auto& level : st.levels) {
    std::map<std::string, std::string> m;
    for (std::size_t c = 0; c < level.cases.size(); ++c) {
      const auto& k = level.cases[c];
      const std::string cs = c == 0 ? "|常時" : "|地震時";
      // A level of the whole deck prints the totals handed to the piles instead of safety factors,
      // so it has other captions to look for.
      if (level.whole_deck) {
        m["杭に受け渡す水平力ΣH(kN/m)" + cs] = platform::c_format("%10.1lf", k.sum_h);
        m["杭に受け渡す鉛直力ΣV(kN/m)" + cs] = platform::c_format("%10.1lf", k.sum_v);
      } else {
        // A check that does not govern prints its reason in place of the factor, as a passed
        // check.
        m["滑動の安全率" + cs] = k.slide_governs()
                                   ? factor(k.slide_fs, k.slide_required, k.slide_ok)
                                   : std::string("海側への水平力なし OK ");
        // The order of the questions matters. Whether overturning governs is asked first, so a
        // level without a seaward moment reads OK even where its check point is off the toe; the
        // toe is asked about only after that.
        m["転倒の安全率" + cs] = !k.over_governs()       ? std::string("海側への転倒モーメントなし OK ")
                                 : k.check_point_at_toe() ? factor(k.over_fs, k.over_required, k.over_ok)
                                                          : " 検討点が前趾にありません  OUT";
      }
    }
    want.push_back(std::move(m));
  }

  // Walk the printed lines: a level heading opens a level, a line with the case headings
  // gives the columns, and each value is keyed by its row's caption and its column's case.
  std::vector<std::map<std::string, std::string>> got;
  for (const auto& page : printed_pages(doc, "DQBL0000.PDT")) {
    // The case columns are forgotten at each new page, so a value is never matched against
    // headings that stood on an earlier page.
    int normal_col = -1, seismic_col = -1;
    for (const auto& l : page) {
      for (const auto& [col, text] : l.fields) {
        // Two words are needed to know a level's heading. The reason "検討点が前趾にありません" also contains
        // 検討点, but it has no " m"; the heading's "-1.000 m" does. Both the single level and the
        // whole deck have such a heading.
        if (col < 10 && text.find("検討点") != std::string::npos && text.find(" m") != std::string::npos) {
          got.emplace_back();
        }
      }
      if (l.fields.empty() && heading_column(l, "常  時") >= 0) {
        normal_col = heading_column(l, "常  時");
        seismic_col = heading_column(l, "地震時");
        continue;
      }
      // Values ahead of the first level or of the page's case headings belong to no slot that can
      // be named and are passed over.
      if (got.empty() || normal_col < 0) continue;
      for (const auto& [col, text] : l.fields) {
        const std::string caption = caption_left_of(l, col);
        if (caption.empty()) continue;
        // The case whose heading stands nearest the value's middle.
        const int mid = col + viewzov::print_text_columns(platform::to_cp932(text)) / 2;
        // For example, with the headings at columns 30 and 60, a value centred on 50 is 20 from
        // the first and 10 from the second and counts as seismic. On a one-case page seismic_col
        // is -1, and every value falls to the normal case.
        const bool seismic =
            seismic_col >= 0 && std::abs(mid - seismic_col) < std::abs(mid - normal_col);
        // The text is stored untrimmed, so leading and trailing blanks take part in the
        // comparison. A second value with the same caption and case in one level would replace the
        // first.
        got.back()[caption + (seismic ? "|地震時" : "|常時")] = text;
      }
    }
  }
  // With different counts the levels can't be paired by index, so the mismatch is reported alone
  // instead of as a series of misleading slot faults.
  if (got.size() != want.size()) {
    faults.push_back(std::to_string(got.size()) + " levels printed, " +
                     std::to_string(want.size()) + " in GOGAN.SIK");
    return faults;
  }
  for (std::size_t i = 0; i < want.size(); ++i) {
    // The comparison starts from the wanted slots. Further values printed in the level are not
    // reported here, unlike in slot_faults.
    for (const auto& [key, text] : want[i]) {
      const auto it = got[i].find(key);
      if (it == got[i].end()) {
        faults.push_back("level " + std::to_string(i) + ": no slot for " + key);
      } else if (it->second != text) {
        faults.push_back("level " + std::to_string(i) + ": " + key + " reads \"" + it->second +
                         "\", not \"" + text + "\"");
      }
    }
  }
  return faults;
}

TEST(SummaryLayout, EveryStabilitySlotHoldsTheValueOfItsCaptionAndCase) {
  const fs::path forms = fs::path(KRQ_SOURCE_DIR) / "data" / "forms";
  for (const bool two : {true, false}) {
    SCOPED_TRACE(two ? "two cases" : "one case");
    TempDir dir;
    two ? write_two_cases(dir) : write_one_case(dir);
    ASSERT_FALSE(test::run_report(dir.path()).stopped);
    // The templates used are the ones shipped in data/forms, so a slip in a template fails here
    // although the chapter's own lines are right.
    for (const auto& f : stability_slot_faults(dir.path(), forms)) ADD_FAILURE() << f;
  }
  // The test catches a slot moved to its neighbour: the seismic sliding slot of the
  // template turned onto the normal case's field.
  TempDir dir;
  write_two_cases(dir);
  ASSERT_FALSE(test::run_report(dir.path()).stopped);
  // The change is made to a copy of the whole template folder. The other forms are needed for the
  // layout as well, and the shipped ones must stay as they are.
  const fs::path moved = dir.path() / "forms";
  fs::create_directories(moved);
  for (const auto& e : fs::directory_iterator(forms)) fs::copy_file(e.path(), moved / e.path().filename());
  std::string bytes = platform::read_bytes(moved / "ANKEKK11.PFM").value();
  const auto at = bytes.find("{01}");
  ASSERT_NE(at, std::string::npos);
  // Both slot marks are four bytes long, so the template's remaining text keeps its columns and
  // the captions are still found.
  bytes.replace(at, 4, "{00}");
  ASSERT_TRUE(platform::write_bytes(moved / "ANKEKK11.PFM", bytes));
  const auto faults = stability_slot_faults(dir.path(), moved);
  ASSERT_FALSE(faults.empty());
  // The seismic sliding slot now reads the normal factor 1.445 where 0.991 is wanted. The list
  // must not be empty before its front is taken, which the assertion above sees to.
  EXPECT_NE(faults.front().find("滑動の安全率|地震時"), std::string::npos) << faults.front();
}

// A check whose total does not act seaward (below 0.0005 kN/m or kN·m/m, zero or landward)
// does not govern: its slot says why, with its verdict, in place of the factor of a zero
// total; from 0.0005 up the factor prints. The longest reason, in the seismic column, still
// ends within the page, and each slot still holds its own caption's and case's text.
TEST(SummaryLayout, AStabilityCheckWithoutASeawardTotalSaysWhyInItsSlot) {
  const fs::path forms = fs::path(KRQ_SOURCE_DIR) / "data" / "forms";
  struct Row {
    double total;  // ΣH for sliding and ΣMo for overturning, in both cases
    bool governs;
  };
  // The first two rows stand on either side of the threshold; the others cover an exact zero, a
  // tiny and a large landward total and an ordinary seaward one.
  const Row rows[] = {{0.0005, true}, {0.00049, false}, {0.0, false}, {-0.0001, false},
                      {-20.0, false}, {12.5, true}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.total);
    TempDir dir;
    write_two_cases(dir);
    ASSERT_FALSE(test::run_report(dir.path()).stopped);
    // The inputs are read again so that the totals can be changed in memory. The run before it has
    // shown that the folder itself is in order.
    SummaryInputs in = read_summary_inputs(dir.path());
    ASSERT_FALSE(in.stability.levels.empty());
    // Only the first level's cases are changed, the one that prints safety factors. k is a
    // reference, so the change lands in the inputs that are written below.
    for (auto& k : in.stability.levels.front().cases) {
      k.sum_h = r.total;
      k.sum_mo = r.total;
      // In the fixture this level's overturning slot says that the check point is not at the toe.
      // That reason would hide the factor that a governing row has to show, so sum_mr is set as
      // well.
      k.sum_mr = 150.0;  // about the toe
      if (!r.governs) {
        // The engine's factor of a zero total, which passes.
        k.slide_fs = k.over_fs = 999.999;
        k.slide_ok = k.over_ok = true;
      }
    }
    // The summary is written again over the one from the run, this time from the changed inputs;
    // the trial chapter is left alone.
    write_results_chapter(in, dir.path());
    const auto lines = dir.lines("DQBL0000.PDT");
    const auto at = std::find(lines.begin(), lines.end(), "99  検討点 -1.000 m");
    ASSERT_NE(at, lines.end());
    // The heading and the four fields after it must be there before they are reached through the
    // iterator.
    ASSERT_GE(lines.end() - at, 5);
    for (int c = 0; c < 2; ++c) {
      SCOPED_TRACE(c == 0 ? "常時" : "地震時");
      const auto& k = in.stability.levels.front().cases[static_cast<std::size_t>(c)];
      // The fields follow the heading as 00, 02, 01, 03, that is sliding and overturning of the
      // normal case and then of the seismic one. For c = 1 the offsets are 3 and 4, and the
      // assertions below confirm their numbers 01 and 03.
      const std::string slide = *(at + 1 + 2 * c), over = *(at + 2 + 2 * c);
      ASSERT_EQ(slide.substr(0, 4), "0" + std::to_string(c) + "  ");
      ASSERT_EQ(over.substr(0, 4), "0" + std::to_string(c + 2) + "  ");
      if (r.governs) {
        EXPECT_EQ(slide.find("海側"), std::string::npos) << slide;
        EXPECT_EQ(over.find("海側"), std::string::npos) << over;
        EXPECT_NE(slide.find(platform::c_format("%6.3lf", k.slide_fs)), std::string::npos) << slide;
        EXPECT_NE(over.find(platform::c_format("%6.3lf", k.over_fs)), std::string::npos) << over;
      } else {
        // The first four characters are the field number and its blanks; the rest must be the
        // reason to the letter, with its closing blank.
        EXPECT_EQ(slide.substr(4), "海側への水平力なし OK ");
        EXPECT_EQ(over.substr(4), "海側への転倒モーメントなし OK ");
      }
    }
    // The changed summary is handed over because GOGAN.SIK on disk still has the fixture's totals,
    // and reading it would demand the wrong texts.
    for (const auto& f : stability_slot_faults(dir.path(), forms, &in.stability)) ADD_FAILURE() << f;
  }
}

// ---------------------------------------------------------------------------------
// Every other block of the summary the same way: each printed value is keyed by the block
// heading above it, the pile row, its row's caption and the case column it stands under
// (the negative-friction rows by their Ra and limit columns), and compared with what the
// fixture's numbers must print there. Nothing here knows a field number.

using SlotTexts = std::map<std::string, std::vector<std::string>>;

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  const auto b = s.find_last_not_of(' ');
  return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

// The values of the summary's blocks, as "heading|pile|caption|case" -> texts left to right.
SlotTexts summary_slots(const viewzov::Document& doc) {
  SlotTexts got;
  // These stand outside the page loop, so a block that runs on over a page break keeps its
  // heading, pile number and case columns until a new heading line replaces them.
  std::string heading, pile, prev_caption;
  int first_col = -1, second_col = -1;
  std::string first_case, second_case;
  for (const auto& page : printed_pages(doc, "DQBL0000.PDT")) {
    for (const auto& l : page) {
      if (l.fields.empty()) {
        // A line without fields is one of three things: case headings, the friction table's column
        // headings, or a block heading. The first two set the columns and leave the current block
        // as it is.
        if (heading_column(l, "常  時") >= 0) {
          first_col = heading_column(l, "常  時");
          second_col = heading_column(l, "地震時");
          first_case = "常時";
          second_case = "地震時";
        } else if (heading_column(l, "限界値") >= 0) {
          // The friction table has no case columns. Its Ra and 限界値 columns take their place, so a
          // value and its limit get separate keys.
          first_col = heading_column(l, "Ra");
          second_col = heading_column(l, "限界値");
          first_case = "Ra";
          second_case = "限界値";
        } else if (!trimmed(l.fixed).empty()) {
          // A new block clears the pile number and the columns; otherwise its first values would
          // be filed under the pile and case of the block before it.
          heading = trimmed(l.fixed);
          pile.clear();
          first_col = second_col = -1;
          first_case = second_case = "";
        }
        continue;
      }
      auto fields = l.fields;
      // Pairs sort by column first, which gives the left-to-right order that the caption logic and
      // the expected lists both rely on.
      std::sort(fields.begin(), fields.end());
      std::string line_caption;
      for (std::size_t k = 0; k < fields.size(); ++k) {
        const auto& [col, text] = fields[k];
        std::string caption = caption_left_of(l, col);
        // A run of blanks parts two captions of one line: the nearest one is the value's.
        const auto gap = caption.rfind("  ");
        // Two captions on one line are told apart by at least two blanks between them. The part
        // after the last such gap stands next to the value; single blanks inside a caption are
        // kept.
        if (gap != std::string::npos) caption = trimmed(caption.substr(gap));
        if (caption.empty() && k == 0) {
          // A line whose caption is itself printed data (a member's name, a check's name).
          line_caption = trimmed(text);
          // The bending check has a name on its first line and an empty name on its second. That
          // second line is filed as "曲げモーメント／", so its values don't mix with those of the line
          // above.
          if (line_caption.empty()) line_caption = prev_caption + "／";
          caption = "(title)";
        } else if (caption.empty()) {
          // Later values on a line without printed caption take the name that the first field
          // supplied, such as "根入れの安全率 Ｆs".
          caption = line_caption;
        }
        if (caption == "■ 杭 No.") pile = trimmed(text);
        std::string which = first_case;
        // A value may begin well to the left of its heading, so the border lies a third of the
        // distance before the second one. With headings at 30 and 60, a value starting at column
        // 50 or later belongs to the second.
        if (second_col >= 0 && col >= second_col - (second_col - first_col) / 3) which = second_case;
        // Values with the same key are collected instead of replaced: a stress, its sign, its
        // limit and its verdict become one list in print order.
        got[heading + "|" + pile + "|" + caption + "|" + which].push_back(trimmed(text));
      }
      prev_caption = line_caption.empty() ? caption_left_of(l, fields.front().first) : line_caption;
    }
  }
  return got;
}

// Every slot of `want` that reads otherwise, and every value printed under a heading of
// `want` where none is expected.
std::vector<std::string> slot_faults(const fs::path& folder, const fs::path& forms_dir,
                                     const SlotTexts& want) {
  std::vector<std::string> faults;
  const viewzov::Document doc = viewzov::lay_out_folder({folder, forms_dir});
  for (const auto& n : doc.notices) faults.push_back(viewzov::to_string(n));
  const SlotTexts got = summary_slots(doc);
  // Brackets around each text make blanks, empty texts and the number of values visible in a
  // fault's message.
  auto joined = [](const std::vector<std::string>& v) {
    std::string s;
    for (const auto& t : v) s += "[" + t + "]";
    return s;
  };
  for (const auto& [key, texts] : want) {
    const auto it = got.find(key);
    if (it == got.end()) {
      faults.push_back(key + ": no slot");
    } else if (it->second != texts) {
      faults.push_back(key + " reads " + joined(it->second) + ", not " + joined(texts));
    }
  }
  // Surplus values are judged only under headings the expected table knows. The stability block
  // has no entries in these tables, so it is not reported here; stability_slot_faults covers it.
  std::set<std::string> headings;
  for (const auto& [key, texts] : want) headings.insert(key.substr(0, key.find('|')));
  for (const auto& [key, texts] : got) {
    // This finds a value that should not be there, such as one printed into a slot that ought to
    // be absent. The loop before it can't, as it starts from the wanted keys.
    if (headings.count(key.substr(0, key.find('|'))) && !want.count(key)) {
      faults.push_back(key + " reads " + joined(texts) + " where nothing is expected");
    }
  }
  return faults;
}

// The full-width dash line of a check that does not apply. It has to match character by character;
// the tie lengths and a missing displacement use a shorter line that is written out in the tables.
const char* const dashes = "──────────────";

// Two cases: the sheet pile of kind 2 (moment), SS400 rod of 42 mm, the wale at 210/210,
// two pile rows with the allowable-stress joint.
const SlotTexts two_case_slots = {
    {"１．前面矢板||(title)|", {"前面矢板：鋼管矢板 φ1100"}},
    {"１．前面矢板||最大曲げモーメント(kN･m|常時", {"/m)", "812.345", "≦", "812.345", "OK"}},
    {"１．前面矢板||最大曲げモーメント(kN･m|地震時", {"900.000", "＞", "850.500", "OUT"}},
    {"１．前面矢板||根入れ深度(m)|常時", {"-16.500"}},
    {"１．前面矢板||根入れ深度(m)|地震時", {"-17.250"}},
    {"１．前面矢板||施工根入れ深度(m)|常時", {"-18.000"}},
    {"１．前面矢板||(title)|常時", {"根入れの安全率 Ｆs"}},
    {"１．前面矢板||根入れの安全率 Ｆs|常時", {"Ｆs＝ 1.34 ＜ Ｆ＝1.50  OUT"}},
    {"１．前面矢板||根入れの安全率 Ｆs|地震時", {"Ｆs＝ 1.17 ＜ Ｆ＝1.20  OUT"}},
    {"２．タイ材||(title)|", {"タイロッド：ＳＳ４００ 径：42 mm"}},
    {"２．タイ材||発生応力(N/mm$U2$Z)|常時", {"85", "≦", "86", "OK"}},
    {"２．タイ材||発生応力(N/mm$U2$Z)|地震時", {"128", "≦", "129", "OK"}},
    {"２．タイ材||タイ材長(m)|常時", {"────"}},
    {"２．タイ材||タイ材長(m)|地震時", {"────"}},
    {"２．タイ材||タイ材長 採用値(m)|常時", {"────"}},
    {"３．腹おこし材||(title)|", {"2[ 200 x 80 x 7.5 x 11.0"}},
    {"３．腹おこし材||発生応力(N/mm$U2$Z)|常時", {"70.0", "≦", "140.0", "OK"}},
    {"３．腹おこし材||発生応力(N/mm$U2$Z)|地震時", {"210.0", "≦", "210.0", "OK"}},
    {"５．棚杭||杭の種類：|", {"鋼管杭"}},
    {"５．棚杭||棚変位量(cm)|常時", {"1.523"}},
    {"５．棚杭||棚変位量(cm)|地震時", {"3.046"}},
    {"杭の応力|1|■ 杭 No.|", {"1"}},
    {"杭の応力|1|X =|", {"2.5"}},
    {"杭の応力|1|応力度比 σc/σca+σb/σba|常時", {"0.812 ≦       1.0  OK"}},
    {"杭の応力|1|応力度比 σc/σca+σb/σba|地震時", {dashes}},
    {"杭の応力|1|軸方向力 [引張] (N/mm$U2$Z)|常時", {dashes}},
    {"杭の応力|1|軸方向力 [引張] (N/mm$U2$Z)|地震時", {"12 ≦σta'= 210  OK"}},
    {"杭の応力|1|地表面変位量(cm)|常時", {"1.234"}},
    {"杭の応力|1|地表面変位量(cm)|地震時", {"2.345"}},
    {"杭の応力|1|杭頭高－杭長≦杭頭高－X/β(m)|常時", {"-23.000 ≦  -21.500  OK"}},
    {"杭の応力|1|杭頭高－杭長≦杭頭高－X/β(m)|地震時", {"-23.000 ≦  -22.750  OK"}},
    {"杭の応力|2|■ 杭 No.|", {"2"}},
    {"杭の応力|2|X =|", {"2.5"}},
    {"杭の応力|2|応力度比 σc/σca+σb/σba|常時", {dashes}},
    {"杭の応力|2|応力度比 σc/σca+σb/σba|地震時", {"1.050 ＞       1.0  OUT"}},
    {"杭の応力|2|軸方向力 [引張] (N/mm$U2$Z)|常時", {"145 ＞σta = 140  OUT"}},
    {"杭の応力|2|軸方向力 [引張] (N/mm$U2$Z)|地震時", {dashes}},
    {"杭の応力|2|地表面変位量(cm)|常時", {"0.988"}},
    {"杭の応力|2|地表面変位量(cm)|地震時", {"1.975"}},
    {"杭の応力|2|杭頭高－杭長≦杭頭高－X/β(m)|常時", {"-19.250 ≦  -19.000  OK"}},
    {"杭の応力|2|杭頭高－杭長≦杭頭高－X/β(m)|地震時", {"-19.250 ＞  -19.500  OUT"}},
    {"支持力(kN/本)|1|■ 杭 No.|", {"1"}},
    {"支持力(kN/本)|1|押込み杭|常時", {"900.125 ≦ Ra =1200.0  OK"}},
    {"支持力(kN/本)|1|押込み杭|地震時", {"790.200 ≦ Ra'=1725.0  OK"}},
    {"支持力(kN/本)|1|引抜き杭|常時", {dashes}},
    {"支持力(kN/本)|1|引抜き杭|地震時", {dashes}},
    {"支持力(kN/本)|2|■ 杭 No.|", {"2"}},
    {"支持力(kN/本)|2|押込み杭|常時", {dashes}},
    {"支持力(kN/本)|2|押込み杭|地震時", {"310.000 ≦ Ra'=1725.0  OK"}},
    {"支持力(kN/本)|2|引抜き杭|常時", {"50.000 ≦ Ra = 550.0  OK"}},
    {"支持力(kN/本)|2|引抜き杭|地震時", {dashes}},
    {"負の周面摩擦力(kN)|1|■ 杭 No.|", {"1"}},
    {"負の周面摩擦力(kN)|1|Ra≦Rp/1.2-Rnf,max|Ra", {"1200.0", "≦"}},
    {"負の周面摩擦力(kN)|1|Ra≦Rp/1.2-Rnf,max|限界値", {"1350.5", "OK"}},
    {"負の周面摩擦力(kN)|1|Ra≦σf･Ae-Rnf,max|Ra", {"1200.0", "＞"}},
    {"負の周面摩擦力(kN)|1|Ra≦σf･Ae-Rnf,max|限界値", {"1180.0", "OUT"}},
};

// one_case_allowable_stress_slots builds its keys from this string while the program starts.
// Objects of one source file are initialised in the order in which they are defined, so this
// definition must stay above that table.
const std::string allowable_joint = "杭とフーチングの結合計算（許容応力度法）  (N/mm$U2$Z)";

// The joint block's long heading is put in front of every key, which here begins with the pile
// number. The map is taken by value, so two_case_slots itself stays without the joint entries.
SlotTexts with_joint_slots(SlotTexts m) {
  const std::string j = allowable_joint + "|";
  const std::vector<std::pair<std::string, std::vector<std::string>>> rows = {
      {"1|■ 杭 No.|", {"1"}},
      {"1|垂直支圧応力度|常時", {"5.12 ≦ σca =  7.00  OK"}},
      {"1|垂直支圧応力度|地震時", {dashes}},
      {"1|押し抜きせん断応力度|常時", {"0.95 ＞ τa  =  0.90  OUT"}},
      {"1|押し抜きせん断応力度|地震時", {dashes}},
      {"1|引き抜きせん断応力度|常時", {dashes}},
      {"1|引き抜きせん断応力度|地震時", {"0.12 ≦ τat'=  0.45  OK"}},
      {"1|水平支圧応力度|常時", {"3.50 ≦ σca =  7.00  OK"}},
      {"1|水平支圧応力度|地震時", {"8.10 ≦ σca'= 10.50  OK"}},
      {"1|水平方向押し抜きせん断応力度|常時", {"0.60 ≦ τa  =  0.90  OK"}},
      {"1|水平方向押し抜きせん断応力度|地震時", {dashes}},
      {"2|■ 杭 No.|", {"2"}},
      {"2|垂直支圧応力度|常時", {dashes}},
      {"2|垂直支圧応力度|地震時", {"2.00 ≦ σca'= 10.50  OK"}},
      {"2|押し抜きせん断応力度|常時", {dashes}},
      {"2|押し抜きせん断応力度|地震時", {"0.14 ≦ τa' =  0.68  OK"}},
      {"2|引き抜きせん断応力度|常時", {"0.05 ≦ τat =  0.45  OK"}},
      {"2|引き抜きせん断応力度|地震時", {dashes}},
      {"2|水平支圧応力度|常時", {"1.00 ≦ σca =  7.00  OK"}},
      {"2|水平支圧応力度|地震時", {"2.00 ≦ σca'= 10.50  OK"}},
      {"2|水平方向押し抜きせん断応力度|常時", {dashes}},
      {"2|水平方向押し抜きせん断応力度|地震時", {"0.50 ≦ τa' =  1.35  OK"}},
  };
  for (const auto& [k, v] : rows) m[j + k] = v;
  return m;
}

// One case: U-section sheet pile by stress, a tie rope, the wale, one pile row with the
// limit-state joint (shear, bending and horizontal punching checked).
const SlotTexts one_case_slots = {
    {"１．前面矢板||(title)|", {"前面矢板：U形 500x225x27.6"}},
    {"１．前面矢板||発生応力(N/mm$U2$Z)|常時", {"107.6", "≦", "180.0", "OK"}},
    {"１．前面矢板||根入れ深度(m)|常時", {"-16.000"}},
    {"１．前面矢板||施工根入れ深度(m)|常時", {"-17.500"}},
    {"１．前面矢板||(title)|常時", {"施工根入れ深度の照査(m)"}},
    {"１．前面矢板||施工根入れ深度の照査(m)|常時", {"-17.500 ≦  -16.000  OK"}},
    {"２．タイ材||(title)|", {"タイロープ：R-24"}},
    {"２．タイ材||引張荷重(kN)|常時", {"150.000", "≦", "150.000", "OK"}},
    {"２．タイ材||タイ材長(m)|常時", {"────"}},
    {"２．タイ材||タイ材長 採用値(m)|常時", {"────"}},
    {"３．腹おこし材||(title)|", {"2[ 250 x 90 x 9.0 x 13.0"}},
    {"３．腹おこし材||発生応力(N/mm$U2$Z)|常時", {"49.0", "≦", "140.0", "OK"}},
    {"５．棚杭||杭の種類：|", {"鋼管杭"}},
    {"５．棚杭||棚変位量(cm)|常時", {"0.812"}},
    {"杭の応力|1|■ 杭 No.|", {"1"}},
    {"杭の応力|1|X =|", {"3.0"}},
    {"杭の応力|1|応力度比 σc/σca+σb/σba|常時", {dashes}},
    {"杭の応力|1|軸方向力 [引張] (N/mm$U2$Z)|常時", {"0 ≦σta = 140  OK"}},
    {"杭の応力|1|地表面変位量(cm)|常時", {"────"}},
    {"杭の応力|1|杭頭高－杭長≦杭頭高－X/β(m)|常時", {"-16.000 ≦  -14.250  OK"}},
    {"支持力(kN/本)|1|■ 杭 No.|", {"1"}},
    {"支持力(kN/本)|1|押込み杭|常時", {"10.000 ≦ Ra = 100.0  OK"}},
    {"支持力(kN/本)|1|引抜き杭|常時", {dashes}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|■ 杭 No.|", {"1"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|(title)|常時",
     {"押し抜きせん断／", "引き抜きせん断", "曲げモーメント", "", "水平方向", "押し抜きせん断"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|押し抜きせん断／|常時",
     {"0.85   ≦      1.0    OK $S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|引き抜きせん断|常時", {"$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|曲げモーメント|常時",
     {"1.750 m ＞    1.500 m  OUT$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|曲げモーメント／|常時", {"$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|水平方向|常時", {"＞    0.4 kN/m$U2$Z  OUT"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|押し抜きせん断|常時", {"0.40 kN/m$U2$Z"}},
};

// Two cases on the other layouts: a U-section sheet pile checked by stress that fails in the
// normal case, a タイブル, one pile row with the limit-state joint and all four checks.
void write_two_cases_limit_state(const TempDir& dir) {
  // Starting from the other two-case folder keeps its stability file, run information and
  // switches; the three tables that decide the layout are then replaced.
  write_two_cases(dir);
  // ZNCHK,2 changes the embedment check from safety factors to levels: the design level -18.000 is
  // compared with -16.500 and with -17.250, and passes both.
  dir.write("NEIRE.TRL", {"TNYSW,1", "TRLSW,2", "ZDNMN,0,1340,\"U形 400x170x15.5\"",
                          "ZSGM1,244.310,182.3,180.0", "ZSGM2,281.905,210.4,270.0",
                          "ZNEIR,-16.500,-17.250,-18.000", "ZNCHK,2"});
  // The cable is compared by tension against the third value, 10.000 against 20.000 and 15.000
  // against 30.000; the zeros in the other places would show up if they were taken as limits.
  dir.write_tie_trials({"TIZAI,2,0,\"タイブル\"", "T_ELM,\"TB-1\"", "T_TA1,10.000,0.0,20.000,0.0,0.0",
                        "T_TA2,15.000,0.0,30.000,0.0,0.0",
                        "HROKS,210.0,\"2[ 200 x 80 x 7.5 x 11.0\"", "RSGM1,29.400,70.0,140.0",
                        "RSGM2,88.200,210.0,210.0"});
  // The two cases differ on purpose: the axial forces 300 and -20 give a compression and a tension
  // check, "0 1 0" a pushed and a pulled pile without negative friction. "2 1 1 0" checks
  // horizontal punching in the normal case and leaves dashes in the seismic one. The seismic
  // bending, 2.3 against 2.1, is the one joint check that fails.
  dir.write("ZEPHAL.KEK",
            {"1 1 1 2 1", "鋼管杭", "300.000000 -20.000000", "0.400000 1.0 0.000000 1.0",
             "0.000000 140.000000 30.000000 210.000000", "1.100000 2.200000 -15.000000 -15.500000 -16.000000",
             "0.700000 1.400000", "0 1 0", "400.000000 900.000000 0.000000 1300.000000",
             "0.000000 500.000000 20.000000 750.000000", "0.0 0.0", "0.0 0.0", "1 1 1 1",
             "2 1 1 0", "0.620000 1.0 0.710000 1.0", "1.100000 1.600000 1.300000 2.100000",
             "0.900000 1.600000 2.300000 2.100000", "0.300000 0.380000 0.500000 0.570000"});
}

const SlotTexts two_case_limit_state_slots = {
    {"１．前面矢板||(title)|", {"前面矢板：U形 400x170x15.5"}},
    {"１．前面矢板||発生応力(N/mm$U2$Z)|常時", {"182.3", "＞", "180.0", "OUT"}},
    {"１．前面矢板||発生応力(N/mm$U2$Z)|地震時", {"210.4", "≦", "270.0", "OK"}},
    {"１．前面矢板||根入れ深度(m)|常時", {"-16.500"}},
    {"１．前面矢板||根入れ深度(m)|地震時", {"-17.250"}},
    {"１．前面矢板||施工根入れ深度(m)|常時", {"-18.000"}},
    {"１．前面矢板||(title)|常時", {"施工根入れ深度の照査(m)"}},
    {"１．前面矢板||施工根入れ深度の照査(m)|常時", {"-18.000 ≦  -16.500  OK"}},
    {"１．前面矢板||施工根入れ深度の照査(m)|地震時", {"-18.000 ≦  -17.250  OK"}},
    {"２．タイ材||(title)|", {"タイブル：TB-1"}},
    {"２．タイ材||引張荷重(kN)|常時", {"10.000", "≦", "20.000", "OK"}},
    {"２．タイ材||引張荷重(kN)|地震時", {"15.000", "≦", "30.000", "OK"}},
    {"２．タイ材||タイ材長(m)|常時", {"────"}},
    {"２．タイ材||タイ材長(m)|地震時", {"────"}},
    {"２．タイ材||タイ材長 採用値(m)|常時", {"────"}},
    {"３．腹おこし材||(title)|", {"2[ 200 x 80 x 7.5 x 11.0"}},
    {"３．腹おこし材||発生応力(N/mm$U2$Z)|常時", {"70.0", "≦", "140.0", "OK"}},
    {"３．腹おこし材||発生応力(N/mm$U2$Z)|地震時", {"210.0", "≦", "210.0", "OK"}},
    {"５．棚杭||杭の種類：|", {"鋼管杭"}},
    {"５．棚杭||棚変位量(cm)|常時", {"0.700"}},
    {"５．棚杭||棚変位量(cm)|地震時", {"1.400"}},
    {"杭の応力|1|■ 杭 No.|", {"1"}},
    {"杭の応力|1|X =|", {"2.5"}},
    {"杭の応力|1|応力度比 σc/σca+σb/σba|常時", {"0.400 ≦       1.0  OK"}},
    {"杭の応力|1|応力度比 σc/σca+σb/σba|地震時", {dashes}},
    {"杭の応力|1|軸方向力 [引張] (N/mm$U2$Z)|常時", {dashes}},
    {"杭の応力|1|軸方向力 [引張] (N/mm$U2$Z)|地震時", {"30 ≦σta'= 210  OK"}},
    {"杭の応力|1|地表面変位量(cm)|常時", {"1.100"}},
    {"杭の応力|1|地表面変位量(cm)|地震時", {"2.200"}},
    {"杭の応力|1|杭頭高－杭長≦杭頭高－X/β(m)|常時", {"-16.000 ≦  -15.000  OK"}},
    {"杭の応力|1|杭頭高－杭長≦杭頭高－X/β(m)|地震時", {"-16.000 ≦  -15.500  OK"}},
    {"支持力(kN/本)|1|■ 杭 No.|", {"1"}},
    {"支持力(kN/本)|1|押込み杭|常時", {"400.000 ≦ Ra = 900.0  OK"}},
    {"支持力(kN/本)|1|押込み杭|地震時", {dashes}},
    {"支持力(kN/本)|1|引抜き杭|常時", {dashes}},
    {"支持力(kN/本)|1|引抜き杭|地震時", {"20.000 ≦ Ra'= 750.0  OK"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|■ 杭 No.|", {"1"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|(title)|常時",
     {"押し抜きせん断／", "引き抜きせん断", "押し込み力／", "引き抜き力", "曲げモーメント", "",
      "水平方向", "押し抜きせん断"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|押し抜きせん断／|常時",
     {"0.62   ≦      1.0    OK $S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|押し抜きせん断／|地震時",
     {"0.71   ≦      1.0    OK $S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|引き抜きせん断|常時", {"$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|引き抜きせん断|地震時", {"$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|押し込み力／|常時",
     {"1.100 m ≦    1.600 m  OK $S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|押し込み力／|地震時",
     {"1.300 m ≦    2.100 m  OK $S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|引き抜き力|常時", {"$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|引き抜き力|地震時", {"$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|曲げモーメント|常時",
     {"0.900 m ≦    1.600 m  OK $S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|曲げモーメント|地震時",
     {"2.300 m ＞    2.100 m  OUT$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|曲げモーメント／|常時", {"$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|曲げモーメント／|地震時", {"$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|水平方向|常時", {"≦    0.4 kN/m$U2$Z  OK"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|水平方向|地震時", {"──────────────$S$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|押し抜きせん断|常時", {"0.30 kN/m$U2$Z"}},
    {"杭とフーチングの結合計算（限界状態設計法）|1|押し抜きせん断|地震時", {"$S$Z"}},
};

// One case on the other layouts: a steel-pipe sheet pile checked by its moment, SS400 rods
// that fail, an H-steel pile in tension and pulled out, negative friction and the
// allowable-stress joint with punching shear.
void write_one_case_allowable_stress(const TempDir& dir) {
  // The one-case stability file, run information and the factor 3.0 are kept from write_one_case;
  // what follows replaces the three tables.
  write_one_case(dir);
  // ZNCHK,1 has a pair for each case even in a one-case table. The seismic pair is zero and must
  // not appear on the page.
  dir.write("NEIRE.TRL", {"TNYSW,1", "TRLSW,1", "ZDNMN,2,4100,\"鋼管矢板 φ1100\"",
                          "ZSGM1,812.345,0.0,850.500", "ZNEIR,-16.000,999.900,-17.500",
                          "ZNCHK,1,1.11,1.200,0.00,0.000"});
  dir.write_tie_trials({"TIZAI,1,1,\"ＳＳ４００\"", "T_ELM,40,1017.88", "T_TA1,100.000,98,94,94,86",
                        "HROKS,300.0,\"2[ 250 x 90 x 9.0 x 13.0\"", "RSGM1,29.400,49.0,140.0"});
  // The axial force -10 leads to the tension check, 25 against 140, and the tip equals its X/β
  // point at -12.000, which passes. "1 0 1" is a pulled pile with negative friction: 500.0 exceeds
  // 480.0, while 400.0 stays under 600.0. In the joint, direction 1 checks bearing and punching,
  // and 0.80 exceeds 0.75.
  dir.write("ZEPHAL.KEK",
            {"1 2 1 1 3", "H形鋼杭", "-10.000000 0.000000", "0.000000 1.0 0.000000 1.0",
             "25.000000 140.000000 0.000000 210.000000", "0.450000 0.000000 -12.000000 -12.500000 -12.000000",
             "0.300000 0.000000", "1 0 1", "0.000000 800.000000 0.000000 1200.000000",
             "120.000000 300.000000 0.000000 450.000000", "500.0 480.0", "400.0 600.0",
             "1 0 0 0", "2.500000 6.000000 0.0 0.0", "0.800000 0.750000 0.0 0.0",
             "1.200000 6.000000 0.0 0.0", "0.000000 0.900000 0.0 0.0"});
}

// The moment row's first text is "/m)". It is a field of its own that completes the caption's unit
// "(kN･m", and it stands right of that caption, so it is collected together with the values.
const SlotTexts one_case_allowable_stress_slots = {
    {"１．前面矢板||(title)|", {"前面矢板：鋼管矢板 φ1100"}},
    {"１．前面矢板||最大曲げモーメント(kN･m|常時", {"/m)", "812.345", "≦", "850.500", "OK"}},
    {"１．前面矢板||根入れ深度(m)|常時", {"-16.000"}},
    {"１．前面矢板||施工根入れ深度(m)|常時", {"-17.500"}},
    {"１．前面矢板||(title)|常時", {"根入れの安全率 Ｆs"}},
    {"１．前面矢板||根入れの安全率 Ｆs|常時", {"Ｆs＝ 1.11 ＜ Ｆ＝1.20  OUT"}},
    {"２．タイ材||(title)|", {"タイロッド：ＳＳ４００ 径：40 mm"}},
    {"２．タイ材||発生応力(N/mm$U2$Z)|常時", {"98", "＞", "94", "OUT"}},
    {"２．タイ材||タイ材長(m)|常時", {"────"}},
    {"２．タイ材||タイ材長 採用値(m)|常時", {"────"}},
    {"３．腹おこし材||(title)|", {"2[ 250 x 90 x 9.0 x 13.0"}},
    {"３．腹おこし材||発生応力(N/mm$U2$Z)|常時", {"49.0", "≦", "140.0", "OK"}},
    {"５．棚杭||杭の種類：|", {"H形鋼杭"}},
    {"５．棚杭||棚変位量(cm)|常時", {"0.300"}},
    {"杭の応力|1|■ 杭 No.|", {"1"}},
    {"杭の応力|1|X =|", {"3.0"}},
    {"杭の応力|1|応力度比 σc/σca+σb/σba|常時", {dashes}},
    {"杭の応力|1|軸方向力 [引張] (N/mm$U2$Z)|常時", {"25 ≦σta = 140  OK"}},
    {"杭の応力|1|地表面変位量(cm)|常時", {"0.450"}},
    {"杭の応力|1|杭頭高－杭長≦杭頭高－X/β(m)|常時", {"-12.000 ≦  -12.000  OK"}},
    {"支持力(kN/本)|1|■ 杭 No.|", {"1"}},
    {"支持力(kN/本)|1|押込み杭|常時", {dashes}},
    {"支持力(kN/本)|1|引抜き杭|常時", {"120.000 ≦ Ra = 300.0  OK"}},
    {"負の周面摩擦力(kN)|1|■ 杭 No.|", {"1"}},
    {"負の周面摩擦力(kN)|1|Ra≦Rp/1.2-Rnf,max|Ra", {"500.0", "＞"}},
    {"負の周面摩擦力(kN)|1|Ra≦Rp/1.2-Rnf,max|限界値", {"480.0", "OUT"}},
    {"負の周面摩擦力(kN)|1|Ra≦σf･Ae-Rnf,max|Ra", {"400.0", "≦"}},
    {"負の周面摩擦力(kN)|1|Ra≦σf･Ae-Rnf,max|限界値", {"600.0", "OK"}},
    {allowable_joint + "|1|■ 杭 No.|", {"1"}},
    {allowable_joint + "|1|垂直支圧応力度|常時", {"2.50 ≦ σca =  6.00  OK"}},
    {allowable_joint + "|1|押し抜きせん断応力度|常時", {"0.80 ＞ τa  =  0.75  OUT"}},
    {allowable_joint + "|1|引き抜きせん断応力度|常時", {dashes}},
    {allowable_joint + "|1|水平支圧応力度|常時", {"1.20 ≦ σca =  6.00  OK"}},
    {allowable_joint + "|1|水平方向押し抜きせん断応力度|常時", {dashes}},
};

// The four scopes cross one and two cases with the two joint methods, as each combination uses
// other forms. Each has its own folder and trace, so a fault names the layout it comes from.
TEST(SummaryLayout, EverySlotOfTheSummaryHoldsTheValueOfItsCaptionAndCase) {
  const fs::path forms = fs::path(KRQ_SOURCE_DIR) / "data" / "forms";
  {
    SCOPED_TRACE("two cases");
    TempDir dir;
    write_two_cases(dir);
    ASSERT_FALSE(test::run_report(dir.path()).stopped);
    // This run's table needs the joint entries added; the other three tables hold theirs already.
    for (const auto& f : slot_faults(dir.path(), forms, with_joint_slots(two_case_slots))) {
      ADD_FAILURE() << f;
    }
  }
  {
    SCOPED_TRACE("one case");
    TempDir dir;
    write_one_case(dir);
    ASSERT_FALSE(test::run_report(dir.path()).stopped);
    for (const auto& f : slot_faults(dir.path(), forms, one_case_slots)) ADD_FAILURE() << f;
  }
  {
    SCOPED_TRACE("two cases, limit-state joint");
    TempDir dir;
    write_two_cases_limit_state(dir);
    ASSERT_FALSE(test::run_report(dir.path()).stopped);
    for (const auto& f : slot_faults(dir.path(), forms, two_case_limit_state_slots)) {
      ADD_FAILURE() << f;
    }
  }
  {
    SCOPED_TRACE("one case, allowable-stress joint");
    TempDir dir;
    write_one_case_allowable_stress(dir);
    ASSERT_FALSE(test::run_report(dir.path()).stopped);
    for (const auto& f : slot_faults(dir.path(), forms, one_case_allowable_stress_slots)) {
      ADD_FAILURE() << f;
    }
  }
}

// A slot of a template turned onto its neighbouring field prints that field's value under
// the wrong caption or case, and the test above reports it by its caption and case.
TEST(SummaryLayout, ASlotMovedToItsNeighbourIsFound) {
  struct Case {
    void (*write)(const TempDir&);
    // A reference, so that the large tables are not copied into every entry; the table it names
    // has to live as long as the list of cases.
    const SlotTexts& want;
    const char* form;
    const char* from;
    const char* to;
    // A part of the key that a fault must contain. Entries that begin with "|1|" leave out the
    // joint block's long heading.
    const char* reported;
  };
  const SlotTexts two_case_all = with_joint_slots(two_case_slots);
  // The neighbour's value must read differently in the fixture, or the move could not be noticed.
  // In YKEKKA20 the seismic limit slot moved from 11 to 10 shows 900.000 instead of 850.500, which
  // is seen; the same move for the normal case would exchange 812.345 for 812.345.
  const Case cases[] = {
      {write_two_cases, two_case_all, "YKEKKA20.PFM", "{11}", "{10}", "１．前面矢板||最大曲げモーメント(kN･m|地震時"},
      {write_two_cases, two_case_all, "YKEKKA20.PFM", "{12}", "{02}", "１．前面矢板||根入れ深度(m)|地震時"},
      {write_two_cases, two_case_all, "TKEKKA12.PFM", "{01}", "{00}", "２．タイ材||発生応力(N/mm$U2$Z)|常時"},
      {write_two_cases, two_case_all, "HKEKKA10.PFM", "{01}", "{00}", "３．腹おこし材||発生応力(N/mm$U2$Z)|常時"},
      {write_two_cases, two_case_all, "KKEKKA12.PFM", "{01}", "{00}", "５．棚杭||棚変位量(cm)|地震時"},
      {write_two_cases, two_case_all, "KKEKKA11.PFM", "{03}", "{02}", "杭の応力|1|軸方向力 [引張] (N/mm$U2$Z)|地震時"},
      {write_two_cases, two_case_all, "KKEKKA11.PFM", "{05}", "{04}", "杭の応力|1|地表面変位量(cm)|地震時"},
      {write_two_cases, two_case_all, "KKEKKA13.PFM", "{01}", "{00}", "支持力(kN/本)|1|押込み杭|地震時"},
      {write_two_cases, two_case_all, "KKEKKA14.PFM", "{05}", "{04}", "負の周面摩擦力(kN)|1|Ra≦σf･Ae-Rnf,max|限界値"},
      {write_two_cases, two_case_all, "KKEKKA16.PFM", "{07}", "{06}", "|1|水平支圧応力度|地震時"},
      {write_two_cases_limit_state, two_case_limit_state_slots, "YKEKKA10.PFM", "{11}", "{10}",
       "１．前面矢板||発生応力(N/mm$U2$Z)|地震時"},
      {write_two_cases_limit_state, two_case_limit_state_slots, "TKEKKA22.PFM", "{11}", "{10}",
       "２．タイ材||引張荷重(kN)|地震時"},
      {write_two_cases_limit_state, two_case_limit_state_slots, "KKEKKA18.PFM", "{01}", "{00}",
       "|1|押し抜きせん断／|地震時"},
      {write_one_case_allowable_stress, one_case_allowable_stress_slots, "KKEKKA24.PFM", "{05}",
       "{04}", "負の周面摩擦力(kN)|1|Ra≦σf･Ae-Rnf,max|限界値"},
      {write_one_case_allowable_stress, one_case_allowable_stress_slots, "KKEKKA26.PFM", "{06}",
       "{00}", "|1|水平支圧応力度|常時"},
      {write_one_case_allowable_stress, one_case_allowable_stress_slots, "YKEKKA21.PFM", "{02}",
       "{40}", "１．前面矢板||根入れ深度(m)|常時"},
      {write_one_case, one_case_slots, "YKEKKA11.PFM", "{01}", "{00}", "１．前面矢板||発生応力(N/mm$U2$Z)|常時"},
      {write_one_case, one_case_slots, "TKEKKA23.PFM", "{02}", "{01}", "２．タイ材||タイ材長(m)|常時"},
      {write_one_case, one_case_slots, "KKEKKA21.PFM", "{06}", "{04}", "杭の応力|1|杭頭高－杭長≦杭頭高－X/β(m)|常時"},
      {write_two_cases, two_case_all, "YKEKKA20.PFM", "{13}", "{03}", "１．前面矢板||根入れの安全率 Ｆs|地震時"},
      {write_one_case, one_case_slots, "YKEKKA11.PFM", "{03}", "{40}", "１．前面矢板||施工根入れ深度の照査(m)|常時"},
      {write_one_case, one_case_slots, "KKEKKA28.PFM", "{02}", "{00}", "|1|引き抜きせん断|常時"},
  };
  const fs::path forms = fs::path(KRQ_SOURCE_DIR) / "data" / "forms";
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.form) + " " + c.from + " -> " + c.to);
    TempDir dir;
    c.write(dir);
    ASSERT_FALSE(test::run_report(dir.path()).stopped);
    const fs::path moved = dir.path() / "forms";
    fs::create_directories(moved);
    // All templates are copied, not just the changed one, because the layout looks for every form
    // of the chapters in this one folder.
    for (const auto& e : fs::directory_iterator(forms)) fs::copy_file(e.path(), moved / e.path().filename());
    std::string bytes = platform::read_bytes(moved / c.form).value();
    const auto at = bytes.find(c.from);
    ASSERT_NE(at, std::string::npos);
    // The marks have the same length, so the field changes but its place in the line does not.
    bytes.replace(at, 4, c.to);
    ASSERT_TRUE(platform::write_bytes(moved / c.form, bytes));
    const auto faults =
        slot_faults(dir.path(), moved, c.want);
    // Any fault with the expected key will do, as moving one slot can raise further faults besides
    // it.
    const bool found = std::any_of(faults.begin(), faults.end(), [&](const std::string& f) {
      return f.find(c.reported) != std::string::npos;
    });
    EXPECT_TRUE(found) << faults.size() << " faults, none for " << c.reported;
  }
}

// Tie-rod trials over more than a page: the continued page opens with the table's title and
// its material line before its first trial.
TEST(SummaryLayout, AContinuedTieTrialPageRepeatsItsTitleAndMaterial) {
  TempDir dir;
  write_two_cases(dir);
  std::vector<std::string> trl = {"TIZAI,1,1,\"ＳＳ４００\""};
  // Diameters from 30 to 58 in steps of 2 give 15 trials, enough to run past the end of a page.
  // The section d * d * 3 / 4 loses nothing in integer arithmetic, as an even d makes d * d
  // divisible by 4: 30 gives 675.
  for (int d = 30; d < 60; d += 2) {
    trl.push_back(platform::c_format("T_ELM,%d,%d.00", d, d * d * 3 / 4));
    trl.push_back("T_TA1,100.000,98,94,94,86");
    trl.push_back("T_TA2,150.000,147,141,141,129");
  }
  // The table must end with a wale trial of both cases, or the reader would stop the run on an
  // incomplete file.
  trl.insert(trl.end(), {"HROKS,210.0,\"2[ 200 x 80 x 7.5 x 11.0\"", "RSGM1,29.400,70.0,140.0",
                         "RSGM2,88.200,210.0,210.0"});
  dir.write_tie_trials(trl);
  ASSERT_FALSE(test::run_report(dir.path()).stopped);
  const viewzov::Document doc =
      viewzov::lay_out_folder({dir.path(), fs::path(KRQ_SOURCE_DIR) / "data" / "forms"});
  for (const auto& n : doc.notices) ADD_FAILURE() << viewzov::to_string(n);
  int continued = 0;
  for (const auto& page : printed_pages(doc, "DQBL0001.PDT")) {
    // The page is reduced to its lines with visible text, fixed text and values joined, so that
    // "first", "second" and "third" below mean printed lines and blank ones don't count.
    std::vector<std::string> texts;
    for (const auto& l : page) {
      std::string t = l.fixed;
      for (const auto& f : l.fields) t += f.second;
      if (t.find_first_not_of(' ') != std::string::npos) texts.push_back(t);
    }
    const auto at = std::find_if(texts.begin(), texts.end(), [](const std::string& t) {
      return t.find("＜タイ材計算トライアル結果表＞（つづき）") != std::string::npos;
    });
    // Pages without the continued title are the first page of the table or belong to other tables,
    // and are not examined.
    if (at == texts.end()) continue;
    ++continued;
    EXPECT_EQ(at, texts.begin()) << "the title heads the page";
    // Both following lines are checked for existence before they are read; the material must come
    // second and the first trial's diameter third.
    ASSERT_NE(at + 1, texts.end());
    EXPECT_NE((at + 1)->find("タイロッド：ＳＳ４００"), std::string::npos) << *(at + 1);
    ASSERT_NE(at + 2, texts.end());
    EXPECT_NE((at + 2)->find("径："), std::string::npos) << *(at + 2);
  }
  // Without this the test would pass when no page is continued, since the checks in the loop would
  // never run.
  EXPECT_GE(continued, 1);
}

}  // namespace
}  // namespace krq::summary_report
