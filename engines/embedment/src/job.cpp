/*
 * Runs the whole embedment calculation: it reads the conditions and loads, computes each case,
 * tries the candidate sections, fixes the governing embedment and writes the result files. The
 * free-earth-support balance is computed for each case under both methods; the chosen method then
 * adds its own reactions and moment diagram. Results per case stay in case_work, while
 * section_decision gathers the values of the final pile in stages. The order matters: the tip
 * level must be final before the safety factors are checked, and these must be known before the
 * report and trial lines are written.
 */
#include "krq/embedment/job.hpp"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "krq/embedment/corrosion.hpp"
#include "krq/embedment/deflection.hpp"
#include "krq/embedment/free_earth.hpp"
#include "krq/embedment/moments.hpp"
#include "krq/embedment/readers.hpp"
#include "krq/embedment/rowe.hpp"
#include "krq/embedment/safety_factors.hpp"
#include "krq/embedment/sections.hpp"
#include "krq/embedment/trials.hpp"
#include "krq/embedment/writers.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/program_switches.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment {
namespace {

namespace fs = std::filesystem;

// Everything computed for one case; kept to the end of the run.
struct case_work {
  // Filled under both methods: the pressures, the forces and the free-earth-support balance of the
  // case.
  pressure_table active, passive;
  other_force_table forces;
  load_table active_loads, passive_loads;
  fes_embedment_record fes;
  // Free earth support.
  pressure_table reaction_active, reaction_passive;
  // Its tie force goes into the section trials, and with Rowe's reduction it is replaced just
  // before the data file is written.
  load_table reaction;
  virtual_seabed_record seabed;
  load_table shear_loads, mmax;
  shear_zero_record shear_zero;
  other_force_table forces_above;
  // Deflection curve.
  load_table deflection_loads, cut;
  deflection_record deflection;
  // Filled by whichever method is in use, not only by the deflection curve.
  moment_diagram diagram;
};

// Safety factor of the free-earth-support balance: the given one from 0.001 up, else the
// default of the soil class.
double fes_factor(const neire_settings& s, int c) {
  return embedment::fes_factor(s.fes_safety[c], s.safety_class, c);
}

// Unlike the free-earth-support factor, this one depends on the given value alone and not on the
// soil class.
double deflection_factor(const neire_settings& s, int c) {
  return embedment::deflection_factor(s.deflection_safety[c]);
}

// The arrays arrive as plain pointers, so the caller must pass five lengths and three tip values.
void copy_length(section_decision& d, const double length[5], const double tip[3]) {
  for (int k = 0; k < 5; ++k) d.length_calc[k] = length[k];
  for (int k = 0; k < 3; ++k) d.tip_calc[k] = tip[k];
}

// Builds one line of the trial table from a key and three values with three decimals. A value that
// is not finite stops the run instead of reaching the file as text.
std::string trl(const char* key, double a, double b, double c) {
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(c)) {
    frame::fail("(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(NEIRE.TRL)の書き出しで数値にならない値がありました.");
  }
  return platform::c_format("%s,%1.3f,%1.3f,%1.3f", key, a, b, c);
}

// The check of the design embedment, after the embedment line: under the free-earth-
// support method the method (1) and per case the safety factor of the design tip, Mp/Ma,
// and the factor F it must reach (0 for a case not computed); under the deflection-curve
// method only the method (2), whose check compares the levels of the embedment line.
std::string embedment_check_line(const neire_settings& s, const section_decision& d, bool fes) {
  if (!fes) return "ZNCHK,2";
  // In this function fs names the array of safety factors and hides the filesystem alias.
  double fs[2] = {0, 0}, need[2] = {0, 0};
  for (int c = 0; c < s.case_count && c < 2; ++c) {
    fs[c] = d.safety_factor[c];
    need[c] = fes_factor(s, c);
    if (!std::isfinite(fs[c]) || !std::isfinite(need[c])) {
      frame::fail("(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(NEIRE.TRL)の書き出しで数値にならない値がありました.");
    }
  }
  return platform::c_format("ZNCHK,1,%1.2f,%1.3f,%1.2f,%1.3f", fs[0], need[0], fs[1], need[1]);
}

// The caller supplies the error text so that the message names the file that could not be written.
void write_lines(const fs::path& folder, const char* name, const std::vector<std::string>& lines,
                 const std::string& error) {
  platform::TextWriter out;
  for (const std::string& l : lines) out.line(l);
  if (!out.write(platform::resolve_nocase(folder, name))) frame::fail(error);
}

}  // namespace

