#include "krq/summary/result_files.hpp"

#include <algorithm>
#include <climits>
#include <initializer_list>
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

std::string text_item(std::string_view cp932) {
  return platform::to_utf8(platform::cut_cp932(cp932, trial_text_bytes));
}

// ---------------------------------------------------------------------------------
// Trial tables: "KEY,item,item,..." lines; an item in double quotes may hold commas.
// Each table is read as its writer writes it, line after line in a fixed order: a line
// missing, doubled, of another key or with an item more or less is a fault of the line.

struct TrialItem {
  std::string text;
  bool quoted = false;
};

struct TrialLine {
  long line_no = 0;
  std::string key;
  std::vector<TrialItem> items;
  // A fault of the line's form (an open quote, text after a closing quote).
  std::string form_fault;
};

// Keys are compared without regard to case: a key is kept in upper case.
std::string upper_ascii(std::string s) {
  for (char& c : s) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return s;
}

bool is_comment(const std::string& line) { return !line.empty() && line[0] == '#'; }

TrialLine split_trial_line(const std::string& line) {
  TrialLine t;
  const auto comma = line.find(',');
  t.key = upper_ascii(trim_blanks(std::string_view(line).substr(0, comma)));
  if (comma == std::string::npos) return t;
  std::size_t i = comma + 1;
  while (true) {
    while (i < line.size() && line[i] == ' ') ++i;
    TrialItem item;
    if (i < line.size() && line[i] == '"') {
      const auto close = line.find('"', i + 1);
      if (close == std::string::npos) {
        t.form_fault = "の引用符が閉じていません.";
        return t;
      }
      item.text = line.substr(i + 1, close - i - 1);
      item.quoted = true;
      t.items.push_back(item);
      i = close + 1;
      while (i < line.size() && line[i] == ' ') ++i;
      if (i == line.size()) return t;
      if (line[i] != ',') {
        t.form_fault = "の引用符の後に区切りのない文字があります.";
        return t;
      }
      ++i;
      continue;
    }
    const auto next = line.find(',', i);
    item.text = trim_blanks(
        std::string_view(line).substr(i, next == std::string::npos ? std::string::npos : next - i));
    t.items.push_back(item);
    if (next == std::string::npos) return t;
    i = next + 1;
  }
}

// Items of one trial-table line, taken in order; the first fault is kept. A number is
// written bare and a text in quotes; done() refuses an item that no reading took.
class ItemReader {
 public:
  ItemReader(const TrialLine& line, std::string_view file, std::string& error)
      : line_(line), file_(file), error_(error) {}
  bool ok() const { return ok_; }
  double real() {
    const TrialItem* item = next(false);
    double v = 0;
    if (item && !platform::parse_real_strict(item->text, v)) {
      fault("の値(" + platform::to_utf8(item->text) + ")が数値ではありません.");
    }
    return ok_ ? v : 0;
  }
  int integer() {
    const TrialItem* item = next(false);
    long v = 0;
    if (item && (!platform::parse_int_strict(item->text, v) || v < INT_MIN || v > INT_MAX)) {
      fault("の値(" + platform::to_utf8(item->text) + ")が整数ではありません.");
    }
    return ok_ ? static_cast<int>(v) : 0;
  }
  std::string text() {
    const TrialItem* item = next(true);
    return item && ok_ ? text_item(item->text) : std::string();
  }
  // Every item of the line was taken: an item more is not what the writer writes.
  bool done() {
    if (ok_ && pos_ < line_.items.size()) {
      fault("(" + line_.key + ")の値が多すぎます(" + std::to_string(line_.items.size()) + "個、" +
            std::to_string(pos_) + "個のはずです).");
    }
    return ok_;
  }

 private:
  const TrialItem* next(bool quoted) {
    if (!ok_) return nullptr;
    if (pos_ >= line_.items.size()) {
      fault("(" + line_.key + ")の値が足りません.");
      return nullptr;
    }
    const TrialItem* item = &line_.items[pos_++];
    if (item->quoted != quoted) {
      fault(quoted ? "(" + line_.key + ")の" + std::to_string(pos_) + "番目の値が引用符で囲まれていません."
                   : "(" + line_.key + ")の" + std::to_string(pos_) + "番目の値(" +
                         platform::to_utf8(item->text) + ")が数値ではありません.");
      return nullptr;
    }
    return item;
  }
  void fault(const std::string& what) {
    if (!ok_) return;
    ok_ = false;
    error_ = line_error(file_, line_.line_no, what);
  }
  const TrialLine& line_;
  std::string_view file_;
  std::string& error_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

// The key lines of a trial table, in order, taken one by one as the writer wrote them.
class TrialTable {
 public:
  TrialTable(const char* name, std::string& error) : name_(name), error_(error) {}

