#include "krq/anchorage_report/job.hpp"

#include "krq/anchorage_report/chapters.hpp"
#include "krq/anchorage_report/readers.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/report/report_number.hpp"

namespace krq::anchorage_report {

int run_anchorage_report(const std::filesystem::path& folder) {
  frame::read_cal_data(frame::run_info(), folder);
  // HIKAE.SIK is read to its end before anything is written: a file that is cut or out of
  // step stops the program before it leaves a chapter.
  const hikae_sik sik = read_hikae_sik(folder);
  if (sik.header.tie_kind == 1) {
    write_tie_rod_chapter(sik.header, sik.rod, folder);
  } else {
    write_other_tie_chapter(sik.header, sik.other, folder);
  }
  write_wale_chapter(sik.header, sik.wale, folder);
  // Last, so that a run that stops hands on no number.
  report::write_report_number(last_chapter_number, folder);
  return 0;
}

int run_anchorage_report() { return run_anchorage_report("."); }

}  // namespace krq::anchorage_report
