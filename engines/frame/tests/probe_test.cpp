// The frame on a real process: exit codes, CAL_DATA.INF, and box answers through each of
// the three answering modes.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "krq/platform/box.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "test_support.hpp"

namespace fs = std::filesystem;
using namespace krq::platform;

namespace {

const fs::path probe = fs::path(KRQ_PROGRAM_DIR) / "KRQPROBE";

struct ProbeRun {
  ProcessOutcome outcome;
  std::string stderr_text;
};

// Runs the probe once in dir. Mode and answers travel in environment variables; the command-line
// arguments are passed along without influencing what the tests expect.
ProbeRun run_probe(const fs::path& dir, const std::string& mode, const std::string& answers) {
  ProcessOptions opt;
  opt.working_dir = dir;
  opt.null_stdin = true;
  opt.stderr_file = dir / "stderr.txt";
  opt.extra_env["KRQ_PROBE"] = mode;
  opt.extra_env["KRQ_ANSWERS"] = answers;
  ProbeRun r;
  r.outcome = run_and_wait(probe, {"ignored", "arguments"}, opt);
  // An unreadable stderr file becomes empty text, so a test looking for a message fails on its
  // expectation instead of on an empty optional.
  r.stderr_text = read_bytes(dir / "stderr.txt").value_or("");
  return r;
}

// Returns void because ASSERT_TRUE needs a void function. A failure here leaves only this helper,
// and the calling test goes on.
void write_cal(const fs::path& dir) {
  ASSERT_TRUE(write_bytes(dir / "CAL_DATA.INF",
                          to_cp932("無題") + "\r\n" + to_cp932("業務") +
                              "\r\n2026\r\n12\r\n17\r\n9\r\n30\r\n0\r\n"));
}

}  // namespace

// The title and comment must survive the rewrite byte for byte in CP932, while the date lines are
// replaced. The year went in as 2026, so a value below 100 shows that the probe stamped the file.
TEST(Probe, SuccessStampsAndRewritesTheRunInformation) {
  auto d = krq::frame::test::fresh_dir("probe_ok");
  write_cal(d);
  ProbeRun r = run_probe(d, "ok", "");
  ASSERT_TRUE(r.outcome.started) << r.outcome.error;
  EXPECT_TRUE(r.outcome.exited_normally);
  EXPECT_EQ(r.outcome.exit_code, 0);
  auto lines = read_lines(d / "CAL_DATA.INF");
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 8u);
  EXPECT_EQ(to_utf8((*lines)[0]), "無題");
  EXPECT_EQ(to_utf8((*lines)[1]), "業務");
  EXPECT_LT(std::stoi((*lines)[2]), 100) << "the engine's own start, year in two digits";
  fs::remove_all(d);
}

TEST(Probe, MissingRunInformationAndFailuresEndWithExitCodeOne) {
  auto d = krq::frame::test::fresh_dir("probe_fail");
  // Must come before write_cal: the folder is still empty, which is what makes the run information
  // missing.
  ProbeRun missing = run_probe(d, "ok", "");
  EXPECT_EQ(missing.outcome.exit_code, 1);
  EXPECT_NE(missing.stderr_text.find(
                "ERROR: (ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません."),
            std::string::npos)
      << missing.stderr_text;

  write_cal(d);
  ProbeRun failed = run_probe(d, "fail", "");
  EXPECT_EQ(failed.outcome.exit_code, 1);
  EXPECT_NE(failed.stderr_text.find("(ERROR)-試験用のエラーです."), std::string::npos);

  // A job that gives up without a box still must not report success.
  ProbeRun silent = run_probe(d, "silent", "");
  EXPECT_EQ(silent.outcome.exit_code, 1);
  // No particular message is expected here, only that something was reported under the error
  // prefix.
  EXPECT_NE(silent.stderr_text.find("ERROR: "), std::string::npos);
  fs::remove_all(d);
}

