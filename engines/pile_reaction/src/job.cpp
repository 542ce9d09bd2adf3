/*
 * Runs one complete pile-group calculation on the files of a folder: old results are removed,
 * inputs read, forces analysed, piles checked and two result files written. A single pile_run
 * carries everything between the stages, each filling fields that the next ones read, so the
 * stages can't be reordered. The design-standard method keeps its forces per load row in vi and
 * hi, while the other methods put theirs in the pile heads of rows, and the checks choose between
 * the two by g.method. Input and calculation errors leave through frame::fail.
 */
#include "krq/pile_reaction/job.hpp"

#include <fstream>

#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/pile_reaction/input.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pile_reaction {

namespace fs = std::filesystem;

// The order counts: the load file is parsed according to joint_method, which is known only once
// the pile input has been read. The run information filled here is the shared frame object that
// the end of the run writes back.
void read_run_inputs(const fs::path& folder, pile_run& run) {
  frame::read_cal_data(frame::run_info(), folder);
  frame::stamp_run_time();
  run.switches = frame::read_program_switches(folder);

  const fs::path cal = platform::resolve_nocase(folder, zephal_cal_file);
  if (!platform::can_read(cal)) {
    frame::fail("(ERROR)-杭反力計算用ファイル(ZEPHAL.CAL)がオープンできません.");
  }
  read_pile_input(cal, run.in);
  read_load_file(platform::resolve_nocase(folder, load_file), run.in.g.joint_method, run.loads);
  // The collapse lines are read in the midst of the analysis; one that is no regular file
  // or is too large is refused here already, before anything is written.
  for (const char* name : {normal_collapse_file, seismic_collapse_file}) {
    if (const auto p = platform::find_nocase(folder, name)) platform::can_read(*p);
  }
  // The check file is created empty and stays empty; a stopped run leaves it behind. It is
  // made once every input has been read, so that an input refused leaves nothing written.
  if (!platform::write_bytes(platform::resolve_nocase(folder, check_file), "")) {
    frame::fail("(ERROR)-チェック用ファイル(CHWRITE)がオープンできません.");
  }
}

namespace {

// average_beta is called for what it stores in the element itself, bet_avg and z_bet; b and k are
// discarded. Without a positive joint_target the t_nei entries keep their default values.
void walks(std::vector<kui_elm>& elm, case_data& cd, const frame::ProgramSwitches& sw) {
  const std::size_t n = elm.size();
  cd.k_nei.assign(n, kjn_neire{});
  cd.t_nei.assign(n, kjn_neire{});
  for (std::size_t p = 0; p < n; ++p) {
    double b = 0, k = 0;
    average_beta(elm[p], b, k);
    find_embedment_length(elm[p], cd.k_nei[p], sw.embedment_target);
    if (sw.joint_target > 0) find_embedment_length(elm[p], cd.t_nei[p], sw.joint_target);
  }
}

}  // namespace

