/*
 * Reads the text input files of the calculation engines the way the engines do, so that a fault in
 * layout shows up as a ReadError instead of a silently shifted value. TokenFile cuts the bytes
 * into lines and hands them out strictly in order; the line readers check the number of tokens,
 * and to_int and to_real check their form. Each read_ function is a fixed sequence of such reads,
 * in which counts read earlier decide how many lines follow, so the order of the calls is itself
 * the file format. Each ends with expect_end, which turns leftover data into an error. The
 * stability and pile-reaction readers share read_structure for their common part.
 */
#include "engine_readers.hpp"

#include <cerrno>
#include <cstdlib>

namespace calc_readers {

namespace {
constexpr std::size_t piece_bytes = 254;  // a line buffer of 256 bytes: 254, LF, NUL
}

// Splits at LF only, so a CR stays on the line and counts towards the piece size. A 300-byte line
// becomes two lines of 254 and 46 bytes, and the reader then meets the second where it expects the
// next item.
TokenFile::TokenFile(std::string name, const std::string& bytes) : name_(std::move(name)) {
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t lf = bytes.find('\n', start);
    std::size_t end = lf == std::string::npos ? bytes.size() : lf;
    std::string physical = bytes.substr(start, end - start);
    // A physical line longer than the buffer arrives in pieces, each a line of its own.
    do {
      // The loop body runs at least once, so a blank line is kept as an empty entry; line(0)
      // relies on that when a count of 0 is followed by its blank line.
      lines_.push_back(physical.substr(0, piece_bytes));
      physical.erase(0, std::min(piece_bytes, physical.size()));
    } while (!physical.empty());
    // Without a final LF the last line ends here. With one, start reaches the size of the bytes
    // and the loop ends without adding an empty line.
    if (lf == std::string::npos) break;
    start = lf + 1;
  }
}

// The number counts the lines handed out so far, not physical ones: '$' lines are left out and
// each piece of an overlong line counts as one.
void TokenFile::fail(const std::string& what) const {
  throw ReadError(name_ + ": " + what + " (data line " + std::to_string(read_) + ")");
}

std::string TokenFile::raw_line() {
  while (next_ < lines_.size() && !lines_[next_].empty() && lines_[next_][0] == '$') ++next_;
  // Blank lines are not skipped like '$' lines: they are handed out as data, so a stray one fails
  // where a token is expected.
  if (next_ >= lines_.size()) fail("the file ends before the reader has all its items");
  ++read_;
  std::string l = lines_[next_++];
  // Tokens are split at spaces only, so a CR left here would stick to the last one, and "5\r"
  // would fail as a number.
  if (!l.empty() && l.back() == '\r') l.pop_back();
  return l;
}

// Splits the next line at spaces and demands exactly n tokens; a negative n takes whatever number
// there is. A token that starts with a quote runs to the closing quote and keeps both quotes and
// the spaces between them: 'a b' 3 gives the two tokens 'a b' and 3. A tab does not separate
// tokens.
std::vector<std::string> TokenFile::line(int n) {
  std::string l = raw_line();
  std::vector<std::string> tokens;
  std::size_t k = 0;
  while (k < l.size()) {
    while (k < l.size() && l[k] == ' ') ++k;
    if (k >= l.size()) break;
    std::size_t start = k;
    if (l[k] == '\'') {
      std::size_t close = l.find('\'', k + 1);
      if (close == std::string::npos) fail("unclosed quote");
      k = close + 1;
    } else {
      while (k < l.size() && l[k] != ' ') ++k;
    }
    tokens.push_back(l.substr(start, k - start));
  }
  for (const auto& t : tokens) {
    if (t == "-") fail("a lone '-' would blank the rest of the line");
  }
  if (n >= 0 && static_cast<int>(tokens.size()) != n) {
    fail("expected " + std::to_string(n) + " tokens, found " + std::to_string(tokens.size()) +
         " in [" + l + "]");
  }
  return tokens;
}

// Indexing [0] needs no check, because line(1) throws unless there is exactly one token.
long TokenFile::int1() { return to_int(line(1)[0]); }
double TokenFile::real1() { return to_real(line(1)[0]); }

