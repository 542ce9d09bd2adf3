// The superstructure editor in the window, driven by mouse events on pic_gm14 and by
// dialogs answered from a script; the view commands on both canvases; the three dialogs
// with their screenshots.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTest>
#include <QToolBar>

#include "krq/core/calc_input.hpp"
#include "krq/core/project_file.hpp"
#include "krq/figures/figure_dialogs.hpp"
#include "krq/figures/figure_pages.hpp"
#include "krq/figures/geometry_model.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "shell_fixture.hpp"

using namespace shell_test;
using namespace krq::figures;

namespace {

void save_screenshot(QWidget& w, const char* name) {
  w.show();
  QApplication::processEvents();
  const QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  ASSERT_TRUE(shot.save(qs(screenshot_path(name)), "PNG"));
}

template <class T>
T* child(QWidget& w, const char* name) {
  return w.findChild<T*>(QString::fromLatin1(name));
}

QAction* toolbar_button(krq::win::MainWindow& w, const char* key) {
  for (QAction* a : w.main_toolbar()->actions())
    if (a->data().toString() == QString::fromUtf8(key)) return a;
  return nullptr;
}

// A press, moves with the left button held, and the release.
void drag(QWidget* w, QPoint from, QPoint to) {
  QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, from);
  for (int k = 1; k <= 4; ++k) {
    const QPointF at = QPointF(from) + (QPointF(to) - QPointF(from)) * (k / 4.0);
    QMouseEvent move(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
  }
  QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, to);
}

class EditorWindow : public ShellTest {
 protected:
  krq::win::MainWindow& open_sample() {
    auto& w = start_window();
    fs::create_directories(work());
    const fs::path sample = work() / "sample.kq2";
    fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "tools" / "krq_run" / "fixtures" / "overstressed.kq2",
                  sample);  // the editing cases were worked on the former sample
    ui_.file_answers.push_back(qs(sample));
    w.cmd_open();
    w.switch_screen(QStringLiteral("上部工"));
    page_ = dynamic_cast<SuperstructurePage*>(w.page(5));
    EXPECT_NE(page_, nullptr);
    return w;
  }
  // The pixel of a world position in the current view.
  QPoint at(double X, double Y) {
    const auto& v = page_->state().view;
    return QPoint(static_cast<int>(RoundPixel(PixelX(v, X))),
                  static_cast<int>(RoundPixel(PixelY(v, Y))));
  }
  void click(double X, double Y, Qt::MouseButton b = Qt::LeftButton) {
    QTest::mouseClick(page_->canvas(), b, Qt::NoModifier, at(X, Y));
  }
  void choose(int mode) { QTest::mouseClick(page_->option(mode), Qt::LeftButton); }
  krq::core::SuperstructureGeometry& g() { return window_->project().structure; }

  SuperstructurePage* page_ = nullptr;
};

}  // namespace

TEST_F(EditorWindow, RelatedBlocksModeHighlightsTheCheckPointAndItsBlock) {
  auto& w = open_sample();
  choose(10);
  EXPECT_EQ(page_->state().editor.EditMode, 10);
  EXPECT_EQ(w.hint(), QStringLiteral("関連ブロックを設定する検討点をマウスの左ボタンで指定します.右ボタン(終了)"));
  click(2.5, -1);  // check point 1
  EXPECT_EQ(page_->state().editor.SelectedCheckPoint, 0);
  EXPECT_EQ(w.hint(), QStringLiteral("ブロック番号をマウスの左ボタンで指定します.  同一ブロック(ｷｬﾝｾﾙ)  右ボタン(確定→検討点の指定に戻る)"));
  // Block A's outline is yellow now: its top edge from point 1 to point 2 at y 135.
  const QImage& image = page_->canvas()->image();
  const QPoint top = at(1.25, 3);
  EXPECT_EQ(image.pixelColor(top), QColor(255, 255, 0));
  save_screenshot(w, "krq_win_editor.png");

  // The other button closes the list; again with nothing selected ends the mode.
  click(0, 0, Qt::RightButton);
  EXPECT_EQ(page_->state().editor.SelectedCheckPoint, -1);
  EXPECT_EQ(image.pixelColor(top), QColor(255, 255, 255));
  click(0, 0, Qt::RightButton);
  EXPECT_EQ(page_->state().editor.EditMode, -1);
  EXPECT_FALSE(page_->option(10)->isChecked());
  EXPECT_TRUE(w.hint().isEmpty());
}