// Protrusions and elements are worked out for every case before place_piles, because both use the
// pile positions as read and place_piles shifts them. It subtracts the shift from the current x,
// so it may run only once per run.
void analyse_pile_group(const fs::path& folder, pile_run& run) {
  pile_input& in = run.in;
  const gaibu& g = in.g;
  const int nc = static_cast<int>(run.loads.cases.size());
  const int nr = static_cast<int>(run.loads.rows.size());
  run.cases.assign(nc, case_data{});
  run.rows.assign(nr, row_result{});

  if (g.method == design_standard) {
    for (int c = 0; c < nc; ++c) {
      case_data& cd = run.cases[c];
      const load_case& lc = run.loads.cases[c];
      // The case kind picks the collapse file, 0 the normal one and any other value the seismic
      // one. The lengths in cd.toss then serve both element builds.
      protrusion_lengths(folder, in.nominal, g, lc.kind, cd.toss, cd.prt);
      // The build also writes A1, I1, I2 and E into the rows of the table it is given, and A2 for
      // joined piles; the stress checks read them later. The index c has an effect of its own: for
      // case 1, the second, K methods 3 and 4 scale Kh by alpha[1], or double it when alpha[1] is
      // 0.
      build_kui_elm(in.corroded, cd.toss, in.soil, g, lc.direction, cd.elm_corroded, c);
      build_kui_elm(in.nominal, cd.toss, in.soil, g, lc.direction, cd.elm_nominal, c);
    }
    place_piles(in, in.nominal, in.corroded, true);
    run.vi.assign(nr, kjn_vi{});
    run.hi.assign(nr, kjn_hi{});
    for (int r = 0; r < nr; ++r) {
      // Results are kept per load row, but elements per case, so several rows can share one case's
      // elements.
      case_data& cd = run.cases[run.loads.rows[r].case_index];
      design_standard_reactions(in.corroded, run.loads.rows, r, run.rows[r], cd.elm_corroded,
                                cd.elm_nominal, run.vi[r], run.hi[r], cd.k_nei, cd.t_nei,
                                run.switches.embedment_target, run.switches.joint_target);
    }
    return;
  }

  for (int c = 0; c < nc; ++c) {
    case_data& cd = run.cases[c];
    const load_case& lc = run.loads.cases[c];
    protrusion_lengths(folder, in.nominal, g, lc.kind, cd.toss, cd.prt);
    // The walks to the embedment and joint targets go down the nominal sections; the
    // springs and the analysis use the corroded ones.
    std::vector<kui_elm> nominal;
    build_kui_elm(in.nominal, cd.toss, in.soil, g, lc.direction, nominal, c);
    walks(nominal, cd, run.switches);
    build_kui_elm(in.corroded, cd.toss, in.soil, g, lc.direction, cd.group.elm, c);
    // The group points at the corroded table instead of holding a copy, so the positions that
    // place_piles changes below are the ones seen through it afterwards.
    cd.group.table = &in.corroded;
    if (g.method == semi_infinite_piles) {
      // Only the semi-infinite method needs bet_avg before its springs; for finite piles the value
      // is worked out later, in the stress check.
      for (kui_elm& e : cd.group.elm) {
        double b = 0, k = 0;
        average_beta(e, b, k);
      }
      closed_form_springs(cd.group);
    } else {
      set_k124(cd.group);
    }
    axial_spring_kv(cd.group, g.installation, g.axial_spring_rule, g.E);
  }
  // Outside user mode the centre is 0, so the corroded x becomes the negated nominal x; in user
  // mode it is measured from the mean pile position.
  place_piles(in, in.nominal, in.corroded, run.switches.user_mode());
  for (case_data& cd : run.cases) group_stiffness(cd.group);
  analysis_settings s;
  s.user_mode = run.switches.user_mode();
  s.method = g.method;
  s.section_moment = g.section_moment;
  s.joined_piles = g.joined_piles;
  // These are copies of the groups, so they must be taken after group_stiffness has completed
  // them.
  std::vector<tsuriai> groups;
  for (case_data& cd : run.cases) groups.push_back(cd.group);
  for (int r = 0; r < nr; ++r) kei_zephal(groups, run.loads.rows, r, s, run.rows);
}

}  // namespace krq::pile_reaction

