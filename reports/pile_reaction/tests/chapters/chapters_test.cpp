// The bearing, negative-friction and joint chapters on records built here: the forms each
// installation method, pile kind and switch selects (methods 4 to 7 and pile kinds other
// than steel pipes come from no ZEPHAL.SIK of the engine), equality passing every check,
// and the joint chapters' counts and case handling.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "../figure_support.hpp"
#include "krq/pile_reaction_report/bearing.hpp"
#include "krq/pile_reaction_report/chapters.hpp"
#include "krq/pile_reaction_report/joint.hpp"
#include "krq/pile_reaction_report/neg_friction.hpp"
#include "krq/report/reader.hpp"

namespace krq::pile_reaction_report {
namespace {

using test::FigureFolder;

// Parses the chapter from the bytes it holds in memory, so a page test needs no folder. The same
// reader serves the tests that go through a file, which keeps both kinds of test on one record
// layout.
report::ChapterRecord read(const report::Chapter& ch) { return report::read_chapter(ch.bytes(), ch.name()); }

// Keeps the order and the repeats of the directives, so index 0 is the chapter's first form and a
// count over the result tells how often a form was placed. Directives that carry no form name are
// left out.
std::vector<std::string> names(const report::ChapterRecord& c) {
  std::vector<std::string> out;
  for (const auto& e : c.entries) {
    if (e.kind == report::ChapterEntry::Kind::directive && !e.form.empty()) out.push_back(e.form);
  }
  return out;
}

// Field texts of every form of a name.
std::vector<std::vector<std::string>> forms(const report::ChapterRecord& c, const std::string& name) {
  // One inner vector stands for one placement of the form, in chapter order, so index 1 is the
  // second time the form was placed.
  std::vector<std::vector<std::string>> out;
  bool in = false;
  for (const auto& e : c.entries) {
    // A directive of another name, or one without a form, closes the current block. Field lines
    // that follow it are not credited to the form asked for.
    if (e.kind == report::ChapterEntry::Kind::directive) {
      in = e.form == name;
      // Starts 100 empty texts for fields 0 to 99. A field the chapter never wrote therefore reads
      // as "", which is how the tests tell an unwritten field from one printed as dashes.
      if (in) out.emplace_back(100);
    } else if (in) {
      // The field number is used directly as the index, so this helper relies on chapters whose
      // field numbers lie between 0 and 99.
      out.back()[static_cast<std::size_t>(e.number)] = e.text;
    }
  }
  return out;
}

// Builds a row that passes as a pushed pile: the load 380 plus the weight 12.5 gives 392.5, below
// the capacity 400. Tests overwrite last[5] to move the load to or past that limit.
bearing_pile bearing_row(int pull, int tip_code, int coated) {
  bearing_pile b;
  b.pull = pull;
  b.tip_code = tip_code;
  b.coated = coated;
  // The second layer holds 0.00005 and 0 in its first value columns and real numbers in the next
  // two, while the first layer is the reverse. Both absent and present values thus occur in each
  // group of columns.
  b.layers = {{2.0, 10, 40, 0, 0}, {3.0, 0.00005, 0, 25, 75}};
  b.sums = {40, 75};
  b.tip = {0.5, 0.6, 0.196, 20, 0};
  b.weights = {{0.02, 77, 20, 10.1, 15, 12.5}};
  b.weight = 12.5;
  b.last = {0.5, 1.571, 2.5, 1000, 400, 380, 0.11, 0.22};
  return b;
}

TEST(BearingForms, EachInstallationAndPileKindTakesItsForms) {
  struct row {
    int installation, pile_kind, coated, rule;
    const char* head;
    const char* row_form;
  };
  // Each line gives the inputs first and then the two forms they must select. Installations 1 and
  // 5 share their forms, while the coated flag, pile kind 2 and the skin friction rule each lead
  // to different ones.
  const row rows[] = {
      {1, 1, 0, 0, "QV_SIJ00.PFM", "QV_SIJ04.PFM"}, {5, 1, 0, 0, "QV_SIJ00.PFM", "QV_SIJ04.PFM"},
      {1, 2, 0, 0, "QH_SIJ00.PFM", "QV_SIJ04.PFM"}, {1, 1, 1, 0, "QV_SIJ60.PFM", "QV_SIJ62.PFM"},
      {2, 1, 0, 0, "QV_SIJ11.PFM", "QV_SIJ19.PFM"}, {6, 1, 0, 1, "QV_SIJ70.PFM", "QV_SIJ71.PFM"},
      {6, 1, 1, 1, "QV_SIJ63.PFM", "QV_SIJ64.PFM"}, {3, 1, 0, 0, "QV_SIJ20.PFM", "QV_SIJ23.PFM"},
      {7, 1, 1, 0, "QV_SIJ65.PFM", "QV_SIJ66.PFM"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(std::to_string(r.installation) + " " + std::to_string(r.pile_kind) + " " +
                 std::to_string(r.coated) + " " + std::to_string(r.rule));
    gaibu g;
    g.installation = r.installation;
    g.pile_kind = r.pile_kind;
    g.skin_friction_rule = r.rule;
    bearing_data d;
    // One pushed and one pulled row, passed below for two cases, make four row pages. The counts
    // of 4 for the row form, the case line and the section line all come from this 2 × 2.
    d.piles = {bearing_row(0, 1, r.coated), bearing_row(1, 1, r.coated)};
    report::Chapter ch("ZEPH4000.PDT", "支持力の検討", frame::RunInfo{});
    write_bearing_pages(ch, g, {d, d}, 12);
    const auto c = read(ch);
    EXPECT_TRUE(c.findings.empty());
    const auto n = names(c);
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n[0], r.head);
    EXPECT_EQ(std::count(n.begin(), n.end(), r.row_form), 4);
    // The chapter number 12 handed to the writer appears in field 99 of the head form, and again
    // as the prefix of the section line "12-3.".
    EXPECT_EQ(forms(c, r.head)[0][99], "12.支持力の検討");
    // The second case opens a page of its own, and no second chapter head; every page of the
    // section, the second case's first one included, repeats the section's heading line and
    // the case.
    const auto cases = forms(c, "QV_SIJ03.PFM");
    ASSERT_EQ(cases.size(), 4u);
    EXPECT_EQ(cases[0][99], "(1) 常  時");
    EXPECT_EQ(cases[1][99], "(1) 常  時（つづき）");
    EXPECT_EQ(cases[2][99], "(2) 地震時");
    EXPECT_EQ(cases[3][99], "(2) 地震時（つづき）");
    const auto sections = forms(c, "QV_SIJ02.PFM");
    ASSERT_EQ(sections.size(), 4u);
    for (const auto& s : sections) EXPECT_EQ(s.at(99), "12-3.各杭毎の支持力の検討");
    // Each page that shows a case begins with the heading line: the case form never opens a
    // page of its own.
    const report::ChapterEntry* previous = nullptr;
    // Walks the forms in order and remembers the one before. Entries without a form are skipped
    // first, so field lines between the heading and the case line do not hide that the two are
    // neighbours.
    for (const auto& e : c.entries) {
      if (e.kind != report::ChapterEntry::Kind::directive || e.form.empty()) continue;
      if (e.form == "QV_SIJ03.PFM") {
        EXPECT_EQ(e.code, '0') << "line " << e.line << ": the case opens a page without the heading";
        ASSERT_NE(previous, nullptr);
        EXPECT_EQ(previous->form, "QV_SIJ02.PFM") << "line " << e.line;
      }
      // Updated after the check, so that a case line is compared with the form before it and not
      // with itself.
      previous = &e;
    }
    // With two cases in the chapter, a single head shows that the second case does not start the
    // chapter again.
    EXPECT_EQ(std::count(n.begin(), n.end(), r.head), 1);
  }
  // Cast in place: no pages.
  gaibu g;
  g.installation = 4;
  report::Chapter ch("ZEPH4000.PDT", "支持力の検討", frame::RunInfo{});
  bearing_data d;
  d.piles = {bearing_row(0, 1, 0)};
  write_bearing_pages(ch, g, {d}, 12);
  // The row itself is valid, so the empty result comes from installation 4 alone and not from
  // missing data.
  EXPECT_TRUE(read(ch).entries.empty());
}

TEST(BearingChapter, AMethodWithoutPagesWritesNoFileAndKeepsTheNumber) {
  FigureFolder dir;
  ReportState s;
  s.folder = dir.path();
  s.chapter_number = 7;
  // The same state object serves both halves of the test: method 4 must leave the number at 7 and
  // create no file, then method 1 must create the file and move the number to 8. A number used up
  // by an unwritten chapter would leave a gap in the report.
  s.header.installation = 4;
  s.header.case_count = 1;
  write_bearing_chapter(s, {bearing_data{}});
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "ZEPH4000.PDT"));
  EXPECT_EQ(s.chapter_number, 7);
  s.header.installation = 1;
  bearing_data d;
  d.piles = {bearing_row(0, 0, 0)};
  write_bearing_chapter(s, {d});
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "ZEPH4000.PDT"));
  EXPECT_EQ(s.chapter_number, 8);
}

