/*
 * Builds a layer-by-layer record for the active or passive side and derives from it the seismic
 * coefficients k and their angles atan(k), with raised values below the water level. One of the
 * two build functions must fill the record first; layer_seismic_coefficients then picks a layer,
 * stores its surcharges and has its coefficients computed in place. Results live in the shared
 * record, so writing a block gives the coefficients last computed for each layer. Levels grow
 * upward, so a layer's top is greater than its bottom. The rest copies a record, splits it at a
 * level, and writes and reads it as text.
 */
#include "krq/earth_pressure/seismic.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "krq/earth_pressure/messages.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::earth_pressure {

namespace {

constexpr double pi = 3.141592653589793;
// Each thickness times unit weight product is rounded to three decimals before it is summed, so
// the totals are sums of rounded terms.
double round3(double x) { return frame::round_decimal(x, 3); }

// Table rows are boundaries, so n + 1 rows make n layers and the last row supplies only a bottom
// level. Rows at 3.0, 1.0 and -2.0 give layers 2.0 and 3.0 thick.
template <class Table>
void fill_layers(apparent_seismic_data& record, const Table& table) {
  // The cast comes before the subtraction, so an empty table gives -1 and then 0 layers instead of
  // wrapping around as an unsigned size would.
  const int n = std::max(0, static_cast<int>(table.size()) - 1);
  if (n > max_table_rows) frame::fail("(ERROR)-見かけの震度データの土層数が上限を超えました.");
  record.layer_count = n;
  record.layers.assign(n, seismic_layer{});
  for (int i = 0; i < n; ++i) {
    seismic_layer& l = record.layers[i];
    l.top = table[i].level;
    l.bottom = table[i + 1].level;
    l.thickness = table[i].level - table[i + 1].level;
    l.soil_kind = table[i].soil_kind;
    l.gamma_sat = table[i].gamma_sat;
  }
}

// Needs record.water_layer to be set already. Layers above that index take gamma_t, the others
// gamma_sub; if no layer starts at the water level the index is -1 and every layer takes
// gamma_sub.
template <class Table>
void fill_unit_weights(apparent_seismic_data& record, const Table& table) {
  for (int i = 0; i < record.layer_count; ++i) {
    record.layers[i].gamma = i < record.water_layer ? table[i].gamma_t : table[i].gamma_sub;
  }
}

void set_header(apparent_seismic_data& record, const doatsu_input& in) {
  record.gamma_w = in.water_unit_weight;
  record.seabed_level = in.design_seabed;
  record.k = in.design_k;
  record.k_given = in.apparent_k_given;
  record.method = in.apparent_method;
  record.zero_overburden_switch = in.zero_overburden_switch;
  record.rounding_mode = in.apparent_k_rounding;
  // Number of decimals that round_k keeps for the coefficients; copy_seismic_header does not carry
  // it over to another record.
  record.digits = 2;
}

}  // namespace

// The order matters: the layers must exist before levels can be looked up, the water index must be
// known before unit weights are chosen, and the overburden sums need all of these.
void build_active_seismic_record(apparent_seismic_data& record, const active_layer_table& table,
                                 const doatsu_input& in) {
  record.side = 0;
  set_header(record, in);
  record.water_level_choice = in.rwl_seismic_choice;
  record.band_method = in.band_method;
  fill_layers(record, table);
  record.water_layer = find_layer_at_level(in.rwl, record);
  record.start_layer = find_layer_at_level(in.deck_bottom, record);
  fill_unit_weights(record, table);
  build_overburden_terms(record, in.overburden_mode_land, in.rwl);
}

void build_passive_seismic_record(apparent_seismic_data& record,
                                  const passive_layer_table& table, const doatsu_input& in) {
  record.side = 1;
  set_header(record, in);
  record.water_level_choice = in.lwl_seismic_choice;
  // band_coefficients leaves the passive side alone, and the value 2 also keeps
  // layer_seismic_coefficients from using its special seabed values.
  record.band_method = 2;
  fill_layers(record, table);
  record.water_layer = find_layer_at_level(in.lwl, record);
  record.start_layer = find_layer_at_level(in.design_seabed, record);
  fill_unit_weights(record, table);
  build_overburden_terms(record, in.overburden_mode_sea, in.lwl);
}

