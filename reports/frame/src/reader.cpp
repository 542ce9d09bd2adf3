/*
 * Parses three line-based CP932 formats (chapters, figures and generated forms) into records, and
 * notes each departure from the format as a finding instead of stopping. Each reader splits the
 * bytes into numbered lines, takes the first two as a fixed head and loops over the rest, so a
 * record with findings can hold partial values. The checks at the end build on the readers: they
 * read a chapter, look up the files it names on disk and read those too. One CheckRun carries the
 * findings and the paths already visited through that recursion.
 */
#include "krq/report/reader.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

#include "krq/platform/cp932.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::report {

namespace fs = std::filesystem;

namespace {

// The number counts from 1 and travels with the bytes, so that findings made later can still point
// at the line.
struct RawLine {
  int number = 0;
  std::string bytes;  // without its line end
};

// Splits the bytes into lines, noting every line not ended by CR LF and every line that is
// not CP932.
std::vector<RawLine> split_lines(std::string_view bytes, const std::string& file,
                                 std::vector<Finding>& findings) {
  std::vector<RawLine> lines;
  std::size_t pos = 0;
  int number = 0;
  // Empty input gives no lines, and a final line end opens no extra one: "a\r\nb\r\n" gives two
  // lines, not three.
  while (pos < bytes.size()) {
    ++number;
    const std::size_t nl = bytes.find('\n', pos);
    std::string_view line;
    if (nl == std::string_view::npos) {
      line = bytes.substr(pos);
      pos = bytes.size();
      findings.push_back({file, number, "the last line has no line end (CR LF)"});
    } else {
      line = bytes.substr(pos, nl - pos);
      pos = nl + 1;
      if (line.empty() || line.back() != '\r') {
        findings.push_back({file, number, "line ended by LF alone, not CR LF"});
      } else {
        line.remove_suffix(1);
      }
    }
    // The CR of a proper CR LF is gone by now, so one found here is surplus: "a\r\r\n" leaves
    // "a\r" and is noted.
    if (line.find('\r') != std::string_view::npos) {
      findings.push_back({file, number, "a CR inside the line"});
    }
    if (!platform::cp932_to_utf8(line)) {
      findings.push_back({file, number, "bytes that are not code page 932"});
    }
    // The line is kept even when it was noted above, so numbering and later parsing stay in step
    // with the file.
    lines.push_back({number, std::string(line)});
  }
  return lines;
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// The cast to unsigned char is needed because toupper is undefined for negative values, which
// CP932 bytes above 0x7F become where char is signed.
std::string upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// An upper-case file name with the given extension that fits the 16 columns before the
// figure's column 21 (mostly 8.3; a few shipped forms have nine characters before the dot).
bool is_83_name(std::string_view name, std::string_view ext) {
  // The first dot is taken and all from there must equal the extension, so a second dot fails:
  // "A.B.PFM" yields ".B.PFM".
  const std::size_t dot = name.find('.');
  if (dot == std::string_view::npos || dot == 0 || name.size() > 16) return false;
  if (name.substr(dot) != ext) return false;
  for (char c : name.substr(0, dot)) {
    if (!(std::isupper(static_cast<unsigned char>(c)) || is_digit(c) || c == '_' || c == '-')) {
      return false;
    }
  }
  return true;
}

// A decimal without leading zeros or blanks ("0" itself allowed).
bool plain_decimal(std::string_view s, int& value) {
  // Nine digits reach at most 999999999, which fits an int, so the sum below cannot overflow. A
  // refused string may still change value: "12x" returns false and leaves 12.
  if (s.empty() || s.size() > 9) return false;
  if (s.size() > 1 && s[0] == '0') return false;
  value = 0;
  for (char c : s) {
    if (!is_digit(c)) return false;
    value = value * 10 + (c - '0');
  }
  return true;
}

// A signed integer token of a figure command.
bool integer_token(std::string_view s, long long& value) {
  std::size_t i = 0;
  bool neg = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    neg = s[i] == '-';
    ++i;
  }
  // A sign alone is no number. Twelve digits stay far inside long long, and value is left
  // untouched when the token is refused.
  if (i == s.size() || s.size() - i > 12) return false;
  long long v = 0;
  for (; i < s.size(); ++i) {
    if (!is_digit(s[i])) return false;
    v = v * 10 + (s[i] - '0');
  }
  value = neg ? -v : v;
  return true;
}

// Splits at blanks only, a run of them counting as one, so no field is empty. The views point into
// the caller's bytes and must not outlive them.
std::vector<std::string_view> blank_fields(std::string_view s) {
  std::vector<std::string_view> out;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && s[i] == ' ') ++i;
    if (i >= s.size()) break;
    std::size_t j = i;
    while (j < s.size() && s[j] != ' ') ++j;
    out.push_back(s.substr(i, j - i));
    i = j;
  }
  return out;
}

