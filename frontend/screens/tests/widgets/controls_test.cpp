// The controls of the screens driven as the engineer drives them.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include "krq/screens/controls.hpp"
#include "krq/screens/screen_page.hpp"
#include "krq/screens/ui_services.hpp"
#include "widget_test_support.hpp"

namespace {

using screens_test::RecordingUi;

using krq::win::CheckBox;
using krq::win::DropDown;
using krq::win::InnerTabs;
using krq::win::NumberBox;
using krq::win::OptionGroup;
using krq::win::PageContext;

// Two boxes in a shown window, the first with a hint, and the context's hint panel.
class BoxWindow : public screens_test::WithApp {
 protected:
  void SetUp() override {
    screens_test::app();
    context.ui = &ui;
    context.set_hint = [this](const QString& t) { hint = t; };
    context.hint = [this] { return hint; };
    auto* layout = new QVBoxLayout(&window);
    a = new NumberBox(QStringLiteral("0.00"), QStringLiteral("0.00"), &window);
    b = new NumberBox(QStringLiteral("0.00"), QString(), &window);
    layout->addWidget(a);
    layout->addWidget(b);
    a->set_hint(QStringLiteral("the hint of a"), &context);
    a->set_clears_hint(&context);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    focus(b);
    hint.clear();
  }
  void focus(QWidget* w) {
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }

  RecordingUi ui;
  PageContext context;
  QString hint;
  QWidget window;
  NumberBox* a = nullptr;
  NumberBox* b = nullptr;
};

TEST_F(BoxWindow, AVisitKeepsTheExactValueAndRewritesTheText) {
  a->set_value(1.23456789);
  b->set_value(1.23456789);
  EXPECT_EQ(a->text(), QStringLiteral("1.23"));
  focus(a);
  EXPECT_EQ(hint, QStringLiteral("the hint of a"));
  EXPECT_EQ(a->selectedText(), QStringLiteral("1.23"));  // the whole text, ready to be typed over
  focus(b);
  EXPECT_TRUE(hint.isEmpty());
  EXPECT_EQ(a->text(), QStringLiteral("1.23"));
  EXPECT_EQ(a->value(), 1.23456789);
  focus(a);
  EXPECT_EQ(b->text(), QStringLiteral("1.23456789"));  // the general format when left
  EXPECT_EQ(b->value(), 1.23456789);
}

TEST_F(BoxWindow, ATypedNumberIsTakenAsTyped) {
  struct Case {
    const char* typed;
    double value;
    const char* shown_when_left;
  };
  const Case cases[] = {
      {"2.345", 2.345, "2.35"},  // the engineer's digits are kept, the box shows two
      {"-1.5", -1.5, "-1.50"},   {"1e2", 100, "100.00"},  {" 7.25 ", 7.25, "7.25"},
      {"9999999.99", 9999999.99, "9999999.99"},  // the largest the box shows
      {"-9999999.99", -9999999.99, "-9999999.99"},
  };
  for (const Case& c : cases) {
    a->set_value(7.0);
    focus(a);
    QTest::keyClicks(a, QString::fromUtf8(c.typed));
    EXPECT_EQ(a->value(), c.value) << c.typed;  // read before the box is left (Save)
    focus(b);
    EXPECT_EQ(a->text(), QString::fromUtf8(c.shown_when_left)) << c.typed;
    EXPECT_EQ(a->value(), c.value) << c.typed;
  }
}

// A text that is not a number, or a number the box could show only cut, is refused where
// it is typed: the box shows its value again and one box names the field by its caption
// and group, whether the box is left or the value is read first (a Save). A blank box is
// said to be blank. The focus comes back to the refused box, its text selected, so that
// the engineer types the value again where it was refused.
TEST(NumberBoxRefusal, LettersEmptyTextAndValuesBeyondTheBoxAreRefusedNamingTheField) {
  screens_test::app();
  RecordingUi ui;
  PageContext context;
  context.ui = &ui;
  QWidget window;
  auto* outer = new QVBoxLayout(&window);
  auto* group = new QGroupBox(QString::fromUtf8("上載荷重"));
  auto* grid = new QGridLayout(group);
  grid->addWidget(new QLabel(QString::fromUtf8("常   時")), 0, 0);
  auto* box = new NumberBox(QStringLiteral("0.00"), QStringLiteral("0.00"));
  box->set_refusal_context(&context);
  grid->addWidget(box, 0, 1);
  grid->addWidget(new QLabel(QStringLiteral("(kN/m2)")), 0, 2);
  auto* other = new QLineEdit;
  outer->addWidget(group);
  outer->addWidget(other);
  window.show();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  EXPECT_EQ(box->field_name(), QString::fromUtf8("「上載荷重 常 時」"));
  struct Case {
    const char* typed;
    const char* said;
  };
  const Case cases[] = {
      {"abc", "「上載荷重 常 時」には数値を入力してください. (「abc」は数値ではありません)"},
      {"3.00m", "「上載荷重 常 時」には数値を入力してください. (「3.00m」は数値ではありません)"},
      {"", "「上載荷重 常 時」が空欄です. 数値を入力してください."},
      {"   ", "「上載荷重 常 時」が空欄です. 数値を入力してください."},
      {"inf", "「上載荷重 常 時」には数値を入力してください. (「inf」は数値ではありません)"},
      {"0x10", "「上載荷重 常 時」には数値を入力してください. (「0x10」は数値ではありません)"},
      {"1000000000", "「上載荷重 常 時」は -9999999.99 ～ 9999999.99 の範囲で入力してください."},
      {"9999999.996", "「上載荷重 常 時」は -9999999.99 ～ 9999999.99 の範囲で入力してください."},
      {"-9999999.996", "「上載荷重 常 時」は -9999999.99 ～ 9999999.99 の範囲で入力してください."},
  };
  for (bool read_first : {false, true}) {
    for (const Case& c : cases) {
      box->set_value(3.0);
      ui.boxes.clear();
      box->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      box->selectAll();
      QTest::keyClick(box, Qt::Key_Delete);
      QTest::keyClicks(box, QString::fromUtf8(c.typed));
      if (read_first) {
        EXPECT_EQ(box->value(), 3.0) << c.typed;
      }
      other->setFocus(Qt::TabFocusReason);
      QApplication::processEvents();
      ASSERT_EQ(ui.boxes.size(), 1u) << c.typed;
      EXPECT_EQ(ui.boxes[0].caption, "エラー");
      EXPECT_EQ(ui.boxes[0].text, c.said);
      EXPECT_EQ(box->text(), QStringLiteral("3.00")) << c.typed;  // never 0.00, never cut
      EXPECT_EQ(box->value(), 3.0) << c.typed;
      EXPECT_TRUE(box->hasFocus()) << c.typed << " " << read_first;
      EXPECT_FALSE(other->hasFocus()) << c.typed;
      EXPECT_EQ(box->selectedText(), QStringLiteral("3.00")) << c.typed;
    }
  }
  // A value the box takes lets the focus go on.
  box->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("9999999.99"));
  ui.boxes.clear();
  other->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_TRUE(other->hasFocus());
  EXPECT_EQ(box->value(), 9999999.99);
}

