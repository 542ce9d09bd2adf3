// Screen 1, 基本条件, driven through the real window.
#include <QSignalSpy>
#include <QStatusBar>
#include <fstream>

#include "krq/core/run_chain.hpp"
#include "krq/core/text_helpers.hpp"
#include "krq/screens/basic_conditions_page.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::win::BasicConditionsPage;

// The control's own enabled flag: a control of an inner tab whose frame is disabled
// (every inner tab but the current one) is still enabled by its rule.
bool enabled(const QWidget* w) { return !w->testAttribute(Qt::WA_ForceDisabled); }

// Drives the basic conditions page, which is page 1 of the window. A test starts the window with
// shown_window() before it calls page(), since window_ is dereferenced there. Clicks go through
// real mouse events, so the page's own rules decide what each option enables, and the tests then
// read the controls or the stored project.
class BasicScreen : public PageTest {
 protected:
  BasicConditionsPage& page() { return *static_cast<BasicConditionsPage*>(window_->page(1)); }
  // The button's inner tab is brought forward first, because the frames of the other tabs are
  // disabled and would not take the click. The point lies 6 pixels from the left edge at
  // mid-height, on the round indicator, so a button wider than its caption is still hit.
  void click(QRadioButton* b) {
    page().inner_tabs()->setCurrentIndex(tab_of(b));
    QApplication::processEvents();
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  // Finds the tab by asking each of the five frames whether it holds the widget. A widget that
  // none of them holds gives 0, so it is treated as being on the first tab.
  int tab_of(QWidget* w) {
    for (int t = 0; t < 5; ++t) {
      if (page().inner_tabs()->frame(t)->isAncestorOf(w)) return t;
    }
    return 0;
  }
};

TEST_F(BasicScreen, CaseSelectionDisablesTheSeismicInputsButNotInnerTabThree) {
  auto& w = shown_window();
  (void)w;
  auto& p = page();
  click(p.opt_gm1(2));
  // Boxes 10 and 12 hold the seismic failure angle and the seismic surcharge; box 9, checked
  // below, is the normal-case angle and has to stay usable.
  for (int i : {10, 12}) {
    EXPECT_FALSE(enabled(p.txt_gm1(i))) << i;
    EXPECT_FALSE(enabled(p.lbl_gm1(i))) << i;
  }
  EXPECT_FALSE(p.inner_tabs()->isTabEnabled(2));
  EXPECT_TRUE(p.inner_tabs()->isTabEnabled(3));
  EXPECT_TRUE(enabled(p.txt_gm1(9)));
  click(p.opt_gm1(3));
  EXPECT_TRUE(enabled(p.txt_gm1(10)));
  EXPECT_TRUE(enabled(p.txt_gm1(12)));
  EXPECT_TRUE(p.inner_tabs()->isTabEnabled(2));
}

TEST_F(BasicScreen, SeismicOptionsAsATable) {
  shown_window();
  auto& p = page();
  struct Case {
    int option;
    bool factors, design_editable, apparent_box, apparent_rounding, handling;
  };
  // The groups are independent: each case clicks its option of one group and reads the
  // controls that group governs.
  const Case design[] = {{0, false, true, false, false, false}, {1, true, false, false, false, false}};
  // This loop reads only factors and design_editable, and the next one only the other three flags.
  // The remaining columns of each table are fillers and state no expectation.
  for (const Case& c : design) {
    click(p.opt_gm2(c.option));
    EXPECT_EQ(enabled(p.txt_gm2(1)), c.factors) << c.option;
    EXPECT_EQ(enabled(p.txt_gm2(3)), c.factors) << c.option;
    EXPECT_EQ(enabled(p.lbl_gm2(4)), c.factors) << c.option;
    EXPECT_EQ(enabled(p.cbo_gm2(0)), c.factors) << c.option;
    // Box 0 is locked by being read-only, not by being disabled, so the enabled flag would tell
    // nothing here. Its focus policy has to change along with it, so that Tab does not stop on a
    // box that takes no typing.
    EXPECT_EQ(!p.txt_gm2(0)->isReadOnly(), c.design_editable) << c.option;
    EXPECT_EQ(p.txt_gm2(0)->focusPolicy() == Qt::StrongFocus, c.design_editable) << c.option;
  }
  const Case apparent[] = {{2, false, false, true, false, true},
                           {3, false, false, false, true, true},
                           {4, false, false, false, true, false},
                           {5, false, false, false, true, true}};
  for (const Case& c : apparent) {
    click(p.opt_gm2(c.option));
    EXPECT_EQ(enabled(p.txt_gm2(4)), c.apparent_box) << c.option;
    EXPECT_EQ(enabled(p.cbo_gm2(1)), c.apparent_rounding) << c.option;
    EXPECT_EQ(enabled(p.lbl_gm2(3)), c.apparent_rounding) << c.option;
    // The handling frames and their options go together: on for options 2, 3 and 5, off for option
    // 4, although 4 keeps the rounding list enabled as 3 and 5 do.
    for (int f : {3, 4, 5}) EXPECT_EQ(enabled(p.fra_gm2(f)), c.handling) << c.option << " " << f;
    for (int o : {7, 8, 9, 10}) EXPECT_EQ(enabled(p.opt_gm2(o)), c.handling) << c.option << " " << o;
  }
}

TEST_F(BasicScreen, ResidualWaterLevelIsComputedAndAComputedOneReplacesATypedOne) {
  auto& w = shown_window();
  auto& p = page();
  // Option 6 lets the level be typed; under options 4 and 5 it is computed from H.W.L. and L.W.L.
  // and the box is read-only.
  click(p.opt_gm1(6));
  type_into(p, 1, p.txt_gm1(5), QStringLiteral("2.00"));
  type_into(p, 1, p.txt_gm1(6), QStringLiteral("0.00"));
  type_into(p, 1, p.txt_gm1(7), QStringLiteral("5.55"));
  leave_to(p.txt_gm1(4));
  EXPECT_EQ(p.txt_gm1(7)->text(), QStringLiteral("5.55"));
  click(p.opt_gm1(5));  // 1･(H.W.L.-L.W.L.)+L.W.L.
  EXPECT_EQ(p.txt_gm1(7)->text(), QStringLiteral("2.00"));
  EXPECT_TRUE(p.txt_gm1(7)->isReadOnly());
  click(p.opt_gm1(4));  // 2/3
  // 2/3 x (2.00 - 0.00) + 0.00 = 1.333, shown with two decimals.
  EXPECT_EQ(p.txt_gm1(7)->text(), QStringLiteral("1.33"));
  // H.W.L. left: the live value follows.
  type_into(p, 1, p.txt_gm1(5), QStringLiteral("1.85"));
  type_into(p, 1, p.txt_gm1(6), QStringLiteral("0.10"));
  leave_to(p.txt_gm1(4));
  // 2/3 x (1.85 - 0.10) + 0.10 = 1.2667. Nothing was clicked after the typing, so the computed
  // level has to follow the two boxes by itself.
  EXPECT_EQ(p.txt_gm1(7)->text(), QStringLiteral("1.27"));
  click(p.opt_gm1(6));
  EXPECT_FALSE(p.txt_gm1(7)->isReadOnly());
  type_into(p, 1, p.txt_gm1(7), QStringLiteral("9.99"));
  click(p.opt_gm1(5));
  w.store_current_screen();
  EXPECT_DOUBLE_EQ(w.project().basic.rwl, 1.85);  // 0.10 + 1 x 1.75, not the typed 9.99
  // The stored method number is not the option's index: option 5 is saved as 2.
  EXPECT_EQ(w.project().basic.rwlMethod, 2);
}

// The design seismic coefficient worked by hand: 0.15 x 1.5 x 1.0 = 0.22499999999999998,
// which rule A takes as a half (0.22, 0.20) and rule B rounds up (0.23, 0.25).
TEST_F(BasicScreen, DesignSeismicCoefficientThroughTheBoxesWithTheRuleSwitched) {
  auto& w = shown_window();
  auto& p = page();
  struct Case {
    int rounding_option;  // opt_gm1 11 rule A, 12 rule B
    int choice;           // cbo_gm2(0)
    const char* shown;
    double stored;
  };
  // Choice 0 rounds to steps of 0.01 and choice 1 to steps of 0.05. The product is 22.5 steps of
  // the one and 4.5 of the other, so both are ties: rule A goes down to 22 and 4 steps, rule B up
  // to 23 and 5.
  const Case cases[] = {{11, 0, "0.22", 0.22}, {11, 1, "0.20", 0.20}, {12, 0, "0.23", 0.23}, {12, 1, "0.25", 0.25}};
  for (const Case& c : cases) {
    // The store of the previous case left the other rule program-wide: the shown
    // option decides, both live and when stored.
    click(p.opt_gm1(c.rounding_option == 11 ? 12 : 11));
    w.store_current_screen();
    // Option 1 enables the three factor boxes and the rounding list, so it has to be clicked
    // before they are filled.
    click(p.opt_gm2(1));
    p.cbo_gm2(0)->setCurrentIndex(c.choice);
    // Setting the index from code does not emit activated, which Qt keeps for a choice made by the
    // user, so the signal is sent by hand.
    emit p.cbo_gm2(0)->activated(c.choice);
    type_into(p, 2, p.txt_gm2(1), QStringLiteral("0.15"));
    type_into(p, 2, p.txt_gm2(2), QStringLiteral("1.5"));
    type_into(p, 2, p.txt_gm2(3), QStringLiteral("1.0"));
    leave_to(p.txt_gm2(1));
    click(p.opt_gm1(c.rounding_option));  // switched before the store: the shown value follows
    EXPECT_EQ(p.txt_gm2(0)->text(), QString::fromUtf8(c.shown)) << c.rounding_option << " " << c.choice;
    w.store_current_screen();
    EXPECT_DOUBLE_EQ(w.project().basic.designSeismicCoef, c.stored) << c.rounding_option << " " << c.choice;
    // Storing the screen also sets the rounding rule of the whole program: 0 for rule A, 1 for
    // rule B.
    EXPECT_EQ(krq::core::MarumeRule(), c.rounding_option == 11 ? 0 : 1);
  }
  // 0.13 x 1.2 x 1.0 = 0.156 gives 0.16 and 0.15.
  click(p.opt_gm1(11));
  type_into(p, 2, p.txt_gm2(1), QStringLiteral("0.13"));
  type_into(p, 2, p.txt_gm2(2), QStringLiteral("1.2"));
  p.cbo_gm2(0)->setCurrentIndex(0);
  // The third factor is still 1.0 from the loop. Leaving the second box recomputes the product
  // with the list entry set just above, for which no activated signal was sent.
  leave_to(p.txt_gm2(1));
  EXPECT_EQ(p.txt_gm2(0)->text(), QStringLiteral("0.16"));
  p.cbo_gm2(0)->setCurrentIndex(1);
  emit p.cbo_gm2(0)->activated(1);
  // 0.156 is 3.12 steps of 0.05, so it goes to 3 steps, 0.15. It is no tie, and the rounding rule
  // does not matter.
  EXPECT_EQ(p.txt_gm2(0)->text(), QStringLiteral("0.15"));
}

TEST_F(BasicScreen, FormatsHintsAndTheCrossedFormats) {
  auto& w = shown_window();
  auto& p = page();
  w.project().basic.deckSlabWidth = 12.345;
  w.project().basic.concreteStrength = 24.125;
  w.project().basic.seabedSlopeAngle = 3.25;
  // The values were written straight into the project, so the screen has to be filled again before
  // its boxes show them.
  w.Disp_Tab(QStringLiteral("基本条件"));
  // ｅ．棚底版幅: two decimals after a fill, the general format once left; コンクリート
  // 基準強度 the other way round.
  EXPECT_EQ(p.txt_gm1(16)->text(), QStringLiteral("12.35"));
  EXPECT_EQ(p.txt_gm1(19)->text(), QStringLiteral("24.125"));
  // 3.25 is exact in binary and so a true tie at one decimal, shown rounded up. The same holds for
  // 24.125, which becomes 24.13 below.
  EXPECT_EQ(p.txt_gm1(3)->text(), QStringLiteral("3.3"));
  type_into(p, 0, p.txt_gm1(16), QString());  // focus only: nothing typed
  leave_to(p.txt_gm1(2));
  EXPECT_EQ(p.txt_gm1(16)->text(), QStringLiteral("12.345"));
  type_into(p, 1, p.txt_gm1(19), QString());
  leave_to(p.txt_gm1(4));
  EXPECT_EQ(p.txt_gm1(19)->text(), QStringLiteral("24.13"));
  // The visit stored nothing rounded.
  w.store_current_screen();
  // Compared exactly: a box has to keep its full value apart from the text it shows, or a mere
  // visit would turn 24.125 into 24.13 in the project. The slope box was not even entered, and its
  // 3.3 must not be stored either.
  EXPECT_EQ(w.project().basic.deckSlabWidth, 12.345);
  EXPECT_EQ(w.project().basic.concreteStrength, 24.125);
  EXPECT_EQ(w.project().basic.seabedSlopeAngle, 3.25);

  // An empty text stands for a box that writes no hint when entered, so the panel has to keep the
  // "old" put there beforehand.
  struct Hint {
    int tab, box;
    const char* text;
  };
  const Hint hints[] = {
      {0, 3, "海底面に傾斜がある場合、下向きの角度を＋として入力します."},
      {1, 9, "常時の場合に使用する粘性土崩壊角を入力します."},
      {1, 10, "地震時の崩壊角算定式のルートの中身が０以下になった場合に使用する角度を入力します."},
      {0, 17, "土圧を計算する範囲の最も下側の位置を入力します."},
      {0, 13, ""},
  };
  for (const Hint& h : hints) {
    w.set_hint(QStringLiteral("old"));
    type_into(p, h.tab, p.txt_gm1(h.box), QString());
    EXPECT_EQ(w.hint(), QString::fromUtf8(h.text).isEmpty() ? QStringLiteral("old") : QString::fromUtf8(h.text))
        << h.box;
    // The focus goes to an option on the same inner tab, because a control in the disabled frame
    // of another tab could not take it and the box would not be left.
    leave_to(h.tab == 0 ? static_cast<QWidget*>(p.opt_gm1(0)) : p.opt_gm1(9));
    EXPECT_TRUE(w.hint().isEmpty()) << h.box;  // every txt_gm1 box clears the panel when left
  }
  // The seismic boxes write no hint.
  w.set_hint(QStringLiteral("old"));
  type_into(p, 2, p.txt_gm2(4), QString());
  leave_to(p.opt_gm2(0));
  EXPECT_EQ(w.hint(), QStringLiteral("old"));
}

TEST_F(BasicScreen, PicturesFollowTheMouseAndTheFocus) {
  shown_window();
  auto& p = page();
  EXPECT_EQ(p.shown_picture(), -1);
  p.inner_tabs()->setCurrentIndex(3);
  QApplication::processEvents();
  // Reads which of the four pictures can be seen at the moment, in index order.
  auto visible = [&] {
    std::vector<bool> v;
    for (int i = 0; i < 4; ++i) v.push_back(p.picture(i)->isVisible());
    return v;
  };
  EXPECT_EQ(visible(), (std::vector<bool>{true, true, true, false}));
  struct Case {
    QWidget* over;
    int shown;
    std::vector<bool> pictures;
  };
  // Each case gives the control under the mouse, the picture number reported and the one picture
  // left visible: number 4 leaves picture 0, number 5 picture 1 and number 7 picture 2. Option 13
  // comes straight after option 11 to show that the picture already in front stays.
  const Case cases[] = {
      {p.fra_gm2(5), 5, {false, true, false, false}},
      {p.opt_gm2(11), 7, {false, false, true, false}},
      {p.opt_gm2(13), 7, {false, false, true, false}},  // the clay frame has no picture
      {p.opt_gm2(7), 4, {true, false, false, false}},
  };
  for (const Case& c : cases) {
    QTest::mouseMove(c.over, QPoint(5, 5));
    // The move is also sent directly, so the control gets an event with no button held whatever
    // the platform makes of the moved cursor.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(c.over, &move);
    EXPECT_EQ(p.shown_picture(), c.shown);
    EXPECT_EQ(visible(), c.pictures);
  }
  // Keyboard focus brings a picture forward as the mouse does: option 10 belongs to number 5,
  // while the last mouse case left number 4.
  p.opt_gm2(10)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(p.shown_picture(), 5);
  // A project loaded forgets the picture brought forward.
  window_->cmd_new();
  EXPECT_EQ(p.shown_picture(), -1);
}

TEST_F(BasicScreen, ScreenshotsOfTheFiveInnerTabs) {
  auto& w = shown_window();
  auto& p = page();
  w.project().basic.jobName = "○○港岸壁改良設計";
  // The count has to cover the two forces entered below, one with only a horizontal part and one
  // with only a vertical part.
  w.project().forces.forceCount[0] = 2;
  w.project().forces.forceName[0][0] = "係船柱けん引力";
  w.project().forces.forceH[0][0] = 35.0;
  w.project().forces.forceY[0][0] = 3.2;
  w.project().forces.forceName[0][1] = "クレーン荷重";
  w.project().forces.forceV[0][1] = 120.5;
  w.project().forces.forceX[0][1] = 4.25;
  w.Disp_Tab(QStringLiteral("基本条件"));
  for (int t = 0; t < 5; ++t) {
    p.inner_tabs()->setCurrentIndex(t);
    // Only the saving of the picture is checked, not what it shows; the images are for looking at.
    save_shot(w, "krq_win_screen1_tab" + std::to_string(t) + ".png");
  }
}

}  // namespace
}  // namespace screens_test
