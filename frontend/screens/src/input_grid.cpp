/*
 * Provides the editable table behind the input pages: a model of text cells with optional exact
 * numbers, a delegate that supplies the editors, and the view that callers use. Callers count rows
 * with the header included, while the model counts data rows from 0, so the view shifts by
 * fixed_rows(). A typed text goes from the delegate to the model, which stores it or refuses it by
 * signal; the view then reports the refusal and keeps Enter from moving on. Setting a size
 * discards columns, cells, lock rules and the row mark, so the size comes before the rest of the
 * setup.
 */
#include "krq/screens/input_grid.hpp"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <cmath>

#include "krq/core/number_text.hpp"
#include "krq/screens/screen_page.hpp"

namespace krq::win {

// ---------------------------------------------------------------------------------------
// Model

int InputGridModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

// The table is flat: a cell has no children, so a valid parent gets 0 here and in rowCount.
int InputGridModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

// The number column is locked throughout. Elsewhere one matching rule is enough, and the source
// cell's text must equal the rule's text exactly. The answer follows the current text, so choosing
// another list entry locks or opens cells at once.
bool InputGridModel::locked(int row, int column) const {
  if (column == 0) return true;
  for (const LockRule& rule : locks_) {
    if (rule.target == column && cell(row, rule.source).text == rule.text) return true;
  }
  return false;
}

// Display and editing share the same text, so an editor opens with the rounded number as shown,
// not with the exact value behind it.
QVariant InputGridModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const Cell& c = cell(index.row(), index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole: return c.text;
    case Qt::TextAlignmentRole: {
      const Column& col = column(index.column());
      if (index.column() == 0) return int(Qt::AlignCenter);
      // A column format means numbers, which line up at the right; list and text columns stay
      // left.
      if (!col.format.isEmpty()) return int(Qt::AlignRight | Qt::AlignVCenter);
      return int(Qt::AlignLeft | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
      // The mark is tested first, because the plain button colour of the number column would hide
      // it.
      if (index.column() == 0 && marked(index.row())) return QBrush(QColor(255, 160, 160));
      if (index.column() == 0) return QApplication::palette().button();
      if (locked(index.row(), index.column())) return QApplication::palette().window();
      return {};
    default: return {};
  }
}

// The route for input from an editor. It returns true only when the cell was changed; a refused
// text leaves the old text and the old exact value in place.
bool InputGridModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || role != Qt::EditRole) return false;
  const int r = index.row(), col = index.column();
  const QString typed = value.toString();
  Cell& c = cell(r, col);
  // An editor closed without a change hands back the shown text. For 1.23456 shown as 1.235,
  // storing that again would cut the exact value to 1.235.
  if (typed == c.text) return false;  // the same text: the exact value stays
  const QString& pattern = column(col).format;
  // A column with a list is handled as text even if it also has a format.
  const bool number_column = !pattern.isEmpty() && !column(col).dropdown;
  double v = 0;
  if (number_column && typed.trimmed().isEmpty()) {
    // The exact value must go with the text, since cell_number prefers it and would still return
    // the old number for a blank cell.
    c.exact.reset();
    c.text.clear();  // an emptied cell: the row may now be wholly empty
  } else if (number_column) {
    const std::string p = pattern.toStdString();
    if (!core::WholeNumber(typed.toStdString(), v)) {
      emit refused(r, col, QStringLiteral("数値を入力してください. (「") + typed.trimmed() +
                               QStringLiteral("」は数値ではありません)"));
      return false;
    }
    // The number has to fit the column's pattern; the message names the limit on both sides of
    // zero, written in that same pattern.
    if (!core::FitsPattern(v, p)) {
      const double limit = core::PatternLimit(p);
      emit refused(r, col, QStringLiteral("%1 ～ %2 の範囲で入力してください.")
                               .arg(QString::fromStdString(core::FormatPattern(-limit, p)),
                                    QString::fromStdString(core::FormatPattern(limit, p))));
      return false;
    }
    // The engineer's number is kept as typed and shown in the column's format.
    c.exact = v;
    c.text = QString::fromStdString(core::FormatPattern(v, p));
  } else {
    // A text cell has no number behind it, so an older one is dropped.
    c.exact.reset();
    c.text = typed;
  }
  changed(r, col);
  return true;
}

void InputGridModel::changed(int row, int column) {
  // A lock rule may follow the cell: the whole row is shown again.
  (void)column;
  // Starting at column 0 also repaints the number cell, whose fault mark may depend on the changed
  // cell.
  emit dataChanged(this->index(row, 0), this->index(row, columnCount() - 1));
}

