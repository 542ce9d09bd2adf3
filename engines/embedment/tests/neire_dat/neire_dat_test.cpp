// NEIRE.DAT written by the embedment engine's writers and read back by its one reader:
// every value comes back, levels as depths (or as written when asked), and a file cut
// anywhere between its lines, or a line cut short, stops the engine naming the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../readers/test_support.hpp"
#include "krq/embedment/neire_dat.hpp"
#include "krq/embedment/writers.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::embedment {
namespace {

using test::EngineTest;
using test::TempDir;
using test::expect_stop;

// Builders of hand-valued tables, two comparison helpers and a fixture that writes NEIRE.DAT with
// the engine's own writers and hands the path to the reader. The fixture's file holds the load
// tables of all cases first, then one seabed or diagram block per case, and the reader is told the
// same case count and method so that it looks for the same blocks. Writer and reader share the
// engine's reference level, which turns depths into levels and back, so it must be set before
// either runs. The refusal tests pass the reader shortened or hand-typed bytes instead.
load_row row_at(double top, double bottom, double scale) {
  load_row r;
  r.kind = 3;
  r.depth[0] = top;
  r.depth[1] = bottom;
  r.intensity[0] = 10.0 * scale;
  r.intensity[1] = 12.5 * scale;
  r.force[0] = 1.25 * scale;
  r.force[1] = 2.5 * scale;
  r.lever[0] = top + 0.25;
  r.lever[1] = bottom - 0.25;
  r.moment[0] = 3.125 * scale;
  r.moment[1] = 4.75 * scale;
  r.point_force = 0.5 * scale;
  r.point_moment = 0.25 * scale;
  return r;
}

// Row i runs from depth i to i + 1 with its loads scaled by 1 + 0.5 x i, so row 1 has intensities
// 15 and 18.75 and cannot be mistaken for row 0 with 10 and 12.5.
load_table reaction(double tie, int rows) {
  load_table t;
  // Values of at most six decimals, as the file keeps them.
  for (int i = 0; i < rows; ++i) t.rows.push_back(row_at(i, i + 1.0, 1.0 + 0.5 * i));
  // Only end 0 is filled: the slot after the last row has just a top line in the file, and
  // expect_same_table compares no more of it than that.
  t.end.depth[0] = 0.75;
  t.end.force[0] = tie;
  t.end.lever[0] = 0.75;
  t.end.moment[0] = 12.345;
  t.end.point_force = 1.5;
  t.tie = tie;
  t.support = 41.25;
  t.offset = 0.5;
  // Five different values, so two totals swapped by writer or reader would show in the comparison.
  t.totals = {100.5, 101.5, 9.75, 300.25, 301.25};
  return t;
}

virtual_seabed_record seabed(double depth) {
  virtual_seabed_record v;
  v.on_level = 1;
  v.seabed_depth = depth;
  v.upper_depth = depth - 0.5;
  v.lower_depth = depth + 0.5;
  v.active_upper = 40.125;
  v.active_lower = 41.5;
  v.passive_upper = 35.0;
  v.passive_lower = 48.875;
  return v;
}

// A diagram of count n carries n + 2 points, indexes 0 to n + 1, and the reader must take that
// many to stay in step with the file.
moment_diagram diagram(int n, int k) {
  moment_diagram d;
  d.n = n;
  d.last = n;
  d.spare = k;
  for (int i = 0; i < n + 2; ++i) d.points.push_back({0.5 * i, 20.0 - i, 3.0 * i});
  return d;
}

// Depths get a tolerance because they go through the reference level twice, out as levels and back
// as depths; the other values are compared as printed and parsed. Pass with_bottom as false for a
// row that has its top line alone, since its lower end never reaches the file.
void expect_same_row(const load_row& a, const load_row& b, bool with_bottom) {
  EXPECT_EQ(a.kind, b.kind);
  EXPECT_DOUBLE_EQ(a.point_force, b.point_force);
  EXPECT_DOUBLE_EQ(a.point_moment, b.point_moment);
  const int ends = with_bottom ? 2 : 1;
  for (int e = 0; e < ends; ++e) {
    EXPECT_NEAR(a.depth[e], b.depth[e], 1e-9);
    EXPECT_DOUBLE_EQ(a.intensity[e], b.intensity[e]);
    EXPECT_DOUBLE_EQ(a.force[e], b.force[e]);
    EXPECT_DOUBLE_EQ(a.lever[e], b.lever[e]);
    EXPECT_DOUBLE_EQ(a.moment[e], b.moment[e]);
  }
}

void expect_same_table(const load_table& a, const load_table& b) {
  // A different row count ends this helper here, before b.rows is indexed beyond its end. The
  // calling test itself goes on.
  ASSERT_EQ(a.count(), b.count());
  EXPECT_DOUBLE_EQ(a.tie, b.tie);
  EXPECT_DOUBLE_EQ(a.support, b.support);
  EXPECT_DOUBLE_EQ(a.offset, b.offset);
  for (int k = 0; k < 5; ++k) EXPECT_DOUBLE_EQ(a.totals[k], b.totals[k]);
  for (int i = 0; i < a.count(); ++i) expect_same_row(a.rows[i], b.rows[i], true);
  expect_same_row(a.end, b.end, false);
}

class NeireDat : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A level other than zero keeps depths and levels apart: with zero they would differ in sign
    // alone, and a missing offset in writer or reader would go unseen.
    frame::set_reference_level(-1.5);
  }
  // NEIRE.DAT as the embedment engine writes it for the cases and method given.
  std::filesystem::path write(const std::vector<load_table>& tables, bool fes,
                              const std::vector<virtual_seabed_record>& seabeds,
                              const std::vector<moment_diagram>& diagrams) {
    output_file out(neire_dat_name, "(ERROR)-根入れデータファイル(NEIRE.DAT)が作成できません.");
    for (std::size_t c = 0; c < tables.size(); ++c) {
      // The 1 asks for one extra row after the counted ones, the slot held in the table's end
      // member.
      write_load_table(out, tables[c], 1, case_caption("$ 矢板反力データ", static_cast<int>(c)));
    }
    // A second loop, because the reaction tables of all cases stand before the first seabed or
    // diagram block. The list for the chosen method needs an entry per table; the other list is
    // not touched and may be empty.
    for (std::size_t c = 0; c < tables.size(); ++c) {
      if (fes) {
        write_virtual_seabed(out, seabeds[c], case_caption("$ 仮想海底面データ", static_cast<int>(c)));
      } else {
        write_moment_diagram(out, diagrams[c],
                             case_caption("$ たわみ曲線法最大曲げモーメントデータ", static_cast<int>(c)));
      }
    }
    const auto path = dir.path() / neire_dat_name;
    out.write(path);
    return path;
  }
  TempDir dir;
};

