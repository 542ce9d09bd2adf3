/*
 * Reads HIKAE.CAL and TNZITA.DAT into the structures that the sizing and the collapse line work
 * from. Both files are positional, so the order of the reads is the file format, and an item of no
 * use must still be consumed. read_hikae_cal sets the reference level part way through; levels met
 * before that are kept raw and turned into depths afterwards. read_tnzita converts levels too, so
 * it has to run after read_hikae_cal. Missing files, bad counts and bad row numbers end in
 * frame::fail rather than in a partial result.
 */
#include "krq/tie_member/inputs.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::tie_member {

namespace {

// Takes a whole line for one item, so two calls within one expression would depend on their
// evaluation order; callers use one call per statement.
int item_int(frame::TokenFile& f) { return static_cast<int>(f.require_line().next_int()); }
double item_real(frame::TokenFile& f) { return f.require_line().next_real(); }

[[noreturn]] void bad_count(const frame::TokenFile& f, const char* what, long count) {
  frame::fail(platform::c_format("(ERROR)-%sの%sの数(%ld)が正しくありません.", f.name().c_str(),
                                 what, count));
}

// A list count of HIKAE.CAL: 0 or more.
int list_count(frame::TokenFile& f, const char* what) {
  const long n = f.require_line().next_int();
  // Beyond an int the count would wrap and misread the lines after it.
  if (n < 0 || n > std::numeric_limits<int>::max()) bad_count(f, what, n);
  return static_cast<int>(n);
}

member_selection read_selection(frame::TokenFile& f, const char* none_text, const char* what) {
  member_selection s;
  const long n = f.require_line().next_int();
  if (n == 0) frame::fail(none_text);
  if (n == -1) {
    s.all = true;
    return s;
  }
  if (n < 0) bad_count(f, what, n);
  for (long k = 0; k < n; ++k) {
    // A catalogue row is numbered from 1; anything else names no member.
    const long row = f.require_line().next_int();
    if (row < 1 || row > std::numeric_limits<int>::max()) {
      frame::fail(platform::c_format("(ERROR)-%sの%sの番号(%ld)が正しくありません.", f.name().c_str(),
                                     what, row));
    }
    // Stored from 0, because the sizing loops pass their vector index to selects().
    s.rows.push_back(static_cast<int>(row) - 1);
  }
  return s;
}

}  // namespace

// Takes the row counted from 0. A row listed twice in the file changes nothing here, and the
// listed order has no effect on the order of trial.
bool member_selection::selects(int row) const {
  return all || std::find(rows.begin(), rows.end(), row) != rows.end();
}

