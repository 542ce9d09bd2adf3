// The pile-reaction report MOLVIT: reads T_PROGSW.DAT, PRT_NO.DAT (numbering on from it,
// never writing it back), CAL_DATA.INF and ZEPHAL.SIK, and writes the pile chapters:
// ZEPH0000.PDT (pile conditions), per case ZEPH<c>000 .. ZEPH<c>011 by the pile method and
// the user mode, ZEPH3000.PDT (pile stresses), then the bearing, negative-friction and joint
// chapters and the figures (chapters.hpp).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/pile_reaction_report/pages.hpp"

namespace krq::pile_reaction_report {

inline constexpr const char* program_name = "MOLVIT";
inline constexpr const char* program_title = "杭反力帳票作成";

// The files of one case, by the last three digits of "ZEPH%d000.PDT": method 1 and 3 without
// the user mode 001, 002, 010, 011 (000 first with it); method 2 000, 001, 002, 003.
std::vector<int> case_file_codes(int pile_method, bool usr_mode);

int run_pile_reaction_report(const std::filesystem::path& folder);
int run_pile_reaction_report();

}  // namespace krq::pile_reaction_report