// Compares layer tops only, so a level inside a layer, or at the bottom of the last one, gives -1.
// Callers store that -1 as an index, and later loops rely on it comparing below every real layer.
int find_layer_at_level(double level, const apparent_seismic_data& record) {
  for (int i = 0; i < static_cast<int>(record.layers.size()); ++i) {
    if (std::fabs(record.layers[i].top - level) < 0.0001) return i;
  }
  return -1;
}

// Fills, for each layer, the overburden at its top and bottom, the depths used by niken_k, and the
// sums a, b and c used by arai_yokoi_k. A second pass prepares the same quantities for the 10 m
// band below the seabed. x is the water level from which depths are normally measured.
void build_overburden_terms(apparent_seismic_data& record, int mode, double x) {
  auto& L = record.layers;
  const int n = static_cast<int>(L.size());
  const int R = record.water_layer, T = record.start_layer;
  const int f = std::max(R, T);
  const double s = record.seabed_level;
  // Depths start at the top of the start layer instead of the water level when mode is 1 and the
  // water lies at or above that layer. The test T >= 0 guards the L[T] access on the next line.
  const bool from_start = R <= T && mode == 1 && T >= 0;
  const double t_start = from_start ? L[T].top : 0.0;
  double sum = 0.0;
  for (int i = 0; i < n; ++i) {
    seismic_layer& l = L[i];
    l.overburden_top = l.overburden_bottom = 0.0;
    if (i >= T) {
      l.overburden_top = sum;
      l.overburden_bottom = round3(l.thickness * l.gamma) + sum;
      sum = l.overburden_bottom;
    }
    l.depth_top = l.depth_bottom = 0.0;
    l.a = l.b = l.c = 0.0;
    // Layers above the water level or above the start layer keep zero depths and zero a, b and c.
    if (i < R || i < T) continue;
    if (from_start) {
      l.depth_top = t_start - l.top;
      l.depth_bottom = t_start - l.bottom;
    } else {
      l.depth_top = x - l.top;
      l.depth_bottom = x - l.bottom;
    }
    // a is the weight between the start layer and the water level, and stays 0 when the water is
    // at or above the start. With T = 0, R = 1 and a first layer 2 m thick at 18, a is 36.
    for (int j = std::max(T, 0); j < R; ++j) l.a += round3(L[j].thickness * L[j].gamma);
    // b and c cover the submerged layers above layer i, once with gamma_sat and once with gamma.
    // The layer itself is left out, because arai_yokoi_k adds it through its own h term. One layer
    // of 3 m above i with weights 20 and 10 gives b = 60 and c = 30.
    for (int j = std::max(f, 0); j < i; ++j) {
      l.b += round3(L[j].thickness * L[j].gamma_sat);
      l.c += round3(L[j].thickness * L[j].gamma);
    }
  }
  // Finds the first layer whose bottom is at least 0.001 below the seabed, which is the layer
  // holding the seabed or starting at it. If there is none, g stays 0.
  int g = 0;
  for (int i = 0; i < n; ++i) {
    if (L[i].bottom <= s && std::fabs(L[i].bottom - s) >= 0.001) {
      g = i;
      break;
    }
  }
  // Overburden, b and c carried down from the top of layer g to the seabed. With the seabed at -5,
  // a top at -4, gamma 10 and overburden 50 there, s_s is 1 * 10 + 50 = 60.
  double s_s = 0.0, b_s = 0.0, c_s = 0.0;
  if (n > 0) {
    s_s = round3((L[g].top - s) * L[g].gamma) + L[g].overburden_top;
    b_s = round3((L[g].top - s) * L[g].gamma_sat) + L[g].b;
    c_s = round3((L[g].top - s) * L[g].gamma) + L[g].c;
  }
  for (int i = 0; i < n; ++i) {
    seismic_layer& l = L[i];
    l.band_thickness = 0.0;
    l.band_overburden_top = l.band_overburden_bottom = 0.0;
    l.band_depth_top = l.band_depth_bottom = 0.0;
    l.band_b = l.band_c = 0.0;
    // A layer belongs to the band if it overlaps the 10 m below the seabed; the 0.001 margins drop
    // layers that merely touch either limit.
    const bool in_band = l.bottom <= s && std::fabs(l.bottom - s) >= 0.001 &&
                         l.top >= s - 10.0 && std::fabs(l.top - (s - 10.0)) >= 0.001;
    if (!in_band) continue;
    // A layer crossing the seabed uses its own full thickness and its own b and c. Any other band
    // layer is treated as one 10 m block starting at the seabed. With the seabed at -5, a layer
    // from -4 to -7 gets h = 3 and one from -7 to -12 gets h = 10.
    double h = 10.0;
    if (l.top > s && s > l.bottom) {
      h = l.top - l.bottom;
      l.band_b = l.b;
      l.band_c = l.c;
    } else {
      l.band_b = b_s;
      l.band_c = c_s;
    }
    l.band_thickness = h;
    l.band_overburden_top = s_s;
    l.band_overburden_bottom = round3(h * l.gamma) + s_s;
    if (from_start) {
      l.band_depth_top = t_start - s;
      l.band_depth_bottom = t_start - (s - 10.0);
    } else {
      l.band_depth_top = x - s;
      l.band_depth_bottom = x - (s - 10.0);
    }
  }
}

