// KAJYUU.DAT, the deck loads per pile spacing: the pile-reaction engine's reader under
// both joint methods, and the stability engine's own reader of the file it wrote.
#include "fuzz_support.hpp"
#include "krq/pile_reaction/input.hpp"
#include "krq/stability/readers.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const auto path = fuzz::put("KAJYUU.DAT", data, size);
  for (int joint_method : {1, 2}) {
    fuzz::until_stop([&] {
      pile_reaction::load_file_data out;
      pile_reaction::read_load_file(path, joint_method, out);
    });
  }
  fuzz::until_stop([&] { (void)stability::read_kajyuu_dat(path); });
  return 0;
}
