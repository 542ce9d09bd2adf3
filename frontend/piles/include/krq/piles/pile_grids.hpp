// The steel-pipe pile grids of the pile-conditions screen: one table of 25 columns per
// pile (the pile row with its joint sizes and bearing inputs) in three grids that show
// different columns of it.
#pragma once

#include <vector>

#include "krq/core/project_data.hpp"
#include "krq/screens/input_grid.hpp"

namespace krq::win {

// Lays the grid out by its index and the codes the options show (0 where none is
// selected) and fills it from the pile rows. Data row k of the grid is pile slot k - 1.
// row_slot receives, per data row, the pile slot the row came from (-1 for an empty
// row): values that no grid carries move with their pile when the rows close up.
void FillPileGrid(InputGrid& grid, int grid_index, int calc_method, int installation, int bored_tip,
                  const core::PileConditions& piles, std::vector<int>& row_slot);

// Reads the grid back: a row is a pile when its 杭長, 杭径 and 厚さ1 are each at least
// 0.001; the piles taken close up into slots 0, 1, ... in grid order. row_slot (from the
// fill) is updated to the slots the rows now hold.
void ReadPileGrid(InputGrid& grid, std::vector<int>& row_slot, core::PileConditions& piles);

}  // namespace krq::win
