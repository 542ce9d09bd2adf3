/*
 * Turns the text of the report data file into one report_data record, strictly from top to bottom.
 * SikFile holds the kept lines and a cursor that only moves forward; each reader takes the next
 * lines, checks how many values they hold and stores them by position. read_report_data calls the
 * readers in file order, and the header it reads first supplies the pile count, case count and
 * switches that decide which lines follow. No section tag is ever matched, so adding, dropping or
 * reordering a single read shifts everything after it. Errors go to frame::fail, after which the
 * code relies on control not coming back.
 */
#include <algorithm>
#include <climits>
#include <cmath>

#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/pile_reaction_report/records.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pile_reaction_report {

namespace {

// Runs of spaces and tabs count as one separator, so "  1\t 2 " gives "1" and "2", and a blank
// line gives an empty vector, which skip_line relies on.
std::vector<std::string> split_blanks(const std::string& s) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    // Trailing blanks end here; without this break an empty token would be added and the value
    // count would be one too high.
    if (i >= s.size()) break;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ' && s[j] != '\t') ++j;
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

}  // namespace

// Cuts the bytes at '\n'. A newline at the very end adds no empty line, because the loop stops
// once start reaches the size, and a last line without one is still taken.
SikFile::SikFile(std::string_view bytes) {
  std::size_t start = 0;
  int number = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string l(bytes.substr(start, end - start));
    // split_blanks does not part at '\r', so in a CRLF file it would stay attached to the last
    // token of the line.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    // Counted before the filter below, so messages give positions in the file itself: "$a\n1 2\n"
    // keeps one line, and its number is 2.
    ++number;
    // Captions and section tags: a reader never looks at them.
    if (l.empty() || l[0] != '$') lines_.push_back({std::move(l), number});
    start = end + 1;
  }
}

// A file that is not found and one that cannot be read both leave bytes empty and end in the same
// message.
SikFile SikFile::open(const std::filesystem::path& folder) {
  const auto path = platform::find_nocase(folder, report_data_file);
  std::optional<std::string> bytes;
  if (path) bytes = platform::read_bytes(*path);
  if (!bytes) frame::fail("(ERROR)-報告書データファイル(ZEPHAL.SIK)がオープンできません.");
  // Has to look at the raw bytes: the constructor accepts a last line with or without a newline
  // and keeps no trace of which it was.
  frame::require_last_line_end(*bytes, report_data_file);
  return SikFile(*bytes);
}

void SikFile::fail(std::string_view what) const {
  frame::fail("(ERROR)-ファイル(ZEPHAL.SIK)" + std::string(what));
}

// The only place where the cursor advances. last_line_ remembers the number of the line handed
// out, so that conversion errors found later can still name it. The reference points into lines_
// and is good only while that vector is unchanged.
const SikFile::Line& SikFile::next_line() {
  if (next_ >= lines_.size()) frame::fail(frame::truncated_file_text(report_data_file));
  const Line& l = lines_[next_++];
  last_line_ = l.number;
  return l;
}

// The count must match exactly. A value too many is refused like one too few, since either means
// that reader and file are out of step.
std::vector<std::string> SikFile::tokens(std::size_t count) {
  const Line& l = next_line();
  std::vector<std::string> t = split_blanks(l.text);
  if (t.size() != count) {
    fail(platform::c_format("の%d行目の値の数が%dではありません.  値の数 = %d", l.number,
                            static_cast<int>(count), static_cast<int>(t.size())));
  }
  return t;
}

// Infinities and NaN are refused even if the parser takes them, so no later calculation meets one
// from here. The offending token is converted to UTF-8 for the message because the lines hold the
// file's own bytes.
std::vector<double> SikFile::real_line(std::size_t count) {
  const std::vector<std::string> line = tokens(count);
  std::vector<double> out;
  out.reserve(line.size());
  for (const std::string& t : line) {
    double v = 0.0;
    if (!platform::parse_real_strict(t, v) || !std::isfinite(v)) {
      fail(platform::c_format("の%d行目に数値でない値があります.  ", last_line_) + platform::to_utf8(t));
    }
    out.push_back(v);
  }
  return out;
}

