/*
 * Prints the chapter on negative skin friction, from results that are already calculated. The
 * installation number selects one of three page families, and each family writes a heading page
 * followed by pages for the piles that have friction layers. A pile's pages run in a fixed order:
 * the layer table, the tip capacity, then the closing comparison; the first and last are shared by
 * the families. If no pile has friction layers, nothing is printed and the chapter number stays as
 * it was.
 */
#include "krq/pile_reaction_report/neg_friction.hpp"

#include <string>

#include "krq/pile_reaction_report/chapters.hpp"
#include "krq/report/texts.hpp"

namespace krq::pile_reaction_report {

// Sorts installation numbers into page families: 1 and 5 are driven, 2, 3, 6 and 7 are inner, and
// any other number, unknown ones included, falls to other. The inner group is split again by
// tip_methods, so a number added here may need a place there too.
neg_friction_family neg_friction_family_of(int installation) {
  switch (installation) {
    case 1:
    case 5: return neg_friction_family::driven;
    case 2:
    case 3:
    case 6:
    case 7: return neg_friction_family::inner;
    default: return neg_friction_family::other;
  }
}

// One pile with a nonzero nf_layers is enough. The page writers skip piles by the same field, so a
// true result means at least one pile page follows; an empty pile list gives false.
bool any_neg_friction_checked(const neg_f& d) {
  for (const neg_f_pile& p : d.piles) {
    if (p.nf_layers != 0) return true;
  }
  return false;
}

namespace {

// Holds references to the chapter, header and results for the length of one call, so it must not
// outlive them. driven, inner and other are the entry points; layers, tip_treatment and check
// write parts of a pile's pages and expect the page to be open.
struct neg_friction_pages {
  report::Chapter& ch;
  const gaibu& g;
  const neg_f& d;
  int n;
  neg_friction_family family;

  // A nonzero rule selects an alternative set of forms, and only in the inner family with tip
  // methods.
  bool form_switch() const { return g.skin_friction_rule != 0; }
  // Splits the inner family: 2 and 6 print a tip treatment form before the capacity, while 3 and 7
  // go straight to the capacity form.
  bool tip_methods() const { return g.installation == 2 || g.installation == 6; }
  // ψ under the port standard, Ｕ under the fishing-port standard.
  const char* symbol() const { return g.variant_switch == 1 ? "ψ" : "Ｕ"; }
  // The heading page is common to the whole chapter, so a single coated pile is enough to switch
  // it. The pile pages decide by their own coated value.
  bool any_sigma() const {
    for (const neg_f_pile& p : d.piles) {
      if (p.coated != 0) return true;
    }
    return false;
  }

