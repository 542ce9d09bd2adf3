#include <array>

#include "krq/embedment_report/chapters.hpp"
#include "krq/report/figure.hpp"

namespace krq::embedment_report {

// The fixed explanation of the embedment balance: the sheet pile under the deck bottom,
// the passive and active diagrams below the upper layer line, the balance level where
// Mp = F·Ma, the depth X of the balance and the layer height h, and the lever arms and
// forces of the four triangles. The letters of the lever arms and heights stand beside their
// arrows (Ｌp1 on its sea side, where the sheet pile leaves it room) and those of the forces
// under them, between the dashed lines, a clear gap off every line.
void write_explanation_figure(const std::filesystem::path& folder) {
  report::Figure fig(explanation_figure, "説明図", 23, report::Figure::SizeGap::one_blank, folder);
  auto text = [&](int x, int y, const char* t) { fig.text(x, y, 60, 60, 0, 2, t); };
  fig.line_cmd(2000, 300, 2000, 2200, 0, 3);
  fig.line_cmd(2000, 300, 2600, 300, 0, 3);
  text(2025, 290, "棚底面位置");
  fig.line_cmd(1500, 1200, 2700, 1200, 0, 3);
  text(1690, 1170, "Ｐp1");
  text(2290, 1170, "Ｐa1");
  fig.line_cmd(2700, 1200, 3000, 2200, 0, 3);
  fig.line_cmd(3000, 2200, 700, 2200, 0, 3);
  text(1290, 2170, "Ｐp2");
  text(2440, 2170, "Ｐa2");
  fig.line_cmd(700, 2200, 1500, 1200, 0, 3);
  fig.line_cmd(700, 1600, 3150, 1600, 3, 3);
  text(700, 1570, "つり合い位置");
  text(700, 1680, "Ｍp＝Ｆ･Ｍa");
  fig.line_cmd(1500, 1200, 2000, 1600, 2, 3);
  fig.line_cmd(2700, 1200, 2000, 1600, 2, 3);
  fig.line_cmd(2750, 1200, 3450, 1200, 0, 2);
  fig.line_cmd(3050, 2200, 3450, 2200, 0, 2);
  fig.arrow(3100, 1200, 3100, 1600, 30, 20, 2);
  text(3125, 1430, "Ｘ");
  fig.arrow(3400, 1200, 3400, 2200, 30, 20, 2);
  text(3425, 1730, "ｈ");
  fig.line_cmd(1400, 300, 1950, 300, 0, 2);
  struct arm {
    std::array<int, 4> line;
    int style;
    int tx, ty;
    const char* text;
  };
  const arm arms[] = {
      {{1450, 300, 1450, 1450}, 2, 1475, 905, "Ｌp2"}, {{1350, 1450, 1550, 1450}, 1, 1390, 1530, "Ｓp2"},
      {{1850, 300, 1850, 1350}, 2, 1705, 855, "Ｌp1"}, {{1750, 1350, 1950, 1350}, 1, 1830, 1450, "Ｓp1"},
      {{2250, 300, 2250, 1350}, 2, 2275, 855, "Ｌa1"}, {{2350, 1350, 2150, 1350}, 1, 2130, 1450, "Ｓa1"},
      {{2550, 300, 2550, 1450}, 2, 2575, 905, "Ｌa2"}, {{2650, 1450, 2450, 1450}, 1, 2490, 1530, "Ｓa2"},
  };
  for (const arm& a : arms) {
    fig.arrow(a.line[0], a.line[1], a.line[2], a.line[3], 30, 20, a.style);
    text(a.tx, a.ty, a.text);
  }
  fig.close();
}

}  // namespace krq::embedment_report
