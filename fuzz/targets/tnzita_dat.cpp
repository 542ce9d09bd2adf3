// TNZITA.DAT, the split land-side layers, as the tie-member engine reads it.
#include "fuzz_support.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/tie_member/inputs.hpp"

using namespace krq;

// Reads the layers for one case and then for two, and requires finite levels and a finite angle in
// each layer returned.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  frame::set_reference_level(3.0);
  const auto path = fuzz::put("TNZITA.DAT", data, size);
  for (int cases : {1, 2}) {
    fuzz::until_stop([&] {
      for (const auto& layers : tie_member::read_tnzita(path, cases)) {
        for (const auto& l : layers) {
          fuzz::require_finite(l.top, "top");
          fuzz::require_finite(l.bottom, "bottom");
          // The angle comes from a method, so this checks a computed result as well as the values
          // read.
          fuzz::require_finite(l.mean_angle(), "angle");
        }
      }
    });
  }
  return 0;
}
