#include "krq/stability/resultants.hpp"

#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::stability {

namespace {

double r3(double x) { return frame::round_decimal(x, 3.0); }

struct Factors {
  double c = 1.0, s = 0.0, t = 0.0;
};

Factors face_factors(const EarthPressureProfile& pr, const ProfileRow& row) {
  if (row.kind != 1) return {};
  const double a = (row.theta + pr.delta) * deg_to_rad;
  return {r3(std::cos(a)), r3(std::sin(a)), r3(std::tan(a))};
}

Factors delta_factors(const EarthPressureProfile& pr, const ProfileRow& row) {
  if (row.kind != 1) return {};
  const double a = pr.delta * deg_to_rad;
  return {r3(std::cos(a)), r3(std::sin(a)), r3(std::tan(a))};
}

PressurePiece piece(double p, double h, const Factors& f, double x, double y) {
  PressurePiece k;
  k.p = p;
  k.h = h;
  k.cosf = f.c;
  k.sinf = f.s;
  k.tanf = f.t;
  k.x = x;
  k.y = y;
  return k;
}

void total(EarthPressureResultants& r, bool round_inputs) {
  r.sum_ph = r.sum_ph_y = r.sum_pv = r.sum_pv_x = 0.0;
  for (auto& k : r.pieces) {
    if (round_inputs) {
      k.p = r3(k.p);
      k.h = r3(k.h);
    }
    k.P = r3(k.p * k.h / 2.0);
    k.ph = k.P;
    k.pv = r3(k.P * k.tanf);
    k.ph_y = r3(k.ph * k.y);
    k.pv_x = r3(k.pv * k.x);
    r.sum_ph += k.ph;
    r.sum_ph_y += k.ph_y;
    r.sum_pv += k.pv;
    r.sum_pv_x += k.pv_x;
  }
}

// A row of a profile; past the last row, a row of zeros.
const ProfileRow& row_or_zero(const EarthPressureProfile& pr, int i) {
  static const ProfileRow zero{};
  return i >= 0 && i < pr.count() ? pr.rows[i] : zero;
}

double along(const ProfileRow& row, double z) {
  double v = 0.0;
  frame::interpolate_linear(row.top, row.p[0], row.bottom, row.p[1], z, v);
  return v;
}

}  // namespace

double BalanceDepth::depth() const {
  if (number < 1 || number > static_cast<int>(intervals.size())) return offset;
  return intervals[number - 1].top + offset;
}

EarthPressureResultants level_resultants(const PointTable& pts, const EarthPressureProfile& pr,
                                         double last_action_y, int check_point) {
  EarthPressureResultants r;
  const double xo = pts.x[check_point];
  const double b = frame::depth_below_datum(pts.y[check_point]);
  const double c = frame::depth_below_datum(last_action_y);
  for (int i = 0; i < pr.count() && !(std::fabs(pr.rows[i].top - c) < 0.00001); ++i) {
    const ProfileRow& row = pr.rows[i];
    const double h = row.bottom - c <= 0.0 ? row.thickness : c - row.top;
    const Factors f = face_factors(pr, row);
    const double tn = std::tan(row.theta * deg_to_rad);
    r.pieces.push_back(piece(row.p[0], h, f, r3(tn * h / 3.0 + (row.face_x - xo)),
                             r3((b - row.top) - h / 3.0)));
    r.pieces.push_back(piece(row.p[1], h, f, r3(2.0 * tn * h / 3.0 + (row.face_x - xo)),
                             r3((b - row.top) - 2.0 * h / 3.0)));
  }
  total(r, false);
  return r;
}

EarthPressureProfile cut_profile_at_depth(const EarthPressureProfile& src, double z) {
  EarthPressureProfile dst;
  dst.case_ = src.case_;
  dst.delta = src.delta;
  dst.beta = src.beta;
  dst.level = src.level;
  int first = -1;
  for (int i = 0; i < src.count(); ++i) {
    if (std::fabs(src.rows[i].top - z) < 0.00001) {
      first = i;
      break;
    }
  }
  if (first < 0) {
    frame::fail(platform::c_format("(ERROR)-最後まで %f に等しい高さが検索できませんでした.", z));
  }
  for (int i = first; i < src.count(); ++i) copy_profile_row(src, i, dst, i - first);
  return dst;
}

