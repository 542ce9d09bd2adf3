// CAL_DATA.INF: the run's title, job name and date and time, handed from the front end to
// every engine. Eight lines, CP932, CR LF.
#pragma once

#include <filesystem>
#include <string>

namespace krq::frame {

inline constexpr const char* cal_data_file = "CAL_DATA.INF";
inline constexpr std::size_t run_title_bytes = 32;    // CP932 bytes
inline constexpr std::size_t run_comment_bytes = 66;  // CP932 bytes

struct RunInfo {
  std::string title;    // UTF-8; its CP932 form has at most 32 bytes
  std::string comment;  // UTF-8; its CP932 form has at most 66 bytes
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
};

// The program's run-information record.
RunInfo& run_info();

// Reads CAL_DATA.INF from the folder (the current folder by default). A missing file ends
// the engine with "(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません.".
// Over-long lines are cut on a character boundary; a line longer than the read buffer
// never shifts the lines after it; a file of fewer than eight lines is an error.
int read_cal_data(RunInfo& record, const std::filesystem::path& folder = ".");

// Writes the record; 1 when the file cannot be wholly written, else 0.
int write_cal_data(const RunInfo& record, const std::filesystem::path& folder = ".");

// Puts the local date and time into the program's record, year as two digits.
int stamp_run_time();

// Parses the eight-line text; false when it has fewer than eight lines.
bool parse_cal_data(const std::string& bytes, RunInfo& record);
std::string format_cal_data(const RunInfo& record);  // CP932 bytes, CR LF

}  // namespace krq::frame