// The rows are pushed in a fixed order that the later indexes depend on: eight tip codes, one
// pulled row, then two pushed rows at the limit. Adding a row in between shifts pushed[8] and
// pushed[9] as well as the expected tip list.
TEST(BearingChapter, TipTreatmentsAndVerdictsAtTheirLimits) {
  gaibu g;
  g.installation = 2;
  bearing_data d;
  // Codes 0 and 7 lie outside the run 1 to 6 and must take the same form as code 6. Codes 2 and 3
  // share one form too.
  for (int code : {1, 2, 3, 4, 5, 6, 0, 7}) d.piles.push_back(bearing_row(0, code, 0));
  // Pull-out with P exactly Ra passes; push-in with P + W just above Ra fails, exactly at
  // it passes.
  bearing_pile pull = bearing_row(1, 1, 0);
  // A pull-out load is stored as a negative number, and its size is what is compared: -400 meets
  // the capacity 400 exactly.
  pull.last[5] = -400;
  d.piles.push_back(pull);
  bearing_pile push = bearing_row(0, 1, 0);
  push.last[5] = 387.6;
  d.piles.push_back(push);
  push.last[5] = 387.5;  // P + W = 387.5 + 12.5 = 400.0, exactly Ra: passes
  d.piles.push_back(push);
  report::Chapter ch("ZEPH4000.PDT", "支持力の検討", frame::RunInfo{});
  write_bearing_pages(ch, g, {d}, 3);
  const auto c = read(ch);
  const auto n = names(c);
  std::vector<std::string> tips;
  for (const auto& f : n) {
    // Comparing the names as text works as a number range here because they have the same length
    // and differ just in the two digits before the extension.
    if (f >= "QV_SIJ14.PFM" && f <= "QV_SIJ17.PFM") tips.push_back(f);
    if (f == "QV_SIJ72.PFM") tips.push_back(f);
  }
  // Ten tip forms for eleven rows: eight for the codes and two for the last pushed rows. The
  // pulled row adds none, although its tip code is 1.
  EXPECT_EQ(tips, (std::vector<std::string>{"QV_SIJ14.PFM", "QV_SIJ15.PFM", "QV_SIJ15.PFM",
                                            "QV_SIJ16.PFM", "QV_SIJ17.PFM", "QV_SIJ72.PFM",
                                            "QV_SIJ72.PFM", "QV_SIJ72.PFM", "QV_SIJ14.PFM",
                                            "QV_SIJ14.PFM"}));
  const auto pulled = forms(c, "QV_SIJ10.PFM");
  ASSERT_EQ(pulled.size(), 1u);
  EXPECT_EQ(pulled[0][1], " 400.000");
  EXPECT_EQ(pulled[0][2], "≧ ");
  EXPECT_EQ(pulled[0][3], "ＯＫ  ");
  const auto pushed = forms(c, "QV_SIJ24.PFM");
  // Eight code rows and two limit rows are pushed, so index 8 is the row with 387.6 + 12.5 = 400.1
  // and index 9 the one with 387.5 + 12.5 = 400.0. Index 0 is an ordinary row at 392.5.
  ASSERT_EQ(pushed.size(), 10u);
  EXPECT_EQ(pushed[8][3], " 400.100");
  EXPECT_EQ(pushed[8][4], "＜ ");
  EXPECT_EQ(pushed[8][5], "ＯＵＴ");
  EXPECT_EQ(pushed[9][3], " 400.000");
  EXPECT_EQ(pushed[9][4], "≧ ");
  EXPECT_EQ(pushed[9][5], "ＯＫ  ");
  EXPECT_EQ(pushed[0][5], "ＯＫ  ");
  // A layer value below 0.0001 is absent; the next column still prints.
  const auto layers = forms(c, "QV_SIJ05.PFM");
  EXPECT_EQ(layers[1][2], "───");
  EXPECT_EQ(layers[1][3], "────");
  EXPECT_EQ(layers[1][4], " 25.000");
  EXPECT_EQ(layers[0][4], " ───");
}

