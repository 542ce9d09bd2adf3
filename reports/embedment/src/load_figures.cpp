#include "krq/embedment_report/load_figures.hpp"

#include <algorithm>
#include <cmath>
#include <array>
#include <functional>
#include <numbers>
#include <optional>
#include <string>

#include "krq/earth_pressure/split.hpp"
#include "krq/embedment_report/chapters.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/report/figure.hpp"
#include "krq/report/format.hpp"
#include "krq/report/reader.hpp"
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

// How far the viewer sets a text's baseline above the lower edge of its box, in figure units
// (0.45 mm): a line along that edge stays a clear gap from the characters.
constexpr double text_lift = 11.25;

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

// Segments and boxes in a figure's drawing plane.
struct plane_segment {
  double x1, y1, x2, y2;
};
struct plane_box {
  double x1, y1, x2, y2;
  plane_box grown(double by) const { return {x1 - by, y1 - by, x2 + by, y2 + by}; }
  bool overlaps(const plane_box& o) const {
    return x1 < o.x2 && o.x1 < x2 && y1 < o.y2 && o.y1 < y2;
  }
  // Whether the segment enters the box (clipped against it).
  bool crossed_by(const plane_segment& s) const {
    return report::segment_enters_box(s.x1, s.y1, s.x2, s.y2, x1, y1, x2, y2);
  }
};

// The lines a load table's outline takes in the plane (those that draw_load_outline and the
// earth-pressure outlines draw), with the sheet-pile line.
void note_outline(std::vector<plane_segment>& lines, const drawn_rows& r, int pile_x) {
  for (int i = r.first; i < r.end; ++i) {
    const row_points& p = r.points[static_cast<std::size_t>(i)];
    auto seg = [&](IntPoint a, IntPoint b) {
      lines.push_back({static_cast<double>(a.x), static_cast<double>(a.y),
                         static_cast<double>(b.x), static_cast<double>(b.y)});
    };
    seg({pile_x, p.top.y}, p.top);
    seg({pile_x, p.bottom.y}, p.bottom);
    seg(p.top, p.bottom);
    seg(p.top, {pile_x, p.bottom.y});
    seg({pile_x, p.top.y}, {pile_x, p.bottom.y});
  }
}

// Square cells over the plane of a page's figure with room around it (-1000 to 7000 both
// ways), each holding the ids of the things filed in it, so that a box asks only the few
// things near it. What lies beyond that span is filed in the border cells.
class plane_cells {
 public:
  static int cell_of(double v) {
    const double c = (v - origin) * (1 / cell);
    return c > 0 ? (c < cells ? static_cast<int>(c) : cells - 1) : 0;
  }
  static double edge(int i) { return origin + i * cell; }

  // A new id, to be filed next.
  std::size_t next_id() {
    seen_.push_back(0);
    return seen_.size() - 1;
  }
  void file(std::size_t id, int row, int col_from, int col_to) {
    for (int col = col_from; col <= col_to; ++col) {
      cells_[static_cast<std::size_t>(row * cells + col)].push_back(static_cast<unsigned>(id));
    }
  }
  // Filed in every cell that the box meets.
  void file(std::size_t id, const plane_box& b) {
    for (int row = cell_of(b.y1); row <= cell_of(b.y2); ++row) file(id, row, cell_of(b.x1), cell_of(b.x2));
  }

  // Calls visit(id) once for each id filed in the cells that the box meets, until visit
  // returns true; returns whether it did.
  template <class F>
  bool any_near(const plane_box& b, F visit) const {
    ++stamp_;
    for (int row = cell_of(b.y1); row <= cell_of(b.y2); ++row) {
      for (int col = cell_of(b.x1); col <= cell_of(b.x2); ++col) {
        for (const unsigned id : cells_[static_cast<std::size_t>(row * cells + col)]) {
          if (seen_[id] == stamp_) continue;
          seen_[id] = stamp_;
          if (visit(id)) return true;
        }
      }
    }
    return false;
  }

 private:
  static constexpr double cell = 200.0, origin = -1000.0;
  static constexpr int cells = 40;
  std::vector<std::vector<unsigned>> cells_ =
      std::vector<std::vector<unsigned>>(static_cast<std::size_t>(cells * cells));
  mutable std::vector<unsigned> seen_;
  mutable unsigned stamp_ = 0;
};

// The segments of a drawing sorted into the cells. A segment is filed in every cell that
// its own stretch passes.
class segment_index {
 public:
  void add(const plane_segment& s) {
    const std::size_t id = cells_.next_id();
    segments_.push_back(s);
    const double lo_y = std::min(s.y1, s.y2), hi_y = std::max(s.y1, s.y2);
    for (int row = plane_cells::cell_of(lo_y); row <= plane_cells::cell_of(hi_y); ++row) {
      // The stretch of the segment within this row of cells.
      double xa = s.x1, xb = s.x2;
      if (std::fabs(s.y2 - s.y1) > 1e-9) {
        const double ya = std::clamp(plane_cells::edge(row), lo_y, hi_y);
        const double yb = std::clamp(plane_cells::edge(row + 1), lo_y, hi_y);
        xa = s.x1 + (s.x2 - s.x1) * (ya - s.y1) / (s.y2 - s.y1);
        xb = s.x1 + (s.x2 - s.x1) * (yb - s.y1) / (s.y2 - s.y1);
      }
      cells_.file(id, row, plane_cells::cell_of(std::min(xa, xb)), plane_cells::cell_of(std::max(xa, xb)));
    }
  }

  // Calls visit(segment) once for each segment filed in the cells that the box meets, until
  // visit returns true; returns whether it did.
  template <class F>
  bool any_near(const plane_box& b, F visit) const {
    return cells_.any_near(b, [&](std::size_t id) { return visit(segments_[id]); });
  }

 private:
  std::vector<plane_segment> segments_;
  plane_cells cells_;
};

// Boxes kept in the order of their upper edges, so that a box or a segment asks only those
// whose levels it meets.
class boxes_by_level {
 public:
  void add(const plane_box& b) {
    const auto at = std::upper_bound(boxes_.begin(), boxes_.end(), b.y1,
                                     [](double y, const plane_box& o) { return y < o.y1; });
    boxes_.insert(at, b);
    tallest_ = std::max(tallest_, b.y2 - b.y1);
  }

  // Calls visit(box) for each box that may reach into the band between the levels y1 and y2
  // (every box with y1' < y2 and y2' > y1 among them), until visit returns true; returns
  // whether it did.
  template <class F>
  bool any_near(double y1, double y2, F visit) const {
    // A box reaching below y1 starts less than the tallest box's height above it; the unit
    // more keeps every rounding of that difference on the safe side.
    const double from = y1 - tallest_ - 1;
    auto it = std::lower_bound(boxes_.begin(), boxes_.end(), from,
                               [](const plane_box& o, double y) { return o.y1 < y; });
    for (; it != boxes_.end() && it->y1 < y2; ++it) {
      if (visit(*it)) return true;
    }
    return false;
  }

 private:
  std::vector<plane_box> boxes_;
  double tallest_ = 0;
};

