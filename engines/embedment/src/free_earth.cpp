/*
 * Finds the depth at which the passive moments on a sheet pile match the active moments times a
 * factor, and turns it into an embedment, a pile length and a tip level. Pressure rows become load
 * rows, layer_moments stores their moments about depth zero in them, and fes_balance_depth sums
 * these downward until the balance changes sign. Within such a row the balance is a cubic in the
 * distance below the row top, built by balance_row_terms and solved by balance_root. Depths grow
 * downward and levels upward; frame::depth_below_datum converts either way.
 */
#include "krq/embedment/free_earth.hpp"

#include <cmath>
#include <string>
#include <vector>

#include "krq/embedment/choice.hpp"
#include "krq/embedment/readers.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::embedment {

namespace {

double round3(double x) { return frame::round_decimal(x, 3.0); }

const char* no_balance_text = "(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法つりあい深さが検索出来ませんでした.";

// Valid only after layer_moments has filled the row's moments.
double row_moment(const load_row& r) { return r.moment[0] + r.moment[1] + r.point_moment; }

load_row lead_in_row(double bottom) {
  load_row row;
  row.depth[0] = frame::depth_below_datum(open_top_level);
  row.depth[1] = bottom;
  return row;
}

load_row row_from_pressure(const pressure_row& p) {
  load_row row;
  row.depth[0] = p.depth[0];
  row.depth[1] = p.depth[1];
  row.intensity[0] = p.intensity[0];
  row.intensity[1] = p.intensity[1];
  return row;
}

// Index 0 of each pair is the row top, 1 its bottom. active_top_sum is kept without the factor
// because the factor is applied later to the whole active cubic.
struct candidate {
  int active_row = 0, passive_row = 0, entry = 0;
  double depth[2] = {0, 0};
  double factored[2] = {0, 0};
  double passive[2] = {0, 0};
  double active_top_sum = 0, passive_top_sum = 0;
  balance_side active, passive_side;
  double balance[4] = {0, 0, 0, 0};
  double x = 0;
};

}  // namespace

// Splits each trapezoid into two triangles with centroids a third of the height from the top and
// from the bottom. Depths 2 to 5 with intensities 10 and 20 give forces 15 and 30, levers 3 and 4,
// moments 45 and 120. With rounded set, every intermediate product is rounded too, so results
// differ slightly from rounding the sums once.
moment_sums layer_moments(bool rounded, load_table& table) {
  moment_sums sums;
  auto r = [rounded](double v) { return rounded ? round3(v) : v; };
  for (auto& row : table.rows) {
    const double t = row.depth[0], b = row.depth[1], h = b - t;
    const double p1 = r(h * row.intensity[0] * 0.5);
    const double y1 = r(h / 3.0 + t);
    const double m1 = r(p1 * y1);
    const double p2 = r(h * row.intensity[1] * 0.5);
    const double y2 = r(b - h / 3.0);
    const double m2 = r(p2 * y2);
    // A point force acts at the bottom of its row, so its lever is that depth.
    const double mq = r(row.point_force * b);
    row.force[0] = p1;
    row.force[1] = p2;
    row.lever[0] = y1;
    row.lever[1] = y2;
    row.moment[0] = m1;
    row.moment[1] = m2;
    row.point_moment = mq;
    sums.moment += m1 + m2 + mq;
    sums.force += p1 + p2 + row.point_force;
  }
  return sums;
}

// With x measured from the row top z, the moment is 2a/3 x^3 + (p/2 + a z) x^2 + p z x +
// running_sum, where a is half the intensity slope. For z = 2, h = 3, p = 10, q = 20 the
// coefficients are 1.111, 8.334 and 20, which at x = 3 give about 165, the same as layer_moments.
void balance_row_terms(const load_row& row, double running_sum, balance_side& out) {
  const double z = row.depth[0];
  const double h = row.depth[1] - row.depth[0];
  const double p = row.intensity[0], q = row.intensity[1];
  if (!(h > 0.0)) frame::fail(no_balance_text);
  const double half = round3(p * 0.5);
  out.half_top[0] = p;
  out.half_top[1] = half;
  out.row_top = z;
  out.top_triangle[0] = round3(half / 3.0);
  out.top_triangle[1] = round3(half * z);
  const double a = round3((q - p) / h * 0.5);
  out.row_terms[0] = p;
  out.row_terms[1] = q;
  out.row_terms[2] = h;
  out.row_terms[3] = a;
  out.row_terms[4] = half;
  out.row_top_again = z;
  out.bottom_triangle[0] = round3(2.0 * a / 3.0);
  out.bottom_triangle[1] = round3(2.0 * half / 3.0 + a * z);
  out.bottom_triangle[2] = round3(half * z);
  out.cubic[0] = out.bottom_triangle[0];
  out.cubic[1] = out.top_triangle[0] + out.bottom_triangle[1];
  out.cubic[2] = out.top_triangle[1] + out.bottom_triangle[2];
  out.cubic[3] = running_sum;
}

