// Rules of the front sheet-pile screen, without windows: the enable table of the
// calculation options, the sheet-pile types, the section list and Young's modulus.
#pragma once

#include <optional>
#include <vector>

#include "krq/core/project_data.hpp"

namespace krq::screens {

// The groups the calculation options govern: R moment range, V virtual seabed, L its
// normal-case level, Ls its seismic level, W the Rowe method, D the deflection-curve
// safety factor, Ds its seismic one. Empty: unchanged.
struct Gm4Effect {
  std::optional<bool> r, v, l, ls, w, d, ds;
};
struct Gm4State {
  bool range_to_virtual_seabed;  // opt_gm4(4)
  bool virtual_seabed_given;     // opt_gm4(13)
  bool free_earth_support;       // opt_gm4(0)
  bool rowe;                     // opt_gm4(6)
  bool two_cases;                // 検討ケース other than 常時のみ
};
Gm4Effect opt_gm4_effect(int option, const Gm4State& state);

// What choosing a sheet-pile type (opt_gm5 0..3) enables; other options change nothing.
struct Gm5Effect {
  bool u_type = false;          // Ｕ型矢板形式
  bool added_reduction = false; // 追加鋼矢板の低減率 and inner tab 2
  bool corroded_section = false;  // 有効桁数 and the 算出方法 frame
  bool pipe_tab = false;        // inner tab 3
};
std::optional<Gm5Effect> opt_gm5_effect(int option);

// The rows of the section list: the table slot each row shows (entries with a positive
// number, in table order).
std::vector<int> section_list_slots(const core::SheetPileTable& table);

// The rows to select for the stored numbers: for each standard number the first standard
// entry carrying it, for each added number the first added entry carrying it.
std::vector<bool> selected_section_rows(const core::SheetPileTable& table, const core::FrontSheetPile& pile);

// The section lists from the selected rows, in list order: a row stands for the entry it
// shows.
void store_section_rows(const core::SheetPileTable& table, const std::vector<bool>& selected,
                        core::FrontSheetPile& pile);

// Drops from the added selection the numbers that no added section with a positive number
// carries any more (after the added sections were edited).
void drop_missing_added_numbers(const core::SheetPileTable& table, core::FrontSheetPile& pile);

// Young's modulus with a power of ten folded in: value x 10^power to 15 significant
// digits (2.05 x 10^2 gives 205 exactly).
double fold_power_of_ten(double value, double power);

}  // namespace krq::screens
