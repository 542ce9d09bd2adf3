// The exchange with the choice program: the request is written, GORVANT runs in the
// program folder and its answer is taken only when it names one of the candidates.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "../readers/test_support.hpp"
#include "krq/embedment/choice.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment {
namespace {

using test::EngineTest;
using test::TempDir;
using test::expect_stop;

// Runs in a folder of its own holding a copy of GORVANT, as the engine runs in the
// program folder.
class ChoiceExchange : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    old_ = std::filesystem::current_path();
    const auto program = platform::find_nocase(KRQ_PROGRAM_DIR, "GORVANT");
    if (program) {
      std::filesystem::copy_file(*program, dir_.path() / "GORVANT");
      have_program_ = true;
    }
    std::filesystem::current_path(dir_.path());
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    unsetenv("KRQ_CHOICE");
  }
  TempDir dir_;
  std::filesystem::path old_;
  bool have_program_ = false;
};

TEST_F(ChoiceExchange, TheProgramsAnswerIsTheIndex) {
  if (!have_program_) GTEST_SKIP() << "GORVANT is not built in " << KRQ_PROGRAM_DIR;
  const std::vector<std::string> lines = {" -12.345", " -13.000"};
  setenv("KRQ_CHOICE", "1", 1);
  EXPECT_EQ(ask_choice(1, choice_kind::balance_depth, lines), 1);
  setenv("KRQ_CHOICE", "0", 1);
  EXPECT_EQ(ask_choice(0, choice_kind::balance_depth, lines), 0);
  // An index outside the candidates is not taken.
  setenv("KRQ_CHOICE", "2", 1);
  expect_stop([&] { ask_choice(0, choice_kind::balance_depth, lines); }, boxes,
              "(ERROR)-選択番号(2)が候補の範囲(0～1)外です.");
  // A program that fails leaves the request in the file: its first line, the case index,
  // must not pass for an answer.
  setenv("KRQ_CHOICE", "x", 1);
  expect_stop([&] { ask_choice(1, choice_kind::balance_depth, lines); }, boxes,
              "(ERROR)-選択プログラム(GORVANT)が異常終了しました.");
}

TEST_F(ChoiceExchange, AMissingProgramIsReportedNotTakenForAnAnswer) {
  std::filesystem::remove(dir_.path() / "GORVANT");
  expect_stop([] { ask_choice(0, choice_kind::balance_depth, {"  -1.000", "  -2.000"}); }, boxes,
              "(ERROR)-選択プログラム(GORVANT)が起動できません.");
  // The request was written as the program expects it.
  const auto lines = platform::read_lines(dir_.path() / "GORVANT.DAT");
  ASSERT_TRUE(lines.has_value());
  EXPECT_EQ(*lines, (std::vector<std::string>{"0", "2", "  -1.000", "  -2.000"}));
}

// The choice program itself refuses a request whose last candidate has no line end (a
// level cut inside its number) and writes no answer.
TEST_F(ChoiceExchange, TheProgramRefusesARequestWithoutItsLastLineEnd) {
  if (!have_program_) GTEST_SKIP() << "GORVANT is not built in " << KRQ_PROGRAM_DIR;
  const std::string cut = "0\r\n2\r\n  -1.000\r\n  -2.0";
  dir_.write_bytes("GORVANT.DAT", cut);
  platform::ProcessOptions o;
  o.working_dir = dir_.path();
  o.null_stdin = true;
  o.extra_env["KRQ_CHOICE"] = "1";
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  const auto outcome = platform::run_and_wait(dir_.path() / "GORVANT", {}, o);
  ASSERT_TRUE(outcome.started);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_EQ(platform::read_bytes(dir_.path() / "GORVANT.DAT").value_or(""), cut);
}

// A choice program whose answer file ends inside its number ("12" cut to "1"): the answer is
// refused as a cut file, never taken as candidate 1.
TEST_F(ChoiceExchange, AnAnswerWithoutItsLineEndIsRefused) {
  std::filesystem::remove(dir_.path() / "GORVANT");
  dir_.write_bytes("GORVANT", "#!/bin/sh\nprintf 1 > GORVANT.DAT\n");
  std::filesystem::permissions(dir_.path() / "GORVANT", std::filesystem::perms::owner_all);
  expect_stop([] { ask_choice(0, choice_kind::balance_depth, {"  -1.000", "  -2.000"}); }, boxes,
              "(ERROR)-ファイル(GORVANT.DAT)の最後の行に行末がありません(ファイルが途中で切れています).");
}

}  // namespace
}  // namespace krq::embedment
