// The added-sheet-pile files: a project's *.KYT (Open), a file chosen for Import, and
// KOUYAITA.APD as the embedment engine reads it.
#include "fuzz_support.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/embedment/sections.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  const auto kyt = fuzz::put("FUZZ.KYT", data, size);
  core::AddedSheetPileFile file;
  (void)core::ReadAddedSheetPileFile(kyt, file);
  core::AddedSheetPileFile imported;
  (void)core::ReadImportedSheetPileFile(kyt, imported);
  core::SheetPileTable table;
  (void)core::LoadAddYaita(fuzz::folder(), "FUZZ", table);
  const auto apd = fuzz::put("KOUYAITA.APD", data, size);
  fuzz::until_stop([&] { (void)embedment::read_added_table(apd); });
  return 0;
}