void passive_intensities(const Settings& s, EarthPressureProfile& pr) {
  const int n = pr.count();
  int w = -1;
  for (int i = 0; i < n; ++i) {
    if (std::fabs(pr.rows[i].top - s.rwl_depth) < 0.0001) {
      w = i;
      break;
    }
  }
  if (s.rwl_depth < s.deck_bottom_depth) w = pr.index[0];
  double sv = pr.q, e = 0.0;
  for (int i = pr.index[0]; i < n; ++i) {
    ProfileRow& row = pr.rows[i];
    residual_water_sums(pr, i, w, s.rwl_depth);
    for (int j = 0; j < 2; ++j) {
      if (j == 1) {
        sv += r3(row.thickness * row.gamma);
        e += r3(row.thickness * row.gamma);
      }
      const double z = j == 0 ? row.top : row.bottom;
      row.sv[j] = sv;
      if (row.kind == 1) {
        if (pr.case_ == 1) {
          const SeismicAt k = seismic_at(s, pr, i, j, sv, e, true);
          row.aux[j] = k.aux;
          row.kh[j] = k.kh;
          row.theta_k[j] = k.theta_k;
        } else {
          row.aux[j] = row.kh[j] = row.theta_k[j] = 0.0;
        }
        double kk = 0.0, zeta = 0.0;
        if (!earth_pressure_coefficient(2, row.phi, 0.0, pr.beta, pr.delta, row.theta_k[j], kk,
                                        zeta)) {
          frame::fail(platform::c_format(
              "(ERROR)-土圧係数の計算で√内が負になります.  検討点 = %d  %s  受働側  土層 = %d  φ = %.1f",
              pr.level + 1, case_word(pr.case_), i + 1, row.phi));
        }
        row.kcos[j] = frame::round_decimal(std::cos(pr.delta * deg_to_rad) * kk, 4.0);
        row.p[j] = r3(sv * row.kcos[j]);
        row.zeta[j] = frame::round_decimal(zeta, 1.0);
      } else {
        row.c[j] = r3(frame::linear_in_depth(row.c0, row.k, z));
        row.kh[j] = row.theta_k[j] = 0.0;
        row.zeta[j] = 45.0;
        row.p[j] = r3(sv + 2.0 * row.c[j]);
      }
    }
  }
}

