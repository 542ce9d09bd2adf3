// Heading numbers with PRT_NO.TMP, and the chapter names and titles of the report set.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "../support.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/heading_numbers.hpp"

namespace fs = std::filesystem;
using namespace krq::report;
using krq::report::test::stop_text;

TEST(HeadingNumbers, CountedPerCaseWrittenAndReadBack) {
  const fs::path d = krq::report::test::fresh_dir("prt_no");
  // One case: the seismic counter stays 0 and line 2 says so.
  HeadingNumbers one = HeadingNumbers::start(false);
  // A run with one case starts the normal counter at 1; five advances bring it to the 6 written
  // below.
  EXPECT_EQ(one.current(0), 1);
  EXPECT_EQ(one.current(1), 0);
  for (int k = 0; k < 5; ++k) one.advance(0);
  write_heading_numbers(one, d);
  EXPECT_EQ(krq::platform::read_bytes(d / "PRT_NO.TMP"), "6\r\n0\r\n");
  const HeadingNumbers back = read_heading_numbers(d);
  EXPECT_EQ(back.normal, 6);
  EXPECT_EQ(back.seismic, 0);

  HeadingNumbers two = HeadingNumbers::start(true);
  two.advance(1);
  two.advance(1);
  two.advance(0);
  write_heading_numbers(two, d);
  EXPECT_EQ(krq::platform::read_bytes(d / "PRT_NO.TMP"), "2\r\n3\r\n");
  // Read whatever the case of the name, with LF alone too.
  fs::remove(d / "PRT_NO.TMP");
  // With the upper-case file removed, the lower-case name has to answer; its bare LF line ends
  // must be taken as well.
  ASSERT_TRUE(krq::platform::write_bytes(d / "prt_no.tmp", "8\n6\n"));
  EXPECT_EQ(read_heading_numbers(d).normal, 8);
  EXPECT_EQ(read_heading_numbers(d).seismic, 6);
  // Cut inside its last number ("16" cut to "1"), it is refused, never read as 1.
  ASSERT_TRUE(krq::platform::write_bytes(d / "prt_no.tmp", "8\r\n1"));
  EXPECT_EQ(stop_text([&] { read_heading_numbers(d); }),
            "(ERROR)-ファイル(PRT_NO.TMP)の最後の行に行末がありません(ファイルが途中で切れています).");
  fs::remove_all(d);
}

TEST(HeadingNumbers, AMissingOrShortFileStopsTheProgram) {
  const fs::path d = krq::report::test::fresh_dir("prt_no_missing");
  EXPECT_EQ(stop_text([&] { read_heading_numbers(d); }),
            "(ERROR)-見出し番号ファイル(PRT_NO.TMP)がオープンできません.");
  ASSERT_TRUE(krq::platform::write_bytes(d / "PRT_NO.TMP", "7\r\n"));
  EXPECT_EQ(stop_text([&] { read_heading_numbers(d); }),
            "(ERROR)-ファイル(PRT_NO.TMP)のデータが途中で終わっています.");
  fs::remove_all(d);
}

// Found by fuzzing: a heading number of 2147483647 was read and overflowed when the next
// chapter counted on from it; a line without a number read as heading 0.
TEST(HeadingNumbers, ANumberTheReportCannotReachStopsTheProgram) {
  const fs::path d = krq::report::test::fresh_dir("prt_no_range");
  struct Case {
    const char* bytes;
    int line;
  };
  const Case cases[] = {{"2147483647\r\n7\r\n", 1}, {"4294967297\r\n0\r\n", 1},
                        {"x\r\n0\r\n", 1},          {"0\r\n0\r\n", 1},
                        {"3\r\n-1\r\n", 2},          {"3\r\n10000\r\n", 2}};
  for (const auto& c : cases) {
    ASSERT_TRUE(krq::platform::write_bytes(d / "PRT_NO.TMP", c.bytes));
    EXPECT_EQ(stop_text([&] { read_heading_numbers(d); }),
              "(ERROR)-見出し番号ファイル(PRT_NO.TMP)の" + std::to_string(c.line) +
                  "行目が見出し番号ではありません.")
        << c.bytes;
  }
  ASSERT_TRUE(krq::platform::write_bytes(d / "PRT_NO.TMP", "9999\r\n0\r\n"));
  EXPECT_EQ(read_heading_numbers(d).normal, 9999);
  fs::remove_all(d);
}

