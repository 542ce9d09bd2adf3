// QUORAB after the real GOGAN on fixture projects: the chapter files of every level and
// case, the chapter numbers handed on in PRT_NO.DAT, and the clean stops on missing or
// damaged files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../../../engines/stability/tests/common/fixtures.hpp"
#include "../common/support.hpp"
#include "krq/platform/process.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/reader.hpp"
#include "krq/revetment_report/job.hpp"

namespace krq::revetment_report::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;
// Both the programs to run and the T_PROGSW.DAT copied into each project come from this directory.
const fs::path program_dir = fs::path(KRQ_PROGRAM_DIR);

// The base project: one check level (+2) and the whole deck (+1).
Lines base_cal(int cases = 2) {
  Lines cal = stability::test::two_level_cal();
  // The first number is the case count; the rest of the line is fixed, so projects of one and two
  // cases differ in nothing else.
  cal[3] = " " + std::to_string(cases) + "  1  1  1  0  1  1  0 ";
  return cal;
}

// The same project with `levels` ordinary check levels (the wall's level repeated) before the
// whole deck.
Lines cal_with_levels(int levels, int cases = 2) {
  Lines cal = base_cal(cases);
  auto at = std::find(cal.begin(), cal.end(), "$ 検討点");
  const Lines wall = {" 4  1 ", "壁体A ", " 2 ", " 2  3 ", " 0.6 "};
  const Lines deck = {" 6  0 ", " 2 ", " 2  5 ", " 0.6 "};
  // The count takes in the whole deck: three check levels give 4, and none gives 1 with only the
  // deck's lines after it.
  Lines checks = {"$ 検討点", " " + std::to_string(levels + 1) + " "};
  for (int i = 0; i < levels; ++i) checks.insert(checks.end(), wall.begin(), wall.end());
  checks.insert(checks.end(), deck.begin(), deck.end());
  auto soil = std::find(cal.begin(), cal.end(), "$ 土質");
  cal.erase(at, soil);
  // The erase invalidates the iterator to the soil heading, so the insertion point is searched for
  // again.
  cal.insert(std::find(cal.begin(), cal.end(), "$ 土質"), checks.begin(), checks.end());
  return cal;
}

// One project in its own temporary directory. calculate() must come first, because QUORAB reads
// the GOGAN.SIK that GOGAN leaves there; the programs run as child processes, and their stderr
// goes to a file that errors() reads back.
struct Folder {
  TempDir dir;
  // GOGAN on the project, then the files the revetment report finds before it runs.
  void calculate(const Lines& cal) {
    dir.write_bytes("CAL_DATA.INF", cp932({"試験", "業務", "26", "12", "17", "8", "5", "9"}));
    dir.write_bytes("GOGAN.CAL", cp932(cal));
    dir.write_bytes("YIT_HAN.DAT", "12.500000\r\n20.000000\r\n");
    // A failed ASSERT leaves only this method, not the test, so callers have to look at
    // HasFatalFailure() before they go on.
    ASSERT_EQ(run("GOGAN"), 0) << errors();
    // copy_file without options fails when the target exists, so a Folder can be calculated only
    // once.
    fs::copy_file(program_dir / "T_PROGSW.DAT", dir.path() / "T_PROGSW.DAT");
    dir.write_bytes("PRT_NO.DAT", "4\r\n");
  }
  int run(const char* program) {
    platform::ProcessOptions o;
    o.working_dir = dir.path();
    o.null_stdin = true;
    o.stderr_file = dir.path() / "stderr.txt";
    const auto out = platform::run_and_wait(program_dir / program, {}, o);
    // EXPECT rather than ASSERT, since a method that returns a value cannot use the fatal form.
    EXPECT_TRUE(out.started && out.exited_normally) << out.error;
    return out.exit_code;
  }
  std::string errors() const { return dir.bytes("stderr.txt"); }  // UTF-8 already
  std::set<std::string> chapters() const {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      const std::string n = e.path().filename().string();
      // The prefix picks out the chapter files and passes over GOGAN.SIK and GOGAN.CAL, which
      // differ in the fourth letter. Directories with such a name count too.
      if (n.rfind("GOGN", 0) == 0) names.insert(n);
    }
    return names;
  }
  // UTF-8 lines.
  Lines lines(const std::string& name) const {
    Lines l = platform::read_lines(dir.path() / name).value_or(Lines{});
    for (auto& x : l) x = platform::to_utf8(x);
    return l;
  }
  static std::string cp932(const Lines& lines) {
    std::string b;
    for (const auto& l : lines) b += platform::to_cp932(l) + "\r\n";
    return b;
  }
};

