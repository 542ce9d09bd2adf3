/*
 * Plane vector helpers on raw coordinates: the dot and cross products of AB and CD feed the
 * perpendicular foot and the line intersection, whose return codes tell whether the result lies
 * within the segments.
 */
#include "krq/figures/plane_geometry.hpp"

#include <cmath>

namespace krq::figures {

double CalNaiseki(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                  double dy) {
  return (bx - ax) * (dx - cx) + (by - ay) * (dy - cy);
}

double CalGaiseki(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                  double dy) {
  return (bx - ax) * (dy - cy) - (by - ay) * (dx - cx);
}

// Returns -1 with fx and fy untouched if A and B coincide. For A(0,0), B(4,0), P(6,3), t is 24 /
// 16 = 1.5, giving foot (6,0) and code 1.
int CalAsi(double ax, double ay, double bx, double by, double px, double py, double& fx,
           double& fy) {
  const double dot = CalNaiseki(ax, ay, bx, by, ax, ay, px, py);
  const double l2 = (ax - bx) * (ax - bx) + (ay - by) * (ay - by);
  if (std::fabs(l2) < 1e-10) return -1;
  const double t = dot / l2;
  fx = (1 - t) * ax + t * bx;
  fy = (1 - t) * ay + t * by;
  return (t > 1 || t < 0) ? 1 : 0;
}

// Takes x before y, unlike std::atan2, and returns an angle in (-pi, pi]. A near-zero vector shows
// a warning and gives -100, outside that range.
double funAtn2(double x, double y, core::MessageSink& sink) {
  if (std::fabs(x) <= 0.001 && std::fabs(y) <= 0.001) {
    sink.show_message({kFigureWarningCaption, kAtn2WarningText, core::MessageIcon::warning});
    return -100;
  }
  double a;
  // The arc tangent of the smaller ratio keeps the result accurate near the axes.
  if (std::fabs(y) > std::fabs(x)) {
    a = kPi / 2 - std::atan(x / y);
    if (y < 0) a = a > 0 ? a - kPi : a + kPi;
  } else {
    a = std::atan(y / x);
    if (x < 0) a = a > 0 ? a - kPi : a + kPi;
  }
  return a;
}

int CalKoten(double ax, double ay, double bx, double by, double cx, double cy, double dx,
             double dy, double& qx, double& qy) {
  const double dab = CalGaiseki(ax, ay, bx, by, cx, cy, dx, dy);
  const double dcd = CalGaiseki(cx, cy, dx, dy, ax, ay, bx, by);
  const double nab = CalGaiseki(ax, ay, cx, cy, cx, cy, dx, dy);
  const double ncd = CalGaiseki(cx, cy, ax, ay, ax, ay, bx, by);
  // dcd is dab with the sign reversed, so this test covers both divisions; parallel lines return
  // -1.
  if (std::fabs(dab) < 1e-10) return -1;
  const double t = nab / dab;
  const double u = ncd / dcd;
  // The smaller parameter loses less to rounding.
  if (std::fabs(u) < std::fabs(t)) {
    qx = (1 - u) * cx + u * dx;
    qy = (1 - u) * cy + u * dy;
  } else {
    qx = (1 - t) * ax + t * bx;
    qy = (1 - t) * ay + t * by;
  }
  // Adds 1 when the crossing is outside AB and 2 when outside CD, so 3 means both.
  int result = 0;
  if (t < 0 || t > 1) result += 1;
  if (u < 0 || u > 1) result += 2;
  return result;
}

}  // namespace krq::figures