  // Layer rows, the sums and the summary row, in the formats of the family.
  void layers(const neg_f_pile& p) {
    const bool sigma = p.coated != 0;
    // The first value column has whole numbers in the other family, two decimals for a coated pile
    // and one for an uncoated pile: 12.34 shows as 12, 12.34 or 12.3.
    const char* f02 = family == neg_friction_family::other ? "%6.0f" : sigma ? "%6.2f" : "%6.1f";
    // The second value column follows different rules: in the other family the variant switch
    // decides between three decimals and none, and elsewhere a coated pile gets two decimals and
    // an uncoated one three.
    const char* f04 = family == neg_friction_family::other
                          ? (g.variant_switch == 1 ? "%7.3f" : "%7.0f")
                          : sigma ? "%7.2f" : "%7.3f";
    // Treats a row as two pairs: r[1] decides whether columns 2 and 3 show numbers or dashes, and
    // r[3] does so for columns 4 and 5. A layer with only one kind of value thus keeps dashes in
    // the other pair.
    auto cells = [&](const reals<5>& r, const char* a, const char* b) {
      if (layer_present(r[1])) {
        ch.field(2, a, r[1]);
        ch.field(3, "%8.1f", r[2]);
      } else {
        ch.field_text(2, "───");
        ch.field_text(3, "────");
      }
      if (layer_present(r[3])) {
        ch.field(4, b, r[3]);
        ch.field(5, "%8.1f", r[4]);
      } else {
        ch.field_text(4, " ───");
        ch.field_text(5, "────");
      }
    };
    for (std::size_t j = 0; j < p.layers.size(); ++j) {
      ch.next_form("QV_SYM08.PFM");
      ch.field(0, "%3d", static_cast<int>(j + 1));
      ch.field(1, "%7.3f", p.layers[j][0]);
      cells(p.layers[j], f02, f04);
    }
    ch.next_form("QV_SYM09.PFM");
    ch.field(0, "%8.1f", p.sums[0]);
    ch.field(1, "%8.1f", p.sums[1]);

    // The summary form depends on the family and must be opened before the fields below, which
    // would otherwise land in the form of the sums.
    switch (family) {
      case neg_friction_family::driven:
        ch.next_form("QV_SYM10.PFM");
        ch.field(97, "%4.0lf", 2.0);
        break;
      case neg_friction_family::inner:
        if (tip_methods()) ch.next_form(form_switch() ? "QV_SYM62.PFM" : "QV_SYM11.PFM");
        else ch.next_form("QV_SYM12.PFM");
        break;
      default:
        if (g.variant_switch == 1) ch.next_form("QV_SYM32.PFM");
        else ch.next_form("QV_SYM42.PFM", "QV_SYM10.PZK");
        break;
    }
    const bool other = family == neg_friction_family::other;
    const reals<5>& l2 = p.bearing_layer;
    // The bearing layer is numbered after the listed layers: with three of them it is number 4.
    ch.field(0, "%3d", static_cast<int>(p.layers.size() + 1));
    ch.field(1, "%7.3f", l2[0]);
    // The bearing layer ignores the coated setting: outside the other family it keeps one and
    // three decimals even where the rows above have two.
    cells(l2, other ? "%6.0f" : "%6.1f", other ? f04 : "%7.3f");
    ch.field(6, "%6.3f", p.geometry[0]);
    ch.field(7, "%7.3f", p.geometry[2]);
    ch.field(8, other ? "%7.1f" : "%6.1f", p.sums[0]);
    ch.field(9, other ? "%7.1f" : "%6.1f", p.sums[1]);
    ch.field(10, other ? "%5.1f" : "%6.1f", p.forces[0]);
    if (family == neg_friction_family::driven) ch.field(11, "%s", symbol());
  }

  // Heading page first, then for each checked pile the layer table, a tip form for cohesive or
  // other soil, and the comparison. The symbol is filled in again on each page that shows it, as
  // fields do not carry over to a new form.
  void driven() {
    if (any_sigma()) ch.new_page("QV_SYM50.PFM", "QV_SYM00.PZK");
    else if (g.pile_kind == 2) ch.new_page("QH_SYM00.PFM", "QV_SYM00.PZK");
    else ch.new_page("QV_SYM00.PFM", "QV_SYM00.PZK");
    ch.field(99, "%d.負の周面摩擦の検討", n);
    ch.field(98, "%3.0lf", 300.0);
    ch.field(97, "%4.0lf", 2.0);
    ch.field(0, "%s", symbol());
    ch.next_form("QV_SYM01.PFM");
    for (const neg_f_pile& p : d.piles) {
      // A pile without friction layers gets no page. The printed number is the pile's own
      // pile_number, so skipped piles leave the others' numbers unchanged.
      if (p.nf_layers == 0) continue;
      if (p.coated != 0) {
        ch.new_page("QV_SYM55.PFM");
      } else {
        ch.new_page("QV_SYM05.PFM", "QV_SYM05.PZK");
        ch.field(97, "%4.0lf", 2.0);
      }
      ch.field(0, "%s", symbol());
      ch.field(1, "第%2d列目", p.pile_number);
      layers(p);
      // The soil at the tip selects both the form and the friction value: bearing_layer[4] for a
      // cohesive tip, bearing_layer[2] otherwise. These are the values the summary row shows in
      // columns 5 and 3.
      if (p.cohesive_tip != 0) {
        ch.next_form("QV_SYM14.PFM");
        ch.field(0, "%s", symbol());
        ch.field(1, "%6.3f", p.geometry[0]);
        ch.field(2, "%7.3f", p.geometry[3]);
        ch.field(3, "%7.3f", value(p.tip, 4));
        ch.field(4, "%6.1f", p.bearing_layer[4]);
        ch.field(5, "%7.3f", p.geometry[2]);
        ch.field(6, "%6.1f", p.forces[1]);
      } else {
        ch.next_form("QV_SYM13.PFM");
        ch.field(98, "%3.0lf", 300.0);
        ch.field(97, "%4.0lf", 2.0);
        ch.field(0, "%s", symbol());
        ch.field(1, "%4.1f", value(p.tip, 1));
        ch.field(2, "%4.1f", value(p.tip, 2));
        ch.field(3, "%4.1f", value(p.tip, 3));
        ch.field(4, "%6.3f", p.geometry[0]);
        ch.field(5, "%7.3f", p.geometry[3]);
        ch.field(6, "%6.1f", p.bearing_layer[2]);
        ch.field(7, "%7.3f", p.geometry[2]);
        ch.field(8, "%6.1f", p.forces[1]);
      }
      check(p);
    }
  }

