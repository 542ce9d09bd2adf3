// The scale of the moment diagrams' axes, the dimension-label levels and the ground symbol,
// worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "../figure_support.hpp"
#include "krq/pile_reaction_report/figure_geometry.hpp"
#include "krq/report/figure.hpp"

namespace krq::pile_reaction_report {
namespace {

TEST(MomentAxis, StepAndTickCountFollowTheLargestMagnitude) {
  struct row {
    double largest, step;
    int count;
    double range;
  };
  for (const row& r : {row{0.29, 0.1, 3, 0.3}, row{12.3, 2.5, 5, 12.5}, row{153.1, 50, 4, 200},
                       row{0.25, 0.1, 3, 0.3}, row{1.0, 0.25, 5, 1.25},
                       row{0.0, 0.1, 3, 0.3}}) {
    const axis_scale s = moment_axis_scale(r.largest);
    EXPECT_NEAR(s.step, r.step, 1e-12) << r.largest;
    EXPECT_EQ(s.count, r.count) << r.largest;
    EXPECT_NEAR(s.range(), r.range, 1e-12) << r.largest;
  }
  // 153.1: 3600 units over ±200, ticks every 50 (kN·m) at x 250, 700 … 3850.
  const axis_scale s = moment_axis_scale(153.1);
  for (int j = 0; j <= 2 * s.count; ++j) {
    EXPECT_EQ(static_cast<int>(250 + j * s.step * s.units_per_value()), 250 + 450 * j);
  }
}

TEST(MomentAxis, DepthRunsToTheNextTenMetres) {
  EXPECT_DOUBLE_EQ(moment_depth_extent(29.0), 30.0);
  EXPECT_DOUBLE_EQ(moment_depth_extent(30.0), 40.0);
  EXPECT_DOUBLE_EQ(moment_depth_extent(4.2), 10.0);
  // Last row at 29 m: 4700 / 30 = 156.67 units a metre, the ground at 3.0 m on y 1720.
  const double scale = 4700.0 / moment_depth_extent(29.0);
  EXPECT_NEAR(scale, 156.67, 0.005);
  EXPECT_EQ(static_cast<int>(1250 + 3.0 * scale), 1720);
}

TEST(Lagrange, CubicThroughFourPointsIsExact) {
  const double x[4] = {0, 1, 2, 3};
  const double y[4] = {0, 1, 8, 27};
  EXPECT_NEAR(report::interpolate_lagrange4(x, y, 1.5), 3.375, 1e-12);
}

TEST(DimensionLabels, ShortPieceAfterALongOneRisesALevel) {
  // KUITEI's scale for an outline 17 m wide and 1 m high: 2500 / 17 units a metre.
  const double k = 2500.0 / 17.0;
  const double x0 = 600.0;
  const double y = 3000.0;
  std::vector<dimension_piece> pieces{{1.5, x0, y}, {0.05, x0 + 1.5 * k, y},
                                      {13.95, x0 + 1.55 * k, y}};
  // The 0.05 m piece is 7 units long on paper.
  EXPECT_EQ(static_cast<int>(0.05 * k), 7);
  const std::vector<int> levels = dimension_label_levels(pieces, k);
  ASSERT_EQ(levels.size(), 3u);
  EXPECT_EQ(levels[0], 1);
  EXPECT_EQ(levels[1], 2);  // "0.050" starts 71 units before its piece, inside "1.500"
  EXPECT_EQ(levels[2], 1);  // the long piece's label is clear of both

  test::FigureFolder dir;
  {
    report::Figure fig("DIM.PZK", "t", 10, report::Figure::SizeGap::two_blanks, dir.path());
    place_dimension_labels(fig, pieces, k);
    fig.close();
  }
  const auto texts = test::commands(dir.figure("DIM.PZK"), 'K');
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[0].text, "1.500");
  EXPECT_EQ(texts[1].text, "0.050");
  // Start x = x + L·k/2 − 15·n; y − 35 − 75·(level − 1), clear of the arrowheads.
  EXPECT_EQ(texts[0].fields[0], static_cast<long long>(x0 + 1.5 * k / 2 - 75));
  EXPECT_EQ(texts[1].fields[0], static_cast<long long>(x0 + 1.5 * k + 0.05 * k / 2 - 75));
  EXPECT_EQ(texts[1].fields[0] - static_cast<long long>(x0 + 1.5 * k), -71);
  EXPECT_EQ(texts[0].fields[1], 2965);
  EXPECT_EQ(texts[1].fields[1], 2890);
  EXPECT_EQ(texts[1].fields[2], 60);
  EXPECT_EQ(texts[1].fields[4], 0);
}

TEST(DimensionLabels, CrowdedLabelsTakeLevelFourAfterThree) {
  std::vector<dimension_piece> pieces;
  for (int i = 0; i < 5; ++i) pieces.push_back({0.01, 1000.0 + i, 0.0});
  EXPECT_EQ(dimension_label_levels(pieces, 100.0), (std::vector<int>{1, 2, 3, 4, 4}));
}

TEST(GroundSymbol, FifteenStrokesFromTheLevel) {
  test::FigureFolder dir;
  {
    report::Figure fig("GS.PZK", "t", 10, report::Figure::SizeGap::two_blanks, dir.path());
    ground_symbol(fig, 3580, 1720, 0);
    fig.close();
  }
  const auto lines = test::commands(dir.figure("GS.PZK"), 'L');
  ASSERT_EQ(lines.size(), 15u);
  // The first and last hatch strokes, and the slope's first and last strokes.
  EXPECT_EQ(lines[0].fields, (std::vector<long long>{3580, 1720, 3560, 1770, 0, 2}));
  EXPECT_EQ(lines[8].fields, (std::vector<long long>{3820, 1720, 3800, 1770, 0, 2}));
  const double sp = std::sin(std::atan(0.4)), cp = std::cos(std::atan(0.4));
  EXPECT_EQ(lines[9].fields[0], 3620);
  EXPECT_EQ(lines[9].fields[2], static_cast<long long>(3580 + 100 - 60 * sp * sp));
  EXPECT_EQ(lines[9].fields[3], static_cast<long long>(1720 + 60 * sp * cp));
  EXPECT_EQ(lines[14].fields[0], static_cast<long long>(3580 + 140 - 20 * sp));
  EXPECT_EQ(lines[14].fields[1], static_cast<long long>(1720 + 20 * cp));
}


// Labels of the pile figures: a second label at a taken place moves by its step, up first,
// then down; a label over an arrowhead moves clear of the head's triangle; only upward when
// asked.
TEST(LabelSpace, ALabelThatWouldCoverAnotherMovesAlongItsLine) {
  // "7.836" turned a quarter at (1000, 2000): 5 bytes of 60 → 150 units up, 60 to the left.
  const text_box turned = label_box(1000, 2000, 60, 5, 90);
  EXPECT_EQ(turned.x1, 940);
  EXPECT_EQ(turned.y1, 1850);
  EXPECT_EQ(turned.x2, 1000);
  EXPECT_EQ(turned.y2, 2000);
  label_space space;
  const text_box a = label_box(3590, 3000, 70, 6, 0);  // "-10.00" at the right end of a level
  EXPECT_EQ(space.place(a, 80), 0.0);
  // "-9.92" 0.08 m higher on paper (12 units): up by one step of 80 is clear.
  EXPECT_EQ(space.place(label_box(3625, 2988, 70, 5, 0), 80), -80.0);
  // A third at the first place: up one step meets the second, down one step is clear.
  EXPECT_EQ(space.place(a, 80), 80.0);

  // A dimension arrow from x 1000 to 1075 at y 500, heads 50 long and 30 wide each side:
  // a label on the line would cover them; raised only, it goes one step up.
  label_space chain;
  chain.take_arrow_heads(1000, 500, 1075, 500, 50, 30, 2);
  ASSERT_EQ(chain.taken().size(), 2u);
  EXPECT_EQ(chain.taken()[0].x1, 1025);
  EXPECT_EQ(chain.taken()[0].x2, 1075);
  EXPECT_EQ(chain.taken()[0].y1, 470);
  EXPECT_EQ(chain.taken()[0].y2, 530);
  EXPECT_FALSE(chain.free(label_box(980, 520, 60, 5, 0)));
  EXPECT_EQ(chain.place(label_box(980, 520, 60, 5, 0), 75, true), -75.0);
  // 35 units above the line a label is clear of both heads.
  label_space heads;
  heads.take_arrow_heads(1000, 500, 1075, 500, 50, 30, 2);
  EXPECT_TRUE(heads.free(label_box(980, 465, 60, 5, 0)));
}

}  // namespace
}  // namespace krq::pile_reaction_report
