// Shared by the checklist's tests: projects written as CAL_FILE.DAT by the desktop
// program's own writer, a fresh folder for each test, the boxes recorded.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "krq/core/project_data.hpp"
#include "krq/core/project_file.hpp"
#include "krq/frame/box_recorder.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::checklist::test {

namespace fs = std::filesystem;

inline const fs::path data_dir = fs::path(KRQ_SOURCE_DIR) / "data";

// The former sample project, kept as a fixture, as the desktop program holds it after
// opening it: the checklist cases were worked on its values.
inline core::ProjectData sample_project() {
  core::ProjectData start;
  start.catalogue.tieCount.fill(core::kCatalogueSlots - 1);
  start.catalogue.waleCount = core::kCatalogueSlots - 1;
  auto read = core::OpenFile(
      fs::path(KRQ_SOURCE_DIR) / "tools" / "krq_run" / "fixtures" / "overstressed.kq2", start);
  EXPECT_TRUE(read.ok) << read.message;
  return read.data;
}

class Folder {
 public:
  explicit Folder(const std::string& name)
      : dir_(fs::temp_directory_path() /
             ("krq_checklist_" + name + "_" + std::to_string(::getpid()))) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  ~Folder() {
    std::error_code ec;
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir_, ec);
  }
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  const fs::path& path() const { return dir_; }
  fs::path operator/(const std::string& name) const { return dir_ / name; }
  // CAL_FILE.DAT as a run writes it (or the project under another name).
  void write_cal_file(core::ProjectData p, const char* name = "CAL_FILE.DAT") const {
    core::TrimProjectTexts(p);
    ASSERT_TRUE(platform::write_bytes(dir_ / name, core::ProjectFileBytes(p)));
  }
  // The shipped data files the checklist reads.
  void copy_shipped(const std::string& name) const {
    fs::copy_file(data_dir / name, dir_ / name, fs::copy_options::overwrite_existing);
  }

 private:
  fs::path dir_;
};

// Runs a job expected to stop the engine; returns the text of the last box.
template <class F>
std::string stop_text(F&& job) {
  frame::BoxRecorder boxes;
  try {
    job();
  } catch (const frame::EngineStop& stop) {
    EXPECT_EQ(stop.exit_code, 1);
    return boxes.last_text();
  }
  ADD_FAILURE() << "the engine did not stop";
  return {};
}

}  // namespace krq::checklist::test
