#include <gtest/gtest.h>

#include <unistd.h>

#include <cstring>
#include <fstream>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/cp932.hpp"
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
      d / "f.cal", "$ caption\r\n  1 2\r\n $not\r\n\r\n" + long_line + "\r\n$ end\r\nlast\r\n"));
  TokenFile f;
  ASSERT_TRUE(f.open(d / "f.cal", "F.CAL"));
  EXPECT_EQ(f.line_number(), 0);
  // Each data line with the number of its physical line: the captions count, both pieces
  // of the long line are on line 5.
  TokenLine l;
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(f.line_number(), 2);
  EXPECT_EQ(l.next_real(), 1.0);
  EXPECT_EQ(l.next_real(), 2.0);
  EXPECT_EQ(l.next_token(), "");
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(f.line_number(), 3);
  EXPECT_EQ(l.next_token(), "$not");
  ASSERT_TRUE(f.next_data_line(l));  // an empty line is a data line
  EXPECT_EQ(f.line_number(), 4);
  EXPECT_EQ(l.next_token(), "");
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(f.line_number(), 5);
  EXPECT_EQ(l.rest().size(), 255u);
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(f.line_number(), 5);
  EXPECT_EQ(l.rest().size(), 45u);
  ASSERT_TRUE(f.next_data_line(l));
  EXPECT_EQ(f.line_number(), 7);
  EXPECT_EQ(l.next_token(), "last");
  EXPECT_FALSE(f.next_data_line(l));
  EXPECT_EQ(f.line_number(), 7);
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
    EXPECT_THROW(token_real(token, "NEIRE.CAL", 2), EngineStop) << token;
  }
  // The largest finite reals and the denormals still read.
  EXPECT_DOUBLE_EQ(token_real("1.7e308", "NEIRE.CAL", 2), 1.7e308);
  EXPECT_GT(token_real("1e-310", "NEIRE.CAL", 2), 0.0);
  EXPECT_EQ(token_real("-", "NEIRE.CAL", 2), 0.0);
  std::filesystem::remove_all(d);
}

