// NEIRE.CAL and GAIRYOK.DAT as the engine reads them: every item lands in its field, the
// levels become depths below the reference level, and a missing, cut or overfull file
// stops the engine with a box naming the file instead of running on values not read.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "krq/embedment/readers.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/textfile.hpp"
#include "test_support.hpp"

namespace krq::embedment {
namespace {

using test::EngineTest;
using test::TempDir;
using test::expect_stop;

// The readers are fed the fixture files of this folder, or copies in a temporary folder with lines
// dropped or replaced, and the filled records or the text of the stop box are checked. The
// NEIRE.CAL tests replace lines by position, so the layout of that fixture is part of the tests.
// For GAIRYOK.DAT one token file is opened and handed from reader to reader, each going on where
// the one before stopped; the calls must therefore follow the order of the blocks. Its levels
// become depths through the reference level set by the fixture class.
const std::filesystem::path fixtures = std::filesystem::path(KRQ_TEST_SOURCE_DIR) / "tests" / "readers";

std::vector<std::string> fixture_lines(const char* name) {
  auto lines = platform::read_lines(fixtures / name);
  // EXPECT and not ASSERT, since an ASSERT cannot be used in a function that returns a value. A
  // missing fixture therefore gives an empty list, and callers that loop over it check a size or a
  // count of their own.
  EXPECT_TRUE(lines.has_value()) << name;
  return lines.value_or(std::vector<std::string>{});
}

// Raw CP932 lines back into a file.
std::filesystem::path write_raw(const TempDir& dir, const std::string& name,
                                const std::vector<std::string>& lines, std::size_t keep) {
  std::string bytes;
  // Kept lines get their line end back, so a file cut this way ends between two lines and never
  // inside one. keep = 0 gives an empty file, and a keep beyond the list writes all of it.
  for (std::size_t k = 0; k < keep && k < lines.size(); ++k) bytes += lines[k] + "\r\n";
  return dir.write_bytes(name, bytes);
}

class NeireCalReader : public EngineTest {};

TEST_F(NeireCalReader, EveryItemLandsInItsField) {
  // Starts from the other mode, so that the 1 found after reading can only have been set by the
  // reader.
  frame::set_rounding_mode(0);
  neire_settings s;
  // The tests that follow a good read expect 0 as its result; a stop would leave by exception
  // instead.
  ASSERT_EQ(read_neire_cal(fixtures / "NEIRE.CAL", s), 0);
  EXPECT_EQ(s.structure_type, 1);
  EXPECT_EQ(s.rounding_rule, 1);
  EXPECT_EQ(frame::rounding_mode(), 1) << "the reader sets the engine's rounding rule";
  EXPECT_EQ(s.design_standard, 1);
  EXPECT_EQ(s.case_count, 2);
  EXPECT_EQ(s.corroded_section_method, 0);
  EXPECT_EQ(s.method, 1) << "a blank-led line reads as without the blank";
  EXPECT_EQ(s.rowe, 1) << "only the first token of a line counts";
  EXPECT_EQ(s.safety_class, 1);
  EXPECT_DOUBLE_EQ(s.fes_safety[1], 1.3);
  EXPECT_EQ(s.moment_range, 1);
  EXPECT_DOUBLE_EQ(s.embedment_step, 0.5);
  EXPECT_DOUBLE_EQ(s.design_seabed_level, -8.5);
  EXPECT_DOUBLE_EQ(s.ground_top_level, 3.0);
  EXPECT_DOUBLE_EQ(s.sheet_pile_top_level, 2.0);
  EXPECT_DOUBLE_EQ(s.spare_reference_level, 1.5);
  EXPECT_EQ(s.sheet_pile_kind, 3);
  EXPECT_EQ(s.u_type_form, 1);
  EXPECT_EQ(s.steel_grade, 2);
  EXPECT_DOUBLE_EQ(s.young_mantissa, 200.0);
  EXPECT_EQ(s.service_life, 50);
  EXPECT_DOUBLE_EQ(s.corrosion_rate[0], 0.03);
  EXPECT_DOUBLE_EQ(s.corrosion_rate[1], 0.02);
  EXPECT_EQ(s.protection_switch, 1);
  EXPECT_DOUBLE_EQ(s.protection_efficiency, 1.0);
  EXPECT_EQ(s.protection_years, 0);
  EXPECT_DOUBLE_EQ(s.added_reduction, 80.0);
  EXPECT_DOUBLE_EQ(s.added_reduction_check, 80.0);
  EXPECT_EQ(s.significant_digits, 2);
  EXPECT_DOUBLE_EQ(s.rowe_subgrade, 2.5);
  EXPECT_EQ(s.tip_given, 1);
  EXPECT_DOUBLE_EQ(s.tip_level, -20.0);
  EXPECT_EQ(s.rowe_section, 1);
  EXPECT_EQ(s.virtual_seabed_choice, 0);
  EXPECT_EQ(s.standard_numbers, (std::vector<int>{3, 22}));
  EXPECT_EQ(s.added_numbers, (std::vector<int>{5}));
  // The size is asserted before indexing, as a shorter list would be read beyond its end. Values
  // of the second pipe are checked too, which shows that the reader moves on from one pipe to the
  // next.
  ASSERT_EQ(s.pipes.size(), 2u);
  EXPECT_DOUBLE_EQ(s.pipes[0].diameter, 1000.0);
  EXPECT_DOUBLE_EQ(s.pipes[0].thickness, 12.0);
  EXPECT_DOUBLE_EQ(s.pipes[0].joint, 2.0);
  EXPECT_DOUBLE_EQ(s.pipes[1].joint, 247.8);
  EXPECT_DOUBLE_EQ(s.pipes[1].area, 120.5);
  EXPECT_DOUBLE_EQ(s.deck_bottom_level, 2.5);
  EXPECT_DOUBLE_EQ(s.subgrade_kh, 30000.0);
  EXPECT_DOUBLE_EQ(reference_level_of(s), 2.5);
  // The reference level depends on the structure type: type 1 takes the deck bottom level 2.5,
  // type 2 the spare reference level 1.5. Changing the type alone is enough to show the choice, as
  // both levels were read from the same file.
  s.structure_type = 2;
  EXPECT_DOUBLE_EQ(reference_level_of(s), 1.5);
}

TEST_F(NeireCalReader, MissingFileIsAnErrorNamingIt) {
  TempDir dir;
  neire_settings s;
  expect_stop([&] { read_neire_cal(dir.path() / "NEIRE.CAL", s); }, boxes,
              "(ERROR)-根入れ計算条件ファイル(NEIRE.CAL)がオープンできません.");
}

TEST_F(NeireCalReader, EveryCutOfTheFileIsAnErrorNamingIt) {
  const auto lines = fixture_lines("NEIRE.CAL");
  // Pins the fixture's length. It also keeps the loop below from passing on an empty list if the
  // fixture is not found.
  ASSERT_EQ(lines.size(), 60u);
  TempDir dir;
  // Runs from the empty file up to 59 of the 60 lines, so even the loss of the last line alone
  // must stop the reader.
  for (std::size_t keep = 0; keep < lines.size(); ++keep) {
    SCOPED_TRACE("lines kept: " + std::to_string(keep));
    const auto path = write_raw(dir, "NEIRE.CAL", lines, keep);
    // A new record for each cut, so nothing read from a longer or shorter copy is carried over.
    neire_settings s;
    expect_stop([&] { read_neire_cal(path, s); }, boxes,
                frame::truncated_file_text("NEIRE.CAL"));
  }
}

// The desktop program ends every line it writes for the engine: a last line without its
// line end is a cut file, refused naming it.
TEST_F(NeireCalReader, LastLineWithoutLineEndIsRefused) {
  auto lines = fixture_lines("NEIRE.CAL");
  std::string bytes;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    bytes += lines[k];
    // Puts line ends between the lines but not after the last, which leaves all 60 lines present
    // and just the final CR LF missing.
    if (k + 1 < lines.size()) bytes += "\r\n";
  }
  TempDir dir;
  const auto path = dir.write_bytes("NEIRE.CAL", bytes);
  neire_settings s;
  expect_stop([&] { read_neire_cal(path, s); }, boxes,
              frame::unended_last_line_text("NEIRE.CAL"));
  // The counterpart: the same bytes with the line end added are read to the end, so the stop above
  // was due to the line end and to nothing else in the file.
  read_neire_cal(dir.write_bytes("NEIRE.CAL", bytes + "\r\n"), s);
  EXPECT_DOUBLE_EQ(s.subgrade_kh, 30000.0);
}

TEST_F(NeireCalReader, ListCountsBeyondTheirRoomAreRefused) {
  struct Case {
    int line;  // 0-based line of the count
    const char* value;
    const char* what;
  };
  const Case cases[] = {
      {40, "102", "標準矢板の選択の数(102)"},
      {40, "-1", "標準矢板の選択の数(-1)"},
      {43, "102", "追加矢板の選択の数(102)"},
      {45, "17", "鋼管矢板の数(17)"},
  };
  const auto lines = fixture_lines("NEIRE.CAL");
  TempDir dir;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto changed = lines;
    // Only the count is changed and the lines after it stay whole, so the box has to come from the
    // count. The expected text holds the list's name and the value in brackets, which tells the
    // refusals apart.
    changed[c.line] = c.value;
    const auto path = write_raw(dir, "NEIRE.CAL", changed, changed.size());
    neire_settings s;
    test::expect_stop_containing([&] { read_neire_cal(path, s); }, boxes, c.what);
  }
}

