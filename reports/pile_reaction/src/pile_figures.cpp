#include "krq/pile_reaction_report/pile_figures.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <tuple>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/pile_reaction_report/chapters.hpp"
#include "krq/pile_reaction_report/figure_geometry.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/report/texts.hpp"

namespace krq::pile_reaction_report {

namespace fs = std::filesystem;
using report::Figure;
using report::PaperPoint;

PaperPoint world_transform::at(double x, double z) const {
  return report::paper_transform(x, -z, x0, -z0, 1.0, 0.0, k, ox, oy);
}

outline_extent extent_of(const superstructure_outline& o) {
  outline_extent e{999999.9, -999999.9, 999999.9, -999999.9};
  for (const outline_point& p : o.points) {
    e.xmin = std::min(e.xmin, p.x);
    e.xmax = std::max(e.xmax, p.x);
    e.zmin = std::min(e.zmin, p.y);
    e.zmax = std::max(e.zmax, p.y);
  }
  return e;
}

double fitting_scale(double width, double width_units, double height, double height_units) {
  const double w = std::fabs(width);
  const double h = std::fabs(height);
  if (w > 0.0 && h > 0.0) return std::min(width_units / w, height_units / h);
  if (w > 0.0) return width_units / w;
  if (h > 0.0) return height_units / h;
  frame::fail("(ERROR)-ファイル(ZEPHAL.SIK)の上部工の座標に幅も高さもないため、杭の図の縮尺が決まりません.");
}

namespace {

void require_outline(const superstructure_outline& o) {
  if (o.points.empty()) {
    frame::fail("(ERROR)-ファイル(ZEPHAL.SIK)に上部工の座標がないため、杭の図が描けません.");
  }
  const int origin = o.origin_point();
  if (origin < 0 || origin >= static_cast<int>(o.points.size())) {
    frame::fail("(ERROR)-ファイル(ZEPHAL.SIK)に上部工の原点がないため、杭の図が描けません.");
  }
}

double origin_x(const superstructure_outline& o) {
  return o.points[static_cast<std::size_t>(o.origin_point())].x;
}

int ix(const Figure& f, double v) { return f.unit(v); }

void seg(Figure& f, double x1, double y1, double x2, double y2, int style, int width) {
  f.line("L %4d %4d %4d %4d %1d %1d", ix(f, x1), ix(f, y1), ix(f, x2), ix(f, y2), style, width);
}
void arrow(Figure& f, double x1, double y1, double x2, double y2, int s) {
  f.line("Y %4d %4d %4d %4d %4d %4d %1d", ix(f, x1), ix(f, y1), ix(f, x2), ix(f, y2), 50, 30, s);
}
// A text box "K x y w h 0 2" (or turned 90) and its text (CP932 bytes).
void label(Figure& f, double x, double y, int size, std::string_view text, int angle = 0) {
  if (angle == 90) f.line("K %4d %4d %4d %4d 90 2", ix(f, x), ix(f, y), size, size);
  else f.line("K %4d %4d %4d %4d 0 2", ix(f, x), ix(f, y), size, size);
  f.raw_line(text);
}
// The text box of the moment diagrams, its angle field four wide.
void label4(Figure& f, double x, double y, int size, std::string_view text) {
  f.line("K %4d %4d %4d %4d    0 2", ix(f, x), ix(f, y), size, size);
  f.raw_line(text);
}
double len(const std::string& s) { return static_cast<double>(s.size()); }

void draw_outline(Figure& f, const superstructure_outline& o, const world_transform& t,
                  label_space* space = nullptr) {
  for (const outline_block& b : o.blocks) {
    const std::size_t n = b.vertices.size();
    for (std::size_t i = 0; i < n; ++i) {
      const outline_point& a = o.points[static_cast<std::size_t>(b.vertices[i])];
      const outline_point& c = o.points[static_cast<std::size_t>(b.vertices[(i + 1) % n])];
      const PaperPoint p = t.at(a.x, a.y);
      const PaperPoint q = t.at(c.x, c.y);
      f.line("L %4d %4d %4d %4d 0 2", ix(f, p.x), ix(f, p.y), ix(f, q.x), ix(f, q.y));
      if (space) space->take_line(ix(f, p.x), ix(f, p.y), ix(f, q.x), ix(f, q.y));
    }
  }
}

void origin_mark(Figure& f, int X0, int Y0, label_space* space = nullptr) {
  f.line("Y %4d %4d %4d %4d %4d %4d %1d", X0 - 120, Y0 - 90, X0, Y0, 50, 30, 1);
  f.line("L %4d %4d %4d %4d %1d %1d", X0 - 120, Y0 - 90, X0 - 330, Y0 - 90, 0, 1);
  f.line("K %4d %4d %4d %4d 0 2", X0 - 300, Y0 - 102, 60, 60);
  f.text_line("原 点");
  if (space) {
    space->take_arrow_heads(X0 - 120, Y0 - 90, X0, Y0, 50, 30, 1);
    space->take_line(X0 - 120, Y0 - 90, X0 - 330, Y0 - 90, 1.25);
    space->take(label_box(X0 - 300, Y0 - 102, 60, 5, 0));
  }
}

// Labels that keep clear of the labels before them and of the arrowheads: one that would
// cover another moves along its own line, by its height at a time.
struct placed_labels {
  explicit placed_labels(Figure& fig) : f(fig) {}
  Figure& f;
  label_space space;
  // A line that the labels after it keep off.
  void seg(double x1, double y1, double x2, double y2, int style, int width) {
    pile_reaction_report::seg(f, x1, y1, x2, y2, style, width);
    space.take_line(ix(f, x1), ix(f, y1), ix(f, x2), ix(f, y2));
  }
  // A label kept near its place: moved sideways or a little upward to the nearest free place.
  void put_near(double x, double y, int size, const std::string& text) {
    const text_box b = label_box(ix(f, x), ix(f, y), size, len(text), 0);
    const text_box placed = space.place_near(b, 15.0, 35.0, 4);
    label(f, x + (placed.x1 - b.x1), y + (placed.y1 - b.y1), size, text, 0);
  }
  void put(double x, double y, int size, const std::string& text, int angle = 0) {
    const text_box b = label_box(ix(f, x), ix(f, y), size, len(text), angle);
    label(f, x, y + space.place(b, size + 10), size, text, angle);
  }
  // A label that stands where it is written: what comes after keeps clear of it.
  void put_fixed(double x, double y, int size, const std::string& text) {
    space.take(label_box(ix(f, x), ix(f, y), size, len(text), 0));
    label(f, x, y, size, text, 0);
  }
  // A level's label on its line: moved only along the line, toward x `limit` by steps of
  // a character, to clear what is taken; it never leaves its level.
  // hang_first: the line of the level above runs so close over this one that a label
  // standing on this line would stand on that one too, and be read as its level.
  void put_on_line(double x, double y, int size, const std::string& text, double limit,
                   bool hang_first = false) {
    const text_box b = label_box(ix(f, x), ix(f, y), size, len(text), 0);
    const double step = size / 2.0;
    const double dir = limit < x ? -1.0 : 1.0;
    // On the line first; where a level close above leaves no room, hung under it.
    const double hung = size + 2 * line_clearance;
    for (const double dy : hang_first ? std::array{hung, 0.0} : std::array{0.0, hung}) {
      for (double d = 0.0; d <= std::fabs(limit - x) + 1e-9; d += step) {
        const text_box moved{b.x1 + dir * d, b.y1 + dy, b.x2 + dir * d, b.y2 + dy, 0};
        if (space.free(moved)) {
          space.take(moved);
          label(f, x + dir * d, y + dy, size, text, 0);
          return;
        }
      }
    }
    space.take(b);
    label(f, x, y, size, text, 0);
  }
  // The value of a dimension written turned beside its arrow at arrow_x, which runs down the
  // page from y_from to y_to: centred on it, or moved along it, never past its ends, to
  // clear what is taken; where the arrow has no clear place for it, out below its lower end
  // with the arrow's line continued along the text as its leader.
  void put_on_arrow(double x, double arrow_x, double y_from, double y_to, int size,
                    const std::string& text) {
    const double length = len(text) * size / 2.0;
    const double top = std::min(y_from, y_to), bottom = std::max(y_from, y_to);
    const double centred = (top + bottom) / 2 + length / 2;
    double at = centred;
    // Along the arrow while the text stays within its ends (the centre alone when the arrow
    // is shorter than the text).
    const double reach = std::max(0.0, (bottom - top - length) / 2);
    bool found = false;
    for (double d = 0.0; d <= reach + 1e-9 && !found; d += size / 2.0) {
      for (const double s : {d, -d}) {
        if (space.free(label_box(ix(f, x), ix(f, centred + s), size, len(text), 90))) {
          at = centred + s;
          found = true;
          break;
        }
      }
    }
    if (!found) {
      for (int k = 0; k < 20; ++k) {
        const double beyond = bottom + 20 + length + k * size / 2.0;
        if (space.free(label_box(ix(f, x), ix(f, beyond), size, len(text), 90))) {
          at = beyond;
          seg(arrow_x, bottom, arrow_x, beyond, 0, 1);
          break;
        }
      }
    }
    space.take(label_box(ix(f, x), ix(f, at), size, len(text), 90));
    label(f, x, at, size, text, 90);
  }
  // The value of a level dimension arrow from x_from to x_to at y_arrow, first at (x, y):
  // lowered toward its own arrow, a unit at a time, where the line above leaves no clear
  // gap, then moved along the arrow within its ends; never past its arrow. Elsewhere where
  // nothing is free.
  void put_over_arrow(double x, double y, double y_arrow, double x_from, double x_to, int size,
                      const std::string& text) {
    const double w = len(text) * size / 2.0;
    const double lo = std::min(x_from, x_to), hi = std::max(x_from, x_to);
    for (double down = 0; y + down - baseline_lift <= y_arrow - ink_clearance; down += 1) {
      const double base = y + down - baseline_lift;
      for (double along = 0; along <= hi - lo; along += size / 4.0) {
        for (const double dx : {along, -along}) {
          if (x + dx < lo || x + dx + w > hi) continue;
          if (space.ink_free(x + dx, base - digit_height * size, x + dx + w, base, size)) {
            put_fixed_sized(x + dx, y + down, size, text);
            return;
          }
          if (along == 0) break;
        }
      }
    }
    put(x, y, size, text);
  }
  // A pile's name on the top of its pile line at pile_x, drawn from y down: set down onto
  // the pile by a unit or two while its line keeps clear below, else raised along the pile
  // only as far as what is in the way needs, the pile's line (style, width) continued up to
  // it through no text. At its place when nothing is free.
  void put_on_pile(double x, double y, int size, const std::string& text, double pile_x, int style,
                   int width) {
    const double w = len(text) * size / 2.0;
    for (const double down : {0.0, 1.0, 2.0}) {
      const double base = y + down - baseline_lift;
      if (space.ink_free(x, base - letter_height * size, x + w, base, size)) {
        put_fixed_sized(x, y + down, size, text);
        return;
      }
    }
    for (double up = 1; up <= 10.0 * size; up += 1) {
      const double base = y - up - baseline_lift;
      if (!space.ink_free(x, base - letter_height * size, x + w, base, size)) continue;
      if (space.crosses_text(pile_x, y - up, pile_x, y)) continue;
      put_fixed_sized(x, y - up, size, text);
      seg(pile_x, y - up, pile_x, y, style, width);
      return;
    }
    put_fixed_sized(x, y, size, text);
  }
  void put_fixed_sized(double x, double y, int size, const std::string& text) {
    space.take(label_box(ix(f, x), ix(f, y), size, len(text), 0));
    label(f, x, y, size, text, 0);
  }
  void arrow(double x1, double y1, double x2, double y2, int s) {
    pile_reaction_report::arrow(f, x1, y1, x2, y2, s);
    space.take_arrow_heads(ix(f, x1), ix(f, y1), ix(f, x2), ix(f, y2), 50, 30, s);
    space.take_line(ix(f, x1), ix(f, y1), ix(f, x2), ix(f, y2));
  }
};

int plan_size(const outline_extent& e, double k) {
  return (static_cast<int>((e.zmax - e.zmin) * k) + 600) / 100;
}

// A text as CP932 bytes through the report formatter (a value printing as zero is unsigned);
// its length is the printed width in half-width columns.
template <class... A>
std::string txt(std::string_view format, const A&... args) {
  return report::cp932f(format, args...);
}

}  // namespace

world_transform plan_transform(const superstructure_outline& o) {
  const outline_extent e = extent_of(o);
  world_transform t;
  t.x0 = (e.xmin + e.xmax) / 2;
  t.z0 = (e.zmin + e.zmax) / 2;
  t.k = fitting_scale(e.xmax - e.xmin, 2500.0, e.zmax - e.zmin, 1000.0);
  t.ox = 1850;
  t.oy = 600;
  return t;
}

void write_kuitei_figure(const superstructure_outline& o, const pile_constants& c,
                         const fs::path& folder) {
  constexpr int value_size = 36;
  require_outline(o);
  const outline_extent e = extent_of(o);
  const world_transform t = plan_transform(o);
  Figure f("KUITEI.PZK", "杭の定型図面", plan_size(e, t.k), Figure::SizeGap::two_blanks, folder);
  placed_labels pl{f};
  draw_outline(f, o, t, &pl.space);
  const double xo = origin_x(o);
  const PaperPoint origin = t.at(xo, e.zmin);
  const int X0 = ix(f, origin.x);
  const int Y0 = ix(f, origin.y);
  origin_mark(f, X0, Y0, &pl.space);
  // Each pile's offset from the origin, one dimension a row under the outline.
  std::vector<int> xs;
  for (const auto& p : c.piles) xs.push_back(ix(f, t.at(xo + p.offset, e.zmin).x));
  const int last_y = xs.empty() ? Y0 : Y0 + 50 * static_cast<int>(xs.size());
  // The values keep clear of the piles' lines drawn over the dimensions.
  for (const int x : xs) pl.space.take_line(x, Y0 - 25, x, last_y);
  pl.space.take_line(X0, Y0, X0, last_y);
  for (std::size_t i = 0; i < c.piles.size(); ++i) {
    const int Xi = xs[i];
    const int yi = Y0 + 50 + 50 * static_cast<int>(i);
    pl.arrow(X0, yi, Xi, yi, 2);
    // In a box of 36 rather than 40: between two dimension lines 50 units apart the digits
    // of a 40 box (31 units of ink) leave less than the clear gap on each side.
    const std::string text = txt("%6.3f", c.piles[i].offset);
    pl.put_over_arrow((X0 + Xi) / 2 - 9 * len(text), yi - 8, yi, X0, Xi, value_size, text);
  }
  pl.seg(X0, Y0, X0, last_y, 0, 1);
  for (std::size_t i = 0; i < xs.size(); ++i) seg(f, xs[i], Y0 - 25, xs[i], last_y, 3, 2);
  for (std::size_t i = 0; i < xs.size(); ++i) {
    pl.put_on_pile(xs[i] - 60, Y0 - 25, 60, txt("Ｐ%d", static_cast<int>(i + 1)), xs[i], 3, 2);
  }
  f.close();
}

void write_kgr_figure(const superstructure_outline& o, const ka_case& k, int case_index,
                      const fs::path& folder) {
  require_outline(o);
  const outline_extent e = extent_of(o);
  const world_transform t = plan_transform(o);
  const std::string name = report::cp932f("KU_KGR%02d.PZK", case_index);
  Figure f(name, "", plan_size(e, t.k), Figure::SizeGap::two_blanks, folder);
  placed_labels pl{f};
  draw_outline(f, o, t, &pl.space);
  const double xo = origin_x(o);
  const PaperPoint origin = t.at(xo, e.zmin);
  const int X0 = ix(f, origin.x);
  const int Yb = ix(f, origin.y);
  // Where the resultant acts and where the pile-group centre lies, measured from the origin.
  const double resultant = k.group[5];
  const double centre = k.group[0];
  int second_y = Yb;
  for (int d = 0; d < 2; ++d) {
    const double v = d == 0 ? resultant : centre;
    const std::string text = txt(d == 0 ? "x=%6.3f" : "g=%6.3f", v);
    const int X = ix(f, t.at(xo + v, e.zmin).x);
    const int y = Yb + 90 * (d + 1) + 10;
    second_y = y;
    if (std::abs(X - X0) > 150) pl.arrow(X0, y, X, y, 2);
    else pl.seg(X0, y, X, y, 0, 2);
    // Centred on the dimension line, which runs leftwards for a negative value.
    pl.put(std::min(X0, X) + (std::abs(X - X0) - 30 * len(text)) / 2, y - 12, 60, text);
    pl.seg(X, Yb + 10, X, y + 18, 0, 2);
  }
  pl.seg(X0, Yb + 10, X0, second_y + 18, 0, 2);
  for (std::size_t i = 0; i < k.offsets.size(); ++i) {
    const int Xi = ix(f, t.at(xo + k.offsets[i], e.zmin).x);
    pl.seg(Xi, Yb - 25, Xi, Yb + 250, 3, 2);
  }
  origin_mark(f, X0, Yb, &pl.space);
  // The resultant with its vertical and horizontal components, from a base point above the
  // deck half-way to where it acts.
  const double horizontal = k.group[4];
  const PaperPoint H = t.at(xo + resultant, e.zmin);
  const int Hx = ix(f, H.x);
  const int Hy = ix(f, H.y);
  const int start = horizontal >= 0 ? ix(f, X0 + (e.xmax - xo) * t.k) : X0;
  const int Fx = (start + Hx) / 2;
  const int Fy = ix(f, Yb - (e.zmax - e.zmin) * t.k);
  pl.arrow(Fx, Fy, Hx, Hy, 1);
  pl.arrow(Fx, Fy, Fx, Hy, 1);
  pl.arrow(Fx, Fy, Hx, Fy, 1);
  pl.put(horizontal < 0 ? Fx - 60 : Fx, (Fy + Hy) / 2 + 30, 60, txt("Ｖ"));
  pl.put((Fx + Hx) / 2 - 30, Fy - 12, 60, txt("Ｈ"));
  // The piles' names after the resultant, clear of its arrows.
  for (std::size_t i = 0; i < k.offsets.size(); ++i) {
    const int Xi = ix(f, t.at(xo + k.offsets[i], e.zmin).x);
    pl.put_on_pile(Xi - 60, Yb - 25, 60, txt("Ｐ%d", static_cast<int>(i + 1)), Xi, 3, 2);
  }
  f.close();
}

void write_condition_figure(const gaibu& g, const superstructure_outline& o, const ka_case& k,
                            const failure_angle_table& angles, const pile_constants& c,
                            const section_tables& sections, int case_index, double depth,
                            const fs::path& folder) {
  require_outline(o);
  const outline_extent e = extent_of(o);
  const double zh = g.pile_head_level;
  const double zt = zh - depth;
  world_transform t;
  t.x0 = (e.xmin + e.xmax) / 2;
  t.z0 = (e.zmax + zt) / 2;
  t.k = fitting_scale(e.xmax - e.xmin, 2500.0, e.zmax - zt, 3500.0);
  t.ox = 2250;
  t.oy = 2750;
  const bool seismic = case_index != 0;
  const std::string name = platform::c_format("KU_ZIT%02d.PZK", case_index);
  Figure f(name, seismic ? "検討条件図[地震時]" : "検討条件図[常  時]", 67,
           Figure::SizeGap::one_blank, folder);
  report::FigureLayout& l = f.layout();
  l.frame_left_x = 0;
  l.frame_right_x = 3900;
  l.frame_first_y = 0;
  l.caption_rule_y = 300;
  l.frame_second_y = 5900;
  placed_labels pl{f};
  f.draw_figure_frame(seismic ? "（検討条件図）［地震時］" : "（検討条件図）［常　時］", false);
  draw_outline(f, o, t, &pl.space);

  auto X = [&](double x) { return ix(f, t.at(x, 0).x); };
  auto Y = [&](double z) { return ix(f, t.at(0, z).y); };
  const double xo = origin_x(o);
  const double e1 = g.right_offset;
  const double e2 = g.left_offset;

  // 1. The pile length down the left. The reference level's label holds its place on its
  // line, so every other text keeps clear of it, and the dimension's arrow, where it would
  // run through one of the label's words, stands right of that word, between its extension
  // lines.
  const int Xh = X(e.xmin), Yh = Y(zh), Yt = Y(zt);
  int arrow_x = Xh - 380;
  if (!angles.points.empty()) {
    const char* format = angles.level_kind == 1   ? "設計海底面       %+6.2f"
                         : angles.level_kind == 2 ? "仮想海底面       %+6.2f"
                                                  : "曲げﾓｰﾒﾝﾄ第一0点 %+6.2f";
    const std::string text = txt(format, angles.points[0][1]);
    const int y = Y(angles.points[0][1]);
    pl.space.take(label_box(135, y - 14, 70, len(text), 0));
    if (y > std::min(Yh, Yt) && y < std::max(Yh, Yt)) {
      // The words of the label, 35 units a byte from x 135.
      std::size_t start = 0;
      while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const int x1 = 135 + 35 * static_cast<int>(start), x2 = 135 + 35 * static_cast<int>(end);
        if (end > start && arrow_x > x1 - line_clearance && arrow_x < x2 + line_clearance) {
          arrow_x = std::min(x2 + static_cast<int>(line_clearance), Xh - 40);
        }
        start = end + 1;
      }
    }
  }
  // The level lines drawn below, which the texts of the pile length keep clear of too.
  const double first_pair_level = angles.points.empty() ? 0.0 : angles.points[0][1];
  auto level_from = [&](double level) {
    return level < first_pair_level ? 100 : X(e.xmin + e2);
  };
  if (!angles.rows.empty()) pl.space.take_line(X(e.xmin + e2), Y(angles.rows[0][0]), 3800, Y(angles.rows[0][0]));
  for (const reals<5>& r : angles.rows) pl.space.take_line(level_from(r[1]), Y(r[1]), 3800, Y(r[1]));
  if (!angles.points.empty()) {
    pl.space.take_line(100, Y(first_pair_level), X(e.xmin + angles.points[0][0]) + 500, Y(first_pair_level));
  }
  pl.seg(Xh - 400, Yh, Xh - 20, Yh, 0, 1);
  pl.seg(Xh - 400, Yt, Xh - 20, Yt, 0, 1);
  pl.arrow(arrow_x, Yh, arrow_x, Yt, 2);
  {
    const std::string d = txt("%1.3f", depth);
    pl.put_on_arrow(arrow_x - 20, arrow_x, Yh, Yt, 60, d);
    pl.put_on_line(Xh - 250, Yt, 60, txt("%1.3f", zt), Xh - 400);
  }

