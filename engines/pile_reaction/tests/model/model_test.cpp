// The pile model against hand calculations: pipe sections, the batter-pile factor, N from
// cohesion, Kh by the k-value methods, Chang's beta per element, protrusion lengths above
// the collapse line, element lengths along inclined axes, the average beta and the
// pile-group centre.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../test_support.hpp"
#include "krq/pile_reaction/input.hpp"
#include "krq/pile_reaction/model.hpp"

namespace krq::pile_reaction {
namespace {

using test::EngineTest;
using test::TempDir;
using test::expect_stop;
using test::expect_stop_containing;
using Lines = std::vector<std::string>;

constexpr double PI = 3.14159265358979323846;
const double rad = 0.01745329252;

double hand_area(double D, double t) {
  const double d = D - 2 * t;
  return PI * (D * D - d * d) / 4;
}
double hand_inertia(double D, double t) {
  const double d = D - 2 * t;
  return PI * (std::pow(D, 4) - std::pow(d, 4)) / 64;
}
// Chang: beta = (Kh D / (4 E I))^(1/4).
double chang_beta(double kh, double D, double E, double I) { return std::pow(kh * D / (4 * E * I), 0.25); }

class Model : public EngineTest {
 protected:
  pile_input read_fixture(const Lines& cal) {
    pile_input in;
    read_pile_input(dir.write("ZEPHAL.CAL", cal), in);
    return in;
  }
  pile_input read_fixture() { return read_fixture(test::fixture_lines("input", "ZEPHAL.CAL")); }
  void collapse(const Lines& lines, const char* name = "jyo_toss.dat") { dir.write(name, lines); }
  TempDir dir;
};

TEST_F(Model, PipeSectionNominalAndCorroded) {
  struct Case {
    double D, t;
  } cases[] = {{0.6, 0.012}, {0.598, 0.011}, {1.2, 0.019}, {0.5, 0.25}};
  for (const Case& c : cases) {
    double a = 0;
    const double I = pipe_section(c.D, c.t, a);
    EXPECT_NEAR(a, hand_area(c.D, c.t), 0.5e-5) << c.D;
    EXPECT_NEAR(I, hand_inertia(c.D, c.t), 0.5e-8) << c.D;
  }
  double a = 0;
  EXPECT_DOUBLE_EQ(pipe_section(0.6, 0.012, a), 0.00095842) << "I rounded to 8 decimals";
  EXPECT_DOUBLE_EQ(a, 0.02217) << "A rounded to 5 decimals";
}

TEST_F(Model, BatterPileFactorBands) {
  struct Case {
    double theta, f;
  } cases[] = {{0, 1}, {5, 1 - 0.13}, {10, 0.74}, {15, 0.98 - 0.36}, {20, 0.50}, {25, 0.84 - 0.425},
               {30, 0.33}, {-5, 1.17}, {-10, 1.34}, {-15, 0.95 + 0.585}, {-20, 1.73},
               {-30, 0.71 + 1.53}};
  for (const Case& c : cases) EXPECT_NEAR(batter_pile_factor(c.theta, 1000.0), 1000 * c.f, 1e-9) << c.theta;
  EXPECT_DOUBLE_EQ(batter_pile_factor(10, 1234.5678), 913.58) << "0.74 x 1234.5678 = 913.580172, to 3 decimals";
  for (double bad : {30.0001, -30.0001}) {
    expect_stop([&] { batter_pile_factor(bad, 1.0); }, boxes,
                "(ERROR)-杭の傾斜角が０から３０度の範囲にありません.");
  }
}

TEST_F(Model, NFromCohesion) {
  EXPECT_DOUBLE_EQ(n_value_from_cohesion(25.0, 50.0), 2.5) << "qu = 50 kN/m2, N = 50 qu / 1000";
  EXPECT_DOUBLE_EQ(n_value_from_cohesion(40.0, 40.0), 3.2);
  expect_stop([] { n_value_from_cohesion(25.0, 0.0009); }, boxes,
              "(ERROR)-qu=N/Xの分母値が0.0のため粘着力からＮ値が計算できません.");
}

// A column of one layer and an element of a 600 x 12 pipe, for the k-value methods.
struct OneLayer {
  kui_dositu column;
  kui_elm elm;
  explicit OneLayer(int method, double n, double kh_e0) {
    soil_layer s;
    s.k_method = method;
    s.n = n;
    s.kh_e0 = kh_e0;
    s.thickness = 30;
    column.layers.push_back(s);
    column.bottom = 30;
    elm.E = {2.0e8};
    elm.D = {0.6};
    elm.I = {pipe_section(0.6, 0.012)};
  }
};

TEST_F(Model, KhByMethod) {
  const double alpha[2] = {0, 0};
  EXPECT_DOUBLE_EQ(lateral_subgrade_reaction(0, 0, OneLayer(0, 0, 25000).elm, OneLayer(0, 0, 25000).column, 0, alpha), 25000);
  OneLayer k1(1, 12, 0);
  EXPECT_DOUBLE_EQ(lateral_subgrade_reaction(0, 0, k1.elm, k1.column, 1, alpha), 18000) << "1500 N, no seismic factor";
  // The log-log line through (1, 2000) and (50, 100000) has slope 1: Kh = 2000 N.
  for (double n : {1.0, 7.0, 30.0, 50.0}) {
    OneLayer k2(2, n, 0);
    EXPECT_NEAR(lateral_subgrade_reaction(0, 0, k2.elm, k2.column, 0, alpha), 2000 * n, 1e-6) << n;
  }
  OneLayer bad(6, 10, 0);
  expect_stop([&] { lateral_subgrade_reaction(0, 0, bad.elm, bad.column, 0, alpha); }, boxes,
              "(ERROR)-Ｋ値の計算用SWがどれにも該当しません.");
}

// Methods 3 and 4: Kh = (alpha / 0.3) E0 (B_H / 0.3)^-3/4 with B_H = sqrt(D / beta), beta
// the characteristic value of the pile with k' = (1 / 0.3) alpha E0 (B_H / 0.3)^-3/4 of
// the same soil; in one uniform layer the two are one fixed point.
TEST_F(Model, KhByTheE0MethodsIsAFixedPoint) {
  const double D = 0.6, E = 2.0e8, I = pipe_section(0.6, 0.012);
  struct Case {
    int method;
    double n, e0_input, alpha_n, alpha_s;
    int case_index;
    double factor;  // seismic factor applied to the normal Kh
  } cases[] = {{3, 10, 0, 0, 0, 0, 1}, {3, 10, 0, 0, 0, 1, 2},   {3, 10, 0, 2, 3, 1, 1.5},
               {4, 0, 14000, 0, 0, 0, 1}, {4, 0, 14000, 0, 0, 1, 2}, {4, 0, 14000, 8, 4, 1, 0.5}};
  for (const Case& c : cases) {
    OneLayer one(c.method, c.n, c.e0_input);
    const double alpha[2] = {c.alpha_n, c.alpha_s};
    const double kh = lateral_subgrade_reaction(0, 0, one.elm, one.column, c.case_index, alpha);
    const double a_n = c.alpha_n != 0 ? c.alpha_n : (c.method == 3 ? 1 : 4);
    const double e0 = c.method == 3 ? 2800 * c.n : c.e0_input;
    const double a_def = c.method == 3 ? 1 : 4;
    // Fixed point of beta -> (k'(beta) D / 4EI)^(1/4), found here by bisection.
    auto kprime = [&](double b) { return a_def / 0.3 * e0 * std::pow(std::sqrt(D / b) / 0.3, -0.75); };
    double lo = 1e-3, hi = 5;
    for (int it = 0; it < 200; ++it) {
      const double mid = (lo + hi) / 2;
      (chang_beta(kprime(mid), D, E, I) > mid ? lo : hi) = mid;
    }
    const double kh_normal = a_n / 0.3 * e0 * std::pow(std::sqrt(D / lo) / 0.3, -0.75);
    EXPECT_NEAR(kh, c.factor * kh_normal, 2e-4 * kh_normal) << c.method << " " << c.case_index;
  }
}

// Split at the joint: inside a layer it makes two, within 0.00001 of a boundary none.
TEST_F(Model, SplitAtTheJoint) {
  kui_dositu src;
  for (double top : {0.0, 4.0, 8.0}) {
    soil_layer s;
    s.top = top;
    s.thickness = 4;
    s.n = top;
    src.layers.push_back(s);
  }
  src.bottom = 12;
  kui_dositu dst;
  EXPECT_EQ(split_layers_at_depth(src, dst, 5.5), 2);
  ASSERT_EQ(dst.count(), 4);
  EXPECT_DOUBLE_EQ(dst.layers[1].thickness, 1.5);
  EXPECT_DOUBLE_EQ(dst.layers[2].top, 5.5);
  EXPECT_DOUBLE_EQ(dst.layers[2].thickness, 2.5);
  EXPECT_DOUBLE_EQ(dst.layers[2].n, 4.0);
  EXPECT_DOUBLE_EQ(dst.bottom, 12.0);
  EXPECT_EQ(split_layers_at_depth(src, dst, 8.000004), 0) << "snaps to the boundary";
  EXPECT_EQ(dst.count(), 3);
  src.layers[2].top = 12;  // a layer without thickness at the joint
  expect_stop_containing([&] { split_layers_at_depth(src, dst, 12.0); }, boxes, "厚さのない土層");
}

// Collapse line of the fixture: from depth 10 at the sheet pile (x0 = 0.5) rising at 45
// degrees to depth 6, then at 60 degrees to the deck bottom.
TEST_F(Model, ProtrusionOfVerticalAndBatterPiles) {
  pile_input in = read_fixture();
  collapse(test::fixture_lines("input", "jyo_toss.dat"));
  std::vector<double> toss;
  hokai_prt prt;
  protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt);
  EXPECT_EQ(prt.points, 3);
  EXPECT_EQ(prt.segments, 2);
  EXPECT_DOUBLE_EQ(prt.horizontal[0], 0.5);
  EXPECT_DOUBLE_EQ(prt.horizontal[2], 7.464 + 0.5) << "rounded to 3 decimals, x0 added";
  EXPECT_DOUBLE_EQ(prt.segment[1][2], 60.0);
  EXPECT_DOUBLE_EQ(prt.point_value[1], 60.0);
  EXPECT_EQ(prt.start_selector, 1);
  ASSERT_EQ(toss.size(), 2u);
  // Vertical pile at x = 2: c - (x - x0) tan 45 with c = 10.
  EXPECT_DOUBLE_EQ(toss[0], 10 - (2 - 0.5) * 1.0);
  // Pile at x = 5 inclined 10 degrees (its foot landward): the axis u = 5 + v tan 10 meets
  // the upper segment u = 4.5 + (6 - v) (7.464 - 4) / 6.
  const double slope = (7.464 - 4.0) / 6.0;
  const double v = (4.5 + 6 * slope - 5) / (std::tan(10 * rad) + slope);
  EXPECT_NEAR(toss[1], v / std::cos(10 * rad), 0.0005);

