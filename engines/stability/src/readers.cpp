/*
 * Reads two line-based data files, KAJYUU.DAT and GOGAN.SIK, into plain structures. The files
 * carry no field labels that the code checks: meaning comes from position alone, so the order of
 * the reads is the file format. Lists follow their counts, and the small readers for forces,
 * weights, tables and sums are shared between the check levels and the deck. A missing value, a
 * malformed number or a line left over at the end stops the read through frame::fail.
 */
#include "krq/stability/readers.hpp"

#include <cctype>
#include <climits>
#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/stability/input.hpp"

namespace krq::stability {

namespace {

// A line's values read strictly: a value that the line lacks, or a token that is not a
// finite number, is a damaged file.
class Values {
 public:
  // Constructing a Values takes the next line from the file, so each object stands for one line,
  // and where it is constructed decides which line it gets. Tokens beyond those asked for are not
  // looked at.
  Values(DataLines& in) : in_(in), line_(in.require()) {}
  double real() {
    const std::string t = token();
    double v = 0.0;
    if (!platform::parse_real_strict(t, v) || !std::isfinite(v)) not_a_number(t);
    return v;
  }
  int integer() {
    const std::string t = token();
    long v = 0;
    // The value is parsed as long and range-checked, so the cast to int cannot change it.
    if (!platform::parse_int_strict(t, v) || v < INT_MIN || v > INT_MAX) not_a_number(t);
    return static_cast<int>(v);
  }
  template <std::size_t N>
  void reals(std::array<double, N>& a) {
    for (auto& v : a) v = real();
  }

