// Project values that a calculation engine would stop on, found before a run: the
// superstructure the stability engine needs (blocks, check points, the last one at the
// deck bottom, earth-pressure action points inside the land-side soil table, a static
// friction coefficient), the piles the pile-reaction engine needs (a bearing layer that
// holds the pile tip, soil values the subgrade reaction comes from, a batter it has
// factors for, a concrete strength the joint check has allowable stresses for, an
// embedded length and effective depths to divide by, a seaward batter that stays clear of
// the front wall, two rows at least for the design-standard method to share the deck's
// moment), and the levels the earth-pressure
// engine needs. Each refusal names the screen, the row and the field, and what the value
// must be. The engines keep their own checks; these find the same faults before any
// program starts.
#pragma once

#include <string>
#include <vector>

#include "krq/core/project_data.hpp"

namespace krq::core {

// Below this an edge distance or a clearance between piles is taken as zero: the rows'
// positions are sums of typed distances and carry rounding residues of that order.
inline constexpr double kPileLayoutTolerance = 1e-6;  // m

std::vector<std::string> engine_refusals(const ProjectData& p);

// Pile rows whose heads overlap, and pile rows whose head is not inside the deck slab.
std::vector<std::string> pile_layout_refusals(const ProjectData& p);

}  // namespace krq::core
