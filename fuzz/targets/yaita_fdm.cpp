// YAITA.FDM, the shipped table of the corroded-section chart, as the embedment report reads
// it. The first byte chooses the series looked up; the rest is the file.
#include "fuzz_support.hpp"
#include "krq/embedment_report/corroded_section.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  fuzz::begin();
  fuzz::put("YAITA.FDM", data + 1, size - 1);
  const int series = data[0] % 32;
  fuzz::until_stop([&] {
    const embedment_report::corrosion_chart c = embedment_report::read_corrosion_chart(series, fuzz::folder());
    fuzz::require_finite_all(c.ends, "alpha line end");
  });
  return 0;
}