// Trailing '$' lines are accepted, but a blank line left at the end counts as remaining data and
// fails.
void TokenFile::expect_end() {
  while (next_ < lines_.size() && !lines_[next_].empty() && lines_[next_][0] == '$') ++next_;
  if (next_ < lines_.size()) fail("data remain after the last item: [" + lines_[next_] + "]");
}

long to_int(const std::string& token) {
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success, so an old error would
  // otherwise reject a good token.
  errno = 0;
  long v = std::strtol(token.c_str(), &end, 10);
  // The whole token must be used up, so "5.0" is refused where an integer is due. The test for an
  // empty token is needed because strtol would return 0 for it with end at the terminator.
  if (token.empty() || *end != '\0' || errno != 0) {
    throw ReadError("not an integer token: [" + token + "]");
  }
  return v;
}

double to_real(const std::string& token) {
  char* end = nullptr;
  double v = std::strtod(token.c_str(), &end);
  if (token.empty() || *end != '\0') throw ReadError("not a real token: [" + token + "]");
  // strtod itself accepts 1e5, inf and nan; looking for the letters e and n in either case catches
  // all three.
  if (token.find_first_of("eEnN") != std::string::npos) {
    throw ReadError("a real with an exponent or not finite: [" + token + "]");
  }
  return v;
}

// DOATSU.CAL as the earth-pressure engine reads it.
DoatsuData read_doatsu(const std::string& bytes) {
  // Item i of the first 40 lands in head[i - 1]. Whether int1 or real1 is called matters: an
  // integer item written with a decimal point throws, while a real item may be written without
  // one.
  TokenFile f("DOATSU.CAL", bytes);
  DoatsuData d;
  for (int i = 1; i <= 15; ++i) d.head.push_back(static_cast<double>(f.int1()));
  for (int i = 16; i <= 32; ++i) d.head.push_back(f.real1());
  d.head.push_back(static_cast<double>(f.int1()));  // 33
  d.head.push_back(f.real1());                      // 34
  d.head.push_back(static_cast<double>(f.int1()));  // 35
  d.head.push_back(f.real1());                      // 36
  d.head.push_back(static_cast<double>(f.int1()));  // 37
  d.head.push_back(static_cast<double>(f.int1()));  // 38
  d.head.push_back(f.real1());                      // 39
  d.head.push_back(f.real1());                      // 40
  // The land table comes first, then the sea table, each a count line followed by 13 lines per
  // layer, one value a line.
  for (auto* table : {&d.land, &d.sea}) {
    long n = f.int1();
    if (n < 0 || n > 24) throw ReadError("DOATSU.CAL: layer count out of the table");
    for (long k = 0; k < n; ++k) {
      std::vector<double> v;
      for (int j = 0; j < 4; ++j) v.push_back(f.real1());
      v.push_back(static_cast<double>(f.int1()));
      for (int j = 0; j < 3; ++j) v.push_back(f.real1());
      v.push_back(static_cast<double>(f.int1()));
      v.push_back(static_cast<double>(f.int1()));
      for (int j = 0; j < 3; ++j) v.push_back(f.real1());
      table->push_back(v);
    }
  }
  for (int c = 0; c < 2; ++c) {  // other external forces: a name line and two reals
    long m = f.int1();
    // The two counts are items 43 and 44 and open the tail, so item i from here on lands in tail[i
    // - 43].
    d.tail.push_back(static_cast<double>(m));
    for (long k = 0; k < m; ++k) {
      // The name is taken as a raw line, since free text could break the token rules. Names and
      // values are read only to move past them; the two values are counted but not converted.
      f.raw_line();
      f.line(2);
    }
  }
  for (int i = 45; i <= 48; ++i) d.tail.push_back(f.real1());
  for (int i = 49; i <= 51; ++i) d.tail.push_back(static_cast<double>(f.int1()));
  for (int i = 52; i <= 53; ++i) d.tail.push_back(f.real1());
  for (int i = 54; i <= 55; ++i) d.tail.push_back(static_cast<double>(f.int1()));
  // Lines 56 and 57 are read as integers (whole degrees).
  for (int i = 56; i <= 57; ++i) {
    // The item may carry decimals; the cast cuts them off towards zero, so 12.7 is kept as 12.
    d.tail.push_back(static_cast<double>(static_cast<long>(f.real1())));
  }
  f.expect_end();
  return d;
}

