// Records of the earth-pressure engine: the contents of DOATSU.CAL, the land-side (active)
// and sea-side (passive) layer tables, the apparent-seismic-coefficient record and the
// earth-pressure rows that sit beside the layer rows.
//
// Angles inside the engine are radians (DOATSU.CAL and the report files carry degrees);
// levels are metres, measured upwards; unit weights kN/m3; pressures kN/m2.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace krq::earth_pressure {

// ---------------------------------------------------------------------------------------
// Capacities. The later readers (the report engine, the embedment engine) hold layer
// tables of 25 rows; DOATSU.CAL brings at most 21 layers a side; an other-force name has
// a slot of 32 bytes (CP932).
inline constexpr int max_table_rows = 25;
inline constexpr int max_input_layers = 21;
inline constexpr int max_other_forces = 5;
inline constexpr std::size_t other_force_name_bytes = 32;

// What DOATSU.SIK prints at the place of a formula value that the chosen method leaves
// uncomputed (the file's layout). The engine knows such a value by its being empty, never by
// this number.
inline constexpr double not_computed = -99999.9;

// ---------------------------------------------------------------------------------------
// DOATSU.CAL

// One soil layer as DOATSU.CAL gives it (a block of 13 lines), plus the cohesion at its
// bounds, which the reader computes. The bottom of layer i is the top of layer i + 1;
// after the preparation every table ends with one boundary row at the lowest level.
struct input_layer {
  double top_level = 0.0;          // m
  double gamma_t = 0.0;            // wet unit weight
  double gamma_sub = 0.0;          // submerged unit weight
  double gamma_sat = 0.0;          // saturated unit weight
  int soil_kind = 0;               // 0 sandy, 1 cohesive, other: third kind
  double phi_deg = 0.0;            // internal friction angle (degrees)
  double c0 = 0.0;                 // cohesion at the cohesion reference level
  double cohesion_gradient = 0.0;  // K: cohesion gain per metre of depth
  int negative_friction = 0;       // 1 does not act, 2 acts, 3 bearing layer
  int k_method = 0;                // K-value method code
  double n_value = 0.0;
  double kh = 0.0;
  double e0 = 0.0;
  double cohesion_top = 0.0;     // computed: cohesion at the layer top
  double cohesion_bottom = 0.0;  // computed: cohesion at the layer bottom
};

struct other_force {
  std::string name;  // UTF-8; its CP932 form has at most other_force_name_bytes
  double value1 = 0.0;
  double value2 = 0.0;
};

// Every item of DOATSU.CAL, in file order. The initial values are the engine's defaults;
// the file overwrites all of them.
struct doatsu_input {
  // integer switches
  int structure_type = 0;          // 1: relieving-platform quay
  int rounding_rule = 0;           // 0 JIS rule A, other rule B
  int sheet_pile_calc_kind = 1;    // 6 free earth support / Rowe, 7 deflection curve
  int case_flag = 3;               // 1 normal only, 3 both (2, seismic only, is refused)
  int fill_layer_switch = 1;       // always 1
  int switch6 = 1;                 // always 1
  int rwl_seismic_choice = 1;      // 1 design k above the R.W.L., apparent below; 2 design k
  int lwl_seismic_choice = 1;      // same for the L.W.L. (sea side)
  int pressure_formula = 1;        // cohesive seismic: 1 compare, 2 formula 1, 3 formula 2
  int negative_root_choice = 0;    // 0 default angle, 1 Okabe, 2 normal formula, 3 Σγh+w
  int band_method = 2;             // cohesive layers in the seabed band: 1..4
  int compare_in_band = 0;         // comparison switch within the band
  int compare_below_band = 0;      // comparison switch below the band
  int moment_range = 0;            // 1 to the virtual seabed, 2 to the seabed
  int normal_cohesive_method = 0;  // 0 compare, 1 Σγh+w−2c, 2 Kc(Σγh+w)
  // levels and values
  double lwl = 0.0;
  double rwl = 0.0;
  double ground_top = 0.0;
  double deck_top = 0.0;
  double spare_level = 0.0;
  double deck_bottom = 0.0;
  double deck_slab_width = 0.0;
  double sheet_pile_position = 0.0;  // from the deck front
  double design_seabed = 0.0;
  double cohesion_reference_level = 0.0;
  double lowest_level = 0.0;
  double ground_inclination_deg = 0.0;  // land side β (degrees)
  double seabed_inclination_deg = 0.0;  // sea side β (degrees)
  double water_unit_weight = 0.0;
  double surcharge_start_x = 0.0;
  double surcharge_normal = 0.0;
  double surcharge_seismic = 0.0;
  int active_method = 1;            // 1 no back soil, 2 failure plane from the deck, 3 natural plane
  double design_k = 0.0;            // design seismic coefficient
  int apparent_method = 0;          // 0 given, 1 γ/(γ−10)·k, 2 二建, 3 荒井・横井
  double apparent_k_given = 0.0;
  int hydrodynamic_switch = 0;      // 1 acts, 2 does not
  int virtual_seabed_mode = 0;      // 0 balance, 1 given
  double virtual_seabed_normal = 0.0;
  double virtual_seabed_seismic = 0.0;
  // layer tables (each ends with its boundary row after the preparation)
  std::vector<input_layer> land_layers;
  std::vector<input_layer> sea_layers;
  // other external forces per case (the front end writes none)
  std::array<std::vector<other_force>, 2> other_forces;
  // closing items
  double wall_friction_deg = 0.0;      // δ (degrees)
  double wall_inclination_deg = 0.0;   // ψ (degrees)
  double default_failure_angle_normal = 0.0;   // degrees
  double default_failure_angle_seismic = 0.0;  // degrees
  int zero_overburden_switch = 0;
  int overburden_mode_land = 0;
  int overburden_mode_sea = 0;
  double value52 = 0.0;
  double kc = 0.0;                     // Kc of formula 2, Pa = Kc(Σγh+w)
  int apparent_k_rounding = 0;         // 0 plain, 1 to steps of 0.05
  int design_k_rounding = 0;
  double natural_angle_normal = 0.0;   // degrees
  double natural_angle_seismic = 0.0;  // degrees
};

