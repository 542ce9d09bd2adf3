#include "krq/pile_reaction_report/figure_geometry.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>
#include <string>
#include <vector>

#include "krq/frame/engine.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::pile_reaction_report {

axis_scale moment_axis_scale(double largest) {
  const double multipliers[4] = {10, 20, 25, 50};
  double unit = 0.01;
  for (int round = 0; round < 40; ++round, unit *= 10) {
    for (double k : multipliers) {
      const double h = k * unit;
      const double top = h * (std::trunc(largest / h) + 1);
      // An exact multiple (12.5 = 5 × 2.5) stays on its step despite the binary fractions.
      const double eps = 1e-9 * h;
      for (int f = 3; f <= 5; ++f) {
        if (top <= f * h + eps) return axis_scale{h, f};
      }
    }
  }
  frame::fail("(ERROR)-モーメント図のスケールが計算できません.");
}

double moment_depth_extent(double last_depth) {
  return (std::trunc(last_depth / 10.0) + 1.0) * 10.0;
}

void ground_symbol(report::Figure& fig, double x, double y, double angle) {
  constexpr double pi = 3.14159265358979323846;
  const double c = std::cos(angle * pi / 180.0);
  const double s = std::sin(angle * pi / 180.0);
  auto stroke = [&](double x1, double y1, double x2, double y2) {
    const report::PaperPoint a = report::paper_transform(x1, y1, x, y, c, s, 1.0, x, y);
    const report::PaperPoint b = report::paper_transform(x2, y2, x, y, c, s, 1.0, x, y);
    fig.line("L %4d %4d %4d %4d 0 2", fig.unit(a.x), fig.unit(a.y), fig.unit(b.x), fig.unit(b.y));
  };
  for (int r = 0; r <= 2; ++r) {
    for (int k = 0; k <= 2; ++k) {
      const double at = x + 100.0 * r + 20.0 * k;
      stroke(at, y, at - 20.0, y + 50.0);
    }
  }
  const double phi = std::atan(0.4);
  const double sp = std::sin(phi);
  const double cp = std::cos(phi);
  for (int r = 0; r <= 1; ++r) {
    for (int k = 0; k <= 2; ++k) {
      const double a = 10.0 * k;
      const double b = 10.0 * k + 60.0 * sp;
      stroke(x + 100.0 * r + 40.0 - a * sp, y + a * cp, x + 100.0 * r + 100.0 - b * sp,
             y + b * cp);
    }
  }
}

namespace {

std::string length_text(double v) { return platform::c_format("%1.3lf", v); }

}  // namespace

std::vector<int> dimension_label_levels(const std::vector<dimension_piece>& pieces, double k) {
  std::vector<int> levels;
  std::array<std::vector<double>, 3> ends;  // where the labels placed on levels 1 to 3 end
  for (const dimension_piece& p : pieces) {
    const double n = static_cast<double>(length_text(p.length).size());
    const double start = p.x + p.length * k / 2.0 - 15.0 * n;
    int level = 4;
    for (int l = 0; l < 3; ++l) {
      bool taken = false;
      for (double e : ends[static_cast<std::size_t>(l)]) taken = taken || e >= start;
      if (!taken) {
        level = l + 1;
        break;
      }
    }
    if (level <= 3) ends[static_cast<std::size_t>(level - 1)].push_back(start + 30.0 * n);
    levels.push_back(level);
  }
  return levels;
}

text_box label_box(double x, double y, int size, double columns, int angle) {
  const double length = columns * size / 2.0;
  if (angle == 90) return {x - size, y - length, x, y, 90};
  return {x, y - size, x + length, y, 0};
}

