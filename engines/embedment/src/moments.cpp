/*
 * Integrates rows of linearly varying pressure into shear and moment on a pile, locates the depth
 * of zero shear and samples a moment diagram. Both the search and the diagram rest on
 * moment_at_depth. The tie and support set by beam_reactions are copied into a new table by
 * build_shear_zero_loads; find_shear_zero walks such a table and leaves a trimmed one, whose end
 * row holds the moment that max_moment_of returns. Depths grow downward and the tie acts at depth
 * 0. fes_safety_factor works apart, on tables it builds itself.
 */
#include "krq/embedment/moments.hpp"

#include <cmath>

#include "krq/embedment/free_earth.hpp"
#include "krq/embedment/readers.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::embedment {

namespace {

double round3(double x) { return frame::round_decimal(x, 3.0); }

load_row lead_in_row(double bottom) {
  load_row row;
  row.depth[0] = frame::depth_below_datum(open_top_level);
  row.depth[1] = bottom;
  return row;
}

// The pressure rows as load rows, the row that holds depth k split there.
void append_split_at(load_table& table, const pressure_table& rows, double k) {
  for (const auto& p : rows.rows) {
    load_row row;
    row.depth[0] = p.depth[0];
    row.depth[1] = p.depth[1];
    row.intensity[0] = p.intensity[0];
    row.intensity[1] = p.intensity[1];
    // A row is cut when k lies at or below its top and above its bottom. A row from 4 to 8 with
    // intensities 10 and 30, cut at k = 5, becomes 4 to 5 (10 to 15) and 5 to 8 (15 to 30).
    if (p.depth[0] > k || p.depth[1] <= k) {
      table.rows.push_back(row);
      continue;
    }
    const double pk = interpolate_linear_strict(p.depth[0], p.intensity[0], p.depth[1],
                                                p.intensity[1], k);
    load_row upper = row, lower = row;
    upper.depth[1] = k;
    upper.intensity[1] = pk;
    lower.depth[0] = k;
    lower.intensity[0] = pk;
    table.rows.push_back(upper);
    table.rows.push_back(lower);
  }
}

const char* safety_text = "(ERROR)-ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法決定根入れ長の安全率が計算できませんでした.";

}  // namespace

double interpolate_linear_strict(double x1, double y1, double x2, double y2, double x) {
  if (std::fabs(x2 - x1) < 1e-15) {
    frame::fail("(ERROR)-一次補間の計算で元の長さが0.0になっています.");
  }
  return y1 + (x - x1) * (y2 - y1) / (x2 - x1);
}

// Sums the rows from the top down to z, with moments taken about z. Rows wholly above z get force,
// lever and moment written back even when update_table is false; the flag governs the cut row, the
// row count and the tie entry in end. Rows must be in depth order, as the walk stops at the first
// that starts below z.
moment_result moment_at_depth(load_table& table, double z, bool include_point_forces,
                              bool update_table, bool rounded) {
  auto r = [rounded](double v) { return rounded ? round3(v) : v; };
  moment_result out;
  int passed = 0;
  for (int i = 0; i < table.count(); ++i) {
    load_row& row = table.rows[i];
    const double top = row.depth[0], bottom = row.depth[1];
    passed = i + 1;
    if (top > z) break;
    // A bottom within 1e-5 of z counts as the whole row, so no sliver is cut.
    if (z < bottom && std::fabs(bottom - z) >= 1e-5) {
      // The row counts from its top down to z only.
      const double h = z - top;
      const double pz = r(interpolate_linear_strict(top, row.intensity[0], bottom,
                                                    row.intensity[1], z));
      // The trapezoid is taken as two triangles with centroids h/3 below the top and h/3 above z.
      // With top 0, z 3 and intensities 2 and 5, f1 = -3 at lever 2 and f2 = -7.5 at lever 1, a
      // moment of -13.5.
      const double f1 = r(-row.intensity[0] * h / 2.0), l1 = r(2.0 * h / 3.0);
      const double f2 = r(-pz * h / 2.0), l2 = r(h / 3.0);
      const double m1 = r(f1 * l1), m2 = r(f2 * l2);
      out.moment += m1 + m2;
      out.shear += f1 + f2;
      if (update_table) {
        row.depth[1] = z;
        row.intensity[1] = pz;
        row.force[0] = f1;
        row.force[1] = f2;
        row.lever[0] = l1;
        row.lever[1] = l2;
        row.moment[0] = m1;
        row.moment[1] = m2;
      }
      break;
    }
    const double h = bottom - top;
    const double f1 = r(-row.intensity[0] * h / 2.0), l1 = r(z - top - h / 3.0);
    const double f2 = r(-row.intensity[1] * h / 2.0), l2 = r(z - bottom + h / 3.0);
    const double m1 = r(f1 * l1), m2 = r(f2 * l2);
    row.force[0] = f1;
    row.force[1] = f2;
    row.lever[0] = l1;
    row.lever[1] = l2;
    row.moment[0] = m1;
    row.moment[1] = m2;
    out.moment += m1 + m2;
    out.shear += f1 + f2;
    if (include_point_forces) {
      // A point force acts at the bottom of its row; one exactly at z adds shear but no moment.
      const double fq = -row.point_force;
      out.shear += fq;
      out.moment += r(fq * (z - bottom));
    }
    if (std::fabs(bottom - z) < 1e-5) break;
  }
  out.moment_without_tie = out.moment;
  double tie = table.tie, lever = z;
  // The tie sits at depth 0, so its lever is z itself and it counts only for sections below that
  // depth.
  if (z > 0.0) {
    tie = r(tie);
    lever = r(z);
    out.moment += r(tie * lever);
    out.shear += tie;
    out.tie_added = 1;
  }
  if (update_table) {
    table.rows.resize(passed);
    if (out.tie_added) {
      table.end.force[0] = tie;
      table.end.lever[0] = lever;
    }
  }
  return out;
}