TEST_F(EditorWindow, FillDeletedAndRegisteredAgainThenSavedAndRead) {
  auto& w = open_sample();
  choose(4);
  click(7.25, 1.5);
  EXPECT_EQ(w.hint(), QStringLiteral("指定したブロックを削除してもよろしいですか？  左ボタン(ＯＫ)  右ボタン(ｷｬﾝｾﾙ)"));
  click(11, -0.8);  // the confirmation anywhere
  EXPECT_EQ(g().blocks[1].blockId, krq::core::kDeletedId);

  choose(3);
  click(7, 1.5);
  EXPECT_EQ(page_->state().editor.BlockOutlineCount, 5);
  int dialogs = 0;
  ui_.on_dialog = [&](QDialog& d) {
    ++dialogs;
    d.show();
    auto* name = child<QLineEdit>(d, "txt_gnm_0");
    EXPECT_EQ(name->text(), QStringLiteral("未定義"));
    EXPECT_EQ(child<QLineEdit>(d, "txt_gnm_1")->text(), QStringLiteral("0.000"));
    name->setText(QStringLiteral("裏込土"));
    const char* values[] = {"18", "10", "20"};
    for (int i = 1; i <= 3; ++i) {
      auto* box = child<QLineEdit>(d, ("txt_gnm_" + std::to_string(i)).c_str());
      box->selectAll();
      QTest::keyClicks(box, QString::fromLatin1(values[i - 1]));
    }
    QTest::mouseClick(child<QPushButton>(d, "cmdOk"), Qt::LeftButton);
    return d.result();
  };
  click(7.25, 1.5);
  EXPECT_EQ(dialogs, 1);
  const auto& b = g().blocks[1];
  ASSERT_EQ(b.blockId, 2);
  EXPECT_EQ(b.blockName, "裏込土");
  EXPECT_EQ(b.blockWeight, (std::array<double, 4>{18, 10, 20, 0}));
  std::vector<int> ids;
  for (int k = 0; k < b.blockPointCount; ++k) ids.push_back(g().points[b.blockPoints[k]].pointId);
  EXPECT_EQ(ids, (std::vector<int>{8, 2, 3, 4, 8}));

  // Saved and read back by the core, the engine input names the blocks as before.
  const std::string gogan = krq::core::format_gogan_cal(w.project());
  auto back = krq::core::ReadProjectBytes(krq::core::ProjectFileBytes(w.project()), "x.kq2",
                                          krq::core::ProjectData{});
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(krq::core::format_gogan_cal(back.data), gogan);
  EXPECT_NE(gogan.find(krq::platform::to_cp932("裏込土")), std::string::npos);
}

TEST_F(EditorWindow, RefusedTraceLeavesTheProjectUnchanged) {
  auto& w = open_sample();
  krq::figures::DeleteSegment(g(), 9);
  krq::figures::DeleteSegment(g(), 7);
  const auto before = g();
  choose(3);
  click(2.6, -0.5);
  EXPECT_EQ(w.hint(), QString::fromUtf8(kTraceRefusedPrompt));
  EXPECT_EQ(g(), before);
  EXPECT_EQ(page_->state().editor.EditMode, 3);
}

TEST_F(EditorWindow, LetterDraggedWithTheButtonHeld) {
  open_sample();
  choose(5);
  const QPoint from = at(1.25, 1.0);
  drag(page_->canvas(), from, from + QPoint(30, 20));
  EXPECT_NEAR(g().blocks[0].blockLabelX, 1.25 + 30 / 30.75, 0.02);
  EXPECT_NEAR(g().blocks[0].blockLabelY, 1.0 - 20 / 30.75, 0.02);
  EXPECT_EQ(page_->state().editor.SelectedBlock, -1);
}