  // 2. The layer levels of the failure-angle table.
  std::optional<int> above;  // the paper y of the level line drawn before
  auto level_line = [&](double level, int from_x) {
    const int y = Y(level);
    pl.seg(from_x, y, 3800, y, 3, 2);
    const std::string text = txt("%+6.2f", level);
    // A line above within the height of the label's ink and its lift over its own line.
    const bool close_above = above && *above < y && y - *above < 14 + baseline_lift + letter_height * 70 + ink_clearance;
    pl.put_on_line(3800 - 35 * (len(text) + 1), y - 14, 70, text, from_x, close_above);
    above = y;
  };
  if (!angles.rows.empty()) level_line(angles.rows[0][0], X(e.xmin + e2));
  for (const reals<5>& r : angles.rows) {
    level_line(r[1], level_from(r[1]));
  }

  // 3. The reference level, 4. the failure line with the angle of each piece.
  if (!angles.points.empty()) {
    const double a = angles.points[0][0];
    const double b = angles.points[0][1];
    const int y = Y(b);
    pl.seg(100, y, X(e.xmin + a) + 500, y, 0, 2);
    const char* format = angles.level_kind == 1   ? "設計海底面       %+6.2f"
                         : angles.level_kind == 2 ? "仮想海底面       %+6.2f"
                                                  : "曲げﾓｰﾒﾝﾄ第一0点 %+6.2f";
    label(f, 135, y - 14, 70, txt(format, b));
  }
  constexpr double pi = 3.14159265358979323846;
  const int rows = static_cast<int>(angles.rows.size());
  std::vector<std::tuple<int, int, std::string>> angle_labels;
  // The whole failure line first, and the piles drawn below, so that the angles keep clear
  // of them.
  for (std::size_t i = 0; i < k.offsets.size(); ++i) {
    const int Xi = X(xo + k.offsets[i]);
    pl.space.take_line(Xi, Yh - 25, Xi, Yt);
    // The place of the pile's name on its head, kept for it.
    pl.space.take({Xi - 60.0, Yh - 25.0 - 60.0, Xi + 30.0, Yh - 25.0, text_box::no_text});
    // And each pile's ground depth: its tick and its arrow.
    const double ground = i < c.piles.size() ? c.piles[i].protrusion[case_index == 0 ? 0 : 1] : 0.0;
    if (ground > 0) {
      const int Yg = Y(zh - ground);
      pl.space.take_line(Xi - 60, Yg, Xi - 20, Yg);
      pl.space.take_line(Xi - 40, Yh, Xi - 40, Yg);
    }
  }
  // And the extension lines of the overall width, which run up to the head.
  for (const double xe : {e.xmin, e.xmin + e1}) pl.space.take_line(X(xe), Yh + 20, X(xe), Yt + 400);
  for (std::size_t j = 0; j + 1 < angles.points.size(); ++j) {
    const auto& p = angles.points[j];
    const auto& q = angles.points[j + 1];
    pl.seg(X(e.xmin + p[0]), Y(p[1]), X(e.xmin + q[0]), Y(q[1]), 0, 2);
  }
  for (std::size_t j = 0; j + 1 < angles.points.size(); ++j) {
    const auto& p = angles.points[j];
    const int x = X(e.xmin + p[0]);
    const int y = Y(p[1]);
    // The last row's angle marks the first piece.
    const int row = rows - 1 - static_cast<int>(j);
    const double theta = row >= 0 ? angles.rows[static_cast<std::size_t>(row)][4] : 0.0;
    const double rad = theta * pi / 180.0;
    const int apex_x = ix(f, x + 90 * std::cos(rad)), apex_y = ix(f, y - 90 * std::sin(rad));
    f.line("P %4d %4d %4d %4d %4d %4d 1", x + 90, y, x, y, apex_x, apex_y);
    pl.space.take_line(x, y, apex_x, apex_y);
    pl.space.take_line(x + 90, y, apex_x, apex_y);
    // Pieces that meet where another starts carry the same angle once.
    const std::string angle_text = txt("ζ=%4.1lf°", theta);
    bool shown = false;
    for (const auto& [ax, ay, at] : angle_labels) {
      shown = shown || (at == angle_text && std::abs(ax - x) < 100 && std::abs(ay - y) < 100);
    }
    if (shown) continue;
    angle_labels.push_back({x, y, angle_text});
    // Lifted by the depth of the ζ under its baseline, so that the letter too stands clear of
    // the level it is written on.
    pl.put_near(x + 90, y - 20, 60, angle_text);
  }

