// The project file of the newest layout: writer, reader, damaged files and failed saves.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "krq/core/project_file.hpp"
#include "krq/core/text_helpers.hpp"
#include "krq/platform/textfile.hpp"
#include "project_fixture.hpp"

namespace krq::core {
namespace {

namespace fs = std::filesystem;
using test::as_file_bytes;
using test::file_text;
using test::rich_project;

ProjectData start_with_counts() {
  ProjectData d;
  test::set_catalogue_counts(d);
  return d;
}

// Index of the first line equal to `line` (after `from`), or npos.
std::size_t find_line(const std::vector<std::string>& lines, const std::string& line,
                      std::size_t from = 0) {
  for (std::size_t k = from; k < lines.size(); ++k)
    if (lines[k] == line) return k;
  return std::string::npos;
}

std::vector<std::string> split_lines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t e = text.find('\n', pos);
    if (e == std::string::npos) e = text.size();
    lines.push_back(text.substr(pos, e - pos));
    pos = e + 1;
  }
  return lines;
}

std::string join_lines(const std::vector<std::string>& lines, std::size_t count) {
  std::string s;
  for (std::size_t k = 0; k < count && k < lines.size(); ++k) s += lines[k] + "\n";
  return s;
}

TEST(ProjectFileRoundTrip, ReadsBackEqualDataAndWritesTheSameBytes) {
  const ProjectData original = rich_project();
  const std::string bytes = ProjectFileBytes(original);
  const ProjectReadResult r = ReadProjectBytes(bytes, "rich.kq2", start_with_counts());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.layoutState, kLayout5);
  EXPECT_FALSE(r.upgraded);
  EXPECT_TRUE(r.data == original);
  // Group by group, so that a difference says where it is.
  EXPECT_TRUE(r.data.basic == original.basic);
  EXPECT_TRUE(r.data.forces == original.forces);
  EXPECT_TRUE(r.data.sheetPile == original.sheetPile);
  EXPECT_TRUE(r.data.piles == original.piles);
  EXPECT_TRUE(r.data.soil == original.soil);
  EXPECT_TRUE(r.data.structure == original.structure);
  EXPECT_TRUE(r.data.catalogue == original.catalogue);
  EXPECT_EQ(ProjectFileBytes(r.data), bytes);
}

TEST(ProjectFileRoundTrip, SavesAndOpensThroughTheFileSystem) {
  const fs::path dir = test::temp_dir("save_open");
  ProjectData data = rich_project();
  const ProjectWriteResult w = SaveFile(data, dir / "岸壁.kq2");
  ASSERT_TRUE(w.ok) << w.message;
  const ProjectReadResult r = OpenFile(dir / "岸壁.kq2", start_with_counts());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.data == rich_project());
  // Saving twice gives identical files: the change check compares them line by line.
  ProjectData again = r.data;
  ASSERT_TRUE(SaveFile(again, dir / "again.kq2").ok);
  EXPECT_EQ(platform::read_bytes(dir / "岸壁.kq2"), platform::read_bytes(dir / "again.kq2"));
  // No temporary file is left beside the target.
  int files = 0;
  for (const auto& e : fs::directory_iterator(dir)) files += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(files, 2);
  fs::remove_all(dir);
}

TEST(ProjectFileWriter, WritesTheRecordsInTheirLayout) {
  const std::string bytes = ProjectFileBytes(rich_project());
  // CP932 with CR LF: the job name's first two characters are 0x91 0xE6 ("第") and "1".
  ASSERT_GE(bytes.size(), 12u);
  EXPECT_EQ(bytes.substr(0, 9), "\"<5>\",1\r\n");
  EXPECT_EQ(bytes.substr(9, 4), "\"\x91\xe6" "1");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");

  const std::vector<std::string> lines = split_lines(file_text(bytes));
  EXPECT_EQ(lines[1], "\"第1号岸壁 改良設計\"");
  EXPECT_EQ(lines[2], "2,2");
  EXPECT_EQ(lines[3], "3.5,3,-0.25,3.2,1.6,18.75");
  EXPECT_EQ(lines[13], "2,1");
  EXPECT_EQ(lines[14], "\"牽引力\",0,1.25,35,3.2");
  EXPECT_EQ(lines[16], "\"地震時牽引力\",-0.00035,1.25,17.5,3.2");  // no exponent form

  // Sheet-pile block: record 21 carries 0 in place of the exponent whatever it holds.
  const std::size_t r17 = find_line(lines, "2,2,2,1,3,0.75");
  ASSERT_NE(r17, std::string::npos);
  const std::vector<std::string> sheet = {
      "2,2,2,1,3,0.75", "4,3", "2,1,2,0,0", "180,270,0", "200,0", "3,1", "4", "17", "101",
      "2", "0.3,0.02,0,0,0", "50,12.5,1,3", "2", "4,1000,12,0,401000,7460,302.8",
      "0,1100,14,150.5,550000,9300,360", "3,4,1.6,5"};
  for (std::size_t k = 0; k < sheet.size(); ++k) EXPECT_EQ(lines[r17 + k], sheet[k]) << k;

  // Superstructure: references written as ids of the referenced entries.
  const std::vector<std::string> structure = {
      "4", "1,0,1.6", "2,10,1.6", "3,10,3.2", "7,0,3.2",       // points
      "2", "1,1,2", "2,3,7",                                    // segments
      "2", "4", "3",                                            // blocks and their counts
      "1,5,2.4,24,14,24,\"上部工A\"", "1", "2", "3", "7",
      "3,2,3,18,10,20,\"裏込\"", "7", "3", "2",
      "1", "2", "1",                                            // check points, counts
      "1,1,0.6", "3", "1", "7"};
  const std::size_t r54 = find_line(lines, "1,0,1.6") - 1;
  for (std::size_t k = 0; k < structure.size(); ++k)
    EXPECT_EQ(lines[r54 + k], structure[k]) << k;

  // Catalogue selections: select-all as -1, otherwise a count and the slot numbers.
  const std::size_t r82 = find_line(lines, "2,3,1,3,1,2");  // record 81 precedes them
  ASSERT_NE(r82, std::string::npos);
  const std::vector<std::string> selections = {"-1", "2", "2", "3", "0", "1", "1", "1", "6"};
  for (std::size_t k = 0; k < selections.size(); ++k)
    EXPECT_EQ(lines[r82 + 1 + k], selections[k]) << k;

  // Record 100, then always ten per-pile tables: table 0 with three layers (7 lines),
  // table 2 with one (3 lines), the other eight a single "0".
  EXPECT_EQ(lines[lines.size() - 1], "0");
  EXPECT_EQ(lines.size(), find_line(lines, "12345.5") + 1 + 1 + 7 + 3 + 8);
}

