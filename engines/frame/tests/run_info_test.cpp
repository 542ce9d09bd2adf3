/*
 * Checks the run information in CAL_DATA.INF: title, comment and six date and time numbers, one
 * per line. Parsing and formatting are tested on strings, then reading and writing on real
 * folders. Text is CP932 in the file and UTF-8 in RunInfo, so field widths are measured on the
 * CP932 bytes. The stamping test works on the shared record behind run_info(), which has to be
 * filled before it is stamped and written.
 */
#include <gtest/gtest.h>

#include "krq/frame/engine.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "test_support.hpp"

using namespace krq::frame;
using krq::frame::test::BoxRecorder;
using krq::platform::to_cp932;

namespace {
// Builds the file bytes. The default month is "07", so a round trip shows whether leading zeros
// survive.
std::string file_of(const std::string& title, const std::string& comment,
                    const std::string& numbers = "2026\r\n07\r\n1\r\n9\r\n5\r\n3\r\n") {
  return to_cp932(title) + "\r\n" + to_cp932(comment) + "\r\n" + numbers;
}
}  // namespace

TEST(RunInfo, ReadsAndWritesTheEightLines) {
  RunInfo r;
  ASSERT_TRUE(parse_cal_data(file_of("岸壁-10m", "  "), r));
  EXPECT_EQ(r.title, "岸壁-10m");
  EXPECT_EQ(r.year, 2026);
  EXPECT_EQ(r.month, 7);
  EXPECT_EQ(r.second, 3);
  // "07" is written back as "7", and the comment stays as it came.
  EXPECT_EQ(format_cal_data(r), to_cp932("岸壁-10m") + "\r\n  \r\n2026\r\n7\r\n1\r\n9\r\n5\r\n3\r\n");
  RunInfo lf;
  ASSERT_TRUE(parse_cal_data("t\n\n26\n1\n2\n3\n4\n5", lf));  // LF only, no last line end
  EXPECT_EQ(lf.comment, "");
  EXPECT_EQ(lf.second, 5);
}

// The fields hold 32 and 66 bytes, and text of exactly that size is kept whole.
TEST(RunInfo, TitleAndCommentAreCutAtTheirFieldsOnACharacterBoundary) {
  const std::string title32(32, 'T');
  const std::string comment66(66, 'c');
  RunInfo r;
  ASSERT_TRUE(parse_cal_data(file_of(title32, comment66), r));
  EXPECT_EQ(r.title, title32);
  EXPECT_EQ(r.comment, comment66);
  // 31 ASCII bytes then a two-byte character: the character does not fit in 32 bytes.
  ASSERT_TRUE(parse_cal_data(file_of(std::string(31, 'a') + "岸壁", std::string(200, 'x')), r));
  EXPECT_EQ(r.title, std::string(31, 'a'));
  EXPECT_EQ(r.comment, std::string(66, 'x'));
  // A long line does not push its rest into the numeric lines.
  EXPECT_EQ(r.year, 2026);
  EXPECT_EQ(r.second, 3);
  EXPECT_LE(to_cp932(r.title).size(), 32u);
}

TEST(RunInfo, MissingAndShortFilesStopTheEngine) {
  auto d = krq::frame::test::fresh_dir("runinfo");
  {
    BoxRecorder rec;
    RunInfo r;
    EXPECT_THROW(read_cal_data(r, d), EngineStop);
    EXPECT_EQ(rec.last_text(), "(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません.");
  }
  // Three of the eight lines, under a lower-case name: the file is found, and the engine stops
  // because it is short.
  ASSERT_TRUE(krq::platform::write_bytes(d / "cal_data.inf", "t\r\nc\r\n26\r\n"));
  {
    BoxRecorder rec;
    RunInfo r;
    EXPECT_THROW(read_cal_data(r, d), EngineStop);
    EXPECT_EQ(rec.boxes.size(), 1u);
  }
  std::filesystem::remove_all(d);
}

TEST(RunInfo, WriteFindsTheFileWhateverItsCaseAndStampUsesATwoDigitYear) {
  auto d = krq::frame::test::fresh_dir("runinfo_write");
  ASSERT_TRUE(krq::platform::write_bytes(d / "Cal_Data.inf", file_of("a", "b")));
  RunInfo r;
  read_cal_data(r, d);
  // stamp_run_time works on the shared record, so the parsed values, with year 2026, are placed
  // there first.
  run_info() = r;
  stamp_run_time();
  EXPECT_LT(run_info().year, 100);
  EXPECT_GE(run_info().month, 1);
  EXPECT_EQ(write_cal_data(run_info(), d), 0);
  size_t files = 0;
  for (auto& e : std::filesystem::directory_iterator(d)) { (void)e; ++files; }
  EXPECT_EQ(files, 1u) << "the existing file is rewritten, not joined by a second one";
  // A folder that does not exist gives return code 1, not an exception.
  EXPECT_EQ(write_cal_data(run_info(), d / "missing"), 1);
  std::filesystem::remove_all(d);
}

TEST(RunInfo, EveryCutOfAValidFileGivesAResultOrACleanError) {
  const std::string full = file_of("岸壁", "業務");
  // The cuts also fall inside two-byte characters and between CR and LF. Either result is
  // accepted, since a file lacking only its last line end still parses; a title that is accepted
  // must keep to its 32 bytes.
  for (size_t n = 0; n <= full.size(); ++n) {
    RunInfo r;
    bool ok = parse_cal_data(full.substr(0, n), r);
    if (ok) {
      EXPECT_LE(to_cp932(r.title).size(), 32u);
    }
  }
  RunInfo r;
  EXPECT_TRUE(parse_cal_data(full, r));
}
