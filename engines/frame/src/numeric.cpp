/*
 * Rounds, raises to powers, interpolates, intersects lines and inverts matrices. Rounding and the
 * depth helpers read file-wide settings that start at zero, so their setters must run first.
 * Interpolation and line intersection end the engine through fail(), while the matrix routine
 * shows a box and returns -1, which its caller must check.
 */
#include "krq/frame/numeric.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "krq/frame/engine.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::frame {

namespace {
// 0 sends a tie to the even neighbour; other values send it away from zero.
int g_rounding_mode = 0;
double g_reference_level = 0.0;
double g_reference_depth = 0.0;
}  // namespace

void set_rounding_mode(int mode) { g_rounding_mode = mode; }
int rounding_mode() { return g_rounding_mode; }
void set_reference_level(double level) { g_reference_level = level; }
double reference_level() { return g_reference_level; }
void set_reference_depth(double z0) { g_reference_depth = z0; }

double round_decimal(double x, double n) {
  if (x == 0.0) return 0.0;
  const double sign = x < 0.0 ? -1.0 : 1.0;
  const double scale = std::pow(10.0, n);
  const double v = std::fabs(x) * scale;
  // A relative epsilon lifts values that sit a hair under a half through binary
  // representation (1.005 is stored as 1.00499999...).
  const double t = std::trunc(std::log10(v));
  // eps grows with v: 1.005 with n = 2 gives v near 100.5, t = 2 and eps = 1e-12, enough to reach
  // 101 and return 1.01 outside mode 0.
  const double eps = 1.0 / std::pow(10.0, 14.0 - t);
  double r;
  if (g_rounding_mode == 0) {
    const double f = std::floor(v + eps);
    const double d = v - f;
    // A fraction within 0.0001 of a half is a tie: with n = 0, 2.5 gives 2 and 3.5 gives 4.
    if (d > 0.4999 && d < 0.5001) {
      // Parity from the real itself, so that values beyond the integer range are safe.
      r = std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
    } else {
      r = std::floor(v + 0.5 + eps);
    }
  } else {
    r = std::floor(v + 0.5 + eps);
  }
  return sign * r / scale;
}

double int_power(double x, int n) {
  double result = 1.0;
  double factor = x;
  // Widened before the sign change, because -INT_MIN does not fit an int.
  long long m = n < 0 ? -static_cast<long long>(n) : n;
  while (m != 0) {
    if (m & 1) result *= factor;
    m /= 2;
    if (m != 0) factor *= factor;
  }
  return n < 0 ? 1.0 / result : result;
}

double depth_below_datum(double x) { return g_reference_level - x; }

double linear_in_depth(double a, double b, double z) { return a + b * (z - g_reference_depth); }

// Coinciding x values give y1 when both y values agree within 1e-6; otherwise fail() throws and y
// is left unchanged.
int interpolate_linear(double x1, double y1, double x2, double y2, double x, double& y) {
  if (std::fabs(x2 - x1) >= 1e-15) {
    y = y1 + (x - x1) * (y2 - y1) / (x2 - x1);
  } else if (std::fabs(y1 - y2) <= 1e-6) {
    y = y1;
  } else {
    fail("(ERROR)-一次補間の計算で\n" +
         platform::c_format("x1 = %f  y1 = %f  なので計算できません.\n", x1, y1) +
         platform::c_format("x2 = %f  y2 = %f\n\n", x2, y2));
  }
  return 0;
}

int intersect_lines_by_angle(double x1, double y1, double t1, double x2, double y2, double t2,
                             double& x, double& y) {
  // Each line becomes a*x + b*y + c = 0. A steep one, with |cos| at most 0.17, divides by its sine
  // instead, since its cosine may be near zero.
  auto coefficients = [](double xi, double yi, double ti, double& a, double& b, double& c) {
    if (std::fabs(std::cos(ti)) > 0.17) {
      a = -std::sin(ti) / std::cos(ti);
      b = 1.0;
      c = -a * xi - yi;
    } else {
      a = -1.0;
      b = std::cos(ti) / std::sin(ti);
      c = xi - b * yi;
    }
  };
  double a1, b1, c1, a2, b2, c2;
  coefficients(x1, y1, t1, a1, b1, c1);
  coefficients(x2, y2, t2, a2, b2, c2);
  const double d = a1 * b2 - a2 * b1;
  if (std::fabs(d) < 1e-12) {
    fail("(ERROR)-二直線が平行なので交点が計算できません.\n" +
         platform::c_format("(%f, %f) 方向 %f  (%f, %f) 方向 %f", x1, y1, t1, x2, y2, t2));
  }
  // Cramer's rule: lines through (0, 0) at 45 degrees and (2, 0) at 135 degrees give d = -2 and
  // meet at (1, 1).
  x = (c2 * b1 - c1 * b2) / d;
  y = (a2 * c1 - a1 * c2) / d;
  return 0;
}

