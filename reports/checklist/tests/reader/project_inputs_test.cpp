// CAL_FILE.DAT as the desktop program writes it, read back into the report programs'
// copy of the project: every record in the writer's order, ids turned into positions,
// texts cut to their fields, and a file cut anywhere stopping with a clean error.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "../support.hpp"
#include "krq/checklist/project_inputs.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::checklist {
namespace {

using test::Folder;
using test::stop_text;

// A project with a value of its own in every record that a slip of one field would show.
core::ProjectData marked_project() {
  core::ProjectData p = test::sample_project();
  p.basic.jobName = "第三埠頭岸壁";
  p.basic.deckBottomLevel = 1.25;
  p.basic.surchargeStartX[0] = 2.5;
  p.basic.surcharge[0][0] = 10.5;
  p.basic.surcharge[1][0] = 5.25;
  p.forces.forceCount = {2, 1, 0};
  p.forces.forceName[0][0] = "牽引力";
  p.forces.forceName[0][1] = "F2";
  p.forces.forceName[1][0] = "地震F";
  p.forces.forceV[0][1] = 12.5;
  p.forces.forceX[0][1] = 1.5;
  p.forces.forceH[0][1] = -3.25;
  p.forces.forceY[0][1] = 2.75;
  p.forces.forceH[1][0] = 7.5;
  p.piles.pipeCount = 2;
  p.piles.pileThickness1[1] = 12;
  p.piles.pileThickness2[1] = 9;
  p.piles.pileThicknessChange[1] = -15.5;
  p.piles.pileBatter[1] = 10;
  p.piles.pileMaterial2[1] = 2;
  p.piles.pileHeadMethod = {0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  p.piles.pw2[1] = 0.0125;
  p.piles.otherLoadKind[1][2] = 2;
  p.catalogue.tieSelected[0].fill(0);
  p.catalogue.tieSelected[0][3] = 1;
  p.catalogue.tieSelected[0][7] = 1;
  p.soil.perPileSoilUsed = 1;
  p.soil.perPileSoil[9] = p.soil.soil2;
  p.soil.subgradeKh = 31000;
  return p;
}

TEST(ProjectInputsReader, EveryRecordLandsInItsField) {
  Folder dir("fields");
  const core::ProjectData p = marked_project();
  dir.write_cal_file(p);
  ProjectInputs in;
  EXPECT_EQ(read_project_inputs(in, dir.path()), 0);

  EXPECT_EQ(in.basic.layout_state, 1);
  EXPECT_EQ(in.basic.job_name, "第三埠頭岸壁");
  EXPECT_EQ(in.basic.case_count, p.basic.caseSelection);
  EXPECT_DOUBLE_EQ(in.basic.deck_bottom, 1.25);
  EXPECT_DOUBLE_EQ(in.basic.surcharge_start_x, 2.5);
  EXPECT_DOUBLE_EQ(in.basic.surcharge[0], 10.5);
  EXPECT_DOUBLE_EQ(in.basic.surcharge[1], 5.25);
  ASSERT_EQ(in.forces.forces[0].size(), 2u);
  ASSERT_EQ(in.forces.forces[1].size(), 1u);
  EXPECT_EQ(in.forces.forces[0][0].name, "牽引力");
  const ExternalForce& f2 = in.forces.forces[0][1];
  EXPECT_EQ(f2.name, "F2");
  EXPECT_DOUBLE_EQ(f2.v, 12.5);
  EXPECT_DOUBLE_EQ(f2.x, 1.5);
  EXPECT_DOUBLE_EQ(f2.h, -3.25);
  EXPECT_DOUBLE_EQ(f2.y, 2.75);
  EXPECT_DOUBLE_EQ(in.forces.forces[1][0].h, 7.5);
  EXPECT_DOUBLE_EQ(in.forces.load_kind[1][2], 2);
  EXPECT_EQ(in.sheet_pile.kind, p.sheetPile.kind);
  EXPECT_EQ(in.sheet_pile.pipes.size(), static_cast<std::size_t>(p.sheetPile.pipeCount));

  // The pile row in the writer's order: thickness 2 before the position of the change.
  ASSERT_EQ(in.piles.rows.size(), 2u);
  const PileRow& r = in.piles.rows[1];
  EXPECT_DOUBLE_EQ(r.thickness1, 12);
  EXPECT_DOUBLE_EQ(r.thickness2, 9);
  EXPECT_DOUBLE_EQ(r.thickness_change, -15.5);
  EXPECT_DOUBLE_EQ(r.batter, 10);
  EXPECT_EQ(r.material2, 2);
  EXPECT_DOUBLE_EQ(r.pull_ratio, 0.0125);
  EXPECT_EQ(in.piles.head_method[1], 1);
  EXPECT_EQ(in.piles.head_method[9], 1);
  EXPECT_EQ(in.piles.installation, p.piles.installation);

  // Selections 0-based; the wale is "all" in the sample.
  EXPECT_FALSE(in.catalogue.tie[0].all);
  EXPECT_EQ(in.catalogue.tie[0].entries, (std::vector<int>{2, 6}));
  EXPECT_EQ(in.catalogue.wale.all, p.catalogue.waleSelected[0] == 1);

  // Soil tables, the passive table's subgrade value and the tenth pile's own table.
  EXPECT_EQ(in.soil.active.size(), static_cast<std::size_t>(p.soil.soil1.layerCount));
  EXPECT_EQ(in.soil.passive.size(), static_cast<std::size_t>(p.soil.soil2.layerCount));
  EXPECT_DOUBLE_EQ(in.soil.active[0].phi, p.soil.soil1.phi[0]);
  EXPECT_EQ(in.soil.active[0].sw, p.soil.soil1.kMethod[0]);
  EXPECT_DOUBLE_EQ(in.soil.passive_subgrade, 31000);
  EXPECT_EQ(in.soil.per_pile_used, 1);
  EXPECT_EQ(in.soil.per_pile[9].size(), in.soil.passive.size());
  EXPECT_DOUBLE_EQ(in.soil.per_pile[9].back().level, in.soil.passive.back().level);

  // The superstructure with positions in place of ids.
  const auto& g = p.structure;
  EXPECT_EQ(in.structure.points.size(), static_cast<std::size_t>(core::live_points(g)));
  EXPECT_EQ(in.structure.blocks.size(), static_cast<std::size_t>(core::live_blocks(g)));
  ASSERT_FALSE(in.structure.checks.empty());
  for (const auto& ch : in.structure.checks) {
    for (int b : ch.blocks) EXPECT_LT(b, static_cast<int>(in.structure.blocks.size()));
  }
  EXPECT_EQ(in.basic.rounding_rule, p.basic.roundingRule);
  EXPECT_EQ(in.piles.axial_spring, p.piles.axialSpringCode);
}

// The H-section material and the given pile allowables, which only the design conditions
// print, from the third integer of record 32 and the first two reals of record 33.
TEST(ProjectInputsReader, TheHSectionMaterialAndTheGivenPileAllowablesAreKept) {
  Folder dir("h_material");
  core::ProjectData p = marked_project();
  p.piles.material = {1, 1, 2, 1, 1, 1};
  p.piles.allowableStress = {150.5, 225.25, 3.0, 0};
  dir.write_cal_file(p);
  ProjectInputs in;
  ASSERT_EQ(read_project_inputs(in, dir.path()), 0);
  EXPECT_EQ(in.piles.h_material, 2);
  EXPECT_DOUBLE_EQ(in.piles.given_allowable[0], 150.5);
  EXPECT_DOUBLE_EQ(in.piles.given_allowable[1], 225.25);
}

// Ids of the superstructure: each becomes the position of the first entry that carries
// it, and an id of no entry stops the engine naming it.
TEST(ProjectInputsReader, IdsBecomePositions) {
  Folder dir("ids");
  core::ProjectData p = test::sample_project();
  auto& g = p.structure;
  const int n = core::live_points(g);
  ASSERT_GE(n, 3);
  // Ids that are not positions: counted down from 90.
  for (int k = 0; k < n; ++k) g.points[k].pointId = 90 - k;
  dir.write_cal_file(p);
  ProjectInputs in;
  read_project_inputs(in, dir.path());
  ASSERT_EQ(in.structure.segments.size(), static_cast<std::size_t>(core::live_segments(g)));
  for (std::size_t k = 0; k < in.structure.segments.size(); ++k) {
    EXPECT_EQ(in.structure.segments[k].start, g.segments[k].segmentP1);
    EXPECT_EQ(in.structure.segments[k].end, g.segments[k].segmentP2);
  }
  ASSERT_FALSE(in.structure.checks.empty());
  EXPECT_EQ(in.structure.checks[0].point, g.checks[0].checkPoint);
  EXPECT_EQ(in.structure.blocks[0].points[1], g.blocks[0].blockPoints[1]);

  // Two points with one id: references to the second lead to the first.
  const int second = g.segments[0].segmentP2;
  const int first = second == 0 ? 1 : 0;
  g.points[second].pointId = g.points[first].pointId;
  dir.write_cal_file(p);
  read_project_inputs(in, dir.path());
  EXPECT_EQ(in.structure.segments[0].end, std::min(first, second));

  // The same file with a segment pointing at an id that no point carries.
  std::string text = platform::read_bytes(dir / "CAL_FILE.DAT").value();
  const std::string seg = "\r\n" + std::to_string(g.segments[1].segmentId) + ",";
  auto at = text.find(seg, text.find("\r\n" + std::to_string(core::live_segments(g)) + "\r\n"));
  ASSERT_NE(at, std::string::npos);
  auto comma = text.find(',', at + seg.size());
  text.replace(at + seg.size(), comma - (at + seg.size()), "777");
  ASSERT_TRUE(platform::write_bytes(dir / "CAL_FILE.DAT", text));
  EXPECT_EQ(stop_text([&] { read_project_inputs(in, dir.path()); }),
            "(ERROR)-入力データファイル(CAL_FILE.DAT)の構成座標番号(777)が見つかりません.");
}

TEST(ProjectInputsReader, TextsAreCutToTheirFieldsOnACharacterBoundary) {
  Folder dir("texts");
  core::ProjectData p = test::sample_project();
  p.basic.jobName = std::string(63, 'a') + "港";  // 65 bytes: the 港 does not fit
  p.forces.forceCount[0] = 1;
  p.forces.forceName[0][0] = std::string(31, 'b') + "力";
  for (auto& b : p.structure.blocks) {
    if (b.blockId >= 1) b.blockName = "ABCDEFGHIJKLMN上部";  // 18 bytes
  }
  dir.write_cal_file(p);
  ProjectInputs in;
  read_project_inputs(in, dir.path());
  EXPECT_EQ(in.basic.job_name, std::string(63, 'a'));
  EXPECT_EQ(in.forces.forces[0][0].name, std::string(31, 'b'));
  ASSERT_FALSE(in.structure.blocks.empty());
  EXPECT_EQ(in.structure.blocks[0].name, "ABCDEFGHIJKLMN");
}

std::vector<std::string> split_lines(const std::string& bytes) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < bytes.size()) {
    auto end = bytes.find("\r\n", at);
    lines.push_back(bytes.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

TEST(ProjectInputsReader, DamagedFilesStopNamingTheFileAndTheLine) {
  Folder dir("damaged");
  dir.write_cal_file(test::sample_project());
  const auto good = split_lines(platform::read_bytes(dir / "CAL_FILE.DAT").value());
  ASSERT_GT(good.size(), 14u);
  struct Case {
    const char* name;
    int line;  // 1-based; the first fourteen lines are records 1 to 14
    std::string replacement;
    std::string text;
  };
  const Case cases[] = {
      {"older layout", 1, "\"<4>\",1",
       "(ERROR)-入力データファイル(CAL_FILE.DAT)の版(<4>)が<5>ではありません."},
      {"short record", 3, "1",
       "(ERROR)-ファイル(CAL_FILE.DAT)の3行目の項目が足りません."},
      {"not a number", 4, "x,1,2,3,4,5",
       "(ERROR)-ファイル(CAL_FILE.DAT)の4行目の1番目の項目が数値ではありません."},
      {"not an integer", 3, "1.5,2",
       "(ERROR)-ファイル(CAL_FILE.DAT)の3行目の1番目の項目が整数ではありません."},
      {"negative count", 14, "0,-1",
       "(ERROR)-ファイル(CAL_FILE.DAT)の14行目の件数(-1)が負の値です."},
  };
  ProjectInputs in;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto lines = good;
    lines[static_cast<std::size_t>(c.line - 1)] = c.replacement;
    ASSERT_TRUE(platform::write_bytes(dir / "CAL_FILE.DAT", join_lines(lines)));
    EXPECT_EQ(stop_text([&] { read_project_inputs(in, dir.path()); }), c.text);
  }
  // "#" lines are skipped wherever they stand.
  auto lines = good;
  lines.insert(lines.begin() + 5, "#,\"note\",1");
  lines.insert(lines.begin(), "# head");
  ASSERT_TRUE(platform::write_bytes(dir / "CAL_FILE.DAT", join_lines(lines)));
  frame::BoxRecorder boxes;
  EXPECT_EQ(read_project_inputs(in, dir.path()), 0);
  EXPECT_TRUE(boxes.boxes.empty());
  // More pile rows than the per-pile tables hold.
  core::ProjectData p = test::sample_project();
  p.piles.pipeCount = 11;
  dir.write_cal_file(p);
  EXPECT_EQ(stop_text([&] { read_project_inputs(in, dir.path()); }),
            "(ERROR)-入力データファイル(CAL_FILE.DAT)の鋼管杭の本数(11)が上限(10)を超えています.");

  std::filesystem::remove(dir / "CAL_FILE.DAT");
  EXPECT_EQ(stop_text([&] { read_project_inputs(in, dir.path()); }),
            "(ERROR)-入力データファイル(CAL_FILE.DAT)が見つかりません.\n");
}

// A count of two thousand million in a file of a few kilobytes: the file ends first, and
// nothing is set aside for the rows the count claims. Every line that holds one whole number
// (the counts among them) is tried in turn.
TEST(ProjectInputsReader, ACountFarBeyondTheFileStopsAtItsEnd) {
  Folder dir("count");
  dir.write_cal_file(test::sample_project());
  const auto good = split_lines(platform::read_bytes(dir / "CAL_FILE.DAT").value());
  int tried = 0;
  for (std::size_t i = 0; i < good.size(); ++i) {
    const std::string& l = good[i];
    if (l.empty() || !std::all_of(l.begin(), l.end(), [](char c) { return c >= '0' && c <= '9'; })) continue;
    auto lines = good;
    lines[i] = "2000000000";
    ASSERT_TRUE(platform::write_bytes(dir / "CAL_FILE.DAT", join_lines(lines)));
    frame::BoxRecorder boxes;
    ProjectInputs in;
    try {
      read_project_inputs(in, dir.path());
    } catch (const frame::EngineStop&) {
      EXPECT_NE(boxes.last_text().find("CAL_FILE.DAT"), std::string::npos) << i + 1 << ": " << boxes.last_text();
    }
    ++tried;
  }
  EXPECT_GT(tried, 10);
}

// A file cut anywhere is read to an error naming it, or (cut inside the last line's end)
// read whole; never a crash and never a silent zero in place of a missing record.
TEST(ProjectInputsReader, AFileCutAnywhereStopsCleanly) {
  Folder dir("cut");
  core::ProjectData p = test::sample_project();
  dir.write_cal_file(p);
  const std::string good = platform::read_bytes(dir / "CAL_FILE.DAT").value();
  ProjectInputs whole;
  read_project_inputs(whole, dir.path());
  std::size_t errors = 0;
  for (std::size_t n = 0; n < good.size(); n += 7) {
    ASSERT_TRUE(platform::write_bytes(dir / "CAL_FILE.DAT", good.substr(0, n)));
    frame::BoxRecorder boxes;
    ProjectInputs in;
    try {
      read_project_inputs(in, dir.path());
      // Only the last record's line end may be missing.
      EXPECT_GE(n + 3, good.size()) << n;
    } catch (const frame::EngineStop&) {
      ++errors;
      ASSERT_EQ(boxes.boxes.size(), 1u);
      EXPECT_NE(boxes.last_text().find("CAL_FILE.DAT"), std::string::npos) << boxes.last_text();
    }
  }
  EXPECT_GT(errors, good.size() / 8);
}

}  // namespace
}  // namespace krq::checklist
