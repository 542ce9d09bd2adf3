// The external-force summary figure: the superstructure above the level, the water levels,
// the earth-pressure diagram on the back face with its intensities and numbered areas, the
// residual-water and (seismic case) dynamic-water diagrams, the level labels and the other
// external forces as arrows.
#include <algorithm>
#include <cmath>

#include "figure_common.hpp"
#include "krq/earth_pressure/split.hpp"
#include "krq/earth_pressure/water.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/texts.hpp"
#include "krq/revetment_report/figures.hpp"

namespace krq::revetment_report {

using namespace figure_detail;

namespace {

// The landscape layout: drawing band from Y 500 to 3600, structure 2200 wide, the diagrams
// from X 880 (100 + 780, room for the water-level labels) on.
constexpr double band_top = 500.0;
constexpr double band_height = 3100.0;
constexpr double centre_y = band_top + band_height / 2.0;  // 2050
constexpr double structure_width = 2200.0;
constexpr double left = 100.0;
constexpr double diagrams_x = 880.0;
constexpr double gap = 30.0;
constexpr double water_gap = 600.0;
constexpr int levels_x = 5900 - 460;  // the level labels at the top edge of the page
constexpr double newton_arrow = 10.0;  // layout units per kN/m of a force

void set_summary_layout(report::FigureLayout& l) { l = report::turned_page_layout(); }

std::string intensity_text(double v) { return utf8f(" %8.3lfkN/m\\U2 ", v); }

// A value label whose text raises one character: two bytes of markup print nothing.
void pressure_label(Figure& f, double above, double below, IntPoint at, int x, int side) {
  const std::string t1 = intensity_text(above);
  const std::string t2 = intensity_text(below);
  f.draw_value_label(t1, t2, at.x, at.y, x, at.y, byte_length(t1) - 2, side);
}

// Whether a segment enters a box {x1, y1, x2, y2} (clipped against it).
bool segment_enters(double ax, double ay, double bx, double by, const std::array<double, 4>& b) {
  return report::segment_enters_box(ax, ay, bx, by, b[0], b[1], b[2], b[3]);
}

// Whether any of the lines enters the box.
bool any_line_enters(const std::vector<std::array<IntPoint, 2>>& lines, const std::array<double, 4>& box) {
  for (const auto& l : lines) {
    if (segment_enters(l[0].x, l[0].y, l[1].x, l[1].y, box)) return true;
  }
  return false;
}

// How far a pressure point stands from the axis, along layout X.
double off_axis(IntPoint a, IntPoint axis) {
  return std::fabs(static_cast<double>(a.x) - static_cast<double>(axis.x));
}

// The earth-pressure diagram: per pair the lines from the axis, the outline and the
// diagonal that splits the trapezoid into its two triangles. Returns the rightmost X reached.
int draw_earth_pressure(Figure& f, const print_coordinates& p) {
  int rightmost = p.earth_axis[0].x;
  for (const auto& q : p.pairs) {
    const bool top = off_axis(q.top, q.axis_top) > 0.001;
    const bool bottom = off_axis(q.bottom, q.axis_bottom) > 0.001;
    if (top) plane_line(f, q.axis_top, q.top);
    if (bottom) plane_line(f, q.axis_bottom, q.bottom);
    if (top || bottom) {
      plane_line(f, q.top, q.bottom);
      rightmost = std::max({rightmost, q.top.x, q.bottom.x});
    }
    if (bottom) plane_line(f, q.top, q.axis_bottom, 1);
  }
  return rightmost;
}

// The lines the numbers keep off: the blocks, the water levels and the diagram's own.
std::vector<std::array<IntPoint, 2>> drawn_lines(const print_coordinates& p) {
  std::vector<std::array<IntPoint, 2>> lines;
  for (const auto& b : p.blocks) {
    for (std::size_t i = 0; i < b.size(); ++i) lines.push_back({b[i], b[(i + 1) % b.size()]});
  }
  for (const auto& l : p.water_levels) lines.push_back({l[0], l[1]});
  lines.push_back({p.earth_axis[0], p.earth_axis[1]});
  for (const auto& q : p.pairs) {
    lines.push_back({q.axis_top, q.top});
    lines.push_back({q.axis_bottom, q.bottom});
    lines.push_back({q.top, q.bottom});
    lines.push_back({q.top, q.axis_bottom});
  }
  const auto& axis = p.water_axis;
  const auto& pts = p.water_points;
  for (std::size_t i = 0; i < pts.size() && i < axis.size(); ++i) {
    lines.push_back({axis[i], pts[i]});
    if (i > 0) lines.push_back({pts[i - 1], pts[i]});
  }
  if (!axis.empty()) lines.push_back({axis.front(), axis.back()});
  return lines;
}

// The value labels written so far: their leaders and the edges of their boxes.
void add_value_labels(std::vector<std::array<IntPoint, 2>>& lines, const Figure& f) {
  auto at = [](double x, double y) { return IntPoint{static_cast<int>(x), static_cast<int>(y)}; };
  for (const auto& l : f.value_label_leaders()) lines.push_back({at(l.x1, l.y1), at(l.x2, l.y2)});
  for (const auto& b : f.value_label_boxes()) {
    lines.push_back({at(b.x1, b.y1), at(b.x2, b.y1)});
    lines.push_back({at(b.x2, b.y1), at(b.x2, b.y2)});
    lines.push_back({at(b.x2, b.y2), at(b.x1, b.y2)});
    lines.push_back({at(b.x1, b.y2), at(b.x1, b.y1)});
  }
}

// Numbers 1, 2 ... at the points (exact, as worked), each on its point where it stands clear
// of the lines and the value labels, else beside it, tied to it by a leader.
void numbers_at(Figure& f, const print_coordinates& p, const std::vector<std::array<double, 2>>& at) {
  std::vector<IntPoint> points;
  for (const auto& q : at) points.push_back({static_cast<int>(q[0]), static_cast<int>(q[1])});
  auto lines = drawn_lines(p);
  add_value_labels(lines, f);
  draw_placed_numbers(f, points, lines, nullptr, &at);
}

std::array<double, 2> centroid_at(IntPoint a, IntPoint b, IntPoint c) {
  const double xs[3] = {static_cast<double>(a.x), static_cast<double>(b.x), static_cast<double>(c.x)};
  const double ys[3] = {static_cast<double>(a.y), static_cast<double>(b.y), static_cast<double>(c.y)};
  double x = 0.0, y = 0.0;
  earth_pressure::triangle_centroid(xs, ys, x, y);
  return {x, y};
}

void number_earth_pressure(Figure& f, const print_coordinates& p) {
  std::vector<std::array<double, 2>> at;
  for (const auto& q : p.pairs) {
    if (off_axis(q.top, q.axis_top) >= 0.001) at.push_back(centroid_at(q.axis_top, q.top, q.axis_bottom));
    if (off_axis(q.bottom, q.axis_bottom) >= 0.001) at.push_back(centroid_at(q.top, q.bottom, q.axis_bottom));
  }
  numbers_at(f, p, at);
}

// The residual-water diagram: a triangle from the R.W.L. down and, below the L.W.L., a
// rectangle. Returns the rightmost X reached.
int draw_residual_water(Figure& f, const sik::Header& h, const print_coordinates& p) {
  const auto& axis = p.water_axis;
  const auto& pts = p.water_points;
  int rightmost = -9999;
  if (h.rwl > h.reference) plane_line(f, axis[0], pts[0]);
  for (std::size_t i = 1; i < pts.size(); ++i) {
    plane_line(f, axis[i], pts[i]);
    plane_line(f, pts[i - 1], pts[i]);
  }
  plane_line(f, axis.front(), axis.back());
  for (const auto& q : pts) rightmost = std::max(rightmost, q.x);
  return rightmost;
}

void label_residual_water(Figure& f, const sik::ResidualWater& w, const print_coordinates& p,
                          int rightmost) {
  f.reset_labels();
  for (std::size_t i = 0; i < p.water_points.size(); ++i) {
    const double v = w.corners[i][1];
    pressure_label(f, v, v, p.water_points[i], rightmost + 90, 0);
  }
}

void number_residual_water(Figure& f, const print_coordinates& p) {
  const auto& axis = p.water_axis;
  const auto& pts = p.water_points;
  std::vector<std::array<double, 2>> at;
  for (std::size_t i = 0; i + 1 < pts.size(); ++i) {
    if (i == 0) {
      at.push_back(centroid_at(axis[0], pts[1], axis[1]));
    } else {
      auto mean = [](int a, int b, int c, int d) {
        return (static_cast<double>(a) + b + c + d) / 4.0;
      };
      at.push_back({mean(axis[i].x, pts[i].x, pts[i + 1].x, axis[i + 1].x),
                    mean(axis[i].y, pts[i].y, pts[i + 1].y, axis[i + 1].y)});
    }
  }
  numbers_at(f, p, at);
}

void label_levels(Figure& f, const print_condition& pc, const print_coordinates& p, double y) {
  f.reset_labels();
  auto label = [&](double level) {
    const std::string t = utf8f(" %+7.3lf ", level);
    const int ly = layout_unit(f, (pc.centre_y - level) * pc.structure_scale + pc.origin_y, "標高");
    f.draw_value_label(t, t, levels_x, ly, levels_x, ly, byte_length(t), 0);
  };
  if (pc.pressures) {
    for (const auto& q : p.pairs) label(q.top_level);
  }
  label(y);
}

// What the check point's label keeps clear of, besides the water levels: the blocks and
// their letters, the diagrams with their labels and numbers, and the forces' arrows.
void keep_clear_of_summary(const Figure& f, const print_condition& pc, const print_coordinates& p,
                           keep_clear& keep) {
  for (const auto& l : drawn_lines(p)) keep.lines.push_back(l);
  auto area_of = [&](const std::vector<IntPoint>& pts) {
    if (pts.empty()) return;
    double x1 = pts[0].x, y1 = pts[0].y, x2 = x1, y2 = y1;
    for (const auto& q : pts) {
      x1 = std::min<double>(x1, q.x);
      x2 = std::max<double>(x2, q.x);
      y1 = std::min<double>(y1, q.y);
      y2 = std::max<double>(y2, q.y);
    }
    keep.box_of(x1 - 40.0, y1 - 40.0, x2 + 40.0, y2 + 40.0);
  };
  // The diagrams whole, with the numbers in them.
  std::vector<IntPoint> earth{p.earth_axis[0], p.earth_axis[1]};
  for (const auto& q : p.pairs) {
    earth.push_back(q.top);
    earth.push_back(q.bottom);
  }
  if (pc.pressures) area_of(earth);
  std::vector<IntPoint> water = p.water_axis;
  water.insert(water.end(), p.water_points.begin(), p.water_points.end());
  area_of(water);
  if (pc.d > 0.0) {
    // The dynamic water's curve lies between the axis and its width, from the L.W.L. down.
    keep.box_of(diagrams_x - 40.0, band_top, diagrams_x + pc.d * pc.pressure_scale + 40.0,
                band_top + band_height);
  }
  // A value label's box with room for the arrow over the dynamic-water intensity.
  for (const auto& b : f.value_label_boxes()) keep.box_of(b.x1, b.y1 - 40.0, b.x2, b.y2);
  for (const auto& l : f.value_label_leaders()) {
    keep.lines.push_back({IntPoint{static_cast<int>(l.x1), static_cast<int>(l.y1)},
                          IntPoint{static_cast<int>(l.x2), static_cast<int>(l.y2)}});
  }
  for (const auto& at : p.block_labels) keep.box_of(at.x - 40.0, at.y - 40.0, at.x + 40.0, at.y + 40.0);
  for (const auto& a : p.forces) {
    keep.lines.push_back({a.at, a.v_end});
    keep.lines.push_back({a.at, a.h_end});
  }
}

}  // namespace

std::string summary_figure_file(int k, int c) { return report::cp932f("SOKTZ%d%1d.PZK", k, c); }

bool force_drawn(const sik::Header& h, int k, bool whole_deck, const sik::Force& f) {
  return whole_deck || f.v[3] - h.y[static_cast<std::size_t>(k)] >= 0.00001;
}

bool force_widens(const sik::Header& h, int k, const sik::Force& f) {
  // Decided from the written Y and level, as the stability engine sums the forces: the y-arm
  // is written to 3 decimals, so a force 0.0004 m above the level, summed there, would read
  // as one on the level.
  return f.v[3] - h.y[static_cast<std::size_t>(k)] >= 0.00001 &&
         (std::fabs(f.v[0]) > 0.0 || std::fabs(f.v[1]) > 0.0);
}

double dynamic_water_pressure(const sik::Header& h, double s) {
  return earth_pressure::hydrodynamic_pressure(h.lwl - h.base, s, h.kh, h.gamma_w);
}

print_condition fit_force_summary(const force_summary_data& d, int c, int k, double y,
                                  const std::string& figure) {
  const sik::Header& h = d.header;
  Extent xs, ys;
  for (std::size_t i = 0; i < d.structure.x.size(); ++i) {
    xs.take(d.structure.x[i]);
    ys.take(d.structure.y[i]);
  }
  ys.take(h.hwl);
  ys.take(h.lwl);
  ys.take(h.rwl);
  for (const auto& force : d.forces.lists[static_cast<std::size_t>(c)]) {
    if (!force_widens(h, k, force)) continue;
    xs.take(force.v[2]);
    ys.take(force.v[3]);
  }
  ys.take(h.reference);
  ys.take(y);

  print_condition pc;
  // A record without pieces has no intensity at all: its largest is 0.
  if (!d.resultants.rows.empty()) {
    pc.e = -999999.9;
    for (const auto& r : d.resultants.rows) pc.e = std::max(pc.e, r[0]);
  }
  const bool water = d.water.count > 0 && !d.water.corners.empty();
  if (water) {
    pc.w = -999999.9;
    for (const auto& b : d.water.corners) pc.w = std::max(pc.w, b[1]);
  }
  if (c == 1 && d.dynamic.flag == 1) pc.d = d.dynamic.a[3];
  pc.limit = water ? 3400.0 : 4000.0;
  pc.structure_scale = fit_scale(xs.width(), ys.width(), structure_width, band_height, figure);
  // Without earth, residual or dynamic water pressure at the level (stiff clay, or above the
  // ground) there is no diagram: the structure stands as if their lengths were 0.
  const double sum = pc.e + pc.w + pc.d;
  pc.pressures = sum > 0.0;
  pc.pressure_scale = pc.pressures ? (pc.limit - left - structure_width) / sum : 0.0;
  const double le = pc.e * pc.pressure_scale;
  const double lw = pc.w * pc.pressure_scale;
  const double ld = pc.d * pc.pressure_scale;
  pc.centre_x = xs.middle();
  pc.centre_y = ys.middle();
  pc.origin_y = centre_y;
  pc.dynamic_x = diagrams_x + ld / 2.0;
  pc.dynamic_centre = -pc.d / 2.0;
  pc.structure_x = diagrams_x + ld + gap + structure_width / 2.0;
  pc.earth_x = diagrams_x + ld + gap + structure_width + gap + le / 2.0;
  pc.earth_centre = pc.e / 2.0;
  pc.water_x = diagrams_x + ld + gap + structure_width + gap + le + water_gap + lw / 2.0;
  pc.water_centre = pc.w / 2.0;
  return pc;
}

print_coordinates locate_force_summary(const Figure& f, const force_summary_data& d,
                                       const print_condition& pc, int c, int k, double y) {
  const sik::Header& h = d.header;
  const double ks = pc.structure_scale;
  auto structure = [&](double x, double level, std::string_view what) {
    return structure_point(f, pc, pc.structure_x, pc.origin_y, x, level, what);
  };
  auto diagram = [&](double p, double level, double centre, double x, std::string_view what) {
    return layout_point(f,
                        report::paper_transform_xy(p, -level, centre, -pc.centre_y, 1.0, 0.0,
                                                   pc.pressure_scale, ks, x, pc.origin_y),
                        what);
  };
  auto level_y = [&](double level) { return structure(0.0, level, "水位線").y; };

  print_coordinates p;
  locate_blocks(f, d.structure, pc, pc.structure_x, pc.origin_y, true, p);
  const double levels[3] = {h.hwl, h.lwl, h.rwl};
  // From where the diagrams begin, less half a character, to the left edge of the area.
  const int from_x = static_cast<int>(diagrams_x - 60 / 2);  // 850
  for (std::size_t i = 0; i < 3; ++i) {
    const int ly = level_y(levels[i]);
    p.water_levels[i] = {IntPoint{from_x, ly}, IntPoint{static_cast<int>(left), ly}};
  }
  const int ly = level_y(y);
  p.check_level = {IntPoint{from_x, ly}, IntPoint{static_cast<int>(left), ly}};
  if (!d.whole_deck) p.check_point = structure(h.x[static_cast<std::size_t>(k)], y, "検討点");

  auto earth = [&](double v, double level) {
    return diagram(v, level, pc.earth_centre, pc.earth_x, "土圧図");
  };
  p.earth_axis = {earth(0.0, h.reference), earth(0.0, y)};
  // The pieces two by two, the first with the intensity at the top of a layer part, the
  // second at its bottom; an odd last piece closes with an intensity of 0 at its own height.
  const auto& rows = d.resultants.rows;
  double running = h.reference;
  for (std::size_t i = 0; i < rows.size(); i += 2) {
    pressure_pair q;
    q.top_value = rows[i][0];
    q.bottom_value = i + 1 < rows.size() ? rows[i + 1][0] : 0.0;
    q.top_level = running;
    const double bottom_level = running - rows[i][1];
    q.top = earth(q.top_value, running);
    q.bottom = earth(q.bottom_value, bottom_level);
    q.axis_top = earth(0.0, running);
    q.axis_bottom = earth(0.0, bottom_level);
    p.pairs.push_back(q);
    running = bottom_level;
  }
  if (d.water.count > 0) {
    for (const auto& b : d.water.corners) {
      p.water_axis.push_back(diagram(0.0, b[0], pc.water_centre, pc.water_x, "残留水圧図"));
      p.water_points.push_back(diagram(b[1], b[0], pc.water_centre, pc.water_x, "残留水圧図"));
    }
  }
  const auto& list = d.forces.lists[static_cast<std::size_t>(c)];
  for (std::size_t i = 0; i < list.size(); ++i) {
    const sik::Force& force = list[i];
    if (!force_drawn(h, k, d.whole_deck, force)) continue;
    force_arrow a;
    a.index = i;
    a.at = structure(force.v[2], force.v[3], "外力の作用点");
    a.v_end = {a.at.x, layout_unit(f, a.at.y + newton_arrow * force.v[0], "外力の矢印")};
    a.h_end = {layout_unit(f, a.at.x - newton_arrow * force.v[1], "外力の矢印"), a.at.y};
    p.forces.push_back(a);
  }
  return p;
}

void label_pressure_boundaries(Figure& f, const print_coordinates& p, int rightmost_x) {
  f.reset_labels();
  if (p.pairs.empty()) return;
  const int x = rightmost_x + 90;  // one and a half characters beyond the diagram
  for (std::size_t i = 0; i < p.pairs.size(); ++i) {
    const pressure_pair& q = p.pairs[i];
    if (i == 0) {
      pressure_label(f, q.top_value, q.top_value, q.top, x, 0);
      continue;
    }
    const pressure_pair& before = p.pairs[i - 1];
    const IntPoint at = before.bottom_value > q.top_value ? before.bottom : q.top;
    pressure_label(f, before.bottom_value, q.top_value, at, x, 0);
  }
  const pressure_pair& last = p.pairs.back();
  pressure_label(f, last.bottom_value, last.bottom_value, last.bottom, x, 0);
}

void draw_dynamic_water(Figure& f, const sik::Header& h, const sik::DynamicWater& dw,
                        const print_condition& pc, double y, const keep_clear& water_levels) {
  auto point = [&](double v, double z) {
    return layout_point(f,
                        report::paper_transform_xy(-v, -z, pc.dynamic_centre, -pc.centre_y,
                                                   1.0, 0.0, pc.pressure_scale,
                                                   pc.structure_scale, pc.dynamic_x, pc.origin_y),
                        "動水圧図");
  };
  // The curve in steps of 0.01 m from where the pressure begins down to the level.
  const double s0 = dw.second != 0 ? h.lwl - dw.c : 0.0;
  const double end = (h.lwl - y) - 0.001;
  for (long i = 0;; ++i) {
    const double s = s0 + 0.01 * static_cast<double>(i);
    if (!(s < end)) break;
    plane_line(f, point(dynamic_water_pressure(h, s), h.lwl - s),
               point(dynamic_water_pressure(h, s + 0.01), h.lwl - s - 0.01));
  }
  // The intensity at a level: the line from the curve to the axis and its label at the left
  // edge with an arrow over it.
  // A level close to a water level moves the label off it, the nearest first, up or down.
  keep_clear keep = water_levels;
  auto intensity = [&](double v, double z) {
    const IntPoint at = point(v, z);
    plane_line(f, at, point(0.0, z));
    const std::string t = utf8f(" 動水圧=%8.3lfkN/m\\U2 ", v);
    const int n = byte_length(t) - 2;
    const double length = 0.5 * n * f.layout().ch;
    const double x1 = left - 10.0, x2 = left + length + 10.0;
    auto clear = [&](double ly) {
      // The text and the arrow over it.
      const std::array<double, 4> box{x1, ly - 140.0, x2, ly + 10.0};
      if (any_line_enters(keep.lines, box)) return false;
      for (const auto& b : keep.boxes) {
        if (b[0] < box[2] && box[0] < b[2] && b[1] < box[3] && box[1] < b[3]) return false;
        if (segment_enters(at.x - 30.0, at.y, left + length + 30.0, at.y, b)) return false;
      }
      return true;
    };
    int label_y = at.y;
    for (int step = 0; step <= 80; ++step) {
      const int d = (step + 1) / 2 * 15 * (step % 2 == 1 ? 1 : -1);
      if (clear(at.y + d)) {
        label_y = at.y + d;
        break;
      }
    }
    f.reset_labels();
    f.draw_value_label(t, t, at.x, at.y, static_cast<int>(left), label_y, n, 1);
    keep.box_of(x1, label_y - 140.0, x2, label_y + 10.0);
    const int ly = layout_unit(f, f.previous_label().y2, "動水圧図");
    plane_line(f, {130, ly - 90}, {310, ly - 90});
    plane_line(f, {130, ly - 90}, {155, ly - 105});
  };
  if (dw.second != 0) intensity(dw.b[3], dw.c);
  intensity(dw.a[3], y);
  plane_line(f, point(0.0, dw.c), point(0.0, y));
}

void label_check_level(Figure& f, double x, double level, IntPoint point, const keep_clear& keep,
                       const std::array<double, 4>& area) {
  // The point about which the blocks are checked, not only its level: its level over the
  // rule, its distance across under it, so that a point off the seaward toe shows at once.
  const std::string t1 = utf8f(" 検討点 %+1.3lf ", level);
  const std::string t2 = utf8f(" x=%1.3lf ", x);
  const int nchar = std::max(byte_length(t1), byte_length(t2));
  const double cw = f.layout().cw, ch = f.layout().ch;
  const double length = 0.5 * nchar * ch;
  const double px = point.x, py = point.y;
  constexpr double margin = 10.0;

  auto overlap = [](const std::array<double, 4>& a, const std::array<double, 4>& b) {
    return a[0] < b[2] && b[0] < a[2] && a[1] < b[3] && b[1] < a[3];
  };
  // The label at (lx, ly) on a side: its box (both texts) and its leader, as drawn.
  auto clear = [&](double lx, double ly, int side) {
    const std::array<double, 4> box{lx - margin, ly - 1.5 * cw - margin, lx + length + margin,
                                    ly + 1.5 * cw + margin};
    if (box[0] < area[0] || box[1] < area[1] || box[2] > area[2] || box[3] > area[3]) return false;
    if (any_line_enters(keep.lines, box)) return false;
    for (const auto& b : keep.boxes) {
      if (overlap(box, b)) return false;
    }
    const double arm_from = side == 0 ? px + 0.5 * ch : px - 0.5 * ch;
    const double arm_to = side == 0 ? lx - 0.5 * ch : lx + length + 0.5 * ch;
    const double rule_start = side == 0 ? lx : lx + length;
    // On the side of every other level's line that its own level lies on, wherever that line
    // runs under the label or its leader: a check point above the R.W.L. labelled above it.
    const double from_x = std::min({px, box[0]}), to_x = std::max({px, box[2]});
    for (const auto& l : keep.levels) {
      const double ly_line = l[0].y;
      if (std::max(l[0].x, l[1].x) < from_x || std::min(l[0].x, l[1].x) > to_x || ly_line == py) continue;
      if (py < ly_line ? box[3] > ly_line : box[1] < ly_line) return false;
    }
    for (const auto& b : keep.boxes) {
      if (segment_enters(arm_from, py, arm_to, py, b) || segment_enters(arm_to, py, rule_start, ly, b)) return false;
    }
    return true;
  };
  // Beside the point, nearest first: across it on the seaward side, then above or below it,
  // then on the landward side; the leader's arm runs along the level to the label.
  // A place g steps of 30 across and s steps of 15 up or down costs 30 g + 1.5 |15 s|, and
  // 400 more on the landward side: in half units 60 g + 45 |s| (+ 800), every cost a
  // multiple of 5. The places are tried cost by cost; of equal cost the seaward side first,
  // then the nearer across, then from above to below, and the first clear one is taken.
  constexpr int across = 40, up_down = 60, landward = 800;
  constexpr int highest = 60 * across + 45 * up_down + landward;
  auto place_at = [&](int side, int g, int s) {
    const double gx = 30.0 * g;
    const double lx = side == 1 ? px - 1.5 * ch - gx - length : px + 1.5 * ch + gx;
    return std::array<double, 2>{lx, py + 15.0 * s};
  };
  double at_x = px - 1.5 * ch - length, at_y = py;
  int at_side = 1;
  bool found = false;
  for (int cost = 0; cost <= highest && !found; cost += 5) {
    for (int side : {1, 0}) {
      const int rest = cost - (side == 0 ? landward : 0);
      if (rest < 0) continue;
      for (int g = std::max(0, (rest - 45 * up_down + 59) / 60); g <= std::min(across, rest / 60) && !found; ++g) {
        const int r = rest - 60 * g;
        if (r % 45 != 0) continue;
        const int a = r / 45;
        for (int s : {-a, a}) {
          const auto [lx, ly] = place_at(side, g, s);
          if (clear(lx, ly, side)) {
            at_x = lx;
            at_y = ly;
            at_side = side;
            found = true;
            break;
          }
          if (a == 0) break;
        }
      }
      if (found) break;
    }
  }
  f.reset_labels();
  f.draw_value_label(t1, t2, point.x, point.y, static_cast<int>(at_x), static_cast<int>(at_y),
                     nchar, at_side);
}

void draw_force_arrows(Figure& f, const sik::Forces& forces, int c, const print_coordinates& p) {
  const auto& list = forces.lists[static_cast<std::size_t>(c)];
  auto arrow = [&](IntPoint a, IntPoint b) {
    const report::PaperPoint ta = f.turned(a.x, a.y);
    const report::PaperPoint tb = f.turned(b.x, b.y);
    f.arrow(ta.x, ta.y, tb.x, tb.y, 30, 20, 1);
  };
  auto text = [&](double x, double y, const std::string& t) {
    const report::PaperPoint at = f.turned(x, y);
    f.text(at.x, at.y, 50, 50, f.layout().text_angle, 2, t);
  };
  // The texts of a force keep off the block outlines and the water levels: moved further
  // along their arrow (a vertical force's) or across it (a horizontal force's) until clear.
  std::vector<std::array<IntPoint, 2>> lines;
  for (const auto& b : p.blocks) {
    for (std::size_t i = 0; i < b.size(); ++i) lines.push_back({b[i], b[(i + 1) % b.size()]});
  }
  for (const auto& l : p.water_levels) lines.push_back({l[0], l[1]});
  // And off the value labels (the check point's among them) with their leaders, the other
  // forces' arrows, the blocks' letters and the texts placed before.
  add_value_labels(lines, f);
  for (const force_arrow& a : p.forces) {
    const sik::Force& force = list[a.index];
    if (std::fabs(force.v[0]) > 0.0) lines.push_back({a.at, a.v_end});
    if (std::fabs(force.v[1]) > 0.0) lines.push_back({a.at, a.h_end});
  }
  auto add_box = [&](double x1, double y1, double x2, double y2) {
    const IntPoint corner[4] = {{static_cast<int>(x1), static_cast<int>(y1)}, {static_cast<int>(x2), static_cast<int>(y1)},
                                {static_cast<int>(x2), static_cast<int>(y2)}, {static_cast<int>(x1), static_cast<int>(y2)}};
    for (int i = 0; i < 4; ++i) lines.push_back({corner[i], corner[(i + 1) % 4]});
  };
  for (const IntPoint& at : p.block_labels) add_box(at.x - 20.0, at.y - 40.0, at.x + 20.0, at.y + 40.0);
  // The water levels' labels, at x 310 on their lines or hung under them, with a character's
  // width around them, so that no force's text runs into one along its line.
  for (const auto& l : p.water_levels) add_box(310 - 25.0, l[0].y - 75.0, 310 + 14 * 30.0 + 25.0, l[0].y + 75.0);
  // A text's characters stand lifted off its lower edge by the viewer and reach up to their
  // height above the lift; lines keep a clear gap from them, and may run along the lower
  // edge.
  constexpr double reach = 56.0, gap = 12.0;
  auto placed = [&](double x, double y, const std::string& t) {
    text(x, y, t);
    add_box(x, y - reach, x + byte_length(t) * 25.0, y);
  };
  auto clear = [&](double x, double y, const std::string& t) {
    return !any_line_enters(lines, {x - gap, y - reach - gap, x + byte_length(t) * 25.0 + gap, y - 1.0});
  };
  for (const force_arrow& a : p.forces) {
    const sik::Force& force = list[a.index];
    const double v = force.v[0];
    const double hf = force.v[1];
    if (std::fabs(v) > 0.0) {
      arrow(a.at, a.v_end);
      const std::string value = utf8f("%1.3lf kN/m", v);
      // Beyond the arrow's end, each text centred on the arrow.
      const double e = a.v_end.y;
      const double nx = a.at.x - byte_length(force.name) * 50 / 4.0;
      const double vx = a.at.x - byte_length(value) * 50 / 4.0;
      const double ny = v >= 0.0 ? e + 50 : e - 75, vy = v >= 0.0 ? e + 100 : e - 25;
      const double step = v >= 0.0 ? 25 : -25;
      double d = 0.0;
      for (int k = 0; k <= 40; ++k) {
        if (clear(nx, ny + k * step, force.name) && clear(vx, vy + k * step, value)) {
          d = k * step;
          break;
        }
      }
      placed(nx, ny + d, force.name);
      placed(vx, vy + d, value);
    }
    if (std::fabs(hf) > 0.0) {
      arrow(a.at, a.h_end);
      const std::string value = utf8f("%1.3lf kN/m", hf);
      auto x_of = [&](const std::string& t) {
        return hf >= 0.0 ? a.at.x - 25 - byte_length(t) * 50 / 2.0 : static_cast<double>(a.at.x);
      };
      // Nearest clear place on either side of the arrow's line, the texts kept together;
      // where none is found they stay beside the arrow rather than far from it.
      double y = a.at.y;
      for (int k = 0; k <= 80; ++k) {
        const double t = a.at.y + (k % 2 == 1 ? -1.0 : 1.0) * 25.0 * ((k + 1) / 2);
        if (clear(x_of(force.name), t - 75, force.name) && clear(x_of(value), t - 25, value)) {
          y = t;
          break;
        }
      }
      placed(x_of(force.name), y - 75, force.name);
      placed(x_of(value), y - 25, value);
    }
  }
}

void write_force_summary_figure(int c, const force_summary_data& d, int k, double y,
                                const std::filesystem::path& folder) {
  const sik::Header& h = d.header;
  const std::string name = summary_figure_file(k, c);
  Figure f(name, "外力総括図[" + std::string(report::case_word(c)) + "]", 67,
           Figure::SizeGap::one_blank, folder);
  set_summary_layout(f.layout());
  const print_condition pc = fit_force_summary(d, c, k, y, name);
  const print_coordinates p = locate_force_summary(f, d, pc, c, k, y);
  f.draw_figure_frame(c == 0 ? "（外力総括図）［常　時］" : "（外力総括図）［地震時］", true);

  draw_block_outlines(f, p);
  for (std::size_t i = 0; i < p.block_labels.size(); ++i) {
    const IntPoint at = p.block_labels[i];
    const report::PaperPoint t = f.turned(at.x - 17.5, at.y + 35);
    f.text(t.x, t.y, 70, 70, f.layout().text_angle, 2, std::string(1, static_cast<char>('A' + i)));
  }
  keep_clear keep;
  draw_water_levels(f, h, p, &keep);
  if (pc.pressures) {
    f.draw_world_line(p.earth_axis[0], p.earth_axis[1]);
    const int rightmost = draw_earth_pressure(f, p);
    label_pressure_boundaries(f, p, rightmost);
    number_earth_pressure(f, p);
    if (!p.water_points.empty()) {
      const int water_rightmost = draw_residual_water(f, h, p);
      label_residual_water(f, d.water, p, water_rightmost);
      number_residual_water(f, p);
    }
    // The dynamic water of the whole deck was worked down to the deck's check level, not
    // to the balance depth where its earth pressure ends: its intensity holds only there.
    if (c == 1 && d.dynamic.flag == 1) {
      draw_dynamic_water(f, h, d.dynamic, pc, d.whole_deck ? h.y[static_cast<std::size_t>(k)] : y, keep);
    }
  }
  if (!d.whole_deck) {
    keep_clear_of_summary(f, pc, p, keep);
    label_check_level(f, h.x[static_cast<std::size_t>(k)], y, p.check_point, keep,
                      {left, band_top - 170.0, static_cast<double>(levels_x) - 40.0, 3850.0});
  }
  label_levels(f, pc, p, y);
  draw_force_arrows(f, d.forces, c, p);
  f.close();

  const std::string title = d.whole_deck
                                ? report::whole_deck_summary_title(c)
                                : report::stability_summary_title(c, h.y[static_cast<std::size_t>(k)]);
  write_figure_chapter(report::stability_chapter_file(k + 1, (c + 1) * 100 + 10), title, name, folder);
}

void write_force_summary_figures(const sik::File& file, const std::filesystem::path& folder) {
  const sik::Header& h = file.header;
  for (int k = 0; k < h.levels; ++k) {
    const sik::Level& lv = file.levels[static_cast<std::size_t>(k)];
    for (std::size_t c = 0; c < lv.cases.size(); ++c) {
      const force_summary_data d{h, file.structure, lv.forces, lv.water, lv.dynamic,
                                 lv.cases[c].resultants, false};
      write_force_summary_figure(static_cast<int>(c), d, k, h.y[static_cast<std::size_t>(k)], folder);
    }
  }
  const sik::Deck& deck = file.deck;
  for (std::size_t c = 0; c < deck.cases.size(); ++c) {
    const force_summary_data d{h, file.structure, deck.forces, deck.water, deck.dynamic,
                               deck.cases[c].resultants, true};
    // The whole deck's earth pressure reaches down to its balance depth.
    write_force_summary_figure(static_cast<int>(c), d, h.levels, deck.cases[c].seabed.level, folder);
  }
}

}  // namespace krq::revetment_report
