// NEIRE.DAT as the tie-member engine reads it: one and two cases, either method.
#include "fuzz_support.hpp"
#include "krq/embedment/neire_dat.hpp"
#include "krq/frame/numeric.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  frame::set_reference_level(3.0);
  const auto path = fuzz::put(embedment::neire_dat_name, data, size);
  for (int cases : {1, 2}) {
    for (bool fes : {true, false}) {
      fuzz::until_stop([&] { (void)embedment::read_neire_dat(path, cases, fes); });
    }
  }
  return 0;
}
