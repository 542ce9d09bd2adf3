// Start-up, the screen switch, help, the version dialog and the screenshot of the main
// window as it first appears.
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QScreen>
#include <QSettings>
#include <fstream>
#include <QTimer>
#include <QUrl>
#include <cmath>

#include <unistd.h>

#include "krq/core/project_file.hpp"
#include "krq/platform/folder_lock.hpp"
#include "krq/win/about_dialog.hpp"
#include "krq/win/help_window.hpp"
#include "krq/win/recent_files.hpp"
#include "shell_fixture.hpp"

namespace shell_test {
namespace {

using krq::win::BoxIcon;

// Adds nothing to ShellTest; the derived class gives these tests a suite name of their own, and
// GoogleTest builds a fresh fixture object for each test.
class WindowStartUp : public ShellTest {};

TEST_F(WindowStartUp, ShowsTheUntitledTemplateOnTheFirstScreen) {
  auto& w = start_window();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題"));
  EXPECT_EQ(w.project_title(), QStringLiteral("無題"));
  EXPECT_EQ(w.project_path(), QStringLiteral("無題"));
  EXPECT_EQ(w.current_screen(), 1);
  EXPECT_EQ(w.version_text(), QStringLiteral("2.1.0 test"));
  // The streamed part is evaluated only when the expectation fails, that is when a box exists, so
  // front() is never called on an empty list.
  EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.front().text;

  // The project is the template as read from the program folder, and the snapshots
  // describe it, so nothing counts as changed.
  auto tmpl = krq::core::OpenFile(prog() / "新規.kq2", krq::core::ProjectData{});
  // Must stop the test here on failure, because the comparison below is built on tmpl.data.
  ASSERT_TRUE(tmpl.ok) << tmpl.message;
  // Besides the file, the window holds the library of the shipped section tables and
  // the entry counts of the shipped catalogues.
  EXPECT_GT(w.project().sheetPiles.count(), 0);
  EXPECT_GT(w.project().catalogue.tieCount[0], 0);
  EXPECT_GT(w.project().catalogue.waleCount, 0);
  EXPECT_EQ(w.catalogue().tieCount(0), w.project().catalogue.tieCount[0]);
  // The comparison covers the project as a whole, so the parts that do not come from 新規.kq2 are
  // copied across first; left out, they would make the equality fail although the template was
  // read correctly.
  tmpl.data.sheetPiles = w.project().sheetPiles;
  tmpl.data.catalogue.tieCount = w.project().catalogue.tieCount;
  tmpl.data.catalogue.waleCount = w.project().catalogue.waleCount;
  EXPECT_TRUE(w.project() == tmpl.data);
  EXPECT_EQ(read(prog() / "ORG.DAT"), read(prog() / "新規.kq2"));
  EXPECT_FALSE(w.project_changed());
  EXPECT_EQ(QDir::currentPath(), QString::fromStdString(prog().string()));

  // The screen-selector toolbar shows 基本条件 pressed.
  int checked = 0;
  // The name is checked only for a pressed button, so a toolbar with nothing pressed would pass
  // the loop; the count after it catches that case as well as two buttons pressed at once.
  for (QAction* a : w.screen_toolbar()->actions()) {
    if (a->isChecked()) {
      ++checked;
      EXPECT_EQ(a->data().toString(), QStringLiteral("基本条件"));
    }
  }
  EXPECT_EQ(checked, 1);

  // 12000 x 9000 twips in pixels of this screen.
  const double tpp = 1440.0 / w.screen()->logicalDotsPerInchX();
  // There are 1440 twips to the inch, so at 96 dpi tpp is 15 and the window is 800 x 600 pixels;
  // at 120 dpi tpp is 12 and it is 1000 x 750. The horizontal resolution serves for both
  // directions.
  EXPECT_EQ(w.width(), std::lround(12000 / tpp));
  EXPECT_EQ(w.height(), std::lround(9000 / tpp));
}

TEST_F(WindowStartUp, AStaleSnapshotIsDeletedSoTheFirstNewAsksNothing) {
  // The lower-case name is a different file from ORG.DAT on a case-sensitive file system, which
  // the two checks below rely on. The temporary stream closes at the end of this statement, so the
  // text is on disk before the window starts.
  std::ofstream(prog() / "org.dat") << "left over from another project\r\n";
  auto& w = start_window();
  EXPECT_TRUE(ui_.boxes.empty());
  EXPECT_FALSE(fs::exists(prog() / "org.dat"));
  EXPECT_EQ(read(prog() / "ORG.DAT"), read(prog() / "新規.kq2"));
  EXPECT_EQ(w.project_title(), QStringLiteral("無題"));
}

TEST_F(WindowStartUp, ASecondInstanceIsRefusedAndClosesWithoutAQuestion) {
  auto& first = start_window();
  krq::win::ShellOptions options;
  options.program_dir = prog();
  options.ui = &ui_;
  options.show_splash = false;
  // Built by hand while the first window is still alive and holding the folder. It shares ui_ with
  // the first, so its boxes land in the same list.
  krq::win::MainWindow second(options);
  EXPECT_FALSE(second.start_up());
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].caption, "ﾛｰﾄﾞｴﾗｰ");
  // Both windows live in this test process, so the holder named in the box has our own pid.
  EXPECT_EQ(ui_.boxes[0].text, "このアプリケーションはすでに開かれています。\nこのフォルダはKRQ_WIN (pid " +
                                   std::to_string(::getpid()) + ")が使用中です。");
  EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::warning);
  // The refused window closes at once, and the first one still owns the folder.
  first.project().basic.jobName = "first";
  EXPECT_TRUE(second.close());
  // The count is still one, so closing the refused window put up no question.
  EXPECT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(first.project().basic.jobName, "first");
}

