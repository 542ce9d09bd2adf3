// The input grid of the screens: a table view over our own model with one fixed header
// row (the view's header) and one fixed "No" column, widths in twips, number formats per
// column, drop-down columns, lock rules and hidden columns. Every cell keeps the exact
// value a fill gave it beside the text it shows; reading back takes that value unless the
// engineer edited the cell.
//
// Grid rows and columns count as the fill procedures count them: row 0 is the header,
// data row i is grid row 1 + i; column 0 is "No".
#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <optional>
#include <vector>

namespace krq::win {

struct PageContext;

class InputGridModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  struct Cell {
    QString text;
    std::optional<double> exact;  // the value behind the text, until edited
  };
  struct Column {
    QString header;
    QString format;  // number pattern; "" plain text
    QStringList list;  // drop-down entries, empty for a text column
    bool dropdown = false;
  };
  struct LockRule {
    int target;
    int source;
    QString text;
  };

  explicit InputGridModel(QObject* parent = nullptr) : QAbstractTableModel(parent) {}

  // Model rows are the data rows (grid rows 1..); model columns are the grid columns.
  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  void reset_layout(int data_rows, int columns);
  Column& column(int c) { return columns_[static_cast<std::size_t>(c)]; }
  const Column& column(int c) const { return columns_[static_cast<std::size_t>(c)]; }
  void add_lock_rule(LockRule rule) { locks_.push_back(std::move(rule)); }
  // Rows (model rows) shown marked: they hold values that cannot be calculated.
  void set_marked(std::function<bool(int)> marked) { marked_ = std::move(marked); }
  bool marked(int row) const { return marked_ && marked_(row); }
  bool locked(int row, int column) const;
  Cell& cell(int row, int column) { return cells_[index_of(row, column)]; }
  const Cell& cell(int row, int column) const { return cells_[index_of(row, column)]; }
  void changed(int row, int column);

 signals:
  // A number cell refused what was typed (not a number, or beyond what the column can
  // show): the cell kept its value; reason says why, without the cell's name.
  void refused(int row, int column, const QString& reason);

 private:
  std::size_t index_of(int row, int column) const {
    return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_.size()) +
           static_cast<std::size_t>(column);
  }
  std::vector<Column> columns_;
  std::vector<Cell> cells_;
  std::vector<LockRule> locks_;
  std::function<bool(int)> marked_;
  int rows_ = 0;
};

class InputGrid : public QTableView {
  Q_OBJECT
 public:
  explicit InputGrid(QWidget* parent = nullptr);

  // The operations of the fill procedures.
  void set_redraw(bool on);              // no painting while off
  void clear();                          // every cell, rule and setting gone
  void set_size(int rows, int columns);  // header row and "No" column included
  int rows() const { return model_->rowCount() + 1; }
  int columns() const { return model_->columnCount(); }
  int fixed_rows() const { return 1; }
  void set_header_height(int twips);
  void set_column_width(int column, int twips);
  void set_header(int column, const QString& text);
  void set_column_format(int column, const QString& pattern);
  void set_dropdown(int column, const QString& entries);  // separated by "|"
  void add_lock_rule(int target, int source, const QString& text);
  void set_column_visible(int column, bool visible);
  // The cells of grid row `row` from one tab-separated text, column 0 first.
  void set_row_text(int row, const QString& text);
  // The exact value behind a number cell's text.
  void set_cell_value(int row, int column, double exact);

  // Reading back. end_edit commits an open editor first.
  void end_edit();
  QString cell_text(int row, int column) const;
  // The exact value unless the cell was edited; then the number of its text (0 for an
  // empty cell: a number cell takes no other text).
  double cell_number(int row, int column) const;
  bool cell_locked(int row, int column) const;

  // Opens the editor of a cell as a click would (tests and the keyboard).
  QWidget* open_editor(int row, int column);
  QWidget* open_editor_widget() const { return editor_; }

  InputGridModel* grid_model() const { return model_; }

  // What the status bar says when a key is typed into a cell that cannot be edited.
  static QString locked_cell_text();

  // Where a refused cell is told, and the grid's name in the message
  // ("土質条件 受働側 3行目 …").
  void set_refusal_context(const PageContext* context, const QString& name);
  QString grid_name() const { return name_; }

  // True when grid row `row` holds no text in any shown cell but "No": the engineer's
  // way of deleting a row.
  bool row_empty(int row) const;
  // A test of a row's values (grid row): a row that holds values and fails it shows its
  // "No" cell marked, until it is mended or emptied. Cleared by clear().
  void set_row_fault(std::function<bool(int)> fault);
  bool row_marked(int row) const;

 protected:
  // A key typed into a cell that cannot be edited goes nowhere: the view's type-ahead
  // search would move the current cell to a row beginning with that key and the next key
  // would overwrite that row.
  void keyboardSearch(const QString& search) override;
  void keyPressEvent(QKeyEvent* event) override;
  // Enter commits the cell and moves to the cell below, as in a spreadsheet; a refused
  // value keeps the cell.
  void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

 private:
  friend class InputGridDelegate;
  void move_down();
  bool refused_ = false;  // the last commit was refused
  InputGridModel* model_;
  const PageContext* context_ = nullptr;
  QString name_;
  QPointer<QWidget> editor_;
};

}  // namespace krq::win
