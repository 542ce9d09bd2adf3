/*
 * Shows a laid-out report one page at a time and passes its pages on to a PDF file or a printer.
 * The page number changes only in go_to, where the keys, toolbar buttons, chapter list and notice
 * table all lead; it clamps the number, repaints the view, moves the chapter selection and
 * refreshes the status line. Zooming redraws the same page at another scale. Saving and printing
 * work from the window's own document, and a scoped guard lends them the status line and cursor
 * while they run.
 */
#include "viewer_window.hpp"

#include <QAction>
#include <QApplication>
#include <QStyle>
#include <QDialog>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>

#include <algorithm>
#include <cmath>

#include "krq/platform/cp932.hpp"
#include "page_painter.hpp"

namespace krq::viewzov {

namespace {
// Screen millimetres at zoom 1: about 96 dots an inch.
constexpr double screen_px_per_mm = 96.0 / 25.4;
}  // namespace

class PageView : public QWidget {
 public:
  PageView(const Document& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setAutoFillBackground(false);
  }
  void show_page(int page, double zoom) {
    page_ = page;
    zoom_ = zoom;
    // The size follows the zoom, so the scroll area sees how far the page reaches. A length of 210
    // mm at zoom 1 gives 210 * 96 / 25.4 = 793.7, rounded to 794 pixels.
    setFixedSize(static_cast<int>(std::lround(page_width_mm * px_per_mm())),
                 static_cast<int>(std::lround(page_height_mm * px_per_mm())));
    // Turning a page at the same zoom leaves the size unchanged, and then only this call brings a
    // repaint.
    update();
  }
  double px_per_mm() const { return screen_px_per_mm * zoom_; }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    // The paper itself: paint_page draws on top of this white.
    p.fillRect(rect(), Qt::white);
    paint_page(p, doc_, page_, px_per_mm());
  }

 private:
  const Document& doc_;
  int page_ = 0;
  double zoom_ = 1.0;
};