// Scans the row in ten steps to get a start near the first sign change, then refines it by
// Newton's method in at most ten passes. A constant term near zero means the root is at the row
// top, so the start stays at 0.
double balance_root(const double c[4], double height) {
  const double c3 = c[0], c2 = c[1], c1 = c[2], c0 = c[3];
  double x = 0.0;
  if (std::fabs(c0) > 0.00001) {
    const double step = height / 10.0;
    double previous = c0;
    for (int k = 1; k <= 10; ++k) {
      x = k * step;
      const double f = c3 * std::pow(x, 3.0) + c2 * std::pow(x, 2.0) + c1 * x + c0;
      if (f * previous < 0.0) break;
      previous = f;
    }
  }
  double next = x;
  for (int k = 0; k < 10; ++k) {
    const double f = ((c3 * x + c2) * x + c1) * x + c0;
    const double slope = (2.0 * c2 + 3.0 * c3 * x) * x + c1;
    // A flat slope would divide by zero below; it is accepted only when x already solves the
    // cubic.
    if (slope == 0.0) {
      if (f == 0.0) return x;  // already on the root
      frame::fail("(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法つりあい深さの計算で傾きが0.0になりました.");
    }
    next = x - f / slope;
    if (!std::isfinite(next)) {
      frame::fail("(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法つりあい深さが数値になりませんでした.");
    }
    const bool done = std::fabs(next - x) <= 0.00001;
    x = next;
    if (done) break;
  }
  return next;
}

// A length of 15.2 with a step of 0.5 gives 30.4 steps, rounded up to 31, hence 15.5.
double round_up_to_step(double length, double step) {
  if (!(step > 0.0)) {
    frame::fail(platform::c_format("(ERROR)-根入れ長の丸め単位(%.3f)が正しくありません.", step));
  }
  // A length already on the step stays: the quotient of two decimal values can land a
  // hair above the whole number.
  return std::ceil(length / step - 1e-9) * step;
}

// Top 3, seabed -8, required 4.2 and step 0.5 give a computed length of 15.2, a rounded length of
// 15.5 and a tip level of -12.5.
void fill_length_and_tip(double top, double seabed, double required, double step,
                         double (&length_calc)[5], double (&tip_calc)[3]) {
  length_calc[0] = top;
  length_calc[1] = seabed;
  length_calc[2] = required;
  length_calc[3] = top - (seabed - required);
  length_calc[4] = round_up_to_step(length_calc[3], step);
  tip_calc[0] = top;
  tip_calc[1] = length_calc[4];
  tip_calc[2] = top - length_calc[4];
}