// Found by fuzzing: a level of "1e3080" was read as infinity and the reference level
// built on it went on into every depth.
TEST_F(NeireCalReader, ALevelBeyondTheRangeOfARealIsRefused) {
  auto lines = fixture_lines("NEIRE.CAL");
  TempDir dir;
  // Tries one line at a time on a fresh copy, so each real is shown to be checked by itself and
  // not merely the first one in the file.
  for (std::size_t line = 0; line < lines.size(); ++line) {
    auto changed = lines;
    // The lines that hold one real alone.
    if (changed[line].find_first_not_of(" -.0123456789") != std::string::npos) continue;
    // Whole numbers also pass the character test above; asking for a decimal point leaves out the
    // counts and switches.
    if (changed[line].find('.') == std::string::npos) continue;
    SCOPED_TRACE("line " + std::to_string(line + 1));
    // A double ends near 1.8e308, so this token is well formed as a number but has no finite
    // value.
    changed[line] = "1e3080";
    const auto path = write_raw(dir, "NEIRE.CAL", changed, changed.size());
    neire_settings s;
    test::expect_stop_containing([&] { read_neire_cal(path, s); }, boxes, "(1e3080)");
  }
}

class GairyokReader : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Depth is the reference level minus the level: with 2.5 here, level -1.5 becomes depth 4.0
    // and level -7.5 becomes depth 10.0. It has to be set before a reader runs, because the
    // conversion is done while reading.
    frame::set_reference_level(2.5);
  }
};

