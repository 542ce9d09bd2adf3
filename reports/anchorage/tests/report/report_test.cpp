// TRASOK's job on hand-written HIKAE.SIK files: the chapters byte for byte as worked from
// the file's values and the print formats, and every fault of the file ending the program
// with a box naming HIKAE.SIK before anything is written.
#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/anchorage_report/job.hpp"
#include "krq/anchorage_report/readers.hpp"
#include "krq/report/reader.hpp"

namespace krq::anchorage_report {
namespace {

using test::cp932_lines;
using test::stop_text;
using test::TempDir;

// The six numbers are test_run_info()'s year to second, each right-aligned in four columns, then
// eight spaces and the title. Every expected chapter carries this line, so a change to that record
// must be made here too.
const std::string date = "  26  12  17   8   5   9        試験";

// A tie rod of SS400, two cases, 50 years at 0.02 mm/year; the wale with 3 mm.
const std::vector<std::string> rod_sik = {
    "1 1 2 1 1 1 1 1",
    "0 0.000000 0.000000",
    "3.250000 0.000000",
    "45.000000 1.500000 40.000000 2.500000",
    "1.330000 0.150000 0.250000",
    "$ タイロッド許容応力データ",
    "50 0.020000 2.000000 85.000000 120.000000 2.000000",
    "0.000000 170.000000 240.000000 86.000000 129.000000",
    "52.166000 50.674000 55.000000 2206.183000 77.054000 108.786000",
    "$ 腹起こし許容応力データ",
    "50 2.000000 0.030000 3.000000 170.000000 240.000000",
    "34.000000 48.000000 34.000000 140.000000 210.000000 140.000000",
    "200.000000 80.000000 7.500000 11.000000 195.000000 134.300000 126.582000 178.704000"};

// One stored value can appear with different decimals: 52.166 becomes 52.17, while the stresses
// 77.054 and 108.786 become 77 and 109. Both lie under their limits of 86 and 129, hence two OK
// lines. The comparison is by bytes, so field order counts as well, with 06 standing ahead of 05.
const std::vector<std::string> rod_tie_chapter = {
    "タイロッドの検討",
    date,
    "$1  TAIZAI.PFM",
    "99  タイロッドの検討",
    "$0  TAIROD1.PFM",
    "00  ＳＳ４００",
    "01    86",
    "02   129",
    "$0  TAIRODFS.PFM",
    "03  0.020",
    "04   50",
    "05   2.00",
    "$0  TAIZAI1.PFM",
    "99  タイロッドの張力",
    "98  タイロッドの張力(kN/本)",
    "97  タイロッド位置の矢板の反力(kN/m)",
    "96  タイロッド１本あたりの負担幅(m/本)",
    "95  タイロッドの傾斜角(度)",
    "00    85.000",
    "01   120.000",
    "02   2.00",
    "03   0.000",
    "04   170.000",
    "05   240.000",
    "$0  TAIROD3.PFM     TAIROD3.PZK",
    "00   170.000",
    "01    86",
    "02   2.00",
    "03   52.17",
    "04   240.000",
    "05   129",
    "06   50.67",
    "07   55",
    "$0  TAIROD5.PFM",
    "00   55.00",
    "01    2.00",
    "02   2206.18",
    "03   170.000",
    "04      77",
    "06    86",
    "05   ≦ ",
    "07  OK",
    "08   240.000",
    "09     109",
    "11   129",
    "10   ≦ ",
    "12  OK"};

// Fields 15 to 18 repeat 05, 06, 11 and 12, and come before the sign and the verdict of their
// case. The modulus printed is 134.3, the reduced one; the table value 195.0 does not appear.
// HROKSFSK belongs here because this wale has a corrosion allowance.
const std::vector<std::string> rod_wale_chapter = {
    "腹起こしの検討",
    date,
    "$0  HROKS1.PFM",
    "99  タイロッド１本に作用する張力(kN)",
    "98  タイロッドの取付間隔(m)",
    "00   170.000",
    "01   2.000",
    "02    34.000",
    "03   240.000",
    "04    48.000",
    "$R  30",
    "$0  HROKSMDS.PFM",
    "00  200 x 80 x 7.5 x 11.0",
    "01  ＳＳ４００",
    "$0  HROKSFSK.PFM",
    "03  0.030",
    "04   50",
    "05   3.00",
    "$0  HROKS3.PFM",
    "02   134.3",
    "03    34.000",
    "05   126.6",
    "06  140.0",
    "15   126.6",
    "16  140.0",
    "07   ≦ ",
    "08  OK",
    "09    48.000",
    "11   178.7",
    "12  210.0",
    "17   178.7",
    "18  210.0",
    "13   ≦ ",
    "14  OK"};

// A タイブル, one case, the tension equal to its limit; the wale without an allowance and
// over its limit.
std::vector<std::string> bar_sik(const std::string& tension) {
  // The tension is passed as text so that the caller decides the exact digits in the file. It is
  // compared with the 184.800000 two values before the member name. The wale section keeps its own
  // 184.8 whatever the argument, which lets one expected wale chapter serve both runs. Values of
  // the second case are zero, as the header counts one case.
  return {"1 1 1 1 2 1 1 1",
          "0 0.000000 0.000000",
          "3.250000 0.000000",
          "45.000000 1.500000 40.000000 2.500000",
          "1.330000 0.150000 0.250000",
          "$ タイロッド以外許容応力データ",
          "92.400000 0.000000 2.000000 0.000000 " + tension + " 0.000000",
          "0.000000  3.800000  2.500000  184.800000  0.000000  TB-36",
          "$ 腹起こし許容応力データ",
          "0 2.000000 0.030000 0.000000 184.800000 0.000000",
          "36.960000 0.000000 36.960000 140.000000 0.000000 140.000000",
          "150.000000 75.000000 6.500000 10.000000 115.000000 115.000000 160.696000 0.000000"};
}

// Only the sign and the verdict depend on the argument. A tension of 184.800001 still prints as
// 184.800, so the two chapters show the same numbers and the verdict has to come from the
// unrounded values.
std::vector<std::string> bar_tie_chapter(bool ok) {
  return {"タイブルの検討",
          date,
          "$1  TAIZAI.PFM",
          "99  タイブルの検討",
          "$0  TAIZAI2.PFM",
          "99  タイブルの張力",
          "98  タイブルの張力(kN/本)",
          "97  タイブル位置の矢板の反力(kN/m)",
          "96  タイブル１本あたりの負担幅(m/本)",
          "95  タイブルの傾斜角(度)",
          "00    92.400",
          "02   2.00",
          "03   0.000",
          "04   184.800",
          "$0  TAIZAI4.PFM",
          "00  タイブルは、次のものを用いる。",
          "01  TB-36               ",
          "07   184.800",
          "05   184.800",
          ok ? "06   ≦ " : "06   ＞ ",
          ok ? "08  OK" : "08  OUT"};
}

// With one case the fields from 09 on are absent, and with a zero allowance so is HROKSFSK. The
// moment is 184.8 x 2 / 10 = 36.96, and its stress of 160.696 exceeds 140, giving OUT.
const std::vector<std::string> bar_wale_chapter = {
    "腹起こしの検討",
    date,
    "$0  HROKS2.PFM",
    "99  タイブル１本に作用する張力(kN)",
    "98  タイブルの取付間隔(m)",
    "00   184.800",
    "01   2.000",
    "02    36.960",
    "$R  20",
    "$0  HROKSMDS.PFM",
    "00  150 x 75 x 6.5 x 10.0",
    "01  ＳＳ４００",
    "$0  HROKS4.PFM",
    "02   115.0",
    "03    36.960",
    "05   160.7",
    "06  140.0",
    "15   160.7",
    "16  140.0",
    "07   ＞ ",
    "08  OUT"};

// GoogleTest builds a new fixture for each test, so no test sees another's files. CAL_DATA.INF is
// in place from the start; HIKAE.SIK is not, and each test writes the one it needs.
class AnchorageReport : public ::testing::Test {
 protected:
  void SetUp() override {
    dir.write_bytes("CAL_DATA.INF", frame::format_cal_data(test::test_run_info()));
  }
  // A run that must succeed: return value 0 and no box shown. A failed ASSERT_EQ leaves only this
  // helper, so the calling test carries on with the failure recorded.
  void run() {
    frame::BoxRecorder boxes;
    ASSERT_EQ(run_anchorage_report(dir.path()), 0);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();
  }
  // Holds only in a folder where no earlier run has succeeded, since it looks for the files
  // themselves and not for their age.
  void expect_nothing_written() const {
    for (const char* f : {"DQBL3010.PDT", "DQBL3020.PDT", "PRT_NO.DAT"}) {
      EXPECT_FALSE(dir.exists(f)) << f;
    }
  }
  // Each finding of the report reader's own check becomes a separate failure, so one run lists
  // them all.
  void expect_sound(const char* file) const {
    for (const auto& f : report::check(dir.path() / file)) ADD_FAILURE() << to_string(f);
  }
  TempDir dir;
};

TEST_F(AnchorageReport, TieRodWithTwoCasesAndCorrosionAsWorkedByHand) {
  dir.write_bytes("HIKAE.SIK", cp932_lines(rod_sik));
  run();
  EXPECT_EQ(dir.bytes("DQBL3010.PDT"), cp932_lines(rod_tie_chapter));
  EXPECT_EQ(dir.bytes("DQBL3020.PDT"), cp932_lines(rod_wale_chapter));
  EXPECT_EQ(dir.bytes("PRT_NO.DAT"), "4\r\n");
  expect_sound("DQBL3010.PDT");
  expect_sound("DQBL3020.PDT");
}

// The limit itself counts as passing: 184.800000 against 184.8 is OK, one millionth more is OUT.
// Both turns use the same folder, so the second also needs the first turn's chapters to be
// replaced.
TEST_F(AnchorageReport, OtherTieAtItsLimitPassesAndJustAboveFails) {
  for (bool at_limit : {true, false}) {
    SCOPED_TRACE(at_limit ? "equal" : "above");
    dir.write_bytes("HIKAE.SIK", cp932_lines(bar_sik(at_limit ? "184.800000" : "184.800001")));
    run();
    EXPECT_EQ(dir.bytes("DQBL3010.PDT"), cp932_lines(bar_tie_chapter(at_limit)));
    EXPECT_EQ(dir.bytes("DQBL3020.PDT"), cp932_lines(bar_wale_chapter));
    EXPECT_EQ(dir.bytes("PRT_NO.DAT"), "4\r\n");
    expect_sound("DQBL3010.PDT");
    expect_sound("DQBL3020.PDT");
  }
}

TEST_F(AnchorageReport, MemberNameIsKeptWholeAsItsTokenStands) {
  struct Case {
    const char* token;
    const char* field;
  };
  // The field is padded to 20 CP932 bytes but never cut: TB-36 gets 15 spaces, the 30-letter name
  // stays whole, and the six full-width characters take 12 bytes and get 8 spaces. Quotes hold a
  // name with a space together as one token and are printed with it.
  const std::vector<Case> cases = {
      {"TB-36", "01  TB-36               "},
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123", "01  ABCDEFGHIJKLMNOPQRSTUVWXYZ0123"},
      {"'TB 36'", "01  'TB 36'             "},
      {"タイブル３６", "01  タイブル３６        "},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.token);
    auto sik = bar_sik("184.800000");
    sik[7] = std::string("0.000000  3.800000  2.500000  184.800000  0.000000  ") + k.token;
    dir.write_bytes("HIKAE.SIK", cp932_lines(sik));
    run();
    const auto rec = report::read_chapter_file(dir.path() / "DQBL3010.PDT");
    ASSERT_TRUE(rec);
    // substr(4) drops the field number and its two spaces, leaving the text as the chapter reader
    // returns it, trailing padding included.
    EXPECT_EQ(test::form_fields(*rec, "TAIZAI4.PFM").at(1), std::string(k.field).substr(4));
  }
}

TEST_F(AnchorageReport, TheReaderTakesEveryValueInItsPlace) {
  dir.write_bytes("HIKAE.SIK", cp932_lines(rod_sik));
  frame::BoxRecorder boxes;
  // Exact comparison of doubles works here because the reader is expected to hand over each number
  // as read, with no arithmetic on it. Index 1 is the second case.
  const hikae_sik s = read_hikae_sik(dir.path());
  EXPECT_EQ(s.header.case_count, 2);
  EXPECT_EQ(s.header.tie_kind, 1);
  EXPECT_EQ(s.header.rod_grade, 1);
  EXPECT_EQ(s.rod.years, 50);
  EXPECT_EQ(s.rod.spacing, 2.0);
  EXPECT_EQ(s.rod.allowable[1], 129.0);
  EXPECT_EQ(s.rod.area, 2206.183);
  EXPECT_EQ(s.rod.stress[1], 108.786);
  EXPECT_EQ(s.wale.governing_moment, 34.0);
  EXPECT_EQ(s.wale.governing_allowable, 140.0);
  EXPECT_EQ(s.wale.table_z, 195.0);
  EXPECT_EQ(s.wale.z, 134.3);
  EXPECT_EQ(s.wale.stress[1], 178.704);
}

// Cut at every line end, either side of it, and at every third byte before the file's last
// value: always a box naming HIKAE.SIK, and nothing written.
TEST_F(AnchorageReport, HikaeSikCutAnywhereStopsCleanly) {
  // The null pointer stands for the bar file, which is built by a function and has no constant to
  // point to. The cast gives both list elements the same type.
  for (const auto* lines : {&rod_sik, static_cast<const std::vector<std::string>*>(nullptr)}) {
    const std::string whole = cp932_lines(lines ? *lines : bar_sik("184.800000"));
    // A cut inside the last number cannot be told from a shorter number.
    const std::size_t last_value = whole.rfind(' ') + 1;
    for (std::size_t cut = 0; cut < last_value; ++cut) {
      // True for three cuts around each line feed: before the CR, between CR and LF, and after the
      // LF. The first line has 15 characters, so its cuts are at 15, 16 and 17. Starting the
      // search at cut - 1 is what catches the last of them.
      const bool near_line_end = whole.find('\n', cut > 0 ? cut - 1 : 0) <= cut + 1;
      if (cut % 3 != 0 && !near_line_end) continue;
      SCOPED_TRACE("cut at byte " + std::to_string(cut));
      dir.write_bytes("HIKAE.SIK", whole.substr(0, cut));
      const std::string text = stop_text([&] { run_anchorage_report(dir.path()); });
      EXPECT_NE(text.find("HIKAE.SIK"), std::string::npos) << text;
      expect_nothing_written();
      // The first bad cut ends the test, since the following ones would mostly repeat the same
      // failure.
      if (HasFailure()) return;
    }
  }
}

TEST_F(AnchorageReport, FaultsOfTheFileEndWithABoxNamingIt) {
  struct Case {
    const char* what;
    std::size_t line;
    std::string replacement;
    const char* text;
  };
  const std::string base = "(ERROR)-報告書データファイル(HIKAE.SIK)";
  const std::vector<Case> cases = {
      {"case count 0", 0, "1 1 0 1 1 1 1 1", "のケース数(0)が範囲外です(1～2)."},
      {"case count 3", 0, "1 1 3 1 1 1 1 1", "のケース数(3)が範囲外です(1～2)."},
      {"tie kind 0", 0, "1 1 2 1 0 1 1 1", "のタイ材の種類(0)が範囲外です(1～4)."},
      {"tie kind 5", 0, "1 1 2 1 5 1 1 1", "のタイ材の種類(5)が範囲外です(1～4)."},
      {"rod grade 0", 0, "1 1 2 1 1 0 1 1", "のタイロッドの材質(0)が範囲外です(1～6)."},
      {"rod grade 7", 0, "1 1 2 1 1 7 1 1", "のタイロッドの材質(7)が範囲外です(1～6)."},
      {"a header value short", 2, "3.250000", "の行の値が足りません."},
      {"a tie value short", 7, "0.000000 170.000000 240.000000 86.000000",
       "の行の値が足りません."},
      {"a wale value more", 12,
       "200.0 80.0 7.5 11.0 195.0 134.3 126.582 178.704 1.0", "の行の値が多すぎます."},
      {"nan", 8, "52.166000 nan 55.000000 2206.183000 77.054000 108.786000",
       "の9行目に数値でない値があります."},
      {"inf", 11, "34.0 inf 34.0 140.0 210.0 140.0", "の12行目に数値でない値があります."},
      {"a word", 6, "50 0.020000 2.000000 abc 120.000000 2.000000",
       "の7行目に数値でない値があります."},
      {"a real for the years", 6, "50.5 0.020000 2.000000 85.0 120.000000 2.000000",
       "の7行目に数値でない値があります."},
      {"the dash", 7, "0.000000 - 240.000000 86.000000 129.000000",
       "の8行目に数値でない値があります."},
      {"a caption in place of a line: read out of step", 8, "$ 何か",
       "の12行目に数値でない値があります."},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // A fresh copy each turn, so that a file holds one fault only.
    auto lines = rod_sik;
    lines[k.line] = k.replacement;
    dir.write_bytes("HIKAE.SIK", cp932_lines(lines));
    EXPECT_EQ(stop_text([&] { run_anchorage_report(dir.path()); }), base + k.text);
    expect_nothing_written();
  }
  // Data after the wale section: out of step with the writer.
  auto more = rod_sik;
  more.push_back("1.0");
  dir.write_bytes("HIKAE.SIK", cp932_lines(more));
  EXPECT_EQ(stop_text([&] { run_anchorage_report(dir.path()); }),
            base + "の最後に余分なデータがあります.");
  expect_nothing_written();
}

TEST_F(AnchorageReport, MissingFilesAndUnwritableChaptersStopWithTheirBox) {
  // No HIKAE.SIK.
  EXPECT_EQ(stop_text([&] { run_anchorage_report(dir.path()); }),
            "(ERROR)-報告書データファイル(HIKAE.SIK)がオープンできません.\n");
  expect_nothing_written();
  // No CAL_DATA.INF.
  dir.write_bytes("HIKAE.SIK", cp932_lines(rod_sik));
  // Takes away what SetUp wrote. HIKAE.SIK was put in place just before, so the box can only
  // concern the run record.
  std::filesystem::remove(dir.path() / "CAL_DATA.INF");
  EXPECT_EQ(stop_text([&] { run_anchorage_report(dir.path()); }),
            "(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません.");
  expect_nothing_written();
  // An unclosed quote in the member name: the grammar's own box.
  dir.write_bytes("CAL_DATA.INF", frame::format_cal_data(test::test_run_info()));
  auto quoted = bar_sik("184.800000");
  quoted[7] = "0.000000  3.800000  2.500000  184.800000  0.000000  'TB-36";
  dir.write_bytes("HIKAE.SIK", cp932_lines(quoted));
  EXPECT_EQ(stop_text([&] { run_anchorage_report(dir.path()); }),
            "(ERROR)-対応する ' が検索できません.");
  expect_nothing_written();
  // Chapter files that cannot be made: a folder stands in each one's place.
  dir.write_bytes("HIKAE.SIK", cp932_lines(rod_sik));
  for (const char* blocked : {"DQBL3010.PDT", "DQBL3020.PDT", "PRT_NO.DAT"}) {
    SCOPED_TRACE(blocked);
    for (const char* f : {"DQBL3010.PDT", "DQBL3020.PDT", "PRT_NO.DAT"}) {
      // Clears both the files and the blocking folder of the previous turn; remove_all accepts
      // either, and a missing path is no error.
      std::filesystem::remove_all(dir.path() / f);
    }
    // The inner folder x keeps the blocking folder from being empty, so a plain remove of that
    // name could not clear the way.
    std::filesystem::create_directories(dir.path() / blocked / "x");
    const std::string text = stop_text([&] { run_anchorage_report(dir.path()); });
    EXPECT_EQ(text, std::string("(ERROR)-ファイル(") + blocked + ")が作成できません.");
    EXPECT_TRUE(std::filesystem::is_directory(dir.path() / blocked));
    // PRT_NO.DAT must not appear when a chapter could not be made. Its own turn is left out
    // because exists() is also true for the folder standing there.
    if (std::string(blocked) != "PRT_NO.DAT") {
      EXPECT_FALSE(dir.exists("PRT_NO.DAT"));
    }
  }
}

}  // namespace
}  // namespace krq::anchorage_report

