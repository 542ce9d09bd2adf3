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
#include "../results_test_support.hpp"

namespace krq::win::chain {

using test_support::app;
using test_support::RecordingUi;

// The numbers of one line of an engine's number file, up to the first word that is not one.
inline std::vector<double> numbers_of(const std::string& line) {
  std::vector<double> row;
  const char* p = line.c_str();
  char* end = nullptr;
  for (double v = std::strtod(p, &end); end != p; v = std::strtod(p, &end)) {
    row.push_back(v);
    p = end;
  }
  return row;
}

// The data lines of an engine's number file (lines beginning with "$" are captions).
inline std::vector<std::vector<double>> data_lines(const std::filesystem::path& file) {
  std::vector<std::vector<double>> out;
  auto lines = platform::read_lines(file);
  if (!lines) return out;
  for (const auto& l : *lines) {
    if (l.empty() || l[0] == '$') continue;
    out.push_back(numbers_of(l));
  }
  return out;
}

inline void save_shot(QWidget& w, const std::string& file) {
  const std::filesystem::path dir = std::filesystem::path(KRQ_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  w.grab().save(QString::fromStdString((dir / file).string()), "PNG");
}

}  // namespace krq::win::chain
