// The results dialog on fixture folders: label texts, the one joint tab, ≫NEXT stepping
// one tab's rows, boxes for unreadable files, OK; leaves its screenshots in
// build/screenshots/.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/win/results_dialog.hpp"
#include "krq/screens/ui_services.hpp"
#include "../results_test_support.hpp"

namespace krq::win {
namespace {

namespace fs = std::filesystem;
using test_support::app;
using test_support::RecordingUi;

fs::path fixture(const std::string& folder) {
  return fs::path(KRQ_SOURCE_DIR) / "reports" / "summary" / "tests" / "fixtures" / folder;
}

class Folder {
 public:
  explicit Folder(const std::string& from) {
    static int n = 0;
    path_ = fs::temp_directory_path() /
            ("krq_results_dialog_" + std::to_string(::getpid()) + "_" + std::to_string(n++));
    fs::remove_all(path_);
    fs::copy(fixture(from), path_);
  }
  ~Folder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string text(const ResultsDialog& d, const std::string& name) {
  QLabel* l = d.label(name);
  EXPECT_NE(l, nullptr) << name;
  return l ? l->text().toStdString() : std::string();
}

void save_shot(QWidget& w, const std::string& file) {
  const fs::path dir = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(dir);
  EXPECT_TRUE(w.grab().save(QString::fromStdString((dir / file).string()), "PNG"));
}

TEST(ResultsDialog, ShowsTheFilesOfTheProgramFolder) {
  app();
  RecordingUi ui;
  ResultsDialog d(fixture("two_cases"), ui, nullptr);
  d.Form_Load();
  EXPECT_TRUE(ui.boxes.empty());
  EXPECT_EQ(d.windowTitle(), QStringLiteral("計算結果"));
  ASSERT_EQ(d.tabKekka()->count(), 7);
  // Each caption counts the × of its tab, on the pile tabs those of every row; the dialog
  // opens on the first tab that holds one.
  const char* captions[] = {"前面矢板", "ﾀｲ･腹起し材", "安定計算 ×3", "棚杭 ×1", "支持力 ×2", "結合計算 ×2", "結合計算"};
  for (int k = 0; k < 7; ++k) EXPECT_EQ(d.tabKekka()->tabText(k).toStdString(), captions[k]);
  EXPECT_EQ(d.tabKekka()->currentIndex(), 2);
  // The pile and joint crosses of row 1 are those below (lblKui(11), lblKetsuK(3)).
  EXPECT_EQ(d.lblVerdict()->text().toStdString(), "×が8箇所あります：安定計算 3, 棚杭 1 (第1列), 支持力 2 (第1列, 第3列), 結合計算 2 (第1列)");
  EXPECT_EQ(d.stability_tab_index(), 2);
  EXPECT_EQ(d.tab_index(2), 3);
  EXPECT_TRUE(d.tabKekka()->isTabVisible(d.tab_index(4)));
  EXPECT_FALSE(d.tabKekka()->isTabVisible(d.tab_index(5)));
  EXPECT_TRUE(d.cmdOK()->isDefault());
  EXPECT_EQ(text(d, "lblZen(0)"), "U形 500x225x27.6");
  EXPECT_EQ(text(d, "lblZen(1)"), "107.6 ≦ 180.0");
  EXPECT_EQ(text(d, "lblZen(5)"), "○");
  EXPECT_EQ(text(d, "lblTitle(3)"), "根入れ深度(m)");
  EXPECT_EQ(text(d, "lblTai(0)"), "タイロッド：高張力鋼690 径：75 mm");
  EXPECT_EQ(text(d, "lblHra(3)"), "153.8 ≦ 210.0");
  EXPECT_EQ(text(d, "lblKui(0)"), "1.523");
  EXPECT_EQ(text(d, "lblTitle(16)"), "杭先端≦3.0/β[深度](m)");
  EXPECT_EQ(text(d, "lblKui(6)"), "-23.000 ≦ -21.500");
  EXPECT_EQ(text(d, "lblKui(14)"), "○");
  EXPECT_EQ(text(d, "lblTitle(44)"), "根入れの安全率 Ｆs≧Ｆ");
  EXPECT_EQ(text(d, "lblZen(10)"), "1.27 ≧ 1.20");
  EXPECT_EQ(text(d, "lblZen(11)"), "○");
  EXPECT_EQ(text(d, "lblTitle(18)"), "応力度比 σc/σca+σb/σba");
  EXPECT_EQ(text(d, "lblKui(11)"), "×");
  EXPECT_EQ(text(d, "lblSiji(1)"), "900.125 ≦ Ra = 1200.0");
  EXPECT_EQ(d.label("lblSiji(0)"), nullptr);  // Ra stands in the row, after the sign
  EXPECT_EQ(text(d, "lblKetsuK(3)"), "×");
  // Values right-aligned, marks centred, both on the tool-tip background.
  EXPECT_TRUE(d.label("lblZen(1)")->alignment() & Qt::AlignRight);
  EXPECT_EQ(d.label("lblZen(2)")->backgroundRole(), QPalette::ToolTipBase);
  d.show();
  QApplication::processEvents();
  save_shot(d, "krq_win_results.png");
  d.tabKekka()->setCurrentIndex(1);
  save_shot(d, "krq_win_results_tie.png");
  d.tabKekka()->setCurrentIndex(d.tab_index(3));
  save_shot(d, "krq_win_results_bearing.png");
  d.tabKekka()->setCurrentIndex(d.tab_index(4));
  save_shot(d, "krq_win_results_joint.png");

  // ≫NEXT on tab 棚杭 steps through rows 2, 3 and back to 1; the other tabs stay.
  d.tabKekka()->setCurrentIndex(d.tab_index(2));
  const std::vector<std::pair<std::string, std::string>> steps = {
      {"第  2列", "0.701 ≦ 1.0"}, {"第  3列", "─"}, {"第  1列", "0.813 ≦ 1.0"}};
  for (const auto& [caption, compression] : steps) {
    QTest::mouseClick(d.cmdnext(0), Qt::LeftButton);
    EXPECT_EQ(text(d, "lblRetsu(0)"), caption);
    EXPECT_EQ(text(d, "lblKui(1)"), compression);
    EXPECT_EQ(text(d, "lblRetsu(1)"), "第  1列");
    EXPECT_EQ(text(d, "lblRetsu(2)"), "第  1列");
    EXPECT_EQ(text(d, "lblKui(0)"), "1.523");  // the deck row is the same for every row
  }
  QTest::mouseClick(d.cmdnext(0), Qt::LeftButton);
  save_shot(d, "krq_win_results_piles.png");
  QTest::mouseClick(d.cmdnext(2), Qt::LeftButton);
  EXPECT_EQ(text(d, "lblRetsu(2)"), "第  2列");
  EXPECT_EQ(text(d, "lblKetsuK(18)"), "0.81 ≦ 1.35");
  EXPECT_EQ(text(d, "lblRetsu(0)"), "第  2列");
}

TEST(ResultsDialog, OkAndTheCloseBoxEndIt) {
  app();
  RecordingUi ui;
  {
    ResultsDialog d(fixture("two_cases"), ui, nullptr);
    d.Form_Load();
    QTimer::singleShot(0, &d, [&d] { QTest::mouseClick(d.cmdOK(), Qt::LeftButton); });
    EXPECT_EQ(d.exec(), QDialog::Accepted);
    EXPECT_FALSE(d.isVisible());
  }
  {
    ResultsDialog d(fixture("two_cases"), ui, nullptr);
    d.Form_Load();
    QTimer::singleShot(0, &d, [&d] { d.close(); });
    d.exec();
    EXPECT_FALSE(d.isVisible());
  }
}

TEST(ResultsDialog, LimitStateJointOneCaseWithoutSwitchFile) {
  app();
  RecordingUi ui;
  Folder f("one_case");
  fs::remove(f.path() / "T_PROGSW.DAT");
  ResultsDialog d(f.path(), ui, nullptr);
  d.Form_Load();
  ASSERT_EQ(ui.boxes.size(), 1u);
  EXPECT_EQ(ui.boxes[0].caption, "エラー");
  EXPECT_EQ(ui.boxes[0].text, "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.");
  EXPECT_FALSE(d.tabKekka()->isTabVisible(d.tab_index(4)));
  EXPECT_TRUE(d.tabKekka()->isTabVisible(d.tab_index(5)));
  EXPECT_EQ(text(d, "lblTitle(16)"), "杭先端≦X/β[深度](m)");
  EXPECT_EQ(text(d, "lblTitle(2)"), "最大曲げモーメント(kN･m/m)");
  EXPECT_EQ(text(d, "lblKetsuG(4)"), "─");
  EXPECT_EQ(text(d, "lblKetsuG(2)"), "1.250 ≦ 1.500");
  QTest::mouseClick(d.cmdnext(3), Qt::LeftButton);  // one row: stays on row 1
  EXPECT_EQ(text(d, "lblRetsu(3)"), "第  1列");
  d.tabKekka()->setCurrentIndex(d.tab_index(5));
  d.show();
  QApplication::processEvents();
  save_shot(d, "krq_win_results_limit_state.png");
}

TEST(ResultsDialog, UnreadableFilesGetOneBoxEachAndDashes) {
  app();
  RecordingUi ui;
  Folder f("two_cases");
  fs::remove(f.path() / "NEIRE.TRL");
  const std::string kek = *platform::read_bytes(f.path() / "ZEPHAL.KEK");
  ASSERT_TRUE(platform::write_bytes(f.path() / "ZEPHAL.KEK", kek.substr(0, kek.size() / 2)));
  ResultsDialog d(f.path(), ui, nullptr);
  d.Form_Load();
  ASSERT_EQ(ui.boxes.size(), 2u);
  EXPECT_EQ(ui.boxes[0].text, "(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(NEIRE.TRL)がｵｰﾌﾟﾝできません.");
  EXPECT_NE(ui.boxes[1].text.find("ZEPHAL.KEK"), std::string::npos);
  EXPECT_NE(ui.boxes[1].text.find("行目"), std::string::npos);
  EXPECT_EQ(text(d, "lblZen(1)"), "─");
  EXPECT_EQ(text(d, "lblTai(1)"), "143 ≦ 176");  // the tie table still reads
  EXPECT_EQ(text(d, "lblTai(4)"), "─");    // no case count: no seismic column
  EXPECT_EQ(text(d, "lblKui(0)"), "─");
  EXPECT_EQ(text(d, "lblKetsuK(0)"), "─");
  for (int k = 0; k < 4; ++k) EXPECT_FALSE(d.cmdnext(k)->isEnabled()) << k;
  d.show();
  QApplication::processEvents();
  save_shot(d, "krq_win_results_unreadable.png");
}

// The stability tab of a normal-case-only run of a sound deck: one row for the check level
// and one for the whole deck, the factors beside their requirements. The limit-state joint
// tab of a run that asked for none of its checks says so instead of a page of "─".
TEST(ResultsDialog, StabilityTabAndAJointTabWithoutChecks) {
  app();
  RecordingUi ui;
  Folder f("one_case");
  std::string kek = *platform::read_bytes(f.path() / "ZEPHAL.KEK");
  const auto at = kek.find("\r\n1 1 0 1\r\n");  // the four joint-check switches
  ASSERT_NE(at, std::string::npos);
  kek.replace(at, 11, "\r\n0 0 0 0\r\n");
  ASSERT_TRUE(platform::write_bytes(f.path() / "ZEPHAL.KEK", kek));
  ResultsDialog d(f.path(), ui, nullptr);
  d.Form_Load();
  EXPECT_TRUE(ui.boxes.empty()) << (ui.boxes.empty() ? "" : ui.boxes[0].text);
  const std::vector<std::string> cells = {
      "検討点 -1.000 m", "常時", "2.389 ≧ 1.200", "○", "1.865 ≧ 1.200", "○",
      "棚全体 -1.000 m", "常時", "ΣH=221.2 kN/m", "─", "ΣV=1058.1 kN/m", "─"};
  for (std::size_t n = 0; n < cells.size(); ++n) {
    EXPECT_EQ(text(d, "lblAnzen(" + std::to_string(n) + ")"), cells[n]) << n;
  }
  EXPECT_EQ(d.label("lblAnzen(12)"), nullptr);  // no seismic rows
  d.show();
  d.tabKekka()->setCurrentIndex(d.stability_tab_index());
  QApplication::processEvents();
  save_shot(d, "krq_win_results_stability_one_case.png");

  d.tabKekka()->setCurrentIndex(d.tab_index(5));
  QApplication::processEvents();
  QLabel* note = d.label("lblKetsuNote");
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->isVisible());
  EXPECT_EQ(note->text().toStdString(), "結合計算の照査は指定されていません");
  EXPECT_FALSE(d.label("lblKetsuG(0)")->isVisible());
  EXPECT_FALSE(d.cmdnext(3)->isEnabled());
  save_shot(d, "krq_win_results_joint_not_asked.png");
}

}  // namespace
}  // namespace krq::win
