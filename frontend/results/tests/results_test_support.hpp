// What every test program of the results dialog needs: its one application (offscreen when
// no platform is named) and a window service that records the boxes and answers OK.
#pragma once

#include <QApplication>
#include <QDialog>
#include <vector>

#include "krq/screens/ui_services.hpp"

namespace krq::win::test_support {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "results_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* a = [] {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *a;
}

class RecordingUi : public UiServices {
 public:
  std::vector<BoxRequest> boxes;
  BoxAnswer message_box(QWidget*, const BoxRequest& box) override {
    boxes.push_back(box);
    return BoxAnswer::ok;
  }
  QString file_dialog(QWidget*, const FileDialogRequest&) override { return {}; }
  int exec_dialog(QDialog& d) override { return d.exec(); }
  void show_results(QWidget*) override {}
};

}  // namespace krq::win::test_support