// NEIRE.CAL as the embedment engine reads it.
NeireData read_neire(const std::string& bytes) {
  TokenFile f("NEIRE.CAL", bytes);
  NeireData d;
  const char* kinds = "IIIIIIIIRRRRIRRRRRRIIIRRRRRIRRIRIRIRIRII";  // items 1..40
  for (int i = 0; i < 40; ++i) {
    d.items.push_back(kinds[i] == 'I' ? static_cast<double>(f.int1()) : f.real1());
  }
  for (auto* list : {&d.standard, &d.added}) {
    long n = f.int1();
    if (n < 0 || n > 101) throw ReadError("NEIRE.CAL: section list longer than 101");
    for (long k = 0; k < n; ++k) list->push_back(f.int1());
  }
  long rows = f.int1();
  if (rows < 0 || rows > 16) throw ReadError("NEIRE.CAL: more than 16 steel-pipe rows");
  for (long r = 0; r < rows; ++r) {
    std::vector<double> v;
    for (int j = 0; j < 6; ++j) v.push_back(f.real1());  // the joint line is read as a real
    d.pipes.push_back(v);
  }
  // The lists and pipe rows are stored apart, so items 44 and 45 land in items[40] and items[41].
  d.items.push_back(f.real1());  // 44
  d.items.push_back(f.real1());  // 45
  f.expect_end();
  return d;
}

// HIKAE.CAL as the tie-member engine reads it.
HikaeData read_hikae(const std::string& bytes) {
  TokenFile f("HIKAE.CAL", bytes);
  HikaeData d;
  // Stores the count as an item and the selection apart, so a list takes one place in items and
  // item i stays at items[i - 1].
  auto list = [&](std::vector<long>& out) {
    long k = f.int1();
    d.items.push_back(static_cast<double>(k));
    for (long j = 0; j < k; ++j) out.push_back(f.int1());
  };
  // Kinds of items 1..60 (the lists 29 and 32 are read apart).
  const std::string kinds =
      "IIIIIIIRRRRRRRIRIRRRRRRRIIIR"  // 1..28
      "L"                              // 29
      "IR"                             // 30, 31
      "L"                              // 32
      "RIIIIIRRRRRRRIRRIRRIR"          // 33..53
      "RIRRRRR";                       // 54..60
  for (char k : kinds) {
    if (k == 'I') d.items.push_back(static_cast<double>(f.int1()));
    if (k == 'R') d.items.push_back(f.real1());
    // Item 29 is reached with 28 items stored and item 32 with 31, so the size tells the two lists
    // apart.
    if (k == 'L') list(d.items.size() == 28 ? d.tie_selection : d.wale_selection);
  }
  // Items 61 to 64 are counts, each followed by its values, one a line: a third count of 2 means 6
  // lines, a fourth of 2 means 12. The values are checked for their type and dropped; only the
  // counts are kept.
  long n61 = f.int1();
  for (long j = 0; j < n61; ++j) f.int1();
  long n62 = f.int1();
  for (long j = 0; j < n62; ++j) f.int1();
  long n63 = f.int1();
  for (long j = 0; j < n63 * 3; ++j) f.real1();
  long n64 = f.int1();
  for (long j = 0; j < n64 * 6; ++j) f.real1();
  for (long v : {n61, n62, n63, n64}) d.items.push_back(static_cast<double>(v));
  long layers = f.int1();
  for (long k = 0; k < layers; ++k) {
    std::vector<double> v;
    v.push_back(f.real1());
    v.push_back(f.real1());
    v.push_back(f.real1());
    v.push_back(f.real1());
    v.push_back(static_cast<double>(f.int1()));
    for (int j = 0; j < 4; ++j) v.push_back(f.real1());
    d.layers.push_back(v);
  }
  d.bottom = f.real1();
  d.friction1 = f.real1();
  d.friction2 = f.real1();
  f.expect_end();
  return d;
}

