#include <cmath>
#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>
#include <numbers>
#include <string>

#include "krq/design_conditions/design_conditions.hpp"
#include "krq/earth_pressure/split.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/submerged_weight.hpp"
#include "krq/report/format.hpp"

namespace krq::design_conditions {

using report::Figure;
using report::PaperPoint;

namespace {

// The drawing area of the sheet and where the structure is placed on it.
constexpr double area_left = 100, area_right = 3800, area_top = 500, area_bottom = 5700;
constexpr double centre_x = 1950, centre_y = 3100;
constexpr double vertical_reserve = 200;
constexpr double char_w = 70, char_h = 75;
// The crossing search runs toward this world x (m) from the sheet pile.
constexpr double far_value = 500;

// The printed length of a text, in CP932 bytes.
double bytes_of(const std::string& utf8) { return static_cast<double>(platform::to_cp932(utf8).size()); }

std::string fmt(const char* format, double v) {
  return platform::to_utf8(report::cp932f(format, v));
}

// A text box as the viewer sets it: from its baseline start, char_w a full-width character
// (half of it a byte), char_h high.
struct LabelBox {
  double x1, y1, x2, y2;
  bool overlaps(const LabelBox& o) const {
    return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2;
  }
};

LabelBox box_of(double x, double y, const std::string& utf8) {
  return {std::trunc(x), std::trunc(y) - char_h, std::trunc(x) + bytes_of(utf8) * char_w / 2,
          std::trunc(y)};
}

// The texts written so far in the figure being drawn, so that the soil labels, set last,
// keep clear of them.
std::vector<LabelBox> placed_texts;
// The short strokes of the hatching and the load arrows, kept for the same purpose.
std::vector<PaperLine> placed_strokes;

void text_at(Figure& f, double x, double y, const std::string& utf8) {
  f.text(std::trunc(x), std::trunc(y), char_w, char_h, 0.0, 2, utf8);
  placed_texts.push_back(box_of(x, y, utf8));
}

// Every line of the figure, known before the first text is written, so that a level's text
// keeps clear of lines drawn after it too.
std::vector<PaperLine> figure_lines;

bool crosses(const PaperLine& l, const LabelBox& b);

// A level's text at (x, y), y its line: standing on the line (the viewer lifts the
// characters off it) where no other line comes within a clear gap of them and no text
// is there, else hung just under the line.
void level_text_at(Figure& f, double x, double y, const std::string& utf8) {
  constexpr double gap = 12;   // 0.3 mm and half a line
  constexpr double hung = 90;  // the box under the line: the gap, the characters, the lift
  auto clear = [&](double yy) {
    const LabelBox b = box_of(x, yy, utf8);
    const LabelBox keep{b.x1 - gap, b.y1 - gap, b.x2 + gap, b.y2 - 2};
    for (const PaperLine& l : figure_lines) {
      if (crosses(l, keep)) return false;
    }
    for (const LabelBox& o : placed_texts) {
      if (b.overlaps(o)) return false;
    }
    return true;
  };
  text_at(f, x, clear(y) || !clear(y + hung) ? y : y + hung, utf8);
}

// The water-level mark: its triangle above the level and its rules below.
void mark_box(double x, double y) { placed_texts.push_back({x - 70, y - 70, x + 70, y + 60}); }

// Whether the point lies inside the closed outline of the superstructure (a level ray
// crosses its segments an odd number of times).
bool inside_outline(const std::vector<PaperLine>& outline, double x, double y) {
  bool in = false;
  for (const PaperLine& l : outline) {
    const double y1 = l.from.y, y2 = l.to.y;
    if ((y1 > y) == (y2 > y)) continue;
    const double xc = l.from.x + (y - y1) * (l.to.x - l.from.x) / (y2 - y1);
    if (xc > x) in = !in;
  }
  return in;
}

// Whether the segment passes through the box (sampled finely enough for lines of a drawing).
bool crosses(const PaperLine& l, const LabelBox& b) {
  // A segment whose extent stays clear of the box has no sample in it: the samples lie on
  // the segment up to rounding, far below the margin of one paper unit.
  if (std::max(l.from.x, l.to.x) < b.x1 - 1 || std::min(l.from.x, l.to.x) > b.x2 + 1 ||
      std::max(l.from.y, l.to.y) < b.y1 - 1 || std::min(l.from.y, l.to.y) > b.y2 + 1) {
    return false;
  }
  const double len = std::hypot(l.to.x - l.from.x, l.to.y - l.from.y);
  const int n = std::max(1, static_cast<int>(len / 10.0));
  for (int i = 0; i <= n; ++i) {
    const double x = l.from.x + (l.to.x - l.from.x) * i / n;
    const double y = l.from.y + (l.to.y - l.from.y) * i / n;
    if (x >= b.x1 && x <= b.x2 && y >= b.y1 && y <= b.y2) return true;
  }
  return false;
}

void line_of(Figure& f, const PaperLine& l) {
  f.line_cmd(l.from.x, l.from.y, l.to.x, l.to.y, 0, 2);
}


double sheet_pile_x(const ProjectInputs& in, const FigureTransform& t) {
  return t.xmin + in.sheet_pile.deck_front_distance;
}

PaperLine level_to(const ProjectInputs& in, const FigureTransform& t, double x_start, double level,
                   double x_end) {
  (void)in;
  const PaperPoint a = to_paper(t, x_start, level);
  return {a, {x_end, a.y}};
}

}  // namespace

void init_figure_layout(report::FigureLayout& l) {
  l.frame_left_x = 0;
  l.frame_right_x = 3900;
  l.frame_first_y = 0;
  l.frame_second_y = 5900;
  l.caption_rule_y = 300;
  l.set_turn(0.0, 0.0, 0.0);
  l.cw = 70;
  l.ch = 75;
  l.text_angle = 0.0;
}

bool choose_figure_scale(const ProjectInputs& in, FigureTransform& t) {
  double xmax = -999999.9, ymax = -999999.9, xmin = 999999.9, ymin = 999999.9;
  auto take_y = [&](double y) {
    ymax = std::max(ymax, y);
    ymin = std::min(ymin, y);
  };
  for (const auto& p : in.structure.points) {
    xmax = std::max(xmax, p.x);
    xmin = std::min(xmin, p.x);
    take_y(p.y);
  }
  for (const auto& l : in.soil.active) take_y(l.level);
  for (const auto& l : in.soil.passive) take_y(l.level);
  take_y(in.basic.rwl);
  take_y(in.basic.hwl);
  take_y(in.basic.ground_top);
  ymin = std::min(ymin, in.basic.pressure_lower_limit);

  // Room on the land side for the R.W.L. label and its mark.
  const double f = bytes_of(fmt("R.W.L. %+1.3lf", in.basic.rwl));
  const double label_reserve = 2 * char_h + f * char_h / 2 + 3 * char_h;
  const double width = std::fabs(xmax - xmin);
  const double height = std::fabs(ymax - ymin);
  const double sx = (area_right - area_left - label_reserve) / width;
  const double sy = (area_bottom - area_top - vertical_reserve) / height;
  // An extent of nothing cannot set the scale; the other one does.
  if (width == 0 && height == 0) return false;
  if (width == 0) t.s = sy;
  else if (height == 0) t.s = sx;
  else t.s = sx < sy ? sx : sy;
  t.xmin = xmin;
  t.ymax = ymax;
  t.x0 = xmin + in.sheet_pile.deck_front_distance;
  // The middle of the height is drawn 100 below the centre, so that a figure governed by its
  // height fills the area below the vertical reserve.
  t.y0 = (ymax + ymin) / 2 + vertical_reserve * 0.5 / t.s;
  return true;
}

PaperPoint to_paper(const FigureTransform& t, double x, double y) {
  const PaperPoint p = report::paper_transform(x, -y, t.x0, -t.y0, 1.0, 0.0, t.s, centre_x, centre_y);
  return {std::trunc(p.x), std::trunc(p.y)};
}

double find_outline_crossing(const ProjectInputs& in, int direction, double xs, double z) {
  const auto& pts = in.structure.points;
  double r = 0;
  for (const auto& seg : in.structure.segments) {
    // Deleted segments still bound the outline.
    const auto& a = pts.at(static_cast<std::size_t>(seg.start));
    const auto& b = pts.at(static_cast<std::size_t>(seg.end));
    const double u1 = (a.x - xs) * direction;
    const double u2 = (b.x - xs) * direction;
    if (std::fabs(a.y - z) < 0.001 && u1 > r) r = u1;
    if (std::fabs(b.y - z) < 0.001 && u2 > r) r = u2;
    double x = 0, y = 0;
    if (earth_pressure::intersect_segments(u1, a.y, u2, b.y, r, z, far_value - xs, z, x, y) == 0 &&
        x > r) {
      r = x;
    }
  }
  return xs + direction * r;
}

void compute_figure_points(const ProjectInputs& in, const FigureTransform& t, FigurePoints& p) {
  const auto& b = in.basic;
  const double xs = sheet_pile_x(in, t);
  auto land = [&](double level) {
    return level_to(in, t, find_outline_crossing(in, +1, xs, level), level, area_right);
  };
  auto sea = [&](double level) {
    return level_to(in, t, find_outline_crossing(in, -1, xs, level), level, area_left);
  };
  p.sheet_pile = {to_paper(t, xs, b.sheet_pile_top), to_paper(t, xs, b.pressure_lower_limit)};
  p.ground = land(b.ground_top);
  p.land_levels.clear();
  for (const auto& l : in.soil.active) p.land_levels.push_back(land(l.level));
  if (!in.soil.active.empty()) {
    p.land_levels.push_back(level_to(in, t, xs, b.pressure_lower_limit, area_right));
  }
  p.sea_levels.clear();
  for (const auto& l : in.soil.passive) p.sea_levels.push_back(level_to(in, t, xs, l.level, area_left));
  if (!in.soil.passive.empty()) {
    p.sea_levels.push_back(level_to(in, t, xs, b.pressure_lower_limit, area_left));
  }
  p.hwl = sea(b.hwl);
  p.lwl = sea(b.lwl);
  p.rwl = land(b.rwl);
  p.dl = level_to(in, t, xs, b.seabed_level, area_left);
  // The leaders run from the deck front toward the sea, as long as half the label.
  auto leader = [&](double level) {
    const PaperPoint exact =
        report::paper_transform(t.xmin, -level, t.x0, -t.y0, 1.0, 0.0, t.s, centre_x, centre_y);
    const double w = (bytes_of(fmt("%+1.3lf", level)) + 2) * char_h;
    const PaperPoint a = to_paper(t, t.xmin, level);
    return PaperLine{a, {std::trunc(exact.x - w / 2), a.y}};
  };
  p.deck_top = leader(b.deck_top);
  p.deck_bottom = leader(b.deck_bottom);
  p.outline.clear();
  const auto& pts = in.structure.points;
  for (const auto& seg : in.structure.segments) {
    if (seg.id <= 0) continue;
    const auto& a = pts.at(static_cast<std::size_t>(seg.start));
    const auto& e = pts.at(static_cast<std::size_t>(seg.end));
    p.outline.push_back({to_paper(t, a.x, a.y), to_paper(t, e.x, e.y)});
  }
}

void draw_ground_hatch(Figure& f, double x, double y, double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  auto stroke = [&](double x1, double y1, double x2, double y2) {
    const PaperPoint a = report::paper_transform(x1, y1, x, y, c, s, 1.0, x, y);
    const PaperPoint b = report::paper_transform(x2, y2, x, y, c, s, 1.0, x, y);
    // A stroke that would touch a level's text hung under the line is left out there.
    for (const LabelBox& t : placed_texts) {
      if (crosses({a, b}, {t.x1 - 12, t.y1 - 12, t.x2 + 12, t.y2 - 2})) return;
    }
    f.line_cmd(a.x, a.y, b.x, b.y, 0, 2);
    placed_strokes.push_back({a, b});
  };
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      const double sx = x + 100 * i + 20 * j;
      stroke(sx, y, sx - 20, y + 50);
    }
  }
  const double beta = std::atan(0.4);
  const double sb = std::sin(beta), cb = std::cos(beta);
  for (int i = 0; i < 2; ++i) {
    for (int j = 0; j < 3; ++j) {
      stroke(std::trunc(x + 100 * i + 40 - 10 * j * sb), std::trunc(y + 10 * j * cb),
             std::trunc(x + 100 * i + 100 - sb * (10 * j + 60 * sb)),
             std::trunc(y + cb * (10 * j + 60 * sb)));
    }
  }
}

