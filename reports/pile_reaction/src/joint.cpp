/*
 * Prints the chapter on how piles join the footing, by allowable stress or by limit state. The
 * results arrive ready calculated and are here mostly selected, scaled, formatted and compared
 * with their limits. Both routes raise the shared chapter number, open a Chapter, write the design
 * conditions as section 1, then add one section per case with a new page per pile row. Field
 * numbers belong to the form opened last, so the order of form and field calls decides where a
 * value lands. In the limit-state route the longer blocks give the chapter a row count before
 * their forms follow.
 */
#include "krq/pile_reaction_report/joint.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "krq/pile_reaction_report/chapters.hpp"
#include "krq/pile_reaction_report/figure_geometry.hpp"
#include "krq/report/texts.hpp"

namespace krq::pile_reaction_report {

namespace {

// A joint value counts as present when its magnitude is at least 0.0001.
bool present(double v) { return std::fabs(v) >= 0.0001; }

// Indexed by load kind, 0 to 9. write_footing_loads and write_design_values use the same k to read
// a value and its caption, so reordering the captions alone would put wrong names beside the
// numbers.
const char* const load_captions[10] = {
    "土圧(H)･水圧、矢板反力",  "土圧(V)、棚重量",         "上載荷重",
    "地震時慣性力･動水圧",     "その他外力(H) 偶発荷重", "その他外力(V) 偶発荷重",
    "その他外力(H) 変動荷重", "その他外力(V) 変動荷重", "その他外力(H) 永久荷重",
    "その他外力(V) 永久荷重"};

// Fills two neighbouring fields: the comparison mark at mark_field and the verdict at mark_field +
// 1. Called with 5 it takes fields 5 and 6, which is why the caller goes on at 7. The callers pass
// a strict "greater than", so a value equal to its limit passes.
void check_verdict(report::Chapter& ch, int mark_field, bool exceeded) {
  ch.field_text(mark_field, exceeded ? report::mark_gt : report::mark_le);
  ch.field_text(mark_field + 1, report::verdict(!exceeded));
}

// Limits the header's case count to the cases the data holds and never goes below zero, so loops
// up to the result stay inside the case vector. A header of 2 with 1 stated case gives 1; a header
// of -1 gives 0.
int shown_cases(int header_cases, std::size_t stated) {
  return std::max(0, std::min(header_cases, static_cast<int>(stated)));
}

// ---------------------------------------------------------------------------------------
// Allowable stress.

void write_joint_checks_allowable(report::Chapter& ch, const gaibu& g, const kfk& k, int c,
                                  int n) {
  // The label follows the case's own case_number, while the section number follows its position:
  // position 0 prints as section 2, because section 1 holds the conditions.
  const char* label = k.case_number == 1 ? "地震時" : "常  時";
  // Stops at the shorter of the header's pile count and the rows this case holds, so a short case
  // ends the pages early instead of reading past its vector.
  for (int j = 0; j < g.pile_count && j < static_cast<int>(k.piles.size()); ++j) {
    const kfk_pile& p = k.piles[static_cast<std::size_t>(j)];
    const double l = p.geometry[0], D = p.geometry[1], h = p.geometry[2], a = p.geometry[3],
                 ht = p.geometry[4];
    const double sigma_cv = p.stresses[0], sigma_ch = p.stresses[1], sigma_ca = p.stresses[2];
    const double tau_p = p.shear[0], tau_t = p.shear[1], tau_h = p.shear[2], tau_a = p.shear[3],
                 tau_a2 = p.shear[4];
    // Every pile row starts a page that names its section and case.
    const int digit = 0;
    ch.new_page("QV_KFK01.PFM");
    if (j == 0) ch.field(0, "%d-%d. %s", n, c + 2, label);
    else ch.field(0, "%d-%d. %s（つづき）", n, c + 2, label);
    // Kind 1 takes the load from forces[0] and has two checks, a stress against sigma_ca and a
    // shear against tau_a. Other kinds take the pull-out load from forces[1] and have one shear
    // check, against tau_a2.
    if (p.kind == 1) {
      ch.form_with_code(digit, "QV_KFK02.PFM");
      ch.field(0, "第%2d列", j + 1);
      ch.field(1, "%8.3f", p.forces[0]);
      // Lengths are printed at a thousand times the stored value without decimals, so 0.8 shows as
      // 800.
      ch.field(2, "%5.0f", D * 1000);
      ch.field(3, "%6.2f", sigma_cv);
      ch.field(4, "%6.2f", sigma_ca);
      check_verdict(ch, 5, sigma_cv > sigma_ca);
      ch.field(7, "%6.0f", h * 1000);
      ch.field(8, "%6.2f", tau_p);
      ch.field(9, "%6.2f", tau_a);
      check_verdict(ch, 10, tau_p > tau_a);
    } else {
      ch.form_with_code(digit, "QV_KFK03.PFM");
      ch.field(0, "第%2d列", j + 1);
      ch.field(1, "%8.3f", p.forces[1]);
      ch.field(2, "%5.0f", D * 1000);
      ch.field(3, "%6.0f", ht * 1000);
      ch.field(4, "%6.2f", tau_t);
      ch.field(5, "%6.2f", tau_a2);
      check_verdict(ch, 6, tau_t > tau_a2);
    }
    // Both kinds continue with this check, which works from the horizontal force and the moment
    // and shares the limit sigma_ca with the kind 1 check above.
    ch.next_form("QV_KFK04.PFM");
    ch.field(0, "%8.3f", p.forces[2]);
    ch.field(1, "%5.0f", D * 1000);
    ch.field(2, "%6.0f", l * 1000);
    ch.field(3, "%10.3f", p.forces[3]);
    ch.field(4, "%6.2f", sigma_ch);
    ch.field(5, "%6.2f", sigma_ca);
    check_verdict(ch, 6, sigma_ch > sigma_ca);
    // Only rows with edge_flag 1 get this extra horizontal shear check. It reuses forces[2] and is
    // the one place where the length a is printed.
    if (p.edge_flag == 1) {
      ch.next_form("QV_KFK05.PFM");
      ch.field(0, "%8.3f", p.forces[2]);
      ch.field(1, "%5.0f", a * 1000);
      ch.field(2, "%6.0f", l * 1000);
      ch.field(3, "%5.0f", D * 1000);
      ch.field(4, "%6.2f", tau_h);
      ch.field(5, "%6.2f", tau_a);
      check_verdict(ch, 6, tau_h > tau_a);
    }
  }
}

void write_joint_conditions_allowable(report::Chapter& ch, const gaibu& g,
                                      const osnk_allowable& d, int cases, int n) {
  // The conditions follow the chapter heading on its page.
  ch.next_form("QV_KFK01.PFM");
  ch.field(0, "%d-1. 設計条件", n);
  for (int c = 0; c < cases; ++c) {
    const kfk& k = d.cases[static_cast<std::size_t>(c)];
    ch.next_form("KFK_GAI1.PFM");
    ch.field_text(99, report::case_word(c));
    for (int j = 0; j < g.pile_count && j < static_cast<int>(k.piles.size()); ++j) {
      const kfk_pile& p = k.piles[static_cast<std::size_t>(j)];
      ch.next_form("KFK_GAI2.PFM");
      ch.field(0, " P%d ", j + 1);
      // Pull-out shows negative.
      ch.field(1, "%12.3lf", p.kind == 1 ? p.forces[0] : -p.forces[1]);
      ch.field(2, "%12.3lf", p.forces[2]);
      ch.field(3, "%12.3lf", p.forces[3]);
    }
    ch.next_form("KFK_GAI3.PFM");
  }
  // The drawing function runs on the chapter's folder before the figure is placed by name; keep
  // the two calls in this order.
  write_joint_figure_allowable(ch.folder());
  ch.figure_next("KFK_ZU.PZK");

  // The dimensions of each pile row: the largest of the cases shown.
  ch.next_form("KFK_SNP1.PFM");
  for (int j = 0; j < g.pile_count; ++j) {
    // Starting at -1 lets a real dimension of zero still replace the start value. The four maxima
    // are taken separately, so one printed row can mix cases: with D of 0.6 and 0.8 it shows 800,
    // even if the largest l belongs to the first case.
    double D = -1, l = -1, h = -1, ht = -1;
    for (int c = 0; c < cases; ++c) {
      const auto& piles = d.cases[static_cast<std::size_t>(c)].piles;
      // Cases may hold different numbers of pile rows; one without row j simply does not take part
      // in the maximum.
      if (j >= static_cast<int>(piles.size())) continue;
      const auto& geo = piles[static_cast<std::size_t>(j)].geometry;
      if (geo[1] > D) D = geo[1];
      if (geo[0] > l) l = geo[0];
      if (geo[2] > h) h = geo[2];
      if (geo[4] > ht) ht = geo[4];
    }
    ch.next_form("KFK_SNP2.PFM");
    ch.field(0, " P%d ", j + 1);
    ch.field(1, "%8.0lf", D * 1000);
    ch.field(2, "%8.0lf", l * 1000);
    ch.field(3, "%8.0lf", h * 1000);
    // ht is used only by the pull-out check, so a row without a positive value shows a dash
    // instead of a number.
    if (ht > 0) ch.field(4, "%8.0lf", ht * 1000);
    else ch.field_text(4, "────");
  }
  ch.next_form("KFK_SNP3.PFM");

  ch.next_form("KFK_ORYK.PFM");
  ch.field(0, "%8.2lf", g.concrete_strength);
  // The allowable values are printed once for the whole chapter, from the first pile of the first
  // case. With no case or no pile, an empty kfk_pile stands in, so nothing is read from an empty
  // vector.
  const kfk_pile first = cases > 0 && !d.cases[0].piles.empty() ? d.cases[0].piles[0] : kfk_pile{};
  ch.field(1, "%8.2lf", first.stresses[2]);
  ch.field(2, "%8.2lf", first.shear[3]);
  ch.field(3, "%8.2lf", first.shear[4]);
}

// ---------------------------------------------------------------------------------------
// Limit state.

void write_joint_checks_limit_state(report::Chapter& ch, const gaibu& g,
                                    const osnk_limit_state& d, int c, int n) {
  // The caller keeps c below the shown case count, which makes this index valid; the function
  // itself does not test it.
  const kkg_case& kc = d.cases[static_cast<std::size_t>(c)];
  const kkg_head& head = d.head;
  const double fck = g.concrete_strength;
  for (int j = 0; j < g.pile_count && j < static_cast<int>(kc.piles.size()); ++j) {
    const kkg_pile& p = kc.piles[static_cast<std::size_t>(j)];
    // The geometry order differs from the allowable-stress pile: there index 0 is l and index 1 is
    // D, here they sit at 2 and 3. Code cannot be copied between the two routes without changing
    // the indices.
    const double dd = p.geometry[0], a = p.geometry[1], l = p.geometry[2], D = p.geometry[3],
                 pw = p.geometry[4];
    // Every pile row starts a page that names its section and case.
    ch.new_page("QV_GKT02.PFM");
    if (j == 0) ch.field(0, "%d-%d. %s", n, c + 2, report::case_word(c));
    else ch.field(0, "%d-%d. %s（つづき）", n, c + 2, report::case_word(c));
    ch.next_form("QV_GKT02.PFM");
    ch.field(0, "  [第%2d列]", j + 1);
    // Restarts for each pile row, so the checks on a page are numbered from 1.
    int counter = 1;
    // Opens a check's form and gives it the next number. Only checks that are printed use up a
    // number: with checks 0 and 2 switched on, they appear as 1) and 2), without a gap.
    auto open = [&](const char* form, const char* figure = nullptr) {
      if (figure) ch.next_form(form, figure);
      else ch.next_form(form);
      ch.field(99, " %d)", counter++);
    };
    if (head.checks[0] == 1) {
      open("QV_GKT03.PFM");
      ch.field(1, "%5.2lf", dd);
      ch.field(2, "%5.2lf", p.betas[0]);
      ch.field(3, "%8.6lf", pw);
      ch.field(4, "%5.2lf", p.betas[1]);
      ch.field(5, "%5.2lf", D);
      ch.field(6, "%8.4lf", p.strengths[0]);
      ch.field(7, "%5.2lf", p.betas[2]);
      ch.field(8, "%5.1lf", fck);
      ch.field(9, "%5.2lf", head.gamma_m);
      ch.field(10, "%6.1lf", p.strengths[2]);
      ch.field(11, "%6.1lf", p.strengths[3]);
      ch.field(12, "%8.4lf", p.strengths[1]);
      ch.field(13, "%5.2lf", head.gamma_b[0]);
      ch.field(14, "%8.1lf", p.punching[0]);
      ch.field(15, "%5.2lf", kc.gamma_i);
      ch.field(16, "%8.3lf", p.abs_forces[0]);
      ch.field(17, "%5.2lf", p.punching[1]);
      // The compared value is a ratio with the limit 1.0. The test uses the unrounded value, so
      // 1.004 prints as 1.00 and still counts as exceeded.
      check_verdict(ch, 20, p.punching[1] > 1.0);
    }
    if (head.checks[1] == 1) {
      open("QV_GKT04.PFM");
      ch.field(1, "%5.2lf", D);
      ch.field(2, "%8.4lf", p.strengths[0]);
      ch.field(3, "%5.1lf", fck);
      ch.field(9, "%5.2lf", head.gamma_m);
      ch.field(4, "%6.1lf", p.bond[0]);
      ch.field(5, "%8.3lf", p.abs_forces[0]);
      ch.field(6, "%5.2lf", head.gamma_b[1]);
      ch.field(7, "%6.3lf", p.bond[1]);
      ch.field(8, "%6.3lf", l);
      // Here the limit is a length: the check fails when the length in bond[1] is greater than l.
      // The bend check below works the same way with bend[1].
      check_verdict(ch, 20, p.bond[1] > l);
    }
    if (head.checks[2] == 1) {
      open("QV_GKT05.PFM", "QV_GKT05.PZK");
      ch.field(0, "%5.1lf", fck);
      ch.field(1, "%5.2lf", head.gamma_m);
      // Scaled down for print, so a stored 24000 shows as 24.0.
      ch.field(2, "%6.1lf", p.bend[0] * 0.001);
      ch.field(3, "%10.3lf", p.abs_forces[2]);
      ch.field(4, "%5.2lf", D);
      ch.field(5, "%5.2lf", head.gamma_b[2]);
      ch.field(6, "%5.2lf", kc.gamma_i);
      ch.field(7, "%6.3lf", p.bend[1]);
      ch.field(8, "%6.3lf", l);
      check_verdict(ch, 20, p.bend[1] > l);
    }
    // Needs both the switch in the head and the pile's edge_flag, so pile rows of one case can
    // have different numbers of checks.
    if (head.checks[3] == 1 && p.edge_flag == 1) {
      open("QV_GKT06.PFM");
      ch.field(0, "%5.1lf", fck);
      ch.field(1, "%5.2lf", head.gamma_m);
      ch.field(2, "%6.1lf", p.strengths[2]);
      ch.field(3, "%6.1lf", p.strengths[3]);
      ch.field(4, "%8.3lf", p.abs_forces[1]);
      ch.field(5, "%5.2lf", a);
      ch.field(6, "%6.2lf", l);
      ch.field(7, "%5.2lf", D);
      ch.field(8, "%6.2lf", p.horizontal[0]);
      ch.field(9, "%5.2lf", head.gamma_b[3]);
      ch.field(10, "%6.1lf", p.horizontal[1]);
      check_verdict(ch, 20, p.horizontal[0] > p.horizontal[1]);
    }
  }
}

// One component of at least 0.0001 in size is enough to give the load kind a row.
bool load_kind_present(const reals<4>& v) {
  return present(v[0]) || present(v[1]) || present(v[2]) || present(v[3]);
}

}  // namespace

// Prints the loads on the footing per case, skipping load kinds whose four components are all
// absent. The same test first counts the rows and later picks them, so the announced count and the
// printed rows agree.
void write_footing_loads(report::Chapter& ch, const osnk_limit_state& d, int cases) {
  int r[2] = {0, 0};
  for (int c = 0; c < cases && c < 2; ++c) {
    for (const reals<4>& v : d.cases[static_cast<std::size_t>(c)].loads) {
      if (load_kind_present(v)) ++r[c];
    }
  }
  // Two lines per load row plus a fixed part for title, head and foot; the second case adds its
  // own rows and 4 more. With 3 and 2 load kinds present this gives 2*3 + 6 + 2*2 + 4 = 20. The
  // count must be set before the first form of the block.
  ch.row_count(2 * r[0] + 6 + (cases == 2 ? 2 * r[1] + 4 : 0));
  ch.next_form("QV_GKT02.PFM");
  ch.field_text(0, "  1) フーチングに作用する各荷重及びモーメント");
  for (int c = 0; c < cases; ++c) {
    ch.next_form("GKT_VHM1.PFM");
    ch.field_text(99, c == 0 ? "[常  時]" : "[地震時]");
    const auto& loads = d.cases[static_cast<std::size_t>(c)].loads;
    for (int k = 0; k < 10; ++k) {
      const reals<4>& v = loads[static_cast<std::size_t>(k)];
      if (!load_kind_present(v)) continue;
      ch.next_form("GKT_VHM2.PFM");
      ch.field_text(0, load_captions[k]);
      // Formats and dashes are matched by column: the last two columns are wider, and an absent
      // component gets a dash of its own column's width instead of 0.000.
      const char* formats[4] = {"%10.3lf", "%10.3lf", "%12.3lf", "%12.3lf"};
      const char* dashes[4] = {"─────", "─────", "──────", "──────"};
      for (int i = 0; i < 4; ++i) {
        if (present(v[static_cast<std::size_t>(i)])) {
          ch.field(1 + i, formats[i], v[static_cast<std::size_t>(i)]);
        } else {
          ch.field_text(1 + i, dashes[i]);
        }
      }
    }
    ch.next_form("GKT_VHM3.PFM");
  }
}

// Prints one of three tables, chosen by quantity: 1 axial force, 2 horizontal force, 3 moment. The
// number less one is the component index in forces, factors and design as well as in the title
// arrays, so a value outside 1 to 3 would read past them.
void write_design_values(report::Chapter& ch, const osnk_limit_state& d, int cases,
                         int quantity) {
  const std::size_t q = static_cast<std::size_t>(quantity - 1);
  const char* titles[3] = {"  2) 軸方向力の設計用値", "  3) 水平力の設計用値",
                           "  4) モーメントの設計用値"};
  const char* heads[3] = {"  Ｖi (kN)", "  Ｈi (kN)", "  Ｍi (kN･m)"};
  const char* names[3] = {"Ｖi", "Ｈi", "Ｍi"};
  for (int c = 0; c < cases; ++c) {
    const kkg_case& kc = d.cases[static_cast<std::size_t>(c)];
    int m = 0;
    for (const kkg_pile& p : kc.piles) {
      for (const reals<3>& f : p.forces) {
        if (present(f[q])) ++m;
      }
    }
    // m counts the present components over all piles of this case. The first case needs 2 more
    // rows for the title: m = 5 gives 18 for it and 16 for a later case.
    ch.row_count(c == 0 ? 2 * m + 8 : 2 * m + 6);
    if (c == 0) {
      ch.next_form("QV_GKT02.PFM");
      ch.field_text(0, titles[q]);
    }
    for (std::size_t j = 0; j < kc.piles.size(); ++j) {
      const kkg_pile& p = kc.piles[j];
      ch.next_form("GKT_VHMA.PFM");
      ch.field_text(99, c == 0 ? "[常  時]" : "[地震時]");
      ch.field_text(0, heads[q]);
      ch.field_text(1, names[q]);
      for (int k = 0; k < 10; ++k) {
        const double x = p.forces[static_cast<std::size_t>(k)][q];
        if (!present(x)) continue;
        const double gf = p.factors[static_cast<std::size_t>(k)][q];
        ch.next_form("GKT_VHMB.PFM");
        ch.field_text(0, load_captions[k]);
        ch.field(1, "%12.3lf", x);
        ch.field(2, "%10.2lf", gf);
        // The factored value is worked out here for display, for example 100 times 1.1 as 110.000.
        // The total below it is read from design and not summed from these rows.
        ch.field(3, "%12.3lf", x * gf);
      }
      ch.next_form("GKT_VHMC.PFM");
      ch.field(0, "Ｐ%d", static_cast<int>(j + 1));
      ch.field(1, "%12.3lf", p.design[q]);
    }
  }
}

void write_design_value_summary(report::Chapter& ch, const osnk_limit_state& d, int cases) {
  const int n = static_cast<int>(d.rows.piles.size());
  // Two lines per pile and case plus a fixed part: three piles need 14 rows for one case and 26
  // for two. The pile count comes from d.rows, while the loop below runs over the piles of the
  // case.
  ch.row_count(cases == 2 ? 4 * n + 14 : 2 * n + 8);
  ch.next_form("QV_GKT02.PFM");
  ch.field_text(0, "  5) 設計用値のまとめ");
  for (int c = 0; c < cases; ++c) {
    ch.next_form("GKT_SYO1.PFM");
    ch.field_text(99, report::case_word(c));
    const auto& piles = d.cases[static_cast<std::size_t>(c)].piles;
    for (std::size_t j = 0; j < piles.size(); ++j) {
      const kkg_pile& p = piles[j];
      ch.next_form("GKT_SYO2.PFM");
      ch.field(0, "P%d", static_cast<int>(j + 1));
      // Columns run horizontal, axial, moment, while the arrays hold axial first; that is why
      // index 1 is printed before index 0, here and for abs_forces.
      ch.field(1, "%8.3lf", p.design[1]);
      ch.field(2, "%8.3lf", p.design[0]);
      ch.field(3, "%10.3lf", p.design[2]);
      ch.field(4, "%8.3lf", p.abs_forces[1]);
      ch.field(5, "%8.3lf", p.abs_forces[0]);
      ch.field(6, "%10.3lf", p.abs_forces[2]);
    }
    ch.next_form("GKT_SYO3.PFM");
  }
}

// Raises the caller's chapter number and writes the chapter even when no case is shown; the
// conditions page then has only its fixed parts and the pile dimensions.
void write_joint_chapter_allowable(const gaibu& g, const osnk_allowable& d, int& chapter_number,
                                   const std::filesystem::path& folder) {
  const int cases = shown_cases(g.case_count, d.cases.size());
  const int n = ++chapter_number;
  report::Chapter ch("ZEPH6000.PDT", "杭とﾌｰﾁﾝｸﾞの結合計算", frame::run_info(), folder);
  ch.new_page("QV_KFK00.PFM");
  ch.field(99, "%d.杭とフーチングの結合計算", n);
  write_joint_conditions_allowable(ch, g, d, cases, n);
  for (int c = 0; c < cases; ++c) {
    write_joint_checks_allowable(ch, g, d.cases[static_cast<std::size_t>(c)], c, n);
  }
  ch.end_mark();
  ch.close();
}

void write_joint_chapter_limit_state(const gaibu& g, const osnk_limit_state& d,
                                     int& chapter_number, const std::filesystem::path& folder) {
  const auto& sw = d.head.checks;
  // With all four checks off, the function leaves before the chapter number is raised, so the next
  // chapter takes the number and no gap appears.
  if (sw[0] != 1 && sw[1] != 1 && sw[2] != 1 && sw[3] != 1) return;
  const int cases = shown_cases(g.case_count, d.cases.size());
  const int n = ++chapter_number;
  report::Chapter ch("ZEPH6000.PDT", "杭とﾌｰﾁﾝｸﾞの結合計算", frame::run_info(), folder);
  ch.new_page("QV_GKT00.PFM", "QV_GKT00.PZK");
  ch.field(99, "%d.杭とフーチングの結合計算", n);
  ch.next_form("QV_GKT01.PFM");

  ch.new_page("QV_GKT02.PFM");
  ch.field(0, "%d-1. 設計条件", n);
  write_footing_loads(ch, d, cases);
  for (int q = 1; q <= 3; ++q) write_design_values(ch, d, cases, q);
  write_design_value_summary(ch, d, cases);

  const int rows = static_cast<int>(d.rows.piles.size());
  // Two lines per pile row plus 31 for the fixed parts and the figure: 4 rows give 39.
  ch.row_count(2 * rows + 31);
  ch.next_form("QV_GKT02.PFM");
  ch.field_text(0, "  6) 各種寸法");
  write_joint_figure_limit_state(ch.folder());
  ch.figure_next("GKT_ZU.PZK");
  ch.next_form("GKT_SNP1.PFM");
  for (int j = 0; j < rows; ++j) {
    const reals<6>& r = d.rows.piles[static_cast<std::size_t>(j)];
    ch.next_form("GKT_SNP2.PFM");
    ch.field(0, " P%d ", j + 1);
    ch.field(1, "%8.0lf", r[0] * 1000);
    ch.field(2, "%8.0lf", r[1] * 1000);
    ch.field(3, "%8.0lf", r[2] * 1000);
    // Elements 3 and 5 are printed unscaled with six decimals, unlike the lengths around them,
    // which are multiplied by 1000.
    ch.field(4, "%8.6lf", r[3]);
    ch.field(5, "%8.0lf", r[4] * 1000);
    ch.field(6, "%8.6lf", r[5]);
  }
  ch.next_form("GKT_SNP3.PFM");

  for (int c = 0; c < cases; ++c) write_joint_checks_limit_state(ch, g, d, c, n);
  ch.end_mark();
  ch.close();
}

// Passes the state's chapter number by reference, so the increase made inside carries over to the
// chapters that follow.
void write_joint_chapter_allowable(ReportState& s, const osnk_allowable& data) {
  write_joint_chapter_allowable(s.header, data, s.chapter_number, s.folder);
}

void write_joint_chapter_limit_state(ReportState& s, const osnk_limit_state& data) {
  write_joint_chapter_limit_state(s.header, data, s.chapter_number, s.folder);
}

}  // namespace krq::pile_reaction_report