// The range is tested on the long before the cast: where long is 64 bits, 3000000000 parses but
// would not fit an int.
std::vector<int> SikFile::int_line(std::size_t count) {
  const std::vector<std::string> line = tokens(count);
  std::vector<int> out;
  out.reserve(line.size());
  for (const std::string& t : line) {
    long v = 0;
    if (!platform::parse_int_strict(t, v) || v < INT_MIN || v > INT_MAX) {
      fail(platform::c_format("の%d行目に整数でない値があります.  ", last_line_) + platform::to_utf8(t));
    }
    out.push_back(static_cast<int>(v));
  }
  return out;
}

// Zero is allowed. The message names the line read last, so call this before reading another one.
int SikFile::checked_count(int n) const {
  if (n < 0) fail(platform::c_format("の%d行目の個数が負です.  n = %d", last_line_, n));
  return n;
}

int SikFile::count_line() { return checked_count(int_line(1)[0]); }

// Consumes one line, which may hold spaces or tabs but no value.
void SikFile::skip_line() {
  const Line& l = next_line();
  if (!split_blanks(l.text).empty()) {
    fail(platform::c_format("の%d行目は空行のはずですが値があります.", l.number));
  }
}

// Even a blank line left over fails here; lines starting with '$' may follow, as the constructor
// has already dropped them.
void SikFile::expect_end() {
  if (next_ < lines_.size()) {
    fail(platform::c_format("の最後のデータの後に余分な行があります.  %d行目", lines_[next_].number));
  }
}

namespace {

// For lines that mix integers and reals, which int_line and real_line cannot take. Convert the
// tokens before reading the next line, or the message would name the wrong one.
int as_int(SikFile& f, const std::string& token) {
  long v = 0;
  if (!platform::parse_int_strict(token, v) || v < INT_MIN || v > INT_MAX) {
    f.fail(platform::c_format("の%d行目に整数でない値があります.  ", f.line_number()) +
           platform::to_utf8(token));
  }
  return static_cast<int>(v);
}

double as_real(SikFile& f, const std::string& token) {
  double v = 0.0;
  if (!platform::parse_real_strict(token, v) || !std::isfinite(v)) {
    f.fail(platform::c_format("の%d行目に数値でない値があります.  ", f.line_number()) +
           platform::to_utf8(token));
  }
  return v;
}

// Reads count lines of N values each. A count of zero or less consumes nothing and gives an empty
// vector, so a negative count has to be refused by the caller, through checked_count. The max()
// comes before the cast because -1 as a size_t would be the largest value there is.
template <std::size_t N>
std::vector<reals<N>> rows_of(SikFile& f, int count) {
  std::vector<reals<N>> rows;
  // A row is a line: a count beyond the lines left is met by the end of the file, not by
  // memory set aside for it.
  rows.reserve(std::min(static_cast<std::size_t>(std::max(count, 0)), f.lines_left()));
  for (int i = 0; i < count; ++i) rows.push_back(f.line<N>());
  return rows;
}

// The tip line of a bearing block holds what the engine writes for the installation method
// and the block's tip code.
std::size_t bearing_tip_values(int installation, int tip_code) {
  // Installation 1 or 3 settles the number whatever the tip code is; the code matters only for 2,
  // the one other value read_gaibu lets through. Installation 2 with tip code 1 gives 4, with code
  // 4 it gives 2.
  if (installation == 1) return 5;
  if (installation == 3) return 3;
  switch (tip_code) {
    case 1: return 4;
    case 2:
    case 3:
    case 5: return 3;
    default: return 2;
  }
}

// The same choice as bearing_tip_values with one value fewer in every branch: 5 becomes 4, 3
// becomes 2, and so on. A new tip code needs a case in both.
std::size_t negative_friction_tip_values(int installation, int tip_code) {
  if (installation == 1) return 4;
  if (installation == 3) return 2;
  switch (tip_code) {
    case 1: return 3;
    case 2:
    case 3:
    case 5: return 2;
    default: return 1;
  }
}

}  // namespace