bool point_in_triangle(double x, double y, const load_triangle& t) {
  auto side = [&](IntPoint a, IntPoint b) {
    return (static_cast<double>(b.x) - a.x) * (y - a.y) - (static_cast<double>(b.y) - a.y) * (x - a.x);
  };
  const double d1 = side(t.a, t.b), d2 = side(t.b, t.c), d3 = side(t.c, t.a);
  const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
  return !(neg && pos);
}

// From the nearest point of the segment to the point.
std::pair<double, double> offset_from_segment(double px, double py, double ax, double ay, double bx,
                                              double by) {
  const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
  return {px - (ax + t * dx), py - (ay + t * dy)};
}

double distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
  const auto [ex, ey] = offset_from_segment(px, py, ax, ay, bx, by);
  return std::hypot(ex, ey);
}

// The sign of the length of (ex, ey) less the limit, as std::hypot gives the length: the
// square decides wherever it stands clear of the limit's beyond any rounding of the two.
int compare_length(double ex, double ey, double limit) {
  const double d2 = ex * ex + ey * ey, l2 = limit * limit;
  if (d2 > l2 * (1 + 1e-9)) return 1;
  if (d2 < l2 * (1 - 1e-9)) return -1;
  const double d = std::hypot(ex, ey);
  return d > limit ? 1 : d < limit ? -1 : 0;
}

double squared_distance_to_segment(double px, double py, double ax, double ay, double bx, double by) {
  const auto [ex, ey] = offset_from_segment(px, py, ax, ay, bx, by);
  return ex * ex + ey * ey;
}

double distance_to_edges(double x, double y, const load_triangle& t) {
  auto d = [&](IntPoint a, IntPoint b) { return distance_to_segment(x, y, a.x, a.y, b.x, b.y); };
  return std::min({d(t.a, t.b), d(t.b, t.c), d(t.c, t.a)});
}

// Whether every side of the triangle lies further than the limit from the point.
bool edges_farther_than(double x, double y, const load_triangle& t, double limit) {
  auto farther = [&](IntPoint a, IntPoint b) {
    const auto [ex, ey] = offset_from_segment(x, y, a.x, a.y, b.x, b.y);
    return compare_length(ex, ey, limit) > 0;
  };
  return farther(t.a, t.b) && farther(t.b, t.c) && farther(t.c, t.a);
}

// Whether a corner of the triangle lies nearer than the limit to the point.
bool corner_nearer_than(double x, double y, const load_triangle& t, double limit) {
  for (const IntPoint& p : {t.a, t.b, t.c}) {
    if (compare_length(x - p.x, y - p.y, limit) < 0) return true;
  }
  return false;
}

// Where two segments meet, as the parameter along the first; none when they do not.
std::optional<double> crossing(const plane_segment& p, const plane_segment& q) {
  const double rx = p.x2 - p.x1, ry = p.y2 - p.y1, sx = q.x2 - q.x1, sy = q.y2 - q.y1;
  const double den = rx * sy - ry * sx;
  if (std::fabs(den) < 1e-9) return std::nullopt;  // parallel: a leader never runs along a line
  const double t = ((q.x1 - p.x1) * sy - (q.y1 - p.y1) * sx) / den;
  const double u = ((q.x1 - p.x1) * ry - (q.y1 - p.y1) * rx) / den;
  if (t < 0 || t > 1 || u < 0 || u > 1) return std::nullopt;
  return t;
}

// The numbers of the strips' triangles, placed as a draughtsman places them: on the
// triangle's centroid when the number stands clear there, else at the nearest place inside
// the triangle where it does. The numbers of one diagram too big for their triangles stand
// beside it, in the order of their strips, in one to four staggered columns across the
// sheet pile or beyond the outline, each at the end of a short leader from inside its strip
// that crosses no other leader (columns_beside). A number for which the figure is too
// crowded for columns is set after the others, by the same rules, at the nearest place
// within a leader's reach of its strip and between the levels of its neighbours' numbers
// (near_its_strip), or there with a neighbour's number moved (with_a_neighbour_moved). Only
// where neither is clear does it take the nearest clear place further out (nearest_place):
// beside its triangle at the end of a leader that starts inside the triangle and leaves it
// through one of its sides without crossing another line, else with a leader that runs
// further, across other lines but through no triangle of another strip, and as a last resort
// through them too; across another number's leader only where nothing else is left.
// Every number keeps a clear gap to every line, a wider one to the other numbers so that two
// never read as one, and stays out of the other triangles.
class number_placer {
 public:
  // Everything the figure has written so far is read back from its bytes, in the plane:
  // each line, rectangle side, arrow and filled triangle as segments, each text as the box
  // of its characters from the first printed one to the last.
  number_placer(Figure& f, std::vector<load_triangle> all) : f_(&f), triangles_(std::move(all)) {
    spans_.reserve(triangles_.size());
    for (const load_triangle& t : triangles_) {
      spans_.push_back({static_cast<double>(std::min({t.a.x, t.b.x, t.c.x})),
                        static_cast<double>(std::min({t.a.y, t.b.y, t.c.y})),
                        static_cast<double>(std::max({t.a.x, t.b.x, t.c.x})),
                        static_cast<double>(std::max({t.a.y, t.b.y, t.c.y})),
                        t.a.x + t.b.x - 2 * t.c.x > 0});
    }
    const report::FigureLayout& lay = f.layout();
    // Inside the frame, clear of its heavy lines and of the caption strip's rule.
    const double fx1 = std::max(lay.frame_left_x, lay.caption_strip_x) + 25.0;
    const double fx2 = lay.frame_right_x - 25.0;
    const double fy1 = std::min(lay.frame_first_y, lay.frame_second_y) + 25.0;
    const double fy2 = std::max(lay.frame_first_y, lay.frame_second_y) - 25.0;
    frame_ = {1e300, 1e300, -1e300, -1e300};
    for (const double X : {fx1, fx2}) {
      for (const double Y : {fy1, fy2}) {
        const auto [x, y] = plane_of(X, Y);
        frame_ = {std::min(frame_.x1, x), std::min(frame_.y1, y), std::max(frame_.x2, x),
                  std::max(frame_.y2, y)};
      }
    }
    const report::FigureRecord written = report::read_figure(f.bytes(), f.name());
    for (const report::FigureCommand& c : written.commands) {
      const auto& v = c.fields;
      auto seg = [&](long long x1, long long y1, long long x2, long long y2) {
        const auto [ax, ay] = plane_of(static_cast<double>(x1), static_cast<double>(y1));
        const auto [bx, by] = plane_of(static_cast<double>(x2), static_cast<double>(y2));
        index_.add({ax, ay, bx, by});
      };
      if ((c.letter == 'L' || c.letter == 'Y') && v.size() >= 4) seg(v[0], v[1], v[2], v[3]);
      if (c.letter == 'Q' && v.size() >= 4) {
        seg(v[0], v[1], v[2], v[1]);
        seg(v[2], v[1], v[2], v[3]);
        seg(v[2], v[3], v[0], v[3]);
        seg(v[0], v[3], v[0], v[1]);
      }
      if (c.letter == 'P' && v.size() >= 6) {
        seg(v[0], v[1], v[2], v[3]);
        seg(v[2], v[3], v[4], v[5]);
        seg(v[4], v[5], v[0], v[1]);
      }
      if (c.letter == 'K' && v.size() >= 5) {
        if (auto b = text_box(c)) {
          texts_.add(*b);
          leader_keeps_off_.add(b->grown(leader_gap));
        }
      }
    }
  }

