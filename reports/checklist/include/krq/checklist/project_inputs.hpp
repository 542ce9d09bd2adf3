// The report programs' copy of the project as last calculated: CAL_FILE.DAT, which the
// desktop program writes in the project-file layout just before it starts the chain.
// Every value the input checklist and the design conditions print, grouped as the
// desktop program's project data are. Tables are containers; references between the
// superstructure tables are kept as positions (from 0) in the referenced table, and
// catalogue entry numbers 0-based. Texts are UTF-8, cut to their fields as CP932 bytes.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace krq::checklist {

inline constexpr const char* cal_file_name = "CAL_FILE.DAT";
// The same file while the run's chain is still going (the desktop program's name for it).
inline constexpr const char* running_project_name = "CAL_FILE.RUN";
inline constexpr const char* cal_file_tag = "<5>";

// Byte limits of the texts (CP932 bytes) and the capacities that the file layout fixes.
inline constexpr std::size_t job_name_bytes = 64;
inline constexpr std::size_t force_name_bytes = 32;
inline constexpr std::size_t block_name_bytes = 15;
inline constexpr int pile_row_capacity = 10;  // per-pile soil tables and construction methods
inline constexpr int load_kind_forces = 3;    // load kinds stored per case
inline constexpr int tie_kinds = 4;           // タイロッド, タイブル, タイケーブル, タイロープ

struct BasicConditions {
  int layout_state = 0;        // nonzero: 結合計算設計方法 and 自然崩壊角 are printed
  std::string job_name;        // 業務名称
  // Texts of the run information longer than the engines keep: one note each (UTF-8).
  std::vector<std::string> cut_notes;
  int design_standard = 0;     // 1 港湾基準, else 漁港基準
  int case_count = 0;          // 検討ケース: 1 常時のみ, 2 常時・地震時
  int rounding_rule = 0;       // 丸め方法: 0 rule A, else rule B
  int joint_design_method = 0; // 結合計算設計方法: 1 許容応力度法, else 限界状態設計法
  double ground_top = 0, sheet_pile_top = 0, deck_top = 0, deck_bottom = 0, deck_width = 0;
  double seabed_level = 0, seabed_slope = 0, pressure_lower_limit = 0;
  double water_unit_weight = 0, hwl = 0, lwl = 0, rwl = 0;
  int rwl_method = 0;          // 0 直接入力, 1 α=2/3, else α=1
  double cohesion_datum = 0;
  std::array<double, 2> clay_failure_angle{};    // 粘性土崩壊角既定値 常時, 地震時
  std::array<double, 2> natural_failure_angle{};  // 粘性土自然崩壊角既定値 常時, 地震時
  int cohesive_active_formula = 0;               // 粘性土主働土圧計算式[常時]
  double surcharge_start_x = 0;
  std::array<double, 2> surcharge{};             // 上載荷重 常時, 地震時
  double concrete_strength = 0;
  // Seismic conditions.
  int seismic_coef_mode = 0;   // 0 直接入力, else from the factors
  double region_coef = 0, ground_coef = 0, importance_coef = 0, design_seismic_coef = 0;
  double seismic_coef_rounding = 0;  // 設計震度丸め方法 (stored as a real)
  int apparent_method = 0;     // 見かけの震度 計算SW
  double apparent_coef = 0;
  int apparent_rounding = 0;   // みかけの震度丸め方法
  int hydrodynamic = 0;        // 動水圧作用SW
  int rwl_handling = 0, lwl_handling = 0;  // 震度の取り扱い at R.W.L., L.W.L.
  int pressure_formula = 0;    // 土圧強度式 (地震時)
  int pressure_method = 0;     // 土圧計算方法
  int negative_root_choice = 0;  // √内が負の値の場合
  int compare_upper = 0, compare_deep = 0;  // 土圧採用値 海底面～-10ｍ, 海底面以深
};

struct ExternalForce {
  std::string name;
  double v = 0, x = 0, h = 0, y = 0;  // kN/m, m, kN/m, m
};

