/*
 * Supplies the input widgets the pages are built from and keeps what a widget holds apart from
 * what it shows. A number box holds a double beside its formatted text: typing only marks it as
 * edited, the text is parsed when focus leaves or a caller asks for the value, and a refused text
 * gives way to the held value. The text box shares a byte count with its validator to limit
 * length. Option groups report a choice even when it was already made, and tabs add the previous
 * index to Qt's signal. The selection list mutes its own signal while its methods set rows.
 */
#include "krq/screens/controls.hpp"

#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <functional>
#include <QValidator>
#include <QVBoxLayout>
#include <cmath>

#include "krq/core/number_text.hpp"
#include "krq/core/text_helpers.hpp"
#include "krq/screens/rules_lists.hpp"
#include "krq/screens/screen_page.hpp"
#include "krq/screens/text_boxes.hpp"

namespace krq::win {

namespace {

QString shown(double value, const QString& pattern) {
  return QString::fromStdString(core::FormatPattern(value, pattern.toStdString()));
}

// A focus loss to another window or to a popup (a menu, a combo's list) is no leave:
// the engineer comes back to the same box.
bool is_leave(const QFocusEvent* event) {
  return event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason;
}

}  // namespace

// ---------------------------------------------------------------------------------------

NumberBox::NumberBox(QString fill, QString leave, QWidget* parent)
    : QLineEdit(parent), fill_(std::move(fill)), leave_(std::move(leave)), shown_pattern_(fill_) {
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  select_all_on_focus(*this);
  // Qt sends textEdited for typing but not for setText, so a value shown by code does not count as
  // typed.
  connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
  setText(shown(0, fill_));
}

void NumberBox::set_value(double value) { set_value(value, fill_); }

// The pattern is remembered with the value because a refusal must bring back this same text.
// exact_ keeps the full number whatever the pattern leaves out of the display.
void NumberBox::set_value(double value, const QString& pattern) {
  exact_ = value;
  edited_ = false;
  shown_pattern_ = pattern;
  setText(shown(value, pattern));
}

// For example 12.5 differs from its truncation 12 and is refused, while 12.0 goes on to the 16-bit
// test and is held as 12. NaN differs even from itself, so the finite test keeps it away from the
// fraction message.
bool NumberBox::take_integer(double v, const QString& typed) {
  // A count of years or digits is whole: a fraction is refused, never rounded.
  if (std::isfinite(v) && v != std::trunc(v)) {
    refuse(item_ + QStringLiteral("は整数を入力してください. (「") + typed.trimmed() +
           QStringLiteral("」は整数ではありません)"));
    return false;
  }
  int i = 0;
  if (core::ToInteger16(v, i)) {
    exact_ = i;
    return true;
  }
  // The field keeps its value: the project file could not hold this one.
  refuse(item_ + QStringLiteral("は -32768 ～ 32767 の整数を入力してください."));
  return false;
}

// With edited_ cleared, the next value() returns the held number without parsing again, so one bad
// text gives one message. Without an error context the old text returns silently.
void NumberBox::refuse(const QString& text) {
  // The field keeps its value and shows it as it did before the typing.
  edited_ = false;
  setText(shown(exact_, shown_pattern_));
  if (error_context_) error_context_->error_box(text);
  // The engineer types again where the value was refused: the focus comes back to this
  // box, its text selected, once the focus change that left it has ended.
  QTimer::singleShot(0, this, [this] {
    // When the timer fires the box may have been hidden by a tab change, disabled or locked, or
    // another window may be active; focus then stays where it is.
    if (!isVisible() || !isEnabled() || isReadOnly() || !window()->isActiveWindow()) return;
    setFocus(Qt::OtherFocusReason);
    selectAll();
  });
}

// Puts the parsed text into exact_, or refuses it and leaves exact_ as it was. Success does not
// clear edited_: leave() does that, so value() can take a text early while the box still shows it
// as typed.
bool NumberBox::take_typed() {
  const QString typed = text();
  double v = 0;
  if (typed.trimmed().isEmpty()) {
    refuse(field_name() + QStringLiteral("が空欄です. 数値を入力してください."));
    return false;
  }
  if (!core::WholeNumber(typed.toStdString(), v)) {
    refuse(field_name() + QStringLiteral("には数値を入力してください. (「") + typed.trimmed() +
           QStringLiteral("」は数値ではありません)"));
    return false;
  }
  if (integer_) return take_integer(v, typed);
  // The range follows the pattern used after leaving, or the fill pattern if there is none.
  const std::string pattern = (leave_.isEmpty() ? fill_ : leave_).toStdString();
  if (!core::FitsPattern(v, pattern)) {
    const double limit = core::PatternLimit(pattern);
    refuse(field_name() + QStringLiteral("は ") + shown(-limit, QString::fromStdString(pattern)) +
           QStringLiteral(" ～ ") + shown(limit, QString::fromStdString(pattern)) +
           QStringLiteral(" の範囲で入力してください."));
    return false;
  }
  exact_ = v;
  return true;
}

// Text still being typed counts too, so a page can be stored while the focus is in the box.
// Reading can therefore raise the refusal message.
double NumberBox::value() {
  if (edited_) take_typed();  // a refused typing leaves the value held
  return exact_;
}

// Finds a name for messages: the item name, then the accessible name, then the label before the
// box joined to the title of the nearest titled group box, and last the object name. A box at row
// 2, column 1 with the label 常時 at column 0, in a group titled 根入れ安全率, is called 「根入れ安全率 常時」.
QString NumberBox::field_name() const {
  if (!item_.isEmpty()) return item_;
  if (!accessibleName().isEmpty()) return QStringLiteral("「") + accessibleName() + QStringLiteral("」");
  QString caption;
  QWidget* holder = parentWidget();
  if (holder && holder->layout()) {
    // The box's own layout may sit inside the holder's layout: search them all.
    std::function<bool(QLayout*)> search = [&](QLayout* layout) -> bool {
      const int at = layout->indexOf(const_cast<NumberBox*>(this));
      if (at >= 0) {
        if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
          int row = 0, column = 0, rs = 0, cs = 0;
          grid->getItemPosition(at, &row, &column, &rs, &cs);
          // Walks left along the row to the nearest label with text; other widgets and empty cells
          // are passed over.
          for (int c = column - 1; c >= 0 && caption.isEmpty(); --c) {
            if (QLayoutItem* item = grid->itemAtPosition(row, c)) {
              if (auto* label = qobject_cast<QLabel*>(item->widget())) caption = label->text();
            }
          }
        } else {
          for (int i = at - 1; i >= 0 && caption.isEmpty(); --i) {
            if (auto* label = qobject_cast<QLabel*>(layout->itemAt(i)->widget())) {
              caption = label->text();
            }
          }
        }
        // The box sits in one layout only, so the search ends here even when no label was found.
        return true;
      }
      for (int i = 0; i < layout->count(); ++i) {
        if (QLayout* inner = layout->itemAt(i)->layout()) {
          if (search(inner)) return true;
        }
      }
      return false;
    };
    search(holder->layout());
  }
  caption = caption.simplified();
  for (QWidget* w = holder; w; w = w->parentWidget()) {
    auto* group = qobject_cast<QGroupBox*>(w);
    if (group && !group->title().isEmpty()) {
      caption = caption.isEmpty() ? group->title() : group->title() + QLatin1Char(' ') + caption;
      break;
    }
  }
  if (caption.isEmpty()) caption = objectName();
  return QStringLiteral("「") + caption + QStringLiteral("」");
}

