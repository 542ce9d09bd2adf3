// The help window: the HTML pages of the program folder's help folder, starting at
// "はじめに.htm". The pages are CP932 text like every other file of the system.
#pragma once

#include <QTextBrowser>
#include <QWidget>
#include <filesystem>

namespace krq::win {

inline constexpr const char* kHelpFolder = "help";
inline constexpr const char* kHelpFirstPage = "はじめに.htm";

class HelpBrowser : public QTextBrowser {
  Q_OBJECT
 public:
  using QTextBrowser::QTextBrowser;
  QVariant loadResource(int type, const QUrl& name) override;
};

class HelpWindow : public QWidget {
  Q_OBJECT
 public:
  // Shows the first page of the folder.
  HelpWindow(const std::filesystem::path& help_folder, QWidget* owner);
  HelpBrowser* browser() const { return browser_; }

 private:
  HelpBrowser* browser_ = nullptr;
};

}  // namespace krq::win
