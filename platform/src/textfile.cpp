#include "krq/platform/textfile.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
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

// Names compared without regard to case: ASCII letters folded, every other byte (the
// Japanese names of CP932 or UTF-8 included) as it is.
std::string folded(std::string_view s) {
  std::string f(s);
  for (char& c : f) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return f;
}

// A folder's entries sorted by their folded names; names that differ in case alone (the
// only ones that share a folded name) stand in the order the folder listed them. Names
// this short are kept inside their strings, so the list costs few allocations.
struct NameIndex {
  struct Entry {
    std::string key;   // folded
    std::string name;  // as the folder spells it
  };
  std::vector<Entry> entries;

  // The first entry of the folded name, or entries.end().
  std::vector<Entry>::iterator first_of(std::string_view key) {
    auto it = std::lower_bound(entries.begin(), entries.end(), key,
                               [](const Entry& e, std::string_view k) { return e.key < k; });
    return it != entries.end() && it->key == key ? it : entries.end();
  }
  void add(std::string_view name) {
    std::string key = folded(name);
    auto at = std::upper_bound(entries.begin(), entries.end(), key,
                               [](const std::string& k, const Entry& e) { return k < e.key; });
    for (auto it = first_of(key); it != entries.end() && it != at; ++it) {
      if (it->name == name) return;
    }
    entries.insert(at, Entry{std::move(key), std::string(name)});
  }
  bool holds(std::string_view name) {
    const std::string key = folded(name);
    for (auto it = first_of(key); it != entries.end() && it->key == key; ++it) {
      if (it->name == name) return true;
    }
    return false;
  }
  void remove(std::string_view name) {
    const std::string key = folded(name);
    for (auto it = first_of(key); it != entries.end() && it->key == key; ++it) {
      if (it->name == name) {
        entries.erase(it);
        return;
      }
    }
  }
};

// Calls f with each name the folder lists but "." and ".."; stops when f returns true.
template <class F>
void each_entry(const fs::path& dir, F f) {
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  while (const dirent* e = ::readdir(d)) {
    const std::string_view name(e->d_name);
    if (name == "." || name == "..") continue;
    if (f(name)) break;
  }
  ::closedir(d);
}

NameIndex index_folder(const fs::path& dir) {
  NameIndex index;
  // Room for the program folder after a run, so that the list is not moved as it grows.
  index.entries.reserve(256);
  each_entry(dir, [&](std::string_view name) {
    index.entries.push_back({folded(name), std::string(name)});
    return false;
  });
  std::stable_sort(index.entries.begin(), index.entries.end(),
                   [](const NameIndex::Entry& a, const NameIndex::Entry& b) { return a.key < b.key; });
  return index;
}

// The kept folder lists, by the folder's absolute path (see keep_folder_listings). The
// folder a relative path starts from is asked of the system once while lists are kept, and
// the last folder's key is remembered: every file of an engine is looked up in one folder.
struct FolderListings {
  bool keep = false;
  std::map<std::string, NameIndex, std::less<>> folders;
  std::string cwd;          // empty until asked
  std::string last_folder;  // the folder as given, and its key
  std::string last_key;
};
FolderListings& listings() {
  static FolderListings l;
  return l;
}

std::string listing_key(const fs::path& folder) {
  FolderListings& l = listings();
  const fs::path& given = folder.empty() ? fs::path(".") : folder;
  if (!l.last_key.empty() && given.native() == l.last_folder) return l.last_key;
  fs::path key;
  if (given.is_absolute()) {
    key = given.lexically_normal();
  } else {
    if (l.cwd.empty()) {
      std::error_code ec;
      l.cwd = fs::current_path(ec).string();
      if (ec) l.cwd.clear();
    }
    key = l.cwd.empty() ? given : (fs::path(l.cwd) / given).lexically_normal();
  }
  l.last_folder = given.native();
  l.last_key = key.string();
  return l.last_key;
}

// The kept list of the folder of a path; nullptr when there is none.
NameIndex* kept_list_of(const fs::path& path) {
  FolderListings& l = listings();
  if (!l.keep || l.folders.empty()) return nullptr;
  auto it = l.folders.find(listing_key(path.parent_path()));
  return it == l.folders.end() ? nullptr : &it->second;
}

