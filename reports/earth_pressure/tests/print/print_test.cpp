// The earth-pressure chapters as the viewer prints them: the reference project and small
// fixture projects that together reach every form and fixed figure of the chapters run
// through BRELUND and VORNIK in a copy of the program folder; the viewer lays each run out
// without a notice (every form has its template, every fixed figure is shipped, every value
// fits its slot), and one page of each kind is written to build/screenshots.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../../../../platform/viewzov/tests/print_support.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/reader.hpp"

namespace fs = std::filesystem;
using namespace krq;
using viewzov::test::read_text;
using viewzov::test::screenshots;
using viewzov::test::shell;

namespace {

const fs::path fixtures = fs::path(KRQ_SOURCE_DIR) / "reports/earth_pressure/tests/print/fixtures";

// The chapters' forms and the fixed figures shown with them.
const char* const all_forms =
    "ALF_MSG ARAYOKO1 ARAYOKO2 ARAYOKO3 ARAYOKO4 ARAYOKO5 ARAYOKOF ARAYOKOH DAT_MSG DOSUI_B1 "
    "DOSUI_B2 DOSUI_B3 FU_DAT1 FU_DAT2 GAI_MTM1 GAI_MTM2 GAI_MTM3 HOKAN01 HOKAN02 HOKAN03 "
    "HOKAN11 HOKAN12 HOKAN13 HOKAN21 HOKAN22 HOKAN23 HOKAN31 HOKAN32 HOKAN33 HYOJN1 HYOJN2 "
    "HYOJN3 HYOJN_FT HYOJN_HD JO_DTJ JO_DTK1 JO_DTK2 JO_DTK3 JO_DTKFT JO_DTKHD JO_DTS1 JO_DTS2 "
    "JO_DTS3 JO_DTS4 JO_DTT1 JO_DTT2 JO_DTT3 JO_DTTFT JO_DTTHD JO_SDTT1 JO_SDTT2 JO_SDTT3 "
    "JO_SDTTF JO_SDTTH JS_10MSG JS_DLMSG JS_DTJ JS_DTK1 JS_DTK2 JS_DTK3 JS_DTKFT JS_DTKHD "
    "JS_DTS1 JS_DTS10 JS_DTS11 JS_DTS12 JS_DTS13 JS_DTS14 JS_DTS15 JS_DTS16 JS_DTS17 JS_DTS18 "
    "JS_DTS19 JS_DTS2 JS_DTS20 JS_DTS21 JS_DTS3 JS_DTS30 JS_DTS31 JS_DTS4 JS_DTS5 JS_DTS6 "
    "JS_DTS7 JS_DTS8 JS_DTS9 JS_DTT1 JS_DTT2 JS_DTT3 JS_DTTFT JS_DTTHD JS_HKMSG JS_SDTT1 "
    "JS_SDTT2 JS_SDTT3 JS_SDTTFT JS_SDTTHD JS_TOK1 JS_TOK2 JS_TOK3 JS_TOK4 JS_TOK5 JS_TOK6 "
    "JU_DTP1 JU_DTP2 JU_DTP3 JU_DTPFT JU_DTPHD KAJYU1 KAJYU2 KAJYU3 KAJYUD1 KAJYUD2 KAJYUD3 "
    "KAJYUDFT KAJYUDHD KAJYU_FT KAJYU_HD NIKEN1 NIKEN2 NIKEN3 NIKEN_FT NIKEN_HD RWL_KYO1 "
    "RWL_KYO2 SHINDO1 SHINDO2 SHINDO3 SHINDO7 SND_MSG SND_MSG1 SND_MSG2 SND_MSG3 SND_MSG4";
const char* const all_figures =
    "JO_DTS1 JS_DTS1 JS_DTS2 JS_DTS3 JS_DTS11 JO_DTJ JS_DTJ DOSUI_B1";

std::set<std::string> names(const char* list, const char* ext) {
  std::set<std::string> out;
  std::istringstream in(list);
  for (std::string n; in >> n;) out.insert(n + ext);
  return out;
}

// A copy of the program folder with the programs of the earth-pressure chapters.
class ProgramFolder {
 public:
  ProgramFolder() {
    dir_ = fs::temp_directory_path() / ("krq_pressure_print_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path bin = KRQ_PROGRAM_DIR;
    for (const auto& e : fs::directory_iterator(bin)) {
      const std::string name = e.path().filename().string();
      const bool program = name == "BRELUND" || name == "GORVANT" || name == "VORNIK" ||
                           name == "VIEWZOV";
      if (e.is_regular_file() && (program || name.find('.') != std::string::npos)) {
        fs::copy_file(e.path(), dir_ / name);
      }
    }
    fs::copy(bin / "forms", dir_ / "forms", fs::copy_options::recursive);
  }
  ~ProgramFolder() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }

