/*
 * Picks safety factors: a given value of 0.001 or more is used, otherwise a default applies.
 */
#include "krq/embedment/safety_factors.hpp"

namespace krq::embedment {

double fes_factor(double given, int soil_class, int c) {
  if (given >= 0.001) return given;
  if (soil_class == 1) return c == 0 ? 1.5 : 1.2;
  return 1.2;
}

double deflection_factor(double given) { return given >= 0.001 ? given : 1.2; }

}  // namespace krq::embedment
