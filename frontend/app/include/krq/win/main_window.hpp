// The main window: start-up, the project commands of the File menu, the screen switch,
// the calculation run, printing, help, the version dialog and closing with the change
// question. The project data, the project file, the sheet-pile library and the run all
// come from the core library; this class only holds the window state around them.
#pragma once

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QSettings>
#include <QStackedWidget>
#include <QTimer>
#include <QToolBar>
#include <array>
#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "krq/core/catalogues.hpp"
#include "krq/core/project_data.hpp"
#include "krq/platform/folder_lock.hpp"
#include "krq/screens/screen_page.hpp"
#include "krq/screens/ui_services.hpp"

namespace krq::figures {
struct FigureShared;
}

namespace krq::win {

class HelpWindow;

inline constexpr const char* kAppTitle = kProgramName;
// Follows the project title in the window title while the project holds unsaved changes.
inline constexpr const char* kChangedMark = " *";
inline constexpr const char* kUntitled = "無題";
// How the window names itself in the folder's lock file.
inline constexpr const char* kLockHolder = "KRQ_WIN";

struct ShellOptions {
  std::filesystem::path program_dir;  // the folder of the program and its fixed files
  UiServices* ui = nullptr;           // never null
  bool show_splash = true;
};

// How a save that follows a Yes ended.
enum class SaveOutcome { saved, cancelled, failed };

class MainWindow : public QMainWindow {
  Q_OBJECT
 public:
  explicit MainWindow(ShellOptions options, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence. False when another instance holds the program folder: the
  // box has been shown and the caller ends the program without asking anything.
  bool start_up();

  // The commands.
  void cmd_new();
  void cmd_open();
  void cmd_open_recent(int entry);  // entry 1..4
  SaveOutcome cmd_save();
  SaveOutcome cmd_save_as();
  void cmd_run();
  void cmd_print();
  void cmd_help();
  void cmd_version();
  void cmd_added_sheet_piles();
  // The main toolbar's dispatch on a button key (exact comparison; other keys do nothing).
  void dispatch_toolbar_key(const QString& key);
  // The screen switch of the screen-selector toolbar and the データ入力 menu.
  void switch_screen(const QString& key);
  // Shows a screen, fills it and makes it current (no store of the previous screen).
  void Disp_Tab(const QString& key);

  // State, for the screens and the tests.
  core::ProjectData& project() { return data_; }
  const core::MemberCatalogue& catalogue() const { return catalogue_; }
  const std::filesystem::path& program_dir() const { return options_.program_dir; }
  QString project_title() const { return title_; }
  QString project_path() const { return project_path_; }
  QString last_folder() const { return last_folder_; }
  QString version_text() const { return version_text_; }
  int current_screen() const { return current_screen_; }
  bool project_upgraded() const { return upgraded_; }
  QStringList recent_entries() const { return recent_shown_; }
  QList<QAction*> recent_actions() const;
  ScreenPage* page(int screen) const;
  QAction* action(const QString& object_name) const;
  QToolBar* main_toolbar() const { return toolbar1_; }
  QToolBar* screen_toolbar() const { return toolbar2_; }
  void set_hint(const QString& text);
  QString hint() const;
  bool running() const { return running_; }
  // Disables the window while a child program runs, with the busy cursor, and enables it
  // again.
  void set_busy(bool busy);
  // The line at the foot of the window that names the program at work; empty hides it.
  void show_progress(const QString& text);
  QLabel* progress_line() const { return progress_; }
  // Opens the place that a line of the list of problems names: its screen, inner tab,
  // grid row and column or box, with the focus. False when the line names no screen.
  bool go_to_problem(const QString& line);
  // Shows in the caption whether the project differs from its file.
  void show_change_mark(bool changed);

  // Stores the controls of the current screen into the project data.
  void store_current_screen();
  // The change check: writes INPDATA.CHK and EDT_KYT.DAT and compares them with the
  // snapshots ORG.DAT and ORG_KYT.DAT.
  bool project_changed();
  // Compares the project as now typed with its last snapshot and shows the outcome in
  // the window title. Runs by itself a moment after the engineer types or clicks.
  void refresh_change_mark();
  bool change_marked() const { return change_marked_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  ScreenPage* make_page(int screen);
  void build_menus();
  void build_toolbars();
  void read_version_text();
  void show_splash();
  void size_and_centre();
  void load_catalogues();
  void refresh_recent_menu();
  void UpdateFileMenu(const QString& path);
  void set_title(const QString& title);
  bool ask_save_before(const char* question);  // false: the command ends
  SaveOutcome save_after_yes();
  SaveOutcome save_to(const QString& path, bool save_as);
  bool open_project_file(const QString& path, bool first_edition);
  bool take_snapshots();
  bool write_work_project(const char* name);
  bool write_work_added(const char* name);
  void show_first_screen();
  void show_error(const QString& text, const QString& caption = QStringLiteral("エラー"));
  bool check_slab_bottom();
  // Holds the folder's lock, taking it anew when needed; else shows why a run cannot start.
  bool hold_folder_lock();
  std::filesystem::path work_file(const char* name) const;

  ShellOptions options_;
  UiServices& ui_;
  PageContext context_;
  core::ProjectData data_;
  core::MemberCatalogue catalogue_;
  std::unique_ptr<QSettings> settings_;
  std::unique_ptr<platform::FolderLock> lock_;

  QString title_ = QString::fromUtf8(kUntitled);
  QString project_path_ = QString::fromUtf8(kUntitled);
  QString last_folder_;
  QString last_title_ = QString::fromUtf8(kUntitled);
  QString version_text_;
  bool upgraded_ = false;
  bool change_marked_ = false;
  QTimer* change_timer_ = nullptr;
  int current_screen_ = 0;
  bool running_ = false;
  bool closing_allowed_ = false;

  QStackedWidget* stack_ = nullptr;
  std::array<ScreenPage*, kScreenCount> pages_{};
  QToolBar* toolbar1_ = nullptr;
  QToolBar* toolbar2_ = nullptr;
  QActionGroup* screen_group_ = nullptr;
  QLabel* hint_ = nullptr;
  QLabel* progress_ = nullptr;
  QAction* recent_separator_ = nullptr;
  std::array<QAction*, 4> recent_actions_{};
  QStringList recent_shown_;
  QPointer<HelpWindow> help_;
  // The view and the project data that the two figure screens share.
  std::shared_ptr<figures::FigureShared> figures_;
};

// Part after the last folder separator up to its last "." (the whole rest without one).
QString GetFileTitle(const QString& path);
// Part up to and including the last folder separator (empty without one).
QString GetFolderPath(const QString& path);

}  // namespace krq::win