// Takes eight lines of fixed widths and checks the ranges only after the last of them. Those
// checks matter beyond the header, because later readers use these values as loop bounds and
// branch selectors without testing them again.
gaibu read_gaibu(SikFile& f) {
  gaibu g;
  {
    auto t = f.tokens(7);
    g.rounding_rule = as_int(f, t[0]);
    g.reference_level = as_real(f, t[1]);
    g.cohesion_depth = as_real(f, t[2]);
    g.variant_switch = as_int(f, t[3]);
    g.joint_method = as_int(f, t[4]);
    g.pile_head_level = as_real(f, t[5]);
    g.right_offset = as_real(f, t[6]);
  }
  {
    auto t = f.tokens(7);
    g.left_offset = as_real(f, t[0]);
    g.sheet_pile_top_level = as_real(f, t[1]);
    g.ground_level = as_real(f, t[2]);
    g.corrosion_years = as_int(f, t[3]);
    g.corrosion_rate = as_real(f, t[4]);
    g.corrosion_allowance = as_real(f, t[5]);
    g.pile_method = as_int(f, t[6]);
  }
  {
    auto t = f.tokens(4);
    g.young_modulus = as_real(f, t[0]);
    g.young_exponent = as_real(f, t[1]);
    g.material = as_int(f, t[2]);
    g.installation = as_int(f, t[3]);
  }
  {
    auto v = f.real_line(2);
    g.reserved4 = v[0];
    g.bearing_incline = v[1];
  }
  {
    auto t = f.tokens(5);
    g.nkbr_sri = as_int(f, t[0]);
    g.skin_friction_rule = as_int(f, t[1]);
    g.reserved5 = as_real(f, t[2]);
    g.tip_condition = as_int(f, t[3]);
    g.constant5 = as_int(f, t[4]);
  }
  {
    auto t = f.tokens(3);
    g.pile_kind = as_int(f, t[0]);
    g.corrosion_flag = as_int(f, t[1]);
    // The one value kept as text. A blank inside it would make a fourth token and fail the count.
    g.pile_kind_text = platform::to_utf8(t[2]);
  }
  g.concrete_strength = f.real_line(1)[0];
  {
    auto v = f.int_line(3);
    g.case_count = v[0];
    g.pile_count = v[1];
    g.connected_flag = v[2];
  }
  // Only steel pipe piles are computed: the engine writes no sections that could be read in
  // step for the other kinds.
  if (g.pile_kind != 1) {
    f.fail(platform::c_format("の杭の種類(%d)は鋼管杭(1)ではありません.  鋼管杭の帳票のみ作成できます.",
                              g.pile_kind));
  }
  if (g.pile_count <= 0) f.fail(platform::c_format("に杭がありません.  杭本数 = %d", g.pile_count));
  if (g.case_count != 1 && g.case_count != 2) {
    f.fail(platform::c_format("のケース数(%d)が１でも２でもありません.", g.case_count));
  }
  // read_case treats everything other than 1 and 2 as method 3, so a value out of range must stop
  // here.
  if (g.pile_method < 1 || g.pile_method > 3) {
    f.fail(platform::c_format("の杭反力の計算方法(%d)が１～３のいずれでもありません.", g.pile_method));
  }
  if (g.installation < 1 || g.installation > 3) {
    f.fail(platform::c_format("の杭の施工方法(%d)が１～３のいずれでもありません.", g.installation));
  }
  return g;
}

// The table has no count line of its own: one line per pile, as many as the header says.
pipe_section_table read_pipe_sections(SikFile& f, int pile_count) {
  pipe_section_table t;
  for (int p = 0; p < pile_count; ++p) {
    auto v = f.tokens(7);
    pipe_section_row r;
    r.changed = as_int(f, v[0]);
    r.diameter = as_real(f, v[1]);
    r.thickness = as_real(f, v[2]);
    r.area = as_real(f, v[3]);
    r.inertia = as_real(f, v[4]);
    r.modulus = as_real(f, v[5]);
    r.grade = as_int(f, v[6]);
    t.rows.push_back(r);
  }
  return t;
}

