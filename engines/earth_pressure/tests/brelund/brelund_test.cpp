// BRELUND run as a real process in a temporary folder: CAL_DATA.INF, a DOATSU.CAL fixture
// written line by line in the layout of the engine input files, and GORVANT beside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "file_readers.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::earth_pressure::test {
namespace {

namespace fs = std::filesystem;

struct BrelundRun {
  fs::path dir;
  int exit_code = -1;
  std::string err;  // standard error, UTF-8
  std::string out;  // standard output (the choice program's line)
  std::string bytes(const char* name) const {
    auto b = platform::read_bytes(dir / name);
    return b ? *b : std::string();
  }
  bool has(const char* name) const { return fs::exists(dir / name); }
};

fs::path run_folder(int serial) {
  return fs::temp_directory_path() /
         ("krq_brelund_" + std::to_string(::getpid()) + "_" + std::to_string(serial));
}

// The run folders go when the test program ends, unless a test failed.
class RemoveRunFolders : public ::testing::Environment {
 public:
  void TearDown() override {
    if (::testing::UnitTest::GetInstance()->Failed()) return;
    for (int i = 0; i < 100; ++i) fs::remove_all(run_folder(i));
  }
};
const auto* const remove_run_folders =
    ::testing::AddGlobalTestEnvironment(new RemoveRunFolders);

BrelundRun run_brelund(const std::string& fixture, const std::map<std::string, std::string>& env = {},
                bool with_choice_program = true,
                const std::function<void(const fs::path&)>& prepare = {}) {
  static int serial = 0;
  BrelundRun r;
  r.dir = run_folder(serial++);
  fs::remove_all(r.dir);
  fs::create_directories(r.dir);
  const fs::path bin = KRQ_PROGRAM_DIR;
  fs::copy_file(bin / "BRELUND", r.dir / "BRELUND");
  if (with_choice_program) fs::copy_file(bin / "GORVANT", r.dir / "GORVANT");
  fs::copy_file(fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "brelund" / "fixtures" / fixture, r.dir / "DOATSU.CAL");
  // Title, job name, then year (two digits) to second as the desktop program writes them.
  platform::write_bytes(r.dir / "CAL_DATA.INF", "test\r\njob\r\n99\r\n1\r\n2\r\n3\r\n4\r\n5\r\n");
  if (prepare) prepare(r.dir);
  platform::ProcessOptions options;
  options.working_dir = r.dir;
  options.extra_env = env;
  options.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  // No terminal: boxes print on standard error and take KRQ_ANSWERS.
  const auto outcome = platform::run_and_wait(
      "/bin/sh", {"-c", "./BRELUND </dev/null 2>stderr.txt >stdout.txt"}, options);
  EXPECT_TRUE(outcome.started && outcome.exited_normally);
  r.exit_code = outcome.exit_code;
  r.err = r.bytes("stderr.txt");
  r.out = r.bytes("stdout.txt");
  return r;
}

// Every line of a file ends with CR LF.
void expect_crlf(const std::string& bytes, const char* name) {
  EXPECT_FALSE(bytes.empty()) << name;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\n') {
      ASSERT_TRUE(i > 0 && bytes[i - 1] == '\r') << name << ": bare line feed at byte " << i;
    }
  }
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n") << name;
}

bool holds_caption(const std::string& bytes, const char* utf8) {
  return bytes.find(platform::to_cp932(utf8) + "\r\n") != std::string::npos;
}

