/*
 * Runs the whole report for one folder: it reads the inputs, sets the shared rounding mode and
 * reference level, writes an embedment and a moment chapter for each case, and ends with the
 * decision chapter. The heading numbers pass by reference from chapter to chapter, so the order of
 * the calls sets the numbering.
 */
#include "krq/embedment_report/job.hpp"

#include "krq/embedment/safety_factors.hpp"
#include "krq/embedment_report/chapters.hpp"
#include "krq/embedment_report/readers.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/run_info.hpp"

namespace krq::embedment_report {

double fes_case_factor(const embedment_report_header& h, int c) {
  return embedment::fes_factor(h.fes_given[c], h.soil_class, c);
}

double deflection_case_factor(const embedment_report_header& h, int c) {
  return embedment::deflection_factor(h.deflection_given[c]);
}

int run_embedment_report(const std::filesystem::path& folder) {
  frame::read_cal_data(frame::run_info(), folder);
  report::HeadingNumbers numbers = report::read_heading_numbers(folder);
  read_program_switches(folder);
  // NEIRE.SIK is read whole before any chapter is written, so that a cut or damaged file
  // leaves no chapter of this run behind.
  const embedment_report_data data = read_neire_sik(folder);
  const embedment_report_header& h = data.header;
  // Set before the first chapter, since the chapters round totals as they print.
  frame::set_rounding_mode(h.rounding_rule);
  frame::set_reference_level(h.deck_bottom_level);
  // Holds two cases, so case_count must not exceed 2; an absent case keeps 0.0. Both methods fill
  // it, because the decision chapter takes these factors either way.
  double fes_factors[2] = {0.0, 0.0};
  for (int c = 0; c < h.case_count; ++c) {
    const embedment_case& k = data.cases[static_cast<std::size_t>(c)];
    fes_factors[c] = fes_case_factor(h, c);
    case_context cx;
    cx.header = &h;
    cx.case_index = c;
    cx.mode = classify_other_forces(k.forces, h.comparison_level);
    cx.folder = folder;
    cx.wall_tip_level = data.section.tip_calc[2];
    if (h.free_earth_support()) {
      write_fes_embedment_chapter(cx, numbers, fes_factors[c], k);
      write_fes_moment_chapter(cx, numbers, k);
    } else {
      write_deflection_embedment_chapter(cx, numbers, deflection_case_factor(h, c), k);
      write_deflection_moment_chapter(cx, numbers, k);
    }
  }
  write_decision_chapter(h, data.section, data.rowe, fes_factors, folder);
  return 0;
}

int run_embedment_report() { return run_embedment_report("."); }

}  // namespace krq::embedment_report
