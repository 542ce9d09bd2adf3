// Decomposition of a block outline into rectangles and triangles, worked from the top
// down, and the small plane operations that the weighing shares.
#pragma once

#include <string>
#include <utility>

#include "krq/stability/records.hpp"

namespace krq::stability {

// The first point within 0.000001 of (x, y) in both coordinates, else a new point.
int add_point(PointTable& pts, double x, double y);

// A copy of the ring with (x, y) after the vertex key: the new point first, then the vertex
// after key and on around, ending with key. A key not on the ring puts the point after the
// ring's first vertex. Returns the point number.
int insert_point_after(PointTable& pts, const VertexRing& ring, VertexRing& out, double x,
                       double y, int key);

// The ring from k1, skipping up to k2, on to the vertex before k1. True when exactly three
// vertices remain (out then holds them); out is empty whenever fewer than four remain.
bool cut_ring(int k1, int k2, const VertexRing& ring, VertexRing& out, VertexRing* three = nullptr);

// The ring without its collinear vertices; returns the position of the top vertex in out.
int corners_and_top(const PointTable& pts, const VertexRing& ring, VertexRing& out);

// Whether the vertical through a slab corner is free of the outline down to a level:
// 0 blocked, 1 the corner meets the next edge, 2 the corner is free inside.
int column_is_clear(const PointTable& pts, const VertexRing& ring, int a, int b, int side,
                    bool second_stage);

void push_triangle(PieceList& list, int p1, int p2, int p3);
void push_rectangle(PieceList& list, int p1, int p2, int p3, int p4);

// One step: cuts the top slab of ring into pieces; rest is the remaining outline.
void cut_top_slab(PointTable& pts, const VertexRing& ring, PieceList& list, VertexRing& rest);

// Decomposes one outline (listed either way round) into pieces. The pieces must cover the
// outline's area; otherwise the engine ends with an error naming the block.
int triangulate_block(PointTable& pts, const VertexRing& outline, PieceList& list,
                      const std::string& block_name);

// Signed area by the shoelace formula (positive counter-clockwise, y upward).
double signed_area(const PointTable& pts, const VertexRing& ring);
// Area of one piece from its corners.
double piece_area(const PointTable& pts, const Piece& piece);

std::pair<double, double> length_and_angle(double x1, double y1, double x2, double y2);
std::pair<double, double> rotate_translate(double x0, double y0, double u, double v, double t);
std::pair<double, double> to_axis_frame(double x0, double y0, double t, double x, double y);

}  // namespace krq::stability
