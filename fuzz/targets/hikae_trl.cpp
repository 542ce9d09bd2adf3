// HIKAE.TRL, the trial tables of the tie member and the wale, under each case count.
#include "fuzz_support.hpp"
#include "krq/summary/result_files.hpp"

using namespace krq;

// Reads the tie and wale tables from one stored file under the case counts 0, 1 and 2. A
// successful read must yield finite numbers throughout the checked fields, and a refused one must
// leave a reason.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put(summary::tie_trial_file, data, size);
  for (int cases : {0, 1, 2}) {
    summary::TieTrials ties;
    summary::WaleTrials wales;
    std::string error;
    if (summary::read_tie_trials(fuzz::folder(), cases, ties, wales, error)) {
      for (const auto& t : ties.trials) {
        fuzz::require_finite(t.diameter, "diameter");
        fuzz::require_finite(t.net_area, "net area");
        for (const auto& c : t.cases) fuzz::require_finite_all(c.values, "tie check");
      }
      for (const auto& w : wales.trials) {
        fuzz::require_finite(w.z, "z");
        for (const auto& c : w.cases) {
          for (double v : {c.moment, c.stress, c.limit}) fuzz::require_finite(v, "wale check");
        }
      }
    } else if (error.empty()) {
      // The error string is new for each case count, so a message from an earlier round cannot
      // hide a refusal without one.
      std::abort();
    }
  }
  return 0;
}
