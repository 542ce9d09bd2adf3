// PRT_NO.TMP, the heading numbers handed from one report program to the next.
#include "fuzz_support.hpp"
#include "krq/report/heading_numbers.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put(report::heading_number_file, data, size);
  fuzz::until_stop([&] {
    report::HeadingNumbers h = report::read_heading_numbers(fuzz::folder());
    for (int c : {0, 1}) {
      (void)h.current(c);
      h.advance(c);
    }
  });
  return 0;
}
