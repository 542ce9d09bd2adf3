/*
 * Reads, numbers, lists and writes the sheet pile library, which is one table holding the standard
 * sections (added == 0) followed by the user's added ones (added == 1). Text lines pass through
 * split_items and the strict item readers into sections, and the writer produces the newest of the
 * three layouts those readers accept. The loading functions build their result in a local copy and
 * assign it to the caller's object only at the end, so a failure leaves that object as it was.
 * LoadYaita replaces the whole table, so it must run before LoadAddYaita, which appends to it.
 */
#include "krq/core/sheet_piles.hpp"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <optional>
#include <set>
#include <system_error>

#include "krq/core/text_helpers.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::core {

namespace fs = std::filesystem;
using platform::c_format;

namespace {

constexpr int kStandardTables = 4;
// The least number of items on a standard line; the last one used is the area at index 13.
constexpr std::size_t kStandardItems = 14;

LibraryResult fail(std::string message) { return LibraryResult{false, std::move(message)}; }

// One item of a comma line in the project-file grammar.
struct Item {
  // Keeps "5" apart from 5: the number readers refuse a quoted item, and a section name must be
  // quoted.
  bool quoted = false;
  std::string text;  // CP932 bytes; blanks around the item taken off
};

// Works on bytes, which is sound for CP932 because the second byte of a two-byte character is
// never a blank or a tab. A full-width blank is left in place.
std::string trim_blanks_bytes(std::string_view s) {
  std::size_t b = 0, e = s.size();
  while (b < e && (s[b] == ' ' || s[b] == '\t')) ++b;
  while (e > b && (s[e - 1] == ' ' || s[e - 1] == '\t')) --e;
  return std::string(s.substr(b, e - b));
}

// Splits a CP932 line at the commas outside double quotes. A quoted item is the text
// between its quotes; the bytes of a two-byte character are never taken as a comma or a
// quote.
std::vector<Item> split_items(std::string_view line) {
  // Traced on 3,"A,B" x,5: the first comma ends 3, the comma inside the quotes is kept as text,
  // the x after the closing quote is dropped, and 5 ends the line. The result is three items, with
  // only A,B marked as quoted.
  std::vector<Item> items;
  Item cur;
  std::string raw;
  bool in_quotes = false;
  bool closed = false;
  for (std::size_t k = 0; k < line.size(); ++k) {
    const unsigned char b = static_cast<unsigned char>(line[k]);
    // A lead byte that ends the line has no partner and is handled below as an ordinary byte.
    if (platform::is_cp932_lead(b) && k + 1 < line.size()) {
      raw.push_back(line[k]);
      raw.push_back(line[k + 1]);
      ++k;
      continue;
    }
    if (in_quotes) {
      if (b == '"') {
        in_quotes = false;
        closed = true;
        cur.text = trim_blanks_bytes(raw);
        raw.clear();
      } else {
        raw.push_back(line[k]);
      }
      continue;
    }
    if (b == ',') {
      if (!cur.quoted) cur.text = trim_blanks_bytes(raw);
      items.push_back(std::move(cur));
      cur = Item{};
      raw.clear();
      closed = false;
      continue;
    }
    // A quote opens a quoted item only when nothing but blanks stands before it; in ab"c it is
    // plain text. Clearing raw drops those blanks.
    if (b == '"' && !cur.quoted && trim_blanks_bytes(raw).empty()) {
      cur.quoted = true;
      in_quotes = true;
      raw.clear();
      continue;
    }
    if (!closed) raw.push_back(line[k]);
  }
  if (cur.quoted && in_quotes) cur.text = trim_blanks_bytes(raw);  // unclosed: text to the end
  else if (!cur.quoted) cur.text = trim_blanks_bytes(raw);
  // The last item is pushed even when empty, so "1,2," gives three items and an empty line gives
  // one. Callers rely on this when they read items[0] without checking the size.
  items.push_back(std::move(cur));
  return items;
}

bool blank_line(std::string_view line) { return trim_blanks_bytes(line).empty(); }

bool item_int(const Item& it, int& out) {
  long v = 0;
  if (it.quoted || !platform::parse_int_strict(it.text, v)) return false;
  // Numbers are held to the signed 16-bit range: 32767 passes and 32768 is refused.
  if (v < -32768 || v > 32767) return false;
  out = static_cast<int>(v);
  return true;
}

bool item_real(const Item& it, double& out) {
  if (it.quoted || !platform::parse_real_strict(it.text, out)) return false;
  // An infinity or NaN is refused here, so sections read from a file hold finite values.
  return std::isfinite(out);
}

// The name of a section from its CP932 item.
std::optional<std::string> item_name(const Item& it) {
  // Bytes that are not valid CP932 give no name, and the callers then report the whole line as
  // unreadable.
  auto utf8 = platform::cp932_to_utf8(it.text);
  if (!utf8) return std::nullopt;
  return NormalizeSheetPileName(*utf8);
}

std::string display_name(const fs::path& path) { return path.filename().string(); }

std::string added_file_text(const fs::path& path, std::string_view what) {
  return "追加鋼矢板データファイル(" + display_name(path) + ")" + std::string(what);
}

std::string line_fault(const fs::path& path, int line_no) {
  return added_file_text(path, "の" + std::to_string(line_no) + "行目が読めません。");
}

std::string capacity_text() {
  return "鋼矢板データは" + std::to_string(kSheetPileLibrarySlots) + "断面までしか登録できません。";
}

// Reads one section line of an added-sheet-pile layout (5, 6 or 7 items).
bool parse_added_line(std::string_view line, std::size_t items_needed, SheetPileSection& s) {
  // The order of items is number, "name", i, z, a spare value, width, area. Items beyond
  // items_needed are ignored, while a shorter layout leaves width or area as SheetPileSection{}
  // sets them.
  const auto items = split_items(line);
  if (items.size() < items_needed) return false;
  if (!items[1].quoted) return false;
  auto name = item_name(items[1]);
  if (!name) return false;
  s = SheetPileSection{};
  // The spare item must still be a number for the line to be accepted, but its value is dropped
  // and 0 is stored.
  double spare = 0;
  if (!item_int(items[0], s.number) || !item_real(items[2], s.i) || !item_real(items[3], s.z) ||
      !item_real(items[4], spare))
    return false;
  s.name = *name;
  s.spare = 0;
  if (items_needed >= 6 && !item_real(items[5], s.width)) return false;
  if (items_needed >= 7 && !item_real(items[6], s.area)) return false;
  s.added = 1;
  return true;
}

// The older layouts lack items at the end of the line: v100 has no area, and v000 has neither area
// nor width.
std::size_t items_of(AddedLayout layout) {
  switch (layout) {
    case AddedLayout::v200: return 7;
    case AddedLayout::v100: return 6;
    case AddedLayout::v000: return 5;
  }
  return 7;
}

// Section lines from index `from` to the end of the file; blank lines are passed over.
LibraryResult read_section_lines(const fs::path& path, const std::vector<std::string>& lines,
                                 std::size_t from, AddedSheetPileFile& out) {
  for (std::size_t k = from; k < lines.size(); ++k) {
    if (blank_line(lines[k])) continue;
    SheetPileSection s;
    if (!parse_added_line(lines[k], items_of(out.layout), s))
      return fail(line_fault(path, static_cast<int>(k + 1)));
    // The number is not judged here; zero and negative ones are passed over by the callers that
    // build the library.
    out.sections.push_back(std::move(s));
  }
  // More lines than counted are read (the front end always has); fewer mean a file that
  // ends early, which the embedment engine, reading exactly the counted lines, would
  // stop on.
  if (out.countLine >= 0 && static_cast<int>(out.sections.size()) < out.countLine)
    return fail(added_file_text(path, "の断面が" + std::to_string(out.countLine) +
                                          "行に足りません。"));
  return {};
}

// Index of the first line that is not blank, or lines.size().
std::size_t first_filled(const std::vector<std::string>& lines, std::size_t from) {
  while (from < lines.size() && blank_line(lines[from])) ++from;
  return from;
}

// On success k is left on the line after the count, where the section lines begin. Just the first
// item of the count line is looked at.
LibraryResult read_count_line(const fs::path& path, const std::vector<std::string>& lines,
                              std::size_t& k, AddedSheetPileFile& out) {
  k = first_filled(lines, k);
  if (k >= lines.size()) return fail(added_file_text(path, "に断面の数がありません。"));
  const auto items = split_items(lines[k]);
  int count = 0;
  if (!item_int(items[0], count) || count < 0)
    return fail(added_file_text(path, "の断面の数(" + std::to_string(k + 1) +
                                          "行目)が読めません。"));
  // A v000 file without a tag never comes through here, so countLine keeps its initial value;
  // read_section_lines compares the count only when it is not negative.
  out.countLine = count;
  ++k;
  return {};
}

std::optional<std::vector<std::string>> read_file_lines(const fs::path& path) {
  return platform::read_lines(path);
}

// Shortest decimal text that converts back to the same double, without exponent; an
// integral value without a decimal point; "-0" written as "0".
std::string exact_real(double v) {
  // This test is also true for -0.0, which is how the minus sign is lost.
  if (v == 0) return "0";
  // Fixed notation can be long: the largest double has 309 digits before the point, and the
  // smallest ones need over 300 zeros after it. Both fit in 400 characters.
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed);
  if (r.ec != std::errc{}) return c_format("%.17g", v);
  return std::string(buf, r.ptr);
}

