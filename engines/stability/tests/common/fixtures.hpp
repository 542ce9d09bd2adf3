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
