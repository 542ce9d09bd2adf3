/*
 * Resets soil layer tables to their neutral values and counts the occupied slots of the
 * superstructure tables, where an entry is live when its id is 1 or more, wherever it stands in
 * its list.
 */
#include "krq/core/project_data.hpp"

#include <algorithm>

namespace krq::core {

// Resets only the first slots entries, clamped to the table; later ones keep their values. A count
// of 20 clears entries 0 to 19. negativeFriction and kMethod go to 1, not 0.
void clear_soil_table(SoilLayerTable& table, int slots) {
  table.layerCount = 0;
  const int n = std::clamp(slots, 0, kSoilLayerSlots);
  for (int i = 0; i < n; ++i) {
    table.topLevel[i] = 0;
    table.gammaT[i] = 0;
    table.gammaSat[i] = 0;
    table.soilKind[i] = 0;
    table.phi[i] = 0;
    table.c0[i] = 0;
    table.cohesionGradient[i] = 0;
    table.negativeFriction[i] = 1;
    table.kMethod[i] = 1;
    table.nValue[i] = 0;
    table.kh[i] = 0;
    table.e0[i] = 0;
  }
}

namespace {
template <class Slots, class IdOf>
int count_live(const Slots& slots, IdOf id_of) {
  return static_cast<int>(
      std::count_if(slots.begin(), slots.end(), [&](const auto& s) { return id_of(s) >= 1; }));
}
}  // namespace

int live_points(const SuperstructureGeometry& g) {
  return count_live(g.points, [](const StructurePoint& p) { return p.pointId; });
}
int live_segments(const SuperstructureGeometry& g) {
  return count_live(g.segments, [](const StructureSegment& s) { return s.segmentId; });
}
int live_blocks(const SuperstructureGeometry& g) {
  return count_live(g.blocks, [](const StructureBlock& b) { return b.blockId; });
}
int live_checks(const SuperstructureGeometry& g) {
  return count_live(g.checks, [](const StructureCheckPoint& c) { return c.checkId; });
}

}  // namespace krq::core