// The order of the lines is the format: top level, tip level, section area, the length from beta,
// then the passive pressures from the top row down. Values pass through finite first, so a bad
// number stops the run with its name in the message.
std::vector<std::string> export_lines(const neire_settings& s, const section_decision& d,
                                      const pressure_table& passive) {
  auto finite = [](double v, const char* what) {
    if (!std::isfinite(v)) {
      frame::fail(platform::c_format("(ERROR)-出力ファイル(EXP_ENK)の%sが数値になりません.", what));
    }
    return v;
  };
  std::vector<std::string> lines;
  lines.push_back(platform::c_format("%f", finite(d.tip_calc[0], "矢板天端高")));
  lines.push_back(platform::c_format("%f", finite(d.tip_calc[2], "矢板先端高")));
  lines.push_back(platform::c_format("%f", finite(d.section_area, "断面積")));
  // beta = (kh B / 4 EI)^(1/4) of the pile in the ground, B = 1 m; pi/3 over it.
  const double beta = frame::round_decimal(std::pow(s.subgrade_kh * 1.0 / 4.0 / d.section_ei, 0.25), 3);
  // Checked before the division below. Rounding to three decimals turns a beta under 0.0005 into
  // 0, and a negative ratio of kh to EI has no fourth root.
  if (!std::isfinite(beta) || !(beta > 0.0)) {
    frame::fail(platform::c_format(
        "(ERROR)-地盤反力係数 kh(%.3f)または腐食後の曲げ剛性 EI(%.3f)が正しくないため\n"
        "βが計算できません.",
        s.subgrade_kh, d.section_ei));
  }
  // For kh = 4000 and EI = 160000 beta is 0.281, and the line holds about 3.727.
  lines.push_back(platform::c_format("%f", finite(1.0471975511965976 / beta, "1/β")));
  // Each row gives two lines, its top and its bottom. Where two rows meet, the level appears
  // twice, which keeps a jump in pressure between them.
  for (const pressure_row& r : passive.rows) {
    lines.push_back(platform::c_format("%f,%f", finite(frame::depth_below_datum(r.depth[0]), "高さ"),
                                       finite(r.intensity[0], "受働土圧")));
    lines.push_back(platform::c_format("%f,%f", finite(frame::depth_below_datum(r.depth[1]), "高さ"),
                                       finite(r.intensity[1], "受働土圧")));
  }
  return lines;
}

