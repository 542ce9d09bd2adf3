/*
 * Turns a computed pile_run into two text listings and puts such text on disk. format_report_data
 * opens with the text of format_gaibu and appends its sections in a fixed order to one Out buffer,
 * while format_result_summary builds a shorter listing on its own. Both only read the run, and
 * rows carry bare numbers, so the order and count of fields are the format. The method setting
 * decides the source of pile forces: group and row results for the displacement methods, the vi
 * and hi tables for the design standard. write_exchange_file then checks the finished text,
 * converts it and saves it.
 */
#include "krq/pile_reaction/writers.hpp"

#include <cctype>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pile_reaction {

namespace {

double r(double v, int n) { return frame::round_decimal(v, n); }
// Depths go through this conversion when printed, while thicknesses and lengths go out as stored.
// A new column must be sorted into one kind or the other.
double dbd(double z) { return frame::depth_below_datum(z); }

class Out {
 public:
  // The attribute lets the compiler check arguments against the format. Its positions are 2 and 3
  // because the hidden this pointer counts as the first parameter.
  void operator()(const char* fmt, ...) __attribute__((format(printf, 2, 3))) {
    va_list a;
    va_start(a, fmt);
    va_list b;
    // The first vsnprintf uses up its argument list, so the copy for a possible second pass has to
    // be taken before it.
    va_copy(b, a);
    // Nearly every line fits the buffer: one formatting instead of a measuring and a second.
    char buf[512];
    const int n = std::vsnprintf(buf, sizeof buf, fmt, a);
    va_end(a);
    // The returned length leaves out the terminator, so 511 characters still fit the buffer and
    // 512 take the second pass. A negative result, a formatting error, appends nothing.
    if (n >= 0 && static_cast<std::size_t>(n) < sizeof buf) {
      text_.append(buf, static_cast<std::size_t>(n));
    } else if (n >= 0) {
      // One extra character gives vsnprintf room for its terminator, and pop_back removes it again
      // so that no zero byte ends up inside the listing.
      std::string s(static_cast<std::size_t>(n) + 1, '\0');
      std::vsnprintf(s.data(), s.size(), fmt, b);
      s.pop_back();
      text_ += s;
    }
    va_end(b);
  }
  // Appends finished text without formatting it, so a percent sign in it stays as it is.
  void raw(const std::string& s) { text_ += s; }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

const char* kind_name_sik(int kind) { return kind == 1 ? "鋼管杭" : kind == 2 ? "Ｈ形鋼杭" : "指定杭"; }
// Differs from kind_name_sik only in the word for the remaining kinds. The summary uses this one
// and format_gaibu the other, so merging them would change one of the listings.
const char* kind_name_kek(int kind) { return kind == 1 ? "鋼管杭" : kind == 2 ? "Ｈ形鋼杭" : "任意杭"; }

// The position in this table is the component number k in joint_sections, which also picks load
// row 2 + 2k + c. Reordering the captions would label the wrong loads.
const char* const component_captions[10] = {
    "$土圧(水平力)・水圧、矢板反力\n",       "$土圧(鉛直力)、棚重量\n",
    "$上載荷重\n",                           "$地震時慣性力、動水圧\n",
    "$その他の外力(水平力)[偶発荷重]\n",     "$その他の外力(鉛直力)[偶発荷重]\n",
    "$その他の外力(水平力)[変動荷重]\n",     "$その他の外力(鉛直力)[変動荷重]\n",
    "$その他の外力(水平力)[永久荷重]\n",     "$その他の外力(鉛直力)[永久荷重]\n"};

int case_count(const pile_run& run) { return run.in.g.case_switch == 1 ? 1 : 2; }
// Every method other than design_standard counts as a displacement method, the finite and the
// infinite pile alike.
bool displacement(const pile_run& run) { return run.in.g.method != design_standard; }

// Picks the element table that belongs to the method in use. The result is a reference into the
// run, so it is valid only as long as the run is.
const kui_elm& elm_of(const pile_run& run, int c, int p) {
  return displacement(run) ? run.cases[c].group.elm[p] : run.cases[c].elm_corroded[p];
}

int two_sections(const pile_run& run, const pile_row& row) {
  if (run.in.g.method == design_standard) return 0;
  // Thicknesses within 0.0001 count as equal. With one material, 0.012 and 0.012 give 0, while
  // 0.012 and 0.009 give 1; a change of material alone also gives 1.
  return (std::fabs(row.t1 - row.t2) < 0.0001 && row.material1 == row.material2) ? 0 : 1;
}

void section_tables(Out& o, const pile_run& run) {
  const gaibu& g = run.in.g;
  auto upper = [&](const kui_hai& t, const char* caption) {
    // The caption stands inside the loop, so it is repeated before the row of each pile.
    for (const pile_row& row : t.rows) {
      o("%s", caption);
      // Units change only here, in printing: a diameter of 0.8 appears as 800 and an area of 0.02
      // as 200. The last real number is rounded to a whole value but still shows six decimals.
      o("%d %f %f %f %f %f %d\n", two_sections(run, row), row.D * 1000, row.t1 * 1000, row.A1 * 1e4,
        row.I1 * 1e8, r(row.I1 * 200000000 / row.D / 100, 0), row.material1);
    }
  };
  auto lower = [&](const kui_hai& t, const char* caption) {
    for (const pile_row& row : t.rows) {
      o("%s", caption);
      // Same layout as the upper table, but the second field is the joint level instead of the
      // diameter. The divisor is still row.D, as both parts share one diameter.
      o("%d %f %f %f %f %f %d\n", two_sections(run, row), dbd(row.joint_position), row.t2 * 1000,
        row.A2 * 1e4, row.I2 * 1e8, r(row.I2 * 200000000 / row.D / 100, 0), row.material2);
    }
  };
  upper(run.in.nominal, "$ 杭の断面性能[腐食前](鋼管・任意)\n");
  // Corroded tables appear only with a positive corrosion, so a listing holds one, two or, with
  // joined piles, up to four sets of rows.
  if (g.corrosion > 0) upper(run.in.corroded, "$ 杭の断面性能[腐食後](鋼管・任意)\n");
  if (g.joined_piles == 1) {
    lower(run.in.nominal, "$ 連結杭の断面性能[腐食前](鋼管・任意)\n");
    if (g.corrosion > 0) lower(run.in.corroded, "$ 連結杭の断面性能[腐食後](鋼管・任意)\n");
  }
}

void failure_lines(Out& o, const pile_run& run) {
  for (int c = 0; c < case_count(run); ++c) {
    const hokai_prt& h = run.cases[c].prt;
    o("%s", c == 0 ? "$ 崩壊角[常  時]\n" : "$ 崩壊角[地震時]\n");
    o("%d\n", h.segments);
    // Segments are printed from the last stored one to the first, whereas the points below keep
    // their stored order. Only the first two values of a segment are depths and need converting.
    for (int j = h.segments - 1; j >= 0; --j) {
      o("%f %f %f %f %f\n", dbd(h.segment[j][0]), dbd(h.segment[j][1]), h.segment[j][2],
        h.segment[j][3], h.point_value[j]);
    }
    o("%d %d\n", h.points, h.start_selector);
    for (int k = 0; k < h.points; ++k) o("%f %f\n", h.horizontal[k], dbd(h.depth[k]));
  }
}

void pile_constants(Out& o, const pile_run& run) {
  const kui_hai& t = run.in.corroded;
  o("$ 杭の諸定数\n");
  for (int p = 0; p < t.count(); ++p) {
    const pile_row& row = t.rows[p];
    // Reads cases 0 and 1 whatever case_switch says, so the run must hold both. The last value is
    // signed: with the centre at 3.0, a pile at 1.0 gives 2.0 and one at 5.0 gives -2.0.
    o("%f %f %f %f %f %d %f\n", row.L, elm_of(run, 0, p).h, elm_of(run, 1, p).h, row.x, row.batter, 1,
      t.centre - row.x);
  }
  o("%f %f\n", t.x_sum, t.centre);
}

void superstructure(Out& o, const pile_run& run) {
  const pile_input& in = run.in;
  o("$ 上部工構成座標数・構成ﾌﾞﾛｯｸ数\n");
  o("%d %d %d\n", in.points.count(), static_cast<int>(in.blocks.blocks.size()),
    static_cast<int>(in.checks.points.size()));
  o("$zhy.h\t上部工構成座標\n");
  for (int k = 0; k < in.points.count(); ++k) o("%lf %lf\n", in.points.x[k], in.points.y[k]);
  o("$brknaw.h\t上部工構成ﾌﾞﾛｯｸ\n");
  for (const block& b : in.blocks.blocks) {
    // The number of corners goes first because the outline follows as one line of varying length,
    // each index with a space after it.
    o("%d\n", static_cast<int>(b.outline.size()));
    for (int k : b.outline) o("%d ", k);
    o("\n");
    o("%lf %lf\n", b.label_x, b.label_y);
  }
  for (const check_point& c : in.checks.points) o("%d\n", c.point);
}

// The elements from the ground entry down to the depth 1/beta, closed by the line of two
// values the method puts there.
void average_beta_block(Out& o, const kui_elm& e, double last_a, double last_b) {
  o("$ 平均のβ\n");
  int count = 1;
  // Counts on while an element's bottom lies above z_bet. With bottoms at 1.5, 3.0 and 6.0 and
  // z_bet at 4.0, the first two pass and the count ends at 3.
  for (int m = e.ne; m < e.n && e.top[m] + e.L[m] < e.z_bet; ++m) ++count;
  // If no bottom reaches z_bet the loop also steps past the last element and the count is one too
  // high. This brings it back to the elements that exist, or to 0 when there are none from ne on.
  count = std::min(count, e.n - e.ne);
  o("%d\n", count);
  for (int k = 0; k < count; ++k) {
    const int m = e.ne + k;
    const bool last = k == count - 1;
    // The last printed element ends at z_bet, not at its own bottom: with a top of 3.0, a bottom
    // of 6.0 and z_bet at 4.0, its length is printed as 1.0.
    o("%f %f %f %f %f %f\n", dbd(e.top[m]), last ? dbd(e.z_bet) : dbd(e.top[m] + e.L[m]),
      last ? e.z_bet - e.top[m] : e.L[m], e.Kh[m], e.I[m] * 1e8, e.bet[m]);
  }
  o("%f %f\n", last_a, last_b);
}

void embedment_block(Out& o, const kjn_neire& w, double D_nominal) {
  o("%d\n", w.m);
  for (int i = 0; i < w.m; ++i) {
    o("%f %f %f %f %f %f %f\n", dbd(w.top[i]), dbd(w.top[i] + w.len[i]), w.len[i], w.kh[i], w.I[i] * 1e8,
      w.beta[i], w.cum[i]);
  }
  // The nominal diameter comes in as an argument because the callers otherwise work with the
  // corroded piles. The total is printed twice as a length and once as a level.
  o("%f %f %f %f %f %f %f\n", D_nominal * 1000, w.embedded, w.h, frame::reference_level(), w.total,
    w.total, dbd(w.total));
}

void pile_group_sections(Out& o, const pile_run& run, int c) {
  const gaibu& g = run.in.g;
  const kui_hai& t = run.in.corroded;
  const int n = t.count();
  // Index c serves the cases, the load rows and the row results alike, which holds because the
  // first two rows are the load cases themselves; the component rows start at 2.
  const load_row& row = run.loads.rows[c];
  const row_result& res = run.rows[c];
  const bool disp = displacement(run);
  // The field res.e changes its role with the method: for the displacement methods it is the
  // position x_r and eps is the eccentricity, otherwise res.e is the eccentricity itself.
  const double x_r = disp ? res.e : res.x_r;
  const double e = disp ? res.eps : res.e;
  o("$ka_case.h  杭群中心と合力の偏心距離 \n");
  for (int p = 0; p < n; ++p) o("%f\n", t.centre - t.rows[p].x);
  o("%f %f %f %f %f %f %f %f\n", t.centre, row.Mr, row.Mo, row.V, row.H, x_r, e, r(row.V * e, 3));
  const case_data& cd = run.cases[c];
  if (disp) {
    if (g.method == finite_piles) {
      o("$  変形法による杭反力(有限長杭)\n");
      o("$kui_elm.h  L,Kh,β\n");
      for (int p = 0; p < n; ++p) {
        const kui_elm& el = cd.group.elm[p];
        // Pile numbers start at 0 in this caption, while the moment section further down prints p
        // + 1.
        o("$第 %d 列の杭\n", p);
        o("%d\n", el.n);
        for (int m = 0; m < el.n; ++m) o("%f %f %f\n", el.L[m], el.Kh[m], el.bet[m]);
      }
    } else {
      o("$  変形法による杭反力(無限長杭)\n");
      for (int p = 0; p < n; ++p) {
        const kui_elm& el = cd.group.elm[p];
        average_beta_block(o, el, t.rows[p].D * 1000, el.bet_avg);
      }
    }
    o("$K1 K2 K3 K4 Kv\n");
    for (int p = 0; p < n; ++p) {
      const auto& k = cd.group.springs[p];
      // Storage order differs from the caption: entries 2 and 3 go under K1 and K2, entries 0 and
      // 1 under K3 and K4.
      o("%e %e %e %e %e\n", k[2], k[3], k[0], k[1], cd.group.kv[p]);
    }
    o("$  杭反力と杭頭作用力 \n");
    const double moment = run.switches.user_mode() ? r(row.V * res.eps, 3) : row.Mo - row.Mr;
    o("%f %f %f %f %f %f\n", row.H, row.V, moment, res.dx * 100, res.dy * 100, res.alpha);
    for (int p = 0; p < n; ++p) {
      const double th = t.rows[p].batter * deg_to_rad;
      const pile_head& h = res.head[p];
      // Turns the axial and transverse head forces into horizontal and vertical ones. With a
      // batter of 30 degrees, P = 100 and H = 0, this gives 50 and 86.6; a batter of 0 gives back
      // H and P.
      o("%f %f %f %f %f %f %f %f\n", res.dx * 100, (t.rows[p].x * res.alpha + res.dy) * 100,
        h.P * std::sin(th) + h.H * std::cos(th), h.P * std::cos(th) - h.H * std::sin(th), h.M, h.H, h.P,
        h.M);
    }
    o("$最大モーメントと１ｍおきのＭ，Ｓ \n");
    for (int p = 0; p < n; ++p) {
      // Skipped piles leave no line behind, so the number p + 1 printed below is what ties a block
      // to its pile.
      if (t.rows[p].active != 1) continue;
      const pile_head& h = res.head[p];
      const kui_bunpu& f = h.fixed;
      const kui_bunpu& q = h.pinned;
      // Both profiles are walked with the count of the fixed one, so the pinned one must be at
      // least as long. Entries k, k + 1 and k + 2 lie beyond the stations and hold extra results,
      // so f.length needs n + 3 entries.
      const int k = f.n;
      o("%d %d\n", p + 1, k);
      for (int j = 0; j < k; ++j) {
        o("%f %f %f %f %f %f\n", f.length[j], f.y[j] * 100, f.M[j], f.S[j], q.y[j], q.M[j]);
      }
      o("%f %f %f %f\n", f.length[k], f.M[k], q.length[k], q.M[k]);
      o("%f %f %f %f %f\n", f.tht[0], f.y[0] * 100, f.length[k + 1], f.length[k + 2], h.half_length);
      o("%f %f %f\n", h.mmax_fixed, h.mmax_pinned, h.mmax);
    }
    o("$ 根入れ長\n");
    for (int p = 0; p < n; ++p) embedment_block(o, cd.k_nei[p], run.in.nominal.rows[p].D);
    o("$ 継ぎ手位置\n");
    for (int p = 0; p < n; ++p) embedment_block(o, cd.t_nei[p], run.in.nominal.rows[p].D);
    // The displacement methods end here. What follows reads run.vi and run.hi and belongs to the
    // design standard alone.
    return;
  }
  const kjn_vi& vi = run.vi[c];
  const kjn_hi& hi = run.hi[c];
  for (int p = 0; p < n; ++p) {
    average_beta_block(o, cd.elm_corroded[p], t.rows[p].D * 1000, hi.beta[p]);
  }
  o("$kjn_vi.h  %s\n", "設計基準の鉛直杭反力の印刷");
  o("%d  %f %f  %f\n", vi.n, vi.V, vi.e, vi.sum_x2);
  for (int p = 0; p < vi.n; ++p) o("%f %f %f %f %f %f\n", vi.count[p], vi.x[p], vi.x2[p], vi.pm[p], vi.pv[p], vi.P[p]);
  o("$kjn_hi.h  %s\n", "設計基準の水平杭反力とモーメントの印刷");
  o("%d  %f %f\n", hi.n, hi.H, hi.sum_K);
  // The inertia of the first pile's first element is printed for all piles; the test keeps an
  // empty element list from being indexed.
  const double I0 = cd.elm_corroded.empty() ? 0.0 : cd.elm_corroded[0].I[0];
  for (int p = 0; p < hi.n; ++p) {
    o("%f %f %f %f %f %f %f\n", hi.count[p], hi.h[p], hi.beta[p], hi.K[p], hi.Hi[p], hi.M[p], I0 * 1e8);
  }
  o("$ 変位量\n");
  o("%f %f %f\n", hi.H, hi.sum_K, hi.delta);
  o("$ 根入れ長\n");
  for (int p = 0; p < n; ++p) embedment_block(o, cd.k_nei[p], run.in.nominal.rows[p].D);
  o("$ 継ぎ手位置\n");
  for (int p = 0; p < n; ++p) embedment_block(o, cd.t_nei[p], run.in.nominal.rows[p].D);
}

void stress_lines(Out& o, const stress_entry& e) {
  // Stresses are divided by 1000 on output, so 140000 appears as 140. The value sigma_ba appears
  // three times across these lines because the layout has a place for it in each group.
  o("%d %f %f %f %f %f %f %f\n", e.row, e.N, e.M, e.buckling * 100, e.i * 100, e.lambda, e.sigma_ba * 0.001,
    e.sigma_ca * 0.001);
  o("%f %f %f %f\n", e.A * 1e4, e.Z * 1e6, e.sigma_c * 0.001, e.sigma_b * 0.001);
  o("%f %f %f %f %f\n", e.ratio, e.sigma_t * 0.001, e.sigma_ba * 0.001, e.sigma_sum * 0.001, e.sigma_ba * 0.001);
  o(" %f %f %f %f %f %f %f %f %f %f\n", e.grade[0], e.grade[1], e.grade[2], e.grade[3], e.grade[4],
    e.grade[5], e.grade[6], e.grade[7], e.grade[8], e.slope);
  o("%d %f\n", e.reduce, e.alpha);
}

void weight_lines(Out& o, const bearing_record& b, double gamma_w) {
  // A pile without a joint takes one line, a joined pile two part lines and a total, so the joined
  // flag printed earlier tells how many lines to expect.
  if (b.joined == 0) {
    o("%f %f %f %f %f %f\n", b.A1, b.gamma_s, b.L, gamma_w, b.L_sub, b.W);
  } else if (b.X_air < b.L1) {
    // The length in air ends within the upper part: with L1 = 10 and X_air = 4, 6 of the upper
    // part lies in water and the lower part counts with its full length.
    o("%f %f %f %f %f %f\n", b.A1, b.gamma_s, b.L1, gamma_w, b.L1 - b.X_air, b.W1);
    o("%f %f %f %f %f %f\n", b.A2, b.gamma_s, b.L2, gamma_w, b.L2, b.W2);
    o("%f\n", b.W);
  } else {
    // The upper part lies wholly in air, hence its fixed 0.0, and the whole submerged length
    // belongs to the lower part.
    o("%f %f %f %f %f %f\n", b.A1, b.gamma_s, b.L1, gamma_w, 0.0, b.W1);
    o("%f %f %f %f %f %f\n", b.A2, b.gamma_s, b.L2, gamma_w, b.L_sub, b.W2);
    o("%f\n", b.W);
  }
}

void layer_lines(Out& o, const bearing_record& b) {
  const pile_layers& t = b.layers;
  for (int j = 0; j < t.count(); ++j) {
    // A negative friction layer of a coated pile shows the given friction values in place of N and
    // cohesion. The columns stay the same, so their meaning depends on the coated flag in the
    // header line.
    const bool given = b.coated == 1 && t.kind[j] == negative_friction;
    o("%f %f %f %f %f\n", t.len[j], given ? t.taus[j] : t.N[j], b.fs[j], given ? t.tauc[j] : t.cbar[j], b.fc[j]);
  }
  o("%f  %f\n", b.sum_fs, b.sum_fc);
}

double area_field(const bearing_record& b) { return b.pull ? b.A1 : b.A; }

void bearing_sections(Out& o, const pile_run& run) {
  const gaibu& g = run.in.g;
  o("$  支持力に対する検討\n");
  for (int c = 0; c < case_count(run); ++c) {
    o("%s", c == 0 ? "$常時\n" : "$地震時\n");
    for (int p = 0; p < run.cases[c].strs.n(); ++p) {
      const bearing_record& b = run.cases[c].bearing[p];
      if (g.installation == 1) {
        o("$ 打ち込み鋼管杭 \n");
        // The second field is the clay flag for driven piles but nkbr_sri in the other branch, so
        // the heading decides how to take it.
        o("%d %d %d %d %d\n", b.pull, b.tip_clay, b.layers.count(), b.joined, b.coated);
        layer_lines(o, b);
        o("%f %f %f %f %f\n", b.tip1, b.tip2, b.A, b.tip_clay ? b.c_tip_raw : b.N_bar, b.c_tip_raw);
      } else {
        o("$   中堀杭\n");
        o("%d %d %d %d %d\n", b.pull, b.nkbr_sri, b.layers.count(), b.joined, b.coated);
        layer_lines(o, b);
        const double a = area_field(b);
        if (g.installation == 3) {
          o("%f %f %f\n", b.tip1, b.tip2, a);
        } else {
          // The number of values varies with nkbr_sri, which the header line has already given.
          // Installation 3 never gets here and has its own fixed set of three.
          switch (b.nkbr_sri) {
            case 1: o("%f %f %f %f\n", a, b.qd, b.tip1, b.tip2); break;
            case 2:
            case 3: o("%f %f %f\n", a, b.qd, b.tip1); break;
            case 5: o("%f %f %f\n", a, b.qd, b.qd_figure); break;
            default: o("%f %f\n", a, b.qd); break;
          }
        }
      }
      weight_lines(o, b, g.gamma_w);
      o("%f %f %f %f %f %f 0 0\n", b.D, b.U, b.Fs, b.Ru_pre, b.Ra, b.N);
    }
  }
}

void negative_friction_sections(Out& o, const pile_run& run) {
  const gaibu& g = run.in.g;
  o("$ 負の周辺摩擦の検討\n");
  for (int c = 0; c < static_cast<int>(run.loads.cases.size()); ++c) {
    // Cases of kind 1 get no negative friction lines at all. The summary applies the same test,
    // which keeps the two listings in step.
    if (run.loads.cases[c].kind == 1) continue;
    for (int p = 0; p < run.cases[c].strs.n(); ++p) {
      const bearing_record& b = run.cases[c].bearing[p];
      const pile_layers& t = b.layers;
      const int m = t.count();
      const int row = run.cases[c].strs.e[p].row;
      // Prints one layer above the last. Layers that are not negative_friction show zeros as their
      // input values, and the others take the coating's values or the two passed in by the caller.
      auto settling = [&](int j, double uncoated_a, double uncoated_b) {
        double a = 0, bb = 0;
        if (t.kind[j] == negative_friction) {
          a = b.coated == 1 ? t.taus[j] : uncoated_a;
          bb = b.coated == 1 ? t.tauc[j] : uncoated_b;
        }
        o("%f %f %f %f %f\n", t.len[j], a, b.nfs[j], bb, b.nfc[j]);
      };
      const double inner = b.joined ? b.d2 : b.d1;
      if (g.installation == 1) {
        o("$ 打ち込み鋼管杭 \n");
        o("%d %d %d %d %d %d\n", row + 1, b.tip_clay, 0, b.coated, m - 1, b.nf_layers);
        // The last layer is left out of this loop because it is printed by its own rule just
        // below.
        for (int j = 0; j + 1 < m; ++j) settling(j, t.N[j], 2 * b.cbar_raw[j]);
        if (m > 0) {
          const double len = t.len[m - 1], n = t.N[m - 1], cc = b.tip_clay == 1 ? b.tip_value : 0.0;
          o("%f %f %f %f %f\n", len, n, 2 * len * n, cc, len * cc);
        }
        o("%f  %f\n", b.sum_nfs, b.sum_nfc);
        o("%f  %f  %f  %f\n", b.D, inner, b.U, b.A);
        o("%f %f %f %f\n", b.tip1, b.tip2, b.N_bar, b.c_tip_raw);
      } else {
        o("$   中堀杭\n");
        // The clay flag is derived here from the last layer's N being practically zero, not taken
        // from tip_clay as for driven piles.
        const int clay_tip = m > 0 && t.N[m - 1] < 0.0001 ? 1 : 0;
        o("%d %d %d %d %d %d\n", row + 1, clay_tip, b.nkbr_sri, b.coated, m - 1, b.nf_layers);
        for (int j = 0; j + 1 < m; ++j) settling(j, t.N[j], t.cbar[j]);
        if (m > 0) {
          const double len = t.len[m - 1], n = t.N[m - 1], cb = t.cbar[m - 1];
          double fs = 0, fc = 0;
          // The factors depend on installation and friction rule. For len 4, n 25 and cb 50,
          // installation 3 gives 200 and 2000, rule 0 gives 100 and 100, and the remaining rules
          // 200 and 160.
          if (g.installation == 3) {
            fs = 2 * len * n;
            fc = len * cb * 10;
          } else if (g.skin_friction_rule == 0) {
            fs = len * n;
            fc = len * cb * 0.5;
          } else {
            fs = 2 * len * n;
            fc = len * cb * 0.8;
          }
          o("%f %f %f %f %f\n", len, n, r(fs, 2), cb, r(fc, 2));
        }
        o("%f  %f\n", b.sum_nfs, b.sum_nfc);
        o("%f %f %f %f\n", b.D, inner, b.U, area_field(b));
        if (g.installation == 3) {
          o("%f %f\n", b.tip1, b.tip2);
        } else {
          switch (b.nkbr_sri) {
            // Not the same layout as the switch in bearing_sections: the area is already printed,
            // tip2 comes before tip1, and the default prints qd_figure. The two cannot share code
            // as they stand.
            case 1: o("%f %f %f\n", b.qd, b.tip2, b.tip1); break;
            case 2:
            case 3: o("%f %f\n", b.qd, b.tip1); break;
            case 5: o("%f %f\n", b.qd, b.qd_figure); break;
            default: o("%f\n", b.qd_figure); break;
          }
        }
      }
      const neg_f& nf = run.cases[c].negative[p];
      o("%f %f %f\n", b.PNF, nf.Ru_b, nf.Ra);
      o("%f %f %f %f\n", nf.sa_nmm, nf.sa15_nmm, nf.sa15, nf.As);
      o("%f %f\n", nf.R_nf, nf.P_steel);
      o("0.0 0.0 0.0 0.0\n");
    }
  }
}

// The row argument is a load row, not a case, so it also reaches the component rows. Kinds 1 and 2
// are the axial and horizontal force, and other values give the moment.
double component_force(const pile_run& run, int row, int p, int kind) {
  if (!displacement(run)) {
    return kind == 1 ? run.vi[row].P[p] : kind == 2 ? run.hi[row].Hi[p] : run.hi[row].M[p];
  }
  const pile_head& h = run.rows[row].head[p];
  return kind == 1 ? h.P : kind == 2 ? h.H : h.M;
}

void joint_sections(Out& o, const pile_run& run) {
  const gaibu& g = run.in.g;
  const int nc = static_cast<int>(run.loads.cases.size());
  o("$osnk.h  押し抜きせん断力など\n");
  o("%d\n", nc);
  if (g.joint_method == 1) {
    for (int c = 0; c < nc; ++c) {
      o("$ケース番号  %d\n", c);
      o("%d\n", c);
      for (const kui_tou& k : run.cases[c].joint) {
        o("%d %d\n", k.kind, k.edge_flag);
        o("%f %f %f\n", k.sigma_c, k.sigma_h, k.sigma_ca);
        // Kinds 1 and 2 put their results into different columns, with a fixed zero in the unused
        // one, and swap the order of h and b. Other kinds print zeros so that each joint still
        // takes five lines.
        if (k.kind == 1) {
          o("%f 0.0 %f %f %f\n", k.tau, k.tau_h, k.tau_a, k.tau_a);
          o("%f 0.0 %f %f\n", k.N_abs, k.S_abs, k.M_abs);
          o("%f %f %f %f 0.0\n", k.L, k.D, k.h, k.b);
        } else if (k.kind == 2) {
          o("0.0 %f %f %f %f\n", k.tau, k.tau_h, k.tau_a, k.tau_a);
          o("0.0 %f %f %f\n", k.N_abs, k.S_abs, k.M_abs);
          o("%f %f 0.0 %f %f\n", k.L, k.D, k.b, k.h);
        } else {
          o("0.0 0.0 0.0 0.0 0.0\n");
          o("0.0 0.0 0.0 0.0\n");
          o("0.0 0.0 0.0 0.0 0.0\n");
        }
      }
    }
    return;
  }
  const limit_state_coefficients& lc = run.in.limit;
  for (const pile_row& row : run.in.nominal.rows) {
    o("%lf %lf %lf %lf %lf %lf\n", row.D, row.embed_l, row.push_h, row.pw, row.pull_h, row.pw2);
  }
  o("%d %d %d %d\n", lc.checks[0], lc.checks[1], lc.checks[2], lc.checks[3]);
  o("%lf %lf %lf %lf\n", lc.gamma_b[0], lc.gamma_b[1], lc.gamma_b[2], lc.gamma_b[3]);
  o("%lf\n", lc.gamma_m);
  for (int c = 0; c < nc; ++c) {
    o("$ケース番号  %d\n", c);
    o("%lf\n", lc.gamma_i[c == 0 ? 0 : 1]);
    o("$荷重ケース毎の荷重 V H MR MD\n");
    for (int k = 0; k < 10; ++k) {
      // Rows 0 and 1 are the cases and each component then takes two rows, so k = 3 with c = 1
      // gives row 9. This works for at most two cases, as c = 2 would run into the next component.
      const load_row& lr = run.loads.rows[2 + 2 * k + c];
      o("%s", component_captions[k]);
      o("%lf %lf %lf %lf\n", lr.V, lr.H, lr.Mr, lr.Mo);
    }
    for (int p = 0; p < run.in.corroded.count(); ++p) {
      o("$各杭頭にかかる荷重及び荷重係数  杭%d  Vi Hi Mi\n", p + 1);
      for (int k = 0; k < 10; ++k) {
        const int row = 2 + 2 * k + c;
        o("%s", component_captions[k]);
        o("%lf %lf %lf\n", component_force(run, row, p, 1), component_force(run, row, p, 2),
          component_force(run, row, p, 3));
        // Kinds count from 0 here but from 1 in component_force. A pile without chosen factors
        // prints 0.0 instead of reading past the end.
        auto f = [&](int kind) {
          const auto& v = run.limit.chosen[kind][c];
          return p < static_cast<int>(v.size()) ? v[p][k] : 0.0;
        };
        o("%lf %lf %lf\n", f(0), f(1), f(2));
      }
      const auto& d = run.limit.design[c];
      const std::array<double, 3> dv = p < static_cast<int>(d.size()) ? d[p] : std::array<double, 3>{};
      o("%lf %lf %lf\n", dv[0], dv[1], dv[2]);
      const kui_tou& k = run.cases[c].joint[p];
      o("%d %d %d\n", k.kind, k.edge_flag, k.case_index);
      o("%lf %lf %lf %lf %lf\n", k.h, k.b, k.L, k.D, k.p);
      o("%lf %lf %lf\n", k.N_abs, k.S_abs, k.M_abs);
      o("%lf %lf %lf\n", k.beta_d, k.beta_p, k.beta_r);
      o("%lf %lf %lf %lf\n", k.u, k.u_p, k.f_cd, k.f_pcd);
      o("%lf %lf\n", k.V_pcd, k.tau);
      o("%lf %lf\n", k.f_bod, k.L_bond);
      o("%lf %lf\n", k.f_cd_kn, k.L_bend);
      o("%lf %lf\n", k.tau_h, k.tau_a);
    }
  }
}

}  // namespace

std::string format_gaibu(const pile_run& run) {
  const gaibu& g = run.in.g;
  Out o;
  o("$     gaibu.h\n");
  o("%d %f %f %d %d %f %f\n", g.rounding_rule, frame::reference_level(), g.cohesion_depth, g.design_standard,
    g.joint_method, g.reference_level, g.slab_width);
  o("%f %f %f %d %f %f %d\n", g.x0, g.sheet_pile_top_level, g.ground_level, g.service_life, g.corrosion_rate,
    g.corrosion, g.method);
  o("%f %f %d %d\n", g.young_mantissa, g.young_exponent, g.material, g.installation);
  o("%f %f\n", 0.0, g.bearing_incline);
  // The 0.0 and the closing 1 are constants that hold their places in the row; no setting feeds
  // them.
  o("%d %d %f %d %d\n", g.nkbr_sri, g.skin_friction_rule, 0.0, g.tip_condition, 1);
  // Corrosion counts as on, value 1, only for kinds 1 and 2 with at least 0.00001. Kind 3 with
  // 0.001 still gives 2, though section_tables would print its corroded table.
  const int corrosion_switch = (g.pile_kind == 1 || g.pile_kind == 2) && g.corrosion >= 0.00001 ? 1 : 2;
  o("%d %d %s\n", g.pile_kind, corrosion_switch, kind_name_sik(g.pile_kind));
  o("%f\n", g.sigma_ck);
  return o.text();
}

std::string format_report_data(const pile_run& run) {
  const gaibu& g = run.in.g;
  Out o;
  o.raw(format_gaibu(run));
  o("$ケース数と杭本数\n");
  o("%d %d %d\n", g.case_switch, run.in.corroded.count(), g.joined_piles);
  // Kind 2 has no section tables, in line with their captions, which name the other kinds only.
  if (g.pile_kind != 2) section_tables(o, run);
  failure_lines(o, run);
  pile_constants(o, run);
  superstructure(o, run);
  for (int c = 0; c < case_count(run); ++c) pile_group_sections(o, run, c);
  o("$ 杭の応力を求める \n");
  for (int p = 0; p < run.in.corroded.count(); ++p) {
    o("\n");
    // Stresses are printed for both cases whatever case_switch says, so strs, and strs_r for
    // joined piles, must be filled for each pile in both.
    for (int c = 0; c < 2; ++c) stress_lines(o, run.cases[c].strs.e[p]);
    if (g.joined_piles == 1) {
      o("\n");
      for (int c = 0; c < 2; ++c) stress_lines(o, run.cases[c].strs_r.e[p]);
    }
  }
  bearing_sections(o, run);
  negative_friction_sections(o, run);
  joint_sections(o, run);
  return o.text();
}

std::string format_result_summary(const pile_run& run) {
  const gaibu& g = run.in.g;
  const kui_hai& t = run.in.nominal;
  const int n = t.count();
  const bool disp = displacement(run);
  Out o;
  o("%d %d %d %d %d\n", g.design_standard, g.pile_kind, n, g.joint_method, g.method);
  o("%s\n", kind_name_kek(g.pile_kind));
  for (int i = 0; i < n; ++i) {
    // Here too both cases are read without a look at case_switch, so each must hold stress,
    // embedment and bearing results for every pile.
    const stress_entry& s0 = run.cases[0].strs.e[i];
    const stress_entry& s1 = run.cases[1].strs.e[i];
    o("$ 杭の応力 第%d杭\n", i + 1);
    o("$軸方向力\n");
    o("%f %f\n", s0.N, s1.N);
    o("$軸方向圧縮\n");
    o("%f 1.0 %f 1.0\n", s0.ratio, s1.ratio);
    o("$軸方向引っ張り\n");
    o("%f %f %f %f\n", s0.sigma_t / 1000, s0.sigma_ba / 1000, s1.sigma_t / 1000, s1.sigma_ba / 1000);
    o("$地表面変位・根入れ長[参考値]\n");
    const double level0 = dbd(run.cases[0].k_nei[i].total), level1 = dbd(run.cases[1].k_nei[i].total);
    // After the X/β points the pile's tip, its length from the head at the deck bottom
    // taken as the X/β points are, so that the results can tell a pile too short for the
    // long-pile solution.
    const double tip = dbd(t.rows[i].L);
    if (disp) {
      double y[2] = {0, 0};
      for (int c = 0; c < 2; ++c) {
        const kui_bunpu& b = run.rows[c].head[i].fixed;
        const double h = run.cases[c].group.elm[i].h;
        for (int j = 0; j < b.n; ++j) {
          // Looks for the profile station at length h and takes its displacement. With h = 2.5 and
          // stations at 2.0, 2.5 and 3.0 the second is used; the tolerance absorbs rounding, and
          // without a match the value stays 0.
          if (std::fabs(h - b.length[j]) < 0.001) {
            y[c] = b.y[j];
            break;
          }
        }
      }
      o("%f %f %f %f %f\n", y[0] * 100, y[1] * 100, level0, level1, tip);
    } else {
      // The design standard gives no displacement profile, so -999.9 fills both places and the
      // line keeps its five fields.
      o("-999.9 -999.9 %f %f %f\n", level0, level1, tip);
    }
  }
  o("$杭頭変位量\n");
  if (disp) o("%f %f\n", r(run.rows[0].dx * 100, 3), r(run.rows[1].dx * 100, 3));
  else o("%f %f\n", r(run.hi[0].delta * 100, 3), r(run.hi[1].delta * 100, 3));
  for (int i = 0; i < n; ++i) {
    const bearing_record& b0 = run.cases[0].bearing[i];
    const bearing_record& b1 = run.cases[1].bearing[i];
    o("$ 支持力に対する検討 第%d杭\n", i + 1);
    o("$ 軸力SW\n");
    o("%d %d %d\n", b0.pull, b1.pull, b0.nf_layers);
    o("$押し込み力\n");
    // Both the push and the pull lines are printed for each pile; the pull flags above tell which
    // applies. The pile weight W is added only to the push force, and the pull force is shown
    // without its sign.
    o("%f %f %f %f\n", r(b0.N + b0.W, 3), b0.Ra, r(b1.N + b1.W, 3), b1.Ra);
    o("$引き抜き力\n");
    o("%f %f %f %f\n", std::fabs(r(b0.N, 3)), b0.Ra, std::fabs(r(b1.N, 3)), b1.Ra);
  }
  o("$ 負の周辺摩擦\n");
  for (int c = 0; c < static_cast<int>(run.loads.cases.size()); ++c) {
    if (run.loads.cases[c].kind == 1) continue;
    for (int p = 0; p < run.cases[c].strs.n(); ++p) {
      const neg_f& nf = run.cases[c].negative[p];
      // The same Ra stands on both lines because it is set against two different values in turn,
      // R_nf and P_steel.
      o("%f %f\n", r(nf.Ra, 1), r(nf.R_nf, 1));
      o("%f %f\n", r(nf.Ra, 1), r(nf.P_steel, 1));
    }
  }
  const bool one = g.case_switch == 1;
  // With a single case the second pair becomes zeros, so the line keeps four fields. The callers
  // still form references to case 1, so its joint entries must exist even then.
  auto pair = [&](const char* caption, double a0, double b0, double a1, double b1) {
    o("%s", caption);
    if (one) o("%f %f 0 0\n", a0, b0);
    else o("%f %f %f %f\n", a0, b0, a1, b1);
  };
  if (g.joint_method == 1) {
    for (int i = 0; i < n; ++i) {
      const kui_tou& k0 = run.cases[0].joint[i];
      const kui_tou& k1 = run.cases[1].joint[i];
      o("$ 杭とフーチングの結合部の検討 第%d杭\n", i + 1);
      o("$ 計算条件\n");
      if (one) o("%d %d 0 0\n", k0.kind, k0.edge_flag);
      else o("%d %d %d %d\n", k0.kind, k0.edge_flag, k1.kind, k1.edge_flag);
      pair("$ 垂直支圧応力度\n", k0.sigma_c, k0.sigma_ca, k1.sigma_c, k1.sigma_ca);
      pair("$ 押抜き・引抜きせん断応力度\n", k0.tau, k0.tau_a, k1.tau, k1.tau_a);
      pair("$ 水平支圧応力度\n", k0.sigma_h, k0.sigma_ca, k1.sigma_h, k1.sigma_ca);
      pair("$ 水平方向押抜きせん断応力度\n", k0.tau_h, k0.tau_a, k1.tau_h, k1.tau_a);
    }
  } else {
    const limit_state_coefficients& lc = run.in.limit;
    o("%d %d %d %d\n", lc.checks[0], lc.checks[1], lc.checks[2], lc.checks[3]);
    for (int i = 0; i < n; ++i) {
      const kui_tou& k0 = run.cases[0].joint[i];
      const kui_tou& k1 = run.cases[1].joint[i];
      o("$ 杭とフーチングの結合部の検討 第%d杭\n", i + 1);
      o("$ 計算条件\n");
      if (one) o("%d %d 0 0\n", k0.kind, k0.edge_flag);
      else o("%d %d %d %d\n", k0.kind, k0.edge_flag, k1.kind, k1.edge_flag);
      // The single-case branch differs in its caption as well as in the zeros, which is why this
      // block does not go through pair.
      if (one) {
        o("$ 押抜き・引抜きせん断\n");
        o("%f 1.0 0 0\n", k0.tau);
      } else {
        o("$ 押抜き・引抜きせん断応力度\n");
        o("%f 1.0 %f 1.0\n", k0.tau, k1.tau);
      }
      pair("$ 押し込み力・引き抜き力\n", k0.L_bond, k0.L, k1.L_bond, k1.L);
      pair("$ 曲げモーメント\n", k0.L_bend, k0.L, k1.L_bend, k1.L);
      pair("$ 水平方向押抜きせん断\n", k0.tau_h, k0.tau_a, k1.tau_h, k1.tau_a);
    }
  }
  return o.text();
}

void write_exchange_file(const std::filesystem::path& path, const std::string& utf8,
                         const std::string& open_error) {
  // A value that is not a number would pass a reader as a silent zero or stop it. No token
  // may hold "nan" or "inf" in any case; as neither holds white space, a token holds one
  // exactly when the text does.
  std::string low(utf8);
  // Bytes of UTF-8 text above 127 may be negative as char, and tolower is undefined for such
  // values, hence the cast to unsigned char first.
  for (char& ch : low) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  // The search covers captions as well as numbers, so a caption with a word such as "info" would
  // be rejected too.
  if (low.find("nan") != std::string::npos || low.find("inf") != std::string::npos) {
    frame::fail("(ERROR)-ファイル(" + path.filename().string() + ")に数値にならない値があります.");
  }
  std::string crlf;
  crlf.reserve(utf8.size() + utf8.size() / 20);
  for (char ch : utf8) {
    // Expects bare line feeds, as the formatters produce them. Text that already has carriage
    // returns would get a second one.
    if (ch == '\n') crlf += '\r';
    crlf += ch;
  }
  const auto cp932 = platform::utf8_to_cp932(crlf);
  // The test for a failed conversion must come first, since the right side dereferences the
  // result. Both kinds of failure report the caller's message.
  if (!cp932 || !platform::write_bytes_atomic(path, *cp932)) frame::fail(open_error);
}

}  // namespace krq::pile_reaction
