// VORNIK on variants of the sample project, their inputs written by the desktop program's
// writers and run through BRELUND in a copy of the program folder: each variant reaches the
// forms and fields its settings call for, and every file passes the report check.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "krq/core/calc_input.hpp"
#include "krq/core/calc_input_info.hpp"
#include "krq/core/run_batch.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/pressure_report/readers.hpp"
#include "krq/report/format.hpp"
#include "krq/report/reader.hpp"

namespace fs = std::filesystem;
using namespace krq;

namespace {

// The programs of the run and every shipped data file of the program folder.
bool wanted(const std::string& name) {
  // The programs have no extension and are listed by name; any other file is taken when its name
  // has a dot, as sample.kq2 does. A file without a dot that is not listed stays behind.
  for (const char* p : {"BRELUND", "GORVANT", "VORNIK", "krq_run"}) {
    if (name == p) return true;
  }
  return name.find('.') != std::string::npos;
}

// Gives each test its own copy of the program folder. A test calls run_variant first, which fills
// the folder and data; the helpers below then read the results of the latest run.
class Variants : public ::testing::Test {
 protected:
  void SetUp() override {
    // All tests of a process share this path, so each starts by clearing it; the process id
    // separates processes running side by side.
    dir = fs::temp_directory_path() / ("krq_vornik_variants_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    for (const auto& e : fs::directory_iterator(KRQ_PROGRAM_DIR)) {
      const std::string name = e.path().filename().string();
      if (e.is_regular_file() && wanted(name)) fs::copy_file(e.path(), dir / name);
    }
  }
  void TearDown() override {
    // A failed test leaves its folder for inspection, but only until the next test of the same
    // process clears it in SetUp.
    if (!HasFailure()) fs::remove_all(dir);
  }

  int run(const char* program) {
    platform::ProcessOptions o;
    o.working_dir = dir;
    o.null_stdin = true;
    o.stderr_file = dir / "stderr.txt";
    o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
    return platform::run_and_wait(dir / program, {}, o).exit_code;
  }

  // Writes the sample's inputs as changed, runs BRELUND and VORNIK.
  void run_variant(const std::function<void(core::ProjectData&)>& change) {
    // Results of an earlier run must go first. Some tests run two or three variants, and a
    // leftover chapter, figure or DOATSU.SIK could satisfy a check that the new run does not meet.
    for (const auto& e : fs::directory_iterator(dir)) {
      const std::string ext = e.path().extension().string();
      if (ext == ".PDT" || ext == ".PZK" || ext == ".SIK") fs::remove(e.path());
    }
    // The sample is opened afresh for every variant, so changes never add up from one call to the
    // next.
    core::BatchProject batch;
    std::string message;
    ASSERT_TRUE(core::open_batch_project(dir / "sample.kq2", dir, batch, message)) << message;
    change(batch.data);
    // Both input writers run after the change and before BRELUND. VORNIK comes last because it
    // reports on what BRELUND calculated.
    ASSERT_TRUE(core::write_run_info_file(dir, batch.title, batch.data.basic.jobName,
                                          core::local_run_clock()));
    ASSERT_TRUE(core::write_calc_inputs(batch.data, dir));
    ASSERT_EQ(run("BRELUND"), 0) << platform::read_bytes(dir / "stderr.txt").value_or("");
    // Taken between the two runs, so that the comparison after VORNIK shows that the report
    // program leaves CAL_DATA.INF as it found it.
    const std::string info = platform::read_bytes(dir / "CAL_DATA.INF").value_or("");
    ASSERT_EQ(run("VORNIK"), 0) << platform::read_bytes(dir / "stderr.txt").value_or("");
    EXPECT_EQ(platform::read_bytes(dir / "CAL_DATA.INF").value_or(""), info);
    // Each finding becomes its own non-fatal failure, so one run lists them all.
    for (const auto& f : report::check_folder(dir)) ADD_FAILURE() << report::to_string(f);
    data = pressure_report::read_doatsu_sik(dir);
  }

