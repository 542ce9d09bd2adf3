// The calculation run and printing of the main window. The run, its files, the chain and
// the print decision are the core library's; the window disables itself while a child
// program runs, keeps its events going, and shows the engines' boxes as dialogs.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QEventLoop>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QSocketNotifier>
#include <QTimer>
#include <memory>

#include "krq/core/checks.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/run.hpp"
#include "krq/core/run_chain.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/win/main_window.hpp"

namespace fs = std::filesystem;

namespace krq::win {

namespace {

QString q(const std::string& utf8) { return QString::fromStdString(utf8); }
QString q(const char* utf8) { return QString::fromUtf8(utf8); }

// Runs the window's event loop until the child has ended or has written to its box
// channel: both are events of the loop, as a click is, so the window repaints meanwhile
// and no time is lost between the child's end and the start of the next program.
void wait_in_event_loop(platform::ChildProcess& child) {
  QEventLoop loop;
  std::unique_ptr<QSocketNotifier> ended;
  std::unique_ptr<QSocketNotifier> channel;
  if (child.end_fd() >= 0) {
    ended = std::make_unique<QSocketNotifier>(child.end_fd(), QSocketNotifier::Read);
    QObject::connect(ended.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
  } else {
    // No descriptor for the child's end on this system: look again shortly.
    QTimer::singleShot(5, &loop, &QEventLoop::quit);
  }
  if (child.channel_fd() >= 0) {
    channel = std::make_unique<QSocketNotifier>(child.channel_fd(), QSocketNotifier::Read);
    QObject::connect(channel.get(), &QSocketNotifier::activated, &loop, &QEventLoop::quit);
  }
  loop.exec();
}

// A list of messages in one dialog: the head above, the messages in a list that scrolls
// when it is long, one a row, each naming its screen, row and field.
struct ListDialogParts {
  const char* name;        // object names: frm<name>, lbl<name>, lst<name>
  const char* caption;
  QStyle::StandardPixmap icon;
  std::string head;
};

QListWidget* build_list_dialog(QDialog& dialog, const ListDialogParts& parts,
                               const std::vector<std::string>& messages) {
  const QString name = QString::fromLatin1(parts.name);
  dialog.setObjectName(QStringLiteral("frm") + name);
  dialog.setWindowTitle(q(parts.caption));
  auto* layout = new QVBoxLayout(&dialog);
  auto* head = new QHBoxLayout;
  auto* icon = new QLabel;
  const int side = dialog.style()->pixelMetric(QStyle::PM_MessageBoxIconSize);
  icon->setPixmap(dialog.style()->standardIcon(parts.icon).pixmap(side, side));
  head->addWidget(icon, 0, Qt::AlignTop);
  auto* text = new QLabel(q(parts.head));
  text->setObjectName(QStringLiteral("lbl") + name);
  head->addWidget(text, 1);
  layout->addLayout(head);
  auto* list = new QListWidget;
  list->setObjectName(QStringLiteral("lst") + name);
  list->setWordWrap(true);
  // A long message wraps onto more lines as the list is laid out, never cut short.
  list->setTextElideMode(Qt::ElideNone);
  list->setResizeMode(QListView::Adjust);
  list->setAlternatingRowColors(true);
  list->setSelectionMode(QAbstractItemView::SingleSelection);
  for (const std::string& m : messages) list->addItem(q(m));
  layout->addWidget(list, 1);
  // Wide enough for a message on one line, and within a 1366x768 screen.
  dialog.resize(760, 420);
  return list;
}

// Every problem that stops a run in one dialog; a double click on a line closes it and
// opens the place the line names.
void show_check_list(MainWindow* owner, UiServices& ui, const std::vector<std::string>& problems) {
  QDialog dialog(owner);
  QListWidget* list =
      build_list_dialog(dialog,
                        {"CheckList", core::refusal_list_caption, QStyle::SP_MessageBoxCritical,
                         core::refusal_list_head(problems.size())},
                        problems);
  list->setToolTip(q("ダブルクリックでその入力欄を開きます"));
  QString chosen;
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, [&](QListWidgetItem* item) {
    chosen = item->text();
    dialog.accept();
  });
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok);
  buttons->button(QDialogButtonBox::Ok)->setText(q("OK"));
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  dialog.layout()->addWidget(buttons);
  ui.exec_dialog(dialog);
  if (!chosen.isEmpty()) owner->go_to_problem(chosen);
}

// Every warning before a run in one dialog, with the choice to go on (続行) or to stop
// (中止); stopping is the default, so that Enter or Esc never starts a run past a warning
// unread. True goes on.
bool confirm_warning_list(QWidget* owner, UiServices& ui, const std::vector<std::string>& warnings) {
  QDialog dialog(owner);
  build_list_dialog(dialog,
                    {"WarningList", core::warning_list_caption, QStyle::SP_MessageBoxWarning,
                     core::warning_list_head(warnings.size())},
                    warnings);
  auto* buttons = new QDialogButtonBox;
  auto* go_on = buttons->addButton(q("続行"), QDialogButtonBox::AcceptRole);
  go_on->setObjectName(QStringLiteral("cmdGoOn"));
  go_on->setAutoDefault(false);
  auto* stop = buttons->addButton(q("中止"), QDialogButtonBox::RejectRole);
  stop->setObjectName(QStringLiteral("cmdStop"));
  stop->setDefault(true);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  dialog.layout()->addWidget(buttons);
  stop->setFocus();
  return ui.exec_dialog(dialog) == QDialog::Accepted;
}

// What the run controller needs of the window.
class WindowRunHooks : public core::RunHooks {
 public:
  WindowRunHooks(MainWindow& w, UiServices& ui) : w_(w), ui_(ui) {}