namespace krq::pile_reaction {

namespace {

double r(double v, int n) { return frame::round_decimal(v, n); }

// Guards the division 1 / beta. The negated comparison also stops a NaN, which beta <= 0 would let
// through.
void require_positive_beta(double beta, int p) {
  if (!(beta > 0)) {
    frame::fail(platform::c_format("(ERROR)-杭列%dの平均βが０なので座屈長が計算できません.", p + 1));
  }
}

// Checks the upper section of every pile for case c, then the lower section of joined piles.
// Forces come from the load row with the same index c. The design-standard method keeps full
// precision, whereas the others round each intermediate value and go on calculating with the
// rounded one.
void stresses(pile_run& run, int c) {
  const pile_input& in = run.in;
  const gaibu& g = in.g;
  case_data& cd = run.cases[c];
  const bool ds = g.method == design_standard;
  const int n = in.corroded.count();
  cd.strs.e.assign(n, stress_entry{});
  for (int p = 0; p < n; ++p) {
    stress_entry& e = cd.strs.e[p];
    const pile_row& row = in.corroded.rows[p];
    const kui_elm& elm = ds ? cd.elm_corroded[p] : cd.group.elm[p];
    e.row = p;
    if (ds) {
      e.N = run.vi[c].P[p];
      e.M = std::fabs(run.hi[c].M[p]);
      e.beta = run.hi[c].beta[p];
    } else {
      const pile_head& h = run.rows[c].head[p];
      e.N = r(h.P, 3);
      e.M = r(std::fabs(h.mmax), 3);
      e.beta = elm.bet_avg;
      if (g.method == finite_piles) {
        double b = 0, k = 0;
        average_beta(cd.group.elm[p], b, k);
        e.beta = b;
      }
    }
    require_positive_beta(e.beta, p);
    // With option 1 a beta of 0.4 and a protrusion of 1.5 give 1 / 0.4 + 1.5 = 4.0; otherwise the
    // protrusion alone counts, which is 0 for a pile that doesn't protrude.
    e.buckling = g.buckling_length == 1 ? 1 / e.beta + elm.h : elm.h;
    double A = 0, I = 0, D = 0;
    // Finite piles use the upper section throughout. The other methods pair the smallest area
    // found among the ground elements with the inertia and diameter of the first element.
    if (g.method == finite_piles) {
      A = row.A1;
      I = row.I1;
      D = row.D;
    } else {
      A = elm.a_min;
      I = elm.I[0];
      D = elm.D[0];
    }
    if (!(A > 0) || !(D > 0)) {
      frame::fail(platform::c_format("(ERROR)-杭列%dの断面積または杭径が０なので応力度が計算できません.", p + 1));
    }
    e.i = std::sqrt(I / A);
    e.A = A;
    e.Z = (I + I) / D;
    // Rounding comes before the slenderness is formed: a buckling length of 4.0 and a radius of
    // 0.2768 give 4.0 / 0.277, so lambda is 14.4.
    if (!ds) {
      e.buckling = r(e.buckling, 3);
      e.i = r(e.i, 3);
      e.Z = r(e.Z, 6);
    }
    // Tested after the rounding, since a radius below 0.0005 becomes 0 there and would divide by
    // zero.
    if (!(e.i > 0)) frame::fail(platform::c_format("(ERROR)-杭列%dの断面二次半径が０なので細長比が計算できません.", p + 1));
    e.lambda = ds ? e.buckling / e.i : r(e.buckling / e.i, 1);
  }
  std::vector<int> grades(n);
  for (int p = 0; p < n; ++p) {
    cd.strs.e[p].reduce = 0;
    cd.strs.e[p].alpha = 100;
    grades[p] = in.corroded.rows[p].material1;
  }
  pile_stress_check(run.loads.cases[c].kind, cd.strs, grades);

  if (g.joined_piles != 1 || ds) return;
  // Starting from a copy lets piles without a joint keep their upper-section values and steel in
  // the second check.
  cd.strs_r = cd.strs;
  for (int p = 0; p < n; ++p) {
    const pile_row& row = in.corroded.rows[p];
    stress_entry& e = cd.strs_r.e[p];
    grades[p] = row.material1;
    if (row.joined != 1) continue;
    const pile_head& h = run.rows[c].head[p];
    // The lower section carries the axial force plus the weight of the upper section.
    e.N = r(row.A1 * 77.0 * row.joint_position + h.P, 3);
    e.M = r(std::fabs(h.joint_moment), 3);
    // A buckling length that ends above the joint doesn't concern the lower section: 4.0 with a
    // joint at 6.0 gives 0 and hence lambda 0, while a joint at 3.0 keeps 4.0.
    e.buckling = cd.strs.e[p].buckling >= row.joint_position ? cd.strs.e[p].buckling : 0;
    if (!(row.A2 > 0) || !(row.D > 0)) {
      frame::fail(platform::c_format("(ERROR)-杭列%dの下杭の断面積または杭径が０なので応力度が計算できません.", p + 1));
    }
    e.i = r(std::sqrt(row.I2 / row.A2), 3);
    e.lambda = r(e.buckling / e.i, 1);
    e.A = row.A2;
    e.Z = r((row.I2 + row.I2) / row.D, 6);
    e.reduce = g.joint_reduction;
    e.alpha = g.joint_reduction_rate;
    // The lower section is checked in its own steel.
    grades[p] = row.material2;
  }
  pile_stress_check(run.loads.cases[c].kind, cd.strs_r, grades);
}

// Needs the stresses of the same case first, because sigma_ba is taken from them.
void bearing(pile_run& run, int c) {
  pile_input& in = run.in;
  const gaibu& g = in.g;
  case_data& cd = run.cases[c];
  const bool ds = g.method == design_standard;
  const int n = in.corroded.count();
  cd.bearing.assign(n, bearing_record{});
  cd.negative.assign(n, neg_f{});
  bearing_inputs bi;
  bi.installation = g.installation;
  bi.nkbr_sri = g.nkbr_sri;
  bi.friction_rule = g.skin_friction_rule;
  bi.gamma_w = g.gamma_w;
  bi.tau = g.tau;
  bi.qu_divisor = g.qu_divisor;
  bi.water_depth = g.rwl_depth;
  bi.bearing_incline = g.bearing_incline;
  for (int p = 0; p < n; ++p) {
    const pile_row& row = in.corroded.rows[p];
    kui_dositu& col = in.soil[p];
    // For a joined pile build_kui_elm left the index of the bearing layer in the column split at
    // the joint. A split above that layer moves it down by one, say from 3 to 4, so it is looked
    // up again in the unsplit column used here. If several layers carry the code, the last one
    // wins.
    if (row.joined == 1) {
      for (int j = 0; j < col.count(); ++j)
        if (col.layers[j].code == bearing_layer) col.bearing_index = j;
    }
    bearing_record& b = cd.bearing[p];
    const double x = ds ? cd.elm_corroded[p].h : cd.group.elm[p].h;
    build_pile_layer_table(p, in.corroded, x, col, bi, b.layers);
    b.nf_layers = col.negative_friction;
    const double N = ds ? run.vi[c].P[p] : run.rows[c].head[p].P;
    // The sign of the axial force selects the switch, zero counting as positive. A switch of 0
    // takes diameter and thicknesses from the nominal section, any other value from the corroded
    // one.
    const int sw = N >= 0 ? g.weight_switch[0] : g.weight_switch[1];
    const pile_row& sec = sw == 0 ? in.nominal.rows[p] : row;
    b.coated = row.coated;
    const double sba = cd.strs.e[p].sigma_ba;
    const tip_values& tv = in.tips[p];
    if (g.installation == 1) {
      bearing_capacity_driven(run.loads.cases[c].kind, sec.D, sec.t1, sec.t2, sba, N, row.L,
                              row.joint_position, bi, row.joined, b, cd.negative[p], tv.v1, tv.v2);
    } else {
      stnkbrra(run.loads.cases[c].kind, sec.D, sec.t1, sec.t2, sba, N, row.L, row.joint_position,
               bi, row.joined, b, cd.negative[p], tv.v1, tv.v2);
    }
  }
}

void joints(pile_run& run, int c) {
  const pile_input& in = run.in;
  const gaibu& g = in.g;
  case_data& cd = run.cases[c];
  const bool ds = g.method == design_standard;
  const int n = in.nominal.count();
  cd.joint.assign(n, kui_tou{});
  const bool allowable = g.joint_method == 1;
  // Lets the limit-state combination fetch unrounded forces of any load row, not just row c: kind
  // 1 is the axial force, 2 the lateral force and any other the moment. It captures run by
  // reference.
  force_source source = [&](int row, int pile, int kind) {
    if (ds) return kind == 1 ? run.vi[row].P[pile] : kind == 2 ? run.hi[row].Hi[pile] : run.hi[row].M[pile];
    const pile_head& h = run.rows[row].head[pile];
    return kind == 1 ? h.P : kind == 2 ? h.H : h.M;
  };
  for (int p = 0; p < n; ++p) {
    double P = 0, H = 0, M = 0;
    if (allowable) {
      if (ds) {
        P = run.vi[c].P[p];
        H = run.hi[c].Hi[p];
        M = run.hi[c].M[p];
      } else {
        const pile_head& h = run.rows[c].head[p];
        P = r(h.P, 3);
        H = r(h.H, 3);
        M = r(h.M, 3);
      }
    } else {
      auto& design = run.limit.design[c];
      if (static_cast<int>(design.size()) < n) design.resize(n);
      P = design[p][0] = limit_state_design_value(1, c, p, source, in.limit, run.limit);
      H = design[p][1] = limit_state_design_value(2, c, p, source, in.limit, run.limit);
      M = design[p][2] = limit_state_design_value(3, c, p, source, in.limit, run.limit);
    }
    double N = P, S = H;
    if (!ds) {
      // Forces along and across the pile axis turned into footing axes.
      const double b = in.nominal.rows[p].batter * deg_to_rad;
      // With a batter of 10 degrees, P = 1000 and H = 50 give N = 984.8 - 8.7 = 976.1 and S =
      // 173.6 + 49.2 = 222.9. A vertical pile keeps P and H, and the moment is unaffected.
      N = P * std::cos(b) - H * std::sin(b);
      S = P * std::sin(b) + H * std::cos(b);
    }
    if (allowable) {
      joint_check_allowable(c, p, N, S, M, in.nominal, g.sigma_ck, g.edge_distance, cd.joint[p]);
    } else {
      joint_check_limit_state(c, p, N, S, M, in.nominal, g.sigma_ck, g.edge_distance, cd.joint[p],
                              in.limit);
    }
  }
}

}  // namespace

// Joints wait until all cases have passed through stresses and bearing, so a failure there comes
// before any joint check.
void check_piles(pile_run& run) {
  for (int c = 0; c < static_cast<int>(run.cases.size()); ++c) {
    stresses(run, c);
    bearing(run, c);
  }
  for (int c = 0; c < static_cast<int>(run.cases.size()); ++c) joints(run, c);
}

}  // namespace krq::pile_reaction

#include "krq/pile_reaction/writers.hpp"

namespace krq::pile_reaction {

int run_pile_reaction_in(const fs::path& folder) {
  // The result files of an earlier run go before anything is read: a run that stops
  // leaves none of them to be taken for its own.
  frame::remove_earlier_outputs(folder, {report_data_file, result_summary_file});
  pile_run run;
  read_run_inputs(folder, run);
  analyse_pile_group(folder, run);
  check_piles(run);
  // Both result files are written whole before the run information says the run is done.
  write_exchange_file(platform::resolve_nocase(folder, report_data_file), format_report_data(run),
                      "(ERROR)-帳票作成用ファイル(ZEPHAL.SIK)がオープンできません.");
  write_exchange_file(platform::resolve_nocase(folder, result_summary_file), format_result_summary(run),
                      "(ERROR)-計算結果ファイル(ZEPHAL.KEK)がオープンできません.");
  // The run's return code is the one from writing the run information, the last step.
  return frame::write_cal_data(frame::run_info(), folder);
}

int run_pile_reaction_calc() { return run_pile_reaction_in(fs::current_path()); }

}  // namespace krq::pile_reaction
