/*
 * Turns the calculation's result files into label texts for six result tabs, a plain-text report
 * and counts of crosses. read_result_files gathers what it can read into one ResultFiles; a file
 * that fails leaves its member empty and adds an error. ResultTabs says which labels stand in
 * which cell, and the Disp_ functions return texts keyed by the same label names, with dashes
 * where there is no value. ResultsText and CrossesByTab walk the layout with those texts, so a
 * label index changed in the layout must be changed in its Disp_ function too.
 */
#include "krq/results/result_tabs.hpp"

#include <sstream>

#include "krq/core/sheet_piles.hpp"
#include "krq/core/text_helpers.hpp"
#include "krq/frame/program_switches.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::results {

namespace {

using summary::PileCaseResult;
using summary::PileRowResult;

// Builds the key that ties the layout to the texts: lbl("lblZen", 3) gives "lblZen(3)". A key that
// differs between ResultTabs and a Disp_ function raises no error; the text is just not found.
std::string lbl(const char* array, int index) {
  return std::string(array) + "(" + std::to_string(index) + ")";
}

// The kind decides what is counted: marked_crosses looks at mark labels and passes over value
// labels.
LabelRef v(const char* array, int index) { return {lbl(array, index), LabelKind::value}; }
LabelRef m(const char* array, int index) { return {lbl(array, index), LabelKind::mark}; }
std::string t(int index) { return lbl("lblTitle", index); }

// Every value and mark label of a tab (box labels included) set to "─".
void clear_tab(const TabLayout& tab, Labels& out) {
  // The Disp_ functions overwrite just the labels they have values for, so a check that is skipped
  // keeps its dash. Row labels and captions are not touched here.
  for (const auto& g : tab.grids) {
    if (!g.box.empty()) out[g.box] = kNone;
    for (const auto& row : g.rows)
      for (const auto& col : row.columns)
        for (const auto& l : col) out[l.name] = kNone;
  }
}

// The seismic column of a case is shown only when the sheet-pile table says there is one.
bool shows_case(const ResultFiles& r, int c) { return c == 0 || r.case_count() == 2; }

// Null stands for both an unread pile summary and a row out of range. A non-null result therefore
// proves that r.piles is set, which the callers rely on. The pointer leads into r and must not
// outlive it.
const PileRowResult* pile_row(const ResultFiles& r, int row) {
  if (!r.piles || row < 0 || row >= static_cast<int>(r.piles->rows.size())) return nullptr;
  return &r.piles->rows[row];
}

// The value with its limit beside it, as the summary report prints them ("67.8 ≦ 140.0"),
// and its mark.
void value_mark(Labels& out, const std::string& value_label, const std::string& mark_label,
                double value, const char* pattern, double limit,
                const char* limit_pattern = nullptr) {
  // The sign uses the same unrounded comparison as Mark, so sign and mark agree even when both
  // numbers print alike. Without a limit_pattern the limit takes the pattern of the value.
  out[value_label] = FormatPattern(value, pattern) + (value > limit ? " ＞ " : " ≦ ") +
                     FormatPattern(limit, limit_pattern ? limit_pattern : pattern);
  out[mark_label] = Mark(value, limit);
}

// A pile's axial force against its allowable bearing capacity, read as the other rows:
// "974.537 ≦ Ra = 8088.7".
void bearing_mark(Labels& out, const std::string& value_label, const std::string& mark_label,
                  double force, double ra) {
  // The force has three decimals and Ra one: 350.04 against 350.0 reads "350.040 ＞ Ra = 350.0" and
  // gets a cross.
  out[value_label] = FormatPattern(force, "####0.000") + (force > ra ? " ＞ " : " ≦ ") + "Ra = " +
                     FormatPattern(ra, "######0.0");
  out[mark_label] = Mark(force, ra);
}

}  // namespace