// A value that does not convert to 16 bits reads as 0, so callers cannot tell it from a real zero.
int NumberBox::int_value() {
  int i = 0;
  if (!core::ToInteger16(value(), i)) return 0;
  return i;
}

void NumberBox::set_integer(const QString& item, const PageContext* context) {
  integer_ = true;
  item_ = item;
  error_context_ = context;
}

void NumberBox::set_hint(const QString& hint, const PageContext* context) {
  hint_ = hint;
  hint_context_ = context;
}

void NumberBox::set_clears_hint(const PageContext* context) { clear_context_ = context; }

// A locked box drops out of the Tab order but can still be clicked, so its text can be selected
// and copied.
void NumberBox::set_locked(bool locked) {
  setReadOnly(locked);
  setFocusPolicy(locked ? Qt::ClickFocus : Qt::StrongFocus);
}

void NumberBox::leave() {
  if (clear_context_) clear_context_->show_hint(QString());
  // Sent before the typed text is taken: a slot that needs the new number has to call value(),
  // which takes it.
  emit leaving();
  if (edited_) {
    if (!take_typed()) return;  // refused: the value it had is shown again
    edited_ = false;
    if (keep_text_) return;
  }
  if (keep_text_) return;
  // From now on a refusal restores the text in the leave pattern, no longer in the one it was
  // filled with.
  shown_pattern_ = leave_;
  setText(shown(exact_, leave_));
}

