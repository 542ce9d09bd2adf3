// ZEPHAL.SIK as the pile-reaction report reads it: one record per section, in the order the
// pile-reaction engine writes them, and one reader per record.
//
// The file is found by position: "$" lines are captions and are skipped, every other line is
// a fixed number of blank-separated values, and counts and switches read earlier tell how
// many lines follow. Tables are vectors sized by the counts read; no count has a limit.
//
// Lines of reals are kept as arrays in file order, so that value j of a line is element
// j - 1 (the pages name values that way); integers and switches have their own fields.
//
// Every reader stops the program (error box naming ZEPHAL.SIK, exit code 1) when the file
// ends early, a line holds another number of values than the engine writes there, a value
// is not a number, a count is negative, or a point number names no point.
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace krq::pile_reaction_report {

template <std::size_t N>
using reals = std::array<double, N>;

inline constexpr const char* report_data_file = "ZEPHAL.SIK";

// ---------------------------------------------------------------------------------------
// The open file: its data lines ("$" lines dropped), read forward once.
class SikFile {
 public:
  // From the bytes of the file (CP932, CR LF or LF).
  explicit SikFile(std::string_view bytes);
  // Opens ZEPHAL.SIK in the folder (name matched without regard to case); missing:
  // "(ERROR)-報告書データファイル(ZEPHAL.SIK)がオープンできません.", exit code 1.
  static SikFile open(const std::filesystem::path& folder = ".");

  // The tokens of the next data line, which must hold exactly `count` values.
  std::vector<std::string> tokens(std::size_t count);
  // The next data line as reals / integers, exactly count of them.
  std::vector<double> real_line(std::size_t count);
  template <std::size_t N>
  reals<N> line() {
    reals<N> a{};
    const std::vector<double> v = real_line(N);
    for (std::size_t i = 0; i < N; ++i) a[i] = v[i];
    return a;
  }
  std::vector<int> int_line(std::size_t count);
  // A line of one count, which must not be negative.
  int count_line();
  // A count read on the last line: a negative one stops the program naming the line.
  int checked_count(int n) const;
  // The next data line, whatever it holds (the empty line before each stress block).
  void skip_line();
  // Nothing but "$" lines may follow the last section.
  void expect_end();

  // Data lines not yet read: the most rows any count can still stand for.
  std::size_t lines_left() const { return lines_.size() - next_; }

  // 1-based physical line number of the line last read (for error texts).
  int line_number() const { return last_line_; }
  bool at_end() const { return next_ >= lines_.size(); }

  // Error box naming ZEPHAL.SIK with what is wrong, exit code 1.
  [[noreturn]] void fail(std::string_view what) const;

 private:
  struct Line {
    std::string text;
    int number;
  };
  const Line& next_line();
  std::vector<Line> lines_;
  std::size_t next_ = 0;
  int last_line_ = 0;
};

// ---------------------------------------------------------------------------------------
// Header, "$     gaibu.h" and "$ケース数と杭本数": eight data lines.
struct gaibu {
  // line 1 "%d %f %f %d %d %f %f"
  int rounding_rule = 0;          // 0 rule A, else rule B: for every value the report rounds
  double reference_level = 0.0;   // the level the engine measures depths from (deck bottom)
  double cohesion_depth = 0.0;    // z0, the cohesion reference level as a depth
  int variant_switch = 0;         // design standard: 1 港湾基準, 2 漁港基準
  int joint_method = 0;           // 1 allowable-stress joint data, else limit state
  double pile_head_level = 0.0;   // the deck bottom level as read (the pile heads)
  double right_offset = 0.0;      // the deck bottom-slab width W (m)
  // line 2 "%f %f %f %d %f %f %d"
  double left_offset = 0.0;       // the sheet-pile position X0 (m)
  double sheet_pile_top_level = 0.0;
  double ground_level = 0.0;
  int corrosion_years = 0;        // service life
  double corrosion_rate = 0.0;    // mm per year
  double corrosion_allowance = 0.0;  // mm
  int pile_method = 0;            // 1 displacement, finite piles; 2 design standard; 3 semi-infinite
  // line 3 "%f %f %d %d"
  double young_modulus = 0.0;     // Young's modulus of the pile steel as the engine uses it (kN/mm²)
  double young_exponent = 0.0;    // its power of ten (0)
  int material = 0;               // 1 SKK400, 2 SKK490
  int installation = 0;           // 1 driven, 2 inner excavation, 3 embedded
  // line 4 "%f %f"
  double reserved4 = 0.0;         // always 0
  double bearing_incline = 0.0;   // inclination of the bearing layer's top (degrees)
  // line 5 "%d %d %f %d %d"
  int nkbr_sri = 0;               // tip treatment of inner-excavation piles
  int skin_friction_rule = 0;
  double reserved5 = 0.0;         // always 0
  int tip_condition = 0;          // pile tip: 1 free, 2 hinged
  int constant5 = 0;              // always 1
  // line 6 "%d %d %s"
  int pile_kind = 0;              // 1 steel pipe pile (the only kind the engine computes)
  int corrosion_flag = 0;         // 1: the after-corrosion section tables follow, 2: none
  std::string pile_kind_text;     // UTF-8, "鋼管杭"
  // line 7 "%f"
  double concrete_strength = 0.0; // σck of the footing concrete (N/mm²)
  // line 8 "%d %d %d"
  int case_count = 0;             // 1 normal only, 2 normal and seismic
  int pile_count = 0;             // pile rows
  int connected_flag = 0;         // 1: some pile row is a joined pile
};

// ---------------------------------------------------------------------------------------
// Pile section tables, one line "%d %f %f %f %f %f %d" per pile row.
struct pipe_section_row {
  int changed = 0;       // 1: the pile has a second section
  // The table's first real: the outer diameter (mm) in the pile tables, the level of the
  // joint (m) in the joined-pile tables.
  double diameter = 0.0;
  double thickness = 0.0;  // mm
  double area = 0.0;       // cm²
  double inertia = 0.0;    // cm⁴
  double modulus = 0.0;    // cm³
  int grade = 0;           // 1 SKK400, else SKK490
  double joint_level() const { return diameter; }
};
struct pipe_section_table {
  std::vector<pipe_section_row> rows;  // one per pile row
};
// The four tables: before corrosion always; after corrosion with corrosion_flag 1; the
// joined-pile (lower section) tables with connected_flag 1. Absent tables are empty.
struct section_tables {
  pipe_section_table nominal;
  pipe_section_table corroded;
  pipe_section_table connected_nominal;
  pipe_section_table connected_corroded;
};

// Failure line of one case ("$ 崩壊角[常  時]" / "$ 崩壊角[地震時]").
struct failure_angle_table {
  // Segments, last first: two levels of the first pair, the two values of the second pair,
  // the value of the segment's end point.
  std::vector<reals<5>> rows;
  int level_kind = 0;                // 1 design seabed, 2 virtual seabed
  std::vector<reals<2>> points;      // x (m) and level (m) of each point of the line
};

// "$ 杭の諸定数": one line per pile row, then the closing line.
struct pile_constant_row {
  double length = 0.0;          // value 1: pile length along the axis (m)
  double protrusion[2] = {};    // values 2, 3: ground-surface depth below the head, case 1 and 2 (m)
  double x = 0.0;               // value 4: position from the pile-group centre (m)
  double batter = 0.0;          // value 5: batter angle (degrees)
  int flag = 0;                 // value 6: always 1
  double offset = 0.0;          // value 7: the pile-group centre minus x (m)
};
struct pile_constants {
  std::vector<pile_constant_row> piles;
  double x_sum = 0.0;    // closing value 1
  double centre = 0.0;   // closing value 2: the pile-group centre (m)
};

// "$ 上部工構成座標数・構成ﾌﾞﾛｯｸ数", "$zhy.h", "$brknaw.h" and the check points.
struct outline_point {
  double x = 0.0, y = 0.0;
};
struct outline_block {
  std::vector<int> vertices;   // 0-based point numbers
  double label_x = 0.0, label_y = 0.0;
};
struct superstructure_outline {
  std::vector<outline_point> points;
  std::vector<outline_block> blocks;
  // 0-based point numbers of the check points; the last is the origin point (原点) from
  // which the pile offsets are measured.
  std::vector<int> list;
  int origin_point() const { return list.empty() ? -1 : list.back(); }
};

// ---------------------------------------------------------------------------------------
// Per case: "$ka_case.h  杭群中心と合力の偏心距離".
struct ka_case {
  std::vector<double> offsets;  // per pile row: the pile-group centre minus x (m)
  // centre, Mr, Mo, V, H, x_r, e, V·e
  reals<8> group{};
};

// Method 1, per pile: "$kui_elm.h  L,Kh,β" element table.
struct kui_elm {
  std::vector<reals<3>> elements;  // L (m), Kh (kN/m³), β (1/m)
};

// Methods 2 and 3, per pile: "$ 平均のβ".
struct mean_beta {
  // top level, bottom level, L, Kh, I (cm⁴), β
  std::vector<reals<6>> rows;
  double diameter = 0.0;   // closing value 1: D (mm)
  double beta = 0.0;       // closing value 2: the mean β
};

// Methods 1 and 3, per case: "$K1 K2 K3 K4 Kv", one line per pile row.
struct spring_constants {
  std::vector<reals<5>> piles;  // K1, K2, K3, K4, Kv
};

// Methods 1 and 3, per case: "$  杭反力と杭頭作用力".
struct pile_reactions {
  // H, V, moment, horizontal and vertical deck displacement (cm), deck rotation (rad)
  reals<6> group{};
  // per pile row: two displacements (cm), horizontal and vertical head force in footing
  // axes, M, H, P, M
  std::vector<reals<8>> piles;
};

// Methods 1 and 3, per case and pile row: "$最大モーメントと１ｍおきのＭ，Ｓ".
struct pile_moment_table {
  int pile_number = 0;  // 1-based, as written
  // length from the head (m), fixed-head y (cm), fixed-head M, fixed-head S, pinned-head y
  // (m), pinned-head M
  std::vector<reals<6>> rows;
  // fixed-head maximum depth and moment, pinned-head maximum depth and moment
  reals<4> maxima{};
  // fixed-head rotation at the head, head deflection (cm), first zero of y, zero of the
  // rotation, half-moment length
  reals<5> closing2{};
  // fixed-head maximum, pinned-head maximum, governing maximum moment
  reals<3> closing3{};
};

// Per case and pile row, embedment length and again the joint (section-change) position.
struct kjn_neire {
  // top level, bottom level, len, kh, I (cm⁴), β, cumulated
  std::vector<reals<7>> rows;
  // D (mm), embedded, h, reference level, total, total, level reached
  reals<7> closing{};
};

// Method 2, per case: "$kjn_vi.h" vertical reactions.
struct kjn_vi {
  int row_count = 0;
  reals<3> head{};               // V, e, Σx²
  std::vector<reals<6>> rows;    // count (1.0), x, x², pm, pv, P
};

// Method 2, per case: "$kjn_hi.h" horizontal reactions.
struct kjn_hi {
  int row_count = 0;
  reals<2> head{};               // H, ΣK
  std::vector<reals<7>> rows;    // count (1.0), h, β, K, H, M, I (cm⁴)
};

// Method 2, per case: "$ 変位量".
struct displacement_result {
  reals<3> values{};             // H, ΣK, δ
};

// ---------------------------------------------------------------------------------------
// "$ 杭の応力を求める": per pile row an empty line and five lines per case, both cases
// always; with connected_flag 1 the same again for the pile's lower part.
struct stress_case {
  // pile row (0-based, as a real), N, M, l (cm), i (cm), λ, σba, σca
  reals<8> line1{};
  reals<4> line2{};              // A (cm²), Z (cm³), σc, σb
  reals<5> line3{};              // ratio, σt, σba, σsum, σba
  reals<10> line4{};             // the grade set (nine values) and the slope
  int field_welding = 0;         // line 5 value 1 (reduce): 1 field welding
  double welding_percent = 0.0;  // line 5 value 2 (alpha, %)
};
struct kui_strs {
  std::array<stress_case, 2> cases{};
};

// ---------------------------------------------------------------------------------------
// "$  支持力に対する検討", per case and pile row.
struct bearing_pile {
  // line 1 "%d %d %d %d %d"
  int pull = 0;          // 1 pull-out
  int tip_code = 0;      // driven: 1 cohesive bearing layer; inner excavation: nkbr_sri
  int joined = 0;        // 1: the weight lines of the two sections and the total follow
  int coated = 0;        // 1: slip-layer coating
  std::vector<reals<5>> layers;  // len, N (τs), fs, c̄ (τc), fc
  reals<2> sums{};       // Σfs, Σfc
  // The tip line as written, by installation method and tip code:
  //   driven: tip1, tip2, A, N̄ or c (cohesive tip), c
  //   inner excavation, nkbr_sri 1: area, qd, a, N; 2 and 3: area, qd, N; 5: area, qd, qu;
  //   any other code: area, qd
  //   embedded: N, η, area
  std::vector<double> tip;
  // Weight lines A, γs, L, γw, length under water, W: one line, or one per section of a
  // joined pile.
  std::vector<reals<6>> weights;
  double weight = 0.0;   // W: the single line's sixth value or the joined pile's total line
  // D, U, Fs, Ru_pre, Ra, N, 0, 0
  reals<8> last{};
};
struct bearing_data {
  std::vector<bearing_pile> piles;
};

// ---------------------------------------------------------------------------------------
// "$ 負の周辺摩擦の検討", once for the run (the normal case), per pile row.
struct neg_f_pile {
  // line 1 "%d %d %d %d %d %d"
  int pile_number = 0;   // 1-based
  int cohesive_tip = 0;  // 1 cohesive bearing layer
  int tip_code = 0;      // nkbr_sri (0 for driven piles)
  int coated = 0;
  int nf_layers = 0;     // settling layers checked
  std::vector<reals<5>> layers;  // the layers above the bearing layer: len, a, nfs, b, nfc
  reals<5> bearing_layer{};      // the bearing layer: len, N, fs, c, fc
  reals<2> sums{};               // Σnfs, Σnfc
  reals<4> geometry{};           // D, inner diameter, U, area
  // The tip line as written:
  //   driven: tip1, tip2, N̄, c
  //   inner excavation, nkbr_sri 1: qd, tip value 2, tip value 1; 2 and 3: qd, tip value 1;
  //   5: qd, qu; any other code: qu
  //   embedded: tip value 1, tip value 2
  std::vector<double> tip;
  reals<3> forces{};             // PNF, Ru_b, Ra
  reals<4> stresses{};           // σa (N/mm²), 1.5σa (N/mm²), 1.5σa, As
  reals<2> capacity{};           // R_nf, P_steel
  reals<4> reserved{};           // always 0
};
struct neg_f {
  std::vector<neg_f_pile> piles;
};

// ---------------------------------------------------------------------------------------
// "$osnk.h  押し抜きせん断力など", allowable-stress form (joint_method 1).
struct kfk_pile {
  int kind = 0;          // 1 push-in, 2 pull-out, else not checked (zeros follow)
  int edge_flag = 0;     // 1 horizontal punching checked
  reals<3> stresses{};   // σc, σh, σca (N/mm²)
  reals<5> shear{};      // push-in τ, pull-out τ, τh, τa, τa
  reals<4> forces{};     // push-in N, pull-out N, S, M
  // push-in: L, D, h, b, 0; pull-out: L, D, 0, b, h
  reals<5> geometry{};
};
struct kfk {
  int case_number = 0;   // as written (0 normal, 1 seismic)
  std::vector<kfk_pile> piles;
};
struct osnk_allowable {
  std::vector<kfk> cases;  // all the cases the file states (the run's load cases)
};

// Limit-state form (any other joint_method).
struct ksp {
  std::vector<reals<6>> piles;   // D, L, h_c, p_c, h_t, p_t per pile row
};
struct kkg_head {
  std::array<int, 4> checks{};   // punching, push-in/pull-out, bending, horizontal punching
  reals<4> gamma_b{};            // γb1 .. γb4
  double gamma_m = 0.0;          // γm
};
struct kkg_pile {
  std::array<reals<3>, 10> forces{};   // Vi, Hi, Mi per load component
  std::array<reals<3>, 10> factors{};  // their load factors
  reals<3> design{};                   // ΣVi, ΣHi, ΣMi: design V, H, M
  int kind = 0;                        // 1 push-in, 2 pull-out
  int edge_flag = 0;
  int case_index = 0;
  reals<5> geometry{};                 // h, b, L, D, p
  reals<3> abs_forces{};               // |Vd|, |Hd|, |Md|
  reals<3> betas{};                    // βd, βp, βr
  reals<4> strengths{};                // u, up, f'cd, f'pcd
  reals<2> punching{};                 // Vpcd, ratio
  reals<2> bond{};                     // f'bod, embedment by the axial force
  reals<2> bend{};                     // f'cd (kN/m²), embedment by the moment
  reals<2> horizontal{};               // horizontal punching stress and its limit
};
struct kkg_case {
  double gamma_i = 0.0;                // structure factor
  std::array<reals<4>, 10> loads{};    // V, H, MR, MD per load component
  std::vector<kkg_pile> piles;
};
struct osnk_limit_state {
  ksp rows;
  kkg_head head;
  std::vector<kkg_case> cases;  // all the cases the file states
};

// ---------------------------------------------------------------------------------------
// Readers, in the order of the file. Each takes the next section; the header's counts
// bound the others, so read_gaibu comes first.
gaibu read_gaibu(SikFile& f);
// The pile section tables as the header announces them.
section_tables read_section_tables(SikFile& f, const gaibu& g);
pipe_section_table read_pipe_sections(SikFile& f, int pile_count);
failure_angle_table read_failure_angles(SikFile& f);
pile_constants read_pile_constants(SikFile& f, int pile_count);
superstructure_outline read_superstructure(SikFile& f);
ka_case read_ka_case(SikFile& f, int pile_count);
kui_elm read_kui_elm(SikFile& f);
mean_beta read_mean_beta(SikFile& f);
spring_constants read_spring_constants(SikFile& f, int pile_count);
pile_reactions read_pile_reactions(SikFile& f, int pile_count);
pile_moment_table read_pile_moment_table(SikFile& f);
kjn_neire read_kjn_neire(SikFile& f);
kjn_vi read_kjn_vi(SikFile& f);
kjn_hi read_kjn_hi(SikFile& f);
displacement_result read_displacement(SikFile& f);
// One pile row's stress block (the empty line and both cases).
kui_strs read_kui_strs(SikFile& f);
// One case of the bearing section: every pile row's block, by the installation method.
bearing_data read_bearing(SikFile& f, const gaibu& g);
// The negative-friction section: every pile row's block, by the installation method.
neg_f read_neg_f(SikFile& f, const gaibu& g);
// The joint section in either form; case counts other than 1 or 2 stop the program.
osnk_allowable read_osnk_allowable(SikFile& f, int pile_count);
osnk_limit_state read_osnk_limit_state(SikFile& f, int pile_count);

// ---------------------------------------------------------------------------------------
// The whole file, read before any chapter is written: a damaged file leaves no half report.
// Which records follow depends on the header alone (methods, counts and flags).
struct case_records {
  ka_case eccentricity;
  // Methods 1 and 3 per pile row: the element tables (method 1) or the mean β (method 3);
  // method 2 per pile row: the mean β.
  std::vector<kui_elm> elements;
  std::vector<mean_beta> mean_betas;
  // Methods 1 and 3.
  spring_constants springs;
  pile_reactions reactions;
  std::vector<pile_moment_table> moments;
  // Method 2.
  kjn_vi vertical;
  kjn_hi horizontal;
  displacement_result displacement;
  // Every method, per pile row: the embedment and the section-change blocks.
  std::vector<kjn_neire> embedment;
  std::vector<kjn_neire> section_change;
};
struct report_data {
  gaibu header;
  section_tables sections;
  std::vector<failure_angle_table> angles;  // one per case
  pile_constants constants;
  superstructure_outline outline;
  std::vector<case_records> cases;
  // Per pile row; the lower parts only with joined piles (connected_flag 1).
  std::vector<kui_strs> stresses;
  std::vector<kui_strs> lower_stresses;
  std::vector<bearing_data> bearing;  // one per case
  neg_f negative_friction;
  // The joint section in the header's form (joint_method 1 allowable stress, else limit state).
  osnk_allowable joint_allowable;
  osnk_limit_state joint_limit_state;
};
// Reads every section in order and the end of the file.
report_data read_report_data(SikFile& f);

// A layer value counts as present from 0.0001 up (signed: a negative value is absent).
inline bool layer_present(double v) { return v >= 0.0001; }

// Value k (1-based) of a line whose length depends on the tip treatment; a value the engine
// does not write there is 0.
inline double value(const std::vector<double>& line, std::size_t k) {
  return k >= 1 && k <= line.size() ? line[k - 1] : 0.0;
}

}  // namespace krq::pile_reaction_report