 private:
  std::string token() {
    std::string t = line_.next_token();
    if (t.empty()) frame::fail(frame::truncated_file_text(in_.name()));
    return t;
  }
  [[noreturn]] void not_a_number(const std::string& t) {
    frame::fail(platform::c_format("(ERROR)-ファイル(%s)の%ld行目に数値でない値があります.  ",
                                   in_.name().c_str(), line_.line_number()) +
                platform::to_utf8(t));
  }
  DataLines& in_;
  frame::TokenLine line_;
};

// Uses up a whole line for one integer. Zero is valid and means an empty list.
int count_of(DataLines& in) {
  const int n = Values(in).integer();
  if (n < 0) {
    frame::fail(platform::c_format("(ERROR)-ファイル(%s)の個数が負です.  n = %d", in.name().c_str(), n));
  }
  return n;
}

std::string trim_line_end(std::string l) {
  while (!l.empty() && (l.back() == '\r' || l.back() == '\n')) l.pop_back();
  return l;
}

// A leftover line means the counts and the data disagree, so values read earlier may have landed
// in the wrong fields.
void expect_end(DataLines& in) {
  frame::TokenLine extra;
  if (in.next(extra)) {
    frame::fail("(ERROR)-ファイル(" + in.name() + ")の最後のデータの後に余分な行があります.");
  }
}

DataLines open_lines(const std::filesystem::path& path, const char* name) {
  auto lines = frame::read_chain_lines(path, name);
  if (!lines) {
    frame::fail(std::string("(ERROR)-ファイル(") + name + ")がオープンできません.");
  }
  return DataLines(std::move(*lines), name);
}

}  // namespace

// The layout is a count, one line per case, a second count, then one line per row.
PileLoadFile read_kajyuu_dat(const std::filesystem::path& path) {
  DataLines in = open_lines(path, "KAJYUU.DAT");
  PileLoadFile f;
  const int nc = count_of(in);
  for (int i = 0; i < nc; ++i) {
    Values v(in);
    LoadCase c;
    c.kind = v.integer();
    c.direction = v.integer();
    f.cases.push_back(c);
  }
  const int nr = count_of(in);
  for (int i = 0; i < nr; ++i) {
    Values v(in);
    LoadRow r;
    r.case_index = v.integer();
    r.v = v.real();
    r.h = v.real();
    r.mr = v.real();
    r.mo = v.real();
    f.rows.push_back(r);
  }
  expect_end(in);
  return f;
}

namespace {

using namespace sik;

// Each entry takes two lines, the name and then its values, so a list of 2 fills 5 lines with its
// count. The name must be taken raw before Values moves on.
void read_forces(DataLines& in, Forces& f) {
  for (auto& list : f.lists) {
    const int n = count_of(in);
    for (int i = 0; i < n; ++i) {
      Force e;
      // The name line is data whatever it holds: blanks inside, or a leading "$".
      e.name = platform::to_utf8(trim_line_end(in.require_raw()));
      Values v(in);
      v.reals(e.v);
      list.push_back(e);
    }
  }
}

// The count shares its line with kh, so count_of cannot read it and the sign is checked
// separately. Each row spans two lines, and the sums line exists only when there are rows: a count
// of 3 takes 1 + 6 + 1 = 8 lines.
void read_weights(DataLines& in, Weights& w) {
  {
    Values v(in);
    w.count = v.integer();
    w.kh = v.real();
  }
  if (w.count < 0) frame::fail(frame::truncated_file_text(in.name()));
  for (int i = 0; i < w.count; ++i) {
    Weights::Row r;
    Values a(in);
    r.mark = a.integer();
    r.shape = a.integer();
    for (int k = 0; k < 4; ++k) r.j[k] = a.real();
    Values b(in);
    for (int k = 4; k < 9; ++k) r.j[k] = b.real();
    w.rows.push_back(r);
  }
  if (w.count > 0) Values(in).reals(w.sums);
}

// A chain of n segments has n + 1 corners, hence the <= in the first loop. A count of 2 is
// followed by 3 corner lines, 2 segment lines and the sums; a count of 0 by nothing.
void read_residual(DataLines& in, sik::ResidualWater& w) {
  w.count = count_of(in);
  if (w.count == 0) return;
  for (int i = 0; i <= w.count; ++i) {
    std::array<double, 2> c{};
    Values(in).reals(c);
    w.corners.push_back(c);
  }
  for (int i = 0; i < w.count; ++i) {
    std::array<double, 5> s{};
    Values(in).reals(s);
    w.segments.push_back(s);
  }
  Values(in).reals(w.sums);
}

void read_dynamic(DataLines& in, DynamicWater& d) {
  Values v(in);
  d.flag = v.integer();
  d.second = v.integer();
  d.c = v.real();
  Values(in).reals(d.a);
  Values(in).reals(d.b);
}

// Each row takes eight lines: kind with a, then b to g one line each, then the merge pair. Unlike
// the weights, the table has no sums line.
void read_table(DataLines& in, PressureTable& t) {
  {
    Values v(in);
    t.count = v.integer();
    t.first_row = v.integer();
    t.r1 = v.real();
    t.r2 = v.real();
    t.merged = v.integer();
  }
  if (t.count < 0) frame::fail(frame::truncated_file_text(in.name()));
  for (int i = 0; i < t.count; ++i) {
    PressureTable::Row r;
    {
      Values v(in);
      r.kind = v.integer();
      v.reals(r.a);
    }
    Values(in).reals(r.b);
    Values(in).reals(r.c);
    Values(in).reals(r.d);
    Values(in).reals(r.e);
    Values(in).reals(r.f);
    Values(in).reals(r.g);
    Values v(in);
    r.merge = v.integer();
    r.merge_level = v.real();
    t.rows.push_back(r);
  }
}

// Twelve values per row are split six and six over two lines; the sums line is there only when the
// count is above zero.
void read_resultants(DataLines& in, Resultants& r) {
  r.count = count_of(in);
  for (int i = 0; i < r.count; ++i) {
    std::array<double, 12> p{};
    Values a(in);
    for (int k = 0; k < 6; ++k) p[k] = a.real();
    Values b(in);
    for (int k = 6; k < 12; ++k) p[k] = b.real();
    r.rows.push_back(p);
  }
  if (r.count > 0) Values(in).reals(r.sums);
}

// Cells are taken from the right, since blanks in the name make counting from the left unreliable.
// From "A B 1 2 3 4" the loop takes 4 into v[3], then 3, 2 and 1, and leaves "A B" as the name.
void read_sums(DataLines& in, Sums& s) {
  const int n = count_of(in);
  for (int i = 0; i < n; ++i) {
    // The name may hold blanks: it is the text before the line's last four cells.
    const frame::TokenLine data = in.require();
    std::string line = trim_line_end(data.rest());
    Sums::Row r;
    for (int k = 3; k >= 0; --k) {
      const std::size_t end = line.find_last_not_of(' ');
      if (end == std::string::npos) frame::fail(frame::truncated_file_text(in.name()));
      const std::size_t start = line.find_last_of(' ', end);
      const std::size_t from = start == std::string::npos ? 0 : start + 1;
      const std::string t = line.substr(from, end + 1 - from);
      double value = 0.0;
      // An empty cell is stored as no value, which keeps it distinct from a zero.
      if (t == empty_cell_token) {
        r.v[k].reset();
      } else if (platform::parse_real_strict(t, value) && std::isfinite(value)) {
        r.v[k] = value;
      } else {
        frame::fail(platform::c_format("(ERROR)-ファイル(%s)の%ld行目に数値でない値があります.  ",
                                       in.name().c_str(), data.line_number()) +
                    platform::to_utf8(t));
      }
      // Erasing the cell leaves the blank before it, which the next search for a non-blank skips.
      line.erase(from);
    }
    const std::size_t name_end = line.find_last_not_of(' ');
    // A line with four cells and no name ends here, as nothing but blanks remains.
    if (name_end == std::string::npos) frame::fail(frame::truncated_file_text(in.name()));
    r.name = platform::to_utf8(line.substr(0, name_end + 1));
    s.rows.push_back(r);
  }
  if (n > 0) Values(in).reals(s.sums);
}

void read_stability(DataLines& in, Stability& s) {
  {
    Values v(in);
    v.reals(s.slide);
    s.slide_verdict = v.integer();
  }
  Values v(in);
  v.reals(s.over);
  s.over_verdict = v.integer();
}

void read_piles(DataLines& in, sik::PileLoads& p) {
  Values a(in);
  for (int k = 0; k < 5; ++k) p.v[k] = a.real();
  Values b(in);
  for (int k = 5; k < 9; ++k) p.v[k] = b.real();
}

void read_seabed(DataLines& in, VirtualSeabed& s) {
  {
    Values v(in);
    s.flag = v.integer();
    s.level = v.real();
  }
  Values(in).reals(s.w);
}

void read_division(DataLines& in, DivisionLines& d) {
  const int n = count_of(in);
  for (int i = 0; i < n; ++i) {
    std::array<double, 4> l{};
    Values(in).reals(l);
    d.push_back(l);
  }
}

}  // namespace

// The header comes first because its cases and levels fix how many blocks follow. After it come
// the structure, the levels and one deck block, which is read even when there are no levels.
sik::File read_gogan_sik(const std::filesystem::path& path) {
  DataLines in = open_lines(path, "GOGAN.SIK");
  sik::File f;
  Header& h = f.header;
  {
    Values v(in);
    h.rounding = v.integer();
    h.cases = v.integer();
    h.seismic_form = v.integer();
    h.cohesive_code = v.integer();
    h.wall_friction = v.real();
    h.form_angle = v.real();
    h.gamma_w = v.real();
    h.row_code = v.integer();
    h.hydro = v.integer();
    h.normal_code = v.integer();
    h.switch_a = v.integer();
    h.switch_b = v.integer();
  }
  {
    Values v(in);
    h.kh = v.real();
    h.k_given = v.real();
    h.reference = v.real();
    h.hwl = v.real();
    h.lwl = v.real();
    h.rwl = v.real();
    h.base = v.real();
  }
  {
    Values v(in);
    h.layer_switch = v.integer();
    v.reals(h.line3);
  }
  Values(in).reals(h.x);
  {
    Values v(in);
    v.reals(h.y);
    h.levels = v.integer();
  }
  // Any value other than 2 reads as one case, while the header keeps the number from the file.
  // Levels and deck both use this count.
  const int cases = h.cases == 2 ? 2 : 1;
  {
    Values v(in);
    const int np = v.integer(), nb = v.integer();
    for (int i = 0; i < np; ++i) {
      Values p(in);
      f.structure.x.push_back(p.real());
      f.structure.y.push_back(p.real());
    }
    for (int i = 0; i < nb; ++i) {
      Structure::Block b;
      const int m = count_of(in);
      // The outline's indices all stand on one line, which is read even when m is 0. A block
      // therefore always takes three lines: count, outline and label position.
      Values ring(in);
      for (int k = 0; k < m; ++k) b.outline.push_back(ring.integer());
      Values l(in);
      b.label_x = l.real();
      b.label_y = l.real();
      f.structure.blocks.push_back(b);
    }
  }
  if (h.levels < 0) frame::fail(frame::truncated_file_text(in.name()));
  // The header holds five check points, the whole deck's among them.
  if (h.levels > max_check_levels) {
    frame::fail(platform::c_format(
        "(ERROR)-ファイル(GOGAN.SIK)の検討点の数が上限を超えています.  %d > %d", h.levels,
        max_check_levels));
  }
  for (int t = 0; t < h.levels; ++t) {
    Level lv;
    // weight and buoyancy share one layout, as do the two division lists, so swapping such calls
    // would still read without error but exchange the data.
    read_forces(in, lv.forces);
    read_weights(in, lv.weight);
    read_weights(in, lv.buoyancy);
    read_residual(in, lv.water);
    read_dynamic(in, lv.dynamic);
    for (int c = 0; c < cases; ++c) {
      LevelCase lc;
      read_table(in, lc.table);
      read_resultants(in, lc.resultants);
      read_sums(in, lc.sums);
      read_stability(in, lc.stability);
      lv.cases.push_back(lc);
    }
    read_division(in, lv.division[0]);
    read_division(in, lv.division[1]);
    f.levels.push_back(lv);
  }
  Deck& d = f.deck;
  read_forces(in, d.forces);
  read_weights(in, d.weight);
  read_weights(in, d.buoyancy);
  read_residual(in, d.water);
  read_dynamic(in, d.dynamic);
  for (int c = 0; c < cases; ++c) {
    // A deck case differs from a level case: it has an active and a passive table, a seabed block
    // and pile loads, and no stability block.
    DeckCase dc;
    read_table(in, dc.active);
    read_table(in, dc.passive);
    read_seabed(in, dc.seabed);
    read_resultants(in, dc.resultants);
    read_sums(in, dc.sums);
    read_piles(in, dc.piles);
    d.cases.push_back(dc);
  }
  read_division(in, d.division[0]);
  read_division(in, d.division[1]);
  expect_end(in);
  return f;
}

}  // namespace krq::stability
