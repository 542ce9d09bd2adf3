#include "krq/viewzov/figure_draw.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "krq/viewzov/layout.hpp"

namespace krq::viewzov {

namespace {

// Far-off coordinates are pulled in to a band around the box; what lies outside the box is
// clipped when painted, so the band only keeps the numbers finite and small.
constexpr long long coordinate_bound = 100000;  // units: 4 m
constexpr long long text_size_bound = 10000;    // units: 40 cm
constexpr std::size_t glyph_bound = 512;  // of one text: a line of a page is far shorter

double unit(long long v) {
  return static_cast<double>(std::clamp(v, -coordinate_bound, coordinate_bound)) * figure_unit_mm;
}

LineStyle style_of(long long s) {
  switch (s) {
    case 1: return LineStyle::dashed;
    case 2: return LineStyle::dotted;
    case 3: return LineStyle::dash_dot;
    default: return LineStyle::solid;
  }
}

double width_of(long long n) { return static_cast<double>(std::clamp(n, 1LL, 60LL)) * 0.1; }

struct Box {
  double left, top;
  MmPoint at(long long x, long long y) const { return {left + unit(x), top + unit(y)}; }
};

void arrow_head(const MmPoint& tip, const MmPoint& from, double a, double b,
                std::vector<FigureTriangle>& out) {
  const double dx = tip.x - from.x, dy = tip.y - from.y;
  const double len = std::hypot(dx, dy);
  if (len <= 0.0) return;
  const double ux = dx / len, uy = dy / len;
  const MmPoint base{tip.x - ux * a, tip.y - uy * a};
  out.push_back({tip, {base.x - uy * b, base.y + ux * b}, {base.x + uy * b, base.y - ux * b}});
}

}  // namespace

FigureDrawing draw_figure(const report::FigureRecord& figure, double left_mm, double top_mm,
                          int lines) {
  FigureDrawing d;
  d.left_mm = left_mm;
  d.top_mm = top_mm;
  d.width_mm = figure_box_columns * cell_width_mm;
  d.height_mm = std::clamp(lines, 1, grid_lines) * cell_height_mm;
  const Box box{left_mm, top_mm};
  for (const report::FigureCommand& c : figure.commands) {
    const auto& f = c.fields;
    switch (c.letter) {
      case 'Q': {
        if (f.size() < 6) break;
        const MmPoint p = box.at(f[0], f[1]), q = box.at(f[2], f[3]);
        const LineStyle s = style_of(f[4]);
        const double w = width_of(f[5]);
        d.lines.push_back({p, {q.x, p.y}, s, w});
        d.lines.push_back({{q.x, p.y}, q, s, w});
        d.lines.push_back({q, {p.x, q.y}, s, w});
        d.lines.push_back({{p.x, q.y}, p, s, w});
        break;
      }
      case 'L':
        if (f.size() < 6) break;
        d.lines.push_back({box.at(f[0], f[1]), box.at(f[2], f[3]), style_of(f[4]), width_of(f[5])});
        break;
      case 'Y': {
        if (f.size() < 7) break;
        const MmPoint p = box.at(f[0], f[1]), q = box.at(f[2], f[3]);
        const double a = unit(std::clamp(f[4], 0LL, text_size_bound));
        const double b = unit(std::clamp(f[5], 0LL, text_size_bound));
        d.lines.push_back({p, q, LineStyle::solid, arrow_line_width_mm});
        arrow_head(q, p, a, b, d.triangles);
        if (f[6] == 2) arrow_head(p, q, a, b, d.triangles);
        break;
      }
      case 'P':
        if (f.size() < 6) break;
        d.triangles.push_back({box.at(f[0], f[1]), box.at(f[2], f[3]), box.at(f[4], f[5])});
        break;
      case 'K': {
        if (f.size() < 5) break;
        MmPoint start = box.at(f[0], f[1]);
        const double w = unit(std::clamp(f[2], 1LL, text_size_bound));
        const double h = unit(std::clamp(f[3], 1LL, text_size_bound));
        const double angle = static_cast<double>(std::clamp(f[4], -3600LL, 3600LL));
        const double rad = angle * std::numbers::pi / 180.0;
        // Along the baseline, as seen on the page (y downward).
        const double ux = std::cos(rad), uy = -std::sin(rad);
        // The characters stand on a baseline lifted off the box's lower edge, so that a line
        // drawn along that edge (a level line, a leader, a dimension line) keeps clear of
        // every stroke, the decimal point above all.
        start.x += uy * text_lift_mm;
        start.y -= ux * text_lift_mm;
        double along = 0.0;
        std::size_t count = 0;
        for (const Glyph& g : lay_out_figure_text(c.text_cp932)) {
          if (++count > glyph_bound) break;
          const double gw = g.width == 1 ? w / 2.0 : w;
          d.glyphs.push_back({{start.x + ux * along, start.y + uy * along}, angle, gw, h, g.utf8,
                              g.shift});
          along += gw;
        }
        break;
      }
      default:  // "#" names a curve: not drawn
        break;
    }
  }
  return d;
}

}  // namespace krq::viewzov
