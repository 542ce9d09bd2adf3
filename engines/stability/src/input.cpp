/*
 * Reads the revetment input file line by line into a GoganInput. The readers share one DataLines
 * cursor, so the order of the reads is the file format, and a read that is added, dropped or moved
 * shifts everything after it. Settings come first, then forces, points, blocks, check levels and
 * soil, because blocks and check levels refer to points read before them. Counts and point numbers
 * pass through count_of and point_number, which turn bad values into a failure message. Levels
 * become depths through the reference level held by the frame, which is state outside GoganInput.
 */
#include "krq/stability/input.hpp"

#include <cmath>
#include <limits>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::stability {

frame::TokenLine DataLines::require() {
  frame::TokenLine line;
  if (!next(line)) frame::fail(frame::truncated_file_text(name_));
  return line;
}

// Unlike require, this hands out the next line as it stands, even one that starts with '$'.
std::string DataLines::require_raw() {
  if (pos_ >= lines_.size()) frame::fail(frame::truncated_file_text(name_));
  return lines_[pos_++];
}

// Lines starting with '$' are skipped, while an empty line is handed out as data. pos_ has already
// moved past the line when it is passed on, so it equals the 1-based line number. At the end of
// the lines the argument is left unchanged.
bool DataLines::next(frame::TokenLine& line) {
  while (pos_ < lines_.size()) {
    const std::string& l = lines_[pos_++];
    if (!l.empty() && l[0] == '$') continue;
    line = frame::TokenLine(l, name_, static_cast<long>(pos_));
    return true;
  }
  return false;
}

// Codes 1 and 2 move up to 2 and 3, and any other code, 0 included, becomes 1. Later code must
// compare against the new numbers, not those of the file.
int recode_pile_method(long code) {
  if (code == 1) return 2;
  if (code == 2) return 3;
  return 1;
}

namespace {

int as_int(long v) { return static_cast<int>(v); }

// The lists of the file grow as their lines are read, so that a count takes no memory by
// itself; a count beyond an int would wrap and misread every line after it.
int count_of(long n, const char* what) {
  if (n < 0) {
    frame::fail(platform::c_format("(ERROR)-護岸計算用ファイル(GOGAN.CAL)の%sの数が負です.  n = %ld",
                                   what, n));
  }
  if (n > std::numeric_limits<int>::max()) {
    frame::fail(platform::c_format("(ERROR)-護岸計算用ファイル(GOGAN.CAL)の%sの数が大きすぎます.  n = %ld",
                                   what, n));
  }
  return as_int(n);
}

// A 1-based point number of the file, kept 0-based; one that names no point is refused.
int point_number(long one_based, const PointTable& points, const std::string& what) {
  // The bounds are tested on the number as written, before it is narrowed to int: with 8 points, 1
  // to 8 pass and become 0 to 7.
  if (one_based < 1 || one_based > points.count()) {
    frame::fail(platform::c_format("(ERROR)-%sの点番号 %ld に該当する座標がありません.",
                                   what.c_str(), one_based));
  }
  return as_int(one_based - 1);
}

// Each force takes two lines, the name alone on the first and five values on the second, so a name
// line that is missing would shift the values.
void read_forces(DataLines& in, std::vector<ExtForce>& list, const char* what) {
  const int n = count_of(in.require().next_int(), what);
  list.clear();
  for (int i = 0; i < n; ++i) {
    ExtForce& f = list.emplace_back();
    std::string name = in.require().next_token();
    // The report reads the name from a field of 20 bytes.
    f.name = platform::cut_cp932(name, force_name_bytes);
    auto l = in.require();
    f.v = l.next_real();
    f.x = l.next_real();
    f.h = l.next_real();
    f.y = l.next_real();
    f.kind = as_int(l.next_int());
  }
}

}  // namespace

