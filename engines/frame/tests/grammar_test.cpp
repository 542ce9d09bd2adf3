#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/textfile.hpp"
#include "test_support.hpp"

using namespace krq::frame;
using krq::frame::test::BoxRecorder;

namespace {
std::vector<std::string> tokens_of(const std::string& line, int count) {
  TokenLine t(line);
  std::vector<std::string> out;
  for (int i = 0; i < count; ++i) out.push_back(t.next_token());
  return out;
}
}  // namespace

TEST(TokenGrammar, TokensOfALine) {
  struct Case { std::string line; std::vector<std::string> tokens; };
  std::vector<Case> cases = {
      {"  1.5   -2", {"1.5", "-2", ""}},
      {"'a b' 3", {"'a b'", "3", ""}},
      {"1 - 5 6", {"1", "-", "-", "-"}},           // the lone minus stands for the rest
      {"-1 -", {"-1", "-", "-"}},
      {"1\t2 3", {"1\t2", "3", ""}},              // a tab is part of a token
      {"", {"", "", ""}},
      {"    ", {"", ""}},
      {" $x", {"$x", ""}},
      {"'矢板 名' 2", {"'矢板 名'", "2", ""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(tokens_of(c.line, static_cast<int>(c.tokens.size())), c.tokens) << c.line;
  }
  TokenLine t("1 -");
  EXPECT_EQ(t.next_real(), 1.0);
  EXPECT_EQ(t.next_real(), 0.0);
  EXPECT_EQ(t.next_int(), 0);
  TokenLine tab("1.5\t9");
  EXPECT_EQ(tab.next_real(), 1.5);
}

TEST(TokenGrammar, UnclosedQuoteStopsTheEngineWithTheProgramsText) {
  struct Case { TextVariant variant; const char* text; };
  for (Case c : {Case{TextVariant::standard, "(ERROR)-対応する ' が検索できません."},
                 Case{TextVariant::pile_and_stability, "(ERROR)-対応する ' がありません."}}) {
    set_engine({"T", "T", c.variant});
    BoxRecorder rec;
    TokenLine t("1 'open");
    EXPECT_EQ(t.next_token(), "1");
    EXPECT_THROW(t.next_token(), EngineStop);
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].caption, "ERROR");
    EXPECT_EQ(rec.boxes[0].text, c.text);
  }
  set_engine({"T", "T", TextVariant::standard});
}

TEST(TokenGrammar, DataLinesSkipCaptionsAndLongLinesArriveInPieces) {
  auto d = krq::frame::test::fresh_dir("datalines");
  std::string long_line(300, 'x');
  ASSERT_TRUE(krq::platform::write_bytes(
      d / "f.cal", "$ caption\r\n  1 2\r\n $not\r\n\r\n" + long_line + "\r\n$ end\r\nlast"));
  TokenFile f;
  ASSERT_TRUE(f.open(d / "f.cal", "F.CAL"));
  TokenLine l;
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(l.next_real(), 1.0);
  EXPECT_EQ(l.next_real(), 2.0);
  EXPECT_EQ(l.next_token(), "");
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(l.next_token(), "$not");
  ASSERT_TRUE(f.next_data_line(l));  // an empty line is a data line
  EXPECT_EQ(l.next_token(), "");
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(l.rest().size(), 255u);
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(l.rest().size(), 45u);
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(l.next_token(), "last");
  EXPECT_FALSE(f.next_data_line(l));
  std::filesystem::remove_all(d);
}

TEST(TokenGrammar, AFileThatEndsEarlyNamesTheFile) {
  auto d = krq::frame::test::fresh_dir("truncated");
  ASSERT_TRUE(krq::platform::write_bytes(d / "x.cal", "$ only a caption\r\n"));
  TokenFile f;
  ASSERT_TRUE(f.open(d / "x.cal", "NEIRE.CAL"));
  BoxRecorder rec;
  EXPECT_THROW(f.require_line(), EngineStop);
  ASSERT_EQ(rec.boxes.size(), 1u);
  EXPECT_NE(rec.boxes[0].text.find("NEIRE.CAL"), std::string::npos);
  std::filesystem::remove_all(d);
}

