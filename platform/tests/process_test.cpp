// Waiting for a child program without polling, and the folder list that an engine keeps.
#include <gtest/gtest.h>

#include <signal.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "krq/platform/process.hpp"
#include "krq/platform/textfile.hpp"
#include "support.hpp"

using namespace krq::platform;
using krq::platform::test::fresh_dir;
namespace fs = std::filesystem;

namespace {

// The wait returns when the child ends, not at the next look: no child here ends by itself
// before the parent has begun to wait, so a poll would be seen as a late return.
TEST(ChildWait, ReturnsAtTheChildsEndWithItsExitCode) {
  ChildProcess child;
  const auto start = std::chrono::steady_clock::now();
  ASSERT_TRUE(child.start("/bin/sh", {"-c", "sleep 0.2; exit 3"}));
  EXPECT_FALSE(child.poll());
  child.wait_for_activity();
  const auto waited = std::chrono::steady_clock::now() - start;
  ASSERT_TRUE(child.poll());
  EXPECT_TRUE(child.outcome().exited_normally);
  EXPECT_EQ(child.outcome().exit_code, 3);
  EXPECT_GE(waited, std::chrono::milliseconds(200));
}

// With the box channel the wait also returns for a line, and the child, which waits for
// its answer, is still running then; after the answer the wait returns at its end.
TEST(ChildWait, ReturnsForAChannelLineAndThenAtTheEnd) {
  ChildProcess child;
  ProcessOptions o;
  o.box_channel = true;
  ASSERT_TRUE(child.start("/bin/sh", {"-c", "echo question; read answer; [ \"$answer\" = yes ] && exit 7; exit 1"}, o));
  std::optional<std::string> line;
  while (!line) {
    child.wait_for_activity();
    ASSERT_FALSE(child.poll()) << "the child ended before its answer";
    line = child.read_channel_line();
  }
  EXPECT_EQ(*line, "question");
  ASSERT_TRUE(child.write_channel_line("yes"));
  while (!child.poll()) {
    while (child.read_channel_line()) {
    }
    child.wait_for_activity();
  }
  EXPECT_TRUE(child.outcome().exited_normally);
  EXPECT_EQ(child.outcome().exit_code, 7);
}

TEST(ChildWait, AChildEndedBySignalIsAnAbnormalEnd) {
  ChildProcess child;
  ASSERT_TRUE(child.start("/bin/sh", {"-c", "kill -KILL $$"}));
  while (!child.poll()) child.wait_for_activity();
  EXPECT_FALSE(child.outcome().exited_normally);
  EXPECT_FALSE(child.outcome().success());
}

// The start of a child: what the child is set up with before its program runs, and an
// error before the program runs comes back as the failure of the start.
TEST(ChildStart, SetsUpTheChildAndReportsAnErrorBeforeItsProgram) {
  const fs::path dir = fresh_dir("start");
  {
    ProcessOptions o;
    o.working_dir = dir;
    o.stderr_file = (dir / "err.txt").string();
    ProcessOutcome r = run_and_wait("/bin/sh", {"-c", "pwd >where.txt; echo oops >&2; exit 4"}, o);
    EXPECT_TRUE(r.exited_normally);
    EXPECT_EQ(r.exit_code, 4);
    std::ifstream where(dir / "where.txt");
    std::string line;
    std::getline(where, line);
    EXPECT_EQ(fs::path(line), fs::canonical(dir));
    std::ifstream err(dir / "err.txt");
    std::getline(err, line);
    EXPECT_EQ(line, "oops");
  }
  struct Case {
    const char* what;
    fs::path program;
    fs::path working_dir;
  };
  const Case cases[] = {
      {"missing program", dir / "no_such_program", {}},
      {"missing working folder", "/bin/sh", dir / "no_such_folder"},
  };
  // Standard error is never written through a link: the start fails and the linked file
  // keeps its bytes.
  {
    std::ofstream(dir / "project.kq2") << "project";
    fs::create_symlink(dir / "project.kq2", dir / "err_link.txt");
    ChildProcess child;
    ProcessOptions o;
    o.stderr_file = dir / "err_link.txt";
    EXPECT_FALSE(child.start("/bin/sh", {"-c", "echo oops >&2"}, o));
    EXPECT_EQ(child.outcome().error, std::strerror(ELOOP));
    std::ifstream project(dir / "project.kq2");
    std::string line;
    std::getline(project, line);
    EXPECT_EQ(line, "project");
  }
  for (const Case& c : cases) {
    ChildProcess child;
    ProcessOptions o;
    o.working_dir = c.working_dir;
    EXPECT_FALSE(child.start(c.program, {"-c", "exit 0"}, o)) << c.what;
    EXPECT_FALSE(child.outcome().started) << c.what;
    EXPECT_EQ(child.outcome().error, std::strerror(ENOENT)) << c.what;
  }
  fs::remove_all(dir);
}

// The signals blocked while the child is set up are the parent's business: afterwards the
// parent has its own mask back, and the child's program starts with the parent's mask (and
// so with SIGTERM deliverable, which is how a run is stopped).
TEST(ChildStart, LeavesTheSignalMaskAsItWas) {
  sigset_t usr2;
  sigemptyset(&usr2);
  sigaddset(&usr2, SIGUSR2);
  sigset_t before;
  ASSERT_EQ(pthread_sigmask(SIG_BLOCK, &usr2, &before), 0);
  // grep itself leaves its mask alone (a shell would clear it); its line comes back through
  // the channel.
  ChildProcess child;
  ProcessOptions o;
  o.box_channel = true;
  const bool started = child.start("/bin/grep", {"SigBlk", "/proc/self/status"}, o);
  sigset_t after;
  pthread_sigmask(SIG_SETMASK, &before, &after);
  ASSERT_TRUE(started);
  std::optional<std::string> line;
  while (!line && !child.poll()) {
    child.wait_for_activity();
    line = child.read_channel_line();
  }
  if (!line) line = child.read_channel_line();
  while (!child.poll()) child.wait_for_activity();
  ASSERT_TRUE(child.outcome().success());
  for (int sig = 1; sig < 32; ++sig) {
    EXPECT_EQ(sigismember(&after, sig), sig == SIGUSR2 ? 1 : sigismember(&before, sig)) << sig;
  }
  ASSERT_TRUE(line.has_value());
  ASSERT_EQ(line->rfind("SigBlk:", 0), 0u) << *line;
  const unsigned long long blocked = std::stoull(line->substr(7), nullptr, 16);
  EXPECT_TRUE(blocked & (1ull << (SIGUSR2 - 1))) << *line;
  EXPECT_FALSE(blocked & (1ull << (SIGTERM - 1))) << *line;
  EXPECT_FALSE(blocked & (1ull << (SIGINT - 1))) << *line;
}

// An engine lists its folder once: names in any case are found in the list, the files it
// writes itself join the list, a file removed is not found, and a child's end (a program
// the engine waited for, which may have written files) makes the folder be listed anew.
TEST(FolderListing, KeptListFollowsTheProcessOwnWritesAndChildren) {
  const fs::path d = fresh_dir("listing");
  ASSERT_TRUE(write_bytes(d / "Yaita.D01", "x"));
  keep_folder_listings();
  auto found = find_nocase(d, "YAITA.D01");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->filename(), "Yaita.D01");
  EXPECT_FALSE(find_nocase(d, "NEIRE.DAT").has_value());  // the folder is listed now

