// The labels of a figure against its drawing, measured as the viewer draws them: every text
// of a "K" command becomes the box its characters take on the page (the viewer's own glyph
// layout: start, lift off the box's edge, angle, the CP932 width of each character, raised
// and lowered characters smaller and shifted), and that box must keep clear of every other
// label's box, keep a draughtsman's gap (label_gap_mm) from every line, curve, arrow and
// arrow head of the figure, its own leader included, and stay inside the figure's frame.
//
// The box of a character runs from the lowest to the highest point of its ink. Without a
// measure of the viewer's type (set_glyph_ink) a character is taken from its baseline up
// to 0.8 of its height, the height of digits, capitals and kanji.
//
// Where a figure family names them, two more rules hold: a level label stands at its line
// (a line along the label's lower edge, within level_tolerance_mm of it, under the label, or
// where a level close above leaves no room, just over the label hung under it), and a
// dimension value stands beside its arrow between its ends, or at the end of a leader from
// the arrow where the dimension is too short for it.
#pragma once

#include <algorithm>
#include <array>
#include <functional>
#include <regex>
#include <cmath>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "krq/report/reader.hpp"
#include "krq/viewzov/figure_draw.hpp"

namespace krq::viewzov::test {

inline constexpr double label_body = 0.8;        // of the character height, above the baseline
inline constexpr double label_touch_mm = 0.1;    // two labels may touch by this much
inline constexpr double label_gap_mm = 0.3;      // from a text's ink to a line's edge
inline constexpr double level_tolerance_mm = 0.8;
inline constexpr double dimension_reach_mm = 10.0;  // a dimension value from its arrow
inline constexpr double script_size = 0.6;       // raised and lowered characters, as painted
inline constexpr double raised_by = 0.4;         // of the character height
inline constexpr double lowered_by = 0.15;

// The ink of one character in the viewer's type, as fractions of its height: from the
// lowest point (negative below the baseline) to the highest.
struct GlyphInk {
  double bottom = 0.0;
  double top = label_body;
};
inline std::function<GlyphInk(const std::string& utf8)>& glyph_ink() {
  static std::function<GlyphInk(const std::string&)> f;
  return f;
}
inline void set_glyph_ink(std::function<GlyphInk(const std::string&)> f) { glyph_ink() = std::move(f); }
// Measures every character in the viewer's own type from here on (defined by the window
// tests, which know that type).
void measure_in_the_viewers_type();

// A label's box in its own frame: u along the baseline from its start, v upward.
struct LabelBox {
  std::string text;
  int line = 0;  // the "K" command's line in the file
  MmPoint origin;
  double ux = 1, uy = 0;  // along the baseline, on the page
  double nx = 0, ny = -1;  // toward the tops of the characters, on the page
  double u0 = 0, u1 = 0, v0 = 0, v1 = 0;
  double k_v = 0;  // the lower edge of the "K" box, below the baseline by the viewer's lift
  double em = 0;   // the height of its characters
  // The words of the text, the runs of inked characters between blanks, each with its own
  // box: a line may pass through the blanks between them (the pile figure's level label
  // leaves room for the dimension arrow that way).
  struct Run {
    double u0, u1, v0, v1;
  };
  std::vector<Run> runs;
  LabelBox word(const Run& r) const {
    LabelBox w = *this;
    w.u0 = r.u0;
    w.u1 = r.u1;
    w.v0 = r.v0;
    w.v1 = r.v1;
    w.runs.clear();
    return w;
  }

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
  // The distance from the ink to the segment (0 when it runs through it).
  double distance_to(MmPoint a, MmPoint b) const {
    const double au = u(a), av = v(a), bu = u(b), bv = v(b);
    auto inside = [&](double pu, double pv) { return pu >= u0 && pu <= u1 && pv >= v0 && pv <= v1; };
    if (inside(au, av) || inside(bu, bv)) return 0.0;
    // The segment against each side of the box.
    auto seg_seg = [](double p1u, double p1v, double p2u, double p2v, double q1u, double q1v,
                      double q2u, double q2v) {
      auto cross = [](double ou, double ov, double au_, double av_, double bu_, double bv_) {
        return (au_ - ou) * (bv_ - ov) - (av_ - ov) * (bu_ - ou);
      };
      const double d1 = cross(q1u, q1v, q2u, q2v, p1u, p1v), d2 = cross(q1u, q1v, q2u, q2v, p2u, p2v);
      const double d3 = cross(p1u, p1v, p2u, p2v, q1u, q1v), d4 = cross(p1u, p1v, p2u, p2v, q2u, q2v);
      if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0))) {
        return 0.0;
      }
      auto point_seg = [](double pu, double pv, double su, double sv, double eu, double ev) {
        const double du = eu - su, dv = ev - sv, l2 = du * du + dv * dv;
        double t = l2 > 0 ? ((pu - su) * du + (pv - sv) * dv) / l2 : 0.0;
        t = std::clamp(t, 0.0, 1.0);
        return std::hypot(pu - (su + t * du), pv - (sv + t * dv));
      };
      return std::min({point_seg(p1u, p1v, q1u, q1v, q2u, q2v), point_seg(p2u, p2v, q1u, q1v, q2u, q2v),
                       point_seg(q1u, q1v, p1u, p1v, p2u, p2v), point_seg(q2u, q2v, p1u, p1v, p2u, p2v)});
    };
    const double c[4][2] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
    double d = 1e300;
    for (int k = 0; k < 4; ++k) {
      const auto& p = c[k];
      const auto& q = c[(k + 1) % 4];
      d = std::min(d, seg_seg(au, av, bu, bv, p[0], p[1], q[0], q[1]));
    }
    return d;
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
  bool in_word = false;
  for (const FigureGlyph& g : d.glyphs) {
    const double along = b.u(g.baseline);
    const bool small = g.shift != Shift::none;
    const double w = g.width_mm * (small ? script_size : 1.0);
    const double em = g.height_mm * (small ? script_size : 1.0);
    const double raise = g.shift == Shift::raised    ? raised_by * g.height_mm
                         : g.shift == Shift::lowered ? -lowered_by * g.height_mm
                                                     : 0.0;
    const bool blank = g.utf8 == " " || g.utf8 == "\u3000";
    const GlyphInk ink = blank ? GlyphInk{0, 0} : glyph_ink() ? glyph_ink()(g.utf8) : GlyphInk{};
    if (ink.top <= ink.bottom) {  // a blank ends a word
      in_word = false;
      continue;
    }
    const LabelBox::Run r{along, along + w, raise + ink.bottom * em, raise + ink.top * em};
    if (!in_word) b.runs.push_back(r);
    auto& last = b.runs.back();
    last.u1 = r.u1;
    last.v0 = std::min(last.v0, r.v0);
    last.v1 = std::max(last.v1, r.v1);
    in_word = true;
    b.em = std::max(b.em, g.height_mm);
    b.u0 = std::min(b.u0, along);
    b.u1 = std::max(b.u1, along + w);
    b.v0 = std::min(b.v0, r.v0);
    b.v1 = std::max(b.v1, r.v1);
  }
  b.k_v = -text_lift_mm;
  if (b.u1 < b.u0) b.u0 = b.u1 = b.v0 = b.v1 = 0;
  return b;
}

