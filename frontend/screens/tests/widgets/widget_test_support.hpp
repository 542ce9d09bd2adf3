// One QApplication for the widget tests, offscreen unless a platform is set, and the
// screenshots folder of the build tree.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/screens/ui_services.hpp"

namespace screens_test {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "screens_widgets_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *instance;
}

// A fixture whose widgets may be members: the application exists before them.
class WithApp : public ::testing::Test {
 protected:
  WithApp() { app(); }
};

inline bool screenshot(QWidget& w, const std::string& name) {
  const auto dir = std::filesystem::path(KRQ_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return w.grab().save(QString::fromStdString((dir / name).string()), "PNG");
}

// Message boxes recorded and answered OK; no dialog opens.
class RecordingUi : public krq::win::UiServices {
 public:
  std::vector<krq::win::BoxRequest> boxes;
  krq::win::BoxAnswer message_box(QWidget*, const krq::win::BoxRequest& box) override {
    boxes.push_back(box);
    return krq::win::BoxAnswer::ok;
  }
  QString file_dialog(QWidget*, const krq::win::FileDialogRequest&) override { return {}; }
  int exec_dialog(QDialog&) override { return 0; }
  void show_results(QWidget*) override {}
};

}  // namespace screens_test