int segment_length_angle(double x1, double y1, double x2, double y2, double& length,
                         double& angle) {
  const double dx = x2 - x1;
  const double dy = y2 - y1;
  if (std::fabs(dx) + std::fabs(dy) < 0.00004) {
    length = 0.0;
    angle = 0.0;
    return 0;
  }
  length = std::sqrt(dx * dx + dy * dy);
  angle = std::atan2(dy, dx);
  // atan2 gives -pi to pi; a segment pointing straight down, at -pi/2, becomes 3*pi/2.
  if (angle < 0.0) angle += 2.0 * M_PI;
  return 0;
}

// Replaces the n by n matrix, stored row by row in a, with its inverse by Gauss-Jordan elimination
// with full pivoting; no right-hand side is involved. After -1 the matrix may be partly
// overwritten.
int solve_linear_system(int n, std::vector<double>& a, int k) {
  const auto N = static_cast<size_t>(n);
  auto at = [&](size_t r, size_t c) -> double& { return a[r * N + c]; };
  std::vector<double> work(N);
  std::vector<size_t> row_order(N), column_order(N);
  const double tolerance = int_power(10.0, -k);
  const char* pivot_text = "(ERROR)-ピボットが小さすぎます.";

  for (size_t i = 0; i < N; ++i) {
    row_order[i] = column_order[i] = i;
    double m = 0.0;
    for (size_t j = 0; j < N; ++j) m = std::max(m, std::fabs(at(i, j)));
    if (m == 0.0) {
      // A row of zeros: the matrix is singular, and scaling it would divide by zero.
      error_box(pivot_text);
      return -1;
    }
    // With the largest entry of each row scaled to 1, one tolerance of 10^-k can judge rows of any
    // magnitude.
    for (size_t j = 0; j < N; ++j) at(i, j) /= m;
    work[i] = 1.0 / m;
  }

  for (size_t s = 0; s < N; ++s) {
    size_t pr = s, pc = s;
    double best = 0.0;
    for (size_t r = s; r < N; ++r) {
      for (size_t c = s; c < N; ++c) {
        if (std::fabs(at(r, c)) > best) {
          best = std::fabs(at(r, c));
          pr = r;
          pc = c;
        }
      }
    }
    if (best < tolerance) {
      error_box(pivot_text);
      return -1;
    }
    if (pr != s) {
      for (size_t c = 0; c < N; ++c) std::swap(at(s, c), at(pr, c));
      std::swap(work[s], work[pr]);
      std::swap(row_order[s], row_order[pr]);
    }
    if (pc != s) {
      for (size_t r = 0; r < N; ++r) std::swap(at(r, s), at(r, pc));
      std::swap(column_order[s], column_order[pc]);
    }
    const double p = at(s, s);
    // Starting the inverse column with the row's scale factor instead of 1 undoes the scaling: a
    // single entry 4 has pivot 1 and work 0.25, its inverse.
    at(s, s) = work[s];
    for (size_t c = 0; c < N; ++c) at(s, c) /= p;
    for (size_t r = 0; r < N; ++r) {
      if (r == s) continue;
      const double f = at(r, s);
      at(r, s) = 0.0;
      if (f != 0.0) {
        for (size_t c = 0; c < N; ++c) at(r, c) -= f * at(s, c);
      }
    }
  }

  // Undo the exchanges: columns follow the row exchanges, rows the column exchanges.
  std::vector<double> tmp(a);
  for (size_t j = 0; j < N; ++j) {
    for (size_t r = 0; r < N; ++r) a[r * N + row_order[j]] = tmp[r * N + j];
  }
  tmp = a;
  for (size_t i = 0; i < N; ++i) {
    for (size_t c = 0; c < N; ++c) a[column_order[i] * N + c] = tmp[i * N + c];
  }
  return 0;
}

}  // namespace krq::frame
