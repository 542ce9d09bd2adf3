/*
 * Turns chapter records into pages of text and figures placed on a fixed grid of lines and
 * columns, and collects a notice for what could not be shown as written. lay_out_folder reads the
 * chapter files in name order and hands them to lay_out_chapters, where one Layouter takes them in
 * turn. Each chapter is grouped into units, each unit's form or figure becomes a block, and the
 * block goes to a line cursor that opens a new page when room runs out. Forms and figures are
 * cached for the whole document, while the table header and footer start empty in each chapter.
 */
#include "krq/viewzov/layout.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/viewzov/text.hpp"

namespace krq::viewzov {

namespace fs = std::filesystem;
using report::ChapterEntry;
using report::ChapterRecord;

std::string to_string(const Notice& n) {
  std::string s = n.file;
  if (n.line > 0) s += ":" + std::to_string(n.line);
  if (!s.empty()) s += ": ";
  return s + n.text;
}

bool Document::has_serious() const {
  return std::any_of(notices.begin(), notices.end(), [](const Notice& n) { return n.serious(); });
}

namespace {

std::string upper(std::string s) {
  // The cast is needed because toupper is undefined for negative values, which CP932 bytes above
  // 0x7F are where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

bool is_generated_form_name(const std::string& name) {
  const std::string u = upper(name);
  for (const std::string p : {"CHKLST", "SEKLST"}) {
    if (u.size() > p.size() + 4 && u.compare(0, p.size(), p) == 0 &&
        u.compare(u.size() - 4, 4, ".PFM") == 0) {
      // The size test above keeps this length at 1 or more, so all_of never sees an empty run,
      // which it would accept. "chklst12.pfm" has 12 characters, so 12 - 4 - 6 leaves the two
      // digits "12".
      const std::string digits = u.substr(p.size(), u.size() - 4 - p.size());
      if (std::all_of(digits.begin(), digits.end(),
                      [](char c) { return c >= '0' && c <= '9'; })) {
        return true;
      }
    }
  }
  return false;
}

// A form as it prints: its lines, and for a template where each field begins.
struct FormDef {
  enum class Kind { generated, template_form, generic };
  // Generic is the default, so a form that could not be found or read still has a layout, built
  // from its fields alone.
  Kind kind = Kind::generic;
  std::vector<std::string> lines;  // CP932
  struct Slot {
    int line = 0;
    int column = 0;
    int field = 0;
    int columns = 0;  // up to the next fixed text of the line, or to the right edge
  };
  std::vector<Slot> slots;
};

// The "{NN}" marks of a template line: blanked out, their columns noted.
void take_slots(std::string& line, int line_index, std::vector<FormDef::Slot>& slots) {
  const auto chars = split_cp932(line);
  // The slots of all lines of a form share one vector; those from this index on belong to the
  // current line.
  const std::size_t first_slot = slots.size();
  std::vector<int> fixed_columns;  // where a character other than a blank stands
  std::string out;
  int column = 0;
  for (std::size_t i = 0; i < chars.size(); ++i) {
    if (chars[i].bytes == "{" && i + 3 < chars.size() && chars[i + 3].bytes == "}") {
      const std::string_view a = chars[i + 1].bytes, b = chars[i + 2].bytes;
      if (a.size() == 1 && b.size() == 1 && std::isdigit(static_cast<unsigned char>(a[0])) &&
          std::isdigit(static_cast<unsigned char>(b[0]))) {
        slots.push_back({line_index, column, (a[0] - '0') * 10 + (b[0] - '0')});
        // Four blanks replace the four characters of the mark, so the text after it keeps its
        // column. A "{" that does not begin a full mark falls through and stays as fixed text.
        out += "    ";
        column += 4;
        i += 3;
        continue;
      }
    }
    // Markup takes no column, so it is kept but not counted.
    if (chars[i].bytes == "$" && i + 1 < chars.size() &&
        (chars[i + 1].bytes == "U" || chars[i + 1].bytes == "S" || chars[i + 1].bytes == "Z")) {
      out += chars[i].bytes;
      out += chars[i + 1].bytes;
      ++i;
      continue;
    }
    out += chars[i].bytes;
    if (chars[i].bytes != " " && chars[i].bytes != "\x81\x40") fixed_columns.push_back(column);
    column += chars[i].width;
  }
  line = out;
  // A slot ends where the next slot or the next fixed text of its line begins.
  for (std::size_t k = first_slot; k < slots.size(); ++k) {
    // In "AB{01} m {02}" the first slot begins at column 2. The next fixed text is the "m" at 7
    // and the next slot begins at 9, so it gets 7 - 2 = 5 columns. The second slot has nothing
    // after it and runs to the right edge.
    int end = grid_columns;
    for (int c : fixed_columns) {
      // The columns were noted in ascending order, so the first one past the slot is the nearest.
      if (c > slots[k].column) {
        end = std::min(end, c);
        break;
      }
    }
    for (std::size_t m = first_slot; m < slots.size(); ++m) {
      if (slots[m].column > slots[k].column) end = std::min(end, slots[m].column);
    }
    // A slot that begins past the right edge gets 0 columns instead of a negative width.
    slots[k].columns = std::max(end - slots[k].column, 0);
  }
}

// Content ready for a page, either text lines or one figure as is_figure tells. Columns are final
// here, but the line on the page is set only at placing, so one block can be printed on several
// pages.
struct Block {
  std::vector<std::vector<PlacedText>> lines;  // parts of each line (line number unused)
  std::string form;  // the form the lines come from, for the notices
  int source_line = 0;
  bool is_figure = false;
  PlacedFigure figure;  // when is_figure; its lines is the height
  int height() const { return is_figure ? figure.lines : static_cast<int>(lines.size()); }
};

// One directive of a chapter with the field lines that follow it.
struct Unit {
  char code = 0;  // '0', '1', 'R', 'T', 'H', 'F', 'L', 'E'; 'h' and 'f' for the clears
  int line = 0;
  std::string form, figure;
  int count = -1;
  // These point into the entries of the chapter record, which must stay alive and unchanged while
  // its units are in use.
  std::vector<const ChapterEntry*> fields;
  // Decides how a unit breaks the page: a row keeps room for the footer below it, a closing form
  // does not, and a plain unit breaks without footer and header.
  enum class Role { plain, row, closing } role = Role::plain;
};

// Works in two passes: the first folds field lines into the directive before them, the second
// looks ahead from each footer directive to hand out the table roles.
std::vector<Unit> group_units(const ChapterRecord& rec) {
  std::vector<Unit> units;
  for (const ChapterEntry& e : rec.entries) {
    if (e.kind == ChapterEntry::Kind::field) {
      // A field line before the first directive has no unit to belong to and is dropped.
      if (!units.empty()) units.back().fields.push_back(&e);
      continue;
    }
    Unit u;
    u.code = e.code;
    u.line = e.line;
    u.form = e.form;
    u.figure = e.figure;
    u.count = e.count;
    // A header or footer directive without a form name clears the one in force; the lower-case
    // code lets unit() tell the two apart.
    if ((e.code == 'H' || e.code == 'F') && e.form.empty()) u.code = e.code == 'H' ? 'h' : 'f';
    // A "$%1d" code other than 0 and 1 never occurs; an unknown code places nothing.
    units.push_back(std::move(u));
  }
  // In a table block the forms after the footer form are rows, the last one the closing
  // form under the table.
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i].code != 'F') continue;
    // After F, three forms a, b, c and then L make a and b rows and c the closing form. A single
    // form is the closing one at once. Units that neither end the run nor name a form are passed
    // over and stay plain.
    std::vector<std::size_t> forms;
    std::size_t j = i + 1;
    for (; j < units.size(); ++j) {
      const char c = units[j].code;
      if (c == 'h' || c == 'f' || c == 'L' || c == 'T' || c == 'H' || c == 'F') break;
      if ((c == '0' || c == '1') && !units[j].form.empty()) forms.push_back(j);
    }
    for (std::size_t k = 0; k < forms.size(); ++k) {
      units[forms[k]].role = k + 1 == forms.size() ? Unit::Role::closing : Unit::Role::row;
    }
    // The loop's increment lands on the unit that ended the run, which may itself be the footer
    // directive of the next table.
    i = j - 1;
  }
  return units;
}

