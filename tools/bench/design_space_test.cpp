// A sweep of the design space: one main input of the reference project at a time, over the
// range real quays use in small steps, through the calculation programs, and every number
// of the verdict read where krq_run and the results dialog read it (each factor, ratio,
// force and level). Every number must change continuously; a jump is allowed only at a
// step where a member or a section changes (the table names which), and the numbers the
// table names must move the way engineering says. Each input is a test of its own, so that
// the inputs run side by side.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "chain_support.hpp"
#include "krq/core/project_data.hpp"
#include "krq/core/project_file.hpp"
#include "krq/results/result_tabs.hpp"

namespace krq::chain {
namespace {

namespace fs = std::filesystem;

// ---- The verdict as numbers ------------------------------------------------------------

// One number of the verdict text: where it stands and how finely it is printed.
struct Value {
  double v = 0;
  double unit = 0;  // the last printed digit's unit
};

// The verdict of one run: key → number, and the members (sections) each tab shows.
struct Verdict {
  std::map<std::string, Value> values;
  std::map<std::string, std::string> members;  // tab (and sub-heading) → section text
  std::string text;
};

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// Splits at runs of three or more blanks (the columns of the text).
std::vector<std::string> columns(const std::string& line) {
  std::vector<std::string> out;
  std::string cur;
  int blanks = 0;
  for (char ch : line) {
    if (ch == ' ') {
      ++blanks;
      continue;
    }
    if (blanks >= 3 && !trim(cur).empty()) {
      out.push_back(trim(cur));
      cur.clear();
    } else if (blanks > 0) {
      cur.append(static_cast<std::size_t>(blanks), ' ');
    }
    blanks = 0;
    cur += ch;
  }
  if (!trim(cur).empty()) out.push_back(trim(cur));
  return out;
}

bool has_any(const std::string& s, std::initializer_list<const char*> parts) {
  for (const char* p : parts) {
    if (s.find(p) != std::string::npos) return true;
  }
  return false;
}

// The numbers of a column with the unit of their last digit.
std::vector<Value> numbers_in(const std::string& s) {
  std::vector<Value> out;
  for (std::size_t i = 0; i < s.size();) {
    const bool sign = s[i] == '-' && i + 1 < s.size() && std::isdigit(static_cast<unsigned char>(s[i + 1]));
    if (!sign && !std::isdigit(static_cast<unsigned char>(s[i]))) {
      ++i;
      continue;
    }
    std::size_t j = i + (sign ? 1 : 0);
    while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) ++j;
    int decimals = 0;
    if (j < s.size() && s[j] == '.') {
      ++j;
      while (j < s.size() && std::isdigit(static_cast<unsigned char>(s[j]))) {
        ++j;
        ++decimals;
      }
    }
    out.push_back({std::strtod(s.substr(i, j - i).c_str(), nullptr), std::pow(10.0, -decimals)});
    i = j;
  }
  return out;
}

// A column that holds a result (a value, a value against its limit, a sum, or "─" where
// none applies) rather than a caption: it starts with a number, a sum or the dash.
bool is_value_column(const std::string& c) {
  if (c.rfind("Σ", 0) == 0 || c.rfind("─", 0) == 0) return true;
  // A number standing alone or before a blank ("2[ 200 x 80" names a section).
  char* end = nullptr;
  std::strtod(c.c_str(), &end);
  return end != c.c_str() && (*end == '\0' || *end == ' ');
}

// The caption of a row without its digits (a level in a caption moves with the inputs).
std::string caption_key(const std::string& c) {
  std::string out;
  for (char ch : c) {
    if (!std::isdigit(static_cast<unsigned char>(ch)) && ch != '.' && ch != '-') out += ch;
  }
  return out;
}

// Between the parts of a key (tab, sub-heading, pile row, caption); no caption holds it.
const char sep = '\t';

Verdict read_verdict(const std::string& text) {
  Verdict v;
  v.text = text;
  std::istringstream in(text);
  std::string line, tab, sub, row;
  std::map<std::string, int> seen;
  while (std::getline(in, line)) {
    if (line.rfind("=== ", 0) == 0) {
      tab = line.substr(4);
      sub.clear();
      row.clear();
      continue;
    }
    if (line.rfind(" 第", 0) == 0) {
      row = trim(line);
      continue;
    }
    const std::string t = trim(line);
    if (t.empty() || t.rfind("---", 0) == 0 || t.rfind("krq_run", 0) == 0) continue;
    if (t[0] == '[') {
      sub = t;
      continue;
    }
    const auto cols = columns(t);
    std::string caption;
    std::vector<std::string> values;
    for (const auto& c : cols) {
      if (is_value_column(c)) {
        values.push_back(c);
      } else {
        caption += (caption.empty() ? "" : "|") + caption_key(c);
      }
    }
    if (values.empty()) {
      // A line of captions only: the case heading, or the section of the tab's member.
      if (cols.size() == 1) v.members[tab + sub] += t;
      continue;
    }
    const std::string base = tab + sep + sub + sep + row + sep + caption;
    const int n = seen[base]++;
    for (std::size_t c = 0; c < values.size(); ++c) {
      const auto nums = numbers_in(values[c]);
      for (std::size_t k = 0; k < nums.size(); ++k) {
        v.values[base + (n ? "~" + std::to_string(n) : "") + "#" + std::to_string(c) + "." +
                 std::to_string(k)] = nums[k];
      }
    }
  }
  return v;
}

// ---- The runs -----------------------------------------------------------------------------

const char* const needed_programs[] = {"BRELUND", "NEIRE", "HIKAE", "GOGAN", "ZEPHAL"};

// Runs the project through the calculation programs that the verdict reads; the verdict,
// or nullopt with the reason.
std::optional<Verdict> run_variant(ProgramFolder& folder, core::ProjectData& p,
                                   std::string& why) {
  if (!core::SaveFile(p, folder.path() / "variant.kq2").ok) {
    why = "the variant cannot be written";
    return std::nullopt;
  }
  if (!folder.write_inputs("variant.kq2", why)) return std::nullopt;
  for (const char* program : needed_programs) {
    const auto outcome = folder.run(program);
    if (!outcome.success()) {
      why = std::string(program) + " stopped: " + folder.stderr_text();
      return std::nullopt;
    }
  }
  const results::ResultFiles files = results::read_result_files(folder.path());
  if (!files.errors.empty()) {
    why = "unreadable result file: " + files.errors.front();
    return std::nullopt;
  }
  return read_verdict(results::ResultsText(files));
}

// ---- The table of inputs ----------------------------------------------------------------

// A number of the verdict that must move one way along the steps of the table: the tab,
// the caption's words ("棚全体|常時": both in it), the column (0 the normal case, 1 the
// seismic case in two-case lines), +1 rising / -1 falling / 0 unchanged, the number in the
// column (0 the value, 1 its limit) and the pile row ("" every row).
struct Direction {
  const char* tab;
  const char* caption;
  int column;
  int sense;
  int number = 0;
  const char* row = "";
};

// Where a number may jump, for every input alike: at a step where the member of its tab
// changes (the sheet-pile section on 前面矢板, the tie or the wale on ﾀｲ･腹起し材); where the
// wall's length, rounded up to whole units, changes (施工根入れ深度 and the factor of the
// embedment at that length); where the deck's displacement, rounded to 0.1 cm, changes (the
// pile forces and everything on the pile tabs are worked from it). The rounded numbers
// themselves move by their unit.
struct Input {
  const char* name;
  double from, to, step;
  std::function<void(core::ProjectData&, double)> apply;
  std::vector<Direction> directions;
  // Every number may jump at every step: the input changes the structure itself.
  bool structure_changes = false;
  // A tab whose numbers step once by a rule of the method, and the rule.
  const char* method_step_tab = "";
  const char* method_step = "";
};

core::ProjectData reference_project() {
  auto read = core::OpenFile(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2", core::ProjectData{});
  EXPECT_TRUE(read.ok) << read.message;
  return read.data;
}

// The deck: points 2, 3, 4 form its rear edge (x = width), points 4 and 5 its bottom.
void set_deck_width(core::ProjectData& p, double w) {
  p.basic.deckSlabWidth = w;
  for (int k : {2, 3, 4}) p.structure.points[static_cast<std::size_t>(k)].pointX = w;
}

void set_deck_bottom(core::ProjectData& p, double level) {
  p.basic.deckBottomLevel = level;
  p.basic.sheetPileTopLevel = level + 0.5;  // the wall's head 0.5 m into the slab
  for (int k : {4, 5}) p.structure.points[static_cast<std::size_t>(k)].pointY = level;
}

void set_pile_rows(core::ProjectData& p, int rows, double first, double last) {
  auto& c = p.piles;
  for (int i = 1; i < rows; ++i) {
    const auto r = static_cast<std::size_t>(i);
    c.pileLength[r] = c.pileLength[0];
    c.pileDiameter[r] = c.pileDiameter[0];
    c.pileThickness1[r] = c.pileThickness1[0];
    c.pileThickness2[r] = c.pileThickness2[0];
    c.pileThicknessChange[r] = c.pileThicknessChange[0];
    c.pileBatter[r] = c.pileBatter[0];
    c.pileMaterial1[r] = c.pileMaterial1[0];
    c.pileMaterial2[r] = c.pileMaterial2[0];
    c.pileHeadMethod[r] = c.pileHeadMethod[0];
    c.embedLength[r] = c.embedLength[0];
    c.pushEffectiveDepth[r] = c.pushEffectiveDepth[0];
    c.pullEffectiveDepth[r] = c.pullEffectiveDepth[0];
    c.pw[r] = c.pw[0];
    c.pw2[r] = c.pw2[0];
    c.bearingN[0][r] = c.bearingN[0][0];
    c.bearingN[1][r] = c.bearingN[1][0];
    c.pileDistance[r] = (last - first) / (rows - 1);
  }
  c.pileDistance[0] = first;
  c.pipeCount = rows;
}

void for_all_rows(core::ProjectData& p, const std::function<void(std::size_t)>& f) {
  for (int i = 0; i < p.piles.pipeCount; ++i) f(static_cast<std::size_t>(i));
}

const char* const wall = "前面矢板";
const char* const ties = "ﾀｲ･腹起し材";
const char* const stability = "安定計算";
const char* const piles = "棚杭";
const char* const bearing = "支持力";

std::vector<Input> inputs() {
  return {
      {"DeckWidth", 12.5, 20.0, 0.5, set_deck_width,
       // A wider slab weighs more; the sum of its weight is the whole deck's ΣV.
       {{stability, "棚全体|常時", 1, +1}, {stability, "棚全体|地震時", 1, +1}}, false, wall,
       "the seismic virtual seabed moves up once between 15.5 and 16 m (from -12.823 to "
       "-11.826): the active pressure steps up where the failure plane from the deck's rear "
       "edge meets the wall (-12.81 at 15.5 m), passing the passive for a centimetre there; "
       "as the plane's foot sinks with the width the passive stays above that step, the two "
       "deeper crossings vanish, and the wall above the virtual seabed no longer changes"},
      {"DeckBottom", -1.0, -3.0, -0.125, set_deck_bottom,
       // A thicker slab weighs more.
       {{stability, "棚全体|常時", 1, +1}, {stability, "棚全体|地震時", 1, +1}}},
      {"PileRowCount", 2, 6, 1,
       [](core::ProjectData& p, double n) { set_pile_rows(p, static_cast<int>(n), 2.1, 11.1); },
       // More rows share the same deck: the front row's load falls.
       {{bearing, "押込み杭", 0, -1, 0, "第  1列"}}, true},
      {"PileRowSpacing", 2.4, 3.4, 0.1,
       [](core::ProjectData& p, double s) {
         for (int i = 1; i < p.piles.pipeCount; ++i) p.piles.pileDistance[static_cast<std::size_t>(i)] = s;
       },
       {}},
      {"BerthDepth", -8.0, -12.0, -0.25,
       [](core::ProjectData& p, double level) {
         p.basic.designSeabedLevel = level;
         p.soil.soil2.topLevel[0] = level;  // the sea side's soil starts at the seabed
       },
       // A deeper berth: more load on the wall and the tie, a deeper tip.
       {{wall, "根入れ深度", 0, -1}, {wall, "根入れ深度", 1, -1}, {ties, "発生応力", 0, +1},
        {ties, "発生応力", 1, +1}}},
      {"SeismicCoefficient", 0.05, 0.25, 0.01,
       [](core::ProjectData& p, double k) {
         p.basic.designSeismicCoef = k;
         p.basic.seismicFactors[0] = k;
       },
       // The seismic case grows; the normal case does not move.
       {{wall, "根入れ深度", 0, 0}, {wall, "根入れ深度", 1, -1}, {ties, "発生応力", 1, +1},
        {stability, "検討点|地震時", 0, -1}, {stability, "検討点|常時", 0, 0},
        {stability, "棚全体|地震時", 0, +1}}},
      {"Surcharge", 0.0, 40.0, 2.5,
       [](core::ProjectData& p, double q) {
         p.basic.surcharge[0][0] = q;
         p.basic.surcharge[1][0] = q / 2;
       },
       {{wall, "根入れ深度", 0, -1}, {ties, "発生応力", 0, +1}, {stability, "棚全体|常時", 0, +1}}},
      {"BittPull", 0.0, 100.0, 5.0,
       [](core::ProjectData& p, double h) { p.forces.forceH[0][0] = h; },
       // The pull acts in the normal case only, seaward on the coping.
       {{stability, "検討点|常時", 0, -1}, {stability, "検討点|常時", 1, -1},
        {stability, "検討点|地震時", 0, 0}}},
      {"PileLength", 18.0, 28.0, 0.5,
       [](core::ProjectData& p, double l) { for_all_rows(p, [&](std::size_t r) { p.piles.pileLength[r] = l; }); },
       // A longer pile has more shaft friction: a larger allowable load.
       {{bearing, "押込み杭", 0, +1, 1}, {bearing, "押込み杭", 1, +1, 1}}},
      {"PileDiameter", 1000.0, 1600.0, 50.0,
       [](core::ProjectData& p, double d) { for_all_rows(p, [&](std::size_t r) { p.piles.pileDiameter[r] = d; }); },
       // A stiffer, stronger section: a lower stress ratio and a larger allowable load.
       {{piles, "応力度比", 0, -1}, {piles, "応力度比", 1, -1}, {bearing, "押込み杭", 0, +1, 1}}},
      {"PileBatter", 0.0, 10.0, 0.5,
       [](core::ProjectData& p, double deg) { for_all_rows(p, [&](std::size_t r) { p.piles.pileBatter[r] = deg; }); },
       {}},
      {"WallTip", -16.0, -24.0, -0.5,
       [](core::ProjectData& p, double tip) {
         p.sheetPile.embedDepthGiven = 1;
         p.sheetPile.embedDepth = tip;
       },
       // A deeper given tip holds with a larger factor.
       {{wall, "根入れの安全率", 0, +1}, {wall, "根入れの安全率", 1, +1}}},
  };
}

// ---- The checks -------------------------------------------------------------------------

std::vector<std::string> split(const std::string& s, char at) {
  std::vector<std::string> out;
  std::istringstream in(s);
  for (std::string part; std::getline(in, part, at);) out.push_back(part);
  return out;
}

// The parts of a key: tab, sub-heading, pile row, caption (with its "#column.number").
std::vector<std::string> key_parts(const std::string& key) {
  auto parts = split(key, sep);
  parts.resize(4);
  return parts;
}

std::string shown(const std::string& key) {
  std::string out = key;
  std::replace(out.begin(), out.end(), sep, '/');
  return out;
}

bool key_matches(const std::string& key, const Direction& d) {
  const auto parts = key_parts(key);
  if (parts[0] != d.tab) return false;
  if (*d.row != '\0' && parts[2] != d.row) return false;
  const std::string caption = parts[3].substr(0, parts[3].rfind('#'));
  // Each word of the direction starts one of the caption's columns.
  const auto columns_of = split(caption, '|');
  for (const std::string& w : split(d.caption, '|')) {
    bool found = false;
    for (const std::string& c : columns_of) found = found || c.rfind(w, 0) == 0;
    if (!found) return false;
  }
  return parts[3].substr(parts[3].rfind('#')) ==
         "#" + std::to_string(d.column) + "." + std::to_string(d.number);
}

class Sweep : public ::testing::TestWithParam<Input> {};

TEST_P(Sweep, VerdictNumbersChangeContinuouslyAndTheWayEngineeringSays) {
  const Input& in = GetParam();
  ProgramFolder folder(std::string("sweep_") + in.name);
  const core::ProjectData reference = reference_project();
  std::vector<double> xs;
  const int steps = static_cast<int>(std::lround((in.to - in.from) / in.step));
  for (int k = 0; k <= steps; ++k) xs.push_back(in.from + k * in.step);
  std::vector<Verdict> runs;
  for (double x : xs) {
    core::ProjectData p = reference;
    in.apply(p, x);
    std::string why;
    auto v = run_variant(folder, p, why);
    ASSERT_TRUE(v.has_value()) << in.name << " = " << x << ": " << why;
    runs.push_back(std::move(*v));
  }

  // Where a member, the wall's length or the deck's displacement changed between two steps.
  auto member_changed = [&](std::size_t k, const std::string& tab) {
    for (const auto& [where, section] : runs[k].members) {
      if (where.rfind(tab, 0) != 0) continue;
      auto prev = runs[k - 1].members.find(where);
      if (prev == runs[k - 1].members.end() || prev->second != section) return true;
    }
    return false;
  };
  auto rounded_changed = [&](std::size_t k, const char* caption) {
    for (const auto& [key, value] : runs[k].values) {
      if (key.find(caption) == std::string::npos) continue;
      auto prev = runs[k - 1].values.find(key);
      if (prev == runs[k - 1].values.end() || prev->second.v != value.v) return true;
    }
    return false;
  };
  auto jump_allowed = [&](std::size_t k, const std::string& key) {
    if (in.structure_changes) return true;
    const std::string tab = key_parts(key)[0];
    if (tab == in.method_step_tab) return true;
    if (member_changed(k, tab)) return true;
    if (tab == wall && (key.find("施工根入れ深度") != std::string::npos ||
                        key.find("根入れの安全率") != std::string::npos) &&
        rounded_changed(k, "施工根入れ深度")) {
      return true;
    }
    const bool pile_tab = tab == piles || tab == bearing || tab.rfind("結合計算", 0) == 0;
    return pile_tab && rounded_changed(k, "棚変位量");
  };

  // Continuity: no step much larger than the steps beside it, beyond the printing's unit
  // and a hundredth of the value.
  std::set<std::string> keys;
  for (const auto& r : runs) {
    for (const auto& kv : r.values) keys.insert(kv.first);
  }
  for (const std::string& key : keys) {
    std::vector<std::optional<Value>> s;
    for (const auto& r : runs) {
      auto it = r.values.find(key);
      s.push_back(it == r.values.end() ? std::nullopt : std::optional<Value>(it->second));
    }
    auto step_at = [&](std::size_t k) -> std::optional<double> {
      if (k < 1 || k >= s.size() || !s[k] || !s[k - 1]) return std::nullopt;
      return std::fabs(s[k]->v - s[k - 1]->v);
    };
    // A number worked from a rounded one (a length to whole units, a displacement to
    // 0.1 cm) moves by steps of about one size between flat stretches: the largest step
    // that it makes more than once, within a quarter. A fault jumps once.
    double quantum = 0;
    for (std::size_t k = 1; k < s.size(); ++k) {
      const auto d = step_at(k);
      if (!d || *d <= quantum) continue;
      int times = 0;
      for (std::size_t j = 1; j < s.size(); ++j) {
        if (auto e = step_at(j); e && std::fabs(*e - *d) <= 0.25 * *d) ++times;
      }
      if (times > 1) quantum = *d;
    }
    // The deck's displacement is rounded to 0.1 cm.
    if (key.find("棚変位量") != std::string::npos) quantum = std::max(quantum, 0.1);
    for (std::size_t k = 1; k < s.size(); ++k) {
      const auto d = step_at(k);
      if (!d) continue;
      double beside = 0;
      for (std::size_t j : {k - 1, k + 1}) {
        if (auto n = step_at(j)) beside = std::max(beside, *n);
      }
      const double unit = std::max(s[k]->unit, quantum);
      const double allowed = 3 * beside + 2 * unit + 0.01 * std::fabs(s[k - 1]->v);
      if (*d > allowed && !jump_allowed(k, key)) {
        ADD_FAILURE() << in.name << " " << xs[k - 1] << " -> " << xs[k] << ": " << shown(key)
                      << " jumps " << s[k - 1]->v << " -> " << s[k]->v
                      << " (steps beside it up to " << beside << "; the series:" << [&] {
                           std::ostringstream os;
                           for (const auto& v : s) os << " " << (v ? std::to_string(v->v) : "-");
                           return os.str();
                         }() << ")";
      }
    }
  }

  // Directions.
  for (const Direction& d : in.directions) {
    bool found = false;
    for (const std::string& key : keys) {
      if (!key_matches(key, d)) continue;
      found = true;
      for (std::size_t k = 1; k < runs.size(); ++k) {
        auto a = runs[k - 1].values.find(key), b = runs[k].values.find(key);
        if (a == runs[k - 1].values.end() || b == runs[k].values.end()) continue;
        if (d.sense != 0 && !in.structure_changes && jump_allowed(k, key)) continue;
        const double change = b->second.v - a->second.v;
        const double unit = std::max(a->second.unit, b->second.unit);
        const bool ok = d.sense > 0   ? change >= -unit
                        : d.sense < 0 ? change <= unit
                                      : std::fabs(change) <= unit / 2;
        EXPECT_TRUE(ok) << in.name << " " << xs[k - 1] << " -> " << xs[k] << ": " << shown(key) << " "
                        << a->second.v << " -> " << b->second.v << " should "
                        << (d.sense > 0 ? "rise" : d.sense < 0 ? "fall" : "stay");
      }
    }
    EXPECT_TRUE(found) << in.name << ": no number " << d.tab << " / " << d.caption << " column "
                       << d.column << " in the verdict:\n"
                       << runs.front().text;
  }
}

void PrintTo(const Input& in, std::ostream* os) { *os << in.name; }

INSTANTIATE_TEST_SUITE_P(DesignSpace, Sweep, ::testing::ValuesIn(inputs()),
                         [](const ::testing::TestParamInfo<Input>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace krq::chain
