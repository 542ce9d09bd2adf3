// The load figures of the free-earth-support chapters: FRE_NMZ<c>.PZK (the embedment
// chapter's, turned: the active and passive diagrams about the deck bottom) and FRE_HNR<c>.PZK
// and FRE_MO<c>.PZK (the moment chapter's, upright: the loads that give the sheet-pile
// reaction and the maximum moment over the earth-pressure outlines cut at their lowest
// level). The earth-pressure outlines and their intensity labels are drawn by the
// earth-pressure report's diagram writers; the load outlines, the numbers of their
// triangles and the level labels are drawn here.
#pragma once

#include <vector>

#include "krq/embedment_report/records.hpp"
#include "krq/pressure_report/figure.hpp"
#include "krq/report/chapter.hpp"

namespace krq::embedment_report {

// The intensity of a load table at a level: the first row that holds the level decides;
// within 0.001 of its top the bottom intensity of the row before (of the first row, its own
// top intensity), within 0.001 of its bottom its bottom intensity, else the straight line
// between its two ends rounded to 3 decimals; 0 when no row holds the level.
double intensity_at_level(const load_table& table, double level);

// The scale of a load figure: the values and levels that span it, the two scales and the
// centre, and the origin of its drawing plane.
struct load_figure_scale {
  double vmin = 0, vmax = 0;
  double kx = 0, ky = 0;
  double centre_value = 0, centre_level = 0;
  double origin_x = 0, origin_y = 0;
};

// The point of a value at a level on the drawing plane, truncated to figure units.
report::IntPoint load_figure_point(const report::Figure& f, const load_figure_scale& s,
                                   double value, double level);

// The triangles of the rows [first, end) of a load table that carry load, numbered from 1 in
// the order of the rows, the top triangle of a row before its bottom one: per triangle its
// three plane points. A triangle whose intensity lies within 0.001 of the pile line carries
// none and takes no number.
struct load_triangle {
  report::IntPoint a, b, c;
};
std::vector<load_triangle> load_triangles(const std::vector<pressure_report::row_points>& points,
                                          const std::vector<pressure_report::value_pair>& values,
                                          int first, int end, int pile_x);

// The levels of the turned figure's column: the levels of the rows after the first of both
// tables merged from the top down, once where they meet within 0.001, with the L.W.L. put
// between the two levels that enclose it.
std::vector<double> load_figure_levels(const load_table& active, const load_table& passive,
                                       double lwl);

// FRE_NMZ<c>.PZK and its line "$1" + 18 blanks + name in the embedment chapter. A figure
// without a value or a level range stops with the scale error of its direction.
void write_embedment_load_figure(report::Chapter& chapter, int case_index,
                                 const embedment_report_header& h, const load_table& active,
                                 const load_table& passive);

// FRE_HNR<c>.PZK with the reaction loads C (reaction true) or FRE_MO<c>.PZK with the loads of
// the maximum moment F, and its line in the moment chapter.
void write_moment_load_figure(report::Chapter& chapter, int case_index,
                              const embedment_report_header& h, const load_table& active,
                              const load_table& passive, const load_table& loads, bool reaction);

}  // namespace krq::embedment_report
