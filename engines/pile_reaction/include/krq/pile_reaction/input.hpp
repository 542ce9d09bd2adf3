// The input files of ZEPHAL: ZEPHAL.CAL written by the front end's calculation run, and
// KAJYUU.DAT, the deck loads per pile spacing written by the stability engine. Every
// failure ends the engine with an error box naming what is wrong (frame::EngineStop).
#pragma once

#include <filesystem>

#include "krq/pile_reaction/records.hpp"

namespace krq::pile_reaction {

// Reads ZEPHAL.CAL whole: levels become depths below the deck bottom (the reader sets the
// frame's reference level, cohesion reference depth and rounding rule), the sections are
// corroded, N values derived from cohesion, one soil column built per pile row with its
// bearing layer, and every pile tip checked to end inside the bearing layer.
void read_pile_input(const std::filesystem::path& path, pile_input& in);

// Reads KAJYUU.DAT as the stability engine writes it: the two cases 0 (normal) and 1
// (seismic), then 2 load rows (allowable-stress joint design, joint_method 1) or 22 (the
// case totals and ten load components per case), row r of case r % 2. Anything else is
// refused. Sets each row's distribution flag.
void read_load_file(const std::filesystem::path& path, int joint_method, load_file_data& out);

}  // namespace krq::pile_reaction
