// The screen switch, the store before the commands and the visit of a project: what the
// screens do inside the real window.
#include <fstream>

#include "krq/core/run_chain.hpp"
#include "krq/screens/basic_conditions_page.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::win::BasicConditionsPage;
using krq::win::BoxAnswer;

const char* const kKeys[] = {"基本条件", "前面矢板", "タイ材", "杭条件", "上部工", "土質条件", "模式図"};

class Switching : public PageTest {
 protected:
  BasicConditionsPage& screen1() { return *static_cast<BasicConditionsPage*>(window_->page(1)); }
  // H.W.L. typed on screen 1 and the box not left.
  void type_hwl(const char* text) {
    type_into(screen1(), 1, screen1().txt_gm1(5), QString::fromUtf8(text));
  }
};

TEST_F(Switching, FromScreenOneToThreeStoresWritesTheBackupAndShowsScreenThree) {
  auto& w = shown_window();
  type_hwl("1.875");
  fs::remove(prog() / "INPDATA.BAK");
  w.switch_screen(QString::fromUtf8(kKeys[2]));
  EXPECT_EQ(w.current_screen(), 3);
  EXPECT_EQ(w.project().basic.hwl, 1.875);
  EXPECT_EQ(read_project(prog() / "INPDATA.BAK").basic.hwl, 1.875);
  EXPECT_FALSE(w.page(1)->isEnabled());
  EXPECT_TRUE(w.page(3)->isVisible());
}

TEST_F(Switching, ChoosingTheShownScreenAgainKeepsTypedValuesAndShowsInnerTabZero) {
  auto& w = shown_window();
  auto& p = screen1();
  type_hwl("2.5");
  EXPECT_EQ(p.inner_tabs()->currentIndex(), 1);
  EXPECT_TRUE(p.inner_tabs()->frame(1)->isEnabled());
  w.switch_screen(QString::fromUtf8(kKeys[0]));
  EXPECT_EQ(p.inner_tabs()->currentIndex(), 0);
  EXPECT_EQ(p.txt_gm1(5)->text(), QStringLiteral("2.50"));
  EXPECT_EQ(p.txt_gm1(5)->value(), 2.5);
  for (int t = 0; t < 5; ++t) EXPECT_EQ(p.inner_tabs()->frame(t)->isEnabled(), t == 0) << t;
  // The engineer's change of inner tab moves the enabled frame along.
  p.inner_tabs()->setCurrentIndex(3);
  for (int t = 0; t < 5; ++t) EXPECT_EQ(p.inner_tabs()->frame(t)->isEnabled(), t == 3) << t;
}

TEST_F(Switching, AnUnwritableBackupIsReportedOnceAndTheSwitchGoesOn) {
  auto& w = shown_window();
  fs::remove(prog() / "INPDATA.BAK");
  fs::create_directories(prog() / "INPDATA.BAK" / "in_the_way");
  ui_.boxes.clear();
  w.switch_screen(QString::fromUtf8(kKeys[5]));
  EXPECT_EQ(ui_.boxes.size(), 1u);
  if (!ui_.boxes.empty()) {
    EXPECT_EQ(ui_.boxes[0].caption, "エラー");
  }
  EXPECT_EQ(w.current_screen(), 6);
}

TEST_F(Switching, AnUnknownKeyChangesNothing) {
  auto& w = shown_window();
  w.Disp_Tab(QStringLiteral("なし"));
  EXPECT_EQ(w.current_screen(), 1);
  EXPECT_TRUE(w.page(1)->isEnabled());
  EXPECT_TRUE(w.page(1)->isVisible());
}

TEST_F(Switching, SaveStoresAValueTypedWithoutLeavingTheBox) {
  auto& w = shown_window();
  type_hwl("3.125");
  const fs::path target = work() / "typed.kq2";
  ui_.file_answers.push_back(QString::fromStdString(target.string()));
  w.cmd_save();
  EXPECT_EQ(read_project(target).basic.hwl, 3.125);
}

TEST_F(Switching, RunStoresAValueTypedWithoutLeavingTheBox) {
  auto& w = shown_window();
  std::vector<std::string> names;
  for (auto p : krq::core::engine_chain) names.emplace_back(p);
  install_stubs(names);
  type_hwl("3.375");
  ui_.box_answers = {BoxAnswer::no};  // not saved first
  w.cmd_run();
  EXPECT_EQ(read_project(prog() / krq::core::cal_file_name).basic.hwl, 3.375);
  // Print asks about results that no longer match a value typed since.
  type_hwl("3.5");
  ui_.boxes.clear();
  ui_.box_answers = {BoxAnswer::cancel};
  w.cmd_print();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].caption, "帳票印刷");
  EXPECT_EQ(w.project().basic.hwl, 3.5);
}

TEST_F(Switching, ClosingStoresAValueTypedWithoutLeavingTheBox) {
  auto& w = shown_window();
  type_hwl("4.25");
  ui_.box_answers = {BoxAnswer::cancel};
  EXPECT_FALSE(close_window());
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].caption, "保存確認");
  EXPECT_EQ(w.project().basic.hwl, 4.25);
}

