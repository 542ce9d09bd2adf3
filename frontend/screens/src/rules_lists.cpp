/*
 * Rules for list selections, tie captions and pile columns, kept free of widgets so that pages
 * pass in plain values and apply the result. Column numbers are zero-based inside and one-based in
 * the label.
 */
#include "krq/screens/rules_lists.hpp"

#include <algorithm>
#include <cmath>

#include "krq/core/project_data.hpp"
#include "krq/core/text_helpers.hpp"

namespace krq::screens {

// Expects the selection after the click. Row 0 is the master row and copies its state to all;
// clearing another row clears row 0, but setting the last one does not set it.
std::vector<bool> apply_select_all(std::vector<bool> selection, int row) {
  if (selection.empty() || row < 0 || row >= static_cast<int>(selection.size())) return selection;
  if (row == 0) {
    const bool on = selection[0];
    std::fill(selection.begin(), selection.end(), on);
  } else if (!selection[static_cast<std::size_t>(row)]) {
    selection[0] = false;
  }
  return selection;
}

// -1 covers unequal sizes, no change, and more than one change.
int toggled_row(const std::vector<bool>& before, const std::vector<bool>& after) {
  if (before.size() != after.size()) return -1;
  int row = -1;
  for (std::size_t i = 0; i < before.size(); ++i) {
    if (before[i] == after[i]) continue;
    if (row >= 0) return -1;
    row = static_cast<int>(i);
  }
  return row;
}

TieLayout tie_layout(int kind) {
  switch (kind) {
    case 1: return {0, "タイロッド", " 径 "};
    case 2: return {1, "タイブル", "型番"};
    case 3: return {2, "タイケーブル", "型番"};
    default: return {3, "タイロープ", "型番"};
  }
}

int shown_pile_column(double shown) {
  const double r = std::nearbyint(shown);
  // Written as a negation so that NaN also ends at column 0.
  if (!(r >= 0)) return 0;
  return static_cast<int>(std::min(r, double(core::kStoredPerPileSoilTables - 1)));
}

int next_pile_column(double shown, int pile_rows) {
  const int next = shown_pile_column(shown) + 1;
  // With 3 piles the columns run 0, 1, 2 and back to 0; with none, last is -1 and the result stays
  // 0.
  const int last = std::min(pile_rows, core::kStoredPerPileSoilTables) - 1;
  return next > last ? 0 : next;
}

std::string pile_column_label(int column) {
  return "第" + core::AddSpace(std::to_string(column + 1), 3, 0) + "列";
}

}  // namespace krq::screens