void NumberBox::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (is_leave(event) && hint_context_ && !hint_.isEmpty()) hint_context_->show_hint(hint_);
}

void NumberBox::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  if (is_leave(event)) leave();
}

// ---------------------------------------------------------------------------------------

namespace {

class ByteLimit : public QValidator {
 public:
  ByteLimit(int max_bytes, const long* accepted, QObject* parent)
      : QValidator(parent), max_(max_bytes), accepted_(accepted) {}
  // Qt validates before textChanged updates the accepted count, so the new text is measured
  // against the length before the edit. With a limit of 10 and a stored 14, cutting to 12 is
  // accepted and lowers the count to 12; growing to 13 is then refused.
  State validate(QString& input, int& /*pos*/) const override {
    const long now = core::CLength(input.toStdString());
    if (now <= max_) return Acceptable;
    // A stored text beyond the limit is kept; typing only may not make it longer.
    return now <= *accepted_ ? Acceptable : Invalid;
  }

 private:
  long max_;
  const long* accepted_;
};

}  // namespace

TextBox::TextBox(int max_bytes, QWidget* parent) : QLineEdit(parent) {
  setValidator(new ByteLimit(max_bytes, &accepted_bytes_, this));
  connect(this, &QLineEdit::textChanged, this,
          [this](const QString& t) { accepted_bytes_ = core::CLength(t.toStdString()); });
  select_all_on_focus(*this);
  connect(this, &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

// Trailing ASCII blanks are dropped before counting, so padding does not use up the byte limit.
void TextBox::set_stored(const QString& text) {
  QString t = text;
  while (t.endsWith(QLatin1Char(' '))) t.chop(1);
  // Taken before the text is set, so that the box counts the stored name as valid.
  accepted_bytes_ = core::CLength(t.toStdString());
  setText(t);
  edited_ = false;
}

void TextBox::focusInEvent(QFocusEvent* event) { QLineEdit::focusInEvent(event); }

// ---------------------------------------------------------------------------------------

OptionGroup::OptionGroup(QObject* parent) : QObject(parent) {
  group_.setExclusive(true);
  // A switch toggles two buttons, the old one off and the new one on; passing on only the second
  // gives one signal per choice.
  connect(&group_, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
    if (checked) emit chosen(id);
  });
}

// The index is both the Qt id and the map key. It must not be -1, which makes Qt assign an id of
// its own and means no selection in selected().
QRadioButton* OptionGroup::add(int index, QRadioButton* button) {
  group_.addButton(button, index);
  buttons_[index] = button;
  return button;
}

QRadioButton* OptionGroup::button(int index) const {
  auto it = buttons_.find(index);
  return it == buttons_.end() ? nullptr : it->second;
}

// Setting a button that is already checked toggles nothing, so the signal is sent by hand; rules
// that depend on the choice then run on each load.
void OptionGroup::select(int index) {
  QRadioButton* b = button(index);
  if (!b) return;
  if (b->isChecked()) {
    emit chosen(index);
  } else {
    b->setChecked(true);  // toggled: the rule runs from there
  }
}

void OptionGroup::clear() {
  // Qt does not let the checked button of an exclusive group be unchecked, so exclusivity is
  // lifted for the loop.
  group_.setExclusive(false);
  for (auto& [index, b] : buttons_) {
    const QSignalBlocker block(b);
    b->setChecked(false);
  }
  group_.setExclusive(true);
}

int OptionGroup::selected() const {
  for (const auto& [index, b] : buttons_) {
    if (b->isChecked()) return index;
  }
  return -1;
}

bool OptionGroup::is_selected(int index) const {
  QRadioButton* b = button(index);
  return b && b->isChecked();
}

// ---------------------------------------------------------------------------------------

DropDown::DropDown(const QStringList& entries, QWidget* parent) : QComboBox(parent) {
  setEditable(false);
  addItems(entries);
  // Filling an empty combo box makes Qt select the first entry; this starts it with none.
  setCurrentIndex(-1);
}

void DropDown::set_index(int index) { setCurrentIndex(index >= 0 && index < count() ? index : -1); }

// ---------------------------------------------------------------------------------------

CheckBox::CheckBox(const QString& text, QWidget* parent) : QCheckBox(text, parent) {
  setTristate(false);
}

// Any number other than 0 and 1 shows as partly checked and reads back as 2, so 5 comes back as 2.
void CheckBox::set_value(int value) {
  setCheckState(value == 0   ? Qt::Unchecked
                : value == 1 ? Qt::Checked
                             : Qt::PartiallyChecked);
}

int CheckBox::value() const {
  switch (checkState()) {
    case Qt::Unchecked: return 0;
    case Qt::Checked: return 1;
    default: return 2;
  }
}

// ---------------------------------------------------------------------------------------

InnerTabs::InnerTabs(QWidget* parent) : QTabWidget(parent) {
  // Qt reports only the new index, so the last one is kept here to tell the slots which tab was
  // left.
  connect(this, &QTabWidget::currentChanged, this, [this](int current) {
    previous_ = shown_;
    shown_ = current;
    emit inner_tab_changed(current, previous_);
  });
}

QFrame* InnerTabs::add_inner_tab(const QString& caption, const QString& frame_name) {
  auto* page = new QWidget(this);
  auto* layout = new QVBoxLayout(page);
  layout->setContentsMargins(4, 4, 4, 4);
  auto* frame = new QFrame(page);
  frame->setObjectName(frame_name);
  layout->addWidget(frame);
  // Stored before addTab, which for the first page already raises the change signal; a slot can
  // then find the frame.
  frames_.push_back(frame);
  addTab(page, caption);
  return frame;
}

QFrame* InnerTabs::frame(int index) const {
  if (index < 0 || index >= static_cast<int>(frames_.size())) return nullptr;
  return frames_[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------------------------------

QFont list_font() {
  QFont f(QStringLiteral("IPAGothic"));
  f.setStyleHint(QFont::Monospace);
  f.setFixedPitch(true);
  f.setPointSize(9);
  return f;
}

SelectList::SelectList(bool select_all_row, QWidget* parent)
    : QListWidget(parent), select_all_row_(select_all_row) {
  setSelectionMode(QAbstractItemView::MultiSelection);
  setFont(list_font());
  connect(this, &QListWidget::itemSelectionChanged, this, &SelectList::on_selection_changed);
}

void SelectList::set_rows(const QStringList& rows) {
  // Clearing and selecting rows raise itemSelectionChanged, and the flag keeps these changes from
  // being reported as edits. shown_ is renewed afterwards as the base for the next comparison.
  applying_ = true;
  clear();
  addItems(rows);
  applying_ = false;
  shown_ = selection();
}

void SelectList::set_row_selected(int row, bool selected) {
  if (QListWidgetItem* it = item(row)) {
    applying_ = true;
    it->setSelected(selected);
    applying_ = false;
    shown_ = selection();
  }
}

bool SelectList::row_selected(int row) const {
  const QListWidgetItem* it = item(row);
  return it && it->isSelected();
}

std::vector<bool> SelectList::selection() const {
  std::vector<bool> out(static_cast<std::size_t>(count()));
  for (int r = 0; r < count(); ++r) out[static_cast<std::size_t>(r)] = item(r)->isSelected();
  return out;
}

void SelectList::on_selection_changed() {
  if (applying_) return;
  std::vector<bool> now = selection();
  if (select_all_row_) {
    // Qt does not say which row changed, so it is found by comparing with the last selection. A
    // negative row means there is none to apply the rule to, and the selection stands as it is.
    const int row = screens::toggled_row(shown_, now);
    if (row >= 0) {
      const std::vector<bool> ruled = screens::apply_select_all(now, row);
      applying_ = true;
      for (int r = 0; r < count(); ++r) item(r)->setSelected(ruled[static_cast<std::size_t>(r)]);
      applying_ = false;
      now = ruled;
    }
  }
  // Updated before the signal, so a change made by a slot is compared with the current state.
  shown_ = now;
  emit selection_edited();
}

}  // namespace krq::win