  // Written by this process after the listing, in another case than the lookup.
  ASSERT_TRUE(write_bytes(d / "neire.dat", "x"));
  ASSERT_TRUE(write_bytes_atomic(d / "Gairyok.Dat", "x"));
  EXPECT_EQ(find_nocase(d, "NEIRE.DAT").value_or("").filename(), "neire.dat");
  EXPECT_EQ(find_nocase(d, "GAIRYOK.DAT").value_or("").filename(), "Gairyok.Dat");
  EXPECT_EQ(resolve_nocase(d, "GAIRYOK.DAT").filename(), "Gairyok.Dat");

  // Created behind the list's back: the list was taken once and is not taken again...
  std::ofstream(d / "gorvant.dat") << "1";
  EXPECT_FALSE(find_nocase(d, "GORVANT.DAT").has_value());
  // ...until a child that this process waited for has ended.
  EXPECT_TRUE(run_and_wait("/bin/true", {}).success());
  EXPECT_EQ(find_nocase(d, "GORVANT.DAT").value_or("").filename(), "gorvant.dat");

  fs::remove(d / "Yaita.D01");
  EXPECT_FALSE(find_nocase(d, "YAITA.D01").has_value());

  // Without the kept list every lookup lists the folder.
  keep_folder_listings(false);
  std::ofstream(d / "Tnzita.dat") << "1";
  EXPECT_TRUE(find_nocase(d, "TNZITA.DAT").has_value());
  fs::remove_all(d);
}

// A file the engine removes by name, or by its own means and says so, leaves the kept list
// without it and the rest as it was (the folder is not listed again for it); where two names differ in case alone, each
// removal takes one and the other is found until it goes too.
TEST(FolderListing, RemovalTakesOnlyTheRemovedNameOutOfTheKeptList) {
  const fs::path d = fresh_dir("listing_removal");
  ASSERT_TRUE(write_bytes(d / "Neire.Sik", "a"));
  ASSERT_TRUE(write_bytes(d / "NEIRE.sik", "b"));
  ASSERT_TRUE(write_bytes(d / "Doatsu0.tmp", "c"));
  keep_folder_listings();
  const auto first = find_nocase(d, "NEIRE.SIK");
  ASSERT_TRUE(first.has_value());

  // Created behind the list's back: a removal does not make the folder be listed anew.
  std::ofstream(d / "hikae.sik") << "1";
  ASSERT_TRUE(remove_file_nocase(d, "DOATSU0.TMP"));
  EXPECT_FALSE(fs::exists(d / "Doatsu0.tmp"));
  EXPECT_FALSE(find_nocase(d, "DOATSU0.TMP").has_value());
  EXPECT_FALSE(find_nocase(d, "HIKAE.SIK").has_value());

  ASSERT_TRUE(remove_file_nocase(d, "NEIRE.SIK"));
  EXPECT_FALSE(fs::exists(*first));
  const auto second = find_nocase(d, "neire.sik");
  ASSERT_TRUE(second.has_value());
  EXPECT_NE(second->filename(), first->filename());
  EXPECT_TRUE(fs::exists(*second));
  ASSERT_TRUE(remove_file_nocase(d, "NEIRE.SIK"));
  EXPECT_FALSE(find_nocase(d, "NEIRE.SIK").has_value());
  EXPECT_TRUE(remove_file_nocase(d, "NEIRE.SIK"));  // nothing left to remove

  // Removed by the engine's own means and told: alike.
  ASSERT_TRUE(write_bytes(d / "Shindo.tmp", "d"));
  ASSERT_TRUE(find_nocase(d, "SHINDO.TMP").has_value());
  fs::remove(d / "Shindo.tmp");
  note_file_removed(d / "Shindo.tmp");
  EXPECT_FALSE(find_nocase(d, "SHINDO.TMP").has_value());
  EXPECT_FALSE(find_nocase(d, "HIKAE.SIK").has_value());

  keep_folder_listings(false);
  EXPECT_EQ(find_nocase(d, "HIKAE.SIK").value_or("").filename(), "hikae.sik");
  fs::remove_all(d);
}

}  // namespace
