// NEIRE.SIK, the report data of the embedment engine, as its report program reads it.
#include "fuzz_support.hpp"
#include "krq/embedment_report/readers.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put("NEIRE.SIK", data, size);
  fuzz::until_stop([&] { (void)embedment_report::read_neire_sik(fuzz::folder()); });
  return 0;
}