  // The seismic case reads its own file.
  collapse({"12.0 0.0", "0.0 12.0", "12.0 0.0 45.0 45.0 45.0"}, "JIS_TOSS.DAT");
  protrusion_lengths(dir.path(), in.nominal, in.g, 1, toss, prt);
  EXPECT_DOUBLE_EQ(toss[0], 12 - 1.5);
}

TEST_F(Model, ProtrusionCorners) {
  pile_input in = read_fixture();
  std::vector<double> toss;
  hokai_prt prt;
  // A line that ends before the piles: both behind it, no protrusion.
  collapse({"10.0 0.0", "0.0 1.0", "10.0 0.0 84.3 84.3 84.3"});
  protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt);
  EXPECT_EQ(toss, (std::vector<double>{0, 0}));
  // A pile whose foot leans seaward (stored +20 degrees) would meet the line of the one
  // segment only below its first point, on the extension behind it: its axis reaches the
  // wall's line (x = 0.5) at depth 1.5 / tan 20 = 4.12, above the line's start at 10, so
  // it runs through the wall, and no protrusion (least of all 0) is true for it.
  collapse({"10.0 0.0", "0.0 10.0", "10.0 0.0 45.0 45.0 45.0"});
  in.nominal.rows[0].batter = 20;
  expect_stop_containing([&] { protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt); },
                         boxes, "杭列1の斜杭(傾斜角 -20.000000 度)の軸が崩壊線と交わらずに");
  // Leaning seaward by 8 degrees it reaches the wall's line at 1.5 / tan 8 = 10.67, below
  // the line's start, so it meets the line u = 0.5 + (10 - v) behind the wall: on the axis
  // u = 2 - v tan 8, v = 8.5 / (1 - tan 8), and the protrusion is v / cos 8.
  in.nominal.rows[0].batter = 8;
  protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt);
  {
    const double t8 = std::tan(8 * rad);
    EXPECT_NEAR(toss[0], 8.5 / (1 - t8) / std::cos(8 * rad), 0.0005);
  }
  in.nominal.rows[0].batter = 0;
  protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt);
  EXPECT_DOUBLE_EQ(toss[0], 8.5) << "the same pile upright crosses it at 10 - 1.5";
  // A pile head in front of the line's first point is refused, naming the row.
  in.g.x0 = 3.0;
  collapse(test::fixture_lines("input", "jyo_toss.dat"));
  expect_stop_containing([&] { protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt); },
                         boxes, "杭列1の杭頭");
}

