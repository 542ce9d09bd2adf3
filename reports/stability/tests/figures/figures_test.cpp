// The external-force summary figure and the block-division figure on records built here:
// byte-exact files worked out by hand, placement and Westergaard's pressure checked against
// their formulas, and the cases that have no sound drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "../common/support.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/report/reader.hpp"
#include "krq/revetment_report/figures.hpp"

namespace krq::revetment_report::test {
namespace {

using Lines = std::vector<std::string>;

Lines utf8_lines(const std::string& cp932) {
  Lines lines;
  std::istringstream in(platform::to_utf8(cp932));
  std::string l;
  while (std::getline(in, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    lines.push_back(l);
  }
  return lines;
}

std::string f4(int v) {
  char b[16];
  std::snprintf(b, sizeof b, "%4d", v);
  return b;
}
std::string L(int x1, int y1, int x2, int y2, int style = 0, int width = 2) {
  return "L " + f4(x1) + " " + f4(y1) + " " + f4(x2) + " " + f4(y2) + " " + std::to_string(style) +
         " " + std::to_string(width);
}
std::string K(int x, int y, int size, int angle) {
  return "K " + f4(x) + " " + f4(y) + " " + f4(size) + " " + f4(size) + " " + f4(angle) + " 2";
}
// A number of a drawing command as a real.
double n(const report::FigureCommand& c, std::size_t i) { return static_cast<double>(c.fields.at(i)); }
void add(Lines& l, const Lines& more) { l.insert(l.end(), more.begin(), more.end()); }

// The water-level mark at (x, y) of a figure written as composed: the triangle on its apex and
// three shortening rules under the level.
Lines mark(int x, int y) {
  return {L(x, y, x - 25, y - 50),      L(x - 25, y - 50, x + 25, y - 50),
          L(x + 25, y - 50, x, y),      L(x - 75, y + 10, x + 75, y + 10),
          L(x - 50, y + 20, x + 50, y + 20), L(x - 25, y + 30, x + 25, y + 30)};
}
// The same mark at layout (x, y) of the summary figure, written turned at (y, 5900 − x).
Lines turned_mark(int x, int y) {
  auto T = [](int ax, int ay, int bx, int by) { return L(ay, 5900 - ax, by, 5900 - bx); };
  return {T(x, y, x - 25, y - 50),      T(x - 25, y - 50, x + 25, y - 50),
          T(x + 25, y - 50, x, y),      T(x - 75, y + 10, x + 75, y + 10),
          T(x - 50, y + 20, x + 50, y + 20), T(x - 25, y + 30, x + 25, y + 30)};
}

struct FigureTest : ::testing::Test {
  TempDir dir;
  sik::Header h;
  sik::Structure s;
  sik::Forces forces;
  sik::ResidualWater water;
  sik::DynamicWater dynamic;
  sik::Resultants resultants;
  FigureTest() {
    frame::set_rounding_mode(1);
    frame::run_info() = frame::RunInfo{"試験", "", 26, 12, 17, 8, 5, 9};
  }
  force_summary_data summary(bool deck = false) const {
    return {h, s, forces, water, dynamic, resultants, deck};
  }
  Lines file(const std::string& name) const { return utf8_lines(dir.bytes(name)); }
  void expect_sound(const std::string& chapter) const {
    for (const auto& finding : report::check(dir.path() / chapter)) {
      ADD_FAILURE() << report::to_string(finding);
    }
  }
  // The commands of a figure as read back.
  std::vector<report::FigureCommand> commands(const std::string& name) const {
    const auto rec = report::read_figure_file(dir.path() / name);
    EXPECT_TRUE(rec.has_value());
    return rec ? rec->commands : std::vector<report::FigureCommand>{};
  }
  int count_texts(const std::string& name, const std::string& part) const {
    int n = 0;
    for (const auto& c : commands(name)) n += c.letter == 'K' && c.text.find(part) != std::string::npos;
    return n;
  }
};

sik::Structure rectangle(double x1, double y1, double x2, double y2) {
  sik::Structure s;
  s.x = {x1, x2, x2, x1};
  s.y = {y2, y2, y1, y1};
  s.blocks.push_back({{0, 1, 2, 3}, (x1 + x2) / 2.0, (y1 + y2) / 2.0});
  return s;
}

sik::Force force(const char* name, double v, double hf, double x, double y, const sik::Header& h,
                 int k = 0) {
  sik::Force f;
  f.name = name;
  const double dx = x - h.x[static_cast<std::size_t>(k)];
  const double dy = y - h.y[static_cast<std::size_t>(k)];
  f.v = {v, hf, x, y, frame::round_decimal(dx, 3), frame::round_decimal(dy, 3),
         frame::round_decimal(dx * v, 3), frame::round_decimal(dy * hf, 3)};
  return f;
}

// One wall 4 m wide from ±0 to +2 with the ground at +2, one pair of earth-pressure pieces
// (4.5 and 14.5 kN/m² over 2 m), residual water from the R.W.L. +1.0 to the L.W.L. +0.25
// (7.5 kN/m²) and on to the level, and one bollard force at (1, +2).
//
// By hand: ΔX = 4, ΔY = 2 (the structure from ±0 to +2 holds every level) so the structure
// scale is min(2200/4, 3100/2) = 550; with residual water the diagrams end at 3400, so the
// pressure scale is (3400 − 100 − 2200)/(14.5 + 7.5) = 50. Layout X of the structure centre
// 880 + 30 + 1100 = 2010, of the earth-pressure axis 880 + 30 + 2200 + 30 = 3140, of the
// residual-water axis 3140 + 14.5·50 + 600 = 4465; layout Y of a level z is (1 − z)·550 + 2050.
// A layout point (x, y) is written at (y, 5900 − x).
TEST_F(FigureTest, SummaryFigureOfALevelWithOnePairResidualWaterAndOneForce) {
  h.hwl = 1.5;
  h.lwl = 0.25;
  h.rwl = 1.0;
  h.reference = 2.0;
  h.gamma_w = 10.0;
  h.x = {0, 0, 0, 0, 0};
  h.y = {0, 0, 0, 0, 0};
  s = rectangle(0.0, 0.0, 4.0, 2.0);
  resultants.rows = {{4.5, 2.0}, {14.5, 2.0}};
  resultants.count = 2;
  water.count = 2;
  water.corners = {{1.0, 0.0}, {0.25, 7.5}, {0.0, 7.5}};
  forces.lists[0] = {force("係船柱", 10.0, 5.0, 1.0, 2.0, h)};
  write_force_summary_figure(0, summary(), 0, 0.0, dir.path());

  Lines want = {"SOKTZ00.PZK  外力総括図[常  時]", "46 67", "Q    0 5900 3900    0 0 3",
                "L  300 5900  300    0 0 3", "K  225 5800  150  150 90 3", "（外力総括図）［常　時］",
                // The wall: layout (910, 1500) to (3110, 2600); its letter at the label point
                // (2010, 2050) moved by −17.5 and +35.
                L(1500, 4990, 1500, 2790), L(1500, 2790, 2600, 2790), L(2600, 2790, 2600, 4990),
                L(2600, 4990, 1500, 4990), K(2085, 3907, 70, 90), "A",
                // H.W.L. at layout Y 1775, L.W.L. at 2462.5, R.W.L. at 2050: line from 850 to
                // 100, mark at 220, label at 310 and 15 up.
                L(1775, 5050, 1775, 5800)};
  add(want, turned_mark(220, 1775));
  add(want, {K(1760, 5590, 60, 90), "H.W.L. +1.500", L(2462, 5050, 2462, 5800)});
  add(want, turned_mark(220, 2462));
  add(want, {K(2447, 5590, 60, 90), "L.W.L. +0.250", L(2050, 5050, 2050, 5800)});
  add(want, turned_mark(220, 2050));
  add(want, {K(2035, 5590, 60, 90), "R.W.L. +1.000",
             // The axis from the ground (+2) to the level; the pair's top point 4.5·50 = 225
             // and its bottom 14.5·50 = 725 beyond it.
             L(1500, 2760, 2600, 2760), L(1500, 2760, 1500, 2535), L(2600, 2760, 2600, 2035),
             L(1500, 2535, 2600, 2035), L(1500, 2535, 2600, 2760, 1),
             // Labels 90 beyond the rightmost point 3865, 15 chars (450) long, each with its
             // rule, the arm from 30 past the point to 30 before the label, and the link.
             K(1485, 1945, 60, 90), "    4.500kN/m\\U2 ", L(1500, 1945, 1500, 1495),
             L(1500, 2505, 1500, 1975), L(1500, 1975, 1500, 1945),
             K(2585, 1945, 60, 90), "   14.500kN/m\\U2 ", L(2600, 1945, 2600, 1495),
             L(2600, 2005, 2600, 1975), L(2600, 1975, 2600, 1945),
             // Area numbers at the centroids (3215, 1866.667) and (3456.667, 2233.333),
             // moved by −15 and +30.
             K(1896, 2700, 60, 90), "1", K(2263, 2458, 60, 90), "2",
             // Residual water: axis at layout X 4465, pressure 7.5·50 = 375 beyond; the
             // R.W.L. lies below the ground, so no line at its top.
             L(2462, 1435, 2462, 1060), L(2050, 1435, 2462, 1060), L(2600, 1435, 2600, 1060),
             L(2462, 1060, 2600, 1060), L(2050, 1435, 2600, 1435),
             K(2035, 970, 60, 90), "    0.000kN/m\\U2 ", L(2050, 970, 2050, 520),
             L(2050, 1405, 2050, 1000), L(2050, 1000, 2050, 970),
             K(2447, 970, 60, 90), "    7.500kN/m\\U2 ", L(2462, 970, 2462, 520),
             L(2462, 1030, 2462, 1000), L(2462, 1000, 2462, 970),
             K(2585, 970, 60, 90), "    7.500kN/m\\U2 ", L(2600, 970, 2600, 520),
             L(2600, 1030, 2600, 1000), L(2600, 1000, 2600, 970),
             // The triangle's centroid (4590, 2324.667); the rectangle's middle (4652.5, 2531).
             K(2354, 1325, 60, 90), "1", K(2561, 1262, 60, 90), "2",
             // The check point on the blocks' seaward face (layout 910, 2600): its label beside
             // it on the seaward side, where nothing else stands, 15 chars (450) long from X 370
             // to 820, 90 short of the point; its level over the rule, its x under it, the arm
             // from 880 to 850 and the link to the rule.
             K(2585, 5530, 60, 90), " 検討点 +0.000 ", L(2600, 5080, 2600, 5530),
             L(2600, 5020, 2600, 5050), L(2600, 5050, 2600, 5080), K(2675, 5530, 60, 90),
             " x=0.000 ",
             // Levels at layout X 5440: the pair's top +2.000 and the level.
             K(1485, 370, 60, 90), "  +2.000 ", L(1500, 370, 1500, 100), L(1500, 430, 1500, 400),
             L(1500, 400, 1500, 370), K(2585, 370, 60, 90), "  +0.000 ", L(2600, 370, 2600, 100),
             L(2600, 430, 2600, 400), L(2600, 400, 2600, 370),
             // The force at layout (1460, 1500): V = 10 down 100, H = 5 back 50; the texts,
             // those of V a step beyond its arrow's end, clear of its head.
             "Y 1500 4440 1600 4440 30 20 1", K(1675, 4515, 50, 90), "係船柱", K(1725, 4577, 50, 90),
             "10.000 kN/m", "Y 1500 4440 1500 4490 30 20 1", K(1425, 4615, 50, 90), "係船柱",
             K(1475, 4715, 50, 90), "5.000 kN/m"});
  EXPECT_EQ(file("SOKTZ00.PZK"), want);
  EXPECT_EQ(file("GOGN1110.PDT"),
            (Lines{"[常  時]安定計算( +0.000m)総括図", "  26  12  17   8   5   9        試験",
                   "$1                  SOKTZ00.PZK"}));
  expect_sound("GOGN1110.PDT");
}

// Two blocks: a wall 2 m wide from +2 to +3 on a slab 4 m wide from +1 to +2, the R.W.L. line
// across the slab at +1.5 dividing it, the check level at the slab's bottom (+1).
//
// By hand: ΔX = 4, ΔY = 3 (the L.W.L. ±0 to the top +3), scale min(2920/4, 2500/3) = 730,
// centre (2, 1.5); the upper half at (2340 + (X − 2)·730, 1650 + (1.5 − Y)·730), the lower
// half 2800 further down.
TEST_F(FigureTest, DivisionFigureOfTwoBlocksWithItsBuoyancyHalf) {
  h.hwl = 1.75;
  h.lwl = 0.0;
  h.rwl = 1.5;
  h.x = {0, 0, 0, 0, 0};
  h.y = {1.0, 1.0, 0, 0, 0};
  s.x = {0, 2, 2, 0, 4, 4, 0};
  s.y = {3, 3, 2, 2, 2, 1, 1};
  s.blocks = {{{0, 1, 2, 3}, 1.0, 2.5}, {{3, 4, 5, 6}, 2.0, 1.5}};
  const sik::DivisionLines related = {{0.0, 1.5, 4.0, 1.5}};
  const sik::DivisionLines lifted = {{0.0, 1.5, 4.0, 1.5}};
  sik::Weights weight, buoyancy;
  // The pieces' arms from the check point (0, +1): the wall's centre, the slab above and
  // below the R.W.L.
  for (auto [x, y] : {std::pair{1.0, 1.5}, {2.0, 0.75}, {2.0, 0.25}}) {
    sik::Weights::Row r;
    r.j[4] = x;
    r.j[7] = y;
    weight.rows.push_back(r);
  }
  buoyancy.rows = {weight.rows[2]};
  write_division_figure({h, s, related, lifted, weight, buoyancy, false}, 0, dir.path());

  Lines want = {"BLK_Z0.PZK  分割図", "46 67", "Q    0    0 3900 5900 0 3", "L    0  300 3900  300 0 3",
                "K  100  225  150  150 0 3", "（分割図）",
                // Captions centred on 1950: 26 bytes of 100 give 650 to the left.
                K(1300, 3050, 100, 0), "＜関連ブロック部分分割図＞", K(1300, 5850, 100, 0),
                "＜浮力部分ブロック分割図＞", L(100, 3100, 3800, 3100, 0, 5)};
  auto half = [&](int dy, const Lines& pieces) {
    Lines l = {L(880, 555 + dy, 2340, 555 + dy), L(2340, 555 + dy, 2340, 1285 + dy),
               L(2340, 1285 + dy, 880, 1285 + dy), L(880, 1285 + dy, 880, 555 + dy),
               L(880, 1285 + dy, 3800, 1285 + dy), L(3800, 1285 + dy, 3800, 2015 + dy),
               L(3800, 2015 + dy, 880, 2015 + dy), L(880, 2015 + dy, 880, 1285 + dy),
               L(880, 1650 + dy, 3800, 1650 + dy, 2)};
    add(l, pieces);
    // H.W.L. 1650 − 0.25·730 = 1467.5, L.W.L. 1650 + 1.5·730 = 2745, R.W.L. across the area.
    add(l, {L(820, 1467 + dy, 100, 1467 + dy)});
    add(l, mark(220, 1467 + dy));
    add(l, {K(310, 1452 + dy, 60, 0), "H.W.L. +1.750", L(820, 2745 + dy, 100, 2745 + dy)});
    add(l, mark(220, 2745 + dy));
    add(l, {K(310, 2730 + dy, 60, 0), "L.W.L. +0.000", L(3800, 1650 + dy, 100, 1650 + dy)});
    add(l, mark(220, 1650 + dy));
    // The check point on the seaward face (880, 2015), between the R.W.L. and the L.W.L.:
    // its label (15 chars, 450) beside it from X 340 to 790, clear of the water levels and
    // the blocks; the rule under its level, the arm from 850 to 820, the link, and its x
    // under the rule.
    add(l, {K(310, 1635 + dy, 60, 0), "R.W.L. +1.500", K(340, 2000 + dy, 60, 0),
            " 検討点 +1.000 ", L(790, 2015 + dy, 340, 2015 + dy),
            L(850, 2015 + dy, 820, 2015 + dy), L(820, 2015 + dy, 790, 2015 + dy),
            K(340, 2090 + dy, 60, 0), " x=0.000 "});
    return l;
  };
  // Piece numbers at (1610, 920), (2340, 1467.5), (2340, 1832.5), moved by −15 and +30.
  add(want, half(0, {K(1595, 950, 60, 0), "1", K(2325, 1497, 60, 0), "2", K(2325, 1862, 60, 0), "3"}));
  add(want, half(2800, {K(2325, 4662, 60, 0), "1"}));
  EXPECT_EQ(file("BLK_Z0.PZK"), want);
  EXPECT_EQ(file("GOGN1300.PDT"),
            (Lines{"        安定計算( +1.000m)分割図", "  26  12  17   8   5   9        試験",
                   "$1                  BLK_Z0.PZK"}));
  expect_sound("GOGN1300.PDT");

  // Above the R.W.L. no buoyancy acts: the lower half is a caption; the whole deck has no
  // check-level label.
  h.y = {2.0, 1.0, 0, 0, 0};
  write_division_figure({h, s, related, lifted, weight, buoyancy, false}, 0, dir.path());
  const Lines above = file("BLK_Z0.PZK");
  EXPECT_NE(std::find(above.begin(), above.end(), "（この検討面で浮力は作用しない）"), above.end());
  EXPECT_EQ(above[above.size() - 2], K(1150, 4450, 100, 0));
  EXPECT_EQ(count_texts("BLK_Z0.PZK", "検討点"), 1);
  // A check level on the R.W.L. (1650), whose line runs across the whole area: the label
  // cannot stand on the level; it stands under the line (1650 + 90 of the label's upper half
  // + 10 of gap, on the next step of 15: 1755), still on the seaward side and right of the
  // water level's mark, tied to the point by the arm from 850 to 820 along the level and the
  // link down to its rule.
  h.y = {1.5, 1.0, 0, 0, 0};
  write_division_figure({h, s, related, lifted, weight, buoyancy, false}, 0, dir.path());
  const Lines on_water = file("BLK_Z0.PZK");
  const Lines placed = {K(340, 1740, 60, 0), " 検討点 +1.500 ", L(790, 1755, 340, 1755),
                        L(850, 1650, 820, 1650), L(820, 1650, 790, 1755),
                        K(340, 1830, 60, 0), " x=0.000 "};
  EXPECT_NE(std::search(on_water.begin(), on_water.end(), placed.begin(), placed.end()), on_water.end());
  write_division_figure({h, s, related, lifted, weight, buoyancy, true}, 1, dir.path());
  EXPECT_EQ(count_texts("BLK_Z1.PZK", "検討点"), 0);
  EXPECT_EQ(file("GOGN2300.PDT").at(0), "        外力及び棚重量    分割図");
  expect_sound("GOGN2300.PDT");
}

// Twenty pieces of a slab whose centres lie a few centimetres apart, as the thin strips of a
// deck divided at every point of its outline: each number takes a place of its own, the
// numbers that had to move are tied to their piece by a leader, and a number that stands
// alone keeps its place.
TEST_F(FigureTest, DivisionFigurePieceNumbersDoNotCoverEachOther) {
  h.hwl = 1.75;
  h.lwl = 0.0;
  h.rwl = 1.5;
  h.x = {0, 0, 0, 0, 0};
  h.y = {1.0, 1.0, 0, 0, 0};
  s.x = {0, 4, 4, 0};
  s.y = {3, 3, 1, 1};
  s.blocks = {{{0, 1, 2, 3}, 2.0, 2.0}};
  sik::Weights weight;
  for (int i = 0; i < 20; ++i) {
    sik::Weights::Row r;
    r.j[4] = 2.0 + 0.01 * (i % 4);  // within 4 cm of the slab's centre
    r.j[7] = 1.0 + 0.01 * (i / 4);
    weight.rows.push_back(r);
  }
  sik::Weights alone;
  alone.rows = {weight.rows[0]};
  const sik::DivisionLines none;
  write_division_figure({h, s, none, none, weight, alone, false}, 0, dir.path());

  struct Box {
    int number;
    double x1, x2, y1, y2;
  };
  std::vector<Box> upper;
  int lower_numbers = 0;
  for (const auto& c : commands("BLK_Z0.PZK")) {
    if (c.letter != 'K' || c.text.empty() ||
        c.text.find_first_not_of("0123456789") != std::string::npos) {
      continue;
    }
    // Half-width digits of a 60 box: 30 wide each, 60 high above the baseline.
    const double w = 30.0 * static_cast<double>(c.text.size());
    if (n(c, 1) > 3100) {
      ++lower_numbers;
      // The one piece below keeps its place: scale min(2920/4, 2500/3) = 730 about the
      // centre (2, 1.5), the piece at (2, 2) on (2340, 1285 + 2800), the digit 15 to its left
      // and its baseline 30 below.
      EXPECT_EQ(n(c, 0), 2325);
      EXPECT_EQ(n(c, 1), 4115);
      continue;
    }
    upper.push_back({std::stoi(c.text), n(c, 0), n(c, 0) + w, n(c, 1) - 60, n(c, 1)});
  }
  EXPECT_EQ(lower_numbers, 1);
  ASSERT_EQ(upper.size(), 20u);
  for (std::size_t i = 0; i < upper.size(); ++i) {
    EXPECT_EQ(upper[i].number, static_cast<int>(i) + 1);
    for (std::size_t j = i + 1; j < upper.size(); ++j) {
      const bool cover = upper[i].x1 < upper[j].x2 && upper[j].x1 < upper[i].x2 &&
                         upper[i].y1 < upper[j].y2 && upper[j].y1 < upper[i].y2;
      EXPECT_FALSE(cover) << "numbers " << upper[i].number << " and " << upper[j].number;
    }
  }
  // The first number stands on its piece; each of the others has a leader from its piece.
  const auto placed = place_piece_numbers({{2340, 1650}, {2341, 1651}, {3000, 1650}});
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_FALSE(placed[0].moved);
  EXPECT_TRUE(placed[1].moved);
  EXPECT_FALSE(placed[2].moved);
  EXPECT_EQ(placed[2].x, 3000);
  int leaders = 0;
  for (const auto& c : commands("BLK_Z0.PZK")) {
    if (c.letter == 'L' && c.fields.size() == 6 && c.fields[5] == 1 && n(c, 1) < 3100) ++leaders;
  }
  EXPECT_EQ(leaders, 19);
}

// Placement by hand where the height governs: a pier 1 m wide from −10 to +2.
TEST_F(FigureTest, PlacementFollowsTheGoverningExtentWithinOneUnit) {
  h.hwl = 1.0;
  h.lwl = -1.0;
  h.rwl = 0.0;
  h.reference = 2.0;
  h.y = {-10.0, -10.0, 0, 0, 0};
  s = rectangle(0.0, -10.0, 1.0, 2.0);
  write_force_summary_figure(0, summary(), 0, -10.0, dir.path());
  // Summary: k = min(2200/1, 3100/12); the corner (1, −10) lies at layout
  // (2010 + 0.5k, 2050 + 6k) and is written at (y, 5900 − x).
  const double k = 3100.0 / 12.0;
  const double x = 2010.0 + 0.5 * k, y = 2050.0 + 6.0 * k;
  bool found = false;
  for (const auto& c : commands("SOKTZ00.PZK")) {
    if (c.letter != 'L') continue;
    for (std::size_t e = 0; e < 2; ++e) {
      found = found || (std::abs(n(c, 2 * e) - y) <= 1.0 && std::abs(n(c, 2 * e + 1) - (5900 - x)) <= 1.0);
    }
  }
  EXPECT_TRUE(found);
  // Division: k = min(2920/1, 2500/12), centre (0.5, −4); the upper half's corner (1, −10)
  // at (2340 + 0.5k, 1650 + 6k).
  sik::Weights none;
  const sik::DivisionLines no_lines;
  write_division_figure({h, s, no_lines, no_lines, none, none, false}, 0, dir.path());
  const double kd = 2500.0 / 12.0;
  found = false;
  for (const auto& c : commands("BLK_Z0.PZK")) {
    if (c.letter != 'L') continue;
    for (std::size_t e = 0; e < 2; ++e) {
      found = found || (std::abs(n(c, 2 * e) - (2340 + 0.5 * kd)) <= 1.0 &&
                        std::abs(n(c, 2 * e + 1) - (1650 + 6 * kd)) <= 1.0);
    }
  }
  EXPECT_TRUE(found);
}

// Westergaard: p(s) = 0.875·kh·γw·√(H·s); kh 0.15, γw 10.1, H = 10 m (L.W.L. ±0 over a base
// at −10), s = 4 m give 8.384 kN/m². With 10 kN/m² of earth pressure beside it the pressure
// scale is 1700/18.384, and the line at the level stands 8.384 times that from the axis.
TEST_F(FigureTest, DynamicWaterIsWestergaardsPressureDrawnAtThePressureScale) {
  h.kh = 0.15;
  h.gamma_w = 10.1;
  h.lwl = 0.0;
  h.base = -10.0;
  h.hwl = 1.0;
  h.rwl = 0.0;
  h.reference = 1.0;
  h.y = {-4.0, -4.0, 0, 0, 0};
  EXPECT_NEAR(dynamic_water_pressure(h, 4.0), 0.875 * 0.15 * 10.1 * std::sqrt(40.0), 1e-12);
  EXPECT_NEAR(dynamic_water_pressure(h, 4.0), 8.384, 0.0005);
  s = rectangle(0.0, -4.0, 4.0, 1.0);
  resultants.rows = {{10.0, 5.0}, {10.0, 5.0}};
  dynamic.flag = 1;
  dynamic.c = 0.0;
  dynamic.a = {0, 0, 0, 8.384};
  write_force_summary_figure(1, summary(), 0, -4.0, dir.path());
  // Structure scale min(2200/4, 3100/5) = 550, centre level −1.5: the level −4 at layout Y
  // 2050 + 2.5·550 = 3425; the dynamic diagram's axis at layout X 880 + 8.384·kp.
  const double kp = 1700.0 / 18.384;
  const int level_x = 3425;  // written X of the level
  const double axis = 5900 - (880 + 8.384 * kp);
  int lines_at_level = 0;
  for (const auto& c : commands("SOKTZ01.PZK")) {
    if (c.letter != 'L' || c.fields[0] != level_x || c.fields[2] != level_x) continue;
    // The line from the curve's end to the axis: from written Y 5020 (layout X 880).
    if (c.fields[1] == 5020 && std::abs(n(c, 3) - axis) <= 1.0) ++lines_at_level;
  }
  EXPECT_EQ(lines_at_level, 1);
  // The curve's last step ends at s = 4.00 on the level, p(4)·kp from the axis.
  int curve_end = 0;
  for (const auto& c : commands("SOKTZ01.PZK")) {
    if (c.letter == 'L' && c.fields[2] == level_x && std::abs(n(c, 3) - (axis + 8.3839 * kp)) <= 1.0) {
      ++curve_end;
    }
  }
  EXPECT_GE(curve_end, 1);
  EXPECT_EQ(count_texts("SOKTZ01.PZK", " 動水圧=   8.384kN/m\\U2 "), 1);
  // The whole deck's dynamic water was worked for its check level (−4), not for the balance
  // depth (−6) where the figure ends: it is drawn down to −4. With the Y range +1 to −6 the
  // scale is 3100/7 about the centre −2.5.
  write_force_summary_figure(1, summary(true), 0, -6.0, dir.path());
  const int check_x = static_cast<int>(2050 + 1.5 * 3100.0 / 7.0);
  const int deep_x = static_cast<int>(2050 + 3.5 * 3100.0 / 7.0);
  int at_check = 0, at_deep = 0;
  for (const auto& c : commands("SOKTZ01.PZK")) {
    if (c.letter != 'L' || c.fields[0] != c.fields[2] || c.fields[1] != 5020) continue;
    at_check += c.fields[0] == check_x && std::abs(n(c, 3) - axis) <= 1.0;
    at_deep += c.fields[0] == deep_x;
  }
  EXPECT_EQ(at_check, 1);
  EXPECT_EQ(at_deep, 0);
  // The normal case of the same level draws no dynamic water.
  write_force_summary_figure(0, summary(), 0, -4.0, dir.path());
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "動水圧"), 0);
  expect_sound("GOGN1210.PDT");
}

// No earth, residual or dynamic water pressure at the level: no diagram, no intensity label,
// and the structure where it stands without diagrams. A record without pieces has no
// intensity at all (0, not a large negative start value): the residual water then takes the
// whole width.
TEST_F(FigureTest, ZeroPressuresDrawNoDiagramAndAnEmptyRecordCountsAsZero) {
  h.hwl = 1.0;
  h.lwl = 0.0;
  h.rwl = 0.5;
  h.reference = 2.0;
  s = rectangle(0.0, 0.0, 4.0, 2.0);
  resultants.rows = {{0.0, 2.0}, {0.0, 2.0}};
  write_force_summary_figure(0, summary(), 0, 0.0, dir.path());
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "kN/m\\U2"), 0);
  const print_condition none = fit_force_summary(summary(), 0, 0, 0.0, "SOKTZ00.PZK");
  EXPECT_FALSE(none.pressures);
  EXPECT_EQ(none.structure_x, 2010.0);
  // Only the figure's level on the right edge; the wall's corner (0, +2) at layout (910, 1500).
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "  +2.000 "), 0);
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "  +0.000 "), 1);
  expect_sound("GOGN1110.PDT");

  resultants.rows.clear();
  water.count = 1;
  water.corners = {{0.5, 0.0}, {0.0, 5.0}};
  const print_condition pc = fit_force_summary(summary(), 0, 0, 0.0, "SOKTZ00.PZK");
  EXPECT_EQ(pc.e, 0.0);
  EXPECT_DOUBLE_EQ(pc.pressure_scale, 1100.0 / 5.0);
  write_force_summary_figure(0, summary(), 0, 0.0, dir.path());
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "    5.000kN/m\\U2 "), 1);
  expect_sound("GOGN1110.PDT");
}

