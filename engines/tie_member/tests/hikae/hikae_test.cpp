// The program HIKAE in a folder of its own: CAL_DATA.INF, HIKAE.CAL from the desktop
// program's writer, NEIRE.DAT from the embedment engine's writers, a hand-written
// TNZITA.DAT and the shipped catalogues. Its outputs are read back the way the programs
// after it read them, its warnings are answered through KRQ_ANSWERS, and every failure
// ends it with exit code 1 and a box naming what failed.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "../common/project.hpp"
#include "../common/readers.hpp"
#include "../common/support.hpp"
#include "krq/embedment/writers.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/process.hpp"

namespace krq::tie_member {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr double kPi = 3.14159265358979323846;
// The program under test comes from the program folder, while the catalogues are taken from the
// data folder of the source tree.
const fs::path program_dir = KRQ_PROGRAM_DIR;
const fs::path data_dir = fs::path(KRQ_SOURCE_DIR) / "data";

// What the embedment engine hands on, per case.
struct NeireCase {
  // Per metre of wall: the tie load is this times the load width, 85 × 2.0 = 170 kN.
  double reaction;
  double seabed_depth;  // the virtual seabed (free earth support) or row k (curve)
};

// Split layers of each case as TNZITA.DAT levels (deck bottom at -1.0 m).
const std::vector<std::string> tnzita_two = {
    "3",
    "-1.000000 -4.000000 50.000000 60.000000",
    "-4.000000 -8.000000 40.000000 50.000000",
    "-8.000000 -35.000000 62.000000 58.000000",
    "2",
    "-1.000000 -6.000000 35.000000 45.000000",
    "-6.000000 -35.000000 30.000000 40.000000"};

double tan_deg(double a) { return std::tan(a * kPi / 180.0); }

// HIKAE runs as a process of its own, so its boxes can't be recorded in memory as in the other
// tests; their text is looked up in the captured stderr. Each test fills the folder with prepare,
// then calls run, then reads the outputs. The same folder may be prepared and run several times
// within a test.
class HikaeProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(program_dir / "HIKAE", dir.path() / "HIKAE");
    for (const char* f : {"TIRDD.DAT", "TIBL.DAT", "TIKBL.DAT", "TIROP.DAT", "HROKS.DAT"}) {
      fs::copy_file(data_dir / f, dir.path() / f);
    }
    frame::RunInfo info;
    info.title = "試験";
    info.comment = "控え工の試験";
    info.year = 26;
    info.month = 12;
    info.day = 17;
    info.hour = 8;
    info.minute = 5;
    info.second = 9;
    // Kept in memory as well as on disk, so that a test can compare the file byte for byte after
    // the run and put it back after deleting it.
    cal_data = frame::format_cal_data(info);
    dir.write_bytes("CAL_DATA.INF", cal_data);
  }

  // Writes HIKAE.CAL, NEIRE.DAT and TNZITA.DAT for the project.
  void prepare(const core::ProjectData& p, const std::vector<NeireCase>& neire,
               const std::vector<std::string>& tnzita = tnzita_two) {
    dir.write_bytes("HIKAE.CAL", core::format_hikae_cal(p));
    // The depths in NeireCase are measured from the deck bottom, so the reference level has to be
    // the project's before NEIRE.DAT is put together. It is a setting of the test process and
    // stays until the next prepare.
    frame::set_reference_level(p.basic.deckBottomLevel);
    embedment::output_file out("NEIRE.DAT", "x");
    // The load tables of the cases come first and their seabed records or diagrams follow in a
    // second loop. Merging the two loops would interleave the blocks and change the layout of
    // NEIRE.DAT when there are two cases.
    for (std::size_t c = 0; c < neire.size(); ++c) {
      embedment::load_table t;
      t.rows.resize(2);
      // The two rows meet at 3.0 m. No expectation in these tests rests on the row depths; what is
      // followed through to the outputs is the tie reaction set below.
      t.rows[0].depth[1] = t.rows[1].depth[0] = 3.0;
      t.rows[1].depth[1] = 9.0;
      t.tie = neire[c].reaction;
      write_load_table(out, t, 1, embedment::case_caption("$ 矢板反力データ", static_cast<int>(c)));
    }
    for (std::size_t c = 0; c < neire.size(); ++c) {
      // The record has to match the method written to HIKAE.CAL: a diagram for method 2, a virtual
      // seabed otherwise. Either way the depth given by the test is the one a start of 2 must pick
      // up.
      if (p.sheetPile.method != 2) {
        embedment::virtual_seabed_record v;
        v.seabed_depth = neire[c].seabed_depth;
        write_virtual_seabed(out, v, "$ 仮想海底面データ");
      } else {
        // Row k = n + 1 of the diagram is the zero of the moment below the maximum.
        embedment::moment_diagram d;
        d.n = 4;
        d.last = 4;
        d.spare = 5;
        // Rows 0 to 4 lie at 0, 1.5, 3.0, 4.5 and 6.0 m, and row 5, the one spare points to, holds
        // the depth of the test. Taking a neighbouring row would therefore give 6.0 and be
        // noticed.
        for (int k = 0; k < 6; ++k) d.points.push_back({k < 5 ? 1.5 * k : neire[c].seabed_depth, 0, 0});
        write_moment_diagram(out, d, "$ たわみ曲線法最大曲げモーメントデータ");
      }
    }
    out.write(dir.path() / "NEIRE.DAT");
    dir.write("TNZITA.DAT", tnzita);
  }

  // The answers go to the child process through its environment and standard input is null, so a
  // box can't leave the test waiting for someone to type.
  platform::ProcessOutcome run(const std::string& answers = "") {
    platform::ProcessOptions o;
    o.working_dir = dir.path();
    o.null_stdin = true;
    o.stderr_file = dir.path() / "stderr.txt";
    o.extra_env["KRQ_ANSWERS"] = answers;
    return platform::run_and_wait(dir.path() / "HIKAE", {}, o);
  }
  std::string bytes(const char* name) const {
    return platform::read_bytes(dir.path() / name).value_or("");
  }
  std::string errors() const { return bytes("stderr.txt"); }

  TempDir dir;
  std::string cal_data;
};

