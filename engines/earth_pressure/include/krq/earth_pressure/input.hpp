// Reading DOATSU.CAL, the earth-pressure engine's input, and preparing its layer tables.
#pragma once

#include <filesystem>

#include "krq/earth_pressure/records.hpp"

namespace krq::earth_pressure {

inline constexpr const char* doatsu_cal_file = "DOATSU.CAL";

// Reads DOATSU.CAL from the folder (name matched without regard to case). Every item is
// the first token of its own line. A missing file, a file that ends before its last item
// and a count beyond the tables' capacity end the engine with an error box (exit code 1).
// Sets the program-wide rounding rule from line 2.
doatsu_input read_doatsu_cal(const std::filesystem::path& folder = ".");

// The preparation after reading, in the order prepare_input runs them.
void prepare_switches(doatsu_input& in);     // deflection curve forces moment range 2
void check_layer_levels(const doatsu_input& in);
void append_bottom_rows(doatsu_input& in);   // closing row at the lowest level
void layer_bound_cohesion(doatsu_input& in);
void prepare_top_layers(doatsu_input& in);   // first land-side top becomes 999.99
void prepare_input(doatsu_input& in);

// Cohesion of a cohesive layer at a level, from C0 at the reference level and its gradient.
double cohesion_at_level(const doatsu_input& in, double c0, double gradient, double level);

// Horizontal distance from the sheet pile to the back edge of the deck slab.
double distance_to_deck_back(const doatsu_input& in);

}  // namespace krq::earth_pressure
