// The job routine of the embedment engine NEIRE: the embedment of each case by the
// free-earth-support or the deflection-curve method, the section trials with corrosion,
// the governing embedment and pile length, and the output files NEIRE.SIK (report data),
// NEIRE.TRL (trial table), NEIRE.DAT (sheet-pile reactions for the tie-member engine) and
// EXP_ENK<n>.DAT (an export per case). Works in the current folder.
#pragma once

#include <string>
#include <vector>

#include "krq/embedment/records.hpp"

namespace krq::embedment {

inline constexpr const char* neire_sik_file = "NEIRE.SIK";
inline constexpr const char* neire_trl_file = "NEIRE.TRL";
inline constexpr const char* neire_dat_file = "NEIRE.DAT";

// Runs the whole calculation; returns 0. Every failure ends the engine with an error box
// and exit code 1 (frame::EngineStop).
int run_embedment_calc();

// The lines of EXP_ENK<n>.DAT for case c: sheet-pile top and tip levels, the area after
// corrosion, pi/3 over the characteristic value beta of the pile in the ground, then per
// passive row its top and bottom level with the intensities there.
std::vector<std::string> export_lines(const neire_settings& settings,
                                      const section_decision& decision,
                                      const pressure_table& passive);

}  // namespace krq::embedment
