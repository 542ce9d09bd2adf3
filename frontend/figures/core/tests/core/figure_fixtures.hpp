// Small geometries and the sample project for the figure tests.
#pragma once

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "krq/core/checks_message.hpp"
#include "krq/core/project_data.hpp"

namespace figure_fixtures {

struct Recorder : krq::core::MessageSink {
  std::vector<krq::core::Message> shown;
  void show_message(const krq::core::Message& m) override { shown.push_back(m); }
};

// Points with ids 1.. in slot order, and segments between point slots.
krq::core::SuperstructureGeometry make_geometry(
    std::initializer_list<std::pair<double, double>> points,
    std::initializer_list<std::pair<int, int>> segments);

// data/sample.kq2 as the project file reader gives it.
const krq::core::ProjectData& sample_project();

// Point ids along an outline of point slots.
std::vector<int> ids_of(const krq::core::SuperstructureGeometry& g, const std::vector<int>& slots,
                        int n);

}  // namespace figure_fixtures
