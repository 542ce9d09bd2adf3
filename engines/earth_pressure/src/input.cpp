/*
 * Reads the data of one run from a text file into a doatsu_input and turns it into the form the
 * pressure calculation works on. The reading is purely positional: values carry no keys, so the
 * order of the reader calls is the file format, and a list is preceded by its own count.
 * prepare_input runs once after the reading, and its order matters: levels are checked on the rows
 * as read, a closing row is added to both columns, layer-end cohesions are worked out with that
 * row as the last lower bound, and the top land level is raised at the end.
 */
#include "krq/earth_pressure/input.hpp"

#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/box.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::earth_pressure {

namespace {

// Each item stands alone on its own line; only the first token counts.
class ItemReader {
 public:
  // Keeps a reference, so the token file must outlive the reader. Each call below takes one
  // further line, which makes every call move the position for all later ones.
  explicit ItemReader(frame::TokenFile& file) : file_(file) {}
  int integer() {
    frame::TokenLine line = file_.require_line();
    return static_cast<int>(line.next_int());
  }
  double real() {
    frame::TokenLine line = file_.require_line();
    return line.next_real();
  }
  // A name line: the text before its last blank, cut to its slot on a character boundary.
  std::string name() {
    frame::TokenLine line = file_.require_line();
    std::string text = line.rest();
    frame::cut_at_last_blank(text);
    // The slot is counted in CP932 bytes, so the cut comes before the conversion; in UTF-8 the
    // same text has another byte length.
    return platform::to_utf8(platform::cut_cp932(text, other_force_name_bytes));
  }

 private:
  frame::TokenFile& file_;
};

// Accepts 0 up to and including the limit; 0 gives an empty list. A negative count goes out with
// the same message as one above the limit.
int read_count(ItemReader& items, int limit, const char* what) {
  const int n = items.integer();
  if (n < 0 || n > limit) {
    frame::fail(std::string("(ERROR)-") + what + "の数(" + std::to_string(n) + ")が上限(" +
                std::to_string(limit) + ")を超えています.");
  }
  return n;
}

void read_layers(ItemReader& items, std::vector<input_layer>& layers, const char* what) {
  const int n = read_count(items, max_input_layers, what);
  // Replaces whatever the list held with n fresh rows. Fields that are not read below, such as
  // cohesion_top and cohesion_bottom, keep their initial values until layer_bound_cohesion.
  layers.assign(n, input_layer{});
  for (auto& l : layers) {
    l.top_level = items.real();
    l.gamma_t = items.real();
    l.gamma_sub = items.real();
    l.gamma_sat = items.real();
    l.soil_kind = items.integer();
    l.phi_deg = items.real();
    l.c0 = items.real();
    l.cohesion_gradient = items.real();
    l.negative_friction = items.integer();
    l.k_method = items.integer();
    l.n_value = items.real();
    l.kh = items.real();
    l.e0 = items.real();
  }
}

void read_forces(ItemReader& items, std::vector<other_force>& forces, const char* what) {
  const int n = read_count(items, max_other_forces, what);
  forces.assign(n, other_force{});
  for (auto& f : forces) {
    f.name = items.name();
    f.value1 = items.real();
    f.value2 = items.real();
  }
}

}  // namespace

doatsu_input read_doatsu_cal(const std::filesystem::path& folder) {
  doatsu_input in;
  frame::TokenFile file;
  if (!file.open(platform::resolve_nocase(folder, doatsu_cal_file), doatsu_cal_file)) {
    frame::notice_box("ERROR", "データファイル(DOATSU.CAL)が見つかりません.", platform::BoxIcon::none);
    frame::stop_engine();
  }
  ItemReader items(file);
  in.structure_type = items.integer();
  in.rounding_rule = items.integer();
  // Set in the middle of the reading, so the mode is in force before layer_bound_cohesion does its
  // rounding.
  frame::set_rounding_mode(in.rounding_rule);
  in.sheet_pile_calc_kind = items.integer();
  in.case_flag = items.integer();
  in.fill_layer_switch = items.integer();
  in.switch6 = items.integer();
  in.rwl_seismic_choice = items.integer();
  in.lwl_seismic_choice = items.integer();
  in.pressure_formula = items.integer();
  in.negative_root_choice = items.integer();
  in.band_method = items.integer();
  in.compare_in_band = items.integer();
  in.compare_below_band = items.integer();
  in.moment_range = items.integer();
  in.normal_cohesive_method = items.integer();

  in.lwl = items.real();
  in.rwl = items.real();
  in.ground_top = items.real();
  in.deck_top = items.real();
  in.spare_level = items.real();
  in.deck_bottom = items.real();
  in.deck_slab_width = items.real();
  in.sheet_pile_position = items.real();
  in.design_seabed = items.real();
  in.cohesion_reference_level = items.real();
  in.lowest_level = items.real();
  in.ground_inclination_deg = items.real();
  in.seabed_inclination_deg = items.real();
  in.water_unit_weight = items.real();
  in.surcharge_start_x = items.real();
  in.surcharge_normal = items.real();
  in.surcharge_seismic = items.real();

  in.active_method = items.integer();
  in.design_k = items.real();
  in.apparent_method = items.integer();
  in.apparent_k_given = items.real();
  in.hydrodynamic_switch = items.integer();
  in.virtual_seabed_mode = items.integer();
  in.virtual_seabed_normal = items.real();
  in.virtual_seabed_seismic = items.real();

  read_layers(items, in.land_layers, "陸側の土層");
  read_layers(items, in.sea_layers, "海側の土層");
  // Index 0 is the normal case and 1 the seismic one; run_case picks the list with its case index.
  read_forces(items, in.other_forces[0], "常時のその他外力");
  read_forces(items, in.other_forces[1], "地震時のその他外力");

  in.wall_friction_deg = items.real();
  in.wall_inclination_deg = items.real();
  in.default_failure_angle_normal = items.real();
  in.default_failure_angle_seismic = items.real();
  in.zero_overburden_switch = items.integer();
  in.overburden_mode_land = items.integer();
  in.overburden_mode_sea = items.integer();
  in.value52 = items.real();
  in.kc = items.real();
  in.apparent_k_rounding = items.integer();
  in.design_k_rounding = items.integer();
  // The natural failure angles are written with decimals; they are read as written.
  in.natural_angle_normal = items.real();
  in.natural_angle_seismic = items.real();
  return in;
}

