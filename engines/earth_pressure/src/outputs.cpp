/*
 * Builds the reaction and net load tables and writes the results as blank-separated text. For each
 * case, write_case_tmp_files writes temporary files; write_doatsu_sik then joins them behind a
 * header in a fixed order, so it can run only after every planned case has been written.
 * remove_stale_tmp_files belongs before all of this, since it deletes the outputs too. Numbers
 * pass through lf, which stops the run on a value that is not finite and names the file held in
 * g_file, set at the start of each formatting function.
 */
#include "krq/earth_pressure/outputs.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>

#include "krq/earth_pressure/seismic.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::earth_pressure {

namespace fs = std::filesystem;
using platform::c_format;

namespace {

constexpr double pi = 3.141592653589793;
constexpr const char* none = "-9999.9";  // a place that carries no value

double deg(double rad) { return rad * 180.0 / pi; }
double round1(double x) { return frame::round_decimal(x, 1); }

// The file whose lines are being formatted, for the message below.
std::string g_file;
struct writing {
  // Only sets the name and does not restore the former one, so the name stays in force until the
  // next formatting function declares its own.
  explicit writing(std::string name) { g_file = std::move(name); }
};

// "%lf" of a value that must be a number: nothing that is not finite reaches a file.
std::string lf(double v) {
  if (!std::isfinite(v)) {
    frame::fail("(ERROR)-出力する計算結果に数値でない値があります.(" + g_file + ")");
  }
  return c_format("%lf", v);
}
// A formula value: an empty one prints as the layout's value of an uncomputed formula.
std::string lf(const std::optional<double>& v) { return lf(v.value_or(not_computed)); }
std::string d(int v) { return c_format("%d", v); }

// One line of blank-separated items.
std::string items(std::initializer_list<std::string> parts) {
  std::string s;
  for (const auto& p : parts) {
    if (!s.empty()) s += ' ';
    s += p;
  }
  return s;
}

// The two blanks keep the first word as wide as the second.
std::string case_word(int case_index) { return case_index == 0 ? "常  時" : "地震時"; }

// The seismic coefficient of a land row as the report prints it: an apparent coefficient is
// shown rounded the way the project rounds apparent coefficients.
double written_k(int kind, double k, const doatsu_input& in) {
  // Only a coefficient of kind 2 is treated as apparent; the others are printed as calculated.
  if (kind != 2 || in.apparent_method == 0) return k;
  if (in.apparent_k_rounding == 0) return frame::round_decimal(k, 2);
  // Rounds to the nearest 0.05: 0.13 doubles to 0.26, rounds to 0.3 and gives 0.15, while 0.12
  // gives 0.1.
  return round1(2.0 * k) * 0.5;
}

// The count is one less than the points because the last point only gives the bottom level of the
// last interval.
void interval_lines(platform::TextWriter& out, const std::vector<reaction_point>& points) {
  out.line(d(static_cast<int>(points.size()) - 1));
  for (std::size_t k = 0; k + 1 < points.size(); ++k) {
    out.line(items({lf(points[k].level), lf(points[k + 1].level), lf(points[k].upper),
                    lf(points[k].lower), "0.0", "0.0"}));
  }
}

// Splits the load rows at the candidate levels that fall inside them. A row from 0 to −4 with
// values 10 and 30 and a candidate at −1 with value 15 becomes 10 to 15 and 15 to 30. Candidates
// inside one row must come from the top down, or the points get out of order.
std::vector<reaction_point> reaction_table(
    const std::vector<double>& levels, const std::vector<double>& tops,
    const std::vector<double>& bottoms, const std::vector<seabed_candidate>& candidates,
    bool active_side) {
  std::vector<reaction_point> pts;
  auto add = [&](const reaction_point& p) {
    if (pts.size() >= max_reaction_points) {
      frame::fail("(ERROR)-地盤反力計算用の点の数が上限(" + std::to_string(max_reaction_points) +
                  ")を超えています.");
    }
    pts.push_back(p);
  };
  const std::size_t n = levels.size();
  // Without this return, the closing point below would be read from index n − 1 of an empty list.
  if (n == 0) return pts;
  for (std::size_t q = 0; q + 1 < n; ++q) {
    reaction_point open{levels[q], tops[q], 0.0};
    for (const auto& c : candidates) {
      // Both tests are strict, so a candidate on an existing boundary adds no second point there.
      if (c.level < levels[q] && c.level > levels[q + 1]) {
        const double v = active_side ? c.active : c.passive;
        open.lower = v;
        add(open);
        // The lower part starts with the candidate's value and stays open until the next candidate
        // or the row's end closes it.
        open = reaction_point{c.level, v, 0.0};
      }
    }
    open.lower = bottoms[q];
    add(open);
  }
  add(reaction_point{levels[n - 1], tops[n - 1], bottoms[n - 1]});
  return pts;
}

// Appends every line of one intermediate file. A missing file and one that cannot be read in full
// end the run with the same message.
void copy_into(platform::TextWriter& sik, const fs::path& folder, const char* name,
               const char* message) {
  const auto path = platform::find_nocase(folder, name);
  // The intermediate files are this program's own, written whole: one cut short is refused
  // rather than copied on into the report data.
  const auto lines = path ? frame::read_chain_lines(*path, name) : std::nullopt;
  if (!lines) frame::fail(message);
  for (const auto& l : *lines) sik.line(l);
}

}  // namespace

