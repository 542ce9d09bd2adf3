// The related blocks of a check level cut at the residual water level, their pieces,
// weights, seismic forces and lever arms about the check point, and the division lines
// between the pieces that the report draws.
#pragma once

#include <vector>

#include "krq/stability/records.hpp"

namespace krq::stability {

// Parts of the related blocks below the level (depth below the datum): weight choice 0
// takes the saturated unit weight, 1 the saturated minus the under-water one (buoyancy).
BlockPartList clip_parts_below(PointTable& pts, const std::vector<Block>& blocks,
                               const CheckLevel& level, double depth, int weight_choice);
// Parts above the level, with the unit weight in air.
BlockPartList clip_parts_above(PointTable& pts, const std::vector<Block>& blocks,
                               const CheckLevel& level, double depth);

// Weighs the parts of the level's related blocks (a block without a part is passed over).
int weigh_block_parts(PointTable& pts, const CheckLevel& level, const BlockPartList& parts,
                      double kh, WeightTable& table, DivisionLineList& lines);

// Appends one weight row per piece, arms about the check point (x0, y0).
void piece_geometry(double x0, double y0, const PointTable& pts, double unit_weight,
                    const PieceList& pieces, WeightTable& table);

// Interior division lines of one part.
void division_lines(PointTable& pts, const PieceList& pieces, const VertexRing& part,
                    DivisionLineList& work);

// Comb sort of the indices by their keys (keys are swapped with them); equal keys keep
// their order.
void comb_sort_by_key(std::vector<double>& keys, std::vector<int>& indices);

}  // namespace krq::stability
