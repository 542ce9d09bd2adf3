/*
 * Works out the steel stress ratio of pile sections, the soil layers met along a pile, its bearing
 * capacity with negative friction, and the checks of its joint with the concrete. The two capacity
 * methods read the layer table held in the bearing record and rewrite it as they go, rounding
 * lengths and clearing N where cohesion governs. Both then pass the record through sections,
 * pile_weight and fill_neg_f, in that order, because each step uses fields the earlier ones
 * stored. Most intermediate values are rounded when stored, so regrouping a formula can change the
 * results.
 */
#include "krq/pile_reaction/checks.hpp"

#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/pile_reaction/model.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::pile_reaction {

namespace {

double r(double v, int n) { return frame::round_decimal(v, n); }

void require_positive(double v, const char* what, int p) {
  if (!(v > 0)) {
    frame::fail(platform::c_format("(ERROR)-杭列%dの%sが%fなので計算できません.", p + 1, what, v));
  }
}

void require_finite(double v, const char* what) {
  if (!std::isfinite(v)) frame::fail(std::string("(ERROR)-") + what + "が数値になりません.");
}

}  // namespace

// Needs one grade per entry of s, in the same order; grade 1 selects the first set of constants
// and any other value the second. Stresses are rounded to whole N/mm2 but held in kN/m2, hence the
// paired divisions and multiplications by 1000.
int pile_stress_check(int seismic, kui_strs& s, const std::vector<int>& grades) {
  for (int k = 0; k < s.n(); ++k) {
    stress_entry& e = s.e[k];
    const bool skk400 = grades[k] == 1;
    const double l1 = skk400 ? 18 : 16, s0 = skk400 ? 140 : 185, l2 = skk400 ? 92 : 79;
    const double slope = skk400 ? 0.82 : 1.2, c1 = 1200000, c2 = skk400 ? 6700 : 5000;
    e.grade = {l1, s0, l1, l2, s0, l1, l2, c1, c2};
    e.slope = slope;
    // A section without area or modulus has no stress; it is refused before dividing.
    require_positive(e.A, "断面積", e.row);
    require_positive(e.Z, "断面係数", e.row);
    e.sigma_ba = s0 * 1000;
    // The allowable compression is flat up to l1, falls linearly to l2 and then follows a
    // hyperbola in lambda squared. For grade 1 and lambda 50 it is 140 - 0.82 * 32 = 113.76,
    // rounded to 114 and stored as 114000; a seismic case raises that to 171000.
    if (e.lambda <= l1) e.sigma_ca = s0 * 1000;
    else if (e.lambda <= l2) e.sigma_ca = r(s0 - slope * (e.lambda - l1), 0) * 1000;
    else e.sigma_ca = r(c1 / (c2 + e.lambda * e.lambda), 0) * 1000;
    if (seismic != 0) {
      e.sigma_ba *= 1.5;
      e.sigma_ca *= 1.5;
    }
    e.sigma_c = r(e.N / e.A / 1000, 0) * 1000;
    e.sigma_b = r(e.M / e.Z / 1000, 0) * 1000;
    // Net tension exists only where bending exceeds compression; otherwise a tiny positive number
    // is stored instead of zero.
    e.sigma_t = e.sigma_c - e.sigma_b < 0 ? e.sigma_b - e.sigma_c : 1e-38;
    e.sigma_sum = e.sigma_c + e.sigma_b;
    if (e.sigma_sum > 0) {
      // alpha is a percentage applied to both allowable stresses: 80 gives f = 0.8 and so a ratio
      // 1.25 times larger.
      const double f = e.reduce != 0 ? e.alpha / 100 : 1.0;
      e.ratio = r(e.sigma_c / (e.sigma_ca * f) + e.sigma_b / (e.sigma_ba * f), 3);
      require_finite(e.ratio, "応力度比");
    }
  }
  return 0;
}

