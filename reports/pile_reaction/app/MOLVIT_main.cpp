// The pile-reaction report program: run by the desktop program after the revetment report.
#include "krq/frame/engine.hpp"
#include "krq/pile_reaction_report/job.hpp"

namespace {
int job() { return krq::pile_reaction_report::run_pile_reaction_report(); }
}  // namespace

int main() {
  return krq::frame::engine_main(
      {krq::pile_reaction_report::program_name, krq::pile_reaction_report::program_title}, job);
}
