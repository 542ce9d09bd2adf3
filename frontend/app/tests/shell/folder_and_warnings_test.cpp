// The window's share of the run's safety: the warnings before a run in one dialog with the
// choice to go on or stop, a second window told which program holds the folder, a link
// under the lock's name, and the superstructure editor's options shown whole.
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <QTimer>

#include <unistd.h>

#include "krq/core/design_checks.hpp"
#include "krq/core/run_chain.hpp"
#include "krq/figures/figure_pages.hpp"
#include "krq/platform/textfile.hpp"
#include "shell_fixture.hpp"

namespace shell_test {
namespace {

using krq::win::BoxIcon;

class FolderAndWarnings : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    make_template_runnable();
  }
  // The former sample, which overstresses its members: the check before a run lets it
  // through with four warnings.
  krq::win::MainWindow& open_overstressed() {
    auto& w = start_window();
    const fs::path file = work() / "overstressed.kq2";
    fs::copy_file(fs::path(KRQ_SOURCE_DIR) / "tools" / "krq_run" / "fixtures" / "overstressed.kq2",
                  file, fs::copy_options::overwrite_existing);
    ui_.file_answers.push_back(qs(file));
    w.cmd_open();
    EXPECT_EQ(w.project_title(), QStringLiteral("overstressed"));
    return w;
  }
};

// The four warnings of the overstressed project come in one dialog, one a row under the
// count, with 続行 and 中止 (the default). 中止 starts nothing and writes no input file;
// 続行 runs the chain. No warning ever comes as a box of its own.
TEST_F(FolderAndWarnings, TheWarningsComeInOneDialogWithTheChoiceToGoOnOrStop) {
  install_stubs(chain_names());
  write_plan("");
  auto& w = open_overstressed();
  w.resize(1366, 768);
  w.show();
  const std::vector<std::string> expected = krq::core::design_warnings(w.project());
  ASSERT_EQ(expected.size(), 4u);

  for (const bool go_on : {false, true}) {
    SCOPED_TRACE(go_on ? "続行" : "中止");
    ui_.boxes.clear();
    fs::remove(prog() / "STARTS.LOG");
    int dialogs = 0;
    ui_.on_dialog = [&](QDialog& d) {
      ++dialogs;
      EXPECT_EQ(d.objectName(), QStringLiteral("frmWarningList"));
      EXPECT_EQ(d.windowTitle(), QStringLiteral("警告"));
      auto* head = d.findChild<QLabel*>(QStringLiteral("lblWarningList"));
      auto* list = d.findChild<QListWidget*>(QStringLiteral("lstWarningList"));
      auto* go = d.findChild<QPushButton*>(QStringLiteral("cmdGoOn"));
      auto* stop = d.findChild<QPushButton*>(QStringLiteral("cmdStop"));
      if (!head || !list || !go || !stop) {
        ADD_FAILURE() << "the dialog lacks its head, list or buttons";
        return int(QDialog::Rejected);
      }
      EXPECT_EQ(head->text(), QStringLiteral("次の 4 件の警告があります. 計算を続けますか?"));
      std::vector<std::string> listed;
      for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text().toStdString());
      EXPECT_EQ(listed, expected);
      EXPECT_EQ(go->text(), QStringLiteral("続行"));
      EXPECT_EQ(stop->text(), QStringLiteral("中止"));
      EXPECT_TRUE(stop->isDefault());
      EXPECT_FALSE(go->isDefault());
      d.show();
      QApplication::processEvents();
      // Within a 1366x768 screen with a task bar; every warning readable in the list.
      EXPECT_LE(d.width(), 1366);
      EXPECT_LE(d.height(), 768 - 48);
      for (int i = 0; i < list->count(); ++i) {
        const QRect row = list->visualItemRect(list->item(i));
        EXPECT_LE(row.right(), list->viewport()->width()) << i;
        EXPECT_TRUE(list->viewport()->rect().contains(row)) << "row " << i << " is not in view";
      }
      if (!go_on) EXPECT_TRUE(d.grab().save(qs(screenshot_path("krq_win_warning_list.png")), "PNG"));
      QTest::mouseClick(go_on ? go : stop, Qt::LeftButton);
      return d.result();
    };
    w.cmd_run();
    ui_.on_dialog = nullptr;
    EXPECT_EQ(dialogs, 1);
    for (const auto& b : ui_.boxes) EXPECT_NE(b.icon, BoxIcon::warning) << b.text;
    if (go_on) {
      EXPECT_EQ(starts(), chain_names());
    } else {
      EXPECT_TRUE(starts().empty());
      EXPECT_FALSE(fs::exists(prog() / "DOATSU.CAL"));
      EXPECT_FALSE(fs::exists(prog() / "CAL_DATA.INF"));
    }
    EXPECT_TRUE(w.isEnabled());
  }
}

// Clicks OK of the first message box that opens, after taking its picture and its text.
struct BoxCatcher {
  QString text;
  QImage picture;
  QTimer timer;
  BoxCatcher() {
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [this] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      if (!box || !box->isVisible()) return;
      timer.stop();
      text = box->text();
      picture = box->grab().toImage();
      box->button(QMessageBox::Ok)->click();
    });
    timer.start();
  }
};