void label_space::take_arrow_heads(double x1, double y1, double x2, double y2, double a,
                                   double b, int s) {
  const double len = std::hypot(x2 - x1, y2 - y1);
  if (!(len > 0.0)) return;
  const double ux = (x2 - x1) / len, uy = (y2 - y1) / len;
  auto head = [&](double tx, double ty, double dx, double dy) {
    const double bx = tx - dx * a, by = ty - dy * a;
    const double xs[3] = {tx, bx - dy * b, bx + dy * b};
    const double ys[3] = {ty, by + dx * b, by - dx * b};
    take({*std::min_element(xs, xs + 3), *std::min_element(ys, ys + 3),
          *std::max_element(xs, xs + 3), *std::max_element(ys, ys + 3), text_box::no_text});
    for (int k = 0; k < 3; ++k) take_line(xs[k], ys[k], xs[(k + 1) % 3], ys[(k + 1) % 3]);
  };
  head(x2, y2, ux, uy);
  if (s == 2) head(x1, y1, -ux, -uy);
  take_line(x1, y1, x2, y2);
}

bool label_space::free(const text_box& b) const {
  // A small gap, so that two labels one over the other do not touch; along one line a
  // character's width, so that two words side by side do not read as one ("P4原 点").
  constexpr double gap = 4.0;
  for (const text_box& t : taken_) {
    double gx = gap, gy = gap;
    if (t.angle == b.angle && b.angle != text_box::no_text) {
      const bool across_x = b.angle == 90;  // the characters' height runs across the page
      const double hb = across_x ? b.x2 - b.x1 : b.y2 - b.y1, ht = across_x ? t.x2 - t.x1 : t.y2 - t.y1;
      const bool one_line = across_x ? (b.x1 < t.x2 && t.x1 < b.x2) : (b.y1 < t.y2 && t.y1 < b.y2);
      if (one_line) (across_x ? gy : gx) = std::max(gap, 0.5 * std::min(hb, ht));
    }
    if (b.x1 < t.x2 + gx && t.x1 < b.x2 + gx && b.y1 < t.y2 + gy && t.y1 < b.y2 + gy) {
      return false;
    }
  }
  // A line through the characters or nearer to them than the clear gap; along the lower
  // edge (a rule under the text, a level line) it is clear of the lifted characters.
  double x1 = b.x1 - line_clearance, y1 = b.y1 - line_clearance;
  double x2 = b.x2 + line_clearance, y2 = b.y2 + line_clearance;
  if (b.angle == 90) x2 = b.x2 - 1;
  else y2 = b.y2 - 1;
  for (const auto& l : lines_) {
    if (report::segment_enters_box(l[0], l[1], l[2], l[3], x1, y1, x2, y2)) return false;
  }
  return true;
}

bool label_space::ink_free(double x1, double y1, double x2, double y2, int size) const {
  for (const text_box& t : taken_) {
    if (t.angle == text_box::no_text) continue;
    // Upright texts only: on one line a character's width apart.
    const bool one_line = t.angle == 0 && y1 < t.y2 && t.y1 < y2;
    const double gx = one_line ? std::max(4.0, 0.5 * std::min<double>(size, t.y2 - t.y1)) : 4.0;
    if (x1 < t.x2 + gx && t.x1 < x2 + gx && y1 < t.y2 + 4.0 && t.y1 < y2 + 4.0) return false;
  }
  for (const auto& l : lines_) {
    const double c = ink_clearance + l[4];
    if (report::segment_enters_box(l[0], l[1], l[2], l[3], x1 - c, y1 - c, x2 + c, y2 + c)) {
      return false;
    }
  }
  return true;
}

bool label_space::crosses_text(double x1, double y1, double x2, double y2) const {
  for (const text_box& t : taken_) {
    if (t.angle != text_box::no_text && report::segment_enters_box(x1, y1, x2, y2, t.x1, t.y1, t.x2, t.y2)) {
      return true;
    }
  }
  return false;
}

