/*
 * Turns the earth pressures of both sides into load tables and the net load into forces and
 * moments. build_load_tables lists the land rows above the seabed, merges the two sides below it
 * into common intervals, inserts the levels where a line bends, and only then fills in the water
 * pressures. net_load_resultant goes down the net load interval by interval; each interval is
 * split into at most two triangles, whose forces and moments are summed in one result. A row holds
 * the values at its top and bottom, and the last row closes the table.
 */
#include "krq/earth_pressure/loads.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::earth_pressure {

namespace {

double round3(double x) { return frame::round_decimal(x, 3); }
double round2(double x) { return frame::round_decimal(x, 2); }

[[noreturn]] void load_table_full() {
  frame::fail("(ERROR)-荷重表の行数が上限(" + std::to_string(max_load_rows) + ")を超えています.");
}

template <class Row>
void append_row(std::vector<Row>& rows, const Row& row) {
  if (rows.size() >= max_load_rows) load_table_full();
  rows.push_back(row);
}

// The value of a straight line through (top_level, v_t) and (bottom_level, v_b) at z.
double value_at(double v_t, double v_b, double top_level, double bottom_level, double z) {
  // The two levels must differ, since their distance is the divisor. With 10 at level 0 and 30 at
  // −4, the value at −1 is 15.
  return round3(v_t + (v_b - v_t) * (top_level - z) / (top_level - bottom_level));
}

// Index of the interval row that holds z, or -1 when none or z is (nearly) one of its
// levels. Works on any table whose rows have a level.
template <class Row>
int interval_for_insert(const std::vector<Row>& rows, double z) {
  const int n = static_cast<int>(rows.size());
  for (int i = 0; i + 1 < n; ++i) {
    if (rows[i].level >= z && z >= rows[i + 1].level) {
      // A level that is already a boundary must not be inserted again: the new row would have next
      // to no height.
      if (std::fabs(z - rows[i].level) < level_tolerance ||
          std::fabs(z - rows[i + 1].level) < level_tolerance) {
        return -1;
      }
      return i;
    }
  }
  return -1;
}

}  // namespace

// Shortens whichever segment reaches deeper so that both end at the same level. Returns 0 when the
// active layer ended first, 1 when the passive one did and −1 when both did. Active to −3 against
// passive to −5 cuts the passive at −3 and returns 0.
int cut_segments(load_segment& active, load_segment& passive) {
  if (active.bottom_level > passive.bottom_level) {
    const double b = active.bottom_level;
    // The value at the cut needs the old bottom level, so the level is changed afterwards.
    passive.bottom_value =
        value_at(passive.top_value, passive.bottom_value, passive.top_level, passive.bottom_level, b);
    passive.bottom_level = b;
    return 0;
  }
  if (passive.bottom_level > active.bottom_level) {
    const double b = passive.bottom_level;
    active.bottom_value =
        value_at(active.top_value, active.bottom_value, active.top_level, active.bottom_level, b);
    active.bottom_level = b;
    return 1;
  }
  return -1;
}

// Splits the row that holds z and returns its index, so the new row is at that index plus one.
// Returns −1 when nothing was inserted.
int insert_active_load_level(std::vector<active_load_row>& rows, double z) {
  const int i = interval_for_insert(rows, z);
  if (i < 0) return -1;
  if (rows.size() >= max_load_rows) load_table_full();
  active_load_row& row = rows[i];
  const double f = value_at(row.earth_top, row.earth_bottom, row.level, rows[i + 1].level, z);
  active_load_row added = row;  // the water pairs are recomputed after all inserts
  added.level = z;
  added.earth_top = f;
  added.earth_bottom = row.earth_bottom;
  // row refers to this same element, so its old bottom had to be handed to the new row before this
  // overwrite.
  rows[i].earth_bottom = f;
  rows.insert(rows.begin() + i + 1, added);
  return i;
}

