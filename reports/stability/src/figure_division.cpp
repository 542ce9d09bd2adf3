// The block-division figure: above, the blocks that act above the level divided into the
// pieces of the self-weight table; below, the part under the R.W.L. divided into the pieces
// of the buoyancy table. The piece numbers are the row numbers of those pages.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "figure_common.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/revetment_report/figures.hpp"

namespace krq::revetment_report {

using namespace figure_detail;

namespace {

// Each half fits 2920 × 2500 (X 880 to 3800, Y 400 to 2900) and is centred on X 2340.
constexpr double fit_width = 2920.0;
constexpr double fit_height = 2500.0;
constexpr IntPoint upper_origin{2340, 1650};
constexpr IntPoint lower_origin{2340, 4450};
constexpr int area_left = 880;  // 100 + 780: room for the water-level labels
constexpr int area_right = 3800;
constexpr int left = 100;

void set_division_layout(report::FigureLayout& l) { l = report::upright_page_layout(); }

double level_of(const sik::Header& h, int k) { return h.y[static_cast<std::size_t>(k)]; }

}  // namespace

std::string division_figure_file(int k) { return report::cp932f("BLK_Z%d.PZK", k); }

print_condition fit_division_figure(const sik::Header& h, const sik::Structure& s,
                                    const std::string& figure) {
  Extent xs, ys;
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    xs.take(s.x[i]);
    ys.take(s.y[i]);
  }
  ys.take(h.hwl);
  ys.take(h.lwl);
  ys.take(h.rwl);
  print_condition pc;
  pc.structure_scale = fit_scale(xs.width(), ys.width(), fit_width, fit_height, figure);
  pc.centre_x = xs.middle();
  pc.centre_y = ys.middle();
  return pc;
}

void write_centred_caption(Figure& f, double x, double y, int size, std::string_view text) {
  plane_text(f, x - size * byte_length(text) / 4.0, y, size, text);
}

void write_thick_line(Figure& f, int x1, int y1, int x2, int y2) {
  plane_line(f, {x1, y1}, {x2, y2}, 0, 5);
}

print_coordinates locate_division_half(const Figure& f, const division_data& d,
                                       const print_condition& pc, int k, IntPoint origin,
                                       const sik::DivisionLines& lines, const sik::Weights& pieces) {
  const sik::Header& h = d.header;
  auto point = [&](double x, double y, std::string_view what) {
    return structure_point(f, pc, origin.x, origin.y, x, y, what);
  };
  print_coordinates p;
  locate_blocks(f, d.structure, pc, origin.x, origin.y, false, p);
  for (const auto& l : lines) p.division_lines.push_back({point(l[0], l[1], "分割線"), point(l[2], l[3], "分割線")});
  // A piece's number stands where its weight acts: its arms from the level's check point.
  const double xc = h.x[static_cast<std::size_t>(k)];
  const double yc = level_of(h, k);
  for (const auto& r : pieces.rows) p.pieces.push_back(point(xc + r.j[4], yc + r.j[7], "分割番号"));
  auto level_y = [&](double level) { return point(0.0, level, "水位線").y; };
  const int from_x = area_left - 60;  // 820
  p.water_levels[0] = {IntPoint{from_x, level_y(h.hwl)}, IntPoint{left, level_y(h.hwl)}};
  p.water_levels[1] = {IntPoint{from_x, level_y(h.lwl)}, IntPoint{left, level_y(h.lwl)}};
  // The residual water stands behind the wall: its line runs across the whole area.
  p.water_levels[2] = {IntPoint{area_right, level_y(h.rwl)}, IntPoint{left, level_y(h.rwl)}};
  const int ly = level_y(yc);
  p.check_level = {IntPoint{from_x, ly}, IntPoint{left, ly}};
  p.check_point = point(xc, yc, "検討点");
  return p;
}