// Reads on after a failure, so one bad file costs its own values and one entry in errors, while
// the other members are still filled.
ResultFiles read_result_files(const std::filesystem::path& folder) {
  ResultFiles r;
  std::string error;
  frame::ProgramSwitches sw;
  if (frame::read_program_switches(folder, sw, error)) r.DepthFactor = sw.embedment_target;
  else r.errors.push_back(error);
  summary::SheetPileTrials sheet;
  if (summary::read_sheet_pile_trials(folder, sheet, error)) r.sheet_piles = sheet;
  else r.errors.push_back(error);
  summary::TieTrials ties;
  summary::WaleTrials wales;
  // This comes after the sheet-pile table because the tie reader is given the case count, which
  // that table decides. Ties and wales come from one call, so they are set together or not at all.
  if (summary::read_tie_trials(folder, r.case_count(), ties, wales, error)) {
    r.ties = ties;
    r.wales = wales;
  } else {
    r.errors.push_back(error);
  }
  summary::StabilitySummary stability;
  if (summary::read_stability_summary(folder, stability, error)) r.stability = stability;
  else r.errors.push_back(error);
  summary::PileResultSummary piles;
  if (summary::read_pile_summary(folder, piles, error)) r.piles = piles;
  else r.errors.push_back(error);
  return r;
}

// False only when the pile summary was read, its joint method is not the allowable-stress one and
// no switch is 1. An unread summary counts as asked, so the joint tab shows dashes and not the
// note that no check was specified.
bool ResultFiles::joint_checks_asked() const {
  if (!piles || piles->allowable_stress_joint()) return true;
  for (int sw : piles->check_switches)
    if (sw == 1) return true;
  return false;
}

// Only the characters after the dot matter: "###0.000" has 8 characters with the dot at 4, so 8 -
// 4 - 1 = 3 decimals. A pattern without a dot, such as "##0", gives none. The # signs before the
// dot set no width.
std::string FormatPattern(double value, std::string_view pattern) {
  const auto dot = pattern.find('.');
  const int decimals = dot == std::string_view::npos ? 0 : static_cast<int>(pattern.size() - dot - 1);
  return core::FormatGridNumber(value, decimals);
}

// Equal to the limit passes. The values are compared as read, not as shown: 140.4 against 140.0 is
// a cross although both print as 140 without decimals.
std::string Mark(double value, double limit) { return value > limit ? "×" : "○"; }

// Takes a zero-based row and shows it one-based in a field of three: row 0 gives "第  1列", row 11
// gives "第 12列".
std::string RowCaption(int row) {
  return "第" + core::AddSpace(std::to_string(row + 1), 3, 2) + "列";
}

// Steps to the next row and wraps to the first: with 3 rows, 2 becomes 3, which is above 2, so the
// result is 0. A count of 0 also gives 0, a row the pile tabs show as dashes.
int NextRow(int row, int row_count) {
  ++row;
  return row > row_count - 1 ? 0 : row;
}