TEST_F(GairyokReader, CaseAndFreeEarthSupportBlocksBecomeDepths) {
  frame::TokenFile f;
  EXPECT_EQ(open_gairyok(fixtures / "GAIRYOK.DAT", f), 0);
  pressure_table active, passive, ra, rp;
  other_force_table forces;
  load_table reaction;
  virtual_seabed_record seabed;
  read_case_loads(f, active, passive, forces);
  // Uses the same token file as the call before it and starts where that one stopped; the two
  // calls cannot change places.
  read_fes_loads(f, ra, rp, reaction, seabed);

  EXPECT_EQ(forces.count(), 0);
  // Row counts are asserted before the rows are indexed, here and for the tables below.
  ASSERT_EQ(active.count(), 2);
  // Level 3.0 lies 0.5 m above the deck bottom at 2.5: depth -0.5.
  EXPECT_NEAR(active.rows[0].depth[0], -0.5, 1e-12);
  EXPECT_NEAR(active.rows[0].depth[1], 11.0, 1e-12);
  EXPECT_NEAR(active.rows[1].depth[1], 22.5, 1e-12);
  EXPECT_DOUBLE_EQ(active.rows[1].intensity[0], 56.7);
  EXPECT_DOUBLE_EQ(active.rows[1].intensity[1], 118.8);
  ASSERT_EQ(passive.count(), 1);
  EXPECT_DOUBLE_EQ(passive.rows[0].intensity[1], 621.0);
  ASSERT_EQ(ra.count(), 1);
  ASSERT_EQ(rp.count(), 1);
  EXPECT_NEAR(rp.rows[0].depth[1], 12.0, 1e-12);

  ASSERT_EQ(reaction.count(), 2);
  EXPECT_NEAR(reaction.rows[0].depth[0], 0.0, 1e-12);
  EXPECT_EQ(reaction.rows[0].kind, 2);
  EXPECT_DOUBLE_EQ(reaction.rows[0].force[1], 311.85);
  EXPECT_DOUBLE_EQ(reaction.rows[0].lever[0], 3.666667);
  EXPECT_DOUBLE_EQ(reaction.rows[0].moment[1], 2286.9);
  EXPECT_EQ(reaction.rows[1].kind, 1);
  EXPECT_DOUBLE_EQ(reaction.rows[1].force[0], 32.234);
  // Four of the five totals; the span is left to the support reactions.
  EXPECT_DOUBLE_EQ(reaction.totals[0], 376.934);
  EXPECT_DOUBLE_EQ(reaction.totals[1], 376.934);
  // This is the total the reader does not fill, so it keeps the zero it started with.
  EXPECT_DOUBLE_EQ(reaction.totals[2], 0.0);
  EXPECT_DOUBLE_EQ(reaction.totals[3], 2708.141);
  EXPECT_DOUBLE_EQ(reaction.totals[4], 2708.141);

  EXPECT_EQ(seabed.on_level, 0);
  EXPECT_NEAR(seabed.upper_depth, 12.0, 1e-12);
  EXPECT_NEAR(seabed.lower_depth, 12.5, 1e-12);
  EXPECT_DOUBLE_EQ(seabed.passive_lower, 81.0);
  // The seabed itself is turned into a depth like its two bounds and lies between them, 12.0 <
  // 12.137 < 12.5.
  EXPECT_NEAR(seabed.seabed_depth, 12.137, 1e-12);
}

