#include "krq/figures/figure_pages.hpp"

#include <QAction>
#include <QToolBar>
#include <algorithm>
#include <cmath>

#include "krq/figures/figure_dialogs.hpp"
#include "krq/figures/schematic.hpp"

namespace krq::figures {

namespace {

// Positions on the screens are given in twips, 15 to the pixel.
int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

int half(int pixels) { return static_cast<int>(std::nearbyint(pixels / 2.0)); }

// A sink that only collects: used when the page has no dialogs (a test without a window).
struct QuietSink : core::MessageSink {
  void show_message(const core::Message&) override {}
};

}  // namespace

const std::array<const char*, 12> kEditModeCaptions = {
    "座標入力", "線分追加", "線分削除", "ﾌﾞﾛｯｸ登録", "ﾌﾞﾛｯｸ削除", "ﾌﾞﾛｯｸ番号移動　",
    "ﾌﾞﾛｯｸ単位体積重量　", "検討点登録", "検討点削除", "静止摩擦係数", "関連ﾌﾞﾛｯｸ設定",
    "土圧作用点設定"};

FigureShared::FigureShared(core::ProjectData& project, win::PageContext page_context)
    : data(project), context(std::move(page_context)) {
  SetCharHeight(ScreenCharHeight());
}

void SetZoomButtons(QWidget* window, int pressed) {
  if (!window) return;
  auto* bar = window->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
  if (!bar) return;
  for (QAction* a : bar->actions()) {
    const QString key = a->data().toString();
    if (key == QStringLiteral("拡大")) a->setChecked(pressed == 1);
    if (key == QStringLiteral("縮小")) a->setChecked(pressed == 2);
  }
}

PanBar::PanBar(Qt::Orientation orientation, std::function<void(int)> pan, QWidget* parent)
    : QScrollBar(orientation, parent), pan_(std::move(pan)) {
  setRange(-32768, 32767);
  setSingleStep(10);
  setPageStep(10);
  setValue(0);
  connect(this, &QScrollBar::valueChanged, this, [this](int v) {
    // A dragged thumb pans once, on its release.
    if (v == 0 || isSliderDown()) return;
    pan_(v);
    setValue(0);
  });
  connect(this, &QScrollBar::sliderReleased, this, [this] {
    const int v = value();
    if (v != 0) pan_(v);
    setValue(0);
  });
}

void FigurePageHost::set_hint(const std::string& text) {
  shared_.context.show_hint(QString::fromStdString(text));
}

void FigurePageHost::set_zoom_buttons(int pressed) {
  SetZoomButtons(shared_.context.owner, pressed);
}

void FigurePageHost::show_canvas() {
  if (canvas_) canvas_->show_drawing();
}

core::MessageSink& FigurePageHost::messages() {
  if (!sink_) {
    if (shared_.context.ui)
      sink_ = std::make_unique<win::BoxMessageSink>(*shared_.context.ui, shared_.context.owner);
    else
      sink_ = std::make_unique<QuietSink>();
  }
  return *sink_;
}

// ---------------------------------------------------------------------------------------

SuperstructurePage::SuperstructurePage(std::shared_ptr<FigureShared> shared, QWidget* parent)
    : ScreenPage(parent), FigurePageHost(*shared, pic_), shared_(std::move(shared)) {
  setObjectName(QStringLiteral("SSTab1_4"));
  pic_ = new CanvasWidget(kEditorCanvasWidth, kEditorCanvasHeight, this);
  pic_->setObjectName(QStringLiteral("pic_gm14"));
  pic_->move(px(420), px(660));
  editor_ = std::make_unique<Editor>(shared_->data, shared_->state, pic_->canvas(),
                                     static_cast<EditorHost&>(*this));
  pic_->on_press = [this](int b, double x, double y) {
    if (isEnabled()) editor_->press(b, x, y);
  };
  pic_->on_move = [this](int b, double x, double y) { editor_->move(b, x, y); };
  pic_->on_release = [this](int b, double x, double y) { editor_->release(b, x, y); };
  vsb_ = new PanBar(Qt::Vertical, [this](int v) { editor_->pan(v, false); }, this);
  vsb_->setObjectName(QStringLiteral("vsb_gm14"));
  vsb_->setGeometry(pic_->x() + pic_->width(), pic_->y(), 17, pic_->height());
  hsb_ = new PanBar(Qt::Horizontal, [this](int v) { editor_->pan(v, true); }, this);
  hsb_->setObjectName(QStringLiteral("hsb_gm14"));
  hsb_->setGeometry(pic_->x(), pic_->y() + pic_->height(), pic_->width(), 17);

  frame_ = new QGroupBox(this);
  frame_->setObjectName(QStringLiteral("fra_gm14_7"));
  frame_->setGeometry(px(7020), px(540), px(4755), px(6195));
  QFont small = frame_->font();
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  // Three columns: points and segments, blocks, check points.
  const int column_of[12] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  const int row_of[12] = {0, 1, 2, 0, 1, 2, 3, 0, 1, 2, 3, 4};
  const int lefts[3] = {180, 1680, 3180};
  for (int i = 0; i < 12; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(kEditModeCaptions[static_cast<std::size_t>(i)]),
                               frame_);
    o->setObjectName(QStringLiteral("opt_gm14_%1").arg(i));
    group_->addButton(o, i);
    options_[static_cast<std::size_t>(i)] = o;
  }
  // Each option is as wide as the longest caption of its column with its mark, so that
  // every caption shows whole ("ﾌﾞﾛｯｸ単位体積重量　" is longer than its place). The columns
  // stand at their places when they fit there; otherwise they share the frame's width with
  // equal gaps, and when even that is too narrow the captions take a smaller font, down to
  // 9 pixels (beyond that the frame grows).
  const int margin = px(180);
  const int min_gap = 6;
  std::array<int, 3> width{};
  std::array<int, 3> left{};
  for (int pixels = 11;; --pixels) {
    small.setPixelSize(pixels);
    frame_->setFont(small);
    width.fill(0);
    for (int i = 0; i < 12; ++i) {
      int& w = width[static_cast<std::size_t>(column_of[i])];
      w = std::max(w, options_[static_cast<std::size_t>(i)]->sizeHint().width());
    }
    const int inner = frame_->width() - 2 * margin;
    const int gap = (inner - width[0] - width[1] - width[2]) / 2;
    bool at_places = true;
    for (std::size_t c = 0; c < 3; ++c) {
      left[c] = px(lefts[c]);
      const int end = c < 2 ? px(lefts[c + 1]) - min_gap : frame_->width() - margin;
      at_places = at_places && left[c] + width[c] <= end;
    }
    if (!at_places) {
      left[0] = margin;
      left[1] = left[0] + width[0] + std::max(gap, min_gap);
      left[2] = left[1] + width[1] + std::max(gap, min_gap);
    }
    if (at_places || gap >= min_gap || pixels == 9) break;
  }
  for (int i = 0; i < 12; ++i) {
    const auto c = static_cast<std::size_t>(column_of[i]);
    options_[static_cast<std::size_t>(i)]->setGeometry(left[c], px(2850 + 660 * row_of[i]),
                                                       width[c], px(555));
  }
  const int right = left[2] + width[2] + margin;
  if (right > frame_->width()) frame_->resize(right, frame_->height());
  connect(group_, &QButtonGroup::idClicked, this, [this](int i) { editor_->option_click(i); });
}

