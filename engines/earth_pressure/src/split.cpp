#include "krq/earth_pressure/split.hpp"

#include <cmath>

#include "krq/earth_pressure/coefficients.hpp"
#include "krq/earth_pressure/input.hpp"
#include "krq/earth_pressure/layers.hpp"
#include "krq/earth_pressure/seismic.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::earth_pressure {

namespace {

constexpr int max_passes = 10;

double plane_angle(const active_layer_row& r, bool use_natural) {
  return use_natural ? r.natural_failure_angle : r.mean_failure_angle;
}

// Horizontal distance left after the plane crosses a row: d − t / tan α.
double cross_row(double d, double thickness, double alpha) {
  if (!(alpha > 0.0001) || !(std::tan(alpha) > 0.0)) {
    frame::fail("(ERROR)-崩壊面の角度が0以下のため棚版後部からの崩壊面が求められません.");
  }
  return d - thickness / std::tan(alpha);
}

// One rebuild of the split table and its record at the level: unit weights, the record
// split at the level, the back soil (failure plane only) and the failure angles.
void rebuild(int case_index, active_layer_table& destination, land_row_indices& rows,
             const apparent_seismic_data& scratch, apparent_seismic_data& active, double level,
             bool add_back_soil, const doatsu_input& in) {
  land_unit_weights(destination, rows, in);
  split_seismic_record(scratch, active, level);
  active.water_layer = find_layer_at_level(in.rwl, active);
  active.start_layer = find_layer_at_level(in.deck_bottom, active);
  build_overburden_terms(active, in.overburden_mode_land, in.rwl);
  if (add_back_soil) {
    shift_overburden(destination, rows, find_layer_at_level(level, active), active, in);
  }
  case_failure_angles(case_index, destination, rows, active, in);
}

// The split loop shared by the natural plane and the failure plane. Returns the level
// where the plane meets the sheet pile, as stored in the final table.
double split_loop(int case_index, const active_layer_table& source,
                  const apparent_seismic_data& scratch, active_layer_table& destination,
                  land_row_indices& rows, apparent_seismic_data& active, bool natural,
                  double natural_level, const doatsu_input& in) {
  // The special rows of the destination found again; plane_row is the row that begins
  // where the plane meets the sheet pile (−1: none).
  const auto find_rows = [&](int plane_row) {
    const land_row_indices found = find_land_indices(destination, in);
    rows.rwl = found.rwl;
    rows.ground_top = found.ground_top;
    rows.seabed_minus_10 = found.seabed_minus_10;
    rows.deck_bottom = found.deck_bottom;
    if (natural) {
      rows.natural_plane = plane_row;
    } else {
      rows.natural_plane = find_land_row(natural_level, destination);
      rows.surcharge_start = plane_row;
    }
  };
  // The plane meets the sheet pile at or below the bottom of the soil described: no row
  // lies below it, so the back soil and the surcharge load none. The table stays whole,
  // with the angles and overburden it was built with.
  const auto below_the_table = [&] {
    destination = source;
    find_rows(-1);
    copy_seismic_record(scratch, active);
    return no_plane_level;
  };
  const plane_walk walk =
      walk_failure_plane(source, rows.deck_bottom, distance_to_deck_back(in), natural);
  if (walk.row < 0) return below_the_table();
  const int i = walk.row;
  const double d = walk.d;
  double y = walk.depth;
  double level = 0.0;
  double last_move = 0.0;
  bool settled = false;
  // The destination split at a level.
  const auto place = [&](double at) {
    destination = split_rows_at_level(source, at, in);
    find_rows(find_land_row(at, destination));
  };
  for (int passes = 1; passes <= max_passes; ++passes) {
    level = source[i].level - y;
    place(level);
    rebuild(case_index, destination, rows, scratch, active, level, !natural, in);
    const active_layer_row& r = destination[i];
    const double x = cross_row(d, r.thickness, plane_angle(r, natural));
    const double y_new = d * r.thickness / (d - x);
    last_move = std::fabs(y_new - y);
    if (std::fabs(y_new - r.thickness) <= 0.0001) {
      settled = true;
      break;
    }
    y = y_new;
  }
  // After the last pass the depth may still swing by the rounding of the angles and the
  // cohesion (fractions of a millimetre), which the level stored to 2 decimals does not
  // see. A level that still moves by more than that has not been found: no result.
  if (!settled && last_move > 0.005) {
    frame::fail("(ERROR)-棚版後部からの崩壊面と矢板との交点が収束しません.");
  }
  double final_level = destination[i].level;
  if (destination.size() > source.size()) {
    final_level = frame::round_decimal(destination[i + 1].level, 2);
    const bool on_top = std::fabs(final_level - source[i].level) < 0.0001;
    const bool on_bottom = std::fabs(final_level - source[i + 1].level) < 0.0001;
    if (on_bottom && i + 2 == static_cast<int>(source.size())) {
      // Rounded onto the closing row: the plane meets the wall at the bottom of the table.
      return below_the_table();
    }
    if (on_top || on_bottom) {
      // Rounded onto an existing boundary: that boundary is the split, and no layer of
      // zero thickness is left in the table.
      place(final_level);
    } else {
      destination[i + 1].level = final_level;
    }
  }
  rebuild(case_index, destination, rows, scratch, active, final_level, !natural, in);
  return final_level;
}

}  // namespace

