/*
 * Lays out the pile-reaction and pile-stress chapters from results that are already computed: each
 * writer picks a named form on the Chapter, then fills its numbered fields, so a field belongs to
 * the form selected just before it. ReportState carries the numbering between writers, with
 * chapter_number raised when a chapter starts and counter advanced by the headings within a case.
 * Writers that take a pile index open their section, and where needed set the numbering, at pile
 * 0, so piles must be written in ascending order. The arithmetic here is limited to totals, tip
 * levels, pass or fail verdicts and a few derived values.
 */
#include "krq/pile_reaction_report/pages.hpp"

#include <cmath>
#include <numbers>

#include "krq/frame/numeric.hpp"
#include "krq/report/format.hpp"
#include "krq/report/texts.hpp"

namespace krq::pile_reaction_report {

namespace {

const report::ClearStyle clears = report::ClearStyle::two_blanks;

// Gives container sizes as int, so that they compare with int loop indices and match the %d fields
// without mixing signed and unsigned values.
int count_of(const auto& v) { return static_cast<int>(v.size()); }

void pile_label(Chapter& out, int pile) { out.field(0, "P%d", pile + 1); }

// Count-led tables number their rows from 1; the mean-beta and embedment tables call their
// last row "i", the row at the depth 1/β.
void row_label(Chapter& out, int row, int rows) {
  // The last row takes the "i" even when it is the only one: with rows = 4 the labels run 1, 2, 3,
  // i, and with rows = 1 the single row is "i".
  if (row == rows - 1) {
    out.field_text(0, "   i");
  } else {
    out.field(0, "%4d", row + 1);
  }
}

// Prints the current counter and then advances it, so the order of calls decides the numbers.
// write_case_first_page must have set the counter for the case before the first use. The default
// field 99 is replaced by the moment pages, which need 99 for the pile number.
void counted_heading(Chapter& out, ReportState& s, int field_number = 99) {
  out.heading_number(s.counter, field_number);
  ++s.counter;
}

// Section 1 of the chapter is the pile data, so the load cases start at 2: in chapter 3, case 0 is
// headed 3-2 and case 1 is headed 3-3.
void case_heading(Chapter& out, const ReportState& s, int case_index) {
  out.field(99, "%d-%d.%s", s.chapter_number, case_index + 2, report::case_word(case_index));
}

const char* grade_name(int grade) { return grade == 1 ? "  SKK400" : "  SKK490"; }

// Prints one block of section rows, between a head form and a close form. With connected set,
// piles whose changed flag is not 1 are left out, but the remaining rows keep their own pile
// numbers because the label comes from the index p and not from a count of printed rows.
void section_run(Chapter& out, const char* head, const char* row_form, const char* close,
                 const char* when, const pipe_section_table& t, const pipe_section_table& grades,
                 bool connected) {
  out.next_form(head);
  out.field_text(0, when);
  for (int p = 0; p < count_of(t.rows); ++p) {
    const pipe_section_row& r = t.rows[static_cast<std::size_t>(p)];
    if (connected && r.changed != 1) continue;
    out.next_form(row_form);
    pile_label(out, p);
    // The steel grade comes from a separate table, since the caller passes the nominal rows as
    // grades for the corroded run too. Where that table is shorter than t, the row's own grade is
    // used instead of reading past its end.
    const int grade = p < count_of(grades.rows) ? grades.rows[static_cast<std::size_t>(p)].grade : r.grade;
    // Connected sections show the diameter to three decimals, the others to one.
    out.field(1, connected ? "%8.3lf" : "%8.1lf", r.diameter);
    out.field(2, "%8.1lf", r.thickness);
    out.field(3, "%8.1lf", r.area);
    out.field(4, "%10.0lf", r.inertia);
    out.field(5, "%8.0lf", r.modulus);
    out.field_text(6, grade_name(grade));
  }
  out.next_form(close);
}

}  // namespace


// Starts a chapter by raising s.chapter_number, which the later case and stress headings print, so
// it has to run before them. The result is the next free sub-heading number: 4 normally, or 5 when
// the connected-pile table has used 4 itself.
int write_pile_conditions(Chapter& out, ReportState& s, const section_tables& t,
                          const std::vector<failure_angle_table>& angles) {
  const gaibu& g = s.header;
  const int n = g.pile_count;
  out.new_page("KUI_MDS.PFM");
  ++s.chapter_number;
  out.field(99, "%d.杭反力の算定", s.chapter_number);
  out.field(98, "%d-1.杭の諸元", s.chapter_number);

  // Calculation conditions.
  const int base = g.pile_method == 1 ? 12 : g.pile_method == 2 ? 6 : 10;
  out.row_count(base + (g.corrosion_flag == 1 ? 6 : 0));
  out.next_form(g.pile_method == 1 ? "KU_JKN1.PFM" : g.pile_method == 2 ? "KU_JKN2.PFM" : "KU_JKN3.PFM");
  out.field(0, "%s", g.pile_kind_text);
  if (g.pile_method == 1) {
    // The pile-tip condition of the displacement method with finite piles.
    out.field_text(1, g.tip_condition == 1 ? "自  由" : g.tip_condition == 2 ? "ヒンジ" : "固  定");
  }
  // The installation text is filled in for methods 1 and 3 only. Any installation code outside 1
  // to 5 falls through to the last text.
  if (g.pile_method == 1 || g.pile_method == 3) {
    const char* how = g.installation == 1                          ? "打込鋼管"
                      : g.installation == 2 || g.installation == 3 ? "中堀鋼管"
                      : g.installation == 4                        ? "場所打ち"
                      : g.installation == 5                        ? "打込ＰＣ"
                                                                   : "中堀ＰＣ";
    out.field_text(2, how);
  }
  // Young's modulus of the pile steel, as the engine used it.
  out.field(3, "%6.1lf", g.young_modulus);
  if (g.corrosion_flag != 2) {
    out.next_form("KU_FSK.PFM");
    out.field(0, "%3d", g.corrosion_years);
    out.field(1, "%5.3lf", g.corrosion_rate);
    out.field(2, "%5.2lf", g.corrosion_allowance);
  }

  // Failure lines: the segments, not the points.
  for (int c = 0; c < count_of(angles); ++c) {
    const failure_angle_table& a = angles[static_cast<std::size_t>(c)];
    // Counts four rows per segment plus seven, and two more for the section heading that only the
    // first table carries. With three segments that is 4*3+7+2 = 21 rows for the first table and
    // 19 for the second.
    out.row_count(4 * count_of(a.rows) + 7 + (c == 0 ? 2 : 0));
    if (c == 0) out.next_form("AV_ZITA.PFM");
    out.next_form("AV_ZITA1.PFM");
    out.field_text(99, c == 0 ? "1) 常  時の崩壊角" : "2) 地震時の崩壊角");
    for (const reals<5>& r : a.rows) {
      out.next_form("AV_ZITA2.PFM");
      out.field(0, "%6.2lf", r[0]);
      out.field(1, "%6.2lf", r[1]);
      out.field(2, "%6.1lf", r[2]);
      out.field(3, "%6.1lf", r[3]);
      out.field(4, "%6.1lf", r[4]);
    }
    out.next_form("AV_ZITA3.PFM");
  }

  // Section properties.
  const bool corroded = g.corrosion_flag == 1;
  // One run needs 2n+8 rows and the corroded run adds 2n+6. For three piles that is 14 rows
  // without corrosion and 26 with it, so both runs are counted as one block.
  out.row_count(corroded ? 4 * n + 14 : 2 * n + 8);
  out.next_form("KU_DMN.PFM");
  section_run(out, "KU_DMN1.PFM", "KU_DMN2.PFM", "KU_DMN3.PFM", "(腐食前)", t.nominal, t.nominal, false);
  if (corroded) {
    section_run(out, "KU_DMN1.PFM", "KU_DMN2.PFM", "KU_DMN3.PFM", "(腐食後)", t.corroded, t.nominal, false);
  }
  // Without connected piles the heading number 4 has not been used, so it is handed back as the
  // next one.
  if (g.connected_flag != 1) return 4;
  out.row_count(corroded ? 4 * n + 14 : 2 * n + 8);
  out.next_form("KU_RDMN.PFM");
  out.heading_number(4);
  section_run(out, "KU_RDMN1.PFM", "KU_RDMN2.PFM", "KU_RDMN3.PFM", "(腐食前)", t.connected_nominal,
              t.connected_nominal, true);
  if (corroded) {
    section_run(out, "KU_RDMN1.PFM", "KU_RDMN2.PFM", "KU_RDMN3.PFM", "(腐食後)", t.connected_corroded,
                t.connected_nominal, true);
  }
  return 5;
}

// sub_heading numbers the constants table, and sub_heading + 1 the centre table when that is
// printed. A single load case has its own set of forms without the second protrusion column, so
// every form choice here follows the same flag.
void write_pile_constants_pages(Chapter& out, const ReportState& s, const pile_constants& c, int sub_heading) {
  const gaibu& g = s.header;
  const int n = count_of(c.piles);
  const bool one = g.case_count == 1;
  out.row_count(2 * n + (one ? 25 : 26));
  out.next_form("KU_STEI.PFM");
  out.heading_number(sub_heading);
  out.figure_next("KUITEI.PZK");
  out.next_form(one ? "KU_STEI5.PFM" : "KU_STEI1.PFM");
  for (int p = 0; p < n; ++p) {
    const pile_constant_row& r = c.piles[static_cast<std::size_t>(p)];
    out.next_form(one ? "KU_STEI6.PFM" : "KU_STEI2.PFM");
    pile_label(out, p);
    out.field(1, "%8.3lf", r.protrusion[0]);
    if (!one) out.field(2, "%8.3lf", r.protrusion[1]);
    // Only method 1 prints a pile length; the other methods show a rule in that column.
    if (g.pile_method == 1) {
      out.field(3, "%8.3lf", r.length);
    } else {
      out.field_text(3, "────");
    }
    out.field(4, "%8.1lf", r.batter);
    out.field(5, "%8d", r.flag);
    out.field(6, "%8.3lf", r.offset);
  }
  out.next_form(one ? "KU_STEI7.PFM" : "KU_STEI3.PFM");
  out.field(0, "%8.3lf", c.x_sum);

  // The table behind the pile-group centre appears for method 2 or in usr_mode. It prints the
  // stored sum, centre and distances as they are, and nothing is recalculated here.
  if (g.pile_method == 2 || s.usr_mode) {
    out.row_count(2 * n + 10);
    out.next_form("KU_JUSN.PFM");
    out.heading_number(sub_heading + 1);
    out.field(0, "%6.3lf", c.x_sum);
    out.field(1, "%3d", n);
    out.field(2, "%6.3lf", c.centre);
    for (int p = 0; p < n; ++p) {
      const pile_constant_row& r = c.piles[static_cast<std::size_t>(p)];
      out.next_form("KU_X.PFM");
      out.field(99, "%d", p + 1);
      out.field(0, "%6.3lf", c.centre);
      out.field(1, "%6.3lf", r.offset);
      out.field(2, "%6.3lf", r.x);
    }
  }
  // One condition figure per load case, each on its own page. The names, KU_ZIT00.PZK for case 0
  // and KU_ZIT01.PZK for case 1, have to match those used by write_condition_figure.
  for (int c2 = 0; c2 < g.case_count; ++c2) {
    out.figure_new_page(report::cp932f("KU_ZIT%02d.PZK", c2));
  }
}

// The fields do not follow the order of k.group. Fields 3 and 4 take group[5] and group[0], the
// same two values that write_kgr_figure marks as x= and g= in the figure placed on this page, so
// text and drawing agree.
void write_eccentricity_page(Chapter& out, const ReportState& s, const ka_case& k, int case_index) {
  out.new_page("JYOJSN.PFM");
  case_heading(out, s, case_index);
  out.figure_next(report::cp932f("KU_KGR%02d.PZK", case_index));
  out.next_form("KU_GHEN.PFM");
  out.field(0, "%10.3lf", k.group[1]);
  out.field(1, "%10.3lf", k.group[2]);
  out.field(2, "%8.3lf", k.group[3]);
  out.field(3, "%7.3lf", k.group[5]);
  out.field(4, "%7.3lf", k.group[0]);
  out.field(5, "%7.3lf", k.group[6]);
  out.field(6, "%10.3lf", k.group[7]);
}

// Opens a case's first page and sets the counter for the headings that follow. Normally the case
// heading is printed, this section is number 1 and the counter continues at 2. In usr_mode there
// is no case heading, the section is number 2 and the counter continues at 3.
void write_case_first_page(Chapter& out, ReportState& s, int case_index) {
  const bool finite = s.header.pile_method == 1;
  if (!s.usr_mode) {
    out.new_page("JYOJSN.PFM");
    case_heading(out, s, case_index);
    // Method 1 goes straight to the spring form, while the others begin with the form for β, which
    // also shows Young's modulus.
    if (finite) {
      out.next_form("KU_BANE.PFM");
    } else {
      out.next_form("KU_BETA.PFM", "KU_BETA.PZK");
      out.field(0, "%6.1lf", s.header.young_modulus);
    }
    out.heading_number(1);
    s.counter = 2;
  } else {
    if (finite) {
      out.new_page("KU_BANE.PFM");
    } else {
      out.new_page("KU_BETA.PFM", "KU_BETA.PZK");
      out.field(0, "%6.1lf", s.header.young_modulus);
    }
    out.heading_number(2);
    s.counter = 3;
  }
}

// Pile 0 opens the case page and resets s.counter, so it must be written before the other piles
// and before any counted heading of the case.
void write_element_table(Chapter& out, ReportState& s, const kui_elm& e, int pile, int case_index) {
  if (pile == 0) write_case_first_page(out, s, case_index);
  out.row_count(2 * count_of(e.elements) + 6);
  out.next_form("KU_ELM1.PFM");
  out.field(99, "%3d", pile + 1);
  for (int i = 0; i < count_of(e.elements); ++i) {
    const reals<3>& r = e.elements[static_cast<std::size_t>(i)];
    out.next_form("KU_ELM2.PFM");
    out.field(0, "%4d", i + 1);
    out.field(1, "%8.3lf", r[0]);
    out.field(2, "%10.1lf", r[1]);
    out.field(3, "%10.6lf", r[2]);
  }
  out.next_form("KU_ELM3.PFM");
}

// With design_standard the section has the fixed number 2 and s.counter is left untouched.
// Otherwise pile 0 goes through write_case_first_page, which sets the counter that the spring,
// reaction and moment headings continue from.
void write_mean_beta_pages(Chapter& out, ReportState& s, const mean_beta& m, int pile, int case_index,
                           bool design_standard) {
  if (pile == 0) {
    if (design_standard) {
      out.new_page("KU_BETA.PFM", "KU_BETA.PZK");
      out.field(0, "%6.1lf", s.header.young_modulus);
      out.heading_number(2);
    } else {
      write_case_first_page(out, s, case_index);
    }
  }
  const int r = count_of(m.rows);
  // Three rows per table line plus ten for the surrounding forms: four lines count as 3*4+10 = 22.
  out.row_count(3 * r + 10);
  out.table_begin();
  out.next_form("KU_BETA1.PFM");
  out.field(98, "%3d", pile + 1);
  out.field(99, "%6.1lf", m.diameter);
  // The header form gets the same pile number and diameter as the first form, so that a table
  // running on to another page still tells which pile it belongs to.
  out.header_form("KU_BETAH.PFM");
  out.field(98, "%3d", pile + 1);
  out.field(99, "%6.1lf", m.diameter);
  out.footer_form("KU_BETAF.PFM");
  double sum = 0.0;
  for (int i = 0; i < r; ++i) {
    const reals<6>& v = m.rows[static_cast<std::size_t>(i)];
    out.next_form("KU_BETA2.PFM");
    row_label(out, i, r);
    out.field(1, "%8.3lf", v[0]);
    out.field(2, "%8.3lf", v[1]);
    out.field(3, "%8.3lf", v[2]);
    out.field(4, "%8.1lf", v[3]);
    out.field(5, "%10.0lf", v[4]);
    out.field(6, "%10.6lf", v[5]);
    // Adds up the third column as the rows are printed; the total goes on the closing line.
    sum += v[2];
  }
  out.next_form("KU_BETA3.PFM");
  out.field(0, "%8.3lf", sum);
  // The running header and footer are removed before the table ends, otherwise they would stay
  // attached to what follows it.
  out.clear_header_footer(clears);
  out.table_end();
  out.next_form("KU_BETA4.PFM", "KU_BETA4.PZK");
  out.field(0, "%8.6lf", m.beta);
}

void write_spring_table(Chapter& out, ReportState& s, const spring_constants& k) {
  const int n = count_of(k.piles);
  // Method 3 has used its opening page for the β calculation, so the spring table needs a heading
  // of its own and two more rows. For method 1 write_case_first_page has already placed that
  // heading form.
  const bool semi_infinite = s.header.pile_method == 3;
  out.row_count(2 * n + (semi_infinite ? 8 : 6));
  if (semi_infinite) {
    out.next_form("KU_BANE.PFM");
    counted_heading(out, s);
  }
  out.next_form("KU_BANE1.PFM");
  for (int p = 0; p < n; ++p) {
    const reals<5>& v = k.piles[static_cast<std::size_t>(p)];
    out.next_form("KU_BANE2.PFM");
    pile_label(out, p);
    for (int j = 0; j < 5; ++j) out.field(j + 1, "%12.3lf", v[static_cast<std::size_t>(j)]);
  }
  out.next_form("KU_BANE3.PFM");
}

// Splits each pile's eight values over two tables: the first two go into the displacement table
// and the remaining six into the table of forces, so the piles are walked twice.
void write_reaction_pages(Chapter& out, ReportState& s, const pile_reactions& r) {
  out.new_page("KU_HAN.PFM");
  counted_heading(out, s);
  out.field(0, "%10.3lf", r.group[0]);
  out.field(1, "%10.3lf", r.group[1]);
  out.field(2, "%10.3lf", r.group[2]);
  out.field(9, "%9.3lf", r.group[3]);
  out.field(10, "%9.3lf", r.group[4]);
  out.field(11, "%10.6lf", r.group[5]);
  out.next_form("KU_HENI1.PFM");
  for (int p = 0; p < count_of(r.piles); ++p) {
    const reals<8>& v = r.piles[static_cast<std::size_t>(p)];
    out.next_form("KU_HENI2.PFM");
    pile_label(out, p);
    out.field(1, "%8.3lf", v[0]);
    out.field(2, "%8.3lf", v[1]);
  }
  out.next_form("KU_HENI3.PFM");
  out.next_form("KU_SAYO1.PFM");
  for (int p = 0; p < count_of(r.piles); ++p) {
    const reals<8>& v = r.piles[static_cast<std::size_t>(p)];
    out.next_form("KU_SAYO2.PFM");
    pile_label(out, p);
    out.field(1, "%8.3lf", v[2]);
    out.field(2, "%8.3lf", v[3]);
    out.field(3, "%10.3lf", v[4]);
    out.field(4, "%8.3lf", v[5]);
    out.field(5, "%8.3lf", v[6]);
    out.field(6, "%10.3lf", v[7]);
  }
  out.next_form("KU_SAYO3.PFM");
}

std::size_t maximum_row_place(const std::vector<reals<6>>& rows, double depth) {
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (rows[i][0] > depth) return i;
  }
  return rows.size();
}

