/*
 * Prints the earth pressure and seismic coefficient tables by filling numbered fields of named
 * forms. printed_rows first turns the soil rows into PrintedRow entries, in which two neighbouring
 * rows may be joined; values at the upper edge then come from top and those at the lower edge from
 * row. Case 0 selects the normal forms and any other case the seismic ones, while a negative level
 * index stands for the whole deck. The heading and method writers raise the counters in
 * ReportState, so they must run in page order; the table writers leave it unchanged.
 */
#include "krq/revetment_report/pages.hpp"

#include <algorithm>
#include <cmath>

#include "krq/frame/numeric.hpp"

namespace krq::revetment_report {

namespace {

using Row = sik::PressureTable::Row;

// Positions of a row as the tables name them: line 1 soil kind, A2 … A5; line 2 B1 … B5;
// line 3 C1 … C6; line 4 D1 … D6; line 5 E1 … E6; line 6 F1 … F8; line 7 G1 … G3.
double A(const Row& r, int i) { return r.a[static_cast<std::size_t>(i - 2)]; }
// The numbers start at 1, so B(r, 1), the layer thickness, is r.b[0]. Only A starts at 2, because
// the soil kind takes the first place of its line.
double B(const Row& r, int i) { return r.b[static_cast<std::size_t>(i - 1)]; }
double C(const Row& r, int i) { return r.c[static_cast<std::size_t>(i - 1)]; }
double D(const Row& r, int i) { return r.d[static_cast<std::size_t>(i - 1)]; }
double E(const Row& r, int i) { return r.e[static_cast<std::size_t>(i - 1)]; }
double F(const Row& r, int i) { return r.f[static_cast<std::size_t>(i - 1)]; }
double G(const Row& r, int i) { return r.g[static_cast<std::size_t>(i - 1)]; }

// The strokes are double width, so four of them fill an 8-column number field and three fill a
// 6-column one.
constexpr const char* dash8 = "────";
constexpr const char* dash6 = "───";

const char* pick(int c, const char* normal, const char* seismic) { return c == 0 ? normal : seismic; }

// γ·h of the printed row: the weight of the layer over its thickness, rounded by the run's rule.
double intensity(const PrintedRow& p) {
  // A joined pair uses the lower row's C6 with the summed thickness: 10 over 1.2 + 0.8 gives
  // 20.000 from one rounding, not from adding two rounded products.
  return frame::round_decimal(C(*p.row, 6) * p.thickness, 3.0);
}

// The closing form still belongs to the table, so it goes out first. Header and footer are cleared
// afterwards so that they do not carry over to what follows.
void close_table(Chapter& out, const char* closing) {
  out.next_form(closing);
  out.clear_header_footer();
  out.table_end();
}

// Whether A2 at the top of a row is printed: not above the R.W.L.; a layer whose top lies on
// the R.W.L. shows it only when the seismic coefficient changes there (layer switch not 2).
bool shows_top_kh(const ReportState& s, double top) {
  // With the R.W.L. at 1.00, a top at 2.00 is not shown and one at -1.00 is. A top at 1.00 depends
  // on the layer switch alone.
  const double w = s.header.rwl;
  if (top > w) return false;
  return std::fabs(top - w) >= 0.0001 || s.header.layer_switch != 2;
}

}  // namespace

// Counts bytes, not characters, so a double-byte character takes two columns. Only the left side
// is padded; the result may be shorter than the field.
std::string center_in_field(std::string_view cp932, int width) {
  const int d = width - static_cast<int>(cp932.size());
  // An odd remainder puts the extra blank on the left: 7 bytes in a width of 10 leave 3, which
  // gives 2 blanks in front. Text that fills the field exactly gets none.
  const int b = d / 2 + (d % 2 != 0 ? 1 : 0);
  if (b <= 0) return std::string(cp932);
  std::string out(static_cast<std::size_t>(b), ' ');
  out += cp932;
  if (out.size() > static_cast<std::size_t>(width)) out.resize(static_cast<std::size_t>(width));
  return out;
}

void write_chapter_heading(Chapter& out, ReportState& s, int level_index) {
  out.new_page("ANT_MDS.PFM");
  // Raised before printing, so s.chapter must hold the number of the previous chapter on entry.
  // The seismic head prints the same number again without raising it.
  ++s.chapter;
  if (level_index < 0) {
    out.field(99, "%d.外力及び棚重量の計算", s.chapter);
  } else {
    out.field(99, "%d.上部工の安定計算 (%+7.3lfm面)", s.chapter,
              s.header.y[static_cast<std::size_t>(level_index)]);
  }
}

// The entries point into t.rows, so the table must outlive the result and must not be changed
// while it is used. Rows before first are left out, and a first at or past the end gives an empty
// list.
std::vector<PrintedRow> printed_rows(const sik::PressureTable& t, bool merge, std::size_t first) {
  std::vector<PrintedRow> out;
  const auto& rows = t.rows;
  for (std::size_t i = first; i < rows.size(); ++i) {
    const Row& r = rows[i];
    // Both rows must be marked and name the same merge level within 0.0001. The size test has to
    // stand before the access to the next row, since the last row has no partner.
    if (merge && r.merge == 1 && i + 1 < rows.size() && rows[i + 1].merge == 1 &&
        std::fabs(r.merge_level - rows[i + 1].merge_level) <= 0.0001) {
      out.push_back({&r, &rows[i + 1], B(r, 1) + B(rows[i + 1], 1), true});
      // The partner is used up, so a joined entry never holds more than two rows. Three marked
      // rows with one merge level give a pair and a single row.
      ++i;
    } else {
      // Top and bottom are the same row here, so the table writers need no special case for rows
      // that are not joined.
      out.push_back({&r, &r, B(r, 1), false});
    }
  }
  return out;
}

int merged_pair_count(const sik::PressureTable& t) {
  int p = 0;
  // Each pair removes one entry, so this equals the raw row count less the printed row count, the
  // way write_coefficient_table gets it.
  for (const auto& r : printed_rows(t, true)) p += r.merged ? 1 : 0;
  return p;
}

// Only the sign of k matters: it selects the wording for the deck or for a level. The normal case
// continues the page begun by the chapter heading, while the seismic case starts a new one after
// its coefficient table. Both raise the section number once.
void write_pressure_method_section(Chapter& out, ReportState& s, int c, int k) {
  const auto& h = s.header;
  const bool deck = k < 0;
  if (c == 0) {
    out.next_form("JO_GDTS1.PFM", "JO_GDTS1.PZK");
    out.field(99, "%d-1.常時", s.chapter);
    out.field(97, deck ? "主働土圧強度の算定" : "土圧強度の算定");
    ++s.section;
    // Code 1 is the only one of the three whose form takes no angle.
    if (h.normal_code == 0) {
      out.next_form("JO_GDTS2.PFM");
      out.field(98, "%4.1lf", h.form_angle);
    } else if (h.normal_code == 1) {
      out.next_form("JO_GDTS3.PFM");
    } else {
      out.next_form("JO_GDTS4.PFM");
      out.field(98, "%4.1lf", h.form_angle);
    }
  } else {
    out.new_page("JS_GDTS1.PFM", "JS_GDTS1.PZK");
    out.field(97, deck ? "主働土圧強度の算定" : "土圧強度の算定");
    ++s.section;
    if (h.cohesive_code == 1) {
      out.next_form("JS_GDTS2.PFM", "JS_GDTS2.PZK");
    } else if (h.cohesive_code == 2) {
      out.next_form("JS_GDTS3.PFM", "JS_GDTS3.PZK");
      out.field(99, "%5.1lf", h.line3[2]);
    } else {
      out.next_form("JS_GDTS6.PFM");
    }
    out.next_form(h.switch_a == 1 ? "JS_DTS4.PFM" : "JS_DTS17.PFM");
    out.next_form(h.switch_b == 1 ? "JS_DTS15.PFM" : "JS_DTS16.PFM");
    // Code 2 ends with a form without the angle, and its own value was already printed above. The
    // other codes get the angle here.
    if (h.cohesive_code == 2) {
      out.next_form("JS_GDTS5.PFM");
    } else {
      out.next_form("JS_GDTS4.PFM");
      out.field(98, "%4.1lf", h.form_angle);
    }
  }
  out.field(96, deck ? "主働土圧係数" : "土圧係数");
  out.field(95, deck ? "主働土圧強度(kN/m$U2$Z)" : "土圧強度(kN/m$U2$Z)");
}

namespace {

// The intensity table of either side; the passive side prints every row alone, negates the
// wall friction (the passive wedge resists) and shows the seismic coefficients only for sand.
void intensity_table(Chapter& out, int c, double friction, const std::vector<PrintedRow>& rows,
                     bool passive) {
  // The size is set before the table begins, with 4 for each printed row and 8 more: 5 rows give
  // 28. A joined pair counts as one row.
  out.row_count(static_cast<int>(rows.size()) * 4 + 8);
  out.table_begin();
  out.next_form(pick(c, "JO_GDTT1.PFM", "JS_GDTT1.PFM"));
  out.field(99, "%5.1lf", 0.0);
  out.field(98, "%5.1lf", friction);
  // The header form has its own fields, so the same two angles are filled in again.
  out.header_form(pick(c, "JO_GDTTH.PFM", "JS_GDTTH.PFM"));
  out.field(99, "%5.1lf", 0.0);
  out.field(98, "%5.1lf", friction);
  // Only the normal case has a separate footer for the passive side.
  out.footer_form(pick(c, passive ? "JO_GDTTFT.PFM" : "JO_GDTTF.PFM", "JS_GDTTF.PFM"));
  for (const PrintedRow& p : rows) {
    const Row& top = *p.top;
    const Row& r = *p.row;
    out.next_form(pick(c, "JO_GDTT2.PFM", "JS_GDTT2.PFM"));
    out.field(0, "%6.2lf", A(top, 4));
    out.field(1, "%6.2lf", A(r, 5));
    out.field(2, "%6.2lf", p.thickness);
    // Kind 1 is printed as sand, and any other kind takes the cohesive layout with D5 and D6 in
    // place of D1.
    const bool sand = r.kind == 1;
    if (c == 0) {
      if (sand) {
        out.field(3, "%6.1lf", D(r, 1));
        out.field(4, "%6.1lf", D(r, 2));
        out.field_text(5, dash8);
        out.field_text(6, dash8);
      } else {
        out.field_text(3, dash6);
        out.field(4, "%6.1lf", D(r, 2));
        out.field(5, "%8.3lf", D(top, 5));
        out.field(6, "%8.3lf", D(r, 6));
      }
      out.field(7, "%8.3lf", C(r, 6));
      out.field(8, "%8.3lf", intensity(p));
    } else {
      if (sand) {
        out.field(3, "%6.1lf", D(r, 1));
        // D2 goes to field 99 in the seismic form, so the fields after it are numbered one lower
        // than in the normal form: C6 is field 6 here and field 7 there.
        out.field(99, "%6.1lf", D(r, 2));
        out.field_text(4, dash8);
        out.field_text(5, dash8);
      } else {
        out.field_text(3, dash6);
        out.field(99, "%6.1lf", D(r, 2));
        out.field(4, "%8.3lf", D(top, 5));
        out.field(5, "%8.3lf", D(r, 6));
      }
      out.field(6, "%8.3lf", C(r, 6));
      out.field(7, "%8.3lf", intensity(p));
      if (!passive) {
        out.field(8, "%6.2lf", A(top, 2));
        out.field(10, "%6.1lf", E(top, 3));
        out.field(9, "%6.2lf", A(r, 3));
        out.field(11, "%6.1lf", E(r, 4));
      } else if (sand) {
        // Passive rows are not joined, so this one row supplies the values of both edges.
        out.field(8, "%6.2lf", A(r, 2));
        out.field(9, "%6.2lf", A(r, 3));
        out.field(10, "%6.1lf", E(r, 3));
        out.field(11, "%6.1lf", E(r, 4));
      } else {
        for (int f = 8; f <= 11; ++f) out.field_text(f, dash6);
      }
    }
  }
  close_table(out, pick(c, "JO_GDTT3.PFM", "JS_GDTT3.PFM"));
}

}  // namespace

void write_intensity_table(Chapter& out, const ReportState& s, int c,
                           const sik::PressureTable& t) {
  intensity_table(out, c, s.header.wall_friction, printed_rows(t, true), false);
}

void write_passive_intensity_table(Chapter& out, const ReportState& s, int c,
                                   const sik::PressureTable& t) {
  intensity_table(out, c, -s.header.wall_friction, printed_rows(t, false), true);
}

void write_coefficient_table(Chapter& out, const ReportState& s, int c,
                             const sik::PressureTable& t) {
  const auto rows = printed_rows(t, true);
  // The number of joined pairs: 6 soil rows printed as 5 give 1.
  const int p = static_cast<int>(t.rows.size() - rows.size());
  const int m = static_cast<int>(rows.size()) * 3;
  // Pairs need room for the notes below the table, 2 and one more for each pair. Five printed rows
  // take 22 without a pair and 25 with one.
  out.row_count(p > 0 ? m + p + 9 : m + 7);
  out.table_begin();
  out.next_form(pick(c, "JO_GDTK1.PFM", "JS_GDTK1.PFM"));
  out.header_form(pick(c, "JO_GDTKH.PFM", "JS_GDTKH.PFM"));
  out.footer_form(pick(c, "JO_GDTKF.PFM", "JS_GDTKF.PFM"));
  // The two codes are numbered differently, so the same value selects different columns in the
  // normal and seismic branches below.
  const int code = c == 0 ? s.header.normal_code : s.header.cohesive_code;
  for (const PrintedRow& pr : rows) {
    const Row& top = *pr.top;
    const Row& r = *pr.row;
    out.next_form(pick(c, "JO_GDTK2.PFM", "JS_GDTK2.PFM"));
    out.field(0, "%6.2lf", A(top, 4));
    out.field(1, "%6.2lf", A(r, 5));
    out.field(2, "%8.3lf", C(top, 1));
    out.field(3, "%8.3lf", C(r, 2));
    out.field(4, "%8.3lf", B(top, 2));
    out.field(5, "%8.3lf", B(r, 3));
    const bool sand = r.kind == 1;
    if (c == 0) {
      if (sand) {
        out.field(6, "%8.4lf", E(top, 1));
        out.field(7, "%8.4lf", E(r, 2));
        for (int f = 8; f <= 11; ++f) out.field_text(f, dash8);
      } else {
        out.field_text(6, dash8);
        out.field_text(7, dash8);
        // For cohesive soil in the normal case, code 0 fills both column pairs, code 1 only E5 and
        // E6, and the others only F1 and F2.
        if (code == 0 || code == 1) {
          out.field(8, "%8.3lf", E(top, 5));
          out.field(9, "%8.3lf", E(r, 6));
        } else {
          out.field_text(8, dash8);
          out.field_text(9, dash8);
        }
        if (code == 1) {
          out.field_text(10, dash8);
          out.field_text(11, dash8);
        } else {
          out.field(10, "%8.3lf", F(top, 1));
          out.field(11, "%8.3lf", F(r, 2));
        }
      }
      out.field(12, "%8.3lf", F(top, 3));
      out.field(13, "%8.3lf", F(r, 4));
    } else {
      if (sand) {
        out.field_text(6, dash8);
        out.field_text(7, dash8);
        out.field(8, "%8.4lf", E(top, 1));
        out.field(9, "%8.4lf", E(r, 2));
        for (int f = 10; f <= 13; ++f) out.field_text(f, dash8);
      } else {
        out.field(6, "%6.1lf", F(top, 7));
        out.field_text(8, dash8);
        // In the seismic case code 1 fills both column pairs, code 2 only E5 and E6, and the
        // others only F1 and F2. The lower edge below repeats these tests and must stay in step
        // with them.
        if (code == 1 || code == 2) {
          out.field(10, "%8.3lf", E(top, 5));
        } else {
          out.field_text(10, dash8);
        }
        if (code == 2) {
          out.field_text(12, dash8);
        } else {
          out.field(12, "%8.3lf", F(top, 1));
        }
        out.field(7, "%6.1lf", F(r, 8));
        out.field_text(9, dash8);
        if (code == 1 || code == 2) {
          out.field(11, "%8.3lf", E(r, 6));
        } else {
          out.field_text(11, dash8);
        }
        if (code == 2) {
          out.field_text(13, dash8);
        } else {
          out.field(13, "%8.3lf", F(r, 2));
        }
      }
      out.field(14, "%8.3lf", F(top, 3));
      out.field(15, "%8.3lf", F(r, 4));
    }
  }
  close_table(out, pick(c, "JO_GDTK3.PFM", "JS_GDTK3.PFM"));
  // The notes follow the closed table and give, for each joined pair, its outer levels and the
  // level at which the two rows were merged.
  if (p > 0) {
    out.next_form("FU_DAT1.PFM");
    for (const PrintedRow& pr : rows) {
      if (!pr.merged) continue;
      out.next_form("FU_DAT2.PFM");
      out.field(0, "%7.2lf", A(*pr.top, 4));
      out.field(1, "%7.2lf", A(*pr.row, 5));
      out.field(2, "%7.2lf", pr.row->merge_level);
    }
  }
}

// Call this between the active and the passive tables of the deck: it opens the page on which the
// passive ones stand.
void write_passive_heading(Chapter& out, ReportState& s, int c) {
  if (c == 0) {
    out.new_page("JO_GDTJ.PFM", "JO_GDTJ.PZK");
  } else {
    out.new_page("JS_GDTJ.PFM", "JS_GDTJ.PZK");
  }
  ++s.section;
}

// The same forms serve both cases, so neither the case nor the state is needed. Every soil row is
// printed alone and gives both its edges, with 3 per row and 7 more for the size.
void write_passive_coefficient_table(Chapter& out, const sik::PressureTable& t) {
  out.row_count(static_cast<int>(t.rows.size()) * 3 + 7);
  out.table_begin();
  out.next_form("JU_GDTP1.PFM");
  out.header_form("JU_GDTPH.PFM");
  out.footer_form("JU_GDTPF.PFM");
  for (const Row& r : t.rows) {
    out.next_form("JU_GDTP2.PFM");
    out.field(0, "%6.2lf", A(r, 4));
    out.field(1, "%6.2lf", A(r, 5));
    out.field(2, "%8.3lf", C(r, 1));
    out.field(3, "%8.3lf", C(r, 2));
    if (r.kind == 1) {
      out.field(4, "%8.4lf", E(r, 1));
      out.field(5, "%8.4lf", E(r, 2));
    } else {
      out.field_text(4, dash8);
      out.field_text(5, dash8);
    }
    out.field(6, "%8.3lf", F(r, 3));
    out.field(7, "%8.3lf", F(r, 4));
  }
  close_table(out, "JU_GDTP3.PFM");
}

// Opens the seismic file in place of a chapter heading. It relies on the normal case having run
// first, because it prints s.chapter as it stands.
void write_seismic_head(Chapter& out, ReportState& s) {
  // GOGAN's own coding of how the apparent seismic coefficient is found.
  const int code = s.header.seismic_form;
  out.new_page(code == 0   ? "SHINDO3.PFM"
               : code == 1 ? "SHINDO1.PFM"
               : code == 2 ? "SHINDO2.PFM"
                           : "SHINDO7.PFM");
  out.field(99, "%d-2.地震時", s.chapter);
  ++s.section;
  // Only form 0 has a field for a coefficient given in the input.
  if (code == 0) out.field(98, "%6.2lf", s.header.k_given);
  out.next_form("SND_MSG1.PFM");
}

namespace {

// A level has one table and prints no caption. The deck prints an active and a passive one, so
// these two sides are captioned to tell them apart.
enum class Side { active_level, active_deck, passive };

// The seismic form selects one of three layouts: 3, 1, or the standard one for all other codes.
// Each walks the same row list but marks the hidden cells by its own tests.
void seismic_table(Chapter& out, const ReportState& s, const sik::PressureTable& t, Side side) {
  const auto& h = s.header;
  const double w = h.rwl;
  const bool passive = side == Side::passive;
  const int code = h.seismic_form;
  std::vector<PrintedRow> rows;
  if (passive) {
    rows = printed_rows(t, false);
    out.row_count(static_cast<int>(t.rows.size()) * 4 + 8);
  } else {
    // Counts the rows of the whole table, so the size is an upper limit when rows before first are
    // left out below.
    const int printed = static_cast<int>(printed_rows(t, true).size());
    out.row_count(printed * 4 + 8);
    std::size_t first = 0;
    // Codes 3 and 1 print from the first row. For the others, with 4 rows, a first_row of -1
    // becomes 0 and one of 9 becomes 3. An empty table must be kept out, as std::clamp would get
    // an upper bound of -1 below its lower bound of 0.
    if (code != 3 && code != 1 && !t.rows.empty()) {
      // The row from which the overburden is summed, held within the rows.
      first = static_cast<std::size_t>(
          std::clamp(t.first_row, 0, static_cast<int>(t.rows.size()) - 1));
    }
    rows = printed_rows(t, true, first);
  }
  auto which = [&](const char* caption) {
    if (side != Side::active_level) out.field_text(99, caption);
  };
  const char* caption = passive ? "2) 受働側" : "1) 主働側";
  out.table_begin();
  if (code == 3) {
    // G1 stands in the title once for the whole table and is taken from the last soil row; an
    // empty table prints 0.
    const double g1 = t.rows.empty() ? 0.0 : G(t.rows.back(), 1);
    out.next_form("ARAYOKO1.PFM");
    which(caption);
    out.field(98, "%6.2lf", h.kh);
    out.field(97, "%8.3lf", g1);
    out.header_form("ARAYOKOH.PFM");
    out.field(98, "%6.2lf", h.kh);
    out.field(97, "%8.3lf", g1);
    out.footer_form("ARAYOKOF.PFM");
    for (const PrintedRow& p : rows) {
      const Row& top = *p.top;
      const Row& r = *p.row;
      const double y_top = A(top, 4), y_bottom = A(r, 5);
      const bool sand = r.kind == 1;
      out.next_form("ARAYOKO2.PFM");
      out.field(0, "%6.2lf", y_top);
      out.field(1, "%6.2lf", y_bottom);
      out.field(2, "%6.2lf", p.thickness);
      out.field(3, "%8.3lf", C(r, 3));
      out.field(4, "%8.3lf", C(r, 6));
      // G2 and G3 are shown only for rows that begin at or below the R.W.L.
      if (y_top > w) {
        out.field_text(5, dash8);
        out.field_text(6, dash8);
      } else {
        out.field(5, "%8.3lf", G(r, 2));
        out.field(6, "%8.3lf", G(r, 3));
      }
      if (passive) {
        out.field_text(7, dash8);
      } else {
        out.field(7, "%8.3lf", B(r, 3));
      }
      if ((passive && !sand) || !shows_top_kh(s, y_top)) {
        out.field_text(8, dash6);
      } else {
        out.field(8, "%6.2lf", A(top, 2));
      }
      // A bottom lying exactly on the R.W.L. still counts as above it. With the level at 1.00, a
      // layer from 2.00 to 1.00 shows no coefficient at either edge, while one from 1.00 to -1.00
      // shows A3 at its bottom.
      if ((passive && !sand) || y_bottom >= w) {
        out.field_text(9, dash6);
      } else {
        out.field(9, "%6.2lf", A(r, 3));
      }
      if (passive && !sand) {
        out.field_text(10, dash6);
        out.field_text(11, dash6);
      } else {
        out.field(10, "%6.1lf", E(top, 3));
        out.field(11, "%6.1lf", E(r, 4));
      }
    }
    close_table(out, "ARAYOKO3.PFM");
  } else if (code == 1) {
    out.next_form("NIKEN1.PFM");
    which(caption);
    out.field(98, "%6.2lf", h.kh);
    out.header_form("NIKEN_HD.PFM");
    out.field(98, "%6.2lf", h.kh);
    out.footer_form("NIKEN_FT.PFM");
    for (const PrintedRow& p : rows) {
      const Row& top = *p.top;
      const Row& r = *p.row;
      const double y_top = A(top, 4), y_bottom = A(r, 5);
      // Cohesive rows on the passive side have no seismic values to print, so their columns get
      // dashes whatever their level.
      const bool shows = !passive || r.kind == 1;
      out.next_form("NIKEN2.PFM");
      out.field(0, "%6.2lf", y_top);
      out.field(1, "%6.2lf", y_bottom);
      out.field(2, "%6.2lf", p.thickness);
      out.field(3, "%8.3lf", C(r, 6));
      out.field(4, "%8.3lf", C(top, 1));
      out.field(5, "%8.3lf", C(r, 2));
      if (passive) {
        out.field_text(6, dash8);
        out.field_text(7, dash8);
      } else {
        out.field(6, "%8.3lf", B(top, 2));
        out.field(7, "%8.3lf", B(r, 3));
      }
      // The layer switch is not asked in this layout: a top exactly on the R.W.L. is shown. B4 and
      // A2 appear or disappear together, as do B5 and A3 at the bottom.
      if (y_top > w || !shows) {
        out.field_text(8, dash8);
        out.field_text(10, dash6);
      } else {
        out.field(8, "%8.3lf", B(top, 4));
        out.field(10, "%6.2lf", A(top, 2));
      }
      if (y_bottom >= w || !shows) {
        out.field_text(9, dash8);
        out.field_text(11, dash6);
      } else {
        out.field(9, "%8.3lf", B(r, 5));
        out.field(11, "%6.2lf", A(r, 3));
      }
      if (shows) {
        out.field(12, "%6.1lf", E(top, 3));
        out.field(13, "%6.1lf", E(r, 4));
      } else {
        out.field_text(12, dash6);
        out.field_text(13, dash6);
      }
    }
    close_table(out, "NIKEN3.PFM");
  } else {
    // Only this layout can start below the first soil row, since first stays 0 for codes 3 and 1.
    out.next_form("HYOJN1.PFM");
    which(caption);
    out.field(98, "%6.2lf", h.kh);
    out.header_form("HYOJN_HD.PFM");
    out.field(98, "%6.2lf", h.kh);
    out.footer_form("HYOJN_FT.PFM");
    for (const PrintedRow& p : rows) {
      const Row& top = *p.top;
      const Row& r = *p.row;
      const double y_top = A(top, 4), y_bottom = A(r, 5);
      const bool shows = !passive || r.kind == 1;
      out.next_form("HYOJN2.PFM");
      out.field(0, "%6.2lf", y_top);
      out.field(1, "%6.2lf", y_bottom);
      out.field(2, "%6.2lf", p.thickness);
      out.field(3, "%8.3lf", C(r, 3));
      // The upper edge follows the layer switch here as in the layout for code 3, and the lower
      // edge again needs a bottom below the R.W.L.
      if (!shows || !shows_top_kh(s, y_top)) {
        out.field_text(4, dash6);
      } else {
        out.field(4, "%6.2lf", A(top, 2));
      }
      if (!shows || y_bottom >= w) {
        out.field_text(5, dash6);
      } else {
        out.field(5, "%6.2lf", A(r, 3));
      }
      if (shows) {
        out.field(6, "%6.1lf", E(top, 3));
        out.field(7, "%6.1lf", E(r, 4));
      } else {
        out.field_text(6, dash6);
        out.field_text(7, dash6);
      }
    }
    close_table(out, "HYOJN3.PFM");
  }
}

}  // namespace

void write_seismic_coefficient_table(Chapter& out, const ReportState& s,
                                     const sik::PressureTable& t, int k) {
  // Only the sign of k is used, and it decides whether the active caption is printed.
  seismic_table(out, s, t, k < 0 ? Side::active_deck : Side::active_level);
}

void write_passive_seismic_coefficient_table(Chapter& out, const ReportState& s,
                                             const sik::PressureTable& t) {
  seismic_table(out, s, t, Side::passive);
}

}  // namespace krq::revetment_report
