// The chapters of the embedment report: per case the embedment chapter "根入れの計算"
// (DQBL1003 / DQBL2003) and the moment chapter (DQBL1004 / DQBL2004) of the free-earth-support
// or the deflection-curve method, and the sheet-pile decision chapter DQBL3000.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/embedment_report/records.hpp"
#include "krq/report/chapter.hpp"
#include "krq/report/heading_numbers.hpp"

namespace krq::embedment_report {

// The figures the chapters name; part of them are drawn by the figure writers.
std::string load_figure_name(int case_index);      // FRE_NMZ0.PZK, FRE_NMZ1.PZK
std::string reaction_figure_name(int case_index);  // FRE_HNR0.PZK, FRE_HNR1.PZK
std::string moment_load_figure_name(int case_index);  // FRE_MO0.PZK, FRE_MO1.PZK
std::string moment_diagram_name(int case_index);   // ZM_ZMT00.PZK, ZM_ZMT01.PZK
inline constexpr const char* explanation_figure = "FRE_NEI.PZK";
inline constexpr const char* corroded_section_figure = "FYAITA.PZK";

// The fixed explanation figure FRE_NEI.PZK of the embedment balance.
void write_explanation_figure(const std::filesystem::path& folder = ".");

// The mode of the free-earth-support chapters: none without forces, at_level when every
// force lies at the comparison level (within 0.0001 m), away as soon as one does not.
other_forces_mode classify_other_forces(const other_forces_record& forces,
                                        double comparison_level);

// The levels at which the moment diagram splits its curve: the forces' levels in their
// order with the comparison level put before the first force below it (or last).
std::vector<double> moment_diagram_levels(const other_forces_record& forces,
                                          double comparison_level);

// Whether the sheet-pile decision shows (and the figure writer draws) the corroded-section
// chart: a steel sheet pile, corroded, and not an added one.
bool shows_corroded_section_chart(const section_data& p);

// What every chapter writer of a case needs beside its blocks.
struct case_context {
  const embedment_report_header* header = nullptr;
  int case_index = 0;
  other_forces_mode mode = other_forces_mode::none;
  std::filesystem::path folder = ".";
  // The tip level of the decided wall (P4.3), against which each case's required
  // embedment is checked.
  double wall_tip_level = 0.0;
};

// Free earth support.
void write_fes_embedment_chapter(const case_context& cx, report::HeadingNumbers& numbers,
                                 double factor, const embedment_case& c);
void write_fes_moment_chapter(const case_context& cx, report::HeadingNumbers& numbers,
                              const embedment_case& c);
// Deflection curve.
void write_deflection_embedment_chapter(const case_context& cx, report::HeadingNumbers& numbers,
                                        double factor, const embedment_case& c);
void write_deflection_moment_chapter(const case_context& cx, report::HeadingNumbers& numbers,
                                     const embedment_case& c);
// The sheet-pile decision, with the free-earth-support factors of both cases.
void write_decision_chapter(const embedment_report_header& header, const section_data& p,
                            const rowe_data& r, const double fes_factors[2],
                            const std::filesystem::path& folder = ".");

// Blocks, for the tests.
void write_moment_block(report::Chapter& out, const load_table& table, bool active,
                        double factor);  // FRE_TMO
void write_shear_zero_result(report::Chapter& out, const shear_zero_data& s);  // FRE_S0E1
void write_explanation_block(report::Chapter& out, const embedment_length_record& e,
                             int case_index, int step);  // FRE_NE
void write_virtual_seabed_block(report::Chapter& out, const embedment_report_header& h,
                                const virtual_seabed_data& v);  // KASOU

}  // namespace krq::embedment_report
