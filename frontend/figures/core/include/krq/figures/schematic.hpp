// The schematic check figure: a to-scale cross-section of the quay wall drawn from the
// entered conditions (levels, soil layers with their constants, water levels, seabed,
// surcharge band, superstructure outline, front sheet pile, deck levels and pile stubs).
// It only reads the project data.
#pragma once

#include <string>

#include "krq/core/project_data.hpp"
#include "krq/figures/canvas.hpp"
#include "krq/figures/view.hpp"

namespace krq::figures {

// The X at which a level, followed from x0 in direction d (+1 landwards, -1 seawards),
// last meets the live superstructure segments: crossings out to xf count, segment ends on
// the level at any distance; x0 when it meets none.
double CalLevelEnd(const core::SuperstructureGeometry& g, double d, double x0, double level,
                   double xf, double level_far);

// A level as the figure labels it: two decimals and always a sign (+0.00, -1.23).
std::string LevelText(double level);

// Draws the whole figure (nothing at all while the scale is below 0.0001). surcharge_case
// +1 shows the normal-case surcharge, -1 the seismic one.
void DspKntZu(Canvas& c, const ViewTransform& v, const KentoExtent& extent,
              const core::ProjectData& p, int surcharge_case);

// The surcharge band on the top of the figure and its value.
void DspJyosai(Canvas& c, const ViewTransform& v, const KentoExtent& extent,
               const core::ProjectData& p, int surcharge_case);

}  // namespace krq::figures
