/*
 * Turns the request file into a ChoiceRequest, proposes one of its candidates and writes the
 * chosen index back. Candidates stay as text throughout and are parsed as numbers only to rank
 * them, so the dialog and the output line show them as the engine wrote them, less the outer
 * blanks. The index that passes between these functions counts from zero in the candidate list.
 * The request has to be read before the answer is written, since the program uses the same path
 * for both.
 */
#include "gorvant_file.hpp"

#include <cmath>
#include <cstdlib>

#include "krq/platform/limited_read.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::gorvant {

namespace {
std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t");
  // A line of blanks alone becomes empty, which read_request uses to skip it.
  if (b == std::string::npos) return {};
  const auto e = s.find_last_not_of(" \t");
  return s.substr(b, e - b + 1);
}
}  // namespace

std::optional<ChoiceRequest> read_request(const std::filesystem::path& file, std::string& error) {
  bool ended = true;
  const auto lines = platform::read_lines(file, &ended);
  if (!lines) {
    error = platform::with_read_refusal("cannot open " + file.filename().string(),
                                        file.filename().string());
    return std::nullopt;
  }
  // The engine writes every line with its line end: a last line without one was cut.
  if (!ended) {
    error = "the last line of " + file.filename().string() + " has no line end: the file was cut";
    return std::nullopt;
  }
  // Guards the two fixed accesses below; a file with just these two lines passes here and is
  // refused later for having no candidate.
  if (lines->size() < 2) {
    error = file.filename().string() + " ends before the case index and the kind";
    return std::nullopt;
  }
  ChoiceRequest req;
  long value = 0;
  if (!platform::parse_int_strict(trim((*lines)[0]), value)) {
    error = "the case index of " + file.filename().string() + " is not an integer";
    return std::nullopt;
  }
  req.case_index = static_cast<int>(value);
  if (!platform::parse_int_strict(trim((*lines)[1]), value)) {
    error = "the kind of " + file.filename().string() + " is not an integer";
    return std::nullopt;
  }
  req.kind = static_cast<int>(value);
  // Blank lines are dropped, so an index counts the candidates kept and not the lines of the file.
  for (std::size_t i = 2; i < lines->size(); ++i) {
    std::string t = trim((*lines)[i]);
    if (!t.empty()) req.candidates.push_back(t);
  }
  if (req.candidates.empty()) {
    error = file.filename().string() + " holds no candidate";
    return std::nullopt;
  }
  return req;
}

bool write_answer(const std::filesystem::path& file, int index) {
  platform::TextWriter w(platform::TextWriter::Encoding::raw);
  w.line(platform::c_format("%d", index));
  return w.write(file);
}

// Any index other than 1 is named as the normal case.
std::string case_name(int case_index) { return case_index == 1 ? "地震時" : "常時"; }

std::string kind_name(int kind) {
  switch (kind) {
    case 0: return "仮想海底面";
    case 1: return "最大曲げモーメント位置";
    case 2: return "つり合い深さ";
    default: return "候補";
  }
}

namespace {

// The first number of a candidate line (the level), or with column 1 the bending moment
// after the comma; nullopt when the line holds none there.
std::optional<double> field(const std::string& line, int column) {
  std::string text = line;
  if (column == 1) {
    const auto comma = line.find(',');
    if (comma == std::string::npos) return std::nullopt;
    text = line.substr(comma + 1);
  }
  // strtod stops at the first character that cannot belong to the number, so column 0 of
  // "-10.000,25.300" gives -10 without cutting at the comma.
  const char* begin = text.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // No digits, an infinity or a NaN all count as no value, which keeps the comparisons in
  // engineers_choice meaningful.
  if (end == begin || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

Proposal engineers_choice(const ChoiceRequest& request, const std::string& engine_start) {
  const int count = static_cast<int>(request.candidates.size());
  long given = 0;
  // The range is tested on the long before it is narrowed: with three candidates 0 to 2 are
  // accepted. Empty, unreadable or outside text falls through to the ranking by the file's values.
  if (!engine_start.empty() && platform::parse_int_strict(trim(engine_start), given) &&
      given >= 0 && given < count) {
    return {static_cast<int>(given), request.kind == 0 ? Proposal::Reason::passive_holds_below
                                                       : Proposal::Reason::engine};
  }
  const bool by_moment = request.kind == 1;
  int best = 0;
  // Starts empty, not at zero, because keys can be negative: a level of 2.000 has the key -2 and
  // must still be able to win.
  std::optional<double> best_value;
  for (int k = 0; k < count; ++k) {
    auto v = field(request.candidates[static_cast<std::size_t>(k)], by_moment ? 1 : 0);
    if (!v) continue;
    // The larger key wins for either kind. Levels -10.000 and -12.500 give 10 and 12.5, so index 1
    // is taken; moments -30 and 25 give 30 and 25, so index 0 is taken.
    const double key = by_moment ? std::fabs(*v) : -*v;  // deeper is a lower level
    // The strict comparison keeps the earlier candidate when two are equal.
    if (!best_value || key > *best_value) {
      best_value = key;
      best = k;
    }
  }
  if (!best_value) return {0, Proposal::Reason::first};
  return {best, by_moment ? Proposal::Reason::largest_moment : Proposal::Reason::deepest};
}

std::string reason_text(Proposal::Reason reason) {
  switch (reason) {
    case Proposal::Reason::passive_holds_below:
      return "the deepest below which the passive pressure stays at least the active";
    case Proposal::Reason::engine: return "the calculating program's proposal";
    case Proposal::Reason::largest_moment: return "the largest bending moment";
    case Proposal::Reason::deepest: return "the deepest";
    case Proposal::Reason::first: break;
  }
  return "the first: no candidate reads as a number";
}

std::string reason_text_ja(Proposal::Reason reason) {
  switch (reason) {
    case Proposal::Reason::passive_holds_below:
      return "その下で受働土圧強度が主働(土圧+水圧)強度を下回らない最も深い候補";
    case Proposal::Reason::engine: return "計算プログラムが勧める候補";
    case Proposal::Reason::largest_moment: return "曲げモーメントが最大の候補";
    case Proposal::Reason::deepest: return "最も深い候補";
    case Proposal::Reason::first: break;
  }
  return "最初の候補";
}

std::string taken_line(const ChoiceRequest& request, int index, const std::string& how) {
  std::string line = "GORVANT: " + case_name(request.case_index) + " " + kind_name(request.kind) +
                     ": candidates ";
  for (std::size_t k = 0; k < request.candidates.size(); ++k) {
    if (k > 0) line += ", ";
    line += request.candidates[k];
  }
  line += "; taken ";
  // An index taken from KRQ_CHOICE arrives here without a range check, so the list is accessed
  // only after this test and an outside index is printed as a number.
  if (index >= 0 && index < static_cast<int>(request.candidates.size())) {
    line += request.candidates[static_cast<std::size_t>(index)];
  } else {
    line += "index " + std::to_string(index) + ", outside the list";
  }
  return line + " (" + how + ")";
}

}  // namespace krq::gorvant