// Three pieces: the second pair is the last piece with an intensity of 0 at its own height.
TEST_F(FigureTest, AnOddPieceCountClosesWithAZeroBottom) {
  h.hwl = 1.0;
  h.lwl = 0.0;
  h.rwl = 0.5;
  h.reference = 2.0;
  s = rectangle(0.0, -1.0, 4.0, 2.0);
  resultants.rows = {{2.0, 1.0}, {6.0, 1.0}, {6.0, 0.5}};
  write_force_summary_figure(0, summary(true), 0, -1.0, dir.path());
  const print_condition pc = fit_force_summary(summary(true), 0, 0, -1.0, "SOKTZ00.PZK");
  const Figure f("X.PZK", "", 67, Figure::SizeGap::one_blank, dir.path());
  const print_coordinates p = locate_force_summary(f, summary(true), pc, 0, 0, -1.0);
  ASSERT_EQ(p.pairs.size(), 2u);
  EXPECT_EQ(p.pairs[1].bottom_value, 0.0);
  EXPECT_EQ(p.pairs[1].bottom.x, p.pairs[1].axis_bottom.x);
  EXPECT_DOUBLE_EQ(p.pairs[1].top_level, 1.0);
  // 2 + 6 over the first metre, then the triangle of 6 down to +0.5: three areas; the
  // labels 2.000, 6.000 / 6.000 and the last bottom 0.000; levels +2, +1 and the level.
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "    0.000kN/m\\U2 "), 1);
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "3"), 1);
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "  +1.000 "), 1);
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "  -1.000 "), 1);
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "検討点"), 0);
  EXPECT_EQ(file("GOGN1110.PDT").at(0), "[常  時]外力及び棚重量    総括図");
  expect_sound("GOGN1110.PDT");
}

