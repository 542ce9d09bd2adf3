// The one QApplication of the window tests, made by the first test that needs it; every
// source of the test program shares it (Qt allows one application object a process).
#pragma once

#include <QApplication>

namespace krq::viewzov::test {

inline QApplication& app() {
  if (auto* a = qobject_cast<QApplication*>(QCoreApplication::instance())) return *a;
  static int argc = 1;
  static char name[] = "viewzov_window_tests";
  static char* argv[] = {name, nullptr};
  return *new QApplication(argc, argv);
}

}  // namespace krq::viewzov::test
