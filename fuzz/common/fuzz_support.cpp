/*
 * Gives a fuzz process a private folder and each run the same starting state. put and drop write
 * and delete files by name in the directory that folder() picks on first use. begin resets the
 * frame's settings on every call but installs the box handler and the exit cleanup once.
 */
#include "fuzz_support.hpp"

#include <fstream>
#include <system_error>

#include <unistd.h>

#include "krq/frame/numeric.hpp"
#include "krq/platform/box.hpp"

namespace krq::fuzz {

const std::filesystem::path& folder() {
  static const std::filesystem::path dir = [] {
    // /dev/shm keeps the file round trip in memory where the machine has it.
    std::filesystem::path base = "/dev/shm";
    std::error_code ec;
    if (!std::filesystem::is_directory(base, ec)) base = std::filesystem::temp_directory_path();
    auto d = base / ("krq_fuzz_" + std::to_string(::getpid()));
    // Process numbers are reused, so files of an earlier process may lie here. Failure to clear
    // them is ignored, while create_directories throws.
    std::filesystem::remove_all(d, ec);
    std::filesystem::create_directories(d);
    return d;
  }();
  return dir;
}

std::filesystem::path put(std::string_view name, std::string_view bytes) {
  auto path = folder() / std::string(name);
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) {
    std::fprintf(stderr, "cannot write %s\n", path.c_str());
    std::abort();
  }
  return path;
}

std::filesystem::path put(std::string_view name, const std::uint8_t* data, std::size_t size) {
  return put(name, as_text(data, size));
}

void drop(std::string_view name) {
  std::error_code ec;
  std::filesystem::remove(folder() / std::string(name), ec);
}

void begin() {
  frame::set_rounding_mode(0);
  frame::set_reference_level(0.0);
  frame::set_reference_depth(0.0);
  static bool done = false;
  // The resets above must stay ahead of this return, or state set by one run would reach the next.
  if (done) return;
  done = true;
  platform::set_box_handler([](const platform::BoxRequest& b) { return b.default_answer; });
  // The folder goes when the fuzzer ends normally.
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
  });
}

}  // namespace krq::fuzz
