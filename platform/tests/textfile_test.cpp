#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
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

// Nothing is written through a link. A file written in place that is a symbolic link, a
// hard link or a dangling link is refused: the linked file keeps every byte and nothing is
// created at the dangling target. A file replaced through a temporary replaces the link
// itself and leaves what it pointed to as it was.
TEST(TextFile, NothingIsWrittenThroughALink) {
  const fs::path d = fresh_dir("links");
  const fs::path outside = fresh_dir("links_outside");
  const std::string project = "the engineer's project\r\n";
  enum class Link { symbolic, hard, dangling };
  struct Case {
    const char* what;
    Link link;
    int err;
  } cases[] = {
      {"a symbolic link", Link::symbolic, ELOOP},
      {"a hard link", Link::hard, EMLINK},
      {"a dangling link", Link::dangling, ELOOP},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path victim = c.link == Link::dangling ? outside / "made.txt" : d / "sample.kq2";
    if (c.link != Link::dangling) ASSERT_TRUE(write_bytes(victim, project));
    const fs::path name = d / "DOATSU.CAL";
    auto plant = [&] {
      if (c.link == Link::hard) fs::create_hard_link(victim, name);
      else fs::create_symlink(victim, name);
    };
    plant();
    errno = 0;
    EXPECT_EQ(open_in_place(name.c_str(), O_WRONLY, true), -1);
    EXPECT_EQ(errno, c.err);
    EXPECT_FALSE(write_bytes(name, "written in place\r\n"));
    TextWriter w;
    w.line("through the writer");
    EXPECT_FALSE(w.write(name));
    if (c.link == Link::dangling) {
      EXPECT_FALSE(fs::exists(victim));
    } else {
      EXPECT_EQ(read_bytes(victim), project);
    }
    // Replaced through a temporary: the name becomes a file of its own.
    for (const bool durable : {false, true}) {
      ASSERT_TRUE(durable ? write_bytes_durable(name, "replaced\r\n")
                          : write_bytes_atomic(name, "replaced\r\n"));
      EXPECT_FALSE(fs::is_symlink(name));
      EXPECT_EQ(fs::hard_link_count(name), 1u);
      EXPECT_EQ(read_bytes(name), "replaced\r\n");
      if (c.link == Link::dangling) {
        EXPECT_FALSE(fs::exists(victim));
      } else {
        EXPECT_EQ(read_bytes(victim), project);
      }
      fs::remove(name);
      plant();
    }
    fs::remove(name);
    fs::remove(victim);
  }
  fs::remove_all(d);
  fs::remove_all(outside);
}

// A file opened in place to be written anew is emptied when it holds anything, down to a
// single byte; an empty one (just created) is not truncated again, which on a disk file
// system would make its data be written out at the close. Opened to keep its bytes, it is
// never truncated.
TEST(TextFile, AFileWrittenInPlaceIsEmptiedOnlyWhenItHoldsSomething) {
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  struct Case {
    std::string before;
    bool empty;
    std::uintmax_t size_after;
    bool truncated;  // the file's time moved
  } cases[] = {
      {"", true, 0, false},
      {"x", true, 0, true},
      {"CAL_DATA\r\n", true, 0, true},
      {"", false, 0, false},
      {"x", false, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.before + "\"" + (c.empty ? " emptied" : " kept"));
    const fs::path d = fresh_dir("in_place_empty");
    const fs::path name = d / "GAIRYOK.DAT";
    ASSERT_TRUE(write_bytes(name, c.before));
    fs::last_write_time(name, long_ago);
    const int fd = open_in_place(name.c_str(), O_WRONLY, c.empty);
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(fs::file_size(name), c.size_after);
    EXPECT_EQ(fs::last_write_time(name) != long_ago, c.truncated);
    fs::remove_all(d);
  }
}

