// A calculation run without a window, for the command-line tool and the tests: the
// project file is opened as the Open command opens it (with the library, the catalogues
// and the project's added sheet piles), its snapshots are taken, and the run goes
// through the same controller as the 計算 command. Questions of the controller are
// answered No (the run goes on); messages go to an output stream.
#pragma once

#include <filesystem>
#include <ostream>
#include <string>

#include "krq/core/project_data.hpp"
#include "krq/core/run.hpp"

namespace krq::core {

struct BatchProject {
  ProjectData data;
  std::string title;      // the project file's base name
  bool upgraded = false;  // read from an older layout
};

// Opens the project file: the standard sections and the catalogues from the program
// folder, the project, its added sheet piles (<title>.KYT beside it), the snapshots
// ORG.DAT and ORG_KYT.DAT in the program folder, then the conversion of a project in
// the first edition's units. False with a message when something cannot be read.
bool open_batch_project(const std::filesystem::path& project_file,
                        const std::filesystem::path& program_dir, BatchProject& out,
                        std::string& message);

class BatchRunHooks : public RunHooks {
 public:
  BatchRunHooks(BatchProject& project, std::ostream& out) : project_(project), out_(out) {}
  bool write_project_file(const std::filesystem::path& path) override;
  bool write_added_sheet_piles(const std::filesystem::path& path) override;
  bool project_upgraded() const override { return project_.upgraded; }
  bool ask_save_changes() override;
  std::string project_title() const override { return project_.title; }
  void show_message(const Message& message) override;
  // The problems that stop the run, printed once: the count, then one a line.
  void show_refusals(const std::vector<std::string>& problems) override;
  void program_started(std::string_view program) override;

 private:
  BatchProject& project_;
  std::ostream& out_;
};

}  // namespace krq::core
