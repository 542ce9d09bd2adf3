// The editor's steps on the sample with a scripted host: every press as a pixel of the
// fitted view, the dialogs answered from a queue; the zoom and pan arithmetic worked by
// hand.
#include <gtest/gtest.h>

#include <deque>
#include <optional>

#include "figure_fixtures.hpp"
#include "krq/figures/editor.hpp"
#include "krq/figures/geometry_model.hpp"

using namespace krq::core;
using namespace krq::figures;
using figure_fixtures::ids_of;
using figure_fixtures::make_geometry;
using figure_fixtures::Recorder;
using figure_fixtures::sample_project;

namespace {

struct ScriptedHost : EditorHost {
  std::string hint;
  int zoom_buttons = 0;
  int deselected = 0;
  int points_dialogs = 0;
  std::deque<std::optional<std::pair<std::string, std::array<double, 3>>>> block_answers;
  std::deque<std::optional<double>> friction_answers;
  std::vector<std::string> block_dialog_names;  // what each dialog was shown
  std::vector<double> friction_shown;
  std::vector<bool> friction_whole_deck;
  Recorder sink;

  void set_hint(const std::string& text) override { hint = text; }
  void set_zoom_buttons(int pressed) override { zoom_buttons = pressed; }
  void deselect_options() override { ++deselected; }
  void show_canvas() override {}
  MessageSink& messages() override { return sink; }
  void points_dialog() override { ++points_dialogs; }
  bool block_dialog(std::string& name, std::array<double, 3>& weights) override {
    block_dialog_names.push_back(name);
    auto a = block_answers.front();
    block_answers.pop_front();
    if (!a) return false;
    name = a->first;
    weights = a->second;
    return true;
  }
  bool friction_dialog(double& value, bool whole_deck) override {
    friction_shown.push_back(value);
    friction_whole_deck.push_back(whole_deck);
    auto a = friction_answers.front();
    friction_answers.pop_front();
    if (!a) return false;
    value = *a;
    return true;
  }
};

class EditorOnSample : public ::testing::Test {
 protected:
  EditorOnSample() : data(sample_project()), canvas(419, 392), editor(data, state, canvas, host) {
    state.view.cx = 210;
    state.view.cy = 196;
    CalScaleFit(419, 392, data.structure, state.view);
  }
  // A press at the pixel of a world position.
  void press(int button, double X, double Y) {
    editor.press(button, PixelX(state.view, X), PixelY(state.view, Y));
  }
  SuperstructureGeometry& g() { return data.structure; }

  ProjectData data;
  FigureState state;
  RecordingCanvas canvas;
  ScriptedHost host;
  Editor editor;
};

constexpr int kLeft = 1;
constexpr int kRight = 2;

}  // namespace

TEST(Zoom, RectangleArithmetic) {
  struct Case {
    const char* name;
    bool zoom_in;
    double x1, y1, x2, y2;
    double s, xc, yc;
  } cases[] = {
      {"in", true, 100, 50, 300, 150, 20, 0, 5},
      {"in, drawn the other way", true, 300, 150, 100, 50, 20, 0, 5},
      {"out", false, 100, 50, 300, 150, 10.0 / 3, 0, -15},
  };
  for (const auto& c : cases) {
    ViewTransform v{10, 0, 0, 200, 150};
    if (c.zoom_in)
      CalScaleZoomIn(400, 300, v, c.x1, c.y1, c.x2, c.y2);
    else
      CalScaleZoomOut(400, 300, v, c.x1, c.y1, c.x2, c.y2);
    EXPECT_NEAR(v.s, c.s, 1e-12) << c.name;
    EXPECT_NEAR(v.Xc, c.xc, 1e-12) << c.name;
    EXPECT_NEAR(v.Yc, c.yc, 1e-12) << c.name;
  }
  // Zoomed out, the old centre lies at the rectangle's middle (pixel y 100).
  ViewTransform v{10, 0, 0, 200, 150};
  CalScaleZoomOut(400, 300, v, 100, 50, 300, 150);
  EXPECT_NEAR(PixelY(v, 0), 100, 1e-9);
}