// The position in the array is the tab's number, and DispPileTab, ResultsText and CrossesByTab
// test for these numbers directly. Reordering the tabs means changing all three. The table is
// built once, on first use.
const std::array<TabLayout, 6>& ResultTabs() {
  static const std::array<TabLayout, 6> tabs = [] {
    std::array<TabLayout, 6> a;
    a[0].caption = "前面矢板";
    // In each row the first column is the normal case and the second the seismic one. The design
    // embedment is shared by both cases, so its second column is left empty and prints as blanks.
    a[0].grids = {Grid{"", "lblZen(0)", {t(0), t(1)},
                       {GridRow{t(2), {{v("lblZen", 1), m("lblZen", 2)}, {v("lblZen", 4), m("lblZen", 5)}}},
                        GridRow{t(3), {{v("lblZen", 3)}, {v("lblZen", 6)}}},
                        GridRow{t(4), {{v("lblZen", 7)}, {}}},
                        GridRow{t(44), {{v("lblZen", 8), m("lblZen", 9)}, {v("lblZen", 10), m("lblZen", 11)}}}}}};
    a[1].caption = "ﾀｲ･腹起し材";
    a[1].grids = {
        Grid{"タイ材", "lblTai(0)", {t(9), t(8)},
             {GridRow{t(7), {{v("lblTai", 1), m("lblTai", 2)}, {v("lblTai", 4), m("lblTai", 5)}}}}},
        Grid{"腹おこし材", "lblHra(0)", {t(10), t(11)},
             {GridRow{t(12), {{v("lblHra", 1), m("lblHra", 2)}, {v("lblHra", 3), m("lblHra", 4)}}}}}};
    a[2].caption = "棚杭";
    a[2].row_label = "lblRetsu(0)";
    // The last row takes its marks from 14 and 15, not from the index after the value, because 7
    // already holds the seismic deck displacement.
    a[2].grids = {Grid{"", "", {t(20), t(19)},
                       {GridRow{t(5), {{v("lblKui", 0)}, {v("lblKui", 7)}}},
                        GridRow{t(18), {{v("lblKui", 1), m("lblKui", 2)}, {v("lblKui", 8), m("lblKui", 9)}}},
                        GridRow{t(21), {{v("lblKui", 3), m("lblKui", 4)}, {v("lblKui", 10), m("lblKui", 11)}}},
                        GridRow{t(17), {{v("lblKui", 5)}, {v("lblKui", 12)}}},
                        GridRow{t(16), {{v("lblKui", 6), m("lblKui", 14)}, {v("lblKui", 13), m("lblKui", 15)}}}}}};
    a[3].caption = "支持力";
    a[3].row_label = "lblRetsu(1)";
    // The force with the sign and Ra in one label, then the mark.
    auto siji = [](int i) { return std::vector<LabelRef>{v("lblSiji", i + 1), m("lblSiji", i + 2)}; };
    // siji(3) gives lblSiji(4) and lblSiji(5), the labels Disp_Siji fills for a pulled pile in the
    // normal case; siji(9) gives 10 and 11 for the seismic one. The friction grid has no heads and
    // one column, as its check does not depend on the case.
    a[3].grids = {Grid{"支持力(kN/本)", "", {t(40), t(39)},
                       {GridRow{t(38), {siji(0), siji(6)}}, GridRow{t(37), {siji(3), siji(9)}}}},
                  Grid{"負の周面摩擦力(kN)", "", {},
                       {GridRow{t(42), {{v("lblSiji", 12), m("lblSiji", 13)}}},
                        GridRow{t(43), {{v("lblSiji", 14), m("lblSiji", 15)}}}}}};
    a[4].caption = "結合計算";
    a[4].row_label = "lblRetsu(2)";
    auto k = [](int i) { return std::vector<LabelRef>{v("lblKetsuK", i), m("lblKetsuK", i + 1)}; };
    // Values stand on even indexes with the mark right after, and the seismic labels lie 10
    // higher, which is the offset Disp_KetsuK adds.
    a[4].grids = {Grid{"", "", {t(23), t(24)},
                       {GridRow{t(25), {k(0), k(10)}}, GridRow{t(22), {k(2), k(12)}},
                        GridRow{t(26), {k(4), k(14)}}, GridRow{t(27), {k(6), k(16)}},
                        GridRow{t(6), {k(8), k(18)}}}}};
    a[5].caption = "結合計算";
    a[5].row_label = "lblRetsu(3)";
    auto g = [](int i) { return std::vector<LabelRef>{v("lblKetsuG", i), m("lblKetsuG", i + 1)}; };
    // The same scheme with four checks, so the seismic offset is 8 here.
    a[5].grids = {Grid{"", "", {t(29), t(28)},
                       {GridRow{t(15), {g(0), g(8)}}, GridRow{t(30), {g(2), g(10)}},
                        GridRow{t(14), {g(4), g(12)}}, GridRow{t(13), {g(6), g(14)}}}}};
    return a;
  }();
  return tabs;
}

