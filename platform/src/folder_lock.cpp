#include "krq/platform/folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "krq/platform/textfile.hpp"

namespace krq::platform {

namespace fs = std::filesystem;

namespace {

// "name (pid N)" from the lock file's "N\nname\n"; a holder still writing it is unnamed.
std::string holder_text(int fd) {
  char buf[256];
  ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return "別のプログラム";
  std::string s(buf, static_cast<std::size_t>(n));
  auto nl = s.find('\n');
  if (nl == std::string::npos) return "別のプログラム";
  std::string pid = s.substr(0, nl);
  std::string name = s.substr(nl + 1);
  if (auto e = name.find('\n'); e != std::string::npos) name.erase(e);
  if (name.empty()) name = "別のプログラム";
  return name + " (pid " + pid + ")";
}

}  // namespace

FolderLock::~FolderLock() { release(); }

FolderLock::State FolderLock::take(const fs::path& folder, std::string_view who) {
  release();
  holder_.clear();
  failure_.clear();
  const fs::path path = resolve_nocase(folder, folder_lock_name);
  auto fail = [&](std::string_view why) {
    failure_ = path.string() + ": " + std::string(why);
    return State::failed;
  };
  // Never through a link: a symbolic or hard link under the lock's name would have this
  // program write its name into another file and empty it on release, and a dangling one
  // would create a file wherever it points. Only a regular file with one name carries the
  // lock. Close-on-exec: a program started during the run must not inherit the lock.
  const int fd = open_in_place(path.c_str(), O_RDWR, false);
  if (fd < 0) return fail(open_in_place_reason(errno));
  int rc;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc != 0) {
    const int err = errno;
    const bool busy = err == EWOULDBLOCK;
    if (busy) holder_ = holder_text(fd);
    ::close(fd);
    return busy ? State::held_elsewhere : fail(std::strerror(err));
  }
  // The file is never removed: a second program may already have it open, and a new
  // file under the same name would let both hold "the" lock.
  const std::string text = std::to_string(::getpid()) + "\n" + std::string(who) + "\n";
  if (::ftruncate(fd, 0) == 0) {
    ssize_t w = ::pwrite(fd, text.data(), text.size(), 0);
    (void)w;  // the name is for the message of a refused program only
  }
  fd_ = fd;
  return State::taken;
}

std::string lock_failure_text(const FolderLock& lock) {
  return std::string("(ERROR)-ロックファイル(") + folder_lock_name +
         ")が使えないため計算を実行できません.\n" + lock.failure();
}

std::string lock_held_text(std::string_view holder) {
  return "このフォルダは" + std::string(holder) + "が使用中です。";
}

void FolderLock::release() {
  if (fd_ < 0) return;
  if (::ftruncate(fd_, 0) != 0) {
    // Only the holder's name stays behind; the lock itself ends with the close.
  }
  ::close(fd_);
  fd_ = -1;
}

}  // namespace krq::platform
