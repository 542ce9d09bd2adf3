// The earth-pressure figure DOATU_Z0.PZK / DOATU_Z1.PZK: the active and passive diagrams,
// the residual-water diagram, the intensities at the layer boundaries and a column of levels.
// The drawing plane has the pressures along x and the depth along y (growing downward); every
// point is written turned by 90° about (0, 5900). The outline and label writers are shared
// with the embedment report, which passes 2 as style and prefix switch and a comparison set.
#pragma once

#include <string>
#include <vector>

#include "krq/pressure_report/records.hpp"
#include "krq/report/chapter.hpp"
#include "krq/report/figure.hpp"

namespace krq::pressure_report {

struct pressure_figure_scale {
  double kx = 0, ky = 0;
  double zmax = 0, zmin = 0;
  double pc = 0, zc = 0;         // centre of the earth-pressure diagrams
  double ox = 0, oy = 0;         // their origin on the plane
  double rw_pc = 0;              // centre and origin of the residual-water diagram
  double rw_ox = 0, rw_oy = 0;
};

struct row_points {
  report::IntPoint top, bottom;
};

struct pressure_figure_points {
  report::IntPoint axis_top, axis_bottom;
  std::vector<row_points> active;   // per row of the record (printed rows filled)
  std::vector<row_points> passive;
  report::IntPoint W[6];
};

// The layout of the earth-pressure figure.
void set_pressure_figure_layout(report::FigureLayout& layout);

// Stops with the X- or Y-direction scale error when the extents are zero (also when neither
// side has a printed row).
pressure_figure_scale compute_pressure_figure_scale(const pressure_report_header& h,
                                                    const pressure_side_record& active,
                                                    const pressure_side_record& passive);
pressure_figure_points compute_pressure_figure_points(const pressure_report_header& h,
                                                      const pressure_side_record& active,
                                                      const pressure_side_record& passive,
                                                      const pressure_figure_scale& scale,
                                                      const report::Figure& figure);

// Outlines of rows first .. first + count − 1. style 1: solid lines and the plain caption;
// another style: dashed lines, a top or bottom line left out where its point equals the
// comparison set's point, and the line from top to bottom drawn only with one of them (so
// that without a set nothing is drawn over the sheet-pile line).
void draw_active_pressure_diagram(report::Figure& f, int first, int count,
                                  const pressure_figure_points& points, int style,
                                  const std::vector<row_points>* comparison = nullptr);
void draw_passive_pressure_diagram(report::Figure& f, int first, int count,
                                   const pressure_figure_points& points, int style);
// Labels of the intensities (values per row), prefix switch 1: " pa=" / " pp=".
void label_active_pressures(report::Figure& f, int first, int count,
                            const std::vector<value_pair>& values,
                            const pressure_figure_points& points, int prefix);
void label_passive_pressures(report::Figure& f, int first, int count,
                             const std::vector<value_pair>& values,
                             const pressure_figure_points& points, int prefix);
void draw_residual_water_diagram(report::Figure& f, const pressure_report_header& h,
                                 const pressure_figure_points& points);
void label_residual_water(report::Figure& f, const pressure_report_header& h,
                          const pressure_side_record& active, const pressure_figure_points& points);
// The levels of the column, from the top down: the active rows from row c3 (split at Y where
// the figure-point switch is 1) merged with the passive boundaries from its c3, each list
// ending at its own end, and s3 put between the first two levels that enclose it.
std::vector<double> figure_levels(const pressure_report_header& h,
                                  const pressure_side_record& active,
                                  const pressure_side_record& passive);
void label_levels(report::Figure& f, const std::vector<double>& levels,
                  const pressure_figure_scale& scale);

// Writes DOATU_Z<case>.PZK and names it alone on a new page of the chapter.
void write_pressure_figure(report::Chapter& chapter, int case_index,
                           const pressure_report_header& h, const pressure_side_record& active,
                           const pressure_side_record& passive);

}  // namespace krq::pressure_report
