#include <gtest/gtest.h>

#include <filesystem>

#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"
#include "support.hpp"

using namespace krq::platform;
using krq::platform::test::fresh_dir;
namespace fs = std::filesystem;

TEST(TextFile, ReaderAcceptsCrLfLfAndALastLineWithoutEnd) {
  fs::path d = fresh_dir("reader");
  struct Case { std::string bytes; std::vector<std::string> lines; };
  std::vector<Case> cases = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb\n", {"a", "b"}},
      {"a\r\nb", {"a", "b"}},
      {"a\n\nb", {"a", "", "b"}},
      {"", {}},
      {"\r\n", {""}},
      {"\n", {""}},
      {"a\rb\r\r\n", {"a\rb\r"}},  // only the CR of the line end goes
      {std::string("a\0b\nc", 5), {std::string("a\0b", 3), "c"}},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(write_bytes(d / "f.txt", c.bytes));
    auto lines = read_lines(d / "f.txt");
    ASSERT_TRUE(lines.has_value());
    EXPECT_EQ(*lines, c.lines) << "bytes: " << c.bytes;
  }
  EXPECT_FALSE(read_lines(d / "missing.txt").has_value());
  // The reader tells whether the line it gave ended with a line feed.
  ASSERT_TRUE(write_bytes(d / "f.txt", "a\r\nb"));
  LineReader r(d / "f.txt");
  std::string line;
  ASSERT_TRUE(r.next(line));
  EXPECT_TRUE(r.last_had_newline());
  ASSERT_TRUE(r.next(line));
  EXPECT_EQ(line, "b");
  EXPECT_FALSE(r.last_had_newline());
  EXPECT_FALSE(r.next(line));
  // A folder opens but gives no line.
  LineReader folder(d);
  EXPECT_FALSE(folder.next(line));
  fs::remove_all(d);
}

TEST(TextFile, WriterUsesCrLfAndCp932) {
  fs::path d = fresh_dir("writer");
  TextWriter w;
  w.line("土圧").line("1.5");
  ASSERT_TRUE(w.write(d / "out.txt"));
  auto bytes = read_bytes(d / "out.txt");
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(*bytes, to_cp932("土圧") + "\r\n1.5\r\n");
  // A folder that does not exist cannot be written, and an atomic write leaves no trace.
  EXPECT_FALSE(w.write(d / "no" / "out.txt"));
  EXPECT_FALSE(w.write_atomic(d / "no" / "out.txt"));
  fs::remove_all(d);
}

TEST(TextFile, AtomicWriteReplacesWholeOrNothing) {
  fs::path d = fresh_dir("atomic");
  ASSERT_TRUE(write_bytes(d / "p.kq2", "old"));
  ASSERT_TRUE(write_bytes_atomic(d / "p.kq2", "new contents"));
  EXPECT_EQ(*read_bytes(d / "p.kq2"), "new contents");
  size_t count = 0;
  for (auto& e : fs::directory_iterator(d)) { (void)e; ++count; }
  EXPECT_EQ(count, 1u) << "no temporary file may stay behind";
  fs::remove_all(d);
}

TEST(TextFile, FixedNamesAreFoundWithoutRegardToCase) {
  fs::path d = fresh_dir("nocase");
  ASSERT_TRUE(write_bytes(d / "cal_data.inf", "x"));
  auto p = find_nocase(d, "CAL_DATA.INF");
  ASSERT_TRUE(p.has_value());
  EXPECT_EQ(p->filename(), "cal_data.inf");
  EXPECT_FALSE(find_nocase(d, "NEIRE.CAL").has_value());
  EXPECT_EQ(resolve_nocase(d, "Cal_Data.Inf").filename(), "cal_data.inf");
  EXPECT_EQ(resolve_nocase(d, "NEW.DAT").filename(), "NEW.DAT");
  fs::remove_all(d);
}

// A file is read whole and exactly, whatever its size, also where the system reports no
// size beforehand.
TEST(TextFile, BytesAreReadWholeAtAnySize) {
  fs::path d = fresh_dir("bytes");
  for (std::size_t size : {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096},
                           std::size_t{4097}, std::size_t{200000}}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 7 + 3) % 256);
    ASSERT_TRUE(write_bytes(d / "f.bin", bytes));
    EXPECT_EQ(read_bytes(d / "f.bin"), bytes) << size;
  }
  EXPECT_FALSE(read_bytes(d / "missing.bin").has_value());
  // A file of the process table has a size of 0 and yet a content.
  const auto status = read_bytes("/proc/self/status");
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(status->rfind("Name:", 0), 0u);
  fs::remove_all(d);
}

// Found by fuzzing the report reader: a figure name of NUL bytes, read from a chapter, was
// found as the folder itself (the system sees the name end at the NUL), and reading the
// folder threw out of read_bytes and ended the program.
TEST(TextFile, NamesThatAreNoFileOfTheFolderAreNotFoundAndAFolderIsNotRead) {
  fs::path d = fresh_dir("not_a_file");
  ASSERT_TRUE(write_bytes(d / "A.PZK", "x"));
  for (std::string name : {std::string(), std::string("."), std::string(".."),
                           std::string(8, '\0'), std::string("A.PZK\0", 6)}) {
    EXPECT_FALSE(find_nocase(d, name).has_value()) << name.size();
  }
  fs::create_directory(d / "SUB.PZK");
  EXPECT_FALSE(read_bytes(d / "SUB.PZK").has_value());
  EXPECT_FALSE(read_bytes(d).has_value());
  fs::remove_all(d);
}
