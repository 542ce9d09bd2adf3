// VORNIK after BRELUND in a temporary program folder: it ends with 0, every file it writes
// passes the report check, the heading numbers follow from what DOATSU.SIK holds, and the
// printed values meet hand calculations from their own fields.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/pressure_report/readers.hpp"
#include "krq/report/reader.hpp"

namespace fs = std::filesystem;
using namespace krq;

namespace {

// The programs of the run and every shipped data file of the program folder.
bool wanted(const std::string& name) {
  for (const char* p : {"BRELUND", "GORVANT", "VORNIK", "krq_run"}) {
    if (name == p) return true;
  }
  return name.find('.') != std::string::npos;
}

const std::string cal = "test\r\njob\r\n26\r\n1\r\n2\r\n3\r\n4\r\n5\r\n";

struct ChainRun {
  fs::path dir;
  int brelund = -1;
  int vornik = -1;
  std::string err;
};

// fixture: a DOATSU.CAL of the engine's tests, or a path of its own.
ChainRun run_chain(const std::string& fixture) {
  static int serial = 0;
  ChainRun r;
  r.dir = fs::temp_directory_path() /
          ("krq_vornik_run_" + std::to_string(::getpid()) + "_" + std::to_string(serial++));
  fs::remove_all(r.dir);
  fs::create_directories(r.dir);
  const fs::path bin = KRQ_PROGRAM_DIR;
  for (const char* p : {"BRELUND", "GORVANT", "VORNIK"}) fs::copy_file(bin / p, r.dir / p);
  const fs::path source = fixture.find('/') != std::string::npos
                             ? fs::path(fixture)
                             : fs::path(KRQ_SOURCE_DIR) / "engines/earth_pressure/tests/brelund/fixtures" / fixture;
  fs::copy_file(source, r.dir / "DOATSU.CAL");
  platform::write_bytes(r.dir / "CAL_DATA.INF", cal);
  platform::ProcessOptions o;
  o.working_dir = r.dir;
  o.null_stdin = true;
  o.stderr_file = r.dir / "stderr.txt";
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  r.brelund = platform::run_and_wait(r.dir / "BRELUND", {}, o).exit_code;
  const std::string after_brelund = platform::read_bytes(r.dir / "CAL_DATA.INF").value_or("");
  r.vornik = platform::run_and_wait(r.dir / "VORNIK", {}, o).exit_code;
  r.err = platform::read_bytes(r.dir / "stderr.txt").value_or("");
  EXPECT_EQ(platform::read_bytes(r.dir / "CAL_DATA.INF").value_or(""), after_brelund)
      << "the report only reads the run information";
  return r;
}

double number(const std::string& text) { return platform::parse_real_prefix(text); }

// The field lines of every form of the given name, in order.
std::vector<std::vector<std::string>> forms(const report::ChapterRecord& c, const std::string& name) {
  std::vector<std::vector<std::string>> out;
  bool in = false;
  for (const auto& e : c.entries) {
    if (e.kind == report::ChapterEntry::Kind::directive) {
      in = e.form == name;
      if (in) out.emplace_back(100);
    } else if (in) {
      out.back()[static_cast<std::size_t>(e.number)] = e.text;
    }
  }
  return out;
}

}  // namespace

TEST(Vornik, EveryFixtureReportsAndPassesTheCheck) {
  const std::string clay =
      std::string(KRQ_SOURCE_DIR) + "/engines/earth_pressure/tests/fixtures/clay_layer.cal";
  for (const std::string& fixture :
       {std::string("sand_two_cases.CAL"), std::string("deflection_normal.CAL"),
        std::string("cohesive_negative_zone.CAL"), std::string("several_candidates.CAL"), clay}) {
    SCOPED_TRACE(fixture);
    const ChainRun r = run_chain(fixture);
    ASSERT_EQ(r.brelund, 0) << r.err;
    ASSERT_EQ(r.vornik, 0) << r.err;
    const auto findings = report::check_folder(r.dir);
    for (const auto& f : findings) ADD_FAILURE() << report::to_string(f);

    // The heading numbers, worked from what DOATSU.SIK holds.
    const auto data = pressure_report::read_doatsu_sik(r.dir);
    const bool two = data.header.two_cases();
    const int normal = 5 + (data.other_forces[0].forces.empty() ? 0 : 1);
    const int seismic = two ? 6 + (data.dynamic_water.rows.empty() ? 0 : 1) +
                                  (data.other_forces[1].forces.empty() ? 0 : 1)
                            : 0;
    EXPECT_EQ(platform::read_bytes(r.dir / "PRT_NO.TMP"),
              std::to_string(normal) + "\r\n" + std::to_string(seismic) + "\r\n");
    EXPECT_EQ(fs::exists(r.dir / "DQBL2001.PDT"), two);
    EXPECT_EQ(fs::exists(r.dir / "DQBL2002.PDT"), two);
    EXPECT_EQ(fs::exists(r.dir / "DOATU_Z1.PZK"), two);
    EXPECT_TRUE(fs::exists(r.dir / "DOATU_Z0.PZK"));
    fs::remove_all(r.dir);
  }
}