void draw_ground_line(Figure& f, const ProjectInputs& in, const FigurePoints& p) {
  line_of(f, p.ground);
  const std::string t = fmt("%+1.2lf", in.basic.ground_top);
  level_text_at(f, p.ground.to.x - 150 - std::floor(bytes_of(t) * char_h / 2), p.ground.to.y, t);
  draw_ground_hatch(f, p.ground.to.x - 150 - 320, p.ground.to.y, 0.0);
}

void draw_seabed_line(Figure& f, const ProjectInputs& in, const FigurePoints& p) {
  const double theta = in.basic.seabed_slope * std::numbers::pi / 180.0;
  const double x1 = p.sheet_pile.from.x, x2 = area_left, y = p.dl.from.y;
  // A positive inclination falls toward the sea.
  const double y_end = y + std::tan(theta) * (x1 - x2);
  f.line_cmd(x1, y, x2, y_end, 0, 2);
  draw_ground_hatch(f, std::trunc(x2 + 150 * std::cos(theta)),
                    std::trunc(y_end - 150 * std::sin(theta)), theta);
  const std::string t = fmt("D.L. %+1.2lf", in.basic.seabed_level);
  level_text_at(f, x2 + 37.5, y, t);
  if (std::fabs(theta) >= 0.0001) {
    f.line_cmd(x2 + 150 + std::floor(bytes_of(t) * char_h / 2), y, x2, y, 0, 2);
  }
}