// Holds the document and the sources by reference, so both must outlive it. Its cursor describes
// the last page of the document, so no one else may add pages while it works.
class Layouter {
 public:
  Layouter(Document& doc, const Sources& sources) : doc_(doc), sources_(sources) {}

  void chapter(const ChapterRecord& rec) {
    file_ = rec.file;
    ChapterInfo info;
    info.file = rec.file;
    info.title = rec.title;
    info.date = rec.date;
    info.date_numbers = platform::c_format("%4d%4d%4d%4d%4d%4d", rec.date.year, rec.date.month,
                                           rec.date.day, rec.date.hour, rec.date.minute,
                                           rec.date.second);
    // Taken before new_page() below adds the page, so the size is the index of the chapter's first
    // page. chapter_ must likewise be set before then, because new_page() stamps it on the page.
    info.first_page = static_cast<int>(doc_.pages.size());
    chapter_ = static_cast<int>(doc_.chapters.size());
    doc_.chapters.push_back(info);
    header_.reset();
    footer_.reset();
    // Every chapter starts on a page of its own, even one without entries, so page_count is at
    // least 1.
    new_page();
    for (const Unit& u : group_units(rec)) unit(u);
    // With 3 pages before the chapter and 7 after it, first_page is 3 and the count is 4.
    doc_.chapters.back().page_count =
        static_cast<int>(doc_.pages.size()) - doc_.chapters.back().first_page;
  }

