/*
 * Builds small superstructure tables from literal coordinates, reads one project file for the
 * tests to share, and turns outline slots into point ids.
 */
#include "figure_fixtures.hpp"

#include <gtest/gtest.h>

#include "krq/core/project_file.hpp"

namespace figure_fixtures {

using namespace krq::core;

SuperstructureGeometry make_geometry(std::initializer_list<std::pair<double, double>> points,
                                     std::initializer_list<std::pair<int, int>> segments) {
  SuperstructureGeometry g;
  for (auto [x, y] : points) {
    // Growing before the write leaves a spare slot behind the new point: with 11 slots the tenth
    // point still fits, the eleventh extends the table to 21.
    if (g.pointCount + 2 > static_cast<int>(g.points.size())) g.points.resize(g.points.size() + 10);
    g.points[g.pointCount] = StructurePoint{g.pointCount + 1, x, y};
    ++g.pointCount;
  }
  for (auto [a, b] : segments) {
    if (g.segmentCount + 2 > static_cast<int>(g.segments.size()))
      g.segments.resize(g.segments.size() + 10);
    g.segments[g.segmentCount] = StructureSegment{g.segmentCount + 1, a, b};
    ++g.segmentCount;
  }
  return g;
}

const ProjectData& sample_project() {
  static const ProjectData sample = [] {
    // The editing cases were worked on the geometry of the former sample, kept as a fixture.
    ProjectReadResult r = OpenFile(
        std::string(KRQ_SOURCE_DIR) + "/tools/krq_run/fixtures/overstressed.kq2", ProjectData{});
    // A failed read is reported without stopping, and whatever data came back stays cached for
    // later callers.
    EXPECT_TRUE(r.ok) << r.message;
    return r.data;
  }();
  return sample;
}

std::vector<int> ids_of(const SuperstructureGeometry& g, const std::vector<int>& slots, int n) {
  std::vector<int> ids;
  for (int i = 0; i < n; ++i) ids.push_back(g.points[slots[i]].pointId);
  return ids;
}

}  // namespace figure_fixtures