void SuperstructurePage::fill_from_data(const core::ProjectData&) {
  FigureState& s = shared_->state;
  s.view.cx = half(kEditorCanvasWidth);
  s.view.cy = half(kEditorCanvasHeight);
  CalScaleFit(kEditorCanvasWidth, kEditorCanvasHeight, shared_->data.structure, s.view);
  s.editor.SegmentStart = -1;
  redraw();
  s.ShownCanvas = 0;
}

void SuperstructurePage::redraw() {
  DspJyobu(pic_->canvas(), shared_->state.view, shared_->data.structure, shared_->state.editor);
  pic_->show_drawing();
}

void SuperstructurePage::deselect_options() {
  group_->setExclusive(false);
  for (auto* o : options_) o->setChecked(false);
  group_->setExclusive(true);
}

void SuperstructurePage::leave_screen() {
  FigureState& s = shared_->state;
  s.editor.EditMode = -1;
  deselect_options();
  s.ShownCanvas = -1;
  s.ZoomMode = 0;
  s.ZoomStep = -1;
  SetZoomButtons(shared_->context.owner, 0);
}

void SuperstructurePage::reset_transient_state() {
  FigureState& s = shared_->state;
  s.editor = EditorState{};
  s.ZoomMode = 0;
  s.ZoomStep = -1;
  s.ShownCanvas = -1;
  deselect_options();
  SetZoomButtons(shared_->context.owner, 0);
}

void SuperstructurePage::reset_edit_controls() {
  for (auto* o : options_) o->setEnabled(true);
  deselect_options();
}

void SuperstructurePage::view_command(win::ViewCommand command) {
  switch (command) {
    case win::ViewCommand::zoom_in: editor_->zoom_command(1); break;
    case win::ViewCommand::zoom_out: editor_->zoom_command(2); break;
    case win::ViewCommand::whole: editor_->fit_all(); break;
    case win::ViewCommand::redraw: editor_->redraw_command(); break;
  }
}

