/*
 * Draws the cross-section of the wall: ground and soil layers with their constants, water levels,
 * seabed, surcharge, deck, sheet pile and pile stubs. DspKntZu runs the whole sequence on a view
 * and extent worked out beforehand, clearing the canvas first and calling DspJyosai on the way.
 * CalLevelEnd tells it how far the deck reaches along a level, so that ground and water lines
 * begin at the deck's edge. Later steps paint over earlier ones, so the order of the calls decides
 * what stays visible.
 */
#include "krq/figures/schematic.hpp"

#include <algorithm>
#include <cmath>

#include "krq/core/number_text.hpp"
#include "krq/core/text_helpers.hpp"
#include "krq/figures/plane_geometry.hpp"
#include "krq/platform/submerged_weight.hpp"

namespace krq::figures {

using core::ProjectData;
using core::SuperstructureGeometry;

namespace {

bool live(int id) { return id >= 1; }

// A negative count gives 0 and a count beyond the vector is cut to its size, so loops over the
// result can index without a further check.
int used_slots(int count, std::size_t size) {
  return std::max(0, std::min(count, static_cast<int>(size)));
}

// Everything the drawing steps share.
struct Figure {
  // Canvas and view are held by reference, so a Figure must not outlive the call that builds it.
  Canvas& c;
  const ViewTransform& v;
  double h;  // CharHeight
  double px(double X) const { return RoundPixel(PixelX(v, X)); }
  double py(double Y) const { return RoundPixel(PixelY(v, Y)); }
  double xr() const { return RoundPixel(c.width() - 10); }

