// Text boxes of the input screens select their whole text when they get the focus, so
// that typing replaces the value.
#pragma once

#include <QLineEdit>

namespace krq::win {

// Selects the whole text of a control with a text and a selection: start 0 and the
// length of its text.
template <class Control>
void SelCur(Control& control) {
  control.setSelection(0, static_cast<int>(control.text().length()));
}

// Makes the text box select its whole text whenever it gets the focus (after the click
// that gave the focus has placed the cursor).
void select_all_on_focus(QLineEdit& box);

}  // namespace krq::win
