#include "krq/summary/result_files.hpp"

#include <climits>
#include <string_view>

#include "krq/frame/grammar.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::summary {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t skip_read_bytes = 256;

std::string trim_blanks(std::string_view s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string_view::npos) return {};
  const auto e = s.find_last_not_of(' ');
  return std::string(s.substr(b, e - b + 1));
}

std::string open_error(std::string_view name) {
  if (name == pile_summary_file) {
    return "(ERROR)-杭反力検討結果ﾌｧｲﾙ(ZEPHAL.KEK)がｵｰﾌﾟﾝできません.";
  }
  return "(ERROR)-ﾄﾗｲｱﾙ結果表用ﾌｧｲﾙ(" + std::string(name) + ")がｵｰﾌﾟﾝできません.";
}

std::string ended_error(std::string_view name, long line_no) {
  return frame::truncated_file_text(name) + "(" + std::to_string(line_no) + "行目まで)";
}

std::string line_error(std::string_view name, long line_no, std::string_view what) {
  return "(ERROR)-ファイル(" + std::string(name) + ")の" + std::to_string(line_no) + "行目" +
         std::string(what);
}

std::string file_error(std::string_view name, std::string_view what) {
  return "(ERROR)-ファイル(" + std::string(name) + ")" + std::string(what);
}

std::string text_item(std::string_view cp932) {
  return platform::to_utf8(platform::cut_cp932(cp932, trial_text_bytes));
}

// ---------------------------------------------------------------------------------
// Trial tables: "KEY,item,item,..." lines; an item in double quotes may hold commas.

struct TrialLine {
  std::string key;
  std::vector<std::string> items;
  bool quote_open = false;
};

// Keys are compared without regard to case: a key is kept in upper case.
std::string upper_ascii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

TrialLine split_trial_line(const std::string& line) {
  TrialLine t;
  // A comment, even when a key follows the "#".
  if (!line.empty() && line[0] == '#') return t;
  const auto comma = line.find(',');
  t.key = upper_ascii(trim_blanks(std::string_view(line).substr(0, comma)));
  if (comma == std::string::npos) return t;
  std::size_t i = comma + 1;
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    std::string item;
    if (i < line.size() && line[i] == '"') {
      const auto close = line.find('"', i + 1);
      if (close == std::string::npos) {
        t.quote_open = true;
        return t;
      }
      item = line.substr(i + 1, close - i - 1);
      i = close + 1;
      const auto next = line.find(',', i);
      t.items.push_back(item);
      if (next == std::string::npos) return t;
      i = next + 1;
      continue;
    }
    const auto next = line.find(',', i);
    item = trim_blanks(std::string_view(line).substr(i, next == std::string::npos ? std::string::npos
                                                                                 : next - i));
    t.items.push_back(item);
    if (next == std::string::npos) return t;
    i = next + 1;
  }
}

// Items of one trial-table line, taken in order; the first fault is kept.
class ItemReader {
 public:
  ItemReader(const TrialLine& line, std::string_view file, long line_no, std::string& error)
      : line_(line), file_(file), line_no_(line_no), error_(error) {}
  bool ok() const { return ok_; }
  double real() {
    const std::string* item = next();
    double v = 0;
    if (item && !platform::parse_real_strict(*item, v)) fault("の値(" + platform::to_utf8(*item) + ")が数値ではありません.");
    return ok_ ? v : 0;
  }
  int integer() {
    const std::string* item = next();
    long v = 0;
    if (item && (!platform::parse_int_strict(*item, v) || v < INT_MIN || v > INT_MAX))
      fault("の値(" + platform::to_utf8(*item) + ")が整数ではありません.");
    return ok_ ? static_cast<int>(v) : 0;
  }
  std::string text() {
    const std::string* item = next();
    return item && ok_ ? text_item(*item) : std::string();
  }

 private:
  const std::string* next() {
    if (!ok_) return nullptr;
    if (pos_ >= line_.items.size()) {
      fault("(" + line_.key + ")の値が足りません.");
      return nullptr;
    }
    return &line_.items[pos_++];
  }
  void fault(const std::string& what) {
    if (!ok_) return;
    ok_ = false;
    error_ = line_error(file_, line_no_, what);
  }
  const TrialLine& line_;
  std::string_view file_;
  long line_no_;
  std::string& error_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// The physical lines of a trial table with their numbers; false when it cannot be opened
// or holds a byte that no line of text holds (a NUL or another control byte).
bool read_trial_lines(const fs::path& folder, const char* name,
                      std::vector<std::string>& lines, std::string& error) {
  auto found = platform::find_nocase(folder, name);
  std::optional<std::vector<std::string>> read;
  if (found) read = platform::read_lines(*found);
  if (!read) {
    error = open_error(name);
    return false;
  }
  for (std::size_t n = 0; n < read->size(); ++n) {
    for (unsigned char c : (*read)[n]) {
      if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) {
        error = line_error(name, static_cast<long>(n) + 1, "に文字でないバイトがあります.");
        return false;
      }
    }
  }
  lines = std::move(*read);
  return true;
}