// A file that already holds exactly the bytes to be written is left as it is (its time
// stays), in place or through a temporary; a file that differs in one byte or in its length
// is written. A link or a second name that holds the same bytes is treated as ever: refused
// in place, replaced through a temporary, what it names untouched. Alike with the folder's
// list kept.
TEST(TextFile, AFileThatHoldsTheBytesAlreadyIsLeftAsItIs) {
  const std::string bytes = "2026 12 18 13 24 5\r\n";
  enum class Before { none, same, one_byte_differs, longer, shorter, symlink_same, hard_same };
  struct Case {
    const char* what;
    Before before;
    bool in_place_ok;  // write_bytes succeeds
  } cases[] = {
      {"no file", Before::none, true},
      {"the same bytes", Before::same, true},
      {"one byte differs", Before::one_byte_differs, true},
      {"one byte longer", Before::longer, true},
      {"one byte shorter", Before::shorter, true},
      {"a link to the same bytes", Before::symlink_same, false},
      {"a second name of the same bytes", Before::hard_same, false},
  };
  const auto long_ago = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
  for (const bool keep : {false, true}) {
    for (const bool in_place : {true, false}) {
      for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (in_place ? ", in place" : ", through a temporary") +
                     (keep ? ", list kept" : ""));
        const fs::path d = fresh_dir("holds_already");
        const fs::path name = d / "CAL_DATA.INF";
        const fs::path other = d / "other.txt";
        std::string differing = bytes;
        differing[5] = '9';
        switch (c.before) {
          case Before::none: break;
          case Before::same: ASSERT_TRUE(write_bytes(name, bytes)); break;
          case Before::one_byte_differs: ASSERT_TRUE(write_bytes(name, differing)); break;
          case Before::longer: ASSERT_TRUE(write_bytes(name, bytes + "x")); break;
          case Before::shorter: ASSERT_TRUE(write_bytes(name, bytes.substr(1))); break;
          case Before::symlink_same:
            ASSERT_TRUE(write_bytes(other, bytes));
            fs::create_symlink(other, name);
            break;
          case Before::hard_same:
            ASSERT_TRUE(write_bytes(other, bytes));
            fs::create_hard_link(other, name);
            break;
        }
        if (fs::exists(name)) fs::last_write_time(name, long_ago);
        keep_folder_listings(keep);
        (void)find_nocase(d, "NONE.DAT");  // lists the folder when lists are kept
        const bool ok = in_place ? write_bytes(name, bytes) : write_bytes_atomic(name, bytes);
        keep_folder_listings(false);
        EXPECT_EQ(ok, in_place ? c.in_place_ok : true);
        if (ok) {
          EXPECT_FALSE(fs::is_symlink(name));
          EXPECT_EQ(fs::hard_link_count(name), 1u);
          EXPECT_EQ(read_bytes(name), bytes);
          EXPECT_EQ(fs::last_write_time(name) == long_ago, c.before == Before::same);
        }
        if (c.before == Before::symlink_same || c.before == Before::hard_same) {
          // What the link or the second name named keeps its bytes and was not written.
          EXPECT_EQ(read_bytes(other), bytes);
          EXPECT_TRUE(fs::last_write_time(other) == long_ago);
          if (!ok) {
            EXPECT_EQ(c.before == Before::symlink_same, fs::is_symlink(name));
          }
        }
        fs::remove_all(d);
      }
    }
  }
}

// The temporary of a replaced file is created new: whatever stands under its name already
// (a link to another file, a dangling link, what a killed program left) is never opened,
// another name is taken, and the file beside it is untouched.
TEST(TextFile, TheTemporaryIsCreatedNewAndNeverOpenedWhenItExists) {
  const fs::path d = fresh_dir("temp");
  const fs::path outside = fresh_dir("temp_outside");
  const std::string project = "the engineer's project\r\n";
  ASSERT_TRUE(write_bytes(d / "sample.kq2", project));
  const fs::path target = d / "CAL_FILE.DAT";
  const std::string temp = target.string() + ".tmp~" + std::to_string(::getpid());
  fs::create_symlink(d / "sample.kq2", temp);
  fs::create_symlink(outside / "made.txt", temp + "-1");
  ASSERT_TRUE(write_bytes(temp + "-2", "left by a killed save"));
  ASSERT_TRUE(write_bytes_atomic(target, "calculated\r\n"));
  EXPECT_EQ(read_bytes(target), "calculated\r\n");
  EXPECT_EQ(read_bytes(d / "sample.kq2"), project);
  EXPECT_FALSE(fs::exists(outside / "made.txt"));
  EXPECT_EQ(read_bytes(temp + "-2"), "left by a killed save");
  EXPECT_TRUE(fs::is_symlink(temp));
  EXPECT_FALSE(fs::exists(temp + "-3")) << "the temporary was renamed into place";
  // What is left under the temporary names goes with the leftovers; the links' targets stay.
  // The left file and the link to a file go (a link is removed, never followed).
  EXPECT_EQ(remove_leftover_temp_files(d), 2);
  EXPECT_FALSE(fs::exists(temp + "-2"));
  EXPECT_EQ(read_bytes(d / "sample.kq2"), project);
  fs::remove_all(d);
  fs::remove_all(outside);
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
