/*
 * Lays out the results of a calculation run as two printed chapters, one listing each section
 * tried and one giving the adopted members, the stability of the deck and the piles. Everything
 * comes from one SummaryInputs that is only read; apart from choosing forms and marks, little is
 * worked out here. A block opens a form and then fills its numbered fields, so a field call
 * belongs to the form opened just before it and the two cannot be reordered. Case 0 is the normal
 * case and case 1 the seismic one, and the same case count picks both the form variant and the
 * number of columns filled.
 */
#include "krq/summary_report/chapters.hpp"

#include <algorithm>
#include <string>

#include "krq/report/chapter_names.hpp"
#include "krq/report/texts.hpp"

namespace krq::summary_report {

namespace {

using report::Chapter;

// Fields of case c: column k is c × 10 + k, the comparison mark c × 10 + 20 and the verdict
// c × 10 + 21.
int col(int c, int k) { return c * 10 + k; }

// Compares the values as read, not as printed, so a stress of 180.04 against 180.0 shows " ＞ " and
// OUT although both print as 180.0 with one decimal. An equal pair passes. For case 1 the mark
// goes to field 30 and the verdict to field 31, clear of the value columns 10 to 13.
void verdict(Chapter& out, int c, double value, double limit) {
  const bool ok = !(value > limit);
  out.field_text(col(c, 20), ok ? " ≦ " : " ＞ ");
  out.field_text(col(c, 21), report::verdict(ok));
}

// The "not applicable" rule of the summary's check texts.
const std::string kRule = report::dash_run(28);

// A case count other than 2 is treated as one case, so the seismic half of the result arrays is
// then left unread.
int cases(const SummaryInputs& in) { return in.two_cases() ? 2 : 1; }

// Makes the same test as cases(), which keeps the form variant and the number of columns written
// in step. Any new block should take both from these two helpers.
const char* by_cases(const SummaryInputs& in, const char* two, const char* one) {
  return in.two_cases() ? two : one;
}

}  // namespace

// The bound is exclusive: a grade 1 rod of exactly 40.0 mm takes the fourth value v[3], one of 42
// mm takes the fifth v[4], and a grade 3 rod takes v[2] whatever its diameter. The index must be 0
// or 1, since the array is not range-checked.
double trial_rod_limit(int grade, const summary::TieTrial& trial, int case_index) {
  const auto& v = trial.cases[static_cast<std::size_t>(case_index)].values;
  if (grade == 1 || grade == 2) return trial.diameter > 40.0 ? v[4] : v[3];
  return v[2];
}

// ---------------------------------------------------------------------------------
// DQBL0001.PDT

void write_sheet_pile_trials(Chapter& out, const SummaryInputs& in) {
  out.new_page("TRI_TITL.PFM");
  out.field_text(99, "＜前面矢板計算トライアル結果表＞");
  for (const auto& t : in.sheet_piles.trials) {
    const bool by_moment = t.kind == 2;
    out.next_form(by_moment ? by_cases(in, "ZTRIAL20.PFM", "ZTRIAL21.PFM")
                            : by_cases(in, "ZTRIAL10.PFM", "ZTRIAL11.PFM"));
    out.field(99, "%s", t.name);
    // The end of the unit is filled in from here because the wale table uses the forms ZTRIAL10
    // and ZTRIAL11 too and needs a different ending.
    out.field_text(98, "/m)");
    for (int c = 0; c < cases(in); ++c) {
      const auto& k = t.cases[static_cast<std::size_t>(c)];
      // Z belongs to the section and not to a case, so the same figure is repeated in each case's
      // column.
      out.field(col(c, 0), "%10.0lf", t.z);
      if (by_moment) {
        out.field(col(c, 1), "%10.3lf", k.moment);
        out.field(col(c, 3), "%8.3lf", k.limit);
        verdict(out, c, k.moment, k.limit);
      } else {
        out.field(col(c, 1), "%14.3lf", k.moment);
        out.field(col(c, 2), "%8.1lf", k.stress);
        out.field(col(c, 3), "%6.1lf", k.limit);
        verdict(out, c, k.stress, k.limit);
      }
    }
  }
}

void write_tie_trials(Chapter& out, const SummaryInputs& in) {
  const auto& ties = in.ties;
  const bool rod = ties.tie_kind == 1;
  out.new_page("TRI_TITL.PFM");
  out.field_text(99, "＜タイ材計算トライアル結果表＞");
  // The trials run over pages: a continued page repeats the title and the material.
  out.table_begin();
  out.next_form("TRI_TIZI.PFM");
  // Built once because it is needed twice, under the title of the first page and in the header of
  // the continued ones. Only a rod gets the kind put before its name.
  const std::string material =
      rod ? "タイロッド：" + std::string(ties.tie_name) : std::string(ties.tie_name);
  out.field_text(99, material);
  // Field 99 held the material on the form before; on this header it is the title, and the
  // material moves to 98. The header and footer are set up ahead of the loop so that they are in
  // place when the trials first run past a page.
  out.header_form("TRI_TIZH.PFM");
  out.field_text(99, "＜タイ材計算トライアル結果表＞（つづき）");
  out.field_text(98, material);
  out.footer_form("TRI_TIZF.PFM");
  for (const auto& t : ties.trials) {
    out.next_form(rod ? by_cases(in, "TTRIAL10.PFM", "TTRIAL11.PFM")
                      : by_cases(in, "TTRIAL20.PFM", "TTRIAL21.PFM"));
    if (rod) {
      out.field(99, "径：%1.0lf mm", t.diameter);
    } else {
      out.field(99, "%s", t.member);
    }
    for (int c = 0; c < cases(in); ++c) {
      const auto& v = t.cases[static_cast<std::size_t>(c)].values;
      // A rod is judged by its stress v[1], the other kinds by the tension v[0] itself against
      // v[2]. Those kinds have no net area or stress to show, so their columns 0 and 2 are not
      // written.
      if (rod) {
        const double limit = trial_rod_limit(ties.grade, t, c);
        out.field(col(c, 0), "%10.2lf", t.net_area);
        out.field(col(c, 1), "%10.3lf", v[0]);
        out.field(col(c, 2), "%8.0lf", v[1]);
        out.field(col(c, 3), "%6.0lf", limit);
        verdict(out, c, v[1], limit);
      } else {
        out.field(col(c, 1), "%10.3lf", v[0]);
        out.field(col(c, 3), "%8.3lf", v[2]);
        verdict(out, c, v[0], v[2]);
      }
    }
  }
  // The header and footer carry the tie titles, so they are dropped here before the wale table
  // starts its own page.
  out.clear_header_footer();
  out.table_end();
}

// Shares its one-case and two-case forms with the sheet pile table, so the field numbers must stay
// the same in both; a change of those forms touches both tables. The judgement is on stress, and
// the moment is shown for information.
void write_wale_trials(Chapter& out, const SummaryInputs& in) {
  out.new_page("TRI_TITL.PFM");
  out.field_text(99, "＜腹起こし計算トライアル結果表＞");
  for (const auto& w : in.wales.trials) {
    out.next_form(by_cases(in, "ZTRIAL10.PFM", "ZTRIAL11.PFM"));
    out.field(99, "%s", w.section);
    // The wale's Z is per section, not per metre of wall as the sheet pile's.
    out.field_text(98, ")  ");
    for (int c = 0; c < cases(in); ++c) {
      const auto& k = w.cases[static_cast<std::size_t>(c)];
      out.field(col(c, 0), "%10.1lf", w.z);
      out.field(col(c, 1), "%14.3lf", k.moment);
      out.field(col(c, 2), "%8.1lf", k.stress);
      out.field(col(c, 3), "%6.1lf", k.limit);
      verdict(out, c, k.stress, k.limit);
    }
  }
}

// Each of the three blocks starts with its own new page, so none depends on where the one before
// it stopped. The call order is the order of the tables in the chapter.
void write_trial_chapter(const SummaryInputs& in, const std::filesystem::path& folder) {
  Chapter out(report::trial_chapter.file, report::trial_chapter.title, frame::run_info(), folder);
  write_sheet_pile_trials(out, in);
  write_tie_trials(out, in);
  write_wale_trials(out, in);
  out.close();
}

// ---------------------------------------------------------------------------------
// DQBL0000.PDT. The adopted member of each table is its last trial (each engine ends its
// table with the member it takes); the readers refuse a table without a complete trial.

void write_adopted_sheet_pile(Chapter& out, const SummaryInputs& in) {
  // back() on an empty vector is undefined behaviour, so inputs built in any way other than
  // through the readers must hold at least one trial. The same goes for the tie and wale blocks.
  const auto& y = in.sheet_piles.trials.back();
  const bool by_moment = y.kind == 2;
  out.next_form(by_moment ? by_cases(in, "YKEKKA20.PFM", "YKEKKA21.PFM")
                          : by_cases(in, "YKEKKA10.PFM", "YKEKKA11.PFM"));
  out.field(99, "前面矢板：%s", y.name);
  if (by_moment) out.field_text(98, "/m)");
  const auto& emb = in.sheet_piles.embedment;
  for (int c = 0; c < cases(in); ++c) {
    const auto& k = y.cases[static_cast<std::size_t>(c)];
    if (by_moment) {
      out.field(col(c, 0), "%8.3lf", k.moment);
      out.field(col(c, 1), "%8.3lf", k.limit);
    } else {
      out.field(col(c, 0), "%8.1lf", k.stress);
      out.field(col(c, 1), "%6.1lf", k.limit);
    }
    out.field(col(c, 2), "%8.3lf", emb[static_cast<std::size_t>(c)]);
    verdict(out, c, by_moment ? k.moment : k.stress, k.limit);
  }
  // The third embedment level, the one for construction, belongs to neither case. It goes to field
  // 40, beyond the highest field of the seismic case, which is 31.
  out.field(40, "%8.3lf", emb[2]);
  // The check of the design embedment, as the embedment chapter makes it: the safety factor
  // of the design tip against F, or the design tip level against the level each case needs.
  const bool by_factor = in.sheet_piles.method == 1;
  out.field_text(97, by_factor ? "根入れの安全率 Ｆs" : "施工根入れ深度の照査(m)");
  for (int c = 0; c < cases(in); ++c) {
    const summary::EmbedmentCheck e = summary::embedment_check(in.sheet_piles, c);
    // A safety factor passes when it is large enough, the reverse of a stress, so verdict() cannot
    // serve here and e.ok selects the whole text. OK is padded with a blank to the width of OUT.
    if (e.by_factor) {
      out.field(col(c, 3), e.ok ? "Ｆs＝%5.2lf ≧ Ｆ＝%4.2lf  OK " : "Ｆs＝%5.2lf ＜ Ｆ＝%4.2lf  OUT",
                e.value, e.limit);
    } else {
      // Levels count upwards, so a deeper tip is the smaller number: a tip at -12.500 against a
      // required -11.000 prints "-12.500 ≦ -11.000  OK".
      out.field(col(c, 3), e.ok ? "%8.3lf ≦ %8.3lf  OK " : "%8.3lf ＞ %8.3lf  OUT", e.value, e.limit);
    }
  }
}

// The rod's limit is v[2] here, while the trial table takes it from trial_rod_limit. For a grade 1
// rod of 45 mm the trial table therefore shows v[4] and this block v[2], and the two figures need
// not match.
void write_adopted_tie(Chapter& out, const SummaryInputs& in) {
  const auto& ties = in.ties;
  const auto& t = ties.trials.back();
  const bool rod = ties.tie_kind == 1;
  out.next_form(rod ? by_cases(in, "TKEKKA12.PFM", "TKEKKA13.PFM")
                    : by_cases(in, "TKEKKA22.PFM", "TKEKKA23.PFM"));
  if (rod) {
    out.field(99, "タイロッド：%s 径：%1.0lf mm", ties.tie_name, t.diameter);
  } else {
    out.field(99, "%s：%s", ties.tie_name, t.member);
  }
  // No program computes a tie length (the tie-member engine has no tie geometry): the
  // lengths are not applicable, never a length of 0.
  const std::string no_length = report::dash_run(8);
  for (int c = 0; c < cases(in); ++c) {
    const auto& v = t.cases[static_cast<std::size_t>(c)].values;
    // The summary holds every rod against the allowable stress the engine applied.
    if (rod) {
      out.field(col(c, 0), "%8.0lf", v[1]);
      out.field(col(c, 1), "%6.0lf", v[2]);
    } else {
      out.field(col(c, 0), "%8.3lf", v[0]);
      out.field(col(c, 1), "%8.3lf", v[2]);
    }
    out.field_text(col(c, 2), no_length);
    // Must be given the same pair that was printed above, stress for a rod and tension for the
    // other kinds, or the mark would contradict the figures beside it.
    verdict(out, c, rod ? v[1] : v[0], v[2]);
  }
  out.field_text(40, no_length);
}

void write_adopted_wale(Chapter& out, const SummaryInputs& in) {
  const auto& w = in.wales.trials.back();
  out.next_form(by_cases(in, "HKEKKA10.PFM", "HKEKKA11.PFM"));
  out.field(99, "%s", w.section);
  for (int c = 0; c < cases(in); ++c) {
    const auto& k = w.cases[static_cast<std::size_t>(c)];
    out.field(col(c, 0), "%8.1lf", k.stress);
    out.field(col(c, 1), "%6.1lf", k.limit);
    verdict(out, c, k.stress, k.limit);
  }
}

namespace {

// The text of a stability check that does not govern: the reason, then the verdict. It
// starts at its slot's first column and keeps one blank before the verdict, so that the
// longest reason with either verdict ends at the page's edge in the seismic column.
std::string not_governing_text(const char* reason, bool ok) {
  return std::string(reason) + " " + std::string(report::verdict(ok));
}

}  // namespace

// Fields are numbered by quantity and then case: c holds sliding, or the horizontal load for the
// whole deck, and c + 2 holds overturning, or the vertical load. The seismic column is thus fields
// 1 and 3.
void write_stability_block(Chapter& out, const SummaryInputs& in) {
  out.next_form("ANKEKKA.PFM");
  for (const auto& level : in.stability.levels) {
    // The levels come from GOGAN.SIK but the case count from NEIRE.TRL, so the smaller of the two
    // is used. With two cases in the run and one in the level, only fields 0 and 2 are filled and
    // nothing is read past the end of the cases.
    const int nc = std::min(cases(in), static_cast<int>(level.cases.size()));
    if (level.whole_deck) {
      out.next_form(by_cases(in, "ANKEKK12.PFM", "ANKEKK22.PFM"));
      out.field(99, "棚全体  (検討点 %+1.3lf m)", level.level);
      for (int c = 0; c < nc; ++c) {
        const auto& k = level.cases[static_cast<std::size_t>(c)];
        out.field(c, "%10.1lf", k.sum_h);
        out.field(c + 2, "%10.1lf", k.sum_v);
      }
      // The whole deck has only its loads on the piles to show, so it skips the factor checks
      // below.
      continue;
    }
    out.next_form(by_cases(in, "ANKEKK11.PFM", "ANKEKK21.PFM"));
    out.field(99, "検討点 %+1.3lf m", level.level);
    for (int c = 0; c < nc; ++c) {
      const auto& k = level.cases[static_cast<std::size_t>(c)];
      // A check whose total does not drive the blocks seaward does not govern: it says why
      // in place of its factor (that of a zero total), with its verdict.
      if (k.slide_governs()) {
        // The verdict is the one the stability engine gave and is not worked out again from the
        // figures. A factor of 1.1996 against 1.200 can therefore print as " 1.200 ＜  1.200  OUT".
        out.field(c, k.slide_ok ? " %6.3lf ≧ %6.3lf  OK " : " %6.3lf ＜ %6.3lf  OUT", k.slide_fs,
                  k.slide_required);
      } else {
        out.field_text(c, not_governing_text(stability::slide_not_seaward, k.slide_ok));
      }
      // This test has to come first: check_point_at_toe() is also true for a check that does not
      // govern, so asking it first would print the factor of a zero total. The last branch is left
      // with governing checks whose resisting moment is zero or negative.
      if (!k.over_governs()) {
        out.field_text(c + 2, not_governing_text(stability::over_not_seaward, k.over_ok));
      } else if (k.check_point_at_toe()) {
        out.field(c + 2, k.over_ok ? " %6.3lf ≧ %6.3lf  OK " : " %6.3lf ＜ %6.3lf  OUT",
                  k.over_fs, k.over_required);
      } else {
        // A factor taken about a point that is not the toe means nothing.
        out.field_text(c + 2, " 検討点が前趾にありません  OUT");
      }
    }
  }
}

// ---------------------------------------------------------------------------------
// The pile pages: each check one text of value, mark, limit and verdict.

namespace {

// The OK or the OUT form of a check text; OUT when the value exceeds its limit.
void check_text(Chapter& out, int field, const char* ok_form, const char* out_form, double value,
                double limit) {
  // The same rule as verdict(), equality passing, but with value, mark and limit in one text. Both
  // forms must take the value first and the limit second, each as a double.
  out.field(field, value > limit ? out_form : ok_form, value, limit);
}

void pile_stress_case(Chapter& out, const summary::PileRowResult& row, int c, bool displacement) {
  const summary::PileCaseResult& k = row.cases[static_cast<std::size_t>(c)];
  // Fields of the normal case 00, 02, 04, 06; of the seismic case 01, 03, 05, 07.
  const int f = c;
  // The sign of the axial force picks which row gets the check, and the other row gets the dashes.
  // A force of exactly 0 counts as tension.
  if (k.axial_force > 0) {
    check_text(out, f, "    %6.3lf ≦      %4.1lf  OK ", "    %6.3lf ＞      %4.1lf  OUT",
               k.compression, k.compression_limit);
    out.field_text(f + 2, kRule);
  } else {
    out.field_text(f, kRule);
    if (c == 0) {
      check_text(out, f + 2, "    %6.0lf ≦σta =%4.0lf  OK ", "    %6.0lf ＞σta =%4.0lf  OUT",
                 k.tension, k.tension_limit);
    } else {
      check_text(out, f + 2, "    %6.0lf ≦σta'=%4.0lf  OK ", "    %6.0lf ＞σta'=%4.0lf  OUT",
                 k.tension, k.tension_limit);
    }
  }
  // With the design-standard method the file holds -999.9 in place of a displacement, so dashes
  // are printed and that number never reaches the page.
  if (displacement) {
    out.field(f + 4, "%8.3lf", k.surface_displacement);
  } else {
    out.field_text(f + 4, report::dash_run(8));
  }
  // The pile's tip against its X/β point: a tip above it is too short for the long-pile
  // solution of the case.
  out.field(f + 6, summary::pile_tip_reaches(row, c) ? "%8.3lf ≦ %8.3lf  OK " : "%8.3lf ＞ %8.3lf  OUT",
            row.tip_level, k.depth_point);
}

// Push-in stands in field c and pull-out in c + 2. The row follows the switch kept in the file,
// not the sign of the axial force, and the seismic case differs only in the prime on Ra.
void bearing_case(Chapter& out, const summary::PileCaseResult& k, int c) {
  const int f = c;
  const char* ok_form = c == 0 ? " %8.3lf ≦ Ra =%6.1lf  OK " : " %8.3lf ≦ Ra'=%6.1lf  OK ";
  const char* out_form = c == 0 ? " %8.3lf ＞ Ra =%6.1lf  OUT" : " %8.3lf ＞ Ra'=%6.1lf  OUT";
  if (k.axial_switch == 0) {
    check_text(out, f, ok_form, out_form, k.push_force, k.push_ra);
    out.field_text(f + 2, kRule);
  } else {
    out.field_text(f, kRule);
    check_text(out, f + 2, ok_form, out_form, k.pull_force, k.pull_ra);
  }
}

// Each check takes a pair of fields, even for the normal case and odd for the seismic one. Push-in
// in the seismic case fills 1 and 3 and puts dashes in 5; pull-out puts dashes in 1 and 3 and
// fills 5. The horizontal checks follow in 7 and 9.
void allowable_joint_case(Chapter& out, const summary::PileCaseResult& k, int c) {
  const int f = c;
  const bool s = c == 1;
  if (k.direction == 1) {
    check_text(out, f, s ? "%7.2lf ≦ σca'=%6.2lf  OK " : "%7.2lf ≦ σca =%6.2lf  OK ",
               s ? "%7.2lf ＞ σca'=%6.2lf  OUT" : "%7.2lf ＞ σca =%6.2lf  OUT",
               k.vertical_bearing, k.vertical_bearing_limit);
    check_text(out, f + 2, s ? "%7.2lf ≦ τa' =%6.2lf  OK " : "%7.2lf ≦ τa  =%6.2lf  OK ",
               s ? "%7.2lf ＞ τa' =%6.2lf  OUT" : "%7.2lf ＞ τa  =%6.2lf  OUT",
               k.punching_shear, k.punching_shear_limit);
    out.field_text(f + 4, kRule);
  } else if (k.direction == 2) {
    out.field_text(f, kRule);
    out.field_text(f + 2, kRule);
    check_text(out, f + 4, s ? "%7.2lf ≦ τat'=%6.2lf  OK " : "%7.2lf ≦ τat =%6.2lf  OK ",
               s ? "%7.2lf ＞ τat'=%6.2lf  OUT" : "%7.2lf ＞ τat =%6.2lf  OUT",
               k.pullout_shear, k.pullout_shear_limit);
  }
  // Horizontal bearing does not depend on the push-in or pull-out direction, so it stands outside
  // that choice and is written in both.
  check_text(out, f + 6, s ? "%7.2lf ≦ σca'=%6.2lf  OK " : "%7.2lf ≦ σca =%6.2lf  OK ",
             s ? "%7.2lf ＞ σca'=%6.2lf  OUT" : "%7.2lf ＞ σca =%6.2lf  OUT",
             k.horizontal_bearing, k.horizontal_bearing_limit);
  if (k.horizontal_switch == 1) {
    check_text(out, f + 8, s ? "%7.2lf ≦ τa' =%6.2lf  OK " : "%7.2lf ≦ τa  =%6.2lf  OK ",
               s ? "%7.2lf ＞ τa' =%6.2lf  OUT" : "%7.2lf ＞ τa  =%6.2lf  OUT",
               k.horizontal_punching, k.horizontal_punching_limit);
  } else {
    out.field_text(f + 8, kRule);
  }
}

// Opens a form of its own for one check, 0 to 3, which also indexes the captions, so check
// numbers, captions and switch cases must keep one order. Field c is the first line of a case and
// c + 2 the second.
void limit_state_check(Chapter& out, const SummaryInputs& in, const summary::PileRowResult& row,
                       int check) {
  out.next_form(by_cases(in, "KKEKKA18.PFM", "KKEKKA28.PFM"));
  static const char* const captions[4][2] = {{"押し抜きせん断／", "    引き抜きせん断"},
                                             {"押し込み力／", "        引き抜き力"},
                                             {"曲げモーメント", ""},
                                             {"水平方向", "    押し抜きせん断"}};
  out.field_text(99, captions[check][0]);
  out.field_text(98, captions[check][1]);
  for (int c = 0; c < cases(in); ++c) {
    const auto& k = row.cases[static_cast<std::size_t>(c)];
    switch (check) {
      case 0:
        check_text(out, c, "%7.2lf   ≦   %6.1lf    OK $S$Z", "%7.2lf   ＞   %6.1lf    OUT$S$Z",
                   k.shear_ratio, k.shear_ratio_limit);
        out.field_text(c + 2, "$S$Z");
        break;
      case 1:
        check_text(out, c, "%7.3lf m ≦  %7.3lf m  OK $S$Z", "%7.3lf m ＞  %7.3lf m  OUT$S$Z",
                   k.joint_force, k.joint_force_limit);
        out.field_text(c + 2, "$S$Z");
        break;
      case 2:
        check_text(out, c, "%7.3lf m ≦  %7.3lf m  OK $S$Z", "%7.3lf m ＞  %7.3lf m  OUT$S$Z",
                   k.joint_moment, k.joint_moment_limit);
        out.field_text(c + 2, "$S$Z");
        break;
      default:
        if (k.horizontal_switch == 1) {
          // check_text does not fit here, because it would put value and limit into one field; the
          // value goes to c + 2 alone and field c takes only the limit.
          out.field(c + 2, "%7.2lf kN/m$U2$Z", k.horizontal_punching);
          // The value stands on the second line; the first holds the limit and the verdict.
          out.field(c, k.horizontal_punching > k.horizontal_punching_limit
                           ? "        ＞ %6.1lf kN/m$U2$Z  OUT"
                           : "        ≦ %6.1lf kN/m$U2$Z  OK ",
                    k.horizontal_punching_limit);
        } else {
          out.field_text(c, kRule + "$S$Z");
          out.field_text(c + 2, "$S$Z");
        }
        break;
    }
  }
}

}  // namespace

// Goes through all the piles once for each kind of check, so the pages are grouped by check and
// not by pile: stresses, bearing, negative friction, then the joint. Each form therefore repeats
// the pile number, counted from 1.
void write_pile_pages(Chapter& out, const SummaryInputs& in) {
  const auto& p = in.piles;
  const int nc = cases(in);
  out.next_form("KKEKKA.PFM");
  out.field(0, "%s", p.pile_kind_name);
  out.next_form(by_cases(in, "KKEKKA12.PFM", "KKEKKA22.PFM"));
  out.field(0, "%8.3lf", p.deck_displacement[0]);
  if (nc == 2) out.field(1, "%8.3lf", p.deck_displacement[1]);
  const int rows = static_cast<int>(p.rows.size());
  // An arbitrary pile gets no stress forms, and with them it also loses the surface displacement
  // and the tip check, which are printed only there.
  if (p.pile_kind == 1 || p.pile_kind == 2) {
    for (int i = 0; i < rows; ++i) {
      out.next_form(by_cases(in, "KKEKKA11.PFM", "KKEKKA21.PFM"));
      out.field(99, "%3d", i + 1);
      out.field(98, "%1.1lf", in.embedment_factor);
      for (int c = 0; c < nc; ++c) {
        pile_stress_case(out, p.rows[static_cast<std::size_t>(i)], c, p.has_surface_displacement());
      }
    }
  }
  for (int i = 0; i < rows; ++i) {
    out.next_form(by_cases(in, "KKEKKA13.PFM", "KKEKKA23.PFM"));
    out.field(99, "%3d", i + 1);
    for (int c = 0; c < nc; ++c) {
      bearing_case(out, p.rows[static_cast<std::size_t>(i)].cases[static_cast<std::size_t>(c)], c);
    }
  }
  for (int i = 0; i < rows; ++i) {
    const auto& row = p.rows[static_cast<std::size_t>(i)];
    // Skipped piles keep their numbers: if only the first and third are checked, the forms are
    // headed 1 and 3.
    if (row.negative_friction_switch == 0) continue;
    out.next_form(by_cases(in, "KKEKKA14.PFM", "KKEKKA24.PFM"));
    out.field(99, "%3d", i + 1);
    out.field(0, "%6.1lf", row.ra1);
    out.field(1, "%6.1lf", row.limit1);
    // Negative friction is checked in the normal case alone, so its two checks use fields 0 to 7
    // directly and not the case columns of col().
    const bool ok1 = !(row.ra1 > row.limit1);
    out.field_text(2, ok1 ? " ≦ " : " ＞ ");
    out.field_text(3, report::verdict(ok1));
    out.field(4, "%6.1lf", row.ra2);
    out.field(5, "%6.1lf", row.limit2);
    const bool ok2 = !(row.ra2 > row.limit2);
    out.field_text(6, ok2 ? " ≦ " : " ＞ ");
    out.field_text(7, report::verdict(ok2));
  }
  if (p.allowable_stress_joint()) {
    for (int i = 0; i < rows; ++i) {
      out.next_form(by_cases(in, "KKEKKA16.PFM", "KKEKKA26.PFM"));
      out.field(99, "%3d", i + 1);
      for (int c = 0; c < nc; ++c) {
        allowable_joint_case(out, p.rows[static_cast<std::size_t>(i)].cases[static_cast<std::size_t>(c)], c);
      }
    }
  } else {
    for (int i = 0; i < rows; ++i) {
      const auto& row = p.rows[static_cast<std::size_t>(i)];
      out.next_form(by_cases(in, "KKEKKA17.PFM", "KKEKKA27.PFM"));
      out.field(99, "%3d", i + 1);
      for (int check = 0; check < 4; ++check) {
        // The switches belong to the whole run and not to a pile, so each pile shows the same set
        // of checks.
        if (p.check_switches[static_cast<std::size_t>(check)] == 1) {
          limit_state_check(out, in, row, check);
        }
      }
      // Closes the pile's group of check forms, and is written even when no check ran.
      out.next_form(by_cases(in, "KKEKKA19.PFM", "KKEKKA29.PFM"));
    }
  }
}

// Only the title opens a page; the blocks after it just add forms, so they need this open chapter
// and print in the order they are called. A new block belongs between the title and close().
void write_results_chapter(const SummaryInputs& in, const std::filesystem::path& folder) {
  Chapter out(report::results_chapter.file, report::results_chapter.title, frame::run_info(),
              folder);
  out.new_page("KEK_TITL.PFM");
  out.field_text(0, "＜ 棚式係船岸計算結果 ＞");
  write_adopted_sheet_pile(out, in);
  write_adopted_tie(out, in);
  write_adopted_wale(out, in);
  write_stability_block(out, in);
  write_pile_pages(out, in);
  out.close();
}

}  // namespace krq::summary_report
