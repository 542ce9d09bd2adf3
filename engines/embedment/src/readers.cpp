/*
 * Loads the calculation settings from NEIRE.CAL and the load blocks from GAIRYOK.DAT, turning
 * levels into depths below the datum and refusing counts beyond the fixed capacities.
 * read_neire_cal also sets the engine's rounding mode, so it should run before anything that
 * rounds. open_gairyok leaves the file just past its first line, and the block readers then take
 * whatever comes next, so the caller must follow the file's order. The last two functions fit
 * point forces to load rows: first split, then place.
 */
#include "krq/embedment/readers.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::embedment {

namespace {

// Takes a whole line for one value; anything after it on that line is ignored.
int first_int(frame::TokenFile& file) { return static_cast<int>(file.require_line().next_int()); }
double first_real(frame::TokenFile& file) { return file.require_line().next_real(); }

// A count read from a file, refused when it is negative or beyond the room that the
// records and the readers after the engine have.
int checked_count(long count, int capacity, const std::string& file, const char* what) {
  // The range is tested before the count is narrowed to int; zero is allowed and gives an empty
  // list.
  if (count < 0 || count > capacity) {
    frame::fail(platform::c_format("(ERROR)-%sの%sの数(%ld)が範囲(0～%d)を超えています.",
                                   file.c_str(), what, count, capacity));
  }
  return static_cast<int>(count);
}

void read_pressure_rows(frame::TokenFile& file, pressure_table& table, const char* what) {
  const int n = checked_count(file.require_line().next_int(), pressure_table_rows, file.name(), what);
  table.rows.assign(n, pressure_row{});
  for (auto& row : table.rows) {
    // One line per row: the two levels become depths, while the four values after them are kept as
    // read.
    auto line = file.require_line();
    row.depth[0] = frame::depth_below_datum(line.next_real());
    row.depth[1] = frame::depth_below_datum(line.next_real());
    row.intensity[0] = line.next_real();
    row.intensity[1] = line.next_real();
    row.second[0] = line.next_real();
    row.second[1] = line.next_real();
  }
}

}  // namespace

// The deck bottom level is read near the end of NEIRE.CAL, so the settings must be complete before
// this is asked.
double reference_level_of(const neire_settings& s) {
  return s.structure_type == 1 ? s.deck_bottom_level : s.spare_reference_level;
}

