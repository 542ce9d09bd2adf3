// Rounding by JIS Z 8401 (rule A: a half goes to the even neighbour; rule B: a half goes
// up) and the small numeric helpers that several engines share.
#pragma once

#include <vector>

namespace krq::frame {

// Program-wide settings, set by each engine's input reader before first use.
void set_rounding_mode(int mode);  // 0: rule A; any other value: rule B
int rounding_mode();
void set_reference_level(double level);  // level (m) from which depths count downward
double reference_level();
void set_reference_depth(double z0);  // depth from which a depth-linear value grows

double round_decimal(double x, double n);
double int_power(double x, int n);
double depth_below_datum(double x);
double linear_in_depth(double a, double b, double z);

// Linear interpolation; coincident abscissas with ordinates more than 1e-6 apart end the
// engine with the program's error box.
int interpolate_linear(double x1, double y1, double x2, double y2, double x, double& y);

// Intersection of the line through (x1, y1) with direction t1 and the line through
// (x2, y2) with direction t2 (radians). Returns 0; parallel lines end the engine with an
// error box instead of giving a point at infinity.
int intersect_lines_by_angle(double x1, double y1, double t1, double x2, double y2, double t2,
                             double& x, double& y);

// Length and direction (in [0, 2π)) of the segment; both 0 for a segment under 0.00004.
int segment_length_angle(double x1, double y1, double x2, double y2, double& length,
                         double& angle);

// Gauss-Jordan inversion in place (row scaling, full pivoting) of the n × n matrix stored
// by rows. Returns 0, or -1 after the box "(ERROR)-ピボットが小さすぎます." when a pivot is
// below 10^-k or a row is all zero. The caller decides whether to end the engine.
int solve_linear_system(int n, std::vector<double>& matrix, int k);

}  // namespace krq::frame