int insert_passive_load_level(std::vector<passive_load_row>& rows, double z) {
  const int i = interval_for_insert(rows, z);
  if (i < 0) return -1;
  if (rows.size() >= max_load_rows) load_table_full();
  passive_load_row& row = rows[i];
  const double f = value_at(row.top, row.bottom, row.level, rows[i + 1].level, z);
  passive_load_row added{z, f, row.bottom};
  rows[i].bottom = f;
  rows.insert(rows.begin() + i + 1, added);
  return i;
}

void load_residual_water(std::vector<active_load_row>& rows, double rwl, double lwl, double p_r) {
  const int n = static_cast<int>(rows.size());
  for (int i = 0; i <= n - 2; ++i) {
    if (rows[i].level > rwl) {
      rows[i].residual_top = 0.0;
      rows[i].residual_bottom = 0.0;
      continue;
    }
    double w = p_r;
    // Only rows between the two water levels take the ratio, so R.W.L. > L.W.L. here.
    if (rows[i].level > lwl) w = round3(p_r * (rwl - rows[i].level) / (rwl - lwl));
    rows[i].residual_top = w;
    // The row above ends with the value this one starts with, which keeps the line continuous.
    if (i > 0) rows[i - 1].residual_bottom = w;
    if (i == n - 2) rows[i].residual_bottom = w;
  }
}

void load_hydrodynamic(std::vector<active_load_row>& rows, const hydrodynamic_points& points,
                       const hydrodynamic_load_input& in) {
  const int n = static_cast<int>(rows.size());
  for (int i = 0; i <= n - 2; ++i) {
    rows[i].hydro_top = 0.0;
    rows[i].hydro_bottom = 0.0;
  }
  if (!in.seismic_case || points.count() == 0) return;
  const double h = in.lwl - in.design_seabed;
  for (int i = 0; i <= n - 3; ++i) {
    if (rows[i].level > points.start_level) continue;
    // The water in front of the wall ends at the seabed, so the rows from there down keep the
    // zeros set above.
    if (rows[i].level <= in.design_seabed) break;
    rows[i].hydro_top = round3(hydrodynamic_pressure(h, in.lwl - rows[i].level,
                                                     in.seismic_coefficient, in.water_unit_weight));
    rows[i].hydro_bottom = round3(hydrodynamic_pressure(
        h, in.lwl - rows[i + 1].level, in.seismic_coefficient, in.water_unit_weight));
  }
}

