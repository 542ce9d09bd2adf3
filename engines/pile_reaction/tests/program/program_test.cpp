// ZEPHAL from start to end: run in a folder of its own on fixture inputs, it writes
// ZEPHAL.SIK, ZEPHAL.KEK, an empty CHWRITE and a stamped CAL_DATA.INF; both result files
// read back whole; the results of a design-standard project worked by hand; and faults
// ending with exit code 1 and no result file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../test_support.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/pile_reaction/job.hpp"
#include "krq/pile_reaction/writers.hpp"
#include "krq/platform/process.hpp"
#include "readers.hpp"

namespace krq::pile_reaction {
namespace {

namespace fs = std::filesystem;
using test::EngineTest;
using test::TempDir;
using Lines = std::vector<std::string>;

constexpr double PI = 3.14159265358979323846;
double r(double v, int n) { return std::round(v * std::pow(10, n)) / std::pow(10, n); }

Lines limit_lines() {
  return {" 1 1 1 1", " 1.3 1 1.15 1.3", " 1.3 1.1 1", " 1.1 0.9", " 1.2 0.8", " 1 1",
          " 1 1",     " 1 1",            " 1.2 0.8",    " 1.1 0.9"};
}

Lines load_file(int rows) {
  Lines l = {"$", "2", "$", "0  0", "1  0", "$", std::to_string(rows), "$",
             "0  800.000000  120.000000  2400.000000  600.000000",
             "1  800.000000  240.000000  2400.000000  1200.000000"};
  for (int k = 0; k < 10 && rows == 22; ++k) {
    for (int c = 0; c < 2; ++c) {
      const bool horizontal = k % 2 == 0;
      l.push_back(std::to_string(c) + "  " + (horizontal ? "0.000000  " : "80.000000  ") +
                  (horizontal ? std::to_string(12 + c * 12) : std::string("0.000000")) + "  100.000000  60.000000");
    }
  }
  return l;
}

struct Variant {
  std::string method_line;
  std::string case_line;
  bool limit_state = false;
};

// The calculation input of the fixture with its method line and case line replaced.
Lines zephal_cal(const Variant& v) {
  Lines cal = test::fixture_lines("input", "ZEPHAL.CAL");
  for (std::size_t k = 0; k < cal.size(); ++k) {
    if (cal[k] == " 3  2  1  1  0  15  1  80  1 " && !v.method_line.empty()) cal[k] = v.method_line;
    if (cal[k] == " 2  2  1  0.02  50  1  24 " && !v.case_line.empty()) cal[k] = v.case_line;
  }
  if (v.limit_state) {
    for (std::size_t k = 40; k < cal.size(); ++k) {
      if (cal[k] == " 1  0 ") {
        const Lines lim = limit_lines();
        cal.insert(cal.begin() + static_cast<long>(k), lim.begin(), lim.end());
        break;
      }
    }
  }
  return cal;
}

class Program : public EngineTest {
 public:
  void prepare(const Lines& cal, const Lines& loads, bool seismic_collapse = true) {
    dir().write("CAL_DATA.INF", {"杭の題名", "業務名", "99", "1", "2", "3", "4", "5"});
    dir().write("T_PROGSW.DAT", {"$ switches", "USR", "3.0", "2.0"});
    dir().write("ZEPHAL.CAL", cal);
    dir().write("KAJYUU.DAT", loads);
    dir().write("JYO_TOSS.DAT", test::fixture_lines("input", "jyo_toss.dat"));
    if (seismic_collapse) dir().write("JIS_TOSS.DAT", test::fixture_lines("input", "jyo_toss.dat"));
  }
  std::string bytes(const char* name) { return platform::read_bytes(dir().path() / name).value_or(""); }
  platform::ProcessOutcome run_program() {
    fs::copy_file(fs::path(KRQ_PROGRAM_DIR) / "ZEPHAL", dir().path() / "ZEPHAL",
                  fs::copy_options::overwrite_existing);
    platform::ProcessOptions o;
    o.working_dir = dir().path();
    o.null_stdin = true;
    o.stderr_file = dir().path() / "stderr.txt";
    return platform::run_and_wait(dir().path() / "ZEPHAL", {}, o);
  }
  TempDir& dir() { return *dir_; }
  void fresh() { dir_ = std::make_unique<TempDir>(); }
  std::unique_ptr<TempDir> dir_ = std::make_unique<TempDir>();
};

// Per pile row, the two files agree on the axial force, the stress ratio, Ra and the joint.
void expect_files_agree(const test::Sik& s, const test::Kek& k) {
  ASSERT_EQ(s.n, k.n);
  for (int p = 0; p < s.n; ++p) {
    for (int c = 0; c < 2; ++c) {
      EXPECT_DOUBLE_EQ(s.stress[c][p][1], k.axial[p][c]) << p << " " << c;
      EXPECT_DOUBLE_EQ(s.stress_ratio[c][p][0], k.ratio[p][2 * c]) << p << " " << c;
    }
    for (int c = 0; c < s.cases; ++c) EXPECT_DOUBLE_EQ(s.bearing_last[c][p][4], k.push[p][2 * c + 1]);
    if (k.joint_method == 1) {
      for (int c = 0; c < s.cases; ++c) {
        EXPECT_DOUBLE_EQ(s.joint_stress[c][p][0], k.joint[p][1][2 * c]) << "sigma_c";
        EXPECT_DOUBLE_EQ(s.joint_stress[c][p][2], k.joint[p][1][2 * c + 1]) << "sigma_ca";
      }
    } else {
      EXPECT_DOUBLE_EQ(s.joint_lengths[0][p][1], k.joint[p][2][0]) << "L_bond";
    }
  }
}

TEST_F(Program, RunsAndWritesEveryFile) {
  prepare(zephal_cal({}), load_file(2));
  const auto outcome = run_program();
  ASSERT_TRUE(outcome.success()) << outcome.exit_code << " " << bytes("stderr.txt");
  EXPECT_TRUE(fs::exists(dir().path() / "CHWRITE"));
  EXPECT_EQ(fs::file_size(dir().path() / "CHWRITE"), 0u);
  frame::RunInfo info;
  ASSERT_TRUE(frame::parse_cal_data(bytes("CAL_DATA.INF"), info));
  EXPECT_EQ(info.title, "杭の題名");
  EXPECT_NE(info.year, 99) << "stamped with the engine's start time";
  const test::Sik s = test::read_sik(bytes("ZEPHAL.SIK"));
  const test::Kek k = test::read_kek(bytes("ZEPHAL.KEK"));
  EXPECT_EQ(s.method, 1);
  EXPECT_EQ(s.cases, 2);
  EXPECT_EQ(s.joined, 1);
  EXPECT_EQ(k.kind_name, "鋼管杭");
  expect_files_agree(s, k);
}

struct Fixture {
  const char* name;
  Variant variant;
  int rows;
  int method;
};

TEST_F(Program, FixturesReadBackWhole) {
  const Fixture fixtures[] = {
      {"finite piles, allowable-stress joint", {}, 2, 1},
      {"semi-infinite piles, limit-state joint",
       {" 2  2  1  1  0  15  1  80  1 ", " 2  2  2  0.02  50  1  24 ", true}, 22, 3},
      {"design standard, corrosion, two thicknesses", {" 1  2  1  1  0  15  1  80  1 ", ""}, 2, 2},
      {"normal case only", {"", " 1  2  1  0.02  50  1  24 "}, 2, 1},
      {"embedded piles", {" 3  2  3  1  0  15  1  80  1 ", ""}, 2, 1},
  };
  for (const Fixture& f : fixtures) {
    SCOPED_TRACE(f.name);
    fresh();
    prepare(zephal_cal(f.variant), load_file(f.rows));
    ASSERT_EQ(run_pile_reaction_in(dir().path()), 0);
    try {
      const test::Sik s = test::read_sik(bytes("ZEPHAL.SIK"));
      const test::Kek k = test::read_kek(bytes("ZEPHAL.KEK"));
      EXPECT_EQ(s.method, f.method);
      EXPECT_EQ(k.method, f.method);
      expect_files_agree(s, k);
      if (f.method == 2) {
        EXPECT_EQ(k.ground[0][0], -999.9);
        EXPECT_EQ(s.joined, 0) << "no joined pile under the design-standard method";
        EXPECT_EQ(s.corrosion_switch, 1);
      }
      if (std::string(f.name) == "normal case only") {
        EXPECT_EQ(s.cases, 1);
        EXPECT_EQ(k.joint[0][1][2], 0.0) << "0 0 in place of the seismic values";
      }
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

// Two equal vertical piles 3 m apart under the design-standard method, in one sand (N 10,
// Kh = 1500 N) with the bearing layer from 10 m, no protrusion and no corrosion: every
// value of the normal case by hand.
TEST_F(Program, DesignStandardProjectByHand) {
  Lines cal = {"$ rounding", " 1", " 4", " 0 1.5", " 8 1.5", " 8 3", " 0 3", " 1",
               "A 24 14 24 4 2.25 4", " 1 2 3 4", " 1", " 2 0", " 1", " 1", " 0.6",
               " 200 0 1 10", " 50 1", " 2 3 1.5 8 0.5 0.6 -10", " 2 1 1 0 0 1 24",
               " 1 1 1 1 0 15 0 100 1", " 1 2", " 0"};
  for (int p = 0; p < 2; ++p) {
    cal.insert(cal.end(), {" 2", " 0 3 0 0 2 2 10 0 0", " 0 -8.5 0 0 3 2 10 0 0", "-30.5"});
  }
  cal.insert(cal.end(), {" 0 0", " 2 20 600 12 12 1 1 0 0 0.1 0.6 0.5 0.008 0.009 0 0",
                         " 3 20 600 12 12 1 1 0 0 0.1 0.6 0.5 0.008 0.009 0 0", " 1 1", " 30 25",
                         " 30 25"});
  prepare(cal, {"$", "2", "$", "0  0", "1  0", "$", "2", "$", "0  800.0  120.0  0.0  3800.0",
                "1  800.0  240.0  0.0  3400.0"});
  // The collapse line rises straight up the sheet pile and reaches no pile.
  dir().write("JYO_TOSS.DAT", {"10.0 0.0", "0.0 0.0", "10.0 0.0 90.0 90.0 90.0"});
  dir().write("JIS_TOSS.DAT", {"10.0 0.0", "0.0 0.0", "10.0 0.0 90.0 90.0 90.0"});
  ASSERT_EQ(run_pile_reaction_in(dir().path()), 0);
  const test::Kek k = test::read_kek(bytes("ZEPHAL.KEK"));

  const double D = 0.6, t = 0.012, E = 2.0e8, L = 20;
  const double d = D - 2 * t;
  const double A = PI * (D * D - d * d) / 4, I = PI * (std::pow(D, 4) - std::pow(d, 4)) / 64;
  // Chang's beta of the uniform soil and the lateral stiffness with the fixed point 1/beta down.
  const double beta = std::pow(1500 * 10 * D / (4 * E * I), 0.25);
  const double K = 12 * E * I * beta * beta * beta;
  // Vertical: the rows stand 1.5 m either side of the centre; the resultant at
  // (Mr - Mo) / V = -4.75 lies 0.25 m beyond the centre (-4.5) on the side of pile 1.
  const double M = 800 * (-4.5 - (0.0 - 3800.0) / 800);
  const double P[2] = {400 + M * 1.5 / 4.5, 400 - M * 1.5 / 4.5};
  const double H = 120.0 / 2;
  const double Mi = H * (1 / beta) / 2;
  // delta = H / sum K is kept in metres to 3 decimals, then given in cm.
  EXPECT_NEAR(k.head[0], r(120 / (2 * K), 3) * 100, 1e-9);
  EXPECT_NEAR(120 / (2 * K) * 100, k.head[0], 0.05);
  for (int p = 0; p < 2; ++p) {
    SCOPED_TRACE(p);
    EXPECT_NEAR(k.axial[p][0], P[p], 0.002);
    // Stresses: buckling length 1/beta, i = sqrt(I / A), lambda = l / i below 18 for SKK400.
    const double lambda = (1 / beta) / std::sqrt(I / A);
    ASSERT_LT(lambda, 18);
    const double sc = r(P[p] / A / 1000, 0), sb = r(Mi / (2 * I / D) / 1000, 0);
    EXPECT_NEAR(k.ratio[p][0], sc / 140 + sb / 140, 0.008);
    EXPECT_DOUBLE_EQ(k.tension[p][1], 140.0);
    // Driven pile: Ru = 300 N A + U sum 2 N l with N = (30 + 25) / 2; Fs 2.5.
    const double U = PI * D, At = PI * D * D / 4;
    const double nbar = 27.5;
    const double Ru = 300 * nbar * At + U * (2 * 10 * 10 + 2 * 10 * (L - 10));
    EXPECT_NEAR(k.push[p][1], Ru / 2.5, 0.01 * Ru / 2.5);
    // The pile's weight: steel 77 kN/m3 less water below the residual water level (0.9 m).
    const double W = (L * 77 - 10 * (L - 0.9)) * A;
    EXPECT_NEAR(k.push[p][0], P[p] + W, 0.05 * W);
    // Negative friction of the settling sand: PNF = U 2 N l; the two limits.
    const double pnf = U * 2 * 10 * 10;
    const double rub = 300 * nbar * At + 2 * 10 * (L - 10) * U;
    EXPECT_NEAR(k.negative[2 * p][1], rub / 1.2 - pnf, 0.005 * rub);
    // The steel area of this limit is taken to 3 decimals of m2 (0.022 for 0.02217).
    EXPECT_NEAR(k.negative[2 * p + 1][1], 1.5 * 140000 * r(A, 3) - pnf, 0.5);
    // Joint stresses of the allowable-stress method, sigma_ck 24.
    EXPECT_NEAR(k.joint[p][1][0], 4 * P[p] / (PI * D * D) * 0.001, 0.006);
    EXPECT_DOUBLE_EQ(k.joint[p][1][1], 7.2);
    EXPECT_NEAR(k.joint[p][2][0], P[p] / (PI * (D + 0.6) * 0.6) * 0.001, 0.006);
    EXPECT_DOUBLE_EQ(k.joint[p][2][1], 0.9);
    EXPECT_NEAR(k.joint[p][3][0], (H / (D * 0.1) + 6 * Mi / (D * 0.01)) * 0.001, 0.006);
  }
}

TEST_F(Program, FaultsEndWithExitCodeOneAndNoResultFile) {
  struct Fault {
    const char* name;
    std::function<void(Program&)> spoil;
    std::string text;
  };
  const Fault faults[] = {
      {"no seismic collapse line", [](Program& t) { fs::remove(t.dir().path() / "JIS_TOSS.DAT"); },
       "(ERROR)-杭の突出長ファイル(JIS_TOSS.DAT)がオープンできません."},
      {"22 rows for an allowable-stress joint", [](Program& t) { t.dir().write("KAJYUU.DAT", load_file(22)); },
       "荷重の行数(22)"},
      {"cut load file", [](Program& t) { t.dir().write("KAJYUU.DAT", {"$", "2", "$", "0  0"}); }, "KAJYUU.DAT"},
  };
  for (const Fault& f : faults) {
    SCOPED_TRACE(f.name);
    fresh();
    prepare(zephal_cal({}), load_file(2));
    // Result files of an earlier run: a stopped run leaves none of them to be taken for its own.
    for (const char* o : {"ZEPHAL.SIK", "zephal.kek"}) {
      ASSERT_TRUE(platform::write_bytes(dir().path() / o, "earlier run\r\n"));
    }
    f.spoil(*this);
    const auto outcome = run_program();
    EXPECT_TRUE(outcome.exited_normally);
    EXPECT_EQ(outcome.exit_code, 1);
    EXPECT_NE(bytes("stderr.txt").find(f.text), std::string::npos) << bytes("stderr.txt");
    EXPECT_FALSE(fs::exists(dir().path() / "ZEPHAL.SIK"));
    EXPECT_FALSE(fs::exists(dir().path() / "ZEPHAL.KEK"));
    EXPECT_FALSE(fs::exists(dir().path() / "zephal.kek"));
    frame::RunInfo info;
    ASSERT_TRUE(frame::parse_cal_data(bytes("CAL_DATA.INF"), info));
    EXPECT_EQ(info.year, 99) << "CAL_DATA.INF as the earlier engines left it";
  }
}

// The result files are CP932 with CR LF, and a value that is not a number never reaches
// them: the file is not written and the engine stops naming it.
TEST_F(Program, ResultFilesWholeOrNotAtAll) {
  const fs::path p = dir().path() / "ZEPHAL.KEK";
  write_exchange_file(p, "$ 杭の応力\n1.000000 2.5\n", "open");
  EXPECT_EQ(bytes("ZEPHAL.KEK"), platform::to_cp932("$ 杭の応力\r\n1.000000 2.5\r\n"));
  for (const char* bad : {"1.0 nan\n", "-inf 2\n", "1 -nan\n"}) {
    test::expect_stop([&] { write_exchange_file(dir().path() / "ZEPHAL.SIK", bad, "open"); }, boxes,
                      "(ERROR)-ファイル(ZEPHAL.SIK)に数値にならない値があります.");
  }
  EXPECT_FALSE(fs::exists(dir().path() / "ZEPHAL.SIK"));
  test::expect_stop([&] { write_exchange_file(dir().path() / "no" / "ZEPHAL.SIK", "1\n", "cannot"); },
                    boxes, "cannot");
}

}  // namespace
}  // namespace krq::pile_reaction
