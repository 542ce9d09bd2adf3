// Line-oriented text files: reading accepts CR LF, LF and a last line without a line end;
// writing always uses CR LF. Contents pass through unchanged (bytes); callers convert
// between CP932 and UTF-8 with cp932.hpp.
#pragma once

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krq::platform {

// Reads raw lines of a file, without their line end. The file is read whole at open,
// through read_file (limited_read.hpp): only a regular file within the limit of its kind.
class LineReader {
 public:
  LineReader() = default;
  explicit LineReader(const std::filesystem::path& path) { open(path); }
  bool open(const std::filesystem::path& path);
  bool is_open() const { return open_; }
  // Next line without CR LF / LF; false at end of file.
  bool next(std::string& line);
  // True when the last line returned ended with a line feed.
  bool last_had_newline() const { return last_had_newline_; }

 private:
  std::string bytes_;
  std::size_t at_ = 0;
  bool open_ = false;
  bool last_had_newline_ = false;
};

// Whole file as raw lines; nullopt when it cannot be read (missing, not a regular file,
// larger than the limit of its kind). With `ended`, whether the last line ends with its
// line end (a file one program writes for another always does; without it the file was
// cut). An empty file counts as ended.
std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& path,
                                                   bool* ended = nullptr);

// Whole file as raw bytes; nullopt when it cannot be read, as read_lines.
std::optional<std::string> read_bytes(const std::filesystem::path& path);

// Collects lines and writes them with CR LF. Lines given in UTF-8 are converted to CP932
// on write when the writer was made with Encoding::utf8_to_cp932.
class TextWriter {
 public:
  enum class Encoding { raw, utf8_to_cp932 };
  explicit TextWriter(Encoding enc = Encoding::utf8_to_cp932) : enc_(enc) {}
  TextWriter& line(std::string_view text = {});
  const std::string& bytes() const { return buf_; }
  // Writes the file whole (truncating). False when it cannot be created or wholly written.
  bool write(const std::filesystem::path& path) const;
  // Writes beside the target and renames over it, so that a failure leaves the old file.
  bool write_atomic(const std::filesystem::path& path) const;

 private:
  Encoding enc_;
  std::string buf_;
};

// Nothing is ever written through a link: anyone who can write the program folder could
// otherwise put a link there under a fixed name and have a run overwrite, empty or create
// a file elsewhere (another user's project, a file outside the folder).
//
// Opens a file to be written in place (O_WRONLY, or O_RDWR for the folder lock), creating it
// when it is missing: the last name of the path must not be a symbolic link (a dangling
// one included: nothing is created at its target), and the file must be a regular file
// with one name, since a hard link shares its content with another name. Only then, with
// `empty`, is it emptied. Returns the descriptor (close-on-exec), or -1 with errno: ELOOP
// for a symbolic link, EMLINK for a file with another name, EINVAL for a file that is not
// a regular one (a pipe, a device), or the system's reason. A file that is refused is
// neither written nor emptied. Only system calls: a child between fork and exec may use it.
int open_in_place(const char* path, int access, bool empty) noexcept;
// The reason of a refused open_in_place for a message: the link cases named as such, else
// the system's text.
std::string open_in_place_reason(int err);

// Writes bytes to a file whole, in place, through open_in_place; false on any failure (a
// link refused included, and then nothing is written). A regular file of one name that
// already holds exactly these bytes is left as it is (this and write_bytes_atomic).
bool write_bytes(const std::filesystem::path& path, std::string_view bytes);
// Writes bytes into a temporary created new beside the target ("<name>.tmp~<pid>", or with
// "-N" added when that name is taken: an existing entry is never opened) and renames it
// over the target; false on any failure, and then the target is untouched. A target that
// is a link is replaced by the file, its link's target is not touched.
bool write_bytes_atomic(const std::filesystem::path& path, std::string_view bytes);
// The same, and the bytes and the rename are synced to the disk before it returns: the
// engineer's own files (the project, the added sheet piles) survive a power cut whole.
bool write_bytes_durable(const std::filesystem::path& path, std::string_view bytes);
// Removes the temporary files that a write_bytes_atomic cut short (a killed program) left
// in the folder. Only for a folder that no other program is writing into (its holder of
// the folder lock). Returns how many were removed.
int remove_leftover_temp_files(const std::filesystem::path& folder);

// A fixed file name looked up in a folder without regard to case. Returns the path of
// the existing entry; nullopt when none matches.
std::optional<std::filesystem::path> find_nocase(const std::filesystem::path& folder,
                                                 std::string_view name);

// The path to use for a fixed name: the existing entry whatever its case, or folder/name.
std::filesystem::path resolve_nocase(const std::filesystem::path& folder, std::string_view name);

// An engine owns the program folder while it runs: nothing else creates files there until
// it ends, except a child program it waits for. From this call on, find_nocase lists a
// folder once and keeps the list, adding the files this process writes through write_bytes
// and write_bytes_atomic; a child's end makes the folder be listed anew. An entry of the
// list that has gone since is looked up again. A relative folder is taken from the current
// folder of the moment the lists were last taken: a process that keeps them does not change
// its current folder (the engines and krq_run never do). Without the call every lookup that
// does not find the exact name lists the folder (the desktop program shares its folder with
// the engines it starts and with the engineer).
void keep_folder_listings(bool keep = true);
void forget_folder_listings();
// A file this process has removed by its own means: a kept list of its folder no longer
// names it (instead of finding it gone at the next lookup and listing the folder again).
void note_file_removed(const std::filesystem::path& path);

// Removes what stands under that name in the folder, found without regard to case, so that
// a program that stops leaves no file of an earlier run under the name: a file, a link (never
// what it points to), a FIFO. A folder of that name is left in place (writing the file there
// fails later, naming it). False when the name cannot be removed.
bool remove_file_nocase(const std::filesystem::path& folder, std::string_view name);

}  // namespace krq::platform
