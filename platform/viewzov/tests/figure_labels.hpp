// The labels of a figure against its drawing, measured as the viewer draws them: every text
// of a "K" command becomes the box its characters take on the page (the viewer's own glyph
// layout: start, angle, the CP932 width of each character, raised and lowered characters
// smaller and shifted), and that box must keep clear of every other label's box, of every
// line, curve, arrow and arrow head of the figure, and stay inside the figure's frame.
//
// The box of a character runs from its baseline up to 0.8 of its height (the height of
// digits, capitals and kanji in the viewer's type). A line along or under the baseline (the
// rule under a value label, a dimension line with its text standing on it) therefore touches
// the label and is no fault; a line through the characters is. A touch of 0.1 mm on any side
// is allowed for the rounding of figure units.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "krq/report/reader.hpp"
#include "krq/viewzov/figure_draw.hpp"

namespace krq::viewzov::test {

inline constexpr double label_body = 0.8;        // of the character height, above the baseline
inline constexpr double label_touch_mm = 0.1;    // allowed at every side of a label
inline constexpr double script_size = 0.6;       // raised and lowered characters, as painted
inline constexpr double raised_by = 0.4;         // of the character height
inline constexpr double lowered_by = 0.15;

// A label's box in its own frame: u along the baseline from its start, v upward.
struct LabelBox {
  std::string text;
  int line = 0;  // the "K" command's line in the file
  MmPoint origin;
  double ux = 1, uy = 0;  // along the baseline, on the page
  double nx = 0, ny = -1;  // toward the tops of the characters, on the page
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;