// Returns radians. A negative mode keeps the exact angle; otherwise it is rounded to 0.1 degree
// first, so k = 0.2 gives 11.31, then 11.3 degrees, and about 0.1972 rad.
double composite_angle(double k, int mode) {
  if (mode < 0) return std::atan(k);
  return frame::round_decimal(std::atan(k) * 180.0 / pi, 1) * pi / 180.0;
}

// Scales k by gamma / (gamma - 10), so gamma 20 doubles it. At gamma 10 the divisor would be zero
// and below it the result would turn negative, hence the check.
double gamma_ratio_k(double gamma, double k) {
  if (gamma <= 10.0) fail_error_caption("(ERROR)-震度の計算でγが 10.0 以下になっています.");
  return gamma / (gamma - 10.0) * k;
}

// Scales k by the load including water over the load without it: overburden 20, depth 2, gamma_w
// 10 and w 0 give 40 / 20, so k doubles. With practically no overburden the ratio is not used and
// w is ignored: the passive side takes gamma_ratio_k, while the active side keeps plain k if the
// switch is set.
double niken_k(double overburden, double depth, double w, double gamma_sat, int side,
               int zero_overburden_switch, double k, double gamma_w) {
  if (overburden >= 0.00001) return (overburden + gamma_w * depth + w) / (overburden + w) * k;
  if (side != 0) return gamma_ratio_k(gamma_sat, k);
  return zero_overburden_switch != 0 ? k : gamma_ratio_k(gamma_sat, k);
}

// Uses the loads above the layer twice and the layer's own weight once, with saturated weights
// over the others. For a = 36, b = c = 0, w = 10, h = 4, weights 20 and 10 and k = 0.1, this is
// 172 / 132 * 0.1, about 0.130.
double arai_yokoi_k(double a, double b, double c, double w, double h, double gamma_sat,
                    double gamma, double k) {
  const double den = 2.0 * (a + c + w) + gamma * h;
  // Written as a negated comparison so that a NaN denominator is caught along with one near zero.
  if (!(std::fabs(den) > 1e-12)) {
    frame::fail("(ERROR)-見かけの震度(荒井・横井の式)の分母が0になりました.");
  }
  return (2.0 * (a + b + w) + gamma_sat * h) / den * k;
}

double round_k(int mode, int rounding_mode, double v, int digits) {
  if (mode < 0) return v;
  if (rounding_mode == 0) return frame::round_decimal(v, digits);
  // Rounding to steps of 0.05 with two digits: 2v to one decimal, halved.
  return frame::round_decimal(2.0 * v, digits - 1) / 2.0;
}

bool is_design_water_row(int i, const apparent_seismic_data& record) {
  return i == record.water_layer && record.water_level_choice == 2;
}

