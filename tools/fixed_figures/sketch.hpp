// The fixed figures: each report's source file registers the sketches it ships, and the
// program writes them all into one folder. The sketches are drawn in the figure units of
// the viewer's box (0.04 mm; 4600 units across, 100 a line down, y downward).
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "krq/report/figure.hpp"

namespace krq::fixed_figures {

using Draw = std::function<void(const std::filesystem::path& folder)>;

struct Entry {
  std::string name;  // the file name, e.g. "JO_DTS1.PZK"
  Draw draw;
};

std::vector<Entry>& registry();

struct Registrar {
  Registrar(std::string name, Draw draw) { registry().push_back({std::move(name), std::move(draw)}); }
  // A sketch of one figure: opened with its caption and height in lines, drawn by draw,
  // closed.
  Registrar(std::string name, std::string caption, int lines,
            std::function<void(report::Figure&)> draw) {
    Draw whole = [name, caption = std::move(caption), lines,
                  draw = std::move(draw)](const std::filesystem::path& folder) {
      report::Figure f(name, caption, lines, report::Figure::SizeGap::one_blank, folder);
      draw(f);
      f.close();
    };
    registry().push_back({std::move(name), std::move(whole)});
  }
};

// Width of the figure box in figure units.
inline constexpr int box_width = 4600;
inline constexpr int line_height = 100;

}  // namespace krq::fixed_figures