  // Colour and style go back to white and solid after each line, so a step never inherits the pen
  // of the one before. Code that sets the canvas pen directly has to restore it itself.
  void line(Rgb colour, LineStyle style, double x1, double y1, double x2, double y2) {
    c.set_colour(colour);
    c.set_line_style(style);
    c.line(x1, y1, x2, y2);
    c.set_line_style(LineStyle::solid);
    c.set_colour(kWhite);
  }
  void text(Rgb colour, double x, double y, const std::string& s) {
    c.set_colour(colour);
    c.text(x, y, s);
    c.set_colour(kWhite);
  }
  // Labels one character height above their line: land side ending half a character
  // before the right margin, sea side starting half a character after the left one.
  void right_label(Rgb colour, double level, const std::string& s) {
    text(colour, RoundPixel(xr() - (h * 0.5 + core::CWidth(s, static_cast<int>(h)))),
         py(level) - h, s);
  }
  void left_label(Rgb colour, double level, const std::string& s) {
    text(colour, 10 + h * 0.5, py(level) - h, s);
  }
};

// The constants of one layer, centred in its band, when the band is thick enough.
void layer_constants(Figure& f, const core::SoilLayerTable& t, int i, double x1,
                     double x2, double ytop, double ybot) {
  const double h = f.h;
  const double thickness = ybot - ytop;
  // The text starts 2.75 character heights left of the band's middle, which centres a block about
  // 5.5 heights wide; at height 12 that is 33 pixels.
  const double x0 = RoundPixel((x1 + x2) * 0.5 - 2.75 * h);
  const std::string gamma = "γ =" + core::FormatPattern(t.gammaT[i], "#0.000");
  // The submerged weight as the earth pressures are worked with it.
  const std::string gamma_sub =
      "γ'=" + core::FormatPattern(platform::submerged_unit_weight(t.gammaSat[i]), "#0.000");
  // Kind 1 prints four rows, the cohesion as a gradient times depth plus a constant on the row
  // below. Starting 2 heights above the middle centres them. At height 12 a band under 60 pixels
  // stays empty, since the rows take 48 and would crowd the layer lines.
  if (t.soilKind[i] == 1) {
    if (thickness < 5 * h) return;
    const double y0 = RoundPixel((ytop + ybot) * 0.5 - 2 * h);
    f.text(kMagenta, x0, y0, gamma);
    f.text(kMagenta, x0, y0 + h, gamma_sub);
    f.text(kMagenta, x0, y0 + 2 * h, "ｃ =" + core::FormatPattern(t.cohesionGradient[i], "##0.000") + "・Ｚ");
    f.text(kMagenta, x0 + 4 * h, y0 + 3 * h, core::FormatPattern(t.c0[i], "+##0.000"));
  } else {
    // Three rows here, so 4 heights are enough and the start is 1.5 heights above the middle.
    if (thickness < 4 * h) return;
    const double y0 = RoundPixel((ytop + ybot) * 0.5 - 1.5 * h);
    f.text(kMagenta, x0, y0, gamma);
    f.text(kMagenta, x0, y0 + h, gamma_sub);
    f.text(kMagenta, x0, y0 + 2 * h, "φ =" + core::FormatPattern(t.phi[i], "#0.0"));
  }
}

}  // namespace

double CalLevelEnd(const SuperstructureGeometry& g, double d, double x0, double level, double xf,
                   double level_far) {
  // Distances are measured from x0 in the direction d, so one search serves both sides: +1 looks
  // to larger X, -1 to smaller. With x0 = 2 and d = -1, a segment end at X = 0 has u = 2, and the
  // return value turns it back into 0.
  auto u = [&](double X) { return (X - x0) * d; };
  // Starting from 0 means the result never falls behind x0; a level that meets no segment returns
  // x0 itself.
  double best = 0;
  const double far = xf - x0;
  const int n = used_slots(g.segmentCount, g.segments.size());
  const int np = static_cast<int>(g.points.size());
  for (int i = 0; i < n; ++i) {
    const auto& s = g.segments[i];
    if (!live(s.segmentId)) continue;
    if (s.segmentP1 < 0 || s.segmentP1 >= np || s.segmentP2 < 0 || s.segmentP2 >= np) continue;
    const auto& a = g.points[s.segmentP1];
    const auto& b = g.points[s.segmentP2];
    // Ends lying on the level are compared directly, within 0.001, apart from the crossing test
    // below.
    if (std::fabs(a.pointY - level) < 0.001 && u(a.pointX) > best) best = u(a.pointX);
    if (std::fabs(b.pointY - level) < 0.001 && u(b.pointX) > best) best = u(b.pointX);
    double qx = 0, qy = 0;
    // The crossing is sought from the best distance so far out to the far end, so each hit can
    // only push the result further from x0. qx is read only when CalKoten returns 0.
    if (CalKoten(u(a.pointX), a.pointY, u(b.pointX), b.pointY, best, level, far, level_far, qx,
                 qy) == 0 &&
        qx > best)
      best = qx;
  }
  return x0 + d * best;
}

std::string LevelText(double level) {
  // Zero takes the plus sign too: 0 is written with the pattern "+0.00".
  return core::FormatPattern(level, level >= 0 ? "+0.00" : "0.00");
}

void DspJyosai(Canvas& c, const ViewTransform& v, const KentoExtent& extent, const ProjectData& p,
               int surcharge_case) {
  const double wn = p.basic.surcharge[0][0];
  const double ws = p.basic.surcharge[1][0];
  // Leaving when both surcharges are below 0.001 also keeps wmax from being zero in the division
  // below.
  if (wn < 0.001 && ws < 0.001) return;
  const double wmax = std::max(wn, ws);
  const double w = surcharge_case >= 1 ? wn : ws;
  Figure f{c, v, static_cast<double>(CharHeight())};
  const double x0 = f.px(p.basic.surchargeStartX[0]);
  const double yb = f.py(extent.top);
  // The larger surcharge is drawn 20 pixels high and the other in proportion: with 10 and 5, the
  // case using 5 gets a band of 10 pixels.
  const double yt = RoundPixel(yb - w * (20 / wmax));
  const double xr = f.xr();
  f.line(kGrey, LineStyle::solid, x0, yb, x0, yt);
  f.line(kGrey, LineStyle::solid, x0, yt, xr, yt);
  // The hatching every 10 pixels; only the strokes inside the canvas are drawn, so a band
  // that starts far off the canvas costs nothing.
  const double n = std::floor((xr - x0) / 10);
  // Strokes stand at x0 + 10k. With x0 = -1000 and a canvas 760 wide, xr is 750 and n is 175; k
  // then runs from 99 to 175 instead of from 1. The counter is a double, so a far zoom cannot
  // overflow an int.
  const double k_first = std::max(1.0, std::ceil((-10 - x0) / 10));
  const double k_last = std::min(n, std::floor((c.width() + 10 - x0) / 10));
  for (double k = k_first; k <= k_last; ++k)
    f.line(kGrey, LineStyle::solid, x0 + 10 * k, yb, x0 + 10 * k, yt);
  f.text(kYellow, 10, 10, (surcharge_case >= 1 ? "W =" : "W'=") + core::FormatPattern(w, "##0.000") + " kN/m2");
}

void DspKntZu(Canvas& c, const ViewTransform& v, const KentoExtent& extent, const ProjectData& p,
              int surcharge_case) {
  // CalScaleKento sets the scale to 0 when there is nothing to fit. The return comes before the
  // clear, so the canvas keeps what it showed.
  if (v.s < 0.0001) return;
  c.clear();
  Figure f{c, v, static_cast<double>(CharHeight())};
  const auto& b = p.basic;
  const auto& g = p.structure;
  const double h = f.h;
  const double xl = extent.left;
  const double xw = xl + p.sheetPile.position;  // the wall line
  const double xr = f.xr();
  const double ylim = b.pressureLowerLimitLevel;
  const auto& soil1 = p.soil.soil1;
  const auto& soil2 = p.soil.soil2;
  const int n1 = std::min(soil1.layerCount, core::kSoilLayerSlots);
  const int n2 = std::min(soil2.layerCount, core::kSoilLayerSlots);

  // Ground and the land-side layer tops start where their level leaves the deck.
  double x1 = CalLevelEnd(g, +1, xw, b.groundTopLevel, 500, b.groundTopLevel);
  f.line(kGreen, LineStyle::solid, f.px(x1), f.py(b.groundTopLevel), xr, f.py(b.groundTopLevel));
  f.right_label(kGreen, b.groundTopLevel, LevelText(b.groundTopLevel));
  for (int i = 0; i < n1; ++i) {
    const double yi = soil1.topLevel[i];
    x1 = CalLevelEnd(g, +1, xw, yi, 500, yi);
    f.line(kRed, LineStyle::dotted, f.px(x1), f.py(yi), xr, f.py(yi));
    f.right_label(kGreen, yi, LevelText(yi));
  }
  f.line(kRed, LineStyle::dotted, f.px(xw), f.py(ylim), xr, f.py(ylim));
  f.right_label(kGreen, ylim, LevelText(ylim));
  for (int i = 0; i < n1; ++i) {
    const double ytop = f.py(soil1.topLevel[i]);
    // Each layer ends at the top of the next and the last one at the lower limit of the earth
    // pressure. Pixel y grows downwards, so ybot is the larger value for layers listed from the
    // top down.
    const double ybot = f.py(i + 1 < n1 ? soil1.topLevel[i + 1] : ylim);
    layer_constants(f, soil1, i, f.px(xw), xr, ytop, ybot);
  }

  // Sea side: a layer whose top is the seabed gets no line of its own.
  for (int i = 0; i < n2; ++i) {
    const double yi = soil2.topLevel[i];
    // That level is drawn further down as the seabed line with its own D.L. label, and a second
    // label would land on the same spot.
    if (std::fabs(yi - b.designSeabedLevel) < 0.001) continue;
    f.line(kRed, LineStyle::dotted, f.px(xw), f.py(yi), 10, f.py(yi));
    f.left_label(kGreen, yi, LevelText(yi));
  }
  f.line(kRed, LineStyle::dotted, f.px(xw), f.py(ylim), 10, f.py(ylim));
  f.left_label(kGreen, ylim, LevelText(ylim));
  for (int i = 0; i < n2; ++i) {
    const double ytop = f.py(soil2.topLevel[i]);
    const double ybot = f.py(i + 1 < n2 ? soil2.topLevel[i + 1] : ylim);
    layer_constants(f, soil2, i, f.px(xw), 10, ytop, ybot);
  }

  // Water levels: the tide lines in front of the wall, the residual water behind it.
  x1 = CalLevelEnd(g, -1, xw, b.hwl, 500, b.hwl);
  f.line(kCyan, LineStyle::dotted, f.px(x1), f.py(b.hwl), 10, f.py(b.hwl));
  f.left_label(kYellow, b.hwl, "H.W.L. " + LevelText(b.hwl));
  x1 = CalLevelEnd(g, -1, xw, b.lwl, 500, b.lwl);
  f.line(kCyan, LineStyle::dotted, f.px(x1), f.py(b.lwl), 10, f.py(b.lwl));
  f.left_label(kYellow, b.lwl, "L.W.L. " + LevelText(b.lwl));
  x1 = CalLevelEnd(g, +1, xw, b.rwl, 500, b.rwl);
  f.line(kCyan, LineStyle::dotted, f.px(x1), f.py(b.rwl), xr, f.py(b.rwl));
  f.right_label(kYellow, b.rwl, "R.W.L. " + LevelText(b.rwl));

  // The seabed falls seawards from the foot of the wall by its inclination.
  f.left_label(kYellow, b.designSeabedLevel, "D.L.   " + LevelText(b.designSeabedLevel));
  const double yf = f.py(b.designSeabedLevel);
  // The drop is added because pixel y grows downwards. A slope of 10 degrees over 200 pixels gives
  // 0.1763 * 200 = 35.3, cut to 35. Pixels can stand for lengths here because both axes share one
  // scale.
  f.line(kGreen, LineStyle::solid, f.px(xw), yf, 10,
         yf + std::floor(std::tan(b.seabedSlopeAngle * kPi / 180) * (f.px(xw) - 10)));

  DspJyosai(c, v, extent, p, surcharge_case);

  const int ns = used_slots(g.segmentCount, g.segments.size());
  const int np = static_cast<int>(g.points.size());
  for (int i = 0; i < ns; ++i) {
    const auto& s = g.segments[i];
    if (!live(s.segmentId)) continue;
    if (s.segmentP1 < 0 || s.segmentP1 >= np || s.segmentP2 < 0 || s.segmentP2 >= np) continue;
    const auto& a = g.points[s.segmentP1];
    const auto& e = g.points[s.segmentP2];
    DspLine(c, v, a.pointX, a.pointY, e.pointX, e.pointY, kDrawNormal);
  }
  // DspLine leaves its colour set, unlike Figure::line.
  c.set_colour(kWhite);

  // The front sheet pile from its top down to the lower limit of the earth pressure.
  f.line(kWhite, LineStyle::solid, f.px(xw), f.py(b.sheetPileTopLevel), f.px(xw), f.py(ylim));

  // Deck top and bottom: a mark from the deck front seawards, just long enough for its
  // label above it.
  for (double level : {b.deckTopLevel, b.deckBottomLevel}) {
    const std::string t = LevelText(level);
    const double m = RoundPixel(h * 0.5 + core::CWidth(t, static_cast<int>(h)) + h * 0.5);
    // The label width is in pixels, so it is taken off after the deck front has been converted,
    // and the mark keeps its length at every zoom.
    const double left = RoundPixel(v.cx + (xl - v.Xc) * v.s - m);
    f.line(kWhite, LineStyle::solid, f.px(xl), f.py(level), left, f.py(level));
    f.text(kWhite, left + h * 0.5, f.py(level) - h, t);
  }

  // Deck piles: stubs 30 pixels deep below the deck bottom, leaning by their batter.
  const auto& piles = p.piles;
  int rows = 0;
  // Each pile kind keeps distance and batter in a table of its own. Kinds other than 4, 8 and 9
  // leave rows at 0, so the last return of both lambdas is reached for kind 9 alone.
  auto distance = [&](int j) -> double {
    if (piles.kind == 4) return piles.pileDistance[j];
    if (piles.kind == 8) return piles.hPile[0][j];
    return piles.anyPile[0][j];
  };
  auto batter = [&](int j) -> double {
    if (piles.kind == 4) return piles.pileBatter[j];
    if (piles.kind == 8) return piles.hPile[6][j];
    return piles.anyPile[3][j];
  };
  if (piles.kind == 4) rows = piles.pipeCount;
  if (piles.kind == 8) rows = piles.hPileCount;
  if (piles.kind == 9) rows = piles.anyPileCount;
  rows = std::max(0, std::min(rows, core::kPileRows));
  // The stubs use the canvas directly, because Figure::line would put the style back to solid
  // after each one; both colour and style are restored after the loop.
  c.set_line_style(LineStyle::dash_dot);
  double d = 0;
  for (int j = 0; j < rows; ++j) {
    // Distances add up from pile to pile, the first counted from the deck's left edge: 1.5 and 3
    // put piles at xl + 1.5 and xl + 4.5.
    d += distance(j);
    const double x = f.px(xl + d);
    const double y1 = f.py(b.deckBottomLevel);
    const double y2 = RoundPixel(v.cy - (b.deckBottomLevel - v.Yc) * v.s + 30);
    // A positive batter leans to the right. floor rounds towards minus infinity, so 15 degrees
    // moves the foot 8 pixels right but -15 degrees moves it 9 left.
    const double x2 = x + std::floor(std::tan(batter(j) * kPi / 180) * 30);
    c.set_colour(kYellow);
    c.line(x, y1, x2, y2);
  }
  c.set_colour(kWhite);
  c.set_line_style(LineStyle::solid);
}

}  // namespace krq::figures
