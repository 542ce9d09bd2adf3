// The screen switch, the store before the commands and the visit of a project: what the
// screens do inside the real window.
#include <fstream>

#include "krq/core/calc_input.hpp"
#include "krq/core/catalogues.hpp"
#include "krq/core/run_chain.hpp"
#include "krq/screens/basic_conditions_page.hpp"
#include "krq/screens/front_sheet_pile_page.hpp"
#include "krq/screens/soil_conditions_page.hpp"
#include "krq/screens/tie_member_page.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::win::BasicConditionsPage;
using krq::win::BoxAnswer;

// The position in this array counts: index k is the key of screen k + 1, so kKeys[2] leads to
// screen 3 and kKeys[5] to screen 6. Reordering the keys would break the tests that pick one by
// index.
const char* const kKeys[] = {"基本条件", "前面矢板", "タイ材", "杭条件", "上部工", "土質条件", "模式図"};

// The tests here start with shown_window(), because the helpers reach the pages through window_.
class Switching : public PageTest {
 protected:
  // The cast is unchecked, so page number 1 has to stay the basic conditions page.
  BasicConditionsPage& screen1() { return *static_cast<BasicConditionsPage*>(window_->page(1)); }
  // H.W.L. typed on screen 1 and the box not left.
  void type_hwl(const char* text) {
    // The 1 is the inner tab that holds the box. The focus stays in the box afterwards, so a
    // command that follows has to fetch the typed value itself instead of relying on the box
    // having been left.
    type_into(screen1(), 1, screen1().txt_gm1(5), QString::fromUtf8(text));
  }
};

TEST_F(Switching, FromScreenOneToThreeStoresWritesTheBackupAndShowsScreenThree) {
  auto& w = shown_window();
  type_hwl("1.875");
  // With any earlier backup gone, the file read below can only come from this switch.
  fs::remove(prog() / "INPDATA.BAK");
  w.switch_screen(QString::fromUtf8(kKeys[2]));
  EXPECT_EQ(w.current_screen(), 3);
  // The box shows two decimals, so a value taken back from a formatted text would be 1.87 or 1.88.
  // 1.875 is also exact in binary, which allows a plain equality check here and on the backup.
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
  // kKeys[0] is the screen already shown. Its typed value must not be replaced by the stored one,
  // although the inner tab goes back from 1 to 0.
  w.switch_screen(QString::fromUtf8(kKeys[0]));
  EXPECT_EQ(p.inner_tabs()->currentIndex(), 0);
  EXPECT_EQ(p.txt_gm1(5)->text(), QStringLiteral("2.50"));
  EXPECT_EQ(p.txt_gm1(5)->value(), 2.5);
  // Exactly one inner frame is enabled at a time, the one of the current tab. The streamed t names
  // the failing tab.
  for (int t = 0; t < 5; ++t) EXPECT_EQ(p.inner_tabs()->frame(t)->isEnabled(), t == 0) << t;
  // The engineer's change of inner tab moves the enabled frame along.
  p.inner_tabs()->setCurrentIndex(3);
  for (int t = 0; t < 5; ++t) EXPECT_EQ(p.inner_tabs()->frame(t)->isEnabled(), t == 3) << t;
}

TEST_F(Switching, AnUnwritableBackupIsReportedOnceAndTheSwitchGoesOn) {
  auto& w = shown_window();
  fs::remove(prog() / "INPDATA.BAK");
  // A directory that has a child takes the place of the backup file. It cannot be opened for
  // writing, and a plain remove fails as well because it is not empty.
  fs::create_directories(prog() / "INPDATA.BAK" / "in_the_way");
  // Boxes from the start of the window are dropped, so the count below covers the switch alone.
  ui_.boxes.clear();
  w.switch_screen(QString::fromUtf8(kKeys[5]));
  EXPECT_EQ(ui_.boxes.size(), 1u);
  // EXPECT_EQ lets the test run on after a failure, so the index into boxes needs its own guard
  // against an empty list.
  if (!ui_.boxes.empty()) {
    EXPECT_EQ(ui_.boxes[0].caption, "エラー");
  }
  EXPECT_EQ(w.current_screen(), 6);
}

TEST_F(Switching, AnUnknownKeyChangesNothing) {
  auto& w = shown_window();
  // Disp_Tab is called directly with a text that is not among kKeys. Screen 1 has to stay current,
  // enabled and visible.
  w.Disp_Tab(QStringLiteral("なし"));
  EXPECT_EQ(w.current_screen(), 1);
  EXPECT_TRUE(w.page(1)->isEnabled());
  EXPECT_TRUE(w.page(1)->isVisible());
}

