// The virtual seabed of the free-earth-support method: the level below the design seabed
// where the passive intensity in front of the wall first balances the load behind it
// (earth pressure and residual water pressure; the hydrodynamic pressure takes no part).
#pragma once

#include <cstddef>
#include <functional>
#include <vector>

#include "krq/earth_pressure/loads.hpp"

namespace krq::earth_pressure {

inline constexpr std::size_t max_seabed_candidates = 10;

struct seabed_candidate {
  double level = 0.0;
  double active = 0.0;   // round3
  double passive = 0.0;  // round3
};

struct seabed_interval {
  double level = 0.0;  // the virtual seabed
  double active = 0.0, passive = 0.0;
  double upper_level = 0.0, lower_level = 0.0;
  double upper_active = 0.0, lower_active = 0.0;
  double upper_passive = 0.0, lower_passive = 0.0;
  // 1 when the virtual seabed lies on a level of the tables (upper and lower level agree).
  int on_level() const;
};

// Where the straight active line (at, ab) and passive line (pt, pb) over an interval meet.
// 0 and the balance point written, or -1 when the passive lies wholly below or wholly above
// the active. A thickness of 0 checks the point between two intervals. Where the two lines
// coincide the balance is taken at the top of the interval.
int balance_in_interval(double top, double thickness, double at, double ab, double pt,
                        double pb, double& level, double& active, double& passive);

// Every balance point from the design seabed down, in falling level order. Mode 0 without
// a candidate ends the engine with the system's message; mode 1 may return none.
std::vector<seabed_candidate> search_virtual_seabed(int mode, const load_tables& tables);

// Places the level the engineer gave among the candidates; returns its index. A level that
// lies within 0.0001 m of a candidate takes that candidate.
int place_given_seabed(double given_level, const load_tables& tables,
                       std::vector<seabed_candidate>& candidates);

// The candidate an engineer takes among several: the deepest crossing below which the
// passive intensity stays at least the active total all the way down the tables (the
// crossing that starts the stretch resisting to the foot; a deeper candidate where the
// passive merely touches the active inside that stretch is not taken). A higher candidate
// can stand where the passive exceeds the active only over a short stretch (the top of a
// clay layer) with the active dominating again below it: a support there is
// unconservative. When the active exceeds the passive again at the foot of the tables
// (below every candidate), the deepest candidate where the passive at least starts to
// resist; failing that too, the deepest.
int engineers_seabed_index(const std::vector<seabed_candidate>& candidates,
                           const load_tables& tables);

// The choice among several candidates: (case index, candidate levels, the candidate an
// engineer takes) -> chosen index.
using seabed_chooser = std::function<int(int, const std::vector<double>&, int)>;

// Picks the index: the only candidate, the given level's, or the chooser's answer (offered
// the engineer's candidate to start on). An index outside the list ends the engine with an
// error box.
int choose_virtual_seabed(int mode, int given_index, int case_index,
                          const std::vector<seabed_candidate>& candidates,
                          const load_tables& tables, const seabed_chooser& chooser);

// The chosen level with the levels and values of the table rows around it.
seabed_interval apply_virtual_seabed(const seabed_candidate& chosen, const load_tables& tables);

}  // namespace krq::earth_pressure
