/*
 * Works out the water forces on a structure at a check depth and gathers all acting forces into
 * one sum table. Residual water and hydrodynamic pressure are computed first into their own
 * records, which set_trai_t then reads beside the earth pressure and block weights. Each table row
 * feeds both the grand totals and a load category, kept apart as horizontal and vertical. Depths
 * count downward, while arms and moments refer to the check point.
 */
#include "krq/stability/forces.hpp"

#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::stability {

namespace {

double r3(double x) { return frame::round_decimal(x, 3.0); }
double level_of(double depth) { return frame::depth_below_datum(depth); }

}  // namespace

// Must match the categories set_trai_t fills: 0, 3, 4, 6 and 8 take H and Mo, the ones listed here
// V and Mr.
bool vertical_category(int k) { return k == 1 || k == 2 || k == 5 || k == 7 || k == 9; }

// Pressure grows as a triangle from the residual water level to the L.W.L. and stays constant
// below it. With levels 1.0 and 0.4, the check at −1.0 and γw = 10, p1 is 6, the triangle gives
// 1.8 at arm 1.6 and the rectangle 8.4 at arm 0.7. A check above the residual level returns 0 and
// leaves w as passed in. gamma_w must not be zero, as the heads are divided by it.
int set_zn_sui(const Settings& s, ResidualWater& w, double z) {
  if (z < s.rwl_depth) return 0;
  if (s.lwl_depth > z) {
    w.count = 1;
    w.foot_level = std::fabs(s.lwl_depth - z) < 0.00001 ? level_of(s.lwl_depth) : level_of(z);
  } else {
    w.count = 2;
    w.foot_level = level_of(s.lwl_depth);
    w.check_level = level_of(z);
  }
  w.rwl_level = level_of(s.rwl_depth);
  w.top_intensity = 0.0;
  w.p1 = r3((w.rwl_level - w.foot_level) * s.gamma_w);
  if (w.count == 2) w.p2 = w.p1;
  const double zl = level_of(z);
  w.h1 = w.p1 / s.gamma_w;
  w.tri_height = w.rwl_level - w.foot_level;
  w.arm[0] = r3(w.foot_level + w.tri_height / 3.0 - zl);
  w.force[0] = r3(w.h1 * w.tri_height * s.gamma_w / 2.0);
  if (w.count == 2) {
    w.h2 = w.p2 / s.gamma_w;
    w.rect_height = w.foot_level - w.check_level;
    w.arm[1] = r3(w.check_level + w.rect_height / 2.0 - zl);
    w.force[1] = r3(w.h2 * w.rect_height * s.gamma_w);
  }
  w.sum_p = w.sum_m = 0.0;
  for (int i = 0; i < w.count; ++i) {
    w.moment[i] = r3(w.force[i] * w.arm[i]);
    w.sum_p += w.force[i];
    w.sum_m += w.moment[i];
  }
  return w.count;
}

// Westergaard's formula for the water from the L.W.L. down to z, which must not lie above the
// L.W.L. because y is raised to 1.5. With H = y = 4, kh = 0.1 and γw = 10, P = 9.333, a = 1.6 and
// M = 14.933. d.flag is not set here.
int set_dosui(const Settings& s, Hydrodynamic& d, double z) {
  constexpr double c7_12 = 0.5833333333333334, c7_8 = 0.875;
  const double H = s.seabed_depth - s.lwl_depth;  // water depth at the L.W.L.
  const double D = s.seabed_depth - 0.0;
  if (H < 0.0) {
    frame::fail("(ERROR)-L.W.L.が設計海底面より下にあるため、動水圧の水深が負になります.");
  }
  const double coef = c7_12 * s.kh * s.gamma_w;
  // True when the L.W.L. is at or above depth 0. P2 and M2 then hold the share above depth 0,
  // which set_trai_t subtracts. Otherwise they keep the caller's values and are still subtracted,
  // so d must arrive with them zeroed.
  if (H >= D) {
    d.upper = 1;
    const double y2 = H - D;
    d.P2 = r3(coef * std::sqrt(H) * std::pow(y2, 1.5));
    d.a2 = r3(0.4 * y2);
    d.M2 = r3((z - 0.0 + d.a2) * d.P2);
    d.p2 = r3(std::sqrt(H * y2) * c7_8 * s.kh * s.gamma_w);
  } else {
    d.upper = 0;
  }
  const double y = z - s.lwl_depth;
  d.P = r3(coef * std::sqrt(H) * std::pow(y, 1.5));
  d.a = r3(0.4 * y);
  d.M = r3(d.P * d.a);
  d.p = r3(std::sqrt(y * H) * c7_8 * s.kh * s.gamma_w);
  d.start_depth = d.upper == 1 ? 0.0 : s.lwl_depth;
  return 0;
}

