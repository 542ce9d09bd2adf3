// YIT_HAN.DAT, the two reaction totals the tie-member engine hands to the stability engine.
#include "fuzz_support.hpp"
#include "krq/stability/job.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const auto path = fuzz::put("YIT_HAN.DAT", data, size);
  fuzz::until_stop([&] { fuzz::require_finite_all(stability::read_yit_han_dat(path), "total"); });
  return 0;
}
