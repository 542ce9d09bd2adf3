// The result summary and trial-table report: run by the desktop program last of all.
#include "krq/frame/engine.hpp"
#include "krq/summary_report/job.hpp"

namespace {
int job() { return krq::summary_report::run_results_report(); }
}  // namespace

int main() {
  return krq::frame::engine_main(
      {krq::summary_report::program_name, krq::summary_report::program_title}, job);
}
