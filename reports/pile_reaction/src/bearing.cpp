/*
 * Fills the bearing-capacity chapter: the formula pages first, then a new page for each pile row
 * of each case, holding the layer table, the capacity block, the weight detail and the closing
 * check. write_bearing_pages picks a family from the installation method, writes the formula pages
 * once and calls row, which hands over to the family's block and then to verdict. Capacities,
 * friction sums and weights are printed as they were read; the arithmetic done here is the closing
 * comparison. Field numbers are reused from form to form, so each field call must come after the
 * new_page or next_form it belongs to.
 */
#include "krq/pile_reaction_report/bearing.hpp"

#include <cmath>
#include <string>

#include "krq/pile_reaction_report/chapters.hpp"
#include "krq/report/texts.hpp"

namespace krq::pile_reaction_report {

// Methods four apart share their pages: 6 is printed like 2, and 7 like 3. Any other number, 4 for
// example, gives none, which suppresses the whole chapter.
bearing_family bearing_family_of(int installation) {
  switch (installation) {
    case 1:
    case 5: return bearing_family::driven;
    case 2:
    case 6: return bearing_family::tip;
    case 3:
    case 7: return bearing_family::psi;
    default: return bearing_family::none;
  }
}

namespace {

// Keeps references to the chapter and the header, so both must outlive it. n appears only in the
// printed headings.
struct bearing_pages {
  report::Chapter& ch;
  const gaibu& g;
  int n;
  bool h_section() const { return g.pile_kind == 2; }
  // Any nonzero rule selects the alternative forms. Only the tip family asks for this; driven and
  // psi piles print the same forms whatever the rule.
  bool form_switch() const { return g.skin_friction_rule != 0; }

  // Writes two pages, push-in and then pull-out. Coating is tested before the section kind, so a
  // coated run takes the coated forms even with pile_kind 2.
  void head_driven(bool sigma) {
    if (sigma) ch.new_page("QV_SIJ60.PFM", "QV_SIJ60.PZK");
    else if (h_section()) ch.new_page("QH_SIJ00.PFM", "QH_SIJ00.PZK");
    else ch.new_page("QV_SIJ00.PFM", "QV_SIJ00.PZK");
    ch.field(99, "%d.支持力の検討", n);
    ch.field(98, "%d-1.軸方向押し込み支持力", n);
    // The fixed numbers 300 and 2 are printed again by block_driven, and the 2 also by row; a
    // change here must be repeated there, or the formula page and the pile pages disagree.
    ch.field(97, "%3.0lf", 300.0);
    ch.field(96, "%4.0lf", 2.0);
    if (sigma) ch.new_page("QV_SIJ61.PFM");
    else if (h_section()) ch.new_page("QH_SIJ01.PFM", "QH_SIJ01.PZK");
    else ch.new_page("QV_SIJ01.PFM");
    ch.field(99, "%d-2.軸方向引き抜き支持力", n);
    ch.field(96, "%4.0lf", 2.0);
  }

  // Unlike the driven family, both headings go on one page. The skin-friction rule matters here
  // only for an uncoated tip-family run.
  void head_inner(bearing_family f, bool sigma) {
    if (sigma) {
      if (f == bearing_family::tip) ch.new_page("QV_SIJ63.PFM");
      else ch.new_page("QV_SIJ65.PFM", "QV_SIJ65.PZK");
    } else if (f == bearing_family::tip) {
      ch.new_page(form_switch() ? "QV_SIJ70.PFM" : "QV_SIJ11.PFM");
    } else {
      ch.new_page("QV_SIJ20.PFM", "QV_SIJ20.PZK");
    }
    ch.field(99, "%d.支持力の検討", n);
    ch.field(98, "%d-1.軸方向押し込み支持力", n);
    ch.field(97, "%d-2.軸方向引き抜き支持力", n);
  }

  // Completes the friction term of the formula, adding the Στi･Ｌi part when the pile is coated.
  // The driven forms take it in field 97 because 98 and 99 hold numbers there; the tip forms take
  // it in field 99.
  void formula_caption(bearing_family f, bool sigma) {
    if (f == bearing_family::driven) ch.field_text(97, sigma ? "+ Σ(τi･Ｌi) } ･Ｕ" : "} ･Ｕ");
    else ch.field_text(99, sigma ? "+ Στi･Ｌi ）･Ｕ" : "）･Ｕ");
  }