// The file is positional, one value per line without keys, so the order of these statements is the
// file format. Moving or adding one shifts every value read after it.
int read_neire_cal(const std::filesystem::path& path, neire_settings& s) {
  frame::TokenFile f;
  if (!f.open(path, neire_cal_file)) {
    frame::fail("(ERROR)-根入れ計算条件ファイル(NEIRE.CAL)がオープンできません.");
  }
  s = neire_settings{};
  s.structure_type = first_int(f);
  s.rounding_rule = first_int(f);
  s.design_standard = first_int(f);
  s.case_count = first_int(f);
  s.corroded_section_method = first_int(f);
  s.method = first_int(f);
  s.rowe = first_int(f);
  s.safety_class = first_int(f);
  s.fes_safety[0] = first_real(f);
  s.fes_safety[1] = first_real(f);
  s.deflection_safety[0] = first_real(f);
  s.deflection_safety[1] = first_real(f);
  s.moment_range = first_int(f);
  s.embedment_step = first_real(f);
  s.design_seabed_level = first_real(f);
  s.ground_top_level = first_real(f);
  s.sheet_pile_top_level = first_real(f);
  s.spare_reference_level = first_real(f);
  s.lwl = first_real(f);
  s.sheet_pile_kind = first_int(f);
  s.u_type_form = first_int(f);
  s.steel_grade = first_int(f);
  s.allowable_stress[0] = first_real(f);
  s.allowable_stress[1] = first_real(f);
  s.allowable_stress[2] = first_real(f);
  s.young_mantissa = first_real(f);
  s.young_exponent = first_real(f);
  s.service_life = first_int(f);
  s.corrosion_rate[0] = first_real(f);
  s.corrosion_rate[1] = first_real(f);
  s.protection_switch = first_int(f);
  s.protection_efficiency = first_real(f);
  s.protection_years = first_int(f);
  s.added_reduction = first_real(f);
  // A copy of the value just read; it has no line of its own in the file.
  s.added_reduction_check = s.added_reduction;
  s.significant_digits = first_int(f);
  s.rowe_subgrade = first_real(f);
  s.tip_given = first_int(f);
  s.tip_level = first_real(f);
  s.rowe_section = first_int(f);
  s.virtual_seabed_choice = first_int(f);

  const int n_std = checked_count(f.require_line().next_int(), section_list_slots, f.name(), "標準矢板の選択");
  for (int k = 0; k < n_std; ++k) s.standard_numbers.push_back(first_int(f));
  const int n_add = checked_count(f.require_line().next_int(), section_list_slots, f.name(), "追加矢板の選択");
  for (int k = 0; k < n_add; ++k) s.added_numbers.push_back(first_int(f));
  const int n_pipe = checked_count(f.require_line().next_int(), steel_pipe_slots, f.name(), "鋼管矢板");
  // Six lines per pipe, so two pipes take 13 lines with the count.
  for (int k = 0; k < n_pipe; ++k) {
    steel_pipe_row row;
    row.diameter = first_real(f);
    row.thickness = first_real(f);
    row.joint = first_real(f);
    row.i = first_real(f);
    row.z = first_real(f);
    row.area = first_real(f);
    s.pipes.push_back(row);
  }
  // These two follow the variable-length lists, so their position depends on the three counts
  // above.
  s.deck_bottom_level = first_real(f);
  s.subgrade_kh = first_real(f);

  // The engine rounds by the project's rule from here on.
  frame::set_rounding_mode(s.rounding_rule);
  return 0;
}

// The return value is the integer on the first line, not a status; a failed open goes to
// frame::fail.
int open_gairyok(const std::filesystem::path& path, frame::TokenFile& file) {
  if (!file.open(path, gairyok_file)) {
    frame::fail("(ERROR)-外力データファイル(GAIRYOK.DAT)がオープンできません.");
  }
  return static_cast<int>(file.require_line().next_int());
}

// Each force takes two lines, one with its level and values and one with its name. The forces come
// before both pressure tables.
int read_case_loads(frame::TokenFile& file, pressure_table& active, pressure_table& passive,
                    other_force_table& forces) {
  const int n = checked_count(file.require_line().next_int(), other_force_slots, file.name(), "その他外力");
  forces = other_force_table{};
  for (int k = 0; k < n; ++k) {
    other_force force;
    auto line = file.require_line();
    force.depth = frame::depth_below_datum(line.next_real());
    for (double& v : force.values) v = line.next_real();
    // The name line is taken whole, blanks included, and kept to the name slot's bytes.
    auto name_line = file.require_line();
    // The cut comes before the conversion because the limit counts CP932 bytes: a full-width kana
    // takes two bytes there but three in UTF-8.
    force.name = platform::to_utf8(platform::cut_cp932(name_line.rest(), other_force_name_bytes));
    forces.forces.push_back(force);
  }
  read_pressure_rows(file, active, "主働側の荷重");
  read_pressure_rows(file, passive, "受働側の荷重");
  return 0;
}