void SuperstructurePage::points_dialog() {
  if (!shared_->context.ui) return;
  const core::SuperstructureGeometry& project = shared_->data.structure;
  auto show = [this](const core::SuperstructureGeometry& tables, bool fit) {
    if (fit) CalScaleFit(kEditorCanvasWidth, kEditorCanvasHeight, tables, shared_->state.view);
    DspJyobu(pic_->canvas(), shared_->state.view, tables, shared_->state.editor);
    pic_->show_drawing();
  };
  PointsDialog dialog(*shared_->context.ui, project, show, shared_->context.owner);
  if (shared_->context.ui->exec_dialog(dialog) == QDialog::Accepted) {
    shared_->data.structure = dialog.working();
    show(shared_->data.structure, false);
  } else {
    show(shared_->data.structure, true);
  }
}

bool SuperstructurePage::block_dialog(std::string& name, std::array<double, 3>& weights) {
  if (!shared_->context.ui) return false;
  BlockDialog dialog(*shared_->context.ui, shared_->data.structure,
                     shared_->state.editor.SelectedBlock, name, weights, shared_->context.owner);
  return shared_->context.ui->exec_dialog(dialog) == QDialog::Accepted;
}

bool SuperstructurePage::friction_dialog(double& value, bool whole_deck) {
  if (!shared_->context.ui) return false;
  FrictionDialog dialog(*shared_->context.ui, value, shared_->context.owner, whole_deck);
  return shared_->context.ui->exec_dialog(dialog) == QDialog::Accepted;
}

// ---------------------------------------------------------------------------------------

SchematicPage::SchematicPage(std::shared_ptr<FigureShared> shared, QWidget* parent)
    : ScreenPage(parent), FigurePageHost(*shared, pic_), shared_(std::move(shared)) {
  setObjectName(QStringLiteral("SSTab1_6"));
  cmd_knt_ = new QPushButton(QStringLiteral("上載荷重切替"), this);
  cmd_knt_->setObjectName(QStringLiteral("cmd_knt_0"));
  cmd_knt_->setGeometry(10, 6, 120, 26);
  pic_ = new CanvasWidget(kSchematicCanvasWidth, kSchematicCanvasHeight, this);
  pic_->setObjectName(QStringLiteral("pic_knt"));
  pic_->move(10, 38);
  view_ = std::make_unique<SchematicCanvas>(shared_->data, shared_->state, pic_->canvas(),
                                            static_cast<EditorHost&>(*this));
  pic_->on_press = [this](int b, double x, double y) { view_->press(b, x, y); };
  pic_->on_move = [this](int b, double x, double y) { view_->move(b, x, y); };
  vsb_ = new PanBar(Qt::Vertical, [this](int v) { view_->pan(v, false); }, this);
  vsb_->setObjectName(QStringLiteral("vsb_knt"));
  vsb_->setGeometry(pic_->x() + pic_->width(), pic_->y(), 17, pic_->height());
  hsb_ = new PanBar(Qt::Horizontal, [this](int v) { view_->pan(v, true); }, this);
  hsb_->setObjectName(QStringLiteral("hsb_knt"));
  hsb_->setGeometry(pic_->x(), pic_->y() + pic_->height(), pic_->width(), 17);
  connect(cmd_knt_, &QPushButton::clicked, this, [this] { cmd_knt_Click(0); });
}

void SchematicPage::fill_from_data(const core::ProjectData&) {
  FigureState& s = shared_->state;
  s.SurchargeCase = 1;
  s.view.cx = half(kSchematicCanvasWidth);
  s.view.cy = half(kSchematicCanvasHeight);
  CalScaleKento(kSchematicCanvasWidth, kSchematicCanvasHeight, shared_->data, s.view, s.extent);
  redraw();
  s.ShownCanvas = 1;
}

void SchematicPage::redraw() {
  DspKntZu(pic_->canvas(), shared_->state.view, shared_->state.extent, shared_->data,
           shared_->state.SurchargeCase);
  pic_->show_drawing();
}

void SchematicPage::cmd_knt_Click(int index) {
  if (index == 0) view_->switch_surcharge();
}

void SchematicPage::leave_screen() {
  FigureState& s = shared_->state;
  s.ShownCanvas = -1;
  s.ZoomMode = 0;
  s.ZoomStep = -1;
  SetZoomButtons(shared_->context.owner, 0);
}

void SchematicPage::reset_transient_state() {
  shared_->state.ZoomMode = 0;
  shared_->state.ZoomStep = -1;
  shared_->state.ShownCanvas = -1;
}

void SchematicPage::view_command(win::ViewCommand command) {
  switch (command) {
    case win::ViewCommand::zoom_in: view_->zoom_command(1); break;
    case win::ViewCommand::zoom_out: view_->zoom_command(2); break;
    case win::ViewCommand::whole: view_->fit_all(); break;
    case win::ViewCommand::redraw: view_->redraw_command(); break;
  }
}

}  // namespace krq::figures
