// The two chapters of GASKOR. Values are printed as read, with the field formats of the
// viewer's forms; a check passes when its value does not exceed its limit (equality
// passes): "≦ " and "OK ", else "＞ " and "OUT".
#pragma once

#include <filesystem>

#include "krq/report/chapter.hpp"
#include "krq/summary_report/job.hpp"

namespace krq::summary_report {

// DQBL0001.PDT "トライアル結果": every tried sheet-pile section, tie member and wale section.
void write_trial_chapter(const SummaryInputs& in, const std::filesystem::path& folder = ".");
// DQBL0000.PDT "計算結果": the adopted sheet pile, tie member and wale, then the piles.
void write_results_chapter(const SummaryInputs& in, const std::filesystem::path& folder = ".");

// The blocks, each onto the open chapter.
void write_sheet_pile_trials(report::Chapter& out, const SummaryInputs& in);
void write_tie_trials(report::Chapter& out, const SummaryInputs& in);
void write_wale_trials(report::Chapter& out, const SummaryInputs& in);
void write_adopted_sheet_pile(report::Chapter& out, const SummaryInputs& in);
void write_adopted_tie(report::Chapter& out, const SummaryInputs& in);
void write_adopted_wale(report::Chapter& out, const SummaryInputs& in);
// The stability of the superstructure: each check level's sliding and overturning safety
// factors against their required values, and what the whole deck hands to its piles.
void write_stability_block(report::Chapter& out, const SummaryInputs& in);
void write_pile_pages(report::Chapter& out, const SummaryInputs& in);

// The allowable stress of a tie-rod trial as the trial table prints it: rods of grades 1
// and 2 thicker than 40.0 mm were checked in the second pass against the fifth value,
// thinner ones against the fourth; the other grades against the third.
double trial_rod_limit(int grade, const summary::TieTrial& trial, int case_index);

}  // namespace krq::summary_report