TEST(Vornik, PrintedValuesMeetHandCalculations) {
  const ChainRun r = run_chain("sand_two_cases.CAL");
  ASSERT_EQ(r.vornik, 0) << r.err;
  const auto normal = report::read_chapter_file(r.dir / "DQBL1001.PDT").value();
  const auto seismic = report::read_chapter_file(r.dir / "DQBL2001.PDT").value();

  // Residual water: the pressure is γw × (R.W.L. − L.W.L.) as printed (10.100 × 0.500).
  const auto rwl = forms(normal, "RWL_KYO1.PFM");
  ASSERT_EQ(rwl.size(), 1u);
  EXPECT_NEAR(number(rwl[0][2]), std::round(number(rwl[0][0]) * number(rwl[0][1]) * 1000) / 1000,
              1e-9);

  // Dynamic water: p = 7/8·k·γw·√(H·y) from the row's own fields (y, H, k, γw).
  const auto dosui = forms(seismic, "DOSUI_B2.PFM");
  ASSERT_FALSE(dosui.empty());
  for (const auto& f : dosui) {
    const double y = number(f[0]), H = number(f[1]), k = number(f[2]), gw = number(f[3]);
    EXPECT_NEAR(number(f[4]), 7.0 / 8.0 * k * gw * std::sqrt(H * y), 0.001) << f[0];
  }
  // 1 m down a wall of 8 m: 0.875 × 0.15 × 10.10 × √8 = 3.749.
  EXPECT_EQ(dosui[1][4], "   3.749");

  // Load rows: each printed sum is the sum of its printed terms.
  for (const char* chapter : {"DQBL1002.PDT", "DQBL2002.PDT"}) {
    const auto c = report::read_chapter_file(r.dir / chapter).value();
    auto rows = forms(c, "KAJYU2.PFM");
    const auto rows_d = forms(c, "KAJYUD2.PFM");
    rows.insert(rows.end(), rows_d.begin(), rows_d.end());
    ASSERT_FALSE(rows.empty()) << chapter;
    for (const auto& f : rows) {
      for (int field : {2, 3}) {
        std::string t = f[static_cast<std::size_t>(field)];
        for (char& ch : t) {
          if (ch == '+' || ch == '=') ch = ' ';
        }
        std::vector<double> v;
        for (std::size_t p = 0; p < t.size();) {
          while (p < t.size() && t[p] == ' ') ++p;
          if (p >= t.size()) break;
          std::size_t q = t.find(' ', p);
          if (q == std::string::npos) q = t.size();
          v.push_back(number(t.substr(p, q - p)));
          p = q;
        }
        ASSERT_GE(v.size(), 3u) << t;
        double sum = 0;
        for (std::size_t i = 0; i + 1 < v.size(); ++i) sum += v[i];
        EXPECT_NEAR(v.back(), sum, 1e-9) << chapter << ": " << f[static_cast<std::size_t>(field)];
      }
    }
  }
  fs::remove_all(r.dir);
}

TEST(Vornik, OtherForcesPrintTheirNamesCutToTheRecord) {
  // Two forces in both cases, one named in 25 bytes; two cases with dynamic water.
  const ChainRun r = run_chain(std::string(KRQ_TEST_SOURCE_DIR) + "/tests/program/fixtures/forces_two_cases.CAL");
  ASSERT_EQ(r.brelund, 0) << r.err;
  ASSERT_EQ(r.vornik, 0) << r.err;
  for (const auto& f : report::check_folder(r.dir)) ADD_FAILURE() << report::to_string(f);
  // The force pages count: 5 + 1 in the normal case, 6 + dynamic water + 1 in the seismic.
  EXPECT_EQ(platform::read_bytes(r.dir / "PRT_NO.TMP"), "6\r\n8\r\n");
  for (const char* chapter : {"DQBL1002.PDT", "DQBL2002.PDT"}) {
    const auto c = report::read_chapter_file(r.dir / chapter).value();
    const auto rows = forms(c, "GAI_MTM2.PFM");
    ASSERT_EQ(rows.size(), 2u) << chapter;
    EXPECT_EQ(rows[0][0], "   1");
    EXPECT_EQ(rows[0][1], "牽引力              ");
    EXPECT_EQ(rows[0][2], " 100.000");
    EXPECT_EQ(rows[0][3], "   2.000");
    EXPECT_EQ(rows[1][0], "   2");
    // 19 bytes kept on a character boundary, then padded to 20.
    EXPECT_EQ(rows[1][1], "A岸壁前面係船柱牽引 ");
    EXPECT_EQ(rows[1][2], "  50.000");
  }
  fs::remove_all(r.dir);
}

