// Allowable stresses, Young's modulus, the corrosion allowances of the two faces and the
// section of a candidate after corrosion.
#pragma once

#include "krq/embedment/records.hpp"

namespace krq::embedment {

// Allowable stresses (normal, seismic, third) into the decision: the given values when
// above 0, else the basic stress of the steel grade and kind, and 1.5 times it.
void allowable_stresses(const neire_settings& settings, section_decision& decision);

// E = mantissa x 10^exponent (kN/mm2); 200 when no mantissa is given. Returns E.
double youngs_modulus(const neire_settings& settings, section_decision& decision);

// Corrosion allowances t1 >= t2 of both sets, the swap flags and the corrosion state.
void corrosion_amounts(const neire_settings& settings, const candidate_section& candidate,
                       section_decision& decision);

// The results of one corrosion set.
struct corroded_values {
  double z = 0, z_unrounded = 0, i = 0, ei = 0, ratio = 0, area = 0, t_ratio = 0;
};

// A steel sheet pile (standard or added) after corrosion t1 >= t2 (mm). Returns 1 when
// the section is gone (Z rounds to nothing), else 0.
int sheet_pile_corroded_section(const neire_settings& settings,
                                const candidate_section& candidate, double t1, double t2,
                                double e, corroded_values& out);

// A steel-pipe sheet pile of diameter and thickness (mm) with corrosion a1 on one face and
// a2 on the other (mm): per metre of wall when per_metre, else one pipe. given_i and
// given_z (per metre) are kept when there is no corrosion and they are above 0.001.
struct pipe_values {
  double pitch = 0;  // cm
  double i = 0, z = 0, area = 0, ei = 0, t_ratio = 0;
};
int pipe_section(double diameter, double thickness, double a1, double a2, double joint,
                 bool per_metre, double given_i, double given_z, double e, pipe_values& out);
// The uncorroded single pipe: I = pi (d^4 - c^4) / 64, Z = 2 I / d, ring area.
pipe_values bare_pipe(double diameter, double thickness);

// The candidate after corrosion, both sets, into the candidate row (and the t2/t1 ratios
// into the decision). Returns 1 when either set's section is gone, else 0.
int corroded_section(const neire_settings& settings, candidate_section& candidate, double e,
                     section_decision& decision);

// The question for the chosen section when the corrosion lies outside its table's range.
// Returns 1 after Yes, 0 when nothing is asked; No ends the engine.
int corrosion_question(const neire_settings& settings, const candidate_section& candidate,
                       const section_decision& decision);

}  // namespace krq::embedment
