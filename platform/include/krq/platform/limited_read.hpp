// Reading a file without trusting what the path is or what size it claims. Every program
// reads every file through here (read_bytes, read_lines and LineReader of textfile.hpp
// included): a file is judged as a regular file before it is opened, opened so that it
// never waits, and read no further than the limit of its kind.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace krq::platform {

// Reads what a descriptor gives, at most max_bytes + 1 bytes: more than max_bytes means the
// source holds more than the reader takes, whatever it claimed. expected is the size the
// source claims (0 when it claims none); it only sizes the buffer. nullopt on a read error.
std::optional<std::string> read_at_most(int fd, std::size_t max_bytes, std::size_t expected = 0);

struct LimitedRead {
  enum class Status { ok, cannot_open, not_regular, too_large };
  Status status = Status::cannot_open;
  std::string bytes;        // the contents when ok
  std::uintmax_t size = 0;  // when too_large: the size the file claims, or max_bytes + 1
                            // when it held more than it claimed
  std::size_t limit = 0;    // the limit it was read with
};

// Only a regular file (or a link to one) is read, and never more than max_bytes of it. A
// FIFO, a device, a socket or a folder is refused before anything is read from it, without
// waiting for a FIFO's writer; a file that claims more than max_bytes is refused before it
// is read, and one that holds more than it claims after max_bytes + 1 bytes.
LimitedRead read_regular_file(const std::filesystem::path& path, std::size_t max_bytes);

// What a file is, for the limit it is read with. Each limit stands well above the largest
// file of its kind that the system writes or ships, and far below what would hold a
// program for long.
enum class FileKind {
  project,        // project files and their copies, the added sheet piles
  setting,        // one-screen files: versions, switches, run information, counters
  shipped_table,  // catalogues and section tables a person may edit
  exchange,       // what one program of the chain writes for another
  print_data,     // chapters, figures and forms
  help,           // pages of the help
};
inline constexpr std::size_t kib = 1024;
inline constexpr std::size_t mib = 1024 * kib;
inline constexpr std::size_t project_file_limit = 4 * mib;
inline constexpr std::size_t setting_file_limit = 64 * kib;
inline constexpr std::size_t shipped_table_limit = 1 * mib;
inline constexpr std::size_t exchange_file_limit = 64 * mib;
inline constexpr std::size_t print_data_limit = 16 * mib;
inline constexpr std::size_t help_page_limit = 4 * mib;
std::size_t size_limit(FileKind kind);
// The kind of a file by its name (without regard to case); a name of no listed kind is an
// exchange file.
FileKind file_kind(std::string_view file_name);
std::size_t size_limit_for(const std::filesystem::path& path);

// The file read with the limit of its kind. A refusal (not a regular file, or larger than
// its limit; not a file that is missing) is told to the refusal handler, when one is set,
// before this returns.
LimitedRead read_file(const std::filesystem::path& path);

// True when the file would be read: a regular file within its limit that can be opened.
// A refusal is told to the handler as by read_file.
bool can_read(const std::filesystem::path& path);

// The refusal of a read, in UTF-8, naming the file; empty when it was read or is missing.
std::string refusal_text(const std::filesystem::path& path, const LimitedRead& r);
// The refusal of the last read of this thread that was refused; empty when the last read
// was not refused.
const std::string& last_read_refusal();
// A caller's message for a file it could not read, with the refusal on a line of its own
// when the last refused read of this thread was of a file of that name.
std::string with_read_refusal(std::string message, std::string_view file_name);

// An engine stops on the first file refused: its frame sets a handler that shows the
// refusal and ends the program. Without a handler the reader returns its failure to the
// caller, which names the file in its own message and may add last_read_refusal().
using RefusalHandler = std::function<void(const std::string& text)>;
void set_read_refusal_handler(RefusalHandler handler);

}  // namespace krq::platform