TEST(ProjectFileWriter, AnEmptyProjectWritesSingleCountLines) {
  ProjectData d;
  d.catalogue.tieSelected[2][0] = 0;  // タイケーブル without a selection
  // Records 21 and 34 carry 0 where the older layouts kept a power of ten.
  d.sheetPile.youngModulus = 2.1;
  d.sheetPile.youngExponent = 6;
  d.piles.youngModulus = 2.0;
  d.piles.youngExponent = 6;
  const std::vector<std::string> lines = split_lines(file_text(ProjectFileBytes(d)));
  EXPECT_EQ(lines[13], "0,0");                 // no external forces
  EXPECT_EQ(lines[18], "2.1,0");               // record 21
  EXPECT_EQ(lines[28], "2,0");                 // record 34
  const std::size_t r54 = find_line(lines, "1,1,0");  // record 43 of the template
  ASSERT_NE(r54, std::string::npos);
  // Soil tables 1 and 2, points, segments, blocks and check points: one "0" each.
  for (std::size_t k = 1; k <= 6; ++k) EXPECT_EQ(lines[r54 + k], "0") << k;
  const std::size_t r82 = find_line(lines, "1,1,1,1,1,1");  // record 81
  EXPECT_EQ(lines[r82 + 1], "-1");
  EXPECT_EQ(lines[r82 + 2], "-1");
  EXPECT_EQ(lines[r82 + 3], "0");
  EXPECT_EQ(lines[r82 + 4], "-1");
  EXPECT_EQ(lines[r82 + 5], "-1");
}

TEST(ProjectFileWriter, SkipsDeletedSuperstructureEntries) {
  ProjectData d;
  SuperstructureGeometry& g = d.structure;
  g.pointCount = 4;
  g.points[0] = {1, 0, 0};
  g.points[1] = {kDeletedId, 5, 5};
  g.points[2] = {5, 2, 0};
  g.points[3] = {6, 2, 2};
  g.segmentCount = 2;
  g.segments[0] = {kDeletedId, 0, 1};
  g.segments[1] = {4, 2, 0};
  g.blockCount = 2;
  g.blocks[0].blockId = kDeletedId;
  g.blocks[1].blockId = 2;
  g.blocks[1].blockPointCount = 3;
  g.blocks[1].blockPoints = {0, 2, 3};
  g.blocks[1].blockName = "  ブロック  ";
  g.checkCount = 1;
  g.checks[0].checkId = 9;
  g.checks[0].checkPoint = 3;
  g.checks[0].checkBlockCount = 1;
  g.checks[0].checkBlocks = {1};
  g.checks[0].checkActionCount = 0;
  g.checks[0].checkMu = 0.5;

  const std::string text = file_text(ProjectFileBytes(d));
  const std::string expected =
      "\n0\n0\n"                          // soil tables 1 and 2
      "3\n1,0,0\n5,2,0\n6,2,2\n"           // live points only
      "1\n4,5,1\n"                         // the live segment, ends as ids
      "1\n3\n2,0,0,0,0,0,\"ブロック\"\n1\n5\n6\n"
      "1\n1\n0\n9,6,0.5\n2\n"
      "0\n";                               // record 68
  EXPECT_NE(text.find(expected), std::string::npos) << text;

  // Read back: the live entries packed into the first slots, spare slots after them.
  const ProjectReadResult r = ReadProjectBytes(ProjectFileBytes(d), "d.kq2", ProjectData{});
  ASSERT_TRUE(r.ok) << r.message;
  const SuperstructureGeometry& rg = r.data.structure;
  EXPECT_EQ(rg.pointCount, 3);
  EXPECT_EQ(rg.points.size(), 3u + kStructureSlotsSpare);
  EXPECT_EQ(rg.points[2].pointId, 6);
  EXPECT_EQ(rg.segments[0].segmentP1, 1);  // point id 5 now stands in slot 1
  EXPECT_EQ(rg.segments[0].segmentP2, 0);
  EXPECT_EQ(rg.blocks[0].blockName, "ブロック");
  EXPECT_EQ(rg.blocks[0].blockPoints[1], 1);
  EXPECT_EQ(rg.checks[0].checkPoint, 2);
  EXPECT_EQ(rg.checks[0].checkBlocks[0], 0);
}