// A command-line run holds the folder: the window is refused and says who holds it. What
// a killed save left in the folder is gone once the window owns it.
TEST_F(WindowStartUp, ARunningCommandLineRunIsNamedAndLeftoversGoOnceTheFolderIsOurs) {
  std::ofstream(prog() / "INPDATA.BAK.tmp~31337") << "half a project";
  {
    // The lock and the refused window live only in this block. The folder has to be free again
    // before start_window() below can succeed.
    krq::platform::FolderLock run;
    ASSERT_EQ(run.take(prog(), "krq_run"), krq::platform::FolderLock::State::taken);
    krq::win::ShellOptions options;
    options.program_dir = prog();
    options.ui = &ui_;
    options.show_splash = false;
    krq::win::MainWindow refused(options);
    EXPECT_FALSE(refused.start_up());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "このフォルダはkrq_run (pid " + std::to_string(::getpid()) +
                                     ")が使用中です。");
    EXPECT_TRUE(refused.close());
    // A refused window must not clean up: the leftover could belong to the program that holds the
    // folder.
    EXPECT_TRUE(fs::exists(prog() / "INPDATA.BAK.tmp~31337"));
  }
  // Drops the refusal recorded above, so that the next check speaks only of the second start.
  ui_.boxes.clear();
  start_window();
  EXPECT_TRUE(ui_.boxes.empty());
  EXPECT_FALSE(fs::exists(prog() / "INPDATA.BAK.tmp~31337"));
}

TEST_F(WindowStartUp, AMissingVersionFileIsReportedAndStartUpGoesOn) {
  fs::remove(prog() / "SYSVER.DAT");
  auto& w = start_window();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_NE(ui_.boxes[0].text.find("SYSVER.DAT"), std::string::npos);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題"));
}