void draw_active_side_layers(Figure& f, const ProjectInputs& in, const FigurePoints& p) {
  const auto& layers = in.soil.active;
  const std::size_t n = layers.size();
  if (n == 0) return;
  for (std::size_t i = 1; i <= n; ++i) {
    const PaperLine& l = p.land_levels[i];
    line_of(f, l);
    const double level = i == n ? in.basic.pressure_lower_limit : layers[i].level;
    const std::string t = fmt("%+1.2lf", level);
    level_text_at(f, l.to.x - 150 - std::floor(bytes_of(t) * char_h / 2), l.to.y, t);
  }
}

void draw_passive_side_layers(Figure& f, const ProjectInputs& in, const FigurePoints& p) {
  const auto& layers = in.soil.passive;
  const std::size_t n = layers.size();
  if (n == 0) return;
  for (std::size_t i = 1; i <= n; ++i) {
    const PaperLine& l = p.sea_levels[i];
    line_of(f, l);
    const double level = i == n ? in.basic.pressure_lower_limit : layers[i].level;
    level_text_at(f, l.to.x + 150, l.to.y, fmt("%+1.2lf", level));
  }
}

namespace {

// The two lines of a layer's label: unit weights, then the angle or the cohesion.
std::pair<std::string, std::string> soil_texts(const checklist::SoilLayer& layer) {
  // The submerged unit weight as the earth pressures are worked with it.
  std::string t1 = platform::to_utf8(report::cp932f(
      "γ =%8.3lf,γ'=%8.3lf", layer.gamma, platform::submerged_unit_weight(layer.gamma_t)));
  std::string t2 =
      layer.phi >= 0.0001
          ? platform::to_utf8(report::cp932f("φ =%6.1lfﾟ", layer.phi))
          : platform::to_utf8(report::cp932f("ｃ =%8.3lf・Ｚ+%8.3lf", layer.k, layer.c0));
  return {t1, t2};
}

}  // namespace

