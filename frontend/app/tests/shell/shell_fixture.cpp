/*
 * Gives window tests a scripted user, one shared application object and a throwaway program
 * folder. SetUp creates the application first, then redirects settings and fills the folder;
 * start_window builds the window over that folder and hands it the scripted answerer by pointer.
 * Stubs and the plan are plain files in the same folder, and starts() reads a log back from it.
 */
#include "shell_fixture.hpp"

#include <QSettings>
#include <atomic>
#include <fstream>
#include <random>
#include <sstream>

#include "krq/core/project_file.hpp"
#include "krq/core/run_chain.hpp"

namespace shell_test {

// The box is recorded and on_box runs before the queue is checked, so the hook can still queue the
// answer for this very box. With one answer queued, a second box gets its default.
BoxAnswer ScriptedUi::message_box(QWidget*, const BoxRequest& box) {
  boxes.push_back(box);
  if (on_box) on_box(box);
  if (box_answers.empty()) return box.default_answer;
  BoxAnswer a = box_answers.front();
  box_answers.pop_front();
  return a;
}

QString ScriptedUi::file_dialog(QWidget*, const FileDialogRequest& request) {
  file_requests.push_back(request);
  if (file_answers.empty()) return {};
  QString a = file_answers.front();
  file_answers.pop_front();
  return a;
}

// A script must finish the dialog itself, as its return value becomes the result. Without one the
// dialog is rejected at once, so no modal loop waits for a user.
int ScriptedUi::exec_dialog(QDialog& dialog) {
  if (on_dialog) return on_dialog(dialog);
  dialog.reject();
  return QDialog::Rejected;
}

std::vector<std::string> ScriptedUi::box_texts() const {
  std::vector<std::string> out;
  for (const auto& b : boxes) out.push_back(b.text);
  return out;
}

QString qs(const fs::path& p) { return QString::fromStdString(p.string()); }

fs::path screenshot_path(const char* name) {
  const fs::path dir = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(dir);
  return dir / name;
}

std::vector<std::string> chain_names() {
  return {krq::core::engine_chain.begin(), krq::core::engine_chain.end()};
}

QApplication& app() {
  // QApplication keeps references to argc and argv, so they must outlive it.
  static int argc = 1;
  static char name[] = "win_shell_tests";
  static char* argv[] = {name, nullptr};
  static QApplication* instance = [] {
    // Both variables must be set before the constructor below reads the environment; a platform
    // chosen by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // Nothing of the real user's settings is read or written by the tests.
    static TempDir config;
    qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString(config.path().string()));
    return new QApplication(argc, argv);
  }();
  return *instance;
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  std::random_device rd;
  // The counter separates folders within one process, the random number those of parallel
  // processes.
  path_ = fs::temp_directory_path() /
          ("krq_win_test_" + std::to_string(rd()) + "_" + std::to_string(counter++));
  fs::create_directories(path_);
}

TempDir::~TempDir() {
  // With an error code a failed removal is ignored instead of throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(path_, ec);
}

void ShellTest::SetUp() {
  app();
  // Affects only QSettings objects created later, so it has to precede the window.
  QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                     QString::fromStdString((root_.path() / "settings").string()));
  fs::create_directories(work());
  make_program_folder();
}

void ShellTest::TearDown() {
  if (window_) {
    window_->hide();
    window_.reset();
  }
}

void ShellTest::make_program_folder() {
  fs::create_directories(prog());
  const fs::path data = fs::path(KRQ_SOURCE_DIR) / "data";
  if (fs::is_directory(data)) {
    for (const auto& e : fs::directory_iterator(data)) {
      // Subfolders are skipped. copy_file throws if the target exists, so this needs a fresh
      // folder.
      if (e.is_regular_file()) fs::copy_file(e.path(), prog() / e.path().filename());
    }
  }
  // The template: the shipped one when it is there, otherwise the writer's default
  // project, which is the template's content.
  if (!fs::exists(prog() / "新規.kq2")) {
    krq::core::ProjectData fresh;
    ASSERT_TRUE(krq::core::SaveFile(fresh, prog() / "新規.kq2").ok);
  }
  std::ofstream(prog() / "SYSVER.DAT", std::ios::binary) << "\"2.1.0 test\"\r\n";
  const fs::path help = fs::path(KRQ_TEST_SOURCE_DIR) / "help";
  fs::create_directories(prog() / "help");
  for (const auto& e : fs::directory_iterator(help)) {
    fs::copy_file(e.path(), prog() / "help" / e.path().filename());
  }
}

void ShellTest::make_template_runnable() {
  // The shipped sample is a structure the engines calculate: the template gets its data,
  // so that the check before a run lets it through.
  const fs::path path = prog() / "新規.kq2";
  auto r = krq::core::OpenFile(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2", krq::core::ProjectData{});
  ASSERT_TRUE(r.ok) << r.message;
  ASSERT_TRUE(krq::core::SaveFile(r.data, path).ok);
}

krq::win::MainWindow& ShellTest::start_window(bool expect_started) {
  krq::win::ShellOptions options;
  options.program_dir = prog();
  options.ui = &ui_;
  options.show_splash = false;
  window_ = std::make_unique<krq::win::MainWindow>(options);
  // EXPECT, since ASSERT cannot be used in a function that returns a value.
  EXPECT_EQ(window_->start_up(), expect_started);
  return *window_;
}

bool ShellTest::close_window() { return window_->close(); }

void ShellTest::install_stubs(const std::vector<std::string>& names) {
  for (const auto& n : names) {
    fs::copy_file(KRQ_WIN_STUB, prog() / n, fs::copy_options::overwrite_existing);
  }
}

void ShellTest::write_plan(const std::string& plan) {
  // Opening truncates, so each call replaces the previous plan.
  std::ofstream(prog() / "STUB_PLAN.TXT") << plan;
}

std::vector<std::string> ShellTest::starts() const {
  std::vector<std::string> out;
  // If the log does not exist, the loop never runs and the list is empty.
  std::ifstream in(prog() / "STARTS.LOG");
  std::string line;
  while (std::getline(in, line)) out.push_back(line);
  return out;
}

std::string ShellTest::read(const fs::path& p) {
  // Binary mode keeps line endings as stored; a file that cannot be opened reads as empty.
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace shell_test
