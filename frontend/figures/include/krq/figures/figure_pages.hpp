// The two figure screens of the main window: the superstructure editor (screen 5, canvas
// pic_gm14 with the twelve edit-mode options) and the schematic check figure (screen 7,
// canvas pic_knt with the surcharge switch). Both work on the window's project data and
// share one view record.
#pragma once

#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>
#include <memory>

#include "krq/core/project_data.hpp"
#include "krq/figures/image_canvas.hpp"
#include "krq/figures/view.hpp"
#include "krq/screens/screen_page.hpp"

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

class SuperstructurePage : public win::ScreenPage {
  Q_OBJECT
 public:
  SuperstructurePage(std::shared_ptr<FigureShared> shared, QWidget* parent = nullptr);
  // The screen switch's work for 上部工: centre, fit and draw.
  void fill_from_data(const core::ProjectData& data) override;
  void leave_screen() override;
  void reset_transient_state() override;

  CanvasWidget* canvas() const { return pic_; }
  QRadioButton* option(int index) const { return options_.at(static_cast<std::size_t>(index)); }
  FigureState& state() { return shared_->state; }
  // The whole figure with the highlight of the edit mode.
  void redraw();

 private:
  std::shared_ptr<FigureShared> shared_;
  CanvasWidget* pic_ = nullptr;
  QGroupBox* frame_ = nullptr;
  std::array<QRadioButton*, 12> options_{};
};

class SchematicPage : public win::ScreenPage {
  Q_OBJECT
 public:
  SchematicPage(std::shared_ptr<FigureShared> shared, QWidget* parent = nullptr);
  // The screen switch's work for 模式図: the normal-case surcharge, centre, fit, draw.
  void fill_from_data(const core::ProjectData& data) override;
  void leave_screen() override;
  void reset_transient_state() override;

  CanvasWidget* canvas() const { return pic_; }
  QPushButton* surcharge_button() const { return cmd_knt_; }
  FigureState& state() { return shared_->state; }
  // cmd_knt_Click: switches the surcharge shown while both cases are checked.
  void cmd_knt_Click(int index);
  void redraw();

 private:
  std::shared_ptr<FigureShared> shared_;
  CanvasWidget* pic_ = nullptr;
  QPushButton* cmd_knt_ = nullptr;
};

}  // namespace krq::figures
