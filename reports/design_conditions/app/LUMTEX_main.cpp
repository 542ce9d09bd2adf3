// LUMTEX: the design conditions, chapter 1 of the design report.
#include "krq/design_conditions/design_conditions.hpp"
#include "krq/frame/engine.hpp"

int main() {
  return krq::frame::engine_main({"LUMTEX", "設計条件帳票作成"},
                                 &krq::design_conditions::run_design_conditions_report);
}