// Reads one, two or four tables of pile_count lines, depending on the two flags; only the value 1
// switches a table on. With 3 piles that is 3 lines with no flag set, 6 with one flag and 12 with
// both. Tables not in the file stay empty.
section_tables read_section_tables(SikFile& f, const gaibu& g) {
  section_tables s;
  s.nominal = read_pipe_sections(f, g.pile_count);
  if (g.corrosion_flag == 1) s.corroded = read_pipe_sections(f, g.pile_count);
  if (g.connected_flag == 1) {
    s.connected_nominal = read_pipe_sections(f, g.pile_count);
    if (g.corrosion_flag == 1) s.connected_corroded = read_pipe_sections(f, g.pile_count);
  }
  return s;
}

failure_angle_table read_failure_angles(SikFile& f) {
  failure_angle_table t;
  const int rows = f.count_line();
  t.rows = rows_of<5>(f, rows);
  auto head = f.int_line(2);
  // Checked while its line is still the last one read; rows_of would take a negative count as zero
  // without complaint.
  f.checked_count(head[0]);
  t.level_kind = head[1];
  t.points = rows_of<2>(f, head[0]);
  return t;
}

pile_constants read_pile_constants(SikFile& f, int pile_count) {
  pile_constants c;
  for (int p = 0; p < pile_count; ++p) {
    auto t = f.tokens(7);
    pile_constant_row r;
    r.length = as_real(f, t[0]);
    r.protrusion[0] = as_real(f, t[1]);
    r.protrusion[1] = as_real(f, t[2]);
    r.x = as_real(f, t[3]);
    r.batter = as_real(f, t[4]);
    r.flag = as_int(f, t[5]);
    r.offset = as_real(f, t[6]);
    c.piles.push_back(r);
  }
  auto last = f.line<2>();
  c.x_sum = last[0];
  c.centre = last[1];
  return c;
}

// The first line holds three counts: points, blocks and listed points. Blocks and list refer to
// points by an index from 0, so the points must be read before either can be checked.
superstructure_outline read_superstructure(SikFile& f) {
  superstructure_outline s;
  auto counts = f.int_line(3);
  for (int k = 0; k < 3; ++k) {
    f.checked_count(counts[static_cast<std::size_t>(k)]);
  }
  const int np = counts[0];
  for (int k = 0; k < np; ++k) {
    auto xy = f.line<2>();
    s.points.push_back({xy[0], xy[1]});
  }
  // Valid indices run from 0 to np - 1; with no points every index fails. Call it right after
  // reading the line that holds the index, as the message names the current line.
  auto check_point = [&](int point, const char* what) {
    if (point < 0 || point >= np) {
      f.fail(platform::c_format("の%d行目の%sの点番号 %d に該当する座標がありません.", f.line_number(),
                                what, point));
    }
  };
  for (int b = 0; b < counts[1]; ++b) {
    outline_block blk;
    const int nv = f.count_line();
    // All vertices of a block stand on one line, so a count of 0 still expects a line, a blank
    // one.
    blk.vertices = f.int_line(static_cast<std::size_t>(nv));
    for (int v : blk.vertices) check_point(v, "上部工ブロック");
    auto xy = f.line<2>();
    blk.label_x = xy[0];
    blk.label_y = xy[1];
    s.blocks.push_back(std::move(blk));
  }
  for (int k = 0; k < counts[2]; ++k) {
    const int point = f.int_line(1)[0];
    // The last entry of the list is the origin and those before it are check points; the
    // difference here is only the word in the message. A list of one entry holds just the origin.
    check_point(point, k + 1 == counts[2] ? "原点" : "検討点");
    s.list.push_back(point);
  }
  return s;
}