Qt::ItemFlags InputGridModel::flags(const QModelIndex& index) const {
  if (!index.isValid()) return Qt::NoItemFlags;
  // A locked cell can still be selected; keyPressEvent relies on that to show its hint when
  // someone types there.
  Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (!locked(index.row(), index.column())) f |= Qt::ItemIsEditable;
  return f;
}

QVariant InputGridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
  if (role == Qt::DisplayRole) return column(section).header;
  // Long captions wrap inside the header row.
  if (role == Qt::TextAlignmentRole) return int(Qt::AlignCenter) | int(Qt::TextWordWrap);
  return {};
}

// Replaces the whole layout with blank cells. Callers pass data rows only; a negative count is
// taken as 0.
void InputGridModel::reset_layout(int data_rows, int columns) {
  beginResetModel();
  rows_ = std::max(0, data_rows);
  // The columns are set before the cells, whose number is taken from them: 10 rows of 8 columns
  // make 80 cells.
  columns_.assign(static_cast<std::size_t>(std::max(0, columns)), Column{});
  cells_.assign(static_cast<std::size_t>(rows_) * columns_.size(), Cell{});
  // Rules and mark refer to the column numbers of the old layout and would hit the wrong cells in
  // a new one.
  locks_.clear();
  marked_ = nullptr;
  endResetModel();
}

// ---------------------------------------------------------------------------------------
// Delegate: drop-down cells choose from their list, the others take a line of text.

class InputGridDelegate : public QStyledItemDelegate {
 public:
  InputGridDelegate(InputGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

  // Makes a list box for a drop-down column and the standard line editor for the others. The grid
  // remembers the result, so end_edit can commit it from outside.
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
    const auto& col = grid_->model_->column(index.column());
    QWidget* editor = nullptr;
    if (col.dropdown) {
      auto* combo = new QComboBox(parent);
      combo->addItems(col.list);
      // An entry picked from the list is the cell's new text at once, as in the
      // platform's grids; the drop-down closes with it.
      auto* self = const_cast<InputGridDelegate*>(this);
      // The signal comes only from a choice by the user, so preselecting the entry in
      // setEditorData commits nothing. The commit must come before the close, which discards the
      // editor.
      connect(combo, &QComboBox::activated, self, [self, combo] {
        emit self->commitData(combo);
        emit self->closeEditor(combo, QAbstractItemDelegate::NoHint);
      });
      editor = combo;
    } else {
      editor = QStyledItemDelegate::createEditor(parent, option, index);
    }
    grid_->editor_ = editor;
    return editor;
  }

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // A text that is not in the list, an empty cell for instance, gives -1 and leaves the box
      // without a selection.
      combo->setCurrentIndex(combo->findText(index.data(Qt::EditRole).toString()));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
    if (auto* combo = qobject_cast<QComboBox*>(editor)) {
      // Without a selection nothing is written, so opening and leaving an empty list cell keeps it
      // empty.
      if (combo->currentIndex() >= 0) model->setData(index, combo->currentText(), Qt::EditRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

  void destroyEditor(QWidget* editor, const QModelIndex& index) const override {
    // Another editor may have been opened by now; only the grid's reference to this one may be
    // cleared.
    if (grid_->editor_ == editor) grid_->editor_ = nullptr;
    QStyledItemDelegate::destroyEditor(editor, index);
  }

 private:
  // Not owned. The grid is the Qt parent of the delegate and deletes it.
  InputGrid* grid_;
};

// ---------------------------------------------------------------------------------------
// View

namespace {
// A twip is 1/1440 inch: 900 twips are 60 pixels at 96 dpi, which is also assumed when the widget
// reports no resolution. The result is rounded, so 500 twips become 33.
int to_pixels(int twips, const QWidget* w) {
  const int dpi = w->logicalDpiX() > 0 ? w->logicalDpiX() : 96;
  return static_cast<int>(std::lround(twips * dpi / 1440.0));
}
}  // namespace

// Model and delegate are children of the grid, which deletes them. The refusal handler lives here
// because the model knows neither the page nor the grid's name.
InputGrid::InputGrid(QWidget* parent) : QTableView(parent), model_(new InputGridModel(this)) {
  setModel(model_);
  setItemDelegate(new InputGridDelegate(this));
  verticalHeader()->setVisible(false);
  // The engineer may widen a column whose values need more room than its set width.
  horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
  horizontalHeader()->setTextElideMode(Qt::ElideNone);
  horizontalHeader()->setHighlightSections(false);
  verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(model_, &InputGridModel::refused, this, [this](int row, int column, const QString& reason) {
    // Noted even when there is no context for a message, as closeEditor uses it to stay on the
    // refused cell.
    refused_ = true;
    if (!context_) return;
    const QString header = model_->column(column).header.simplified();
    // The model's row counts from 0, so adding 1 gives the number shown in the row's first cell.
    context_->error_box(QStringLiteral("%1 %2行目 「%3」: %4").arg(name_).arg(row + 1).arg(header, reason));
  });
  // Merely moving to a cell opens no editor; typing, the edit key, a double click or a click on
  // the selected cell does.
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                  QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
  // A drop-down cell opens its list on one click.
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (!index.isValid() || !model_->column(index.column()).dropdown) return;
    // Clicks arrive for locked cells too, and their list must stay closed.
    if (!(model_->flags(index) & Qt::ItemIsEditable)) return;
    // The same click may have found an editor already open; a second one is not requested.
    if (!editor_) edit(index);
    if (auto* combo = qobject_cast<QComboBox*>(editor_.data())) combo->showPopup();
  });
}