TEST(ProjectFileWriter, CleansTextItemsInTheFileAndTheData) {
  ProjectData d;
  d.basic.jobName = "  \"A\"岸壁\t1  ";
  d.forces.forceCount[0] = 1;
  d.forces.forceName[0][0] = std::string(40, 'x');  // longer than its 33 characters
  const fs::path dir = test::temp_dir("clean_texts");
  ASSERT_TRUE(SaveFile(d, dir / "t.kq2").ok);
  EXPECT_EQ(d.basic.jobName, "'A'岸壁 1");
  EXPECT_EQ(d.forces.forceName[0][0], std::string(33, 'x'));
  const ProjectReadResult r = OpenFile(dir / "t.kq2", ProjectData{});
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.data.basic.jobName, "'A'岸壁 1");
  EXPECT_TRUE(r.data == d);
  fs::remove_all(dir);
}

TEST(ProjectFileReader, RowesMethodFixesMomentRangeAndCollapseStart) {
  ProjectData d = rich_project();
  d.sheetPile.method = 3;
  d.sheetPile.momentRange = 1;
  d.piles.collapseStart = 2;
  const ProjectReadResult r = ReadProjectBytes(ProjectFileBytes(d), "rowe.kq2", d);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.data.sheetPile.momentRange, 2);
  EXPECT_EQ(r.data.piles.collapseStart, 1);
}

// A selected member that the catalogue no longer holds is left out of the selection, and the
// engineer is told which number of which list it was.
TEST(ProjectFileReader, SelectionNumbersOutsideTheCatalogueAreNamedAndLeftOut) {
  ProjectData d = rich_project();
  std::string text = file_text(ProjectFileBytes(d));
  // The wale selection "1,6" becomes "3: 0, 6, 9" for a catalogue of 6 entries.
  const std::string wale = "\n1\n1\n1\n6\n2\n";  // rope "1,1", wale "1,6", record 88
  const std::size_t at = text.find(wale);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, wale.size(), "\n1\n1\n3\n0\n6\n9\n2\n");
  const ProjectReadResult r = ReadProjectBytes(as_file_bytes(text), "sel.kq2", start_with_counts());
  ASSERT_TRUE(r.ok) << r.message;
  for (int j = 0; j <= 5; ++j) EXPECT_EQ(r.data.catalogue.waleSelected[j], 0) << j;
  EXPECT_EQ(r.data.catalogue.waleSelected[6], 1);
  const std::vector<std::string> expected = {
      "腹起し材の選択: カタログにない部材の番号 0 が参照されています。選択から外されました。",
      "腹起し材の選択: カタログにない部材の番号 9 が参照されています。選択から外されました。"};
  EXPECT_EQ(r.danglingReferences, expected);
  // Numbers within the catalogue say nothing.
  EXPECT_TRUE(ReadProjectBytes(ProjectFileBytes(d), "sel.kq2", start_with_counts())
                  .danglingReferences.empty());
}

TEST(ProjectFileReader, AcceptsTheNumberFormsOfEarlierEditions) {
  ProjectData d = rich_project();
  std::string text = file_text(ProjectFileBytes(d));
  const std::string r4 = "\n3.5,3,-0.25,3.2,1.6,18.75\n";
  const std::size_t at = text.find(r4);
  ASSERT_NE(at, std::string::npos);
  text.replace(at, r4.size(), "\n3.5, 3.0 ,-.25,3.2E+00,1.6e0,1.875D+01\n");
  const ProjectReadResult r = ReadProjectBytes(as_file_bytes(text), "old.kq2", start_with_counts());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.data == d);
}

// The file text with its first occurrence of one text replaced, as file bytes.
std::string replaced_in(const std::string& text, const std::string& from, const std::string& to) {
  std::string s = text;
  const std::size_t at = s.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  if (at != std::string::npos) s.replace(at, from.size(), to);
  return as_file_bytes(s);
}

// A damaged or foreign file gives a message naming the file, and nothing else.
TEST(ProjectFileReader, RefusesDamagedAndForeignFiles) {
  const std::string good = file_text(ProjectFileBytes(rich_project()));
  auto replaced = [&](const std::string& from, const std::string& to) {
    return replaced_in(good, from, to);
  };
  struct Case {
    const char* what;
    std::string bytes;
  };
  const std::vector<Case> cases = {
      {"empty file", ""},
      {"only blank lines", "\r\n  \r\n"},
      {"binary", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"not CP932", "\"<5>\",1\r\n\"\x81\x20\"\r\n"},
      {"unclosed quote", replaced("\"第1号岸壁 改良設計\"", "\"第1号岸壁 改良設計")},
      {"letters in a number", replaced("\n2,2\n", "\n2,two\n")},
      {"real in an integer", replaced("\n2,2\n", "\n2,2.5\n")},
      {"integer beyond 16 bits", replaced("\n2,2\n", "\n2,40000\n")},
      {"overflowing real", replaced("3.5,3,-0.25", "3.5,1e999,-0.25")},
      {"empty item", replaced("3.5,3,-0.25", "3.5,,-0.25")},
      {"quoted number", replaced("3.5,3,-0.25", "3.5,\"3\",-0.25")},
      {"too many external forces", replaced("\n2,1\n", "\n7,1\n")},
      {"negative count", replaced("\n2,1\n", "\n-1,1\n")},
      {"huge superstructure count", replaced("\n4\n1,0,1.6\n", "\n30000\n1,0,1.6\n")},
      {"trailing data", as_file_bytes(good + "1,2,3\n")},
      {"text of another program", as_file_bytes("[Settings]\nName=value\n")},
  };
  for (const auto& c : cases) {
    const ProjectReadResult r = ReadProjectBytes(c.bytes, "/work/壊れた.kq2", start_with_counts());
    EXPECT_FALSE(r.ok) << c.what;
    EXPECT_NE(r.message.find("/work/壊れた.kq2"), std::string::npos) << c.what << ": " << r.message;
  }
}

