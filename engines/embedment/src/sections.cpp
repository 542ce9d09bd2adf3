/*
 * Turns sheet pile tables, added rows and steel pipe lists into the candidate sections for the
 * trials. build_section_table branches on sheet_pile_kind: kinds 1 and 2 take one whole table file
 * in file order, kind 3 picks numbered rows from the standard and added files and sorts them by
 * section modulus, and kind 4 computes a wall from each pipe. The two readers split text lines
 * into separate lists of numbers and strings, and unusable files or empty choices end in
 * frame::fail.
 */
#include "krq/embedment/sections.hpp"

#include <algorithm>
#include <cmath>

#include "krq/embedment/corrosion.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/grammar.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::embedment {

namespace {

// k counts the numeric fields only, since the quoted names sit in a list of their own. A field
// past the end reads as 0.0, so callers check the field count first where a value is required.
double num(const csv_fields& f, std::size_t k) {
  return k < f.numbers.size() ? platform::parse_real_prefix(f.numbers[k]) : 0.0;
}

// Lines that carry no section: comments and the quoted "L" / "W" heading lines.
bool is_section_line(const std::string& line) {
  if (line.empty() || line[0] == '#') return false;
  if (line.rfind("\"L\"", 0) == 0 || line.rfind("\"W\"", 0) == 0) return false;
  // A line of blanks and tabs is skipped here; otherwise the reader would report it as a row with
  // too few fields.
  return line.find_first_not_of(" \t") != std::string::npos;
}

double stiffness(double e, double i) { return e * 1e6 * i * 1e-8; }

// The positions in this list matter: build_section_table picks single files by index, and
// read_standard_tables joins them in this order.
const auto& table_files = standard_table_files;

std::filesystem::path table_path(const std::filesystem::path& folder, const char* name) {
  return platform::resolve_nocase(folder, name);
}

candidate_section from_table_row(const section_table_row& row, double e) {
  candidate_section c;
  c.number = row.number;
  c.name = row.name;
  c.z0 = row.z;
  std::copy(std::begin(row.loss), std::end(row.loss), std::begin(c.loss));
  c.loss_length = row.loss_length;
  c.i0 = row.i;
  c.z_min = row.z_min;
  c.t_max = row.t_max;
  c.width = row.width;
  c.area = row.area;
  c.ei0 = stiffness(e, row.i);
  c.factor = 1.0;
  c.added = 0;
  return c;
}

void check_candidate_count(std::size_t n) {
  if (n > static_cast<std::size_t>(candidate_slots)) {
    frame::fail(platform::c_format("(ERROR)-候補となる矢板の数(%zu)が上限(%d)を超えています.", n,
                                   candidate_slots));
  }
}

// Wanted numbers matched against rows in the rows' order, each wanted entry once.
template <class Row>
std::vector<Row> pick_wanted(const std::vector<Row>& rows, const std::vector<int>& wanted) {
  // One flag per wanted entry, not per number: asking for 5 twice needs two rows numbered 5, and
  // with only one such row the second entry ends in the error below.
  std::vector<bool> used(wanted.size(), false);
  std::vector<Row> picked;
  for (const auto& row : rows) {
    for (std::size_t k = 0; k < wanted.size(); ++k) {
      if (!used[k] && wanted[k] == row.number) {
        used[k] = true;
        picked.push_back(row);
        // A row fills at most one wanted entry. The outer loop runs over the rows, so wanted 7, 3
        // against rows 3, 7 comes back as 3, 7.
        break;
      }
    }
  }
  for (std::size_t k = 0; k < wanted.size(); ++k) {
    if (!used[k]) {
      frame::fail(platform::c_format("(ERROR)-指定した矢板番号(%d)が矢板データにありません.", wanted[k]));
    }
  }
  return picked;
}

}  // namespace

