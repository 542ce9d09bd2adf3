// Geometry shared by the pile figures: the scale of a moment diagram's axes, the dimension
// labels of a dimension chain, the ground symbol and the two fixed drawings of the
// pile-footing joint.
#pragma once

#include <array>

#include <filesystem>
#include <vector>

#include "krq/report/figure.hpp"

namespace krq::pile_reaction_report {

// An axis of a moment diagram: ticks every step, count ticks on each side of zero, so that
// it runs from -range to range over 3600 figure units starting at x 250.
struct axis_scale {
  double step = 0.0;
  int count = 0;
  double range() const { return step * count; }
  double units_per_value() const { return 3600.0 / (2.0 * range()); }
};

// The first step of 0.1, 0.2, 0.25, 0.5, 1, 2, 2.5, 5, 10 ... whose next multiple above the
// largest magnitude lies within five steps; three, four or five ticks a side.
axis_scale moment_axis_scale(double largest);

// The depth the diagram spans: the last row's depth raised to the next multiple of 10 m.
double moment_depth_extent(double last_depth);

// The ground symbol at (x, y): nine hatching strokes and six strokes of the slope,
// every point turned about (x, y) by the angle in degrees.
void ground_symbol(report::Figure& fig, double x, double y, double angle);

// A piece of a dimension chain: its length (m), where it starts on paper and the paper y of
// the dimension line.
struct dimension_piece {
  double length = 0.0;
  double x = 0.0;
  double y = 0.0;
};

// The level (1 to 4) each label takes: the lowest of 1, 2, 3 at which no label already
// placed on that level ends at or beyond its start, else 4. k: figure units per metre.
std::vector<int> dimension_label_levels(const std::vector<dimension_piece>& pieces, double k);

// The box a text covers on paper (y downward): x1 < x2, y1 < y2; its lower edge, the side
// its characters stand on, is y2 (angle 0) or x2 (angle 90).
struct text_box {
  double x1 = 0.0;
  double y1 = 0.0;
  double x2 = 0.0;
  double y2 = 0.0;
  int angle = 0;
  static constexpr int no_text = -1;  // the angle of a box that holds no characters (an arrowhead)
};

// The box of a text written "K x y size size angle" with its baseline starting at (x, y):
// columns half-width characters of size / 2 each; angle 0 runs right, 90 runs up (the
// characters' tops to the left).
text_box label_box(double x, double y, int size, double columns, int angle);

// What a figure's labels may not cover: the labels already written and the heads of its
// arrows, and what they keep a clear gap from: its lines. A line may run along a label's
// lower edge, off which the viewer lifts the characters by that gap; on the other sides it
// keeps line_clearance away. A new label that would cover one moves along its own line, by
// its height at a time, to the nearest free place.
inline constexpr double line_clearance = 14.0;  // figure units: 0.3 mm, half a line, the ink's reach
// From the ink of a text to a line's edge: the clear gap of 0.3 mm.
inline constexpr double ink_clearance = 7.5;
// How far the viewer sets the characters' baseline above the lower edge of their box (0.45
// mm), and how high the ink of digits reaches above it, as a part of the box's height.
inline constexpr double baseline_lift = 11.25;
inline constexpr double digit_height = 0.78;
inline constexpr double letter_height = 0.76;  // the pile's letter Ｐ and a digit after it
class label_space {
 public:
  void take(const text_box& b) { taken_.push_back(b); }
  // The heads of an arrow "Y" from (x1, y1) to (x2, y2): head length a, half width b, at
  // the second end and, with s = 2, at the first too.
  void take_arrow_heads(double x1, double y1, double x2, double y2, double a, double b, int s);
  // A line of the figure that later labels keep off.
  // half_width: half the line's stroke, 0.1 mm unless it is a hairline.
  void take_line(double x1, double y1, double x2, double y2, double half_width = 2.5) {
    lines_.push_back({x1, y1, x2, y2, half_width});
  }
  bool free(const text_box& b) const;
  // Whether the ink of an upright text of the given size, the box (x1, y1)-(x2, y2), keeps
  // clear of the texts taken (by a character's width along one line) and of every line's edge
  // by ink_clearance.
  bool ink_free(double x1, double y1, double x2, double y2, int size) const;
  // Whether the segment runs into a text taken.
  bool crosses_text(double x1, double y1, double x2, double y2) const;
  // The nearest free place for the box, moved sideways by whole steps of step_x and upward
  // by whole steps of step_y (at most `rises`); the box itself when none is free. The box
  // returned is taken.
  text_box place_near(const text_box& b, double step_x, double step_y, int rises);
  // The shift in y (0, then -step, +step, -2 step, ... or only upward when up_only) that
  // leaves the box clear of everything taken; the shifted box is taken.
  double place(const text_box& b, double step, bool up_only = false);
  const std::vector<text_box>& taken() const { return taken_; }

 private:
  std::vector<text_box> taken_;
  std::vector<std::array<double, 5>> lines_;  // x1, y1, x2, y2, half the stroke
};

// Writes the labels of a dimension chain, each the piece's length "%1.3lf" centred on the
// piece and 35 units above its line, clear of the arrowheads, 75 units higher a level;
// with a label space, a label that would still cover another moves further up.
void place_dimension_labels(report::Figure& fig, const std::vector<dimension_piece>& pieces,
                            double k, label_space* space = nullptr);

// The fixed drawings of the joint chapters: KFK_ZU.PZK (allowable stress) and GKT_ZU.PZK
// (limit state), written into folder.
void write_joint_figure_allowable(const std::filesystem::path& folder);
void write_joint_figure_limit_state(const std::filesystem::path& folder);

}  // namespace krq::pile_reaction_report
