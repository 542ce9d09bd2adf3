/*
 * Keeps one shared record of title, comment and time, and carries such records to and from
 * CAL_DATA.INF, a CP932 text with one item per line. The parser and the formatter must keep the
 * same line order. stamp_run_time() changes only the shared record in memory, so it has to run
 * before that record is written for the new time to reach the file.
 */
#include "krq/frame/run_info.hpp"

#include <ctime>

#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::frame {

namespace fs = std::filesystem;

RunInfo& run_info() {
  static RunInfo record;
  return record;
}

// Fewer than eight lines return false with record untouched; further lines are ignored.
bool parse_cal_data(const std::string& bytes, RunInfo& record) {
  // Lines are split at their own line ends, so a line of any length never pushes its
  // rest into the next item.
  std::vector<std::string> lines;
  std::string cur;
  bool open_line = false;
  for (char c : bytes) {
    if (c == '\n') {
      if (!cur.empty() && cur.back() == '\r') cur.pop_back();
      lines.push_back(cur);
      cur.clear();
      open_line = false;
    } else {
      cur += c;
      open_line = true;
    }
  }
  // A last line without its line end still counts, while a final line end adds no empty line.
  if (open_line) {
    if (!cur.empty() && cur.back() == '\r') cur.pop_back();
    lines.push_back(cur);
  }
  if (lines.size() < 8) return false;
  RunInfo r;
  // Cut before converting, since the limits count CP932 bytes, not UTF-8 ones.
  r.title = platform::to_utf8(platform::cut_cp932(lines[0], run_title_bytes));
  r.comment = platform::to_utf8(platform::cut_cp932(lines[1], run_comment_bytes));
  auto num = [](const std::string& s) {
    long v = platform::parse_int_prefix(s);
    // Where long is wider than int, the cast below could not hold every value, so the number is
    // clamped first.
    if (v > 2147483647L) v = 2147483647L;
    if (v < -2147483647L) v = -2147483647L;
    return static_cast<int>(v);
  };
  r.year = num(lines[2]);
  r.month = num(lines[3]);
  r.day = num(lines[4]);
  r.hour = num(lines[5]);
  r.minute = num(lines[6]);
  r.second = num(lines[7]);
  record = r;
  return true;
}

std::string format_cal_data(const RunInfo& record) {
  std::string out;
  out += platform::cut_cp932(platform::to_cp932(record.title), run_title_bytes) + "\r\n";
  out += platform::cut_cp932(platform::to_cp932(record.comment), run_comment_bytes) + "\r\n";
  for (int v : {record.year, record.month, record.day, record.hour, record.minute, record.second}) {
    out += std::to_string(v) + "\r\n";
  }
  return out;
}

int read_cal_data(RunInfo& record, const fs::path& folder) {
  auto path = platform::find_nocase(folder, cal_data_file);
  std::optional<std::string> bytes;
  if (path) bytes = platform::read_bytes(*path);
  if (!bytes) fail("(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません.");
  if (!parse_cal_data(*bytes, record)) {
    fail("(ERROR)-計算処理情報ファイル(CAL_DATA.INF)の内容が不足しています.");
  }
  return 0;
}

// Returns 1 on a failed write and leaves the report to the caller, while read_cal_data() stops the
// engine itself.
int write_cal_data(const RunInfo& record, const fs::path& folder) {
  fs::path target = platform::resolve_nocase(folder, cal_data_file);
  return platform::write_bytes(target, format_cal_data(record)) ? 0 : 1;
}

int stamp_run_time() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  RunInfo& r = run_info();
  // Only two digits are kept: tm_year 124 means 2024 and is stored as 24.
  r.year = (tm.tm_year + 1900) % 100;
  r.month = tm.tm_mon + 1;
  r.day = tm.tm_mday;
  r.hour = tm.tm_hour;
  r.minute = tm.tm_min;
  r.second = tm.tm_sec;
  return 0;
}

}  // namespace krq::frame