// ---------------------------------------------------------------------------------------
// Layer tables. Row i holds layer i (its top is the row's level, its bottom the level of
// row i + 1); the last row is only the bottom boundary, so n rows hold n − 1 layers.

struct active_layer_row {
  double level = 0.0;            // top of the layer
  double thickness = 0.0;
  double unit_weight = 0.0;      // used: γt above the R.W.L. row, γ' from it down
  double gamma_t = 0.0;
  double gamma_sub = 0.0;
  double gamma_sat = 0.0;
  double beta = 0.0;             // ground inclination
  int soil_kind = 0;             // 0 sandy, 1 cohesive, other: third kind
  double phi = 0.0;
  std::array<double, 2> delta{};  // wall friction per case (0 normal, 1 seismic)
  double psi = 0.0;               // wall inclination
  double c0 = 0.0;
  double cohesion_gradient = 0.0;
  double mean_failure_angle = 0.0;
  int mean_marker = -1;
  double overburden_top = 0.0;     // Σγh
  double overburden_bottom = 0.0;
  double band_overburden_upper = 0.0;  // cohesive rows in the seabed band
  double band_overburden_lower = 0.0;
  double cohesion_top = 0.0;
  double cohesion_bottom = 0.0;
  double band_cohesion_upper = 0.0;
  double band_cohesion_lower = 0.0;
  // failure angles
  double failure_angle_top = 0.0;
  double failure_angle_bottom = 0.0;
  double natural_failure_angle = 0.0;
  // seismic coefficients (seismic case)
  int seismic_kind_top = 0;   // 1 design, 2 apparent
  int seismic_kind_bottom = 0;
  double seismic_k_top = 0.0;
  double seismic_k_bottom = 0.0;
  double theta_top = 0.0;     // composite angle atan k
  double theta_bottom = 0.0;
  double band_k_top = 0.0;    // at the design seabed
  double band_k_bottom = 0.0; // at 10 m below it
  double band_theta_top = 0.0;
  double band_theta_bottom = 0.0;
  // surcharge
  double surcharge_top = 0.0;
  double surcharge_bottom = 0.0;
  // negative zone of cohesive rows
  int negative_zone = 0;      // 0 none, −1 whole row, 1 upper part
  double zero_pressure_level = 0.0;
  int band_mark = 0;          // 1 / 2: bottom values taken at 10 m below the seabed
};

