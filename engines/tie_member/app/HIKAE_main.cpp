// HIKAE: the tie-member and wale engine of the calculation chain.
#include "krq/frame/engine.hpp"
#include "krq/tie_member/job.hpp"

namespace {
int job() { return krq::tie_member::run_anchorage_calc(); }
}  // namespace

int main() { return krq::frame::engine_main({"HIKAE", "控え工の計算"}, job); }
