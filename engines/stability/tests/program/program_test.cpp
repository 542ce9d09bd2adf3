// GOGAN run as a program in a folder of its own, on GOGAN.CAL fixtures in the desktop
// program's layout and a YIT_HAN.DAT as the tie-member engine writes it. What it writes is
// read back the way the programs after it read it.
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/fixtures.hpp"
#include "../common/support.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/process.hpp"
#include "krq/stability/readers.hpp"

namespace krq::stability::test {
namespace {

namespace fs = std::filesystem;
const fs::path program = fs::path(KRQ_PROGRAM_DIR) / "GOGAN";

struct GoganRun {
  TempDir dir;
  int exit_code = -1;
  std::string errors;
  std::vector<std::string> lines(const char* name) const {
    auto l = platform::read_lines(dir.path() / name);
    return l ? *l : std::vector<std::string>{};
  }
};

void run_gogan(GoganRun& r, const std::vector<std::string>& cal,
               const std::string& yit = "12.500000\r\n20.000000\r\n") {
  r.dir.write("CAL_DATA.INF", {"試験", "業務", "26", "1", "2", "3", "4", "5"});
  r.dir.write("GOGAN.CAL", cal);
  if (!yit.empty()) platform::write_bytes(r.dir.path() / "YIT_HAN.DAT", yit);
  platform::ProcessOptions o;
  o.working_dir = r.dir.path();
  o.null_stdin = true;
  o.stderr_file = r.dir.path() / "stderr.txt";
  const auto out = platform::run_and_wait(program, {}, o);
  ASSERT_TRUE(out.started) << out.error;
  ASSERT_TRUE(out.exited_normally);
  r.exit_code = out.exit_code;
  r.errors = platform::read_bytes(o.stderr_file).value_or("");
}

std::vector<std::string> with(std::vector<std::string> lines, std::size_t at, const std::string& text) {
  lines[at] = text;
  return lines;
}

TEST(Gogan, WritesThePileLoadsAndTheReportData) {
  for (int cases : {1, 2}) {
    SCOPED_TRACE(cases);
    Boxes boxes;
    GoganRun r;
    run_gogan(r, with(two_level_cal(), 3, " " + std::to_string(cases) + "  1  1  1  0  1  1  0 "));
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    EXPECT_EQ(r.lines("KAJYUU.DAT").size(), 10u);
    const auto k = read_kajyuu_dat(r.dir.path() / "KAJYUU.DAT");
    ASSERT_EQ(k.cases.size(), 2u);  // both cases, also with one checked
    EXPECT_EQ(k.cases[1].kind, 1);
    ASSERT_EQ(k.rows.size(), 2u);
    EXPECT_EQ(k.rows[1].case_index, 1);

    const auto sik = read_gogan_sik(r.dir.path() / "GOGAN.SIK");
    EXPECT_EQ(sik.header.cases, cases);
    EXPECT_EQ(sik.header.levels, 1);
    EXPECT_DOUBLE_EQ(sik.header.y[1], 1.0);  // the whole deck at the deck bottom
    ASSERT_EQ(sik.levels.size(), 1u);
    EXPECT_EQ(sik.levels[0].cases.size(), static_cast<std::size_t>(cases));
    EXPECT_EQ(sik.deck.cases.size(), static_cast<std::size_t>(cases));
    // The wall above the water, the deck slab cut at +1.5 (related blocks of the deck).
    EXPECT_EQ(sik.levels[0].weight.count, 1);
    EXPECT_EQ(sik.deck.weight.count, 3);
    EXPECT_EQ(sik.deck.buoyancy.count, 1);
    EXPECT_DOUBLE_EQ(sik.deck.buoyancy.rows[0].j[3], 0.5 * 4.0 * 10.0);  // (24 − 14)·2 m²
    EXPECT_EQ(sik.levels[0].forces.lists[0][0].name, "係船柱");
    // The sheet-pile reaction enters the whole deck only, in kN/m; the pile loads carry
    // it scaled by the pile spacing 2.5.
    bool reaction = false;
    for (const auto& row : sik.deck.cases[0].sums.rows) {
      if (row.name == "矢板反力") {
        reaction = true;
        EXPECT_DOUBLE_EQ(row.v[1].value(), 12.5);
      }
    }
    EXPECT_TRUE(reaction);
    EXPECT_DOUBLE_EQ(sik.deck.cases[0].piles.v[0], 2.5);
    EXPECT_DOUBLE_EQ(k.rows[0].h, sik.deck.cases[0].piles.v[4]);

    // CAL_DATA.INF carries the engine's own start time, the year in two digits.
    const auto info = r.lines("CAL_DATA.INF");
    ASSERT_EQ(info.size(), 8u);
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    EXPECT_EQ(std::stoi(info[2]), tm.tm_year % 100);
    EXPECT_NE(info[3] + info[4] + info[5], "123");
  }
}

TEST(Gogan, LimitStateDesignHandsOnTheTenCategories) {
  Boxes boxes;
  GoganRun r;
  run_gogan(r, with(two_level_cal(), 3, " 2  1  2  1  0  1  1  0 "));
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  EXPECT_EQ(r.lines("KAJYUU.DAT").size(), 30u);
  const auto k = read_kajyuu_dat(r.dir.path() / "KAJYUU.DAT");
  ASSERT_EQ(k.rows.size(), 22u);
  for (int c = 0; c < 2; ++c) {
    double v = 0, h = 0, mr = 0, mo = 0;
    for (int cat = 0; cat < 10; ++cat) {
      const auto& row = k.rows[2 + 2 * cat + c];
      EXPECT_EQ(row.case_index, c);
      v += row.v;
      h += row.h;
      mr += row.mr;
      mo += row.mo;
    }
    // Each scaled value is rounded to 0.001: ten of them differ from the scaled total by
    // at most 0.005.
    EXPECT_NEAR(v, k.rows[c].v, 0.0051);
    EXPECT_NEAR(h, k.rows[c].h, 0.0051);
    EXPECT_NEAR(mr, k.rows[c].mr, 0.0051);
    EXPECT_NEAR(mo, k.rows[c].mo, 0.0051);
  }
  // The sheet-pile reaction is horizontal earth-pressure category 0: 12.5 · 2.5 in it.
  EXPECT_GE(k.rows[2].h, 31.25);
}

TEST(Gogan, ACounterClockwiseBlockGivesTheSameLoads) {
  Boxes boxes;
  GoganRun a, b;
  run_gogan(a, two_level_cal());
  run_gogan(b, with(two_level_cal(), 30, " 6  5  3  4 "));
  ASSERT_EQ(a.exit_code, 0) << a.errors;
  ASSERT_EQ(b.exit_code, 0) << b.errors;
  EXPECT_EQ(a.lines("KAJYUU.DAT"), b.lines("KAJYUU.DAT"));
}

TEST(Gogan, OneCheckLevelIsTheWholeDeckAlone) {
  Boxes boxes;
  auto cal = two_level_cal();
  cal.erase(cal.begin() + 33, cal.begin() + 38);  // the first level
  cal[32] = " 1 ";
  GoganRun r;
  run_gogan(r, cal);
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  const auto sik = read_gogan_sik(r.dir.path() / "GOGAN.SIK");
  EXPECT_EQ(sik.header.levels, 0);
  EXPECT_TRUE(sik.levels.empty());
  EXPECT_EQ(read_kajyuu_dat(r.dir.path() / "KAJYUU.DAT").rows.size(), 2u);
}

TEST(Gogan, TheLastCheckPointMustLieAtTheDeckBottom) {
  struct Case {
    const char* point6;
    int exit_code;
  };
  for (const Case c : {Case{" 0  1.00009 ", 0}, Case{" 0  0.99991 ", 0}, Case{" 0  1.00011 ", 1},
                       Case{" 0  0.99989 ", 1}}) {
    SCOPED_TRACE(c.point6);
    Boxes boxes;
    GoganRun r;
    run_gogan(r, with(two_level_cal(), 24, c.point6));
    EXPECT_EQ(r.exit_code, c.exit_code) << r.errors;
    if (c.exit_code == 1) {
      EXPECT_NE(r.errors.find("最終検討点の高さは、棚底面高と同一高さに設定してください."), std::string::npos)
          << r.errors;
    }
  }
}

TEST(Gogan, ResidualWaterOnlyBelowTheResidualWaterLevel) {
  struct Case {
    const char* water;  // γw, H.W.L., L.W.L., R.W.L.
    int count;
  };
  // The first level's check point is at +2.
  for (const Case c : {Case{" 10.1  1.8  0  2 ", 0}, Case{" 10.1  1.8  0  2.001 ", 1},
                       Case{" 10.1  1.8  2.5  2.8 ", 2}}) {
    SCOPED_TRACE(c.water);
    Boxes boxes;
    GoganRun r;
    run_gogan(r, with(two_level_cal(), 5, c.water));
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const auto sik = read_gogan_sik(r.dir.path() / "GOGAN.SIK");
    EXPECT_EQ(sik.levels[0].water.count, c.count);
  }
}

TEST(Gogan, HydrodynamicPressureOnlyWithTheLayerMethodAndTheSwitch) {
  struct Case {
    const char* method_line;
    const char* switch_line;
    int flag;
  };
  // L.W.L. at +0 is above the first check point only when that lies below it: put the
  // L.W.L. at +2.5 so that both check points are below it.
  for (const Case c : {Case{" 3  0.25  0  0  1  1  1  30  25 ", " 1  0  0 ", 1},
                       Case{" 3  0.25  0  0  1  1  1  30  25 ", " 2  0  0 ", 0},
                       Case{" 2  0.25  0  0  1  1  1  30  25 ", " 1  0  0 ", 0}}) {
    SCOPED_TRACE(std::string(c.method_line) + "/" + c.switch_line);
    Boxes boxes;
    auto cal = with(two_level_cal(), 9, c.method_line);
    cal[10] = c.switch_line;
    cal[5] = " 10.1  2.8  2.5  2.8 ";
    GoganRun r;
    run_gogan(r, cal);
    ASSERT_EQ(r.exit_code, 0) << r.errors;
    const auto sik = read_gogan_sik(r.dir.path() / "GOGAN.SIK");
    EXPECT_EQ(sik.levels[0].dynamic.flag, c.flag);
    EXPECT_EQ(sik.deck.dynamic.flag, c.flag);
    bool row = false;
    for (const auto& s : sik.levels[0].cases[1].sums.rows) row = row || s.name == "動水圧";
    EXPECT_EQ(row, c.flag == 1);
  }
}

TEST(Gogan, FaultsEndTheRunWithExitCode1) {
  struct Case {
    const char* name;
    std::vector<std::string> cal;
    std::string yit;
    const char* message;
  };
  const auto full = two_level_cal();
  auto six = two_level_cal();
  six[32] = " 6 ";
  for (int k = 0; k < 4; ++k) six.insert(six.begin() + 33, {" 4  1 ", "壁体A ", " 2 ", " 2  3 ", " 0.6 "});
  const std::vector<Case> cases = {
      {"μ = 0", with(two_level_cal(), 37, " 0 "), "1\r\n2\r\n",
       "(ERROR)-静止摩擦係数が入力されていません  0.000000"},
      {"no YIT_HAN.DAT", two_level_cal(), "", "(ERROR)-作用力の合計表ファイル(YIT_HAN.DAT)がオープンできません."},
      {"one value in YIT_HAN.DAT", two_level_cal(), "12.5\r\n", "YIT_HAN.DAT"},
      // Found by fuzzing: read as infinity, it went on into the pile loads.
      {"a total beyond the range of a real", two_level_cal(), "1e400\r\n2\r\n",
       "(ERROR)-ファイル(YIT_HAN.DAT)の1行目の数値(1e400)が有限の実数ではありません."},
      {"six check levels", six, "1\r\n2\r\n", "(ERROR)-検討点の数(6)が上限(5)を超えています."},
      {"truncated GOGAN.CAL", std::vector<std::string>(full.begin(), full.begin() + 40),
       "1\r\n2\r\n", "GOGAN.CAL"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Boxes boxes;
    GoganRun r;
    // Outputs of an earlier run: a stopped run leaves none of them to be taken for its own.
    for (const char* o : {"KAJYUU.DAT", "gogan.sik"}) platform::write_bytes(r.dir.path() / o, "earlier run\r\n");
    run_gogan(r, c.cal, c.yit);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.errors.find(c.message), std::string::npos) << r.errors;
    EXPECT_FALSE(fs::exists(r.dir.path() / "KAJYUU.DAT"));
    EXPECT_FALSE(fs::exists(r.dir.path() / "gogan.sik"));
  }
}

// An output that cannot be written stops the run; GOGAN.SIK is complete before CAL_DATA.INF
// is rewritten, so a failed report file leaves the run information as it was.
TEST(Gogan, AnOutputThatCannotBeWrittenIsAnError) {
  for (const char* blocked : {"KAJYUU.DAT", "GOGAN.SIK"}) {
    SCOPED_TRACE(blocked);
    Boxes boxes;
    GoganRun r;
    fs::create_directories(r.dir.path() / blocked / "x");
    run_gogan(r, two_level_cal());
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.errors.find(std::string("(") + blocked + ")"), std::string::npos) << r.errors;
    EXPECT_EQ(r.lines("CAL_DATA.INF")[3], "1");  // not restamped
  }
}

TEST(Readers, AFileEndingEarlyOrRunningOnIsAnError) {
  Boxes boxes;
  GoganRun r;
  run_gogan(r, two_level_cal());
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  auto lines = r.lines("GOGAN.SIK");
  // Cut after every data line: each is an error naming the file, never a silent zero.
  for (std::size_t n = 0; n + 1 < lines.size(); n += 7) {
    std::vector<std::string> cut(lines.begin(), lines.begin() + static_cast<long>(n));
    std::string bytes;
    for (const auto& l : cut) bytes += l + "\r\n";
    platform::write_bytes(r.dir.path() / "CUT.SIK", bytes);
    EXPECT_EQ(stop_code([&] { read_gogan_sik(r.dir.path() / "CUT.SIK"); }), 1) << n;
    EXPECT_NE(boxes.last_text().find("GOGAN.SIK"), std::string::npos);
  }
  platform::write_bytes(r.dir.path() / "K.DAT", "$\r\n2\r\n$\r\n0  0\r\n1  0\r\n$\r\n2\r\n$\r\n0  1  2  3  4\r\n");
  EXPECT_EQ(stop_code([&] { read_kajyuu_dat(r.dir.path() / "K.DAT"); }), 1);
  auto k = r.lines("KAJYUU.DAT");
  k.push_back("0  1  2  3  4");
  std::string bytes;
  for (const auto& l : k) bytes += l + "\r\n";
  platform::write_bytes(r.dir.path() / "K.DAT", bytes);
  EXPECT_EQ(stop_code([&] { read_kajyuu_dat(r.dir.path() / "K.DAT"); }), 1);
}

// A force's name is its whole line, whatever it holds; a sum row's name is the text before
// its last four numbers, blanks inside kept. The header holds five check points, so more
// than four check levels before the whole deck cannot be in the file.
TEST(Readers, NamesWholeAndTheHeadersLimit) {
  Boxes boxes;
  GoganRun r;
  run_gogan(r, two_level_cal());
  ASSERT_EQ(r.exit_code, 0) << r.errors;
  auto lines = r.lines("GOGAN.SIK");
  const std::string name = platform::to_cp932("係船柱");
  int replaced = 0;
  for (auto& l : lines) {
    if (l == name) {
      l = platform::to_cp932(replaced == 0 ? "係船柱 A-1" : "$係船柱");
      ++replaced;
    } else if (l.rfind(name + " ", 0) == 0) {
      l = platform::to_cp932("係船柱 A-1") + l.substr(name.size());
    }
  }
  ASSERT_EQ(replaced, 2);  // the check level's list and the whole deck's
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  platform::write_bytes(r.dir.path() / "NAMES.SIK", bytes);
  const auto sik = read_gogan_sik(r.dir.path() / "NAMES.SIK");
  EXPECT_EQ(sik.levels[0].forces.lists[0][0].name, "係船柱 A-1");
  EXPECT_EQ(sik.deck.forces.lists[0][0].name, "$係船柱");
  bool found = false;
  for (const auto& row : sik.levels[0].cases[0].sums.rows) {
    if (row.name != "係船柱 A-1") continue;
    found = true;
    EXPECT_DOUBLE_EQ(row.v[0].value(), 10.0);  // V of the force
  }
  EXPECT_TRUE(found);

  // Line 5 of the header: five levels and the count of check levels.
  auto five = r.lines("GOGAN.SIK");
  std::size_t data = 0, at = 0;
  for (std::size_t i = 0; i < five.size(); ++i) {
    if (!five[i].empty() && five[i][0] == '$') continue;
    if (++data == 5) at = i;
  }
  for (int n : {4, 5}) {
    SCOPED_TRACE(n);
    auto l = five;
    l[at] = l[at].substr(0, l[at].find_last_of(' ')) + " " + std::to_string(n);
    bytes.clear();
    for (const auto& x : l) bytes += x + "\r\n";
    platform::write_bytes(r.dir.path() / "FIVE.SIK", bytes);
    // Four levels are read on (and the file ends early); five are refused at the header.
    EXPECT_EQ(stop_code([&] { read_gogan_sik(r.dir.path() / "FIVE.SIK"); }), 1);
    EXPECT_EQ(boxes.last_text().find("上限") != std::string::npos, n == 5) << boxes.last_text();
  }
  // A token that is not a finite number.
  auto bad = r.lines("GOGAN.SIK");
  bad[at] = bad[at].substr(0, bad[at].find(' ')) + " inf 0 0 0 1";
  bytes.clear();
  for (const auto& x : bad) bytes += x + "\r\n";
  platform::write_bytes(r.dir.path() / "BAD.SIK", bytes);
  EXPECT_EQ(stop_code([&] { read_gogan_sik(r.dir.path() / "BAD.SIK"); }), 1);
  EXPECT_NE(boxes.last_text().find("数値でない"), std::string::npos) << boxes.last_text();
}

}  // namespace
}  // namespace krq::stability::test
