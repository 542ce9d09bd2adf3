// The pages of the input checklist. Each writer appends its page to the page text: a page
// mark ("@-1" ...), the title in 【 】 with an empty line after it, then the items, every
// caption and format as the checklist prints them. A writer whose page does not apply
// writes nothing (the other-forces page still ends the page before it with an empty
// line). Values are printed as stored; nothing is computed but the block letters, the
// positions and the lookups in the section tables and the member catalogues.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "krq/checklist/project_inputs.hpp"
#include "krq/report/format.hpp"

namespace krq::checklist {

// The page text as CP932 bytes, each line ended by "\n".
class PageText {
 public:
  template <class... A>
  void put(std::string_view utf8_format, const A&... args) {
    bytes_ += report::cp932f(utf8_format, args...);
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// Basic conditions, superstructure and front sheet pile (@-1 to @-12).
void write_basic_conditions_1(PageText& out, const ProjectInputs& in);    // @-1
void write_basic_conditions_2(PageText& out, const ProjectInputs& in);    // @-2
void write_seismic_conditions(PageText& out, const ProjectInputs& in);    // @-3
void write_other_forces(PageText& out, const ProjectInputs& in);          // @-4
void write_structure_points(PageText& out, const ProjectInputs& in);      // @-5
void write_structure_segments(PageText& out, const ProjectInputs& in);    // @-6
void write_structure_block(PageText& out, const ProjectInputs& in, int position);  // @-7-p
void write_check_points(PageText& out, const ProjectInputs& in);          // @-8
void write_sheet_pile_method(PageText& out, const ProjectInputs& in);     // @-9
void write_sheet_pile_conditions(PageText& out, const ProjectInputs& in); // @-10
// @-11: the selected sections from the section tables of the folder (YAITA.D01-D04,
// KOUYAITA.APD), standard sections in table order, then the added ones.
void write_selected_sections(PageText& out, const ProjectInputs& in,
                             const std::filesystem::path& folder);
void write_steel_pipe_sheet_piles(PageText& out, const ProjectInputs& in);  // @-12

// Tie member, piles and soil (@-13 to @-22).
// @-13: the selected entries' texts from the member catalogues of the folder.
void write_tie_member(PageText& out, const ProjectInputs& in, const std::filesystem::path& folder);
void write_pile_method(PageText& out, const ProjectInputs& in);         // @-14
void write_pile_bearing(PageText& out, const ProjectInputs& in);        // @-15
void write_steel_pipe_piles(PageText& out, const ProjectInputs& in);    // @-16
void write_joint_conditions_1(PageText& out, const ProjectInputs& in);  // @-16a
void write_joint_conditions(PageText& out, const ProjectInputs& in);    // @-17
void write_h_section_piles(PageText& out, const ProjectInputs& in);     // @-18
void write_arbitrary_piles(PageText& out, const ProjectInputs& in);     // @-19
void write_active_soil(PageText& out, const ProjectInputs& in);         // @-20
void write_passive_soil(PageText& out, const ProjectInputs& in);        // @-21
void write_pile_soil(PageText& out, const ProjectInputs& in);           // @-22

// @-23: the warnings of the check before the run, in the words the engineer saw, each
// numbered and wrapped at the page's width; nothing when there are none.
void write_design_warnings(PageText& out, const std::vector<std::string>& warnings);

// Every page in the checklist's order; the per-pile soil page only when the project sets
// soil constants per pile.
void write_checklist_pages(PageText& out, const ProjectInputs& in,
                           const std::filesystem::path& folder);

// The member catalogue entry texts as the checklist prints them (CP932 bytes), read from
// the folder: tie kind 1 to 4 (TIRDD.DAT, TIBL.DAT, TIKBL.DAT, TIROP.DAT) or, for kind 0,
// the wale catalogue HROKS.DAT. A missing file, a negative count or fewer entries than
// counted stop the engine with an error box naming the file.
std::vector<std::string> read_catalogue_texts(int kind, const std::filesystem::path& folder);

}  // namespace krq::checklist