// The writers end a trial table with one kind of line (the embedment values, or the last
// case of the last wale trial) and a line end: a table that ends elsewhere was cut, and
// lines after that one were added by something else.
bool ends_complete(const fs::path& folder, const char* name, const std::vector<std::string>& lines,
                   std::string_view last_key, std::string& error) {
  std::size_t last = lines.size();
  while (last > 0 && trim_blanks(lines[last - 1]).empty()) --last;
  if (last > 0 && split_trial_line(lines[last - 1]).key != last_key) {
    const std::string key = split_trial_line(lines[last - 1]).key;
    const bool known = key == "TNYSW" || key == "TRLSW" || key == "ZDNMN" || key == "ZSGM1" ||
                       key == "ZSGM2" || key == "ZNEIR" || key == "TIZAI" || key == "T_ELM" ||
                       key == "T_TA1" || key == "T_TA2" || key == "T_LEN" || key == "HROKS" ||
                       key == "RSGM1" || key == "RSGM2";
    error = known ? ended_error(name, static_cast<long>(last))
                  : line_error(name, static_cast<long>(last), "に最後の行(" + std::string(last_key) +
                                                                ")の後のデータがあります.");
    return false;
  }
  const auto bytes = platform::read_bytes(platform::resolve_nocase(folder, name));
  if (!bytes || bytes->empty() || bytes->back() != '\n') {
    error = ended_error(name, static_cast<long>(lines.size()));
    return false;
  }
  return true;
}

std::string seismic_under_one_case(std::string_view key) {
  return "の地震時の行(" + std::string(key) + ")は常時のみの計算にはありません.";
}

}  // namespace

// ---------------------------------------------------------------------------------

bool SkipReadFile::open(const fs::path& path, std::string display_name) {
  name_ = std::move(display_name);
  line_no_ = 0;
  return in_.open(path);
}

bool SkipReadFile::SkipRead(std::string& line) {
  std::string raw;
  while (in_.next(raw)) {
    ++line_no_;
    if (!raw.empty() && raw[0] == '$') continue;
    line = trim_blanks(platform::cut_cp932(raw, skip_read_bytes));
    return true;
  }
  return false;
}

void TopCmd(std::string& text, std::string& token) {
  const auto blank = text.find(' ');
  if (blank == std::string::npos) {
    token = trim_blanks(text);
    text.clear();
    return;
  }
  token = trim_blanks(std::string_view(text).substr(0, blank));
  text = trim_blanks(std::string_view(text).substr(blank));
}

