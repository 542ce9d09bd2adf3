// The figures of the pile chapters: the standard pile drawing KUITEI.PZK, per case the
// pile-group figure "KU_KGR%02d.PZK" and the condition figure "KU_ZIT%02d.PZK", and per pile
// and case the moment diagram "ZM_MT%02d%1d.PZK".
//
// World points (x, level z in metres) map onto the paper as X = (x − x0)·k + ox,
// Y = (z0 − z)·k + oy, one scale for both directions.
#pragma once

#include <filesystem>
#include <vector>

#include "krq/pile_reaction_report/records.hpp"
#include "krq/report/chapter.hpp"
#include "krq/report/figure.hpp"

namespace krq::pile_reaction_report {

struct world_transform {
  double x0 = 0.0, z0 = 0.0, k = 0.0, ox = 0.0, oy = 0.0;
  report::PaperPoint at(double x, double z) const;
};

// Extremes of the outline's points.
struct outline_extent {
  double xmin = 0.0, xmax = 0.0, zmin = 0.0, zmax = 0.0;
};
outline_extent extent_of(const superstructure_outline& o);

// The scale fitting a width and a height into width_units by height_units: the smaller of
// the two ratios; an extent of 0 takes the other's; both 0 stop the program with an error
// box naming ZEPHAL.SIK.
double fitting_scale(double width, double width_units, double height, double height_units);

// KUITEI.PZK and KU_KGR: centred on the outline, at most 2500 by 1000 units, origin
// (1850, 600).
world_transform plan_transform(const superstructure_outline& o);

void write_kuitei_figure(const superstructure_outline& o, const pile_constants& c,
                         const std::filesystem::path& folder = ".");
void write_kgr_figure(const superstructure_outline& o, const ka_case& k, int case_index,
                      const std::filesystem::path& folder = ".");
// depth: the largest pile depth of the case (the piles are drawn down to the head level
// less it).
void write_condition_figure(const gaibu& g, const superstructure_outline& o, const ka_case& k,
                            const failure_angle_table& angles, const pile_constants& c,
                            const section_tables& sections, int case_index, double depth,
                            const std::filesystem::path& folder = ".");
// Names the figure alone on a new page of the moment chapter, then writes it beside it.
void write_moment_figure(report::Chapter& chapter, const pile_moment_table& t,
                         const pile_constants& c, int case_index, int pile);
// The figure file alone (the moment pages name it).
void write_moment_figure_file(const pile_moment_table& t, const pile_constants& c,
                              int case_index, int pile, const std::filesystem::path& folder = ".");

// The points of one curve of a moment diagram, from the first row down in steps of `step`
// metres for round(last depth / step) − 1 steps: depth and value, each interpolated through
// the four rows around it (rows at one depth count once; with fewer than four the
// polynomial through those there are; with fewer than two, no points).
struct curve_point {
  double depth = 0.0;
  double value = 0.0;
};
std::vector<curve_point> moment_curve(const std::vector<double>& depths,
                                      const std::vector<double>& values, double step);

}  // namespace krq::pile_reaction_report