  void detail(const bearing_pile& b) {
    const reals<6> none{};
    // A pile without weight lines prints zeros instead of indexing an empty vector. none is a
    // named local because w1 and w2 may refer to it until the function ends.
    const reals<6>& w1 = b.weights.empty() ? none : b.weights[0];
    ch.next_form(b.joined != 0 ? "QV_SIJ51.PFM" : "QV_SIJ50.PFM");
    const char* formats[6] = {"%6.3f", "%6.3f", "%7.3f", "%6.3f", "%7.3f", "%7.3f"};
    for (int i = 0; i < 6; ++i) ch.field(11 + i, formats[i], w1[static_cast<std::size_t>(i)]);
    if (b.joined == 1) {
      const reals<6>& w2 = b.weights.size() > 1 ? b.weights[1] : none;
      // The lower section repeats the same six columns six fields further on: its area is field 17
      // where the upper one's is 11. Field 23 then takes the total of both sections.
      for (int i = 0; i < 6; ++i) ch.field(17 + i, formats[i], w2[static_cast<std::size_t>(i)]);
      ch.field(23, "%7.3f", b.weight);
    }
  }

  // Must follow detail, whose weight it repeats. From the closing line it takes last[3] Ru_pre,
  // last[2] Fs and last[4] Ra.
  void pull_closing(const bearing_pile& b) {
    ch.next_form("QV_SIJ52.PFM");
    ch.field(4, "%7.1f", b.last[3]);
    ch.field(10, "%7.3f", b.weight);
    ch.field(11, "%3.1f", b.last[2]);
    ch.field(12, "%6.1f", b.last[4]);
  }

  // The methods' own blocks; l2 the sums, l3 the tip line, last the closing line.
  void block_driven(const bearing_pile& b) {
    const bool sigma = b.coated != 0;
    const auto& l2 = b.sums;
    const auto& l3 = b.tip;
    const auto& last = b.last;
    // Stands in for the diameter field of the pipe forms: the H-section forms take closing values
    // 7 and 8 in fields 99 and 98 and leave field 0 unset.
    auto h_head = [&](const char* form, const char* figure) {
      ch.next_form(form, figure);
      ch.field(99, "%6.3f", last[6]);
      ch.field(98, "%6.3f", last[7]);
    };
    // Pull-out is decided before the tip code, since it has no tip resistance to show, and it
    // returns early so that detail is not printed a second time.
    if (b.pull != 0) {
      if (h_section()) {
        h_head("QH_SIJ09.PFM", "QH_SIJ09.PZK");
      } else {
        ch.next_form("QV_SIJ09.PFM");
        ch.field(98, "%4.0lf", 2.0);
        formula_caption(bearing_family::driven, sigma);
        ch.field(0, "%6.3f", last[0]);
      }
      ch.field(1, "%7.3f", last[1]);
      ch.field(2, "%6.1f", l2[0]);
      ch.field(3, "%6.1f", l2[1]);
      ch.field(4, "%7.1f", last[3]);
      detail(b);
      pull_closing(b);
      return;
    }
    if (b.tip_code == 0) {
      if (h_section()) {
        h_head("QH_SIJ07.PFM", "QH_SIJ07.PZK");
      } else {
        ch.next_form("QV_SIJ07.PFM", "QV_SIJ07.PZK");
        ch.field(99, "%3.0lf", 300.0);
        ch.field(98, "%4.0lf", 2.0);
        formula_caption(bearing_family::driven, sigma);
        ch.field(0, "%6.3f", last[0]);
      }
      // value counts from 1 and gives 0 for a value the line lacks. The tip line runs tip1, tip2,
      // A, N̄, c, so field 1 takes A from place 3 and field 4 takes N̄ from place 4.
      ch.field(1, "%7.3f", value(l3, 3));
      ch.field(2, "%4.1f", value(l3, 1));
      ch.field(3, "%4.1f", value(l3, 2));
      ch.field(4, "%5.2lf", value(l3, 4));
      ch.field(5, "%7.3f", last[1]);
      ch.field(6, "%6.1f", l2[0]);
      ch.field(7, "%6.1f", l2[1]);
      ch.field(8, "%7.1f", last[3]);
      ch.field(9, "%3.1f", last[2]);
      ch.field(10, "%7.1f", last[4]);
    } else {
      if (h_section()) {
        h_head("QH_SIJ08.PFM", "QH_SIJ08.PZK");
      } else {
        ch.next_form("QV_SIJ08.PFM");
        ch.field(98, "%4.0lf", 2.0);
        formula_caption(bearing_family::driven, sigma);
        ch.field(0, "%6.3f", last[0]);
      }
      ch.field(1, "%7.3f", value(l3, 3));
      ch.field(2, "%7.3f", last[1]);
      // A cohesive tip shows c, the fifth value of the tip line, in place of tip1, tip2 and N̄.
      ch.field(3, "%7.3f", value(l3, 5));
      ch.field(4, "%6.1f", l2[0]);
      ch.field(5, "%6.1f", l2[1]);
      ch.field(6, "%7.1f", last[3]);
      ch.field(7, "%3.1f", last[2]);
      ch.field(8, "%7.1f", last[4]);
    }
    detail(b);
  }

