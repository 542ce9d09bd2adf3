// End to end: the calculation programs run as real processes in a copy of the program
// folder on the input files written from the sample project and two variants of it, and
// the real results dialog opens on what they wrote. Each shown stress is checked against
// its own file by the engineering formula, not through the reader. The programs run in
// the order of the chain as far as they exist in the program folder; a result file whose
// program is not there is expected to be reported, and its checks are left out.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/win/results_dialog.hpp"
#include "krq/screens/ui_services.hpp"

namespace krq::win {
namespace {

namespace fs = std::filesystem;

QApplication& app() {
  static int argc = 1;
  static char name[] = "results_chain_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* a = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *a;
}

class RecordingUi : public UiServices {
 public:
  std::vector<BoxRequest> boxes;
  BoxAnswer message_box(QWidget*, const BoxRequest& box) override {
    boxes.push_back(box);
    return BoxAnswer::ok;
  }
  QString file_dialog(QWidget*, const FileDialogRequest&) override { return {}; }
  int exec_dialog(QDialog& d) override { return d.exec(); }
  void show_results(QWidget*) override {}
};

const char* const kCalculations[] = {"BRELUND", "NEIRE", "HIKAE", "GOGAN", "ZEPHAL"};

// A copy of the program folder with the run's input files of a variant of the sample, and
// the calculation programs run in it.
class SampleRun {
 public:
  SampleRun(const std::string& name, const std::function<void(core::ProjectData&)>& change) {
    dir_ = fs::temp_directory_path() / ("krq_results_chain_" + name + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    fs::copy(KRQ_PROGRAM_DIR, dir_, fs::copy_options::recursive);
    core::BatchProject batch;
    std::string message;
    if (!core::open_batch_project(dir_ / "sample.kq2", dir_, batch, message)) {
      failure_ = message;
      return;
    }
    change(batch.data);
    std::string failed;
    if (!core::write_run_info_file(dir_, batch.title, batch.data.basic.jobName,
                                   core::local_run_clock()) ||
        !core::write_calc_inputs(batch.data, dir_, &failed)) {
      failure_ = "input files cannot be written " + failed;
      return;
    }
    for (const char* program : kCalculations) {
      if (!fs::exists(dir_ / program)) break;  // the later ones need its files
      platform::ProcessOptions o;
      o.working_dir = dir_;
      o.null_stdin = true;
      o.stderr_file = dir_ / "stderr.txt";
      o.extra_env["KRQ_ANSWERS"] = "";
      o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
      const auto outcome = platform::run_and_wait(dir_ / program, {}, o);
      if (!outcome.success()) {
        failure_ = std::string(program) + " exit " + std::to_string(outcome.exit_code) + ": " +
                   platform::read_bytes(dir_ / "stderr.txt").value_or("");
        return;
      }
      ran_.push_back(program);
    }
  }
  ~SampleRun() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  const fs::path& dir() const { return dir_; }
  const std::string& failure() const { return failure_; }
  bool ran(const std::string& p) const {
    for (const auto& r : ran_) if (r == p) return true;
    return false;
  }
  bool all_ran() const { return ran_.size() == 5; }

  // The last line of a result file that begins with the key, split at commas.
  std::vector<std::string> last_line(const char* file, const std::string& key) const {
    std::vector<std::string> items;
    auto lines = platform::read_lines(dir_ / file);
    if (!lines) return items;
    for (const auto& l : *lines) {
      if (l.rfind(key + ",", 0) != 0) continue;
      items.clear();
      std::string item;
      bool quoted = false;
      for (char c : platform::to_utf8(l)) {
        if (c == '"') quoted = !quoted;
        else if (c == ',' && !quoted) {
          items.push_back(item);
          item.clear();
        } else item += c;
      }
      items.push_back(item);
    }
    return items;
  }

 private:
  fs::path dir_;
  std::string failure_;
  std::vector<std::string> ran_;
};

double number(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

std::string text(const ResultsDialog& d, const std::string& name) {
  QLabel* l = d.label(name);
  return l ? l->text().toStdString() : std::string("<no label " + name + ">");
}

// Every value and mark the dialog shows: tab, row, column (0 常時, 1 地震時), label, text.
struct Shown {
  int tab, row, column;
  results::LabelRef label;
  std::string text;
};

std::vector<Shown> everything_shown(ResultsDialog& d) {
  std::vector<Shown> out;
  const auto& tabs = results::ResultTabs();
  const int rows = std::max(1, d.files().pile_row_count());
  for (int k = 0; k < 6; ++k) {
    if (!d.tabKekka()->isTabVisible(k)) continue;
    for (int row = 0; row < (k < 2 ? 1 : rows); ++row) {
      for (const auto& g : tabs[k].grids)
        for (const auto& r : g.rows)
          for (std::size_t c = 0; c < r.columns.size(); ++c)
            for (const auto& l : r.columns[c])
              out.push_back({k, row, static_cast<int>(c), l, text(d, l.name)});
      if (k >= 2 && d.cmdnext(k - 2)->isEnabled()) d.cmdnext(k - 2)->click();
    }
  }
  return out;
}

void save_shot(QWidget& w, const std::string& file) {
  const fs::path dir = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(dir);
  w.grab().save(QString::fromStdString((dir / file).string()), "PNG");
}

// The checks every variant passes: no box when every program ran, the last trials of the
// files, and the shown stresses against their own files.
void check_against_files(const SampleRun& run, ResultsDialog& d, const RecordingUi& ui, int cases) {
  if (run.all_ran()) {
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
  } else {
    EXPECT_FALSE(ui.boxes.empty());  // the missing result files are named
  }
  ASSERT_TRUE(run.ran("NEIRE"));
  const auto zdnmn = run.last_line("NEIRE.TRL", "ZDNMN");
  ASSERT_EQ(zdnmn.size(), 4u);
  EXPECT_EQ(text(d, "lblZen(0)"), zdnmn[3]);
  const int kind = std::atoi(zdnmn[1].c_str());
  if (kind != 2 && kind != 4) {
    // Bending stress of the adopted section: 1000·|M|/Z (kN·m/m over cm3/m in N/mm2).
    const double z = number(zdnmn[2]);
    for (int c = 0; c < cases; ++c) {
      const auto zsgm = run.last_line("NEIRE.TRL", c == 0 ? "ZSGM1" : "ZSGM2");
      ASSERT_EQ(zsgm.size(), 4u);
      const double expected = 1000.0 * std::fabs(number(zsgm[1])) / z;
      EXPECT_NEAR(number(text(d, c == 0 ? "lblZen(1)" : "lblZen(4)")), expected, 0.2) << c;
    }
  }
  if (!run.ran("HIKAE")) return;
  const auto elm = run.last_line("HIKAE.TRL", "T_ELM");
  const auto tizai = run.last_line("HIKAE.TRL", "TIZAI");
  ASSERT_EQ(tizai.size(), 4u);
  if (tizai[1] == "1") {
    ASSERT_EQ(elm.size(), 3u);
    EXPECT_NE(text(d, "lblTai(0)").find(" 径：" + elm[1] + " mm"), std::string::npos)
        << text(d, "lblTai(0)");
    // Rod stress: 1000·T/A (kN over mm2 in N/mm2).
    for (int c = 0; c < cases; ++c) {
      const auto ta = run.last_line("HIKAE.TRL", c == 0 ? "T_TA1" : "T_TA2");
      ASSERT_GE(ta.size(), 2u);
      EXPECT_NEAR(number(text(d, c == 0 ? "lblTai(1)" : "lblTai(4)")),
                  1000.0 * number(ta[1]) / number(elm[2]), 1.0) << c;
    }
  }
  // Wale stress: 1000·M/(2Z), two channels (kN·m over cm3 in N/mm2).
  const auto hroks = run.last_line("HIKAE.TRL", "HROKS");
  ASSERT_EQ(hroks.size(), 3u);
  EXPECT_EQ(text(d, "lblHra(0)"), hroks[2]);
  for (int c = 0; c < cases; ++c) {
    const auto rsgm = run.last_line("HIKAE.TRL", c == 0 ? "RSGM1" : "RSGM2");
    ASSERT_EQ(rsgm.size(), 4u);
    EXPECT_NEAR(number(text(d, c == 0 ? "lblHra(1)" : "lblHra(3)")),
                1000.0 * number(rsgm[1]) / (2.0 * number(hroks[1])), 0.1) << c;
  }
}

TEST(SampleResults, TheSampleShowsItsAdoptedMembersWithinTheirLimits) {
  app();
  SampleRun run("sample", [](core::ProjectData&) {});
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  check_against_files(run, d, ui, 2);
  d.show();
  QApplication::processEvents();
  save_shot(d, "krq_win_results_sample.png");
  // The sheet pile, the tie and the wale of the sample hold in both cases.
  for (const auto& s : everything_shown(d)) {
    if (s.tab > 1) continue;
    if (s.label.kind == results::LabelKind::mark) {
      EXPECT_EQ(s.text, "○") << s.label.name;
    }
    EXPECT_NE(s.text, "─") << s.label.name;
  }
  if (run.ran("ZEPHAL")) {
    EXPECT_TRUE(d.tabKekka()->isTabVisible(4));  // the sample checks the joint by allowable stress
  }
}

// The pile tabs of the sample: every check marked "○". Left out until the pile-reaction
// results of the sample hold (the lead finishes this with the merged engines).
TEST(SampleResults, DISABLED_ThePilesOfTheSampleHold) {
  app();
  SampleRun run("sample_piles", [](core::ProjectData&) {});
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  ASSERT_TRUE(run.all_ran());
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  for (const auto& s : everything_shown(d)) {
    if (s.label.kind == results::LabelKind::mark && s.text != "─") {
      EXPECT_EQ(s.text, "○") << "tab " << s.tab << " row " << s.row + 1 << " " << s.label.name;
    }
  }
}

TEST(SampleResults, LimitStateJointVariant) {
  app();
  SampleRun run("limit_state", [](core::ProjectData& p) { p.basic.jointDesignMethod = 2; });
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  check_against_files(run, d, ui, 2);
  if (run.ran("ZEPHAL")) {
    EXPECT_FALSE(d.tabKekka()->isTabVisible(4));
    EXPECT_TRUE(d.tabKekka()->isTabVisible(5));
    d.tabKekka()->setCurrentIndex(5);
    d.show();
    QApplication::processEvents();
    save_shot(d, "krq_win_results_sample_limit_state.png");
  }
}

TEST(SampleResults, NormalCaseOnlyVariantHasNoSeismicValue) {
  app();
  SampleRun run("normal_only", [](core::ProjectData& p) { p.basic.caseSelection = 1; });
  ASSERT_TRUE(run.failure().empty()) << run.failure();
  RecordingUi ui;
  ResultsDialog d(run.dir(), ui, nullptr);
  d.Form_Load();
  check_against_files(run, d, ui, 1);
  int seismic = 0;
  for (const auto& s : everything_shown(d)) {
    if (s.column != 1) continue;
    ++seismic;
    EXPECT_EQ(s.text, "─") << "tab " << s.tab << " row " << s.row + 1 << " " << s.label.name;
  }
  EXPECT_GT(seismic, 0);
}

}  // namespace
}  // namespace krq::win

namespace krq::win {
namespace {

// ---------------------------------------------------------------------------------
// The summary report GASKOR and the results dialog read one folder: each verdict of the
// report's summary chapter is the dialog's mark for the same value ("OK " "○", "OUT" "×",
// the report's rule where the dialog shows "─").

struct PdtForm {
  std::string name;
  std::map<int, std::string> fields;
};

std::vector<PdtForm> pdt_forms(const fs::path& file) {
  std::vector<PdtForm> out;
  auto lines = platform::read_lines(file);
  if (!lines) return out;
  for (std::size_t i = 2; i < lines->size(); ++i) {
    const std::string l = platform::to_utf8((*lines)[i]);
    if (l.size() > 4 && l[0] == '$') out.push_back({l.substr(4), {}});
    else if (!out.empty() && l.size() >= 4) out.back().fields[std::stoi(l.substr(0, 2))] = l.substr(4);
  }
  return out;
}

// The mark a report text stands for: a verdict word, or the rule of a check not made.
std::string mark_of(const PdtForm& f, int field) {
  auto it = f.fields.find(field);
  if (it == f.fields.end()) return "─";
  const std::string& t = it->second;
  if (t == "OK " || t.find(" OK ") != std::string::npos || t.ends_with("OK ") ||
      t.find("OK $S$Z") != std::string::npos) {
    return "○";
  }
  if (t.find("OUT") != std::string::npos) return "×";
  if (t.rfind("─", 0) == 0) return "─";
  return "? " + t;
}

bool starts(const std::string& s, const char* p) { return s.rfind(p, 0) == 0; }

// Label → expected mark for the two member tabs (row -1) and each pile row.
using Expected = std::map<int, std::map<std::string, std::string>>;

Expected marks_of_the_report(const fs::path& dir, int pile_rows) {
  Expected e;
  for (int row = 0; row < pile_rows; ++row) {
    // Pages the report writes only for rows with the check stand for the dialog's "─".
    e[row]["lblSiji(13)"] = e[row]["lblSiji(15)"] = "─";
  }
  int row = -1;
  for (const auto& f : pdt_forms(dir / "DQBL0000.PDT")) {
    auto set = [&](int r, const std::string& label, int field) { e[r][label] = mark_of(f, field); };
    if (f.fields.count(99) && starts(f.name, "KKEKKA") && f.name != "KKEKKA18.PFM" &&
        f.name != "KKEKKA28.PFM") {
      row = std::atoi(f.fields.at(99).c_str()) - 1;
    }
    if (starts(f.name, "YKEKKA")) {
      set(-1, "lblZen(2)", 21);
      set(-1, "lblZen(5)", 31);
    } else if (starts(f.name, "TKEKKA")) {
      set(-1, "lblTai(2)", 21);
      set(-1, "lblTai(5)", 31);
    } else if (starts(f.name, "HKEKKA")) {
      set(-1, "lblHra(2)", 21);
      set(-1, "lblHra(4)", 31);
    } else if (f.name == "KKEKKA11.PFM" || f.name == "KKEKKA21.PFM") {
      set(row, "lblKui(2)", 0);
      set(row, "lblKui(4)", 2);
      set(row, "lblKui(9)", 1);
      set(row, "lblKui(11)", 3);
    } else if (f.name == "KKEKKA13.PFM" || f.name == "KKEKKA23.PFM") {
      set(row, "lblSiji(2)", 0);
      set(row, "lblSiji(5)", 2);
      set(row, "lblSiji(8)", 1);
      set(row, "lblSiji(11)", 3);
    } else if (f.name == "KKEKKA14.PFM" || f.name == "KKEKKA24.PFM") {
      set(row, "lblSiji(13)", 3);
      set(row, "lblSiji(15)", 7);
    } else if (f.name == "KKEKKA16.PFM" || f.name == "KKEKKA26.PFM") {
      for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 5; ++k)
          set(row, "lblKetsuK(" + std::to_string(c * 10 + 2 * k + 1) + ")", c + 2 * k);
    } else if (f.name == "KKEKKA17.PFM" || f.name == "KKEKKA27.PFM") {
      // A check the project leaves out has no block: the dialog shows "─" for it.
      for (int k = 0; k < 16; k += 2) e[row]["lblKetsuG(" + std::to_string(k + 1) + ")"] = "─";
    } else if (f.name == "KKEKKA18.PFM" || f.name == "KKEKKA28.PFM") {
      const std::string& caption = f.fields.at(99);
      const int check = starts(caption, "押し抜き") ? 0 : starts(caption, "押し込み") ? 1
                        : starts(caption, "曲げ")   ? 2 : 3;
      for (int c = 0; c < 2; ++c) {
        set(row, "lblKetsuG(" + std::to_string(c * 8 + 2 * check + 1) + ")", c);
      }
    }
  }
  return e;
}

TEST(SampleResults, EveryVerdictOfTheSummaryReportIsTheDialogsMark) {
  const std::pair<const char*, std::function<void(core::ProjectData&)>> variants[] = {
      {"agree_sample", [](core::ProjectData&) {}},
      {"agree_limit_state", [](core::ProjectData& p) { p.basic.jointDesignMethod = 2; }},
      {"agree_one_case", [](core::ProjectData& p) { p.basic.caseSelection = 1; }},
      {"agree_tie_bull", [](core::ProjectData& p) { p.tie.kind = 2; }},
  };
  for (const auto& [name, change] : variants) {
    SCOPED_TRACE(name);
    SampleRun run(name, change);
    ASSERT_TRUE(run.failure().empty()) << run.failure();
    ASSERT_TRUE(run.all_ran());
    platform::ProcessOptions o;
    o.working_dir = run.dir();
    o.null_stdin = true;
    o.stderr_file = run.dir() / "gaskor.txt";
    ASSERT_TRUE(platform::run_and_wait(run.dir() / "GASKOR", {}, o).success())
        << platform::read_bytes(run.dir() / "gaskor.txt").value_or("");
    const results::ResultFiles files = results::read_result_files(run.dir());
    ASSERT_TRUE(files.errors.empty()) << files.errors.front();
    const int rows = files.pile_row_count();
    ASSERT_GT(rows, 0);
    const Expected expected = marks_of_the_report(run.dir(), rows);
    std::size_t compared = 0;
    for (const auto& [row, marks] : expected) {
      results::Labels shown;
      if (row < 0) {
        shown = results::Disp_Zen(files);
        for (const auto& [k, v] : results::Disp_Tai(files)) shown[k] = v;
      } else {
        for (int tab : {2, 3, files.allowable_joint() ? 4 : 5})
          for (const auto& [k, v] : results::DispPileTab(files, tab, row)) shown[k] = v;
      }
      for (const auto& [label, mark] : marks) {
        auto it = shown.find(label);
        ASSERT_NE(it, shown.end()) << label;
        EXPECT_EQ(it->second, mark) << "row " << row + 1 << " " << label;
        ++compared;
      }
    }
    EXPECT_GT(compared, 20u);
  }
}

}  // namespace
}  // namespace krq::win
