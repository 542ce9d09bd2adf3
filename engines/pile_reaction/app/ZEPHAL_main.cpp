// ZEPHAL: the pile-reaction engine of the calculation chain.
#include "krq/frame/engine.hpp"
#include "krq/pile_reaction/job.hpp"

int main() {
  return krq::frame::engine_main(
      {"ZEPHAL", "杭反力の計算", krq::frame::TextVariant::pile_and_stability},
      &krq::pile_reaction::run_pile_reaction_calc);
}