// Flag 1 plans the normal case alone and flag 3 both cases; the second number is one past the last
// case.
case_plan plan_cases(int case_flag) {
  switch (case_flag) {
    case 1: return case_plan{0, 1};
    case 3: return case_plan{0, 2};
    // A seismic case alone (2) is never written by the desktop program, and the report
    // would print its earth pressure under the normal case's titles and forms: refused.
    default:
      frame::fail("(ERROR)-データファイル(DOATSU.CAL)の計算ケースの指定(" +
                  std::to_string(case_flag) + ")が正しくありません.");
  }
}

// Both sides must be given the same candidates: their tables then gain the same points below the
// seabed, which net_load_table depends on.
std::vector<reaction_point> active_reaction_table(const std::vector<active_load_row>& loads,
                                                  const std::vector<seabed_candidate>& candidates) {
  std::vector<double> levels, tops, bottoms;
  for (const auto& r : loads) {
    levels.push_back(r.level);
    tops.push_back(r.total_top());
    bottoms.push_back(r.total_bottom());
  }
  return reaction_table(levels, tops, bottoms, candidates, true);
}

std::vector<reaction_point> passive_reaction_table(const std::vector<passive_load_row>& loads,
                                                   const std::vector<seabed_candidate>& candidates) {
  std::vector<double> levels, tops, bottoms;
  for (const auto& r : loads) {
    levels.push_back(r.level);
    tops.push_back(r.top);
    bottoms.push_back(r.bottom);
  }
  return reaction_table(levels, tops, bottoms, candidates, false);
}

// Subtracts the passive pressure from the active one point by point. Points above seabed_row have
// no passive partner and keep the full active value.
std::vector<reaction_point> net_load_table(const std::vector<reaction_point>& active,
                                           const std::vector<reaction_point>& passive,
                                           int seabed_row, bool deflection) {
  // Below the seabed both reaction tables hold the same levels, point for point.
  if (seabed_row < 0 || seabed_row > static_cast<int>(active.size()) ||
      active.size() - static_cast<std::size_t>(seabed_row) != passive.size()) {
    frame::fail("(ERROR)-主働側と受働側の地盤反力計算用の点が一致しません.");
  }
  std::vector<reaction_point> net;
  for (std::size_t k = 0; k < active.size(); ++k) {
    double pu = 0.0, pl = 0.0;
    if (static_cast<int>(k) >= seabed_row) {
      const auto& p = passive[k - static_cast<std::size_t>(seabed_row)];
      pu = p.upper;
      pl = p.lower;
    }
    // Without deflection the passive value is capped at the active one, so the net load does not
    // go below zero: active 20 against passive 35 gives 0, and with deflection −15.
    if (!deflection) {
      pu = std::min(pu, active[k].upper);
      pl = std::min(pl, active[k].lower);
    }
    net.push_back(reaction_point{active[k].level, active[k].upper - pu, active[k].lower - pl});
  }
  return net;
}

