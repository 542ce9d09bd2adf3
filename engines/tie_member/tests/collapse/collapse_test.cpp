// The collapse line through the split land-side layers: from its start depth up to the
// deck bottom, the horizontal distance grows by each layer's thickness over the tangent
// of its mean failure angle. Checked by hand over three layers, at a layer boundary, and
// for every error of the search.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "../common/support.hpp"
#include "krq/tie_member/outputs.hpp"

namespace krq::tie_member {
namespace {

using test::EngineTest;
using test::expect_stop;

// The expected distances use this tangent and not the engine's own, so an error there can't cancel
// out of the comparison.
double tan_deg(double a) { return std::tan(a * 3.14159265358979323846 / 180.0); }

// Top 0-3 m at 50/60 degrees, 3-7 m at 40/50, 7-12 m at 62/58.
const split_layers three = {{0.0, 3.0, 50.0, 60.0}, {3.0, 7.0, 40.0, 50.0}, {7.0, 12.0, 62.0, 58.0}};

// Splits the buffered bytes of the output at CR LF without writing a file. Text after the last CR
// LF is dropped, so an unterminated last line shows as a line too few.
std::vector<std::string> file_lines(const collapse_line& line) {
  output_file out(normal_collapse_file, "x");
  write_collapse_line(out, line);
  std::vector<std::string> lines;
  const std::string& b = out.bytes();
  for (std::size_t s = 0, e; (e = b.find("\r\n", s)) != std::string::npos; s = e + 2) {
    lines.push_back(b.substr(s, e - s));
  }
  return lines;
}

// The scan skips any number of blanks, so this checks the value alone; the one or two blanks after
// the depth are checked separately on the raw text.
double second_value(const std::string& line) {
  double a = 0, b = 0;
  EXPECT_EQ(std::sscanf(line.c_str(), "%lf %lf", &a, &b), 2) << line;
  return b;
}

class CollapseLine : public EngineTest {};

TEST_F(CollapseLine, DistancesSumThicknessOverTangentUpToTheDeckBottom) {
  const collapse_line line = trace_collapse_line(three, 10.0);
  // The climb starts in the deepest layer reached: 3 m at a mean of 60 degrees gives 1.732, 4 m at
  // 45 adds 4.000, and 3 m at 55 adds 2.101, together 7.833. The first thickness runs from the
  // start depth, not from the layer's bottom at 12 m.
  const double x1 = (10.0 - 7.0) / tan_deg(60.0);
  const double x2 = x1 + (7.0 - 3.0) / tan_deg(45.0);
  const double x3 = x2 + (3.0 - 0.0) / tan_deg(55.0);
  ASSERT_EQ(line.steps.size(), 3u);
  EXPECT_NEAR(line.steps[0].distance, x1, 1e-9);
  EXPECT_NEAR(line.steps[2].distance, x3, 1e-9);
  EXPECT_NEAR(x3, 7.832673, 1e-6);

  const auto f = file_lines(line);
  // One line for the start point, then a point line and a layer line for each of the three steps.
  ASSERT_EQ(f.size(), 7u);
  EXPECT_EQ(f[0], "10.000000 0.000000");
  EXPECT_EQ(f[1].substr(0, 9), "7.000000 ") << "the first distance line has one blank";
  EXPECT_NEAR(second_value(f[1]), x1, 5e-7);
  EXPECT_EQ(f[2], "7.000000 12.000000 62.000000 58.000000 60.000000");
  EXPECT_EQ(f[3].substr(0, 10), "3.000000  ") << "the following ones two";
  EXPECT_NEAR(second_value(f[3]), x2, 5e-7);
  EXPECT_EQ(f[4], "3.000000 7.000000 40.000000 50.000000 45.000000");
  EXPECT_NEAR(second_value(f[5]), x3, 5e-7);
  EXPECT_EQ(f[6], "0.000000 3.000000 50.000000 60.000000 55.000000");
}

TEST_F(CollapseLine, StartOnALayerBoundaryIsTheBottomOfTheUpperLayer) {
  for (const double start : {7.0, 6.999996}) {
    const collapse_line line = trace_collapse_line(three, start);
    ASSERT_EQ(line.steps.size(), 2u);
    EXPECT_DOUBLE_EQ(line.steps[0].layer.top, 3.0);
    // The thickness is taken from the start as given: 6.999996 must yield 3.999996 at 45 degrees.
    // Snapping it to 7.0 would be off by 4e-6, far beyond the tolerance.
    EXPECT_NEAR(line.steps[0].distance, (start - 3.0) / tan_deg(45.0), 1e-9);
  }
}

TEST_F(CollapseLine, SearchErrors) {
  struct Case {
    const char* what;
    split_layers layers;
    double start;
    const char* text;
  };
  const char* no_start = "(ERROR)-崩壊面立ち上げ位置が検索できません.";
  const char* no_top = "(ERROR)-タイ材位置が検索できません.";
  // A layer takes a start below its top and down to its bottom inclusive, hence 0.0 finds none. In
  // the fourth row the start is found in the 3-7 m layer, but the climb ends at 0.5 m and doesn't
  // reach 0. With no layers the start search fails first.
  const std::vector<Case> cases = {
      {"below the deepest layer", three, 12.1, no_start},
      {"at the top of the first layer", three, 0.0, no_start},
      {"above the reference level", three, -1.0, no_start},
      {"no layer from the reference level", {{0.5, 3.0, 50, 50}, {3.0, 7.0, 50, 50}}, 5.0, no_top},
      {"no layers at all", {}, 5.0, no_start},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    expect_stop([&] { trace_collapse_line(k.layers, k.start); }, boxes, k.text);
  }
}

TEST_F(CollapseLine, FlatOrOverturnedFailureAngleNamesTheFile) {
  // The mean angles at fault are 0, -2.5 and 90 degrees, for which the thickness over the tangent
  // gives no usable distance forward. The start of 5.0 m lies in the second layer, so the first
  // and third sets get through one sound step before the bad layer is met.
  for (const split_layers& layers :
       {split_layers{{0.0, 3.0, 0.0, 0.0}, {3.0, 7.0, 40.0, 50.0}},
        split_layers{{0.0, 3.0, 50.0, 50.0}, {3.0, 7.0, -10.0, 5.0}},
        split_layers{{0.0, 3.0, 90.0, 90.0}, {3.0, 7.0, 40.0, 50.0}}}) {
    test::expect_stop_containing([&] { trace_collapse_line(layers, 5.0); }, boxes,
                                 "崩壊角データファイル(TNZITA.DAT)");
  }
}

}  // namespace
}  // namespace krq::tie_member