TEST_F(EditorWindow, CheckPointRegisteredWithItsFrictionAndDeleted) {
  auto& w = open_sample();
  choose(7);
  ui_.on_dialog = [&](QDialog& d) {
    d.show();
    auto* edit = child<QLineEdit>(d, "cmd_mu");
    EXPECT_EQ(edit->text(), QStringLiteral("0.5"));
    auto* list = child<QListWidget>(d, "cmd_mu_list");
    const QRect row = list->visualItemRect(list->item(2));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
    EXPECT_EQ(edit->text(), QStringLiteral("0.7"));
    QTest::mouseClick(child<QPushButton>(d, "cmdOk"), Qt::LeftButton);
    return d.result();
  };
  click(12, 3);
  ASSERT_EQ(g().checkCount, 3);
  EXPECT_EQ(g().checks[2].checkId, 3);
  EXPECT_DOUBLE_EQ(g().checks[2].checkMu, 0.7);

  choose(8);
  click(12, -1);  // check point 2
  click(5, 5);
  EXPECT_EQ(g().checks[1].checkId, krq::core::kDeletedId);
  EXPECT_EQ(g().checks[2].checkId, 2);
  EXPECT_EQ(w.hint(), QStringLiteral("削除する検討点をマウスの左ボタンで指定します.右ボタン(終了)"));
}

TEST_F(EditorWindow, ZoomButtonsAndViewCommands) {
  auto& w = open_sample();
  QAction* in = toolbar_button(w, "拡大");
  QAction* out = toolbar_button(w, "縮小");
  ASSERT_TRUE(in && out);
  in->trigger();
  EXPECT_TRUE(in->isChecked());
  EXPECT_EQ(page_->state().ZoomMode, 1);
  EXPECT_EQ(w.hint(), QString::fromUtf8(kZoomInFirst));
  out->trigger();
  EXPECT_FALSE(in->isChecked());
  EXPECT_TRUE(out->isChecked());
  EXPECT_EQ(page_->state().ZoomMode, 2);
  w.action("mnuKakudai")->trigger();
  EXPECT_TRUE(in->isChecked());
  EXPECT_FALSE(out->isChecked());

  // A zoom rectangle by two clicks; a flat one is ignored.
  QTest::mouseClick(page_->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(105, 215));
  EXPECT_EQ(page_->state().ZoomStep, 1);
  QTest::mouseClick(page_->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(105, 300));
  EXPECT_DOUBLE_EQ(page_->state().view.s, 30.75);
  QTest::mouseClick(page_->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(115, 225));
  EXPECT_NEAR(page_->state().view.s, 1205.4, 1e-9);
  EXPECT_NEAR(page_->state().view.Xc, 2.74797, 1e-5);
  EXPECT_TRUE(in->isChecked());

  // 全体表示 ends the zoom and fits again.
  w.action("mnuZenHyoji")->trigger();
  EXPECT_FALSE(in->isChecked());
  EXPECT_EQ(page_->state().ZoomMode, 0);
  EXPECT_DOUBLE_EQ(page_->state().view.s, 30.75);

  // A pan by one arrow step: 10 pixels; the bar is back at 0.
  page_->hbar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_NEAR(page_->state().view.Xc, 6 + 10 / 30.75, 1e-12);
  EXPECT_EQ(page_->hbar()->value(), 0);
  page_->vbar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_NEAR(page_->state().view.Yc, 1 - 10 / 30.75, 1e-12);

  // Fit with a pending segment start: the rubber line starts at the point's new pixel.
  choose(1);
  click(0, 3);
  page_->hbar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  w.action("mnuZenHyoji")->trigger();
  EXPECT_NEAR(page_->state().BandAnchorX, PixelX(page_->state().view, 0), 1e-9);
  EXPECT_EQ(w.hint(), QStringLiteral("追加する線分の終点となる座標をマウスの左ボタンで指定します.右ボタン(始点の指定に戻る)"));

  // On another screen a zoom button springs back.
  w.switch_screen(QStringLiteral("基本条件"));
  EXPECT_EQ(page_->state().editor.EditMode, -1);
  EXPECT_FALSE(page_->option(1)->isChecked());
  w.set_hint(QStringLiteral("kept"));
  in->trigger();
  EXPECT_FALSE(in->isChecked());
  EXPECT_EQ(w.hint(), QStringLiteral("kept"));
  EXPECT_TRUE(w.action("mnuKakudai")->isEnabled());
}

