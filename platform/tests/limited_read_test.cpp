#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "krq/platform/limited_read.hpp"
#include "krq/platform/textfile.hpp"
#include "support.hpp"

using namespace krq::platform;
using krq::platform::test::fresh_dir;
namespace fs = std::filesystem;

namespace {
// Bytes waiting unread in a pipe or FIFO.
int pending(int fd) {
  int n = -1;
  EXPECT_EQ(::ioctl(fd, FIONREAD, &n), 0);
  return n;
}
}  // namespace

// The reader takes one byte past its limit and no more, whatever the source would give:
// what it left unread stays in the pipe.
TEST(LimitedRead, ReadsAtMostOneBytePastTheLimit) {
  int p[2];
  ASSERT_EQ(::pipe(p), 0);
  const std::string fed(4096, 'x');
  ASSERT_EQ(::write(p[1], fed.data(), fed.size()), static_cast<ssize_t>(fed.size()));
  auto got = read_at_most(p[0], 1000);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->size(), 1001u);
  EXPECT_EQ(pending(p[0]), 4096 - 1001);
  // A source that ends within the limit is read whole.
  ::close(p[1]);
  got = read_at_most(p[0], 4096);
  ASSERT_TRUE(got.has_value());
  EXPECT_EQ(got->size(), 4096u - 1001u);
  ::close(p[0]);
}

// The size a source claims only sizes the reader's buffer: a source that holds more than it
// claimed (a file still growing) is read on to one byte past the limit, one that holds less
// (a file cut since it was measured) is read to its end, each with the same bytes.
TEST(LimitedRead, WhatTheSourceClaimsNeverChangesWhatIsRead) {
  struct Case {
    std::size_t held;      // bytes in the source
    std::size_t claimed;   // the size it claims (0: none)
    std::size_t limit;
    std::size_t expected;  // bytes read
  };
  const Case cases[] = {
      {5000, 10, 3000, 3001},      // holds more than it claims, past the limit
      {5000, 4999, 3000, 3001},    // one byte more than it claims
      {2999, 10, 3000, 2999},      // grew, still within the limit
      {3000, 2000, 3000, 3000},    // grew to exactly the limit
      {3001, 3000, 3000, 3001},    // one byte past the limit though it claims the limit
      {50, 100000, 3000, 50},      // claims more than it holds and more than the limit
      {50, 51, 3000, 50},          // one byte less than it claims
      {4096, 4096, 4096, 4096},    // exactly as claimed, at the limit
      {0, 0, 3000, 0},             // empty
      {20000, 0, 100000, 20000},   // claims nothing, larger than any first buffer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("held " + std::to_string(c.held) + " claimed " + std::to_string(c.claimed) +
                 " limit " + std::to_string(c.limit));
    const fs::path d = fresh_dir("limited_read_claims");
    std::string fed(c.held, '\0');
    for (std::size_t i = 0; i < fed.size(); ++i) fed[i] = static_cast<char>('a' + i % 26);
    ASSERT_TRUE(write_bytes(d / "src", fed));
    const int fd = ::open((d / "src").c_str(), O_RDONLY);
    ASSERT_GE(fd, 0);
    auto got = read_at_most(fd, c.limit, c.claimed);
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->size(), c.expected);
    EXPECT_EQ(*got, fed.substr(0, c.expected));
    // Nothing past one byte beyond the limit was taken from the source.
    EXPECT_EQ(::lseek(fd, 0, SEEK_CUR), static_cast<off_t>(c.expected));
    ::close(fd);
    fs::remove_all(d);
  }
}

TEST(LimitedRead, OnlyARegularFileIsReadAndNeverPastTheLimit) {
  const fs::path d = fresh_dir("limited_read");
  ASSERT_TRUE(write_bytes(d / "small.txt", "abc\r\n"));
  using Status = LimitedRead::Status;

  LimitedRead r = read_regular_file(d / "small.txt", 5);
  EXPECT_EQ(r.status, Status::ok);
  EXPECT_EQ(r.bytes, "abc\r\n");
  fs::create_symlink(d / "small.txt", d / "link.txt");
  EXPECT_EQ(read_regular_file(d / "link.txt", 5).status, Status::ok);

  r = read_regular_file(d / "small.txt", 4);
  EXPECT_EQ(r.status, Status::too_large);
  EXPECT_EQ(r.size, 5u);
  EXPECT_EQ(read_regular_file(d / "none.txt", 5).status, Status::cannot_open);

  // A FIFO without a writer would wait for ever when opened; one with bytes in it is not
  // read from: the bytes stay in it.
  ASSERT_EQ(::mkfifo((d / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(read_regular_file(d / "fifo", 100).status, Status::not_regular);
  const int fd = ::open((d / "fifo").c_str(), O_RDWR | O_NONBLOCK);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "abc\r\n", 5), 5);
  EXPECT_EQ(read_regular_file(d / "fifo", 100).status, Status::not_regular);
  EXPECT_EQ(pending(fd), 5);
  ::close(fd);

  // An endless device behind a link, and a folder.
  fs::create_symlink("/dev/zero", d / "zero");
  EXPECT_EQ(read_regular_file(d / "zero", 100).status, Status::not_regular);
  EXPECT_EQ(read_regular_file(d, 100).status, Status::not_regular);
  fs::remove_all(d);
}

namespace {

// Runs the reads in a child process that must end within the time given: a reader that
// waits on a FIFO or reads an endless device fails the test instead of holding the suite.
// The child's exit code is the number of reads that did not behave.
int within_seconds(int seconds, const std::function<int()>& reads) {
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::alarm(static_cast<unsigned>(seconds));
    ::_exit(reads());
  }
  int status = 0;
  ::waitpid(pid, &status, 0);
  if (WIFSIGNALED(status)) return -1;  // the alarm: it hung
  return WEXITSTATUS(status);
}

// A file of exactly `bytes` without writing them (a sparse file).
void sized_file(const fs::path& p, std::uintmax_t bytes) {
  ASSERT_TRUE(write_bytes(p, ""));
  fs::resize_file(p, bytes);
}

}  // namespace