TEST_F(Switching, SaveStoresAValueTypedWithoutLeavingTheBox) {
  auto& w = shown_window();
  type_hwl("3.125");
  const fs::path target = work() / "typed.kq2";
  // The answer is queued before cmd_save, which takes it as the file name to save under. The box
  // is still focused at that moment, so the value in the file shows that the command stored it
  // first.
  ui_.file_answers.push_back(QString::fromStdString(target.string()));
  w.cmd_save();
  EXPECT_EQ(read_project(target).basic.hwl, 3.125);
}

TEST_F(Switching, RunStoresAValueTypedWithoutLeavingTheBox) {
  auto& w = shown_window();
  std::vector<std::string> names;
  // The stubs cover every program named in engine_chain, so the list follows the chain when that
  // changes.
  for (auto p : krq::core::engine_chain) names.emplace_back(p);
  install_stubs(names);
  // The calculation programs leave the result files of a finished run.
  const fs::path fixtures = fs::path(KRQ_SOURCE_DIR) / "reports/summary/tests/fixtures/two_cases";
  fs::create_directories(prog() / "STUB_FILES");
  std::string plan;
  for (const auto& e : fs::directory_iterator(fixtures)) {
    fs::copy_file(e.path(), prog() / "STUB_FILES" / e.path().filename());
    // Each fixture file is copied under its own name and gets one plan line. A fixture called
    // A.TXT, for example, adds "ZEPHAL writes A.TXT".
    plan += "ZEPHAL writes " + e.path().filename().string() + "\n";
  }
  // The stream is a temporary, destroyed at the end of this statement. The plan is therefore
  // flushed and closed before cmd_run starts.
  std::ofstream(prog() / "STUB_PLAN.TXT") << plan;
  // A project that the check before a run lets through.
  const fs::path reference = work() / "reference.kq2";
  // The test opens a copy in the work folder, so the sample in the source tree stays as it is.
  fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2", reference);
  open_project(reference);
  type_hwl("3.375");
  ui_.box_answers = {BoxAnswer::no};  // not saved first
  w.cmd_run();
  // Declining to save the project does not keep the typed value out of the run: the calculation
  // file is written from the stored project, not from the project file on disk.
  EXPECT_EQ(read_project(prog() / krq::core::cal_file_name).basic.hwl, 3.375);
  // Print asks about results that no longer match a value typed since.
  type_hwl("3.5");
  // The boxes of the run are cleared, so that index 0 below is the question asked by the print
  // command.
  ui_.boxes.clear();
  ui_.box_answers = {BoxAnswer::cancel};
  w.cmd_print();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].caption, "帳票印刷");
  EXPECT_EQ(ui_.boxes[0].text, krq::core::stale_results_text);
  // The value is stored before the question is asked, so it remains in the project even though the
  // answer was to cancel.
  EXPECT_EQ(w.project().basic.hwl, 3.5);
}

