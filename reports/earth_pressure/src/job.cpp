/*
 * Runs the earth pressure report from the data file in a folder to the finished chapters. The data
 * is read once, then the normal chapter, the seismic chapter when the header asks for two cases,
 * and the load chapters are written in turn. One HeadingNumbers object is passed by reference
 * through all of them, so each chapter goes on from the numbers the one before left. The seismic
 * chapter also reports whether it wrote a dynamic water page, which decides the layout of the load
 * summary.
 */
#include "krq/pressure_report/job.hpp"

#include "krq/frame/numeric.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/pressure_report/figure.hpp"
#include "krq/pressure_report/pages.hpp"
#include "krq/pressure_report/readers.hpp"
#include "krq/report/chapter_names.hpp"

namespace krq::pressure_report {

namespace fs = std::filesystem;
using report::CaseChapter;
using report::Chapter;

void write_pressure_chapter_normal(const pressure_report_data& d, report::HeadingNumbers& n,
                                   const fs::path& folder) {
  const auto& h = d.header;
  Chapter out(report::case_chapter_file(0, CaseChapter::earth_pressure),
              report::case_title(0, report::earth_pressure_title), frame::run_info(), folder);
  write_conditions_page(out, 0, h);
  // The number moves on after each section, even where the page function takes no heading number,
  // so that write_residual_water_page gets the right one. Dropping an advance shifts each later
  // heading of this case, including those in the load chapter.
  n.advance(0);
  write_failure_angle_page(out, 0, h, d.active[0]);
  write_coefficient_page(out, 0, h, d.active[0]);
  write_residual_water_page(out, 0, h, n.current(0));
  n.advance(0);
  write_diagram_page(out, 0);
  n.advance(0);
  write_pressure_intensity_page(out, 0, d.passive[0]);
  write_passive_coefficient_page(out, d.passive[0]);
  write_pressure_figure(out, 0, h, d.active[0], d.passive[0]);
  out.close();
}

bool write_pressure_chapter_seismic(const pressure_report_data& d, report::HeadingNumbers& n,
                                    const fs::path& folder) {
  const auto& h = d.header;
  const pressure_side_record& active = d.active[1];
  Chapter out(report::case_chapter_file(1, CaseChapter::earth_pressure),
              report::case_title(1, report::earth_pressure_title), frame::run_info(), folder);
  write_seismic_coefficient_page(out, h);
  n.advance(1);
  // The level of the active side's row c4; a c4 that names no row gives none.
  const bool c4_row = active.c4 >= 0 && active.c4 < static_cast<int>(active.rows.size());
  const std::optional<double> level =
      c4_row ? std::optional<double>(active.rows[static_cast<std::size_t>(active.c4)].B.top)
             : std::nullopt;
  write_apparent_seismic_active(out, h, d.seismic_active, level);
  write_apparent_seismic_passive(out, d.seismic_passive);
  write_conditions_page(out, 1, h);
  n.advance(1);
  write_failure_angle_page(out, 1, h, active);
  write_coefficient_page(out, 1, h, active);
  write_residual_water_page(out, 1, h, n.current(1));
  n.advance(1);
  write_diagram_page(out, 1);
  n.advance(1);
  write_pressure_intensity_page(out, 1, d.passive[1]);
  write_passive_coefficient_page(out, d.passive[1]);
  write_pressure_figure(out, 1, h, active, d.passive[1]);
  bool dynamic_water = false;
  // write_dynamic_water_page returns by itself on empty rows, but the test is needed here too:
  // without it the heading number would advance and the flag would be set for a page that was not
  // written.
  if (!d.dynamic_water.rows.empty()) {
    write_dynamic_water_page(out, h, n.current(1), d.dynamic_water);
    n.advance(1);
    dynamic_water = true;
  }
  out.close();
  return dynamic_water;
}

void write_load_chapters(const pressure_report_data& d, bool dynamic_water,
                         report::HeadingNumbers& n, const fs::path& folder) {
  const int cases = d.header.two_cases() ? 2 : 1;
  // The chapters stay open between the two loops because the other forces go into the same chapter
  // as the load summary. No reference to an element is kept across emplace_back, which may move
  // the vector's contents.
  std::vector<Chapter> chapters;
  for (int c = 0; c < cases; ++c) {
    chapters.emplace_back(report::case_chapter_file(c, CaseChapter::loads),
                          report::case_title(c, report::loads_title), frame::run_info(), folder);
    write_load_summary_page(chapters.back(), c, dynamic_water, n.current(c), d.active_loads[c],
                            d.passive_loads[c]);
    n.advance(c);
  }
  for (int c = 0; c < cases; ++c) {
    // A return of 0 means the page was written and used its heading number; 1 means there were no
    // forces, so the number stays free.
    if (write_other_forces_page(chapters[static_cast<std::size_t>(c)], n.current(c),
                                d.other_forces[c]) == 0) {
      n.advance(c);
    }
  }
  for (Chapter& c : chapters) c.close();
}

int run_earth_pressure_report(const fs::path& folder) {
  frame::read_cal_data(frame::run_info(), folder);
  const pressure_report_data data = read_doatsu_sik(folder);
  // Must come before the first chapter, since the pages round products through
  // frame::round_decimal while they are being written.
  frame::set_rounding_mode(data.header.h1);
  report::HeadingNumbers numbers = report::HeadingNumbers::start(false);
  write_pressure_chapter_normal(data, numbers, folder);
  bool dynamic_water = false;
  if (data.header.two_cases()) {
    numbers.seismic = 1;
    dynamic_water = write_pressure_chapter_seismic(data, numbers, folder);
  }
  write_load_chapters(data, dynamic_water, numbers, folder);
  // Comes last, when the load chapters have made their final advances.
  report::write_heading_numbers(numbers, folder);
  return 0;
}

int run_earth_pressure_report() { return run_earth_pressure_report("."); }

}  // namespace krq::pressure_report
