// The choice dialog starts on the candidate an engineer takes and says why.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <filesystem>

#include "gorvant_dialog.hpp"

namespace krq::gorvant {
namespace {

QApplication& app() {
  static int argc = 1;
  static char name[] = "gorvant_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* a = new QApplication(argc, argv);
  return *a;
}

TEST(GorvantDialog, StartsOnTheDeepestCandidateBelowWhichThePassiveHolds) {
  app();
  ChoiceRequest req;
  req.case_index = 1;
  req.kind = 0;
  req.candidates = {"-10.000", "-10.350", "-18.000"};
  const Proposal proposal = engineers_choice(req, "2");
  ChoiceDialog dialog(req, proposal);
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("仮想海底面の選択"));
  ASSERT_EQ(dialog.list()->count(), 3);
  EXPECT_EQ(dialog.list()->currentRow(), 2);
  EXPECT_EQ(dialog.list()->currentItem()->text(), QStringLiteral("-18.000"));
  EXPECT_TRUE(dialog.list()->currentItem()->isSelected());
  EXPECT_EQ(dialog.chosen(), 2);
  // The seismic choice comes from a second program of its own: its list has the keyboard
  // from the start, so that the arrows and Enter answer it as they did the first.
  EXPECT_EQ(QApplication::focusWidget(), dialog.list());
  EXPECT_TRUE(dialog.testAttribute(Qt::WA_WState_Visible));
  EXPECT_TRUE(dialog.windowFlags() & Qt::WindowStaysOnTopHint);
  bool named = false;
  for (QLabel* l : dialog.findChildren<QLabel*>()) {
    if (l->text().contains(QStringLiteral("-18.000")) &&
        l->text().contains(QStringLiteral("受働土圧強度が主働(土圧+水圧)強度を下回らない"))) {
      named = true;
    }
  }
  EXPECT_TRUE(named) << "the dialog says which candidate it starts on and why";
  const std::filesystem::path dir = std::filesystem::path(KRQ_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  EXPECT_TRUE(dialog.grab().save(
      QString::fromStdString((dir / "gorvant_virtual_seabed.png").string()), "PNG"));
  // Another row chosen by the engineer is what the dialog returns.
  dialog.list()->setCurrentRow(0);
  EXPECT_EQ(dialog.chosen(), 0);
}

}  // namespace
}  // namespace krq::gorvant
