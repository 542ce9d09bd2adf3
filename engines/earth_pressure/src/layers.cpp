/*
 * Turns the input soil layers into one table of rows per side, cuts rows at the levels the
 * calculation needs, and fills in unit weight, thickness and overburden. A row describes the soil
 * from its own level down to the next row's level, so the last row only closes the table.
 * Insertions come first, then the row numbers are looked up, then the weights are summed with
 * their help, because an insertion moves the rows below it. Last, the weight of the soil over the
 * deck is added.
 */
#include "krq/earth_pressure/layers.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "krq/earth_pressure/input.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::earth_pressure {

namespace {

constexpr double pi = 3.141592653589793;
// Levels closer than this count as one boundary. Inserting and finding share the value, so a level
// that an insert skips as already present is still found afterwards.
constexpr double level_tolerance = 0.0001;

double radians(double degrees) { return degrees * pi / 180.0; }
double round3(double x) { return frame::round_decimal(x, 3); }

const char* land_level_message(int kind) {
  switch (kind) {
    case level_design_seabed: return "(ERROR)-陸側の土層内に海底面がありません.";
    case level_rwl: return "(ERROR)-陸側の土層内に残留水位がありません.";
    case level_ground_top: return "(ERROR)-陸側の土層内に地表面天端がありません.";
    case level_deck_top: return "(ERROR)-陸側の土層内に上部工天端がありません.";
    case level_tie: return "(ERROR)-陸側の土層内にタイ材位置がありません.";
    case level_deck_bottom: return "(ERROR)-陸側の土層内に棚版底面位置がありません.";
    case level_design_seabed_again: return "(ERROR)-陸側の土層内に海底面位置がありません.";
    default: return nullptr;
  }
}

// The layer that holds level x: level(i) >= x > level(i + 1); −1 when none.
template <class Table>
int holding_row(const Table& table, double x) {
  // The closing row cannot hold a level because no soil lies below it. With levels 3, 0 and −5, x
  // = 0 belongs to row 1, while x = −5 and x = 4 belong to none.
  for (int i = 0; i + 1 < static_cast<int>(table.size()); ++i) {
    if (table[i].level >= x && x > table[i + 1].level) return i;
  }
  return -1;
}

template <class Table>
void require_room(const Table& table, const char* side) {
  if (static_cast<int>(table.size()) >= max_table_rows) {
    frame::fail(std::string("(ERROR)-") + side + "の土層数が上限(" +
                std::to_string(max_table_rows) + "行)を超えました.");
  }
}

// The top of the band is included and its bottom is not: with s = −8, a row starting at −8 is in
// and one starting at −18 is out.
bool in_seabed_band(double level, double s) { return level <= s && level > s - 10.0; }

}  // namespace

void case_range(const doatsu_input& in, int& first, int& end) {
  first = 0;
  end = 2;
  if (in.case_flag == 1) {
    first = 0;
    end = 1;
  } else if (in.case_flag == 2) {
    first = 1;
    end = 2;
  }
}

active_layer_table build_land_rows(const doatsu_input& in) {
  const auto& layers = in.land_layers;
  active_layer_table table(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    active_layer_row& r = table[i];
    r.level = layers[i].top_level;
    if (i + 1 == layers.size()) break;  // the boundary row gives only its level
    const input_layer& l = layers[i];
    r.gamma_t = l.gamma_t;
    r.gamma_sub = l.gamma_sub;
    r.gamma_sat = l.gamma_sat;
    r.soil_kind = l.soil_kind;
    r.c0 = l.c0;
    r.cohesion_gradient = l.cohesion_gradient;
    r.cohesion_top = l.cohesion_top;
    r.cohesion_bottom = l.cohesion_bottom;
    r.thickness = l.top_level - layers[i + 1].top_level;
    r.phi = radians(l.phi_deg);
    r.beta = radians(in.ground_inclination_deg);
    r.delta = {radians(in.wall_friction_deg), radians(in.wall_friction_deg)};
    r.psi = radians(in.wall_inclination_deg);
    r.mean_failure_angle = 0.0;
    r.mean_marker = -1;
  }
  return table;
}

