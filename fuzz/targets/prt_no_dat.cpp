// PRT_NO.DAT, the number of the last chapter of the printed report.
#include "fuzz_support.hpp"
#include "krq/report/report_number.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  fuzz::put(report::report_number_file, data, size);
  fuzz::until_stop([&] { (void)report::read_report_number(fuzz::folder()); });
  return 0;
}