std::vector<NumberPlace> place_piece_numbers(const std::vector<IntPoint>& pieces,
                                             const std::vector<std::array<IntPoint, 2>>& lines) {
  // The box a number takes around where it is written: half-width digits 30 wide, 60 high,
  // with a gap so that neighbours do not touch.
  constexpr double gap = 10.0;
  auto half_width = [](int number) {
    int digits = 1;
    for (int n = number; n >= 10; n /= 10) ++digits;
    return 15.0 * digits;
  };
  // A segment with the count of the points taken along it, every 10 units.
  struct Leader {
    double x1, y1, x2, y2;
    int steps;
  };
  auto leader = [](double x1, double y1, double x2, double y2) {
    const double len = std::hypot(x2 - x1, y2 - y1);
    return Leader{x1, y1, x2, y2, std::max(1, static_cast<int>(len / 10.0))};
  };
  std::vector<NumberPlace> placed;
  std::vector<double> placed_half;  // half the width of each placed number
  std::vector<Leader> leaders;
  placed.reserve(pieces.size());
  placed_half.reserve(pieces.size());
  std::vector<Leader> figure_lines;
  figure_lines.reserve(lines.size());
  for (const auto& l : lines) {
    figure_lines.push_back(leader(l[0].x, l[0].y, l[1].x, l[1].y));
  }
  // The points i / steps along one coordinate that can fall within reach of the centre c
  // narrow [lo, hi]; a step to spare on either side covers the rounding.
  auto narrow = [](double from, double to, double c, double reach, int steps, int& lo, int& hi) {
    const double d = to - from;
    if (std::fabs(d) < 1e-3) return;
    double t1 = (c - reach - from) / d * steps, t2 = (c + reach - from) / d * steps;
    if (t1 > t2) std::swap(t1, t2);
    t1 = std::clamp(t1, -2.0, steps + 2.0);
    t2 = std::clamp(t2, -2.0, steps + 2.0);
    lo = std::max(lo, static_cast<int>(std::floor(t1)) - 1);
    hi = std::min(hi, static_cast<int>(std::ceil(t2)) + 1);
  };
  // A leader crosses a box when one of its points, taken every 10 units, lies inside it.
  // Only the points near the box are looked at; a leader whose ends lie well beyond one side
  // of the box has none there.
  auto crosses = [&](const Leader& l, double qx, double qy, double half) {
    const double rx = half + gap, ry = 30.0 + gap;
    if (std::min(l.x1, l.x2) - qx >= rx + 1.0 || qx - std::max(l.x1, l.x2) >= rx + 1.0 ||
        std::min(l.y1, l.y2) - qy >= ry + 1.0 || qy - std::max(l.y1, l.y2) >= ry + 1.0) {
      return false;
    }
    int lo = 0, hi = l.steps;
    narrow(l.x1, l.x2, qx, rx, l.steps, lo, hi);
    narrow(l.y1, l.y2, qy, ry, l.steps, lo, hi);
    for (int i = lo; i <= hi; ++i) {
      const double t = static_cast<double>(i) / l.steps;
      if (std::fabs(l.x1 + (l.x2 - l.x1) * t - qx) < rx && std::fabs(l.y1 + (l.y2 - l.y1) * t - qy) < ry) {
        return true;
      }
    }
    return false;
  };
  // strict: besides the numbers, no leader passes over a number. Two numbers on one line
  // stand a digit's width apart, so that "1" and "2" never read as "12".
  constexpr double along = 30.0;
  auto free = [&](double x, double y, int number, const Leader* own, bool strict) {
    const double me_half = half_width(number);
    for (std::size_t j = 0; j < placed.size(); ++j) {
      const NumberPlace& q = placed[j];
      if (std::fabs(x - q.x) < me_half + placed_half[j] + along && std::fabs(y - q.y) < 60.0 + gap) {
        return false;
      }
    }
    if (!strict) return true;
    if (own) {
      for (std::size_t j = 0; j < placed.size(); ++j) {
        if (crosses(*own, placed[j].x, placed[j].y, placed_half[j])) return false;
      }
    }
    for (const Leader& l : leaders) {
      if (crosses(l, x, y, me_half)) return false;
    }
    for (const Leader& l : figure_lines) {
      if (crosses(l, x, y, me_half)) return false;
    }
    return true;
  };
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const int number = static_cast<int>(i) + 1;
    const double px = pieces[i].x, py = pieces[i].y;
    NumberPlace at{px, py, number, false};
    // Where the piece's own point is taken, the nearest free place on rings around it whose
    // leader passes no other number; the number that had to move is tied to its point by it.
    // When the crowd leaves no such place, a place where only the numbers stand apart.
    bool found = free(px, py, number, nullptr, true);
    for (const bool strict : {true, false}) {
      for (int ring = 1; !found && ring <= 16; ++ring) {
        const double r = 80.0 * ring;
        const int steps = 8 * ring;
        for (int s = 0; s < steps && !found; ++s) {
          const double a = 2.0 * 3.14159265358979323846 * s / steps;
          const double x = px + r * std::cos(a), y = py - r * std::sin(a);
          const Leader l = leader(px, py, x, y);
          if (free(x, y, number, &l, strict)) {
            at = {x, y, number, true};
            leaders.push_back(l);
            found = true;
          }
        }
      }
    }
    placed.push_back(at);
    placed_half.push_back(half_width(number));
  }
  return placed;
}

