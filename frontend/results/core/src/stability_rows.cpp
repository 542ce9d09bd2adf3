/*
 * Turns the stability results into rows of six ready-made texts, one row for each check level and
 * load case. The verdicts are taken from the results and not worked out again here. ResultsText
 * prints the rows, and CrossesByTab counts the crosses in their two mark cells.
 */
#include <array>
#include <string>
#include <vector>

#include "krq/results/result_tabs.hpp"

namespace krq::results {

namespace {

// A safety factor beside its required value, as the revetment report sets them.
std::string factor_text(double fs, double required, bool ok) {
  // The sign follows ok, not a comparison of the two numbers, so it agrees with the mark beside
  // it.
  return FormatPattern(fs, "##0.000") + (ok ? " ≧ " : " ＜ ") + FormatPattern(required, "##0.000");
}

std::string case_word(int c) { return c == 0 ? "常時" : "地震時"; }

}  // namespace

const std::array<std::string, 6>& StabilityHeads() {
  static const std::array<std::string, 6> heads = {"検討点", "ケース", "滑動の安全率", "",
                                                   "転倒の安全率", ""};
  return heads;
}

std::vector<StabilityCells> StabilityRows(const ResultFiles& r) {
  std::vector<StabilityCells> rows;
  // One row of dashes keeps the section visible and adds no crosses.
  if (!r.stability) {
    rows.push_back({kNone, kNone, kNone, kNone, kNone, kNone});
    return rows;
  }
  for (const auto& level : r.stability->levels) {
    const std::string where =
        (level.whole_deck ? "棚全体 " : "検討点 ") + FormatPattern(level.level, "##0.000") + " m";
    for (std::size_t c = 0; c < level.cases.size(); ++c) {
      const auto& k = level.cases[c];
      StabilityCells row{where, case_word(static_cast<int>(c)), "", "", "", ""};
      if (level.whole_deck) {
        // The deck stands on its piles: what it hands to them is checked on the pile tabs.
        row.slide = "ΣH=" + FormatPattern(k.sum_h, "####0.0") + " kN/m";
        row.over = "ΣV=" + FormatPattern(k.sum_v, "####0.0") + " kN/m";
        // Dashes, because these are loads without a verdict.
        row.slide_mark = row.over_mark = kNone;
      } else {
        row.slide = factor_text(k.slide_fs, k.slide_required, k.slide_ok);
        // The note only explains; the mark still follows slide_ok.
        if (!k.slide_governs()) row.slide += std::string("  ") + stability::slide_not_seaward;
        row.slide_mark = k.slide_ok ? "○" : "×";
        if (k.check_point_at_toe()) {
          row.over = factor_text(k.over_fs, k.over_required, k.over_ok);
          if (!k.over_governs()) row.over += std::string("  ") + stability::over_not_seaward;
          row.over_mark = k.over_ok ? "○" : "×";
        } else {
          // The factor is replaced by the reason, and the cross is counted like a failed check.
          row.over = kNotAtToe;
          row.over_mark = "×";
        }
      }
      rows.push_back(row);
    }
  }
  return rows;
}

}  // namespace krq::results
