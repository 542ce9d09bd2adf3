// The fill and read-back procedures of the input grids: each lays its grid out, writes
// one row per table row and reads the cells back into the table, dropping the rows that
// fail its emptiness test and packing the others to the front.
#pragma once

#include "krq/core/project_data.hpp"
#include "krq/screens/input_grid.hpp"

namespace krq::win {

// その他外力 of one case (0 常時, 1 地震時): three data rows, more when an older table
// holds more (at most six).
void FillExtForceGrid(InputGrid& grid, int case_index, const core::ExternalForceTable& table);
void ReadExtForceGrid(InputGrid& grid, int case_index, core::ExternalForceTable& table);

}  // namespace krq::win