  double u(MmPoint p) const { return (p.x - origin.x) * ux + (p.y - origin.y) * uy; }
  double v(MmPoint p) const { return (p.x - origin.x) * nx + (p.y - origin.y) * ny; }
  MmPoint at(double a, double b) const {
    return {origin.x + a * ux + b * nx, origin.y + a * uy + b * ny};
  }
  std::array<MmPoint, 4> corners(double inset) const {
    return {at(u0 + inset, v0 + inset), at(u1 - inset, v0 + inset), at(u1 - inset, v1 - inset),
            at(u0 + inset, v1 - inset)};
  }
  // Whether the segment enters the box shrunk by the allowed touch (Liang-Barsky clipping in
  // the label's frame).
  bool crossed_by(MmPoint a, MmPoint b) const {
    const double au = u(a), av = v(a), du = u(b) - au, dv = v(b) - av;
    double t0 = 0, t1 = 1;
    const double lo_u = u0 + label_touch_mm, hi_u = u1 - label_touch_mm;
    const double lo_v = v0 + label_touch_mm, hi_v = v1 - label_touch_mm;
    if (lo_u >= hi_u || lo_v >= hi_v) return false;
    const double p[4] = {-du, du, -dv, dv};
    const double q[4] = {au - lo_u, hi_u - au, av - lo_v, hi_v - av};
    for (int k = 0; k < 4; ++k) {
      if (std::fabs(p[k]) < 1e-12) {
        if (q[k] <= 0) return false;
        continue;
      }
      const double r = q[k] / p[k];
      if (p[k] < 0) t0 = std::max(t0, r);
      else t1 = std::min(t1, r);
      if (t0 >= t1) return false;
    }
    return t1 - t0 > 1e-9;
  }
};

// Two boxes overlap when no axis of either separates them (shrunk by the allowed touch).
inline bool boxes_overlap(const LabelBox& a, const LabelBox& b) {
  const auto ca = a.corners(label_touch_mm), cb = b.corners(label_touch_mm);
  const double axes[4][2] = {{a.ux, a.uy}, {a.nx, a.ny}, {b.ux, b.uy}, {b.nx, b.ny}};
  for (const auto& ax : axes) {
    double amin = 1e300, amax = -1e300, bmin = 1e300, bmax = -1e300;
    for (const auto& p : ca) {
      const double d = p.x * ax[0] + p.y * ax[1];
      amin = std::min(amin, d);
      amax = std::max(amax, d);
    }
    for (const auto& p : cb) {
      const double d = p.x * ax[0] + p.y * ax[1];
      bmin = std::min(bmin, d);
      bmax = std::max(bmax, d);
    }
    if (amax <= bmin || bmax <= amin) return false;
  }
  return true;
}

// The label of one "K" command as the viewer lays out its characters; nullopt-like empty
// text when it draws none.
inline LabelBox label_of(const report::FigureCommand& k, int lines) {
  report::FigureRecord one;
  one.commands = {k};
  const FigureDrawing d = draw_figure(one, 0.0, 0.0, lines);
  LabelBox b;
  b.text = k.text;
  b.line = k.line;
  if (d.glyphs.empty()) return b;
  const FigureGlyph& first = d.glyphs.front();
  const double rad = first.angle * std::numbers::pi / 180.0;
  b.origin = first.baseline;
  b.ux = std::cos(rad);
  b.uy = -std::sin(rad);
  b.nx = b.uy;
  b.ny = -b.ux;
  b.u0 = b.v0 = 1e300;
  b.u1 = b.v1 = -1e300;
  for (const FigureGlyph& g : d.glyphs) {
    const double along = b.u(g.baseline);
    const bool small = g.shift != Shift::none;
    const double w = g.width_mm * (small ? script_size : 1.0);
    const double em = g.height_mm * (small ? script_size : 1.0);
    const double raise = g.shift == Shift::raised    ? raised_by * g.height_mm
                         : g.shift == Shift::lowered ? -lowered_by * g.height_mm
                                                     : 0.0;
    b.u0 = std::min(b.u0, along);
    b.u1 = std::max(b.u1, along + w);
    b.v0 = std::min(b.v0, raise);
    b.v1 = std::max(b.v1, raise + label_body * em);
  }
  return b;
}

struct Segment {
  MmPoint a, b;
  int line = 0;  // the command's line in the file
  char letter = 'L';
};

// Every fault of the figure's labels, one text a fault.
inline std::vector<std::string> label_faults(const report::FigureRecord& fig) {
  const int lines = fig.size_second > 0 ? fig.size_second : 67;
  std::vector<LabelBox> labels;
  std::vector<Segment> segments;
  // The frame: the largest rectangle of the figure, else the figure's box.
  report::FigureRecord whole_box;
  const FigureDrawing empty = draw_figure(whole_box, 0.0, 0.0, lines);
  double fx0 = 0, fy0 = 0, fx1 = empty.width_mm, fy1 = empty.height_mm, largest = -1;
  for (const report::FigureCommand& c : fig.commands) {
    if (c.letter == 'K') {
      LabelBox b = label_of(c, lines);
      if (b.u1 > b.u0) labels.push_back(std::move(b));
      continue;
    }
    report::FigureRecord one;
    one.commands = {c};
    const FigureDrawing d = draw_figure(one, 0.0, 0.0, lines);
    for (const FigureLine& l : d.lines) segments.push_back({l.from, l.to, c.line, c.letter});
    for (const FigureTriangle& t : d.triangles) {
      segments.push_back({t.a, t.b, c.line, c.letter});
      segments.push_back({t.b, t.c, c.line, c.letter});
      segments.push_back({t.c, t.a, c.line, c.letter});
    }
    if (c.letter == 'Q' && d.lines.size() == 4) {
      const MmPoint p = d.lines[0].from, q = d.lines[1].to;
      const double area = std::fabs((q.x - p.x) * (q.y - p.y));
      if (area > largest) {
        largest = area;
        fx0 = std::min(p.x, q.x);
        fx1 = std::max(p.x, q.x);
        fy0 = std::min(p.y, q.y);
        fy1 = std::max(p.y, q.y);
      }
    }
  }
  std::vector<std::string> out;
  // Every character of every label is drawn when the figure is drawn whole, not only when
  // each label is drawn alone.
  std::size_t alone = 0;
  for (const report::FigureCommand& c : fig.commands) {
    if (c.letter != 'K') continue;
    report::FigureRecord one;
    one.commands = {c};
    alone += draw_figure(one, 0.0, 0.0, lines).glyphs.size();
  }
  const std::size_t drawn = draw_figure(fig, 0.0, 0.0, lines).glyphs.size();
  if (drawn != alone) {
    out.push_back(fig.file + ": " + std::to_string(alone - drawn) + " of " + std::to_string(alone) +
                  " characters of its labels are not drawn");
  }
  auto say = [&](const LabelBox& l, const std::string& what) {
    std::ostringstream s;
    s << fig.file << ":" << l.line << " \"" << l.text << "\" " << what;
    out.push_back(s.str());
  };
  for (std::size_t i = 0; i < labels.size(); ++i) {
    const LabelBox& l = labels[i];
    for (const MmPoint& p : l.corners(label_touch_mm)) {
      if (p.x < fx0 || p.x > fx1 || p.y < fy0 || p.y > fy1) {
        say(l, "leaves the frame");
        break;
      }
    }
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      if (boxes_overlap(l, labels[j])) {
        say(l, "covers \"" + labels[j].text + "\" (line " + std::to_string(labels[j].line) + ")");
      }
    }
    for (const Segment& s : segments) {
      if (l.crossed_by(s.a, s.b)) {
        say(l, std::string("is crossed by the ") + s.letter + " of line " + std::to_string(s.line));
        break;
      }
    }
  }
  return out;
}

}  // namespace krq::viewzov::test