// A force is drawn from its written Y: 0.0004 m above the level it is (its y-arm prints as
// 0.000), 0.000004 m above it is not, nor does it widen the figure. On the whole deck every
// force is drawn, but one below the level still does not widen it.
TEST_F(FigureTest, ForcesAreDrawnByTheirWrittenHeightAboveTheLevel) {
  h.hwl = 1.0;
  h.lwl = 0.0;
  h.rwl = 0.5;
  h.reference = 2.0;
  h.y = {0.0, 0.0, 0, 0, 0};
  s = rectangle(0.0, 0.0, 4.0, 2.0);
  resultants.rows = {{2.0, 2.0}, {6.0, 2.0}};
  forces.lists[0] = {force("上", 10.0, 0.0, 8.0, 0.0004, h), force("下", 10.0, 0.0, 9.0, 0.000004, h)};
  EXPECT_EQ(forces.lists[0][0].v[5], 0.0);  // the y-arm as written
  write_force_summary_figure(0, summary(), 0, 0.0, dir.path());
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "上"), 1);
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "下"), 0);
  // The force at X 8 widens the X range to 8: the scale is 2200/8.
  EXPECT_DOUBLE_EQ(fit_force_summary(summary(), 0, 0, 0.0, "S").structure_scale, 2200.0 / 8.0);

  forces.lists[0] = {force("下", 10.0, 3.0, 9.0, -0.5, h)};
  EXPECT_DOUBLE_EQ(fit_force_summary(summary(true), 0, 0, 0.0, "S").structure_scale, 2200.0 / 4.0);
  write_force_summary_figure(0, summary(true), 0, 0.0, dir.path());
  EXPECT_EQ(count_texts("SOKTZ00.PZK", "下"), 2);  // beside each arrow
  int arrows = 0;
  for (const auto& c : commands("SOKTZ00.PZK")) arrows += c.letter == 'Y';
  EXPECT_EQ(arrows, 2);
  expect_sound("GOGN1110.PDT");
}

