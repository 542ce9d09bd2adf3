#include "krq/summary_report/job.hpp"

#include "krq/frame/engine.hpp"
#include "krq/frame/program_switches.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/stability/readers.hpp"
#include "krq/summary_report/chapters.hpp"

namespace krq::summary_report {

SummaryInputs read_summary_inputs(const std::filesystem::path& folder) {
  SummaryInputs in;
  // Of the switch file only the embedment factor is printed (on the pile-stress pages).
  in.embedment_factor = frame::read_program_switches(folder).embedment_target;
  frame::read_cal_data(frame::run_info(), folder);
  std::string error;
  if (!summary::read_sheet_pile_trials(folder, in.sheet_piles, error)) frame::fail(error);
  // The tie-member table is read under the case count of the embedment table: the two
  // engines ran on the one project.
  if (!summary::read_tie_trials(folder, in.sheet_piles.case_count, in.ties, in.wales, error)) {
    frame::fail(error);
  }
  // The stability engine's reader ends the program with its own box on a faulty file.
  in.stability = summary::summarize_stability(stability::read_gogan_sik(
      platform::resolve_nocase(folder, summary::stability_file)));
  // The block prints the cases of the embedment table: a stability file of another case
  // count is from another run, and its seismic checks would be left out or left blank.
  if (in.stability.case_count != in.sheet_piles.case_count) {
    frame::fail(platform::c_format(
        "(ERROR)-ファイル(%s)の検討ケース数(%d)がファイル(NEIRE.TRL)の検討ケース数(%d)と合いません.",
        summary::stability_file, in.stability.case_count, in.sheet_piles.case_count));
  }
  if (!summary::read_pile_summary(folder, in.piles, error)) frame::fail(error);
  return in;
}

int run_results_report(const std::filesystem::path& folder) {
  const SummaryInputs in = read_summary_inputs(folder);
  write_trial_chapter(in, folder);
  write_results_chapter(in, folder);
  return 0;
}

int run_results_report() { return run_results_report("."); }

}  // namespace krq::summary_report
