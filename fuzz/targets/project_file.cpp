// The project file in every layout the front end reads (the tag, or its absence, picks
// the layout), converted to SI units where Open converts it.
#include "fuzz_support.hpp"
#include "krq/core/project_file.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  static const core::ProjectData start;
  core::ProjectReadResult read =
      core::ReadProjectBytes(fuzz::as_text(data, size), "FUZZ.kq2", start);
  if (read.ok && core::NeedsConversionToSI(read.layoutState)) core::ConvertToSI(read.data);
  return 0;
}