TEST_F(HikaeProgram, TwoCasesWriteEveryFileTheLaterProgramsRead) {
  core::ProjectData p = test::tie_project();
  p.piles.collapseStart = 2;  // from the virtual seabed of the embedment engine
  prepare(p, {{85.0, 9.5}, {120.0, 10.25}});
  const auto outcome = run();
  ASSERT_TRUE(outcome.success()) << errors();

  // HIKAE.SIK: header, tie rod (55 mm after the second SS400 pass), wale.
  const test::SikContents sik = test::read_sik(bytes("HIKAE.SIK"));
  // The fifth value is the tie kind, by which read_sik chooses the layout of the tie section: 1
  // means three lines of 6, 5 and 6 values. A wrong value here would also upset the lines that
  // follow.
  EXPECT_EQ(sik.header1, (std::vector<std::string>{"1", "1", "2", "1", "1", "1", "1", "1"}));
  EXPECT_EQ(sik.header3, (std::vector<double>{3.25, 0.0})) << "item 22 printed as a level";
  EXPECT_EQ(sik.header4, (std::vector<double>{45.0, 1.5, 40.0, 2.5}));
  EXPECT_EQ(sik.header5, (std::vector<double>{1.33, 0.15, 0.25}));
  EXPECT_EQ(sik.captions, (std::vector<std::string>{"$ タイロッド許容応力データ",
                                                    "$ 腹起こし許容応力データ"}));
  EXPECT_EQ(sik.tie[0], (std::vector<std::string>{"50", "0.020000", "2.000000", "85.000000",
                                                  "120.000000", "2.000000"}));
  // Loads are reaction times load width, 85 × 2.0 = 170 and 120 × 2.0 = 240 kN, and with no
  // inclination the tie carries just that. The last two values are the allowable stresses of the
  // two cases, the second 1.5 times the first.
  EXPECT_EQ(sik.tie[1], (std::vector<std::string>{"0.000000", "170.000000", "240.000000",
                                                  "86.000000", "129.000000"}));
  EXPECT_DOUBLE_EQ(test::num(sik.tie[2][2]), 55.0);
  // The diameter loses 2 × 50 years × 0.02 mm = 2 mm, so 53 mm are left of 55 and the area is
  // 2206.18 mm2. At 170 kN that is about 77 N/mm2, below the 86 allowed.
  EXPECT_NEAR(test::num(sik.tie[2][3]), kPi * 53 * 53 / 4, 0.005);
  // Wale: T = 170 and 240 kN, M = T·l/10 = 34 and 48 kN·m; the normal case governs
  // (34/140 > 48/210). With 3 mm off every face, [ 200 × 80 × 7.5 × 11 keeps
  // Z = 134.3 cm3 and carries 34 kN·m at 126.6 N/mm2; the smaller ones do not.
  const double h = 19.7, b = 7.7, t1 = 0.45, t2 = 0.8;
  const double z = (b * h * h * h - (b - t1) * std::pow(h - 2 * t2, 3)) / (6 * h);
  EXPECT_EQ(sik.wale[0], (std::vector<std::string>{"50", "2.000000", "0.030000", "3.000000",
                                                   "170.000000", "240.000000"}));
  // The third and sixth values repeat the moment and allowable stress of the governing case, here
  // the normal one. The seismic moment is larger, but 48/210 = 0.229 stays below 34/140 = 0.243.
  EXPECT_EQ(sik.wale[1], (std::vector<std::string>{"34.000000", "48.000000", "34.000000",
                                                   "140.000000", "210.000000", "140.000000"}));
  EXPECT_DOUBLE_EQ(test::num(sik.wale[2][0]), 200.0);
  EXPECT_DOUBLE_EQ(test::num(sik.wale[2][3]), 11.0);
  EXPECT_NEAR(test::num(sik.wale[2][5]), z, 0.05);
  // The wale is a pair of channels, so the moment is shared by 2 × Z. The factor 1000 turns kN·m
  // over cm3 into N/mm2.
  EXPECT_NEAR(test::num(sik.wale[2][6]), 34.0 * 1000.0 / (2 * z), 0.1);
  EXPECT_LT(test::num(sik.wale[2][6]), 140.0);

  // HIKAE.TRL: the last tie and wale entries are the members taken.
  const test::TrialContents trl = test::read_trl(bytes("HIKAE.TRL"));
  EXPECT_EQ(trl.heads, std::vector<std::string>{"TIZAI,1,1,\"ＳＳ４００\""});
  EXPECT_EQ(trl.tie_members.back(), "55,2206.18");
  EXPECT_EQ(trl.tie_cases.size(), 2 * trl.tie_members.size());
  EXPECT_EQ(trl.wale_sections.back(), "134.3,\"2[ 200 x 80 x 7.5 x 11.0\"");
  EXPECT_EQ(trl.wale_cases.size(), 2 * trl.wale_sections.size());

  // These are the reactions per metre as they came from NEIRE.DAT, not the tie loads of 170 and
  // 240 kN.
  EXPECT_EQ(bytes("YIT_HAN.DAT"), "85.000000\r\n120.000000\r\n");

  // Collapse lines from the virtual seabed of each case up to the deck bottom.
  const test::CollapsePoints normal = test::read_collapse(bytes("JYO_TOSS.DAT"));
  ASSERT_EQ(normal.points.size(), 4u);
  EXPECT_EQ(normal.points[0], (std::vector<double>{9.5, 0.0}));
  // The levels of TNZITA.DAT become depths below the deck bottom at -1.0 m, so -8.0 is 7.0 m and
  // -4.0 is 3.0 m. From 9.5 m the line crosses 2.5 m at a mean of 60 degrees, 4 m at 45 and 3 m at
  // 55, ending about 7.544 m away.
  const double x1 = (9.5 - 7.0) / tan_deg(60.0);
  const double x2 = x1 + 4.0 / tan_deg(45.0);
  const double x3 = x2 + 3.0 / tan_deg(55.0);
  EXPECT_NEAR(normal.points[1][1], x1, 1e-6);
  EXPECT_NEAR(normal.points[3][1], x3, 1e-6);
  EXPECT_DOUBLE_EQ(normal.points[3][0], 0.0);
  const test::CollapsePoints seismic = test::read_collapse(bytes("JIS_TOSS.DAT"));
  ASSERT_EQ(seismic.points.size(), 3u);
  // The second block of TNZITA.DAT belongs to this case: its layer boundary at -6.0 is 5.0 m deep,
  // and the mean angles are 35 and 40 degrees. The sum is about 13.457 m.
  EXPECT_NEAR(seismic.points[2][1], (10.25 - 5.0) / tan_deg(35.0) + 5.0 / tan_deg(40.0), 1e-6);

  EXPECT_EQ(bytes("CAL_DATA.INF"), cal_data) << "written back as it was read";
}

