/*
 * Turns the text data file of the embedment report into one embedment_report_data, and reads the
 * program switches separately. read_neire_sik opens the file and calls the block readers in the
 * order the blocks stand in it; they share one TokenFile, whose position is the only link between
 * them, so calls cannot be reordered or skipped. The header comes first because its case count and
 * method decide how many case blocks follow and of which kind. Blocks are parsed here line by line
 * through Values or handed to the readers of the embedment and pressure_report namespaces. Missing
 * values and counts out of range end in frame::fail.
 */
#include "krq/embedment_report/readers.hpp"

#include <climits>
#include <string>

#include "krq/embedment/neire_dat.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/program_switches.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/pressure_report/readers.hpp"

namespace krq::embedment_report {

namespace {

// Prefix of the error messages here; it ends at the closing bracket, so each caller appends the
// rest of the sentence.
const std::string file_text = std::string("(ERROR)-報告書データファイル(") + neire_sik_file + ")";

// One data line that must hold at least the given number of values.
class Values {
 public:
  // Counts tokens on a copy, so line_ still stands at its first value when reading starts. Only a
  // minimum is enforced: further values on the line are ignored. The count must equal the number
  // of real() and integer() calls that follow, or a short line gets past this check.
  Values(frame::TokenFile& in, int count) : line_(in.require_line()) {
    frame::TokenLine probe = line_;
    for (int i = 0; i < count; ++i) {
      if (probe.next_token().empty()) frame::fail(file_text + "の行の値が足りません.");
    }
  }
  double real() { return line_.next_real(); }
  // Clamps instead of narrowing, so that a huge number cannot wrap into a plausible one. With a
  // 64-bit long, 4294967298 would narrow to 2 and pass as a case count; clamped to INT_MAX it is
  // refused by check_count.
  int integer() {
    const long v = line_.next_int();
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  }

