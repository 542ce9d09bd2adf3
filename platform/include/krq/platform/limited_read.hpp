// Reading a file that a person hands to the program (the project file) without trusting
// what the path is or what size it claims.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace krq::platform {

// Reads what a descriptor gives, at most max_bytes + 1 bytes: more than max_bytes means the
// source holds more than the reader takes, whatever it claimed. nullopt on a read error.
std::optional<std::string> read_at_most(int fd, std::size_t max_bytes);

struct LimitedRead {
  enum class Status { ok, cannot_open, not_regular, too_large };
  Status status = Status::cannot_open;
  std::string bytes;        // the contents when ok
  std::uintmax_t size = 0;  // when too_large: the size the file claims, or max_bytes + 1
                            // when it held more than it claimed
};

// Only a regular file (or a link to one) is read, and never more than max_bytes of it. A
// FIFO, a device, a socket or a folder is refused before anything is read from it, without
// waiting for a FIFO's writer; a file that claims more than max_bytes is refused before it
// is read, and one that holds more than it claims after max_bytes + 1 bytes.
LimitedRead read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

}  // namespace krq::platform