// Adjusts the coefficients of an active-side layer of soil_kind 1 that reaches below the seabed,
// and returns 1 if it changed the layer, else 0. It must run after compute_layer_k has set k_top,
// because several branches start from that value.
int band_coefficients(int i, apparent_seismic_data& record, int mode) {
  seismic_layer& l = record.layers[i];
  const double s = record.seabed_level;
  if (record.side != 0 || l.soil_kind != 1 || !(l.bottom < s)) return 0;
  const auto round = [&](double v) { return round_k(mode, record.rounding_mode, v, record.digits); };
  if (l.top <= s - 10.0) {
    l.k_top = l.k_bottom = 0.0;
    return 1;
  }
  const int bm = record.band_method;
  // The top value is kept and the bottom drops to 0. Under method 2 this happens only for the
  // layer that ends exactly at the band limit; its other layers above the limit stay unchanged.
  if (bm == 1 || (bm == 2 && std::fabs(l.bottom - (s - 10.0)) < 0.001)) {
    l.band_k_top = l.k_top;
    l.band_k_bottom = 0.0;
    l.k_bottom = 0.0;
    return 1;
  }
  if (bm == 3) {
    // The coefficient falls linearly from its value at the seabed to 0 at 10 m below it.
    l.band_k_top = l.k_top;
    l.band_k_bottom = 0.0;
    // c0 is saved before k_top is overwritten, since both ends are scaled from it. With the seabed
    // at -5, a layer from -7 to -11 and c0 = 0.2, the ends become 8 * 0.2 / 10 = 0.16 and 4 * 0.2
    // / 10 = 0.08. Passing 0 selects plain decimal rounding here, whatever the record's
    // rounding_mode.
    const double c0 = l.band_k_top;
    if (l.top < s) l.k_top = round_k(mode, 0, (l.top - (s - 10.0)) * c0 / 10.0, record.digits);
    l.k_bottom = l.bottom > s - 10.0
                     ? round_k(mode, 0, (l.bottom - (s - 10.0)) * c0 / 10.0, record.digits)
                     : 0.0;
    return 1;
  }
  // Recomputes the top value from the band quantities instead of the layer's own, then lets the
  // bottom be 0.
  if (bm == 4) {
    double top = 0.0;
    switch (record.method) {
      case 0: top = record.k_given; break;
      case 1: top = round(gamma_ratio_k(l.gamma_sat, record.k)); break;
      case 2:
        top = round(niken_k(l.band_overburden_top, l.band_depth_top, l.surcharge_top, l.gamma_sat,
                            record.side, record.zero_overburden_switch, record.k,
                            record.gamma_w));
        break;
      default:
        top = round(arai_yokoi_k(l.a, l.band_b, l.band_c, l.surcharge_bottom, l.band_thickness,
                                 l.gamma_sat, l.gamma, record.k));
        break;
    }
    l.band_k_top = top;
    l.band_k_bottom = 0.0;
    l.k_top = top;
    l.k_bottom = 0.0;
    return 1;
  }
  return 0;
}

// Sets both end coefficients of layer i, then their angles. The layer's surcharges must already be
// stored, as the formulas read them from the record. A water_layer of -1 puts every layer in the
// submerged branch.
void compute_layer_k(int i, apparent_seismic_data& record, int mode) {
  seismic_layer& l = record.layers[i];
  l.band_k_top = l.band_k_bottom = 0.0;
  const auto round = [&](double v) { return round_k(mode, record.rounding_mode, v, record.digits); };
  if (i < record.water_layer) {
    // Above the water level the design coefficient applies.
    l.kind_top = l.kind_bottom = 1;
    l.k_top = l.k_bottom = record.k;
  } else {
    l.kind_top = l.kind_bottom = 2;
    switch (record.method) {
      case 0: l.k_top = l.k_bottom = record.k_given; break;
      case 1: l.k_top = l.k_bottom = round(gamma_ratio_k(l.gamma_sat, record.k)); break;
      case 2:
        l.k_top = round(niken_k(l.overburden_top, l.depth_top, l.surcharge_top, l.gamma_sat,
                                record.side, record.zero_overburden_switch, record.k,
                                record.gamma_w));
        l.k_bottom = round(niken_k(l.overburden_bottom, l.depth_bottom, l.surcharge_bottom,
                                   l.gamma_sat, record.side, record.zero_overburden_switch,
                                   record.k, record.gamma_w));
        break;
      default:
        // One value for the whole layer, taken with the surcharge at its bottom.
        l.k_top = l.k_bottom = round(arai_yokoi_k(l.a, l.b, l.c, l.surcharge_bottom, l.thickness,
                                                  l.gamma_sat, l.gamma, record.k));
        break;
    }
    band_coefficients(i, record, mode);
    // Comes after the band step so that the design value wins at the water level. band_k_top is
    // left as it was, and layer_seismic_coefficients can still use it.
    if (is_design_water_row(i, record)) {
      l.k_top = record.k;
      l.kind_top = 1;
    }
  }
  // Angles are taken last because the steps above may replace any of the coefficients.
  l.theta_top = composite_angle(l.k_top, mode);
  l.theta_bottom = composite_angle(l.k_bottom, mode);
  l.band_theta_top = composite_angle(l.band_k_top, mode);
  l.band_theta_bottom = composite_angle(l.band_k_bottom, mode);
}