  // Prints how the tip value was obtained, on a form chosen by tip_code. Whatever the code, the
  // last field is value 1 of the tip data, which inner then repeats in the capacity form. It is
  // called only for tip methods, after the form for the soil type.
  void tip_treatment(const neg_f_pile& p) {
    const auto& l5 = p.tip;
    switch (p.tip_code) {
      case 1:
        ch.next_form("QV_SYM16.PFM");
        ch.field(0, "%4.1f", value(l5, 2));
        ch.field(1, "%6.2f", value(l5, 3));
        ch.field(2, "%7.1f", value(l5, 1));
        break;
      case 2:
      case 3:
        ch.next_form("QV_SYM17.PFM");
        // Codes 2 and 3 share a form and differ in two texts: sand at the tip shows 150, sandy
        // gravel 200.
        ch.field_text(0, p.tip_code == 2 ? "（先端砂層）" : "（先端砂礫層）");
        ch.field_text(1, p.tip_code == 2 ? "150" : "200");
        ch.field(2, "%4.1f", value(l5, 2));
        ch.field(3, "%7.1f", value(l5, 1));
        break;
      case 4:
        ch.next_form("QV_SYM18.PFM");
        ch.field(0, "%7.1f", value(l5, 1));
        break;
      case 5:
        ch.next_form("QV_SYM19.PFM");
        ch.field(0, "%6.1f", value(l5, 2));
        ch.field(1, "%7.1f", value(l5, 1));
        break;
      default:
        ch.next_form("QV_SYM63.PFM");
        ch.field(0, "%7.1f", value(l5, 1));
        break;
    }
  }