load_tables build_load_tables(const load_table_input& in) {
  load_tables out;
  out.zero_levels.reserve(in.land.size());
  for (const auto& r : in.land) out.zero_levels.push_back(r.zero_level);

  const int n_land = static_cast<int>(in.land.size());
  const int n_sea = static_cast<int>(in.sea.size());
  const double seabed = in.design_seabed;

  // Above the seabed: the land rows from the deck bottom down to the one that holds it.
  int c = in.deck_bottom_row;
  // Stops at the row that holds the seabed, or starts on it. With levels 2, −3, −8 and −20 and a
  // seabed at −8, the first two rows are appended and c stays at the third.
  while (c < n_land - 1 && in.land[c + 1].level >= seabed) {
    append_row(out.active, active_load_row{in.land[c].level, in.land[c].top, in.land[c].bottom});
    ++c;
  }

  // Below it the two sides are merged so that every boundary of either side is a boundary
  // of both; a piece of a layer that another side's boundary cuts gets its value there by
  // straight interpolation.
  int j = in.seabed_row;
  if (c >= n_land - 1 || j < 0 || j >= n_sea - 1) {
    frame::fail("(ERROR)-設計海底面より下の土層がありません.");
  }
  load_segment a{in.land[c].level, in.land[c + 1].level, in.land[c].top, in.land[c].bottom};
  load_segment p{in.sea[j].level, in.sea[j + 1].level, in.sea[j].top, in.sea[j].bottom};
  for (;;) {
    const int r = cut_segments(a, p);
    // Each pass gives one row to both tables, which is what keeps them equal in number below the
    // seabed.
    append_row(out.active, active_load_row{a.top_level, a.top_value, a.bottom_value});
    append_row(out.passive, passive_load_row{p.top_level, p.top_value, p.bottom_value});
    if (r == 0 || r == -1) ++c;
    if (r == 1 || r == -1) ++j;
    const bool land_done = c >= n_land - 1;
    const bool sea_done = j >= n_sea - 1;
    if (land_done && sea_done) {
      append_row(out.active, active_load_row{in.land[n_land - 1].level, in.land[n_land - 1].top,
                                             in.land[n_land - 1].bottom});
      append_row(out.passive, passive_load_row{in.sea[n_sea - 1].level, in.sea[n_sea - 1].top,
                                               in.sea[n_sea - 1].bottom});
      break;
    }
    if (land_done || sea_done) {
      // Both tables close at the lowest level of the calculation; reaching one end alone
      // means their bottoms differ.
      frame::fail("(ERROR)-陸側と海側の土層の最下端の標高が一致しません.");
    }
    // The values at the cut are saved because the segments are about to be refilled for the next
    // interval.
    const double a_cut = a.bottom_value;
    const double p_cut = p.bottom_value;
    a.top_level = a.bottom_level;
    p.top_level = p.bottom_level;
    a.bottom_level = in.land[c + 1].level;
    p.bottom_level = in.sea[j + 1].level;
    // The side whose layer ended moves on to its next layer; the other goes on in the same layer,
    // from its value at the cut to that layer's own bottom value.
    if (r == 0) {
      a.top_value = in.land[c].top;
      a.bottom_value = in.land[c].bottom;
      p.top_value = p_cut;
      p.bottom_value = in.sea[j].bottom;
    } else if (r == 1) {
      a.top_value = a_cut;
      a.bottom_value = in.land[c].bottom;
      p.top_value = in.sea[j].top;
      p.bottom_value = in.sea[j].bottom;
    } else {
      a.top_value = in.land[c].top;
      a.bottom_value = in.land[c].bottom;
      p.top_value = in.sea[j].top;
      p.bottom_value = in.sea[j].bottom;
    }
  }

  // The levels where a pressure line bends become row boundaries.
  insert_active_load_level(out.active, in.lwl);
  insert_passive_load_level(out.passive, in.lwl);
  for (int i = 0; i < n_land; ++i) {
    if (in.land[i].negative_zone != 1) continue;
    const double z = in.land[i].zero_level;
    const double z2 = round2(z);
    // The inserted level is rounded in both tables alike, wherever it falls, so that below
    // the seabed the two keep the same levels row for row.
    const int ja = insert_active_load_level(out.active, z);
    // The pressure is interpolated at the exact level and only the stored level is rounded, for
    // example −3.456 to −3.46.
    if (ja >= 0) out.active[ja + 1].level = z2;
    const int jp = insert_passive_load_level(out.passive, z);
    if (jp >= 0) out.passive[jp + 1].level = z2;
    out.zero_levels[i] = z2;
  }
  // The seabed has to be a boundary so that the hydrodynamic pressure can end there and the row
  // can be found below.
  insert_active_load_level(out.active, seabed);
  if (in.seismic_case) {
    for (double depth : in.hydro.depths) insert_active_load_level(out.active, in.lwl - depth);
  }

  // The table's size stands for no row at the seabed; the search replaces it with the first match.
  out.active_seabed_row = static_cast<int>(out.active.size());
  for (std::size_t i = 0; i < out.active.size(); ++i) {
    if (std::fabs(out.active[i].level - seabed) < level_tolerance) {
      out.active_seabed_row = static_cast<int>(i);
      break;
    }
  }
  out.passive_start_row = 0;

  // Both water loads come after the last insert, because each row's bottom value is taken at the
  // level of the next row.
  load_residual_water(out.active, in.rwl, in.lwl, in.residual_pressure);
  load_hydrodynamic(out.active, in.hydro,
                    hydrodynamic_load_input{in.seismic_case, in.lwl, seabed,
                                            in.seismic_coefficient, in.water_unit_weight});
  return out;
}

