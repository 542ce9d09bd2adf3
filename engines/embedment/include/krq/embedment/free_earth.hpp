// Embedment by the free-earth-support method: the depth below the seabed at which the
// moment about the tie (depth 0) of the passive pressure equals F times the moment of the
// active pressure, water pressure and other forces.
#pragma once

#include "krq/embedment/records.hpp"

namespace krq::embedment {

struct moment_sums {
  double moment = 0;  // about depth 0
  double force = 0;
};

// Triangle forces, levers and moments about depth 0 of every row (and the point-force
// moments), written into the rows; rounded to three decimals step by step when rounded.
moment_sums layer_moments(bool rounded, load_table& table);

// The moment polynomial about depth 0 of the loads down to z + x inside one row, whose
// running moment sum at its top is running_sum.
void balance_row_terms(const load_row& row, double running_sum, balance_side& out);

// The root of c3 x^3 + c2 x^2 + c1 x + c0 inside a row of the given height: a search in
// ten steps for the sign change, then Newton's method. A zero derivative ends the engine.
double balance_root(const double cubic[4], double height);

// Length rounded up to a whole multiple of the step; a step of 0 ends the engine.
double round_up_to_step(double length, double step);

// The pile length from the top level down to the required embedment below the seabed,
// rounded up to the step, and the tip level that follows: length_calc = top, seabed,
// required embedment, length, rounded length; tip_calc = top, rounded length, tip level.
void fill_length_and_tip(double top, double seabed, double required, double step,
                         double (&length_calc)[5], double (&tip_calc)[3]);

// Lays the rows into the active and passive balance tables, walks down from the seabed to
// the sign change of F*Ma - Mp, solves the balance inside that row (asking the engineer
// through the choice program when several rows qualify) and fills the record. settings
// give the design seabed, the sheet-pile top level and the embedment step.
int fes_balance_depth(int case_index, double factor, const pressure_table& active,
                      const pressure_table& passive, load_table& active_loads,
                      load_table& passive_loads, const other_force_table& forces,
                      fes_embedment_record& record, const neire_settings& settings);

}  // namespace krq::embedment