bool read_sheet_pile_trials(const fs::path& folder, SheetPileTrials& out, std::string& error) {
  const char* name = sheet_pile_trial_file;
  std::vector<std::string> lines;
  if (!read_trial_lines(folder, name, lines, error)) return false;
  SheetPileTrials r;
  SheetPileTrial pending;
  bool have_name = false, have_normal = false, have_embedment = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const long line_no = static_cast<long>(n) + 1;
    const TrialLine t = split_trial_line(lines[n]);
    const bool known = t.key == "TNYSW" || t.key == "TRLSW" || t.key == "ZDNMN" ||
                       t.key == "ZSGM1" || t.key == "ZSGM2" || t.key == "ZNEIR";
    if (!known) continue;
    if (t.quote_open) {
      error = line_error(name, line_no, "の引用符が閉じていません.");
      return false;
    }
    ItemReader items(t, name, line_no, error);
    if (t.key == "TNYSW") {
      r.structure_type = items.integer();
    } else if (t.key == "TRLSW") {
      r.case_count = items.integer();
      if (items.ok() && r.case_count != 1 && r.case_count != 2) {
        error = line_error(name, line_no, "のTRLSW(" + std::to_string(r.case_count) +
                                               ")は1か2でなければなりません.");
        return false;
      }
    } else if (t.key == "ZDNMN") {
      if (r.case_count == 0) {
        error = line_error(name, line_no, "の前にTRLSWの行がありません.");
        return false;
      }
      pending = SheetPileTrial{};
      pending.kind = items.integer();
      pending.z = items.real();
      pending.name = items.text();
      have_name = true;
      have_normal = false;
    } else if (t.key == "ZNEIR") {
      for (double& v : r.embedment) v = items.real();
      have_embedment = true;
    } else {
      const int c = t.key == "ZSGM1" ? 0 : 1;
      if (r.case_count == 0) {
        error = line_error(name, line_no, "の前にTRLSWの行がありません.");
        return false;
      }
      if (c == 1 && r.case_count == 1) {
        error = line_error(name, line_no, seismic_under_one_case(t.key));
        return false;
      }
      if (!have_name || (c == 1 && !have_normal)) {
        error = line_error(name, line_no, c == 0 ? "の前にZDNMNの行がありません."
                                                 : "の前にZSGM1の行がありません.");
        return false;
      }
      auto& k = pending.cases[c];
      k.moment = items.real();
      k.stress = items.real();
      k.limit = items.real();
      if (c == 0) have_normal = true;
      if (items.ok() && c + 1 == r.case_count) {
        r.trials.push_back(pending);
        have_name = have_normal = false;
      }
    }
    if (!items.ok()) return false;
  }
  if (r.case_count == 0) {
    error = file_error(name, "にTRLSWの行がありません.");
    return false;
  }
  if (r.trials.empty()) {
    error = file_error(name, "に完了したトライアル(ZDNMN, ZSGM)がありません.(" +
                                 std::to_string(lines.size()) + "行目まで)");
    return false;
  }
  if (!have_embedment) {
    error = file_error(name, "にZNEIRの行がありません.(" + std::to_string(lines.size()) +
                                 "行目まで)");
    return false;
  }
  if (!ends_complete(folder, name, lines, "ZNEIR", error)) return false;
  out = std::move(r);
  return true;
}

bool read_tie_trials(const fs::path& folder, int case_count, TieTrials& ties, WaleTrials& wales,
                     std::string& error) {
  const char* name = tie_trial_file;
  std::vector<std::string> lines;
  if (!read_trial_lines(folder, name, lines, error)) return false;
  if (case_count != 1 && case_count != 2) {
    // Without the case count of the sheet-pile table the file's own lines decide.
    case_count = 1;
    for (const auto& l : lines) {
      const std::string key = split_trial_line(l).key;
      if (key == "T_TA2" || key == "RSGM2") case_count = 2;
    }
  }
  TieTrials t;
  t.case_count = case_count;
  WaleTrials w;
  bool have_tizai = false;
  TieTrial tie;
  bool tie_open = false, tie_normal = false;
  WaleTrial wale;
  bool wale_open = false, wale_normal = false;
  for (std::size_t n = 0; n < lines.size(); ++n) {
    const long line_no = static_cast<long>(n) + 1;
    const TrialLine l = split_trial_line(lines[n]);
    const std::string& key = l.key;
    const bool known = key == "TIZAI" || key == "T_ELM" || key == "T_TA1" || key == "T_TA2" ||
                       key == "T_LEN" || key == "HROKS" || key == "RSGM1" || key == "RSGM2";
    if (!known) continue;
    if (l.quote_open) {
      error = line_error(name, line_no, "の引用符が閉じていません.");
      return false;
    }
    ItemReader items(l, name, line_no, error);
    if ((key == "T_TA2" || key == "RSGM2") && case_count == 1) {
      error = line_error(name, line_no, seismic_under_one_case(key));
      return false;
    }
    if (key == "TIZAI") {
      t.tie_kind = items.integer();
      t.grade = items.integer();
      t.tie_name = items.text();
      have_tizai = true;
    } else if (key == "T_ELM") {
      if (!have_tizai) {
        error = line_error(name, line_no, "の前にTIZAIの行がありません.");
        return false;
      }
      tie = TieTrial{};
      if (t.tie_kind == 1) {
        tie.diameter = items.real();
        tie.net_area = items.real();
      } else {
        tie.member = items.text();
      }
      tie_open = true;
      tie_normal = false;
    } else if (key == "T_TA1" || key == "T_TA2") {
      const int c = key == "T_TA1" ? 0 : 1;
      if (!tie_open || (c == 1 && !tie_normal)) {
        error = line_error(name, line_no, c == 0 ? "の前にT_ELMの行がありません."
                                                 : "の前にT_TA1の行がありません.");
        return false;
      }
      for (double& v : tie.cases[c].values) v = items.real();
      if (c == 0) tie_normal = true;
      if (items.ok() && c + 1 == case_count) {
        t.trials.push_back(tie);
        tie_open = tie_normal = false;
      }
    } else if (key == "T_LEN") {
      std::array<double, 3> len{};
      for (double& v : len) v = items.real();
      if (items.ok()) t.tie_length = len;
    } else if (key == "HROKS") {
      if (!have_tizai) {
        error = line_error(name, line_no, "の前にTIZAIの行がありません.");
        return false;
      }
      wale = WaleTrial{};
      wale.z = items.real();
      wale.section = items.text();
      wale_open = true;
      wale_normal = false;
    } else {
      const int c = key == "RSGM1" ? 0 : 1;
      if (!wale_open || (c == 1 && !wale_normal)) {
        error = line_error(name, line_no, c == 0 ? "の前にHROKSの行がありません."
                                                 : "の前にRSGM1の行がありません.");
        return false;
      }
      auto& k = wale.cases[c];
      k.moment = items.real();
      k.stress = items.real();
      k.limit = items.real();
      if (c == 0) wale_normal = true;
      if (items.ok() && c + 1 == case_count) {
        w.trials.push_back(wale);
        wale_open = wale_normal = false;
      }
    }
    if (!items.ok()) return false;
  }
  const std::string upto = "(" + std::to_string(lines.size()) + "行目まで)";
  if (!have_tizai) {
    error = file_error(name, "にTIZAIの行がありません." + upto);
    return false;
  }
  if (t.trials.empty()) {
    error = file_error(name, "に完了したタイ材のトライアル(T_ELM, T_TA)がありません." + upto);
    return false;
  }
  if (w.trials.empty()) {
    error = file_error(name, "に完了した腹おこし材のトライアル(HROKS, RSGM)がありません." + upto);
    return false;
  }
  if (!ends_complete(folder, name, lines, case_count == 2 ? "RSGM2" : "RSGM1", error)) return false;
  ties = std::move(t);
  wales = std::move(w);
  return true;
}

