// CAL_DATA.INF as the desktop program writes it at the start of a run: the project
// title, the job name and the date and time of the run, eight lines in CP932 with CR LF.
#pragma once

#include <filesystem>
#include <string>

namespace krq::core {

inline constexpr const char* cal_data_inf_name = "CAL_DATA.INF";

// A clock reading as the six numbers the engines read (the year in four digits).
struct RunClock {
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The local date and time now, taken as numbers from the clock (no locale's date text).
RunClock local_run_clock();

// The file's bytes: the title and the job name (trimmed of leading and trailing blanks)
// whole, then the six numbers, each line ended by CR LF. Texts are UTF-8 and are
// converted to CP932.
std::string format_run_info_file(const std::string& title, const std::string& job_name,
                                 const RunClock& clock);

// Writes CAL_DATA.INF into the folder (an existing entry of another case is replaced);
// false when it cannot be wholly written.
bool write_run_info_file(const std::filesystem::path& folder, const std::string& title,
                         const std::string& job_name, const RunClock& clock);

// Leading and trailing ASCII blanks (and tabs) removed.
std::string trim_blanks(const std::string& text);

}  // namespace krq::core