TEST_F(HikaeProgram, OneCaseHandsOnTheNormalLineTwice) {
  core::ProjectData p = test::tie_project();
  p.basic.caseSelection = 1;
  p.sheetPile.method = 2;
  p.piles.collapseStart = 2;
  // The first four lines are the count and the three layers of the first case, which is a complete
  // file when there is a single case.
  prepare(p, {{85.0, 9.25}}, {tnzita_two.begin(), tnzita_two.begin() + 4});
  ASSERT_TRUE(run().success()) << errors();
  EXPECT_EQ(bytes("YIT_HAN.DAT"), "85.000000\r\n0.000000\r\n");
  EXPECT_FALSE(bytes("JYO_TOSS.DAT").empty());
  EXPECT_EQ(bytes("JIS_TOSS.DAT"), bytes("JYO_TOSS.DAT"));
  EXPECT_EQ(test::read_collapse(bytes("JYO_TOSS.DAT")).points[0],
            (std::vector<double>{9.25, 0.0}))
      << "row k of the deflection-curve diagram";
  const test::TrialContents trl = test::read_trl(bytes("HIKAE.TRL"));
  EXPECT_EQ(trl.tie_cases.size(), trl.tie_members.size()) << "no T_TA2 lines";
  EXPECT_EQ(trl.wale_cases.size(), trl.wale_sections.size()) << "no RSGM2 lines";
  test::read_sik(bytes("HIKAE.SIK"));
}

