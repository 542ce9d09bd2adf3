/*
 * Turns HIKAE.SIK into records by taking one data line at a time and handing out its tokens in the
 * order they are asked for. Values checks the token count when it is built and the number format
 * when a token is taken, so the order of the assignments in each section function is the layout of
 * the file. read_hikae_sik runs the sections in file order on one TokenFile; the header comes
 * first because its tie kind decides which tie section follows. Errors end in frame::fail.
 */
#include "krq/anchorage_report/readers.hpp"

#include <climits>
#include <cmath>
#include <string>
#include <vector>

#include "krq/frame/engine.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::anchorage_report {

namespace {

// The opening words shared by the messages below, which add what went wrong.
const std::string file_text = std::string("(ERROR)-報告書データファイル(") + hikae_sik_file + ")";

// One data line holding exactly the given number of tokens, taken in order.
class Values {
 public:
  // The count is settled here in both directions, because next() has no bounds check: a caller may
  // take at most count values from the object.
  Values(frame::TokenFile& in, std::size_t count) {
    frame::TokenLine line = in.require_line();
    line_no_ = line.line_number();
    for (;;) {
      std::string t = line.next_token();
      if (t.empty()) break;
      // The grammar's "-" repeats for the rest of the line; it is no value of this file.
      if (t == "-") fail_value();
      tokens_.push_back(std::move(t));
      if (tokens_.size() > count) frame::fail(file_text + "の行の値が多すぎます.");
    }
    if (tokens_.size() < count) frame::fail(file_text + "の行の値が足りません.");
  }
  double real() {
    double v = 0;
    // The finite test comes on top of the parse, so an infinity or NaN would stop the run instead
    // of reaching a page.
    if (!platform::parse_real_strict(next(), v) || !std::isfinite(v)) fail_value();
    return v;
  }
  int integer() {
    long v = 0;
    // The range is tested before the cast: where long is wider than int, 3000000000 stops the run
    // instead of wrapping.
    if (!platform::parse_int_strict(next(), v) || v < INT_MIN || v > INT_MAX) fail_value();
    return static_cast<int>(v);
  }
  std::string text() { return next(); }

 private:
  std::vector<std::string> tokens_;
  std::size_t at_ = 0;
  long line_no_ = 0;
  const std::string& next() { return tokens_[at_++]; }
  [[noreturn]] void fail_value() const {
    frame::fail(file_text + "の" + std::to_string(line_no_) + "行目に数値でない値があります.");
  }
};

// Both bounds are allowed values; the message quotes the value and the range.
void check_range(int value, int low, int high, const char* what) {
  if (value < low || value > high) {
    frame::fail(file_text + "の" + what + "(" + std::to_string(value) + ")が範囲外です(" +
                std::to_string(low) + "～" + std::to_string(high) + ").");
  }
}

}  // namespace

// Kind 2 gives names[1], "タイブル"; a kind outside 1-4 gives an empty string, not a null pointer, so
// it can go straight into a format.
const char* tie_kind_name(int tie_kind) {
  static const char* const names[] = {"タイロッド", "タイブル", "タイケーブル", "タイロープ"};
  return tie_kind >= 1 && tie_kind <= 4 ? names[tie_kind - 1] : "";
}

const char* rod_grade_name(int rod_grade) {
  static const char* const names[] = {"ＳＳ４００",     "ＳＳ４９０",     "高張力鋼４９０",
                                      "高張力鋼５９０", "高張力鋼６９０", "高張力鋼７４０"};
  return rod_grade >= 1 && rod_grade <= 6 ? names[rod_grade - 1] : "";
}

void read_hikae_header(frame::TokenFile& in, hikae_header& h) {
  h = hikae_header{};
  Values a(in, 8);
  int v[8];
  for (int& x : v) x = a.integer();
  // Of the eight integers only the third, fifth and sixth are kept.
  h.case_count = v[2];
  h.tie_kind = v[4];
  h.rod_grade = v[5];
  // The other header values are not printed, but must be there as the engine wrote them.
  Values b(in, 3);
  b.integer();
  b.real();
  b.real();
  for (std::size_t n : {2u, 4u, 3u}) {
    Values c(in, n);
    for (std::size_t i = 0; i < n; ++i) c.real();
  }
  // Ranges are tested after all five header lines are read, so a short or malformed line is
  // reported first. The grade of kinds 2-4 is kept unchecked.
  check_range(h.case_count, 1, 2, "ケース数");
  check_range(h.tie_kind, 1, 4, "タイ材の種類");
  if (h.tie_kind == 1) check_range(h.rod_grade, 1, 6, "タイロッドの材質");
}

