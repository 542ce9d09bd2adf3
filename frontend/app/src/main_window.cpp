/*
 * Keeps one project in data_ and moves it between the screens, the project files and the work
 * files in the program folder. Edits stay in the shown page until store_current_screen copies them
 * into data_, so saving and comparing store the page first, while New and Open fill the pages
 * again without storing. A change is found by writing the project out and comparing the text with
 * snapshots taken at New, Open and Save; upgraded_ covers what the snapshots cannot show. New,
 * Open and closing ask about unsaved changes and stop unless the answer allows them to go on.
 * start_up comes before any of this: it takes the folder lock, loads the catalogues and opens the
 * first empty project.
 */
#include "krq/win/main_window.hpp"

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QStatusBar>
#include <cmath>

#include "krq/core/catalogues.hpp"
#include "krq/core/checks.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/run_chain.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/figures/figure_pages.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

#include "krq/piles/pile_conditions_page.hpp"
#include "krq/screens/basic_conditions_page.hpp"
#include "krq/screens/front_sheet_pile_page.hpp"
#include "krq/screens/rules_sheet_pile.hpp"
#include "krq/screens/soil_conditions_page.hpp"
#include "krq/screens/tie_member_page.hpp"
#include "krq/win/about_dialog.hpp"
#include "krq/win/help_window.hpp"
#include "krq/win/recent_files.hpp"
#include "krq/win/sheet_pile_dialog.hpp"

namespace fs = std::filesystem;

