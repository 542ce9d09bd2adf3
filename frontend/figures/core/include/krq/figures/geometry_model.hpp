// The operations that change the superstructure tables: segments, blocks with their
// traced outlines, check points with their related blocks and earth-pressure action
// points, and the point dialog's move, append and cascading deletion.
//
// Slot and id rules: a live entry has a positive id. A deleted segment, block or check
// point keeps its slot with the id -999; a deleted point keeps its slot with its id
// negated, so that its id stays taken until the project is saved and read back. A new
// segment or block takes the first deleted slot, else it is appended; points and check
// points are always appended. A new id is the smallest positive integer that no slot
// holds (points and blocks compare with the ids' absolute values). The operations change
// data and return slots; the editor draws.
#pragma once

#include <vector>

#include "krq/core/checks_message.hpp"
#include "krq/core/project_data.hpp"
#include "krq/figures/view.hpp"

namespace krq::figures {

// Adds a segment between two point slots; -1 (nothing changed) for a segment from a
// point to itself or a second segment between the same two points.
int AddSegment(core::SuperstructureGeometry& g, int start, int end);

// TraceOutline's refusals.
inline constexpr int kTraceNothing = -1;   // no segment within reach, or corners too close
inline constexpr int kTraceRefused = -2;   // a dead end, an endless walk or no area

// Walks the segments around (x, y), starting at the nearest live segment within the
// radius (m), always taking the segment that turns most to the right, and writes the
// corners (point slots) into outline: the number of entries, the last repeating the
// first, or kTraceNothing (after funAtn2's warning when two corners coincide), or
// kTraceRefused for a walk that reaches a dead end, runs more than 2 × (live segments) + 1
// entries without coming back, or closes around no area (below 1e-6 m2).
int TraceOutline(const core::SuperstructureGeometry& g, double x, double y, double radius,
                 std::vector<int>& outline, core::MessageSink& sink);

// Twice the signed area enclosed by the first n entries of an outline (positive when
// counter-clockwise in world coordinates).
double OutlineDoubleArea(const core::SuperstructureGeometry& g, const std::vector<int>& outline,
                         int n);

// The outline as the editor stores it: clockwise (a counter-clockwise trace is reversed),
// then rotated to start at its lowest corner, the leftmost of the corners within
// 0.00001 m of the lowest; the last entry repeats the first.
void StoreOrderOutline(const core::SuperstructureGeometry& g, std::vector<int>& outline, int n);

// Registers a block over the first n outline entries with its letter at (lx, ly); the
// unit weights 0 and no name. Returns the slot.
int AddBlock(core::SuperstructureGeometry& g, const std::vector<int>& outline, int n, double lx,
             double ly);

// Deletes a segment and every live block whose outline uses it (closing side included).
void DeleteSegment(core::SuperstructureGeometry& g, int segment);
// Deletes a block and removes it from the check points' related blocks.
void DeleteBlock(core::SuperstructureGeometry& g, int block);
void RemoveBlockFromCheckPoints(int block, core::SuperstructureGeometry& g);

// Appends a check point at a point slot: no related blocks, no action points, friction 0.
int AddCheckPoint(core::SuperstructureGeometry& g, int point);

// Replace a check point's related blocks or action points by the picked items (marker
// positive), in list order.
void SetRelatedBlocks(core::SuperstructureGeometry& g, int check, const std::vector<MarkedItem>& items);
void SetActionPoints(core::SuperstructureGeometry& g, int check, const std::vector<MarkedItem>& items);

// The editor's deletion of a check point: its id becomes -999 and every live check
// point with a greater id moves down by one, so the shown numbers close the gap.
void DeleteCheckPoint(core::SuperstructureGeometry& g, int check);

// Moves point slot s (0 or more) or appends a point (s negative); returns its slot.
int Set_Xy_Point(core::SuperstructureGeometry& g, int s, double x, double y);

// Deletes a point with its segments, the blocks with a corner on it (and their places in
// the related blocks), its places in the action-point lists and the check points at it.
// The other check points keep their ids.
void Del_Xy_Cascade(core::SuperstructureGeometry& g, int point);

}  // namespace krq::figures