// a and b are the upper and lower levels of the piece being evaluated. The function changes the
// record: the surcharges and the coefficients of the layer found are overwritten on each call.
seismic_values layer_seismic_coefficients(double a, double b, apparent_seismic_data& record,
                                          int mode, double w_top, double w_bottom) {
  const int n = static_cast<int>(record.layers.size());
  int i = -1;
  // Tops are matched with a tolerance before interiors are searched, so a level on a shared
  // boundary belongs to the layer below it even if it is off by a tiny amount.
  for (int j = 0; j < n && i < 0; ++j) {
    if (std::fabs(record.layers[j].top - a) < 0.0001) i = j;
  }
  for (int j = 0; j < n && i < 0; ++j) {
    if (record.layers[j].bottom < a && a < record.layers[j].top) i = j;
  }
  if (i < 0) fail_error_caption("見かけの震度構造体に該当する土層がありません。");
  seismic_layer& l = record.layers[i];
  l.surcharge_top = w_top;
  l.surcharge_bottom = w_bottom;
  compute_layer_k(i, record, mode);
  const double s = record.seabed_level;
  // True for the single-value layer formula when the band method is not 2; only then do pieces
  // that start or end at the seabed need different values.
  const bool band_ends = record.method == 3 && record.band_method != 2;
  const bool design_water = i == record.water_layer && record.water_level_choice == 2;
  seismic_values v;
  // At the water level k_top has been replaced by the design coefficient, so a piece starting at
  // the seabed takes the value held in band_k_top.
  if (std::fabs(a - s) < 0.001 && band_ends && design_water) {
    v.kind_top = 2;
    v.k_top = l.band_k_top;
    v.theta_top = l.band_theta_top;
  } else {
    v.kind_top = l.kind_top;
    v.k_top = l.k_top;
    v.theta_top = l.theta_top;
  }
  v.band_k_top = l.band_k_top;
  v.band_theta_top = l.band_theta_top;
  // The piece ends at the seabed inside a layer that goes on below it. The layer's bottom value
  // may have been reduced for the band, so the piece uses a top value at its lower end as well.
  if (l.top > s && s > l.bottom && std::fabs(b - s) < 0.001 && band_ends) {
    if (design_water) {
      v.kind_bottom = 2;
      v.k_bottom = l.band_k_top;
      v.theta_bottom = l.band_theta_top;
      v.band_k_bottom = l.band_k_top;
      v.band_theta_bottom = l.band_theta_top;
    } else {
      v.kind_bottom = l.kind_bottom;
      v.k_bottom = v.k_top;
      v.theta_bottom = v.theta_top;
      v.band_k_bottom = v.band_k_top;
      v.band_theta_bottom = v.band_theta_top;
    }
  } else {
    v.kind_bottom = l.kind_bottom;
    v.k_bottom = l.k_bottom;
    v.theta_bottom = l.theta_bottom;
    v.band_k_bottom = l.band_k_bottom;
    v.band_theta_bottom = l.band_theta_bottom;
  }
  return v;
}

// Resets the destination to defaults and copies the header, but keeps the destination's layers.
// They are moved out first because the reset would discard them. layer_count comes from the
// source, so callers that rebuild the layers set it again.
void copy_seismic_header(const apparent_seismic_data& source, apparent_seismic_data& dest) {
  const int digits = dest.digits;
  std::vector<seismic_layer> layers = std::move(dest.layers);
  dest = apparent_seismic_data{};
  dest.side = source.side;
  dest.layer_count = source.layer_count;
  dest.start_layer = source.start_layer;
  dest.water_layer = source.water_layer;
  dest.water_level_choice = source.water_level_choice;
  dest.band_method = source.band_method;
  dest.zero_overburden_switch = source.zero_overburden_switch;
  dest.digits = digits;  // the destination keeps its own digits
  dest.k = source.k;
  dest.k_given = source.k_given;
  dest.method = source.method;
  dest.rounding_mode = source.rounding_mode;
  dest.seabed_level = source.seabed_level;
  dest.gamma_w = source.gamma_w;
  dest.layers = std::move(layers);
}

