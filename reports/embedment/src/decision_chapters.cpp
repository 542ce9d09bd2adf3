/*
 * Writes the two per-case chapters of the deflection curve method, embedment and moments by depth,
 * and the chapter that decides the sheet pile from the results of all cases. Each writer opens a
 * Chapter, places forms one after another and fills the numbered fields of the form just placed,
 * so a field call has to follow its own form. Field numbers start again with the next form. The
 * per-case writers take their heading from the shared HeadingNumbers and advance it once, so the
 * order in which they are called sets the numbering. The decision chapter instead counts its later
 * headings itself, and the header's method, Rowe flag and case count choose its blocks. The values
 * are ready-made in the records; little beyond levels, signs and verdicts is worked out here.
 */
#include <cmath>
#include <string>

#include "krq/embedment_report/chapters.hpp"
#include "krq/embedment_report/corroded_section.hpp"
#include "krq/embedment_report/moment_figure.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/texts.hpp"

namespace krq::embedment_report {

using report::Chapter;
using report::CaseChapter;

namespace {

// Prints the sign apart from the number, which callers give as an absolute value. They ask for a
// minus when the level is zero or above, because the level is being subtracted: -12.5 prints as "
// + " and 12.500.
void sign_field(Chapter& out, int number, bool minus) {
  out.field_text(number, minus ? " - " : " + ");
}

// A level to the millimetre, as the trial file hands the embedment check to the results.
double mm(double level) { return std::round(level * 1000.0) / 1000.0; }

}  // namespace

// True just when write_section_block prints the full corrosion table of a section that is not a
// pipe. The figure writer tests it too, so changing the condition here moves both the placed
// figure and its drawing.
bool shows_corroded_section_chart(const section_data& p) {
  return p.kind_code == 0 && p.corrosion_state >= 0 && p.section_flag == 0;
}

// Entries 0 to n - 1 of the point arrays are the table rows and entry n is the refined zero, so
// the arrays must hold n + 1 entries. The refined point is kept out of the table and printed in
// the block below it.
void write_deflection_embedment_chapter(const case_context& cx, report::HeadingNumbers& numbers,
                                        double factor, const embedment_case& c) {
  const int ci = cx.case_index;
  const deflection_embedment_data& d = c.deflection;
  const int n = d.point_count;
  Chapter out(report::case_chapter_file(ci, CaseChapter::embedment),
              report::case_title(ci, report::embedment_title), frame::run_info(), cx.folder);
  out.table_begin();
  out.new_page("TYM_NEI1.PFM");
  out.heading_number(numbers.current(ci));
  out.field(98, "%7.3lf", cx.header->design_seabed_level);
  out.field(97, "%3.1lf", factor);
  out.header_form("TYM_NEHD.PFM");
  out.footer_form("TYM_NEFT.PFM");
  auto point = [&](int k, int first_field) {
    const auto i = static_cast<std::size_t>(k);
    out.field(first_field, "%10.3lf", d.point_depth[i]);
    out.field(first_field + 1, "%10.3lf", d.angle[i]);
    out.field(first_field + 2, "%10.3lf", d.point_tie[i]);
    out.field(first_field + 3, "%10.3lf", d.point_support[i]);
  };
  for (int k = 0; k < n; ++k) {
    out.next_form("TYM_NEI2.PFM");
    point(k, 0);
  }
  out.next_form("TYM_NEI3.PFM");
  // Cleared before the table ends, so that pages begun by the blocks below do not carry the
  // table's header and footer.
  out.clear_header_footer();
  out.table_end();
  out.row_count(13);
  out.next_form("TYM_NEI4.PFM");
  // The two last 1 m points above the refined zero; a table of fewer rows has none to show.
  for (auto [field, k] : {std::pair{99, n - 2}, {98, n - 1}}) {
    // With n = 1 field 99 has k = -1 and gets dashes, while field 98 shows point 0. The seven
    // dashes fill the width of the number they replace.
    if (k >= 0) {
      out.field(field, "%7.3lf", d.point_depth[static_cast<std::size_t>(k)]);
    } else {
      out.field_text(field, report::dash_run(7));
    }
  }
  point(n, 0);
  out.next_form("TYM_NEI5.PFM");
  out.field(99, "%3.1lf", factor);
  out.field(0, "%7.3lf", d.seabed_level);
  sign_field(out, 3, d.zero_level >= 0);
  out.field(1, "%7.3lf", std::fabs(d.zero_level));
  out.field(2, "%7.3lf", d.required_embedment);
  out.field_text(4, report::case_word(ci));
  // The embedment is a length measured downward, so it is subtracted: a seabed at -10.000 and an
  // embedment of 3.000 give -13.000.
  out.field(5, "%7.3lf", d.seabed_level - d.required_embedment);
  out.row_count(2);
  out.next_form("TYM_NEI6.PFM");
  // Taken at entry n, the refined zero, not at the last row of the table.
  out.field(0, "%8.3lf", d.point_tie[static_cast<std::size_t>(n)]);
  // The decided wall's tip against the level this case's embedment requires, both to the
  // millimetre as the results compare them.
  const double required = d.seabed_level - d.required_embedment;
  // Deeper means a smaller level, so the check fails only when the tip lies above the required
  // level. Rounding both first lets a tip at -15.0001 satisfy a required -15.0004, since both
  // become -15.000.
  const bool deep_enough = !(mm(cx.wall_tip_level) > mm(required));
  out.row_count(3);
  out.next_form("TYM_NEI7.PFM");
  out.field(0, "%7.3lf", cx.wall_tip_level);
  out.field_text(1, deep_enough ? " ≦ " : " ＞ ");
  out.field(2, "%7.3lf", required);
  out.field_text(3, deep_enough ? "OK" : "OUT");
  numbers.advance(ci);
  out.close();
}

// Prints the first m.n points as the table, then the maximum and the spare entry by their indices.
// These may be as high as n + 1, so the points must reach beyond the rows printed.
void write_deflection_moment_chapter(const case_context& cx, report::HeadingNumbers& numbers,
                                     const embedment_case& c) {
  const int ci = cx.case_index;
  const moment_table& m = c.moments;
  Chapter out(report::case_chapter_file(ci, CaseChapter::moments),
              report::case_title(ci, report::moments_by_depth_title), frame::run_info(),
              cx.folder);
  out.table_begin();
  out.new_page("TYM_MO1.PFM");
  out.heading_number(numbers.current(ci));
  out.header_form("TYM_MOHD.PFM");
  out.footer_form("TYM_MOFT.PFM");
  for (int k = 0; k < m.n; ++k) {
    const auto& p = m.points[static_cast<std::size_t>(k)];
    out.next_form("TYM_MO2.PFM");
    out.field(0, "%8.3lf", p.depth);
    out.field(1, "%14.3lf", p.moment);
    out.field(2, "%10.3lf", p.shear);
  }
  out.next_form("TYM_MO3.PFM");
  out.clear_header_footer();
  out.table_end();
  out.row_count(6);
  out.next_form("TYM_MO4.PFM");
  // Despite its name, last is the index of the maximum, so moment and depth come from the same
  // entry.
  out.field(0, "%8.3lf", m.points[static_cast<std::size_t>(m.last)].moment);
  out.field(1, "%7.3lf", m.points[static_cast<std::size_t>(m.last)].depth);
  out.field(2, "%7.3lf", m.points[static_cast<std::size_t>(m.spare)].depth);
  numbers.advance(ci);
  // The figure is given the levels of the case's other forces, worked out against the comparison
  // level, along with the loads of the diagram.
  write_moment_figure(out, ci, m,
                      moment_diagram_levels(c.forces, cx.header->comparison_level),
                      c.diagram_loads, cx.folder);
  out.close();
}

namespace {

// The corrosion rates of the two faces, given twice: a and b in the order of the input, c and d in
// the order used for the losses.
struct face_pair {
  double a, b, c, d;
};

face_pair faces(const section_data& p) {
  const double a = p.corrosion_rate_1;
  const double b = p.corrosion_rate_2;
  // Rates of 0.100 and 0.020 give 0.100, 0.020, 0.020, 0.100 when the faces are swapped and repeat
  // in the same order otherwise. Entry 1 is also the entry of the losses t1 and t2 printed beside
  // them.
  return p.face_swapped[1] == 1 ? face_pair{a, b, b, a} : face_pair{a, b, a, b};
}

// YAITA_T: the corrosion table of a steel sheet pile.
void write_sheet_pile_corrosion(Chapter& out, const embedment_report_header& h,
                                const section_data& p) {
  // A section_flag of 0 gives the full table with service life, rates and losses; any other value
  // gives the short one. The row count is set before its form, and each form has its own.
  const bool full = p.section_flag == 0;
  if (full) {
    out.row_count(h.corroded_method == 0 ? 17 : 20);
    out.next_form(h.corroded_method == 0 ? "YAITA_FS.PFM" : "YAITA_FZ.PFM");
  } else {
    out.row_count(8);
    out.next_form("YAITA_FT.PFM");
  }
  // The values before corrosion are printed where the result rests on a remaining ratio, shown
  // both ways: 0.85 appears as 85 and as 0.85.
  const bool residual = h.corroded_method == 1 || p.section_flag == 1;
  if (residual) {
    out.field(98, "%3.0lf", p.z_ratio[1] * 100);
    out.field(97, "%4.2lf", p.z_ratio[1]);
  }
  if (full) {
    const face_pair f = faces(p);
    out.field(0, "%3d", p.service_life);
    out.field(1, "%5.3lf", f.a);
    out.field(2, "%5.3lf", f.b);
    out.field(3, "%5.3lf", f.c);
    out.field(4, "%5.3lf", f.d);
    out.field(5, "%5.2lf", p.corrosion_t1[1]);
    out.field(6, "%5.2lf", p.corrosion_t2[1]);
    out.field(7, "%4.2lf", p.t_ratio[1]);
  }
  out.field(8, "%10.0lf", p.section_i);
  out.field(9, "%10.0lf", p.section_z);
  if (residual) {
    out.field(10, "%10.0lf", p.section_i0);
    out.field(11, "%10.0lf", p.section_z0);
  }
}

// YAITA: the section, with its corrosion table.
void write_section_block(Chapter& out, const embedment_report_header& h, const section_data& p) {
  // A pipe section (kind_code 1) prints the pipe's own values first and those of the wall, with
  // the pitch, on a second form. Other sections print the values before corrosion at once, with
  // their unit. A negative corrosion_state leaves out the corrosion table in both branches.
  out.new_page("YAITA.PFM");
  out.field(0, "%s", p.section_name);
  out.field(4, "%10.1lf", p.modulus_e);
  if (p.kind_code == 1) {
    out.field(1, "%10.0lf", p.pipe_i);
    out.field(2, "%10.0lf", p.pipe_z);
    out.next_form("KOKAN_FM.PFM");
    out.field(7, "%8.3lf", p.pipe_pitch);
    out.field(8, "%10.0lf", p.section_i0);
    out.field(9, "%10.0lf", p.section_z0);
    if (p.corrosion_state >= 0) {
      const face_pair f = faces(p);
      out.row_count(15);
      out.next_form("KOKAN_FS.PFM");
      out.field(0, "%3d", p.service_life);
      out.field(1, "%5.3lf", f.a);
      out.field(2, "%5.3lf", f.b);
      out.field(3, "%5.3lf", f.c);
      out.field(4, "%5.3lf", f.d);
      out.field(5, "%5.2lf", p.corrosion_t1[1]);
      out.field(6, "%5.2lf", p.corrosion_t2[1]);
      out.field(7, "%8.3lf", p.pipe_pitch);
      out.field(8, "%10.0lf", p.section_i);
      out.field(9, "%10.0lf", p.section_z);
    }
    // Leaving here keeps the pipe from having its fields overwritten by the sheet pile values
    // below.
    return;
  }
  out.field(1, "%10.0lf", p.section_i0);
  out.field(2, "%10.0lf", p.section_z0);
  out.field_text(3, "/m");
  if (p.corrosion_state >= 0) {
    write_sheet_pile_corrosion(out, h, p);
    if (shows_corroded_section_chart(p)) {
      out.row_count(28);
      // Only places the figure by name; write_decision_chapter has it drawn after this block
      // returns.
      out.figure_next(corroded_section_figure);
    }
  }
}

// YIT_NEI2: the larger of two embedment values.
void write_larger_block(Chapter& out, double u, double v) {
  // Prints both values, the sign between them and then the governing one: 3.200 and 3.500 give " ＜
  // " and 3.500.
  out.next_form("YIT_NEI2.PFM");
  out.field(0, "%7.3lf", u);
  out.field(1, "%7.3lf", v);
  if (v <= u) {
    out.field_text(2, " ＞ ");
    out.field(3, "%7.3lf", u);
  } else {
    out.field_text(2, " ＜ ");
    out.field(3, "%7.3lf", v);
  }
}

// YIT_NEI: the embedment of the cases compared.
void write_embedment_comparison(Chapter& out, const embedment_report_header& h,
                                const section_data& p) {
  // With one case the block ends after its single result. With two, the second case repeats the
  // field layout four numbers higher, 4 to 7 after 0 to 3.
  const bool fes = h.method == 1;
  out.new_page("YIT_NEI1.PFM");
  if (h.case_count == 1) {
    if (fes) {
      out.next_form("YIT_NEF2.PFM");
      out.field(0, "%7.3lf", p.case_embedment[0][0]);
      out.field(1, "%7.3lf", std::fabs(p.case_embedment[0][1]));
      // The second value of the pair is a level being subtracted, hence the absolute value and the
      // separate sign.
      sign_field(out, 3, p.case_embedment[0][1] >= 0);
    } else {
      out.next_form("YIT_NET2.PFM");
    }
    out.field(2, "%7.3lf", p.required_embedment[0]);
    return;
  }
  if (fes) {
    out.next_form("YIT_NEF1.PFM");
    out.field(0, "%7.3lf", p.case_embedment[0][0]);
    out.field(1, "%7.3lf", std::fabs(p.case_embedment[0][1]));
    sign_field(out, 3, p.case_embedment[0][1] >= 0);
    out.field(4, "%7.3lf", p.case_embedment[1][0]);
    out.field(5, "%7.3lf", std::fabs(p.case_embedment[1][1]));
    sign_field(out, 7, p.case_embedment[1][1] >= 0);
  } else {
    out.next_form("YIT_NET1.PFM");
  }
  out.field(2, "%7.3lf", p.required_embedment[0]);
  out.field(6, "%7.3lf", p.required_embedment[1]);
  // Under Rowe's method the larger value is not chosen here, because write_rowe_embedment may
  // still replace the embedments and makes the comparison itself.
  if ((fes && h.rowe == 0) || !fes) {
    write_larger_block(out, p.required_embedment[0], p.required_embedment[1]);
  }
}

// The coefficient pairs of Rowe's curves: embedment, moment and tie reduction, per case.
struct rowe_coefficients {
  // Kept as text so that the digits print exactly as written, trailing zero included. They serve
  // the printed formulas only: the results come finished from rowe_data, so a change here alters
  // the text and no result. Index 0 is the ordinary case and 1 the earthquake case.
  const char* a[2];
  const char* b[2];
};
constexpr rowe_coefficients rowe_embedment{{"4.9510", "5.0916"}, {"0.2486", "0.2591"}};
constexpr rowe_coefficients rowe_moment{{"3.8625", "4.5647"}, {"0.2255", "0.1329"}};
constexpr rowe_coefficients rowe_tie{{"1.8259", "2.3174"}, {"0.6232", "0.5514"}};

// Shows the pairs of both cases whatever the case count. The caller names the field of the second
// a, and its b goes one number lower: 97 and 96 for the embedment, 96 and 95 for the reductions.
void coefficient_lines(Chapter& out, const rowe_coefficients& k, int third) {
  out.field_text(99, k.a[0]);
  out.field_text(98, k.b[0]);
  out.field_text(third, k.a[1]);
  out.field_text(third - 1, k.b[1]);
}

// The case is named only when there are two to tell apart. The index c must stay below 2, the size
// of the coefficient arrays.
void case_coefficients(Chapter& out, const rowe_coefficients& k, int c, int cases) {
  out.field_text(99, k.a[c]);
  out.field_text(98, k.b[c]);
  if (cases == 2) out.field_text(97, c == 0 ? "(常  時)" : "(地震時)");
}

// ROW_NE: the embedment by Rowe's method.
void write_rowe_embedment(Chapter& out, const embedment_report_header& h, const rowe_data& r) {
  // Prints the check of each case and, for a case that fails, a further form with the embedment
  // that meets the minimum ratio.
  out.next_form("ROW_NE1.PFM");
  coefficient_lines(out, rowe_embedment, 97);
  for (int c = 0; c < h.case_count; ++c) {
    out.row_count(21);
    out.next_form("ROW_NE3.PFM");
    case_coefficients(out, rowe_embedment, c, h.case_count);
    out.field(0, "%7.1lf", r.omega_factor);
    out.field(1, "%7.3lf", r.embedment_in[c]);
    out.field(2, "%7.3lf", r.height[c]);
    out.field(3, "%6.1lf", r.e);
    out.field(4, "%10.0lf", r.i0);
    out.field(5, "%8.3lf", r.rho0[c]);
    out.field(6, "%8.3lf", r.omega0[c]);
    out.field(7, "%8.4lf", r.ratio[c]);
    out.field(8, "%8.4lf", r.ratio_min[c]);
    // The verdict is taken from the record and not worked out again from the two ratios, so the
    // text follows the calculation.
    if (r.ratio_ok[c] == 1) {
      out.field_text(9, " ≧ ");
      out.field_text(10, "OK");
      out.field_text(11, "でも根入れ長は満足する。");
    } else {
      out.field_text(9, " ＜ ");
      out.field_text(10, "OUT");
      out.field_text(11, "では根入れ長は満足しない。");
      out.next_form("ROW_NE2.PFM");
      out.field(0, "%8.4lf", r.ratio_min[c]);
      out.field(1, "%7.3lf", r.height[c]);
      out.field(2, "%7.3lf", r.embedment[c]);
    }
  }
  // Compares r.embedment, not the embedment_in that was checked, so the record has to hold a value
  // there for a case that passed as well.
  if (h.case_count == 2) write_larger_block(out, r.embedment[0], r.embedment[1]);
}

// ROW_MF (moment) and ROW_TF (tie): the reductions by Rowe's method.
void write_rowe_reduction(Chapter& out, const embedment_report_header& h, const rowe_data& r,
                          bool moment, int step) {
  // One routine serves both reductions: the flag picks the coefficients, the forms, the input, the
  // factor and the result, while the fields keep the same numbers.
  const rowe_coefficients& k = moment ? rowe_moment : rowe_tie;
  out.next_form(moment ? "ROW_MF1.PFM" : "ROW_TF1.PFM");
  out.field(77, "(%d)", step);
  coefficient_lines(out, k, 96);
  for (int c = 0; c < h.case_count; ++c) {
    out.next_form(moment ? "ROW_MF2.PFM" : "ROW_TF2.PFM");
    case_coefficients(out, k, c, h.case_count);
    out.field(0, "%7.1lf", r.omega_factor);
    if (moment) {
      out.field(1, "%10.3lf", r.moment_in[c]);
    } else {
      out.field(1, "%8.3lf", r.tie_in[c]);
    }
    out.field(2, "%7.3lf", r.height[c]);
    out.field(3, "%6.1lf", r.e);
    // The reductions may use the corroded section, as i_choice says, whereas the embedment check
    // above prints i0 in every case. They likewise take rho and omega in place of rho0 and omega0.
    out.field(4, "%10.0lf", r.i_choice == 1 ? r.i_corroded : r.i0);
    out.field(5, "%8.3lf", r.rho[c]);
    out.field(6, "%8.3lf", r.omega[c]);
    out.field(8, "%8.4lf", moment ? r.moment_factor[c] : r.tie_factor[c]);
    if (moment) {
      out.field(9, "%10.3lf", r.moment[c]);
    } else {
      out.field(9, "%8.3lf", r.tie[c]);
    }
  }
}

// YIT_NEI3: the pile length; with the tip given, the length it gives is the input's, not
// one derived from the embedment (YIT_NEI5).
void write_length_block(Chapter& out, const embedment_report_header& h, const section_data& p) {
  out.row_count(6);
  // Only the form depends on tip_given; the same five values fill either one.
  out.next_form(h.tip_given == 1 ? "YIT_NEI5.PFM" : "YIT_NEI3.PFM");
  for (int j = 0; j < 5; ++j) out.field(j, "%7.3lf", p.length_calc[j]);
  out.row_count(6);
  out.next_form("YIT_NEI4.PFM");
  for (int j = 0; j < 3; ++j) out.field(j, "%7.3lf", p.tip_calc[j]);
}

// Y_FRE_F: the safety factor of the decided embedment.
void write_fes_check(Chapter& out, const embedment_report_header& h, const section_data& p,
                     const double factors[2], int step) {
  // The count covers the heading and all cases together, each further case adding 12 rows: 27 for
  // one, 39 for two.
  out.row_count(h.case_count == 1 ? 27 : 39);
  out.next_form("Y_FRE_F1.PFM");
  out.heading_number(step);
  for (int c = 0; c < h.case_count; ++c) {
    out.next_form("Y_FRE_F2.PFM");
    if (h.case_count == 2) out.field_text(99, c == 0 ? "(常  時)" : "(地震時)");
    out.field(0, "%6.2lf", p.tip_level_check[c]);
    out.field(1, "%12.3lf", p.active_moment[c]);
    out.field(2, "%12.3lf", p.passive_moment[c]);
    out.field(3, "%6.2lf", p.safety_factor[c]);
    out.field(4, "%5.1lf", factors[c]);
    // Compared at full precision, unlike the wall tip level: 1.496 against 1.5 prints as 1.50 and
    // is still OUT. Equality passes.
    const bool ok = p.safety_factor[c] >= factors[c];
    out.field_text(5, ok ? " ≧ " : " ＜ ");
    out.field_text(6, ok ? "OK" : "OUT");
  }
}

// Y_ORYK: the bending stress.
void write_stress_check(Chapter& out, const embedment_report_header& h, const section_data& p,
                        int step) {
  // Two rows for the heading and six for each case give 8 or 14; the loop then sets the six of its
  // own form.
  out.row_count(h.case_count == 1 ? 8 : 14);
  out.next_form("Y_ORYK1.PFM");
  out.heading_number(step);
  for (int c = 0; c < h.case_count; ++c) {
    out.row_count(6);
    out.next_form(c == 0 ? "Y_ORYK2.PFM" : "Y_ORYK3.PFM");
    out.field_text(99, report::case_word(c));
    // The sign only tells the side of bending, so the magnitude is printed.
    out.field(0, "%10.3lf", std::fabs(p.design_moment[c]));
    out.field(1, "%10.0lf", p.section_z);
    out.field(2, "%7.1lf", p.stress[c]);
    out.field(3, "%6.1lf", p.allowable_stress[c]);
    // The limit itself is allowed: a stress equal to the allowable one is OK.
    const bool ok = p.stress[c] <= p.allowable_stress[c];
    out.field_text(4, ok ? " ≦ " : " ＞ ");
    out.field_text(5, ok ? "OK" : "OUT");
  }
}

}  // namespace

// The order of the calls is the order of the blocks in the chapter. fes_factors is read only for
// free earth support and needs an entry for each case; the case count has to be 1 or 2, since the
// per-case arrays used here hold two.
void write_decision_chapter(const embedment_report_header& h, const section_data& p,
                            const rowe_data& r, const double fes_factors[2],
                            const std::filesystem::path& folder) {
  Chapter out(report::sheet_pile_decision_chapter.file, report::sheet_pile_decision_chapter.title,
              frame::run_info(), folder);
  const bool fes = h.method == 1;
  // Rowe's flag counts only together with free earth support; with the deflection curve it is
  // ignored.
  const bool rowe = fes && h.rowe == 1;
  write_section_block(out, h, p);
  write_corroded_section_figure(p, folder);
  write_embedment_comparison(out, h, p);
  if (rowe) write_rowe_embedment(out, h, r);
  write_length_block(out, h, p);
  // Numbering continues from 3 over the blocks present. Free earth support with Rowe's method
  // gives the safety factor 3, the moment 4, the tie 5 and the stress 6; without Rowe the stress
  // is 4, and with the deflection curve it is 3.
  int step = 3;
  if (fes) {
    write_fes_check(out, h, p, fes_factors, step);
    step = 4;
  }
  if (rowe) {
    write_rowe_reduction(out, h, r, true, step);
    write_rowe_reduction(out, h, r, false, step + 1);
    step += 2;
  }
  write_stress_check(out, h, p, step);
  out.close();
}

}  // namespace krq::embedment_report
