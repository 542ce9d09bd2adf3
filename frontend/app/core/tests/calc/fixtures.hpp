// Fixture projects of the calculation-input tests, each a different corner of the
// writers. The expected files beside the tests (golden/) were worked out by hand from
// these values.
#pragma once

#include "krq/core/project_data.hpp"

namespace calc_fixtures {

// Deleted point, block and check-point slots; several check levels (one relating every
// block, one without action points); a block without a saturated weight; the
// design-standard pile method; allowable-stress joint design with the punching check.
krq::core::ProjectData geometry_project();

// Rowe's method with steel-pipe sheet piles (a joint spacing and a joint code), both
// cases, shifted K-value methods, and catalogue selections (some entries / select-all).
krq::core::ProjectData rowe_pipe_project();

// Three steel-pipe pile rows by the displacement method, inner-excavation piles, both
// cases, limit-state joint design, a soil column per pile, the deflection-curve method.
krq::core::ProjectData pile_rows_project();

// A superstructure of points, blocks and check points in use only.
void add_point(krq::core::SuperstructureGeometry& g, int id, double x, double y);
void add_block(krq::core::SuperstructureGeometry& g, int id, const char* name,
               std::vector<int> closed_outline, double air, double water, double sat,
               double label_x, double label_y);
void add_check(krq::core::SuperstructureGeometry& g, int id, int point_slot,
               std::vector<int> blocks, std::vector<int> actions, double mu);

}  // namespace calc_fixtures