ka_case read_ka_case(SikFile& f, int pile_count) {
  ka_case k;
  for (int p = 0; p < pile_count; ++p) k.offsets.push_back(f.real_line(1)[0]);
  k.group = f.line<8>();
  return k;
}

kui_elm read_kui_elm(SikFile& f) {
  kui_elm e;
  // count_line() is an argument, so it runs before rows_of starts and the count line is consumed
  // ahead of the rows.
  e.elements = rows_of<3>(f, f.count_line());
  return e;
}

mean_beta read_mean_beta(SikFile& f) {
  mean_beta m;
  m.rows = rows_of<6>(f, f.count_line());
  auto last = f.line<2>();
  m.diameter = last[0];
  m.beta = last[1];
  return m;
}

spring_constants read_spring_constants(SikFile& f, int pile_count) {
  spring_constants s;
  s.piles = rows_of<5>(f, pile_count);
  return s;
}

// The group line comes before the pile rows here, whereas read_ka_case finds its group line after
// them.
pile_reactions read_pile_reactions(SikFile& f, int pile_count) {
  pile_reactions r;
  r.group = f.line<6>();
  r.piles = rows_of<8>(f, pile_count);
  return r;
}

// The first line gives the pile number and the row count; three closing lines of 4, 5 and 3 values
// follow the rows.
pile_moment_table read_pile_moment_table(SikFile& f) {
  pile_moment_table t;
  auto head = f.int_line(2);
  t.pile_number = head[0];
  f.checked_count(head[1]);
  t.rows = rows_of<6>(f, head[1]);
  t.maxima = f.line<4>();
  t.closing2 = f.line<5>();
  t.closing3 = f.line<3>();
  return t;
}

// read_case uses this for both the embedment and the section change tables. The closing line is as
// wide as a row, so a count that is one too small takes the last row as the closing line, and the
// error shows only in the next reader.
kjn_neire read_kjn_neire(SikFile& f) {
  kjn_neire k;
  k.rows = rows_of<7>(f, f.count_line());
  k.closing = f.line<7>();
  return k;
}

kjn_vi read_kjn_vi(SikFile& f) {
  kjn_vi k;
  auto t = f.tokens(4);
  k.row_count = as_int(f, t[0]);
  f.checked_count(k.row_count);
  // t[0] is the row count, so head[0] to head[2] come from t[1] to t[3].
  for (int i = 0; i < 3; ++i) k.head[static_cast<std::size_t>(i)] = as_real(f, t[static_cast<std::size_t>(i) + 1]);
  k.rows = rows_of<6>(f, k.row_count);
  return k;
}

kjn_hi read_kjn_hi(SikFile& f) {
  kjn_hi k;
  auto t = f.tokens(3);
  k.row_count = as_int(f, t[0]);
  f.checked_count(k.row_count);
  for (int i = 0; i < 2; ++i) k.head[static_cast<std::size_t>(i)] = as_real(f, t[static_cast<std::size_t>(i) + 1]);
  k.rows = rows_of<7>(f, k.row_count);
  return k;
}

displacement_result read_displacement(SikFile& f) {
  displacement_result d;
  d.values = f.line<3>();
  return d;
}

// Expects a blank line first. The loop runs over the record's own cases, not the header's
// case_count, so the number of five-line groups is the same for a file with one case.
kui_strs read_kui_strs(SikFile& f) {
  kui_strs k;
  f.skip_line();
  for (stress_case& s : k.cases) {
    s.line1 = f.line<8>();
    s.line2 = f.line<4>();
    s.line3 = f.line<5>();
    s.line4 = f.line<10>();
    auto t = f.tokens(2);
    s.field_welding = as_int(f, t[0]);
    s.welding_percent = as_real(f, t[1]);
  }
  return k;
}