// Texts used where a Disp_ function supplies none. Titles 2, 7, 16 and 44 depend on the results;
// their Disp_ functions return their own text, and print_tab prefers it.
const Labels& FixedCaptions() {
  static const Labels captions = {
      {t(0), "常時"}, {t(1), "地震時"}, {t(2), "発生応力(N/mm2)"}, {t(3), "根入れ深度(m)"},
      {t(4), "施工根入れ深度(m)"}, {t(5), "棚変位量(cm)"},
      {t(6), "水平方向押し抜きせん断応力度(N/mm2)"}, {t(7), "発生応力(N/mm2)"},
      {t(8), "地震時"}, {t(9), "常時"}, {t(10), "常時"}, {t(11), "地震時"},
      {t(12), "発生応力(N/mm2)"}, {t(13), "水平方向押し抜きせん断"}, {t(14), "曲げモーメント"},
      {t(15), "押し抜きせん断／引き抜きせん断"}, {t(16), kPileTip + std::string("X/β[深度](m)")},
      {t(17), "地表面変位量(cm)"}, {t(18), "応力度比 σc/σca+σb/σba"}, {t(19), "地震時"},
      {t(20), "常時"}, {t(21), "軸方向力 [引張] (N/mm2)"}, {t(22), "押し抜きせん断応力度(N/mm2)"},
      {t(23), "常時"}, {t(24), "地震時"}, {t(25), "垂直支圧応力度(N/mm2)"},
      {t(26), "引き抜きせん断応力度(N/mm2)"}, {t(27), "水平支圧応力度(N/mm2)"},
      {t(28), "地震時"}, {t(29), "常時"}, {t(30), "押し込み力／引き抜き力"},
      {t(37), "引抜き杭"}, {t(38), "押込み杭"}, {t(39), "地震時"}, {t(40), "常時"},
      {t(42), "Ra≦Rp/1.2-Rnf,max"}, {t(43), "Ra≦σf･Ae-Rnf,max"}, {t(44), kEmbedmentLevels},
      {"lblRetsu(0)", "第  1列"}, {"lblRetsu(1)", "第  1列"}, {"lblRetsu(2)", "第  1列"},
      {"lblRetsu(3)", "第  1列"}};
  return captions;
}

Labels Disp_Zen(const ResultFiles& r) {
  Labels out;
  clear_tab(ResultTabs()[0], out);
  out[t(2)] = "発生応力(N/mm2)";
  if (!r.sheet_piles) return out;
  // The last trial in the table is the one shown.
  const auto& y = r.sheet_piles->trials.back();
  // Kinds 2 and 4 are checked by bending moment, the others by stress. Caption, value and number
  // pattern must switch together, while the limit comes from the same field.
  const bool by_moment = y.kind == 2 || y.kind == 4;
  if (by_moment) out[t(2)] = "最大曲げモーメント(kN･m/m)";
  out["lblZen(0)"] = y.name;
  const auto& emb = r.sheet_piles->embedment;
  for (int c = 0; c < 2; ++c) {
    if (!shows_case(r, c)) continue;
    const auto& k = y.cases[c];
    // Normal labels start at 1 and seismic ones at 4: value, mark, then the embedment level at
    // base + 2, so 3 and 6.
    const int base = c == 0 ? 1 : 4;
    if (by_moment) value_mark(out, lbl("lblZen", base), lbl("lblZen", base + 1), k.moment, "###0.000", k.limit);
    else value_mark(out, lbl("lblZen", base), lbl("lblZen", base + 1), k.stress, "#####0.0", k.limit);
    out[lbl("lblZen", base + 2)] = FormatPattern(emb[c], "###0.000");
  }
  // Element 2 is the design embedment, which belongs to neither case and is therefore set outside
  // the loop.
  out["lblZen(7)"] = FormatPattern(emb[2], "###0.000");
  // The check of the design embedment: the safety factor of the design tip against its F,
  // or the design tip level against the level the case requires.
  const bool by_factor = r.sheet_piles->method == 1;
  out[t(44)] = by_factor ? kEmbedmentFactor : kEmbedmentLevels;
  for (int c = 0; c < 2; ++c) {
    if (!shows_case(r, c)) continue;
    const summary::EmbedmentCheck k = summary::embedment_check(*r.sheet_piles, c);
    const int base = c == 0 ? 8 : 10;
    // For a safety factor larger is better, the reverse of value_mark, so sign and mark follow
    // k.ok: 0.70 against 1.20 gives "0.70 ＜ 1.20" and a cross.
    if (k.by_factor) {
      out[lbl("lblZen", base)] = FormatPattern(k.value, "##0.00") + (k.ok ? " ≧ " : " ＜ ") +
                                 FormatPattern(k.limit, "##0.00");
      out[lbl("lblZen", base + 1)] = k.ok ? "○" : "×";
    } else {
      // Levels grow upwards, so a deeper tip is the smaller number and the usual comparison holds.
      // A tip at -17.000 passes a required -16.100 but is a cross against -17.300.
      value_mark(out, lbl("lblZen", base), lbl("lblZen", base + 1), k.value, "###0.000", k.limit);
    }
  }
  return out;
}