namespace {

// A step of place_near: i sideways, j upward, d how far.
struct near_step {
  double d;
  int i, j;
};

// The steps sideways from -30 to 30 and upward from 0 to rises, nearest first; of steps
// equally near, the first in that counting. A figure asks for the same few step sizes over
// and over: each order is worked out once.
const std::vector<near_step>& steps_nearest_first(double step_x, double step_y, int rises) {
  struct order {
    double step_x, step_y;
    int rises;
    std::vector<near_step> steps;
  };
  thread_local std::deque<order> known;  // a deque: an order handed out stays where it is
  for (const order& o : known) {
    if (o.step_x == step_x && o.step_y == step_y && o.rises == rises) return o.steps;
  }
  std::vector<near_step> steps;
  for (int i = -30; i <= 30; ++i) {
    for (int j = 0; j <= rises; ++j) steps.push_back({std::hypot(i * step_x, -j * step_y), i, j});
  }
  std::stable_sort(steps.begin(), steps.end(),
                   [](const near_step& p, const near_step& q) { return p.d < q.d; });
  known.push_back({step_x, step_y, rises, std::move(steps)});
  return known.back().steps;
}

}  // namespace

text_box label_space::place_near(const text_box& b, double step_x, double step_y, int rises) {
  // The nearest free place; of places equally near, the first in the order the steps are
  // counted. Tried nearest first, the first free one is that place.
  text_box best = b;
  for (const near_step& s : steps_nearest_first(step_x, step_y, rises)) {
    const double dx = s.i * step_x, dy = -s.j * step_y;
    const text_box moved{b.x1 + dx, b.y1 + dy, b.x2 + dx, b.y2 + dy, b.angle};
    if (free(moved)) {
      best = moved;
      break;
    }
  }
  take(best);
  return best;
}

double label_space::place(const text_box& b, double step, bool up_only) {
  double shift = 0.0;
  for (int i = 0; i < 80; ++i) {
    // 0, -1, +1, -2, +2 ... steps, or 0, -1, -2 ... when only upward.
    const int n = up_only ? i : (i + 1) / 2;
    const double s = (up_only || i % 2 == 1) ? -n * step : n * step;
    const text_box moved{b.x1, b.y1 + s, b.x2, b.y2 + s, b.angle};
    if (free(moved)) {
      shift = s;
      break;
    }
  }
  take({b.x1, b.y1 + shift, b.x2, b.y2 + shift, b.angle});
  return shift;
}

void place_dimension_labels(report::Figure& fig, const std::vector<dimension_piece>& pieces,
                            double k, label_space* space) {
  const std::vector<int> levels = dimension_label_levels(pieces, k);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const dimension_piece& p = pieces[i];
    const std::string text = length_text(p.length);
    const double n = static_cast<double>(text.size());
    const double x = p.x + p.length * k / 2.0 - 15.0 * n;
    double y = p.y - 35.0 - 75.0 * (levels[i] - 1);
    double at_x = x;
    if (space) {
      const text_box b = label_box(x, y, 60, n, 0);
      const text_box placed = space->place_near(b, 15.0, 75.0, 3);
      at_x += placed.x1 - b.x1;
      y += placed.y1 - b.y1;
    }
    fig.text(at_x, y, 60, 60, 0, 2, text);
    // A value moved off its piece (a piece too short for it) is led back to the piece's
    // middle: a rule under the value and a leader down to the dimension line.
    const double from = std::min(p.x, p.x + p.length * k), to = std::max(p.x, p.x + p.length * k);
    const double middle = (from + to) / 2.0;
    const double centre = at_x + 15.0 * n;
    if (centre < from || centre > to) {
      const double near_end = centre < from ? at_x + 30.0 * n : at_x;
      fig.line_cmd(at_x, y, at_x + 30.0 * n, y, 0, 1);
      fig.line_cmd(middle, p.y, near_end, y, 0, 1);
      if (space) {
        space->take_line(at_x, y, at_x + 30.0 * n, y);
        space->take_line(middle, p.y, near_end, y);
      }
    }
  }
}

