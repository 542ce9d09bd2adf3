// The choice dialog: the candidate levels in a list, the first one selected; OK (or a
// double click) takes the selected one, キャンセル or closing the window chooses nothing.
#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVBoxLayout>

#include "gorvant_file.hpp"

namespace krq::gorvant {

int choose_in_dialog(int argc, char** argv, const ChoiceRequest& request) {
  QApplication app(argc, argv);
  QDialog dialog;
  dialog.setWindowTitle(QString::fromStdString(kind_name(request.kind) + "の選択"));
  auto* layout = new QVBoxLayout(&dialog);
  auto* label = new QLabel(QString::fromStdString(
      "[" + case_name(request.case_index) + "] " + kind_name(request.kind) +
      "の候補が複数あります。採用する位置を選んでください。"));
  label->setWordWrap(true);
  layout->addWidget(label);
  auto* list = new QListWidget;
  for (const auto& c : request.candidates) list->addItem(QString::fromStdString(c));
  list->setCurrentRow(0);
  layout->addWidget(list);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // The buttons speak the dialog's language, whatever translations the machine has.
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
  QObject::connect(list, &QListWidget::itemDoubleClicked, &dialog, &QDialog::accept);
  // Each choice (常時, then 地震時) comes from a program of its own: the dialog asks for the
  // keyboard at once, so that the arrows and Enter answer the second as they did the first.
  list->setFocus();
  dialog.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
  QTimer::singleShot(0, &dialog, [&dialog, list] {
    dialog.raise();
    dialog.activateWindow();
    list->setFocus(Qt::ActiveWindowFocusReason);
  });
  if (dialog.exec() != QDialog::Accepted) return -1;
  return list->currentRow();
}

}  // namespace krq::gorvant