// The codes 1xx belong to the first case, 2xx to the second, and 300 to the level as a whole. 204
// is expected only with dynamic water. One check level with both cases and no dynamic water gives
// 10 + 9 = 19 files a level, 38 with the deck; one case gives 20.
std::set<std::string> expected_chapters(int levels, int cases, bool dynamic_water) {
  std::set<std::string> names;
  for (int l = 1; l <= levels + 1; ++l) {
    for (int code = 101; code <= 108; ++code) names.insert(report::stability_chapter_file(l, code));
    // The figures' chapters: the summary figure of each case and the division figure.
    names.insert(report::stability_chapter_file(l, 110));
    names.insert(report::stability_chapter_file(l, 300));
    if (cases < 2) continue;
    names.insert(report::stability_chapter_file(l, 210));
    for (int code = 201; code <= 209; ++code) {
      if (code != 204 || dynamic_water) names.insert(report::stability_chapter_file(l, code));
    }
  }
  return names;
}

void expect_sound(const Folder& f) {
  for (const auto& name : f.chapters()) {
    for (const auto& finding : report::check(f.dir.path() / name)) {
      // Non-fatal, so every finding of every chapter is listed in one run.
      ADD_FAILURE() << report::to_string(finding);
    }
  }
}

TEST(Quorab, WritesTheChaptersOfEveryLevelAndNumbersOnFromTheAnchorageReport) {
  struct Case {
    const char* what;
    int levels, cases;
  };
  for (const Case& c : {Case{"sample levels, both cases", 1, 2}, Case{"one case", 1, 1},
                        Case{"the whole deck alone", 0, 2}, Case{"three check levels", 3, 2},
                        Case{"four check levels", 4, 1}}) {
    SCOPED_TRACE(c.what);
    Folder f;
    f.calculate(cal_with_levels(c.levels, c.cases));
    if (::testing::Test::HasFatalFailure()) return;
    ASSERT_EQ(f.run("QUORAB"), 0) << f.errors();
    EXPECT_EQ(f.chapters(), expected_chapters(c.levels, c.cases, false));
    // One number is used up by each level, whatever the number of cases: from 4, three check
    // levels and the deck lead to 8.
    EXPECT_EQ(f.dir.bytes("PRT_NO.DAT"), std::to_string(4 + c.levels + 1) + "\r\n");
    expect_sound(f);
    // Each check level and the whole deck is one chapter, its seismic pages continuing it.
    for (int l = 1; l <= c.levels + 1; ++l) {
      const auto rec = report::read_chapter_file(f.dir.path() / report::stability_chapter_file(l, 101));
      ASSERT_TRUE(rec.has_value());
      const std::string heading = rec->entries.at(1).text;
      // The number must open the heading, and the dot keeps 5 from matching 50. The first level
      // after chapter 4 is "5.".
      EXPECT_EQ(heading.rfind(std::to_string(4 + l) + ".", 0), 0u) << heading;
      // Only the last level, the whole deck, may carry these words in its heading.
      EXPECT_EQ(heading.find("外力及び棚重量") != std::string::npos, l == c.levels + 1) << heading;
    }
  }
}

// Runs the report inside the test process, so that the text of each stop can be compared. GOGAN
// still runs as a program in SetUp, which gives every test a sound project to damage.
struct Stops : ::testing::Test {
  Folder f;
  void SetUp() override {
    f.calculate(base_cal());
    if (::testing::Test::HasFatalFailure()) return;
    frame::set_engine({program_name, program_title});
  }
  std::string run_in_process() {
    return stop_text([&] { run_revetment_report(f.dir.path()); });
  }
  // Holds only while PRT_NO.DAT still has the 4 that calculate() wrote; tests that remove or
  // change that file check the chapters alone.
  void expect_nothing_written() {
    EXPECT_TRUE(f.chapters().empty());
    EXPECT_EQ(f.dir.bytes("PRT_NO.DAT"), "4\r\n");
  }
};

