// DOATSU.SIK, the report data of the earth-pressure engine, as its report program reads it.
#include "fuzz_support.hpp"
#include "krq/pressure_report/readers.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put("DOATSU.SIK", data, size);
  fuzz::until_stop([&] { (void)pressure_report::read_doatsu_sik(fuzz::folder()); });
  return 0;
}