  // Works like driven, but the page forms depend on tip_methods and, within those, on form_switch.
  void inner() {
    if (tip_methods()) {
      // The order of the tests matters: a coated pile wins over form_switch, which is looked at
      // only when no pile is coated.
      ch.new_page(any_sigma() ? "QV_SYM53.PFM" : form_switch() ? "QV_SYM60.PFM" : "QV_SYM03.PFM");
    } else if (any_sigma()) {
      ch.new_page("QV_SYM54.PFM", "QV_SYM54.PZK");
    } else {
      ch.new_page("QV_SYM04.PFM", "QV_SYM04.PZK");
    }
    ch.field(99, "%d.負の周面摩擦の検討", n);
    ch.next_form("QV_SYM01.PFM");
    for (const neg_f_pile& p : d.piles) {
      if (p.nf_layers == 0) continue;
      if (p.coated != 0) {
        ch.new_page("QV_SYM55.PFM");
        // The coated page has the symbol in field 0 and moves the pile number to field 1; the
        // uncoated page has the pile number in field 0. The symbol follows the installation here,
        // not the variant switch that symbol() uses.
        ch.field_text(0, tip_methods() ? "Ｕ" : "ψ");
        ch.field(1, "第%2d列目", p.pile_number);
      } else {
        ch.new_page(!tip_methods() ? "QV_SYM07.PFM" : form_switch() ? "QV_SYM61.PFM" : "QV_SYM06.PFM");
        ch.field(0, "第%2d列目", p.pile_number);
      }
      layers(p);
      const bool clay = p.cohesive_tip != 0;
      const double skin = clay ? p.bearing_layer[4] : p.bearing_layer[2];
      if (tip_methods()) {
        if (clay) ch.next_form(form_switch() ? "QV_SYM65.PFM" : "QV_SYM21.PFM");
        else ch.next_form(form_switch() ? "QV_SYM64.PFM" : "QV_SYM15.PFM");
        tip_treatment(p);
        ch.next_form("QV_SYM20.PFM");
        ch.field(0, "%6.3f", p.geometry[0]);
        ch.field(1, "%7.3f", p.geometry[3]);
        ch.field(2, "%7.1f", value(p.tip, 1));
        ch.field(3, "%6.1f", skin);
        ch.field(4, "%7.3f", p.geometry[2]);
        ch.field(5, "%7.1f", p.forces[1]);
      } else {
        if (clay) ch.next_form("QV_SYM23.PFM", "QV_SYM23.PZK");
        else ch.next_form("QV_SYM22.PFM", "QV_SYM22.PZK");
        ch.field(0, "%6.3f", p.geometry[0]);
        ch.field(1, "%7.3f", p.geometry[3]);
        // Embedded piles: the tip line holds N and η; N with one decimal, η with three
        // (η = 0.75 would print as 0.8 with one).
        ch.field(2, "%5.1f", value(p.tip, 1));
        ch.field(3, "%5.3f", value(p.tip, 2));
        ch.field(4, "%5.1f", skin);
        ch.field(5, "%7.3f", p.geometry[2]);
        ch.field(6, "%6.1f", p.forces[1]);
      }
      check(p);
    }
  }

  // The variant switch alone selects between two complete sets of forms, and the coated setting
  // plays no part in choosing them.
  void other() {
    if (g.variant_switch == 1) {
      ch.new_page("QV_SYM30.PFM");
      ch.field(99, "%d.負の周面摩擦の検討", n);
      ch.next_form("QV_SYM01.PFM");
    } else {
      ch.new_page("QV_SYM40.PFM", "QV_SYM40.PZK");
      ch.field(99, "%d.負の周面摩擦の検討", n);
      ch.next_form("QV_SYM02.PFM");
    }
    for (const neg_f_pile& p : d.piles) {
      if (p.nf_layers == 0) continue;
      if (g.variant_switch == 1) ch.new_page("QV_SYM31.PFM");
      else ch.new_page("QV_SYM41.PFM", "QV_SYM41.PZK");
      ch.field(0, "第%2d列目", p.pile_number);
      layers(p);
      const bool clay = p.cohesive_tip != 0;
      const double skin = clay ? p.bearing_layer[4] : p.bearing_layer[2];
      if (g.variant_switch == 1) {
        // The soil form is followed by a second form for the tip value. For a cohesive tip it
        // shows value 2 and then value 1; otherwise value 1 alone. The capacity form after it
        // repeats value 1.
        if (clay) {
          ch.next_form("QV_SYM34.PFM");
          ch.next_form("QV_SYM36.PFM");
          ch.field(0, "%5.1f", value(p.tip, 2));
          ch.field(1, "%5.1f", value(p.tip, 1));
        } else {
          ch.next_form("QV_SYM33.PFM");
          ch.next_form("QV_SYM35.PFM");
          ch.field(0, "%5.1f", value(p.tip, 1));
        }
        ch.next_form("QV_SYM20.PFM");
        ch.field(0, "%6.3f", p.geometry[0]);
        ch.field(1, "%7.3f", p.geometry[3]);
        ch.field(2, "%5.1f", value(p.tip, 1));
        ch.field(3, "%5.1f", skin);
        ch.field(4, "%7.3f", p.geometry[2]);
        ch.field(5, "%5.1f", p.forces[1]);
      } else {
        if (clay) ch.next_form("QV_SYM44.PFM", "QV_SYM44.PZK");
        else ch.next_form("QV_SYM43.PFM", "QV_SYM43.PZK");
        ch.field(0, "%6.3f", p.geometry[0]);
        ch.field(1, "%7.3f", p.geometry[3]);
        ch.field(3, "%5.1f", value(p.tip, 2));
        ch.field(4, "%8.1f", skin);
        ch.field(5, "%7.3f", p.geometry[2]);
        ch.field(6, "%5.1f", p.forces[1]);
      }
      check(p);
    }
  }

