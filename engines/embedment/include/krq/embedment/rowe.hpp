// Rowe's moment reduction for flexible sheet piles, and the stress check of a section.
#pragma once

#include "krq/embedment/records.hpp"

namespace krq::embedment {

// Copies a candidate (its second corrosion set as the section after corrosion) into the
// trial-section fields of the decision.
void section_data(const neire_settings& settings, const candidate_section& candidate,
                  section_decision& decision);

// Rowe's flexibility number rho = H^4 / EI (m^2 per MN, EI in MN*m2/m from E in kN/mm2
// and I in cm4/m), the similarity number omega and the factors on the tie reaction and
// the design moment for case c. Returns the reduced moment. A coefficient, height or
// moment of inertia that makes omega 0 ends the engine.
double rowe_reduction(const neire_settings& settings, int c, rowe_record& record,
                      double moment, double tie, double height, double e, double i0,
                      double i_corroded);

// The least embedment ratio of case c against the embedment given.
void rowe_embedment_check(int c, rowe_record& record, double embedment);

// Asks when a similarity number lies outside 500 .. 15000. Returns 1; No ends the engine.
int rowe_question(const neire_settings& settings, const rowe_record& record);

// Bending stresses of both cases against their allowable stresses: 0 when both pass.
// A section modulus of 0 ends the engine.
int stress_check(const neire_settings& settings, section_decision& decision);

}  // namespace krq::embedment
