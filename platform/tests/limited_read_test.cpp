#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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
