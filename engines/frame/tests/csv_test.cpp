// The comma-line splitter and reader shared by the programs that read comma files.
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>
#include <vector>

#include "krq/frame/csv.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "test_support.hpp"

namespace krq::frame {
namespace {

std::vector<std::string> utf8_texts(const csv_fields& f) {
  std::vector<std::string> texts;
  for (const auto& s : f.strings) texts.push_back(platform::to_utf8(s));
  return texts;
}

TEST(CsvSplit, CommaLinesSplitIntoNumbersAndQuotedTexts) {
  struct Case {
    const char* line;  // UTF-8; split as CP932
    std::vector<std::string> numbers, strings;
  };
  const Case cases[] = {
      {"1,\"SP-II\",874", {"1", "874"}, {"SP-II"}},
      {"3,\"a\"\"b\",7", {"3", "7"}, {"a\"b"}},
      {"4,\"x,y\",8.5", {"4", "8.5"}, {"x,y"}},
      {"\"<2.00>\"", {""}, {"<2.00>"}},
      {"\"<5>\",1", {"1"}, {"<5>"}},
      {"5,\"鋼矢板Ⅱ型\",1,2", {"5", "1", "2"}, {"鋼矢板Ⅱ型"}},
      {"6,,9", {"6", "", "9"}, {}},
      // Two-byte characters are copied whole, commas and quotes inside quotes kept.
      {"\"表ソ,\"\"ー\",1", {"1"}, {"表ソ,\"ー"}},
      // Numbers are kept whole, also beyond ten characters.
      {"0.123456789012345,-12345678.9012345", {"0.123456789012345", "-12345678.9012345"}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    csv_fields f;
    split_csv(platform::to_cp932(c.line), f);
    EXPECT_EQ(f.numbers, c.numbers);
    EXPECT_EQ(utf8_texts(f), c.strings);
  }
  // A quoted text is kept to 64 bytes, cut on a character boundary.
  csv_fields f;
  split_csv(platform::to_cp932("1,\"" + std::string(31, 'a') +
                               std::string("鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼鋼") + "\""),
            f);
  ASSERT_EQ(f.strings.size(), 1u);
  EXPECT_EQ(f.strings[0].size(), 63u);
}

TEST(CsvRead, RecordsCommentsAndTheEndOfTheFile) {
  const auto dir = test::fresh_dir("csv");
  // "#" lines come back as 1 and leave the fields of the record before them; a last line
  // without a line end is a record; after it the end of the file is -1, every time.
  const std::string bytes = platform::to_cp932(
      "\"名前\",1,2.5\r\n#,\"comment\",9\r\n7,\"x\"\"y\"\n\"a,b\",3");
  ASSERT_TRUE(platform::write_bytes(dir / "T.DAT", bytes));
  platform::LineReader in(dir / "T.DAT");
  ASSERT_TRUE(in.is_open());
  csv_fields f;
  struct Step {
    int result;
    std::vector<std::string> numbers, strings;
  };
  const Step steps[] = {
      {0, {"1", "2.5"}, {"名前"}},
      {1, {"1", "2.5"}, {"名前"}},
      {0, {"7", ""}, {"x\"y"}},
      {0, {"3"}, {"a,b"}},
      {-1, {"3"}, {"a,b"}},
      {-1, {"3"}, {"a,b"}},
  };
  int k = 0;
  for (const auto& s : steps) {
    SCOPED_TRACE(k++);
    EXPECT_EQ(read_csv_record(in, f), s.result);
    EXPECT_EQ(f.numbers, s.numbers);
    EXPECT_EQ(utf8_texts(f), s.strings);
  }
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace krq::frame
