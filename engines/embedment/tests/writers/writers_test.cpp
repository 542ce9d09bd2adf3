// The block writers of NEIRE.SIK and NEIRE.DAT, read back the way their readers take them.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "block_reader.hpp"
#include "krq/embedment/writers.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/platform/box.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment {
namespace {

using test::BlockReader;


// Every test starts with an empty `out` that collects the written blocks as bytes in memory, so
// most tests check `out.bytes()` or parse it with `BlockReader` and no file is needed.
class WritersTest : public ::testing::Test {
 protected:
  // The reference level is a program-wide setting, so it is set before each test. With 2.5, a
  // depth of 12.5 is expected in the file as -10.0.
  void SetUp() override { frame::set_reference_level(2.5); }
  output_file out{"NEIRE.SIK", "(ERROR)-報告書データファイル(NEIRE.SIK)が作成できません."};
};

// Top and bottom get different forces, levers and moments, so a writer that swaps the two ends or
// two columns fails the comparisons.
load_row make_row(double top, double bottom, double p, double q) {
  load_row r;
  r.kind = 2;
  r.depth[0] = top;
  r.depth[1] = bottom;
  r.intensity[0] = p;
  r.intensity[1] = q;
  r.force[0] = 1.5;
  r.force[1] = 2.5;
  r.lever[0] = top + 0.1;
  r.lever[1] = bottom - 0.1;
  r.moment[0] = 3.25;
  r.moment[1] = 4.75;
  r.point_force = 0.5;
  r.point_moment = 0.25;
  return r;
}

TEST_F(WritersTest, LoadTableBlockWithOneExtraRow) {
  load_table t;
  t.rows = {make_row(0.0, 1.0, 0, 10), make_row(1.0, 2.0, 10, 20), make_row(2.0, 3.0, 20, 30)};
  t.end.depth[0] = 1.75;  // the maximum-moment point
  t.end.force[0] = 88.0;
  t.end.lever[0] = 1.75;
  t.end.moment[0] = 123.456;
  t.tie = 88.0;
  t.support = 12.5;
  t.offset = -0.0;
  t.totals = {100.5, 101.5, 12.0, 300.25, 301.25};
  write_load_table(out, t, 1, case_caption("$ 矢板反力データ", 0));

  // Caption, two head lines, three lines per row and two for the extra row.
  BlockReader in(out.bytes());
  EXPECT_EQ(in.raw_line_count(), 1u + 2 + 3 * 3 + 2);
  const test::LoadBlock b = test::read_load_block(in);
  // Reaching the end proves that the block has no surplus line, which the next reader in a longer
  // file would take as its own.
  EXPECT_TRUE(in.at_end());
  EXPECT_EQ(in.captions(), std::vector<std::string>{"$ 矢板反力データ[常  時]"});
  EXPECT_EQ(b.n, 3);
  EXPECT_EQ(b.extra, 1);
  EXPECT_DOUBLE_EQ(b.tie, 88.0);  // the tie-member engine takes this value
  EXPECT_DOUBLE_EQ(b.support, 12.5);
  EXPECT_EQ(b.totals, (std::vector<double>{100.5, 101.5, 12.0, 300.25, 301.25}));
  // Depths print as levels: 2.5 - depth; depth 0 is the reference level itself.
  EXPECT_EQ(b.top[0], (std::vector<double>{2.5, 0, 1.5, 0.1, 3.25}));
  // Only the first column is turned into a level: depth 3.0 becomes 2.5 - 3.0 = -0.5, while the
  // lever 3.0 - 0.1 = 2.9 stays a depth.
  EXPECT_EQ(b.bottom[2], (std::vector<double>{-0.5, 30, 2.5, 2.9, 4.75}));
  EXPECT_EQ(b.head[1], (std::vector<double>{2, 0.5, 0.25}));
  // The extra row sits at index n = 3, behind the ordinary rows. Its depth 1.75 becomes level
  // 0.75, and its lever stays 1.75.
  EXPECT_EQ(b.top[3], (std::vector<double>{0.75, 0, 88.0, 1.75, 123.456}));
  // The parsed values cannot show the layout, so this pins the text itself: a whole-number kind,
  // six decimals, single blanks and CR LF.
  EXPECT_NE(out.bytes().find("2 0.500000 0.250000\r\n2.500000 0.000000 1.500000"),
            std::string::npos);
}

// All blocks go into one `out` and are read back in the order of writing. A block with one line
// too many or too few shifts every block after it, so keep the write and read sequences in step
// when adding one.
TEST_F(WritersTest, BlocksHoldTheLinesTheirReadersTake) {
  // An other-force table without forces writes only its count.
  write_other_forces(out, other_force_table{}, case_caption("$ その他外力データ", 1));
  other_force_table forces;
  other_force f;
  f.depth = 1.0;
  f.values[0] = 1.0;
  f.values[1] = 25.0;
  f.values[2] = 3.0;
  f.name = "係船柱けん引力の作用位置";  // 24 bytes in CP932; the reader keeps 19
  forces.forces = {f};
  forces.moment_sum = -25.0;
  forces.force_sum = -25.0;
  write_other_forces(out, forces, "$ せん断力０点に関するその他の荷重データ[常  時]");

  moment_diagram d;
  d.n = 10;
  d.last = 10;
  d.spare = 11;
  // The block holds indices 0 to 11, which is n + 2 = 12 points. The last one is depth 5.5, 10 -
  // 11 = -1 and 22.
  for (int k = 0; k < 12; ++k) d.points.push_back({0.5 * k, 10.0 - k, k * 2.0});
  write_moment_diagram(out, d, "$ たわみ曲線法最大曲げモーメントデータ[常  時]");

  deflection_record r;
  r.point_count = 10;
  // The loop includes k = 10, so a point count of 10 means eleven entries in each array.
  for (int k = 0; k <= 10; ++k) {
    r.point_depth.push_back(10.0 + k);
    r.angle.push_back(-100.0 + k);
    r.point_tie.push_back(50.0);
    r.point_support.push_back(20.0);
  }
  // These two are already levels and are written unchanged as -7.5 and -18.25, unlike the depths
  // in the other records.
  r.seabed_level = -7.5;
  r.zero_level = -18.25;
  r.required_embedment = 12.9;
  write_deflection_record(out, r, "$ たわみ曲線法根入れデータ[常  時]");

  virtual_seabed_record v;
  v.on_level = 0;
  // Against the reference level 2.5, the depths 12.5, 12.0 and 13.0 come out as -10.0, -9.5 and
  // -10.5.
  v.seabed_depth = 12.5;
  v.upper_depth = 12.0;
  v.lower_depth = 13.0;
  write_virtual_seabed(out, v, "$ 仮想海底面データ[常  時]");

  shear_zero_record s;
  s.rows = {{1.0, 2.0, 3.0, 4.0}, {2.0, 3.0, 4.0, 5.0}};
  s.depth = 7.07;
  write_shear_zero(out, s, "$ せん断力０点用データ[常  時]");

  fes_embedment_record e;
  e.factor = 1.5;
  e.root_depth[0] = 21.0;
  e.required_embedment = 9.56;
  write_fes_embedment(out, e, "$ 根入れ長データ[常  時]");

  section_decision p;
  p.section_name = "ＳＰ－ＩＶｗ";
  p.section_number = 7;
  write_section_decision(out, p, "$ 矢板の断面性能データ");
  write_rowe_record(out, rowe_record{}, "$ ロウの方法データ");

  BlockReader in(out.bytes());
  EXPECT_EQ(test::read_other_forces_block(in), 0);
  EXPECT_EQ(test::read_other_forces_block(in), 1);
  const test::DiagramBlock md = test::read_diagram_block(in);
  EXPECT_EQ(md.rows.size(), 12u);
  EXPECT_EQ(md.second, 11);
  EXPECT_EQ(md.rows[11], (std::vector<double>{2.5 - 5.5, -1.0, 22.0}));
  EXPECT_EQ(test::read_deflection_block(in), 10);
  test::read_virtual_seabed_block(in);
  EXPECT_EQ(test::read_shear_zero_block(in), 2);
  test::read_embedment_length(in);
  const auto sec = test::read_section_block(in);
  EXPECT_EQ(sec[6][0], "ＳＰ－ＩＶｗ");
  test::read_rowe_block(in);
  EXPECT_TRUE(in.at_end());

  // Line shapes the readers rely on: the diagram head has two blanks between the numbers,
  // the deflection record one line per point plus its closing line, the seabed levels.
  const std::string& bytes = out.bytes();
  EXPECT_NE(bytes.find("\r\n10  10  11\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n-7.500000 -18.250000 12.900000\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\n0 -10.000000\r\n-9.500000 -10.500000 "), std::string::npos);
  // The name is cut to 19 bytes on a character boundary (9 two-byte characters).
  const std::string cut = platform::to_cp932("係船柱けん引力の作") + "\r\n";
  // A plain cut at 19 bytes would leave the first half of the tenth character. The line end in the
  // searched text proves that the name stops after 18 bytes.
  EXPECT_NE(bytes.find(cut), std::string::npos);
}

TEST_F(WritersTest, SikHeaderPrintsTheFactorsAsGiven) {
  neire_settings s;
  s.rounding_rule = 1;
  s.structure_type = 1;
  s.case_count = 2;
  s.method = 1;
  s.safety_class = 1;
  // A zero factor must reach the file as 0.000000 and not be replaced by a default.
  s.fes_safety[0] = 0.0;
  s.fes_safety[1] = 1.3;
  s.deflection_safety[0] = 0.0005;
  s.moment_range = 1;
  s.virtual_seabed_choice = 1;
  // Header levels are printed as given: -8.0 stays -8.000000 and is not subtracted from the
  // reference level.
  s.design_seabed_level = -8.0;
  s.ground_top_level = 3.0;
  s.lwl = 0.1;
  s.protection_switch = 1;
  s.protection_efficiency = 1.0;
  s.deck_bottom_level = 2.5;
  s.rowe = 1;
  s.tip_given = 0;
  write_sik_header(out, s);
  // The whole text is compared, which fixes the order of the fields, their split over five lines
  // and the zeros printed for settings left unset.
  EXPECT_EQ(out.bytes(),
            "1 1 2 1 1 0.000000 1.300000 0.000500 0.000000 1 0 1\r\n"
            "-8.000000 3.000000 0.000000 0.100000\r\n"
            "1 1.000000 0\r\n"
            "2.500000\r\n"
            "1 0\r\n");
}

TEST_F(WritersTest, RefusesWhatItsReadersCannotHold) {
  struct Case {
    const char* what;
    std::function<void(output_file&)> write;
    const char* fragment;
  };
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<Case> cases = {
      {"50 rows and the extra row",
       [](output_file& o) {
         load_table t;
         // The extra row counts towards the limit: 50 + 1 = 51 is refused although the rows alone
         // would number 50.
         t.rows.resize(50);
         write_load_table(o, t, 1, "$ モーメント図作図用荷重データ[常  時]");
       },
       "行数(51)が上限(50)"},
      {"a diagram of 149 points",
       [](output_file& o) {
         moment_diagram d;
         d.n = 149;
         // The limit applies to the stored points, n + 2 = 151, and not to n = 149.
         d.points.resize(151);
         write_moment_diagram(o, d, "$ たわみ曲線法最大曲げモーメントデータ[常  時]");
       },
       "行数(151)が上限(150)"},
      {"a value that is not a number",
       [nan](output_file& o) {
         fes_embedment_record e;
         e.balance_x = nan;
         write_fes_embedment(o, e, "$ 根入れ長データ[地震時]");
       },
       "数値にならない値"},
  };
  for (const Case& k : cases) {
    // A new recorder for each case starts with no boxes, so the count of one below belongs to this
    // case alone. It must exist before the write, because it takes the box that the refusal
    // raises.
    frame::BoxRecorder boxes;
    output_file o{"NEIRE.SIK", "x"};
    EXPECT_THROW(k.write(o), frame::EngineStop) << k.what;
    // This has to be an ASSERT, since the lines below index the first box and must not run when
    // there is none.
    ASSERT_EQ(boxes.boxes.size(), 1u) << k.what;
    EXPECT_NE(boxes.boxes[0].text.find(k.fragment), std::string::npos) << boxes.boxes[0].text;
    EXPECT_NE(boxes.boxes[0].text.find("NEIRE.SIK"), std::string::npos) << boxes.boxes[0].text;
  }
}

TEST_F(WritersTest, FileThatCannotBeWrittenStopsTheEngine) {
  frame::BoxRecorder boxes;
  out.line("1");
  // The parent folder does not exist, so opening the file fails whatever the rights of the user
  // running the test.
  const auto folder = std::filesystem::temp_directory_path() / "krq_h4b_no_such_folder" / "x";
  EXPECT_THROW(out.write(folder / "NEIRE.SIK"), frame::EngineStop);
  ASSERT_EQ(boxes.boxes.size(), 1u);
  // The box shows the second constructor argument of `out` word for word.
  EXPECT_EQ(boxes.boxes[0].text, "(ERROR)-報告書データファイル(NEIRE.SIK)が作成できません.");
}

}  // namespace
}  // namespace krq::embedment