std::string section_text_error(const SheetPileSection& s) {
  // split_items knows no escape for a quote, so one inside a name would end the item early when
  // the file is read back.
  if (s.name.find('"') != std::string::npos)
    return "矢板名称に「\"」は使えません。(" + s.name + ")";
  // The files hold CP932, so a name that cannot be converted could not be stored.
  if (!platform::utf8_to_cp932(s.name))
    return "矢板名称に使えない文字があります。(" + s.name + ")";
  return {};
}

}  // namespace

std::string NormalizeSheetPileName(std::string_view name) {
  // Cut to 32 characters (UTF-8 sequences), then drop the padding blanks.
  std::size_t pos = 0;
  int chars = 0;
  while (pos < name.size() && chars < kSheetPileNameChars) {
    // The lead byte tells the length of the sequence, so a character is never cut in half. A name
    // of 33 kana at three bytes each is 99 bytes long and is cut at byte 96.
    const unsigned char b = static_cast<unsigned char>(name[pos]);
    std::size_t len = 1;
    if (b >= 0xF0) len = 4;
    else if (b >= 0xE0) len = 3;
    else if (b >= 0xC0) len = 2;
    pos += len;
    ++chars;
  }
  // A sequence broken off at the end of the text can carry pos past it.
  if (pos > name.size()) pos = name.size();
  std::string cut(name.substr(0, pos));
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut;
}

