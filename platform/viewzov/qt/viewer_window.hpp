// The viewer's window: the chapter titles on the left, one page at a time on the right,
// page keys, zoom, "PDF出力" and "印刷" through the one page painter.
#pragma once

#include <QMainWindow>
#include <functional>

#include "krq/viewzov/layout.hpp"

class QDialog;
class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;
class QPrinter;
class QScrollArea;

namespace krq::viewzov {

// What the window asks of its surroundings; tests answer instead of a person.
struct ViewerHooks {
  // A message box: caption and text; warning false for an error box.
  std::function<void(const QString& caption, const QString& text, bool warning)> box;
  // A notice that something was done (the PDF file written): caption and text.
  std::function<void(const QString& caption, const QString& text)> info;
  // The file to write the PDF to; empty: cancelled.
  std::function<QString()> pdf_path;
  // Called once the window is shown (a test drives it from here).
  std::function<void(class ViewerWindow&)> on_shown;
};

class PageView;

// The file dialog of "PDF出力": the program's own dialog, not the platform's, so that its
// labels and its question before an existing file is replaced come in the language of
// the installed translator (install_japanese_texts). Empty when cancelled.
QString choose_pdf_file(QWidget* owner);

// The window's first size: 1060 x 900 where the screen has room for it, else what the
// available part of the screen holds with the window frame around it.
QSize first_window_size(const QRect& available);

class ViewerWindow : public QMainWindow {
  Q_OBJECT
 public:
  ViewerWindow(Document doc, ViewerHooks hooks, QWidget* parent = nullptr);

  const Document& document() const { return doc_; }
  int page() const { return page_; }
  double zoom() const { return zoom_; }
  QListWidget* chapter_list() const { return chapters_; }
  // The "注意 n 件" button of the status bar; null when the report has no notice.
  QPushButton* notice_button() const { return notice_button_; }
  // Opens (or raises) the list of the notices: chapter, page, form or figure and what was
  // found, one row a notice; clicking a row goes to its page. Returns the list's table.
  QTableWidget* show_notices();
  QDialog* notice_list() const { return notice_list_; }

  void go_to(int page);
  void next_page() { go_to(page_ + 1); }
  void previous_page() { go_to(page_ - 1); }
  void chapter_start();
  void set_zoom(double zoom);
  // Writes the whole report to the file the engineer chooses, under the busy cursor with
  // a line that says so, and says which file was written.
  bool save_pdf();
  // The print dialog, then print_to on the printer chosen.
  void print();
  // Pages from to `to` (1-based, both included) on an A4 printer; false when the printer
  // cannot start.
  bool print_to(QPrinter& printer, int from, int to);
  // The status bar's text: the page and zoom, or what the window is doing.
  QString status_text() const;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  Document doc_;
  ViewerHooks hooks_;
  int page_ = 0;
  double zoom_ = 1.0;
  QListWidget* chapters_ = nullptr;
  PageView* view_ = nullptr;
  QScrollArea* scroll_ = nullptr;
  QLabel* status_ = nullptr;
  QPushButton* notice_button_ = nullptr;
  QDialog* notice_list_ = nullptr;
  QTableWidget* notice_table_ = nullptr;
  void update_status();
};

}  // namespace krq::viewzov