TEST_F(Switching, ClosingStoresAValueTypedWithoutLeavingTheBox) {
  auto& w = shown_window();
  type_hwl("4.25");
  // Cancel refuses the close, which leaves the window alive for the check of the stored value. The
  // save question itself shows that the typed value already counted as a change.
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
  // Were a box to write its shown text back, this level would become 3.14 and the saved bytes
  // would differ. The long values below work the same way.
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
  // The counts must match the rows filled below: two in the first group, one in the second and
  // none in the third.
  f.forceCount = {2, 1, 0};
  f.forceName[0][0] = "係船柱";
  f.forceV[0][0] = -12.34567;
  f.forceX[0][0] = 1.00049;
  f.forceName[0][1] = "防舷材";
  f.forceH[0][1] = 0.0015;
  f.forceY[0][1] = 2.5555;
  f.forceName[1][0] = "地震時慣性力";
  f.forceH[1][0] = -33.3333;

  // Screen 2, as its store writes it (a moment range of 2 under the deflection curve,
  // the modulus without a power of ten), with seventeen steel-pipe rows.
  auto& s = d.sheetPile;
  s.method = 2;
  s.momentRange = 2;
  s.fesSafety = {1.55, 1.25, 0};
  s.deflectionSafety = {1.234, 1.1005, 0};
  s.virtualSeabedMode = 1;
  s.virtualSeabed = {-12.3456, -13.00049, 0};
  s.activeMethod = 3;
  s.position = 1.23456;
  s.roweSubgradeCoef = 12.345;
  s.roweSection = 1;
  s.embedRoundUnit = 0.25;
  s.embedDepthGiven = 1;
  s.embedDepth = 20.125;
  s.kind = 4;
  s.uType = 3;
  s.material = {2, 1, 1, 1, 1, 1};
  s.allowableStress = {180.25, 270.125, 0, 0};
  s.youngModulus = 200.5;
  s.corrosionRate = {0.0305, 0.0205, 0, 0, 0, 0};
  s.serviceYears = 50;
  s.addedReduction = 12.5;
  s.corrodedSectionMethod = 1;
  s.sectionDigits = 3;
  s.pipeCount = 17;
  for (std::size_t i = 0; i < 17; ++i) {
    // The joint kinds cycle from 0 to 5 over the seventeen rows. Only kind 0 gets a spacing, which
    // makes rows 0, 6 and 12 carry 150.125 and the others 0.
    s.pipeJoint[i] = static_cast<int>(i % 6);
    s.pipeDiameter[i] = 800.05 + 100 * double(i);
    s.pipeThickness[i] = 12.25;
    s.pipeJointSpacing[i] = i % 6 == 0 ? 150.125 : 0;
    s.pipeI[i] = 123456.789;
    s.pipeZ[i] = 4567.891;
    s.pipeA[i] = 234.5678;
  }
  // Screen 3.
  d.tie.kind = 2;
  d.tie.rodSteel = 5;
  d.tie.loadWidth = 1.23456;
  d.tie.tieCorrosionRate = 0.0123;
  d.tie.tieServiceYears = 30;
  d.tie.waleCorrosionRate = 0.0456;
  d.tie.waleServiceYears = 40;
  // Screen 6: α 1.4, a clay layer, the K-value methods.
  auto& soil = d.soil;
  soil.alpha = {1.4, 2.25};
  soil.subgradeKh = 1234.5678;
  soil.perPileSoilUsed = 1;
  // Fills row k so that unused values stay 0: kind 1 has cohesion and no friction angle, other
  // kinds the reverse. kh is set for method 1 only and e0 for method 5 only, so method 3 leaves
  // both at 0.
  auto layer = [](krq::core::SoilLayerTable& t, std::size_t k, double top, int kind, int method) {
    t.topLevel[k] = top;
    t.soilKind[k] = kind;
    t.gammaT[k] = 17.6543;
    t.gammaSat[k] = 18.7654;
    t.phi[k] = kind == 1 ? 0 : 30.25;
    t.c0[k] = kind == 1 ? 12.3456 : 0;
    t.cohesionGradient[k] = kind == 1 ? 1.23456 : 0;
    t.negativeFriction[k] = 1 + static_cast<int>(k % 3);
    t.kMethod[k] = method;
    t.nValue[k] = 7.25;
    t.kh[k] = method == 1 ? 3456.789 : 0;
    t.e0[k] = method == 5 ? 2800.125 : 0;
  };
  // The same three layers go into both soil tables and the first pile column. layerCount has to
  // equal the number of rows filled.
  for (auto* t : {&soil.soil1, &soil.soil2, &soil.perPileSoil[0]}) {
    t->layerCount = 3;
    layer(*t, 0, 2.125, 0, 1);
    layer(*t, 1, -3.0625, 1, 5);
    layer(*t, 2, -10.03125, 0, 3);
  }
  return d;
}