TEST_F(HikaeProgram, InclinedTieCarriesMoreThanTheWale) {
  // 20 degrees: the tie carries l·R / cos 20° along its axis; the wale takes l·R across
  // the wall whatever the tie's inclination.
  core::ProjectData p = test::tie_project();
  p.tie.inclination = 20.0;
  prepare(p, {{85.0, 9.0}, {120.0, 9.0}});
  ASSERT_TRUE(run().success()) << errors();
  const test::SikContents sik = test::read_sik(bytes("HIKAE.SIK"));
  EXPECT_EQ(sik.header3[1], 20.0);
  EXPECT_EQ(sik.tie[1][0], "20.000000");
  // 170 / cos 20° is about 180.91 kN and, in the next line, 240 / cos 20° about 255.40 kN.
  EXPECT_NEAR(test::num(sik.tie[1][1]), 170.0 / std::cos(20.0 * kPi / 180.0), 0.0005);
  EXPECT_NEAR(test::num(sik.tie[1][2]), 240.0 / std::cos(20.0 * kPi / 180.0), 0.0005);
  EXPECT_EQ(sik.wale[0][4], "170.000000");
  EXPECT_EQ(sik.wale[0][5], "240.000000");
}

TEST_F(HikaeProgram, TheThreeStartDepthsOfTheCollapseLine) {
  struct Case {
    const char* what;
    int method, start;
    double expected;
  };
  const std::vector<Case> cases = {
      {"design seabed, free earth support", 1, 1, 9.0},
      {"design seabed, deflection curve", 2, 1, 9.0},
      {"virtual seabed of free earth support", 1, 2, 11.5},
      {"row k of the deflection curve", 2, 2, 12.75},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    core::ProjectData p = test::tie_project();
    p.sheetPile.method = k.method;
    p.piles.collapseStart = k.start;
    // The depth handed on is 11.5 or 12.75 by method and differs from the 9.0 of the design
    // seabed, so a line started from the wrong source can't match by chance. Both cases get the
    // same depth, which lets one expected value serve both files.
    prepare(p, {{85.0, k.method == 1 ? 11.5 : 12.75}, {120.0, k.method == 1 ? 11.5 : 12.75}});
    ASSERT_TRUE(run().success()) << errors();
    for (const char* f : {"JYO_TOSS.DAT", "JIS_TOSS.DAT"}) {
      EXPECT_EQ(test::read_collapse(bytes(f)).points[0], (std::vector<double>{k.expected, 0.0}))
          << f;
    }
  }
}

