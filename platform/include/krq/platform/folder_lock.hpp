// One run at a time in a program folder: the desktop program (for its whole life) and the
// command-line run (for the whole run) take the same lock on the folder's lock file. The
// lock is the kernel's advisory lock on the open file, so a holder that dies, however it
// dies, leaves a lock that the next program takes over; the file also names its holder,
// so that the one refused can say who holds the folder.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace krq::platform {

inline constexpr const char* folder_lock_name = "KRQ_WIN.LCK";

class FolderLock {
 public:
  enum class State {
    taken,           // this process holds the folder now
    held_elsewhere,  // another living program holds it: holder() names it
    failed,          // the lock file cannot be opened (a read-only folder, for one)
  };
  FolderLock() = default;
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // Tries once, without waiting. `who` names this program for a later refusal
  // ("krq_run", "KRQ_WIN"); the process id is added.
  State take(const std::filesystem::path& folder, std::string_view who);
  // The holder that refused the last take(), as "krq_run (pid 123)".
  const std::string& holder() const { return holder_; }
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
  std::string holder_;
};

}  // namespace krq::platform