  // Reads the file; false when it cannot be opened, holds a byte that no line of text
  // holds, has a line whose form is broken or one without a key, or ends without its
  // last line end (the file was cut).
  bool read(const fs::path& folder, std::initializer_list<std::string_view> keys) {
    auto found = platform::find_nocase(folder, name_);
    bool ended = true;
    const auto raw_lines = found ? platform::read_lines(*found, &ended) : std::nullopt;
    if (!raw_lines) {
      error_ = open_error(name_);
      return false;
    }
    long n = 0;
    for (const std::string& raw : *raw_lines) {
      ++n;
      for (unsigned char c : raw) {
        if ((c < 0x20 && c != '\t' && c != '\r') || c == 0x7F) {
          error_ = line_error(name_, n, "に文字でないバイトがあります.");
          return false;
        }
      }
      // A comment, even when a key follows the "#".
      if (is_comment(raw)) continue;
      TrialLine t = split_trial_line(raw);
      t.line_no = n;
      if (!t.form_fault.empty()) {
        error_ = line_error(name_, n, t.form_fault);
        return false;
      }
      if (std::find(keys.begin(), keys.end(), t.key) == keys.end()) {
        error_ = t.key.empty() && t.items.empty()
                     ? line_error(name_, n, "が空です.")
                     : line_error(name_, n, "のキー(" + platform::to_utf8(t.key) +
                                                ")はこのファイルのキーではありません.");
        return false;
      }
      lines_.push_back(std::move(t));
    }
    last_line_ = n;
    if (!ended) {
      error_ = ended_error(name_, n);
      return false;
    }
    return true;
  }
  // The next line, which must be of one of the keys; otherwise the line (or the end of the
  // file) is the fault.
  const TrialLine* take(std::initializer_list<std::string_view> keys) {
    std::string wanted;
    for (std::string_view k : keys) wanted += (wanted.empty() ? "" : "か") + std::string(k);
    if (pos_ >= lines_.size()) {
      error_ = ended_error(name_, last_line_) + "(" + wanted + "の行がありません)";
      return nullptr;
    }
    const TrialLine& t = lines_[pos_];
    if (std::find(keys.begin(), keys.end(), t.key) == keys.end()) {
      error_ = line_error(name_, t.line_no, "は" + t.key + "の行ですが、ここには" + wanted +
                                                "の行が来るはずです.");
      return nullptr;
    }
    ++pos_;
    return &t;
  }
  // The key of the next line, empty at the end.
  std::string_view peek() const { return pos_ < lines_.size() ? lines_[pos_].key : std::string_view(); }
  // Nothing may follow the last line.
  bool at_end() {
    if (pos_ < lines_.size()) {
      error_ = line_error(name_, lines_[pos_].line_no, "に最後の行の後のデータ(" + lines_[pos_].key +
                                                           ")があります.");
      return false;
    }
    return true;
  }
  long last_line() const { return last_line_; }
  bool holds(std::string_view key) const {
    return std::any_of(lines_.begin(), lines_.end(), [&](const TrialLine& t) { return t.key == key; });
  }

 private:
  const char* name_;
  std::string& error_;
  std::vector<TrialLine> lines_;
  std::size_t pos_ = 0;
  long last_line_ = 0;
};

}  // namespace

// ---------------------------------------------------------------------------------

bool SkipReadFile::open(const fs::path& path, std::string display_name) {
  name_ = std::move(display_name);
  line_no_ = 0;
  last_ended_ = true;
  return in_.open(path);
}