  // Form names in file order, repeats included. A chapter that cannot be read gives an empty list,
  // just like a chapter without forms.
  std::vector<std::string> forms(const char* chapter) {
    std::vector<std::string> out;
    auto c = report::read_chapter_file(dir / chapter);
    if (!c) return out;
    for (const auto& e : c->entries) {
      if (e.kind == report::ChapterEntry::Kind::directive && !e.form.empty()) out.push_back(e.form);
    }
    return out;
  }
  bool has_form(const char* chapter, const std::string& form) {
    const auto f = forms(chapter);
    return std::find(f.begin(), f.end(), form) != f.end();
  }
  // The field texts of the forms of that name.
  std::vector<std::string> texts(const char* chapter, const std::string& form) {
    std::vector<std::string> out;
    auto c = report::read_chapter_file(dir / chapter);
    bool in = false;
    for (const auto& e : c->entries) {
      // Every directive switches collecting on or off, so fields belong to the nearest directive
      // above them. Number 99 with the text "(2)" becomes "99  (2)".
      if (e.kind == report::ChapterEntry::Kind::directive) in = e.form == form;
      else if (in) out.push_back(report::cp932f("%02d  ", e.number) + e.text_cp932);
    }
    // The texts are put together in CP932 and converted only at the end, because the tests compare
    // them with UTF-8 literals.
    for (auto& t : out) t = platform::to_utf8(t);
    return out;
  }
  // Counts the K commands whose text begins with the prefix. An unreadable figure gives -1, so a
  // test that expects 0 labels cannot pass on a missing file.
  int labels(const char* figure, const char* prefix) {
    int n = 0;
    const auto fig = report::read_figure_file(dir / figure);
    if (!fig) return -1;
    for (const auto& c : fig->commands) {
      if (c.letter == 'K' && c.text.rfind(prefix, 0) == 0) ++n;
    }
    return n;
  }
  // A missing file reads as empty text, which matches none of the expected number pairs.
  std::string prt_no() { return platform::read_bytes(dir / "PRT_NO.TMP").value_or(""); }

  fs::path dir;
  pressure_report::pressure_report_data data;
};

void clay_band(core::ProjectData& p) {
  // The land-side layer from the design seabed -10.0 down to -18.0 is clay.
  core::SoilLayerTable& s = p.soil.soil1;
  // Index 1 is the second row of the table. The friction angle drops to 0 while cohesion and its
  // gradient take over; the row's other values stay as in the sample.
  s.soilKind[1] = 1;
  s.phi[1] = 0;
  s.c0[1] = 60;
  s.cohesionGradient[1] = 2;
}

}  // namespace

TEST_F(Variants, NormalCaseOnly) {
  run_variant([](core::ProjectData& p) { p.basic.caseSelection = 1; });
  EXPECT_FALSE(data.header.two_cases());
  // run_variant removed older outputs, so absence here means that this run wrote no file for the
  // second case.
  EXPECT_FALSE(fs::exists(dir / "DQBL2001.PDT"));
  EXPECT_FALSE(fs::exists(dir / "DQBL2002.PDT"));
  EXPECT_FALSE(fs::exists(dir / "DOATU_Z1.PZK"));
  // One line per case: 5 for the first, and 0 for the second because it was not calculated. With
  // both cases, HydrodynamicPressureOff expects 5 and 6.
  EXPECT_EQ(prt_no(), "5\r\n0\r\n");
}

TEST_F(Variants, NoResidualWater) {
  run_variant([](core::ProjectData& p) {
    // Setting the residual level equal to the L.W.L. leaves no head between them, which the header
    // shows as s5 not above 0.
    p.basic.rwlMethod = 0;
    p.basic.rwl = p.basic.lwl;
  });
  EXPECT_LE(data.header.s5, 0.0);
  EXPECT_TRUE(has_form("DQBL1001.PDT", "RWL_KYO2.PFM"));
  EXPECT_FALSE(has_form("DQBL1001.PDT", "RWL_KYO1.PFM"));
  EXPECT_EQ(texts("DQBL1001.PDT", "RWL_KYO2.PFM"), std::vector<std::string>{"99  (2)"});
  EXPECT_EQ(labels("DOATU_Z0.PZK", " pw="), 0);
}

TEST_F(Variants, HydrodynamicPressureOff) {
  run_variant([](core::ProjectData& p) { p.basic.hydrodynamicSwitch = 2; });
  EXPECT_TRUE(data.dynamic_water.rows.empty());
  EXPECT_FALSE(has_form("DQBL2001.PDT", "DOSUI_B1.PFM"));
  // Without hydrodynamic pressure the load chapter must use KAJYU1 in place of KAJYUD1, so both
  // the presence and the absence are checked.
  EXPECT_TRUE(has_form("DQBL2002.PDT", "KAJYU1.PFM"));
  EXPECT_FALSE(has_form("DQBL2002.PDT", "KAJYUD1.PFM"));
  EXPECT_EQ(prt_no(), "5\r\n6\r\n");
}