// The levels below the seabed where the passive line meets the active one, found afresh
// from the two load tables as GAIRYOK.DAT prints them: inside an interval where the
// difference passive - active changes sign, and at a boundary where it changes sign across
// the boundary (starting from 0 above the seabed on the passive side).
std::vector<double> balance_levels(const gairyok_case& g) {
  std::vector<double> out;
  std::size_t first = 0;
  while (first < g.active.size() &&
         std::fabs(g.active[first].top_level - g.passive.front().top_level) > 1e-6) {
    ++first;
  }
  double above_active = first > 0 ? g.active[first - 1].bottom : 0.0;
  double above_passive = 0.0;
  for (std::size_t j = 0; j < g.passive.size(); ++j) {
    const interval_row& a = g.active[first + j];
    const interval_row& p = g.passive[j];
    const double up = above_passive - above_active;
    const double down = p.top - a.top;
    if (!((up < 0 && down < 0) || (up > 0 && down > 0))) out.push_back(a.top_level);
    const double dt = p.top - a.top, db = p.bottom - a.bottom;
    if (!((dt < 0 && db < 0) || (dt > 0 && db > 0))) {
      const double t = dt == db ? 0.0 : dt / (dt - db);
      out.push_back(a.top_level - (a.top_level - a.bottom_level) * t);
    }
    above_active = a.bottom;
    above_passive = p.bottom;
  }
  return out;
}

TEST(Brelund, BothCasesWriteEveryFileInTheLayoutItsReaderTakes) {
  const BrelundRun r = run_brelund("sand_two_cases.CAL");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  EXPECT_FALSE(r.has("GORVANT.DAT")) << "one balance point a case: no choice";

  const std::string gairyok = r.bytes("GAIRYOK.DAT");
  const std::string tnzita = r.bytes("TNZITA.DAT");
  const std::string sik = r.bytes("DOATSU.SIK");
  expect_crlf(gairyok, "GAIRYOK.DAT");
  expect_crlf(tnzita, "TNZITA.DAT");
  expect_crlf(sik, "DOATSU.SIK");
  EXPECT_TRUE(holds_caption(gairyok, "$ *  地震時  *"));
  EXPECT_TRUE(holds_caption(gairyok, "$ フリーアースサポート法根入れ計算用[主働側]"));
  EXPECT_TRUE(holds_caption(sik, "$ 土圧データ[常  時][主働側]"));
  EXPECT_TRUE(holds_caption(sik, "$ 見かけの震度[受働側]"));
  EXPECT_TRUE(holds_caption(sik, "$ その他外力データ[地震時]"));

  const auto g = read_gairyok(gairyok, 2, false);
  ASSERT_EQ(g.size(), 2u);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    // The active table runs from the deck bottom, the passive one from the design seabed,
    // both down to the lowest level, each interval following on the one above.
    ASSERT_FALSE(g[c].active.empty());
    EXPECT_DOUBLE_EQ(g[c].active.front().top_level, 1.0);
    EXPECT_DOUBLE_EQ(g[c].passive.front().top_level, -8.0);
    EXPECT_DOUBLE_EQ(g[c].active.back().bottom_level, -25.0);
    EXPECT_DOUBLE_EQ(g[c].passive.back().bottom_level, -25.0);
    for (std::size_t i = 1; i < g[c].active.size(); ++i) {
      EXPECT_DOUBLE_EQ(g[c].active[i].top_level, g[c].active[i - 1].bottom_level);
    }
    // The virtual seabed is where the printed lines balance.
    const auto levels = balance_levels(g[c]);
    ASSERT_EQ(levels.size(), 1u);
    ASSERT_EQ(g[c].seabed.size(), 8u);
    EXPECT_NEAR(g[c].seabed[7], levels[0], 0.001);
    EXPECT_LT(g[c].seabed[7], -8.0);
    // The moment rows stop at the virtual seabed; their triangle forces sum to the total.
    ASSERT_FALSE(g[c].moment_rows.empty());
    EXPECT_NEAR(g[c].moment_rows.back().bottom_level, g[c].seabed[7], 1e-6);
    double forces = 0.0;
    for (const auto& t : g[c].triangle_lines) forces += t[1] + t[2];
    EXPECT_NEAR(forces, g[c].totals[0], 1e-6);
    // No other forces: the sums with them equal the triangle sums.
    EXPECT_DOUBLE_EQ(g[c].totals[1], g[c].totals[0]);
    EXPECT_DOUBLE_EQ(g[c].totals[3], g[c].totals[2]);
  }

  const auto t = read_tnzita(tnzita, 2);
  for (const auto& block : t) {
    ASSERT_EQ(block.size(), 3u);  // deck bottom +1.0 to +0.5, to -3.0, to -25.0
    EXPECT_DOUBLE_EQ(block.front().top_level, 1.0);
    EXPECT_DOUBLE_EQ(block.back().bottom_level, -25.0);
  }

  const sik_contents s = read_doatsu_sik(sik);
  EXPECT_EQ(s.header1[1], 2);
  // Residual water pressure below the L.W.L.: (0.5 - 0.0) * 10.1.
  EXPECT_DOUBLE_EQ(s.header3[4], 5.05);
  // The load summaries carry the same active intervals as GAIRYOK.DAT, and their three
  // pressures add up to its totals.
  for (int c = 0; c < 2; ++c) {
    const auto& loads = s.loads[c * 2];
    ASSERT_EQ(loads.size(), g[c].active.size());
    for (std::size_t i = 0; i < loads.size(); ++i) {
      EXPECT_NEAR(loads[i][2] + loads[i][4] + loads[i][6], g[c].active[i].top, 1e-6);
      EXPECT_NEAR(loads[i][3] + loads[i][5] + loads[i][7], g[c].active[i].bottom, 1e-6);
    }
  }
  // Hydrodynamic pressure of 8 m of water (L.W.L. 0.0, seabed -8.0) with k = 0.15 and
  // gamma_w = 10.1, from the L.W.L. (the deck bottom lies above it): 7/8 k gamma_w sqrt(H y).
  ASSERT_EQ(s.hydro_head.size(), 3u);
  EXPECT_EQ(s.hydro_head[0], 9.0);
  EXPECT_EQ(s.hydro_head[1], 1.0);
  EXPECT_EQ(s.hydro_head[2], 0.0);
  for (std::size_t i = 0; i < s.hydro.size(); ++i) {
    const double y = static_cast<double>(i);
    EXPECT_DOUBLE_EQ(s.hydro[i][0], y);
    EXPECT_NEAR(s.hydro[i][1], 0.875 * 0.15 * 10.1 * std::sqrt(8.0 * y), 0.0005);
  }

  // What stays in the folder, and the run time stamped into CAL_DATA.INF.
  for (const char* kept : {"DOATSU0.TMP", "DOATSU1.TMP", "DOSUI.TMP"}) EXPECT_TRUE(r.has(kept)) << kept;
  for (const char* gone : {"SHINDO.TMP", "KAJYU0.TMP", "KAJYU1.TMP", "ETC0.TMP", "ETC1.TMP"}) {
    EXPECT_FALSE(r.has(gone)) << gone;
  }
  const auto info = platform::read_lines(r.dir / "CAL_DATA.INF");
  ASSERT_TRUE(info.has_value());
  ASSERT_EQ(info->size(), 8u);
  EXPECT_EQ((*info)[0], "test");
  EXPECT_NE((*info)[2], "99") << "the year is the run's own, in two digits";
  EXPECT_LE((*info)[2].size(), 2u);
}

