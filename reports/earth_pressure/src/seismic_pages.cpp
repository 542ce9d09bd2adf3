/*
 * Writes the tables of seismic coefficients and failure angles for the active and the passive side
 * from a computed apparent_seismic_data record, which is read but not changed. Both writers
 * announce a row count, open the table, loop over the layers from first_row on and close it, with
 * r.method choosing the forms. On the active side the 10 m below the seabed level is treated
 * apart: values there turn into dashes, and interpolation tables may follow. Output goes to the
 * Chapter in sequence and a field belongs to the form opened last, so the order of the calls is
 * part of the result.
 */
#include <cmath>

#include "krq/earth_pressure/seismic.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/pressure_report/pages.hpp"
#include "krq/report/texts.hpp"

namespace krq::pressure_report {

using earth_pressure::apparent_seismic_data;
using earth_pressure::seismic_layer;
using report::Chapter;

namespace {

// The length of a run equals the width of the number it replaces: 8 for "%8.3lf", 6 for "%6.2lf"
// and "%6.1lf", 10 for "%10.2lf".
const std::string dash8 = report::dash_run(8);
const std::string dash6 = report::dash_run(6);
const std::string dash10 = report::dash_run(10);

constexpr double pi = 3.141592653589793;
double degrees(double rad) { return rad * 180.0 / pi; }
double round3(double v) { return frame::round_decimal(v, 3); }

int row_count(const apparent_seismic_data& r) { return static_cast<int>(r.layers.size()); }
bool names_row(const apparent_seismic_data& r, int i) { return i >= 0 && i < row_count(r); }
int first_row(const apparent_seismic_data& r) {
  // A negative start_layer becomes row 0 and one past the end is held to the row count, so the
  // loops run empty instead of past the layers: with 5 layers, −1 gives 0 and 7 gives 5.
  return r.start_layer < 0 ? 0 : std::min(r.start_layer, row_count(r));
}
// The index is not checked here; it has to come from a loop between first_row and row_count or
// have passed names_row.
const seismic_layer& row(const apparent_seismic_data& r, int i) {
  return r.layers[static_cast<std::size_t>(i)];
}

// Rows in the 10 m below the level e5 that take part in the band tests.
int band_rows(const apparent_seismic_data& r) {
  int h = 0;
  for (int i = first_row(r); i < row_count(r); ++i) {
    const auto& l = row(r, i);
    // The layer must overlap the band, not just touch it: with the seabed at −8.0, a layer from
    // −6.0 to −9.0 counts and one from −18.0 to −20.0 does not. write_interpolation_tables repeats
    // this test and must stay in step, because this count sizes the tables it fills.
    if (l.bottom < r.seabed_level && l.top > r.seabed_level - 10.0 && l.soil_kind != 0) ++h;
  }
  return h;
}

// The head and header of a table: side caption, the design coefficient e1 and, for the
// Arai-Yokoi table, the w1 of one row ("─" when the file names no such row).
void head_fields(Chapter& out, bool head, const char* side, const apparent_seismic_data& r,
                 int w1_row) {
  if (head) out.field_text(99, side);
  out.field(98, "%6.2lf", r.k);
  if (r.method == 3) {
    if (names_row(r, w1_row)) out.field(97, "%8.3lf", row(r, w1_row).a);
    else out.field_text(97, dash8);
  }
}

void table_start(Chapter& out, const apparent_seismic_data& r, const char* side, int w1_row) {
  static const char* const forms[3][3] = {{"ARAYOKO1.PFM", "ARAYOKOH.PFM", "ARAYOKOF.PFM"},
                                          {"NIKEN1.PFM", "NIKEN_HD.PFM", "NIKEN_FT.PFM"},
                                          {"HYOJN1.PFM", "HYOJN_HD.PFM", "HYOJN_FT.PFM"}};
  // Method 3 takes the first set of forms, method 2 the second, and any other value falls to the
  // third. table_end and the row loops fall back the same way, so a new method needs a branch in
  // each of them.
  const int m = r.method == 3 ? 0 : r.method == 2 ? 1 : 2;
  out.table_begin();
  // The two head_fields calls must stay directly behind the form they fill. The opening form gets
  // the side caption, the header form does not, and the footer form has no fields.
  out.next_form(forms[m][0]);
  head_fields(out, true, side, r, w1_row);
  out.header_form(forms[m][1]);
  head_fields(out, false, side, r, w1_row);
  out.footer_form(forms[m][2]);
}

void table_end(Chapter& out, const apparent_seismic_data& r) {
  out.next_form(r.method == 3 ? "ARAYOKO3.PFM" : r.method == 2 ? "NIKEN3.PFM" : "HYOJN3.PFM");
  out.clear_header_footer();
  out.table_end();
}

// The flag is true where the number must not appear; fmt and v are then ignored.
void value_or_dash(Chapter& out, int field, bool dash, const char* fmt, double v,
                   const std::string& run) {
  if (dash) out.field_text(field, run);
  else out.field(field, fmt, v);
}

}  // namespace

bool top_in_band(int i, const apparent_seismic_data& r) {
  const auto& l = row(r, i);
  return r.band_method == 4 && l.soil_kind == 1 &&
         (l.top < r.seabed_level || std::fabs(l.top - r.seabed_level) < 0.001) &&
         l.top > r.seabed_level - 10.0;
}

// Unlike the test for the top, this one also holds for band_method 1 and has no tolerance: with
// the seabed at −8.0, a bottom at −12.0 is inside, while −8.0 and −18.0 are not.
bool bottom_in_band(int i, const apparent_seismic_data& r) {
  const auto& l = row(r, i);
  return (r.band_method == 1 || r.band_method == 4) && l.soil_kind == 1 &&
         l.bottom < r.seabed_level && l.bottom > r.seabed_level - 10.0;
}

void write_apparent_seismic_active(Chapter& out, const pressure_report_header& h,
                                   const apparent_seismic_data& r,
                                   std::optional<double> level) {
  const int a2 = row_count(r), a3 = first_row(r), a4 = r.water_layer, a5 = r.water_level_choice;
  // Without a level k is −1, which names_row refuses.
  const int k = level ? earth_pressure::find_layer_at_level(*level, r) : -1;
  // The notes under the table need the rows they name; without them they and their share of
  // "$R" are left out.
  bool notes = h.t2 != 1 && level.has_value();
  // Method 3 sets row k against row a4, method 2 sets row k against the row above it. With k = 0
  // the method 2 note is dropped, since k − 1 names no row.
  if (r.method == 3) notes = notes && names_row(r, k) && names_row(r, a4);
  else if (r.method == 2) notes = notes && names_row(r, k) && names_row(r, k - 1);
  // Four for each printed layer plus a fixed part: 3 layers under method 3 give 4·3 + 9 = 21, and
  // 32 with the longer note. A change to the forms written below has to be carried into this sum.
  out.row_count(4 * (a2 - a3) + (r.method == 3 ? 9 : 8) + (notes ? (h.s4 < h.t1 ? 9 : 11) : 0));
  table_start(out, r, "1) 主働側", a4);
  for (int i = a3; i < a2; ++i) {
    const auto& l = row(r, i);
    const bool before = i < a4;
    const bool top_band = top_in_band(i, r);
    const bool bottom_band = bottom_in_band(i, r);
    if (r.method == 3) {
      out.next_form("ARAYOKO2.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%6.2lf", l.thickness);
      out.field(3, "%8.3lf", l.gamma_sat);
      out.field(4, "%8.3lf", l.gamma);
      value_or_dash(out, 5, before, "%8.3lf", l.b, dash8);
      value_or_dash(out, 6, before, "%8.3lf", l.c, dash8);
      out.field(7, "%8.3lf", l.surcharge_bottom);
      // The top coefficient has three reasons for a dash: the row lies above the water layer, it
      // is the water layer itself and a5 is 2, or its top is in the band. The bottom coefficient
      // has no a5 case.
      value_or_dash(out, 8, before || (i == a4 && a5 == 2) || top_band, "%6.2lf", l.k_top, dash6);
      // Above the water layer the angle is still printed although the coefficient is a dash; in
      // the band, from the water layer down, both are dashes.
      value_or_dash(out, 10, !before && top_band, "%6.1lf", degrees(l.theta_top), dash6);
      value_or_dash(out, 9, before || bottom_band, "%6.2lf", l.k_bottom, dash6);
      value_or_dash(out, 11, !before && bottom_band, "%6.1lf", degrees(l.theta_bottom), dash6);
    } else if (r.method == 2) {
      out.next_form("NIKEN2.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%6.2lf", l.thickness);
      out.field(3, "%8.3lf", l.gamma);
      out.field(4, "%8.3lf", l.overburden_top);
      out.field(5, "%8.3lf", l.overburden_bottom);
      out.field(6, "%8.3lf", l.surcharge_top);
      out.field(7, "%8.3lf", l.surcharge_bottom);
      if (before) {
        out.field_text(8, dash8);
        out.field_text(10, dash6);
        out.field_text(9, dash8);
        out.field_text(11, dash6);
      } else {
        // The water term is formed here as gamma_w times the depth, and it stays printed in the
        // band, where the coefficient beside it becomes a dash.
        out.field(8, "%8.3lf", r.gamma_w * l.depth_top);
        value_or_dash(out, 10, top_band, "%6.2lf", l.k_top, dash6);
        out.field(9, "%8.3lf", r.gamma_w * l.depth_bottom);
        value_or_dash(out, 11, bottom_band, "%6.2lf", l.k_bottom, dash6);
      }
      value_or_dash(out, 12, !before && top_band, "%6.1lf", degrees(l.theta_top), dash6);
      value_or_dash(out, 13, !before && bottom_band, "%6.1lf", degrees(l.theta_bottom), dash6);
    } else {
      out.next_form("HYOJN2.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%6.2lf", l.thickness);
      out.field(3, "%8.3lf", l.gamma_sat);
      value_or_dash(out, 4, before || (i == a4 && a5 == 2) || top_band, "%6.2lf", l.k_top, dash6);
      value_or_dash(out, 5, before || bottom_band, "%6.2lf", l.k_bottom, dash6);
      value_or_dash(out, 6, !before && top_band, "%6.1lf", degrees(l.theta_top), dash6);
      value_or_dash(out, 7, !before && bottom_band, "%6.1lf", degrees(l.theta_bottom), dash6);
    }
  }
  table_end(out, r);
  if (notes && r.method == 3) {
    const auto& lk = row(r, k);
    const auto& l4 = row(r, a4);
    if (h.s4 < h.t1) {
      out.next_form("ARAYOKO5.PFM");
      out.field(0, "%6.2lf", lk.top);
      out.field(1, "%8.3lf", lk.a - l4.a);
      out.field(4, "%8.3lf", l4.a);
      out.field(5, "%8.3lf", lk.a);
    } else {
      double s3 = 0.0, s4 = 0.0;
      // Sums the rows from the water layer down to the one before the first printed row, so both
      // sums are 0.000 when a4 is not above a3. Each product is rounded to three decimals before
      // it is added, which makes the sum agree with figures added by hand from three-decimal
      // terms.
      for (int i = a4; i < a3; ++i) {
        s3 += round3(row(r, i).gamma_sat * row(r, i).thickness);
        s4 += round3(row(r, i).gamma * row(r, i).thickness);
      }
      out.next_form("ARAYOKO4.PFM");
      out.field(0, "%6.2lf", lk.top);
      out.field(1, "%8.3lf", lk.a - l4.a);
      out.field(2, "%8.3lf", s3);
      out.field(3, "%8.3lf", s4);
      out.field(4, "%8.3lf", l4.a);
      out.field(5, "%8.3lf", lk.a);
    }
  } else if (notes && r.method == 2) {
    out.next_form("SND_MSG.PFM");
    out.field(0, "%6.2lf", row(r, k).top);
    // The step in overburden across the boundary between row k − 1 and row k.
    out.field(1, "%8.3lf", row(r, k).overburden_top - row(r, k - 1).overburden_bottom);
  }
  if (r.band_method == 3 || r.band_method == 4) {
    const int n = band_rows(r);
    // A count of zero is stopped here, because the called function writes its opening and closing
    // forms even without rows.
    if (n > 0) write_interpolation_tables(out, n, r);
  }
}

// Differs from the active side in that the band tests, the notes and the interpolation tables are
// absent: the angles are printed for all rows, and the surcharge fields hold dashes.
void write_apparent_seismic_passive(Chapter& out, const apparent_seismic_data& r) {
  const int a2 = row_count(r), a3 = first_row(r), a4 = r.water_layer, a5 = r.water_level_choice;
  out.row_count(4 * (a2 - a3) + (r.method == 3 ? 9 : 8));
  // The head takes its value from the last row here, not from the water layer. With no layers the
  // index is −1 and the head shows a dash.
  table_start(out, r, "2) 受働側", a2 - 1);
  for (int i = a3; i < a2; ++i) {
    const auto& l = row(r, i);
    const bool before = i < a4;
    if (r.method == 3) {
      out.next_form("ARAYOKO2.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%6.2lf", l.thickness);
      out.field(3, "%8.3lf", l.gamma_sat);
      out.field(4, "%8.3lf", l.gamma);
      value_or_dash(out, 5, before, "%8.3lf", l.b, dash8);
      value_or_dash(out, 6, before, "%8.3lf", l.c, dash8);
      out.field_text(7, dash8);
      value_or_dash(out, 8, before || (i == a4 && a5 == 2), "%6.2lf", l.k_top, dash6);
      value_or_dash(out, 9, before, "%6.2lf", l.k_bottom, dash6);
      out.field(10, "%6.1lf", degrees(l.theta_top));
      out.field(11, "%6.1lf", degrees(l.theta_bottom));
    } else if (r.method == 2) {
      out.next_form("NIKEN2.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%6.2lf", l.thickness);
      out.field(3, "%8.3lf", l.gamma);
      out.field(4, "%8.3lf", l.overburden_top);
      out.field(5, "%8.3lf", l.overburden_bottom);
      out.field_text(6, dash8);
      out.field_text(7, dash8);
      if (before) {
        out.field_text(8, dash8);
        out.field_text(10, dash6);
        out.field_text(9, dash8);
        out.field_text(11, dash6);
      } else {
        out.field(8, "%8.3lf", r.gamma_w * l.depth_top);
        out.field(10, "%6.2lf", l.k_top);
        out.field(9, "%8.3lf", r.gamma_w * l.depth_bottom);
        out.field(11, "%6.2lf", l.k_bottom);
      }
      out.field(12, "%6.1lf", degrees(l.theta_top));
      out.field(13, "%6.1lf", degrees(l.theta_bottom));
    } else {
      out.next_form("HYOJN2.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%6.2lf", l.thickness);
      out.field(3, "%8.3lf", l.gamma_sat);
      value_or_dash(out, 4, before || (i == a4 && a5 == 2), "%6.2lf", l.k_top, dash6);
      value_or_dash(out, 5, before, "%6.2lf", l.k_bottom, dash6);
      out.field(6, "%6.1lf", degrees(l.theta_top));
      out.field(7, "%6.1lf", degrees(l.theta_bottom));
    }
  }
  table_end(out, r);
}

// The count has to be band_rows(r) for the same record: it goes into the announced size, while the
// rows themselves are picked again by each_row.
void write_interpolation_tables(Chapter& out, int count, const apparent_seismic_data& r) {
  const double e5 = r.seabed_level;
  auto each_row = [&](const auto& write_row) {
    for (int i = first_row(r); i < row_count(r); ++i) {
      const auto& l = row(r, i);
      if (l.bottom < e5 && l.top > e5 - 10.0 && l.soil_kind != 0) write_row(l);
    }
  };
  if (r.band_method == 3) {
    out.row_count(2 * count + 5);
    out.next_form("HOKAN01.PFM");
    each_row([&](const seismic_layer& l) {
      out.next_form("HOKAN02.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%8.2lf", l.band_k_top);
      // The row's own coefficient is a dash at an end that is not a true layer end inside the
      // band: a top above the seabed, or a bottom at the band's lower limit. With e5 = −8.0, a top
      // at −6.0 and a bottom at −18.0 are both dashed.
      value_or_dash(out, 3, l.top > e5 && l.bottom < e5, "%10.2lf", l.k_top, dash10);
      value_or_dash(out, 4, std::fabs(l.bottom - (e5 - 10.0)) < 0.001, "%10.2lf", l.k_bottom,
                    dash10);
    });
    out.next_form("HOKAN03.PFM");
    return;
  }
  // Other band methods write nothing, not even a row count.
  if (r.band_method != 4) return;
  out.row_count(2 * count + 6);
  if (r.method == 3) {
    out.next_form("HOKAN11.PFM");
    each_row([&](const seismic_layer& l) {
      out.next_form("HOKAN12.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%6.2lf", l.band_thickness);
      out.field(3, "%8.3lf", l.band_b);
      out.field(4, "%8.3lf", l.band_c);
      out.field(5, "%6.2lf", l.band_k_top);
      out.field(6, "%6.1lf", degrees(l.band_theta_top));
    });
    out.next_form("HOKAN13.PFM");
  } else if (r.method == 2) {
    out.next_form("HOKAN21.PFM");
    each_row([&](const seismic_layer& l) {
      out.next_form("HOKAN22.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%8.3lf", l.band_overburden_top);
      out.field(3, "%8.3lf", r.gamma_w * l.band_depth_top);
      out.field(4, "%6.2lf", l.band_k_top);
      out.field(5, "%6.1lf", degrees(l.band_theta_top));
    });
    out.next_form("HOKAN23.PFM");
  } else {
    out.next_form("HOKAN31.PFM");
    each_row([&](const seismic_layer& l) {
      out.next_form("HOKAN32.PFM");
      out.field(0, "%6.2lf", l.top);
      out.field(1, "%6.2lf", l.bottom);
      out.field(2, "%8.3lf", l.gamma_sat);
      out.field(3, "%6.2lf", l.band_k_top);
      out.field(4, "%6.1lf", degrees(l.band_theta_top));
    });
    out.next_form("HOKAN33.PFM");
  }
}

}  // namespace krq::pressure_report