  // 5. The piles from the head level down to the depth of the case.
  const int ci = case_index == 0 ? 0 : 1;
  std::vector<double> pile_x;
  for (std::size_t i = 0; i < k.offsets.size(); ++i) {
    const double xi = xo + k.offsets[i];
    pile_x.push_back(xi);
    const int Xi = X(xi);
    pl.seg(Xi, Yh - 25, Xi, Yt, 0, 2);
    pl.put_on_pile(Xi - 60, Yh - 25, 60, txt("Ｐ%d", static_cast<int>(i + 1)), Xi, 0, 2);
    const double ground = i < c.piles.size() ? c.piles[i].protrusion[ci] : 0.0;
    if (ground > 0) {
      const int Xg = Xi;
      const int Yg = Y(zh - ground);
      pl.seg(Xg - 60, Yg, Xg - 20, Yg, 0, 1);
      pl.arrow(Xi - 40, Yh, Xg - 40, Yg, std::abs(Yh - Yg) <= 100 ? 3 : 2);
      pl.put_on_arrow(Xg - 60, Xg - 40, Yh, Yg, 60, txt("%1.3f", ground));
    }
    const auto& joined = sections.connected_nominal.rows;
    if (g.connected_flag == 1 && i < joined.size() && joined[i].changed == 1) {
      const double level = joined[i].joint_level();
      const int Yc = Y(level);
      const int Xc = Xi;
      pl.seg(Xc - 200, Yc, Xc - 20, Yc, 0, 1);
      pl.seg(Xc + 20, Yc, Xc + 260, Yc, 0, 1);
      pl.put_on_line(Xc + 20, Yc, 60, txt("%8.3f", level), Xc + 260);
      pl.arrow(Xc - 180, Yc, Xi - 180, Yh, 2);
      pl.put_on_arrow(Xc - 200, Xc - 180, Yh, Yc, 60, txt("%1.3f", zh - level));
    }
  }