// "$U" and "$S" spans closed by "$Z", never nested.
void check_markup(std::string_view text, const std::string& file, int line,
                  std::vector<Finding>& findings) {
  bool open = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto b = static_cast<unsigned char>(text[i]);
    // A lead byte takes the byte after it along, so two-byte characters are stepped over whole and
    // only single-byte text is searched for marks.
    if (platform::is_cp932_lead(b)) {
      ++i;
      continue;
    }
    if (text[i] != '$' || i + 1 >= text.size()) continue;
    const char m = text[i + 1];
    if (m == 'U' || m == 'S') {
      if (open) findings.push_back({file, line, "a nested $U/$S span"});
      // A nested span does not deepen the state: in "$Ua$Sb$Z" the second mark is noted and the
      // one $Z closes everything. Any other character after "$" is plain text.
      open = true;
      ++i;
    } else if (m == 'Z') {
      if (!open) findings.push_back({file, line, "$Z closes no $U/$S span"});
      open = false;
      ++i;
    }
  }
  if (open) findings.push_back({file, line, "a $U/$S span not closed by $Z"});
}

// Cuts the line by columns: six numbers of four columns each (1-24), eight blanks (25-32), then
// the title. Each part is checked by itself, so one bad number does not hide faults further right.
void parse_date_line(const RawLine& raw, ChapterRecord& rec) {
  const std::string& s = raw.bytes;
  auto bad = [&](const std::string& why) {
    rec.findings.push_back({rec.file, raw.number, "date line: " + why});
  };
  if (s.size() < 32) {
    bad("shorter than the six numbers and eight blanks (32 columns)");
  }
  // A number that is missing or unreadable stays 0 in the record; the finding is what tells it
  // from a real 0.
  int values[6] = {0, 0, 0, 0, 0, 0};
  for (int k = 0; k < 6; ++k) {
    const std::size_t at = static_cast<std::size_t>(4 * k);
    if (at >= s.size()) break;
    std::string_view col = std::string_view(s).substr(at, 4);
    std::size_t b = 0;
    while (b < col.size() && col[b] == ' ') ++b;
    std::string_view num = col.substr(b);
    long long v = 0;
    // Only leading blanks were removed, so "  12" gives 12 while "12  " fails on its trailing
    // blanks. A minus sign passes, a plus sign does not, and four blanks count as no number.
    if (num.empty() || !integer_token(num, v) || num[0] == '+') {
      bad("columns " + std::to_string(at + 1) + "-" + std::to_string(at + 4) +
          " do not hold a right-aligned number");
    } else {
      values[k] = static_cast<int>(v);
    }
  }
  if (s.size() > 24) {
    std::string_view gap = std::string_view(s).substr(24, 8);
    if (gap.find_first_not_of(' ') != std::string_view::npos) {
      bad("columns 25-32 are not blanks");
    }
  }
  std::string title = s.size() > 32 ? s.substr(32) : std::string();
  // An overlong title is noted but kept whole in the record.
  if (title.size() > 32) bad("the title is longer than 32 bytes");
  rec.date = {values[0], values[1], values[2], values[3], values[4], values[5],
              platform::to_utf8(title)};
}

}  // namespace

std::string to_string(const Finding& f) {
  return f.file + ":" + std::to_string(f.line) + ": " + f.message;
}

// Names come in file order with repeats kept, and include the forms of $H and $F as well as those
// of $0 and $1.
std::vector<std::string> ChapterRecord::forms() const {
  std::vector<std::string> out;
  for (const auto& e : entries) {
    if (e.kind == ChapterEntry::Kind::directive && !e.form.empty()) out.push_back(e.form);
  }
  return out;
}