ViewerWindow::ViewerWindow(Document doc, ViewerHooks hooks, QWidget* parent)
    : QMainWindow(parent), doc_(std::move(doc)), hooks_(std::move(hooks)) {
  setWindowTitle(QStringLiteral("VIEWZOV"));
  // Hooks left empty by the caller get real dialogs here, so later code calls them untested;
  // calling an empty std::function would throw. on_shown gets no default, as this class never
  // calls it.
  if (!hooks_.box) {
    hooks_.box = [this](const QString& caption, const QString& text, bool warning) {
      if (warning) QMessageBox::warning(this, caption, text);
      else QMessageBox::critical(this, caption, text);
    };
  }
  if (!hooks_.info) {
    hooks_.info = [this](const QString& caption, const QString& text) {
      QMessageBox::information(this, caption, text);
    };
  }
  if (!hooks_.pdf_path) hooks_.pdf_path = [this] { return choose_pdf_file(this); };

  chapters_ = new QListWidget(this);
  for (const ChapterInfo& c : doc_.chapters) {
    // Constructing an item with the list as parent appends it, so the row number equals the index
    // in doc_.chapters. go_to and the row handler below both rely on that.
    auto* item = new QListWidgetItem(QString::fromStdString(c.title), chapters_);
    item->setToolTip(item->text());
  }
  // Without focus the list cannot take the arrow, Home and End keys, which keyPressEvent uses to
  // turn pages. The scroll area and the notice button give up focus likewise.
  chapters_->setFocusPolicy(Qt::NoFocus);
  // The list is as wide as its longest chapter name, so that every name is read whole.
  const int names = chapters_->sizeHintForColumn(0) + 2 * chapters_->frameWidth() +
                    chapters_->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 8;
  connect(chapters_, &QListWidget::currentRowChanged, this, [this](int row) {
    // Qt reports row -1 when no row is current.
    if (row < 0 || row >= static_cast<int>(doc_.chapters.size())) return;
    const ChapterInfo& c = doc_.chapters[static_cast<std::size_t>(row)];
    // A row whose chapter already holds the current page causes no jump, so a page in the middle
    // of a chapter is not thrown back to its start.
    if (doc_.pages[static_cast<std::size_t>(page_)].chapter != row) go_to(c.first_page);
  });

  // The view keeps a reference, so it must be given the member doc_, not the parameter doc, which
  // is moved from and ends with the constructor.
  view_ = new PageView(doc_, this);
  scroll_ = new QScrollArea(this);
  scroll_->setWidget(view_);
  scroll_->setAlignment(Qt::AlignHCenter);
  scroll_->setBackgroundRole(QPalette::Dark);
  scroll_->setFocusPolicy(Qt::NoFocus);

  auto* split = new QSplitter(this);
  split->addWidget(chapters_);
  split->addWidget(scroll_);
  // Extra width goes to the page; the chapter list keeps its own when the window grows.
  split->setStretchFactor(1, 1);
  split->setSizes({std::max(220, names), 820});
  setCentralWidget(split);

  auto* bar = addToolBar(QStringLiteral("ページ"));
  // The button text doubles as the object name, by which an action can be looked up. An empty key
  // sequence means no shortcut.
  auto add = [&](const QString& text, const QKeySequence& key, auto slot) {
    QAction* a = bar->addAction(text);
    if (!key.isEmpty()) a->setShortcut(key);
    a->setObjectName(text);
    connect(a, &QAction::triggered, this, slot);
    return a;
  };
  add(QStringLiteral("前ページ"), QKeySequence(), [this] { previous_page(); });
  add(QStringLiteral("次ページ"), QKeySequence(), [this] { next_page(); });
  add(QStringLiteral("章の先頭"), QKeySequence(), [this] { chapter_start(); });
  bar->addSeparator();
  // Steps multiply, and set_zoom caps them: six steps from 1.0 give about 3.81, the seventh is
  // held at 4.0, and one step back from there gives 3.2.
  add(QStringLiteral("拡大"), QKeySequence(QKeySequence::ZoomIn), [this] { set_zoom(zoom_ * 1.25); });
  add(QStringLiteral("縮小"), QKeySequence(QKeySequence::ZoomOut), [this] { set_zoom(zoom_ / 1.25); });
  bar->addSeparator();
  add(QStringLiteral("PDF出力"), QKeySequence(), [this] { save_pdf(); });
  add(QStringLiteral("印刷"), QKeySequence(QKeySequence::Print), [this] { print(); });
  bar->addSeparator();
  add(QStringLiteral("閉じる"), QKeySequence(), [this] { close(); });

  status_ = new QLabel(this);
  statusBar()->addWidget(status_);
  if (!doc_.notices.empty()) {
    notice_button_ = new QPushButton(QStringLiteral("注意 %1 件").arg(doc_.notices.size()), this);
    notice_button_->setFlat(true);
    notice_button_->setFocusPolicy(Qt::NoFocus);
    notice_button_->setToolTip(QStringLiteral("注意の一覧を開く"));
    connect(notice_button_, &QPushButton::clicked, this, [this] { show_notices(); });
    statusBar()->addPermanentWidget(notice_button_);
  }
  // Falls back to the primary screen, and to a fixed size when there is no screen at all.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  resize(screen ? first_window_size(screen->availableGeometry()) : QSize(1060, 900));
  // Must stay last, since go_to uses the view, the chapter list and the status label. It also
  // writes the first status text.
  go_to(0);
}