Labels Disp_Tai(const ResultFiles& r) {
  Labels out;
  clear_tab(ResultTabs()[1], out);
  out[t(7)] = "発生応力(N/mm2)";
  if (!r.ties || !r.wales) return out;
  const auto& ties = *r.ties;
  const auto& c = ties.trials.back();
  // A tie rod shows its diameter and is checked by stress, values[1]. Another tie shows its member
  // name and is checked by tensile load, values[0], with the caption changed to match. Both use
  // values[2] as the limit.
  const bool rod = ties.tie_kind == 1;
  const std::string name = core::TrimBlanks(ties.tie_name);
  if (rod) {
    out["lblTai(0)"] = "タイロッド：" + name + " 径：" + FormatPattern(c.diameter, "##0") + " mm";
  } else {
    out["lblTai(0)"] = name + "：" + c.member;
    out[t(7)] = "引張荷重(kN)";
  }
  const auto& w = r.wales->trials.back();
  out["lblHra(0)"] = w.section;
  for (int j = 0; j < 2; ++j) {
    if (!shows_case(r, j)) continue;
    const auto& vals = c.cases[j].values;
    const int tb = j == 0 ? 1 : 4;
    if (rod) value_mark(out, lbl("lblTai", tb), lbl("lblTai", tb + 1), vals[1], "#######0", vals[2]);
    else value_mark(out, lbl("lblTai", tb), lbl("lblTai", tb + 1), vals[0], "###0.000", vals[2]);
    // The wale labels have no gap between the cases, so the seismic pair starts at 3, while the
    // tie labels start at 4.
    const int hb = j == 0 ? 1 : 3;
    value_mark(out, lbl("lblHra", hb), lbl("lblHra", hb + 1), w.cases[j].stress, "#####0.0",
               w.cases[j].limit);
  }
  return out;
}

// The deck moves as one, so these two labels do not depend on the pile row and are kept apart from
// Disp_Kui.
Labels Disp_KuiDeck(const ResultFiles& r) {
  Labels out{{"lblKui(0)", kNone}, {"lblKui(7)", kNone}};
  if (!r.piles) return out;
  for (int c = 0; c < 2; ++c) {
    if (shows_case(r, c))
      out[c == 0 ? "lblKui(0)" : "lblKui(7)"] = FormatPattern(r.piles->deck_displacement[c], "###0.000");
  }
  return out;
}

Labels Disp_Kui(const ResultFiles& r, int row) {
  Labels out;
  out["lblRetsu(0)"] = RowCaption(row);
  // Set before the pile row is looked up, so the caption carries the factor, such as "3.0/β", even
  // when there are no piles. An unread switch file leaves X in its place.
  out[t(16)] = std::string(kPileTip) + (r.DepthFactor ? FormatPattern(*r.DepthFactor, "#0.0") + "/β[深度](m)"
                                                      : std::string("X/β[深度](m)"));
  // Lists the labels by hand and leaves out 0 and 7: those belong to Disp_KuiDeck, and a dash here
  // could overwrite its values when the two sets are merged.
  for (int i : {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13, 14, 15}) out[lbl("lblKui", i)] = kNone;
  const PileRowResult* p = pile_row(r, row);
  if (!p) return out;
  for (int j = 0; j < 2; ++j) {
    if (!shows_case(r, j)) continue;
    const PileCaseResult& c = p->cases[j];
    // With b = 1 or 8 the tip level lands on b + 5, that is 6 or 13.
    const int b = j == 0 ? 1 : 8;
    // A pile is either pressed or pulled, so one of the two rows keeps its dashes. A force of
    // exactly 0 goes to the tension row.
    if (c.axial_force > 0) {
      value_mark(out, lbl("lblKui", b), lbl("lblKui", b + 1), c.compression, "###0.000",
                 c.compression_limit, "#0.0");
    } else {
      value_mark(out, lbl("lblKui", b + 2), lbl("lblKui", b + 3), c.tension, "#######0", c.tension_limit);
    }
    if (r.piles->has_surface_displacement())
      out[lbl("lblKui", b + 4)] = FormatPattern(c.surface_displacement, "###0.000");
    // The pile's tip against its X/β point: above it the pile is too short for the
    // long-pile solution of the case.
    value_mark(out, lbl("lblKui", b + 5), lbl("lblKui", j == 0 ? 14 : 15), p->tip_level, "###0.000",
               c.depth_point);
  }
  return out;
}

