/*
 * Drives the pile reaction report from reading to the last chapter. The switches, the chapter
 * number, the calculation data and the section file are read first, then the chapters are written
 * in a fixed order: pile conditions, the cases one by one, pile stresses, bearing, negative
 * friction and joint. The pile method in the header picks one of two routines for each case. One
 * ReportState goes through the run and carries the counter and the figure scale from step to step,
 * so the order of the calls matters. The Chapter objects opened here are closed before the next
 * one is opened.
 */
#include "krq/pile_reaction_report/job.hpp"

#include <algorithm>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/program_switches.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/pile_reaction_report/chapters.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/report_number.hpp"

namespace krq::pile_reaction_report {

namespace fs = std::filesystem;

namespace {

// The case index and the code together select the file. The codes passed in must stay in step with
// the lists in case_file_codes.
Chapter case_chapter(const ReportState& s, int case_index, int code, std::string_view title) {
  return Chapter(report::pile_case_chapter_file(case_index, code), report::case_title(case_index, title),
                 frame::run_info(), s.folder);
}

// Handles a case for every pile method except 2. Method 1 prints an element table for each pile,
// the others mean-beta pages. The per-pile vectors in the records are indexed without a check, so
// they must hold at least pile_count entries.
void displacement_case(const case_records& d, ReportState& s, const pile_constants& constants, int c) {
  const gaibu& g = s.header;
  const int n = g.pile_count;
  const bool finite = g.pile_method == 1;
  {
    Chapter out = case_chapter(s, c, 1, report::pile_springs_title);
    s.counter = 0;
    for (int p = 0; p < n; ++p) {
      const auto row = static_cast<std::size_t>(p);
      if (finite) {
        write_element_table(out, s, d.elements[row], p, c);
      } else {
        write_mean_beta_pages(out, s, d.mean_betas[row], p, c, false);
      }
    }
    write_spring_table(out, s, d.springs);
    out.close();
  }
  {
    Chapter out = case_chapter(s, c, 2, report::pile_reactions_title);
    write_reaction_pages(out, s, d.reactions);
    out.close();
  }
  {
    Chapter out = case_chapter(s, c, 10, report::pile_moments_title);
    // The scale starts again from 0 for each case, so a deep pile in one case does not carry over
    // to the next.
    s.figure_scale = 0.0;
    for (int p = 0; p < n; ++p) {
      const pile_moment_table& t = d.moments[static_cast<std::size_t>(p)];
      write_moment_pages(out, s, t, constants, c, p);
      write_moment_figure(s, t, constants, c, p);
      // Keeps the largest first value among the tables' last rows: last rows starting with 12, 18
      // and 15 take it from 0 to 12, 18 and 18. The check is needed because back() on an empty
      // vector is undefined.
      if (!t.rows.empty()) s.figure_scale = std::max(s.figure_scale, t.rows.back()[0]);
    }
    out.close();
  }
  {
    Chapter out = case_chapter(s, c, 11, finite ? report::pile_embedment_reference_title
                                                : report::pile_embedment_title);
    // With method 1 the maximum from the moment tables is kept and still stands when the condition
    // figure is called. Otherwise it is replaced by the largest closing[5] of the embedment pages.
    if (!finite) s.figure_scale = 0.0;
    for (int p = 0; p < n; ++p) {
      const kjn_neire& k = d.embedment[static_cast<std::size_t>(p)];
      write_embedment_page(out, s, k, constants.piles[static_cast<std::size_t>(p)], p, false);
      if (!finite) s.figure_scale = std::max(s.figure_scale, k.closing[5]);
    }
    // The section-change blocks are always there; their pages only with a factor above 0.
    if (s.section_change_factor > 0) {
      for (int p = 0; p < n; ++p) write_section_change_page(out, s, d.section_change[static_cast<std::size_t>(p)], p);
    }
    out.close();
  }
}

// Handles a case for pile method 2, in chapters 1 to 3; chapter 0 is already written by the
// caller.
void design_standard_case(const case_records& d, ReportState& s, const pile_constants& constants, int c) {
  const int n = s.header.pile_count;
  {
    Chapter out = case_chapter(s, c, 1, report::pile_mean_beta_title);
    // The last argument is true here and false in displacement_case, which shares this writer.
    for (int p = 0; p < n; ++p) write_mean_beta_pages(out, s, d.mean_betas[static_cast<std::size_t>(p)], p, c, true);
    out.close();
  }
  {
    Chapter out = case_chapter(s, c, 2, report::pile_forces_title);
    write_vertical_force_pages(out, d.vertical);
    write_horizontal_force_pages(out, s, d.horizontal);
    out.close();
  }
  {
    Chapter out = case_chapter(s, c, 3, report::pile_displacement_title);
    write_displacement_page(out, d.displacement);
    s.figure_scale = 0.0;
    for (int p = 0; p < n; ++p) {
      const kjn_neire& k = d.embedment[static_cast<std::size_t>(p)];
      write_embedment_page(out, s, k, constants.piles[static_cast<std::size_t>(p)], p, true);
      s.figure_scale = std::max(s.figure_scale, k.closing[5]);
    }
    if (s.section_change_factor > 0) {
      for (int p = 0; p < n; ++p) {
        // Set again inside the loop, so that every pile's page starts from the same count,
        // whatever the page before left in it.
        s.counter = 7;
        write_section_change_page(out, s, d.section_change[static_cast<std::size_t>(p)], p);
      }
    }
    out.close();
  }
}

}  // namespace

// Must mirror the conditions in run_pile_reaction_report: code 0 belongs to method 2 in either
// mode, and to the other methods only in user mode. Method 1 without user mode therefore gives 1,
// 2, 10, 11.
std::vector<int> case_file_codes(int pile_method, bool usr_mode) {
  if (pile_method == 2) return {0, 1, 2, 3};
  if (usr_mode) return {0, 1, 2, 10, 11};
  return {1, 2, 10, 11};
}

int run_pile_reaction_report(const fs::path& folder) {
  ReportState s;
  s.folder = folder;
  const frame::ProgramSwitches sw = frame::read_program_switches(folder);
  s.usr_mode = sw.user_mode();
  s.embedment_factor = sw.embedment_target;
  s.section_change_factor = sw.joint_target;
  // Numbered on from the revetment report's last chapter; the file stays as it is.
  s.chapter_number = report::read_report_number(folder);
  // Comes before the first chapter, because each Chapter is handed frame::run_info().
  frame::read_cal_data(frame::run_info(), folder);

  SikFile f = SikFile::open(folder);
  const report_data data = read_report_data(f);
  s.header = data.header;
  const gaibu& g = s.header;
  // Set before any chapter is opened, so that the whole report is written under the input's
  // rounding rule.
  frame::set_rounding_mode(g.rounding_rule);

  // Pile conditions.
  const section_tables& sections = data.sections;
  const std::vector<failure_angle_table>& angles = data.angles;
  const pile_constants& constants = data.constants;
  {
    Chapter out(report::pile_conditions_chapter.file, report::pile_conditions_chapter.title, frame::run_info(),
                folder);
    // The returned heading number is passed on to the constants pages, so this call has to come
    // first.
    const int sub_heading = write_pile_conditions(out, s, sections, angles);
    write_pile_constants_pages(out, s, constants, sub_heading);
    out.close();
  }
  const superstructure_outline& outline = data.outline;
  write_standard_pile_figure(s, outline, constants);

  // The cases.
  for (int c = 0; c < g.case_count; ++c) {
    const case_records& records = data.cases[static_cast<std::size_t>(c)];
    const ka_case& k = records.eccentricity;
    if (g.pile_method == 2 || s.usr_mode) {
      Chapter out = case_chapter(s, c, 0, report::pile_eccentricity_title);
      write_eccentricity_page(out, s, k, c);
      write_eccentricity_figure(s, outline, k, constants, c);
      out.close();
    }
    if (g.pile_method == 2) {
      design_standard_case(records, s, constants, c);
    } else {
      displacement_case(records, s, constants, c);
    }
    // Called after the case routine, because that routine sets the figure scale in the state
    // passed here.
    write_condition_figure(s, outline, k, angles[static_cast<std::size_t>(c)], constants, sections, c);
  }

  // Pile stresses: both cases of every pile row, and of its lower part with joined piles.
  {
    Chapter out(report::pile_stress_chapter.file, report::pile_stress_chapter.title, frame::run_info(), folder);
    for (int p = 0; p < g.pile_count; ++p) {
      const auto row = static_cast<std::size_t>(p);
      write_stress_pages(out, s, data.stresses[row], p, 0);
      if (g.connected_flag == 1) {
        const auto& flags = sections.connected_nominal.rows;
        // The size test must stand before the index: with three piles and two rows, the third pile
        // has index 2 and gets no lower-part pages instead of a read past the end.
        if (row < flags.size() && flags[row].changed == 1) write_stress_pages(out, s, data.lower_stresses[row], p, 1);
      }
    }
    out.close();
  }

  // Bearing capacity per case, negative skin friction of the normal case, the joint.
  write_bearing_chapter(s, data.bearing);
  write_neg_friction_chapter(s, data.negative_friction);
  if (g.joint_method == 1) {
    write_joint_chapter_allowable(s, data.joint_allowable);
  } else {
    write_joint_chapter_limit_state(s, data.joint_limit_state);
  }
  return 0;
}

int run_pile_reaction_report() { return run_pile_reaction_report("."); }

}  // namespace krq::pile_reaction_report