  void clear_outputs() const {
    for (const auto& e : fs::directory_iterator(dir_)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".PDT" || ext == ".PZK" || ext == ".SIK" || ext == ".pdf") fs::remove(e.path());
    }
  }
  int run(const char* program) const {
    platform::ProcessOptions o;
    o.working_dir = dir_;
    o.null_stdin = true;
    o.stderr_file = dir_ / "stderr.txt";
    o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
    return platform::run_and_wait(dir_ / program, {}, o).exit_code;
  }
  std::string err() const { return read_text(dir_ / "stderr.txt"); }

  // The project's calculation inputs, BRELUND and VORNIK.
  void calculate(const fs::path& project) const {
    clear_outputs();
    core::BatchProject batch;
    std::string message;
    ASSERT_TRUE(core::open_batch_project(project, dir_, batch, message)) << message;
    ASSERT_TRUE(core::write_run_info_file(dir_, batch.title, batch.data.basic.jobName,
                                          core::local_run_clock()));
    ASSERT_TRUE(core::write_calc_inputs(batch.data, dir_));
    ASSERT_EQ(run("BRELUND"), 0) << err();
    ASSERT_EQ(run("VORNIK"), 0) << err();
  }

  // "VIEWZOV --check": its exit code and the notices it prints.
  std::string notices() const {
    const fs::path out = dir_ / "check.txt";
    EXPECT_EQ(shell("cd '" + dir_.string() + "' && QT_QPA_PLATFORM=offscreen ./VIEWZOV --check",
                    out),
              0);
    std::string found;
    std::istringstream in(read_text(out));
    for (std::string l; std::getline(in, l);) {
      if (l.find("(注意)") != std::string::npos) found += l + "\n";
    }
    return found;
  }

  // The forms and fixed figures the chapters name.
  void collect(std::set<std::string>& forms, std::set<std::string>& figures) const {
    for (const char* c : {"DQBL1001.PDT", "DQBL1002.PDT", "DQBL2001.PDT", "DQBL2002.PDT"}) {
      auto rec = report::read_chapter_file(dir_ / c);
      if (!rec) continue;
      for (const auto& e : rec->entries) {
        if (e.kind != report::ChapterEntry::Kind::directive) continue;
        if (!e.form.empty()) forms.insert(e.form);
        if (!e.form.empty() && !e.figure.empty()) figures.insert(e.figure);
      }
    }
  }

 private:
  fs::path dir_;
};

// The PDF of the run; for each page kind the first page whose text holds its caption is
// written as a picture, and that page must show every text listed with it.
struct PageKind {
  const char* shot;
  const char* caption;
  std::vector<const char*> shows;
};

