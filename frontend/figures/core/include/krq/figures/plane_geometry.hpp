// Plane geometry on world coordinates (metres): dot and cross products, the foot of a
// perpendicular on a segment, the direction of a vector, and the crossing of two
// segments. Points are passed as separate X and Y values.
#pragma once

#include "krq/core/checks_message.hpp"

namespace krq::figures {

// π as the figures have always taken it; the outline walk and the seabed slope use it.
inline constexpr double kPi = 3.14159265358979;

// Caption of the figures' own warning box.
inline constexpr const char* kFigureWarningCaption = "ヌルダ";  // the application's title
inline constexpr const char* kAtn2WarningText = "in Function funAtn2 データが不正か座標が近すぎます";

// AB · CD.
double CalNaiseki(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                  double dy);
// AB × CD.
double CalGaiseki(double ax, double ay, double bx, double by, double cx, double cy, double dx,
                  double dy);

// Foot F of the perpendicular from P on the line AB: 0 when F lies on the segment (its
// ends included), 1 when beyond either end, -1 when AB is shorter than 1e-5 m (F then
// unchanged).
int CalAsi(double ax, double ay, double bx, double by, double px, double py, double& fx,
           double& fy);

// Direction of (x, y) in radians, in (-π, π]; -100 after a warning box when both
// components are 0.001 or less in size.
double funAtn2(double x, double y, core::MessageSink& sink);

// Crossing Q of the lines AB and CD: -1 for parallel lines or a degenerate segment (Q
// unchanged); otherwise 0, plus 1 when Q lies outside AB, plus 2 when outside CD.
int CalKoten(double ax, double ay, double bx, double by, double cx, double cy, double dx,
             double dy, double& qx, double& qy);

}  // namespace krq::figures
