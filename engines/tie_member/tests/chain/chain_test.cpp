// HIKAE on what the engines before it really write: the sample project's inputs from the
// desktop program's writers, varied in cases, sheet-pile method and the start of the
// collapse line, run through BRELUND and NEIRE in a copy of the program folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../common/readers.hpp"
#include "../common/support.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/embedment/neire_dat.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/process.hpp"

namespace krq::tie_member {
namespace {

namespace fs = std::filesystem;

class EngineChain : public test::EngineTest {
 protected:
  void SetUp() override {
    test::EngineTest::SetUp();
    fs::copy(KRQ_PROGRAM_DIR, dir.path(), fs::copy_options::recursive);
  }
  // Starts the program from the copied folder and waits for it to end. Standard input is null so
  // that it can't wait for typing, and the offscreen platform lets a Qt program start where there
  // is no display.
  platform::ProcessOutcome run(const char* program) {
    platform::ProcessOptions o;
    o.working_dir = dir.path();
    o.null_stdin = true;
    o.stderr_file = dir.path() / "stderr.txt";
    o.extra_env["KRQ_ANSWERS"] = "";
    o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
    return platform::run_and_wait(dir.path() / program, {}, o);
  }
  // A missing file reads as empty text, so it shows up as a failed expectation in the reader or
  // comparison that follows, not as an exception here.
  std::string bytes(const char* name) const {
    return platform::read_bytes(dir.path() / name).value_or("");
  }
  test::TempDir dir;
};

TEST_F(EngineChain, HikaeRunsOnTheEnginesOutputsOfTheSampleVariants) {
  struct Case {
    const char* what;
    int cases, method, start;
  };
  const std::vector<Case> variants = {
      {"both cases, free earth support, virtual seabed", 2, 1, 2},
      {"normal case, free earth support, design seabed", 1, 1, 1},
      {"both cases, deflection curve, row k", 2, 2, 2},
      {"normal case, deflection curve, design seabed", 1, 2, 1},
  };
  for (const Case& k : variants) {
    SCOPED_TRACE(k.what);
    core::BatchProject batch;
    std::string message;
    // The sample is opened afresh for each variant, so the three fields changed below don't carry
    // over from the variant before.
    ASSERT_TRUE(core::open_batch_project(dir.path() / "sample.kq2", dir.path(), batch, message))
        << message;
    batch.data.basic.caseSelection = k.cases;
    batch.data.sheetPile.method = k.method;
    batch.data.piles.collapseStart = k.start;
    ASSERT_TRUE(core::write_run_info_file(dir.path(), batch.title, batch.data.basic.jobName,
                                          core::local_run_clock()));
    ASSERT_TRUE(core::write_calc_inputs(batch.data, dir.path()));
    // The folder is shared by the four variants. Without this, a HIKAE that wrote nothing could
    // pass on the files of the previous variant.
    for (const char* f : {"JYO_TOSS.DAT", "JIS_TOSS.DAT", "YIT_HAN.DAT"}) fs::remove(dir.path() / f);
    // The order matters: HIKAE reads the NEIRE.DAT that NEIRE leaves. The assertion stops at the
    // first program that fails, so a later one isn't blamed for it.
    for (const char* program : {"BRELUND", "NEIRE", "HIKAE"}) {
      const auto outcome = run(program);
      ASSERT_TRUE(outcome.success()) << program << "\n" << bytes("stderr.txt");
    }
    const std::string info = bytes("CAL_DATA.INF");

    // The start depth of each case's line, from the project or from NEIRE.DAT.
    frame::set_reference_level(batch.data.basic.deckBottomLevel);
    const auto neire = embedment::read_neire_dat(dir.path() / "NEIRE.DAT", k.cases, k.method != 2);
    const char* files[2] = {"JYO_TOSS.DAT", "JIS_TOSS.DAT"};
    for (int c = 0; c < 2; ++c) {
      // With one case neire has no entry for the second, and both files are held against entry 0.
      const int source = k.cases == 2 ? c : 0;
      // Levels count upwards and depths downwards from the deck bottom: -1.0 and -10.0 would give
      // a depth of 9.0. This value stands for start 1; start 2 replaces it below according to the
      // method.
      double start = batch.data.basic.deckBottomLevel - batch.data.basic.designSeabedLevel;
      if (k.start == 2 && k.method != 2) start = neire[source].seabed.seabed_depth;
      if (k.start == 2 && k.method == 2) {
        start = neire[source].diagram.points[neire[source].diagram.spare].depth;
      }
      const test::CollapsePoints line = test::read_collapse(bytes(files[c]));
      ASSERT_GE(line.points.size(), 2u) << files[c];
      // Half a unit of the sixth decimal, the most that printing the depth with six decimals can
      // move it.
      EXPECT_NEAR(line.points[0][0], start, 5e-7) << files[c];
      EXPECT_NEAR(line.points.back()[0], 0.0, 1e-5) << "the line ends at the deck bottom";
      for (std::size_t p = 1; p < line.points.size(); ++p) {
        EXPECT_GT(line.points[p][1], line.points[p - 1][1]) << "the line leans back as it rises";
      }
    }
    if (k.cases == 1) {
      EXPECT_EQ(bytes("JIS_TOSS.DAT"), bytes("JYO_TOSS.DAT"));
    }
    // The result isn't needed: the reader itself records a failure when a line has the wrong
    // number of values or lines are left over.
    test::read_sik(bytes("HIKAE.SIK"));
    const test::TrialContents trl = test::read_trl(bytes("HIKAE.TRL"));
    EXPECT_EQ(trl.tie_cases.size(), trl.tie_members.size() * k.cases);
    EXPECT_EQ(trl.wale_cases.size(), trl.wale_sections.size() * k.cases);
    auto yit = platform::read_lines(dir.path() / "YIT_HAN.DAT").value_or(std::vector<std::string>{});
    ASSERT_EQ(yit.size(), 2u);
    EXPECT_NEAR(std::strtod(yit[0].c_str(), nullptr), neire[0].reaction.tie, 5e-7);
    if (k.cases == 1) {
      // The second line is there even with one case, as a zero, so its reader can take two lines
      // either way.
      EXPECT_EQ(yit[1], "0.000000");
    }
    EXPECT_EQ(bytes("CAL_DATA.INF"), info) << "HIKAE writes CAL_DATA.INF back as it read it";
  }
}

}  // namespace
}  // namespace krq::tie_member
