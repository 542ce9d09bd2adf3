// Earth-pressure resultants of a profile about a check point; for the whole deck also the
// passive side below the deck bottom and the balance depth of active and passive pressure.
#pragma once

#include <vector>

#include "krq/stability/profile.hpp"

namespace krq::stability {

// One pressure triangle of a trapezoidal intensity diagram.
struct PressurePiece {
  double p = 0.0, h = 0.0, P = 0.0, cosf = 0.0, ph = 0.0, y = 0.0;
  double ph_y = 0.0, sinf = 0.0, pv = 0.0, x = 0.0, pv_x = 0.0, tanf = 0.0;
};

struct EarthPressureResultants {
  std::vector<PressurePiece> pieces;
  double sum_ph = 0.0, sum_ph_y = 0.0, sum_pv = 0.0, sum_pv_x = 0.0;
};

struct BalanceInterval {
  double top = 0.0, bottom = 0.0;
  double a_top = 0.0, a_bottom = 0.0;  // active intensity
  double p_top = 0.0, p_bottom = 0.0;  // passive intensity
};

// The balance depth of the whole deck (doa0).
struct BalanceDepth {
  int number = 0;  // interval number, from 1
  int flag = 0;    // 0 inside the interval at the offset, 1 at its top
  double offset = 0.0;
  std::vector<BalanceInterval> intervals;
  double pa0 = 0.0, ka = 0.0, pp0 = 0.0, kp = 0.0;
  double above_active = 0.0, above_passive = 0.0;
  double depth() const;
};

EarthPressureResultants level_resultants(const PointTable& pts, const EarthPressureProfile& pr,
                                         double last_action_y, int check_point);
EarthPressureProfile cut_profile_at_depth(const EarthPressureProfile& src, double z);
void passive_intensities(const Settings& s, EarthPressureProfile& pr);
BalanceDepth balance_depth(const EarthPressureProfile& active, const EarthPressureProfile& passive);
// No balance within the profiles: the whole-deck earth pressure would vanish from the pile
// loads, so the engine stops naming the case.
void require_balance(const BalanceDepth& d, int case_);
// Changes the active profile in place (face x at the deck bottom, rounded intensities), as
// the report prints it.
EarthPressureResultants deck_resultants(const Settings& s, const PointTable& pts,
                                        EarthPressureProfile& active,
                                        const EarthPressureProfile& passive,
                                        const BalanceDepth& doa0, int check_point);

}  // namespace krq::stability
