/*
 * Filters what is drawn before it reaches a concrete surface: the public calls drop non-finite or
 * invisible input, cut lines to the picture and pass the rest to the do_ methods. Colour, pen mode
 * and line style are state that the caller sets beforehand. RecordingCanvas implements the do_
 * methods by appending items that carry that state, so its list keeps the drawing order.
 */
#include "krq/figures/canvas.hpp"

#include <cmath>

#include "krq/core/text_helpers.hpp"
#include "krq/figures/view.hpp"

namespace krq::figures {

namespace {

// A margin around the picture, so that a line along its edge keeps its ends.
constexpr double kClipMargin = 2;

// Liang-Barsky clipping against [lo, hi] in both directions; false when nothing is left.
bool clip(double& x1, double& y1, double& x2, double& y2, double xlo, double ylo, double xhi,
          double yhi) {
  double t0 = 0, t1 = 1;
  const double dx = x2 - x1, dy = y2 - y1;
  // Each edge is the condition p·t <= q along the line; a negative q means that the start lies
  // outside that edge.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x1 - xlo, xhi - x1, y1 - ylo, yhi - y1};
  for (int i = 0; i < 4; ++i) {
    // Parallel to this edge, so there is no crossing to divide for.
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    // From x = -10 to 10 against -2: p = -20, q = -8, r = 0.4, and the start moves to -10 + 0.4 ×
    // 20 = -2.
    const double r = q[i] / p[i];
    if (p[i] < 0) {
      if (r > t1) return false;
      if (r > t0) t0 = r;
    } else {
      if (r < t0) return false;
      if (r < t1) t1 = r;
    }
  }
  const double ax = x1 + t0 * dx, ay = y1 + t0 * dy;
  const double bx = x1 + t1 * dx, by = y1 + t1 * dy;
  x1 = ax;
  y1 = ay;
  x2 = bx;
  y2 = by;
  return true;
}

// Must be tested before clip, whose comparisons are all false for a NaN and would let it through.
bool finite(double a, double b) { return std::isfinite(a) && std::isfinite(b); }

}  // namespace

void Canvas::clear() {
  colour_ = kWhite;
  pen_ = PenMode::copy;
  style_ = LineStyle::solid;
  do_clear();
}

void Canvas::line(double x1, double y1, double x2, double y2) {
  if (!finite(x1, y1) || !finite(x2, y2)) return;
  if (!clip(x1, y1, x2, y2, -kClipMargin, -kClipMargin, width() + kClipMargin,
            height() + kClipMargin))
    return;
  do_line(x1, y1, x2, y2);
}

void Canvas::circle(double x, double y, double radius) {
  if (!finite(x, y)) return;
  if (x + radius < 0 || y + radius < 0 || x - radius > width() || y - radius > height()) return;
  do_circle(x, y, radius);
}

void Canvas::text(double x, double y, std::string_view text) {
  if (!finite(x, y)) return;
  // The position is the upper left corner of the text, so the width decides whether its end still
  // reaches into the picture.
  const double w = core::CWidth(text, CharHeight());
  if (x + w <= 0 || y + CharHeight() <= 0 || x >= width() || y >= height()) return;
  do_text(x, y, text);
}

DrawnItem RecordingCanvas::item(DrawnItem::Kind kind) const {
  DrawnItem i;
  i.kind = kind;
  i.colour = colour();
  i.pen = pen_mode();
  i.style = line_style();
  return i;
}

void RecordingCanvas::do_clear() { items.push_back(item(DrawnItem::Kind::clear)); }

void RecordingCanvas::do_line(double x1, double y1, double x2, double y2) {
  DrawnItem i = item(DrawnItem::Kind::line);
  i.x1 = x1;
  i.y1 = y1;
  i.x2 = x2;
  i.y2 = y2;
  items.push_back(i);
}

void RecordingCanvas::do_circle(double x, double y, double radius) {
  DrawnItem i = item(DrawnItem::Kind::circle);
  i.x1 = x;
  i.y1 = y;
  // The radius travels in x2.
  i.x2 = radius;
  items.push_back(i);
}

void RecordingCanvas::do_text(double x, double y, std::string_view text) {
  DrawnItem i = item(DrawnItem::Kind::text);
  i.x1 = x;
  i.y1 = y;
  i.text = std::string(text);
  items.push_back(i);
}

std::vector<DrawnItem> RecordingCanvas::of_kind(DrawnItem::Kind kind) const {
  std::vector<DrawnItem> out;
  for (const auto& i : items)
    if (i.kind == kind) out.push_back(i);
  return out;
}

std::vector<std::string> RecordingCanvas::texts() const {
  std::vector<std::string> out;
  for (const auto& i : items)
    if (i.kind == DrawnItem::Kind::text) out.push_back(i.text);
  return out;
}

}  // namespace krq::figures
