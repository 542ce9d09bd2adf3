/*
 * Holds the decisions behind the pile screen as plain functions and tables, without touching a
 * widget. Stored codes are turned into option indices by fill_option and back by stored_code, both
 * reading the same OptionCodes group; the rule functions then map an index or code to what is
 * enabled, visible or captioned. An empty optional, -1 or a returned "kept" value means that the
 * input decides nothing, so the caller's present state or the stored code can survive.
 */
#include "krq/piles/rules_piles.hpp"

#include <initializer_list>

namespace krq::piles {

CalcEnable calc_rule(CalcEnable now, int index, bool consider) {
  switch (index) {
    case 0:
      // The design-standard method fixes the pile head and has no joint reduction.
      return {};
    case 1:
    case 2:
      now.tip = index == 2;  // only a pile of finite length has a tip condition
      now.moment = true;
      now.joint = true;
      // Rate is raised here but not cleared: with consider false the earlier value stays, so going
      // from method 0, where all flags are off, to method 1 leaves it off until option 17 is
      // chosen.
      if (consider) now.rate = true;
      return now;
    case 16: now.rate = false; return now;
    case 17: now.rate = true; return now;
    default: return now;
  }
}

// Options 5, 6 and 7 map to tab entries 0, 1 and 2; other indices belong to different groups and
// give no decision.
std::optional<PileKindTabs> pile_kind_rule(int index) {
  if (index < 5 || index > 7) return std::nullopt;
  PileKindTabs t;
  t.tab[static_cast<std::size_t>(index - 5)] = true;
  t.arbitraryReduction = index == 7;
  return t;
}

std::optional<bool> inner_dig_usable(int index) {
  if (index == 1) return true;
  if (index == 0 || index == 2 || index == 3) return false;
  return std::nullopt;
}

const char* collapse_caption(int sheet_pile_method) {
  switch (sheet_pile_method) {
    case 1: return "仮想海底面";
    case 2: return "曲げモーメント第一０点";
    default: return "設計海底面";
  }
}

// Methods 1 and 2 offer two origins, stored as 1 and 2; with no selection the kept code stays.
// Under other methods the result is 1, even if 2 was kept.
int collapse_stored(int sheet_pile_method, int selected, int kept) {
  if (sheet_pile_method != 1 && sheet_pile_method != 2) return 1;
  if (selected < 0) return kept;
  return selected == 1 ? 2 : 1;
}

std::optional<JointTabs> joint_tabs(int joint_design_method) {
  if (joint_design_method == 1) return JointTabs{true, false, false};
  if (joint_design_method == 2) return JointTabs{false, true, true};
  return std::nullopt;
}

int pile_grid_of_tab(int tab, int current) {
  switch (tab) {
    case 2: return 0;
    case 5: return 1;
    case 7: return 2;
    default: return current;
  }
}

// A code without a pair yields the group's default. With a default of -1 nothing is selected and
// stored_code then returns the kept code, so a bucklingLength of 9 comes through unchanged.
int fill_option(const OptionCodes& group, int code) {
  for (const CodeOption& p : group.pairs) {
    if (p.code == code) return p.option;
  }
  return group.fill_default;
}

int stored_code(const OptionCodes& group, int selected, int kept) {
  for (const CodeOption& p : group.pairs) {
    if (p.option == selected) return p.code;
  }
  return kept;
}

namespace {

// Each pair is {stored code, option index}. Indices start again at kInstallationPairs and at
// kPunchingPairs, so an index identifies an option only within its own run of groups.
constexpr CodeOption kCalcPairs[] = {{1, 0}, {2, 1}, {3, 2}};
constexpr CodeOption kTipPairs[] = {{1, 3}, {2, 4}};
constexpr CodeOption kKindPairs[] = {{4, 5}, {8, 6}, {9, 7}};
constexpr CodeOption kMaterialPairs[] = {{1, 8}, {2, 9}};
constexpr CodeOption kCollapsePairs[] = {{1, 10}, {2, 11}};
constexpr CodeOption kBucklingPairs[] = {{1, 12}, {2, 13}};
constexpr CodeOption kMomentPairs[] = {{1, 14}, {2, 15}};
constexpr CodeOption kJointPairs[] = {{0, 16}, {1, 17}};
constexpr CodeOption kAxialPairs[] = {{0, 18}, {1, 19}};
constexpr CodeOption kInstallationPairs[] = {{1, 0}, {2, 1}, {3, 2}, {4, 3}};
constexpr CodeOption kBoredTipPairs[] = {{1, 4}, {2, 5}, {3, 6}, {4, 7}, {5, 8}, {6, 15}};
constexpr CodeOption kSkinPairs[] = {{0, 16}, {1, 17}};
constexpr CodeOption kPushPairs[] = {{0, 11}, {1, 12}};
constexpr CodeOption kPullPairs[] = {{0, 13}, {1, 14}};
constexpr CodeOption kPunchingPairs[] = {{1, 0}, {2, 1}};

}  // namespace

const OptionCodes kCalcMethod{kCalcPairs, 0};
const OptionCodes kTipSupport{kTipPairs, -1};
const OptionCodes kPileKind{kKindPairs, 5};
const OptionCodes kPileMaterial{kMaterialPairs, 8};
const OptionCodes kCollapseOrigin{kCollapsePairs, -1};
const OptionCodes kBucklingLength{kBucklingPairs, -1};
const OptionCodes kDesignMoment{kMomentPairs, -1};
const OptionCodes kJointReduction{kJointPairs, -1};
const OptionCodes kAxialSpring{kAxialPairs, -1};
const OptionCodes kInstallation{kInstallationPairs, 0};
const OptionCodes kBoredTip{kBoredTipPairs, 4};
const OptionCodes kSkinFriction{kSkinPairs, -1};
const OptionCodes kPushWeight{kPushPairs, -1};
const OptionCodes kPullWeight{kPullPairs, -1};
const OptionCodes kPunchingShear{kPunchingPairs, 1};

// A value other than 0 or 1 survives until the switch is clicked: 5 stays 5, but 5 clicked to
// cleared becomes 0.
int check_stored(int filled, int shown_now, bool clicked) {
  if (!clicked && filled != 0 && filled != 1) return filled;
  return shown_now != 0 ? 1 : 0;
}

int load_kind_position(int code) { return code >= 1 && code <= 3 ? code - 1 : -1; }

int load_kind_stored(int filled, int position) {
  if (position >= 0) return position + 1;
  return filled;
}

const char* pile_grid_header(int column, int calc_method, int grid_index) {
  static const char* const kHeaders[kPileGridColumns] = {
      "No", "距離 (m)", "杭長 (m)", "杭径 (mm)", "厚さ1 (mm)", "材質1", "厚さ2 (mm)", "材質2",
      "  杭厚さ  変化位置 (m)", "  傾斜角  (度)", "工法", "埋込長 l (m)", "押込有効厚 d (m)",
      "二方向の鉄筋に対する平均値 Pw", "引抜有効厚 d' (m)", "二方向の鉄筋に対する平均値 Pw'",
      "杭先端位置でのN値 N1", "杭先端から上方へ杭径の4倍までの平均値 N2", "支持層への換算根入れ/杭径 a",
      "先端地盤平均N値 N", "杭先端位置のN値 N", "杭先端位置のN値 N", "一軸圧縮強度(kN/m2) qu",
      "開端くいの閉塞効力(閉端くいでは η=1) η", "先端抵抗N値 N"};
  if (column < 0 || column >= kPileGridColumns) return "";
  // Exceptions come before the table lookup; their columns do not overlap, so the order of these
  // four tests is free.
  if (calc_method == 1 && column == 4) return "厚さ (mm)";
  if (calc_method == 1 && column == 5) return "材質";
  if (grid_index == 1 && column == 12) return "押込有効厚 h (m)";
  if (grid_index == 1 && column == 14) return "引抜有効厚 ht (m)";
  return kHeaders[column];
}

// The method, installation and tip arguments are stored codes, not option indices. Grids 1 and 2
// return early, so these three arguments affect grid 0 alone.
std::array<bool, kPileGridColumns> pile_grid_visible(int grid_index, int calc_method, int installation,
                                                     int bored_tip) {
  std::array<bool, kPileGridColumns> v{};
  v[0] = true;
  auto show = [&v](std::initializer_list<int> columns) {
    for (int c : columns) v[static_cast<std::size_t>(c)] = true;
  };
  if (grid_index == 1) {
    show({11, 12, 14});
    return v;
  }
  if (grid_index != 0) {
    show({11, 12, 13, 14, 15});
    return v;
  }
  show({1, 2, 3, 4, 5});
  // One section and no batter under the design-standard method.
  if (calc_method != 1) show({6, 7, 8, 9});
  switch (installation) {
    case 1: show({16, 17}); break;
    case 2:
      // Tip codes without a test here, such as 4 and 6, add no bearing column.
      if (bored_tip == 1) show({18, 19});
      if (bored_tip == 2) show({20});
      if (bored_tip == 3) show({21});
      if (bored_tip == 5) show({22});
      break;
    case 3: show({23, 24}); break;
    default: break;
  }
  return v;
}

}  // namespace krq::piles
