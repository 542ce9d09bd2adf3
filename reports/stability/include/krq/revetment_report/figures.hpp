// The revetment report's figures: the external-force summary figure SOKTZ<k><c>.PZK of every
// level and case and the block-division figure BLK_Z<k>.PZK of every level, each followed by
// the chapter file that shows it (GOGN<l><c+1>10.PDT, GOGN<l>300.PDT).
#pragma once

#include <filesystem>

#include "krq/stability/readers.hpp"

namespace krq::revetment_report {

// Every check level's and the whole deck's summary figures with their chapter files.
void write_force_summary_figures(const stability::sik::File& f, const std::filesystem::path& folder);
// Every check level's and the whole deck's division figure with its chapter file.
void write_division_figures(const stability::sik::File& f, const std::filesystem::path& folder);

}  // namespace krq::revetment_report