// All four tables must be present and readable; a single missing file or bad line fails the whole
// load.
LibraryResult ReadStandardSections(const fs::path& folder, std::vector<SheetPileSection>& out) {
  std::vector<SheetPileSection> sections;
  for (int t = 1; t <= kStandardTables; ++t) {
    const std::string name = "YAITA.D0" + std::to_string(t);
    const auto path = platform::find_nocase(folder, name);
    std::optional<std::vector<std::string>> lines;
    if (path) lines = read_file_lines(*path);
    if (!lines) return fail(platform::with_read_refusal("鋼矢板データファイル(" + name + ")が開けません。", name));
    for (std::size_t k = 0; k < lines->size(); ++k) {
      const std::string& line = (*lines)[k];
      // A comment needs its # in the first column. Blank lines are not passed over as they are in
      // the added files: one splits into a single item and fails the size test below.
      if (!line.empty() && line[0] == '#') continue;
      const auto items = split_items(line);
      SheetPileSection s;
      // The size is tested before items[1] is touched; the condition below tests it again first,
      // so a short line never reaches the higher indexes.
      auto sname = items.size() >= kStandardItems ? item_name(items[1]) : std::nullopt;
      // Here z comes first, at index 2, and i much later, at index 9; in the added files i stands
      // directly before z.
      if (items.size() < kStandardItems || !items[1].quoted || !sname ||
          !item_int(items[0], s.number) || !item_real(items[2], s.z) ||
          !item_real(items[9], s.i) || !item_real(items[12], s.width) ||
          !item_real(items[13], s.area))
        return fail("鋼矢板データファイル(" + name + ")の" + std::to_string(k + 1) +
                    "行目が読めません。");
      s.name = *sname;
      s.spare = 0;
      s.added = 0;
      sections.push_back(std::move(s));
      // Tested after the push, so a library of exactly kSheetPileLibrarySlots sections is still
      // accepted.
      if (static_cast<int>(sections.size()) > kSheetPileLibrarySlots)
        return fail(capacity_text() + "(" + name + ")");
    }
  }
  out = std::move(sections);
  return {};
}

