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

bool vertical_category(int k) { return k == 1 || k == 2 || k == 5 || k == 7 || k == 9; }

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

int set_dosui(const Settings& s, Hydrodynamic& d, double z) {
  constexpr double c7_12 = 0.5833333333333334, c7_8 = 0.875;
  const double H = s.seabed_depth - s.lwl_depth;  // water depth at the L.W.L.
  const double D = s.seabed_depth - 0.0;
  if (H < 0.0) {
    frame::fail("(ERROR)-L.W.L.が設計海底面より下にあるため、動水圧の水深が負になります.");
  }
  const double coef = c7_12 * s.kh * s.gamma_w;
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
  auto row = [&](const char* utf8) -> SumRow& {
    t.rows.push_back(SumRow{platform::to_cp932(utf8)});
    return t.rows.back();
  };
  {
    SumRow& e = row("土　　圧");
    e.v = res.sum_pv;
    e.h = res.sum_ph;
    e.mr = res.sum_pv_x;
    e.mo = res.sum_ph_y;
    t.force[1] += e.v;
    t.moment[1] += e.mr;
    t.force[0] += e.h;
    t.moment[0] += e.mo;
  }
  if (zn.count != 0) {
    SumRow& e = row("残留水圧");
    e.h = zn.sum_p;
    e.mo = zn.sum_m;
    t.force[0] += e.h;
    t.moment[0] += e.mo;
  }
  if (case_ == 1 && dosui.flag == 1) {
    SumRow& e = row("動水圧");
    e.h = dosui.P - dosui.P2;
    e.mo = dosui.M - dosui.M2;
    t.force[3] += e.h;
    t.moment[3] += e.mo;
  }
  {
    SumRow& e = row("棚，壁体");
    e.v = w.above.sum_w + w.below.sum_w;
    e.mr = w.above.sum_w_arm + w.below.sum_w_arm;
    t.force[1] += e.v;
    t.moment[1] += e.mr;
    if (case_ == 1) {
      e.h = w.above.sum_h + w.below.sum_h;
      e.mo = w.above.sum_h_arm + w.below.sum_h_arm;
      t.force[3] += e.h;
      t.moment[3] += e.mo;
    }
  }
  if (!w.buoyancy.rows.empty()) {
    SumRow& e = row("浮　　力");
    e.v = -w.buoyancy.sum_w;
    e.mr = -w.buoyancy.sum_w_arm;
    t.force[1] += e.v;
    t.moment[1] += e.mr;
  }
  const double xa = in.points.x[cl.action_points.front()];
  if (s.surcharge_switch != 0 && s.surcharge_start_x < xa &&
      std::fabs(s.surcharge_start_x - xa) > 0.00001) {
    SumRow& e = row("上載荷重");
    const double width = xa - s.surcharge_start_x;
    e.v = r3(width * s.surcharge[case_ == 1 ? 1 : 0]);
    e.mr = r3((width / 2.0 + s.surcharge_start_x - xc) * e.v);
    t.force[2] += e.v;
    t.moment[2] += e.mr;
  }
  if (r != 0.0) {
    SumRow& e = row("矢板反力");
    e.h = r;
    t.force[0] += e.h;
  }
  for (const auto& f : in.forces[case_ == 1 ? 1 : 0]) {
    if (!(f.y - yc >= 0.00001 || whole_deck)) continue;
    SumRow e{f.name};
    e.v = f.v;
    e.h = f.h;
    e.mr = (f.x - xc) * f.v;
    e.mo = (f.y - yc) * f.h;
    const int kh_cat = f.kind == 1 ? 4 : (f.kind == 2 ? 6 : 8);
    t.force[kh_cat] += e.h;
    t.moment[kh_cat] += e.mo;
    t.force[kh_cat + 1] += e.v;
    t.moment[kh_cat + 1] += e.mr;
    t.rows.push_back(e);
  }
  for (const auto& e : t.rows) {
    if (e.v > empty_cell) t.sum_v += e.v;
    if (e.h > empty_cell) t.sum_h += e.h;
    if (e.mr > empty_cell) t.sum_mr += e.mr;
    if (e.mo > empty_cell) t.sum_mo += e.mo;
  }
  return 0;
}

}  // namespace krq::stability