// Each kind of file has its limit: a file of exactly the limit is read whole, one byte more
// is refused naming the file and both sizes. The names are those the programs read, in
// any case.
TEST(FileKinds, EachFileIsReadUpToTheLimitOfItsKindAndNoFurther) {
  const fs::path d = fresh_dir("file_kinds");
  struct Case {
    const char* name;
    FileKind kind;
    std::size_t limit;
  };
  const Case cases[] = {
      {"TIRDD.DAT", FileKind::shipped_table, 1024 * 1024},
      {"hroks.dat", FileKind::shipped_table, 1024 * 1024},
      {"YAITA.D03", FileKind::shipped_table, 1024 * 1024},
      {"YAITA.FDM", FileKind::shipped_table, 1024 * 1024},
      {"T_PROGSW.DAT", FileKind::setting, 64 * 1024},
      {"SYSVER.DAT", FileKind::setting, 64 * 1024},
      {"CAL_DATA.INF", FileKind::setting, 64 * 1024},
      {"PRT_NO.TMP", FileKind::setting, 64 * 1024},
      {"sample.kq2", FileKind::project, 4 * 1024 * 1024},
      {"CAL_FILE.RUN", FileKind::project, 4 * 1024 * 1024},
      {"KOUYAITA.APD", FileKind::project, 4 * 1024 * 1024},
      {"ORG_KYT.DAT", FileKind::project, 4 * 1024 * 1024},
      {"DQBL1001.PDT", FileKind::print_data, 16 * 1024 * 1024},
      {"FRE_NEI.PZK", FileKind::print_data, 16 * 1024 * 1024},
      {"CHKLST1.PFM", FileKind::print_data, 16 * 1024 * 1024},
      {"はじめに.htm", FileKind::help, 4 * 1024 * 1024},
      {"NEIRE.SIK", FileKind::exchange, 64 * 1024 * 1024},
      {"GAIRYOK.DAT", FileKind::exchange, 64 * 1024 * 1024},
      {"GORVANT.DAT", FileKind::exchange, 64 * 1024 * 1024},
  };
  std::set<FileKind> read_whole;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(file_kind(c.name), c.kind);
    EXPECT_EQ(size_limit_for(d / c.name), c.limit);
    const fs::path p = d / c.name;
    // The file of exactly the limit is read once for each kind.
    if (read_whole.insert(c.kind).second) {
      sized_file(p, c.limit);
      const LimitedRead whole = read_file(p);
      EXPECT_EQ(whole.status, LimitedRead::Status::ok);
      EXPECT_EQ(whole.bytes.size(), c.limit);
      EXPECT_TRUE(last_read_refusal().empty());
    }
    sized_file(p, c.limit + 1);
    LimitedRead r = read_file(p);
    EXPECT_EQ(r.status, LimitedRead::Status::too_large);
    EXPECT_FALSE(read_bytes(p).has_value());
    EXPECT_EQ(last_read_refusal(), "ファイル(" + std::string(c.name) + ")が大きすぎます(" +
                                       std::to_string(c.limit + 1) + " バイト, 上限 " +
                                       std::to_string(c.limit) + " バイト).");
    fs::remove(p);
  }
  fs::remove_all(d);
}

