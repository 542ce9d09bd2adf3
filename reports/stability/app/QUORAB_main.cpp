// The revetment report program: run by the desktop program after the anchorage-work report.
#include "krq/frame/engine.hpp"
#include "krq/revetment_report/job.hpp"

namespace {
int job() { return krq::revetment_report::run_revetment_report(); }
}  // namespace

int main() {
  return krq::frame::engine_main(
      {krq::revetment_report::program_name, krq::revetment_report::program_title}, job);
}
