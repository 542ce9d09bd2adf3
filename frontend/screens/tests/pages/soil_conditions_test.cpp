// Screen 6, 土質条件, driven through the real window.
#include "krq/screens/grids.hpp"
#include "krq/screens/soil_conditions_page.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::core::SoilLayerTable;
using krq::win::SoilConditionsPage;

QString u(const char* s) { return QString::fromUtf8(s); }

SoilLayerTable layers(double top, int n) {
  SoilLayerTable t;
  t.layerCount = n;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    t.topLevel[k] = top - 2.5 * i;
    t.gammaT[k] = 18.0;
    t.gammaSat[k] = 19.25;
    t.phi[k] = 30 + i;
    t.nValue[k] = 5 + i;
    t.kh[k] = 1000.5 * (i + 1);
  }
  return t;
}

class SoilScreen : public PageTest {
 protected:
  SoilConditionsPage& page() { return *static_cast<SoilConditionsPage*>(window_->page(6)); }
  void show_screen() { window_->switch_screen(QStringLiteral("土質条件")); }
  // Rows count from 1 here and from 0 in the model, so edit(2, 1, 1, ...) changes topLevel[0] of
  // the shown pile column. Grid and column are passed on unchanged.
  void edit(int grid, int row, int column, const QString& text) {
    auto* m = page().zovflg_dosou(grid)->grid_model();
    m->setData(m->index(row - 1, column), text, Qt::EditRole);
  }
};

TEST_F(SoilScreen, AColumnEditedBeforeASwitchIsStoredIntoTheShownColumn) {
  auto& w = shown_window();
  w.project().piles.pipeCount = 3;
  w.project().soil.perPileSoilUsed = 1;
  // The columns get the tops 0, -1 and -2, so data stored into the wrong column shows up in the
  // comparisons below.
  for (int c = 0; c < 3; ++c) w.project().soil.perPileSoil[static_cast<std::size_t>(c)] = layers(-c, 2);
  show_screen();
  auto& p = page();
  EXPECT_TRUE(p.inner_tabs()->isTabEnabled(2));
  p.cmd_gm14_Click();
  EXPECT_EQ(p.lbl_gm14()->text(), u("第  2列"));
  edit(2, 1, 1, u("-7.5"));
  w.switch_screen(QStringLiteral("基本条件"));
  EXPECT_EQ(w.project().soil.perPileSoil[1].topLevel[0], -7.5);
  // The neighbouring columns must come through untouched. shownPileColumn counts from 0, so 1
  // stands for the label of column 2.
  EXPECT_EQ(w.project().soil.perPileSoil[0], layers(0, 2));
  EXPECT_EQ(w.project().soil.perPileSoil[2], layers(-2, 2));
  EXPECT_EQ(w.project().soil.shownPileColumn, 1);
}

TEST_F(SoilScreen, NextStepsThroughThePileColumnsAndWraps) {
  auto& w = shown_window();
  struct Case {
    int piles;
    std::vector<const char*> labels;  // after each press
  };
  // Zero piles behave like one and stay on column 1. Eleven piles wrap after column 10, so the
  // stepping stops at ten columns whatever the pile count.
  const Case cases[] = {
      {1, {"第  1列", "第  1列"}},
      {3, {"第  2列", "第  3列", "第  1列"}},
      {0, {"第  1列"}},
      {11, {"第  2列", "第  3列", "第  4列", "第  5列", "第  6列", "第  7列", "第  8列", "第  9列", "第 10列", "第  1列"}},
  };
  for (const Case& c : cases) {
    w.project().piles.pipeCount = c.piles;
    // Each case has to start from the first column, not from where the previous case stopped.
    w.project().soil.shownPileColumn = 0;
    for (int k = 0; k < 11; ++k) w.project().soil.perPileSoil[static_cast<std::size_t>(k)] = layers(-k, 1);
    show_screen();
    EXPECT_EQ(page().lbl_gm14()->text(), u("第  1列"));
    for (const char* label : c.labels) {
      page().cmd_gm14_Click();
      EXPECT_EQ(page().lbl_gm14()->text(), u(label)) << c.piles;
    }
    // With one pile the shown column is stored and shown again.
    if (c.piles == 1) {
      // The table was filled with a top of 0, so "-9.00" after the press can only come from the
      // edit having been stored before the column was shown again.
      edit(2, 1, 1, u("-9"));
      page().cmd_gm14_Click();
      EXPECT_EQ(page().zovflg_dosou(2)->cell_text(1, 1), u("-9.00"));
    }
    // Going to another screen makes show_screen in the next round a real switch, with the new pile
    // count.
    w.switch_screen(QStringLiteral("基本条件"));
  }
}