  // Prints how the tip resistance qd was found, by the tip code. qd is value 2 for every code, but
  // value 3 changes meaning: a for code 1, N for codes 2 and 3, qu for code 5. Unlisted codes
  // print qd alone.
  void tip_treatment(const bearing_pile& b) {
    const auto& l3 = b.tip;
    switch (b.tip_code) {
      case 1:
        ch.next_form("QV_SIJ14.PFM");
        ch.field(0, "%4.1f", value(l3, 4));
        ch.field(1, "%6.2f", value(l3, 3));
        ch.field(2, "%7.1f", value(l3, 2));
        break;
      case 2:
      case 3:
        ch.next_form("QV_SIJ15.PFM");
        ch.field_text(0, b.tip_code == 2 ? "（先端砂層）" : "（先端砂礫層）");
        // The factor is printed as fixed text and must match the soil named in field 0: 150 for
        // sand, 200 for sandy gravel.
        ch.field_text(1, b.tip_code == 2 ? "150" : "200");
        ch.field(2, "%4.1f", value(l3, 3));
        ch.field(3, "%7.1f", value(l3, 2));
        break;
      case 4:
        ch.next_form("QV_SIJ16.PFM");
        ch.field(0, "%7.1f", value(l3, 2));
        break;
      case 5:
        ch.next_form("QV_SIJ17.PFM");
        ch.field(0, "%6.1f", value(l3, 3));
        ch.field(1, "%7.1f", value(l3, 2));
        break;
      default:
        ch.next_form("QV_SIJ72.PFM");
        ch.field(0, "%7.1f", value(l3, 2));
        break;
    }
  }

  void block_tip(const bearing_pile& b) {
    const bool sigma = b.coated != 0;
    const auto& l2 = b.sums;
    const auto& l3 = b.tip;
    const auto& last = b.last;
    if (b.pull == 0) {
      ch.next_form(form_switch() ? "QV_SIJ73.PFM" : "QV_SIJ12.PFM");
      // Has to come before tip_treatment, which opens the next form; after it, field 99 would go
      // to the wrong form.
      formula_caption(bearing_family::tip, sigma);
      tip_treatment(b);
      ch.next_form("QV_SIJ13.PFM");
      ch.field(0, "%6.3f", last[0]);
      ch.field(1, "%7.3f", value(l3, 1));
      ch.field(2, "%7.3f", last[1]);
      ch.field(3, "%7.1f", value(l3, 2));
      ch.field(4, "%6.1f", l2[0]);
      ch.field(5, "%6.1f", l2[1]);
      ch.field(6, "%7.1f", last[3]);
      ch.field(7, "%3.1f", last[2]);
      ch.field(8, "%7.1f", last[4]);
      detail(b);
    } else {
      ch.next_form(form_switch() ? "QV_SIJ74.PFM" : "QV_SIJ18.PFM");
      formula_caption(bearing_family::tip, sigma);
      ch.field(0, "%6.3f", last[0]);
      ch.field(1, "%7.3f", last[1]);
      ch.field(2, "%6.1f", l2[0]);
      ch.field(3, "%6.1f", l2[1]);
      ch.field(4, "%7.1f", last[3]);
      detail(b);
      pull_closing(b);
    }
  }

