// PARDOME: the input checklist, first program of the calculation chain.
#include "krq/checklist/checklist.hpp"
#include "krq/frame/engine.hpp"

int main() {
  return krq::frame::engine_main({"PARDOME", "チェックリスト作成"},
                                 &krq::checklist::run_input_checklist);
}
