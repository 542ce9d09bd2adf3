// The whole run of the 計算 command with stub programs: what is written, in which
// order, what is asked, and what a stop leaves behind.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <functional>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "krq/core/run_batch.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/checks.hpp"
#include "krq/core/design_checks.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/run.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "stub_engine.hpp"

namespace fs = std::filesystem;
using namespace krq::core;

namespace {

// A test name as one folder name (parameterised names hold a "/").
std::string safe_name(std::string name) {
  for (char& ch : name) {
    if (ch == '/') ch = '_';
  }
  return name;
}

std::vector<std::string> all_programs() { return {engine_chain.begin(), engine_chain.end()}; }

struct Hooks : RunHooks {
  ProjectData* project = nullptr;
  std::vector<std::string> written;  // file names in order
  std::vector<Message> messages;
  std::vector<bool> window;
  int questions = 0, saves = 0, stores = 0;
  bool answer_yes = false;
  bool upgraded = false;
  std::string fail_on;  // a file name whose writing fails
  std::string project_bytes = "project\r\n";

  bool write_project_file(const fs::path& p) override {
    written.push_back(p.filename().string());
    if (p.filename() == fail_on) return false;
    return krq::platform::write_bytes(p, project_bytes);
  }
  bool write_added_sheet_piles(const fs::path& p) override {
    written.push_back(p.filename().string());
    if (p.filename() == fail_on) return false;
    return krq::platform::write_bytes(p, "<2.00>\r\n0\r\n");
  }
  bool project_upgraded() const override { return upgraded; }
  bool ask_save_changes() override {
    ++questions;
    return answer_yes;
  }
  void save_project() override { ++saves; }
  void store_current_screen() override {
    ++stores;
    if (project) project->basic.jobName = "stored";
  }
  std::string project_title() const override { return "岸壁"; }
  void show_message(const Message& m) override { messages.push_back(m); }
  void set_window_enabled(bool e) override { window.push_back(e); }
};

// A structure the engines calculate, which the check before a run lets through: the
// shipped sample.
// It is opened, with the library and the catalogues, from a copy of the program folder's
// data files: opening takes snapshots in the folder, which must stay as built.
ProjectData runnable_project() {
  static const ProjectData sample = [] {
    const fs::path dir = fs::temp_directory_path() / ("krq_run_sample_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(KRQ_PROGRAM_DIR)) {
      if (e.is_regular_file() && e.path().has_extension()) fs::copy_file(e.path(), dir / e.path().filename());
    }
    krq::core::BatchProject batch;
    std::string message;
    EXPECT_TRUE(krq::core::open_batch_project(dir / "sample.kq2", dir, batch, message)) << message;
    fs::remove_all(dir);
    return batch.data;
  }();
  return sample;
}

class RunTest : public ::testing::Test {
 protected:
  fs::path dir;
  ProjectData project;
  RunOptions options;
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("krq_run_" + std::to_string(::getpid()) + "_" +
           safe_name(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    stub::make_program_folder(dir, all_programs());
    options.program_dir = dir;
    options.clock = [] { return RunClock{2026, 12, 17, 4, 5, 6}; };
    project = runnable_project();
    // Snapshots equal to what the run writes: no change.
    std::ofstream(dir / "ORG.DAT") << "project\r\n";
    std::ofstream(dir / "ORG_KYT.DAT") << "<2.00>\r\n0\r\n";
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string read(const char* name) { return krq::platform::read_bytes(dir / name).value_or("<missing>"); }
};

TEST_F(RunTest, CompleteRunWritesEveryFileThenStartsTheChain) {
  std::ofstream(dir / "OLD.pdt") << "x";
  std::ofstream(dir / "CHAPTER1.PDT") << "x";
  std::ofstream(dir / "KEEP.TXT") << "x";
  Hooks h;
  h.project = &project;
  RunResult r = run_calculation(project, h, options);
  ASSERT_TRUE(r.ok()) << r.reason;
  EXPECT_EQ(h.stores, 1);
  EXPECT_EQ(h.written, (std::vector<std::string>{"INPDATA.BAK", "EDT_KYT.BAK", "INPDATA.CHK",
                                                 "EDT_KYT.DAT", "CAL_FILE.RUN", "KOUYAITA.APD"}));
  EXPECT_EQ(h.questions, 0);
  EXPECT_EQ(read("CAL_DATA.INF"),
            *krq::platform::utf8_to_cp932("岸壁\r\nstored\r\n2026\r\n12\r\n17\r\n4\r\n5\r\n6\r\n"));
  // The warnings of the check for the input checklist: this project has none.
  EXPECT_EQ(read("KEIKOKU.DAT"), "0\r\n");
  // The input files carry the project as stored from the current screen.
  EXPECT_EQ(read("DOATSU.CAL"), format_doatsu_cal(project));
  EXPECT_EQ(read("ZEPHAL.CAL"), format_zephal_cal(project));
  for (const char* f : {"NEIRE.CAL", "HIKAE.CAL", "GOGAN.CAL"}) EXPECT_TRUE(fs::exists(dir / f)) << f;
  EXPECT_FALSE(fs::exists(dir / "OLD.pdt"));
  EXPECT_FALSE(fs::exists(dir / "CHAPTER1.PDT"));
  EXPECT_TRUE(fs::exists(dir / "KEEP.TXT"));
  EXPECT_EQ(stub::starts(dir), all_programs());
  EXPECT_EQ(read("CAL_FILE.DAT"), "project\r\n");  // the project as calculated, once ended
  EXPECT_FALSE(fs::exists(dir / "CAL_FILE.RUN"));
  EXPECT_EQ(h.window, (std::vector<bool>{false, true}));
}

TEST_F(RunTest, SaveQuestionOnlyWhenTheProjectDiffersFromItsSnapshots) {
  struct Case {
    const char* name;
    const char* org;
    const char* org_kyt;
    bool upgraded, yes;
    int questions, saves;
  } cases[] = {
      {"unchanged", "project\r\n", "<2.00>\r\n0\r\n", false, false, 0, 0},
      {"project edited, No", "other\r\n", "<2.00>\r\n0\r\n", false, false, 1, 0},
      {"project edited, Yes", "other\r\n", "<2.00>\r\n0\r\n", false, true, 1, 1},
      {"added sheet piles edited", "project\r\n", "<2.00>\r\n1\r\n", false, true, 1, 1},
      {"older layout", "project\r\n", "<2.00>\r\n0\r\n", true, false, 1, 0},
  };
  for (const Case& c : cases) {
    std::ofstream(dir / "ORG.DAT") << c.org;
    std::ofstream(dir / "ORG_KYT.DAT") << c.org_kyt;
    fs::remove(dir / "STARTS.LOG");
    Hooks h;
    h.upgraded = c.upgraded;
    h.answer_yes = c.yes;
    RunResult r = run_calculation(project, h, options);
    EXPECT_TRUE(r.ok()) << c.name;  // the run goes on after either answer
    EXPECT_EQ(h.questions, c.questions) << c.name;
    EXPECT_EQ(h.saves, c.saves) << c.name;
  }
}

TEST_F(RunTest, FailedDeckBottomCheckWritesAndStartsNothing) {
  project.basic.deckBottomLevel = 1.5;
  project.structure.pointCount = 1;
  project.structure.points[0] = StructurePoint{1, 0, 3.0};
  Hooks h;
  RunResult r = run_calculation(project, h, options);
  EXPECT_EQ(r.status, RunStatus::refused);
  EXPECT_TRUE(h.written.empty());
  EXPECT_EQ(h.stores, 0);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_EQ(h.messages[0].text, slab_bottom_text);
  EXPECT_TRUE(stub::starts(dir).empty());
}

TEST_F(RunTest, RefusedRunKeepsTheLastResultsAndStartsNothing) {
  std::ofstream(dir / "CAL_FILE.DAT") << "last run\r\n";
  std::ofstream(dir / "LAST.PDT") << "chapter";
  project.sheetPile.pipeCount = 17;
  Hooks h;
  RunResult r = run_calculation(project, h, options);
  EXPECT_EQ(r.status, RunStatus::refused);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("鋼管矢板の本数"), std::string::npos);
  EXPECT_EQ(read("CAL_FILE.DAT"), "last run\r\n");
  EXPECT_TRUE(fs::exists(dir / "LAST.PDT"));
  EXPECT_FALSE(fs::exists(dir / "DOATSU.CAL"));
  EXPECT_TRUE(stub::starts(dir).empty());
}

// The warnings before a run come at once with the choice to go on or stop: stopping writes
// nothing of the run and starts nothing; going on runs the chain.
TEST_F(RunTest, TheWarningsAreAskedAtOnceAndStoppingThereStartsNothing) {
  auto read_project = OpenFile(
      fs::path(KRQ_SOURCE_DIR) / "tools" / "krq_run" / "fixtures" / "overstressed.kq2",
      ProjectData{});
  ASSERT_TRUE(read_project.ok) << read_project.message;
  struct Asking : Hooks {
    bool go_on = false;
    std::vector<std::vector<std::string>> asked;
    bool confirm_warnings(const std::vector<std::string>& w) override {
      asked.push_back(w);
      return go_on;
    }
  };
  for (const bool go_on : {false, true}) {
    SCOPED_TRACE(go_on ? "go on" : "stop");
    fs::remove(dir / "STARTS.LOG");
    Asking h;
    h.go_on = go_on;
    RunResult r = run_calculation(read_project.data, h, options);
    ASSERT_EQ(h.asked.size(), 1u);
    EXPECT_EQ(h.asked[0], design_warnings(read_project.data));
    EXPECT_EQ(h.asked[0].size(), 4u);
    EXPECT_TRUE(h.messages.empty()) << h.messages[0].text;
    if (!go_on) {
      EXPECT_EQ(r.status, RunStatus::refused);
      EXPECT_EQ(r.reason, warnings_stopped_text);
      EXPECT_FALSE(fs::exists(dir / "DOATSU.CAL"));
      EXPECT_FALSE(fs::exists(dir / "CAL_DATA.INF"));
      EXPECT_TRUE(stub::starts(dir).empty());
    } else {
      EXPECT_TRUE(r.ok()) << r.reason;
      EXPECT_EQ(stub::starts(dir), all_programs());
    }
  }
}

TEST_F(RunTest, ChainStopRemovesTheCalculatedProjectAndKeepsTheInputFiles) {
  stub::write_plan(dir, "NEIRE exit 1");
  Hooks h;
  RunResult r = run_calculation(project, h, options);
  EXPECT_EQ(r.status, RunStatus::exit_code);
  EXPECT_EQ(r.program, "NEIRE");
  EXPECT_FALSE(fs::exists(dir / "CAL_FILE.DAT"));
  EXPECT_TRUE(fs::exists(dir / "DOATSU.CAL"));
  EXPECT_TRUE(h.window.back());
  EXPECT_EQ(decide_print(dir), PrintDecision::not_calculated);
}

// What an earlier run left (its mark of a finished calculation, results, exchange files,
// print data and figures) is gone before the chain starts, so that a chain that stops
// leaves nothing that another program could take for this run's results.
TEST_F(RunTest, ARunStartsWithoutAnythingOfTheRunBefore) {
  const char* left[] = {"CAL_FILE.DAT", "NEIRE.TRL",   "hikae.trl",  "ZEPHAL.KEK", "DOATSU.SIK",
                        "GOGAN.SIK",    "JYO_TOSS.DAT", "JIS_TOSS.DAT", "GAIRYOK.DAT", "PRT_NO.DAT",
                        "DQBL0000.PDT", "FRE_NEI.PZK", "CAL_FILE.RUN", "CHKLST0.PFM",
                        "seklst11.pfm", "cal_file.dat", "Gairyok.dat", "PRT_NO.TMP",
                        "pfmcnt.tmp", "DOATSU0.TMP", "DOATSU1.TMP", "DOSUI.TMP", "SHINDO.TMP",
                        "KAJYU0.TMP", "KAJYU1.TMP", "ETC0.TMP", "ETC1.TMP", "CHWRITE"};
  for (const char* f : left) std::ofstream(dir / f) << "from the run before\r\n";
  std::ofstream(dir / "T_PROGSW.DAT") << "shipped\r\n";
  fs::create_directories(dir / "forms");
  std::ofstream(dir / "forms" / "CHKLST.PFM") << "shipped\r\n";
  stub::write_plan(dir, "BRELUND exit 1");
  Hooks h;
  RunResult r = run_calculation(project, h, options);
  EXPECT_EQ(r.status, RunStatus::exit_code);
  for (const char* f : left) EXPECT_FALSE(fs::exists(dir / f)) << f;
  EXPECT_EQ(read("T_PROGSW.DAT"), "shipped\r\n");  // shipped data stays
  EXPECT_TRUE(fs::exists(dir / "forms" / "CHKLST.PFM"));
  EXPECT_TRUE(fs::exists(dir / "DOATSU.CAL"));
  EXPECT_FALSE(finished_run(dir));
}

// An output of the run before that cannot be removed (here a folder that holds a file)
// refuses the run with its name; the mark of a finished calculation went first all the same.
TEST_F(RunTest, AnOutputThatCannotBeRemovedRefusesTheRunWithoutTheFinishedMark) {
  std::ofstream(dir / "CAL_FILE.DAT") << "from the run before\r\n";
  std::ofstream(dir / "NEIRE.TRL") << "from the run before\r\n";
  fs::create_directories(dir / "Neire.dat");
  std::ofstream(dir / "Neire.dat" / "inside") << "x";
  Hooks h;
  RunResult r = run_calculation(project, h, options);
  EXPECT_EQ(r.status, RunStatus::file_failed);
  EXPECT_EQ(r.reason, "(ERROR)-ファイル(NEIRE.DAT)が削除できません.");
  EXPECT_FALSE(fs::exists(dir / "CAL_FILE.DAT"));
  EXPECT_FALSE(finished_run(dir));
  EXPECT_TRUE(stub::starts(dir).empty());
}

// The results count as those of one finished run only with CAL_FILE.DAT and every result
// file beside it.
TEST_F(RunTest, FinishedRunNeedsTheMarkAndEveryResultFile) {
  auto put = [&](const char* f) { std::ofstream(dir / f) << "x\r\n"; };
  const char* results[] = {"NEIRE.TRL", "HIKAE.TRL", "HIKAE.SIK", "GOGAN.SIK", "ZEPHAL.KEK"};
  EXPECT_FALSE(finished_run(dir));
  for (const char* f : results) put(f);
  EXPECT_FALSE(finished_run(dir));
  put("cal_file.dat");
  EXPECT_TRUE(finished_run(dir));
  for (const char* f : results) {
    fs::rename(dir / f, dir / "gone");
    EXPECT_FALSE(finished_run(dir)) << f;
    // An empty file was truncated, not written: it is no result.
    std::ofstream(dir / f).close();
    EXPECT_FALSE(finished_run(dir)) << f << " empty";
    fs::remove(dir / f);
    fs::create_directories(dir / f);
    EXPECT_FALSE(finished_run(dir)) << f << " a folder";
    fs::remove(dir / f);
    fs::rename(dir / "gone", dir / f);
  }
  std::ofstream(dir / "cal_file.dat").close();
  EXPECT_FALSE(finished_run(dir)) << "an empty CAL_FILE.DAT";
}

TEST_F(RunTest, FileThatCannotBeWrittenEndsTheRunNamingIt) {
  std::ofstream(dir / "CAL_FILE.DAT") << "last run\r\n";
  Hooks h;
  h.fail_on = "KOUYAITA.APD";
  RunResult r = run_calculation(project, h, options);
  EXPECT_EQ(r.status, RunStatus::file_failed);
  ASSERT_EQ(h.messages.size(), 1u);
  EXPECT_NE(h.messages[0].text.find("KOUYAITA.APD"), std::string::npos);
  EXPECT_FALSE(fs::exists(dir / "CAL_FILE.DAT"));  // would not match the files it names
  EXPECT_TRUE(stub::starts(dir).empty());
}

// krq_run from the program folder, on a project file written by the project-file writer.
class KrqRunTest : public RunTest {
 protected:
  fs::path tool;
  void SetUp() override {
    RunTest::SetUp();
    fs::path built = fs::path(KRQ_PROGRAM_DIR) / "krq_run";
    ASSERT_TRUE(fs::exists(built)) << "krq_run is missing from " << KRQ_PROGRAM_DIR;
    tool = dir / "krq_run";
    fs::copy_file(built, tool);
    for (const auto& e : fs::directory_iterator(fs::path(KRQ_SOURCE_DIR) / "data")) {
      if (e.is_regular_file() && e.path().filename() != "CMakeLists.txt") {
        fs::copy_file(e.path(), dir / e.path().filename(), fs::copy_options::overwrite_existing);
      }
    }
  }
  int run_tool(const std::string& project_file, std::string& err) {
    krq::platform::ProcessOptions po;
    po.working_dir = dir;
    po.null_stdin = true;
    po.stderr_file = dir / "stderr.txt";
    auto outcome = krq::platform::run_and_wait(tool, {project_file}, po);
    err = read("stderr.txt");  // the tool writes UTF-8
    return outcome.exited_normally ? outcome.exit_code : -1;
  }
  // The result files of a finished run, handed to the stub calculation programs that
  // write them; the plan lines that make them do it.
  std::string give_result_files() {
    const fs::path fixtures =
        fs::path(KRQ_SOURCE_DIR) / "reports" / "summary" / "tests" / "fixtures" / "two_cases";
    fs::create_directories(dir / "STUB_FILES");
    for (const char* f : {"NEIRE.TRL", "HIKAE.TRL", "HIKAE.SIK", "GOGAN.SIK", "ZEPHAL.KEK"}) {
      fs::copy_file(fixtures / f, dir / "STUB_FILES" / f, fs::copy_options::overwrite_existing);
    }
    return "NEIRE writes NEIRE.TRL\nHIKAE writes HIKAE.TRL\nHIKAE writes HIKAE.SIK\n"
           "GOGAN writes GOGAN.SIK\nZEPHAL writes ZEPHAL.KEK\n";
  }
  // The tool's standard output, through the shell.
  int run_tool_output(const std::string& argument, std::string& out) {
    krq::platform::ProcessOptions po;
    po.working_dir = dir;
    po.null_stdin = true;
    po.stderr_file = dir / "stderr.txt";
    auto outcome = krq::platform::run_and_wait(
        "/bin/sh", {"-c", "'" + tool.string() + "' '" + argument + "' > stdout.txt"}, po);
    out = read("stdout.txt");
    return outcome.exited_normally ? outcome.exit_code : -1;
  }
};

TEST_F(KrqRunTest, PrintsTheResultsOnceTheFiveCalculationsEnded) {
  const std::string writes = give_result_files();
  ProjectData p = runnable_project();
  ASSERT_TRUE(SaveFile(p, dir / "test.kq2").ok);
  const std::string kq2 = (dir / "test.kq2").string();
  std::string out;
  stub::write_plan(dir, writes);
  EXPECT_EQ(run_tool_output(kq2, out), 0);
  for (const char* s : {"--- 計算結果", "=== 前面矢板", "U形 500x225x27.6", "107.6 ≦ 180.0 ○",
                        "タイロッド：高張力鋼690 径：75 mm", "第  3列", "3.0/β[深度](m)",
                        "=== 結合計算 (許容応力度法)", "=== 安定計算", "--- ×が8箇所あります"})
    EXPECT_NE(out.find(s), std::string::npos) << s << "\n" << out;
  // A report program that stops the chain later leaves the calculations' results.
  stub::write_plan(dir, writes + "VORNIK exit 1\n");
  EXPECT_EQ(run_tool_output(kq2, out), 1);
  EXPECT_NE(out.find("=== 前面矢板"), std::string::npos) << out;
  // A stop at the last calculation program prints no results.
  stub::write_plan(dir, writes + "ZEPHAL exit 1\n");
  EXPECT_EQ(run_tool_output(kq2, out), 1);
  EXPECT_EQ(out.find("計算結果"), std::string::npos) << out;
  // Without a run: the files of the last finished run; an unreadable one is named and fails.
  stub::write_plan(dir, writes);
  EXPECT_EQ(run_tool_output(kq2, out), 0);
  // The tie table cut after its first wale trial: a whole table of fewer trials to the
  // eye, but not the wale the engine adopted.
  const std::string trl = read("HIKAE.TRL");
  ASSERT_TRUE(krq::platform::write_bytes(dir / "HIKAE.TRL", trl.substr(0, trl.find("HROKS,474.0"))));
  EXPECT_EQ(run_tool_output("--results", out), 1);
  EXPECT_NE(out.find("エラー: (ERROR)-ファイル(HIKAE.TRL)"), std::string::npos) << out;
  EXPECT_EQ(out.find("174.8"), std::string::npos) << out;  // that wale's stress
  EXPECT_NE(out.find("107.6 ≦ 180.0 ○"), std::string::npos) << out;
  // An empty CAL_FILE.DAT, or a result file missing beside it, is no finished run.
  stub::write_plan(dir, writes);
  EXPECT_EQ(run_tool_output(kq2, out), 0);
  for (const char* f : {"CAL_FILE.DAT", "HIKAE.SIK"}) {
    const std::string kept = read(f);
    ASSERT_TRUE(krq::platform::write_bytes(dir / f, ""));
    EXPECT_EQ(run_tool_output("--results", out), 1) << f;
    EXPECT_EQ(out.find("計算結果"), std::string::npos) << f << "\n" << out;
    EXPECT_NE(read("stderr.txt").find(no_finished_run_text), std::string::npos) << f;
    ASSERT_TRUE(krq::platform::write_bytes(dir / f, kept));
  }
  EXPECT_EQ(run_tool_output("--results", out), 0) << out;
}

TEST_F(KrqRunTest, RunsTheChainAndReportsWhereItStopped) {
  ProjectData p = runnable_project();
  ASSERT_TRUE(SaveFile(p, dir / "test.kq2").ok);
  std::string err;
  EXPECT_EQ(run_tool((dir / "test.kq2").string(), err), 0);
  EXPECT_EQ(stub::starts(dir), all_programs());
  EXPECT_EQ(read("CAL_DATA.INF").substr(0, 6), "test\r\n");

  fs::remove(dir / "STARTS.LOG");
  stub::write_plan(dir, "HIKAE crash");
  EXPECT_EQ(run_tool((dir / "test.kq2").string(), err), 1);
  EXPECT_EQ(stub::starts(dir).back(), "HIKAE");
  EXPECT_FALSE(fs::exists(dir / "CAL_FILE.DAT"));
  EXPECT_NE(err.find("HIKAE"), std::string::npos) << err;

  fs::remove(dir / "GASKOR");
  stub::write_plan(dir, "");
  EXPECT_EQ(run_tool((dir / "test.kq2").string(), err), 1);
  EXPECT_EQ(stub::starts(dir).size(), 4u + 12u);
  EXPECT_NE(err.find("(ERROR)-プログラム(GASKOR)が見つかりません."), std::string::npos) << err;

  EXPECT_EQ(run_tool((dir / "missing.kq2").string(), err), 1);
  EXPECT_NE(err.find("missing.kq2"), std::string::npos) << err;
}

// Starts krq_run in the background, its output in OUT, and waits until the stub
// programs' log shows `program` started.
struct BackgroundRun {
  krq::platform::ChildProcess child;
  bool wait_for_start(const fs::path& dir, const std::string& program) {
    for (int i = 0; i < 2000; ++i) {
      for (const auto& s : stub::starts(dir)) {
        if (s == program) return true;
      }
      if (!child.running() || child.poll()) return false;
      ::usleep(10000);
    }
    return false;
  }
};

bool process_gone(int pid) {
  // A child of nobody that has ended may stay a zombie where nothing reaps it.
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  if (!std::getline(stat, text)) return true;
  auto close = text.rfind(')');
  return close != std::string::npos && close + 2 < text.size() && text[close + 2] == 'Z';
}

TEST_F(KrqRunTest, OneRunAtATimeInAProgramFolder) {
  const std::string writes = give_result_files();
  ProjectData a = runnable_project(), b = runnable_project();
  a.basic.jobName = "first";
  b.basic.jobName = "second";
  ASSERT_TRUE(SaveFile(a, dir / "a.kq2").ok);
  ASSERT_TRUE(SaveFile(b, dir / "b.kq2").ok);
  stub::write_plan(dir, writes + "NEIRE waitfor GO.TXT\n");

  BackgroundRun first;
  krq::platform::ProcessOptions po;
  po.working_dir = dir;
  po.null_stdin = true;
  po.stderr_file = dir / "first_err.txt";
  ASSERT_TRUE(first.child.start("/bin/sh", {"-c", "exec '" + tool.string() + "' a.kq2 > first_out.txt"}, po));
  ASSERT_TRUE(first.wait_for_start(dir, "NEIRE"));

  // The second is refused at once and names the run that holds the folder.
  std::string err;
  EXPECT_EQ(run_tool((dir / "b.kq2").string(), err), 1);
  EXPECT_NE(err.find("krq_run (pid " + std::to_string(first.child.pid()) + ")"), std::string::npos)
      << err;
  const auto log = stub::starts(dir);
  EXPECT_EQ(std::count(log.begin(), log.end(), "PARDOME"), 1);

  std::ofstream(dir / "GO.TXT") << "go";
  auto outcome = first.child.wait();
  ASSERT_TRUE(outcome.exited_normally);
  EXPECT_EQ(outcome.exit_code, 0) << read("first_err.txt");
  // The first run's results are its own: its project, its title, its result files.
  EXPECT_EQ(read("CAL_DATA.INF").substr(0, 3), "a\r\n");
  EXPECT_NE(read("CAL_FILE.DAT").find("first"), std::string::npos);
  EXPECT_EQ(read("CAL_FILE.DAT").find("second"), std::string::npos);
  const std::string out = read("first_out.txt");
  EXPECT_NE(out.find("--- ×が8箇所あります"), std::string::npos) << out;

  // Once it has ended the folder is free again.
  stub::write_plan(dir, writes);
  EXPECT_EQ(run_tool((dir / "b.kq2").string(), err), 0) << err;
  EXPECT_NE(read("CAL_FILE.DAT").find("second"), std::string::npos);
}

// A lock file that cannot be opened (a folder of its name: it stops root as well as a
// lock file of another user would stop anyone else) refuses the run before anything is
// written or started, naming the lock file and why.
TEST_F(KrqRunTest, ALockThatCannotBeTakenRefusesTheRun) {
  const std::string writes = give_result_files();
  ProjectData p = runnable_project();
  ASSERT_TRUE(SaveFile(p, dir / "test.kq2").ok);
  stub::write_plan(dir, writes);
  std::string err;
  ASSERT_EQ(run_tool((dir / "test.kq2").string(), err), 0) << err;
  const std::string cal_file = read("CAL_FILE.DAT");
  fs::remove(dir / "STARTS.LOG");
  fs::remove(dir / "KRQ_WIN.LCK");
  fs::create_directories(dir / "krq_win.lck");

  EXPECT_EQ(run_tool((dir / "test.kq2").string(), err), 1);
  EXPECT_NE(err.find("ロックファイル(KRQ_WIN.LCK)"), std::string::npos) << err;
  EXPECT_NE(err.find((dir / "krq_win.lck").string() + ": Is a directory"), std::string::npos) << err;
  EXPECT_TRUE(stub::starts(dir).empty());
  // Nothing of the last run was touched: its results are still those of one finished run.
  EXPECT_EQ(read("CAL_FILE.DAT"), cal_file);
  EXPECT_TRUE(finished_run(dir));

  fs::remove(dir / "krq_win.lck");
  EXPECT_EQ(run_tool((dir / "test.kq2").string(), err), 0) << err;
  EXPECT_EQ(stub::starts(dir), all_programs());
}

// A link under the lock's name, to the project file itself or out of the folder, refuses
// the run before anything is written or started, naming the lock and why: the project
// keeps every byte, the last results stay, and a dangling link creates nothing.
TEST_F(KrqRunTest, ALinkUnderTheLocksNameRefusesTheRunAndLeavesItsTargetWhole) {
  const std::string writes = give_result_files();
  ProjectData p = runnable_project();
  ASSERT_TRUE(SaveFile(p, dir / "test.kq2").ok);
  stub::write_plan(dir, writes);
  std::string err;
  ASSERT_EQ(run_tool((dir / "test.kq2").string(), err), 0) << err;
  const std::string project = read("test.kq2");
  const std::string cal_file = read("CAL_FILE.DAT");
  const fs::path outside = dir.string() + "_outside";
  fs::create_directories(outside);
  struct Case {
    const char* what;
    fs::path target;
    bool symbolic;
    const char* reason;
  } cases[] = {
      {"a symbolic link to the project", dir / "test.kq2", true, ": a symbolic link"},
      {"a hard link to the project", dir / "test.kq2", false,
       ": a hard link (the file has another name)"},
      {"a dangling link out of the folder", outside / "made.txt", true, ": a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove(dir / "STARTS.LOG");
    fs::remove(dir / "KRQ_WIN.LCK");
    if (c.symbolic) fs::create_symlink(c.target, dir / "KRQ_WIN.LCK");
    else fs::create_hard_link(c.target, dir / "KRQ_WIN.LCK");
    EXPECT_EQ(run_tool((dir / "test.kq2").string(), err), 1);
    EXPECT_NE(err.find("ロックファイル(KRQ_WIN.LCK)"), std::string::npos) << err;
    EXPECT_NE(err.find((dir / "KRQ_WIN.LCK").string() + c.reason), std::string::npos) << err;
    EXPECT_TRUE(stub::starts(dir).empty());
    EXPECT_EQ(read("test.kq2"), project);
    EXPECT_EQ(read("CAL_FILE.DAT"), cal_file);
    EXPECT_FALSE(fs::exists(outside / "made.txt"));
  }
  fs::remove(dir / "KRQ_WIN.LCK");
  fs::remove_all(outside);
}

// Links under the names of the files a run writes, to the project file: the run writes
// its own files and never into the project.
TEST_F(KrqRunTest, TheFilesOfARunAreNeverWrittenThroughALink) {
  const std::string writes = give_result_files();
  ProjectData p = runnable_project();
  ASSERT_TRUE(SaveFile(p, dir / "test.kq2").ok);
  const std::string project = read("test.kq2");
  stub::write_plan(dir, writes);
  for (const char* name : {"INPDATA.BAK", "CAL_DATA.INF", "DOATSU.CAL", "ZEPHAL.CAL",
                           "KEIKOKU.DAT", "CAL_FILE.RUN"}) {
    SCOPED_TRACE(name);
    fs::remove(dir / name);
    fs::create_symlink(dir / "test.kq2", dir / name);
    std::string err;
    run_tool((dir / "test.kq2").string(), err);
    EXPECT_EQ(read("test.kq2"), project) << err;
    fs::remove(dir / name);
    fs::create_hard_link(dir / "test.kq2", dir / name);
    run_tool((dir / "test.kq2").string(), err);
    EXPECT_EQ(read("test.kq2"), project) << err;
    fs::remove(dir / name);
  }
}

TEST_F(KrqRunTest, AKilledRunLeavesNoProgramRunningAndNoFinishedCalculation) {
  const std::string writes = give_result_files();
  ProjectData p = runnable_project();
  ASSERT_TRUE(SaveFile(p, dir / "test.kq2").ok);
  const std::string kq2 = (dir / "test.kq2").string();
  std::string err, out;
  // A finished run first: its results are there and --results prints them.
  stub::write_plan(dir, writes);
  ASSERT_EQ(run_tool(kq2, err), 0) << err;
  ASSERT_EQ(run_tool_output("--results", out), 0) << out;

  stub::write_plan(dir, writes + "HIKAE waitfor GO.TXT\n");
  fs::remove(dir / "PIDS.LOG");
  BackgroundRun run;
  krq::platform::ProcessOptions po;
  po.working_dir = dir;
  po.null_stdin = true;
  po.stderr_file = dir / "run_err.txt";
  ASSERT_TRUE(run.child.start(tool, {kq2}, po));
  ASSERT_TRUE(run.wait_for_start(dir, "HIKAE"));
  int engine = 0;
  for (int i = 0; i < 500 && engine == 0; ++i) {
    std::ifstream(dir / "PIDS.LOG") >> engine;
    if (engine == 0) ::usleep(10000);
  }
  ASSERT_GT(engine, 0);
  ::kill(run.child.pid(), SIGKILL);
  run.child.wait();

  // The program it had started does not outlive it.
  bool gone = false;
  for (int i = 0; i < 300 && !gone; ++i) {
    gone = process_gone(engine);
    if (!gone) ::usleep(10000);
  }
  EXPECT_TRUE(gone);
  std::ofstream(dir / "GO.TXT") << "go";
  ::usleep(50000);
  const auto log = stub::starts(dir);
  EXPECT_EQ(std::find(log.begin(), log.end(), "HIKAE went on"), log.end());

  // Nothing claims a finished calculation: not CAL_FILE.DAT, not the results.
  EXPECT_FALSE(fs::exists(dir / "CAL_FILE.DAT"));
  EXPECT_EQ(decide_print(dir), PrintDecision::not_calculated);
  EXPECT_EQ(run_tool_output("--results", out), 1);
  EXPECT_EQ(out.find("計算結果"), std::string::npos) << out;
  EXPECT_NE(read("stderr.txt").find(no_finished_run_text), std::string::npos);

  // The killed run's lock is taken over by the next run.
  fs::remove(dir / "GO.TXT");
  stub::write_plan(dir, writes);
  EXPECT_EQ(run_tool(kq2, err), 0) << err;
  EXPECT_EQ(run_tool_output("--results", out), 0) << out;
}

// The reference project cut at line boundaries (a third of the way, two thirds, and all
// but its last line): each is refused before anything is written or started.
// The window opens such a project for mending; a run from the command line calculates
// nothing but the structure the file describes, so it stops naming the reference.
TEST_F(KrqRunTest, AProjectReferringToADeletedPointIsRefusedAndNothingRuns) {
  auto sample = krq::core::OpenFile(dir / "sample.kq2", krq::core::ProjectData{});
  ASSERT_TRUE(sample.ok) << sample.message;
  auto& g = sample.data.structure;
  ASSERT_GT(g.segmentCount, 0);
  // A point deleted (id 0 is not written) while a segment still names it.
  g.points[static_cast<std::size_t>(g.segments[0].segmentP2)].pointId = 0;
  ASSERT_TRUE(krq::core::SaveFile(sample.data, dir / "dangling.kq2").ok);
  std::string err;
  EXPECT_EQ(run_tool((dir / "dangling.kq2").string(), err), 1);
  EXPECT_NE(err.find("上部工の線分 " + std::to_string(g.segments[0].segmentId) +
                     ": 存在しない座標点の番号 0 が参照されています。"),
            std::string::npos)
      << err;
  EXPECT_TRUE(stub::starts(dir).empty());
  EXPECT_FALSE(fs::exists(dir / "DOATSU.CAL"));
}

TEST_F(KrqRunTest, ACutProjectIsRefusedAndNothingRuns) {
  const std::string whole = read("sample.kq2");
  std::vector<std::size_t> ends;
  for (std::size_t e = whole.find('\n'); e != std::string::npos; e = whole.find('\n', e + 1)) {
    ends.push_back(e + 1);
  }
  ASSERT_GT(ends.size(), 6u);
  for (std::size_t keep : {ends.size() / 3, 2 * ends.size() / 3, ends.size() - 1}) {
    ASSERT_TRUE(krq::platform::write_bytes(dir / "cut.kq2", whole.substr(0, ends[keep - 1])));
    std::string err;
    EXPECT_EQ(run_tool((dir / "cut.kq2").string(), err), 1) << keep;
    EXPECT_NE(err.find("行目: "), std::string::npos) << keep << ": " << err;
    EXPECT_TRUE(stub::starts(dir).empty()) << keep;
    EXPECT_FALSE(fs::exists(dir / "DOATSU.CAL")) << keep;
  }
}


// Values no structure can have, each in a project file made from the reference project by
// changing one item: krq_run prints the check's list once, naming the screen, the row and
// the field, starts no program and writes no calculation input.
struct Impossible {
  const char* name;
  std::function<void(ProjectData&)> spoil;
  const char* refusal;  // a line of the list
};

int first_live_block(const SuperstructureGeometry& g) {
  for (int i = 0; i < g.blockCount; ++i) {
    if (g.blocks[static_cast<std::size_t>(i)].blockId >= 1) return i;
  }
  return -1;
}

int first_live_check(const SuperstructureGeometry& g) {
  for (int i = 0; i < g.checkCount; ++i) {
    if (g.checks[static_cast<std::size_t>(i)].checkId >= 1) return i;
  }
  return -1;
}

const std::vector<Impossible>& impossible_values() {
  static const std::vector<Impossible> cases = {
      {"negative block unit weight",
       [](ProjectData& p) {
         p.structure.blocks[static_cast<std::size_t>(first_live_block(p.structure))].blockWeight[0] = -24.5;
       },
       "上部工 ブロック「胸壁」: 空中重量(kN/m3) が -24.5 (負の値) です."},
      {"negative corrosion rate", [](ProjectData& p) { p.sheetPile.corrosionRate[0] = -0.04; },
       "前面矢板: 腐食速度(mm/年) 海側 が -0.04 (負の値) です."},
      {"pile-row spacing 0", [](ProjectData& p) { p.piles.rowSpacing = 0; },
       "杭条件: 杭の縦方向の間隔(m) が 0 です."},
      {"negative design seismic coefficient", [](ProjectData& p) { p.basic.designSeismicCoef = -0.15; },
       "基本条件: 設計震度 が -0.15 (負の値) です."},
      {"negative apparent seismic coefficient", [](ProjectData& p) {
         p.basic.apparentCoefMethod = 0;  // entered
         p.basic.apparentSeismicCoef = -0.2;
       },
       "基本条件: みかけの震度 が -0.2 (負の値) です."},
      {"negative surcharge", [](ProjectData& p) { p.basic.surcharge[0][0] = -20; },
       "基本条件: 上載荷重 常時 が -20 (負の値) です."},
      {"negative cohesion", [](ProjectData& p) { p.soil.soil1.c0[1] = -10; },
       "土質条件 主働側 2行目: 粘着基準面での粘着力 C0(kN/m2) が -10 (負の値) です."},
      {"qu = N/X with X = 0", [](ProjectData& p) { p.piles.quDivisor = 0; },
       "杭条件: qu=N/X の分母の値(X) が 0 です."},
      {"H.W.L. below L.W.L.", [](ProjectData& p) { p.basic.hwl = -1; },
       "基本条件: 設計潮位 Ｈ．Ｗ．Ｌ． -1 m が Ｌ．Ｗ．Ｌ． 0 m より低くなっています."},
      {"natural failure angle 95", [](ProjectData& p) { p.basic.naturalFailureAngle[1] = 95; },
       "基本条件: 主働側自然崩壊角既定値 地震時 が 95 度です. 0 以上 90 未満の値を入力してください."},
      {"failure angle -5", [](ProjectData& p) { p.basic.activeFailureAngle[0] = -5; },
       "基本条件: 主働側崩壊角既定値 常時 が -5 度です."},
      {"negative embedment safety factor", [](ProjectData& p) { p.sheetPile.fesSafety[0] = -1.2; },
       "前面矢板: 根入れ安全率(フリーアースサポート法) 常時 が -1.2 (負の値) です."},
      {"design-standard code 9", [](ProjectData& p) { p.basic.designStandard = 9; },
       "基本条件: 設計基準 のコード 9 は選択肢(1～2)にありません."},
      {"rounding-rule code 7", [](ProjectData& p) { p.basic.roundingRule = 7; },
       "基本条件: 丸め方法 のコード 7 は選択肢(0～1)にありません."},
      {"installation code 7", [](ProjectData& p) { p.piles.installation = 7; },
       "杭条件: 打設工法 のコード 7 は選択肢(1～4)にありません."},
      {"pile overlapping the front wall", [](ProjectData& p) { p.piles.pileDistance[0] = 1.0; },
       "杭条件 鋼管杭 P1: 杭 (棚前面から 1 m, 杭径 1200 mm) が前面矢板 (棚前面から 0.5 m, 外径 800 mm) に重なっています. 中心間の距離 0.5 m が 1 m より小さくなっています."},
      {"sand of φ -5", [](ProjectData& p) { p.soil.soil1.phi[0] = -5; },
       "土質条件 主働側 1行目: 砂質土の内部摩擦角(度) が -5 です. 0 より大きく 90 未満の値を入力してください."},
      {"soil row without its k-value method", [](ProjectData& p) { p.soil.soil2.kMethod[1] = 0; },
       "土質条件 受働側 2行目: K値計算方法 が選ばれていません."},
      {"rounding unit 0", [](ProjectData& p) { p.sheetPile.embedRoundUnit = 0; },
       "前面矢板: 根入れ長丸め単位(m) が 0 です. 0 より大きい値を入力してください."},
      {"check level without an action point",
       [](ProjectData& p) {
         auto& ch = p.structure.checks[static_cast<std::size_t>(first_live_check(p.structure))];
         ch.checkActionCount = 0;
         ch.checkActionPoints.clear();
       },
       "上部工 検討点1: 土圧作用点 が指定されていません."},
      {"negative service life", [](ProjectData& p) { p.sheetPile.serviceYears = -50; },
       "前面矢板: 耐用年数(年) が -50 (負の値) です."},
      {"zero service life of the piles", [](ProjectData& p) { p.piles.serviceYears = 0; },
       "杭条件: 耐用年数(年) が 0 です."},
      {"pile wall thinner than its corrosion", [](ProjectData& p) { p.piles.pileThickness1[2] = 4; },
       "杭条件 鋼管杭 P3: 厚さ 4 mm が耐用年数中の腐食しろ 5 mm (杭条件の腐食速度と耐用年数) 以下です. 腐食後に断面が残りません."},
      {"sheet-pile wall thinner than its corrosion", [](ProjectData& p) { p.sheetPile.pipeThickness[1] = 1.5; },
       "前面矢板 鋼管矢板 2行目: 厚さ 1.5 mm が耐用年数中の腐食しろ 2 mm (海側) 以下です."},
      {"negative tie corrosion rate", [](ProjectData& p) { p.tie.tieCorrosionRate = -0.1; },
       "タイ材: タイロッドの腐食 腐食速度 が -0.1 (負の値) です."},
  };
  return cases;
}

// The line of the list that starts with the expected text.
bool lists(const std::string& out, const std::string& line) {
  return out.find("\n  " + line) != std::string::npos;
}

std::size_t occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(KrqRunTest, EveryImpossibleValueIsRefusedBeforeAnyProgramStarts) {
  auto sample = OpenFile(dir / "sample.kq2", ProjectData{});
  ASSERT_TRUE(sample.ok) << sample.message;
  for (const Impossible& c : impossible_values()) {
    ProjectData p = sample.data;
    c.spoil(p);
    ASSERT_TRUE(SaveFile(p, dir / "spoilt.kq2").ok) << c.name;
    std::string err;
    EXPECT_EQ(run_tool((dir / "spoilt.kq2").string(), err), 1) << c.name;
    EXPECT_EQ(occurrences(err, "エラー: 計算を始める前に次の 1 件を直してください."), 1u)
        << c.name << "\n" << err;
    EXPECT_TRUE(lists(err, c.refusal)) << c.name << "\n" << err;
    EXPECT_TRUE(stub::starts(dir).empty()) << c.name;
    EXPECT_FALSE(fs::exists(dir / "DOATSU.CAL")) << c.name;
    EXPECT_FALSE(fs::exists(dir / "CAL_FILE.DAT")) << c.name;
  }
}

TEST_F(KrqRunTest, AllProblemsOfAProjectArePrintedInOneList) {
  auto sample = OpenFile(dir / "sample.kq2", ProjectData{});
  ASSERT_TRUE(sample.ok) << sample.message;
  ProjectData p = sample.data;
  // A wall's corrosion needs a rate and a service life that are possible themselves: the
  // walls are left out here (each is refused on its own above).
  auto together = [](const Impossible& c) { return std::string(c.name).find("wall") == std::string::npos; };
  std::size_t n = 0;
  for (const Impossible& c : impossible_values()) {
    if (!together(c)) continue;
    c.spoil(p);
    ++n;
  }
  ASSERT_TRUE(SaveFile(p, dir / "spoilt.kq2").ok);
  std::string err;
  EXPECT_EQ(run_tool((dir / "spoilt.kq2").string(), err), 1);
  // One list, printed once, holding every problem.
  EXPECT_EQ(occurrences(err, "計算を始める前に次の"), 1u) << err;
  EXPECT_NE(err.find("計算を始める前に次の " + std::to_string(n) + " 件を直してください."),
            std::string::npos)
      << err;
  for (const Impossible& c : impossible_values()) {
    if (together(c)) {
      EXPECT_TRUE(lists(err, c.refusal)) << c.name << "\n" << err;
    }
  }
  EXPECT_TRUE(stub::starts(dir).empty());
  EXPECT_FALSE(fs::exists(dir / "DOATSU.CAL"));
}

}  // namespace