  void show_message(const core::Message& m) override {
    ui_.message_box(&w_, make_box(q(m.caption), q(m.text), to_box_icon(m.icon)));
  }
  void show_refusals(const std::vector<std::string>& problems) override {
    show_check_list(&w_, ui_, problems);
  }
  bool confirm_warnings(const std::vector<std::string>& warnings) override {
    return warnings.empty() || confirm_warning_list(&w_, ui_, warnings);
  }
  void store_current_screen() override { w_.store_current_screen(); }
  bool write_project_file(const fs::path& path) override {
    core::ProjectWriteResult r =
        core::SaveFile(w_.project(), path, core::FileLasting::work_file);
    if (!r.ok) show_message({"エラー", r.message, core::MessageIcon::error});
    return r.ok;
  }
  bool write_added_sheet_piles(const fs::path& path) override {
    core::LibraryResult r =
        core::SaveAddYaita(path, w_.project().sheetPiles, core::FileLasting::work_file);
    if (!r.ok) show_message({"エラー", r.message, core::MessageIcon::error});
    return r.ok;
  }
  bool project_upgraded() const override { return w_.project_upgraded(); }
  bool ask_save_changes() override {
    // The project differs from its file: the caption says so while the question waits.
    w_.show_change_mark(true);
    return ui_.message_box(&w_, make_box(q(core::save_question_caption),
                                         q(core::save_question_text), BoxIcon::information,
                                         BoxButtons::yes_no, BoxAnswer::no)) == BoxAnswer::yes;
  }
  void save_project() override {
    if (w_.project_path() == QString::fromUtf8(kUntitled)) {
      w_.cmd_save_as();
    } else {
      w_.cmd_save();
    }
  }
  std::string project_title() const override { return w_.project_title().toStdString(); }
  void set_window_enabled(bool enabled) override { w_.set_busy(!enabled); }
  void program_started(std::string_view program) override {
    w_.show_progress(q(core::engine_progress_text(program)));
  }
  void wait_for_child(platform::ChildProcess& child) override { wait_in_event_loop(child); }
  bool use_box_channel() const override { return true; }
  platform::BoxAnswer answer_engine_box(const platform::BoxRequest& box) override {
    return ui_.message_box(&w_, box);
  }

 private:
  MainWindow& w_;
  UiServices& ui_;
};

}  // namespace

void MainWindow::set_busy(bool busy) {
  // While a child program runs the window repaints but takes no input, so no command can
  // start another run; closing waits too. The cursor and the line at the foot of the
  // window show that it works.
  const bool was_busy = running_;
  running_ = busy;
  setEnabled(!busy);
  if (busy && !was_busy) QApplication::setOverrideCursor(Qt::WaitCursor);
  if (was_busy && !busy) {
    QApplication::restoreOverrideCursor();
    show_progress(QString());
    activateWindow();
  }
}