namespace krq::win {

namespace {

// cmd_new reads this project from the program folder as its starting point; without it New reports
// an error and keeps the project already open.
const char* const kTemplateName = "新規.kq2";
const char* const kVersionFile = "SYSVER.DAT";
// New, Open and a recent file ask of the data open now; closing and running ask of the
// conditions updated.
const char* const kNewQuestion = "現在開いているデータが保存されていません。保存しますか？";
const char* const kSaveCaption = "保存確認";

// The literals here are UTF-8, so they go through fromUtf8; taken as Latin-1 the Japanese captions
// and toolbar keys would come out garbled.
QString q(const std::string& utf8) { return QString::fromStdString(utf8); }
QString q(const char* utf8) { return QString::fromUtf8(utf8); }
fs::path to_path(const QString& s) { return fs::path(s.toStdString()); }
QString from_path(const fs::path& p) { return QString::fromStdString(p.string()); }

// The first item of a comma line: up to the first comma, or the quoted text.
std::string first_item(const std::string& line) {
  // The line is still undecoded here; the caller converts the item afterwards. Searching bytes
  // works because quote, comma, space and tab cannot be the second byte of a CP932 character.
  std::string t = line;
  std::size_t start = t.find_first_not_of(" \t");
  if (start == std::string::npos) return {};
  if (t[start] == '"') {
    std::size_t end = t.find('"', start + 1);
    // Commas inside quotes belong to the item: "1,2",x gives 1,2. With no closing quote the rest
    // of the line is taken, and blanks inside the quotes stay.
    return t.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
  }
  std::size_t comma = t.find(',', start);
  // Leading blanks were skipped by start and trailing ones are cut below, so "  abc , d" gives
  // "abc". A line that begins with a comma gives an empty item.
  std::string item = t.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
  while (!item.empty() && (item.back() == ' ' || item.back() == '\t')) item.pop_back();
  return item;
}

}  // namespace

// Both kinds of slash count, and the later one wins. The dot is looked for after the slash, so a
// dot in a folder name does no harm: "C:\w.1/a.b.kq2" gives "a.b". With no slash lastIndexOf is -1
// and mid(0) keeps the whole text.
QString GetFileTitle(const QString& path) {
  qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  QString rest = path.mid(slash + 1);
  qsizetype dot = rest.lastIndexOf(QLatin1Char('.'));
  return dot < 0 ? rest : rest.left(dot);
}

// The closing slash is kept, so a folder and a title can be joined directly: "C:/w/a.kq2" gives
// "C:/w/". A bare file name gives an empty folder, which save_to turns into ".".
QString GetFolderPath(const QString& path) {
  qsizetype slash = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
  return slash < 0 ? QString() : path.left(slash + 1);
}

// ui_ refers to the object behind options_.ui, so options_ has to be declared ahead of ui_ in the
// class: members are initialised in the order of declaration, not of this list.
MainWindow::MainWindow(ShellOptions options, QWidget* parent)
    : QMainWindow(parent), options_(std::move(options)), ui_(*options_.ui) {
  // The commands set the current folder to the program folder again and again. A relative path
  // would be resolved against the new current folder after the first of these and lead to the
  // wrong place.
  options_.program_dir = fs::absolute(options_.program_dir);
  settings_ = open_user_settings();
  setObjectName(QStringLiteral("frmMain"));

  // The context is filled in before the loop below because make_page hands it to the pages it
  // creates.
  context_.ui = &ui_;
  context_.owner = this;
  // This and the hint call below reach hint_, which is created after the pages, so a page must not
  // use them from its own constructor.
  context_.set_hint = [this](const QString& text) { set_hint(text); };
  context_.hint = [this] { return hint(); };
  context_.catalogue = &catalogue_;
  context_.program_dir = options_.program_dir;
  context_.added_sheet_piles = [this] { cmd_added_sheet_piles(); };
  // The address stays the same for the life of the window: New and Open change the contents of
  // data_ in place through AdoptProject rather than replacing the object.
  context_.project_data = [this] { return &data_; };

  stack_ = new QStackedWidget(this);
  for (int s = 1; s <= kScreenCount; ++s) {
    ScreenPage* page = make_page(s);
    // Screens are numbered from 1 and the array from 0, so screen 5 is pages_[4]. page() does the
    // same sum and checks the range.
    pages_[static_cast<std::size_t>(s - 1)] = page;
    stack_->addWidget(page);
  }
  // On a small screen (1366 x 768 with a task bar) the screens scroll inside the window
  // instead of pushing it past the screen's edge.
  auto* scroll = new QScrollArea(this);
  scroll->setObjectName(QStringLiteral("screen_scroll"));
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  scroll->setWidget(stack_);
  setCentralWidget(scroll);
  build_menus();
  build_toolbars();
  hint_ = new QLabel(this);
  hint_->setObjectName(QStringLiteral("stbPanel1"));
  statusBar()->addWidget(hint_, 1);
  progress_ = new QLabel(this);
  progress_->setObjectName(QStringLiteral("lblRunning"));
  QFont bold = progress_->font();
  bold.setBold(true);
  progress_->setFont(bold);
  // The window is disabled while the chain runs; the line that says so stays legible.
  QPalette line = progress_->palette();
  line.setColor(QPalette::Disabled, QPalette::WindowText, line.color(QPalette::Active, QPalette::WindowText));
  progress_->setPalette(line);
  progress_->setVisible(false);
  statusBar()->addPermanentWidget(progress_);
  set_title(title_);
  // The change mark is worked out a moment after the engineer stops typing or clicking,
  // not on every key.
  change_timer_ = new QTimer(this);
  // start() on a running timer begins the wait again, so a burst of events ends in one check:
  // releases at 0, 200 and 300 ms give a single refresh at about 700 ms.
  change_timer_->setSingleShot(true);
  change_timer_->setInterval(400);
  connect(change_timer_, &QTimer::timeout, this, &MainWindow::refresh_change_mark);
  // Installed on the application, so eventFilter sees the events of child widgets without each
  // page having to report its edits. It comes last, when the timer it starts exists.
  qApp->installEventFilter(this);
}

MainWindow::~MainWindow() = default;

void MainWindow::build_menus() {
  // The object name given here is what action() searches for. Passing this as the context object
  // ends the connection when the window is destroyed.
  auto add = [this](QMenu* menu, const char* name, const char* text,
                    const QKeySequence& key, auto slot) {
    QAction* a = menu->addAction(q(text));
    a->setObjectName(QString::fromLatin1(name));
    if (!key.isEmpty()) a->setShortcut(key);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  QMenu* file = menuBar()->addMenu(q("ファイル(&F)"));
  // New takes Ctrl+N; Ctrl+C stays Copy for the text boxes.
  add(file, "mnuNewFile", "新規作成(&N)", QKeySequence(Qt::CTRL | Qt::Key_N), [this] { cmd_new(); });
  add(file, "mnuOpen", "開く(&O)", QKeySequence(Qt::CTRL | Qt::Key_O), [this] { cmd_open(); });
  add(file, "mnuReWrite", "上書き保存(&S)", QKeySequence(Qt::CTRL | Qt::Key_S), [this] { cmd_save(); });
  add(file, "mnuReNameWrite", "名前を付けて保存(&A)", QKeySequence(), [this] { cmd_save_as(); });
  file->addSeparator();
  add(file, "mnuPrint", "印刷(&P)", QKeySequence(), [this] { cmd_print(); });
  recent_separator_ = file->addSeparator();
  recent_separator_->setObjectName(QStringLiteral("mnuRecentFile0"));
  recent_separator_->setVisible(false);
  // The entries are made once, hidden, and filled later by refresh_recent_menu, which walks
  // recent_actions_ up to kRecentFiles; the 4 here has to agree with that number. n is captured
  // from 1 because cmd_open_recent counts from 1.
  for (int n = 1; n <= 4; ++n) {
    QAction* a = file->addAction(QString());
    a->setObjectName(QStringLiteral("mnuRecentFile%1").arg(n));
    a->setVisible(false);
    connect(a, &QAction::triggered, this, [this, n] { cmd_open_recent(n); });
    recent_actions_[static_cast<std::size_t>(n - 1)] = a;
  }
  file->addSeparator();
  add(file, "mnuEnd", "ヌルダの終了(&X)", QKeySequence(), [this] { close(); });

  QMenu* input = menuBar()->addMenu(q("データ入力(&I)"));
  // These captions follow the positions of kToolbarScreenOrder, not the screen numbers. 上部工 is
  // second here, while its tip in build_toolbars is fifth because the tips are indexed by screen
  // number minus 1. A change of the order needs the captions moved with it.
  const char* const screen_items[] = {"基本条件(&A)", "上部工(&B)", "前面矢板(&C)", "タイ材(&D)",
                                      "杭条件(&E)", "土質条件(&F)", "模式図(&G)"};
  for (std::size_t i = 0; i < kToolbarScreenOrder.size(); ++i) {
    const QString key = screen_key(kToolbarScreenOrder[i]);
    QAction* a = input->addAction(q(screen_items[i]));
    a->setObjectName(QStringLiteral("mnuJoken%1").arg(i));
    connect(a, &QAction::triggered, this, [this, key] { switch_screen(key); });
  }
  QMenu* settings = menuBar()->addMenu(q("設定(&E)"));
  add(settings, "mnuNiniyaita", "任意矢板の追加(&A)", QKeySequence(),
      [this] { cmd_added_sheet_piles(); });
  QMenu* view = menuBar()->addMenu(q("画面操作(&D)"));
  // The view items send the same keys as the toolbar buttons, so menu and button take one path
  // through dispatch_toolbar_key.
  add(view, "mnuKakudai", "拡大(&B)", QKeySequence(), [this] { dispatch_toolbar_key(q("拡大")); });
  add(view, "mnuSyukusyou", "縮小(&S)", QKeySequence(), [this] { dispatch_toolbar_key(q("縮小")); });
  add(view, "mnuZenHyoji", "全体表示(&A)", QKeySequence(), [this] { dispatch_toolbar_key(q("全表示")); });
  add(view, "mnuSaihyoji", "再表示(&R)", QKeySequence(), [this] { dispatch_toolbar_key(q("再表示")); });
  QMenu* calc = menuBar()->addMenu(q("計算(&C)"));
  add(calc, "mnuRun", "実行(&R)", QKeySequence(Qt::Key_F5), [this] { cmd_run(); });
  QMenu* help = menuBar()->addMenu(q("ﾍﾙﾌﾟ(&H)"));
  add(help, "mnuTanahelp", "ヌルダのﾍﾙﾌﾟ(&T)", QKeySequence(), [this] { cmd_help(); });
  help->addSeparator();
  add(help, "mnuVer", "ﾊﾞｰｼﾞｮﾝ情報(&A)", QKeySequence(), [this] { cmd_version(); });
}

void MainWindow::build_toolbars() {
  toolbar1_ = addToolBar(QStringLiteral("Toolbar1"));
  toolbar1_->setObjectName(QStringLiteral("Toolbar1"));
  toolbar1_->setMovable(false);
  // Each text is both the label and the key that dispatch_toolbar_key compares. A label changed
  // here alone would leave a button that does nothing, as an unmatched key is ignored.
  const char* const keys1[] = {"新規", "開く", "上書き保存", "計算", "印刷",
                               "拡大", "縮小", "全表示", "再表示", "ヘルプ"};
  for (const char* k : keys1) {
    const QString key = q(k);
    QAction* a = toolbar1_->addAction(key);
    a->setData(key);
    // 拡大 and 縮小 stay pressed while their zoom is armed on a figure screen.
    if (key == q("拡大") || key == q("縮小")) a->setCheckable(true);
    connect(a, &QAction::triggered, this, [this, key] { dispatch_toolbar_key(key); });
  }
  addToolBarBreak();
  toolbar2_ = addToolBar(QStringLiteral("Toolbar2"));
  toolbar2_->setObjectName(QStringLiteral("Toolbar2"));
  toolbar2_->setMovable(false);
  screen_group_ = new QActionGroup(this);
  // Exclusive, so checking one screen button releases the one before it. switch_screen and
  // show_first_screen rely on this and check just the new button.
  screen_group_->setExclusive(true);
  const char* const tips[] = {"各種基本条件を入力します", "前面矢板に関するデータを入力します",
                              "タイ材・腹おこし材に関するデータを入力します",
                              "杭に関するデータを入力します", "上部工関するデータを入力します",
                              "土質定数を入力します", "検討模式図を表示します"};
  for (int s : kToolbarScreenOrder) {
    const QString key = screen_key(s);
    QAction* a = toolbar2_->addAction(key);
    a->setToolTip(q(tips[s - 1]));
    a->setData(key);
    a->setCheckable(true);
    screen_group_->addAction(a);
    connect(a, &QAction::triggered, this, [this, key] { switch_screen(key); });
  }
}

QList<QAction*> MainWindow::recent_actions() const {
  QList<QAction*> out;
  for (QAction* a : recent_actions_) out << a;
  return out;
}

// Gives null for a number outside 1 to kScreenCount; callers that pass current_screen_ test for
// it.
ScreenPage* MainWindow::page(int screen) const {
  if (screen < 1 || screen > kScreenCount) return nullptr;
  return pages_[static_cast<std::size_t>(screen - 1)];
}

QAction* MainWindow::action(const QString& object_name) const {
  return findChild<QAction*>(object_name);
}

void MainWindow::set_hint(const QString& text) { hint_->setText(text); }

QString MainWindow::hint() const { return hint_->text(); }

// For a new or just saved project: it drops the change mark along with setting the name. title_
// holds the bare name, and save_to copies it into last_title_, from which file names are built.
void MainWindow::set_title(const QString& title) {
  title_ = title;
  change_marked_ = false;
  setWindowTitle(q(kAppTitle) + QStringLiteral(" - ") + title_);
}

void MainWindow::refresh_change_mark() {
  // During a run the program folder belongs to the engines, and while a box or dialog
  // waits nothing is read from the screens: the mark waits.
  if (running_ || QApplication::activeModalWidget() || QApplication::activePopupWidget()) return;
  // A text still being typed is taken when its box is left (where a text that is not a
  // number is refused); reading it half-typed would refuse it under the engineer's hands.
  if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget());
      edit && edit->isModified() && !edit->isReadOnly()) {
    // No retry is set here: leaving the box sends a FocusOut, and eventFilter then starts the
    // timer again.
    return;
  }
  // An open cell editor of a grid, just opened by a double click or a click, stays open:
  // the store behind the mark would commit and close it.
  if (QWidget* focus = QApplication::focusWidget()) {
    // A cell editor is a descendant of its grid, so the search goes up through the parents. It
    // starts at the parent, not at the focused widget itself: a grid that has the focus but no
    // open editor does not hold the mark back.
    for (QWidget* w = focus->parentWidget(); w; w = w->parentWidget()) {
      if (qobject_cast<QAbstractItemView*>(w)) return;
    }
  }
  // With no snapshot there is nothing to compare, so the mark is taken off. The && also keeps
  // project_changed from writing its work files in that case.
  show_change_mark(platform::find_nocase(options_.program_dir, core::org_dat_name) &&
                   project_changed());
}