void read_tie_rod_section(frame::TokenFile& in, tie_rod_result& r) {
  r = tie_rod_result{};
  // The seismic values must be on the line even in a one-case file; the chapter decides by the
  // case count whether to print them.
  Values a(in, 6);
  r.years = a.integer();
  r.rate = a.real();
  r.allowance = a.real();
  r.reaction[0] = a.real();
  r.reaction[1] = a.real();
  r.spacing = a.real();
  Values b(in, 5);
  r.inclination = b.real();
  r.tension[0] = b.real();
  r.tension[1] = b.real();
  r.allowable[0] = b.real();
  r.allowable[1] = b.real();
  Values c(in, 6);
  r.required[0] = c.real();
  r.required[1] = c.real();
  r.diameter = c.real();
  r.area = c.real();
  r.stress[0] = c.real();
  r.stress[1] = c.real();
}

void read_other_tie_section(frame::TokenFile& in, other_tie_result& r) {
  r = other_tie_result{};
  Values a(in, 6);
  r.reaction[0] = a.real();
  r.reaction[1] = a.real();
  r.spacing = a.real();
  r.inclination = a.real();
  r.tension[0] = a.real();
  r.tension[1] = a.real();
  Values b(in, 6);
  // These three have to be taken, or the allowable tensions would be read from the wrong tokens.
  for (double& u : r.unused) u = b.real();
  r.allowable[0] = b.real();
  r.allowable[1] = b.real();
  // Kept whole, quotes and all: the chapter prints the name as the catalogue spells it.
  r.name = b.text();
}

void read_wale_section(frame::TokenFile& in, wale_result& w) {
  w = wale_result{};
  Values a(in, 6);
  w.years = a.integer();
  // The spacing comes before the rate here, unlike in the tie-rod section. The fields are all
  // doubles, so a wrong order would go unnoticed.
  w.spacing = a.real();
  w.rate = a.real();
  w.allowance = a.real();
  w.tension[0] = a.real();
  w.tension[1] = a.real();
  Values b(in, 6);
  w.moment[0] = b.real();
  w.moment[1] = b.real();
  w.governing_moment = b.real();
  w.allowable[0] = b.real();
  w.allowable[1] = b.real();
  w.governing_allowable = b.real();
  Values c(in, 8);
  w.h = c.real();
  w.b = c.real();
  w.t1 = c.real();
  w.t2 = c.real();
  w.table_z = c.real();
  w.z = c.real();
  w.stress[0] = c.real();
  w.stress[1] = c.real();
}

void expect_end(frame::TokenFile& in) {
  frame::TokenLine extra;
  // A line without tokens is passed over; the first token found stops the run.
  while (in.next_data_line(extra)) {
    if (!extra.next_token().empty()) frame::fail(file_text + "の最後に余分なデータがあります.");
  }
}

void open_hikae_sik(frame::TokenFile& in, const std::filesystem::path& folder) {
  const auto path = platform::find_nocase(folder, hikae_sik_file);
  // The name is matched without regard to case. A file that is not found and one that does not
  // open give the same message.
  if (!path || !in.open(*path, hikae_sik_file)) {
    frame::fail(file_text + "がオープンできません.\n");
  }
}

hikae_sik read_hikae_sik(const std::filesystem::path& folder) {
  frame::TokenFile in;
  open_hikae_sik(in, folder);
  hikae_sik s;
  read_hikae_header(in, s.header);
  // Only the section of the file's own tie kind is filled; the other record keeps its defaults, so
  // callers must look at tie_kind first.
  if (s.header.tie_kind == 1) {
    read_tie_rod_section(in, s.rod);
  } else {
    read_other_tie_section(in, s.other);
  }
  read_wale_section(in, s.wale);
  expect_end(in);
  return s;
}

}  // namespace krq::anchorage_report
