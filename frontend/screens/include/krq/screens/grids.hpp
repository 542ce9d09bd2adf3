// The fill and read-back procedures of the input grids: each lays its grid out, writes
// one row per table row and reads the cells back into the table, dropping only the rows
// left wholly empty and packing the others to the front. A row that holds values is
// kept even when they cannot be calculated: the check before a run names it.
#pragma once

#include "krq/core/project_data.hpp"
#include "krq/screens/input_grid.hpp"

namespace krq::win {

// その他外力 of one case (0 常時, 1 地震時): three data rows, more when an older table
// holds more (at most six).
void FillExtForceGrid(InputGrid& grid, int case_index, const core::ExternalForceTable& table);
void ReadExtForceGrid(InputGrid& grid, int case_index, core::ExternalForceTable& table);

// The steel-pipe sheet piles: ten data rows, more when an older table holds more (at
// most seventeen).
void FillPipeSheetPileGrid(InputGrid& grid, const core::FrontSheetPile& pile);
void ReadPipeSheetPileGrid(InputGrid& grid, core::FrontSheetPile& pile);

// A soil table on soil grid 0 (主働側), 1 (受働側, columns 8 to 12 hidden but filled and
// read) or 2 (棚杭計算用): fifteen data rows, more for an older table (at most 21).
void FillSoilGrid(InputGrid& grid, const core::SoilLayerTable& table, int grid_index);
void ReadSoilGrid(InputGrid& grid, core::SoilLayerTable& table);

// The list texts of the grids' drop-down columns, in list order.
extern const char* const kJointTexts[6];          // codes 1, 4, 5, 2, 3, 0
extern const int kJointCodes[6];
extern const char* const kSoilKindTexts[2];       // 0 砂質土, 1 粘性土
extern const char* const kNegativeFrictionTexts[3];  // codes 1..3
extern const char* const kKMethodTexts[6];        // codes 1..6

}  // namespace krq::win
