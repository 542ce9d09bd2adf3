// The chapters of the anchorage-work report: DQBL3010.PDT, the check of the tie member
// (tie rods, or the other kinds), and DQBL3020.PDT, the check of the wale. Values are
// printed as read; a check passes when the value does not exceed its limit.
#pragma once

#include <filesystem>

#include "krq/anchorage_report/records.hpp"
#include "krq/report/chapter.hpp"

namespace krq::anchorage_report {

void write_tie_rod_chapter(const hikae_header& h, const tie_rod_result& r,
                           const std::filesystem::path& folder = ".");
void write_other_tie_chapter(const hikae_header& h, const other_tie_result& r,
                             const std::filesystem::path& folder = ".");
void write_wale_chapter(const hikae_header& h, const wale_result& w,
                        const std::filesystem::path& folder = ".");

// The blocks, each onto the open chapter.
void write_tie_title_block(report::Chapter& out, const hikae_header& h);
void write_rod_material_block(report::Chapter& out, const hikae_header& h,
                              const tie_rod_result& r);
// Reaction, spacing, inclination and tension: the same fields for every tie kind.
struct tie_tension {
  double reaction[2] = {};
  double spacing = 0;
  double inclination = 0;
  double tension[2] = {};
};
void write_tie_tension_block(report::Chapter& out, const hikae_header& h, const tie_tension& t);
void write_rod_diameter_block(report::Chapter& out, const hikae_header& h,
                              const tie_rod_result& r);
void write_rod_stress_block(report::Chapter& out, const hikae_header& h, const tie_rod_result& r);
void write_other_tie_check_block(report::Chapter& out, const hikae_header& h,
                                 const other_tie_result& r);
void write_wale_load_block(report::Chapter& out, const hikae_header& h, const wale_result& w);
void write_wale_check_block(report::Chapter& out, const hikae_header& h, const wale_result& w);

// The lines the wale check block announces with "$R": 8, 4 more with a corrosion
// allowance, 12 more with one case or 18 with two.
int wale_check_lines(const hikae_header& h, const wale_result& w);

}  // namespace krq::anchorage_report
