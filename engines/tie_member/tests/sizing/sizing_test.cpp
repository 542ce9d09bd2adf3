// Tie and wale sizing against hand calculations: the tie force per metre times the
// spacing, the rod diameter from the allowable stress plus the corrosion allowance, the
// wale as a continuous beam (M = R·l²/10) of two channels whose corroded modulus comes
// from the section's own dimensions; then the trial order, the strict comparisons, the
// warnings and the selections that leave nothing to try.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "../common/support.hpp"
#include "krq/tie_member/sizing.hpp"

namespace krq::tie_member {
namespace {

using platform::BoxAnswer;
using test::EngineTest;
using test::TempDir;
using test::expect_stop;

constexpr double kPi = 3.14159265358979323846;

hikae_input base_input(int cases) {
  hikae_input in;
  in.case_count = cases;
  in.tie_kind = 1;
  in.rod_grade = 1;
  in.load_width = 2.0;
  in.tie_years = 50;
  in.tie_rate = 0.02;
  in.wale_years = 50;
  in.wale_rate = 0.03;
  in.tie_selection.all = true;
  in.wale_selection.all = true;
  return in;
}

std::vector<tie_rod_row> rods(std::vector<double> diameters) {
  std::vector<tie_rod_row> out;
  for (double d : diameters) out.push_back({std::to_string(d), d});
  return out;
}

// The shipped rod catalogue's diameters.
const std::vector<double> shipped_rods = {22, 25, 28, 32, 36, 38, 42, 46, 48, 50,
                                          55, 60, 65, 70, 75, 80, 85, 90, 95, 100};

// d = 2·sqrt(T / (π·σa)) + c with T in N.
double hand_diameter(double tension_kn, double allowable, double c) {
  return 2.0 * std::sqrt(tension_kn * 1000.0 / (kPi * allowable)) + c;
}

std::vector<std::string> lines_with(const std::vector<std::string>& lines, const char* key) {
  std::vector<std::string> out;
  for (const auto& l : lines) {
    if (l.rfind(key, 0) == 0) out.push_back(l);
  }
  return out;
}

class TieSizing : public EngineTest {};

TEST_F(TieSizing, TieTensionIsForcePerMetreTimesSpacingAlongTheTie) {
  // 85 kN/m over 2.0 m is 170 kN; inclined 20 degrees the tie carries 170 / cos 20°.
  EXPECT_DOUBLE_EQ(tie_tension(2.0, 85.0, 0.0), 170.0);
  EXPECT_NEAR(tie_tension(2.0, 85.0, 20.0), 170.0 / std::cos(20.0 * kPi / 180.0), 0.0005);
  EXPECT_NEAR(tie_tension(2.0, 85.0, 20.0), 180.910, 0.0005);
  expect_stop([] { tie_tension(2.0, 85.0, 90.0); }, boxes,
              "(ERROR)-タイ材の傾斜角(90度)では張力が計算できません.");
}

TEST_F(TieSizing, ThickSs400RodIsChosenAgainAtTheLowerAllowables) {
  // R = 85 and 120 kN/m, l = 2.0 m, 50 years at 0.02 mm/year: c = 2.0 mm.
  const hikae_input in = base_input(2);
  const double reaction[2] = {85.0, 120.0};
  trial_table trials;
  const tie_rod_check r = size_tie_rod(in, reaction, rods(shipped_rods), trials);

  EXPECT_DOUBLE_EQ(r.allowance, 2.0);
  EXPECT_DOUBLE_EQ(r.tension[0], 170.0);
  EXPECT_DOUBLE_EQ(r.tension[1], 240.0);
  // First pass at 94 / 141 N/mm2: d = 49.99 mm governs, so 50 mm; over 40 mm SS400 is
  // checked again at 86 / 129 N/mm2: d = 52.17 and 50.67 mm, so 55 mm.
  EXPECT_NEAR(hand_diameter(170.0, 94.0, 2.0), 49.99, 0.005);
  EXPECT_EQ(r.passes, 2);
  EXPECT_NEAR(r.required[0], hand_diameter(170.0, 86.0, 2.0), 0.005);
  EXPECT_NEAR(r.required[1], hand_diameter(240.0, 129.0, 2.0), 0.005);
  EXPECT_DOUBLE_EQ(r.diameter, 55.0);
  EXPECT_TRUE(r.passed);
  EXPECT_DOUBLE_EQ(r.allowable[0], 86.0);
  EXPECT_DOUBLE_EQ(r.allowable[1], 129.0);
  // Net area and stresses of the 55 mm rod after corrosion: A = π(55 − 2)²/4.
  const double area = kPi * 53.0 * 53.0 / 4.0;
  EXPECT_NEAR(r.area, area, 0.005);
  EXPECT_NEAR(r.stress[0], 170000.0 / area, 0.5);
  EXPECT_NEAR(r.stress[1], 240000.0 / area, 0.5);

  // The trial table holds the second pass alone, under a fresh head line, and ends with
  // the rod taken.
  const auto& t = trials.tie_lines;
  EXPECT_EQ(lines_with(t, "TIZAI"), std::vector<std::string>{"TIZAI,1,1,\"ＳＳ４００\""});
  EXPECT_EQ(t.front(), "TIZAI,1,1,\"ＳＳ４００\"");
  EXPECT_EQ(lines_with(t, "T_ELM").size(), 11u) << "22 mm up to 55 mm";
  EXPECT_EQ(t[t.size() - 3], "T_ELM,55,2206.18");
  EXPECT_EQ(t[t.size() - 2], "T_TA1,170.000,77,86,94,86");
  EXPECT_EQ(t.back(), "T_TA2,240.000,109,129,141,129");
}

TEST_F(TieSizing, RodGradesWithoutASecondPassAndThinSs400Rods) {
  struct Case {
    const char* what;
    int grade;
    double rn, rs;
    double normal, seismic;  // allowables
    int passes;
    double diameter;
    const char* last_ta1;
    std::vector<double> catalogue = shipped_rods;
  };
  // Stresses of the rod taken, 1000·T / (π(D − 2)²/4): 46 mm 111.8, 36 mm 187.2,
  // 32 mm under 60 kN 84.9, 50 mm 93.9 N/mm2.
  const std::vector<Case> cases = {
      // 130 / 195 N/mm2: d = 42.81 mm; no second pass whatever the diameter.
      {"high-tensile 490 over 40 mm", 3, 85, 120, 130, 195, 1, 46, "T_TA1,170.000,112,130,0,0"},
      {"high-tensile 740", 6, 85, 120, 216, 324, 1, 36, "T_TA1,170.000,187,216,0,0"},
      // SS400 with T = 60 kN: d = 30.51 mm, so 32 mm, and 32 mm is final.
      {"SS400 up to 40 mm", 1, 30, 20, 94, 141, 1, 32, "T_TA1,60.000,85,94,94,0"},
      // SS490 over 40 mm goes again at 102 / 153.
      {"SS490 over 40 mm", 2, 85, 120, 102, 153, 2, 50, "T_TA1,170.000,94,102,110,102"},
      // SS400 with T = 100 kN: d = 2·sqrt(100000 / (π·94)) + 2 = 38.80 mm, so a rod of
      // exactly 40 mm, which is not over 40 mm: final at 100000 / 1134.11 = 88 N/mm2.
      {"SS400 of exactly 40 mm", 1, 50, 60, 94, 141, 1, 40, "T_TA1,100.000,88,94,94,0", {38, 40, 42}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    hikae_input in = base_input(2);
    in.rod_grade = k.grade;
    const double reaction[2] = {k.rn, k.rs};
    trial_table trials;
    const tie_rod_check r = size_tie_rod(in, reaction, rods(k.catalogue), trials);
    const double governing = std::max(hand_diameter(2.0 * k.rn, k.normal, 2.0),
                                      hand_diameter(2.0 * k.rs, k.seismic, 2.0));
    EXPECT_NEAR(std::max(r.required[0], r.required[1]), governing, 0.005);
    EXPECT_EQ(r.passes, k.passes);
    EXPECT_DOUBLE_EQ(r.diameter, k.diameter);
    const auto ta1 = lines_with(trials.tie_lines, "T_TA1");
    ASSERT_FALSE(ta1.empty());
    EXPECT_EQ(ta1.back(), k.last_ta1);
  }
  expect_stop(
      [] {
        hikae_input in = base_input(2);
        in.rod_grade = 7;
        const double reaction[2] = {85, 120};
        trial_table trials;
        size_tie_rod(in, reaction, rods(shipped_rods), trials);
      },
      boxes, "(ERROR)-タイロッドの材質の指定が間違っています.");
}

TEST_F(TieSizing, RodEqualToTheRequiredDiameterDoesNotPass) {
  hikae_input in = base_input(2);
  in.rod_grade = 3;
  const double reaction[2] = {40.0, 30.0};
  trial_table probe;
  const tie_rod_check first = size_tie_rod(in, reaction, rods({100}), probe);
  const double governing = std::max(first.required[0], first.required[1]);
  trial_table trials;
  const tie_rod_check r = size_tie_rod(in, reaction, rods({governing, governing + 3.0}), trials);
  EXPECT_DOUBLE_EQ(r.diameter, governing + 3.0);
  EXPECT_EQ(lines_with(trials.tie_lines, "T_ELM").size(), 2u);
}

TEST_F(TieSizing, OneCaseWritesNoSeismicLinesAndRodsWithinTheAllowanceAreNotTried) {
  hikae_input in = base_input(1);
  in.tie_rate = 0.25;  // c = 25 mm: the 22 and 25 mm rods have nothing left
  in.rod_grade = 3;
  const double reaction[2] = {50.0, 0.0};
  trial_table trials;
  const tie_rod_check r = size_tie_rod(in, reaction, rods(shipped_rods), trials);
  EXPECT_DOUBLE_EQ(r.tension[1], 0.0);
  EXPECT_DOUBLE_EQ(r.required[1], 25.0) << "the seismic case needs only the allowance";
  EXPECT_EQ(trials.tie_lines[1], "T_ELM,28,7.07");
  EXPECT_TRUE(lines_with(trials.tie_lines, "T_TA2").empty());
  // d = 2·sqrt(100000 / (π·130)) + 25 = 56.30 mm: the 60 mm rod.
  EXPECT_DOUBLE_EQ(r.diameter, 60.0);
  EXPECT_NEAR(r.required[0], hand_diameter(100.0, 130.0, 25.0), 0.005);
}

TEST_F(TieSizing, NoRodPassesAsksWhetherToGoOn) {
  // Huge reactions: no rod of 42 or 46 mm carries them. SS400 over 40 mm goes into the
  // second pass and warns again there.
  struct Case {
    std::vector<BoxAnswer> answers;
    bool stops;
    std::size_t boxes;
  };
  const std::vector<Case> cases = {
      {{BoxAnswer::yes, BoxAnswer::yes}, false, 2},
      {{BoxAnswer::no, BoxAnswer::ok}, true, 2},
      {{BoxAnswer::no, BoxAnswer::cancel, BoxAnswer::yes}, false, 3},
  };
  for (const Case& k : cases) {
    boxes.boxes.clear();
    boxes.answers.clear();
    auto& rec = boxes;
    rec.answers = k.answers;
    const hikae_input in = base_input(2);
    const double reaction[2] = {900.0, 900.0};
    trial_table trials;
    try {
      const tie_rod_check r = size_tie_rod(in, reaction, rods({42, 46}), trials);
      EXPECT_FALSE(k.stops);
      EXPECT_FALSE(r.passed);
      EXPECT_DOUBLE_EQ(r.diameter, 46.0) << "the last rod tried stands";
      EXPECT_EQ(r.passes, 2);
    } catch (const frame::EngineStop& stop) {
      EXPECT_TRUE(k.stops);
      EXPECT_EQ(stop.exit_code, 1);
    }
    ASSERT_EQ(rec.boxes.size(), k.boxes);
    EXPECT_EQ(rec.boxes[0].caption, "WARNING");
    EXPECT_EQ(rec.boxes[0].text,
              "(注意!!)-計算したタイロッド径が大きすぎます.\n\n      処理を続行します.よろしいですか?");
  }
}

TEST_F(TieSizing, SelectionThatLeavesNothingToTryIsAnError) {
  hikae_input in = base_input(2);
  in.tie_selection = member_selection{false, {25, 30}};  // past the 20 rows
  const double reaction[2] = {85, 120};
  trial_table trials;
  expect_stop([&] { size_tie_rod(in, reaction, rods(shipped_rods), trials); }, boxes,
              "(ERROR)-検討できるタイ材が選択されていません.");
  in.tie_selection = member_selection{false, {0, 1}};
  in.tie_rate = 0.3;  // c = 30 mm: 22 and 25 mm have no section left
  expect_stop([&] { size_tie_rod(in, reaction, rods(shipped_rods), trials); }, boxes,
              "(ERROR)-検討できるタイ材が選択されていません.");
  in.tie_kind = 2;
  expect_stop([&] { size_other_tie(in, reaction, {}, trials); }, boxes,
              "(ERROR)-検討できるタイ材が選択されていません.");
}

std::vector<other_tie_row> members() {
  return {{"TB-32", 100.0, 400.0}, {"TB-36", 200.0, 150.0}, {"TB-40", 200.0, 300.0},
          {"TB-45", 500.0, 800.0}};
}

TEST_F(TieSizing, OtherTieTakesTheFirstRowAboveBothTensions) {
  // T = 2.0 × 50 = 100 kN and 2.0 × 75 = 150 kN. TB-32 has exactly 100 kN (fails, the
  // comparison is strict), TB-36 exactly 150 kN seismic (fails), TB-40 carries both.
  hikae_input in = base_input(2);
  in.tie_kind = 2;
  in.rod_grade = 4;
  const double reaction[2] = {50.0, 75.0};
  trial_table trials;
  const other_tie_check r = size_other_tie(in, reaction, members(), trials);
  EXPECT_TRUE(r.passed);
  EXPECT_EQ(r.name, "TB-40");
  EXPECT_DOUBLE_EQ(r.allowable[0], 200.0);
  EXPECT_DOUBLE_EQ(r.allowable[1], 300.0);
  const std::vector<std::string> expected = {
      "TIZAI,2,4,\"タイブル\"",
      "T_ELM,\"TB-32\"", "T_TA1,100.000,0.0,100.000,0.0,0.0", "T_TA2,150.000,0.0,400.000,0.0,0.0",
      "T_ELM,\"TB-36\"", "T_TA1,100.000,0.0,200.000,0.0,0.0", "T_TA2,150.000,0.0,150.000,0.0,0.0",
      "T_ELM,\"TB-40\"", "T_TA1,100.000,0.0,200.000,0.0,0.0", "T_TA2,150.000,0.0,300.000,0.0,0.0"};
  EXPECT_EQ(trials.tie_lines, expected);
}

TEST_F(TieSizing, OtherTieWarningsByKind) {
  struct Case {
    int kind;
    const char* head;
    const char* text;
  };
  const std::vector<Case> cases = {
      {2, "TIZAI,2,1,\"タイブル\"",
       "(注意!!)-指定した最大のタイブルでも応力が入りません.\n\n      処理を続行します.よろしいですか?"},
      {3, "TIZAI,3,1,\"タイケーブル\"",
       "(注意!!)-指定した最大のタイケーブルでも応力が入りません.\n\n      処理を続行します.よろしいですか?"},
      {4, "TIZAI,4,1,\"タイロープ\"",
       "(注意!!)-指定した最大のタイロープでも応力が入りません.\n\n      処理を続行します.よろしいですか?"},
  };
  for (const Case& k : cases) {
    boxes.boxes.clear();
    boxes.answers.clear();
    auto& rec = boxes;
    hikae_input in = base_input(1);
    in.tie_kind = k.kind;
    in.tie_selection = member_selection{false, {0, 1}};
    const double reaction[2] = {300.0, 0.0};
    trial_table trials;
    const other_tie_check r = size_other_tie(in, reaction, members(), trials);
    EXPECT_FALSE(r.passed);
    EXPECT_EQ(r.name, "TB-36") << "the last selected row read stands";
    EXPECT_EQ(trials.tie_lines.front(), k.head);
    EXPECT_EQ(trials.tie_lines.size(), 5u) << "one case: no T_TA2 lines";
    ASSERT_EQ(rec.boxes.size(), 1u);
    EXPECT_EQ(rec.boxes[0].text, k.text);
  }
  expect_stop([] { other_tie_kind_of(5); }, boxes,
              "(ERROR)-指定したタイ材の種類は、システムに定義されていません.");
}

TEST_F(TieSizing, CorrodedChannelModulusFromItsOwnDimensions) {
  // [ 250 × 90 × 9 × 13 with 3 mm lost on every face: H' = 24.7, B' = 8.7, t1' = 0.6,
  // t2' = 1.0 cm; Z = (B'H'³ − (B' − t1')(H' − 2t2')³) / (6H').
  const wale_row row{250, 90, 9, 13, 334};
  const double h = 24.7, b = 8.7, t1 = 0.6, t2 = 1.0;
  const double z = (b * h * h * h - (b - t1) * std::pow(h - 2 * t2, 3)) / (6 * h);
  EXPECT_NEAR(corroded_modulus(row, 3.0), z, 0.05);
  EXPECT_NEAR(corroded_modulus(row, 3.0), 245.3, 1e-9);
  // Under 0.001 mm of allowance the catalogue Z stands.
  EXPECT_DOUBLE_EQ(corroded_modulus(row, 0.0008), 334.0);
  // A flange rusted through leaves nothing.
  EXPECT_DOUBLE_EQ(corroded_modulus(row, 70.0), 0.0);
}

TEST_F(TieSizing, WaleIsAContinuousBeamOfTwoChannels) {
  // The sample's reactions: R = 111.633 and 252.79 kN/m over l = 1.8 m; T = l·R.
  hikae_input in = base_input(2);
  in.load_width = 1.8;
  const double r[2] = {111.633, 252.79};
  const double tension[2] = {std::round(1.8 * r[0] * 1000) / 1000, std::round(1.8 * r[1] * 1000) / 1000};
  trial_table trials;
  const std::vector<wale_row> catalogue = {{150, 75, 6.5, 10, 115}, {200, 90, 8, 13.5, 249},
                                           {250, 90, 9, 13, 334}, {300, 90, 9, 13, 429}};
  const wale_check w = size_wale(in, tension, catalogue, trials);
  // M = R·l²/10 per case.
  EXPECT_NEAR(w.moment[0], r[0] * 1.8 * 1.8 / 10.0, 0.0006);
  EXPECT_NEAR(w.moment[1], r[1] * 1.8 * 1.8 / 10.0, 0.0006);
  // M/210 > M/140 of the normal case: the seismic case governs.
  EXPECT_DOUBLE_EQ(w.governing_moment, w.moment[1]);
  EXPECT_DOUBLE_EQ(w.governing_allowable, 210.0);
  // σ = M / (2Z): 200 × 90 × 8 × 13.5 corroded by 3 mm gives 184.5 cm3 and 222 N/mm2,
  // too much; 250 × 90 × 9 × 13 gives 245.3 cm3 and 167 N/mm2.
  EXPECT_EQ(w.chosen_row, 3);
  EXPECT_DOUBLE_EQ(w.corroded_z, 245.3);
  EXPECT_NEAR(w.stress[1], w.moment[1] * 1000.0 / (2 * 245.3), 0.05);
  EXPECT_NEAR(w.stress[0], w.moment[0] * 1000.0 / (2 * 245.3), 0.05);
  EXPECT_TRUE(w.passed);
  EXPECT_EQ(trials.wale_lines.size(), 9u);
  EXPECT_EQ(trials.wale_lines[6], "HROKS,245.3,\"2[ 250 x 90 x 9.0 x 13.0\"");
  EXPECT_EQ(trials.wale_lines[7], "RSGM1,36.169,73.7,140.0");
  EXPECT_EQ(trials.wale_lines[8], "RSGM2,81.904,166.9,210.0");
}

TEST_F(TieSizing, WaleStressEqualToTheAllowableFailsAndEmptySectionsAreNotTried) {
  // One case, no corrosion: M = 1.0 × 105 / 10 = 10.5 kN·m; Z = 37.5 cm3 gives exactly
  // 140 N/mm2 (fails), Z = 40 gives 131.25; a row with Z = 0 is passed over unseen.
  hikae_input in = base_input(1);
  in.load_width = 1.0;
  in.wale_years = 0;
  const double tension[2] = {105.0, 0.0};
  trial_table trials;
  const std::vector<wale_row> catalogue = {{100, 50, 5, 7, 0}, {100, 50, 5, 7, 37.5},
                                           {100, 50, 5, 7.5, 40}};
  const wale_check w = size_wale(in, tension, catalogue, trials);
  EXPECT_DOUBLE_EQ(w.governing_allowable, 140.0) << "one case: the normal moment governs";
  EXPECT_EQ(w.chosen_row, 3);
  EXPECT_DOUBLE_EQ(w.stress[0], 131.3);
  const std::vector<std::string> expected = {
      "HROKS,37.5,\"2[ 100 x 50 x 5.0 x 7.0\"", "RSGM1,10.500,140.0,140.0",
      "HROKS,40.0,\"2[ 100 x 50 x 5.0 x 7.5\"", "RSGM1,10.500,131.3,140.0"};
  EXPECT_EQ(trials.wale_lines, expected);

  // Rows that all have no modulus leave nothing tried.
  expect_stop([&] { size_wale(in, tension, {{100, 50, 5, 7, 0}, {100, 50, 5, 7, -3}}, trials); },
              boxes, "(ERROR)-検討できる腹おこし材が選択されていません.");
}

TEST_F(TieSizing, NoWalePassesAsksAndTheLastRowTriedStands) {
  struct Case {
    std::vector<BoxAnswer> answers;
    bool stops;
  };
  for (const Case& k : std::vector<Case>{{{BoxAnswer::yes}, false},
                                         {{BoxAnswer::no, BoxAnswer::ok}, true},
                                         {{BoxAnswer::no, BoxAnswer::cancel}, false}}) {
    boxes.boxes.clear();
    boxes.answers.clear();
    auto& rec = boxes;
    rec.answers = k.answers;
    hikae_input in = base_input(2);
    in.wale_selection = member_selection{false, {0, 1}};
    const double tension[2] = {900.0, 900.0};
    trial_table trials;
    try {
      const wale_check w = size_wale(in, tension, {{150, 75, 6.5, 10, 115}, {200, 90, 8, 13.5, 249},
                                                   {380, 100, 13, 20, 926}},
                                     trials);
      EXPECT_FALSE(k.stops);
      EXPECT_FALSE(w.passed);
      EXPECT_EQ(w.chosen_row, 2);
      EXPECT_DOUBLE_EQ(w.section.z, 249.0);
    } catch (const frame::EngineStop&) {
      EXPECT_TRUE(k.stops);
    }
    ASSERT_FALSE(rec.boxes.empty());
    EXPECT_EQ(rec.boxes[0].text,
              "(注意!!)-指定した最大の腹起こし材でも応力が入りません.\n\n        処理を続行します.よろしいですか?");
  }
}

class TieCatalogues : public EngineTest {
 protected:
  TempDir dir;
};

TEST_F(TieCatalogues, ShippedFilesReadWhole) {
  const std::filesystem::path data = std::filesystem::path(KRQ_SOURCE_DIR) / "data";
  const auto r = read_tie_rod_catalogue(data);
  ASSERT_EQ(r.size(), 20u);
  EXPECT_DOUBLE_EQ(r.front().diameter, 22.0);
  EXPECT_DOUBLE_EQ(r.back().diameter, 100.0);
  // The engine opens the other ties' files in lower case; the shipped names are upper.
  for (int kind = 2; kind <= 4; ++kind) EXPECT_FALSE(read_other_tie_catalogue(data, kind).empty());
  EXPECT_EQ(read_other_tie_catalogue(data, 2).front().name, "TB-32");
  const auto w = read_wale_catalogue(data);
  ASSERT_EQ(w.size(), 13u);
  EXPECT_DOUBLE_EQ(w.front().h, 150.0);
  EXPECT_DOUBLE_EQ(w.front().t1, 6.5);
  EXPECT_DOUBLE_EQ(w.front().z, 115.0);
}

TEST_F(TieCatalogues, MissingCutAndOverlongFilesAreRefused) {
  expect_stop([&] { read_tie_rod_catalogue(dir.path()); }, boxes,
              "(ERROR)-タイロッド標準寸法ファイル(TIRDD.DAT)が見つかりません.");
  expect_stop([&] { read_wale_catalogue(dir.path()); }, boxes,
              "(ERROR)-腹起こしデータファイル(HROKS.DAT)が見つかりません.");
  const char* missing[3] = {"(ERROR)-タイブル寸法ファイル[TIBL.DAT]が開けません.",
                            "(ERROR)-タイケーブル寸法ファイル[TIKBL.DAT]が開けません.",
                            "(ERROR)-タイロープ寸法ファイル[TIROP.DAT]が開けません."};
  for (int kind = 2; kind <= 4; ++kind) {
    expect_stop([&] { read_other_tie_catalogue(dir.path(), kind); }, boxes, missing[kind - 2]);
  }
  // A count beyond the rows, and a row without the value the sizing takes.
  dir.write("TIRDD.DAT", {"$ head", "3", "$ head", "No.01        22", "No.02        25"});
  expect_stop([&] { read_tie_rod_catalogue(dir.path()); }, boxes,
              frame::truncated_file_text("TIRDD.DAT"));
  dir.write("HROKS.DAT", {"$ head", "1", "150    75     6.5    10.0   23.71"});
  expect_stop([&] { read_wale_catalogue(dir.path()); }, boxes,
              frame::truncated_file_text("HROKS.DAT"));
  // The report keeps 23 bytes of a member name.
  dir.write("tibl.dat", {"1", "TB-ABCDEFGHIJKLMNOPQRSTU 1 2"});
  test::expect_stop_containing([&] { read_other_tie_catalogue(dir.path(), 2); }, boxes,
                               "長すぎます");
}

}  // namespace
}  // namespace krq::tie_member