// Positions run along the pile axis, so a layer's thickness is divided by the cosine of the
// batter, and s * c turns a position back into a depth for the cohesion. The protruding length x
// gets no entry: with x = 2 and layers ending at 1.5 and 6 on a longer pile, the first is skipped
// and the second is entered with length 4.
int build_pile_layer_table(int p, const kui_hai& table, double x, const kui_dositu& column,
                           const bearing_inputs& in, pile_layers& out) {
  out = pile_layers{};
  const pile_row& row = table.rows[p];
  const double c = std::cos(row.batter * deg_to_rad);
  double pos = 0;
  auto cohesion = [](const soil_layer& l, double z) { return frame::linear_in_depth(l.c0, l.k, z); };
  for (int j = 0; j < column.count(); ++j) {
    const soil_layer& l = column.layers[j];
    const double length = layer_thickness_on_pile(j, column, p, table, in.bearing_incline) / c;
    double s = pos, e = pos + length;
    pos = e;
    if (x != 0 && x > e) continue;  // wholly within the protrusion
    if (s < x) s = x;
    const bool cohesive = l.c0 != 0 || l.k != 0;
    // For installation 3 the cbar column carries an N value, the layer's own or one derived from
    // the mean cohesion, and stnkbrra multiplies it by 10. For the other methods it is the mean of
    // the cohesions at the two ends of the stretch.
    auto mean_c = [&](double end) {
      const double cbar = (cohesion(l, s * c) + cohesion(l, end * c)) / 2;
      if (in.installation == 3) return l.n != 0 ? l.n : r(n_value_from_cohesion(cbar, in.qu_divisor), 3);
      return cbar;
    };
    out.len.push_back(e - s);
    out.kind.push_back(l.code);
    if (cohesive) {
      out.N.push_back(in.installation == 3 ? l.n : 0.0);
      out.cbar.push_back(mean_c(e));
      out.taus.push_back(0);
      out.tauc.push_back(in.tau);
    } else {
      out.N.push_back(l.n);
      out.cbar.push_back(0);
      out.taus.push_back(in.tau);
      out.tauc.push_back(0);
    }
    if (e > row.L) {
      // The pile tip ends the table inside this layer.
      out.len.back() = row.L - s;
      // The mean was taken down to the layer's bottom, so it is taken again down to the tip. An N
      // given directly for installation 3 does not vary with depth and stays.
      if (cohesive && (in.installation != 3 || l.n == 0)) out.cbar.back() = mean_c(row.L);
      break;
    }
  }
  return 0;
}

namespace {

// Needs A1, A2, X_air and L_sub from sections. Buoyancy is taken off only below X_air. With L =
// 20, L1 = 12 and X_air = 3, the upper part loses 9 m of gamma_w and the lower part all 8 m; with
// X_air = 14 the upper part loses none and the lower part 6 m.
void pile_weight(bearing_record& b, double L, double L1, double gamma_w, int joined) {
  const double gs = 77.0;
  b.gamma_s = gs;
  b.gamma_sub = gs - gamma_w;
  b.L = L;
  b.X_air = b.X_air > 0 ? b.X_air : 0;
  if (joined) {
    b.L1 = L1;
    b.L2 = L - L1;
    if (b.X_air < L1) {
      b.W1 = r((L1 * gs - (L1 - b.X_air) * gamma_w) * b.A1, 3);
      b.W2 = r((b.L2 * gs - gamma_w * b.L2) * b.A2, 3);
    } else {
      b.W1 = r(L1 * gs * b.A1, 3);
      b.W2 = r((b.L2 * gs - gamma_w * b.L_sub) * b.A2, 3);
    }
    b.W = b.W1 + b.W2;
  } else {
    b.W = r((L * gs - gamma_w * b.L_sub) * b.A1, 3);
  }
}

void sections(bearing_record& b, double D, double t1, double t2, int joined, double L,
              double X) {
  b.D = D;
  b.U = r(pi * D, 3);
  b.d1 = D - 2 * t1;
  b.A1 = r(pi / 4 * (D * D - b.d1 * b.d1), 3);
  if (joined) {
    b.d2 = D - 2 * t2;
    b.A2 = r(pi / 4 * (D * D - b.d2 * b.d2), 3);
  }
  b.X_air = X > 0 ? X : 0;
  b.L_sub = X > 0 ? L - X : L;
}

// Reads Ra, Ru_b and PNF, so it must come after they are final. The negative friction is deducted
// from both the ground's capacity (Ru_b / 1.2) and the steel's (1.5 times sigma_ba on the area). A
// joined pile is judged on its lower wall thickness t2.
void fill_neg_f(const bearing_record& b, double D, double t1, double t2, int joined,
                double sigma_ba, neg_f& nf) {
  nf.Ra = b.Ra;
  nf.Ru_b = b.Ru_b;
  nf.PNF = b.PNF;
  nf.R_nf = r(b.Ru_b / 1.2 - b.PNF, 1);
  nf.D = D;
  nf.d = D - 2 * (joined ? t2 : t1);
  nf.As = r(pi / 4 * (D * D - nf.d * nf.d), 3);
  nf.sa_nmm = sigma_ba * 0.001;
  nf.sa15_nmm = sigma_ba * 0.0015;
  nf.sa15 = 1.5 * sigma_ba;
  nf.P_steel = r(nf.sa15 * nf.As - nf.PNF, 1);
}

double safety_factor(int seismic, bool pull) {
  if (seismic == 0) return pull ? 3.0 : 2.5;
  return pull ? 2.5 : 1.5;
}

// The perimeter, the areas and the weight all come from the diameter.
void check_section(double D) {
  if (!(D > 0)) frame::fail(platform::c_format("(ERROR)-杭径が%fmなので支持力が計算できません.", D));
}

}  // namespace

