// TRASOK as a real process after the real HIKAE: HIKAE.CAL from the desktop program's
// writer, NEIRE.DAT from the embedment engine's writers with chosen reactions, a
// hand-written TNZITA.DAT. The pages are checked against themselves and against HIKAE.TRL,
// the other file of the same HIKAE run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/anchorage_report/readers.hpp"
#include "krq/core/calc_input.hpp"
#include "krq/core/project_data.hpp"
#include "krq/embedment/writers.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/process.hpp"
#include "krq/report/reader.hpp"

namespace krq::anchorage_report {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

constexpr double kPi = 3.14159265358979323846;
// Both folders come from the build as macros; SetUp copies the two programs and the catalogue
// files from them.
const fs::path program_dir = KRQ_PROGRAM_DIR;
const fs::path data_dir = fs::path(KRQ_SOURCE_DIR) / "data";

// Two blocks, one for each case: a row count, then that many rows. The first pair on a row runs on
// from the row above: -1 to -4, -4 to -8, -8 to -35. prepare cuts the list after the first block
// for a one-case run.
const std::vector<std::string> tnzita_two = {
    "3",
    "-1.000000 -4.000000 50.000000 60.000000",
    "-4.000000 -8.000000 40.000000 50.000000",
    "-8.000000 -35.000000 62.000000 58.000000",
    "2",
    "-1.000000 -6.000000 35.000000 45.000000",
    "-6.000000 -35.000000 30.000000 40.000000"};

// A deck bottom at -1.0 m, design seabed at -10.0 m, a tie rod of SS400 over 2.0 m with 50
// years at 0.02 mm/year, the wale at 0.03 mm/year, two soil layers.
core::ProjectData tie_project() {
  // The test overrides the case selection, tie kind, rates and rod steel from case to case; the
  // rest stays fixed. With a load width of 2.0 and no inclination, reactions of 85 and 120 kN/m
  // give tensions of 170 and 240 kN.
  core::ProjectData p;
  core::BasicConditions& b = p.basic;
  b.roundingRule = 1;
  b.designStandard = 1;
  b.caseSelection = 2;
  b.rwlSeismicHandling = 1;
  b.cohesionDatumLevel = -10.0;
  b.surcharge[0][0] = 20.0;
  b.surcharge[1][0] = 10.0;
  b.rwl = 1.33;
  b.designSeabedLevel = -10.0;
  b.waterUnitWeight = 10.1;
  b.designSeismicCoef = 0.15;
  b.apparentCoefMethod = 1;
  b.apparentSeismicCoef = 0.25;
  b.activeFailureAngle[0] = 45.0;
  b.activeFailureAngle[1] = 40.0;
  b.deckBottomLevel = -1.0;
  b.pressureLowerLimitLevel = -35.0;
  p.sheetPile.method = 1;
  p.sheetPile.corrodedSectionMethod = 1;
  p.tie.kind = 1;
  p.tie.rodSteel = 1;
  p.tie.loadWidth = 2.0;
  p.tie.inclination = 0.0;
  p.tie.tieServiceYears = 50;
  p.tie.tieCorrosionRate = 0.02;
  p.tie.waleServiceYears = 50;
  p.tie.waleCorrosionRate = 0.03;
  p.catalogue.tieCount = {20, 13, 18, 14};
  p.catalogue.waleCount = 13;
  p.piles.collapseStart = 1;
  core::SoilLayerTable& s = p.soil.soil1;
  s.layerCount = 2;
  s.topLevel[0] = 3.0;
  s.gammaT[0] = 18.0;
  s.gammaSat[0] = 20.0;
  s.soilKind[0] = 0;
  s.phi[0] = 30.0;
  s.topLevel[1] = -10.0;
  s.gammaT[1] = 16.0;
  s.gammaSat[1] = 16.5;
  s.soilKind[1] = 1;
  s.c0[1] = 30.0;
  s.cohesionGradient[1] = 1.8;
  return p;
}

// strtod skips the leading blanks of a padded field, so " 170.000" reads as 170. Text without a
// number gives 0 and no error.
double num(const std::string& s) { return std::strtod(s.c_str(), nullptr); }

// The values of the last line of HIKAE.TRL with the key, split at commas (quotes kept).
std::vector<std::string> last_trl(const std::string& utf8, const std::string& key) {
  // Refilled at each matching line, so what remains belongs to the last one. With no match it
  // stays empty, and a caller's at() throws, which fails the test.
  std::vector<std::string> found;
  std::size_t at = 0;
  while (at < utf8.size()) {
    std::size_t end = utf8.find('\n', at);
    if (end == std::string::npos) end = utf8.size();
    std::string line = utf8.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    at = end + 1;
    // The comma is part of the comparison, so a longer key that begins with the same letters does
    // not match.
    if (line.rfind(key + ",", 0) != 0) continue;
    found.clear();
    std::string cur;
    bool quoted = false;
    for (char c : line.substr(key.size() + 1)) {
      // Quotes switch the splitting off and stay in the value: "A,B",5 gives the two values "A,B",
      // still quoted, and 5.
      if (c == '"') quoted = !quoted;
      if (c == ',' && !quoted) {
        found.push_back(cur);
        cur.clear();
      } else {
        cur += c;
      }
    }
    // No comma follows the last value, so it is added after the loop.
    found.push_back(cur);
  }
  return found;
}

// One run of the two programs. kind is the tie kind 1-4 and cases the case count 1 or 2; corrosion
// off sets both rates to zero; answers go to HIKAE alone.
struct Case {
  const char* what;
  int kind;
  int cases;
  bool corrosion;
  const char* answers = "";
  bool starve = false;  // only the two smallest members and wale sections may be chosen
};

// Gives each test its own folder with the programs, the catalogues and CAL_DATA.INF. A full run
// calls prepare, then HIKAE, then TRASOK, since each step reads files the one before it wrote.
class TrasokProgram : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : {"HIKAE", "TRASOK"}) fs::copy_file(program_dir / p, dir.path() / p);
    for (const char* f : {"TIRDD.DAT", "TIBL.DAT", "TIKBL.DAT", "TIROP.DAT", "HROKS.DAT"}) {
      fs::copy_file(data_dir / f, dir.path() / f);
    }
    dir.write_bytes("CAL_DATA.INF", frame::format_cal_data(test::test_run_info()));
  }

  // Writes the three files made anew for each HIKAE run. The number of reactions is the number of
  // cases and must agree with the case selection in p.
  void prepare(const core::ProjectData& p, const std::vector<double>& reactions) {
    dir.write_bytes("HIKAE.CAL", core::format_hikae_cal(p));
    // Set before the embedment writers are used, from the same deck bottom level that goes into
    // HIKAE.CAL.
    frame::set_reference_level(p.basic.deckBottomLevel);
    embedment::output_file out("NEIRE.DAT", "x");
    for (std::size_t c = 0; c < reactions.size(); ++c) {
      embedment::load_table t;
      t.rows.resize(2);
      // The two rows meet at depth 3.0 and the second ends at 9.0, the depth of the virtual seabed
      // below. From the deck bottom at -1.0 that is the design seabed at -10.0.
      t.rows[0].depth[1] = t.rows[1].depth[0] = 3.0;
      t.rows[1].depth[1] = 9.0;
      t.tie = reactions[c];
      write_load_table(out, t, 1, embedment::case_caption("$ 矢板反力データ", static_cast<int>(c)));
    }
    // A loop of its own, because the load tables of all cases come before the first seabed record.
    for (std::size_t c = 0; c < reactions.size(); ++c) {
      embedment::virtual_seabed_record v;
      v.seabed_depth = 9.0;
      write_virtual_seabed(out, v, "$ 仮想海底面データ");
    }
    out.write(dir.path() / "NEIRE.DAT");
    std::vector<std::string> tnzita = tnzita_two;
    // Four lines are the row count of 3 and its three rows, the whole first block.
    if (reactions.size() == 1) tnzita.resize(4);
    dir.write_bytes("TNZITA.DAT", test::cp932_lines(tnzita));
  }

  platform::ProcessOutcome run(const char* program, const std::string& answers = "") {
    platform::ProcessOptions o;
    o.working_dir = dir.path();
    // Nothing can be typed into the process: its input is null, and replies to its questions come
    // from KRQ_ANSWERS.
    o.null_stdin = true;
    // Both programs write to the same file, so errors() belongs right after the run it is asked
    // about.
    o.stderr_file = dir.path() / "stderr.txt";
    o.extra_env["KRQ_ANSWERS"] = answers;
    return platform::run_and_wait(dir.path() / program, {}, o);
  }
  std::string errors() const { return dir.bytes("stderr.txt"); }
  report::ChapterRecord chapter(const char* name) const {
    // A chapter that cannot be read is recorded as a failure and returned as an empty record, so
    // the optional is not dereferenced while empty.
    auto rec = report::read_chapter_file(dir.path() / name);
    EXPECT_TRUE(rec) << name;
    return rec ? *rec : report::ChapterRecord{};
  }

  TempDir dir;
};

