// The records of the superstructure-stability engine: its input (settings, external
// forces, points, blocks, check levels, soil) and the tables that the block weighing,
// the earth-pressure profiles and the sum tables fill. Names of blocks and forces are kept
// as CP932 bytes, as the input file holds them and the report data file prints them.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace krq::stability {

inline constexpr const char* gogan_cal_file = "GOGAN.CAL";
inline constexpr double deg_to_rad = 0.01745329252;  // ten digits, as every engine uses
inline constexpr double cohesive_lower_factor = 0.5;  // (式－２) takes 0.5·σv
inline constexpr std::size_t force_name_bytes = 19;   // the report reads 19 bytes

struct Settings {
  int rounding_mode = 0;          // 0 rule A, 1 rule B
  int case_range = 1;             // 1 常時のみ, 2 常時・地震時
  int design_standard = 1;
  int joint_method = 1;           // 1 許容応力度法, 2 限界状態設計法
  int surcharge_switch = 0;
  int spare_zero = 0;
  int pressure_formula = 1;       // 土圧強度式 1..3 (cohesive soil, seismic case)
  int pile_method = 1;            // recoded: 2 設計基準の方法, 3 変位法(無限長杭), else 1
  int cohesive_normal_method = 0; // 0 both formulas, 1 formula 1, 2 formula 2
  double pile_spacing = 0.0;      // B (m)
  double gamma_w = 0.0;
  double hwl_depth = 0.0, lwl_depth = 0.0, rwl_depth = 0.0;
  double deck_top_level = 0.0;
  double deck_bottom_level = 0.0;  // as written
  double deck_bottom_depth = 0.0;
  double ground_top_level = 0.0;   // the reference level of every depth
  double seabed_level = 0.0;       // kept as a level
  double seabed_depth = 0.0;
  double seabed10_depth = 0.0;     // depth 10 m below the design seabed
  double cohesion_depth = 0.0;
  double surcharge_start_x = 0.0;
  std::array<double, 2> surcharge{};  // q per case
  std::array<double, 3> seismic_factors{};
  double kh = 0.0;
  int apparent_method = 0;         // 0 given, 1 overburden ratio, 2 γ/(γ−10)·k, 3 layer form
  double apparent_k = 0.0;         // k′ given directly
  int apparent_rounding = 0;       // 0 to 0.01, other to steps of 0.05
  int overburden_switch = 0;       // passed on: kh instead of γ/(γ−10)·k (method 1)
  int spare_one_a = 1;
  int spare_one = 1;
  int rwl_seismic = 1;             // 1 design k above, apparent below; 2 design k both
  std::array<double, 2> default_angle{};  // cohesive default rupture angle per case (deg)
  int hydro_switch = 2;            // 1 する, 2 しない
  int clay_check_upper = 0;
  int clay_check_deep = 0;
  // The largest X of the points at the deck-bottom level; none where no point stands there.
  std::optional<double> deck_bottom_x;
};

struct ExtForce {
  std::string name;  // CP932, at most 19 bytes
  double v = 0.0, x = 0.0, h = 0.0, y = 0.0;
  int kind = 0;
};

// Points of the superstructure, with those that clipping and decomposition add.
struct PointTable {
  std::vector<double> x, y;
  int count() const { return static_cast<int>(x.size()); }
};

using VertexRing = std::vector<int>;  // point numbers, first vertex not repeated

struct Block {
  std::string name;  // CP932, compared whole
  double w_air = 0.0, w_under = 0.0, w_sat = 0.0;
  double label_x = 0.0, label_y = 0.0;
  VertexRing outline;
};

struct CheckLevel {
  int point = 0;                     // check point (0-based)
  std::vector<std::string> related;  // related block names (CP932)
  std::vector<int> action_points;    // earth-pressure action points (0-based)
  double mu = 0.0;
};

struct SoilLayer {
  double top = 0.0, bottom = 0.0, thickness = 0.0;  // depths
  double gamma_sat = 0.0, gamma_t = 0.0, gamma_sub = 0.0;
  int kind = 1;  // 1 sandy, other cohesive
  double phi = 0.0, c0 = 0.0, k = 0.0;
  double theta = 0.0, face_x = 0.0;
};

struct SoilTable {
  std::vector<SoilLayer> layers;
  double delta = 0.0, beta = 0.0;
};

struct GoganInput {
  Settings s;
  std::array<std::vector<ExtForce>, 2> forces;  // 常時, 地震時
  PointTable points;
  std::vector<Block> blocks;
  std::vector<CheckLevel> checks;
  SoilTable soil;
};

// One piece of a decomposed part: mark 1 adds, shape 1 triangle, 2 rectangle.
struct Piece {
  int mark = 1;
  int shape = 1;
  std::array<int, 4> corner{-1, -1, -1, -1};
};
using PieceList = std::vector<Piece>;

// A block cut at a level: the part above or below it.
struct BlockPart {
  std::string name;
  double unit_weight = 0.0;
  VertexRing ring;
};
using BlockPartList = std::vector<BlockPart>;

struct WeightRow {
  int mark = 1, shape = 1;
  double b = 0.0, h = 0.0, gamma = 0.0, w = 0.0;
  double arm_x = 0.0, w_arm = 0.0, hforce = 0.0, arm_y = 0.0, h_arm = 0.0;
};

struct WeightTable {
  double kh = 0.0;
  std::vector<WeightRow> rows;
  double sum_w = 0.0, sum_h = 0.0, sum_w_arm = 0.0, sum_h_arm = 0.0;
};

struct DivisionLine {
  double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
};
using DivisionLineList = std::vector<DivisionLine>;

}  // namespace krq::stability
