// HIKAE.CAL, the tie-member engine's input.
#include "fuzz_support.hpp"
#include "krq/tie_member/inputs.hpp"

using namespace krq;

// Reads the bytes as the tie-member input and, once the read has returned, requires a finite
// reference level; no other field is checked.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const auto path = fuzz::put("HIKAE.CAL", data, size);
  fuzz::until_stop([&] {
    const tie_member::hikae_input in = tie_member::read_hikae_cal(path);
    fuzz::require_finite(in.reference_level, "reference_level");
  });
  return 0;
}
