// A figure's commands as page millimetres: units of 0.04 mm from the box's corner, turned
// texts, line styles and widths, arrows and triangles, bounded when far off.
#include <gtest/gtest.h>

#include <cmath>

#include "krq/platform/cp932.hpp"
#include "krq/viewzov/figure_draw.hpp"
#include "krq/viewzov/layout.hpp"

namespace krq::viewzov {
namespace {

report::FigureRecord figure(const std::vector<std::string>& lines) {
  std::string bytes;
  for (const auto& l : lines) bytes += platform::to_cp932(l) + "\r\n";
  return report::read_figure(bytes, "T.PZK");
}

constexpr double tol = 1e-9;

TEST(FigureDraw, UnitsAreHundredthsOfALineFromTheBoxCorner) {
  const auto rec = figure({"T.PZK  枠", "46 25", "Q    0    0 4600 2500 0 3",
                           "L  100  200  300  400 1 6"});
  const double left = 13.0, top = 17.0 + 10 * 4.0;  // a box standing on line 10
  const FigureDrawing d = draw_figure(rec, left, top, 25);
  EXPECT_DOUBLE_EQ(d.width_mm, 184.0);
  EXPECT_DOUBLE_EQ(d.height_mm, 100.0);
  ASSERT_EQ(d.lines.size(), 5u);
  // The frame's corners: the box's corners, 4600 units = 46 full-width columns = 184 mm.
  EXPECT_NEAR(d.lines[0].from.x, 13.0, tol);
  EXPECT_NEAR(d.lines[0].from.y, 57.0, tol);
  EXPECT_NEAR(d.lines[1].to.x, 197.0, tol);
  EXPECT_NEAR(d.lines[1].to.y, 157.0, tol);
  EXPECT_NEAR(d.lines[0].width_mm, 0.3, tol);
  EXPECT_NEAR(d.lines[4].from.x, 13.0 + 4.0, tol);
  EXPECT_NEAR(d.lines[4].to.y, 57.0 + 16.0, tol);
  EXPECT_EQ(d.lines[4].style, LineStyle::dashed);
  EXPECT_NEAR(d.lines[4].width_mm, 0.6, tol);
}

TEST(FigureDraw, StylesTextsArrowsAndTriangles) {
  const auto rec = figure({"T.PZK  図", "46 20", "L 0 0 10 0 0 1", "L 0 0 10 0 1 1",
                           "L 0 0 10 0 2 1", "L 0 0 10 0 3 1", "L 0 0 10 0 9 0",
                           "K  500 1000  100  150    0 2", "Ab表", "K  500 1000  100  150   90 3",
                           "kN/m\\U2", "Y  100  100  400  100   30   20 2",
                           "P 0 0 100 0 0 100 1", "#   ﾓｰﾒﾝﾄ Ｍ"});
  const FigureDrawing d = draw_figure(rec, 0.0, 0.0, 20);
  ASSERT_EQ(d.lines.size(), 6u);
  EXPECT_EQ(d.lines[0].style, LineStyle::solid);
  EXPECT_EQ(d.lines[1].style, LineStyle::dashed);
  EXPECT_EQ(d.lines[2].style, LineStyle::dotted);
  EXPECT_EQ(d.lines[3].style, LineStyle::dash_dot);
  EXPECT_EQ(d.lines[4].style, LineStyle::solid);  // unknown style: solid, width at least 1
  EXPECT_NEAR(d.lines[4].width_mm, 0.1, tol);
  ASSERT_EQ(d.glyphs.size(), 3u + 5u);
  // Level text: one-byte characters w/2 wide, two-byte ones w, along the baseline, which
  // stands 0.45 mm above the box's lower edge (a line there keeps 0.3 mm clear of the
  // characters and of their decimal points).
  EXPECT_NEAR(d.glyphs[0].baseline.x, 20.0, tol);
  EXPECT_NEAR(d.glyphs[0].baseline.y, 40.0 - 0.45, tol);
  EXPECT_NEAR(d.glyphs[0].width_mm, 2.0, tol);
  EXPECT_NEAR(d.glyphs[1].baseline.x, 22.0, tol);
  EXPECT_NEAR(d.glyphs[2].baseline.x, 24.0, tol);
  EXPECT_NEAR(d.glyphs[2].width_mm, 4.0, tol);
  EXPECT_NEAR(d.glyphs[2].height_mm, 6.0, tol);
  // Turned 90° counter-clockwise: the text runs up the page, lifted to the left.
  const FigureGlyph& k = d.glyphs[3];
  const FigureGlyph& n = d.glyphs[4];
  EXPECT_DOUBLE_EQ(k.angle, 90.0);
  EXPECT_NEAR(n.baseline.x, 20.0 - 0.45, 1e-6);
  EXPECT_NEAR(n.baseline.y, 40.0 - 2.0, 1e-6);
  EXPECT_EQ(d.glyphs[7].utf8, "2");
  EXPECT_EQ(d.glyphs[7].shift, Shift::raised);
  EXPECT_NEAR(d.glyphs[7].baseline.y, 40.0 - 8.0, 1e-6);
  // The arrow: its line and a head at both ends (s = 2), tip at the end point, a head
  // 1.2 mm long and 0.8 mm to each side.
  ASSERT_EQ(d.triangles.size(), 3u);
  EXPECT_NEAR(d.triangles[0].a.x, 16.0, tol);
  EXPECT_NEAR(d.triangles[0].b.x, 16.0 - 1.2, tol);
  EXPECT_NEAR(std::abs(d.triangles[0].b.y - d.triangles[0].c.y), 1.6, tol);
  EXPECT_NEAR(d.triangles[1].a.x, 4.0, tol);
  EXPECT_NEAR(d.triangles[2].c.y, 4.0, tol);
}

TEST(FigureDraw, FarOffCoordinatesAndSizesAreBounded) {
  const auto rec = figure({"T.PZK  図", "46 10", "L -999999999999 0 999999999999 5 0 2",
                           "K 0 0 99999999 99999999 123456789 2",
                           std::string(2000, 'x')});
  const FigureDrawing d = draw_figure(rec, 0.0, 0.0, 10);
  ASSERT_EQ(d.lines.size(), 1u);
  EXPECT_NEAR(d.lines[0].from.x, -4000.0, tol);
  EXPECT_NEAR(d.lines[0].to.x, 4000.0, tol);
  EXPECT_LE(d.glyphs.size(), 512u);
  for (const auto& g : d.glyphs) {
    ASSERT_TRUE(std::isfinite(g.baseline.x) && std::isfinite(g.baseline.y));
    EXPECT_LE(g.height_mm, 400.0);
  }
}

// A crowded figure (a load diagram of many thin layers) writes hundreds of labels; every
// one of them is drawn, the last as the first.
TEST(FigureDraw, EveryLabelOfACrowdedFigureIsDrawn) {
  std::vector<std::string> lines = {"T.PZK  図", "46 67"};
  for (int i = 0; i < 120; ++i) {
    lines.push_back("K 100 " + std::to_string(100 + 40 * i) + " 60 60 90 2");
    lines.push_back(" 27.352kN/m\\U2 ");
  }
  lines.push_back("K 2000 3000 60 60 0 2");
  lines.push_back("25");
  const FigureDrawing d = draw_figure(figure(lines), 0.0, 0.0, 67);
  ASSERT_GE(d.glyphs.size(), 120u * 12u + 2u);
  EXPECT_EQ(d.glyphs[d.glyphs.size() - 2].utf8, "2");
  EXPECT_EQ(d.glyphs.back().utf8, "5");
}

}  // namespace
}  // namespace krq::viewzov