TEST_F(EditorWindow, SchematicZoomAndPan) {
  auto& w = open_sample();
  w.switch_screen(QStringLiteral("模式図"));
  auto* page = dynamic_cast<SchematicPage*>(w.page(7));
  ASSERT_NE(page, nullptr);
  const double s0 = page->state().view.s;
  toolbar_button(w, "拡大")->trigger();
  QTest::mouseClick(page->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(300, 100));
  QTest::mouseClick(page->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(500, 100));  // flat
  EXPECT_DOUBLE_EQ(page->state().view.s, s0);
  EXPECT_EQ(page->state().ZoomStep, 1);
  // A pan with the rectangle open carries its anchor along.
  page->hbar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_DOUBLE_EQ(page->state().BandAnchorX, 290);
  QTest::mouseClick(page->canvas(), Qt::LeftButton, Qt::NoModifier, QPoint(480, 300));
  EXPECT_NEAR(page->state().view.s, s0 * 2, 1e-9);  // 400/200 against 760/190
  // The other button twice: back to the first corner, then out of the zoom.
  QTest::mouseClick(page->canvas(), Qt::RightButton, Qt::NoModifier, QPoint(10, 10));
  EXPECT_EQ(page->state().ZoomMode, 0);
  EXPECT_FALSE(toolbar_button(w, "拡大")->isChecked());
  EXPECT_TRUE(w.hint().isEmpty());
}

TEST_F(EditorWindow, PointsDialogFromModeZero) {
  auto& w = open_sample();
  int shown = 0;
  ui_.on_dialog = [&](QDialog& d) {
    ++shown;
    d.show();
    QApplication::processEvents();
    auto* list = child<QListWidget>(d, "lst_xy");
    EXPECT_EQ(list->count(), 8);
    EXPECT_EQ(list->item(7)->text(), QStringLiteral("  8        2.50        0.00"));
    d.grab().save(qs(screenshot_path("krq_win_points_dialog.png")), "PNG");
    QTest::mouseClick(child<QPushButton>(d, "cmd_xy_0"), Qt::LeftButton);  // 追加
    EXPECT_EQ(list->count(), 9);
    QTest::mouseClick(child<QPushButton>(d, "cmdCancel"), Qt::LeftButton);
    return d.result();
  };
  const auto before = g();
  choose(0);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(g(), before);  // ｷｬﾝｾﾙ drops the working copy
  EXPECT_EQ(page_->state().editor.EditMode, -1);
  EXPECT_FALSE(page_->option(0)->isChecked());
  EXPECT_TRUE(w.hint().isEmpty());
}

// The dialogs by themselves.
class EditorDialogs : public ShellTest {};