TEST_F(GairyokReader, MissingFileIsTheOpenError) {
  TempDir dir;
  frame::TokenFile f;
  expect_stop([&] { open_gairyok(dir.path() / "GAIRYOK.DAT", f); }, boxes,
              "(ERROR)-外力データファイル(GAIRYOK.DAT)がオープンできません.");
}

TEST_F(GairyokReader, EveryCutOfTheFileIsAnErrorNamingIt) {
  const auto lines = fixture_lines("GAIRYOK.DAT");
  TempDir dir;
  int cuts = 0;
  for (std::size_t keep = 0; keep < lines.size(); ++keep) {
    // The test on keep comes first because keep - 1 would wrap round to a huge index at zero, and
    // the test for an empty line guards the look at its first character.
    if (keep > 0 && !lines[keep - 1].empty() && lines[keep - 1][0] == '$') continue;
    SCOPED_TRACE("lines kept: " + std::to_string(keep));
    const auto path = write_raw(dir, "GAIRYOK.DAT", lines, keep);
    expect_stop(
        [&] {
          // The token file and the tables are made anew inside the call, and opening is part of
          // it: depending on the cut, the stop may come from opening or from either reader, and
          // the same box text is expected in each case.
          frame::TokenFile f;
          open_gairyok(path, f);
          pressure_table a, p, ra, rp;
          other_force_table forces;
          load_table reaction;
          virtual_seabed_record seabed;
          read_case_loads(f, a, p, forces);
          read_fes_loads(f, ra, rp, reaction, seabed);
        },
        boxes, frame::truncated_file_text("GAIRYOK.DAT"));
    ++cuts;
  }
  // Shows that the loop did real work; without the fixture there would be no lines and no cut to
  // fail.
  EXPECT_GT(cuts, 10);
}

