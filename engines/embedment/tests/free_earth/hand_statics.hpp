// Hand statics of a wall loaded by straight-line pressure diagrams, as an engineer works
// them: resultants and moments about the tie by the integrals of p and p * z, and a root
// found by halving. Independent of the engine's triangles, rounding and Newton steps.
#pragma once

#include <algorithm>
#include <vector>

#include "krq/embedment/records.hpp"

namespace krq::embedment::test::statics {

// A pressure diagram of straight pieces: intensity p runs linearly from pa at depth a to
// pb at depth b.
struct Piece {
  double a, b, pa, pb;
};
using Profile = std::vector<Piece>;

inline double at(const Piece& s, double z) { return s.pa + (s.pb - s.pa) * (z - s.a) / (s.b - s.a); }

// Resultant of the profile from its top down to depth z: integral of p dz.
inline double force_to(const Profile& prof, double z) {
  double sum = 0;
  for (const auto& s : prof) {
    if (z <= s.a) break;
    const double b = std::min(z, s.b);
    sum += (s.pa + at(s, b)) / 2.0 * (b - s.a);
  }
  return sum;
}

// Moment about the tie (depth 0) of the profile down to depth z: integral of p * s ds.
inline double tie_moment_to(const Profile& prof, double z) {
  double sum = 0;
  for (const auto& s : prof) {
    if (z <= s.a) break;
    const double b = std::min(z, s.b);
    const double k = (s.pb - s.pa) / (s.b - s.a);
    const double c = s.pa - k * s.a;  // p(s) = c + k s
    sum += c * (b * b - s.a * s.a) / 2.0 + k * (b * b * b - s.a * s.a * s.a) / 3.0;
  }
  return sum;
}

// Root of g in [lo, hi] by halving (g changes sign there).
template <class G>
double solve(G g, double lo, double hi) {
  double glo = g(lo);
  for (int k = 0; k < 200; ++k) {
    const double mid = 0.5 * (lo + hi);
    const double gm = g(mid);
    if ((gm < 0) == (glo < 0)) {
      lo = mid;
      glo = gm;
    } else {
      hi = mid;
    }
  }
  return 0.5 * (lo + hi);
}

inline pressure_table table_of(const Profile& prof) {
  pressure_table t;
  for (const auto& s : prof) {
    pressure_row r;
    r.depth[0] = s.a;
    r.depth[1] = s.b;
    r.intensity[0] = s.pa;
    r.intensity[1] = s.pb;
    t.rows.push_back(r);
  }
  return t;
}

// The reaction load table as the earth-pressure engine hands it on: the net load rows
// down to the virtual seabed with each triangle's force, lever about the tie and moment.
inline load_table reaction_table_of(const Profile& net) {
  load_table t;
  for (const auto& s : net) {
    load_row r;
    const double h = s.b - s.a;
    r.depth[0] = s.a;
    r.depth[1] = s.b;
    r.intensity[0] = s.pa;
    r.intensity[1] = s.pb;
    r.kind = (s.pa > 0) + (s.pb > 0);
    r.force[0] = s.pa * h / 2;
    r.lever[0] = s.a + h / 3;
    r.moment[0] = r.force[0] * r.lever[0];
    r.force[1] = s.pb * h / 2;
    r.lever[1] = s.b - h / 3;
    r.moment[1] = r.force[1] * r.lever[1];
    t.totals[0] += r.force[0] + r.force[1];
    t.totals[3] += r.moment[0] + r.moment[1];
    t.rows.push_back(r);
  }
  t.totals[1] = t.totals[0];
  t.totals[4] = t.totals[3];
  return t;
}

}  // namespace krq::embedment::test::statics
