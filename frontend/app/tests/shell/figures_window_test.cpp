// The two figure screens in the window: the sample's superstructure and its schematic
// check figure, checked by the pixels of their canvases, with their screenshots.
#include <QApplication>
#include <QPixmap>
#include <QTest>

#include "krq/figures/figure_pages.hpp"
#include "shell_fixture.hpp"

using namespace shell_test;
using krq::figures::SchematicPage;
using krq::figures::SuperstructurePage;

namespace {

QString qs(const fs::path& p) { return QString::fromStdString(p.string()); }

QColor at(const QImage& image, int x, int y) { return image.pixelColor(x, y); }

void save_screenshot(QWidget& w, const char* name) {
  w.show();
  QApplication::processEvents();
  const QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  const fs::path dir = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(dir);
  ASSERT_TRUE(shot.save(qs(dir / name), "PNG"));
}

class FigureScreens : public ShellTest {
 protected:
  krq::win::MainWindow& open_sample() {
    auto& w = start_window();
    fs::create_directories(work());
    const fs::path sample = work() / "sample.kq2";
    fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "tools" / "krq_run" / "fixtures" / "overstressed.kq2",
                  sample);  // the editing cases were worked on the former sample
    ui_.file_answers.push_back(qs(sample));
    w.cmd_open();
    EXPECT_EQ(w.project_title(), QStringLiteral("sample"));
    return w;
  }
};

}  // namespace

TEST_F(FigureScreens, SuperstructureOfTheSampleFittedAndDrawn) {
  auto& w = open_sample();
  w.switch_screen(QStringLiteral("上部工"));
  ASSERT_EQ(w.current_screen(), 5);
  auto* page = dynamic_cast<SuperstructurePage*>(w.page(5));
  ASSERT_NE(page, nullptr);
  EXPECT_DOUBLE_EQ(page->state().view.s, 30.75);
  EXPECT_EQ(page->state().ShownCanvas, 0);
  const QImage& image = page->canvas()->image();
  ASSERT_EQ(image.size(), QSize(419, 392));
  // The slab top from point 8 (102, 227) to point 4 (394, 227), and the deck bottom row
  // at y 258; the back face at x 394.
  EXPECT_EQ(at(image, 250, 227), QColor(255, 255, 255));
  EXPECT_EQ(at(image, 250, 258), QColor(255, 255, 255));
  EXPECT_EQ(at(image, 394, 150), QColor(255, 255, 255));
  EXPECT_EQ(at(image, 250, 150), QColor(0, 0, 0));
  // A block letter in cyan and a check point's circle in red somewhere on the canvas.
  int cyan = 0, red = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = at(image, x, y);
      if (c == QColor(0, 255, 255)) ++cyan;
      if (c == QColor(255, 0, 0)) ++red;
    }
  EXPECT_GT(cyan, 10);
  EXPECT_GT(red, 10);
  // The mode options stand ready with their captions.
  EXPECT_EQ(page->option(5)->text(), QString::fromUtf8("ﾌﾞﾛｯｸ番号移動　"));
  EXPECT_EQ(page->option(11)->text(), QString::fromUtf8("土圧作用点設定"));

  w.switch_screen(QStringLiteral("基本条件"));
  EXPECT_EQ(page->state().ShownCanvas, -1);
  w.switch_screen(QStringLiteral("上部工"));
  save_screenshot(w, "krq_win_superstructure.png");
}

TEST_F(FigureScreens, SchematicOfTheSampleAndTheSurchargeSwitch) {
  auto& w = open_sample();
  w.switch_screen(QStringLiteral("模式図"));
  ASSERT_EQ(w.current_screen(), 7);
  auto* page = dynamic_cast<SchematicPage*>(w.page(7));
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->state().ShownCanvas, 1);
  EXPECT_DOUBLE_EQ(page->state().view.s, 360.0 / 38);
  const QImage& image = page->canvas()->image();
  ASSERT_EQ(image.size(), QSize(760, 400));
  const QColor green(0, 255, 0), grey(128, 128, 128), black(0, 0, 0);
  // The ground behind the deck at y 30 from x 489 to 750 (the backfill's top, dotted red,
  // lies on it), none in front of the back face.
  int ground = 0, before = 0;
  for (int x = 0; x < 760; ++x) {
    if (at(image, x, 30) != green) continue;
    if (x >= 489 && x <= 750) ++ground;
    else ++before;
  }
  EXPECT_GT(ground, 100);
  EXPECT_EQ(before, 0);
  // The surcharge band from x 375, 20 pixels high.
  EXPECT_EQ(at(image, 375, 15), grey);
  EXPECT_EQ(at(image, 600, 10), grey);

  // Both cases checked: the switch shows the seismic surcharge, half as high.
  QTest::mouseClick(page->surcharge_button(), Qt::LeftButton);
  EXPECT_EQ(page->state().SurchargeCase, -1);
  EXPECT_EQ(at(image, 375, 15), black);
  EXPECT_EQ(at(image, 600, 20), grey);
  EXPECT_EQ(at(image, 375, 25), grey);

  // Back to the figure: the normal case, fitted anew.
  w.switch_screen(QStringLiteral("基本条件"));
  page->state().view.s = 99;
  w.switch_screen(QStringLiteral("模式図"));
  EXPECT_EQ(page->state().SurchargeCase, 1);
  EXPECT_DOUBLE_EQ(page->state().view.s, 360.0 / 38);
  EXPECT_EQ(at(page->canvas()->image(), 600, 10), grey);
  save_screenshot(w, "krq_win_schematic.png");

  // The normal case alone: the switch does nothing.
  w.project().basic.caseSelection = 1;
  QTest::mouseClick(page->surcharge_button(), Qt::LeftButton);
  EXPECT_EQ(page->state().SurchargeCase, 1);
  EXPECT_EQ(at(page->canvas()->image(), 600, 10), grey);
}