// The index of the point at the given level is also the number of intervals above it. If no point
// before the last one matches, all n − 1 intervals count.
int intervals_above_virtual_seabed(const std::vector<reaction_point>& net_load, double level) {
  const int n = static_cast<int>(net_load.size());
  for (int k = 0; k < n - 1; ++k) {
    if (std::fabs(net_load[k].level - level) < level_tolerance) return k;
  }
  return n - 1;
}

// Writes one case's block: other forces, load tables of both sides, then either the net load alone
// or the reaction tables with triangles, totals and the virtual seabed.
void write_gairyok_case(platform::TextWriter& out, const case_result& c, const doatsu_input& in) {
  const writing file(gairyok_file);
  out.line("$ ************");
  out.line(c.case_index == 0 ? "$ *  常  時  *" : "$ *  地震時  *");
  out.line("$ ************");
  out.line("$ その他外力");
  const auto& forces = in.other_forces[c.case_index];
  out.line(d(static_cast<int>(forces.size())));
  for (std::size_t i = 0; i < forces.size(); ++i) {
    // other_force_moments adds one row per force in the same order, so the same index fits both
    // lists.
    const auto& m = c.other_moments.rows[i];
    out.line(items({lf(forces[i].value2), lf(m.lever_arm), lf(forces[i].value1), lf(m.moment)}));
    out.line(forces[i].name);
  }
  out.line("$ フリーアースサポート法根入れ計算用[主働側]");
  const auto& a = c.loads.active;
  out.line(d(static_cast<int>(a.size()) - 1));
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    out.line(items({lf(a[i].level), lf(a[i + 1].level), lf(a[i].total_top()),
                    lf(a[i].total_bottom()), "0.0", "0.0"}));
  }
  out.line("$ フリーアースサポート法根入れ計算用[受働側]");
  const auto& p = c.loads.passive;
  out.line(d(static_cast<int>(p.size()) - 1));
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    out.line(items({lf(p[i].level), lf(p[i + 1].level), lf(p[i].top), lf(p[i].bottom), "0.0",
                    "0.0"}));
  }

  const auto& net = c.net_load;
  // Kind 7 needs only the net load and returns here, so no triangles or virtual seabed are written
  // for it.
  if (in.sheet_pile_calc_kind == 7) {
    out.line("$ たわみ曲線法荷重強度データ");
    // The count is the number of points because the leading line below is counted together with
    // the intervals.
    out.line(d(static_cast<int>(net.size())));
    out.line("999.9 " + lf(net.empty() ? 0.0 : net.front().level) + " 0.0 0.0");
    for (std::size_t k = 0; k + 1 < net.size(); ++k) {
      out.line(items({lf(net[k].level), lf(net[k + 1].level), lf(net[k].upper), lf(net[k].lower)}));
    }
    return;
  }
  out.line("$ 地盤反力計算用[主働側]");
  interval_lines(out, c.active_reaction);
  out.line("$ 地盤反力計算用[受働側]");
  interval_lines(out, c.passive_reaction);
  out.line("$ 地盤反力計算用曲げモーメントデータ");
  const int m = intervals_above_virtual_seabed(net, c.seabed.level);
  // The loop reads one triangle record for each interval, and net_load_resultant makes records
  // only down to the virtual seabed, so the numbers are compared first.
  if (m > static_cast<int>(c.triangles.intervals.size())) {
    frame::fail("(ERROR)-仮想海底面までの荷重三角形が計算されていません.");
  }
  out.line(d(m));
  for (int k = 0; k < m; ++k) {
    out.line(items({lf(net[k].level), lf(net[k + 1].level), lf(net[k].upper), lf(net[k].lower)}));
    // The line tells which triangles the interval has, as the resultant computed them.
    const interval_triangles& iv = c.triangles.intervals[k];
    // first is the position of the interval's first triangle. The bottom one follows the top one
    // when both exist, otherwise it stands at first itself.
    const triangle_load* top = iv.top ? &c.triangles.triangles[iv.first] : nullptr;
    const triangle_load* bottom =
        iv.bottom ? &c.triangles.triangles[iv.first + (iv.top ? 1 : 0)] : nullptr;
    if (top && bottom) {
      out.line(items({"2", lf(top->force), lf(bottom->force), lf(top->lever_arm),
                      lf(bottom->lever_arm), lf(top->moment), lf(bottom->moment)}));
    } else if (top) {
      // A single triangle still fills its own columns, top or bottom, with zeros in the other's
      // place, so each of these lines has seven items.
      out.line(items({"1", lf(top->force), "0.0", lf(top->lever_arm), "0.0", lf(top->moment),
                      "0.0"}));
    } else if (bottom) {
      out.line(items({"1", "0.0", lf(bottom->force), "0.0", lf(bottom->lever_arm), "0.0",
                      lf(bottom->moment)}));
    } else {
      out.line("0 0.0 0.0 0.0 0.0 0.0 0.0");
    }
  }
  const double tf = c.triangles.force_sum;
  const double tm = c.triangles.moment_sum;
  // Force and moment are each written twice, first from the triangles alone and then with the
  // other forces added.
  out.line(items({lf(tf), lf(tf + c.other_moments.force_sum), lf(tm),
                  lf(tm + c.other_moments.moment_sum)}));
  out.line("$ 仮想海底面データ");
  const seabed_interval& s = c.seabed;
  out.line(items({d(s.on_level()), lf(s.upper_level), lf(s.lower_level), lf(s.upper_active),
                  lf(s.lower_active), lf(s.upper_passive), lf(s.lower_passive), lf(s.level)}));
}

