/*
 * Tests how the text of GOGAN.CAL becomes a GoganInput, and how faulty text is refused. Most tests
 * take the lines of two_level_cal, overwrite single ones by zero-based index and pass them to
 * read_lines, which parses them in memory; two go through read_gogan_cal_file and a temporary
 * directory instead. Refusals are observed in two parts: stop_code yields the code with which the
 * reader stopped, and Boxes holds the message it showed. A Boxes must therefore be alive before
 * the read whose message is checked.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "../common/fixtures.hpp"
#include "../common/support.hpp"
#include "krq/stability/input.hpp"

namespace krq::stability::test {
namespace {

// Converts each line to CP932 before parsing, because name lengths are limited in bytes of that
// encoding and the literals here are UTF-8. The name handed to DataLines is the one error messages
// quote.
GoganInput read_lines(const std::vector<std::string>& utf8) {
  std::vector<std::string> cp;
  for (const auto& l : utf8) cp.push_back(platform::to_cp932(l));
  DataLines in(cp, gogan_cal_file);
  GoganInput g;
  read_gogan_cal(in, g);
  return g;
}

// Takes its lines by value, so the caller's copy keeps its captions. The remaining lines stay in
// order, which matters because the reader tells items apart by position.
std::vector<std::string> without_captions(std::vector<std::string> lines) {
  lines.erase(std::remove_if(lines.begin(), lines.end(),
                             [](const std::string& l) { return !l.empty() && l[0] == '$'; }),
              lines.end());
  return lines;
}

TEST(GoganCal, ReadsTheProjectIntoRecords) {
  Boxes boxes;
  TempDir dir;
  const auto g = read_gogan_cal_file(dir.write("GOGAN.CAL", two_level_cal()));
  EXPECT_EQ(g.s.rounding_mode, 0);
  // The rounding mode must also be in force in frame, outside the returned record.
  EXPECT_EQ(frame::rounding_mode(), 0);
  EXPECT_EQ(g.s.case_range, 2);
  EXPECT_EQ(g.s.joint_method, 1);
  EXPECT_EQ(g.s.pile_method, 2);  // 設計基準の方法 is carried as 2
  EXPECT_DOUBLE_EQ(g.s.pile_spacing, 2.5);
  // Levels become depths below the ground top (+3).
  EXPECT_DOUBLE_EQ(g.s.rwl_depth, 1.5);
  // Depth is 3 minus the level, so a depth of 3.0 stands for level 0.
  EXPECT_DOUBLE_EQ(g.s.lwl_depth, 3.0);
  EXPECT_DOUBLE_EQ(g.s.hwl_depth, 1.2);
  EXPECT_DOUBLE_EQ(g.s.deck_bottom_depth, 2.0);
  EXPECT_DOUBLE_EQ(g.s.cohesion_depth, 13.0);
  EXPECT_DOUBLE_EQ(g.s.seabed10_depth, 23.0);
  // This one stays a level: −10 lies at depth 13, and seabed10_depth above is 10 m deeper, at 23.
  EXPECT_DOUBLE_EQ(g.s.seabed_level, -10.0);
  EXPECT_DOUBLE_EQ(g.s.surcharge[1], 5.0);
  EXPECT_DOUBLE_EQ(g.s.kh, 0.15);
  EXPECT_DOUBLE_EQ(g.s.apparent_k, 0.25);
  EXPECT_DOUBLE_EQ(g.s.default_angle[1], 25.0);
  EXPECT_EQ(g.s.hydro_switch, 2);
  EXPECT_DOUBLE_EQ(g.s.deck_bottom_x.value(), 4.0);

  ASSERT_EQ(g.forces[0].size(), 1u);
  EXPECT_EQ(platform::to_utf8(g.forces[0][0].name), "係船柱");
  EXPECT_DOUBLE_EQ(g.forces[0][0].h, 20.0);
  EXPECT_DOUBLE_EQ(g.forces[0][0].y, 3.0);
  EXPECT_EQ(g.forces[0][0].kind, 1);
  EXPECT_TRUE(g.forces[1].empty());

  ASSERT_EQ(g.points.count(), 6);
  ASSERT_EQ(g.blocks.size(), 2u);
  EXPECT_EQ(platform::to_utf8(g.blocks[1].name), "棚版B");
  EXPECT_EQ(g.blocks[1].outline, (VertexRing{3, 2, 4, 5}));
  EXPECT_DOUBLE_EQ(g.blocks[1].label_y, 1.5);

  ASSERT_EQ(g.checks.size(), 2u);
  EXPECT_EQ(g.checks[0].point, 3);
  ASSERT_EQ(g.checks[0].related.size(), 1u);
  EXPECT_EQ(g.checks[0].action_points, (std::vector<int>{1, 2}));
  // A related-block count of 0 relates every block, in block order.
  ASSERT_EQ(g.checks[1].related.size(), 2u);
  // Related blocks are held by name, not by index, so the names must match byte for byte.
  EXPECT_EQ(g.checks[1].related[0], g.blocks[0].name);
  EXPECT_EQ(g.checks[1].related[1], g.blocks[1].name);
  EXPECT_DOUBLE_EQ(g.checks[1].mu, 0.6);

  ASSERT_EQ(g.soil.layers.size(), 2u);
  EXPECT_DOUBLE_EQ(g.soil.layers[0].top, 0.0);
  EXPECT_DOUBLE_EQ(g.soil.layers[0].bottom, 8.0);
  EXPECT_DOUBLE_EQ(g.soil.layers[0].thickness, 8.0);
  // A layer's bottom is the top of the next one, and the last layer ends at the closing
  // soil-bottom line: 23 − 8 leaves a thickness of 15.
  EXPECT_DOUBLE_EQ(g.soil.layers[1].bottom, 23.0);
  EXPECT_DOUBLE_EQ(g.soil.layers[1].thickness, 15.0);
  EXPECT_EQ(g.soil.layers[1].kind, 2);
  EXPECT_DOUBLE_EQ(g.soil.layers[1].c0, 20.0);
  EXPECT_DOUBLE_EQ(g.soil.layers[0].gamma_sub, 10.0);
  EXPECT_TRUE(boxes.boxes.empty());
}

TEST(GoganCal, CaptionLinesChangeNothingAndAFurtherLineIsIgnored) {
  Boxes boxes;
  const auto a = read_lines(two_level_cal());
  auto plain = without_captions(two_level_cal());
  // Reading ends with the soil bottom, so this line after it must not alter the result.
  plain.push_back(" 99 ");
  const auto b = read_lines(plain);
  EXPECT_EQ(a.points.x, b.points.x);
  EXPECT_EQ(a.blocks.size(), b.blocks.size());
  EXPECT_EQ(a.checks[1].related, b.checks[1].related);
  EXPECT_DOUBLE_EQ(a.soil.layers[1].bottom, b.soil.layers[1].bottom);
}

TEST(GoganCal, PileMethodIsRecoded) {
  // Only 1 and 2 have codes of their own; 0, 3 and values beyond fall to 1.
  for (auto [in, out] : {std::pair{1L, 2}, {2L, 3}, {3L, 1}, {0L, 1}, {4L, 1}}) {
    EXPECT_EQ(recode_pile_method(in), out) << in;
  }
}

TEST(GoganCal, NamesAreKeptWholeAndForceNamesCutOnACharacter) {
  Boxes boxes;
  auto lines = two_level_cal();
  // Two blocks sharing their first nine bytes stay two blocks.
  lines[27] = "ブロック名A1  24  14  24  2  2.5  4 ";
  lines[29] = "ブロック名A2  24  14  24  2  1.5  4 ";
  lines[34] = "ブロック名A2 ";
  // 20 bytes: the tenth character would end past byte 19.
  lines[13] = "あいうえおかきくけこ ";
  const auto g = read_lines(lines);
  EXPECT_EQ(platform::to_utf8(g.checks[0].related[0]), "ブロック名A2");
  EXPECT_EQ(platform::to_utf8(g.forces[0][0].name), "あいうえおかきくけ");
  // Nine characters of two bytes each in CP932; a cut at 19 bytes would leave half of the tenth.
  EXPECT_EQ(g.forces[0][0].name.size(), 18u);
}

TEST(GoganCal, DeckBottomPointsAreFoundWithinTheLevelTolerance) {
  Boxes boxes;
  auto lines = two_level_cal();
  // The deck bottom is at level 1. An offset of 0.00009 lets this point supply x = 4.5; with
  // 0.0002 it no longer counts and x returns to 4.0.
  lines[24] = " 4.5  1.00009 ";  // point 5 just off the deck bottom, still within 0.0001
  EXPECT_DOUBLE_EQ(read_lines(lines).s.deck_bottom_x.value(), 4.5);
  lines[24] = " 4.5  1.0002 ";
  EXPECT_DOUBLE_EQ(read_lines(lines).s.deck_bottom_x.value(), 4.0);
}

TEST(GoganCal, ALongLineIsReadWhole) {
  Boxes boxes;
  auto lines = two_level_cal();
  // The numbers begin after column 300, so keeping only the start of a line would lose them. They
  // count points from 1, while the outline stores them from 0.
  lines[30] = std::string(300, ' ') + " 4  3  5  6 ";
  EXPECT_EQ(read_lines(lines).blocks[1].outline, (VertexRing{3, 2, 4, 5}));
}

TEST(GoganCal, EveryCutBeforeTheSoilBottomIsAnErrorNamingTheFile) {
  // Without captions each step of n removes exactly one data line, so no cut passes merely because
  // it dropped a caption.
  const auto full = without_captions(two_level_cal());
  for (std::size_t n = 0; n < full.size(); ++n) {
    Boxes boxes;
    std::vector<std::string> cut(full.begin(), full.begin() + static_cast<long>(n));
    EXPECT_EQ(stop_code([&] { read_lines(cut); }), 1) << "cut after " << n << " lines";
    EXPECT_NE(boxes.last_text().find("GOGAN.CAL"), std::string::npos) << boxes.last_text();
  }
  Boxes boxes;
  // The whole file is the counter-check: stop_code gives −1 when the call returns without
  // stopping.
  EXPECT_EQ(stop_code([&] { read_lines(full); }), -1);
}

TEST(GoganCal, FaultsOfTheFileAreRefusedNamingTheItem) {
  struct Case {
    int line;
    const char* text;
    const char* message;
  };
  // Each case spoils one line of a valid file. The layer cases show how neighbours interact: layer
  // 1 starting at −6 would lie below its bottom at −5, the top of layer 2, and a soil bottom of 5
  // would lie above that top.
  const Case cases[] = {
      {26, " 0 ", "(ERROR)-計算するブロックの個数が０以下です.  n = 0"},
      {26, "-1 ", "(ERROR)-計算するブロックの個数が０以下です.  n = -1"},
      {27, "壁体A  24  14  24  2  2.5  2 ", "(ERROR)-ブロック 壁体A の外周の点が３点未満です.  n = 2"},
      {28, " 1  2  3  7 ", "(ERROR)-ブロック 壁体A の外周の点番号 7 に該当する座標がありません."},
      {32, " 0 ", "(ERROR)-護岸計算用ファイル(GOGAN.CAL)に検討点がありません."},
      {33, " 9  1 ", "(ERROR)-検討点 1の点番号 9 に該当する座標がありません."},
      {35, " 0 ", "(ERROR)-検討点 1 に土圧作用点がありません."},
      {36, " 2  0 ", "(ERROR)-検討点 1 の土圧作用点の点番号 0 に該当する座標がありません."},
      {18, "-2 ", "(ERROR)-護岸計算用ファイル(GOGAN.CAL)の上部工座標の数が負です.  n = -2"},
      {12, "-1 ", "(ERROR)-護岸計算用ファイル(GOGAN.CAL)の外力(常時)の数が負です.  n = -1"},
      {43, " 0 ", "(ERROR)-護岸計算用ファイル(GOGAN.CAL)に土層がありません."},
      {44, "-6  20  18  10  1  30  0  0 ", "(ERROR)-土層 1 の上限が下限より上にありません."},
      {45, "-25  19  17  9  2  0  20  1 ", "(ERROR)-土層 2 の上限が下限より上にありません."},
      {46, " 5 ", "(ERROR)-土層 2 の上限が下限より上にありません."},
      {44, "'砂  20  18  10  1  30  0  0 ", "(ERROR)-対応する ' がありません."},
  };
  for (const auto& c : cases) {
    Boxes boxes;
    // A fresh copy for each case keeps faults from adding up, so the message belongs to this line
    // alone.
    auto lines = two_level_cal();
    lines[c.line] = c.text;
    EXPECT_EQ(stop_code([&] { read_lines(lines); }), 1) << c.message;
    EXPECT_EQ(boxes.last_text(), c.message);
  }
}

// Found by fuzzing: a count of 2,147,483,648 external forces in a short file was taken as
// room for that many forces before a line of them was read. A count beyond the file's
// lines is a cut file, one beyond an int a fault of its own.
TEST(GoganCal, ACountIsNoAllocation) {
  struct Case {
    int line;
    const char* text;
    bool cut;  // the lines run out; otherwise the next line misread is refused first
  };
  // (The lines after the external forces and the blocks hold names where the count has
  // them read numbers: a name is refused as no number before the lines run out.)
  const Case cases[] = {{12, " 2000000000 ", false}, {18, " 1000000000 ", false},
                        {26, " 1000000000 ", false}, {32, " 1000000000 ", false},
                        {43, " 1000000000 ", true}};
  for (const auto& c : cases) {
    Boxes boxes;
    auto lines = two_level_cal();
    lines[c.line] = c.text;
    EXPECT_EQ(stop_code([&] { read_lines(lines); }), 1) << c.line;
    // Only the soil count is sure to run out of lines; the other cases stop at a misread line with
    // a different message, so just their code is checked.
    if (c.cut) {
      EXPECT_EQ(boxes.last_text(), frame::truncated_file_text("GOGAN.CAL")) << c.line;
    }
  }
  Boxes boxes;
  auto lines = two_level_cal();
  lines[12] = "2147483648 ";
  EXPECT_EQ(stop_code([&] { read_lines(lines); }), 1);
  EXPECT_EQ(boxes.last_text(),
            "(ERROR)-ファイル(GOGAN.CAL)の13行目の整数の項目(2147483648)が範囲外です.");
}

TEST(GoganCal, AMissingFileIsReported) {
  Boxes boxes;
  TempDir dir;
  // Nothing was written to the directory, so opening the file fails before any parsing.
  EXPECT_EQ(stop_code([&] { read_gogan_cal_file(dir.path() / "GOGAN.CAL"); }), 1);
  EXPECT_EQ(boxes.last_text(), "(ERROR)-護岸計算用ファイル(GOGAN.CAL)がオープンできません.");
}

}  // namespace
}  // namespace krq::stability::test