TEST(Zoom, ExactCornersKeepASmallRectangleOnTheCanvas) {
  ViewTransform v{30.75, 6, 1, 210, 196};
  CalScaleZoomIn(419, 392, v, 105, 215, 115, 225);
  // Corners (2.58537, 0.38211) and (2.91057, 0.05691); 392/10 decides.
  EXPECT_NEAR(v.s, 1205.4, 1e-9);
  EXPECT_NEAR(v.Xc, 2.74797, 1e-5);
  EXPECT_NEAR(v.Yc, 0.21951, 1e-5);
}

TEST_F(EditorOnSample, FlatZoomRectangleIsIgnored) {
  editor.zoom_command(1);
  EXPECT_EQ(host.zoom_buttons, 1);
  EXPECT_EQ(host.hint, kZoomInFirst);
  editor.press(kLeft, 100, 100);
  EXPECT_EQ(state.ZoomStep, 1);
  EXPECT_EQ(host.hint, kZoomInSecond);
  const ViewTransform before = state.view;
  editor.press(kLeft, 100, 250);  // the same pixel column
  EXPECT_EQ(state.view, before);
  EXPECT_EQ(state.ZoomStep, 1);
  EXPECT_EQ(state.BandAnchorX, 100);
  EXPECT_EQ(state.BandAnchorY, 100);
  EXPECT_EQ(host.hint, kZoomInSecond);
  // A real rectangle zooms; the zoom stays armed for the next one.
  editor.press(kLeft, 200, 200);
  EXPECT_NEAR(state.view.s, 30.75 * 392 / 100, 1e-9);
  EXPECT_EQ(state.ZoomStep, -1);
  EXPECT_EQ(host.hint, kZoomInFirst);
  // The other button with no corner placed ends the zoom and restores the edit prompt.
  editor.press(kRight, 10, 10);
  EXPECT_EQ(state.ZoomMode, 0);
  EXPECT_EQ(host.zoom_buttons, 0);
  EXPECT_EQ(host.hint, "");
}

TEST_F(EditorOnSample, PanMovesTheCentreByPixelsOverTheScale) {
  state.view.s = 20;
  editor.pan(10, true);
  EXPECT_NEAR(state.view.Xc, 6.5, 1e-12);
  editor.pan(10, false);
  EXPECT_NEAR(state.view.Yc, 0.5, 1e-12);
  // With an open zoom rectangle the anchor follows the figure.
  editor.zoom_command(1);
  editor.press(kLeft, 100, 100);
  editor.move(0, 150, 150);
  editor.pan(20, true);
  EXPECT_DOUBLE_EQ(state.BandAnchorX, 80);
  EXPECT_DOUBLE_EQ(state.BandEndX, 150);
}

TEST_F(EditorOnSample, FillDeletedAndRegisteredAgainFromInside) {
  editor.option_click(4);
  press(kLeft, 7.25, 1.5);  // the letter B of 裏込土
  EXPECT_EQ(state.editor.SelectedBlock, 1);
  editor.press(kLeft, 5, 5);  // the confirmation, anywhere
  EXPECT_EQ(g().blocks[1].blockId, kDeletedId);
  EXPECT_EQ(state.editor.SelectedBlock, -1);

  editor.option_click(3);
  EXPECT_EQ(host.hint, "ブロックの構成線分となる線分をマウスの左ボタンで指定します.右ボタン(終了)");
  press(kLeft, 7, 1.5);
  ASSERT_EQ(state.editor.BlockOutlineCount, 5);
  EXPECT_EQ(ids_of(g(), state.editor.BlockOutline, 5), (std::vector<int>{8, 2, 3, 4, 8}));
  host.block_answers.push_back(std::pair{std::string("裏込土"), std::array<double, 3>{18, 10, 20}});
  press(kLeft, 7, 1.6);  // the letter position
  EXPECT_EQ(host.block_dialog_names, (std::vector<std::string>{"未定義"}));
  const auto& b = g().blocks[1];
  EXPECT_EQ(b.blockId, 2);
  EXPECT_EQ(b.blockName, "裏込土");
  EXPECT_EQ(b.blockPointCount, 5);
  EXPECT_EQ(ids_of(g(), b.blockPoints, 5), (std::vector<int>{8, 2, 3, 4, 8}));
  EXPECT_EQ(b.blockWeight, (std::array<double, 4>{18, 10, 20, 0}));
  EXPECT_NEAR(b.blockLabelY, 1.6, 1e-9);
  EXPECT_EQ(state.editor.BlockOutlineCount, 0);
  // The other button with nothing traced ends the mode.
  press(kRight, 0, 0);
  EXPECT_EQ(state.editor.EditMode, -1);
  EXPECT_EQ(host.hint, "");
}