Labels Disp_Siji(const ResultFiles& r, int row) {
  Labels out;
  clear_tab(ResultTabs()[3], out);
  out["lblRetsu(1)"] = RowCaption(row);
  const PileRowResult* p = pile_row(r, row);
  if (!p) return out;
  for (int j = 0; j < 2; ++j) {
    if (!shows_case(r, j)) continue;
    const PileCaseResult& c = p->cases[j];
    const int b = j == 0 ? 0 : 6;
    // Switch 0 is a pushed pile and 1 a pulled one. With another value neither row applies and
    // both stay dashes.
    if (c.axial_switch == 0) {
      bearing_mark(out, lbl("lblSiji", b + 1), lbl("lblSiji", b + 2), c.push_force, c.push_ra);
    } else if (c.axial_switch == 1) {
      bearing_mark(out, lbl("lblSiji", b + 4), lbl("lblSiji", b + 5), c.pull_force, c.pull_ra);
    }
  }
  // Here the value label shows the limit alone, while the mark compares Ra with it: an Ra of
  // 1200.0 over a limit of 1180.0 shows "1180.0" and a cross.
  if (p->negative_friction_switch == 1) {
    out["lblSiji(12)"] = FormatPattern(p->limit1, "######0.0");
    out["lblSiji(13)"] = Mark(p->ra1, p->limit1);
    out["lblSiji(14)"] = FormatPattern(p->limit2, "######0.0");
    out["lblSiji(15)"] = Mark(p->ra2, p->limit2);
  }
  return out;
}

Labels Disp_KetsuK(const ResultFiles& r, int row) {
  Labels out;
  clear_tab(ResultTabs()[4], out);
  out["lblRetsu(2)"] = RowCaption(row);
  const PileRowResult* p = pile_row(r, row);
  // This tab and Disp_KetsuG exclude each other: the joint method fills one and leaves the other
  // in dashes. The order of the test matters, as r.piles may be read only once p is known to be
  // set.
  if (!p || !r.piles->allowable_stress_joint()) return out;
  for (int j = 0; j < 2; ++j) {
    if (!shows_case(r, j)) continue;
    const PileCaseResult& c = p->cases[j];
    if (c.direction != 1 && c.direction != 2) continue;  // no joint check to show
    const int b = j == 0 ? 0 : 10;
    auto K = [&](int i) { return lbl("lblKetsuK", b + i); };
    // Direction 1 fills bearing and punching shear, direction 2 pull-out shear instead. Horizontal
    // bearing applies to both.
    if (c.direction == 1) {
      value_mark(out, K(0), K(1), c.vertical_bearing, "####0.00", c.vertical_bearing_limit);
      value_mark(out, K(2), K(3), c.punching_shear, "####0.00", c.punching_shear_limit);
    } else {
      value_mark(out, K(4), K(5), c.pullout_shear, "####0.00", c.pullout_shear_limit);
    }
    value_mark(out, K(6), K(7), c.horizontal_bearing, "####0.00", c.horizontal_bearing_limit);
    // Any non-zero switch asks for this check, not just 1.
    if (c.horizontal_switch != 0)
      value_mark(out, K(8), K(9), c.horizontal_punching, "####0.00", c.horizontal_punching_limit);
  }
  return out;
}

Labels Disp_KetsuG(const ResultFiles& r, int row) {
  Labels out;
  clear_tab(ResultTabs()[5], out);
  out["lblRetsu(3)"] = RowCaption(row);
  const PileRowResult* p = pile_row(r, row);
  if (!p || r.piles->allowable_stress_joint()) return out;
  const auto& sw = r.piles->check_switches;
  for (int j = 0; j < 2; ++j) {
    if (!shows_case(r, j)) continue;
    const PileCaseResult& c = p->cases[j];
    const int b = j == 0 ? 0 : 8;
    auto G = [&](int i) { return lbl("lblKetsuG", b + i); };
    // Each switch turns on one check for both cases. The fourth also needs the pile's own
    // horizontal switch for that case, so either one can leave the row in dashes.
    if (sw[0] == 1) value_mark(out, G(0), G(1), c.shear_ratio, "####0.00", c.shear_ratio_limit);
    if (sw[1] == 1) value_mark(out, G(2), G(3), c.joint_force, "###0.000", c.joint_force_limit);
    if (sw[2] == 1) value_mark(out, G(4), G(5), c.joint_moment, "###0.000", c.joint_moment_limit);
    if (sw[3] == 1 && c.horizontal_switch != 0)
      value_mark(out, G(6), G(7), c.horizontal_punching, "####0.00", c.horizontal_punching_limit);
  }
  return out;
}