void write_tnzita_case(platform::TextWriter& out, const case_result& c, const doatsu_input& in) {
  const writing file(tnzita_file);
  const int n = static_cast<int>(c.land.size());
  const int first = c.land_rows.deck_bottom;
  const double fallback = c.case_index == 0 ? in.default_failure_angle_normal
                                            : in.default_failure_angle_seismic;
  // Only layers from the deck bottom down are listed: 8 rows with the deck bottom at row 2 give 5
  // intervals.
  out.line(d(n - 1 - first));
  for (int i = first; i + 1 < n; ++i) {
    const auto& r = c.land[i];
    double top = deg(r.failure_angle_top);
    double bottom = deg(r.failure_angle_bottom);
    // A negative angle stands for no usable result and is replaced by the default of this case.
    // The defaults are in degrees, so the conversion has to come first.
    if (top < 0.0) top = fallback;
    if (bottom < 0.0) bottom = fallback;
    out.line(items({lf(r.level), lf(c.land[i + 1].level), lf(top), lf(bottom)}));
  }
}

void write_doatsu_sik_header(platform::TextWriter& out, const doatsu_input& in,
                             const case_plan& plan) {
  const writing file(doatsu_sik_file);
  // The eleven formats and the eleven values must stay in step, since the line carries no labels.
  out.line(c_format("%d %d %d %d %d %d %d %d %d %d %d", in.rounding_rule, plan.count(),
                    in.apparent_method, in.pressure_formula, in.band_method,
                    in.rwl_seismic_choice, in.lwl_seismic_choice, in.normal_cohesive_method,
                    in.negative_root_choice, in.compare_in_band, in.compare_below_band));
  out.line(items({lf(in.wall_friction_deg), lf(in.design_k), lf(in.apparent_k_given), lf(in.kc),
                  lf(in.seabed_inclination_deg), lf(in.design_seabed),
                  lf(in.design_seabed - 10.0)}));
  out.line(items({lf(in.water_unit_weight), lf(in.ground_top), lf(in.lwl), lf(in.rwl),
                  lf(residual_water_pressure(in.rwl, in.lwl, in.water_unit_weight))}));
  out.line(items({lf(in.deck_bottom), d(in.active_method)}));
  out.line(items({lf(in.default_failure_angle_normal), lf(in.default_failure_angle_seismic),
                  lf(in.natural_angle_normal), lf(in.natural_angle_seismic)}));
}