// The friction sums are added to without being cleared here, so the record must arrive with them
// at zero and with layers and coated already set. N below zero means pull: the capacity is then
// friction over the safety factor plus the pile's weight, with no tip resistance.
int bearing_capacity_driven(int seismic, double D, double t1, double t2, double sigma_ba, double N,
                            double L, double L1, const bearing_inputs& in, int joined,
                            bearing_record& b, neg_f& nf, double tip1, double tip2) {
  check_section(D);
  pile_layers& t = b.layers;
  const int n = t.count();
  b.fs.assign(n, 0);
  b.nfs.assign(n, 0);
  b.fc.assign(n, 0);
  b.nfc.assign(n, 0);
  b.cbar_raw.assign(n, 0);
  b.joined = joined;
  for (int i = 0; i < n; ++i) {
    t.len[i] = r(t.len[i], 3);
    b.cbar_raw[i] = t.cbar[i];
    if (t.kind[i] == bearing_layer) {
      b.L_tip = t.len[i];
      if (t.N[i] == 0) {
        b.tip_clay = 1;
        // The tip resistance uses the cohesion before the cap and the friction the one after it: a
        // mean of 130 leaves c_tip_raw at 130 and tip_value at 100.
        b.c_tip_raw = r(t.cbar[i], 3);
        if (t.cbar[i] > 100) t.cbar[i] = 100;
        b.tip_value = r(t.cbar[i], 3);
      } else {
        b.tip_clay = 0;
        b.c_tip_raw = 0;
        b.tip_value = r(t.N[i], 3);
      }
    }
    // On a coated pile, the layers with negative friction take the given taus and tauc instead of
    // a friction derived from N or cohesion.
    const bool coated_settling = t.kind[i] == negative_friction && b.coated == 1;
    if (t.kind[i] == negative_friction) {
      // The negative friction of a driven pile takes the cohesion before the cap.
      if (b.coated == 0) {
        b.nfs[i] = r(2 * r(t.N[i], 3) * t.len[i], 1);
        b.nfc[i] = r(r(b.cbar_raw[i], 3) * t.len[i], 1);
      } else {
        b.nfs[i] = r(t.len[i] * t.taus[i], 1);
        b.nfc[i] = r(t.len[i] * t.tauc[i], 1);
      }
      b.sum_nfs += r(b.nfs[i], 3);
      b.sum_nfc += r(b.nfc[i], 3);
    }
    if (t.cbar[i] == 0) {
      b.fs[i] = coated_settling ? r(t.len[i] * t.taus[i], 1) : r(2 * t.len[i] * t.N[i], 1);
      b.fc[i] = 0;
    } else {
      if (t.cbar[i] > 100) t.cbar[i] = 100;
      t.N[i] = 0;
      b.fs[i] = 0;
      b.fc[i] = coated_settling ? r(t.len[i] * t.tauc[i], 1) : r(t.len[i] * t.cbar[i], 1);
    }
    b.sum_fs += b.fs[i];
    b.sum_fc += b.fc[i];
  }
  sections(b, D, t1, t2, joined, L, in.water_depth);
  const bool pull = N < 0;
  b.pull = pull ? 1 : 0;
  b.N = N;
  b.Fs = safety_factor(seismic, pull);
  pile_weight(b, L, L1, in.gamma_w, joined);
  b.A = r(pi * D * D / 4, 3);
  if (!pull) {
    if (b.tip_clay == 0) {
      b.tip1 = tip1;
      b.tip2 = tip2;
      b.N_bar = r((tip1 + tip2) / 2, 1);
      b.qd_coef = 300;
      b.qd = r(300 * b.N_bar, 3);
    } else {
      b.qd_coef = 8;
      b.qd = r(8 * b.c_tip_raw, 3);
    }
    b.Ru = r(b.qd * b.A + (b.sum_fs + b.sum_fc) * b.U, 1);
    b.Ru_pre = b.Ru;
    b.Ra = b.Ru / b.Fs;
  } else {
    // These are cleared before Ru_b is formed below, so under pull Ru_b holds only the friction of
    // the bearing layer.
    b.qd_coef = b.tip1 = b.tip2 = b.N_bar = b.c_tip_raw = 0;
    b.Ru_pre = (b.sum_fs + b.sum_fc) * b.U;
    b.Ra = r(b.Ru_pre / b.Fs + b.W, 1);
  }
  if (b.tip_clay == 0) b.Ru_b = r(300 * b.N_bar * b.A + 2 * b.tip_value * b.L_tip * b.U, 1);
  else b.Ru_b = r(8 * b.c_tip_raw * b.A + b.tip_value * b.L_tip * b.U, 1);
  b.PNF = r((b.sum_nfs + b.sum_nfc) * b.U, 1);
  for (double v : {b.Ra, b.Ru_b, b.PNF, b.W}) require_finite(v, "杭の支持力");
  fill_neg_f(b, D, t1, t2, joined, sigma_ba, nf);
  return 0;
}