struct Segment {
  MmPoint a, b;
  int line = 0;  // the command's line in the file
  char letter = 'L';
  double width_mm = 0.0;
  bool arrow_shaft = false;
};

// What a figure family's labels name: the texts that are levels of a line drawn under them,
// and the texts that are lengths of a dimension arrow; both ECMAScript patterns, whole text.
struct LabelRules {
  std::string figure_prefix;
  std::string levels;
  std::string dimensions;
  std::string piles = "";  // the names of piles, each standing on its pile's line
};

inline constexpr double pile_reach_mm = 2.0;
inline constexpr double level_order_reach_mm = 20.0;  // from a pile's name down to the top of its line

// The value a level or dimension text prints: its last number.
inline double printed_value(const std::string& text) {
  static const std::regex number(R"([+-]?\d+\.\d+)");
  double v = 0.0;
  for (std::sregex_iterator i(text.begin(), text.end(), number), end; i != end; ++i) v = std::stod(i->str());
  return v;
}

// Whether two labels run along one baseline (the same direction, the one's baseline on the
// other's), and the gap between their inks along it; a gap of less than one character
// between two words on one baseline reads as one text ("P4原 点").
inline bool on_one_baseline(const LabelBox& a, const LabelBox& b) {
  if (a.ux * b.ux + a.uy * b.uy < 0.999) return false;
  return std::fabs(a.v(b.origin)) < 0.3 * std::min(a.em, b.em);
}
inline double gap_along(const LabelBox& a, const LabelBox& b) {
  const double b0 = a.u(b.at(b.u0, 0)), b1 = a.u(b.at(b.u1, 0));
  return std::max(b0 - a.u1, a.u0 - b1);
}

