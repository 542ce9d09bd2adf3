// Apparent seismic coefficient: below the water level the horizontal force acts on the
// total weight of the soil while the resisting weight is the submerged weight, so the
// design coefficient k is scaled. One record a side; the report engine reads the records
// back from their text blocks.
#pragma once

#include "krq/earth_pressure/records.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::earth_pressure {

// What a query gives for one layer-table row.
struct seismic_values {
  int kind_top = 0, kind_bottom = 0;
  double k_top = 0.0, k_bottom = 0.0;
  double theta_top = 0.0, theta_bottom = 0.0;
  double band_k_top = 0.0, band_k_bottom = 0.0;
  double band_theta_top = 0.0, band_theta_bottom = 0.0;
};

// Builders: the record's layers from the rows of the table (row count − 1 layers).
void build_active_seismic_record(apparent_seismic_data& record, const active_layer_table& table,
                                 const doatsu_input& in);
void build_passive_seismic_record(apparent_seismic_data& record,
                                  const passive_layer_table& table, const doatsu_input& in);
void build_overburden_terms(apparent_seismic_data& record, int mode, double water_level);
int find_layer_at_level(double level, const apparent_seismic_data& record);

// Per-row query: mode 1 rounds θ to 0.1° and the coefficients as the record says, a
// negative mode rounds nothing.
seismic_values layer_seismic_coefficients(double top_level, double bottom_level,
                                          apparent_seismic_data& record, int mode,
                                          double w_top, double w_bottom);

void compute_layer_k(int i, apparent_seismic_data& record, int mode);
int band_coefficients(int i, apparent_seismic_data& record, int mode);
bool is_design_water_row(int i, const apparent_seismic_data& record);
double composite_angle(double k, int mode);
double gamma_ratio_k(double gamma, double k);
double niken_k(double overburden, double depth, double w, double gamma_sat, int side,
               int zero_overburden_switch, double k, double gamma_w);
double arai_yokoi_k(double a, double b, double c, double w, double h, double gamma_sat,
                    double gamma, double k);
double round_k(int mode, int rounding_mode, double v, int digits);

void copy_seismic_header(const apparent_seismic_data& source, apparent_seismic_data& dest);
void copy_seismic_layer(int source_index, const apparent_seismic_data& source, int dest_index,
                        apparent_seismic_data& dest);
void copy_seismic_record(const apparent_seismic_data& source, apparent_seismic_data& dest);
void split_seismic_record(const apparent_seismic_data& source, apparent_seismic_data& dest,
                          double level);

// The text block "$ 見かけの震度[主働側]" / "[受働側]".
void write_shindo_block(platform::TextWriter& out, const apparent_seismic_data& record);
void read_shindo_block(frame::TokenFile& in, apparent_seismic_data& record);

}  // namespace krq::earth_pressure