// A reference to a point or block that the file does not hold (deleted by hand or by an
// older program) is no reason to refuse the whole project: the entry holding it is mended,
// each reference is named with what became of it, and the rest reads as written.
TEST(ProjectFileReader, ReferencesToMissingEntriesAreNamedAndMended) {
  const std::string good = file_text(ProjectFileBytes(rich_project()));
  auto replaced = [&](const std::string& from, const std::string& to) {
    return replaced_in(good, from, to);
  };
  // The rich project: points 1, 2, 3, 7 (slots 0-3); segments 1 (1-2) and 2 (3-7);
  // block 1 on points 1, 2, 3, 7 and block 3 on 7, 3, 2; check point 1 on point 1 with
  // blocks 3 and 1 and the action point 7.
  struct Case {
    const char* what;
    std::string bytes;
    std::string warning;
    int segments, block1_points, checks, check_blocks, check_actions;
  };
  const std::vector<Case> cases = {
      {"segment end", replaced("\n2,3,7\n", "\n2,3,8\n"),
       "上部工の線分 2: 存在しない座標点の番号 8 が参照されています。この線分は削除されました。",
       1, 4, 1, 2, 1},
      {"outline point of a block", replaced("\"上部工A\"\n1\n2\n3\n7\n", "\"上部工A\"\n1\n2\n3\n9\n"),
       "上部工のブロック 1: 存在しない座標点の番号 9 が参照されています。"
       "ブロックの外形はこの点を除いた残りの点で結ばれます。",
       2, 3, 1, 2, 1},
      {"related block of a check point", replaced("\n1,1,0.6\n3\n", "\n1,1,0.6\n4\n"),
       "上部工の検討点 1: 存在しないブロックの番号 4 が参照されています。関連ブロックから外されました。",
       2, 4, 1, 1, 1},
      {"action point of a check point", replaced("\n1,1,0.6\n3\n1\n7\n", "\n1,1,0.6\n3\n1\n0\n"),
       "上部工の検討点 1: 存在しない座標点の番号 0 が参照されています。土圧作用点から外されました。",
       2, 4, 1, 2, 0},
      {"point of a check point", replaced("\n1,1,0.6\n", "\n1,5,0.6\n"),
       "上部工の検討点 1: 存在しない座標点の番号 5 が参照されています。この検討点は削除されました。",
       2, 4, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const ProjectReadResult r = ReadProjectBytes(c.bytes, "/work/old.kq2", start_with_counts());
    ASSERT_TRUE(r.ok) << r.message;
    ASSERT_EQ(r.danglingReferences.size(), 1u);
    EXPECT_EQ(r.danglingReferences[0], c.warning);
    const auto& g = r.data.structure;
    EXPECT_EQ(g.pointCount, 4);
    EXPECT_EQ(g.segmentCount, c.segments);
    EXPECT_EQ(g.blockCount, 2);
    EXPECT_EQ(g.blocks[0].blockPointCount, c.block1_points);
    EXPECT_EQ(g.blocks[1].blockPointCount, 3);
    ASSERT_EQ(g.checkCount, c.checks);
    if (c.checks == 1) {
      EXPECT_EQ(g.checks[0].checkBlockCount, c.check_blocks);
      EXPECT_EQ(g.checks[0].checkActionCount, c.check_actions);
      EXPECT_DOUBLE_EQ(g.checks[0].checkMu, 0.6);
      // What is left still refers to the entries the file named.
      EXPECT_EQ(g.checks[0].checkBlocks[c.check_blocks - 1], 0);  // block 1
      if (c.check_actions == 1) {
        EXPECT_EQ(g.checks[0].checkActionPoints[0], 3);  // point 7
      }
    }
    // Every reference left points into its table, and the mended project saves to a file
    // that reads back without a word.
    for (int k = 0; k < g.segmentCount; ++k) {
      EXPECT_GE(g.segments[static_cast<std::size_t>(k)].segmentP1, 0);
      EXPECT_GE(g.segments[static_cast<std::size_t>(k)].segmentP2, 0);
    }
    for (int j = 0; j < g.blocks[0].blockPointCount; ++j)
      EXPECT_GE(g.blocks[0].blockPoints[static_cast<std::size_t>(j)], 0);
    const ProjectReadResult again =
        ReadProjectBytes(ProjectFileBytes(r.data), "/work/old.kq2", start_with_counts());
    ASSERT_TRUE(again.ok) << again.message;
    EXPECT_TRUE(again.danglingReferences.empty());
    EXPECT_EQ(ProjectFileBytes(again.data), ProjectFileBytes(r.data));
  }
  // A sound file names nothing.
  const ProjectReadResult sound = ReadProjectBytes(as_file_bytes(good), "/work/old.kq2", start_with_counts());
  ASSERT_TRUE(sound.ok);
  EXPECT_TRUE(sound.danglingReferences.empty());
}

TEST(ProjectFileReader, FailureLeavesTheCurrentProjectAsItWas) {
  const fs::path dir = test::temp_dir("open_fail");
  ProjectData current = rich_project();
  const ProjectData before = current;

  const ProjectReadResult missing = OpenFile(dir / "無い.kq2", current);
  EXPECT_FALSE(missing.ok);
  EXPECT_EQ(missing.message, (dir / "無い.kq2").string() + "ファイルを開けません.");

  const ProjectReadResult folder = OpenFile(dir, current);
  EXPECT_FALSE(folder.ok);
  EXPECT_EQ(folder.message, dir.string() + "ファイルを開けません.\n(通常のファイルではありません)");

  // A file cut inside the pile rows: read, refused, and the current project untouched.
  const std::string bytes = ProjectFileBytes(ProjectData{});
  ASSERT_TRUE(platform::write_bytes(dir / "cut.kq2", bytes.substr(0, bytes.size() / 3)));
  const ProjectReadResult cut = OpenFile(dir / "cut.kq2", current);
  EXPECT_FALSE(cut.ok);
  EXPECT_NE(cut.message.find("cut.kq2"), std::string::npos);
  EXPECT_TRUE(current == before);
  fs::remove_all(dir);
}

TEST(ProjectFileReader, AdoptingAProjectRefreshesTheRoundingRule) {
  SetMarumeRule(0);
  ProjectData current;
  ProjectReadResult r = ReadProjectBytes(ProjectFileBytes(rich_project()), "r.kq2", current);
  ASSERT_TRUE(r.ok);
  AdoptProject(current, std::move(r));
  EXPECT_EQ(current.basic.roundingRule, 1);
  EXPECT_EQ(MarumeRule(), 1);
  SetMarumeRule(0);
}

TEST(ProjectFileWriter, AFailedSaveIsReportedAndLeavesTheOldFile) {
  const fs::path dir = test::temp_dir("save_fail");
  ASSERT_TRUE(platform::write_bytes(dir / "plain.txt", "x"));
  ProjectData d = rich_project();
  // A folder that cannot hold files: its "parent folder" is a plain file.
  const fs::path impossible = dir / "plain.txt" / "p.kq2";
  const ProjectWriteResult w = SaveFile(d, impossible);
  EXPECT_FALSE(w.ok);
  EXPECT_NE(w.message.find(impossible.string()), std::string::npos) << w.message;

  // A target that cannot be replaced (a folder holding a file) stays as it was.
  fs::create_directories(dir / "target.kq2");
  ASSERT_TRUE(platform::write_bytes(dir / "target.kq2" / "inside", "keep"));
  EXPECT_FALSE(SaveFile(d, dir / "target.kq2").ok);
  EXPECT_EQ(platform::read_bytes(dir / "target.kq2" / "inside"), std::string("keep"));
  int leftovers = 0;
  for (const auto& e : fs::directory_iterator(dir)) leftovers += e.is_regular_file() ? 1 : 0;
  EXPECT_EQ(leftovers, 1);  // only plain.txt: no temporary file stays behind
  fs::remove_all(dir);
}

// Cut a valid file at every byte: each piece is refused with a message that names the
// file. The newest layout's writer writes every record, so no piece of it reads.
TEST(ProjectFileReader, EveryCutOfAValidFileIsRefused) {
  const std::string bytes = ProjectFileBytes(rich_project());
  const ProjectData start = start_with_counts();
  for (std::size_t cut = 0; cut + 2 < bytes.size(); ++cut) {
    const ProjectReadResult r = ReadProjectBytes(bytes.substr(0, cut), "cut.kq2", start);
    EXPECT_FALSE(r.ok) << "cut at " << cut;
    EXPECT_NE(r.message.find("cut.kq2"), std::string::npos);
  }
}

// The layout that the older editions' last one (<4>) shares with the newest, as long as
// no soil table has layers (the newest adds the soil kind to each layer line).
std::string as_layout4(const ProjectData& d) {
  std::string text = file_text(ProjectFileBytes(d));
  EXPECT_EQ(text.rfind("\"<5>\"", 0), 0u);
  text.replace(0, 5, "\"<4>\"");
  return text;
}

ProjectData without_soil_layers(ProjectData d) {
  clear_soil_table(d.soil.soil1);
  clear_soil_table(d.soil.soil2);
  for (auto& t : d.soil.perPileSoil) clear_soil_table(t);
  return d;
}

// The reference project, whatever it holds: cut at any line boundary it is refused with
// a message that names the line where it ends.
TEST(ProjectFileReader, TheReferenceProjectCutAtAnyLineIsRefused) {
  const auto bytes = platform::read_bytes(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2");
  ASSERT_TRUE(bytes.has_value());
  const ProjectData start = start_with_counts();
  ASSERT_TRUE(ReadProjectBytes(*bytes, "sample.kq2", start).ok);
  int lines = 0;
  for (std::size_t end = bytes->find('\n'); end + 1 < bytes->size(); end = bytes->find('\n', end + 1)) {
    ++lines;
    const ProjectReadResult r = ReadProjectBytes(bytes->substr(0, end + 1), "sample.kq2", start);
    EXPECT_FALSE(r.ok) << "cut after line " << lines;
    EXPECT_NE(r.message.find("行目: "), std::string::npos) << lines << ": " << r.message;
  }
  EXPECT_GT(lines, 60);
}

// A project file of a size that no project reaches is refused before it is read; a large
// well-formed one reads in time linear in its size.
TEST(ProjectFileReader, SizeLimitAndLinearReading) {
  const fs::path dir = test::temp_dir("project_size");
  const fs::path huge = dir / "huge.kq2";
  {
    std::ofstream(huge) << "\"<5>\",1\r\n";
  }
  fs::resize_file(huge, 100u * 1024u * 1024u);
  ProjectReadResult r = OpenFile(huge, start_with_counts());
  EXPECT_FALSE(r.ok);
  // The size named is the one the file claims: a read would have stopped one byte past the
  // limit, so only the test before reading knows it.
  EXPECT_NE(r.message.find("ファイルが大きすぎます: 104857600バイト"), std::string::npos)
      << r.message;

  // A superstructure of many points, segments and block outlines, each naming points by
  // their ids (a search over all points for each reference would take minutes).
  ProjectData big = rich_project();
  const int n = 30000, blocks = 4, outline = 25000;
  auto& g = big.structure;
  g.points.assign(static_cast<std::size_t>(n + kStructureSlotsSpare), StructurePoint{});
  g.segments.assign(static_cast<std::size_t>(n + kStructureSlotsSpare), StructureSegment{});
  g.blocks.assign(static_cast<std::size_t>(blocks + kStructureSlotsSpare), StructureBlock{});
  g.pointCount = g.segmentCount = n;
  g.blockCount = blocks;
  g.checkCount = 0;
  for (int k = 0; k < n; ++k) {
    g.points[static_cast<std::size_t>(k)] = {k + 1, k * 0.5, -1.25};
    g.segments[static_cast<std::size_t>(k)] = {k + 1, k, (k + 1) % n};
  }
  for (int b = 0; b < blocks; ++b) {
    auto& blk = g.blocks[static_cast<std::size_t>(b)];
    blk.blockId = b + 1;
    blk.blockName = "B" + std::to_string(b);
    blk.blockPointCount = outline;
    blk.blockPoints.assign(static_cast<std::size_t>(outline + kStructureSlotsSpare), 0);
    for (int j = 0; j < outline; ++j) blk.blockPoints[static_cast<std::size_t>(j)] = (b * 7 + j * 3) % n;
  }
  const std::string bytes = ProjectFileBytes(big);
  ASSERT_LT(bytes.size(), kProjectFileMaxBytes);
  const auto t0 = std::chrono::steady_clock::now();
  r = ReadProjectBytes(bytes, "big.kq2", start_with_counts());
  const auto took = std::chrono::steady_clock::now() - t0;
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.data.structure.segments[static_cast<std::size_t>(n - 1)].segmentP2, 0);
  EXPECT_EQ(r.data.structure.blocks[3].blockPoints[24999], (3 * 7 + 24999 * 3) % n);
  // 160,000 references among 30,000 points: a search per reference would take minutes (the
  // sanitizers slow every comparison several times).
#ifdef KRQ_SANITIZED
  EXPECT_LT(took, std::chrono::seconds(10));
#else
  EXPECT_LT(took, std::chrono::seconds(2));
#endif
  fs::remove_all(dir);
}

// The path given as a project may name anything. Only a regular file, or a link to one, is
// read: a FIFO (which waits for a writer, or feeds without end), an endless device behind a
// link and a folder are refused before anything is read from them.
TEST(ProjectFileReader, OnlyARegularFileIsRead) {
  const fs::path dir = test::temp_dir("project_kinds");
  const ProjectData before = rich_project();
  const std::string sound = ProjectFileBytes(before);
  ASSERT_TRUE(platform::write_bytes(dir / "sound.kq2", sound));
  auto refused = [&](const fs::path& path) {
    ProjectData current = before;
    const ProjectReadResult r = OpenFile(path, current);
    EXPECT_FALSE(r.ok) << path;
    EXPECT_EQ(r.message, path.string() + "ファイルを開けません.\n(通常のファイルではありません)");
  };

  const fs::path fifo = dir / "fifo.kq2";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  refused(fifo);  // no writer: opening it would wait for ever
  // A writer that has put the start of a sound project into it: none of it is taken.
  const int fd = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  const std::size_t start = std::min<std::size_t>(sound.size(), 4096);
  ASSERT_EQ(::write(fd, sound.data(), start), static_cast<ssize_t>(start));
  refused(fifo);
  int unread = -1;
  ASSERT_EQ(::ioctl(fd, FIONREAD, &unread), 0);
  EXPECT_EQ(unread, static_cast<int>(start));
  ::close(fd);

  fs::create_symlink("/dev/zero", dir / "zero.kq2");
  refused(dir / "zero.kq2");
  refused(dir);

  // A link to a sound project file reads as the file.
  fs::create_symlink(dir / "sound.kq2", dir / "link.kq2");
  const ProjectReadResult linked = OpenFile(dir / "link.kq2", ProjectData{});
  ASSERT_TRUE(linked.ok) << linked.message;
  const ProjectReadResult direct = OpenFile(dir / "sound.kq2", ProjectData{});
  ASSERT_TRUE(direct.ok) << direct.message;
  EXPECT_EQ(ProjectFileBytes(linked.data), ProjectFileBytes(direct.data));
  fs::remove_all(dir);
}

TEST(ProjectFileReader, MissingRecordsGetTheirDefaults) {
  const ProjectData rich = without_soil_layers(rich_project());
  const std::vector<std::string> lines = split_lines(as_layout4(rich));
  const std::size_t r68 = find_line(lines, "47.25");
  ASSERT_NE(r68, std::string::npos);

  // The newest layout ends after record 67 only when it was cut: refused, naming the line.
  {
    const std::vector<std::string> l5 = split_lines(file_text(ProjectFileBytes(rich)));
    const ProjectReadResult cut = ReadProjectBytes(as_file_bytes(join_lines(l5, r68)), "67.kq2", rich);
    EXPECT_FALSE(cut.ok);
    EXPECT_NE(cut.message.find(std::to_string(r68) + "行目: ファイルがここで終わっています"),
              std::string::npos) << cut.message;
  }
  // An older layout ends after record 67; the start project holds other values everywhere.
  const ProjectReadResult r =
      ReadProjectBytes(as_file_bytes(join_lines(lines, r68)), "67.kq2", rich_project());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.upgraded);
  EXPECT_EQ(r.layoutState, kLayout4);
  const ProjectData& d = r.data;
  const PileConditions& p = d.piles;
  EXPECT_EQ(p.quDivisor, 0);
  EXPECT_EQ(d.tie.tieCorrosionRate, 0);
  EXPECT_EQ(d.tie.tieServiceYears, 0);
  EXPECT_EQ(d.tie.waleCorrosionRate, 0);
  EXPECT_EQ(d.tie.waleServiceYears, 0);
  EXPECT_EQ(p.bucklingLength, 1);
  EXPECT_EQ(p.sectionMoment, 1);
  for (int r2 = 0; r2 < 3; ++r2) {
    EXPECT_EQ(p.pileMaterial1[r2], 2);  // material[1] of the piles
    EXPECT_EQ(p.pileMaterial2[r2], 2);
    EXPECT_EQ(p.embedLength[r2], 0);
    EXPECT_EQ(p.pushEffectiveDepth[r2], 0);
    EXPECT_EQ(p.pullEffectiveDepth[r2], 0);
    EXPECT_EQ(p.pw[r2], 0);
    EXPECT_EQ(p.pw2[r2], 0);
  }
  EXPECT_EQ(p.punchingShearCheck, 2);
  EXPECT_EQ(d.basic.concreteStrength, 0);
  EXPECT_EQ(d.sheetPile.embedRoundUnit, 0.5);
  EXPECT_EQ(d.basic.seismicCoefRounding, 0);
  EXPECT_EQ(d.basic.hydrodynamicSwitch, 2);
  EXPECT_EQ(d.sheetPile.roweSubgradeCoef, 0);
  EXPECT_EQ(d.sheetPile.embedDepthGiven, 0);
  EXPECT_EQ(d.sheetPile.embedDepth, 0);
  EXPECT_EQ(d.sheetPile.roweSection, 0);
  EXPECT_EQ(d.basic.naturalFailureAngle[0], 0);
  EXPECT_EQ(d.basic.naturalFailureAngle[1], 0);
  EXPECT_EQ(d.basic.jointDesignMethod, 1);  // design standard 2 (fishing ports)
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p.limitChecks[k], 0);
  const double gammaB[4] = {1.3, 1.0, 1.15, 1.3};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(p.gammaB[k], gammaB[k]);
  EXPECT_EQ(p.gammaM, 1.3);
  EXPECT_EQ(p.gammaI[0], 1.1);
  EXPECT_EQ(p.gammaI[1], 1.0);
  const double gammaF[7][2] = {{1.1, 0.9}, {1.1, 0.9}, {1.2, 0.8}, {1.0, 1.0},
                               {1.0, 1.0}, {1.2, 0.8}, {1.1, 0.9}};
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(p.gammaF[k][0], gammaF[k][0]) << k;
    EXPECT_EQ(p.gammaF[k][1], gammaF[k][1]) << k;
  }
  for (int c = 0; c < 2; ++c)
    for (int row = 0; row < 3; ++row) EXPECT_EQ(p.otherLoadKind[c][row], 1);
  for (int k = 0; k < kTieKinds; ++k)
    for (int j = 0; j <= d.catalogue.tieCount[k]; ++j) EXPECT_EQ(d.catalogue.tieSelected[k][j], 1);
  for (int j = 0; j <= 6; ++j) EXPECT_EQ(d.catalogue.waleSelected[j], 1);
  EXPECT_EQ(d.basic.cohesiveActiveMethod, 0);
  EXPECT_EQ(d.sheetPile.virtualSeabedMode, 0);
  EXPECT_EQ(d.sheetPile.virtualSeabed[0], 0);
  EXPECT_EQ(d.sheetPile.virtualSeabed[1], 0);
  EXPECT_EQ(p.negFrictionTau, 0);
  for (int k = 0; k < kPileRows; ++k) EXPECT_EQ(p.pileHeadMethod[k], 0);
  EXPECT_EQ(p.jointReduction, 0);
  EXPECT_EQ(p.jointReductionRate, 100);
  EXPECT_EQ(p.pushWeight, 1);
  EXPECT_EQ(p.pullWeight, 1);
  for (int k = 0; k < 2; ++k) {
    EXPECT_EQ(d.sheetPile.fesSafety[k], 0);
    EXPECT_EQ(d.sheetPile.deflectionSafety[k], 0);
    EXPECT_EQ(d.soil.alpha[k], 0);
  }
  EXPECT_EQ(d.basic.negativeRootChoice, 0);
  EXPECT_EQ(p.skinFrictionCode, 0);
  EXPECT_EQ(d.basic.roundingRule, 0);
  EXPECT_EQ(d.basic.clayCompareUpper, 1);
  EXPECT_EQ(d.basic.clayCompareDeep, 1);
  EXPECT_EQ(p.axialSpringCode, 0);
  EXPECT_EQ(d.soil.subgradeKh, 0);
  EXPECT_EQ(d.soil.perPileSoilUsed, 0);
  // Three piles: per-pile tables 0..2 are soil table 1, the other seven are empty.
  for (int t = 0; t < kStoredPerPileSoilTables; ++t) {
    const SoilLayerTable& pt = d.soil.perPileSoil[t];
    if (t < 3) {
      EXPECT_TRUE(pt == d.soil.soil1) << t;
    } else {
      EXPECT_EQ(pt.layerCount, 0) << t;
      EXPECT_EQ(pt.topLevel[0], 0) << t;
      EXPECT_EQ(pt.negativeFriction[0], 1) << t;
      EXPECT_EQ(pt.kMethod[0], 1) << t;
    }
  }
  // Everything before record 68 is as written.
  const ProjectReadResult whole = ReadProjectBytes(as_file_bytes(as_layout4(rich)), "4.kq2", rich_project());
  ASSERT_TRUE(whole.ok) << whole.message;
  EXPECT_TRUE(d.soil.soil1 == whole.data.soil.soil1);
  EXPECT_TRUE(d.structure == rich.structure);
  EXPECT_EQ(d.sheetPile.pipeA, rich.sheetPile.pipeA);

  // Design standard 1 (ports) defaults to the limit-state joint design.
  ProjectData ports = rich;
  ports.basic.designStandard = 1;
  const std::vector<std::string> pl = split_lines(as_layout4(ports));
  const ProjectReadResult rp = ReadProjectBytes(as_file_bytes(join_lines(pl, r68)), "p.kq2", rich);
  ASSERT_TRUE(rp.ok) << rp.message;
  EXPECT_EQ(rp.data.basic.jointDesignMethod, 2);
}

