// Rules of the multiple-selection lists and of the tie-member and soil screens, without
// windows.
#pragma once

#include <string>
#include <vector>

namespace krq::screens {

// The select-all rule of a catalogue list whose row 0 is 全選択: the selection after the
// engineer toggled row `row` (the selection given already holds the toggle). Row 0 sets
// every row to its own state; another row cleared clears row 0; selecting every row does
// not select row 0.
std::vector<bool> apply_select_all(std::vector<bool> selection, int row);

// The row the engineer toggled: the one row whose state differs; -1 when none or more.
int toggled_row(const std::vector<bool>& before, const std::vector<bool>& after);

// The list layout of a tie kind: the frame caption and the column label; a kind other
// than 1, 2, 3 is laid out as 4.
struct TieLayout {
  int list;             // the tie list shown, 0..3
  const char* caption;  // of the frame
  const char* column;   // the column label
};
TieLayout tie_layout(int kind);

// ≫NEXT of the per-pile soil columns: the column after `shown` (a real holding a column
// index, rounded halves to even), back to 0 after the last pile row and never beyond the
// ten columns the project file keeps.
int next_pile_column(double shown, int pile_rows);
int shown_pile_column(double shown);  // rounded, kept within 0..10

// The label of a per-pile column: "第" + the column number right-aligned in 3 bytes + "列".
std::string pile_column_label(int column);

}  // namespace krq::screens