// Answers are used in order, and a box without one takes its default button. For "no,ok" the
// question gets No and the confirmation OK, so the run ends with 1; for "no" alone the
// confirmation falls back to Cancel and the run succeeds.
TEST(Probe, WarningAnswersThroughScriptAndDefaults) {
  struct Case { const char* mode; const char* answers; int exit_code; };
  const Case cases[] = {
      {"warn", "yes", 0},
      {"warn", "no,ok", 1},
      {"warn", "no,cancel", 0},
      {"warn", "no", 0},     // the confirmation's default button is Cancel: go on
      {"warn", "", 0},       // the question's default button is Yes
      {"ask", "no", 1},
      {"ask", "yes", 0},
  };
  auto d = krq::frame::test::fresh_dir("probe_warn");
  for (const Case& c : cases) {
    // Written anew for each case, because a successful run rewrites the file.
    write_cal(d);
    ProbeRun r = run_probe(d, c.mode, c.answers);
    EXPECT_EQ(r.outcome.exit_code, c.exit_code) << c.mode << " / " << c.answers << "\n"
                                                << r.stderr_text;
  }
  fs::remove_all(d);
}

// Plays the desktop program's part: reads each box from the child's channel and sends back the
// next scripted answer. The exit codes must match those of the same answers given through the
// environment.
TEST(Probe, BoxesTravelOverTheChannelToTheDesktopProgram) {
  struct Case { std::vector<std::string> answers; int exit_code; size_t boxes; };
  const Case cases[] = {
      {{"no", "ok"}, 1, 2},
      {{"no", "cancel"}, 0, 2},
      {{"yes"}, 0, 1},
  };
  auto d = krq::frame::test::fresh_dir("probe_channel");
  for (const Case& c : cases) {
    write_cal(d);
    ChildProcess child;
    ProcessOptions opt;
    opt.working_dir = d;
    opt.box_channel = true;
    opt.extra_env["KRQ_PROBE"] = "warn";
    ASSERT_TRUE(child.start(probe, {}, opt)) << child.error();
    std::vector<BoxRequest> seen;
    size_t next_answer = 0;
    // Bounds the whole exchange, so a child waiting for an answer that never comes fails the test
    // instead of hanging it.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool ended = false;
    while (std::chrono::steady_clock::now() < deadline) {
      while (auto line = child.read_channel_line()) {
        auto box = decode_box(*line);
        ASSERT_TRUE(box.has_value()) << *line;
        seen.push_back(*box);
        // Stops the test if the child shows more boxes than the case has answers, before the index
        // runs past the end.
        ASSERT_LT(next_answer, c.answers.size());
        child.write_channel_line(c.answers[next_answer++]);
      }
      // Tested after the channel has been drained: when poll reports the end, the loop makes one
      // more pass to collect lines written just before the child exited.
      if (ended) break;
      ended = child.poll();
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    ASSERT_TRUE(ended);
    EXPECT_EQ(child.outcome().exit_code, c.exit_code);
    ASSERT_EQ(seen.size(), c.boxes);
    EXPECT_EQ(seen[0].caption, "WARNING");
    EXPECT_EQ(seen[0].buttons, BoxButtons::yes_no);
    // The confirmation follows only a No. Its default of Cancel is what lets a lone "no" end with
    // exit code 0 in the script test.
    if (seen.size() > 1) {
      EXPECT_EQ(seen[1].caption, "ﾒｯｾｰｼﾞ");
      EXPECT_EQ(seen[1].text, "プログラムを終了します.");
      EXPECT_EQ(seen[1].buttons, BoxButtons::ok_cancel);
      EXPECT_EQ(seen[1].default_answer, BoxAnswer::cancel);
    }
  }
  fs::remove_all(d);
}

TEST(Probe, AProgramThatIsMissingCannotBeStarted) {
  auto d = krq::frame::test::fresh_dir("probe_missing");
  // A failed start comes back in the outcome, with started false and an error text, rather than as
  // an exception.
  auto outcome = run_and_wait(d / "NOSUCHPROGRAM", {});
  EXPECT_FALSE(outcome.started);
  EXPECT_FALSE(outcome.success());
  EXPECT_FALSE(outcome.error.empty());
  fs::remove_all(d);
}