hikae_input read_hikae_cal(const std::filesystem::path& path) {
  frame::TokenFile f;
  if (!f.open(path, hikae_cal_file)) {
    frame::fail("(ERROR)-控え工計算用ファイル(HIKAE.CAL)がオープンできません.");
  }
  hikae_input in;
  in.structure_type = item_int(f);
  in.rounding_rule = item_int(f);
  in.design_standard = item_int(f);
  in.case_count = item_int(f);
  in.corroded_section_method = item_int(f);
  in.sheet_pile_method = item_int(f);
  in.rwl_seismic_handling = item_int(f);
  // Held in a local: the reference level needed to turn it into a depth is only known further
  // down.
  const double cohesion_datum_level = item_real(f);
  in.surcharge[0] = item_real(f);
  in.surcharge[1] = item_real(f);
  in.rwl_level = item_real(f);
  const double design_seabed_level = item_real(f);
  in.water_unit_weight = item_real(f);
  in.design_seismic_coef = item_real(f);
  in.apparent_method = item_int(f);
  in.apparent_coef = item_real(f);
  in.apparent_rounding = item_int(f);
  for (double& a : in.failure_angle_default) a = item_real(f);
  in.spare_level = item_real(f);
  in.load_width = item_real(f);
  in.inclination = item_real(f);
  in.tie_kind = item_int(f);
  in.rod_grade = item_int(f);
  in.tie_years = item_int(f);
  in.tie_rate = item_real(f);
  // Takes a variable number of lines, so the items after it have no fixed line number in the file.
  in.tie_selection = read_selection(f, "(ERROR)-タイ材が選択されていません.", "タイ材の選択");
  in.wale_years = item_int(f);
  in.wale_rate = item_real(f);
  in.wale_selection =
      read_selection(f, "(ERROR)-腹おこし材が選択されていません.", "腹おこし材の選択");
  in.deck_bottom_level = item_real(f);
  in.reserved_34 = item_int(f);
  in.collapse_start = item_int(f);
  // All 25 items are read even though three are kept; skipping one would shift everything after
  // it.
  for (int item = 36; item <= 60; ++item) {
    // Reserved items, kept in their places; 48 and 53 go to the report data.
    const double v = item_real(f);
    if (item == 48) in.reserved_48 = v;
    if (item == 53) in.reserved_53 = v;
    if (item == 54) in.spare_value = v;
  }
  // Four lists that nothing fills: integers, integers, rows of three and of six reals.
  const int per_entry[4] = {1, 1, 3, 6};
  // Each value stands on a line of its own, so a count of 2 in the fourth list passes over 12
  // lines.
  for (int list = 0; list < 4; ++list) {
    const long n = list_count(f, "リスト");
    // Counted in long: six reals a row of 2,000,000,000 rows is beyond an int.
    for (long k = 0; k < n * per_entry[list]; ++k) item_real(f);
  }

  // The reference level from which every depth counts.
  in.reference_level = in.structure_type == 1 ? in.deck_bottom_level : in.spare_level;
  // Has to come before the first depth_below_datum call. The setting lives in frame, not in the
  // returned structure, and the later conversions in read_tnzita rely on it as well.
  frame::set_reference_level(in.reference_level);
  frame::set_rounding_mode(in.rounding_rule);
  in.spare_depth = frame::depth_below_datum(in.spare_level);
  in.design_seabed_depth = frame::depth_below_datum(design_seabed_level);
  in.cohesion_datum_depth = frame::depth_below_datum(cohesion_datum_level);
  in.rwl_depth = frame::depth_below_datum(in.rwl_level);

  const int layers = list_count(f, "土層");
  for (int k = 0; k < layers; ++k) {
    soil_layer s;
    // A layer record gives only its top; bottom and thickness wait until all tops are known.
    s.top_depth = frame::depth_below_datum(item_real(f));
    s.gamma_t = item_real(f);
    s.gamma_submerged = item_real(f);
    s.gamma_sat = item_real(f);
    s.kind = item_int(f);
    s.phi = item_real(f);
    s.c0 = item_real(f);
    s.k = item_real(f);
    s.spare = item_real(f);
    in.soil.push_back(s);
  }
  in.soil_bottom_depth = frame::depth_below_datum(item_real(f));
  // Each layer ends where the next begins, and the last at the soil bottom. Tops 0, 3, 7 with a
  // bottom of 12 give bottoms 3, 7, 12 and thicknesses 3, 4, 5.
  for (std::size_t k = 0; k < in.soil.size(); ++k) {
    in.soil[k].bottom_depth =
        k + 1 < in.soil.size() ? in.soil[k + 1].top_depth : in.soil_bottom_depth;
    in.soil[k].thickness = in.soil[k].bottom_depth - in.soil[k].top_depth;
  }
  in.wall_friction = item_real(f);
  in.second_friction = item_real(f);
  return in;
}

// Returns one entry per case, in file order, so the caller may index it by case. A case with a
// count of 0 gives an empty entry, which trace_collapse_line later refuses.
std::vector<split_layers> read_tnzita(const std::filesystem::path& path, int case_count) {
  frame::TokenFile f;
  if (!f.open(path, tnzita_file)) {
    frame::fail("(ERROR)-崩壊角データファイル(TNZITA.DAT)がオープンできません.");
  }
  std::vector<split_layers> cases;
  for (int c = 0; c < case_count; ++c) {
    const int n = list_count(f, "分割土層");
    split_layers rows;
    for (int k = 0; k < n; ++k) {
      // Unlike the items of HIKAE.CAL, the four values of a row share one line.
      frame::TokenLine line = f.require_line();
      split_layer r;
      double v[4];
      for (double& x : v) {
        const std::string t = line.next_token();
        // A row cut short is as much a cut file as a missing row.
        if (t.empty()) frame::fail(frame::truncated_file_text(f.name()));
        x = line.real_of(t);
      }
      // The file holds levels; depths are needed to compare the layers with the start depth of the
      // collapse line.
      r.top = frame::depth_below_datum(v[0]);
      r.bottom = frame::depth_below_datum(v[1]);
      r.angle_top = v[2];
      r.angle_bottom = v[3];
      rows.push_back(r);
    }
    cases.push_back(std::move(rows));
  }
  return cases;
}

}  // namespace krq::tie_member