// Pile kind 2 takes the values 0.11 and 0.22 straight from the end of the row's last array. Field
// 97 must stay unwritten, which the forms helper returns as an empty text.
TEST(BearingChapter, HSectionDrivenRowsPrintTheirValuesWithoutFormula) {
  gaibu g;
  g.installation = 1;
  g.pile_kind = 2;
  bearing_data d;
  d.piles = {bearing_row(0, 0, 0)};
  report::Chapter ch("ZEPH4000.PDT", "支持力の検討", frame::RunInfo{});
  write_bearing_pages(ch, g, {d}, 3);
  const auto c = read(ch);
  const auto sandy = forms(c, "QH_SIJ07.PFM");
  ASSERT_EQ(sandy.size(), 1u);
  EXPECT_EQ(sandy[0][99], " 0.110");
  EXPECT_EQ(sandy[0][98], " 0.220");
  EXPECT_EQ(sandy[0][97], "");
  // The figure is attached to the chapter's first entry, so it goes with the head page.
  EXPECT_EQ(c.entries[0].figure, "QH_SIJ00.PZK");
}

// The capacity pair is set against the force 3200: the first value equals it and passes, the
// second, 3150, falls short and fails. One row therefore shows both verdicts on its closing form.
neg_f_pile friction_row(int number, int flagged, int cohesive, int coated) {
  neg_f_pile p;
  p.pile_number = number;
  p.nf_layers = flagged;
  p.cohesive_tip = cohesive;
  p.coated = coated;
  p.layers = {{3.0, 8, 48, 0, 0}};
  p.bearing_layer = {2.0, 30, 120, 0, 0};
  p.sums = {48, 0};
  p.geometry = {0.7, 0.676, 2.199, 0.385};
  p.tip = {30, 32, 31, 0, 0};
  p.forces = {105.6, 7400, 3200};
  p.stresses = {140, 210, 210000, 0.0155};
  p.capacity = {3200, 3150};  // Ra equal to the first limit passes
  // Four different numbers, so that a swapped position shows up in print. The forms for pile kind
  // 2 show the 3 and the 4.
  p.reserved = {1, 2, 3, 4};
  return p;
}