TEST(ProjectFileReader, AFileEndingAfterRecord99GetsOnlyThePerPileDefaults) {
  ProjectData rich = without_soil_layers(rich_project());
  rich.soil.soil1.layerCount = 0;
  const std::vector<std::string> lines = split_lines(as_layout4(rich));
  const std::size_t r99 = find_line(lines, "12345.5");
  ASSERT_NE(r99, std::string::npos);
  const ProjectReadResult r =
      ReadProjectBytes(as_file_bytes(join_lines(lines, r99 + 1)), "99.kq2", start_with_counts());
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_TRUE(r.upgraded);
  ProjectData expected = rich;
  expected.soil.perPileSoilUsed = 0;
  for (int t = 0; t < kStoredPerPileSoilTables; ++t) {
    clear_soil_table(expected.soil.perPileSoil[t]);
    if (t < 3) expected.soil.perPileSoil[t] = rich.soil.soil1;
  }
  EXPECT_TRUE(r.data.soil == expected.soil);
  EXPECT_TRUE(r.data == expected);
}

}  // namespace
}  // namespace krq::core

namespace krq::core {
namespace {

// The template project that File > New opens: written by the writer from the initial
// values, so that reading it gives exactly those values and writing them gives it again.
TEST(TemplateProject, ReadsToTheInitialValuesAndWritesTheSameBytes) {
  const fs::path path = fs::path(KRQ_SOURCE_DIR) / "data" / "新規.kq2";
  const std::optional<std::string> bytes = platform::read_bytes(path);
  ASSERT_TRUE(bytes.has_value()) << path;
  ProjectData start;
  test::set_catalogue_counts(start);  // as the catalogues loaded at start-up give them
  // A new project shows the embedment safety factors the calculation would put in place
  // of a 0: sandy ground (the template's choice) 1.5 in the ordinary and 1.2 in the
  // seismic case, 1.2 for the deflection-curve method in both.
  start.sheetPile.fesSafety = {1.5, 1.2, 0};
  start.sheetPile.deflectionSafety = {1.2, 1.2, 0};
  const ProjectReadResult r = OpenFile(path, start);
  ASSERT_TRUE(r.ok) << r.message;
  EXPECT_EQ(r.layoutState, kLayout5);
  EXPECT_FALSE(r.upgraded);
  EXPECT_TRUE(r.data == start);
  EXPECT_EQ(ProjectFileBytes(r.data), *bytes);

  // Values that a new project must start with, worked out from the meaning of each field.
  const ProjectData& d = r.data;
  EXPECT_EQ(d.basic.jobName, "");
  EXPECT_EQ(d.basic.designStandard, 1);
  EXPECT_EQ(d.basic.jointDesignMethod, 2);  // ports: limit-state joint design
  EXPECT_EQ(d.basic.roundingRule, 0);
  EXPECT_EQ(d.sheetPile.fixedFlag, 1);
  EXPECT_EQ(d.sheetPile.embedRoundUnit, 0.5);
  EXPECT_EQ(d.piles.punchingShearCheck, 2);
  EXPECT_EQ(d.piles.jointReductionRate, 100);
  EXPECT_EQ(d.piles.gammaB[2], 1.15);
  EXPECT_EQ(d.piles.gammaF[5][1], 0.8);
  EXPECT_EQ(d.basic.hydrodynamicSwitch, 2);
  EXPECT_EQ(d.basic.clayCompareUpper, 1);
  EXPECT_EQ(d.basic.clayCompareDeep, 1);
  for (int k = 0; k < kTieKinds; ++k)
    for (int j = 0; j <= d.catalogue.tieCount[k]; ++j) EXPECT_EQ(d.catalogue.tieSelected[k][j], 1);
  EXPECT_EQ(d.soil.soil1.layerCount, 0);
  EXPECT_EQ(d.soil.soil1.kMethod[0], 1);
  EXPECT_EQ(d.soil.soil1.negativeFriction[0], 1);
  EXPECT_EQ(live_points(d.structure), 0);
  EXPECT_EQ(d.structure.points.size(), static_cast<std::size_t>(kStructureSlotsSpare));
}

}  // namespace
}  // namespace krq::core