TEST_F(Model, CollapseFileErrors) {
  pile_input in = read_fixture();
  std::vector<double> toss;
  hokai_prt prt;
  expect_stop([&] { protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt); }, boxes,
              "(ERROR)-杭の突出長ファイル(JYO_TOSS.DAT)がオープンできません.");
  expect_stop([&] { protrusion_lengths(dir.path(), in.nominal, in.g, 1, toss, prt); }, boxes,
              "(ERROR)-杭の突出長ファイル(JIS_TOSS.DAT)がオープンできません.");
  // A line whose points are numbers but whose crossing lies beyond any length.
  collapse({"1e200 0.0", "0.0 1e200", "1e200 0.0 45.0 45.0 45.0"});
  expect_stop([&] { protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt); }, boxes,
              "(ERROR)-ファイル(JYO_TOSS.DAT)の崩壊線の座標が大きすぎて杭列1の突出長が求まりません.");
  // The writer always gives the start point and at least one more: an empty file, one of
  // captions only, or the start point alone is damaged, for either case's file; so is a
  // value holding a byte that no number holds.
  struct Damaged {
    Lines lines;
    const char* text;
  };
  const Damaged damaged[] = {
      {{}, "の崩壊線の点が足りません.(0行目まで)"},
      {{"$ 崩壊線"}, "の崩壊線の点が足りません.(1行目まで)"},
      {{"10.0 0.0"}, "の崩壊線の点が足りません.(1行目まで)"},
      {{"10.0 0.0", std::string("2\0 00 1.0", 10), "10.0 6.0 45.0 45.0 45.0"},
       "の2行目の数値(2?)に数値にない文字があります."},
      {{"10.0 0.0", "6.0 4.0", "10.0 6.0 45.0 45.0 4x5.0"},
       "の3行目の数値(4x5.0)に数値にない文字があります."},
      {{"10.0 0.0", "6.0 4.0", "10.0 6.0 45.0 45.0 45.0"},
       "の崩壊線が基準面(深さ0)まで達していません.(3行目まで)"},
  };
  std::filesystem::remove(dir.path() / "jyo_toss.dat");
  for (int c = 0; c < 2; ++c) {
    const char* name = c == 0 ? "JYO_TOSS.DAT" : "JIS_TOSS.DAT";
    for (const Damaged& d : damaged) {
      collapse(d.lines, name);
      expect_stop([&] { protrusion_lengths(dir.path(), in.nominal, in.g, c, toss, prt); }, boxes,
                  "(ERROR)-ファイル(" + std::string(name) + ")" + d.text);
    }
    std::filesystem::remove(dir.path() / name);
  }
  // Cut after every line and inside every line: the last point without its segment line,
  // a point or a segment line short of values.
  const Lines whole = test::fixture_lines("input", "jyo_toss.dat");
  for (std::size_t keep = 1; keep < whole.size(); ++keep) {
    Lines l(whole.begin(), whole.begin() + static_cast<long>(keep));
    l.push_back(whole[keep].substr(0, whole[keep].find(' ')));
    collapse(l);
    expect_stop_containing([&] { protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt); },
                           boxes, "JYO_TOSS.DAT");
    if (keep % 2 == 0) {  // ends on a point line: its segment line is missing
      l.pop_back();
      collapse(l);
      expect_stop_containing([&] { protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt); },
                             boxes, "JYO_TOSS.DAT");
    }
  }
}