TEST_F(BoxWindow, FocusToAnotherWindowOrAPopupIsNoLeave) {
  a->set_value(3.14159);
  focus(a);
  QTest::keyClicks(a, QStringLiteral("2.5"));
  QFocusEvent out(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  QApplication::sendEvent(a, &out);
  QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
  QApplication::sendEvent(a, &popup);
  EXPECT_EQ(a->text(), QStringLiteral("2.5"));
  EXPECT_EQ(hint, QStringLiteral("the hint of a"));
  focus(b);
  EXPECT_EQ(a->text(), QStringLiteral("2.50"));
}

TEST_F(BoxWindow, AnIntegerBoxRefusesWhatTheFileCannotHold) {
  a->set_integer(QStringLiteral("耐用年数"), &context);
  a->set_value(50);
  for (const char* typed : {"40000", "32768", "-32769"}) {
    ui.boxes.clear();
    focus(a);
    QTest::keyClicks(a, QString::fromUtf8(typed));
    focus(b);
    ASSERT_EQ(ui.boxes.size(), 1u) << typed;
    EXPECT_EQ(ui.boxes[0].caption, "エラー");
    EXPECT_EQ(ui.boxes[0].text, "耐用年数は -32768 ～ 32767 の整数を入力してください.");
    EXPECT_EQ(a->text(), QStringLiteral("50.00"));
    EXPECT_EQ(a->value(), 50);
  }
  // A store without leaving the box refuses it too, with one box.
  ui.boxes.clear();
  focus(a);
  QTest::keyClicks(a, QStringLiteral("99999"));
  EXPECT_EQ(a->int_value(), 50);
  EXPECT_EQ(a->int_value(), 50);
  EXPECT_EQ(ui.boxes.size(), 1u);
  // A fraction is refused where it is typed, never rounded; a whole number is taken.
  a->set_value(50);
  const struct {
    const char* typed;
    int held;
  } cases[] = {{"2.5", 50},     {"2.7", 50}, {"-0.5", 50},          {"3", 3},
               {"3.00", 3},     {"32767", 32767}, {"-32768", -32768}};
  for (const auto& c : cases) {
    ui.boxes.clear();
    focus(b);
    focus(a);
    QTest::keyClicks(a, QString::fromUtf8(c.typed));
    focus(b);
    EXPECT_EQ(a->int_value(), c.held) << c.typed;
    if (c.held == 50) {
      ASSERT_EQ(ui.boxes.size(), 1u) << c.typed;
      EXPECT_EQ(ui.boxes[0].text, std::string("耐用年数は整数を入力してください. (「") + c.typed +
                                      "」は整数ではありません)");
      EXPECT_EQ(a->text(), QStringLiteral("50.00"));
    } else {
      EXPECT_TRUE(ui.boxes.empty()) << c.typed;
    }
  }
}

TEST(OptionGroupTest, TheRuleRunsWhenTheCodeSelectsAndNoneCanBeShown) {
  screens_test::app();
  QWidget w;
  OptionGroup group;
  auto* r0 = group.add(0, new QRadioButton(QStringLiteral("0"), &w));
  group.add(1, new QRadioButton(QStringLiteral("1"), &w));
  QSignalSpy spy(&group, &OptionGroup::chosen);
  group.select(1);
  group.select(1);  // again: the rule runs again
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(0).at(0).toInt(), 1);
  group.clear();
  EXPECT_EQ(group.selected(), -1);
  EXPECT_EQ(spy.count(), 2);
  w.show();
  QTest::mouseClick(r0, Qt::LeftButton);
  EXPECT_EQ(group.selected(), 0);
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy.at(2).at(0).toInt(), 0);
}