TEST_F(EditorDialogs, PointsDialogRowsAndTheBoxesRules) {
  krq::core::SuperstructureGeometry g;
  Set_Xy_Point(g, -1, 1, -3.004);
  Set_Xy_Point(g, -1, 2, 5);
  Del_Xy_Cascade(g, 0);
  Set_Xy_Point(g, -1, 4, -3);
  int redraws = 0;
  PointsDialog d(ui_, g, [&](const krq::core::SuperstructureGeometry&, bool) { ++redraws; });
  d.show();
  // Row 1 is the first live point, in the boxes too.
  ASSERT_EQ(d.list()->count(), 2);
  EXPECT_EQ(d.box(0)->text(), QStringLiteral("2.00"));
  d.list()->setCurrentRow(1);
  EXPECT_EQ(d.current_point(), 2);
  EXPECT_EQ(d.box(1)->text(), QStringLiteral("-3.00"));
  d.box(0)->setFocus();
  d.box(0)->selectAll();
  QTest::keyClicks(d.box(0), QStringLiteral("12.345"));
  EXPECT_EQ(d.list()->item(1)->text(), QStringLiteral("  2       12.35       -3.00"));
  // Nine characters cannot be typed.
  QTest::keyClicks(d.box(0), QStringLiteral("678"));
  EXPECT_EQ(d.box(0)->text(), QStringLiteral("12.34567"));
  QTest::keyClick(d.box(0), Qt::Key_Backspace);
  QTest::keyClick(d.box(0), Qt::Key_Backspace);
  d.txt_xy_LostFocus(0);
  EXPECT_EQ(d.box(0)->text(), QStringLiteral("12.35"));
  EXPECT_DOUBLE_EQ(d.working().points[2].pointX, 12.35);
  EXPECT_DOUBLE_EQ(d.working().points[2].pointY, -3);  // the untouched Y as stored
  EXPECT_GT(redraws, 0);

  // The Y of three decimals stays behind its untouched box.
  d.list()->setCurrentRow(0);
  d.box(0)->selectAll();
  QTest::keyClicks(d.box(0), QStringLiteral("2.5"));
  d.txt_xy_LostFocus(0);
  EXPECT_DOUBLE_EQ(d.working().points[1].pointY, 5);

  // Deleting the last row selects the new last row; deleting the only row disables all.
  d.list()->setCurrentRow(1);
  d.Del_Xy_Point();
  EXPECT_EQ(d.list()->count(), 1);
  EXPECT_EQ(d.list()->currentRow(), 0);
  d.Del_Xy_Point();
  EXPECT_EQ(d.list()->count(), 0);
  EXPECT_FALSE(d.delete_button()->isEnabled());
  EXPECT_FALSE(d.box(0)->isEnabled());
  d.cmd_xy_LostFocus();
  EXPECT_EQ(d.box(0)->text(), QStringLiteral("0.00"));
  // 追加 on an empty list adds 0.00, 0.00 as row 1.
  d.Add_Xy_Point();
  EXPECT_EQ(d.list()->item(0)->text(), QStringLiteral("  1        0.00        0.00"));
  EXPECT_TRUE(d.delete_button()->isEnabled());
  for (int i = 1; i < 100; ++i) d.Add_Xy_Point();
  EXPECT_EQ(d.list()->count(), 100);
  EXPECT_FALSE(d.add_button()->isEnabled());
  d.Del_Xy_Point();
  EXPECT_TRUE(d.add_button()->isEnabled());
}

TEST_F(EditorDialogs, BlockDialogRefusesDuplicatesAndKeepsUntouchedWeights) {
  krq::core::SuperstructureGeometry g;
  g.blockCount = 2;
  g.blocks[0].blockId = 1;
  g.blocks[0].blockName = "ABC";
  g.blocks[1].blockId = 2;
  g.blocks[1].blockName = "床版";
  std::string name = "床版";
  std::array<double, 3> weights{24.5, 14.4, 18.1234};
  BlockDialog d(ui_, g, 1, name, weights);
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.box(3)->text(), QStringLiteral("18.123"));
  ASSERT_TRUE(d.grab().save(qs(screenshot_path("krq_win_block_dialog.png")), "PNG"));
  d.box(0)->setText(QStringLiteral(" abc"));
  d.cmdOK_Click();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text, "指定したブロック名称は既に他ブロックで設定されています.");
  EXPECT_EQ(ui_.boxes[0].caption, "警告");
  EXPECT_NE(d.result(), QDialog::Accepted);
  // Its own name passes; the weights nobody edited keep their stored values.
  d.box(0)->setText(QStringLiteral("床版 "));
  d.box(1)->selectAll();
  QTest::keyClicks(d.box(1), QStringLiteral("25.5"));
  d.cmdOK_Click();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(name, "床版");
  EXPECT_EQ(weights, (std::array<double, 3>{25.5, 14.4, 18.1234}));
}