// For the tabs that change with the pile row. Tabs 0 and 1 must not be passed, since any number
// other than 2 to 4 ends in Disp_KetsuG.
Labels DispPileTab(const ResultFiles& r, int tab, int row) {
  switch (tab) {
    case 2: return Disp_Kui(r, row);
    case 3: return Disp_Siji(r, row);
    case 4: return Disp_KetsuK(r, row);
    default: return Disp_KetsuG(r, row);
  }
}

namespace {

// Measures with cp932_width because the UTF-8 byte count would be too high for Japanese text and
// break the columns. Text that is too wide is returned whole; the test also keeps the unsigned
// width - w from wrapping around.
std::string pad(const std::string& text, std::size_t width) {
  const std::size_t w = platform::cp932_width(text);
  return w >= width ? text : text + std::string(width - w, ' ');
}

std::string pad_left(const std::string& text, std::size_t width) {
  const std::size_t w = platform::cp932_width(text);
  return w >= width ? text : std::string(width - w, ' ') + text;
}

void print_tab(std::ostringstream& os, const TabLayout& tab, const Labels& texts) {
  // Looks in the tab's own texts first, then in the fixed captions. A name found in neither prints
  // as nothing, so a label missing from a Disp_ function shows as a gap and not as a dash.
  auto text = [&](const std::string& name) {
    auto it = texts.find(name);
    if (it != texts.end()) return it->second;
    auto f = FixedCaptions().find(name);
    return f != FixedCaptions().end() ? f->second : std::string();
  };
  // A column holds the widest cell, a bearing row of five-digit Ra values with its mark,
  // with blanks to spare.
  constexpr std::size_t caption_width = 38, column_width = 30;
  for (const auto& g : tab.grids) {
    if (!g.frame.empty()) os << "  [" << g.frame << "]\n";
    if (!g.box.empty()) os << "  " << text(g.box) << "\n";
    if (!g.heads.empty()) {
      os << "  " << pad("", caption_width);
      for (const auto& h : g.heads) os << pad_left(text(h), column_width);
      os << "\n";
    }
    for (const auto& row : g.rows) {
      os << "  " << pad(text(row.caption), caption_width);
      for (const auto& col : row.columns) {
        std::string cell;
        // Joins value and mark with one blank, as in "107.6 ≦ 180.0 ○". A column without labels
        // still gets its full width, which keeps the next one in place.
        for (const auto& l : col) cell += (cell.empty() ? "" : " ") + text(l.name);
        os << pad_left(cell, column_width);
      }
      os << "\n";
    }
  }
}

void print_stability(std::ostringstream& os, const ResultFiles& r) {
  os << "=== " << kStabilityTab << "\n";
  const auto& heads = StabilityHeads();
  constexpr std::size_t widths[6] = {18, 8, 24, 3, 26, 3};
  // The mark columns have no head. The first is filled with blanks so that the next head stands
  // over its values; the last needs no filling.
  os << "  " << pad(heads[0], widths[0]) << pad(heads[1], widths[1]) << pad_left(heads[2], widths[2])
     << pad("", widths[3]) << pad_left(heads[4], widths[4]) << "\n";
  // A blank keeps a text as wide as its column apart from the mark before it.
  for (const auto& row : StabilityRows(r)) {
    os << "  " << pad(row.level, widths[0]) << pad(row.case_word, widths[1])
       << pad_left(" " + row.slide, widths[2]) << pad_left(row.slide_mark, widths[3])
       << pad_left(" " + row.over, widths[4]) << pad_left(row.over_mark, widths[5]) << "\n";
  }
}

}  // namespace

