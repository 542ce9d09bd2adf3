// The result summary and trial-table report GASKOR, the last program of the chain. It
// reads T_PROGSW.DAT, CAL_DATA.INF, NEIRE.TRL, HIKAE.TRL, GOGAN.SIK and ZEPHAL.KEK whole, and only
// then writes DQBL0001.PDT (the trial tables) and DQBL0000.PDT (the summary), so that a
// file that is missing, cut or out of step stops the program before it leaves a chapter.
#pragma once

#include <filesystem>

#include "krq/summary/result_files.hpp"
#include "krq/summary/stability_summary.hpp"

namespace krq::summary_report {

inline constexpr const char* program_name = "GASKOR";
inline constexpr const char* program_title = "計算結果帳票作成";

// Everything the two chapters print.
struct SummaryInputs {
  double embedment_factor = 0;  // T_PROGSW.DAT, data line 2
  summary::SheetPileTrials sheet_piles;
  summary::TieTrials ties;
  summary::WaleTrials wales;
  summary::StabilitySummary stability;  // GOGAN.SIK
  summary::PileResultSummary piles;
  int case_count() const { return sheet_piles.case_count; }
  bool two_cases() const { return sheet_piles.case_count == 2; }
};

// Reads the inputs in the program's order; a fault ends the program with its error box
// (the reader's text, naming the file and the line) and exit code 1.
SummaryInputs read_summary_inputs(const std::filesystem::path& folder);

int run_results_report(const std::filesystem::path& folder);
int run_results_report();

}  // namespace krq::summary_report
