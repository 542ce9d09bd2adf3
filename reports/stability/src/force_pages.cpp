/*
 * Fills the printed forms of a stability report from results computed beforehand: pressures,
 * water, weights, external forces, their sums, the sliding and overturning checks, and pile loads.
 * A section function selects a form, prints the heading number and then writes values into
 * numbered fields, which start again at 0 with another form. The number comes from the shared
 * ReportState and moves on even when a section has nothing to list, so the order of the calls sets
 * the numbering. Tables with a header and footer form keep both until their totals are written.
 */
#include "krq/revetment_report/force_pages.hpp"

#include <cmath>
#include <cstddef>
#include <string>

#include "krq/frame/numeric.hpp"
#include "krq/report/format.hpp"

namespace krq::revetment_report {

namespace {

// Five and six characters, each two columns wide in CP932, so the dashes fill the 10 and 12
// columns of "%10.3lf" and "%12.3lf".
constexpr const char* dash10 = "─────";
constexpr const char* dash12 = "──────";

// The section's heading number, then the next section's.
void section_number(Chapter& out, ReportState& s) {
  out.heading_number(s.section);
  ++s.section;
}

// Selects just the closing form. The totals are written after this call and before clear_table,
// while the table is still open.
void close_table(Chapter& out, const char* closing) {
  out.next_form(closing);
}

void clear_table(Chapter& out) {
  out.clear_header_footer();
  out.table_end();
}

// A triangle of the pressure diagram without intensity carries no force and is not listed.
bool prints(const std::array<double, 12>& p) { return p[0] > 0.0; }

// The weights of the deck and its buoyancy share one table; only the forms differ.
struct WeightForms {
  // The callers initialise these by position, so a change of order here must be made in both brace
  // lists too.
  const char* head;
  const char* header;
  const char* footer;
  const char* row;
  const char* closing;
};

void weight_table(Chapter& out, ReportState& s, const sik::Weights& w, const WeightForms& f) {
  // Two lines per weight plus a fixed 9, given before the table begins: 4 weights ask for 4 * 2 +
  // 9 = 17.
  out.row_count(static_cast<int>(w.rows.size()) * 2 + 9);
  out.table_begin();
  out.next_form(f.head);
  section_number(out, s);
  out.header_form(f.header);
  out.footer_form(f.footer);
  int n = 0;
  for (const auto& r : w.rows) {
    out.next_form(f.row);
    out.field(0, "%4d", ++n);
    // Shape 1 takes the factor one half in front of its product; for other shapes the field is not
    // written.
    if (r.shape == 1) out.field_text(1, "1/2x");
    // The x is literal text behind the value. The factors are printed as stored and nothing is
    // multiplied here.
    out.field(2, "%6.3lfx", r.j[0]);
    out.field(3, "%6.3lfx", r.j[1]);
    out.field(4, "%6.3lfx", r.j[2]);
    out.field(5, "%8.3lfx", r.j[3]);
    out.field(6, "%8.3lfx", r.j[4]);
    out.field(7, "%10.3lfx", r.j[5]);
  }
  close_table(out, f.closing);
  // This table takes sums 0 and 2; the horizontal weight table takes 1 and 3 from the same
  // structure.
  out.field(0, "%8.3lf", w.sums[0]);
  out.field(1, "%10.3lf", w.sums[2]);
  clear_table(out);
}

// The argument is already CP932, so the padded text goes out wrapped in Cp932Text and not as a
// plain string.
void centred(Chapter& out, int field, const std::string& cp932, int width) {
  const std::string text = center_in_field(cp932, width);
  out.field(field, "%s", report::Cp932Text{text});
}

}  // namespace

void write_pressure_resultant_section(Chapter& out, ReportState& s, const sik::Resultants& r) {
  out.new_page("PG_DATS.PFM");
  section_number(out, s);
  out.table_begin();
  out.next_form("PG_DAT1.PFM");
  out.header_form("PG_DATHD.PFM");
  out.footer_form("PG_DATFT.PFM");
  int n = 0;
  for (const auto& p : r.rows) {
    // Skipped triangles take no number: intensities 5, 0 and 3 print as rows 1 and 2. The
    // horizontal and vertical tables use the same test, so with the same resultants a triangle has
    // the same number in all three.
    if (!prints(p)) continue;
    out.next_form("PG_DAT2.PFM");
    out.field(0, "%4d", ++n);
    out.field_text(1, " 1/2x");
    out.field(2, "   x%9.3lf", p[0]);
    out.field(3, "   x%9.3lf", p[1]);
    out.field(4, "%9.3lf", p[2]);
  }
  close_table(out, "PG_DAT3.PFM");
  clear_table(out);
}

void write_pressure_horizontal_section(Chapter& out, ReportState& s, const sik::Resultants& r) {
  out.table_begin();
  out.new_page("PG_HDAT1.PFM");
  section_number(out, s);
  out.header_form("PG_HDATH.PFM");
  out.footer_form("PG_HDATF.PFM");
  int n = 0;
  for (const auto& p : r.rows) {
    if (!prints(p)) continue;
    out.next_form("PG_HDAT2.PFM");
    out.field(0, "%4d", ++n);
    out.field(1, "%10.3lf", p[4]);
    out.field(4, "%12.3lf", p[5]);
    out.field(5, "%12.3lf", p[6]);
  }
  close_table(out, "PG_HDAT3.PFM");
  // The totals come from the resultants and are not added up from the listed rows.
  out.field(0, "%10.3lf", r.sums[0]);
  out.field(1, "%12.3lf", r.sums[1]);
  clear_table(out);
}

void write_pressure_vertical_section(Chapter& out, ReportState& s, const sik::Resultants& r) {
  out.table_begin();
  out.new_page("PG_VDAT1.PFM");
  section_number(out, s);
  out.header_form("PG_VDATH.PFM");
  out.footer_form("PG_VDATF.PFM");
  int n = 0;
  for (const auto& p : r.rows) {
    if (!prints(p)) continue;
    out.next_form("PG_VDAT2.PFM");
    out.field(0, "%4d", ++n);
    out.field(1, "%10.3lf", p[2]);
    // The columns do not follow the storage order, so the indices must be kept as they are when a
    // column is added.
    out.field(2, "%10.3lf", p[11]);
    out.field(3, "%10.3lf", p[8]);
    out.field(4, "%12.3lf", p[9]);
    out.field(5, "%12.3lf", p[10]);
  }
  close_table(out, "PG_VDAT3.PFM");
  out.field(0, "%10.3lf", r.sums[2]);
  out.field(1, "%12.3lf", r.sums[3]);
  clear_table(out);
}

void write_residual_water_section(Chapter& out, ReportState& s, const sik::ResidualWater& w) {
  // Without segments a separate form stands in for the whole section, but it still carries a
  // heading number.
  if (w.segments.empty()) {
    out.next_form("PG_ZSUIN.PFM");
    section_number(out, s);
    return;
  }
  out.row_count(static_cast<int>(w.segments.size()) * 2 + 19);
  out.next_form("PG_ZSUI.PFM");
  section_number(out, s);
  out.next_form("PG_ZSUI1.PFM");
  int n = 0;
  for (const auto& g : w.segments) {
    out.next_form("PG_ZSUI2.PFM");
    out.field(0, "%4d", ++n);
    // The first segment is the triangle from the R.W.L. down, the second the rectangle.
    if (n == 1) out.field_text(1, "1/2x");
    out.field(2, "%7.3lfx", g[0]);
    out.field(3, "%7.3lfx", g[1]);
    // The unit weight comes from the header and is the same for every segment.
    out.field(4, "%6.2lf", s.header.gamma_w);
    out.field(5, "%10.3lf", g[2]);
    out.field(6, "%6.3lf", g[3]);
    out.field(7, "%12.3lf", g[4]);
  }
  out.next_form("PG_ZSUI3.PFM");
  out.field(0, "%10.3lf", w.sums[0]);
  out.field(1, "%12.3lf", w.sums[1]);
}

void write_dynamic_water_section(Chapter& out, ReportState& s, const sik::DynamicWater& d,
                                 double level) {
  const auto& h = s.header;
  if (d.flag == 0) {
    out.next_form("PG_DSUIN.PFM");
    section_number(out, s);
    return;
  }
  out.next_form("PG_DSUI.PFM", "PG_DSUI.PZK");
  section_number(out, s);
  // This choice settles which form is current. The fields after the branch are written to either
  // one, so both forms have to provide them.
  if (d.second != 0) {
    // The L.W.L. above the reference level: the water above the ground is taken off.
    out.next_form("PG_DSUI2.PFM", "PG_DSUI2.PZK");
    out.field(7, "%6.2lf", h.lwl - h.reference);
    out.field(8, "%8.3lf", d.b[3]);
    out.field(9, "%8.3lf", d.b[0]);
    out.field(10, "%8.3lf", d.b[1]);
    // Heights are measured from the level passed in: with c = 1.5, level = -3.0 and b[1] = 0.8 the
    // two fields show 4.500 and 5.300.
    out.field(11, "%8.3lf", d.c - level);
    out.field(12, "%8.3lf", d.c - level + d.b[1]);
    out.field(14, "%8.3lf", d.a[0] - d.b[0]);
  } else {
    out.next_form("PG_DSUI1.PFM", "PG_DSUI1.PZK");
  }
  out.field(99, "%7.2lf", level);
  out.field(0, "%6.2lf", h.kh);
  out.field(1, "%6.2lf", h.gamma_w);
  // Differences of levels print as depths: an L.W.L. of 0.50 and a base of -4.00 give 4.50.
  out.field(2, "%6.2lf", h.lwl - h.base);
  out.field(3, "%6.2lf", h.lwl - level);
  out.field(4, "%8.3lf", d.a[3]);
  out.field(5, "%8.3lf", d.a[0]);
  out.field(6, "%8.3lf", d.a[1]);
  // b[2] is subtracted with both forms, so it must hold a value even when second is 0.
  out.field(13, "%8.3lf", d.a[2] - d.b[2]);
}

void write_weight_vertical_section(Chapter& out, ReportState& s, const sik::Weights& w) {
  weight_table(out, s, w,
               {"PG_VTNA1.PFM", "PG_VTNAH.PFM", "PG_VTNAF.PFM", "PG_VTNA2.PFM", "PG_VTNA3.PFM"});
}

void write_weight_horizontal_section(Chapter& out, ReportState& s, const sik::Weights& w) {
  // Has its own loop because the columns differ from weight_table: the stored weight, the common
  // coefficient kh, then the stored results.
  out.row_count(static_cast<int>(w.rows.size()) * 2 + 9);
  out.table_begin();
  out.next_form("PG_HTNA1.PFM");
  section_number(out, s);
  out.header_form("PG_HTNAH.PFM");
  out.footer_form("PG_HTNAF.PFM");
  int n = 0;
  for (const auto& r : w.rows) {
    out.next_form("PG_HTNA2.PFM");
    out.field(0, "%4d", ++n);
    out.field(1, "%8.3lf", r.j[3]);
    out.field(2, "%8.3lf", w.kh);
    out.field(3, "%10.3lf", r.j[6]);
    out.field(4, "%8.3lf", r.j[7]);
    out.field(5, "%12.3lf", r.j[8]);
  }
  close_table(out, "PG_HTNA3.PFM");
  out.field(0, "%10.3lf", w.sums[1]);
  out.field(1, "%12.3lf", w.sums[3]);
  clear_table(out);
}

void write_buoyancy_section(Chapter& out, ReportState& s, const sik::Weights& w) {
  // weight_table has no case for an empty list and would print a table without rows, so the empty
  // case is handled first.
  if (w.rows.empty()) {
    out.next_form("PG_VFRKN.PFM");
    section_number(out, s);
    return;
  }
  weight_table(out, s, w,
               {"PG_VFRK1.PFM", "PG_VFRKH.PFM", "PG_VFRKF.PFM", "PG_VFRK2.PFM", "PG_VFRK3.PFM"});
}

// From k = levels upwards every force is listed. Below that, a force must lie above level k by at
// least 0.00001: with y[k] = 2.0, a force at 2.0 is left out and one at 2.5 is listed. k indexes y
// here, so it must not be negative.
bool lists_force(const ReportState& s, const sik::Force& f, int k) {
  if (k >= s.header.levels) return true;
  return f.v[3] - s.header.y[static_cast<std::size_t>(k)] >= 0.00001;
}

// Returns 1 when the list is empty and the section is finished, or 0 when the caller still has to
// write the parts. Both counts are reset before the early return, so they are defined in either
// case.
int write_external_force_head(Chapter& out, ReportState& s, const sik::Forces& f, int list, int k,
                              int& h_count, int& v_count) {
  (void)k;
  const auto& forces = f.lists[static_cast<std::size_t>(list)];
  h_count = 0;
  v_count = 0;
  if (forces.empty()) {
    out.next_form("PG_EGAIN.PFM");
    section_number(out, s);
    return 1;
  }
  for (const auto& e : forces) {
    // A force with both components counts in both parts, since it is listed once under H and once
    // under V.
    if (std::fabs(e.v[1]) > 0.0) ++h_count;
    if (std::fabs(e.v[0]) > 0.0) ++v_count;
  }
  // A part without forces takes no lines: 2 horizontal and 0 vertical forces give 9 + 0 + 2 = 11.
  out.row_count((h_count > 0 ? 2 * h_count + 5 : 0) + (v_count > 0 ? 2 * v_count + 5 : 0) + 2);
  out.next_form("PG_EGAI.PFM");
  section_number(out, s);
  return 0;
}

void write_external_force_list(Chapter& out, const ReportState& s, const sik::Forces& f, int kind,
                               int list, int count, int k) {
  // A part with no forces is left out together with its title and closing forms.
  if (count <= 0) return;
  // Force, arm and moment of the list's part: H with its y-arm, or V with its x-arm.
  const std::size_t force = kind == 0 ? 1 : 0;
  const std::size_t arm = kind == 0 ? 5 : 4;
  const std::size_t moment = kind == 0 ? 7 : 6;
  out.next_form(kind == 0 ? "PG_HGAI.PFM" : "PG_VGAI.PFM");
  for (const auto& e : f.lists[static_cast<std::size_t>(list)]) {
    // The negated comparison also skips a component that is not a number, just as the counts in
    // the head do.
    if (!lists_force(s, e, k) || !(std::fabs(e.v[force]) > 0.0)) continue;
    out.next_form("PG_EGAI1.PFM");
    out.field(0, "%-20s", e.name);
    out.field(1, "%10.3lf", e.v[force]);
    out.field(2, "%8.3lf", e.v[arm]);
    out.field(3, "%12.3lf", e.v[moment]);
  }
  out.next_form("PG_EGAI2.PFM");
}

void write_external_forces(Chapter& out, ReportState& s, const sik::Forces& f, int list, int k) {
  int h = 0, v = 0;
  // The head must run first, because it prints the heading and supplies the counts that decide
  // which parts appear.
  if (write_external_force_head(out, s, f, list, k, h, v) != 0) return;
  write_external_force_list(out, s, f, 0, list, h, k);
  write_external_force_list(out, s, f, 1, list, v, k);
}

void write_force_sum_section(Chapter& out, ReportState& s, const sik::Sums& t, int k) {
  out.row_count(static_cast<int>(t.rows.size()) * 2 + 8);
  out.next_form("PG_SAYO1.PFM");
  section_number(out, s);
  for (const auto& r : t.rows) {
    out.next_form("PG_SAYO2.PFM");
    out.field(0, "%-20s", r.name);
    const char* formats[4] = {"%10.3lf", "%10.3lf", "%12.3lf", "%12.3lf"};
    for (int i = 0; i < 4; ++i) {
      const auto& v = r.v[static_cast<std::size_t>(i)];
      // Tests whether a value is present, not its size: a stored 0.0 prints as 0.000, and a
      // missing one as dashes of the column's width.
      if (v) {
        out.field(i + 1, formats[i], *v);
      } else {
        out.field_text(i + 1, i < 2 ? dash10 : dash12);
      }
    }
  }
  out.next_form("PG_SAYO3.PFM");
  out.field(0, "%10.3lf", t.sums[0]);
  out.field(1, "%10.3lf", t.sums[1]);
  out.field(2, "%12.3lf", t.sums[2]);
  out.field(3, "%12.3lf", t.sums[3]);
  // The extra form needs a negative k, besides the row code and mode that write_pile_load_section
  // also asks for before its net moment.
  if (k < 0 && s.header.row_code != 2 && s.mode == 1) {
    // The moment about the check point that the piles take: ΣMr − ΣMo.
    out.next_form("PG_SAYO4.PFM");
    out.field(0, "%8.3lf", t.sums[2] - t.sums[3]);
  }
}

void write_stability_section(Chapter& out, ReportState& s, const sik::Stability& t) {
  out.next_form("PG_KTTN.PFM");
  section_number(out, s);
  // The minimum width of 1 adds no padding, so centring sees the bare text: 0.6 and 250 give
  // "0.600 x 250.000", 15 characters centred in 20.
  centred(out, 0, report::cp932f("%-1.3lf x %-1.3lf", t.slide[0], t.slide[1]), 20);
  centred(out, 1, report::cp932f("%-1.3lf", t.slide[2]), 20);
  out.field(2, "%6.3lf", t.slide[3]);
  out.field(3, "%6.3lf", t.slide[4]);
  // The sign and the OK both follow the stored verdict, so they agree with each other even where
  // the rounded factors look equal.
  out.field_text(4, t.slide_verdict == 1 ? " ≧ " : " ＜ ");
  out.field_text(5, t.slide_verdict == 1 ? "OK" : "OUT");
  centred(out, 6, report::cp932f("%-1.3lf", t.over[0]), 10);
  centred(out, 7, report::cp932f("%-1.3lf", t.over[1]), 10);
  out.field(8, "%6.3lf", t.over[2]);
  out.field(9, "%6.3lf", t.over[3]);
  out.field_text(10, t.over_verdict == 1 ? " ≧ " : " ＜ ");
  out.field_text(11, t.over_verdict == 1 ? "OK" : "OUT");
  // A check whose total does not drive the blocks seaward does not govern; the page says
  // why beside its factor.
  if (!stability::drives_seaward(t.slide[2])) out.field_text(13, stability::slide_not_seaward);
  // Both remarks use field 12, so at most one is written, and the direction of the total is tested
  // first.
  if (!stability::drives_seaward(t.over[1])) {
    out.field_text(12, stability::over_not_seaward);
  } else if (!(t.over[0] > 0.0)) {
    // The resisting moment is positive only about the seaward toe of the blocks; about any
    // other point the factor means nothing, and the page says why the check fails.
    out.field_text(12, "検討点が前趾にありません");
  }
}

void write_virtual_seabed_section(Chapter& out, ReportState& s, const sik::VirtualSeabed& v) {
  const auto& w = v.w;
  if (v.flag == 1) {
    out.new_page("PG_KSOU1.PFM");
    section_number(out, s);
    out.field(0, "%7.3lf", v.level);
  } else {
    out.new_page("PG_KSOU2.PFM");
    section_number(out, s);
    out.field(0, "%7.3lf", w[0]);
    out.field(1, "%7.3lf", w[1]);
  }
  // Here the signs are worked out from the unrounded values: field 2 compares those of fields 4
  // and 5, field 3 those of fields 6 and 7.
  out.field_text(2, w[2] < w[4] ? " ＜ " : " ＞ ");
  out.field_text(3, w[3] < w[5] ? " ＜ " : " ＞ ");
  out.field(4, "%8.3lf", w[2]);
  out.field(5, "%8.3lf", w[4]);
  out.field(6, "%8.3lf", w[3]);
  out.field(7, "%8.3lf", w[5]);
  // These fields belong to the second form: w[0] = -3.0 and w[1] = 1.2 print -3.00 and -4.20,
  // followed by the resulting level.
  if (v.flag != 1) {
    out.field(8, "%6.2lf", w[0]);
    out.field(9, "%6.2lf", w[0] - w[1]);
    out.field(10, "%7.3lf", v.level);
  }
}

void write_pile_load_section(Chapter& out, ReportState& s, const sik::PileLoads& p) {
  const auto& k = p.v;
  out.next_form("PG_KUIG.PFM");
  section_number(out, s);
  out.field(0, "%7.3lf", k[0]);
  out.field(1, "%8.3lf", k[1]);
  out.field(2, "%10.3lf", k[2]);
  out.field(3, "%8.3lf", k[3]);
  out.field(4, "%10.3lf", k[4]);
  out.field(5, "%8.3lf", k[5]);
  out.field(6, "%10.3lf", k[6]);
  out.field(7, "%8.3lf", k[7]);
  out.field(8, "%10.3lf", k[8]);
  if (s.header.row_code != 2 && s.mode == 1) {
    // The net moment per metre and per pile spacing.
    const double m = k[5] - k[7];
    out.next_form("PG_KUIG1.PFM");
    out.field(0, "%7.3lf", k[0]);
    out.field(1, "%8.3lf", m);
    out.field(2, "%10.3lf", frame::round_decimal(m * k[0], 3.0));
  }
}

}  // namespace krq::revetment_report
