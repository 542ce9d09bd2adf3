// ZEPHAL.SIK, the report data of the pile-reaction engine, read whole as its report program
// reads it before writing the first chapter.
#include "fuzz_support.hpp"
#include "krq/pile_reaction_report/records.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put("ZEPHAL.SIK", data, size);
  fuzz::until_stop([&] {
    pile_reaction_report::SikFile f = pile_reaction_report::SikFile::open(fuzz::folder());
    (void)pile_reaction_report::read_report_data(f);
  });
  return 0;
}
