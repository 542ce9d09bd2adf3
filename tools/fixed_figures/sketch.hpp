// The fixed figures: each report's source file registers the sketches it ships, and the
// program writes them all into one folder. The sketches are drawn in the figure units of
// the viewer's box (0.04 mm; 4600 units across, 100 a line down, y downward).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "krq/report/figure.hpp"

namespace krq::fixed_figures {

using Draw = void (*)(const std::filesystem::path& folder);

struct Entry {
  std::string name;  // the file name, e.g. "JO_DTS1.PZK"
  Draw draw;
};

std::vector<Entry>& registry();

struct Registrar {
  Registrar(std::string name, Draw draw) { registry().push_back({std::move(name), draw}); }
};

// Width of the figure box in figure units.
inline constexpr int box_width = 4600;
inline constexpr int line_height = 100;

}  // namespace krq::fixed_figures
