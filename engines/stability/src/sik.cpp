// GOGAN.SIK: the report data of the stability engine, read by position, so the number of
// lines, the values per line and their order are the format.
#include <cmath>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/stability/job.hpp"
#include "krq/stability/sum_table.hpp"

namespace krq::stability {

namespace {

// Used here for the arms and moments of the external forces; the engine's other values go out as
// they were computed.
double r3(double x) { return frame::round_decimal(x, 3.0); }
// The same conversion turns a point's y into a depth in level_resultants; here it takes the
// engine's depths back to levels for the report.
double lvl(double depth) { return frame::depth_below_datum(depth); }

// Collects the report in memory. The writers below append to one Sik in file order, and a value
// that is not finite stops the run with the name of the section being written.
class Sik {
 public:
  std::vector<std::string> lines;
  // A line of reals (and ints given as reals are not allowed: ints go through text()).
  void add(const std::string& utf8) { lines.push_back(utf8); }
  // All arguments are checked before the line is formatted. Each must have the type its conversion
  // expects, which is why callers cast container sizes to int for %d.
  template <class... A>
  void f(const char* fmt, A... args) {
    (check(args), ...);
    lines.push_back(platform::c_format(fmt, args...));
  }
  // The name stays in force until the next call, so each writer sets it before its first value;
  // otherwise a failure would be reported under the preceding section.
  void section(const std::string& s) { section_ = s; }
  // For lines put together piece by piece: they go through add(), which checks nothing, so the
  // check has to happen here.
  std::string real(double v) {
    check(v);
    return platform::c_format("%f", v);
  }

