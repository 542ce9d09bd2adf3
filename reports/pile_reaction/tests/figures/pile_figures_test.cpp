// The pile figures drawn from small records built here: the standard pile drawing of a
// plain outline worked by hand, zero extents, the condition figure's dimensions and the
// moment diagram with rows that meet at one depth or are too few for a cubic.
#include <gtest/gtest.h>

#include <cmath>
#include <algorithm>
#include <functional>
#include <map>
#include <string>

#include "../figure_support.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/pile_reaction_report/figure_geometry.hpp"
#include "krq/pile_reaction_report/pile_figures.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter.hpp"

namespace krq::pile_reaction_report {
namespace {

using test::commands;
using test::FigureFolder;

// The outline (0, 1), (17, 1), (17, 2), (0, 2) with its origin at (0, 1).
superstructure_outline slab() {
  superstructure_outline o;
  o.points = {{0, 1}, {17, 1}, {17, 2}, {0, 2}};
  o.blocks.push_back({{0, 1, 2, 3}, 8.5, 1.5});
  o.list = {0};
  return o;
}

std::string stop_text(const std::function<void()>& action) {
  frame::BoxRecorder boxes;
  bool stopped = false;
  try {
    action();
  } catch (const frame::EngineStop& s) {
    stopped = s.exit_code == 1;
  }
  EXPECT_TRUE(stopped) << "the program went on";
  return boxes.last_text();
}

TEST(StandardPileFigure, PlainOutlineWorkedByHand) {
  FigureFolder dir;
  pile_constants c;
  c.piles.resize(2);
  c.piles[0].offset = 1.5;
  c.piles[1].offset = 15.5;
  write_kuitei_figure(slab(), c, dir.path());
  const std::string bytes = platform::read_bytes(dir.path() / "KUITEI.PZK").value_or("");
  // k = min(2500 / 17, 1000 / 1); the height 147 units + 600, in hundreds: 7.
  EXPECT_EQ(bytes.rfind("KUITEI.PZK  " + platform::to_cp932("杭の定型図面") + "\r\n46   7\r\n"
                        "L  600  673 3100  673 0 2\r\n", 0),
            0u)
      << platform::to_utf8(bytes);
  const auto fig = dir.figure("KUITEI.PZK");
  EXPECT_TRUE(fig.findings.empty());
  // The piles' lines (style 3) stand at x 820 and 2879, a line continued up to a pile's
  // raised name on the pile too.
  std::vector<long long> piles;
  for (const auto& l : commands(fig, 'L')) {
    if (l.fields[4] == 3) {
      EXPECT_EQ(l.fields[0], l.fields[2]) << "a pile's line runs down the pile";
      if (std::find(piles.begin(), piles.end(), l.fields[0]) == piles.end()) piles.push_back(l.fields[0]);
    }
  }
  EXPECT_EQ(piles, (std::vector<long long>{820, 2879}));
  // The offsets dimensioned from the origin (600, 673): rows 50 apart under the outline.
  const auto arrows = commands(fig, 'Y');
  ASSERT_EQ(arrows.size(), 3u);  // the origin mark and two offsets
  EXPECT_EQ(arrows[1].fields, (std::vector<long long>{600, 723, 820, 723, 50, 30, 2}));
  EXPECT_EQ(arrows[2].fields, (std::vector<long long>{600, 773, 2879, 773, 50, 30, 2}));
  const auto texts = commands(fig, 'K');
  ASSERT_GE(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "原 点");
  EXPECT_EQ(texts[1].text, " 1.500");
  EXPECT_EQ(texts[3].text, "Ｐ1");
}

TEST(StandardPileFigure, ZeroExtentTakesTheOtherScaleAndBothZeroStop) {
  // All points on one level: the width alone sets the scale.
  EXPECT_DOUBLE_EQ(fitting_scale(17, 2500, 0, 1000), 2500.0 / 17);
  EXPECT_DOUBLE_EQ(fitting_scale(0, 2500, 4, 1000), 250.0);
  FigureFolder dir;
  superstructure_outline flat = slab();
  flat.points = {{0, 1}, {17, 1}, {17, 1}, {0, 1}};
  write_kuitei_figure(flat, pile_constants{}, dir.path());
  const auto fig = dir.figure("KUITEI.PZK");
  EXPECT_TRUE(fig.findings.empty());
  EXPECT_EQ(fig.size_second, 6);
  EXPECT_EQ(commands(fig, 'L')[0].fields, (std::vector<long long>{600, 600, 3100, 600, 0, 2}));

  superstructure_outline point = slab();
  point.points = {{3, 1}, {3, 1}, {3, 1}, {3, 1}};
  const std::string text = stop_text([&] { write_kuitei_figure(point, pile_constants{}, dir.path()); });
  EXPECT_NE(text.find("ZEPHAL.SIK"), std::string::npos) << text;
}

TEST(ConditionFigure, PilesDimensionsAndJointsFromTheRecords) {
  FigureFolder dir;
  gaibu g;
  g.pile_head_level = 1.0;
  g.right_offset = 17.0;  // overall width
  g.left_offset = 2.0;    // to the sheet pile
  g.connected_flag = 1;
  ka_case k;
  k.offsets = {3.5, 3.55, 15.5};
  failure_angle_table a;
  a.rows = {{1.0, -10.0, 0, 0, 60.0}};
  a.level_kind = 1;
  a.points = {{2.0, -10.0}, {8.0, 1.0}};
  pile_constants c;
  c.piles.resize(3);
  c.piles[0].protrusion[0] = 6.0;
  section_tables t;
  t.connected_nominal.rows.resize(3);
  t.connected_nominal.rows[2].changed = 1;
  t.connected_nominal.rows[2].diameter = -8.0;  // the joint's level
  write_condition_figure(g, slab(), k, a, c, t, 0, 20.0, dir.path());
  const auto fig = dir.figure("KU_ZIT00.PZK");
  EXPECT_TRUE(fig.findings.empty());
  EXPECT_EQ(fig.caption, "検討条件図[常  時]");
  EXPECT_EQ(fig.size_second, 67);
  std::vector<std::string> texts;
  for (const auto& t2 : commands(fig, 'K')) texts.push_back(t2.text);
  auto has = [&](const std::string& s) {
    return std::find(texts.begin(), texts.end(), s) != texts.end();
  };
  EXPECT_TRUE(has("（検討条件図）［常　時］"));
  EXPECT_TRUE(has("20.000"));             // the pile length
  EXPECT_TRUE(has("-19.000"));            // the tip level
  EXPECT_TRUE(has("設計海底面       -10.00"));
  EXPECT_TRUE(has("ζ=60.0°"));
  EXPECT_TRUE(has("6.000"));              // the ground below pile row 1's head
  EXPECT_TRUE(has("  -8.000"));           // the joint of pile row 3 and its depth
  EXPECT_TRUE(has("9.000"));
  EXPECT_TRUE(has("17.000"));             // the overall width
  // The chain: the sheet pile 2.0, the piles 1.5, 0.05 and 11.95, the rest 1.5; the 0.05
  // piece is short on paper, its arrow's last field 3, its label a level higher.
  std::map<long long, std::vector<std::vector<long long>>> rows;
  for (const auto& y : commands(fig, 'Y')) {
    if (y.fields[1] == y.fields[3]) rows[y.fields[1]].push_back(y.fields);
  }
  std::vector<std::vector<long long>> chain;
  long long chain_y = -1;
  for (const auto& [y, arrows] : rows) {
    if (arrows.size() == 5) {
      chain = arrows;
      chain_y = y;
    }
  }
  ASSERT_EQ(chain.size(), 5u);
  EXPECT_EQ(chain[2][6], 3);
  EXPECT_EQ(chain[1][6], 2);
  for (std::size_t i = 1; i < chain.size(); ++i) EXPECT_EQ(chain[i][0], chain[i - 1][2]);
  long long short_label_y = 0, long_label_y = 0;
  for (const auto& t2 : commands(fig, 'K')) {
    if (t2.text == "0.050") short_label_y = t2.fields[1];
    if (t2.text == "1.500") long_label_y = t2.fields[1];
  }
  EXPECT_EQ(long_label_y, chain_y - 35);
  EXPECT_EQ(short_label_y, chain_y - 110);
}

TEST(ConditionFigure, NoHeightTakesTheWidthScale) {
  FigureFolder dir;
  gaibu g;
  g.pile_head_level = 2.0;  // zmax of the outline: no depth drawn
  write_condition_figure(g, slab(), ka_case{}, failure_angle_table{}, pile_constants{},
                         section_tables{}, 1, 0.0, dir.path());
  const auto fig = dir.figure("KU_ZIT01.PZK");
  EXPECT_TRUE(fig.findings.empty());
  EXPECT_EQ(fig.caption, "検討条件図[地震時]");
}

// A moment table of rows every metre down to `last`, moments of a cubic.
pile_moment_table cubic_table(int last) {
  pile_moment_table t;
  for (int i = 0; i <= last; ++i) {
    const double d = i;
    t.rows.push_back({d, 0.01 * d, 0.01 * d * d * d - 0.3 * d * d + 2 * d, 0, 0, -d});
  }
  t.maxima = {3.0, 153.1, 20.0, -29.0};
  return t;
}

report::FigureRecord moment_figure(const FigureFolder& dir, const pile_moment_table& t, double ground) {
  pile_constants c;
  c.piles.resize(2);
  c.piles[1].protrusion[1] = ground;
  report::Chapter ch("ZEPH2010.PDT", "t", frame::RunInfo{}, dir.path());
  write_moment_figure(ch, t, c, 1, 1);
  ch.close();
  const auto chapter = report::read_chapter_file(dir.path() / "ZEPH2010.PDT");
  EXPECT_TRUE(chapter && chapter->figures() == std::vector<std::string>{"ZM_MT011.PZK"});
  return dir.figure("ZM_MT011.PZK");
}

std::vector<report::FigureCommand> curve(const report::FigureRecord& f, const std::string& name) {
  std::vector<report::FigureCommand> out;
  bool in = false;
  for (const auto& c : f.commands) {
    if (c.letter == '#') in = c.text == name;
    // The maxima's leaders (600 across) follow the last curve.
    else if (in && c.letter == 'L' &&
             !(c.fields[1] == c.fields[3] && std::llabs(c.fields[2] - c.fields[0]) == 600)) {
      out.push_back(c);
    }
  }
  return out;
}

TEST(MomentDiagram, AxesGroundAndMaximaWorkedByHand) {
  FigureFolder dir;
  const auto fig = moment_figure(dir, cubic_table(29), 3.0);
  EXPECT_TRUE(fig.findings.empty());
  EXPECT_EQ(fig.size_second, 64);
  // Last row at 29 m: depth to 30 m at 156.67 units a metre; the ground at 3 m on y 1720.
  bool ground = false;
  for (const auto& l : commands(fig, 'L')) {
    if (l.fields == std::vector<long long>{250, 1720, 3850, 1720, 0, 2}) ground = true;
  }
  EXPECT_TRUE(ground);
  std::vector<std::string> texts;
  for (const auto& k : commands(fig, 'K')) texts.push_back(k.text);
  EXPECT_EQ(texts[0], "〔第 2列目〕 地震時");
  // Maxima in kN·m: 153.1 to the left of its point, -29 to the right.
  EXPECT_EQ(texts[texts.size() - 2], "Max=+153.100(kN･m)");
  EXPECT_EQ(texts.back(), "Max=-29.000(kN･m)");
  // The largest moment magnitude of the rows sets the moment axis: ticks from x 250 on.
  double largest = 0;
  for (const auto& r : cubic_table(29).rows) largest = std::max({largest, std::fabs(r[2]), std::fabs(r[5])});
  const axis_scale s = moment_axis_scale(largest);
  std::vector<long long> ticks;
  for (const auto& l : commands(fig, 'L')) {
    if (l.fields[1] == 850 && l.fields[3] == 830) ticks.push_back(l.fields[0]);
  }
  ASSERT_EQ(ticks.size(), static_cast<std::size_t>(2 * s.count + 1));
  EXPECT_EQ(ticks.front(), 250);
  EXPECT_EQ(ticks.back(), 3850);
  // Curves: moments in 0.05 m steps, round(29 / 0.05) − 1 of them; the displacement every
  // second step of 10 units of depth.
  EXPECT_EQ(curve(fig, "ﾓｰﾒﾝﾄ Ｍ[杭頭固定]").size(), 579u);
  EXPECT_EQ(curve(fig, "ﾓｰﾒﾝﾄ Ｍ[杭頭ピン]").size(), 579u);
  const int steps = static_cast<int>(std::lround(29.0 / (10.0 / (4700.0 / 30.0)))) - 1;
  EXPECT_EQ(curve(fig, "変 位 δ").size(), static_cast<std::size_t>((steps + 1) / 2));
  for (const auto& l : curve(fig, "ﾓｰﾒﾝﾄ Ｍ[杭頭固定]")) EXPECT_EQ(l.fields[5], 6);
}

TEST(MomentCurve, RowsAtOneDepthCountOnceAndFewRowsTakeALowerPolynomial) {
  // A cubic is met exactly between rows, also where the protrusion doubles a row.
  auto f = [](double x) { return x * x * x - 4 * x * x + x; };
  std::vector<double> d{0, 1, 1, 2, 3, 4, 5}, v;
  for (double x : d) v.push_back(f(x));
  const auto pts = moment_curve(d, v, 0.05);
  ASSERT_EQ(pts.size(), 100u);  // the first row and round(5 / 0.05) − 1 steps
  for (const auto& p : pts) EXPECT_NEAR(p.value, f(p.depth), 1e-9) << p.depth;
  // Three distinct rows: the parabola through them.
  auto q = [](double x) { return 2 * x * x - x + 1; };
  const auto three = moment_curve({0, 1, 1, 2}, {q(0), q(1), q(1), q(2)}, 0.05);
  ASSERT_EQ(three.size(), 40u);
  for (const auto& p : three) EXPECT_NEAR(p.value, q(p.depth), 1e-9);
  // Two rows: the straight line; one row or one depth: no curve.
  const auto two = moment_curve({0, 2}, {0, 4}, 0.5);
  ASSERT_EQ(two.size(), 4u);
  EXPECT_NEAR(two[3].value, 3.0, 1e-12);
  EXPECT_TRUE(moment_curve({0}, {5}, 0.05).empty());
  EXPECT_TRUE(moment_curve({1, 1, 1}, {5, 6, 7}, 0.05).empty());
}

TEST(MomentDiagram, DegenerateTablesDrawAxesAndGroundOnly) {
  for (int rows : {0, 1}) {
    SCOPED_TRACE(rows);
    FigureFolder dir;
    pile_moment_table t;
    for (int i = 0; i < rows; ++i) t.rows.push_back({0, 0, 0, 0, 0, 0});
    const auto fig = moment_figure(dir, t, 0.0);
    EXPECT_TRUE(fig.findings.empty());
    EXPECT_TRUE(curve(fig, "ﾓｰﾒﾝﾄ Ｍ[杭頭固定]").empty());
    EXPECT_TRUE(curve(fig, "変 位 δ").empty());
    bool ground = false;
    for (const auto& l : commands(fig, 'L')) {
      if (l.fields == std::vector<long long>{250, 1250, 3850, 1250, 0, 2}) ground = true;
    }
    EXPECT_TRUE(ground);
  }
  // Every row at one depth: no curve, nothing that is not a number.
  FigureFolder dir;
  pile_moment_table t;
  for (int i = 0; i < 5; ++i) t.rows.push_back({2.0, 1.0 * i, 3.0 * i, 0, 0, 1.0});
  const auto fig = moment_figure(dir, t, 1.0);
  EXPECT_TRUE(fig.findings.empty());
  EXPECT_TRUE(curve(fig, "ﾓｰﾒﾝﾄ Ｍ[杭頭ピン]").empty());
}

}  // namespace
}  // namespace krq::pile_reaction_report
