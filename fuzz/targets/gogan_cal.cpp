// GOGAN.CAL, the stability engine's input.
#include "fuzz_support.hpp"
#include "krq/stability/input.hpp"

using namespace krq;

// Stores the bytes as GOGAN.CAL, has the stability engine's reader parse them and drops the result
// without checking a value.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const auto path = fuzz::put("GOGAN.CAL", data, size);
  fuzz::until_stop([&] { (void)stability::read_gogan_cal_file(path); });
  return 0;
}
