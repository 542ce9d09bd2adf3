// The load tables below the deck: the active side (earth pressure, residual water pressure
// and hydrodynamic pressure behind the wall) from the deck bottom down and the passive side
// from the design seabed down. Below the seabed both tables share their levels row for row
// and every level where a pressure line bends is a row boundary. Also the net-load
// resultant down to the virtual seabed, split into triangles with their moments about the
// support level.
//
// A row stands for the interval from its level down to the level of the next row; the last
// row only closes the table.
#pragma once

#include <cstddef>
#include <vector>

#include "krq/earth_pressure/records.hpp"
#include "krq/earth_pressure/water.hpp"

namespace krq::earth_pressure {

inline constexpr std::size_t max_load_rows = 35;
inline constexpr std::size_t max_triangles = 50;
inline constexpr double level_tolerance = 0.0001;  // m: two levels closer than this are one

struct active_load_row {
  double level = 0.0;
  double earth_top = 0.0, earth_bottom = 0.0;
  double residual_top = 0.0, residual_bottom = 0.0;
  double hydro_top = 0.0, hydro_bottom = 0.0;
  // What the wall carries at the ends of the interval.
  double total_top() const { return earth_top + residual_top + hydro_top; }
  double total_bottom() const { return earth_bottom + residual_bottom + hydro_bottom; }
};

struct passive_load_row {
  double level = 0.0;
  double top = 0.0, bottom = 0.0;  // passive intensity
};

struct triangle_load {
  double centroid_value = 0.0;
  double centroid_level = 0.0;
  double lever_arm = 0.0;  // support level - centroid level
  double width = 0.0;      // the load value the triangle spans
  double height = 0.0;     // the level difference it spans
  double force = 0.0;
  double moment = 0.0;
};

// A point of a reaction table or of the net load table: its level and the values at the
// top and at the bottom of the interval that starts at it.
struct reaction_point {
  double level = 0.0;
  double upper = 0.0;
  double lower = 0.0;
};

// One side's straight piece of a pressure line between two levels.
struct load_segment {
  double top_level = 0.0, bottom_level = 0.0;
  double top_value = 0.0, bottom_value = 0.0;
};

// Cuts the segment whose bottom lies lower at the other one's bottom level, with the value
// interpolated there (round3). 0: the passive segment was cut; 1: the active one; -1: both
// end at the same level.
int cut_segments(load_segment& active, load_segment& passive);

// Inserts a row boundary at z into the interval that holds it; the earth pressure (passive:
// the intensity) at z is interpolated (round3). Returns the index of the split row, or -1
// when z lies outside the table or within 0.0001 m of a level. More than 35 rows end the
// engine with an error box.
int insert_active_load_level(std::vector<active_load_row>& rows, double z);
int insert_passive_load_level(std::vector<passive_load_row>& rows, double z);

// The residual water pressure pairs of the active load table: 0 above the R.W.L., linear
// down to p_r at the L.W.L., p_r below.
void load_residual_water(std::vector<active_load_row>& rows, double rwl, double lwl, double p_r);

struct hydrodynamic_load_input {
  bool seismic_case = false;
  double lwl = 0.0;
  double design_seabed = 0.0;
  double seismic_coefficient = 0.0;
  double water_unit_weight = 0.0;
};
// The hydrodynamic pressure pairs of the active load table, from the start level of the
// points down to the design seabed; all 0 without points.
void load_hydrodynamic(std::vector<active_load_row>& rows, const hydrodynamic_points& points,
                       const hydrodynamic_load_input& in);

// What the load tables are built from.
struct land_load_row {
  double level = 0.0;
  double top = 0.0, bottom = 0.0;  // adopted active intensity
  int negative_zone = 0;           // 0 none, -1 whole row, 1 upper part
  double zero_level = 0.0;         // with negative zone 1: where the intensity passes 0
};
struct sea_load_row {
  double level = 0.0;
  double top = 0.0, bottom = 0.0;  // passive intensity
};
struct load_table_input {
  std::vector<land_load_row> land;
  int deck_bottom_row = 0;  // land side
  std::vector<sea_load_row> sea;
  int seabed_row = 0;  // sea side
  double lwl = 0.0, rwl = 0.0, design_seabed = 0.0;
  double residual_pressure = 0.0;  // p_r
  bool seismic_case = false;
  hydrodynamic_points hydro;
  double seismic_coefficient = 0.0, water_unit_weight = 0.0;
};
struct load_tables {
  std::vector<active_load_row> active;
  std::vector<passive_load_row> passive;
  int active_seabed_row = 0;  // first active row at the design seabed; the row count when none
  int passive_start_row = 0;
  // The land rows' zero-pressure levels after the build: rows with negative zone 1 hold
  // their level rounded to 2 decimals, the others what they held.
  std::vector<double> zero_levels;
};
load_tables build_load_tables(const load_table_input& in);

struct other_force_moment {
  double moment = 0.0;
  double lever_arm = 0.0;
};
struct other_force_result {
  std::vector<other_force_moment> rows;
  double force_sum = 0.0;
  double moment_sum = 0.0;
};
// The other external forces of the case (records.hpp: value1 the force P, value2 its level
// of action y): lever arm support level - y, moment round3(P * arm), and the two sums.
other_force_result other_force_moments(const std::vector<other_force>& forces,
                                       double support_level);

// Negative earth pressures of the active load table become 0 (the water pressures stay).
void clamp_negative_load_rows(std::vector<active_load_row>& rows);

double load_area(double width, double height);   // round3(0.5 * width * height)
double load_moment(double force, double arm);     // round3(force * arm)

// The triangles of one net-load interval: index of its first triangle in the table and which
// of the two it has.
struct interval_triangles {
  int first = 0;
  bool top = false;
  bool bottom = false;
};
struct net_load_result {
  std::vector<triangle_load> triangles;
  std::vector<interval_triangles> intervals;  // one per interval walked, top down
  double force_sum = 0.0;                     // over the triangles
  double moment_sum = 0.0;
};
// Splits every interval of the net load from the top down to the virtual seabed into a top
// and a bottom triangle. An interval that reaches below the virtual seabed is cut there with
// 0 at the bottom and is the last one taken.
net_load_result net_load_resultant(const std::vector<reaction_point>& net_load,
                                   double virtual_seabed, double support_level);

// One interval (values 0, t, 0, b at levels top, top, bottom, bottom) into the table.
void split_trapezoid(const double values[4], const double levels[4], double support_level,
                     net_load_result& out);
// kind 1 top triangle, 0 bottom triangle; vertices (value, level).
void add_triangle_load(int kind, const double values[3], const double levels[3],
                       double support_level, net_load_result& out);

}  // namespace krq::earth_pressure
