/*
 * Prints two report chapters for one load case, the embedment length and the maximum moment, by
 * filling numbered fields of print forms. Each of the two chapter functions opens a Chapter and
 * passes it through the block writers in printed order; that Chapter is the state the blocks
 * share, and the case's tables are only read. Nearly all figures arrive already calculated: what
 * is worked out here are running totals, net pressures, row heights and a few differences. Section
 * numbers are literal text inside the blocks, so adding, dropping or moving a block means
 * renumbering those after it.
 */
#include <cmath>
#include <string>

#include "krq/embedment_report/chapters.hpp"
#include "krq/embedment_report/load_figures.hpp"
#include "krq/embedment_report/moment_figure.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/texts.hpp"

namespace krq::embedment_report {

using report::Chapter;
using report::CaseChapter;

namespace {

// Row i of a table counted from 1; row N + 1 is the slot after the last row.
const load_row& row(const load_table& t, int i) { return t.slot(i - 1); }

// Depths are levels that fall from depth[0] to depth[1], so the height comes out positive: a row
// from 2.00 down to -1.50 gives 3.50.
double height(const load_row& r) { return r.depth[0] - r.depth[1]; }

// Running totals go through this before they are printed, so that the next row adds to the three
// decimals the reader sees and not to hidden digits.
double round3(double v) { return frame::round_decimal(v, 3.0); }

// The sign takes a field of its own, so the caller prints the magnitude with std::fabs in another
// field: -2.5 becomes " - " and 2.500.
void sign_field(Chapter& out, int number, bool minus) {
  out.field_text(number, minus ? " - " : " + ");
}

}  // namespace

// The figure writers take the name from these functions both to create the drawing and to place it
// in the chapter. The case index counts from 0, so the first case gives FRE_NMZ0.PZK.
std::string load_figure_name(int c) { return "FRE_NMZ" + std::to_string(c) + ".PZK"; }
std::string reaction_figure_name(int c) { return "FRE_HNR" + std::to_string(c) + ".PZK"; }
std::string moment_load_figure_name(int c) { return "FRE_MO" + std::to_string(c) + ".PZK"; }
std::string moment_diagram_name(int c) { return "ZM_ZMT0" + std::to_string(c) + ".PZK"; }

other_forces_mode classify_other_forces(const other_forces_record& forces, double level) {
  if (forces.forces.empty()) return other_forces_mode::none;
  for (const auto& f : forces.forces) {
    // The comparison is negated so that a NaN level also counts as away instead of passing as
    // equal.
    if (!(std::fabs(f.f1 - level) < 0.0001)) return other_forces_mode::away;
  }
  return other_forces_mode::at_level;
}

// Merges the level into the forces' levels, ahead of the first force that lies below it, so the
// list stays in falling order if the forces come that way. Forces at 4 and 1 with the level 3 give
// 4, 3, 1. A force exactly at the level does not replace it: both stay, and the result is one
// longer than the force list.
std::vector<double> moment_diagram_levels(const other_forces_record& forces, double level) {
  std::vector<double> out;
  bool inserted = false;
  for (const auto& f : forces.forces) {
    if (!inserted && level > f.f1) {
      out.push_back(level);
      inserted = true;
    }
    out.push_back(f.f1);
  }
  // Reached when no force lies below the level, which includes an empty force list; the level then
  // ends the list or is its single entry.
  if (!inserted) out.push_back(level);
  return out;
}

// FRE_TMO: the moments of the triangles about the deck bottom with their running total,
// the active side with the safety factor.
void write_moment_block(Chapter& out, const load_table& t, bool active, double factor) {
  const int n = t.count();
  out.row_count(3 * n + 8);
  out.table_begin();
  out.next_form("FRE_TMO1.PFM");
  const char* caption98 = active ? "Ｆ･Ｍ$Sa$Z" : "  Ｍ$Sp$Z ";
  out.field_text(99, active ? "1) 主働土圧および残留水圧による棚底面位置に関するモーメント"
                            : "2) 受働土圧による棚底面位置に関するモーメント");
  out.field_text(98, caption98);
  out.header_form("FRE_TMHD.PFM");
  out.field_text(98, caption98);
  out.footer_form("FRE_TMFT.PFM");
  int number = 1;
  double total = 0.0;
  // Row 1 is left out: the triangles belong to the rows from 2 on, which is also where the load
  // figure of this chapter starts drawing.
  for (int i = 2; i <= n; ++i) {
    const load_row& r = row(t, i);
    out.next_form("FRE_TMO2.PFM");
    for (int end = 0; end < 2; ++end) {
      // One form line holds both triangles of a row: the upper end fills fields 0 to 7, the lower
      // end 9 to 16, and the total stands in 17.
      const int b = end == 0 ? 0 : 9;
      // The count runs on across rows and advances only for a loaded triangle; an unloaded end
      // shows a dash. The load figure counts its triangles in the same order, upper end before
      // lower, so changing the order here would part the table from the drawing.
      if (r.intensity[end] > 0) {
        out.field(b, "%2d│", number++);
      } else {
        out.field_text(b, "─│");
      }
      out.field(b + 1, "%6.2lf", r.depth[end]);
      out.field_text(b + 2, "1/2x");
      out.field(b + 3, "%8.3lfx", r.intensity[end]);
      out.field(b + 4, "%7.3lf", height(r));
      out.field(b + 5, "%10.3lf", r.force[end]);
      out.field(b + 6, "%6.3lf", r.lever[end]);
      out.field(b + 7, "%12.3lf", r.moment[end]);
      // The factor enters the total alone, while the moments print without it. With a factor of
      // 1.5, moments of 10 and 4 print as such and add 21 to the total.
      total += factor * r.moment[end];
    }
    // Rounded once per row, after both ends are added; rounding at each end could shift the last
    // digit.
    total = round3(total);
    out.field(17, "%12.3lf", total);
  }
  out.next_form("FRE_TMO3.PFM");
  out.field_text(99, active ? "Ｍ$Sa$Z：棚底面位置まわりのモーメント(kN･m/m)"
                            : "Ｍ$Sp$Z：棚底面位置まわりのモーメント(kN･m/m)");
  out.clear_header_footer();
  out.table_end();
}

namespace {

// FRE_TMG: the same table without the total (other forces away from the comparison level).
void write_moment_block_plain(Chapter& out, const load_table& t, bool active) {
  // Fields 0 to 16 follow write_moment_block, so a change to the columns belongs in both. The
  // running total is left to write_total_block, which also takes in the moments of the point
  // loads.
  const int n = t.count();
  out.row_count(3 * n + 8);
  out.table_begin();
  out.next_form("FRE_TMG1.PFM");
  out.field_text(99, active ? "1) 主働土圧および残留水圧による棚底面位置に関するモーメント"
                            : "2) 受働土圧による棚底面位置に関するモーメント");
  out.header_form("FRE_TMHG.PFM");
  out.footer_form("FRE_TMFG.PFM");
  int number = 1;
  for (int i = 2; i <= n; ++i) {
    const load_row& r = row(t, i);
    out.next_form("FRE_TMG2.PFM");
    for (int end = 0; end < 2; ++end) {
      const int b = end == 0 ? 0 : 9;
      if (r.intensity[end] > 0) {
        out.field(b, "%2d│", number++);
      } else {
        out.field_text(b, "─│");
      }
      out.field(b + 1, "%6.2lf", r.depth[end]);
      out.field_text(b + 2, "1/2x");
      out.field(b + 3, "%8.3lfx", r.intensity[end]);
      out.field(b + 4, "%7.3lf", height(r));
      out.field(b + 5, "%10.3lf", r.force[end]);
      out.field(b + 6, "%6.3lf", r.lever[end]);
      out.field(b + 7, "%12.3lf", r.moment[end]);
    }
  }
  out.next_form("FRE_TMG3.PFM");
  out.clear_header_footer();
  out.table_end();
}

// FRE_TG: the other external forces.
void write_other_forces_block(Chapter& out, const other_forces_record& o) {
  const int n = static_cast<int>(o.forces.size());
  out.row_count(2 * n + 11);
  out.next_form("FRE_TG1.PFM");
  int k = 1;
  for (const auto& f : o.forces) {
    out.next_form("FRE_TG2.PFM");
    // The columns run f1, f3, f2, f4 and not in the order of the member names; the field numbers
    // belong to the form.
    out.field(0, "%2d│", k++);
    out.field(1, "%6.2lf", f.f1);
    out.field(2, "%10.3lf", f.f3);
    out.field(3, "%6.3lf", f.f2);
    out.field(4, "%12.3lf", f.f4);
  }
  out.next_form("FRE_TG3.PFM");
}

// Takes the counter by reference because the two columns of a row share one count, which moves on
// only for a mark that is present. With the counter at 4, a present mark prints 4 and leaves 5; an
// absent one prints a dash and leaves 4. Callers make one call per statement, since two calls in
// one argument list would have no fixed order.
std::string numbered_mark(int& number, bool present) {
  if (!present) return "│─│";
  return platform::c_format("│%2d│", number++);
}

// FRE_TMT: the totals of both sides with the other forces.
void write_total_block(Chapter& out, const load_table& a, const load_table& b, double factor) {
  const int n = a.count();
  // Row 1 gets a line only when a point moment acts at its lower level. The count is tested first,
  // so an empty table is never asked for its first row.
  const bool first = n > 0 && row(a, 1).point_moment != 0.0;
  out.row_count(first ? 3 * n + 8 : 3 * n + 5);
  out.table_begin();
  out.next_form("FRE_TMT1.PFM");
  out.header_form("FRE_TMTH.PFM");
  out.footer_form("FRE_TMTF.PFM");
  double active_total = 0.0;
  double passive_total = 0.0;
  int active_number = 1;
  int passive_number = 1;
  // Cursor into the passive table. It moves on only when a passive row has been printed, so both
  // tables are walked once, side by side, from their second rows.
  int k = 2;
  if (first) {
    const load_row& r = row(a, 1);
    out.next_form("FRE_TMT2.PFM");
    out.field(1, "%6.2lf", r.depth[1]);
    out.field_text(2, "│  │");
    out.field_text(3, "│  │");
    out.field(6, "%8.3lf", r.point_moment);
    active_total = round3(active_total + factor * r.point_moment);
    out.field(7, "%12.3lf", active_total);
    out.field_text(8, "│  │");
    out.field_text(9, "│  │");
  }
  for (int i = 2; i <= n; ++i) {
    const load_row& r = row(a, i);
    out.next_form("FRE_TMT2.PFM");
    out.field(0, "%6.2lf", r.depth[0]);
    out.field(1, "%6.2lf", r.depth[1]);
    // The numbers run in the same order as in the moment tables printed before, but here a dash
    // depends on a zero moment, there on the intensity.
    out.field_text(2, numbered_mark(active_number, r.moment[0] != 0.0));
    out.field_text(3, numbered_mark(active_number, r.moment[1] != 0.0));
    out.field(4, "%12.3lf", r.moment[0]);
    out.field(5, "%12.3lf", r.moment[1]);
    // Both triangles and the point moment below carry the factor, and the sum is rounded once when
    // the row is complete.
    active_total += factor * r.moment[1] + factor * r.moment[0];
    if (r.point_moment != 0.0) {
      out.field(6, "%8.3lf", r.point_moment);
      active_total += factor * r.point_moment;
    }
    active_total = round3(active_total);
    out.field(7, "%12.3lf", active_total);
    // Rows are paired by their lower level alone, to within 0.001. With active rows ending at 1.0,
    // -2.0 and -4.0 and the first passive row ending at -4.0, the first two lines stay blank on
    // the passive side and the third takes it. A passive level that no active row ends at would
    // hold the cursor there and blank all later passive cells, so the tables must share their
    // levels. The count is tested first, so no row past the passive table is compared.
    if (k > b.count() || std::fabs(r.depth[1] - row(b, k).depth[1]) >= 0.001) {
      out.field_text(8, "│  │");
      out.field_text(9, "│  │");
    } else {
      const load_row& p = row(b, k);
      out.field_text(8, numbered_mark(passive_number, p.moment[0] != 0.0));
      out.field_text(9, numbered_mark(passive_number, p.moment[1] != 0.0));
      out.field(10, "%12.3lf", p.moment[0]);
      out.field(11, "%12.3lf", p.moment[1]);
      // No factor here: it weighs on the active side alone.
      passive_total += p.moment[0] + p.moment[1];
      out.field(12, "%12.3lf", passive_total);
      ++k;
    }
  }
  out.next_form("FRE_TMT3.PFM");
  out.clear_header_footer();
  out.table_end();
}

}  // namespace

// FRE_NE: the embedment explanation.
void write_explanation_block(Chapter& out, const embedment_length_record& e, int case_index,
                             int step) {
  out.row_count(60);
  out.next_form("FRE_NE1.PFM", explanation_figure);
  out.field_text(99, step == 5 ? "5) " : "3) ");
  out.next_form("FRE_NE2.PFM", "FRE_NE2.PZK");
  out.next_form("FRE_NE3.PFM");
  out.field(0, "%7.3lf", e.root_depth[0]);
  out.field(1, "%7.3lf", e.root_depth[1]);
  // The two candidate levels fill fields 4 to 6 and 8 to 10. Equal moments print as ＞, since only
  // a strictly smaller factored moment gives ＜.
  for (int k = 0; k < 2; ++k) {
    const int b = k == 0 ? 4 : 8;
    out.field(b, "%12.3lf", e.root_factored[k]);
    out.field_text(b + 1, e.root_factored[k] < e.root_passive[k] ? " ＜ " : " ＞ ");
    out.field(b + 2, "%12.3lf", e.root_passive[k]);
  }
  for (int side = 0; side < 2; ++side) {
    const embedment::balance_side& s = side == 0 ? e.active : e.passive;
    out.next_form("FRE_NE4.PFM", "FRE_NE4.PZK");
    if (side == 0) {
      // The same form serves both sides, so its symbols are filled in as text. The first element
      // spells out std::pair to fix the type that the bare braces after it are converted to.
      for (auto [n, t] : {std::pair{99, "a1 "}, {98, "a1'"}, {97, "a2 "}, {96, "a2'"},
                          {95, "a  "}, {94, "主働"}}) {
        out.field_text(n, t);
      }
    } else {
      for (auto [n, t] : {std::pair{99, "p1 "}, {98, "p1'"}, {97, "p2 "}, {96, "p2'"},
                          {95, "p  "}, {94, "受働"}}) {
        out.field_text(n, t);
      }
    }
    out.field(0, "%8.3lf", s.half_top[0]);
    out.field(1, "%8.3lf", s.half_top[1]);
    out.field(2, "%7.3lf", s.row_top);
    out.field(3, "%8.3lf", s.top_triangle[0]);
    out.field(4, "%8.3lf", s.top_triangle[1]);
    out.field(5, "%8.3lf", s.row_terms[0]);
    out.field(6, "%8.3lf", s.row_terms[1]);
    out.field(7, "%7.3lf", s.row_terms[2]);
    out.field(8, "%8.3lf", s.row_terms[3]);
    out.field(9, "%8.3lf", s.row_terms[4]);
    out.field(10, "%7.3lf", s.row_top_again);
    out.field(11, "%8.3lf", s.bottom_triangle[0]);
    out.field(12, "%8.3lf", s.bottom_triangle[1]);
    out.field(13, "%8.3lf", s.bottom_triangle[2]);
    for (int j = 0; j < 4; ++j) out.field(14 + j, "%10.3lf", s.cubic[j]);
  }
  out.next_form("FRE_NE5.PFM");
  out.field(0, "%3.1lf", e.factor);
  for (int j = 0; j < 4; ++j) out.field(1 + j, "%10.3lf", e.active.cubic[j]);
  for (int j = 0; j < 4; ++j) out.field(5 + j, "%10.3lf", e.passive.cubic[j]);
  out.field(9, "%10.3lf", e.balance[0]);
  // The leading coefficient keeps its own sign in field 9; the others are split into a sign and a
  // magnitude. A balance[2] of -3.25 puts " - " in field 98 and 3.250 in field 11.
  for (int j = 1; j < 4; ++j) {
    sign_field(out, 100 - j, !(e.balance[j] >= 0));
    out.field(9 + j, "%10.3lf", std::fabs(e.balance[j]));
  }
  out.field(13, "%7.3lf", e.balance_x);
  out.field(15, "%7.3lf", e.root_top_level);
  // The solution is a distance downwards, so it is taken off the level: -4.000 with 2.350 gives
  // -6.350.
  out.field(16, "%7.3lf", e.root_top_level - e.balance_x);
  out.field_text(17, report::case_word(case_index));
}

void write_fes_embedment_chapter(const case_context& cx, report::HeadingNumbers& numbers,
                                 double factor, const embedment_case& c) {
  const int ci = cx.case_index;
  Chapter out(report::case_chapter_file(ci, CaseChapter::embedment),
              report::case_title(ci, report::embedment_title), frame::run_info(), cx.folder);
  out.new_page("FRE_NEI.PFM");
  // The number is read before it is advanced; the other order would print the next chapter's
  // number on this one.
  out.heading_number(numbers.current(ci));
  numbers.advance(ci);
  out.field(98, "%4.1lf", factor);
  // Section number of the explanation: two blocks come before it normally, four when other forces
  // act away from the comparison level.
  int step = 3;
  if (cx.mode == other_forces_mode::away) {
    write_moment_block_plain(out, c.active, true);
    write_moment_block_plain(out, c.passive, false);
    write_other_forces_block(out, c.forces);
    write_total_block(out, c.active, c.passive, factor);
    step = 5;
  } else {
    // Here the moment tables carry their own running totals. The passive side gets 1.0 so that the
    // same routine leaves it unfactored.
    write_moment_block(out, c.active, true, factor);
    write_moment_block(out, c.passive, false, 1.0);
  }
  write_explanation_block(out, c.length, ci, step);
  write_explanation_figure(cx.folder);
  write_embedment_load_figure(out, ci, *cx.header, c.active, c.passive);
  out.close();
}

namespace {

// D_TUKI: the net pressures where both sides share a row.
void write_net_pressure_block(Chapter& out, const load_table& a, const load_table& b) {
  const int n = a.count();
  out.row_count(3 * n + 7);
  out.table_begin();
  out.next_form("D_TUKI1.PFM");
  out.header_form("D_TUKIHD.PFM");
  out.footer_form("D_TUKIFT.PFM");
  // The passive cursor works as in write_total_block, but a pair must agree at both its upper and
  // its lower level, because intensities at both ends are subtracted.
  int k = 2;
  for (int i = 2; i <= n; ++i) {
    const load_row& r = row(a, i);
    out.next_form("D_TUKI2.PFM");
    out.field(0, "%6.2lf", r.depth[0]);
    out.field(1, "%6.2lf", r.depth[1]);
    out.field(2, "%8.3lf", r.intensity[0]);
    out.field(3, "%8.3lf", r.intensity[1]);
    const bool shared = k <= b.count() &&
                        std::fabs(r.depth[0] - row(b, k).depth[0]) < 0.001 &&
                        std::fabs(r.depth[1] - row(b, k).depth[1]) < 0.001;
    // Without a passive partner the net pressure is the active one unchanged, and the passive
    // columns show dashes.
    if (!shared) {
      out.field_text(4, report::dash_run(8));
      out.field_text(5, report::dash_run(8));
      out.field(6, "%8.3lf", r.intensity[0]);
      out.field(7, "%8.3lf", r.intensity[1]);
    } else {
      const load_row& p = row(b, k);
      out.field(4, "%8.3lf", p.intensity[0]);
      out.field(5, "%8.3lf", p.intensity[1]);
      // Active less passive, printed with its sign: 12 against 20 gives -8.000.
      out.field(6, "%8.3lf", r.intensity[0] - p.intensity[0]);
      out.field(7, "%8.3lf", r.intensity[1] - p.intensity[1]);
      ++k;
    }
  }
  out.next_form("D_TUKI3.PFM");
  out.clear_header_footer();
  out.table_end();
}

}  // namespace

// KASOU: the virtual seabed.
void write_virtual_seabed_block(Chapter& out, const embedment_report_header& h,
                                const virtual_seabed_data& v) {
  // The cases are tried in order of precedence: the design seabed, then a virtual seabed given as
  // input, and only then the calculated one. The first two print a single level and return, so the
  // comparison of pressures below belongs to the calculated case alone.
  if (h.moment_range == 2) {
    out.row_count(4);
    out.next_form("KASOU3.PFM");
    out.field(0, "%7.3lf", h.design_seabed_level);
    return;
  }
  if (h.virtual_seabed_given != 0) {
    out.next_form("KASOU4.PFM");
    out.field(0, "%7.3lf", v.seabed_depth);
    return;
  }
  if (v.on_level == 1) {
    out.row_count(17);
    out.next_form("KASOU1.PFM");
    out.field(0, "%7.3lf", v.seabed_depth);
  } else {
    out.row_count(34);
    out.next_form("KASOU2.PFM");
    out.field(0, "%7.3lf", v.upper_depth);
    out.field(1, "%7.3lf", v.lower_depth);
  }
  // Fields 2 to 7 mean the same in both forms, which is why they are filled after the branch;
  // equal pressures print as ＞.
  out.field_text(2, v.active_upper < v.passive_upper ? " ＜ " : " ＞ ");
  out.field_text(3, v.active_lower < v.passive_lower ? " ＜ " : " ＞ ");
  out.field(4, "%8.3lf", v.active_upper);
  out.field(5, "%8.3lf", v.passive_upper);
  out.field(6, "%8.3lf", v.active_lower);
  out.field(7, "%8.3lf", v.passive_lower);
  // Only the form for a seabed between two levels has these fields, the interpolation over the
  // distance between the levels.
  if (v.on_level != 1) {
    out.field(8, "%6.2lf", v.upper_depth);
    out.field(9, "%6.2lf", v.upper_depth - v.lower_depth);
    out.field(10, "%7.3lf", v.seabed_depth);
  }
}

namespace {

// FRE_NMO: the moments of the distributed loads, about the deck bottom (kind 1) or the
// zero-shear point (kind 2).
void write_load_moment_block(Chapter& out, const load_table& t, int kind, other_forces_mode mode,
                             const virtual_seabed_data& v) {
  const int n = t.count();
  out.row_count(13 + 4 * n - (kind == 1 && v.on_level != 1 ? 2 : 0));
  out.table_begin();
  out.next_form("FRE_NMO1.PFM");
  if (kind == 1) {
    out.field_text(99, "3) 棚底面位置に関するモーメントの算出");
  } else {
    out.field_text(99, mode == other_forces_mode::none ? "6) 分布荷重によるモーメントの算出"
                                                       : "7) 分布荷重によるモーメントの算出");
  }
  out.header_form("FRE_NMHD.PFM");
  out.footer_form("FRE_NMFT.PFM");
  int number = 1;
  // Kind 1 starts at row 1 and kind 2 at row 2, the same choice write_moment_load_figure makes for
  // its drawing. Both must change together, or the triangle numbers no longer match the figure.
  for (int i = kind == 1 ? 1 : 2; i <= n; ++i) {
    const load_row& r = row(t, i);
    for (int end = 0; end < 2; ++end) {
      if (!(r.intensity[end] > 0)) continue;
      // With on_level 0 the lower end of the last row is not listed, even if its intensity is
      // slightly above 0. The test comes before the number is taken, so the count has no gap.
      if (kind == 1 && v.on_level == 0 && i == n && end == 1) continue;
      out.next_form("FRE_NMO2.PFM");
      out.field(0, "%3d", number++);
      out.field_text(1, "1/2x");
      out.field(2, "%8.3lfx", r.intensity[end]);
      out.field(3, "%7.3lf", height(r));
      out.field(4, "%8.3lf", r.force[end]);
      out.field(5, "%8.3lf", r.lever[end]);
      out.field(6, "%10.3lf", r.moment[end]);
    }
  }
  out.next_form("FRE_NMO3.PFM");
  if (kind == 1) {
    out.field(0, "%8.3lf", t.totals[0]);
    out.field(1, "%10.3lf", t.totals[3]);
    out.field_text(98, "ｌ：棚底面位置からの距離(m)");
    out.field_text(99, "Ｍ：棚底面位置まわりのモーメント(kN･m/m)");
  } else {
    // About the zero-shear point only the moment is carried forward, so the load total shows
    // dashes.
    out.field_text(0, report::dash_run(8));
    out.field(1, "%10.3lf", t.totals[3]);
    out.field_text(98, "ｌ：せん断力０点からの距離(m)");
    out.field_text(99, "Ｍ：せん断力０点に関するモーメント(kN･m/m)");
  }
  out.clear_header_footer();
  out.table_end();
}

// FRE_MG: the other forces with the earth and water pressure.
void write_force_moment_block(Chapter& out, const load_table& t, const other_forces_record& o,
                              int kind) {
  const int n = static_cast<int>(o.forces.size());
  out.row_count(2 * n + 15);
  out.next_form("FRE_MG1.PFM");
  out.field_text(99, kind == 1 ? "4) " : "8) ");
  int k = 1;
  for (const auto& f : o.forces) {
    out.next_form("FRE_MG2.PFM");
    out.field(0, "%4d", k++);
    out.field(1, "%-20s", report::Cp932Text{f.name});
    out.field(2, "%8.3lf", f.f3);
    out.field(3, "%8.3lf", f.f2);
    out.field(4, "%10.3lf", f.f4);
  }
  // The distributed load is added as one more line of the force table, so that the total below
  // covers both: totals[0] and totals[3] are the load alone, totals[1] and totals[4] the sums.
  out.next_form("FRE_MG2.PFM");
  out.field_text(0, "──");
  out.field_text(1, "土圧・水圧");
  if (kind == 1) {
    out.field(2, "%8.3lf", t.totals[0]);
  } else {
    out.field_text(2, report::dash_run(8));
  }
  out.field_text(3, report::dash_run(8));
  out.field(4, "%10.3lf", t.totals[3]);
  out.next_form("FRE_MG3.PFM");
  if (kind == 1) {
    out.field(0, "%8.3lf", t.totals[1]);
  } else {
    out.field_text(0, report::dash_run(8));
  }
  out.field(1, "%10.3lf", t.totals[4]);
}

// FRE_SHNR: the reactions of the beam from the tie to the virtual seabed.
void write_reaction_block(Chapter& out, const embedment_report_header& h, const load_table& t,
                          const virtual_seabed_data& v, other_forces_mode mode) {
  out.row_count(16);
  out.next_form("FRE_SHNR.PFM");
  out.field_text(99, mode == other_forces_mode::none ? "4) " : "5) ");
  out.field(0, "%7.3lf", h.deck_bottom_level);
  out.field(1, "%7.3lf", v.seabed_depth);
  // Uses the sums totals[1] and totals[4], not the load-only values that the moment table prints.
  out.field(2, "%7.3lf", t.totals[2]);
  out.field(3, "%8.3lf", t.totals[4]);
  out.field(4, "%8.3lf", t.support);
  out.field(5, "%8.3lf", t.totals[1]);
  out.field(6, "%8.3lf", t.tie);
}

}  // namespace

// FRE_S0E1: the zero-shear point between the two last search levels. With fewer than two
// search rows a missing level prints as a dash run.
void write_shear_zero_result(Chapter& out, const shear_zero_data& s) {
  // With one search row, n - 1 is 0: the upper level prints as dashes and the lower one as that
  // row's level.
  const int n = s.count();
  auto level = [&](int field, int k) {  // Sz(k), k from 1
    if (k >= 1 && k <= n) {
      out.field(field, "%7.3lf", s.rows[static_cast<std::size_t>(k - 1)].bottom);
    } else {
      out.field_text(field, report::dash_run(7));
    }
  };
  out.next_form("FRE_S0E1.PFM");
  level(0, n - 1);
  level(1, n);
  out.field(2, "%8.3lf", s.shear_top);
  out.field(3, "%8.3lf", s.p_top);
  out.field(4, "%8.3lf", s.p_top2);
  out.field(5, "%8.3lf", s.slope);
  out.field(6, "%8.3lf", s.c0);
  sign_field(out, 7, s.c1 < 0);
  out.field(8, "%8.3lf", std::fabs(s.c1));
  sign_field(out, 9, s.c2 < 0);
  out.field(10, "%8.3lf", std::fabs(s.c2));
  out.field(11, "%7.3lf", s.x);
  level(12, n - 1);
  // The test is the reverse of the ones above, because a positive x runs downwards and is
  // subtracted from the level in field 12.
  sign_field(out, 13, s.x >= 0);
  out.field(14, "%7.3lf", std::fabs(s.x));
  out.field(15, "%7.3lf", s.depth);
  out.field(16, "%8.3lf", s.p_zero);
}

namespace {

// FRE_S0 (no other force) and FRE_GS (with other forces): the shear down the rows to the
// zero-shear point.
void write_shear_zero_block(Chapter& out, const embedment_report_header& h, const load_table& d,
                            const shear_zero_data& s, other_forces_mode mode, bool with_forces) {
  const double h41 = h.deck_bottom_level;
  out.table_begin();
  out.new_page(with_forces ? "FRE_GS01.PFM" : "FRE_S01.PFM");
  out.field_text(99, mode == other_forces_mode::none ? "5) " : "6) ");
  out.header_form(with_forces ? "FRE_GS0H.PFM" : "FRE_S0HD.PFM");
  out.footer_form(with_forces ? "FRE_GS0F.PFM" : "FRE_S0FT.PFM");
  const char* row_form = with_forces ? "FRE_GS02.PFM" : "FRE_S02.PFM";
  // Field numbers of sum, support and shear: one further in FRE_GS, which shows the point
  // force in 04.
  const int sum_field = with_forces ? 5 : 4;
  // The shear in the last column is support less sum. Support stays 0 until the tie level is
  // reached: loads of 15 above it give -15, and with a tie force of 40 the shear becomes 25.
  double sum = 0.0;
  double support = 0.0;
  const int n = d.count();
  if (n >= 1) {
    const load_row& r = row(d, 1);
    // Row 1 is printed only if it ends at the deck bottom or, with other forces, carries a point
    // moment; otherwise the table starts with row 2.
    const bool takes_part = std::fabs(r.depth[1] - h41) < 0.0001 ||
                            (with_forces && r.point_moment != 0.0);
    if (takes_part) {
      out.next_form(row_form);
      out.field(2, "%6.2lf", r.depth[1]);
      if (with_forces) {
        if (r.point_force != 0.0) {
          out.field(4, "%8.3lf", r.point_force);
          sum += r.point_force;
        }
        out.field(5, "%8.3lf", sum);
      }
      if (r.depth[1] <= h41) {
        out.field(sum_field + 1, "%8.3lf", s.tie);
        support = s.tie;
      }
      out.field(sum_field + 2, "%8.3lf", support - sum);
    }
  }
  for (int i = 2; i <= n; ++i) {
    const load_row& r = row(d, i);
    out.next_form(row_form);
    out.field(0, "%6.2lf", r.depth[0]);
    out.field(1, "%8.3lf", r.force[0]);
    out.field(2, "%6.2lf", r.depth[1]);
    out.field(3, "%8.3lf", r.force[1]);
    sum += r.force[0] + r.force[1];
    if (with_forces && r.point_force != 0.0) {
      out.field(4, "%8.3lf", r.point_force);
      sum += r.point_force;
    }
    out.field(sum_field, "%8.3lf", sum);
    // Assigned, not added, so the tie force counts once although every row from the deck bottom
    // down shows it.
    if (r.depth[1] <= h41) {
      out.field(sum_field + 1, "%8.3lf", s.tie);
      support = s.tie;
    }
    out.field(sum_field + 2, "%8.3lf", support - sum);
  }
  out.next_form(with_forces ? "FRE_GS03.PFM" : "FRE_S03.PFM");
  out.clear_header_footer();
  out.table_end();
  // A point force makes the shear jump at a row's level, so the zero can fall on that level with
  // no equation to solve; the short form then gives the result. Without other forces the flag
  // stays false and the full solution is printed.
  bool on_boundary = false;
  if (with_forces) {
    for (int i = 2; i <= n; ++i) {
      if (std::fabs(s.depth - row(d, i).depth[1]) < 0.001) on_boundary = true;
    }
  }
  if (on_boundary) {
    out.next_form("FRE_S0E2.PFM");
    out.field(0, "%7.3lf", s.depth);
    out.field(1, "%8.3lf", s.p_zero);
  } else {
    write_shear_zero_result(out, s);
  }
}

// FRE_NMO4: the maximum moment.
void write_max_moment_block(Chapter& out, const embedment_report_header& h, const load_table& f,
                            other_forces_mode mode) {
  // The closing row is kept apart from the table's counted rows, and only its upper-end values are
  // used.
  const load_row& top = f.end;
  out.next_form("FRE_NMO4.PFM");
  out.field_text(99, mode == other_forces_mode::none ? "7) " : "9) ");
  out.field(0, "%7.3lf", h.deck_bottom_level);
  out.field(1, "%7.3lf", top.depth[0]);
  out.field(2, "%7.3lf", top.lever[0]);
  out.field(3, "%8.3lf", f.tie);
  sign_field(out, 98, f.totals[4] < 0);
  out.field(4, "%8.3lf", std::fabs(f.totals[4]));
  out.field(5, "%8.3lf", top.moment[0]);
}

}  // namespace

// Sections 1 to 7 are printed without other forces and up to 9 with them, as the force table then
// comes in after each moment table. The blocks pick their numbers from cx.mode, so it must agree
// with whether c.forces is empty, as classify_other_forces ensures.
void write_fes_moment_chapter(const case_context& cx, report::HeadingNumbers& numbers,
                              const embedment_case& c) {
  const int ci = cx.case_index;
  const embedment_report_header& h = *cx.header;
  Chapter out(report::case_chapter_file(ci, CaseChapter::moments),
              report::case_title(ci, report::max_moment_title), frame::run_info(), cx.folder);
  out.new_page("FRE_MO.PFM");
  out.heading_number(numbers.current(ci));
  numbers.advance(ci);
  write_net_pressure_block(out, c.active, c.passive);
  write_virtual_seabed_block(out, h, c.seabed);
  write_load_moment_block(out, c.reaction, 1, cx.mode, c.seabed);
  if (!c.forces.forces.empty()) write_force_moment_block(out, c.reaction, c.forces, 1);
  write_reaction_block(out, h, c.reaction, c.seabed, cx.mode);
  write_moment_load_figure(out, ci, h, c.active, c.passive, c.reaction, true);
  write_shear_zero_block(out, h, c.shear_loads, c.shear_zero, cx.mode, !c.forces.forces.empty());
  write_load_moment_block(out, c.mmax, 2, cx.mode, c.seabed);
  // The second force table takes only the forces in forces_above, which can be empty even when the
  // case has other forces.
  if (!c.forces_above.forces.empty()) write_force_moment_block(out, c.mmax, c.forces_above, 2);
  write_max_moment_block(out, h, c.mmax, cx.mode);
  write_moment_load_figure(out, ci, h, c.active, c.passive, c.mmax, false);
  write_moment_figure(out, ci, c.moments, moment_diagram_levels(c.forces, h.comparison_level),
                      c.shear_loads, cx.folder);
  out.close();
}

}  // namespace krq::embedment_report