// Reads a table of any length, one row per section line. The first string of a line is the name;
// the numbers are the section number, the modulus, five loss coefficients and then six more
// properties.
std::vector<section_table_row> read_section_table(const std::filesystem::path& path,
                                                  std::string_view display_name) {
  platform::LineReader in(path);
  if (!in.is_open()) {
    frame::fail(platform::c_format("矢板データファイル(%.*s)がオープンできません.",
                                   static_cast<int>(display_name.size()), display_name.data()));
  }
  std::vector<section_table_row> rows;
  std::string line;
  int line_no = 0;
  csv_fields f;
  while (in.next(line)) {
    // Skipped lines are counted too, so the number in the error message is the line's true
    // position in the file.
    ++line_no;
    if (!is_section_line(line)) continue;
    split_csv(line, f);
    // The highest index read below is 12, so 13 numbers are needed; further fields are ignored.
    if (f.numbers.size() < 13 || f.strings.empty()) {
      frame::fail(platform::c_format("(ERROR)-矢板データファイル(%.*s)の%d行目の項目が足りません.",
                                     static_cast<int>(display_name.size()), display_name.data(),
                                     line_no));
    }
    section_table_row row;
    row.number = static_cast<int>(platform::parse_int_prefix(f.numbers[0]));
    row.name = platform::to_utf8(f.strings[0]);
    row.z = num(f, 1);
    for (int k = 0; k < 5; ++k) row.loss[k] = num(f, 2 + k);
    row.loss_length = num(f, 7);
    row.i = num(f, 8);
    row.z_min = num(f, 9);
    row.t_max = num(f, 10);
    row.width = num(f, 11);
    row.area = num(f, 12);
    rows.push_back(row);
  }
  return rows;
}

// Unlike the standard tables, this file states its row count on the second line. Exactly that many
// lines are read, with no skipping of comments or blank lines, and anything after them is left
// unread.
std::vector<added_section_row> read_added_table(const std::filesystem::path& path) {
  platform::LineReader in(path);
  if (!in.is_open()) frame::fail("追加矢板ファイルがオープンできません.");
  const std::string file_name = "KOUYAITA.APD";
  std::string line;
  csv_fields f;
  if (!in.next(line)) frame::fail(frame::truncated_file_text(file_name));  // tag line
  if (!in.next(line)) frame::fail(frame::truncated_file_text(file_name));  // count line
  split_csv(line, f);
  const long count = platform::parse_int_prefix(f.numbers.empty() ? "" : f.numbers[0]);
  if (count < 0) frame::fail(frame::truncated_file_text(file_name));
  std::vector<added_section_row> rows;
  while (static_cast<long>(rows.size()) < count) {
    if (!in.next(line)) frame::fail(frame::truncated_file_text(file_name));
    split_csv(line, f);
    // A row with too few fields gets the same message as a file that ends early.
    if (f.numbers.size() < 6 || f.strings.empty()) frame::fail(frame::truncated_file_text(file_name));
    added_section_row row;
    row.number = static_cast<int>(platform::parse_int_prefix(f.numbers[0]));
    row.name = platform::to_utf8(f.strings[0]);
    row.i = num(f, 1);
    row.z = num(f, 2);
    row.spare = num(f, 3);
    row.width = num(f, 4);
    row.area = num(f, 5);
    rows.push_back(row);
  }
  return rows;
}

// The joined order is the order in which select_sections returns its picks, since it walks the
// rows and not the wanted numbers.
std::vector<section_table_row> read_standard_tables(const std::filesystem::path& folder) {
  std::vector<section_table_row> all;
  for (const char* file : table_files) {
    auto rows = read_section_table(table_path(folder, file), file);
    all.insert(all.end(), rows.begin(), rows.end());
  }
  return all;
}

std::vector<section_table_row> select_sections(const std::vector<section_table_row>& rows,
                                               const std::vector<int>& wanted) {
  return pick_wanted(rows, wanted);
}

std::vector<added_section_row> select_sections(const std::vector<added_section_row>& rows,
                                               const std::vector<int>& wanted) {
  return pick_wanted(rows, wanted);
}

// Joints 2 and 3 can be given by their number or by the values 180.0 and 247.8. The numbers have a
// tolerance of 1e-4, while those two values must match exactly. An unknown code gives a single
// blank.
std::string pipe_joint_text(double code) {
  if (std::fabs(code - 1.0) < 1e-4) return "(L-T)型[L-65x65x8]";
  if (std::fabs(code - 2.0) < 1e-4 || code == 180.0) return "(P-T)型[φ165.2xt9.0]";
  if (std::fabs(code - 3.0) < 1e-4 || code == 247.8) return "(P-P)型[φ165.2xt11.0]";
  if (std::fabs(code - 4.0) < 1e-4) return "(L-T)型[L-75x75x9]";
  if (std::fabs(code - 5.0) < 1e-4) return "(L-T)型[L-100x75x10]";
  return " ";
}