BalanceDepth balance_depth(const EarthPressureProfile& A, const EarthPressureProfile& P) {
  BalanceDepth d;
  const int na = A.count(), np = P.count();
  if (na == 0 || np == 0) return d;
  int i = 0, j = 0, k = 0;
  bool start = false, open = false;
  auto interval = [&](int s) -> BalanceInterval& {
    if (s >= static_cast<int>(d.intervals.size())) d.intervals.resize(s + 1);
    return d.intervals[s];
  };
  auto open_at = [&](double z, double a, double p) {
    auto& iv = interval(k);
    iv.top = z;
    iv.a_top = a;
    iv.p_top = p;
  };
  auto close_prev = [&](double a, double p) {
    if (k > 0) {
      auto& iv = interval(k - 1);
      iv.bottom = row_or_zero(A, i - 1).bottom;
      iv.a_bottom = a;
      iv.p_bottom = p;
    }
  };
  auto advance = [&] {
    const double an = row_or_zero(A, i + 1).top, pn = row_or_zero(P, j + 1).top;
    const bool a_has = i + 1 < na, p_has = j + 1 < np;
    if (std::fabs(an - pn) < 0.00001) {
      if (a_has) ++i;
      if (p_has) ++j;
    } else if (pn <= an) {
      if (p_has) ++j;
      else ++i;
    } else {
      if (a_has) ++i;
      else ++j;
    }
  };
  bool ended = false;
  // Each pass moves on by a row of one profile; the walk cannot take more passes than rows.
  const int max_passes = 2 * (na + np) + 4;
  for (int pass = 0; pass < max_passes && !ended; ++pass) {
    if (i >= na) break;  // the active rows ran out before the walk closed
    const double a_prev = row_or_zero(A, i - 1).p[1], p_prev = row_or_zero(P, j - 1).p[1];
    if (k == 0) {
      d.above_active = a_prev;
      d.above_passive = p_prev;
    }
    const ProfileRow& ar = A.rows[i];
    const ProfileRow& pr = row_or_zero(P, j);
    if (std::fabs(ar.top - pr.top) < 0.00001) {
      open = true;
      open_at(ar.top, ar.p[0], pr.p[0]);
      close_prev(a_prev, p_prev);
      if (i == na - 1) {
        ended = true;
        break;
      }
      advance();
    } else if (pr.top <= ar.top - 0.00001) {
      const double v = along(pr, ar.top);
      open_at(ar.top, ar.p[0], v);
      close_prev(a_prev, v);
      if (i == na - 1) {
        ended = true;
        break;
      }
      advance();
    } else {
      // The passive profile begins inside this active row; the last active row ends at
      // its own bottom, not at a row of zeros.
      const double next_top = i + 1 < na ? A.rows[i + 1].top : ar.bottom;
      if (!start && next_top > pr.top) {
        start = open = true;
        open_at(pr.top, along(ar, pr.top), pr.p[0]);
        ++j;
      } else if (open) {
        const double v = along(pr, ar.top);
        open_at(ar.top, ar.p[0], v);
        close_prev(a_prev, v);
      }
      ++i;
      if (i >= na) {
        // The last active row began above the passive row: the walk ends in it.
        i = na - 1;
        ended = open;
        break;
      }
    }
    if (open) ++k;
  }
  if (!ended || !open) {
    d.intervals.clear();
    return d;
  }
  {
    auto& iv = interval(k);
    const ProfileRow& ar = A.rows[i];
    iv.bottom = ar.bottom;
    iv.a_bottom = ar.p[1];
    if (j < np) {
      iv.p_bottom = P.rows[j].p[1];
    } else {
      // The walk left the passive rows behind: the passive intensity at the interval's
      // bottom from the passive row that holds that depth.
      int m = np - 1;
      while (m > 0 && P.rows[m].top > iv.bottom) --m;
      iv.p_bottom = along(P.rows[m], iv.bottom);
    }
    d.intervals.resize(k + 1);
  }
  // Search.
  const auto& iv0 = d.intervals[0];
  if (iv0.a_top < iv0.p_top) {
    d.flag = 1;
    d.number = 1;
    d.offset = 0.0;
    return d;
  }
  for (int s = 0; s <= k; ++s) {
    const auto& iv = d.intervals[s];
    if (iv.a_bottom < iv.p_bottom) {
      d.flag = 0;
      d.number = s + 1;
      d.pa0 = iv.a_top;
      d.ka = (iv.a_bottom - d.pa0) / (iv.bottom - iv.top);
      d.pp0 = iv.p_top;
      d.kp = (iv.p_bottom - d.pp0) / (iv.bottom - iv.top);
      d.offset = (d.pa0 - d.pp0) / (d.kp - d.ka);
      // An offset outside the interval (or none, with equal gradients) puts the balance at
      // the interval's top.
      if (!(d.offset >= 0.0) || !(d.offset <= iv.bottom - iv.top) || !std::isfinite(d.offset)) {
        d.flag = 1;
        d.offset = 0.0;
      }
      return d;
    }
    if (iv.a_top < iv.p_top) {
      d.flag = 1;
      d.number = s + 1;
      d.offset = 0.0;
      return d;
    }
  }
  d.number = 0;  // no balance within the profiles
  return d;
}

void require_balance(const BalanceDepth& d, int case_) {
  if (d.number < 1 || d.number > static_cast<int>(d.intervals.size())) {
    frame::fail(platform::c_format(
        "(ERROR)-棚全体の主働土圧と受働土圧の釣り合い深さが見つかりません.  %s", case_word(case_)));
  }
}

