// HIKAE.CAL as the desktop program's writer makes it, and TNZITA.DAT, read the way the
// engine takes them: every item in its field, levels as depths below the deck bottom, the
// selections as row positions, and a missing or cut file stops the engine naming it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/project.hpp"
#include "../common/support.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/tie_member/inputs.hpp"

namespace krq::tie_member {
namespace {

using test::EngineTest;
using test::TempDir;
using test::expect_stop;

// Each test formats a project with format_hikae_cal, puts the bytes in a temporary directory and
// reads them back with read_hikae_cal, so the expected numbers rest on what test::tie_project
// holds plus the changes made in the test itself.
class HikaeCalReader : public EngineTest {
 protected:
  // The same file name is used at each call, so a test that writes twice works on one path.
  std::filesystem::path write(const core::ProjectData& p) {
    return dir.write_bytes(hikae_cal_file, core::format_hikae_cal(p));
  }
  TempDir dir;
};

TEST_F(HikaeCalReader, EveryItemLandsInItsField) {
  core::ProjectData p = test::tie_project();
  // Rows are numbered from 1 here and come back as positions 2 and 4. The wale selection is left
  // as the project has it, which reads back as "all".
  test::select_only(p.catalogue.tieSelected[0], {3, 5});
  const hikae_input in = read_hikae_cal(write(p));
  EXPECT_EQ(in.structure_type, 1);
  EXPECT_EQ(in.rounding_rule, 1);
  // Reading also sets state in frame, not just fields of the result: the rounding mode here and
  // the reference level below.
  EXPECT_EQ(frame::rounding_mode(), 1);
  EXPECT_EQ(in.case_count, 2);
  EXPECT_EQ(in.corroded_section_method, 1);
  EXPECT_EQ(in.sheet_pile_method, 1);
  // Levels become depths below the deck bottom at -1.0 m.
  EXPECT_DOUBLE_EQ(in.reference_level, -1.0);
  EXPECT_DOUBLE_EQ(frame::reference_level(), -1.0);
  // Depth is reference level minus level, positive downwards: a seabed at -10.0 m gives -1.0 -
  // (-10.0) = 9.0.
  EXPECT_DOUBLE_EQ(in.design_seabed_depth, 9.0);
  EXPECT_DOUBLE_EQ(in.cohesion_datum_depth, 9.0);
  // Levels above the deck bottom give negative depths: -1.0 - 1.33 = -2.33.
  EXPECT_DOUBLE_EQ(in.rwl_depth, -2.33);
  EXPECT_DOUBLE_EQ(in.spare_depth, -4.25);
  // The report data print the levels as given.
  EXPECT_DOUBLE_EQ(in.rwl_level, 1.33);
  EXPECT_DOUBLE_EQ(in.spare_level, 3.25);
  EXPECT_DOUBLE_EQ(in.surcharge[1], 10.0);
  EXPECT_DOUBLE_EQ(in.design_seismic_coef, 0.15);
  EXPECT_EQ(in.apparent_method, 1);
  EXPECT_DOUBLE_EQ(in.apparent_coef, 0.25);
  EXPECT_DOUBLE_EQ(in.failure_angle_default[0], 45.0);
  EXPECT_DOUBLE_EQ(in.failure_angle_default[1], 1.5);
  EXPECT_DOUBLE_EQ(in.failure_angle_default[2], 40.0);
  EXPECT_DOUBLE_EQ(in.failure_angle_default[3], 2.5);
  EXPECT_DOUBLE_EQ(in.load_width, 2.0);
  EXPECT_EQ(in.tie_kind, 1);
  EXPECT_EQ(in.rod_grade, 1);
  EXPECT_EQ(in.tie_years, 50);
  EXPECT_DOUBLE_EQ(in.tie_rate, 0.02);
  EXPECT_FALSE(in.tie_selection.all);
  EXPECT_EQ(in.tie_selection.rows, (std::vector<int>{2, 4})) << "positions counted from 0";
  EXPECT_TRUE(in.tie_selection.selects(4));
  EXPECT_FALSE(in.tie_selection.selects(3));
  EXPECT_EQ(in.wale_years, 50);
  EXPECT_DOUBLE_EQ(in.wale_rate, 0.03);
  EXPECT_TRUE(in.wale_selection.all);
  // With all set, a position far beyond the listed rows still counts as selected.
  EXPECT_TRUE(in.wale_selection.selects(99));
  EXPECT_DOUBLE_EQ(in.deck_bottom_level, -1.0);
  EXPECT_EQ(in.collapse_start, 1);
  EXPECT_DOUBLE_EQ(in.spare_value, -20.0);
  ASSERT_EQ(in.soil.size(), 2u);
  EXPECT_DOUBLE_EQ(in.soil[0].top_depth, -4.0);
  EXPECT_DOUBLE_EQ(in.soil[0].bottom_depth, 9.0);
  EXPECT_DOUBLE_EQ(in.soil[0].gamma_submerged, 10.0);
  EXPECT_EQ(in.soil[1].kind, 2);
  EXPECT_DOUBLE_EQ(in.soil[1].bottom_depth, 34.0);
  // The layer runs from depth 9.0, the bottom of the layer above, to 34.0, hence 25.0.
  EXPECT_DOUBLE_EQ(in.soil[1].thickness, 25.0);
  EXPECT_DOUBLE_EQ(in.wall_friction, 15.0);
}

TEST_F(HikaeCalReader, ReferenceLevelOfAnotherStructureIsItem22) {
  std::string bytes = core::format_hikae_cal(test::tie_project());
  // The file opens with the structure type, so swapping one character changes the type and leaves
  // every other item where it was.
  bytes.replace(0, 1, "2");
  const hikae_input in = read_hikae_cal(dir.write_bytes(hikae_cal_file, bytes));
  // The datum moves from -1.0 to 3.25, so the same seabed at -10.0 m is now 13.25 deep and the
  // level 3.25 itself falls at depth 0.
  EXPECT_DOUBLE_EQ(in.reference_level, 3.25);
  EXPECT_DOUBLE_EQ(in.design_seabed_depth, 13.25);
  EXPECT_DOUBLE_EQ(in.spare_depth, 0.0);
}

TEST_F(HikaeCalReader, SelectionsOfNothingAndMissingFile) {
  core::ProjectData p = test::tie_project();
  test::select_only(p.catalogue.tieSelected[0], {});
  expect_stop([&] { read_hikae_cal(write(p)); }, boxes, "(ERROR)-タイ材が選択されていません.");
  // A fresh project brings back a valid tie selection, so the next stop can come from the wale
  // alone.
  p = test::tie_project();
  test::select_only(p.catalogue.waleSelected, {});
  expect_stop([&] { read_hikae_cal(write(p)); }, boxes, "(ERROR)-腹おこし材が選択されていません.");
  // The earlier writes left the file in place; it has to go before the open can fail.
  std::filesystem::remove(dir.path() / hikae_cal_file);
  expect_stop([&] { read_hikae_cal(dir.path() / hikae_cal_file); }, boxes,
              "(ERROR)-控え工計算用ファイル(HIKAE.CAL)がオープンできません.");
}

TEST_F(HikaeCalReader, EveryCutOfTheFileIsAnErrorNamingIt) {
  core::ProjectData p = test::tie_project();
  test::select_only(p.catalogue.tieSelected[0], {3, 5});
  test::select_only(p.catalogue.waleSelected, {1, 2, 13});
  const auto lines = platform::read_lines(write(p)).value();
  // The 2 and 3 are the selected tie and wale numbers, one to a line. Changing either selection
  // changes this total.
  ASSERT_EQ(lines.size(), 68u + 2 + 3 + 18);
  // The loop stops one short of the whole file, which would read without error. Keeping 0 lines
  // gives an empty file, which must be reported as cut, not as unopenable.
  for (std::size_t keep = 0; keep < lines.size(); ++keep) {
    SCOPED_TRACE("lines kept: " + std::to_string(keep));
    std::string bytes;
    for (std::size_t k = 0; k < keep; ++k) bytes += lines[k] + "\r\n";
    const auto path = dir.write_bytes("CUT.CAL", bytes);
    // The message names HIKAE.CAL although the file on disk is CUT.CAL, so the reader uses its
    // fixed name, not the path.
    expect_stop([&] { read_hikae_cal(path); }, boxes, frame::truncated_file_text("HIKAE.CAL"));
  }
}

TEST_F(HikaeCalReader, ListCountsThatCannotBeAreRefused) {
  // Line 61, the first of the four reserved lists, is 61 + 2 + 3 lines down.
  auto lines = platform::read_lines(write([] {
                 core::ProjectData p = test::tie_project();
                 test::select_only(p.catalogue.tieSelected[0], {3, 5});
                 test::select_only(p.catalogue.waleSelected, {1, 2, 13});
                 return p;
               }()))
                   .value();
  // Guards the index: if the layout shifts, the test fails here instead of damaging some other
  // item.
  ASSERT_EQ(lines[60 + 2 + 3], "0");
  lines[60 + 2 + 3] = "-2";
  std::string bytes;
  for (const auto& l : lines) bytes += l + "\r\n";
  test::expect_stop_containing([&] { read_hikae_cal(dir.write_bytes("BAD.CAL", bytes)); }, boxes,
                               "HIKAE.CALのリストの数(-2)");
}

// Found by fuzzing: a selected row of -2147483648 overflowed when it was made a position,
// and a list count beyond an int wrapped.
TEST_F(HikaeCalReader, SelectedRowsAndCountsBeyondTheirRangeAreRefused) {
  const auto lines = platform::read_lines(write([] {
                       core::ProjectData p = test::tie_project();
                       test::select_only(p.catalogue.tieSelected[0], {3, 5});
                       return p;
                     }()))
                         .value();
  // Zero can mean "not found" because a match stores k + 1, which is at least 1.
  std::size_t first = 0;
  for (std::size_t k = 0; k + 2 < lines.size() && first == 0; ++k) {
    // Looks for the count 2 followed by the numbers 3 and 5; first then points at the 3, not at
    // the count.
    if (lines[k] == "2" && lines[k + 1] == "3" && lines[k + 2] == "5") first = k + 1;
  }
  ASSERT_NE(first, 0u);
  struct Case {
    std::size_t line;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {first, "-2147483648", "HIKAE.CALのタイ材の選択の番号(-2147483648)"},
      {first, "0", "HIKAE.CALのタイ材の選択の番号(0)"},
      {first + 1, "2147483648", "行目の整数の項目(2147483648)が範囲外です."},
      {60 + 2 + 3, "2147483648", "(HIKAE.CAL)の66行目の整数の項目(2147483648)が範囲外です."},
  };
  // Found by fuzzing too: 2,000,000,000 rows of six reals overflowed when the values to
  // skip were counted; the file simply ends before them.
  {
    // The count itself fits an int, but 2,000,000,000 × 6 = 12,000,000,000 does not.
    auto changed = lines;
    // With every wale selected, the fourth list (rows of six reals) is counted on line 66.
    changed[60 + 2 + 3] = "2000000000";
    std::string bytes;
    for (const auto& l : changed) bytes += l + "\r\n";
    test::expect_stop_containing([&] { read_hikae_cal(dir.write_bytes("BAD.CAL", bytes)); }, boxes,
                                 "HIKAE.CAL");
  }
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case starts from the intact lines, so only one item is wrong at a time.
    auto changed = lines;
    changed[c.line] = c.text;
    std::string bytes;
    for (const auto& l : changed) bytes += l + "\r\n";
    test::expect_stop_containing([&] { read_hikae_cal(dir.write_bytes("BAD.CAL", bytes)); }, boxes,
                                 c.message);
  }
}

class TnzitaReader : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // read_tnzita is not passed a datum; it takes the level held in frame, so this must be set
    // before any read.
    frame::set_reference_level(-1.0);
  }
  TempDir dir;
  // Each case is a row count followed by that many rows of top level, bottom level and two angles.
  const std::vector<std::string> two_cases = {
      "3",
      "-1.000000 -5.000000 56.900000 56.900000",
      "-5.000000 -10.000000 58.200000 60.000000",
      "-10.000000 -35.000000 60.100000 60.100000",
      "1",
      "-1.000000 -35.000000 37.800000 39.800000"};
};