// Added sections already in the table are dropped along with the old standard ones.
LibraryResult LoadYaita(const fs::path& folder, SheetPileTable& table) {
  std::vector<SheetPileSection> sections;
  if (auto r = ReadStandardSections(folder, sections); !r) return r;
  table.sections = std::move(sections);
  return {};
}

// The strict reader for a project's own .KYT file. It knows the quoted <2.00> tag and the untagged
// v100 form; ReadImportedSheetPileFile accepts more.
LibraryResult ReadAddedSheetPileFile(const fs::path& path, AddedSheetPileFile& out) {
  const auto lines = read_file_lines(path);
  if (!lines) {
    return fail(platform::with_read_refusal(added_file_text(path, "が開けません。"),
                                            path.filename().string()));
  }
  AddedSheetPileFile file;
  std::size_t k = first_filled(*lines, 0);
  if (k >= lines->size()) return fail(added_file_text(path, "に断面の数がありません。"));
  const auto first = split_items((*lines)[k]);
  if (first[0].quoted && first[0].text == "<2.00>") {
    file.layout = AddedLayout::v200;
    ++k;
  } else {
    // k stays where it is, because without the tag this first line is itself the count. Another
    // tag, such as "<1.00>", therefore fails in read_count_line as a quoted item.
    file.layout = AddedLayout::v100;
  }
  if (auto r = read_count_line(path, *lines, k, file); !r) return r;
  if (auto r = read_section_lines(path, *lines, k, file); !r) return r;
  out = std::move(file);
  return {};
}

LibraryResult ReadImportedSheetPileFile(const fs::path& path, AddedSheetPileFile& out) {
  const auto lines = read_file_lines(path);
  if (!lines) {
    return fail(platform::with_read_refusal(added_file_text(path, "が開けません。"),
                                            path.filename().string()));
  }
  AddedSheetPileFile file;
  std::size_t k = first_filled(*lines, 0);
  if (k >= lines->size()) return fail(added_file_text(path, "に断面の数がありません。"));
  const std::string& first = (*lines)[k];
  // A comma can only mean a section line, as neither a tag nor a count has one. k is not advanced,
  // so this line is read again as the first section, and no count is expected.
  if (first.find(',') != std::string::npos) {
    file.layout = AddedLayout::v000;  // the first line is already a section line
  } else if (const auto lt = first.find('<'); lt != std::string::npos) {
    // For "<2.00>" with its quotes, lt is 1 and gt is 6, so six characters from index 1 give
    // <2.00>. The tag is thus recognised with or without quotes.
    const auto gt = first.rfind('>');
    const std::string tag = gt != std::string::npos && gt > lt ? first.substr(lt, gt - lt + 1) : "";
    if (tag == "<2.00>") file.layout = AddedLayout::v200;
    else if (tag == "<1.00>") file.layout = AddedLayout::v100;
    else if (tag == "<0.00>") file.layout = AddedLayout::v000;
    else
      return fail(added_file_text(path, "の形式(" + platform::to_utf8(tag.empty() ? first : tag) +
                                            ")は読めません。"));
    // After a tag a count line must follow, even for <0.00>, unlike the untagged v000 form.
    ++k;
    if (auto r = read_count_line(path, *lines, k, file); !r) return r;
  } else {
    file.layout = AddedLayout::v100;
    if (auto r = read_count_line(path, *lines, k, file); !r) return r;
  }
  if (auto r = read_section_lines(path, *lines, k, file); !r) return r;
  out = std::move(file);
  return {};
}

LibraryResult LoadAddYaita(const fs::path& folder, std::string_view title, SheetPileTable& table) {
  const std::string name = std::string(title) + ".KYT";
  const auto path = platform::find_nocase(folder, name);
  // A project without added sections may have no .KYT file; that counts as success and leaves the
  // table alone.
  if (!path) return {};
  AddedSheetPileFile file;
  if (auto r = ReadAddedSheetPileFile(*path, file); !r) return r;
  // Works on a copy, so that exceeding the limit below does not leave the table half extended.
  std::vector<SheetPileSection> sections = table.sections;
  for (auto& s : file.sections) {
    // A section without a positive number would stay in the library without a list row.
    if (s.number <= 0) continue;
    sections.push_back(std::move(s));
  }
  // The limit covers standard and added sections together.
  if (static_cast<int>(sections.size()) > kSheetPileLibrarySlots)
    return fail(capacity_text() + "(" + display_name(*path) + ")");
  table.sections = std::move(sections);
  return {};
}