TEST_F(Variants, DeckBottomAboveTheLowWaterLevel) {
  // With the deck bottom above the L.W.L. the residual-water diagram has its corner at the
  // L.W.L. and a label there; the sample (deck at -1.0, L.W.L. 0.0) has neither.
  run_variant([](core::ProjectData& p) { p.basic.deckBottomLevel = 0.5; });
  // These two conditions make the label count meaningful: the deck bottom at 0.5 must really lie
  // above the L.W.L. at 0.0, and there must be residual water, without which no " pw=" label is
  // drawn.
  ASSERT_GT(data.header.t1, data.header.s3);
  ASSERT_GT(data.header.s5, 0.0);
  EXPECT_EQ(labels("DOATU_Z0.PZK", " pw="), 3);
  // An empty change runs the sample as it is for comparison: the deck at -1.0 is not above 0.0, so
  // one label fewer is expected, 2 instead of 3.
  run_variant([](core::ProjectData&) {});
  ASSERT_LE(data.header.t1, data.header.s3);
  EXPECT_EQ(labels("DOATU_Z0.PZK", " pw="), 2);
}

TEST_F(Variants, ClayInTheBandUnderBandMethodsOneAndFour) {
  run_variant([](core::ProjectData& p) {
    clay_band(p);
    p.basic.clayBandMethod = 4;
  });
  // Confirms that the method reached the engine's output before the forms that depend on it are
  // checked.
  ASSERT_EQ(data.header.h5, 4);
  EXPECT_TRUE(has_form("DQBL2001.PDT", "JS_DLMSG.PFM"));
  EXPECT_TRUE(has_form("DQBL2001.PDT", "JS_HKMSG.PFM"));
  EXPECT_TRUE(has_form("DQBL2001.PDT", "JS_TOK4.PFM"));
  const auto marks = texts("DQBL2001.PDT", "JS_DTK2.PFM");
  EXPECT_NE(std::find(marks.begin(), marks.end(), "98  ※"), marks.end());
  EXPECT_NE(std::find(marks.begin(), marks.end(), "99  ※"), marks.end());

  // The clay layer has to be set again, since this run starts from the unchanged sample.
  run_variant([](core::ProjectData& p) {
    clay_band(p);
    p.basic.clayBandMethod = 1;
  });
  ASSERT_EQ(data.header.h5, 1);
  EXPECT_TRUE(has_form("DQBL2001.PDT", "JS_10MSG.PFM"));
  EXPECT_TRUE(has_form("DQBL2001.PDT", "JS_TOK1.PFM"));
  const auto tok = texts("DQBL2001.PDT", "JS_TOK1.PFM");
  EXPECT_EQ(tok, std::vector<std::string>{"99  (海底面下－１０ｍ位置での土圧強度)"});
  // JS_DLMSG appeared under method 4 above and must not appear under method 1.
  EXPECT_FALSE(has_form("DQBL2001.PDT", "JS_DLMSG.PFM"));
}

TEST_F(Variants, ActiveMethodThree) {
  run_variant([](core::ProjectData& p) { p.sheetPile.activeMethod = 3; });
  // Shows that the setting passed through BRELUND into DOATSU.SIK, so the form below is tested
  // under method 3.
  ASSERT_EQ(data.header.t2, 3);
  EXPECT_TRUE(has_form("DQBL1001.PDT", "ALF_MSG.PFM"));
}

TEST_F(Variants, ApparentSeismicMethodsAndBandModes) {
  struct Case {
    int method, band;
    const char* table;
    const char* interpolation;
  };
  // The table form follows the method alone: NIKEN1 for 2, ARAYOKO1 for 3. The interpolation form
  // depends on both settings: method 2 gives HOKAN01 with band 3 but HOKAN21 with band 4, and band
  // 4 with method 3 gives HOKAN11.
  for (const Case& c : {Case{2, 3, "NIKEN1.PFM", "HOKAN01.PFM"},
                        Case{3, 4, "ARAYOKO1.PFM", "HOKAN11.PFM"},
                        Case{2, 4, "NIKEN1.PFM", "HOKAN21.PFM"}}) {
    SCOPED_TRACE(c.table);
    run_variant([&](core::ProjectData& p) {
      clay_band(p);
      p.basic.apparentCoefMethod = c.method;
      p.basic.clayBandMethod = c.band;
    });
    EXPECT_TRUE(has_form("DQBL2001.PDT", c.table));
    EXPECT_TRUE(has_form("DQBL2001.PDT", c.interpolation));
  }
}
