// The two figure screens of the main window: the superstructure editor (screen 5, canvas
// pic_gm14 with the twelve edit-mode options) and the schematic check figure (screen 7,
// canvas pic_knt with the surcharge switch). Both work on the window's project data and
// share one view record; each canvas has a scroll bar for either direction.
#pragma once

#include <QButtonGroup>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <array>
#include <memory>

#include "krq/core/project_data.hpp"
#include "krq/figures/editor.hpp"
#include "krq/figures/image_canvas.hpp"
#include "krq/figures/view.hpp"
#include "krq/screens/screen_page.hpp"
#include "krq/screens/ui_services.hpp"

namespace krq::figures {

// What the two pages share: the window's project data, the page context and the view.
struct FigureShared {
  FigureShared(core::ProjectData& project, win::PageContext page_context);
  core::ProjectData& data;
  win::PageContext context;
  FigureState state;
};

// Inner sizes of the two canvases in pixels.
inline constexpr int kEditorCanvasWidth = 419;   // 6285 twips
inline constexpr int kEditorCanvasHeight = 392;  // 5880 twips
inline constexpr int kSchematicCanvasWidth = 760;
inline constexpr int kSchematicCanvasHeight = 400;

// The captions of the edit-mode options opt_gm14(0) to opt_gm14(11).
extern const std::array<const char*, 12> kEditModeCaptions;

// A scroll bar that pans: -32768..32767 at rest at 0, steps of 10, one pan when the
// thumb is released, back to 0 after each change.
class PanBar : public QScrollBar {
  Q_OBJECT
 public:
  PanBar(Qt::Orientation orientation, std::function<void(int)> pan, QWidget* parent);

 private:
  std::function<void(int)> pan_;
};

// The host of a figure canvas on a page: hint panel, zoom buttons, boxes.
class FigurePageHost : public EditorHost {
 public:
  FigurePageHost(FigureShared& shared, CanvasWidget*& canvas) : shared_(shared), canvas_(canvas) {}
  void set_hint(const std::string& text) override;
  void set_zoom_buttons(int pressed) override;
  void deselect_options() override {}
  void show_canvas() override;
  core::MessageSink& messages() override;
  void points_dialog() override {}
  bool block_dialog(std::string&, std::array<double, 3>&) override { return false; }
  bool friction_dialog(double&, bool) override { return false; }

 protected:
  FigureShared& shared_;
  CanvasWidget*& canvas_;
  std::unique_ptr<core::MessageSink> sink_;
};

class SuperstructurePage : public win::ScreenPage, private FigurePageHost {
  Q_OBJECT
 public:
  SuperstructurePage(std::shared_ptr<FigureShared> shared, QWidget* parent = nullptr);
  // The screen switch's work for 上部工: centre, fit and draw.
  void fill_from_data(const core::ProjectData& data) override;
  void leave_screen() override;
  void reset_transient_state() override;
  void reset_edit_controls() override;
  void view_command(win::ViewCommand command) override;

  CanvasWidget* canvas() const { return pic_; }
  QRadioButton* option(int index) const { return options_.at(static_cast<std::size_t>(index)); }
  QScrollBar* hbar() const { return hsb_; }
  QScrollBar* vbar() const { return vsb_; }
  FigureState& state() { return shared_->state; }
  Editor& editor() { return *editor_; }
  // The whole figure with the highlight of the edit mode.
  void redraw();

 private:
  void deselect_options() override;
  void points_dialog() override;
  bool block_dialog(std::string& name, std::array<double, 3>& weights) override;
  bool friction_dialog(double& value, bool whole_deck) override;

  std::shared_ptr<FigureShared> shared_;
  CanvasWidget* pic_ = nullptr;
  QGroupBox* frame_ = nullptr;
  QButtonGroup* group_ = nullptr;
  std::array<QRadioButton*, 12> options_{};
  PanBar* hsb_ = nullptr;
  PanBar* vsb_ = nullptr;
  std::unique_ptr<Editor> editor_;
};

class SchematicPage : public win::ScreenPage, private FigurePageHost {
  Q_OBJECT
 public:
  SchematicPage(std::shared_ptr<FigureShared> shared, QWidget* parent = nullptr);
  // The screen switch's work for 模式図: the normal-case surcharge, centre, fit, draw.
  void fill_from_data(const core::ProjectData& data) override;
  void leave_screen() override;
  void reset_transient_state() override;
  void view_command(win::ViewCommand command) override;

  CanvasWidget* canvas() const { return pic_; }
  QPushButton* surcharge_button() const { return cmd_knt_; }
  QScrollBar* hbar() const { return hsb_; }
  QScrollBar* vbar() const { return vsb_; }
  FigureState& state() { return shared_->state; }
  // cmd_knt_Click: switches the surcharge shown while both cases are checked.
  void cmd_knt_Click(int index);
  void redraw();

 private:
  std::shared_ptr<FigureShared> shared_;
  CanvasWidget* pic_ = nullptr;
  QPushButton* cmd_knt_ = nullptr;
  PanBar* hsb_ = nullptr;
  PanBar* vsb_ = nullptr;
  std::unique_ptr<SchematicCanvas> view_;
};

// Presses (1, 2) or releases (0) the zoom buttons 拡大 and 縮小 of the window's main
// toolbar: at most one is pressed.
void SetZoomButtons(QWidget* window, int pressed);

}  // namespace krq::figures