plane_walk walk_failure_plane(const active_layer_table& table, int deck_bottom_row,
                              double distance, bool use_natural) {
  plane_walk w;
  double d = distance;
  const int n = static_cast<int>(table.size());
  for (int i = std::max(0, deck_bottom_row); i + 1 < n; ++i) {
    const double t = table[i].thickness;
    const double x = cross_row(d, t, plane_angle(table[i], use_natural));
    if (x >= 0.0) {
      d = x;
      continue;
    }
    w.row = i;
    w.d = d;
    w.depth = d * t / (d - x);
    break;
  }
  if (w.row >= 0 && !(table[w.row].thickness > 0.0)) {
    frame::fail("(ERROR) 層の厚さが０で計算できない");
  }
  return w;
}

active_layer_table split_rows_at_level(const active_layer_table& source, double level,
                                       const doatsu_input& in) {
  const int n = static_cast<int>(source.size());
  active_layer_table dest;
  for (int i = 0; i + 1 < n; ++i) {
    const double top = source[i].level;
    if (!(top >= level && source[i + 1].level < level)) {
      dest.emplace_back();
      copy_land_row(source[i], dest.back());
      continue;
    }
    if (std::fabs(top - level) < 0.0001) {
      for (int j = i; j < n; ++j) {
        dest.emplace_back();
        copy_land_row(source[j], dest.back());
      }
      return dest;
    }
    if (n >= max_table_rows) {
      frame::fail("(ERROR)-陸側の土層数が上限(" + std::to_string(max_table_rows) +
                  "行)を超えました.");
    }
    active_layer_row upper, lower;
    copy_land_row(source[i], upper);
    copy_land_row(source[i], lower);
    upper.thickness = top - level;
    lower.level = level;
    lower.thickness = level - source[i + 1].level;
    if (source[i].soil_kind != 0) {
      // The new boundary takes the cohesion of its level from C0 and K, not an
      // interpolation of the layer's end values.
      const double c = frame::round_decimal(
          cohesion_at_level(in, source[i].c0, source[i].cohesion_gradient, level), 3);
      upper.cohesion_bottom = c;
      lower.cohesion_top = c;
    }
    dest.push_back(upper);
    dest.push_back(lower);
    for (int j = i + 1; j < n; ++j) {
      dest.emplace_back();
      copy_land_row(source[j], dest.back());
    }
    return dest;
  }
  frame::fail("(ERROR)-棚版後部からの崩壊面と矢板との交点が検索できません.");
}

double natural_plane_split(int case_index, const active_layer_table& source,
                           const apparent_seismic_data& scratch, active_layer_table& destination,
                           land_row_indices& rows, apparent_seismic_data& active,
                           const doatsu_input& in) {
  return split_loop(case_index, source, scratch, destination, rows, active, true, no_plane_level,
                    in);
}

void failure_plane_split(int case_index, const active_layer_table& source,
                         const apparent_seismic_data& scratch, active_layer_table& destination,
                         land_row_indices& rows, apparent_seismic_data& active,
                         double natural_level, const doatsu_input& in) {
  split_loop(case_index, source, scratch, destination, rows, active, false, natural_level, in);
}

double segment_cross(double x1, double y1, double x2, double y2, double x3, double y3,
                     double x4, double y4) {
  return (x2 - x1) * (y4 - y3) - (y2 - y1) * (x4 - x3);
}

void triangle_centroid(const double xs[3], const double ys[3], double& x, double& y) {
  x = frame::round_decimal((xs[0] + xs[1] + xs[2]) / 3.0, 3);
  y = frame::round_decimal((ys[0] + ys[1] + ys[2]) / 3.0, 3);
}

int intersect_segments(double x1, double y1, double x2, double y2, double x3, double y3,
                       double x4, double y4, double& x, double& y) {
  const double d = segment_cross(x1, y1, x2, y2, x3, y3, x4, y4);
  const double d2 = segment_cross(x3, y3, x4, y4, x1, y1, x2, y2);
  const double n = segment_cross(x1, y1, x3, y3, x3, y3, x4, y4);
  const double n2 = segment_cross(x3, y3, x1, y1, x1, y1, x2, y2);
  x = 0.0;
  y = 0.0;
  if (std::fabs(d) < 1e-10) return -1;
  const double t = n / d;
  const double u = n2 / d2;
  if (std::fabs(u) >= std::fabs(t)) {
    x = (1.0 - t) * x1 + t * x2;
    y = (1.0 - t) * y1 + t * y2;
  } else {
    x = (1.0 - u) * x3 + u * x4;
    y = (1.0 - u) * y3 + u * y4;
  }
  int result = 0;
  if (t < 0.0 || t > 1.0) result += 1;
  if (u < 0.0 || u > 1.0) result += 2;
  return result;
}

}  // namespace krq::earth_pressure