TEST(NegativeFrictionForms, EachFamilyTakesItsForms) {
  struct row {
    int installation, pile_kind, variant;
    const char* head;
    const char* row_form;
    const char* summary;
    const char* closing;
  };
  // The head, row and summary forms follow the installation and, for method 4, the pile kind as
  // well. The closing form follows the pile kind alone, which is why QV_SYM24.PFM returns under
  // installations 1, 6 and 4.
  const row rows[] = {
      {1, 1, 1, "QV_SYM00.PFM", "QV_SYM05.PFM", "QV_SYM10.PFM", "QV_SYM24.PFM"},
      {5, 2, 2, "QH_SYM00.PFM", "QV_SYM05.PFM", "QV_SYM10.PFM", "QH_SYM24.PFM"},
      {7, 3, 1, "QV_SYM04.PFM", "QV_SYM07.PFM", "QV_SYM12.PFM", "QC_SYM24.PFM"},
      {6, 1, 1, "QV_SYM03.PFM", "QV_SYM06.PFM", "QV_SYM11.PFM", "QV_SYM24.PFM"},
      {4, 3, 1, "QV_SYM30.PFM", "QV_SYM31.PFM", "QV_SYM32.PFM", "QC_SYM24.PFM"},
      {4, 1, 2, "QV_SYM40.PFM", "QV_SYM41.PFM", "QV_SYM42.PFM", "QV_SYM24.PFM"},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.head);
    gaibu g;
    g.installation = r.installation;
    g.pile_kind = r.pile_kind;
    g.variant_switch = r.variant;
    neg_f d;
    // Row 1 is not flagged and must be passed over. Rows 2 and 3 differ in the cohesive tip flag,
    // so the driven methods print one tip form of each kind.
    d.piles = {friction_row(1, 0, 0, 0), friction_row(2, 1, 0, 0), friction_row(3, 1, 1, 0)};
    report::Chapter ch("ZEPH5000.PDT", "負の周面摩擦の検討", frame::RunInfo{});
    write_neg_friction_pages(ch, g, d, 11);
    const auto c = read(ch);
    EXPECT_TRUE(c.findings.empty());
    const auto n = names(c);
    ASSERT_FALSE(n.empty());
    EXPECT_EQ(n[0], r.head);
    EXPECT_EQ(forms(c, r.head)[0][99], "11.負の周面摩擦の検討");
    // Only the flagged rows, numbered as the record numbers them.
    const auto pages = forms(c, r.row_form);
    ASSERT_EQ(pages.size(), 2u);
    // Installations 1 and 5 carry the row label in field 1 of their row form, the others in field
    // 0.
    const int number_field = r.installation == 1 || r.installation == 5 ? 1 : 0;
    // The first page shows row 2, the stored pile number. Counting the printed pages instead would
    // give 1 here.
    EXPECT_EQ(pages[0][static_cast<std::size_t>(number_field)], "第 2列目");
    EXPECT_EQ(forms(c, r.summary).size(), 2u);
    const auto closing = forms(c, r.closing);
    ASSERT_EQ(closing.size(), 2u);
    // Fields 11 and 12 hold the sign and verdict of the first capacity, 13 and 14 those of the
    // second: 3200 ≦ 3200 passes and 3200 ＞ 3150 fails.
    EXPECT_EQ(closing[0][11], "≦ ");
    EXPECT_EQ(closing[0][12], "OK ");
    EXPECT_EQ(closing[0][13], "＞ ");
    EXPECT_EQ(closing[0][14], "OUT");
    if (r.pile_kind == 2) {
      EXPECT_EQ(closing[0][99], " 3.000");
      EXPECT_EQ(closing[0][95], " 4.000");
      EXPECT_EQ(closing[0][7], "");
    } else {
      EXPECT_EQ(closing[0][7], " 0.700");
      // The second diameter-like value, 0.676, is printed for pile kind 1 and left unwritten for
      // kind 3, though the record holds it in both cases.
      EXPECT_EQ(closing[0][8], r.pile_kind == 1 ? " 0.676" : "");
    }
    if (r.installation == 1 || r.installation == 5) {
      // The variant switch changes the symbol in the head form: 1 gives ψ and 2 gives Ｕ.
      EXPECT_EQ(forms(c, r.head)[0][0], r.variant == 1 ? "ψ" : "Ｕ");
      EXPECT_EQ(forms(c, "QV_SYM13.PFM").size(), 1u);
      EXPECT_EQ(forms(c, "QV_SYM14.PFM").size(), 1u);
    }
  }
  // No row checked: nothing at all.
  gaibu g;
  g.installation = 1;
  neg_f none;
  none.piles = {friction_row(1, 0, 0, 0)};
  // The predicate and the page writer must agree: when no row is flagged, the first reports false
  // and the second writes no entries.
  EXPECT_FALSE(any_neg_friction_checked(none));
  report::Chapter ch("ZEPH5000.PDT", "負の周面摩擦の検討", frame::RunInfo{});
  write_neg_friction_pages(ch, g, none, 11);
  EXPECT_TRUE(read(ch).entries.empty());
}

