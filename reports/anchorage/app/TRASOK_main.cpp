// The anchorage-work report program: run by the desktop program after the calculations.
#include "krq/anchorage_report/job.hpp"
#include "krq/frame/engine.hpp"

namespace {
int job() { return krq::anchorage_report::run_anchorage_report(); }
}  // namespace

int main() {
  return krq::frame::engine_main(
      {krq::anchorage_report::program_name, krq::anchorage_report::program_title}, job);
}