// A project written by the real writer with more decimals than the boxes and cells
// show: looking at every built screen changes nothing.
krq::core::ProjectData long_decimals() {
  krq::core::ProjectData d;
  auto& b = d.basic;
  b.jobName = "桟橋改良　第２工区";
  b.roundingRule = 1;
  b.groundTopLevel = 3.14159265358979;
  b.sheetPileTopLevel = 2.718281828;
  b.deckTopLevel = 3.0049;
  b.deckBottomLevel = 1.23456;
  b.deckSlabWidth = 12.3456789;
  b.designSeabedLevel = -10.123456;
  b.seabedSlopeAngle = 1.23456;
  b.pressureLowerLimitLevel = -30.0001;
  b.waterUnitWeight = 10.05;
  b.hwl = 1.8765;
  b.lwl = 0.1234;
  b.rwl = 0.7654321;
  b.rwlMethod = 0;
  b.cohesionDatumLevel = -5.5555;
  b.activeFailureAngle = {45.25, 40.125, 0};
  b.naturalFailureAngle = {30.0625, 28.03125, 0};
  b.surchargeStartX[0] = 1.0005;
  b.surcharge[0][0] = 10.0049;
  b.surcharge[1][0] = 5.0051;
  b.concreteStrength = 24.125;
  b.seismicCoefMode = 0;
  b.seismicFactors = {0.155, 1.25, 1.125, 0};
  b.designSeismicCoef = 0.1875;
  b.seismicCoefRounding = 1;
  b.apparentCoefMethod = 0;
  b.apparentSeismicCoef = 0.3125;
  b.negativeRootChoice = 3;
  b.clayBandMethod = 4;
  b.clayCompareUpper = 0;
  auto& f = d.forces;
  f.forceCount = {2, 1, 0};
  f.forceName[0][0] = "係船柱";
  f.forceV[0][0] = -12.34567;
  f.forceX[0][0] = 1.00049;
  f.forceName[0][1] = "防舷材";
  f.forceH[0][1] = 0.0015;
  f.forceY[0][1] = 2.5555;
  f.forceName[1][0] = "地震時慣性力";
  f.forceH[1][0] = -33.3333;
  return d;
}

TEST_F(Switching, AVisitOfEveryBuiltScreenChangesNothingAndSaveRewritesTheFileByteForByte) {
  const fs::path fixture = work() / "long_decimals.kq2";
  krq::core::ProjectData project = long_decimals();
  ASSERT_TRUE(krq::core::SaveFile(project, fixture).ok);
  const std::string original = read(fixture);
  auto& w = shown_window();
  open_project(fixture);
  ASSERT_EQ(w.project_title(), QStringLiteral("long_decimals"));
  auto& p = screen1();
  // Every inner tab of screen 1 looked at, every box entered and left.
  for (int t = 0; t < 5; ++t) {
    p.inner_tabs()->setCurrentIndex(t);
    QApplication::processEvents();
    for (QLineEdit* box : p.inner_tabs()->frame(t)->findChildren<QLineEdit*>()) {
      if (!box->isEnabled() || box->isReadOnly()) continue;
      box->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
    }
  }
  for (const char* key : kKeys) w.switch_screen(QString::fromUtf8(key));
  w.switch_screen(QString::fromUtf8(kKeys[0]));
  ui_.boxes.clear();
  EXPECT_FALSE(w.project_changed());
  w.cmd_save();
  EXPECT_TRUE(ui_.boxes.empty());
  EXPECT_EQ(read(fixture), original);
  EXPECT_TRUE(close_window());
  EXPECT_TRUE(ui_.boxes.empty());  // no save question
}

TEST_F(Switching, ValuesTypedOnScreenOneSurviveSaveAndOpen) {
  auto& w = shown_window();
  auto& p = screen1();
  type_into(p, 0, p.txt_gm1(15), QStringLiteral("1.2345"));
  type_into(p, 1, p.txt_gm1(6), QStringLiteral("-0.25"));
  type_into(p, 0, p.job_name(), QStringLiteral("北岸壁"));
  p.inner_tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  QTest::mouseClick(p.opt_gm1(5), Qt::LeftButton, {}, QPoint(6, 6));
  const fs::path target = work() / "typed_screen1.kq2";
  ui_.file_answers.push_back(QString::fromStdString(target.string()));
  w.cmd_save();
  w.cmd_new();
  EXPECT_EQ(p.txt_gm1(15)->value(), 0);
  open_project(target);
  EXPECT_EQ(p.txt_gm1(15)->value(), 1.2345);
  EXPECT_EQ(p.txt_gm1(15)->text(), QStringLiteral("1.23"));
  EXPECT_EQ(p.txt_gm1(6)->value(), -0.25);
  EXPECT_EQ(p.job_name()->text(), QStringLiteral("北岸壁"));
  EXPECT_TRUE(p.opt_gm1(5)->isChecked());
  // L.W.L. + 1 (H.W.L. - L.W.L.) is the template's H.W.L. 0, whatever L.W.L. is.
  EXPECT_EQ(w.project().basic.rwlMethod, 2);
  EXPECT_DOUBLE_EQ(w.project().basic.rwl, 0.0);
}

}  // namespace
}  // namespace screens_test
