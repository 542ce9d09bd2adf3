// What the window tests share: one QApplication, settings in a folder of the test's own,
// a temporary program folder with the shipped files, and a scripted answerer for every
// dialog of the window.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "krq/win/main_window.hpp"
#include "krq/screens/ui_services.hpp"

namespace shell_test {

namespace fs = std::filesystem;
using krq::win::BoxAnswer;
using krq::win::BoxRequest;
using krq::win::FileDialogRequest;

// Answers boxes and file dialogs in the order queued and records every request. A box
// with nothing queued gets its default button and is still recorded.
class ScriptedUi : public krq::win::UiServices {
 public:
  std::deque<BoxAnswer> box_answers;
  std::vector<BoxRequest> boxes;
  std::deque<QString> file_answers;  // "" cancels the dialog
  std::vector<FileDialogRequest> file_requests;
  std::function<void(const BoxRequest&)> on_box;
  std::function<int(QDialog&)> on_dialog;
  int results_shown = 0;
  std::function<void(QWidget*)> on_results;  // e.g. opens the real results dialog

  BoxAnswer message_box(QWidget* owner, const BoxRequest& box) override;
  QString file_dialog(QWidget* owner, const FileDialogRequest& request) override;
  int exec_dialog(QDialog& dialog) override;
  void show_results(QWidget* owner) override {
    ++results_shown;
    if (on_results) on_results(owner);
  }

  std::vector<std::string> box_texts() const;
};

QApplication& app();

QString qs(const fs::path& p);
// build/screenshots/NAME, the folder made when needed.
fs::path screenshot_path(const char* name);
// The thirteen programs of the chain in their order.
std::vector<std::string> chain_names();

// A fresh temporary folder, removed at the end of the test.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

class ShellTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A program folder with the shipped data files, the help pages and a version file.
  void make_program_folder();
  // A template project that the check before a run lets through: the shipped one with a
  // deck slab width, a tie load width and service lives (a new project starts without).
  void make_template_runnable();
  // The window started over the program folder.
  krq::win::MainWindow& start_window(bool expect_started = true);
  // Closes the window, answering any question with the queued answers.
  bool close_window();
  // Copies the stub program into the program folder under each name.
  void install_stubs(const std::vector<std::string>& names);
  void write_plan(const std::string& plan);
  std::vector<std::string> starts() const;

  fs::path prog() const { return root_.path() / "bin"; }
  fs::path work() const { return root_.path() / "work"; }
  static std::string read(const fs::path& p);

  TempDir root_;
  ScriptedUi ui_;
  std::unique_ptr<krq::win::MainWindow> window_;
};

}  // namespace shell_test
