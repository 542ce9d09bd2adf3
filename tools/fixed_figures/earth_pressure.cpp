// Explanatory sketches of the earth-pressure chapters: the sheet-pile wall with the sea on the
// left and the backfill on the right, the sliding wedges behind and in front of the wall, the
// forces on a wedge and the pressures on the wall, labelled with the symbols of the formulas
// printed above each sketch.
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>
#include <vector>

#include "sketch.hpp"

namespace krq::fixed_figures {
namespace {

constexpr double deg = std::numbers::pi / 180.0;
constexpr int text_size = 70;

// A sketch with its labels' boxes, so that a label is never set over another.
class Pen {
 public:
  Pen(const std::filesystem::path& folder, const char* name, const char* caption, int lines)
      : f_(name, caption, lines, report::Figure::SizeGap::one_blank, folder) {}

  void line(double x1, double y1, double x2, double y2, int width = 2, int style = 0) {
    f_.line_cmd(x1, y1, x2, y2, style, width);
  }
  void arrow(double x1, double y1, double x2, double y2, int both = 1) {
    f_.arrow(x1, y1, x2, y2, 30, 14, both);
  }
  // Text with its baseline starting at (x, y); "\D" lowers the next character.
  void label(double x, double y, std::string_view text, int size = text_size) {
    f_.text(x, y, size, size, 0, 2, text);
  }
  // A polyline approximating the arc of radius r about (cx, cy) from angle a1 to a2
  // (degrees, counter-clockwise as seen on the page, y downward).
  void arc(double cx, double cy, double r, double a1, double a2) {
    const int steps = 8;
    for (int i = 0; i < steps; ++i) {
      const double t1 = (a1 + (a2 - a1) * i / steps) * deg;
      const double t2 = (a1 + (a2 - a1) * (i + 1) / steps) * deg;
      line(cx + r * std::cos(t1), cy - r * std::sin(t1), cx + r * std::cos(t2),
           cy - r * std::sin(t2), 1);
    }
  }
  // A ground or seabed line with short hatching below it.
  void ground(double x1, double y1, double x2, double y2) {
    line(x1, y1, x2, y2, 3);
    const double len = std::hypot(x2 - x1, y2 - y1);
    const int n = static_cast<int>(len / 120.0);
    for (int i = 0; i <= n; ++i) {
      const double t = n > 0 ? static_cast<double>(i) / n : 0.0;
      const double x = x1 + (x2 - x1) * t, y = y1 + (y2 - y1) * t;
      line(x, y, x - 50, y + 60, 1);
    }
  }
  // The water-level mark: a triangle on its apex at the level and two short rules below.
  void water_level(double x, double y, std::string_view name) {
    line(x - 40, y - 60, x + 40, y - 60, 1);
    line(x - 40, y - 60, x, y, 1);
    line(x + 40, y - 60, x, y, 1);
    line(x - 60, y + 25, x + 60, y + 25, 1);
    line(x - 35, y + 50, x + 35, y + 50, 1);
    label(x + 70, y - 15, name, 60);
  }
  // Vertical dimension line with its two ends and a label to its right.
  void dimension(double x, double y1, double y2, std::string_view text) {
    arrow(x, (y1 + y2) / 2, x, y1);
    arrow(x, (y1 + y2) / 2, x, y2);
    line(x - 40, y1, x + 40, y1, 1);
    line(x - 40, y2, x + 40, y2, 1);
    label(x + 30, (y1 + y2) / 2 + 35, text);
  }
  void legend(double x, double y, const std::vector<std::string_view>& lines) {
    double at = y;
    for (std::string_view l : lines) {
      label(x, at, l, 60);
      at += 85.0;
    }
  }
  ~Pen() { f_.close(); }