// Prints one pile's moment table with the lines of the two maxima slotted in at their depths, then
// the closing values and the pile's diagram. Only pile 0 takes a heading number; later piles start
// directly with the form that also serves as the running header.
void write_moment_pages(Chapter& out, ReportState& s, const pile_moment_table& t, const pile_constants& c,
                        int case_index, int pile) {
  out.table_begin();
  if (pile == 0) {
    out.new_page("KU_YMS1.PFM");
    counted_heading(out, s, 98);
  } else {
    out.new_page("KU_YMSH.PFM");
  }
  out.field(99, "%3d", pile + 1);
  out.header_form("KU_YMSH.PFM");
  out.field(99, "%3d", pile + 1);
  out.footer_form("KU_YMSF.PFM");

  // maxima holds two pairs, depth then moment: entries 0 and 1 for the first maximum, 2 and 3 for
  // the second. Depths closer than 0.0001 count as one, and both moments then share a single line.
  const double F = t.maxima[0], P = t.maxima[2];
  const bool together = std::fabs(F - P) < 0.0001;
  const std::size_t at_F = maximum_row_place(t.rows, F);
  const std::size_t at_P = maximum_row_place(t.rows, P);
  // Called once for each gap between rows and prints whatever maximum belongs there. When the
  // maxima share a line only at_F decides the place, so the line appears once even if the two
  // depths fall on either side of a row.
  auto maxima_at = [&](std::size_t place) {
    if (together) {
      if (place != at_F) return;
      out.next_form("KU_YMS33.PFM");
      out.field(0, "%9.3lf", F);
      out.field(1, "%10.3lf", t.maxima[1]);
      out.field(2, "%10.3lf", t.maxima[3]);
      return;
    }
    if (place == at_F) {
      out.next_form("KU_YMS31.PFM");
      out.field(0, "%9.3lf", F);
      out.field(1, "%10.3lf", t.maxima[1]);
    }
    if (place == at_P) {
      out.next_form("KU_YMS32.PFM");
      out.field(0, "%9.3lf", P);
      out.field(2, "%10.3lf", t.maxima[3]);
    }
  };
  // Case 0 uses the first protrusion and any other case the second. A pile beyond the constants
  // table gets a depth of 0 and so marks a row at the head.
  const double ground = pile < count_of(c.piles)
                            ? c.piles[static_cast<std::size_t>(pile)].protrusion[case_index == 0 ? 0 : 1]
                            : 0.0;
  // Place 0 lies before the first row, and the loop then asks for place i + 1 after row i.
  // Together they cover 0 to rows.size(), so a maximum shallower than the first row or deeper than
  // the last is still printed.
  maxima_at(0);
  for (std::size_t i = 0; i < t.rows.size(); ++i) {
    const reals<6>& r = t.rows[i];
    out.next_form("KU_YMS2.PFM");
    out.field(0, "%9.3lf", r[0]);
    out.field(1, "%9.3lf", r[1]);
    out.field(2, "%10.3lf", r[2]);
    out.field(3, "%9.3lf", r[3]);
    out.field(4, "%10.3lf", r[5]);
    // The ground-surface mark goes on the row whose depth lies within 0.001 of the protrusion. It
    // has to be set before maxima_at, which may move on to another form.
    if (std::fabs(r[0] - ground) < 0.001) out.field_text(99, "地表面");
    maxima_at(i + 1);
  }
  out.next_form("KU_YMS4.PFM");
  out.clear_header_footer(clears);
  out.table_end();
  out.next_form("KU_YMS5.PFM");
  out.field(0, "%9.6lf", t.closing2[0]);
  out.field(1, "%7.3lf", t.closing2[1]);
  out.field(3, "%10.3lf", t.closing3[0]);
  out.field(4, "%10.3lf", t.closing3[1]);
  out.field(5, "%10.3lf", t.closing3[2]);
  // Half of the value in field 5, rounded by round_decimal first so that the printed digits follow
  // that rule and not the formatter's own rounding.
  out.field(6, "%10.3lf", frame::round_decimal(t.closing3[2] * 0.5, 3.0));
  out.field(2, "%7.3lf", t.closing2[4]);
  // The pile's moment diagram on a page of its own.
  out.figure_new_page(report::cp932f("ZM_MT%02d%1d.PZK", pile, case_index));
}

