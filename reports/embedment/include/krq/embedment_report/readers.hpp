// Readers of NEIRE.SIK, each from the current position of the open file ("$" captions
// skipped). The load-table and moment blocks go through the embedment engine's block
// readers and the other forces through the earth-pressure report's, so that one reader
// serves every program that reads a block of that layout.
#pragma once

#include <filesystem>

#include "krq/embedment_report/records.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/report/heading_numbers.hpp"

namespace krq::embedment_report {

void read_embedment_header(frame::TokenFile& in, embedment_report_header& header);
void read_embedment_length(frame::TokenFile& in, embedment_length_record& record);
void read_virtual_seabed_block(frame::TokenFile& in, virtual_seabed_data& record);
void read_shear_zero_data(frame::TokenFile& in, shear_zero_data& record);
// The entry indices of the maximum and the spare entry must name entries 0 to n + 1.
void read_moment_table(frame::TokenFile& in, moment_table& record);
void read_deflection_embedment(frame::TokenFile& in, deflection_embedment_data& record);
void read_section_data(frame::TokenFile& in, section_data& record);
void read_rowe_data(frame::TokenFile& in, rowe_data& record);
void read_load_table(frame::TokenFile& in, load_table& table);
void read_other_forces(frame::TokenFile& in, other_forces_record& record);

// The whole of NEIRE.SIK in the order its writer wrote it; missing:
// "(ERROR)-報告書データファイル(NEIRE.SIK)がオープンできません.".
embedment_report_data read_neire_sik(const std::filesystem::path& folder = ".");

// T_PROGSW.DAT: the mode word and two reals, read and not used further; missing:
// "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません.".
struct program_switches {
  int user_switch = 1;  // 0 with the mode word "USR" or "usr"
  double first = 0;
  double second = 0;
};
program_switches read_program_switches(const std::filesystem::path& folder = ".");

}  // namespace krq::embedment_report