TEST(ChapterNames, FilesAndTitlesOfTheReportSet) {
  struct Case {
    std::string got;
    std::string want;
  };
  // Case index 0 puts 1 in the file name and index 1 puts 2, followed by a three-digit chapter
  // number; stability files carry the level, which may take two digits, before theirs. Titles are
  // laid out in CP932 columns: eight blanks stand in for "[常  時]", and the whole-deck name with
  // four blanks is as wide, at 18, as the name with a level such as "( -3.500m)". Levels keep
  // their sign, so 0.0 gives +0.000.
  for (const Case& c : {
           Case{case_chapter_file(0, CaseChapter::earth_pressure), "DQBL1001.PDT"},
           Case{case_chapter_file(1, CaseChapter::loads), "DQBL2002.PDT"},
           Case{case_chapter_file(1, CaseChapter::moments), "DQBL2004.PDT"},
           Case{case_title(0, earth_pressure_title), "[常  時]土圧及び残留水圧"},
           Case{case_title(1, loads_title), "[地震時]荷重のまとめ"},
           Case{case_title(0, moments_by_depth_title), "[常  時]各深度の曲げモーメント"},
           Case{tie_member_chapter_title("タイブル"), "タイブルの検討"},
           Case{stability_chapter_file(1, 101), "GOGN1101.PDT"},
           Case{stability_chapter_file(3, 209), "GOGN3209.PDT"},
           Case{stability_chapter_file(2, 110), "GOGN2110.PDT"},
           Case{stability_chapter_file(10, 300), "GOGN10300.PDT"},
           Case{stability_level_title(0, -3.5, stability_normal_words[0]),
                "[常  時]安定計算( -3.500m)土圧強度"},
           Case{stability_level_title(1, 2.25, stability_seismic_words[3]),
                "[地震時]安定計算( +2.250m)動水圧"},
           Case{whole_deck_title(1, whole_deck_last_word), "[地震時]外力及び棚重量    杭合力"},
           Case{stability_division_title(-1.0), "        安定計算( -1.000m)分割図"},
           Case{whole_deck_division_title(), "        外力及び棚重量    分割図"},
           Case{stability_summary_title(1, 0.0), "[地震時]安定計算( +0.000m)総括図"},
           Case{whole_deck_summary_title(0), "[常  時]外力及び棚重量    総括図"},
           Case{case_title(1, pile_embedment_reference_title), "[地震時]根入れ長の算出(参考値)"},
           Case{pile_case_chapter_file(0, 0), "ZEPH1000.PDT"},
           Case{pile_case_chapter_file(1, 11), "ZEPH2011.PDT"},
       }) {
    EXPECT_EQ(c.got, c.want);
  }
  // Byte order is report order; a two-digit level sorts before level 1.
  std::vector<std::string> names = {
      pile_conditions_chapter.file, stability_chapter_file(1, 101), sheet_pile_decision_chapter.file,
      case_chapter_file(1, CaseChapter::earth_pressure), design_conditions_chapter.file,
      results_chapter.file, checklist_chapter.file, stability_chapter_file(10, 101)};
  // std::string compares bytes, so GOGN10101 and GOGN1101 part at the sixth character, where 0
  // sorts ahead of 1.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CHECKLST.PDT", "DQBL0000.PDT", "DQBL1000.PDT",
                                             "DQBL2001.PDT", "DQBL3000.PDT", "GOGN10101.PDT",
                                             "GOGN1101.PDT", "ZEPH0000.PDT"}));
}
