// Screen 4, 杭条件, driven through the real window.
#include <QTabBar>
#include <sstream>

#include "krq/core/calc_input.hpp"
#include "krq/core/project_file.hpp"
#include "krq/piles/pile_conditions_page.hpp"
#include "page_test_support.hpp"

namespace screens_test {
namespace {

using krq::win::PileConditionsPage;
using Tokens = std::vector<std::string>;

QString u(const char* s) { return QString::fromUtf8(s); }

// The lines of a calculation input file as blank-separated tokens.
std::vector<Tokens> token_lines(const std::string& text) {
  // A blank line becomes an empty token list, so index n stays line n + 1 of the file. Text after
  // the last CR LF is not returned.
  std::vector<Tokens> out;
  std::size_t start = 0;
  for (std::size_t e; (e = text.find("\r\n", start)) != std::string::npos; start = e + 2) {
    std::istringstream in(text.substr(start, e - start));
    Tokens t;
    for (std::string w; in >> w;) t.push_back(w);
    out.push_back(t);
  }
  return out;
}

// The whole line has to match, in token order and count; where the line stands in the file does
// not matter.
bool has_tokens(const std::vector<Tokens>& lines, const Tokens& wanted) {
  for (const Tokens& l : lines) {
    if (l == wanted) return true;
  }
  return false;
}

// Drives screen 4 through the window the way a user does. Controls are filled when the screen is
// shown and stored when it is left, so a test sets the project first, then shows, acts, leaves and
// reads the project.
class PileScreen : public PageTest {
 protected:
  // The cast is unchecked and relies on page 4 being the pile conditions page.
  PileConditionsPage& page() { return *static_cast<PileConditionsPage*>(window_->page(4)); }
  PileConditionsPage& show_screen() {
    window_->switch_screen(u("杭条件"));
    return page();
  }
  // Opens the project (the window's screens store their own controls on every switch, so
  // a project is given to the window as a file) and shows screen 4.
  PileConditionsPage& show_project(krq::core::ProjectData d, const char* name = "given.kq2") {
    const fs::path file = work() / name;
    EXPECT_TRUE(krq::core::SaveFile(d, file).ok);
    open_project(file);
    return show_screen();
  }
  // Leaves screen 4 for screen 1: the store of screen 4 runs.
  void leave_screen() { window_->switch_screen(u("基本条件")); }
  // A failed ASSERT here returns from this helper alone; the calling test goes on.
  static void click(QAbstractButton* b) {
    ASSERT_TRUE(b->isVisible());
    // The point near the left edge is where a left-to-right layout draws the indicator. The centre
    // of a wide radio button or check box can lie outside the part that reacts to the mouse.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(6, b->height() / 2));
  }
  static void show_tab(PileConditionsPage& p, int tab) {
    p.inner_tabs()->setCurrentIndex(tab);
    // Pending layout and show events have to run before a test asks whether a control on the new
    // tab is visible.
    QApplication::processEvents();
  }
};

// Runs each method with both joint options and compares the enabled controls with the flags of
// calc_rule: tip, moment, joint and rate.
TEST_F(PileScreen, CalculationMethodsWithTheJointReductionOptions) {
  auto& w = shown_window();
  w.project().piles.jointReduction = 0;
  auto& p = show_screen();
  struct Case {
    int method;    // option of 計算方法
    int joint;     // 16 考慮しない, 17 考慮する
    bool tip, moment, joint_frame, rate;
  };
  // Method 0 switches everything off whichever joint option was chosen. Methods 1 and 2 differ in
  // the tip condition, and the rate box follows option 17.
  const Case cases[] = {
      {0, 17, false, false, false, false}, {0, 16, false, false, false, false},
      {1, 17, false, true, true, true},    {1, 16, false, true, true, false},
      {2, 17, true, true, true, true},     {2, 16, true, true, true, false},
  };
  for (const Case& c : cases) {
    // The joint option first (a click while its frame is usable), then the method.
    click(p.opt_gm7(2));
    click(p.opt_gm7(c.joint));
    // The method comes last because its own rule must settle the rate box: for {1, 17} calc_rule
    // sees consider true and turns the rate on, while for {0, 17} it turns the rate off again.
    click(p.opt_gm7(c.method));
    const std::string at = std::to_string(c.method) + " " + std::to_string(c.joint);
    EXPECT_EQ(p.fra_gm7(1)->isEnabled(), c.tip) << at;
    EXPECT_EQ(p.opt_gm7(3)->isEnabled(), c.tip) << at;
    EXPECT_EQ(p.fra_gm7(10)->isEnabled(), c.moment) << at;
    EXPECT_EQ(p.opt_gm7(15)->isEnabled(), c.moment) << at;
    EXPECT_EQ(p.fra_gm7(12)->isEnabled(), c.joint_frame) << at;
    EXPECT_EQ(p.txt_gm7(8)->isEnabled(), c.rate) << at;
    EXPECT_EQ(p.lbl_gm7(10)->isEnabled(), c.rate) << at;
  }
  // Under the infinite-length method 考慮しない, then 考慮する, switch the box.
  click(p.opt_gm7(1));
  // No method click follows this time, so the joint option alone has to switch the rate box.
  click(p.opt_gm7(16));
  EXPECT_FALSE(p.txt_gm7(8)->isEnabled());
  click(p.opt_gm7(17));
  EXPECT_TRUE(p.txt_gm7(8)->isEnabled());
  save_shot(w, "krq_win_screen4_tab0.png");
}

TEST_F(PileScreen, InstallationMethodsOpenTheInnerExcavationFrameOnlyForItself) {
  auto& w = shown_window();
  auto& p = show_screen();
  show_tab(p, 1);
  // Option 1 comes twice, so the frame is seen going from usable to unusable for both 0 and 2, and
  // coming back in between.
  const std::pair<int, bool> cases[] = {{1, true}, {0, false}, {1, true}, {2, false}};
  for (const auto& [option, usable] : cases) {
    click(p.opt_gm8(option));
    EXPECT_EQ(p.fra_gm8(3)->isEnabled(), usable) << option;
    // These are the options of the tip method group (4 to 8 and 15) and of the skin friction group
    // (16 and 17).
    for (int i : {4, 5, 6, 7, 8, 15, 16, 17}) EXPECT_EQ(p.opt_gm8(i)->isEnabled(), usable) << option << " " << i;
    EXPECT_EQ(p.fra_gm8(10)->isEnabled(), usable) << option;
  }
  click(p.opt_gm8(1));
  click(p.opt_gm8(5));
  save_shot(w, "krq_win_screen4_tab1.png");
  leave_screen();
  // Stored numbers are codes, not option indices: installation option 1 is code 2, and tip option
  // 5 is code 2 as well.
  EXPECT_EQ(w.project().piles.installation, 2);
  EXPECT_EQ(w.project().piles.boredTipMethod, 2);
}

// Checks what the project decides about the screen: visible inner tabs, the caption of the second
// origin, and the controls that depend on the load case selection. The second half covers a check
// switch that is cleared and set again.
TEST_F(PileScreen, InnerTabsCaseRuleCaptionAndCheckSwitchesFollowTheProject) {
  auto& w = shown_window();
  struct Case {
    int joint_method, case_selection, sheet_method;
    std::array<bool, 8> shown;
    const char* caption;
  };
  // Tabs 0 to 2 show in each case and tabs 3 and 4 in none. Joint method 1 adds tab 5, joint
  // method 2 adds tabs 6 and 7. The sheet-pile method in the third number selects the caption.
  const Case cases[] = {
      {1, 2, 1, {true, true, true, false, false, true, false, false}, "仮想海底面"},
      {2, 1, 2, {true, true, true, false, false, false, true, true}, "曲げモーメント第一０点"},
      {2, 2, 3, {true, true, true, false, false, false, true, true}, "設計海底面"},
  };
  for (const Case& c : cases) {
    krq::core::ProjectData d;
    d.basic.jointDesignMethod = c.joint_method;
    d.basic.caseSelection = c.case_selection;
    d.sheetPile.method = c.sheet_method;
    auto& p = show_project(d);
    for (int t = 0; t < 8; ++t) EXPECT_EQ(p.inner_tabs()->isTabVisible(t), c.shown[t]) << c.joint_method << " " << t;
    EXPECT_EQ(p.inner_tabs()->currentIndex(), 0);
    EXPECT_EQ(p.opt_gm7(11)->text(), u(c.caption));
    EXPECT_EQ(p.opt_gm7(10)->text(), u("設計海底面"));
    if (c.joint_method == 2) {
      // Selection 1 switches these four controls off. The second and third cases share joint
      // method 2 and differ in the selection, so both states are seen.
      const bool seismic = c.case_selection != 1;
      EXPECT_EQ(p.txt_gm16(30)->isEnabled(), seismic);
      EXPECT_EQ(p.lbl_gm16(10)->isEnabled(), seismic);
      EXPECT_EQ(p.fra_gm16(3)->isEnabled(), seismic);
      EXPECT_EQ(p.cbo_gm16(4)->isEnabled(), seismic);
      EXPECT_TRUE(p.cbo_gm16(1)->isEnabled());
    }
    // Leaving stores this case's controls before the next project is opened.
    leave_screen();
  }
  // A check switch cleared and ticked again keeps its γb value.
  w.project().piles.gammaB[2] = 1.125;
  auto& p = show_screen();
  show_tab(p, 6);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(p.txt_gm16(i)->isEnabled(), p.chk_gm16(i)->isChecked()) << i;
  // The click is conditional so that the switch ends up cleared whatever state it was filled with.
  if (p.chk_gm16(2)->isChecked()) click(p.chk_gm16(2));
  EXPECT_FALSE(p.txt_gm16(2)->isEnabled());
  // The box shows 1.125 as 1.13. The check after leaving expects 1.125 again, so an untouched box
  // must not write its rounded text back.
  EXPECT_EQ(p.txt_gm16(2)->text(), u("1.13"));
  leave_screen();
  EXPECT_EQ(w.project().piles.limitChecks[2], 0);
  EXPECT_EQ(w.project().piles.gammaB[2], 1.125);
  show_screen();
  show_tab(p, 6);
  click(p.chk_gm16(2));
  EXPECT_TRUE(p.txt_gm16(2)->isEnabled());
  EXPECT_EQ(p.txt_gm16(2)->text(), u("1.13"));
  save_shot(w, "krq_win_screen4_tab6.png");
  leave_screen();
  EXPECT_EQ(w.project().piles.limitChecks[2], 1);
  EXPECT_EQ(w.project().piles.gammaB[2], 1.125);
}

// Follows the status hint and the box text through real focus moves: the hint appears on entering,
// the text is reformatted on leaving, and refused input pulls the focus back.
TEST_F(PileScreen, HintsAndReformattingOnRealFocusChanges) {
  auto& w = shown_window();
  krq::core::ProjectData d;
  d.basic.jointDesignMethod = 2;
  // The first four checks are on so that the γb boxes typed into below are enabled.
  d.piles.limitChecks = {1, 1, 1, 1, 0};
  auto& p = show_project(d);
  type_into(p, 0, p.txt_gm7(0), u("55"));
  EXPECT_EQ(w.hint(), u("通常 40.0 ～ 80.0 の値を入力します."));
  leave_to(p.txt_gm7(4));
  EXPECT_EQ(w.hint(), QString());
  EXPECT_EQ(p.txt_gm7(0)->text(), u("55.0"));
  p.txt_gm7(2)->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(w.hint(), u("0.0を指定すれば､指定した杭のヤング係数を使用します｡ （E=200.0 kN/mm2）"));
  struct Case {
    int tab;
    krq::win::NumberBox* box;
    const char* typed;
    const char* shown;
    bool refused;
  };
  // Each row gives the tab, the box, the typed text, the text after leaving and whether the input
  // is refused. Decimals differ by box: 0.03 becomes 0.030, while 50 stays 50. A refused row shows
  // the value held before, such as 1.10 for the stored 1.1.
  const Case cases[] = {
      {0, p.txt_gm7(6), "0.03", "0.030", false}, {0, p.txt_gm7(5), "50", "50", false},
      // Letters and an empty text are refused: the box shows the value it holds, and the
      // focus comes back to it, with its hint.
      {0, p.txt_gm7(8), "12.5", "12.5", false},  {0, p.txt_gm7(4), "abc", "0.00", true},
      {0, p.txt_gm7(2), "", "0.0", true},        {6, p.txt_gm16(0), "1", "1.00", false},
      {6, p.txt_gm16(35), "0.5", "0.50", false}, {6, p.txt_gm16(29), "x1", "1.10", true},
  };
  // Box 8 can be typed into only with a displacement method and option 17 chosen; calc_rule keeps
  // the rate off under method 0.
  click(p.opt_gm7(1));
  click(p.opt_gm7(17));
  for (const Case& c : cases) {
    type_into(p, c.tab, c.box, u(c.typed));
    // An empty string sends no characters, so a Backspace has to empty the box.
    if (*c.typed == 0) QTest::keyClick(c.box, Qt::Key_Backspace);
    // Read before the focus moves: a refused box gets the focus back and must show this same hint
    // again, while an accepted one leaves the hint empty.
    const QString hint_of_box = w.hint();
    // The control that takes the focus must lie on the same inner tab as the box, since a hidden
    // widget cannot receive it.
    leave_to(c.tab == 0 ? static_cast<QWidget*>(p.opt_gm7(12)) : p.txt_gm16(31));
    EXPECT_EQ(c.box->text(), u(c.shown)) << c.typed;
    EXPECT_EQ(c.box->hasFocus(), c.refused) << c.typed;
    EXPECT_EQ(w.hint(), c.refused ? hint_of_box : QString()) << c.typed;
  }
  // The γ boxes take at most 10 typed characters.
  type_into(p, 6, p.txt_gm16(1), u("1.23456789012"));
  // Ten characters, counting the decimal point, leave 1.23456789 of the thirteen typed.
  EXPECT_EQ(p.txt_gm16(1)->text(), u("1.23456789"));
  leave_screen();
  EXPECT_EQ(w.project().piles.serviceYears, 50);
  EXPECT_EQ(w.project().piles.jointReductionRate, 12.5);
  EXPECT_EQ(w.project().piles.rowSpacing, 0);  // letters refused: the value held stays
  EXPECT_EQ(w.project().piles.gammaI[0], 1.1);
  EXPECT_EQ(w.project().piles.gammaF[6][0], 0.5);
  // The typed digits are stored in full, not rounded to the two decimals shown after leaving a γ
  // box.
  EXPECT_EQ(w.project().piles.gammaB[1], 1.23456789);
}

// The year box takes whole numbers from -32768 to 32767. Refused input raises a message and leaves
// the stored year alone, whether the focus moves to another box or the whole screen is left.
TEST_F(PileScreen, ServiceLifeOutsideSixteenBitsOrNotWholeIsRefused) {
  auto& w = shown_window();
  w.project().piles.serviceYears = 50;
  auto& p = show_screen();
  type_into(p, 0, p.txt_gm7(5), u("40000"));
  leave_to(p.txt_gm7(0));
  // ASSERT rather than EXPECT, because the lines below index into the list of message boxes.
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].caption, "エラー");
  EXPECT_EQ(ui_.boxes[0].text, "耐用年数は -32768 ～ 32767 の整数を入力してください.");
  EXPECT_EQ(ui_.boxes[0].buttons, krq::win::BoxButtons::ok);
  EXPECT_EQ(p.txt_gm7(5)->text(), u("50"));
  leave_screen();
  EXPECT_EQ(w.project().piles.serviceYears, 50);
  // Letters are refused and leave the value stored before.
  // A fraction of a year is refused, never rounded; letters are refused too.
  const std::pair<const char*, int> cases[] = {
      {"2.5", 50}, {"2.7", 50}, {"3", 3}, {"3.0", 3}, {"abc", 3}, {"-32768", -32768}};
  // The expected numbers build on each other: 50 survives both fractions, 3 and 3.0 both store 3,
  // "abc" leaves that 3, and -32768 is the lowest accepted year.
  for (const auto& [typed, stored] : cases) {
    show_screen();
    type_into(p, 0, p.txt_gm7(5), u(typed));
    leave_screen();  // stored without leaving the box first
    EXPECT_EQ(w.project().piles.serviceYears, stored) << typed;
  }
  // One box from the 40000 above plus one each for 2.5, 2.7 and abc; the three accepted texts add
  // none.
  ASSERT_EQ(ui_.boxes.size(), 4u);
  EXPECT_EQ(ui_.boxes[1].text, "耐用年数は整数を入力してください. (「2.5」は整数ではありません)");
  EXPECT_EQ(ui_.boxes[2].text, "耐用年数は整数を入力してください. (「2.7」は整数ではありません)");
  EXPECT_EQ(ui_.boxes[3].text, "耐用年数には数値を入力してください. (「abc」は数値ではありません)");
}

