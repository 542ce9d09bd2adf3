// ZEPHAL.KEK, the pile summary, as the results read it.
#include "fuzz_support.hpp"
#include "krq/summary/result_files.hpp"

using namespace krq;

// Reads the bytes as the pile summary and, on success, requires finite deck displacements, row
// values and per-case check values. The reader is called outside until_stop and answers through
// its return value and the error text.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put(summary::pile_summary_file, data, size);
  summary::PileResultSummary out;
  std::string error;
  if (summary::read_pile_summary(fuzz::folder(), out, error)) {
    fuzz::require_finite_all(out.deck_displacement, "deck displacement");
    for (const auto& r : out.rows) {
      // Forces, limits and the tip level are copied into a plain list of doubles, so a new field
      // of the row is checked only once it is added here.
      for (double v : {r.ra1, r.limit1, r.ra2, r.limit2, r.tip_level}) fuzz::require_finite(v, "row");
      for (const auto& c : r.cases) {
        for (double v : {c.axial_force, c.compression, c.compression_limit, c.tension,
                         c.tension_limit, c.surface_displacement, c.depth_point, c.push_force,
                         c.push_ra, c.pull_force, c.pull_ra, c.vertical_bearing,
                         c.vertical_bearing_limit, c.punching_shear, c.punching_shear_limit,
                         c.pullout_shear, c.pullout_shear_limit, c.horizontal_bearing,
                         c.horizontal_bearing_limit, c.horizontal_punching,
                         c.horizontal_punching_limit, c.shear_ratio, c.shear_ratio_limit,
                         c.joint_force, c.joint_force_limit, c.joint_moment,
                         c.joint_moment_limit}) {
          fuzz::require_finite(v, "pile case");
        }
      }
    }
  } else if (error.empty()) {
    // A false return must come with a message; an empty one counts as a failure of the reader.
    std::abort();
  }
  return 0;
}