// Found by fuzzing: "1e400" or "inf" read as infinity and went on into the engines'
// records. A real that does not convert to a finite number ends the engine instead.
TEST(TokenGrammar, ARealBeyondTheRangeOfARealStopsTheEngineNamingTheFile) {
  auto d = krq::frame::test::fresh_dir("nonfinite");
  for (const char* token : {"1e400", "-1e999", "inf", "-INFINITY", "nan", "NAN(1)"}) {
    ASSERT_TRUE(krq::platform::write_bytes(d / "x.cal", std::string("$ c\r\n") + token + " 1\r\n"));
    TokenFile f;
    ASSERT_TRUE(f.open(d / "x.cal", "NEIRE.CAL"));
    TokenLine line = f.require_line();
    BoxRecorder rec;
    EXPECT_THROW(line.next_real(), EngineStop) << token;
    ASSERT_EQ(rec.boxes.size(), 1u) << token;
    EXPECT_NE(rec.boxes[0].text.find("NEIRE.CAL"), std::string::npos) << rec.boxes[0].text;
    EXPECT_NE(rec.boxes[0].text.find(token), std::string::npos) << rec.boxes[0].text;
    EXPECT_THROW(token_real(token), EngineStop) << token;
  }
  // The largest finite reals and the denormals still read.
  EXPECT_DOUBLE_EQ(token_real("1.7e308"), 1.7e308);
  EXPECT_GT(token_real("1e-310"), 0.0);
  EXPECT_EQ(token_real("-"), 0.0);
  std::filesystem::remove_all(d);
}

TEST(TokenGrammar, EveryCutOfAValidFileReadsCleanly) {
  const std::string full =
      "$ header\r\n1 2.5 'name with blanks' -\r\n$ x\r\n3 4\r\n'unclosed at cut\r\n";
  auto d = krq::frame::test::fresh_dir("cuts");
  for (size_t n = 0; n <= full.size(); ++n) {
    ASSERT_TRUE(krq::platform::write_bytes(d / "t.cal", full.substr(0, n)));
    BoxRecorder rec;
    TokenFile f;
    ASSERT_TRUE(f.open(d / "t.cal", "T.CAL"));
    try {
      TokenLine l;
      while (f.next_data_line(l)) {
        for (int i = 0; i < 6; ++i) l.next_token();
      }
    } catch (const EngineStop& s) {
      EXPECT_EQ(s.exit_code, 1);
      EXPECT_EQ(rec.boxes.size(), 1u);
    }
  }
  std::filesystem::remove_all(d);
}

TEST(FrameBuffers, StripPrefixZeroFillAndCut) {
  char buf[128];
  std::string text = "abc\ndef";
  std::memcpy(buf, text.c_str(), text.size() + 1);
  strip_newline(buf, 128);
  EXPECT_STREQ(buf, "abc");
  std::memset(buf, 'x', sizeof buf);
  strip_newline(buf, 128);
  EXPECT_EQ(buf[127], '\0');

  EXPECT_EQ(is_prefix("", "-"), 1);
  EXPECT_EQ(is_prefix("-", "-"), 1);
  EXPECT_EQ(is_prefix("-1", "-"), 0);
  EXPECT_EQ(is_prefix("ab", "abc"), 1);

  std::vector<char> block(65001, 'x');
  zero_fill(block.data(), 65000);
  EXPECT_EQ(block[64999], 0);
  EXPECT_EQ(block[65000], 'x');
  {
    BoxRecorder rec;
    EXPECT_THROW(zero_fill(block.data(), 65001), EngineStop);
    EXPECT_EQ(rec.last_text(), "(ERROR)-配列の０クリアーで　n  が大きすぎます.");
  }

  struct Case { std::string in, out; };
  for (const Case& c : {Case{"a b c", "a b"}, Case{"abc", "abc"}, Case{"name ", "name"}}) {
    std::string s = c.in;
    cut_at_last_blank(s);
    EXPECT_EQ(s, c.out);
  }
}