namespace {

// tip_lines: the lines of the tip check that follow the table's close, kept on its page.
void embedment_table(Chapter& out, const kjn_neire& k, int pile, int tip_lines) {
  // The caller's extra lines are added to the count: four table rows with the five lines of the
  // tip check make 3*4+16+5 = 33, and without them 28.
  const int r = count_of(k.rows);
  out.row_count(3 * r + 16 + tip_lines);
  out.next_form("KU_NEI1.PFM");
  out.field(99, "%6.1lf", k.closing[0]);
  out.field(98, "%3d", pile + 1);
  for (int i = 0; i < r; ++i) {
    const reals<7>& v = k.rows[static_cast<std::size_t>(i)];
    out.next_form("KU_NEI2.PFM");
    row_label(out, i, r);
    out.field(1, "%8.3lf", v[0]);
    out.field(2, "%8.3lf", v[1]);
    out.field(3, "%8.3lf", v[2]);
    out.field(4, "%8.1lf", v[3]);
    out.field(5, "%10.0lf", v[4]);
    out.field(6, "%8.6lf", v[5]);
    out.field(7, "%10.6lf", v[6]);
  }
  out.next_form("KU_NEI3.PFM");
  out.field(0, "%8.3lf", k.closing[1]);
}

// Opens the section shared by the embedment and section-change pages. Under design_standard it has
// the fixed number 6; otherwise it takes the next number from s.counter and advances it.
void embedment_head(Chapter& out, ReportState& s, bool design_standard) {
  out.new_page("KU_NEI.PFM", "KU_NEI.PZK");
  out.field(0, "%6.1lf", s.header.young_modulus);
  if (design_standard) {
    out.heading_number(6);
  } else {
    counted_heading(out, s);
  }
}

}  // namespace

