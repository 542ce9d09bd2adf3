// Figure files (*.PZK) and the report figure helpers.
//
// Line 1 is the file's own name, two blanks and the caption; line 2 the size line "46 h";
// then one drawing command a line, the letter in column 1 and a blank:
//   Q x1 y1 x2 y2 style width        rectangle
//   L x1 y1 x2 y2 style width        line
//   K x y w h angle s                text box, followed by one line holding the text
//   Y x1 y1 x2 y2 a b s              arrow
//   P x1 y1 x2 y2 x3 y3 s            filled triangle
//   #   name                         the curve whose lines follow
// Coordinates are integer figure units ("%4d"); values computed as reals are truncated
// toward zero when written. A real that is not finite or does not fit an integer unit
// stops the program with an error box naming the file.
//
// Texts may raise or lower single characters with "\U" and "\D" ("kN/m\U2").
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "krq/report/output_file.hpp"

namespace krq::report {

struct PaperPoint {
  double x = 0.0;
  double y = 0.0;
};

// X = (dx·c + dy·s)·k + ox, Y = (dy·c − dx·s)·k + oy with dx = x − x0, dy = y − y0.
PaperPoint paper_transform(double x, double y, double x0, double y0, double c, double s, double k,
                           double ox, double oy);
// The same with a scale of its own for each axis.
PaperPoint paper_transform_xy(double x, double y, double x0, double y0, double c, double s,
                              double kx, double ky, double ox, double oy);

// What the helpers read; each figure sets it before it draws.
struct FigureLayout {
  int frame_left_x = 0;
  int caption_strip_x = 0;
  int frame_right_x = 0;
  int frame_first_y = 0;
  int caption_rule_y = 0;
  int frame_second_y = 0;
  double turn_cos = 1.0;  // of the figure's turn, from degrees × π / 180
  double turn_sin = 0.0;
  double turn_origin_x = 0.0;
  double turn_origin_y = 0.0;
  int cw = 0;  // character width and height of labels
  int ch = 0;
  double text_angle = 0.0;  // degrees

  // Cosine and sine of the turn from degrees × π / 180 (90° gives a cosine of about
  // 6.1e-17, not 0, and the written points follow it).
  void set_turn(double degrees, double origin_x, double origin_y);
};

// The A4 page upright: frame 0..3900 across and 0..5900 down, the caption below a rule at
// 300, labels of 60 × 60 units.
FigureLayout upright_page_layout();
// The A4 page on its side: the figure drawn 0..5900 across and turned a quarter onto the
// page, the caption in a strip at 300, labels of 60 × 60 units written turned.
FigureLayout turned_page_layout();

// The box of the previous value label: x from x1 to x2, largest y y2.
struct LabelBox {
  double x1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
};

struct IntPoint {
  int x = 0;
  int y = 0;
};

class Figure : public OutputFile {
 public:
  // Size line gap: "46 67" or, as the moment diagrams and the pile-reaction report write
  // it, "46  64" ("46  %2d").
  enum class SizeGap { one_blank, two_blanks };

  // Starts the figure: head line "NAME  caption" (the name alone without a caption) and
  // the size line "46" and height.
  Figure(std::string name, std::string_view caption, int height,
         SizeGap gap = SizeGap::one_blank, std::filesystem::path folder = ".");

  FigureLayout& layout() { return layout_; }
  const FigureLayout& layout() const { return layout_; }

  // A real as a figure unit: truncated toward zero; not finite or beyond the integer range:
  // error box naming the file.
  int unit(double v) const;

  // "Q %4d %4d %4d %4d %d %d".
  void rect(double x1, double y1, double x2, double y2, int style, int width);
  // "L %4d %4d %4d %4d %d %d".
  void line_cmd(double x1, double y1, double x2, double y2, int style, int width);
  // "K %4d %4d %4d %4d %4d %d" and the text line.
  void text(double x, double y, double w, double h, double angle, int s, std::string_view utf8);
  // "Y %4d %4d %4d %4d %d %d %d".
  void arrow(double x1, double y1, double x2, double y2, int a, int b, int s);
  // "P %4d %4d %4d %4d %4d %4d %d".
  void triangle(double x1, double y1, double x2, double y2, double x3, double y3, int s);
  // "#   name".
  void curve_name(std::string_view utf8);
  // The text line that follows a "K" written with line() in a format of its own.
  void text_line(std::string_view utf8);

  // The turned paper point of a point of the drawing plane (paper_transform with the
  // layout's turn, x0 = y0 = 0, k = 1).
  PaperPoint turned(double x, double y) const;
  // The same, in whole figure units.
  IntPoint turned_unit(IntPoint p) const;
  // "L" between two points of the drawing plane, both turned.
  void plane_line(IntPoint a, IntPoint b, int style, int width = 2);

  // The frame and the caption: "Q" frame, the caption rule (across at the caption-rule y,
  // or along the caption strip when turned) and the caption box 150 by 150.
  void draw_figure_frame(std::string_view caption, bool turned_caption);
  // "L %4d %4d %4d %4d 0 2" between two turned points.
  void draw_world_line(IntPoint from, IntPoint to);
  // The water-level mark at (x, y): a triangle standing on its apex at the level, its base
  // 50 above, and three shortening rules under the level; every line turned.
  void draw_water_level_mark(double x, double y);
  // A value label for the point (px, py), placed at (qx, qy) or, when that is the point
  // itself, beside it (side 0 right, 1 left), moved down below the previous label when they
  // overlap, with its leader; a second text stacked under the first when text2 differs from
  // text1. nchar: the printed length in half-width characters.
  void draw_value_label(std::string_view text1, std::string_view text2, int px, int py, int qx,
                        int qy, int nchar, int side);
  // Starts a labelling pass: the previous box becomes all zeros.
  void reset_labels() { previous_label_ = LabelBox{}; }
  // What the value labels of the figure took in the drawing plane (before the turn), for
  // texts placed after them: each label's box (both texts) and its leader's arm and link.
  struct PlaneArea {
    double x1, y1, x2, y2;
  };
  const std::vector<PlaneArea>& value_label_boxes() const { return value_label_boxes_; }
  const std::vector<PlaneArea>& value_label_leaders() const { return value_label_leaders_; }
  const LabelBox& previous_label() const { return previous_label_; }

 private:
  FigureLayout layout_;
  LabelBox previous_label_;
  std::vector<PlaneArea> value_label_boxes_;
  std::vector<PlaneArea> value_label_leaders_;  // segments: from (x1, y1) to (x2, y2)
  void turned_line(double x1, double y1, double x2, double y2);
};

// The cubic through four points, evaluated at x: the smooth curve of a moment or
// displacement table between its rows. Abscissae must differ.
double interpolate_lagrange4(const double x[4], const double y[4], double x_at);

// Whether the segment from (ax, ay) to (bx, by) runs through the inside of the box from
// (x1, y1) to (x2, y2), x1 < x2 and y1 < y2, clipped against it: one that only touches an
// edge or a corner does not. Label placement uses it to keep texts off the lines.
bool segment_enters_box(double ax, double ay, double bx, double by, double x1, double y1,
                        double x2, double y2);

}  // namespace krq::report