TEST_F(HikaeProgram, OtherTieKindsTakeTheirCatalogues) {
  struct Case {
    int kind;
    const char* head;
    const char* name;
  };
  // T = 2.0 × 85 = 170 kN and 2.0 × 120 = 240 kN: the first shipped rows above both are
  // TB-36 (184.8 / 280.9 kN), cable 15.2-3 (206.1 / 313.2 kN), rope WR-36 (214.9 / 326.7).
  for (const Case& k : std::vector<Case>{{2, "TIZAI,2,1,\"タイブル\"", "TB-36"},
                                         {3, "TIZAI,3,1,\"タイケーブル\"", "15.2-3"},
                                         {4, "TIZAI,4,1,\"タイロープ\"", "WR-36"}}) {
    SCOPED_TRACE(k.kind);
    core::ProjectData p = test::tie_project();
    p.tie.kind = k.kind;
    prepare(p, {{85.0, 9.0}, {120.0, 9.0}});
    ASSERT_TRUE(run().success()) << errors();
    const test::SikContents sik = test::read_sik(bytes("HIKAE.SIK"));
    EXPECT_EQ(sik.captions.front(), "$ タイロッド以外許容応力データ");
    EXPECT_EQ(sik.tie[0], (std::vector<std::string>{"85.000000", "120.000000", "2.000000",
                                                    "0.000000", "170.000000", "240.000000"}));
    EXPECT_EQ(sik.tie[1][1], "3.800000");
    // The reader splits the line at blanks, so the name counts as one of the six values only
    // because it has no blank in it. Here it stands bare, while HIKAE.TRL puts it in quotes.
    EXPECT_EQ(sik.tie[1][5], k.name);
    const test::TrialContents trl = test::read_trl(bytes("HIKAE.TRL"));
    EXPECT_EQ(trl.heads.front(), k.head);
    EXPECT_EQ(trl.tie_members.back(), std::string("\"") + k.name + "\"");
  }
}

TEST_F(HikaeProgram, WarningsAreAnsweredThroughTheAnswerList) {
  struct Case {
    const char* what;
    bool rod;  // else the wale
    const char* answers;
    int exit_code;
  };
  // Yes accepts the last member tried. No brings a second box, where ok ends the program with exit
  // code 1 and cancel lets it carry on as if accepted.
  const std::vector<Case> cases = {
      {"rod, yes", true, "yes", 0},          {"rod, no then ok", true, "no,ok", 1},
      {"rod, no then cancel", true, "no,cancel", 0},
      {"wale, yes", false, "yes", 0},        {"wale, no then ok", false, "no,ok", 1},
      {"wale, no then cancel", false, "no,cancel", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    core::ProjectData p = test::tie_project();
    p.tie.rodSteel = 3;
    if (k.rod) {
      // Rods sit at index 0 of the selection although their kind is 1. The larger of the two keeps
      // 23 mm, or 415.48 mm2, and 170 kN on that is about 409 N/mm2, so the table runs out without
      // a fit.
      test::select_only(p.catalogue.tieSelected[0], {1, 2});  // 22 and 25 mm only
    } else {
      // The larger of these two keeps Z = 102.4 cm3 per channel, and 34 kN·m on the pair gives
      // about 166 N/mm2 against the 140 allowed, so the question comes from the wale.
      test::select_only(p.catalogue.waleSelected, {1, 2});
    }
    prepare(p, {{85.0, 9.0}, {120.0, 9.0}});
    // The folder still holds the file of the previous answer list. With it gone, its presence
    // after the run tells whether this run got as far as writing it.
    fs::remove(dir.path() / "YIT_HAN.DAT");
    const auto outcome = run(k.answers);
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.exit_code, k.exit_code) << errors();
    EXPECT_EQ(fs::exists(dir.path() / "YIT_HAN.DAT"), k.exit_code == 0);
    if (k.exit_code == 0) {
      const test::TrialContents trl = test::read_trl(bytes("HIKAE.TRL"));
      // The last row tried stands and is the last of the table.
      if (k.rod) {
        EXPECT_EQ(trl.tie_members.back(), "25,415.48");
      } else {
        EXPECT_EQ(trl.wale_sections.back(), "102.4,\"2[ 150 x 75 x 9.0 x 12.5\"");
      }
    }
  }
}

