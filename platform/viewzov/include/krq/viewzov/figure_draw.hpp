// A figure's drawing commands as page geometry in millimetres. The figure's box is 46
// full-width columns wide and as many lines high as its size line says; a figure unit is
// 1/100 of a line (0.04 mm), counted from the box's top-left corner with y downward, and
// everything is clipped to the box.
//   Q, L   rectangle and line; style 0 solid, 1 dashed, 2 dotted, 3 dash-dot; width n is
//          n × 0.1 mm
//   K      text: (x, y) is the lower-left corner of its box, turned counter-clockwise by its
//          angle as seen on the page; the characters stand on a baseline text_lift_mm above
//          that edge; a one-byte character is w/2 wide, a two-byte one w, and h high; "\U"
//          and "\D" raise or lower the next character
//   Y      arrow with a head of length a and half-width b at its end (s = 2: at both ends)
//   P      filled triangle
//   #      the name of the curve that follows: not drawn
// A damaged figure never makes the drawing run away: coordinates far outside the box,
// sizes and texts are bounded.
#pragma once

#include <string>
#include <vector>

#include "krq/report/reader.hpp"
#include "krq/viewzov/text.hpp"

namespace krq::viewzov {

enum class LineStyle { solid, dashed, dotted, dash_dot };

struct MmPoint {
  double x = 0.0;
  double y = 0.0;
};

struct FigureLine {
  MmPoint from, to;
  LineStyle style = LineStyle::solid;
  double width_mm = 0.1;
};

struct FigureTriangle {
  MmPoint a, b, c;
};

struct FigureGlyph {
  MmPoint baseline;     // start of the character's baseline
  double angle = 0.0;   // degrees, counter-clockwise as seen on the page
  double width_mm = 0.0;
  double height_mm = 0.0;
  std::string utf8;
  Shift shift = Shift::none;
};

struct FigureDrawing {
  double left_mm = 0.0, top_mm = 0.0, width_mm = 0.0, height_mm = 0.0;  // the clip box
  std::vector<FigureLine> lines;
  std::vector<FigureTriangle> triangles;  // filled
  std::vector<FigureGlyph> glyphs;
};

inline constexpr double arrow_line_width_mm = 0.2;
// How far the baseline of a figure text stands above the lower edge of its box: the clear
// gap a draughtsman leaves (0.3 mm) and half of the widest line set along a text (0.3 mm).
inline constexpr double text_lift_mm = 0.45;

// The drawing of a figure whose box has its top-left corner at (left_mm, top_mm) and is
// `lines` lines high.
FigureDrawing draw_figure(const report::FigureRecord& figure, double left_mm, double top_mm,
                          int lines);

}  // namespace krq::viewzov
