// GOGAN.SIK, the report data of the stability engine, as the revetment report reads it.
#include "fuzz_support.hpp"
#include "krq/stability/readers.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const auto path = fuzz::put("GOGAN.SIK", data, size);
  fuzz::until_stop([&] { (void)stability::read_gogan_sik(path); });
  return 0;
}