  // 6. The overall width and the extensions of the dimension chain.
  const int Xl = X(e.xmin);
  const int Xr = X(e.xmin + e1);
  pl.seg(Xl, Yh + 20, Xl, Yt + 400, 0, 1);
  pl.seg(Xr, Yh + 20, Xr, Yt + 400, 0, 1);
  pl.arrow(Xl, Yt + 380, Xr, Yt + 380, 2);
  {
    const std::string text = txt("%1.3f", e1);
    pl.put((Xl + Xr) / 2 - 15 * len(text), Yt + 345, 60, text);
  }
  const int Xs = X(e.xmin + e2);
  pl.seg(Xs, Yh, Xs, Yt + 250, 3, 1);
  for (double xi : pile_x) pl.seg(X(xi), Yt + 20, X(xi), Yt + 250, 0, 1);

  // 7. The dimension chain: the sheet pile, each pile, the overall width.
  const int chain_y = Yt + 230;
  std::vector<dimension_piece> pieces;
  std::vector<double> ends{e.xmin + e2};
  for (double xi : pile_x) ends.push_back(xi);
  ends.push_back(e.xmin + e1);
  double from = e.xmin;
  double sum = 0.0;
  for (double to : ends) {
    const double length = (to - e.xmin) - sum;
    const int a = X(from);
    const int b = X(to);
    pl.arrow(a, chain_y, b, chain_y, std::abs(b - a) <= 100 ? 3 : 2);
    pieces.push_back({length, static_cast<double>(a), static_cast<double>(chain_y)});
    sum += length;
    from = to;
  }
  place_dimension_labels(f, pieces, t.k, &pl.space);
  f.close();
}