  // The plane point of a page point: the figure's turn undone.
  std::pair<double, double> plane_of(double X, double Y) const {
    const report::FigureLayout& lay = f_->layout();
    const double dx = X - lay.turn_origin_x, dy = Y - lay.turn_origin_y;
    return {dx * lay.turn_cos - dy * lay.turn_sin, dx * lay.turn_sin + dy * lay.turn_cos};
  }

  // The box in the plane of a text's ink, its blanks included (a number set in the blanks
  // before a value would read as part of it): a single-byte character takes half the box's
  // width, a double-byte one the whole width, a raised or lowered one as much room as any
  // other. The viewer sets the characters on a baseline lifted off the box's lower edge;
  // their ink reaches from a tenth of the height below that baseline (a slash, the kanji and
  // brackets) to 0.9 of it above (a raised character's top). None for a blank text.
  std::optional<plane_box> text_box(const report::FigureCommand& c) const {
    const double w = static_cast<double>(c.fields[2]), h = static_cast<double>(c.fields[3]);
    const double rad = static_cast<double>(c.fields[4]) * std::numbers::pi / 180.0;
    const std::string& t = c.text_cp932;
    double along = 0;
    bool any = false;
    for (std::size_t i = 0; i < t.size();) {
      if (t[i] == '\\' && i + 2 < t.size() && (t[i + 1] == 'U' || t[i + 1] == 'D')) {
        i += 2;
      }
      const auto b = static_cast<unsigned char>(t[i]);
      const bool wide = (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
      const bool blank = b == ' ' || (wide && i + 1 < t.size() && b == 0x81 &&
                                      static_cast<unsigned char>(t[i + 1]) == 0x40);
      const double cw = wide ? w : w / 2;
      any = any || !blank;
      along += cw;
      i += wide ? 2 : 1;
    }
    if (!any) return std::nullopt;
    const double first = 0, last = along;
    const double ux = std::cos(rad), uy = -std::sin(rad), nx = uy, ny = -ux;
    plane_box box{1e300, 1e300, -1e300, -1e300};
    for (const double u : {first, last}) {
      for (const double n : {text_lift - 0.1 * h, text_lift + 0.9 * h}) {
        const auto [x, y] = plane_of(static_cast<double>(c.fields[0]) + u * ux + n * nx,
                                     static_cast<double>(c.fields[1]) + u * uy + n * ny);
        box = {std::min(box.x1, x), std::min(box.y1, y), std::max(box.x2, x), std::max(box.y2, y)};
      }
    }
    return box;
  }

  // Numbers the triangles [first, end) of the figure's list from 1: one diagram's strips. A
  // number that fits in its triangle stays there; the others go beside the diagram in the
  // order of their strips, each led from inside its strip. They are written in that order.
  void number(std::size_t first, std::size_t end) {
    auto text = [&](std::size_t k) { return std::to_string(k - first + 1); };
    // The figure before this diagram's numbers, for numbers laid out again.
    const number_placer before = *this;
    std::vector<std::optional<spot>> at(end - first);
    std::vector<std::size_t> beside;
    for (std::size_t k = first; k < end; ++k) {
      at[k - first] = inside_spot(k, text(k));
      if (at[k - first]) {
        keep(*at[k - first], text(k));
      } else {
        beside.push_back(k);
      }
    }
    // In runs down the diagram: as many as fit in columns on one side, then the next run
    // below them, on either side; a number that no column holds is passed over, so that it
    // does not take the numbers after it out of their columns.
    std::size_t done = 0;
    double below = -1e300;
    std::vector<std::size_t> crowded;
    while (done < beside.size()) {
      const std::vector<std::size_t> rest(beside.begin() + static_cast<std::ptrdiff_t>(done), beside.end());
      const std::vector<spot> run = columns_beside(rest, first, end, below);
      if (run.empty()) {
        // No column holds this one: the rest carry on without it.
        crowded.push_back(rest.front());
        ++done;
        continue;
      }
      for (std::size_t i = 0; i < run.size(); ++i) {
        at[rest[i] - first] = run[i];
        keep(run[i], text(rest[i]));
      }
      below = run.back().y + 1;
      done += run.size();
    }
    // Those left, in a figure too crowded for columns: each at the nearest clear place, or
    // with no clear place at all on its centroid.
    for (const std::size_t k : crowded) {
      at[k - first] = near_its_strip(k, text(k), first, end, at);
      if (!at[k - first] && with_a_neighbour_moved(k, first, end, at, before)) continue;
      if (!at[k - first]) at[k - first] = nearest_place(k, text(k));
      if (!at[k - first]) at[k - first] = spot{aim_of(k).cx, aim_of(k).cy, std::nullopt};
      keep(*at[k - first], text(k));
    }
    for (std::size_t k = first; k < end; ++k) write(*at[k - first], text(k));
  }

 private:
  // In figure units of 0.04 mm. A draughtsman's clear gap between ink and a line's stroke is
  // 0.3 mm (7.5 units); a leader is 0.1 mm wide and its ends are rounded to whole units.
  static constexpr double size = 60;         // character box of the numbers
  static constexpr double body = 48;         // 0.8 of the height: the digits' ink
  static constexpr double line_gap = 15;     // 0.6 mm, from the digits to a line's centre
  static constexpr double text_gap = 10;     // from the digits to another text's ink
  static constexpr double number_gap = 40;   // to another number: 1.6 mm
  static constexpr double leader_gap = 10;   // a leader's centre to any ink, its number's too
  static constexpr double shortest_leader = 10;  // a leader shorter than this points nowhere
  static constexpr double corner_gap = 12;   // a leader leaves its triangle off the corners
  // A leader carries its number out of its strip to beside the diagram, no further: 7.6 mm.
  static constexpr double longest_leader = 190;

  enum class leader_rule { own_side_only, through_no_triangle, anywhere };

  // The box of the digits' ink of a number set on (x, y): its text's box a quarter of the
  // text's width to the left and its lower edge half the height down, as on a centroid; the
  // ink as long as the text and 0.8 of its height tall, on the baseline the viewer lifts
  // off that edge. The text's box is written in whole figure units, cut as every figure
  // coordinate is: the ink is taken where that puts it, so that a leader ends its gap short
  // of the digits as printed.
  static plane_box box_at(double x, double y, double width) {
    const double left = std::trunc(x - width / 2), baseline = std::trunc(y + size / 2) - text_lift;
    return {left, baseline - body, left + width, baseline};
  }
  static double middle_x(const plane_box& b) { return (b.x1 + b.x2) / 2; }
  static double middle_y(const plane_box& b) { return (b.y1 + b.y2) / 2; }

  // Inside the frame: the frame's box taken into the plane once (the figures turn by whole
  // quarters, so it stays a box there).
  bool framed(const plane_box& b) const {
    return b.x1 >= frame_.x1 && b.x2 <= frame_.x2 && b.y1 >= frame_.y1 && b.y2 <= frame_.y2;
  }

  // Places are tried next to one another, so the line that stopped the last one is asked
  // first: it most often stops this one too.
  bool clear_of_lines(const plane_box& b) const {
    const plane_box g = b.grown(line_gap);
    if (line_in_way_ && g.crossed_by(*line_in_way_)) return false;
    return !index_.any_near(g, [&](const plane_segment& s) {
      if (!g.crossed_by(s)) return false;
      line_in_way_ = s;
      return true;
    });
  }

  bool clear_of_texts(const plane_box& b) const {
    const plane_box near_text = b.grown(text_gap), near_number = b.grown(number_gap);
    if (number_in_way_ && near_number.overlaps(*number_in_way_)) return false;
    if (text_in_way_ && near_text.overlaps(*text_in_way_)) return false;
    auto overlap = [](const plane_box& near, std::optional<plane_box>& in_way) {
      return [&](const plane_box& o) {
        if (!near.overlaps(o)) return false;
        in_way = o;
        return true;
      };
    };
    return !texts_.any_near(near_text.y1, near_text.y2, overlap(near_text, text_in_way_)) &&
           !numbers_.any_near(near_number.y1, near_number.y2, overlap(near_number, number_in_way_));
  }

  // The first triangle other than the one numbered that holds the point.
  bool in_other_triangle(double x, double y, std::size_t own) const {
    for (std::size_t k = 0; k < triangles_.size(); ++k) {
      const triangle_span& e = spans_[k];
      if (x < e.x1 || x > e.x2 || y < e.y1 || y > e.y2) continue;
      if (k != own && point_in_triangle(x, y, triangles_[k]) &&
          edges_farther_than(x, y, triangles_[k], 1.0)) {
        return true;
      }
    }
    return false;
  }

  // Whether two triangles are the two halves of one strip: they span the same levels on the
  // same side of the sheet pile (the third corner of either lies on the sheet-pile line).
  bool same_strip(std::size_t i, std::size_t j) const {
    const triangle_span& a = spans_[i];
    const triangle_span& b = spans_[j];
    return a.y1 == b.y1 && a.y2 == b.y2 && a.right == b.right;
  }

  // Whether the leader passes through the inside of a triangle of another strip: it ends
  // inside one or runs across its inside.
  bool through_other_triangle(const plane_segment& l, std::size_t own) const {
    const double lx1 = std::min(l.x1, l.x2), lx2 = std::max(l.x1, l.x2);
    const double ly1 = std::min(l.y1, l.y2), ly2 = std::max(l.y1, l.y2);
    for (std::size_t k = 0; k < triangles_.size(); ++k) {
      const triangle_span& e = spans_[k];
      if (e.x2 < lx1 || e.x1 > lx2 || e.y2 < ly1 || e.y1 > ly2) continue;
      if (k == own || same_strip(k, own)) continue;
      const load_triangle& t = triangles_[k];
      for (const auto& [x, y] : {std::pair{l.x1, l.y1}, std::pair{l.x2, l.y2}}) {
        if (point_in_triangle(x, y, t) && edges_farther_than(x, y, t, 1.0)) return true;
      }
      // Past an outer corner of another strip (one off the sheet-pile line, where its load
      // line meets a level), where the leader would point at the strips that meet there as
      // much as at its own.
      for (const IntPoint& v : {t.a, t.b, t.c}) {
        if (v.x != t.c.x && squared_distance_to_segment(v.x, v.y, l.x1, l.y1, l.x2, l.y2) < corner_gap * corner_gap) {
          return true;
        }
      }
      // Across the inside: the middle of the stretch it runs within the triangle stands clear
      // of the sides (a leader that only touches a corner or runs along a side does not).
      double t_in = point_in_triangle(l.x1, l.y1, t) ? 0.0 : 1.0;
      double t_out = point_in_triangle(l.x2, l.y2, t) ? 1.0 : 0.0;
      for (const auto& [a, b] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}}) {
        const plane_segment side{static_cast<double>(a.x), static_cast<double>(a.y),
                                 static_cast<double>(b.x), static_cast<double>(b.y)};
        if (const auto at = crossing(l, side)) {
          t_in = std::min(t_in, *at);
          t_out = std::max(t_out, *at);
        }
      }
      if (t_out > t_in) {
        const double m = (t_in + t_out) / 2;
        const double mx = l.x1 + m * (l.x2 - l.x1), my = l.y1 + m * (l.y2 - l.y1);
        if (point_in_triangle(mx, my, t) && edges_farther_than(mx, my, t, 1.0)) return true;
      }
    }
    return false;
  }

  // Whether a line runs along the leader, so that the leader would hide in it: within 10
  // degrees of it and within 12 units (0.5 mm) of it.
  bool along_a_line(const plane_segment& l) const {
    const plane_box span = plane_box{std::min(l.x1, l.x2), std::min(l.y1, l.y2),
                                     std::max(l.x1, l.x2), std::max(l.y1, l.y2)}.grown(12);
    const double lx = l.x2 - l.x1, ly = l.y2 - l.y1, length2 = lx * lx + ly * ly;
    const double mx = (l.x1 + l.x2) / 2, my = (l.y1 + l.y2) / 2;
    auto along = [&](const plane_segment& s) {
      const double sx = s.x2 - s.x1, sy = s.y2 - s.y1, s2 = sx * sx + sy * sy;
      if (length2 < 1e-9 || s2 < 1e-9) return false;
      const double c = lx * sy - ly * sx;
      if (c * c > 0.0289 * length2 * s2) return false;
      constexpr double near2 = 12.0 * 12.0;
      return squared_distance_to_segment(mx, my, s.x1, s.y1, s.x2, s.y2) < near2 ||
             squared_distance_to_segment(l.x1, l.y1, s.x1, s.y1, s.x2, s.y2) < near2 ||
             squared_distance_to_segment(l.x2, l.y2, s.x1, s.y1, s.x2, s.y2) < near2;
    };
    if (line_along_ && along(*line_along_)) return true;
    return index_.any_near(span, [&](const plane_segment& s) {
      if (!along(s)) return false;
      line_along_ = s;
      return true;
    });
  }

  // The leader from a point inside the triangle to the box as every rule takes it, or none
  // when it would point nowhere, cross a text or another number, or hide in a line.
  std::optional<plane_segment> leader_to(const plane_box& b, double sx, double sy) const {
    // Aimed at the nearest point of the digits' ink, it stops the gap short of it.
    const double px = std::clamp(sx, b.x1, b.x2), py = std::clamp(sy, b.y1, b.y2);
    if (compare_length(sx - px, sy - py, leader_gap + shortest_leader) < 0) return std::nullopt;
    const double reach = std::hypot(sx - px, sy - py);
    const double ex = px + (sx - px) * leader_gap / reach, ey = py + (sy - py) * leader_gap / reach;
    const plane_segment l{sx, sy, ex, ey};
    // It keeps out of the texts and, by the gap of a line, of the other numbers; the box that
    // stopped the last leader is asked first.
    if (box_in_way_ && box_in_way_->crossed_by(l)) return std::nullopt;
    auto in_way = [&](const plane_box& o) {
      if (!o.crossed_by(l)) return false;
      box_in_way_ = o;
      return true;
    };
    const bool kept_off = leader_keeps_off_.any_near(std::min(l.y1, l.y2), std::max(l.y1, l.y2), in_way);
    if (kept_off) return std::nullopt;
    if (along_a_line(l)) return std::nullopt;
    return l;
  }

  // Whether the rule lets that leader from inside triangle k through: the first leaves only
  // through the triangle's own side, the second passes through no triangle of another strip.
  bool rule_allows(const plane_segment& l, std::size_t k, leader_rule rule) const {
    // Two leaders never cross: where they do, the crossing reads as a sign. Only a number of
    // a figure with no other place left lets its leader across another's.
    if (!every_start_) {
      for (const plane_segment& o : leaders_) {
        if (crossing(l, o)) return false;
      }
    }
    if (rule == leader_rule::through_no_triangle) return !through_other_triangle(l, k);
    if (rule != leader_rule::own_side_only) return true;
    const load_triangle& t = triangles_[k];
    const plane_box span{std::min(l.x1, l.x2), std::min(l.y1, l.y2), std::max(l.x1, l.x2),
                         std::max(l.y1, l.y2)};
    return !index_.any_near(span, [&](const plane_segment& s) {
      const auto at = crossing(l, s);
      if (!at) return false;
      const double x = l.x1 + *at * (l.x2 - l.x1), y = l.y1 + *at * (l.y2 - l.y1);
      return edges_farther_than(x, y, t, 1.0) || corner_nearer_than(x, y, t, corner_gap);
    });
  }

  struct spot {
    double x, y;
    std::optional<plane_segment> leader;
  };
  // The places a leader may start from, at most five.
  using starts_t = std::vector<std::pair<double, double>>;
  static constexpr std::size_t max_starts = 5;

  // The number at (x, y): inside its triangle with no leader, or outside with one.
  std::optional<spot> try_at(double x, double y, std::size_t k, double width,
                             const starts_t& starts, leader_rule rule) const {
    std::array<std::optional<spot>, 3> kept;
    try_rules(x, y, k, width, starts, rule, rule, kept);
    return kept[static_cast<std::size_t>(rule)];
  }

  // The same for the rules from `from` to `to` at once, each filled only while empty: the
  // box is tested once for all of them.
  void try_rules(double x, double y, std::size_t k, double width, const starts_t& starts,
                 leader_rule from, leader_rule to, std::array<std::optional<spot>, 3>& kept) const {
    const plane_box b = box_at(x, y, width);
    if (!framed(b) || !clear_of_lines(b) || !clear_of_texts(b)) return;
    // Where the digits are read: the middle of their ink.
    const double mx = middle_x(b), my = middle_y(b);
    if (point_in_triangle(mx, my, triangles_[k])) {
      for (int r = static_cast<int>(from); r <= static_cast<int>(to); ++r) {
        if (!kept[static_cast<std::size_t>(r)]) kept[static_cast<std::size_t>(r)] = spot{x, y, std::nullopt};
      }
      return;
    }
    if (in_other_triangle(mx, my, k)) return;
    // The leader from each start, found once for all the rules.
    std::array<std::optional<plane_segment>, max_starts> leaders;
    std::array<bool, max_starts> found{};
    for (int r = static_cast<int>(from); r <= static_cast<int>(to); ++r) {
      const auto rule = static_cast<leader_rule>(r);
      if (kept[static_cast<std::size_t>(r)]) continue;
      // A leader that may cross other strips needs no more than the first start.
      for (std::size_t i = 0; i < starts.size(); ++i) {
        if (!found[i]) {
          leaders[i] = leader_to(b, starts[i].first, starts[i].second);
          found[i] = true;
        }
        if (leaders[i] && rule_allows(*leaders[i], k, rule)) {
          kept[static_cast<std::size_t>(r)] = spot{x, y, leaders[i]};
          break;
        }
        if (rule == leader_rule::anywhere && !every_start_) break;
      }
    }
  }

  // The cosines and sines of n directions round the circle from angle 0, kept once made.
  const std::vector<std::pair<double, double>>& directions(int n) const {
    auto& d = directions_[static_cast<std::size_t>(n)];
    if (d.empty()) {
      for (int a = 0; a < n; ++a) {
        const double angle = 2 * std::numbers::pi * a / n;
        d.emplace_back(std::cos(angle), std::sin(angle));
      }
    }
    return d;
  }

  // Rings about the centroid from `near` out to `far`, nearest first, each ring's places in
  // a fixed order of directions; every clear place is offered to the rules from `from` to
  // `to`, and the rings stop once the rule `from` has its place.
  void rings(double cx, double cy, std::size_t k, double width, const starts_t& starts,
             double near, double far, double step, leader_rule from, leader_rule to,
             std::array<std::optional<spot>, 3>& kept) const {
    for (double d = near; d <= far; d += step) {
      const int n = std::clamp(static_cast<int>(2 * std::numbers::pi * d / step), 8, d < 300 ? 48 : 32);
      for (const auto& [c, s] : directions(n)) {
        try_rules(cx + d * c, cy + d * s, k, width, starts, from, to, kept);
        if (kept[static_cast<std::size_t>(from)]) return;
      }
    }
  }

  // Where a number of triangle k is aimed and where its leader may start.
  struct aim {
    double cx, cy;  // the centroid
    double mid_y;   // the middle of the strip's level band
    starts_t starts;
  };
  aim aim_of(std::size_t k) const {
    const load_triangle& t = triangles_[k];
    const double xs[3] = {static_cast<double>(t.a.x), static_cast<double>(t.b.x),
                          static_cast<double>(t.c.x)};
    const double ys[3] = {static_cast<double>(t.a.y), static_cast<double>(t.b.y),
                          static_cast<double>(t.c.y)};
    double cx = 0, cy = 0;
    earth_pressure::triangle_centroid(xs, ys, cx, cy);
    // Where a leader may start: the centroid, else halfway to a corner, else the centre of
    // the inscribed circle, all inside.
    const double la = std::hypot(xs[1] - xs[2], ys[1] - ys[2]), lb = std::hypot(xs[2] - xs[0], ys[2] - ys[0]);
    const double lc = std::hypot(xs[0] - xs[1], ys[0] - ys[1]), perimeter = std::max(la + lb + lc, 1e-9);
    const double ix = (la * xs[0] + lb * xs[1] + lc * xs[2]) / perimeter;
    const double iy = (la * ys[0] + lb * ys[1] + lc * ys[2]) / perimeter;
    const double inradius = distance_to_edges(ix, iy, t);
    // A start so near a side that whole figure units would put it on the side is no start,
    // unless the triangle is thinner than that everywhere.
    starts_t starts;
    for (const auto& p : {std::pair{cx, cy}, std::pair{(cx + xs[0]) / 2, (cy + ys[0]) / 2},
                          std::pair{(cx + xs[1]) / 2, (cy + ys[1]) / 2},
                          std::pair{(cx + xs[2]) / 2, (cy + ys[2]) / 2}, std::pair{ix, iy}}) {
      if (distance_to_edges(p.first, p.second, t) >= std::min(3.0, 0.9 * inradius)) starts.push_back(p);
    }
    // The middle of the strip's level band: between the strips' level lines, where the
    // leaders of the values at the strip's ends leave the most room.
    const double mid_y = (std::min({ys[0], ys[1], ys[2]}) + std::max({ys[0], ys[1], ys[2]})) / 2;
    return {cx, cy, mid_y, std::move(starts)};
  }

  // A place for the number of triangle k near its strip, kept to the rules of the numbers in
  // columns: its leader no longer than longest_leader, through no other strip, across no
  // other leader and past no other number, and the number between the levels of the numbers
  // led out of the strips before and after its own (at[j] of triangle first + j; the other
  // half of its strip spans the same levels and may stand either side). A leader that
  // leaves only through the triangle's own side is taken first, else the shortest that
  // crosses other lines. None when no such place is clear.
  std::optional<spot> near_its_strip(std::size_t k, const std::string& text, std::size_t first,
                                     std::size_t end, const std::vector<std::optional<spot>>& at) const {
    const auto all = places_near_its_strip(k, text, first, end, at);
    if (all.empty()) return std::nullopt;
    return all.front();
  }

  // Every such place, the best first: one inside the triangle, then those whose leader leaves
  // only through the triangle's own side, then the others, each kind by the length of its
  // leader.
  std::vector<spot> places_near_its_strip(std::size_t k, const std::string& text, std::size_t first,
                                          std::size_t end, const std::vector<std::optional<spot>>& at) const {
    const aim a = aim_of(k);
    const double width = 30.0 * static_cast<double>(text.size());
    double above = -1e300, under = 1e300;
    for (std::size_t j = first; j < end; ++j) {
      const auto& o = at[j - first];
      if (j == k || !o || !o->leader || same_strip(j, k)) continue;
      const plane_box b = box_at(o->x, o->y, 30.0 * static_cast<double>(std::to_string(j - first + 1).size()));
      if (j < k) above = std::max(above, middle_y(b));
      else under = std::min(under, middle_y(b));
    }
    // Every place on a grid within a leader's reach of the starts, its box tested once, then
    // the leaders to it from each start; each place is ranked by the best of its leaders: the
    // rule first, then the length.
    using rule = leader_rule;
    std::vector<std::pair<std::pair<int, double>, spot>> found;
    constexpr double grid = 10;
    const double reach = longest_leader + leader_gap + size;
    double x1 = 1e300, y1 = 1e300, x2 = -1e300, y2 = -1e300;
    for (const auto& [sx, sy] : a.starts) {
      x1 = std::min(x1, sx - reach);
      y1 = std::min(y1, std::max(sy - reach, above));
      x2 = std::max(x2, sx + reach);
      y2 = std::max(y2, std::min(sy + reach, under));
    }
    for (double y = std::floor(y1 / grid) * grid; y <= y2; y += grid) {
      for (double x = std::floor(x1 / grid) * grid; x <= x2; x += grid) {
        bool near = false;
        for (const auto& [sx, sy] : a.starts) near = near || compare_length(x - sx, y - sy, reach) <= 0;
        if (!near) continue;
        const plane_box b = box_at(x, y, width);
        const double mx = middle_x(b), my = middle_y(b);
        if (my < above || my > under || !framed(b) || !clear_of_lines(b) || !clear_of_texts(b)) continue;
        // Inside its own triangle after all (the search inside samples more sparsely): no
        // leader, the best of all, the nearest the centroid first.
        if (point_in_triangle(mx, my, triangles_[k])) {
          found.push_back({{-1, std::hypot(x - a.cx, y - a.cy)}, spot{x, y, std::nullopt}});
          continue;
        }
        if (in_other_triangle(mx, my, k)) continue;
        std::optional<std::pair<std::pair<int, double>, spot>> place;
        for (const auto& [sx, sy] : a.starts) {
          const auto l = leader_to(b, sx, sy);
          if (!l) continue;
          const double length = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
          if (length > longest_leader) continue;
          for (const rule r : {rule::own_side_only, rule::through_no_triangle}) {
            const std::pair<int, double> rank{static_cast<int>(r), length};
            if ((!place || rank < place->first) && rule_allows(*l, k, r)) place = {rank, spot{x, y, l}};
          }
        }
        if (place) found.push_back(*place);
      }
    }
    std::stable_sort(found.begin(), found.end(), [](const auto& p, const auto& q) { return p.first < q.first; });
    std::vector<spot> out;
    for (const auto& p : found) out.push_back(p.second);
    return out;
  }

  // Where a led neighbour's number takes the only room near a strip: the two laid out again
  // on the figure as it was before this diagram's numbers (`before`) with every other number
  // kept, the crowded one first, then its neighbour, both by near_its_strip. Taken, into the
  // placer and `at`, only when both find a place.
  bool with_a_neighbour_moved(std::size_t k, std::size_t first, std::size_t end,
                              std::vector<std::optional<spot>>& at, const number_placer& before) {
    auto text = [&](std::size_t i) { return std::to_string(i - first + 1); };
    for (const std::size_t j : {k - 1, k + 1}) {
      if (j < first || j >= end || !at[j - first] || !at[j - first]->leader) continue;
      number_placer trial = before;
      for (std::size_t i = first; i < end; ++i) {
        if (i != j && i != k && at[i - first]) trial.keep(*at[i - first], text(i));
      }
      std::vector<std::optional<spot>> moved = at;
      moved[j - first].reset();
      // A neighbour with no other place even before the crowded one is set stays where it is.
      if (!trial.near_its_strip(j, text(j), first, end, moved)) continue;
      // The crowded one's places, best first, a few apart: the first that leaves the
      // neighbour a place.
      std::vector<spot> tried;
      for (const spot& pk : trial.places_near_its_strip(k, text(k), first, end, moved)) {
        if (tried.size() >= 24) break;
        bool apart = true;
        for (const spot& o : tried) apart = apart && compare_length(pk.x - o.x, pk.y - o.y, 10) >= 0;
        if (!apart) continue;
        tried.push_back(pk);
        number_placer placed = trial;
        placed.keep(pk, text(k));
        moved[k - first] = pk;
        const auto pj = placed.near_its_strip(j, text(j), first, end, moved);
        if (!pj) continue;
        placed.keep(*pj, text(j));
        moved[j - first] = pj;
        *this = std::move(placed);
        at = std::move(moved);
        return true;
      }
    }
    return false;
  }

  // The nearest clear place for the number of triangle k, as described above the class.
  std::optional<spot> nearest_place(std::size_t k, const std::string& text) const {
    const aim a = aim_of(k);
    const double cx = a.cx, cy = a.cy, mid_y = a.mid_y;
    const starts_t& starts = a.starts;
    const double width = 30.0 * static_cast<double>(text.size());

    // Straight out along the strip's middle level on either side first, then all round;
    // with a leader that leaves only through the triangle's own side first, then with one
    // that may cross other lines.
    auto straight_out = [&](leader_rule rule, double reach) -> std::optional<spot> {
      for (double d = 10; d <= reach; d += 10) {
        for (const double sx : {1.0, -1.0}) {
          if (auto s = try_at(cx + sx * d, mid_y, k, width, starts, rule)) return s;
        }
      }
      return std::nullopt;
    };
    // The places clear for each rule, nearest first: a leader through its own side, one
    // across other lines, and as the last resort of a crowded figure one across other strips.
    using rule = leader_rule;
    std::array<std::optional<spot>, 3> kept;
    auto best = [&](rule r) { return kept[static_cast<std::size_t>(r)]; };
    std::optional<spot> found = try_at(cx, cy, k, width, starts, rule::own_side_only);
    if (!found) found = straight_out(rule::own_side_only, 400);
    if (!found) {
      rings(cx, cy, k, width, starts, 10, 300, 10, rule::own_side_only, rule::anywhere, kept);
      found = best(rule::own_side_only);
    }
    if (!found) found = straight_out(rule::through_no_triangle, 2500);
    if (!found && !best(rule::through_no_triangle)) {
      rings(cx, cy, k, width, starts, 320, 1000, 20, rule::through_no_triangle, rule::anywhere, kept);
    }
    if (!found) found = best(rule::through_no_triangle);
    if (!found && !best(rule::anywhere)) {
      rings(cx, cy, k, width, starts, 1040, 2500, 40, rule::anywhere, rule::anywhere, kept);
    }
    if (!found) found = best(rule::anywhere);
    if (!found) {
      // Nothing near enough from the first start: every start, as far as the frame allows.
      every_start_ = true;
      kept = {};
      rings(cx, cy, k, width, starts, 40, 4000, 40, rule::anywhere, rule::anywhere, kept);
      every_start_ = false;
      found = best(rule::anywhere);
    }
    return found;
  }

  // The nearest place inside triangle k where its number stands clear: the centroid first,
  // then rings about it as far as the triangle reaches.
  std::optional<spot> inside_spot(std::size_t k, const std::string& text) const {
    const aim a = aim_of(k);
    const double width = 30.0 * static_cast<double>(text.size());
    const triangle_span& e = spans_[k];
    auto fits = [&](double x, double y) {
      const plane_box b = box_at(x, y, width);
      return framed(b) && point_in_triangle(middle_x(b), middle_y(b), triangles_[k]) && clear_of_lines(b) &&
             clear_of_texts(b);
    };
    if (fits(a.cx, a.cy)) return spot{a.cx, a.cy, std::nullopt};
    const double reach = std::max(e.x2 - e.x1, e.y2 - e.y1);
    for (double d = 5; d <= reach; d += 5) {
      const int n = std::clamp(static_cast<int>(2 * std::numbers::pi * d / 5), 8, 48);
      for (const auto& [c, s] : directions(n)) {
        if (fits(a.cx + d * c, a.cy + d * s)) return spot{a.cx + d * c, a.cy + d * s, std::nullopt};
      }
    }
    return std::nullopt;
  }

  // The levels of numbers set in the order of their strips, each at least `step` below the
  // one before, as near the wanted levels as that allows in least squares: the wanted levels
  // less the steps taken so far, pooled into means that never fall.
  static std::vector<double> ordered_levels(const std::vector<double>& wanted, double step) {
    std::vector<std::pair<double, std::size_t>> pools;  // sum and count
    for (std::size_t i = 0; i < wanted.size(); ++i) {
      pools.emplace_back(wanted[i] - static_cast<double>(i) * step, 1);
      while (pools.size() > 1) {
        const auto [s2, n2] = pools.back();
        const auto [s1, n1] = pools[pools.size() - 2];
        if (s1 / static_cast<double>(n1) <= s2 / static_cast<double>(n2)) break;
        pools.pop_back();
        pools.back() = {s1 + s2, n1 + n2};
      }
    }
    std::vector<double> out;
    for (const auto& [sum, count] : pools) {
      for (std::size_t j = 0; j < count; ++j) {
        out.push_back(sum / static_cast<double>(count) + static_cast<double>(out.size()) * step);
      }
    }
    return out;
  }

  // The numbers of the triangles ks (of the diagram [first, end), in the order of their
  // strips) in one to four staggered columns beside the diagram, beyond its outline or
  // across the sheet pile, wherever their leaders are shortest in all. Each number stands as
  // near its strip's level as the order of the strips allows, its leader from inside its
  // strip no longer than longest_leader, across no other leader, past no other number and
  // through no other strip. The longest run of ks from the first that such columns hold,
  // the nearest of those; empty when not even the first fits.
  std::vector<spot> columns_beside(const std::vector<std::size_t>& ks, std::size_t first, std::size_t end,
                                   double below) const {
    std::vector<aim> aims;
    std::vector<double> widths, wanted;
    double widest = 0, band_top = 1e300, band_bottom = -1e300;
    for (const std::size_t k : ks) {
      aims.push_back(aim_of(k));
      widths.push_back(30.0 * static_cast<double>(std::to_string(k - first + 1).size()));
      widest = std::max(widest, widths.back());
      // box_at sets the middle of the digits' ink this far above the point it is given.
      wanted.push_back(aims.back().mid_y + (text_lift + body / 2 - size / 2));
      band_top = std::min(band_top, spans_[k].y1);
      band_bottom = std::max(band_bottom, spans_[k].y2);
    }
    const double pile_x = triangles_[ks.front()].c.x;
    const double side = spans_[ks.front()].right ? 1.0 : -1.0;
    // The outline's extreme about the strips led out.
    double outer = pile_x;
    for (std::size_t k = first; k < end; ++k) {
      const triangle_span& e = spans_[k];
      if (e.y2 <= band_top || e.y1 >= band_bottom) continue;
      outer = side > 0 ? std::max(outer, e.x2) : std::min(outer, e.x1);
    }
    std::vector<spot> best;
    double shortest = 1e300;
    for (int columns = 1; columns <= 4; ++columns) {
      // Two numbers of one column a number's gap apart, the columns between them.
      const double step = (body + number_gap + 2) / columns;
      std::vector<double> levels = ordered_levels(wanted, step);
      for (std::size_t i = 0; i < levels.size(); ++i) {
        levels[i] = std::max(levels[i], below + static_cast<double>(i) * step);
      }
      for (const double dir : {side, -side}) {
        const double from = dir == side ? outer : pile_x;
        for (int shift = 0; shift <= 12; ++shift) {
          const double edge = from + dir * (line_gap + 5 + 15.0 * shift);
          std::vector<spot> spots;
          std::vector<plane_box> boxes;
          double total = 0;
          bool fits = true;
          for (std::size_t i = 0; i < ks.size() && fits; ++i) {
            const double column = static_cast<double>(i % static_cast<std::size_t>(columns));
            const double x = edge + dir * (column * (widest + number_gap + 2) + widths[i] / 2);
            const plane_box b = box_at(x, levels[i], widths[i]);
            fits = framed(b) && clear_of_lines(b) && clear_of_texts(b) &&
                   !in_other_triangle(middle_x(b), middle_y(b), ks[i]);
            const plane_box kept_off = b.grown(line_gap);
            for (const spot& o : spots) fits = fits && !kept_off.crossed_by(*o.leader);
            if (!fits) break;
            const auto leader = leader_beside(b, ks[i], aims[i].starts, dir, spots, boxes);
            fits = leader.has_value();
            if (!fits) break;
            spots.push_back({x, levels[i], leader});
            boxes.push_back(b);
            total += std::hypot(leader->x2 - leader->x1, leader->y2 - leader->y1);
          }
          // The most numbers, then the shortest leaders.
          if (spots.size() > best.size() || (spots.size() == best.size() && total < shortest)) {
            best = spots;
            shortest = total;
          }
          if (fits) break;  // further out only lengthens the leaders
        }
      }
    }
    return best;
  }

  // The leader of a number set beside the diagram at b, from inside triangle k: straight
  // along the number's level where the triangle reaches it, else the shortest from one of
  // the starts; no longer than longest_leader, through no other strip, across no leader
  // drawn or laid out before it and past none of the numbers laid out before it.
  std::optional<plane_segment> leader_beside(const plane_box& b, std::size_t k, const starts_t& starts,
                                             double dir, const std::vector<spot>& spots,
                                             const std::vector<plane_box>& boxes) const {
    auto allowed = [&](const plane_segment& l) {
      if (through_other_triangle(l, k)) return false;
      for (const plane_segment& o : leaders_) {
        if (crossing(l, o)) return false;
      }
      for (const spot& o : spots) {
        if (crossing(l, *o.leader)) return false;
      }
      for (const plane_box& o : boxes) {
        if (o.grown(line_gap).crossed_by(l)) return false;
      }
      return true;
    };
    if (auto level = start_at_level(k, middle_y(b), dir)) {
      const auto l = leader_to(b, level->first, level->second);
      if (l && compare_length(l->x2 - l->x1, l->y2 - l->y1, longest_leader) <= 0 && allowed(*l)) return l;
    }
    std::optional<plane_segment> shortest;
    double length = longest_leader;
    for (const auto& [sx, sy] : starts) {
      const auto l = leader_to(b, sx, sy);
      if (!l) continue;
      const double d = std::hypot(l->x2 - l->x1, l->y2 - l->y1);
      if (d > length || !allowed(*l)) continue;
      shortest = l;
      length = d;
    }
    return shortest;
  }

  // The start of a leader straight along the levels to a number at level y, on the side
  // `dir` of the diagram: a short way into triangle k from its side that faces the number,
  // at that level or the nearest level inside it. None where the triangle is too thin there
  // for a start that keeps off its sides.
  std::optional<std::pair<double, double>> start_at_level(std::size_t k, double y, double dir) const {
    const load_triangle& t = triangles_[k];
    const triangle_span& e = spans_[k];
    if (e.y2 - e.y1 < 8) return std::nullopt;
    y = std::clamp(y, e.y1 + 4, e.y2 - 4);
    double lo = 1e300, hi = -1e300;
    for (const auto& [a, b] : {std::pair{t.a, t.b}, std::pair{t.b, t.c}, std::pair{t.c, t.a}}) {
      if (a.y == b.y || y < std::min(a.y, b.y) || y > std::max(a.y, b.y)) continue;
      const double x = a.x + (static_cast<double>(b.x) - a.x) * (y - a.y) / (static_cast<double>(b.y) - a.y);
      lo = std::min(lo, x);
      hi = std::max(hi, x);
    }
    if (hi - lo < 8) return std::nullopt;
    const double in = std::min(10.0, (hi - lo) / 2);
    return std::pair{dir > 0 ? hi - in : lo + in, y};
  }

  // Keeps the number's box and its leader for the places tried after it.
  void keep(const spot& at, const std::string& text) {
    if (at.leader) {
      index_.add(*at.leader);
      leaders_.push_back(*at.leader);
    }
    const plane_box b = box_at(at.x, at.y, 30.0 * static_cast<double>(text.size()));
    numbers_.add(b);
    leader_keeps_off_.add(b.grown(line_gap));
  }

  // Writes the number at its place, with its leader when it has one.
  void write(const spot& at, const std::string& text) {
    const double width = 30.0 * static_cast<double>(text.size());
    // The leader's ends to the nearest whole unit (the number's box is whole already), so
    // that the gap between the leader and the digits is the one kept here within a rounding.
    auto written = [&](double x, double y) {
      const report::PaperPoint p = f_->turned(x, y);
      return IntPoint{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    };
    if (at.leader) {
      const plane_segment& l = *at.leader;
      const IntPoint from = written(l.x2, l.y2), to = written(l.x1, l.y1);
      f_->line_cmd(from.x, from.y, to.x, to.y, 0, 1);
    }
    const plane_box b = box_at(at.x, at.y, width);
    const IntPoint p = written(b.x1, b.y2 + text_lift);
    f_->text(p.x, p.y, size, size, f_->layout().text_angle, 2, text);
  }

  Figure* f_;
  std::vector<load_triangle> triangles_;
  // The extent of each triangle and the side of the sheet pile it lies on.
  struct triangle_span {
    double x1, y1, x2, y2;
    bool right;
  };
  std::vector<triangle_span> spans_;
  boxes_by_level texts_;
  boxes_by_level numbers_;
  // What a leader keeps out of: the texts grown by its gap, the numbers by a line's.
  boxes_by_level leader_keeps_off_;
  // What stopped the last place or leader tried: the figure only ever gains lines and boxes,
  // so each stays a fair first question.
  mutable std::optional<plane_segment> line_in_way_, line_along_;
  mutable std::optional<plane_box> box_in_way_, text_in_way_, number_in_way_;
  segment_index index_;
  plane_box frame_{};
  mutable std::array<std::vector<std::pair<double, double>>, 49> directions_;
  mutable bool every_start_ = false;
  std::vector<plane_segment> leaders_;  // the numbers' leaders kept so far
};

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
  // The triangles' numbers last, clear of everything drawn before them. Each side counts
  // its own triangles from 1; a number keeps out of the other side's too.
  std::vector<load_triangle> triangles = load_triangles(a.points, a.values, a.first, a.end, pile_top.x);
  const std::size_t active_count = triangles.size();
  for (const load_triangle& t : load_triangles(b.points, b.values, b.first, b.end, pile_top.x)) {
    triangles.push_back(t);
  }
  const std::size_t all = triangles.size();
  number_placer numbers(f, std::move(triangles));
  numbers.number(0, active_count);
  numbers.number(active_count, all);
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
  std::vector<plane_segment> outlines;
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
      for (const auto& l : outlines) crossed = crossed || text.crossed_by(l);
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
  // The triangles' numbers last, clear of everything drawn before them.
  std::vector<load_triangle> triangles = load_triangles(g.points, g.values, g.first, g.end, pile_top.x);
  const std::size_t count = triangles.size();
  number_placer(f, std::move(triangles)).number(0, count);
  f.close();
  chapter.figure_new_page(name);
}

}  // namespace krq::embedment_report
