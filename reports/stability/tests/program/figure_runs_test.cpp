// QUORAB's figures after the real GOGAN on variants of the engine's two-level fixture: a
// summary figure for every level and case and a division figure for every level, each shown
// by its chapter and sound in the figure grammar.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../../../engines/stability/tests/common/fixtures.hpp"
#include "../common/support.hpp"
#include "krq/platform/process.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/reader.hpp"
#include "krq/revetment_report/figures.hpp"

namespace krq::revetment_report::test {
namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

std::string cp932_lines(const Lines& lines) {
  std::string b;
  for (const auto& l : lines) b += platform::to_cp932(l) + "\r\n";
  return b;
}

struct GoganRun {
  TempDir dir;
  std::string errors;
  // GOGAN and QUORAB on the project; the exit code of QUORAB.
  int calculate(const Lines& cal) {
    const fs::path bin = KRQ_PROGRAM_DIR;
    dir.write_bytes("CAL_DATA.INF", cp932_lines({"試験", "業務", "26", "12", "17", "8", "5", "9"}));
    dir.write_bytes("GOGAN.CAL", cp932_lines(cal));
    dir.write_bytes("YIT_HAN.DAT", "12.500000\r\n20.000000\r\n");
    dir.write_bytes("PRT_NO.DAT", "4\r\n");
    fs::copy_file(bin / "T_PROGSW.DAT", dir.path() / "T_PROGSW.DAT");
    for (const char* program : {"GOGAN", "QUORAB"}) {
      platform::ProcessOptions o;
      o.working_dir = dir.path();
      o.null_stdin = true;
      o.stderr_file = dir.path() / "stderr.txt";
      const auto out = platform::run_and_wait(bin / program, {}, o);
      EXPECT_TRUE(out.started && out.exited_normally) << out.error;
      errors = dir.bytes("stderr.txt");
      if (out.exit_code != 0) return out.exit_code;
    }
    return 0;
  }
  std::vector<report::FigureCommand> commands(const std::string& figure) const {
    const auto rec = report::read_figure_file(dir.path() / figure);
    EXPECT_TRUE(rec.has_value()) << figure;
    return rec ? rec->commands : std::vector<report::FigureCommand>{};
  }
  int count(const std::string& figure, char letter, const std::string& text = "") const {
    int n = 0;
    for (const auto& c : commands(figure)) {
      n += c.letter == letter && (text.empty() || c.text.find(text) != std::string::npos);
    }
    return n;
  }
};

Lines with_cases(Lines cal, int cases) {
  cal[3] = " " + std::to_string(cases) + "  1  1  1  0  1  1  0 ";
  return cal;
}

// The L.W.L. at +2.5 above both levels (the check level +2 and the deck bottom +1), with the
// layer method and dynamic water.
Lines dynamic_water() {
  Lines cal = stability::test::two_level_cal();
  cal[9] = " 3  0.25  0  0  1  1  1  30  25 ";
  cal[10] = " 1  0  0 ";
  cal[5] = " 10.1  2.8  2.5  2.8 ";
  return cal;
}

// Three normal-case forces: above the check level +2, at it, and below the deck bottom +1.
Lines three_forces() {
  Lines cal = stability::test::two_level_cal();
  const Lines forces = {" 3 ",   "上 ", " 10  0.5  20  3  1 ", "同 ", " 10  1  20  2  1 ",
                        "下 ", " 10  2  20  0.5  1 "};
  cal.erase(cal.begin() + 12, cal.begin() + 15);
  cal.insert(cal.begin() + 12, forces.begin(), forces.end());
  return cal;
}

TEST(QuorabFigures, EveryLevelAndCaseHasItsSoundFigures) {
  struct Case {
    const char* what;
    Lines cal;
    int cases;
  };
  for (const Case& c : {Case{"a level above the R.W.L., both cases", stability::test::two_level_cal(), 2},
                        Case{"one case", with_cases(stability::test::two_level_cal(), 1), 1},
                        Case{"dynamic water", dynamic_water(), 2},
                        Case{"forces above, at and below the levels", three_forces(), 2}}) {
    SCOPED_TRACE(c.what);
    GoganRun r;
    ASSERT_EQ(r.calculate(c.cal), 0) << r.errors;
    for (int k = 0; k < 2; ++k) {
      for (int cs = 0; cs < 2; ++cs) {
        const std::string chapter = report::stability_chapter_file(k + 1, (cs + 1) * 100 + 10);
        ASSERT_EQ(r.dir.exists(chapter), cs < c.cases) << chapter;
        if (cs >= c.cases) {
          EXPECT_FALSE(r.dir.exists(summary_figure_file(k, cs)));
          continue;
        }
        const auto rec = report::read_chapter_file(r.dir.path() / chapter);
        ASSERT_TRUE(rec.has_value());
        EXPECT_EQ(rec->figures(), Lines{summary_figure_file(k, cs)});
        for (const auto& finding : report::check(r.dir.path() / chapter)) {
          ADD_FAILURE() << report::to_string(finding);
        }
      }
      const std::string chapter = report::stability_chapter_file(k + 1, 300);
      const auto rec = report::read_chapter_file(r.dir.path() / chapter);
      ASSERT_TRUE(rec.has_value()) << chapter;
      EXPECT_EQ(rec->figures(), Lines{division_figure_file(k)});
      for (const auto& finding : report::check(r.dir.path() / chapter)) {
        ADD_FAILURE() << report::to_string(finding);
      }
    }
  }
}

TEST(QuorabFigures, WhatEachFigureDrawsFollowsTheLevel) {
  {
    // The check level +2 lies above the R.W.L. +1.5: its division figure has no buoyancy
    // half, the whole deck (+1) has one. No dynamic water without the switch.
    GoganRun r;
    ASSERT_EQ(r.calculate(stability::test::two_level_cal()), 0) << r.errors;
    EXPECT_EQ(r.count("BLK_Z0.PZK", 'K', "（この検討面で浮力は作用しない）"), 1);
    EXPECT_EQ(r.count("BLK_Z1.PZK", 'K', "（この検討面で浮力は作用しない）"), 0);
    EXPECT_EQ(r.count("BLK_Z0.PZK", 'K', "検討点"), 1);
    EXPECT_EQ(r.count("BLK_Z1.PZK", 'K', "検討点"), 0);
    EXPECT_EQ(r.count("SOKTZ01.PZK", 'K', "動水圧"), 0);
  }
  {
    GoganRun r;
    ASSERT_EQ(r.calculate(dynamic_water()), 0) << r.errors;
    EXPECT_EQ(r.count("SOKTZ00.PZK", 'K', "動水圧"), 0);
    EXPECT_EQ(r.count("SOKTZ01.PZK", 'K', "動水圧"), 1);
    EXPECT_EQ(r.count("SOKTZ11.PZK", 'K', "動水圧"), 1);
    // Both levels lie below the R.W.L.: both have their buoyancy half.
    EXPECT_EQ(r.count("BLK_Z0.PZK", 'K', "（この検討面で浮力は作用しない）"), 0);
  }
  {
    // On the check level only the force above it is drawn (a vertical and a horizontal
    // arrow); on the whole deck every force.
    GoganRun r;
    ASSERT_EQ(r.calculate(three_forces()), 0) << r.errors;
    EXPECT_EQ(r.count("SOKTZ00.PZK", 'Y'), 2);
    EXPECT_EQ(r.count("SOKTZ00.PZK", 'K', "上"), 2);
    EXPECT_EQ(r.count("SOKTZ00.PZK", 'K', "同"), 0);
    EXPECT_EQ(r.count("SOKTZ10.PZK", 'Y'), 6);
    EXPECT_EQ(r.count("SOKTZ01.PZK", 'Y'), 0);  // the seismic list is empty
  }
}

}  // namespace
}  // namespace krq::revetment_report::test