other_force_result other_force_moments(const std::vector<other_force>& forces,
                                       double support_level) {
  other_force_result out;
  for (const auto& f : forces) {
    const double force = f.value1;
    // The arm is positive below the support, so a positive force there adds a positive moment.
    const double arm = support_level - f.value2;
    const double moment = round3(force * arm);
    out.rows.push_back(other_force_moment{moment, arm});
    out.force_sum += force;
    out.moment_sum += moment;
  }
  return out;
}

void clamp_negative_load_rows(std::vector<active_load_row>& rows) {
  for (auto& r : rows) {
    if (r.earth_top < 0.0) r.earth_top = 0.0;
    if (r.earth_bottom < 0.0) r.earth_bottom = 0.0;
  }
}

double load_area(double width, double height) { return round3(0.5 * width * height); }
double load_moment(double force, double arm) { return round3(force * arm); }

// Corners with values 0, 6, 0 at levels 0, 0, −3 have their centroid at −1, width 6, height 3 and
// force 9; with the support at 2 the arm is 3 and the moment 27. kind 1 means that the loaded edge
// is at the top, otherwise it is at the bottom. Negative values give a negative force.
void add_triangle_load(int kind, const double values[3], const double levels[3],
                       double support_level, net_load_result& out) {
  if (out.triangles.size() >= max_triangles) {
    frame::fail("(ERROR)-荷重三角形の数が上限(" + std::to_string(max_triangles) +
                ")を超えています.");
  }
  triangle_load t;
  t.centroid_value = round3((values[0] + values[1] + values[2]) / 3.0);
  t.centroid_level = round3((levels[0] + levels[1] + levels[2]) / 3.0);
  t.lever_arm = support_level - t.centroid_level;
  t.width = kind == 1 ? values[1] - values[0] : values[1] - values[2];
  t.height = levels[0] - levels[2];
  t.force = load_area(t.width, t.height);
  t.moment = load_moment(t.force, t.lever_arm);
  out.force_sum += t.force;
  out.moment_sum += t.moment;
  out.triangles.push_back(t);
}

void split_trapezoid(const double values[4], const double levels[4], double support_level,
                     net_load_result& out) {
  interval_triangles iv;
  iv.first = static_cast<int>(out.triangles.size());
  // values: 0, t, 0, b at levels top, top, bottom, bottom.
  const double t = values[1];
  const double b = values[3];
  // An edge value that rounds to zero makes no triangle. The top one is added before the bottom
  // one, and write_gairyok_case relies on that order to find them.
  if (round3(t) != 0.0) {
    const double v[3] = {values[0], t, values[2]};
    const double z[3] = {levels[0], levels[1], levels[2]};
    add_triangle_load(1, v, z, support_level, out);
    iv.top = true;
  }
  if (round3(b) != 0.0) {
    const double v[3] = {t, b, values[2]};
    const double z[3] = {levels[1], levels[3], levels[2]};
    add_triangle_load(0, v, z, support_level, out);
    iv.bottom = true;
  }
  // Recorded even when the interval has no triangle, so that interval k still belongs to net load
  // row k.
  out.intervals.push_back(iv);
}

net_load_result net_load_resultant(const std::vector<reaction_point>& net_load,
                                   double virtual_seabed, double support_level) {
  net_load_result out;
  const std::size_t n = net_load.size();
  for (std::size_t q = 0; q + 1 < n; ++q) {
    const double t = net_load[q].upper;
    double b = net_load[q].lower;
    const double l_t = net_load[q].level;
    double l_b = net_load[q + 1].level;
    // The interval that holds the virtual seabed ends there with zero load: 12 at −5 with the
    // virtual seabed at −6.5 leaves one triangle of force 9, whatever the row's own bottom value.
    if (virtual_seabed > l_b) {
      b = 0.0;
      l_b = virtual_seabed;
    }
    const double values[4] = {0.0, t, 0.0, b};
    const double levels[4] = {l_t, l_t, l_b, l_b};
    split_trapezoid(values, levels, support_level, out);
    if (virtual_seabed >= net_load[q + 1].level) break;
  }
  return out;
}

}  // namespace krq::earth_pressure
