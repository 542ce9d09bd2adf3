// From a line of the one list of problems to the place it names: its screen, on that
// screen the inner tab, the grid row and column, or the box of the field, in view with
// the focus. A line reads "<screen> [<table>] [<n>行目 | 第<n>層 | 第<n>列]: <field> ...".
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTabWidget>

#include "krq/screens/controls.hpp"
#include "krq/screens/input_grid.hpp"
#include "krq/win/main_window.hpp"

namespace krq::win {

namespace {

// Every tab between the window and the widget shows the page that holds it.
void reveal(QWidget* w) {
  for (QWidget* x = w; x; x = x->parentWidget()) {
    auto* stack = qobject_cast<QStackedWidget*>(x->parentWidget());
    if (!stack) continue;
    if (auto* tabs = qobject_cast<QTabWidget*>(stack->parentWidget())) tabs->setCurrentWidget(x);
  }
}

// A caption without its unit and blanks: "層上限の標高(m)" → "層上限の標高".
QString bare(QString caption) {
  caption = caption.simplified();
  const int unit = caption.indexOf(QLatin1Char('('));
  if (unit > 0) caption.truncate(unit);
  caption.remove(QLatin1Char(' '));
  return caption;
}

}  // namespace

bool MainWindow::go_to_problem(const QString& line) {
  int screen = 0;
  for (int k = 1; k <= kScreenCount; ++k) {
    if (line.startsWith(screen_key(k))) screen = k;
  }
  if (screen == 0) return false;
  activateWindow();
  switch_screen(screen_key(screen));
  ScreenPage* p = page(screen);
  if (!p || current_screen_ != screen) return false;
  const int colon = line.indexOf(QStringLiteral(": "));
  const QString place = colon >= 0 ? line.left(colon) : line;
  const QString what = colon >= 0 ? line.mid(colon + 2) : QString();
  QString compact_what = what;
  compact_what.remove(QLatin1Char(' '));

  // A row of a grid: the grid whose name the line begins with, the column whose caption
  // the field begins with.
  static const QRegularExpression row_rx(QStringLiteral("(\\d+)行目|第(\\d+)[層列]"));
  const QRegularExpressionMatch m = row_rx.match(place);
  if (m.hasMatch()) {
    const int row = (m.captured(1).isEmpty() ? m.captured(2) : m.captured(1)).toInt();
    InputGrid* grid = nullptr;
    for (InputGrid* g : p->findChildren<InputGrid*>()) {
      if (g->grid_name().isEmpty() || !place.startsWith(g->grid_name())) continue;
      if (!grid || g->grid_name().size() > grid->grid_name().size()) grid = g;
    }
    if (grid && row >= 1 && row <= grid->grid_model()->rowCount()) {
      int column = 1;
      int best = 0;
      for (int c = 1; c < grid->grid_model()->columnCount(); ++c) {
        if (grid->isColumnHidden(c)) continue;
        const QString head = bare(grid->grid_model()->column(c).header);
        if (!head.isEmpty() && compact_what.startsWith(head) && head.size() > best) {
          best = static_cast<int>(head.size());
          column = c;
        }
      }
      reveal(grid);
      grid->setFocus(Qt::OtherFocusReason);
      grid->setCurrentIndex(grid->grid_model()->index(row - 1, column));
      grid->scrollTo(grid->currentIndex());
      return true;
    }
  }

  // A box: the one whose caption the field begins with or the line names in 「」.
  NumberBox* box = nullptr;
  int best = 0;
  for (NumberBox* b : p->findChildren<NumberBox*>()) {
    QString name = b->field_name();
    name.remove(QStringLiteral("「")).remove(QStringLiteral("」"));
    const QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // The caption without its group, and with it.
    QStringList candidates{bare(name)};
    if (words.size() > 1) candidates << bare(words.mid(1).join(QLatin1Char(' ')));
    for (const QString& c : candidates) {
      if (c.isEmpty() || c.size() <= best) continue;
      if (compact_what.startsWith(c) || line.contains(QStringLiteral("「") + c + QStringLiteral("」"))) {
        best = static_cast<int>(c.size());
        box = b;
      }
    }
  }
  if (!box) return true;  // the screen at least
  reveal(box);
  box->setFocus(Qt::OtherFocusReason);
  box->selectAll();
  return true;
}

}  // namespace krq::win
