// What the tie-member engine hands on: the report data HIKAE.SIK (a five-line header, then
// the tie section and the wale section, each under its "$" caption), the tie-level
// reactions YIT_HAN.DAT for the stability engine, and the collapse lines JYO_TOSS.DAT
// (normal case) and JIS_TOSS.DAT (seismic case) from which the pile-reaction engine
// measures the piles' protrusion length. Reals are "%f" (six decimals); the readers take
// the values by position, so the lines and their order are the format.
#pragma once

#include <string>
#include <vector>

#include "krq/embedment/writers.hpp"
#include "krq/tie_member/inputs.hpp"
#include "krq/tie_member/sizing.hpp"

namespace krq::tie_member {

inline constexpr const char* hikae_sik_file = "HIKAE.SIK";
inline constexpr const char* hikae_trl_file = "HIKAE.TRL";
inline constexpr const char* reaction_file = "YIT_HAN.DAT";
inline constexpr const char* normal_collapse_file = "JYO_TOSS.DAT";
inline constexpr const char* seismic_collapse_file = "JIS_TOSS.DAT";

using embedment::output_file;

void write_hikae_sik_header(output_file& out, const hikae_input& in);
void write_tie_rod_section(output_file& out, const tie_rod_check& r, std::string_view caption);
void write_other_tie_section(output_file& out, const other_tie_check& r,
                             std::string_view caption);
void write_wale_section(output_file& out, const wale_check& w, std::string_view caption);

// YIT_HAN.DAT: the reaction of the normal and of the seismic case, one a line.
void write_reactions(output_file& out, const double reaction[2]);

// The collapse line through the split land-side layers, from its start depth up to the
// layer that begins at the reference level. Each step is one layer, from the layer that
// holds the start up to the top layer: the horizontal distance of the line at the layer
// top, summed from the start as thickness / tan(mean failure angle).
struct collapse_step {
  split_layer layer;
  double distance = 0;  // m, at the layer top
};
struct collapse_line {
  double start_depth = 0;
  std::vector<collapse_step> steps;
};

// Errors: no layer holds the start depth (its bottom equal within 0.00001, or its top
// above and bottom below); the layers end before one that starts at the reference level;
// a layer whose mean failure angle is not between 0 and 90 degrees (named after
// TNZITA.DAT).
collapse_line trace_collapse_line(const split_layers& layers, double start_depth);

// The file: the start line, then per step the distance line and the layer's line.
void write_collapse_line(output_file& out, const collapse_line& line);

}  // namespace krq::tie_member
