// The records of the embedment engine: its settings from NEIRE.CAL, the load tables it
// reads from GAIRYOK.DAT and computes on, and the records of the embedment, the moments,
// the section trials and Rowe's reduction that the writers print.
//
// Every depth is in metres below the engine's reference level (the deck bottom level),
// positive downward; intensities kN/m2, forces kN/m, moments kN*m/m, stresses N/mm2.
// Texts held in the records are UTF-8; they become CP932 at the file boundary.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "krq/frame/csv.hpp"

namespace krq::embedment {

// Capacities of the exchange files and of the readers that come after the engine.
inline constexpr int load_table_rows = 50;      // rows of a load table as read
inline constexpr int pressure_table_rows = 50;  // rows of an earth-pressure table
inline constexpr int other_force_slots = 5;     // other external forces of a case
inline constexpr int other_force_name_bytes = 19;  // CP932 bytes of a force's name
inline constexpr int steel_pipe_slots = 16;     // steel-pipe sheet-pile rows of NEIRE.CAL
inline constexpr int section_list_slots = 101;  // selected standard / added sections
inline constexpr int candidate_slots = 207;     // candidate sections of one run
inline constexpr int section_name_bytes = 64;   // CP932 bytes of a section name
inline constexpr double open_top_level = 999.9;  // level of the open top of a lead-in row

// One steel-pipe sheet-pile row of NEIRE.CAL: diameter (mm), wall thickness (mm), joint
// code or effective joint spacing (mm), and optionally I (cm4/m), Z (cm3/m), area (cm2/m).
struct steel_pipe_row {
  double diameter = 0, thickness = 0, joint = 0, i = 0, z = 0, area = 0;
};

// NEIRE.CAL, item by item.
struct neire_settings {
  int structure_type = 0;          // 1: the deck bottom level is the reference level
  int rounding_rule = 0;           // 0 rule A, 1 rule B
  int design_standard = 0;         // 1 harbour, 2 fishing port
  int case_count = 0;              // 1 normal only, 2 normal and seismic
  int corroded_section_method = 0; // 0 from Z after corrosion, 1 from the remaining section
  int method = 0;                  // 1 free earth support, other deflection curve
  int rowe = 0;                    // 1: Rowe's moment reduction
  int safety_class = 0;            // 1: default factors 1.5 / 1.2, else 1.2 / 1.2
  double fes_safety[2] = {0, 0};   // free earth support, normal / seismic
  double deflection_safety[2] = {0, 0};
  int moment_range = 0;
  double embedment_step = 0;       // lengths are rounded up to multiples of it (m)
  double design_seabed_level = 0;
  double ground_top_level = 0;
  double sheet_pile_top_level = 0;
  double spare_reference_level = 0;  // reference level for a structure type other than 1
  double lwl = 0;
  int sheet_pile_kind = 0;         // 1 U-type, 2 Z-type, 3 chosen freely, 4 steel-pipe
  int u_type_form = 0;             // 1, 2, 3
  int steel_grade = 0;
  double allowable_stress[3] = {0, 0, 0};  // normal, seismic, third
  double young_mantissa = 0, young_exponent = 0;
  int service_life = 0;            // years
  double corrosion_rate[2] = {0, 0};  // face 1 (sea side), face 2 (land side), mm/year
  int protection_switch = 0;       // 1: no electric protection
  double protection_efficiency = 0;
  int protection_years = 0;
  double added_reduction = 0;      // % kept of an added sheet pile after corrosion
  double added_reduction_check = 0;  // the same value, second copy
  int significant_digits = 0;      // of the corroded section, 0 for none
  double rowe_subgrade = 0;        // coefficient of Rowe's reduction (MN/m3)
  int tip_given = 0;
  double tip_level = 0;
  int rowe_section = 0;            // 0: I before corrosion, 1: after
  int virtual_seabed_choice = 0;
  std::vector<int> standard_numbers;  // selected standard sections, in order
  std::vector<int> added_numbers;     // selected added sections, in order
  std::vector<steel_pipe_row> pipes;
  double deck_bottom_level = 0;
  double subgrade_kh = 0;          // kN/m3
};

// One row of a load table: a trapezoid of load between two depths, read as a top and a
// bottom triangle, with a point force at the row bottom.
struct load_row {
  int kind = 0;                    // loaded triangles of the row, carried as read
  double depth[2] = {0, 0};        // top, bottom
  double intensity[2] = {0, 0};    // top, bottom
  double point_force = 0;
  double force[2] = {0, 0};        // top triangle, bottom triangle
  double lever[2] = {0, 0};
  double moment[2] = {0, 0};
  double point_moment = 0;
};

struct load_table {
  std::vector<load_row> rows;
  // The slot after the last row: the tie force and lever, and in the maximum-moment table
  // the maximum moment.
  load_row end;
  // Load sum of the rows, that sum with the other forces, span of the reaction beam,
  // moment sum of the rows about depth 0, that sum with the other forces.
  std::array<double, 5> totals{};
  double tie = 0;      // reaction at depth 0
  double support = 0;  // reaction at the lower support
  double offset = 0;   // minus the top depth of the loads
  int count() const { return static_cast<int>(rows.size()); }
  // rows[i], or the slot after the last row for i == count().
  load_row& slot(int i) { return i < count() ? rows[i] : end; }
  const load_row& slot(int i) const { return i < count() ? rows[i] : end; }
};

struct pressure_row {
  double depth[2] = {0, 0};
  double intensity[2] = {0, 0};
  double second[2] = {0, 0};  // carried, not used
};

struct pressure_table {
  std::vector<pressure_row> rows;
  int count() const { return static_cast<int>(rows.size()); }
};

struct other_force {
  double depth = 0;
  double values[3] = {0, 0, 0};  // [1] is the horizontal force H
  std::string name;
};

struct other_force_table {
  std::vector<other_force> forces;
  double moment_sum = 0;
  double force_sum = 0;
  int count() const { return static_cast<int>(forces.size()); }
};

// The earth-pressure engine's interval that holds the virtual seabed.
struct virtual_seabed_record {
  int on_level = 0;
  double upper_depth = 0, lower_depth = 0;
  double active_upper = 0, active_lower = 0;
  double passive_upper = 0, passive_lower = 0;
  double seabed_depth = 0;  // depth of the virtual seabed: the span of the reaction beam
};

// The moment polynomial of one row of the balance (one side).
struct balance_side {
  double half_top[2] = {0, 0};       // p, round3(p / 2)
  double row_top = 0;                // z
  double top_triangle[2] = {0, 0};   // x^2 and x coefficients
  double row_terms[5] = {0, 0, 0, 0, 0};  // p, q, h, a, b
  double row_top_again = 0;
  double bottom_triangle[3] = {0, 0, 0};  // x^3, x^2, x coefficients
  double cubic[4] = {0, 0, 0, 0};    // c3, c2, c1, c0
};

// Free-earth-support embedment of one case.
struct fes_embedment_record {
  double factor = 0;
  int root_entry = 0;
  std::vector<double> entry_depth, active_sum, factored_active, passive_sum;
  double root_depth[2] = {0, 0};
  double root_factored[2] = {0, 0};
  double root_passive[2] = {0, 0};
  balance_side active, passive;
  double balance[4] = {0, 0, 0, 0};  // c3, c2, c1, c0 of passive - F * active
  double seabed_level = 0;
  double root_top_level = 0;
  double balance_distance = 0;
  double required_embedment = 0;
  // Sheet-pile top level, seabed level, required embedment, required length, rounded length.
  double length_calc[5] = {0, 0, 0, 0, 0};
  // Sheet-pile top level, design length, tip level.
  double tip_calc[3] = {0, 0, 0};
  double balance_x = 0;
  double check_active = 0, check_passive = 0, check_tip_depth = 0, check_factor = 0;
};

struct shear_zero_row {
  double bottom = 0, load = 0, cumulative = 0, shear = 0;
};

struct shear_zero_record {
  std::vector<shear_zero_row> rows;  // n rows, the zero row included
  double tie = 0;
  double shear_top = 0, p_top = 0, p_top2 = 0, slope = 0;
  double c0 = 0, c1 = 0, c2 = 0;
  double x = 0, depth = 0, p_zero = 0;
  int count() const { return static_cast<int>(rows.size()); }
};

struct diagram_point {
  double depth = 0, shear = 0, moment = 0;
};

// Bending moments by depth: entries 0 .. n - 1 the diagram, entry n the maximum-moment
// point, entry n + 1 (deflection curve) the zero of the moment below it. points always
// holds at least n + 2 entries.
struct moment_diagram {
  int n = 0;
  std::vector<diagram_point> points;
  int last = 0;
  int spare = 0;
};

// One comma-separated line of a section table: unquoted fields by position, quoted ones
// (without their quotes) in their own order.
using frame::csv_fields;

// One candidate section of the trials. Index [0] is corrosion set 1, [1] set 2.
struct candidate_section {
  int number = 0;          // -1 for steel-pipe sheet piles
  std::string name;        // UTF-8
  double z0 = 0;           // cm3/m before corrosion
  double z[2] = {0, 0};
  double pc_value = 0;
  double z_unrounded[2] = {0, 0};
  double i0 = 0;           // cm4/m
  double i[2] = {0, 0};
  double ei0 = 0;          // kN*m2/m
  double ei[2] = {0, 0};
  double factor = 1.0;
  double ratio[2] = {0, 0};
  double z_min = 0;
  double t_max = 0;
  double width = 0;        // mm
  double area = 0;         // cm2/m
  double area_set[2] = {0, 0};
  double pc_values[4] = {0, 0, 0, 0};
  double pitch = 0;        // cm, steel-pipe sheet piles
  double pipe_i = 0, pipe_z = 0, pipe_area = 0;
  int added = 0;
  // Beside the row: the section-loss coefficients at t2/t1 = 0, .25, .5, .75, 1 and the
  // length (mm) from which the corroded moment of inertia is derived.
  double loss[5] = {0, 0, 0, 0, 0};
  double loss_length = 0;
  int pipe_row = -1;       // steel-pipe sheet piles: the NEIRE.CAL row it stands for
};

// The sheet-pile decision: [c] per case (0 normal, 1 seismic), [s] per corrosion set.
struct section_decision {
  int corrosion_state = 0;   // -1 none, 0 sets differ, 1 sets agree
  int kind_code = 0;
  int section_flag = 0;      // 1 for an added sheet pile
  double required_embedment[2] = {0, 0};
  double governing_embedment = 0;
  double case_embedment[2][3] = {{0, 0, 0}, {0, 0, 0}};
  double length_calc[5] = {0, 0, 0, 0, 0};
  double tip_calc[3] = {0, 0, 0};
  double design_moment[2] = {0, 0};
  double rowe_moment[2] = {0, 0};
  double corrosion_rate_1 = 0, corrosion_rate_2 = 0;
  int service_life = 0;
  int face_swapped[2] = {0, 0};
  double corrosion_t1[2] = {0, 0};
  double corrosion_t2[2] = {0, 0};
  int section_number = 0;
  std::string section_name;  // UTF-8
  double pipe_pitch = 0, pipe_i = 0, pipe_z = 0;
  double section_i0 = 0, section_z0 = 0, section_area0 = 0, section_ei0 = 0;
  double section_i = 0, section_z = 0, section_area = 0, section_ei = 0, section_z_unrounded = 0;
  double z_ratio[2] = {0, 0};
  double stress[2] = {0, 0};
  double allowable_stress[3] = {0, 0, 0};
  double t_ratio[2] = {0, 0};
  double loss_coefficients[5] = {0, 0, 0, 0, 0};
  double modulus_e = 0, modulus_mantissa = 0, modulus_exponent = 0;
  double active_moment[2] = {0, 0};
  double passive_moment[2] = {0, 0};
  double tip_level_check[2] = {0, 0};
  double safety_factor[2] = {0, 0};
};

// Rowe's moment reduction; [c] per case.
struct rowe_record {
  double e = 0, i0 = 0, i_corroded = 0, omega_factor = 0;
  double height[2] = {0, 0};
  int i_choice = 0;
  double rho[2] = {0, 0}, omega[2] = {0, 0};
  double tie_factor[2] = {0, 0}, moment_factor[2] = {0, 0};
  double moment[2] = {0, 0}, tie[2] = {0, 0};
  double moment_in[2] = {0, 0}, tie_in[2] = {0, 0};
  double rho0[2] = {0, 0}, omega0[2] = {0, 0};
  double ratio_min[2] = {0, 0}, ratio[2] = {0, 0};
  int ratio_ok[2] = {0, 0};
  int governing = 0;
  double embedment_in[2] = {0, 0}, embedment[2] = {0, 0};
};

}  // namespace krq::embedment