std::vector<curve_point> moment_curve(const std::vector<double>& depths,
                                      const std::vector<double>& values, double step) {
  // Rows at one depth count once (a protrusion of whole metres may give two).
  std::vector<double> d, v;
  for (std::size_t i = 0; i < depths.size() && i < values.size(); ++i) {
    if (!d.empty() && std::fabs(depths[i] - d.back()) < 1e-9) continue;
    d.push_back(depths[i]);
    v.push_back(values[i]);
  }
  std::vector<curve_point> out;
  const std::size_t n = d.size();
  if (n < 2 || !(step > 0.0)) return out;
  auto at = [&](double x) {
    // The four rows around the interval that holds x, or all the rows when fewer.
    std::size_t first = 0;
    std::size_t count = std::min<std::size_t>(4, n);
    if (n > 4) {
      std::size_t i = 0;
      while (i + 2 < n && x > d[i + 1]) ++i;
      first = i == 0 ? 0 : std::min(i - 1, n - 4);
    }
    if (count == 4) return report::interpolate_lagrange4(&d[first], &v[first], x);
    double sum = 0.0;
    for (std::size_t a = first; a < first + count; ++a) {
      double term = v[a];
      for (std::size_t b = first; b < first + count; ++b) {
        if (b != a) term *= (x - d[b]) / (d[a] - d[b]);
      }
      sum += term;
    }
    return sum;
  };
  out.push_back({d[0], v[0]});
  const int steps = static_cast<int>(frame::round_decimal(d[n - 1] / step, 0)) - 1;
  for (int i = 1; i <= steps; ++i) {
    const double x = d[0] + i * step;
    out.push_back({x, at(x)});
  }
  return out;
}