namespace {

struct fixed_drawing {
  report::Figure& fig;
  void lines(const char* style, std::initializer_list<std::array<int, 4>> segments) {
    for (const auto& s : segments) {
      fig.line(std::string("L %4d %4d %4d %4d ") + style, s[0], s[1], s[2], s[3]);
    }
  }
  void arrow(int x1, int y1, int x2, int y2) {
    fig.line("Y %4d %4d %4d %4d 30 20 2", x1, y1, x2, y2);
  }
  void text(int x, int y, const char* utf8) {
    fig.line("K %4d %4d   80   80     0 2", x, y);
    fig.text_line(utf8);
  }
  void triangle(int x1, int y1, int x2, int y2, int x3, int y3) {
    fig.line("P %4d %4d %4d %4d %4d %4d 2", x1, y1, x2, y2, x3, y3);
  }
};

}  // namespace

void write_joint_figure_allowable(const std::filesystem::path& folder) {
  report::Figure fig("KFK_ZU.PZK", "杭の定型図面", 15, report::Figure::SizeGap::two_blanks, folder);
  fixed_drawing d{fig};
  // The footing from y 200 to 1000, the pile head at y 500 with its two walls and the
  // plates welded to their outer faces.
  d.lines("0 2", {{500, 200, 2000, 200},    {500, 1000, 1000, 1000}, {1030, 1000, 1470, 1000},
                  {1500, 1000, 2000, 1000}, {1000, 1300, 1000, 500}, {1000, 500, 1030, 500},
                  {1030, 500, 1030, 1300},  {970, 550, 1000, 550},   {970, 550, 970, 650},
                  {970, 650, 1000, 650},    {970, 700, 1000, 700},   {970, 700, 970, 800},
                  {970, 800, 1000, 800},    {1500, 550, 1530, 550},  {1530, 550, 1530, 650},
                  {1500, 650, 1530, 650},   {1500, 700, 1530, 700},  {1530, 700, 1530, 800},
                  {1500, 800, 1530, 800},   {1470, 1300, 1470, 500}, {1470, 500, 1500, 500},
                  {1500, 500, 1500, 1300}});
  d.lines("3 2", {{500, 100, 500, 1100}, {2000, 100, 2000, 1100}, {900, 1300, 1600, 1300}});
  d.lines("0 2", {{2020, 200, 2320, 200}, {1520, 500, 2320, 500}});
  // The letters of the two heights stand right of their arrows, clear of them.
  d.arrow(2300, 200, 2300, 500);
  d.text(2330, 400, "ｈ");
  d.lines("0 2", {{2020, 1000, 2320, 1000}});
  d.arrow(2300, 500, 2300, 1000);
  d.text(2330, 800, "ｌ");
  d.lines("0 2", {{680, 800, 950, 800}});
  d.arrow(700, 800, 700, 1000);
  d.text(600, 950, "ht");
  d.lines("0 2", {{1000, 1320, 1000, 1420}, {1500, 1320, 1500, 1420}});
  d.arrow(1000, 1400, 1500, 1400);
  d.text(1200, 1500, "Ｄ");
  fig.close();
}