void write_page_pictures(const ProgramFolder& run, const std::vector<PageKind>& kinds) {
  const fs::path dir = run.dir();
  ASSERT_EQ(shell("cd '" + dir.string() + "' && QT_QPA_PLATFORM=offscreen ./VIEWZOV --pdf out.pdf",
                  dir / "pdf.txt"),
            0)
      << read_text(dir / "pdf.txt");
  ASSERT_EQ(shell("pdftotext -layout '" + (dir / "out.pdf").string() + "' '" +
                      (dir / "out.txt").string() + "'",
                  dir / "pdftotext.txt"),
            0);
  std::vector<std::string> pages;
  {
    std::string all = read_text(dir / "out.txt"), page;
    for (char c : all) {
      if (c == '\f') {
        pages.push_back(page);
        page.clear();
      } else {
        page += c;
      }
    }
    if (!page.empty()) pages.push_back(page);
  }
  for (const PageKind& k : kinds) {
    SCOPED_TRACE(k.shot);
    int found = -1;
    for (std::size_t p = 0; p < pages.size() && found < 0; ++p) {
      if (pages[p].find(k.caption) != std::string::npos) found = static_cast<int>(p);
    }
    ASSERT_GE(found, 0) << "no page holds " << k.caption;
    for (const char* t : k.shows) {
      EXPECT_NE(pages[static_cast<std::size_t>(found)].find(t), std::string::npos)
          << "page " << found + 1 << " does not show " << t;
    }
    const std::string n = std::to_string(found + 1);
    const fs::path png = screenshots() / k.shot;
    EXPECT_EQ(shell("pdftoppm -r 90 -png -singlefile -f " + n + " -l " + n + " '" +
                        (dir / "out.pdf").string() + "' '" +
                        (png.parent_path() / png.stem()).string() + "'",
                    dir / "pdftoppm.txt"),
              0)
        << read_text(dir / "pdftoppm.txt");
    EXPECT_TRUE(fs::exists(png));
  }
}

class PrintedChapters : public ::testing::Test {
 protected:
  // The sanitizer build has no windows, so neither the viewer nor the choice program.
  void SetUp() override {
    for (const char* program : {"VIEWZOV", "GORVANT"}) {
      if (!fs::exists(fs::path(KRQ_PROGRAM_DIR) / program)) {
        GTEST_SKIP() << program << " is not part of this build";
      }
    }
  }
  static void SetUpTestSuite() { folder_ = new ProgramFolder(); }
  static void TearDownTestSuite() {
    delete folder_;
    folder_ = nullptr;
  }
  static ProgramFolder* folder_;
};
ProgramFolder* PrintedChapters::folder_ = nullptr;


// The projects: the reference project as the build ships it and the fixtures beside this
// test, which change its soil and its seismic settings (cohesive layers in the seabed band
// under each band method, each apparent-seismic method, each cohesive formula and
// negative-root choice, each active method, dynamic water on and off, no residual water,
// the normal case alone).
std::vector<fs::path> projects(const ProgramFolder& f) {
  std::vector<fs::path> out{f.dir() / "sample.kq2"};
  std::vector<fs::path> kq2;
  for (const auto& e : fs::directory_iterator(fixtures)) {
    if (e.path().extension() == ".kq2") kq2.push_back(e.path());
  }
  std::sort(kq2.begin(), kq2.end());
  out.insert(out.end(), kq2.begin(), kq2.end());
  return out;
}

// Stored exchange files with two other external forces in the normal case and one in the
// seismic case: the only way to the other-force page, since the calculation writes none.
void other_forces(const ProgramFolder& f) {
  f.clear_outputs();
  for (const char* n : {"DOATSU.SIK", "CAL_DATA.INF"}) {
    fs::copy_file(fixtures / "other_forces" / n, f.dir() / n, fs::copy_options::overwrite_existing);
  }
  ASSERT_EQ(f.run("VORNIK"), 0) << f.err();
}

TEST_F(PrintedChapters, EveryProjectPrintsWithoutANoticeAndTogetherTheyReachEveryForm) {
  std::set<std::string> forms, figures;
  for (const fs::path& project : projects(*folder_)) {
    SCOPED_TRACE(project.filename().string());
    folder_->calculate(project);
    if (HasFatalFailure()) return;
    EXPECT_EQ(folder_->notices(), "");
    folder_->collect(forms, figures);
  }
  other_forces(*folder_);
  if (HasFatalFailure()) return;
  EXPECT_EQ(folder_->notices(), "");
  folder_->collect(forms, figures);

  std::string unreached;
  for (const auto& f : names(all_forms, ".PFM")) {
    if (!forms.count(platform::to_cp932(f))) unreached += f + " ";
  }
  for (const auto& f : names(all_figures, ".PZK")) {
    if (!figures.count(platform::to_cp932(f))) unreached += f + " ";
  }
  EXPECT_EQ(unreached, "");
  // Nothing beyond the list: a form the chapters name without a template of its own would
  // have been noted above.
  for (const auto& f : forms) {
    EXPECT_TRUE(names(all_forms, ".PFM").count(f)) << f << " is not among the chapters' forms";
  }
}