// Needs totals[1] and totals[4] filled beforehand. With totals[1] = 100, totals[4] = 600 and a
// span of 10, support is 60 and the tie takes the remaining 40.
void beam_reactions(load_table& table, double span, bool rounded) {
  // The negated comparison refuses a NaN span too.
  if (!(std::fabs(span) > 1e-9)) {
    frame::fail("(ERROR)-矢板反力計算の支点間距離が0.0です.");
  }
  auto r = [rounded](double v) { return rounded ? round3(v) : v; };
  const double support = r(table.totals[4] / span);
  table.support = support;
  table.tie = r(table.totals[1] - support);
  table.offset = table.rows.empty() ? 0.0 : r(-table.rows[0].depth[0]);
  table.totals[2] = span;
}

// Only the lead-in row is split here, so source rows must already end at the depths of forces that
// fall among them. Old point forces are cleared because place_point_forces writes just the rows it
// matches.
void build_shear_zero_loads(const load_table& source, const other_force_table& forces,
                            load_table& target) {
  target = load_table{};
  target.rows.push_back(lead_in_row(source.rows.empty() ? 0.0 : source.rows[0].depth[0]));
  split_rows_at_forces(target, forces);
  for (const auto& s : source.rows) {
    load_row row = s;
    row.point_force = 0.0;
    row.point_moment = 0.0;
    target.rows.push_back(row);
  }
  place_point_forces(target, forces, true);
  target.totals = source.totals;
  target.tie = source.tie;
  target.support = source.support;
  target.offset = source.offset;
}

