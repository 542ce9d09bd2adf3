// The rules between the controls of the pile-conditions screen (杭条件), without windows:
// which option enables which frame, which option a stored code selects and which code a
// selected option stores, the captions and the inner tabs that follow the other screens.
// The page only calls them.
#pragma once

#include <array>
#include <optional>
#include <span>

namespace krq::piles {

// The usable state of the calculation-condition groups that the options of opt_gm7
// switch: 杭先端の支持条件, the design moment, 連結位置の杭の低減率 and its 低減率 box.
struct CalcEnable {
  bool tip = false;
  bool moment = false;
  bool joint = false;
  bool rate = false;
  bool operator==(const CalcEnable&) const = default;
};

// The state after option `index` of opt_gm7 became selected; `consider` says whether
// 考慮する (opt_gm7(17)) is selected at that moment. Options outside the rule change
// nothing.
CalcEnable calc_rule(CalcEnable now, int index, bool consider);

// The 低減率 box can be typed into only when its frame and the box itself are enabled.
inline bool rate_usable(const CalcEnable& e) { return e.joint && e.rate; }

// The pile-kind options 5, 6, 7 (鋼管杭, Ｈ形鋼杭, 任意杭): which of the inner tabs 2, 3
// and 4 can be chosen, and whether the reduction of arbitrary piles is usable. Other
// options: nothing.
struct PileKindTabs {
  std::array<bool, 3> tab{};  // inner tabs 2, 3, 4
  bool arbitraryReduction = false;
  bool operator==(const PileKindTabs&) const = default;
};
std::optional<PileKindTabs> pile_kind_rule(int index);

// The frame 中掘り杭：道路橋示方書 with its tip options and the skin-friction choice, by
// the option of opt_gm8 that became selected (0 to 3 are the construction methods);
// nullopt for options that change no shown control.
std::optional<bool> inner_dig_usable(int index);

// The caption of the second collapse-origin option by the front sheet pile's method.
const char* collapse_caption(int sheet_pile_method);

// The collapse origin stored from the two options (0 or 1 selected, -1 none): the
// virtual seabed and the first zero of the moment exist only for the methods 1 and 2;
// under any other method the origin is the design seabed. With no option selected (a
// code the screen cannot show) the stored code is kept.
int collapse_stored(int sheet_pile_method, int selected, int kept);

// Inner tabs 5 (結合条件), 6 (結合条件1) and 7 (結合条件2) shown by the joint design
// method; nullopt leaves them as they are.
struct JointTabs {
  bool tab5 = false;
  bool tab6 = false;
  bool tab7 = false;
  bool operator==(const JointTabs&) const = default;
};
std::optional<JointTabs> joint_tabs(int joint_design_method);

// The seismic rows (γi 地震時 and the [地震時] load kinds) are usable unless only the
// normal case is checked.
inline bool seismic_usable(int case_selection) { return case_selection != 1; }

// The pile grid in use after inner tab `tab` was chosen.
int pile_grid_of_tab(int tab, int current);

// The element of the material table that belongs to a pile kind.
inline int material_slot(int pile_kind) { return pile_kind == 4 ? 1 : 2; }

// An option group that stores a small code: the pairs of code and option index, and the
// option a fill selects for a code outside the pairs (-1: none, the group shows no
// option).
struct CodeOption {
  int code;
  int option;
};
struct OptionCodes {
  std::span<const CodeOption> pairs;
  int fill_default = -1;
};
int fill_option(const OptionCodes& group, int code);
// The code of the selected option; with none selected the field keeps `kept`.
int stored_code(const OptionCodes& group, int selected, int kept);

// The groups of the screen.
extern const OptionCodes kCalcMethod;      // opt_gm7(0..2)
extern const OptionCodes kTipSupport;      // opt_gm7(3, 4)
extern const OptionCodes kPileKind;        // opt_gm7(5..7)
extern const OptionCodes kPileMaterial;    // opt_gm7(8, 9)
extern const OptionCodes kCollapseOrigin;  // opt_gm7(10, 11)
extern const OptionCodes kBucklingLength;  // opt_gm7(12, 13)
extern const OptionCodes kDesignMoment;    // opt_gm7(14, 15)
extern const OptionCodes kJointReduction;  // opt_gm7(16, 17)
extern const OptionCodes kAxialSpring;     // opt_gm7(18, 19)
extern const OptionCodes kInstallation;    // opt_gm8(0..3)
extern const OptionCodes kBoredTip;        // opt_gm8(4..8, 15)
extern const OptionCodes kSkinFriction;    // opt_gm8(16, 17)
extern const OptionCodes kPushWeight;      // opt_gm8(11, 12)
extern const OptionCodes kPullWeight;      // opt_gm8(13, 14)
extern const OptionCodes kPunchingShear;   // opt_gm15(0, 1)

// A check switch: a stored value other than 0 and 1 (only a damaged file holds one)
// shows ticked and is kept unless the engineer clicked the box.
inline int check_shown(int stored) { return stored != 0 ? 1 : 0; }
int check_stored(int filled, int shown_now, bool clicked);

// A load kind of the other external forces (1 accidental, 2 variable, 3 permanent, 0
// none): the list position a fill shows (-1 none) and the code stored from the list
// position (-1 none picked: the filled code stays, a 0 among them).
int load_kind_position(int code);
int load_kind_stored(int filled, int position);

// The pile grids: 25 columns that carry one steel-pipe pile row each; the three grids
// differ only in which columns they show and in three headers.
inline constexpr int kPileGridColumns = 25;
// The header of a column: 厚さ and 材質 read without "1" under the design-standard method
// (one section only), grid 1 names the effective depths h and ht.
const char* pile_grid_header(int column, int calc_method, int grid_index);
// The shown columns of a grid by the calculation method, the construction method and the
// tip method that the options show (0 where none is selected). A grid index other than 0
// and 1 is grid 2.
std::array<bool, kPileGridColumns> pile_grid_visible(int grid_index, int calc_method, int installation,
                                                     int bored_tip);

}  // namespace krq::piles