// Each layer takes nine lines on both sides, with the same number of items line by line; places
// that one side cannot fill get a fixed value. A changed line therefore has to be changed in both
// loops to keep the two blocks alike.
void write_pressure_tmp(platform::TextWriter& out, const case_result& c, const doatsu_input& in) {
  const writing file(c_format("DOATSU%1d.TMP", c.case_index));
  const std::string word = case_word(c.case_index);
  // Active side.
  out.line("$ 土圧データ[" + word + "][主働側]");
  const int n = static_cast<int>(c.land.size());
  const int natural_row = in.active_method == 1 ? 0 : c.land_rows.natural_plane;
  out.line(items({d(n - 1), d(c.land_rows.ground_top), d(c.land_rows.deck_bottom),
                  d(c.land_rows.surcharge_start), d(natural_row), lf(in.wall_friction_deg),
                  lf(in.ground_inclination_deg)}));
  for (int i = 0; i + 1 < n; ++i) {
    const active_layer_row& l = c.land[i];
    const active_layer_row& next = c.land[i + 1];
    // A layer without a calculated pressure row is written with the values of a default one
    // instead of reading past the end.
    const active_pressure_row r =
        i < static_cast<int>(c.active_pressures.size()) ? c.active_pressures[i] : active_pressure_row{};
    // The angles further down are taken from these rounded coefficients, so they agree with the
    // printed ones: 0.15 is shown with 8.5 degrees.
    const double k_top = written_k(l.seismic_kind_top, l.seismic_k_top, in);
    const double k_bottom = written_k(l.seismic_kind_bottom, l.seismic_k_bottom, in);
    // Soil kinds are counted from 0 in the tables and from 1 in the file.
    out.line(items({d(l.soil_kind + 1), lf(k_top), lf(k_bottom), lf(l.level), lf(next.level)}));
    out.line(items({lf(l.thickness), lf(l.surcharge_top), lf(l.surcharge_bottom), lf(0.0),
                    lf(0.0)}));
    out.line(items({lf(l.overburden_top), lf(l.overburden_bottom), lf(l.gamma_sat), none, none,
                    lf(l.unit_weight)}));
    out.line(items({lf(round1(deg(l.phi))), lf(round1(deg(l.psi))), none, none,
                    lf(l.cohesion_top), lf(l.cohesion_bottom)}));
    out.line(items({lf(r.coefficient_top), lf(r.coefficient_bottom),
                    lf(round1(deg(std::atan(k_top)))), lf(round1(deg(std::atan(k_bottom)))),
                    lf(r.formula1_top), lf(r.formula1_bottom)}));
    out.line(items({lf(r.formula2_top), lf(r.formula2_bottom), lf(r.intensity_top),
                    lf(r.intensity_bottom), lf(r.residual_water_top), lf(r.residual_water_bottom),
                    lf(round1(deg(l.failure_angle_top))), lf(round1(deg(l.failure_angle_bottom)))}));
    out.line(items({lf(l.band_overburden_upper), lf(l.band_overburden_lower),
                    lf(l.band_cohesion_upper), lf(l.band_cohesion_lower), lf(r.seabed_formula1),
                    lf(r.formula1_bottom), lf(r.seabed_formula2), lf(r.formula2_bottom)}));
    out.line(items({lf(0.0), lf(0.0), lf(0.0), lf(deg(l.natural_failure_angle))}));
    out.line(items({d(l.negative_zone), lf(l.zero_pressure_level)}));
  }
  // Passive side.
  out.line("$ 土圧データ[" + word + "][受働側]");
  const int m = static_cast<int>(c.sea.size());
  const int s = c.sea_rows.design_seabed;
  // The seabed row takes the three places that hold the ground top, deck bottom and surcharge
  // start on the active side, and −1 takes the place of the natural plane.
  out.line(items({d(m - 1), d(s), d(s), d(s), "-1", lf(-in.wall_friction_deg),
                  lf(in.seabed_inclination_deg)}));
  for (int i = 0; i + 1 < m; ++i) {
    const passive_layer_row& l = c.sea[i];
    const passive_layer_row& next = c.sea[i + 1];
    const passive_pressure_row p =
        i < static_cast<int>(c.passive_pressures.size()) ? c.passive_pressures[i] : passive_pressure_row{};
    out.line(items({d(l.soil_kind + 1), lf(l.seismic_k_top), lf(l.seismic_k_bottom), lf(l.level),
                    lf(next.level)}));
    out.line(items({lf(l.thickness), lf(l.surcharge_top), lf(l.surcharge_bottom), lf(0.0),
                    lf(0.0)}));
    out.line(items({lf(l.overburden_top), lf(l.overburden_bottom), lf(l.gamma_sat), none, none,
                    lf(l.unit_weight)}));
    // build_sea_rows stored the wall inclination with the opposite sign; the minus here turns it
    // back to the sign of the input.
    out.line(items({lf(round1(deg(l.phi))), lf(round1(deg(-l.psi))), none, none,
                    lf(l.cohesion_top), lf(l.cohesion_bottom)}));
    // The passive angles come from the layer's own theta values and are not derived from the
    // printed coefficients as on the active side.
    out.line(items({lf(p.coefficient_top), lf(p.coefficient_bottom), lf(round1(deg(l.theta_top))),
                    lf(round1(deg(l.theta_bottom))), none, none}));
    out.line(items({none, none, lf(p.intensity_top), lf(p.intensity_bottom), none, none,
                    lf(round1(deg(l.failure_angle_top))), lf(round1(deg(l.failure_angle_bottom)))}));
    // The passive side has no band values, but the line stays so that each layer keeps its nine
    // lines.
    out.line(items({none, none, none, none, none, none, none, none}));
    out.line(items({lf(0.0), lf(0.0), lf(0.0), none}));
    out.line("-999 -9999.9");
  }
}

