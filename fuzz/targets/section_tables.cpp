// The sheet-pile section tables YAITA.D01-YAITA.D04 as the front end and the embedment
// engine read them (the same bytes in all four files).
#include "fuzz_support.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/embedment/sections.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  for (const char* name : embedment::standard_table_files) fuzz::put(name, data, size);
  std::vector<core::SheetPileSection> sections;
  (void)core::ReadStandardSections(fuzz::folder(), sections);
  fuzz::until_stop([&] {
    (void)embedment::read_section_table(fuzz::folder() / "YAITA.D01", "YAITA.D01");
  });
  return 0;
}