void read_gogan_cal(DataLines& in, GoganInput& input) {
  input = GoganInput{};
  Settings& s = input.s;
  s.rounding_mode = as_int(in.require().next_int());
  frame::set_rounding_mode(s.rounding_mode);
  {
    auto l = in.require();
    s.case_range = as_int(l.next_int());
    s.design_standard = as_int(l.next_int());
    s.joint_method = as_int(l.next_int());
    s.surcharge_switch = as_int(l.next_int());
    s.spare_zero = as_int(l.next_int());
    s.pressure_formula = as_int(l.next_int());
    s.pile_method = recode_pile_method(l.next_int());
    s.cohesive_normal_method = as_int(l.next_int());
  }
  s.pile_spacing = in.require().next_real();
  // These levels come before the ground top level, which is the reference for depths, so they are
  // held as levels until that reference is set.
  double hwl, lwl, rwl;
  {
    auto l = in.require();
    s.gamma_w = l.next_real();
    hwl = l.next_real();
    lwl = l.next_real();
    rwl = l.next_real();
  }
  double cohesion_level;
  {
    auto l = in.require();
    s.deck_top_level = l.next_real();
    s.deck_bottom_level = l.next_real();
    s.ground_top_level = l.next_real();
    s.seabed_level = l.next_real();
    cohesion_level = l.next_real();
  }
  {
    auto l = in.require();
    s.surcharge_start_x = l.next_real();
    s.surcharge[0] = l.next_real();
    s.surcharge[1] = l.next_real();
  }
  {
    auto l = in.require();
    s.seismic_factors[0] = l.next_real();
    s.seismic_factors[1] = l.next_real();
    s.seismic_factors[2] = l.next_real();
    s.kh = l.next_real();
  }
  {
    auto l = in.require();
    s.apparent_method = as_int(l.next_int());
    s.apparent_k = l.next_real();
    s.apparent_rounding = as_int(l.next_int());
    s.overburden_switch = as_int(l.next_int());
    s.spare_one_a = as_int(l.next_int());
    s.spare_one = as_int(l.next_int());
    s.rwl_seismic = as_int(l.next_int());
    s.default_angle[0] = l.next_real();
    s.default_angle[1] = l.next_real();
  }
  {
    auto l = in.require();
    s.hydro_switch = as_int(l.next_int());
    s.clay_check_upper = as_int(l.next_int());
    s.clay_check_deep = as_int(l.next_int());
  }

  // The reference level has to be set before the first conversion, and the cohesion depth
  // converted before it can serve as the reference depth. Depths grow downwards, so seabed10_depth
  // lies 10 below the seabed.
  frame::set_reference_level(s.ground_top_level);
  s.cohesion_depth = frame::depth_below_datum(cohesion_level);
  frame::set_reference_depth(s.cohesion_depth);
  s.hwl_depth = frame::depth_below_datum(hwl);
  s.lwl_depth = frame::depth_below_datum(lwl);
  s.rwl_depth = frame::depth_below_datum(rwl);
  s.deck_bottom_depth = frame::depth_below_datum(s.deck_bottom_level);
  s.seabed_depth = frame::depth_below_datum(s.seabed_level);
  s.seabed10_depth = s.seabed_depth + 10.0;

  read_forces(in, input.forces[0], "外力(常時)");
  read_forces(in, input.forces[1], "外力(地震時)");

  PointTable& pts = input.points;
  const int np = count_of(in.require().next_int(), "上部工座標");
  for (int i = 0; i < np; ++i) {
    auto l = in.require();
    pts.x.push_back(l.next_real());
    pts.y.push_back(l.next_real());
  }
  // The deck-bottom x: the points at the deck-bottom level, within the tolerance of the
  // whole-deck level check, so that a level written with a rounding difference still
  // finds its points.
  s.deck_bottom_x.reset();
  // Among the matching points the largest x wins: with the level at 1.5, points (0, 1.5) and (3,
  // 1.50005) give 3. Without a match the value stays unset.
  for (int i = 0; i < np; ++i) {
    if (std::fabs(pts.y[i] - s.deck_bottom_level) <= 0.0001 &&
        (!s.deck_bottom_x || pts.x[i] > *s.deck_bottom_x)) {
      s.deck_bottom_x = pts.x[i];
    }
  }

  const long nb = in.require().next_int();
  if (nb < 1) {
    frame::fail(platform::c_format("(ERROR)-計算するブロックの個数が０以下です.  n = %ld", nb));
  }
  // Called for its upper limit; the returned int is not needed, as the loop counts in long.
  count_of(nb, "ブロック");
  input.blocks.clear();
  for (long i = 0; i < nb; ++i) {
    Block& b = input.blocks.emplace_back();
    auto l = in.require();
    b.name = l.next_token();
    b.w_air = l.next_real();
    b.w_under = l.next_real();
    b.w_sat = l.next_real();
    b.label_x = l.next_real();
    b.label_y = l.next_real();
    const int m = count_of(l.next_int(), "ブロックの外周の点");
    auto pl = in.require();
    const std::string what = "ブロック " + platform::to_utf8(b.name) + " の外周";
    for (int k = 0; k < m; ++k) {
      const std::string tok = pl.next_token();
      // An empty token means that the line holds fewer numbers than its count promised, which is
      // treated like a file that ends too early.
      if (tok.empty()) frame::fail(frame::truncated_file_text(in.name()));
      b.outline.push_back(point_number(pl.int_of(tok), pts, what));
    }
    if (m < 3) {
      frame::fail(platform::c_format("(ERROR)-ブロック %s の外周の点が３点未満です.  n = %d",
                                     platform::to_utf8(b.name).c_str(), m));
    }
  }

  const int nc = count_of(in.require().next_int(), "検討点");
  if (nc < 1) frame::fail("(ERROR)-護岸計算用ファイル(GOGAN.CAL)に検討点がありません.");
  input.checks.clear();
  for (int t = 0; t < nc; ++t) {
    CheckLevel& c = input.checks.emplace_back();
    const std::string what = "検討点 " + std::to_string(t + 1);
    auto l = in.require();
    c.point = point_number(l.next_int(), pts, what);
    const int k = count_of(l.next_int(), "関連ブロック");
    // A count of 0 has no line of names after it and relates the check level to the blocks read
    // above, in file order. Names that are given are stored without being looked up here.
    if (k > 0) {
      auto names = in.require();
      for (int i = 0; i < k; ++i) {
        std::string name = names.next_token();
        if (name.empty()) frame::fail(frame::truncated_file_text(in.name()));
        c.related.push_back(name);
      }
    } else {
      for (const auto& b : input.blocks) c.related.push_back(b.name);
    }
    const int na = count_of(in.require().next_int(), "土圧作用点");
    // The line of action points is read even when the count is 0, and a check level without one is
    // refused below. compute_level relies on this when it takes the last action point.
    auto al = in.require();
    for (int i = 0; i < na; ++i) {
      const std::string tok = al.next_token();
      if (tok.empty()) frame::fail(frame::truncated_file_text(in.name()));
      c.action_points.push_back(point_number(al.int_of(tok), pts, what + " の土圧作用点"));
    }
    if (na < 1) {
      frame::fail(platform::c_format("(ERROR)-検討点 %d に土圧作用点がありません.", t + 1));
    }
    c.mu = in.require().next_real();
  }

  read_soil_layers(in, input.soil);
}