// The number of lines per pile varies: the head line gives the layer count, the tip code and the
// joined flag, and these decide how many layers, tip values and weight lines follow.
bearing_data read_bearing(SikFile& f, const gaibu& g) {
  bearing_data d;
  for (int p = 0; p < g.pile_count; ++p) {
    bearing_pile b;
    auto head = f.int_line(5);
    b.pull = head[0];
    b.tip_code = head[1];
    f.checked_count(head[2]);
    b.joined = head[3];
    b.coated = head[4];
    b.layers = rows_of<5>(f, head[2]);
    b.sums = f.line<2>();
    b.tip = f.real_line(bearing_tip_values(g.installation, b.tip_code));
    b.weights.push_back(f.line<6>());
    // A pile that is not joined takes its weight from the sixth value of its single weight line.
    // For a joined one a second weight line follows, then a line with one value that replaces it.
    b.weight = b.weights.back()[5];
    if (b.joined != 0) {
      b.weights.push_back(f.line<6>());
      b.weight = f.real_line(1)[0];
    }
    b.last = f.line<8>();
    d.piles.push_back(std::move(b));
  }
  return d;
}

// Only head[4] decides how many layer lines follow; head[5] is just stored. The tip line's width
// depends on the tip code from the head line together with the installation from the header.
neg_f read_neg_f(SikFile& f, const gaibu& g) {
  neg_f d;
  for (int p = 0; p < g.pile_count; ++p) {
    neg_f_pile n;
    auto head = f.int_line(6);
    n.pile_number = head[0];
    n.cohesive_tip = head[1];
    n.tip_code = head[2];
    n.coated = head[3];
    f.checked_count(head[4]);
    n.nf_layers = head[5];
    n.layers = rows_of<5>(f, head[4]);
    n.bearing_layer = f.line<5>();
    n.sums = f.line<2>();
    n.geometry = f.line<4>();
    n.tip = f.real_line(negative_friction_tip_values(g.installation, n.tip_code));
    n.forces = f.line<3>();
    n.stresses = f.line<4>();
    n.capacity = f.line<2>();
    n.reserved = f.line<4>();
    d.piles.push_back(std::move(n));
  }
  return d;
}

namespace {

// The joint section carries its own case count, which can differ from the header's: the engine
// writes both load cases even when the header selects one. The joint readers must loop over this
// count to stay in step.
int joint_case_count(SikFile& f) {
  const int nc = f.int_line(1)[0];
  if (nc != 1 && nc != 2) {
    f.fail(platform::c_format("の%d行目の結合計算のケース数(%d)が１でも２でもありません.", f.line_number(), nc));
  }
  return nc;
}

}  // namespace

// Each case is a number line plus five lines per pile. With 3 piles and 2 cases that makes 1 + 2 ×
// 16 = 33 lines including the count.
osnk_allowable read_osnk_allowable(SikFile& f, int pile_count) {
  osnk_allowable o;
  const int nc = joint_case_count(f);
  for (int c = 0; c < nc; ++c) {
    kfk k;
    k.case_number = f.int_line(1)[0];
    for (int p = 0; p < pile_count; ++p) {
      kfk_pile r;
      auto head = f.int_line(2);
      r.kind = head[0];
      r.edge_flag = head[1];
      r.stresses = f.line<3>();
      r.shear = f.line<5>();
      r.forces = f.line<4>();
      r.geometry = f.line<5>();
      k.piles.push_back(r);
    }
    o.cases.push_back(std::move(k));
  }
  return o;
}