// The mark goes into the window title only and title_ stays without it; otherwise the mark could
// end up in a file name at the next save.
void MainWindow::show_change_mark(bool changed) {
  change_marked_ = changed;
  setWindowTitle(q(kAppTitle) + QStringLiteral(" - ") + title_ + (changed ? q(kChangedMark) : QString()));
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyRelease:
    case QEvent::MouseButtonRelease:
    case QEvent::Wheel:
    case QEvent::FocusOut: {
      // Anything typed or clicked in this window (its screens, menus and the editor)
      // may have changed the project; dialogs of their own report on closing.
      auto* widget = qobject_cast<QWidget*>(watched);
      // A dialog is a window of its own, so its events fail the test against this. The event is
      // only watched: it goes on to the base class and reaches its widget as usual.
      if (widget && widget->window() == this && change_timer_) change_timer_->start();
      break;
    }
    default: break;
  }
  return QMainWindow::eventFilter(watched, event);
}

void MainWindow::show_error(const QString& text, const QString& caption) {
  ui_.message_box(this, make_box(caption, text, BoxIcon::error));
}

fs::path MainWindow::work_file(const char* name) const {
  return platform::resolve_nocase(options_.program_dir, name);
}

// ---------------------------------------------------------------------------------------
// Start-up

bool MainWindow::start_up() {
  // One instance per program folder: the work files there belong to one window.
  lock_ = std::make_unique<platform::FolderLock>();
  // This comes before anything is read, removed or written in the folder, since the steps below
  // assume that no other window is at work there.
  const auto lock_state = lock_->take(options_.program_dir, kLockHolder);
  if (lock_state == platform::FolderLock::State::held_elsewhere) {
    // Another window owns the folder, or a command-line run is calculating in it.
    const std::string holder = lock_->holder();
    lock_.reset();
    // Lets closeEvent accept at once. Its usual check would write work files into the folder that
    // the other program holds.
    closing_allowed_ = true;
    // The holder and its process id, as the command-line run names them: the engineer
    // can find the window that holds the folder (or end a program that hangs).
    QString text = q(platform::lock_held_text(holder));
    // rfind with position 0 tests whether the text begins with kLockHolder, the name this window
    // passes to take. Such a holder is another window, so the box says first that the application
    // is already open.
    if (holder.rfind(kLockHolder, 0) == 0) {
      text = q("このアプリケーションはすでに開かれています。") + QChar('\n') + text;
    }
    ui_.message_box(this, make_box(q("ﾛｰﾄﾞｴﾗｰ"), text, BoxIcon::warning));
    return false;
  }
  // What a save or a program killed half-way through its writing left behind.
  if (lock_state == platform::FolderLock::State::taken) {
    // Done only with the lock in hand, because a temporary file found without it may be one that
    // another program is still writing.
    platform::remove_leftover_temp_files(options_.program_dir);
  }
  QDir::setCurrent(from_path(options_.program_dir));
  read_version_text();
  if (options_.show_splash) show_splash();
  refresh_recent_menu();
  // Needs recent_shown_, so the menu is refreshed first. The file dialogs then start in the folder
  // of the first recent file.
  last_folder_ = recent_shown_.isEmpty() ? QString() : GetFolderPath(recent_shown_.first());
  last_title_ = q(kUntitled);
  size_and_centre();
  load_catalogues();
  current_screen_ = 1;
  for (ScreenPage* p : pages_) p->reset_transient_state();
  set_title(q(kUntitled));
  // A snapshot left from the last session would make cmd_new compare it with the still empty
  // project and ask to save. With the file gone ask_save_before lets New go on without a question.
  if (auto org = platform::find_nocase(options_.program_dir, core::org_dat_name)) {
    std::error_code ec;
    fs::remove(*org, ec);
  }
  cmd_new();
  return true;
}