std::vector<PaperLine> pile_lines(const ProjectInputs& in, const FigureTransform& t) {
  std::vector<PaperLine> out;
  const auto& p = in.piles;
  double d = 0;
  auto pile = [&](double distance, double batter_deg) {
    d += distance;
    const double x = t.xmin + d;
    const PaperPoint head = to_paper(t, x, in.basic.deck_bottom);
    const PaperPoint toe = to_paper(t, x, in.basic.deck_bottom - 5);
    // Drawn 5 m long, leaning by its batter.
    const double shift = std::tan(batter_deg * std::numbers::pi / 180.0) * 5 * t.s;
    out.push_back({head, {toe.x + shift, toe.y}});
  };
  if (p.kind == 4) for (const auto& r : p.rows) pile(r.distance, r.batter);
  else if (p.kind == 8) for (const auto& r : p.h_rows) pile(r.distance, r.batter);
  else if (p.kind == 9) for (const auto& r : p.arbitrary_rows) pile(r.distance, r.batter);
  return out;
}

void draw_soil_labels(Figure& f, const ProjectInputs& in, const FigurePoints& p,
                      const FigureTransform& t) {
  std::vector<PaperLine> lines = p.outline;
  lines.insert(lines.end(), placed_strokes.begin(), placed_strokes.end());
  for (const PaperLine& l : pile_lines(in, t)) lines.push_back(l);
  for (const PaperLine* l : {&p.sheet_pile, &p.ground, &p.rwl, &p.hwl, &p.lwl, &p.dl,
                             &p.deck_top, &p.deck_bottom}) {
    lines.push_back(*l);
  }
  for (const PaperLine& l : p.land_levels) lines.push_back(l);
  for (const PaperLine& l : p.sea_levels) lines.push_back(l);
  const double xs = p.sheet_pile.from.x;
  // A label stands in its layer, on its side of the sheet pile and inside the frame; the
  // first place from the middle of the layer outward that touches no line and no text wins.
  auto place = [&](const checklist::SoilLayer& layer, double y_top, double y_bottom,
                   bool land) {
    const auto [t1, t2] = soil_texts(layer);
    const double w = std::max(bytes_of(t1), bytes_of(t2)) * char_w / 2;
    const double left = land ? xs + 40 : area_left;
    const double right = land ? area_right : xs - 40;
    const double ym = (y_top + y_bottom) / 2;
    const double xm = std::clamp((left + right) / 2 - w / 2, left, std::max(left, right - w));
    auto box_at = [&](double x, double y) {
      return LabelBox{x - 10, y - 0.25 * char_w - char_h - 10, x + w + 10,
                      y + 1.25 * char_w + 10};
    };
    auto free = [&](double x, double y) {
      const LabelBox b = box_at(x, y);
      if (b.x1 < area_left || b.x2 > area_right || b.y1 < y_top || b.y2 > y_bottom) return false;
      if (inside_outline(p.outline, (b.x1 + b.x2) / 2, (b.y1 + b.y2) / 2)) return false;
      for (const PaperLine& l : lines) {
        if (crosses(l, b)) return false;
      }
      for (const LabelBox& o : placed_texts) {
        if (b.overlaps(o)) return false;
      }
      return true;
    };
    double bx = xm, by = ym;
    bool found = false;
    const int steps = static_cast<int>((y_bottom - y_top) / 40.0) + 1;
    for (int dy = 0; dy <= steps && !found; ++dy) {
      const double y = ym + ((dy % 2) ? 1 : -1) * 40.0 * ((dy + 1) / 2);
      for (int dx = 0; dx <= 160 && !found; ++dx) {
        const double x = xm + ((dx % 2) ? 1 : -1) * 25.0 * ((dx + 1) / 2);
        if (x < left || x + w > right) continue;
        if (free(x, y)) {
          bx = x;
          by = y;
          found = true;
        }
      }
    }
    // A layer too thin for its label keeps the middle, held inside the frame.
    if (!found) bx = std::clamp(xm, area_left + 10, area_right - w - 10);
    text_at(f, bx, by - 0.25 * char_w, t1);
    text_at(f, bx, by + 1.25 * char_w, t2);
  };
  const auto& land = in.soil.active;
  for (std::size_t i = 0; i < land.size() && i + 1 < p.land_levels.size(); ++i) {
    place(land[i], p.land_levels[i].from.y, p.land_levels[i + 1].to.y, true);
  }
  const auto& sea = in.soil.passive;
  for (std::size_t i = 0; i < sea.size() && i + 1 < p.sea_levels.size(); ++i) {
    place(sea[i], p.sea_levels[i].to.y, p.sea_levels[i + 1].from.y, false);
  }
}