// A picture of the dialog with the box that it shows painted below it.
void save_with_box(QDialog& d, const BoxRequest& said, const char* name) {
  QMessageBox box(QMessageBox::Critical, QString::fromStdString(said.caption),
                  QString::fromStdString(said.text), QMessageBox::Ok);
  box.show();
  QApplication::processEvents();
  const QImage over = box.grab().toImage();
  box.hide();
  const QImage under = d.grab().toImage();
  QImage picture(std::max(under.width(), over.width()), under.height() + over.height() + 8,
                 QImage::Format_RGB32);
  picture.fill(Qt::darkGray);
  QPainter p(&picture);
  p.drawImage(0, 0, under);
  p.drawImage(0, under.height() + 8, over);
  p.end();
  ASSERT_TRUE(picture.save(qs(screenshot_path(name)), "PNG"));
}

// Every number box of the block and point dialogs refuses a text that is not a number where
// it is typed, naming its box: the block keeps its weights and the point its coordinates.
TEST_F(EditorDialogs, NumberBoxesOfTheBlockAndPointDialogsRefuseLetters) {
  krq::core::SuperstructureGeometry g;
  const char* fields[] = {"空中重量(kN/m3)", "水中重量(kN/m3)", "飽和重量(kN/m3)"};
  for (const char* typed : {"abc", "3abc", ""}) {
    for (int i = 1; i <= 3; ++i) {
      ui_.boxes.clear();
      std::string name = "床版";
      std::array<double, 3> weights{24.5, 14.4, 18.1234};
      BlockDialog d(ui_, g, -1, name, weights);
      d.show();
      d.activateWindow();
      ASSERT_TRUE(QTest::qWaitForWindowActive(&d));
      d.box(i)->setFocus();
      d.box(i)->selectAll();
      QTest::keyClick(d.box(i), Qt::Key_Delete);
      QTest::keyClicks(d.box(i), QString::fromUtf8(typed));
      d.box(0)->setFocus();  // the box is left: refused there
      QApplication::processEvents();
      ASSERT_EQ(ui_.boxes.size(), 1u) << typed << " " << i;
      EXPECT_EQ(ui_.boxes[0].caption, "エラー");
      EXPECT_EQ(ui_.boxes[0].text,
                *typed == 0 ? std::string("「") + fields[i - 1] + "」が空欄です. 数値を入力してください."
                            : std::string("「") + fields[i - 1] + "」には数値を入力してください. (「" + typed +
                                  "」は数値ではありません)");
      EXPECT_EQ(d.box(i)->text(), QString::fromStdString(i == 1 ? "24.500" : i == 2 ? "14.400" : "18.123"));
      if (i == 1 && std::string(typed) == "abc") {
        // The refusal as the engineer sees it, typed text and all.
        d.box(1)->setText(QStringLiteral("abc"));
        save_with_box(d, ui_.boxes[0], "krq_win_block_dialog_refused.png");
        d.weight_box(0)->set_value(24.5);
      }
      d.cmdOK_Click();
      EXPECT_EQ(d.result(), QDialog::Accepted);
      EXPECT_EQ(weights, (std::array<double, 3>{24.5, 14.4, 18.1234})) << typed << " " << i;
    }
  }
  // OK pressed with letters still in the box: refused, the dialog stays open.
  ui_.boxes.clear();
  std::string name = "床版";
  std::array<double, 3> weights{24.5, 14.4, 18.1234};
  BlockDialog d(ui_, g, -1, name, weights);
  d.box(2)->selectAll();
  QTest::keyClicks(d.box(2), QStringLiteral("-x"));
  d.cmdOK_Click();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_NE(ui_.boxes[0].text.find("「水中重量(kN/m3)」"), std::string::npos);
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_EQ(weights, (std::array<double, 3>{24.5, 14.4, 18.1234}));

  // The point dialog: letters in X or Y are refused on leaving and on OK; the point and its
  // row keep their coordinates.
  Set_Xy_Point(g, -1, 1.25, -3.5);
  for (int i = 0; i < 2; ++i) {
    ui_.boxes.clear();
    PointsDialog p(ui_, g, {});
    p.show();
    p.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&p));
    p.box(i)->setFocus();
    p.box(i)->selectAll();
    QTest::keyClicks(p.box(i), QStringLiteral("abc"));
    EXPECT_EQ(p.list()->item(0)->text(), QStringLiteral("  1        1.25       -3.50"));
    p.list()->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(ui_.boxes.size(), 1u) << i;
    EXPECT_EQ(ui_.boxes[0].text, std::string(i == 0 ? "「X (m)」" : "「Y (m)」") +
                                     "には数値を入力してください. (「abc」は数値ではありません)");
    EXPECT_EQ(p.box(i)->text(), i == 0 ? QStringLiteral("1.25") : QStringLiteral("-3.50"));
    EXPECT_EQ(p.list()->item(0)->text(), QStringLiteral("  1        1.25       -3.50"));
    EXPECT_DOUBLE_EQ(p.working().points[0].pointX, 1.25);
    EXPECT_DOUBLE_EQ(p.working().points[0].pointY, -3.5);
    if (i == 0) {
      p.box(0)->setText(QStringLiteral("abc"));
      save_with_box(p, ui_.boxes[0], "krq_win_points_dialog_refused.png");
    }
    // Typed and OK pressed at once.
    ui_.boxes.clear();
    p.box(i)->selectAll();
    QTest::keyClicks(p.box(i), QStringLiteral("x1"));
    QTest::mouseClick(p.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    EXPECT_EQ(ui_.boxes.size(), 1u);
    EXPECT_DOUBLE_EQ(p.working().points[0].pointX, 1.25);
    EXPECT_DOUBLE_EQ(p.working().points[0].pointY, -3.5);
  }
}