// Grows the destination when needed, up to max_table_rows layers, and leaves its earlier layers in
// place.
void copy_seismic_layer(int source_index, const apparent_seismic_data& source, int dest_index,
                        apparent_seismic_data& dest) {
  if (dest_index >= max_table_rows) {
    frame::fail("(ERROR)-見かけの震度データの土層数が上限を超えました.");
  }
  if (static_cast<int>(dest.layers.size()) <= dest_index) dest.layers.resize(dest_index + 1);
  dest.layers[dest_index] = source.layers[source_index];
}

// Source and destination must be different objects, since clearing the destination's layers would
// empty the source too.
void copy_seismic_record(const apparent_seismic_data& source, apparent_seismic_data& dest) {
  copy_seismic_header(source, dest);
  dest.layers.clear();
  for (int i = 0; i < static_cast<int>(source.layers.size()); ++i) {
    copy_seismic_layer(i, source, i, dest);
  }
  dest.layer_count = static_cast<int>(dest.layers.size());
}

// Copies the record so that z becomes a layer boundary; like copy_seismic_record it needs two
// different objects. A z equal to a layer's bottom is passed on to the next layer, whose top it
// is.
void split_seismic_record(const apparent_seismic_data& source, apparent_seismic_data& dest,
                          double z) {
  copy_seismic_header(source, dest);
  dest.layers.clear();
  const int n = static_cast<int>(source.layers.size());
  int i = 0;
  for (; i < n; ++i) {
    const seismic_layer& l = source.layers[i];
    if (l.top >= z && z > l.bottom) break;
    copy_seismic_layer(i, source, i, dest);
  }
  if (i == n) {
    fail_error_caption(
        "見かけの震度データで棚版後部からの崩壊面と矢板との交点が検索できません.");
  }
  // z already lies on a boundary, so the remaining layers are copied without a split, which avoids
  // a layer of zero thickness.
  if (std::fabs(source.layers[i].top - z) < 0.0001) {
    for (int j = i; j < n; ++j) copy_seismic_layer(j, source, j, dest);
  } else {
    // The layer is copied twice and each copy trimmed at z, and the layers below move down one
    // index. A layer from 2.0 to -2.0 split at 0.5 becomes pieces of 1.5 and 2.5.
    copy_seismic_layer(i, source, i, dest);
    dest.layers[i].bottom = z;
    dest.layers[i].thickness = source.layers[i].top - z;
    copy_seismic_layer(i, source, i + 1, dest);
    dest.layers[i + 1].top = z;
    dest.layers[i + 1].thickness = z - source.layers[i].bottom;
    for (int j = i + 1; j < n; ++j) copy_seismic_layer(j, source, j + 1, dest);
  }
  dest.layer_count = static_cast<int>(dest.layers.size());
}

// read_shindo_block reads values purely by position, so any change in order or number here must be
// made there too, including the counts it passes to full_line.
void write_shindo_block(platform::TextWriter& out, const apparent_seismic_data& r) {
  using platform::c_format;
  out.line(r.side == 0 ? "$ 見かけの震度[主働側]" : "$ 見かけの震度[受働側]");
  // The count written is the real number of layers, not layer_count, so it matches the rows that
  // follow.
  const int n = static_cast<int>(r.layers.size());
  out.line(c_format("%d %d %d %d %d %d %d", r.side, n, r.start_layer, r.water_layer,
                    r.water_level_choice, r.band_method, r.zero_overburden_switch));
  out.line(c_format("%lf %lf %d %d %lf %lf %d", r.k, r.k_given, r.method, r.rounding_mode,
                    r.seabed_level, r.gamma_w, r.digits));
  for (const seismic_layer& l : r.layers) {
    out.line(c_format("%d %lf %lf %lf %lf %lf %lf", l.soil_kind, l.top, l.bottom, l.thickness,
                      l.band_thickness, l.gamma_sat, l.gamma));
    out.line(c_format("%lf %lf %lf %lf %lf %lf %lf %lf %lf %lf", l.overburden_top,
                      l.overburden_bottom, l.band_overburden_top, l.band_overburden_bottom,
                      l.surcharge_top, l.surcharge_bottom, l.depth_top, l.depth_bottom,
                      l.band_depth_top, l.band_depth_bottom));
    out.line(c_format("%lf %lf %lf", l.a, l.b, l.c));
    out.line(c_format("%lf %lf %d %d %lf %lf", l.k_top, l.k_bottom, l.kind_top, l.kind_bottom,
                      l.theta_top, l.theta_bottom));
    out.line(c_format("%lf %lf %lf %lf %lf %lf", l.band_k_top, l.band_k_bottom, l.band_theta_top,
                      l.band_theta_bottom, l.band_b, l.band_c));
  }
}

