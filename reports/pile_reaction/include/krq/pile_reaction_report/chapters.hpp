// What the driver hands on after the chapters of its own pages: the figures of the pile
// chapters and the bearing, negative-friction and joint chapters. The driver has read every
// section of ZEPHAL.SIK that they print, in the order of the file, and calls each at its
// place; each chapter numbers on from s.chapter_number. The pile chapters already hold the
// lines that name the figures (KUITEI.PZK, "KU_KGR%02d.PZK", "KU_ZIT%02d.PZK",
// "ZM_MT%02d%1d.PZK"): the figure writers write the figure files alone.
#pragma once

#include <vector>

#include "krq/pile_reaction_report/pages.hpp"

namespace krq::pile_reaction_report {

// The standard pile figure KUITEI.PZK, from the outline and the pile constants.
void write_standard_pile_figure(const ReportState& s, const superstructure_outline& outline,
                                const pile_constants& constants);
// The eccentricity figure "KU_KGR%02d.PZK" of the case.
void write_eccentricity_figure(const ReportState& s, const superstructure_outline& outline,
                               const ka_case& k, const pile_constants& constants, int case_index);
// The moment figure "ZM_MT%02d%1d.PZK" of one pile in one case.
void write_moment_figure(const ReportState& s, const pile_moment_table& t, const pile_constants& constants,
                         int case_index, int pile);
// The condition figure "KU_ZIT%02d.PZK" of the case; s.figure_scale holds its depth scale.
void write_condition_figure(const ReportState& s, const superstructure_outline& outline, const ka_case& k,
                            const failure_angle_table& angles, const pile_constants& constants,
                            const section_tables& sections, int case_index);

// ZEPH4000.PDT from the bearing section of each case (as many as the header's cases).
void write_bearing_chapter(ReportState& s, const std::vector<bearing_data>& per_case);
// ZEPH5000.PDT from the negative-friction section.
void write_neg_friction_chapter(ReportState& s, const neg_f& data);
// ZEPH6000.PDT from the joint section in its allowable-stress or limit-state form.
void write_joint_chapter_allowable(ReportState& s, const osnk_allowable& data);
void write_joint_chapter_limit_state(ReportState& s, const osnk_limit_state& data);

}  // namespace krq::pile_reaction_report
