// The stability of the superstructure as the verdict of a run shows it: for every check
// level the sliding and overturning safety factors with their required values and the
// verdicts the stability engine gave them, and for the whole deck the loads it hands to
// the piles. Read from GOGAN.SIK through the stability engine's own reader, the one the
// revetment report uses, so that the verdict and the report cannot disagree.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/stability/readers.hpp"

namespace krq::summary {

inline constexpr const char* stability_file = "GOGAN.SIK";

struct StabilityCase {
  double slide_fs = 0.0, slide_required = 0.0;
  bool slide_ok = false;
  double over_fs = 0.0, over_required = 0.0;
  bool over_ok = false;
  double sum_v = 0.0, sum_h = 0.0, sum_mr = 0.0, sum_mo = 0.0;  // per metre of quay
  // A check whose total does not drive the blocks seaward does not govern (its factor is
  // that of a zero total).
  bool slide_governs() const { return stability::drives_seaward(sum_h); }
  bool over_governs() const { return stability::drives_seaward(sum_mo); }
  // The resisting moment about the check point is positive only when the point lies at
  // the seaward toe of the blocks; otherwise an overturning factor that governs means
  // nothing.
  bool check_point_at_toe() const { return sum_mr > 0.0 || !over_governs(); }
};

struct StabilityLevel {
  bool whole_deck = false;
  double level = 0.0;  // the level of the check point (m)
  std::vector<StabilityCase> cases;  // 常時, then 地震時 when both are checked
};

struct StabilitySummary {
  int case_count = 1;
  std::vector<StabilityLevel> levels;  // the check levels, then the whole deck
};

// Reads GOGAN.SIK of the folder (name matched without regard to case). False with the
// reader's error text when the file is missing, cut or out of step; shows nothing.
bool read_stability_summary(const std::filesystem::path& folder, StabilitySummary& out,
                            std::string& error);

// The verdict's rows of a GOGAN.SIK already read (a program that reads the file itself lets
// the reader's own error box end it).
StabilitySummary summarize_stability(const stability::sik::File& f);

}  // namespace krq::summary