// A second window over the same folder names the window that holds it and its process
// id, as the command-line run does, in the real message box, and closes.
TEST_F(FolderAndWarnings, ASecondWindowNamesTheProgramAndProcessThatHoldTheFolder) {
  start_window();
  krq::win::QtUiServices real(prog());
  krq::win::ShellOptions options;
  options.program_dir = prog();
  options.ui = &real;
  options.show_splash = false;
  krq::win::MainWindow second(options);
  BoxCatcher catcher;
  EXPECT_FALSE(second.start_up());
  const QString pid = QString::number(::getpid());
  EXPECT_EQ(catcher.text, QStringLiteral("このアプリケーションはすでに開かれています。\n"
                                         "このフォルダはKRQ_WIN (pid ") +
                              pid + QStringLiteral(")が使用中です。"));
  ASSERT_FALSE(catcher.picture.isNull());
  EXPECT_TRUE(catcher.picture.save(qs(screenshot_path("krq_win_second_instance.png")), "PNG"));
  EXPECT_TRUE(second.close());
}

// A link under the lock's name, to a project of the folder or out of it: the window starts
// without the lock, and its run is refused naming the lock and why; the linked project
// keeps every byte and a dangling link creates nothing.
TEST_F(FolderAndWarnings, ALinkUnderTheLocksNameRefusesTheRunAndLeavesItsTargetWhole) {
  install_stubs(chain_names());
  const fs::path project = prog() / "own.kq2";
  const std::string bytes = "a project of the folder\r\n";
  const fs::path outside = work() / "made.txt";
  struct Case {
    const char* what;
    fs::path target;
    bool symbolic;
    const char* reason;
  } cases[] = {
      {"a symbolic link", project, true, ": a symbolic link"},
      {"a hard link", project, false, ": a hard link (the file has another name)"},
      {"a dangling link", outside, true, ": a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(krq::platform::write_bytes(project, bytes));
    const fs::path lock = prog() / "KRQ_WIN.LCK";
    fs::remove(lock);
    if (c.symbolic) fs::create_symlink(c.target, lock);
    else fs::create_hard_link(c.target, lock);
    ui_.boxes.clear();
    auto& w = start_window();
    w.cmd_run();
    EXPECT_TRUE(starts().empty());
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::error);
    EXPECT_NE(ui_.boxes[0].text.find("ロックファイル(KRQ_WIN.LCK)"), std::string::npos);
    EXPECT_NE(ui_.boxes[0].text.find(lock.string() + c.reason), std::string::npos)
        << ui_.boxes[0].text;
    EXPECT_FALSE(fs::exists(prog() / "DOATSU.CAL"));
    close_window();
    window_.reset();
    EXPECT_EQ(krq::platform::read_bytes(project), bytes);
    EXPECT_FALSE(fs::exists(outside));
    fs::remove(lock);
  }
}

// Every option of the superstructure editor shows its whole caption, mark and text within
// its own box, inside the frame, beside no other option, at the window's first size and at
// 1366x768.
TEST_F(FolderAndWarnings, EveryEditorOptionShowsItsWholeCaption) {
  auto& w = open_overstressed();
  w.switch_screen(QStringLiteral("上部工"));
  auto* page = dynamic_cast<krq::figures::SuperstructurePage*>(w.page(5));
  ASSERT_NE(page, nullptr);
  auto* frame = page->findChild<QGroupBox*>(QStringLiteral("fra_gm14_7"));
  ASSERT_NE(frame, nullptr);
  const QSize first_size = w.size();
  for (const QSize size : {first_size, QSize(1366, 768)}) {
    SCOPED_TRACE(size.width());
    w.resize(size);
    w.show();
    QApplication::processEvents();
    std::vector<QRect> boxes;
    for (int i = 0; i < 12; ++i) {
      QRadioButton* o = page->option(i);
      const QString caption = QString::fromUtf8(krq::figures::kEditModeCaptions[static_cast<std::size_t>(i)]);
      EXPECT_EQ(o->text(), caption);
      // The mark, the space after it and the caption as the option's font sets it.
      const int needed = o->style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, o) +
                         o->style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, o) +
                         o->fontMetrics().horizontalAdvance(caption);
      EXPECT_GE(o->width(), needed) << caption.toStdString();
      EXPECT_GE(o->width(), o->sizeHint().width()) << caption.toStdString();
      EXPECT_TRUE(frame->contentsRect().contains(o->geometry())) << caption.toStdString();
      EXPECT_TRUE(o->isVisible());
      for (std::size_t k = 0; k < boxes.size(); ++k) {
        EXPECT_FALSE(boxes[k].intersects(o->geometry())) << caption.toStdString() << " " << k;
      }
      boxes.push_back(o->geometry());
    }
    // The frame lies in the window's view, left of nothing it could hide behind.
    const QRect in_window(frame->mapTo(&w, QPoint(0, 0)), frame->size());
    EXPECT_LE(in_window.right(), w.width()) << "the frame runs past the window";
  }
  // The window at 1366x768 and the frame of options enlarged, to look at.
  EXPECT_TRUE(w.grab().save(qs(screenshot_path("krq_win_editor_1366x768.png")), "PNG"));
  const QImage options = frame->grab().toImage();
  EXPECT_TRUE(options.scaled(options.size() * 2).save(
      qs(screenshot_path("krq_win_editor_options.png")), "PNG"));
}

}  // namespace
}  // namespace shell_test
