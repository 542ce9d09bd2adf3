// Embedment by the deflection-curve method. The sheet pile is a beam held at the tie
// (depth 0) and at a lower point; the lower point goes down in 1 m steps until the angle of
// the deflection curve there changes sign, and the zero of the angle, refined by halving,
// is the point below which the pile is taken as fixed. The required embedment is F times
// the depth of that zero below the design seabed. The moments of the beam then follow at
// 0.5 m steps, with the maximum at a zero of the shear and the first zero of the moment
// below it.
//
// Stiffness does not enter: the angle is EI times the angle, so only its sign and zero
// matter.
#pragma once

#include <vector>

#include "krq/embedment/records.hpp"

namespace krq::embedment {

// The deflection-curve embedment of one case. Points 0 .. n - 1 are the 1 m points down to
// the sign change of the angle; point n is the refined zero. Every vector holds n + 1
// entries.
struct deflection_record {
  int point_count = 0;                // n
  std::vector<double> point_depth;    // depth of each point
  std::vector<double> angle;          // EI times the angle at the lower end of that beam
  std::vector<double> point_tie;      // tie reaction of that beam
  std::vector<double> point_support;  // reaction at its lower end
  double seabed_level = 0;
  double zero_level = 0;              // level of the zero of the angle, 3 decimals
  double required_embedment = 0;      // F times the depth of the zero below the seabed
  // Sheet-pile top level, seabed level, required embedment, required length, rounded length.
  double length_calc[5] = {0, 0, 0, 0, 0};
  // Sheet-pile top level, design length, tip level.
  double tip_calc[3] = {0, 0, 0};
};

// The settings the method needs from NEIRE.CAL.
struct deflection_inputs {
  double factor = 1.2;               // safety factor F of the case
  double seabed_level = 0;           // design seabed level (m)
  double sheet_pile_top_level = 0;   // m
  double embedment_step = 0;         // lengths are rounded up to multiples of it (m)
};

// C := L down to depth z (the row holding z cut there, its bottom intensity interpolated).
// hint is the row to start from, kept between calls whose depths grow; -1 starts at row 0.
void cut_load_table(const load_table& source, double z, int& hint, load_table& cut);

// EI times the angle at the lower end of the simply supported beam from depth 0 to the
// bottom of the last row, under the rows' distributed loads and point forces (three-point
// Gauss-Legendre per row; rows above depth 0 act on the overhang).
double deflection_angle(const load_table& table);

// The embedment of one case: fills the record and leaves `cut` holding `loads` cut at the
// zero of the angle, with its tie and support reactions.
int deflection_embedment(const deflection_inputs& inputs, const load_table& loads,
                         load_table& cut, deflection_record& record);

// Moments and shears along `cut` at 0.5 m steps, the maximum moment at a zero of the shear
// (the engineer chooses through the choice program when there are several) and the first
// zero of the moment below it.
int deflection_moments(int case_index, load_table& cut, moment_diagram& diagram);

}  // namespace krq::embedment