TEST_F(WindowStartUp, TheRecentFilesComeFromTheSettings) {
  {
    auto settings = krq::win::open_user_settings();
    settings->beginGroup("Recent Files");
    // The stored keys count from 1 while recent_actions() counts from 0, so RecentFile2 is the
    // entry at index 1.
    settings->setValue("RecentFile1", "/data/b/two.kq2");
    settings->setValue("RecentFile2", "/data/a/one.kq2");
    settings->endGroup();
  }
  auto& w = start_window();
  EXPECT_EQ(w.recent_entries(), (QStringList{"/data/b/two.kq2", "/data/a/one.kq2"}));
  EXPECT_TRUE(w.action("mnuRecentFile0")->isVisible());
  EXPECT_TRUE(w.recent_actions()[1]->isVisible());
  // Two entries are stored, so index 2 is the first one without a file and stays hidden.
  EXPECT_FALSE(w.recent_actions()[2]->isVisible());
  // The folder comes from the newest entry and keeps its final slash: /data/b/two.kq2 gives
  // /data/b/.
  EXPECT_EQ(w.last_folder(), QStringLiteral("/data/b/"));
}

TEST_F(WindowStartUp, AnEmptyRecentListShowsNoEntriesAndTheOpenDialogStartsHere) {
  auto& w = start_window();
  EXPECT_FALSE(w.action("mnuRecentFile0")->isVisible());
  for (QAction* a : w.recent_actions()) EXPECT_FALSE(a->isVisible());
  w.cmd_open();  // cancelled
  // Even a cancelled dialog leaves its request in the list, which is how its starting folder and
  // proposed name can be checked.
  ASSERT_EQ(ui_.file_requests.size(), 1u);
  EXPECT_TRUE(ui_.file_requests[0].folder.isEmpty());
  EXPECT_EQ(ui_.file_requests[0].file_name, QStringLiteral("無題"));
}

TEST_F(WindowStartUp, MenusCarryTheirShortcuts) {
  auto& w = start_window();
  struct Case {
    const char* action;
    QKeySequence key;
  } cases[] = {
      {"mnuNewFile", QKeySequence(Qt::CTRL | Qt::Key_N)},
      {"mnuOpen", QKeySequence(Qt::CTRL | Qt::Key_O)},
      {"mnuReWrite", QKeySequence(Qt::CTRL | Qt::Key_S)},
      {"mnuRun", QKeySequence(Qt::Key_F5)},
  };
  for (const auto& c : cases) {
    QAction* a = w.action(c.action);
    ASSERT_NE(a, nullptr) << c.action;
    EXPECT_EQ(a->shortcut(), c.key) << c.action;
  }
  // Ctrl+C stays Copy: no command of the window takes it.
  for (QAction* a : w.findChildren<QAction*>()) {
    // findChildren() searches all descendants, so actions owned by pages and menus are covered
    // too. An action without a shortcut compares unequal and passes.
    EXPECT_NE(a->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_C)) << a->text().toStdString();
  }
}

TEST_F(WindowStartUp, WritesAScreenshotOfTheMainWindow) {
  auto& w = start_window();
  w.show();
  // Lets the pending show and layout events run before the picture is taken.
  QApplication::processEvents();
  const QPixmap shot = w.grab();
  ASSERT_FALSE(shot.isNull());
  const fs::path dir = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(dir);
  const fs::path file = dir / "krq_win_startup.png";
  ASSERT_TRUE(shot.save(QString::fromStdString(file.string()), "PNG"));
  EXPECT_GT(fs::file_size(file), 1000u);
}

class ScreenSwitch : public ShellTest {};

