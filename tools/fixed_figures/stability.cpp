// Sketches of the superstructure stability pages: the earth pressure on the back face of the
// deck in both cases (sandy soil, the cohesive wedge, the passive side in front), and the
// dynamic water pressure on the front face down to the check level.
#include <cmath>
#include <string>

#include "sketch.hpp"

namespace krq::fixed_figures {
namespace {

using report::Figure;

constexpr int text_size = 60;  // a full-width character 60 units wide and high

void line(Figure& f, double x1, double y1, double x2, double y2, int style = 0, int width = 2) {
  f.line_cmd(x1, y1, x2, y2, style, width);
}
// A label whose baseline starts at (x, y).
void label(Figure& f, double x, double y, const std::string& utf8, int size = text_size) {
  f.text(x, y, size, size, 0.0, 2, utf8);
}
void arrow(Figure& f, double x1, double y1, double x2, double y2) {
  f.arrow(x1, y1, x2, y2, 30, 20, 1);
}
// A dimension between two points with arrow heads at both ends.
void dimension(Figure& f, double x1, double y1, double x2, double y2) {
  f.arrow(x1, y1, x2, y2, 30, 20, 2);
}
// Short slanted strokes under a level: the ground drawn as in a section.
void hatch_below(Figure& f, double x1, double x2, double y) {
  for (double x = x1; x + 60 <= x2; x += 80) line(f, x, y, x + 60, y + 60, 0, 1);
}

// The superstructure in section: the deck slab on the left, the back face at x = face_x
// from y_top down to y_bottom, with the check point at its foot.
void deck_section(Figure& f, double face_x, double y_top, double y_bottom) {
  const double left = face_x - 900;
  line(f, left, y_top, face_x, y_top, 0, 4);
  line(f, face_x, y_top, face_x, y_bottom, 0, 4);
  line(f, face_x, y_bottom, left, y_bottom, 0, 4);
  line(f, left, y_top, left, y_bottom, 3, 1);
  label(f, left + 200, (y_top + y_bottom) / 2 + 30, "上部工");
  // The check point at the foot of the back face.
  line(f, face_x - 30, y_bottom - 30, face_x + 30, y_bottom + 30);
  line(f, face_x - 30, y_bottom + 30, face_x + 30, y_bottom - 30);
  label(f, left + 20, y_bottom + 110, "検討点");
}

// The active pressure on the back face: the layers behind it, the surcharge on the ground,
// the pressure diagram against the face and the resultant inclined by the wall friction.
void active_pressure(Figure& f, bool seismic) {
  const double face = 1500, top = 250, mid = 800, bottom = 1400;
  deck_section(f, face, top, bottom);
  // Ground surface and the surcharge on it.
  line(f, face, top, 3900, top, 0, 3);
  for (double x = 2300; x <= 3700; x += 200) arrow(f, x, top - 150, x, top - 10);
  line(f, 2300, top - 150, 3700, top - 150);
  label(f, 3760, top - 110, "w");
  label(f, 2000, top - 60, "β", 50);
  // The layer boundary, and each layer's data.
  line(f, face, mid, 3900, mid, 2, 1);
  line(f, face, bottom, 3900, bottom, 2, 1);
  label(f, 2950, (top + mid) / 2 + 30, "γ\\D1 , φ\\D1 , c\\D1");
  label(f, 2950, (mid + bottom) / 2 + 30, "γ\\D2 , φ\\D2 , c\\D2");
  dimension(f, 2750, top + 10, 2750, mid - 10);
  label(f, 2780, (top + mid) / 2 + 30, "h\\D1");
  dimension(f, 2750, mid + 10, 2750, bottom - 10);
  label(f, 2780, (mid + bottom) / 2 + 30, "h\\D2");
  // The pressure diagram pushing on the face.
  const double p[4] = {120, 420, 380, 700};
  line(f, face + p[0], top, face + p[1], mid);
  line(f, face + p[1], mid, face + p[2], mid);
  line(f, face + p[2], mid, face + p[3], bottom);
  line(f, face, top, face + p[0], top);
  line(f, face + p[3], bottom, face, bottom);
  for (double y = top + 120; y < bottom; y += 130) {
    const double t = y < mid ? (y - top) / (mid - top) : (y - mid) / (bottom - mid);
    const double len = y < mid ? p[0] + (p[1] - p[0]) * t : p[2] + (p[3] - p[2]) * t;
    arrow(f, face + len, y, face + 10, y);
  }
  label(f, face + p[1] + 40, mid - 20, "pa\\D1");
  label(f, face + p[3] + 40, bottom - 20, "pa\\D2");
  // The resultant inclined by δ to the normal of the face.
  const double ry = top + (bottom - top) * 0.78;
  arrow(f, face + 1000, ry - 230, face + 40, ry);
  line(f, face + 40, ry, face + 1000, ry, 2, 1);
  label(f, face + 880, ry - 30, "δ", 50);
  label(f, face + 1030, ry - 230, "Pa");
  label(f, face - 150, top + 150, "ψ", 50);
  if (seismic) {
    // The seismic inertia of the wedge and the composite angle θ = arctan k.
    const double cx = 3500, cy = 1050;
    arrow(f, cx, cy - 320, cx, cy);
    arrow(f, cx, cy - 320, cx - 220, cy - 320);
    line(f, cx, cy - 320, cx - 220, cy, 1, 2);
    label(f, cx + 40, cy - 120, "W");
    label(f, cx - 330, cy - 360, "k・W");
    label(f, cx - 80, cy - 40, "θ", 50);
  }
  label(f, face + 60, bottom + 220, seismic ? "主働土圧（地震時）  θ = tan\\U-\\U1 k" : "主働土圧（常時）");
}

// The cohesive wedge of the seismic case: a plane from the foot of the face at the angle ζ,
// the cohesion along it, the weight and the inertia of the wedge.
void cohesive_wedge(Figure& f, bool fixed_angle) {
  const double face = 1500, top = 250, bottom = 1350;
  deck_section(f, face, top, bottom);
  line(f, face, top, 3900, top, 0, 3);
  for (double x = 2200; x <= 3600; x += 200) arrow(f, x, top - 150, x, top - 10);
  line(f, 2200, top - 150, 3600, top - 150);
  label(f, 3660, top - 110, "w");
  // The failure plane at ζ to the horizontal.
  const double run = (bottom - top) / std::tan(50.0 * 3.14159265358979 / 180.0);
  line(f, face, bottom, face + run, top, 0, 3);
  line(f, face, bottom, face + 700, bottom, 2, 1);
  label(f, face + 330, bottom - 60, "ζ", 50);
  // Cohesion along the plane, opposing the slip.
  const double mx = face + run * 0.55, my = bottom - (bottom - top) * 0.55;
  const double ux = run / std::hypot(run, bottom - top), uy = -(bottom - top) / std::hypot(run, bottom - top);
  arrow(f, mx + 60, my + 60, mx + 60 + ux * 250, my + 60 + uy * 250);
  label(f, mx + 150, my + 160, "c");
  // Weight and inertia of the wedge, in its upper part where it is widest.
  const double gx = face + run * 0.4, gy = top + (bottom - top) * 0.35;
  arrow(f, gx, gy - 150, gx, gy + 200);
  arrow(f, gx, gy - 150, gx - 220, gy - 150);
  line(f, gx, gy - 150, gx - 220 * 0.6, gy + 200, 1, 1);
  label(f, gx + 40, gy + 180, "W");
  label(f, gx - 230, gy - 190, "k・W");
  label(f, gx - 62, gy + 120, "θ", 50);  // between the resultant and the weight
  if (fixed_angle) label(f, 2900, 1000, "根号内が負のとき ζ は既定値");
  label(f, face + 60, bottom + 220, "粘性土の主働土圧（地震時）");
}

// The passive side in front of the wall: the active pressure behind, the passive resistance
// in front growing with depth, and the level where the two balance.
void passive_side(Figure& f, bool seismic) {
  const double wall = 2000, ground_back = 200, seabed = 700, toe = 1550;
  line(f, wall - 40, ground_back, wall - 40, toe, 0, 4);
  line(f, wall + 40, ground_back, wall + 40, toe, 0, 4);
  line(f, wall + 40, ground_back, 3900, ground_back, 0, 3);
  line(f, 400, seabed, wall - 40, seabed, 0, 3);
  hatch_below(f, 500, wall - 100, seabed);
  label(f, 3000, ground_back - 40, "背面（主働側）");
  label(f, 600, seabed - 60, "前面（受働側）");
  // Active diagram behind the wall.
  line(f, wall + 40, ground_back, wall + 540, toe);
  line(f, wall + 540, toe, wall + 40, toe);
  for (double y = ground_back + 200; y < toe; y += 200) {
    arrow(f, wall + 40 + 500 * (y - ground_back) / (toe - ground_back), y, wall + 50, y);
  }
  label(f, wall + 580, toe - 20, "pa");
  // Passive diagram in front.
  line(f, wall - 40, seabed, wall - 940, toe);
  line(f, wall - 940, toe, wall - 40, toe);
  for (double y = seabed + 200; y < toe; y += 200) {
    arrow(f, wall - 40 - 900 * (y - seabed) / (toe - seabed), y, wall - 50, y);
  }
  label(f, wall - 1100, toe - 20, "pp");
  // Where pa = pp.
  const double yb = seabed + (toe - seabed) * 0.45;
  line(f, 600, yb, 3600, yb, 3, 1);
  label(f, 2650, yb - 20, "仮想海底面  pa = pp");
  label(f, 700, toe + 150, seismic ? "受働土圧（地震時）  δ は負、θ = tan\\U-\\U1 k" : "受働土圧（常時）  δ は負にとる");
}

// Dynamic water on the front face: the Westergaard parabola from the water surface down to
// the depth drawn, its resultant at 3/5 of the depth; optionally the part above the top of
// the deck taken away, and the check level.
void dynamic_water(Figure& f, int variant) {
  const double face = 2600, water = 300, base = 1500;
  const double check = variant == 0 ? base : 1150;
  const double deck_top = 650;
  // The front face and the water surface.
  line(f, face, 150, face, base + 100, 0, 4);
  line(f, 500, water, face, water, 0, 2);
  f.draw_water_level_mark(800, water);
  label(f, 880, water - 60, "L.W.L.");
  line(f, 500, base, face, base, 0, 3);
  hatch_below(f, 600, face - 100, base);
  // p = 7/8 kh γw √(H s), drawn to the left of the face.
  const double pmax = 900;
  double prev_x = face, prev_y = water;
  for (int i = 1; i <= 40; ++i) {
    const double s = (check - water) * i / 40.0;
    const double x = face - pmax * std::sqrt(s / (base - water));
    line(f, prev_x, prev_y, x, water + s);
    prev_x = x;
    prev_y = water + s;
  }
  line(f, prev_x, prev_y, face, prev_y);
  // The depth and the resultant, which stands apart from the pressure arrows.
  const double hg = water + 0.6 * (check - water);
  for (double y = water + 150; y < check; y += 150) {
    if (std::fabs(y - hg) < 70) continue;
    arrow(f, face - pmax * std::sqrt((y - water) / (base - water)), y, face - 10, y);
  }
  label(f, prev_x - 140, prev_y + 95, "p");  // its tail clear of the hatching
  dimension(f, face + 250, water, face + 250, base);
  label(f, face + 290, (water + base) / 2, "H");
  dimension(f, face + 600, water, face + 600, check);
  label(f, face + 640, (water + check) / 2 + 100, "y");
  arrow(f, face - 700, hg, face - 20, hg);
  label(f, face - 840, hg - 20, "P");
  if (variant == 0) {
    dimension(f, face + 950, water, face + 950, hg);
    label(f, face + 990, (water + hg) / 2, "hg = 3/5・y");
    label(f, 600, base + 200, "動水圧  p = 7/8・kh・γw・√(H・y)");
    return;
  }
  // The check level and the arm of the resultant above it.
  line(f, face - 1300, check, face + 1000, check, 3, 1);
  label(f, face + 1050, check + 20, "検討点");
  dimension(f, face + 950, hg, face + 950, check);
  label(f, face + 990, (hg + check) / 2 + 20, "a");
  if (variant == 2) {
    // The part above the top of the deck acts on no part of the structure.
    line(f, face - 1300, deck_top, face + 1000, deck_top, 2, 1);
    label(f, face + 1050, deck_top + 20, "天端");
    const double xp = face - pmax * std::sqrt((deck_top - water) / (base - water));
    label(f, xp - 180, deck_top - 20, "p'");
    const double hg2 = water + 0.6 * (deck_top - water);
    arrow(f, face - 450, hg2, face - 20, hg2);
    label(f, face - 580, hg2 + 20, "P'");
    dimension(f, face + 1300, hg2, face + 1300, check);
    label(f, face + 1340, hg2 + 80, "a'+(c−y)");
    label(f, 600, base + 200, "天端より上の部分 P' を差し引く");
  } else {
    label(f, 600, base + 200, "検討点までの動水圧");
  }
}

constexpr int sketch_lines = 18;

const Registrar r1{"JO_GDTS1.PZK", "主働土圧の説明図（常時）", sketch_lines,
                   [](Figure& f) { active_pressure(f, false); }};
const Registrar r2{"JS_GDTS1.PZK", "主働土圧の説明図（地震時）", sketch_lines,
                   [](Figure& f) { active_pressure(f, true); }};
const Registrar r3{"JS_GDTS2.PZK", "粘性土の崩壊面（地震時）", sketch_lines,
                   [](Figure& f) { cohesive_wedge(f, false); }};
const Registrar r4{"JS_GDTS3.PZK", "粘性土の崩壊面（地震時）", sketch_lines,
                   [](Figure& f) { cohesive_wedge(f, true); }};
const Registrar r5{"JO_GDTJ.PZK", "受働土圧の説明図（常時）", sketch_lines,
                   [](Figure& f) { passive_side(f, false); }};
const Registrar r6{"JS_GDTJ.PZK", "受働土圧の説明図（地震時）", sketch_lines,
                   [](Figure& f) { passive_side(f, true); }};
const Registrar r7{"PG_DSUI.PZK", "動水圧の分布", sketch_lines, [](Figure& f) { dynamic_water(f, 0); }};
const Registrar r8{"PG_DSUI1.PZK", "検討点までの動水圧", sketch_lines,
                   [](Figure& f) { dynamic_water(f, 1); }};
const Registrar r9{"PG_DSUI2.PZK", "天端より上を除く動水圧", sketch_lines,
                   [](Figure& f) { dynamic_water(f, 2); }};

}  // namespace
}  // namespace krq::fixed_figures
