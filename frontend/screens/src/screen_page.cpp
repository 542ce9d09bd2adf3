#include "krq/screens/screen_page.hpp"

#include <QLabel>
#include <QVBoxLayout>

#include "krq/screens/controls.hpp"
#include "krq/screens/ui_services.hpp"

namespace krq::win {

namespace {

const std::array<const char*, kScreenCount> kKeys = {
    "基本条件", "前面矢板", "タイ材", "杭条件", "上部工", "土質条件", "模式図"};

}  // namespace

QString screen_key(int screen) {
  if (screen < 1 || screen > kScreenCount) return {};
  return QString::fromUtf8(kKeys[static_cast<std::size_t>(screen - 1)]);
}

int screen_number(const QString& key) {
  for (int i = 0; i < kScreenCount; ++i) {
    if (key == QString::fromUtf8(kKeys[static_cast<std::size_t>(i)])) return i + 1;
  }
  return 0;
}

void PageContext::error_box(const QString& text) const {
  if (ui) ui->message_box(owner, make_box(QStringLiteral("エラー"), text, BoxIcon::error));
}

void ScreenPage::show_first_inner_tab() {
  // A change reports the inner tab left, so its frame is disabled; already on inner
  // tab 0 there is nothing to report and the rule after the fill does the rest.
  if (inner_tabs_) inner_tabs_->setCurrentIndex(0);
}

void ScreenPage::frame_rule(int previous) {
  if (!inner_tabs_) return;
  if (QFrame* f = inner_tabs_->frame(previous)) f->setEnabled(false);
  if (QFrame* f = inner_tabs_->frame(inner_tabs_->currentIndex())) f->setEnabled(true);
}

PlaceholderPage::PlaceholderPage(int screen, QWidget* parent) : ScreenPage(parent) {
  setObjectName(QStringLiteral("screen%1").arg(screen));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(screen_key(screen), this);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(label);
}

}  // namespace krq::win
