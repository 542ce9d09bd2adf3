// The section library and the corroded sections: the candidate tables of each sheet-pile
// kind from small section tables beside this test, the shipped tables, and the section
// after corrosion worked by hand from the section-loss rule and from the ring formula.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../readers/test_support.hpp"
#include "krq/embedment/corrosion.hpp"
#include "krq/embedment/sections.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment {
namespace {

using test::EngineTest;
using test::TempDir;
using test::expect_stop;

const std::filesystem::path fixtures =
    std::filesystem::path(KRQ_TEST_SOURCE_DIR) / "tests" / "sections";
const std::filesystem::path shipped = std::filesystem::path(KRQ_SOURCE_DIR) / "data";
constexpr double pi = 3.14159265358979323846;

class SectionLibrary : public EngineTest {};

TEST_F(SectionLibrary, StandardKindsTakeTheirTableInFileOrder) {
  struct Case {
    int kind, form;
    std::vector<int> numbers;
  };
  // U-type form 1 -> D02, 2 -> D01, other -> D04; Z-type -> D03. The quoted "L" line of
  // D02 is no section; D04's last line has no line end and still counts.
  const Case cases[] = {{1, 1, {5}}, {1, 2, {1, 2}}, {1, 3, {21, 22}}, {2, 0, {12, 15}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind * 10 + c.form);
    neire_settings s;
    s.sheet_pile_kind = c.kind;
    s.u_type_form = c.form;
    const auto table = build_section_table(s, 200.0, fixtures);
    std::vector<int> numbers;
    for (const auto& row : table) numbers.push_back(row.number);
    EXPECT_EQ(numbers, c.numbers);
  }
  neire_settings s;
  s.sheet_pile_kind = 1;
  s.u_type_form = 2;
  const auto table = build_section_table(s, 200.0, fixtures);
  const candidate_section& sp3 = table[1];
  EXPECT_EQ(sp3.name, "SP-III");
  EXPECT_DOUBLE_EQ(sp3.z0, 1340);
  EXPECT_DOUBLE_EQ(sp3.i0, 16800);
  EXPECT_DOUBLE_EQ(sp3.loss[2], 154.6);
  EXPECT_DOUBLE_EQ(sp3.loss_length, 125);
  EXPECT_DOUBLE_EQ(sp3.z_min, 536);
  EXPECT_DOUBLE_EQ(sp3.t_max, 3.9);
  EXPECT_DOUBLE_EQ(sp3.width, 400);
  EXPECT_DOUBLE_EQ(sp3.area, 191.0);
  // EI = 200 kN/mm2 = 2e8 kN/m2 times 16800 cm4 = 1.68e-4 m4: 33600 kN*m2/m.
  EXPECT_NEAR(sp3.ei0, 33600.0, 1e-6);
  EXPECT_EQ(sp3.added, 0);
  EXPECT_DOUBLE_EQ(sp3.factor, 1.0);
}

TEST_F(SectionLibrary, FreelyChosenSectionsSortByModulusLaterEqualFirst) {
  neire_settings s;
  s.sheet_pile_kind = 3;
  // Out of file order on purpose: every selected section is still found.
  s.standard_numbers = {22, 2, 1};
  s.added_numbers = {5, 4};
  const auto table = build_section_table(s, 200.0, fixtures);
  std::vector<int> numbers;
  std::vector<int> added;
  for (const auto& row : table) {
    numbers.push_back(row.number);
    added.push_back(row.added);
  }
  // Z: 1 -> 874, added 4 -> 900, 2 -> 1340, 22 -> 1340, added 5 -> 1340. Among the three
  // of 1340 the one inserted last (added 5) comes first, then 22, then 2.
  EXPECT_EQ(numbers, (std::vector<int>{1, 4, 5, 22, 2}));
  EXPECT_EQ(added, (std::vector<int>{0, 1, 1, 0, 0}));
  const candidate_section& a4 = table[1];
  EXPECT_EQ(a4.name, "追加矢板A");
  EXPECT_DOUBLE_EQ(a4.i0, 9000);
  EXPECT_DOUBLE_EQ(a4.width, 400);
  EXPECT_DOUBLE_EQ(a4.area, 150.5);
  EXPECT_DOUBLE_EQ(a4.loss[0], 0.0);
  EXPECT_DOUBLE_EQ(a4.t_max, 0.0);
  // A standard section brings its table extras along.
  EXPECT_DOUBLE_EQ(table[3].loss[4], 268.7);
  EXPECT_DOUBLE_EQ(table[3].z_min, 725);
}

TEST_F(SectionLibrary, SelectionsAndTablesThatCannotBeBuiltStopTheEngine) {
  struct Case {
    int kind;
    std::vector<int> standard, added;
    std::string text;
  };
  const Case cases[] = {
      {3, {}, {}, "矢板任意指定－矢板が選択されていません."},
      {3, {1, 99}, {}, "(ERROR)-指定した矢板番号(99)が矢板データにありません."},
      {3, {}, {6}, "(ERROR)-指定した矢板番号(6)が矢板データにありません."},
      {4, {}, {}, "鋼管矢板指定－鋼管矢板が登録されていません."},
      {5, {}, {}, "指定した番号に該当する矢板・杭データはありません."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    neire_settings s;
    s.sheet_pile_kind = c.kind;
    s.standard_numbers = c.standard;
    s.added_numbers = c.added;
    expect_stop([&] { build_section_table(s, 200.0, fixtures); }, boxes, c.text);
  }
  TempDir empty;
  neire_settings s;
  s.sheet_pile_kind = 2;
  expect_stop([&] { build_section_table(s, 200.0, empty.path()); }, boxes,
              "矢板データファイル(YAITA.D03)がオープンできません.");
  s.sheet_pile_kind = 3;
  s.added_numbers = {4};
  expect_stop([&] { build_section_table(s, 200.0, empty.path()); }, boxes,
              "追加矢板ファイルがオープンできません.");
  // A section line short of its fourteen items, and an added file short of its count.
  TempDir bad;
  bad.write("YAITA.D03", {"# x", "12,\"SP\",1610,1,2,3"});
  s.sheet_pile_kind = 2;
  expect_stop([&] { build_section_table(s, 200.0, bad.path()); }, boxes,
              "(ERROR)-矢板データファイル(YAITA.D03)の2行目の項目が足りません.");
  bad.write("KOUYAITA.APD", {"\"<2.00>\"", "2", "4,\"A\",9000,900,0,400,150.5"});
  s.sheet_pile_kind = 3;
  s.added_numbers = {4};
  expect_stop([&] { build_section_table(s, 200.0, bad.path()); }, boxes,
              "(ERROR)-ファイル(KOUYAITA.APD)のデータが途中で終わっています.");
  // More candidates than the trial table holds.
  std::vector<std::string> many;
  for (int k = 1; k <= candidate_slots + 1; ++k) {
    many.push_back(std::to_string(k) + ",\"S\",1000,1,1,1,1,1,100,9000,500,3,400,150");
  }
  bad.write("YAITA.D03", many);
  s.sheet_pile_kind = 2;
  expect_stop([&] { build_section_table(s, 200.0, bad.path()); }, boxes,
              "(ERROR)-候補となる矢板の数(208)が上限(207)を超えています.");
}

TEST_F(SectionLibrary, EveryCutOfTheAddedFileIsAnError) {
  const auto lines = platform::read_lines(fixtures / "KOUYAITA.APD");
  ASSERT_TRUE(lines.has_value());
  ASSERT_EQ(lines->size(), 5u);
  TempDir dir;
  neire_settings s;
  s.sheet_pile_kind = 3;
  s.added_numbers = {7};  // the last section of the file
  for (std::size_t keep = 0; keep < lines->size(); ++keep) {
    SCOPED_TRACE(keep);
    std::string bytes;
    for (std::size_t k = 0; k < keep; ++k) bytes += (*lines)[k] + "\r\n";
    dir.write_bytes("KOUYAITA.APD", bytes);
    expect_stop([&] { build_section_table(s, 200.0, dir.path()); }, boxes,
                "(ERROR)-ファイル(KOUYAITA.APD)のデータが途中で終わっています.");
  }
  // Whole, without a line end after the last section, it is read.
  std::string bytes;
  for (std::size_t k = 0; k < lines->size(); ++k) bytes += (k ? "\r\n" : "") + (*lines)[k];
  dir.write_bytes("KOUYAITA.APD", bytes);
  const auto table = build_section_table(s, 200.0, dir.path());
  ASSERT_EQ(table.size(), 1u);
  EXPECT_DOUBLE_EQ(table[0].area, 250.0);
}

TEST_F(SectionLibrary, SteelPipeRowsFollowTheRingFormula) {
  neire_settings s;
  s.sheet_pile_kind = 4;
  s.pipes = {{1000.0, 12.0, 2.0, 0, 0, 0}, {900.0, 14.0, 247.8, 500000.0, 11000.0, 0}};
  const auto table = build_section_table(s, 200.0, fixtures);
  ASSERT_EQ(table.size(), 2u);
  const candidate_section& p = table[0];
  EXPECT_EQ(p.number, -1);
  EXPECT_EQ(p.name, "φ1000.0 x t12.0 (P-T)型[φ165.2xt9.0]");
  EXPECT_EQ(table[1].name, "φ 900.0 x t14.0 (P-P)型[φ165.2xt11.0]");
  // One pipe, d = 100 cm, inner 97.6 cm: I = pi (d^4 - c^4) / 64, Z = I / (d / 2).
  const double d = 100.0, c = 97.6;
  const double i1 = pi * (std::pow(d, 4) - std::pow(c, 4)) / 64.0;
  EXPECT_DOUBLE_EQ(p.pipe_i, std::round(i1));
  EXPECT_DOUBLE_EQ(p.pipe_z, std::round(i1 / (d / 2)));
  EXPECT_NEAR(p.pipe_area, pi * (d * d - c * c) / 4.0, 0.05);
  // Per metre of wall: pitch = 100 cm + joint 180 mm = 118 cm, 100/118 pipes a metre.
  const double n = 100.0 / 118.0;
  EXPECT_NEAR(p.pitch, 118.0, 1e-12);
  EXPECT_NEAR(p.width, 1180.0, 1e-9);
  EXPECT_DOUBLE_EQ(p.i0, std::round(n * i1));
  EXPECT_DOUBLE_EQ(p.z0, std::round(n * i1 / (d / 2)));
  EXPECT_NEAR(p.area, n * pi * (d * d - c * c) / 4.0, 0.05);
  EXPECT_NEAR(p.ei0, 200.0 * 1e6 * std::round(n * i1) * 1e-8, 1e-6);
  // Given I and Z per metre stay.
  EXPECT_DOUBLE_EQ(table[1].i0, 500000.0);
  EXPECT_DOUBLE_EQ(table[1].z0, 11000.0);
  EXPECT_NEAR(table[1].pitch, 90.0 + 24.78, 1e-9);
}

TEST_F(SectionLibrary, ShippedTablesAreReadWhole) {
  for (const char* name : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04"}) {
    SCOPED_TRACE(name);
    const auto path = shipped / name;
    ASSERT_TRUE(std::filesystem::exists(path));
    const auto rows = read_section_table(path, name);
    // Every line that is not a comment is a section.
    std::string bytes;
    {
      std::ifstream in(path, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    int data_lines = 0;
    std::size_t start = 0;
    while (start < bytes.size()) {
      std::size_t end = bytes.find('\n', start);
      if (end == std::string::npos) end = bytes.size();
      const std::string line = bytes.substr(start, end - start);
      if (!line.empty() && line[0] != '#' && line != "\r") ++data_lines;
      start = end + 1;
    }
    EXPECT_EQ(static_cast<int>(rows.size()), data_lines);
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
      SCOPED_TRACE(r.number);
      EXPECT_GT(r.number, 0);
      EXPECT_FALSE(r.name.empty());
      EXPECT_GT(r.z, 0);
      EXPECT_GT(r.i, 0);
      EXPECT_GT(r.width, 0);
      EXPECT_GT(r.area, 0);
      EXPECT_LT(r.z_min, r.z);
      EXPECT_GT(r.t_max, 0);
      for (int k = 1; k < 5; ++k) EXPECT_GE(r.loss[k], r.loss[k - 1]);
    }
  }
}

// ---- allowable stresses, modulus, corrosion -------------------------------------------

class Corrosion : public EngineTest {};

TEST_F(Corrosion, AllowableStressesFallBackOnTheBasicStress) {
  struct Case {
    int kind, grade;
    double given[3];
    double expected[3];
  };
  const Case cases[] = {
      {1, 1, {0, 0, 0}, {180, 270, 270}},    {2, 2, {0, 0, 0}, {235, 352.5, 352.5}},
      {4, 1, {0, 0, 0}, {140, 210, 210}},    {4, 2, {0, -5, 0}, {185, 277.5, 277.5}},
      {3, 2, {200, 300, 310}, {200, 300, 310}},
  };
  for (const auto& c : cases) {
    neire_settings s;
    s.sheet_pile_kind = c.kind;
    s.steel_grade = c.grade;
    for (int k = 0; k < 3; ++k) s.allowable_stress[k] = c.given[k];
    section_decision d;
    allowable_stresses(s, d);
    for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(d.allowable_stress[k], c.expected[k]) << c.kind;
  }
  neire_settings s;
  section_decision d;
  EXPECT_DOUBLE_EQ(youngs_modulus(s, d), 200.0);
  s.young_mantissa = 2.05;
  s.young_exponent = 2.0;
  EXPECT_DOUBLE_EQ(youngs_modulus(s, d), 205.0);
  EXPECT_DOUBLE_EQ(d.modulus_mantissa, 2.05);
}

TEST_F(Corrosion, AllowancesFromRateAndServiceLife) {
  struct Case {
    int standard;
    double r1, r2;
    int added;
    double reduction;
    double t1, t2;
    int swapped, state;
  };
  const Case cases[] = {
      {1, 0.03, 0.02, 0, 0, 1.5, 1.0, 0, 1},    // 50 years x 0.03 and x 0.02
      {2, 0.01, 0.02, 0, 0, 1.0, 0.5, 1, 1},    // the faces change places
      {1, 0.0, 0.0, 0, 0, 0.0, 0.0, 0, -1},     // no corrosion
      {3, 0.03, 0.02, 0, 0, 0.0, 0.0, 0, -1},   // another standard computes none
      {1, 0.03, 0.02, 1, 80, 0.0, 0.0, 0, 1},   // added: reduced by a rate instead
      {1, 0.03, 0.02, 1, 100, 0.0, 0.0, 0, -1},
  };
  for (const auto& c : cases) {
    neire_settings s;
    s.design_standard = c.standard;
    s.service_life = 50;
    s.corrosion_rate[0] = c.r1;
    s.corrosion_rate[1] = c.r2;
    s.protection_switch = 1;
    s.added_reduction_check = c.reduction;
    candidate_section cand;
    cand.added = c.added;
    section_decision d;
    corrosion_amounts(s, cand, d);
    for (int k = 0; k < 2; ++k) {
      EXPECT_DOUBLE_EQ(d.corrosion_t1[k], c.t1) << c.r1 << " " << c.r2;
      EXPECT_DOUBLE_EQ(d.corrosion_t2[k], c.t2);
      EXPECT_EQ(d.face_swapped[k], c.swapped);
    }
    EXPECT_EQ(d.corrosion_state, c.state);
  }
  // Electric protection for 20 of 50 years at 90 %: (0.1 * 20 + 30) * 0.03 = 0.96.
  neire_settings s;
  s.design_standard = 1;
  s.service_life = 50;
  s.corrosion_rate[0] = 0.03;
  s.protection_switch = 0;
  s.protection_efficiency = 0.9;
  s.protection_years = 20;
  section_decision d;
  corrosion_amounts(s, candidate_section{}, d);
  EXPECT_DOUBLE_EQ(d.corrosion_t1[0], 0.96);
  s.protection_years = 60;
  expect_stop([&] { corrosion_amounts(s, candidate_section{}, d); }, boxes,
              "(ERROR)-実際の耐用年数よりも電気防食年数の方が長くなっています.\n\n"
              "電気防食年数は耐用年数以内にして下さい.");
}

candidate_section sp3() {
  candidate_section c;
  c.number = 2;
  c.name = "SP-III";
  c.z0 = 1340;
  c.i0 = 16800;
  c.area = 191.0;
  const double loss[5] = {103.1, 128.8, 154.6, 180.4, 206.2};
  std::copy(loss, loss + 5, c.loss);
  c.loss_length = 125;
  c.z_min = 536;
  c.t_max = 3.9;
  return c;
}

TEST_F(Corrosion, SheetPileSectionAfterCorrosionByHand) {
  neire_settings s;
  s.sheet_pile_kind = 1;
  candidate_section c = sp3();
  corroded_values v;
  // t1 = 1.5, t2 = 1.0: t2/t1 = 0.67; coefficient between 0.5 and 0.75:
  // 154.6 + (0.67 - 0.5) / 0.25 * (180.4 - 154.6) = 172.144; Z = 1340 - 1.5 * 172.144
  // = 1081.784 -> 1082; Z / z0 = 0.807 -> 0.81.
  // From the remaining depth: I = (125 - (1.5 + 1.0) / 2) * 1082 / 10 = 13390.25 -> 13390;
  // area 191.0 * 0.81 = 154.71 -> 154.7; EI = 2e8 * 13390e-8 = 26780.
  ASSERT_EQ(sheet_pile_corroded_section(s, c, 1.5, 1.0, 200.0, v), 0);
  EXPECT_DOUBLE_EQ(v.t_ratio, 0.67);
  EXPECT_NEAR(v.z_unrounded, 1081.784, 1e-9);
  EXPECT_DOUBLE_EQ(v.z, 1082);
  EXPECT_DOUBLE_EQ(v.i, 13390);
  EXPECT_DOUBLE_EQ(v.area, 154.7);
  EXPECT_NEAR(v.ei, 26780.0, 1e-6);
  EXPECT_DOUBLE_EQ(v.ratio, 1.0);
  // From the ratio: Z = 1340 * 0.81 = 1085.4 -> 1085, I = 16800 * 0.81 = 13608.
  s.corroded_section_method = 1;
  sheet_pile_corroded_section(s, c, 1.5, 1.0, 200.0, v);
  EXPECT_DOUBLE_EQ(v.z, 1085);
  EXPECT_DOUBLE_EQ(v.i, 13608);
  EXPECT_DOUBLE_EQ(v.ratio, 0.81);
  // Two significant digits: 1085.4 -> 1000, 13608 -> 13000.
  s.significant_digits = 2;
  sheet_pile_corroded_section(s, c, 1.5, 1.0, 200.0, v);
  EXPECT_DOUBLE_EQ(v.z, 1000);
  EXPECT_DOUBLE_EQ(v.i, 13000);
  s.significant_digits = 0;
  s.corroded_section_method = 0;
  // On a grid point the coefficient is the table's: t2/t1 = 0.5 -> 154.6;
  // Z = 1340 - 2 * 154.6 = 1030.8 -> 1031.
  sheet_pile_corroded_section(s, c, 2.0, 1.0, 200.0, v);
  EXPECT_DOUBLE_EQ(v.z, 1031);
  // Sections 11 to 14 carry the full depth: half of it enters the moment of inertia.
  c.number = 12;
  sheet_pile_corroded_section(s, c, 2.0, 1.0, 200.0, v);
  EXPECT_DOUBLE_EQ(v.i, std::round((62.5 - 1.5) * 1031 / 10.0));
  c.number = 15;
  sheet_pile_corroded_section(s, c, 2.0, 1.0, 200.0, v);
  EXPECT_DOUBLE_EQ(v.i, std::round((125 - 1.5) * 1031 / 10.0));
  // No corrosion keeps the section.
  sheet_pile_corroded_section(s, c, 0.0, 0.0, 200.0, v);
  EXPECT_DOUBLE_EQ(v.z, 1340);
  EXPECT_DOUBLE_EQ(v.i, 16800);
}

TEST_F(Corrosion, VanishingSectionsAndImpossibleRatios) {
  neire_settings s;
  s.sheet_pile_kind = 1;
  candidate_section c = sp3();
  corroded_values v;
  EXPECT_EQ(sheet_pile_corroded_section(s, c, 9.0, 9.0, 200.0, v), 1);  // 1340 - 9 * 206.2 < 0
  c.z0 = 1.3;
  const double tiny[5] = {1, 1, 1, 1, 1};
  std::copy(tiny, tiny + 5, c.loss);
  // Z = 1.3 - 1.0 = 0.3 rounds to nothing: the section is gone.
  EXPECT_EQ(sheet_pile_corroded_section(s, c, 1.0, 0.0, 200.0, v), 1);
  expect_stop([&] { sheet_pile_corroded_section(s, sp3(), 1.0, 2.0, 200.0, v); }, boxes,
              "(ERROR)-t2/t1が 1.0 よりも大きくなりました.");
  // An added sheet pile keeps its reduction rate of the section.
  candidate_section a;
  a.added = 1;
  a.z0 = 900;
  a.i0 = 9000;
  a.area = 150.5;
  s.added_reduction_check = 80.0;
  EXPECT_EQ(sheet_pile_corroded_section(s, a, 0, 0, 200.0, v), 0);
  EXPECT_DOUBLE_EQ(v.z, 720);
  EXPECT_DOUBLE_EQ(v.i, 7200);
  EXPECT_DOUBLE_EQ(v.area, 120.4);
  s.added_reduction_check = 0.0;
  EXPECT_EQ(sheet_pile_corroded_section(s, a, 0, 0, 200.0, v), 1);
}

TEST_F(Corrosion, SteelPipeWithEvenCorrosionIsAThinnerRing) {
  neire_settings s;
  s.sheet_pile_kind = 4;
  s.design_standard = 1;
  s.service_life = 50;
  s.corrosion_rate[0] = 0.02;
  s.corrosion_rate[1] = 0.02;
  s.protection_switch = 1;
  s.pipes = {{1000.0, 12.0, 2.0, 0, 0, 0}};
  auto table = build_section_table(s, 200.0, fixtures);
  section_decision d;
  corrosion_amounts(s, table[0], d);
  ASSERT_DOUBLE_EQ(d.corrosion_t1[0], 1.0);
  ASSERT_EQ(corroded_section(s, table[0], 200.0, d), 0);
  // 1 mm off the outside of each face: outer diameter 100 - 0.2 = 99.8 cm, inner 97.6 cm,
  // I = pi (u^4 - c^4) / 64, Z = I / (u / 2), 100 / 118 pipes a metre.
  const double u = 99.8, c = 97.6, n = 100.0 / 118.0;
  const double i = n * pi * (std::pow(u, 4) - std::pow(c, 4)) / 64.0;
  EXPECT_DOUBLE_EQ(table[0].i[1], std::round(i));
  EXPECT_NEAR(table[0].z[1], i / (u / 2), 0.5);
  EXPECT_NEAR(table[0].area_set[1], n * pi * (u * u - c * c) / 4.0, 0.05);
  EXPECT_DOUBLE_EQ(table[0].ratio[1], 1.0);
  EXPECT_DOUBLE_EQ(d.t_ratio[1], 1.0);
  // A given area scales with the computed loss of area.
  s.pipes[0].area = 300.0;
  table = build_section_table(s, 200.0, fixtures);
  const double bare = table[0].area;
  corroded_section(s, table[0], 200.0, d);
  EXPECT_DOUBLE_EQ(table[0].area, 300.0);
  EXPECT_NEAR(table[0].area_set[1], 300.0 * (n * pi * (u * u - c * c) / 4.0) / bare, 0.06);
}

TEST_F(Corrosion, QuestionOnlyOutsideTheTablesRange) {
  neire_settings s;
  s.sheet_pile_kind = 1;
  candidate_section c = sp3();
  section_decision d;
  d.corrosion_state = 1;
  d.corrosion_t1[0] = 3.0;
  d.section_z = 536;  // just at the smallest Z: no question
  EXPECT_EQ(corrosion_question(s, c, d), 0);
  EXPECT_TRUE(boxes.boxes.empty());
  d.corrosion_t1[0] = 4.0;
  EXPECT_EQ(corrosion_question(s, c, d), 1);  // Yes goes on
  ASSERT_EQ(boxes.boxes.size(), 1u);
  EXPECT_EQ(boxes.boxes[0].caption, "waring");
  EXPECT_EQ(boxes.boxes[0].text,
            "[SP-III                          ]\n腐食しろ(計算) t1=   4.000mm > 腐食しろ(最大) "
            "t1=   3.900mm\n\n腐食しろが断面性能表の最大値を越えています.\n計算を続行しますか？");
  d.corrosion_t1[0] = 3.0;
  d.section_z = 535;
  boxes.answers = {platform::BoxAnswer::no};
  try {
    corrosion_question(s, c, d);
    ADD_FAILURE() << "No must end the engine";
  } catch (const frame::EngineStop& stop) {
    EXPECT_EQ(stop.exit_code, 1);
  }
  EXPECT_NE(boxes.last_text().find("断面係数(計算) Z=       535cm3/m < 断面係数(最小) Z=約       536cm3/m"),
            std::string::npos);
  // No question without corrosion, for added sheet piles and for steel-pipe sheet piles.
  const std::size_t asked = boxes.boxes.size();
  d.corrosion_state = -1;
  EXPECT_EQ(corrosion_question(s, c, d), 0);
  d.corrosion_state = 1;
  c.added = 1;
  EXPECT_EQ(corrosion_question(s, c, d), 0);
  c.added = 0;
  s.sheet_pile_kind = 4;
  EXPECT_EQ(corrosion_question(s, c, d), 0);
  EXPECT_EQ(boxes.boxes.size(), asked);
}

}  // namespace
}  // namespace krq::embedment