  // The closing page: the allowable capacity against the bearing-layer capacity less the
  // negative friction, and against the steel's capacity less it.
  void check(const neg_f_pile& p) {
    if (g.pile_kind == 1) ch.next_form("QV_SYM24.PFM");
    else if (g.pile_kind == 2) ch.next_form("QH_SYM24.PFM");
    else ch.next_form("QC_SYM24.PFM");
    const double ra = p.forces[2];
    ch.field(0, "%6.1f", ra);
    ch.field(1, "%6.1f", p.forces[1]);
    ch.field(2, "%6.1f", p.forces[0]);
    ch.field(3, "%7.1f", p.capacity[0]);
    ch.field(4, "%4.0f", p.stresses[0]);
    ch.field(5, "%4.0f", p.stresses[1]);
    ch.field(6, "%7.0f", p.stresses[2]);
    // The section data depends on the pile kind: kinds 1 and 3 print geometry[0], and kind 1 adds
    // geometry[1]. Other kinds fill fields 95 to 99 from reserved instead, where reserved[3]
    // appears twice.
    if (g.pile_kind != 1 && g.pile_kind != 3) {
      ch.field(99, "%6.3f", p.reserved[2]);
      ch.field(98, "%6.3f", p.reserved[0]);
      ch.field(97, "%6.3f", p.reserved[3]);
      ch.field(96, "%6.3f", p.reserved[1]);
      ch.field(95, "%6.3f", p.reserved[3]);
    } else {
      ch.field(7, "%6.3f", p.geometry[0]);
      if (g.pile_kind == 1) ch.field(8, "%6.3f", p.geometry[1]);
    }
    ch.field(9, "%7.3f", p.stresses[3]);
    ch.field(10, "%7.1f", p.capacity[1]);
    // The two comparisons are judged separately, and equality passes. With ra = 500, a capacity[0]
    // of 500 and a capacity[1] of 480, the first line passes and the second fails.
    const bool ok1 = !(ra > p.capacity[0]);
    ch.field_text(11, ok1 ? report::mark_le : report::mark_gt);
    ch.field_text(12, report::verdict(ok1));
    const bool ok2 = !(ra > p.capacity[1]);
    ch.field_text(13, ok2 ? report::mark_le : report::mark_gt);
    ch.field_text(14, report::verdict(ok2));
  }
};

}  // namespace

// Writes the pages into a chapter the caller has opened and numbered with n. It repeats the test
// for checked piles, so a direct call without any adds no heading page.
void write_neg_friction_pages(report::Chapter& ch, const gaibu& g, const neg_f& d, int n) {
  if (!any_neg_friction_checked(d)) return;
  // Filled by position, so the order must match the members of neg_friction_pages.
  neg_friction_pages w{ch, g, d, n, neg_friction_family_of(g.installation)};
  switch (w.family) {
    case neg_friction_family::driven: w.driven(); break;
    case neg_friction_family::inner: w.inner(); break;
    default: w.other(); break;
  }
}

void write_neg_friction_chapter(ReportState& s, const neg_f& d) {
  // Tested before the number is raised and the chapter is opened, so an unneeded chapter leaves
  // neither a gap in the numbering nor an empty document.
  if (!any_neg_friction_checked(d)) return;
  ++s.chapter_number;
  report::Chapter ch("ZEPH5000.PDT", "負の周面摩擦の検討", frame::run_info(), s.folder);
  write_neg_friction_pages(ch, s.header, d, s.chapter_number);
  ch.close();
}

}  // namespace krq::pile_reaction_report
