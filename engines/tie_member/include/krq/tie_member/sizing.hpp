// Sizing of the tie member and the wale: each selected catalogue row is tried in table
// order, its check goes to the trial table HIKAE.TRL, and the first row that passes is
// taken. The tie is a tie rod (required diameter from the allowable stress, with a second
// pass at the lower allowables of thick SS400 / SS490 rods) or a member with a catalogue
// allowable tension (タイブル, タイケーブル, タイロープ); the wale is a double channel,
// a continuous beam over the tie spacing, M = l·T/10.
//
// Units: reactions kN/m, spacing m, tensions kN, diameters mm, areas mm2, stresses N/mm2,
// moments kN·m, moduli cm3. Every rounding is frame::round_decimal in the run's rule.
// When no tried row passes, the warning box asks whether to go on; a stop answer ends the
// engine with exit code 1. A selection that leaves nothing to try is an error.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "krq/tie_member/inputs.hpp"

namespace krq::tie_member {

inline constexpr const char* tie_rod_file = "TIRDD.DAT";
inline constexpr const char* wale_file = "HROKS.DAT";
inline constexpr double degree = 0.017453292519943295;  // radians per degree
inline constexpr double pi = 3.141592653589793;
// The report keeps this many bytes of a member name.
inline constexpr std::size_t member_name_bytes = 23;

// Tension of a tie per case: T = round(l·R / cos α, 3). An inclination whose cosine is
// not positive is refused.
double tie_tension(double load_width, double reaction, double inclination_deg);

// Catalogue rows as the engine takes them.
struct tie_rod_row {
  std::string text;       // the diameter token as written
  double diameter = 0;    // mm
};
struct other_tie_row {
  std::string name;       // UTF-8
  double allowable_normal = 0, allowable_seismic = 0;  // kN
};
struct wale_row {
  double h = 0, b = 0, t1 = 0, t2 = 0;  // mm
  double z = 0;                         // cm3, one channel
};

// Readers of the catalogue files in the folder (names found without regard to case).
// The first data line gives the row count; a file with fewer rows than its count, or a
// row cut short, is an error naming the file.
std::vector<tie_rod_row> read_tie_rod_catalogue(const std::filesystem::path& folder);
std::vector<other_tie_row> read_other_tie_catalogue(const std::filesystem::path& folder,
                                                    int tie_kind);
std::vector<wale_row> read_wale_catalogue(const std::filesystem::path& folder);

// The catalogue of each other tie kind (2, 3, 4): file name, member-kind text, missing
// file text and the warning when no row carries the tension. Another kind is the
// undefined-kind error.
struct other_tie_kind {
  const char* file;
  const char* name;
  const char* missing_text;
  const char* warning_text;
};
const other_tie_kind& other_tie_kind_of(int tie_kind);

// The rod grade's name and allowable stresses; pass 2 applies to SS400 and SS490 only.
struct rod_grade {
  const char* name;
  double normal, seismic;
  double second_normal, second_seismic;  // 0 when the grade has no second pass
};
const rod_grade& rod_grade_of(int grade);  // another grade is the grade error

struct tie_rod_check {
  int years = 0;
  double rate = 0;
  double allowance = 0;                  // c = years × rate × 2 (mm on the diameter)
  double reaction[2] = {0, 0};
  double load_width = 0;
  double inclination = 0;
  double tension[2] = {0, 0};
  double allowable[2] = {0, 0};          // of the pass that decided
  double first_pass[2] = {0, 0};         // trial-table columns
  double second_pass[2] = {0, 0};
  double required[2] = {0, 0};           // required diameters of the pass that decided
  double diameter = 0;                   // the chosen nominal diameter
  double area = 0;                       // net area (mm2)
  double stress[2] = {0, 0};
  int passes = 0;
  bool passed = false;                   // false when the user went on past the warning
};

struct other_tie_check {
  double reaction[2] = {0, 0};
  double load_width = 0;
  double inclination = 0;
  double tension[2] = {0, 0};
  double allowable[2] = {0, 0};          // of the chosen row
  std::string name;                      // UTF-8
  bool passed = false;
};

struct wale_check {
  int chosen_row = 0;                    // 1-based
  int years = 0;
  double load_width = 0;
  double rate = 0;
  double allowance = 0;                  // mm
  double tension[2] = {0, 0};            // round(l × R, 3), no cosine
  double moment[2] = {0, 0};
  double governing_moment = 0;
  double allowable[2] = {140.0, 210.0};
  double governing_allowable = 0;
  wale_row section;                      // the chosen row as catalogued
  double corroded_z = 0;
  double stress[2] = {0, 0};
  bool passed = false;
};

// The trial-table lines (UTF-8) that the sizing operations write.
struct trial_table {
  std::vector<std::string> tie_lines;
  std::vector<std::string> wale_lines;
};

// The corroded section modulus of one channel about its strong axis (cm3): the catalogue
// Z when the allowance is under 0.001 mm, else from the corroded dimensions,
// (B·H³ − (B − t1)(H − 2·t2)³) / (6·H), rounded to 1 decimal. 0 when a corroded dimension
// is gone (nothing of the channel is left to carry the moment).
double corroded_modulus(const wale_row& row, double allowance_mm);

// The sizing operations. inputs: the HIKAE.CAL record; reactions R of both cases (R_s = 0
// with one case); catalogues read by the callers.
tie_rod_check size_tie_rod(const hikae_input& in, const double reaction[2],
                           const std::vector<tie_rod_row>& catalogue, trial_table& trials);
other_tie_check size_other_tie(const hikae_input& in, const double reaction[2],
                               const std::vector<other_tie_row>& catalogue,
                               trial_table& trials);
wale_check size_wale(const hikae_input& in, const double tension[2],
                     const std::vector<wale_row>& catalogue, trial_table& trials);

}  // namespace krq::tie_member
