/*
 * Shows message boxes, file dialogs and other modal dialogs with Qt behind an interface that
 * speaks in plain requests and answers. Core messages take the same path: BoxMessageSink turns
 * each into a BoxRequest with make_box and passes it to message_box. The calls that run a dialog
 * block until it closes, then translate its result for the caller.
 */
#include "krq/screens/ui_services.hpp"

#include "krq/win/results_dialog.hpp"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>

namespace krq::win {

namespace {

QMessageBox::StandardButton to_button(BoxAnswer a) {
  switch (a) {
    case BoxAnswer::ok: return QMessageBox::Ok;
    case BoxAnswer::cancel: return QMessageBox::Cancel;
    case BoxAnswer::yes: return QMessageBox::Yes;
    case BoxAnswer::no: return QMessageBox::No;
  }
  // Reached only by a value outside the enumeration.
  return QMessageBox::Ok;
}

}  // namespace

BoxIcon to_box_icon(core::MessageIcon icon) {
  switch (icon) {
    case core::MessageIcon::error: return BoxIcon::error;
    case core::MessageIcon::warning: return BoxIcon::warning;
    case core::MessageIcon::information: return BoxIcon::information;
  }
  // An icon value outside the enumeration is shown as an error.
  return BoxIcon::error;
}

void BoxMessageSink::show_message(const core::Message& m) {
  ui_.message_box(owner_, make_box(QString::fromStdString(m.caption),
                                   QString::fromStdString(m.text), to_box_icon(m.icon)));
}

BoxRequest make_box(const QString& caption, const QString& text, BoxIcon icon,
                    BoxButtons buttons, BoxAnswer default_answer) {
  BoxRequest box;
  // Texts are held as UTF-8, which message_box turns back into QString.
  box.caption = caption.toStdString();
  box.text = text.toStdString();
  box.icon = icon;
  box.buttons = buttons;
  box.default_answer = default_answer;
  return box;
}

BoxAnswer QtUiServices::message_box(QWidget* owner, const BoxRequest& box) {
  QMessageBox mb(owner);
  // A box without a caption of its own carries the program's name, never the name of
  // the executable that the platform would put there.
  mb.setWindowTitle(box.caption.empty() ? QString::fromUtf8(kProgramName)
                                        : QString::fromStdString(box.caption));
  mb.setText(QString::fromStdString(box.text));
  switch (box.icon) {
    case BoxIcon::error: mb.setIcon(QMessageBox::Critical); break;
    case BoxIcon::warning: mb.setIcon(QMessageBox::Warning); break;
    case BoxIcon::information: mb.setIcon(QMessageBox::Information); break;
    case BoxIcon::question: mb.setIcon(QMessageBox::Question); break;
    case BoxIcon::none: mb.setIcon(QMessageBox::NoIcon); break;
  }
  QMessageBox::StandardButtons buttons;
  // The button that Escape or closing the window stands for. Yes/no boxes name none and leave that
  // to Qt.
  QMessageBox::StandardButton escape = QMessageBox::NoButton;
  switch (box.buttons) {
    case BoxButtons::ok: buttons = QMessageBox::Ok; escape = QMessageBox::Ok; break;
    case BoxButtons::yes_no: buttons = QMessageBox::Yes | QMessageBox::No; break;
    case BoxButtons::ok_cancel:
      buttons = QMessageBox::Ok | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
    case BoxButtons::yes_no_cancel:
      buttons = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      escape = QMessageBox::Cancel;
      break;
  }
  mb.setStandardButtons(buttons);
  // Default and escape buttons are looked up among those already in the box, so they must follow
  // setStandardButtons. A default that is not among them has no effect.
  mb.setDefaultButton(to_button(box.default_answer));
  if (escape != QMessageBox::NoButton) mb.setEscapeButton(escape);
  switch (mb.exec()) {
    case QMessageBox::Yes: return BoxAnswer::yes;
    case QMessageBox::No: return BoxAnswer::no;
    case QMessageBox::Cancel: return BoxAnswer::cancel;
    case QMessageBox::Ok: return BoxAnswer::ok;
    // Any other result counts as the default answer.
    default: return box.default_answer;
  }
}

// Returns the chosen path, or an empty string if the user cancels.
QString QtUiServices::file_dialog(QWidget* owner, const FileDialogRequest& request) {
  QFileDialog dlg(owner, request.caption);
  dlg.setNameFilter(request.filter);
  // An existing file can be picked for saving without a question, so a caller that wants one has
  // to ask it.
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  dlg.setOption(QFileDialog::ReadOnly, false);
  if (!request.folder.isEmpty()) dlg.setDirectory(request.folder);
  if (!request.default_suffix.isEmpty()) dlg.setDefaultSuffix(request.default_suffix);
  // Opening demands a file that exists; saving also accepts a new name.
  if (request.mode == FileDialogRequest::Mode::open) {
    dlg.setAcceptMode(QFileDialog::AcceptOpen);
    dlg.setFileMode(QFileDialog::ExistingFile);
  } else {
    dlg.setAcceptMode(QFileDialog::AcceptSave);
    dlg.setFileMode(QFileDialog::AnyFile);
  }
  // Comes after setDirectory, so that a bare file name is taken within the requested folder.
  if (!request.file_name.isEmpty()) dlg.selectFile(request.file_name);
  if (dlg.exec() != QDialog::Accepted) return {};
  const QStringList files = dlg.selectedFiles();
  return files.isEmpty() ? QString() : files.first();
}

int QtUiServices::exec_dialog(QDialog& dialog) { return dialog.exec(); }

void QtUiServices::show_results(QWidget* owner) {
  // Passes itself along, so the results dialog can use the same services.
  show_results_dialog(owner, program_dir_, *this);
}

}  // namespace krq::win