TEST_F(Switching, AVisitOfEveryBuiltScreenChangesNothingAndSaveRewritesTheFileByteForByte) {
  auto& w = shown_window();
  const fs::path fixture = work() / "long_decimals.kq2";
  krq::core::ProjectData project = long_decimals();
  // The counts come from the window's own catalogue, so the file written here agrees with the
  // catalogue the window works with.
  krq::core::CopyCatalogueCounts(w.catalogue(), project.catalogue);
  project.catalogue.tieSelected[1].fill(0);
  project.catalogue.tieSelected[1][2] = 1;
  project.catalogue.tieSelected[1][4] = 1;
  project.catalogue.waleSelected[0] = 0;
  project.catalogue.waleSelected[1] = 0;
  ASSERT_TRUE(krq::core::SaveFile(project, fixture).ok);
  // The bytes are kept before the window opens the file, as the reference for the comparison after
  // the save.
  const std::string original = read(fixture);
  open_project(fixture);
  // Stops the test if the project was not opened; the checks for an unchanged project would
  // otherwise prove nothing.
  ASSERT_EQ(w.project_title(), QStringLiteral("long_decimals"));
  auto& p = screen1();
  // Every inner tab of screen 1 looked at, every box entered and left.
  for (int t = 0; t < 5; ++t) {
    p.inner_tabs()->setCurrentIndex(t);
    QApplication::processEvents();
    for (QLineEdit* box : p.inner_tabs()->frame(t)->findChildren<QLineEdit*>()) {
      if (!box->isEnabled() || box->isReadOnly()) continue;
      // Focusing one box is also what leaves the box before it, so the loop runs the leave
      // handling as well as the entry.
      box->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
    }
  }
  for (const char* key : kKeys) {
    w.switch_screen(QString::fromUtf8(key));
    // Every inner tab of the form screens looked at, every box entered and left.
    krq::win::ScreenPage* page = w.page(w.current_screen());
    // Pages without inner tabs return null here. For them the switch itself is the whole visit.
    if (!page->inner_tabs()) continue;
    for (int t = 0; t < page->inner_tabs()->count(); ++t) {
      if (!page->inner_tabs()->isTabEnabled(t)) continue;
      page->inner_tabs()->setCurrentIndex(t);
      QApplication::processEvents();
      for (QLineEdit* box : page->inner_tabs()->frame(t)->findChildren<QLineEdit*>()) {
        // Hidden boxes are skipped too, because a hidden widget cannot take the focus.
        if (!box->isEnabled() || box->isReadOnly() || !box->isVisible()) continue;
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
      }
    }
  }
  // Switching back leaves the last screen of the loop as well, so whatever leaving it stores is
  // covered by the checks below.
  w.switch_screen(QString::fromUtf8(kKeys[0]));
  EXPECT_EQ(w.project().sheetPile.pipeCount, 17);
  EXPECT_EQ(w.project().soil.alpha[0], 1.4);
  ui_.boxes.clear();
  EXPECT_FALSE(w.project_changed());
  // No file answer is queued: the project already has its file, and the save must go there without
  // any box.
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
  // The option button lies on inner tab 1, which has to be shown before a mouse click can reach
  // it.
  p.inner_tabs()->setCurrentIndex(1);
  QApplication::processEvents();
  QTest::mouseClick(p.opt_gm1(5), Qt::LeftButton, {}, QPoint(6, 6));
  const fs::path target = work() / "typed_screen1.kq2";
  ui_.file_answers.push_back(QString::fromStdString(target.string()));
  w.cmd_save();
  w.cmd_new();
  // The new project has cleared the box, so the values checked after opening must come from the
  // file.
  EXPECT_EQ(p.txt_gm1(15)->value(), 0);
  open_project(target);
  EXPECT_EQ(p.txt_gm1(15)->value(), 1.2345);
  EXPECT_EQ(p.txt_gm1(15)->text(), QStringLiteral("1.23"));
  EXPECT_EQ(p.txt_gm1(6)->value(), -0.25);
  EXPECT_EQ(p.job_name()->text(), QStringLiteral("北岸壁"));
  EXPECT_TRUE(p.opt_gm1(5)->isChecked());
  // L.W.L. + 1 (H.W.L. - L.W.L.) is the template's H.W.L. 0, whatever L.W.L. is.
  EXPECT_EQ(w.project().basic.rwlMethod, 2);
  // With an L.W.L. of -0.25 the sum is -0.25 + 1 × (0 + 0.25) = 0. The value is computed, hence
  // the comparison that allows for rounding.
  EXPECT_DOUBLE_EQ(w.project().basic.rwl, 0.0);
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// Only lines closed by CR LF are returned; text after the last pair is dropped. "a\r\nb\r\nc"
// gives "a" and "b", and an empty text gives no lines.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t e; (e = text.find("\r\n", start)) != std::string::npos; start = e + 2) {
    lines.push_back(text.substr(start, e - start));
  }
  return lines;
}

// Compares whole lines, so "205" does not match "1205". It says nothing about where the line
// stands.
bool has_line(const std::string& text, const std::string& line) {
  for (const auto& l : lines_of(text)) {
    if (l == line) return true;
  }
  return false;
}

