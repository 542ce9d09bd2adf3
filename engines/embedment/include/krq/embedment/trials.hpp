// The section trials: the candidate sheet-pile sections are tried in table order, each
// after corrosion, with Rowe's reduction when chosen, until one passes the stress check.
// Every tried section gets its lines in the trial table NEIRE.TRL, so that the reports can
// show why each earlier section failed.
#pragma once

#include <string>
#include <vector>

#include "krq/embedment/records.hpp"

namespace krq::embedment {

struct trial_inputs {
  double design_moment[2] = {0, 0};  // per case
  double tie[2] = {0, 0};            // tie reaction per case (Rowe's reduction)
  double height[2] = {0, 0};         // depth of the design seabed per case (Rowe)
  bool rowe = false;                 // Rowe's reduction applies
};

struct trial_result {
  int tried = 0;          // candidates whose section after corrosion could be computed
  int last_handled = -1;  // index of the last candidate handled, -1 for none
  bool last_gone = false; // its section after corrosion could not be computed
  bool passed = false;    // the section in the decision passed the stress check
};

// Runs the trials over the table (corroded in place) and leaves the adopted section (the
// first that passes, else the last one computed) in the decision. Appends the ZDNMN,
// ZSGM1 and ZSGM2 lines of every tried section to trl_lines. Asks the corrosion question
// for a section that passes.
trial_result run_section_trials(const neire_settings& settings,
                                std::vector<candidate_section>& table, double e,
                                const trial_inputs& inputs, section_decision& decision,
                                rowe_record& rowe, std::vector<std::string>& trl_lines);

// The trial-table lines of the section now in the decision.
std::vector<std::string> trial_lines(const neire_settings& settings,
                                     const section_decision& decision);

}  // namespace krq::embedment
