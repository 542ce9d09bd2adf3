/*
 * Runs the whole earth pressure calculation: it reads and checks the input, calculates each
 * planned load case and writes the result files. A case goes from layer tables through failure
 * angles, pressures and load tables to the virtual seabed and the net load, and each stage fills
 * fields of case_result that the next ones read. The order within a case is therefore fixed, above
 * all that signed pressures are used up before they are clamped. Case index 0 is normal and 1
 * seismic throughout, also as an index into angles, forces and questions.
 */
#include "krq/earth_pressure/job.hpp"

#include <filesystem>
#include <string>

#include "krq/earth_pressure/coefficients.hpp"
#include "krq/earth_pressure/input.hpp"
#include "krq/earth_pressure/intensities.hpp"
#include "krq/earth_pressure/layers.hpp"
#include "krq/earth_pressure/messages.hpp"
#include "krq/earth_pressure/seismic.hpp"
#include "krq/earth_pressure/split.hpp"
#include "krq/earth_pressure/virtual_seabed_choice.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/process.hpp"

namespace krq::earth_pressure {

namespace fs = std::filesystem;

namespace {

// Indexed by the case. Asked when active method 2 or 3 finds a default angle below 0.1.
const char* const default_angle_question[2] = {
    "常時-粘性土崩壊角既定値に0.0が設定されています｡\n\n現在の主働土圧の計算方法で粘性土が存在する場合は必須です。\n\n処理を続行しますか?",
    "地震時-粘性土崩壊角既定値に0.0が設定されています｡\n\nルート内が負の値になる場合に必要かも知れません。\n\n処理を続行しますか?"};
// Same indexing, but asked under active method 3 only, where the natural failure plane is needed.
const char* const natural_angle_question[2] = {
    "常時-粘性土自然崩壊角既定値に0.0が設定されています｡\n\n現在の主働土圧の計算方法で粘性土が存在する場合は必須です。\n\n処理を続行しますか?",
    "地震時-粘性土自然崩壊角既定値に0.0が設定されています｡\n\n現在の主働土圧の計算方法で粘性土が存在する場合は必須です。\n\n処理を続行しますか?"};

// Splits the land side where the failure plane from the back of the deck meets the sheet
// pile (active methods 2 and 3), first at the natural failure plane under method 3.
active_layer_table split_at_failure_planes(int ci, active_layer_table& work,
                                           land_row_indices& rows, apparent_seismic_data& active,
                                           const doatsu_input& in) {
  // Other active methods get the rows back unsplit, with the indices and the seismic record
  // untouched.
  if (in.active_method != 2 && in.active_method != 3) return work;
  const double default_angle =
      ci == 0 ? in.default_failure_angle_normal : in.default_failure_angle_seismic;
  if (default_angle < 0.1) ask_or_stop(default_angle_question[ci]);
  // Stays at this value under method 2, which tells the second split that there is no natural
  // plane.
  double natural_level = no_plane_level;
  apparent_seismic_data scratch;
  if (in.active_method == 3) {
    const double natural_angle = ci == 0 ? in.natural_angle_normal : in.natural_angle_seismic;
    if (natural_angle < 0.1) ask_or_stop(natural_angle_question[ci]);
    // The work table and the active record are passed again as targets of the split, so the source
    // rows and the source record have to be separate copies.
    const active_layer_table copy = work;
    copy_seismic_record(active, scratch);
    natural_level = natural_plane_split(ci, copy, scratch, work, rows, active, in);
  }
  // Copied afresh so that the second split starts from the record as the natural split left it,
  // not from the state before it.
  copy_seismic_record(active, scratch);
  active_layer_table final_table;
  failure_plane_split(ci, work, scratch, final_table, rows, active, natural_level, in);
  return final_table;
}

// Gathers levels, pressures and zone marks row by row for build_load_tables. Call it after the
// negative zones and c.hydro are set and before the clamping, since it copies their current
// values. A row without a pressure entry is passed with an initial one, which keeps the row
// indices aligned.
load_table_input load_input(int ci, const case_result& c, const doatsu_input& in) {
  load_table_input li;
  for (std::size_t i = 0; i < c.land.size(); ++i) {
    const auto& r = c.land[i];
    const active_pressure_row p =
        i < c.active_pressures.size() ? c.active_pressures[i] : active_pressure_row{};
    li.land.push_back(land_load_row{r.level, p.intensity_top, p.intensity_bottom, r.negative_zone,
                                    r.zero_pressure_level});
  }
  li.deck_bottom_row = c.land_rows.deck_bottom;
  for (std::size_t i = 0; i < c.sea.size(); ++i) {
    const passive_pressure_row p =
        i < c.passive_pressures.size() ? c.passive_pressures[i] : passive_pressure_row{};
    li.sea.push_back(sea_load_row{c.sea[i].level, p.intensity_top, p.intensity_bottom});
  }
  li.seabed_row = c.sea_rows.design_seabed;
  li.lwl = in.lwl;
  li.rwl = in.rwl;
  li.design_seabed = in.design_seabed;
  li.residual_pressure = residual_water_pressure(in.rwl, in.lwl, in.water_unit_weight);
  li.seismic_case = ci == 1;
  li.hydro = c.hydro;
  li.seismic_coefficient = in.design_k;
  li.water_unit_weight = in.water_unit_weight;
  return li;
}

}  // namespace

// Accepts calculation kinds 6 and 7 only; run_case treats 7 as the deflection variant. The plan is
// made from the case flag and returned even though the checks do not use it.
case_plan check_job_input(const doatsu_input& in) {
  const case_plan plan = plan_cases(in.case_flag);
  if (in.sheet_pile_calc_kind != 6 && in.sheet_pile_calc_kind != 7) {
    frame::fail("(ERROR)-データファイル(DOATSU.CAL)の矢板計算方法の指定(" +
                std::to_string(in.sheet_pile_calc_kind) + ")が正しくありません.");
  }
  // The load tables run from the deck bottom down; the wall must stand in water below it.
  if (!(in.deck_bottom > in.design_seabed)) {
    frame::fail("(ERROR)-設計海底面が棚版底面位置より下にありません.");
  }
  return plan;
}

// Calculates one case from freshly built layer tables, so nothing but the shared tnzita writer
// carries over from an earlier case.
case_result run_case(int ci, const doatsu_input& in, platform::TextWriter& tnzita,
                     const seabed_chooser& chooser) {
  case_result c;
  c.case_index = ci;

  // Layer tables of the case with their special levels.
  active_layer_table work = build_land_rows(in);
  c.sea = build_sea_rows(in);
  // Left out for apparent method 3, whose seismic record is then built on rows without a seabed
  // boundary; the level follows after the records are built. Band method 2 skips both insertions.
  if (in.band_method != 2 && in.apparent_method != 3) {
    insert_land_level(work, in.design_seabed, level_design_seabed, in);
  }
  insert_land_level(work, in.rwl, level_rwl, in);
  insert_land_level(work, in.ground_top, level_ground_top, in);
  // Puts a row boundary at the lower edge of the 10 m band that the pressure step tests against.
  insert_land_level(work, in.design_seabed - 10.0, level_seabed_minus_10, in);
  insert_land_level(work, in.deck_bottom, level_deck_bottom, in);
  insert_sea_level(c.sea, in.design_seabed, level_design_seabed, in);
  insert_sea_level(c.sea, in.lwl, level_rwl, in);

  build_active_seismic_record(c.active_record, work, in);
  build_passive_seismic_record(c.passive_record, c.sea, in);
  if (in.band_method != 2) {
    insert_land_level(work, in.design_seabed, level_design_seabed_again, in);
  }

  // Looked up once these insertions are done, since a further row would shift the indices.
  land_row_indices rows = find_land_indices(work, in);
  // A negative index means that no such plane was found; interpolate_between_planes leaves the
  // pressures alone when both planes are negative.
  rows.surcharge_start = -1;
  c.sea_rows = find_sea_indices(c.sea, in);
  land_unit_weights(work, rows, in);
  sea_unit_weights(c.sea, c.sea_rows, in);
  case_failure_angles(ci, work, rows, c.active_record, in);
  // The sea side carries seismic coefficients in the seismic case only.
  if (ci == 1) passive_seismic_coefficients(c.sea, c.sea_rows, c.passive_record);

  c.land = split_at_failure_planes(ci, work, rows, c.active_record, in);
  // Copied after the split, which takes the indices by reference and may move them.
  c.land_rows = rows;

  // The tie-member engine gets the failure angles of the coefficient step, before the
  // intensities replace them with the angles they used.
  write_tnzita_case(tnzita, c, in);

  compute_active_pressures(ci, c.land, c.land_rows, c.active_pressures, in);
  interpolate_between_planes(c.land, c.land_rows, c.active_pressures, in);
  // The cohesive failure angle on the sea side is 45 degrees in both cases.
  compute_passive_pressures(ci, c.sea, c.sea_rows, c.passive_pressures, 45.0, 45.0);
  // Must stand between the interpolation, which changes pressures and band marks, and load_input,
  // which passes the zones on.
  mark_negative_zones(c.land_rows.ground_top, c.land, c.active_pressures, in.design_seabed);

  // Water pressures and the load tables.
  std::vector<double> levels;
  for (const auto& r : c.land) levels.push_back(r.level);
  const double p_r = residual_water_pressure(in.rwl, in.lwl, in.water_unit_weight);
  const auto residual = compute_residual_water(levels, c.land_rows.rwl, in.rwl, in.lwl, p_r);
  if (c.active_pressures.size() < c.land.size()) c.active_pressures.resize(c.land.size());
  for (std::size_t i = 0; i < residual.size(); ++i) {
    // An empty entry leaves the residual water values of that row as they were.
    if (!residual[i]) continue;
    c.active_pressures[i].residual_water_top = (*residual[i])[0];
    c.active_pressures[i].residual_water_bottom = (*residual[i])[1];
  }
  c.hydro = compute_hydrodynamic_points(hydrodynamic_input{
      ci == 1, in.hydrodynamic_switch, in.lwl, in.design_seabed, in.deck_bottom, in.design_k,
      in.water_unit_weight});
  c.loads = build_load_tables(load_input(ci, c, in));
  for (std::size_t i = 0; i < c.land.size() && i < c.loads.zero_levels.size(); ++i) {
    // The load tables have the last word: their zero levels replace those found by
    // mark_negative_zones, as far as the list reaches.
    c.land[i].zero_pressure_level = c.loads.zero_levels[i];
  }
  // The zero levels and load tables above were built from signed pressures. Clamping earlier would
  // remove the negative ends they depend on.
  clamp_negative_active(c.land_rows.ground_top, c.active_pressures);
  clamp_negative_load_rows(c.loads.active);

  // Virtual seabed.
  const bool deflection = in.sheet_pile_calc_kind == 7;
  // In these variants there is no search: the design seabed is the single candidate and is applied
  // directly. prepare_switches has already set range 2 for kind 7.
  if (deflection || in.moment_range == 2) {
    c.candidates = {seabed_candidate{in.design_seabed, 0.0, 0.0}};
    c.seabed = apply_virtual_seabed(c.candidates[0], c.loads);
  } else {
    c.candidates = search_virtual_seabed(in.virtual_seabed_mode, c.loads);
    int given_index = 0;
    // Only mode 1 places a given level among the candidates; in the other modes the index passed
    // on stays 0.
    if (in.virtual_seabed_mode == 1) {
      const double given = ci == 0 ? in.virtual_seabed_normal : in.virtual_seabed_seismic;
      given_index = place_given_seabed(given, c.loads, c.candidates);
    }
    const int index =
        choose_virtual_seabed(in.virtual_seabed_mode, given_index, ci, c.candidates, c.loads,
                              chooser);
    c.seabed = apply_virtual_seabed(c.candidates[static_cast<std::size_t>(index)], c.loads);
  }

  // Reaction tables, the net load and its resultant about the support (the deck bottom).
  const double support = in.deck_bottom;
  // Both reaction tables get the full candidate list, not just the chosen seabed. The net load is
  // built from them, and its resultant starts from the chosen level, so this block follows the
  // choice.
  c.active_reaction = active_reaction_table(c.loads.active, c.candidates);
  c.passive_reaction = passive_reaction_table(c.loads.passive, c.candidates);
  c.net_load = net_load_table(c.active_reaction, c.passive_reaction, c.loads.active_seabed_row,
                              deflection);
  c.other_moments = other_force_moments(in.other_forces[ci], support);
  c.triangles = net_load_resultant(c.net_load, c.seabed.level, support);
  return c;
}

// Runs the job from the current directory and returns 0 when it reaches the end. The input is
// prepared and checked before the first result file is written.
int run_earth_pressure_calc() {
  const fs::path folder = ".";
  // Before anything is read: a run refused for its input leaves no output of an earlier
  // run behind.
  remove_stale_tmp_files(folder);
  frame::RunInfo& info = frame::run_info();
  frame::read_cal_data(info, folder);
  frame::stamp_run_time();
  doatsu_input in = read_doatsu_cal(folder);
  prepare_input(in);
  const case_plan plan = check_job_input(in);

  platform::TextWriter gairyok;
  gairyok.line("0");
  write_file_or_stop(folder, gairyok_file, gairyok);
  platform::TextWriter tnzita;
  write_file_or_stop(folder, tnzita_file, tnzita);

  const fs::path program_dir = platform::executable_dir();
  // Captures the two folders by reference, so it must not be kept beyond this function.
  const seabed_chooser chooser = [&](int case_index, const std::vector<double>& levels,
                                     int engineers_index) {
    return run_choice_program(case_index, choice_kind_virtual_seabed, levels, engineers_index,
                              folder, program_dir);
  };
  // plan.end is exclusive: a plan from 0 to 2 runs both cases, one from 1 to 2 the seismic case
  // alone.
  for (int ci = plan.first; ci < plan.end; ++ci) {
    const case_result c = run_case(ci, in, tnzita, chooser);
    // Both files are rewritten whole after each case, so that a run stopped later keeps the
    // blocks of the cases already done.
    write_file_or_stop(folder, tnzita_file, tnzita);
    write_gairyok_case(gairyok, c, in);
    write_file_or_stop(folder, gairyok_file, gairyok);
    write_case_tmp_files(folder, c, in);
  }
  // Written after the loop, so it appears only when all planned cases have been completed.
  write_doatsu_sik(folder, in, plan);

  // Any result other than 0 counts as a failed write.
  if (frame::write_cal_data(info, folder) != 0) {
    frame::fail("(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が書き込めません.");
  }
  return 0;
}

}  // namespace krq::earth_pressure
