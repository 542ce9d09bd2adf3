// MOLVIT on damaged or missing inputs that the real engines wrote: every fault stops it with
// one error box naming the file and exit code 1, never a crash and never success. "$" lines
// inserted anywhere in ZEPHAL.SIK change nothing.
#include <map>
#include <memory>

#include "../common/chain.hpp"
#include "krq/pile_reaction_report/job.hpp"

namespace krq::pile_reaction_report {
namespace {

using namespace test;
using Files = std::map<std::string, std::string>;

// The files MOLVIT reads, as the real chain left them, for two projects: the sample
// (design-standard method, allowable-stress joint check) and one with the displacement
// method, a joined pile and the limit-state joint check, so that every kind of section is
// in one of them.
class MolvitInputs : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    projects = std::make_unique<std::vector<Files>>();
    const std::function<void(core::ProjectData&)> changes[] = {
        nullptr, [](core::ProjectData& d) {
          d.piles.method = 3;
          d.piles.pileThickness2[1] = d.piles.pileThickness1[1] + 3;
          d.piles.pileThicknessChange[1] = 8.0;
          d.basic.jointDesignMethod = 2;
        }};
    for (const auto& change : changes) {
      ChainFolder folder("inputs");
      std::string message;
      ASSERT_TRUE(folder.write_inputs(change, message)) << message;
      folder.write("T_PROGSW.DAT", switches("USR", 3.0, 0.5));
      ASSERT_EQ(folder.run_before_molvit(), "");
      Files in;
      for (const char* name : {"T_PROGSW.DAT", "PRT_NO.DAT", "CAL_DATA.INF", "ZEPHAL.SIK"}) {
        in[name] = folder.bytes(name);
      }
      projects->push_back(in);
    }
  }
  static void TearDownTestSuite() { projects.reset(); }
  static std::unique_ptr<std::vector<Files>> projects;

  // The lines of a file, each with its line end.
  static std::vector<std::string> lines(const std::string& bytes) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      end = end == std::string::npos ? bytes.size() : end + 1;
      out.push_back(bytes.substr(start, end - start));
      start = end;
    }
    return out;
  }
  static std::string join(const std::vector<std::string>& l) {
    std::string s;
    for (const auto& x : l) s += x;
    return s;
  }

  // Runs MOLVIT in the process on the files; the exit code and the box texts.
  static int run(const TempDir& dir, const Files& files, std::string* box = nullptr) {
    for (const auto& [name, bytes] : files) dir.write(name, bytes);
    frame::BoxRecorder boxes;
    int code = 0;
    try {
      code = run_pile_reaction_report(dir.path());
    } catch (const frame::EngineStop& s) {
      code = s.exit_code;
    }
    if (box) *box = boxes.boxes.empty() ? "" : boxes.last_text();
    EXPECT_LE(boxes.boxes.size(), 1u);
    return code;
  }
  // MOLVIT must stop with one box that names the file, and leave no chapter behind: the
  // report data are read whole before the first page is written.
  static void expect_stop_naming(const Files& files, const std::string& file, const std::string& what) {
    TempDir dir;
    std::string box;
    EXPECT_EQ(run(dir, files, &box), 1) << what;
    EXPECT_NE(box.find(file), std::string::npos) << what << ": " << box;
    for (const auto& e : fs::directory_iterator(dir.path())) {
      EXPECT_NE(e.path().extension(), ".PDT") << what << ": " << e.path().filename();
    }
  }
};
std::unique_ptr<std::vector<Files>> MolvitInputs::projects;

TEST_F(MolvitInputs, BothProjectsRunWhole) {
  for (const Files& f : *projects) {
    TempDir dir;
    std::string box;
    EXPECT_EQ(run(dir, f, &box), 0) << box;
  }
}

