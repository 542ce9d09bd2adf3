// The revetment report QUORAB: reads GOGAN.SIK and writes, per check level and for the whole
// deck, the chapter files GOGN<l>101.PDT ... GOGN<l>108.PDT and, with two cases,
// GOGN<l>201.PDT ... GOGN<l>209.PDT (204 only with dynamic water pressure): the earth-pressure
// pages, then the force pages and the check of the level or the loads handed to the piles.
// Its chapters are numbered on from PRT_NO.DAT, which it rewrites with the last number used.
#pragma once

#include <filesystem>

#include "krq/revetment_report/pages.hpp"

namespace krq::revetment_report {

inline constexpr const char* program_name = "QUORAB";
inline constexpr const char* program_title = "護岸帳票作成";
inline constexpr const char* report_data_file = "GOGAN.SIK";

// The chapter files of one level (level_index k from 0; the whole deck is k = n).
void write_level_files(const sik::File& f, int k, ReportState& s, const std::filesystem::path& folder);
void write_deck_files(const sik::File& f, ReportState& s, const std::filesystem::path& folder);

// Whether the 204 file (dynamic water pressure) is written.
bool writes_dynamic_water(const sik::Header& h);

int run_revetment_report(const std::filesystem::path& folder);
int run_revetment_report();

}  // namespace krq::revetment_report
