#include "krq/platform/limited_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace krq::platform {

namespace fs = std::filesystem;

std::optional<std::string> read_at_most(int fd, std::size_t max_bytes) {
  // Grown a piece at a time, so that a small file does not cost a buffer of the limit.
  constexpr std::size_t piece = 64 * 1024;
  std::string bytes;
  const std::size_t wanted = max_bytes + 1;
  while (bytes.size() < wanted) {
    const std::size_t have = bytes.size();
    bytes.resize(std::min(wanted, have + piece));
    ssize_t n = 0;
    do {
      n = ::read(fd, bytes.data() + have, bytes.size() - have);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return std::nullopt;
    bytes.resize(have + static_cast<std::size_t>(n));
    if (n == 0) break;
  }
  return bytes;
}

LimitedRead read_regular_file(const fs::path& path, std::size_t max_bytes) {
  LimitedRead r;
  struct stat st {};
  // The kind is judged before the file is opened: opening a FIFO waits for its writer.
  if (::stat(path.c_str(), &st) != 0) return r;
  if (!S_ISREG(st.st_mode)) {
    r.status = LimitedRead::Status::not_regular;
    return r;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    r.status = LimitedRead::Status::too_large;
    r.size = static_cast<std::uintmax_t>(st.st_size);
    return r;
  }
  // The path may have been replaced since: opened without waiting and judged again by
  // what was opened.
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return r;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = LimitedRead::Status::not_regular;
    return r;
  }
  auto bytes = read_at_most(fd, max_bytes);
  ::close(fd);
  if (!bytes) return r;
  if (bytes->size() > max_bytes) {
    r.status = LimitedRead::Status::too_large;
    r.size = bytes->size();
    return r;
  }
  r.status = LimitedRead::Status::ok;
  r.bytes = std::move(*bytes);
  return r;
}

}  // namespace krq::platform