void MainWindow::show_progress(const QString& text) {
  progress_->setText(text);
  progress_->setVisible(!text.isEmpty());
  // Painted now: the next program may start before the loop would paint it.
  progress_->repaint();
}

bool MainWindow::hold_folder_lock() {
  if (lock_ && lock_->held()) return true;
  // The lock could not be taken at start-up (or was given up): try again, since what
  // stood in the way may have gone.
  if (!lock_) lock_ = std::make_unique<platform::FolderLock>();
  switch (lock_->take(options_.program_dir, kLockHolder)) {
    case platform::FolderLock::State::taken: return true;
    case platform::FolderLock::State::held_elsewhere:
      show_error(q(platform::lock_held_text(lock_->holder())), q(core::run_error_caption));
      return false;
    case platform::FolderLock::State::failed:
      show_error(q(platform::lock_failure_text(*lock_)), q(core::run_error_caption));
      return false;
  }
  return false;
}

void MainWindow::cmd_run() {
  if (running_) return;
  // Another program writing the same files under this run would mix two calculations.
  if (!hold_folder_lock()) return;
  const fs::path dir = options_.program_dir;
  QDir::setCurrent(QString::fromStdString(dir.string()));
  WindowRunHooks hooks(*this, ui_);
  core::RunOptions run;
  run.program_dir = dir;
  core::RunResult result = core::run_calculation(data_, hooks, run);
  set_busy(false);
  // Whatever the run's end, the caption says whether the project now differs from its
  // file (a value typed just before the run is part of it).
  show_change_mark(platform::find_nocase(dir, core::org_dat_name) && project_changed());
  if (!result.ok()) return;
  // The dialog shows the results of one finished run only, as printing prints them.
  if (!core::finished_run(dir)) {
    show_error(q(core::no_finished_run_text), q(core::run_error_caption));
    return;
  }
  ui_.show_results(this);
}

void MainWindow::cmd_print() {
  if (running_) return;
  const fs::path dir = options_.program_dir;
  QDir::setCurrent(QString::fromStdString(dir.string()));
  store_current_screen();
  if (!write_work_project(core::inpdata_chk_name) || !write_work_added(core::edt_kyt_dat_name)) {
    return;
  }
  const QString caption = q(core::print_caption);
  switch (core::decide_print(dir)) {
    case core::PrintDecision::not_calculated:
      ui_.message_box(this, make_box(caption, q(core::not_calculated_text), BoxIcon::information));
      return;
    case core::PrintDecision::results_stale:
      if (ui_.message_box(this, make_box(caption, q(core::stale_results_text),
                                         BoxIcon::information, BoxButtons::ok_cancel,
                                         BoxAnswer::ok)) != BoxAnswer::ok) {
        return;
      }
      break;
    case core::PrintDecision::print: break;
  }
  const fs::path viewer = core::find_program(dir, "VIEWZOV");
  if (viewer.empty()) {
    show_error(q("(ERROR)-帳票ビューア(VIEWZOV)がインストールされていません."), caption);
    return;
  }
  platform::ChildProcess child;
  platform::ProcessOptions popts;
  popts.working_dir = dir;
  if (!child.start(viewer, {"/NOTEDIT", "/PDTOPEN"}, popts)) {
    show_error(q("(ERROR)-帳票ビューア(VIEWZOV)が起動できません. ") + q(child.error()), caption);
    return;
  }
  set_busy(true);
  show_progress(q("帳票ビューア(VIEWZOV)で帳票を表示しています"));
  while (!child.poll()) wait_in_event_loop(child);
  set_busy(false);
  const platform::ProcessOutcome& out = child.outcome();
  if (!out.exited_normally) {
    show_error(q("(ERROR)-帳票ビューア(VIEWZOV)が異常終了しました."), caption);
  } else if (out.exit_code != 0 && out.exit_code != 1) {
    show_error(q("(ERROR)-帳票ビューア(VIEWZOV)が終了コード ") + QString::number(out.exit_code) +
                   q(" で終了しました."),
               caption);
  }
}

}  // namespace krq::win
