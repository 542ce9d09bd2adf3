// The chart of the section modulus after corrosion, FYAITA.PZK: for the chosen steel sheet
// pile, the modulus over the corrosion thickness t1 for the ratios α = t2/t1 of 0, 0.25,
// 0.5, 0.75 and 1.0, with the design point. The chart's box and grid come from the shipped
// table YAITA.FDM, one record per section number:
//   number, Zlo, Zhi, Zs, Zn, tlo, thi, ts, tn, e1, e2, e3, e4, e5, "name"
// Zlo to Zhi (cm3/m) and tlo to thi (mm) span the box, labelled every Zs and ts with Zn
// and tn grid lines per label, and the α line j ends at the thickness ej.
#pragma once

#include <filesystem>
#include <string>

#include "krq/embedment_report/records.hpp"

namespace krq::embedment_report {

inline constexpr const char* corrosion_chart_file = "YAITA.FDM";

struct corrosion_chart {
  int series = 0;
  int z_lo = 0, z_hi = 0, z_step = 0, z_grid = 0;
  int t_lo = 0, t_hi = 0, t_step = 0, t_grid = 0;
  double ends[5] = {0, 0, 0, 0, 0};
  std::string name;  // UTF-8
};

// The record of a series. Missing file, no record for the series, or a record that does
// not span a box (tlo ≥ thi, Zlo ≥ Zhi, a step or grid count of 0 or less, more than 500
// grid lines along a side, an α line ending outside tlo..thi, a field that is not a number)
// stop the program with an error box naming YAITA.FDM and the series.
corrosion_chart read_corrosion_chart(int series, const std::filesystem::path& folder = ".");

// Writes FYAITA.PZK for a corroded standard steel sheet pile; nothing otherwise.
void write_corroded_section_figure(const section_data& p, const std::filesystem::path& folder = ".");

}  // namespace krq::embedment_report