namespace krq::anchorage_report {
namespace {

// The "{NN}" marks of a template's lines.
std::set<int> template_fields(const report::GeneratedFormRecord& rec) {
  // A set, so a field marked twice in a template counts once.
  std::set<int> out;
  for (const auto& l : rec.lines) {
    // Written as i + 3 < size because size() - 3 would wrap round on lines shorter than three
    // bytes.
    for (std::size_t i = 0; i + 3 < l.size(); ++i) {
      // The casts matter for Japanese text: its bytes can be negative as char, and isdigit is
      // undefined for such values.
      if (l[i] == '{' && l[i + 3] == '}' && std::isdigit(static_cast<unsigned char>(l[i + 1])) &&
          std::isdigit(static_cast<unsigned char>(l[i + 2]))) {
        out.insert((l[i + 1] - '0') * 10 + (l[i + 2] - '0'));
      }
    }
  }
  return out;
}

// Every form the chapters name has its template in the shipped forms, sound, with a mark
// for every field the chapters write into it and no mark that no chapter fills.
TEST_F(AnchorageReport, EveryFormHasItsTemplateWithAPlaceForEveryField) {
  const std::filesystem::path forms = std::filesystem::path(KRQ_SOURCE_DIR) / "data" / "forms";
  // Gathers the field numbers of each form over all the runs, since a single run uses only some of
  // the forms.
  std::map<std::string, std::set<int>> written;
  auto variants = std::vector<std::vector<std::string>>{rod_sik, bar_sik("184.800000")};
  for (const auto& base : std::vector<std::vector<std::string>>{rod_sik, bar_sik("184.8")}) {
    auto other = base;
    // Every header value is one digit followed by a space, so character 4 is the third value, the
    // case count. With the flipped copies both tie kinds are run with one case and with two.
    other[0][4] = other[0][4] == '1' ? '2' : '1';  // the other case count
    variants.push_back(other);
  }
  for (const auto& v : variants) {
    dir.write_bytes("HIKAE.SIK", cp932_lines(v));
    run();
    for (const char* chapter : {"DQBL3010.PDT", "DQBL3020.PDT"}) {
      const auto rec = report::read_chapter_file(dir.path() / chapter);
      ASSERT_TRUE(rec);
      std::string form;
      for (const auto& e : rec->entries) {
        if (e.kind == report::ChapterEntry::Kind::directive) {
          // Indexing creates the form's entry even if no field follows, so its template is still
          // looked up. A directive that names no form leaves the current one standing.
          if (!e.form.empty()) written[form = e.form];
        } else {
          written[form].insert(e.number);
        }
      }
    }
  }
  // Guards the loop below, which would otherwise pass quietly over a form that the runs no longer
  // reach.
  EXPECT_EQ(written.size(), 18u) << "TAIZAI, TAIZAI1-4, TAIROD1-6, TAIRODFS, HROKS1-4, "
                                    "HROKSMDS, HROKSFSK";
  for (const auto& [form, fields] : written) {
    SCOPED_TRACE(form);
    const auto path = forms / form;
    const auto tpl = report::read_generated_form_file(path);
    ASSERT_TRUE(tpl) << path;
    for (const auto& f : tpl->findings) ADD_FAILURE() << to_string(f);
    EXPECT_EQ(template_fields(*tpl), fields);
  }
}

}  // namespace
}  // namespace krq::anchorage_report
