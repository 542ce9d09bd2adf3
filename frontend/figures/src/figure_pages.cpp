#include "krq/figures/figure_pages.hpp"

#include <cmath>

#include "krq/figures/schematic.hpp"

namespace krq::figures {

namespace {

// Positions on the screens are given in twips, 15 to the pixel.
int px(int twips) { return static_cast<int>(std::lround(twips / 15.0)); }

int half(int pixels) { return static_cast<int>(std::nearbyint(pixels / 2.0)); }

}  // namespace

const std::array<const char*, 12> kEditModeCaptions = {
    "座標入力", "線分追加", "線分削除", "ﾌﾞﾛｯｸ登録", "ﾌﾞﾛｯｸ削除", "ﾌﾞﾛｯｸ番号移動　",
    "ﾌﾞﾛｯｸ単位体積重量　", "検討点登録", "検討点削除", "静止摩擦係数", "関連ﾌﾞﾛｯｸ設定",
    "土圧作用点設定"};

FigureShared::FigureShared(core::ProjectData& project, win::PageContext page_context)
    : data(project), context(std::move(page_context)) {
  SetCharHeight(ScreenCharHeight());
}

SuperstructurePage::SuperstructurePage(std::shared_ptr<FigureShared> shared, QWidget* parent)
    : ScreenPage(parent), shared_(std::move(shared)) {
  setObjectName(QStringLiteral("SSTab1_4"));
  pic_ = new CanvasWidget(kEditorCanvasWidth, kEditorCanvasHeight, this);
  pic_->setObjectName(QStringLiteral("pic_gm14"));
  pic_->move(px(420), px(660));
  frame_ = new QGroupBox(this);
  frame_->setObjectName(QStringLiteral("fra_gm14_7"));
  frame_->setGeometry(px(7020), px(540), px(4755), px(6195));
  // The options take their column's width so that the longer captions stay whole.
  QFont small = frame_->font();
  small.setPixelSize(11);
  frame_->setFont(small);
  // Three columns: points and segments, blocks, check points.
  const int column_of[12] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2};
  const int row_of[12] = {0, 1, 2, 0, 1, 2, 3, 0, 1, 2, 3, 4};
  const int lefts[3] = {180, 1680, 3180};
  for (int i = 0; i < 12; ++i) {
    auto* o = new QRadioButton(QString::fromUtf8(kEditModeCaptions[static_cast<std::size_t>(i)]),
                               frame_);
    o->setObjectName(QStringLiteral("opt_gm14_%1").arg(i));
    o->setGeometry(px(lefts[column_of[i]]), px(2850 + 660 * row_of[i]), px(1500), px(555));
    options_[static_cast<std::size_t>(i)] = o;
  }
}

void SuperstructurePage::fill_from_data(const core::ProjectData&) {
  FigureState& s = shared_->state;
  s.view.cx = half(kEditorCanvasWidth);
  s.view.cy = half(kEditorCanvasHeight);
  CalScaleFit(kEditorCanvasWidth, kEditorCanvasHeight, shared_->data.structure, s.view);
  redraw();
  s.editor.SegmentStart = -1;
  s.ShownCanvas = 0;
}

void SuperstructurePage::redraw() {
  DspJyobu(pic_->canvas(), shared_->state.view, shared_->data.structure, shared_->state.editor);
  pic_->show_drawing();
}

void SuperstructurePage::leave_screen() { shared_->state.ShownCanvas = -1; }

void SuperstructurePage::reset_transient_state() {
  FigureState& s = shared_->state;
  s.editor = EditorState{};
  s.ZoomMode = 0;
  s.ShownCanvas = -1;
}

SchematicPage::SchematicPage(std::shared_ptr<FigureShared> shared, QWidget* parent)
    : ScreenPage(parent), shared_(std::move(shared)) {
  setObjectName(QStringLiteral("SSTab1_6"));
  cmd_knt_ = new QPushButton(QStringLiteral("上載荷重切替"), this);
  cmd_knt_->setObjectName(QStringLiteral("cmd_knt_0"));
  cmd_knt_->setGeometry(10, 6, 120, 26);
  pic_ = new CanvasWidget(kSchematicCanvasWidth, kSchematicCanvasHeight, this);
  pic_->setObjectName(QStringLiteral("pic_knt"));
  pic_->move(10, 38);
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
  if (index != 0) return;
  // With the normal case alone there is no seismic surcharge to show.
  if (shared_->data.basic.caseSelection == 1) return;
  shared_->state.SurchargeCase = -shared_->state.SurchargeCase;
  redraw();
}

void SchematicPage::leave_screen() { shared_->state.ShownCanvas = -1; }

void SchematicPage::reset_transient_state() {
  shared_->state.ZoomMode = 0;
  shared_->state.ShownCanvas = -1;
}

}  // namespace krq::figures