TEST_F(NeireDat, FreeEarthSupportCasesComeBackWhole) {
  // The two cases differ in row count, 2 and 11, so a count carried over from the first case would
  // put the reader out of step in the second.
  const std::vector<load_table> tables = {reaction(111.633, 2), reaction(252.79, 11)};
  const std::vector<virtual_seabed_record> seabeds = {seabed(9.781), seabed(11.823)};
  const auto path = write(tables, true, seabeds, {});
  const auto cases = read_neire_dat(path, 2, true);
  ASSERT_EQ(cases.size(), 2u);
  for (int c = 0; c < 2; ++c) {
    SCOPED_TRACE(c);
    expect_same_table(cases[c].reaction, tables[c]);
    const virtual_seabed_record& v = cases[c].seabed;
    EXPECT_EQ(v.on_level, 1);
    EXPECT_NEAR(v.seabed_depth, seabeds[c].seabed_depth, 1e-9);
    EXPECT_NEAR(v.upper_depth, seabeds[c].upper_depth, 1e-9);
    EXPECT_NEAR(v.lower_depth, seabeds[c].lower_depth, 1e-9);
    EXPECT_DOUBLE_EQ(v.passive_lower, 48.875);
    // With the method flag true the seabed block is read and the diagram must stay empty.
    EXPECT_TRUE(cases[c].diagram.points.empty());
  }
}

TEST_F(NeireDat, DeflectionCurveCaseAndAnEmptyTable) {
  // One case whose reaction table has no rows: the count line, the totals and the slot
  // after the last row alone.
  const std::vector<load_table> tables = {reaction(95.5, 0)};
  const auto path = write(tables, false, {}, {diagram(10, 11)});
  const auto cases = read_neire_dat(path, 1, false);
  ASSERT_EQ(cases.size(), 1u);
  // With no rows the row loop of the comparison does nothing; the totals, tie, support, offset and
  // end slot are what is compared here.
  expect_same_table(cases[0].reaction, tables[0]);
  const moment_diagram& d = cases[0].diagram;
  EXPECT_EQ(d.n, 10);
  EXPECT_EQ(d.last, 10);
  EXPECT_EQ(d.spare, 11);
  // n = 10 gives 12 points. The last has index 11, hence depth 0.5 x 11 = 5.5 and moment 3 x 11 =
  // 33.
  ASSERT_EQ(d.points.size(), 12u);
  EXPECT_NEAR(d.points[11].depth, 5.5, 1e-9);
  EXPECT_DOUBLE_EQ(d.points[11].moment, 33.0);
}

