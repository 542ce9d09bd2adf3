// The viewer's page layout of a chapter (no window): the bytes as a chapter read by the
// report library, laid out with the forms and figures it names taken from the same folder.
#include "fuzz_support.hpp"
#include "krq/report/reader.hpp"
#include "krq/viewzov/layout.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const std::string_view bytes = fuzz::as_text(data, size);
  for (const char* name : {"CHKLST1.PFM", "SEKLST1.PFM", "FIG01.PZK"}) fuzz::put(name, bytes);
  std::vector<report::ChapterRecord> chapters{report::read_chapter(bytes, "FUZZ.PDT")};
  viewzov::Sources sources;
  sources.folder = fuzz::folder();
  (void)viewzov::lay_out_chapters(chapters, sources);
  return 0;
}