std::string ResultsText(const ResultFiles& r) {
  std::ostringstream os;
  const auto& tabs = ResultTabs();
  // Exactly one of the two joint tabs is printed, chosen by the joint method. CrossesByTab repeats
  // this choice and the place of the stability section, so change both together.
  for (int k = 0; k < 6; ++k) {
    if (k == 4 && !r.allowable_joint()) continue;
    if (k == 5 && r.allowable_joint()) continue;
    if (k == 2) print_stability(os, r);
    os << "=== " << tabs[k].caption << (k >= 4 ? (k == 4 ? " (許容応力度法)" : " (限界状態設計法)") : "")
       << "\n";
    if (k < 2) {
      print_tab(os, tabs[k], k == 0 ? Disp_Zen(r) : Disp_Tai(r));
      continue;
    }
    if (k == 5 && !r.joint_checks_asked()) {
      os << "  " << kNoJointChecks << "\n";
      continue;
    }
    // At least one pass, so that without pile rows the tab still appears, filled with dashes.
    const int rows = std::max(1, r.pile_row_count());
    for (int row = 0; row < rows; ++row) {
      Labels texts = DispPileTab(r, k, row);
      if (k == 2) {
        // Adds the deck labels that Disp_Kui leaves out; without them their cells would be blank.
        for (auto& [name, value] : Disp_KuiDeck(r)) texts[name] = value;
      }
      os << " " << texts[tabs[k].row_label] << "\n";
      print_tab(os, tabs[k], texts);
    }
  }
  return os.str();
}

namespace {

// Goes by the layout, so texts outside it are not counted and a label absent from texts adds
// nothing.
int marked_crosses(const TabLayout& tab, const Labels& texts) {
  int n = 0;
  for (const auto& g : tab.grids)
    for (const auto& row : g.rows)
      for (const auto& col : row.columns)
        for (const auto& l : col) {
          if (l.kind != LabelKind::mark) continue;
          auto it = texts.find(l.name);
          if (it != texts.end() && it->second == "×") ++n;
        }
  return n;
}

}  // namespace

std::vector<TabCrosses> CrossesByTab(const ResultFiles& r) {
  std::vector<TabCrosses> out;
  const auto& tabs = ResultTabs();
  for (int k = 0; k < 6; ++k) {
    if (k == 4 && !r.allowable_joint()) continue;
    if (k == 5 && r.allowable_joint()) continue;
    if (k == 2) {
      // The index -1 says that this entry is not one of ResultTabs.
      TabCrosses st{-1, kStabilityTab, 0, {}};
      for (const auto& row : StabilityRows(r)) {
        st.crosses += (row.slide_mark == "×" ? 1 : 0) + (row.over_mark == "×" ? 1 : 0);
      }
      out.push_back(st);
    }
    // This t hides the caption helper t() for the rest of the loop body.
    TabCrosses t{k, tabs[k].caption, 0, {}};
    if (k < 2) {
      t.crosses = marked_crosses(tabs[k], k == 0 ? Disp_Zen(r) : Disp_Tai(r));
    } else if (k != 5 || r.joint_checks_asked()) {
      // Unlike ResultsText, this makes no pass when there are no pile rows, as dashes hold no
      // crosses. A row with two crosses adds 2 to the count but is listed once.
      for (int row = 0; row < r.pile_row_count(); ++row) {
        const int n = marked_crosses(tabs[k], DispPileTab(r, k, row));
        if (n > 0) t.rows.push_back(row);
        t.crosses += n;
      }
    }
    out.push_back(t);
  }
  return out;
}

std::string VerdictText(const ResultFiles& r) {
  // Errors come first: values that could not be read show as dashes, count as no cross and would
  // otherwise let the text report that there are none.
  if (!r.errors.empty()) return "読めない結果ファイルがあります (─ はその値)";
  int n = 0;
  for (const auto& t : CrossesByTab(r)) n += t.crosses;
  return n == 0 ? "×はありません" : "×が" + std::to_string(n) + "箇所あります";
}

// Tabs without crosses are left out, so the text is empty when there are none. Three crosses in
// rows 0 and 2 of the pile tab read "棚杭 3 (第1列, 第3列)".
std::string CrossesText(const ResultFiles& r) {
  std::string text;
  for (const auto& t : CrossesByTab(r)) {
    if (t.crosses == 0) continue;
    text += (text.empty() ? "" : ", ") + t.caption + " " + std::to_string(t.crosses);
    if (t.rows.empty()) continue;
    text += " (";
    for (std::size_t i = 0; i < t.rows.size(); ++i)
      text += (i ? ", " : "") + std::string("第") + std::to_string(t.rows[i] + 1) + "列";
    text += ")";
  }
  return text;
}

}  // namespace krq::results
