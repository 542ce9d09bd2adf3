// Sketches of the pile-reaction report: the characteristic value β and its mean over the
// piles' active length, the embedment length, the axial bearing capacity of driven,
// inner-excavation and embedded piles (steel pipe and H-section), the negative skin
// friction of a settling layer, and the pile head embedded in the footing.
#include <string>
#include <string_view>

#include "krq/platform/cp932.hpp"
#include "sketch.hpp"

namespace krq::fixed_figures {
namespace {

// The printed width of a text: a CP932 byte takes half the box of a full-width character
// (the texts set by their centre or end carry no raising or lowering marks).
int text_units(std::string_view utf8, int size) {
  return static_cast<int>(platform::cp932_width(utf8)) * size / 2;
}

constexpr int text_size = 80;

struct Pen {
  report::Figure& f;

  void line(int x1, int y1, int x2, int y2, int width = 2, int style = 0) {
    f.line_cmd(x1, y1, x2, y2, style, width);
  }
  void dashed(int x1, int y1, int x2, int y2) { line(x1, y1, x2, y2, 1, 1); }
  // Text with its baseline at y, starting at x.
  void text(int x, int y, std::string_view s, int size = text_size) { f.text(x, y, size, size, 0, 2, s); }
  // Text centred on x.
  void centred(int x, int y, std::string_view s, int size = text_size) {
    text(x - text_units(s, size) / 2, y, s, size);
  }
  // Text ending at x.
  void right(int x, int y, std::string_view s, int size = text_size) {
    text(x - text_units(s, size), y, s, size);
  }
  void arrow(int x1, int y1, int x2, int y2) { f.arrow(x1, y1, x2, y2, 60, 25, 1); }
  // Ground or layer boundary: a heavy line with short hatching under it.
  void ground(int x1, int x2, int y, int gap_from = 0, int gap_to = 0) {
    auto piece = [&](int a, int b) {
      if (b <= a) return;
      line(a, y, b, y, 3);
      for (int x = a + 60; x + 20 <= b; x += 120) line(x, y, x - 50, y + 50, 1);
    };
    if (gap_to > gap_from) {
      piece(x1, gap_from);
      piece(gap_to, x2);
    } else {
      piece(x1, x2);
    }
  }
  // A layer boundary crossed by the pile: dashed on both sides.
  void boundary(int x1, int x2, int y, int gap_from, int gap_to) {
    dashed(x1, y, gap_from, y);
    dashed(gap_to, y, x2, y);
  }
  // Vertical dimension at x from y1 to y2 with extension ticks; label right of it.
  void dim_v(int x, int y1, int y2, std::string_view label, bool label_left = false) {
    line(x - 40, y1, x + 40, y1, 1);
    line(x - 40, y2, x + 40, y2, 1);
    f.arrow(x, y1, x, y2, 50, 20, 2);
    const int mid = (y1 + y2) / 2 + text_size / 2;
    if (label_left) right(x - 40, mid, label);
    else text(x + 40, mid, label);
  }
  // Horizontal dimension at y from x1 to x2; label centred under it.
  void dim_h(int y, int x1, int x2, std::string_view label) {
    line(x1, y - 40, x1, y + 40, 1);
    line(x2, y - 40, x2, y + 40, 1);
    f.arrow(x1, y, x2, y, 50, 20, 2);
    centred((x1 + x2) / 2, y + 40 + text_size, label);
  }
};

// The pile of a sketch: a steel pipe seen from the side, centre x, half width hw.
struct PileShape {
  int x = 1400;
  int hw = 110;
  int head = 200;
  int tip = 1450;
  int left() const { return x - hw; }
  int right() const { return x + hw; }
};

void draw_pile(Pen& p, const PileShape& s, bool open_tip = true) {
  p.line(s.left(), s.head, s.left(), s.tip, 3);
  p.line(s.right(), s.head, s.right(), s.tip, 3);
  p.line(s.left(), s.head, s.right(), s.head, 3);
  // A pipe's tip stays open; a closed or plugged tip is drawn with a heavy line.
  p.line(s.left(), s.tip, s.right(), s.tip, open_tip ? 1 : 4);
}

// Skin friction along one side: short arrows, pointing up (resistance) or down (drag).
void friction_arrows(Pen& p, int x, int y1, int y2, bool up, int step = 130) {
  for (int y = y1 + 60; y + 100 <= y2; y += step) {
    if (up) p.arrow(x, y + 100, x, y);
    else p.arrow(x, y, x, y + 100);
  }
}

// The slip layer coated on the pile over the settling layer.
void slip_coating(Pen& p, const PileShape& s, int y1, int y2) {
  for (int y = y1; y + 60 <= y2; y += 60) {
    p.line(s.left() - 30, y, s.left(), y + 60, 1);
    p.line(s.right(), y, s.right() + 30, y + 60, 1);
  }
  p.line(s.left() - 30, y1, s.left() - 30, y2, 1);
  p.line(s.right() + 30, y1, s.right() + 30, y2, 1);
}

// The H-section seen from above, centred on (cx, cy): flanges B wide, web H deep.
void h_section(Pen& p, int cx, int cy, bool perimeter) {
  const int b = 180, h = 180, tf = 30, tw = 24;
  p.line(cx - b, cy - h, cx + b, cy - h, 3);
  p.line(cx - b, cy - h + tf, cx + b, cy - h + tf, 2);
  p.line(cx - b, cy + h, cx + b, cy + h, 3);
  p.line(cx - b, cy + h - tf, cx + b, cy + h - tf, 2);
  p.line(cx - tw / 2, cy - h + tf, cx - tw / 2, cy + h - tf, 2);
  p.line(cx + tw / 2, cy - h + tf, cx + tw / 2, cy + h - tf, 2);
  p.line(cx - b, cy - h, cx - b, cy - h + tf, 2);
  p.line(cx + b, cy - h, cx + b, cy - h + tf, 2);
  p.line(cx - b, cy + h, cx - b, cy + h - tf, 2);
  p.line(cx + b, cy + h, cx + b, cy + h - tf, 2);
  if (perimeter) {
    // The closed perimeter round the section: the soil plug between the flanges.
    p.dashed(cx - b - 40, cy - h - 40, cx + b + 40, cy - h - 40);
    p.dashed(cx + b + 40, cy - h - 40, cx + b + 40, cy + h + 40);
    p.dashed(cx + b + 40, cy + h + 40, cx - b - 40, cy + h + 40);
    p.dashed(cx - b - 40, cy + h + 40, cx - b - 40, cy - h - 40);
  }
  p.dim_h(cy + h + 130, cx - b, cx + b, "Ｂ");
  p.dim_v(cx - b - 150, cy - h, cy + h, "Ｈ", true);
}

// ---- axial bearing capacity ----

enum class Tip { sand, clay, sand_mean, embedded };

struct BearingSketch {
  bool pull = false;
  bool h_pile = false;
  bool coated = false;
  bool weight = false;
  Tip tip = Tip::sand;
  const char* perimeter = "Ｕ";
};

void draw_bearing(report::Figure& fig, const BearingSketch& b) {
  Pen p{fig};
  PileShape s;
  s.x = 1500;
  s.head = 150;
  s.tip = 1350;
  const int seabed = 350, b1 = 700, b2 = 1000;
  p.ground(400, 2600, seabed, s.left(), s.right());
  p.right(1000, seabed - 40, "海底面");
  p.boundary(400, 2600, b1, s.left(), s.right());
  p.boundary(400, 2600, b2, s.left(), s.right());
  draw_pile(p, s, !(b.h_pile || b.tip == Tip::embedded));
  // Layers: the sum of the skin friction runs over every layer along the pile.
  p.text(450, (seabed + b1) / 2 + 40, "砂質土 Ｎi");
  p.text(450, (b1 + b2) / 2 + 40, "粘性土 ci");
  p.text(450, b2 + 220, b.tip == Tip::clay ? "支持層 c" : "支持層 Ｎ");
  p.dim_v(2000, seabed, b1, "Ｌi");
  p.dim_v(2000, b1, b2, "Ｌi+1");
  p.dim_v(2000, b2, s.tip, "Ｌ");
  if (b.coated) {
    slip_coating(p, s, seabed, b1);
    p.text(2400, seabed + 150, "スリップレイヤー");
    p.text(2400, seabed + 270, "τi・Ｌi");
  }
  // Skin friction resists the load: upward on the pile, on both faces.
  const bool up = !b.pull;
  friction_arrows(p, s.left() - 120, seabed, s.tip, up, 150);
  friction_arrows(p, s.right() + 120, seabed, s.tip, up, 150);
  if (b.pull) {
    // Pulled: the friction acts downward, the weight of the pile helps.
    p.arrow(s.x, s.head - 10, s.x, 10);
    p.text(s.x + 60, 80, "Ｒa (引抜き)");
    if (b.weight) {
      p.arrow(s.x, 520, s.x, 720);
      p.text(s.x - 70, 480, "Ｗ");
    }
  } else {
    p.arrow(s.x, 10, s.x, s.head - 10);
    p.text(s.x + 60, 80, "Ｒa");
    p.arrow(s.x, s.tip + 230, s.x, s.tip + 20);
    p.text(s.x + 60, s.tip + 200, "qd・Ａ");
    if (b.weight) {
      p.arrow(s.x, 520, s.x, 720);
      p.text(s.x - 70, 480, "Ｗ");
    }
  }
  if (b.tip == Tip::sand_mean) {
    // The tip N: N1 at the tip, N2 the mean over 4D above it.
    p.dim_v(1050, s.tip - 320, s.tip, "4Ｄ", true);
    p.text(2400, 1400, "Ｎm = (Ｎ1 + Ｎ2) / 2");
    p.text(2400, 1510, "Ｎ1 : 先端のＮ値");
    p.text(2400, 1620, "Ｎ2 : 先端から上 4Ｄ の平均Ｎ値");
  } else if (b.tip == Tip::embedded) {
    p.text(2400, 1400, "qd = 200・Ｎ・η");
    p.text(2400, 1510, "η : 先端の閉塞効果");
  }
  // Section: the area and the perimeter.
  if (b.h_pile) {
    h_section(p, 3700, 550, true);
    p.text(3200, 1150, "Ａ, Ｕ : 外周で囲む");
  } else {
    p.line(3500, 550, 3900, 550, 1, 3);
    p.line(3700, 350, 3700, 750, 1, 3);
    // A circle drawn as a polygon of 24 sides.
    int px = 3700 + 180, py = 550;
    for (int k = 1; k <= 24; ++k) {
      static const double c[25] = {1.0,       0.965926,  0.866025,  0.707107,  0.5,
                                   0.258819,  0.0,       -0.258819, -0.5,      -0.707107,
                                   -0.866025, -0.965926, -1.0,      -0.965926, -0.866025,
                                   -0.707107, -0.5,      -0.258819, 0.0,       0.258819,
                                   0.5,       0.707107,  0.866025,  0.965926,  1.0};
      const int nx = 3700 + static_cast<int>(180 * c[k]);
      const int ny = 550 + static_cast<int>(180 * c[(k + 18) % 24]);
      p.line(px, py, nx, ny, 3);
      px = nx;
      py = ny;
    }
    p.dim_h(820, 3520, 3880, "Ｄ");
    p.text(3250, 1100, std::string("Ａ = π・Ｄ\\U2 / 4"));
    p.text(3250, 1220, std::string(b.perimeter) + " = π・Ｄ");
  }
}

// ---- negative skin friction ----

struct FrictionSketch {
  const char* perimeter = "Ｕ";
  bool coated = false;
  bool clay_tip = false;
  bool embedded = false;
  bool table = false;  // the per-pile page: the layer numbers of the table
};

void draw_neg_friction(report::Figure& fig, const FrictionSketch& n) {
  Pen p{fig};
  PileShape s;
  s.x = 1500;
  s.head = 150;
  s.tip = 1350;
  const int ground = 350, neutral = 850, bearing = 1050;
  p.ground(400, 2600, ground, s.left(), s.right());
  p.right(1000, ground - 40, "地表面");
  p.boundary(400, 2600, bearing, s.left(), s.right());
  draw_pile(p, s, !n.embedded);
  p.text(450, 560, "圧密沈下層");
  p.text(450, 680, n.table ? "No.1 .. i" : "Ｎi , ci");
  p.text(450, bearing + 220, n.clay_tip ? "支持層 (粘性土)" : "支持層 (砂質土)");
  p.dim_v(2000, ground, neutral, "Ｌi");
  p.dim_v(2000, bearing, s.tip, "Ｌ");
  // The settling soil drags the pile down: the negative friction.
  friction_arrows(p, s.left() - 120, ground, neutral, false, 140);
  friction_arrows(p, s.right() + 120, ground, neutral, false, 140);
  p.right(s.left() - 180, ground + 140, "Ｐnf");
  // The bearing layer resists by skin friction and tip resistance.
  friction_arrows(p, s.left() - 120, bearing, s.tip, true, 140);
  friction_arrows(p, s.right() + 120, bearing, s.tip, true, 140);
  p.arrow(s.x, s.tip + 230, s.x, s.tip + 20);
  p.text(s.x + 60, s.tip + 200, n.embedded ? "qd・Ａ (qd = 200・Ｎ・η)" : "qd・Ａ");
  p.arrow(s.x, 10, s.x, s.head - 10);
  p.text(s.x + 60, 80, "Ｒa");
  if (n.coated) {
    slip_coating(p, s, ground, neutral);
    p.text(2400, 500, "スリップレイヤー : τ・Ｌi");  // clear of the ground's hatching above
  }
  p.text(2400, bearing + 100, "Ｒu' : 支持層内の極限支持力");
  p.text(2400, bearing + 220, n.clay_tip ? "c・Ｌ" : (n.embedded ? "2・Ｎ・Ｌ" : "Ｎ・Ｌ"));
  p.text(2400, 620, std::string(n.perimeter) + " : 杭の周長 π・Ｄ");
  p.text(2400, 740, "中立点以浅に負の周面摩擦");
  p.dashed(s.left() - 300, neutral, s.right() + 300, neutral);
}

// ---- characteristic value β and the embedment length ----

void draw_beta(report::Figure& fig) {
  Pen p{fig};
  PileShape s;
  s.x = 1300;
  s.head = 100;
  s.tip = 1400;
  const int ground = 400;
  p.ground(500, 2300, ground, s.left(), s.right());
  p.right(800, ground - 40, "地表面");
  p.boundary(500, 2300, 700, s.left(), s.right());
  p.boundary(500, 2300, 1000, s.left(), s.right());
  draw_pile(p, s);
  p.dim_v(1700, s.head, ground, "ｈ (突出長)");
  p.text(550, 600, "Kh1 , l1");
  p.text(550, 900, "Kh2 , l2");
  p.text(550, 1200, "Kh3 , l3");
  p.dim_v(1900, ground, 1200, "1/β");
  p.text(2500, 500, "β = ( Kh・Ｄ / 4ＥＩ )\\U1\\U/\\U4");
  p.text(2500, 650, "Kh : 横方向地盤反力係数 (kN/m\\U3)");
  p.text(2500, 800, "Ｄ : 杭径 (m)");
  p.text(2500, 950, "ＥＩ : 杭の曲げ剛性 (kN･m\\U2)");
}

void draw_mean_beta(report::Figure& fig) {
  Pen p{fig};
  // Depth downward from the ground surface, β to the right: a step per layer and the mean.
  const int x0 = 800, y0 = 200, y1 = 1200;
  p.line(x0, y0, x0, y1, 2);
  p.arrow(x0, y0, 2200, y0);
  p.text(2250, y0 + 30, "β");
  p.right(x0 - 40, y0 + 30, "地表面");
  p.right(x0 - 40, y1, "深さ");
  const int steps[4][3] = {{y0, 450, 1300}, {450, 750, 1700}, {750, 1000, 1500}, {1000, 1200, 1500}};
  int prev = x0;
  for (const auto& st : steps) {
    p.line(prev, st[0], st[2], st[0], 2);
    p.line(st[2], st[0], st[2], st[1], 3);
    prev = st[2];
  }
  p.text(1320, 350, "β1");
  p.text(1720, 620, "β2");
  p.text(1520, 900, "β3");
  // The mean over the active length 1/β.
  p.dashed(1480, y0, 1480, 1000);
  p.dim_v(450, y0, 1000, "1/β", true);
  p.text(2500, 500, "平均のβ = Σ( βi・li ) / Σli");
  p.text(2500, 650, "li : 1/β の範囲の各層の層厚");
  p.text(2500, 800, "破線 : 平均のβ");
}

void draw_embedment(report::Figure& fig) {
  Pen p{fig};
  PileShape s;
  s.x = 1400;
  s.head = 150;
  s.tip = 1350;
  const int ground = 450, ref = 650;
  p.ground(500, 2400, ground, s.left(), s.right());
  p.right(900, ground - 40, "地表面");
  p.dashed(500, ref, s.left() - 20, ref);
  p.dashed(s.right() + 20, ref, 2400, ref);
  p.right(900, ref - 30, "基準面");
  draw_pile(p, s);
  p.right(s.left() - 40, s.head + 60, "杭頭");
  p.dim_v(1750, s.head, ground, "ｈ");
  p.dim_v(1750, ground, ref, "地表面からの深さ");
  p.dim_v(1750, ref, s.tip, "α / β");
  p.dim_v(950, s.head, s.tip, "杭頭からの根入れ長", true);
  p.text(s.right() + 40, s.tip + 90, "根入れ先端");
  p.text(2900, 900, "根入れ長の目安 = 基準面 + α / β");
  p.text(2900, 1030, "α : 係数 (表の上の値)");
}

// ---- the pile head embedded in the footing ----

void draw_head_joint(report::Figure& fig, bool moment) {
  Pen p{fig};
  PileShape s;
  s.x = 1500;
  s.hw = 150;
  s.head = 400;
  s.tip = 1300;
  const int top = 150, bottom = 800;
  // The footing, cut at both sides.
  p.line(600, top, 2300, top, 3);
  p.line(600, bottom, s.left(), bottom, 3);
  p.line(s.right(), bottom, 2300, bottom, 3);
  p.dashed(600, top, 600, bottom);
  p.dashed(2300, top, 2300, bottom);
  p.text(650, top + 150, "フーチング");
  draw_pile(p, s);
  p.dim_v(2450, s.head, bottom, "ｌ (埋込長)");
  p.dim_h(1400, s.left(), s.right(), "Ｄ");
  if (!moment) {
    p.arrow(s.x + 60, s.tip - 20, s.x + 60, s.tip - 250);
    p.text(s.x - 120, s.tip - 200, "Ｎd");
    p.arrow(s.left() - 350, 1000, s.left() - 20, 1000);
    p.right(s.left() - 360, 1030, "Ｈd");
    p.text(3050, 400, "Ｎd : 押込み力 (押抜きせん断)");
    p.text(3050, 530, "Ｈd : 水平力 (水平支圧)");
    p.text(3050, 660, "Ｍd : 杭頭曲げモーメント");
    // The moment at the head, as a turning arrow of three pieces.
    p.line(s.right() + 60, 1050, s.right() + 200, 1000, 2);
    p.line(s.right() + 200, 1000, s.right() + 200, 1150, 2);
    p.arrow(s.right() + 200, 1150, s.right() + 60, 1200);
    p.text(s.right() + 240, 1120, "Ｍd");
  } else {
    // The bearing stress of the concrete on both faces: a triangle each way, f'cd at the ends.
    p.line(s.left(), s.head, s.left() - 250, s.head, 2);
    p.line(s.left() - 250, s.head, s.left(), (s.head + bottom) / 2, 2);
    p.line(s.right(), bottom, s.right() + 250, bottom - 2, 2);
    p.line(s.right() + 250, bottom - 2, s.right(), (s.head + bottom) / 2, 2);
    p.right(s.left() - 260, s.head + 60, "f'cd");
    p.text(s.right() + 260, bottom - 30, "f'cd");
    p.line(s.right() + 60, 1050, s.right() + 200, 1000, 2);
    p.line(s.right() + 200, 1000, s.right() + 200, 1150, 2);
    p.arrow(s.right() + 200, 1150, s.right() + 60, 1200);
    p.text(s.right() + 240, 1120, "Ｍd");
    p.text(3050, 400, "ｌ ≧ √(6・Ｍd / (Ｄ・f'cd))・γb・γi", 70);
    p.text(3050, 530, "支圧応力の三角形分布の偶力で抵抗");
  }
}

// Every sketch of the report with its caption ("説明図") and height in lines.
Registrar sketch(const char* name, int lines, void (*draw)(report::Figure&)) {
  return {name, "説明図", lines, draw};
}
Registrar bearing(const char* name, BearingSketch b) {
  return {name, "説明図", 17, [b](report::Figure& f) { draw_bearing(f, b); }};
}
Registrar friction(const char* name, FrictionSketch n) {
  return {name, "説明図", 17, [n](report::Figure& f) { draw_neg_friction(f, n); }};
}

const Registrar r_beta = sketch("KU_BETA.PZK", 15, draw_beta);
const Registrar r_beta4 = sketch("KU_BETA4.PZK", 13, draw_mean_beta);
const Registrar r_nei = sketch("KU_NEI.PZK", 15, draw_embedment);
const Registrar r_qh00 = bearing("QH_SIJ00.PZK", {.h_pile = true});
const Registrar r_qh01 = bearing("QH_SIJ01.PZK", {.pull = true, .h_pile = true, .weight = true});
const Registrar r_qh07 = bearing("QH_SIJ07.PZK", {.h_pile = true, .tip = Tip::sand_mean});
const Registrar r_qh08 = bearing("QH_SIJ08.PZK", {.h_pile = true, .tip = Tip::clay});
const Registrar r_qh09 = bearing("QH_SIJ09.PZK", {.pull = true, .h_pile = true, .weight = true});
const Registrar r_gkt00 = sketch("QV_GKT00.PZK", 16, [](report::Figure& f) { draw_head_joint(f, false); });
const Registrar r_gkt05 = sketch("QV_GKT05.PZK", 16, [](report::Figure& f) { draw_head_joint(f, true); });
const Registrar r_sij00 = bearing("QV_SIJ00.PZK", {});
const Registrar r_sij07 = bearing("QV_SIJ07.PZK", {.tip = Tip::sand_mean});
const Registrar r_sij20 = bearing("QV_SIJ20.PZK", {.weight = true, .tip = Tip::embedded, .perimeter = "ψ"});
const Registrar r_sij60 = bearing("QV_SIJ60.PZK", {.coated = true});
const Registrar r_sij65 =
    bearing("QV_SIJ65.PZK", {.coated = true, .weight = true, .tip = Tip::embedded, .perimeter = "ψ"});
const Registrar r_sym00 = friction("QV_SYM00.PZK", {.perimeter = "ψ, Ｕ"});
const Registrar r_sym04 = friction("QV_SYM04.PZK", {.perimeter = "ψ", .embedded = true});
const Registrar r_sym05 = friction("QV_SYM05.PZK", {.perimeter = "ψ, Ｕ", .table = true});
const Registrar r_sym10 = friction("QV_SYM10.PZK", {});
const Registrar r_sym22 = friction("QV_SYM22.PZK", {.perimeter = "ψ", .embedded = true});
const Registrar r_sym23 = friction("QV_SYM23.PZK", {.perimeter = "ψ", .clay_tip = true, .embedded = true});
const Registrar r_sym40 = friction("QV_SYM40.PZK", {});
const Registrar r_sym41 = friction("QV_SYM41.PZK", {.perimeter = "Ｕ", .table = true});
const Registrar r_sym43 = friction("QV_SYM43.PZK", {});
const Registrar r_sym44 = friction("QV_SYM44.PZK", {.perimeter = "Ｕ", .clay_tip = true});
const Registrar r_sym54 = friction("QV_SYM54.PZK", {.perimeter = "ψ", .coated = true, .embedded = true});

}  // namespace
}  // namespace krq::fixed_figures