// A structure of no extent (only a damaged file has one), a coordinate beyond the integer
// units and a point number outside the point table each stop the program with a box that
// names what is wrong; nothing is left behind.
TEST_F(FigureTest, FiguresThatCannotBeDrawnSoundlyStopWithABox) {
  h.hwl = h.lwl = h.rwl = h.reference = 1.0;
  h.y = {1.0, 1.0, 0, 0, 0};
  s.x = {2.0, 2.0};
  s.y = {1.0, 1.0};
  std::string text = stop_text([&] { write_force_summary_figure(0, summary(), 0, 1.0, dir.path()); });
  EXPECT_NE(text.find("GOGAN.SIK"), std::string::npos) << text;
  EXPECT_NE(text.find("SOKTZ00.PZK"), std::string::npos) << text;
  sik::Weights none;
  const sik::DivisionLines no_lines;
  text = stop_text([&] { write_division_figure({h, s, no_lines, no_lines, none, none, false}, 0, dir.path()); });
  EXPECT_NE(text.find("GOGAN.SIK"), std::string::npos) << text;
  EXPECT_NE(text.find("BLK_Z0.PZK"), std::string::npos) << text;

  // A height alone is enough to draw by.
  s = rectangle(2.0, 0.0, 2.0, 2.0);
  write_force_summary_figure(0, summary(), 0, 1.0, dir.path());
  expect_sound("GOGN1110.PDT");

  forces.lists[0] = {force("係船柱", 1e300, 0.0, 2.0, 2.0, h)};
  text = stop_text([&] { write_force_summary_figure(0, summary(), 0, 1.0, dir.path()); });
  EXPECT_EQ(text, "(ERROR)-ファイル(SOKTZ00.PZK)の外力の矢印の座標値が整数で表せません.");
  forces.lists[0].clear();

  // Dynamic water over a base above the L.W.L. has no real pressure.
  h.base = 5.0;
  h.gamma_w = 10.0;
  h.kh = 0.2;
  h.lwl = 1.0;
  dynamic.flag = 1;
  dynamic.c = 1.0;
  dynamic.a = {0, 0, 0, 1.0};
  text = stop_text([&] { write_force_summary_figure(1, summary(), 0, 0.0, dir.path()); });
  EXPECT_EQ(text, "(ERROR)-ファイル(SOKTZ01.PZK)の動水圧図の座標値が整数で表せません.");
  EXPECT_FALSE(dir.exists("SOKTZ01.PZK"));

  s.blocks[0].outline = {0, 1, 7};
  text = stop_text([&] { write_force_summary_figure(0, summary(), 0, 1.0, dir.path()); });
  EXPECT_NE(text.find("GOGAN.SIK"), std::string::npos) << text;
}

// A figure or a chapter that cannot be put in place is named in the box.
TEST_F(FigureTest, AFigureOrItsChapterThatCannotBeWrittenIsNamed) {
  h.hwl = 1.0;
  h.reference = 2.0;
  s = rectangle(0.0, 0.0, 4.0, 2.0);
  for (const char* blocked : {"SOKTZ00.PZK", "GOGN1110.PDT"}) {
    std::filesystem::create_directories(dir.path() / blocked / "x");
    EXPECT_EQ(stop_text([&] { write_force_summary_figure(0, summary(), 0, 0.0, dir.path()); }),
              std::string("(ERROR)-ファイル(") + blocked + ")が作成できません.");
    std::filesystem::remove_all(dir.path() / blocked);
  }
  const sik::Weights none;
  const sik::DivisionLines no_lines;
  std::filesystem::create_directories(dir.path() / "BLK_Z0.PZK" / "x");
  EXPECT_EQ(stop_text([&] { write_division_figure({h, s, no_lines, no_lines, none, none, false}, 0, dir.path()); }),
            "(ERROR)-ファイル(BLK_Z0.PZK)が作成できません.");
}

}  // namespace
}  // namespace krq::revetment_report::test