// Follows the same course as bearing_capacity_driven and also needs zeroed friction sums, but the
// friction factors depend on the installation and friction_rule, and the tip resistance on
// nkbr_sri. Installation 3 uses tip1 as N and tip2 as a multiplier: 50 and 0.8 give qd = 50 * 200
// * 0.8 = 8000.
int stnkbrra(int seismic, double D, double t1, double t2, double sigma_ba, double N, double L,
             double L1, const bearing_inputs& in, int joined, bearing_record& b, neg_f& nf,
             double tip1, double tip2) {
  check_section(D);
  const int method = in.installation;
  const bool h14 = in.friction_rule != 0;
  b.nkbr_sri = in.nkbr_sri;
  b.friction_rule = in.friction_rule;
  b.joined = joined;
  pile_layers& t = b.layers;
  const int n = t.count();
  b.fs.assign(n, 0);
  b.nfs.assign(n, 0);
  b.fc.assign(n, 0);
  b.nfc.assign(n, 0);
  b.cbar_used.assign(n, 0);
  b.cbar_raw.assign(n, 0);
  const double f_clay = method == 3 ? 10.0 : h14 ? 0.8 : 0.5;
  for (int i = 0; i < n; ++i) {
    t.len[i] = r(t.len[i], 3);
    const bool coated_settling = t.kind[i] == negative_friction && b.coated == 1;
    if (method == 3) {
      if (t.cbar[i] == 0) {
        b.fs[i] = coated_settling ? r(t.len[i] * t.taus[i], 1) : r(2 * r(t.N[i], 3) * t.len[i], 1);
      } else {
        b.cbar_used[i] = t.cbar[i];
        b.fc[i] = coated_settling ? r(t.len[i] * t.tauc[i], 1) : r(t.len[i] * t.cbar[i] * 10, 1);
        t.N[i] = 0;
        b.fs[i] = 0;
      }
    } else {
      if (t.cbar[i] > 100) t.cbar[i] = 100;
      b.cbar_used[i] = t.cbar[i];
      if (t.cbar[i] == 0) {
        b.fs[i] = coated_settling ? r(t.len[i] * t.taus[i], 1)
                                  : h14 ? r(r(t.N[i], 3) * 2 * t.len[i], 1) : r(r(t.N[i], 3) * t.len[i], 1);
      } else {
        t.N[i] = 0;
        b.fs[i] = 0;
        t.cbar[i] = r(t.cbar[i], 3);
        b.fc[i] = coated_settling ? r(t.len[i] * t.tauc[i], 1) : r(t.len[i] * t.cbar[i] * f_clay, 1);
      }
    }
    if (t.kind[i] == negative_friction) {
      if (b.coated == 0) {
        b.nfs[i] = b.fs[i];
        b.nfc[i] = r(t.len[i] * b.cbar_used[i] * f_clay, 1);
      } else {
        b.nfs[i] = r(t.len[i] * t.taus[i], 1);
        b.nfc[i] = r(t.len[i] * t.tauc[i], 1);
      }
      b.sum_nfs += b.nfs[i];
      b.sum_nfc += b.nfc[i];
    }
    b.sum_fs += b.fs[i];
    b.sum_fc += b.fc[i];
  }
  // Friction of the last layer alone, where the table ends, kept apart because Ru_b counts only
  // this layer and the tip. It comes from the soil values even on a coated pile, and stays zero
  // for an empty table.
  double fs_e = 0, fc_e = 0;
  if (n > 0) {
    const double le = t.len[n - 1], ne = t.N[n - 1], ce = t.cbar[n - 1];
    if (method == 3) {
      fs_e = r(2 * le * ne, 2);
      fc_e = r(le * ce * 10, 2);
    } else if (!h14) {
      fs_e = r(le * ne, 2);
      fc_e = r(le * ce * 0.5, 2);
    } else {
      fs_e = r(2 * le * ne, 2);
      fc_e = r(le * ce * 0.8, 2);
    }
  }
  if (method == 3) {
    b.n_tip = 1;
    b.tip1 = tip1;
    b.tip2 = tip2;
    b.qd_figure = tip1;
    b.qd = r(r(tip1, 3) * 200 * tip2, 3);
  } else {
    double v = tip1;
    switch (in.nkbr_sri) {
      case 1:
        // tip1 counts up to 5 and scales the result in proportion: 5 gives 300 * tip2, 2.5 gives
        // half of that.
        if (v > 5) v = 5;
        b.qd = r(v * 300 / 5 * tip2, 3);
        b.qd_figure = tip2;
        break;
      case 2:
      case 3:
        if (v > 50) v = 50;
        b.qd = r((in.nkbr_sri == 2 ? 150 : 200) * v, 3);
        b.qd_figure = v;
        break;
      case 4:
        b.qd = 3000;
        b.qd_figure = 3000;
        break;
      case 5:
        b.qd = r(3 * v, 3);
        b.qd_figure = v;
        break;
      case 6:
        b.qd = 5000;
        b.qd_figure = 5000;
        break;
      default:
        frame::fail(platform::c_format(
            "中堀り鋼管（道路橋）先端処理方式が入力範囲外です nkbr_sri=%d   (stnkbrra)", in.nkbr_sri));
    }
    b.n_tip = in.nkbr_sri <= 3 ? 1 : 0;
    b.tip1 = v;
    b.tip2 = in.nkbr_sri == 1 ? tip2 : 0;
  }
  const bool pull = N < 0;
  b.pull = pull ? 1 : 0;
  b.N = N;
  b.Fs = safety_factor(seismic, pull);
  sections(b, D, t1, t2, joined, L, in.water_depth);
  pile_weight(b, L, L1, in.gamma_w, joined);
  if (!pull) {
    if (b.qd == 0 || std::fabs(b.qd) > 1e10) {
      frame::fail(platform::c_format("極限支持力 qd が不正です qd=%f (stnkbrra)", b.qd));
    }
    b.A = r(pi * D * D / 4, 3);
    b.Ru = r((b.sum_fs + b.sum_fc) * b.U + b.qd * b.A, 1);
    b.Ru_pre = b.Ru;  // the report prints this field as the ultimate capacity
    b.Ra = method == 3 ? r(b.Ru / b.Fs - b.W, 1) : r(b.Ru / b.Fs, 1);
  } else {
    b.Ru_pre = r((b.sum_fs + b.sum_fc) * b.U, 1);
    b.Ra = r(b.Ru_pre / b.Fs + b.W, 1);
  }
  if (std::fabs(b.Ru) > 1e10) {
    frame::fail(platform::c_format("杭の極限支持力Ruの計算値が不正となりました Ru=%f\n", b.Ru) +
                platform::c_format("ru[0]=%f  ru[1]=%f  ru[2]=%f  ru[3]=%f  ru[4]=%f", b.qd, b.A,
                                   b.sum_fs, b.sum_fc, b.U));
  }
  // A is set only in the push branch, while Ru_b needs the tip area for pull as well.
  b.A_b = r(pi / 4 * D * D, 3);
  b.Ru_b = r(r(fs_e + fc_e, 3) * b.U + r(b.qd * b.A_b, 3), 3);
  b.PNF = r((b.sum_nfs + b.sum_nfc) * b.U, 3);
  for (double v : {b.Ra, b.Ru_b, b.PNF, b.W}) require_finite(v, "杭の支持力");
  fill_neg_f(b, D, t1, t2, joined, sigma_ba, nf);
  return 0;
}

