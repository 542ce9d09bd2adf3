// NEIRE.TRL, the trial table of the front sheet pile, as the results read it.
#include "fuzz_support.hpp"
#include "krq/summary/result_files.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put(summary::sheet_pile_trial_file, data, size);
  summary::SheetPileTrials out;
  std::string error;
  if (summary::read_sheet_pile_trials(fuzz::folder(), out, error)) {
    for (const auto& t : out.trials) {
      fuzz::require_finite(t.z, "z");
      for (const auto& c : t.cases) {
        for (double v : {c.moment, c.stress, c.limit}) fuzz::require_finite(v, "check");
      }
    }
    fuzz::require_finite_all(out.embedment, "embedment");
    fuzz::require_finite_all(out.safety_factor, "safety factor");
    fuzz::require_finite_all(out.required_factor, "required factor");
    if (out.method != 1 && out.method != 2) std::abort();  // the reader takes only these
  } else if (error.empty()) {
    std::abort();  // a failure must say why
  }
  return 0;
}