struct passive_layer_row {
  double level = 0.0;
  double thickness = 0.0;
  double unit_weight = 0.0;  // used: γt above the L.W.L. row, γ' from it down
  double gamma_t = 0.0;
  double gamma_sub = 0.0;
  double gamma_sat = 0.0;
  double beta = 0.0;          // −(seabed inclination)
  int soil_kind = 0;
  double phi = 0.0;
  std::array<double, 2> delta{};  // −δ per case
  double psi = 0.0;               // −ψ
  double c0 = 0.0;
  double cohesion_gradient = 0.0;
  double overburden_top = 0.0;
  double overburden_bottom = 0.0;
  double cohesion_top = 0.0;
  double cohesion_bottom = 0.0;
  int k_method = 1;
  double n_value = 0.0;
  double kh = 0.0;
  double failure_angle_top = 0.0;
  double failure_angle_bottom = 0.0;
  double seismic_k_top = 0.0;
  double seismic_k_bottom = 0.0;
  double theta_top = 0.0;
  double theta_bottom = 0.0;
  double surcharge_top = 0.0;   // always 0
  double surcharge_bottom = 0.0;
};

using active_layer_table = std::vector<active_layer_row>;
using passive_layer_table = std::vector<passive_layer_row>;

// Row indices kept per case (−1 when the level is no row top).
struct land_row_indices {
  int rwl = -1;
  int ground_top = -1;
  int seabed_minus_10 = -1;
  int deck_bottom = -1;
  int surcharge_start = -1;  // first row that carries back soil and surcharge
  int natural_plane = -1;    // row where the natural failure plane meets the sheet pile
};

struct sea_row_indices {
  int design_seabed = -1;
  int lwl = -1;
};

// ---------------------------------------------------------------------------------------
// Apparent seismic coefficient: one record a side.

struct seismic_layer {
  int soil_kind = 0;
  double top = 0.0, bottom = 0.0;  // levels
  double thickness = 0.0;
  double band_thickness = 0.0;
  double gamma_sat = 0.0;
  double gamma = 0.0;              // used for the overburden
  double overburden_top = 0.0, overburden_bottom = 0.0;
  double band_overburden_top = 0.0, band_overburden_bottom = 0.0;  // at s and s − 10
  double surcharge_top = 0.0, surcharge_bottom = 0.0;
  double depth_top = 0.0, depth_bottom = 0.0;
  double band_depth_top = 0.0, band_depth_bottom = 0.0;
  double a = 0.0;  // Σγt·h above the water level
  double b = 0.0;  // Σγsat·h below it, down to the layer top
  double c = 0.0;  // Σγ'·h over the same layers
  double k_top = 0.0, k_bottom = 0.0;
  int kind_top = 0, kind_bottom = 0;  // 1 design, 2 apparent
  double theta_top = 0.0, theta_bottom = 0.0;
  double band_k_top = 0.0, band_k_bottom = 0.0;
  double band_theta_top = 0.0, band_theta_bottom = 0.0;
  double band_b = 0.0;
  double band_c = 0.0;
};

struct apparent_seismic_data {
  int side = 0;                 // 0 land (active), 1 sea (passive)
  int layer_count = 0;          // layers.size() once built; at most max_table_rows
  int start_layer = -1;         // deck bottom (land) / design seabed (sea)
  int water_layer = -1;         // R.W.L. (land) / L.W.L. (sea)
  int water_level_choice = 1;   // 1 apparent below the water level, 2 design k throughout
  int band_method = 2;
  int zero_overburden_switch = 0;
  int digits = 2;
  double k = 0.0;
  double k_given = 0.0;
  int method = 0;
  int rounding_mode = 0;
  double seabed_level = 0.0;
  double gamma_w = 0.0;
  std::vector<seismic_layer> layers;
};

// ---------------------------------------------------------------------------------------
// Earth-pressure rows: row i beside layer row i of the same side.

// A formula value is empty where the method of its row does not compute it.
struct active_pressure_row {
  double coefficient_top = 0.0;
  double coefficient_bottom = 0.0;
  std::optional<double> formula1_top{0.0};
  std::optional<double> formula1_bottom{0.0};
  std::optional<double> formula2_top{0.0};
  std::optional<double> formula2_bottom{0.0};
  double intensity_top = 0.0;
  double intensity_bottom = 0.0;
  std::optional<double> seabed_formula1{0.0};
  std::optional<double> seabed_formula2{0.0};
  double seabed_value = 0.0;
  double residual_water_top = 0.0;
  double residual_water_bottom = 0.0;
};

struct passive_pressure_row {
  double coefficient_top = 0.0;
  double coefficient_bottom = 0.0;
  double intensity_top = 0.0;
  double intensity_bottom = 0.0;
};

using active_pressure_table = std::vector<active_pressure_row>;
using passive_pressure_table = std::vector<passive_pressure_row>;

}  // namespace krq::earth_pressure
