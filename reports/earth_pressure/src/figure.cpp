/*
 * Turns one case's layer rows into a scaled drawing of pressures against depth and adds it to the
 * chapter. write_pressure_figure runs the steps in order: layout, scale, points, outlines, labels,
 * close. The scale is fitted to both sides together, so the points, captions and level labels
 * depend on the same pressure_figure_scale. Point and value lists are indexed by row number of the
 * record, not by printed position, which is why the drawing functions take first and count.
 * Passive pressures are negated and stand left of the axis, active ones right. The figure's label
 * memory is reset before each group of labels.
 */
#include "krq/pressure_report/figure.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/pressure_report/pages.hpp"
#include "krq/report/format.hpp"
#include "krq/report/texts.hpp"

namespace krq::pressure_report {

using report::Figure;
using report::IntPoint;

namespace {

// Counts CP932 bytes, so a full-width character counts as two and a half-width one as one. Label
// lengths and caption centring rely on half a character of width per byte.
int byte_length(std::string_view utf8) { return static_cast<int>(platform::cp932_width(utf8)); }

// The rows c3 .. c1 − 1 of a record.
int printed_count(const pressure_side_record& r) {
  // Zero or less means the side has nothing to print; the drawing and label functions test for
  // that before they index a row.
  return static_cast<int>(r.rows.size()) - first_printed_row(r);
}

// A caption of a diagram at a point of the plane, 100 by 100 at the text angle.
void plane_caption(Figure& f, IntPoint at, std::string_view text) {
  const IntPoint t = f.turned_unit(at);
  f.text(t.x, t.y, 100, 100, f.layout().text_angle, 2, text);
}

bool same(IntPoint a, IntPoint b) { return a.x == b.x && a.y == b.y; }

// Works in whole drawing units, so "on the axis" and "equal to the comparison point" are exact
// integer tests made after scaling and rounding.
void draw_outline(Figure& f, int first, int count, const std::vector<row_points>& rows,
                  IntPoint axis_top, int style, const std::vector<row_points>* comparison) {
  const int line_style = style == 1 ? 0 : 1;
  for (int i = first; i < first + count; ++i) {
    const row_points& p = rows[static_cast<std::size_t>(i)];
    // A comparison set may be shorter than the rows; a row beyond its end has no counterpart and
    // keeps its lines.
    const row_points* c =
        comparison && i < static_cast<int>(comparison->size()) ? &(*comparison)[static_cast<std::size_t>(i)]
                                                               : nullptr;
    bool drawn = false;
    // A point on the axis gets no level line, as it would have no length. It then leaves drawn
    // false, which for a dashed outline also decides whether the line from top to bottom appears.
    if (p.top.x != axis_top.x && !(style != 1 && c && same(p.top, c->top))) {
      f.plane_line({axis_top.x, p.top.y}, p.top, line_style);
      drawn = true;
    }
    if (p.bottom.x != axis_top.x && !(style != 1 && c && same(p.bottom, c->bottom))) {
      f.plane_line({axis_top.x, p.bottom.y}, p.bottom, line_style);
      drawn = true;
    }
    // A dashed outline over another drawing leaves out what lies on the sheet-pile line.
    if (style == 1 || drawn) f.plane_line(p.top, p.bottom, line_style);
  }
}

std::string intensity_text(const char* prefix, double v) {
  // The prefix becomes part of the format string, so a percent sign in it would be read as a
  // conversion.
  return platform::to_utf8(report::cp932f(std::string(prefix) + "%8.3lfkN/m\\U2 ", v));
}

// Places the labels in three passes: each is set beside its point clear of the one before and of
// the outline, then upper labels give way to the leaders of lower ones, and at the end they are
// drawn. Side 0 grows to the right, side 1 to the left. For count rows there are count + 1 labels:
// the first top, the boundaries between rows and the last bottom.
void label_side(Figure& f, int first, int count, const std::vector<value_pair>& values,
                const std::vector<row_points>& rows, const char* prefix, int side) {
  f.reset_labels();
  if (count <= 0) return;
  // The outline of the side in the drawing plane: a label beside a point of it moves further
  // out, along its own level, until no line of the outline runs through it.
  std::vector<std::array<IntPoint, 2>> outline;
  for (int s = first; s < first + count; ++s) {
    const row_points& r = rows[static_cast<std::size_t>(s)];
    outline.push_back({r.top, r.bottom});
    outline.push_back({IntPoint{rows[static_cast<std::size_t>(first)].top.x, r.top.y}, r.top});
    outline.push_back({IntPoint{rows[static_cast<std::size_t>(first)].top.x, r.bottom.y}, r.bottom});
  }
  const double cw = f.layout().cw, ch = f.layout().ch;
  // Each line's points are taken every 5 units along it; they all lie within the line's
  // extent, so a box clear of that extent is clear of the line.
  std::vector<int> steps;
  for (const auto& l : outline) {
    const double len = std::hypot(l[1].x - l[0].x, l[1].y - l[0].y);
    steps.push_back(std::max(1, static_cast<int>(len / 5.0)));
  }
  // Tells whether an outline line enters the open box from (x1, y1) to (x2, y2). The comparisons
  // are strict, so a line that just touches an edge is no hit.
  auto through = [&](double x1, double y1, double x2, double y2) {
    for (std::size_t k = 0; k < outline.size(); ++k) {
      const auto& l = outline[k];
      if (std::max(l[0].x, l[1].x) <= x1 || std::min(l[0].x, l[1].x) >= x2 ||
          std::max(l[0].y, l[1].y) <= y1 || std::min(l[0].y, l[1].y) >= y2) {
        continue;
      }
      const int n = steps[k];
      for (int i = 0; i <= n; ++i) {
        const double t = static_cast<double>(i) / n;
        const double x = l[0].x + (l[1].x - l[0].x) * t, y = l[0].y + (l[1].y - l[0].y) * t;
        if (x > x1 && x < x2 && y > y1 && y < y2) return true;
      }
    }
    return false;
  };
  // Each label's place first, as the label writer would move it below the one before; then
  // drawn, once no leader runs through a label above it.
  struct Placed {
    std::string t1, t2;
    IntPoint at;
    int n;
    double lx, ly, base_lx, length;
    bool two;
  };
  std::vector<Placed> placed;
  report::LabelBox prev{};
  auto label = [&](double v1, double v2, IntPoint at) {
    const std::string t1 = intensity_text(prefix, v1);
    const std::string t2 = intensity_text(prefix, v2);
    // The two bytes taken off are the "\U" before the 2. " pa=  12.345kN/m\U2 " has 20 bytes, so n
    // is 18 and the length is 9 times ch.
    const int n = byte_length(t1) - 2;
    const double length = 0.5 * n * ch;
    // Compares the printed texts, not the values: 12.3451 and 12.3449 both print as 12.345 and
    // make a label of one line.
    const bool two = t1 != t2;
    // Where the label would stand beside the point, moved below the previous label as the
    // label writer moves it.
    double ly = at.y;
    // base_lx is the left edge on both sides. On side 1 the length is taken off as well, so that
    // the right edge ends 1.5 ch short of the point.
    const double base_lx = side == 0 ? at.x + 1.5 * ch : at.x - 1.5 * ch - length;
    {
      const double y_top = ly - 1.5 * cw, y_bottom = two ? ly + 1.5 * cw : ly;
      const bool x_hit = (base_lx >= prev.x1 && base_lx <= prev.x2) ||
                         (base_lx + length >= prev.x1 && base_lx + length <= prev.x2);
      const bool y_hit = y_top <= prev.y2 || y_bottom <= prev.y2;
      // Depth grows downward, so this puts the label's upper edge exactly on the lower edge of the
      // previous one.
      if (x_hit && y_hit) ly = prev.y2 + 1.5 * cw;
    }
    double lx = base_lx;
    // Tries the place beside the point and then up to 40 shifts of 15 units, 600 in total. If none
    // is free, lx stays at base_lx and the label is drawn beside its point.
    for (int k = 0; k <= 40; ++k) {
      const double x = side == 0 ? base_lx + 15.0 * k : base_lx - 15.0 * k;
      if (!through(x - 5, ly - 1.5 * cw, x + length + 5, two ? ly + 1.5 * cw : ly + 0.25 * cw)) {
        lx = x;
        break;
      }
    }
    // Keeps the shifted place, so the next label is tested against where this one will stand.
    prev = report::LabelBox{lx, lx + length, two ? ly + 1.5 * cw : ly};
    placed.push_back({t1, t2, at, n, lx, ly, base_lx, length, two});
  };
  const auto& top = values[static_cast<std::size_t>(first)];
  // The same value passed twice gives equal texts and so a single line; the last label does this
  // too.
  label(top.top, top.top, rows[static_cast<std::size_t>(first)].top);
  for (int s = first + 1; s < first + count; ++s) {
    const double above = values[static_cast<std::size_t>(s - 1)].bottom;
    const double below = values[static_cast<std::size_t>(s)].top;
    // At a boundary the pressure may jump. The label goes to the point of the larger value: with
    // 10 above and 14 below, the top of row s; equal values take the bottom of the row above.
    const IntPoint at = below > above ? rows[static_cast<std::size_t>(s)].top
                                      : rows[static_cast<std::size_t>(s - 1)].bottom;
    label(above, below, at);
  }
  const int last = first + count - 1;
  const double bottom = values[static_cast<std::size_t>(last)].bottom;
  label(bottom, bottom, rows[static_cast<std::size_t>(last)].bottom);

  // A label pushed further out than one above it, at levels close together, would have its
  // leader run along its level through the texts of that one: the one above moves out along
  // its own level beyond that leader's reach.
  for (std::size_t i = placed.size(); i-- > 1;) {
    const Placed& q = placed[i];
    // The leader reaches out to the start of the label's rule.
    const double reach = side == 0 ? q.lx : q.lx + q.length;
    for (std::size_t j = i; j-- > 0;) {
      Placed& o = placed[j];
      const double y_top = o.ly - 1.5 * cw, y_bottom = o.two ? o.ly + 1.5 * cw : o.ly;
      if (q.at.y <= y_top || q.at.y >= y_bottom) continue;
      // With a reach of 1200 and a label starting at 1100, the label moves to 1205. On side 1 its
      // right edge goes 5 units left of the reach instead.
      if (side == 0 && reach + 5.0 > o.lx) o.lx = reach + 5.0;
      if (side == 1 && reach - 5.0 < o.lx + o.length) o.lx = reach - 5.0 - o.length;
    }
  }
  f.reset_labels();
  for (const Placed& q : placed) {
    // The exact comparison holds because an unshifted lx is base_lx itself or base_lx plus or
    // minus zero. Unmoved labels pass their own point and leave the standard offset to the label
    // writer.
    const bool moved = q.lx != q.base_lx;
    const int qx = moved ? static_cast<int>(q.lx) : q.at.x;
    const int qy = q.at.y;
    f.draw_value_label(q.t1, q.t2, q.at.x, q.at.y, qx, qy, q.n, side);
  }
}

}  // namespace

void set_pressure_figure_layout(report::FigureLayout& l) { l = report::turned_page_layout(); }

// Fits the earth-pressure and residual-water diagrams side by side into 3540 units. With passive P
// up to 60, active P up to 48 and P + Q up to 58, and s5 = 10, wx is 118 and kx 30. The earth
// diagrams take u = 3240 and the water v = 300, which gives ox = 2350 and rw_ox = 4780.
pressure_figure_scale compute_pressure_figure_scale(const pressure_report_header& h,
                                                    const pressure_side_record& active,
                                                    const pressure_side_record& passive) {
  const char* x_error = "(ERROR)-スケールの計算中にＸ方向の座標値が 0.0 になりました.";
  const int na = printed_count(active);
  const int np = printed_count(passive);
  if (na <= 0 && np <= 0) frame::fail(x_error);
  pressure_figure_scale s;
  s.zmax = h.t1;
  s.zmin = 999999.9;
  // Takes the last row as the deepest, so the rows must run from the top down. A side that prints
  // no row still counts here.
  if (!active.rows.empty()) s.zmin = std::min(s.zmin, active.rows.back().B.bottom);
  if (!passive.rows.empty()) s.zmin = std::min(s.zmin, passive.rows.back().B.bottom);
  double xmin = 999999.9, xmax = -999999.9, pmin = 999999.9, pmax = -999999.9;
  auto take = [](double v, double& lo, double& hi) {
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  };
  for (int i = first_printed_row(passive); i < static_cast<int>(passive.rows.size()); ++i) {
    const auto& r = passive.rows[static_cast<std::size_t>(i)];
    take(-r.P.top, xmin, xmax);
    take(-r.P.bottom, xmin, xmax);
    take(-r.P.top, pmin, pmax);
    take(-r.P.bottom, pmin, pmax);
  }
  for (int i = first_printed_row(active); i < static_cast<int>(active.rows.size()); ++i) {
    const auto& r = active.rows[static_cast<std::size_t>(i)];
    // The width has to hold P + Q, while the centre pc below comes from P alone, because the
    // earth-pressure diagram is drawn from P.
    take(r.P.top + r.Q.top, xmin, xmax);
    take(r.P.bottom + r.Q.bottom, xmin, xmax);
    take(r.P.top, pmin, pmax);
    take(r.P.bottom, pmin, pmax);
  }
  const double wx = std::fabs(xmax - xmin);
  const double wz = std::fabs(s.zmax - s.zmin);
  // Written as a negated comparison so that a NaN extent stops the program as well as one near
  // zero.
  if (!(wx >= 0.0001)) frame::fail(x_error);
  if (!(wz >= 0.0001)) frame::fail("(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
  s.kx = 3540.0 / wx;
  s.ky = 2900.0 / wz;
  const double u = (wx - h.s5) * s.kx;
  const double v = h.s5 * s.kx;
  // 730 = 100 + 630 and 2050 = 600 + 2900 / 2; 660 is the gap between the diagrams.
  s.ox = 730.0 + u / 2.0;
  s.oy = 2050.0;
  s.pc = (pmin + pmax) / 2.0;
  s.zc = (s.zmax + s.zmin) / 2.0;
  s.rw_ox = 730.0 + u + 660.0 + v / 2.0;
  s.rw_oy = 2050.0;
  s.rw_pc = h.s5 / 2.0;
  return s;
}

pressure_figure_points compute_pressure_figure_points(const pressure_report_header& h,
                                                      const pressure_side_record& active,
                                                      const pressure_side_record& passive,
                                                      const pressure_figure_scale& s,
                                                      const Figure& f) {
  // (p, z) on the plane: the level is negated so that a lower level lies further down.
  auto ep = [&](double p, double z) {
    const auto q = report::paper_transform_xy(p, -z, s.pc, -s.zc, 1.0, 0.0, s.kx, s.ky, s.ox, s.oy);
    return IntPoint{f.unit(q.x), f.unit(q.y)};
  };
  auto rw = [&](double p, double z) {
    const auto q =
        report::paper_transform_xy(p, -z, s.rw_pc, -s.zc, 1.0, 0.0, s.kx, s.ky, s.rw_ox, s.rw_oy);
    return IntPoint{f.unit(q.x), f.unit(q.y)};
  };
  pressure_figure_points pts;
  pts.axis_top = ep(0.0, s.zmax);
  pts.axis_bottom = ep(0.0, s.zmin);
  // Sized to the whole record so that a point keeps its row number; the rows before the first
  // printed one stay unfilled.
  pts.active.resize(active.rows.size());
  for (int i = first_printed_row(active); i < static_cast<int>(active.rows.size()); ++i) {
    const auto& r = active.rows[static_cast<std::size_t>(i)];
    auto& p = pts.active[static_cast<std::size_t>(i)];
    // With the switch at 1 the row's diagram starts from zero pressure at level Y instead of from
    // P.top at the layer's top.
    p.top = r.figure_point_switch == 1 ? ep(0.0, r.Y) : ep(r.P.top, r.B.top);
    p.bottom = ep(r.P.bottom, r.B.bottom);
  }
  pts.passive.resize(passive.rows.size());
  for (int i = first_printed_row(passive); i < static_cast<int>(passive.rows.size()); ++i) {
    const auto& r = passive.rows[static_cast<std::size_t>(i)];
    auto& p = pts.passive[static_cast<std::size_t>(i)];
    p.top = ep(-r.P.top, r.B.top);
    p.bottom = ep(-r.P.bottom, r.B.bottom);
  }
  const int c3 = first_printed_row(active);
  // W[1] carries the water pressure at the top of the first printed active row when s4 lies above
  // t1. Otherwise the diagram starts as a point at s4, with W[0] equal to W[1].
  // label_residual_water tests the same condition for its value; the two must stay alike.
  if (h.s4 > h.t1 && c3 < static_cast<int>(active.rows.size())) {
    const auto& r = active.rows[static_cast<std::size_t>(c3)];
    pts.W[0] = rw(0.0, r.B.top);
    pts.W[1] = rw(r.Q.top, r.B.top);
  } else {
    pts.W[0] = pts.W[1] = rw(0.0, h.s4);
  }
  pts.W[2] = rw(0.0, h.s3);
  pts.W[3] = rw(h.s5, h.s3);
  // The pressure is s5 at level s3 and still s5 at the bottom level, so the outer edge from W[3]
  // to W[5] is vertical.
  pts.W[4] = rw(0.0, s.zmin);
  pts.W[5] = rw(h.s5, s.zmin);
  return pts;
}

void draw_active_pressure_diagram(Figure& f, int first, int count,
                                  const pressure_figure_points& pts, int style,
                                  const std::vector<row_points>* comparison) {
  draw_outline(f, first, count, pts.active, pts.axis_top, style, comparison);
  if (count <= 0) return;
  int largest = pts.axis_top.x;
  for (int i = first; i < first + count; ++i) {
    largest = std::max({largest, pts.active[static_cast<std::size_t>(i)].top.x,
                        pts.active[static_cast<std::size_t>(i)].bottom.x});
  }
  const std::string caption = style == 1 ? "（主働土圧図）" : "（主働土圧＋残留水圧図）";
  const int last_bottom = pts.active[static_cast<std::size_t>(first + count - 1)].bottom.y;
  // Centres the caption between the axis and the furthest point: 25 units a byte is half its width
  // at 50 units a byte. The 14 bytes of the plain caption give 350, the fixed offset used for the
  // passive and residual-water captions.
  plane_caption(f, {(pts.axis_top.x + largest) / 2 - 25 * byte_length(caption), last_bottom + 150},
                caption);
}

void draw_passive_pressure_diagram(Figure& f, int first, int count,
                                   const pressure_figure_points& pts, int style) {
  draw_outline(f, first, count, pts.passive, pts.axis_top, style, nullptr);
  if (count <= 0) return;
  int smallest = pts.axis_top.x;
  for (int i = first; i < first + count; ++i) {
    smallest = std::min({smallest, pts.passive[static_cast<std::size_t>(i)].top.x,
                         pts.passive[static_cast<std::size_t>(i)].bottom.x});
  }
  const int last_bottom = pts.passive[static_cast<std::size_t>(first + count - 1)].bottom.y;
  plane_caption(f, {(pts.axis_top.x + smallest) / 2 - 350, last_bottom + 150}, "（受働土圧図）");
}

void label_active_pressures(Figure& f, int first, int count, const std::vector<value_pair>& values,
                            const pressure_figure_points& pts, int prefix) {
  label_side(f, first, count, values, pts.active, prefix == 1 ? " pa=" : " ", 0);
}

void label_passive_pressures(Figure& f, int first, int count, const std::vector<value_pair>& values,
                             const pressure_figure_points& pts, int prefix) {
  label_side(f, first, count, values, pts.passive, prefix == 1 ? " pp=" : " ", 1);
}

void draw_residual_water_diagram(Figure& f, const pressure_report_header& h,
                                 const pressure_figure_points& p) {
  const IntPoint* W = p.W;
  if (h.s4 > h.t1) f.draw_world_line(W[0], W[1]);
  // With the deck bottom at or below the L.W.L. there is no corner at s3: the outline
  // closes from W1 straight down to W5.
  const bool corner = h.t1 > h.s3;
  if (corner) {
    f.draw_world_line(W[2], W[3]);
    f.draw_world_line(W[1], W[3]);
  }
  f.draw_world_line(W[4], W[5]);
  // The outer edge runs W[1], W[3], W[5] with a corner at s3, or directly from W[1] to W[5]
  // without one.
  f.draw_world_line(corner ? W[3] : W[1], W[5]);
  f.draw_world_line(W[0], W[4]);
  plane_caption(f, {(W[4].x + W[5].x) / 2 - 350, W[5].y + 150}, "（残留水圧図）");
}

// Where the level labels' column stands: their leaders start half a character beyond it.
int level_column_x(const Figure& f) { return f.layout().frame_first_y - 460; }

void label_residual_water(Figure& f, const pressure_report_header& h,
                          const pressure_side_record& active, const pressure_figure_points& p) {
  f.reset_labels();
  // A label that would run into the level column's leaders ends short of them, pulled back
  // toward its point as far as its own arm allows.
  const double ch = f.layout().ch;
  const double end = level_column_x(f) + 0.5 * ch - 5.0;
  auto label = [&](double v, IntPoint at) {
    // The text has 18 bytes, so the label is 8 ch long; without its trailing blank it is 7.5 ch.
    std::string t = platform::to_utf8(report::cp932f(" pw=%6.3lfkN/m\\U2 ", v));
    // Short of room, the label gives up its trailing blank before it crosses a leader.
    if (at.x + 1.5 * ch + 0.5 * (byte_length(t) - 2) * ch > end) t.pop_back();
    const int nchar = byte_length(t) - 2;
    const double length = 0.5 * nchar * ch;
    // Pulled back so that it ends at the limit, provided that its start stays at least one ch from
    // the point. Otherwise it keeps the standard place.
    if (at.x + 1.5 * ch + length > end && end - length >= at.x + ch) {
      f.draw_value_label(t, t, at.x, at.y, static_cast<int>(end - length), at.y, nchar, 0);
    } else {
      f.draw_value_label(t, t, at.x, at.y, at.x, at.y, nchar, 0);
    }
  };
  const int c3 = first_printed_row(active);
  double w1 = 0.0;
  if (h.s4 > h.t1 && c3 < static_cast<int>(active.rows.size())) {
    w1 = active.rows[static_cast<std::size_t>(c3)].Q.top;
  }
  label(w1, p.W[1]);
  // Tests the same condition as the corner in draw_residual_water_diagram, so no label stands at a
  // corner that is not drawn.
  if (h.t1 > h.s3) label(h.s5, p.W[3]);
  label(h.s5, p.W[5]);
}

std::vector<double> figure_levels(const pressure_report_header& h,
                                  const pressure_side_record& active,
                                  const pressure_side_record& passive) {
  // Each side as a descending run of levels: the top of its first printed row, then the
  // bottom of every entry.
  std::vector<double> a;
  for (int i = first_printed_row(active); i < static_cast<int>(active.rows.size()); ++i) {
    const auto& r = active.rows[static_cast<std::size_t>(i)];
    if (a.empty()) a.push_back(r.B.top);
    if (r.figure_point_switch == 1) a.push_back(r.Y);
    a.push_back(r.B.bottom);
  }
  std::vector<double> p;
  for (int i = first_printed_row(passive); i < static_cast<int>(passive.rows.size()); ++i) {
    const auto& r = passive.rows[static_cast<std::size_t>(i)];
    if (p.empty()) p.push_back(r.B.top);
    p.push_back(r.B.bottom);
  }
  std::vector<double> out;
  std::size_t i = 0, j = 0;
  auto push = [&](double v) {
    // Levels less than 0.001 apart count as one, which removes boundaries shared by both sides.
    if (out.empty() || std::fabs(out.back() - v) >= 0.001) out.push_back(v);
  };
  while (i < a.size() || j < p.size()) {
    // Merges two descending lists, the active level first on a tie. Active 3, 0, -5 and passive
    // -2, -5 give 3, 0, -2, -5; with s3 = 1 the result is 3, 1, 0, -2, -5.
    if (j >= p.size() || (i < a.size() && a[i] >= p[j])) push(a[i++]);
    else push(p[j++]);
  }
  for (std::size_t k = 0; k + 1 < out.size(); ++k) {
    // Both comparisons are strict: an s3 equal to a level, or outside the range, adds nothing.
    if (out[k] > h.s3 && h.s3 > out[k + 1]) {
      out.insert(out.begin() + static_cast<std::ptrdiff_t>(k) + 1, h.s3);
      break;
    }
  }
  return out;
}

void label_levels(Figure& f, const std::vector<double>& levels, const pressure_figure_scale& s) {
  f.reset_labels();
  const int x = level_column_x(f);
  for (double z : levels) {
    const std::string t = platform::to_utf8(report::cp932f(" %+7.3lf ", z));
    // Must agree with the depth mapping of the diagram points, or the labels leave their
    // boundaries. With ky = 200, a level 2 above zc lands at 2050 - 400 = 1650.
    const int y = f.unit((s.zc - z) * s.ky + s.oy);
    f.draw_value_label(t, t, x, y, x, y, byte_length(t), 0);
  }
}

void write_pressure_figure(report::Chapter& chapter, int case_index,
                           const pressure_report_header& h, const pressure_side_record& active,
                           const pressure_side_record& passive) {
  const std::string name = report::cp932f("DOATU_Z%1d.PZK", case_index);
  Figure f(name, "土圧・残留水圧図[" + std::string(report::case_word(case_index)) + "]", 67,
           Figure::SizeGap::one_blank, chapter.folder());
  set_pressure_figure_layout(f.layout());
  const pressure_figure_scale s = compute_pressure_figure_scale(h, active, passive);
  const pressure_figure_points pts = compute_pressure_figure_points(h, active, passive, s, f);
  f.draw_figure_frame(case_index == 0 ? "（土圧・残留水圧図）［常　時］" : "（土圧・残留水圧図）［地震時］",
                      true);
  f.draw_world_line(pts.axis_top, pts.axis_bottom);
  const int a3 = first_printed_row(active), na = printed_count(active);
  const int p3 = first_printed_row(passive), np = printed_count(passive);
  draw_active_pressure_diagram(f, a3, na, pts, 1);
  draw_passive_pressure_diagram(f, p3, np, pts, 1);
  std::vector<value_pair> av, pv;
  // Takes in the rows that are not printed too, because the label functions look values up by row
  // number.
  for (const auto& r : active.rows) av.push_back(r.P);
  for (const auto& r : passive.rows) pv.push_back(r.P);
  label_active_pressures(f, a3, na, av, pts, 1);
  label_passive_pressures(f, p3, np, pv, pts, 1);
  // Without a positive s5 the water diagram would have no width, so both its outline and its
  // labels are left out.
  if (h.s5 > 0.0) {
    draw_residual_water_diagram(f, h, pts);
    label_residual_water(f, h, active, pts);
  }
  label_levels(f, figure_levels(h, active, passive), s);
  f.close();
  chapter.figure_new_page(name);
}

}  // namespace krq::pressure_report