// Every fault of the figure's labels, one text a fault.
inline std::vector<std::string> label_faults(const report::FigureRecord& fig,
                                             const std::vector<LabelRules>& rules = {}) {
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
    for (const FigureLine& l : d.lines) {
      segments.push_back({l.from, l.to, c.line, c.letter, l.width_mm, c.letter == 'Y'});
    }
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
      bool crossed = false;
      double gap = 1e300;
      for (const LabelBox::Run& r : l.runs) {
        const LabelBox w = l.word(r);
        crossed = crossed || w.crossed_by(s.a, s.b);
        gap = std::min(gap, w.distance_to(s.a, s.b) - s.width_mm / 2);
      }
      if (crossed) {
        say(l, std::string("is crossed by the ") + s.letter + " of line " + std::to_string(s.line));
        break;
      }
      if (gap < label_gap_mm - 1e-9) {
        std::ostringstream m;
        m.precision(2);
        m << std::fixed << "stands " << std::max(0.0, gap) << " mm from the " << s.letter
          << " of line " << s.line;
        say(l, m.str());
        break;
      }
    }
  }
  // Two texts on one baseline keep at least a character apart.
  for (std::size_t i = 0; i < labels.size(); ++i) {
    for (std::size_t j = i + 1; j < labels.size(); ++j) {
      const LabelBox &a = labels[i], &b = labels[j];
      if (!on_one_baseline(a, b)) continue;
      const double gap = gap_along(a, b);
      if (gap > -label_touch_mm && gap < 0.5 * std::min(a.em, b.em) - 1e-6) {
        say(a, "runs into \"" + b.text + "\" (line " + std::to_string(b.line) + ")");
      }
    }
  }
  // The rules of the figure's family.
  const std::string stem = fig.file.substr(0, fig.file.find('.'));
  for (const LabelRules& r : rules) {
    if (stem.rfind(r.figure_prefix, 0) != 0) continue;
    // The level labels with the lines they stand on.
    struct Level {
      const LabelBox* label;
      double value;
      std::vector<const Segment*> lines;
    };
    std::vector<Level> levels;
    for (const LabelBox& l : labels) {
      if (r.levels.empty() || !std::regex_match(l.text, std::regex(r.levels))) continue;
      // A line parallel to the text, within the tolerance of its lower edge, under it.
      Level lv{&l, printed_value(l.text), {}};
      for (const Segment& s : segments) {
        if (s.letter != 'L') continue;
        const double va = l.v(s.a), vb = l.v(s.b);
        if (std::fabs(va - vb) > 0.05) continue;
        // Standing on it, or hung just under it where a level close above leaves no room.
        const bool standing = std::fabs(va - l.k_v) <= level_tolerance_mm;
        const bool hung = va > l.v1 && va - l.v1 <= label_gap_mm + level_tolerance_mm;
        if (!standing && !hung) continue;
        const double a = std::min(l.u(s.a), l.u(s.b)), b = std::max(l.u(s.a), l.u(s.b));
        if (b > l.u0 && a < l.u1) lv.lines.push_back(&s);
      }
      if (lv.lines.empty()) say(l, "stands at no line of its level");
      levels.push_back(std::move(lv));
    }
    // Levels in the order of their lines: a label of a higher level stands above the line of
    // a lower one wherever that line runs under it near it (within level_order_reach_mm: a
    // figure may draw one structure twice, one half over the other), and above a lower
    // level's label in one column; a label of a lower level likewise below.
    for (const Level& a : levels) {
      const LabelBox& l = *a.label;
      for (const Level& b : levels) {
        if (&a == &b || std::fabs(a.value - b.value) < 0.0005) continue;
        const bool higher = a.value > b.value;
        const LabelBox& o = *b.label;
        bool wrong = false;
        for (const Segment* s : b.lines) {
          if (s->a.x == s->b.x && s->a.y == s->b.y) continue;
          const double lo = std::min(l.u(s->a), l.u(s->b)), hi = std::max(l.u(s->a), l.u(s->b));
          if (std::fabs(l.v(s->a) - l.v(s->b)) > 0.05 || hi <= l.u0 || lo >= l.u1) continue;
          const double v = l.v(s->a);
          if (std::fabs(v) > level_order_reach_mm) continue;
          wrong = wrong || (higher ? l.v0 < v - 0.05 : l.v1 > v + 0.05);
        }
        if (o.ux * l.ux + o.uy * l.uy > 0.999 && gap_along(l, o) < 0) {
          const double dv = l.v(o.origin);
          if (std::fabs(dv) <= level_order_reach_mm) wrong = wrong || (higher ? dv > 0.05 : dv < -0.05);
        }
        if (wrong) {
          say(l, std::string("stands ") + (higher ? "below" : "above") + " the line of \"" + o.text +
                     "\" (line " + std::to_string(o.line) + ")");
        }
      }
    }
    // Dimension values: the scale of the figure is the ratio of an arrow's length to its
    // value that the most values share; each value stands over its own arrow, the one of its
    // length, with no other arrow between.
    struct Dimension {
      const LabelBox* label;
      double value;
    };
    std::vector<Dimension> dims;
    for (const LabelBox& l : labels) {
      if (!r.dimensions.empty() && std::regex_match(l.text, std::regex(r.dimensions))) {
        dims.push_back({&l, std::fabs(printed_value(l.text))});
      }
    }
    auto parallel_shafts = [&](const LabelBox& l) {
      std::vector<const Segment*> out;
      for (const Segment& s : segments) {
        if (s.arrow_shaft && std::fabs(l.v(s.a) - l.v(s.b)) <= 0.05) out.push_back(&s);
      }
      return out;
    };
    auto length = [](const Segment* s) { return std::hypot(s->b.x - s->a.x, s->b.y - s->a.y); };
    auto fits = [&](double len, double value, double k) {
      return std::fabs(len - value * k) <= 0.02 * len + 0.15;
    };
    double scale = 0.0;
    std::size_t best = 0;
    for (const Dimension& d : dims) {
      if (d.value < 0.0005) continue;
      for (const Segment* s : parallel_shafts(*d.label)) {
        const double k = length(s) / d.value;
        std::size_t agree = 0;
        for (const Dimension& e : dims) {
          bool any = false;
          for (const Segment* t : parallel_shafts(*e.label)) any = any || fits(length(t), e.value, k);
          agree += any ? 1 : 0;
        }
        if (agree > best) {
          best = agree;
          scale = k;
        }
      }
    }
    for (const Dimension& d : dims) {
      const LabelBox& l = *d.label;
      // An arrow parallel to the text, the text's middle between its ends and near it; or,
      // where the dimension has no room for its value, a leader from a point of the arrow
      // to the text.
      const double mid = (l.u0 + l.u1) / 2;
      bool beside = false, led = false;
      const Segment* under = nullptr;
      double under_at = 1e300;
      for (const Segment* s : parallel_shafts(l)) {
        const double va = l.v(s->a);
        const double a = std::min(l.u(s->a), l.u(s->b)), b = std::max(l.u(s->a), l.u(s->b));
        const double off = va > l.v1 ? va - l.v1 : va < l.v0 ? l.v0 - va : 0.0;
        if (mid >= a && mid <= b && off <= dimension_reach_mm) beside = true;
        if (mid >= a && mid <= b && va < l.v0 && l.v0 - va < under_at) {
          under_at = l.v0 - va;
          under = s;
        }
        for (const Segment& leader : segments) {
          if (leader.letter != 'L' || beside) continue;
          for (const auto& [from, to] : {std::pair{leader.a, leader.b}, std::pair{leader.b, leader.a}}) {
            const double along = l.u(from);
            const bool on_arrow = along >= a - 0.1 && along <= b + 0.1 && std::fabs(l.v(from) - va) < 0.3;
            if (on_arrow && l.distance_to(to, to) < 1.5) led = true;
          }
        }
      }
      if (!beside && !led) {
        say(l, "stands beside no arrow of its dimension");
      } else if (beside && scale > 0 && d.value >= 0.0005) {
        if (!under || under_at > dimension_reach_mm) {
          say(l, "stands over no arrow of its dimension");
        } else if (!fits(length(under), d.value, scale)) {
          std::ostringstream m;
          m.precision(3);
          m << std::fixed << "stands over the arrow of another dimension (" << length(under) / scale << ")";
          say(l, m.str());
        }
      }
    }
    // Pile names: each on the top of a pile's line, left to right in the order of the piles.
    std::vector<std::pair<int, double>> piles;  // number, the pile line's place along the text
    for (const LabelBox& l : labels) {
      if (r.piles.empty() || !std::regex_match(l.text, std::regex(r.piles))) continue;
      const Segment* at = nullptr;
      for (const Segment& s : segments) {
        if (s.letter != 'L' || std::fabs(l.u(s.a) - l.u(s.b)) > 0.05) continue;
        const double u = l.u(s.a), top = std::max(l.v(s.a), l.v(s.b));
        if (u < l.u0 - 0.5 || u > l.u1 + 0.5 || top > l.v0 || l.v0 - top > pile_reach_mm) continue;
        at = &s;
      }
      if (!at) {
        say(l, "stands on no pile");
        continue;
      }
      const std::string digits = std::regex_replace(l.text, std::regex(R"([^0-9])"), "");
      piles.push_back({digits.empty() ? 0 : std::stoi(digits), l.u(at->a) + l.ux * l.origin.x + l.uy * l.origin.y});
    }
    std::sort(piles.begin(), piles.end());
    for (std::size_t i = 1; i < piles.size(); ++i) {
      if (piles[i].second < piles[i - 1].second - 0.05) {
        out.push_back(fig.file + ": the name of pile " + std::to_string(piles[i].first) +
                      " stands before that of pile " + std::to_string(piles[i - 1].first));
      }
    }
  }
  return out;
}

}  // namespace krq::viewzov::test