TEST_F(SoilScreen, KhAndAlphaAsShownAndStored) {
  auto& w = shown_window();
  w.project().soil.alpha = {1.4, 2.5};
  show_screen();
  auto& p = page();
  EXPECT_EQ(p.txt_gm12(0)->text(), u("1.4"));  // not "1"
  EXPECT_EQ(p.txt_gm12(1)->text(), u("2.5"));
  type_into(p, 1, p.txt_gm13(), u("12"));
  EXPECT_EQ(w.hint(), u("円弧データを作成する場合に入力します."));
  leave_to(p.zovflg_dosou(1));
  EXPECT_EQ(p.txt_gm13()->text(), u("12.0"));
  EXPECT_TRUE(w.hint().isEmpty());
  // 1.40 equals the value the box already holds, and its text is kept. Further down, 3.50 replaces
  // 2.5 and is reformatted to 3.5.
  type_into(p, 0, p.txt_gm12(0), u("1.40"));
  EXPECT_EQ(w.hint(), u("0を指定した場合、次のように設定します. α=1(道示 N→k)  α=4(道示 E0→k)"));
  leave_to(p.txt_gm12(1));
  EXPECT_EQ(p.txt_gm12(0)->text(), u("1.40"));  // left as typed
  type_into(p, 0, p.txt_gm12(1), u("3.50"));
  leave_to(p.txt_gm12(0));
  EXPECT_EQ(p.txt_gm12(1)->text(), u("3.5"));  // the general format
  w.switch_screen(QStringLiteral("基本条件"));
  EXPECT_EQ(w.project().soil.alpha[0], 1.4);
  EXPECT_EQ(w.project().soil.alpha[1], 3.5);
  EXPECT_EQ(w.project().soil.subgradeKh, 12);
}

TEST_F(SoilScreen, ThePerPileSwitchAndTheScreenshots) {
  auto& w = shown_window();
  // Layers 2 and 3 are varied afterwards, so that the screenshots show a cohesive row and a row
  // with another K-value method.
  w.project().soil.soil1 = layers(2.0, 4);
  w.project().soil.soil1.soilKind[1] = 1;
  w.project().soil.soil1.c0[1] = 25;
  w.project().soil.soil1.cohesionGradient[1] = 1.5;
  w.project().soil.soil1.kMethod[2] = 5;
  w.project().soil.soil1.e0[2] = 2800;
  w.project().soil.soil2 = layers(-10.0, 2);
  w.project().soil.perPileSoil[0] = layers(-3.0, 3);
  w.project().piles.pipeCount = 2;
  w.project().soil.perPileSoilUsed = 2;  // grayed counts as ticked
  show_screen();
  auto& p = page();
  EXPECT_TRUE(p.inner_tabs()->isTabEnabled(2));
  const char* const names[] = {"krq_win_screen6_tab0.png", "krq_win_screen6_tab1.png", "krq_win_screen6_tab2.png"};
  for (int t = 0; t < 3; ++t) {
    p.inner_tabs()->setCurrentIndex(t);
    save_shot(w, names[t]);
  }
  p.inner_tabs()->setCurrentIndex(0);
  // The click lands near the left edge at half height, on the tick mark rather than on the middle
  // of the widget.
  QTest::mouseClick(p.chk_gm12(), Qt::LeftButton, {}, QPoint(6, p.chk_gm12()->height() / 2));
  const int value = p.chk_gm12()->value();
  EXPECT_NE(value, 2);
  // From the grayed state one click may lead to ticked or unticked. A second click is made only if
  // the box is now ticked, so both ways end at 0.
  if (value == 1) QTest::mouseClick(p.chk_gm12(), Qt::LeftButton, {}, QPoint(6, p.chk_gm12()->height() / 2));
  EXPECT_EQ(p.chk_gm12()->value(), 0);
  EXPECT_FALSE(p.inner_tabs()->isTabEnabled(2));
  w.switch_screen(QStringLiteral("基本条件"));
  EXPECT_EQ(w.project().soil.perPileSoilUsed, 0);
  // Unticking disables the inner tab but does not clear the layers entered for the piles.
  EXPECT_EQ(w.project().soil.perPileSoil[0], layers(-3.0, 3));  // kept and stored
}

}  // namespace
}  // namespace screens_test