void MainWindow::read_version_text() {
  auto path = platform::find_nocase(options_.program_dir, kVersionFile);
  std::optional<std::vector<std::string>> lines;
  if (path) lines = platform::read_lines(*path);
  // A missing file and an unreadable one end here alike. The error is shown and start-up goes on
  // with an empty version text; a file that is readable but empty gives the empty text without a
  // message.
  if (!lines) {
    show_error(q(platform::with_read_refusal(std::string(kVersionFile) + "ファイルを開けません.", kVersionFile)));
    return;
  }
  version_text_ = lines->empty() ? QString() : q(platform::to_utf8(first_item(lines->front())));
}

void MainWindow::show_splash() {
  auto* splash = new SplashWindow(version_text_);
  splash->show();
  // repaint draws at once and processEvents handles what the window system has queued, so the
  // splash is drawn before the close that follows directly.
  splash->repaint();
  QApplication::processEvents();
  splash->close();
}

void MainWindow::size_and_centre() {
  // 12000 x 9000 twips, in whole pixels of this screen.
  QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  double dpi = s ? s->logicalDotsPerInchX() : 96.0;
  if (dpi <= 0) dpi = 96.0;
  // A twip is 1/1440 inch. At 96 dpi a pixel is 15 twips and the window becomes 800 x 600; at 120
  // dpi it is 12 twips and the window becomes 1000 x 750. The horizontal resolution serves for
  // both directions.
  const double twips_per_pixel = 1440.0 / dpi;
  resize(static_cast<int>(std::lround(12000.0 / twips_per_pixel)),
         static_cast<int>(std::lround(9000.0 / twips_per_pixel)));
  if (s) {
    QRect area = s->availableGeometry();
    move(area.center() - QPoint(width() / 2, height() / 2));
  }
}

