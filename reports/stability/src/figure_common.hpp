// What the summary and the division figure draw alike: layout points checked as figure units,
// block outlines, water levels with their marks and labels, area and piece numbers, and the
// chapter file that shows a figure.
#pragma once

#include <array>
#include <vector>

#include <string>
#include <string_view>

#include "krq/platform/cp932.hpp"
#include "krq/report/format.hpp"
#include "krq/revetment_report/figures.hpp"

namespace krq::revetment_report::figure_detail {

// A layout value as a figure unit, truncated toward zero; a value that is not finite or does
// not fit an integer stops the program naming the figure and the quantity.
int layout_unit(const Figure& f, double v, std::string_view quantity);
IntPoint layout_point(const Figure& f, report::PaperPoint p, std::string_view quantity);

// A line between two layout points, turned by the figure's turn: "L %4d %4d %4d %4d style width".
void plane_line(Figure& f, IntPoint a, IntPoint b, int style = 0, int width = 2);
// A text box of size × size at a layout point, at the figure's text angle.
void plane_text(Figure& f, double x, double y, int size, std::string_view utf8);

// The extents of a set of values; empty until the first value.
struct Extent {
  double lo = 999999.9, hi = -999999.9;
  bool any = false;
  void take(double v);
  double width() const { return any ? hi - lo : 0.0; }
  double middle() const { return any ? (lo + hi) / 2.0 : 0.0; }
};
// The scale that fits width × height into the given layout box, from the extents above
// 0.000001 m only; neither: error box naming GOGAN.SIK and the figure.
double fit_scale(double width, double height, double box_w, double box_h, const std::string& figure);

// A world point of the structure in the layout: the world centre of pc drawn at (ox, oy),
// one scale for both directions, levels negated.
IntPoint structure_point(const Figure& f, const print_condition& pc, double ox, double oy,
                         double x, double y, std::string_view quantity);
// The blocks' outline points (a point number outside the point table stops the program
// naming GOGAN.SIK) and, with labels, the blocks' label points.
void locate_blocks(const Figure& f, const sik::Structure& s, const print_condition& pc, double ox,
                   double oy, bool labels, print_coordinates& p);

// Each block's outline, from each point to the next and from the last back to the first.
void draw_block_outlines(Figure& f, const print_coordinates& p);
// H.W.L., L.W.L. and R.W.L.: the line, the mark at layout X 220 and "H.W.L. %+1.3lf" at 310;
// with keep, each line, mark and label is added to it.
void draw_water_levels(Figure& f, const sik::Header& h, const print_coordinates& p,
                       keep_clear* keep = nullptr);
// A number centred at a layout point: moved back by a quarter of its digits × 60 and down by
// 30, 60 × 60.
void draw_number(Figure& f, double x, double y, int number);
// Numbers 1, 2 ... for the points, each on its point where it stands clear of the lines,
// else at the nearest free place tied to its point by a leader.
// With keep, each number's box and leader is added to it. With exact, a number that stays
// on its point is written at the point as worked (points hold it in whole units).
void draw_placed_numbers(Figure& f, const std::vector<IntPoint>& points,
                         const std::vector<std::array<IntPoint, 2>>& lines,
                         keep_clear* keep = nullptr,
                         const std::vector<std::array<double, 2>>* exact = nullptr);

// The chapter file that shows a figure alone on a page: title, date line and
// "$1                  FIGURE".
void write_figure_chapter(const std::string& chapter_file, const std::string& title,
                          const std::string& figure, const std::filesystem::path& folder);

// The CP932 byte length of a UTF-8 text.
int byte_length(std::string_view utf8);
// A text formatted in CP932 and handed back as UTF-8.
template <class... A>
std::string utf8f(std::string_view fmt, const A&... args) {
  return platform::to_utf8(report::cp932f(fmt, args...));
}

}  // namespace krq::revetment_report::figure_detail
