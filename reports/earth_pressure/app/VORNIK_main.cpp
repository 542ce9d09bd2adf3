// The earth-pressure report program: run by the desktop program after the calculations.
#include "krq/frame/engine.hpp"
#include "krq/pressure_report/job.hpp"

namespace {
int job() { return krq::pressure_report::run_earth_pressure_report(); }
}  // namespace

int main() {
  return krq::frame::engine_main(
      {krq::pressure_report::program_name, krq::pressure_report::program_title}, job);
}