// Element tables of the fixture's two piles, worked by hand from the soil columns, the
// protrusions and the sections.
TEST_F(Model, ElementTablesOfTheFixture) {
  pile_input in = read_fixture();
  collapse(test::fixture_lines("input", "jyo_toss.dat"));
  std::vector<double> toss;
  hokai_prt prt;
  protrusion_lengths(dir.path(), in.nominal, in.g, 0, toss, prt);
  std::vector<kui_elm> elm;
  ASSERT_EQ(build_kui_elm(in.nominal, toss, in.soil, in.g, 0, elm, 0), 0);
  ASSERT_EQ(elm.size(), 2u);
  const double E = 2.0e8;

  // Pile 1, vertical, 600 x 12, protrusion 8.5: the first layer (0 - 6) lies in the
  // protrusion; the qu clay (6 - 12, N = 2.5, Kh = 1500 N) holds the ground entry; the
  // bearing layer (N = 30, Kh = 2000 N) holds the tip at 20.
  {
    const kui_elm& e = elm[0];
    const double I = hand_inertia(0.6, 0.012);
    ASSERT_EQ(e.n, 3);
    EXPECT_EQ(e.tip, 2);
    EXPECT_EQ(e.ne, 1);
    EXPECT_DOUBLE_EQ(e.h, 8.5);
    const double L[] = {8.5, 12 - 8.5, 20 - 12};
    const double top[] = {0, 8.5, 12};
    const double kh[] = {0, 1500 * 2.5, 2000 * 30};
    for (int m = 0; m < 3; ++m) {
      EXPECT_NEAR(e.L[m], L[m], 1e-9) << m;
      EXPECT_NEAR(e.top[m], top[m], 1e-9) << m;
      EXPECT_NEAR(e.Kh[m], kh[m], 1e-6) << m;
      EXPECT_NEAR(e.I[m], I, 0.5e-8) << m;
      EXPECT_NEAR(e.bet[m], m == 0 ? 0 : chang_beta(kh[m], 0.6, E, I), 1e-6) << m;
    }
    EXPECT_NEAR(e.l_sum, 20.0, 1e-9);
    EXPECT_NEAR(e.a_min, hand_area(0.6, 0.012), 0.5e-5);
    EXPECT_DOUBLE_EQ(e.d_min, 0.6);
    EXPECT_NEAR(in.nominal.rows[0].I1, I, 0.5e-8);
    EXPECT_DOUBLE_EQ(in.nominal.rows[0].I2, in.nominal.rows[0].I1);
    EXPECT_DOUBLE_EQ(in.nominal.rows[0].E, E);
  }
  // Pile 2, 600 x 14 over 600 x 10 joined 9 m down its axis, inclined 10 degrees (stored
  // -10: the batter factor is 1 + 0.034 * 10 = 1.34). Layers 0-4 (Kh 25000), 4-8 (N 2),
  // 8-12 (N 4) split at the joint depth 9 cos 10, 12-16 (N 6), bearing from 16 (N 40, 2000 N)
  // where the axis meets it at 16 / cos 10.
  {
    const kui_elm& e = elm[1];
    const double c = std::cos(10 * rad);
    const double h = toss[1];
    const double zj = 9 * c;
    const double I1 = hand_inertia(0.6, 0.014), I2 = hand_inertia(0.6, 0.010);
    ASSERT_EQ(e.n, 7);
    EXPECT_EQ(e.ne, 1);
    const double L[] = {h, 4 / c - h, 4 / c, (zj - 8) / c, (12 - zj) / c, 4 / c, 22 - 16 / c};
    const double top[] = {0, h * c, 4, 8, zj, 12, 16};
    const double kh[] = {0, 25000 * 1.34, 3000 * 1.34, 6000 * 1.34, 6000 * 1.34, 9000 * 1.34, 80000 * 1.34};
    const double I[] = {I1, I1, I1, I1, I2, I2, I2};
    double sum = 0;
    for (int m = 0; m < 7; ++m) {
      EXPECT_NEAR(e.L[m], L[m], 1e-9) << m;
      EXPECT_NEAR(e.top[m], top[m], 1e-9) << m;
      EXPECT_NEAR(e.Kh[m], kh[m], 0.0005) << m;
      EXPECT_NEAR(e.I[m], I[m], 0.5e-8) << m;
      EXPECT_NEAR(e.bet[m], m == 0 ? 0 : chang_beta(kh[m], 0.6, E, I[m]), 1e-6) << m;
      sum += L[m];
    }
    EXPECT_NEAR(e.l_sum, 22.0, 1e-9);
    EXPECT_NEAR(sum, 22.0, 1e-9);
    EXPECT_NEAR(e.a_min, hand_area(0.6, 0.010), 0.5e-5);
    EXPECT_NEAR(in.nominal.rows[1].I2, I2, 0.5e-8);
    EXPECT_EQ(in.soil[1].bearing_index, 5) << "counted in the column split at the joint";
  }
  // The corroded table: D - 2c, t - c; a direction value other than 0 turns the batter
  // factor round (1 - 0.026 * 10 = 0.74).
  ASSERT_EQ(build_kui_elm(in.corroded, toss, in.soil, in.g, 1, elm, 0), 0);
  EXPECT_NEAR(elm[1].Kh[6], 80000 * 0.74, 0.0005);
  EXPECT_NEAR(elm[0].I[1], hand_inertia(0.598, 0.011), 0.5e-8);
}