namespace {

std::vector<double> reals(const std::vector<std::string>& t, std::size_t from = 0) {
  std::vector<double> v;
  for (std::size_t k = from; k < t.size(); ++k) v.push_back(to_real(t[k]));
  return v;
}

// Points, blocks and check levels, as both engines read them.
Structure read_structure(TokenFile& f, int room) {
  // Points are referred to by their position in the table, starting at 1, and blocks by name, so
  // both tables must be read before the check levels. room is the engine's table size and bounds
  // blocks, levels, related blocks and action points alike.
  Structure s;
  long np = f.int1();
  for (long k = 0; k < np; ++k) {
    auto t = f.line(2);
    s.points.emplace_back(to_real(t[0]), to_real(t[1]));
  }
  long nb = f.int1();
  // A count below 1 is the engines' own stop with their message, not a layout fault.
  if (nb > room) throw ReadError("more blocks than the table holds");
  for (long b = 0; b < nb; ++b) {
    auto t = f.line(7);
    Structure::Block blk;
    blk.name = t[0];
    // The limit is in bytes and includes the quotes that line() keeps, which leaves 7 bytes for a
    // quoted name.
    if (blk.name.size() > 9) throw ReadError("block name longer than 9 bytes: " + blk.name);
    for (int j = 1; j <= 5; ++j) blk.values.push_back(to_real(t[j]));
    long m = to_int(t[6]);
    // This must come before line(m), where a negative number would switch the token count check
    // off.
    if (m < 0) throw ReadError("negative outline count");
    for (const auto& tok : f.line(static_cast<int>(m))) {
      long pos = to_int(tok);
      if (pos < 1 || pos > np) throw ReadError("outline point out of the point table");
      blk.outline.push_back(pos);
    }
    s.blocks.push_back(blk);
  }
  long nc = f.int1();
  if (nc > room) throw ReadError("more check levels than the table holds");
  for (long c = 0; c < nc; ++c) {
    Structure::Check ch;
    auto first = f.line(2);
    ch.point = to_int(first[0]);
    if (ch.point < 1 || ch.point > np) throw ReadError("check point out of the point table");
    long k = to_int(first[1]);
    if (k > room) throw ReadError("more related blocks than the table holds");
    // A count of 0 stands for all blocks and has no line of names after it; reading one here would
    // swallow the action point count.
    if (k != 0) {
      ch.blocks = f.line(static_cast<int>(k));
    } else {
      for (const auto& b : s.blocks) ch.blocks.push_back(b.name);
    }
    for (const auto& name : ch.blocks) {
      bool found = false;
      // Names are compared as tokens, quotes included, so a block must be quoted the same way in
      // both places.
      for (const auto& b : s.blocks) found = found || b.name == name;
      if (!found) throw ReadError("related block not in the block table: " + name);
    }
    long na = f.int1();
    if (na > room) throw ReadError("more action points than the table holds");
    // The positions line is read whatever the count.
    for (const auto& tok : f.line(static_cast<int>(na))) {
      long pos = to_int(tok);
      if (pos < 1 || pos > np) throw ReadError("action point out of the point table");
      ch.actions.push_back(pos);
    }
    ch.mu = f.real1();
    s.checks.push_back(ch);
  }
  return s;
}

}  // namespace