namespace {

// The levels as ZEPHAL.SIK and ZEPHAL.KEK print them, to six decimals, so that the page
// and the summary judge a tip at the point alike.
double printed(double v) { return std::round(v * 1e6) / 1e6; }

}  // namespace

// Compares levels, where deeper means smaller: the pile passes when its tip is at or below
// closing[6]. With the head at 3.0 and a length of 20 the tip is at -17.0, which passes against
// -16.5 but not against -17.5. Both sides are rounded to six decimals first, so a difference in
// the last binary digits cannot turn equality into a failure.
bool tip_reaches_embedment(double head_level, const pile_constant_row& row, const kjn_neire& k) {
  return !(printed(head_level - row.length) > printed(k.closing[6]));
}

void write_embedment_page(Chapter& out, ReportState& s, const kjn_neire& k, const pile_constant_row& row,
                          int pile, bool design_standard) {
  // The rule of the embedment heads the section once; each pile's table follows under its
  // own pile line.
  if (pile == 0) {
    embedment_head(out, s, design_standard);
    out.field_text(98, s.header.pile_method == 1 ? "杭の根入れ長の算出(参考値)" : "杭の根入れ長の算出");
    out.field_text(97, "杭の根入れ長");
    out.field(96, "%4.2lf", s.embedment_factor);
  }
  embedment_table(out, k, pile, 5);
  out.next_form("KU_NEI4.PFM");
  out.field(0, "%8.3lf", k.closing[2]);
  out.field(1, "%8.3lf", k.closing[3]);
  out.field(2, "%8.3lf", k.closing[1]);
  out.field(3, "%8.3lf", k.closing[4]);
  out.field(5, "%8.3lf", k.closing[6]);
  const double head = s.header.reference_level;
  // The batter is in degrees and cos needs radians. The cosine is the same for either direction of
  // batter, so the sign has no effect on the level in field 1; field 2 drops the sign as well.
  const double theta = row.batter * std::numbers::pi / 180.0;
  const bool reaches = tip_reaches_embedment(head, row, k);
  out.next_form("KU_NEI5.PFM");
  out.field(0, "%8.3lf", row.length);
  out.field(1, "%8.3lf", head - row.length * std::cos(theta));
  out.field(2, "%5.1lf", std::fabs(row.batter));
  out.field(3, "%8.3lf", head - row.length);
  // The sign between the two levels and the verdict both come from the one result above, so they
  // cannot contradict each other.
  out.field_text(4, reaches ? " ≦ " : " ＞ ");
  out.field(5, "%8.3lf", k.closing[6]);
  out.field_text(6, reaches ? "OK" : "OUT");
}

