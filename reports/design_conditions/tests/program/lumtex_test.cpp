// LUMTEX as a process in a program folder: exit code 0 and its files, exit code 1 and no
// files when the switch file is missing.
#include <gtest/gtest.h>

#include "../support.hpp"
#include "krq/platform/process.hpp"
#include "krq/report/reader.hpp"

namespace krq::design_conditions {
namespace {

namespace fs = std::filesystem;

platform::ProcessOutcome run_lumtex(const test::Folder& dir) {
  fs::copy_file(fs::path(KRQ_PROGRAM_DIR) / "LUMTEX", dir / "LUMTEX");
  platform::ProcessOptions o;
  o.working_dir = dir.path();
  o.null_stdin = true;
  o.stderr_file = dir / "lumtex.err";
  return platform::run_and_wait(dir / "LUMTEX", {}, o);
}

TEST(LumtexProgram, WritesItsChapterAndEndsWithZero) {
  test::Folder dir("dc_program");
  test::write_run_info(dir);
  dir.write_cal_file(test::sample_project());
  dir.copy_shipped("T_PROGSW.DAT");
  const auto outcome = run_lumtex(dir);
  EXPECT_TRUE(outcome.success()) << platform::read_bytes(dir / "lumtex.err").value_or("");
  EXPECT_TRUE(report::check_folder(dir.path()).empty());
  EXPECT_TRUE(fs::exists(dir / "SJOKEN.PZK"));
  // No label of the figure covers another or crosses the frame.
  const auto figure = report::read_figure_file(dir / "SJOKEN.PZK");
  ASSERT_TRUE(figure.has_value());
  EXPECT_EQ(test::label_faults(test::label_boxes(*figure)), "");
}

TEST(LumtexProgram, WithoutTheSwitchFileItEndsWithOneAndWritesNothing) {
  test::Folder dir("dc_program_no_switch");
  test::write_run_info(dir);
  dir.write_cal_file(test::sample_project());
  const auto outcome = run_lumtex(dir);
  EXPECT_FALSE(outcome.success());
  EXPECT_EQ(outcome.exit_code, 1);
  // Boxes are told on standard error in UTF-8.
  EXPECT_NE(platform::read_bytes(dir / "lumtex.err").value_or("").find("(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません."),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "PFMTEMP.TMP"));
  EXPECT_FALSE(fs::exists(dir / "DQBL1000.PDT"));
}

}  // namespace
}  // namespace krq::design_conditions
