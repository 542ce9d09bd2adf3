// DOATSU.CAL, the earth-pressure engine's input, read and prepared as the engine does.
#include "fuzz_support.hpp"
#include "krq/earth_pressure/input.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put(earth_pressure::doatsu_cal_file, data, size);
  fuzz::until_stop([&] {
    earth_pressure::doatsu_input in = earth_pressure::read_doatsu_cal(fuzz::folder());
    earth_pressure::prepare_input(in);
  });
  return 0;
}
