// PARDOME, the input checklist: the first program of every calculation run. It prints the
// project as the run hands it over (CAL_FILE.DAT), one page per group of inputs, each page
// a form generated from the page's own text, and the chapter CHECKLST.PDT that lists the
// forms in page order.
//
// Files of the program folder:
//   PFMTEMP.TMP   the page text: every page begins with its mark, a line beginning "@"
//   PFMCNT.TMP    the number of text lines of each page, one "%d" line a page
//   CHKLST<k>.PFM the form of page k (from 0): its own name, the line count, the lines
//   CHECKLST.PDT  title, date line, "$0  CHKLST<k>.PFM" for each page
// Forms of an earlier, longer run stay on disk; the chapter names only this run's.
#pragma once

#include <filesystem>
#include <string>

namespace krq::checklist {

inline constexpr const char* page_text_file = "PFMTEMP.TMP";
inline constexpr const char* page_count_file = "PFMCNT.TMP";
inline constexpr const char* checklist_chapter = "CHECKLST.PDT";
inline constexpr const char* checklist_title = "入力データチェックリスト";
inline constexpr const char* checklist_form_pattern = "CHKLST%d.PFM";

// Cuts the page text of the folder at its page marks: writes PFMCNT.TMP and one generated
// form per page, named by the pattern ("CHKLST%d.PFM", "SEKLST%d.PFM") with the page
// number. Returns the number of pages. Lines before the first mark belong to no page. A
// file that cannot be read or written stops the engine with an error box naming it.
int split_form_pages(const std::string& form_pattern, const std::filesystem::path& folder = ".");

// The job: CAL_DATA.INF, CAL_FILE.DAT, the pages, the forms and the chapter, in the folder.
int run_input_checklist_in(const std::filesystem::path& folder);
// The job routine of the program, in the current folder.
int run_input_checklist();

}  // namespace krq::checklist