 private:
  Document& doc_;
  const Sources& sources_;
  std::string file_;
  int chapter_ = 0;
  int cursor_ = 0;           // next free line of the current page
  int repeated_header_ = 0;  // lines of the header repeated atop this page
  std::optional<Block> header_, footer_;
  // Keyed by the name as the chapter writes it. Failed lookups are kept too, so a name is opened,
  // and its trouble noted, once a document.
  std::map<std::string, std::shared_ptr<const FormDef>> forms_;
  std::map<std::string, std::shared_ptr<const report::FigureRecord>> figures_;
  std::set<std::string> figures_missing_;
  std::set<std::string> listed_;
  std::set<std::string> overflowed_;

  void note(Notice::Kind kind, int line, const std::string& name, const std::string& text) {
    // The kind is part of the key, so one name can be listed both as a form without a template and
    // as a missing fixed figure.
    if (kind == Notice::Kind::no_template || kind == Notice::Kind::missing_fixed_figure) {
      // Listed once a name, however often the chapters name it.
      if (!listed_.insert(std::to_string(static_cast<int>(kind)) + name).second) return;
    }
    // The page is the last one at the time of the call; a block is built, and its notices raised,
    // before place() may open another page.
    doc_.notices.push_back({kind, file_, line, name, text,
                            static_cast<int>(doc_.pages.size()) - 1});
  }

  // ---- pages
  void new_page() {
    doc_.pages.push_back(Page{chapter_, {}, {}});
    cursor_ = 0;
    repeated_header_ = 0;
  }
  // Also true when the page holds only the repeated table header. Breaking such a page would give
  // the same page again and gain no room.
  bool fresh() const { return cursor_ <= repeated_header_; }
  int left() const { return grid_lines - cursor_; }

  void put_line(const std::vector<PlacedText>& parts, const Block& from) {
    // This lets a form taller than a page run on. A page opened here carries no footer or header,
    // so break_table_page() checks for room before it calls.
    if (cursor_ >= grid_lines) new_page();
    // Each part is copied, because header and footer blocks are printed again on later pages with
    // other line numbers.
    for (PlacedText t : parts) {
      check_width(t, from);
      t.line = cursor_;
      doc_.pages.back().texts.push_back(std::move(t));
    }
    ++cursor_;
  }

  // A field that does not fit its slot prints over the template's fixed text, and any text
  // past the right edge is cut by the page: both are noted, once a form field a chapter.
  void check_width(const PlacedText& t, const Block& from) {
    const int w = print_text_columns(t.cp932);
    const bool over_slot = t.field >= 0 && w > t.slot_columns;
    const bool over_edge = t.column + w > grid_columns;
    if (!over_slot && !over_edge) return;
    // The file name makes the key hold for one chapter. Parts without a slot share one key a form,
    // so a single notice stands for all its lines that run past the edge.
    const std::string key = file_ + "|" + from.form + "|" + std::to_string(t.field);
    if (!overflowed_.insert(key).second) return;
    const std::string form = platform::to_utf8(from.form);
    const std::string text = platform::to_utf8(t.cp932);
    std::string what;
    // When a text breaks both limits, only the slot is reported.
    if (over_slot) {
      what = "form " + form + " field " + platform::c_format("%02d", t.field) + ": \"" + text +
             "\" takes " + std::to_string(w) + " columns, its slot " +
             std::to_string(t.slot_columns);
    } else {
      what = (form.empty() ? std::string("text") : "form " + form) + ": \"" + text +
             "\" runs past the right edge of the page (column " + std::to_string(t.column + w) +
             " of " + std::to_string(grid_columns) + ")";
    }
    doc_.notices.push_back({Notice::Kind::field_overflow, file_, from.source_line, from.form,
                            what, static_cast<int>(doc_.pages.size()) - 1});
  }