namespace {

// The label of a moment maximum: written on its leader, a level line from the maximum
// (x, y) to end_x, or hung under it.
struct max_label_spot {
  int end_x = 0;
  int lx = 0;
  int baseline = 0;
};

struct max_label {
  int x = 0;
  int y = 0;
  std::string text;
  double columns = 0.0;
  std::vector<max_label_spot> spots;  // the places it may take, the best first
};

// The places a maximum's label may take inside the diagram's frame: on the preferred side
// first, on its leader or under it; where neither is clear the leader grows by 150 and the
// label moves out along it.
std::vector<max_label_spot> max_label_spots(int x, int y, int width, bool preferred_left) {
  std::vector<max_label_spot> out;
  for (int k = 0; k <= 8; ++k) {
    for (const bool left : {preferred_left, !preferred_left}) {
      const int reach = 600 + 150 * k;
      const int end_x = left ? x - reach : x + reach;
      const int lx = left ? end_x + 30 : end_x - 540;
      if (end_x < 110 || end_x > 3990 || lx < 110 || lx + width > 3990) continue;
      for (const int baseline : {y - 12, y + 72}) {
        if (baseline - 60 > 1260 && baseline < 6190) out.push_back({end_x, lx, baseline});
      }
    }
  }
  return out;
}

text_box box_of(const max_label& l, const max_label_spot& s) {
  return label_box(s.lx, s.baseline, 60, l.columns, 0);
}

// The two labels placed together, so that the first does not take the only place the
// second could have: the pair of places best in sum whose labels are clear of the figure,
// of each other and of each other's leader. Where no pair is clear, each takes its first
// place and rises out of the way of what it covers.
std::pair<max_label_spot, max_label_spot> place_max_labels(const max_label& a,
                                                           const max_label& b,
                                                           const label_space& clear) {
  std::vector<bool> a_free, b_free;
  for (const auto& s : a.spots) a_free.push_back(clear.free(box_of(a, s)));
  for (const auto& s : b.spots) b_free.push_back(clear.free(box_of(b, s)));
  const std::size_t na = a.spots.size(), nb = b.spots.size();
  for (std::size_t sum = 0; na > 0 && nb > 0 && sum <= na + nb - 2; ++sum) {
    for (std::size_t i = 0; i <= sum && i < na; ++i) {
      const std::size_t j = sum - i;
      if (j >= nb || !a_free[i] || !b_free[j]) continue;
      const max_label_spot& sa = a.spots[i];
      const max_label_spot& sb = b.spots[j];
      label_space pair;
      pair.take(box_of(a, sa));
      pair.take_line(a.x, a.y, sa.end_x, a.y);
      if (!pair.free(box_of(b, sb))) continue;
      label_space other_leader;
      other_leader.take_line(b.x, b.y, sb.end_x, b.y);
      if (other_leader.free(box_of(a, sa))) return {sa, sb};
    }
  }
  label_space rising = clear;
  auto fallback = [&](const max_label& l) {
    max_label_spot s = l.spots.empty() ? max_label_spot{l.x + 600, l.x + 60, l.y - 12} : l.spots[0];
    s.baseline += static_cast<int>(rising.place(box_of(l, s), 70.0));
    rising.take_line(l.x, l.y, s.end_x, l.y);
    return s;
  };
  const max_label_spot sa = fallback(a);
  return {sa, fallback(b)};
}

}  // namespace