void MainWindow::load_catalogues() {
  // Loaded once: a failed catalogue stays empty and is reported by its file name.
  for (int kind = 1; kind <= core::kTieKinds; ++kind) {
    core::LibraryResult r = core::LoadTaiZai(kind, options_.program_dir, catalogue_);
    if (!r.ok) show_error(q(r.message));
  }
  core::LibraryResult r = core::LoadHroks(options_.program_dir, catalogue_);
  if (!r.ok) show_error(q(r.message));
  // Comes after the loads, as the counts are taken from the catalogue they have filled.
  core::CopyCatalogueCounts(catalogue_, data_.catalogue);
}

// ---------------------------------------------------------------------------------------
// Recent files

void MainWindow::refresh_recent_menu() {
  QStringList entries = GetRecentFiles(*settings_);
  if (entries.isEmpty()) return;  // the menu stays as it is
  // The rest of the code counts in this shortened list: entry n of the menu is recent_shown_[n -
  // 1].
  recent_shown_ = entries.mid(0, kRecentFiles);
  recent_separator_->setVisible(true);
  for (int i = 0; i < kRecentFiles; ++i) {
    QAction* a = recent_actions_[static_cast<std::size_t>(i)];
    if (i < recent_shown_.size()) {
      QString text = recent_shown_[i];
      // A single & in a menu text marks the shortcut letter and is not shown, so "A&B.kq2" is
      // displayed from "A&&B.kq2". Only the copy in text is changed; recent_shown_ and the
      // action's data keep the real path.
      a->setText(text.replace(QLatin1Char('&'), QStringLiteral("&&")));
      a->setData(recent_shown_[i]);
      a->setVisible(true);
    } else {
      a->setVisible(false);
    }
  }
}

void MainWindow::UpdateFileMenu(const QString& path) {
  // A position of 0 is handed on as kRecentFiles, the last place of the menu. The menu is then
  // read back from the settings, so it shows what was stored.
  int position = OnRecentFilesList(recent_shown_, path);
  WriteRecentFiles(*settings_, path, position == 0 ? kRecentFiles : position);
  refresh_recent_menu();
}

// ---------------------------------------------------------------------------------------
// Screens

void MainWindow::store_current_screen() {
  if (ScreenPage* p = page(current_screen_)) p->store_to_data(data_);
}

ScreenPage* MainWindow::make_page(int screen) {
  switch (screen) {
    // The screens built so far replace their placeholders here.
    case 1: return new BasicConditionsPage(context_, stack_);
    case 2: return new FrontSheetPilePage(context_, stack_);
    case 3: return new TieMemberPage(context_, stack_);
    case 4: return new PileConditionsPage(context_, stack_);
    case 6: return new SoilConditionsPage(context_, stack_);
    case 5:
    case 7:
      // Screens 5 and 7 share one figure state. Whichever is made first creates it, and both pages
      // hold it through the shared pointer.
      if (!figures_) figures_ = std::make_shared<figures::FigureShared>(data_, context_);
      if (screen == 5) return new figures::SuperstructurePage(figures_, stack_);
      return new figures::SchematicPage(figures_, stack_);
    default: return new PlaceholderPage(screen, stack_);
  }
}

// Stores nothing from the page being left; that is the caller's task. switch_screen stores first,
// while New and Open must not: the old page would write the previous project's values over the one
// just read.
void MainWindow::Disp_Tab(const QString& key) {
  // An unknown key changes nothing (no screen hidden, the current one kept).
  const int n = screen_number(key);
  if (n == 0) return;
  ScreenPage* p = page(n);
  for (ScreenPage* other : pages_) {
    if (other != p) other->setEnabled(false);
  }
  p->setEnabled(true);
  stack_->setCurrentWidget(p);
  p->show_first_inner_tab();
  p->fill_from_data(data_);
  // Until this point store_current_screen would still read the page being left. It moves on once
  // the new page holds the values of data_.
  current_screen_ = n;
  p->inner_tab_rule(0);
  set_hint(QString());
}

void MainWindow::switch_screen(const QString& key) {
  if (running_) return;
  set_hint(QString());
  // The page is told that it is being left while it is still shown and enabled, and before its
  // values are stored, so whatever it settles there goes into data_.
  if (ScreenPage* p = page(current_screen_)) p->leave_screen();
  store_current_screen();
  QDir::setCurrent(from_path(options_.program_dir));
  // Written at each change of screen, after the store, so it holds the edits of the page just
  // left. A failure is reported but does not stop the switch.
  write_work_project(core::inpdata_bak_name);
  for (QAction* a : screen_group_->actions()) {
    // Needed when the change comes from the menu, where no button was pressed. setChecked sends
    // toggled, not triggered, so switch_screen is not called a second time.
    if (a->data().toString() == key) a->setChecked(true);
  }
  Disp_Tab(key);
  refresh_change_mark();
}

void MainWindow::show_first_screen() {
  const QString key = screen_key(1);
  for (QAction* a : screen_group_->actions()) {
    if (a->data().toString() == key && !a->isChecked()) a->setChecked(true);
  }
  Disp_Tab(key);
}

