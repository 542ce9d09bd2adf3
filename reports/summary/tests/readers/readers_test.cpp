// The readers of NEIRE.TRL, HIKAE.TRL, ZEPHAL.KEK and GOGAN.SIK on small files written by hand in
// the writers' formats: what each field takes, and that every fault comes back as an
// error naming the file (and the line) instead of a crash or a silent zero.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/summary/result_files.hpp"
#include "krq/summary/stability_summary.hpp"

namespace krq::summary {
namespace {

namespace fs = std::filesystem;

fs::path fixture(const std::string& folder) {
  return fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "fixtures" / folder;
}

std::string bytes_of(const fs::path& p) { return *platform::read_bytes(p); }

class TempFolder {
 public:
  TempFolder() {
    static int n = 0;
    path_ = fs::temp_directory_path() /
            ("krq_summary_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::remove_all(path_);
    fs::create_directories(path_);
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  // A file of the folder from UTF-8 lines, written as the engines write it (CP932, CR LF).
  void write(const std::string& name, const std::string& utf8) const {
    std::string text;
    for (char c : platform::to_cp932(utf8)) {
      if (c == '\n') text += '\r';
      text += c;
    }
    ASSERT_TRUE(platform::write_bytes(path_ / name, text));
  }
  void write_bytes(const std::string& name, const std::string& bytes) const {
    ASSERT_TRUE(platform::write_bytes(path_ / name, bytes));
  }

 private:
  fs::path path_;
};

TEST(LineReaders, SkipReadAndTopCmd) {
  TempFolder dir;
  dir.write_bytes("F.KEK", "$ caption\r\n  1  2\t3 \r\n$x\r\n\r\n $ data\r\n" + std::string(300, '7'));
  SkipReadFile f;
  ASSERT_TRUE(f.open(dir.path() / "F.KEK", "F.KEK"));
  std::string line, token;
  ASSERT_TRUE(f.SkipRead(line));
  EXPECT_EQ(line, "1  2\t3");
  EXPECT_EQ(f.line_number(), 2);
  TopCmd(line, token);
  EXPECT_EQ(token, "1");
  TopCmd(line, token);
  EXPECT_EQ(token, "2\t3");  // only the blank separates
  TopCmd(line, token);
  EXPECT_EQ(token, "");  // beyond the last token
  ASSERT_TRUE(f.SkipRead(line));
  EXPECT_EQ(line, "");  // an empty line is data
  EXPECT_EQ(f.line_number(), 4);
  ASSERT_TRUE(f.SkipRead(line));
  EXPECT_EQ(line, "$ data");  // "$" only counts in the first column
  ASSERT_TRUE(f.SkipRead(line));
  EXPECT_EQ(line.size(), 256u);
  EXPECT_FALSE(f.SkipRead(line));
}

TEST(SheetPileTrialTable, TwoCasesTheLastCompleteTrialComesLast) {
  SheetPileTrials t;
  std::string error;
  ASSERT_TRUE(read_sheet_pile_trials(fixture("two_cases"), t, error)) << error;
  EXPECT_EQ(t.structure_type, 1);
  EXPECT_EQ(t.case_count, 2);
  ASSERT_EQ(t.trials.size(), 2u);
  const auto& y = t.trials.back();
  EXPECT_EQ(y.kind, 1);
  EXPECT_EQ(y.z, 2270);
  EXPECT_EQ(y.name, "U形 500x225x27.6");
  EXPECT_DOUBLE_EQ(y.cases[0].moment, 244.310);
  EXPECT_DOUBLE_EQ(y.cases[0].stress, 107.6);
  EXPECT_DOUBLE_EQ(y.cases[1].stress, 124.2);
  EXPECT_DOUBLE_EQ(y.cases[1].limit, 270.0);
  EXPECT_DOUBLE_EQ(t.embedment[0], -17.234);
  EXPECT_DOUBLE_EQ(t.embedment[1], -18.912);
  EXPECT_DOUBLE_EQ(t.embedment[2], -19.5);
  EXPECT_EQ(t.method, 1);
  EXPECT_DOUBLE_EQ(t.safety_factor[0], 1.62);
  EXPECT_DOUBLE_EQ(t.required_factor[0], 1.5);
  EXPECT_DOUBLE_EQ(t.safety_factor[1], 1.27);
  EXPECT_DOUBLE_EQ(t.required_factor[1], 1.2);
}

// The embedment check every program shows: free earth support compares the safety factor
// of the design tip with its F, the deflection curve the design tip level with the level
// the case requires. Equal passes under both.
TEST(SheetPileTrialTable, TheEmbedmentCheckOfEachCase) {
  struct Case {
    const char* what;
    int method;
    double fs, f;                     // free earth support
    double required, design;          // deflection curve: levels
    bool ok;
  };
  const Case cases[] = {
      {"Fs above F", 1, 1.27, 1.2, 0, 0, true},
      {"Fs equal to F", 1, 1.20, 1.2, 0, 0, true},
      {"Fs short of F", 1, 0.70, 1.2, 0, 0, false},
      {"tip below the required level", 2, 0, 0, -17.835, -18.0, true},
      {"tip at the required level", 2, 0, 0, -17.835, -17.835, true},
      {"tip above the required level", 2, 0, 0, -17.835, -15.0, false},
  };
  for (const auto& c : cases) {
    SheetPileTrials t;
    t.case_count = 2;
    t.method = c.method;
    t.safety_factor = {9.0, c.fs};
    t.required_factor = {1.5, c.f};
    t.embedment = {-5.0, c.required, c.design};
    const EmbedmentCheck k = embedment_check(t, 1);
    EXPECT_EQ(k.ok, c.ok) << c.what;
    EXPECT_EQ(k.by_factor, c.method == 1) << c.what;
    EXPECT_DOUBLE_EQ(k.value, c.method == 1 ? c.fs : c.design) << c.what;
    EXPECT_DOUBLE_EQ(k.limit, c.method == 1 ? c.f : c.required) << c.what;
    // The other case keeps its own values.
    EXPECT_TRUE(embedment_check(t, 0).ok) << c.what;
  }
}

TEST(SheetPileTrialTable, OneCaseKindTwoQuotedComma) {
  SheetPileTrials t;
  std::string error;
  ASSERT_TRUE(read_sheet_pile_trials(fixture("one_case"), t, error)) << error;
  EXPECT_EQ(t.case_count, 1);
  ASSERT_EQ(t.trials.size(), 2u);
  EXPECT_EQ(t.trials[0].name, "鋼管矢板 φ1000, t=12");
  EXPECT_EQ(t.trials[1].kind, 2);
  EXPECT_DOUBLE_EQ(t.trials[1].cases[0].limit, 812.345);
}

TEST(SheetPileTrialTable, EveryTrialIsKeptBeyondThirtyOne) {
  std::string text = "TNYSW,1\nTRLSW,2\n";
  for (int i = 0; i < 207; ++i) {
    text += "ZDNMN,1," + std::to_string(1000 + i) + ",\"S" + std::to_string(i) + "\"\n";
    text += "ZSGM1,100.000,200.0,180.0\nZSGM2,110.000,300.0,270.0\n";
  }
  text += "ZNEIR,-1.000,-2.000,-3.000\nZNCHK,2\n";
  TempFolder dir;
  dir.write("neire.trl", text);  // the name is found whatever its case
  SheetPileTrials t;
  std::string error;
  ASSERT_TRUE(read_sheet_pile_trials(dir.path(), t, error)) << error;
  ASSERT_EQ(t.trials.size(), 207u);
  EXPECT_EQ(t.trials.back().name, "S206");
  EXPECT_EQ(t.trials.back().z, 1206);
}

TEST(SheetPileTrialTable, FaultsNameTheFileAndTheLine) {
  struct Case {
    const char* what;
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"case count 3", "TNYSW,1\nTRLSW,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の2行目のTRLSW(3)は1か2でなければなりません."},
      {"seismic line under one case",
       "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\nZSGM2,1,2,3\nZNEIR,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の5行目はZSGM2の行ですが、ここにはZDNMNかZNEIRの行が来るはずです."},
      {"not a number", "TNYSW,1\nTRLSW,2\nZDNMN,1,10,\"A\"\nZSGM1,1,abc,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の4行目の値(abc)が数値ではありません."},
      {"an item missing", "TNYSW,1\nTRLSW,2\nZDNMN,1,10,\"A\"\nZSGM1,1,2\n",
       "(ERROR)-ファイル(NEIRE.TRL)の4行目(ZSGM1)の値が足りません."},
      {"an item more", "TNYSW,1\nTRLSW,2\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3,4\n",
       "(ERROR)-ファイル(NEIRE.TRL)の4行目(ZSGM1)の値が多すぎます(4個、3個のはずです)."},
      {"an empty item after the last", "TNYSW,1,\n",
       "(ERROR)-ファイル(NEIRE.TRL)の1行目(TNYSW)の値が多すぎます(2個、1個のはずです)."},
      {"a name without quotes", "TNYSW,1\nTRLSW,1\nZDNMN,1,10,A\n",
       "(ERROR)-ファイル(NEIRE.TRL)の3行目(ZDNMN)の3番目の値が引用符で囲まれていません."},
      {"a number in quotes", "TNYSW,1\nTRLSW,\"1\"\n",
       "(ERROR)-ファイル(NEIRE.TRL)の2行目(TRLSW)の1番目の値(1)が数値ではありません."},
      {"no comma", "TNYSW,1\nTRLSW\n", "(ERROR)-ファイル(NEIRE.TRL)の2行目(TRLSW)の値が足りません."},
      {"unclosed quote", "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\n",
       "(ERROR)-ファイル(NEIRE.TRL)の3行目の引用符が閉じていません."},
      {"text after a quote", "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"B\n",
       "(ERROR)-ファイル(NEIRE.TRL)の3行目の引用符の後に区切りのない文字があります."},
      {"the case count first", "TRLSW,1\nTNYSW,1\n",
       "(ERROR)-ファイル(NEIRE.TRL)の1行目はTRLSWの行ですが、ここにはTNYSWの行が来るはずです."},
      {"a trial before the case count", "TNYSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の2行目はZDNMNの行ですが、ここにはTRLSWの行が来るはずです."},
      {"a key of no table", "TNYSW,1\nTRLSW,1\nXYZ,1\n",
       "(ERROR)-ファイル(NEIRE.TRL)の3行目のキー(XYZ)はこのファイルのキーではありません."},
      {"a key of the other table", "TNYSW,1\nTRLSW,1\nT_LEN,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の3行目のキー(T_LEN)はこのファイルのキーではありません."},
      {"an empty line", "TNYSW,1\n\nTRLSW,1\n", "(ERROR)-ファイル(NEIRE.TRL)の2行目が空です."},
      {"a commented key is no key", "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\n#ZNEIR,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)のデータが途中で終わっています.(5行目まで)(ZDNMNかZNEIRの行がありません)"},
      {"integer out of range", "TNYSW,1\nTRLSW,1\nZDNMN,99999999999,10,\"A\"\n",
       "(ERROR)-ファイル(NEIRE.TRL)の3行目の値(99999999999)が整数ではありません."},
      {"a check without its section", "TNYSW,1\nTRLSW,1\nZSGM1,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の3行目はZSGM1の行ですが、ここにはZDNMNの行が来るはずです."},
      {"no case count", "TNYSW,1\n",
       "(ERROR)-ファイル(NEIRE.TRL)のデータが途中で終わっています.(1行目まで)(TRLSWの行がありません)"},
      {"a trial without its seismic line", "TNYSW,1\nTRLSW,2\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\nZNEIR,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の5行目はZNEIRの行ですが、ここにはZSGM2の行が来るはずです."},
      {"no trial", "TNYSW,1\nTRLSW,1\nZNEIR,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の3行目はZNEIRの行ですが、ここにはZDNMNの行が来るはずです."},
      {"no embedment", "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)のデータが途中で終わっています.(4行目まで)(ZDNMNかZNEIRの行がありません)"},
      {"a line after the embedment check",
       "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\nZNEIR,1,2,3\nZNCHK,2\nZNEIR,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の7行目に最後の行の後のデータ(ZNEIR)があります."},
      // A table cut right after its embedment line would pass for whole without a check of
      // the design embedment: the check is the last line and must be there.
      {"no embedment check", "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\nZNEIR,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)のデータが途中で終わっています.(5行目まで)(ZNCHKの行がありません)"},
      {"the embedment twice", "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\nZNEIR,1,2,3\nZNEIR,1,2,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の6行目はZNEIRの行ですが、ここにはZNCHKの行が来るはずです."},
      {"a method of none", "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\nZNEIR,1,2,3\nZNCHK,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の6行目の根入れの計算方法(3)は1か2でなければなりません."},
      {"free earth support without its factors",
       "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\nZNEIR,1,2,3\nZNCHK,1\n",
       "(ERROR)-ファイル(NEIRE.TRL)の6行目(ZNCHK)の値が足りません."},
      {"factors under the deflection curve",
       "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\nZNEIR,1,2,3\nZNCHK,2,1.2,1.5,0,0\n",
       "(ERROR)-ファイル(NEIRE.TRL)の6行目(ZNCHK)の値が多すぎます(5個、1個のはずです)."},
      {"a required factor of 0",
       "TNYSW,1\nTRLSW,2\nZDNMN,1,10,\"A\"\nZSGM1,1,2,3\nZSGM2,1,2,3\nZNEIR,1,2,3\nZNCHK,1,1.62,1.500,1.27,0.000\n",
       "(ERROR)-ファイル(NEIRE.TRL)の7行目の根入れの安全率Ｆが0以下です."},
      {"infinite value", "TNYSW,1\nTRLSW,1\nZDNMN,1,10,\"A\"\nZSGM1,1,inf,3\n",
       "(ERROR)-ファイル(NEIRE.TRL)の4行目の値(inf)が数値ではありません."},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    dir.write("NEIRE.TRL", c.text);
    SheetPileTrials t;
    t.case_count = 9;
    std::string error;
    EXPECT_FALSE(read_sheet_pile_trials(dir.path(), t, error)) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    EXPECT_EQ(t.case_count, 9) << c.what;  // nothing half-read comes out
  }
  TempFolder empty;
  SheetPileTrials t;
  std::string error;
  EXPECT_FALSE(read_sheet_pile_trials(empty.path(), t, error));
  EXPECT_EQ(error, "(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(NEIRE.TRL)がｵｰﾌﾟﾝできません.");
}

// Every way a trial table can differ from what its writer wrote: cut at every line end
// and at every byte, each line dropped, doubled, with its key damaged and with an item
// more. Each case is refused with an error naming the table, never read as a table of
// other trials. The tables are those of both fixtures (two cases with a tie rod, one case
// with another tie kind) and those the chain wrote for the reference project
// (sample_chain: twelve rods tried, the wale sections after them); the whole tables read.
TEST(TrialTables, EveryCutDroppedDoubledOrDamagedLineIsRefusedNamingTheTable) {
  struct Table {
    const char* name;
    std::function<bool(const fs::path&, std::string&)> read;
  };
  const Table tables[] = {
      {"NEIRE.TRL",
       [](const fs::path& d, std::string& e) {
         SheetPileTrials t;
         return read_sheet_pile_trials(d, t, e);
       }},
      {"HIKAE.TRL",
       [](const fs::path& d, std::string& e) {
         TieTrials t;
         WaleTrials w;
         return read_tie_trials(d, 0, t, w, e);
       }},
  };
  for (const char* folder : {"two_cases", "one_case", "sample_chain"}) {
    for (const Table& table : tables) {
      SCOPED_TRACE(std::string(folder) + " " + table.name);
      const std::string whole = bytes_of(fixture(folder) / table.name);
      std::vector<std::string> lines;  // each with its CR LF
      for (std::size_t b = 0; b < whole.size();) {
        const std::size_t e = whole.find('\n', b);
        ASSERT_NE(e, std::string::npos);
        lines.push_back(whole.substr(b, e + 1 - b));
        b = e + 1;
      }
      ASSERT_GE(lines.size(), 6u);  // the shortest: one section tried under two cases
      TempFolder dir;
      std::size_t refused_count = 0;
      auto refused = [&](const std::string& bytes, const std::string& what) {
        dir.write_bytes(table.name, bytes);
        std::string error;
        EXPECT_FALSE(table.read(dir.path(), error)) << what;
        EXPECT_NE(error.find(std::string("(") + table.name + ")"), std::string::npos)
            << what << ": " << error;
        ++refused_count;
      };
      auto joined = [&](std::size_t skip, std::size_t twice, const std::string& replace) {
        std::string s;
        for (std::size_t i = 0; i < lines.size(); ++i) {
          if (i == skip) {
            s += replace;
            continue;
          }
          s += lines[i];
          if (i == twice) s += lines[i];
        }
        return s;
      };
      const std::size_t none = lines.size();
      // The report data that records the members the tie table ends with.
      dir.write_bytes("HIKAE.SIK", bytes_of(fixture(folder) / "HIKAE.SIK"));
      std::string error;
      dir.write_bytes(table.name, whole);
      ASSERT_TRUE(table.read(dir.path(), error)) << error;

      for (std::size_t n = 0; n < whole.size(); ++n) refused(whole.substr(0, n), "cut after byte " + std::to_string(n));
      for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string at = " at line " + std::to_string(i + 1);
        refused(joined(i, none, ""), "dropped" + at);
        refused(joined(none, i, ""), "doubled" + at);
        std::string damaged = lines[i];
        damaged[1] = damaged[1] == 'X' ? 'Y' : 'X';
        refused(joined(i, none, damaged), "key damaged" + at);
        std::string extra = lines[i];
        extra.insert(extra.size() - 2, ",0");
        refused(joined(i, none, extra), "an item more" + at);
      }
      refused(whole + "XYZ,1,2,3\r\n", "a line of another key after the last");
      refused(whole + lines[lines.size() - 2], "the last line but one once more at the end");
      std::string with_nul = whole;
      with_nul[whole.find(',') + 1] = '\0';
      refused(with_nul, "a NUL in the first line");
      EXPECT_EQ(refused_count, whole.size() + 4 * lines.size() + 3);
    }
  }
}

// Overturning is taken about the seaward toe, where the blocks' weight resists: under a
// moment that drives seaward only a positive resisting moment puts the check point there;
// one of exactly 0 does not. A moment that does not drive seaward leaves the check without
// effect, and the toe is not asked for.
TEST(StabilitySummary, TheCheckPointIsAtTheToeOnlyWithAPositiveResistingMoment) {
  struct Case {
    double sum_mr, sum_mo;
    bool at_toe;
  };
  const Case cases[] = {{0.001, 215.026, true},  {0.0, 215.026, false}, {-0.001, 215.026, false},
                        {-295.21, 215.026, false}, {-295.21, -5.0, true}, {-295.21, 0.0, true}};
  for (const Case& c : cases) {
    StabilityCase k;
    k.sum_mr = c.sum_mr;
    k.sum_mo = c.sum_mo;
    EXPECT_EQ(k.check_point_at_toe(), c.at_toe) << c.sum_mr << " " << c.sum_mo;
  }
}

// The stability rows of the two stability fixtures against the checks worked by hand from
// the forces each file lists per metre of quay (earth pressure, residual water, self-weight,
// buoyancy, surcharge, tie pull, sheet-pile reaction), with μ = 0.60: sliding
// Fs = μ·ΣV/ΣH and overturning Fs = ΣMr/ΣMo about the seaward toe, each cut to three
// decimals, against 1.2 in the normal case, 1.0 (sliding) and 1.1 (overturning) in the
// seismic case. A resisting moment that is not positive puts the check point off the toe.
TEST(StabilitySummary, FactorsAndVerdictsMeetTheChecksWorkedByHand) {
  auto cut3 = [](double v) { return std::floor(v * 1000.0 + 1e-6) / 1000.0; };
  struct Check {
    double sum_v, sum_h, sum_mr, sum_mo, slide_required, over_required;
  };
  struct Fixture {
    const char* folder;
    std::vector<Check> level;  // the check level at -1.000 m, case by case
    std::vector<std::pair<double, double>> deck;  // ΣV and ΣH the whole deck hands on
  };
  const Fixture fixtures[] = {
      // Normal: ΣV = 15.782 + 245.000 − 58.832 + 50.000, ΣH = 58.884 + 22.366 + 23.300,
      // ΣMr = −306.250 + 73.540 − 62.500 (the point lies at the heel), ΣMo = 97.560 +
      // 19.606 + 97.860. Seismic: ΣV = 21.950 + 245.000 − 58.832 + 25.000, ΣH = 81.900 +
      // 22.366 + 36.750 (inertia), ΣMr = −306.250 + 73.540 − 31.250, ΣMo = 119.805 + 19.606
      // + 73.500. The deck: ΣV = 17.135 + 1016.020 − 281.132 + 240.000, ΣH = 63.934 +
      // 22.366 + 111.633 + 23.300; seismic ΣV = 27.242 + 1016.020 − 281.132 + 120.000,
      // ΣH = 101.646 + 22.366 + 152.403 + 252.790.
      {"two_cases",
       {{251.950, 104.550, -295.210, 215.026, 1.2, 1.2},
        {233.118, 141.016, -263.960, 212.911, 1.0, 1.1}},
       {{992.023, 221.233}, {882.130, 529.205}}},
      // ΣV = 3.920 + 245.000 − 58.832 + 50.000, ΣH = 14.628 + 22.366 + 23.300, ΣMr =
      // 9.800 + 306.250 − 73.540 + 62.500, ΣMo = 46.067 + 19.606 + 97.860. The deck:
      // ΣV = 17.135 + 1083.376 − 282.396 + 240.000, ΣH as in the two-case deck.
      {"one_case", {{240.088, 60.294, 305.010, 163.533, 1.2, 1.2}}, {{1058.115, 221.233}}},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.folder);
    StabilitySummary s;
    std::string error;
    ASSERT_TRUE(read_stability_summary(fixture(f.folder), s, error)) << error;
    EXPECT_EQ(s.case_count, static_cast<int>(f.level.size()));
    ASSERT_EQ(s.levels.size(), 2u);
    const StabilityLevel& level = s.levels[0];
    EXPECT_FALSE(level.whole_deck);
    EXPECT_DOUBLE_EQ(level.level, -1.0);
    ASSERT_EQ(level.cases.size(), f.level.size());
    for (std::size_t c = 0; c < f.level.size(); ++c) {
      SCOPED_TRACE(c == 0 ? "normal" : "seismic");
      const Check& h = f.level[c];
      const StabilityCase& k = level.cases[c];
      EXPECT_NEAR(k.sum_v, h.sum_v, 0.001);
      EXPECT_NEAR(k.sum_h, h.sum_h, 0.001);
      EXPECT_NEAR(k.sum_mr, h.sum_mr, 0.001);
      EXPECT_NEAR(k.sum_mo, h.sum_mo, 0.001);
      const double slide = cut3(0.60 * h.sum_v / h.sum_h);
      EXPECT_NEAR(k.slide_fs, slide, 1e-6);
      EXPECT_DOUBLE_EQ(k.slide_required, h.slide_required);
      EXPECT_EQ(k.slide_ok, slide >= h.slide_required);
      const bool at_toe = h.sum_mr > 0.0;
      EXPECT_EQ(k.check_point_at_toe(), at_toe);
      if (at_toe) {
        const double over = cut3(h.sum_mr / h.sum_mo);
        EXPECT_NEAR(k.over_fs, over, 1e-6);
        EXPECT_DOUBLE_EQ(k.over_required, h.over_required);
        EXPECT_EQ(k.over_ok, over >= h.over_required);
      }
    }
    const StabilityLevel& deck = s.levels[1];
    EXPECT_TRUE(deck.whole_deck);
    EXPECT_DOUBLE_EQ(deck.level, -1.0);
    ASSERT_EQ(deck.cases.size(), f.deck.size());
    for (std::size_t c = 0; c < f.deck.size(); ++c) {
      EXPECT_NEAR(deck.cases[c].sum_v, f.deck[c].first, 0.001);
      EXPECT_NEAR(deck.cases[c].sum_h, f.deck[c].second, 0.001);
    }
  }
  // The two-case file fails: sliding in the seismic case, overturning in both (the check
  // point at the heel). The one-case file passes both checks.
  StabilitySummary two;
  std::string error;
  ASSERT_TRUE(read_stability_summary(fixture("two_cases"), two, error)) << error;
  EXPECT_TRUE(two.levels[0].cases[0].slide_ok);
  EXPECT_FALSE(two.levels[0].cases[1].slide_ok);
}

// A missing or cut stability file is refused with the reader's text naming it; the name is
// matched without regard to case.
TEST(StabilitySummary, AMissingOrCutFileIsRefusedNamingIt) {
  TempFolder dir;
  StabilitySummary s;
  std::string error;
  EXPECT_FALSE(read_stability_summary(dir.path(), s, error));
  EXPECT_NE(error.find("GOGAN.SIK"), std::string::npos) << error;
  const std::string whole = bytes_of(fixture("one_case") / "GOGAN.SIK");
  dir.write_bytes("GOGAN.SIK", whole.substr(0, whole.size() / 2));
  error.clear();
  EXPECT_FALSE(read_stability_summary(dir.path(), s, error));
  EXPECT_NE(error.find("GOGAN.SIK"), std::string::npos) << error;
  dir.write_bytes("gogan.sik", whole);
  fs::remove(dir.path() / "GOGAN.SIK");
  error.clear();
  EXPECT_TRUE(read_stability_summary(dir.path(), s, error)) << error;
}

TEST(TieTrialTable, TieRodAndWaleTwoCases) {
  TieTrials ties;
  WaleTrials wales;
  std::string error;
  ASSERT_TRUE(read_tie_trials(fixture("two_cases"), 2, ties, wales, error)) << error;
  EXPECT_EQ(ties.tie_kind, 1);
  EXPECT_EQ(ties.grade, 5);
  EXPECT_EQ(ties.tie_name, "高張力鋼690");
  ASSERT_EQ(ties.trials.size(), 2u);
  EXPECT_EQ(ties.trials[1].diameter, 75);
  EXPECT_DOUBLE_EQ(ties.trials[1].net_area, 3848.45);
  EXPECT_DOUBLE_EQ(ties.trials[1].cases[1].values[0], 742.5);
  EXPECT_DOUBLE_EQ(ties.trials[1].cases[1].values[2], 264);
  ASSERT_EQ(wales.trials.size(), 2u);
  EXPECT_EQ(wales.trials[1].section, "2[ 300 x 90 x 9.0 x 13.0");
  EXPECT_DOUBLE_EQ(wales.trials[1].z, 474.0);
  EXPECT_DOUBLE_EQ(wales.trials[1].cases[1].stress, 153.8);
}

TEST(TieTrialTable, OtherTieKindOneCase) {
  TieTrials ties;
  WaleTrials wales;
  std::string error;
  ASSERT_TRUE(read_tie_trials(fixture("one_case"), 1, ties, wales, error)) << error;
  EXPECT_EQ(ties.tie_kind, 2);
  EXPECT_EQ(ties.tie_name, "タイブル");
  ASSERT_EQ(ties.trials.size(), 2u);
  EXPECT_EQ(ties.trials[1].member, "TB-36");
  EXPECT_DOUBLE_EQ(ties.trials[1].cases[0].values[2], 184.8);
  ASSERT_EQ(wales.trials.size(), 1u);
}

TEST(TieTrialTable, WithoutTheSheetPileCaseCountTheFileDecides) {
  for (const char* folder : {"two_cases", "one_case"}) {
    TieTrials ties;
    WaleTrials wales;
    std::string error;
    ASSERT_TRUE(read_tie_trials(fixture(folder), 0, ties, wales, error)) << error;
    EXPECT_EQ(ties.case_count, std::string(folder) == "two_cases" ? 2 : 1);
    EXPECT_EQ(ties.trials.size(), 2u);
  }
  // Under the case count of the sheet-pile table a one-case file read as two lacks its
  // seismic lines, and a two-case file read as one has one too many.
  TieTrials ties;
  WaleTrials wales;
  std::string error;
  EXPECT_FALSE(read_tie_trials(fixture("one_case"), 2, ties, wales, error));
  EXPECT_EQ(error, "(ERROR)-ファイル(HIKAE.TRL)の4行目はT_ELMの行ですが、ここにはT_TA2の行が来るはずです.");
  EXPECT_FALSE(read_tie_trials(fixture("two_cases"), 1, ties, wales, error));
  EXPECT_EQ(error, "(ERROR)-ファイル(HIKAE.TRL)の4行目はT_TA2の行ですが、ここにはT_ELMかHROKSの行が来るはずです.");
}

TEST(TieTrialTable, KeysInAnyCaseAndComments) {
  TempFolder dir;
  dir.write("HIKAE.TRL",
            "# t_len,9,9,9\ntizai,4,0,\"タイロープ\"\nt_elm,\"R-1\"\nT_ta1,10.000,0.0,12.000,0.0,0.0\n"
            "#hroks,1,\"x\"\nhroks,300.0,\"2[ 200 x 80 x 7.5 x 11.0\"\nrsgm1,5.000,8.3,140.0\n");
  dir.write("HIKAE.SIK",
            "0 1 1 0 4 0 1 1\n0 0.0 0.0\n0.0 0.0\n0.0 0.0 0.0 0.0\n0.0 0.0 0.0\n"
            "$ タイロッド以外許容応力データ\n5.0 0.0 2.0 0.0 10.0 0.0\n0.0  3.8  2.5  12.0  18.0  R-1\n"
            "$ 腹起こし許容応力データ\n0 2.0 0.0 0.0 10.0 0.0\n5.0 0.0 5.0 140.0 210.0 140.0\n"
            "200.0 80.0 7.5 11.0 300.0 300.0 8.3 0.0\n");
  TieTrials ties;
  WaleTrials wales;
  std::string error;
  ASSERT_TRUE(read_tie_trials(dir.path(), 1, ties, wales, error)) << error;
  EXPECT_EQ(ties.tie_kind, 4);
  ASSERT_EQ(ties.trials.size(), 1u);
  EXPECT_EQ(ties.trials[0].member, "R-1");
  ASSERT_EQ(wales.trials.size(), 1u);
  EXPECT_EQ(wales.trials[0].section, "2[ 200 x 80 x 7.5 x 11.0");
}

// A tie table that ends after a complete trial reads as a whole table of fewer trials: the
// members adopted, which the engine's report data records, tell it from the whole one.
TEST(TieTrialTable, TheLastTrialsAreTheAdoptedMembersOfTheReportData) {
  const std::string trl = bytes_of(fixture("two_cases") / "HIKAE.TRL");
  const std::string sik = bytes_of(fixture("two_cases") / "HIKAE.SIK");
  struct Case {
    const char* what;
    std::string trl, sik;
    const char* error;  // the start of the error; empty when the table reads
  } cases[] = {
      {"whole", trl, sik, ""},
      {"cut after the first wale trial", trl.substr(0, trl.find("HROKS,474.0")), sik,
       "(ERROR)-ファイル(HIKAE.TRL)の最後の腹起こし材(2[ 250 x 90 x 9.0 x 13.0 (Z 309.0))が採用された"
       "腹起こし材(2[ 300 x 90 x 9.0 x 13.0 (Z 474.0), HIKAE.SIK)と違います.ファイルが途中で切れています.(10行目まで)"},
      {"another rod adopted", trl, std::string(sik).replace(sik.find("75.000000"), 9, "65.000000"),
       "(ERROR)-ファイル(HIKAE.TRL)の最後のタイ材(径 75 mm, 断面積 3848.45)が採用されたタイ材(径 65 mm"},
      {"another tie kind", trl, std::string(sik).replace(0, 9, "0 1 2 0 2"),
       "(ERROR)-ファイル(HIKAE.TRL)の最後のタイ材の種類(1)が採用されたタイ材の種類(2, HIKAE.SIK)"},
      {"report data cut", trl, sik.substr(0, sik.size() - 20), "(ERROR)-ファイル(HIKAE.SIK)"},
      {"no report data", trl, "", "(ERROR)-控え工報告書データファイル(HIKAE.SIK)がオープンできません."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder dir;
    dir.write_bytes("HIKAE.TRL", c.trl);
    if (!c.sik.empty()) dir.write_bytes("HIKAE.SIK", c.sik);
    TieTrials ties;
    WaleTrials wales;
    std::string error;
    const bool read = read_tie_trials(dir.path(), 2, ties, wales, error);
    if (std::string(c.error).empty()) {
      EXPECT_TRUE(read) << error;
    } else {
      EXPECT_FALSE(read);
      EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
  }
}

TEST(TieTrialTable, Faults) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"T_ELM,65,1.0\n", "(ERROR)-ファイル(HIKAE.TRL)の1行目はT_ELMの行ですが、ここにはTIZAIの行が来るはずです."},
      {"TIZAI,1,5,\"X\"\nT_ELM,\"A\"\n",
       "(ERROR)-ファイル(HIKAE.TRL)の2行目(T_ELM)の1番目の値(A)が数値ではありません."},
      {"TIZAI,2,0,\"X\"\nT_ELM,65,1\n",
       "(ERROR)-ファイル(HIKAE.TRL)の2行目(T_ELM)の1番目の値が引用符で囲まれていません."},
      {"TIZAI,5,0,\"X\"\n", "(ERROR)-ファイル(HIKAE.TRL)の1行目のタイ材の種類(5)は1～4でなければなりません."},
      {"TIZAI,1,5,\"X\"\nT_ELM,65,1\nT_TA1,1,2,3,4\n",
       "(ERROR)-ファイル(HIKAE.TRL)の3行目(T_TA1)の値が足りません."},
      {"TIZAI,1,5,\"X\"\nT_ELM,65,1\nT_TA1,1,2,3,4,5,6\n",
       "(ERROR)-ファイル(HIKAE.TRL)の3行目(T_TA1)の値が多すぎます(6個、5個のはずです)."},
      {"TIZAI,1,5,\"X\"\nT_ELM,65,1\nT_TA1,1,2,3,4,5\n",
       "(ERROR)-ファイル(HIKAE.TRL)のデータが途中で終わっています.(3行目まで)(T_ELMかHROKSの行がありません)"},
      {"TIZAI,1,5,\"X\"\nRSGM1,1,2,3\n",
       "(ERROR)-ファイル(HIKAE.TRL)の2行目はRSGM1の行ですが、ここにはT_ELMの行が来るはずです."},
      {"TIZAI,1,5,\"X\"\nT_ELM,65,1\nT_TA1,1,2,3,4,5\nHROKS,1,\"2[\"\nRSGM1,1,2,3\nT_ELM,65,1\n",
       "(ERROR)-ファイル(HIKAE.TRL)の6行目はT_ELMの行ですが、ここにはHROKSの行が来るはずです."},
      {"TIZAI,1,5,\"X\"\nT_LEN,1,2,3\n",
       "(ERROR)-ファイル(HIKAE.TRL)の2行目のキー(T_LEN)はこのファイルのキーではありません."},
      {"TIZAI,1,5,\"X\"\nTIZAI,1,5,\"X\"\n",
       "(ERROR)-ファイル(HIKAE.TRL)の2行目はTIZAIの行ですが、ここにはT_ELMの行が来るはずです."},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    dir.write("HIKAE.TRL", c.text);
    TieTrials ties;
    WaleTrials wales;
    std::string error;
    EXPECT_FALSE(read_tie_trials(dir.path(), 1, ties, wales, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  TempFolder empty;
  TieTrials ties;
  WaleTrials wales;
  std::string error;
  EXPECT_FALSE(read_tie_trials(empty.path(), 1, ties, wales, error));
  EXPECT_EQ(error, "(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(HIKAE.TRL)がｵｰﾌﾟﾝできません.");
}

TEST(PileSummary, AllowableStressLayoutThreeRows) {
  PileResultSummary s;
  std::string error;
  ASSERT_TRUE(read_pile_summary(fixture("two_cases"), s, error)) << error;
  EXPECT_TRUE(s.allowable_stress_joint());
  EXPECT_TRUE(s.has_surface_displacement());
  ASSERT_EQ(s.rows.size(), 3u);
  EXPECT_DOUBLE_EQ(s.deck_displacement[1], 3.046);
  const auto& r0 = s.rows[0];
  EXPECT_DOUBLE_EQ(r0.cases[0].axial_force, 812.5);
  EXPECT_DOUBLE_EQ(r0.cases[1].tension, 140.4);
  EXPECT_DOUBLE_EQ(r0.cases[1].depth_point, -22.75);
  // The pile's tip beside its X/β points: each row reaches them in both cases.
  EXPECT_DOUBLE_EQ(r0.tip_level, -23.0);
  EXPECT_DOUBLE_EQ(s.rows[2].tip_level, -20.0);
  for (const auto& row : s.rows) {
    EXPECT_TRUE(pile_tip_reaches(row, 0));
    EXPECT_TRUE(pile_tip_reaches(row, 1));
  }
  EXPECT_EQ(r0.cases[1].axial_switch, 1);
  EXPECT_EQ(r0.negative_friction_switch, 1);
  EXPECT_DOUBLE_EQ(r0.cases[1].pull_force, 35.2);
  EXPECT_DOUBLE_EQ(r0.limit1, 1350.5);
  EXPECT_DOUBLE_EQ(s.rows[2].limit2, 1240.0);
  // Row 1: direction 1, then 2 in the seismic case: the two tokens of each case on the
  // shear line go to the check of its own direction, each with the limit beside it.
  EXPECT_DOUBLE_EQ(r0.cases[0].punching_shear, 0.95);
  EXPECT_DOUBLE_EQ(r0.cases[0].punching_shear_limit, 0.9);
  EXPECT_DOUBLE_EQ(r0.cases[1].pullout_shear, 0.12);
  EXPECT_DOUBLE_EQ(r0.cases[1].pullout_shear_limit, 0.45);
  EXPECT_DOUBLE_EQ(r0.cases[1].horizontal_bearing, 8.1);
  // Row 3: pull-out in the normal case, push-in in the seismic case.
  const auto& r2 = s.rows[2];
  EXPECT_EQ(r2.cases[0].direction, 2);
  EXPECT_DOUBLE_EQ(r2.cases[0].pullout_shear, 0.05);
  EXPECT_DOUBLE_EQ(r2.cases[1].punching_shear, 0.14);
  EXPECT_DOUBLE_EQ(r2.cases[1].punching_shear_limit, 0.675);
  // The vertical and the horizontal bearing keep their own limits.
  EXPECT_DOUBLE_EQ(s.rows[1].cases[1].vertical_bearing_limit, 10.5);
  EXPECT_DOUBLE_EQ(s.rows[1].cases[1].horizontal_punching_limit, 1.35);
}

// A pile reaches its X/β point when its tip lies at or below it; a tip above it is a pile
// too short for the long-pile solution of the case.
TEST(PileSummary, APileTipAboveItsXBetaPointDoesNotReachIt) {
  PileRowResult row;
  row.cases[0].depth_point = -21.532;
  row.cases[1].depth_point = -19.0;
  row.tip_level = -19.0;
  EXPECT_FALSE(pile_tip_reaches(row, 0));
  EXPECT_TRUE(pile_tip_reaches(row, 1));  // at the point itself
  row.tip_level = -23.0;
  EXPECT_TRUE(pile_tip_reaches(row, 0));
  // A row's line without the tip is the file of an older writer: refused, not read as 0.
  TempFolder dir;
  std::string kek = bytes_of(fixture("one_case") / "ZEPHAL.KEK");
  kek.replace(kek.find(" -16.000000"), 11, "");
  dir.write_bytes("ZEPHAL.KEK", kek);
  PileResultSummary s;
  std::string error;
  EXPECT_FALSE(read_pile_summary(dir.path(), s, error));
  EXPECT_EQ(error, "(ERROR)-ファイル(ZEPHAL.KEK)の11行目の値が足りません.");
}

TEST(PileSummary, LimitStateLayoutOneRowDesignStandardMethod) {
  PileResultSummary s;
  std::string error;
  ASSERT_TRUE(read_pile_summary(fixture("one_case"), s, error)) << error;
  EXPECT_FALSE(s.allowable_stress_joint());
  EXPECT_FALSE(s.has_surface_displacement());
  EXPECT_EQ(s.check_switches, (std::array<int, 4>{1, 1, 0, 1}));
  ASSERT_EQ(s.rows.size(), 1u);
  const auto& c = s.rows[0].cases[0];
  EXPECT_EQ(c.axial_force, 0.0);
  EXPECT_EQ(c.axial_switch, 2);
  EXPECT_EQ(c.horizontal_switch, 3);
  EXPECT_DOUBLE_EQ(c.shear_ratio, 0.85);
  EXPECT_DOUBLE_EQ(c.joint_force_limit, 1.5);
  EXPECT_DOUBLE_EQ(c.joint_moment, 1.75);
  EXPECT_DOUBLE_EQ(c.horizontal_punching_limit, 0.38);
  EXPECT_EQ(s.rows[0].cases[1].direction, 0);
  EXPECT_DOUBLE_EQ(s.deck_displacement[0], 0.812);
}

TEST(PileSummary, NoPileRowsStillCarryTheDeckDisplacement) {
  TempFolder dir;
  dir.write("zephal.kek", "1 2 0 1 1\nＨ形鋼杭\n$杭頭変位量\n0.500000 1.000000 9\n$ 負の周辺摩擦\n");
  PileResultSummary s;
  std::string error;
  ASSERT_TRUE(read_pile_summary(dir.path(), s, error)) << error;
  EXPECT_TRUE(s.rows.empty());
  EXPECT_DOUBLE_EQ(s.deck_displacement[1], 1.0);
  dir.write("zephal.kek", "1 2 0 2 1\nＨ形鋼杭\n0.5 1.0\n");  // limit state: switches line
  EXPECT_FALSE(read_pile_summary(dir.path(), s, error));
  EXPECT_EQ(error, "(ERROR)-ファイル(ZEPHAL.KEK)のデータが途中で終わっています.(3行目まで)");
}

TEST(PileSummary, KindNameAndTheEndOfTheFile) {
  TempFolder dir;
  const std::string body = "1 3 0 1 1\nＨ形鋼杭\n$杭頭変位量\n0.500000 1.000000\n$ 負の周辺摩擦\n";
  dir.write("ZEPHAL.KEK", body + "\n   \n");  // blank lines after the end are no data
  PileResultSummary s;
  std::string error;
  ASSERT_TRUE(read_pile_summary(dir.path(), s, error)) << error;
  EXPECT_EQ(s.pile_kind, 3);
  EXPECT_EQ(s.pile_kind_name, "Ｈ形鋼杭");
  dir.write("ZEPHAL.KEK", body + "$ after\n0.1 0.2\n");
  EXPECT_FALSE(read_pile_summary(dir.path(), s, error));
  EXPECT_EQ(error, "(ERROR)-ファイル(ZEPHAL.KEK)の7行目に最後の行の後のデータがあります.");
  // A file of the limit-state layout read as the allowable-stress layout is out of step:
  // its extra lines are refused.
  std::string limit_state = bytes_of(fixture("one_case") / "ZEPHAL.KEK");
  limit_state.replace(limit_state.find("1 1 1 2 2"), 9, "1 1 1 1 2");
  dir.write_bytes("ZEPHAL.KEK", limit_state);
  EXPECT_FALSE(read_pile_summary(dir.path(), s, error));
  EXPECT_NE(error.find("ZEPHAL.KEK"), std::string::npos) << error;
}

TEST(PileSummary, Faults) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"1 1 -1 1 1\nX\n", "(ERROR)-ファイル(ZEPHAL.KEK)の1行目の杭の列数(-1)が負です."},
      {"1 1 1.5 1 1\nX\n", "(ERROR)-ファイル(ZEPHAL.KEK)の1行目の値(1.5)が整数ではありません."},
      {"1 1 1 1\n", "(ERROR)-ファイル(ZEPHAL.KEK)の1行目の値が足りません."},
      {"1 1 1 1 1\nX\n$a\n1.0 nan\n", "(ERROR)-ファイル(ZEPHAL.KEK)の4行目の値(nan)が数値ではありません."},
      {"1 1 1000000000 1 1\nX\n1 2\n", "(ERROR)-ファイル(ZEPHAL.KEK)のデータが途中で終わっています.(3行目まで)"},
  };
  for (const auto& c : cases) {
    TempFolder dir;
    dir.write("ZEPHAL.KEK", c.text);
    PileResultSummary s;
    std::string error;
    EXPECT_FALSE(read_pile_summary(dir.path(), s, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  TempFolder empty;
  PileResultSummary s;
  std::string error;
  EXPECT_FALSE(read_pile_summary(empty.path(), s, error));
  EXPECT_EQ(error, "(ERROR)-杭反力検討結果ﾌｧｲﾙ(ZEPHAL.KEK)がｵｰﾌﾟﾝできません.");
}

// Every file cut at every byte before the line that makes it readable is refused with an
// error that names it. The trial tables have no closing line: the embedment table's ZNEIR
// comes last, but a tie table cut after a complete wale trial reads as the trials before
// the cut; beyond that point a cut may read, and never crashes.
// The pile-reaction engine ends each line of its summary, so the file cut anywhere (also
// inside its last number, or just before its last line end) is refused naming it.
TEST(PileSummary, CutFilesAreRefusedWithTheirName) {
  struct File {
    const char* folder;
    const char* name;
    std::function<bool(const fs::path&, std::string&)> read;
  };
  // The trial tables have their own test of every cut.
  auto kek = [](const fs::path& d, std::string& e) { PileResultSummary s; return read_pile_summary(d, s, e); };
  const File files[] = {
      {"two_cases", "ZEPHAL.KEK", kek},
      {"one_case", "ZEPHAL.KEK", kek},
  };
  for (const auto& f : files) {
    const std::string whole = bytes_of(fixture(f.folder) / f.name);
    TempFolder dir;
    std::string error;
    dir.write_bytes(f.name, whole);
    ASSERT_TRUE(f.read(dir.path(), error)) << error;
    for (std::size_t cut = 0; cut < whole.size(); ++cut) {
      dir.write_bytes(f.name, whole.substr(0, cut));
      error.clear();
      EXPECT_FALSE(f.read(dir.path(), error)) << f.folder << "/" << f.name << " cut at " << cut;
      EXPECT_NE(error.find(std::string("(") + f.name + ")"), std::string::npos) << error;
    }
  }
  // The pile summary without its last line end: its last line holds every number it
  // should, but the file was cut.
  const std::string kek_whole = bytes_of(fixture("two_cases") / "ZEPHAL.KEK");
  TempFolder dir;
  dir.write_bytes("ZEPHAL.KEK", kek_whole.substr(0, kek_whole.size() - 2));
  std::string error;
  EXPECT_FALSE(kek(dir.path(), error));
  EXPECT_EQ(error.rfind("(ERROR)-ファイル(ZEPHAL.KEK)のデータが途中で終わっています.", 0), 0u) << error;
}

}  // namespace
}  // namespace krq::summary