void draw_residual_water_level(Figure& f, const ProjectInputs& in, const FigurePoints& p,
                               const std::vector<PaperLine>& piles) {
  line_of(f, p.rwl);
  const std::string t = fmt("R.W.L. %+1.2lf", in.basic.rwl);
  const double xk = p.rwl.to.x - 150 - std::floor(bytes_of(t) * char_h / 2);
  // The mark and the label at the land-side end of the line, unless the superstructure
  // reaches that far: then the level's name stands over the line and its value under it,
  // just beyond the outline, so that no outline line runs through them.
  const LabelBox whole{xk - 112.5 - 70, p.rwl.to.y - char_h, xk + bytes_of(t) * char_w / 2,
                       p.rwl.to.y + 60};
  bool through_outline = false;
  for (const PaperLine& l : p.outline) through_outline = through_outline || crosses(l, whole);
  if (!through_outline) {
    level_text_at(f, xk, p.rwl.to.y, t);
    f.draw_water_level_mark(std::trunc(xk - 112.5), p.rwl.to.y);
    mark_box(std::trunc(xk - 112.5), p.rwl.to.y);
    return;
  }
  const std::string value = fmt("%+1.2lf", in.basic.rwl);
  const double width = std::max(bytes_of("R.W.L."), bytes_of(value)) * char_w / 2;
  // The land-side face of the outline at this level.
  double face = p.sheet_pile.from.x;
  for (const PaperLine& l : p.outline) {
    const double y = p.rwl.to.y;
    if (std::min(l.from.y, l.to.y) <= y && y <= std::max(l.from.y, l.to.y)) {
      const double x = l.from.y == l.to.y
                           ? std::max(l.from.x, l.to.x)
                           : l.from.x + (y - l.from.y) * (l.to.x - l.from.x) / (l.to.y - l.from.y);
      face = std::max(face, x);
    }
  }
  // Beyond the face, and beyond a pile that would run through the texts, held inside the
  // frame.
  double x_text = std::min(face + 80 + 72.5, area_right + 80 - width);
  for (bool moved = true; moved;) {
    moved = false;
    const LabelBox texts{x_text - 10, p.rwl.to.y - 10 - char_h, x_text + width + 10,
                         p.rwl.to.y + char_h + 15};
    for (const PaperLine& l : piles) {
      if (crosses(l, texts) && std::max(l.from.x, l.to.x) + 30 + width <= area_right + 90) {
        x_text = std::max(l.from.x, l.to.x) + 30;
        moved = true;
      }
    }
  }
  const double x_mark = x_text - 72.5;
  f.draw_water_level_mark(std::trunc(x_mark), p.rwl.to.y);
  mark_box(std::trunc(x_mark), p.rwl.to.y);
  // The name over the line and the value hung under it, unless the outline runs close
  // above the line: then the name goes under the value, which stays at its line.
  double name_y = p.rwl.to.y - 10, value_y = p.rwl.to.y + char_h + 15;
  const LabelBox name_box{x_text, name_y - char_h, x_text + width, name_y};
  for (const PaperLine& l : p.outline) {
    if (crosses(l, name_box)) {
      name_y = value_y + char_h + 15;
      break;
    }
  }
  text_at(f, x_text, name_y, "R.W.L.");
  text_at(f, x_text, value_y, value);
}

