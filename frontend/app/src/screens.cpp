/*
 * Turns screen numbers into their Japanese keys and back through one array, and builds a page that
 * shows nothing but its screen's key.
 */
#include "krq/win/screens.hpp"

#include <QLabel>
#include <QVBoxLayout>

namespace krq::win {

namespace {

const std::array<const char*, kScreenCount> kKeys = {
    "基本条件", "前面矢板", "タイ材", "杭条件", "上部工", "土質条件", "模式図"};

}  // namespace

QString screen_key(int screen) {
  // Screens count from 1, the array from 0; a number out of range gives an empty string.
  if (screen < 1 || screen > kScreenCount) return {};
  return QString::fromUtf8(kKeys[static_cast<std::size_t>(screen - 1)]);
}

// The reverse of screen_key: "タイ材" gives 3, an unknown key 0.
int screen_number(const QString& key) {
  for (int i = 0; i < kScreenCount; ++i) {
    if (key == QString::fromUtf8(kKeys[static_cast<std::size_t>(i)])) return i + 1;
  }
  return 0;
}

PlaceholderPage::PlaceholderPage(int screen, QWidget* parent) : ScreenPage(parent) {
  setObjectName(QStringLiteral("screen%1").arg(screen));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(screen_key(screen), this);
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  layout->addWidget(label);
}

}  // namespace krq::win