void write_joint_figure_limit_state(const std::filesystem::path& folder) {
  report::Figure fig("GKT_ZU.PZK", "杭の定型図面", 25, report::Figure::SizeGap::two_blanks, folder);
  fixed_drawing d{fig};
  // The footing from y 750 to 1750 and the head of a steel pipe pile at y 1050.
  d.lines("0 2", {{900, 750, 2900, 750},    {900, 1750, 1400, 1750},  {1430, 1750, 2370, 1750},
                  {2400, 1750, 2900, 1750}, {1400, 1850, 1400, 1050}, {1400, 1050, 1430, 1050},
                  {1430, 1050, 1430, 1850}, {1400, 1150, 1370, 1150}, {1370, 1150, 1370, 1250},
                  {1370, 1250, 1400, 1250}, {1400, 1350, 1370, 1350}, {1370, 1350, 1370, 1450},
                  {1370, 1450, 1400, 1450}, {2400, 1150, 2430, 1150}, {2430, 1150, 2430, 1250},
                  {2430, 1250, 2400, 1250}, {2400, 1350, 2430, 1350}, {2430, 1350, 2430, 1450},
                  {2430, 1450, 2400, 1450}, {2400, 1850, 2400, 1050}, {2400, 1050, 2370, 1050},
                  {2370, 1050, 2370, 1850}});
  d.lines("3 2", {{900, 700, 900, 1800}, {2900, 700, 2900, 1800}, {1350, 1850, 2450, 1850}});
  // The 45-degree cones of push-in and pull-out and their design sections at d/2, d'/2.
  d.lines("1 2", {{1100, 750, 1400, 1050},
                  {1400, 1050, 1100, 1050},
                  {2700, 750, 2400, 1050},
                  {2400, 1050, 2700, 1050}});
  d.lines("0 4", {{1250, 900, 2550, 900}});
  d.lines("1 2", {{1400, 1450, 1100, 1750},
                  {1400, 1450, 1100, 1450},
                  {2400, 1450, 2700, 1750},
                  {2400, 1450, 2700, 1450}});
  d.lines("0 4", {{1250, 1600, 2550, 1600}});
  d.lines("0 2", {{1250, 300, 1250, 850}, {2550, 300, 2550, 850}});
  d.arrow(1250, 350, 2550, 350);
  d.text(1750, 350, "設計断面");
  d.lines("0 2", {{1400, 1000, 1400, 500}, {2400, 1000, 2400, 500}});
  d.arrow(1250, 550, 1400, 550);
  d.arrow(1400, 550, 2400, 550);
  d.arrow(2400, 550, 2550, 550);
  d.text(1275, 550, "d/2");
  d.text(1900, 550, "D");
  d.text(2425, 550, "d/2");
  d.lines("0 2", {{1250, 1650, 1250, 2200}, {2550, 1650, 2550, 2200}});
  d.arrow(1250, 2150, 2550, 2150);
  d.text(1750, 2250, "設計断面");
  d.lines("0 2", {{1400, 1900, 1400, 2000}, {2400, 1900, 2400, 2000}});
  d.arrow(1250, 1950, 1400, 1950);
  d.arrow(1400, 1950, 2400, 1950);
  d.arrow(2400, 1950, 2550, 1950);
  d.text(1275, 2100, "d'/2");
  d.text(1900, 2100, "D");
  d.text(2400, 2100, "d'/2");
  d.lines("0 2", {{2950, 750, 3350, 750}, {2750, 1050, 3350, 1050}, {2950, 1750, 3350, 1750}});
  d.arrow(3300, 750, 3300, 1050);
  d.arrow(3300, 1050, 3300, 1750);
  d.text(3325, 950, "d");
  d.text(3325, 1450, "l");
  d.lines("0 2", {{2600, 900, 3150, 900}});
  d.arrow(3100, 750, 3100, 900);
  d.text(3125, 875, "d/2");
  d.lines("0 2", {{450, 1450, 1050, 1450}, {450, 1750, 850, 1750}});
  d.arrow(500, 1450, 500, 1750);
  d.text(400, 1650, "d'");
  d.lines("0 2", {{750, 1600, 1200, 1600}});
  d.arrow(800, 1600, 800, 1750);
  d.text(600, 1725, "d'/2");
  d.triangle(1300, 950, 1400, 1050, 1250, 1050);
  d.text(1100, 1050, "45°");
  d.triangle(1250, 1450, 1400, 1450, 1300, 1550);
  d.text(1100, 1550, "45°");
  d.triangle(2550, 1050, 2400, 1050, 2500, 950);
  d.text(2600, 1050, "45°");
  d.triangle(2500, 1550, 2400, 1450, 2550, 1450);
  d.text(2600, 1550, "45°");
  fig.close();
}

}  // namespace krq::pile_reaction_report