// GOGAN.CAL as the stability engine reads it.
GoganData read_gogan(const std::string& bytes) {
  TokenFile f("GOGAN.CAL", bytes);
  GoganData d;
  // These nine lines are kept as text; only their token counts are checked.
  for (int n : {1, 8, 1, 4, 5, 3, 4, 9, 3}) d.head.push_back(f.line(n));
  for (int c = 0; c < 2; ++c) {
    long n = f.int1();
    if (n > 20) throw ReadError("more forces than the list holds");
    for (long k = 0; k < n; ++k) {
      GoganData::Force force;
      auto name = f.line(-1);  // the name is the line's first token
      force.name = name.empty() ? "" : name[0];
      if (force.name.size() > 19) throw ReadError("force name longer than 19 bytes");
      auto v = f.line(5);
      force.values = reals(v);
      d.forces[c].push_back(force);
    }
  }
  d.structure = read_structure(f, 20);
  long layers = f.int1();
  if (layers > 20) throw ReadError("more layers than the soil table holds");
  for (long k = 0; k < layers; ++k) {
    auto t = f.line(8);
    std::vector<double> v = reals(t);
    // The result is dropped on purpose: the call only demands an integer in the fifth place, since
    // reals() would also accept 2.5.
    to_int(t[4]);
    d.layers.push_back(v);
  }
  d.bottom = f.real1();
  f.expect_end();  // the engine's one further read finds the end of the file
  return d;
}

// ZEPHAL.CAL as the pile-reaction engine reads it.
ZephalData read_zephal(const std::string& bytes) {
  TokenFile f("ZEPHAL.CAL", bytes);
  ZephalData d;
  d.rounding = f.int1();
  d.structure = read_structure(f, 20);
  for (int n : {4, 2, 7, 7}) d.settings.push_back(f.line(n));
  d.method_line = f.line(9);
  // The third token here decides which bearing lines end the file, and the third token of the
  // fourth settings line whether the limit-state block is present.
  long installation = to_int(d.method_line[2]);
  long joint_method = to_int(d.settings[3][2]);
  // The number of tokens depends on the kind, so it is left open here; only kind 1 must bring a
  // second token, its pile count.
  auto kind_line = f.line(-1);
  if (kind_line.empty()) throw ReadError("empty pile-kind line");
  d.pile_kind = to_int(kind_line[0]);
  if (d.pile_kind == 1) {
    if (kind_line.size() != 2) throw ReadError("pile-kind line without its count");
    d.pile_count = to_int(kind_line[1]);
    if (d.pile_count > 20) throw ReadError("more steel-pipe piles than the table holds");
  }
  // For other kinds n is 0, so the loops per pile read nothing, while the single lines between
  // them are still expected.
  long n = d.pile_kind == 1 ? d.pile_count : 0;
  // The value is stored but does not steer the reading: a column follows for each of the n piles
  // whatever it says.
  d.per_pile_soil = f.int1();
  for (long p = 0; p < n; ++p) {
    ZephalData::Column col;
    long m = f.int1();
    if (m > 19) throw ReadError("more layers than a pile's column holds");
    for (long k = 0; k < m; ++k) {
      auto t = f.line(9);
      col.layers.push_back(reals(t));
      for (int j : {0, 4, 5, 8}) to_int(t[j]);
    }
    col.bottom = f.real1();
    d.columns.push_back(col);
  }
  auto alpha = f.line(2);
  d.alpha[0] = to_real(alpha[0]);
  d.alpha[1] = to_real(alpha[1]);
  for (long r = 0; r < n; ++r) {
    auto t = f.line(16);
    for (int j : {5, 6, 14, 15}) to_int(t[j]);
    d.piles.push_back(reals(t));
  }
  // Ten lines with 25 values in all, present only for kind 1 with a joint method other than 1.
  if (d.pile_kind == 1 && joint_method != 1) {
    for (int c : {4, 4, 3, 2, 2, 2, 2, 2, 2, 2}) d.limit_state.push_back(reals(f.line(c)));
  }
  auto w = f.line(2);
  d.push_weight = to_int(w[0]);
  d.pull_weight = to_int(w[1]);
  // Installation 1 or 3 has one line of two reals per pile; 2 puts a line of two integers before
  // them, so two piles take three lines. With another value nothing more is read and the file must
  // end here.
  if (installation == 1 || installation == 3) {
    for (long p = 0; p < n; ++p) d.bearing.push_back(reals(f.line(2)));
  } else if (installation == 2) {
    auto t = f.line(2);
    d.bored = {to_int(t[0]), to_int(t[1])};
    for (long p = 0; p < n; ++p) d.bearing.push_back(reals(f.line(2)));
  }
  f.expect_end();
  return d;
}

}  // namespace calc_readers