TEST_F(EditorDialogs, FrictionDialogShowsOneDecimalAndRefusesText) {
  double mu = 0.65;
  FrictionDialog d(ui_, mu);
  d.show();
  QApplication::processEvents();
  EXPECT_EQ(d.edit()->text(), QStringLiteral("0.7"));
  EXPECT_EQ(d.list()->count(), 4);
  ASSERT_TRUE(d.grab().save(qs(screenshot_path("krq_win_friction_dialog.png")), "PNG"));
  d.cmdOK_Click();  // untouched: the stored value stays
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(mu, 0.65);

  FrictionDialog e(ui_, mu);
  e.edit()->setText(QStringLiteral("abc"));
  e.cmdOK_Click();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text, "静止摩擦係数に数値を入力してください.");
  EXPECT_EQ(ui_.boxes[0].caption, "警告");
  EXPECT_NE(e.result(), QDialog::Accepted);
  // A number with anything after it is no number either.
  e.edit()->setText(QStringLiteral("0.5x"));
  e.cmdOK_Click();
  EXPECT_EQ(ui_.boxes.size(), 2u);
  EXPECT_NE(e.result(), QDialog::Accepted);
  e.edit()->setText(QStringLiteral("0.55"));
  e.cmdOK_Click();
  EXPECT_EQ(e.result(), QDialog::Accepted);
  EXPECT_DOUBLE_EQ(mu, 0.55);
}

// The coefficient is refused where it is typed with the limits of the check before a run:
// above 0 on a level checked for sliding, 0 or more on the whole deck. A refused value
// leaves the stored one as it was and the dialog open, its box naming the field.
TEST_F(EditorDialogs, FrictionDialogRefusesWhatTheCheckBeforeARunRefuses) {
  struct Case {
    bool whole_deck;
    const char* typed;
    const char* refusal;  // nullptr: taken
  };
  const Case cases[] = {
      {false, "0.01", nullptr},
      {false, "0", "静止摩擦係数 が 0 です. 滑動の検討に使います. 0 より大きい値を入力してください."},
      {false, "-0.01", "静止摩擦係数 が -0.01 (負の値) です. 0 より大きい値を入力してください."},
      {true, "0.01", nullptr},
      {true, "0", nullptr},
      {true, "-0.01", "静止摩擦係数 が -0.01 (負の値) です. 0 以上の値を入力してください."},
  };
  bool shot = false;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.whole_deck ? "whole deck " : "level ") + c.typed);
    ui_.boxes.clear();
    double mu = 0.5;
    FrictionDialog d(ui_, mu, nullptr, c.whole_deck);
    d.show();
    QApplication::processEvents();
    d.edit()->selectAll();
    QTest::keyClicks(d.edit(), QString::fromUtf8(c.typed));
    QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    if (!c.refusal) {
      EXPECT_TRUE(ui_.boxes.empty());
      EXPECT_EQ(d.result(), QDialog::Accepted);
      EXPECT_DOUBLE_EQ(mu, std::stod(c.typed));
      continue;
    }
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, c.refusal);
    EXPECT_EQ(ui_.boxes[0].caption, "警告");
    EXPECT_NE(d.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(mu, 0.5);
    // Back at the box, the refused text selected for retyping.
    EXPECT_EQ(d.edit()->selectedText(), QString::fromUtf8(c.typed));
    if (!shot) {
      save_with_box(d, ui_.boxes[0], "krq_win_friction_dialog_refused.png");
      shot = true;
    }
  }
}