TEST_F(EditorOnSample, RefusedTraceChangesNothing) {
  // Without the slab's top the fill has no closed outline on its lower side: a walk
  // from inside the former fill runs into the open coping.
  DeleteSegment(g(), 9);
  DeleteSegment(g(), 7);
  const SuperstructureGeometry before = g();
  editor.option_click(3);
  // Click near the dangling segment 8-6 (between points 8 and 6, x 2.5).
  press(kLeft, 2.6, -0.5);
  EXPECT_EQ(state.editor.BlockOutlineCount, -1);
  EXPECT_EQ(host.hint, kTraceRefusedPrompt);
  EXPECT_EQ(g(), before);
  int yellow = 0;
  for (const auto& i : canvas.items)
    if (i.colour == kYellow) ++yellow;
  EXPECT_EQ(yellow, 0);
  // Still the first step: the other button ends the mode.
  press(kRight, 0, 0);
  EXPECT_EQ(state.editor.EditMode, -1);
}

TEST_F(EditorOnSample, CheckPointsDeletedAndRenumbered) {
  AddCheckPoint(g(), 0);  // check point 3 on point 1
  editor.option_click(8);
  press(kLeft, 12, -1);  // check point 2 on point 5
  EXPECT_EQ(state.editor.SelectedCheckPoint, 1);
  EXPECT_EQ(host.hint, "指定した検討点を削除してもよろしいですか？  左ボタン(ＯＫ)  右ボタン(ｷｬﾝｾﾙ)");
  press(kLeft, 0, 0);
  EXPECT_EQ(g().checks[0].checkId, 1);
  EXPECT_EQ(g().checks[1].checkId, kDeletedId);
  EXPECT_EQ(g().checks[2].checkId, 2);

  // After a cascade deletion and a new registration the ids no longer rise with the
  // slots; deleting keeps every live check point numbered.
  Del_Xy_Cascade(g(), 5);          // check point 1 (on point 6) goes; ids -999, -999, 2
  const int c = AddCheckPoint(g(), 2);  // id 1 in the last slot
  ASSERT_EQ(g().checks[c].checkId, 1);
  press(kLeft, 0, 3);  // check point 2 on point 1
  press(kLeft, 0, 0);
  EXPECT_EQ(g().checks[2].checkId, kDeletedId);
  EXPECT_EQ(g().checks[c].checkId, 1);
}

TEST_F(EditorOnSample, RelatedBlocksAndActionPointsStoredAtEachPick) {
  editor.option_click(10);
  press(kLeft, 2.5, -1);  // check point 1
  EXPECT_EQ(state.editor.SelectedCheckPoint, 0);
  press(kLeft, 7.25, 1.5);  // add B
  EXPECT_EQ(g().checks[0].checkBlockCount, 2);
  EXPECT_EQ(g().checks[0].checkBlocks[1], 1);
  press(kLeft, 1.25, 1.0);  // A picked again: removed
  EXPECT_EQ(g().checks[0].checkBlockCount, 1);
  EXPECT_EQ(g().checks[0].checkBlocks[0], 1);
  press(kLeft, 1.25, 1.0);  // and back at its old place
  EXPECT_EQ(g().checks[0].checkBlocks[0], 0);
  EXPECT_EQ(g().checks[0].checkBlocks[1], 1);
  press(kRight, 0, 0);
  EXPECT_EQ(state.editor.SelectedCheckPoint, -1);
  EXPECT_EQ(host.hint, "関連ブロックを設定する検討点をマウスの左ボタンで指定します.右ボタン(終了)");

  editor.option_click(11);
  press(kLeft, 2.5, -1);  // check point 1: action points 2 and 6
  press(kLeft, 2.5, 3);   // point 2 picked again: removed
  EXPECT_EQ(g().checks[0].checkActionCount, 1);
  EXPECT_EQ(g().checks[0].checkActionPoints[0], 5);
  press(kLeft, 12, 3);    // point 3 appended
  press(kLeft, 2.5, 3);   // point 2 back, now last
  EXPECT_EQ(g().checks[0].checkActionCount, 3);
  EXPECT_EQ(g().checks[0].checkActionPoints[1], 2);
  EXPECT_EQ(g().checks[0].checkActionPoints[2], 1);
}