namespace {

// Top, bottom and thickness are left out, since neighbours differ in them by nature. The
// comparison is exact, so any difference in the values as read keeps two layers apart.
bool same_soil(const SoilLayer& a, const SoilLayer& b) {
  return a.kind == b.kind && a.gamma_sat == b.gamma_sat && a.gamma_t == b.gamma_t &&
         a.gamma_sub == b.gamma_sub && a.phi == b.phi && a.c0 == b.c0 && a.k == b.k;
}

}  // namespace

// The file gives the top of each layer, so a layer gets its bottom when the next top is read, and
// the last one from a line of its own. Tops at depths 0, 2 and 5 with a final bottom of 9 give
// thicknesses 2, 3 and 4. The order is checked before layers are merged, so a layer without
// thickness is refused even between equal soils.
void read_soil_layers(DataLines& in, SoilTable& soil) {
  soil = SoilTable{};
  const int n = count_of(in.require().next_int(), "土層");
  if (n < 1) frame::fail("(ERROR)-護岸計算用ファイル(GOGAN.CAL)に土層がありません.");
  for (int i = 0; i < n; ++i) {
    soil.layers.emplace_back();
    SoilLayer& r = soil.layers[i];
    auto l = in.require();
    r.top = frame::depth_below_datum(l.next_real());
    r.gamma_sat = l.next_real();
    r.gamma_t = l.next_real();
    r.gamma_sub = l.next_real();
    r.kind = as_int(l.next_int());
    r.phi = l.next_real();
    r.c0 = l.next_real();
    r.k = l.next_real();
    if (i > 0) {
      soil.layers[i - 1].bottom = r.top;
      soil.layers[i - 1].thickness = r.top - soil.layers[i - 1].top;
    }
  }
  SoilLayer& last = soil.layers.back();
  last.bottom = frame::depth_below_datum(in.require().next_real());
  last.thickness = last.bottom - last.top;
  for (int i = 0; i < n; ++i) {
    if (!(soil.layers[i].top < soil.layers[i].bottom)) {
      frame::fail(platform::c_format("(ERROR)-土層 %d の上限が下限より上にありません.", i + 1));
    }
  }
  // Two neighbouring layers of one soil are one layer: the same soil gives the same
  // profiles, the same balance depth and the same loads however the table divides it.
  for (std::size_t i = 1; i < soil.layers.size();) {
    SoilLayer& upper = soil.layers[i - 1];
    const SoilLayer& lower = soil.layers[i];
    if (same_soil(upper, lower)) {
      upper.bottom = lower.bottom;
      upper.thickness = upper.bottom - upper.top;
      // The index stays where it is after a merge, so the grown layer is compared with the next
      // one and a run of three equal layers ends as one.
      soil.layers.erase(soil.layers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  // One further line may follow; the desktop program writes none.
  frame::TokenLine extra;
  // The result is ignored because a missing line is no failure.
  in.next(extra);
}

GoganInput read_gogan_cal_file(const std::filesystem::path& path) {
  auto lines = frame::read_chain_lines(path, gogan_cal_file);
  if (!lines) frame::fail("(ERROR)-護岸計算用ファイル(GOGAN.CAL)がオープンできません.");
  // The lines are moved into the cursor, so the optional must not be read after this.
  DataLines in(std::move(*lines), gogan_cal_file);
  GoganInput input;
  read_gogan_cal(in, input);
  return input;
}

}  // namespace krq::stability
