/*
 * Translates between stored codes and option-button numbers through small constant tables, and
 * works out what a chosen option means for the controls around it. Both lookups scan their table
 * in order, so the first matching row wins, and a value without a row gives an empty optional. The
 * effect functions touch no control: they return a fresh effect with the fields of the chosen
 * option assigned.
 */
#include "krq/screens/rules_basic.hpp"

namespace krq::screens {

std::optional<int> option_for_code(std::span<const OptionCode> table, int code) {
  for (const OptionCode& oc : table) {
    if (oc.code == code) return oc.option;
  }
  return std::nullopt;
}

std::optional<int> code_for_option(std::span<const OptionCode> table, int selected) {
  for (const OptionCode& oc : table) {
    if (oc.option == selected) return oc.code;
  }
  return std::nullopt;
}

// Rows read {option, code}, here and in the tables below: code 2 selects option 1.
// rwl_method_of_option shows the same order, since option 4 there is method 1, as in kRwlMethod.
const OptionCode kDesignStandard[2] = {{0, 1}, {1, 2}};
const OptionCode kCaseSelection[2] = {{2, 1}, {3, 2}};
const OptionCode kJointMethod[2] = {{7, 1}, {8, 2}};
const OptionCode kRoundingRule[2] = {{11, 0}, {12, 1}};
const OptionCode kRwlMethod[3] = {{6, 0}, {4, 1}, {5, 2}};
const OptionCode kCohesiveMethod[3] = {{9, 0}, {10, 1}, {13, 2}};
const OptionCode kSeismicMode[2] = {{0, 0}, {1, 1}};
const OptionCode kApparentMethod[4] = {{2, 0}, {3, 1}, {4, 2}, {5, 3}};
const OptionCode kHydrodynamic[2] = {{6, 1}, {15, 2}};
const OptionCode kRwlHandling[2] = {{7, 1}, {8, 2}};
const OptionCode kLwlHandling[2] = {{9, 1}, {10, 2}};
const OptionCode kPressureFormula[3] = {{11, 1}, {12, 2}, {18, 3}};
const OptionCode kClayBand[4] = {{13, 1}, {14, 2}, {16, 3}, {17, 4}};

// Unlike option_for_code, these three always yield an option: a code without a case of its own
// takes the last one, so a code of 7 gives 13 here but nothing from kCohesiveMethod.
int cohesive_method_option(int code) { return code == 0 ? 9 : code == 1 ? 10 : 13; }
int hydrodynamic_option(int code) { return code == 1 ? 6 : 15; }
int pressure_formula_option(int code) { return code == 1 ? 11 : code == 2 ? 12 : 18; }

Gm1Effect opt_gm1_effect(int option) {
  Gm1Effect e;
  switch (option) {
    case 2: e.seismic_enabled = false; break;
    case 3: e.seismic_enabled = true; break;
    case 4:
    case 5:
      e.recompute_rwl = true;
      e.rwl_locked = true;
      break;
    case 6: e.rwl_locked = false; break;
    // An option not listed leaves the effect at its defaults.
    default: break;
  }
  return e;
}

Gm2Effect opt_gm2_effect(int option) {
  Gm2Effect e;
  switch (option) {
    case 0:
      e.factors_enabled = false;
      e.design_locked = false;
      break;
    case 1:
      e.factors_enabled = true;
      e.design_locked = true;
      e.recompute_design = true;
      break;
    case 2:
      e.apparent_box_enabled = true;
      e.handling_enabled = true;
      e.apparent_rounding_enabled = false;
      break;
    case 3:
    case 5:
      e.apparent_rounding_enabled = true;
      e.handling_enabled = true;
      e.apparent_box_enabled = false;
      break;
    // Differs from options 3 and 5 in switching the handling off.
    case 4:
      e.apparent_rounding_enabled = true;
      e.apparent_box_enabled = false;
      e.handling_enabled = false;
      break;
    default: break;
  }
  return e;
}

int rwl_method_of_option(int selected) {
  if (selected == 4) return 1;
  if (selected == 5) return 2;
  // Any other selection, no selection included, counts as method 0.
  return 0;
}

int frame_of_option(int option) {
  switch (option) {
    case 7:
    case 8: return 4;
    case 9:
    case 10: return 5;
    case 11:
    case 12: return 7;
    case 13:
    case 14: return 8;
    default: return -1;
  }
}

int picture_of_frame(int frame) {
  switch (frame) {
    case 4: return 0;
    case 5: return 1;
    case 7: return 2;
    default: return -1;
  }
}

// -1 means that no new picture is needed, either because the frame is already shown or because it
// has none. From frame 4 to 5 gives picture 1; frame 8 gives -1.
int picture_to_show(int shown, int frame) {
  if (frame == shown) return -1;
  return picture_of_frame(frame);
}

}  // namespace krq::screens
