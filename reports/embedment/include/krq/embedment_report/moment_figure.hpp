// The moment diagram of a case (ZM_ZMT00.PZK, ZM_ZMT01.PZK): the bending moment of the
// front sheet pile over depth, drawn in 0.05 m pieces through four-point Lagrange
// interpolation of the moment table, split at the levels of point loads so that it keeps
// its kinks there, refined with the embedment engine's moment routine where a stretch holds
// too few table rows, with the maximum moment marked.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/embedment_report/records.hpp"
#include "krq/report/chapter.hpp"

namespace krq::embedment_report {

// The moment scale: step s, divisions k (3 to 5) a side, range R = k·s.
struct moment_scale {
  double step = 0;
  int divisions = 0;
  double range = 0;
};
// The first step of 0.1, 0.2, 0.25, 0.5, 1, 2, 2.5, 5 ... whose next multiple above the
// largest moment lies within five steps.
moment_scale moment_scale_for(double largest);

// The table rows between the splitting levels: [first, end) of each segment to draw, in
// order. A level at or above the first row or below the last splits nothing, and a segment
// of fewer than two rows is skipped.
struct row_segment {
  int first = 0;
  int end = 0;
};
std::vector<row_segment> moment_segments(const moment_table& m, const std::vector<double>& levels);

// Writes the figure and its line "$1" + 18 blanks + name into the chapter. loads: the load
// table of the case with its levels as read (D for the free-earth-support method, G for the
// deflection curve). A table whose first and last levels coincide stops the program.
void write_moment_figure(report::Chapter& chapter, int case_index, const moment_table& m,
                         const std::vector<double>& levels, const load_table& loads,
                         const std::filesystem::path& folder);

}  // namespace krq::embedment_report
