// The report library's reader of chapters (*.PDT), figures (*.PZK) and generated forms
// (*.PFM), and its check of a chapter with what it names.
#include "fuzz_support.hpp"
#include "krq/report/reader.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const std::string_view bytes = fuzz::as_text(data, size);
  (void)report::read_chapter(bytes, "FUZZ.PDT");
  (void)report::read_figure(bytes, "FUZZ.PZK");
  (void)report::read_generated_form(bytes, "CHKLST1.PFM");
  // The same bytes as the chapter, a figure and a generated form it may name.
  for (const char* name : {"FUZZ.PDT", "CHKLST1.PFM", "SEKLST1.PFM", "FIG01.PZK"}) {
    fuzz::put(name, bytes);
  }
  (void)report::check(fuzz::folder() / "FUZZ.PDT");
  return 0;
}