void prepare_switches(doatsu_input& in) {
  // Kind 7 overrides the moment range given in the file, so later code finds 2 there whatever was
  // written.
  if (in.sheet_pile_calc_kind == 7) in.moment_range = 2;
}

// Works on the rows as read and must run before append_bottom_rows: afterwards the last row would
// be the lowest level itself, and the strict test against it would refuse all input.
void check_layer_levels(const doatsu_input& in) {
  const auto falling = [](const std::vector<input_layer>& layers) {
    for (std::size_t i = 1; i < layers.size(); ++i) {
      // Levels must fall strictly, so two equal tops are refused as well. Columns with no layer or
      // one layer pass.
      if (!(layers[i].top_level < layers[i - 1].top_level)) return false;
    }
    return true;
  };
  if (!falling(in.land_layers)) frame::fail("(ERROR)-陸側の土層の標高が逆転しています.");
  if (!falling(in.sea_layers)) frame::fail("(ERROR)-海側の土層の標高が逆転しています.");
  // A first land layer exactly at the deck top is accepted, as is a first sea layer exactly at the
  // design seabed in the next test.
  if (!in.land_layers.empty() && in.land_layers.front().top_level > in.deck_top) {
    frame::fail("(ERROR)-陸側土層の開始位置が上部工天端位置より上になっています.");
  }
  if (!in.sea_layers.empty() && in.sea_layers.front().top_level < in.design_seabed) {
    frame::fail("(ERROR)-海側土層の開始位置が設計海底面位置より下になっています.");
  }
  // The closing row at the lowest level must lie below the last layer top, or the last
  // layer would get a negative thickness.
  if ((!in.land_layers.empty() && !(in.lowest_level < in.land_layers.back().top_level)) ||
      (!in.sea_layers.empty() && !(in.lowest_level < in.sea_layers.back().top_level))) {
    frame::fail("(ERROR)-土圧計算の下限標高が最下層の上限標高より下になっていません.");
  }
}

// The closing row carries nothing but its level; it marks where the last soil layer ends. An empty
// column gets it too and then consists of this row alone.
void append_bottom_rows(doatsu_input& in) {
  input_layer bottom;
  bottom.top_level = in.lowest_level;
  in.land_layers.push_back(bottom);
  in.sea_layers.push_back(bottom);
}

// Cohesion changes linearly with depth below the reference level. With reference −2, level −5,
// gradient 2 and c0 10 it is (−2 + 5) · 2 + 10 = 16; above the reference level a positive gradient
// lowers it.
double cohesion_at_level(const doatsu_input& in, double c0, double gradient, double level) {
  return (in.cohesion_reference_level - level) * gradient + c0;
}

void layer_bound_cohesion(doatsu_input& in) {
  for (auto* layers : {&in.land_layers, &in.sea_layers}) {
    // The bottom of a layer is the top level of the next row, so the loop stops before the closing
    // row.
    for (std::size_t i = 0; i + 1 < layers->size(); ++i) {
      input_layer& l = (*layers)[i];
      // Kind 0 takes no cohesion and keeps the initial values, so its c0 and gradient are never
      // tested for a negative result.
      if (l.soil_kind == 0) continue;
      const double top = cohesion_at_level(in, l.c0, l.cohesion_gradient, l.top_level);
      const double bottom =
          cohesion_at_level(in, l.c0, l.cohesion_gradient, (*layers)[i + 1].top_level);
      // Tested before rounding: −0.0004 is a negative cohesion although it rounds to 0.
      if (top < 0.0 || bottom < 0.0) frame::fail("(ERROR)-粘着力Ｃが－値になりました.");
      l.cohesion_top = frame::round_decimal(top, 3);
      l.cohesion_bottom = frame::round_decimal(bottom, 3);
    }
  }
}

void prepare_top_layers(doatsu_input& in) {
  // The land-side column reaches above every level of the structure.
  if (!in.land_layers.empty()) in.land_layers.front().top_level = 999.99;
}

void prepare_input(doatsu_input& in) {
  prepare_switches(in);
  check_layer_levels(in);
  append_bottom_rows(in);
  layer_bound_cohesion(in);
  prepare_top_layers(in);
}

// Turns negative when the sheet pile position is larger than the slab width.
double distance_to_deck_back(const doatsu_input& in) {
  return in.deck_slab_width - in.sheet_pile_position;
}

}  // namespace krq::earth_pressure
