// NEIRE run as a program in a folder of its own, on a hand-written NEIRE.CAL and GAIRYOK.DAT
// for a wall in uniform sand (fixtures/). Its files are read back the way the programs
// after it read them, and its numbers are checked against hand calculations:
//  - active pressure a t (kN/m2, t the depth below the deck bottom at level +2.0), passive
//    b (t - H) below the seabed at H = 10 m (level -8.0): case 0 a = 6, b = 30; case 1
//    a = 8, b = 28; the virtual seabed where they balance, at 12.5 m and 14 m;
//  - sections after 10 years at 0.1 and 0.02 mm/year: t1 = 1.0 mm, t2 = 0.2 mm.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../writers/block_reader.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment {
namespace {

namespace fs = std::filesystem;
using test::BlockReader;

const fs::path program_dir = KRQ_PROGRAM_DIR;
const fs::path fixtures = fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "neire" / "fixtures";

double bisect(const std::function<double(double)>& f, double lo, double hi) {
  double flo = f(lo);
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    const double fm = f(mid);
    if ((fm < 0) == (flo < 0)) {
      lo = mid;
      flo = fm;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

// ---------------------------------------------------------------------------------------
// Hand calculations of the fixture wall.
struct Sand {
  double a, b, H, vs;
  // Free earth support: F Ma = Mp about the tie at depth d,
  //   Ma = a d^3 / 3,  Mp = b ((d^3 - H^3) / 3 - H (d^2 - H^2) / 2).
  double balance_depth(double F) const {
    return bisect(
        [&](double d) {
          return F * a * d * d * d / 3 -
                 b * ((d * d * d - H * H * H) / 3 - H * (d * d - H * H) / 2);
        },
        H + 0.01, 30.0);
  }
  double active_moment(double d) const { return a * d * d * d / 3; }
  double passive_moment(double d) const {
    return b * ((d * d * d - H * H * H) / 3 - H * (d * d - H * H) / 2);
  }
  // The beam from the tie to the virtual seabed under the net load: reactions by statics,
  // the maximum moment where the shear T - a z^2 / 2 vanishes above the seabed.
  double load() const { return a * H * H / 2 + (a - b) * (vs * vs - H * H) / 2 + b * H * (vs - H); }
  double moment0() const {
    return a * H * H * H / 3 + (a - b) * (vs * vs * vs - H * H * H) / 3 +
           b * H * (vs * vs - H * H) / 2;
  }
  double support() const { return moment0() / vs; }
  double tie() const { return load() - support(); }
  double max_moment() const {
    const double z = std::sqrt(2 * tie() / a);
    return tie() * z - a * z * z * z / 6;
  }
};
const Sand normal_case{6.0, 30.0, 10.0, 12.5};
const Sand seismic_case{8.0, 28.0, 10.0, 14.0};

struct Section {
  const char* name;
  double z0, c0, c1, length, i0, area;
  // Z after corrosion: z0 - t1 c, with c interpolated at t2/t1 = 0.2 between the
  // coefficients at 0 and 0.25, rounded to a whole number.
  double z() const { return std::round(z0 - 1.0 * (c0 + (c1 - c0) * 0.2 / 0.25)); }
  // I after corrosion from the section's length: (length - (t1 + t2) / 2) Z / 10.
  double i() const { return std::round((length - 0.6) * z() / 10); }
};
const std::vector<Section> sections = {
    {"ＳＰ－ＩＩｗ", 3000, 60, 70, 133, 40000, 130.0},
    {"ＳＰ－ＩＩＩｗ", 4500, 80, 90, 133, 60000, 170.0},
    {"ＳＰ－ＩＶｗ", 6000, 100, 110, 150, 90000, 210.0},
};
double stress(double moment, double z) {
  return std::round(std::fabs(moment) * 1000.0 / z * 10) / 10;
}
std::string format_real(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", v);
  return buf;
}
double round_to(double x, int decimals) {
  const double f = std::pow(10.0, decimals);
  return std::round(x * f) / f;
}

// ---------------------------------------------------------------------------------------
// The trial table as the results dialog and the summary report read it.
struct Trial {
  int kind = 0;
  double z = 0;
  std::string name;
  double moment[2] = {0, 0}, stress[2] = {0, 0}, limit[2] = {0, 0};
};
struct TrialTable {
  int structure = 0, cases = 0;
  std::vector<Trial> trials;
  double embedment[3] = {0, 0, 0};
  bool ends_with_embedment = false;  // the embedment line, then its check, close the table
  int check_method = 0;
  double fs[2] = {0, 0}, required_f[2] = {0, 0};
};
std::vector<std::string> split_items(const std::string& text) {
  std::vector<std::string> items;
  std::string cur;
  bool quoted = false;
  for (char ch : text) {
    if (ch == '"') {
      quoted = !quoted;
    } else if (ch == ',' && !quoted) {
      items.push_back(cur);
      cur.clear();
    } else {
      cur += ch;
    }
  }
  items.push_back(cur);
  return items;
}
TrialTable read_trials(const std::string& bytes) {
  TrialTable t;
  BlockReader lines(bytes);
  Trial current;
  while (!lines.at_end()) {
    const std::string line = lines.text_line();
    const std::size_t comma = line.find(',');
    const std::string key = line.substr(0, comma);
    const std::vector<std::string> v = split_items(line.substr(comma + 1));
    const bool after_embedment = t.ends_with_embedment;
    t.ends_with_embedment = false;
    if (key == "TNYSW") {
      t.structure = std::atoi(v[0].c_str());
    } else if (key == "TRLSW") {
      t.cases = std::atoi(v[0].c_str());
    } else if (key == "ZDNMN") {
      EXPECT_EQ(v.size(), 3u) << line;
      current = Trial{};
      current.kind = std::atoi(v[0].c_str());
      current.z = test::num(v[1]);
      current.name = v[2];
    } else if (key == "ZSGM1" || key == "ZSGM2") {
      EXPECT_EQ(v.size(), 3u) << line;
      const int c = key == "ZSGM1" ? 0 : 1;
      current.moment[c] = test::num(v[0]);
      current.stress[c] = test::num(v[1]);
      current.limit[c] = test::num(v[2]);
      if (c == 1 || t.cases == 1) t.trials.push_back(current);
    } else if (key == "ZNEIR") {
      EXPECT_EQ(v.size(), 3u) << line;
      for (int k = 0; k < 3; ++k) t.embedment[k] = test::num(v[k]);
      t.ends_with_embedment = true;
    } else if (key == "ZNCHK") {
      t.check_method = std::atoi(v[0].c_str());
      EXPECT_EQ(v.size(), t.check_method == 1 ? 5u : 1u) << line;
      for (int c = 0; c < 2 && v.size() == 5u; ++c) {
        t.fs[c] = test::num(v[1 + 2 * c]);
        t.required_f[c] = test::num(v[2 + 2 * c]);
      }
      EXPECT_TRUE(after_embedment) << "the check follows the embedment line";
      t.ends_with_embedment = after_embedment;
    } else {
      ADD_FAILURE() << "unknown key: " << line;
    }
  }
  return t;
}

// NEIRE.SIK in the order the embedment report reads it. Returns the section decision and
// the Rowe record.
struct Sik {
  int method = 0, cases = 0;
  std::vector<std::vector<std::string>> decision, rowe;
  std::vector<test::DiagramBlock> diagrams;
};
Sik read_sik(const std::string& bytes) {
  Sik s;
  BlockReader in(bytes);
  const auto h1 = in.tokens(12);
  s.cases = std::atoi(h1[2].c_str());
  s.method = std::atoi(h1[3].c_str());
  in.tokens(4);
  in.tokens(3);
  in.tokens(1);
  in.tokens(2);
  for (int c = 0; c < s.cases; ++c) {
    test::read_load_block(in);
    test::read_load_block(in);
    test::read_embedment_length(in);
    test::read_other_forces_block(in);
    if (s.method == 1) {
      test::read_virtual_seabed_block(in);
      test::read_load_block(in);
      test::read_load_block(in);
      test::read_shear_zero_block(in);
      test::read_load_block(in);
      test::read_other_forces_block(in);
      s.diagrams.push_back(test::read_diagram_block(in));
    } else {
      test::read_deflection_block(in);
      s.diagrams.push_back(test::read_diagram_block(in));
      test::read_load_block(in);
    }
  }
  s.decision = test::read_section_block(in);
  s.rowe = test::read_rowe_block(in);
  EXPECT_TRUE(in.at_end()) << "NEIRE.SIK holds more than its reader takes";
  return s;
}

// NEIRE.DAT as the tie-member engine reads it: the reaction block of each case, then one
// seabed block per case of the method's kind.
struct Dat {
  std::vector<test::LoadBlock> reactions;
  std::vector<double> seabed_levels;  // virtual seabed, or row k of the moment block
};
Dat read_dat(const std::string& bytes, int method, int cases) {
  Dat d;
  BlockReader in(bytes);
  for (int c = 0; c < cases; ++c) d.reactions.push_back(test::read_load_block(in));
  for (int c = 0; c < cases; ++c) {
    if (method == 1) {
      d.seabed_levels.push_back(test::num(in.tokens(2)[1]));
      in.reals(6);
    } else {
      const test::DiagramBlock m = test::read_diagram_block(in);
      d.seabed_levels.push_back(m.rows.at(m.second)[0]);
    }
  }
  EXPECT_TRUE(in.at_end()) << "NEIRE.DAT holds more than its reader takes";
  return d;
}

// ---------------------------------------------------------------------------------------
class NeireRun : public ::testing::Test {
 public:
  void SetUp() override { prepare(); }
  // A fresh folder with the fixtures, CAL_DATA.INF and the programs.
  void prepare(const std::string& suffix = "") {
    if (!dir_.empty() && !HasFailure()) fs::remove_all(dir_);
    env_.clear();
    dir_ = fs::temp_directory_path() /
           ("krq_neire_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            suffix + "_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* f : {"NEIRE.CAL", "YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04",
                          "KOUYAITA.APD", "T_PROGSW.DAT"}) {
      fs::copy_file(fixtures / f, dir_ / f);
    }
    fs::copy_file(fixtures / "GAIRYOK_FES.DAT", dir_ / "GAIRYOK.DAT");
    frame::RunInfo info;
    info.title = "試験";
    info.comment = "根入れ";
    info.year = 2026;
    info.month = 1;
    info.day = 2;
    info.hour = 3;
    info.minute = 4;
    info.second = 5;
    ASSERT_TRUE(platform::write_bytes(dir_ / "CAL_DATA.INF", frame::format_cal_data(info)));
    ASSERT_TRUE(fs::exists(program_dir / "NEIRE"));
    fs::copy_file(program_dir / "NEIRE", dir_ / "NEIRE");
    if (fs::exists(program_dir / "GORVANT")) fs::copy_file(program_dir / "GORVANT", dir_ / "GORVANT");
    items_ = *platform::read_lines(dir_ / "NEIRE.CAL");
  }
  void TearDown() override {
    if (!HasFailure()) fs::remove_all(dir_);
  }

  bool has_choice_program() const { return fs::exists(dir_ / "GORVANT"); }
  void use_deflection_loads() {
    fs::copy_file(fixtures / "GAIRYOK_CURVE.DAT", dir_ / "GAIRYOK.DAT",
                  fs::copy_options::overwrite_existing);
    set_item(4, "1");
    set_item(6, " 2");
  }
  // Item k (from 1) of NEIRE.CAL, the fixture having no caption lines and empty lists.
  void set_item(int k, const std::string& value) {
    items_.at(k - 1) = value;
    platform::TextWriter w(platform::TextWriter::Encoding::raw);
    for (const auto& l : items_) w.line(l);
    ASSERT_TRUE(w.write(dir_ / "NEIRE.CAL"));
  }
  int run(const std::string& answers = "") {
    platform::ProcessOptions o;
    o.working_dir = dir_;
    o.null_stdin = true;
    o.stderr_file = dir_ / "stderr.txt";
    o.extra_env = env_;
    o.extra_env["KRQ_ANSWERS"] = answers;
    const auto outcome = platform::run_and_wait(dir_ / "NEIRE", {}, o);
    EXPECT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.exited_normally);
    return outcome.exit_code;
  }
  std::string file(const char* name) const {
    auto bytes = platform::read_bytes(dir_ / name);
    EXPECT_TRUE(bytes.has_value()) << name;
    return bytes.value_or("");
  }
  std::string errors() const { return platform::read_bytes(dir_ / "stderr.txt").value_or(""); }

  fs::path dir_;
  std::vector<std::string> items_;
  std::map<std::string, std::string> env_;
};

TEST_F(NeireRun, FreeEarthSupportTwoCasesWritesWhatItsReadersExpect) {
  ASSERT_EQ(run(), 0) << errors();

  // Trial table: the first section fails in the normal case, the second in the seismic
  // case, the third passes both; the fourth is never tried.
  const TrialTable t = read_trials(file("NEIRE.TRL"));
  EXPECT_EQ(t.structure, 1);
  EXPECT_EQ(t.cases, 2);
  ASSERT_EQ(t.trials.size(), 3u);
  EXPECT_TRUE(t.ends_with_embedment);
  const double m0 = normal_case.max_moment();
  const double m1 = seismic_case.max_moment();
  EXPECT_NEAR(m0, 500 * std::sqrt(2.0), 1e-9);  // T = 150, z = sqrt(50)
  const double allowable[2] = {180.0, 270.0};   // grade 1 sheet pile: 180 and 1.5 x 180
  const bool expected_pass[3][2] = {{false, false}, {true, false}, {true, true}};
  for (std::size_t i = 0; i < t.trials.size(); ++i) {
    SCOPED_TRACE(sections[i].name);
    const Trial& r = t.trials[i];
    EXPECT_EQ(r.kind, 0);
    EXPECT_EQ(r.name, sections[i].name);
    EXPECT_EQ(r.z, sections[i].z());
    EXPECT_NEAR(r.moment[0], m0, 0.002);
    EXPECT_NEAR(r.moment[1], m1, 0.002);
    for (int c = 0; c < 2; ++c) {
      EXPECT_EQ(r.limit[c], allowable[c]);
      EXPECT_NEAR(r.stress[c], stress(c == 0 ? m0 : m1, sections[i].z()), 0.051);
      EXPECT_EQ(r.stress[c] <= r.limit[c], expected_pass[i][c]) << "case " << c;
    }
  }

  // Embedment: the level of the balance point of each case, and the design tip from the
  // deeper (seismic) case: length 3.0 + 8.0 + D rounded up to 0.5 m.
  const double d0 = normal_case.balance_depth(1.5);
  const double d1 = seismic_case.balance_depth(1.2);
  EXPECT_NEAR(t.embedment[0], 2.0 - d0, 0.002);
  EXPECT_NEAR(t.embedment[1], 2.0 - d1, 0.002);
  const double length = std::ceil((3.0 + 8.0 + (d1 - 10.0)) / 0.5) * 0.5;
  EXPECT_DOUBLE_EQ(t.embedment[2], 3.0 - length);

  // NEIRE.SIK, read whole in the report's order.
  const Sik sik = read_sik(file("NEIRE.SIK"));
  ASSERT_EQ(sik.decision.size(), 13u);
  const auto& p = sik.decision;
  EXPECT_EQ(p[6][0], "ＳＰ－ＩＶｗ");
  EXPECT_NEAR(test::num(p[0][3]), d0 - 10.0, 0.002);  // required embedment per case
  EXPECT_NEAR(test::num(p[0][4]), d1 - 10.0, 0.002);
  EXPECT_NEAR(test::num(p[0][5]), d1 - 10.0, 0.002);  // governing: the seismic case
  EXPECT_DOUBLE_EQ(test::num(p[2][4]), length);
  EXPECT_NEAR(test::num(p[3][3]), m0, 0.002);
  EXPECT_NEAR(test::num(p[3][4]), m1, 0.002);
  EXPECT_EQ(test::num(p[7][6]), sections[2].z());
  EXPECT_EQ(test::num(p[7][5]), sections[2].i());
  // Safety factor of the design embedment: Mp / Ma down to the design tip, per case.
  const double tip_depth = 2.0 - (3.0 - length);
  EXPECT_NEAR(test::num(p[11][3]),
              round_to(normal_case.passive_moment(tip_depth) / normal_case.active_moment(tip_depth), 2),
              0.0051);
  EXPECT_NEAR(test::num(p[12][3]),
              round_to(seismic_case.passive_moment(tip_depth) / seismic_case.active_moment(tip_depth), 2),
              0.0051);
  // The trial table closes with the same factors beside the F each case must reach.
  EXPECT_EQ(t.check_method, 1);
  EXPECT_DOUBLE_EQ(t.fs[0], test::num(p[11][3]));
  EXPECT_DOUBLE_EQ(t.fs[1], test::num(p[12][3]));
  EXPECT_DOUBLE_EQ(t.required_f[0], 1.5);
  EXPECT_DOUBLE_EQ(t.required_f[1], 1.2);
  // The diagram ends at the virtual seabed and holds the maximum moment at entry n.
  ASSERT_EQ(sik.diagrams.size(), 2u);
  EXPECT_NEAR(sik.diagrams[0].rows[sik.diagrams[0].n][2], m0, 0.002);

  // NEIRE.DAT as the tie-member engine takes it: the tie reactions and the virtual seabeds.
  const Dat dat = read_dat(file("NEIRE.DAT"), 1, 2);
  EXPECT_NEAR(dat.reactions[0].tie, normal_case.tie(), 0.001);
  EXPECT_NEAR(dat.reactions[1].tie, seismic_case.tie(), 0.001);
  EXPECT_DOUBLE_EQ(dat.seabed_levels[0], 2.0 - 12.5);
  EXPECT_DOUBLE_EQ(dat.seabed_levels[1], 2.0 - 14.0);

  // Exports: top and tip, the corroded area, pi/3 / beta, then the passive rows.
  for (int c = 0; c < 2; ++c) {
    const auto lines = *platform::read_lines(dir_ / ("EXP_ENK" + std::to_string(c) + ".DAT"));
    ASSERT_EQ(lines.size(), 4u + 2 * 20) << c;
    EXPECT_EQ(lines[0], "3.000000");
    EXPECT_DOUBLE_EQ(std::atof(lines[1].c_str()), 3.0 - length);
    // Area scaled by Z / z0 rounded to two decimals.
    const Section& s = sections[2];
    EXPECT_NEAR(std::atof(lines[2].c_str()), round_to(s.area * round_to(s.z() / s.z0, 2), 1), 1e-9);
    const double ei = 200.0 * 1e6 * s.i() * 1e-8;  // kN m2/m
    const double beta = round_to(std::pow(30000.0 / 4.0 / ei, 0.25), 3);
    EXPECT_NEAR(std::atof(lines[3].c_str()), 1.0471975511965976 / beta, 1e-6);
    const double b = c == 0 ? normal_case.b : seismic_case.b;
    EXPECT_EQ(lines[4], "-8.000000,0.000000");
    EXPECT_EQ(lines[6], "-9.000000," + format_real(b));
  }

  // The run-information file is written back with the engine's own start time.
  frame::RunInfo back;
  ASSERT_TRUE(frame::parse_cal_data(file("CAL_DATA.INF"), back));
  EXPECT_EQ(back.title, "試験");
  EXPECT_LT(back.year, 100);
}


TEST_F(NeireRun, OneCaseWithGivenTip) {
  set_item(4, "1");
  set_item(17, "1.0");   // sheet-pile top level
  set_item(37, "1");     // tip given ...
  set_item(38, "-18.5"); // ... at this level
  ASSERT_EQ(run(), 0) << errors();

  // The first section fails on stress (normal case only), the second passes.
  const TrialTable t = read_trials(file("NEIRE.TRL"));
  EXPECT_EQ(t.cases, 1);
  ASSERT_EQ(t.trials.size(), 2u);
  EXPECT_EQ(file("NEIRE.TRL").find("ZSGM2"), std::string::npos);
  const double m0 = normal_case.max_moment();
  EXPECT_NEAR(t.trials[0].stress[0], stress(m0, sections[0].z()), 0.051);
  EXPECT_GT(t.trials[0].stress[0], 180.0);
  EXPECT_NEAR(t.trials[1].stress[0], stress(m0, sections[1].z()), 0.051);
  EXPECT_LE(t.trials[1].stress[0], 180.0);
  EXPECT_EQ(t.trials[1].name, sections[1].name);
  // Whatever the computed embedment, the design length runs to the given tip.
  EXPECT_NEAR(t.embedment[0], 2.0 - normal_case.balance_depth(1.5), 0.002);
  EXPECT_DOUBLE_EQ(t.embedment[1], 999.9);
  EXPECT_DOUBLE_EQ(t.embedment[2], -18.5);
  // The given tip's own safety factor, case 1 left at 0 with one case.
  const double given_depth = 2.0 + 18.5;
  EXPECT_EQ(t.check_method, 1);
  EXPECT_NEAR(t.fs[0], round_to(normal_case.passive_moment(given_depth) / normal_case.active_moment(given_depth), 2),
              0.0051);
  EXPECT_DOUBLE_EQ(t.required_f[0], 1.5);
  EXPECT_DOUBLE_EQ(t.fs[1], 0.0);
  EXPECT_DOUBLE_EQ(t.required_f[1], 0.0);

  const Sik sik = read_sik(file("NEIRE.SIK"));
  EXPECT_EQ(sik.cases, 1);
  EXPECT_DOUBLE_EQ(test::num(sik.decision[2][4]), 19.5);  // length rounded: 1.0 + 18.5
  EXPECT_DOUBLE_EQ(test::num(sik.decision[3][1]), 19.5);  // design length
  EXPECT_DOUBLE_EQ(test::num(sik.decision[3][2]), -18.5);
  for (int k = 3; k < 6; ++k) EXPECT_DOUBLE_EQ(test::num(sik.decision[1][k]), 999.9);
  EXPECT_DOUBLE_EQ(test::num(sik.decision[0][4]), 0.0);

  const Dat dat = read_dat(file("NEIRE.DAT"), 1, 1);
  EXPECT_EQ(dat.reactions.size(), 1u);
  EXPECT_TRUE(fs::exists(dir_ / "EXP_ENK0.DAT"));
  EXPECT_FALSE(fs::exists(dir_ / "EXP_ENK1.DAT"));
  EXPECT_EQ(platform::read_lines(dir_ / "EXP_ENK0.DAT")->at(1), "-18.500000");
}

// A coefficient of subgrade reaction of 0 says that no slip-circle data are wanted: the run
// goes on without the exports, and exports of an earlier run do not survive it.
TEST_F(NeireRun, NoSubgradeCoefficientWritesNoExport) {
  set_item(45, "0");
  ASSERT_TRUE(platform::write_bytes(dir_ / "exp_enk1.dat", "stale\r\n"));
  ASSERT_EQ(run(), 0) << errors();
  EXPECT_TRUE(fs::exists(dir_ / "NEIRE.DAT"));
  for (const char* name : {"EXP_ENK0.DAT", "EXP_ENK1.DAT", "exp_enk1.dat"}) {
    EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  }
}

// The deflection-curve hand calculation: the wall of case 0 down to 25 m; the lower end l
// where the end slope of the beam 0 .. l vanishes, integral_0^l p t (l^2 - t^2) dt = 0.
struct Curve {
  double a = 6.0, b = 30.0, H = 10.0;
  double slope_condition(double l) const {
    auto cubic = [&](double t) { return l * l * t * t * t / 3 - std::pow(t, 5) / 5; };
    auto square = [&](double t) { return l * l * t * t / 2 - std::pow(t, 4) / 4; };
    return a * (cubic(H) - cubic(0)) + (a - b) * (cubic(l) - cubic(H)) +
           b * H * (square(l) - square(H));
  }
  double zero() const {
    return bisect([&](double l) { return slope_condition(l); }, H + 1e-6, 25.0);
  }
  double tie(double l) const {
    const double load = a * H * H / 2 + (a - b) * (l * l - H * H) / 2 + b * H * (l - H);
    const double m0 = a * H * H * H / 3 + (a - b) * (l * l * l - H * H * H) / 3 +
                      b * H * (l * l - H * H) / 2;
    return load - m0 / l;
  }
  double moment(double z, double T) const {
    if (z <= H) return T * z - a * z * z * z / 6;
    auto first = [&](double t) { return z * t * t / 2 - t * t * t / 3; };
    auto second = [&](double t) { return z * t - t * t / 2; };
    return T * z - a * H * H / 2 * (z - 2 * H / 3) - (a - b) * (first(z) - first(H)) -
           b * H * (second(z) - second(H));
  }
};

TEST_F(NeireRun, DeflectionCurveOneCase) {
  if (!has_choice_program()) GTEST_SKIP() << "GORVANT is not built in the program folder";
  use_deflection_loads();
  ASSERT_EQ(run(), 0) << errors();

  const Curve w;
  const double l = w.zero();
  const double D = round_to(1.2 * (l - 10.0), 3);
  const double length = std::ceil((3.0 - (-8.0 - D)) / 0.5) * 0.5;
  const TrialTable t = read_trials(file("NEIRE.TRL"));
  EXPECT_NEAR(t.embedment[0], -8.0 - D, 0.002);
  EXPECT_DOUBLE_EQ(t.embedment[1], 0.0);  // 999.9 - 999.9 with one case
  EXPECT_DOUBLE_EQ(t.embedment[2], 3.0 - length);
  // The check of the deflection-curve embedment compares those levels: only the method.
  EXPECT_TRUE(t.ends_with_embedment);
  EXPECT_EQ(t.check_method, 2);
  // The maximum moment where the shear T - a z^2 / 2 vanishes (the first of the two
  // zeros, the larger moment, which the choice program takes without an answer).
  const double T = w.tie(l);
  const double z = std::sqrt(2 * T / w.a);
  ASSERT_FALSE(t.trials.empty());
  EXPECT_NEAR(t.trials.back().moment[0], T * z - w.a * z * z * z / 6, 0.05);

  const Sik sik = read_sik(file("NEIRE.SIK"));
  EXPECT_EQ(sik.method, 2);
  const Dat dat = read_dat(file("NEIRE.DAT"), 2, 1);
  EXPECT_NEAR(dat.reactions[0].tie, T, 0.01);
  // The tie-member engine starts its collapse line at the first zero of the moment below
  // the maximum.
  const double zero = bisect([&](double d) { return w.moment(d, T); }, z, l - 1e-6);
  EXPECT_NEAR(dat.seabed_levels[0], 2.0 - zero, 0.002);
}

TEST_F(NeireRun, ScriptedAnswersDriveEveryQuestion) {
  struct Case {
    const char* what;
    std::function<void(NeireRun&)> setup;
    const char* answers;
    int exit_code;
    bool needs_choice;
  };
  const std::vector<Case> cases = {
      // Deflection tip above the free-earth-support tip (F = 0.5 on the curve): the warning
      // asks; No and then OK on the end confirmation stops, Cancel there goes on.
      {"shorter curve, stop", [](NeireRun& r) { r.use_deflection_loads(); r.set_item(11, "0.5"); },
       "no,ok", 1, true},
      {"shorter curve, cancel the stop",
       [](NeireRun& r) { r.use_deflection_loads(); r.set_item(11, "0.5"); }, "no,cancel", 0, true},
      {"shorter curve, go on", [](NeireRun& r) { r.use_deflection_loads(); r.set_item(11, "0.5"); },
       "yes", 0, true},
      // Corrosion of 3 mm beyond the table's 2 mm for the chosen section.
      {"corrosion, stop", [](NeireRun& r) { r.set_item(29, "0.3"); }, "no", 1, false},
      {"corrosion, go on", [](NeireRun& r) { r.set_item(29, "0.3"); }, "yes", 0, false},
      // Rowe's similarity number above 15000.
      {"similarity number, stop",
       [](NeireRun& r) { r.set_item(7, " 1"); r.set_item(36, "200.0"); }, "no", 1, false},
      {"similarity number, go on",
       [](NeireRun& r) { r.set_item(7, " 1"); r.set_item(36, "200.0"); }, "yes", 0, false},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare("_" + std::to_string(k++));
    if (c.needs_choice && !has_choice_program()) continue;
    c.setup(*this);
    EXPECT_EQ(run(c.answers), c.exit_code) << errors();
    // A stop leaves no reactions for the tie-member engine.
    EXPECT_EQ(fs::exists(dir_ / "NEIRE.DAT"), c.exit_code == 0);
  }
}

TEST_F(NeireRun, RoweReductionOfMomentsAndTies) {
  set_item(7, " 1");
  set_item(36, "200.0");
  ASSERT_EQ(run("yes"), 0) << errors();
  // rho = H^4 / (E I) with E in MN/m2 and I in m4/m, omega = 200 rho; moments and ties
  // times the factors A omega^-0.2 + B of the normal and the seismic curves.
  auto omega = [](double i0) {
    const double rho = round_to(std::pow(10.0, 4) / 200.0 / 1000.0 / i0 / 1e-8, 3);
    return round_to(200.0 * rho, 3);
  };
  auto factor = [](double A, double B, double w) { return round_to(A * std::pow(w, -0.2) + B, 4); };
  const TrialTable t = read_trials(file("NEIRE.TRL"));
  ASSERT_EQ(t.trials.size(), 2u);  // the reduced moments let the second section pass
  for (std::size_t i = 0; i < 2; ++i) {
    const double w = omega(sections[i].i0);
    EXPECT_NEAR(t.trials[i].moment[0],
                round_to(normal_case.max_moment() * factor(3.8625, 0.2255, w), 3), 0.002);
    EXPECT_NEAR(t.trials[i].moment[1],
                round_to(seismic_case.max_moment() * factor(4.5647, 0.1329, w), 3), 0.002);
  }
  const double w = omega(sections[1].i0);
  const Dat dat = read_dat(file("NEIRE.DAT"), 1, 2);
  EXPECT_NEAR(dat.reactions[0].tie, round_to(normal_case.tie() * factor(1.8259, 0.6232, w), 3),
              0.0011);
  EXPECT_NEAR(dat.reactions[1].tie, round_to(seismic_case.tie() * factor(2.3174, 0.5514, w), 3),
              0.0011);
}

TEST_F(NeireRun, GoverningEmbedmentAfterRoweCheckOfBothCases) {
  // Free earth support alone makes the normal case the deeper one (seismic F = 1.0), but
  // Rowe's least embedment ratio deepens the seismic case past it: the seismic case must
  // govern the design length.
  set_item(7, " 1");
  set_item(10, "1.0");
  set_item(14, "0.1");
  set_item(36, "20.0");
  ASSERT_EQ(run(), 0) << errors();
  const double D0 = normal_case.balance_depth(1.5) - 10.0;
  const double D1 = seismic_case.balance_depth(1.0) - 10.0;
  ASSERT_GT(D0, D1);
  // The third section is adopted; its omega with I before corrosion.
  const double rho0 = round_to(1e4 / 200.0 / 1000.0 / sections[2].i0 / 1e-8, 3);
  const double w0 = round_to(20.0 * rho0, 3);
  const double ratio0 = round_to(4.9510 * std::pow(w0, -0.2) - 0.2486, 4);
  const double ratio1 = round_to(5.0916 * std::pow(w0, -0.2) - 0.2591, 4);
  const double need0 = D0 / 10.0 >= ratio0 ? D0 : round_to(10.0 * ratio0, 3);
  const double need1 = D1 / 10.0 >= ratio1 ? D1 : round_to(10.0 * ratio1, 3);
  ASSERT_GT(need1, need0);
  const double length = std::ceil((3.0 + 8.0 + need1) / 0.1 - 1e-9) * 0.1;

  const TrialTable t = read_trials(file("NEIRE.TRL"));
  ASSERT_FALSE(t.trials.empty());
  EXPECT_EQ(t.trials.back().name, sections[2].name);
  EXPECT_NEAR(t.embedment[2], 3.0 - length, 1e-6);
  const Sik sik = read_sik(file("NEIRE.SIK"));
  EXPECT_NEAR(test::num(sik.decision[0][5]), need1, 0.0011);  // governing embedment
  EXPECT_EQ(sik.rowe[6][4], "1");                             // governing case index
  EXPECT_NEAR(test::num(sik.rowe[6][8]), need1, 0.0011);
}

TEST_F(NeireRun, TrialTableKeepsEveryTriedSection) {
  // More sections tried than the results dialog and the summary report have room for
  // (31 and 30): every one stays in the file, the adopted one last.
  platform::TextWriter yaita;
  yaita.line("# 試験用: 34断面が応力で不合格、35番目が合格");
  for (int k = 1; k <= 35; ++k) {
    const double z0 = k < 35 ? 2000.0 + 10 * k : 6000.0;
    yaita.line(platform::c_format("%d,\"試験断面%02d\",%.0f,0,0,0,0,0,150,60000,100,2.0,600,200.0",
                                  k, k, z0));
  }
  ASSERT_TRUE(yaita.write(dir_ / "YAITA.D01"));
  set_item(4, "1");
  ASSERT_EQ(run(), 0) << errors();
  const TrialTable t = read_trials(file("NEIRE.TRL"));
  ASSERT_EQ(t.trials.size(), 35u);
  for (int k = 0; k < 34; ++k) EXPECT_GT(t.trials[k].stress[0], 180.0) << k;
  EXPECT_EQ(t.trials.back().name, "試験断面35");
  EXPECT_LE(t.trials.back().stress[0], 180.0);
  EXPECT_TRUE(t.ends_with_embedment);
}

TEST_F(NeireRun, FailuresEndWithAnErrorBoxAndExitCodeOne) {
  struct Case {
    const char* what;
    std::function<void(NeireRun&)> setup;
    const char* text;
  };
  const std::vector<Case> cases = {
      {"no loads", [](NeireRun& r) { fs::remove(r.dir_ / "GAIRYOK.DAT"); },
       "(ERROR)-外力データファイル(GAIRYOK.DAT)がオープンできません."},
      {"no switch file", [](NeireRun& r) { fs::remove(r.dir_ / "T_PROGSW.DAT"); },
       "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません."},
      {"loads cut short",
       [](NeireRun& r) {
         const std::string bytes = r.file("GAIRYOK.DAT");
         ASSERT_TRUE(platform::write_bytes(r.dir_ / "GAIRYOK.DAT", bytes.substr(0, bytes.size() / 2)));
       },
       "GAIRYOK.DAT"},
      {"every section corroded away", [](NeireRun& r) { r.set_item(29, "50.0"); },
       "(ERROR)-腐食が大きすぎて腐食後の矢板の断面性能が計算できません."},
      {"choice program missing",
       [](NeireRun& r) {
         r.use_deflection_loads();
         fs::remove(r.dir_ / "GORVANT");
       },
       "(ERROR)-選択プログラム(GORVANT)が起動できません."},
      {"choice outside the candidates",
       [](NeireRun& r) {
         r.use_deflection_loads();
         r.env_["KRQ_CHOICE"] = "5";
       },
       "(ERROR)-選択番号(5)が候補の範囲"},
      {"reactions cannot be written",
       [](NeireRun& r) {
         fs::remove(r.dir_ / "NEIRE.DAT");
         fs::create_directories(r.dir_ / "NEIRE.DAT" / "x");
       },
       "(ERROR)-根入れデータファイル(NEIRE.DAT)が作成できません."},
  };
  int k = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    prepare("_" + std::to_string(k++));
    if (!has_choice_program() && std::string(c.what).find("choice") != std::string::npos) continue;
    // The outputs of an earlier run, whole as far as anyone can tell.
    const char* outputs[] = {"NEIRE.SIK", "neire.trl", "NEIRE.DAT", "EXP_ENK0.DAT", "EXP_ENK1.DAT"};
    for (const char* o : outputs) ASSERT_TRUE(platform::write_bytes(dir_ / o, "earlier run\r\n"));
    c.setup(*this);
    EXPECT_EQ(run(), 1);
    EXPECT_NE(errors().find(c.text), std::string::npos) << errors();
    // None of them is left to be taken for this run's, nor truncated to nothing; an engine
    // that refused its input leaves no output at all.
    const bool refused_input = std::string(c.what) != "reactions cannot be written";
    for (const char* o : outputs) {
      if (!fs::is_regular_file(dir_ / o)) continue;
      EXPECT_FALSE(refused_input) << o;
      EXPECT_NE(file(o), "earlier run\r\n") << o;
      EXPECT_NE(file(o), "") << o;
    }
    // The run-information file keeps the desktop program's contents.
    frame::RunInfo back;
    ASSERT_TRUE(frame::parse_cal_data(file("CAL_DATA.INF"), back));
    EXPECT_EQ(back.year, 2026);
  }
}

}  // namespace
}  // namespace krq::embedment
