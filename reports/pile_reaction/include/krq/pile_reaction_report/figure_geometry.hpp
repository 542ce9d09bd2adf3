// Geometry shared by the pile figures: the scale of a moment diagram's axes, the dimension
// labels of a dimension chain, the ground symbol and the two fixed drawings of the
// pile-footing joint.
#pragma once

#include <filesystem>
#include <vector>

#include "krq/report/figure.hpp"

namespace krq::pile_reaction_report {

// An axis of a moment diagram: ticks every step, count ticks on each side of zero, so that
// it runs from -range to range over 3600 figure units starting at x 250.
struct axis_scale {
  double step = 0.0;
  int count = 0;
  double range() const { return step * count; }
  double units_per_value() const { return 3600.0 / (2.0 * range()); }
};

// The first step of 0.1, 0.2, 0.25, 0.5, 1, 2, 2.5, 5, 10 ... whose next multiple above the
// largest magnitude lies within five steps; three, four or five ticks a side.
axis_scale moment_axis_scale(double largest);

// The depth the diagram spans: the last row's depth raised to the next multiple of 10 m.
double moment_depth_extent(double last_depth);

// The ground symbol at (x, y): nine hatching strokes and six strokes of the slope,
// every point turned about (x, y) by the angle in degrees.
void ground_symbol(report::Figure& fig, double x, double y, double angle);

// A piece of a dimension chain: its length (m), where it starts on paper and the paper y of
// the dimension line.
struct dimension_piece {
  double length = 0.0;
  double x = 0.0;
  double y = 0.0;
};

// The level (1 to 4) each label takes: the lowest of 1, 2, 3 at which no label already
// placed on that level ends at or beyond its start, else 4. k: figure units per metre.
std::vector<int> dimension_label_levels(const std::vector<dimension_piece>& pieces, double k);

// Writes the labels of a dimension chain, each the piece's length "%1.3lf" centred on the
// piece, 75 units higher a level.
void place_dimension_labels(report::Figure& fig, const std::vector<dimension_piece>& pieces,
                            double k);

// The fixed drawings of the joint chapters: KFK_ZU.PZK (allowable stress) and GKT_ZU.PZK
// (limit state), written into folder.
void write_joint_figure_allowable(const std::filesystem::path& folder);
void write_joint_figure_limit_state(const std::filesystem::path& folder);

}  // namespace krq::pile_reaction_report