  // Ends the page a table runs off with its footer and starts the next with its header.
  void break_table_page() {
    if (footer_) {
      for (const auto& l : footer_->lines) {
        // A footer that finds too little room is cut short; without this check put_line() would
        // open a page in the middle of the break.
        if (cursor_ >= grid_lines) break;
        put_line(l, *footer_);
      }
    }
    new_page();
    if (header_) {
      for (const auto& l : header_->lines) {
        if (cursor_ >= grid_lines) break;
        put_line(l, *header_);
      }
      // Marks the header lines as not yet content, so fresh() holds until something is placed
      // below them.
      repeated_header_ = cursor_;
    }
  }

  void place(const Block& b, Unit::Role role) {
    const int h = b.height();
    // A form without lines places nothing and causes no page break.
    if (h <= 0) return;
    const bool in_table = role != Unit::Role::plain && (header_ || footer_);
    // With 5 lines left and a footer of 3, a row of 3 needs 6 and breaks the page, while a closing
    // form of 3 still fits.
    const int footer_h = (role == Unit::Role::row && footer_) ? footer_->height() : 0;
    if (h + footer_h > left() && !fresh()) {
      if (in_table) {
        break_table_page();
      } else if (h <= grid_lines || b.is_figure) {
        new_page();
      }
      // A form taller than a page runs on from where it stands.
    }
    // A figure is placed whole at one cursor position and is not split over pages as form lines
    // can be.
    if (b.is_figure) {
      PlacedFigure f = b.figure;
      f.line = cursor_;
      doc_.pages.back().figures.push_back(std::move(f));
      cursor_ += h;
      return;
    }
    for (const auto& l : b.lines) put_line(l, b);
  }

  // ---- forms
  std::shared_ptr<const FormDef> form_def(const std::string& name, int line) {
    if (auto it = forms_.find(name); it != forms_.end()) return it->second;
    auto def = std::make_shared<FormDef>();
    const std::string shown = platform::to_utf8(name);
    // Must stay ahead of both searches, so that a name with a separator or ".." is looked up in
    // neither folder.
    if (!is_plain_file_name(name)) {
      note(Notice::Kind::unsafe_name, line, name,
           "form \"" + shown + "\" is not a plain file name; not opened");
    } else if (auto found = platform::find_nocase(sources_.folder, name)) {
      // A form in the chapter's folder wins over a template of the same name. If it cannot be read
      // the template is not tried, and the layout stays generic.
      if (auto rec = report::read_generated_form_file(*found)) {
        def->kind = FormDef::Kind::generated;
        std::size_t n = rec->lines_cp932.size();
        // The smaller of the two numbers counts: 3 announced with 5 present shows 3, 9 announced
        // shows 5. A negative count shows all lines.
        if (rec->count >= 0 && static_cast<std::size_t>(rec->count) < n) {
          n = static_cast<std::size_t>(rec->count);
        }
        if (rec->count != static_cast<int>(rec->lines_cp932.size())) {
          note(Notice::Kind::bounded, line, name,
               "form " + shown + ": its count disagrees with its lines; " + std::to_string(n) +
                   " lines shown");
        }
        def->lines.assign(rec->lines_cp932.begin(), rec->lines_cp932.begin() + n);
      } else {
        note(Notice::Kind::missing_generated_form, line, name,
             "form " + shown + " cannot be read");
      }
    } else if (auto tpl = sources_.forms_dir.empty()
                              ? std::nullopt
                              : platform::find_nocase(sources_.forms_dir, name)) {
      if (auto rec = report::read_generated_form_file(*tpl)) {
        def->kind = FormDef::Kind::template_form;
        std::size_t n = rec->lines_cp932.size();
        if (rec->count >= 0 && static_cast<std::size_t>(rec->count) < n) {
          n = static_cast<std::size_t>(rec->count);
        }
        def->lines.assign(rec->lines_cp932.begin(), rec->lines_cp932.begin() + n);
        for (std::size_t i = 0; i < def->lines.size(); ++i) {
          // The index passed here is the one form_block() uses to find the slot's line again, so
          // lines may not be added or removed afterwards.
          take_slots(def->lines[i], static_cast<int>(i), def->slots);
        }
      } else {
        const std::string refusal = platform::last_read_refusal();
        note(Notice::Kind::unreadable_template, line, name,
             "form " + shown + " cannot be read" + (refusal.empty() ? "" : ": " + refusal));
      }
    } else if (is_generated_form_name(name)) {
      note(Notice::Kind::missing_generated_form, line, name,
           "generated form " + shown + " is not in the folder");
    } else {
      note(Notice::Kind::no_template, line, name,
           "form " + shown + " has no template: generic layout");
    }
    forms_.emplace(name, def);
    return def;
  }

