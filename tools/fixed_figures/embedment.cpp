// Sketches of the embedment and anchorage chapters: the layer in which the moment balance of
// the free-earth-support method lies, the split of its pressure into two triangles with their
// lever arms about the deck bottom, and the tie rod with its diameter and corrosion allowance.
#include <cmath>
#include <numbers>
#include <string_view>

#include "sketch.hpp"

namespace krq::fixed_figures {
namespace {

constexpr int text_size = 70;

// A label whose baseline starts at (x, y).
void label(report::Figure& f, int x, int y, std::string_view text) {
  f.text(x, y, text_size, text_size, 0, 2, text);
}

// A dimension: an arrow with heads at both ends and its label beside its middle.
void dimension(report::Figure& f, int x1, int y1, int x2, int y2) {
  f.arrow(x1, y1, x2, y2, 30, 20, 2);
}

// The sheet pile under the deck bottom, with the deck bottom line and its name.
void wall_under_deck(report::Figure& f, int x, int top, int bottom) {
  f.line_cmd(x, top, x, bottom, 0, 5);
  f.line_cmd(x - 250, top, x + 650, top, 0, 3);
  label(f, x + 700, top + 25, "棚底面位置");
}

// FRE_NE2: the layer (top at depth z below the deck bottom, height h) in which the balance
// lies, its trapezoidal pressure from p to q and the intensity at the depth X of the balance.
void draw_balance_layer(report::Figure& f) {
  const int wall = 1800, deck = 150, top = 600, bottom = 1300, balance = 1000;
  const int p = 500, q = 900;
  wall_under_deck(f, wall, deck, 1450);
  // The layer boundaries and the pressure diagram.
  f.line_cmd(wall, top, 3400, top, 3, 2);
  f.line_cmd(wall, bottom, 3400, bottom, 3, 2);
  f.line_cmd(wall, top, wall + p, top, 0, 3);
  f.line_cmd(wall + p, top, wall + q, bottom, 0, 3);
  f.line_cmd(wall, bottom, wall + q, bottom, 0, 3);
  label(f, wall + p / 2 - 20, top - 30, "p");
  label(f, wall + q / 2 - 20, bottom + 100, "q");
  // The balance level and the intensity there.
  const int at = wall + p + (q - p) * (balance - top) / (bottom - top);
  f.line_cmd(wall, balance, 3400, balance, 2, 2);
  f.line_cmd(wall + 30, balance - 30, at, balance - 30, 0, 1);
  label(f, at + 60, balance - 40, "p＋2･a･Ｘ");
  label(f, 3450, balance + 25, "釣合い位置");
  label(f, 3450, top + 25, "層の上端");
  label(f, 3450, bottom + 25, "層の下端");
  // Depths below the deck bottom.
  dimension(f, 1550, deck, 1550, top);
  label(f, 1470, (deck + top) / 2 + 25, "z");
  dimension(f, 1550, top, 1550, balance);
  label(f, 1460, (top + balance) / 2 + 25, "Ｘ");
  dimension(f, 1150, top, 1150, bottom);
  label(f, 1070, (top + bottom) / 2 + 25, "h");
  f.line_cmd(1100, top, wall, top, 0, 1);
  f.line_cmd(1100, bottom, wall, bottom, 0, 1);
  label(f, 250, 1420, "a ＝ ( q － p ) / ( 2･h )");
}

// FRE_NE4: the pressure from the layer top down to X split by its diagonal into the triangle
// with p at the top and the triangle with p + 2aX at the bottom, their resultants and their
// lever arms z + X/3 and z + 2X/3 about the deck bottom.
void draw_balance_triangles(report::Figure& f) {
  const int wall = 1500, deck = 150, top = 500, bottom = 1200;
  const int p = 600, px = 1000;
  wall_under_deck(f, wall, deck, 1350);
  f.line_cmd(wall, top, 4300, top, 3, 2);
  f.line_cmd(wall, bottom, 4300, bottom, 2, 2);
  // The trapezoid and its diagonal.
  f.line_cmd(wall, top, wall + p, top, 0, 3);
  f.line_cmd(wall + p, top, wall + px, bottom, 0, 3);
  f.line_cmd(wall, bottom, wall + px, bottom, 0, 3);
  f.line_cmd(wall + p, top, wall, bottom, 0, 2);
  label(f, wall + p / 2 - 20, top - 30, "p");
  label(f, wall + px / 2 - 150, bottom + 100, "p＋2･a･Ｘ");
  label(f, wall + 130, top + 200, "1");
  label(f, wall + p - 20, bottom - 130, "2");
  // The resultants at the centroids of the two triangles.
  const int y1 = top + (bottom - top) / 3, y2 = top + 2 * (bottom - top) / 3;
  f.arrow(3050, y1, 2550, y1, 30, 20, 1);
  f.arrow(3050, y2, 2550, y2, 30, 20, 1);
  label(f, 3100, y1 + 25, "Ｐ1 ＝ p/2･Ｘ");
  label(f, 3100, y2 + 25, "Ｐ2 ＝ ( p/2＋a･Ｘ )･Ｘ");
  // The depth X of the balance below the layer top.
  dimension(f, 4150, top, 4150, bottom);
  label(f, 4200, (top + bottom) / 2 + 25, "Ｘ");
  // Lever arms from the deck bottom.
  f.line_cmd(wall, y1, 1150, y1, 2, 1);
  f.line_cmd(wall, y2, 650, y2, 2, 1);
  dimension(f, 1350, deck, 1350, top);
  label(f, 1280, (deck + top) / 2 + 25, "z");
  dimension(f, 1200, deck, 1200, y1);
  label(f, 930, (deck + y1) / 2 + 110, "z＋Ｘ/3");
  dimension(f, 700, deck, 700, y2);
  label(f, 330, (deck + y2) / 2 + 25, "z＋2Ｘ/3");
}

// A circle as a closed run of short lines.
void circle(report::Figure& f, int cx, int cy, int r, int style, int width) {
  constexpr int steps = 36;
  for (int k = 0; k < steps; ++k) {
    const double a0 = 2.0 * std::numbers::pi * k / steps;
    const double a1 = 2.0 * std::numbers::pi * (k + 1) / steps;
    f.line_cmd(cx + r * std::cos(a0), cy + r * std::sin(a0), cx + r * std::cos(a1),
               cy + r * std::sin(a1), style, width);
  }
}

// TAIROD3 and TAIROD4: the tie rod pulled by its tension T, and its cross-section with the
// diameter D used and the diameter left after the corrosion allowance.
void draw_tie_rod(report::Figure& f) {
  const int axis = 500;
  f.line_cmd(600, axis - 40, 2100, axis - 40, 0, 3);
  f.line_cmd(600, axis + 40, 2100, axis + 40, 0, 3);
  f.line_cmd(600, axis - 40, 600, axis + 40, 0, 3);
  f.line_cmd(2100, axis - 40, 2100, axis + 40, 0, 3);
  f.arrow(600, axis, 200, axis, 40, 25, 1);
  f.arrow(2100, axis, 2500, axis, 40, 25, 1);
  label(f, 300, axis - 80, "T");
  label(f, 2400, axis - 80, "T");
  label(f, 1150, axis - 100, "タイロッド");
  // The cross-section.
  const int cx = 3400, outer = 350, inner = 270;
  circle(f, cx, axis, outer, 0, 3);
  circle(f, cx, axis, inner, 1, 1);
  f.line_cmd(cx - outer, axis, cx - outer, 1050, 0, 1);
  f.line_cmd(cx + outer, axis, cx + outer, 1050, 0, 1);
  dimension(f, cx - outer, 1000, cx + outer, 1000);
  label(f, cx - 30, 960, "D");
  // A leader from the corroded outline up to its name.
  const int lx = cx - inner * 7 / 10, ly = axis - inner * 7 / 10;
  f.line_cmd(lx, ly, lx - 200, 110, 0, 1);
  f.line_cmd(lx - 200, 110, 2650, 110, 0, 1);
  label(f, 2650, 80, "腐食後の径 ＝ D － 腐食しろ(径)");
  label(f, 2700, 1130, "腐食しろ(径) ＝ 2 × 腐食速度 × 耐用年数");
  label(f, 200, 1000, "A ＝ π･( D － 腐食しろ(径) )\\U2 / 4");
}

Registrar balance_layer{"FRE_NE2.PZK", "釣合い位置を含む層", 15, draw_balance_layer};
Registrar balance_triangles{"FRE_NE4.PZK", "三角形分布の合力と腕の長さ", 14, draw_balance_triangles};
// The same sketch for the pages of two cases and of one.
Registrar tie_rod_two{"TAIROD3.PZK", "タイロッドの径", 12, draw_tie_rod};
Registrar tie_rod_one{"TAIROD4.PZK", "タイロッドの径", 12, draw_tie_rod};

}  // namespace
}  // namespace krq::fixed_figures