// Each reaction row takes two lines, the first with levels and intensities, the second with kind,
// forces, levers and moments already worked out.
int read_fes_loads(frame::TokenFile& file, pressure_table& active, pressure_table& passive,
                   load_table& reaction, virtual_seabed_record& seabed) {
  read_pressure_rows(file, active, "主働側の地盤反力");
  read_pressure_rows(file, passive, "受働側の地盤反力");
  const int n = checked_count(file.require_line().next_int(), load_table_rows, file.name(), "矢板反力の荷重");
  reaction = load_table{};
  reaction.rows.assign(n, load_row{});
  for (auto& row : reaction.rows) {
    auto a = file.require_line();
    row.depth[0] = frame::depth_below_datum(a.next_real());
    row.depth[1] = frame::depth_below_datum(a.next_real());
    row.intensity[0] = a.next_real();
    row.intensity[1] = a.next_real();
    auto b = file.require_line();
    row.kind = static_cast<int>(b.next_int());
    row.force[0] = b.next_real();
    row.force[1] = b.next_real();
    row.lever[0] = b.next_real();
    row.lever[1] = b.next_real();
    row.moment[0] = b.next_real();
    row.moment[1] = b.next_real();
  }
  auto totals = file.require_line();
  reaction.totals[0] = totals.next_real();
  reaction.totals[1] = totals.next_real();
  // The line holds four totals and skips index 2, the slot where beam_reactions stores the span.
  reaction.totals[3] = totals.next_real();
  reaction.totals[4] = totals.next_real();
  auto v = file.require_line();
  seabed = virtual_seabed_record{};
  seabed.on_level = static_cast<int>(v.next_int());
  seabed.upper_depth = frame::depth_below_datum(v.next_real());
  seabed.lower_depth = frame::depth_below_datum(v.next_real());
  seabed.active_upper = v.next_real();
  seabed.active_lower = v.next_real();
  seabed.passive_upper = v.next_real();
  seabed.passive_lower = v.next_real();
  seabed.seabed_depth = frame::depth_below_datum(v.next_real());
  return 0;
}

// The forces must have been read beforehand, since the rows are split at their depths before
// returning.
int read_deflection_loads(frame::TokenFile& file, load_table& loads,
                          const other_force_table& forces) {
  const int n = checked_count(file.require_line().next_int(), load_table_rows, file.name(), "たわみ曲線法の荷重");
  loads = load_table{};
  loads.rows.assign(n, load_row{});
  for (auto& row : loads.rows) {
    auto line = file.require_line();
    row.depth[0] = frame::depth_below_datum(line.next_real());
    row.depth[1] = frame::depth_below_datum(line.next_real());
    row.intensity[0] = line.next_real();
    row.intensity[1] = line.next_real();
  }
  split_rows_at_forces(loads, forces);
  return 0;
}

// Cuts rows so that a force inside one ends up at a row bottom, where moment_at_depth applies it.
// A row from 0 to 5 with a force at 2 becomes 0 to 2 and 2 to 5. Later forces see the cuts of
// earlier ones, so several can divide the same original row.
void split_rows_at_forces(load_table& table, const other_force_table& forces) {
  for (const auto& force : forces.forces) {
    for (int i = 0; i < table.count(); ++i) {
      const double bottom = table.rows[i].depth[1];
      // A force at the bottom, or within 0.0001 above it, does not cut this row; one below the
      // last row cuts nothing.
      if (force.depth < bottom && std::fabs(bottom - force.depth) >= 0.0001) {
        load_row copy = table.rows[i];
        table.rows[i].depth[1] = force.depth;
        copy.depth[0] = force.depth;
        table.rows.insert(table.rows.begin() + i + 1, copy);
        break;
      }
    }
  }
}

// Gives a force to the first row that ends at or below it, which after splitting is the row ending
// at the force: at depth 2, rows 0 to 2 and 2 to 5 give it to the first. A force deeper than the
// last row is not placed. Without with_moment, point_moment keeps its earlier value.
void place_point_forces(load_table& table, const other_force_table& forces, bool with_moment) {
  for (const auto& force : forces.forces) {
    for (auto& row : table.rows) {
      if (force.depth <= row.depth[1]) {
        row.point_force = force.values[1];
        if (with_moment) row.point_moment = force.values[2];
        break;
      }
    }
  }
}

}  // namespace krq::embedment