  Block form_block(const Unit& u) {
    Block b;
    b.form = u.form;
    b.source_line = u.line;
    const auto def = form_def(u.form, u.line);
    switch (def->kind) {
      case FormDef::Kind::generated:
        for (const auto& l : def->lines) b.lines.push_back({PlacedText{0, 0, l}});
        break;
      case FormDef::Kind::template_form: {
        for (const auto& l : def->lines) b.lines.push_back({PlacedText{0, 0, l}});
        // The fixed line is the first part and the field texts follow it. The first field with the
        // slot's number wins, a slot without a field stays blank, a number used by two slots
        // prints in both, and a field without a slot is not shown.
        for (const auto& slot : def->slots) {
          for (const ChapterEntry* f : u.fields) {
            if (f->number == slot.field) {
              b.lines[static_cast<std::size_t>(slot.line)].push_back(PlacedText{
                  0, slot.column, f->text_cp932, TextStyle::normal, slot.field, slot.columns});
              break;
            }
          }
        }
        break;
      }
      case FormDef::Kind::generic:
        // A table row stays one line even without a template: fields "12" and "3.50" become "12
        // 3.50". Empty fields at the start add no gap.
        if (u.role == Unit::Role::row) {
          std::string row;
          for (const ChapterEntry* f : u.fields) {
            if (!row.empty()) row += "  ";
            row += f->text_cp932;
          }
          b.lines.push_back({PlacedText{0, 0, row}});
        } else {
          b.lines.push_back({PlacedText{0, 0, u.form, TextStyle::form_name}});
          for (const ChapterEntry* f : u.fields) {
            b.lines.push_back({PlacedText{0, 0, generic_field_line(f->number, f->text_cp932)}});
          }
        }
        break;
    }
    return b;
  }

  // ---- figures
  std::shared_ptr<const report::FigureRecord> find_figure(const std::string& name) {
    // A null entry means the figure was looked for and could not be had, so it is not searched for
    // again.
    if (auto it = figures_.find(name); it != figures_.end()) return it->second;
    std::shared_ptr<const report::FigureRecord> fig;
    if (is_plain_file_name(name)) {
      auto found = platform::find_nocase(sources_.folder, name);
      if (!found && !sources_.forms_dir.empty()) {
        found = platform::find_nocase(sources_.forms_dir, name);
      }
      if (found) {
        if (auto rec = report::read_figure_file(*found)) {
          fig = std::make_shared<const report::FigureRecord>(std::move(*rec));
        }
      }
    }
    figures_.emplace(name, fig);
    return fig;
  }

  Block figure_block(const std::string& name, bool alone, int line) {
    Block b;
    b.is_figure = true;
    const std::string shown = platform::to_utf8(name);
    if (!is_plain_file_name(name)) {
      note(Notice::Kind::unsafe_name, line, name,
           "figure \"" + shown + "\" is not a plain file name; not opened");
    }
    b.figure.figure = find_figure(name);
    if (b.figure.figure) {
      int h = b.figure.figure->size_second;
      if (h < 1 || h > grid_lines) {
        // A height of 0 becomes 1, since place() would drop a block without height, and one above
        // the page is cut to the page.
        h = std::clamp(h, 1, grid_lines);
        note(Notice::Kind::bounded, line, name,
             "figure " + shown + ": height " + std::to_string(b.figure.figure->size_second) +
                 " lines bounded to " + std::to_string(h));
      }
      b.figure.lines = h;
    } else {
      b.figure.missing_name = name;
      b.figure.lines = placeholder_lines;
      // A name that is not plain already has its notice from above.
      if (is_plain_file_name(name)) {
        if (alone) {
          note(Notice::Kind::missing_figure, line, name, "figure " + shown + " is not in the folder");
        } else {
          note(Notice::Kind::missing_fixed_figure, line, name,
               "fixed figure " + shown + " is not shipped: placeholder");
        }
      }
    }
    return b;
  }