// Writes the tag, the count and one line of seven items per section, such as
// 5,"A",1200,300,0,400,55.5. The count and the lines come from the same list, so the count check
// on reading is met.
std::string AddedSheetPileBytes(const SheetPileTable& table) {
  const auto added = AddedSections(table);
  platform::TextWriter w;
  w.line("\"<2.00>\"");
  w.line(std::to_string(added.size()));
  for (const auto& s : added) {
    w.line(std::to_string(s.number) + ",\"" + TrimBlanks(s.name) + "\"," + exact_real(s.i) + "," +
           exact_real(s.z) + ",0," + exact_real(s.width) + "," + exact_real(s.area));
  }
  return w.bytes();
}

LibraryResult SaveAddYaita(const fs::path& path, const SheetPileTable& table,
                           FileLasting lasting) {
  // Every section is checked before anything is written, so a bad one leaves an existing file
  // untouched. A value that is not finite would be refused by item_real on the next read.
  for (const auto& s : AddedSections(table)) {
    if (auto e = section_text_error(s); !e.empty()) return fail(added_file_text(path, ": " + e));
    if (!std::isfinite(s.i) || !std::isfinite(s.z) || !std::isfinite(s.width) ||
        !std::isfinite(s.area))
      return fail(added_file_text(path, ": 数値が正しくありません。(" + s.name + ")"));
  }
  const std::string bytes = AddedSheetPileBytes(table);
  if (!(lasting == FileLasting::survives_power_cut ? platform::write_bytes_durable(path, bytes)
                                                   : platform::write_bytes_atomic(path, bytes)))
    return fail(added_file_text(path, "に書き込めません。"));
  return {};
}

std::vector<std::string> ListYaita(const SheetPileTable& table) {
  std::vector<std::string> rows;
  for (const auto& s : table.sections) {
    if (s.number <= 0) continue;
    // Negative zero equals 0 and is replaced, so that the list does not show "-0".
    const double i = s.i == 0 ? 0.0 : s.i;
    const double z = s.z == 0 ? 0.0 : s.z;
    rows.push_back(AddSpace(s.name, 25, 1) + AddSpace(c_format("%.15g", i), 10, 2) +
                   AddSpace(c_format("%.15g", z), 18, 2));
  }
  return rows;
}

// Returns copies in table order. Sections without a positive number are left out, in line with
// ListYaita.
std::vector<SheetPileSection> AddedSections(const SheetPileTable& table) {
  std::vector<SheetPileSection> out;
  for (const auto& s : table.sections)
    if (s.added == 1 && s.number > 0) out.push_back(s);
  return out;
}

// The first cell shows the row's position in the grid, which need not equal s.number.
std::array<std::string, 6> AddedGridCells(int rowNumber, const SheetPileSection& s) {
  return {std::to_string(rowNumber), TrimBlanks(s.name), FormatGridNumber(s.i, 0),
          FormatGridNumber(s.z, 0), FormatGridNumber(s.width, 0), FormatGridNumber(s.area, 1)};
}