QString choose_pdf_file(QWidget* owner) {
  QFileDialog dialog(owner, QStringLiteral("PDF出力"));
  dialog.setObjectName(QStringLiteral("pdf_file_dialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog, true);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("PDFファイル (*.pdf)"));
  // A name typed without an ending gets one: "out" is returned as "out.pdf".
  dialog.setDefaultSuffix(QStringLiteral("pdf"));
  dialog.selectFile(QStringLiteral("report.pdf"));
  if (dialog.exec() != QDialog::Accepted) return {};
  const QStringList files = dialog.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

QSize first_window_size(const QRect& available) {
  // Room for the title bar and the frame, which resize() does not count.
  constexpr int frame_width = 16, frame_height = 40;
  // An available area of 1024 x 768 gives 1008 x 728, and 1920 x 1080 gives the full 1060 x 900.
  // The lower bound of 1 keeps the size positive on a tiny area.
  return {std::max(1, std::min(1060, available.width() - frame_width)),
          std::max(1, std::min(900, available.height() - frame_height))};
}

namespace {

// The chapter a notice belongs to: that of its page, else the chapter file it names.
int notice_chapter(const Document& doc, const Notice& n) {
  // The range test guards the index: a notice without a page carries a negative number and falls
  // through to the file name.
  if (n.page >= 0 && n.page < static_cast<int>(doc.pages.size())) {
    return doc.pages[static_cast<std::size_t>(n.page)].chapter;
  }
  for (std::size_t c = 0; c < doc.chapters.size(); ++c) {
    if (doc.chapters[c].file == n.file) return static_cast<int>(c);
  }
  // No chapter matches; the caller then shows the file name in place of a title.
  return -1;
}

}  // namespace

// The dialog is built on the first call and reused afterwards, which suffices because doc_ does
// not change once the window exists. It is shown without blocking, so the pages can be turned
// while it is open.
QTableWidget* ViewerWindow::show_notices() {
  if (!notice_list_) {
    notice_list_ = new QDialog(this);
    notice_list_->setWindowTitle(QStringLiteral("注意 %1 件").arg(doc_.notices.size()));
    notice_table_ = new QTableWidget(static_cast<int>(doc_.notices.size()), 4, notice_list_);
    notice_table_->setHorizontalHeaderLabels(
        {QStringLiteral("章"), QStringLiteral("ページ"), QStringLiteral("様式・図"),
         QStringLiteral("内容")});
    notice_table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    notice_table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    notice_table_->setSelectionMode(QAbstractItemView::SingleSelection);
    notice_table_->verticalHeader()->setVisible(false);
    notice_table_->horizontalHeader()->setStretchLastSection(true);
    for (std::size_t i = 0; i < doc_.notices.size(); ++i) {
      const Notice& n = doc_.notices[i];
      const int row = static_cast<int>(i);
      const int chapter = notice_chapter(doc_, n);
      const QString title =
          chapter >= 0
              ? QString::fromStdString(doc_.chapters[static_cast<std::size_t>(chapter)].title)
              : QString::fromStdString(platform::to_utf8(n.file));
      // The cell shows the page counted from 1 but stores the index counted from 0: index 4 reads
      // "5". A notice without a page shows an empty cell and stores its negative number, which the
      // click handler ignores.
      auto* page = new QTableWidgetItem(n.page >= 0 ? QString::number(n.page + 1) : QString());
      page->setData(Qt::UserRole, n.page);
      page->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      notice_table_->setItem(row, 0, new QTableWidgetItem(title));
      notice_table_->setItem(row, 1, page);
      notice_table_->setItem(row, 2,
                             new QTableWidgetItem(QString::fromStdString(platform::to_utf8(n.name))));
      notice_table_->setItem(row, 3, new QTableWidgetItem(QString::fromStdString(n.text)));
    }
    notice_table_->resizeColumnsToContents();
    // Whichever column is clicked, the target is read from the page cell in column 1.
    connect(notice_table_, &QTableWidget::cellClicked, this, [this](int row, int) {
      const QTableWidgetItem* item = notice_table_->item(row, 1);
      const int page = item ? item->data(Qt::UserRole).toInt() : -1;
      if (page >= 0) go_to(page);
    });
    auto* layout = new QVBoxLayout(notice_list_);
    layout->addWidget(notice_table_);
    notice_list_->resize(900, 360);
  }
  notice_list_->show();
  notice_list_->raise();
  return notice_table_;
}

void ViewerWindow::go_to(int page) {
  if (doc_.pages.empty()) return;
  // Clamping lets callers step past either end: with 12 pages, next_page on index 11 asks for 12
  // and stays on 11.
  page_ = std::clamp(page, 0, static_cast<int>(doc_.pages.size()) - 1);
  view_->show_page(page_, zoom_);
  const int chapter = doc_.pages[static_cast<std::size_t>(page_)].chapter;
  if (chapters_->currentRow() != chapter) {
    // Signals are blocked so that the selection following the page is not taken for a choice of
    // chapter by the user.
    const QSignalBlocker block(chapters_);
    chapters_->setCurrentRow(chapter);
  }
  update_status();
}

void ViewerWindow::chapter_start() {
  if (doc_.pages.empty()) return;
  const int chapter = doc_.pages[static_cast<std::size_t>(page_)].chapter;
  go_to(doc_.chapters[static_cast<std::size_t>(chapter)].first_page);
}

void ViewerWindow::set_zoom(double zoom) {
  zoom_ = std::clamp(zoom, 0.25, 4.0);
  // Goes straight to the view, as neither page nor chapter changes.
  view_->show_page(page_, zoom_);
  update_status();
}

void ViewerWindow::update_status() {
  // The page is shown counted from 1 and the zoom as a whole percentage: 1.5625 reads 156%.
  status_->setText(QStringLiteral("ページ %1 / %2    %3%")
                       .arg(page_ + 1)
                       .arg(doc_.pages.size())
                       .arg(std::lround(zoom_ * 100)));
}

QString ViewerWindow::status_text() const { return status_->text(); }

namespace {

// The busy cursor and a line in the status bar while the window writes or prints; both go
// when it ends, however it ends.
class BusyLine {
 public:
  BusyLine(QLabel* status, const QString& text) : status_(status), before_(status->text()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    status_->setText(text);
    // Paints at once: the work that follows keeps the event loop from running, so an ordinary
    // update would appear only after it.
    status_->repaint();
  }
  ~BusyLine() {
    // Puts back the text saved before the constructor replaced it. Override cursors form a stack,
    // so each one set needs exactly one restore.
    status_->setText(before_);
    QApplication::restoreOverrideCursor();
  }

 private:
  QLabel* status_;
  QString before_;
};

}  // namespace

bool ViewerWindow::save_pdf() {
  // Refused before a file name is asked for. A cancelled choice below also returns false, but
  // without a message.
  if (!doc_.sound()) {
    hooks_.box(QStringLiteral("ERROR"),
               QStringLiteral("(ERROR)-帳票データに誤りがあるため, PDFファイルは作成しません."),
               false);
    return false;
  }
  const QString path = hooks_.pdf_path();
  if (path.isEmpty()) return false;
  bool written = false;
  {
    // The inner block ends the guard before any message box opens, so the box does not appear
    // under the busy cursor.
    BusyLine busy(status_, QStringLiteral("PDFファイル(%1)を出力しています...").arg(path));
    written = write_pdf(doc_, path);
  }
  if (!written) {
    hooks_.box(QStringLiteral("ERROR"),
               QStringLiteral("(ERROR)-PDFファイル(%1)が作成できません.").arg(path), false);
    return false;
  }
  hooks_.info(QStringLiteral("PDF出力"),
              QStringLiteral("PDFファイル(%1)を出力しました. (%2ページ)").arg(path).arg(doc_.pages.size()));
  return true;
}

void ViewerWindow::print() {
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(true);
  printer.setFromTo(1, static_cast<int>(doc_.pages.size()));
  QPrintDialog dialog(&printer, this);
  dialog.setMinMax(1, static_cast<int>(doc_.pages.size()));
  if (dialog.exec() != QDialog::Accepted) return;
  int from = 1, to = static_cast<int>(doc_.pages.size());
  // The whole report is the default. With 12 pages, a chosen range of 5 to 20 prints 5 to 12, and
  // the current page alone sets both ends to page_ + 1.
  if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
    from = printer.fromPage();
    to = std::min(to, printer.toPage());
  } else if (printer.printRange() == QPrinter::CurrentPage) {
    from = to = page_ + 1;
  }
  bool printed = false;
  {
    BusyLine busy(status_, QStringLiteral("印刷しています... (%1～%2ページ)").arg(from).arg(to));
    printed = print_to(printer, from, to);
  }
  if (!printed) {
    hooks_.box(QStringLiteral("ERROR"), QStringLiteral("(ERROR)-印刷を開始できません."), false);
  }
}

bool ViewerWindow::print_to(QPrinter& printer, int from, int to) {
  // Set again because the dialog may have changed the layout, and before begin, so that the first
  // page has it too. Full page puts the origin at the paper's corner instead of the printer's
  // margin.
  printer.setPageSize(QPageSize(QPageSize::A4));
  printer.setPageOrientation(QPageLayout::Portrait);
  printer.setFullPage(true);
  from = std::max(from, 1);
  to = std::min(to, static_cast<int>(doc_.pages.size()));
  QPainter p;
  if (!p.begin(&printer)) return false;
  // Dots per millimetre of this device: 600 dots an inch give about 23.6.
  const double px_per_mm = printer.resolution() / 25.4;
  for (int i = from; i <= to; ++i) {
    // begin has already opened the first page, so a new one is started only between pages.
    if (i > from) printer.newPage();
    paint_page(p, doc_, i - 1, px_per_mm);
  }
  return p.end();
}

void ViewerWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_PageDown:
    case Qt::Key_Right:
    case Qt::Key_Space:
      next_page();
      return;
    case Qt::Key_PageUp:
    case Qt::Key_Left:
    case Qt::Key_Backspace:
      previous_page();
      return;
    case Qt::Key_Home:
      go_to(0);
      return;
    case Qt::Key_End:
      go_to(static_cast<int>(doc_.pages.size()) - 1);
      return;
    default:
      // Keys not used for paging keep their usual handling in the base class.
      QMainWindow::keyPressEvent(event);
  }
}

}  // namespace krq::viewzov