// Ra = 3200 against each capacity less the negative friction: equal passes, a tenth of a
// kN less fails.
TEST(NegativeFrictionChapter, EachCapacityPassesAtItsLimitAndFailsJustBelowIt) {
  struct Case {
    double first, second;
    const char* marks[4];
  };
  // The middle and last rows lower one capacity at a time, so each verdict is shown to follow its
  // own capacity and not its neighbour's.
  const Case cases[] = {
      {3200, 3200, {"≦ ", "OK ", "≦ ", "OK "}},
      {3199.9, 3200, {"＞ ", "OUT", "≦ ", "OK "}},
      {3200, 3199.9, {"≦ ", "OK ", "＞ ", "OUT"}},
  };
  for (const Case& k : cases) {
    gaibu g;
    g.installation = 1;
    g.pile_kind = 1;
    neg_f d;
    d.piles = {friction_row(1, 1, 0, 0)};
    d.piles[0].capacity = {k.first, k.second};
    report::Chapter ch("ZEPH5000.PDT", "負の周面摩擦の検討", frame::RunInfo{});
    write_neg_friction_pages(ch, g, d, 11);
    const auto closing = forms(read(ch), "QV_SYM24.PFM");
    ASSERT_EQ(closing.size(), 1u);
    for (int f = 0; f < 4; ++f) EXPECT_EQ(closing[0][11 + f], k.marks[f]) << k.first << " " << k.second;
  }
}

TEST(NegativeFrictionChapter, SigmaRowsPrintTwoDecimals) {
  gaibu g;
  g.installation = 1;
  g.pile_kind = 1;
  neg_f d;
  // The coated flag alone moves installation 1 from the usual head and row forms to QV_SYM50.PFM
  // and QV_SYM08.PFM.
  d.piles = {friction_row(1, 1, 0, 1)};
  report::Chapter ch("ZEPH5000.PDT", "負の周面摩擦の検討", frame::RunInfo{});
  write_neg_friction_pages(ch, g, d, 11);
  const auto c = read(ch);
  EXPECT_EQ(names(c)[0], "QV_SYM50.PFM");
  const auto rows = forms(c, "QV_SYM08.PFM");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][2], "  8.00");
  EXPECT_EQ(forms(c, "QV_SYM10.PFM")[0][0], "  2");  // one above the last layer row
}

// ---------------------------------------------------------------------------------------
// Joint chapters.

osnk_limit_state limit_state(int piles, int present0, int present1) {
  // Builds two cases with the same pile rows. The arguments present0 and present1 say how many
  // load kinds are filled in each case, which drives the line counts of the chapter's blocks.
  osnk_limit_state d;
  d.head.checks = {1, 1, 1, 1};
  d.head.gamma_b = {1.3, 1.0, 1.15, 1.3};
  d.head.gamma_m = 1.3;
  d.rows.piles.assign(static_cast<std::size_t>(piles), {0.6, 1.0, 0.8, 0.006, 0.8, 0.006});
  for (int c = 0; c < 2; ++c) {
    kkg_case k;
    k.gamma_i = 1.1;
    const int present = c == 0 ? present0 : present1;
    // Gives each present load kind just its first value. The zeros beside it are what the chapter
    // prints as dashes.
    for (int j = 0; j < present; ++j) k.loads[static_cast<std::size_t>(j)] = {100, 0, 0, 0};
    for (int p = 0; p < piles; ++p) {
      kkg_pile pile;
      pile.kind = 1;
      // Row 0 is the one edge row of each case, so a chapter over both cases holds two horizontal
      // punching forms however many piles there are.
      pile.edge_flag = p == 0 ? 1 : 0;
      pile.forces[0] = {50, 5, 0};
      pile.factors[0] = {1.1, 1.0, 1.0};
      pile.design = {55, 5, 0};
      pile.geometry = {0.8, 0.5, 1.0, 0.6, 0.006};
      pile.abs_forces = {55, 5, 0};
      pile.punching = {55, 1.0};  // exactly at its limit: passes
      pile.bond = {800, 1.0};     // required length equal to l: passes
      pile.bend = {18500, 1.2};   // longer than l: fails
      pile.horizontal = {10, 600};
      k.piles.push_back(pile);
    }
    d.cases.push_back(k);
  }
  return d;
}