// Accumulates shear from the forces already stored in loads, then solves for the zero inside the
// stopping row. Some row must end at depth 0, where the tie enters; sign changes are looked for
// only below that row.
void find_shear_zero(load_table& loads, const other_force_table& forces,
                     shear_zero_record& record, load_table& mmax,
                     other_force_table& forces_above) {
  mmax = load_table{};
  record = shear_zero_record{};
  mmax.tie = loads.tie;
  record.tie = loads.tie;
  if (loads.count() > 1) mmax.offset = -loads.rows[1].depth[0];
  double running = 0.0, shear = 0.0;
  int tie_row = -1;
  int stop = -1;
  bool at_point_force = false;
  double shear_above = 0.0;  // shear after the row before the stopping row
  for (int i = 0; i < loads.count(); ++i) {
    const load_row& row = loads.rows[i];
    const double load = row.force[0] + row.force[1];
    const double before = shear;
    running += load;
    shear -= load;
    record.rows.push_back({row.depth[1], load, running, shear});
    load_row copy;
    copy.depth[0] = row.depth[0];
    copy.depth[1] = row.depth[1];
    copy.intensity[0] = row.intensity[0];
    copy.intensity[1] = row.intensity[1];
    mmax.rows.push_back(copy);
    const bool below_tie = tie_row >= 0 && i > tie_row;
    // A crossing under the row's own pressure is solved as a quadratic further down; one caused by
    // the point force puts the zero at the row's bottom.
    if (below_tie && before * shear < 0.0) {
      stop = i;
      shear_above = before;
      break;
    }
    const double before_force = shear;
    running += row.point_force;
    shear -= row.point_force;
    record.rows.back().cumulative = running;
    record.rows.back().shear = shear;
    if (below_tie && before_force * shear < 0.0) {
      stop = i;
      at_point_force = true;
      break;
    }
    // With 15 accumulated at depth 0 and a tie of 40, shear jumps from -15 to 25, and that jump is
    // not taken as a crossing.
    if (std::fabs(row.depth[1]) < 1e-5) {
      shear += loads.tie;
      record.rows.back().shear = shear;
      tie_row = i;
    }
  }
  if (stop < 0) frame::fail("(ERROR)-せん断力０点が検索できませんでした.");

  const load_row& row = loads.rows[stop];
  double zero_depth;
  if (at_point_force) {
    record.x = 0.0;
    zero_depth = row.depth[1];
    record.p_zero = row.intensity[1];
  } else {
    const double h = row.depth[1] - row.depth[0];
    record.shear_top = shear_above;
    record.p_top = row.intensity[0];
    record.p_top2 = row.intensity[0];
    // Shear at x below the row top is c0 + c1*x + c2*x*x. With shear 10 at the top, intensities 2
    // and 6 and h = 4, slope is 1, c1 is -2 and c2 is -0.5.
    record.slope = round3((row.intensity[1] - record.p_top) / h);
    record.c0 = record.shear_top;
    record.c1 = -record.p_top;
    record.c2 = round3(-record.slope / 2.0);
    const double c0 = record.c0, c1 = record.c1, c2 = record.c2;
    // Newton's method starts from the row's bottom and takes at most 20 steps. For those numbers x
    // runs 4, 3, 2.9 and rounds to 2.899.
    double x = h, xp = h;
    for (int k = 0; k < 20; ++k) {
      const double d = 2.0 * c2 * x + c1;
      if (d == 0.0) {
        frame::fail("(ERROR)-せん断力０点の計算で傾きが0.0になりました.");
      }
      xp = x;
      x = x - (c2 * x * x + c1 * x + c0) / d;
      if (std::fabs(x - xp) <= 1e-5) break;
    }
    if (c2 != 0.0) {
      // A root outside the row's side of the parabola is mirrored about its vertex.
      const double xv = -c1 / c2 / 2.0;
      if (xp < 0.0 || (xv > 0.0 && xp > xv)) {
        const double mirrored = 2.0 * xv - xp;
        if (mirrored > 0.0) x = mirrored;
      }
    }
    record.x = round3(x);
    zero_depth = record.x + row.depth[0];
    record.p_zero = round3(record.slope * record.x + record.p_top);
  }
  record.depth = zero_depth;
  mmax.end = load_row{};
  mmax.end.depth[0] = zero_depth;

  // Point forces are left out because the copied rows hold none; the loop over forces below adds
  // them.
  const moment_result m = moment_at_depth(mmax, zero_depth, false, true, true);
  mmax.end.moment[0] = m.moment;
  mmax.totals[0] = m.shear;
  mmax.totals[3] = m.moment_without_tie;

  forces_above = other_force_table{};
  for (const auto& f : forces.forces) {
    if (f.depth > zero_depth) continue;
    other_force above;
    above.depth = f.depth;
    // The slots take new meanings here: lever, negated force, and moment about the zero-shear
    // depth.
    above.values[0] = zero_depth - f.depth;
    above.values[1] = -f.values[1];
    above.values[2] = round3(above.values[1] * above.values[0]);
    above.name = f.name;
    forces_above.moment_sum += above.values[2];
    forces_above.force_sum += above.values[1];
    forces_above.forces.push_back(above);
  }
  mmax.end.moment[0] += forces_above.moment_sum;
  // Unlike end.moment[0], totals[3] and totals[4] exclude the tie, while totals[0] and totals[1]
  // include it.
  mmax.totals[4] = mmax.totals[3] + forces_above.moment_sum;
  mmax.totals[1] = mmax.totals[0] + forces_above.force_sum;
}

double max_moment_of(const load_table& mmax_table) { return mmax_table.end.moment[0]; }