passive_layer_table build_sea_rows(const doatsu_input& in) {
  const auto& layers = in.sea_layers;
  passive_layer_table table(layers.size());
  for (std::size_t i = 0; i < layers.size(); ++i) {
    passive_layer_row& r = table[i];
    r.level = layers[i].top_level;
    if (i + 1 == layers.size()) break;
    const input_layer& l = layers[i];
    r.gamma_t = l.gamma_t;
    r.gamma_sub = l.gamma_sub;
    r.gamma_sat = l.gamma_sat;
    r.soil_kind = l.soil_kind;
    r.c0 = l.c0;
    r.cohesion_gradient = l.cohesion_gradient;
    r.cohesion_top = l.cohesion_top;
    r.cohesion_bottom = l.cohesion_bottom;
    r.thickness = l.top_level - layers[i + 1].top_level;
    r.phi = radians(l.phi_deg);
    // The passive wedge lies in front of the wall: the seabed slope, the wall friction and
    // the wall inclination enter with the opposite sign.
    r.beta = -radians(in.seabed_inclination_deg);
    r.delta = {-radians(in.wall_friction_deg), -radians(in.wall_friction_deg)};
    r.psi = -radians(in.wall_inclination_deg);
    r.k_method = l.k_method;
    r.n_value = l.n_value;
    r.kh = l.kh;
  }
  return table;
}

void insert_land_level(active_layer_table& table, double x, int kind, const doatsu_input& in) {
  const int i = holding_row(table, x);
  if (i < 0) {
    // The level ten below the seabed may lie under the table, and then no cut is made; the other
    // kinds stop the run when no layer holds them.
    if (kind == level_seabed_minus_10) return;
    const char* text = land_level_message(kind);
    frame::fail(text ? text : "(ERROR)-陸側の土層内に指定の標高がありません.");
  }
  if (std::fabs(table[i].level - x) < level_tolerance) return;
  // land_unit_weights fills the band values only for soil kind 1, so other soil needs no boundary
  // here.
  if (kind == level_seabed_minus_10 && table[i].soil_kind != 1) return;
  require_room(table, "陸側");
  // Copied before the upper part changes, so the lower part keeps the layer's own bottom cohesion.
  // Its thickness is still that of the uncut layer until land_unit_weights computes it again.
  active_layer_row lower = table[i];
  lower.level = x;
  if (table[i].soil_kind != 0) {
    const double c = round3(cohesion_at_level(in, table[i].c0, table[i].cohesion_gradient, x));
    table[i].cohesion_bottom = c;
    lower.cohesion_top = c;
  }
  table.insert(table.begin() + i + 1, lower);
}

// Returns −1 when no layer holds x, and 0 when the boundary exists afterwards, whether added now
// or there before. Only a missing design seabed stops the run.
int insert_sea_level(passive_layer_table& table, double x, int kind, const doatsu_input& in) {
  const int i = holding_row(table, x);
  if (i < 0) {
    if (kind == level_design_seabed) frame::fail("(ERROR)-海側の土層内に海底面がありません.");
    return -1;
  }
  if (std::fabs(table[i].level - x) < level_tolerance) return 0;
  require_room(table, "海側");
  passive_layer_row lower = table[i];
  lower.level = x;
  if (table[i].soil_kind != 0) {
    const double c = round3(cohesion_at_level(in, table[i].c0, table[i].cohesion_gradient, x));
    table[i].cohesion_bottom = c;
    lower.cohesion_top = c;
  }
  table.insert(table.begin() + i + 1, lower);
  return 0;
}

int find_land_row(double level, const active_layer_table& table) {
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    if (std::fabs(table[i].level - level) < level_tolerance) return i;
  }
  return -1;
}

int find_sea_row(double level, const passive_layer_table& table) {
  for (int i = 0; i < static_cast<int>(table.size()); ++i) {
    if (std::fabs(table[i].level - level) < level_tolerance) return i;
  }
  return -1;
}

// These numbers hold only while the table keeps its rows, so they are looked up after the last
// insertion. surcharge_start and natural_plane are not set here.
land_row_indices find_land_indices(const active_layer_table& table, const doatsu_input& in) {
  land_row_indices r;
  r.rwl = find_land_row(in.rwl, table);
  r.ground_top = find_land_row(in.ground_top, table);
  r.seabed_minus_10 = find_land_row(in.design_seabed - 10.0, table);
  r.deck_bottom = find_land_row(in.deck_bottom, table);
  return r;
}