namespace {
void sea_water_level(Figure& f, const PaperLine& l, const std::string& t) {
  line_of(f, l);
  f.draw_water_level_mark(l.to.x + 150, l.to.y);
  mark_box(l.to.x + 150, l.to.y);
  level_text_at(f, l.to.x + 150 + 112.5, l.to.y, t);
}
void deck_label(Figure& f, const PaperLine& l, double level) {
  line_of(f, l);
  level_text_at(f, l.to.x + 37.5, l.to.y, fmt("%+1.2lf", level));
}
}  // namespace

void draw_high_water_level(Figure& f, const ProjectInputs& in, const FigurePoints& p) {
  sea_water_level(f, p.hwl, fmt("H.W.L. %+1.2lf", in.basic.hwl));
}

void draw_low_water_level(Figure& f, const ProjectInputs& in, const FigurePoints& p) {
  sea_water_level(f, p.lwl, fmt("L.W.L. %+1.2lf", in.basic.lwl));
}

void draw_deck_top_label(Figure& f, const ProjectInputs& in, const FigurePoints& p) {
  deck_label(f, p.deck_top, in.basic.deck_top);
}

void draw_deck_bottom_label(Figure& f, const ProjectInputs& in, const FigurePoints& p) {
  deck_label(f, p.deck_bottom, in.basic.deck_bottom);
}

void draw_superstructure_outline(Figure& f, const FigurePoints& p) {
  for (const PaperLine& l : p.outline) line_of(f, l);
}

