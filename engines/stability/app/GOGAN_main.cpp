// GOGAN: the superstructure-stability engine of the calculation chain.
#include "krq/frame/engine.hpp"
#include "krq/stability/job.hpp"

int main() {
  return krq::frame::engine_main({"GOGAN", "護岸の計算", krq::frame::TextVariant::pile_and_stability},
                                 &krq::stability::run_revetment_calc);
}
