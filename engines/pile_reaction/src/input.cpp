#include "krq/pile_reaction/input.hpp"

#include <cmath>
#include <fstream>
#include <optional>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/pile_reaction/model.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/stability/readers.hpp"

namespace krq::pile_reaction {

namespace {

// One line of a token file whose every item must be present: a line cut short is as much
// a cut file as one that ends early.
class ItemLine {
 public:
  ItemLine(frame::TokenFile& f) : file_(f), line_(f.require_line()) {}
  std::string token() {
    std::string t = line_.next_token();
    if (t.empty()) frame::fail(missing_value_text(file_.name()));
    return t;
  }
  int i() {
    const std::string t = token();
    return static_cast<int>(line_.int_of(t));
  }
  double r() {
    const std::string t = token();
    return line_.real_of(t);
  }
  static std::string missing_value_text(const std::string& name) {
    return "(ERROR)-ファイル(" + name + ")の行に値が足りません.";
  }

 private:
  frame::TokenFile& file_;
  frame::TokenLine line_;
};

int checked_count(int n, int capacity, const std::string& file, const char* what) {
  if (n < 0 || n > capacity) {
    frame::fail(platform::c_format("(ERROR)-ファイル(%s)の%sの数(%d)が範囲(0～%d)を超えています.",
                                   file.c_str(), what, n, capacity));
  }
  return n;
}

int point_number(int file_number, int points) {
  if (file_number < 1 || file_number > points) {
    frame::fail(platform::c_format(
        "(ERROR)-ファイル(ZEPHAL.CAL)の上部工の点番号(%d)が範囲(1～%d)にありません.", file_number,
        points));
  }
  return file_number - 1;
}

constexpr int no_capacity = 1 << 30;

void read_superstructure(frame::TokenFile& f, pile_input& in) {
  const int np = checked_count(ItemLine(f).i(), no_capacity, f.name(), "上部工の点");
  for (int k = 0; k < np; ++k) {
    ItemLine l(f);
    in.points.x.push_back(l.r());
    in.points.y.push_back(l.r());
  }

  const int nb = ItemLine(f).i();
  if (nb < 1) {
    frame::fail(platform::c_format("(ERROR)-計算するブロックの個数が０以下です.  n = %d", nb));
  }
  checked_count(nb, max_blocks, f.name(), "ブロック");
  in.blocks.blocks.resize(nb);
  for (block& b : in.blocks.blocks) {
    ItemLine l(f);
    b.name = l.token();
    for (double& w : b.weight) w = l.r();
    b.label_x = l.r();
    b.label_y = l.r();
    const int m = checked_count(l.i(), no_capacity, f.name(), "ブロックの外周の点");
    ItemLine o(f);
    for (int k = 0; k < m; ++k) b.outline.push_back(point_number(o.i(), np));
  }

  const int nc = checked_count(ItemLine(f).i(), max_check_points, f.name(), "検討点");
  in.checks.points.resize(nc);
  for (check_point& c : in.checks.points) {
    ItemLine first(f);
    c.point = point_number(first.i(), np);
    const int m = checked_count(first.i(), max_blocks, f.name(), "検討点の関連ブロック");
    if (m != 0) {
      ItemLine names(f);
      for (int k = 0; k < m; ++k) c.blocks.push_back(names.token());
    } else {
      // No related blocks named: the check point relates to every block, in block order.
      for (const block& b : in.blocks.blocks) c.blocks.push_back(b.name);
    }
    const int k = checked_count(ItemLine(f).i(), max_check_points, f.name(), "土圧作用点");
    ItemLine actions(f);
    for (int a = 0; a < k; ++a) c.action_points.push_back(point_number(actions.i(), np));
    c.mu = ItemLine(f).r();
  }
}

// N of layer j from its cohesion at the mid-depth of the layer.
void derive_n(kui_dositu& work, int j, double qu_divisor) {
  soil_layer& s = work.layers[j];
  const double z = (work.top(j) + work.top(j + 1)) / 2.0;
  const double c = frame::linear_in_depth(s.c0, s.k, z);
  s.n = frame::round_decimal(n_value_from_cohesion(c, qu_divisor), 3);
}

void read_soil_column(frame::TokenFile& f, int p, const gaibu& g, kui_dositu& column) {
  kui_dositu work;
  const int m = checked_count(ItemLine(f).i(), no_capacity, f.name(), "杭の土層");
  int pending = -1;  // layer whose N waits for the next layer's top
  for (int j = 0; j < m; ++j) {
    // The column grows as its lines are read: a count alone takes no memory.
    work.layers.emplace_back();
    soil_layer& s = work.layers[j];
    ItemLine l(f);
    s.cohesive = l.i();
    s.top = frame::depth_below_datum(l.r());
    s.c0 = l.r();
    s.k = l.r();
    const int friction = l.i();
    // Codes 1 to 6 are held minus one; any other code is held as -1, which the subgrade
    // reaction refuses when it is reached (the smallest int has no code below it).
    const int k_code = l.i();
    s.k_method = k_code >= 1 && k_code <= 6 ? k_code - 1 : -1;
    s.n = l.r();
    s.kh_e0 = l.r();
    s.qu_flag = l.i();
    if (friction < 1 || friction > 3) {
      frame::fail(platform::c_format(
          "(ERROR)-杭列%dの第%d層の負の周面摩擦の区分(%d)が正しくありません.", p + 1, j + 1,
          friction));
    }
    s.code = friction - 1;
    if ((s.k_method == 0 || s.k_method == 4) && s.kh_e0 == 0) {
      frame::fail("(ERROR)-k値の計算法が０か４でＥまたはＫのインプットがありません.");
    }
    if (s.k_method != 0 && s.k_method != 4 && s.n == 0 && s.kh_e0 == 0 && s.c0 == 0) {
      frame::fail(
          "(ERROR)-k値の計算法が０または４以外でＮ値のインプットもなく粘性土でもありません.");
    }
    if (s.k_method == 5) {
      // A clay layer of the qu rule always takes N from its own cohesion and is then
      // analysed as k = 1500 N.
      s.k_method = 1;
      if (pending >= 0) derive_n(work, pending, g.qu_divisor);
      pending = j;
    } else if (pending >= 0) {
      derive_n(work, pending, g.qu_divisor);
      pending = (s.k_method != 0 && s.k_method != 4 && s.n == 0) ? j : -1;
    }
  }
  work.bottom = frame::depth_below_datum(ItemLine(f).r());
  if (pending >= 0) {
    derive_n(work, pending, g.qu_divisor);
  } else if (m > 0 && work.layers[m - 1].n == 0) {
    frame::fail("(ERROR)-最終土層のＮ値が０になっています.");
  }

  // The pile's own column: the layers from the pile head down.
  const double shift = g.x0 * std::tan(g.bearing_incline * deg_to_rad);
  column = kui_dositu{};
  bool bearing_found = false, bottom_found = false;
  for (int j = 0; j < m; ++j) {
    if (work.top(j + 1) < 0.0001) continue;  // wholly above the pile head
    soil_layer s = work.layers[j];
    s.top = std::max(work.top(j), 0.0);
    const int k = column.count();
    if (k >= 1) {
      soil_layer& above = column.layers[k - 1];
      above.thickness = s.top - above.top;
      if (above.code == bearing_layer && !bottom_found) {
        column.bearing_bottom = s.top + shift;
        bottom_found = true;
      }
    }
    if (s.code == negative_friction) column.negative_friction = 1;
    if (s.code == bearing_layer) {
      if (bearing_found) {
        frame::fail(platform::c_format(
            "(ERROR)-杭列%dの土質に支持層をしめすフラグが２つ以上あります.", p + 1));
      }
      bearing_found = true;
      column.bearing_index = k;
      column.bearing_top = s.top + shift;
    }
    column.layers.push_back(s);
  }
  if (!bearing_found) frame::fail("(ERROR)-支持層をしめすフラグがありません.");
  column.bottom = work.bottom;
  soil_layer& last = column.layers.back();
  last.thickness = work.bottom - last.top;
  if (last.code == bearing_layer && !bottom_found) column.bearing_bottom = work.bottom + shift;
}

// Distance along the axis of the pile from its head (depth 0, x) to the bearing-layer line
// through (depth, 0) inclined by the bearing layer's inclination.
double distance_to_bearing_line(double x, double batter, double depth, double incline) {
  double z = 0, u = 0;
  frame::intersect_lines_by_angle(0.0, x, batter * deg_to_rad, depth, 0.0,
                                  (90.0 + incline) * deg_to_rad, z, u);
  return std::sqrt(frame::int_power(x - u, 2) + frame::int_power(0.0 - z, 2));
}

void read_pile_rows(frame::TokenFile& f, pile_input& in) {
  gaibu& g = in.g;
  g.corrosion = frame::round_decimal(g.service_life * g.corrosion_rate, 2);
  const double c = g.corrosion;
  double x = 0;
  for (int p = 0; p < in.nominal.count(); ++p) {
    pile_row& a = in.nominal.rows[p];
    pile_row& b = in.corroded.rows[p];
    ItemLine l(f);
    x += l.r();
    a.x = x;
    a.y = 0;
    a.L = l.r();
    a.D = frame::round_decimal(l.r() * 0.001, 5);
    a.t1 = frame::round_decimal(l.r() * 0.001, 5);
    a.t2 = frame::round_decimal(l.r() * 0.001, 5);
    a.material1 = l.i();
    a.material2 = l.i();
    a.batter = -l.r();
    a.joint_position = l.r();
    a.embed_l = l.r();
    a.push_h = l.r();
    a.pull_h = l.r();
    a.pw = l.r();
    a.pw2 = l.r();
    a.edge_flag = l.i();
    a.coated = l.i();
    b = a;
    b.D = frame::round_decimal(a.D - c * 0.002, 5);
    b.t1 = frame::round_decimal(a.t1 - c * 0.001, 5);
    b.t2 = frame::round_decimal(a.t2 - c * 0.001, 5);
    if (g.method != design_standard &&
        (std::fabs(a.t1 - a.t2) > 0 || a.material1 != a.material2)) {
      a.joined = b.joined = 1;
      g.joined_piles = 1;
    }
    const kui_dositu& col = in.soil[p];
    const double d_top = distance_to_bearing_line(a.x, a.batter, col.bearing_top, g.bearing_incline);
    const double d_bottom =
        distance_to_bearing_line(a.x, a.batter, col.bearing_bottom, g.bearing_incline);
    // The bearing-layer line is drawn at 90 degrees converted with the ten-digit factor,
    // which tilts it by some 1e-11: a tip or joint exactly on a boundary stays on it.
    constexpr double on_line = 1e-6;
    if (!(d_top <= a.L + on_line && a.L <= d_bottom + on_line)) {
      frame::fail("(ERROR)-杭の先端が支持層内に存在しません.");
    }
    if (a.joined == 1 && d_top < a.joint_position - on_line) {
      frame::fail("(ERROR)-杭の連結位置が支持層に届いています.");
    }
    a.active = b.active = 1;
  }
  const pile_row& last = in.nominal.rows.back();
  g.edge_distance = g.slab_width - last.x - last.D * 0.5;
  // A rear face flush with the slab edge leaves a residue of the summed positions (some
  // 1e-15 m) that the horizontal punching check would divide by: within rounding it is 0.
  constexpr double edge_rounding = 1e-6;
  if (std::fabs(g.edge_distance) < edge_rounding) g.edge_distance = 0;
}

void read_tips(frame::TokenFile& f, pile_input& in) {
  const int n = in.nominal.count();
  in.tips.assign(n, tip_values{});
  switch (in.g.installation) {
    case 1:
      for (tip_values& t : in.tips) {
        ItemLine l(f);
        t.v1 = l.r();
        t.v2 = l.r();
      }
      break;
    case 2: {
      ItemLine head(f);
      in.g.nkbr_sri = head.i();
      in.g.skin_friction_rule = head.i();
      if (in.g.nkbr_sri < 1 || in.g.nkbr_sri > 6) {
        frame::fail("(ERROR)-中堀工法のSWの種類がどれにも該当しません.");
      }
      for (tip_values& t : in.tips) {
        ItemLine l(f);
        t.v1 = l.r();
        t.v2 = l.r();
        if (t.v2 <= 0) t.v2 = 100.0;
      }
      break;
    }
    case 3:
      // The front end writes the closure effect eta first, then N; the engine keeps N as
      // the first tip value and eta as the second.
      for (tip_values& t : in.tips) {
        ItemLine l(f);
        t.v2 = l.r();
        t.v1 = l.r();
      }
      break;
    default:
      break;  // cast in place: no tip data
  }
}

const char* pile_kind_name(int kind) {
  switch (kind) {
    case 2: return "Ｈ形鋼杭";
    case 3: return "任意杭";
    default: return "不明な杭";
  }
}

}  // namespace

void read_pile_input(const std::filesystem::path& path, pile_input& in) {
  frame::TokenFile f;
  if (!f.open(path, zephal_cal_file)) {
    frame::fail("(ERROR)-杭反力計算用ファイル(ZEPHAL.CAL)がオープンできません.");
  }
  in = pile_input{};
  gaibu& g = in.g;

  g.rounding_rule = ItemLine(f).i();
  frame::set_rounding_mode(g.rounding_rule);

  read_superstructure(f, in);

  {
    ItemLine l(f);
    g.young_mantissa = l.r();
    g.young_exponent = l.r();
    g.section_moment = l.i();
    g.gamma_w = l.r();
  }
  {
    ItemLine l(f);
    g.qu_divisor = l.r();
    g.buckling_length = l.i();
  }
  {
    ItemLine l(f);
    g.sheet_pile_top_level = l.r();
    g.ground_level = l.r();
    g.reference_level = l.r();
    g.slab_width = l.r();
    g.x0 = l.r();
    const double rwl = l.r();
    const double cohesion_level = l.r();
    frame::set_reference_level(g.reference_level);
    g.cohesion_depth = frame::depth_below_datum(cohesion_level);
    frame::set_reference_depth(g.cohesion_depth);
    g.rwl_depth = frame::depth_below_datum(rwl);
  }
  {
    ItemLine l(f);
    g.case_switch = l.i();
    g.design_standard = l.i();
    g.joint_method = l.i();
    g.corrosion_rate = l.r();
    g.service_life = l.i();
    g.collapse_start = l.i();
    g.sigma_ck = l.r();
    if (g.case_switch != 1 && g.case_switch != 2) {
      frame::fail(platform::c_format(
          "(ERROR)-ファイル(ZEPHAL.CAL)の検討ケース(%d)が１でも２でもありません.", g.case_switch));
    }
  }
  g.E = g.young_mantissa * std::pow(10.0, g.young_exponent);
  if (g.E < 1e-05) {
    g.young_mantissa = 200;
    g.young_exponent = 0;
    g.E = 200;
  }
  g.E *= 1000000.0;

  {
    ItemLine l(f);
    const int method = l.i();
    g.method = method == 1 ? design_standard : method == 2 ? semi_infinite_piles : finite_piles;
    g.material = l.i();
    g.installation = l.i();
    if (g.installation < 1 || g.installation > 4) {
      frame::fail("(ERROR)-該当する杭の打ち込み方法SWが検索できません.");
    }
    const int tip = l.i();
    if (tip == 1) g.tip_condition = 2;
    else if (tip == 2) g.tip_condition = 1;
    else frame::fail("(ERROR)-杭先端条件が正しくありません.");
    g.bearing_incline = l.r();
    g.tau = l.r();
    g.joint_reduction = l.i();
    g.joint_reduction_rate = l.r();
    g.axial_spring_rule = l.i();
  }

  // The deck front: the most seaward superstructure point at the deck bottom.
  // Known found by a point, not by a start value that a far point could equal.
  std::optional<double> front;
  for (int k = 0; k < in.points.count(); ++k) {
    if (std::fabs(in.points.y[k] - g.reference_level) < 0.0001 &&
        (!front || in.points.x[k] < *front)) {
      front = in.points.x[k];
    }
  }
  if (!front) frame::fail("(ERROR)-棚底面高に上部工の点がないので棚の前面位置が決まりません.");
  g.deck_front_x = *front;
  if (in.checks.points.empty()) {
    frame::fail("(ERROR)-検討点がないので杭の位置が決まりません.");
  }

  int n = 0;
  {
    ItemLine l(f);
    g.pile_kind = l.i();
    if (g.pile_kind != 1) {
      // Only steel pipe piles can be analysed: the rows of the other kinds carry no
      // sections that the pile model could use.
      frame::fail(platform::c_format("(ERROR)-杭の種類 %d (%s) の杭反力は計算できません.",
                                     g.pile_kind, pile_kind_name(g.pile_kind)));
    }
    n = l.i();
  }
  if (n == 0) frame::fail("(ERROR)-鋼管杭データが未設定です.");
  checked_count(n, max_pile_rows, f.name(), "鋼管杭");
  in.nominal.rows.resize(n);
  in.corroded.rows.resize(n);

  g.per_pile_soil = ItemLine(f).i();
  in.soil.resize(n);
  for (int p = 0; p < n; ++p) read_soil_column(f, p, g, in.soil[p]);

  {
    ItemLine l(f);
    g.alpha[0] = l.r();
    g.alpha[1] = l.r();
  }

  read_pile_rows(f, in);

  if (g.joint_method != 1) {
    limit_state_coefficients& c = in.limit;
    {
      ItemLine l(f);
      for (int& s : c.checks) s = l.i();
    }
    {
      ItemLine l(f);
      for (double& v : c.gamma_b) v = l.r();
    }
    {
      ItemLine l(f);
      c.gamma_m = l.r();
      c.gamma_i[0] = l.r();
      c.gamma_i[1] = l.r();
    }
    for (auto& pair : c.gamma_f) {
      ItemLine l(f);
      pair[0] = l.r();
      pair[1] = l.r();
    }
  }

  {
    ItemLine l(f);
    g.weight_switch[0] = l.i();
    g.weight_switch[1] = l.i();
  }
  read_tips(f, in);
}

void read_load_file(const std::filesystem::path& path, int joint_method, load_file_data& out) {
  if (!platform::can_read(path)) {
    frame::fail("(ERROR)-荷重ファイル(KAJYUU.DAT)がオープンできません.");
  }
  // The file is read by its writer's reader; what this engine relies on is checked here.
  const stability::PileLoadFile file = stability::read_kajyuu_dat(path);
  out = load_file_data{};
  const int nc = static_cast<int>(file.cases.size());
  if (nc != 2) {
    frame::fail(platform::c_format(
        "(ERROR)-荷重ファイル(KAJYUU.DAT)の荷重ケース数(%d)が２ではありません.", nc));
  }
  for (int c = 0; c < nc; ++c) {
    out.cases.push_back({file.cases[c].kind, file.cases[c].direction});
    if (out.cases[c].kind != c) {
      frame::fail(platform::c_format(
          "(ERROR)-荷重ファイル(KAJYUU.DAT)の%d番目の荷重ケースの種類(%d)が%dではありません.",
          c + 1, out.cases[c].kind, c));
    }
  }
  const int expected = joint_method == 1 ? 2 : 22;
  const int nr = static_cast<int>(file.rows.size());
  if (nr != expected) {
    frame::fail(platform::c_format(
        "(ERROR)-荷重ファイル(KAJYUU.DAT)の荷重の行数(%d)が結合計算設計方法の行数(%d)と合いません.",
        nr, expected));
  }
  out.rows.resize(nr);
  for (int r = 0; r < nr; ++r) {
    const stability::LoadRow& in = file.rows[r];
    load_row& row = out.rows[r];
    row.case_index = in.case_index;
    row.V = in.v;
    row.H = in.h;
    row.Mr = in.mr;
    row.Mo = in.mo;
    if (row.case_index != r % 2) {
      frame::fail(platform::c_format(
          "(ERROR)-荷重ファイル(KAJYUU.DAT)の%d行目の荷重ケース(%d)が正しくありません.", r + 1,
          row.case_index));
    }
    for (double v : {row.V, row.H, row.Mr, row.Mo}) {
      if (!std::isfinite(v)) {
        frame::fail(platform::c_format(
            "(ERROR)-荷重ファイル(KAJYUU.DAT)の%d行目に数値にならない値があります.", r + 1));
      }
    }
    // Under allowable-stress joint design every row is analysed along the pile bodies;
    // under limit-state design only the case totals, the first rows.
    row.distribute = (joint_method == 1 || r < nc) ? 1 : 0;
  }
}

}  // namespace krq::pile_reaction
