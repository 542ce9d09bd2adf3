// The choice dialog: the candidate levels in a list, the engineer's candidate selected and
// named; OK (or a double click) takes the selected one, キャンセル or closing the window
// chooses nothing.
#pragma once

#include <QDialog>

#include "gorvant_file.hpp"

class QListWidget;

namespace krq::gorvant {

class ChoiceDialog : public QDialog {
 public:
  ChoiceDialog(const ChoiceRequest& request, const Proposal& proposal);
  QListWidget* list() const { return list_; }
  int chosen() const;

 private:
  QListWidget* list_ = nullptr;
};

// Shows the dialog; the chosen index, or -1 when the engineer closed it without a choice.
int choose_in_dialog(int argc, char** argv, const ChoiceRequest& request,
                     const Proposal& proposal);

}  // namespace krq::gorvant