TEST_F(EditorWindow, ThumbDragPansOnceOnRelease) {
  open_sample();
  QScrollBar* bar = page_->hbar();
  bar->setSliderDown(true);
  bar->setValue(100);
  EXPECT_DOUBLE_EQ(page_->state().view.Xc, 6);  // nothing while the thumb is held
  bar->setSliderDown(false);
  EXPECT_NEAR(page_->state().view.Xc, 6 + 100 / 30.75, 1e-12);
  EXPECT_EQ(bar->value(), 0);
}

TEST_F(EditorWindow, NewProjectEndsTheModeAndTheZoom) {
  auto& w = open_sample();
  choose(10);
  click(2.5, -1);
  toolbar_button(w, "拡大")->trigger();
  EXPECT_EQ(page_->state().ZoomMode, 1);
  w.cmd_new();
  EXPECT_EQ(page_->state().editor.EditMode, -1);
  EXPECT_EQ(page_->state().editor.SelectedCheckPoint, -1);
  EXPECT_EQ(page_->state().ZoomMode, 0);
  EXPECT_EQ(page_->state().ShownCanvas, -1);
  EXPECT_FALSE(page_->option(10)->isChecked());
  EXPECT_FALSE(toolbar_button(w, "拡大")->isChecked());
}

// The help folder explains every edit mode of the superstructure editor with its mouse
// buttons, as the status line does while the mode runs, and the first page leads to it.
TEST(EditorHelp, ThePageNamesEveryEditModeAndItsMouseButtons) {
  const fs::path help = fs::path(KRQ_PROGRAM_DIR) / "help";
  const auto page = krq::platform::read_bytes(help / "上部工の入力.htm");
  ASSERT_TRUE(page.has_value());
  const auto text = krq::platform::cp932_to_utf8(*page);
  ASSERT_TRUE(text.has_value()) << "not code page 932";
  for (const char* caption : krq::figures::kEditModeCaptions) {
    std::string name = caption;
    // Some captions carry a trailing full-width blank for their button's width.
    const std::string blank = "　";
    while (name.size() >= blank.size() && name.compare(name.size() - blank.size(), blank.size(), blank) == 0) {
      name.erase(name.size() - blank.size());
    }
    EXPECT_NE(text->find("<td>" + name + "</td>"), std::string::npos) << name;
  }
  EXPECT_NE(text->find("左ボタン"), std::string::npos);
  EXPECT_NE(text->find("右ボタン"), std::string::npos);
  // Block registration as the editor does it: one segment traces the whole outline, the
  // next click places the number; clicking the segments in turn would place the number on
  // the second one and register a block named 未定義.
  const auto row = text->find("<td>ﾌﾞﾛｯｸ登録</td>");
  ASSERT_NE(row, std::string::npos);
  const std::string registration = text->substr(row, text->find("</tr>", row) - row);
  EXPECT_NE(registration.find("一つだけ"), std::string::npos) << registration;
  EXPECT_NE(registration.find("一度にたどられ"), std::string::npos) << registration;
  EXPECT_NE(registration.find("番号の表示位置"), std::string::npos) << registration;
  EXPECT_EQ(registration.find("順に指定し、外周が閉じたら"), std::string::npos) << registration;
  const auto first = krq::platform::cp932_to_utf8(*krq::platform::read_bytes(help / "はじめに.htm"));
  ASSERT_TRUE(first.has_value());
  EXPECT_NE(first->find("href=\"上部工の入力.htm\""), std::string::npos);
}