// The case count comes first, but the load rows, switches and factors shared by all cases stand
// between it and the first case. Within a case each pile takes 30 lines: ten pairs of forces and
// factors, then ten single lines.
osnk_limit_state read_osnk_limit_state(SikFile& f, int pile_count) {
  osnk_limit_state o;
  const int nc = joint_case_count(f);
  o.rows.piles = rows_of<6>(f, pile_count);
  auto checks = f.int_line(4);
  for (std::size_t i = 0; i < 4; ++i) o.head.checks[i] = checks[i];
  o.head.gamma_b = f.line<4>();
  o.head.gamma_m = f.real_line(1)[0];
  for (int c = 0; c < nc; ++c) {
    kkg_case k;
    k.gamma_i = f.real_line(1)[0];
    for (auto& l : k.loads) l = f.line<4>();
    for (int p = 0; p < pile_count; ++p) {
      kkg_pile r;
      // Forces and factors alternate line by line, so they cannot be read as two blocks of ten.
      for (std::size_t j = 0; j < 10; ++j) {
        r.forces[j] = f.line<3>();
        r.factors[j] = f.line<3>();
      }
      r.design = f.line<3>();
      auto ids = f.int_line(3);
      r.kind = ids[0];
      r.edge_flag = ids[1];
      r.case_index = ids[2];
      r.geometry = f.line<5>();
      r.abs_forces = f.line<3>();
      r.betas = f.line<3>();
      r.strengths = f.line<4>();
      r.punching = f.line<2>();
      r.bond = f.line<2>();
      r.bend = f.line<2>();
      r.horizontal = f.line<2>();
      k.piles.push_back(r);
    }
    o.cases.push_back(std::move(k));
  }
  return o;
}

namespace {

// Method 2 has its own set of tables; methods 1 and 3 differ only in the first table of each pile
// and share the springs, reactions and moments. Members belonging to the branch not taken keep
// their defaults.
case_records read_case(SikFile& f, const gaibu& g) {
  const int n = g.pile_count;
  case_records c;
  c.eccentricity = read_ka_case(f, n);
  if (g.pile_method == 2) {
    for (int p = 0; p < n; ++p) c.mean_betas.push_back(read_mean_beta(f));
    c.vertical = read_kjn_vi(f);
    c.horizontal = read_kjn_hi(f);
    c.displacement = read_displacement(f);
  } else {
    for (int p = 0; p < n; ++p) {
      if (g.pile_method == 1) {
        c.elements.push_back(read_kui_elm(f));
      } else {
        c.mean_betas.push_back(read_mean_beta(f));
      }
    }
    c.springs = read_spring_constants(f, n);
    c.reactions = read_pile_reactions(f, n);
    for (int p = 0; p < n; ++p) c.moments.push_back(read_pile_moment_table(f));
  }
  // Two separate passes: the file holds the embedment tables of all piles first, then the section
  // change tables of all piles. Merging the loops would mix up the two, as both have the same
  // layout.
  for (int p = 0; p < n; ++p) c.embedment.push_back(read_kjn_neire(f));
  for (int p = 0; p < n; ++p) c.section_change.push_back(read_kjn_neire(f));
  return c;
}

}  // namespace

// The order of these calls is the layout of the file. Angles, cases and bearing are each repeated
// per case in separate places, with the pile constants and the outline between the angles and the
// cases.
report_data read_report_data(SikFile& f) {
  report_data d;
  d.header = read_gaibu(f);
  const gaibu& g = d.header;
  d.sections = read_section_tables(f, g);
  for (int c = 0; c < g.case_count; ++c) d.angles.push_back(read_failure_angles(f));
  d.constants = read_pile_constants(f, g.pile_count);
  d.outline = read_superstructure(f);
  for (int c = 0; c < g.case_count; ++c) d.cases.push_back(read_case(f, g));
  for (int p = 0; p < g.pile_count; ++p) {
    d.stresses.push_back(read_kui_strs(f));
    // The lower table follows directly after the upper one of the same pile, so both belong in one
    // loop.
    if (g.connected_flag == 1) d.lower_stresses.push_back(read_kui_strs(f));
  }
  for (int c = 0; c < g.case_count; ++c) d.bearing.push_back(read_bearing(f, g));
  d.negative_friction = read_neg_f(f, g);
  // Any value other than 1 is read as the limit state layout.
  if (g.joint_method == 1) {
    d.joint_allowable = read_osnk_allowable(f, g.pile_count);
  } else {
    d.joint_limit_state = read_osnk_limit_state(f, g.pile_count);
  }
  // Lines left over mean that a count or switch did not match the file, even if every value before
  // them could be read.
  f.expect_end();
  return d;
}

}  // namespace krq::pile_reaction_report