TEST_F(NeireDat, LevelsAreKeptAsWrittenWhenAsked) {
  output_file out(neire_dat_name, "x");
  write_load_table(out, reaction(50.0, 2), 1, "$ 矢板反力データ[常  時]");
  const auto path = dir.path() / "SIK";
  out.write(path);
  frame::TokenFile f;
  ASSERT_TRUE(f.open(path, "NEIRE.SIK"));
  load_table t;
  read_load_table(f, t, level_form::level);
  ASSERT_EQ(t.count(), 2);
  // Depth 1 below the reference level -1.5 prints and reads as level -2.5.
  EXPECT_DOUBLE_EQ(t.rows[1].depth[0], -2.5);
  // The slot after the last row follows the same rule: depth 0.75 becomes level -1.5 - 0.75 =
  // -2.25.
  EXPECT_DOUBLE_EQ(t.end.depth[0], -2.25);
}

TEST_F(NeireDat, ExtraRowsBeyondTheFirstKeepTheReaderInStep) {
  // Two extra rows: the first has its top line only, the second both lines; the block
  // after it must still be found.
  output_file out(neire_dat_name, "x");
  write_load_table(out, reaction(60.0, 1), 2, "$ 矢板反力データ[常  時]");
  write_virtual_seabed(out, seabed(7.0), "$ 仮想海底面データ[常  時]");
  const auto path = dir.path() / neire_dat_name;
  out.write(path);
  const auto cases = read_neire_dat(path, 1, true);
  EXPECT_DOUBLE_EQ(cases[0].reaction.tie, 60.0);
  // This value proves the step was kept: had one extra row been left unread, its lines would have
  // been taken for the seabed block.
  EXPECT_NEAR(cases[0].seabed.seabed_depth, 7.0, 1e-9);
}

TEST_F(NeireDat, MissingFileIsTheOpenError) {
  expect_stop([&] { read_neire_dat(dir.path() / neire_dat_name, 1, true); }, boxes,
              "(ERROR)-根入れデータファイル(NEIRE.DAT)がオープンできません.");
}

TEST_F(NeireDat, EveryCutIsAnErrorNamingTheFile) {
  for (const bool fes : {true, false}) {
    const auto path = write({reaction(111.633, 2), reaction(252.79, 3)}, fes,
                            {seabed(9.0), seabed(10.0)}, {diagram(3, 4), diagram(2, 3)});
    const auto lines = platform::read_lines(path).value();
    int cuts = 0;
    // keep stops one short of the line count, so the whole file is never tried, and lines[keep] is
    // the first line lost.
    for (std::size_t keep = 0; keep < lines.size(); ++keep) {
      SCOPED_TRACE("lines kept: " + std::to_string(keep) + (fes ? " (fes)" : " (curve)"));
      std::string bytes;
      for (std::size_t k = 0; k < keep; ++k) bytes += lines[k] + "\r\n";
      // A data line cut after its first value, without its line end, is a cut file too.
      const bool inside_a_line = lines[keep][0] != '$';
      // A line holding a single value has no blank, so find returns npos and the whole line is
      // kept, still without its line end. Where the lost line is a caption nothing is added, the
      // file ends cleanly between lines and the other message is expected.
      if (inside_a_line) bytes += lines[keep].substr(0, lines[keep].find(' '));
      const auto cut = dir.write_bytes("CUT.DAT", bytes);
      expect_stop([&] { read_neire_dat(cut, 2, fes); }, boxes,
                  inside_a_line ? frame::unended_last_line_text(neire_dat_name)
                                : frame::truncated_file_text(neire_dat_name));
      ++cuts;
    }
    // Guards the loop itself: a file with few or no lines would otherwise let the test pass with
    // hardly anything tried.
    EXPECT_GT(cuts, 20);
  }
}

TEST_F(NeireDat, CountsBeyondTheRecordsAreRefused) {
  struct Case {
    const char* what;
    std::string bytes;
  };
  // The last value of the second line counts the extra rows, so 50 rows plus 1 extra make 51, over
  // the limit of 50. In the third file rows and extra rows are both 0, which brings the reader
  // straight to the diagram count; n = 149 would mean 151 points.
  const std::vector<Case> cases = {
      {"negative row count", "-1 0 0 0\r\n0 0 0 0 0 1\r\n"},
      {"rows and extra rows over 50", "50 0 0 0\r\n0 0 0 0 0 1\r\n"},
      {"diagram of 149 points",
       "0 1 2 3\r\n0 0 0 0 0 0\r\n149 0 0\r\n"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const auto path = dir.write_bytes(neire_dat_name, k.bytes);
    try {
      read_neire_dat(path, 1, false);
      ADD_FAILURE() << "went on";
    } catch (const frame::EngineStop&) {
      EXPECT_NE(boxes.last_text().find("NEIRE.DAT"), std::string::npos) << boxes.last_text();
      // The files end soon after the bad count, so a reader that went on would stop as well, but
      // for a cut file. The word for range in the box shows that the count itself was refused.
      EXPECT_NE(boxes.last_text().find("範囲"), std::string::npos) << boxes.last_text();
    }
  }
}

}  // namespace
}  // namespace krq::embedment
