// The one view of the two figure canvases (the superstructure editor and the schematic
// check figure), its two fits, the drawing primitives of the superstructure, the whole
// superstructure figure with the highlight of the edit mode, and the pickers that find
// the entity nearest to a clicked world position.
#pragma once

#include <string>
#include <vector>

#include "krq/core/project_data.hpp"
#include "krq/figures/canvas.hpp"

namespace krq::figures {

// Character height of every figure text in pixels: 180 twips on the screen (12 at 96
// dpi), set once at start-up.
int CharHeight();
void SetCharHeight(int pixels);

// World (m, Y upwards) to canvas pixels (y downwards):
//   px = (X - Xc)·s + cx,  py = cy - (Y - Yc)·s.
struct ViewTransform {
  double s = 0;   // pixels per metre
  double Xc = 0;  // world X at the canvas centre
  double Yc = 0;
  int cx = 0;     // canvas centre, pixels
  int cy = 0;
  bool operator==(const ViewTransform&) const = default;
};

// What the schematic fit keeps: the deck front (smallest live X) and the figure's top.
struct KentoExtent {
  double left = 0;
  double top = 0;
};

// Unrounded pixel of a world position, and its world position back.
double PixelX(const ViewTransform& v, double X);
double PixelY(const ViewTransform& v, double Y);
double WorldX(const ViewTransform& v, double x);
double WorldY(const ViewTransform& v, double y);
// Rounded to whole pixels, halves to even.
double RoundPixel(double p);

// A picked entry of an editor list: its slot and +1 while picked, -1 once picked again.
struct MarkedItem {
  int slot = -1;
  int marker = 1;
  bool operator==(const MarkedItem&) const = default;
};

// The superstructure editor's step state, read by the whole-figure redraw for the
// highlight of the current mode.
struct EditorState {
  int EditMode = -1;               // -1 none, else 0..11
  int SegmentStart = -1;           // point slot of a pending segment start
  std::vector<MarkedItem> SegmentSelection;
  std::vector<int> BlockOutline;   // point slots; BlockOutlineCount of them are used
  int BlockOutlineCount = 0;       // 0 nothing traced, -1 the last trace failed
  int SelectedBlock = -1;
  int SelectedCheckPoint = -1;
  std::vector<MarkedItem> RelatedBlockList;
  std::vector<MarkedItem> ActionPointList;
};

// The view record the two figure pages share, with the interaction state of the canvas.
struct FigureState {
  ViewTransform view;
  KentoExtent extent;
  EditorState editor;
  int SurchargeCase = 1;  // +1 normal case shown on the schematic figure, -1 seismic
  int ShownCanvas = -1;   // -1 none, 0 the superstructure canvas, 1 the schematic one
  int ZoomMode = 0;       // 0 none, 1 zoom in, 2 zoom out
  int ZoomStep = -1;      // -1 waiting for the first corner, +1 for the second
  double BandAnchorX = 0, BandAnchorY = 0;  // pixels
  double BandEndX = 0, BandEndY = 0;
  double ClickWorldX = 0, ClickWorldY = 0;  // m
};

// Drawing codes of the primitives.
inline constexpr int kDrawNormal = 0;
inline constexpr int kDrawHighlight = 1;
inline constexpr int kDrawErase = 2;

// Fits the live points into a canvas of w × h pixels with at least 25 pixels to spare
// on each side; leaves cx and cy. Without live points the view is s 1 around (0, 0).
void CalScaleFit(double w, double h, const core::SuperstructureGeometry& g, ViewTransform& v);

// Fits the live points and the four levels of the schematic figure into a canvas of
// w × h pixels (room for the R.W.L. label on the right, 20 pixels elsewhere); sets the
// extent. s 0 when there is nothing to fit.
void CalScaleKento(double w, double h, const core::ProjectData& p, ViewTransform& v,
                   KentoExtent& extent);

void DspXy(Canvas& c, const ViewTransform& v, int slot, const core::SuperstructureGeometry& g,
           int code);
void DspLine(Canvas& c, const ViewTransform& v, double x1, double y1, double x2, double y2,
             int code);
void DspBlk(Canvas& c, const ViewTransform& v, int slot, const core::SuperstructureGeometry& g,
            int code);
void DspBlkMoji(Canvas& c, int slot, double x, double y, const core::SuperstructureGeometry& g,
                int code);
void DspKento(Canvas& c, const ViewTransform& v, int slot,
              const core::SuperstructureGeometry& g, int code);
void DspSayoten(Canvas& c, const ViewTransform& v, int number, int point,
                const core::SuperstructureGeometry& g, int code);
// One outline edge after another, entries 0..count-1 of a traced outline.
void DspOutline(Canvas& c, const ViewTransform& v, const std::vector<int>& outline, int count,
                const core::SuperstructureGeometry& g, int code);

// Clears the canvas and draws points, segments, blocks and check points, then the
// highlight of the editor's mode.
void DspJyobu(Canvas& c, const ViewTransform& v, const core::SuperstructureGeometry& g,
              const EditorState& editor);

// Nearest live entry within the radius (m), the later slot on a tie; -1 for none.
int SelZahyo(const core::SuperstructureGeometry& g, double x, double y, double radius);
int SelLine(const core::SuperstructureGeometry& g, double x, double y, double radius);
int SelBlk(const core::SuperstructureGeometry& g, double x, double y, double radius);
int SelKento(const core::SuperstructureGeometry& g, double x, double y, double radius);

}  // namespace krq::figures
