/*
 * Writes the calculation records as text blocks for programs that read them back by position. An
 * output_file gathers lines through text_ and puts them on disk in write, while the write_
 * functions each add one block of joined numbers. The values carry no names, so the order of
 * fields and lines is the format itself, and a change here needs the same change in the readers. A
 * block's caption has to come first, because error messages quote the caption set last.
 */
#include "krq/embedment/writers.hpp"

#include <cmath>
#include <initializer_list>
#include <string>

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"

namespace krq::embedment {
namespace {

// An empty value still gets its separator, so the later fields keep their place.
std::string join(std::initializer_list<std::string> values, const char* separator = " ") {
  std::string out;
  bool first = true;
  for (const std::string& v : values) {
    if (!first) out += separator;
    out += v;
    first = false;
  }
  return out;
}

std::string integer(long v) { return platform::c_format("%ld", v); }

}  // namespace

output_file::output_file(std::string name, std::string create_error)
    : name_(std::move(name)), create_error_(std::move(create_error)) {}

// The caption is both written as a line and kept for the messages of real and check_room.
void output_file::caption(std::string_view text) {
  block_ = std::string(text);
  text_.line(text);
}

void output_file::line(std::string_view text) { text_.line(text); }

// Prints six decimals, so 0.0000001 comes out as 0.000000. NaN and infinity stop the run here,
// since "%f" would print them as words that a reader of numbers cannot use.
std::string output_file::real(double value) const {
  if (!std::isfinite(value)) {
    frame::fail(platform::c_format("(ERROR)-%sの書き出しで数値にならない値がありました.\n%s",
                                   name_.c_str(), block_.c_str()));
  }
  return platform::c_format("%f", value);
}

// For members that hold a depth. Members that already hold a level, such as design_seabed_level,
// go through real instead; sending them here would convert them a second time.
std::string output_file::level(double depth) const {
  return real(frame::depth_below_datum(depth));
}

// room is the number of rows the reader can hold. A count equal to it passes, and one more stops
// the run before the block's rows are written.
void output_file::check_room(int count, int room) const {
  if (count > room) {
    frame::fail(platform::c_format("(ERROR)-%sの行数(%d)が上限(%d)を超えています.\n%s",
                                   name_.c_str(), count, room, block_.c_str()));
  }
}

// The message was fixed at construction, so it does not depend on the path passed here.
void output_file::write(const std::filesystem::path& path) const {
  if (!text_.write(path)) frame::fail(create_error_);
}

// Index 0 is the normal case and any other index the seismic one. The two blanks bring the first
// name to the six CP932 bytes of the second.
const char* case_name(int c) { return c == 0 ? "常  時" : "地震時"; }

std::string case_caption(std::string_view base, int c) {
  return std::string(base) + "[" + case_name(c) + "]";
}

// Five lines without a caption. A value that fails here is therefore reported with the caption set
// before, if there was one.
void write_sik_header(output_file& out, const neire_settings& s) {
  out.line(join({integer(s.rounding_rule), integer(s.structure_type), integer(s.case_count),
                 integer(s.method), integer(s.safety_class), out.real(s.fes_safety[0]),
                 out.real(s.fes_safety[1]), out.real(s.deflection_safety[0]),
                 out.real(s.deflection_safety[1]), integer(s.moment_range),
                 integer(s.corroded_section_method), integer(s.virtual_seabed_choice)}));
  out.line(join({out.real(s.design_seabed_level), out.real(s.ground_top_level),
                 out.real(s.spare_reference_level), out.real(s.lwl)}));
  out.line(join({integer(s.protection_switch), out.real(s.protection_efficiency),
                 integer(s.protection_years)}));
  out.line(out.real(s.deck_bottom_level));
  out.line(join({integer(s.rowe), integer(s.tip_given)}));
}

// Each force takes two lines, its numbers and then its name, so blanks inside a name cannot shift
// the numeric fields.
void write_other_forces(output_file& out, const other_force_table& table,
                        std::string_view caption) {
  out.caption(caption);
  out.check_room(table.count(), reader_other_forces);
  out.line(integer(table.count()));
  for (const other_force& f : table.forces) {
    out.line(join({out.level(f.depth), out.real(f.values[0]), out.real(f.values[1]),
                   out.real(f.values[2])}));
    // The reader keeps 19 bytes of a name.
    out.line(platform::cut_utf8_to_cp932_bytes(f.name, other_force_name_bytes));
  }
  // The sums follow only when there is at least one force, so a reader has to decide by the count.
  // Three forces give the count, six lines and the sums; none gives the count 0 alone.
  if (table.count() > 0) out.line(join({out.real(table.moment_sum), out.real(table.force_sum)}));
}

// extra_rows is the number of slots written after the n real rows. With 0 of them table.end is not
// written at all.
void write_load_table(output_file& out, const load_table& table, int extra_rows,
                      std::string_view caption) {
  out.caption(caption);
  const int n = table.count();
  // The slots count against the reader's limit too: 5 rows and 1 extra need room for 6. They take
  // 5 * 3 + 2 = 17 lines, as the slot after the last row has no bottom line.
  out.check_room(n + extra_rows, reader_load_rows);
  out.line(join({integer(n), out.real(table.tie), out.real(table.support),
                 out.real(table.offset)}));
  out.line(join({out.real(table.totals[0]), out.real(table.totals[1]),
                 out.real(table.totals[2]), out.real(table.totals[3]),
                 out.real(table.totals[4]), integer(extra_rows)}));
  // Value-initialised, so the members without a default of their own are zero in the further extra
  // rows.
  const load_row empty{};
  for (int i = 0; i < n + extra_rows; ++i) {
    // The slot after the last row carries the tie (and in the maximum-moment table the
    // maximum moment); further extra rows are empty.
    const load_row& r = i < n ? table.rows[i] : (i == n ? table.end : empty);
    out.line(join({integer(r.kind), out.real(r.point_force), out.real(r.point_moment)}));
    out.line(join({out.level(r.depth[0]), out.real(r.intensity[0]), out.real(r.force[0]),
                   out.real(r.lever[0]), out.real(r.moment[0])}));
    // Only the slot after the last row stops at its top; its readers take a bottom line
    // for every other row, further extra rows included.
    if (i != n) {
      out.line(join({out.level(r.depth[1]), out.real(r.intensity[1]), out.real(r.force[1]),
                     out.real(r.lever[1]), out.real(r.moment[1])}));
    }
  }
}

void write_moment_diagram(output_file& out, const moment_diagram& diagram,
                          std::string_view caption) {
  out.caption(caption);
  // Two points follow the n diagram points. In the deflection method they are the maximum moment
  // and the point below it where the moment is zero.
  const int lines = diagram.n + 2;
  out.check_room(lines, reader_diagram_rows);
  // Keeps the index in the loop below inside points, since n is stored separately from the
  // vector's size.
  if (static_cast<int>(diagram.points.size()) < lines) {
    frame::fail(platform::c_format("(ERROR)-%sの曲げモーメントデータが不足しています.",
                                   out.name().c_str()));
  }
  // States n although n + 2 lines follow, and its fields are two blanks apart. With n = 6 a reader
  // finds eight point lines.
  out.line(join({integer(diagram.n), integer(diagram.last), integer(diagram.spare)}, "  "));
  for (int k = 0; k < lines; ++k) {
    const diagram_point& p = diagram.points[k];
    out.line(join({out.level(p.depth), out.real(p.shear), out.real(p.moment)}));
  }
}

// Writes the balance calculation with the active side before the passive side. Where both sides
// share a line, all active values come first and then the passive ones.
void write_fes_embedment(output_file& out, const fes_embedment_record& e,
                         std::string_view caption) {
  out.caption(caption);
  const balance_side& a = e.active;
  const balance_side& p = e.passive;
  auto r = [&out](double v) { return out.real(v); };
  out.line(join({r(e.factor), r(e.balance_x)}));
  out.line(join({out.level(e.root_depth[0]), r(e.root_factored[0]), r(e.root_passive[0])}));
  out.line(join({out.level(e.root_depth[1]), r(e.root_factored[1]), r(e.root_passive[1])}));
  out.line(join({r(a.half_top[0]), r(a.half_top[1]), r(p.half_top[0]), r(p.half_top[1])}));
  out.line(join({r(a.row_top), r(p.row_top)}));
  out.line(join({r(a.top_triangle[0]), r(a.top_triangle[1]), r(p.top_triangle[0]),
                 r(p.top_triangle[1])}));
  // Here each side has a line of its own, active first, unlike the shared lines before and after.
  for (const balance_side* side : {&a, &p}) {
    out.line(join({r(side->row_terms[0]), r(side->row_terms[1]), r(side->row_terms[2]),
                   r(side->row_terms[3]), r(side->row_terms[4])}));
  }
  out.line(join({r(a.row_top_again), r(p.row_top_again)}));
  out.line(join({r(a.bottom_triangle[0]), r(a.bottom_triangle[1]), r(a.bottom_triangle[2]),
                 r(p.bottom_triangle[0]), r(p.bottom_triangle[1]), r(p.bottom_triangle[2])}));
  out.line(join({r(a.cubic[0]), r(a.cubic[1]), r(a.cubic[2]), r(a.cubic[3]), r(p.cubic[0]),
                 r(p.cubic[1]), r(p.cubic[2]), r(p.cubic[3])}));
  out.line(join({r(e.balance[0]), r(e.balance[1]), r(e.balance[2]), r(e.balance[3])}));
  // The first two values are already levels and so are not converted.
  out.line(join({r(e.seabed_level), r(e.root_top_level), r(e.balance_distance),
                 r(e.required_embedment)}));
}

// The record holds n + 1 points, and the one at index n is the interpolated zero of the slope, not
// one of the regular steps.
void write_deflection_record(output_file& out, const deflection_record& d,
                             std::string_view caption) {
  out.caption(caption);
  const int n = d.point_count;
  out.check_room(n + 1, reader_deflection_rows);
  // point_count is kept apart from the four vectors, so each is tested for index n before the loop
  // reads it.
  if (static_cast<int>(d.point_depth.size()) < n + 1 ||
      static_cast<int>(d.angle.size()) < n + 1 || static_cast<int>(d.point_tie.size()) < n + 1 ||
      static_cast<int>(d.point_support.size()) < n + 1) {
    frame::fail(platform::c_format("(ERROR)-%sのたわみ角データが不足しています.",
                                   out.name().c_str()));
  }
  // Gives n, one less than the number of point lines that follow: n = 4 is followed by five.
  out.line(integer(n));
  for (int k = 0; k <= n; ++k) {
    out.line(join({out.level(d.point_depth[k]), out.real(d.angle[k]), out.real(d.point_tie[k]),
                   out.real(d.point_support[k])}));
  }
  out.line(join({out.real(d.seabed_level), out.real(d.zero_level),
                 out.real(d.required_embedment)}));
}

void write_virtual_seabed(output_file& out, const virtual_seabed_record& v,
                          std::string_view caption) {
  out.caption(caption);
  // on_level is written as an integer switch, and the depth beside it is converted to a level.
  out.line(join({integer(v.on_level), out.level(v.seabed_depth)}));
  out.line(join({out.level(v.upper_depth), out.level(v.lower_depth), out.real(v.active_upper),
                 out.real(v.active_lower), out.real(v.passive_upper),
                 out.real(v.passive_lower)}));
}

// Writes the rows summed on the way down to the zero of the shear, then three closing lines that
// do not depend on the row count.
void write_shear_zero(output_file& out, const shear_zero_record& s, std::string_view caption) {
  out.caption(caption);
  out.check_room(s.count(), reader_shear_zero_rows);
  out.line(join({integer(s.count()), out.real(s.tie)}));
  for (const shear_zero_row& r : s.rows) {
    out.line(join({out.level(r.bottom), out.real(r.load), out.real(r.cumulative),
                   out.real(r.shear)}));
  }
  out.line(join({out.real(s.shear_top), out.real(s.p_top), out.real(s.p_top2),
                 out.real(s.slope)}));
  out.line(join({out.real(s.c0), out.real(s.c1), out.real(s.c2)}));
  // x goes out as it is, while depth is converted to a level.
  out.line(join({out.real(s.x), out.level(s.depth), out.real(s.p_zero)}));
}

// Both load cases are written even when only one was calculated, so the second entries then show
// whatever the record held.
void write_rowe_record(output_file& out, const rowe_record& w, std::string_view caption) {
  out.caption(caption);
  auto r = [&out](double v) { return out.real(v); };
  out.line(join({r(w.e), r(w.i0), r(w.i_corroded), r(w.omega_factor), r(w.height[0]),
                 r(w.height[1])}));
  out.line(join({integer(w.i_choice), r(w.rho[0]), r(w.rho[1]), r(w.omega[0]), r(w.omega[1])}));
  // The tie factors come before the moment factors here, but in the next two lines the moments
  // come before the tie forces.
  out.line(join({r(w.tie_factor[0]), r(w.tie_factor[1]), r(w.moment_factor[0]),
                 r(w.moment_factor[1])}));
  out.line(join({r(w.moment[0]), r(w.moment[1]), r(w.tie[0]), r(w.tie[1])}));
  out.line(join({r(w.moment_in[0]), r(w.moment_in[1]), r(w.tie_in[0]), r(w.tie_in[1])}));
  // rho0 and omega0 belong to the uncorroded section and give the minimum embedment ratio, unlike
  // the rho and omega written above.
  out.line(join({integer(w.ratio_ok[0]), integer(w.ratio_ok[1]), r(w.rho0[0]), r(w.rho0[1]),
                 r(w.omega0[0]), r(w.omega0[1])}));
  // embedment_in is the embedment before Rowe's check, and embedment is the value after it, raised
  // where the ratio fell short.
  out.line(join({r(w.ratio_min[0]), r(w.ratio_min[1]), r(w.ratio[0]), r(w.ratio[1]),
                 integer(w.governing), r(w.embedment_in[0]), r(w.embedment_in[1]),
                 r(w.embedment[0]), r(w.embedment[1])}));
}

// Writes the whole state of the section choice in a fixed number of lines, with both load cases
// throughout. The moduli and stresses are those of the candidate that the trials handled last.
void write_section_decision(output_file& out, const section_decision& d,
                            std::string_view caption) {
  out.caption(caption);
  auto r = [&out](double v) { return out.real(v); };
  out.line(join({integer(d.corrosion_state), integer(d.kind_code), integer(d.section_flag),
                 r(d.required_embedment[0]), r(d.required_embedment[1]),
                 r(d.governing_embedment)}));
  // Three embedment values for the first load case, then three for the second.
  out.line(join({r(d.case_embedment[0][0]), r(d.case_embedment[0][1]),
                 r(d.case_embedment[0][2]), r(d.case_embedment[1][0]),
                 r(d.case_embedment[1][1]), r(d.case_embedment[1][2])}));
  out.line(join({r(d.length_calc[0]), r(d.length_calc[1]), r(d.length_calc[2]),
                 r(d.length_calc[3]), r(d.length_calc[4])}));
  out.line(join({r(d.tip_calc[0]), r(d.tip_calc[1]), r(d.tip_calc[2]), r(d.design_moment[0]),
                 r(d.design_moment[1])}));
  out.line(join({r(d.corrosion_rate_1), r(d.corrosion_rate_2), integer(d.service_life),
                 integer(d.face_swapped[0]), integer(d.face_swapped[1]), r(d.corrosion_t1[0]),
                 r(d.corrosion_t1[1]), r(d.corrosion_t2[0]), r(d.corrosion_t2[1])}));
  out.line(integer(d.section_number));
  // The name stands on a line of its own because it can contain blanks, as the pipe names do. The
  // cut counts CP932 bytes and not characters, so a Japanese name holds fewer characters than the
  // limit.
  out.line(platform::cut_utf8_to_cp932_bytes(d.section_name, section_name_bytes));
  // The unrounded modulus comes last, next to the rounded one that stress_check divides by.
  out.line(join({r(d.pipe_pitch), r(d.pipe_i), r(d.pipe_z), r(d.section_i0), r(d.section_z0),
                 r(d.section_i), r(d.section_z), r(d.section_z_unrounded)}));
  out.line(join({r(d.z_ratio[0]), r(d.z_ratio[1]), r(d.stress[0]), r(d.stress[1]),
                 r(d.allowable_stress[0]), r(d.allowable_stress[1]), r(d.t_ratio[0]),
                 r(d.t_ratio[1])}));
  out.line(join({r(d.loss_coefficients[0]), r(d.loss_coefficients[1]),
                 r(d.loss_coefficients[2]), r(d.loss_coefficients[3]),
                 r(d.loss_coefficients[4])}));
  out.line(join({r(d.modulus_e), r(d.modulus_mantissa), r(d.modulus_exponent)}));
  // One line per load case, in the order normal and then seismic, with no regard to case_count.
  for (int c = 0; c < 2; ++c) {
    out.line(join({r(d.active_moment[c]), r(d.passive_moment[c]), r(d.tip_level_check[c]),
                   r(d.safety_factor[c])}));
  }
}

}  // namespace krq::embedment
