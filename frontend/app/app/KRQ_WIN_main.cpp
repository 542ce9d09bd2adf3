// The desktop program: the main window over the program folder it was started from.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "krq/platform/process.hpp"
#include "krq/win/main_window.hpp"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  // The standard buttons, file dialogs and message boxes speak the window's language.
  QTranslator qt_texts;
  if (qt_texts.load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&qt_texts);
  }
  krq::win::ShellOptions options;
  options.program_dir = krq::platform::executable_dir();
  krq::win::QtUiServices ui(options.program_dir);
  options.ui = &ui;
  krq::win::MainWindow window(options);
  if (!window.start_up()) return 0;
  window.show();
  return app.exec();
}
