// HIKAE.SIK, the report data of the tie-member engine, as its report program reads it.
#include "fuzz_support.hpp"
#include "krq/anchorage_report/readers.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put("HIKAE.SIK", data, size);
  fuzz::until_stop([&] { (void)anchorage_report::read_hikae_sik(fuzz::folder()); });
  return 0;
}