// The order of the returned table decides the result: run_section_trials takes the first candidate
// that passes, not the best of all.
std::vector<candidate_section> build_section_table(const neire_settings& s, double e,
                                                   const std::filesystem::path& folder) {
  std::vector<candidate_section> table;
  switch (s.sheet_pile_kind) {
    case 1:
    case 2: {
      // Kind 2 has a fixed file. For kind 1 the form picks it: form 1 gives index 1, form 2 gives
      // index 0 and other forms give index 3.
      const char* file = s.sheet_pile_kind == 2 ? table_files[2]
                         : s.u_type_form == 1   ? table_files[1]
                         : s.u_type_form == 2   ? table_files[0]
                                                : table_files[3];
      const auto rows = read_section_table(table_path(folder, file), file);
      check_candidate_count(rows.size());
      if (rows.empty()) {
        frame::fail(platform::c_format("(ERROR)-矢板データファイル(%s)に矢板データがありません.", file));
      }
      for (const auto& row : rows) table.push_back(from_table_row(row, e));
      return table;
    }
    case 3: {
      const std::size_t n = s.standard_numbers.size() + s.added_numbers.size();
      if (n == 0) frame::fail("矢板任意指定－矢板が選択されていません.");
      // The limit covers standard and added picks together, and it is tested before a file is
      // opened.
      check_candidate_count(n);
      std::vector<candidate_section> work;
      if (!s.standard_numbers.empty()) {
        // The temporary holding all standard rows is gone before the loop body runs. This works
        // because select_sections returns copies in a vector of its own, which the loop keeps
        // alive; returning references into its argument would break it.
        for (const auto& row :
             select_sections(read_standard_tables(folder), s.standard_numbers)) {
          work.push_back(from_table_row(row, e));
        }
      }
      if (!s.added_numbers.empty()) {
        const auto rows = read_added_table(platform::resolve_nocase(folder, "KOUYAITA.APD"));
        for (const auto& row : select_sections(rows, s.added_numbers)) {
          // Added rows bring no loss coefficients, minimum modulus or thickness, so those members
          // keep the defaults of candidate_section.
          candidate_section c;
          c.number = row.number;
          c.name = row.name;
          c.i0 = row.i;
          c.z0 = row.z;
          c.pc_value = row.spare;
          c.width = row.width;
          c.area = row.area;
          c.ei0 = stiffness(e, row.i);
          c.factor = 1.0;
          c.added = 1;
          work.push_back(c);
        }
      }
      // Ascending section modulus; an entry goes before the first row of equal or larger
      // modulus, so among equal moduli the later entry comes first.
      for (const auto& c : work) {
        // Moduli arriving as 1000, 800, 1000 end up as 800, then the second 1000, then the first.
        auto at = std::find_if(table.begin(), table.end(),
                               [&](const candidate_section& r) { return r.z0 >= c.z0; });
        table.insert(at, c);
      }
      return table;
    }
    case 4: {
      if (s.pipes.empty()) frame::fail("鋼管矢板指定－鋼管矢板が登録されていません.");
      for (std::size_t k = 0; k < s.pipes.size(); ++k) {
        const steel_pipe_row& row = s.pipes[k];
        candidate_section c;
        // A pipe has no table number, so pipe_row holds its index in s.pipes as the way back to
        // the input row.
        c.number = -1;
        c.name = platform::c_format("φ%6.1lf x t%4.1lf %s", row.diameter, row.thickness,
                                    pipe_joint_text(row.joint).c_str());
        // The bare pipe and the wall are kept apart: pipe_i, pipe_z and pipe_area come from the
        // single pipe, while area, pitch and stiffness come from the wall with its joint.
        const pipe_values one = bare_pipe(row.diameter, row.thickness);
        c.pipe_i = one.i;
        c.pipe_z = one.z;
        c.pipe_area = one.area;
        pipe_values wall;
        pipe_section(row.diameter, row.thickness, 0.0, 0.0, row.joint, true, row.i, row.z, e, wall);
        c.ei0 = wall.ei;
        c.area = wall.area;
        c.pitch = wall.pitch;
        // An inertia or modulus entered by the user replaces the computed one once it exceeds
        // 0.001; smaller values count as not given.
        c.i0 = row.i > 0.001 ? row.i : wall.i;
        c.z0 = row.z > 0.001 ? row.z : wall.z;
        c.width = c.pitch * 10.0;
        c.factor = 1.0;
        c.added = 0;
        c.pipe_row = static_cast<int>(k);
        table.push_back(c);
      }
      return table;
    }
    default:
      frame::fail("指定した番号に該当する矢板・杭データはありません.");
  }
}

}  // namespace krq::embedment