TEST_F(Stops, EachMissingFileIsNamed) {
  struct Case {
    const char* file;
    const char* text;
  };
  // The sound bytes are kept so that each round can put them back.
  const std::string sik = f.dir.bytes("GOGAN.SIK");
  const std::string prt = f.dir.bytes("PRT_NO.DAT");
  const std::string sw = f.dir.bytes("T_PROGSW.DAT");
  const std::string info = f.dir.bytes("CAL_DATA.INF");
  for (const Case& c : {Case{"T_PROGSW.DAT", "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません."},
                        Case{"PRT_NO.DAT", "(ERROR)-帳票番号ファイル(PRT_NO.DAT)がオープンできません."},
                        Case{"CAL_DATA.INF", "CAL_DATA.INF"},
                        Case{"GOGAN.SIK", "(ERROR)-報告書データファイル(GOGAN.SIK)がオープンできません."}}) {
    SCOPED_TRACE(c.file);
    fs::remove(f.dir.path() / c.file);
    EXPECT_NE(run_in_process().find(c.text), std::string::npos);
    EXPECT_TRUE(f.chapters().empty());
    // All four files are restored, whichever was removed, so the next round lacks only its own
    // file.
    f.dir.write_bytes("GOGAN.SIK", sik);
    f.dir.write_bytes("PRT_NO.DAT", prt);
    f.dir.write_bytes("T_PROGSW.DAT", sw);
    f.dir.write_bytes("CAL_DATA.INF", info);
  }
  // The program itself ends with 1 and names the file.
  fs::remove(f.dir.path() / "GOGAN.SIK");
  EXPECT_EQ(f.run("QUORAB"), 1);
  EXPECT_NE(f.errors().find("GOGAN.SIK"), std::string::npos) << f.errors();
}

TEST_F(Stops, AReportDataFileCutAnywhereStopsBeforeAnythingIsWritten) {
  const Lines whole = f.lines("GOGAN.SIK");
  // Guards against a nearly empty file, for which the loop would prove little, and makes the fixed
  // line indexes below valid.
  ASSERT_GT(whole.size(), 20u);
  for (std::size_t n = 0; n < whole.size(); ++n) {
    SCOPED_TRACE(n);
    // Keeps the first n lines: n = 0 is an empty file, and the largest n lacks just the last line.
    // The complete file is never tried here.
    f.dir.write_bytes("GOGAN.SIK", Folder::cp932(Lines(whole.begin(), whole.begin() + static_cast<long>(n))));
    EXPECT_NE(run_in_process().find("GOGAN.SIK"), std::string::npos);
    expect_nothing_written();
  }
  // A line cut short, a token that is not a number, a negative count.
  for (const auto& [at, text] : std::vector<std::pair<std::size_t, std::string>>{
           {1, "0.150000 0.250000 3.000000"},
           {3, "4.000000 nan 0.000000 0.000000 0.000000"},
           {3, "4.000000 1.5x 0.000000 0.000000 0.000000"}}) {
    SCOPED_TRACE(text);
    // Each damage starts from the sound lines, so one bad line at a time is tested. The index
    // counts from 0, so 3 is the fourth line.
    Lines l = whole;
    l[at] = text;
    f.dir.write_bytes("GOGAN.SIK", Folder::cp932(l));
    EXPECT_NE(run_in_process().find("GOGAN.SIK"), std::string::npos);
    expect_nothing_written();
  }
}

// A chapter that cannot be put in place stops the program naming it; the chapters before it
// stay, and PRT_NO.DAT keeps the number the anchorage-work report wrote.
TEST_F(Stops, AChapterThatCannotBeWrittenIsNamed) {
  // A directory that is not empty takes the chapter's name, so no file can be opened or moved
  // there.
  fs::create_directories(f.dir.path() / "GOGN1103.PDT" / "x");
  const std::string text = run_in_process();
  EXPECT_NE(text.find("GOGN1103.PDT"), std::string::npos) << text;
  // Chapters are written in the order of their codes: 1102 is already in place and 1104 is not
  // reached.
  EXPECT_TRUE(f.dir.exists("GOGN1102.PDT"));
  EXPECT_FALSE(f.dir.exists("GOGN1104.PDT"));
  EXPECT_EQ(f.dir.bytes("PRT_NO.DAT"), "4\r\n");
}

TEST_F(Stops, MoreCheckLevelsThanTheHeaderHoldsAndAPrtNoWithoutANumber) {
  Lines l = f.lines("GOGAN.SIK");
  std::string& line5 = l.at(4);
  // Replaces the last value of the fifth line, the number of check levels, with 5. Four is the
  // most accepted, as the four-level case above shows.
  line5 = line5.substr(0, line5.find_last_of(' ')) + " 5";
  f.dir.write_bytes("GOGAN.SIK", Folder::cp932(l));
  const std::string text = run_in_process();
  EXPECT_NE(text.find("GOGAN.SIK"), std::string::npos) << text;
  EXPECT_NE(text.find("5 > 4"), std::string::npos) << text;
  expect_nothing_written();

  // GOGAN.SIK still holds the 5, so a stop that names PRT_NO.DAT shows that the chapter number is
  // read before the levels are checked.
  f.dir.write_bytes("PRT_NO.DAT", "abc\r\n");
  EXPECT_NE(run_in_process().find("PRT_NO.DAT"), std::string::npos);
  EXPECT_TRUE(f.chapters().empty());
}

}  // namespace
}  // namespace krq::revetment_report::test
