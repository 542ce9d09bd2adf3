// Figure files and the figure helpers, against points and lines worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "../support.hpp"
#include "krq/report/figure.hpp"
#include "krq/report/reader.hpp"

using namespace krq::report;
using krq::report::test::sj;
using krq::report::test::stop_text;

namespace {

// The commands after the head and size lines.
std::string body(const Figure& f) {
  const std::string& b = f.bytes();
  std::size_t p = b.find("\r\n");
  p = b.find("\r\n", p + 2);
  return b.substr(p + 2);
}

std::string crlf(std::initializer_list<std::string> lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// The earth-pressure figure's layout: frame 0 to 3900 by 5900 to 0, caption strip at 300,
// turned 90° about (0, 5900), characters 60 by 60 at 90°.
void pressure_layout(FigureLayout& l) {
  l.frame_left_x = 0;
  l.caption_strip_x = 300;
  l.frame_right_x = 3900;
  l.frame_first_y = 5900;
  l.frame_second_y = 0;
  l.set_turn(90.0, 0.0, 5900.0);
  l.cw = 60;
  l.ch = 60;
  l.text_angle = 90.0;
}

// A plain layout without a turn, characters 60 by 60 at 0°.
void plain_layout(FigureLayout& l) {
  l.set_turn(0.0, 0.0, 0.0);
  l.cw = 60;
  l.ch = 60;
  l.text_angle = 0.0;
}

}  // namespace

TEST(PaperTransform, TurnedScaledAndMoved) {
  // (10, 20) about (2, 4), turned 30°, k = 2, origin (100, 200):
  // dx = 8, dy = 16; X = (8 cos30 + 16 sin30)·2 + 100, Y = (16 cos30 − 8 sin30)·2 + 200.
  const double c = std::cos(30.0 * M_PI / 180.0);
  const double s = std::sin(30.0 * M_PI / 180.0);
  const PaperPoint p = paper_transform(10, 20, 2, 4, c, s, 2, 100, 200);
  EXPECT_NEAR(p.x, 129.856, 0.001);
  EXPECT_NEAR(p.y, 219.713, 0.001);
  // One scale per axis: (5, −3) about (1, 1), no turn, kx = 3, ky = 0.5, origin (10, 20):
  // X = 4·3 + 10 = 22, Y = −4·0.5 + 20 = 18.
  const PaperPoint q = paper_transform_xy(5, -3, 1, 1, 1, 0, 3, 0.5, 10, 20);
  EXPECT_DOUBLE_EQ(q.x, 22.0);
  EXPECT_DOUBLE_EQ(q.y, 18.0);
}

TEST(Figure, LagrangeCubicThroughFourRows) {
  const double x[4] = {0, 1, 2, 3}, y[4] = {0, 1, 8, 27};
  EXPECT_NEAR(interpolate_lagrange4(x, y, 1.5), 3.375, 1e-12);
}

TEST(Figure, HeadAndSizeLines) {
  Figure a("DOATU_Z0.PZK", "土圧・残留水圧図[常  時]", 67);
  EXPECT_EQ(a.bytes(), sj("DOATU_Z0.PZK  土圧・残留水圧図[常  時]") + "\r\n46 67\r\n");
  Figure b("ZM_ZMT0.PZK", "モーメント図", 64, Figure::SizeGap::two_blanks);
  EXPECT_EQ(b.bytes().substr(b.bytes().find("\r\n") + 2), "46  64\r\n");
  Figure c("KUITEI.PZK", "杭の定型図面", 8, Figure::SizeGap::two_blanks);
  EXPECT_EQ(c.bytes().substr(c.bytes().find("\r\n") + 2), "46   8\r\n");
}

TEST(Figure, CommandsAndTheirFields) {
  Figure f("X.PZK", "c", 67);
  f.rect(0, 0, 3900, 5900, 0, 3);
  f.line_cmd(1.9, -2.9, 12345, 7, 1, 2);  // truncated toward zero
  f.text(200, 460, 120, 120, 0, 2, "kN/m\\U2");
  f.arrow(10, 20, 30, 40, 30, 20, 1);
  f.triangle(1, 2, 3, 4, 5, 6, 2);
  f.curve_name("ﾓｰﾒﾝﾄ Ｍ");
  EXPECT_EQ(body(f), crlf({"Q    0    0 3900 5900 0 3", "L    1   -2 12345    7 1 2",
                           "K  200  460  120  120    0 2", "kN/m\\U2", "Y   10   20   30   40 30 20 1",
                           "P    1    2    3    4    5    6 2", "#   " + sj("ﾓｰﾒﾝﾄ Ｍ")}));
}

TEST(Figure, TheWaterLevelMarkStandsOnItsApexAboveThreeRules) {
  Figure f("X.PZK", "c", 67);
  f.layout().set_turn(0.0, 0.0, 0.0);
  f.draw_water_level_mark(250, 831);
  EXPECT_EQ(body(f), crlf({"L  250  831  225  781 0 2", "L  225  781  275  781 0 2",
                           "L  275  781  250  831 0 2", "L  175  841  325  841 0 2",
                           "L  200  851  300  851 0 2", "L  225  861  275  861 0 2"}));
}

TEST(Figure, ACoordinateThatIsNoIntegerUnitStopsTheProgram) {
  for (double v : {std::nan(""), HUGE_VAL, 3.0e9, -3.0e9}) {
    Figure f("DOATU_Z1.PZK", "c", 67);
    EXPECT_EQ(stop_text([&] { f.line_cmd(0, 0, v, 0, 0, 2); }),
              "(ERROR)-ファイル(DOATU_Z1.PZK)の図の座標値が整数で表せません.");
  }
  Figure f("X.PZK", "c", 67);
  EXPECT_EQ(f.unit(-2.7), -2);
  EXPECT_EQ(f.unit(2147483647.9), 2147483647);
}

TEST(Figure, FrameAndCaptionTurnedAndNot) {
  Figure turned("DOATU_Z0.PZK", "c", 67);
  pressure_layout(turned.layout());
  turned.draw_figure_frame("（土圧・残留水圧図）［常　時］", true);
  EXPECT_EQ(body(turned), crlf({"Q    0 5900 3900    0 0 3", "L  300 5900  300    0 0 3",
                                "K  225 5800  150  150 90 3", sj("（土圧・残留水圧図）［常　時］")}));
  Figure plain("SJOKEN.PZK", "c", 67);
  FigureLayout& l = plain.layout();
  l.frame_right_x = 3900;
  l.frame_second_y = 5900;
  l.caption_rule_y = 300;
  plain.draw_figure_frame("（設計条件図）", false);
  EXPECT_EQ(body(plain), crlf({"Q    0    0 3900 5900 0 3", "L    0  300 3900  300 0 3",
                               "K  100  225  150  150 0 3", sj("（設計条件図）")}));
}

TEST(Figure, TheTurnOfNinetyDegreesKeepsItsCosine) {
  Figure f("X.PZK", "c", 67);
  pressure_layout(f.layout());
  // cos(90 × π / 180) is about 6.1e-17, not 0.
  EXPECT_NE(f.layout().turn_cos, 0.0);
  EXPECT_NEAR(f.layout().turn_cos, 6.1e-17, 0.1e-17);
  // A point (x, y) goes to (y, 5900 − x).
  f.draw_world_line({100, 200}, {300, 400});
  // With x < 0 the tiny cosine puts X just below y, and truncation gives y − 1.
  f.draw_world_line({-1000, 200}, {0, 0});
  EXPECT_EQ(body(f), crlf({"L  200 5800  400 5600 0 2", "L  199 6900    0 5900 0 2"}));
}

TEST(ValueLabel, TheEarthPressureLabelOfTheIssue) {
  Figure f("DOATU_Z0.PZK", "c", 67);
  pressure_layout(f.layout());
  f.reset_labels();
  const std::string t = " pa=  12.500kN/m\\U2 ";
  f.draw_value_label(t, t, 1000, 2000, 1000, 2000, 18, 0);
  EXPECT_EQ(body(f), crlf({"K 1985 4810   60   60   90 2", t, "L 2000 4810 2000 4270 0 2",
                           "L 2000 4870 2000 4840 0 2", "L 2000 4840 2000 4810 0 2"}));
  // The kept box: x from 1090 to 1090 + 9·60, largest y 2000.
  EXPECT_DOUBLE_EQ(f.previous_label().x1, 1090.0);
  EXPECT_DOUBLE_EQ(f.previous_label().x2, 1630.0);
  EXPECT_DOUBLE_EQ(f.previous_label().y2, 2000.0);
}

TEST(ValueLabel, AnOverlappingLabelMovesBelowThePreviousOneAndItsLinkSlants) {
  Figure f("X.PZK", "c", 67);
  pressure_layout(f.layout());
  const std::string t = " pa=  12.500kN/m\\U2 ";
  f.draw_value_label(t, t, 1000, 2000, 1000, 2000, 18, 0);
  const std::size_t before = f.bytes().size();
  // 50 units lower: its box (y 1960 to 2050) reaches above the previous lower edge (2000),
  // so ly becomes 2000 + 90 = 2090; the text at y 2075, the arm stays at the point.
  f.draw_value_label(t, t, 1000, 2050, 1000, 2050, 18, 0);
  EXPECT_EQ(f.bytes().substr(before),
            crlf({"K 2075 4810   60   60   90 2", t, "L 2090 4810 2090 4270 0 2",
                  "L 2050 4870 2050 4840 0 2", "L 2050 4840 2090 4810 0 2"}));
}

TEST(ValueLabel, TwoTextsStackAndAreShiftedAsOneBox) {
  Figure f("X.PZK", "c", 67);
  pressure_layout(f.layout());
  f.reset_labels();
  const std::string a = " pa=  12.500kN/m\\U2 ";
  const std::string b = " pa=  15.000kN/m\\U2 ";
  f.draw_value_label(a, b, 1000, 3000, 1000, 3000, 18, 0);
  // The second text 1.5·cw = 90 below the first (y 2985 and 3075).
  EXPECT_EQ(body(f), crlf({"K 2985 4810   60   60   90 2", a, "L 3000 4810 3000 4270 0 2",
                           "L 3000 4870 3000 4840 0 2", "L 3000 4840 3000 4810 0 2",
                           "K 3075 4810   60   60   90 2", b}));
  EXPECT_DOUBLE_EQ(f.previous_label().y2, 3090.0);
  // The next label 50 below is pushed under the pair: ly = 3090 + 90 = 3180, text at 3165.
  const std::size_t before = f.bytes().size();
  f.draw_value_label(a, a, 1000, 3050, 1000, 3050, 18, 0);
  EXPECT_EQ(f.bytes().substr(before, 30), "K 3165 4810   60   60   90 2\r\n");
}

TEST(ValueLabel, LeftOfThePointAndPlacedApart) {
  Figure f("X.PZK", "c", 67);
  plain_layout(f.layout());
  // Side 1 at the point (2000, 1000), 10 characters (300 long): lx = 2000 − 90 − 300.
  f.draw_value_label(" +1.000   ", " +1.000   ", 2000, 1000, 2000, 1000, 10, 1);
  EXPECT_EQ(body(f), crlf({"K 1610  985   60   60    0 2", " +1.000   ", "L 1910 1000 1610 1000 0 2",
                           "L 1970 1000 1940 1000 0 2", "L 1940 1000 1910 1000 0 2"}));
  // Placed at (100, 700) for the point (500, 800), side 1.
  f.reset_labels();
  const std::size_t before = f.bytes().size();
  f.draw_value_label("T", "T", 500, 800, 100, 700, 10, 1);
  EXPECT_EQ(f.bytes().substr(before),
            crlf({"K  100  685   60   60    0 2", "T", "L  400  700  100  700 0 2",
                  "L  470  800  430  800 0 2", "L  430  800  400  700 0 2"}));
}

TEST(ValueLabel, TheFirstLabelOfAPassMeetsTheAllZeroBox) {
  Figure f("X.PZK", "c", 67);
  plain_layout(f.layout());
  // lx = −90 + 90 = 0 and the box lies at y ≤ 0: shifted to ly = 0 + 90 (text at 75).
  f.reset_labels();
  f.draw_value_label("T", "T", -90, -100, -90, -100, 4, 0);
  EXPECT_EQ(body(f).substr(0, 30), "K    0   75   60   60    0 2\r\n");
  // The same x lower down is not shifted; nor is a box that spans x = 0 without a corner on it.
  Figure g("Y.PZK", "c", 67);
  plain_layout(g.layout());
  g.reset_labels();
  g.draw_value_label("T", "T", -90, 500, -90, 500, 4, 0);
  EXPECT_EQ(body(g).substr(0, 30), "K    0  485   60   60    0 2\r\n");
  Figure h("Z.PZK", "c", 67);
  plain_layout(h.layout());
  h.reset_labels();
  h.draw_value_label("T", "T", -300, -100, -300, -100, 10, 0);  // lx = −210, box to 90
  EXPECT_EQ(body(h).substr(0, 30), "K -210 -115   60   60    0 2\r\n");
  // A new pass starts from zeros again.
  h.reset_labels();
  EXPECT_DOUBLE_EQ(h.previous_label().x2, 0.0);
  EXPECT_DOUBLE_EQ(h.previous_label().y2, 0.0);
}

// A figure without a caption names itself alone on its head line, and reads back sound.
TEST(FigureFile, WithoutACaptionTheHeadLineIsTheNameAlone) {
  Figure f("KU_KGR00.PZK", "", 7, Figure::SizeGap::two_blanks);
  EXPECT_EQ(f.bytes(), "KU_KGR00.PZK\r\n46   7\r\n");
  const FigureRecord r = read_figure(f.bytes(), "KU_KGR00.PZK");
  EXPECT_TRUE(r.findings.empty());
  EXPECT_EQ(r.head_name, "KU_KGR00.PZK");
  EXPECT_EQ(r.caption, "");
}