TEST_F(MolvitInputs, EachMissingOrDamagedInputStopsItNamingTheFile) {
  const Files base = projects->at(0);
  struct Case {
    const char* name;
    const char* file;
    std::function<void(Files&)> change;
    const char* text;
  };
  const Case cases[] = {
      {"no switch file", "T_PROGSW.DAT", [](Files& f) { f.erase("T_PROGSW.DAT"); },
       "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません."},
      {"switch file of two data lines", "T_PROGSW.DAT",
       [](Files& f) { f["T_PROGSW.DAT"] = "$ x\r\nUSR\r\n3.0\r\n"; }, nullptr},
      {"no chapter number", "PRT_NO.DAT", [](Files& f) { f.erase("PRT_NO.DAT"); },
       "(ERROR)-帳票番号ファイル(PRT_NO.DAT)がオープンできません."},
      {"chapter number not an integer", "PRT_NO.DAT", [](Files& f) { f["PRT_NO.DAT"] = "5x\r\n"; }, nullptr},
      {"empty chapter number", "PRT_NO.DAT", [](Files& f) { f["PRT_NO.DAT"] = ""; }, nullptr},
      {"no run information", "CAL_DATA.INF", [](Files& f) { f.erase("CAL_DATA.INF"); },
       "(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません."},
      {"no report data", "ZEPHAL.SIK", [](Files& f) { f.erase("ZEPHAL.SIK"); },
       "(ERROR)-報告書データファイル(ZEPHAL.SIK)がオープンできません."},
  };
  for (const Case& c : cases) {
    Files f = base;
    c.change(f);
    TempDir dir;
    std::string box;
    EXPECT_EQ(run(dir, f, &box), 1) << c.name;
    EXPECT_NE(box.find(c.file), std::string::npos) << c.name << ": " << box;
    if (c.text) {
      EXPECT_EQ(box, c.text) << c.name;
    }
    // Nothing is written before the inputs are known.
    EXPECT_FALSE(fs::exists(dir.path() / "ZEPH0000.PDT")) << c.name;
  }
}

TEST_F(MolvitInputs, AChapterThatCannotBeWrittenStopsItNamingTheChapter) {
  for (const char* chapter : {"ZEPH0000.PDT", "ZEPH1002.PDT", "ZEPH3000.PDT"}) {
    TempDir dir;
    fs::create_directories(dir.path() / chapter / "in_the_way");
    std::string box;
    EXPECT_EQ(run(dir, projects->at(0), &box), 1) << chapter;
    EXPECT_NE(box.find(chapter), std::string::npos) << box;
  }
}

TEST_F(MolvitInputs, TheChapterNumberFileIsOnlyRead) {
  Files f = projects->at(0);
  f["PRT_NO.DAT"] = "5\r\n";
  TempDir dir;
  ASSERT_EQ(run(dir, f), 0);
  EXPECT_EQ(dir.bytes("PRT_NO.DAT"), "5\r\n");
  const auto cond = report::read_chapter_file(dir.path() / "ZEPH0000.PDT").value();
  EXPECT_EQ(forms(cond, "KUI_MDS.PFM").at(0)[99], "6.杭反力の算定");
  EXPECT_EQ(forms(cond, "KUI_MDS.PFM").at(0)[98], "6-1.杭の諸元");
  const auto normal = report::read_chapter_file(dir.path() / "ZEPH1000.PDT").value();
  EXPECT_EQ(forms(normal, "JYOJSN.PFM").at(0)[99], "6-2.常  時");
  const auto seismic = report::read_chapter_file(dir.path() / "ZEPH2000.PDT").value();
  EXPECT_EQ(forms(seismic, "JYOJSN.PFM").at(0)[99], "6-3.地震時");
  const auto stress = report::read_chapter_file(dir.path() / "ZEPH3000.PDT").value();
  EXPECT_EQ(forms(stress, "QV_KORK0.PFM").at(0)[99], "7.杭応力の算定");
}

TEST_F(MolvitInputs, CaptionLinesInsertedAnywhereChangeNothing) {
  for (const Files& base : *projects) {
    TempDir plain;
    ASSERT_EQ(run(plain, base), 0);
    Files f = base;
    std::vector<std::string> l = lines(base.at("ZEPHAL.SIK"));
    std::vector<std::string> with;
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (i % 3 == 0) with.push_back(platform::to_cp932("$ 挿入した注記 12 34\r\n"));
      with.push_back(l[i]);
    }
    with.push_back("$\r\n");
    f["ZEPHAL.SIK"] = join(with);
    TempDir commented;
    ASSERT_EQ(run(commented, f), 0);
    int compared = 0;
    for (const auto& e : fs::directory_iterator(plain.path())) {
      const std::string n = e.path().filename().string();
      if (n.rfind("ZEPH", 0) != 0 || e.path().extension() != ".PDT") continue;
      EXPECT_EQ(commented.bytes(n), plain.bytes(n)) << n;
      ++compared;
    }
    EXPECT_GT(compared, 5);
  }
}