// Applies the rule of the report, equality passes, to numbers taken or worked out from the page.
// The report judges unrounded values, so the test data must keep clear of the limit by more than
// the rounding.
void expect_check(const std::map<int, std::string>& f, int mark, int verdict, double value,
                  double limit) {
  const bool ok = value <= limit;
  EXPECT_EQ(f.at(mark), ok ? " ≦ " : " ＞ ");
  EXPECT_EQ(f.at(verdict), ok ? "OK" : "OUT");
}

// Takes nine set-ups through both programs in one folder, then works the printed results out again
// from other printed numbers and compares the choices made with HIKAE.TRL.
TEST_F(TrasokProgram, ReportsWhatTheRealHikaeWrote) {
  const std::vector<Case> cases = {
      {"tie rod, one case, no corrosion", 1, 1, false},
      {"tie rod, two cases, corrosion, second pass", 1, 2, true},
      {"タイブル, one case", 2, 1, true},
      {"タイブル, two cases", 2, 2, true},
      {"タイケーブル, one case", 3, 1, false},
      {"タイケーブル, two cases", 3, 2, true},
      {"タイロープ, one case", 4, 1, true},
      {"タイロープ, two cases", 4, 2, false},
      {"no rod or wale passes, the warnings answered to go on", 1, 2, true, "yes,yes", true},
  };
  const char* kind_names[] = {"", "タイロッド", "タイブル", "タイケーブル", "タイロープ"};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    // The cases share a folder; without this, a file left by the case before could pass for output
    // of this one.
    for (const char* f : {"DQBL3010.PDT", "DQBL3020.PDT", "PRT_NO.DAT", "HIKAE.SIK"}) {
      fs::remove(dir.path() / f);
    }
    core::ProjectData p = tie_project();
    p.basic.caseSelection = k.cases;
    p.tie.kind = k.kind;
    if (!k.corrosion) {
      p.tie.tieCorrosionRate = 0.0;
      p.tie.waleCorrosionRate = 0.0;
    }
    // With only entries 1 and 2 selectable, neither a rod nor a wale is strong enough. HIKAE then
    // asks twice whether to go on, hence "yes,yes".
    if (k.starve) {
      p.tie.rodSteel = 3;
      for (auto* flags : {&p.catalogue.tieSelected[0], &p.catalogue.waleSelected}) {
        flags->fill(0);
        (*flags)[1] = (*flags)[2] = 1;
      }
    }
    prepare(p, k.cases == 2 ? std::vector<double>{85.0, 120.0} : std::vector<double>{85.0});
    // An assertion, not an expectation: without HIKAE's files the rest of the case would have
    // nothing to check.
    ASSERT_TRUE(run("HIKAE", k.answers).success()) << errors();
    const auto outcome = run("TRASOK");
    ASSERT_TRUE(outcome.success()) << errors();
    EXPECT_EQ(dir.bytes("PRT_NO.DAT"), "4\r\n");
    for (const auto& f : report::check_folder(dir.path())) ADD_FAILURE() << to_string(f);

    // The reader takes the real file to its last line.
    {
      frame::BoxRecorder boxes;
      // Returning at all shows that the line layout fits, since the reader stops on a missing,
      // surplus or trailing value.
      const hikae_sik s = read_hikae_sik(dir.path());
      EXPECT_EQ(s.header.case_count, k.cases);
      EXPECT_EQ(s.header.tie_kind, k.kind);
    }

    const bool two = k.cases == 2;
    const std::string kind = kind_names[k.kind];
    const std::string trl = platform::to_utf8(dir.bytes("HIKAE.TRL"));
    const auto tie = chapter("DQBL3010.PDT");
    EXPECT_EQ(tie.title, kind + "の検討");
    const auto tension = test::form_fields(tie, two ? "TAIZAI1.PFM" : "TAIZAI2.PFM");
    ASSERT_FALSE(tension.empty());
    EXPECT_EQ(tension.at(99), kind + "の張力");
    // In a one-case chapter the seismic fields must be absent, not merely blank.
    EXPECT_EQ(tension.count(1), two ? 1u : 0u);
    EXPECT_EQ(tension.count(5), two ? 1u : 0u);
    // The spacing is used again further down for the wale moment.
    const double l = num(tension.at(2)), alpha = num(tension.at(3));
    double T[2] = {0, 0};
    for (int c = 0; c < k.cases; ++c) {
      const double R = num(tension.at(c));
      T[c] = num(tension.at(4 + c));
      // The reaction may be off by 0.0005 from rounding, doubled by the spacing of 2.0, and the
      // tension by another 0.0005: together 0.0015.
      EXPECT_NEAR(T[c], l * R / std::cos(alpha * kPi / 180.0), 0.0015);
    }

    if (k.kind == 1) {
      const auto material = test::form_fields(tie, two ? "TAIROD1.PFM" : "TAIROD2.PFM");
      EXPECT_EQ(material.at(0), k.starve ? "高張力鋼４９０" : "ＳＳ４００");
      const auto corrosion = test::form_fields(tie, "TAIRODFS.PFM");
      // The loss on the diameter, 2 × 50 × 0.02 = 2.0 mm, from the rate and years set in
      // tie_project.
      const double c = k.corrosion ? 2 * 50 * 0.02 : 0.0;
      if (k.corrosion) {
        EXPECT_EQ(corrosion.at(5), " 2.00");
        EXPECT_NEAR(num(corrosion.at(5)), 2 * num(corrosion.at(4)) * num(corrosion.at(3)), 0.005);
      } else {
        EXPECT_TRUE(corrosion.empty());
      }
      const auto diameter = test::form_fields(tie, two ? "TAIROD3.PFM" : "TAIROD4.PFM");
      EXPECT_EQ(tie.figures(), std::vector<std::string>{two ? "TAIROD3.PZK" : "TAIROD4.PZK"});
      const double D = num(diameter.at(7));
      EXPECT_EQ(D, num(last_trl(trl, "T_ELM").at(0))) << "the last diameter tried";
      const auto stress = test::form_fields(tie, two ? "TAIROD5.PFM" : "TAIROD6.PFM");
      // The area left after corrosion: a 55 mm rod less 2 mm gives π × 53² / 4 = 2206.18 mm2.
      const double A = kPi * (D - c) * (D - c) / 4.0;
      EXPECT_NEAR(num(stress.at(2)), A, 0.0051);
      for (int cc = 0; cc < k.cases; ++cc) {
        // The factor turns kN into N: 170 kN on 2206.18 mm2 is 77.06 N/mm2. The page shows whole
        // numbers, which explains the tolerance of one half.
        const double sigma = 1000.0 * T[cc] / A;
        const double printed = num(stress.at(cc == 0 ? 4 : 9));
        EXPECT_NEAR(printed, sigma, 0.5 + 1e-6);
        const double limit = num(stress.at(cc == 0 ? 6 : 11));
        // Judged on the recomputed stress, because the printed one has lost its decimals.
        expect_check(stress, cc == 0 ? 5 : 10, cc == 0 ? 7 : 12, sigma, limit);
        if (k.starve) {
          EXPECT_EQ(stress.at(cc == 0 ? 7 : 12), "OUT");
        }
      }
      if (two && k.corrosion && !k.starve) {
        // The worked example: after the second pass 86 and 129 N/mm2, 55 mm.
        EXPECT_EQ(diameter.at(0), " 170.000");
        EXPECT_EQ(diameter.at(4), " 240.000");
        EXPECT_EQ(diameter.at(1), "  86");
        EXPECT_EQ(diameter.at(5), " 129");
        // The required diameter includes the corrosion loss: √(4 × 170000 / (π × 86)) = 50.17,
        // plus 2.00 gives 52.17. The seismic case gives 48.67 + 2.00 = 50.67, so the normal case
        // governs and 55 covers both.
        EXPECT_EQ(diameter.at(3), " 52.17");
        EXPECT_EQ(diameter.at(6), " 50.67");
        EXPECT_EQ(diameter.at(7), " 55");
        EXPECT_EQ(stress.at(2), " 2206.18");
        EXPECT_EQ(stress.at(4), "    77");
        EXPECT_EQ(stress.at(9), "   109");
        EXPECT_EQ(stress.at(7), "OK");
        EXPECT_EQ(stress.at(12), "OK");
      }
    } else {
      const auto check = test::form_fields(tie, two ? "TAIZAI3.PFM" : "TAIZAI4.PFM");
      EXPECT_EQ(check.at(0), kind + "は、次のものを用いる。");
      std::string name = last_trl(trl, "T_ELM").at(0);
      // HIKAE.TRL puts the name in quotes that the page does not show.
      name = name.substr(1, name.size() - 2);
      // Rebuilds the "%-20s" padding. The size is compared first because 20 minus a longer size
      // would wrap round in unsigned arithmetic.
      EXPECT_EQ(check.at(1), name + std::string(name.size() < 20 ? 20 - name.size() : 0, ' '));
      for (int c = 0; c < k.cases; ++c) {
        // Exact equality holds here because both fields print the same tension in the same format.
        EXPECT_EQ(num(check.at(c == 0 ? 7 : 11)), T[c]);
        expect_check(check, c == 0 ? 6 : 10, c == 0 ? 8 : 12, T[c], num(check.at(c == 0 ? 5 : 9)));
      }
    }

    const auto wale = chapter("DQBL3020.PDT");
    EXPECT_EQ(wale.title, "腹起こしの検討");
    const auto load = test::form_fields(wale, two ? "HROKS1.PFM" : "HROKS2.PFM");
    EXPECT_EQ(load.at(99), kind + "１本に作用する張力(kN)");
    const auto section = test::form_fields(wale, "HROKSMDS.PFM");
    std::string hroks = last_trl(trl, "HROKS").at(1);
    // The trail heads the section with "2[ ", which the page leaves out, so it is put back before
    // comparing.
    EXPECT_EQ("2[ " + section.at(0), hroks.substr(1, hroks.size() - 2)) << "the last section";
    const auto checks = test::form_fields(wale, two ? "HROKS3.PFM" : "HROKS4.PFM");
    const double Z = num(checks.at(2));
    for (int c = 0; c < k.cases; ++c) {
      const double Tw = num(load.at(c == 0 ? 0 : 3));
      // Moment from spacing and tension: 2.0 m and 170 kN give 34.0 kN·m.
      const double M = l * Tw / 10.0;
      EXPECT_NEAR(num(load.at(c == 0 ? 2 : 4)), M, 0.0015);
      EXPECT_NEAR(num(checks.at(c == 0 ? 3 : 9)), M, 0.0015);
      // 1e6 turns kN·m into N·mm and 1e3 turns cm3 into mm3; the printed modulus counts twice.
      const double sigma = M * 1e6 / (2 * Z * 1e3);
      const double printed = num(checks.at(c == 0 ? 5 : 11));
      // Z is printed to 0.1 cm3, so the stress worked from it may differ a little.
      EXPECT_NEAR(printed, sigma, 0.05 + sigma * 0.0005);
      // Unlike the rod check, this one takes the printed stress, which keeps one decimal.
      expect_check(checks, c == 0 ? 7 : 13, c == 0 ? 8 : 14, printed,
                   num(checks.at(c == 0 ? 6 : 12)));
      // The check line reads its numbers: "σ = … ≦ σa = … OK".
      EXPECT_EQ(checks.at(c == 0 ? 15 : 17), checks.at(c == 0 ? 5 : 11));
      EXPECT_EQ(checks.at(c == 0 ? 16 : 18), checks.at(c == 0 ? 6 : 12));
      if (k.starve) {
        EXPECT_EQ(checks.at(c == 0 ? 8 : 14), "OUT");
      }
    }
    int announced = 0;
    for (const auto& e : wale.entries) {
      // Keeps the count of the last "R" entry; a chapter without one leaves 0 and fails the
      // comparison below.
      if (e.code == 'R') announced = e.count;
    }
    EXPECT_EQ(announced, 8 + (k.corrosion ? 4 : 0) + (two ? 18 : 12));
    // The corrosion form must be there exactly when the rates are not zero.
    EXPECT_EQ(test::form_fields(wale, "HROKSFSK.PFM").empty(), !k.corrosion);
  }
}

TEST_F(TrasokProgram, FailuresEndWithExitCodeOneAndNoReportNumber) {
  // No HIKAE.SIK, and then no CAL_DATA.INF: each a box on standard error and exit code 1.
  auto outcome = run("TRASOK");
  // Told apart from the exit code, so that a program that could not be launched is not taken for
  // one that stopped with an error.
  ASSERT_TRUE(outcome.started);
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_NE(errors().find("HIKAE.SIK"), std::string::npos) << errors();
  EXPECT_FALSE(dir.exists("PRT_NO.DAT"));
  // Now both inputs are gone, and the message must name CAL_DATA.INF, because the job reads it
  // before HIKAE.SIK.
  fs::remove(dir.path() / "CAL_DATA.INF");
  outcome = run("TRASOK");
  EXPECT_EQ(outcome.exit_code, 1);
  EXPECT_NE(errors().find("CAL_DATA.INF"), std::string::npos) << errors();
  EXPECT_FALSE(dir.exists("PRT_NO.DAT"));
}

}  // namespace
}  // namespace krq::anchorage_report