// Gives each row its section number: a name already among the added sections keeps its number, and
// a new name gets the lowest free one. The names must already be normalized, since they are
// compared with normalized table names. Two rows with an empty name count as duplicates too.
LibraryResult NumberAddedRows(const std::vector<std::string>& names, const SheetPileTable& table,
                              std::vector<int>& numbers) {
  for (std::size_t a = 0; a < names.size(); ++a)
    for (std::size_t b = a + 1; b < names.size(); ++b)
      if (names[a] == names[b]) return fail(std::string(kDuplicateNameMessage));

  // The added sections as the OK sees them: a section whose name no row carries any more
  // is removed, and its number stays taken (negative) until the OK is over.
  struct Slot {
    int number;
    std::string name;
  };
  std::vector<Slot> slots;
  for (const auto& s : table.sections) {
    if (s.added != 1) continue;
    Slot slot{s.number, NormalizeSheetPileName(s.name)};
    bool kept = false;
    for (const auto& n : names) kept = kept || n == slot.name;
    // With A=1 and B=2 in the table and rows A and C, B becomes -2. A keeps 1, and C gets 3 rather
    // than 2.
    if (slot.number > 0 && !kept) slot.number = -slot.number;
    slots.push_back(std::move(slot));
  }

  std::vector<int> result;
  for (const auto& name : names) {
    int number = 0;
    for (const auto& slot : slots)
      if (slot.number > 0 && slot.name == name) {
        number = slot.number;
        break;
      }
    if (number == 0) {
      std::set<int> taken;
      // The absolute value makes the numbers of removed sections count as taken.
      for (const auto& slot : slots) taken.insert(std::abs(slot.number));
      for (int k = 1; k <= kAddedNumberMax && number == 0; ++k)
        if (!taken.count(k)) number = k;
      if (number == 0)
        return fail("追加鋼矢板の番号(1～" + std::to_string(kAddedNumberMax) + ")に空きがありません。");
      // Recorded at once, so that the next new name in this loop cannot get the same number.
      slots.push_back(Slot{number, name});
    }
    result.push_back(number);
  }
  numbers = std::move(result);
  return {};
}

// Turns the rows of the grid into the added part of the library. The old table is still needed to
// number the rows, so it is replaced only after every check has passed.
LibraryResult AcceptAddedSheetPiles(const std::vector<AddedGridRow>& rows,
                                    const fs::path& programFolder, SheetPileTable& table) {
  if (static_cast<int>(rows.size()) > kAddedGridRows)
    return fail("追加鋼矢板は" + std::to_string(kAddedGridRows) + "断面までです。");
  std::vector<SheetPileSection> sections;
  std::vector<std::string> names;
  for (const auto& row : rows) {
    SheetPileSection s;
    s.name = NormalizeSheetPileName(row.name);
    s.i = platform::parse_real_prefix(row.i);
    s.z = platform::parse_real_prefix(row.z);
    s.width = platform::parse_real_prefix(row.width);
    s.area = platform::parse_real_prefix(row.area);
    s.added = 1;
    if (!std::isfinite(s.i) || !std::isfinite(s.z) || !std::isfinite(s.width) ||
        !std::isfinite(s.area))
      return fail("数値が正しくありません。(" + s.name + ")");
    // names and sections grow together, one entry per row, so numbers[k] below belongs to
    // sections[k].
    names.push_back(s.name);
    sections.push_back(std::move(s));
  }
  std::vector<int> numbers;
  if (auto r = NumberAddedRows(names, table, numbers); !r) return r;
  for (const auto& s : sections)
    if (auto e = section_text_error(s); !e.empty()) return fail(e);

  // The library is rebuilt from the standard files and not from the table, so added sections whose
  // rows are gone disappear from it.
  std::vector<SheetPileSection> library;
  if (auto r = ReadStandardSections(programFolder, library); !r) return r;
  if (library.size() + sections.size() > static_cast<std::size_t>(kSheetPileLibrarySlots))
    return fail(capacity_text());
  for (std::size_t k = 0; k < sections.size(); ++k) {
    sections[k].number = numbers[k];
    library.push_back(std::move(sections[k]));
  }
  table.sections = std::move(library);
  return {};
}

// The sections of the file take the place of all added ones in the table, keeping the numbers they
// have in the file.
LibraryResult ImportAddedSheetPiles(const fs::path& file, const fs::path& programFolder,
                                    SheetPileTable& table) {
  AddedSheetPileFile read;
  if (auto r = ReadImportedSheetPileFile(file, read); !r) return r;
  std::vector<SheetPileSection> library;
  if (auto r = ReadStandardSections(programFolder, library); !r) return r;
  int shown = 0;
  for (auto& s : read.sections) {
    if (s.number <= 0) continue;  // would have no row in the grid nor in the list
    library.push_back(std::move(s));
    ++shown;
  }
  // Only sections with a positive number count towards the grid's limit; the ones passed over
  // above do not.
  if (shown > kAddedGridRows)
    return fail(added_file_text(file, "の断面が" + std::to_string(kAddedGridRows) +
                                          "を超えています。"));
  if (static_cast<int>(library.size()) > kSheetPileLibrarySlots)
    return fail(capacity_text() + "(" + display_name(file) + ")");
  table.sections = std::move(library);
  return {};
}

}  // namespace krq::core