TEST_F(Model, ElementTableWithoutProtrusionAndErrors) {
  pile_input in = read_fixture();
  std::vector<kui_elm> elm;
  std::vector<double> toss = {0, 0};
  build_kui_elm(in.nominal, toss, in.soil, in.g, 0, elm, 0);
  EXPECT_EQ(elm[0].ne, 0);
  EXPECT_DOUBLE_EQ(elm[0].L[0], 6.0) << "element 0 starts at the first layer's top";
  EXPECT_DOUBLE_EQ(elm[0].Kh[0], 20000.0);
  // A protrusion as deep as the bearing layer.
  toss = {12.5, 0};
  expect_stop([&] { build_kui_elm(in.nominal, toss, in.soil, in.g, 0, elm, 0); }, boxes,
              "(ERROR)-突出長が支持層に届いています.");
  // A protrusion ending exactly on a layer boundary skips that layer.
  toss = {6.0, 0};
  build_kui_elm(in.nominal, toss, in.soil, in.g, 0, elm, 0);
  EXPECT_EQ(elm[0].ne, 1);
  EXPECT_EQ(elm[0].n, 3);
  EXPECT_NEAR(elm[0].L[1], 6.0, 1e-9) << "the ground entry at the next layer's top";
  // Kh 0 by direct input becomes 0.0001.
  in.soil[0].layers[0].k_method = 0;
  in.soil[0].layers[0].kh_e0 = 0;
  toss = {0, 0};
  build_kui_elm(in.nominal, toss, in.soil, in.g, 0, elm, 0);
  EXPECT_DOUBLE_EQ(elm[0].Kh[0], 0.0001);
  in.nominal.rows[0].batter = 31;
  expect_stop([&] { build_kui_elm(in.nominal, toss, in.soil, in.g, 0, elm, 0); }, boxes,
              "(ERROR)-杭の傾斜角が０から３０度の範囲にありません.");
}

