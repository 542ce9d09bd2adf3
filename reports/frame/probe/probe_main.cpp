// A small report program on the frame, for testing how a report program ends on a real
// process. It reads CAL_DATA.INF and writes one chapter, one figure and PRT_NO.TMP into the
// folder KRQ_REPORT_PROBE_FOLDER (the current folder when unset). KRQ_REPORT_PROBE chooses:
//   (unset) or "ok"  write everything and end normally
//   "stop"           stop with an error box in the middle of the chapter
//   "nan"            put a value that is not a number into a field
#include <cmath>
#include <cstdlib>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/report/chapter.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/figure.hpp"
#include "krq/report/heading_numbers.hpp"

namespace {

std::string env(const char* name, const char* fallback) {
  const char* v = std::getenv(name);
  return v && *v ? v : fallback;
}

int probe_job() {
  using namespace krq;
  frame::read_cal_data(frame::run_info());
  const std::string mode = env("KRQ_REPORT_PROBE", "ok");
  const std::filesystem::path folder = env("KRQ_REPORT_PROBE_FOLDER", ".");

  report::HeadingNumbers numbers = report::HeadingNumbers::start(false);
  report::Chapter chapter(report::case_chapter_file(0, report::CaseChapter::earth_pressure),
                          report::case_title(0, report::earth_pressure_title),
                          frame::run_info(), folder);
  chapter.new_page("JO_DTS1.PFM");
  chapter.heading_number(numbers.current(0));
  chapter.field(0, "%8.3lf", 12.5);
  numbers.advance(0);
  if (mode == "stop") frame::fail("(ERROR)-試験用のエラーです.");
  if (mode == "nan") chapter.field(1, "%8.3lf", std::nan(""));

  report::Figure figure("DOATU_Z0.PZK", "土圧・残留水圧図[常  時]", 67,
                        report::Figure::SizeGap::one_blank, folder);
  report::FigureLayout& l = figure.layout();
  l.caption_strip_x = 300;
  l.frame_right_x = 3900;
  l.frame_first_y = 5900;
  l.set_turn(90.0, 0.0, 5900.0);
  figure.draw_figure_frame("（土圧・残留水圧図）［常　時］", true);
  chapter.figure_new_page(figure.name());

  chapter.close();
  figure.close();
  report::write_heading_numbers(numbers, folder);
  return 0;
}

}  // namespace

int main() { return krq::frame::engine_main({"KRQREPORTPROBE", "試験帳票作成"}, probe_job); }
