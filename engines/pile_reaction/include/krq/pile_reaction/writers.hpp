// ZEPHAL.SIK, the report data of the pile chapters, and ZEPHAL.KEK, the result summary
// of the results dialog and the summary report. Both are read strictly by position: "$"
// lines are captions, every other line a fixed number of blank-separated values.
#pragma once

#include <filesystem>
#include <string>

#include "krq/pile_reaction/job.hpp"

namespace krq::pile_reaction {

inline constexpr const char* report_data_file = "ZEPHAL.SIK";
inline constexpr const char* result_summary_file = "ZEPHAL.KEK";

// The texts in UTF-8 with "\n" line ends; the files are written from them in CP932 with
// CR LF.
std::string format_gaibu(const pile_run& run);
std::string format_report_data(const pile_run& run);  // write_gaibu and write_report_data
std::string format_result_summary(const pile_run& run);

// Writes a file whole: no value that is not a number may reach it, and a file that cannot
// be created or wholly written stops the engine with the text given.
void write_exchange_file(const std::filesystem::path& path, const std::string& utf8,
                         const std::string& open_error);

}  // namespace krq::pile_reaction