// Cut at every line and inside lines, or with a data line doubled or dropped: always a
// stop naming ZEPHAL.SIK.
TEST_F(MolvitInputs, ADamagedReportDataFileAlwaysStopsItNamingTheFile) {
  // The second project holds every kind of section; the first is cut more thinly.
  for (std::size_t project = 0; project < projects->size(); ++project) {
    const Files& base = (*projects)[project];
    const std::size_t stride = project == 0 ? 36 : 12;
    const std::string sik = base.at("ZEPHAL.SIK");
    const std::vector<std::string> l = lines(sik);
    std::vector<std::size_t> data;  // indexes of the data lines
    for (std::size_t i = 0; i < l.size(); ++i) {
      if (l[i].empty() || l[i][0] != '$') data.push_back(i);
    }
    ASSERT_GT(data.size(), 100u);
    // Every stride-th data line and the last ones, where the joint section ends.
    for (std::size_t k = 0; k < data.size(); ++k) {
      if (k % stride != 0 && k + 8 < data.size()) continue;
      const std::size_t i = data[k];
      Files cut = base;
      cut["ZEPHAL.SIK"] = join(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(i)));
      expect_stop_naming(cut, "ZEPHAL.SIK", "cut before data line " + std::to_string(i + 1));
      // Inside a line: its values up to a blank.
      const std::size_t blank = l[i].find(' ', 1);
      if (blank != std::string::npos && k % (3 * stride) == 0) {
        cut["ZEPHAL.SIK"] = join(std::vector<std::string>(l.begin(), l.begin() + static_cast<long>(i))) +
                            l[i].substr(0, blank) + "\r\n";
        expect_stop_naming(cut, "ZEPHAL.SIK", "cut inside line " + std::to_string(i + 1));
      }
      if (k % (2 * stride) == 0 || k + 8 >= data.size()) {
        std::vector<std::string> doubled = l;
        doubled.insert(doubled.begin() + static_cast<long>(i), l[i]);
        cut["ZEPHAL.SIK"] = join(doubled);
        expect_stop_naming(cut, "ZEPHAL.SIK", "line doubled " + std::to_string(i + 1));
        std::vector<std::string> dropped = l;
        dropped.erase(dropped.begin() + static_cast<long>(i));
        cut["ZEPHAL.SIK"] = join(dropped);
        expect_stop_naming(cut, "ZEPHAL.SIK", "line dropped " + std::to_string(i + 1));
      }
    }
    // Data after the joint section.
    Files more = base;
    more["ZEPHAL.SIK"] = sik + "0\r\n";
    expect_stop_naming(more, "ZEPHAL.SIK", "data after the last section");
  }
}

// The header values the report cannot go on with.
TEST_F(MolvitInputs, HeaderValuesItCannotReadOnWithStopIt) {
  const std::vector<std::string> l = lines(projects->at(0).at("ZEPHAL.SIK"));
  // Data line indexes of the header: gaibu.h lines 1-7 and the counts.
  std::vector<std::size_t> header;
  for (std::size_t i = 0; i < l.size() && header.size() < 8; ++i) {
    if (l[i][0] != '$') header.push_back(i);
  }
  struct Case {
    const char* name;
    std::size_t line;  // 0-based header data line
    const char* text;
  };
  const Case cases[] = {
      {"pile kind 2", 5, "2 2 Ｈ形鋼杭\r\n"},
      {"pile kind 3", 5, "3 2 指定杭\r\n"},
      {"three cases", 7, "3 3 0\r\n"},
      {"no pile row", 7, "2 0 0\r\n"},
      {"negative pile count", 7, "2 -1 0\r\n"},
      {"cast in place", 2, "200.000000 0.000000 1 4\r\n"},
      {"pile method 4", 1, "0.0 0.0 0.0 50 0.1 5.0 4\r\n"},
      {"a word for a number", 6, "abc\r\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> changed = l;
    changed[header[c.line]] = platform::to_cp932(c.text);
    Files f = projects->at(0);
    f["ZEPHAL.SIK"] = join(changed);
    expect_stop_naming(f, "ZEPHAL.SIK", c.name);
  }
}

}  // namespace
}  // namespace krq::pile_reaction_report