// Gives one list of 100 texts for each $0 or $1 directive that names the form, indexed by field
// number. Numbers not written stay empty and a repeated one keeps its last text. Any other
// directive ends the collecting, so fields under a $H or $F form of the same name are left out.
std::vector<std::vector<std::string>> ChapterRecord::form_fields(const std::string& name) const {
  std::vector<std::vector<std::string>> out;
  bool in = false;
  for (const auto& e : entries) {
    if (e.kind == ChapterEntry::Kind::directive) {
      in = e.form == name && (e.code == '0' || e.code == '1');
      if (in) out.emplace_back(100);
    } else if (in && e.number >= 0 && e.number < 100) {
      out.back()[static_cast<std::size_t>(e.number)] = e.text;
    }
  }
  return out;
}

std::vector<std::string> ChapterRecord::figures() const {
  std::vector<std::string> out;
  for (const auto& e : entries) {
    if (e.kind == ChapterEntry::Kind::directive && !e.figure.empty()) out.push_back(e.figure);
  }
  return out;
}

// Runs the lines from the third on through a small state machine for table blocks. A wrong
// directive is noted and its entry still kept, so the accessors and the file check see all that
// could be read.
ChapterRecord read_chapter(std::string_view bytes, std::string file) {
  ChapterRecord rec;
  rec.file = std::move(file);
  auto lines = split_lines(bytes, rec.file, rec.findings);
  auto note = [&](int line, std::string msg) { rec.findings.push_back({rec.file, line, msg}); };
  if (lines.empty()) {
    note(0, "empty: no title line");
    return rec;
  }
  rec.title = platform::to_utf8(lines[0].bytes);
  if (lines.size() < 2) {
    note(0, "no date line");
    return rec;
  }
  parse_date_line(lines[1], rec);

  // Where a table block stands: the parts come in the order head, header, footer, rows and
  // closing form, the two clears, "$L".
  enum class Table { none, begun, head, header, footer, rows, header_cleared, footer_cleared };
  // A full block walks $T (begun), $0 or $1 (head), $H form (header), $F form (footer), $0 or $1
  // (rows), bare $H, bare $F, and $L back to none. A $T, $H, $F or $L out of order is noted but
  // still moves the state to its own place, which keeps one slip from causing a finding on each
  // later line.
  Table table = Table::none;
  int table_line = 0;
  std::string clear_rest;  // what followed the $H of the clears
  bool form_open = false;  // the latest directive named a form whose fields may follow
  int end_line = 0;

  for (std::size_t k = 2; k < lines.size(); ++k) {
    const RawLine& raw = lines[k];
    const std::string& s = raw.bytes;
    // Cleared after the first finding, so a long tail after $E is reported once and not line by
    // line.
    if (end_line != 0) {
      note(raw.number, "a line after $E");
      end_line = 0;
    }
    ChapterEntry e;
    e.line = raw.number;
    if (!s.empty() && s[0] == '$') {
      e.kind = ChapterEntry::Kind::directive;
      e.code = s.size() > 1 ? s[1] : '\0';
      // Each directive closes the form before it; only one that names a form opens it again.
      // Fields after a figure named alone, a $R or a $T are therefore noted as following no form.
      form_open = false;
      const std::string rest = s.size() > 2 ? s.substr(2) : std::string();
      switch (e.code) {
        case '0':
        case '1': {
          // "$c  FORM[blanks FIGURE from column 21]" or "$c" + 18 blanks + FIGURE.
          if (rest.size() < 3 || rest.compare(0, 2, "  ") != 0) {
            note(raw.number, "a form directive without a form or figure from column 5");
            break;
          }
          // Column 5 decides the case: a character there starts a form name, a blank means that
          // only a figure is named.
          if (s[4] != ' ') {
            const std::size_t end = s.find(' ', 4);
            e.form = s.substr(4, end == std::string::npos ? std::string::npos : end - 4);
            if (!is_83_name(e.form, ".PFM")) {
              note(raw.number, "form name \"" + platform::to_utf8(e.form) +
                                   "\" is not an upper-case .PFM name of at most 16 bytes");
            }
            if (end != std::string::npos) {
              // Index 20 is column 21. "$0  ABC.PFM" fills indexes 0 to 10, so nine blanks must
              // follow before the figure. A name found elsewhere is noted but still taken.
              const std::size_t fig = s.find_first_not_of(' ', end);
              if (fig == std::string::npos) {
                note(raw.number, "trailing blanks after the form name");
              } else if (fig != 20) {
                note(raw.number, "the figure name does not start in column 21");
                e.figure = s.substr(fig);
              } else {
                e.figure = s.substr(fig);
              }
            }
            form_open = true;
          } else {
            const std::size_t fig = s.find_first_not_of(' ', 2);
            if (fig != 20) {
              note(raw.number, "a figure named alone does not start in column 21");
            }
            if (fig != std::string::npos) e.figure = s.substr(fig);
          }
          if (!e.figure.empty() && !is_83_name(e.figure, ".PZK")) {
            note(raw.number, "figure name \"" + platform::to_utf8(e.figure) +
                                 "\" is not an upper-case .PZK name of at most 16 bytes");
          }
          // The same directive is head, row form or plain page form depending on the state. Only
          // the first form after the footer changes it to rows; further row forms, and forms
          // outside a block, pass without a check.
          if (table == Table::begun) {
            if (e.form.empty()) note(raw.number, "a table block's head is not a form");
            table = Table::head;
          } else if (table == Table::head || table == Table::header) {
            // The state is left alone here, so a $H or $F that comes late is still accepted in its
            // place.
            note(raw.number, "a row form before the table block's " +
                                 std::string(table == Table::head ? "header ($H)" : "footer ($F)"));
          } else if (table == Table::footer) {
            table = Table::rows;
          } else if (table == Table::header_cleared || table == Table::footer_cleared) {
            note(raw.number, "a form between the clears and $L");
          }
          break;
        }
        case 'R': {
          int n = 0;
          if (rest.size() < 3 || rest.compare(0, 2, "  ") != 0 ||
              !plain_decimal(std::string_view(rest).substr(2), n)) {
            note(raw.number, "\"$R\" is not \"$R  \" and a plain decimal count");
          }
          e.count = n;
          if (table != Table::none) note(raw.number, "$R inside a table block");
          break;
        }
        case 'T':
          if (!rest.empty()) note(raw.number, "\"$T\" followed by more");
          if (table != Table::none) note(raw.number, "$T inside a table block (no $L before it)");
          // A $T inside an open block starts a new one, and table_line moves with it. The
          // unfinished block has been noted just above, so the check at the end concerns the new
          // one only.
          table = Table::begun;
          table_line = raw.number;
          break;
        case 'H':
        case 'F': {
          const bool header = e.code == 'H';
          // $H and $F each have two uses, told apart by what follows: nothing but blanks is a
          // clear, anything else must be a form name from column 5.
          if (rest.find_first_not_of(' ') == std::string::npos) {
            // A clear: bare, or with two trailing blanks.
            e.trailing_blanks = !rest.empty();
            if (!rest.empty() && rest != "  ") {
              note(raw.number, "a clear with " + std::to_string(rest.size()) +
                                   " trailing blanks (none or two)");
            }
            if (header) {
              if (table != Table::rows) {
                note(raw.number, "a $H clear out of order in the table block");
              }
              clear_rest = rest;
              table = Table::header_cleared;
            } else {
              if (table != Table::header_cleared) {
                // Styles are compared only when both clears are valid alone, since other blank
                // counts were already noted. "$H" followed by "$F" with two blanks is reported
                // here.
                note(raw.number, "a $F clear not directly after the $H clear");
              } else if ((clear_rest.empty() || clear_rest == "  ") &&
                         (rest.empty() || rest == "  ") && clear_rest != rest) {
                note(raw.number, "the $H and $F clears are written in two styles");
              }
              table = Table::footer_cleared;
            }
            break;
          }
          if (rest.size() < 3 || rest.compare(0, 2, "  ") != 0 || rest[2] == ' ') {
            note(raw.number, "a header/footer clear or form in other columns");
            break;
          }
          e.form = rest.substr(2);
          if (!is_83_name(e.form, ".PFM")) {
            note(raw.number, "form name \"" + platform::to_utf8(e.form) +
                                 "\" is not an upper-case .PFM name of at most 16 bytes");
          }
          form_open = true;
          if (header) {
            if (table != Table::head) note(raw.number, "a $H form not directly after the head form");
            table = Table::header;
          } else {
            if (table != Table::header) note(raw.number, "a $F form not directly after the $H form");
            table = Table::footer;
          }
          break;
        }
        case 'L':
          if (!rest.empty()) note(raw.number, "\"$L\" followed by more");
          if (table != Table::footer_cleared) {
            note(raw.number, table == Table::none ? "$L without a table block"
                                                  : "$L before the clears of the table block");
          }
          // Reset even when $L came out of order, so the same block is not reported again at the
          // end of the file.
          table = Table::none;
          break;
        case 'E':
          if (!rest.empty()) note(raw.number, "\"$E\" followed by more");
          end_line = raw.number;
          break;
        default:
          note(raw.number, "unknown directive code");
          break;
      }
      // Reached after the early breaks too, so a faulty directive is still listed, with its form
      // or figure empty if it could not be read.
      rec.entries.push_back(std::move(e));
      continue;
    }
    // "07  Load" gives number 7 and the text "Load" from column 5. Both the CP932 bytes and the
    // UTF-8 text are kept.
    if (s.size() >= 2 && is_digit(s[0]) && is_digit(s[1])) {
      e.kind = ChapterEntry::Kind::field;
      e.number = (s[0] - '0') * 10 + (s[1] - '0');
      if (s.size() < 4 || s.compare(2, 2, "  ") != 0) {
        note(raw.number, "a field line without two blanks after its number");
        // Without the two blanks the text starts right after the digits, so nothing is lost:
        // "07AB" gives "AB".
        e.text_cp932 = s.size() > 2 ? s.substr(2) : std::string();
      } else {
        e.text_cp932 = s.substr(4);
      }
      e.text = platform::to_utf8(e.text_cp932);
      if (!form_open) note(raw.number, "a field line that follows no form");
      check_markup(e.text_cp932, rec.file, raw.number, rec.findings);
      rec.entries.push_back(std::move(e));
      continue;
    }
    // Empty lines end up here as well; such lines add no entry.
    note(raw.number, "neither a directive nor a field line");
  }
  // Points at the $T that opened the block, the one place known when the end is missing.
  if (table != Table::none) note(table_line, "a table block not ended by $L");
  return rec;
}