// A numeric item is read whole or refused: "4x5.0" is a damaged 4, never 4; the box names
// the file and the line where the item came from a file.
TEST(TokenGrammar, ANumberWithAByteNoNumberHoldsStopsTheEngine) {
  auto d = krq::frame::test::fresh_dir("notnumber");
  struct Bad {
    std::string token, shown;
  };
  const Bad bad[] = {{"4x5.0", "4x5.0"}, {"1.5m", "1.5m"}, {"1,5", "1,5"}, {"'12'", "'12'"},
                     {"1.0D+00", "1.0D+00"}, {std::string("2\0", 2), "2?"}, {"高さ", "高さ"}};
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.shown);
    ASSERT_TRUE(krq::platform::write_bytes(
        d / "x.cal", krq::platform::to_cp932("$ c\r\n1 2\r\n3 " + b.token + "\r\n")));
    for (const bool as_int : {false, true}) {
      TokenFile f;
      ASSERT_TRUE(f.open(d / "x.cal", "NEIRE.CAL"));
      f.require_line();
      TokenLine line = f.require_line();
      auto next = [&] { return as_int ? static_cast<double>(line.next_int()) : line.next_real(); };
      EXPECT_EQ(next(), 3.0);
      BoxRecorder rec;
      EXPECT_THROW(next(), EngineStop);
      ASSERT_EQ(rec.boxes.size(), 1u);
      EXPECT_EQ(rec.boxes[0].text,
                "(ERROR)-ファイル(NEIRE.CAL)の3行目の数値(" + b.shown + ")に数値にない文字があります.");
    }
    // A token converted on its own names the place it was taken from.
    BoxRecorder rec;
    EXPECT_THROW(token_real(krq::platform::to_cp932(b.token), "GOGAN.CAL", 7), EngineStop);
    EXPECT_THROW(token_int(krq::platform::to_cp932(b.token), "GOGAN.CAL", 7), EngineStop);
    ASSERT_EQ(rec.boxes.size(), 2u);
    EXPECT_EQ(rec.boxes[0].text,
              "(ERROR)-ファイル(GOGAN.CAL)の7行目の数値(" + b.shown + ")に数値にない文字があります.");
  }
  // What a number may hold still reads: signs, a point, an exponent, and the tab that the
  // grammar keeps inside a token, with the number before it.
  EXPECT_DOUBLE_EQ(token_real("-2.5E-1", "X.CAL", 1), -0.25);
  EXPECT_DOUBLE_EQ(token_real("+1e3", "X.CAL", 1), 1000.0);
  EXPECT_DOUBLE_EQ(token_real("1.5\t9", "X.CAL", 1), 1.5);
  EXPECT_EQ(token_int("-12", "X.CAL", 1), -12);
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
    try {
      // A cut that leaves the last line without its line end is refused at the opening.
      ASSERT_TRUE(f.open(d / "t.cal", "T.CAL"));
      EXPECT_TRUE(n == 0 || full[n - 1] == '\n') << n;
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

// A file that one program writes for another ends its last line with its line end: a file
// cut inside its last number ("56.9" cut to "5") must never be read as complete. Files a
// person may edit keep reading a last line without its line end.
TEST(TokenGrammar, AChainFileWhoseLastLineLacksItsLineEndIsRefused) {
  auto d = krq::frame::test::fresh_dir("unended");
  const std::string text =
      "(ERROR)-ファイル(JYO_TOSS.DAT)の最後の行に行末がありません(ファイルが途中で切れています).";
  struct Case {
    const char* what;
    std::string bytes;
    std::string last_token;  // of the last line when read leniently
  };
  const Case cases[] = {
      {"cut inside the last number", "$ c\r\n0.0 1.5\r\n2.5 5", "5"},
      {"cut between CR and LF", "$ c\r\n0.0 1.5\r\n2.5 56.9\r", "56.9\r"},
      {"one line without its end", "7", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(krq::platform::write_bytes(d / "x.dat", c.bytes));
    {
      BoxRecorder rec;
      TokenFile f;
      EXPECT_THROW(f.open(d / "x.dat", "JYO_TOSS.DAT"), EngineStop);
      ASSERT_EQ(rec.boxes.size(), 1u);
      EXPECT_EQ(rec.boxes[0].text, text);
    }
    {
      BoxRecorder rec;
      EXPECT_THROW(read_chain_lines(d / "x.dat", "JYO_TOSS.DAT"), EngineStop);
      EXPECT_THROW(require_last_line_end(c.bytes, "JYO_TOSS.DAT"), EngineStop);
      ASSERT_EQ(rec.boxes.size(), 2u);
      EXPECT_EQ(rec.boxes[1].text, text);
    }
    // A catalogue or a shipped file: the last line is read as it stands.
    TokenFile f;
    ASSERT_TRUE(f.open(d / "x.dat", "HROKS.DAT", LastLine::may_lack_end));
    TokenLine line, last;
    while (f.next_data_line(line)) last = line;
    std::string token, t;
    while (!(t = last.next_token()).empty()) token = t;
    EXPECT_EQ(token, c.last_token);
  }
  // Whole files, LF or CR LF, and an empty file open and read.
  for (const std::string whole : {"$ c\r\n2.5 56.9\r\n", "2.5 56.9\n", ""}) {
    ASSERT_TRUE(krq::platform::write_bytes(d / "x.dat", whole));
    TokenFile f;
    ASSERT_TRUE(f.open(d / "x.dat", "JYO_TOSS.DAT"));
    const auto lines = read_chain_lines(d / "x.dat", "JYO_TOSS.DAT");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(lines->size(), whole.empty() ? 0u : whole[0] == '$' ? 2u : 1u);
    require_last_line_end(whole, "JYO_TOSS.DAT");
    if (!whole.empty()) {
      TokenLine line = f.require_line();
      EXPECT_EQ(line.next_real(), 2.5);
      EXPECT_EQ(line.next_real(), 56.9);
    }
  }
  std::filesystem::remove_all(d);
}

// An integer item (a count, a switch, an index) is a whole number or the file is damaged:
// "1e999" was read as 1 and "2.5" as 2. A real item is one number as a whole. Every such
// error names the file and the line.
TEST(TokenGrammar, ANumberThatIsNotWholeStopsTheEngineNamingFileAndLine) {
  auto d = krq::frame::test::fresh_dir("wholenumber");
  struct Bad {
    std::string token;
    bool as_int;
    std::string text;
  };
  const Bad bad[] = {
      {"1e999", true, "整数の項目(1e999)が整数ではありません."},
      {"2.5", true, "整数の項目(2.5)が整数ではありません."},
      {"3.0", true, "整数の項目(3.0)が整数ではありません."},
      {"1e2", true, "整数の項目(1e2)が整数ではありません."},
      {"4294967297", true, "整数の項目(4294967297)が範囲外です."},
      {"-2147483649", true, "整数の項目(-2147483649)が範囲外です."},
      {"+", true, "整数の項目(+)が整数ではありません."},
      {"--1", true, "整数の項目(--1)が整数ではありません."},
      {"1.2.3", false, "数値(1.2.3)が一つの数値になっていません."},
      {"1e", false, "数値(1e)が一つの数値になっていません."},
      {".", false, "数値(.)が一つの数値になっていません."},
      {"2.5-", false, "数値(2.5-)が一つの数値になっていません."},
      {"1e999", false, "数値(1e999)が有限の実数ではありません."},
  };
  for (const Bad& b : bad) {
    SCOPED_TRACE(b.token + (b.as_int ? " as an integer" : " as a real"));
    ASSERT_TRUE(krq::platform::write_bytes(d / "x.cal", "$ c\r\n1 2\r\n$ d\r\n3 " + b.token + " 4\r\n"));
    TokenFile f;
    ASSERT_TRUE(f.open(d / "x.cal", "HIKAE.CAL"));
    f.require_line();
    TokenLine line = f.require_line();
    EXPECT_EQ(line.next_int(), 3);
    BoxRecorder rec;
    if (b.as_int) {
      EXPECT_THROW(line.next_int(), EngineStop);
    } else {
      EXPECT_THROW(line.next_real(), EngineStop);
    }
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, "(ERROR)-ファイル(HIKAE.CAL)の4行目の" + b.text);
  }
  // Whole numbers, absent values and the number before a tab still read.
  struct Good {
    const char* token;
    long value;
  };
  for (const Good g : {Good{"12", 12}, Good{"-3", -3}, Good{"+7", 7}, Good{"007", 7},
                       Good{"-", 0}, Good{"", 0}, Good{"5\t9", 5}, Good{"2147483647", 2147483647},
                       Good{"-2147483648", -2147483648L}}) {
    EXPECT_EQ(token_int(g.token, "HIKAE.CAL", 4), g.value) << g.token;
  }
  EXPECT_DOUBLE_EQ(token_real("2.", "HIKAE.CAL", 4), 2.0);
  EXPECT_DOUBLE_EQ(token_real("-.5", "HIKAE.CAL", 4), -0.5);
  EXPECT_DOUBLE_EQ(token_real("3", "HIKAE.CAL", 4), 3.0);
  std::filesystem::remove_all(d);
}
