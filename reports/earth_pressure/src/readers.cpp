/*
 * Reads the report data file into pressure_report_data, strictly in file order and with no tags to
 * find a block by. Each data line goes through Values, which checks that enough values are present
 * before any is taken, and each count passes check_count before rows are allocated. Because
 * position alone gives a value its meaning, the order of the reads is the file format, and
 * swapping two of them would fill the wrong members without an error. Problems are reported
 * through frame::fail with the file's name.
 */
#include "krq/pressure_report/readers.hpp"

#include <climits>
#include <string>

#include "krq/earth_pressure/seismic.hpp"
#include "krq/frame/engine.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/textfile.hpp"

namespace krq::pressure_report {

namespace {

// The blocks read here also stand in other report-data files (the other forces of
// NEIRE.SIK), so an error names the file being read.
std::string file_text(const std::string& name) {
  return "(ERROR)-報告書データファイル(" + name + ")";
}

// One data line that must hold at least the given number of values.
class Values {
 public:
  // Counts the tokens on a copy, so line_ still stands at its first value when reading starts.
  // Values beyond the required number are not rejected.
  Values(frame::TokenFile& in, int count) : line_(in.require_line()) {
    frame::TokenLine probe = line_;
    for (int i = 0; i < count; ++i) {
      if (probe.next_token().empty()) frame::fail(file_text(in.name()) + "の行の値が足りません.");
    }
  }
  double real() { return line_.next_real(); }
  int integer() {
    const long v = line_.next_int();
    // Where long is wider than int, the value is limited rather than wrapped: 3000000000 becomes
    // INT_MAX, which as a count then fails check_count instead of turning into some other number.
    return v > INT_MAX ? INT_MAX : v < INT_MIN ? INT_MIN : static_cast<int>(v);
  }
  value_pair pair() {
    value_pair p;
    p.top = real();
    p.bottom = real();
    return p;
  }

