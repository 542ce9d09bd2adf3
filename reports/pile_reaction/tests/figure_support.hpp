// Shared by the pile-reaction report's figure tests: a temporary folder, the commands of a
// figure written there.
#pragma once

#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/report/reader.hpp"

namespace krq::pile_reaction_report::test {

// Gives a test its own directory under the system's temporary path, deleted with its contents when
// the object goes out of scope. Tests write a figure into path(), read it back with figure() and
// pick out commands by letter.
class FigureFolder {
 public:
  FigureFolder() {
    // Tells apart folders of one process made within the same clock tick.
    static std::atomic<int> serial{0};
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    path_ = std::filesystem::temp_directory_path() /
            ("krq_molvit_fig_" + std::to_string(::getpid()) + "_" + std::to_string(stamp) + "_" +
             std::to_string(serial++));
    std::filesystem::create_directories(path_);
  }
  ~FigureFolder() {
    // With an error code a failed removal is ignored instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // A copy's destructor would delete the directory still in use.
  FigureFolder(const FigureFolder&) = delete;
  FigureFolder& operator=(const FigureFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

  report::FigureRecord figure(const std::string& name) const {
    auto r = report::read_figure_file(path_ / name);
    // A failed read gives a default record, so only the caller's expectations reveal it.
    return r ? *r : report::FigureRecord{};
  }

 private:
  std::filesystem::path path_;
};

// The commands of one letter, in order.
inline std::vector<report::FigureCommand> commands(const report::FigureRecord& f, char letter) {
  // Holds copies, so callers may pass a temporary record.
  std::vector<report::FigureCommand> out;
  for (const auto& c : f.commands) {
    if (c.letter == letter) out.push_back(c);
  }
  return out;
}

}  // namespace krq::pile_reaction_report::test
