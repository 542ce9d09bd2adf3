// The version dialog and the splash window.
#pragma once

#include <QDialog>
#include <QLabel>
#include <QWidget>

namespace krq::win {

class AboutDialog : public QDialog {
  Q_OBJECT
 public:
  AboutDialog(const QString& version_text, QWidget* owner);
  QLabel* web_label() const { return web_; }
  // The web address was clicked: it turns purple and the page opens in the browser.
  void open_web_page();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* web_ = nullptr;
};

class SplashWindow : public QWidget {
  Q_OBJECT
 public:
  explicit SplashWindow(const QString& version_text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace krq::win
