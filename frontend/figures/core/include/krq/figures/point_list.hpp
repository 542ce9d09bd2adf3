// The rows of the point dialog's list and the rules of its three dialogs' values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "krq/core/project_data.hpp"

namespace krq::figures {

// One row of the point list: the row number in 3 bytes, X and Y "0.00" in 12 bytes each,
// all right-aligned.
std::string Make_Xy_List(int number, double x, double y);
// The X and Y texts of a row (columns 4-15 and 16-27, without blanks).
void Split_Xy_List(std::string_view row, std::string& x, std::string& y);

// Slot of the live point with this ordinal (1 for the first live point), or -1.
int LivePointSlot(const core::SuperstructureGeometry& g, int ordinal);

// The name a block is stored under: without blanks at both ends.
std::string BlockNameOf(std::string_view text);
// The slot of another live block (not `except`) that bears the name, letter case
// ignored, or -1.
int DuplicateBlockName(const core::SuperstructureGeometry& g, std::string_view name, int except);

}  // namespace krq::figures
