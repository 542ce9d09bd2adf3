// Shared by the end-to-end tests of the results: the one application of the test program,
// a window service that records the boxes, the number lines of an engine's file and the
// screenshots.
#pragma once

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/platform/textfile.hpp"
#include "krq/screens/ui_services.hpp"

namespace krq::win::chain {

inline QApplication& app() {
  static int argc = 1;
  static char name[] = "results_chain_tests";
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

// The data lines of an engine's number file (lines beginning with "$" are captions).
inline std::vector<std::vector<double>> data_lines(const std::filesystem::path& file) {
  std::vector<std::vector<double>> out;
  auto lines = platform::read_lines(file);
  if (!lines) return out;
  for (const auto& l : *lines) {
    if (l.empty() || l[0] == '$') continue;
    std::vector<double> row;
    const char* p = l.c_str();
    char* end = nullptr;
    for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
      row.push_back(v);
      p = end;
    }
    out.push_back(row);
  }
  return out;
}

inline void save_shot(QWidget& w, const std::string& file) {
  const std::filesystem::path dir = std::filesystem::path(KRQ_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  w.grab().save(QString::fromStdString((dir / file).string()), "PNG");
}

}  // namespace krq::win::chain