 private:
  std::string section_;
  template <class T>
  void check(T v) {
    // Integers compile to an empty check; for reals, NaN and both infinities are refused, since
    // the reader could not take their printed form as a number.
    if constexpr (std::is_floating_point_v<T>) {
      if (!std::isfinite(v)) {
        frame::fail("(ERROR)-護岸報告書用ファイル(GOGAN.SIK)の" + section_ + "に数値にならない値があります.");
      }
    }
  }
};

// Names are held in CP932 while the report lines are built in UTF-8. An empty name gets a
// placeholder so that its place in the format stays filled.
std::string name_or_undefined(const std::string& cp932) {
  return cp932.empty() ? std::string("未定義") : platform::to_utf8(cp932);
}

// Writes every force list for each check level, with arms and moments taken about that level's own
// point. A force v = 10 at x = 5 seen from a point at x = 2 gives arm 3 and moment 30.
void write_gai_xy(Sik& o, const GoganInput& in, int level) {
  o.section("gai_xy.h");
  const int pt = in.checks[level].point;
  const double xc = in.points.x[pt], yc = in.points.y[pt];
  o.add("$gai_xy.h  外力");
  for (const auto& list : in.forces) {
    o.f("%d", static_cast<int>(list.size()));
    for (const auto& e : list) {
      o.add(name_or_undefined(e.name));
      // The moment is rounded from the exact arm, not from the printed one: arm 1.2344 with v =
      // 100 prints 1.234 and 123.440, not 123.400.
      o.f("%f %f %f %f %f %f %f %f", e.v, e.h, e.x, e.y, r3(e.x - xc), r3(e.y - yc),
          r3((e.x - xc) * e.v), r3((e.y - yc) * e.h));
    }
  }
}

// Writes two lines per row and neither count nor totals, so that write_jijyu_h can place two
// tables under one header.
void write_jijyu_rows(Sik& o, const WeightTable& t) {
  for (const auto& r : t.rows) {
    o.f("%d %d %f %f %f %f", r.mark, r.shape, r.b, r.h, r.gamma, r.w);
    o.f("%f %f %f %f %f", r.arm_x, r.w_arm, r.hforce, r.arm_y, r.h_arm);
  }
}

// Presents both tables as one: a joint count, the rows of a before those of b, and added totals.
void write_jijyu_h(Sik& o, const WeightTable& a, const WeightTable& b, const std::string& title) {
  o.section("jijyu.h");
  o.add("$jijyu.h   " + title);
  const int n = static_cast<int>(a.rows.size() + b.rows.size());
  // The header has room for one coefficient: that of b if it has rows, else that of a, else zero.
  const double kh = !b.rows.empty() ? b.kh : (!a.rows.empty() ? a.kh : 0.0);
  o.f("%d  %f", n, kh);
  write_jijyu_rows(o, a);
  write_jijyu_rows(o, b);
  // An empty table ends after its count line, so the count tells the reader whether totals follow.
  if (n > 0) {
    o.f("%f %f %f %f", a.sum_w + b.sum_w, a.sum_h + b.sum_h, a.sum_w_arm + b.sum_w_arm,
        a.sum_h_arm + b.sum_h_arm);
  }
}

void write_jijyu_h_float(Sik& o, const WeightTable& a, const std::string& title) {
  o.section("jijyu.h");
  o.add("$jijyu.h   " + title);
  const int n = static_cast<int>(a.rows.size());
  o.f("%d  %f", n, n > 0 ? a.kh : 0.0);
  write_jijyu_rows(o, a);
  if (n > 0) o.f("%f %f %f %f", a.sum_w, a.sum_h, a.sum_w_arm, a.sum_h_arm);
}

// The count decides the length: 0 ends after the count, 1 gives two pressure points and one force,
// 2 gives three points and two forces.
void write_zan_sui_t_h(Sik& o, const ResidualWater& w) {
  o.section("zan_sui_t.h");
  o.add("$zan_sui_t.h       残留水圧によるモーメント");
  o.f("%d", w.count);
  if (w.count <= 0) return;
  o.f("%f %f", w.rwl_level, 0.0);
  o.f("%f %f", w.foot_level, w.p1);
  if (w.count == 2) o.f("%f %f", w.check_level, w.p2);
  // Index 0 is the triangle and index 1 the rectangle, in step with force, arm and moment. The
  // arrays hold two entries, so count must not exceed 2.
  const double h[2] = {w.h1, w.h2};
  const double height[2] = {w.tri_height, w.rect_height};
  for (int i = 0; i < w.count; ++i) {
    o.f("%f %f %f %f %f", h[i], height[i], w.force[i], w.arm[i], w.moment[i]);
  }
  o.f("%f %f", w.sum_p, w.sum_m);
}

void write_dosui_h(Sik& o, const Hydrodynamic& d) {
  o.section("dosui.h");
  o.add("$dosui.h  動水圧");
  o.f("%d %d %f", d.flag, d.upper, lvl(d.start_depth));
  o.f("%f %f %f %f", d.P, d.a, d.M, d.p);
  o.f("%f %f %f %f", d.P2, d.a2, d.M2, d.p2);
}

// Each row takes eight lines whatever its kind, so values that do not apply to a kind still hold
// their places.
void write_doatsu_h(Sik& o, const EarthPressureProfile& pr, const std::string& title) {
  o.section("doatsu.h");
  o.add("$ doatsu.h   " + title);
  o.f("%d %d %f %f %d", pr.count(), pr.index[1], pr.delta, pr.beta, pr.zero_count);
  for (const auto& r : pr.rows) {
    o.f("%d %f %f %f %f", r.kind, r.kh[0], r.kh[1], lvl(r.top), lvl(r.bottom));
    o.f("%f %f %f %f %f", r.thickness, pr.q, pr.q, r.aux[0], r.aux[1]);
    // The running sum sv starts from the surcharge q, so taking q off leaves the soil's share:
    // with q = 10 and 2 m at 18, sv is 10 and 46 and the line shows 0 and 36.
    o.f("%f %f %f %f %f %f", r.sv[0] - pr.q, r.sv[1] - pr.q, r.gamma_sat, r.gamma_t, r.gamma_sub,
        r.gamma);
    o.f("%f %f %f %f %f %f", r.phi, r.theta, r.c0, r.k, r.c[0], r.c[1]);
    o.f("%f %f %f %f %f %f", r.kcos[0], r.kcos[1], r.theta_k[0], r.theta_k[1], r.f1[0], r.f1[1]);
    o.f("%f %f %f %f %f %f %f %f", r.f2[0], r.f2[1], r.p[0], r.p[1], r.water[0], r.water[1],
        r.zeta[0], r.zeta[1]);
    o.f("%f %f %f", r.sums[0], r.sums[1], r.sums[2]);
    o.f("%d %lf", r.zero_mark, lvl(r.zero_depth));
  }
}

// Two lines per piece in the order the resultants were built, then the sums that total() formed
// from the rounded pieces.
void write_doahvm_h(Sik& o, const EarthPressureResultants& r, const std::string& title) {
  o.section("doahvm.h");
  o.add("$doahvm.h  " + title);
  o.f("%d", static_cast<int>(r.pieces.size()));
  if (r.pieces.empty()) return;
  for (const auto& k : r.pieces) {
    o.f("%f %f %f %f %f %f", k.p, k.h, k.P, k.cosf, k.ph, k.y);
    o.f("%f %f %f %f %f %f", k.ph_y, k.sinf, k.pv, k.x, k.pv_x, k.tanf);
  }
  o.f("%f %f %f %f", r.sum_ph, r.sum_ph_y, r.sum_pv, r.sum_pv_x);
}

// Needs a balance that was found, as require_balance checks: with number 0 the interval indices
// below would be negative. The flag tells the reader which of the layouts follows.
void write_p_ksktm_h(Sik& o, const BalanceDepth& d, const std::string& title) {
  o.section("p_ksktm.h");
  o.add("$p_ksktm.h   " + title);
  o.f("%d %f", d.flag, lvl(d.depth()));
  const int k = d.number;
  const auto& iv = d.intervals;
  // Balance at the very top of the first interval: there is no interval above, so the level
  // appears twice, with the intensities kept from just above it.
  if (d.flag == 1 && k == 1) {
    o.f("%f %f %f %f %f %f", lvl(iv[0].top), lvl(iv[0].top), d.above_active, iv[0].a_top,
        d.above_passive, iv[0].p_top);
  } else if (d.flag == 1 && k > 1) {
    // Balance at a boundary where the intensities jump: with k = 3 the line sets the bottom of
    // iv[1] against the top of iv[2].
    const auto& a = iv[k - 2];
    const auto& b = iv[k - 1];
    o.f("%f %f %f %f %f %f", lvl(a.bottom), lvl(b.top), a.a_bottom, b.a_top, a.p_bottom, b.p_top);
  } else {
    // Balance inside the interval, given by both its ends. Active 10 to 20 and passive 0 to 40
    // over 2 m have gradients 5 and 20, so they meet 10 / 15 = 0.667 below the top.
    const auto& a = iv[k - 1];
    o.f("%f %f %f %f %f %f", lvl(a.top), lvl(a.bottom), a.a_top, a.a_bottom, a.p_top, a.p_bottom);
  }
}

void write_syrkn_gki_h(Sik& o, const SumTable& t, const std::string& title) {
  o.section("syrkn_gki.h");
  o.add("$syrkn_gki.h   " + title);
  o.f("%d", static_cast<int>(t.rows.size()));
  if (t.rows.empty()) return;
  // A cell that does not apply is written as a token that no number takes: its reader
  // knows it by its place, and every value, of any size and sign, reads back as itself.
  for (const auto& r : t.rows) {
    std::string line = name_or_undefined(r.name);
    for (const auto& cell : {r.v, r.h, r.mr, r.mo}) {
      line += ' ';
      line += cell ? o.real(*cell) : std::string(empty_cell_token);
    }
    o.add(line);
  }
  o.f("%f %f %f %f", t.sum_v, t.sum_h, t.sum_mr, t.sum_mo);
}

// A factor that became infinite, as from a division by zero, does not reach the file: f() stops on
// it.
void write_katu_tn_h(Sik& o, const SafetyFactors& a, const std::string& title) {
  o.section("katu_tn.h");
  o.add("$katu_tn.h  " + title);
  o.f("%f %f %f %f %f %d", a.mu, a.sum_v, a.sum_h, a.fs_slide, a.req_slide, a.verdict_slide);
  o.f("%f %f %f %f %d", a.sum_mr, a.sum_mo, a.fs_over, a.req_over, a.verdict_over);
}

void write_kui_mov_vh_h(Sik& o, const PileLoads& k) {
  o.section("kui_mov_vh.h");
  o.add("$kui_mov_vh.h  杭に受け渡す荷重");
  o.f("%f %f %f %f %f", k.b, k.sum_v, k.sum_v_b, k.sum_h, k.sum_h_b);
  o.f("%f %f %f %f", k.sum_mr, k.sum_mr_b, k.sum_mo, k.sum_mo_b);
}

// Lines above and below share one count; the buoyancy lines have their own header and count. Both
// blocks appear even when empty.
void write_bnkt(Sik& o, const BlockWeights& w) {
  o.section("bnkt_zhy.h");
  o.add("$bnkt_zhy.h  関連ﾌﾞﾛｯｸ分割線");
  o.f("%d", static_cast<int>(w.lines_above.size() + w.lines_below.size()));
  for (const auto* list : {&w.lines_above, &w.lines_below}) {
    for (const auto& l : *list) o.f("%f %f %f %f", l.x1, l.y1, l.x2, l.y2);
  }
  o.add("$bnkt_zhy.h  浮力部分分割線");
  o.f("%d", static_cast<int>(w.lines_buoyancy.size()));
  for (const auto& l : w.lines_buoyancy) o.f("%f %f %f %f", l.x1, l.y1, l.x2, l.y2);
}

}  // namespace

// Writes settings, points and blocks, then one group of tables per superstructure level, then the
// deck. Needs at least one check level, one point, and a result in run.levels for each check but
// the last.
std::vector<std::string> format_gogan_sik(const RunResult& run) {
  const GoganInput& in = run.in;
  const Settings& s = in.s;
  Sik o;
  o.section("header");
  // The last check belongs to the deck: with three checks L is 2, levels 0 and 1 come from
  // run.levels and check 2 from run.deck.
  const int L = static_cast<int>(in.checks.size()) - 1;
  // The 15.0 is part of the format string, so no setting changes it.
  o.f("%d %d %d %d 15.0 %lf %lf %d %d %d %d %d", s.rounding_mode, s.case_range, s.apparent_method,
      s.pressure_formula, cohesive_lower_factor, s.gamma_w, s.pile_method, s.hydro_switch,
      s.cohesive_normal_method, s.clay_check_upper, s.clay_check_deep);
  o.f("%lf %lf %lf %lf %lf %lf %lf", s.kh, s.apparent_k, s.ground_top_level, lvl(s.hwl_depth),
      lvl(s.lwl_depth), lvl(s.rwl_depth), s.seabed_level);
  o.f("%d %lf %lf %lf", s.rwl_seismic, lvl(s.seabed10_depth), s.default_angle[0], s.default_angle[1]);
  // The header has five places for x and for y whatever the number of levels, so the arrays must
  // hold at least five entries.
  double hx[max_check_levels], hy[max_check_levels];
  for (int t = 0; t < max_check_levels; ++t) {
    // Levels beyond the last are those of point 0, as a cleared table gives.
    const int pt = t < static_cast<int>(in.checks.size()) ? in.checks[t].point : 0;
    hx[t] = in.points.x[pt];
    hy[t] = in.points.y[pt];
  }
  o.f("%lf %lf %lf %lf %lf", hx[0], hx[1], hx[2], hx[3], hx[4]);
  o.f("%lf %lf %lf %lf %lf %d", hy[0], hy[1], hy[2], hy[3], hy[4], L);

  o.section("zhy.h");
  o.add("$ 上部工構成座標数・構成ﾌﾞﾛｯｸ数");
  o.f("%d %d", in.points.count(), static_cast<int>(in.blocks.size()));
  o.add("$zhy.h\t上部工構成座標");
  for (int i = 0; i < in.points.count(); ++i) o.f("%lf %lf", in.points.x[i], in.points.y[i]);
  o.section("brknaw.h");
  o.add("$brknaw.h\t上部工構成ﾌﾞﾛｯｸ");
  for (const auto& b : in.blocks) {
    o.f("%d", static_cast<int>(b.outline.size()));
    // Every number is followed by a blank, the last one too.
    std::string ring;
    for (int v : b.outline) ring += platform::c_format("%d ", v);
    o.add(ring);
    o.f("%lf %lf", b.label_x, b.label_y);
  }

  // A range of 2 writes both cases; any other value writes index 0 alone. Index 1 is the case for
  // which passive_intensities applies the seismic terms.
  const int cases = s.case_range == 2 ? 2 : 1;
  for (int t = 0; t < L; ++t) {
    const LevelResult& lv = run.levels[t];
    write_gai_xy(o, in, t);
    write_jijyu_h(o, lv.w.above, lv.w.below, "上部構造の自重v,h,vx,hy");
    write_jijyu_h_float(o, lv.w.buoyancy, "浮力v,vx");
    write_zan_sui_t_h(o, lv.w.zn);
    write_dosui_h(o, lv.w.dosui);
    // The tables above do not depend on the case and are written once per level; those in this
    // loop repeat for each case.
    for (int c = 0; c < cases; ++c) {
      const std::string word = case_word(c);
      write_doatsu_h(o, lv.profile[c], "上部構造の土圧" + word);
      write_doahvm_h(o, lv.jk_doa[c], "上部構造の土圧土圧のpa,ph,pv,phy,pvx" + word);
      write_syrkn_gki_h(o, lv.trai[c], "作用力の合計" + word);
      write_katu_tn_h(o, lv.anznrt[c], "滑動と転倒の安全率" + word);
    }
    write_bnkt(o, lv.w);
  }
  const DeckResult& dk = run.deck;
  // From here the order follows that of a level, but with active and passive profiles, the balance
  // depth, and pile loads in place of the safety factors.
  write_gai_xy(o, in, L);
  write_jijyu_h(o, dk.w.above, dk.w.below, "棚全体の自重v,h,vx,hy");
  write_jijyu_h_float(o, dk.w.buoyancy, "棚全体の浮力v,vx");
  write_zan_sui_t_h(o, dk.w.zn);
  write_dosui_h(o, dk.w.dosui);
  for (int c = 0; c < cases; ++c) {
    const std::string word = case_word(c);
    write_doatsu_h(o, dk.active[c], "棚全体の主動土圧" + word);
    write_doatsu_h(o, dk.passive[c], "棚全体の受動土圧" + word);
    write_p_ksktm_h(o, dk.doa0[c], "主動，受動土圧の釣り合い深さ" + word);
    write_doahvm_h(o, dk.k_doa[c], "棚全体の土圧土圧のpa,ph,pv,phy,pvx" + word);
    write_syrkn_gki_h(o, dk.trai[c], "作用力の合計" + word);
    write_kui_mov_vh_h(o, dk.kui_f[c]);
  }
  write_bnkt(o, dk.w);
  return o.lines;
}

}  // namespace krq::stability