void draw_surcharge(Figure& f, const ProjectInputs& in, const FigureTransform& t) {
  const auto& w = in.basic.surcharge;
  const bool two_cases = in.basic.case_count != 1;
  if (w[0] < 0.001 && w[1] < 0.001) return;
  if (!two_cases && w[0] < 0.001) return;
  const PaperPoint start = to_paper(t, in.basic.surcharge_start_x, t.ymax);
  const double xs = start.x, ys = start.y, top = ys - 200;
  f.arrow(xs, top, xs, ys, 30, 20, 1);
  f.line_cmd(xs, top, area_right, top, 0, 1);
  const int n = static_cast<int>((area_right - xs) / 100);
  for (int k = 1; k <= n; ++k) {
    const double x = xs + 100 * k;
    // An arrow would run through a level's label set on the loaded surface: left out there.
    bool through_label = false;
    for (const LabelBox& b : placed_texts) {
      if (x >= b.x1 - 20 && x <= b.x2 + 20 && b.y2 > top && b.y1 < ys) through_label = true;
    }
    if (!through_label) {
      f.arrow(x, top, x, ys, 30, 20, 1);
      placed_strokes.push_back({{x, top}, {x, ys}});
    }
  }
  // "\U" and its digit raise one character; the pair prints as one. The values stand a
  // little above the load line, so that the full-width letters, which reach a little under
  // their baseline, keep clear of it.
  auto printed = [](const std::string& text) { return bytes_of(text) - 2; };
  const double on_load = top - 8;
  const std::string normal = platform::to_utf8(report::cp932f("ｗ =%8.3lf kN/m\\U2", w[0]));
  if (two_cases) {
    const std::string seismic = platform::to_utf8(report::cp932f("ｗ'=%8.3lf kN/m\\U2", w[1]));
    text_at(f, area_right - 37.5 * printed(seismic), on_load, seismic);
    text_at(f, area_right - 75 * printed(normal) - 37.5, on_load, normal);
  } else {
    text_at(f, area_right - 37.5 * printed(normal), on_load, normal);
  }
}

void draw_piles(Figure& f, const ProjectInputs& in, const FigureTransform& t) {
  for (const PaperLine& l : pile_lines(in, t)) f.line_cmd(l.from.x, l.from.y, l.to.x, l.to.y, 3, 1);
}

int write_design_conditions_figure(const ProjectInputs& in, const std::filesystem::path& folder) {
  FigureTransform t;
  if (!choose_figure_scale(in, t)) frame::fail(no_extent_text);
  FigurePoints p;
  compute_figure_points(in, t, p);
  Figure f(figure_file, "設計条件図", 67, Figure::SizeGap::one_blank, folder);
  placed_texts.clear();
  placed_strokes.clear();
  figure_lines = p.outline;
  for (const PaperLine& l : pile_lines(in, t)) figure_lines.push_back(l);
  for (const PaperLine* l : {&p.sheet_pile, &p.ground, &p.rwl, &p.hwl, &p.lwl, &p.dl,
                             &p.deck_top, &p.deck_bottom}) {
    figure_lines.push_back(*l);
  }
  // The top of the first layer of each side is not drawn.
  for (std::size_t i = 1; i < p.land_levels.size(); ++i) figure_lines.push_back(p.land_levels[i]);
  for (std::size_t i = 1; i < p.sea_levels.size(); ++i) figure_lines.push_back(p.sea_levels[i]);
  init_figure_layout(f.layout());
  f.draw_figure_frame("（設計条件図）", false);
  f.draw_world_line({f.unit(p.sheet_pile.from.x), f.unit(p.sheet_pile.from.y)},
                    {f.unit(p.sheet_pile.to.x), f.unit(p.sheet_pile.to.y)});
  draw_ground_line(f, in, p);
  draw_seabed_line(f, in, p);
  draw_active_side_layers(f, in, p);
  draw_passive_side_layers(f, in, p);
  draw_residual_water_level(f, in, p, pile_lines(in, t));
  draw_high_water_level(f, in, p);
  draw_low_water_level(f, in, p);
  draw_deck_top_label(f, in, p);
  draw_deck_bottom_label(f, in, p);
  draw_superstructure_outline(f, p);
  draw_surcharge(f, in, t);
  draw_piles(f, in, t);
  draw_soil_labels(f, in, p, t);
  f.close();
  return 0;
}

}  // namespace krq::design_conditions