EarthPressureResultants deck_resultants(const Settings& s, const PointTable& pts,
                                        EarthPressureProfile& A, const EarthPressureProfile& P,
                                        const BalanceDepth& doa0, int check_point) {
  EarthPressureResultants res;
  const double xo = pts.x[check_point];
  const double b = frame::depth_below_datum(pts.y[check_point]);
  const double zb = doa0.depth();
  // The passive side begins at the deck bottom.
  const double d = row_or_zero(P, 0).top;
  auto arm_before = [&] { return res.pieces.empty() ? 0.0 : res.pieces.back().x; };

  auto face_of = [&](ProfileRow& row) {
    if (row.face_x == 0.0) {
      if (!s.deck_bottom_x) {
        frame::fail("(ERROR)-棚底面高と同じ高さの上部工座標がないため、棚の背面位置が決まりません.");
      }
      row.face_x = *s.deck_bottom_x;
    }
  };
  // A row above the deck bottom, taken whole: the triangles of its top and its bottom
  // intensity. A row without intensity at an end gives an empty triangle there.
  auto whole_row = [&](ProfileRow& row) {
    face_of(row);
    const Factors ff = face_factors(A, row);
    const double t = row.thickness, top = row.top;
    const double tn = std::tan(row.theta * deg_to_rad);
    if (row.p[0] == 0.0) {
      res.pieces.push_back(piece(0.0, t, Factors{0.0, 0.0, 0.0}, 0.0, 0.0));
    } else {
      row.p[0] = r3(row.p[0]);
      res.pieces.push_back(piece(row.p[0], t, ff, r3(tn * t / 3.0 + (row.face_x - xo)),
                                 r3((b - top) - t / 3.0)));
    }
    if (row.p[1] == 0.0) {
      res.pieces.push_back(piece(0.0, t, Factors{0.0, 0.0, 0.0}, 0.0, 0.0));
      return;
    }
    row.p[1] = r3(row.p[1]);
    res.pieces.push_back(piece(row.p[1], t, ff, r3(2.0 * tn * t / 3.0 + (row.face_x - xo)),
                               r3((b - top) - 2.0 * t / 3.0)));
  };

  // Every row that ends at or above the deck bottom is taken whole.
  const int na = A.count();
  int r = 0;
  for (; r < na && A.rows[r].bottom <= d + 0.00001; ++r) whole_row(A.rows[r]);
  if (r < na) {
    ProfileRow& row = A.rows[r];
    face_of(row);
    const Factors ff = face_factors(A, row);
    const double top = row.top;
    const double tn = std::tan(row.theta * deg_to_rad);
    // A row that the deck bottom cuts gives its part above the deck bottom.
    double at_d = row.p[0];
    const bool cut = top < d - 0.001;
    if (cut) {
      const double hh = d - top;
      at_d = along(row, d);
      res.pieces.push_back(piece(row.p[0], hh, ff, r3(tn * hh / 3.0 + (row.face_x - xo)),
                                 r3((b - top) - hh / 3.0)));
      res.pieces.push_back(piece(at_d, hh, ff, r3(2.0 * tn * hh / 3.0 + (row.face_x - xo)),
                                 r3((b - top) - 2.0 * hh / 3.0)));
    }
    // Below the deck bottom the net of active and passive pressure down to the balance
    // depth is one triangle: the active intensity at the deck bottom, falling to nothing
    // at the balance depth, with the wall friction of the soil at the deck bottom and the
    // arm of the face above. However the soil table divides that depth into layers, the
    // same soil gives the same triangle, and a layer boundary that moves across the
    // balance depth moves it smoothly.
    if (zb > d + 0.00001) {
      const double h = zb - d;
      const double p = r3(at_d);
      row.p[0] = p;
      res.pieces.push_back(
          piece(p, h, delta_factors(A, row), r3(arm_before()), r3((b - d) - h / 3.0)));
    }
  }
  total(res, true);
  return res;
}

}  // namespace krq::stability
