// The records of the pile-reaction engine ZEPHAL as its input reader fills them. Depths
// are metres below the deck bottom (the pile heads lie at depth 0), positive downward.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace krq::pile_reaction {

inline constexpr const char* zephal_cal_file = "ZEPHAL.CAL";
inline constexpr const char* load_file = "KAJYUU.DAT";
inline constexpr const char* normal_collapse_file = "jyo_toss.dat";
inline constexpr const char* seismic_collapse_file = "jis_toss.dat";

// Degrees to radians as the engine has always converted: ten significant digits.
inline constexpr double deg_to_rad = 0.01745329252;
inline constexpr double pi = 3.141592653589793;

// Room of the tables that the report data and the results dialog read with fixed sizes.
inline constexpr int max_pile_rows = 20;
inline constexpr int max_blocks = 20;
inline constexpr int max_check_points = 20;

// Calculation method as held (the file codes it 1, 2, other).
enum calc_method : int { finite_piles = 1, design_standard = 2, semi_infinite_piles = 3 };

// Global input constants.
struct gaibu {
  int rounding_rule = 0;
  double young_mantissa = 0, young_exponent = 0;
  double E = 0;  // kN/m2
  int section_moment = 0;
  double gamma_w = 0;
  double qu_divisor = 0;  // X of qu = N/X
  int buckling_length = 0;
  double sheet_pile_top_level = 0, ground_level = 0;
  double reference_level = 0;  // deck bottom level
  double slab_width = 0;       // W
  double x0 = 0;               // front sheet pile from the deck front
  double rwl_depth = 0;        // residual water level as a depth
  double cohesion_depth = 0;   // z0
  int case_switch = 0;         // 1 normal only, 2 both
  int design_standard = 0;
  int joint_method = 0;        // 1 allowable stress, other limit state
  double corrosion_rate = 0;   // mm/year
  int service_life = 0;
  double corrosion = 0;        // mm
  int collapse_start = 0;      // carried as read (1, 2, 3)
  double sigma_ck = 0;         // N/mm2
  int method = 0;              // calc_method
  int material = 0;
  int installation = 0;       // 1 driven, 2 inner excavation, 3 embedded, 4 cast in place
  int tip_condition = 0;      // 2 hinged, 1 free
  double bearing_incline = 0;  // degrees
  double tau = 0;              // negative skin friction, kN/m2
  int joint_reduction = 0;
  double joint_reduction_rate = 0;
  int axial_spring_rule = 0;
  double deck_front_x = 0;
  int pile_kind = 0;
  int per_pile_soil = 0;
  double alpha[2] = {0, 0};
  int joined_piles = 0;
  double edge_distance = 0;  // b'
  int weight_switch[2] = {0, 0};  // pushed, pulled
  int nkbr_sri = 0;
  int skin_friction_rule = 0;
};

struct zhy {
  std::vector<double> x, y;
  int count() const { return static_cast<int>(x.size()); }
};

struct block {
  std::string name;  // CP932 bytes, quotes kept
  double weight[3] = {0, 0, 0};
  double label_x = 0, label_y = 0;
  std::vector<int> outline;  // 0-based point numbers
};
struct brknaw {
  std::vector<block> blocks;
};

struct check_point {
  int point = 0;  // 0-based
  std::vector<std::string> blocks;
  std::vector<int> action_points;  // 0-based
  double mu = 0;
};
struct antei_jkn {
  std::vector<check_point> points;
};

// Soil layer codes as held.
enum layer_code : int { no_friction = 0, negative_friction = 1, bearing_layer = 2 };

struct soil_layer {
  int cohesive = 0;
  double top = 0;  // depth
  double thickness = 0;
  double c0 = 0, k = 0;
  int code = 0;
  int k_method = 0;  // 0 direct, 1 1500N, 2 N-kh line, 3 E0=2800N, 4 E0 given, 5 qu
  double n = 0;
  double kh_e0 = 0;
  int qu_flag = 0;
};

// One soil column; layer j spans from top(j) to top(j + 1), the last one to the bottom.
struct kui_dositu {
  std::vector<soil_layer> layers;
  double bottom = 0;
  // Per pile: bearing layer as the geometry sees it.
  double bearing_top = 0, bearing_bottom = 0;
  int bearing_index = 0;
  int negative_friction = 0;
  int count() const { return static_cast<int>(layers.size()); }
  double top(int j) const { return j < count() ? layers[j].top : bottom; }
};

struct pile_row {
  double x = 0, y = 0, L = 0, D = 0, t1 = 0, t2 = 0;
  int material1 = 0, material2 = 0;
  double batter = 0;  // degrees, sign reversed from the input
  double joint_position = 0, embed_l = 0, push_h = 0, pull_h = 0, pw = 0, pw2 = 0;
  int edge_flag = 0, coated = 0, joined = 0, active = 0;
  // Sections, filled by the element builder.
  double A1 = 0, I1 = 0, A2 = 0, I2 = 0, E = 0;
};
struct kui_hai {
  std::vector<pile_row> rows;
  double x_sum = 0;
  double centre = 0;
  int count() const { return static_cast<int>(rows.size()); }
};

struct limit_state_coefficients {
  int checks[4] = {0, 0, 0, 0};
  double gamma_b[4] = {0, 0, 0, 0};
  double gamma_m = 0;
  double gamma_i[2] = {0, 0};
  double gamma_f[7][2] = {};
};

// Per pile: driven N1, N2; inner excavation the first and second value; embedded N, eta.
struct tip_values {
  double v1 = 0, v2 = 0;
};

// Everything ZEPHAL.CAL holds.
struct pile_input {
  gaibu g;
  zhy points;
  brknaw blocks;
  antei_jkn checks;
  std::vector<kui_dositu> soil;  // one per pile row
  kui_hai nominal, corroded;
  limit_state_coefficients limit;
  std::vector<tip_values> tips;
};

// KAJYUU.DAT.
struct load_case {
  int kind = 0;       // 0 normal, other seismic
  int direction = 0;  // 0 gives +1 for the batter factor, other -1
};
struct load_row {
  int case_index = 0;
  double V = 0, H = 0, Mr = 0, Mo = 0;
  int distribute = 0;  // 1: the pile bodies are analysed for this row
};
struct load_file_data {
  std::vector<load_case> cases;  // p_ki_case
  std::vector<load_row> rows;    // p_ka_case
};

}  // namespace krq::pile_reaction
