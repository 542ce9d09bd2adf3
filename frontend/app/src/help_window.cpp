#include "krq/win/help_window.hpp"

#include <QFile>
#include <QTextDocument>
#include <QUrl>
#include <QVBoxLayout>

#include "krq/platform/cp932.hpp"

namespace krq::win {

QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
  if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
    QFile f(name.toLocalFile());
    if (!f.open(QIODevice::ReadOnly)) return {};
    const QByteArray bytes = f.readAll();
    return QString::fromStdString(
        platform::to_utf8(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size()))));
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