TEST_F(Switching, ValuesTypedOnScreensTwoThreeAndSixReachTheCalculationInputs) {
  auto& w = shown_window();
  // Screen 2: the position of the sheet pile and a modulus with its power of ten.
  w.switch_screen(QStringLiteral("前面矢板"));
  auto* s2 = static_cast<krq::win::FrontSheetPilePage*>(w.page(2));
  type_into(*s2, 0, s2->txt_gm4(0), QStringLiteral("1.2345"));
  // Together with the exponent 2 typed next, this is 2.05 × 10² = 205, the single number expected
  // in the project and in the calculation input.
  type_into(*s2, 1, s2->txt_gm5(2), QStringLiteral("2.05"));
  type_into(*s2, 1, s2->txt_gm5(3), QStringLiteral("2"));
  // Screen 3: the width one tie carries, typed without leaving the box.
  w.switch_screen(QStringLiteral("タイ材"));
  auto* s3 = static_cast<krq::win::TieMemberPage*>(w.page(3));
  type_into(*s3, 0, s3->txt_gm6(0), QStringLiteral("2.125"));
  // Screen 6: a land-side layer typed into the grid.
  w.switch_screen(QStringLiteral("土質条件"));
  auto* s6 = static_cast<krq::win::SoilConditionsPage*>(w.page(6));
  auto* m = s6->zovflg_dosou(0)->grid_model();
  // The model counts rows from 0, so this is the first layer. The edits go straight to the model,
  // with no cell editor involved.
  m->setData(m->index(0, 1), QStringLiteral("-3.1255"), Qt::EditRole);
  m->setData(m->index(0, 3), QStringLiteral("17.5"), Qt::EditRole);
  m->setData(m->index(0, 4), QStringLiteral("18.5"), Qt::EditRole);
  const fs::path target = work() / "typed_screens.kq2";
  ui_.file_answers.push_back(QString::fromStdString(target.string()));
  w.cmd_save();
  // Starting a new project first makes sure that the values checked below were read back from the
  // file.
  w.cmd_new();
  open_project(target);
  const auto& p = w.project();
  EXPECT_EQ(p.sheetPile.position, 1.2345);
  EXPECT_EQ(p.sheetPile.youngModulus, 205);
  EXPECT_EQ(p.tie.loadWidth, 2.125);
  // Filling the first grid row alone must give exactly one layer. The assertion stops the test
  // before an unfilled layer is looked at.
  ASSERT_EQ(p.soil.soil1.layerCount, 1);
  EXPECT_EQ(p.soil.soil1.topLevel[0], -3.1255);  // the grid shows -3.13
  const std::string doatsu = krq::core::format_doatsu_cal(p);
  EXPECT_TRUE(has_line(doatsu, "1.2345"));
  EXPECT_TRUE(has_line(doatsu, "-3.1255"));
  EXPECT_TRUE(has_line(krq::core::format_neire_cal(p), "205"));
  const auto hikae = lines_of(krq::core::format_hikae_cal(p));
  // Keeps the index below inside the list; item 23 is at index 22.
  ASSERT_GT(hikae.size(), 23u);
  EXPECT_EQ(hikae[22], "2.125");  // item 23, タイ材の負担幅
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

TEST_F(Switching, SaveCommitsAGridCellStillBeingEdited) {
  auto& w = shown_window();
  auto& p = *static_cast<krq::win::BasicConditionsPage*>(w.page(1));
  p.inner_tabs()->setCurrentIndex(4);
  QApplication::processEvents();
  krq::win::InputGrid* grid = p.ext_force_grid(0);
  // open_editor counts rows from 1, as the result shows: row 1 ends up in entry 0 of the saved
  // force group.
  auto* name = qobject_cast<QLineEdit*>(grid->open_editor(1, 1));
  ASSERT_NE(name, nullptr);
  QTest::keyClicks(name, QStringLiteral("bollard"));
  // The name is committed here, which leaves the next cell as the only one with an open editor at
  // the save.
  grid->end_edit();
  auto* v = qobject_cast<QLineEdit*>(grid->open_editor(1, 2));
  ASSERT_NE(v, nullptr);
  QTest::keyClicks(v, QStringLiteral("-12.5"));  // the editor is still open
  const fs::path target = work() / "editing.kq2";
  ui_.file_answers.push_back(QString::fromStdString(target.string()));
  w.cmd_save();
  // Reading the file instead of the window's project shows that the open cell was committed before
  // the file was written, not after.
  const auto saved = read_project(target);
  ASSERT_EQ(saved.forces.forceCount[0], 1);
  EXPECT_EQ(saved.forces.forceName[0][0], "bollard");
  EXPECT_EQ(saved.forces.forceV[0][0], -12.5);
}

}  // namespace
}  // namespace screens_test