void MainWindow::dispatch_toolbar_key(const QString& key) {
  if (running_) return;
  if (key == q("新規")) {
    cmd_new();
  } else if (key == q("開く")) {
    cmd_open();
  } else if (key == q("上書き保存")) {
    cmd_save();
  } else if (key == q("計算")) {
    cmd_run();
  } else if (key == q("印刷")) {
    cmd_print();
  } else if (key == q("拡大") || key == q("縮小") || key == q("全表示") || key == q("再表示")) {
    // The condition above admits four keys, so what is left after the first three tests is 再表示.
    // The current page gets the command whichever screen is shown.
    ViewCommand c = key == q("拡大")   ? ViewCommand::zoom_in
                    : key == q("縮小") ? ViewCommand::zoom_out
                    : key == q("全表示") ? ViewCommand::whole
                                         : ViewCommand::redraw;
    if (ScreenPage* p = page(current_screen_)) p->view_command(c);
    // Only the figure screens zoom: elsewhere a zoom button springs back.
    if (current_screen_ != 5 && current_screen_ != 7) figures::SetZoomButtons(this, 0);
  } else if (key == q("ヘルプ")) {
    cmd_help();
  }
}

// ---------------------------------------------------------------------------------------
// Work files and the change check

bool MainWindow::write_work_project(const char* name) {
  core::ProjectWriteResult r =
      core::SaveFile(data_, work_file(name), core::FileLasting::work_file);
  if (!r.ok) show_error(q(r.message));
  return r.ok;
}

bool MainWindow::write_work_added(const char* name) {
  core::LibraryResult r =
      core::SaveAddYaita(work_file(name), data_.sheetPiles, core::FileLasting::work_file);
  if (!r.ok) show_error(q(r.message));
  return r.ok;
}

bool MainWindow::take_snapshots() {
  // The pair of files that project_changed compares against. They are written by the same
  // functions as the check files, so a difference in text comes from the data and not from how the
  // user's own file was laid out. If the first write fails the second is not tried.
  return write_work_project(core::org_dat_name) && write_work_added(core::org_kyt_name);
}

// Not a plain query: it stores the shown page into data_ and writes two work files. Callers must
// be at a point where the page may be read, which is why refresh_change_mark tests so much
// beforehand.
bool MainWindow::project_changed() {
  QDir::setCurrent(from_path(options_.program_dir));
  store_current_screen();
  bool written = write_work_project(core::inpdata_chk_name) &&
                 write_work_added(core::edt_kyt_dat_name);
  // When no comparison can be made the project counts as changed, so the engineer is asked about
  // saving rather than losing work without a word.
  if (!written) return true;
  // upgraded_ is needed because the snapshot is taken from data already brought up to date: right
  // after opening such a file both pairs are equal, yet the project differs from what is on disk.
  return core::text_files_differ(work_file(core::inpdata_chk_name), work_file(core::org_dat_name)) ||
         core::text_files_differ(work_file(core::edt_kyt_dat_name), work_file(core::org_kyt_name)) ||
         upgraded_;
}

bool MainWindow::check_slab_bottom() {
  BoxMessageSink sink(ui_, this);
  return core::CheckSlabBottom(data_, sink) == 0;
}

// True means that the caller may replace the project: nothing has changed, the answer was no, or
// yes led to a finished save. Cancel, a failed check, a cancelled dialog and a failed write all
// give false.
bool MainWindow::ask_save_before(const char* question) {
  if (!platform::find_nocase(options_.program_dir, core::org_dat_name)) return true;
  if (!project_changed()) return true;
  show_change_mark(true);
  BoxAnswer a = ui_.message_box(this, make_box(q(kSaveCaption), q(question), BoxIcon::information,
                                               BoxButtons::yes_no_cancel, BoxAnswer::no));
  if (a == BoxAnswer::cancel) return false;
  if (a == BoxAnswer::yes) return save_after_yes() == SaveOutcome::saved;
  return true;
}

SaveOutcome MainWindow::save_after_yes() {
  // Saving from the question requires this check to pass first. The Save commands themselves do
  // not run it.
  if (!check_slab_bottom()) return SaveOutcome::cancelled;
  if (project_path_ == q(kUntitled)) return cmd_save_as();
  return cmd_save();
}

// ---------------------------------------------------------------------------------------
// Project commands

void MainWindow::cmd_new() {
  if (running_) return;
  QDir::setCurrent(from_path(options_.program_dir));
  if (!ask_save_before(kNewQuestion)) return;
  fs::path tmpl = platform::resolve_nocase(options_.program_dir, kTemplateName);
  // Read into a separate result, so a template that cannot be read leaves data_, the title and the
  // snapshots as they were.
  core::ProjectReadResult read = core::OpenFile(tmpl, data_);
  if (!read.ok) {
    show_error(q(read.message), QString());
    return;
  }
  // Started afresh from the standard library, so the sections added to the previous project are
  // not carried into the new one. A failed load is reported and New goes on with what was read.
  core::SheetPileTable library;
  core::LibraryResult lib = core::LoadYaita(options_.program_dir, library);
  if (!lib.ok) show_error(q(lib.message));
  read.data.sheetPiles = std::move(library);
  // Copied out first, because read is moved from on the next line.
  const bool upgraded = read.upgraded;
  core::AdoptProject(data_, std::move(read));
  upgraded_ = upgraded;
  set_title(q(kUntitled));
  last_title_ = q(kUntitled);
  project_path_ = q(kUntitled);
  take_snapshots();
  current_screen_ = 1;
  for (ScreenPage* p : pages_) p->reset_transient_state();
  show_first_screen();
}

