// The plane geometry routines against products, feet and crossings worked by hand.
#include <gtest/gtest.h>

#include <cmath>

#include "figure_fixtures.hpp"
#include "krq/figures/plane_geometry.hpp"

using namespace krq::figures;

TEST(PlaneGeometry, DotAndCrossProductsOfTwoVectors) {
  // AB = (3, 4), CD = (2, -1): 3·2 + 4·(-1) = 2; 3·(-1) - 4·2 = -11.
  EXPECT_DOUBLE_EQ(CalNaiseki(1, 2, 4, 6, 0, 0, 2, -1), 2);
  // The sign gives the turn: negative means CD points clockwise from AB, so swapping the vectors
  // would give +11.
  EXPECT_DOUBLE_EQ(CalGaiseki(1, 2, 4, 6, 0, 0, 2, -1), -11);
}

// Result 0 means the foot lies on the segment, ends included; 1 means it lies on the extension and
// is still returned. Beyond B, AP·AB / |AB|² = 6 / 4 = 1.5, so the foot is at x = 3.
TEST(PlaneGeometry, FootOfThePerpendicularOnASegment) {
  struct Case {
    const char* name;
    double ax, ay, bx, by, px, py;
    int result;
    double fx, fy;
  } cases[] = {
      {"inside", 0, 0, 2, 0, 1, -2, 0, 1, 0},
      {"on A itself (t = 0)", 0, 0, 2, 0, 0, 5, 0, 0, 0},
      {"on B itself (t = 1)", 0, 0, 2, 2, 3, 1, 0, 2, 2},
      {"beyond B", 0, 0, 2, 0, 3, 1, 1, 3, 0},
      {"before A", 1, 1, 3, 1, -1, 4, 1, -1, 1},
      {"A = B", 1, 1, 1, 1, 3, 3, -1, 99, 99},
  };
  for (const auto& c : cases) {
    // The 99s show whether the outputs were written: with A = B the result is -1 and they must
    // survive.
    double fx = 99, fy = 99;
    EXPECT_EQ(CalAsi(c.ax, c.ay, c.bx, c.by, c.px, c.py, fx, fy), c.result) << c.name;
    EXPECT_NEAR(fx, c.fx, 1e-12) << c.name;
    EXPECT_NEAR(fy, c.fy, 1e-12) << c.name;
  }
}

TEST(PlaneGeometry, DirectionAngleInTheHalfOpenCircle) {
  struct Case {
    double x, y, angle;
  } cases[] = {
      {1, 0, 0},
      {-1, 0, 3.14159265358979},  // +π, never -π
      {0, 1, 3.14159265358979 / 2},
      {0, -1, -3.14159265358979 / 2},
      {-1, -1, -3 * 3.14159265358979 / 4},  // equal magnitudes take the x branch
      {1, 1, 3.14159265358979 / 4},
      {-1, 1, 3 * 3.14159265358979 / 4},
      {0.0005, 0.002, 3.14159265358979 / 2 - std::atan(0.25)},  // only both small refused
      {3, -4, std::atan2(-4.0, 3.0)},
  };
  for (const auto& c : cases) {
    figure_fixtures::Recorder r;
    // The angle lies in (-π, π]. For (0.0005, 0.002) the expected value is atan 4, written as π/2
    // - atan 0.25.
    EXPECT_NEAR(funAtn2(c.x, c.y, r), c.angle, 1e-13) << c.x << ", " << c.y;
    EXPECT_TRUE(r.shown.empty());
  }
}

// Both components at 0.001 are already refused, so the limit itself counts as too short. The -100
// lies outside the range of angles and cannot be mistaken for a direction.
TEST(PlaneGeometry, DirectionOfAVectorTooShortWarnsAndGivesMinus100) {
  for (auto [x, y] : {std::pair{0.001, -0.001}, std::pair{0.0, 0.0}, std::pair{-0.0005, 0.001}}) {
    figure_fixtures::Recorder r;
    EXPECT_EQ(funAtn2(x, y, r), -100);
    ASSERT_EQ(r.shown.size(), 1u);
    EXPECT_EQ(r.shown[0].text, "in Function funAtn2 データが不正か座標が近すぎます");
    EXPECT_EQ(r.shown[0].icon, krq::core::MessageIcon::warning);
  }
}

// Results 1 and 2 tell which segment must be extended to reach the crossing, and 3 is both. In
// "beyond B and D" the lines meet at (3, 0), three lengths along AB and two along CD.
TEST(PlaneGeometry, CrossingOfTwoSegments) {
  struct Case {
    const char* name;
    double ax, ay, bx, by, cx, cy, dx, dy;
    int result;
    double qx, qy;
  } cases[] = {
      {"cross inside both", 0, 0, 4, 4, 0, 4, 4, 0, 0, 2, 2},
      {"meet at an end", 0, 0, 1, 1, 1, 1, 2, 0, 0, 1, 1},
      {"beyond B only", 0, 0, 1, 0, 3, -2, 3, 2, 1, 3, 0},
      {"beyond D only", 0, 0, 4, 0, 2, 3, 2, 1, 2, 2, 0},
      {"beyond B and D", 0, 0, 1, 0, 3, -2, 3, -1, 3, 3, 0},
      {"parallel", 0, 0, 1, 0, 0, 1, 1, 1, -1, 99, 99},
      {"degenerate", 0, 0, 0, 0, 0, 1, 1, 1, -1, 99, 99},
  };
  for (const auto& c : cases) {
    double qx = 99, qy = 99;
    // A segment of no length has a zero cross product with the other, just as parallel ones do, so
    // both cases give -1 and leave the 99s.
    EXPECT_EQ(CalKoten(c.ax, c.ay, c.bx, c.by, c.cx, c.cy, c.dx, c.dy, qx, qy), c.result)
        << c.name;
    EXPECT_NEAR(qx, c.qx, 1e-12) << c.name;
    EXPECT_NEAR(qy, c.qy, 1e-12) << c.name;
  }
}
