#include "krq/pile_reaction/job.hpp"

#include <fstream>

#include "krq/frame/engine.hpp"
#include "krq/pile_reaction/input.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pile_reaction {

namespace fs = std::filesystem;

void read_run_inputs(const fs::path& folder, pile_run& run) {
  frame::read_cal_data(frame::run_info(), folder);
  frame::stamp_run_time();
  run.switches = frame::read_program_switches(folder);

  const fs::path cal = platform::resolve_nocase(folder, zephal_cal_file);
  if (!std::ifstream(cal, std::ios::binary).is_open()) {
    frame::fail("(ERROR)-杭反力計算用ファイル(ZEPHAL.CAL)がオープンできません.");
  }
  // The check file is created empty and stays empty; a stopped run leaves it behind.
  {
    std::ofstream check(platform::resolve_nocase(folder, check_file), std::ios::binary | std::ios::trunc);
    if (!check.is_open()) frame::fail("(ERROR)-チェック用ファイル(CHWRITE)がオープンできません.");
  }
  read_pile_input(cal, run.in);
  read_load_file(platform::resolve_nocase(folder, load_file), run.in.g.joint_method, run.loads);
}

namespace {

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
      protrusion_lengths(folder, in.nominal, g, lc.kind, cd.toss, cd.prt);
      build_kui_elm(in.corroded, cd.toss, in.soil, g, lc.direction, cd.elm_corroded, c);
      build_kui_elm(in.nominal, cd.toss, in.soil, g, lc.direction, cd.elm_nominal, c);
    }
    place_piles(in, in.nominal, in.corroded, true);
    run.vi.assign(nr, kjn_vi{});
    run.hi.assign(nr, kjn_hi{});
    for (int r = 0; r < nr; ++r) {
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
    cd.group.table = &in.corroded;
    if (g.method == semi_infinite_piles) {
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
  place_piles(in, in.nominal, in.corroded, run.switches.user_mode());
  for (case_data& cd : run.cases) group_stiffness(cd.group);
  analysis_settings s;
  s.user_mode = run.switches.user_mode();
  s.method = g.method;
  s.section_moment = g.section_moment;
  s.joined_piles = g.joined_piles;
  std::vector<tsuriai> groups;
  for (case_data& cd : run.cases) groups.push_back(cd.group);
  for (int r = 0; r < nr; ++r) kei_zephal(groups, run.loads.rows, r, s, run.rows);
}

}  // namespace krq::pile_reaction
