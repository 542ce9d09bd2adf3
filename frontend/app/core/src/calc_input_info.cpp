/*
 * Builds the CP932 text of title, job name and run time, one value per CR LF line, and writes it
 * to a folder; the clock is passed in, so equal inputs give equal text.
 */
#include "krq/core/calc_input_info.hpp"

#include <ctime>

#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::core {

RunClock local_run_clock() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // tm_year counts from 1900 and tm_mon from 0: 124 and 0 become 2024 and 1.
  return RunClock{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                  tm.tm_hour,        tm.tm_min,     tm.tm_sec};
}

std::string trim_blanks(const std::string& text) {
  auto first = text.find_first_not_of(" \t");
  // For an empty or all-blank text, substr(npos) would throw.
  if (first == std::string::npos) return {};
  auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

std::string format_run_info_file(const std::string& title, const std::string& job_name,
                                 const RunClock& clock) {
  std::string out;
  out += platform::to_cp932(title) + "\r\n";
  out += platform::to_cp932(trim_blanks(job_name)) + "\r\n";
  // The order is fixed and numbers are unpadded: May gives "5", not "05".
  for (int v : {clock.year, clock.month, clock.day, clock.hour, clock.minute, clock.second}) {
    out += std::to_string(v) + "\r\n";
  }
  return out;
}

bool write_run_info_file(const std::filesystem::path& folder, const std::string& title,
                         const std::string& job_name, const RunClock& clock) {
  // The write result goes back to the caller unchanged; no message is shown here.
  return platform::write_bytes(platform::resolve_nocase(folder, cal_data_inf_name),
                               format_run_info_file(title, job_name, clock));
}

}  // namespace krq::core
