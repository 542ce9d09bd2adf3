/*
 * Turns world coordinates of the structure into checked whole layout units and draws the parts
 * that both figures share. A caller first gets a scale from extents and fit_scale, then fills
 * print_coordinates through locate_blocks and structure_point, and only then calls the drawing
 * functions, which read those stored points. Stored points stay unturned; the turn onto the page
 * is applied as each line or text is written.
 */
#include "figure_common.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <vector>

#include "krq/frame/engine.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/report/chapter.hpp"

namespace krq::revetment_report::figure_detail {

int layout_unit(const Figure& f, double v, std::string_view quantity) {
  // Room is left for what is added to a point when it is written (label offsets, the turn
  // onto the page), so that only here can a coordinate fail to fit.
  constexpr double room = 1000000.0;
  const double t = std::trunc(v);
  // NaN compares false with both bounds, so it needs the isfinite test. The check must also
  // precede the cast, which is undefined for a value outside int.
  if (!std::isfinite(v) || t < static_cast<double>(std::numeric_limits<int>::min()) + room ||
      t > static_cast<double>(std::numeric_limits<int>::max()) - room) {
    f.fail("の" + std::string(quantity) + "の座標値が整数で表せません.");
  }
  return static_cast<int>(t);
}

IntPoint layout_point(const Figure& f, report::PaperPoint p, std::string_view quantity) {
  return {layout_unit(f, p.x, quantity), layout_unit(f, p.y, quantity)};
}

void plane_line(Figure& f, IntPoint a, IntPoint b, int style, int width) {
  const report::PaperPoint ta = f.turned(a.x, a.y);
  const report::PaperPoint tb = f.turned(b.x, b.y);
  f.line_cmd(ta.x, ta.y, tb.x, tb.y, style, width);
}

void plane_text(Figure& f, double x, double y, int size, std::string_view utf8) {
  const report::PaperPoint t = f.turned(x, y);
  f.text(t.x, t.y, size, size, f.layout().text_angle, 2, utf8);
}

// The limits start reversed, so the first value within ±999999.9 sets both. With nothing taken, hi
// - lo would be -1999999.8, which is why width() and middle() ask any first.
void Extent::take(double v) {
  lo = std::min(lo, v);
  hi = std::max(hi, v);
  any = true;
}

double fit_scale(double width, double height, double box_w, double box_h,
                 const std::string& figure) {
  // An extent of a few micrometres is no extent: it would blow the drawing up without bound.
  const bool wide = std::fabs(width) > 0.000001;
  const bool high = std::fabs(height) > 0.000001;
  if (!wide && !high) {
    frame::fail("(ERROR)-報告書データファイル(GOGAN.SIK)の上部工に広がりがなく、図(" + figure +
                ")の縮尺が決まりません.");
  }
  // A side without extent would mean dividing by nearly zero, so the other side alone sets the
  // scale.
  if (!wide) return box_h / std::fabs(height);
  if (!high) return box_w / std::fabs(width);
  // The smaller ratio keeps both sides inside: 20 m × 10 m in 2920 × 2500 gives 146 and 250, and
  // 146 is taken.
  return std::min(box_w / std::fabs(width), box_h / std::fabs(height));
}

IntPoint structure_point(const Figure& f, const print_condition& pc, double ox, double oy,
                         double x, double y, std::string_view quantity) {
  // Layout Y grows downward, so level and centre are both negated: with the centre at 1 m and
  // scale 100, a level of 3 m lands 200 above oy.
  return layout_point(f,
                      report::paper_transform(x, -y, pc.centre_x, -pc.centre_y, 1.0, 0.0,
                                              pc.structure_scale, ox, oy),
                      quantity);
}

void locate_blocks(const Figure& f, const sik::Structure& s, const print_condition& pc, double ox,
                   double oy, bool labels, print_coordinates& p) {
  for (const auto& b : s.blocks) {
    std::vector<IntPoint> outline;
    for (int i : b.outline) {
      // Point numbers count from 0. Only s.x is measured here, so s.y must be at least as long.
      if (i < 0 || static_cast<std::size_t>(i) >= s.x.size()) {
        frame::fail(utf8f("(ERROR)-報告書データファイル(GOGAN.SIK)のブロックの構成座標番号が範囲外です.  %d", i));
      }
      const auto n = static_cast<std::size_t>(i);
      outline.push_back(structure_point(f, pc, ox, oy, s.x[n], s.y[n], "上部工"));
    }
    p.blocks.push_back(std::move(outline));
    if (labels) p.block_labels.push_back(structure_point(f, pc, ox, oy, b.label_x, b.label_y, "ブロック記号"));
  }
}

void draw_block_outlines(Figure& f, const print_coordinates& p) {
  for (const auto& b : p.blocks) {
    // The modulo closes the outline: four points give 0-1, 1-2, 2-3, 3-0. An empty outline never
    // reaches it.
    for (std::size_t i = 0; i < b.size(); ++i) plane_line(f, b[i], b[(i + 1) % b.size()]);
  }
}

void draw_water_levels(Figure& f, const sik::Header& h, const print_coordinates& p,
                       keep_clear* keep) {
  const char* const formats[3] = {"H.W.L. %+1.3lf", "L.W.L. %+1.3lf", "R.W.L. %+1.3lf"};
  // Same order as p.water_levels, which is indexed alongside.
  const double levels[3] = {h.hwl, h.lwl, h.rwl};
  // Of two levels that lie together, the second's label stands under its line.
  std::vector<std::array<double, 3>> placed;  // baseline y, x from, x to
  for (std::size_t i = 0; i < 3; ++i) {
    const auto& l = p.water_levels[i];
    plane_line(f, l[0], l[1]);
    // The mark two characters in from the left edge of the drawing area, the label after it.
    f.draw_water_level_mark(220, l[0].y);
    const std::string text = utf8f(formats[i], levels[i]);
    // A byte is half the text size of 60: "H.W.L. +1.300" has 13 bytes, so 390, and spans X 310 to
    // 700.
    const double width = byte_length(text) * 30.0;
    const double x = 310;
    auto taken = [&](double y) {
      for (const auto& q : placed) {
        if (std::fabs(q[0] - y) < 70.0 && x < q[2] + 40.0 && q[1] < x + width + 40.0) return true;
      }
      return false;
    };
    double y = l[0].y - 15;
    // With lines at 2000 and 2030, the baselines would be 1985 and 2015, only 30 apart, so the
    // second goes to 2105.
    if (taken(y)) y = l[0].y + 75;
    placed.push_back({y, x, x + width});
    plane_text(f, x, y, 60, text);
    if (keep) {
      keep->lines.push_back({l[0], l[1]});
      // label_check_level uses levels to keep its label on its own level's side of each line.
      keep->levels.push_back({l[0], l[1]});
      keep->box_of(145, l[0].y - 50, 295, l[0].y + 30);  // the mark
      keep->box_of(x, y - 60, x + width, y);
    }
  }
}

void draw_number(Figure& f, double x, double y, int number) {
  const std::string t = utf8f("%d", number);
  // Half the text's width: "12" moves back 2 × 60 / 4 = 30.
  plane_text(f, x - byte_length(t) * 60 / 4.0, y + 30, 60, t);
}

void write_figure_chapter(const std::string& chapter_file, const std::string& title,
                          const std::string& figure, const std::filesystem::path& folder) {
  report::Chapter out(chapter_file, title, frame::run_info(), folder);
  out.figure_new_page(figure);
  out.close();
}

// CP932 bytes follow printed width, two for a kanji, where UTF-8 has three.
int byte_length(std::string_view utf8) { return static_cast<int>(platform::cp932_width(utf8)); }

}  // namespace krq::revetment_report::figure_detail
