// What the earth-pressure engine hands on: GAIRYOK.DAT (loads per case, read by the
// embedment engine), TNZITA.DAT (failure angles of the land-side layers below the deck,
// read by the tie-member engine) and DOATSU.SIK (report data, assembled from temporary
// files that each case writes). Every real is "%lf" unless a line says otherwise; places
// that carry no value hold the literal -9999.9 (integers -999).
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "krq/earth_pressure/loads.hpp"
#include "krq/earth_pressure/records.hpp"
#include "krq/earth_pressure/virtual_seabed.hpp"
#include "krq/earth_pressure/water.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::earth_pressure {

inline constexpr const char* gairyok_file = "GAIRYOK.DAT";
inline constexpr const char* tnzita_file = "TNZITA.DAT";
inline constexpr const char* doatsu_sik_file = "DOATSU.SIK";
inline constexpr std::size_t max_reaction_points = 36;

// Everything one case computes and the files carry.
struct case_result {
  int case_index = 0;  // 0 normal case, 1 seismic case
  active_layer_table land;
  passive_layer_table sea;
  land_row_indices land_rows;
  sea_row_indices sea_rows;
  active_pressure_table active_pressures;
  passive_pressure_table passive_pressures;
  apparent_seismic_data active_record;
  apparent_seismic_data passive_record;
  hydrodynamic_points hydro;
  load_tables loads;
  std::vector<seabed_candidate> candidates;
  seabed_interval seabed;
  std::vector<reaction_point> active_reaction;
  std::vector<reaction_point> passive_reaction;
  std::vector<reaction_point> net_load;
  other_force_result other_moments;
  net_load_result triangles;
};

// Which cases run and which sections DOATSU.SIK carries, from the case flag of DOATSU.CAL:
// 1 the normal case, 3 both. Any other flag (2, the seismic case alone, included) ends the
// engine with an input error.
struct case_plan {
  int first = 0;
  int end = 2;  // cases first <= c < end
  int count() const { return end - first; }
  bool both() const { return count() == 2; }
};
case_plan plan_cases(int case_flag);

// The reaction tables of a case: a point at every load-table level and at every
// virtual-seabed candidate strictly inside an interval. More than 36 points end the engine.
std::vector<reaction_point> active_reaction_table(const std::vector<active_load_row>& loads,
                                                  const std::vector<seabed_candidate>& candidates);
std::vector<reaction_point> passive_reaction_table(const std::vector<passive_load_row>& loads,
                                                   const std::vector<seabed_candidate>& candidates);

// The net load (active - passive) at every reaction point; from the design-seabed row on the
// passive points are taken in order. Without deflection the passive is first limited to the
// active, so that no net value is negative.
std::vector<reaction_point> net_load_table(const std::vector<reaction_point>& active,
                                           const std::vector<reaction_point>& passive,
                                           int seabed_row, bool deflection);

// The number of net-load intervals above the virtual seabed (GAIRYOK.DAT's bending-moment
// block).
int intervals_above_virtual_seabed(const std::vector<reaction_point>& net_load, double level);

// Writers. Each appends its lines (UTF-8, converted to CP932 on write) to the writer.
void write_gairyok_case(platform::TextWriter& out, const case_result& c, const doatsu_input& in);
void write_tnzita_case(platform::TextWriter& out, const case_result& c, const doatsu_input& in);
void write_doatsu_sik_header(platform::TextWriter& out, const doatsu_input& in,
                             const case_plan& plan);
void write_pressure_tmp(platform::TextWriter& out, const case_result& c, const doatsu_input& in);
void write_load_tmp(platform::TextWriter& out, const case_result& c);
void write_other_force_tmp(platform::TextWriter& out, const case_result& c,
                           const doatsu_input& in);
void write_hydrodynamic_tmp(platform::TextWriter& out, const case_result& c);

// Temporary files of one case: SHINDO.TMP (seismic case), DOATSU<c>.TMP, KAJYU<c>.TMP,
// ETC<c>.TMP and DOSUI.TMP (seismic case). A file that cannot be written ends the engine.
void write_case_tmp_files(const std::filesystem::path& folder, const case_result& c,
                          const doatsu_input& in);

// The temporary files of every run, for removing those an earlier run left behind.
std::vector<std::string> temporary_file_names();
// Removes the temporary files and the outputs (GAIRYOK.DAT, TNZITA.DAT, DOATSU.SIK) that
// an earlier run left behind.
void remove_stale_tmp_files(const std::filesystem::path& folder);

// DOATSU.SIK: the header, then the temporary files in their fixed order; SHINDO.TMP,
// KAJYU*.TMP and ETC*.TMP are deleted once copied.
void write_doatsu_sik(const std::filesystem::path& folder, const doatsu_input& in,
                      const case_plan& plan);

// Writes the whole file; a failure ends the engine with an error box naming the file.
void write_file_or_stop(const std::filesystem::path& folder, std::string_view name,
                        const platform::TextWriter& out);

}  // namespace krq::earth_pressure