namespace {

// A zero axial force counts as push and so takes push_h. The forces are stored without sign,
// leaving kind as the record of direction.
void joint_start(int c, double N, double S, double M, const pile_row& row, double edge,
                 kui_tou& o, bool limit) {
  o = kui_tou{};
  o.case_index = c;
  o.kind = N >= 0 ? 1 : 2;
  o.h = N >= 0 ? row.push_h : row.pull_h;
  if (limit) o.p = N >= 0 ? row.pw : row.pw2;
  o.edge_flag = row.edge_flag;
  o.L = row.embed_l;
  o.D = row.D;
  o.t = row.t1;
  o.b = row.edge_flag != 0 ? edge : 0;
  o.N_abs = std::fabs(r(N, 3));
  o.S_abs = std::fabs(r(S, 3));
  o.M_abs = std::fabs(r(M, 3));
  // Both methods divide by the embedded length and the effective depth.
  if (o.L <= 0) frame::fail(platform::c_format("杭の埋め込み長が %fmなので計算できません", o.L));
  if (o.h <= 0) frame::fail(platform::c_format("押し抜きせん断のためのｈが不正　h=%fm", o.h));
  if (!(o.D > 0)) frame::fail(platform::c_format("(ERROR)-杭径が %fmなので結合部の計算ができません.", o.D));
}

}  // namespace

