// The land-side and sea-side layer tables of one case: built from the input layers, split
// at the special levels, with thickness, unit weight used, overburden and cohesion.
#pragma once

#include "krq/earth_pressure/records.hpp"

namespace krq::earth_pressure {

// Kinds of special level on the land side (the error text names the missing level).
enum special_level_kind : int {
  level_design_seabed = 0,
  level_rwl = 1,  // on the sea side: the L.W.L.
  level_ground_top = 2,
  level_seabed_minus_10 = 3,
  level_deck_top = 4,
  level_tie = 5,
  level_deck_bottom = 6,
  level_design_seabed_again = 7,
};

// Cases that run: first <= c < end (0 normal, 1 seismic).
void case_range(const doatsu_input& in, int& first, int& end);

active_layer_table build_land_rows(const doatsu_input& in);
passive_layer_table build_sea_rows(const doatsu_input& in);

// Inserts a special level as a row boundary. A level outside the table ends the engine
// with the kind's message (kind 3 changes nothing). A table already at max_table_rows
// rows ends the engine rather than growing past what the later readers hold.
void insert_land_level(active_layer_table& table, double level, int kind, const doatsu_input& in);
// Returns −1 when it skips a level outside the table (every kind but the design seabed).
int insert_sea_level(passive_layer_table& table, double level, int kind, const doatsu_input& in);

// First row whose level equals the given one within 0.0001 m, or −1.
int find_land_row(double level, const active_layer_table& table);
int find_sea_row(double level, const passive_layer_table& table);

// The special rows of a case (surcharge start and natural plane stay −1).
land_row_indices find_land_indices(const active_layer_table& table, const doatsu_input& in);
sea_row_indices find_sea_indices(const passive_layer_table& table, const doatsu_input& in);

// Thickness, unit weight used, overburden and seabed-band values of every row.
void land_unit_weights(active_layer_table& table, const land_row_indices& rows,
                       const doatsu_input& in);
void sea_unit_weights(passive_layer_table& table, const sea_row_indices& rows,
                      const doatsu_input& in);

// Adds the weight of the soil between the ground top and the deck bottom to the rows from
// the surcharge start row down and to the record's layers from first_record_layer on.
void shift_overburden(active_layer_table& table, const land_row_indices& rows,
                      int first_record_layer, apparent_seismic_data& record,
                      const doatsu_input& in);

// Copies a row except the values that the later steps set again (band coefficients and θ,
// coefficient kinds, negative zone, zero-pressure level, band mark).
void copy_land_row(const active_layer_row& source, active_layer_row& target);

}  // namespace krq::earth_pressure