QString InputGrid::locked_cell_text() { return QStringLiteral("この欄は入力できません."); }

// Empty on purpose: the base class would jump to a cell whose text matches the typed characters,
// and typing on a locked cell must not move the selection.
void InputGrid::keyboardSearch(const QString& /*search*/) {}

// Handles two keys outside an edit, a character typed on a locked cell and Enter; the rest goes to
// the table view.
void InputGrid::keyPressEvent(QKeyEvent* event) {
  const QModelIndex at = currentIndex();
  const QString text = event->text();
  // Enter does not count as typed because its text is not printable, so it moves down from a
  // locked cell as well. Ctrl and Alt combinations are left to the base class.
  const bool typed = !text.isEmpty() && text.at(0).isPrint() &&
                     !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier));
  if (typed && at.isValid() && !(model_->flags(at) & Qt::ItemIsEditable) && state() != EditingState) {
    if (context_) context_->show_hint(locked_cell_text());
    event->accept();
    return;
  }
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  // While a cell is being edited, Enter belongs to the editor and the move down follows in
  // closeEditor.
  if (enter && state() != EditingState && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
    move_down();
    event->accept();
    return;
  }
  QTableView::keyPressEvent(event);
}

// Keeps the column and stops at the last row; without a current cell nothing happens.
void InputGrid::move_down() {
  const QModelIndex at = currentIndex();
  if (!at.isValid() || at.row() + 1 >= model_->rowCount()) return;
  setCurrentIndex(model_->index(at.row() + 1, at.column()));
}

void InputGrid::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) {
  // The line editor ends with this hint on Enter; Tab, Esc and a click elsewhere end it
  // otherwise.
  const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
  // The commit that ran before the close may have set the flag. It is copied and cleared here so
  // that it cannot hold back the next edit.
  const bool refused = refused_;
  refused_ = false;
  // Enter is passed on without its hint because the step to the next row is made below; other
  // hints, such as Tab's, keep their usual effect.
  QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
  if (enter && !refused) move_down();
}

// The context is kept as a pointer and not owned, so it must stay valid while the grid can use it.
// Null turns messages and hints off. The name opens the error text.
void InputGrid::set_refusal_context(const PageContext* context, const QString& name) {
  context_ = context;
  name_ = name;
}

// Column 0 is skipped because it carries a number even in unused rows. Blanks count as nothing,
// and a row outside the grid counts as empty.
bool InputGrid::row_empty(int row) const {
  const int r = row - fixed_rows();
  if (r < 0 || r >= model_->rowCount()) return true;
  // Only what the engineer sees counts: a hidden column of another view of the same rows
  // does not keep a row that was emptied here.
  for (int c = 1; c < columns(); ++c) {
    if (isColumnHidden(c)) continue;
    if (!model_->cell(r, c).text.trimmed().isEmpty()) return false;
  }
  return true;
}

// The given test receives grid rows with the header counted, while the model asks with rows from
// 0, hence the shift. Empty rows are not passed to it, and an empty function removes the mark. Set
// it after the size, which clears it.
void InputGrid::set_row_fault(std::function<bool(int)> fault) {
  if (!fault) {
    model_->set_marked(nullptr);
    return;
  }
  model_->set_marked([this, fault = std::move(fault)](int r) {
    return !row_empty(r + fixed_rows()) && fault(r + fixed_rows());
  });
}

bool InputGrid::row_marked(int row) const {
  return model_->marked(row - fixed_rows());
}

void InputGrid::set_redraw(bool on) { setUpdatesEnabled(on); }

