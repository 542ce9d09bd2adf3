// The figures and the bearing, negative-friction and joint chapters are not written yet: the
// driver reads their sections and calls these at their places, and the pile chapters name
// the figures, which the viewer shows as missing until they are drawn.
#include "krq/pile_reaction_report/chapters.hpp"

namespace krq::pile_reaction_report {

void write_standard_pile_figure(const ReportState&, const superstructure_outline&, const pile_constants&) {}
void write_eccentricity_figure(const ReportState&, const superstructure_outline&, const ka_case&,
                               const pile_constants&, int) {}
void write_moment_figure(const ReportState&, const pile_moment_table&, int, int) {}
void write_condition_figure(const ReportState&, const superstructure_outline&, const ka_case&,
                            const failure_angle_table&, const pile_constants&, const section_tables&, int) {}

void write_bearing_chapter(ReportState&, const std::vector<bearing_data>&) {}
void write_neg_friction_chapter(ReportState&, const neg_f&) {}
void write_joint_chapter_allowable(ReportState&, const osnk_allowable&) {}
void write_joint_chapter_limit_state(ReportState&, const osnk_limit_state&) {}

}  // namespace krq::pile_reaction_report
