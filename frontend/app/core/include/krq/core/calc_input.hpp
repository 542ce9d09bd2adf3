// The five calculation input files that a run derives from the project data:
// DOATSU.CAL (earth pressure), NEIRE.CAL (embedment), HIKAE.CAL (tie member and wale),
// GOGAN.CAL (superstructure stability) and ZEPHAL.CAL (pile reactions). The position of a
// value in its file is its meaning; the engines read the values in exactly this order.
// Every file is CP932 with CR LF. The writers check nothing: the check before a run
// (checks.hpp) refuses what an engine could not read.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/core/project_data.hpp"

namespace krq::core {

inline constexpr const char* doatsu_cal_name = "DOATSU.CAL";
inline constexpr const char* neire_cal_name = "NEIRE.CAL";
inline constexpr const char* hikae_cal_name = "HIKAE.CAL";
inline constexpr const char* gogan_cal_name = "GOGAN.CAL";
inline constexpr const char* zephal_cal_name = "ZEPHAL.CAL";

// The bytes of each file.
std::string format_doatsu_cal(const ProjectData& p);
std::string format_neire_cal(const ProjectData& p);
std::string format_hikae_cal(const ProjectData& p);
std::string format_gogan_cal(const ProjectData& p);
std::string format_zephal_cal(const ProjectData& p);

// The five files in the order above, each with its formatter.
struct CalcInputFile {
  const char* name;
  std::string (*format)(const ProjectData&);
};
const std::array<CalcInputFile, 5>& calc_input_files();

// The bytes of one file, with the addresses of the project values written on each of its
// lines (sources[0] for the first line). A value derived while writing (a submerged
// weight, a fixed constant) has no address within the project.
std::string format_traced(const CalcInputFile& file, const ProjectData& p,
                          std::vector<std::vector<const void*>>& sources);

// Writes the five files into the folder in the order above (an existing entry of another
// case is replaced). False when one cannot be wholly written; failed_file then names it.
bool write_calc_inputs(const ProjectData& p, const std::filesystem::path& folder,
                       std::string* failed_file = nullptr);

// The number of reals of the five files that are not finite (NaN or infinite).
int count_non_finite_reals(const ProjectData& p);

// Derived codes, shared with the checks and the tests.
int doatsu_method_code(int sheet_pile_method);   // 6 free earth support / Rowe, 7 deflection
int doatsu_case_code(int case_selection);        // 1 -> 1, 2 -> 3
int doatsu_k_method_code(int k_method);          // 1..3 as held, above 3 plus one
int gogan_apparent_method_code(int method);      // 1 and 2 exchanged
int gogan_surcharge_flag(const BasicConditions& b);
int zephal_collapse_code(const PileConditions& piles, const FrontSheetPile& sheet);

// The position number of a point slot among the live points (1 for the first live
// point), or 0 when the slot is not live.
int point_position(const SuperstructureGeometry& g, int slot);

}  // namespace krq::core
