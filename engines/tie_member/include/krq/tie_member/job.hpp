// The job routine of the tie-member and wale engine HIKAE: reads CAL_DATA.INF, HIKAE.CAL,
// NEIRE.DAT and (for a relieving platform) TNZITA.DAT, sizes the tie member and the wale
// from the catalogue rows selected, and writes HIKAE.SIK, HIKAE.TRL, YIT_HAN.DAT,
// JYO_TOSS.DAT and JIS_TOSS.DAT; CAL_DATA.INF is written back as it was read (this engine
// keeps the embedment engine's start time in it). Works in the folder given.
#pragma once

#include <filesystem>

namespace krq::tie_member {

// Returns 0. Every failure ends the engine with an error box and exit code 1
// (frame::EngineStop).
int run_anchorage_calc(const std::filesystem::path& folder = ".");

}  // namespace krq::tie_member