// Earth, residual water and hydrodynamic pressure are written in separate columns. The passive
// table holds earth pressure only, so its four water columns get the no-value mark.
void write_load_tmp(platform::TextWriter& out, const case_result& c) {
  const writing file(c_format("KAJYU%1d.TMP", c.case_index));
  const std::string word = case_word(c.case_index);
  out.line("$ 荷重データ[" + word + "][主働側]");
  const auto& a = c.loads.active;
  out.line(d(static_cast<int>(a.size()) - 1));
  for (std::size_t i = 0; i + 1 < a.size(); ++i) {
    out.line(items({lf(a[i].level), lf(a[i + 1].level), lf(a[i].earth_top), lf(a[i].earth_bottom),
                    lf(a[i].residual_top), lf(a[i].residual_bottom), lf(a[i].hydro_top),
                    lf(a[i].hydro_bottom)}));
  }
  out.line("$ 荷重データ[" + word + "][受働側]");
  const auto& p = c.loads.passive;
  out.line(d(static_cast<int>(p.size()) - 1));
  for (std::size_t i = 0; i + 1 < p.size(); ++i) {
    out.line(items({lf(p[i].level), lf(p[i + 1].level), lf(p[i].top), lf(p[i].bottom), none, none,
                    none, none}));
  }
}