int fes_balance_depth(int case_index, double factor, const pressure_table& active,
                      const pressure_table& passive, load_table& active_loads,
                      load_table& passive_loads, const other_force_table& forces,
                      fes_embedment_record& record, const neire_settings& settings) {
  if (active.rows.empty() || passive.rows.empty()) frame::fail(no_balance_text);
  const double F = factor;

  // Active side: the open lead-in row, split at the forces above the loads, then the rows.
  active_loads = load_table{};
  active_loads.rows.push_back(lead_in_row(active.rows[0].depth[0]));
  split_rows_at_forces(active_loads, forces);
  for (const auto& p : active.rows) active_loads.rows.push_back(row_from_pressure(p));
  // Forces are placed once all rows exist and before layer_moments, which needs them for the point
  // moments.
  place_point_forces(active_loads, forces, false);

  passive_loads = load_table{};
  passive_loads.rows.push_back(lead_in_row(passive.rows[0].depth[0]));
  for (const auto& p : passive.rows) passive_loads.rows.push_back(row_from_pressure(p));

  layer_moments(true, active_loads);
  layer_moments(true, passive_loads);

  // Down to the seabed (the top of the first passive row) only the active side acts.
  const int na = active_loads.count(), np = passive_loads.count();
  const double seabed_depth = passive_loads.rows[1].depth[0];
  int i = 0;
  double fa = 0.0, ma = 0.0;
  // If no active row starts at the seabed depth, i reaches na, the loop below finds no candidate
  // and the run fails.
  while (i < na && std::fabs(active_loads.rows[i].depth[0] - seabed_depth) > 0.00001) {
    const double m = row_moment(active_loads.rows[i]);
    fa += m;
    ma = round3(ma + F * m);
    ++i;
  }
  record = fes_embedment_record{};
  record.entry_depth.push_back(i > 0 ? active_loads.rows[i - 1].depth[1] : seabed_depth);
  record.active_sum.push_back(fa);
  record.factored_active.push_back(ma);
  record.passive_sum.push_back(0.0);

  // Below the seabed both sides, row by row; a row where F*Ma - Mp changes sign holds a
  // balance point.
  std::vector<candidate> candidates;
  double mp = 0.0;
  // Active and passive rows are paired by position, not by depth, so below the seabed both tables
  // must have the same row limits. j starts at 1 to skip the passive lead-in row.
  for (int j = 1; i < na; ++i, ++j) {
    const load_row& a = active_loads.rows[i];
    // The sums at the row top are saved before this row is added; they become the constant terms
    // of the cubics.
    const double fa_top = fa, ma_top = ma, mp_top = mp;
    const double m = row_moment(a);
    ma = round3(ma + F * m);
    fa += m;
    if (j < np) mp += passive_loads.rows[j].moment[0] + passive_loads.rows[j].moment[1];
    record.entry_depth.push_back(a.depth[1]);
    record.active_sum.push_back(fa);
    record.factored_active.push_back(ma);
    record.passive_sum.push_back(mp);
    if ((ma - mp) * (ma_top - mp_top) < 0.0 && j < np) {
      candidate c;
      c.active_row = i;
      c.passive_row = j;
      c.entry = static_cast<int>(record.entry_depth.size() - 1) + 1;
      c.depth[0] = a.depth[0];
      c.depth[1] = a.depth[1];
      c.factored[0] = ma_top;
      c.factored[1] = ma;
      c.passive[0] = mp_top;
      c.passive[1] = mp;
      c.active_top_sum = fa_top;
      c.passive_top_sum = mp_top;
      candidates.push_back(c);
    }
  }
  if (candidates.empty()) frame::fail(no_balance_text);

  for (auto& c : candidates) {
    balance_row_terms(active_loads.rows[c.active_row], c.active_top_sum, c.active);
    balance_row_terms(passive_loads.rows[c.passive_row], c.passive_top_sum, c.passive_side);
    // Passive minus F times active, so the root is where Mp equals F*Ma.
    for (int k = 0; k < 4; ++k) c.balance[k] = c.passive_side.cubic[k] - F * c.active.cubic[k];
    c.x = balance_root(c.balance, c.depth[1] - c.depth[0]);
  }

  // Several rows can hold a balance point; the user then picks one by its level, and the answer
  // indexes candidates in the same order.
  int chosen = 0;
  if (candidates.size() > 1) {
    std::vector<std::string> lines;
    for (const auto& c : candidates) {
      lines.push_back(platform::c_format("%8.3lf", frame::depth_below_datum(c.depth[0]) - round3(c.x)));
    }
    chosen = ask_choice(case_index, choice_kind::balance_depth, lines);
  }
  const candidate& c = candidates[chosen];

  record.factor = F;
  record.root_entry = c.entry;
  record.root_depth[0] = c.depth[0];
  record.root_depth[1] = c.depth[1];
  record.root_factored[0] = c.factored[0];
  record.root_factored[1] = c.factored[1];
  record.root_passive[0] = c.passive[0];
  record.root_passive[1] = c.passive[1];
  record.active = c.active;
  record.passive = c.passive_side;
  for (int k = 0; k < 4; ++k) record.balance[k] = c.balance[k];
  record.balance_x = round3(c.x);
  record.seabed_level = settings.design_seabed_level;
  record.root_top_level = frame::depth_below_datum(c.depth[0]);
  record.balance_distance = record.balance_x;
  // With the seabed at -8, the row top at -11 and x = 1.2, the balance level is -12.2 and the
  // embedment 4.2.
  record.required_embedment = record.seabed_level - (record.root_top_level - record.balance_x);
  fill_length_and_tip(settings.sheet_pile_top_level, record.seabed_level,
                      record.required_embedment, settings.embedment_step, record.length_calc,
                      record.tip_calc);
  return 0;
}

}  // namespace krq::embedment