void figure_detail::draw_placed_numbers(Figure& f, const std::vector<IntPoint>& points,
                                        const std::vector<std::array<IntPoint, 2>>& lines,
                                        keep_clear* keep,
                                        const std::vector<std::array<double, 2>>* exact) {
  const auto numbers = place_piece_numbers(points, lines);
  for (std::size_t i = 0; i < numbers.size(); ++i) {
    const NumberPlace& n = numbers[i];
    if (n.moved) {
      // A leader from the point to the edge of the number's box.
      const double dx = n.x - points[i].x, dy = n.y - points[i].y;
      const double len = std::hypot(dx, dy);
      const double stop = len - 40.0;
      if (stop > 5.0) {
        plane_line(f, points[i],
                   {static_cast<int>(points[i].x + dx * stop / len),
                    static_cast<int>(points[i].y + dy * stop / len)},
                   0, 1);
        if (keep) keep->lines.push_back({points[i], IntPoint{static_cast<int>(n.x), static_cast<int>(n.y)}});
      }
    }
    if (!n.moved && exact) {
      draw_number(f, (*exact)[i][0], (*exact)[i][1], n.number);
    } else {
      draw_number(f, n.x, n.y, n.number);
    }
    const double half = 15.0 * static_cast<double>(std::to_string(n.number).size());
    if (keep) keep->box_of(n.x - half, n.y - 30.0, n.x + half, n.y + 30.0);
  }
}

// half: the layout Y range of the half, between its top and its caption.
void draw_division_half(Figure& f, const division_data& d, const print_coordinates& p, int k,
                        std::array<double, 2> half) {
  draw_block_outlines(f, p);
  for (const auto& l : p.division_lines) plane_line(f, l[0], l[1], 2);
  // The numbers keep off the block outlines, the division lines and the water levels.
  std::vector<std::array<IntPoint, 2>> lines;
  for (const auto& b : p.blocks) {
    for (std::size_t i = 0; i < b.size(); ++i) lines.push_back({b[i], b[(i + 1) % b.size()]});
  }
  for (const auto& l : p.division_lines) lines.push_back({l[0], l[1]});
  for (const auto& l : p.water_levels) lines.push_back({l[0], l[1]});
  keep_clear keep;
  keep.lines = lines;
  draw_placed_numbers(f, p.pieces, lines, &keep);
  draw_water_levels(f, d.header, p, &keep);
  if (!d.whole_deck) {
    label_check_level(f, d.header.x[static_cast<std::size_t>(k)], level_of(d.header, k),
                      p.check_point, keep, {static_cast<double>(left), half[0], area_right, half[1]});
  }
}

void write_division_figure(const division_data& d, int k, const std::filesystem::path& folder) {
  const sik::Header& h = d.header;
  const std::string name = division_figure_file(k);
  Figure f(name, "分割図", 67, Figure::SizeGap::one_blank, folder);
  set_division_layout(f.layout());
  const print_condition pc = fit_division_figure(h, d.structure, name);
  f.draw_figure_frame("（分割図）", false);
  write_centred_caption(f, 1950, 3050, 100, "＜関連ブロック部分分割図＞");
  write_centred_caption(f, 1950, 5850, 100, "＜浮力部分ブロック分割図＞");
  write_thick_line(f, left, 3100, area_right, 3100);

  draw_division_half(f, d, locate_division_half(f, d, pc, k, upper_origin, d.related_lines, d.self_weight), k,
                     {330.0, 2940.0});
  // Buoyancy acts only where the residual water stands at or above the level.
  if (h.rwl >= level_of(h, k)) {
    draw_division_half(f, d, locate_division_half(f, d, pc, k, lower_origin, d.buoyancy_lines, d.buoyancy), k,
                       {3130.0, 5740.0});
  } else {
    write_centred_caption(f, 1950, 4450, 100, "（この検討面で浮力は作用しない）");
  }
  f.close();

  const std::string title = d.whole_deck ? report::whole_deck_division_title()
                                         : report::stability_division_title(level_of(h, k));
  write_figure_chapter(report::stability_chapter_file(k + 1, 300), title, name, folder);
}

void write_division_figures(const sik::File& file, const std::filesystem::path& folder) {
  const sik::Header& h = file.header;
  for (int k = 0; k < h.levels; ++k) {
    const sik::Level& lv = file.levels[static_cast<std::size_t>(k)];
    const division_data d{h, file.structure, lv.division[0], lv.division[1], lv.weight, lv.buoyancy, false};
    write_division_figure(d, k, folder);
  }
  const sik::Deck& deck = file.deck;
  const division_data d{h, file.structure, deck.division[0], deck.division[1], deck.weight,
                        deck.buoyancy, true};
  write_division_figure(d, h.levels, folder);
}

}  // namespace krq::revetment_report
