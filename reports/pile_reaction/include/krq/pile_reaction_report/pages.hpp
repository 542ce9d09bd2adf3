// The pages of the pile-reaction report's own chapters: the pile conditions (ZEPH0000.PDT),
// the chapters of each case (ZEPH<c>000 .. ZEPH<c>011) and the pile stresses (ZEPH3000.PDT).
// Each writer appends the directive and field lines of one record to the open chapter, in
// the order the driver calls them.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/pile_reaction_report/records.hpp"
#include "krq/report/chapter.hpp"

namespace krq::pile_reaction_report {

using report::Chapter;

// What lives for the whole run.
struct ReportState {
  bool usr_mode = false;             // T_PROGSW.DAT line 1 is "USR" or "usr"
  double embedment_factor = 0.0;     // T_PROGSW.DAT line 2
  double section_change_factor = 0.0;  // T_PROGSW.DAT line 3; its pages only when > 0
  int chapter_number = 0;            // the last chapter number used
  gaibu header;
  int counter = 0;                   // the case's next "(n)" heading
  double figure_scale = 0.0;         // the largest pile depth of the case's pages
  std::filesystem::path folder = ".";
};

// ZEPH0000.PDT up to the section properties; returns the next sub-heading number (5 with
// joined piles, else 4).
int write_pile_conditions(Chapter& out, ReportState& s, const section_tables& t,
                          const std::vector<failure_angle_table>& angles);
// The pile-constant and pile-group-centre pages and the lines naming the case figures.
void write_pile_constants_pages(Chapter& out, const ReportState& s, const pile_constants& c, int sub_heading);

// The first page of a displacement-method case, written before pile 0's table.
void write_case_first_page(Chapter& out, ReportState& s, int case_index);
void write_element_table(Chapter& out, ReportState& s, const kui_elm& e, int pile, int case_index);
// design_standard: the page of the "[%s]平均のβの算出" chapter.
void write_mean_beta_pages(Chapter& out, ReportState& s, const mean_beta& m, int pile, int case_index,
                           bool design_standard);
void write_spring_table(Chapter& out, ReportState& s, const spring_constants& k);
void write_reaction_pages(Chapter& out, ReportState& s, const pile_reactions& r);
void write_moment_pages(Chapter& out, ReportState& s, const pile_moment_table& t, const pile_constants& c,
                        int case_index, int pile);
// Each pile's table ends with its tip: the true level of the tip (head level less the
// length times the cosine of the batter) and the check of the tip against the point the
// embedment reaches, both measured from the head along the axis.
void write_embedment_page(Chapter& out, ReportState& s, const kjn_neire& k, const pile_constant_row& row,
                          int pile, bool design_standard);
// The tip of a pile, measured from its head along the axis as the embedment is, reaches the
// point of the embedment (at or below it).
bool tip_reaches_embedment(double head_level, const pile_constant_row& row, const kjn_neire& k);
void write_section_change_page(Chapter& out, ReportState& s, const kjn_neire& k, int pile);
void write_vertical_force_pages(Chapter& out, const kjn_vi& v);
void write_horizontal_force_pages(Chapter& out, const ReportState& s, const kjn_hi& h);
void write_displacement_page(Chapter& out, const displacement_result& d);
// The eccentricity page of "ZEPH%d000.PDT" (the figure line included, not the figure).
void write_eccentricity_page(Chapter& out, const ReportState& s, const ka_case& k, int case_index);
// One page of the stress chapter: part 0 the pile, 1 its lower (joined) part.
void write_stress_pages(Chapter& out, ReportState& s, const kui_strs& k, int pile, int part);

// Where a maximum row of a moment table stands: the number of 1 m rows before it. A
// maximum at a row's depth, the last row's included, follows that row.
std::size_t maximum_row_place(const std::vector<reals<6>>& rows, double depth);

}  // namespace krq::pile_reaction_report