int set_trai_t(const GoganInput& in, int case_, int level, bool whole_deck,
               const EarthPressureResultants& res, const LevelWeights& w,
               const ResidualWater& zn, const Hydrodynamic& dosui, SumTable& t, double r) {
  const Settings& s = in.s;
  const CheckLevel& cl = in.checks[level];
  const double xc = in.points.x[cl.point], yc = in.points.y[cl.point];
  t = SumTable{};
  // The returned reference is valid only until the next row is added, so each row is completed
  // before another starts.
  auto row = [&](const char* utf8) -> SumRow& {
    t.rows.push_back(SumRow{platform::to_cp932(utf8)});
    return t.rows.back();
  };
  // A row's vertical pair (V, Mr) or horizontal pair (H, Mo), added to its category.
  auto vertical = [&](SumRow& e, int k, double v, double mr) {
    e.v = v;
    e.mr = mr;
    t.force[k] += v;
    t.moment[k] += mr;
  };
  auto horizontal = [&](SumRow& e, int k, double h, double mo) {
    e.h = h;
    e.mo = mo;
    t.force[k] += h;
    t.moment[k] += mo;
  };
  {
    SumRow& e = row("土　　圧");
    vertical(e, 1, res.sum_pv, res.sum_pv_x);
    horizontal(e, 0, res.sum_ph, res.sum_ph_y);
  }
  if (zn.count != 0) horizontal(row("残留水圧"), 0, zn.sum_p, zn.sum_m);
  if (case_ == 1 && dosui.flag == 1) {
    horizontal(row("動水圧"), 3, dosui.P - dosui.P2, dosui.M - dosui.M2);
  }
  {
    SumRow& e = row("棚，壁体");
    vertical(e, 1, w.above.sum_w + w.below.sum_w, w.above.sum_w_arm + w.below.sum_w_arm);
    if (case_ == 1) {
      horizontal(e, 3, w.above.sum_h + w.below.sum_h, w.above.sum_h_arm + w.below.sum_h_arm);
    }
  }
  if (!w.buoyancy.rows.empty()) {
    vertical(row("浮　　力"), 1, -w.buoyancy.sum_w, -w.buoyancy.sum_w_arm);
  }
  // The check level needs at least one action point, the first giving the back face. A surcharge
  // starting at x = 1 with the face at 4, q = 10 and xc = 0 gives V = 30 at arm 2.5, so Mr = 75.
  const double xa = in.points.x[cl.action_points.front()];
  if (s.surcharge_switch != 0 && s.surcharge_start_x < xa &&
      std::fabs(s.surcharge_start_x - xa) > 0.00001) {
    const double width = xa - s.surcharge_start_x;
    const double v = r3(width * s.surcharge[case_ == 1 ? 1 : 0]);
    vertical(row("上載荷重"), 2, v, r3((width / 2.0 + s.surcharge_start_x - xc) * v));
  }
  if (r != 0.0) {
    // The reaction acts at the tie level, whose arm the table does not carry: no moment.
    row("矢板反力").h = r;
    t.force[0] += r;
  }
  for (const auto& f : in.forces[case_ == 1 ? 1 : 0]) {
    // A force at or below the check point does not act on the part above it; the whole deck takes
    // every force.
    if (!(f.y - yc >= 0.00001 || whole_deck)) continue;
    t.rows.push_back(SumRow{f.name});
    SumRow& e = t.rows.back();
    const int kh_cat = f.kind == 1 ? 4 : (f.kind == 2 ? 6 : 8);
    vertical(e, kh_cat + 1, f.v, (f.x - xc) * f.v);
    horizontal(e, kh_cat, f.h, (f.y - yc) * f.h);
  }
  // Empty cells count as zero here but stay empty in the row, which keeps "does not apply"
  // distinct from a zero value.
  for (const auto& e : t.rows) {
    t.sum_v += e.v.value_or(0.0);
    t.sum_h += e.h.value_or(0.0);
    t.sum_mr += e.mr.value_or(0.0);
    t.sum_mo += e.mo.value_or(0.0);
  }
  return 0;
}

}  // namespace krq::stability