// Every way a program reads a file refuses what is no regular file (a FIFO with or without
// a writer, an endless device behind a link, a folder) at once, naming it and what it is,
// and a file past its limit before reading it: nothing waits, nothing reads without bound.
TEST(FileKinds, EveryReaderRefusesWhatIsNoRegularFileWithoutWaiting) {
  const fs::path d = fresh_dir("every_reader");
  ASSERT_EQ(::mkfifo((d / "TIRDD.DAT").c_str(), 0600), 0);
  fs::create_symlink("/dev/zero", d / "YAITA.D01");
  fs::create_directory(d / "T_PROGSW.DAT");
  sized_file(d / "HROKS.DAT", size_limit(FileKind::shipped_table) + 1);
  struct Case {
    const char* name;
    const char* refusal;
  };
  const Case cases[] = {
      {"TIRDD.DAT", "ファイル(TIRDD.DAT)は通常のファイルではありません(FIFO)."},
      {"YAITA.D01", "ファイル(YAITA.D01)は通常のファイルではありません(装置)."},
      {"T_PROGSW.DAT", "ファイル(T_PROGSW.DAT)は通常のファイルではありません(フォルダ)."},
      {"HROKS.DAT", "ファイル(HROKS.DAT)が大きすぎます(1048577 バイト, 上限 1048576 バイト)."},
  };
  const int failures = within_seconds(5, [&] {
    int bad = 0;
    for (const Case& c : cases) {
      const fs::path p = d / c.name;
      LineReader reader;
      bad += reader.open(p) ? 1 : 0;
      bad += last_read_refusal() == c.refusal ? 0 : 1;
      bad += read_lines(p).has_value() ? 1 : 0;
      bad += read_bytes(p).has_value() ? 1 : 0;
      bad += can_read(p) ? 1 : 0;
      bad += last_read_refusal() == c.refusal ? 0 : 1;
    }
    return bad;
  });
  EXPECT_EQ(failures, 0) << (failures < 0 ? "a reader waited" : "a reader read or misnamed");
  fs::remove_all(d);
}

// The refusal reaches the handler an engine sets (which ends the engine), and a caller's
// message only when the refused file is the one it names; a missing file is no refusal.
TEST(FileKinds, ARefusalReachesTheHandlerAndTheMessageOfTheFileItConcerns) {
  const fs::path d = fresh_dir("refusal_handler");
  fs::create_directory(d / "TIBL.DAT");
  std::vector<std::string> told;
  set_read_refusal_handler([&](const std::string& text) { told.push_back(text); });
  EXPECT_FALSE(read_bytes(d / "NONE.DAT").has_value());
  EXPECT_TRUE(told.empty());
  EXPECT_EQ(with_read_refusal("X", "NONE.DAT"), "X");
  EXPECT_FALSE(read_lines(d / "TIBL.DAT").has_value());
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0], "ファイル(TIBL.DAT)は通常のファイルではありません(フォルダ).");
  set_read_refusal_handler({});
  EXPECT_EQ(with_read_refusal("開けません。", "tibl.dat"), "開けません。\n" + told[0]);
  EXPECT_EQ(with_read_refusal("開けません。", "TIKBL.DAT"), "開けません。");
  ASSERT_TRUE(write_bytes(d / "TIKBL.DAT", "1\r\n"));
  EXPECT_TRUE(read_bytes(d / "TIKBL.DAT").has_value());
  EXPECT_EQ(with_read_refusal("開けません。", "TIBL.DAT"), "開けません。");
  fs::remove_all(d);
}

// What stands under an output's name goes with the name: a FIFO, a dangling link, a link to
// a folder (the folder and its file stay); a folder stays in place, for the writer to refuse
// by name.
TEST(FileKinds, RemovingANameTakesWhateverStandsThereNeverWhatALinkPointsTo) {
  const fs::path d = fresh_dir("remove_name");
  const fs::path kept = fresh_dir("remove_name_target");
  ASSERT_TRUE(write_bytes(kept / "inside.txt", "keep\r\n"));
  ASSERT_EQ(::mkfifo((d / "A.PDT").c_str(), 0600), 0);
  fs::create_symlink(d / "gone", d / "B.PDT");
  fs::create_directory_symlink(kept, d / "C.PDT");
  fs::create_directory(d / "D.PDT");
  fs::create_directory(d / "E.PDT");
  ASSERT_TRUE(write_bytes(d / "E.PDT" / "x", "x"));
  for (const char* name : {"a.pdt", "B.PDT", "C.PDT", "D.PDT", "E.PDT"}) {
    EXPECT_TRUE(remove_file_nocase(d, name)) << name;
  }
  for (const char* name : {"A.PDT", "B.PDT", "C.PDT"}) {
    std::error_code ec;
    EXPECT_EQ(fs::symlink_status(d / name, ec).type(), fs::file_type::not_found) << name;
  }
  EXPECT_TRUE(fs::is_directory(d / "D.PDT"));
  EXPECT_TRUE(fs::is_directory(d / "E.PDT"));
  EXPECT_EQ(read_bytes(kept / "inside.txt"), "keep\r\n");
  fs::remove_all(d);
  fs::remove_all(kept);
}