// Samples are unrounded, and the last one is set to the support reaction with zero moment. After
// the n regular points come the zero-shear point and a default one, so n = 10 gives 12 entries,
// the count read_deflection_moment_block expects.
void fes_moment_diagram(load_table& loads, moment_diagram& diagram, double zero_depth,
                        double mmax) {
  diagram = moment_diagram{};
  if (loads.rows.empty()) frame::fail("(ERROR)-せん断力０点が検索できませんでした.");
  if (loads.count() > 1) loads.offset = -loads.rows[1].depth[0];
  const double end_depth = loads.rows.back().depth[1];
  auto point_at = [&](double z) {
    const moment_result m = moment_at_depth(loads, z, true, false, false);
    diagram.points.push_back({z, m.shear, m.moment});
  };
  point_at(loads.rows[0].depth[1]);
  bool reached = std::fabs(loads.rows[0].depth[1] - end_depth) < 1e-5;
  for (int r = 1; r < loads.count() && !reached; ++r) {
    const double top = loads.rows[r].depth[0];
    const double bottom = loads.rows[r].depth[1];
    const double h = (bottom >= end_depth - 1e-5) ? end_depth - top : bottom - top;
    // Points fall every 0.5 below the row top, with a shorter last step to the bottom: a row 1.2
    // high gets points at 0.5, 1.0 and 1.2.
    int steps = static_cast<int>(std::floor(h / 0.5));
    const double remainder = h - steps * 0.5;
    const bool partial = remainder > 1e-5;
    if (partial) ++steps;
    double z = top;
    for (int s = 0; s < steps; ++s) {
      z += (partial && s == steps - 1) ? remainder : 0.5;
      point_at(z);
      if (std::fabs(z - end_depth) < 1e-5) {
        reached = true;
        break;
      }
    }
  }
  const diagram_point end_point{end_depth, -loads.support, 0.0};
  if (reached) diagram.points.back() = end_point;
  else diagram.points.push_back(end_point);
  diagram.n = static_cast<int>(diagram.points.size());
  diagram.points.push_back({zero_depth, 0.0, mmax});
  diagram.points.push_back({});
  diagram.last = diagram.n;
  diagram.spare = 0;
}

void fes_safety_factor(const pressure_table& active, const pressure_table& passive,
                       load_table& active_loads, load_table& passive_loads,
                       const other_force_table& forces, fes_embedment_record& record,
                       double tip_depth) {
  const double k = tip_depth;
  if (active.rows.empty() || passive.rows.empty()) frame::fail(safety_text);
  active_loads = load_table{};
  active_loads.rows.push_back(lead_in_row(active.rows[0].depth[0]));
  split_rows_at_forces(active_loads, forces);
  append_split_at(active_loads, active, k);
  place_point_forces(active_loads, forces, false);

  passive_loads = load_table{};
  passive_loads.rows.push_back(lead_in_row(passive.rows[0].depth[0]));
  append_split_at(passive_loads, passive, k);

  layer_moments(true, active_loads);
  layer_moments(true, passive_loads);

  const int na = active_loads.count(), np = passive_loads.count();
  const double seabed_depth = passive_loads.rows[1].depth[0];
  int i = 0;
  double ma = 0.0, mp = 0.0;
  auto active_moment = [&](int n) {
    const load_row& a = active_loads.rows[n];
    return a.moment[0] + a.moment[1] + a.point_moment;
  };
  // Active rows above the first passive layer have no partner, so their moments are summed alone.
  while (i < na && std::fabs(active_loads.rows[i].depth[0] - seabed_depth) > 1e-5) {
    ma += active_moment(i);
    ++i;
  }
  // From here both tables advance together, so they must share row boundaries below the seabed.
  // The factor is set at the active row that ends at the tip, which the cut at k provides: 300
  // passive over 200 active gives 1.5.
  for (int j = 1; i < na; ++i, ++j) {
    ma += active_moment(i);
    if (j < np) mp += passive_loads.rows[j].moment[0] + passive_loads.rows[j].moment[1];
    record.check_active = ma;
    record.check_passive = mp;
    record.check_tip_depth = active_loads.rows[i].depth[1];
    if (std::fabs(active_loads.rows[i].depth[1] - k) < 0.001) {
      if (ma == 0.0) frame::fail(safety_text);
      record.check_factor = frame::round_decimal(mp / ma, 2.0);
      return;
    }
  }
  frame::fail(safety_text);
}

}  // namespace krq::embedment
