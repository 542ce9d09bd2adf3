// ZEPHAL.CAL, the pile-reaction engine's input, read and prepared as the engine does.
#include "fuzz_support.hpp"
#include "krq/pile_reaction/input.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const auto path = fuzz::put("ZEPHAL.CAL", data, size);
  fuzz::until_stop([&] {
    pile_reaction::pile_input in;
    pile_reaction::read_pile_input(path, in);
  });
  return 0;
}
