// The embedment report FENDIX: reads CAL_DATA.INF, PRT_NO.TMP (the heading numbers that the
// earth-pressure report handed on), T_PROGSW.DAT and NEIRE.SIK, and writes per case
// DQBL1003/DQBL2003 (embedment) and DQBL1004/DQBL2004 (moments), then DQBL3000 (the
// sheet-pile decision).
#pragma once

#include <filesystem>

#include "krq/embedment_report/records.hpp"

namespace krq::embedment_report {

inline constexpr const char* program_name = "FENDIX";
inline constexpr const char* program_title = "根入れ帳票作成";

// The free-earth-support factor of case c after its default; the sheet-pile decision
// receives it under both methods.
double fes_case_factor(const embedment_report_header& h, int c);
// The deflection-curve factor of case c after its default.
double deflection_case_factor(const embedment_report_header& h, int c);

// The job routine on a folder (the current folder for the program).
int run_embedment_report(const std::filesystem::path& folder);
int run_embedment_report();

}  // namespace krq::embedment_report
