#include "gorvant_dialog.hpp"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QTimer>
#include <QVBoxLayout>

namespace krq::gorvant {

ChoiceDialog::ChoiceDialog(const ChoiceRequest& request, const Proposal& proposal) {
  setWindowTitle(QString::fromStdString(kind_name(request.kind) + "の選択"));
  auto* layout = new QVBoxLayout(this);
  auto* label = new QLabel(QString::fromStdString(
      "[" + case_name(request.case_index) + "] " + kind_name(request.kind) +
      "の候補が複数あります。採用する位置を選んでください。"));
  label->setWordWrap(true);
  layout->addWidget(label);
  list_ = new QListWidget;
  for (const auto& c : request.candidates) list_->addItem(QString::fromStdString(c));
  list_->setCurrentRow(proposal.index);
  layout->addWidget(list_);
  const std::string& start = request.candidates[static_cast<std::size_t>(proposal.index)];
  auto* note = new QLabel(QString::fromStdString("選択してあるのは " + start + " (" +
                                                 reason_text_ja(proposal.reason) + ") です。"));
  note->setWordWrap(true);
  layout->addWidget(note);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
  // The buttons speak the dialog's language, whatever translations the machine has.
  buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
  buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("キャンセル"));
  layout->addWidget(buttons);
  QObject::connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  QObject::connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  QObject::connect(list_, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
  // Each choice (常時, then 地震時) comes from a program of its own: the dialog asks for the
  // keyboard at once, so that the arrows and Enter answer the second as they did the first.
  list_->setFocus();
  setWindowFlag(Qt::WindowStaysOnTopHint, true);
  QTimer::singleShot(0, this, [this] {
    raise();
    activateWindow();
    list_->setFocus(Qt::ActiveWindowFocusReason);
  });
}

int ChoiceDialog::chosen() const { return list_->currentRow(); }

int choose_in_dialog(int argc, char** argv, const ChoiceRequest& request,
                     const Proposal& proposal) {
  QApplication app(argc, argv);
  ChoiceDialog dialog(request, proposal);
  if (dialog.exec() != QDialog::Accepted) return -1;
  return dialog.chosen();
}

}  // namespace krq::gorvant
