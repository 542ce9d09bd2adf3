// The superstructure check where the window saves or runs, and the real message box of
// the program with its caption, icon, buttons and default button.
#include <cmath>

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "shell_fixture.hpp"

namespace shell_test {
namespace {

using krq::win::BoxButtons;
using krq::win::BoxIcon;

// The superstructure's points at the deck bottom raised 0.3 m: none is left at its level.
void misplace_the_deck(krq::core::ProjectData& p) {
  // Levels are doubles, so they are compared within 0.001 and not for equality. With the deck
  // bottom at 2.0, each point at 2.0 goes to 2.3 and the others stay.
  for (auto& pt : p.structure.points) {
    if (std::fabs(pt.pointY - p.basic.deckBottomLevel) < 0.001) pt.pointY += 0.3;
  }
}

void place_the_deck_back(krq::core::ProjectData& p) {
  for (auto& pt : p.structure.points) {
    // Finds the moved points by their new level, 0.3 above the deck bottom; the tolerance also
    // absorbs the rounding left by adding 0.3.
    if (std::fabs(pt.pointY - 0.3 - p.basic.deckBottomLevel) < 0.001) pt.pointY -= 0.3;
  }
}

// The base set-up comes first, as the template is made runnable on top of it. The tests then spoil
// the deck level alone, so the check has that one reason to fail.
class SlabBottomCheck : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    make_template_runnable();
  }
};

TEST_F(SlabBottomCheck, AFailedCheckStopsTheRunBeforeAnythingIsWritten) {
  // The stub stands ready, so an empty list of starts shows that the check stopped the run, not
  // that a program was lacking.
  install_stubs({"PARDOME"});
  auto& w = start_window();
  misplace_the_deck(w.project());
  w.cmd_run();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text, "棚版底面高と上部工座標が一致しません.");
  EXPECT_EQ(ui_.boxes[0].caption, "エラー");
  EXPECT_TRUE(starts().empty());
  // Neither file may appear: a refused run must leave the folder as it was.
  EXPECT_FALSE(fs::exists(prog() / "INPDATA.BAK"));
  EXPECT_FALSE(fs::exists(prog() / "CAL_FILE.DAT"));
  // The window is disabled while a run works and has to take input again after a refusal.
  EXPECT_TRUE(w.isEnabled());

  // The deck bottom back at its points passes (the tolerance of the check is tried with
  // the check itself).
  ui_.boxes.clear();
  place_the_deck_back(w.project());
  w.cmd_run();
  // The list holds the starts of both runs, so a single entry also confirms that the refused one
  // started nothing.
  EXPECT_EQ(starts(), std::vector<std::string>{"PARDOME"});
}

TEST_F(SlabBottomCheck, AFailedCheckAfterYesCancelsNewAndClosing) {
  auto& w = start_window();
  w.show();
  misplace_the_deck(w.project());
  // An edit makes the project differ from its file, which brings up the question whether to save.
  w.project().basic.jobName = "edited";
  ui_.box_answers = {BoxAnswer::yes};
  w.cmd_new();
  // The first box is the save question, answered yes; the second is the refusal of the check. The
  // save did not happen, so the new project must not replace the edited one, and no file dialog
  // may have been opened.
  ASSERT_EQ(ui_.boxes.size(), 2u);
  EXPECT_EQ(ui_.boxes[1].text, "棚版底面高と上部工座標が一致しません.");
  EXPECT_TRUE(ui_.file_requests.empty());
  EXPECT_EQ(w.project().basic.jobName, "edited");

  // Emptied so that the indices below count the boxes of closing alone.
  ui_.boxes.clear();
  ui_.box_answers = {BoxAnswer::yes};
  // close() returns false when the window refuses the close event.
  EXPECT_FALSE(w.close());
  ASSERT_EQ(ui_.boxes.size(), 2u);
  EXPECT_EQ(ui_.boxes[1].text, "棚版底面高と上部工座標が一致しません.");
  EXPECT_TRUE(w.isVisible());
}

// The program's own message box, driven by a timer that finds it among the open
// windows, checks it and presses a button.
TEST(RealDialogs, TheMessageBoxShowsWhatTheRequestSays) {
  app();
  // The second and fourth cases press a button other than the default, so their answers must come
  // from the click and not from the default.
  struct Case {
    BoxButtons buttons;
    BoxAnswer default_answer;
    BoxIcon icon;
    QMessageBox::StandardButtons expected_buttons;
    QMessageBox::Icon expected_icon;
    QMessageBox::StandardButton press;
    BoxAnswer expected_answer;
  } cases[] = {
      {BoxButtons::ok, BoxAnswer::ok, BoxIcon::error, QMessageBox::Ok, QMessageBox::Critical,
       QMessageBox::Ok, BoxAnswer::ok},
      {BoxButtons::yes_no, BoxAnswer::yes, BoxIcon::warning, QMessageBox::Yes | QMessageBox::No,
       QMessageBox::Warning, QMessageBox::No, BoxAnswer::no},
      {BoxButtons::ok_cancel, BoxAnswer::cancel, BoxIcon::information,
       QMessageBox::Ok | QMessageBox::Cancel, QMessageBox::Information, QMessageBox::Cancel,
       BoxAnswer::cancel},
      {BoxButtons::yes_no_cancel, BoxAnswer::no, BoxIcon::question,
       QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Question,
       QMessageBox::Yes, BoxAnswer::yes},
  };
  krq::win::QtUiServices ui;
  for (const auto& c : cases) {
    bool seen = false;
    // Set before the box opens, because message_box blocks until it is answered; the timer fires
    // inside the box's own event loop. An ASSERT here leaves only the lambda, so seen tells the
    // test whether the box was found.
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      seen = true;
      EXPECT_EQ(box->windowTitle(), QStringLiteral("WARNING"));
      EXPECT_EQ(box->text(), QStringLiteral("(注意!!)-確認\n二行目"));
      EXPECT_EQ(box->standardButtons(), c.expected_buttons);
      EXPECT_EQ(box->icon(), c.expected_icon);
      QPushButton* def = box->defaultButton();
      ASSERT_NE(def, nullptr);
      EXPECT_EQ(box->standardButton(def),
                c.default_answer == BoxAnswer::yes      ? QMessageBox::Yes
                : c.default_answer == BoxAnswer::no     ? QMessageBox::No
                : c.default_answer == BoxAnswer::cancel ? QMessageBox::Cancel
                                                        : QMessageBox::Ok);
      // The click ends the modal loop and lets message_box return the answer compared below.
      box->button(c.press)->click();
    });
    BoxRequest req = krq::win::make_box(QStringLiteral("WARNING"), QStringLiteral("(注意!!)-確認\n二行目"),
                                        c.icon, c.buttons, c.default_answer);
    EXPECT_EQ(ui.message_box(nullptr, req), c.expected_answer);
    EXPECT_TRUE(seen);
  }
}

TEST(QtBoxes, ABoxWithoutACaptionCarriesTheProgramName) {
  app();
  krq::win::QtUiServices ui;
  QString title;
  // The title is copied while the box is open and compared after it has closed.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    box->button(QMessageBox::Ok)->click();
  });
  ui.message_box(nullptr, krq::win::make_box(QString(), QStringLiteral("(ERROR)-x"), BoxIcon::error));
  EXPECT_EQ(title, QStringLiteral("ヌルダ"));
}

}  // namespace
}  // namespace shell_test