int run_embedment_calc() {
  const fs::path folder = fs::current_path();
  // Whatever stops this run, it leaves none of its outputs, old or half-written.
  frame::remove_earlier_outputs(folder, {neire_sik_file, neire_trl_file, neire_dat_file, "EXP_ENK0.DAT",
                                  "EXP_ENK1.DAT"});

  // The run information read here is written back as the last step, so a run that fails on the way
  // does not update it.
  frame::read_cal_data(frame::run_info(), folder);
  frame::stamp_run_time();
  // The switches are read and checked; the embedment engine uses none of them.
  frame::read_program_switches(folder);

  neire_settings s;
  read_neire_cal(platform::resolve_nocase(folder, neire_cal_file), s);
  // The result arrays and the export file names below provide for cases 0 and 1 only.
  if (s.case_count != 1 && s.case_count != 2) {
    frame::fail(platform::c_format(
        "(ERROR)-根入れ計算条件ファイル(NEIRE.CAL)の検討ケース数(%d)が正しくありません.",
        s.case_count));
  }
  // Any method value other than 1 selects the deflection curve.
  const bool fes_method = s.method == 1;
  // Rowe's reduction works on the reactions of the free-earth-support beam.
  const bool rowe_on = s.rowe == 1 && fes_method;
  // Set before the first case, because the case calculations convert between levels and depths
  // throughout.
  frame::set_reference_level(reference_level_of(s));

  frame::TokenFile gairyok;
  // The returned switch is not used here, but the call is needed: it opens the file that the load
  // readers below share.
  [[maybe_unused]] const int check_switch =
      open_gairyok(platform::resolve_nocase(folder, gairyok_file), gairyok);

  const fs::path sik_path = platform::resolve_nocase(folder, neire_sik_file);
  // Sections are added as the cases are computed; the path is used only by sik.write near the end.
  output_file sik(neire_sik_file, "(ERROR)-報告書データファイル(NEIRE.SIK)が作成できません.");
  write_sik_header(sik, s);

  std::vector<case_work> cases(static_cast<std::size_t>(s.case_count));
  for (int c = 0; c < s.case_count; ++c) {
    case_work& w = cases[c];
    read_case_loads(gairyok, w.active, w.passive, w.forces);
    // Needed under the deflection-curve method as well: its tip level is compared with the
    // curve's, and its seabed level gives the height for the section trials.
    fes_balance_depth(c, fes_factor(s, c), w.active, w.passive, w.active_loads,
                      w.passive_loads, w.forces, w.fes, s);
    write_load_table(sik, w.active_loads, 1, case_caption("$ 主働側根入れ計算用荷重データ", c));
    write_load_table(sik, w.passive_loads, 1, case_caption("$ 受働側根入れ計算用荷重データ", c));
    write_fes_embedment(sik, w.fes, case_caption("$ 根入れ長データ", c));
    write_other_forces(sik, w.forces, case_caption("$ その他外力データ", c));

    if (fes_method) {
      // Each step feeds the next: the reactions go into the shear loads, the zero of the shear
      // gives the maximum moment, and both are needed for the moment diagram.
      read_fes_loads(gairyok, w.reaction_active, w.reaction_passive, w.reaction, w.seabed);
      beam_reactions(w.reaction, w.seabed.seabed_depth, true);
      write_virtual_seabed(sik, w.seabed, case_caption("$ 仮想海底面データ", c));
      write_load_table(sik, w.reaction, 1, case_caption("$ 矢板反力データ", c));
      build_shear_zero_loads(w.reaction, w.forces, w.shear_loads);
      find_shear_zero(w.shear_loads, w.forces, w.shear_zero, w.mmax, w.forces_above);
      write_load_table(sik, w.shear_loads, 1, case_caption("$ せん断力０点計算用荷重データ", c));
      write_shear_zero(sik, w.shear_zero, case_caption("$ せん断力０点用データ", c));
      write_load_table(sik, w.mmax, 1, case_caption("$ 最大曲げモーメント用データ", c));
      write_other_forces(sik, w.forces_above,
                         case_caption("$ せん断力０点に関するその他の荷重データ", c));
      fes_moment_diagram(w.shear_loads, w.diagram, w.shear_zero.depth, max_moment_of(w.mmax));
      write_moment_diagram(sik, w.diagram,
                           case_caption("$ フリーアースサポート法曲げモーメントデータ", c));
    } else {
      read_deflection_loads(gairyok, w.deflection_loads, w.forces);
      // The forces must be in the rows before deflection_embedment, since cutting the table copies
      // each row together with its point force.
      place_point_forces(w.deflection_loads, w.forces, false);
      deflection_inputs in;
      in.factor = deflection_factor(s, c);
      in.seabed_level = s.design_seabed_level;
      in.sheet_pile_top_level = s.sheet_pile_top_level;
      in.embedment_step = s.embedment_step;
      deflection_embedment(in, w.deflection_loads, w.cut, w.deflection);
      const double curve_tip = w.deflection.tip_calc[2];
      const double fes_tip = w.fes.tip_calc[2];
      // Levels grow upward, so the higher tip is the shorter pile: -11.5 against -12.0 brings up
      // the warning. An answer other than 0 stops the engine.
      if (curve_tip > fes_tip) {
        const std::string text =
            platform::c_format("たわみ曲線法      EL = %8.3f\n", curve_tip) +
            platform::c_format("ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法 EL = %8.3f\n\n", fes_tip) +
            "(警告)-たわみ曲線法の根入れ長がﾌﾘｰｱｰｽｻﾎﾟｰﾄ法の根入れ長より短いです." +
            "\n\n                     処理を続行します.よろしいですか?";
        if (frame::warning_box(text) != 0) frame::stop_engine();
      }
      // Uses the tie and support that deflection_embedment stored in the cut table, and sets the
      // table's offset, so the table is written only afterwards.
      deflection_moments(c, w.cut, w.diagram);
      write_deflection_record(sik, w.deflection, case_caption("$ たわみ曲線法根入れデータ", c));
      write_moment_diagram(sik, w.diagram,
                           case_caption("$ たわみ曲線法最大曲げモーメントデータ", c));
      write_load_table(sik, w.cut, 1, case_caption("$ モーメント図作図用荷重データ", c));
    }
  }

  section_decision decision;
  rowe_record rowe;

  trial_inputs trial;
  trial.rowe = rowe_on;
  for (int c = 0; c < s.case_count; ++c) {
    const case_work& w = cases[c];
    // Under the deflection curve, diagram.last is the index of the maximum moment point, which
    // deflection_moments appends right after the walked points.
    trial.design_moment[c] =
        fes_method ? max_moment_of(w.mmax) : w.diagram.points.at(w.diagram.last).moment;
    trial.tie[c] = w.reaction.tie;
    trial.height[c] = frame::depth_below_datum(w.fes.seabed_level);
  }

  allowable_stresses(s, decision);
  const double e = youngs_modulus(s, decision);
  std::vector<candidate_section> table = build_section_table(s, e, folder);
  if (table.empty()) {
    frame::fail("(ERROR)-試算する矢板の断面がありません.");
  }

  const std::string trl_error = "(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(NEIRE.TRL)が作成できません.";
  // The order of the lines is fixed by the order of the calls: two header lines, then what
  // run_section_trials adds, then the embedment lines at the end.
  std::vector<std::string> trl_lines;
  trl_lines.push_back(platform::c_format("TNYSW,%d", s.structure_type));
  trl_lines.push_back(platform::c_format("TRLSW,%d", s.case_count));

  const trial_result trials =
      run_section_trials(s, table, e, trial, decision, rowe, trl_lines);
  if (trials.last_gone) {
    frame::fail("(ERROR)-腐食が大きすぎて腐食後の矢板の断面性能が計算できません.");
  }

  // The governing case: the deeper required embedment (case 0 on a tie). With Rowe's
  // reduction the comparison is made after the least-embedment check of both cases, so
  // that a case whose check deepens it is never passed over.
  int governing = 0;
  if (fes_method) {
    // Both slots are filled even for a single case; the unused one gets 999.9 as a marker and an
    // embedment of 0.
    for (int c = 0; c < 2; ++c) {
      if (c < s.case_count) {
        const fes_embedment_record& f = cases[c].fes;
        decision.case_embedment[c][0] = f.seabed_level;
        decision.case_embedment[c][1] = f.root_top_level - f.balance_distance;
        decision.case_embedment[c][2] = f.required_embedment;
        decision.required_embedment[c] = f.required_embedment;
        if (rowe_on) rowe_embedment_check(c, rowe, f.required_embedment);
      } else {
        decision.case_embedment[c][0] = decision.case_embedment[c][1] =
            decision.case_embedment[c][2] = 999.9;
        decision.required_embedment[c] = 0.0;
      }
    }
    // With Rowe's reduction the embedments come from rowe_embedment_check, so that check has to
    // run for each case before they are compared.
    const double* need = rowe_on ? rowe.embedment : decision.required_embedment;
    governing = (s.case_count == 2 && need[0] < need[1]) ? 1 : 0;
    decision.governing_embedment = need[governing];
    const fes_embedment_record& g = cases[governing].fes;
    copy_length(decision, g.length_calc, g.tip_calc);
    if (rowe_on) {
      rowe.governing = governing;
      // When the ratio check fails, the lengths copied above no longer fit and are derived again
      // from Rowe's embedment. With top 3, seabed -8, embedment 5.1 and step 0.5, the length 16.1
      // becomes 16.5 and the tip -13.5.
      if (rowe.ratio_ok[governing] == 0) {
        const double top = decision.length_calc[0];
        const double seabed = decision.length_calc[1];
        decision.length_calc[2] = rowe.embedment[governing];
        decision.length_calc[3] = top - (seabed - decision.length_calc[2]);
        decision.length_calc[4] = round_up_to_step(decision.length_calc[3], s.embedment_step);
        decision.tip_calc[1] = decision.length_calc[4];
        decision.tip_calc[2] = top - decision.tip_calc[1];
      }
      if (trials.passed) rowe_question(s, rowe);
    }
  } else {
    for (int c = 0; c < 2; ++c) {
      if (c < s.case_count) {
        const deflection_record& r = cases[c].deflection;
        decision.case_embedment[c][0] = r.seabed_level;
        // The zero level does not include the factor, unlike the required embedment stored next to
        // it.
        decision.case_embedment[c][1] = r.zero_level;
        decision.case_embedment[c][2] = r.required_embedment;
        decision.required_embedment[c] = r.required_embedment;
      } else {
        decision.case_embedment[c][0] = decision.case_embedment[c][1] =
            decision.case_embedment[c][2] = 999.9;
        decision.required_embedment[c] = 0.0;
      }
    }
    governing = (s.case_count == 2 &&
                 decision.required_embedment[0] < decision.required_embedment[1]) ? 1 : 0;
    decision.governing_embedment = decision.required_embedment[governing];
    const deflection_record& g = cases[governing].deflection;
    copy_length(decision, g.length_calc, g.tip_calc);
  }

  // A given tip overrides the computed one, Rowe's included, and is not rounded to the step: top 3
  // and tip -14 give a length of 17. The required embedment and the unrounded length keep their
  // computed values.
  if (s.tip_given == 1) {
    decision.length_calc[4] = decision.length_calc[0] - s.tip_level;
    decision.tip_calc[1] = decision.length_calc[4];
    decision.tip_calc[2] = decision.tip_calc[0] - decision.tip_calc[1];
  }

  // Each case is checked at the final tip, not just the governing one, because the tip may come
  // from the other case or from the input. The two check tables are working space and are dropped
  // after each pass.
  if (fes_method) {
    const double tip_depth = frame::depth_below_datum(decision.tip_calc[2]);
    for (int c = 0; c < s.case_count; ++c) {
      case_work& w = cases[c];
      load_table active_check, passive_check;
      fes_safety_factor(w.active, w.passive, active_check, passive_check, w.forces, w.fes,
                        tip_depth);
      decision.active_moment[c] = w.fes.check_active;
      decision.passive_moment[c] = w.fes.check_passive;
      decision.tip_level_check[c] = frame::depth_below_datum(w.fes.check_tip_depth);
      decision.safety_factor[c] = w.fes.check_factor;
    }
  }
  // From here on the decision reports the reduced moments. This has to come before the decision is
  // written.
  if (rowe_on) {
    decision.design_moment[0] = decision.rowe_moment[0];
    decision.design_moment[1] = decision.rowe_moment[1];
  }

  write_section_decision(sik, decision, "$ 矢板の断面性能データ");
  // Written whether or not Rowe's reduction is on.
  write_rowe_record(sik, rowe, "$ ロウの方法データ");
  if (fes_method) {
    // The balance level already equals the seabed level minus the required embedment, so it can be
    // written directly.
    trl_lines.push_back(trl("ZNEIR", decision.case_embedment[0][1],
                            decision.case_embedment[1][1], decision.tip_calc[2]));
  } else {
    // The zero level lacks the factor, so the level is worked out from the required embedment
    // instead. A seabed at -8 with 4.2 required gives -12.2.
    trl_lines.push_back(
        trl("ZNEIR", decision.case_embedment[0][0] - decision.case_embedment[0][2],
            decision.case_embedment[1][0] - decision.case_embedment[1][2],
            decision.tip_calc[2]));
  }
  trl_lines.push_back(embedment_check_line(s, decision, fes_method));
  write_lines(folder, neire_trl_file, trl_lines, trl_error);
  sik.write(sik_path);

  output_file dat(neire_dat_file, "(ERROR)-根入れデータファイル(NEIRE.DAT)が作成できません.");
  if (fes_method) {
    for (int c = 0; c < s.case_count; ++c) {
      // The report took the unreduced tie force while the case was computed; only the data file
      // gets the reduced one.
      if (rowe_on) cases[c].reaction.tie = rowe.tie[c];
      write_load_table(dat, cases[c].reaction, 1,
                       case_caption("$ フリーアースサポート法矢板反力データ", c));
    }
    // The data file is grouped by kind and then by case: the reactions of all cases come first,
    // then their virtual seabeds.
    for (int c = 0; c < s.case_count; ++c) {
      write_virtual_seabed(dat, cases[c].seabed, case_caption("$ 仮想海底面データ", c));
    }
  } else {
    for (int c = 0; c < s.case_count; ++c) {
      write_load_table(dat, cases[c].cut, 1, case_caption("$ たわみ曲線法矢板反力データ", c));
    }
    for (int c = 0; c < s.case_count; ++c) {
      write_moment_diagram(dat, cases[c].diagram,
                           case_caption("$ たわみ曲線法最大曲げモーメントデータ", c));
    }
  }
  dat.write(platform::resolve_nocase(folder, neire_dat_file));

  // The exports feed an outside slip-circle analysis, which needs the coefficient of
  // subgrade reaction; a kh of 0 means that no such data are wanted (the exports of an
  // earlier run went at the start).
  if (s.subgrade_kh > 0.0) {
    // The files share the pile values of the one decision and differ in the passive pressures of
    // their case.
    for (int c = 0; c < s.case_count; ++c) {
      const std::string name = platform::c_format("EXP_ENK%d.DAT", c);
      write_lines(folder, name.c_str(), export_lines(s, decision, cases[c].passive),
                  "(ERROR)-出力ファイル(" + name + ")が作成できません.");
    }
  }

  if (frame::write_cal_data(frame::run_info(), folder) != 0) {
    frame::fail("(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が書き込めません.");
  }
  return 0;
}

}  // namespace krq::embedment
