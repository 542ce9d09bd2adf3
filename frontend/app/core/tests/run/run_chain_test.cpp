// The engine chain with stub programs, and the print decision.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "krq/core/run_chain.hpp"
#include "stub_engine.hpp"

namespace fs = std::filesystem;
using namespace krq::core;
namespace platform = krq::platform;

namespace {

// A test name as one folder name (parameterised names hold a "/").
std::string safe_name(std::string name) {
  for (char& ch : name) {
    // Left in place, the slash would split the name into nested folders, and TearDown would delete
    // only the inner one.
    if (ch == '/') ch = '_';
  }
  return name;
}

// Copies the chain into strings so that it compares directly with the lists of started programs.
std::vector<std::string> all_programs() {
  return {engine_chain.begin(), engine_chain.end()};
}

// Stands in for the window: it records what the controller asks for and replies with preset
// values. Both write hooks return true without creating a file, so the tests put the files they
// need into the folder themselves.
struct RecordingHooks : RunHooks {
  std::vector<bool> window;  // every enable/disable, in order
  std::vector<Message> messages;
  std::vector<std::string> boxes;
  std::vector<std::string> output;
  bool channel = false;
  platform::BoxAnswer answer = platform::BoxAnswer::no;

  bool write_project_file(const fs::path&) override { return true; }
  bool write_added_sheet_piles(const fs::path&) override { return true; }
  std::string project_title() const override { return "無題"; }
  void set_window_enabled(bool e) override { window.push_back(e); }
  void show_message(const Message& m) override { messages.push_back(m); }
  bool use_box_channel() const override { return channel; }
  platform::BoxAnswer answer_engine_box(const platform::BoxRequest& b) override {
    // Caption and text are joined by "|" so that one string comparison covers both.
    boxes.push_back(b.caption + "|" + b.text);
    return answer;
  }
  void engine_output(const std::string& line) override { output.push_back(line); }
};

// Gives each test its own folder, named by process id and test name, so tests running in parallel
// processes do not disturb each other.
class ChainTest : public ::testing::Test {
 protected:
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("krq_chain_" + std::to_string(::getpid()) + "_" +
           safe_name(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Clears what an aborted run with the same process id may have left behind.
    fs::remove_all(dir);
    fs::create_directories(dir);
    // The temporary stream closes at the end of the statement, so the file is complete before a
    // chain starts. A finished chain keeps this file and a stopped one loses it.
    std::ofstream(dir / "CAL_FILE.DAT") << "project as calculated\r\n";
  }
  void TearDown() override { fs::remove_all(dir); }
};

TEST_F(ChainTest, AllProgramsEndingWithZeroRunInChainOrder) {
  stub::make_program_folder(dir, all_programs());
  RecordingHooks hooks;
  RunResult r = run_engine_chain(dir, hooks);
  EXPECT_TRUE(r.ok());
  EXPECT_EQ(r.started, all_programs());
  EXPECT_EQ(stub::starts(dir), all_programs());
  // Exactly one disable followed by one enable. The stop cases below check only the first and last
  // entries.
  EXPECT_EQ(hooks.window, (std::vector<bool>{false, true}));
  EXPECT_TRUE(hooks.messages.empty());
  EXPECT_TRUE(fs::exists(dir / "CAL_FILE.DAT"));
}

// Each way a chain can stop: the programs after the stop never start, the window is
// usable again, CAL_FILE.DAT is gone, and a box names the program unless the engine has
// given its own (exit code 1).
struct StopCase {
  const char* name;
  const char* plan;
  const char* missing;  // program left out of the folder, or ""
  RunStatus status;
  const char* program;
  // A program that ran and then failed is counted, a missing one is not: GOGAN is fifth and
  // crashes, giving 5, and ZEPHAL is sixth but absent, also giving 5.
  int started;          // programs that started
  bool box;             // the controller shows a box
};

class ChainStops : public ChainTest, public ::testing::WithParamInterface<StopCase> {};

TEST_P(ChainStops, StopsThereWithWindowEnabledAndNoCalFile) {
  const StopCase& c = GetParam();
  std::vector<std::string> names;
  for (auto& n : all_programs()) {
    // An empty missing name equals no program, so the whole chain is kept.
    if (n != c.missing) names.push_back(n);
  }
  stub::make_program_folder(dir, names);
  stub::write_plan(dir, c.plan);
  RecordingHooks hooks;
  RunResult r = run_engine_chain(dir, hooks);
  EXPECT_EQ(r.status, c.status);
  EXPECT_EQ(r.program, c.program);
  ASSERT_EQ(r.started.size(), static_cast<size_t>(c.started));
  const std::vector<std::string> every = all_programs();
  std::vector<std::string> expected(every.begin(), every.begin() + c.started);
  EXPECT_EQ(stub::starts(dir), expected);
  // Has to be an ASSERT, since front() and back() on an empty vector are undefined.
  ASSERT_FALSE(hooks.window.empty());
  EXPECT_FALSE(hooks.window.front());
  EXPECT_TRUE(hooks.window.back());
  EXPECT_FALSE(fs::exists(dir / "CAL_FILE.DAT"));
  EXPECT_EQ(hooks.messages.size(), c.box ? 1u : 0u);
  // The size check above does not end the test when it fails, so the index needs its own guard.
  if (c.box && !hooks.messages.empty()) {
    EXPECT_NE(hooks.messages[0].text.find(c.program), std::string::npos);
    EXPECT_EQ(hooks.messages[0].icon, MessageIcon::error);
  }
}

// The case name becomes the last part of the test name, so it must be unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChainStops,
    ::testing::Values(
        StopCase{"EarthPressureExitsOne", "BRELUND exit 1", "", RunStatus::exit_code,
                 "BRELUND", 2, false},
        StopCase{"TieMemberExitsThree", "HIKAE exit 3", "", RunStatus::exit_code, "HIKAE",
                 4, true},
        StopCase{"StabilityCrashes", "GOGAN crash", "", RunStatus::abnormal_end, "GOGAN", 5,
                 true},
        StopCase{"PileReactionMissing", "", "ZEPHAL", RunStatus::missing_program, "ZEPHAL",
                 5, true},
        StopCase{"LastReportExitsOne", "GASKOR exit 1", "", RunStatus::exit_code, "GASKOR",
                 13, false}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

TEST_F(ChainTest, ProgramThatCannotBeStartedStopsTheChain) {
  stub::make_program_folder(dir, {"PARDOME"});
  std::ofstream(dir / "BRELUND") << "not a program\n";
  // Without execute permission the file is found but cannot be run, which gives cannot_start
  // instead of missing_program. The later programs are absent too, yet BRELUND is the one
  // reported.
  fs::permissions(dir / "BRELUND", fs::perms::owner_read | fs::perms::owner_write);
  RecordingHooks hooks;
  RunResult r = run_engine_chain(dir, hooks);
  EXPECT_EQ(r.status, RunStatus::cannot_start);
  EXPECT_EQ(r.program, "BRELUND");
  EXPECT_FALSE(fs::exists(dir / "CAL_FILE.DAT"));
  ASSERT_EQ(hooks.messages.size(), 1u);
  EXPECT_TRUE(hooks.window.back());
}

TEST_F(ChainTest, ProgramNamesAreFoundWithoutRegardToCase) {
  stub::make_program_folder(dir, {"PARDOME"});
  // Both the case and the added .exe differ from the name that is looked up.
  fs::rename(dir / "PARDOME", dir / "pardome.exe");
  EXPECT_EQ(find_program(dir, "PARDOME"), fs::absolute(dir / "pardome.exe"));
  EXPECT_TRUE(find_program(dir, "BRELUND").empty());
}

TEST_F(ChainTest, EngineBoxesTravelToTheWindowAndTheAnswerBack) {
  stub::make_program_folder(dir, {"PARDOME", "BRELUND"});
  stub::write_plan(dir, "BRELUND box");
  RecordingHooks hooks;
  hooks.channel = true;
  hooks.answer = platform::BoxAnswer::no;
  // The last argument replaces the full chain, so a folder with just these two programs is enough
  // for a successful run.
  RunResult r = run_engine_chain(dir, hooks, {}, {"PARDOME", "BRELUND"});
  EXPECT_TRUE(r.ok());
  ASSERT_EQ(hooks.boxes.size(), 1u);
  EXPECT_EQ(hooks.boxes[0], "確認|BRELUNDの問い");
  EXPECT_EQ(hooks.output, std::vector<std::string>{"engine says hello"});
  // The third entry is not a program: it is the answer that came back to the stub, recorded in the
  // same list.
  EXPECT_EQ(stub::starts(dir),
            (std::vector<std::string>{"PARDOME", "BRELUND", "answer no"}));
}

// The print decision after the caller has written INPDATA.CHK and EDT_KYT.DAT.
TEST_F(ChainTest, PrintDecisionInItsThreeOutcomes) {
  // Each call replaces the whole file and closes it at once, so the next decision reads the new
  // content.
  auto put = [&](const char* name, const char* text) { std::ofstream(dir / name) << text; };
  // SetUp has created this file. Without it the first decision is not_calculated, although all
  // result files are there.
  fs::remove(dir / "CAL_FILE.DAT");
  put("INPDATA.CHK", "a\r\nb\r\n");
  put("EDT_KYT.DAT", "k\r\n");
  for (std::string_view f : result_file_names) put(std::string(f).c_str(), "result\r\n");
  EXPECT_EQ(decide_print(dir), PrintDecision::not_calculated);

  put("CAL_FILE.DAT", "a\nb\n");  // line ends do not count, only the lines
  // The same content as EDT_KYT.DAT; the decision needs this pair to agree as well as INPDATA.CHK
  // and CAL_FILE.DAT.
  put("KOUYAITA.APD", "k\r\n");
  EXPECT_EQ(decide_print(dir), PrintDecision::print);
  // The print data are those of one finished run only with every result file of it.
  fs::rename(dir / "GOGAN.SIK", dir / "GOGAN.OLD");
  EXPECT_EQ(decide_print(dir), PrintDecision::not_calculated);
  fs::rename(dir / "GOGAN.OLD", dir / "GOGAN.SIK");
  // An empty result file counts the same as an absent one.
  put("HIKAE.TRL", "");
  EXPECT_EQ(decide_print(dir), PrintDecision::not_calculated);
  put("HIKAE.TRL", "result\r\n");

  put("KOUYAITA.APD", "k2\r\n");  // the added sheet piles changed
  EXPECT_EQ(decide_print(dir), PrintDecision::results_stale);
  put("KOUYAITA.APD", "k\r\n");
  put("CAL_FILE.DAT", "a\r\nb\r\nc\r\n");  // one more line
  EXPECT_EQ(decide_print(dir), PrintDecision::results_stale);
  // The upper-case file goes first, so that only the lower-case name can satisfy the lookup.
  fs::remove(dir / "CAL_FILE.DAT");
  put("cal_file.dat", "a\r\nb\r\n");  // found without regard to case
  EXPECT_EQ(decide_print(dir), PrintDecision::print);
}

}  // namespace
