// What each tab of the results shows, label by label, from hand-written result files:
// number patterns, marks against the values read, the case count of the sheet-pile
// table, the pile rows with ≫NEXT, and "─" wherever a file could not be read.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/results/result_tabs.hpp"

namespace krq::results {
namespace {

namespace fs = std::filesystem;

fs::path fixture(const std::string& folder) {
  return fs::path(KRQ_SOURCE_DIR) / "reports" / "summary" / "tests" / "fixtures" / folder;
}

// A copy of a fixture folder that a test may change.
class Folder {
 public:
  explicit Folder(const std::string& from) {
    static int n = 0;
    path_ = fs::temp_directory_path() /
            ("krq_results_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::remove_all(path_);
    fs::copy(fixture(from), path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }
  void write(const std::string& name, const std::string& utf8) const {
    std::string text;
    for (char c : platform::to_cp932(utf8)) {
      if (c == '\n') text += '\r';
      text += c;
    }
    ASSERT_TRUE(platform::write_bytes(path_ / name, text));
  }

 private:
  fs::path path_;
};

TEST(Patterns, RoundingAndMarks) {
  struct Case {
    double value;
    const char* pattern;
    const char* text;
  };
  const Case cases[] = {
      {0.8125, "###0.000", "0.813"},    {140.4, "#######0", "140"},
      {1200, "######0.0", "1200.0"},    {7.0, "####0.00", "7.00"},
      {-0.0004, "###0.000", "0.000"},   {-2.25, "#0.0", "-2.3"},
      {74.5, "##0", "75"},              {3, "#0.0", "3.0"},
      {12345.678, "####0.000", "12345.678"}, {0.05, "#####0.0", "0.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatPattern(c.value, c.pattern), c.text) << c.value;
  // Marks compare the values read, not the texts shown.
  EXPECT_EQ(Mark(140.4, 140.0), "×");
  EXPECT_EQ(FormatPattern(140.4, "#######0"), "140");
  EXPECT_EQ(Mark(7.00, 7.00), "○");
  EXPECT_EQ(Mark(1.0000001, 1.0), "×");
  EXPECT_EQ(RowCaption(0), "第  1列");
  EXPECT_EQ(RowCaption(11), "第 12列");
}

TEST(Patterns, NextRowWrapsAround) {
  EXPECT_EQ(NextRow(0, 3), 1);
  EXPECT_EQ(NextRow(1, 3), 2);
  EXPECT_EQ(NextRow(2, 3), 0);
  EXPECT_EQ(NextRow(0, 1), 0);
  EXPECT_EQ(NextRow(0, 0), 0);
}

TEST(SheetPileTab, TwoCasesShowTheAdoptedSection) {
  const ResultFiles r = read_result_files(fixture("two_cases"));
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  const Labels l = Disp_Zen(r);
  EXPECT_EQ(l.at("lblZen(0)"), "U形 500x225x27.6");
  EXPECT_EQ(l.at("lblTitle(2)"), "発生応力(N/mm2)");
  EXPECT_EQ(l.at("lblZen(1)"), "107.6 ≦ 180.0");
  EXPECT_EQ(l.at("lblZen(2)"), "○");
  EXPECT_EQ(l.at("lblZen(4)"), "124.2 ≦ 270.0");
  EXPECT_EQ(l.at("lblZen(5)"), "○");
  // Levels as written (tip levels), not turned into depths.
  EXPECT_EQ(l.at("lblZen(3)"), "-17.234");
  EXPECT_EQ(l.at("lblZen(6)"), "-18.912");
  EXPECT_EQ(l.at("lblZen(7)"), "-19.500");
  // Free earth support: the safety factor of the design tip against F, per case.
  EXPECT_EQ(l.at("lblTitle(44)"), "根入れの安全率 Ｆs≧Ｆ");
  EXPECT_EQ(l.at("lblZen(8)"), "1.62 ≧ 1.50");
  EXPECT_EQ(l.at("lblZen(9)"), "○");
  EXPECT_EQ(l.at("lblZen(10)"), "1.27 ≧ 1.20");
  EXPECT_EQ(l.at("lblZen(11)"), "○");
}

// A design tip that does not give the embedment its factor, or that stands above the level
// the deflection curve needs, is a cross on the tab and in krq_run's text; equal passes.
TEST(SheetPileTab, AnEmbedmentShortOfItsCheckIsACross) {
  struct Case {
    const char* what;
    const char* check_line;
    const char* embedment_line;
    const char* caption;
    const char* values[2];
    const char* marks[2];
  };
  const Case cases[] = {
      {"seismic factor short", "ZNCHK,1,1.62,1.500,0.70,1.200", "ZNEIR,-13.987,-17.835,-15.000",
       "根入れの安全率 Ｆs≧Ｆ", {"1.62 ≧ 1.50", "0.70 ＜ 1.20"}, {"○", "×"}},
      {"factor equal to F", "ZNCHK,1,1.50,1.500,1.20,1.200", "ZNEIR,-13.987,-17.835,-17.835",
       "根入れの安全率 Ｆs≧Ｆ", {"1.50 ≧ 1.50", "1.20 ≧ 1.20"}, {"○", "○"}},
      {"tip above both levels", "ZNCHK,2", "ZNEIR,-16.100,-17.300,-15.000",
       "施工根入れ深度≦根入れ深度(m)", {"-15.000 ＞ -16.100", "-15.000 ＞ -17.300"}, {"×", "×"}},
      {"tip between the levels", "ZNCHK,2", "ZNEIR,-16.100,-17.300,-17.000",
       "施工根入れ深度≦根入れ深度(m)", {"-17.000 ≦ -16.100", "-17.000 ＞ -17.300"}, {"○", "×"}},
      {"tip at the deeper level", "ZNCHK,2", "ZNEIR,-16.100,-17.300,-17.300",
       "施工根入れ深度≦根入れ深度(m)", {"-17.300 ≦ -16.100", "-17.300 ≦ -17.300"}, {"○", "○"}},
  };
  for (const auto& c : cases) {
    Folder f("two_cases");
    f.write("NEIRE.TRL", std::string("TNYSW,1\nTRLSW,2\nZDNMN,1,2270,\"U形 500x225x27.6\"\n") +
                             "ZSGM1,244.310,107.6,180.0\nZSGM2,281.905,124.2,270.0\n" +
                             c.embedment_line + "\n" + c.check_line + "\n");
    const ResultFiles r = read_result_files(f.path());
    ASSERT_TRUE(r.errors.empty()) << r.errors.front();
    const Labels l = Disp_Zen(r);
    EXPECT_EQ(l.at("lblTitle(44)"), c.caption) << c.what;
    EXPECT_EQ(l.at("lblZen(8)"), c.values[0]) << c.what;
    EXPECT_EQ(l.at("lblZen(9)"), c.marks[0]) << c.what;
    EXPECT_EQ(l.at("lblZen(10)"), c.values[1]) << c.what;
    EXPECT_EQ(l.at("lblZen(11)"), c.marks[1]) << c.what;
    // krq_run counts the crosses of its text: those of the check are among them.
    const std::string text = ResultsText(r);
    const auto line_at = text.find(std::string("\n  ") + c.caption);
    ASSERT_NE(line_at, std::string::npos) << text;
    const std::string line = text.substr(line_at + 1, text.find('\n', line_at + 1) - line_at - 1);
    EXPECT_NE(line.find(std::string(c.values[0]) + " " + c.marks[0]), std::string::npos) << line;
    EXPECT_NE(line.find(std::string(c.values[1]) + " " + c.marks[1]), std::string::npos) << line;
  }
}

TEST(SheetPileTab, OneCaseKindTwoIsCheckedByMoment) {
  const ResultFiles r = read_result_files(fixture("one_case"));
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  const Labels l = Disp_Zen(r);
  EXPECT_EQ(l.at("lblZen(0)"), "鋼管矢板 φ1100, t=14");
  EXPECT_EQ(l.at("lblTitle(2)"), "最大曲げモーメント(kN･m/m)");
  EXPECT_EQ(l.at("lblZen(1)"), "812.345 ≦ 812.345");
  EXPECT_EQ(l.at("lblZen(2)"), "○");  // equal to the third value
  for (const char* s : {"lblZen(4)", "lblZen(5)", "lblZen(6)"}) EXPECT_EQ(l.at(s), "─") << s;
  EXPECT_EQ(l.at("lblZen(7)"), "-18.000");
  // Deflection curve: the design tip level against the required one; one case only.
  EXPECT_EQ(l.at("lblTitle(44)"), "施工根入れ深度≦根入れ深度(m)");
  EXPECT_EQ(l.at("lblZen(8)"), "-18.000 ≦ -16.500");
  EXPECT_EQ(l.at("lblZen(9)"), "○");
  EXPECT_EQ(l.at("lblZen(10)"), "─");
  EXPECT_EQ(l.at("lblZen(11)"), "─");
}

TEST(TieTab, TieRodAndOtherTie) {
  {
    const ResultFiles r = read_result_files(fixture("two_cases"));
    const Labels l = Disp_Tai(r);
    EXPECT_EQ(l.at("lblTai(0)"), "タイロッド：高張力鋼690 径：75 mm");
    EXPECT_EQ(l.at("lblTitle(7)"), "発生応力(N/mm2)");
    EXPECT_EQ(l.at("lblTai(1)"), "143 ≦ 176");
    EXPECT_EQ(l.at("lblTai(2)"), "○");
    EXPECT_EQ(l.at("lblTai(4)"), "193 ≦ 264");
    EXPECT_EQ(l.at("lblHra(0)"), "2[ 300 x 90 x 9.0 x 13.0");
    EXPECT_EQ(l.at("lblHra(1)"), "113.9 ≦ 140.0");
    EXPECT_EQ(l.at("lblHra(3)"), "153.8 ≦ 210.0");
    EXPECT_EQ(l.at("lblHra(4)"), "○");
  }
  {
    const ResultFiles r = read_result_files(fixture("one_case"));
    const Labels l = Disp_Tai(r);
    EXPECT_EQ(l.at("lblTai(0)"), "タイブル：TB-36");
    EXPECT_EQ(l.at("lblTitle(7)"), "引張荷重(kN)");
    EXPECT_EQ(l.at("lblTai(1)"), "184.800 ≦ 184.800");
    EXPECT_EQ(l.at("lblTai(2)"), "○");  // equal to the allowable tension
    EXPECT_EQ(l.at("lblHra(1)"), "39.0 ≦ 140.0");
    for (const char* s : {"lblTai(4)", "lblTai(5)", "lblHra(3)", "lblHra(4)"})
      EXPECT_EQ(l.at(s), "─") << s;
  }
}

TEST(PileTab, RowsOfTheFirstFixture) {
  const ResultFiles r = read_result_files(fixture("two_cases"));
  EXPECT_EQ(r.pile_row_count(), 3);
  EXPECT_TRUE(r.allowable_joint());
  const Labels deck = Disp_KuiDeck(r);
  EXPECT_EQ(deck.at("lblKui(0)"), "1.523");
  EXPECT_EQ(deck.at("lblKui(7)"), "3.046");
  Labels l = Disp_Kui(r, 0);
  EXPECT_EQ(l.at("lblRetsu(0)"), "第  1列");
  EXPECT_EQ(l.at("lblTitle(16)"), "杭先端≦3.0/β[深度](m)");
  EXPECT_EQ(l.at("lblKui(1)"), "0.813 ≦ 1.0");  // compression in the normal case
  EXPECT_EQ(l.at("lblKui(2)"), "○");
  EXPECT_EQ(l.at("lblKui(3)"), "─");
  EXPECT_EQ(l.at("lblKui(8)"), "─");  // tension in the seismic case
  EXPECT_EQ(l.at("lblKui(10)"), "140 ＞ 140");
  EXPECT_EQ(l.at("lblKui(11)"), "×");  // 140.4 against 140.0
  EXPECT_EQ(l.at("lblKui(5)"), "1.235");
  // The pile's tip against its X/β point, both levels shown.
  EXPECT_EQ(l.at("lblKui(6)"), "-23.000 ≦ -21.500");
  EXPECT_EQ(l.at("lblKui(13)"), "-23.000 ≦ -22.750");
  EXPECT_EQ(l.at("lblKui(14)"), "○");
  EXPECT_EQ(l.at("lblKui(15)"), "○");
  EXPECT_EQ(Disp_Kui(r, 1).at("lblKui(9)"), "○");  // 1.000 against 1.0
  l = Disp_Kui(r, 2);  // axial force exactly 0: the tension row
  EXPECT_EQ(l.at("lblKui(1)"), "─");
  EXPECT_EQ(l.at("lblKui(3)"), "12 ≦ 140");

  l = Disp_Siji(r, 0);
  EXPECT_EQ(l.at("lblSiji(1)"), "900.125 ≦ Ra = 1200.0");
  EXPECT_EQ(l.at("lblSiji(2)"), "○");
  EXPECT_EQ(l.at("lblSiji(4)"), "─");
  EXPECT_EQ(l.at("lblSiji(7)"), "─");  // pulled out in the seismic case
  EXPECT_EQ(l.at("lblSiji(10)"), "35.200 ≦ Ra = 900.0");
  EXPECT_EQ(l.at("lblSiji(12)"), "1350.5");
  EXPECT_EQ(l.at("lblSiji(13)"), "○");
  EXPECT_EQ(l.at("lblSiji(15)"), "×");  // Ra 1200.0 over 1180.0
  EXPECT_EQ(Disp_Siji(r, 1).at("lblSiji(12)"), "─");  // negative friction not checked

  // Allowable-stress joint: each value against the limit on its own line.
  l = Disp_KetsuK(r, 0);
  EXPECT_EQ(l.at("lblRetsu(2)"), "第  1列");
  EXPECT_EQ(l.at("lblKetsuK(0)"), "5.12 ≦ 7.00");
  EXPECT_EQ(l.at("lblKetsuK(2)"), "0.95 ＞ 0.90");
  EXPECT_EQ(l.at("lblKetsuK(3)"), "×");  // 0.95 against its own 0.90
  EXPECT_EQ(l.at("lblKetsuK(4)"), "─");
  EXPECT_EQ(l.at("lblKetsuK(6)"), "7.00 ≦ 7.00");
  EXPECT_EQ(l.at("lblKetsuK(7)"), "○");  // 7.00 against 7.00
  EXPECT_EQ(l.at("lblKetsuK(8)"), "0.50 ≦ 0.90");
  EXPECT_EQ(l.at("lblKetsuK(10)"), "─");  // direction 2 in the seismic case
  EXPECT_EQ(l.at("lblKetsuK(14)"), "0.12 ≦ 0.45");
  EXPECT_EQ(l.at("lblKetsuK(16)"), "8.10 ＞ 7.00");
  EXPECT_EQ(l.at("lblKetsuK(17)"), "×");
  EXPECT_EQ(l.at("lblKetsuK(18)"), "─");  // horizontal switch 0
  l = Disp_KetsuK(r, 1);
  EXPECT_EQ(l.at("lblKetsuK(8)"), "─");
  EXPECT_EQ(l.at("lblKetsuK(18)"), "0.81 ≦ 1.35");  // switch 2 counts as set
  EXPECT_EQ(l.at("lblKetsuK(10)"), "4.60 ≦ 10.50");
  EXPECT_EQ(l.at("lblKetsuK(11)"), "○");  // against 10.5 on its own line
  l = Disp_KetsuK(r, 2);  // pull-out, then push-in
  EXPECT_EQ(l.at("lblKetsuK(4)"), "0.05 ≦ 0.45");
  EXPECT_EQ(l.at("lblKetsuK(12)"), "0.14 ≦ 0.68");
}

TEST(PileTab, OneCaseLimitStateDesignStandard) {
  const ResultFiles r = read_result_files(fixture("one_case"));
  EXPECT_FALSE(r.allowable_joint());
  EXPECT_EQ(Disp_KuiDeck(r).at("lblKui(7)"), "─");
  Labels l = Disp_Kui(r, 0);
  EXPECT_EQ(l.at("lblTitle(16)"), "杭先端≦2.5/β[深度](m)");
  EXPECT_EQ(l.at("lblKui(3)"), "0 ≦ 140");  // axial force 0: tension row
  EXPECT_EQ(l.at("lblKui(1)"), "─");
  EXPECT_EQ(l.at("lblKui(5)"), "─");  // design-standard method: no surface displacement
  EXPECT_EQ(l.at("lblKui(6)"), "-16.000 ≦ -14.250");
  EXPECT_EQ(l.at("lblKui(14)"), "○");
  for (int i : {8, 9, 10, 11, 12, 13, 15}) EXPECT_EQ(l.at("lblKui(" + std::to_string(i) + ")"), "─");
  l = Disp_Siji(r, 0);  // axial switch 2: neither row
  for (int i : {1, 2, 4, 5, 7, 8, 10, 11}) EXPECT_EQ(l.at("lblSiji(" + std::to_string(i) + ")"), "─") << i;
  EXPECT_EQ(l.at("lblSiji(12)"), "900.0");
  EXPECT_EQ(l.at("lblSiji(13)"), "×");  // Ra 1000.0 over 900.0
  EXPECT_EQ(l.at("lblSiji(14)"), "1100.0");
  EXPECT_EQ(l.at("lblSiji(15)"), "○");
  l = Disp_KetsuG(r, 0);
  EXPECT_EQ(l.at("lblKetsuG(0)"), "0.85 ≦ 1.00");
  EXPECT_EQ(l.at("lblKetsuG(1)"), "○");
  EXPECT_EQ(l.at("lblKetsuG(2)"), "1.250 ≦ 1.500");
  EXPECT_EQ(l.at("lblKetsuG(4)"), "─");  // bending-moment check switched off
  EXPECT_EQ(l.at("lblKetsuG(5)"), "─");
  EXPECT_EQ(l.at("lblKetsuG(6)"), "0.40 ＞ 0.38");  // horizontal switch 3 counts as set
  EXPECT_EQ(l.at("lblKetsuG(7)"), "×");
  for (int i = 8; i <= 15; ++i) EXPECT_EQ(l.at("lblKetsuG(" + std::to_string(i) + ")"), "─");
}

TEST(PileTab, NoPileRows) {
  Folder f("two_cases");
  f.write("ZEPHAL.KEK", "1 2 0 1 1\nＨ形鋼杭\n$杭頭変位量\n0.500000 1.000000\n");
  const ResultFiles r = read_result_files(f.path());
  ASSERT_TRUE(r.errors.empty()) << r.errors.front();
  EXPECT_EQ(r.pile_row_count(), 0);
  EXPECT_EQ(Disp_KuiDeck(r).at("lblKui(7)"), "1.000");
  for (int tab = 2; tab <= 5; ++tab) {
    for (const auto& [name, text] : DispPileTab(r, tab, 0)) {
      if (name.rfind("lblTitle", 0) == 0 || name.rfind("lblRetsu", 0) == 0) continue;
      EXPECT_EQ(text, "─") << name;
    }
  }
}

// Each unreadable file: its error once, "─" in its tabs, the others filled.
TEST(UnreadableFiles, DashesInTheirTabsAndOneErrorEach) {
  struct Case {
    const char* what;
    const char* remove;
    const char* error_start;
    bool sheet, tie, piles, factor;
  };
  const Case cases[] = {
      {"switch file", "T_PROGSW.DAT", "(ERROR)-SWファイル(T_PROGSW.DAT)", true, true, true, false},
      {"sheet-pile table", "NEIRE.TRL", "(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(NEIRE.TRL)", false, true, true, true},
      {"tie table", "HIKAE.TRL", "(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(HIKAE.TRL)", true, false, true, true},
      {"pile summary", "ZEPHAL.KEK", "(ERROR)-杭反力検討結果ﾌｧｲﾙ(ZEPHAL.KEK)", true, true, false, true},
  };
  for (const auto& c : cases) {
    Folder f("two_cases");
    fs::remove(f.path() / c.remove);
    const ResultFiles r = read_result_files(f.path());
    ASSERT_EQ(r.errors.size(), 1u) << c.what;
    EXPECT_EQ(r.errors[0].rfind(c.error_start, 0), 0u) << r.errors[0];
    EXPECT_EQ(Disp_Zen(r).at("lblZen(1)"), c.sheet ? "107.6 ≦ 180.0" : "─") << c.what;
    EXPECT_EQ(Disp_Zen(r).at("lblZen(0)"), c.sheet ? "U形 500x225x27.6" : "─") << c.what;
    EXPECT_EQ(Disp_Tai(r).at("lblTai(1)"), c.tie ? "143 ≦ 176" : "─") << c.what;
    EXPECT_EQ(Disp_KetsuK(r, 0).at("lblKetsuK(0)"), c.piles ? "5.12 ≦ 7.00" : "─") << c.what;
    EXPECT_EQ(Disp_KuiDeck(r).at("lblKui(0)"), c.piles ? "1.523" : "─") << c.what;
    EXPECT_EQ(Disp_Kui(r, 0).at("lblTitle(16)"), c.factor ? "杭先端≦3.0/β[深度](m)" : "杭先端≦X/β[深度](m)");
    // Without the sheet-pile table the case count is unknown: no seismic column at all.
    EXPECT_EQ(Disp_Tai(r).at("lblTai(4)"), c.sheet && c.tie ? "193 ≦ 264" : "─") << c.what;
    EXPECT_EQ(Disp_Kui(r, 0).at("lblKui(10)"), c.sheet && c.piles ? "140 ＞ 140" : "─") << c.what;
    EXPECT_EQ(Disp_KuiDeck(r).at("lblKui(7)"), c.sheet && c.piles ? "3.046" : "─") << c.what;
  }
}

// The bearing rows read as every other row: the force, the sign against Ra, Ra and the
// mark. Hand-made rows: a push-in pile within and one over its Ra, a pull-out pile exactly
// at its Ra, in both cases.
TEST(BearingTab, ForceSignRaAndMarkInThatOrder) {
  ResultFiles r = read_result_files(fixture("two_cases"));  // both cases, the other tabs
  ASSERT_EQ(r.case_count(), 2);
  summary::PileResultSummary piles;
  piles.joint_method = 1;
  summary::PileRowResult row;
  row.cases[0].axial_switch = 0;
  row.cases[0].push_force = 974.537;
  row.cases[0].push_ra = 8088.7;
  row.cases[1].axial_switch = 0;
  row.cases[1].push_force = 8090.0004;  // over Ra by more than the shown digits
  row.cases[1].push_ra = 8088.66;
  piles.rows.push_back(row);
  summary::PileRowResult pulled;
  pulled.cases[0].axial_switch = 1;
  pulled.cases[0].pull_force = 350.0;
  pulled.cases[0].pull_ra = 350.0;  // equal to its limit: within
  pulled.cases[1].axial_switch = 1;
  pulled.cases[1].pull_force = 350.04;
  pulled.cases[1].pull_ra = 350.0;  // shown alike, over by 0.04 kN
  piles.rows.push_back(pulled);
  r.piles = piles;

  Labels l = Disp_Siji(r, 0);
  EXPECT_EQ(l.at("lblSiji(1)"), "974.537 ≦ Ra = 8088.7");
  EXPECT_EQ(l.at("lblSiji(2)"), "○");
  EXPECT_EQ(l.at("lblSiji(7)"), "8090.000 ＞ Ra = 8088.7");
  EXPECT_EQ(l.at("lblSiji(8)"), "×");
  for (const char* s : {"lblSiji(4)", "lblSiji(5)", "lblSiji(10)", "lblSiji(11)"}) EXPECT_EQ(l.at(s), "─") << s;
  l = Disp_Siji(r, 1);
  EXPECT_EQ(l.at("lblSiji(4)"), "350.000 ≦ Ra = 350.0");
  EXPECT_EQ(l.at("lblSiji(5)"), "○");
  EXPECT_EQ(l.at("lblSiji(10)"), "350.040 ＞ Ra = 350.0");
  EXPECT_EQ(l.at("lblSiji(11)"), "×");
  for (const char* s : {"lblSiji(1)", "lblSiji(2)", "lblSiji(7)", "lblSiji(8)"}) EXPECT_EQ(l.at(s), "─") << s;

  // The text of krq_run: each row in one line, the same order.
  const std::string text = ResultsText(r);
  for (const char* s : {"974.537 ≦ Ra = 8088.7 ○", "8090.000 ＞ Ra = 8088.7 ×", "350.000 ≦ Ra = 350.0 ○",
                        "350.040 ＞ Ra = 350.0 ×"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  EXPECT_EQ(text.find("Ra ="), text.find("Ra = "));  // no Ra without its blank
  // The seismic cell stands apart from the normal one, also with a five-digit Ra.
  EXPECT_NE(text.find("8088.7 ○ "), std::string::npos) << text;
}

TEST(ResultsText, EveryTabWithItsCaptionsValuesAndMarks) {
  const std::string text = ResultsText(read_result_files(fixture("two_cases")));
  for (const char* s : {"=== 前面矢板", "U形 500x225x27.6", "発生応力(N/mm2)", "107.6 ≦ 180.0 ○",
                        "タイロッド：高張力鋼690 径：75 mm", "=== 棚杭", "第  3列", "140 ＞ 140 ×",
                        "900.125 ≦ Ra = 1200.0 ○", "=== 結合計算 (許容応力度法)", "3.0/β[深度](m)"})
    EXPECT_NE(text.find(s), std::string::npos) << s << "\n" << text;
  EXPECT_EQ(text.find("限界状態設計法"), std::string::npos);
  const std::string one = ResultsText(read_result_files(fixture("one_case")));
  EXPECT_NE(one.find("=== 結合計算 (限界状態設計法)"), std::string::npos);
  EXPECT_NE(one.find("─ ─"), std::string::npos);  // the seismic column
}

// The stability section stands between the tie tab and the piles: each check level and case
// with its factors beside the required ones and the engine's verdicts; a check point that
// gives no resisting moment is marked with the reason, never with a negative factor.
TEST(ResultsText, StabilityBeforeThePiles) {
  const std::string text = ResultsText(read_result_files(fixture("two_cases")));
  const auto stability = text.find("=== 安定計算");
  ASSERT_NE(stability, std::string::npos) << text;
  EXPECT_LT(text.find("=== ﾀｲ･腹起し材"), stability);
  EXPECT_LT(stability, text.find("=== 棚杭"));
  const std::string section = text.substr(stability, text.find("=== 棚杭") - stability);
  for (const char* s : {"検討点 -1.000 m", "1.445 ≧ 1.200 ○", "0.991 ＜ 1.000 ×",
                        "検討点が前趾にありません ×", "棚全体 -1.000 m", "ΣH=529.2 kN/m ─"}) {
    EXPECT_NE(section.find(s), std::string::npos) << s << "\n" << section;
  }
  EXPECT_EQ(section.find("-1.373"), std::string::npos);  // the meaningless factor
  std::size_t crosses = 0;
  for (auto p = section.find("×"); p != std::string::npos; p = section.find("×", p + 1)) ++crosses;
  EXPECT_EQ(crosses, 3u);

  // Without the file the section shows dashes, and the error names it.
  const auto files = read_result_files(fixture("one_case") / "no such folder");
  EXPECT_NE(ResultsText(files).find("=== 安定計算"), std::string::npos);
  bool named = false;
  for (const auto& e : files.errors) named = named || e.find("GOGAN.SIK") != std::string::npos;
  EXPECT_TRUE(named);
}

TEST(JointTab, LimitStateWithoutAnyCheckSaysSo) {
  Folder f("one_case");
  std::string kek = *platform::read_bytes(f.path() / "ZEPHAL.KEK");
  const auto at = kek.find("\r\n1 1 0 1\r\n");
  ASSERT_NE(at, std::string::npos);
  kek.replace(at, 11, "\r\n0 0 0 0\r\n");
  ASSERT_TRUE(platform::write_bytes(f.path() / "ZEPHAL.KEK", kek));
  const auto files = read_result_files(f.path());
  EXPECT_FALSE(files.joint_checks_asked());
  const std::string text = ResultsText(files);
  const auto joint = text.find("=== 結合計算 (限界状態設計法)");
  ASSERT_NE(joint, std::string::npos);
  EXPECT_EQ(text.substr(joint), "=== 結合計算 (限界状態設計法)\n  結合計算の照査は指定されていません\n");
  EXPECT_TRUE(read_result_files(fixture("one_case")).joint_checks_asked());
}

}  // namespace
}  // namespace krq::results
