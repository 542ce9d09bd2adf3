/*
 * Builds two small windows that show the version text handed in by the caller, both placed in the
 * middle of the primary screen. The modal dialog watches its own address label through an event
 * filter, which turns a click there into a call to open the page. The splash window is frameless
 * and goes away on a key press. Each constructor settles the window's size before centring it,
 * because the position is worked out from that size.
 */
#include "krq/win/about_dialog.hpp"

#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace krq::win {

namespace {

// Serves as both the label's text and the page opened, so the two cannot differ.
const char* const kWebAddress = "https://example.com/";

// Uses the area left free by task bars. With an area of 1920 x 1040 at (0, 0) the centre is (959,
// 519), so a 420 x 240 window goes to (749, 399). Without a primary screen the window is not
// moved.
void centre_on_screen(QWidget& w) {
  if (QScreen* s = QGuiApplication::primaryScreen()) {
    QRect area = s->availableGeometry();
    w.move(area.center() - QPoint(w.width() / 2, w.height() / 2));
  }
}

}  // namespace

AboutDialog::AboutDialog(const QString& version_text, QWidget* owner) : QDialog(owner) {
  setWindowTitle(QStringLiteral("ヌルダのﾊﾞｰｼﾞｮﾝ情報"));
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* product = new QLabel(QStringLiteral("ヌルダシステム"), this);
  QFont f = product->font();
  f.setPointSize(f.pointSize() + 6);
  f.setBold(true);
  product->setFont(f);
  layout->addWidget(product);
  layout->addWidget(new QLabel(QStringLiteral("for Windows"), this));
  layout->addWidget(new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + version_text, this));
  layout->addWidget(new QLabel(QStringLiteral("TEL : -"), this));
  layout->addWidget(new QLabel(QStringLiteral("FAX : -"), this));
  layout->addWidget(new QLabel(QStringLiteral("E-mail : -"), this));
  web_ = new QLabel(QString::fromUtf8(kWebAddress), this);
  web_->setObjectName(QStringLiteral("Text5"));
  web_->setCursor(Qt::PointingHandCursor);
  // A plain QLabel has no clicked signal, so the dialog filters the label's events instead.
  web_->installEventFilter(this);
  layout->addWidget(web_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  buttons->button(QDialogButtonBox::Ok)->setDefault(true);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
  adjustSize();
  setFixedSize(sizeHint());
  centre_on_screen(*this);
}

void AboutDialog::open_web_page() {
  web_->setStyleSheet(QStringLiteral("color: rgb(128, 0, 128);"));
  QDesktopServices::openUrl(QUrl(QString::fromUtf8(kWebAddress)));
}

bool AboutDialog::eventFilter(QObject* watched, QEvent* event) {
  // Reacts to the release of any mouse button; returning true keeps the event from the label.
  if (watched == web_ && event->type() == QEvent::MouseButtonRelease) {
    open_web_page();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

SplashWindow::SplashWindow(const QString& version_text)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
  // Closing deletes the object, so it must be created with new, and a plain pointer to it dangles
  // afterwards.
  setAttribute(Qt::WA_DeleteOnClose);
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(0, 64, 128));
  pal.setColor(QPalette::WindowText, Qt::white);
  // The labels inherit this palette, which makes their text white.
  setPalette(pal);
  auto* layout = new QVBoxLayout(this);
  auto* title = new QLabel(QStringLiteral("ヌルダ"), this);
  QFont f = title->font();
  f.setPointSize(f.pointSize() + 14);
  f.setBold(true);
  title->setFont(f);
  layout->addWidget(title, 0, Qt::AlignCenter);
  layout->addWidget(new QLabel(QStringLiteral("ﾊﾞｰｼﾞｮﾝ ") + version_text, this), 0,
                    Qt::AlignCenter);
  resize(420, 240);
  centre_on_screen(*this);
}

void SplashWindow::keyPressEvent(QKeyEvent* event) {
  close();
  event->accept();
}

}  // namespace krq::win
