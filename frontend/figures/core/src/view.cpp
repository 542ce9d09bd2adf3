/*
 * Holds the mapping between world and pixel coordinates, fits it to the figure, draws the
 * superstructure and finds what lies under a press. CalScaleFit or CalScaleKento fills the scale
 * and world centre of a ViewTransform, which the drawing functions then only read; the pixel
 * centre cx, cy has to be set by the caller. DspJyobu paints the whole figure and then the
 * selection of the current edit mode over it. The Sel functions work in world units and return a
 * slot or -1. Deleted entries stay in their slots with an id below 1, so loops test the id.
 */
#include "krq/figures/view.hpp"

#include <algorithm>
#include <cmath>

#include "krq/core/number_text.hpp"
#include "krq/core/text_helpers.hpp"
#include "krq/figures/plane_geometry.hpp"

namespace krq::figures {

using core::SuperstructureGeometry;

namespace {

// Shared by all text drawing and by the label margin in CalScaleKento, so a change of height calls
// for a new fit there before the next drawing.
int g_char_height = 12;

bool live(int id) { return id >= 1; }

int slot_limit(int count, std::size_t size) {
  return std::max(0, std::min(count, static_cast<int>(size)));
}

// In these four functions code 0 gives the item's own colour, 1 gives yellow and any other code
// gives black.
Rgb point_colour(int code) { return code == 0 ? kWhite : code == 1 ? kYellow : kBlack; }
Rgb letter_colour(int code) { return code == 0 ? kCyan : code == 1 ? kYellow : kBlack; }
Rgb check_colour(int code) { return code == 0 ? kRed : code == 1 ? kYellow : kBlack; }
Rgb action_colour(int code) { return code == 0 ? kGreen : code == 1 ? kYellow : kBlack; }

// Checks the range only: a deleted point still passes, so callers that care must test its id as
// well.
bool valid_point(const SuperstructureGeometry& g, int slot) {
  return slot >= 0 && slot < static_cast<int>(g.points.size());
}

// Extents of the live points, from the sentinels ±9999999.9.
struct Extent {
  double minX = 9999999.9, minY = 9999999.9, maxX = -9999999.9, maxY = -9999999.9;
  // Stays false when no point is live; the sentinels would then give a negative width and height.
  bool any = false;
};

Extent live_extent(const SuperstructureGeometry& g) {
  Extent e;
  const int n = slot_limit(g.pointCount, g.points.size());
  for (int i = 0; i < n; ++i) {
    const auto& p = g.points[i];
    if (!live(p.pointId)) continue;
    e.any = true;
    if (p.pointX > e.maxX) e.maxX = p.pointX;
    if (p.pointX < e.minX) e.minX = p.pointX;
    if (p.pointY > e.maxY) e.maxY = p.pointY;
    if (p.pointY < e.minY) e.minY = p.pointY;
  }
  return e;
}

// A canvas narrower than a fit's margin counts as one pixel wide.
double room(double pixels) { return pixels < 1 ? 1 : pixels; }

std::string block_letter(int id) {
  // Id 1 gives A and 26 gives Z; ids up to 62 run on through the ASCII characters after Z. A code
  // outside the printable range, as for a deleted block with id -999, gives a question mark.
  const int code = 64 + id;
  if (code < 32 || code > 126) return "?";
  return std::string(1, static_cast<char>(code));
}

}  // namespace

int CharHeight() { return g_char_height; }
void SetCharHeight(int pixels) { g_char_height = pixels; }

// World Y grows upwards and pixel y downwards, hence the reversed sign in the Y pair. With s = 10,
// Yc = 0 and cy = 150, Y = 5 lands on pixel 100, and WorldY(100) gives 5 again. The World
// functions divide by the scale, so they must not be used while it is 0.
double PixelX(const ViewTransform& v, double X) { return (X - v.Xc) * v.s + v.cx; }
double PixelY(const ViewTransform& v, double Y) { return v.cy - (Y - v.Yc) * v.s; }
double WorldX(const ViewTransform& v, double x) { return (x - v.cx) / v.s + v.Xc; }
double WorldY(const ViewTransform& v, double y) { return v.Yc - (y - v.cy) / v.s; }
// Halves go to the even neighbour in the default rounding mode: 2.5 becomes 2 and 3.5 becomes 4.
double RoundPixel(double p) { return std::nearbyint(p); }

void CalScaleFit(double w, double h, const SuperstructureGeometry& g, ViewTransform& v) {
  const Extent e = live_extent(g);
  if (!e.any) {
    // Nothing to fit: a plain view around the origin rather than a negative scale.
    v.s = 1.0;
    v.Xc = 0;
    v.Yc = 0;
    return;
  }
  // These are world units per pixel, with 50 pixels kept free in each direction; the larger ratio
  // wins so that both directions fit. A canvas 419 wide with points spanning 12 gives 369 / 12 =
  // 30.75 pixels per unit when the width decides.
  const double rx = (e.maxX - e.minX) / room(w - 50);
  const double ry = (e.maxY - e.minY) / room(h - 50);
  const double r = rx > ry ? rx : ry;
  // A single point, or several on one spot, has no size and would make 1 / r infinite. A figure
  // flat in one direction only is still scaled by the other.
  if (std::fabs(e.maxX - e.minX) < 0.0001 && std::fabs(e.maxY - e.minY) < 0.0001)
    v.s = 1.0;
  else
    v.s = 1 / r;
  v.Xc = (e.minX + e.maxX) * 0.5;
  v.Yc = (e.minY + e.maxY) * 0.5;
}

void CalScaleKento(double w, double h, const core::ProjectData& p, ViewTransform& v,
                   KentoExtent& extent) {
  Extent e = live_extent(p.structure);
  const auto& b = p.basic;
  // The pressure limit can only lower the bottom, while the water and ground levels in the loop
  // can move either end.
  if (b.pressureLowerLimitLevel < e.minY) e.minY = b.pressureLowerLimitLevel;
  for (double level : {b.rwl, b.hwl, b.groundTopLevel}) {
    if (level > e.maxY) e.maxY = level;
    if (level < e.minY) e.minY = level;
  }
  const std::string label =
      "R.W.L. " + core::FormatPattern(b.rwl, b.rwl >= 0 ? "+0.00" : "0.00");
  const double ch = CharHeight();
  // Room for the longest water label with half a character on each side: at height 12, a label 60
  // pixels wide takes 72, and a canvas 760 wide leaves 668 for the figure.
  const double m = std::nearbyint((ch * 0.5 + core::CWidth(label, CharHeight())) + ch * 0.5);
  const double rx = (e.maxX - e.minX) / room(w - m - 20);
  const double ry = (e.maxY - e.minY) / room(h - 20 - 20);
  const double r = rx > ry ? rx : ry;
  // Scale 0 marks a view with nothing to show; DspKntZu returns at once on it.
  if (r < 0.00001) {
    v.s = 0;
    v.Xc = 0;
    v.Yc = 0;
  } else {
    v.s = 1 / r;
    // The wall line, not the middle of the figure, comes to lie on cx. DspKntZu works out the same
    // position from extent.left.
    v.Xc = e.minX + p.sheetPile.position;
    // Raising the world centre by 10 pixels' worth moves the figure 10 pixels down, which leaves
    // space above extent.top for the surcharge band of up to 20 pixels.
    v.Yc = (e.minY + e.maxY) * 0.5 + 10 / v.s;
  }
  extent.left = e.minX;
  extent.top = e.maxY;
}

void DspXy(Canvas& c, const ViewTransform& v, int slot, const SuperstructureGeometry& g,
           int code) {
  if (!valid_point(g, slot)) return;
  const auto& p = g.points[slot];
  const double px = RoundPixel(PixelX(v, p.pointX));
  const double py = RoundPixel(PixelY(v, p.pointY));
  c.set_colour(point_colour(code));
  c.circle(px, py, 1);
  // A deleted point gets its dot in the requested colour but no number, since it has no ordinal.
  if (!live(p.pointId)) return;
  // The number the engineer sees: the ordinal among the live points, so the numbers close
  // up when a point is deleted.
  int ordinal = 1;
  for (int i = 0; i < slot; ++i)
    if (live(g.points[i].pointId)) ++ordinal;
  const std::string number = std::to_string(ordinal);
  // The number ends at the point and is centred on its height, so it stands to the left of the
  // dot.
  c.text(px - core::CWidth(number, CharHeight()), py - CharHeight() / 2.0, number);
}

void DspLine(Canvas& c, const ViewTransform& v, double x1, double y1, double x2, double y2,
             int code) {
  c.set_colour(point_colour(code));
  c.line(RoundPixel(PixelX(v, x1)), RoundPixel(PixelY(v, y1)), RoundPixel(PixelX(v, x2)),
         RoundPixel(PixelY(v, y2)));
}

void DspBlkMoji(Canvas& c, int slot, double x, double y, const SuperstructureGeometry& g,
                int code) {
  if (slot < 0 || slot >= static_cast<int>(g.blocks.size())) return;
  const std::string letter = block_letter(g.blocks[slot].blockId);
  c.set_colour(letter_colour(code));
  c.text(x - core::CWidth(letter, CharHeight()) * 0.5, y - CharHeight() * 0.5, letter);
}

void DspOutline(Canvas& c, const ViewTransform& v, const std::vector<int>& outline, int count,
                const SuperstructureGeometry& g, int code) {
  // A count of 0 or -1, as the editor state can hold, draws nothing. No closing side is added: a
  // closed outline has to repeat its first slot at the end, as in 8, 2, 3, 4, 8.
  const int n = std::min(count, static_cast<int>(outline.size()));
  for (int k = 1; k < n; ++k) {
    const int a = outline[k - 1], b = outline[k];
    if (!valid_point(g, a) || !valid_point(g, b)) continue;
    DspLine(c, v, g.points[a].pointX, g.points[a].pointY, g.points[b].pointX,
            g.points[b].pointY, code);
  }
}

void DspBlk(Canvas& c, const ViewTransform& v, int slot, const SuperstructureGeometry& g,
            int code) {
  if (slot < 0 || slot >= static_cast<int>(g.blocks.size())) return;
  const auto& b = g.blocks[slot];
  const auto lx = static_cast<float>(PixelX(v, b.blockLabelX));
  const auto ly = static_cast<float>(PixelY(v, b.blockLabelY));
  DspBlkMoji(c, slot, lx, ly, g, code);
  DspOutline(c, v, b.blockPoints, b.blockPointCount, g, code);
}

void DspKento(Canvas& c, const ViewTransform& v, int slot, const SuperstructureGeometry& g,
              int code) {
  if (slot < 0 || slot >= static_cast<int>(g.checks.size())) return;
  const auto& k = g.checks[slot];
  if (!valid_point(g, k.checkPoint)) return;
  const auto px = static_cast<float>(PixelX(v, g.points[k.checkPoint].pointX));
  const auto py = static_cast<float>(PixelY(v, g.points[k.checkPoint].pointY));
  c.set_colour(check_colour(code));
  c.text(px, py - CharHeight() * 0.5, std::to_string(k.checkId));
  c.circle(px, py, 3);
}

// The number is the place in the check's list of action points, not the ordinal that DspXy writes
// beside the point.
void DspSayoten(Canvas& c, const ViewTransform& v, int number, int point,
                const SuperstructureGeometry& g, int code) {
  if (!valid_point(g, point)) return;
  const auto px = static_cast<float>(PixelX(v, g.points[point].pointX));
  const auto py = static_cast<float>(PixelY(v, g.points[point].pointY));
  c.set_colour(action_colour(code));
  c.line(px - 3, py - 3, px + 3, py - 3);
  c.line(px + 3, py - 3, px + 3, py + 3);
  c.line(px + 3, py + 3, px - 3, py + 3);
  c.line(px - 3, py + 3, px - 3, py - 3);
  c.text(px, py - CharHeight() * 0.5, std::to_string(number));
}

void DspJyobu(Canvas& c, const ViewTransform& v, const SuperstructureGeometry& g,
              const EditorState& e) {
  // Everything is painted in the normal colours first and the selection again on top, so a
  // highlighted item is drawn twice and the second pass must stay last.
  c.clear();
  const int np = slot_limit(g.pointCount, g.points.size());
  for (int i = 0; i < np; ++i)
    if (live(g.points[i].pointId)) DspXy(c, v, i, g, kDrawNormal);
  const int ns = slot_limit(g.segmentCount, g.segments.size());
  // Indexes the segments without a check of s, so callers must pass a slot below ns; only the end
  // points are tested here.
  auto segment = [&](int s, int code) {
    const auto& seg = g.segments[s];
    if (!valid_point(g, seg.segmentP1) || !valid_point(g, seg.segmentP2)) return;
    const auto& a = g.points[seg.segmentP1];
    const auto& b = g.points[seg.segmentP2];
    DspLine(c, v, a.pointX, a.pointY, b.pointX, b.pointY, code);
  };
  for (int i = 0; i < ns; ++i)
    if (live(g.segments[i].segmentId)) segment(i, kDrawNormal);
  const int nb = slot_limit(g.blockCount, g.blocks.size());
  for (int i = 0; i < nb; ++i)
    if (live(g.blocks[i].blockId)) DspBlk(c, v, i, g, kDrawNormal);
  const int nc = slot_limit(g.checkCount, g.checks.size());
  for (int i = 0; i < nc; ++i)
    if (live(g.checks[i].checkId)) DspKento(c, v, i, g, kDrawNormal);

  // Only the modes listed have something to highlight; the others show the plain figure.
  switch (e.EditMode) {
    case 2:
      // Entries whose marker is not 1 stay in the list but are not shown as selected. The range
      // test is needed here because segment() has none.
      for (const auto& item : e.SegmentSelection)
        if (item.marker == 1 && item.slot >= 0 && item.slot < ns) segment(item.slot, kDrawHighlight);
      break;
    case 3:
      // One point makes no line, so an outline shows from its second entry on.
      if (e.BlockOutlineCount >= 2)
        DspOutline(c, v, e.BlockOutline, e.BlockOutlineCount, g, kDrawHighlight);
      break;
    case 4:
      if (e.SelectedBlock >= 0) DspBlk(c, v, e.SelectedBlock, g, kDrawHighlight);
      break;
    case 8:
      if (e.SelectedCheckPoint >= 0) DspKento(c, v, e.SelectedCheckPoint, g, kDrawHighlight);
      break;
    case 10:
      if (e.SelectedCheckPoint >= 0) DspKento(c, v, e.SelectedCheckPoint, g, kDrawHighlight);
      // Slots go in untested because DspBlk checks the range itself.
      for (const auto& item : e.RelatedBlockList)
        if (item.marker == 1) DspBlk(c, v, item.slot, g, kDrawHighlight);
      break;
    case 11:
      // The upper bound is tested here, unlike in modes 8 and 10, because the check is indexed
      // directly below.
      if (e.SelectedCheckPoint >= 0 &&
          e.SelectedCheckPoint < static_cast<int>(g.checks.size())) {
        DspKento(c, v, e.SelectedCheckPoint, g, kDrawHighlight);
        const auto& k = g.checks[e.SelectedCheckPoint];
        const int n = slot_limit(k.checkActionCount, k.checkActionPoints.size());
        for (int i = 0; i < n; ++i) DspSayoten(c, v, i + 1, k.checkActionPoints[i], g, kDrawNormal);
      }
      break;
    default:
      break;
  }
}

namespace {

// The one picking rule: the nearest position within the radius; the radius shrinks to
// each hit, and a later slot at the same distance wins.
template <class Position>
int pick_nearest(int slots, double x, double y, double radius, Position position) {
  int best = -1;
  double r = radius, r2 = radius * radius;
  for (int i = 0; i < slots; ++i) {
    double px, py;
    // The callback fills px and py only when it returns true, so they must not be read before this
    // test.
    if (!position(i, px, py)) continue;
    const double dx = std::fabs(x - px), dy = std::fabs(y - py);
    // A cheap box test before the squares. With radius 5, a hit at offset (3, 4) keeps r at 5; one
    // at (3, 0) then shrinks it to 3, and a later slot at (0, 4) is dropped here.
    if (dx > r || dy > r) continue;
    const double d2 = dx * dx + dy * dy;
    if (d2 > r2) continue;
    best = i;
    r = std::sqrt(d2);
    r2 = d2;
  }
  return best;
}

}  // namespace

// Position and radius are in world units, so a tolerance in pixels has to be divided by the scale
// first: 10 pixels at scale 20 are 0.5.
int SelZahyo(const SuperstructureGeometry& g, double x, double y, double radius) {
  return pick_nearest(slot_limit(g.pointCount, g.points.size()), x, y, radius,
                      [&](int i, double& px, double& py) {
                        if (!live(g.points[i].pointId)) return false;
                        px = g.points[i].pointX;
                        py = g.points[i].pointY;
                        return true;
                      });
}

// A block is picked by its letter's position; a press elsewhere inside its outline does not count
// unless the letter is within the radius.
int SelBlk(const SuperstructureGeometry& g, double x, double y, double radius) {
  return pick_nearest(slot_limit(g.blockCount, g.blocks.size()), x, y, radius,
                      [&](int i, double& px, double& py) {
                        if (!live(g.blocks[i].blockId)) return false;
                        px = g.blocks[i].blockLabelX;
                        py = g.blocks[i].blockLabelY;
                        return true;
                      });
}

int SelKento(const SuperstructureGeometry& g, double x, double y, double radius) {
  return pick_nearest(slot_limit(g.checkCount, g.checks.size()), x, y, radius,
                      [&](int i, double& px, double& py) {
                        // A check point has no position of its own and takes that of the point it
                        // refers to. When two share a point, the one in the later slot is picked.
                        const auto& k = g.checks[i];
                        if (!live(k.checkId) || !valid_point(g, k.checkPoint)) return false;
                        px = g.points[k.checkPoint].pointX;
                        py = g.points[k.checkPoint].pointY;
                        return true;
                      });
}

int SelLine(const SuperstructureGeometry& g, double x, double y, double radius) {
  int best = -1;
  double r = radius, r2 = radius * radius;
  const int n = slot_limit(g.segmentCount, g.segments.size());
  for (int i = 0; i < n; ++i) {
    const auto& s = g.segments[i];
    if (!live(s.segmentId) || !valid_point(g, s.segmentP1) || !valid_point(g, s.segmentP2))
      continue;
    // The ends are shifted so that the press becomes the origin, which turns the foot's
    // coordinates below into offsets from the press.
    const double x1 = g.points[s.segmentP1].pointX - x, y1 = g.points[s.segmentP1].pointY - y;
    const double x2 = g.points[s.segmentP2].pointX - x, y2 = g.points[s.segmentP2].pointY - y;
    // Both ends beyond the same side of the search square means the segment cannot come within r.
    // The square shrinks with each hit, so this drops more segments as the search goes on.
    if ((x1 > r && x2 > r) || (x1 < -r && x2 < -r) || (y1 > r && y2 > r) ||
        (y1 < -r && y2 < -r))
      continue;
    double fx = 0, fy = 0;
    // The foot is used only when CalAsi returns 0. For a press at (1, 1) and a segment from (0, 3)
    // to (4, 3), the shifted ends are (-1, 2) and (3, 2), the foot is (0, 2) and d2 is 4, a hit
    // for a radius of 2 or more.
    if (CalAsi(x1, y1, x2, y2, 0, 0, fx, fy) != 0) continue;
    const double d2 = fx * fx + fy * fy;
    // An equal distance passes, so the later of two equally near segments wins, as in
    // pick_nearest.
    if (d2 > r2) continue;
    best = i;
    r = std::sqrt(d2);
    r2 = d2;
  }
  return best;
}

}  // namespace krq::figures