// Reads a head line, a size line and then one drawing command per line, except that "K" takes the
// following line as its text.
FigureRecord read_figure(std::string_view bytes, std::string file) {
  FigureRecord rec;
  rec.file = std::move(file);
  auto lines = split_lines(bytes, rec.file, rec.findings);
  auto note = [&](int line, std::string msg) { rec.findings.push_back({rec.file, line, msg}); };
  if (lines.empty()) {
    note(0, "empty: no head line");
    return rec;
  }
  {
    const std::string& h = lines[0].bytes;
    // Two blanks part name and caption, so a caption may itself hold single blanks. With just one
    // blank the name still ends there, but the rest is noted and not kept as a caption.
    const std::size_t gap = h.find("  ");
    if (!h.empty() && h.find(' ') == std::string::npos) {
      // A figure without a caption names itself alone (the pile-group figures).
      rec.head_name = h;
    } else if (gap == std::string::npos || gap == 0) {
      note(1, "head line is not the name, two blanks and the caption");
      rec.head_name = h.substr(0, h.find(' '));
    } else {
      rec.head_name = h.substr(0, gap);
      rec.caption = platform::to_utf8(h.substr(gap + 2));
    }
    const std::string own = fs::path(rec.file).filename().string();
    // Compared without regard to case and without the folder, so a file stored in lower case still
    // matches its head line.
    if (upper(rec.head_name) != upper(own)) {
      note(1, "head line names \"" + platform::to_utf8(rec.head_name) + "\", not the file itself");
    }
  }
  if (lines.size() < 2) {
    note(0, "no size line");
    return rec;
  }
  {
    auto f = blank_fields(lines[1].bytes);
    long long a = 0, b = 0;
    // The field count is tested first, so an empty size line stops there and bytes[0] is never
    // read from it.
    if (f.size() != 2 || !integer_token(f[0], a) || !integer_token(f[1], b) ||
        lines[1].bytes[0] == ' ') {
      note(2, "size line is not two integers");
    } else {
      rec.size_first = static_cast<int>(a);
      rec.size_second = static_cast<int>(b);
      if (a != 46) note(2, "size line does not begin with 46");
      if (b <= 0) note(2, "size line's second number is not positive");
    }
  }
  for (std::size_t k = 2; k < lines.size(); ++k) {
    const RawLine& raw = lines[k];
    const std::string& s = raw.bytes;
    FigureCommand c;
    c.line = raw.number;
    c.letter = s.empty() ? '\0' : s[0];
    if (c.letter == '#') {
      if (s.compare(0, 4, "#   ") != 0) note(raw.number, "\"#\" is not followed by three blanks");
      c.text_cp932 = s.size() > 4 ? s.substr(4) : std::string();
      c.text = platform::to_utf8(c.text_cp932);
      rec.commands.push_back(std::move(c));
      continue;
    }
    // The number of integers the command takes. An unknown letter, or an empty line, is noted and
    // gives no command.
    std::size_t want = 0;
    switch (c.letter) {
      case 'Q': case 'L': case 'K': want = 6; break;
      case 'Y': case 'P': want = 7; break;
      default:
        note(raw.number, "unknown drawing command");
        continue;
    }
    if (s.size() < 2 || s[1] != ' ') note(raw.number, "command letter not followed by a blank");
    auto f = blank_fields(std::string_view(s).substr(1));
    // A wrong count is noted but the command is kept with the fields it has, so code that uses
    // them must check the size before indexing.
    if (f.size() != want) {
      note(raw.number, std::string("\"") + c.letter + "\" has " + std::to_string(f.size()) +
                           " fields, not " + std::to_string(want));
    }
    for (auto t : f) {
      long long v = 0;
      if (!integer_token(t, v)) {
        // Reading stops at the first bad field, as later ones would move to wrong positions: "Q 1
        // 2 x 4 5 6" keeps only 1 and 2.
        note(raw.number, "a field that is not an integer figure unit");
        break;
      }
      c.fields.push_back(v);
    }
    if (c.letter == 'K') {
      if (k + 1 >= lines.size()) {
        note(raw.number, "\"K\" without its text line");
      } else {
        // Steps over the text line so that the loop does not read it as a command, whatever letter
        // it starts with. A "K" on the last line is kept with an empty text.
        ++k;
        c.text_cp932 = lines[k].bytes;
        c.text = platform::to_utf8(c.text_cp932);
      }
    }
    rec.commands.push_back(std::move(c));
  }
  return rec;
}