void joint_check_allowable(int c, int p, double N, double S, double M, const kui_hai& table,
                           double sigma_ck, double edge_distance, kui_tou& o) {
  joint_start(c, N, S, M, table.rows[p], edge_distance, o, false);
  const double ca = 0.3 * sigma_ck;
  double ta = 0;
  if (sigma_ck < 18) frame::fail(platform::c_format("(ERROR)-コンクリート基準強度が%3.0lfN/mm2よりも小さい.", 18.0));
  // Linear between the table's steps: 27 gives 0.9 + 3 * 0.1 / 6 = 0.95. Only sigma_ca is raised
  // by half for the second case, not tau_a.
  if (sigma_ck < 24) ta = 0.8 + (sigma_ck - 18) * (0.9 - 0.8) / 6;
  else if (sigma_ck < 30) ta = 0.9 + (sigma_ck - 24) * (1.0 - 0.9) / 6;
  else if (sigma_ck < 40) ta = 1.0 + (sigma_ck - 30) * (1.1 - 1.0) / 10;
  else if (sigma_ck == 40) ta = 1.1;
  else frame::fail(platform::c_format("(ERROR)-コンクリート基準強度が%3.0lfN/mm2よりも大きい.", 40.0));
  o.sigma_ca = c == 0 ? ca : r(1.5 * ca, 2);
  o.tau_a = ta;
  const double D = o.D, h = o.h, L = o.L;
  o.sigma_c = r(4 * o.N_abs / pi / D / D * 0.001, 2);
  o.tau = r(o.N_abs / pi / (D + h) / h * 0.001, 2);
  o.sigma_h = r((o.S_abs / D / L + 6 * o.M_abs / D / L / L) * 0.001, 2);
  if (o.edge_flag != 0 && edge_distance > 0) {
    o.tau_h = r(o.S_abs / edge_distance / (2 * L + D + 2 * edge_distance) * 0.001, 2);
  }
}