  // Embedded piles: the tip line holds N, η and the area.
  void block_psi(const bearing_pile& b) {
    const bool sigma = b.coated != 0;
    const auto& l2 = b.sums;
    const auto& l3 = b.tip;
    const auto& last = b.last;
    if (b.pull == 0) {
      ch.next_form("QV_SIJ21.PFM");
      // Here the pile weight is part of the capacity formula itself, taken off for push-in and
      // added for pull-out. That is why row asks verdict for mode 1 in both directions.
      ch.field_text(99, sigma ? "+Στi･Ｌi )･ψ} - Ｗ" : ")･ψ} - Ｗ");
      ch.field(0, "%6.3f", last[0]);
      ch.field(1, "%7.3f", value(l3, 3));
      ch.field(2, "%7.3f", last[1]);
      detail(b);
      ch.next_form("QV_SIJ53.PFM");
      ch.field(1, "%7.3f", value(l3, 3));
      ch.field(2, "%7.3f", last[1]);
      ch.field(8, "%7.3f", b.weight);
      // N with one decimal and η with three: "%5.3f" and "%5.1f" would print η = 0.75
      // as 0.8.
      ch.field(9, "%5.1f", value(l3, 1));
      ch.field(10, "%5.3f", value(l3, 2));
      ch.field(11, "%8.1f", l2[0]);
      ch.field(12, "%8.1f", l2[1]);
      ch.field(13, "%7.1f", last[4]);
      ch.field(14, "%3.1f", last[2]);
    } else {
      ch.next_form("QV_SIJ22.PFM");
      ch.field_text(99, sigma ? "+ Στi･Ｌi )･ψ + Ｗ" : ")･ψ + Ｗ");
      ch.field(0, "%6.3f", last[0]);
      ch.field(1, "%7.3f", last[1]);
      detail(b);
      ch.next_form("QV_SIJ54.PFM");
      ch.field(1, "%7.3f", last[1]);
      ch.field(7, "%7.3f", b.weight);
      ch.field(8, "%8.1f", l2[0]);
      ch.field(9, "%8.1f", l2[1]);
      ch.field(10, "%7.1f", last[4]);
      ch.field(11, "%3.1f", last[2]);
    }
  }

  // Mode 1 checks the force alone; any other mode the force with the pile weight.
  void verdict(const bearing_pile& b, int mode) {
    const double ra = b.last[4];
    // The force is compared by size, so the sign given to a pull-out force does not matter.
    const double p = std::fabs(b.last[5]);
    if (mode == 1) {
      ch.next_form("QV_SIJ10.PFM");
      ch.field(0, "%7.1f", ra);
      ch.field(1, "%8.3f", p);
      // Equality passes. The test uses the values as read, not the rounded ones printed.
      const bool ok = p <= ra;
      ch.field_text(2, ok ? report::mark_ge : report::mark_lt);
      ch.field_text(3, ok ? "ＯＫ  " : "ＯＵＴ");
    } else {
      ch.next_form("QV_SIJ24.PFM");
      ch.field(0, "%7.1f", ra);
      ch.field(1, "%8.3f", p);
      ch.field(2, "%7.3f", b.weight);
      ch.field(3, "%8.3f", p + b.weight);
      // The weight counts as load: with Ra 1000, a force of 950 and a weight of 60, the sum 1010
      // exceeds Ra and gives ＯＵＴ, where mode 1 would give ＯＫ.
      const bool ok = p + b.weight <= ra;
      ch.field_text(4, ok ? report::mark_ge : report::mark_lt);
      ch.field_text(5, ok ? "ＯＫ  " : "ＯＵＴ");
    }
  }