sea_row_indices find_sea_indices(const passive_layer_table& table, const doatsu_input& in) {
  sea_row_indices r;
  r.design_seabed = find_sea_row(in.design_seabed, table);
  r.lwl = find_sea_row(in.lwl, table);
  return r;
}

void land_unit_weights(active_layer_table& table, const land_row_indices& rows,
                       const doatsu_input& in) {
  const int n = static_cast<int>(table.size());
  const double s = in.design_seabed;
  double sum = 0.0;
  double seabed_overburden = 0.0;
  bool seabed_taken = false;
  for (int i = 0; i + 1 < n; ++i) {
    active_layer_row& r = table[i];
    // Rows above the R.W.L. row take gamma_t, the others gamma_sub. If the R.W.L. was not found,
    // its −1 makes every row take gamma_sub.
    r.unit_weight = i < rows.rwl ? r.gamma_t : r.gamma_sub;
    r.thickness = r.level - table[i + 1].level;
    r.overburden_top = 0.0;
    r.overburden_bottom = 0.0;
    r.band_overburden_upper = r.band_overburden_lower = 0.0;
    r.band_cohesion_upper = r.band_cohesion_lower = 0.0;
    // The soil above the deck bottom rests on the deck, not on the sheet pile.
    if (rows.deck_bottom < 0 || i < rows.deck_bottom) continue;
    r.overburden_top = sum;
    // Each layer's weight is rounded before it is added: thickness 2 at 18 gives 36, then
    // thickness 3 at 10 gives 30, so the second row runs from 36 to 66.
    sum += round3(r.thickness * r.unit_weight);
    r.overburden_bottom = sum;
    if (!seabed_taken && (std::fabs(r.level - s) < 0.001 || table[i + 1].level < s)) {
      // The overburden at the seabed itself: a row starting at 0 with overburden 36 and unit
      // weight 10 gives 56 for a seabed at −2.
      seabed_overburden = round3((r.level - s) * r.unit_weight) + r.overburden_top;
      seabed_taken = true;
    }
    if (r.soil_kind == 1 && in_seabed_band(r.level, s)) {
      // Method 1 starts from the row's own top and goes down to ten below the seabed; the other
      // methods start from the seabed's overburden and add a full ten of this row's weight.
      if (in.band_method == 1) {
        r.band_overburden_upper = r.overburden_top;
        r.band_overburden_lower = r.overburden_top + round3(r.unit_weight * (r.level - (s - 10.0)));
      } else {
        r.band_overburden_upper = seabed_overburden;
        r.band_overburden_lower = seabed_overburden + round3(r.unit_weight * 10.0);
      }
    }
  }
  for (int i = 0; i + 1 < n; ++i) {
    active_layer_row& r = table[i];
    if (r.soil_kind != 1 || !in_seabed_band(r.level, s)) continue;
    const double ref = in.cohesion_reference_level;
    // Method 3 counts as method 4 when compare_in_band is set. Methods other than 1 and this one
    // keep the zero cohesion of the first pass.
    const bool method4 =
        in.band_method == 4 || (in.band_method == 3 && in.compare_in_band != 0);
    if (in.band_method != 1 && !method4) continue;
    // Cohesion varies linearly with the depth below the reference level: with c0 = 5, gradient 2,
    // reference 0 and seabed −8, it is 21 at the seabed and 41 at −18.
    const double lower = r.c0 + r.cohesion_gradient * (ref - (s - 10.0));
    const double upper =
        in.band_method == 1 ? r.cohesion_top : r.c0 + r.cohesion_gradient * (ref - s);
    if (lower < 0.0 || upper < 0.0) frame::fail("(ERROR)-粘着力Ｃが－値になりました.");
    r.band_cohesion_upper = in.band_method == 1 ? upper : round3(upper);
    r.band_cohesion_lower = round3(lower);
  }
}