// Each of the four checks runs only when its switch is 1. Here tau is the ratio of the factored
// force to the punching capacity, and tau_h and tau_a stay in kN/m2, whereas joint_check_allowable
// stores stresses in N/mm2.
void joint_check_limit_state(int c, int p, double N, double S, double M, const kui_hai& table,
                             double sigma_ck, double edge_distance, kui_tou& o,
                             const limit_state_coefficients& lc) {
  joint_start(c, N, S, M, table.rows[p], edge_distance, o, true);
  const double D = o.D, h = o.h, L = o.L, gi = lc.gamma_i[c == 0 ? 0 : 1];
  if (!(lc.gamma_m > 0)) frame::fail("(ERROR)-材料係数γmが０以下なので結合部の計算ができません.");
  if (lc.checks[0] == 1) {
    // The size and reinforcement factors stop at 1.5, and f_pcd at 1200, which it reaches at f_cd
    // = 36. If p is zero, beta_p and V_pcd become zero and the check below stops the run before
    // the division.
    o.beta_d = std::min(r(std::pow(1 / h, 0.25), 2), 1.5);
    o.beta_p = std::min(r(std::cbrt(100 * o.p), 2), 1.5);
    o.u = r(pi * D, 4);
    o.beta_r = r(1 + 1 / (1 + 0.25 * o.u / h), 2);
    o.f_cd = r(sigma_ck / lc.gamma_m, 1);
    o.f_pcd = std::min(r(0.2 * std::sqrt(o.f_cd) * 1000, 1), 1200.0);
    o.u_p = r(pi * (D + h), 4);
    o.V_pcd = r(o.beta_d * o.beta_p * o.beta_r * o.f_pcd * o.u_p * h / lc.gamma_b[0], 1);
    if (!(o.V_pcd > 0)) frame::fail("(ERROR)-設計押抜きせん断耐力Vpcdが０以下なので照査できません.");
    o.tau = r(o.N_abs * gi / o.V_pcd, 2);
  }
  if (lc.checks[1] == 1) {
    o.u = r(pi * D, 4);
    o.f_bod = r(std::pow(sigma_ck, 2.0 / 3.0) * 0.11 / lc.gamma_m * 1000, 1);
    // The length for the axial force is not scaled by the structure factor.
    o.L_bond = r(o.N_abs * lc.gamma_b[1] / o.u / o.f_bod, 3);
  }
  if (lc.checks[2] == 1) {
    o.f_cd_kn = r(sigma_ck / lc.gamma_m, 1) * 1000;
    // This is the length at which the bending stress 6M / (D L^2) equals the design strength, then
    // enlarged by the factors.
    o.L_bend = r(std::sqrt(6 * o.M_abs / D / o.f_cd_kn) * lc.gamma_b[2] * gi, 3);
  }
  if (lc.checks[3] == 1) {
    // Worked out again because the first check, which also sets f_pcd, may be switched off.
    o.f_pcd = std::min(r(0.2 * std::sqrt(r(sigma_ck / lc.gamma_m, 1)) * 1000, 1), 1200.0);
    o.tau_h = 0;
    if (o.b > 0) o.tau_h = r(o.S_abs / o.b / (D + 2 * L + 2 * o.b), 2);
    o.tau_a = r(o.f_pcd / lc.gamma_b[3], 1);
  }
  for (double v : {o.tau, o.L_bond, o.L_bend, o.tau_h, o.tau_a}) require_finite(v, "結合部の照査値");
}

}  // namespace krq::pile_reaction
