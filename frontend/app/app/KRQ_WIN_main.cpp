// The desktop program: the main window over the program folder it was started from.
#include <QApplication>

#include "krq/platform/process.hpp"
#include "krq/win/main_window.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  krq::win::QtUiServices ui;
  krq::win::ShellOptions options;
  options.program_dir = krq::platform::executable_dir();
  options.ui = &ui;
  krq::win::MainWindow window(options);
  if (!window.start_up()) return 0;
  window.show();
  return app.exec();
}
