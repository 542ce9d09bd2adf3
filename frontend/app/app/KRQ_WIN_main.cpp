// The desktop program: the main window over the program folder it was started from.
#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>

#include "krq/platform/process.hpp"
#include "krq/win/main_window.hpp"

namespace {

// KRQ_FIRST_FRAME set (the bench's start-up measurement): once the main window has painted
// its first frame the program says "first frame" on standard output and ends.
class FirstFrame : public QObject {
 public:
  explicit FirstFrame(QWidget* window) : window_(window) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == window_ && e->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // After the paint event the frame goes to the screen in the same pass of the loop.
      QTimer::singleShot(0, [] {
        std::puts("first frame");
        std::fflush(stdout);
        QCoreApplication::exit(0);
      });
    }
    return false;
  }

 private:
  QWidget* window_;
  bool seen_ = false;
};

}  // namespace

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
  FirstFrame probe(&window);
  if (std::getenv("KRQ_FIRST_FRAME")) window.installEventFilter(&probe);
  window.show();
  return app.exec();
}