  // Writes one pile row of one case; c and p count from 0. With two cases of two rows, the four
  // calls open four pages, the first through the branch below and the others in the p tests.
  void row(bearing_family f, int c, int p, const bearing_pile& b) {
    const bool sigma = b.coated != 0;
    if (c == 0 && p == 0) {
      ch.new_page("QV_SIJ02.PFM");
      ch.field(99, "%d-3.各杭毎の支持力の検討", n);
    }
    // Each pile row starts a page, and every page of the section repeats its heading line:
    // the second case's first page as well as the pages of further pile rows.
    if (p == 0) {
      if (c != 0) {
        ch.new_page("QV_SIJ02.PFM");
        ch.field(99, "%d-3.各杭毎の支持力の検討", n);
      }
      ch.next_form("QV_SIJ03.PFM");
      ch.field_text(99, c == 0 ? "(1) 常  時" : "(2) 地震時");
    } else {
      ch.new_page("QV_SIJ02.PFM");
      ch.field(99, "%d-3.各杭毎の支持力の検討", n);
      ch.next_form("QV_SIJ03.PFM");
      ch.field_text(99, c == 0 ? "(1) 常  時（つづき）" : "(2) 地震時（つづき）");
    }
    const char* form = nullptr;
    // The form carries the head of the layer table and depends on this pile's own coating, not on
    // the run-wide flag used for the formula pages. The default branch serves the psi family, as
    // none never gets this far.
    switch (f) {
      case bearing_family::driven: form = sigma ? "QV_SIJ62.PFM" : "QV_SIJ04.PFM"; break;
      case bearing_family::tip:
        form = sigma ? "QV_SIJ64.PFM" : form_switch() ? "QV_SIJ71.PFM" : "QV_SIJ19.PFM";
        break;
      default: form = sigma ? "QV_SIJ66.PFM" : "QV_SIJ23.PFM"; break;
    }
    ch.next_form(form);
    ch.field(0, "第%2d列目", p + 1);
    // Pull-out is tested first, so the tip code, which tells sand from clay, is only used for
    // driven push-in piles.
    if (b.pull != 0) ch.field_text(1, "軸方向引き抜き支持力");
    else if (f != bearing_family::driven) ch.field_text(1, "軸方向押し込み支持力");
    else if (b.tip_code != 0) ch.field_text(1, "軸方向押し込み支持力 （支持層：粘性土）");
    else ch.field_text(1, "軸方向押し込み支持力 （支持層：砂質土）");
    if (f == bearing_family::driven) ch.field(99, "%4.0lf", 2.0);
    for (std::size_t j = 0; j < b.layers.size(); ++j) {
      const reals<5>& r = b.layers[j];
      ch.next_form("QV_SIJ05.PFM");
      ch.field(0, "%3d", static_cast<int>(j + 1));
      ch.field(1, "%7.3f", r[0]);
      // A layer is len, N, fs, c, fc. N decides for itself and fs, c for itself and fc: a layer
      // with N 10 and c 0 prints its N pair and dashes for the cohesion pair.
      if (layer_present(r[1])) {
        ch.field(2, "%6.1f", r[1]);
        ch.field(3, "%8.1f", r[2]);
      } else {
        ch.field_text(2, "───");
        ch.field_text(3, "────");
      }
      if (layer_present(r[3])) {
        ch.field(4, "%7.3f", r[3]);
        ch.field(5, "%8.1f", r[4]);
      } else {
        ch.field_text(4, " ───");
        ch.field_text(5, "────");
      }
    }
    ch.next_form("QV_SIJ06.PFM");
    ch.field(0, "%8.1f", b.sums[0]);
    ch.field(1, "%8.1f", b.sums[1]);
    switch (f) {
      case bearing_family::driven:
        block_driven(b);
        // Driven and tip piles add the weight to the load for push-in only; for pull-out the force
        // stands alone.
        verdict(b, b.pull != 0 ? 1 : 0);
        break;
      case bearing_family::tip:
        block_tip(b);
        verdict(b, b.pull != 0 ? 1 : 0);
        break;
      default:
        block_psi(b);
        verdict(b, 1);
        break;
    }
  }
};

}  // namespace

// Returns without touching the chapter for a method that has no pages. An empty case list likewise
// writes nothing.
void write_bearing_pages(report::Chapter& ch, const gaibu& g,
                         const std::vector<bearing_data>& cases, int n) {
  const bearing_family f = bearing_family_of(g.installation);
  if (f == bearing_family::none) return;
  bearing_pages w{ch, g, n};
  for (std::size_t c = 0; c < cases.size(); ++c) {
    const bearing_data& d = cases[c];
    if (c == 0) {
      bool sigma = false;
      // One coated pile in the first case is enough to switch the formula pages to the coated
      // forms. Later cases are not looked at, because these pages are written once.
      for (const bearing_pile& b : d.piles) sigma = sigma || b.coated != 0;
      if (f == bearing_family::driven) w.head_driven(sigma);
      else w.head_inner(f, sigma);
    }
    for (std::size_t p = 0; p < d.piles.size(); ++p) {
      w.row(f, static_cast<int>(c), static_cast<int>(p), d.piles[p]);
    }
  }
}

void write_bearing_chapter(ReportState& s, const std::vector<bearing_data>& per_case) {
  // A method without pages writes no chapter at all (the section has been read).
  if (bearing_family_of(s.header.installation) == bearing_family::none) return;
  // Raised only after the family check, so a skipped chapter leaves no gap in the numbering. The
  // pages need the new number, so this comes before they are written.
  ++s.chapter_number;
  report::Chapter ch("ZEPH4000.PDT", "支持力の検討", frame::run_info(), s.folder);
  write_bearing_pages(ch, s.header, per_case, s.chapter_number);
  ch.close();
}

}  // namespace krq::pile_reaction_report
