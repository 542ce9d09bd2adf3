/*
 * Lays out the tie-member and wale chapters by opening one form after another on a Chapter and
 * filling its numbered fields. Each chapter function opens its own Chapter, calls the blocks in
 * page order and closes it; the blocks share no state beyond that Chapter, so the order of the
 * calls is the order of the page. Field numbers belong to the form opened last, which lets blocks
 * reuse them. The case count picks between two forms, and the seismic fields are written only on
 * the two-case one.
 */
#include "krq/anchorage_report/chapters.hpp"

#include "krq/frame/run_info.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/format.hpp"

namespace krq::anchorage_report {

namespace fs = std::filesystem;
using report::Chapter;

namespace {

// The mark and verdict of one check: equality passes.
void check_lines(Chapter& out, int mark_field, int verdict_field, double value, double limit) {
  // Compares the values as read, not as printed. A stress of 86.4 against a limit of 86 prints as
  // 86 on both sides and still gets ＞ and OUT.
  const bool ok = value <= limit;
  out.field_text(mark_field, ok ? " ≦ " : " ＞ ");
  out.field_text(verdict_field, ok ? "OK" : "OUT");
}

}  // namespace

void write_tie_title_block(Chapter& out, const hikae_header& h) {
  // Starts the page that the later blocks extend with next_form, so this block has to come first.
  out.new_page("TAIZAI.PFM");
  out.field(99, "%sの検討", tie_kind_name(h.tie_kind));
}

void write_rod_material_block(Chapter& out, const hikae_header& h, const tie_rod_result& r) {
  const bool two = h.two_cases();
  out.next_form(two ? "TAIROD1.PFM" : "TAIROD2.PFM");
  // An unknown grade leaves field 0 unwritten. The reader checks the grade for tie kind 1, the one
  // kind whose chapter uses this block.
  if (h.rod_grade >= 1 && h.rod_grade <= 6) out.field_text(0, rod_grade_name(h.rod_grade));
  out.field(1, "%4.0lf", r.allowable[0]);
  if (two) out.field(2, "%4.0lf", r.allowable[1]);
  // Without an allowance the corrosion form is left out altogether. 50 years at 0.02 mm/year
  // prints 0.020, 50 and 2.00.
  if (r.allowance > 0) {
    out.next_form("TAIRODFS.PFM");
    out.field(3, "%5.3lf", r.rate);
    out.field(4, "%3d", r.years);
    out.field(5, "%5.2lf", r.allowance);
  }
}

void write_tie_tension_block(Chapter& out, const hikae_header& h, const tie_tension& t) {
  const bool two = h.two_cases();
  const char* kind = tie_kind_name(h.tie_kind);
  // The form serves the four tie kinds, so the captions that name the kind are filled in as fields
  // 95 to 99. With one case, fields 1 and 5 stay unwritten.
  out.next_form(two ? "TAIZAI1.PFM" : "TAIZAI2.PFM");
  out.field(99, "%sの張力", kind);
  out.field(98, "%sの張力(kN/本)", kind);
  out.field(97, "%s位置の矢板の反力(kN/m)", kind);
  out.field(96, "%s１本あたりの負担幅(m/本)", kind);
  out.field(95, "%sの傾斜角(度)", kind);
  out.field(0, "%8.3lf", t.reaction[0]);
  if (two) out.field(1, "%8.3lf", t.reaction[1]);
  out.field(2, "%5.2lf", t.spacing);
  out.field(3, "%6.3lf", t.inclination);
  out.field(4, "%8.3lf", t.tension[0]);
  if (two) out.field(5, "%8.3lf", t.tension[1]);
}

void write_rod_diameter_block(Chapter& out, const hikae_header& h, const tie_rod_result& r) {
  const bool two = h.two_cases();
  if (two) {
    // The second name is the figure that goes with the form; both change together with the case
    // count.
    out.next_form("TAIROD3.PFM", "TAIROD3.PZK");
  } else {
    out.next_form("TAIROD4.PFM", "TAIROD4.PZK");
  }
  out.field(0, "%8.3lf", r.tension[0]);
  out.field(1, "%4.0lf", r.allowable[0]);
  out.field(2, "%5.2lf", r.allowance);
  out.field(3, "%6.2lf", r.required[0]);
  if (two) {
    out.field(4, "%8.3lf", r.tension[1]);
    out.field(5, "%4.0lf", r.allowable[1]);
    out.field(6, "%6.2lf", r.required[1]);
  }
  // One diameter covers both cases. It prints here without decimals and in the stress block with
  // two: 55, then 55.00.
  out.field(7, "%3.0lf", r.diameter);
}

void write_rod_stress_block(Chapter& out, const hikae_header& h, const tie_rod_result& r) {
  const bool two = h.two_cases();
  out.next_form(two ? "TAIROD5.PFM" : "TAIROD6.PFM");
  out.field(0, "%6.2lf", r.diameter);
  out.field(1, "%6.2lf", r.allowance);
  out.field(2, "%8.2lf", r.area);
  out.field(3, "%8.3lf", r.tension[0]);
  out.field(4, "%6.0lf", r.stress[0]);
  out.field(6, "%4.0lf", r.allowable[0]);
  // Fields 3 to 7 run tension, stress, mark, limit, verdict, and the seismic case repeats them
  // five higher. 240 kN on 2206.18 mm2 is 108.8 N/mm2, printed 109; against 129 it is OK.
  check_lines(out, 5, 7, r.stress[0], r.allowable[0]);
  if (two) {
    out.field(8, "%8.3lf", r.tension[1]);
    out.field(9, "%6.0lf", r.stress[1]);
    out.field(11, "%4.0lf", r.allowable[1]);
    check_lines(out, 10, 12, r.stress[1], r.allowable[1]);
  }
}

void write_other_tie_check_block(Chapter& out, const hikae_header& h, const other_tie_result& r) {
  const bool two = h.two_cases();
  out.next_form(two ? "TAIZAI3.PFM" : "TAIZAI4.PFM");
  out.field(0, "%sは、次のものを用いる。", tie_kind_name(h.tie_kind));
  // Padded to 20 bytes when shorter, written whole when longer.
  out.field(1, "%-20s", report::Cp932Text{r.name});
  // These kinds are checked by force, tension against allowable tension in kN, with no stress
  // worked out. Fields 9 to 12 repeat 5 to 8 for the seismic case.
  out.field(7, "%8.3lf", r.tension[0]);
  out.field(5, "%8.3lf", r.allowable[0]);
  check_lines(out, 6, 8, r.tension[0], r.allowable[0]);
  if (two) {
    out.field(11, "%8.3lf", r.tension[1]);
    out.field(9, "%8.3lf", r.allowable[1]);
    check_lines(out, 10, 12, r.tension[1], r.allowable[1]);
  }
}

void write_wale_load_block(Chapter& out, const hikae_header& h, const wale_result& w) {
  const bool two = h.two_cases();
  const char* kind = tie_kind_name(h.tie_kind);
  out.next_form(two ? "HROKS1.PFM" : "HROKS2.PFM");
  out.field(99, "%s１本に作用する張力(kN)", kind);
  out.field(98, "%sの取付間隔(m)", kind);
  out.field(0, "%8.3lf", w.tension[0]);
  out.field(1, "%6.3lf", w.spacing);
  out.field(2, "%8.3lf", w.moment[0]);
  if (two) {
    out.field(3, "%8.3lf", w.tension[1]);
    out.field(4, "%8.3lf", w.moment[1]);
  }
}

int wale_check_lines(const hikae_header& h, const wale_result& w) {
  // Has to stay in step with the forms write_wale_check_block opens, including its test on the
  // allowance. Two cases with corrosion give 8 + 4 + 18 = 30; one case without gives 8 + 12 = 20.
  return 8 + (w.allowance > 0 ? 4 : 0) + (h.two_cases() ? 18 : 12);
}

void write_wale_check_block(Chapter& out, const hikae_header& h, const wale_result& w) {
  const bool two = h.two_cases();
  // Announced before the first form it counts. The load block is already out by then and is not
  // part of the number.
  out.row_count(wale_check_lines(h, w));
  out.next_form("HROKSMDS.PFM");
  // The width of 1 adds no padding: 200, 80, 7.5 and 11 give "200 x 80 x 7.5 x 11.0".
  const std::string section =
      report::cp932f("%1.0lf x %1.0lf x %1.1lf x %1.1lf", w.h, w.b, w.t1, w.t2);
  out.field(0, "%s", report::Cp932Text{section});
  // The wale's steel is fixed.
  out.field_text(1, "ＳＳ４００");
  if (w.allowance > 0) {
    out.next_form("HROKSFSK.PFM");
    out.field(3, "%5.3lf", w.rate);
    out.field(4, "%3d", w.years);
    out.field(5, "%5.2lf", w.allowance);
  }
  out.next_form(two ? "HROKS3.PFM" : "HROKS4.PFM");
  out.field(2, "%6.1lf", w.z);
  out.field(3, "%8.3lf", w.moment[0]);
  out.field(5, "%6.1lf", w.stress[0]);
  out.field(6, "%5.1lf", w.allowable[0]);
  // The check line repeats its two numbers: "σ = … ≦ σa = … OK".
  out.field(15, "%6.1lf", w.stress[0]);
  out.field(16, "%5.1lf", w.allowable[0]);
  check_lines(out, 7, 8, w.stress[0], w.allowable[0]);
  if (two) {
    // The seismic numbers lie six above the normal ones, except the repeated pair, which moves
    // from 15 and 16 to 17 and 18.
    out.field(9, "%8.3lf", w.moment[1]);
    out.field(11, "%6.1lf", w.stress[1]);
    out.field(12, "%5.1lf", w.allowable[1]);
    out.field(17, "%6.1lf", w.stress[1]);
    out.field(18, "%5.1lf", w.allowable[1]);
    check_lines(out, 13, 14, w.stress[1], w.allowable[1]);
  }
}

void write_tie_rod_chapter(const hikae_header& h, const tie_rod_result& r, const fs::path& folder) {
  // The chapter title takes kind 1 outright while the blocks take it from the header, so the
  // caller must pass a header of tie kind 1 or the two disagree.
  Chapter out(report::tie_member_chapter_file, report::tie_member_chapter_title(tie_kind_name(1)),
              frame::run_info(), folder);
  write_tie_title_block(out, h);
  write_rod_material_block(out, h, r);
  // Filled by position: reactions, spacing, inclination, tensions. All are doubles, so a swapped
  // pair would compile and print under the wrong caption.
  write_tie_tension_block(out, h,
                          {{r.reaction[0], r.reaction[1]}, r.spacing, r.inclination,
                           {r.tension[0], r.tension[1]}});
  write_rod_diameter_block(out, h, r);
  write_rod_stress_block(out, h, r);
  out.close();
}

void write_other_tie_chapter(const hikae_header& h, const other_tie_result& r,
                             const fs::path& folder) {
  Chapter out(report::tie_member_chapter_file,
              report::tie_member_chapter_title(tie_kind_name(h.tie_kind)), frame::run_info(),
              folder);
  write_tie_title_block(out, h);
  write_tie_tension_block(out, h,
                          {{r.reaction[0], r.reaction[1]}, r.spacing, r.inclination,
                           {r.tension[0], r.tension[1]}});
  write_other_tie_check_block(out, h, r);
  out.close();
}

void write_wale_chapter(const hikae_header& h, const wale_result& w, const fs::path& folder) {
  Chapter out(report::wale_chapter.file, report::wale_chapter.title, frame::run_info(), folder);
  write_wale_load_block(out, h, w);
  write_wale_check_block(out, h, w);
  out.close();
}

}  // namespace krq::anchorage_report
