/*
 * Lays out the report pages form by form: a form is placed by name, then its numbered fields are
 * filled with printf-style formats. The layer tables share one sequence: row_count, table_begin,
 * opening form, header and footer forms, one form per row from first_printed_row on, closing form,
 * clear_header_footer, table_end. The header's switches choose between forms, and excluded_row and
 * in_band help decide which cells hold dashes instead of values. Row counts are worked out before
 * the forms are placed, so the conditions used for counting and for writing have to change
 * together.
 */
#include "krq/pressure_report/pages.hpp"

#include <algorithm>

#include "krq/frame/numeric.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/report/texts.hpp"

namespace krq::pressure_report {

using report::Chapter;

namespace {

const std::string dash8 = report::dash_run(8);  // "────"
const std::string dash6 = report::dash_run(6);  // "───"

double round3(double v) { return frame::round_decimal(v, 3); }

// A value as "%8.3lf" prints it, so that a printed sum is the sum of the printed terms.
double as_printed(double v) { return platform::parse_real_prefix(platform::format_fixed(v, 3)); }

// "JO_" for the normal case, "JS_" for the seismic case.
std::string form(int case_index, const char* normal, const char* seismic) {
  return case_index == 0 ? normal : seismic;
}

}  // namespace

// Clamps c3 from the file into 0 to rows.size(), so loops that start here stay in bounds and the
// row total c1 - c3 cannot go negative. With 5 rows, a c3 of -1 gives 0 and a c3 of 9 gives 5,
// which is an empty table.
int first_printed_row(const pressure_side_record& r) {
  return std::clamp(r.c3, 0, static_cast<int>(r.rows.size()));
}

// The range is half open and applies only when t2 is 3: with c5 = 2 and c4 = 5, rows 2, 3 and 4
// are excluded and row 5 is not. If c5 is not below c4, no row is.
bool excluded_row(const pressure_report_header& h, const pressure_side_record& r, int row) {
  return h.t2 == 3 && r.c5 <= row && row < r.c4;
}

// Tests whether the layer overlaps the band between r7 and r6. Both comparisons are strict, so
// touching an edge is not enough: with r6 = -5 and r7 = -15, a layer from -5 to -8 is in, while
// one from -3 to -5 is out because its bottom is not below -5.
bool in_band(const pressure_report_header& h, const pressure_side_row& row) {
  return row.B.bottom < h.r6 && row.B.top > h.r7;
}

// Counts the rows that write_band_pressure_table prints. The two tests must stay opposites of each
// other, because write_coefficient_page sizes that table from this count before it is written.
int marked_rows(const pressure_report_header& h, const pressure_side_record& r) {
  int m = 0;
  for (int i = first_printed_row(r); i < static_cast<int>(r.rows.size()); ++i) {
    const auto& row = r.rows[static_cast<std::size_t>(i)];
    if (in_band(h, row) && row.soil_kind != 1 && !excluded_row(h, r, i)) ++m;
  }
  return m;
}

void write_conditions_page(Chapter& out, int case_index, const pressure_report_header& h) {
  if (case_index == 0) {
    out.new_page("JO_DTS1.PFM", "JO_DTS1.PZK");
    // h8 picks one of three forms, and only the one for 0 has r4 filled in. Fields 99 and 97 are
    // set after the choice, whichever form was placed.
    if (h.h8 == 0) {
      out.next_form("JO_DTS2.PFM");
      out.field(98, "%4.1lf", h.r4);
    } else if (h.h8 == 1) {
      out.next_form("JO_DTS3.PFM");
    } else {
      out.next_form("JO_DTS4.PFM");
    }
    out.field(99, "%5.1lf", h.u1);
    out.field(97, "%5.1lf", h.u3);
    return;
  }
  out.new_page("JS_DTS1.PFM", "JS_DTS1.PZK");
  // For h4 of 1 or 2 a further page is started, while other values add a form to the page already
  // open. Field 99 is filled with u2 except when h4 is 1.
  if (h.h4 == 1) {
    out.new_page("JS_DTS2.PFM", "JS_DTS2.PZK");
  } else if (h.h4 == 2) {
    out.new_page("JS_DTS3.PFM", "JS_DTS3.PZK");
    out.field(99, "%5.1lf", h.u2);
  } else {
    out.next_form("JS_DTS30.PFM");
    out.field(99, "%5.1lf", h.u2);
  }
  // The forms chosen by h9 are left out entirely when h4 is 3. Of the values that reach the last
  // branch, only an h9 of 2 puts text in field 99.
  if (h.h4 != 3) {
    if (h.h9 == 0) {
      out.next_form("JS_DTS10.PFM");
      out.field(99, "%5.1lf", h.u2);
    } else if (h.h9 == 1) {
      out.next_form("JS_DTS11.PFM", "JS_DTS11.PZK");
    } else {
      out.next_form("JS_DTS12.PFM");
      if (h.h9 == 2) out.field_text(99, "-２ｃ");
    }
  }
  out.next_form("JS_DTS21.PFM");
  out.field(97, "%5.1lf", h.u4);
  static const char* const with_h10[4] = {"JS_DTS5.PFM", "JS_DTS4.PFM", "JS_DTS13.PFM",
                                          "JS_DTS14.PFM"};
  static const char* const without_h10[4] = {"JS_DTS18.PFM", "JS_DTS17.PFM", "JS_DTS19.PFM",
                                             "JS_DTS20.PFM"};
  // Maps h5 to a table index: 1, 2 and 3 become 0, 1 and 2, and any other value becomes 3, so a
  // value outside the expected range from the file cannot index past the four names.
  const int k = (h.h5 >= 1 && h.h5 <= 3) ? h.h5 - 1 : 3;
  out.next_form(h.h10 == 1 ? with_h10[k] : without_h10[k]);
  out.next_form(h.h11 == 1 ? "JS_DTS15.PFM" : "JS_DTS16.PFM");
  if (h.h4 == 1) {
    out.next_form("JS_DTS7.PFM");
    out.next_form("JS_DTS6.PFM");
  } else if (h.h4 == 2) {
    out.next_form("JS_DTS8.PFM");
    out.next_form("JS_DTS9.PFM");
  } else {
    out.next_form("JS_DTS31.PFM");
    out.next_form("JS_DTS6.PFM");
  }
  if (h.h9 == 1) out.field_text(99, "α,ζ$Sa$Z：土層の崩壊面が水平となす角(度)");
  else out.field_text(99, "   ζ$Sa$Z：土層の崩壊面が水平となす角(度)");
  if (h.h4 != 2) out.field(98, "%4.1lf", h.r4);
}

void write_failure_angle_page(Chapter& out, int case_index, const pressure_report_header& h,
                              const pressure_side_record& a) {
  const int c3 = first_printed_row(a);
  const int c1 = static_cast<int>(a.rows.size());
  // Has to be known before row_count, since the message form at the end adds 2 to the total.
  // Unlike marked_rows, this test does not leave out excluded rows.
  bool band_cohesive = false;
  for (int i = c3; i < c1; ++i) {
    const auto& row = a.rows[static_cast<std::size_t>(i)];
    if (in_band(h, row) && row.soil_kind != 1) band_cohesive = true;
  }
  const bool message = case_index == 1 && h.h5 == 4 && band_cohesive;
  // Each layer counts 4 and the fixed forms 8, so 5 layers with the message give 4 * 5 + 8 + 2 =
  // 30.
  out.row_count(4 * (c1 - c3) + 8 + (message ? 2 : 0));
  out.table_begin();
  out.next_form(form(case_index, "JO_SDTT1.PFM", "JS_SDTT1.PFM"));
  out.field(99, "%5.1lf", a.d2);
  out.field(98, "%5.1lf", a.d1);
  out.header_form(form(case_index, "JO_SDTTH.PFM", "JS_SDTTHD.PFM"));
  out.field(99, "%5.1lf", a.d2);
  out.field(98, "%5.1lf", a.d1);
  out.footer_form(form(case_index, "JO_SDTTF.PFM", "JS_SDTTFT.PFM"));
  for (int i = c3; i < c1; ++i) {
    const auto& r = a.rows[static_cast<std::size_t>(i)];
    out.next_form(form(case_index, "JO_SDTT2.PFM", "JS_SDTT2.PFM"));
    out.field(0, "%6.2lf", r.B.top);
    out.field(1, "%6.2lf", r.B.bottom);
    out.field(2, "%6.2lf", r.C);
    if (r.soil_kind == 1) {
      out.field(3, "%6.1lf", r.H1);
      out.field_text(4, dash8);
      out.field_text(5, dash8);
    } else {
      out.field_text(3, dash6);
      out.field(4, "%8.3lf", r.J.top);
      out.field(5, "%8.3lf", r.J.bottom);
    }
    out.field(6, "%8.3lf", r.G4);
    // The product is rounded before printing, in the same way as the terms that write_notes adds
    // up for its total, so both places treat a layer's product alike.
    out.field(7, "%8.3lf", round3(r.G4 * r.C));
    if (case_index == 0) {
      out.field(8, "%6.1lf", r.X4);
      // The normal form ends with X4 in field 8. The seismic form uses 8 to 11 for the A and L
      // pairs and moves X4 to field 12.
      continue;
    }
    out.field(8, "%6.2lf", r.A.top);
    out.field(10, "%6.1lf", r.L.top);
    // Covers layers of soil_kind 2 whose bottom is below s4 and inside the band, for h5 of 1 or 4.
    // The bottom values become dashes only when the bottom is strictly above r7: with r6 = -5 and
    // r7 = -15, a bottom at -8 gives dashes, while one at exactly -15 still prints its numbers.
    // With h5 of 4, both get the mark.
    if (r.B.bottom < h.s4 && (h.h5 == 1 || h.h5 == 4) && r.soil_kind == 2 &&
        h.r7 <= r.B.bottom && r.B.bottom < h.r6) {
      if (r.B.bottom > h.r7) {
        out.field_text(9, dash6);
        out.field_text(11, dash6);
      } else {
        out.field(9, "%6.2lf", r.A.bottom);
        out.field(11, "%6.1lf", r.L.bottom);
      }
      if (h.h5 == 4) out.field_text(99, "※");
    } else {
      out.field(9, "%6.2lf", r.A.bottom);
      out.field(11, "%6.1lf", r.L.bottom);
    }
    out.field(12, "%6.1lf", r.X4);
  }
  out.next_form(form(case_index, "JO_SDTT3.PFM", "JS_SDTT3.PFM"));
  out.clear_header_footer();
  out.table_end();
  if (message) out.next_form("JS_DLMSG.PFM");
}

namespace {

// The notes under the coefficient table, both cases: their share of "$R" and their forms.
// A row index of the file that names no row leaves its note out.
bool names_row(const pressure_side_record& r, int i) {
  return i >= 0 && i < static_cast<int>(r.rows.size());
}

bool alf_note(const pressure_report_header& h, const pressure_side_record& a) {
  return h.t2 == 3 && names_row(a, a.c5) && names_row(a, a.c4);
}

// names_row on c4 and c2 protects write_notes, which indexes rows with c4 and starts its sum at c2
// without a further check.
bool dat_note(const pressure_report_header& h, const pressure_side_record& a) {
  return h.t2 != 1 && a.c4 > -1 && names_row(a, a.c4) && names_row(a, a.c2);
}

int figure_point_rows(const pressure_side_record& a) {
  int n = 0;
  for (int i = first_printed_row(a); i < static_cast<int>(a.rows.size()); ++i) {
    if (a.rows[static_cast<std::size_t>(i)].figure_point_switch == 1) ++n;
  }
  return n;
}

// Gives the row total for the forms write_notes places and must follow any change there. With both
// notes present and 3 figure-point rows it is 6 + 5 + 2 + 3 = 16.
int notes_count(const pressure_report_header& h, const pressure_side_record& a) {
  const int f = figure_point_rows(a);
  // The 2 counts whether or not a figure-point note follows, as the forms were counted.
  return (alf_note(h, a) ? 6 : 0) + (dat_note(h, a) ? 5 : 0) + 2 + f;
}

void write_notes(Chapter& out, const pressure_report_header& h, const pressure_side_record& a) {
  if (alf_note(h, a)) {
    const auto& r5 = a.rows[static_cast<std::size_t>(a.c5)];
    const auto& r4 = a.rows[static_cast<std::size_t>(a.c4)];
    out.next_form("ALF_MSG.PFM");
    out.field(0, "%7.2lf", r5.B.top);
    out.field(1, "%7.2lf", r4.B.top);
    out.field(2, "%8.3lf", r5.P.top);
    out.field(3, "%8.3lf", r4.P.top);
  }
  if (dat_note(h, a)) {
    double sum = 0.0;
    // Sums the layers from c2 up to, but not including, the first printed row: with c2 = 1 and c3
    // = 4 these are rows 1, 2 and 3. If c2 is not below the first printed row, the loop does not
    // run and the note shows 0.000.
    const int from = std::max(a.c2, 0);
    const int to = std::min(first_printed_row(a), static_cast<int>(a.rows.size()));
    for (int i = from; i < to; ++i) {
      const auto& r = a.rows[static_cast<std::size_t>(i)];
      sum += round3(r.G4 * r.C);
    }
    out.next_form("DAT_MSG.PFM");
    out.field(0, "%7.2lf", a.rows[static_cast<std::size_t>(a.c4)].B.top);
    out.field(1, "%8.3lf", sum);
  }
  if (figure_point_rows(a) > 0) {
    out.next_form("FU_DAT1.PFM");
    for (int i = first_printed_row(a); i < static_cast<int>(a.rows.size()); ++i) {
      const auto& r = a.rows[static_cast<std::size_t>(i)];
      if (r.figure_point_switch != 1) continue;
      out.next_form("FU_DAT2.PFM");
      out.field(0, "%7.2lf", r.B.top);
      out.field(1, "%7.2lf", r.B.bottom);
      out.field(2, "%7.2lf", r.Y);
    }
  }
}

}  // namespace

// Writes the layer table first, then for the seismic case the messages and the band table, and the
// notes last. In the normal case the notes are part of the first row total; in the seismic case
// they are added to the second one, set just before the band table.
void write_coefficient_page(Chapter& out, int case_index, const pressure_report_header& h,
                            const pressure_side_record& a) {
  const int c3 = first_printed_row(a);
  const int c1 = static_cast<int>(a.rows.size());
  const int m = marked_rows(h, a);
  if (case_index == 0) {
    out.row_count(3 * (c1 - c3) + 7 + notes_count(h, a));
  } else {
    out.row_count(3 * (c1 - c3) + 7 + ((h.h5 != 2 && m > 0) ? 2 : 0));
  }
  out.table_begin();
  out.next_form(form(case_index, "JO_DTK1.PFM", "JS_DTK1.PFM"));
  out.header_form(form(case_index, "JO_DTKHD.PFM", "JS_DTKHD.PFM"));
  out.footer_form(form(case_index, "JO_DTKFT.PFM", "JS_DTKFT.PFM"));
  for (int i = c3; i < c1; ++i) {
    const auto& r = a.rows[static_cast<std::size_t>(i)];
    const bool excluded = excluded_row(h, a, i);
    out.next_form(form(case_index, "JO_DTK2.PFM", "JS_DTK2.PFM"));
    out.field(0, "%6.2lf", r.B.top);
    out.field(1, "%6.2lf", r.B.bottom);
    out.field(2, "%8.3lf", r.F.top);
    out.field(3, "%8.3lf", r.F.bottom);
    out.field(4, "%8.3lf", r.D.top);
    out.field(5, "%8.3lf", r.D.bottom);
    out.field(6, "%6.1lf", r.S.top);
    out.field(7, "%6.1lf", r.S.bottom);
    // Rows of soil_kind 1 show K in fields 8 and 9 with dashes in 10 to 13; other rows do the
    // reverse with M and N. An excluded row has dashes in both groups but still prints its P
    // values in fields 14 and 15.
    if (r.soil_kind == 1) {
      if (excluded) {
        out.field_text(8, dash8);
        out.field_text(9, dash8);
      } else {
        out.field(8, "%8.4lf", r.K.top);
        out.field(9, "%8.4lf", r.K.bottom);
      }
      for (int f = 10; f <= 13; ++f) out.field_text(f, dash8);
    } else if (case_index == 0) {
      out.field_text(8, dash8);
      out.field_text(9, dash8);
      if (excluded) {
        for (int f = 10; f <= 13; ++f) out.field_text(f, dash8);
      } else if (h.h8 == 0) {
        out.field(10, "%8.3lf", r.M.top);
        out.field(11, "%8.3lf", r.M.bottom);
        out.field(12, "%8.3lf", r.N.top);
        out.field(13, "%8.3lf", r.N.bottom);
      } else if (h.h8 == 1) {
        out.field(10, "%8.3lf", r.M.top);
        out.field(11, "%8.3lf", r.M.bottom);
        out.field_text(12, dash8);
        out.field_text(13, dash8);
      } else {
        out.field_text(10, dash8);
        out.field_text(11, dash8);
        out.field(12, "%8.3lf", r.N.top);
        out.field(13, "%8.3lf", r.N.bottom);
      }
    } else {
      out.field_text(8, dash8);
      // One end of the layer: fields (M, N) at 10/12 for the top, 11/13 for the bottom.
      auto end_fields = [&](int fm, int fn, double mv, double nv) {
        if (excluded) {
          out.field_text(fm, dash8);
          out.field_text(fn, dash8);
        } else if (h.h4 == 1) {
          out.field(fm, "%8.3lf", mv);
          out.field(fn, "%8.3lf", nv);
        } else if (h.h4 == 2) {
          out.field(fm, "%8.3lf", mv);
          out.field_text(fn, dash8);
        } else {
          out.field_text(fm, dash8);
          out.field(fn, "%8.3lf", nv);
        }
      };
      // The top end counts as inside the band when it equals r6 but not when it equals r7; the
      // bottom end below has it the other way round. With h5 = 4, r6 = -5 and r7 = -15, a layer
      // from -5 to -15 is therefore marked at both ends, while the layers that meet it from above
      // and below keep their numbers at the shared levels.
      if (h.h5 == 4 && h.r7 < r.B.top && r.B.top <= h.r6) {
        out.field_text(10, dash8);
        out.field_text(12, dash8);
        if (!excluded) out.field_text(98, "※");
      } else {
        end_fields(10, 12, r.M.top, r.N.top);
      }
      out.field_text(9, dash8);
      // An h5 of 1 marks only bottom ends, so the top test above does not include it. An excluded
      // row gets the dashes without the mark.
      if ((h.h5 == 1 || h.h5 == 4) && h.r7 <= r.B.bottom && r.B.bottom < h.r6) {
        out.field_text(11, dash8);
        out.field_text(13, dash8);
        if (!excluded) out.field_text(99, "※");
      } else {
        end_fields(11, 13, r.M.bottom, r.N.bottom);
      }
    }
    out.field(14, "%8.3lf", r.P.top);
    out.field(15, "%8.3lf", r.P.bottom);
  }
  out.next_form(form(case_index, "JO_DTK3.PFM", "JS_DTK3.PFM"));
  out.clear_header_footer();
  out.table_end();
  if (case_index == 1 && h.h5 != 2 && m > 0) {
    if (h.h5 == 1) {
      out.next_form("JS_10MSG.PFM");
      out.next_form("JS_HKMSG.PFM");
    } else if (h.h5 != 3) {
      out.next_form("JS_HKMSG.PFM");
    }
    // The band table takes 3 per marked row when both ends are shown and 2 when only one is, plus
    // 6 fixed. For m = 4 that is 18 or 14. When h5 is 3 and h10 is 0 no table is written, so only
    // the notes are counted.
    int b = 3 * m + 6;
    if (h.h5 == 1) b = 2 * m + 6;
    else if (h.h5 == 3) b = h.h10 == 0 ? 0 : 2 * m + 6;
    out.row_count(b + notes_count(h, a));
    if (h.h5 == 1) write_band_pressure_table(out, h, a, false, true);
    else if (h.h5 == 3 && h.h10 == 1) write_band_pressure_table(out, h, a, true, false);
    else if (h.h5 != 3) write_band_pressure_table(out, h, a, true, true);
  }
  write_notes(out, h, a);
}

// Prints the marked rows with the top values, the bottom values or both. With both, one form holds
// the top end in fields 0 to 6 and the bottom end in 7 to 13; with a single end, its values go
// into 0 to 6 whichever end it is.
void write_band_pressure_table(Chapter& out, const pressure_report_header& h,
                               const pressure_side_record& a, bool top_values,
                               bool bottom_values) {
  // The seven values of one end of a marked row, from field number `first`.
  auto end_values = [&](int first, double level, double t, double d, double u, double v,
                        double w) {
    out.field(first, "%6.2lf", level);
    out.field(first + 1, "%8.3lf", t);
    out.field(first + 2, "%8.3lf", d);
    out.field(first + 3, "%8.3lf", u);
    if (h.h4 == 1 || h.h4 == 2) out.field(first + 4, "%8.3lf", v);
    else out.field_text(first + 4, dash8);
    if (h.h4 == 1 || h.h4 == 3) out.field(first + 5, "%8.3lf", w);
    else out.field_text(first + 5, dash8);
    // The last field is the larger of v and w whatever h4 is, so the value shown here can come
    // from a column that h4 has turned into dashes. With v = 31.2 and w = 28.9 it prints 31.200.
    out.field(first + 6, "%8.3lf", v > w ? v : w);
  };
  const bool both = top_values && bottom_values;
  if (both) {
    out.next_form("JS_TOK4.PFM");
  } else {
    out.next_form("JS_TOK1.PFM");
    out.field_text(99, top_values ? "(海底面位置での土圧強度)" : "(海底面下－１０ｍ位置での土圧強度)");
  }
  for (int i = first_printed_row(a); i < static_cast<int>(a.rows.size()); ++i) {
    const auto& r = a.rows[static_cast<std::size_t>(i)];
    // Skips exactly the rows that marked_rows does not count; a different test here would make the
    // table disagree with its row total.
    if (!in_band(h, r) || r.soil_kind == 1 || excluded_row(h, a, i)) continue;
    out.next_form(both ? "JS_TOK5.PFM" : "JS_TOK2.PFM");
    if (top_values) end_values(0, r.B.top, r.T.top, r.D.top, r.U.top, r.V.top, r.W.top);
    if (bottom_values) {
      end_values(both ? 7 : 0, r.B.bottom, r.T.bottom, r.D.bottom, r.U.bottom, r.V.bottom,
                 r.W.bottom);
    }
  }
  out.next_form(both ? "JS_TOK6.PFM" : "JS_TOK3.PFM");
}

void write_residual_water_page(Chapter& out, int /*case_index*/, const pressure_report_header& h,
                               int heading_number) {
  // Values are printed only when s5 is above zero. Otherwise a form without value fields is used,
  // but it still takes the heading number, so the caller can advance in either case.
  if (h.s5 > 0.0) {
    out.new_page("RWL_KYO1.PFM");
    out.heading_number(heading_number);
    out.field(0, "%7.3lf", h.s1);
    out.field(1, "%7.3lf", h.s4 - h.s3);
    out.field(2, "%7.3lf", h.s5);
  } else {
    out.new_page("RWL_KYO2.PFM");
    out.heading_number(heading_number);
  }
}

void write_diagram_page(Chapter& out, int case_index) {
  if (case_index == 0) out.new_page("JO_DTJ.PFM", "JO_DTJ.PZK");
  else out.new_page("JS_DTJ.PFM", "JS_DTJ.PZK");
}

void write_pressure_intensity_page(Chapter& out, int case_index, const pressure_side_record& p) {
  const int c3 = first_printed_row(p);
  const int c1 = static_cast<int>(p.rows.size());
  out.row_count(4 * (c1 - c3) + 8);
  out.table_begin();
  out.next_form(form(case_index, "JO_DTT1.PFM", "JS_DTT1.PFM"));
  // The sign of d2 is turned round here, unlike in write_failure_angle_page: a stored 15.0 prints
  // as -15.0. The header form below must be given the same two values.
  out.field(99, "%5.1lf", -p.d2);
  out.field(98, "%5.1lf", p.d1);
  out.header_form(form(case_index, "JO_DTTHD.PFM", "JS_DTTHD.PFM"));
  out.field(99, "%5.1lf", -p.d2);
  out.field(98, "%5.1lf", p.d1);
  out.footer_form(form(case_index, "JO_DTTFT.PFM", "JS_DTTFT.PFM"));
  for (int i = c3; i < c1; ++i) {
    const auto& r = p.rows[static_cast<std::size_t>(i)];
    out.next_form(form(case_index, "JO_DTT2.PFM", "JS_DTT2.PFM"));
    out.field(0, "%6.2lf", r.B.top);
    out.field(1, "%6.2lf", r.B.bottom);
    out.field(2, "%6.2lf", r.C);
    if (r.soil_kind == 1) {
      out.field(3, "%6.1lf", r.H1);
      out.field_text(4, dash8);
      out.field_text(5, dash8);
    } else {
      out.field_text(3, dash6);
      out.field(4, "%8.3lf", r.J.top);
      out.field(5, "%8.3lf", r.J.bottom);
    }
    out.field(6, "%8.3lf", r.G4);
    out.field(7, "%8.3lf", round3(r.G4 * r.C));
    // Only the seismic row form has fields 8 to 11. They hold the A and L pairs for soil_kind 1
    // and dashes for the other kinds.
    if (case_index == 1) {
      if (r.soil_kind == 1) {
        out.field(8, "%6.2lf", r.A.top);
        out.field(9, "%6.2lf", r.A.bottom);
        out.field(10, "%6.1lf", r.L.top);
        out.field(11, "%6.1lf", r.L.bottom);
      } else {
        for (int f = 8; f <= 11; ++f) out.field_text(f, dash6);
      }
    }
  }
  out.next_form(form(case_index, "JO_DTT3.PFM", "JS_DTT3.PFM"));
  out.clear_header_footer();
  out.table_end();
}

// Takes no case index because both cases use the same JU_ forms; only the record passed in
// differs.
void write_passive_coefficient_page(Chapter& out, const pressure_side_record& p) {
  const int c3 = first_printed_row(p);
  const int c1 = static_cast<int>(p.rows.size());
  out.row_count(3 * (c1 - c3) + 7);
  out.table_begin();
  out.next_form("JU_DTP1.PFM");
  out.header_form("JU_DTPHD.PFM");
  out.footer_form("JU_DTPFT.PFM");
  for (int i = c3; i < c1; ++i) {
    const auto& r = p.rows[static_cast<std::size_t>(i)];
    out.next_form("JU_DTP2.PFM");
    out.field(0, "%6.2lf", r.B.top);
    out.field(1, "%6.2lf", r.B.bottom);
    out.field(2, "%8.3lf", r.F.top);
    out.field(3, "%8.3lf", r.F.bottom);
    if (r.soil_kind == 1) {
      out.field(4, "%8.4lf", r.K.top);
      out.field(5, "%8.4lf", r.K.bottom);
    } else {
      out.field_text(4, dash8);
      out.field_text(5, dash8);
    }
    out.field(6, "%8.3lf", r.P.top);
    out.field(7, "%8.3lf", r.P.bottom);
  }
  out.next_form("JU_DTP3.PFM");
  out.clear_header_footer();
  out.table_end();
}

void write_load_summary_page(Chapter& out, int case_index, bool dynamic_water,
                             int heading_number, const load_summary_record& active,
                             const load_summary_record& passive) {
  // The forms with a third term are used only for the seismic case, and only if its pressure
  // chapter had a dynamic water page. The normal summary keeps the short forms even when the flag
  // is set.
  const bool d = case_index == 1 && dynamic_water;
  out.table_begin();
  out.new_page(d ? "KAJYUD1.PFM" : "KAJYU1.PFM");
  out.heading_number(heading_number);
  out.header_form(d ? "KAJYUDHD.PFM" : "KAJYU_HD.PFM");
  out.footer_form(d ? "KAJYUDFT.PFM" : "KAJYU_FT.PFM");
  const int na = static_cast<int>(active.rows.size());
  const int np = static_cast<int>(passive.rows.size());
  for (int i = 0; i < na; ++i) {
    // Column 0 is copied as it is, since it is not part of a sum. Columns 1 to 3 are cut to their
    // printed value first: 1.0004 and 2.0004 would print as 1.000 + 2.000 = 3.001 if the raw
    // values were added, but give 3.000 this way.
    value_pair c[4] = {active.rows[static_cast<std::size_t>(i)].columns[0]};
    for (int k = 1; k < 4; ++k) {
      const value_pair& v = active.rows[static_cast<std::size_t>(i)].columns[k];
      c[k] = {as_printed(v.top), as_printed(v.bottom)};
    }
    out.next_form(d ? "KAJYUD2.PFM" : "KAJYU2.PFM");
    out.field(0, "%6.2lf", c[0].top);
    out.field(1, "%6.2lf", c[0].bottom);
    if (d) {
      out.field(2, "%8.3lf+%8.3lf+%8.3lf= %8.3lf", c[1].top, c[2].top, c[3].top,
                c[1].top + c[2].top + c[3].top);
      out.field(3, "%8.3lf+%8.3lf+%8.3lf= %8.3lf", c[1].bottom, c[2].bottom, c[3].bottom,
                c[1].bottom + c[2].bottom + c[3].bottom);
    } else {
      out.field(2, "%8.3lf+%8.3lf=%8.3lf", c[1].top, c[2].top, c[1].top + c[2].top);
      out.field(3, "%8.3lf+%8.3lf=%8.3lf", c[1].bottom, c[2].bottom, c[1].bottom + c[2].bottom);
    }
    // The passive rows line up with the last of the active rows.
    const int j = i - (na - np);
    // With 6 active and 4 passive rows the offset is 2: rows 0 and 1 get dashes, row 2 takes
    // passive row 0 and row 5 takes passive row 3.
    if (j >= 0 && j < np) {
      const auto& p = passive.rows[static_cast<std::size_t>(j)].columns;
      out.field(4, "%14.3lf", p[1].top);
      out.field(5, "%14.3lf", p[1].bottom);
    } else {
      out.field_text(4, report::dash_run(14));
      out.field_text(5, report::dash_run(14));
    }
  }
  out.next_form(d ? "KAJYUD3.PFM" : "KAJYU3.PFM");
  out.clear_header_footer();
  out.table_end();
}

int write_other_forces_page(Chapter& out, int heading_number, const other_forces_record& rec) {
  // Returns before anything is placed, and the 1 tells write_load_chapters to keep the heading
  // number for later use.
  if (rec.forces.empty()) return 1;
  const int n = static_cast<int>(rec.forces.size());
  out.row_count(2 * n + 9);
  out.next_form("GAI_MTM1.PFM");
  out.heading_number(heading_number);
  for (int k = 0; k < n; ++k) {
    const other_force& f = rec.forces[static_cast<std::size_t>(k)];
    out.next_form("GAI_MTM2.PFM");
    out.field(0, "%4d", k + 1);
    out.field(1, "%-20s", report::Cp932Text{f.name});
    // f3 is printed before f1, so the columns do not follow the order in which the values are
    // read; f2 and f4 do not appear on this page.
    out.field(2, "%8.3lf", f.f3);
    out.field(3, "%8.3lf", f.f1);
  }
  out.next_form("GAI_MTM3.PFM");
  return 0;
}

void write_dynamic_water_page(Chapter& out, const pressure_report_header& h, int heading_number,
                              const dynamic_water_record& rec) {
  if (rec.rows.empty()) return;
  out.row_count(2 * static_cast<int>(rec.rows.size()) + 18);
  out.next_form("DOSUI_B1.PFM", "DOSUI_B1.PZK");
  out.heading_number(heading_number);
  for (const dynamic_water_row& r : rec.rows) {
    out.next_form("DOSUI_B2.PFM");
    out.field(0, "%6.2lf", r.level);
    // Fields 1 to 3 come from the header and repeat on each row; only the level and the pressure
    // change. With s3 = 0.5 and r6 = -8.0, field 1 shows 8.50.
    out.field(1, "%6.2lf", h.s3 - h.r6);
    out.field(2, "%6.2lf", h.r2);
    out.field(3, "%8.2lf", h.s1);
    out.field(4, "%8.3lf", r.pressure);
  }
  out.next_form("DOSUI_B3.PFM");
}

void write_seismic_coefficient_page(Chapter& out, const pressure_report_header& h) {
  const char* form_name = h.h3 == 0   ? "SHINDO3.PFM"
                          : h.h3 == 1 ? "SHINDO2.PFM"
                          : h.h3 == 2 ? "SHINDO1.PFM"
                                      : "SHINDO7.PFM";
  out.new_page(form_name);
  out.field_text(99, "2-2.地震時");
  if (h.h3 == 0) out.field(98, "%6.2lf", h.r3);
  // The message numbers do not follow h5 directly: 1 takes SND_MSG2 and 2 takes SND_MSG1, while 3
  // and the remaining values take SND_MSG3 and SND_MSG4.
  const char* msg = h.h5 == 1   ? "SND_MSG2.PFM"
                    : h.h5 == 2 ? "SND_MSG1.PFM"
                    : h.h5 == 3 ? "SND_MSG3.PFM"
                                : "SND_MSG4.PFM";
  out.next_form(msg);
}

}  // namespace krq::pressure_report
