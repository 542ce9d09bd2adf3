// The anchorage-work report TRASOK: reads CAL_DATA.INF and HIKAE.SIK, writes DQBL3010.PDT
// and DQBL3020.PDT and, last, PRT_NO.DAT with "4", the number of the last chapter before
// the revetment chapters. A run that stops writes no PRT_NO.DAT, so the reports after it
// never number on from a run that did not finish.
#pragma once

#include <filesystem>

namespace krq::anchorage_report {

inline constexpr const char* program_name = "TRASOK";
inline constexpr const char* program_title = "控え工帳票作成";
inline constexpr int last_chapter_number = 4;

int run_anchorage_report(const std::filesystem::path& folder);
int run_anchorage_report();

}  // namespace krq::anchorage_report