// An element table by hand: protrusion h, then ground elements of lengths L and betas b.
kui_elm table_of(double h, std::vector<double> L, std::vector<double> b) {
  kui_elm e;
  e.h = h;
  if (h != 0) {
    L.insert(L.begin(), h);
    b.insert(b.begin(), 0);
  }
  e.n = static_cast<int>(L.size());
  double top = h;
  for (std::size_t k = 0; k < L.size(); ++k) {
    e.E.push_back(2.0e8);
    e.D.push_back(0.6);
    e.I.push_back(0.00097591);
    e.L.push_back(L[k]);
    e.bet.push_back(b[k]);
    e.Kh.push_back(0);
    e.top.push_back(k == 0 ? 0 : top);
    if (k > 0) top += L[k];
  }
  return e;
}

// The mean beta over the depth 1/beta below the ground entry: with elements L1, beta1 and
// then beta2, 1/beta lies in the second element where beta1 L1 + beta2 (z - L1) = 1.
TEST_F(Model, AverageBetaByHand) {
  struct Case {
    double h;
    std::vector<double> L, b;
    double expect;
  } cases[] = {
      {3.0, {10, 20}, {0.3, 0.3}, 0.3},
      {3.0, {2, 20}, {0.2, 0.4}, 1.0 / ((1 - 0.2 * 2) / 0.4 + 2)},
      {0.0, {1.5, 30}, {0.1, 0.5}, 1.0 / ((1 - 0.1 * 1.5) / 0.5 + 1.5)},
      {2.0, {1, 1, 30}, {0.2, 0.1, 0.25}, 1.0 / ((1 - 0.2 - 0.1) / 0.25 + 2)},
  };
  for (const Case& c : cases) {
    kui_elm e = table_of(c.h, c.L, c.b);
    double b = 0, spring = 0;
    ASSERT_EQ(average_beta(e, b, spring), 0);
    EXPECT_NEAR(b, c.expect, 2e-5) << c.L[0];
    EXPECT_DOUBLE_EQ(e.bet_avg, b);
    const double lever = 1 / b + c.h;
    EXPECT_NEAR(spring, 12 * 2.0e8 * 0.00097591 / (lever * lever * lever), 0.0005);
  }
  // z_bet: the depth of 1/beta, the element's top plus the length into it.
  kui_elm e = table_of(3.0, {10, 20}, {0.3, 0.3});
  double b = 0, spring = 0;
  average_beta(e, b, spring);
  EXPECT_NEAR(e.z_bet, 3 + 1 / 0.3, 0.001);
}

