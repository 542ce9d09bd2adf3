// DOATSU.SIK as the earth-pressure report reads it: the report data that the earth-pressure
// engine writes, section by section. Every section is read whole and checked against the
// bounds of its writer; a file that ends early, a line with fewer values than its layout,
// a count out of bounds or data after the last section stop the program with an error box
// naming DOATSU.SIK.
#pragma once

#include <string>
#include <vector>

#include "krq/earth_pressure/records.hpp"

namespace krq::pressure_report {

inline constexpr const char* doatsu_sik_file = "DOATSU.SIK";

// The writer's bounds: 24 layers a side (tables of 25 levels), 50 hydrodynamic rows, 35 load
// rows, 5 other forces with names of 19 bytes.
inline constexpr int max_side_rows = 24;
inline constexpr int max_dynamic_water_rows = 50;
inline constexpr int max_load_rows = 35;
inline constexpr int max_other_forces = 5;
inline constexpr std::size_t other_force_name_bytes = 19;

// A value at the top and at the bottom of a layer.
struct value_pair {
  double top = 0.0;
  double bottom = 0.0;
};

// The five header lines.
struct pressure_report_header {
  int h1 = 0, h2 = 0, h3 = 0, h4 = 0, h5 = 0, h6 = 0, h7 = 0, h8 = 0, h9 = 0, h10 = 0, h11 = 0;
  double r1 = 0, r2 = 0, r3 = 0, r4 = 0, r5 = 0, r6 = 0, r7 = 0;
  double s1 = 0, s2 = 0, s3 = 0, s4 = 0, s5 = 0;
  double t1 = 0;
  int t2 = 0;
  double u1 = 0, u2 = 0, u3 = 0, u4 = 0;
  bool two_cases() const { return h2 == 2; }
};

// One layer row of a side, nine lines.
struct pressure_side_row {
  int soil_kind = 0;
  value_pair A, B;  // B: the levels of the layer's top and bottom
  double C = 0;
  value_pair D, E;
  value_pair F;
  double G1 = 0, G2 = 0, G3 = 0, G4 = 0;
  double H1 = 0, H2 = 0, H3 = 0, H4 = 0;
  value_pair J;
  value_pair K, L, M;
  value_pair N, P, Q, S;  // P: the earth-pressure intensities
  value_pair T, U, V, W;
  double X1 = 0, X2 = 0, X3 = 0, X4 = 0;
  int figure_point_switch = 0;
  double Y = 0;
};

// One side (active or passive) of one case: c1 rows, printed from row c3.
struct pressure_side_record {
  int c1 = 0, c2 = 0, c3 = 0, c4 = 0, c5 = 0;
  double d1 = 0, d2 = 0;
  std::vector<pressure_side_row> rows;
};

struct dynamic_water_row {
  double level = 0;  // as written: the depth below the L.W.L.
  double pressure = 0;
};
struct dynamic_water_record {
  double e1 = 0, e2 = 0;
  std::vector<dynamic_water_row> rows;
};

struct other_force {
  double f1 = 0, f2 = 0, f3 = 0, f4 = 0;
  std::string name;  // CP932 bytes, at most 19
};
struct other_forces_record {
  std::vector<other_force> forces;
  double sum1 = 0, sum2 = 0;
};

struct load_summary_row {
  value_pair columns[4];
};
struct load_summary_record {
  std::vector<load_summary_row> rows;
};

// Everything of one DOATSU.SIK, in reading order; the bracketed sections only with two cases.
struct pressure_report_data {
  pressure_report_header header;
  pressure_side_record active[2];   // [case]
  pressure_side_record passive[2];
  earth_pressure::apparent_seismic_data seismic_active;
  earth_pressure::apparent_seismic_data seismic_passive;
  dynamic_water_record dynamic_water;
  load_summary_record active_loads[2];
  load_summary_record passive_loads[2];
  other_forces_record other_forces[2];
};

}  // namespace krq::pressure_report
