// GOGAN.CAL fixtures in the layout the desktop program writes (a blank before each number
// that is not negative and one after it), with caption lines between the groups.
#pragma once

#include <string>
#include <vector>

namespace krq::stability::test {

// Two blocks one above the other: a wall 0..4 m wide from +2 to +3, a deck slab from +1
// to +2 (the deck bottom) crossed by the R.W.L. at +1.5. Two check levels: +2 (the wall,
// action points down its back face x = 4) and the whole deck at +1 (every block).
inline std::vector<std::string> two_level_cal() {
  return {
      "$ 丸め方法",
      " 0 ",
      "$ 検討ケース 設計基準 結合計算 上載 0 土圧強度式 杭の計算方法 粘性土",
      " 2  1  1  1  0  1  1  0 ",
      " 2.5 ",
      " 10.1  1.8  0  1.5 ",
      " 3  1  3 -10 -10 ",
      " 2  10  5 ",
      " 0.15  1  1  0.15 ",
      " 0  0.25  0  0  1  1  1  30  25 ",
      " 2  0  0 ",
      "$ 外力 常時",
      " 1 ",
      "係船柱 ",
      " 10  0.5  20  3  1 ",
      "$ 外力 地震時",
      " 0 ",
      "$ 上部工座標",
      " 6 ",
      " 0  3 ",
      " 4  3 ",
      " 4  2 ",
      " 0  2 ",
      " 4  1 ",
      " 0  1 ",
      "$ ブロック",
      " 2 ",
      "壁体A  24  14  24  2  2.5  4 ",
      " 1  2  3  4 ",
      "棚版B  24  14  24  2  1.5  4 ",
      " 4  3  5  6 ",
      "$ 検討点",
      " 2 ",
      " 4  1 ",
      "壁体A ",
      " 2 ",
      " 2  3 ",
      " 0.6 ",
      " 6  0 ",
      " 2 ",
      " 2  5 ",
      " 0.6 ",
      "$ 土質",
      " 2 ",
      " 3  20  18  10  1  30  0  0 ",
      "-5  19  17  9  2  0  20  1 ",
      "-20 ",
  };
}

}  // namespace krq::stability::test

#include "krq/frame/numeric.hpp"
#include "krq/stability/records.hpp"

namespace krq::stability::test {

// A vertical back face x = 2 from the ground top (+0) down to the check point at −5 (the
// ordinary level 0) and on to the deck bottom at −6 (the whole deck, level 1); one sandy
// layer γt 18, γsat 20, φ 30° from 0 down to −20; water levels below the layer (dry).
// Sets the run's reference level 0 and rounding rule B.
inline GoganInput dry_sand_input() {
  frame::set_rounding_mode(1);
  frame::set_reference_level(0.0);
  frame::set_reference_depth(0.0);
  GoganInput in;
  Settings& s = in.s;
  s.rounding_mode = 1;
  s.case_range = 2;
  s.gamma_w = 10.0;
  s.rwl_depth = 30.0;
  s.lwl_depth = 30.0;
  s.hwl_depth = 30.0;
  s.deck_bottom_level = -6.0;
  s.deck_bottom_depth = 6.0;
  s.seabed_level = -20.0;
  s.seabed_depth = 20.0;
  s.seabed10_depth = 30.0;
  s.kh = 0.15;
  s.apparent_k = 0.25;
  s.rwl_seismic = 1;
  s.pressure_formula = 1;
  s.default_angle = {30.0, 25.0};
  s.hydro_switch = 2;
  s.deck_bottom_x = 2.0;
  s.pile_spacing = 2.0;
  s.surcharge_start_x = 10.0;
  in.points.x = {0.0, 2.0, 2.0, 0.0, 2.0};
  in.points.y = {-5.0, 0.0, -5.0, -6.0, -6.0};
  CheckLevel l0;
  l0.point = 0;
  l0.action_points = {1, 2};
  l0.mu = 0.6;
  CheckLevel l1;
  l1.point = 3;
  l1.action_points = {1, 4};
  l1.mu = 0.6;
  in.checks = {l0, l1};
  SoilLayer sand;
  sand.top = 0.0;
  sand.bottom = 20.0;
  sand.thickness = 20.0;
  sand.gamma_t = 18.0;
  sand.gamma_sat = 20.0;
  sand.gamma_sub = 10.0;
  sand.kind = 1;
  sand.phi = 30.0;
  in.soil.layers = {sand};
  in.soil.delta = 15.0;
  return in;
}

}  // namespace krq::stability::test