// Expects the file's own name, a line count and then that many lines, which are kept both as CP932
// bytes and as UTF-8.
GeneratedFormRecord read_generated_form(std::string_view bytes, std::string file) {
  GeneratedFormRecord rec;
  rec.file = std::move(file);
  auto lines = split_lines(bytes, rec.file, rec.findings);
  auto note = [&](int line, std::string msg) { rec.findings.push_back({rec.file, line, msg}); };
  if (lines.empty()) {
    note(0, "empty: no name line");
    return rec;
  }
  rec.head_name = lines[0].bytes;
  if (upper(rec.head_name) != upper(fs::path(rec.file).filename().string())) {
    note(1, "the first line names \"" + platform::to_utf8(rec.head_name) +
                "\", not the file itself");
  }
  if (lines.size() < 2) {
    note(0, "no line count");
    return rec;
  }
  int n = 0;
  if (!plain_decimal(lines[1].bytes, n)) {
    note(2, "the line count is not a plain decimal");
    // Marks the count as unreadable and turns off the comparison below, which would otherwise add
    // a second finding for the same cause.
    n = -1;
  }
  rec.count = n;
  for (std::size_t k = 2; k < lines.size(); ++k) {
    rec.lines_cp932.push_back(lines[k].bytes);
    rec.lines.push_back(platform::to_utf8(lines[k].bytes));
    check_markup(lines[k].bytes, rec.file, lines[k].number, rec.findings);
  }
  if (n >= 0 && static_cast<std::size_t>(n) != rec.lines.size()) {
    note(2, "the count " + std::to_string(n) + " disagrees with the " +
                std::to_string(rec.lines.size()) + " lines that follow");
  }
  return rec;
}

