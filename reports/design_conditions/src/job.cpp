#include <string>
#include <string_view>

#include "krq/checklist/checklist.hpp"
#include "krq/design_conditions/design_conditions.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/program_switches.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/report/chapter.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/output_file.hpp"

namespace krq::design_conditions {

int run_design_conditions_report_in(const std::filesystem::path& folder) {
  // Only the presence of the switch file matters here.
  frame::read_program_switches(folder);
  frame::read_cal_data(frame::run_info(), folder);
  ProjectInputs in;
  checklist::read_project_inputs(in, folder);
  frame::set_rounding_mode(in.basic.rounding_rule);

  // A project that leaves the figure without a scale is refused before any file of the
  // run is written, so that no chapter names a figure that is not there.
  FigureTransform scale;
  if (!choose_figure_scale(in, scale)) frame::fail(no_extent_text);

  PageText pages;
  write_design_condition_groups(pages, in);
  report::OutputFile text(checklist::page_text_file, folder);
  std::string_view rest = pages.bytes();
  while (!rest.empty()) {
    const auto end = rest.find('\n');
    text.raw_line(rest.substr(0, end));
    rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  }
  text.close();

  const int groups = checklist::split_form_pages(form_pattern, folder);
  report::Chapter chapter(report::design_conditions_chapter.file,
                          report::design_conditions_chapter.title, frame::run_info(), folder);
  for (int j = 0; j < groups; ++j) chapter.next_form(platform::c_format(form_pattern, j));
  chapter.figure_new_page(figure_file);
  chapter.close();

  return write_design_conditions_figure(in, folder);
}

int run_design_conditions_report() { return run_design_conditions_report_in("."); }

}  // namespace krq::design_conditions
