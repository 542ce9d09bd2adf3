// Runs one case of the layer model, the seismic records, the failure angles, the split and
// the intensities in the order the engine's job routine calls them.
#pragma once

#include "../common/support.hpp"
#include "krq/earth_pressure/coefficients.hpp"
#include "krq/earth_pressure/input.hpp"
#include "krq/earth_pressure/intensities.hpp"
#include "krq/earth_pressure/layers.hpp"
#include "krq/earth_pressure/seismic.hpp"
#include "krq/earth_pressure/split.hpp"

namespace krq::earth_pressure::test {

// Final state of one case. `land` holds the rows after any splitting, and `land_rows` indexes that
// table, not the one first built.
struct CaseRun {
  active_layer_table land;
  passive_layer_table sea;
  land_row_indices land_rows;
  sea_row_indices sea_rows;
  apparent_seismic_data active_record, passive_record;
  // Stays −9999.0 unless active method 3 runs the natural plane split, yet it is passed to the
  // failure plane split under method 2 as well.
  double natural_level = -9999.0;
};

inline doatsu_input load_fixture(const std::string& name) {
  const auto dir = fresh_dir("profile_" + name);
  std::filesystem::copy_file(fixture(name), dir / "DOATSU.CAL",
                             std::filesystem::copy_options::overwrite_existing);
  doatsu_input in = read_doatsu_cal(dir);
  prepare_input(in);
  return in;
}

// `c` is 0 for the normal case and 1 for the seismic one. `ap` and `pp` are outputs, and the tests
// pass them in holding stale values to prove that none survive.
inline CaseRun run_case(const doatsu_input& in, int c, active_pressure_table& ap,
                        passive_pressure_table& pp) {
  CaseRun r;
  active_layer_table work = build_land_rows(in);
  r.sea = build_sea_rows(in);
  const double s = in.design_seabed;
  if (in.band_method != 2 && in.apparent_method != 3) insert_land_level(work, s, 0, in);
  insert_land_level(work, in.rwl, 1, in);
  insert_land_level(work, in.ground_top, 2, in);
  // Only clay is split here: a seabed at −8.0 inside clay from −2.0 to −20.0 gains a row at −18.0,
  // while sand keeps its rows.
  insert_land_level(work, s - 10.0, 3, in);
  insert_land_level(work, in.deck_bottom, 6, in);
  insert_sea_level(r.sea, s, 0, in);
  insert_sea_level(r.sea, in.lwl, 1, in);
  build_active_seismic_record(r.active_record, work, in);
  build_passive_seismic_record(r.passive_record, r.sea, in);
  // Comes after the records are built, so with apparent method 3 the active record is made from
  // rows without this seabed insertion.
  if (in.band_method != 2) insert_land_level(work, s, 7, in);
  // Row indices are looked up only once all levels are in, because each inserted row shifts those
  // below it.
  r.land_rows = find_land_indices(work, in);
  r.sea_rows = find_sea_indices(r.sea, in);
  land_unit_weights(work, r.land_rows, in);
  sea_unit_weights(r.sea, r.sea_rows, in);
  case_failure_angles(c, work, r.land_rows, r.active_record, in);
  if (c == 1) passive_seismic_coefficients(r.sea, r.sea_rows, r.passive_record);
  if (in.active_method == 2 || in.active_method == 3) {
    apparent_seismic_data scratch;
    if (in.active_method == 3) {
      const active_layer_table copy = work;
      copy_seismic_record(r.active_record, scratch);
      r.natural_level =
          natural_plane_split(c, copy, scratch, work, r.land_rows, r.active_record, in);
    }
    // Taken afresh because the natural plane split is also handed the active record, so an earlier
    // copy could be out of date.
    copy_seismic_record(r.active_record, scratch);
    failure_plane_split(c, work, scratch, r.land, r.land_rows, r.active_record, r.natural_level,
                        in);
  } else {
    r.land = work;
  }
  compute_active_pressures(c, r.land, r.land_rows, ap, in);
  interpolate_between_planes(r.land, r.land_rows, ap, in);
  compute_passive_pressures(c, r.sea, r.sea_rows, pp, 45.0, 45.0);
  // Needs the unclamped intensities: −28 at −2.0 and 4 at −18.0 put the zero at −18 + 16 × 4 / 32
  // = −16.0. Clamping is left to the caller.
  mark_negative_zones(r.land_rows.ground_top, r.land, ap, s);
  return r;
}

// Textbook Mononobe-Okabe coefficients for a vertical wall and level ground (θ = 0 gives
// Coulomb): total thrust coefficients, δ ≥ 0.
inline double mo_active(double phi, double delta, double theta) {
  // Angles are in radians, and θ above φ would make the root NaN. φ = 30°, δ = 15°, θ = 0 gives a
  // root of 0.605 and Ka = 0.3014.
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - theta) / std::cos(delta + theta));
  return std::pow(std::cos(phi - theta), 2) /
         (std::cos(theta) * std::cos(delta + theta) * std::pow(1.0 + root, 2));
}
inline double mo_passive(double phi, double delta, double theta) {
  const double root = std::sqrt(std::sin(phi + delta) * std::sin(phi - theta) / std::cos(delta + theta));
  // The minus sign is the only difference from the active form: the same angles give 4.977.
  return std::pow(std::cos(phi - theta), 2) /
         (std::cos(theta) * std::cos(delta + theta) * std::pow(1.0 - root, 2));
}

}  // namespace krq::earth_pressure::test
