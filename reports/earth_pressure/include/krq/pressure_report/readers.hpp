// Readers of DOATSU.SIK, each from the current position of the file.
#pragma once

#include <filesystem>

#include "krq/frame/grammar.hpp"
#include "krq/pressure_report/records.hpp"

namespace krq::pressure_report {

void read_sik_header(frame::TokenFile& in, pressure_report_header& header);
void read_sik_pressure(frame::TokenFile& in, pressure_side_record& record);
void read_dynamic_water_block(frame::TokenFile& in, dynamic_water_record& record);
// Also read by the embedment report.
void read_other_forces_block(frame::TokenFile& in, other_forces_record& record);
void read_load_summary_block(frame::TokenFile& in, load_summary_record& record);

// The whole file, in the order its writer wrote it; missing:
// "(ERROR)-報告書データファイル(DOATSU.SIK)がオープンできません.".
pressure_report_data read_doatsu_sik(const std::filesystem::path& folder = ".");

}  // namespace krq::pressure_report