TEST_F(PrintedChapters, EachKindOfPageAsAPicture) {
  folder_->calculate(folder_->dir() / "sample.kq2");
  if (HasFatalFailure()) return;
  write_page_pictures(
      *folder_,
      {{"earth_pressure_conditions.png", "(1) 土圧の計算条件",
        {"砂質土", "粘性土", "壁面摩擦角", "標 高", "(kN/m", "上段：層上端"}},
       {"earth_pressure_coefficients.png", "2) 主働土圧係数及び主働土圧強度",
        {"Σγh", "式－１", "式－２", "(度)"}},
       {"earth_pressure_residual_water.png", "残留水圧は", {"× ", "kN/m"}},
       {"earth_pressure_passive.png", "(3) 受働土圧", {"受働土圧係数", "(kN/m"}},
       {"earth_pressure_loads.png", "荷重のまとめ", {"残留水圧", "合 計", "受働側土圧"}},
       {"earth_pressure_seismic_coefficient.png", "(1) 設計震度及び見かけの震度",
        {"2-2.地震時", "1) 主働側", "2) 受働側", "θ"}},
       {"earth_pressure_seismic_conditions.png", "(2) 土圧の計算条件", {"地震時土圧", "tan"}},
       {"earth_pressure_dynamic_water.png", "動水圧は次式", {"7/8", "(kN/m"}}});
  folder_->calculate(fixtures / "clay_band4_arai_yokoi.kq2");
  if (HasFatalFailure()) return;
  write_page_pictures(*folder_,
                      {{"earth_pressure_band_table.png", "上段：海底面位置",
                        {"式－１", "式－２", "採用値"}},
                       {"earth_pressure_interpolation.png", "海底面位置の見かけの震度",
                        {"B", "C", "k'"}}});
  other_forces(*folder_);
  if (HasFatalFailure()) return;
  write_page_pictures(*folder_, {{"earth_pressure_other_forces.png", "その他の外力",
                                  {"牽引力", "防舷材反力", "(kN/m)"}}});
}

// The fixed figures as shipped: every text of a sketch inside its box, none covering another
// (a text box from its baseline start, a byte half the character width, one character high).
TEST_F(PrintedChapters, NoTextOfAFixedFigureCoversAnother) {
  for (const auto& name : names(all_figures, ".PZK")) {
    SCOPED_TRACE(name);
    const auto fig = report::read_figure_file(folder_->dir() / "forms" / name);
    ASSERT_TRUE(fig.has_value());
    struct Box {
      long long x1, y1, x2, y2;
      std::string text;
    };
    std::vector<Box> boxes;
    for (const auto& c : fig->commands) {
      if (c.letter != 'K') continue;
      const long long w = static_cast<long long>(platform::to_cp932(c.text).size()) * c.fields[2] / 2;
      boxes.push_back({c.fields[0], c.fields[1] - c.fields[3], c.fields[0] + w, c.fields[1], c.text});
    }
    EXPECT_GE(boxes.size(), 5u) << "a sketch names what it shows";
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      const Box& a = boxes[i];
      EXPECT_TRUE(a.x1 >= 0 && a.x2 <= 4600 && a.y1 >= 0 && a.y2 <= fig->size_second * 100)
          << a.text << " leaves the figure's box";
      for (std::size_t j = i + 1; j < boxes.size(); ++j) {
        const Box& b = boxes[j];
        EXPECT_FALSE(a.x1 < b.x2 && b.x1 < a.x2 && a.y1 < b.y2 && b.y1 < a.y2)
            << a.text << " covers " << b.text;
      }
    }
  }
}

}  // namespace