void InputGrid::clear() {
  // The open editor is committed while its cell still exists.
  end_edit();
  // Columns are shown again before the layout drops them, so a column hidden by one fill does not
  // stay hidden in the next.
  for (int c = 0; c < model_->columnCount(); ++c) setColumnHidden(c, false);
  model_->reset_layout(0, 0);
}

// Takes the header into account: 11 rows give 10 data rows, numbered 1 to 10 at once, so unused
// rows show their number too.
void InputGrid::set_size(int rows, int columns) {
  model_->reset_layout(rows - 1, columns);
  for (int r = 0; r < rows - 1; ++r) model_->cell(r, 0).text = QString::number(r + 1);
}

void InputGrid::set_header_height(int twips) {
  horizontalHeader()->setFixedHeight(to_pixels(twips, this));
}

void InputGrid::set_column_width(int column, int twips) { setColumnWidth(column, to_pixels(twips, this)); }

void InputGrid::set_header(int column, const QString& text) {
  if (column < 0 || column >= columns()) return;
  model_->column(column).header = text;
  emit model_->headerDataChanged(Qt::Horizontal, column, column);
}

// Changes alignment and later input only; text already in the cells is not formatted anew.
void InputGrid::set_column_format(int column, const QString& pattern) {
  if (column >= 0 && column < columns()) model_->column(column).format = pattern;
}

// Entries are separated by bars. The column then counts as a list in the delegate and as text in
// setData.
void InputGrid::set_dropdown(int column, const QString& entries) {
  if (column < 0 || column >= columns()) return;
  model_->column(column).dropdown = true;
  model_->column(column).list = entries.split(QLatin1Char('|'));
}

// Rules add up until the next layout. With target 5, source 2 and 粘性土, column 5 is locked in the
// rows whose column 2 shows that text.
void InputGrid::add_lock_rule(int target, int source, const QString& text) {
  model_->add_lock_rule({target, source, text});
}

void InputGrid::set_column_visible(int column, bool visible) { setColumnHidden(column, !visible); }

// Writes tab-separated cells from column 0 on, without the checks that typed input gets. Surplus
// cells are ignored, missing ones leave the rest of the row as it is, and the exact value of each
// written cell is dropped.
void InputGrid::set_row_text(int row, const QString& text) {
  const int r = row - fixed_rows();
  if (r < 0 || r >= model_->rowCount()) return;
  const QStringList cells = text.split(QLatin1Char('\t'));
  for (int c = 0; c < cells.size() && c < columns(); ++c) {
    model_->cell(r, c) = {cells[c], std::nullopt};
  }
  model_->changed(r, 0);
}

// Puts a number behind a cell without touching its text or sending a signal. It has to follow
// set_row_text, which would erase it.
void InputGrid::set_cell_value(int row, int column, double exact) {
  const int r = row - fixed_rows();
  if (r < 0 || r >= model_->rowCount() || column < 0 || column >= columns()) return;
  model_->cell(r, column).exact = exact;
}

// Called before a grid is cleared or read, so that text still in an editor counts. If the model
// refuses that text, the cell's earlier content stays.
void InputGrid::end_edit() {
  if (QWidget* editor = editor_) {
    commitData(editor);
    // No hint is given, so the current cell does not move.
    closeEditor(editor, QAbstractItemDelegate::NoHint);
    editor_ = nullptr;
  }
}

QString InputGrid::cell_text(int row, int column) const {
  const int r = row - fixed_rows();
  if (r < 0 || r >= model_->rowCount() || column < 0 || column >= columns()) return {};
  return model_->cell(r, column).text;
}

// Prefers the exact value, so a number typed as 1.23456 is not read as its rounded text. A cell
// without one is read from its text, and a position outside the grid gives 0.
double InputGrid::cell_number(int row, int column) const {
  const int r = row - fixed_rows();
  if (r < 0 || r >= model_->rowCount() || column < 0 || column >= columns()) return 0;
  const auto& c = model_->cell(r, column);
  if (c.exact) return *c.exact;
  return core::ReadNumber(c.text.toStdString());
}

// The position must be a data cell of the grid; unlike cell_text, it is passed on without a range
// check.
bool InputGrid::cell_locked(int row, int column) const {
  return model_->locked(row - fixed_rows(), column);
}

// Returns the editor now open, which is null if the cell is locked and no other editor was open.
QWidget* InputGrid::open_editor(int row, int column) {
  const QModelIndex index = model_->index(row - fixed_rows(), column);
  setCurrentIndex(index);
  edit(index);
  return editor_;
}

}  // namespace krq::win
