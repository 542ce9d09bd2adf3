// What the platform tests share.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>

namespace krq::platform::test {

// An empty folder of its own for one test (the process id keeps tests run side by side apart).
inline std::filesystem::path fresh_dir(const std::string& name) {
  namespace fs = std::filesystem;
  const fs::path d =
      fs::temp_directory_path() / ("krq_platform_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(d);
  fs::create_directories(d);
  return d;
}

}  // namespace krq::platform::test
