// Shared by the tests that print chapters through the viewer and read the result back: the
// folder the page pictures go to, a file read whole, a command line run through the shell.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "krq/platform/textfile.hpp"

namespace krq::viewzov::test {

// build/screenshots, made when missing.
inline std::filesystem::path screenshots() {
  const std::filesystem::path dir = std::filesystem::path(KRQ_BUILD_DIR) / "screenshots";
  std::filesystem::create_directories(dir);
  return dir;
}

// The file's bytes; empty when it cannot be read.
inline std::string read_text(const std::filesystem::path& p) {
  return platform::read_bytes(p).value_or("");
}

// Runs a command line through the shell with its output in a file; returns the exit code.
inline int shell(const std::string& command, const std::filesystem::path& out) {
  const int rc = std::system((command + " >'" + out.string() + "' 2>&1").c_str());
  return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

}  // namespace krq::viewzov::test
