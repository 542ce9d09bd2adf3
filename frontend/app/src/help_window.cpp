#include "krq/win/help_window.hpp"

#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::win {

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (name.isLocalFile()) {
    // Read as every file is: a page that is no regular file or is larger than any help
    // page shows nothing rather than holding the window.
    const auto bytes = platform::read_bytes(name.toLocalFile().toStdString());
    if (!bytes) return {};
    if (type == QTextDocument::HtmlResource) return QString::fromStdString(platform::to_utf8(*bytes));
    return QByteArray(bytes->data(), static_cast<qsizetype>(bytes->size()));
  }
  return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(const std::filesystem::path& help_folder, QWidget* owner)
    : QWidget(owner, Qt::Window) {
  setWindowTitle(QStringLiteral("ヌルダのﾍﾙﾌﾟ"));
  setAttribute(Qt::WA_DeleteOnClose);
  auto* layout = new QVBoxLayout(this);
  browser_ = new HelpBrowser(this);
  browser_->setOpenExternalLinks(false);
  layout->addWidget(browser_);
  resize(640, 480);
  const std::filesystem::path first = help_folder / kHelpFirstPage;
  browser_->setSource(QUrl::fromLocalFile(QString::fromStdString(first.string())));
}

}  // namespace krq::win