// Uses the same table as the embedment page but passes 0 extra lines, as no tip check follows. The
// last field is worked out here as closing[3] minus closing[4], where the embedment page prints
// the stored closing[6].
void write_section_change_page(Chapter& out, ReportState& s, const kjn_neire& k, int pile) {
  if (pile == 0) {
    embedment_head(out, s, false);
    out.field_text(98, "杭の断面変化位置の算出(参考値)");
    out.field_text(97, "断面変化位置");
    out.field(96, "%4.2lf", s.section_change_factor);
  }
  embedment_table(out, k, pile, 0);
  out.next_form("KU_TUGI.PFM");
  out.field(0, "%8.3lf", k.closing[2]);
  out.field(1, "%8.3lf", k.closing[3]);
  out.field(2, "%8.3lf", k.closing[1]);
  out.field(3, "%8.3lf", k.closing[4]);
  out.field(5, "%8.3lf", k.closing[3] - k.closing[4]);
}

void write_vertical_force_pages(Chapter& out, const kjn_vi& v) {
  out.new_page("KU_VI.PFM");
  out.field(0, "%8.3f", v.head[0]);
  out.field(1, "%8.3f", v.head[1]);
  out.next_form("KU_VI1.PFM");
  // The totals are gathered from columns 0 and 2 while the rows are printed. The count is a double
  // because the rows hold reals, and it is shown without decimals.
  double count = 0.0, sum_x2 = 0.0;
  for (int i = 0; i < count_of(v.rows); ++i) {
    const reals<6>& r = v.rows[static_cast<std::size_t>(i)];
    out.next_form("KU_VI2.PFM");
    pile_label(out, i);
    out.field(1, "%4.0lf", r[0]);
    out.field(2, "%8.3lf", r[1]);
    out.field(3, "%8.3lf", r[2]);
    out.field(4, "%10.3lf", r[3]);
    out.field(5, "%8.3lf", r[4]);
    out.field(6, "%8.3lf", r[5]);
    count += r[0];
    sum_x2 += r[2];
  }
  out.next_form("KU_VI3.PFM");
  out.field(0, "%4.0lf", count);
  out.field(1, "%8.3lf", sum_x2);
}

