// The earth-pressure report VORNIK: reads DOATSU.SIK and writes DQBL1001.PDT and DQBL1002.PDT
// (normal case), DQBL2001.PDT and DQBL2002.PDT (seismic case, with two cases), the figures
// DOATU_Z0.PZK and DOATU_Z1.PZK, and PRT_NO.TMP with the next heading numbers.
#pragma once

#include <filesystem>

#include "krq/pressure_report/records.hpp"
#include "krq/report/heading_numbers.hpp"

namespace krq::pressure_report {

inline constexpr const char* program_name = "VORNIK";
inline constexpr const char* program_title = "土圧帳票作成";

// The chapter writers; each advances the heading numbers of its case at the fixed points.
void write_pressure_chapter_normal(const pressure_report_data& data, report::HeadingNumbers& n,
                                   const std::filesystem::path& folder);
// Returns whether the dynamic-water page was written.
bool write_pressure_chapter_seismic(const pressure_report_data& data, report::HeadingNumbers& n,
                                    const std::filesystem::path& folder);
void write_load_chapters(const pressure_report_data& data, bool dynamic_water,
                         report::HeadingNumbers& n, const std::filesystem::path& folder);

// The job routine on a folder (the current folder for the program).
int run_earth_pressure_report(const std::filesystem::path& folder);
int run_earth_pressure_report();

}  // namespace krq::pressure_report