TEST_F(HikaeProgram, FailuresEndWithAnErrorNamingWhatFailed) {
  struct Case {
    const char* what;
    // Damages one thing in a folder that is otherwise complete, so the error found can be put down
    // to that change.
    std::function<void(const TempDir&)> spoil;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"no HIKAE.CAL", [](const TempDir& d) { fs::remove(d.path() / "HIKAE.CAL"); },
       "(ERROR)-控え工計算用ファイル(HIKAE.CAL)がオープンできません."},
      {"no NEIRE.DAT", [](const TempDir& d) { fs::remove(d.path() / "NEIRE.DAT"); },
       "(ERROR)-根入れデータファイル(NEIRE.DAT)がオープンできません."},
      {"no TNZITA.DAT", [](const TempDir& d) { fs::remove(d.path() / "TNZITA.DAT"); },
       "(ERROR)-崩壊角データファイル(TNZITA.DAT)がオープンできません."},
      {"no CAL_DATA.INF", [](const TempDir& d) { fs::remove(d.path() / "CAL_DATA.INF"); },
       "(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません."},
      {"no TIRDD.DAT", [](const TempDir& d) { fs::remove(d.path() / "TIRDD.DAT"); },
       "(ERROR)-タイロッド標準寸法ファイル(TIRDD.DAT)が見つかりません."},
      {"no HROKS.DAT", [](const TempDir& d) { fs::remove(d.path() / "HROKS.DAT"); },
       "(ERROR)-腹起こしデータファイル(HROKS.DAT)が見つかりません."},
      {"HIKAE.CAL cut at a line end", [](const TempDir& d) {
         const std::string b = platform::read_bytes(d.path() / "HIKAE.CAL").value();
         // Searching back from the middle and keeping the line feed leaves whole lines: if it is
         // at index 99, bytes 0 to 99 stay. The file is short but well formed, which is a
         // different error from a broken line.
         d.write_bytes("HIKAE.CAL", b.substr(0, b.rfind('\n', b.size() / 2) + 1));
       }, "(ERROR)-ファイル(HIKAE.CAL)のデータが途中で終わっています."},
      {"HIKAE.CAL cut inside a line", [](const TempDir& d) {
         const std::string b = platform::read_bytes(d.path() / "HIKAE.CAL").value();
         // One byte more than the cut at a line end, so the file stops after the first byte of a
         // line that has no line end.
         d.write_bytes("HIKAE.CAL", b.substr(0, b.rfind('\n', b.size() / 2) + 2));
       }, "(ERROR)-ファイル(HIKAE.CAL)の最後の行に行末がありません(ファイルが途中で切れています)."},
      {"NEIRE.DAT cut at a line end", [](const TempDir& d) {
         const std::string b = platform::read_bytes(d.path() / "NEIRE.DAT").value();
         d.write_bytes("NEIRE.DAT", b.substr(0, b.rfind('\n', b.size() / 2) + 1));
       }, "(ERROR)-ファイル(NEIRE.DAT)のデータが途中で終わっています."},
      {"NEIRE.DAT cut inside a line", [](const TempDir& d) {
         const std::string b = platform::read_bytes(d.path() / "NEIRE.DAT").value();
         d.write_bytes("NEIRE.DAT", b.substr(0, b.rfind('\n', b.size() / 2) + 2));
       }, "(ERROR)-ファイル(NEIRE.DAT)の最後の行に行末がありません(ファイルが途中で切れています)."},
      {"TNZITA.DAT cut", [](const TempDir& d) { d.write("TNZITA.DAT", {"3", "-1 -4 50 60"}); },
       "(ERROR)-ファイル(TNZITA.DAT)のデータが途中で終わっています."},
      {"no layer from the deck bottom",
       [](const TempDir& d) { d.write("TNZITA.DAT", {"1", "-2 -35 50 60", "1", "-2 -35 50 60"}); },
       "(ERROR)-タイ材位置が検索できません."},
      {"start below every layer",
       [](const TempDir& d) { d.write("TNZITA.DAT", {"1", "-1 -5 50 60", "1", "-1 -35 50 60"}); },
       "(ERROR)-崩壊面立ち上げ位置が検索できません."},
      {"HIKAE.SIK cannot be created",
       [](const TempDir& d) {
         // A directory of the same name can't be opened as a file, whatever rights the test runs
         // with. The earlier file has to go first, because create_directory fails where a regular
         // file already has the name.
         fs::remove(d.path() / "HIKAE.SIK");
         fs::create_directory(d.path() / "HIKAE.SIK");
       },
       "(ERROR)-出力ファイル(HIKAE.SIK)が作成できません."},
      {"JIS_TOSS.DAT cannot be created",
       [](const TempDir& d) {
         fs::remove(d.path() / "JIS_TOSS.DAT");
         fs::create_directory(d.path() / "JIS_TOSS.DAT");
       },
       "(ERROR)-杭の突出長を求める為の座標の書き出しファイル(JIS_TOSS.DAT)がオープンできません."},
      {"YIT_HAN.DAT cannot be created",
       [](const TempDir& d) {
         fs::remove(d.path() / "YIT_HAN.DAT");
         fs::create_directory(d.path() / "YIT_HAN.DAT");
       },
       "(ERROR)-矢板反力用ファイル(YIT_HAN.DAT)がオープンできません."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // Undoes the previous case: remove_all takes a directory left in place of an output as well as
    // a plain file. The inputs that prepare doesn't write are put back in the lines below.
    for (const char* f : {"HIKAE.SIK", "JIS_TOSS.DAT", "YIT_HAN.DAT"}) fs::remove_all(dir.path() / f);
    if (!fs::exists(dir.path() / "CAL_DATA.INF")) dir.write_bytes("CAL_DATA.INF", cal_data);
    for (const char* f : {"TIRDD.DAT", "HROKS.DAT"}) {
      if (!fs::exists(dir.path() / f)) fs::copy_file(data_dir / f, dir.path() / f);
    }
    prepare(test::tie_project(), {{85.0, 9.0}, {120.0, 9.0}});
    // The outputs of an earlier run, whole as far as anyone can tell.
    const char* outputs[] = {"HIKAE.TRL", "HIKAE.SIK", "jyo_toss.dat", "JIS_TOSS.DAT", "YIT_HAN.DAT"};
    // Planted after prepare and before the damage. Once spoil has put a directory under one of
    // these names, a file could no longer be written there.
    for (const char* o : outputs) dir.write_bytes(o, "earlier run\r\n");
    k.spoil(dir);
    const auto outcome = run();
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_NE(errors().find(k.text), std::string::npos) << errors();
    // None of them is left to be taken for this run's, nor truncated to nothing; one that
    // refused its input leaves no output at all.
    const bool refused_input = std::string(k.what).find("cannot be created") == std::string::npos;
    // The two kinds of case are told apart by the words "cannot be created" in their label, so a
    // new case has to keep to that wording. Names that are missing or are directories are passed
    // over.
    for (const char* o : outputs) {
      if (!fs::is_regular_file(dir.path() / o)) continue;
      // After refused input any file still here is a failure. Where an output couldn't be created,
      // files finished before that point may remain, but the next two checks rule out the planted
      // text and an empty file.
      EXPECT_FALSE(refused_input) << o;
      EXPECT_NE(bytes(o), "earlier run\r\n") << o;
      EXPECT_NE(bytes(o), "") << o;
    }
    // Both spellings are removed because they are two separate files on a case-sensitive file
    // system. Left behind, they would be taken for results of the next case.
    for (const char* o : {"HIKAE.TRL", "jyo_toss.dat", "JYO_TOSS.DAT"}) fs::remove(dir.path() / o);
  }
}

}  // namespace
}  // namespace krq::tie_member