 private:
  report::Figure f_;
};

// Geometry shared by the sketches (figure units, y downward).
constexpr double wall_x = 2000;
constexpr double wall_top = 250;
constexpr double wall_toe = 1950;
constexpr double ground_y = 520;   // land-side ground at the wall
constexpr double seabed_y = 1250;  // design seabed
constexpr double water_y = 760;    // L.W.L.

void wall(Pen& p) {
  p.line(wall_x, wall_top, wall_x, wall_toe, 6);
  p.label(wall_x - 330, wall_top + 60, "矢板壁", 60);
}

void sea_side(Pen& p, bool water) {
  p.ground(700, seabed_y, wall_x, seabed_y);
  p.label(720, seabed_y - 30, "設計海底面", 60);
  if (water) {
    p.line(400, water_y, wall_x, water_y, 1, 1);
    p.water_level(1500, water_y, "L.W.L.");
  }
}

// The land-side ground, inclined by β, with the surcharge w on it.
double ground_at(double x) { return ground_y - (x - wall_x) * std::tan(6.0 * deg); }

void land_side(Pen& p, bool surcharge) {
  p.ground(wall_x, ground_y, 4450, ground_at(4450));
  // β: between the ground and a level line from the wall top of the ground.
  p.line(3950, ground_at(3950), 4450, ground_at(3950), 1, 2);
  p.arc(3950, ground_at(3950), 400, 0, 6);
  p.label(4280, ground_at(3950) + 115, "β");
  if (surcharge) {
    for (double x = 2900; x <= 3860; x += 240) p.arrow(x, ground_at(x) - 200, x, ground_at(x) - 10);
    p.line(2900, ground_at(2900) - 200, 3860, ground_at(3860) - 200, 1);
    p.label(3200, ground_at(3200) - 240, "w");
  }
}

// The active wedge: from the wall at depth `foot` up to the ground at the angle ζ.
struct Wedge {
  double foot_y, top_x, top_y;
};

Wedge active_wedge(Pen& p, double foot_y, double zeta_deg) {
  const double dx = (foot_y - ground_y) / std::tan(zeta_deg * deg);
  Wedge w{foot_y, wall_x + dx, ground_at(wall_x + dx)};
  p.line(wall_x, foot_y, w.top_x, w.top_y, 2, 1);
  // ζ at the upper end, between the plane and a level line toward the wall.
  p.line(w.top_x - 420, w.top_y, w.top_x, w.top_y, 1, 2);
  p.arc(w.top_x, w.top_y, 330, 180, 180 + zeta_deg);
  const double mid = (180 + zeta_deg / 2) * deg;
  p.label(w.top_x + 400 * std::cos(mid) - 40, w.top_y - 400 * std::sin(mid) + 30, "ζ");
  return w;
}

// Horizontal pressure arrows onto the wall growing with depth: from the right (land side)
// or from the left (sea side); the envelope joins their tails.
void pressure(Pen& p, double y1, double y2, double l1, double l2, bool from_right) {
  const int n = 6;
  double px = 0, py = 0;
  for (int i = 0; i <= n; ++i) {
    const double y = y1 + (y2 - y1) * i / n;
    const double l = l1 + (l2 - l1) * i / n;
    const double tail = from_right ? wall_x + l : wall_x - l;
    if (l > 40) p.arrow(tail, y, from_right ? wall_x + 8 : wall_x - 8, y);
    if (i > 0) p.line(px, py, tail, y, 2);
    px = tail;
    py = y;
  }
}

void legend_active(Pen& p, bool seismic) {
  std::vector<std::string_view> l = {"β：地表面の傾斜角", "δ：壁面摩擦角", "ψ：壁面の傾斜角",
                                     "ζ：崩壊角", "w：上載荷重"};
  if (seismic) l.push_back("θ：地震合成角 tan\\U-\\U1 k");
  p.legend(120, 300, l);
}

// The wall friction: the resultant on the wall inclined by δ below the normal.
void friction(Pen& p, double y, double len, bool from_right) {
  const double dx = len * std::cos(15 * deg), dy = len * std::sin(15 * deg);
  if (from_right) {
    p.arrow(wall_x + dx, y - dy, wall_x + 10, y);
    p.line(wall_x, y, wall_x + len, y, 1, 2);
    p.label(wall_x + len + 30, y - 10, "δ");
  } else {
    p.arrow(wall_x - dx, y - dy, wall_x - 10, y);
    p.line(wall_x - len, y, wall_x, y, 1, 2);
    p.label(wall_x - len - 110, y - 10, "δ");
  }
}

// ---- the conditions of the normal case: both wedges and both pressures
void draw_jo_dts1(const std::filesystem::path& folder) {
  Pen p(folder, "JO_DTS1.PZK", "土圧の計算条件", 21);
  wall(p);
  sea_side(p, true);
  land_side(p, true);
  active_wedge(p, 1450, 45);
  pressure(p, ground_y + 20, 1450, 0, 420, true);
  p.label(wall_x + 440, 1500, "p\\Da");
  friction(p, 1050, 560, true);
  p.label(3300, 1150, "砂質土：γ, φ");
  p.label(3300, 1260, "粘性土：γ, c");
  p.dimension(4250, ground_at(4250), 1450, "Σγh");
  pressure(p, seabed_y + 20, wall_toe - 20, 0, 600, false);
  p.label(wall_x - 760, 1900, "p\\Dp");
  p.label(700, 1550, "受働側", 60);
  p.label(3600, 1700, "主働側", 60);
  legend_active(p, false);
}

// A wedge with its forces: weight W at the centroid, the seismic force kW, the reaction R on
// the failure plane inclined by φ from its normal, the cohesion C along the plane, with θ
// between W and the resultant of W and kW. toward: −1 when the wedge leans on the wall from
// the right (active), +1 from the left (passive); kW acts toward the sea, to the left.
void wedge_forces(Pen& p, double foot_y, double top_x, double top_y, double zeta_deg,
                  bool seismic, bool cohesion, double toward) {
  const double cx = (wall_x + wall_x + top_x) / 3, cy = (foot_y + ground_y + top_y) / 3;
  const double ay = cy - 200;
  p.arrow(cx, ay, cx, ay + 400);
  p.label(cx + 30, ay + 400, "W");
  if (seismic) {
    p.arrow(cx, ay, cx - 230, ay);
    p.label(cx - 250, ay + 90, "kW", 60);
    p.line(cx, ay, cx - 400 * std::tan(15 * deg), ay + 400, 1, 1);
    p.arc(cx, ay, 300, 255, 270);
    p.label(cx - 170, ay + 330, "θ", 60);
  }
  const double z = zeta_deg * deg;
  // Along the plane upward and its normal into the wedge, on the page (y downward).
  const double ex = -toward * std::cos(z), ey = -std::sin(z);
  const double nx = toward * std::sin(z), ny = -std::cos(z);
  const double mx = (wall_x + top_x) / 2, my = (foot_y + top_y) / 2;
  const double phi = 30 * deg;
  const double rx = std::cos(phi) * nx + std::sin(phi) * ex;
  const double ry = std::cos(phi) * ny + std::sin(phi) * ey;
  p.arrow(mx - 380 * rx, my - 380 * ry, mx, my);
  p.label(mx - 380 * rx + (toward < 0 ? 40 : -110), my - 380 * ry + 60, "R");
  if (cohesion) {
    const double bx = mx + 70 * nx + 120 * ex, by = my + 70 * ny + 120 * ey;
    p.arrow(bx, by, bx + 330 * ex, by + 330 * ey);
    p.label(bx + 330 * ex + 180, by + 330 * ey + 60, "C = c・L", 60);
  }
}

void draw_js_dts1(const std::filesystem::path& folder) {
  Pen p(folder, "JS_DTS1.PZK", "地震時土圧の計算条件", 21);
  wall(p);
  sea_side(p, true);
  land_side(p, true);
  const Wedge w = active_wedge(p, 1450, 42);
  wedge_forces(p, w.foot_y, w.top_x, w.top_y, 42, true, false, -1);
  friction(p, 1250, 420, true);
  p.label(wall_x + 30, 1530, "P\\Da", 70);
  pressure(p, seabed_y + 20, wall_toe - 20, 0, 600, false);
  p.label(wall_x - 760, 1900, "p\\Dp");
  p.label(3500, 1700, "砂質土：γ, φ, k", 60);
  legend_active(p, true);
}

void cohesive_wedge(const std::filesystem::path& folder, const char* name, const char* caption,
                    const char* note) {
  Pen p(folder, name, caption, 21);
  wall(p);
  sea_side(p, true);
  land_side(p, true);
  const Wedge w = active_wedge(p, 1450, 42);
  wedge_forces(p, w.foot_y, w.top_x, w.top_y, 42, true, true, -1);
  friction(p, 1250, 420, true);
  p.label(wall_x + 30, 1530, "P\\Da", 70);
  p.label(3300, 1700, "粘性土：γ, c, k", 60);
  p.label(120, 1800, note, 60);
  legend_active(p, true);
}

void draw_js_dts2(const std::filesystem::path& folder) {
  cohesive_wedge(folder, "JS_DTS2.PZK", "粘性土の地震時土圧", "c：粘着力  L：崩壊面の長さ");
}
void draw_js_dts3(const std::filesystem::path& folder) {
  cohesive_wedge(folder, "JS_DTS3.PZK", "粘性土の地震時土圧 (式－１)", "c：粘着力  L：崩壊面の長さ");
}
void draw_js_dts11(const std::filesystem::path& folder) {
  Pen p(folder, "JS_DTS11.PZK", "岡部の式による崩壊角", 15);
  // The force polygon of the cohesive wedge: W down, kW across, their resultant at θ,
  // the cohesion along the plane, closing with the reaction.
  const double ox = 1300, oy = 250;
  p.arrow(ox, oy, ox, oy + 900);
  p.label(ox - 130, oy + 500, "W");
  p.arrow(ox, oy + 900, ox + 420, oy + 900);
  p.label(ox + 150, oy + 1000, "kW");
  p.line(ox, oy, ox + 420, oy + 900, 2, 1);
  p.arc(ox, oy, 300, 270, 295);
  p.label(ox + 40, oy + 400, "θ");
  // The wedge beside it.
  const double bx = 2700, by = 1200;
  p.line(bx, 250, bx, by, 6);
  p.ground(bx, 250, 4400, 250);
  p.line(bx, by, bx + 700, 250, 2, 1);
  p.line(bx, by, bx + 600, by, 1, 2);
  p.arc(bx, by, 420, 0, 54);
  p.label(bx + 440, by - 60, "ζ");
  p.arrow(bx + 420, by - 570, bx + 200, by - 270);
  p.label(bx + 570, by - 600, "C = c・L");
  p.label(bx + 1050, 700, "Σγh + w");
  p.label(200, 1420, "ζ = { π/2 － tan\\U-\\U1( sinθ / √(A\\U2 － sin\\U2θ) ) } / 2", 60);
}

// ---- the passive wedge in front of the wall, below the seabed: drawn larger than in the
// conditions sketch, the seabed high in the box
void passive(const std::filesystem::path& folder, const char* name, const char* caption,
             bool seismic) {
  Pen p(folder, name, caption, 21);
  const double bed = 700, foot = 1900, zeta = 35;
  p.line(wall_x, 150, wall_x, 2000, 6);
  p.label(wall_x - 330, 210, "矢板壁", 60);
  p.ground(wall_x, 300, 4450, 300);
  p.line(200, 400, wall_x, 400, 1, 1);
  p.water_level(900, 400, "L.W.L.");
  p.ground(200, bed, wall_x, bed);
  p.label(300, bed - 30, "設計海底面", 60);
  const double tx = wall_x - (foot - bed) / std::tan(zeta * deg);
  p.line(wall_x, foot, tx, bed, 2, 1);
  p.line(tx, bed, tx + 420, bed, 1, 2);
  p.arc(tx, bed, 330, -zeta, 0);
  p.label(tx + 360, bed + 125, "ζ");
  pressure(p, bed + 20, foot, 0, 450, false);
  p.label(wall_x - 600, foot + 90, "p\\Dp");
  const double fy = 1250, fl = 480;
  p.arrow(wall_x - fl * std::cos(15 * deg), fy - fl * std::sin(15 * deg), wall_x - 10, fy);
  p.line(wall_x - fl, fy, wall_x, fy, 1, 2);
  p.label(wall_x - fl - 110, fy - 10, "δ");
  const double cx = 1100, cy = 1000;
  p.arrow(cx, cy, cx, cy + 260);
  p.label(cx + 30, cy + 260, "W");
  if (seismic) {
    p.arrow(cx, cy, cx - 230, cy);
    p.label(cx - 340, cy - 20, "kW", 60);
    p.line(cx, cy, cx - 260 * std::tan(15 * deg), cy + 260, 1, 1);
    p.arc(cx, cy, 200, 255, 270);
    p.label(cx - 115, cy + 120, "θ", 60);
  }
  p.dimension(wall_x + 250, bed, foot, "Σγh");
  p.label(300, 1600, seismic ? "受働側：γ, φ, c, k" : "受働側：γ, φ, c", 60);
  std::vector<std::string_view> l = {"β：海底面の傾斜角", "δ：壁面摩擦角 (受働側は負)",
                                     "ζ：受働崩壊角"};
  if (seismic) l.push_back("θ：地震合成角 tan\\U-\\U1 k");
  p.legend(2700, 800, l);
}

void draw_jo_dtj(const std::filesystem::path& folder) {
  passive(folder, "JO_DTJ.PZK", "受働土圧", false);
}
void draw_js_dtj(const std::filesystem::path& folder) {
  passive(folder, "JS_DTJ.PZK", "地震時受働土圧", true);
}

// ---- dynamic water pressure in front of the wall: zero at the L.W.L., growing with the
// square root of the depth down to the seabed
void draw_dosui_b1(const std::filesystem::path& folder) {
  Pen p(folder, "DOSUI_B1.PZK", "動水圧", 22);
  const double top = 350, bottom = 1550, x = 3000;
  p.line(x, 150, x, 1750, 6);
  p.ground(x - 2200, bottom, x, bottom);
  p.ground(x, 450, 4450, 450);
  p.line(x - 2400, top, x, top, 1, 1);
  p.water_level(900, top, "L.W.L.");
  const double peak = 900;
  double px = x, py = top;
  for (int i = 1; i <= 12; ++i) {
    const double y = top + (bottom - top) * i / 12.0;
    const double l = peak * std::sqrt(static_cast<double>(i) / 12.0);
    if (i % 2 == 0) p.arrow(x, y, x - l + 10, y);
    p.line(px, py, x - l, y, 2);
    px = x - l;
    py = y;
  }
  p.label(x - peak - 300, bottom - 140, "p\\Dd\\Dw");
  p.dimension(x + 250, top, bottom, "H");
  p.dimension(x - 1900, top, top + 700, "y");
  p.label(1000, bottom + 150, "設計海底面", 60);
  p.label(x + 500, 1000, "p\\Dd\\Dw = 7/8・k・γ\\Dw・√(H・y)", 60);
  // The column heads of the table that follows the sketch, set as the page sets text: one
  // column 50 units across, one line 100 down; the units stand 140 under the symbols, so
  // that the lowered w of γw and pdw stays clear of the raised exponents under them.
  const char* const head[] = {
      "  ───────────────────────",
      "    深さ y  水深 H  震度 k       γ\\Dw       p\\Dd\\Dw",
      "       (m)     (m)           (kN/m\\U3)   (kN/m\\U2)",
      "  ───────────────────────"};
  const double baseline[] = {1850, 1950, 2090, 2190};
  for (std::size_t i = 0; i < 4; ++i) p.label(0, baseline[i], head[i], 100);
}

Registrar r1{"JO_DTS1.PZK", draw_jo_dts1};
Registrar r2{"JS_DTS1.PZK", draw_js_dts1};
Registrar r3{"JS_DTS2.PZK", draw_js_dts2};
Registrar r4{"JS_DTS3.PZK", draw_js_dts3};
Registrar r5{"JS_DTS11.PZK", draw_js_dts11};
Registrar r6{"JO_DTJ.PZK", draw_jo_dtj};
Registrar r7{"JS_DTJ.PZK", draw_js_dtj};
Registrar r8{"DOSUI_B1.PZK", draw_dosui_b1};

}  // namespace
}  // namespace krq::fixed_figures
