/*
 * Writes a figure file as text commands, one letter and its integers per line, through the line
 * and raw_line calls of OutputFile. The basic commands take paper coordinates and truncate them in
 * unit(). The turned and label drawing first passes its points through the turn held in layout_,
 * so the layout must be set before such drawing starts. Value labels also depend on their order,
 * because each one is placed with regard to the label before it. The free functions at the end
 * provide page layouts, a clipping test and an interpolation.
 */
#include "krq/report/figure.hpp"

#include <cmath>
#include <limits>

#include "krq/platform/cp932.hpp"

namespace krq::report {

namespace {
constexpr double pi = 3.14159265358979323846;
}

PaperPoint paper_transform(double x, double y, double x0, double y0, double c, double s, double k,
                           double ox, double oy) {
  return paper_transform_xy(x, y, x0, y0, c, s, k, k, ox, oy);
}

PaperPoint paper_transform_xy(double x, double y, double x0, double y0, double c, double s,
                              double kx, double ky, double ox, double oy) {
  const double dx = x - x0;
  const double dy = y - y0;
  // Shifts to the origin (x0, y0), turns by the angle whose cosine and sine are c and s, scales,
  // then moves to (ox, oy). The scales act after the turn, so kx and ky belong to the paper axes,
  // not to those of the drawing.
  return {(dx * c + dy * s) * kx + ox, (dy * c - dx * s) * ky + oy};
}

void FigureLayout::set_turn(double degrees, double origin_x, double origin_y) {
  turn_cos = std::cos(degrees * pi / 180.0);
  turn_sin = std::sin(degrees * pi / 180.0);
  turn_origin_x = origin_x;
  turn_origin_y = origin_y;
}

Figure::Figure(std::string name, std::string_view caption, int height, SizeGap gap,
               std::filesystem::path folder)
    : OutputFile(std::move(name), std::move(folder)) {
  if (caption.empty()) line("%s", this->name());
  else line("%s  %s", this->name(), caption);
  // The two styles differ by one blank for a two-digit height: 67 gives "46  67" or "46 67".
  if (gap == SizeGap::two_blanks) line("46  %2d", height);
  else line("46 %d", height);
}

int Figure::unit(double v) const {
  // Truncation toward zero, as the figures have always been written; a value that no
  // integer unit can hold is a fault of the figure, never a wrapped-around number.
  const double t = std::trunc(v);
  // The range has to be tested before the cast, since converting a double outside the range of int
  // is undefined. Both limits are exact as doubles. 12.9 becomes 12 and -0.9 becomes 0.
  if (!std::isfinite(v) || t < static_cast<double>(std::numeric_limits<int>::min()) ||
      t > static_cast<double>(std::numeric_limits<int>::max())) {
    fail("の図の座標値が整数で表せません.");
  }
  return static_cast<int>(t);
}

void Figure::rect(double x1, double y1, double x2, double y2, int style, int width) {
  line("Q %4d %4d %4d %4d %d %d", unit(x1), unit(y1), unit(x2), unit(y2), style, width);
}

void Figure::line_cmd(double x1, double y1, double x2, double y2, int style, int width) {
  line("L %4d %4d %4d %4d %d %d", unit(x1), unit(y1), unit(x2), unit(y2), style, width);
}

void Figure::text(double x, double y, double w, double h, double angle, int s,
                  std::string_view utf8) {
  // A K command takes two lines, and its text must follow directly, so nothing may be written
  // between them.
  line("K %4d %4d %4d %4d %4d %d", unit(x), unit(y), unit(w), unit(h), unit(angle), s);
  text_line(utf8);
}

void Figure::arrow(double x1, double y1, double x2, double y2, int a, int b, int s) {
  line("Y %4d %4d %4d %4d %d %d %d", unit(x1), unit(y1), unit(x2), unit(y2), a, b, s);
}

void Figure::triangle(double x1, double y1, double x2, double y2, double x3, double y3, int s) {
  line("P %4d %4d %4d %4d %4d %4d %d", unit(x1), unit(y1), unit(x2), unit(y2), unit(x3), unit(y3),
       s);
}

void Figure::curve_name(std::string_view utf8) { line("#   %s", utf8); }

void Figure::text_line(std::string_view utf8) { raw_line(platform::to_cp932(utf8)); }

PaperPoint Figure::turned(double x, double y) const {
  return paper_transform(x, y, 0.0, 0.0, layout_.turn_cos, layout_.turn_sin, 1.0,
                         layout_.turn_origin_x, layout_.turn_origin_y);
}

IntPoint Figure::turned_unit(IntPoint p) const {
  const PaperPoint t = turned(p.x, p.y);
  // The ends are truncated here already; the second unit() in line_cmd leaves whole numbers
  // unchanged.
  return {unit(t.x), unit(t.y)};
}

void Figure::plane_line(IntPoint a, IntPoint b, int style, int width) {
  const IntPoint ta = turned_unit(a);
  const IntPoint tb = turned_unit(b);
  line_cmd(ta.x, ta.y, tb.x, tb.y, style, width);
}

void Figure::draw_figure_frame(std::string_view caption, bool turned_caption) {
  const FigureLayout& l = layout_;
  // The frame and its caption are given in paper coordinates and do not go through the turn. Only
  // the caption depends on turned_caption: an upright one uses caption_rule_y, a turned one
  // caption_strip_x, so the layout must have the matching member set.
  line("Q %4d %4d %4d %4d 0 3", l.frame_left_x, l.frame_first_y, l.frame_right_x,
       l.frame_second_y);
  // The caption box is 150 by 150: 75 is half of it, 225 one and a half times.
  if (!turned_caption) {
    line("L %4d %4d %4d %4d 0 3", l.frame_left_x, l.caption_rule_y, l.frame_right_x,
         l.caption_rule_y);
    line("K %4d %4d %4d %4d 0 3", l.frame_left_x + 100, l.caption_rule_y - 75, 150, 150);
  } else {
    line("L %4d %4d %4d %4d 0 3", l.caption_strip_x, l.frame_first_y, l.caption_strip_x,
         l.frame_second_y);
    line("K %4d %4d %4d %4d 90 3", l.frame_left_x + 225, l.frame_first_y - 100, 150, 150);
  }
  text_line(caption);
}

void Figure::turned_line(double x1, double y1, double x2, double y2) {
  const PaperPoint a = turned(x1, y1);
  const PaperPoint b = turned(x2, y2);
  line("L %4d %4d %4d %4d 0 2", unit(a.x), unit(a.y), unit(b.x), unit(b.y));
}

void Figure::draw_world_line(IntPoint from, IntPoint to) {
  turned_line(from.x, from.y, to.x, to.y);
}

void Figure::draw_water_level_mark(double x, double y) {
  // A triangle 50 wide and 50 high with its tip at (x, y), then three strokes beyond the tip, 150,
  // 100 and 50 long. All go through turned_line, so the mark turns with the page.
  turned_line(x, y, x - 25, y - 50);
  turned_line(x - 25, y - 50, x + 25, y - 50);
  turned_line(x + 25, y - 50, x, y);
  turned_line(x - 75, y + 10, x + 75, y + 10);
  turned_line(x - 50, y + 20, x + 50, y + 20);
  turned_line(x - 25, y + 30, x + 25, y + 30);
}

void Figure::draw_value_label(std::string_view text1, std::string_view text2, int px, int py,
                              int qx, int qy, int nchar, int side) {
  // Draws text1 on one side of a rule and text2 on the other, with a leader from the point (px,
  // py). Equal texts are printed once. All positions are worked out before the turn, which is
  // applied only when a command is written.
  const double cw = layout_.cw;
  const double ch = layout_.ch;
  const double length = 0.5 * nchar * ch;  // each printed character is half a height long
  const bool two = platform::to_cp932(text1) != platform::to_cp932(text2);

  double lx = qx;
  double ly = qy;
  // A label position equal to the point means that the place is chosen here. With ch 60 and nchar
  // 8 the length is 240, so for px 1000 the label starts at 1090 on side 0 and at 670 on the other
  // side.
  if (qx == px && qy == py) {
    lx = side == 0 ? px + 1.5 * ch : px - 1.5 * ch - length;
    ly = py;
  }

  // Moved down below the previous label when a corner of the new box lies within the
  // previous box's x range and at or above its lower edge.
  const double x_corners[2] = {lx, lx + length};
  const double y_corners[2] = {ly - 1.5 * cw, two ? ly + 1.5 * cw : ly};
  const LabelBox& prev = previous_label_;
  bool x_hit = false;
  bool y_hit = false;
  for (double x : x_corners) x_hit = x_hit || (x >= prev.x1 && x <= prev.x2);
  for (double y : y_corners) y_hit = y_hit || (y <= prev.y2);
  // One and a half cw brings the upper edge of the new box onto the lower edge of the previous
  // one: with cw 60 and prev.y2 500, ly becomes 590 and the box starts at 500.
  if (x_hit && y_hit) ly = prev.y2 + 1.5 * cw;
  // Stored after the move, so that the next label is compared with the place where this one really
  // stands.
  previous_label_ = LabelBox{lx, lx + length, two ? ly + 1.5 * cw : ly};

  const int angle = unit(layout_.text_angle);
  const PaperPoint t1 = turned(lx, ly - 0.25 * cw);
  line("K %4d %4d %4d %4d %4d 2", unit(t1.x), unit(t1.y), layout_.cw, layout_.ch, angle);
  text_line(text1);

  double arm_from = 0.0;
  double arm_to = 0.0;
  double rule_start = 0.0;
  if (side == 0) {
    turned_line(lx, ly, lx + length, ly);
    // The leader has two parts: a level arm at py, leaving half a ch free at the point and before
    // the label, then a stroke to the near end of the rule. For px 1000, lx 1090 and ch 60 the arm
    // runs from 1030 to 1060. The stroke slants only when ly differs from py.
    arm_from = px + 0.5 * ch;
    arm_to = lx - 0.5 * ch;
    rule_start = lx;
  } else {
    turned_line(lx + length, ly, lx, ly);
    arm_from = px - 0.5 * ch;
    arm_to = lx + length + 0.5 * ch;
    rule_start = lx + length;
  }
  turned_line(arm_from, py, arm_to, py);
  turned_line(arm_to, py, rule_start, ly);
  // Boxes and leaders are recorded in coordinates before the turn, so anything compared with them
  // must be in those coordinates too.
  value_label_boxes_.push_back({lx, ly - 1.5 * cw, lx + length, two ? ly + 1.5 * cw : ly});
  value_label_leaders_.push_back({arm_from, static_cast<double>(py), arm_to, static_cast<double>(py)});
  value_label_leaders_.push_back({arm_to, static_cast<double>(py), rule_start, ly});

  if (two) {
    const PaperPoint t2 = turned(lx, ly + cw + 0.25 * cw);
    line("K %4d %4d %4d %4d %4d 2", unit(t2.x), unit(t2.y), layout_.cw, layout_.ch, angle);
    text_line(text2);
  }
}

FigureLayout upright_page_layout() {
  FigureLayout l;
  l.frame_left_x = 0;
  l.frame_right_x = 3900;
  l.frame_first_y = 0;
  l.caption_rule_y = 300;
  l.frame_second_y = 5900;
  // A turn of 0 degrees about a zero origin leaves points as they are. Only caption_rule_y is set
  // for the caption, so this layout goes with an upright caption.
  l.set_turn(0.0, 0.0, 0.0);
  l.cw = 60;
  l.ch = 60;
  l.text_angle = 0.0;
  return l;
}

FigureLayout turned_page_layout() {
  FigureLayout l;
  l.frame_left_x = 0;
  l.caption_strip_x = 300;
  l.frame_right_x = 3900;
  l.frame_first_y = 5900;
  l.frame_second_y = 0;
  // With 90 degrees and this origin a point (x, y) lands at (y, 5900 - x): (1000, 200) goes to
  // (200, 4900).
  l.set_turn(90.0, 0.0, 5900.0);
  l.cw = 60;
  l.ch = 60;
  l.text_angle = 90.0;
  return l;
}

bool segment_enters_box(double ax, double ay, double bx, double by, double x1, double y1,
                        double x2, double y2) {
  // A segment whose ends both lie on or beyond one side of the box cannot run through its
  // inside: most lines of a figure are far from the label tried and need no clipping.
  if ((ax <= x1 && bx <= x1) || (ax >= x2 && bx >= x2) || (ay <= y1 && by <= y1) ||
      (ay >= y2 && by >= y2)) {
    return false;
  }
  double t0 = 0.0, t1 = 1.0;
  const double dx = bx - ax, dy = by - ay;
  // Clips the segment against the four sides, keeping the part from t0 to t1 that is still inside.
  // Needs x1 < x2 and y1 < y2. For the box 0 to 10 both ways and the segment (-5, 5) to (5, 5),
  // the left side raises t0 to 0.5 and t1 stays 1, so it enters.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {ax - x1, x2 - ax, ay - y1, y2 - ay};
  for (int k = 0; k < 4; ++k) {
    if (std::fabs(p[k]) < 1e-12) {
      // Parallel to this side: inside its band or not at all.
      if (q[k] <= 0.0) return false;
      continue;
    }
    const double t = q[k] / p[k];
    if (p[k] < 0.0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
    // An empty or single-point remainder does not count, so a segment that only touches a corner
    // is not taken as entering.
    if (t0 >= t1) return false;
  }
  return true;
}

double interpolate_lagrange4(const double x[4], const double y[4], double x_at) {
  // Value at x_at of the cubic through the four points. The x values must all differ, or a
  // division by zero follows. For x 0, 1, 2, 3 with y 0, 1, 8, 27, the value at 1.5 is 3.375.
  double sum = 0.0;
  for (int i = 0; i < 4; ++i) {
    double term = y[i];
    for (int j = 0; j < 4; ++j) {
      if (j != i) term *= (x_at - x[j]) / (x[i] - x[j]);
    }
    sum += term;
  }
  return sum;
}

}  // namespace krq::report