// Finds the line count reserved ahead of a block. The 'R' directive stands two entries before the
// block's title text, with one entry between them. The first match wins, and -1, which no expected
// count equals, means the title was not found in that position.
int r_before(const report::ChapterRecord& c, const std::string& text) {
  for (std::size_t i = 0; i + 2 < c.entries.size(); ++i) {
    if (c.entries[i].code == 'R' && c.entries[i + 2].text == text) return c.entries[i].count;
  }
  return -1;
}

TEST(JointLimitState, BlockCountsChecksAndVerdicts) {
  FigureFolder dir;
  gaibu g;
  g.case_count = 2;
  g.pile_count = 4;
  g.concrete_strength = 24;
  int number = 9;
  write_joint_chapter_limit_state(g, limit_state(4, 4, 5), number, dir.path());
  // The number is passed by reference and raised by the writer: 9 goes in, 10 comes out, and the
  // headings inside the chapter read "10-".
  EXPECT_EQ(number, 10);
  const auto c = report::read_chapter_file(dir.path() / "ZEPH6000.PDT").value();
  EXPECT_TRUE(c.findings.empty());
  EXPECT_EQ(r_before(c, "  1) フーチングに作用する各荷重及びモーメント"), 28);
  EXPECT_EQ(r_before(c, "  5) 設計用値のまとめ"), 30);
  EXPECT_EQ(r_before(c, "  6) 各種寸法"), 39);
  // Block 2): the pile-head axial forces present, 4 piles, one load kind each.
  EXPECT_EQ(r_before(c, "  2) 軸方向力の設計用値"), 2 * 4 + 8);
  const auto b = forms(c, "GKT_VHMB.PFM");
  ASSERT_FALSE(b.empty());
  EXPECT_EQ(b[0][3], "      55.000");  // X · γf computed here
  // A present load kind prints its absent values as dashes.
  const auto loads = forms(c, "GKT_VHM2.PFM");
  // Four load kinds in the first case and five in the second give nine forms.
  ASSERT_EQ(loads.size(), 9u);
  EXPECT_EQ(loads[0][1], "   100.000");
  EXPECT_EQ(loads[0][2], "─────");
  EXPECT_EQ(loads[0][4], "──────");
  const auto punching = forms(c, "QV_GKT03.PFM");
  // Four piles in each of two cases give eight punching checks, one per row.
  ASSERT_EQ(punching.size(), 8u);
  EXPECT_EQ(punching[0][99], " 1)");
  EXPECT_EQ(punching[0][20], "≦ ");
  EXPECT_EQ(punching[0][21], "OK ");
  const auto force = forms(c, "QV_GKT04.PFM");
  EXPECT_EQ(force[0][21], "OK ");
  const auto moment = forms(c, "QV_GKT05.PFM");
  // The stored moment 18500 is printed as 18.5, a thousandth of it.
  EXPECT_EQ(moment[0][2], "  18.5");
  EXPECT_EQ(moment[0][20], "＞ ");
  EXPECT_EQ(moment[0][21], "OUT");
  // Horizontal punching only on the edge row; its counter follows the three before.
  const auto edge = forms(c, "QV_GKT06.PFM");
  ASSERT_EQ(edge.size(), 2u);
  EXPECT_EQ(edge[0][99], " 4)");
  EXPECT_EQ(c.entries.back().code, 'E');
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "GKT_ZU.PZK"));
  const auto heads = forms(c, "QV_GKT02.PFM");
  bool second = false;
  for (const auto& h : heads) second = second || h[0] == "10-3. 地震時";
  EXPECT_TRUE(second);
}

// The joint header of one case and one pile row, concrete of 24 N/mm2.
gaibu one_row_joint() {
  gaibu g;
  g.case_count = 1;
  g.pile_count = 1;
  g.concrete_strength = 24;
  return g;
}

// Each limit-state check of the joint at its limit passes and a step beyond fails: the
// punching ratio against 1.0, the required bond and bending lengths against the embedded
// length l = 1.0 m, the horizontal punching force against its capacity.
TEST(JointLimitState, EachCheckPassesAtItsLimitAndFailsAStepBeyond) {
  struct Case {
    const char* form;
    void (*set)(kkg_pile&, double);
    double limit, beyond;
  };
  // The lambdas capture nothing, so they convert to the plain function pointer in Case. Each
  // touches one check of the row and leaves the other values as limit_state set them.
  const Case cases[] = {
      {"QV_GKT03.PFM", [](kkg_pile& p, double v) { p.punching[1] = v; }, 1.0, 1.01},
      {"QV_GKT04.PFM", [](kkg_pile& p, double v) { p.bond[1] = v; }, 1.0, 1.001},
      {"QV_GKT05.PFM", [](kkg_pile& p, double v) { p.bend[1] = v; }, 1.0, 1.001},
      {"QV_GKT06.PFM", [](kkg_pile& p, double v) { p.horizontal = {v, 600}; }, 600, 600.01},
  };
  for (const Case& k : cases) {
    for (const bool past : {false, true}) {
      FigureFolder dir;
      const gaibu g = one_row_joint();
      // A single pile row is also row 0, hence an edge row, which the horizontal punching check
      // needs in order to appear.
      osnk_limit_state d = limit_state(1, 1, 1);
      k.set(d.cases[0].piles[0], past ? k.beyond : k.limit);
      int number = 9;
      write_joint_chapter_limit_state(g, d, number, dir.path());
      const auto c = report::read_chapter_file(dir.path() / "ZEPH6000.PDT").value();
      const auto f = forms(c, k.form);
      ASSERT_FALSE(f.empty()) << k.form;
      // Reads the first placement of the form, which belongs to case 0, the case whose row was
      // changed.
      EXPECT_EQ(f[0][20], past ? "＞ " : "≦ ") << k.form << " " << past;
      EXPECT_EQ(f[0][21], past ? "OUT" : "OK ") << k.form << " " << past;
    }
  }
}

