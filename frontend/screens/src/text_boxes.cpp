/*
 * Makes a line edit select its text when it gains focus, through an event filter that lets each
 * event pass on.
 */
#include "krq/screens/text_boxes.hpp"

#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace krq::win {

namespace {

class SelectOnFocus : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) {
      QPointer<QLineEdit> box = qobject_cast<QLineEdit*>(watched);
      // Runs on the next pass of the event loop, after the box's own focus handling; the QPointer
      // turns null if the box is deleted before then.
      QTimer::singleShot(0, this, [box] {
        if (box) SelCur(*box);
      });
    }
    return false;
  }
};

}  // namespace

// The box owns the filter, so both are destroyed together.
void select_all_on_focus(QLineEdit& box) { box.installEventFilter(new SelectOnFocus(&box)); }

}  // namespace krq::win
