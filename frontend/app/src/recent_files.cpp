/*
 * Keeps the recent files in numbered keys of one ini group. The place OnRecentFilesList finds is
 * what WriteRecentFiles takes to move a path to the front.
 */
#include "krq/win/recent_files.hpp"

namespace krq::win {

namespace {

const char* const kGroup = "Recent Files";

QString key(int n) { return QStringLiteral("RecentFile%1").arg(n); }

}  // namespace

std::unique_ptr<QSettings> open_user_settings() {
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("krq"), QStringLiteral("krq_win2"));
}

QStringList GetRecentFiles(QSettings& settings) {
  QStringList out;
  settings.beginGroup(QString::fromUtf8(kGroup));
  // An empty first slot makes the whole list empty, whatever the later slots hold.
  if (!settings.value(key(1)).toString().isEmpty()) {
    for (int n = 1; n <= kRecentFiles; ++n) {
      QString v = settings.value(key(n)).toString();
      if (!v.isEmpty()) out << v;
    }
  }
  settings.endGroup();
  return out;
}

int OnRecentFilesList(const QStringList& shown, const QString& path) {
  for (int i = 0; i < shown.size() && i < kRecentFiles; ++i) {
    if (shown[i] == path) return i + 1;
  }
  return 0;
}

void WriteRecentFiles(QSettings& settings, const QString& path, int position) {
  // A path not yet listed comes with 0 and is treated as the last slot, so the oldest entry drops
  // out.
  if (position < 1 || position > kRecentFiles) position = kRecentFiles;
  settings.beginGroup(QString::fromUtf8(kGroup));
  // Downward, so that each name is copied before its slot is overwritten: from position 3, slot 2
  // goes to 3, then 1 to 2.
  for (int n = position - 1; n >= 1; --n) {
    QString v = settings.value(key(n)).toString();
    if (!v.isEmpty()) settings.setValue(key(n + 1), v);
  }
  settings.setValue(key(1), path);
  settings.endGroup();
  settings.sync();
}

}  // namespace krq::win
