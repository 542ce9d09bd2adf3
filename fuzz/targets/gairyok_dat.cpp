// GAIRYOK.DAT, the loads the earth-pressure engine hands to the embedment engine: two
// cases read under each of the two methods.
#include "fuzz_support.hpp"
#include "krq/embedment/readers.hpp"
#include "krq/frame/numeric.hpp"

using namespace krq;

// Runs the same bytes through the load readers twice, with the seabed and reaction reads on the
// first pass and the deflection reads on the second. Within a pass the file is opened once and
// both cases are read from it in turn.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  frame::set_reference_level(3.0);
  const auto path = fuzz::put(embedment::gairyok_file, data, size);
  for (bool fes : {true, false}) {
    fuzz::until_stop([&] {
      // Declared inside the lambda, so the second method starts on a fresh file object, not at the
      // position the first one reached.
      frame::TokenFile file;
      (void)embedment::open_gairyok(path, file);
      for (int c = 0; c < 2; ++c) {
        embedment::pressure_table active, passive;
        embedment::other_force_table forces;
        embedment::read_case_loads(file, active, passive, forces);
        if (fes) {
          embedment::pressure_table ra, rp;
          embedment::load_table reaction;
          embedment::virtual_seabed_record seabed;
          embedment::read_fes_loads(file, ra, rp, reaction, seabed);
        } else {
          embedment::load_table loads;
          embedment::read_deflection_loads(file, loads, forces);
          embedment::place_point_forces(loads, forces, false);
        }
      }
    });
  }
  return 0;
}