struct ExternalForceTable {
  std::array<std::vector<ExternalForce>, 2> forces;  // 常時, 地震時
  // 荷重種別 of the first three forces of each case (1 偶発, 2 変動, else 永久).
  std::array<std::array<double, load_kind_forces>, 2> load_kind{};
};

struct SteelPipeSheetPile {
  int joint = 0;  // 継ぎ手SW
  double diameter = 0, thickness = 0, joint_spacing = 0, i = 0, z = 0, area = 0;
};

struct FrontSheetPile {
  int method = 0;         // 1 フリーアースサポート法, 2 たわみ曲線法, else ﾛｳの方法
  int fes_soil = 0;       // 1 砂質土 F=1.5, else 粘性土 F=1.2
  int moment_range = 0;   // 1 棚版底面～仮想海底面, else 棚版底面～海底面
  int active_method = 0;  // when the failure plane does not cut the deck
  double deck_front_distance = 0;
  int kind = 0;           // 矢板の形式 1 U, 2 Z, 3 任意指定, 4 鋼管矢板
  int u_type = 0;
  int material = 0, pipe_material = 0;
  std::array<double, 2> allowable_stress{};
  double young_modulus = 0;
  std::vector<int> standard_sections, added_sections;  // section numbers as selected
  double corrosion_sea = 0, corrosion_land = 0;
  int service_years = 0;
  double reduction = 0;   // 矢板の低減率
  int corroded_section_method = 0;
  int section_digits = 0;
  std::vector<SteelPipeSheetPile> pipes;
  double embed_round_unit = 0;
  double rowe_subgrade = 0;   // MN/m3
  int rowe_section = 0;       // Mmax,ﾀｲ材取付点反力修正用断面性能
  int embed_depth_given = 0;  // 根入れ深度SW
  double embed_depth = 0;
  int virtual_seabed_mode = 0;
  std::array<double, 2> virtual_seabed{};
  std::array<double, 2> fes_safety{}, deflection_safety{};
};

struct TieMember {
  int kind = 0;       // 1 タイロッド, 2 タイブル, 3 タイケーブル, else タイロープ
  int rod_steel = 0;  // タイロッドの種別
  double load_width = 0;
  double tie_corrosion = 0, wale_corrosion = 0;
  int tie_years = 0, wale_years = 0;
};

// A selection of catalogue entries: all of them, or the entries listed (0-based).
struct CatalogueSelection {
  bool all = false;  // 全選択
  std::vector<int> entries;
};

struct CatalogueSelections {
  std::array<CatalogueSelection, tie_kinds> tie;  // in the kind order
  CatalogueSelection wale;
};

struct PileRow {
  double distance = 0, length = 0, diameter = 0, thickness1 = 0, thickness_change = 0,
         thickness2 = 0, batter = 0;
  int material1 = 0, material2 = 0;  // 1 SKK400, 2 SKK490
  double embed_length = 0, push_depth = 0, pull_depth = 0;  // 埋込長, 押込み/引抜き有効厚
  double push_ratio = 0, pull_ratio = 0;                    // 鉄筋比
  double a = 0, eta = 0;               // 換算根入れ/杭径, 開端杭の閉塞効力
  std::array<double, 5> bearing_n{};   // the five bearing N values
  double tip_resistance_n = 0;         // 先端抵抗N値 (埋込み杭)
  double qu = 0;                       // 一軸圧縮強度
};

struct HPileRow {
  double distance = 0, length = 0, height = 0, width = 0, web = 0, flange = 0, batter = 0;
};

struct ArbitraryPileRow {
  double distance = 0, length = 0, inertia = 0, batter = 0;
};