void sea_unit_weights(passive_layer_table& table, const sea_row_indices& rows,
                      const doatsu_input& /*in*/) {
  const int n = static_cast<int>(table.size());
  double sum = 0.0;
  for (int i = 0; i + 1 < n; ++i) {
    passive_layer_row& r = table[i];
    r.unit_weight = i < rows.lwl ? r.gamma_t : r.gamma_sub;
    r.thickness = r.level - table[i + 1].level;
    r.overburden_top = r.overburden_bottom = 0.0;
    if (rows.design_seabed < 0 || i < rows.design_seabed) continue;
    r.overburden_top = sum;
    sum += round3(r.thickness * r.unit_weight);
    r.overburden_bottom = sum;
  }
}

// Adds the weight of the soil between the ground top and the deck bottom to the rows from
// surcharge_start down and to the seismic record. It reads the thicknesses and weights set by
// land_unit_weights and adds in place, so a second call would count the weight twice.
void shift_overburden(active_layer_table& table, const land_row_indices& rows,
                      int first_record_layer, apparent_seismic_data& record,
                      const doatsu_input& in) {
  if (rows.surcharge_start < 0 || (in.active_method != 2 && in.active_method != 3)) return;
  const int gt = rows.ground_top, rwl = rows.rwl, db = rows.deck_bottom;
  const auto weight = [&](int i) { return round3(table[i].thickness * table[i].unit_weight); };
  double w_sum = 0.0, a_sum = 0.0, b_sum = 0.0, s_sum = 0.0;
  for (int i = gt; i >= 0 && i < db; ++i) w_sum += weight(i);
  // With the ground top at row 1, the R.W.L. at row 3 and the deck bottom at row 5, rows 1 and 2
  // go into a_sum and rows 3 and 4 into b_sum; together they make w_sum.
  for (int i = gt; i >= 0 && i < std::min(rwl, db); ++i) a_sum += weight(i);
  for (int i = std::max(gt, rwl); i >= 0 && i < db; ++i) {
    b_sum += weight(i);
    s_sum += round3(table[i].thickness * table[i].gamma_sat);
  }
  const double s = in.design_seabed;
  for (int i = rows.surcharge_start; i < static_cast<int>(table.size()); ++i) {
    active_layer_row& r = table[i];
    r.overburden_top += w_sum;
    r.overburden_bottom += w_sum;
    if (r.soil_kind == 1 && in_seabed_band(r.level, s)) {
      r.band_overburden_upper += w_sum;
      r.band_overburden_lower += w_sum;
    }
  }
  double d = 0.0;
  // The depth is the part of that soil below the R.W.L.: with R.W.L. 2.0, ground top 3.5 and deck
  // bottom 0.5 it is 1.5. It stays zero when the deck bottom lies above the R.W.L. row.
  if (!(db < rwl) && in.overburden_mode_land == 1) {
    const double from = gt < rwl ? in.rwl : in.ground_top;
    d = from - in.deck_bottom;
  }
  const bool add_depth =
      !(record.start_layer < record.water_layer) && in.overburden_mode_land == 1;
  for (int i = std::max(0, first_record_layer); i < static_cast<int>(record.layers.size());
       ++i) {
    seismic_layer& l = record.layers[i];
    l.overburden_top += w_sum;
    l.overburden_bottom += w_sum;
    if (add_depth) {
      l.depth_top += d;
      l.depth_bottom += d;
    }
    l.a += a_sum;
    l.b += s_sum;  // Σγsat·h
    l.c += b_sum;  // Σγ'·h (the unit weight used below the water level)
    if (l.band_thickness > 0.0) {
      l.band_overburden_top += w_sum;
      l.band_overburden_bottom += w_sum;
      if (add_depth) {
        l.band_depth_top += d;
        l.band_depth_bottom += d;
      }
      l.band_b += s_sum;
      l.band_c += b_sum;
    }
  }
}

// Copies the whole row, then clears the band coefficients, seismic kinds and zero-pressure marks
// so that the target does not take them over from the source.
void copy_land_row(const active_layer_row& source, active_layer_row& target) {
  target = source;
  target.band_k_top = target.band_k_bottom = 0.0;
  target.band_theta_top = target.band_theta_bottom = 0.0;
  target.seismic_kind_top = target.seismic_kind_bottom = 0;
  target.negative_zone = 0;
  target.zero_pressure_level = 0.0;
  target.band_mark = 0;
}

}  // namespace krq::earth_pressure
