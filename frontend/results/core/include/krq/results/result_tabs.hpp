// The texts of the results dialog without a window: the result files of a run read once
// (the switch file, the two trial tables and the pile summary), and per tab the text of
// every label by its name ("lblZen(1)"). A file that could not be read leaves "─" in
// every value and mark of its tabs; its error is kept for one box. The dialog only shows
// these texts, and krq_run prints them.
#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "krq/summary/result_files.hpp"
#include "krq/summary/stability_summary.hpp"

namespace krq::results {

// Label name → text.
using Labels = std::map<std::string, std::string>;

inline constexpr const char* kNone = "─";  // a value or mark that does not apply
inline constexpr const char* kError = "エラー";  // caption of the boxes of unreadable files

// What the dialog reads at its load, in its order.
struct ResultFiles {
  std::optional<double> DepthFactor;  // T_PROGSW.DAT, data line 2
  std::optional<summary::SheetPileTrials> sheet_piles;
  std::optional<summary::TieTrials> ties;
  std::optional<summary::WaleTrials> wales;
  std::optional<summary::StabilitySummary> stability;  // GOGAN.SIK
  std::optional<summary::PileResultSummary> piles;
  std::vector<std::string> errors;  // one per unreadable file, in reading order
  // 1 or 2 from NEIRE.TRL; 0 when it is unknown (then no seismic column is shown).
  int case_count() const { return sheet_piles ? sheet_piles->case_count : 0; }
  int pile_row_count() const { return piles ? static_cast<int>(piles->rows.size()) : 0; }
  // Which joint tab is shown: 4 (allowable stress) or 5 (limit state).
  bool allowable_joint() const { return !piles || piles->allowable_stress_joint(); }
  // Under the limit-state method each joint check is asked for by its own switch.
  bool joint_checks_asked() const;
};

// Reads the files from the folder (names matched without regard to case).
ResultFiles read_result_files(const std::filesystem::path& folder);

// The value as a number pattern shows it ("###0.000", "#######0", ...): rounded to the
// pattern's decimals, halves away from zero, at least one integer digit, no grouping.
std::string FormatPattern(double value, std::string_view pattern);
// "×" when the value is strictly greater than its limit, otherwise "○".
std::string Mark(double value, double limit);
// "第  1列" for row index 0.
std::string RowCaption(int row);
// The row after the shown one; after the last the first comes again.
int NextRow(int row, int row_count);

Labels Disp_Zen(const ResultFiles& r);      // tab 前面矢板
Labels Disp_Tai(const ResultFiles& r);      // tab ﾀｲ･腹起し材
Labels Disp_KuiDeck(const ResultFiles& r);  // the deck-displacement row of tab 棚杭
Labels Disp_Kui(const ResultFiles& r, int row);
Labels Disp_Siji(const ResultFiles& r, int row);
Labels Disp_KetsuK(const ResultFiles& r, int row);
Labels Disp_KetsuG(const ResultFiles& r, int row);
// The fill of one pile tab (2 棚杭, 3 支持力, 4 and 5 結合計算) for a row.
Labels DispPileTab(const ResultFiles& r, int tab, int row);

// The captions of the check of the design embedment on tab 前面矢板 (the one the method
// makes), and the start of the caption of the X/β row, whose values compare the pile's tip
// with its X/β point.
inline constexpr const char* kEmbedmentFactor = "根入れの安全率 Ｆs≧Ｆ";
inline constexpr const char* kEmbedmentLevels = "施工根入れ深度≦根入れ深度(m)";
inline constexpr const char* kPileTip = "杭先端≦";

// The note of the limit-state joint tab when none of its checks was asked for.
inline constexpr const char* kNoJointChecks = "結合計算の照査は指定されていません";

// The stability of the superstructure, one row per check level and case and for the whole
// deck, shared by the dialog's tab "安定計算" and the text.
inline constexpr const char* kStabilityTab = "安定計算";
inline constexpr const char* kNotAtToe = "検討点が前趾にありません";
struct StabilityCells {
  std::string level;   // "検討点 -1.000 m", or "棚全体 -1.000 m"
  std::string case_word;  // "常時" or "地震時"
  std::string slide, slide_mark, over, over_mark;
};
// The column heads of the rows.
const std::array<std::string, 6>& StabilityHeads();
// Every check level with its cases, then the whole deck; one row of "─" without the file.
std::vector<StabilityCells> StabilityRows(const ResultFiles& r);

// The arrangement of the tabs, shared by the dialog and the text.
enum class LabelKind { value, mark };
struct LabelRef {
  std::string name;
  LabelKind kind = LabelKind::value;
};
struct GridRow {
  std::string caption;                       // label name of the row caption
  std::vector<std::vector<LabelRef>> columns;  // 常時, 地震時 (or one column)
};
struct Grid {
  std::string frame;      // frame caption, or empty
  std::string box;        // label of the framed member text, or empty
  std::vector<std::string> heads;  // label names of the column heads
  std::vector<GridRow> rows;
};
struct TabLayout {
  std::string caption;
  std::string row_label;  // lblRetsu(k) on the pile tabs, else empty
  std::vector<Grid> grids;
};
const std::array<TabLayout, 6>& ResultTabs();
// The captions that never change, and the first text of those that do.
const Labels& FixedCaptions();

// Every tab as text, pile tabs row by row (only the joint tab the file's method names).
std::string ResultsText(const ResultFiles& r);

// The × of one tab as the dialog shows its tabs: the marks of every check on it, on a
// pile tab those of every pile row, not only of the row in view.
struct TabCrosses {
  int tab = 0;            // 0-5 of the layout (ResultTabs), or -1 for the stability tab
  std::string caption;    // the tab's caption
  int crosses = 0;
  std::vector<int> rows;  // on a pile tab the rows (0-based) that hold a ×, in order
};
// The tabs in the dialog's order: 前面矢板, ﾀｲ･腹起し材, 安定計算, 棚杭, 支持力 and the joint
// tab of the file's method.
std::vector<TabCrosses> CrossesByTab(const ResultFiles& r);
// The verdict of the results as one line: "×はありません", "×が14箇所あります", or, when a
// result file could not be read, that its values are shown as "─".
std::string VerdictText(const ResultFiles& r);
// The tabs that hold a × with their counts, and on the pile tabs their rows:
// "前面矢板 2, 棚杭 3 (第1列, 第2列)"; empty without a ×.
std::string CrossesText(const ResultFiles& r);

}  // namespace krq::results