void write_moment_figure(report::Chapter& chapter, const pile_moment_table& t,
                         const pile_constants& c, int case_index, int pile) {
  chapter.figure_new_page(platform::c_format("ZM_MT%02d%1d.PZK", pile, case_index));
  write_moment_figure_file(t, c, case_index, pile, chapter.folder());
}

void write_moment_figure_file(const pile_moment_table& t, const pile_constants& c,
                              int case_index, int pile, const fs::path& folder) {
  const std::string name = platform::c_format("ZM_MT%02d%1d.PZK", pile, case_index);
  Figure f(name, "  モーメント図", 64, Figure::SizeGap::two_blanks, folder);
  for (const char* l :
       {"L  100  300 4000  300 0 3", "L 4000  300 4000 6200 0 3", "L 4000 6200  100 6200 0 3",
        "L  100 6200  100  300 0 3", "L  100  500 4000  500 0 3"}) {
    f.line("%s", l);
  }
  f.line("K  200  460  120  120    0 2");
  f.text_line(platform::c_format("〔第%2d列目〕 ", pile + 1) +
              std::string(report::case_word(case_index)));
  f.line("L  250  850 3850  850 0 3");
  f.line("L  250 1250 3850 1250 0 3");
  f.line("L 2050  850 2050 5950 1 3");
  f.line("K  400  700   70   70    0 2");
  f.text_line("杭頭固定モーメント Ｍ (kN･m)");
  for (const char* l :
       {"L 1480  670 1880  670 0 6", "L  350  610 1930  610 0 2", "L  350  720 1930  720 0 2",
        "L  350  610  350  720 0 2", "L 1430  610 1430  720 0 2", "L 1930  610 1930  720 0 2"}) {
    f.line("%s", l);
  }
  f.line("K 2170  700   70   70    0 2");
  f.text_line("杭頭ピンモーメント Ｍ (kN･m)");
  for (const char* l :
       {"L 3250  670 3650  670 0 2", "L 2120  610 3700  610 0 2", "L 2120  720 3700  720 0 2",
        "L 2120  610 2120  720 0 2", "L 3200  610 3200  720 0 2", "L 3700  610 3700  720 0 2"}) {
    f.line("%s", l);
  }
  f.line("K  500 1100   70   70    0 2");
  f.text_line("変  位     δ   (cm)");
  for (const char* l :
       {"L 1300 1070 1700 1070 1 2", "L  450 1010 1750 1010 0 2", "L  450 1120 1750 1120 0 2",
        "L  450 1010  450 1120 0 2", "L 1250 1010 1250 1120 0 2", "L 1750 1010 1750 1120 0 2"}) {
    f.line("%s", l);
  }

  // Axis 0 the displacements, axis 1 the moments with the head fixed and pinned.
  std::vector<double> depth, disp, fixed, pinned;
  double lo[2] = {999.9, 999.9};
  double hi[2] = {-999.9, -999.9};
  for (const reals<6>& r : t.rows) {
    depth.push_back(r[0]);
    disp.push_back(r[1]);
    fixed.push_back(r[2]);
    pinned.push_back(r[5]);
    lo[0] = std::min(lo[0], r[1]);
    hi[0] = std::max(hi[0], r[1]);
    lo[1] = std::min({lo[1], r[2], r[5]});
    hi[1] = std::max({hi[1], r[2], r[5]});
  }
  axis_scale axis[2];
  for (int a = 0; a < 2; ++a) axis[a] = moment_axis_scale(std::max(std::fabs(lo[a]), std::fabs(hi[a])));
  const double last_depth = t.rows.empty() ? 0.0 : t.rows.back()[0];
  const double extent = std::max(10.0, moment_depth_extent(last_depth));
  const double dscale = 4700.0 / extent;
  auto X = [&](int a, double v) {
    return 250.0 + (v + axis[a].range()) * axis[a].units_per_value();
  };
  auto Y = [&](double d) { return 1250.0 + d * dscale; };

  // The depth scale first; a value of an axis that would cover one of its figures (the
  // zero of the depth at the top axis) stands higher above its tick.
  label_space space;
  // The curves drawn below, so that a depth figure keeps off them.
  label_space curves;
  for (const auto& [values, a, step] : {std::tuple{&disp, 0, 10.0 / dscale}, {&fixed, 1, 0.05},
                                        {&pinned, 1, 0.05}}) {
    const std::vector<curve_point> pts = moment_curve(depth, *values, step);
    for (std::size_t i = 1; i < pts.size(); ++i) {
      curves.take_line(X(a, pts[i - 1].value), Y(pts[i - 1].depth), X(a, pts[i].value),
                       Y(pts[i].depth));
    }
  }
  for (double d = 0.0; d <= extent + 1e-9; d += 10.0) {
    const std::string text = txt("%1.0f", d);
    // Beside the dashed axis, left of it, or right of it where a curve runs through, or
    // further out on either side where curves run through both.
    double x = 2050 - 30 * len(text) - 20;
    for (int k = 0; k <= 10; ++k) {
      const double left = 2050 - 30 * len(text) - 20 - 30 * k, right = 2070 + 30 * k;
      if (curves.free(label_box(ix(f, left), ix(f, Y(d)), 60, len(text), 0))) {
        x = left;
        break;
      }
      if (curves.free(label_box(ix(f, right), ix(f, Y(d)), 60, len(text), 0))) {
        x = right;
        break;
      }
    }
    space.take(label_box(ix(f, x), ix(f, Y(d)), 60, len(text), 0));
    label4(f, x, Y(d), 60, text);
  }
  const int axis_y[2] = {1250, 850};
  for (int a = 0; a < 2; ++a) {
    for (int j = 0; j <= 2 * axis[a].count; ++j) {
      const double x = 250.0 + j * axis[a].step * axis[a].units_per_value();
      f.line("L %4d %4d %4d %4d 0 2", ix(f, x), axis_y[a], ix(f, x), axis_y[a] - 20);
      const std::string text = txt("%1.2f", -axis[a].range() + j * axis[a].step);
      // Below the top axis the dashed axis runs down through the middle tick: its figure
      // stands right of it.
      const bool on_axis = a == 0 && std::fabs(x - 2050.0) < 15 * len(text);
      const double lx = on_axis ? 2050.0 + 20.0 : x - 15 * len(text);
      const double shift = space.place(label_box(ix(f, lx), axis_y[a] - 32, 60, len(text), 0), 70.0, true);
      label4(f, lx, axis_y[a] - 32 + shift, 60, text);
    }
  }
  const double ground = pile >= 0 && pile < static_cast<int>(c.piles.size())
                            ? c.piles[static_cast<std::size_t>(pile)].protrusion[case_index == 0 ? 0 : 1]
                            : 0.0;
  const double yg = Y(ground);
  f.line("L %4d %4d %4d %4d 0 2", 250, ix(f, yg), 3850, ix(f, yg));
  ground_symbol(f, 3580, ix(f, yg), 0);

  // The displacement curve steps 10 figure units of depth and is drawn every second piece.
  auto curve = [&](const std::vector<double>& values, int a, double step, int width, bool dashed) {
    const std::vector<curve_point> pts = moment_curve(depth, values, step);
    for (std::size_t i = 1; i < pts.size(); ++i) {
      if (dashed && i % 2 == 0) continue;
      f.line("L %4d %4d %4d %4d %1d %d", ix(f, X(a, pts[i - 1].value)), ix(f, Y(pts[i - 1].depth)),
             ix(f, X(a, pts[i].value)), ix(f, Y(pts[i].depth)), 0, width);
    }
  };
  f.curve_name("変 位 δ");
  curve(disp, 0, 10.0 / dscale, 2, true);
  f.curve_name("ﾓｰﾒﾝﾄ Ｍ[杭頭固定]");
  curve(fixed, 1, 0.05, 6, false);
  f.curve_name("ﾓｰﾒﾝﾄ Ｍ[杭頭ピン]");
  curve(pinned, 1, 0.05, 2, false);

  // The maxima, fixed head then pinned head; the moments are kN·m. Each label keeps off the
  // curves, the ground line, the axis of moments, the depth figures and the other maximum's
  // label and leader.
  label_space clear = curves;
  for (const text_box& b : space.taken()) clear.take(b);
  clear.take_line(250, yg, 3850, yg);
  clear.take_line(2050, 850, 2050, 5950);
  const int moment_zero = ix(f, X(1, 0.0));
  std::vector<max_label> labels;
  for (int m = 0; m < 2; ++m) {
    const double v = t.maxima[static_cast<std::size_t>(2 * m + 1)];
    max_label l;
    l.x = ix(f, X(1, v));
    l.y = ix(f, Y(t.maxima[static_cast<std::size_t>(2 * m)]));
    l.text = txt("Max=%+7.3f(kN･m)", v);
    l.columns = static_cast<double>(platform::cp932_width(l.text));
    // Toward the axis of moments, unless the label would then run across it: a small
    // maximum carries its label on the outer side of the curve.
    const int width = static_cast<int>(30 * l.columns);
    const bool toward_axis = v >= 0 ? l.x - 570 > moment_zero || l.x - 570 + width < moment_zero
                                    : l.x + 60 > moment_zero || l.x + 60 + width < moment_zero;
    l.spots = max_label_spots(l.x, l.y, width, (v >= 0) == toward_axis);
    labels.push_back(std::move(l));
  }
  const auto [first, second] = place_max_labels(labels[0], labels[1], clear);
  for (int m = 0; m < 2; ++m) {
    const max_label& l = labels[static_cast<std::size_t>(m)];
    const max_label_spot& at = m == 0 ? first : second;
    f.line("L %4d %4d %4d %4d %1d 2", l.x, l.y, at.end_x, l.y, 0);
    label4(f, at.lx, at.baseline, 60, l.text);
  }
  f.close();
}

// ---------------------------------------------------------------------------------------
// The driver's calls.

void write_standard_pile_figure(const ReportState& s, const superstructure_outline& outline,
                                const pile_constants& constants) {
  write_kuitei_figure(outline, constants, s.folder);
}

void write_eccentricity_figure(const ReportState& s, const superstructure_outline& outline,
                               const ka_case& k, const pile_constants&, int case_index) {
  write_kgr_figure(outline, k, case_index, s.folder);
}

void write_condition_figure(const ReportState& s, const superstructure_outline& outline,
                            const ka_case& k, const failure_angle_table& angles,
                            const pile_constants& constants, const section_tables& sections,
                            int case_index) {
  write_condition_figure(s.header, outline, k, angles, constants, sections, case_index,
                         s.figure_scale, s.folder);
}

void write_moment_figure(const ReportState& s, const pile_moment_table& t,
                         const pile_constants& constants, int case_index, int pile) {
  write_moment_figure_file(t, constants, case_index, pile, s.folder);
}

}  // namespace krq::pile_reaction_report