void write_other_force_tmp(platform::TextWriter& out, const case_result& c,
                           const doatsu_input& in) {
  const writing file(c_format("ETC%1d.TMP", c.case_index));
  out.line("$ その他外力データ[" + case_word(c.case_index) + "]");
  const auto& forces = in.other_forces[c.case_index];
  out.line(d(static_cast<int>(forces.size())));
  for (std::size_t i = 0; i < forces.size(); ++i) {
    const auto& m = c.other_moments.rows[i];
    out.line(items({lf(forces[i].value2), lf(m.lever_arm), lf(forces[i].value1), lf(m.moment)}));
    out.line(forces[i].name);
  }
  // The line of sums is left out when the count above is zero.
  if (!forces.empty()) {
    out.line(items({lf(c.other_moments.force_sum), lf(c.other_moments.moment_sum)}));
  }
}

void write_hydrodynamic_tmp(platform::TextWriter& out, const case_result& c) {
  const writing file("DOSUI.TMP");
  out.line("$ 動水圧データ");
  const auto& h = c.hydro;
  // With no points the file still gets its title and one line of zeros, because write_doatsu_sik
  // stops if it is missing.
  if (h.count() == 0) {
    out.line(items({"0", lf(0.0), lf(0.0)}));
    return;
  }
  out.line(items({d(static_cast<int>(h.count())), lf(h.step), lf(h.start_level)}));
  for (std::size_t i = 0; i < h.count(); ++i) out.line(items({lf(h.depths[i]), lf(h.pressures[i])}));
}

void write_file_or_stop(const fs::path& folder, std::string_view name,
                        const platform::TextWriter& out) {
  if (!out.write(platform::resolve_nocase(folder, name))) {
    frame::fail("(ERROR)-ファイル(" + std::string(name) + ")が作成できません.");
  }
}

// Each file is put together completely before it is written, so a value that lf refuses leaves no
// half-written file. SHINDO.TMP and DOSUI.TMP exist only for the seismic case.
void write_case_tmp_files(const fs::path& folder, const case_result& c, const doatsu_input& in) {
  if (c.case_index == 1) {
    platform::TextWriter shindo;
    // The active record comes before the passive one; nothing in this function labels them, so the
    // order is what tells them apart here.
    write_shindo_block(shindo, c.active_record);
    write_shindo_block(shindo, c.passive_record);
    write_file_or_stop(folder, "SHINDO.TMP", shindo);
  }
  platform::TextWriter pressure;
  write_pressure_tmp(pressure, c, in);
  write_file_or_stop(folder, c_format("DOATSU%1d.TMP", c.case_index), pressure);
  platform::TextWriter loads;
  write_load_tmp(loads, c);
  write_file_or_stop(folder, c_format("KAJYU%1d.TMP", c.case_index), loads);
  platform::TextWriter others;
  write_other_force_tmp(others, c, in);
  write_file_or_stop(folder, c_format("ETC%1d.TMP", c.case_index), others);
  if (c.case_index == 1) {
    platform::TextWriter hydro;
    write_hydrodynamic_tmp(hydro, c);
    write_file_or_stop(folder, "DOSUI.TMP", hydro);
  }
}

// The names must match those used by write_case_tmp_files, since remove_stale_tmp_files clears
// only what is listed here and the three outputs.
std::vector<std::string> temporary_file_names() {
  return {"DOATSU0.TMP", "DOATSU1.TMP", "SHINDO.TMP", "DOSUI.TMP",
          "KAJYU0.TMP",  "KAJYU1.TMP",  "ETC0.TMP",   "ETC1.TMP"};
}

