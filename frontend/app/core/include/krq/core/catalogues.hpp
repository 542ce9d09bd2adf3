// The member catalogues of the tie-member screen: the model numbers of the four tie
// kinds (TIRDD.DAT タイロッド, TIBL.DAT タイブル, TIKBL.DAT タイケーブル, TIROP.DAT
// タイロープ) and the wale channels (HROKS.DAT), read from the program folder at start-up,
// with their list texts and the selection coding that the project file and HIKAE.CAL
// share (select all as -1, otherwise the count and the 1-based entry positions).
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/core/project_data.hpp"
#include "krq/core/sheet_piles.hpp"

namespace krq::core {

inline constexpr int kCatalogueEntries = kCatalogueSlots - 1;  // 100 entries a catalogue

// Size of one wale channel as the catalogue gives it (mm).
struct WaleSize {
  double h = 0, b = 0, t1 = 0, t2 = 0;
  bool operator==(const WaleSize&) const = default;
};

// The loaded catalogues. Entry p (1-based) of a catalogue is element p - 1 here; list
// row p of its list box shows it, row 0 being the select-all row.
struct MemberCatalogue {
  std::array<std::vector<std::string>, kTieKinds> tieText;  // 32 characters each
  std::vector<WaleSize> waleSize;
  int tieCount(int kindIndex) const { return static_cast<int>(tieText.at(kindIndex).size()); }
  int waleCount() const { return static_cast<int>(waleSize.size()); }
};

// The catalogue file of a tie kind 1..4 (empty text for another kind).
std::string TieCatalogueFile(int kind);

// Loads the catalogue of tie kind 1 (タイロッド) .. 4 (タイロープ) from folder into slot
// kind - 1. Another kind does nothing. A missing or damaged file, or more than 100
// entries, leaves that catalogue empty and says so, naming the file.
LibraryResult LoadTaiZai(int kind, const std::filesystem::path& folder, MemberCatalogue& catalogue);

// Loads the wale catalogue HROKS.DAT; on failure the wale catalogue is empty.
LibraryResult LoadHroks(const std::filesystem::path& folder, MemberCatalogue& catalogue);

// The rows of a tie kind's list box (kind index 0..3): "    全選択", then the entries.
std::vector<std::string> TieListRows(const MemberCatalogue& catalogue, int kindIndex);

// The rows of the wale list box: the select-all row, then H, B, t1, t2 as "0.0", each
// right-aligned in 10 bytes.
std::vector<std::string> WaleListRows(const MemberCatalogue& catalogue);

// The select-all row texts.
inline constexpr std::string_view kTieSelectAllRow = "    全選択";
inline constexpr std::string_view kWaleSelectAllRow = "                 全 選 択";

// Copies the entry counts into the project's selection record.
void CopyCatalogueCounts(const MemberCatalogue& catalogue, MemberCatalogueSelection& selection);

// The selection as written: {-1} when the select-all flag (slot 0) is set, otherwise the
// number m of selected entries among 1..count followed by their positions, ascending.
std::vector<int> EncodeSelection(const std::array<int, kCatalogueSlots>& flags, int count);

// The selection as read back: n < 0 sets the flags of slots 0..count; otherwise they are
// cleared and each position within 1..count is set (others are ignored). Slots above
// count keep their flags.
void DecodeSelection(int n, const std::vector<int>& positions, int count,
                     std::array<int, kCatalogueSlots>& flags);

}  // namespace krq::core
