/*
 * Turns mouse events, mode choices and view commands into changes of the view, the superstructure
 * tables and the canvas. Editor::press stores the click in world metres and hands it to an open
 * zoom or else to the current mode's method, which advances one step according to what is already
 * picked in the shared FigureState. FigureCanvas holds the view commands and calls the fit, draw
 * and pan_band of Editor or SchematicCanvas. Rubber bands are drawn in exclusive-or: one on the
 * canvas has to be drawn again at its recorded ends before those change, unless a full redraw
 * wipes it.
 */
#include "krq/figures/editor.hpp"

#include <algorithm>
#include <cmath>

#include "krq/figures/geometry_model.hpp"
#include "krq/figures/schematic.hpp"

namespace krq::figures {

using core::SuperstructureGeometry;

namespace {

constexpr const char* kMode3First = "ブロックの構成線分となる線分をマウスの左ボタンで指定します.右ボタン(終了)";
constexpr const char* kMode3Letter =
    "ブロックの番号表示位置をマウスの左ボタンで指定します.右ボタン(ブロックの外周の取得に戻る)";
constexpr const char* kMode4First = "削除するブロックのブロック番号をマウスの左ボタンで指定します.右ボタン(終了)";
constexpr const char* kMode4Confirm = "指定したブロックを削除してもよろしいですか？  左ボタン(ＯＫ)  右ボタン(ｷｬﾝｾﾙ)";
constexpr const char* kMode5First = "移動するブロック番号をマウスの左ボタンで指定します.右ボタン(終了)";
constexpr const char* kMode5Drag =
    "マウスの左ボタンを押下ままで移動させてください.マウスの左ボタンを離した場所で決定します";
constexpr const char* kMode8First = "削除する検討点をマウスの左ボタンで指定します.右ボタン(終了)";
constexpr const char* kMode8Confirm = "指定した検討点を削除してもよろしいですか？  左ボタン(ＯＫ)  右ボタン(ｷｬﾝｾﾙ)";
constexpr const char* kMode10First = "関連ブロックを設定する検討点をマウスの左ボタンで指定します.右ボタン(終了)";
constexpr const char* kMode10Blocks =
    "ブロック番号をマウスの左ボタンで指定します.  同一ブロック(ｷｬﾝｾﾙ)  右ボタン(確定→検討点の指定に戻る)";
constexpr const char* kMode11First = "土圧作用点を設定する検討点をマウスの左ボタンで指定します.右ボタン(終了)";
constexpr const char* kMode11Points =
    "土圧作用点とする測点をマウスの左ボタンで指定します.  同一測点(ｷｬﾝｾﾙ)  右ボタン(確定→検討点の指定に戻る)";
constexpr const char* kMode1Start = "追加する線分の始点となる座標をマウスの左ボタンで指定します.右ボタン(終了)";
constexpr const char* kMode1End =
    "追加する線分の終点となる座標をマウスの左ボタンで指定します.右ボタン(始点の指定に戻る)";

bool live(int id) { return id >= 1; }

}  // namespace

// The text follows from the mode and from what is already picked. An empty string clears the hint,
// while no value (mode 0, for example) makes ShowEditPrompt leave it as it stands. A failed trace,
// count -1, still asks for the outline.
std::optional<std::string> EditPrompt(const EditorState& e) {
  const bool selected_block = e.SelectedBlock != -1;
  const bool selected_check = e.SelectedCheckPoint != -1;
  switch (e.EditMode) {
    case -1: return std::string();
    case 1: return e.SegmentStart != -1 ? kMode1End : kMode1Start;
    case 2:
      return "削除する線分(複数可)をマウスの左ボタンで指定します.  同一線分(ｷｬﾝｾﾙ)  右ボタン( 選択済み→削除  未選択→終了 )";
    case 3: return e.BlockOutlineCount >= 1 ? kMode3Letter : kMode3First;
    case 4: return selected_block ? kMode4Confirm : kMode4First;
    case 5: return kMode5First;
    case 6: return "登録内容を変更するブロックのブロック番号をマウスの左ボタンで指定します.右ボタン(終了)";
    case 7: return "検討点とする位置の測点をマウスの左ボタンで指定します.右ボタン(終了)";
    case 8: return selected_check ? kMode8Confirm : kMode8First;
    case 9: return "登録内容を変更する検討点をマウスの左ボタンで指定します.右ボタン(終了)";
    case 10: return selected_check ? kMode10Blocks : kMode10First;
    case 11: return selected_check ? kMode11Points : kMode11First;
    default: return std::nullopt;
  }
}

// Works in pixels and guards both zooms, which divide by the rectangle's sides or by a ratio made
// from them. Corners at x = 100 and 100.4 count as flat whatever their height.
bool FlatRectangle(double x1, double y1, double x2, double y2) {
  return std::fabs(x1 - x2) < 0.5 || std::fabs(y1 - y2) < 0.5;
}

void CalScaleZoomIn(double w, double h, ViewTransform& v, double x1, double y1, double x2,
                    double y2) {
  if (FlatRectangle(x1, y1, x2, y2)) return;
  // The exact world positions: whole metres would move a small rectangle off the canvas.
  const double X1 = WorldX(v, x1), Y1 = WorldY(v, y1);
  // All corners are converted before the centre or the scale changes, since WorldX and WorldY
  // depend on both.
  const double X2 = WorldX(v, x2), Y2 = WorldY(v, y2);
  v.Xc = (X1 + X2) * 0.5;
  v.Yc = (Y1 + Y2) * 0.5;
  const double rx = w / std::fabs(x1 - x2);
  const double ry = h / std::fabs(y1 - y2);
  // The smaller ratio keeps the whole rectangle visible: 200 × 100 pixels on a canvas of 800 × 600
  // give 4 and 6, so the scale grows 4 times.
  v.s = rx < ry ? v.s * rx : v.s * ry;
}

void CalScaleZoomOut(double w, double h, ViewTransform& v, double x1, double y1, double x2,
                     double y2) {
  if (FlatRectangle(x1, y1, x2, y2)) return;
  const double X1 = WorldX(v, x1), Y1 = WorldY(v, y1);
  const double X2 = WorldX(v, x2), Y2 = WorldY(v, y2);
  const double fx = std::fabs(x1 - x2) / w;
  const double fy = std::fabs(y1 - y2) / h;
  // The reverse of zooming in: the present picture shrinks until it fits the rectangle. For 200 ×
  // 100 pixels on 800 × 600 the ratios are 0.25 and 0.167, and the smaller one is taken.
  const double f = fx < fy ? fx : fy;
  v.s = v.s * f;
  const double xc = v.Xc, yc = v.Yc;
  // Places the old centre at the middle of the rectangle. The pixel offset from the canvas centre
  // stays the same while the scale falls by f, so the offset in metres is divided by f.
  v.Xc = xc - ((X1 + X2) * 0.5 - xc) / f;
  v.Yc = yc - ((Y1 + Y2) * 0.5 - yc) / f;
}

// Drawing the same box a second time removes it. On return the pen is back to copy, but the colour
// stays yellow.
void DrawBandBox(Canvas& c, double ax, double ay, double ex, double ey) {
  c.set_pen_mode(PenMode::exclusive_or);
  c.set_colour(kYellow);
  c.line(ax, ay, ex, ay);
  c.line(ex, ay, ex, ey);
  c.line(ex, ey, ax, ey);
  c.line(ax, ey, ax, ay);
  c.set_pen_mode(PenMode::copy);
}

void DrawBandLine(Canvas& c, double ax, double ay, double ex, double ey) {
  c.set_pen_mode(PenMode::exclusive_or);
  c.set_colour(kYellow);
  c.line(ax, ay, ex, ey);
  c.set_pen_mode(PenMode::copy);
}

// ex, ey must hold the free corner as it was last drawn; the first call to DrawBandBox removes
// that band, and the new corner is then recorded for the next move.
void DspRbBndBox(Canvas& c, double ax, double ay, double nx, double ny, double& ex, double& ey) {
  if (nx == ex && ny == ey) return;
  DrawBandBox(c, ax, ay, ex, ey);
  DrawBandBox(c, ax, ay, nx, ny);
  ex = nx;
  ey = ny;
}

void DspRbBndLine(Canvas& c, double ax, double ay, double nx, double ny, double& ex, double& ey) {
  if (nx == ex && ny == ey) return;
  DrawBandLine(c, ax, ay, ex, ey);
  DrawBandLine(c, ax, ay, nx, ny);
  ex = nx;
  ey = ny;
}

// ---------------------------------------------------------------------------------------
// View commands

void FigureCanvas::reset_zoom() {
  // Does not remove an open band from the canvas: the callers either redraw everything afterwards
  // or have already drawn the band a second time.
  state_.ZoomStep = -1;
  state_.ZoomMode = 0;
  host_.set_zoom_buttons(0);
}

void FigureCanvas::zoom_command(int mode) {
  host_.set_zoom_buttons(mode);
  host_.set_hint(mode == 1 ? kZoomInFirst : kZoomOutFirst);
  // An open rectangle is dropped when a zoom button is pressed again, so its band goes before the
  // step returns to waiting for a first corner.
  if (state_.ZoomStep > 0) {
    DrawBandBox(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
    host_.show_canvas();
  }
  state_.ZoomStep = -1;
  state_.ZoomMode = mode;
}

void FigureCanvas::fit_all() {
  host_.set_hint("");
  reset_zoom();
  fit();
  draw();
  // Runs after the redraw, which has wiped a waiting rubber line, and with the new view, from
  // which the line's anchor is worked out. It also replaces the hint emptied above.
  after_view_reset();
  host_.show_canvas();
}

void FigureCanvas::redraw_command() {
  host_.set_hint("");
  reset_zoom();
  draw();
  after_view_reset();
  host_.show_canvas();
}

void FigureCanvas::pan(double v, bool horizontal) {
  // An empty schematic has no scale to pan by.
  if (v == 0 || scale() < 0.00001) return;
  // v is in pixels, and dividing by the scale gives metres: 100 at 50 pixels per metre shifts the
  // centre by 2 m. The signs differ because canvas y runs downwards and world Y upwards.
  if (horizontal)
    state_.view.Xc += v / scale();
  else
    state_.view.Yc -= v / scale();
  draw();
  double ax = 0, ay = 0;
  // pan_band has drawn the band from the rounded pixel of the clicked world position. The anchor
  // is recorded with the same rounding, so that the next exclusive-or meets the same pixels.
  if (pan_band(ax, ay)) {
    // The anchor follows the figure; the free end stays at the pointer.
    ax = RoundPixel(PixelX(state_.view, state_.ClickWorldX));
    ay = RoundPixel(PixelY(state_.view, state_.ClickWorldY));
    state_.BandAnchorX = ax;
    state_.BandAnchorY = ay;
  }
  host_.show_canvas();
}

// ---------------------------------------------------------------------------------------
// The superstructure editor

void Editor::fit() {
  CalScaleFit(canvas_.width(), canvas_.height(), g(), state_.view);
}

void Editor::draw() { DspJyobu(canvas_, state_.view, g(), e()); }

void Editor::after_view_reset() {
  // A zoom may have overwritten the click position while the segment start waited. It is set back
  // to the start point because pan_band takes the anchor from it; the free end stays where the
  // pointer was last recorded.
  if (e().SegmentStart >= 0) {
    const auto& p = g().points[e().SegmentStart];
    state_.ClickWorldX = p.pointX;
    state_.ClickWorldY = p.pointY;
    state_.BandAnchorX = PixelX(state_.view, p.pointX);
    state_.BandAnchorY = PixelY(state_.view, p.pointY);
    DrawBandLine(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
  }
  ShowEditPrompt();
}

bool Editor::pan_band(double&, double&) {
  // A zoom goes before a waiting segment start, because it can be opened in the middle of a
  // segment. While it waits for its first corner there is no band to draw, and pan leaves the
  // anchor alone.
  if (state_.ZoomMode != 0) {
    if (state_.ZoomStep <= 0) return false;
    const double ax = RoundPixel(PixelX(state_.view, state_.ClickWorldX));
    const double ay = RoundPixel(PixelY(state_.view, state_.ClickWorldY));
    DrawBandBox(canvas_, ax, ay, state_.BandEndX, state_.BandEndY);
    return true;
  }
  if (e().SegmentStart < 0) return false;
  const double ax = RoundPixel(PixelX(state_.view, state_.ClickWorldX));
  const double ay = RoundPixel(PixelY(state_.view, state_.ClickWorldY));
  DrawBandLine(canvas_, ax, ay, state_.BandEndX, state_.BandEndY);
  return true;
}

void Editor::repaint() {
  draw();
  // The open band again, exclusive-or, so that the next move removes it cleanly.
  if (state_.ZoomMode != 0 && state_.ZoomStep > 0)
    DrawBandBox(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
  else if (e().EditMode == 1 && e().SegmentStart >= 0)
    DrawBandLine(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
  host_.show_canvas();
}

void Editor::ShowEditPrompt() {
  if (auto text = EditPrompt(e())) host_.set_hint(*text);
}

void Editor::end_mode() {
  e().EditMode = -1;
  host_.deselect_options();
  host_.set_hint("");
}

void Editor::option_click(int index) {
  // Open bands are removed while their recorded ends and the state that tells of them are still
  // intact; the resets below would lose both.
  if (state_.ZoomMode != 0 && state_.ZoomStep > 0)
    DrawBandBox(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
  reset_zoom();
  const int leaving = e().EditMode;
  // A pending segment start leaves its rubber line behind.
  if (leaving == 1 && e().SegmentStart >= 0)
    DrawBandLine(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
  e().SegmentStart = -1;
  e().SelectedBlock = -1;
  e().SelectedCheckPoint = -1;
  e().SegmentSelection.clear();
  e().BlockOutlineCount = 0;
  e().RelatedBlockList.clear();
  e().ActionPointList.clear();
  // These modes can leave highlights or action points on the canvas. The redraw comes after the
  // selections are emptied, so that it finds nothing left to highlight.
  if (leaving == 2 || leaving == 3 || leaving == 4 || leaving == 8 || leaving == 10 ||
      leaving == 11)
    draw();
  e().EditMode = index;
  host_.show_canvas();
  // Mode 0 has no clicks of its own: the dialog runs here, and on its return the editor is back to
  // no mode. The canvas is shown beforehand, so it is up to date when the dialog opens.
  if (index == 0) {
    host_.points_dialog();
    e().EditMode = -1;
    host_.deselect_options();
    host_.set_hint("");
    return;
  }
  ShowEditPrompt();
}

void Editor::press(int button, double x, double y) {
  // A flat zoom rectangle's second corner is ignored whole: the band keeps its anchor.
  if (state_.ZoomMode != 0 && state_.ZoomStep > 0 && button == kLeftButton &&
      FlatRectangle(state_.BandAnchorX, state_.BandAnchorY, x, y))
    return;
  // The mode methods read the click from these fields and not from x and y. The same fields are
  // the world position of a band's anchor, so an ignored click must return before this point.
  state_.ClickWorldX = WorldX(state_.view, x);
  state_.ClickWorldY = WorldY(state_.view, y);
  // An open zoom takes the click ahead of the edit mode. The mode's picks stay untouched, and its
  // step continues once the zoom has ended.
  if (state_.ZoomMode != 0) {
    zoom_press(button, x, y);
  } else {
    switch (e().EditMode) {
      case 1: mode1(button, x, y); break;
      case 2: mode2(button); break;
      case 3: mode3(button); break;
      case 4: mode4(button); break;
      case 5: mode5(button); break;
      case 6: mode6(button); break;
      case 7: mode7(button); break;
      case 8: mode8(button); break;
      case 9: mode9(button); break;
      case 10: mode10(button); break;
      case 11: mode11(button); break;
      default: break;
    }
  }
  host_.show_canvas();
}

void Editor::zoom_press(int button, double x, double y) {
  const bool zoom_in = state_.ZoomMode == 1;
  if (button == kLeftButton) {
    // The left button alternates between the first corner and the second. After the second the
    // view changes, but the zoom mode stays on for another rectangle. The right button first drops
    // an open rectangle, and with none open it ends the zoom.
    if (state_.ZoomStep < 0) {
      state_.ZoomStep = 1;
      prompt(zoom_in ? kZoomInSecond : kZoomOutSecond);
    } else {
      // A rectangle without width or height zooms nowhere: the click is ignored.
      if (FlatRectangle(state_.BandAnchorX, state_.BandAnchorY, x, y)) return;
      if (zoom_in)
        CalScaleZoomIn(canvas_.width(), canvas_.height(), state_.view, state_.BandAnchorX,
                       state_.BandAnchorY, x, y);
      else
        CalScaleZoomOut(canvas_.width(), canvas_.height(), state_.view, state_.BandAnchorX,
                        state_.BandAnchorY, x, y);
      // The full redraw wipes the band, so it needs no second exclusive-or here.
      draw();
      prompt(zoom_in ? kZoomInFirst : kZoomOutFirst);
      state_.ZoomStep = -1;
    }
  } else if (state_.ZoomStep < 0) {
    host_.set_zoom_buttons(0);
    ShowEditPrompt();
    state_.ZoomMode = 0;
  } else {
    state_.ZoomStep = -1;
    // Has to come before the anchor is moved to this click below, or the old band could no longer
    // be found.
    DrawBandBox(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
    prompt(zoom_in ? kZoomInFirst : kZoomOutFirst);
  }
  if (state_.ZoomMode != 0 || e().SegmentStart == -1) {
    state_.BandAnchorX = x;
    state_.BandAnchorY = y;
  } else {
    // The zoom has just ended while a segment start waits: its rubber line starts again.
    const auto& p = g().points[e().SegmentStart];
    state_.ClickWorldX = p.pointX;
    state_.ClickWorldY = p.pointY;
    state_.BandAnchorX = PixelX(state_.view, p.pointX);
    state_.BandAnchorY = PixelY(state_.view, p.pointY);
  }
  // The new band starts with no length; the next move stretches it from the anchor.
  state_.BandEndX = state_.BandAnchorX;
  state_.BandEndY = state_.BandAnchorY;
}

void Editor::move(int buttons, double x, double y) {
  if ((state_.ZoomMode == 1 || state_.ZoomMode == 2) && state_.ZoomStep > 0) {
    DspRbBndBox(canvas_, state_.BandAnchorX, state_.BandAnchorY, x, y, state_.BandEndX,
                state_.BandEndY);
  } else if (e().EditMode == 1 && e().SegmentStart >= 0) {
    DspRbBndLine(canvas_, state_.BandAnchorX, state_.BandAnchorY, x, y, state_.BandEndX,
                 state_.BandEndY);
  } else if (e().EditMode == 5 && buttons == kLeftButton && e().SelectedBlock >= 0) {
    // BandEndX and BandEndY hold the place where the letter was last drawn, so it is erased there
    // before it appears at the pointer.
    if (x != state_.BandEndX || y != state_.BandEndY) {
      DspBlkMoji(canvas_, e().SelectedBlock, state_.BandEndX, state_.BandEndY, g(), kDrawErase);
      DspBlkMoji(canvas_, e().SelectedBlock, x, y, g(), kDrawHighlight);
    }
  }
  // Recorded even when no band is open, so that a line restored after a fit or redraw ends at the
  // pointer.
  state_.BandEndX = x;
  state_.BandEndY = y;
  host_.show_canvas();
}

void Editor::release(int, double x, double y) {
  // Only the end of a letter drag matters here. The letter goes to the release position even when
  // the mouse has not moved since the press.
  if (state_.ZoomMode != 0 || e().EditMode != 5 || e().SelectedBlock < 0) return;
  const int b = e().SelectedBlock;
  DspBlkMoji(canvas_, b, state_.BandEndX, state_.BandEndY, g(), kDrawErase);
  g().blocks[b].blockLabelX = WorldX(state_.view, x);
  g().blocks[b].blockLabelY = WorldY(state_.view, y);
  DspBlk(canvas_, state_.view, b, g(), kDrawNormal);
  e().SelectedBlock = -1;
  state_.BandEndX = 0;
  state_.BandEndY = 0;
  prompt(kMode5First);
  host_.show_canvas();
}

void Editor::draw_segment(int slot, int code) {
  const auto& s = g().segments[slot];
  const auto& a = g().points[s.segmentP1];
  const auto& b = g().points[s.segmentP2];
  DspLine(canvas_, state_.view, a.pointX, a.pointY, b.pointX, b.pointY, code);
}

void Editor::mode1(int button, double, double) {
  if (button == kLeftButton) {
    // The reach is 100 pixels turned into metres, so it looks the same at any zoom: 2 m at 50
    // pixels per metre.
    const int p = SelZahyo(g(), state_.ClickWorldX, state_.ClickWorldY, 100 / scale());
    if (p < 0) return;
    if (e().SegmentStart >= 0) {
      DrawBandLine(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX,
                   state_.BandEndY);
      // AddSegment refuses a segment from a point to itself or a second one between the same
      // points. Nothing is drawn then, but the chain still goes on from the picked point.
      const int s = AddSegment(g(), e().SegmentStart, p);
      if (s >= 0) draw_segment(s, kDrawNormal);
    }
    // The end of one segment is the start of the next, so a run of clicks builds a connected line
    // until the right button breaks it.
    e().SegmentStart = p;
    // The click snaps to the point itself, so the band starts there and not at the pointer.
    state_.ClickWorldX = g().points[p].pointX;
    state_.ClickWorldY = g().points[p].pointY;
    state_.BandAnchorX = PixelX(state_.view, state_.ClickWorldX);
    state_.BandAnchorY = PixelY(state_.view, state_.ClickWorldY);
    state_.BandEndX = state_.BandAnchorX;
    state_.BandEndY = state_.BandAnchorY;
    prompt(kMode1End);
  } else if (e().SegmentStart >= 0) {
    DrawBandLine(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
    e().SegmentStart = -1;
    prompt(kMode1Start);
  } else {
    end_mode();
  }
}

void Editor::mode2(int button) {
  auto& sel = e().SegmentSelection;
  if (button == kLeftButton) {
    const int s = SelLine(g(), state_.ClickWorldX, state_.ClickWorldY, 100 / scale());
    if (s < 0) return;
    auto it = std::find_if(sel.begin(), sel.end(), [&](const MarkedItem& m) { return m.slot == s; });
    if (it != sel.end()) {
      // A second click only turns the marker: the entry stays in the list with -1 and is passed
      // over at deletion, and a third click picks it again.
      it->marker = -it->marker;
      draw_segment(s, it->marker > 0 ? kDrawHighlight : kDrawNormal);
    } else {
      sel.push_back({s, 1});
      draw_segment(s, kDrawHighlight);
    }
    return;
  }
  if (sel.empty()) {
    end_mode();
    return;
  }
  bool any = false;
  // Deleted segments keep their slots, so the slots still to come in the list stay valid during
  // the loop.
  for (const auto& m : sel) {
    if (m.marker > 0) {
      DeleteSegment(g(), m.slot);
      any = true;
    }
  }
  sel.clear();
  // With everything unpicked again the right button counts as leaving; after a real deletion the
  // mode stays on.
  if (!any) end_mode();
  // DeleteSegment also removes the blocks whose outlines use the segment, so the whole figure is
  // drawn again.
  draw();
}

void Editor::mode3(int button) {
  auto& outline = e().BlockOutline;
  int& n = e().BlockOutlineCount;
  // n tells the step: below 1 no outline is held, whether none was traced (0) or the last trace
  // failed (-1), and the click traces one. From 1 upwards the click places the letter.
  if (button == kLeftButton && n < 1) {
    const int traced = TraceOutline(g(), state_.ClickWorldX, state_.ClickWorldY, 50 / scale(),
                                    outline, host_.messages());
    if (traced < 0) {
      n = -1;
      // Only a refused walk changes the prompt. When no segment is within reach, the request for
      // one simply stays.
      if (traced == kTraceRefused) prompt(kTraceRefusedPrompt);
      return;
    }
    n = traced;
    // Brought into stored order before it is drawn and registered, because AddBlock receives this
    // same outline. n includes the repeated first corner: a triangle has 4 entries.
    StoreOrderOutline(g(), outline, n);
    DspOutline(canvas_, state_.view, outline, n, g(), kDrawHighlight);
    prompt(kMode3Letter);
  } else if (button == kLeftButton) {
    std::string name = "未定義";
    std::array<double, 3> weights{};
    e().SelectedBlock = -1;
    if (host_.block_dialog(name, weights)) {
      const int b = AddBlock(g(), outline, n, state_.ClickWorldX, state_.ClickWorldY);
      // AddBlock registers the block without a name and with weights 0, so the dialog's values are
      // written afterwards. A cancelled dialog adds no block and only takes the highlight off the
      // outline.
      g().blocks[b].blockName = name;
      g().blocks[b].blockWeight = {weights[0], weights[1], weights[2], 0};
      DspBlk(canvas_, state_.view, b, g(), kDrawNormal);
      e().SelectedBlock = -1;
    } else {
      DspOutline(canvas_, state_.view, outline, n, g(), kDrawNormal);
    }
    n = 0;
    prompt(kMode3First);
  } else if (n >= 1) {
    DspOutline(canvas_, state_.view, outline, n, g(), kDrawNormal);
    n = 0;
    prompt(kMode3First);
  } else {
    end_mode();
  }
}

void Editor::mode4(int button) {
  // A reference into the editor state: assigning b is what moves the mode between picking (-1) and
  // confirming. The confirming left click may be anywhere on the canvas.
  int& b = e().SelectedBlock;
  if (button == kLeftButton && b < 0) {
    const int picked = SelBlk(g(), state_.ClickWorldX, state_.ClickWorldY, 10 / scale());
    if (picked < 0) return;
    b = picked;
    DspBlk(canvas_, state_.view, b, g(), kDrawHighlight);
    prompt(kMode4Confirm);
  } else if (button == kLeftButton) {
    const auto& blk = g().blocks[b];
    // The letter is erased and the outline drawn in normal colour before DeleteBlock, while the
    // block's label position and corners can still be read. The segments themselves stay.
    DspBlkMoji(canvas_, b, PixelX(state_.view, blk.blockLabelX), PixelY(state_.view, blk.blockLabelY),
               g(), kDrawErase);
    DspOutline(canvas_, state_.view, blk.blockPoints, blk.blockPointCount, g(), kDrawNormal);
    DeleteBlock(g(), b);
    prompt(kMode4First);
    b = -1;
  } else if (b >= 0) {
    DspBlk(canvas_, state_.view, b, g(), kDrawNormal);
    b = -1;
    prompt(kMode4First);
  } else {
    end_mode();
  }
}

void Editor::mode5(int button) {
  if (button != kLeftButton) {
    end_mode();
    return;
  }
  const int b = SelBlk(g(), state_.ClickWorldX, state_.ClickWorldY, 10 / scale());
  if (b < 0) return;
  // The press only picks the block; move drags its letter while the left button is down, and
  // release stores the new position and clears the pick.
  e().SelectedBlock = b;
  DspBlk(canvas_, state_.view, b, g(), kDrawHighlight);
  // Starts from the letter's own position and not from the pointer, so that the first move erases
  // it where it stands.
  state_.BandEndX = static_cast<float>(PixelX(state_.view, g().blocks[b].blockLabelX));
  state_.BandEndY = static_cast<float>(PixelY(state_.view, g().blocks[b].blockLabelY));
  prompt(kMode5Drag);
}

void Editor::mode6(int button) {
  if (button != kLeftButton) {
    e().SelectedBlock = -1;
    end_mode();
    return;
  }
  const int b = SelBlk(g(), state_.ClickWorldX, state_.ClickWorldY, 10 / scale());
  if (b < 0) return;
  e().SelectedBlock = b;
  DspBlk(canvas_, state_.view, b, g(), kDrawHighlight);
  // Shown before the dialog opens, so that the user sees which block is being edited.
  host_.show_canvas();
  auto& blk = g().blocks[b];
  // The dialog works on copies, so a cancelled one leaves the block as it was.
  std::string name = blk.blockName;
  std::array<double, 3> weights = {blk.blockWeight[0], blk.blockWeight[1], blk.blockWeight[2]};
  if (host_.block_dialog(name, weights)) {
    blk.blockName = name;
    // The dialog carries three weights; the fourth keeps its present value, whereas a new block in
    // mode 3 gets 0.
    blk.blockWeight = {weights[0], weights[1], weights[2], blk.blockWeight[3]};
  }
  DspBlk(canvas_, state_.view, b, g(), kDrawNormal);
  e().SelectedBlock = -1;
}

void Editor::mode7(int button) {
  if (button != kLeftButton) {
    e().SelectedCheckPoint = -1;
    end_mode();
    return;
  }
  const int p = SelZahyo(g(), state_.ClickWorldX, state_.ClickWorldY, 100 / scale());
  if (p < 0) return;
  DspXy(canvas_, state_.view, p, g(), kDrawHighlight);
  host_.show_canvas();
  // The value the dialog opens with. AddCheckPoint itself sets friction 0, so the accepted value
  // is written after it; on cancel no check point is added.
  double mu = 0.5;
  // A new check level is added last: it is the whole deck until another follows it.
  if (host_.friction_dialog(mu, true)) {
    const int c = AddCheckPoint(g(), p);
    g().checks[c].checkMu = mu;
    DspKento(canvas_, state_.view, c, g(), kDrawNormal);
  }
  DspXy(canvas_, state_.view, p, g(), kDrawNormal);
  e().SelectedCheckPoint = -1;
}

void Editor::mode8(int button) {
  int& c = e().SelectedCheckPoint;
  if (button == kLeftButton && c < 0) {
    const int picked = SelKento(g(), state_.ClickWorldX, state_.ClickWorldY, 10 / scale());
    if (picked < 0) return;
    c = picked;
    DspKento(canvas_, state_.view, c, g(), kDrawHighlight);
    prompt(kMode8Confirm);
  } else if (button == kLeftButton) {
    DspKento(canvas_, state_.view, c, g(), kDrawErase);
    // Read before DeleteCheckPoint overwrites it, since the comparison below needs it. With ids 1
    // to 4 and 2 deleted, the check points 3 and 4 are erased, become 2 and 3, and are drawn
    // again.
    const int id = g().checks[c].checkId;
    // The numbers above the deleted one move down: erased with their old numbers first.
    std::vector<int> renumbered;
    for (int k = 0; k < g().checkCount; ++k)
      if (k != c && live(g().checks[k].checkId) && g().checks[k].checkId > id) {
        DspKento(canvas_, state_.view, k, g(), kDrawErase);
        renumbered.push_back(k);
      }
    DeleteCheckPoint(g(), c);
    // The slots collected above still fit, because a deleted check point keeps its slot and
    // nothing moves up.
    for (int k : renumbered) DspKento(canvas_, state_.view, k, g(), kDrawNormal);
    c = -1;
    prompt(kMode8First);
  } else if (c >= 0) {
    DspKento(canvas_, state_.view, c, g(), kDrawNormal);
    c = -1;
    prompt(kMode8First);
  } else {
    end_mode();
  }
}

void Editor::mode9(int button) {
  if (button != kLeftButton) {
    e().SelectedCheckPoint = -1;
    end_mode();
    return;
  }
  const int c = SelKento(g(), state_.ClickWorldX, state_.ClickWorldY, 10 / scale());
  if (c < 0) return;
  e().SelectedCheckPoint = c;
  DspKento(canvas_, state_.view, c, g(), kDrawHighlight);
  host_.show_canvas();
  double mu = g().checks[c].checkMu;
  // The last live check level is the whole deck.
  bool whole_deck = true;
  // Keeps the loop inside the table even if the stored count were larger than it.
  const int n = std::min<int>(g().checkCount, static_cast<int>(g().checks.size()));
  // Check points are appended, so a later slot means a later level. With slots 0 to 2 and slot 2
  // deleted, slot 1 counts as the whole deck.
  for (int k = c + 1; k < n; ++k)
    if (live(g().checks[k].checkId)) whole_deck = false;
  if (host_.friction_dialog(mu, whole_deck)) g().checks[c].checkMu = mu;
  DspKento(canvas_, state_.view, c, g(), kDrawNormal);
  e().SelectedCheckPoint = -1;
}

void Editor::mode10(int button) {
  int& c = e().SelectedCheckPoint;
  auto& list = e().RelatedBlockList;
  if (button == kLeftButton && c < 0) {
    const int picked = SelKento(g(), state_.ClickWorldX, state_.ClickWorldY, 10 / scale());
    if (picked < 0) return;
    c = picked;
    DspKento(canvas_, state_.view, c, g(), kDrawHighlight);
    list.clear();
    const auto& k = g().checks[c];
    // The list starts from the stored blocks, all marked as picked. SetRelatedBlocks replaces the
    // stored ones by this list, so without that start the first click would lose them.
    for (int i = 0; i < k.checkBlockCount; ++i) {
      list.push_back({k.checkBlocks[i], 1});
      DspBlk(canvas_, state_.view, k.checkBlocks[i], g(), kDrawHighlight);
    }
    prompt(kMode10Blocks);
  } else if (button == kLeftButton) {
    const int b = SelBlk(g(), state_.ClickWorldX, state_.ClickWorldY, 10 / scale());
    if (b < 0) return;
    auto it = std::find_if(list.begin(), list.end(), [&](const MarkedItem& m) { return m.slot == b; });
    int marker = 1;
    if (it != list.end()) {
      it->marker = -it->marker;
      marker = it->marker;
    } else {
      list.push_back({b, 1});
    }
    // Stored at each click, so the right button has nothing left to save: it only leaves the check
    // point.
    SetRelatedBlocks(g(), c, list);
    DspBlk(canvas_, state_.view, b, g(), marker > 0 ? kDrawHighlight : kDrawNormal);
  } else if (!list.empty()) {
    list.clear();
    c = -1;
    draw();
    prompt(kMode10First);
  } else if (c >= 0) {
    DspKento(canvas_, state_.view, c, g(), kDrawNormal);
    c = -1;
    prompt(kMode10First);
  } else {
    end_mode();
  }
}

void Editor::draw_action_points(int check, int code) {
  const auto& k = g().checks[check];
  // The shown number is the place in the stored list, counted from 1, so a change in the list can
  // renumber the points behind it.
  for (int i = 0; i < k.checkActionCount; ++i)
    DspSayoten(canvas_, state_.view, i + 1, k.checkActionPoints[i], g(), code);
}

void Editor::mode11(int button) {
  int& c = e().SelectedCheckPoint;
  auto& list = e().ActionPointList;
  if (button == kLeftButton && c < 0) {
    const int picked = SelKento(g(), state_.ClickWorldX, state_.ClickWorldY, 10 / scale());
    if (picked < 0) return;
    c = picked;
    DspKento(canvas_, state_.view, c, g(), kDrawHighlight);
    list.clear();
    const auto& k = g().checks[c];
    for (int i = 0; i < k.checkActionCount; ++i) list.push_back({k.checkActionPoints[i], 1});
    draw_action_points(c, kDrawNormal);
    prompt(kMode11Points);
  } else if (button == kLeftButton) {
    const int p = SelZahyo(g(), state_.ClickWorldX, state_.ClickWorldY, 100 / scale());
    if (p < 0) return;
    // All numbers are erased while the old list is still stored, then drawn again from the new
    // one.
    draw_action_points(c, kDrawErase);
    auto it = std::find_if(list.begin(), list.end(), [&](const MarkedItem& m) { return m.slot == p; });
    if (it != list.end()) {
      // Dropped for good: picked again, the point comes back at the end.
      it->slot = core::kDeletedId;
      it->marker = -it->marker;
    } else {
      list.push_back({p, 1});
    }
    SetActionPoints(g(), c, list);
    draw_action_points(c, kDrawNormal);
  } else if (!list.empty()) {
    // Reads the stored points of c, so it has to run before c is reset.
    draw_action_points(c, kDrawErase);
    list.clear();
    c = -1;
    draw();
    prompt(kMode11First);
  } else if (c >= 0) {
    DspKento(canvas_, state_.view, c, g(), kDrawNormal);
    c = -1;
    prompt(kMode11First);
  } else {
    end_mode();
  }
}

// ---------------------------------------------------------------------------------------
// The schematic figure

void SchematicCanvas::fit() {
  CalScaleKento(canvas_.width(), canvas_.height(), data_, state_.view, state_.extent);
}

void SchematicCanvas::draw() {
  DspKntZu(canvas_, state_.view, state_.extent, data_, state_.SurchargeCase);
}

bool SchematicCanvas::pan_band(double&, double&) {
  // There are no edit modes here, so an open zoom rectangle is the only band that a pan has to
  // restore.
  if (state_.ZoomStep <= 0) return false;
  const double ax = RoundPixel(PixelX(state_.view, state_.ClickWorldX));
  const double ay = RoundPixel(PixelY(state_.view, state_.ClickWorldY));
  DrawBandBox(canvas_, ax, ay, state_.BandEndX, state_.BandEndY);
  return true;
}

void SchematicCanvas::repaint() {
  draw();
  if (state_.ZoomStep > 0)
    DrawBandBox(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
  host_.show_canvas();
}

void SchematicCanvas::switch_surcharge() {
  // With the normal case alone there is no seismic surcharge to show.
  if (data_.basic.caseSelection == 1) return;
  // Flips between +1 and -1. The view stays as it is, so a repaint without a new fit is enough.
  state_.SurchargeCase = -state_.SurchargeCase;
  repaint();
}

void SchematicCanvas::press(int button, double x, double y) {
  // CalScaleKento leaves the scale at 0 when there is nothing to fit, and the conversion to world
  // metres needs a scale to divide by.
  if (scale() < 0.00001) return;
  if ((state_.ZoomMode == 1 || state_.ZoomMode == 2) && state_.ZoomStep > 0 &&
      button == kLeftButton && FlatRectangle(state_.BandAnchorX, state_.BandAnchorY, x, y))
    return;
  state_.ClickWorldX = WorldX(state_.view, x);
  state_.ClickWorldY = WorldY(state_.view, y);
  const bool zoom_in = state_.ZoomMode == 1;
  if (button == kLeftButton) {
    if (state_.ZoomStep < 0) {
      if (state_.ZoomMode == 1 || state_.ZoomMode == 2) {
        // Turns -1 into +1: the first corner is set and the second is awaited.
        state_.ZoomStep = -state_.ZoomStep;
        host_.set_hint(zoom_in ? kZoomInSecond : kZoomOutSecond);
      }
    } else if (state_.ZoomMode == 1 || state_.ZoomMode == 2) {
      if (FlatRectangle(state_.BandAnchorX, state_.BandAnchorY, x, y)) return;
      if (zoom_in)
        CalScaleZoomIn(canvas_.width(), canvas_.height(), state_.view, state_.BandAnchorX,
                       state_.BandAnchorY, x, y);
      else
        CalScaleZoomOut(canvas_.width(), canvas_.height(), state_.view, state_.BandAnchorX,
                        state_.BandAnchorY, x, y);
      draw();
      host_.set_hint(zoom_in ? kZoomInFirst : kZoomOutFirst);
      state_.ZoomStep = -1;
    }
  } else if (state_.ZoomStep < 0) {
    // With no rectangle open the right button ends the zoom; without a zoom it only clears the
    // hint.
    if (state_.ZoomMode == 1 || state_.ZoomMode == 2) host_.set_zoom_buttons(0);
    host_.set_hint("");
    state_.ZoomMode = 0;
  } else {
    state_.ZoomStep = -state_.ZoomStep;
    // Drawn with the old ends, which the lines below replace by this click.
    DrawBandBox(canvas_, state_.BandAnchorX, state_.BandAnchorY, state_.BandEndX, state_.BandEndY);
    host_.set_hint(zoom_in ? kZoomInFirst : kZoomOutFirst);
  }
  state_.BandAnchorX = x;
  state_.BandAnchorY = y;
  state_.BandEndX = x;
  state_.BandEndY = y;
  host_.show_canvas();
}

void SchematicCanvas::move(int, double x, double y) {
  if ((state_.ZoomMode == 1 || state_.ZoomMode == 2) && state_.ZoomStep > 0) {
    // The free end is recorded inside this call, so it follows the pointer only while a rectangle
    // is open; press sets it to the click for the next one.
    DspRbBndBox(canvas_, state_.BandAnchorX, state_.BandAnchorY, x, y, state_.BandEndX,
                state_.BandEndY);
    host_.show_canvas();
  }
}

}  // namespace krq::figures