// No value means the file could not be read; faults in its content are in the record's findings.
// The record is named by the file name without its folder, as are the two below.
std::optional<ChapterRecord> read_chapter_file(const fs::path& path) {
  auto bytes = platform::read_bytes(path);
  if (!bytes) return std::nullopt;
  return read_chapter(*bytes, path.filename().string());
}

std::optional<FigureRecord> read_figure_file(const fs::path& path) {
  auto bytes = platform::read_bytes(path);
  if (!bytes) return std::nullopt;
  return read_figure(*bytes, path.filename().string());
}

std::optional<GeneratedFormRecord> read_generated_form_file(const fs::path& path) {
  auto bytes = platform::read_bytes(path);
  if (!bytes) return std::nullopt;
  return read_generated_form(*bytes, path.filename().string());
}

namespace {

// True for a prefix, at least one digit and ".PFM", in either case, such as "chklst12.pfm". The
// size test matters because all_of is true for an empty range, which would let "CHKLST.PFM"
// through.
bool is_generated_form_name(const std::string& name) {
  const std::string u = upper(name);
  for (const char* prefix : {"CHKLST", "SEKLST"}) {
    const std::string p = prefix;
    if (u.size() > p.size() + 4 && u.compare(0, p.size(), p) == 0 &&
        u.compare(u.size() - 4, 4, ".PFM") == 0) {
      const std::string digits = u.substr(p.size(), u.size() - 4 - p.size());
      if (std::all_of(digits.begin(), digits.end(), is_digit)) return true;
    }
  }
  return false;
}

void append(std::vector<Finding>& to, const std::vector<Finding>& from) {
  to.insert(to.end(), from.begin(), from.end());
}

// Shared by a whole check, so that findings stay in the order they were met. The seen paths are in
// upper case, to match names that differ only in case.
struct CheckRun {
  fs::path shipped;  // the viewer's shipped forms and fixed figures; empty when unknown
  std::vector<Finding> out;
  std::set<std::string> seen;
};

void check_into(const fs::path& path, CheckRun& run) {
  const std::string name = path.filename().string();
  // Entered before the file is read, so an unreadable file is also reported once, and files that
  // name each other cannot recurse forever.
  if (!run.seen.insert(upper(path.string())).second) return;
  auto bytes = platform::read_bytes(path);
  if (!bytes) {
    const std::string refusal = platform::last_read_refusal();
    run.out.push_back({name, 0, refusal.empty() ? "cannot be read" : "cannot be read: " + refusal});
    return;
  }
  // The extension picks the reader, and anything that is neither a figure nor a form is read as a
  // chapter. Only chapters lead on to other files.
  const std::string ext = upper(path.extension().string());
  if (ext == ".PZK") {
    append(run.out, read_figure(*bytes, name).findings);
  } else if (ext == ".PFM") {
    append(run.out, read_generated_form(*bytes, name).findings);
  } else {
    ChapterRecord rec = read_chapter(*bytes, name);
    append(run.out, rec.findings);
    // A bare file name has no parent path, so the current folder is searched in that case.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    for (const auto& e : rec.entries) {
      if (e.kind != ChapterEntry::Kind::directive) continue;
      // Generated forms and figures named alone are drawn by the programs themselves and
      // must be in the folder.
      std::string named;
      if (!e.form.empty() && is_generated_form_name(e.form)) named = e.form;
      else if (e.form.empty() && !e.figure.empty()) named = e.figure;
      // A form that is not a generated one leaves this empty: it is not looked up, and only a
      // figure beside it is checked further down.
      if (!named.empty()) {
        auto found = platform::find_nocase(folder, named);
        if (!found) {
          run.out.push_back({name, e.line, "names " + named + ", which is not in the folder"});
          continue;
        }
        check_into(*found, run);
        continue;
      }
      // A figure beside a form is taken from the folder when a program drew it there, else
      // from the shipped figures: the one the page would show is checked.
      if (e.form.empty() || e.figure.empty()) continue;
      auto found = platform::find_nocase(folder, e.figure);
      // The folder is asked first, so a figure drawn there hides a shipped one of the same name.
      // Without a shipped folder a missing figure is not reported, since it cannot be told whether
      // it exists.
      if (!found && !run.shipped.empty()) found = platform::find_nocase(run.shipped, e.figure);
      if (found) {
        check_into(*found, run);
      } else if (!run.shipped.empty()) {
        run.out.push_back({name, e.line,
                           "names " + e.figure +
                               ", which is neither in the folder nor among the shipped figures"});
      }
    }
  }
}

}  // namespace

std::vector<Finding> check(const fs::path& path, const fs::path& shipped) {
  CheckRun run{shipped, {}, {}};
  check_into(path, run);
  return run.out;
}

// All chapters share one run, so a figure named by several of them is read and reported once,
// after the first that names it.
std::vector<Finding> check_folder(const fs::path& folder, const fs::path& shipped) {
  std::vector<fs::path> chapters;
  std::error_code ec;
  // The error code forms do not throw; an error ends the loop, and a folder that cannot be opened
  // gives no findings.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    if (upper(it->path().extension().string()) == ".PDT") chapters.push_back(it->path());
  }
  // Directory order is unspecified, so sorting makes the findings come out in the same order each
  // time.
  std::sort(chapters.begin(), chapters.end());
  CheckRun run{shipped, {}, {}};
  for (const auto& c : chapters) check_into(c, run);
  return run.out;
}

}  // namespace krq::report
