// NEIRE: the embedment engine of the calculation chain.
#include "krq/embedment/job.hpp"
#include "krq/frame/engine.hpp"

int main() {
  return krq::frame::engine_main({"NEIRE", "根入れの計算"}, &krq::embedment::run_embedment_calc);
}
