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
    failed,          // the lock cannot be taken at all: failure() says why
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
  // Why the last take() failed: the lock file's path and the system's reason, as
  // "/prog/KRQ_WIN.LCK: Is a directory". Without the lock no run may start, so the
  // refusal names what stands in the way.
  const std::string& failure() const { return failure_; }
  bool held() const { return fd_ >= 0; }
  void release();

 private:
  int fd_ = -1;
  std::string holder_;
  std::string failure_;
};

// The refusal of a run without the folder's lock (UTF-8): names the lock file and why it
// could not be taken.
std::string lock_failure_text(const FolderLock& lock);
// The refusal while another program holds the folder (UTF-8), naming the holder.
std::string lock_held_text(std::string_view holder);

}  // namespace krq::platform
