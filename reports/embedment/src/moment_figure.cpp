#include "krq/embedment_report/moment_figure.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "krq/embedment/moments.hpp"
#include "krq/embedment_report/chapters.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/report/figure.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/report/format.hpp"
#include "krq/report/texts.hpp"

namespace krq::embedment_report {

moment_scale moment_scale_for(double largest) {
  const double multipliers[4] = {10, 20, 25, 50};
  double unit = 0.01;
  for (int round = 0; round < 40; ++round, unit *= 10) {
    for (double k : multipliers) {
      const double s = k * unit;
      const double top = (std::trunc(largest / s) + 1) * s;
      // A relative allowance keeps an exact multiple (12.5 = 5 × 2.5) on its step.
      const double eps = 1e-9 * s;
      if (top <= 5 * s + eps) {
        moment_scale m;
        m.step = s;
        m.divisions = top <= 3 * s + eps ? 3 : top <= 4 * s + eps ? 4 : 5;
        m.range = m.divisions * s;
        return m;
      }
    }
  }
  frame::fail("(ERROR)-モーメント図のスケールが計算できません.");
}

std::vector<row_segment> moment_segments(const moment_table& m, const std::vector<double>& levels) {
  std::vector<row_segment> out;
  const int n = m.n;
  if (n <= 0) return out;
  auto level = [&](int k) { return m.points[static_cast<std::size_t>(k)].depth; };
  int b = 0;
  auto close = [&](int e) {
    if (e - b >= 2) {
      out.push_back({b, e});
      b = e - 1;
    } else {
      b = std::max(b, e - 1);
    }
  };
  for (double z : levels) {
    // A level at or above the first row, or below the last, splits nothing.
    if (z >= level(0) || z < level(n - 1)) continue;
    int e = b;
    while (e < n && !(level(e) < z)) ++e;
    close(e);
  }
  close(n);
  return out;
}

namespace {

constexpr int text_size = 60;

struct mapping {
  double range = 0, x_scale = 0, top = 0, y_scale = 0;
  int x(double m) const { return 250 + static_cast<int>(std::trunc((range - m) * x_scale)); }
  int y_depth(double d) const { return 1000 + static_cast<int>(std::trunc(d * y_scale)); }
  int y(double z) const { return y_depth(top - z); }
};

// A value that rounds to zero prints unsigned, in the Mmax label too.
std::string number_text(const char* format, double v) {
  return platform::to_utf8(report::cp932f(format, v));
}

// The width of a text in half-width places (its CP932 bytes).
int half_widths(std::string_view utf8) { return static_cast<int>(platform::cp932_width(utf8)); }

}  // namespace

void write_moment_figure(report::Chapter& chapter, int c, const moment_table& m,
                         const std::vector<double>& levels, const load_table& loads,
                         const std::filesystem::path& folder) {
  const std::string name = moment_diagram_name(c);
  chapter.figure_new_page(name);
  report::Figure fig(name, "  モーメント図", 64, report::Figure::SizeGap::two_blanks, folder);
  for (auto [x1, y1, x2, y2] : {std::array{100, 300, 4000, 300}, {4000, 300, 4000, 6200},
                                {4000, 6200, 100, 6200}, {100, 6200, 100, 300},
                                {100, 500, 4000, 500}}) {
    fig.line_cmd(x1, y1, x2, y2, 0, 3);
  }
  fig.text(200, 460, 120, 120, 0, 2,
           std::string("(モーメント図) [") + std::string(report::case_word(c)) + "]");
  fig.line_cmd(250, 850, 3850, 850, 0, 3);
  fig.line_cmd(2050, 1000, 2050, 6000, 0, 3);

  const int n = m.n;
  double largest = 0.0;
  for (int k = 0; k < n; ++k) largest = std::max(largest, std::fabs(m.points[static_cast<std::size_t>(k)].moment));
  const moment_scale scale = moment_scale_for(largest);
  mapping map;
  map.range = scale.range;
  map.x_scale = 3600.0 / (2 * scale.range);
  map.top = n > 0 ? m.points[0].depth : 0.0;
  const double bottom = n > 0 ? m.points[static_cast<std::size_t>(n - 1)].depth : 0.0;
  const double span = std::fabs(map.top - bottom);
  if (!(span > 0.0)) {
    frame::fail("(ERROR)-スケールの計算中にＹ方向の座標値が 0.0 になりました.");
  }
  map.y_scale = 5000.0 / span;

  for (int i = 0; i <= 2 * scale.divisions; ++i) {
    const double v = scale.range - i * scale.step;
    const int x = map.x(v);
    fig.line_cmd(x, 850, x, 830, 0, 2);
    const std::string label = number_text("%1.2f", v);
    const int len = static_cast<int>(label.size());
    fig.text(x - (len * text_size) / 4, 818, text_size, text_size, 0, 2, label);
  }
  // The unit of the moment axis, right-aligned on the axis's end above its tick labels.
  const std::string unit = "曲げモーメント(kN･m/m)";
  fig.text(3850 - half_widths(unit) * text_size / 2, 720, text_size, text_size, 0, 2, unit);
  // The curve first worked out, so that the depth labels can keep clear of it.
  std::vector<std::array<int, 4>> curve;
  // The moment routine works on depths below the deck bottom.
  load_table depths = loads;
  for (load_row& r : depths.rows) {
    for (double& z : r.depth) z = frame::depth_below_datum(z);
  }
  for (const row_segment& seg : moment_segments(m, levels)) {
    std::vector<double> z, mo;  // levels and moments of the points
    const auto& first = m.points[static_cast<std::size_t>(seg.first)];
    const auto& last = m.points[static_cast<std::size_t>(seg.end - 1)];
    if (seg.end - seg.first < 4) {
      const double h = std::fabs(first.depth - last.depth);
      if (!(h > 0.0)) continue;  // nothing to draw over no height
      z.push_back(first.depth);
      mo.push_back(first.moment);
      const double d0 = frame::depth_below_datum(first.depth);
      for (int s = 1; s <= 4; ++s) {
        const double d = d0 + s * h / 4;
        load_table copy = depths;  // the routine writes into the rows it passes
        z.push_back(frame::depth_below_datum(d));
        mo.push_back(embedment::moment_at_depth(copy, d, true, false, false).moment);
      }
    } else {
      for (int k = seg.first; k < seg.end; ++k) {
        z.push_back(m.points[static_cast<std::size_t>(k)].depth);
        mo.push_back(m.points[static_cast<std::size_t>(k)].moment);
      }
    }
    const int p = static_cast<int>(z.size());
    for (int i = 0; i + 1 < p; ++i) {
      const double h = std::fabs(z[static_cast<std::size_t>(i)] - z[static_cast<std::size_t>(i + 1)]);
      int q = static_cast<int>(std::trunc(h / 0.05));
      const double r = h - q * 0.05;
      if (r > 0.00001) ++q;
      const int from = i == 0 ? 0 : (i >= p - 2 ? p - 4 : i - 1);
      double xs[4], ys[4];
      bool distinct = true;
      for (int j = 0; j < 4; ++j) {
        xs[j] = map.top - z[static_cast<std::size_t>(from + j)];
        ys[j] = mo[static_cast<std::size_t>(from + j)];
      }
      for (int a = 0; a < 4; ++a) {
        for (int b = a + 1; b < 4; ++b) {
          if (std::fabs(xs[a] - xs[b]) < 1e-9) distinct = false;
        }
      }
      const double d_start = map.top - z[static_cast<std::size_t>(i)];
      const double d_end = map.top - z[static_cast<std::size_t>(i + 1)];
      const double m_start = mo[static_cast<std::size_t>(i)];
      const double m_end = mo[static_cast<std::size_t>(i + 1)];
      int px = map.x(m_start), py = map.y_depth(d_start);
      for (int u = 1; u <= q; ++u) {
        const double d = (u == q && r > 0.00001) ? d_start + (q - 1) * 0.05 + r : d_start + u * 0.05;
        // Points at one depth admit no polynomial: the stretch is drawn straight.
        const double v = distinct ? report::interpolate_lagrange4(xs, ys, d)
                                  : m_start + (m_end - m_start) * (d - d_start) / (d_end - d_start);
        const int nx = map.x(v), ny = map.y_depth(d);
        curve.push_back({px, py, nx, ny});
        px = nx;
        py = ny;
      }
    }
  }

  // A depth label stands left of the sheet-pile axis, or right of it where the curve runs
  // through its place; its rule runs along the baseline to the axis.
  auto crossed = [&](int x1, int x2, int y1, int y2) {
    for (const auto& l : curve) {
      const int lx1 = std::min(l[0], l[2]), lx2 = std::max(l[0], l[2]);
      const int ly1 = std::min(l[1], l[3]), ly2 = std::max(l[1], l[3]);
      if (lx2 <= x1 || lx1 >= x2 || ly2 <= y1 || ly1 >= y2) continue;
      // The stretch is short (0.05 m of depth): its box is taken for it.
      return true;
    }
    return false;
  };
  auto depth_label = [&](double level, double t) {
    const std::string label = number_text("%1.3f", level);
    const int len = static_cast<int>(label.size());
    const int y = map.y_depth(t);
    // The characters stand lifted off the rule by the viewer: their height and a clear gap
    // above the rule are kept free of the curve.
    const int body = text_size * 4 / 5 + 25;
    const int gap = 10;
    const bool left = !crossed(2050 - 30 * len - 60 - gap, 2050 - 60 + gap, y - body, y) ||
                      crossed(2050 + 60 - gap, 2050 + 60 + 30 * len + gap, y - body, y);
    if (left) {
      fig.text(2050 - 30 * len - 60, y, text_size, text_size, 0, 2, label);
      fig.line_cmd(2050 - 30 * len - 90, y, 2020, y, 0, 2);
    } else {
      fig.text(2050 + 60, y, text_size, text_size, 0, 2, label);
      fig.line_cmd(2080, y, 2050 + 30 * len + 90, y, 0, 2);
    }
  };
  double last_label = 0.0;
  for (int i = 0; span > i * 0.5; ++i) {
    const double t = i * 0.5;
    // A depth of the scale too close above the bottom for both labels gives way to it.
    if (std::fabs(map.top - t - bottom) >= 0.0001 && map.y_depth(span) - map.y_depth(t) < 75) break;
    last_label = map.top - t;
    depth_label(last_label, t);
  }
  if (std::fabs(last_label - bottom) >= 0.0001) depth_label(bottom, span);

  fig.curve_name("ﾓｰﾒﾝﾄ Ｍ");
  for (const auto& l : curve) fig.line_cmd(l[0], l[1], l[2], l[3], 0, 3);

  const auto& peak = m.points[static_cast<std::size_t>(m.last)];
  const int x = map.x(peak.moment);
  const int y = map.y(peak.depth);
  // The moment is per metre of wall; the label runs toward the middle of the diagram, on a
  // rule that reaches from the point to the label's far end (60 units clear of the point).
  const bool right = peak.moment >= 0;
  const std::string label = number_text("Mmax=%10.3f(kN･m/m)", peak.moment);
  const int rule = 60 + half_widths(label) * text_size / 2;
  fig.line_cmd(x, y, right ? x + rule : x - rule, y, 0, 2);
  fig.text(right ? x + 60 : x - rule + 30, y - 12, text_size, text_size, 0, 2, label);
  fig.close();
}

}  // namespace krq::embedment_report