bool MainWindow::open_project_file(const QString& path, bool first_edition) {
  const QString title = GetFileTitle(path);
  const QString folder = GetFolderPath(path);
  // Everything is read into a fresh project first; the current one is replaced only
  // when the project file and its added sheet piles were read whole.
  core::ProjectReadResult read = core::OpenFile(to_path(path), data_);
  if (!read.ok) {
    show_error(q(read.message), QString());
    return false;
  }
  core::SheetPileTable library;
  core::LibraryResult lib = core::LoadYaita(options_.program_dir, library);
  if (!lib.ok) show_error(q(lib.message));
  // Puts the sections added for this project into the same table, after the standard ones. Unlike
  // a failed standard library, a failure here ends the opening: the project may refer to sections
  // that would be absent. data_ has not been touched yet.
  lib = core::LoadAddYaita(to_path(folder), title.toStdString(), library);
  if (!lib.ok) {
    show_error(q(lib.message));
    return false;
  }
  read.data.sheetPiles = std::move(library);
  // A mended reference makes the project differ from its file: it counts as changed.
  const bool upgraded = read.upgraded || !read.danglingReferences.empty();
  // The layout and the list of mended references are still needed after read has been moved into
  // data_, so they are copied here.
  const int layout = read.layoutState;
  const std::vector<std::string> dangling = read.danglingReferences;
  core::AdoptProject(data_, std::move(read));
  upgraded_ = upgraded;
  set_title(title);
  last_title_ = title;
  last_folder_ = folder;
  QDir::setCurrent(from_path(options_.program_dir));
  take_snapshots();
  // Converted after the snapshot: a converted project counts as changed until saved.
  const bool converted = core::NeedsConversionToSI(layout);
  // The order makes the change visible. The snapshot holds the values before conversion and data_
  // those after, so the next comparison finds a difference without upgraded_ being set.
  if (converted) core::ConvertToSI(data_);
  current_screen_ = 1;
  for (ScreenPage* p : pages_) {
    p->reset_transient_state();
    p->reset_edit_controls();
  }
  show_first_screen();
  UpdateFileMenu(path);
  // A first-edition file is never written over: Save makes a new file beside it.
  project_path_ = first_edition ? last_folder_ + last_title_ + QStringLiteral(".kq2") : path;
  // set_title took the mark off above. These two cases are known to be changed already, so the
  // mark is worked out now instead of waiting for the next key or click.
  if (upgraded || converted) refresh_change_mark();
  if (!dangling.empty()) {
    std::string text = "ファイルにない番号を参照している箇所があります。\n"
                       "次のとおり直して開きました。確認して保存してください。\n";
    for (const std::string& line : dangling) text += "\n" + line;
    ui_.message_box(this, make_box(QStringLiteral("警告"), q(text), BoxIcon::warning));
  }
  return true;
}

namespace {

// The extension that the open commands accept; empty for any other.
QString project_extension(const QString& path) {
  // The last four characters in upper case, so "a.Kq2" gives ".KQ2". The callers compare with
  // upper case, and on an empty result they return without opening anything or showing a message.
  QString ext = path.right(4).toUpper();
  if (ext == QStringLiteral(".KQ2") || ext == QStringLiteral(".KRQ")) return ext;
  return {};
}

}  // namespace

void MainWindow::cmd_open() {
  if (running_) return;
  QDir::setCurrent(from_path(options_.program_dir));
  // The question comes before the file dialog, so an engineer who answers cancel does not choose a
  // file in vain. Cancelling the dialog afterwards leaves the project open.
  if (!ask_save_before(kNewQuestion)) return;
  FileDialogRequest req;
  req.mode = FileDialogRequest::Mode::open;
  req.caption = q("開く");
  req.folder = last_folder_;
  req.file_name = last_title_;
  req.filter = q("ヌルダ (*.kq2);;ヌルダ (*.krq)");
  const QString path = ui_.file_dialog(this, req);
  if (path.isEmpty()) return;
  const QString ext = project_extension(path);
  if (ext.isEmpty()) return;
  open_project_file(path, ext == QStringLiteral(".KRQ"));
}

void MainWindow::cmd_open_recent(int entry) {
  if (running_) return;
  if (entry < 1 || entry > recent_shown_.size()) return;
  // A copy, not a reference: opening the file ends in UpdateFileMenu, which replaces recent_shown_
  // while the path is still in use.
  const QString path = recent_shown_[entry - 1];
  QDir::setCurrent(from_path(options_.program_dir));
  if (!ask_save_before(kNewQuestion)) return;
  const QString ext = project_extension(path);
  if (ext.isEmpty()) return;
  open_project_file(path, ext == QStringLiteral(".KRQ"));
}

SaveOutcome MainWindow::cmd_save() {
  if (running_) return SaveOutcome::cancelled;
  store_current_screen();
  // A project without a name, or whose file has since been moved or deleted, goes to the dialog
  // instead of being written to the old place.
  if (project_path_ == q(kUntitled) || !QFileInfo::exists(project_path_)) return cmd_save_as();
  return save_to(project_path_, false);
}

