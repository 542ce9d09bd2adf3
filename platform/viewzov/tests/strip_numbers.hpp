// The strip numbers of the embedment report's load figures (FRE_NMZ, FRE_HNR, FRE_MO), read
// as the viewer draws them, measured in the viewer's own type: each number stands inside its
// own triangle of its strip, or next to the end of a thin leader that starts inside that
// strip; it keeps the draughtsman's gap of every figure text (label_gap_mm) to every line of
// the figure, its own leader included, and to every other text, stays out of the triangles
// of the other strips, and stands far enough from every other number that two never read as
// one. Strictly, too, a leader runs out of its own strip only: through no triangle of another
// strip, across no other leader and past no other number, and no further than
// strip_reach_mm from its strip; the numbers led out of one diagram stand in the order of
// their strips.
//
// The strips are read from the figure itself: its first solid line after the frame is the
// sheet-pile line, and each run of lines that ends at a caption or at the first label is a
// diagram. A diagram drawn with solid lines is numbered: its slope lines (those that span a
// level range off the sheet-pile line) give the strips in order, each split into the
// triangle (pile top, load top, pile bottom) and the triangle (load top, load bottom, pile
// bottom), each counted when its load side lies off the sheet-pile line. A number's leader is
// the thin line written just before it.
#pragma once

#include <cctype>
#include <optional>
#include <sstream>

#include "figure_labels.hpp"

namespace krq::viewzov::test {


// Two numbers along one baseline closer than a digit's width read as one ("2 21").
inline constexpr double numbers_apart_mm = 1.2;
// A leader ends next to its number: the clear gap short of the digits' ink, as every line
// keeps from every text, and no more than this beyond that gap, so that it still points at
// the number it names and at no other.
inline constexpr double leader_end_beyond_gap_mm = 0.2;
// How far a leader may carry a number from inside its strip: beside the diagram, not
// across it.
inline constexpr double strip_reach_mm = 8.0;


struct Triangle {
  MmPoint a, b, c;
  int strip = 0;
};

inline double cross(MmPoint o, MmPoint a, MmPoint b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Whether two segments cross each other away from their ends.
inline bool segments_cross(MmPoint a, MmPoint b, MmPoint c, MmPoint d) {
  const double d1 = cross(c, d, a), d2 = cross(c, d, b), d3 = cross(a, b, c), d4 = cross(a, b, d);
  return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

inline double point_segment(MmPoint p, MmPoint a, MmPoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y, l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / l2, 0.0, 1.0) : 0.0;
  return std::hypot(p.x - a.x - t * dx, p.y - a.y - t * dy);
}

inline double to_edges(MmPoint p, const Triangle& t) {
  return std::min({point_segment(p, t.a, t.b), point_segment(p, t.b, t.c), point_segment(p, t.c, t.a)});
}

// Inside, and at least `margin` from the sides.
inline bool inside(MmPoint p, const Triangle& t, double margin) {
  const double d1 = cross(t.a, t.b, p), d2 = cross(t.b, t.c, p), d3 = cross(t.c, t.a, p);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos) && to_edges(p, t) >= margin;
}

// The nearest distance between a label's box and a segment (0 when they meet).
inline double box_segment(const LabelBox& b, MmPoint p, MmPoint q) {
  if (b.crossed_by(p, q)) return 0.0;
  const auto c = b.corners(0.0);
  double d = 1e300;
  for (int i = 0; i < 4; ++i) {
    d = std::min({d, point_segment(c[static_cast<std::size_t>(i)], p, q),
                  point_segment(p, c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>((i + 1) % 4)]),
                  point_segment(q, c[static_cast<std::size_t>(i)], c[static_cast<std::size_t>((i + 1) % 4)])});
  }
  return d;
}

inline double box_box(const LabelBox& a, const LabelBox& b) {
  if (boxes_overlap(a, b)) return 0.0;
  const auto ca = a.corners(0.0), cb = b.corners(0.0);
  double d = 1e300;
  for (int i = 0; i < 4; ++i) {
    d = std::min(d, box_segment(a, cb[static_cast<std::size_t>(i)], cb[static_cast<std::size_t>((i + 1) % 4)]));
    d = std::min(d, box_segment(b, ca[static_cast<std::size_t>(i)], ca[static_cast<std::size_t>((i + 1) % 4)]));
  }
  return d;
}

inline MmPoint centre(const LabelBox& b) { return b.at((b.u0 + b.u1) / 2, (b.v0 + b.v1) / 2); }

inline bool is_number(const std::string& t) {
  return !t.empty() && std::all_of(t.begin(), t.end(), [](unsigned char c) { return std::isdigit(c); });
}

struct Drawn {
  FigureLine line;
  int index = 0;  // of the command in the figure
};