TEST_F(EditorOnSample, SegmentsAddedAndDeleted) {
  editor.option_click(1);
  EXPECT_EQ(host.hint, "追加する線分の始点となる座標をマウスの左ボタンで指定します.右ボタン(終了)");
  press(kLeft, 0, 3);
  EXPECT_EQ(state.editor.SegmentStart, 0);
  press(kLeft, 0, 3);  // the start again: nothing added
  EXPECT_EQ(g().segmentCount, 10);
  press(kLeft, 2.5, 0);  // point 8: a new segment 1-8, and 8 the next start
  EXPECT_EQ(g().segmentCount, 11);
  EXPECT_EQ(state.editor.SegmentStart, 7);
  press(kLeft, 2.5, 3);  // 8-2 exists: nothing added, the start moves
  EXPECT_EQ(g().segmentCount, 11);
  EXPECT_EQ(state.editor.SegmentStart, 1);
  press(kRight, 0, 0);
  EXPECT_EQ(state.editor.SegmentStart, -1);
  press(kRight, 0, 0);
  EXPECT_EQ(state.editor.EditMode, -1);

  editor.option_click(2);
  press(kLeft, 1.25, 1.5);  // the new diagonal 1-8 (midpoint)
  press(kLeft, 1.25, 1.5);  // unpicked
  press(kLeft, 1.25, 1.5);  // picked again
  press(kRight, 0, 0);
  EXPECT_EQ(g().segments[10].segmentId, kDeletedId);
  EXPECT_EQ(state.editor.EditMode, 2);
  press(kRight, 0, 0);
  EXPECT_EQ(state.editor.EditMode, -1);
}

TEST_F(EditorOnSample, FrictionAndBlockDialogsStoreOnlyOnOk) {
  editor.option_click(7);
  host.friction_answers = {std::nullopt, 0.7};
  press(kLeft, 12, 3);
  EXPECT_EQ(g().checkCount, 2);  // cancelled
  press(kLeft, 12, 3);
  ASSERT_EQ(g().checkCount, 3);
  EXPECT_EQ(g().checks[2].checkMu, 0.7);
  EXPECT_EQ(host.friction_shown, (std::vector<double>{0.5, 0.5}));

  editor.option_click(9);
  host.friction_answers = {0.8};
  press(kLeft, 2.5, -1);
  EXPECT_EQ(host.friction_shown.back(), 0.6);
  EXPECT_EQ(g().checks[0].checkMu, 0.8);
  // A level added is the last, the whole deck, until another follows; a level with one
  // after it checks sliding.
  EXPECT_EQ(host.friction_whole_deck, (std::vector<bool>{true, true, false}));
  host.friction_answers = {std::nullopt};
  press(kLeft, 12, 3);
  EXPECT_EQ(host.friction_whole_deck, (std::vector<bool>{true, true, false, true}));

  editor.option_click(6);
  host.block_answers = {std::nullopt};
  press(kLeft, 1.25, 1.0);
  EXPECT_EQ(host.block_dialog_names.back(), "前趾");
  EXPECT_EQ(g().blocks[0].blockName, "前趾");
  EXPECT_EQ(state.editor.SelectedBlock, -1);
}

