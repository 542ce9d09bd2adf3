// The start of a ZEPHAL run in a folder of its own: the inputs are read in their order,
// CHWRITE is created empty once every input is read, and a missing file stops the run
// with its own text before it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../test_support.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/pile_reaction/job.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pile_reaction {
namespace {

namespace fs = std::filesystem;
using test::EngineTest;
using test::TempDir;
using test::expect_stop;

class RunStart : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    dir.write("CAL_DATA.INF", {"題名", "業務", "99", "1", "2", "3", "4", "5"});
    dir.write("T_PROGSW.DAT", {"$ switches", "usr", "3.0", "1.5"});
    dir.write("ZEPHAL.CAL", test::fixture_lines("input", "ZEPHAL.CAL"));
    dir.write("KAJYUU.DAT", test::fixture_lines("input", "KAJYUU.DAT"));
  }
  TempDir dir;
};

TEST_F(RunStart, ReadsTheInputsAndCreatesAnEmptyCheckFile) {
  pile_run run;
  read_run_inputs(dir.path(), run);
  EXPECT_TRUE(run.switches.user_mode());
  EXPECT_DOUBLE_EQ(run.switches.embedment_target, 3.0);
  EXPECT_DOUBLE_EQ(run.switches.joint_target, 1.5);
  EXPECT_EQ(run.in.nominal.count(), 2);
  EXPECT_EQ(run.loads.rows.size(), 2u);
  EXPECT_EQ(frame::run_info().title, "題名");
  EXPECT_NE(frame::run_info().year, 99) << "stamped with the engine's own start time";
  ASSERT_TRUE(fs::exists(dir.path() / "CHWRITE"));
  EXPECT_EQ(fs::file_size(dir.path() / "CHWRITE"), 0u);
}

TEST_F(RunStart, MissingInputsStopTheRun) {
  struct Case {
    const char* remove;
    std::string text;
    bool check_file;  // CHWRITE exists after the stop
  } cases[] = {
      {"CAL_DATA.INF", "(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません.", false},
      {"T_PROGSW.DAT", "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.", false},
      {"ZEPHAL.CAL", "(ERROR)-杭反力計算用ファイル(ZEPHAL.CAL)がオープンできません.", false},
      {"KAJYUU.DAT", "(ERROR)-荷重ファイル(KAJYUU.DAT)がオープンできません.", false},
  };
  for (const Case& c : cases) {
    TempDir d;
    for (const char* name : {"CAL_DATA.INF", "T_PROGSW.DAT", "ZEPHAL.CAL", "KAJYUU.DAT"}) {
      if (std::string(name) != c.remove) fs::copy_file(dir.path() / name, d.path() / name);
    }
    pile_run run;
    expect_stop([&] { read_run_inputs(d.path(), run); }, boxes, c.text);
    EXPECT_EQ(fs::exists(d.path() / "CHWRITE"), c.check_file) << c.remove;
  }
}

}  // namespace
}  // namespace krq::pile_reaction
