// The desktop program: the main window over the program folder it was started from.
#include <QApplication>

#include "krq/platform/process.hpp"
#include "krq/win/main_window.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  krq::win::ShellOptions options;
  options.program_dir = krq::platform::executable_dir();
  krq::win::QtUiServices ui(options.program_dir);
  options.ui = &ui;
  krq::win::MainWindow window(options);
  if (!window.start_up()) return 0;
  window.show();
  return app.exec();
}
