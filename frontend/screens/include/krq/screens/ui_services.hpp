// Everything of the window that waits for the engineer: message boxes, the open and save
// dialogs and the modal dialogs. The program shows real dialogs; the tests answer them
// from a script.
#pragma once

#include <QString>
#include <filesystem>

#include "krq/core/checks_message.hpp"
#include "krq/platform/box.hpp"

class QDialog;
class QWidget;

namespace krq::win {

using platform::BoxAnswer;
using platform::BoxButtons;
using platform::BoxIcon;
using platform::BoxRequest;

// The program's name: the main window's title and the title of a box without a caption.
inline constexpr const char* kProgramName = "ヌルダ";

struct FileDialogRequest {
  enum class Mode { open, save };
  Mode mode = Mode::open;
  QString caption;
  QString folder;     // starting folder; empty: the current folder
  QString file_name;  // proposed file name
  QString filter;     // Qt filter text, e.g. "ヌルダ (*.kq2);;ヌルダ (*.krq)"
  QString default_suffix;  // added to a chosen name without extension
};

class UiServices {
 public:
  virtual ~UiServices() = default;
  // A modal message box; returns the button pressed.
  virtual BoxAnswer message_box(QWidget* owner, const BoxRequest& box) = 0;
  // The open or save dialog; an empty text when the engineer cancelled. The dialog
  // itself asks nothing about overwriting: the commands ask their own question.
  virtual QString file_dialog(QWidget* owner, const FileDialogRequest& request) = 0;
  // Runs a modal dialog (QDialog::exec in the program) and returns its result code.
  virtual int exec_dialog(QDialog& dialog) = 0;
  // The results dialog at the end of a successful run.
  virtual void show_results(QWidget* owner) = 0;
};

// The real dialogs. The results dialog reads the result files of the program folder.
class QtUiServices : public UiServices {
 public:
  explicit QtUiServices(std::filesystem::path program_dir = ".")
      : program_dir_(std::move(program_dir)) {}
  BoxAnswer message_box(QWidget* owner, const BoxRequest& box) override;
  QString file_dialog(QWidget* owner, const FileDialogRequest& request) override;
  int exec_dialog(QDialog& dialog) override;
  void show_results(QWidget* owner) override;

 private:
  std::filesystem::path program_dir_;
};

// The core library's OK boxes shown through the window's dialogs.
class BoxMessageSink : public core::MessageSink {
 public:
  BoxMessageSink(UiServices& ui, QWidget* owner) : ui_(ui), owner_(owner) {}
  void show_message(const core::Message& message) override;

 private:
  UiServices& ui_;
  QWidget* owner_;
};

BoxIcon to_box_icon(core::MessageIcon icon);

// A box request in one line.
BoxRequest make_box(const QString& caption, const QString& text, BoxIcon icon,
                    BoxButtons buttons = BoxButtons::ok,
                    BoxAnswer default_answer = BoxAnswer::ok);

}  // namespace krq::win