// Looking at a project must not change it. Each box is entered and left without typing, and a
// store that wrote back rounded or normalised values would set the changed flag and bring up the
// save question on closing.
TEST_F(PileScreen, TheSampleProjectVisitedOnEveryInnerTabClosesWithoutTheSaveQuestion) {
  auto& w = shown_window();
  open_project(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2");
  ASSERT_TRUE(ui_.boxes.empty());
  auto& p = show_screen();
  visit_every_box(p);
  leave_screen();
  EXPECT_FALSE(w.project_changed());
  EXPECT_TRUE(close_window());
  EXPECT_TRUE(ui_.boxes.empty());  // no save question
}

// The project holds two kinds of awkward values: numbers with more digits than their boxes show,
// and codes that match no option. Both have to pass through a fill and a store unchanged, and
// change once the user picks something.
TEST_F(PileScreen, RoundedValuesSurviveAVisitExactlyAndDamagedCodesAreKept) {
  auto& w = shown_window();
  krq::core::ProjectData d;
  d.basic.jointDesignMethod = 2;
  d.sheetPile.method = 1;
  auto& c = d.piles;
  c.jointReduction = 1;
  c.jointReductionRate = 12.5;
  c.youngModulus = 200.05;
  c.quDivisor = 62.25;
  c.rowSpacing = 3.125;
  c.negFrictionTau = 12.345;
  c.youngExponent = 2.5;
  c.arbitraryReduction = 7.75;
  c.corrosionRate = {0.1, 0.2, 0.0125, 0.4, 0.5, 0};
  c.gammaI = {1.125, 1.0625, 0};
  c.gammaB = {1.005, 1.015, 1.025, 1.035, 0};
  c.gammaM = 1.3333;
  c.collapseStart = 2;
  // Codes only a damaged file holds.
  c.tipCondition = 0;
  c.bucklingLength = 9;
  c.limitChecks = {5, 0, 1, 1, 0};
  // The seven and the zero lie outside the kinds 1 to 3, so load_kind_position gives -1 for both.
  c.otherLoadKind[0][1] = 7;
  c.otherLoadKind[1][2] = 0;
  c.skinFrictionCode = 3;
  const fs::path file = work() / "rounded.kq2";
  ASSERT_TRUE(krq::core::SaveFile(d, file).ok);
  // A project with every option selected shown first: nothing of it may stay.
  show_screen();
  open_project(file);
  auto& p = show_screen();
  // Filling rounds for display only: 12.5 shows as 13, 200.05 as 200.1 and 1.125 as 1.13. The
  // exact values are compared after leaving.
  EXPECT_EQ(p.txt_gm7(8)->text(), u("13"));
  EXPECT_EQ(p.txt_gm7(2)->text(), u("200.1"));
  EXPECT_EQ(p.txt_gm16(29)->text(), u("1.13"));
  // Codes 0, 9 and 3 have no pair in their groups, whose default is -1, so neither option of the
  // group is checked.
  EXPECT_FALSE(p.opt_gm7(3)->isChecked());
  EXPECT_FALSE(p.opt_gm7(4)->isChecked());
  EXPECT_FALSE(p.opt_gm7(12)->isChecked());
  EXPECT_FALSE(p.opt_gm7(13)->isChecked());
  EXPECT_FALSE(p.opt_gm8(16)->isChecked());
  EXPECT_FALSE(p.opt_gm8(17)->isChecked());
  EXPECT_EQ(p.chk_gm16(0)->checkState(), Qt::Checked);
  // The combo boxes run through the load kinds row by row, three to a row: box 1 is [0][1] and box
  // 5 is [1][2].
  EXPECT_EQ(p.cbo_gm16(1)->currentIndex(), -1);
  EXPECT_EQ(p.cbo_gm16(5)->currentIndex(), -1);
  // These are the tabs visible under joint method 2; 3, 4 and 5 are hidden.
  for (int t : {0, 1, 2, 6, 7}) show_tab(p, t);
  leave_screen();
  // A reference into the live project, so the checks after the second visit read the newly stored
  // values through it.
  const auto& s = w.project().piles;
  EXPECT_EQ(s.jointReductionRate, 12.5);
  EXPECT_EQ(s.youngModulus, 200.05);
  EXPECT_EQ(s.gammaI[0], 1.125);
  EXPECT_EQ(s.gammaI[1], 1.0625);
  EXPECT_EQ(s.tipCondition, 0);
  EXPECT_EQ(s.bucklingLength, 9);
  EXPECT_EQ(s.skinFrictionCode, 3);
  EXPECT_EQ(s.limitChecks[0], 5);
  EXPECT_EQ(s.otherLoadKind[0][1], 7);
  EXPECT_EQ(s.otherLoadKind[1][2], 0);
  EXPECT_EQ(s.collapseStart, 2);  // kept under sheet-pile method 1
  EXPECT_FALSE(w.project_changed());
  // The engineer picks: the picked codes are stored.
  p.inner_tabs()->setCurrentIndex(0);
  show_screen();
  // Option 2 has to come first, because it enables the tip options that the next click needs.
  click(p.opt_gm7(2));
  click(p.opt_gm7(4));
  show_tab(p, 6);
  // The stored 5 is shown as checked, so one click clears it and check_stored returns 0 instead of
  // keeping 5.
  click(p.chk_gm16(0));
  // Position 2 in the list is stored as kind 3.
  p.cbo_gm16(1)->setCurrentIndex(2);
  leave_screen();
  EXPECT_EQ(s.tipCondition, 2);
  EXPECT_EQ(s.limitChecks[0], 0);
  EXPECT_EQ(s.otherLoadKind[0][1], 3);
  // No buckling option was picked, so the unknown code remains even though other codes on the
  // screen changed.
  EXPECT_EQ(s.bucklingLength, 9);
}

// The material is stored per pile kind. The test moves from the stored kind 8 to kind 4 and checks
// which array element each store writes.
TEST_F(PileScreen, MaterialAndCollapseOriginOfTheStoredKind) {
  auto& w = shown_window();
  // Being a reference, d serves both to plant values between visits and to read what a visit
  // stored.
  auto& d = w.project();
  d.piles.kind = 8;
  d.piles.material = {1, 1, 2, 1, 1, 1};
  d.sheetPile.method = 3;
  d.piles.collapseStart = 2;
  auto& p = show_screen();
  // No kind shown and the steel-pipe tab cannot be chosen.
  EXPECT_FALSE(p.opt_gm7(5)->isChecked());
  EXPECT_FALSE(p.inner_tabs()->isTabEnabled(2));
  leave_screen();
  EXPECT_EQ(d.piles.kind, 8);
  EXPECT_EQ(d.piles.material[2], 2);  // the material of the H-section and arbitrary piles
  EXPECT_EQ(d.piles.material[1], 1);
  EXPECT_EQ(d.piles.collapseStart, 1);  // only the design seabed under Rowe's method
  d.piles.material[2] = 7;
  // A full visit is needed: showing fills the controls from the planted 7 and leaving writes the
  // result back.
  show_screen();
  leave_screen();
  EXPECT_EQ(d.piles.material[2], 1);  // 1 unless 2
  // Choosing 鋼管杭 opens its tab and stores kind 4 with the material shown.
  d.piles.material[2] = 2;
  show_screen();
  click(p.opt_gm7(5));
  EXPECT_TRUE(p.inner_tabs()->isTabEnabled(2));
  leave_screen();
  EXPECT_EQ(d.piles.kind, 4);
  // The material shown on the screen, 2, goes into the element of the newly chosen kind. Element 1
  // held 1 until now, and element 2 keeps its own value.
  EXPECT_EQ(d.piles.material[1], 2);
  EXPECT_EQ(d.piles.material[2], 2);
}

// Follows edits from the controls through save, new and open into the project, and from there into
// both calculation input texts. A wrong code or a swapped box shows up in the fields first and in
// the tokens after that.
TEST_F(PileScreen, EditedValuesReachTheProjectFileAndTheCalculationInputs) {
  auto& w = shown_window();
  krq::core::ProjectData given;
  // Joint method 2 makes tab 6 visible, where the γ values, checks and load kinds are entered.
  given.basic.jointDesignMethod = 2;
  given.forces.forceCount[0] = 1;
  given.forces.forceName[0][0] = "係船柱牽引力（長い名前を全部）";
  given.forces.forceCount[1] = 1;
  given.forces.forceName[1][0] = "地震時牽引力";
  given.forces.forceV[0][0] = 100;
  given.forces.forceV[1][0] = 50;
  given.sheetPile.method = 2;
  auto& p = show_project(given, "typed_piles.kq2");
  EXPECT_EQ(p.name_box(11)->text(), u("係船柱牽引力（長い名前を全部）"));
  EXPECT_EQ(p.name_box(12)->text(), QString());
  // The method click must lead: the tip, moment and joint options that follow are usable only
  // under it.
  click(p.opt_gm7(2));   // 変位法(有限長杭)
  click(p.opt_gm7(4));   // 自由
  click(p.opt_gm7(15));  // the larger moment
  click(p.opt_gm7(11));  // 曲げモーメント第一０点
  click(p.opt_gm7(13));  // 突出長のみ
  click(p.opt_gm7(17));
  click(p.opt_gm7(19));
  type_into(p, 0, p.txt_gm7(2), u("205.5"));
  type_into(p, 0, p.txt_gm7(4), u("2.75"));
  type_into(p, 0, p.txt_gm7(6), u("0.025"));
  type_into(p, 0, p.txt_gm7(5), u("60"));
  type_into(p, 0, p.txt_gm7(0), u("62.5"));
  type_into(p, 0, p.txt_gm7(8), u("80"));
  show_tab(p, 1);
  click(p.opt_gm8(1));
  click(p.opt_gm8(6));
  click(p.opt_gm8(17));
  click(p.opt_gm8(11));
  click(p.opt_gm8(14));
  show_tab(p, 6);
  for (int i = 0; i < 4; ++i) {
    // Clicks only where the present state differs from the wanted one, so the result 1, 0, 1, 1
    // does not depend on the defaults.
    if (p.chk_gm16(i)->isChecked() != (i != 1)) click(p.chk_gm16(i));
  }
  type_into(p, 6, p.txt_gm16(0), u("1.4"));
  type_into(p, 6, p.txt_gm16(31), u("1.25"));
  type_into(p, 6, p.txt_gm16(30), u("1.05"));
  type_into(p, 6, p.txt_gm16(10), u("1.15"));
  type_into(p, 6, p.txt_gm16(34), u("0.85"));
  p.cbo_gm16(0)->setCurrentIndex(1);
  p.cbo_gm16(3)->setCurrentIndex(2);
  const fs::path target = work() / "typed_piles.kq2";
  // The screen is still open and the last edits have not been stored by leaving it, so saving has
  // to collect them itself. The new project in between makes sure that the values checked below
  // come from the file.
  w.cmd_save();
  w.cmd_new();
  open_project(target);
  const auto& d = w.project();
  const auto& c = d.piles;
  // Option 2 is stored as code 3; the options clicked above reach the fields below as codes in the
  // same way.
  EXPECT_EQ(c.method, 3);
  EXPECT_EQ(c.tipCondition, 2);
  EXPECT_EQ(c.sectionMoment, 2);
  EXPECT_EQ(c.collapseStart, 2);
  EXPECT_EQ(c.bucklingLength, 2);
  EXPECT_EQ(c.jointReduction, 1);
  EXPECT_EQ(c.jointReductionRate, 80);
  EXPECT_EQ(c.axialSpringCode, 1);
  EXPECT_EQ(c.youngModulus, 205.5);
  EXPECT_EQ(c.rowSpacing, 2.75);
  EXPECT_EQ(c.corrosionRate[2], 0.025);
  EXPECT_EQ(c.serviceYears, 60);
  EXPECT_EQ(c.quDivisor, 62.5);
  EXPECT_EQ(c.installation, 2);
  EXPECT_EQ(c.boredTipMethod, 3);
  EXPECT_EQ(c.skinFrictionCode, 1);
  EXPECT_EQ(c.pushWeight, 0);
  EXPECT_EQ(c.pullWeight, 1);
  EXPECT_EQ(c.limitChecks, (std::array<int, 5>{1, 0, 1, 1, 0}));
  EXPECT_EQ(c.gammaB[0], 1.4);
  EXPECT_EQ(c.gammaM, 1.25);
  EXPECT_EQ(c.gammaI[1], 1.05);
  // A single box, number 10, supplies both elements of this row.
  EXPECT_EQ(c.gammaF[3][0], 1.15);
  EXPECT_EQ(c.gammaF[3][1], 1.15);
  EXPECT_EQ(c.gammaF[5][1], 0.85);
  EXPECT_EQ(c.otherLoadKind[0][0], 2);
  EXPECT_EQ(c.otherLoadKind[1][0], 3);
  EXPECT_EQ(c.allowableStress[0], 0);

  const auto gogan = token_lines(krq::core::format_gogan_cal(d));
  ASSERT_GT(gogan.size(), 12u);
  // The file carries the stored code 3, not the option index 2.
  EXPECT_EQ(gogan[1][6], "3");  // G2: the calculation method
  EXPECT_EQ(gogan[2], Tokens{"2.75"});  // G3: the pile spacing
  // G10 and G11: the count of other forces, the name, the values with the load kind.
  EXPECT_EQ(gogan[9], Tokens{"1"});
  EXPECT_EQ(gogan[11], (Tokens{"100", "0", "0", "0", "2"}));
  EXPECT_EQ(gogan[12], Tokens{"1"});
  EXPECT_EQ(gogan[14], (Tokens{"50", "0", "0", "0", "3"}));

  const auto zephal = token_lines(krq::core::format_zephal_cal(d));
  // Values not typed in this test are formatted from the project, so the expected lines follow the
  // defaults instead of repeating them.
  EXPECT_TRUE(has_tokens(zephal, Tokens{"205.5", "0", "2", krq::core::FormatGeneral(d.basic.waterUnitWeight)}));  // Z5
  EXPECT_TRUE(has_tokens(zephal, Tokens{"62.5", "2"}));                                                     // Z6
  EXPECT_TRUE(has_tokens(zephal, Tokens{"2", "1", "2", "0.025", "60", "3",
                                        krq::core::FormatGeneral(d.basic.concreteStrength)}));              // Z8
  EXPECT_TRUE(has_tokens(zephal, Tokens{"3", "1", "2", "2", "0", "0", "1", "80", "1"}));                   // Z9
  EXPECT_TRUE(has_tokens(zephal, Tokens{"1", "0", "1", "1"}));           // the limit-state switches
  EXPECT_TRUE(has_tokens(zephal, Tokens{"1.4", krq::core::FormatGeneral(c.gammaB[1]),
                                        krq::core::FormatGeneral(c.gammaB[2]), krq::core::FormatGeneral(c.gammaB[3])}));
  EXPECT_TRUE(has_tokens(zephal, Tokens{"1.25", krq::core::FormatGeneral(c.gammaI[0]), "1.05"}));
  EXPECT_TRUE(has_tokens(zephal, Tokens{"1.15", "1.15"}));
  EXPECT_TRUE(has_tokens(zephal, Tokens{"0", "1"}));   // Z15: push and pull weights
  EXPECT_TRUE(has_tokens(zephal, Tokens{"3", "1"}));   // Z16: tip method and skin friction
}

// Tabs 5 and 6 belong to different joint methods. Storing under one method must leave the other
// method's fields as they were, although the controls for both exist on the page.
TEST_F(PileScreen, EachJointMethodStoresOnlyItsOwnFieldsAndThePunchingFlagReachesZephal) {
  auto& w = shown_window();
  krq::core::ProjectData d;
  d.basic.jointDesignMethod = 1;
  d.piles.punchingShearCheck = 2;
  d.piles.limitChecks = {1, 1, 0, 0, 0};
  d.piles.gammaM = 1.2345;
  d.piles.pipeCount = 1;
  d.piles.pileLength[0] = 20;
  d.piles.pileDiameter[0] = 800;
  d.piles.pileThickness1[0] = 12;
  auto& p = show_project(d, "allowable.kq2");
  // Code 2 is option 1 of the punching group; the click on option 0 below therefore stores 1.
  EXPECT_TRUE(p.opt_gm15(1)->isChecked());
  show_tab(p, 5);
  click(p.opt_gm15(0));
  leave_screen();
  const auto& c = w.project().piles;
  EXPECT_EQ(c.punchingShearCheck, 1);
  // These are edited on tab 6, hidden under joint method 1, so they have to come back as given.
  EXPECT_EQ(c.limitChecks, (std::array<int, 5>{1, 1, 0, 0, 0}));
  EXPECT_EQ(c.gammaM, 1.2345);
  const auto zephal = token_lines(krq::core::format_zephal_cal(w.project()));
  // The second 12 is the second thickness, written equal to the first although just pileThickness1
  // was set. The punching flag is the token before the last.
  EXPECT_TRUE(has_tokens(zephal, Tokens{"0", "20", "800", "12", "12", "1", "1", "0", "0", "0", "0", "0",
                                        "0", "0", "1", "0"}));  // Z14 of the last pile: punching 1
  // The limit-state method keeps the punching choice and stores its own switches.
  d.basic.jointDesignMethod = 2;
  d.piles.punchingShearCheck = 1;
  auto& q = show_project(d, "limit.kq2");
  show_tab(q, 6);
  click(q.chk_gm16(3));
  leave_screen();
  EXPECT_EQ(c.punchingShearCheck, 1);
  // One click on check 3 changes that element alone, and the two that were already set stay set.
  EXPECT_EQ(c.limitChecks, (std::array<int, 5>{1, 1, 0, 1, 0}));
}

}  // namespace
}  // namespace screens_test