// A file this process has just written: a kept list of its folder learns the name.
void note_written(const fs::path& path) {
  if (NameIndex* index = kept_list_of(path)) index->add(path.filename().string());
}

}  // namespace

void keep_folder_listings(bool keep) {
  listings().keep = keep;
  if (!keep) forget_folder_listings();
}

void forget_folder_listings() {
  FolderListings& l = listings();
  l.folders.clear();
  l.cwd.clear();
  l.last_folder.clear();
  l.last_key.clear();
}

// A file this process has removed: a kept list of its folder no longer names it.
void note_file_removed(const fs::path& path) {
  if (NameIndex* index = kept_list_of(path)) index->remove(path.filename().string());
}

bool remove_file_nocase(const fs::path& folder, std::string_view name) {
  const auto found = find_nocase(folder, name);
  if (!found) return true;
  std::error_code ec;
  // The name itself goes, whatever stands under it but a folder: a link (never what it
  // points to, a folder included), a FIFO. A folder is left in place.
  if (fs::symlink_status(*found, ec).type() == fs::file_type::directory) return true;
  fs::remove(*found, ec);
  if (ec) return false;
  // The kept list of the folder must not name a file that is gone.
  note_file_removed(*found);
  return true;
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
  // A file that is empty already (one just created) is not truncated: on a disk file system
  // a truncation to nothing makes the file's data be written out when it is closed, and
  // its blocks freed again at the next run.
  else if (empty && st.st_size > 0 && ::ftruncate(fd, 0) != 0) err = errno;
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

namespace {

// True when the name may stand in its folder: false only when a kept list of the folder
// does not hold it (then it was neither there when listed nor written since by this
// process).
bool may_exist(const fs::path& path) {
  NameIndex* index = kept_list_of(path);
  return !index || index->holds(path.filename().string());
}

// True when the path names a regular file of one link, no link itself, that holds exactly
// these bytes: writing them again would change nothing but its times, and on a disk file
// system each rewrite costs the freeing of the old blocks and the writing of new ones. A
// link, a file of two names or anything else is written as ever (replaced, or refused).
bool holds_already(const fs::path& path, std::string_view bytes) {
  if (!may_exist(path)) return false;
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 ||
      static_cast<std::uintmax_t>(st.st_size) != bytes.size()) {
    return false;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return false;
  // Judged again by what was opened: the name may have been replaced in between.
  bool same = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1 &&
              static_cast<std::uintmax_t>(st.st_size) == bytes.size();
  if (same) {
    const auto held = read_at_most(fd, bytes.size(), bytes.size());
    same = held && *held == bytes;
  }
  ::close(fd);
  return same;
}

}  // namespace

bool write_bytes(const fs::path& path, std::string_view bytes) {
  if (holds_already(path, bytes)) {
    note_written(path);
    return true;
  }
  const int fd = open_in_place(path.c_str(), O_WRONLY, true);
  if (fd < 0) return false;
  const bool ok = write_and_close(fd, bytes, false);
  note_written(path);
  return ok;
}

bool write_bytes_atomic(const fs::path& path, std::string_view bytes) {
  if (holds_already(path, bytes)) {
    note_written(path);
    return true;
  }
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
  const std::string key = folded(name);
  FolderListings& l = listings();
  if (!l.keep) {
    std::optional<fs::path> found;
    each_entry(dir, [&](std::string_view entry) {
      if (folded(entry) != key) return false;
      found = dir / fs::path(std::string(entry));
      return true;
    });
    return found;
  }
  const std::string folder_key = listing_key(dir);
  auto it = l.folders.find(folder_key);
  if (it == l.folders.end()) it = l.folders.emplace(folder_key, index_folder(dir)).first;
  auto hit = it->second.first_of(key);
  if (hit == it->second.entries.end()) return std::nullopt;
  if (fs::exists(dir / hit->name, ec)) return dir / hit->name;
  // Removed since the folder was listed: the list is out of date, so list it again.
  it->second = index_folder(dir);
  hit = it->second.first_of(key);
  if (hit == it->second.entries.end()) return std::nullopt;
  return dir / hit->name;
}

fs::path resolve_nocase(const fs::path& folder, std::string_view name) {
  if (auto p = find_nocase(folder, name)) return *p;
  fs::path dir = folder.empty() ? fs::path(".") : folder;
  return dir / fs::path(std::string(name));
}

}  // namespace krq::platform
