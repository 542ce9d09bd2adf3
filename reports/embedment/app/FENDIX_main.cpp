// The embedment report program: run by the desktop program after the earth-pressure report.
#include "krq/embedment_report/job.hpp"
#include "krq/frame/engine.hpp"

namespace {
int job() { return krq::embedment_report::run_embedment_report(); }
}  // namespace

int main() {
  return krq::frame::engine_main(
      {krq::embedment_report::program_name, krq::embedment_report::program_title}, job);
}
