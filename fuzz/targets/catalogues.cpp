// The member catalogues (TIRDD.DAT, TIBL.DAT, TIKBL.DAT, TIROP.DAT, HROKS.DAT): the same
// bytes as every catalogue, read by the front end, the tie-member engine and the checklist.
#include "fuzz_support.hpp"
#include "krq/checklist/pages.hpp"
#include "krq/core/catalogues.hpp"
#include "krq/tie_member/sizing.hpp"

using namespace krq;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::begin();
  for (const char* name : {"TIRDD.DAT", "TIBL.DAT", "TIKBL.DAT", "TIROP.DAT", "HROKS.DAT"}) {
    fuzz::put(name, data, size);
  }
  core::MemberCatalogue catalogue;
  for (int kind = 1; kind <= 4; ++kind) (void)core::LoadTaiZai(kind, fuzz::folder(), catalogue);
  (void)core::LoadHroks(fuzz::folder(), catalogue);
  for (const auto& w : catalogue.waleSize) {
    for (double v : {w.h, w.b, w.t1, w.t2}) fuzz::require_finite(v, "wale size");
  }
  fuzz::until_stop([&] { (void)tie_member::read_tie_rod_catalogue(fuzz::folder()); });
  for (int kind = 2; kind <= 4; ++kind) {
    fuzz::until_stop([&] { (void)tie_member::read_other_tie_catalogue(fuzz::folder(), kind); });
  }
  fuzz::until_stop([&] { (void)tie_member::read_wale_catalogue(fuzz::folder()); });
  for (int kind = 0; kind <= 4; ++kind) {
    fuzz::until_stop([&] { (void)checklist::read_catalogue_texts(kind, fuzz::folder()); });
  }
  return 0;
}