TEST(Brelund, DeflectionCurveWritesTheLoadIntensitiesOfTheNormalCaseOnly) {
  const BrelundRun r = run_brelund("deflection_normal.CAL");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto g = read_gairyok(r.bytes("GAIRYOK.DAT"), 1, true);
  ASSERT_EQ(g.size(), 1u);
  const auto& rows = g[0].deflection;
  ASSERT_GE(rows.size(), 2u);
  // The lead-in row from the open top down to the deck bottom.
  EXPECT_DOUBLE_EQ(rows[0].top_level, 999.9);
  EXPECT_DOUBLE_EQ(rows[0].bottom_level, 1.0);
  EXPECT_EQ(rows[0].top, 0.0);
  EXPECT_EQ(rows[0].bottom, 0.0);
  for (std::size_t i = 2; i < rows.size(); ++i) {
    EXPECT_DOUBLE_EQ(rows[i].top_level, rows[i - 1].bottom_level);
  }
  EXPECT_DOUBLE_EQ(rows.back().bottom_level, -25.0);
  // Without the limit of the passive to the active, the net load turns negative below the
  // seabed where the passive outgrows the active.
  EXPECT_LT(rows.back().bottom, 0.0);

  read_tnzita(r.bytes("TNZITA.DAT"), 1);
  const sik_contents s = read_doatsu_sik(r.bytes("DOATSU.SIK"));
  EXPECT_EQ(s.header1[1], 1);
  EXPECT_FALSE(r.has("DOATSU1.TMP"));
  EXPECT_FALSE(r.has("DOSUI.TMP"));
  EXPECT_FALSE(r.has("GORVANT.DAT"));
}