 private:
  frame::TokenLine line_;
};

// Both limits are inclusive.
void check_count(int n, int low, int bound, const char* what) {
  if (n < low || n > bound) {
    frame::fail(file_text + "の" + what + "の数(" + std::to_string(n) + ")が範囲外です(" +
                std::to_string(low) + "～" + std::to_string(bound) + ").");
  }
}

// The order of the pointers is the order of the values on the line, so rearranging a list changes
// which field gets which value.
void reals(Values& v, std::initializer_list<double*> out) {
  for (double* d : out) *d = v.real();
}

}  // namespace

// Five lines of 12, 4, 3, 1 and 2 values. Integers and reals alternate within a line, so the
// assignments must keep this sequence.
void read_embedment_header(frame::TokenFile& in, embedment_report_header& h) {
  h = embedment_report_header{};
  Values a(in, 12);
  h.rounding_rule = a.integer();
  h.structure_type = a.integer();
  h.case_count = a.integer();
  h.method = a.integer();
  h.soil_class = a.integer();
  reals(a, {&h.fes_given[0], &h.fes_given[1], &h.deflection_given[0], &h.deflection_given[1]});
  h.moment_range = a.integer();
  h.corroded_method = a.integer();
  h.virtual_seabed_given = a.integer();
  Values b(in, 4);
  reals(b, {&h.design_seabed_level, &h.ground_level, &h.comparison_level, &h.lwl});
  Values c(in, 3);
  h.h3_1 = c.integer();
  h.h3_2 = c.real();
  h.h3_3 = c.integer();
  Values d(in, 1);
  h.deck_bottom_level = d.real();
  Values e(in, 2);
  h.rowe = e.integer();
  h.tip_given = e.integer();
  // Keeps the count at 1 or 2 before read_neire_sik sizes the case list with it.
  check_count(h.case_count, 1, 2, "ケース");
}

void read_embedment_length(frame::TokenFile& in, embedment_length_record& e) {
  e = embedment_length_record{};
  embedment::balance_side& a = e.active;
  embedment::balance_side& p = e.passive;
  Values l1(in, 2);
  reals(l1, {&e.factor, &e.balance_x});
  for (int k = 0; k < 2; ++k) {
    Values l(in, 3);
    reals(l, {&e.root_depth[k], &e.root_factored[k], &e.root_passive[k]});
  }
  Values l4(in, 4);
  reals(l4, {&a.half_top[0], &a.half_top[1], &p.half_top[0], &p.half_top[1]});
  Values l5(in, 2);
  reals(l5, {&a.row_top, &p.row_top});
  Values l6(in, 4);
  reals(l6, {&a.top_triangle[0], &a.top_triangle[1], &p.top_triangle[0], &p.top_triangle[1]});
  for (embedment::balance_side* side : {&a, &p}) {
    Values l(in, 5);
    for (double& t : side->row_terms) t = l.real();
  }
  Values l9(in, 2);
  reals(l9, {&a.row_top_again, &p.row_top_again});
  // Both sides share this line and the next, all active values before the passive ones.
  Values l10(in, 6);
  for (embedment::balance_side* side : {&a, &p}) {
    for (double& t : side->bottom_triangle) t = l10.real();
  }
  Values l11(in, 8);
  for (embedment::balance_side* side : {&a, &p}) {
    for (double& t : side->cubic) t = l11.real();
  }
  Values l12(in, 4);
  for (double& t : e.balance) t = l12.real();
  Values l13(in, 4);
  reals(l13, {&e.seabed_level, &e.root_top_level, &e.balance_distance, &e.required_embedment});
}

void read_virtual_seabed_block(frame::TokenFile& in, virtual_seabed_data& v) {
  embedment::read_virtual_seabed_depths(in, v, embedment::level_form::level);
}

void read_shear_zero_data(frame::TokenFile& in, shear_zero_data& s) {
  s = shear_zero_data{};
  Values head(in, 2);
  const int n = head.integer();
  s.tie = head.real();
  // Checked before the cast to size_t, where a negative count would become an enormous size. Zero
  // is allowed: no rows are read, but the three closing lines still are.
  check_count(n, 0, embedment::reader_shear_zero_rows, "せん断力０点の行");
  s.rows.assign(static_cast<std::size_t>(n), embedment::shear_zero_row{});
  for (embedment::shear_zero_row& r : s.rows) {
    Values l(in, 4);
    reals(l, {&r.bottom, &r.load, &r.cumulative, &r.shear});
  }
  Values a(in, 4);
  reals(a, {&s.shear_top, &s.p_top, &s.p_top2, &s.slope});
  Values b(in, 3);
  reals(b, {&s.c0, &s.c1, &s.c2});
  Values c(in, 3);
  reals(c, {&s.x, &s.depth, &s.p_zero});
}

void read_moment_table(frame::TokenFile& in, moment_table& m) {
  embedment::read_deflection_moment_block(in, m, embedment::level_form::level);
  // Both positions are limited by m.n, which is known only once the block has been read.
  check_count(m.last, 0, m.n + 1, "曲げモーメントの最大値の位置");
  check_count(m.spare, 0, m.n + 1, "曲げモーメントの第二の位置");
}

void read_deflection_embedment(frame::TokenFile& in, deflection_embedment_data& d) {
  d = deflection_embedment_data{};
  Values head(in, 1);
  const int n = head.integer();
  // The limit is one less than the room for rows because n is the last index, not the number of
  // rows.
  check_count(n, 0, embedment::reader_deflection_rows - 1, "たわみ曲線法の行");
  d.point_count = n;
  // Reads n + 1 lines: a count of 3 gives four entries, 0 to 3, in each vector, and a count of 0
  // still reads one.
  for (int k = 0; k <= n; ++k) {
    Values l(in, 4);
    d.point_depth.push_back(l.real());
    d.angle.push_back(l.real());
    d.point_tie.push_back(l.real());
    d.point_support.push_back(l.real());
  }
  Values e(in, 3);
  reals(e, {&d.seabed_level, &d.zero_level, &d.required_embedment});
}

// The block has a fixed length and holds both cases' values whatever the header's case count is.
void read_section_data(frame::TokenFile& in, section_data& p) {
  p = section_data{};
  Values l1(in, 6);
  p.corrosion_state = l1.integer();
  p.kind_code = l1.integer();
  p.section_flag = l1.integer();
  reals(l1, {&p.required_embedment[0], &p.required_embedment[1], &p.governing_embedment});
  Values l2(in, 6);
  for (auto& c : p.case_embedment) {
    for (double& v : c) v = l2.real();
  }
  Values l3(in, 5);
  for (double& v : p.length_calc) v = l3.real();
  Values l4(in, 5);
  reals(l4, {&p.tip_calc[0], &p.tip_calc[1], &p.tip_calc[2], &p.design_moment[0],
             &p.design_moment[1]});
  // Nine values: two reals, three integers, then four reals.
  Values l5(in, 9);
  reals(l5, {&p.corrosion_rate_1, &p.corrosion_rate_2});
  p.service_life = l5.integer();
  p.face_swapped[0] = l5.integer();
  p.face_swapped[1] = l5.integer();
  reals(l5, {&p.corrosion_t1[0], &p.corrosion_t1[1], &p.corrosion_t2[0], &p.corrosion_t2[1]});
  Values l6(in, 1);
  p.section_number = l6.integer();
  // The name is the whole line, as the writer cut it to its room.
  const frame::TokenLine name = in.require_line();
  // Measured in the file's own bytes, before conversion: a kanji of two bytes in CP932 takes three
  // in UTF-8, so checking afterwards would refuse names that fit.
  if (name.rest().size() > static_cast<std::size_t>(embedment::section_name_bytes)) {
    frame::fail(file_text + "の矢板名が長すぎます(" +
                std::to_string(embedment::section_name_bytes) + "バイトまで).");
  }
  p.section_name = platform::to_utf8(name.rest());
  Values l8(in, 8);
  reals(l8, {&p.pipe_pitch, &p.pipe_i, &p.pipe_z, &p.section_i0, &p.section_z0, &p.section_i,
             &p.section_z, &p.section_z_unrounded});
  Values l9(in, 8);
  reals(l9, {&p.z_ratio[0], &p.z_ratio[1], &p.stress[0], &p.stress[1], &p.allowable_stress[0],
             &p.allowable_stress[1], &p.t_ratio[0], &p.t_ratio[1]});
  Values l10(in, 5);
  for (double& v : p.loss_coefficients) v = l10.real();
  Values l11(in, 3);
  reals(l11, {&p.modulus_e, &p.modulus_mantissa, &p.modulus_exponent});
  for (int c = 0; c < 2; ++c) {
    Values l(in, 4);
    reals(l, {&p.active_moment[c], &p.passive_moment[c], &p.tip_level_check[c],
              &p.safety_factor[c]});
  }
}

void read_rowe_data(frame::TokenFile& in, rowe_data& w) {
  w = rowe_data{};
  Values l1(in, 6);
  reals(l1, {&w.e, &w.i0, &w.i_corroded, &w.omega_factor, &w.height[0], &w.height[1]});
  Values l2(in, 5);
  w.i_choice = l2.integer();
  reals(l2, {&w.rho[0], &w.rho[1], &w.omega[0], &w.omega[1]});
  Values l3(in, 4);
  reals(l3, {&w.tie_factor[0], &w.tie_factor[1], &w.moment_factor[0], &w.moment_factor[1]});
  Values l4(in, 4);
  reals(l4, {&w.moment[0], &w.moment[1], &w.tie[0], &w.tie[1]});
  Values l5(in, 4);
  reals(l5, {&w.moment_in[0], &w.moment_in[1], &w.tie_in[0], &w.tie_in[1]});
  Values l6(in, 6);
  w.ratio_ok[0] = l6.integer();
  w.ratio_ok[1] = l6.integer();
  reals(l6, {&w.rho0[0], &w.rho0[1], &w.omega0[0], &w.omega0[1]});
  // The integer stands between two groups of four reals, hence the split reads.
  Values l7(in, 9);
  reals(l7, {&w.ratio_min[0], &w.ratio_min[1], &w.ratio[0], &w.ratio[1]});
  w.governing = l7.integer();
  reals(l7, {&w.embedment_in[0], &w.embedment_in[1], &w.embedment[0], &w.embedment[1]});
}

// Fixes the level form, so row depths are held as levels; write_moment_figure converts them with
// depth_below_datum before computing moments.
void read_load_table(frame::TokenFile& in, load_table& table) {
  embedment::read_load_table(in, table, embedment::level_form::level);
}

void read_other_forces(frame::TokenFile& in, other_forces_record& record) {
  pressure_report::read_other_forces_block(in, record);
}

// Returns only when the whole file matches the expected layout.
embedment_report_data read_neire_sik(const std::filesystem::path& folder) {
  frame::TokenFile in;
  const auto path = platform::find_nocase(folder, neire_sik_file);
  // The name is matched without regard to case. An absent file and one that cannot be opened give
  // the same message, and path is dereferenced only if found.
  if (!path || !in.open(*path, neire_sik_file)) frame::fail(file_text + "がオープンできません.");
  embedment_report_data d;
  read_embedment_header(in, d.header);
  d.cases.resize(static_cast<std::size_t>(d.header.case_count));
  for (embedment_case& c : d.cases) {
    // The qualified name means the wrapper above, not the function of the same name in
    // krq::embedment that takes the level form as an argument.
    embedment_report::read_load_table(in, c.active);
    embedment_report::read_load_table(in, c.passive);
    read_embedment_length(in, c.length);
    read_other_forces(in, c.forces);
    // The method decides which blocks the file holds for a case. Both branches fill c.moments, but
    // at different places in the sequence; the blocks of the other branch keep their defaults.
    if (d.header.free_earth_support()) {
      read_virtual_seabed_block(in, c.seabed);
      embedment_report::read_load_table(in, c.reaction);
      embedment_report::read_load_table(in, c.shear_loads);
      read_shear_zero_data(in, c.shear_zero);
      embedment_report::read_load_table(in, c.mmax);
      read_other_forces(in, c.forces_above);
      read_moment_table(in, c.moments);
    } else {
      read_deflection_embedment(in, c.deflection);
      read_moment_table(in, c.moments);
      embedment_report::read_load_table(in, c.diagram_loads);
    }
  }
  read_section_data(in, d.section);
  // Read whether or not the header's rowe flag is set.
  read_rowe_data(in, d.rowe);
  frame::TokenLine extra;
  // Lines without a token are tolerated at the end. Any token left over means the blocks and the
  // file are out of step, so the data is refused rather than reported.
  while (in.next_data_line(extra)) {
    if (!extra.next_token().empty()) frame::fail(file_text + "の最後に余分なデータがあります.");
  }
  return d;
}

program_switches read_program_switches(const std::filesystem::path& folder) {
  const frame::ProgramSwitches read = frame::read_program_switches(folder);
  program_switches s;
  // The sense is inverted: user mode gives 0, anything else 1.
  s.user_switch = read.user_mode() ? 0 : 1;
  s.first = read.embedment_target;
  s.second = read.joint_target;
  return s;
}

}  // namespace krq::embedment_report