// ---------------------------------------------------------------------------------
// ZEPHAL.KEK: nothing in a line names its value; the order of lines and tokens is the
// whole contract.

namespace {

class KekReader {
 public:
  KekReader(SkipReadFile& file, std::string& error) : file_(file), error_(error) {}
  bool ok() const { return ok_; }
  // The next data line; its tokens are then taken with integer() and real().
  void line() {
    if (!ok_) return;
    if (!file_.SkipRead(rest_)) fail(ended_error(file_.name(), file_.line_number()));
  }
  int integer() {
    std::string tok;
    if (!take(tok)) return 0;
    long v = 0;
    if (!platform::parse_int_strict(tok, v) || v < INT_MIN || v > INT_MAX) {
      fail(line_error(file_.name(), file_.line_number(),
                      "の値(" + platform::to_utf8(tok) + ")が整数ではありません."));
      return 0;
    }
    return static_cast<int>(v);
  }
  double real() {
    std::string tok;
    if (!take(tok)) return 0;
    double v = 0;
    if (!platform::parse_real_strict(tok, v)) {
      fail(line_error(file_.name(), file_.line_number(),
                      "の値(" + platform::to_utf8(tok) + ")が数値ではありません."));
      return 0;
    }
    return v;
  }
  // The first token of the line as written (the pile-kind name).
  void text(std::string& tok) { take(tok); }
  // No data line with a token may follow; blank lines may.
  void end_of_file() {
    if (!ok_) return;
    std::string line;
    while (file_.SkipRead(line)) {
      if (line.find_first_not_of(" \t") == std::string::npos) continue;
      fail(line_error(file_.name(), file_.line_number(), "に最後の行の後のデータがあります."));
      return;
    }
  }
  void fail(const std::string& text) {
    if (!ok_) return;
    ok_ = false;
    error_ = text;
  }

 private:
  bool take(std::string& tok) {
    if (!ok_) return false;
    TopCmd(rest_, tok);
    if (tok.empty()) {
      fail(line_error(file_.name(), file_.line_number(), "の値が足りません."));
      return false;
    }
    return true;
  }
  SkipReadFile& file_;
  std::string& error_;
  std::string rest_;
  bool ok_ = true;
};

}  // namespace

