// The inputs of the tie-member and wale engine: HIKAE.CAL (the settings written by the
// desktop program, one value a line) and TNZITA.DAT (the failure angles of the land-side
// layers below the deck, written by the earth-pressure engine). NEIRE.DAT is read by the
// embedment engine's reader (krq/embedment/neire_dat.hpp).
//
// Levels become depths below the reference level as they are read (positive downward).
// A missing or cut file, and a count that cannot be, end the engine with an error box
// naming the file.
#pragma once

#include <array>
#include <filesystem>
#include <vector>

namespace krq::tie_member {

inline constexpr const char* hikae_cal_file = "HIKAE.CAL";
inline constexpr const char* tnzita_file = "TNZITA.DAT";

// The members a catalogue selection names: every row, or the rows at these positions
// (counted from 0).
struct member_selection {
  bool all = false;
  std::vector<int> rows;
  bool selects(int row) const;
};

// One layer of the active-side soil table (read to stay in step; not used).
struct soil_layer {
  double top_depth = 0, bottom_depth = 0, thickness = 0;
  double gamma_t = 0, gamma_submerged = 0, gamma_sat = 0;
  int kind = 0;  // 1 sandy, 2 cohesive
  double phi = 0, c0 = 0, k = 0, spare = 0;
};

// HIKAE.CAL, item by item. Depths are below the reference level; the levels printed in
// the report data are kept as given.
struct hikae_input {
  int structure_type = 0;        // 1: relieving platform; the deck bottom is the reference
  int rounding_rule = 0;         // 0 rule A, 1 rule B
  int design_standard = 0;
  int case_count = 0;            // 1 normal only, 2 normal and seismic
  int corroded_section_method = 0;
  int sheet_pile_method = 0;     // 1 free earth support (also Rowe), 2 deflection curve
  int rwl_seismic_handling = 0;
  double cohesion_datum_depth = 0;
  double surcharge[2] = {0, 0};
  double rwl_level = 0, rwl_depth = 0;
  double design_seabed_depth = 0;
  double water_unit_weight = 0;
  double design_seismic_coef = 0;
  int apparent_method = 0;
  double apparent_coef = 0;
  int apparent_rounding = 0;
  double failure_angle_default[4] = {0, 0, 0, 0};  // normal, second normal, seismic, second
  double spare_level = 0, spare_depth = 0;          // item 22
  double load_width = 0;         // l, m
  double inclination = 0;        // alpha, degrees
  int tie_kind = 0;              // 1 rod, 2 タイブル, 3 タイケーブル, 4 タイロープ
  int rod_grade = 0;             // 1..6
  int tie_years = 0;
  double tie_rate = 0;           // mm/year
  member_selection tie_selection;
  int wale_years = 0;
  double wale_rate = 0;
  member_selection wale_selection;
  double deck_bottom_level = 0;
  int reserved_34 = 0;
  int collapse_start = 0;        // 1 design seabed, 2 virtual seabed
  double reserved_48 = 0, reserved_53 = 0;
  double spare_value = 0;        // item 54
  std::vector<soil_layer> soil;
  double soil_bottom_depth = 0;
  double wall_friction = 0, second_friction = 0;
  double reference_level = 0;
};

// Reads HIKAE.CAL, sets the engine's rounding rule and reference level. A missing file
// is "(ERROR)-控え工計算用ファイル(HIKAE.CAL)がオープンできません."; a selection count
// of 0 stops the engine: no member of that kind was selected.
hikae_input read_hikae_cal(const std::filesystem::path& path);

// One split land-side layer of TNZITA.DAT: its top and bottom as depths and the failure
// angles at both (degrees).
struct split_layer {
  double top = 0, bottom = 0;
  double angle_top = 0, angle_bottom = 0;
  double mean_angle() const { return (angle_top + angle_bottom) / 2.0; }
};
using split_layers = std::vector<split_layer>;

// The split layers of each case, in case order.
std::vector<split_layers> read_tnzita(const std::filesystem::path& path, int case_count);

}  // namespace krq::tie_member