TEST_F(EditorOnSample, LetterDraggedWithTheLeftButton) {
  editor.option_click(5);
  const double x0 = PixelX(state.view, 1.25), y0 = PixelY(state.view, 1.0);
  editor.press(kLeft, x0, y0);
  EXPECT_EQ(state.editor.SelectedBlock, 0);
  editor.move(kLeft, x0 + 10, y0 + 5);
  editor.move(kLeft, x0 + 20, y0 + 10);
  editor.release(kLeft, x0 + 20, y0 + 10);
  EXPECT_NEAR(g().blocks[0].blockLabelX, 1.25 + 20 / 30.75, 1e-9);
  EXPECT_NEAR(g().blocks[0].blockLabelY, 1.0 - 10 / 30.75, 1e-9);
  EXPECT_EQ(state.editor.SelectedBlock, -1);
  EXPECT_EQ(host.hint, "移動するブロック番号をマウスの左ボタンで指定します.右ボタン(終了)");
}

TEST(EditPrompt, EveryModeAndStep) {
  EditorState e;
  EXPECT_EQ(EditPrompt(e), std::string());
  e.EditMode = 0;
  EXPECT_FALSE(EditPrompt(e).has_value());
  e.EditMode = 2;
  EXPECT_EQ(*EditPrompt(e),
            "削除する線分(複数可)をマウスの左ボタンで指定します.  同一線分(ｷｬﾝｾﾙ)  右ボタン( 選択済み→削除  未選択→終了 )");
  e.EditMode = 11;
  e.SelectedCheckPoint = 0;
  EXPECT_EQ(*EditPrompt(e),
            "土圧作用点とする測点をマウスの左ボタンで指定します.  同一測点(ｷｬﾝｾﾙ)  右ボタン(確定→検討点の指定に戻る)");
  e.EditMode = 3;
  e.BlockOutlineCount = -1;
  EXPECT_EQ(*EditPrompt(e), "ブロックの構成線分となる線分をマウスの左ボタンで指定します.右ボタン(終了)");
}

TEST(SchematicCanvasView, EmptyFigureIgnoresClicksAndPans) {
  ProjectData p;
  p.structure = SuperstructureGeometry{};
  FigureState state;
  state.view = ViewTransform{0, 0, 0, 380, 200};
  RecordingCanvas canvas(760, 400);
  ScriptedHost host;
  SchematicCanvas view(p, state, canvas, host);
  view.zoom_command(1);
  view.press(kLeft, 100, 100);
  EXPECT_EQ(state.ZoomStep, -1);
  view.pan(10, true);
  view.pan(10, false);
  EXPECT_EQ(state.view, (ViewTransform{0, 0, 0, 380, 200}));
  EXPECT_TRUE(canvas.of_kind(DrawnItem::Kind::clear).empty());
}

TEST(SchematicCanvasView, OpenRectangleDrawnAgainAfterTheSurchargeSwitch) {
  ProjectData p = sample_project();
  FigureState state;
  state.view.cx = 380;
  state.view.cy = 200;
  CalScaleKento(760, 400, p, state.view, state.extent);
  RecordingCanvas canvas(760, 400);
  ScriptedHost host;
  SchematicCanvas view(p, state, canvas, host);
  view.zoom_command(2);
  view.press(kLeft, 100, 100);
  view.move(0, 200, 150);
  canvas.items.clear();
  view.switch_surcharge();
  EXPECT_EQ(state.SurchargeCase, -1);
  // The figure, then the rectangle's four sides in exclusive-or.
  int xor_lines = 0;
  for (const auto& i : canvas.items)
    if (i.pen == PenMode::exclusive_or) ++xor_lines;
  EXPECT_EQ(xor_lines, 4);
  EXPECT_EQ(canvas.items.back().pen, PenMode::exclusive_or);
  // The other button: the rectangle erased, back to the first corner.
  view.press(2, 300, 300);
  EXPECT_EQ(state.ZoomStep, -1);
  EXPECT_EQ(host.hint, kZoomOutFirst);
  p.basic.caseSelection = 1;
  view.switch_surcharge();
  EXPECT_EQ(state.SurchargeCase, -1);  // inert with the normal case alone
}
