// The superstructure editor on its canvas and the view commands of both figure
// canvases: the edit modes driven by presses, moves and releases, the zoom rectangle,
// fit, redraw and panning, and the rubber bands drawn over the figure in exclusive-or
// mode. Everything that waits for the engineer (the three dialogs, the hint panel, the
// zoom buttons) goes through a host that the window implements and the tests script.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "krq/core/checks_message.hpp"
#include "krq/core/project_data.hpp"
#include "krq/figures/canvas.hpp"
#include "krq/figures/view.hpp"

namespace krq::figures {

// Mouse buttons as the canvases report them: 1 left, 2 right, 4 middle.
inline constexpr int kLeftButton = 1;

// Prompts of the zoom rectangle.
inline constexpr const char* kZoomInFirst = "拡大領域の開始位置をマウスの左ボタンで指定します.右ボタン(終了)";
inline constexpr const char* kZoomOutFirst = "縮小領域の開始位置をマウスの左ボタンで指定します.右ボタン(終了)";
inline constexpr const char* kZoomInSecond =
    "拡大領域の終了位置をマウスの左ボタンで指定します.右ボタン(開始位置の指定に戻る)";
inline constexpr const char* kZoomOutSecond =
    "縮小領域の終了位置をマウスの左ボタンで指定します.右ボタン(開始位置の指定に戻る)";
// Mode 3 when the press traced no closed outline.
inline constexpr const char* kTraceRefusedPrompt =
    "閉じたブロックの外周を取得できません.ブロックの構成線分となる線分をマウスの左ボタンで指定します.右ボタン(終了)";

// The prompt of the editor's mode and step; nothing for mode 0 and unknown modes (the
// panel then keeps its text), the empty text for no mode.
std::optional<std::string> EditPrompt(const EditorState& e);

// Zoom to the rectangle (x1, y1)-(x2, y2) in pixels of a w × h canvas: its centre (the
// exact world positions of the corners) to the canvas centre, the rectangle filling the
// canvas in its tighter direction.
void CalScaleZoomIn(double w, double h, ViewTransform& v, double x1, double y1, double x2,
                    double y2);
// The whole view shrunk into the rectangle.
void CalScaleZoomOut(double w, double h, ViewTransform& v, double x1, double y1, double x2,
                     double y2);
// Corners on one pixel column or row span no area to zoom to.
bool FlatRectangle(double x1, double y1, double x2, double y2);

// A rectangle or line in yellow, exclusive-or: drawn twice it is gone.
void DrawBandBox(Canvas& c, double ax, double ay, double ex, double ey);
void DrawBandLine(Canvas& c, double ax, double ay, double ex, double ey);
// Moves a rubber band from its end (ex, ey) to (nx, ny); the end follows.
void DspRbBndBox(Canvas& c, double ax, double ay, double nx, double ny, double& ex, double& ey);
void DspRbBndLine(Canvas& c, double ax, double ay, double nx, double ny, double& ex, double& ey);

class EditorHost {
 public:
  virtual ~EditorHost() = default;
  virtual void set_hint(const std::string& text) = 0;
  // 0 releases both zoom buttons, 1 presses 拡大, 2 presses 縮小 (the other released).
  virtual void set_zoom_buttons(int pressed) = 0;
  // The mode options all deselected.
  virtual void deselect_options() = 0;
  // The canvas's drawing changed.
  virtual void show_canvas() = 0;
  virtual core::MessageSink& messages() = 0;
  // 座標入力 on a working copy; its OK replaces the project's tables.
  virtual void points_dialog() = 0;
  // 単位体積重量入力 and 静止摩擦係数入力: false when cancelled; the values are shown
  // and written back on OK. whole_deck: the coefficient is that of the last check level,
  // the whole deck, which is not checked for sliding.
  virtual bool block_dialog(std::string& name, std::array<double, 3>& weights) = 0;
  virtual bool friction_dialog(double& value, bool whole_deck) = 0;
};

// The view commands of a figure canvas: fitting and drawing are the figure's own.
class FigureCanvas {
 public:
  FigureCanvas(FigureState& state, Canvas& canvas, EditorHost& host)
      : state_(state), canvas_(canvas), host_(host) {}
  virtual ~FigureCanvas() = default;

  // 拡大 (1) or 縮小 (2) armed: an open rectangle erased, the first-corner prompt.
  void zoom_command(int mode);
  // 全体表示 and 再表示.
  void fit_all();
  void redraw_command();
  // A scroll bar moved by v pixels: horizontal pans Xc, vertical Yc.
  void pan(double v, bool horizontal);

 protected:
  virtual void fit() = 0;
  virtual void draw() = 0;          // the whole figure
  virtual void after_view_reset() = 0;  // the bands and prompt of the figure
  virtual bool pan_band(double& ax, double& ay) = 0;  // the band to carry along, if any
  double scale() const { return state_.view.s; }
  void reset_zoom();

  FigureState& state_;
  Canvas& canvas_;
  EditorHost& host_;
};

class Editor : public FigureCanvas {
 public:
  Editor(core::ProjectData& data, FigureState& state, Canvas& canvas, EditorHost& host)
      : FigureCanvas(state, canvas, host), data_(data) {}

  void option_click(int index);
  void press(int button, double x, double y);
  void move(int buttons, double x, double y);
  void release(int button, double x, double y);
  // The whole figure, with an open rubber band drawn again.
  void repaint();
  void ShowEditPrompt();

 protected:
  void fit() override;
  void draw() override;
  void after_view_reset() override;
  bool pan_band(double& ax, double& ay) override;

 private:
  core::SuperstructureGeometry& g() { return data_.structure; }
  EditorState& e() { return state_.editor; }
  void end_mode();
  void zoom_press(int button, double x, double y);
  void mode1(int button, double x, double y);
  void mode2(int button);
  void mode3(int button);
  void mode4(int button);
  void mode5(int button);
  void mode6(int button);
  void mode7(int button);
  void mode8(int button);
  void mode9(int button);
  void mode10(int button);
  void mode11(int button);
  void draw_segment(int slot, int code);
  void draw_action_points(int check, int code);
  void prompt(const char* text) { host_.set_hint(text); }

  core::ProjectData& data_;
};

// The schematic figure's canvas: only the zoom rectangle takes its clicks.
class SchematicCanvas : public FigureCanvas {
 public:
  SchematicCanvas(const core::ProjectData& data, FigureState& state, Canvas& canvas,
                  EditorHost& host)
      : FigureCanvas(state, canvas, host), data_(data) {}
  void press(int button, double x, double y);
  void move(int buttons, double x, double y);
  // 上載荷重切替: the other case's surcharge while both cases are checked.
  void switch_surcharge();
  // The whole figure, with an open zoom rectangle drawn again.
  void repaint();

 protected:
  void fit() override;
  void draw() override;
  void after_view_reset() override {}
  bool pan_band(double& ax, double& ay) override;

 private:
  const core::ProjectData& data_;
};

}  // namespace krq::figures
