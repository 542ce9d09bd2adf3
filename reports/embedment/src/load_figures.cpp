#include "krq/embedment_report/load_figures.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "krq/earth_pressure/split.hpp"
#include "krq/embedment_report/chapters.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/report/figure.hpp"
#include "krq/report/format.hpp"
#include "krq/report/texts.hpp"

namespace krq::embedment_report {

using pressure_report::pressure_figure_points;
using pressure_report::row_points;
using pressure_report::value_pair;
using report::Figure;
using report::IntPoint;

namespace {

constexpr const char* x_scale_error = "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.";
constexpr const char* y_scale_error = "(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.";

// A value this close to 0 lies on the sheet-pile line: it carries no load.
constexpr double on_pile = 0.001;

int byte_length(std::string_view utf8) { return static_cast<int>(platform::cp932_width(utf8)); }

std::string load_caption(int c) {
  return c == 0 ? "（荷重図）［常　時］" : "（荷重図）［地震時］";
}

// The rows of a table as the figure draws them: values and plane points by row index.
struct drawn_rows {
  std::vector<value_pair> values;  // intensities, negated for the passive side
  std::vector<value_pair> levels;
  std::vector<row_points> points;
  int first = 0;
  int end = 0;  // one past the last row drawn
  int count() const { return end - first; }
};

drawn_rows rows_of(const load_table& t, int first, double sign) {
  drawn_rows r;
  r.first = std::min(first, t.count());
  r.end = t.count();
  r.values.resize(static_cast<std::size_t>(t.count()));
  r.levels.resize(static_cast<std::size_t>(t.count()));
  for (int i = 0; i < t.count(); ++i) {
    const load_row& row = t.rows[static_cast<std::size_t>(i)];
    r.values[static_cast<std::size_t>(i)] = {sign * row.intensity[0], sign * row.intensity[1]};
    r.levels[static_cast<std::size_t>(i)] = {row.depth[0], row.depth[1]};
  }
  return r;
}

// The rows from row 2 down to the one that holds the cut level, that one ending at the cut
// level with the intensity there.
drawn_rows cut_rows(const load_table& t, double cut, double sign) {
  drawn_rows r = rows_of(t, 1, sign);
  const double at_cut = sign * intensity_at_level(t, cut);
  int end = r.first;
  for (int i = r.first; i < t.count(); ++i) {
    const value_pair& z = r.levels[static_cast<std::size_t>(i)];
    if (z.top - cut < on_pile) break;  // the row starts at or below the cut
    end = i + 1;
    if (z.bottom - cut < on_pile) {
      r.levels[static_cast<std::size_t>(i)].bottom = cut;
      r.values[static_cast<std::size_t>(i)].bottom = at_cut;
      break;
    }
  }
  r.end = end;
  return r;
}

void take_range(const drawn_rows& r, double& lo, double& hi, bool& any) {
  for (int i = r.first; i < r.end; ++i) {
    const value_pair& v = r.values[static_cast<std::size_t>(i)];
    lo = std::min({lo, v.top, v.bottom});
    hi = std::max({hi, v.top, v.bottom});
    any = true;
  }
}

void fill_points(const Figure& f, const load_figure_scale& s, drawn_rows& r) {
  r.points.assign(r.values.size(), row_points{});
  for (int i = r.first; i < r.end; ++i) {
    const value_pair& v = r.values[static_cast<std::size_t>(i)];
    const value_pair& z = r.levels[static_cast<std::size_t>(i)];
    row_points& p = r.points[static_cast<std::size_t>(i)];
    p.top = load_figure_point(f, s, v.top, z.top);
    p.bottom = load_figure_point(f, s, v.bottom, z.bottom);
  }
}

// The outline of a load table: the load lines at the two ends of each row, the slope
// between them and the dashed diagonal that parts the row's two triangles.
void draw_load_outline(Figure& f, const drawn_rows& r, int pile_x) {
  for (int i = r.first; i < r.end; ++i) {
    const value_pair& v = r.values[static_cast<std::size_t>(i)];
    const row_points& p = r.points[static_cast<std::size_t>(i)];
    const IntPoint pile_top{pile_x, p.top.y};
    const IntPoint pile_bottom{pile_x, p.bottom.y};
    const bool top_off = std::fabs(v.top) >= on_pile;
    const bool bottom_off = std::fabs(v.bottom) >= on_pile;
    if (top_off) f.plane_line(pile_top, p.top, 0);
    if (bottom_off) f.plane_line(pile_bottom, p.bottom, 0);
    if (top_off || bottom_off) f.plane_line(p.top, p.bottom, 0);
    // With the top on the pile line the diagonal would lie on it.
    if (top_off && bottom_off) f.plane_line(p.top, pile_bottom, 1);
  }
}

// What a figure has drawn in its drawing plane, for placing the triangle numbers clear of
// it: the outline segments and the numbers' boxes (baseline start, 0.8 of the character
// height above it, as the viewer prints the digits).
struct plane_segment {
  double x1, y1, x2, y2;
};
struct plane_box {
  double x1, y1, x2, y2;
  bool overlaps(const plane_box& o) const {
    return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2;
  }
  // Whether the segment enters the box (clipped against it).
  bool crossed_by(const plane_segment& s) const {
    return report::segment_enters_box(s.x1, s.y1, s.x2, s.y2, x1, y1, x2, y2);
  }
};
struct plane_drawing {
  std::vector<plane_segment> lines;
  std::vector<plane_box> numbers;
};

// The lines a load table's outline takes in the plane (those that draw_load_outline and the
// earth-pressure outlines draw), with the sheet-pile line.
void note_outline(plane_drawing& d, const drawn_rows& r, int pile_x) {
  for (int i = r.first; i < r.end; ++i) {
    const row_points& p = r.points[static_cast<std::size_t>(i)];
    auto seg = [&](IntPoint a, IntPoint b) {
      d.lines.push_back({static_cast<double>(a.x), static_cast<double>(a.y),
                         static_cast<double>(b.x), static_cast<double>(b.y)});
    };
    seg({pile_x, p.top.y}, p.top);
    seg({pile_x, p.bottom.y}, p.bottom);
    seg(p.top, p.bottom);
    seg(p.top, {pile_x, p.bottom.y});
    seg({pile_x, p.top.y}, {pile_x, p.bottom.y});
  }
}

// The value labels written so far, as boxes and lines that the numbers keep off.
void note_value_labels(plane_drawing& d, const Figure& f) {
  for (const auto& b : f.value_label_boxes()) d.numbers.push_back({b.x1, b.y1, b.x2, b.y2});
  for (const auto& l : f.value_label_leaders()) d.lines.push_back({l.x1, l.y1, l.x2, l.y2});
  // The rule under each label's text.
  for (const auto& b : f.value_label_boxes()) d.lines.push_back({b.x1, b.y2, b.x2, b.y2});
}

bool point_in_triangle(double x, double y, const load_triangle& t) {
  auto side = [&](IntPoint a, IntPoint b) {
    return (static_cast<double>(b.x) - a.x) * (y - a.y) - (static_cast<double>(b.y) - a.y) * (x - a.x);
  };
  const double d1 = side(t.a, t.b), d2 = side(t.b, t.c), d3 = side(t.c, t.a);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// The plane's x from the farthest point of the outlines on one side to the other.
std::pair<double, double> extent_of(std::initializer_list<const drawn_rows*> sides, int pile_x) {
  double lo = pile_x, hi = pile_x;
  for (const drawn_rows* r : sides) {
    for (int i = r->first; i < r->end; ++i) {
      const row_points& p = r->points[static_cast<std::size_t>(i)];
      lo = std::min({lo, static_cast<double>(p.top.x), static_cast<double>(p.bottom.x)});
      hi = std::max({hi, static_cast<double>(p.top.x), static_cast<double>(p.bottom.x)});
    }
  }
  return {lo, hi};
}

// Each triangle's number on its centroid when it stands clear of every line there; else at
// the nearest place inside the triangle where it does; a triangle too thin for its number
// has it set beside, at the nearest clear place between the two outlines, with a leader to
// its centroid.
void draw_triangle_numbers(Figure& f, const drawn_rows& r, int pile_x, plane_drawing& d,
                           double band_lo, double band_hi) {
  const auto triangles = load_triangles(r.points, r.values, r.first, r.end, pile_x);
  constexpr double size = 60, body = 0.8 * size, clearance = 8;
  // The centroids, where the leaders of the numbers set beside end: a number placed
  // earlier keeps off those still to come.
  std::vector<std::pair<double, double>> centroids;
  for (const load_triangle& t : triangles) {
    const double xs[3] = {static_cast<double>(t.a.x), static_cast<double>(t.b.x),
                          static_cast<double>(t.c.x)};
    const double ys[3] = {static_cast<double>(t.a.y), static_cast<double>(t.b.y),
                          static_cast<double>(t.c.y)};
    double cx = 0, cy = 0;
    earth_pressure::triangle_centroid(xs, ys, cx, cy);
    centroids.emplace_back(cx, cy);
  }
  int number = 0;
  for (const load_triangle& t : triangles) {
    const double cx = centroids[static_cast<std::size_t>(number)].first;
    const double cy = centroids[static_cast<std::size_t>(number)].second;
    const std::string text = std::to_string(++number);
    const double width = 30.0 * static_cast<double>(text.size());
    // The box of the number set on (x, y): a quarter of its width to the left, its baseline
    // half its height down, with room around it.
    auto box_at = [&](double x, double y) {
      return plane_box{x - width / 2 - clearance, y + 30.0 - body - clearance,
                       x + width / 2 + clearance, y + 30.0 + clearance};
    };
    auto leader_of = [&](double x, double y) {
      const plane_box b = box_at(x, y);
      return plane_segment{std::clamp(cx, b.x1, b.x2), std::clamp(cy, b.y1, b.y2), cx, cy};
    };
    auto clear = [&](double x, double y, bool inside) {
      const plane_box b = box_at(x, y);
      for (const plane_segment& s : d.lines) {
        if (b.crossed_by(s)) return false;
      }
      for (std::size_t later = static_cast<std::size_t>(number); later < centroids.size(); ++later) {
        const auto [lx, ly] = centroids[later];
        if (lx > b.x1 && lx < b.x2 && ly > b.y1 && ly < b.y2) return false;
      }
      for (const plane_box& o : d.numbers) {
        if (b.overlaps(o)) return false;
        if (!inside && o.crossed_by(leader_of(x, y))) return false;
      }
      return true;
    };
    // Inside the figure's frame, clear of its caption strip.
    const report::FigureLayout& lay = f.layout();
    auto framed = [&](double x, double y) {
      const plane_box b = box_at(x, y);
      const double fx1 = std::max(lay.frame_left_x, lay.caption_strip_x) + 20.0;
      const double fx2 = lay.frame_right_x - 20.0;
      const double fy1 = std::min(lay.frame_first_y, lay.frame_second_y) + 20.0;
      const double fy2 = std::max(lay.frame_first_y, lay.frame_second_y) - 20.0;
      for (const double px : {b.x1, b.x2}) {
        for (const double py : {b.y1, b.y2}) {
          const report::PaperPoint p = f.turned(px, py);
          if (p.x < fx1 || p.x > fx2 || p.y < fy1 || p.y > fy2) return false;
        }
      }
      return true;
    };
    double bx = cx, by = cy;
    bool inside = true;
    if (!clear(cx, cy, true)) {
      struct spot {
        double dist, x, y;
        bool inside;
      };
      // Near the triangle first; where the numbers crowd so that nothing is clear there,
      // anywhere between the outlines, at the end of a longer leader.
      for (const double reach : {600.0, 6000.0}) {
        std::vector<spot> spots;
        const double step = reach > 600.0 ? 20 : 10;
        for (double y = cy - reach; y <= cy + reach; y += step) {
          for (double x = band_lo; x <= band_hi; x += step) {
            const bool in = point_in_triangle(x, y, t);
            // Beside the triangle only a little further than inside it.
            const double dist = std::hypot(x - cx, y - cy) + (in ? 0.0 : 200.0);
            spots.push_back({dist, x, y, in});
          }
        }
        std::sort(spots.begin(), spots.end(),
                  [](const spot& a, const spot& b) { return a.dist < b.dist; });
        bool found = false;
        for (const spot& s : spots) {
          if (framed(s.x, s.y) && clear(s.x, s.y, s.inside)) {
            bx = s.x;
            by = s.y;
            inside = s.inside;
            found = true;
            break;
          }
        }
        if (found) break;
      }
    }
    if (!inside) {
      const plane_segment l = leader_of(bx, by);
      f.plane_line({f.unit(l.x1), f.unit(l.y1)}, {f.unit(l.x2), f.unit(l.y2)}, 0, 1);
      d.lines.push_back(l);
    }
    d.numbers.push_back(box_at(bx, by));
    const report::PaperPoint at = f.turned(bx - width / 2, by + 30.0);
    f.text(f.unit(at.x), f.unit(at.y), size, size, f.layout().text_angle, 2, text);
  }
}

// The caption of a turned diagram beside its outline: centred between the pile line and
// the outline's extreme, 150 below its last point.
void outline_caption(Figure& f, const drawn_rows& r, int pile_x, bool active,
                     std::string_view text) {
  if (r.count() <= 0) return;
  int extreme = pile_x;
  for (int i = r.first; i < r.end; ++i) {
    const row_points& p = r.points[static_cast<std::size_t>(i)];
    extreme = active ? std::max({extreme, p.top.x, p.bottom.x})
                     : std::min({extreme, p.top.x, p.bottom.x});
  }
  const int last_y = r.points[static_cast<std::size_t>(r.end - 1)].bottom.y;
  const int x = active ? (pile_x + extreme) / 2 - byte_length(text) * 100 / 4
                       : (pile_x + extreme) / 2 - 350;
  const IntPoint t = f.turned_unit({x, last_y + 150});
  f.text(t.x, t.y, 100, 100, f.layout().text_angle, 2, text);
}

pressure_figure_points diagram_points(const drawn_rows& active, const drawn_rows& passive,
                                      IntPoint pile_top, IntPoint pile_bottom) {
  pressure_figure_points pts;
  pts.axis_top = pile_top;
  pts.axis_bottom = pile_bottom;
  pts.active = active.points;
  pts.passive = passive.points;
  return pts;
}

std::string level_text(double z) { return platform::to_utf8(report::cp932f(" %+7.3lf ", z)); }

std::string intensity_text(double v) {
  return platform::to_utf8(report::cp932f(" %8.3lfkN/m\\U2 ", v));
}

// The positive intensities of a passive table, as its labels print them.
std::vector<value_pair> printed_values(const drawn_rows& r, double sign) {
  std::vector<value_pair> out = r.values;
  for (value_pair& v : out) v = {sign * v.top, sign * v.bottom};
  return out;
}

}  // namespace

double intensity_at_level(const load_table& t, double level) {
  for (int i = 0; i < t.count(); ++i) {
    const load_row& r = t.rows[static_cast<std::size_t>(i)];
    if (!(r.depth[0] >= level && r.depth[1] <= level)) continue;
    if (std::fabs(r.depth[0] - level) < 0.001) {
      return i == 0 ? r.intensity[0] : t.rows[static_cast<std::size_t>(i - 1)].intensity[1];
    }
    if (std::fabs(r.depth[1] - level) < 0.001) return r.intensity[1];
    const double f = (r.depth[0] - level) / (r.depth[0] - r.depth[1]);
    return frame::round_decimal(r.intensity[0] + (r.intensity[1] - r.intensity[0]) * f, 3);
  }
  return 0.0;
}

IntPoint load_figure_point(const Figure& f, const load_figure_scale& s, double value,
                           double level) {
  // The level is negated so that a lower level lies further along the plane's y.
  const report::PaperPoint p = report::paper_transform_xy(
      value, -level, s.centre_value, -s.centre_level, 1.0, 0.0, s.kx, s.ky, s.origin_x, s.origin_y);
  return {f.unit(p.x), f.unit(p.y)};
}

std::vector<load_triangle> load_triangles(const std::vector<row_points>& points,
                                          const std::vector<value_pair>& values, int first,
                                          int end, int pile_x) {
  std::vector<load_triangle> out;
  for (int i = first; i < end; ++i) {
    const row_points& p = points[static_cast<std::size_t>(i)];
    const value_pair& v = values[static_cast<std::size_t>(i)];
    const IntPoint pile_top{pile_x, p.top.y};
    const IntPoint pile_bottom{pile_x, p.bottom.y};
    if (std::fabs(v.top) >= on_pile) out.push_back({pile_top, p.top, pile_bottom});
    if (std::fabs(v.bottom) >= on_pile) out.push_back({p.top, p.bottom, pile_bottom});
  }
  return out;
}

std::vector<double> load_figure_levels(const load_table& active, const load_table& passive,
                                       double lwl) {
  std::vector<double> all;
  for (const load_table* t : {&active, &passive}) {
    for (int i = 1; i < t->count(); ++i) {
      all.push_back(t->rows[static_cast<std::size_t>(i)].depth[0]);
      all.push_back(t->rows[static_cast<std::size_t>(i)].depth[1]);
    }
  }
  std::sort(all.begin(), all.end(), std::greater<>());
  std::vector<double> out;
  for (double z : all) {
    if (out.empty() || std::fabs(out.back() - z) >= 0.001) out.push_back(z);
  }
  for (std::size_t k = 0; k + 1 < out.size(); ++k) {
    if (out[k] - lwl >= 0.001 && lwl - out[k + 1] >= 0.001) {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(k) + 1, lwl);
      break;
    }
  }
  return out;
}

void write_embedment_load_figure(report::Chapter& chapter, int c, const embedment_report_header& h,
                                 const load_table& active, const load_table& passive) {
  const std::string name = load_figure_name(c);
  Figure f(name, "荷重図[" + std::string(report::case_word(c)) + "]", 67,
           Figure::SizeGap::one_blank, chapter.folder());
  // The earth-pressure report's turned layout: the value axis runs up the page.
  pressure_report::set_pressure_figure_layout(f.layout());

  drawn_rows a = rows_of(active, 1, 1.0);
  drawn_rows b = rows_of(passive, 1, -1.0);
  // The sheet-pile line is part of every load figure: the range holds the value 0.
  double lo = 0.0, hi = 0.0;
  bool any = false;
  take_range(a, lo, hi, any);
  take_range(b, lo, hi, any);
  if (!any || !(std::fabs(hi - lo) >= 0.0001)) frame::fail(x_scale_error);
  double zb = 999999.9;
  for (const load_table* t : {&active, &passive}) {
    if (t->count() > 0) zb = std::min(zb, t->rows.back().depth[1]);
  }
  const double top = h.deck_bottom_level;
  if (!(std::fabs(top - zb) >= 0.0001)) frame::fail(y_scale_error);
  load_figure_scale s;
  s.vmin = lo;
  s.vmax = hi;
  s.kx = 4260.0 / std::fabs(hi - lo);
  s.ky = 3100.0 / std::fabs(top - zb);
  s.centre_value = (hi + lo) / 2.0;
  s.centre_level = (top + zb) / 2.0;
  // The plane spans 640 to 4900 along the values and 500 to 3600 along the levels.
  s.origin_x = 2770.0;
  s.origin_y = 2050.0;
  fill_points(f, s, a);
  fill_points(f, s, b);
  const IntPoint pile_top = load_figure_point(f, s, 0.0, top);
  const IntPoint pile_bottom = load_figure_point(f, s, 0.0, zb);

  f.draw_figure_frame(load_caption(c), true);
  f.draw_world_line(pile_top, pile_bottom);
  plane_drawing drawn;
  note_outline(drawn, a, pile_top.x);
  note_outline(drawn, b, pile_top.x);
  const auto [band_lo, band_hi] = extent_of({&a, &b}, pile_top.x);
  draw_load_outline(f, a, pile_top.x);
  outline_caption(f, a, pile_top.x, true, "（主働土圧＋残留水圧図）");
  draw_load_outline(f, b, pile_top.x);
  outline_caption(f, b, pile_top.x, false, "（受働土圧図）");

  f.reset_labels();
  const int label_x = f.layout().frame_first_y - 460;  // 5440: beyond the largest value
  for (double z : load_figure_levels(active, passive, h.lwl)) {
    const std::string t = level_text(z);
    const int y = load_figure_point(f, s, 0.0, z).y;
    f.draw_value_label(t, t, label_x, y, label_x, y, byte_length(t), 0);
  }
  const pressure_figure_points pts = diagram_points(a, b, pile_top, pile_bottom);
  pressure_report::label_active_pressures(f, a.first, a.count(), a.values, pts, 2);
  pressure_report::label_passive_pressures(f, b.first, b.count(), printed_values(b, -1.0), pts, 2);
  // The triangles' numbers last, clear of the values and their leaders.
  note_value_labels(drawn, f);
  draw_triangle_numbers(f, a, pile_top.x, drawn, band_lo, band_hi);
  draw_triangle_numbers(f, b, pile_top.x, drawn, band_lo, band_hi);
  f.close();
  chapter.figure_new_page(name);
}

void write_moment_load_figure(report::Chapter& chapter, int c, const embedment_report_header& h,
                              const load_table& active, const load_table& passive,
                              const load_table& loads, bool reaction) {
  const std::string name = reaction ? reaction_figure_name(c) : moment_load_figure_name(c);
  Figure f(name, "荷重図[" + std::string(report::case_word(c)) + "]", 67,
           Figure::SizeGap::one_blank, chapter.folder());
  f.layout() = report::upright_page_layout();

  // The earth pressures are cut at the bottom of the loads.
  const double cut = loads.count() > 0 ? loads.rows.back().depth[1] : h.deck_bottom_level;
  drawn_rows a = cut_rows(active, cut, 1.0);
  drawn_rows b = cut_rows(passive, cut, -1.0);
  const double passive_at_cut = intensity_at_level(passive, cut);
  // The sheet-pile line is part of every load figure: the range holds the value 0.
  double lo = 0.0, hi = 0.0;
  bool any = false;
  take_range(a, lo, hi, any);
  take_range(b, lo, hi, any);
  if (!any || !(std::fabs(hi - lo) >= 0.0001)) frame::fail(x_scale_error);
  const double top = h.deck_bottom_level;
  if (!(std::fabs(top - cut) >= 0.0001)) frame::fail(y_scale_error);
  // Without passive pressure at the cut the diagram needs only the narrow value axis.
  const double start = passive_at_cut > 0.0 ? 100.0 : 1600.0;
  load_figure_scale s;
  s.vmin = lo;
  s.vmax = hi;
  s.kx = (3260.0 - start) / std::fabs(hi - lo);
  s.ky = 4000.0 / std::fabs(top - cut);
  s.centre_value = (hi + lo) / 2.0;
  s.centre_level = (top + cut) / 2.0;
  s.origin_x = (start + 3260.0) / 2.0;
  s.origin_y = 3000.0;
  fill_points(f, s, a);
  fill_points(f, s, b);
  drawn_rows g = rows_of(loads, reaction ? 0 : 1, 1.0);
  fill_points(f, s, g);
  const IntPoint pile_top = load_figure_point(f, s, 0.0, top);
  const IntPoint pile_bottom = load_figure_point(f, s, 0.0, cut);

  f.draw_figure_frame(load_caption(c), false);
  f.draw_world_line(pile_top, pile_bottom);
  // The earth pressures dashed behind the loads; the comparison set stays empty, so a line
  // is left out only where it lies on the sheet-pile line.
  const pressure_figure_points pts = diagram_points(a, b, pile_top, pile_bottom);
  pressure_report::draw_active_pressure_diagram(f, a.first, a.count(), pts, 2);
  pressure_report::draw_passive_pressure_diagram(f, b.first, b.count(), pts, 2);
  draw_load_outline(f, g, pile_top.x);

  // The levels of the load rows left of the sheet pile, each once, each moved further left
  // along its level while a line of the diagrams (the passive one's) runs through its text.
  plane_drawing outlines;
  note_outline(outlines, a, pile_top.x);
  note_outline(outlines, b, pile_top.x);
  note_outline(outlines, g, pile_top.x);
  f.reset_labels();
  std::vector<double> levels;
  for (int i = g.first; i < g.end; ++i) levels.push_back(g.levels[static_cast<std::size_t>(i)].top);
  if (g.count() > 0) levels.push_back(g.levels[static_cast<std::size_t>(g.end - 1)].bottom);
  double previous = 999999.9;
  for (double z : levels) {
    if (std::fabs(z - previous) < 0.001) continue;
    previous = z;
    const std::string t = level_text(z);
    const int len = byte_length(t);
    const IntPoint at = load_figure_point(f, s, 0.0, z);
    const double cw = f.layout().cw, length = 0.5 * len * f.layout().ch;
    int lx = at.x - (90 + 30 * len);
    for (int k = 0; k <= 60; ++k) {
      const int x = at.x - (90 + 30 * len) - 15 * k;
      // Where the label writer puts it: below the previous label when the two would meet.
      const report::LabelBox& prev = f.previous_label();
      const bool x_hit = (x >= prev.x1 && x <= prev.x2) || (x + length >= prev.x1 && x + length <= prev.x2);
      const double ly = x_hit && at.y - 1.5 * cw <= prev.y2 ? prev.y2 + 1.5 * cw : at.y;
      const plane_box text{x - 5.0, ly - 1.5 * cw, x + length + 5.0, ly - 0.2 * cw};
      bool crossed = false;
      for (const auto& l : outlines.lines) crossed = crossed || text.crossed_by(l);
      if (!crossed) {
        lx = x;
        break;
      }
    }
    f.draw_value_label(t, t, at.x, at.y, lx, at.y, len, 1);
  }
  // The intensities at the row ends, to the right: where a row meets the next, the one
  // above and the one below, at the point of the larger.
  f.reset_labels();
  auto label = [&](double above, double below, IntPoint at) {
    const std::string t1 = intensity_text(above);
    const std::string t2 = intensity_text(below);
    const int len = byte_length(t1) - 2;  // the two bytes of the "\U" pair do not print
    f.draw_value_label(t1, t2, at.x, at.y, 3800 - 30 * len, at.y, len, 0);
  };
  for (int i = g.first; i < g.end; ++i) {
    const value_pair& v = g.values[static_cast<std::size_t>(i)];
    const row_points& p = g.points[static_cast<std::size_t>(i)];
    if (i == g.first) {
      label(v.top, v.top, p.top);
      continue;
    }
    const double above = g.values[static_cast<std::size_t>(i - 1)].bottom;
    const IntPoint upper = g.points[static_cast<std::size_t>(i - 1)].bottom;
    label(above, v.top, above >= v.top ? upper : p.top);
  }
  if (g.count() > 0) {
    const int last = g.end - 1;
    const double v = g.values[static_cast<std::size_t>(last)].bottom;
    label(v, v, g.points[static_cast<std::size_t>(last)].bottom);
  }
  // The triangles' numbers last, clear of the values and their leaders.
  plane_drawing drawn;
  note_outline(drawn, a, pile_top.x);
  note_outline(drawn, b, pile_top.x);
  note_outline(drawn, g, pile_top.x);
  note_value_labels(drawn, f);
  const auto [band_lo, band_hi] = extent_of({&a, &b, &g}, pile_top.x);
  draw_triangle_numbers(f, g, pile_top.x, drawn, band_lo, band_hi);
  f.close();
  chapter.figure_new_page(name);
}

}  // namespace krq::embedment_report