bool read_pile_summary(const fs::path& folder, PileResultSummary& out, std::string& error) {
  SkipReadFile f;
  if (!f.open(platform::resolve_nocase(folder, pile_summary_file), pile_summary_file)) {
    error = open_error(pile_summary_file);
    return false;
  }
  KekReader r(f, error);
  PileResultSummary s;
  r.line();
  r.integer();  // design standard
  s.pile_kind = r.integer();
  const int n = r.integer();
  s.joint_method = r.integer();
  s.analysis_method = r.integer();
  if (r.ok() && n < 0) {
    r.fail(line_error(pile_summary_file, f.line_number(), "の杭の列数(" + std::to_string(n) +
                                                            ")が負です."));
  }
  r.line();
  {
    std::string name;
    r.text(name);
    s.pile_kind_name = platform::to_utf8(name);
  }
  // Rows are added as they are read, so a wrong count ends at the end of the file.
  for (int i = 0; i < n && r.ok(); ++i) {
    PileRowResult row;
    auto& c0 = row.cases[0];
    auto& c1 = row.cases[1];
    r.line();
    c0.axial_force = r.real();
    c1.axial_force = r.real();
    r.line();
    for (auto* c : {&c0, &c1}) {
      c->compression = r.real();
      c->compression_limit = r.real();
    }
    r.line();
    for (auto* c : {&c0, &c1}) {
      c->tension = r.real();
      c->tension_limit = r.real();
    }
    r.line();
    c0.surface_displacement = r.real();
    c1.surface_displacement = r.real();
    c0.depth_point = r.real();
    c1.depth_point = r.real();
    s.rows.push_back(row);
  }
  r.line();
  s.deck_displacement[0] = r.real();
  s.deck_displacement[1] = r.real();
  for (int i = 0; i < n && r.ok(); ++i) {
    auto& row = s.rows[i];
    r.line();
    row.cases[0].axial_switch = r.integer();
    row.cases[1].axial_switch = r.integer();
    row.negative_friction_switch = r.integer();
    r.line();
    for (auto& c : row.cases) {
      c.push_force = r.real();
      c.push_ra = r.real();
    }
    r.line();
    for (auto& c : row.cases) {
      c.pull_force = r.real();
      c.pull_ra = r.real();
    }
  }
  for (int i = 0; i < n && r.ok(); ++i) {
    auto& row = s.rows[i];
    r.line();
    row.ra1 = r.real();
    row.limit1 = r.real();
    r.line();
    row.ra2 = r.real();
    row.limit2 = r.real();
  }
  if (s.allowable_stress_joint()) {
    for (int i = 0; i < n && r.ok(); ++i) {
      auto& row = s.rows[i];
      r.line();
      for (auto& c : row.cases) {
        c.direction = r.integer();
        c.horizontal_switch = r.integer();
      }
      r.line();
      for (auto& c : row.cases) {
        c.vertical_bearing = r.real();
        c.vertical_bearing_limit = r.real();
      }
      // Two tokens a case, whichever check the direction makes them.
      r.line();
      for (auto& c : row.cases) {
        const double value = r.real();
        const double limit = r.real();
        if (c.direction == 1) {
          c.punching_shear = value;
          c.punching_shear_limit = limit;
        } else if (c.direction == 2) {
          c.pullout_shear = value;
          c.pullout_shear_limit = limit;
        }
      }
      r.line();
      for (auto& c : row.cases) {
        c.horizontal_bearing = r.real();
        c.horizontal_bearing_limit = r.real();
      }
      r.line();
      for (auto& c : row.cases) {
        c.horizontal_punching = r.real();
        c.horizontal_punching_limit = r.real();
      }
    }
  } else {
    r.line();
    for (int& sw : s.check_switches) sw = r.integer();
    for (int i = 0; i < n && r.ok(); ++i) {
      auto& row = s.rows[i];
      r.line();
      for (auto& c : row.cases) {
        c.direction = r.integer();
        c.horizontal_switch = r.integer();
      }
      r.line();
      for (auto& c : row.cases) {
        c.shear_ratio = r.real();
        c.shear_ratio_limit = r.real();
      }
      r.line();
      for (auto& c : row.cases) {
        c.joint_force = r.real();
        c.joint_force_limit = r.real();
      }
      r.line();
      for (auto& c : row.cases) {
        c.joint_moment = r.real();
        c.joint_moment_limit = r.real();
      }
      r.line();
      for (auto& c : row.cases) {
        c.horizontal_punching = r.real();
        c.horizontal_punching_limit = r.real();
      }
    }
  }
  // The joint section is the last: anything after it means the file is not what its
  // writer writes (a section of another layout, or lines read out of step above).
  r.end_of_file();
  if (!r.ok()) return false;
  out = std::move(s);
  return true;
}

}  // namespace krq::summary