TEST(DropDownAndCheckBox, NoEntryAndTheGrayedState) {
  screens_test::app();
  DropDown combo({QStringLiteral("a"), QStringLiteral("b")});
  combo.set_index(5);
  EXPECT_EQ(combo.currentIndex(), -1);
  combo.set_index(1);
  EXPECT_EQ(combo.currentText(), QStringLiteral("b"));
  CheckBox check(QStringLiteral("c"));
  for (int v : {0, 1, 2}) {
    check.set_value(v);
    EXPECT_EQ(check.value(), v);
  }
  check.set_value(2);
  check.show();
  QTest::mouseClick(&check, Qt::LeftButton, {}, check.rect().center());
  EXPECT_NE(check.value(), 2);  // the engineer clears or ticks it, never grays it
}

TEST(InnerTabsTest, EveryChangeReportsThePreviousTabAndFramesAreChildren) {
  screens_test::app();
  InnerTabs tabs;
  for (int i = 0; i < 3; ++i) tabs.add_inner_tab(QStringLiteral("t%1").arg(i), QStringLiteral("f%1").arg(i));
  QSignalSpy spy(&tabs, &InnerTabs::inner_tab_changed);
  tabs.setCurrentIndex(2);
  tabs.setCurrentIndex(1);
  ASSERT_EQ(spy.count(), 2);
  EXPECT_EQ(spy.at(1).at(0).toInt(), 1);
  EXPECT_EQ(spy.at(1).at(1).toInt(), 2);
  // A disabled frame leaves its tab usable; a disabled tab disables its page.
  tabs.frame(0)->setEnabled(false);
  EXPECT_TRUE(tabs.isTabEnabled(0));
  tabs.setTabEnabled(2, false);
  EXPECT_FALSE(tabs.frame(2)->isEnabled());
  EXPECT_EQ(tabs.frame(1)->parentWidget(), tabs.widget(1));
}

}  // namespace

namespace {

TEST(JobNameBox, TypingStopsAtSixtyFourBytesButAStoredLongerNameStaysWhole) {
  screens_test::app();
  krq::win::TextBox box(64);
  box.show();
  auto type = [&](const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(&box, &press);
    }
  };
  box.set_stored(QString(31, QChar(0x5CB8)) + QStringLiteral("  "));  // 62 bytes, blanks cut
  EXPECT_EQ(box.text().size(), 31);
  EXPECT_FALSE(box.edited());
  box.end(false);
  type(QStringLiteral("ab"));
  EXPECT_EQ(box.text().size(), 33);  // 64 bytes
  type(QStringLiteral("c"));
  type(QString(QChar(0x5CB8)));
  EXPECT_EQ(box.text().size(), 33);
  EXPECT_TRUE(box.edited());
  // A stored name of 66 bytes is shown whole; typing may shorten it, not lengthen it.
  const QString long_name(33, QChar(0x5CB8));
  box.set_stored(long_name);
  EXPECT_EQ(box.text(), long_name);
  box.end(false);
  type(QStringLiteral("x"));
  EXPECT_EQ(box.text(), long_name);
  QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
  QApplication::sendEvent(&box, &back);
  EXPECT_EQ(box.text().size(), 32);
}

}  // namespace
