// The program folder's lock and what a killed writer leaves behind.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "krq/platform/folder_lock.hpp"
#include "krq/platform/textfile.hpp"
#include "support.hpp"

using namespace krq::platform;
using krq::platform::test::fresh_dir;
namespace fs = std::filesystem;

namespace {

TEST(FolderLock, TheSecondIsRefusedNamingTheFirstUntilItLetsGo) {
  const fs::path d = fresh_dir("second");
  FolderLock first, second;
  ASSERT_EQ(first.take(d, "KRQ_WIN"), FolderLock::State::taken);
  EXPECT_EQ(second.take(d, "krq_run"), FolderLock::State::held_elsewhere);
  EXPECT_EQ(second.holder(), "KRQ_WIN (pid " + std::to_string(::getpid()) + ")");
  EXPECT_FALSE(second.held());
  first.release();
  EXPECT_EQ(second.take(d, "krq_run"), FolderLock::State::taken);
  fs::remove_all(d);
}

TEST(FolderLock, TheLockOfAKilledHolderIsTakenOver) {
  const fs::path d = fresh_dir("killed");
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    FolderLock lock;
    char ok = lock.take(d, "krq_run") == FolderLock::State::taken ? '1' : '0';
    if (::write(ready[1], &ok, 1) != 1) ::_exit(2);
    ::pause();
    ::_exit(0);
  }
  char ok = 0;
  ASSERT_EQ(::read(ready[0], &ok, 1), 1);
  ASSERT_EQ(ok, '1');
  FolderLock mine;
  EXPECT_EQ(mine.take(d, "KRQ_WIN"), FolderLock::State::held_elsewhere);
  EXPECT_EQ(mine.holder(), "krq_run (pid " + std::to_string(child) + ")");
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  EXPECT_EQ(mine.take(d, "KRQ_WIN"), FolderLock::State::taken);
  ::close(ready[0]);
  ::close(ready[1]);
  fs::remove_all(d);
}

// Whatever stands where the lock file belongs, the lock is not taken and the refusal names
// the file and the system's reason; a regular file in its place is taken again.
TEST(FolderLock, ALockFileThatCannotBeOpenedIsAFailureNamingIt) {
  const fs::path d = fresh_dir("unopenable");
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* reason;
  } cases[] = {
      {"a folder", [](const fs::path& p) { fs::create_directories(p / "inside"); }, "Is a directory"},
      {"a pipe", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); }, "not a regular file"},
      {"a folder that is gone", [](const fs::path&) {}, "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path folder = std::string(c.what) == "a folder that is gone" ? d / "gone" : d;
    const fs::path lock_file = folder / "KRQ_WIN.LCK";
    c.make(lock_file);
    FolderLock lock;
    EXPECT_EQ(lock.take(folder, "krq_run"), FolderLock::State::failed);
    EXPECT_FALSE(lock.held());
    EXPECT_EQ(lock.failure(), lock_file.string() + ": " + c.reason);
    const std::string text = lock_failure_text(lock);
    EXPECT_NE(text.find("(ERROR)-ロックファイル(KRQ_WIN.LCK)"), std::string::npos) << text;
    EXPECT_NE(text.find(lock.failure()), std::string::npos) << text;
    std::error_code ec;
    fs::remove_all(lock_file, ec);
  }
  FolderLock lock;
  EXPECT_EQ(lock.take(d, "krq_run"), FolderLock::State::taken);
  EXPECT_TRUE(lock.failure().empty());
  fs::remove_all(d);
}

// A link under the lock's name, to a project of the folder or to a place outside it, is
// never taken: the run is refused naming the lock and why, the linked file keeps every byte
// (and its time), and a dangling link creates nothing at its target. A second program is
// refused the same way while the first still holds nothing.
TEST(FolderLock, ALinkUnderTheLocksNameIsRefusedAndItsTargetLeftWhole) {
  const fs::path d = fresh_dir("links");
  const fs::path outside = fresh_dir("links_outside");
  const std::string project = "project\r\n\x83\x76\x83\x8d\r\n";  // CP932 bytes
  struct Case {
    const char* what;
    fs::path target;
    bool symbolic;
    const char* reason;
  } cases[] = {
      {"a symbolic link to a project", d / "sample.kq2", true, "a symbolic link"},
      {"a hard link to a project", d / "sample.kq2", false,
       "a hard link (the file has another name)"},
      {"a dangling link out of the folder", outside / "planted.txt", true, "a symbolic link"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path lock_file = d / folder_lock_name;
    const bool dangling = c.target.parent_path() == outside;
    if (!dangling) ASSERT_TRUE(write_bytes(c.target, project));
    struct stat before {};
    if (!dangling) ASSERT_EQ(::stat(c.target.c_str(), &before), 0);
    if (c.symbolic) fs::create_symlink(c.target, lock_file);
    else fs::create_hard_link(c.target, lock_file);
    for (int attempt = 0; attempt < 2; ++attempt) {
      FolderLock lock;
      EXPECT_EQ(lock.take(d, "krq_run"), FolderLock::State::failed);
      EXPECT_FALSE(lock.held());
      EXPECT_EQ(lock.failure(), lock_file.string() + ": " + c.reason);
      EXPECT_NE(lock_failure_text(lock).find("(ERROR)-ロックファイル(KRQ_WIN.LCK)"),
                std::string::npos);
    }
    if (dangling) {
      EXPECT_FALSE(fs::exists(c.target)) << "a file was created through the dangling link";
    } else {
      EXPECT_EQ(read_bytes(c.target), project);
      struct stat after {};
      ASSERT_EQ(::stat(c.target.c_str(), &after), 0);
      EXPECT_EQ(after.st_mtim.tv_sec, before.st_mtim.tv_sec);
      EXPECT_EQ(after.st_mtim.tv_nsec, before.st_mtim.tv_nsec);
    }
    fs::remove(lock_file);
    fs::remove(c.target);
  }
  // The lock's own file, once the link is gone, is taken again.
  FolderLock lock;
  EXPECT_EQ(lock.take(d, "krq_run"), FolderLock::State::taken);
  fs::remove_all(d);
  fs::remove_all(outside);
}

TEST(FolderLock, LeftoverTemporaryFilesOfAKilledSaveAreRemoved) {
  const fs::path d = fresh_dir("leftover");
  std::ofstream(d / "sample.kq2.tmp~4242") << "half a project";
  std::ofstream(d / "INPDATA.BAK.tmp~17") << "half";
  std::ofstream(d / "keep.tmp~") << "no process id";
  std::ofstream(d / "notes.tmp~x1") << "not ours";
  std::ofstream(d / "sample.kq2") << "the project";
  EXPECT_EQ(remove_leftover_temp_files(d), 2);
  EXPECT_FALSE(fs::exists(d / "sample.kq2.tmp~4242"));
  EXPECT_FALSE(fs::exists(d / "INPDATA.BAK.tmp~17"));
  for (const char* kept : {"keep.tmp~", "notes.tmp~x1", "sample.kq2"}) {
    EXPECT_TRUE(fs::exists(d / kept)) << kept;
  }
  // A durable write leaves only its target.
  ASSERT_TRUE(write_bytes_durable(d / "sample.kq2", "new project\r\n"));
  EXPECT_EQ(read_bytes(d / "sample.kq2"), "new project\r\n");
  EXPECT_EQ(remove_leftover_temp_files(d), 0);
  fs::remove_all(d);
}

}  // namespace
