// The beam between the tie (depth 0) and the virtual seabed: support reactions, the point
// of zero shear with the maximum moment, the moments by depth, and the safety factor of
// the decided embedment. moment_at_depth and interpolate_linear_strict are shared with the
// deflection-curve method.
#pragma once

#include "krq/embedment/records.hpp"

namespace krq::embedment {

// y1 + (x - x1)(y2 - y1)/(x2 - x1); a zero-length interval ends the engine.
double interpolate_linear_strict(double x1, double y1, double x2, double y2, double x);

struct moment_result {
  double moment = 0;
  double shear = 0;
  double moment_without_tie = 0;
  int tie_added = 0;
};

// Bending moment and shear at depth z from the rows above z and the tie. Writes the force,
// lever and moment pairs of the rows it passes whole; with update_table it also cuts the
// table at z and puts the tie's force and lever into the slot after the last row.
moment_result moment_at_depth(load_table& table, double z, bool include_point_forces,
                              bool update_table, bool rounded);

// Support reactions of the reaction table for a beam of the given span; a span of 0 ends
// the engine.
void beam_reactions(load_table& table, double span, bool rounded);

// The load table of the shear-zero search: a lead-in row split at the forces above the
// loads, the source rows, the forces as point forces.
void build_shear_zero_loads(const load_table& source, const other_force_table& forces,
                            load_table& target);

// The point of zero shear below the tie and the maximum moment there.
void find_shear_zero(load_table& loads, const other_force_table& forces,
                     shear_zero_record& record, load_table& mmax_table,
                     other_force_table& forces_above);

// The maximum moment that find_shear_zero left in the max-moment table.
double max_moment_of(const load_table& mmax_table);

// Moments and shears at 0.5 m steps along the shear-zero load table.
void fes_moment_diagram(load_table& loads, moment_diagram& diagram, double zero_depth,
                        double mmax);

// Safety factor Mp / Ma of the decided embedment down to the tip depth; fills the check
// fields of the record. The two load tables are built here.
void fes_safety_factor(const pressure_table& active, const pressure_table& passive,
                       load_table& active_loads, load_table& passive_loads,
                       const other_force_table& forces, fes_embedment_record& record,
                       double tip_depth);

}  // namespace krq::embedment