  void unit(const Unit& u) {
    switch (u.code) {
      case '0':
      case '1': {
        // Code 1 asks for the top of a page, and a page that is still fresh already serves, so no
        // blank page is left.
        if (u.code == '1' && !fresh()) new_page();
        if (!u.form.empty()) {
          place(form_block(u), u.role);
          // The figure follows its form as a second block with the same role, so a page break can
          // fall between the two.
          if (!u.figure.empty()) place(figure_block(u.figure, false, u.line), u.role);
        } else if (!u.figure.empty()) {
          // Placed as plain, so a figure on its own breaks the page without repeating the table's
          // footer and header.
          place(figure_block(u.figure, true, u.line), Unit::Role::plain);
        }
        break;
      }
      case 'R':
        // Keeps the next lines together: a count of 6 with 4 lines left opens a new page. It
        // places nothing itself.
        if (u.count > left() && !fresh()) new_page();
        break;
      case 'H':
        // Only stored here; break_table_page() prints it when the table runs off a page.
        header_ = form_block(u);
        break;
      case 'F':
        footer_ = form_block(u);
        break;
      case 'h':
        header_.reset();
        break;
      case 'f':
        footer_.reset();
        break;
      case 'L':
      case 'T':
        header_.reset();
        footer_.reset();
        break;
      default:  // "$E" and codes that place nothing
        break;
    }
  }
};

}  // namespace

bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  // Split into characters first because the second byte of a two-byte CP932 character can equal a
  // backslash (0x5C). A plain byte search would refuse such names.
  for (const auto& c : split_cp932(name)) {
    if (c.bytes == "/" || c.bytes == "\\" || c.bytes == ":") return false;
    if (c.bytes.size() == 1 && static_cast<unsigned char>(c.bytes[0]) < 0x20) return false;
  }
  return true;
}

std::string generic_field_line(int number, std::string_view cp932_text) {
  return platform::c_format("%02d  ", number) + std::string(cp932_text);
}

std::vector<fs::path> chapter_files(const fs::path& folder) {
  std::vector<std::pair<std::string, fs::path>> found;
  std::error_code ec;
  // With the error-code forms nothing is thrown here: a folder that cannot be opened gives an
  // empty list, and an error on the way ends the list with what was found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate code, so an entry that cannot be queried is skipped without ending the loop.
    std::error_code ec2;
    if (!it->is_regular_file(ec2)) continue;
    const std::string name = it->path().filename().string();
    if (name.size() > 4 && upper(name.substr(name.size() - 4)) == ".PDT") {
      // The upper-case name is the sort key, so the chapter order does not depend on the case of
      // the file names.
      found.emplace_back(upper(name), it->path());
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<fs::path> out;
  for (auto& f : found) out.push_back(std::move(f.second));
  return out;
}

Document lay_out_chapters(const std::vector<ChapterRecord>& chapters, const Sources& sources) {
  Document doc;
  Layouter layouter(doc, sources);
  for (const auto& c : chapters) layouter.chapter(c);
  return doc;
}

Document lay_out_folder(const Sources& sources) {
  std::vector<ChapterRecord> chapters;
  std::vector<Notice> unreadable;
  for (const auto& path : chapter_files(sources.folder)) {
    if (auto rec = report::read_chapter_file(path)) {
      chapters.push_back(std::move(*rec));
    } else {
      const std::string name = path.filename().string();
      unreadable.push_back({Notice::Kind::unreadable_chapter, name, 0, name,
                            "chapter " + platform::to_utf8(name) + " cannot be read"});
    }
  }
  Document doc = lay_out_chapters(chapters, sources);
  // Unreadable chapters have no page, so their notices go ahead of those raised during layout.
  doc.notices.insert(doc.notices.begin(), unreadable.begin(), unreadable.end());
  return doc;
}

}  // namespace krq::viewzov