namespace {

// The next line of a block, which must hold all its values: a short line would read its
// missing values as 0 without a word.
frame::TokenLine full_line(frame::TokenFile& in, int values) {
  // Values are counted on a copy, so the returned line still begins at its first value. Extra
  // values at the end are accepted.
  frame::TokenLine line = in.require_line();
  frame::TokenLine probe = line;
  for (int i = 0; i < values; ++i) {
    if (probe.next_token().empty()) {
      frame::fail("(ERROR)-報告書データファイル(" + in.name() + ")の行の値が足りません.");
    }
  }
  return line;
}

}  // namespace

// Restores a record with two header lines and five lines per layer. The record is reset once the
// first line has passed its check, so a failure further on leaves it partly filled.
void read_shindo_block(frame::TokenFile& in, apparent_seismic_data& r) {
  const auto as_int = [](frame::TokenLine& t) { return static_cast<int>(t.next_int()); };
  frame::TokenLine h1 = full_line(in, 7);
  r = apparent_seismic_data{};
  r.side = as_int(h1);
  const int n = as_int(h1);
  r.start_layer = as_int(h1);
  r.water_layer = as_int(h1);
  r.water_level_choice = as_int(h1);
  r.band_method = as_int(h1);
  r.zero_overburden_switch = as_int(h1);
  // The count is checked before it sizes the layer array, so a damaged number cannot cause a
  // negative or huge allocation.
  if (n < 0 || n > max_table_rows) {
    frame::fail("(ERROR)-見かけの震度データの土層数(" + std::to_string(n) + ")が上限(" +
                std::to_string(max_table_rows) + ")を超えています.(" + in.name() + ")");
  }
  frame::TokenLine h2 = full_line(in, 7);
  r.k = h2.next_real();
  r.k_given = h2.next_real();
  r.method = as_int(h2);
  r.rounding_mode = as_int(h2);
  r.seabed_level = h2.next_real();
  r.gamma_w = h2.next_real();
  r.digits = as_int(h2);
  r.layer_count = n;
  r.layers.assign(n, seismic_layer{});
  for (seismic_layer& l : r.layers) {
    frame::TokenLine a = full_line(in, 7);
    l.soil_kind = as_int(a);
    l.top = a.next_real();
    l.bottom = a.next_real();
    l.thickness = a.next_real();
    l.band_thickness = a.next_real();
    l.gamma_sat = a.next_real();
    l.gamma = a.next_real();
    frame::TokenLine b = full_line(in, 10);
    l.overburden_top = b.next_real();
    l.overburden_bottom = b.next_real();
    l.band_overburden_top = b.next_real();
    l.band_overburden_bottom = b.next_real();
    l.surcharge_top = b.next_real();
    l.surcharge_bottom = b.next_real();
    l.depth_top = b.next_real();
    l.depth_bottom = b.next_real();
    l.band_depth_top = b.next_real();
    l.band_depth_bottom = b.next_real();
    frame::TokenLine c = full_line(in, 3);
    l.a = c.next_real();
    l.b = c.next_real();
    l.c = c.next_real();
    frame::TokenLine d = full_line(in, 6);
    l.k_top = d.next_real();
    l.k_bottom = d.next_real();
    l.kind_top = as_int(d);
    l.kind_bottom = as_int(d);
    l.theta_top = d.next_real();
    l.theta_bottom = d.next_real();
    frame::TokenLine e = full_line(in, 6);
    l.band_k_top = e.next_real();
    l.band_k_bottom = e.next_real();
    l.band_theta_top = e.next_real();
    l.band_theta_bottom = e.next_real();
    l.band_b = e.next_real();
    l.band_c = e.next_real();
  }
}

}  // namespace krq::earth_pressure