// Every fault of the strip numbers of one load figure.
// strict: also the rules of the leaders between one another (no leader across another or
// past another number, through no other strip, within strip_reach_mm, the led numbers of
// one diagram in the order of its strips).
inline std::vector<std::string> number_faults(const report::FigureRecord& fig, bool strict = false) {
  const int lines = fig.size_second > 0 ? fig.size_second : 67;
  std::vector<std::string> out;
  auto say = [&](int line, const std::string& what) {
    out.push_back(fig.file + ":" + std::to_string(line) + " " + what);
  };
  // Each command as the viewer draws it.
  std::vector<Drawn> segments;
  std::vector<LabelBox> texts;
  std::vector<std::size_t> text_command;
  std::optional<FigureLine> pile;
  bool framed = false;
  std::vector<std::vector<Drawn>> runs(1);
  bool labels_begun = false;
  for (std::size_t i = 0; i < fig.commands.size(); ++i) {
    const report::FigureCommand& c = fig.commands[i];
    if (c.letter == 'K') {
      LabelBox b = label_of(c, lines);
      if (b.u1 > b.u0) {
        texts.push_back(b);
        text_command.push_back(i);
      }
      // A caption closes a diagram's run; the first label ends the diagrams.
      if (framed && pile) {
        if (c.fields.size() > 2 && c.fields[2] >= 100) runs.emplace_back();
        else labels_begun = true;
      }
      framed = true;
      continue;
    }
    report::FigureRecord one;
    one.commands = {c};
    const FigureDrawing d = draw_figure(one, 0.0, 0.0, lines);
    for (const FigureLine& l : d.lines) segments.push_back({l, static_cast<int>(i)});
    for (const FigureTriangle& t : d.triangles) {
      segments.push_back({{t.a, t.b, LineStyle::solid, 0.1}, static_cast<int>(i)});
      segments.push_back({{t.b, t.c, LineStyle::solid, 0.1}, static_cast<int>(i)});
      segments.push_back({{t.c, t.a, LineStyle::solid, 0.1}, static_cast<int>(i)});
    }
    if (c.letter != 'L' || !framed || d.lines.empty()) continue;
    if (!pile) {
      pile = d.lines.front();
      continue;
    }
    if (!labels_begun) runs.back().push_back({d.lines.front(), static_cast<int>(i)});
  }
  if (!pile) {
    say(0, "has no sheet-pile line");
    return out;
  }
  // The sheet-pile line's direction: levels run along it.
  const double px = pile->to.x - pile->from.x, py = pile->to.y - pile->from.y;
  const double plen = std::hypot(px, py);
  auto level = [&](MmPoint p) { return ((p.x - pile->from.x) * px + (p.y - pile->from.y) * py) / plen; };
  auto off = [&](MmPoint p) { return std::fabs(((p.x - pile->from.x) * py - (p.y - pile->from.y) * px) / plen); };
  auto foot = [&](MmPoint p) {
    const double t = level(p) / plen;
    return MmPoint{pile->from.x + t * px, pile->from.y + t * py};
  };
  // The numbered diagrams' triangles, each diagram counting from 1.
  std::vector<std::vector<Triangle>> diagrams;
  int strip = 0;
  for (const auto& run : runs) {
    const bool solid = std::any_of(run.begin(), run.end(), [](const Drawn& d) { return d.line.style == LineStyle::solid; });
    if (!solid) continue;
    std::vector<Triangle> tri;
    for (const Drawn& d : run) {
      if (d.line.style != LineStyle::solid) continue;
      MmPoint top = d.line.from, bottom = d.line.to;
      if (std::fabs(level(top) - level(bottom)) < 0.05) continue;  // a load line across
      if (level(top) > level(bottom)) std::swap(top, bottom);
      if (off(top) < 0.05 && off(bottom) < 0.05) continue;  // on the sheet-pile line
      ++strip;
      if (off(top) >= 0.05) tri.push_back({foot(top), top, foot(bottom), strip});
      if (off(bottom) >= 0.05) tri.push_back({top, bottom, foot(bottom), strip});
    }
    if (!tri.empty()) diagrams.push_back(std::move(tri));
  }
  std::vector<Triangle> all;
  for (const auto& d : diagrams) all.insert(all.end(), d.begin(), d.end());
  // The numbers in the order written: each diagram's from 1.
  std::vector<std::size_t> numbers;
  for (std::size_t k = 0; k < texts.size(); ++k) {
    if (is_number(texts[k].text)) numbers.push_back(k);
  }
  if (numbers.size() != all.size()) {
    say(0, std::to_string(numbers.size()) + " numbers for " + std::to_string(all.size()) + " triangles");
    return out;
  }
  // The leaders drawn, each from inside its strip to its number.
  struct Led {
    MmPoint start, end;
    std::size_t diagram, order, text;
    int strip;
    double level;  // of the number's middle
  };
  std::vector<Led> led;
  std::size_t n = 0;
  for (std::size_t di = 0; di < diagrams.size(); ++di) {
    const auto& d = diagrams[di];
    for (std::size_t j = 0; j < d.size(); ++j, ++n) {
      const LabelBox& b = texts[numbers[n]];
      const Triangle& t = d[j];
      const std::string name = "\"" + b.text + "\"";
      if (b.text != std::to_string(j + 1)) say(b.line, name + " stands where number " + std::to_string(j + 1) + " belongs");
      // Its leader: the thin line written just before it, when there is one.
      const std::size_t command = text_command[numbers[n]];
      std::optional<Drawn> leader;
      for (const Drawn& s : segments) {
        if (static_cast<std::size_t>(s.index) + 1 == command && s.line.width_mm <= 0.1 + 1e-9) leader = s;
      }
      const MmPoint c = centre(b);
      if (!leader) {
        if (!inside(c, t, 0.0)) say(b.line, name + " stands outside its triangle with no leader");
      } else {
        const MmPoint p = leader->line.from, q = leader->line.to;
        const double reach = label_gap_mm + leader->line.width_mm / 2 + leader_end_beyond_gap_mm;
        const bool p_at = box_segment(b, p, p) <= reach, q_at = box_segment(b, q, q) <= reach;
        const MmPoint start = q_at && !p_at ? p : q;
        if (!p_at && !q_at) say(b.line, name + "'s leader does not end at it");
        bool in_strip = false;
        // Whole figure units may set the start of a leader in a hairline triangle on its side.
        for (const Triangle& s : all) {
          in_strip = in_strip || (s.strip == t.strip && (inside(start, s, 0.0) || to_edges(start, s) < 0.05));
        }
        if (!in_strip) say(b.line, name + "'s leader does not start inside its strip");
        led.push_back({start, q_at && !p_at ? q : p, di, j, numbers[n], t.strip, level(c)});
        if (strict) {
          const double length = std::hypot(q.x - p.x, q.y - p.y);
          if (length > strip_reach_mm) {
            std::ostringstream m;
            m << name << "'s leader runs " << length << " mm from its strip";
            say(b.line, m.str());
          }
          // Out of its own strip only: the leader passes through no triangle of another.
          for (const Triangle& s : all) {
            if (s.strip == t.strip) continue;
            bool through = false;
            for (double f = 0.0; f <= 1.0 && !through; f += 0.02) {
              through = inside({p.x + f * (q.x - p.x), p.y + f * (q.y - p.y)}, s, 0.05);
            }
            if (through) {
              say(b.line, name + "'s leader runs through strip " + std::to_string(s.strip));
              break;
            }
          }
        }
      }
      // Not inside a triangle of another strip.
      for (const Triangle& s : all) {
        if (s.strip != t.strip && inside(c, s, 0.0)) {
          say(b.line, name + " stands inside strip " + std::to_string(s.strip) + " of another number");
          break;
        }
      }
      // Clear of every line, its own leader too.
      for (const Drawn& s : segments) {
        const double gap = box_segment(b, s.line.from, s.line.to) - s.line.width_mm / 2;
        if (gap < label_gap_mm - 1e-9) {
          std::ostringstream m;
          m << name << " is " << std::max(0.0, gap) << " mm from the line of command " << s.index;
          say(b.line, m.str());
          break;
        }
      }
      // Apart from every other text.
      for (std::size_t k = 0; k < texts.size(); ++k) {
        if (k == numbers[n]) continue;
        const double gap = box_box(b, texts[k]);
        const bool other_number = is_number(texts[k].text);
        if (gap < (other_number ? numbers_apart_mm : label_gap_mm)) {
          std::ostringstream m;
          m << name << " is " << gap << " mm from \"" << texts[k].text << "\"";
          say(b.line, m.str());
        }
      }
    }
  }
  // No leader crosses another or runs past another number; the numbers led out of one
  // diagram follow its strips down the sheet pile.
  for (const Led& a : led) {
    if (!strict) break;
    const LabelBox& b = texts[a.text];
    const std::string name = "\"" + b.text + "\"";
    for (const Led& o : led) {
      if (&a == &o) continue;
      const std::string other = "\"" + texts[o.text].text + "\"";
      if (&a < &o && segments_cross(a.start, a.end, o.start, o.end)) {
        say(b.line, name + "'s leader crosses the leader of " + other + " (line " + std::to_string(texts[o.text].line) + ")");
      }
      if (box_segment(texts[o.text], a.start, a.end) < label_gap_mm) {
        say(b.line, name + "'s leader runs past the number " + other + " (line " + std::to_string(texts[o.text].line) + ")");
      }
      if (a.diagram == o.diagram && a.strip < o.strip && a.level > o.level + 0.05) {
        say(b.line, name + " stands below " + other + " of a strip under its own");
      }
    }
  }
  return out;
}

}  // namespace krq::viewzov::test
