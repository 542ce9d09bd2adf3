// A report program on a real process: a chapter it cannot write, a stop in the middle of a
// chapter and a value that is not a number each end it with exit code 1 and one box, and
// leave no chapter behind.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <set>

#include "../support.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/reader.hpp"

namespace fs = std::filesystem;
using namespace krq::platform;

namespace {

// Starts the probe program as a child process in a fresh folder holding CAL_DATA.INF and judges it
// from outside, by its exit code, its stderr text and the files it leaves. run_probe hands over
// the mode and the output folder in environment variables, waits for the end and takes the stderr
// capture out of the folder again. After that, names() gives the folder's contents as a set to
// compare with the expected names.
const fs::path probe = fs::path(KRQ_PROGRAM_DIR) / "KRQREPORTPROBE";
// The first line comes back as the chapter's title, 岸壁; the six numbers are the date and time, one
// to a line.
const std::string cal = to_cp932("岸壁") + "\r\n" + to_cp932("業務") + "\r\n26\r\n5\r\n14\r\n10\r\n30\r\n12\r\n";

struct ProbeRun {
  ProcessOutcome outcome;
  std::string stderr_text;
};

ProbeRun run_probe(const fs::path& dir, const std::string& mode, const std::string& folder = "") {
  ProcessOptions opt;
  opt.working_dir = dir;
  opt.null_stdin = true;
  opt.stderr_file = dir / "stderr.txt";
  opt.extra_env["KRQ_REPORT_PROBE"] = mode;
  opt.extra_env["KRQ_REPORT_PROBE_FOLDER"] = folder;
  ProbeRun r;
  r.outcome = run_and_wait(probe, {}, opt);
  r.stderr_text = read_bytes(dir / "stderr.txt").value_or("");
  // The capture lies in the folder under test, so it must go before names() runs, or each expected
  // set would hold one name too many.
  fs::remove(dir / "stderr.txt");
  return r;
}

std::set<std::string> names(const fs::path& dir) {
  std::set<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.insert(e.path().filename().string());
  return out;
}

}  // namespace

TEST(ReportProgram, WritesItsFilesWholeAndEndsWithZero) {
  const fs::path d = krq::report::test::fresh_dir("program_ok");
  ASSERT_TRUE(write_bytes(d / "CAL_DATA.INF", cal));
  const ProbeRun r = run_probe(d, "ok");
  ASSERT_TRUE(r.outcome.started) << r.outcome.error;
  EXPECT_EQ(r.outcome.exit_code, 0) << r.stderr_text;
  // Comparing the whole set also catches a file left over under an unexpected name.
  EXPECT_EQ(names(d), (std::set<std::string>{"CAL_DATA.INF", "DOATU_Z0.PZK", "DQBL1001.PDT",
                                             "PRT_NO.TMP"}));
  EXPECT_TRUE(krq::report::check_folder(d).empty());
  EXPECT_EQ(read_bytes(d / "PRT_NO.TMP"), "2\r\n0\r\n");
  EXPECT_EQ(read_bytes(d / "CAL_DATA.INF"), cal) << "a report program only reads it";
  const auto chapter = krq::report::read_chapter_file(d / "DQBL1001.PDT");
  ASSERT_TRUE(chapter.has_value());
  EXPECT_EQ(chapter->date.title, "岸壁");
  fs::remove_all(d);
}

TEST(ReportProgram, AFolderItMayNotWriteEndsItWithExitCodeOneAndTheBox) {
  const fs::path d = krq::report::test::fresh_dir("program_readonly");
  ASSERT_TRUE(write_bytes(d / "CAL_DATA.INF", cal));
  // The unwritable folder is a subfolder because the working folder must still take the stderr
  // capture.
  fs::create_directories(d / "out");
  ::chmod((d / "out").c_str(), 0555);
  // A read-only folder stops everyone but root; /proc takes no new file even from root.
  const std::string folder = ::geteuid() == 0 ? "/proc" : (d / "out").string();
  const ProbeRun r = run_probe(d, "ok", folder);
  EXPECT_EQ(r.outcome.exit_code, 1);
  EXPECT_NE(r.stderr_text.find("ERROR: (ERROR)-ファイル(DQBL1001.PDT)が作成できません."),
            std::string::npos)
      << r.stderr_text;
  ::chmod((d / "out").c_str(), 0755);
  EXPECT_TRUE(names(d / "out").empty());
  fs::remove_all(d);
}

TEST(ReportProgram, AStopInTheMiddleOfAChapterLeavesNoChapterBehind) {
  struct Case {
    const char* mode;
    const char* box;
  };
  for (const Case& c : {Case{"stop", "ERROR: (ERROR)-試験用のエラーです."},
                        Case{"nan", "ERROR: (ERROR)-ファイル(DQBL1001.PDT)に数値でない値があります."}}) {
    const fs::path d = krq::report::test::fresh_dir(std::string("program_") + c.mode);
    ASSERT_TRUE(write_bytes(d / "CAL_DATA.INF", cal));
    const ProbeRun r = run_probe(d, c.mode);
    EXPECT_EQ(r.outcome.exit_code, 1) << c.mode;
    EXPECT_NE(r.stderr_text.find(c.box), std::string::npos) << r.stderr_text;
    // The input alone remains: a half-written chapter under its own or a temporary name would fail
    // here.
    EXPECT_EQ(names(d), std::set<std::string>{"CAL_DATA.INF"}) << c.mode;
    fs::remove_all(d);
  }
}
