#include "krq/platform/textfile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <map>
#include <system_error>

#include "krq/platform/cp932.hpp"
#include "krq/platform/limited_read.hpp"

namespace krq::platform {

namespace fs = std::filesystem;

bool LineReader::open(const fs::path& path) {
  LimitedRead r = read_file(path);
  open_ = r.status == LimitedRead::Status::ok;
  bytes_ = std::move(r.bytes);
  at_ = 0;
  last_had_newline_ = false;
  return open_;
}

bool LineReader::next(std::string& line) {
  line.clear();
  last_had_newline_ = false;
  if (!open_ || at_ >= bytes_.size()) return false;
  const std::size_t nl = bytes_.find('\n', at_);
  const std::size_t stop = nl == std::string::npos ? bytes_.size() : nl;
  line.assign(bytes_, at_, stop - at_);
  last_had_newline_ = nl != std::string::npos;
  at_ = nl == std::string::npos ? bytes_.size() : nl + 1;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

std::optional<std::vector<std::string>> read_lines(const fs::path& path, bool* ended) {
  LineReader r;
  if (!r.open(path)) return std::nullopt;
  std::vector<std::string> lines;
  std::string line;
  bool last_ended = true;
  while (r.next(line)) {
    lines.push_back(line);
    last_ended = r.last_had_newline();
  }
  if (ended) *ended = last_ended;
  return lines;
}

std::optional<std::string> read_bytes(const fs::path& path) {
  LimitedRead r = read_file(path);
  if (r.status != LimitedRead::Status::ok) return std::nullopt;
  return std::move(r.bytes);
}

TextWriter& TextWriter::line(std::string_view text) {
  if (enc_ == Encoding::utf8_to_cp932) buf_ += to_cp932(text);
  else buf_.append(text);
  buf_ += "\r\n";
  return *this;
}

bool TextWriter::write(const fs::path& path) const { return write_bytes(path, buf_); }

bool TextWriter::write_atomic(const fs::path& path) const {
  return write_bytes_atomic(path, buf_);
}

namespace {

// The kept folder lists, by the folder's absolute path (see keep_folder_listings).
struct FolderListings {
  bool keep = false;
  std::map<fs::path, std::vector<std::string>> names;
};
FolderListings& listings() {
  static FolderListings l;
  return l;
}

fs::path listing_key(const fs::path& folder) {
  std::error_code ec;
  fs::path key = fs::absolute(folder.empty() ? fs::path(".") : folder, ec);
  return ec ? folder : key.lexically_normal();
}

std::vector<std::string> list_folder(const fs::path& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    names.push_back(it->path().filename().string());
  }
  return names;
}

// A file this process has just written: a kept list of its folder learns the name.
void note_written(const fs::path& path) {
  FolderListings& l = listings();
  if (!l.keep || l.names.empty()) return;
  auto it = l.names.find(listing_key(path.parent_path()));
  if (it == l.names.end()) return;
  const std::string name = path.filename().string();
  if (std::find(it->second.begin(), it->second.end(), name) == it->second.end()) {
    it->second.push_back(name);
  }
}

}  // namespace

void keep_folder_listings(bool keep) {
  listings().keep = keep;
  if (!keep) forget_folder_listings();
}

void forget_folder_listings() { listings().names.clear(); }

bool remove_file_nocase(const fs::path& folder, std::string_view name) {
  const auto found = find_nocase(folder, name);
  if (!found) return true;
  std::error_code ec;
  // The name itself goes, whatever stands under it but a folder: a link (never what it
  // points to, a folder included), a FIFO. A folder is left in place.
  if (fs::symlink_status(*found, ec).type() == fs::file_type::directory) return true;
  fs::remove(*found, ec);
  // The kept list of the folder must not name a file that is gone.
  forget_folder_listings();
  return !ec;
}

int open_in_place(const char* path, int access, bool empty) noexcept {
  // Without O_TRUNC: a file is emptied only once it has passed the checks below. Not
  // blocking: a pipe under the name would otherwise hold the program until a reader came.
  // A new file gets the C library's permissions (0666 under the umask).
  int fd;
  do {
    fd = ::open(path, access | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  struct stat st {};
  int err = 0;
  if (::fstat(fd, &st) != 0) err = errno;
  else if (!S_ISREG(st.st_mode)) err = EINVAL;
  else if (st.st_nlink != 1) err = EMLINK;
  else if (::fcntl(fd, F_SETFL, access) != 0) err = errno;
  else if (empty && ::ftruncate(fd, 0) != 0) err = errno;
  if (err != 0) {
    ::close(fd);
    errno = err;
    return -1;
  }
  return fd;
}

std::string open_in_place_reason(int err) {
  switch (err) {
    case ELOOP: return "a symbolic link";
    case EMLINK: return "a hard link (the file has another name)";
    case EINVAL: return "not a regular file";
    default: return std::strerror(err);
  }
}

namespace {

constexpr std::string_view temp_marker = ".tmp~";

// Writes the bytes whole into an open file; with sync, waits until they are on the disk,
// so that a rename over the old file never leaves a name whose content a power cut could
// still lose. Closes the file.
bool write_and_close(int fd, std::string_view bytes, bool sync) {
  bool ok = true;
  std::size_t done = 0;
  while (ok && done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) ok = false;
    else done += static_cast<std::size_t>(n);
  }
  if (ok && sync) ok = ::fsync(fd) == 0;
  // A close that fails may have lost what the system still held of the file.
  ok = (::close(fd) == 0) && ok;
  return ok;
}

// A temporary created new beside the target: an entry of the name that is already there
// (a link put there, what a killed program left) is never opened; the next name is tried.
int create_temp(const fs::path& target, fs::path& tmp) {
  const std::string base = target.string() + std::string(temp_marker) + std::to_string(::getpid());
  for (int k = 0; k < 100; ++k) {
    tmp = k == 0 ? base : base + "-" + std::to_string(k);
    int fd;
    do {
      fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd >= 0 || errno != EEXIST) return fd;
  }
  return -1;
}

bool replace_file(const fs::path& path, std::string_view bytes, bool durable) {
  fs::path tmp;
  const int fd = create_temp(path, tmp);
  if (fd < 0) return false;
  if (!write_and_close(fd, bytes, durable)) {
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename replaces the name itself: a link under the target's name is replaced, and
  // what it pointed to stays as it was.
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    ::unlink(tmp.c_str());
    return false;
  }
  note_written(path);
  if (!durable) return true;
  // The rename itself is made lasting by syncing the folder.
  fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace

bool write_bytes(const fs::path& path, std::string_view bytes) {
  const int fd = open_in_place(path.c_str(), O_WRONLY, true);
  if (fd < 0) return false;
  const bool ok = write_and_close(fd, bytes, false);
  note_written(path);
  return ok;
}

bool write_bytes_atomic(const fs::path& path, std::string_view bytes) {
  return replace_file(path, bytes, false);
}

bool write_bytes_durable(const fs::path& path, std::string_view bytes) {
  return replace_file(path, bytes, true);
}

int remove_leftover_temp_files(const fs::path& folder) {
  std::error_code ec;
  int removed = 0;
  std::vector<fs::path> victims;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    const std::string name = it->path().filename().string();
    const auto at = name.rfind(temp_marker);
    if (at == std::string::npos || at == 0) continue;
    // "<pid>" or "<pid>-<n>" (create_temp).
    const std::string pid = name.substr(at + temp_marker.size());
    const auto dash = pid.find('-');
    const std::string first = pid.substr(0, dash);
    const std::string second = dash == std::string::npos ? "0" : pid.substr(dash + 1);
    auto digits = [](const std::string& t) {
      return !t.empty() && t.find_first_not_of("0123456789") == std::string::npos;
    };
    if (!digits(first) || !digits(second)) continue;
    victims.push_back(it->path());
  }
  for (const auto& v : victims) {
    std::error_code rec;
    if (fs::remove(v, rec)) ++removed;
  }
  return removed;
}

namespace {
bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}
}  // namespace

std::optional<fs::path> find_nocase(const fs::path& folder, std::string_view name) {
  // A name read from a file may be empty, "." or "..", or hold a NUL that ends it early for
  // the system: each would name the folder itself (or the one above), never a file in it.
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::error_code ec;
  fs::path dir = folder.empty() ? fs::path(".") : folder;
  fs::path exact = dir / fs::path(std::string(name));
  if (fs::exists(exact, ec)) return exact;
  FolderListings& l = listings();
  if (!l.keep) {
    for (const std::string& entry : list_folder(dir)) {
      if (iequals(entry, name)) return dir / entry;
    }
    return std::nullopt;
  }
  const fs::path key = listing_key(dir);
  auto it = l.names.find(key);
  if (it == l.names.end()) it = l.names.emplace(key, list_folder(dir)).first;
  for (const std::string& entry : it->second) {
    if (!iequals(entry, name)) continue;
    if (fs::exists(dir / entry, ec)) return dir / entry;
    // Removed since the folder was listed: the list is out of date, so list it again.
    it->second = list_folder(dir);
    for (const std::string& again : it->second) {
      if (iequals(again, name)) return dir / again;
    }
    return std::nullopt;
  }
  return std::nullopt;
}

fs::path resolve_nocase(const fs::path& folder, std::string_view name) {
  if (auto p = find_nocase(folder, name)) return *p;
  fs::path dir = folder.empty() ? fs::path(".") : folder;
  return dir / fs::path(std::string(name));
}

}  // namespace krq::platform