TEST_F(TnzitaReader, RowsOfEachCaseAsDepths) {
  const auto cases = read_tnzita(dir.write(tnzita_file, two_cases), 2);
  ASSERT_EQ(cases.size(), 2u);
  ASSERT_EQ(cases[0].size(), 3u);
  // -1.0 - (-5.0) = 4.0, the same conversion as for HIKAE.CAL.
  EXPECT_DOUBLE_EQ(cases[0][1].top, 4.0);
  EXPECT_DOUBLE_EQ(cases[0][1].bottom, 9.0);
  EXPECT_DOUBLE_EQ(cases[0][1].angle_bottom, 60.0);
  // Mean of the row's two angles: (58.2 + 60.0) / 2 = 59.1.
  EXPECT_DOUBLE_EQ(cases[0][1].mean_angle(), 59.1);
  ASSERT_EQ(cases[1].size(), 1u);
  EXPECT_DOUBLE_EQ(cases[1][0].bottom, 34.0);
  // With one case only the first block is read.
  EXPECT_EQ(read_tnzita(dir.path() / tnzita_file, 1).size(), 1u);
}

TEST_F(TnzitaReader, MissingAndCutFilesAreRefused) {
  expect_stop([&] { read_tnzita(dir.path() / "NONE.DAT", 1); }, boxes,
              "(ERROR)-崩壊角データファイル(TNZITA.DAT)がオープンできません.");
  for (std::size_t keep = 0; keep < two_cases.size(); ++keep) {
    SCOPED_TRACE(keep);
    std::vector<std::string> cut(two_cases.begin(), two_cases.begin() + keep);
    // The next row cut after its first value is a cut file as well.
    cut.push_back(two_cases[keep].substr(0, two_cases[keep].find(' ')));
    // A count line has no space, so find gives npos and substr returns it whole. It is dropped
    // again, leaving the file to end before the count.
    if (cut.back() == two_cases[keep]) cut.pop_back();
    const auto path = dir.write("CUT.DAT", cut);
    // Two cases are asked for, so a file ending after the complete first block, at keep = 4, is
    // still refused.
    expect_stop([&] { read_tnzita(path, 2); }, boxes, frame::truncated_file_text("TNZITA.DAT"));
  }
}

}  // namespace
}  // namespace krq::tie_member
