// The controls that the input screens are built of, once for every screen: the number
// box, option groups, drop-down combos, check boxes with a grayed state, the job-name
// box with its byte limit and the inner tabs with one frame each.
//
// A number box keeps the exact value that a fill or the code gave it, beside the text it
// shows rounded: the value goes back into the project unchanged unless the engineer
// edits the text, so looking at a project never rounds it.
#pragma once

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTabWidget>
#include <map>

namespace krq::win {

struct PageContext;

class NumberBox : public QLineEdit {
  Q_OBJECT
 public:
  // fill: the pattern a fill and the code show a value in; leave: the pattern the text
  // is rewritten in when the box is left ("" = the general format).
  NumberBox(QString fill, QString leave, QWidget* parent = nullptr);

  // A value from the project or from a computation: kept exactly, shown in the fill
  // pattern (or in the pattern given).
  void set_value(double value);
  void set_value(double value, const QString& pattern);
  // The exact value unless the engineer edited the text; then the number typed. A text
  // that is not a number (letters, an empty text, "3abc") or a number beyond what the
  // box can show is refused: the box keeps the value it had, shows it again and says so
  // once, naming its field. An Integer box takes whole numbers only and never gives a
  // value outside -32768..32767.
  double value();
  int int_value();
  bool edited() const { return edited_; }

  // An Integer box (16-bit): item names the value in the refusal box.
  void set_integer(const QString& item, const PageContext* context);
  // Where refusals are told. Without an item name the box is named by its caption: the
  // label beside it in its form, after the title of the group that holds it.
  void set_refusal_context(const PageContext* context) { error_context_ = context; }
  QString field_name() const;
  // Writes the hint to status-bar panel 1 when the box gets the focus.
  void set_hint(const QString& hint, const PageContext* context);
  // The box clears status-bar panel 1 when it is left.
  void set_clears_hint(const PageContext* context);
  // Read-only and out of the tab order, or editable and a tab stop.
  void set_locked(bool locked);
  // A box whose text stays as typed when it is left (its value is still taken).
  void set_leave_keeps_text(bool keep) { keep_text_ = keep; }

  const QString& fill_pattern() const { return fill_; }
  const QString& leave_pattern() const { return leave_; }

  // The leave handling, as a real focus loss runs it (tests may call it).
  void leave();

 signals:
  // The box is being left, before it rewrites its own text.
  void leaving();

 protected:
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  bool take_integer(double v, const QString& typed);
  // The typed text as the box's value, or the refusal: the value it had shown again.
  bool take_typed();
  void refuse(const QString& text);

  QString fill_;
  QString leave_;
  QString shown_pattern_;  // the pattern of the text shown before the engineer typed
  double exact_ = 0;
  bool edited_ = false;
  bool integer_ = false;
  bool keep_text_ = false;
  QString item_;
  QString hint_;
  const PageContext* hint_context_ = nullptr;
  const PageContext* clear_context_ = nullptr;
  const PageContext* error_context_ = nullptr;
};

// The job name: typing stops at max_bytes bytes of code page 932, a longer stored text
// is shown whole and kept unless edited.
class TextBox : public QLineEdit {
  Q_OBJECT
 public:
  TextBox(int max_bytes, QWidget* parent = nullptr);
  void set_stored(const QString& text);  // shown without trailing blanks
  bool edited() const { return edited_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  bool edited_ = false;
  long accepted_bytes_ = 0;  // bytes of the text last taken
};

// Option buttons of one control array that exclude each other. Selecting one, by the
// engineer or by the code, emits chosen(index) so that the group's rule runs either way;
// the group can also show none selected.
class OptionGroup : public QObject {
  Q_OBJECT
 public:
  explicit OptionGroup(QObject* parent = nullptr);
  // The button of control index `index` (the index of the option in its array).
  QRadioButton* add(int index, QRadioButton* button);
  QRadioButton* button(int index) const;
  void select(int index);  // selects it and runs the rule, even when already selected
  void clear();            // none selected
  int selected() const;    // -1 when none is
  bool is_selected(int index) const;

 signals:
  void chosen(int index);

 private:
  QButtonGroup group_;
  std::map<int, QRadioButton*> buttons_;
};

// A drop-down list without free text; index -1 shows no entry.
class DropDown : public QComboBox {
  Q_OBJECT
 public:
  DropDown(const QStringList& entries, QWidget* parent = nullptr);
  void set_index(int index);  // outside the list: no entry
};

// A check box that shows 0 cleared, 1 ticked and 2 grayed; the engineer toggles between
// cleared and ticked.
class CheckBox : public QCheckBox {
  Q_OBJECT
 public:
  explicit CheckBox(const QString& text, QWidget* parent = nullptr);
  void set_value(int value);
  int value() const;
};

// The inner tabs of a screen: each tab page holds one frame that carries all controls of
// the inner tab, so that a frame can be disabled while its tab stays usable
// (setTabEnabled disables the page itself). Every change of the current tab, by the
// engineer or by the code, reports the previous one.
class InnerTabs : public QTabWidget {
  Q_OBJECT
 public:
  explicit InnerTabs(QWidget* parent = nullptr);
  // Adds an inner tab with its frame (object name frame_name) and returns the frame.
  QFrame* add_inner_tab(const QString& caption, const QString& frame_name);
  QFrame* frame(int index) const;
  int previous() const { return previous_; }

 signals:
  void inner_tab_changed(int current, int previous);

 private:
  std::vector<QFrame*> frames_;
  int previous_ = 0;
  int shown_ = 0;
};

// A list with multiple selection in a fixed-pitch font. With a select-all row (row 0
// 全選択) every toggle by the engineer, by mouse or keyboard, follows the select-all
// rule; the code sets rows without it.
class SelectList : public QListWidget {
  Q_OBJECT
 public:
  explicit SelectList(bool select_all_row, QWidget* parent = nullptr);
  void set_rows(const QStringList& rows);  // nothing selected
  void set_row_selected(int row, bool selected);
  bool row_selected(int row) const;
  std::vector<bool> selection() const;
  // No search by typing: the rows begin with blanks, and the space that toggles a row
  // would move on to the next row and toggle that one too.
  void keyboardSearch(const QString&) override {}

 signals:
  // The engineer changed the selection (after the select-all rule).
  void selection_edited();

 private:
  void on_selection_changed();
  bool select_all_row_;
  bool applying_ = false;
  std::vector<bool> shown_;
};

// The fixed-pitch font of the aligned list rows.
QFont list_font();

}  // namespace krq::win