// The printed columns are not in storage order: r[6] stands third, ahead of r[3] to r[5], and r[0]
// is not printed.
void write_horizontal_force_pages(Chapter& out, const ReportState& s, const kjn_hi& h) {
  out.new_page("KU_HI.PFM");
  out.field(0, "%6.1lf", s.header.young_modulus);
  out.field(1, "%8.3f", h.head[0]);
  out.next_form("KU_HI1.PFM");
  for (int i = 0; i < count_of(h.rows); ++i) {
    const reals<7>& r = h.rows[static_cast<std::size_t>(i)];
    out.next_form("KU_HI2.PFM");
    pile_label(out, i);
    out.field(1, "%8.3lf", r[1]);
    out.field(2, "%8.6lf", r[2]);
    out.field(3, "%10.0lf", r[6]);
    out.field(4, "%10.3lf", r[3]);
    out.field(5, "%8.3lf", r[4]);
    out.field(6, "%10.3lf", r[5]);
  }
  out.next_form("KU_HI3.PFM");
  out.field(0, "%10.3lf", h.head[1]);
}

void write_displacement_page(Chapter& out, const displacement_result& d) {
  out.new_page("KU_HENI.PFM");
  out.field(0, "%10.3lf", d.values[1]);
  out.field(1, "%8.3lf", d.values[0]);
  out.field(2, "%8.3lf", d.values[2]);
  // The same displacement as in field 2, multiplied by 100: 0.012 there appears here as 1.2.
  out.field(3, "%8.1lf", d.values[2] * 100);
}

