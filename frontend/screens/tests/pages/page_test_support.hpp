// What the page tests share: the real window over a program folder, shown and active so
// that focus moves as the engineer moves it, and typing into its boxes.
#pragma once

#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <string>

#include "krq/core/project_file.hpp"
#include "krq/screens/controls.hpp"
#include "shell_fixture.hpp"

namespace screens_test {

namespace fs = std::filesystem;

class PageTest : public shell_test::ShellTest {
 protected:
  krq::win::MainWindow& shown_window() {
    auto& w = start_window();
    w.show();
    w.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&w));
    return w;
  }
  // Shows the inner tab, puts the focus into the box and types over its text.
  static void type_into(krq::win::ScreenPage& page, int tab, QLineEdit* box, const QString& text) {
    page.inner_tabs()->setCurrentIndex(tab);
    QApplication::processEvents();
    box->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    box->selectAll();
    type_text(box, text);
  }
  // Key presses carrying the characters, Japanese ones included.
  static void type_text(QWidget* box, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &press);
      QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(box, &release);
    }
  }
  // Every inner tab of the page that the engineer can show looked at, and every box on it
  // that takes typing entered and left.
  static void visit_every_box(krq::win::ScreenPage& page) {
    krq::win::InnerTabs* tabs = page.inner_tabs();
    if (!tabs) return;
    for (int t = 0; t < tabs->count(); ++t) {
      if (!tabs->isTabEnabled(t) || !tabs->isTabVisible(t)) continue;
      tabs->setCurrentIndex(t);
      QApplication::processEvents();
      for (QLineEdit* box : tabs->frame(t)->findChildren<QLineEdit*>()) {
        if (!box->isEnabled() || box->isReadOnly() || !box->isVisible()) continue;
        box->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
      }
    }
  }
  // Moves the focus on to another widget: the box is left.
  static void leave_to(QWidget* other) {
    other->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  void open_project(const fs::path& path) {
    ui_.file_answers.push_back(QString::fromStdString(path.string()));
    window_->cmd_open();
  }
  static void save_shot(QWidget& w, const std::string& name) {
    QApplication::processEvents();
    const fs::path dir = fs::path(KRQ_BUILD_DIR) / "screenshots";
    fs::create_directories(dir);
    ASSERT_TRUE(w.grab().save(QString::fromStdString((dir / name).string()), "PNG"));
  }
  static krq::core::ProjectData read_project(const fs::path& path) {
    auto r = krq::core::OpenFile(path, krq::core::ProjectData{});
    EXPECT_TRUE(r.ok) << r.message;
    return r.data;
  }
};

}  // namespace screens_test