TEST(JointLimitState, NoCheckSwitchedOnWritesNothing) {
  FigureFolder dir;
  gaibu g;
  g.case_count = 2;
  g.pile_count = 2;
  osnk_limit_state d = limit_state(2, 1, 1);
  // Cases and pile rows stay filled, so the four zero switches alone must stop the chapter. The
  // number stays at 9, and the figure file is not left behind either.
  d.head.checks = {0, 0, 0, 0};
  int number = 9;
  write_joint_chapter_limit_state(g, d, number, dir.path());
  EXPECT_EQ(number, 9);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "ZEPH6000.PDT"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "GKT_ZU.PZK"));
}

// Kind 1 is a pushed pile and kind 2 a pulled one, which decides where the axial force is stored:
// 500 in the first place or 120 in the second. The argument ht reaches the record for kind 2 and
// is dropped for kind 1.
kfk_pile allowable_row(int kind, double D, double ht) {
  kfk_pile p;
  p.kind = kind;
  p.edge_flag = 0;
  p.stresses = {2.0, 7.2, 7.2};  // σch exactly at σca passes
  p.shear = {0.1, 0.2, 0, 0.9, 0.9};
  p.forces = kind == 1 ? reals<4>{500, 0, 30, 40} : reals<4>{0, 120, 30, 40};
  p.geometry = kind == 1 ? reals<5>{1.0, D, 0.2, 0, 0} : reals<5>{1.0, D, 0, 0, ht};
  return p;
}

TEST(JointAllowable, HeaderCasesOnlyPullOutNegativeAndPagePerRow) {
  FigureFolder dir;
  gaibu g;
  g.case_count = 1;  // the joint section holds the seismic case as well
  g.pile_count = 2;
  g.concrete_strength = 24;
  osnk_allowable d;
  kfk normal;
  normal.case_number = 0;
  normal.piles = {allowable_row(1, 0.6, 0), allowable_row(2, 0.6, 0.3)};
  kfk seismic;
  seismic.case_number = 1;
  seismic.piles = {allowable_row(1, 0.9, 0), allowable_row(1, 0.9, 0.5)};
  // Two cases are stored but the header counts one, so the chapter must stop after the first. The
  // seismic rows use D = 0.9 so that a leak from them would show in the printed dimensions.
  d.cases = {normal, seismic};
  int number = 9;
  write_joint_chapter_allowable(g, d, number, dir.path());
  EXPECT_EQ(number, 10);
  const auto c = report::read_chapter_file(dir.path() / "ZEPH6000.PDT").value();
  EXPECT_TRUE(c.findings.empty());
  const auto n = names(c);
  EXPECT_EQ(std::count(n.begin(), n.end(), "KFK_GAI1.PFM"), 1);
  const auto forces = forms(c, "KFK_GAI2.PFM");
  ASSERT_EQ(forces.size(), 2u);
  EXPECT_EQ(forces[0][0], " P1 ");
  // The pull-out force is stored as 120 and printed with a minus sign.
  EXPECT_EQ(forces[1][1], "    -120.000");
  // The dimensions of the shown case only: D 600, not the seismic 900; ht only where > 0.
  const auto dims = forms(c, "KFK_SNP2.PFM");
  ASSERT_EQ(dims.size(), 2u);
  // Dimensions are stored in metres and printed in millimetres: 0.6 becomes 600 and 0.3 becomes
  // 300.
  EXPECT_EQ(dims[0][1], "     600");
  EXPECT_EQ(dims[0][4], "────");
  EXPECT_EQ(dims[1][4], "     300");
  EXPECT_EQ(forms(c, "QV_KFK03.PFM").size(), 1u);
  // Each row continues the page its section heading opened; the next row's page names the
  // section and case again.
  int digits[2] = {-1, -1};
  for (const auto& e : c.entries) {
    if (e.form == "QV_KFK02.PFM") digits[0] = e.code - '0';
    if (e.form == "QV_KFK03.PFM") digits[1] = e.code - '0';
  }
  EXPECT_EQ(digits[0], 0);
  EXPECT_EQ(digits[1], 0);
  const auto heads = forms(c, "QV_KFK01.PFM");
  ASSERT_EQ(heads.size(), 3u);
  EXPECT_EQ(heads[0][0], "10-1. 設計条件");
  EXPECT_EQ(heads[1][0], "10-2. 常  時");
  EXPECT_EQ(heads[2][0], "10-2. 常  時（つづき）");
  const auto h = forms(c, "QV_KFK04.PFM");
  EXPECT_EQ(h[0][6], "≦ ");
  EXPECT_EQ(h[0][7], "OK ");
  // Searches the texts of the whole chapter, so a seismic label in any block fails the test, not
  // just one in the headings.
  for (const auto& e : c.entries) EXPECT_EQ(e.text.find("地震時"), std::string::npos);
  EXPECT_EQ(c.entries.back().code, 'E');
}

