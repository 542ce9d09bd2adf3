// The pile-footing joint chapter ZEPH6000.PDT, by the allowable-stress method (with the
// drawing KFK_ZU.PZK) or the limit-state method (with GKT_ZU.PZK).
//
// Both loop over the header's cases: the joint section holds every load case of the run,
// also the seismic one of a normal-only project, which the chapter must not show.
#pragma once

#include <filesystem>

#include "krq/pile_reaction_report/records.hpp"
#include "krq/report/chapter.hpp"

namespace krq::pile_reaction_report {

// Writes ZEPH6000.PDT and KFK_ZU.PZK into folder and raises chapter_number by one.
void write_joint_chapter_allowable(const gaibu& g, const osnk_allowable& d, int& chapter_number,
                                   const std::filesystem::path& folder = ".");

// Writes ZEPH6000.PDT and GKT_ZU.PZK into folder and raises chapter_number by one, or
// nothing at all when none of the four checks is switched on.
void write_joint_chapter_limit_state(const gaibu& g, const osnk_limit_state& d,
                                     int& chapter_number,
                                     const std::filesystem::path& folder = ".");

// The parts of the limit-state design conditions, on the open chapter; cases: how many of
// the header's cases are shown.
void write_footing_loads(report::Chapter& ch, const osnk_limit_state& d, int cases);
// quantity 1 V, 2 H, 3 M.
void write_design_values(report::Chapter& ch, const osnk_limit_state& d, int cases,
                         int quantity);
void write_design_value_summary(report::Chapter& ch, const osnk_limit_state& d, int cases);

}  // namespace krq::pile_reaction_report
