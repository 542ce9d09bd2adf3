// The rules between the controls of the basic-conditions screen, without windows: which
// option carries which stored code, what choosing an option enables or disables, and
// which explanatory picture belongs to which frame. The page only applies them.
#pragma once

#include <optional>
#include <span>

namespace krq::screens {

// One option of a group and the code it stands for.
struct OptionCode {
  int option;  // index of the option in its control array
  int code;
};

// The option that shows a stored code; nullopt when the code is outside the table (the
// options then stay as they are). With a fallback the group has a catch-all option.
std::optional<int> option_for_code(std::span<const OptionCode> table, int code);
// The code of the selected option (-1 none); nullopt when no option of the table is
// selected.
std::optional<int> code_for_option(std::span<const OptionCode> table, int selected);

// The option groups of screen 1 with their codes, in the fill's terms.
extern const OptionCode kDesignStandard[2];   // opt_gm1 0, 1 -> 1, 2
extern const OptionCode kCaseSelection[2];    // opt_gm1 2, 3 -> 1, 2
extern const OptionCode kJointMethod[2];      // opt_gm1 7, 8 -> 1, 2
extern const OptionCode kRoundingRule[2];     // opt_gm1 11, 12 -> 0, 1
extern const OptionCode kRwlMethod[3];        // opt_gm1 6, 4, 5 -> 0, 1, 2
extern const OptionCode kCohesiveMethod[3];   // opt_gm1 9, 10, 13 -> 0, 1, 2
extern const OptionCode kSeismicMode[2];      // opt_gm2 0, 1 -> 0, 1
extern const OptionCode kApparentMethod[4];   // opt_gm2 2, 3, 4, 5 -> 0..3
extern const OptionCode kHydrodynamic[2];     // opt_gm2 6, 15 -> 1, 2
extern const OptionCode kRwlHandling[2];      // opt_gm2 7, 8 -> 1, 2
extern const OptionCode kLwlHandling[2];      // opt_gm2 9, 10 -> 1, 2
extern const OptionCode kPressureFormula[3];  // opt_gm2 11, 12, 18 -> 1, 2, 3
extern const OptionCode kClayBand[4];         // opt_gm2 13, 14, 16, 17 -> 1..4

// The options whose fill falls back on a catch-all: any code outside the listed ones
// selects the last option of these groups.
int cohesive_method_option(int code);  // 0 -> 9, 1 -> 10, other -> 13
int hydrodynamic_option(int code);     // 1 -> 6, other -> 15
int pressure_formula_option(int code); // 1 -> 11, 2 -> 12, other -> 18

// What choosing an option of opt_gm1 does; fields left empty are not touched.
struct Gm1Effect {
  std::optional<bool> seismic_enabled;  // 主働側崩壊角既定値 地震時, 上載荷重 地震時, inner tab 2
  std::optional<bool> rwl_locked;       // R.W.L. box read-only and out of the tab order
  bool recompute_rwl = false;           // R.W.L. computed and shown at once
};
Gm1Effect opt_gm1_effect(int option);

// What choosing an option of opt_gm2 does.
struct Gm2Effect {
  std::optional<bool> factors_enabled;        // the factor labels and boxes, 丸め方法 combo
  std::optional<bool> design_locked;          // 設計震度 box read-only
  bool recompute_design = false;              // 設計震度 computed and shown at once
  std::optional<bool> apparent_box_enabled;   // みかけの震度 box
  std::optional<bool> apparent_rounding_enabled;  // its label and combo
  std::optional<bool> handling_enabled;       // frames 震度の取り扱い (3..5), opt_gm2 7..10
};
Gm2Effect opt_gm2_effect(int option);

// The residual-water-level method computed by a selected option (opt_gm1 4 -> 1, else 2),
// or 0 when 入力値を使用 (6) or nothing is selected.
int rwl_method_of_option(int selected);

// The explanatory pictures of inner tab 3: the frame the mouse or the focus is over
// (4 Ｒ．Ｗ．Ｌ．位置, 5 Ｌ．Ｗ．Ｌ．位置, 7 土圧強度式, 8 the clay method, no picture) and
// the picture it brings forward (0, 1, 2), -1 for none.
int frame_of_option(int option);    // opt_gm2 7, 8 -> 4; 9, 10 -> 5; 11, 12 -> 7; 13, 14 -> 8
int picture_of_frame(int frame);    // 4 -> 0, 5 -> 1, 7 -> 2, else -1
// The picture to bring forward when the mouse is over a frame while `shown` names the
// frame brought forward last; -1 when nothing changes.
int picture_to_show(int shown, int frame);

}  // namespace krq::screens