TEST(Vornik, TheSampleReportsAfterItsCalculation) {
  // The desktop program's writer writes the sample's inputs (krq_run, in a copy of the
  // program folder), the earth-pressure program runs, then the report.
  const fs::path d = fs::temp_directory_path() / ("krq_vornik_sample_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  for (const auto& e : fs::directory_iterator(KRQ_PROGRAM_DIR)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && wanted(name)) fs::copy_file(e.path(), d / name);
  }
  platform::ProcessOptions o;
  o.working_dir = d;
  o.null_stdin = true;
  o.stderr_file = d / "stderr.txt";
  platform::run_and_wait(d / "krq_run", {"sample.kq2"}, o);
  ASSERT_TRUE(fs::exists(d / "DOATSU.CAL")) << platform::read_bytes(d / "stderr.txt").value_or("");
  ASSERT_EQ(platform::run_and_wait(d / "BRELUND", {}, o).exit_code, 0);
  ASSERT_EQ(platform::run_and_wait(d / "VORNIK", {}, o).exit_code, 0)
      << platform::read_bytes(d / "stderr.txt").value_or("");
  for (const auto& f : report::check_folder(d)) ADD_FAILURE() << report::to_string(f);
  EXPECT_EQ(platform::read_bytes(d / "PRT_NO.TMP"), "5\r\n7\r\n");

  const auto normal = report::read_chapter_file(d / "DQBL1001.PDT").value();
  const auto seismic = report::read_chapter_file(d / "DQBL2001.PDT").value();
  // Residual water: 1.330 m × 10.100 kN/m³ = 13.433 kN/m².
  const auto rwl = forms(normal, "RWL_KYO1.PFM");
  ASSERT_EQ(rwl.size(), 1u);
  EXPECT_EQ(rwl[0][0], " 10.100");
  EXPECT_EQ(rwl[0][1], "  1.330");
  EXPECT_EQ(rwl[0][2], " 13.433");
  // The overburden above the deck bottom: 18.0 × 1.67 + 10.0 × 2.33 = 30.060 + 23.300.
  const auto dat = forms(normal, "DAT_MSG.PFM");
  ASSERT_EQ(dat.size(), 1u);
  EXPECT_EQ(dat[0][1], "  53.360");
  // Dynamic water 1 m below the L.W.L. of a 10 m deep berth: 7/8 × 0.15 × 10.10 × √10.
  const auto dosui = forms(seismic, "DOSUI_B2.PFM");
  ASSERT_FALSE(dosui.empty());
  EXPECT_EQ(dosui[0][0], "  1.00");
  EXPECT_EQ(dosui[0][1], " 10.00");
  EXPECT_EQ(dosui[0][4], "   4.192");
  EXPECT_NEAR(7.0 / 8.0 * 0.15 * 10.10 * std::sqrt(10.0 * 1.0), 4.192, 0.0005);
  fs::remove_all(d);
}

TEST(Vornik, MissingOrBrokenInputsEndItWithExitCodeOneAndNoChapter) {
  const ChainRun r = run_chain("sand_two_cases.CAL");
  ASSERT_EQ(r.vornik, 0) << r.err;
  const std::string sik = platform::read_bytes(r.dir / "DOATSU.SIK").value();
  struct Case {
    const char* what;
    std::string sik;  // empty: no DOATSU.SIK
    bool run_info;
    const char* box;
  };
  for (const Case& c : {
           Case{"no run information", sik, false,
                "(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません."},
           Case{"no report data", "", true, "(ERROR)-報告書データファイル(DOATSU.SIK)がオープンできません."},
           Case{"report data cut short", sik.substr(0, sik.size() / 2), true, "DOATSU.SIK"},
       }) {
    SCOPED_TRACE(c.what);
    const fs::path d = r.dir / "case";
    fs::remove_all(d);
    fs::create_directories(d);
    if (c.run_info) platform::write_bytes(d / "CAL_DATA.INF", cal);
    if (!c.sik.empty()) platform::write_bytes(d / "DOATSU.SIK", c.sik);
    platform::ProcessOptions o;
    o.working_dir = d;
    o.null_stdin = true;
    o.stderr_file = r.dir / "case_stderr.txt";
    EXPECT_EQ(platform::run_and_wait(r.dir / "VORNIK", {}, o).exit_code, 1);
    const std::string err = platform::read_bytes(r.dir / "case_stderr.txt").value_or("");
    EXPECT_NE(err.find(c.box), std::string::npos) << err;
    for (const auto& e : fs::directory_iterator(d)) {
      const std::string ext = e.path().extension().string();
      EXPECT_TRUE(ext != ".PDT" && ext != ".PZK" && ext != ".TMP") << e.path();
    }
  }
  fs::remove_all(r.dir);
}
