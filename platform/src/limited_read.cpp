#include "krq/platform/limited_read.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>

namespace krq::platform {

namespace fs = std::filesystem;

namespace {

thread_local std::string g_last_refusal;
thread_local std::string g_last_refused_name;
RefusalHandler& refusal_handler() {
  static RefusalHandler h;
  return h;
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// What the path names, for the refusal: the kinds that are no file to read.
const char* kind_word(const fs::path& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return "";
  if (S_ISFIFO(st.st_mode)) return "FIFO";
  if (S_ISDIR(st.st_mode)) return "フォルダ";
  if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) return "装置";
  if (S_ISSOCK(st.st_mode)) return "ソケット";
  return "";
}

// A refusal is kept for the caller's message and told to the handler, when one is set.
void tell(const fs::path& path, const LimitedRead& r) {
  g_last_refusal = refusal_text(path, r);
  g_last_refused_name = g_last_refusal.empty() ? std::string() : upper(path.filename().string());
  if (!g_last_refusal.empty() && refusal_handler()) refusal_handler()(g_last_refusal);
}

}  // namespace

std::optional<std::string> read_at_most(int fd, std::size_t max_bytes, std::size_t expected) {
  // The buffer starts at the size the source claims and one byte more, in which the end
  // shows (or that it holds more than it claimed), and grows by doubling only for what it
  // did not claim: a small file costs no buffer of the limit, nor pages of memory it never
  // fills, and a large one no long run of small reads.
  constexpr std::size_t first_piece = 4 * 1024;
  const std::size_t wanted = max_bytes + 1;
  std::string bytes;
  bytes.resize(std::min(wanted, expected > 0 ? expected + 1 : first_piece));
  std::size_t have = 0;
  for (;;) {
    if (have == bytes.size()) {
      if (have >= wanted) break;
      bytes.resize(std::min(wanted, std::max(2 * have, have + first_piece)));
    }
    ssize_t n = 0;
    do {
      n = ::read(fd, bytes.data() + have, bytes.size() - have);
    } while (n < 0 && errno == EINTR);
    if (n < 0) return std::nullopt;
    if (n == 0) break;
    have += static_cast<std::size_t>(n);
  }
  bytes.resize(have);
  return bytes;
}

namespace {

// Opens the path for reading only when it is a regular file within the limit: judged
// before it is opened (opening a FIFO waits for its writer, opening a device may act on
// it), opened without waiting, and judged again by what was opened, since the path may
// have been replaced in between. -1 with the status set otherwise.
int open_regular(const fs::path& path, std::size_t max_bytes, LimitedRead& r,
                 std::size_t* claimed = nullptr) {
  r.limit = max_bytes;
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return -1;
  if (!S_ISREG(st.st_mode)) {
    r.status = LimitedRead::Status::not_regular;
    return -1;
  }
  if (static_cast<std::uintmax_t>(st.st_size) > max_bytes) {
    r.status = LimitedRead::Status::too_large;
    r.size = static_cast<std::uintmax_t>(st.st_size);
    return -1;
  }
  int fd;
  do {
    fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    r.status = LimitedRead::Status::not_regular;
    return -1;
  }
  if (claimed) *claimed = static_cast<std::size_t>(st.st_size);
  return fd;
}

}  // namespace

LimitedRead read_regular_file(const fs::path& path, std::size_t max_bytes) {
  LimitedRead r;
  std::size_t claimed = 0;
  const int fd = open_regular(path, max_bytes, r, &claimed);
  if (fd < 0) return r;
  auto bytes = read_at_most(fd, max_bytes, claimed);
  ::close(fd);
  if (!bytes) return r;
  if (bytes->size() > max_bytes) {
    r.status = LimitedRead::Status::too_large;
    r.size = bytes->size();
    return r;
  }
  r.status = LimitedRead::Status::ok;
  r.bytes = std::move(*bytes);
  return r;
}

std::size_t size_limit(FileKind kind) {
  switch (kind) {
    case FileKind::project: return project_file_limit;
    case FileKind::setting: return setting_file_limit;
    case FileKind::shipped_table: return shipped_table_limit;
    case FileKind::exchange: return exchange_file_limit;
    case FileKind::print_data: return print_data_limit;
    case FileKind::help: return help_page_limit;
  }
  return exchange_file_limit;
}

FileKind file_kind(std::string_view file_name) {
  const std::string name = upper(file_name);
  const auto dot = name.rfind('.');
  const std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
  const std::string stem = dot == std::string::npos ? name : name.substr(0, dot);
  static constexpr std::array<const char*, 5> settings = {"SYSVER.DAT", "T_PROGSW.DAT",
                                                          "CAL_DATA.INF", "PRT_NO.DAT",
                                                          "PRT_NO.TMP"};
  static constexpr std::array<const char*, 5> tables = {"TIRDD.DAT", "TIBL.DAT", "TIKBL.DAT",
                                                        "TIROP.DAT", "HROKS.DAT"};
  static constexpr std::array<const char*, 5> projects = {"CAL_FILE.DAT", "CAL_FILE.RUN",
                                                          "ORG.DAT", "ORG_KYT.DAT",
                                                          "EDT_KYT.DAT"};
  auto listed = [&](const auto& names) {
    return std::find(names.begin(), names.end(), name) != names.end();
  };
  if (listed(settings) || name == "PFMCNT.TMP") return FileKind::setting;
  if (listed(tables) || stem == "YAITA") return FileKind::shipped_table;
  if (listed(projects) || stem == "INPDATA" || ext == ".KQ2" || ext == ".KRQ" ||
      ext == ".KYT" || ext == ".APD" || ext == ".BAK") {
    return FileKind::project;
  }
  if (ext == ".PDT" || ext == ".PZK" || ext == ".PFM") return FileKind::print_data;
  if (ext == ".HTM" || ext == ".HTML") return FileKind::help;
  return FileKind::exchange;
}

std::size_t size_limit_for(const fs::path& path) {
  return size_limit(file_kind(path.filename().string()));
}

LimitedRead read_file(const fs::path& path) {
  LimitedRead r = read_regular_file(path, size_limit_for(path));
  tell(path, r);
  return r;
}

bool can_read(const fs::path& path) {
  LimitedRead r;
  const int fd = open_regular(path, size_limit_for(path), r);
  if (fd >= 0) ::close(fd);
  tell(path, r);
  return fd >= 0;
}

std::string refusal_text(const fs::path& path, const LimitedRead& r) {
  const std::string name = path.filename().string();
  switch (r.status) {
    case LimitedRead::Status::not_regular: {
      const std::string what = kind_word(path);
      return "ファイル(" + name + ")は通常のファイルではありません" +
             (what.empty() ? std::string() : "(" + what + ")") + ".";
    }
    case LimitedRead::Status::too_large:
      return "ファイル(" + name + ")が大きすぎます(" + std::to_string(r.size) + " バイト, 上限 " +
             std::to_string(r.limit) + " バイト).";
    default: return {};
  }
}

const std::string& last_read_refusal() { return g_last_refusal; }

std::string with_read_refusal(std::string message, std::string_view file_name) {
  if (!g_last_refusal.empty() && g_last_refused_name == upper(file_name)) {
    message += "\n" + g_last_refusal;
  }
  return message;
}

void set_read_refusal_handler(RefusalHandler handler) { refusal_handler() = std::move(handler); }

}  // namespace krq::platform