// Each allowable-stress check of the joint with its stress equal to its allowable passes,
// a hundredth of N/mm2 over fails: the vertical bearing and punching shear of a pushed
// pile, the pull-out shear of a pulled one, the horizontal bearing, and the horizontal
// punching shear of an edge row.
TEST(JointAllowable, EachCheckPassesAtItsLimitAndFailsAStepBeyond) {
  struct Case {
    const char* what;
    int kind, edge;
    void (*set)(kfk_pile&, double);
    double limit;
    const char* form;
    int mark;
  };
  // The number after the form is the field of the comparison sign, and the verdict stands in the
  // field after it. The setters raise one stress and keep the others below their allowables of 7.2
  // and 0.9.
  const Case cases[] = {
      {"vertical bearing", 1, 0, [](kfk_pile& p, double v) { p.stresses = {v, 2.0, 7.2}; }, 7.2, "QV_KFK02.PFM", 5},
      {"punching shear", 1, 0, [](kfk_pile& p, double v) { p.shear = {v, 0.2, 0.1, 0.9, 0.9}; }, 0.9, "QV_KFK02.PFM", 10},
      {"pull-out shear", 2, 0, [](kfk_pile& p, double v) { p.shear = {0.1, v, 0.1, 0.9, 0.9}; }, 0.9, "QV_KFK03.PFM", 6},
      {"horizontal bearing", 1, 0, [](kfk_pile& p, double v) { p.stresses = {2.0, v, 7.2}; }, 7.2, "QV_KFK04.PFM", 6},
      {"horizontal punching", 1, 1, [](kfk_pile& p, double v) { p.shear = {0.1, 0.2, v, 0.9, 0.9}; }, 0.9, "QV_KFK05.PFM", 6},
  };
  for (const Case& k : cases) {
    for (const bool past : {false, true}) {
      FigureFolder dir;
      const gaibu g = one_row_joint();
      kfk normal;
      normal.case_number = 0;
      normal.piles = {allowable_row(k.kind, 0.6, 0.3)};
      // allowable_row sets the edge flag to 0, so it is overwritten here for the horizontal
      // punching case.
      normal.piles[0].edge_flag = k.edge;
      // At the limit, the stress and its allowable come from the same literal and compare exactly
      // equal, with no rounding between them.
      k.set(normal.piles[0], past ? k.limit + 0.01 : k.limit);
      osnk_allowable d;
      d.cases = {normal};
      int number = 9;
      write_joint_chapter_allowable(g, d, number, dir.path());
      const auto c = report::read_chapter_file(dir.path() / "ZEPH6000.PDT").value();
      const auto f = forms(c, k.form);
      ASSERT_EQ(f.size(), 1u) << k.what;
      const auto m = static_cast<std::size_t>(k.mark);
      EXPECT_EQ(f[0][m], past ? "＞ " : "≦ ") << k.what << " " << past;
      EXPECT_EQ(f[0][m + 1], past ? "OUT" : "OK ") << k.what << " " << past;
    }
  }
}

TEST(JointAllowable, ACaseOfKindOneIsLabelledSeismic) {
  FigureFolder dir;
  gaibu g;
  g.case_count = 1;
  g.pile_count = 1;
  osnk_allowable d;
  kfk only;
  // The case stands first in the list but carries number 1, so the label must follow the stored
  // case number and not the position.
  only.case_number = 1;
  only.piles = {allowable_row(1, 0.6, 0)};
  d.cases = {only};
  int number = 3;
  write_joint_chapter_allowable(g, d, number, dir.path());
  const auto c = report::read_chapter_file(dir.path() / "ZEPH6000.PDT").value();
  bool labelled = false;
  // The incoming number 3 makes this chapter 4, hence "4-2.". The heading form is also used for
  // other sections, so the loop looks for one match among its placements.
  for (const auto& f : forms(c, "QV_KFK01.PFM")) labelled = labelled || f[0] == "4-2. 地震時";
  EXPECT_TRUE(labelled);
}

}  // namespace
}  // namespace krq::pile_reaction_report