 private:
  frame::TokenLine line_;
};

// Accepts 0 up to and including the bound. Callers convert the count to size_t right afterwards,
// where a -1 would become a huge size, so they rely on fail not returning.
void check_count(const frame::TokenFile& in, int n, int bound, const char* what) {
  if (n < 0 || n > bound) {
    frame::fail(file_text(in.name()) + "の" + what + "の数(" + std::to_string(n) + ")が範囲外です(0～" +
                std::to_string(bound) + ").");
  }
}

}  // namespace

void read_sik_header(frame::TokenFile& in, pressure_report_header& h) {
  h = pressure_report_header{};
  Values a(in, 11);
  // The order of the pointers in this list is the order of the values on the line, as in the loops
  // below. The header takes five lines, of 11, 7, 5, 2 and 4 values.
  for (int* v : {&h.h1, &h.h2, &h.h3, &h.h4, &h.h5, &h.h6, &h.h7, &h.h8, &h.h9, &h.h10, &h.h11}) {
    *v = a.integer();
  }
  Values b(in, 7);
  for (double* v : {&h.r1, &h.r2, &h.r3, &h.r4, &h.r5, &h.r6, &h.r7}) *v = b.real();
  Values c(in, 5);
  for (double* v : {&h.s1, &h.s2, &h.s3, &h.s4, &h.s5}) *v = c.real();
  Values d(in, 2);
  h.t1 = d.real();
  h.t2 = d.integer();
  Values e(in, 4);
  for (double* v : {&h.u1, &h.u2, &h.u3, &h.u4}) *v = e.real();
}

void read_sik_pressure(frame::TokenFile& in, pressure_side_record& rec) {
  rec = pressure_side_record{};
  Values head(in, 7);
  rec.c1 = head.integer();
  rec.c2 = head.integer();
  rec.c3 = head.integer();
  rec.c4 = head.integer();
  rec.c5 = head.integer();
  rec.d1 = head.real();
  rec.d2 = head.real();
  // Only c1 is checked, since it sizes the rows. The indexes c2 to c5 are stored as read, so code
  // that uses them has to test them against the row count first, as first_printed_row does.
  check_count(in, rec.c1, max_side_rows, "土層");
  rec.rows.assign(static_cast<std::size_t>(rec.c1), pressure_side_row{});
  // Each layer takes nine lines with 50 values in all, so a side with 7 layers has 63 lines after
  // its head line. The count given to each Values must match the reads that follow it.
  for (pressure_side_row& r : rec.rows) {
    Values l1(in, 5);
    r.soil_kind = l1.integer();
    r.A = l1.pair();
    r.B = l1.pair();
    Values l2(in, 5);
    r.C = l2.real();
    r.D = l2.pair();
    r.E = l2.pair();
    Values l3(in, 6);
    r.F = l3.pair();
    r.G1 = l3.real();
    r.G2 = l3.real();
    r.G3 = l3.real();
    r.G4 = l3.real();
    Values l4(in, 6);
    r.H1 = l4.real();
    r.H2 = l4.real();
    r.H3 = l4.real();
    r.H4 = l4.real();
    r.J = l4.pair();
    Values l5(in, 6);
    r.K = l5.pair();
    r.L = l5.pair();
    r.M = l5.pair();
    Values l6(in, 8);
    r.N = l6.pair();
    r.P = l6.pair();
    r.Q = l6.pair();
    r.S = l6.pair();
    Values l7(in, 8);
    r.T = l7.pair();
    r.U = l7.pair();
    r.V = l7.pair();
    r.W = l7.pair();
    Values l8(in, 4);
    r.X1 = l8.real();
    r.X2 = l8.real();
    r.X3 = l8.real();
    r.X4 = l8.real();
    Values l9(in, 2);
    r.figure_point_switch = l9.integer();
    r.Y = l9.real();
  }
}

void read_dynamic_water_block(frame::TokenFile& in, dynamic_water_record& rec) {
  rec = dynamic_water_record{};
  Values head(in, 3);
  const int n = head.integer();
  rec.e1 = head.real();
  rec.e2 = head.real();
  check_count(in, n, max_dynamic_water_rows, "動水圧");
  rec.rows.assign(static_cast<std::size_t>(n), dynamic_water_row{});
  for (dynamic_water_row& r : rec.rows) {
    Values l(in, 2);
    r.level = l.real();
    r.pressure = l.real();
  }
}

void read_other_forces_block(frame::TokenFile& in, other_forces_record& rec) {
  rec = other_forces_record{};
  Values head(in, 1);
  const int n = head.integer();
  check_count(in, n, max_other_forces, "その他外力");
  rec.forces.assign(static_cast<std::size_t>(n), other_force{});
  for (other_force& f : rec.forces) {
    Values l(in, 4);
    f.f1 = l.real();
    f.f2 = l.real();
    f.f3 = l.real();
    f.f4 = l.real();
    // The name is the whole line; the engine writes up to 32 bytes, the report keeps 19,
    // cut on a character boundary.
    const frame::TokenLine name = in.require_line();
    f.name = platform::cut_cp932(name.rest(), other_force_name_bytes);
  }
  // The line of sums exists only when there are forces. A block with 3 forces has 1 + 3 * 2 + 1 =
  // 8 lines, while an empty one is the count line alone; reading sums there would swallow the next
  // block's first line.
  if (n > 0) {
    Values sums(in, 2);
    rec.sum1 = sums.real();
    rec.sum2 = sums.real();
  }
}

void read_load_summary_block(frame::TokenFile& in, load_summary_record& rec) {
  rec = load_summary_record{};
  Values head(in, 1);
  const int n = head.integer();
  check_count(in, n, max_load_rows, "荷重");
  rec.rows.assign(static_cast<std::size_t>(n), load_summary_row{});
  for (load_summary_row& r : rec.rows) {
    Values l(in, 8);
    // Eight values fill the four pairs of a row, top before bottom in each.
    for (value_pair& p : r.columns) p = l.pair();
  }
}

pressure_report_data read_doatsu_sik(const std::filesystem::path& folder) {
  frame::TokenFile in;
  const auto path = platform::find_nocase(folder, doatsu_sik_file);
  if (!path || !in.open(*path, doatsu_sik_file)) {
    frame::fail(file_text(doatsu_sik_file) + "がオープンできません.");
  }
  pressure_report_data d;
  read_sik_header(in, d.header);
  const bool two = d.header.two_cases();
  read_sik_pressure(in, d.active[0]);
  read_sik_pressure(in, d.passive[0]);
  // These blocks are in the file only for two cases. Otherwise the second elements and the dynamic
  // water record keep their defaults, and the load blocks follow directly.
  if (two) {
    earth_pressure::read_shindo_block(in, d.seismic_active);
    earth_pressure::read_shindo_block(in, d.seismic_passive);
    read_sik_pressure(in, d.active[1]);
    read_sik_pressure(in, d.passive[1]);
    read_dynamic_water_block(in, d.dynamic_water);
  }
  const int cases = two ? 2 : 1;
  // The load summaries of all cases come before the first block of other forces, so the two loops
  // cannot be merged.
  for (int c = 0; c < cases; ++c) {
    read_load_summary_block(in, d.active_loads[c]);
    read_load_summary_block(in, d.passive_loads[c]);
  }
  for (int c = 0; c < cases; ++c) read_other_forces_block(in, d.other_forces[c]);
  frame::TokenLine extra;
  // Blank lines at the end are accepted, but any remaining value is an error. This catches a count
  // that is too small, which would otherwise leave rows unread without notice.
  while (in.next_data_line(extra)) {
    if (!extra.next_token().empty()) frame::fail(file_text(in.name()) + "の最後に余分なデータがあります.");
  }
  return d;
}

}  // namespace krq::pressure_report
