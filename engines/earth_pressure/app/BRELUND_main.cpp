// BRELUND: the earth-pressure program of the calculation chain.
#include "krq/earth_pressure/job.hpp"
#include "krq/frame/engine.hpp"

int main() {
  return krq::frame::engine_main({"BRELUND", "土圧の計算"}, &krq::earth_pressure::run_earth_pressure_calc);
}