bool SkipReadFile::SkipRead(std::string& line) {
  std::string raw;
  while (in_.next(raw)) {
    ++line_no_;
    last_ended_ = in_.last_had_newline();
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

namespace {
bool adopted_members_agree(const fs::path& folder, const TieTrials& ties, const WaleTrials& wales,
                           long last_line, std::string& error);
}  // namespace

bool read_sheet_pile_trials(const fs::path& folder, SheetPileTrials& out, std::string& error) {
  const char* name = sheet_pile_trial_file;
  TrialTable table(name, error);
  if (!table.read(folder, {"TNYSW", "TRLSW", "ZDNMN", "ZSGM1", "ZSGM2", "ZNEIR", "ZNCHK"})) return false;
  SheetPileTrials r;
  const TrialLine* l = table.take({"TNYSW"});
  if (!l) return false;
  {
    ItemReader items(*l, name, error);
    r.structure_type = items.integer();
    if (!items.done()) return false;
  }
  if (!(l = table.take({"TRLSW"}))) return false;
  {
    ItemReader items(*l, name, error);
    r.case_count = items.integer();
    if (!items.done()) return false;
  }
  if (r.case_count != 1 && r.case_count != 2) {
    error = line_error(name, l->line_no, "のTRLSW(" + std::to_string(r.case_count) +
                                             ")は1か2でなければなりません.");
    return false;
  }
  // One block a section tried: its name line, then one line a case; the embedment values
  // close the table.
  while (true) {
    if (!(l = r.trials.empty() ? table.take({"ZDNMN"}) : table.take({"ZDNMN", "ZNEIR"}))) return false;
    if (l->key == "ZNEIR") break;
    SheetPileTrial trial;
    {
      ItemReader items(*l, name, error);
      trial.kind = items.integer();
      trial.z = items.real();
      trial.name = items.text();
      if (!items.done()) return false;
    }
    for (int c = 0; c < r.case_count; ++c) {
      if (!(l = table.take({c == 0 ? "ZSGM1" : "ZSGM2"}))) return false;
      ItemReader items(*l, name, error);
      auto& k = trial.cases[c];
      k.moment = items.real();
      k.stress = items.real();
      k.limit = items.real();
      if (!items.done()) return false;
    }
    r.trials.push_back(trial);
  }
  {
    ItemReader items(*l, name, error);
    for (double& v : r.embedment) v = items.real();
    if (!items.done()) return false;
  }
  // The check of the design embedment closes the table.
  if (!(l = table.take({"ZNCHK"}))) return false;
  {
    ItemReader items(*l, name, error);
    r.method = items.integer();
    if (!items.ok()) return false;
    if (r.method != 1 && r.method != 2) {
      error = line_error(name, l->line_no, "の根入れの計算方法(" + std::to_string(r.method) +
                                               ")は1か2でなければなりません.");
      return false;
    }
    if (r.method == 1) {
      for (int c = 0; c < 2; ++c) {
        r.safety_factor[static_cast<std::size_t>(c)] = items.real();
        r.required_factor[static_cast<std::size_t>(c)] = items.real();
      }
    }
    if (!items.done()) return false;
    for (int c = 0; r.method == 1 && c < r.case_count; ++c) {
      if (!(r.required_factor[static_cast<std::size_t>(c)] > 0)) {
        error = line_error(name, l->line_no, "の根入れの安全率Ｆが0以下です.");
        return false;
      }
    }
  }
  if (!table.at_end()) return false;
  out = std::move(r);
  return true;
}

EmbedmentCheck embedment_check(const SheetPileTrials& t, int case_index) {
  const auto c = static_cast<std::size_t>(case_index);
  EmbedmentCheck k;
  if (t.method == 1) {
    k.by_factor = true;
    k.value = t.safety_factor[c];
    k.limit = t.required_factor[c];
    k.ok = k.value >= k.limit;
  } else {
    k.value = t.embedment[2];
    k.limit = t.embedment[c];
    k.ok = !(k.value > k.limit);
  }
  return k;
}

bool read_tie_trials(const fs::path& folder, int case_count, TieTrials& ties, WaleTrials& wales,
                     std::string& error) {
  const char* name = tie_trial_file;
  TrialTable table(name, error);
  if (!table.read(folder, {"TIZAI", "T_ELM", "T_TA1", "T_TA2", "HROKS", "RSGM1", "RSGM2"})) {
    return false;
  }
  if (case_count != 1 && case_count != 2) {
    // Without the case count of the sheet-pile table the file's own lines decide.
    case_count = table.holds("T_TA2") || table.holds("RSGM2") ? 2 : 1;
  }
  TieTrials t;
  t.case_count = case_count;
  WaleTrials w;
  const TrialLine* l = table.take({"TIZAI"});
  if (!l) return false;
  {
    ItemReader items(*l, name, error);
    t.tie_kind = items.integer();
    t.grade = items.integer();
    t.tie_name = items.text();
    if (!items.done()) return false;
  }
  if (t.tie_kind < 1 || t.tie_kind > 4) {
    // The kind decides the layout of the member lines.
    error = line_error(name, l->line_no, "のタイ材の種類(" + std::to_string(t.tie_kind) +
                                             ")は1～4でなければなりません.");
    return false;
  }
  // One block a member tried, then one a wale section tried: a name line and one line a
  // case each. The wale blocks close the table.
  while (true) {
    if (!(l = t.trials.empty() ? table.take({"T_ELM"}) : table.take({"T_ELM", "HROKS"}))) return false;
    if (l->key == "HROKS") break;
    TieTrial tie;
    {
      ItemReader items(*l, name, error);
      if (t.tie_kind == 1) {
        tie.diameter = items.real();
        tie.net_area = items.real();
      } else {
        tie.member = items.text();
      }
      if (!items.done()) return false;
    }
    for (int c = 0; c < case_count; ++c) {
      if (!(l = table.take({c == 0 ? "T_TA1" : "T_TA2"}))) return false;
      ItemReader items(*l, name, error);
      for (double& v : tie.cases[c].values) v = items.real();
      if (!items.done()) return false;
    }
    t.trials.push_back(tie);
  }
  while (true) {
    WaleTrial wale;
    {
      ItemReader items(*l, name, error);
      wale.z = items.real();
      wale.section = items.text();
      if (!items.done()) return false;
    }
    for (int c = 0; c < case_count; ++c) {
      if (!(l = table.take({c == 0 ? "RSGM1" : "RSGM2"}))) return false;
      ItemReader items(*l, name, error);
      auto& k = wale.cases[c];
      k.moment = items.real();
      k.stress = items.real();
      k.limit = items.real();
      if (!items.done()) return false;
    }
    w.trials.push_back(wale);
    if (table.peek().empty()) break;
    if (!(l = table.take({"HROKS"}))) return false;
  }
  // A table cut right after a complete trial looks whole; its last trials are then not
  // the members the engine adopted, which its report data file records.
  if (!adopted_members_agree(folder, t, w, table.last_line(), error)) return false;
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
    // Its writer ends every line: a last line without its end is a file cut inside it.
    if (!file_.last_line_ended()) fail(ended_error(file_.name(), file_.line_number()));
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

namespace {

// The tie-member engine ends each trial table with the member and the wale section it
// adopted, and records both in its report data: the rod diameter and net area, or the
// member name, and the wale's dimensions and corroded modulus, printed as the table
// prints them.
bool adopted_members_agree(const fs::path& folder, const TieTrials& ties, const WaleTrials& wales,
                           long last_line, std::string& error) {
  SkipReadFile f;
  if (!f.open(platform::resolve_nocase(folder, tie_report_file), tie_report_file)) {
    error = "(ERROR)-控え工報告書データファイル(" + std::string(tie_report_file) +
            ")がオープンできません.(" + tie_trial_file + "の採用部材の確認)";
    return false;
  }
  KekReader r(f, error);
  r.line();
  for (int i = 0; i < 4; ++i) r.integer();
  const int tie_kind = r.integer();
  if (!r.ok()) return false;
  const std::string upto = "(" + std::to_string(last_line) + "行目まで)";
  auto differs = [&](const char* what, const std::string& trl, const std::string& sik) {
    error = "(ERROR)-ファイル(" + std::string(tie_trial_file) + ")の最後の" + what + "(" + trl +
            ")が採用された" + what + "(" + sik + ", " + tie_report_file +
            ")と違います.ファイルが途中で切れています." + upto;
    return false;
  };
  if (tie_kind != ties.tie_kind) {
    return differs("タイ材の種類", std::to_string(ties.tie_kind), std::to_string(tie_kind));
  }
  for (int i = 0; i < 4; ++i) r.line();
  std::string tie_sik, tie_trl;
  const TieTrial& tie = ties.trials.back();
  if (tie_kind == 1) {
    r.line();
    r.line();
    r.line();
    r.real();
    r.real();
    const double d = r.real();
    const double a = r.real();
    tie_sik = platform::c_format("径 %1.0lf mm, 断面積 %1.2lf", d, a);
    tie_trl = platform::c_format("径 %1.0lf mm, 断面積 %1.2lf", tie.diameter, tie.net_area);
  } else {
    r.line();
    r.line();
    for (int i = 0; i < 5; ++i) r.real();
    std::string name;
    r.text(name);
    tie_sik = platform::to_utf8(name);
    tie_trl = tie.member;
  }
  r.line();
  r.line();
  r.line();
  double dims[4];
  for (double& v : dims) v = r.real();
  r.real();
  const double z = r.real();
  r.real();
  r.real();
  r.end_of_file();
  if (!r.ok()) return false;
  const WaleTrial& wale = wales.trials.back();
  const std::string wale_sik =
      platform::c_format("2[ %1.0lf x %1.0lf x %1.1lf x %1.1lf", dims[0], dims[1], dims[2], dims[3]) +
      platform::c_format(" (Z %1.1lf)", z);
  const std::string wale_trl = wale.section + platform::c_format(" (Z %1.1lf)", wale.z);
  if (tie_trl != tie_sik) return differs("タイ材", tie_trl, tie_sik);
  if (wale_trl != wale_sik) return differs("腹起こし材", wale_trl, wale_sik);
  return true;
}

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
    row.tip_level = r.real();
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
