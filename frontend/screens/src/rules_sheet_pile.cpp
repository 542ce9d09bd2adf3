/*
 * Decides which sheet-pile controls an option enables, and converts section choices between list
 * rows and the numbers stored in the project. Reading and storing a selection both go through
 * section_list_slots, so row n means the same section in each direction as long as the table is
 * unchanged. Standard and added sections are kept in separate number arrays with their own counts.
 */
#include "krq/screens/rules_sheet_pile.hpp"

#include <cmath>

#include "krq/core/number_text.hpp"

namespace krq::screens {

// Computes the enable states from the option and the current state without changing either. A
// field that a case does not assign keeps the default of Gm4Effect.
Gm4Effect opt_gm4_effect(int option, const Gm4State& s) {
  Gm4Effect e;
  // The level boxes of a given virtual seabed, as options 0, 4 and 13 set them.
  auto given_levels = [&] {
    e.l = true;
    e.ls = s.two_cases;
  };
  switch (option) {
    case 0:
      e.r = true;
      e.w = e.d = e.ds = false;
      if (s.range_to_virtual_seabed) {
        e.v = true;
        // With no virtual seabed given, l and ls are not assigned here, while the else branch
        // below turns them off.
        if (s.virtual_seabed_given) given_levels();
      } else {
        e.v = e.l = e.ls = false;
      }
      break;
    case 1:
      e.r = e.v = e.l = e.ls = e.w = false;
      e.d = true;
      e.ds = s.two_cases;
      break;
    case 6:
      e.r = e.v = e.l = e.ls = e.d = e.ds = false;
      e.w = true;
      break;
    case 4:
      e.v = s.free_earth_support || s.rowe;
      if (s.virtual_seabed_given) given_levels();
      break;
    case 5: e.v = e.l = e.ls = false; break;
    case 12: e.l = e.ls = false; break;
    case 13:
      if (s.range_to_virtual_seabed) {
        given_levels();
      } else {
        e.l = e.ls = false;
      }
      break;
    default: break;
  }
  return e;
}

std::optional<Gm5Effect> opt_gm5_effect(int option) {
  // Options outside 0 to 3 have no effect to report, which differs from an effect with everything
  // off.
  if (option < 0 || option > 3) return std::nullopt;
  Gm5Effect e;
  e.u_type = option == 0;
  e.added_reduction = option == 2;
  e.corroded_section = option <= 2;
  e.pipe_tab = option == 3;
  return e;
}

// Maps list rows to table indexes. Entries without a positive number are skipped, so with index 1
// blank, row 1 is table index 2.
std::vector<int> section_list_slots(const core::SheetPileTable& table) {
  std::vector<int> slots;
  for (int i = 0; i < table.count(); ++i) {
    if (table.sections[static_cast<std::size_t>(i)].number > 0) slots.push_back(i);
  }
  return slots;
}

std::vector<bool> selected_section_rows(const core::SheetPileTable& table, const core::FrontSheetPile& pile) {
  const std::vector<int> slots = section_list_slots(table);
  std::vector<bool> selected(slots.size(), false);
  auto select = [&](int number, int added) {
    for (std::size_t row = 0; row < slots.size(); ++row) {
      const core::SheetPileSection& s = table.sections[static_cast<std::size_t>(slots[row])];
      // The number alone is not enough: a standard and an added section may carry the same one.
      // The flags are compared as zero or non-zero.
      if (s.number == number && (s.added != 0) == (added != 0)) {
        selected[row] = true;
        // One stored number selects one row, the first match; a number missing from the table
        // selects nothing.
        return;
      }
    }
  };
  for (int k = 0; k < pile.standardCount && k < core::kSectionSlots; ++k) select(pile.standardNumbers[static_cast<std::size_t>(k)], 0);
  for (int k = 0; k < pile.addedCount && k < core::kSectionSlots; ++k) select(pile.addedNumbers[static_cast<std::size_t>(k)], 1);
  return selected;
}

void store_section_rows(const core::SheetPileTable& table, const std::vector<bool>& selected,
                        core::FrontSheetPile& pile) {
  const std::vector<int> slots = section_list_slots(table);
  // Both arrays are cleared first, so a shorter selection leaves no old numbers behind the new
  // counts.
  pile.standardCount = pile.addedCount = 0;
  pile.standardNumbers.fill(0);
  pile.addedNumbers.fill(0);
  for (std::size_t row = 0; row < slots.size() && row < selected.size(); ++row) {
    if (!selected[row]) continue;
    const core::SheetPileSection& s = table.sections[static_cast<std::size_t>(slots[row])];
    if (s.added != 0) {
      // Selections beyond kSectionSlots of a kind are dropped, and the count stops at the array
      // size.
      if (pile.addedCount < core::kSectionSlots) pile.addedNumbers[static_cast<std::size_t>(pile.addedCount++)] = s.number;
    } else {
      if (pile.standardCount < core::kSectionSlots) pile.standardNumbers[static_cast<std::size_t>(pile.standardCount++)] = s.number;
    }
  }
}

void drop_missing_added_numbers(const core::SheetPileTable& table, core::FrontSheetPile& pile) {
  auto carried = [&](int number) {
    for (const core::SheetPileSection& s : table.sections) {
      if (s.added != 0 && s.number > 0 && s.number == number) return true;
    }
    return false;
  };
  // Compacts in place: kept never passes k, so no unread number is overwritten. If 8 is gone from
  // the table, {5, 8, 9} becomes {5, 9, 0} with a count of 2.
  int kept = 0;
  for (int k = 0; k < pile.addedCount && k < core::kSectionSlots; ++k) {
    const int n = pile.addedNumbers[static_cast<std::size_t>(k)];
    if (carried(n)) pile.addedNumbers[static_cast<std::size_t>(kept++)] = n;
  }
  for (int k = kept; k < core::kSectionSlots; ++k) pile.addedNumbers[static_cast<std::size_t>(k)] = 0;
  pile.addedCount = kept;
}

double fold_power_of_ten(double value, double power) {
  // Power 0 returns the value untouched; any other power sends the product through text and back,
  // so 1.5 with power 3 is formatted as 1500 and read again.
  if (power == 0) return value;
  return core::ReadNumber(core::FormatGeneral(value * std::pow(10.0, power)));
}

}  // namespace krq::screens