TEST_F(ScreenSwitch, EachKeyShowsItsScreenAndWritesTheBackup) {
  auto& w = start_window();
  const char* keys[] = {"基本条件", "前面矢板", "タイ材", "杭条件", "上部工", "土質条件", "模式図"};
  for (int n = 1; n <= 7; ++n) {
    // Removed on every pass, so that the file found afterwards can only come from this switch.
    fs::remove(prog() / "INPDATA.BAK");
    w.switch_screen(QString::fromUtf8(keys[n - 1]));
    EXPECT_EQ(w.current_screen(), n) << keys[n - 1];
    EXPECT_TRUE(fs::exists(prog() / "INPDATA.BAK")) << keys[n - 1];
    // Nothing has been edited, so the backup must match the start-up snapshot byte for byte.
    EXPECT_EQ(read(prog() / "INPDATA.BAK"), read(prog() / "ORG.DAT"));
  }
  // The データ入力 menu follows the toolbar's order and presses its button.
  w.set_hint(QStringLiteral("hint"));
  // The numbers in the menu names are not screen numbers: mnuJoken1 leads to screen 5 and
  // mnuJoken6 to screen 7.
  w.action("mnuJoken1")->trigger();
  EXPECT_EQ(w.current_screen(), 5);
  EXPECT_TRUE(w.hint().isEmpty());
  for (QAction* a : w.screen_toolbar()->actions()) {
    // Compares every button, so the new one must be pressed and the previous one released.
    EXPECT_EQ(a->isChecked(), a->data().toString() == QStringLiteral("上部工"));
  }
  w.action("mnuJoken6")->trigger();
  EXPECT_EQ(w.current_screen(), 7);
  // A key that names no screen changes nothing.
  w.Disp_Tab(QStringLiteral("基本"));
  // 基本 is only the beginning of 基本条件, so this also shows that a partial key is not accepted.
  EXPECT_EQ(w.current_screen(), 7);
}

TEST_F(ScreenSwitch, TheToolbarKeysDispatchExactly) {
  auto& w = start_window();
  w.dispatch_toolbar_key(QStringLiteral("印刷 "));  // not a key: nothing happens
  EXPECT_TRUE(ui_.boxes.empty());
  // The exact key does produce a box, which proves that the silence above came from the trailing
  // blank.
  w.dispatch_toolbar_key(QStringLiteral("印刷"));
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text, "未計算の為、印刷する帳票はありません。");
}

class HelpAndVersion : public ShellTest {};

TEST_F(HelpAndVersion, HelpShowsTheFirstPageDecodedFromCp932) {
  auto& w = start_window();
  w.cmd_help();
  // The help window is looked up as a descendant of the main window; the missing-help test relies
  // on the same lookup finding nothing.
  auto* help = w.findChild<krq::win::HelpWindow*>();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  const QString text = help->browser()->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("はじめに"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("棚式係船岸"))) << text.toStdString();
  // A link leads to the next page, decoded the same way.
  help->browser()->setSource(QUrl::fromLocalFile(
      QString::fromStdString((prog() / "help" / "操作の流れ.htm").string())));
  EXPECT_TRUE(help->browser()->toPlainText().contains(QStringLiteral("計算が終わると")));
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(HelpAndVersion, MissingHelpIsReported) {
  fs::remove_all(prog() / "help");
  auto& w = start_window();
  w.dispatch_toolbar_key(QStringLiteral("ヘルプ"));
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_NE(ui_.boxes[0].text.find("はじめに.htm"), std::string::npos);
  EXPECT_EQ(w.findChild<krq::win::HelpWindow*>(), nullptr);
}

TEST_F(HelpAndVersion, TheVersionDialogShowsTheVersionText) {
  auto& w = start_window();
  QString caption, texts;
  // The hook answers in place of a user and its result ends the dialog. It writes to the locals by
  // reference, so they must outlive cmd_version().
  ui_.on_dialog = [&](QDialog& d) {
    caption = d.windowTitle();
    for (QLabel* l : d.findChildren<QLabel*>()) texts += l->text() + "\n";
    auto* about = qobject_cast<krq::win::AboutDialog*>(&d);
    // EXPECT rather than ASSERT, since a fatal assertion returns without a value and would not
    // compile in a lambda that returns int.
    EXPECT_NE(about, nullptr);
    return int(QDialog::Accepted);
  };
  w.cmd_version();
  // Had the hook never been called, the caption would still be empty and this would fail.
  EXPECT_EQ(caption, QStringLiteral("ヌルダのﾊﾞｰｼﾞｮﾝ情報"));
  EXPECT_TRUE(texts.contains(QStringLiteral("ヌルダシステム")));
  EXPECT_TRUE(texts.contains(QStringLiteral("ﾊﾞｰｼﾞｮﾝ 2.1.0 test")));
}

}  // namespace
}  // namespace shell_test
