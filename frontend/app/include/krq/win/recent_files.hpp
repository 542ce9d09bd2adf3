// The recent-files list in the per-user settings: application "krq_win2", group
// "Recent Files", keys "RecentFile1" (newest) to "RecentFile4".
#pragma once

#include <QSettings>
#include <QString>
#include <QStringList>
#include <memory>

namespace krq::win {

inline constexpr int kRecentFiles = 4;

// The settings store of the program (INI form in the user's configuration folder; the
// tests point QSettings::setPath at a folder of their own).
std::unique_ptr<QSettings> open_user_settings();

// The stored entries in the order "RecentFile1" onward, empty ones left out.
QStringList GetRecentFiles(QSettings& settings);

// The index (1-4) of the menu entry showing exactly this path, or 0 when none does (the
// caller then writes at position 4).
int OnRecentFilesList(const QStringList& shown, const QString& path);

// Moves the stored entries 1 .. position-1 one place down (an empty entry is not
// copied) and stores the path as "RecentFile1".
void WriteRecentFiles(QSettings& settings, const QString& path, int position);

}  // namespace krq::win
