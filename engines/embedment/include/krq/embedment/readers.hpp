// Readers of NEIRE.CAL (the engine's settings, written by the desktop program) and of the
// case blocks of GAIRYOK.DAT (the loads, written by the earth-pressure engine).
// Levels of GAIRYOK.DAT become depths below the reference level as they are read, so the
// reference level (frame::set_reference_level) must be set before the GAIRYOK.DAT readers
// run. A file that ends before all its items are read ends the engine with an error box
// naming the file; counts beyond the capacities of records.hpp are refused the same way.
#pragma once

#include <filesystem>

#include "krq/embedment/records.hpp"
#include "krq/frame/grammar.hpp"

namespace krq::embedment {

inline constexpr const char* neire_cal_file = "NEIRE.CAL";
inline constexpr const char* gairyok_file = "GAIRYOK.DAT";

// Reads NEIRE.CAL into settings. A missing or truncated file ends the engine with an
// error box naming it. Returns 0.
int read_neire_cal(const std::filesystem::path& path, neire_settings& settings);

// The reference level that the settings give: the deck bottom level for structure type 1,
// else the spare reference level.
double reference_level_of(const neire_settings& settings);

// Opens GAIRYOK.DAT and reads its first value (the section-check switch), which it
// returns. A missing file ends the engine with the open error.
int open_gairyok(const std::filesystem::path& path, frame::TokenFile& file);

// The first block of a case: other external forces, active and passive pressure rows.
int read_case_loads(frame::TokenFile& file, pressure_table& active, pressure_table& passive,
                    other_force_table& forces);

// The free-earth-support block of a case: the reaction pressure rows, the reaction load
// table (rows, kinds, triangle forces, levers and moments, four of the five totals) and
// the virtual seabed.
int read_fes_loads(frame::TokenFile& file, pressure_table& active, pressure_table& passive,
                   load_table& reaction, virtual_seabed_record& seabed);

// The deflection-curve block of a case, its rows split at the depths of the forces.
int read_deflection_loads(frame::TokenFile& file, load_table& loads,
                          const other_force_table& forces);

// Splits the rows at the depth of each force in turn: the first row whose bottom lies at
// least 0.0001 below the force ends at the force and a copy of it begins there (its
// intensities kept as they were). A force below every row splits nothing.
void split_rows_at_forces(load_table& table, const other_force_table& forces);

// Each force's horizontal force becomes the point force of the first row whose bottom is
// at or below the force (a later force on the same row replaces an earlier one); with
// with_moment the force's third value becomes the row's point-force moment.
void place_point_forces(load_table& table, const other_force_table& forces, bool with_moment);

}  // namespace krq::embedment
