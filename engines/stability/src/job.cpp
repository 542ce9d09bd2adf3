/*
 * Runs the stability calculation of one folder from its input files to its result files.
 * run_revetment_in reads the input; compute_levels_and_deck completes the check levels before the
 * last one and takes the last, at the deck bottom, as far as its earth pressures and weights;
 * finish_deck then adds the reactions read from YIT_HAN.DAT and derives the pile loads. RunResult
 * carries the state from stage to stage, so their order is fixed. The arrays of two hold the
 * ordinary case at index 0 and the seismic case at index 1.
 */
#include "krq/stability/job.hpp"

#include <algorithm>
#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/stability/blocks.hpp"
#include "krq/stability/input.hpp"
#include "krq/stability/sum_table.hpp"

namespace krq::stability {

namespace fs = std::filesystem;

namespace {

double r3(double x) { return frame::round_decimal(x, 3.0); }

// Stops NaN and infinity before they reach a verdict or the load file.
void finite_or_fail(double v, const char* what) {
  if (!std::isfinite(v)) {
    frame::fail(platform::c_format("(ERROR)-%sが数値になりません.", what));
  }
}

// The related blocks as they bear on the check level: what lies below the level does
// not rest on it, so a block that reaches below the level is weighed only above it, and
// a block wholly below it not at all. Blocks that end at the level keep their outlines.
struct BlocksOnLevel {
  CheckLevel level;
  std::vector<Block> blocks;
};

BlocksOnLevel blocks_on_level(GoganInput& in, int level) {
  const CheckLevel& cl = in.checks[level];
  // The check level and the blocks are copied, so outlines shortened for this level do not carry
  // over to the next one.
  BlocksOnLevel on{cl, in.blocks};
  const double y = in.points.y[cl.point];
  const double z = frame::depth_below_datum(y);
  on.level.related.clear();
  for (const auto& name : cl.related) {
    Block* block = nullptr;
    for (auto& b : on.blocks) {
      if (b.name == name) {
        block = &b;
        break;
      }
    }
    bool below = false;
    if (block != nullptr) {
      // One vertex more than 0.00001 under the level is enough to have the block clipped.
      for (int v : block->outline) below = below || in.points.y[v] < y - 0.00001;
    }
    if (below) {
      CheckLevel one = cl;
      one.related = {name};
      // Clipping one name at a time makes the first part belong to that block. An empty result
      // means the block lies wholly below the level, and its name is then left out of the related
      // list.
      const BlockPartList part = clip_parts_above(in.points, in.blocks, one, z);
      if (part.empty()) continue;
      block->outline = part.front().ring;
    }
    // A name without a block stays, for the clipping to name it.
    on.level.related.push_back(name);
  }
  return on;
}

// Steps b to f of a level: the related blocks cut at the R.W.L. and weighed, the residual
// water and the hydrodynamic pressure at the check point.
void weigh_level(GoganInput& in, int level, BlockWeights& w) {
  const Settings& s = in.s;
  const BlocksOnLevel on = blocks_on_level(in, level);
  const CheckLevel& cl = on.level;
  const std::vector<Block>& blocks = on.blocks;
  const BlockPartList up = clip_parts_above(in.points, blocks, cl, s.rwl_depth);
  if (!up.empty()) weigh_block_parts(in.points, cl, up, s.kh, w.above, w.lines_above);
  const BlockPartList down = clip_parts_below(in.points, blocks, cl, s.rwl_depth, 0);
  if (!down.empty()) weigh_block_parts(in.points, cl, down, s.kh, w.below, w.lines_below);
  const BlockPartList buoy = clip_parts_below(in.points, blocks, cl, s.rwl_depth, 1);
  if (!buoy.empty()) weigh_block_parts(in.points, cl, buoy, s.kh, w.buoyancy, w.lines_buoyancy);
  const double z = frame::depth_below_datum(in.points.y[cl.point]);
  // Depths grow downwards, so z > rwl_depth means that the check point lies below the residual
  // water level. At or above it w.zn keeps its initial state.
  if (z > s.rwl_depth) set_zn_sui(s, w.zn, z);
  if (s.apparent_method == 3 && s.hydro_switch == 1 && z > s.lwl_depth) {
    w.dosui.flag = 1;
    set_dosui(s, w.dosui, z);
  }
}

}  // namespace

double truncated_factor(double ratio) { return std::floor(1000.0 * ratio + 1e-9) / 1000.0; }

SafetyFactors safety_factors(int case_, double mu, const SumTable& t) {
  SafetyFactors f;
  f.req_slide = case_ == 0 ? 1.2 : 1.0;
  f.req_over = case_ == 0 ? 1.2 : 1.1;
  if (mu <= 0.0) {
    frame::fail(platform::c_format("(ERROR)-静止摩擦係数が入力されていません  %f", mu));
  }
  f.mu = mu;
  f.sum_v = t.sum_v;
  f.sum_h = t.sum_h;
  f.sum_mr = t.sum_mr;
  f.sum_mo = t.sum_mo;
  // A check whose driving total is zero or acts landward does not govern: nothing pushes
  // the blocks seaward over the level. It shows the factor of a zero total, the same on
  // both sides of zero, and a factor that grows past it as the total falls to zero joins
  // it there, so that the printed factor moves continuously through zero.
  auto factor = [](double resisting, double driving) {
    if (!drives_seaward(driving)) return no_driving_factor;
    // The order of the arguments matters: std::min returns its first argument when that is NaN, so
    // an undefined ratio reaches finite_or_fail and is not hidden by the cap.
    return std::min(truncated_factor(resisting / driving), no_driving_factor);
  };
  f.fs_slide = factor(t.sum_v * mu, t.sum_h);
  f.fs_over = factor(t.sum_mr, t.sum_mo);
  finite_or_fail(f.fs_slide, "滑動の安全率");
  finite_or_fail(f.fs_over, "転倒の安全率");
  // The verdict is 1 for passed and 2 for failed and uses the cut factor: 1.1999 becomes 1.199 and
  // fails against 1.2, in agreement with the stored value.
  f.verdict_slide = f.fs_slide < f.req_slide ? 2 : 1;
  f.verdict_over = f.fs_over < f.req_over ? 2 : 1;
  return f;
}

// In a category row the even slots hold the values as summed and the odd slot after each holds the
// value times b. Vertical categories fill slots 0, 1, 4 and 5, horizontal ones 2, 3, 6 and 7, and
// the others stay zero. Totals and categories are rounded separately, so scaled categories need
// not add up exactly to the scaled total.
PileLoads pile_loads(double b, const SumTable& t) {
  PileLoads k;
  k.b = b;
  k.sum_v = t.sum_v;
  k.sum_h = t.sum_h;
  k.sum_mr = t.sum_mr;
  k.sum_mo = t.sum_mo;
  for (int c = 0; c < load_categories; ++c) {
    auto& row = k.cat[c];
    row = {};
    if (vertical_category(c)) {
      row[0] = t.force[c];
      row[4] = t.moment[c];
    } else {
      row[2] = t.force[c];
      row[6] = t.moment[c];
    }
  }
  k.sum_v_b = r3(b * k.sum_v);
  k.sum_h_b = r3(b * k.sum_h);
  k.sum_mr_b = r3(b * k.sum_mr);
  k.sum_mo_b = r3(b * k.sum_mo);
  for (int c = 0; c < load_categories; ++c) {
    auto& row = k.cat[c];
    if (vertical_category(c)) {
      row[1] = r3(b * row[0]);
      row[5] = r3(b * row[4]);
    } else {
      row[3] = r3(b * row[2]);
      row[7] = r3(b * row[6]);
    }
  }
  return k;
}

// The weights do not depend on the case and are worked out once between the two loops; the second
// loop needs them together with the resultants of the first.
LevelResult compute_level(GoganInput& in, int m) {
  LevelResult lv;
  const int last = static_cast<int>(in.checks.size()) - 1;
  const CheckLevel& cl = in.checks[m];
  for (int c = 0; c < 2; ++c) {
    lv.profile[c] = build_check_profile(in, c, m, last);
    lv.jk_doa[c] = level_resultants(in.points, lv.profile[c], in.points.y[cl.action_points.back()],
                                    cl.point);
  }
  weigh_level(in, m, lv.w);
  for (int c = 0; c < 2; ++c) {
    set_trai_t(in, c, m, false, lv.jk_doa[c], {lv.w.above, lv.w.below, lv.w.buoyancy}, lv.w.zn,
               lv.w.dosui, lv.trai[c], 0.0);
    lv.anznrt[c] = safety_factors(c, cl.mu, lv.trai[c]);
  }
  return lv;
}

// The soil angles are set before any profile is built, because the profiles are derived from this
// soil table. The last check level gets no safety factors here: its sums wait for the reactions
// that finish_deck receives.
void compute_levels_and_deck(RunResult& run) {
  GoganInput& in = run.in;
  const Settings& s = in.s;
  in.soil.delta = 15.0;
  in.soil.beta = 0.0;
  const int n = static_cast<int>(in.checks.size());
  if (n > max_check_levels) {
    frame::fail(platform::c_format("(ERROR)-検討点の数(%d)が上限(%d)を超えています.", n,
                                   max_check_levels));
  }
  const int last = n - 1;
  run.levels.clear();
  for (int m = 0; m < last; ++m) run.levels.push_back(compute_level(in, m));

  DeckResult& dk = run.deck;
  const CheckLevel& cl = in.checks[last];
  for (int c = 0; c < 2; ++c) {
    dk.active[c] = build_check_profile(in, c, last, last);
    // The passive side starts from the bare soil table instead of build_check_profile, with q set
    // to zero and delta given the opposite sign to the active side.
    EarthPressureProfile base = profile_from_soil(in.soil);
    base.level = last;
    EarthPressureProfile passive;
    insert_level(true, base, passive, s.rwl_depth);
    passive.q = 0.0;
    passive.case_ = c;
    const double d = frame::depth_below_datum(in.points.y[cl.point]);
    if (std::fabs(d - s.deck_bottom_depth) > 0.0001) {
      frame::fail("(ERROR)-最終検討点の高さは、棚底面高と同一高さに設定してください.");
    }
    EarthPressureProfile split;
    // The deck-bottom depth is inserted into the profile before the cut at that depth. On a return
    // of 0 the split result is left aside and passive is cut as it is.
    if (insert_level(false, passive, split, d) != 0) passive = std::move(split);
    dk.passive[c] = cut_profile_at_depth(passive, d);
    dk.passive[c].delta = -15.0;
    dk.passive[c].beta = 0.0;
    passive_intensities(s, dk.passive[c]);
  }
  for (int c = 0; c < 2; ++c) {
    dk.doa0[c] = balance_depth(dk.active[c], dk.passive[c]);
    // Both cases must pass this check before the resultants of either are formed from the balance
    // depths.
    require_balance(dk.doa0[c], c);
  }
  for (int c = 0; c < 2; ++c) {
    dk.k_doa[c] = deck_resultants(s, in.points, dk.active[c], dk.passive[c], dk.doa0[c], cl.point);
  }
  weigh_level(in, last, dk.w);
}

// Needs the resultants and weights left in run.deck by compute_levels_and_deck. The pile loads
// come last, as they scale the sums that already include the reaction.
void finish_deck(RunResult& run, const std::array<double, 2>& reactions) {
  DeckResult& dk = run.deck;
  const int last = static_cast<int>(run.in.checks.size()) - 1;
  dk.reaction = reactions;
  for (int c = 0; c < 2; ++c) {
    set_trai_t(run.in, c, last, true, dk.k_doa[c], {dk.w.above, dk.w.below, dk.w.buoyancy},
               dk.w.zn, dk.w.dosui, dk.trai[c], reactions[c]);
    dk.kui_f[c] = pile_loads(run.in.s.pile_spacing, dk.trai[c]);
  }
}

// Takes the first number of each of two data lines, the ordinary case first; anything after it on
// the line is ignored.
std::array<double, 2> read_yit_han_dat(const fs::path& path) {
  auto lines = frame::read_chain_lines(path, yit_han_file);
  if (!lines) frame::fail("(ERROR)-作用力の合計表ファイル(YIT_HAN.DAT)がオープンできません.");
  DataLines in(std::move(*lines), yit_han_file);
  std::array<double, 2> r{};
  for (double& v : r) {
    frame::TokenLine line = in.require();
    const std::string tok = line.next_token();
    if (tok.empty()) frame::fail(frame::truncated_file_text(yit_han_file));
    v = line.real_of(tok);
  }
  return r;
}

std::vector<std::string> format_kajyuu_dat(const RunResult& run) {
  // The seventh entry has to agree with the number of rows written below: 2 for the totals alone,
  // or 22 for the totals plus two rows for each of ten load categories. A change to
  // load_categories would need this text changed as well.
  std::vector<std::string> out{"$", "2", "$", "0  0", "1  0", "$",
                               run.in.s.joint_method == 1 ? "2" : "22", "$"};
  auto row = [&](int c, double v, double h, double mr, double mo) {
    for (double x : {v, h, mr, mo}) finite_or_fail(x, "杭に受け渡す荷重");
    out.push_back(platform::c_format("%d  %f  %f  %f  %f", c, v, h, mr, mo));
  };
  for (int c = 0; c < 2; ++c) {
    const PileLoads& k = run.deck.kui_f[c];
    row(c, k.sum_v_b, k.sum_h_b, k.sum_mr_b, k.sum_mo_b);
  }
  if (run.in.s.joint_method != 1) {
    for (int k = 0; k < load_categories; ++k) {
      for (int c = 0; c < 2; ++c) {
        const auto& r = run.deck.kui_f[c].cat[k];
        row(c, r[1], r[3], r[5], r[7]);
      }
    }
  }
  return out;
}

int run_revetment_in(const fs::path& folder) {
  // The outputs of an earlier run go before anything is read: a run that stops leaves
  // none of them to be taken for its own.
  frame::remove_earlier_outputs(folder, {kajyuu_file, gogan_sik_file});
  frame::read_cal_data(frame::run_info(), folder);
  frame::stamp_run_time();
  RunResult run;
  const auto cal = platform::find_nocase(folder, gogan_cal_file);
  if (!cal) frame::fail("(ERROR)-護岸計算用ファイル(GOGAN.CAL)がオープンできません.");
  run.in = read_gogan_cal_file(*cal);
  // Runs before YIT_HAN.DAT is looked for, so an error in the input is reported ahead of a missing
  // reaction file.
  compute_levels_and_deck(run);
  const auto yit = platform::find_nocase(folder, yit_han_file);
  if (!yit) frame::fail("(ERROR)-作用力の合計表ファイル(YIT_HAN.DAT)がオープンできません.");
  finish_deck(run, read_yit_han_dat(*yit));

  platform::TextWriter kajyuu;
  for (const auto& l : format_kajyuu_dat(run)) kajyuu.line(l);
  if (!kajyuu.write(platform::resolve_nocase(folder, kajyuu_file))) {
    frame::fail("(ERROR)-荷重用ファイル(KAJYUU.DAT)がオープンできません.");
  }
  platform::TextWriter sik;
  for (const auto& l : format_gogan_sik(run)) sik.line(l);
  if (!sik.write(platform::resolve_nocase(folder, gogan_sik_file))) {
    frame::fail("(ERROR)-護岸報告書用ファイル(GOGAN.SIK)がオープンできません.");
  }
  // The run information is written last, after both result files have been written.
  if (frame::write_cal_data(frame::run_info(), folder) != 0) {
    frame::fail("(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が書き込めません.");
  }
  return 0;
}

// Works on the current directory, so the caller has to set it beforehand.
int run_revetment_calc() { return run_revetment_in("."); }

}  // namespace krq::stability