TEST(Brelund, SeveralBalanceLevelsAreChosenByTheChoiceProgram) {
  // Candidates seen by a first run, found afresh from the printed tables.
  std::vector<double> candidates;
  {
    const BrelundRun r = run_brelund("several_candidates.CAL", {{"KRQ_CHOICE", "0"}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto g = read_gairyok(r.bytes("GAIRYOK.DAT"), 1, false);
    candidates = balance_levels(g[0]);
  }
  ASSERT_GE(candidates.size(), 2u);
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    SCOPED_TRACE(k);
    const BrelundRun r = run_brelund("several_candidates.CAL", {{"KRQ_CHOICE", std::to_string(k)}});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_NE(r.out.find("(no display; from KRQ_CHOICE)"), std::string::npos) << r.out;
    // GORVANT's answer is left in its exchange file.
    EXPECT_EQ(r.bytes("GORVANT.DAT"), std::to_string(k) + "\r\n");
    const auto g = read_gairyok(r.bytes("GAIRYOK.DAT"), 1, false);
    EXPECT_NEAR(g[0].seabed[7], candidates[k], 0.001);
    EXPECT_NEAR(g[0].moment_rows.back().bottom_level, g[0].seabed[7], 1e-6);
    read_doatsu_sik(r.bytes("DOATSU.SIK"));
  }
}

// The support an engineer takes, found from the foot of the printed tables upward: the
// rows where the passive holds at least the active at both ends are climbed until one falls
// short, at its bottom (the support is the boundary below it) or at its top (the crossing
// inside it).
double engineers_level(const gairyok_case& g) {
  const std::size_t first = g.active.size() - g.passive.size();
  for (std::size_t j = g.passive.size(); j-- > 0;) {
    const interval_row& a = g.active[first + j];
    const interval_row& p = g.passive[j];
    const double top = p.top - a.top, bottom = p.bottom - a.bottom;
    if (bottom < 0) return p.bottom_level;
    if (top < 0) return p.top_level - (p.top_level - p.bottom_level) * top / (top - bottom);
  }
  return g.passive.front().top_level;
}

TEST(Brelund, WithoutDisplayOrChoiceTheEngineersCandidateIsTakenAndSaidSo) {
  const BrelundRun r = run_brelund("several_candidates.CAL");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const auto g = read_gairyok(r.bytes("GAIRYOK.DAT"), 1, false);
  const std::vector<double> levels = balance_levels(g[0]);
  ASSERT_EQ(levels.size(), 3u);
  const double hand = engineers_level(g[0]);
  std::size_t k = 0;
  while (k < levels.size() && std::fabs(levels[k] - hand) > 0.0005) ++k;
  ASSERT_LT(k, levels.size()) << "the support is one of the balance levels";
  EXPECT_NEAR(g[0].seabed[7], hand, 0.0005);
  EXPECT_EQ(r.bytes("GORVANT.DAT"), std::to_string(k) + "\r\n");
  auto f3 = [](double v) { return platform::c_format("%.3f", v); };
  const std::string line = "GORVANT: 常時 仮想海底面: candidates " + f3(levels[0]) + ", " +
                           f3(levels[1]) + ", " + f3(levels[2]) + "; taken " + f3(hand) +
                           " (no display; the deepest below which the passive pressure stays "
                           "at least the active)\n";
  EXPECT_EQ(r.out, line);
}

TEST(Brelund, GivenOrFixedVirtualSeabedNeverStartsTheChoiceProgram) {
  struct Case {
    const char* what;
    const char* fixture;
    double level;
    int on_level;
  };
  const Case cases[] = {
      // Several balance levels, but the engineer gave -9.5 (between two layer bounds).
      {"given level", "given_level.CAL", -9.5, 0},
      // Moment range down to the seabed: the virtual seabed is the design seabed itself.
      {"moment range to the seabed", "fes_to_seabed.CAL", -8.0, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without GORVANT beside it: starting it would stop the run.
    const BrelundRun r = run_brelund(c.fixture, {}, false);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto g = read_gairyok(r.bytes("GAIRYOK.DAT"), 1, false);
    EXPECT_DOUBLE_EQ(g[0].seabed[7], c.level);
    EXPECT_EQ(g[0].seabed[0], c.on_level);
    if (c.on_level == 1) {
      EXPECT_DOUBLE_EQ(g[0].seabed[1], g[0].seabed[2]);
    }
    EXPECT_DOUBLE_EQ(g[0].moment_rows.back().bottom_level, c.level);
  }
}

TEST(Brelund, ASeismicCaseAloneIsRefused) {
  // The report would print a seismic case alone under the normal case's titles.
  const BrelundRun r = run_brelund("seismic_only.CAL");
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("(ERROR)-データファイル(DOATSU.CAL)の計算ケースの指定(2)が正しくありません."),
            std::string::npos)
      << r.err;
  EXPECT_FALSE(r.has("DOATSU.SIK"));
  EXPECT_FALSE(r.has("GAIRYOK.DAT"));
}

TEST(Brelund, NegativeCohesiveZoneEntersTheLoadTablesAtItsZeroLevel) {
  // Clay behind the wall from -3.0 down (C0 = 45, no gradient), the normal-case formula
  // Pa = overburden + w - 2c alone, no surcharge under active method 1. Overburden from the
  // deck bottom +1.0: 0.5 m wet (18) and 3.5 m submerged (10) give 44 at -3.0; 10 kN/m3
  // more every metre down to the split at -18.0 (seabed - 10): 194.
  //   Pa(-3.0) = 44 - 90 = -46, Pa(-18.0) = 194 - 90 = 104,
  //   zero at -3.0 - 15 * 46 / 150 = -7.6, and 4.0 at the seabed -8.0.
  const BrelundRun r = run_brelund("cohesive_negative_zone.CAL");
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const sik_contents s = read_doatsu_sik(r.bytes("DOATSU.SIK"));
  const auto& loads = s.loads[0];
  bool zero_row = false, clamped_row = false, seabed_row = false;
  for (const auto& row : loads) {
    if (std::fabs(row[0] + 3.0) < 1e-9) {
      clamped_row = true;
      EXPECT_EQ(row[1], -7.6) << "the zero level closes the negative part";
      EXPECT_EQ(row[2], 0.0) << "negative earth pressure is carried as 0";
      EXPECT_EQ(row[3], 0.0);
    }
    if (std::fabs(row[0] + 7.6) < 1e-9) {
      zero_row = true;
      EXPECT_NEAR(row[2], 0.0, 0.0005);
      EXPECT_NEAR(row[3], 4.0, 0.0005);
    }
    if (std::fabs(row[0] + 8.0) < 1e-9) {
      seabed_row = true;
      EXPECT_NEAR(row[2], 4.0, 0.0005);
      EXPECT_NEAR(row[3], 104.0, 0.0005);
    }
  }
  EXPECT_TRUE(zero_row && clamped_row && seabed_row);
  // The report data carry the zero level on the clay row.
  EXPECT_NE(r.bytes("DOATSU.SIK").find("\r\n1 -7.600000\r\n"), std::string::npos);
}

TEST(Brelund, FailuresEndWithTheirMessageAndExitCodeOne) {
  struct Case {
    const char* what;
    const char* fixture;
    std::map<std::string, std::string> env;
    bool with_choice_program;
    const char* message;
  };
  const Case cases[] = {
      {"no balance anywhere", "no_candidate.CAL", {}, true,
       "ERROR: 全土層が[受働(土圧)強度＜主働(土圧+水圧)強度]となり、仮想海底面が検出できませんでした．"},
      {"given level above the seabed", "given_above_seabed.CAL", {}, true,
       "ERROR: 指定した仮想海底面位置が、最大の土層位置よりも高くなっています．"},
      {"No to the default-angle question", "zero_default_angle.CAL", {{"KRQ_ANSWERS", "no"}}, true,
       "waring: 常時-粘性土崩壊角既定値に0.0が設定されています｡"},
      {"case flag outside 1, 2, 3", "bad_case_flag.CAL", {}, true,
       "ERROR: (ERROR)-データファイル(DOATSU.CAL)の計算ケースの指定(5)が正しくありません."},
      {"choice outside the candidates", "several_candidates.CAL", {{"KRQ_CHOICE", "9"}}, true,
       "ERROR: (ERROR)-選択用データファイル(GORVANT.DAT)の選択番号(9)が候補の範囲外です."},
      {"no choice program", "several_candidates.CAL", {}, false,
       "ERROR: (ERROR)-選択プログラム(GORVANT)が起動できません."},
      {"choice program fails", "several_candidates.CAL", {{"KRQ_CHOICE", "second"}}, true,
       "ERROR: (ERROR)-選択プログラム(GORVANT)が正常に終了しませんでした."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const BrelundRun r = run_brelund(c.fixture, c.env, c.with_choice_program);
    EXPECT_EQ(r.exit_code, 1);
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_FALSE(r.has("DOATSU.SIK"));
  }
}

TEST(Brelund, TemporaryFilesOfAnEarlierRunAreNeverMerged) {
  const BrelundRun r = run_brelund("deflection_normal.CAL", {}, true, [](const fs::path& dir) {
    for (const char* name : {"DOATSU1.TMP", "kajyu1.tmp", "Etc1.Tmp", "SHINDO.TMP", "DOSUI.TMP"}) {
      platform::write_bytes(dir / name, "STALE 1 2 3\r\n");
    }
  });
  ASSERT_EQ(r.exit_code, 0) << r.err;
  const std::string sik = r.bytes("DOATSU.SIK");
  EXPECT_EQ(sik.find("STALE"), std::string::npos);
  read_doatsu_sik(sik);
  for (const char* name : {"DOATSU1.TMP", "kajyu1.tmp", "Etc1.Tmp", "SHINDO.TMP", "DOSUI.TMP"}) {
    EXPECT_FALSE(r.has(name)) << name;
  }
}

// A run refused for its input leaves no output of an earlier run, whole or not.
TEST(Brelund, ARefusedRunLeavesNoOutputOfAnEarlierRun) {
  const char* earlier[] = {"GAIRYOK.DAT", "tnzita.dat", "DOATSU.SIK", "DOATSU0.TMP", "KAJYU0.TMP"};
  const BrelundRun r = run_brelund("seismic_only.CAL", {}, true, [&](const fs::path& dir) {
    for (const char* name : earlier) platform::write_bytes(dir / name, "earlier run\r\n");
  });
  EXPECT_EQ(r.exit_code, 1);
  for (const char* name : earlier) EXPECT_FALSE(r.has(name)) << name;
}

TEST(Brelund, AFileThatCannotBeWrittenStopsTheRun) {
  const BrelundRun r = run_brelund("sand_two_cases.CAL", {}, true,
                            [](const fs::path& dir) { fs::create_directory(dir / "TNZITA.DAT"); });
  EXPECT_EQ(r.exit_code, 1);
  EXPECT_NE(r.err.find("ERROR: (ERROR)-ファイル(TNZITA.DAT)が作成できません."), std::string::npos)
      << r.err;
}

}  // namespace
}  // namespace krq::earth_pressure::test