TEST_F(Model, AverageBetaErrors) {
  double b = 0, spring = 0;
  kui_elm zero = table_of(3.0, {10}, {0});
  expect_stop([&] { average_beta(zero, b, spring); }, boxes,
              "(ERROR)-全部の層のｂｅｔが０になっています.");
  kui_elm short_pile = table_of(3.0, {2}, {0.2});
  expect_stop_containing([&] { average_beta(short_pile, b, spring); }, boxes, "平均βが求まりません");
  // 1/beta = 0.4 m lies in the first half-metre step of the first ground element: the
  // scan would reach the ground entry itself, where the mean is 0/0.
  kui_elm stiff = table_of(3.0, {0.9, 10}, {2.5, 2.5});
  expect_stop_containing([&] { average_beta(stiff, b, spring); }, boxes, "平均βの探索");
}

// The piles measured from the last check point: the deck front (x 0) lies 8 m seaward of
// it, so the rows at 2 and 5 move to -6 and -3; the centre is their mean.
TEST_F(Model, PilePositionsAndGroupCentre) {
  pile_input in = read_fixture();
  kui_hai nominal = in.nominal, corroded = in.corroded;
  place_piles(in, nominal, corroded, true);
  EXPECT_DOUBLE_EQ(nominal.rows[0].x, -6.0);
  EXPECT_DOUBLE_EQ(nominal.rows[1].x, -3.0);
  EXPECT_DOUBLE_EQ(corroded.x_sum, -9.0);
  EXPECT_DOUBLE_EQ(corroded.centre, -4.5);
  EXPECT_DOUBLE_EQ(corroded.rows[0].x, 1.5) << "distance from the centre, towards the front";
  EXPECT_DOUBLE_EQ(corroded.rows[1].x, -1.5);
  nominal = in.nominal;
  corroded = in.corroded;
  place_piles(in, nominal, corroded, false);
  EXPECT_DOUBLE_EQ(corroded.centre, 0.0);
  EXPECT_DOUBLE_EQ(corroded.rows[0].x, 6.0);
}

}  // namespace
}  // namespace krq::pile_reaction
