// NEIRE.CAL, the embedment engine's settings.
#include "fuzz_support.hpp"
#include "krq/embedment/readers.hpp"

using namespace krq;

// Fills the settings from the bytes, then derives the reference level from them and requires it to
// be finite, so the calculation is exercised too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const auto path = fuzz::put(embedment::neire_cal_file, data, size);
  fuzz::until_stop([&] {
    embedment::neire_settings s;
    embedment::read_neire_cal(path, s);
    fuzz::require_finite(embedment::reference_level_of(s), "reference level");
  });
  return 0;
}