void remove_stale_tmp_files(const fs::path& folder) {
  std::vector<std::string> names = temporary_file_names();
  // The outputs go too: a run that stops, for whatever reason, leaves none of an earlier
  // run's to be taken for its own.
  for (const char* output : {gairyok_file, tnzita_file, doatsu_sik_file}) names.emplace_back(output);
  for (const auto& name : names) {
    // Every spelling of the name: an earlier run's file must never be merged into this one.
    while (const auto found = platform::find_nocase(folder, name)) {
      std::error_code ec;
      // A folder in a file's place is no file of a run: writing the file fails, naming it.
      if (fs::is_directory(*found, ec)) break;
      // A file that cannot be removed ends the run; going on would find the same file again
      // without end.
      if (!fs::remove(*found, ec) || ec) {
        frame::fail("(ERROR)-前回の中間ファイル(" + name + ")が削除できません.");
      }
      platform::note_file_removed(*found);
    }
  }
}

// Expects the temporary files of each planned case in the folder. A missing one stops the run
// before the joined file is written.
void write_doatsu_sik(const fs::path& folder, const doatsu_input& in, const case_plan& plan) {
  // The temporary files are CP932 already and are copied byte for byte; the header is
  // plain ASCII.
  platform::TextWriter sik(platform::TextWriter::Encoding::raw);
  write_doatsu_sik_header(sik, in, plan);
  const char* const pressure_message[2] = {
      "(ERROR)-土圧用中間ファイル(doatsu0.tmp)がオープンできません.",
      "(ERROR)-土圧用中間ファイル(doatsu1.tmp)がオープンできません."};
  const char* const load_message[2] = {
      "(ERROR)-荷重用中間ファイル(kajyu0.tmp)がオープンできません.",
      "(ERROR)-荷重用中間ファイル(kajyu1.tmp)がオープンできません."};
  const char* const other_message[2] = {
      "(ERROR)-その他外力用中間ファイル(etc0.tmp)がオープンできません.",
      "(ERROR)-その他外力用中間ファイル(etc1.tmp)がオープンできません."};
  const std::string pressure_name[2] = {"DOATSU0.TMP", "DOATSU1.TMP"};
  const std::string load_name[2] = {"KAJYU0.TMP", "KAJYU1.TMP"};
  const std::string other_name[2] = {"ETC0.TMP", "ETC1.TMP"};

  // The report engine reads the first case's earth pressure, then with two cases the
  // apparent-seismic blocks, the seismic earth pressure and the hydrodynamic pressure;
  // then the loads and the other forces of every case that ran.
  copy_into(sik, folder, pressure_name[plan.first].c_str(), pressure_message[plan.first]);
  // The apparent-seismic and hydrodynamic files are made only by the seismic case, so a normal
  // case alone must not ask for them.
  if (plan.both()) {
    copy_into(sik, folder, "SHINDO.TMP",
              "(ERROR)-見かけの震度用中間ファイル(shindo.tmp)がオープンできません.");
    copy_into(sik, folder, pressure_name[1].c_str(), pressure_message[1]);
    copy_into(sik, folder, "DOSUI.TMP", "(ERROR)-動水圧用中間ファイル(dosui.tmp)がオープンできません.");
  }
  // The loads of all planned cases come before any other forces, which is why there are two loops
  // instead of one.
  for (int c = plan.first; c < plan.end; ++c) {
    copy_into(sik, folder, load_name[c].c_str(), load_message[c]);
  }
  for (int c = plan.first; c < plan.end; ++c) {
    copy_into(sik, folder, other_name[c].c_str(), other_message[c]);
  }
  // Written before the cleanup below, so a failure here leaves the intermediate files in place.
  write_file_or_stop(folder, doatsu_sik_file, sik);
  // DOATSU0.TMP, DOATSU1.TMP and DOSUI.TMP are kept. A file that cannot be deleted here does not
  // stop the run, as the result is already written; remove_stale_tmp_files covers these names as
  // well.
  for (const char* name : {"SHINDO.TMP", "KAJYU0.TMP", "KAJYU1.TMP", "ETC0.TMP", "ETC1.TMP"}) {
    if (const auto found = platform::find_nocase(folder, name)) {
      std::error_code ec;
      if (fs::remove(*found, ec)) platform::note_file_removed(*found);
    }
  }
}

}  // namespace krq::earth_pressure