struct PileConditions {
  int method = 0;          // 1 仮想固定法, 2 変位法[無限長], else 変位法[有限長]
  int tip_condition = 0;   // 1 ヒンジ, else 自由
  double spacing = 0;
  int collapse_start = 0;  // 崩壊面開始位置(突出長)
  int kind = 0;            // 4 鋼管杭, 8 H形鋼杭, 9 任意杭
  int h_material = 0;      // H形鋼杭: 1 SHK400, else SHK490
  std::array<double, 2> given_allowable{};  // H形鋼杭 and 任意杭, 常時 and 地震時; 0 = not given
  double young_modulus = 0, corrosion_rate = 0;
  int service_years = 0;
  double arbitrary_reduction = 0;
  std::vector<PileRow> rows;  // 鋼管杭
  std::vector<HPileRow> h_rows;
  std::vector<ArbitraryPileRow> arbitrary_rows;
  std::array<int, pile_row_capacity> head_method{};  // 工法 of rows 1-10: 0 従来
  int installation = 0;    // 打設工法
  int bored_tip = 0;       // 中堀り先端方式
  int cast_tip = 0;        // 場所打ち杭の先端地盤
  double qu_divisor = 0;
  int buckling_length = 0;
  int section_moment = 0;
  int punching_check = 0;
  std::array<int, 4> limit_checks{};
  std::array<double, 4> gamma_b{};
  double gamma_m = 0;
  std::array<double, 2> gamma_i{};
  std::array<std::array<double, 2>, 7> gamma_f{};  // γf and (γf) of the seven load groups
  int joint_reduction = 0;
  double joint_reduction_rate = 0;  // %
  int push_weight = 0, pull_weight = 0;
  int skin_friction = 0;   // 杭周面に働くfiの推定: 0 H8, else H14
  int axial_spring = 0;    // 杭の軸方向バネ定数の設定
};

struct SoilLayer {
  double level = 0, gamma = 0, gamma_t = 0;
  int soil_kind = 0;
  double phi = 0, c0 = 0, k = 0;
  int fsw = 0, sw = 0;  // 負の周面摩擦SW, Ｋ値の計算方法
  double n = 0, kh = 0, e0 = 0;
};
using SoilTable = std::vector<SoilLayer>;

struct SoilConditions {
  SoilTable active, passive;
  std::array<double, 2> alpha{};  // 係数α 常時, 地震時
  double passive_subgrade = 0;    // kN/m3
  int per_pile_used = 0;          // 1 設定する
  std::array<SoilTable, pile_row_capacity> per_pile;
};

struct StructurePoint {
  int id = 0;
  double x = 0, y = 0;
};

struct StructureSegment {
  int id = 0;
  int start = 0, end = 0;  // point positions
};

struct StructureBlock {
  int number = 0;  // its letter is the character 64 + number
  std::array<double, 3> unit_weight{};  // 空中, 水中, 飽和
  std::string name;
  std::vector<int> points;  // point positions
};

struct StructureCheckPoint {
  int id = 0;
  int point = 0;  // point position
  double friction = 0;
  std::vector<int> blocks;         // block positions
  std::vector<int> action_points;  // point positions
};

struct SuperstructureGeometry {
  std::vector<StructurePoint> points;
  std::vector<StructureSegment> segments;
  std::vector<StructureBlock> blocks;
  std::vector<StructureCheckPoint> checks;
};

struct ProjectInputs {
  BasicConditions basic;
  ExternalForceTable forces;
  FrontSheetPile sheet_pile;
  TieMember tie;
  CatalogueSelections catalogue;
  PileConditions piles;
  SoilConditions soil;
  SuperstructureGeometry structure;
};

// Reads CAL_FILE.DAT of the folder (its name found without regard to case) into `out`.
// The file is read strictly: a missing file, a record missing or short of fields, a
// field that is not a number, a negative count, a version other than "<5>", more pile
// rows than the file's per-row tables hold and an id that names no point or block each
// end the engine with an error box naming CAL_FILE.DAT. A duplicate id refers to the
// first entry that carries it. Lines beginning with "#" are skipped.
int read_project_inputs(ProjectInputs& out, const std::filesystem::path& folder = ".");

}  // namespace krq::checklist
