/*
 * Reads NEIRE.DAT back into one record per case. The file holds the reaction tables of all cases
 * first and then a second block for each case, either virtual seabed depths or a moment diagram.
 * Reading is strictly sequential: each value_line consumes one line, and a missing value ends in
 * the truncated-file error. Levels become depths only when the level_form asks for it.
 */
#include "krq/embedment/neire_dat.hpp"

#include <string>

#include "krq/embedment/writers.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::embedment {

namespace {

// The values of one data line, each of which must be there: a line cut short is as much
// a cut file as a missing line.
class value_line {
 public:
  // Construction already takes the next line from the file, so the order in which value_line
  // objects are declared is the order of lines in the file.
  explicit value_line(frame::TokenFile& file) : file_(file), line_(file.require_line()) {}
  std::string token() {
    std::string t = line_.next_token();
    if (t.empty()) frame::fail(frame::truncated_file_text(file_.name()));
    return t;
  }
  double real() {
    const std::string t = token();
    return line_.real_of(t);
  }
  int integer() {
    const std::string t = token();
    return static_cast<int>(line_.int_of(t));
  }

 private:
  frame::TokenFile& file_;
  frame::TokenLine line_;
};

// Both limits are inclusive.
int checked_count(int count, int low, int room, const std::string& file, const char* what) {
  if (count < low || count > room) {
    frame::fail(platform::c_format("(ERROR)-%sの%sの数(%d)が範囲(%d～%d)を超えています.",
                                   file.c_str(), what, count, low, room));
  }
  return count;
}

double to_form(double level, level_form form) {
  return form == level_form::depth ? frame::depth_below_datum(level) : level;
}

void read_end(value_line& line, load_row& row, int end, level_form form) {
  row.depth[end] = to_form(line.real(), form);
  row.intensity[end] = line.real();
  row.force[end] = line.real();
  row.lever[end] = line.real();
  row.moment[end] = line.real();
}

}  // namespace

// Row lines start after two head lines. A normal row takes three lines, but the first extra one
// goes to table.end and has no bottom line, so n = 3 and m = 2 take 9 + 2 + 3 = 14 lines.
int read_load_table(frame::TokenFile& file, load_table& table, level_form form) {
  table = load_table{};
  value_line head(file);
  const int n = head.integer();
  table.tie = head.real();
  table.support = head.real();
  table.offset = head.real();
  value_line totals(file);
  for (double& t : table.totals) t = totals.real();
  const int m = totals.integer();
  checked_count(n, 0, reader_load_rows, file.name(), "荷重表の行");
  // The room left depends on n, so n has to pass its own check first.
  checked_count(m, 0, reader_load_rows - n, file.name(), "荷重表の追加行");
  table.rows.assign(n, load_row{});
  for (int i = 0; i < n + m; ++i) {
    load_row spare;
    // Extra rows after the end row are read into a throwaway, which keeps the file position right
    // for the next block.
    load_row& row = i < n ? table.rows[i] : (i == n ? table.end : spare);
    value_line h(file);
    row.kind = h.integer();
    row.point_force = h.real();
    row.point_moment = h.real();
    value_line top(file);
    read_end(top, row, 0, form);
    if (i != n) {
      value_line bottom(file);
      read_end(bottom, row, 1, form);
    }
  }
  return 0;
}

// Here the seabed depth comes on the first line, whereas read_fes_loads finds it last on a single
// line.
int read_virtual_seabed_depths(frame::TokenFile& file, virtual_seabed_record& v,
                               level_form form) {
  v = virtual_seabed_record{};
  value_line first(file);
  v.on_level = first.integer();
  v.seabed_depth = to_form(first.real(), form);
  value_line second(file);
  v.upper_depth = to_form(second.real(), form);
  v.lower_depth = to_form(second.real(), form);
  v.active_upper = second.real();
  v.active_lower = second.real();
  v.passive_upper = second.real();
  v.passive_lower = second.real();
  return 0;
}

int read_deflection_moment_block(frame::TokenFile& file, moment_diagram& d, level_form form) {
  d = moment_diagram{};
  value_line head(file);
  d.n = head.integer();
  d.last = head.integer();
  d.spare = head.integer();
  // Two places are kept back for the extra points that follow the n regular ones and are not
  // counted in n.
  checked_count(d.n, 0, reader_diagram_rows - 2, file.name(), "曲げモーメント図の点");
  d.points.assign(static_cast<std::size_t>(d.n) + 2, diagram_point{});
  for (diagram_point& p : d.points) {
    value_line line(file);
    p.depth = to_form(line.real(), form);
    p.shear = line.real();
    p.moment = line.real();
  }
  return 0;
}

std::vector<neire_dat_case> read_neire_dat(const std::filesystem::path& path, int case_count,
                                           bool free_earth_support) {
  frame::TokenFile file;
  if (!file.open(path, neire_dat_name)) {
    frame::fail("(ERROR)-根入れデータファイル(NEIRE.DAT)がオープンできません.");
  }
  std::vector<neire_dat_case> cases(static_cast<std::size_t>(case_count));
  // The two loops cannot be merged, because the second blocks start after the last table.
  // case_count and free_earth_support must match the file, which is not asked for either.
  for (neire_dat_case& c : cases) read_load_table(file, c.reaction);
  for (neire_dat_case& c : cases) {
    if (free_earth_support) {
      read_virtual_seabed_depths(file, c.seabed);
    } else {
      read_deflection_moment_block(file, c.diagram);
    }
  }
  return cases;
}

}  // namespace krq::embedment