TEST_F(GairyokReader, OtherForcesAndRowCountsAreReadAndChecked) {
  TempDir dir;
  // One force at level -1.5 (depth 4.0) with its name line taken whole.
  const auto path = dir.write("GAIRYOK.DAT", {"0", "1", "-1.5 4.0 25.0 100.0",
                                              "係船柱 の 牽引力", "0", "0"});
  frame::TokenFile f;
  open_gairyok(path, f);
  pressure_table a, p;
  other_force_table forces;
  read_case_loads(f, a, p, forces);
  ASSERT_EQ(forces.count(), 1);
  // The first value of the line is the level, 2.5 + 1.5 = 4.0 as depth. The other three go to
  // values in order, so 25.0 is index 1.
  EXPECT_NEAR(forces.forces[0].depth, 4.0, 1e-12);
  EXPECT_DOUBLE_EQ(forces.forces[0].values[1], 25.0);
  EXPECT_EQ(forces.forces[0].name, "係船柱 の 牽引力");

  struct Case {
    std::vector<std::string> lines;
    const char* what;
  };
  // The counts come in the order other forces, active rows, passive rows, after a leading line.
  // Each file ends at its bad count, so the count must be refused before any row is asked for;
  // otherwise the box would speak of a cut file.
  const Case cases[] = {
      {{"0", "6"}, "その他外力の数(6)"},
      {{"0", "0", "51"}, "主働側の荷重の数(51)"},
      {{"0", "0", "0", "-2"}, "受働側の荷重の数(-2)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bad = dir.write("GAIRYOK.DAT", c.lines);
    test::expect_stop_containing(
        [&] {
          // A second token file, since the first is still open on the good file and has already
          // moved through it.
          frame::TokenFile g;
          open_gairyok(bad, g);
          read_case_loads(g, a, p, forces);
        },
        boxes, c.what);
  }
}

TEST_F(GairyokReader, DeflectionRowsSplitAtTheForces) {
  TempDir dir;
  // Three points: the open lead-in row from 999.9 and two load rows.
  const auto path = dir.write("GAIRYOK.DAT", {"0", "3", "999.9 2.5 0.0 0.0",
                                              "2.5 -1.5 10.0 30.0", "-1.5 -7.5 30.0 90.0"});
  frame::TokenFile f;
  open_gairyok(path, f);
  other_force_table forces;
  // Depth 4.0 is the bottom of row 1: it splits row 2 at its top. Depth 7.0 splits row 2.
  // Depth 30 lies below every row.
  forces.forces = {{4.0, {0, 5, 0}, "a"}, {7.0, {0, 6, 0}, "b"}, {30.0, {0, 7, 0}, "c"}};
  load_table loads;
  read_deflection_loads(f, loads, forces);
  // Three rows are read and two splits are added. The third force, at depth 30, adds none.
  ASSERT_EQ(loads.count(), 5);
  // Level 999.9 gives the lead-in top 2.5 - 999.9 = -997.4. The row from 4.0 to 10.0 is cut at 4.0
  // and 7.0 into 4.0-4.0, 4.0-7.0 and 7.0-10.0. The first piece has no length but still counts as
  // a row, so the rows after it move down by one index.
  const double tops[] = {2.5 - 999.9, 0.0, 4.0, 4.0, 7.0};
  const double bottoms[] = {0.0, 4.0, 4.0, 7.0, 10.0};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(loads.rows[k].depth[0], tops[k], 1e-9) << k;
    EXPECT_NEAR(loads.rows[k].depth[1], bottoms[k], 1e-9) << k;
  }
  // The pieces keep the intensities of the row as read.
  EXPECT_DOUBLE_EQ(loads.rows[2].intensity[0], 30.0);
  EXPECT_DOUBLE_EQ(loads.rows[2].intensity[1], 90.0);
  EXPECT_DOUBLE_EQ(loads.rows[4].intensity[0], 30.0);

  // The force at the boundary lands on the row that ends there; the deepest force on none.
  place_point_forces(loads, forces, false);
  // Placing relies on the splits made by read_deflection_loads, which leave a row ending at the
  // depth of each force within the table. Rows 1 and 2 both end at depth 4.0, and the force is
  // expected on the earlier one. The amount placed is the middle of the three values, here 5.
  EXPECT_DOUBLE_EQ(loads.rows[1].point_force, 5.0);
  EXPECT_DOUBLE_EQ(loads.rows[3].point_force, 6.0);
  // The force at depth 30 must not be moved up to the deepest row, which ends at 10.0.
  EXPECT_DOUBLE_EQ(loads.rows[4].point_force, 0.0);
}

}  // namespace
}  // namespace krq::embedment