// Writes the stress check of one pile, with part 0 for the pile itself and any other part for its
// connected section. Pile 0 of part 0 opens the chapter and raises s.chapter_number, so it has to
// come first; each pile after 0 starts a new page.
void write_stress_pages(Chapter& out, ReportState& s, const kui_strs& k, int pile, int part) {
  const int cases = s.header.case_count;
  if (pile == 0 && part == 0) {
    out.new_page("QV_KORK0.PFM");
    ++s.chapter_number;
    out.field(99, "%d.杭応力の算定", s.chapter_number);
  }
  const char* form = cases == 1 ? "QV_KORKJ.PFM" : "QV_KORK1.PFM";
  if (pile == 0) {
    out.next_form(form);
  } else {
    out.new_page(form);
  }
  // Number of the next footnote on this form. The note on the connection position takes 1 when it
  // applies, and the welding note then becomes 2; otherwise the welding note is 1.
  int note = 1;
  if (part == 0) {
    out.field(99, "%d-%d.第%2d列目", s.chapter_number, pile + 1, pile + 1);
  } else {
    out.field(99, "連結杭[%2d列目]", pile + 1);
    // A value of practically zero in either case is enough for the note. The second case is read
    // only when there are two, since k.cases may hold just one.
    bool outside = k.cases[0].line1[3] < 0.00001;
    if (cases == 2 && k.cases[1].line1[3] < 0.00001) outside = true;
    if (outside) {
      out.field(98, "※%d", note);
      out.field(97, "※%d 連結位置が座屈長の範囲外のため、許容応力度の低減は行わない。", note);
      ++note;
    }
  }
  for (int c = 0; c < cases; ++c) {
    // A copy, because the tension branch lowers line1[6] for a welded joint and the caller's table
    // must stay as it is.
    stress_case v = k.cases[static_cast<std::size_t>(c)];
    // Each case fills a block of 16 fields: 1 to 16 for case 0 and 17 to 32 for case 1. The
    // verdicts follow at 33 and 34, so the blocks do not overlap.
    const int f = 16 * c;
    out.field(f + 1, "%10.3f", v.line1[1]);
    out.field(f + 2, "%10.3f", v.line1[2]);
    out.field(f + 3, "%10.1f", v.line1[3]);
    out.field(f + 4, "%10.1f", v.line1[4]);
    out.field(f + 5, "%10.1f", v.line1[5]);
    out.field(f + 6, "%10.0f", v.line1[6]);
    out.field(f + 7, "%10.0f", v.line1[7]);
    out.field(f + 8, "%10.1f", v.line2[0]);
    out.field(f + 9, "%10.0f", v.line2[1]);
    out.field(f + 10, "%10.0f", v.line2[2]);
    out.field(f + 11, "%10.0f", v.line2[3]);
    const bool welded = v.field_welding == 1;
    // A pile in compression is checked by the interaction of axial and bending stress, one
    // in tension by its tensile stress; the check that does not apply shows its dash.
    const int verdict_field = 33 + c;
    // An axial force of exactly zero is treated as compression. The ratio passes up to and
    // including 1.000.
    if (v.line1[1] >= 0.0) {
      const bool ok = v.line3[0] <= 1.0;
      out.field(f + 12, "%6.3f", v.line3[0]);
      out.field_text(f + 13, ok ? "≦" : "＞");
      out.field_text(f + 14, "1.000");
      out.field_text(f + 15, "───");
      out.field_text(f + 16, "");
      out.field_text(verdict_field, ok ? "OK " : "OUT");
      // Both cases write the welding note to field 94 under one number, so note is not advanced
      // here.
      if (welded) {
        out.field(96, "※%d", note);
        out.field(94, "※%d 現場溶接のため、許容応力度を工場溶接の%1.0lf%%とする。", note, v.welding_percent);
      }
    } else {
      // A joined part welded on site carries the reduced allowable tension.
      if (part == 1 && welded) {
        // The reduction comes before the comparison, so verdict and printed limit use the same
        // figure: 140 at 90 percent becomes 126. Field f + 6 was filled earlier and keeps the
        // unreduced value.
        v.line1[6] = frame::round_decimal(v.line1[6] * v.welding_percent / 100.0, 0.0);
      }
      const bool ok = v.line3[1] <= v.line1[6];
      out.field_text(f + 12, "───");
      out.field_text(f + 13, "");
      out.field_text(f + 14, "");
      out.field(f + 15, "%5.0f", v.line3[1]);
      out.field(f + 16, ok ? "≦%5.0f" : "＞%5.0f", v.line1[6]);
      out.field_text(verdict_field, ok ? "OK " : "OUT");
      if (welded) {
        out.field(95, "※%d", note);
        out.field(94, "※%d 現場溶接のため、許容応力度を工場溶接の%1.0lf%%とする。", note, v.welding_percent);
      }
    }
  }
  // Shows which range of the allowable-stress rule each case falls in. Both limits belong to the
  // range below them: with lo = 20 and hi = 90, a value of 20 takes the first form, 55 and 90 the
  // second, and 90.1 the third. Each case has its own three forms.
  for (int c = 0; c < cases; ++c) {
    const stress_case& v = k.cases[static_cast<std::size_t>(c)];
    const double u = v.line1[5], lo = v.line4[0], hi = v.line4[3];
    if (u <= lo) {
      out.next_form(c == 0 ? "QV_KORK2.PFM" : "QV_KORK5.PFM");
      out.field(0, "%s", report::case_word(c));
      out.field(1, "%5.1f", u);
      out.field(2, "%3.0lf", lo);
      out.field(3, "%5.0f", k.cases[0].line1[7]);
      // The form for case 1 has room for both cases' allowable values, so the second is added only
      // there.
      if (c == 1) out.field(4, "%5.0f", k.cases[1].line1[7]);
    } else if (u <= hi) {
      out.next_form(c == 0 ? "QV_KORK3.PFM" : "QV_KORK6.PFM");
      out.field(0, "%s", report::case_word(c));
      out.field_text(99, " ≦");
      out.field(1, "%3.0lf", lo);
      out.field(2, "%5.1f", u);
      out.field(3, "%3.0lf", hi);
      out.field(4, "%3.0lf", v.line4[4]);
      out.field(5, "%4.2f", v.line4[9]);
      out.field(6, "%2.0lf)", lo);
      out.field(7, "%5.0f", v.line1[7]);
    } else {
      out.next_form(c == 0 ? "QV_KORK4.PFM" : "QV_KORK7.PFM");
      out.field(0, "%s", report::case_word(c));
      out.field_text(99, " ＞");
      out.field(1, "%5.1f", u);
      out.field(2, "%3.0lf", hi);
      out.field(3, "%8.0lf", v.line4[7]);
      out.field(4, "%4.0f", v.line4[8]);
      out.field(5, "%5.0f", v.line1[7]);
    }
  }
}

}  // namespace krq::pile_reaction_report
