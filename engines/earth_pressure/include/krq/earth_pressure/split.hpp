// Where a failure plane drawn from the back edge of the deck slab meets the sheet pile:
// the land-side table is split there, and the split repeated until the level settles.
#pragma once

#include "krq/earth_pressure/records.hpp"

namespace krq::earth_pressure {

// Result of walking a plane down through the rows from the deck-bottom row.
struct plane_walk {
  int row = -1;       // row in which the plane reaches the sheet pile
  double d = 0.0;     // horizontal distance left at the top of that row
  double depth = 0.0; // depth below the row top where it reaches the sheet pile
};
// use_natural: the rows' natural failure angles, else their mean failure angles. Row −1
// when the plane passes the bottom of the table before it reaches the sheet pile.
plane_walk walk_failure_plane(const active_layer_table& table, int deck_bottom_row,
                              double distance, bool use_natural);

// The natural-plane level of a case in which no natural plane meets the sheet pile within
// the table (active method 2, or a plane below the soil described): it names no row.
inline constexpr double no_plane_level = -9999.0;

// Method 3: finds the natural-plane level on a copy of the working table and splits the
// working table there. Returns the natural-plane level (rounded to 2 decimals).
double natural_plane_split(int case_index, const active_layer_table& source,
                           const apparent_seismic_data& scratch, active_layer_table& destination,
                           land_row_indices& rows, apparent_seismic_data& active,
                           const doatsu_input& in);
// Methods 2 and 3: builds the final table split at the failure-plane level and sets the
// surcharge start row (and the natural-plane row from natural_level). A plane that meets
// the sheet pile at or below the bottom of the table splits nothing and leaves the
// surcharge start row −1: the back soil and the surcharge load no row.
void failure_plane_split(int case_index, const active_layer_table& source,
                         const apparent_seismic_data& scratch, active_layer_table& destination,
                         land_row_indices& rows, apparent_seismic_data& active,
                         double natural_level, const doatsu_input& in);

active_layer_table split_rows_at_level(const active_layer_table& source, double level,
                                       const doatsu_input& in);

// Intersection of segment P1P2 with segment Q1Q2: −1 parallel; else 0 plus 1 when the
// point is off the first segment, plus 2 when it is off the second.
int intersect_segments(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, double& x, double& y);
// The centroid of a triangle, each coordinate the mean of the vertices' rounded to 3
// decimals: where the reports number a triangular pressure area.
void triangle_centroid(const double xs[3], const double ys[3], double& x, double& y);

double segment_cross(double x1, double y1, double x2, double y2, double x3, double y3,
                     double x4, double y4);

}  // namespace krq::earth_pressure
