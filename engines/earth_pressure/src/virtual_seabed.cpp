#include "krq/earth_pressure/virtual_seabed.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"

namespace krq::earth_pressure {

namespace {

double round3(double x) { return frame::round_decimal(x, 3); }

const char* const no_candidate_text =
    "全土層が[受働(土圧)強度＜主働(土圧+水圧)強度]となり、仮想海底面が検出できませんでした．";
const char* const given_too_high_text =
    "指定した仮想海底面位置が、最大の土層位置よりも高くなっています．";
const char* const given_not_found_text =
    "全土層を超えても指定した仮想海底面位置が検索できませんでした．";

void add_candidate(std::vector<seabed_candidate>& list, std::size_t at,
                   const seabed_candidate& c) {
  if (list.size() >= max_seabed_candidates) {
    frame::fail("(ERROR)-仮想海底面の候補が上限(" + std::to_string(max_seabed_candidates) +
                ")を超えています.");
  }
  list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), c);
}

// The active total (earth pressure + residual water pressure) at the ends of a row.
double active_top(const active_load_row& r) { return r.earth_top + r.residual_top; }
double active_bottom(const active_load_row& r) { return r.earth_bottom + r.residual_bottom; }

// First row whose level equals x within the tolerance or lies below it; -1 when none.
template <class Row>
int first_row_at_or_below(const std::vector<Row>& rows, double x) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (std::fabs(rows[i].level - x) < level_tolerance || rows[i].level < x) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

bool on_row_level(double row_level, double x) { return std::fabs(row_level - x) < level_tolerance; }

}  // namespace

int seabed_interval::on_level() const {
  return std::fabs(upper_level - lower_level) < level_tolerance ? 1 : 0;
}

int balance_in_interval(double top, double thickness, double at, double ab, double pt,
                        double pb, double& level, double& active, double& passive) {
  if ((pt < at && pb < ab) || (pt > at && pb > ab)) return -1;
  if (thickness != 0.0) {
    const double denom = (ab - at) - (pb - pt);
    // Parallel lines that are not wholly apart coincide: the balance holds from the top.
    const double t = denom == 0.0 ? 0.0 : (pt - at) / denom;
    level = top - thickness * t;
    active = at + (ab - at) * (top - level) / thickness;
    passive = pt + (pb - pt) * (top - level) / thickness;
  } else {
    level = top;
    active = std::max(at, ab);
    passive = std::max(pt, pb);
  }
  level = round3(level);
  active = round3(active);
  passive = round3(passive);
  return 0;
}

std::vector<seabed_candidate> search_virtual_seabed(int mode, const load_tables& tables) {
  std::vector<seabed_candidate> found;
  const auto& a = tables.active;
  const auto& p = tables.passive;
  const int last_a = static_cast<int>(a.size()) - 1;
  const int last_p = static_cast<int>(p.size()) - 1;
  int i = tables.active_seabed_row;
  int j = tables.passive_start_row;
  if (i < 1 || i >= last_a || j < 0 || j >= last_p) {
    frame::fail("(ERROR)-荷重表に設計海底面の位置がありません.");
  }
  auto check = [&](double top, double thickness, double at, double ab, double pt, double pb) {
    seabed_candidate c;
    if (balance_in_interval(top, thickness, at, ab, pt, pb, c.level, c.active, c.passive) == 0) {
      add_candidate(found, found.size(), c);
    }
  };
  // The seabed itself: above it nothing resists.
  check(a[i].level, 0.0, active_bottom(a[i - 1]), active_top(a[i]), 0.0, p[j].top);
  for (;;) {
    check(a[i].level, a[i].level - a[i + 1].level, active_top(a[i]), active_bottom(a[i]),
          p[j].top, p[j].bottom);
    ++i;
    ++j;
    if (i >= last_a || j >= last_p) break;
    check(a[i].level, 0.0, active_bottom(a[i - 1]), active_top(a[i]), p[j - 1].bottom, p[j].top);
  }
  if (mode == 0 && found.empty()) frame::fail(no_candidate_text);
  return found;
}

int place_given_seabed(double x, const load_tables& tables,
                       std::vector<seabed_candidate>& candidates) {
  const auto& a = tables.active;
  const auto& p = tables.passive;
  if (a.empty() || p.empty() || x > a.front().level) frame::fail(given_too_high_text);
  const int i = first_row_at_or_below(a, x);
  if (i < 0) frame::fail(given_not_found_text);
  double active = 0.0;
  if (on_row_level(a[i].level, x)) {
    active = std::max(active_top(a[i]), active_bottom(a[i]));
  } else {
    // x lies strictly inside interval i - 1 (i >= 1, since x is not above the first level).
    const auto& r = a[i - 1];
    active = active_top(r) +
             (active_bottom(r) - active_top(r)) * (r.level - x) / (r.level - a[i].level);
  }
  if (x > p.front().level) frame::fail(given_too_high_text);
  const int j = first_row_at_or_below(p, x);
  if (j < 0) frame::fail(given_not_found_text);
  double passive = 0.0;
  if (on_row_level(p[j].level, x)) {
    passive = std::max(p[j].top, p[j].bottom);
  } else {
    const auto& r = p[j - 1];
    passive = r.top + (r.bottom - r.top) * (r.level - x) / (r.level - p[j].level);
  }
  std::size_t at = candidates.size();
  for (std::size_t k = 0; k < candidates.size(); ++k) {
    if (std::fabs(candidates[k].level - x) < level_tolerance) return static_cast<int>(k);
    if (candidates[k].level < x) {
      at = k;
      break;
    }
  }
  add_candidate(candidates, at, seabed_candidate{x, round3(active), round3(passive)});
  return static_cast<int>(at);
}