SaveOutcome MainWindow::cmd_save_as() {
  if (running_) return SaveOutcome::cancelled;
  store_current_screen();
  QString folder = last_folder_;
  QString name = last_title_;
  QString path;
  // Runs until there is a name to write to. A new name or yes leaves the loop, no opens the dialog
  // again with the folder and name just chosen, and an empty path or cancel gives up with nothing
  // written.
  for (;;) {
    FileDialogRequest req;
    req.mode = FileDialogRequest::Mode::save;
    req.caption = q("名前を付けて保存");
    req.folder = folder;
    req.file_name = name;
    req.filter = q("ヌルダ (*.kq2)");
    req.default_suffix = QStringLiteral("kq2");
    path = ui_.file_dialog(this, req);
    if (path.isEmpty()) return SaveOutcome::cancelled;
    // Added before the test for an existing file, so the overwrite question concerns the file that
    // will really be written: "a" is tested as "a.kq2". Any other suffix is kept.
    if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".kq2");
    if (!QFileInfo::exists(path)) break;
    const QString title = GetFileTitle(path);
    BoxAnswer a = ui_.message_box(
        this, make_box(q("名前を付けて保存"), q("既存の ") + title + q(".kq2") + q(" に上書きしますか？"),
                       BoxIcon::warning, BoxButtons::yes_no_cancel, BoxAnswer::yes));
    if (a == BoxAnswer::yes) break;
    if (a == BoxAnswer::cancel) return SaveOutcome::cancelled;
    folder = GetFolderPath(path);
    name = title + QStringLiteral(".kq2");
  }
  return save_to(path, true);
}

SaveOutcome MainWindow::save_to(const QString& path, bool save_as) {
  core::ProjectWriteResult w = core::SaveFile(data_, to_path(path));
  if (!w.ok) {
    show_error(q(w.message));
    return SaveOutcome::failed;
  }
  // Title, folder and path change only after the project file was written, so a failed Save As
  // leaves the window on the old file. They are set before the next step because the name of the
  // added sheet piles file is built from them.
  if (save_as) {
    set_title(GetFileTitle(path));
    last_title_ = title_;
    last_folder_ = GetFolderPath(path);
    project_path_ = path;
  }
  // The added sheet piles lie beside the project under the same title: "C:/w/a.kq2" goes with
  // "C:/w/a.KYT".
  const fs::path kyt = platform::resolve_nocase(
      to_path(last_folder_.isEmpty() ? QStringLiteral(".") : last_folder_),
      (last_title_ + QStringLiteral(".KYT")).toStdString());
  core::LibraryResult lib = core::SaveAddYaita(kyt, data_.sheetPiles);
  if (!lib.ok) {
    show_error(q(lib.message));
    // The project file is already written here, but the snapshots are not renewed, so edits made
    // since the last ones still count as changed and the caller learns that the save is
    // incomplete.
    return SaveOutcome::failed;
  }
  QDir::setCurrent(from_path(options_.program_dir));
  take_snapshots();
  if (save_as) UpdateFileMenu(path);
  // The file now holds the upgraded data. Left set, this flag would make project_changed report a
  // change however often the project was saved.
  upgraded_ = false;
  set_title(title_);  // saved: the change mark goes
  return SaveOutcome::saved;
}

// ---------------------------------------------------------------------------------------
// Help, version, added sheet piles

void MainWindow::cmd_help() {
  const fs::path folder = options_.program_dir / kHelpFolder;
  // Tested before the window is made, so a missing page gives a message and no empty help window.
  if (!platform::can_read(folder / kHelpFirstPage)) {
    show_error(from_path(folder / kHelpFirstPage) + q("ファイルを開けません.") +
               q(platform::with_read_refusal("", kHelpFirstPage)));
    return;
  }
  // The help window deletes itself when it is closed, so help_ has to be a pointer that turns null
  // by then. One that is still open is shown again and brought to the front.
  if (!help_) help_ = new HelpWindow(folder, this);
  help_->show();
  help_->raise();
}

void MainWindow::cmd_version() {
  AboutDialog dlg(version_text_, this);
  ui_.exec_dialog(dlg);
}

void MainWindow::cmd_added_sheet_piles() {
  if (running_) return;
  // What is typed on the shown screen is kept: the screen is filled again afterwards.
  store_current_screen();
  SheetPileDialog dlg(data_.sheetPiles, options_.program_dir, ui_, this);
  ui_.exec_dialog(dlg);
  // A number that no added section carries any more selects nothing; were it kept, a
  // section numbered with it later would be selected without the engineer's choice.
  screens::drop_missing_added_numbers(data_.sheetPiles, data_.sheetPile);
  // Screen 2 is brought up to date even when another screen is shown. Its list is refilled before
  // its fields, so that the selection is set against the new rows and not the old ones.
  if (ScreenPage* p = page(2)) {
    p->refill_sheet_pile_list(data_);
    p->fill_from_data(data_);
  }
  refresh_change_mark();
}

// ---------------------------------------------------------------------------------------
// Closing

void MainWindow::closeEvent(QCloseEvent* event) {
  if (closing_allowed_) {
    event->accept();
    return;
  }
  // Closing is refused outright during a run, without a question; the checks below would write to
  // the program folder while the run is using it.
  if (running_) {
    event->ignore();
    return;
  }
  bool close_now = true;
  // This asks with its own text and, unlike ask_save_before, does not first look for a snapshot.
  // No closes without saving, since close_now stays true.
  if (project_changed()) {
    show_change_mark(true);
    BoxAnswer a = ui_.message_box(
        this, make_box(q(kSaveCaption), q(core::save_question_text), BoxIcon::information,
                       BoxButtons::yes_no_cancel, BoxAnswer::no));
    if (a == BoxAnswer::cancel) {
      close_now = false;
    } else if (a == BoxAnswer::yes) {
      // A save that did not happen (a cancelled dialog, a failed check or write) keeps
      // the window open with the project in it.
      close_now = save_after_yes() == SaveOutcome::saved;
    }
  }
  if (!close_now) {
    event->ignore();
    return;
  }
  // Help is a separate window, so it is closed here explicitly, and only once it is certain that
  // the main window will close.
  if (help_) help_->close();
  event->accept();
}

}  // namespace krq::win