int engineers_seabed_index(const std::vector<seabed_candidate>& candidates,
                           const load_tables& tables) {
  const auto& a = tables.active;
  const auto& p = tables.passive;
  const int last_a = static_cast<int>(a.size()) - 1;
  const int last_p = static_cast<int>(p.size()) - 1;
  // The intensities are those of the tables; the candidates' values are rounded to 3
  // decimals, so a difference within half of that last decimal is a balance, not a deficit.
  constexpr double value_tolerance = 0.0005;
  // Whether the passive holds at least the active below the level: down to the foot of the
  // tables (whole), or over the first stretch below it only. The intervals are those the
  // search walks from the design seabed down; both lines are straight over an interval, so
  // its two ends decide.
  auto holds_below = [&](double level, bool whole) {
    for (int i = tables.active_seabed_row, j = tables.passive_start_row;
         i < last_a && j < last_p; ++i, ++j) {
      const double top = a[i].level;
      const double bottom = a[i + 1].level;
      if (bottom > level - level_tolerance) continue;  // wholly above the level
      // An interval that starts at or below the level is judged at its top as well (a
      // step at a layer boundary); one that holds the level inside balances there.
      if (top < level + level_tolerance && p[j].top < active_top(a[i]) - value_tolerance) {
        return false;
      }
      if (p[j].bottom < active_bottom(a[i]) - value_tolerance) return false;
      if (!whole) return true;
    }
    return true;
  };
  const int n = static_cast<int>(candidates.size());
  // The level from which the passive holds to the foot: a candidate deeper still only
  // touches the active inside the stretch that already resists.
  for (int k = 0; k < n; ++k) {
    if (holds_below(candidates[static_cast<std::size_t>(k)].level, true)) return k;
  }
  // Without the passive holding to the foot of the tables, the deepest level where it at
  // least starts to resist.
  for (int k = n - 1; k >= 0; --k) {
    if (holds_below(candidates[static_cast<std::size_t>(k)].level, false)) return k;
  }
  return n - 1;
}

int choose_virtual_seabed(int mode, int given_index, int case_index,
                          const std::vector<seabed_candidate>& candidates,
                          const load_tables& tables, const seabed_chooser& chooser) {
  const int n = static_cast<int>(candidates.size());
  int index = 0;
  if (n < 2) {
    index = 0;
  } else if (mode == 1) {
    index = given_index;
  } else {
    std::vector<double> levels;
    for (const auto& c : candidates) levels.push_back(c.level);
    index = chooser(case_index, levels, engineers_seabed_index(candidates, tables));
  }
  if (n == 0 || index < 0 || index >= n) {
    frame::fail("(ERROR)-選択された仮想海底面の番号(" + std::to_string(index) +
                ")が候補の範囲外です.");
  }
  return index;
}

seabed_interval apply_virtual_seabed(const seabed_candidate& chosen, const load_tables& tables) {
  const auto& a = tables.active;
  const auto& p = tables.passive;
  const double v = chosen.level;
  seabed_interval s;
  s.level = v;
  s.active = chosen.active;
  s.passive = chosen.passive;
  const int i = first_row_at_or_below(a, v);
  const int j = first_row_at_or_below(p, v);
  if (i < 1 || j < 0) {
    frame::fail("(ERROR)-仮想海底面が荷重表の範囲外にあります.");
  }
  if (on_row_level(a[i].level, v)) {
    s.upper_level = v;
    s.lower_level = v;
    s.upper_active = active_bottom(a[i - 1]);
    s.lower_active = active_top(a[i]);
  } else {
    s.upper_level = a[i - 1].level;
    s.lower_level = a[i].level;
    s.upper_active = active_top(a[i - 1]);
    s.lower_active = active_bottom(a[i - 1]);
  }
  if (on_row_level(p[j].level, v)) {
    s.upper_passive = j == 0 ? 0.0 : p[j - 1].bottom;
    s.lower_passive = p[j].top;
  } else {
    if (j < 1) frame::fail("(ERROR)-仮想海底面が荷重表の範囲外にあります.");
    s.upper_level = std::min(s.upper_level, p[j - 1].level);
    s.lower_level = std::max(s.lower_level, p[j].level);
    s.upper_passive = p[j - 1].top;
    s.lower_passive = p[j - 1].bottom;
  }
  return s;
}

}  // namespace krq::earth_pressure
