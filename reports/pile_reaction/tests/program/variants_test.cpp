// MOLVIT after the real engines on variants of the sample project made through the project
// data: the chapter files of each pile method and mode, the directive lines worked out from
// the counts of ZEPHAL.SIK, field values equal to the values of ZEPHAL.SIK, the report check,
// and the chapter numbers handed on in PRT_NO.DAT.
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include "../common/chain.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/pile_reaction_report/job.hpp"
#include "krq/pile_reaction_report/records.hpp"
#include "krq/report/format.hpp"

namespace krq::pile_reaction_report {
namespace {

using namespace test;

// ZEPHAL.SIK as the test reads it on its own: its data lines, each split at blanks, with
// the caption each stands under.
struct RawSik {
  // One data line of the file, caption lines excluded. A blank line counts too, with no tokens, so
  // a position in the list is a count of data lines and not of lines in the file.
  struct Line {
    int caption = -1;  // index of the caption line it stands under
    std::vector<std::string> tokens;
  };
  std::vector<std::string> captions;
  std::vector<Line> lines;
  explicit RawSik(const std::string& cp932) {
    // Converted first, because the captions the tests ask for are compared byte by byte with this
    // text and must be in the same encoding.
    const std::string text = platform::to_utf8(cp932);
    std::size_t start = 0;
    while (start < text.size()) {
      std::size_t end = text.find('\n', start);
      if (end == std::string::npos) end = text.size();
      std::string l = text.substr(start, end - start);
      // Without this a stored caption would keep the carriage return at its end.
      if (!l.empty() && l.back() == '\r') l.pop_back();
      start = end + 1;
      if (!l.empty() && l[0] == '$') {
        captions.push_back(l);
        continue;
      }
      // The line belongs to the nearest caption above it. When several captions follow each other,
      // the last one owns the data and the ones before it own none; before the first caption the
      // index is -1.
      Line line{static_cast<int>(captions.size()) - 1, {}};
      std::istringstream in(l);
      std::string t;
      while (in >> t) line.tokens.push_back(t);
      lines.push_back(line);
    }
  }
  // The data lines under the k-th (0-based) caption that begins with the text.
  std::vector<std::vector<std::string>> under(const std::string& caption, int k = 0) const {
    int index = -1;
    for (int i = 0, seen = 0; i < static_cast<int>(captions.size()); ++i) {
      // The count goes up only on captions that match, since the right side of && is skipped for
      // the others. With k = 1 the first match compares 0 with 1 and moves on, and the second
      // compares 1 with 1 and is taken.
      if (captions[static_cast<std::size_t>(i)].rfind(caption, 0) == 0 && seen++ == k) {
        index = i;
        break;
      }
    }
    std::vector<std::vector<std::string>> out;
    for (const Line& l : lines) {
      if (l.caption == index) out.push_back(l.tokens);
    }
    return out;
  }
  // The data lines under every caption that begins with the text.
  std::vector<std::vector<std::string>> all_under(const std::string& caption) const {
    // Pools the lines in file order, so a section whose caption is repeated can be indexed as one
    // table.
    std::vector<std::vector<std::string>> out;
    for (const Line& l : lines) {
      if (l.caption >= 0 && captions[static_cast<std::size_t>(l.caption)].rfind(caption, 0) == 0) {
        out.push_back(l.tokens);
      }
    }
    return out;
  }
};

// Formats a number with the field's own format, so that width and leading blanks are compared as
// well as digits: 116 under %8.3lf gives " 116.000". The format may be any for a double, not just
// one with three decimals.
std::string f3(const char* fmt, double v) { return platform::c_format(fmt, v); }

// One parameter set of the Molvit test: a change to the sample project and the two switch values
// that vary between runs.
struct Variant {
  // Also the name of the working folder, the key into variant_headers and the suffix of the test
  // name, so it must be unique, present in that map and made of letters, digits and underscores.
  const char* name;
  std::function<void(core::ProjectData&)> change;
  // The test takes exactly "USR" as user mode; "Usr" and "XXX" both stand for its absence.
  const char* mode = "USR";
  // Above 0, the embedment chapters must also hold one section-change form for each pile row; at 0
  // they must hold none.
  double section_change = 0.0;
};

// Changes the first pile row only, giving it a second wall thickness 3 above the first. The
// connected flag in ZEPHAL.SIK then becomes 1, while the other rows keep their undivided section.
void with_joined_welded_pile(core::ProjectData& d) {
  auto& p = d.piles;
  p.pileThickness2[0] = p.pileThickness1[0] + 3;
  p.pileThicknessChange[0] = 8.0;
  p.jointReduction = 1;
  p.jointReductionRate = 80;
}

// The bearing inputs of inner-excavation and embedded piles, for every tip treatment.
std::function<void(core::ProjectData&)> installed(int installation, int tip, int method = 1) {
  // Captures by value, because the returned function runs long after the parameters of this call
  // are gone.
  return [=](core::ProjectData& d) {
    auto& p = d.piles;
    p.installation = installation;
    p.boredTipMethod = tip;
    p.method = method;
    for (int i = 0; i < p.pipeCount; ++i) {
      p.bearingA[i] = 3.0;
      p.bearingEta[i] = 0.8;
      // Fills only indexes 2 to 5 of bearingN; the first two keep what the sample project has.
      for (int k = 2; k < 6; ++k) p.bearingN[k][i] = 40.0;
      p.bearingQu[0][i] = 1200.0;
    }
  };
}

// The method numbers set here are those of the project data, and ZEPHAL.SIK numbers the methods
// differently: 1 here becomes pile method 2 there, 2 becomes 3, and 3 becomes 1. Compare
// finite_piles, which sets 3, with its header line "1 2 0 1 1 0 1". The checks below use the
// numbering of ZEPHAL.SIK.
const Variant variants[] = {
    {"base", nullptr},
    {"finite_piles", [](core::ProjectData& d) { d.piles.method = 3; }},
    {"semi_infinite_piles", [](core::ProjectData& d) { d.piles.method = 2; }},
    {"finite_piles_no_user_mode", [](core::ProjectData& d) { d.piles.method = 3; }, "XXX"},
    {"semi_infinite_no_user_mode", [](core::ProjectData& d) { d.piles.method = 2; }, "XXX", 0.5},
    {"design_standard_no_user_mode", nullptr, "Usr"},
    {"one_case", [](core::ProjectData& d) { d.basic.caseSelection = 1; }},
    {"one_case_finite", [](core::ProjectData& d) {
       d.basic.caseSelection = 1;
       d.piles.method = 3;
     }},
    {"no_corrosion", [](core::ProjectData& d) { d.piles.corrosionRate[2] = 0; }},
    {"joined_welded_semi_infinite", [](core::ProjectData& d) {
       with_joined_welded_pile(d);
       d.piles.method = 2;
     }},
    {"joined_welded_finite_no_corrosion", [](core::ProjectData& d) {
       with_joined_welded_pile(d);
       d.piles.method = 3;
       d.piles.corrosionRate[2] = 0;
     }, "XXX", 0.5},
    {"section_change_half", nullptr, "USR", 0.5},
    {"limit_state_joint", [](core::ProjectData& d) { d.basic.jointDesignMethod = 2; }},
    {"limit_state_joint_finite_one_case", [](core::ProjectData& d) {
       d.basic.jointDesignMethod = 2;
       d.basic.caseSelection = 1;
       d.piles.method = 3;
     }},
    {"inner_excavation_tip_1", installed(2, 1)},
    {"inner_excavation_tip_2", installed(2, 2, 2)},
    {"inner_excavation_tip_4", installed(2, 4)},
    {"inner_excavation_tip_5_finite", installed(2, 5, 3)},
    {"inner_excavation_tip_6", installed(2, 6)},
    {"embedded", installed(3, 1)},
};

// What each variant makes of the header: pile method, cases, joined piles, corrosion flag,
// installation, tip treatment, joint method.
const std::map<std::string, std::string> variant_headers = {
    {"base", "2 2 0 1 1 0 1"},
    {"finite_piles", "1 2 0 1 1 0 1"},
    {"semi_infinite_piles", "3 2 0 1 1 0 1"},
    {"finite_piles_no_user_mode", "1 2 0 1 1 0 1"},
    {"semi_infinite_no_user_mode", "3 2 0 1 1 0 1"},
    {"design_standard_no_user_mode", "2 2 0 1 1 0 1"},
    {"one_case", "2 1 0 1 1 0 1"},
    {"one_case_finite", "1 1 0 1 1 0 1"},
    {"no_corrosion", "2 2 0 2 1 0 1"},
    {"joined_welded_semi_infinite", "3 2 1 1 1 0 1"},
    {"joined_welded_finite_no_corrosion", "1 2 1 2 1 0 1"},
    {"section_change_half", "2 2 0 1 1 0 1"},
    {"limit_state_joint", "2 2 0 1 1 0 2"},
    {"limit_state_joint_finite_one_case", "1 1 0 1 1 0 2"},
    {"inner_excavation_tip_1", "2 2 0 1 2 1 1"},
    {"inner_excavation_tip_2", "3 2 0 1 2 2 1"},
    {"inner_excavation_tip_4", "2 2 0 1 2 4 1"},
    {"inner_excavation_tip_5_finite", "1 2 0 1 2 5 1"},
    {"inner_excavation_tip_6", "2 2 0 1 2 6 1"},
    {"embedded", "2 2 0 1 3 0 1"},
};

// Holds no shared state: each variant runs the whole engine chain in a folder of its own, so the
// variants can run alone or in any order.
class Molvit : public ::testing::TestWithParam<Variant> {};

// The directive lines of ZEPH0000.PDT from the header and counts.
std::vector<std::string> pile_condition_directives(const gaibu& g, const section_tables& t,
                                                   const std::vector<failure_angle_table>& angles, bool usr) {
  std::vector<std::string> d;
  const int n = g.pile_count;
  // Adds a "$R" line, which stands directly before the forms of the block it counts.
  auto R = [&](int k) { d.push_back("$R  " + std::to_string(k)); };
  d.push_back("$1  KUI_MDS.PFM");
  // Pile method 2 with corrosion gives 6 + 6 = 12, and method 1 without it gives 12 as well; the 6
  // extra go with the KU_FSK form added below.
  R((g.pile_method == 1 ? 12 : g.pile_method == 2 ? 6 : 10) + (g.corrosion_flag == 1 ? 6 : 0));
  d.push_back("$0  KU_JKN" + std::to_string(g.pile_method) + ".PFM");
  if (g.corrosion_flag == 1) d.push_back("$0  KU_FSK.PFM");
  for (std::size_t c = 0; c < angles.size(); ++c) {
    // The heading form AV_ZITA.PFM comes only before the first case, hence the 2 extra there. With
    // 3 rows in each case the counts are 4 * 3 + 7 + 2 = 21 and then 19.
    R(4 * static_cast<int>(angles[c].rows.size()) + 7 + (c == 0 ? 2 : 0));
    if (c == 0) d.push_back("$0  AV_ZITA.PFM");
    d.push_back("$0  AV_ZITA1.PFM");
    for (std::size_t r = 0; r < angles[c].rows.size(); ++r) d.push_back("$0  AV_ZITA2.PFM");
    d.push_back("$0  AV_ZITA3.PFM");
  }
  // With corrosion the section table is printed twice, first with the nominal values and then with
  // the corroded ones.
  const int runs = g.corrosion_flag == 1 ? 2 : 1;
  // The heading form comes once for both runs, so the count for two runs is 2 less than twice the
  // count for one. With n = 5 it is 34 against 18.
  R(runs == 2 ? 4 * n + 14 : 2 * n + 8);
  d.push_back("$0  KU_DMN.PFM");
  for (int r = 0; r < runs; ++r) {
    d.push_back("$0  KU_DMN1.PFM");
    for (int p = 0; p < n; ++p) d.push_back("$0  KU_DMN2.PFM");
    d.push_back("$0  KU_DMN3.PFM");
  }
  if (g.connected_flag == 1) {
    // Counted for all n pile rows, although the loop below writes a row form only for those whose
    // section changes.
    R(runs == 2 ? 4 * n + 14 : 2 * n + 8);
    d.push_back("$0  KU_RDMN.PFM");
    for (int r = 0; r < runs; ++r) {
      d.push_back("$0  KU_RDMN1.PFM");
      for (const auto& row : (r == 0 ? t.connected_nominal : t.connected_corroded).rows) {
        if (row.changed == 1) d.push_back("$0  KU_RDMN2.PFM");
      }
      d.push_back("$0  KU_RDMN3.PFM");
    }
  }
  const bool one = g.case_count == 1;
  // One case and two cases use different forms for the constants table, and the heights differ by
  // one: n = 4 gives 33 or 34.
  R(2 * n + (one ? 25 : 26));
  d.push_back("$0  KU_STEI.PFM");
  d.push_back("$0                  KUITEI.PZK");
  d.push_back(one ? "$0  KU_STEI5.PFM" : "$0  KU_STEI1.PFM");
  for (int p = 0; p < n; ++p) d.push_back(one ? "$0  KU_STEI6.PFM" : "$0  KU_STEI2.PFM");
  d.push_back(one ? "$0  KU_STEI7.PFM" : "$0  KU_STEI3.PFM");
  // Pile method 2 has these pages in either mode, the other two methods only in user mode. The
  // test uses the same condition for the eccentricity chapter.
  if (g.pile_method == 2 || usr) {
    R(2 * n + 10);
    d.push_back("$0  KU_JUSN.PFM");
    for (int p = 0; p < n; ++p) d.push_back("$0  KU_X.PFM");
  }
  // Figures are numbered from 0, so two cases name KU_ZIT00.PZK and KU_ZIT01.PZK, while the
  // chapter files of the same cases are numbered from 1.
  for (int c = 0; c < g.case_count; ++c) d.push_back(platform::c_format("$1                  KU_ZIT%02d.PZK", c));
  return d;
}

// Keeps only the "$R" lines, for chapters whose table sizes are checked without fixing each form
// in between.
std::vector<std::string> r_counts(const std::vector<std::string>& directives) {
  std::vector<std::string> out;
  for (const auto& l : directives) {
    if (l.rfind("$R", 0) == 0) out.push_back(l);
  }
  return out;
}

// Runs the real chain up to MOLVIT, then compares the chapters with ZEPHAL.SIK. The counts and
// switches come through the report's own readers, the expected field values mostly through RawSik,
// so that a reader taking the wrong column shows up as a difference.
TEST_P(Molvit, WritesTheChaptersOfItsTableFromTheRealEngines) {
  const Variant& v = GetParam();
  ChainFolder folder(v.name);
  std::string message;
  ASSERT_TRUE(folder.write_inputs(v.change, message)) << message;
  folder.write("T_PROGSW.DAT", switches(v.mode, 3.0, v.section_change));
  ASSERT_EQ(folder.run_before_molvit(), "");
  // Taken before MOLVIT runs, to show afterwards that the file is unchanged and to work out the
  // expected chapter numbers.
  const std::string prt_no = folder.bytes("PRT_NO.DAT");
  const int before = std::atoi(prt_no.c_str());
  // Text that is not a number makes atoi return 0 and ends the test here, before any expected
  // title is built from it.
  ASSERT_GT(before, 4);
  ASSERT_EQ(folder.run("MOLVIT"), 0) << folder.stderr_text();
  EXPECT_EQ(folder.bytes("PRT_NO.DAT"), prt_no) << "PRT_NO.DAT is only read";

  const std::string sik_bytes = folder.bytes("ZEPHAL.SIK");
  SikFile f(sik_bytes);
  // The reads below go through one SikFile in the order of its sections. The header must come
  // first, because its case and pile counts say how much the later reads take.
  const gaibu g = read_gaibu(f);
  const section_tables t = read_section_tables(f, g);
  std::vector<failure_angle_table> angles;
  for (int c = 0; c < g.case_count; ++c) angles.push_back(read_failure_angles(f));
  const pile_constants pc = read_pile_constants(f, g.pile_count);
  const RawSik raw(sik_bytes);
  // Shows that the change to the project really reached the engines; otherwise a variant could
  // pass while only repeating the sample.
  EXPECT_EQ(platform::c_format("%d %d %d %d %d %d %d", g.pile_method, g.case_count, g.connected_flag,
                               g.corrosion_flag, g.installation, g.nkbr_sri, g.joint_method),
            variant_headers.at(v.name));
  const bool usr = std::string(v.mode) == "USR";
  const int n = g.pile_count;

  // The files of the driver's table, and no others.
  std::vector<std::string> expected = {"ZEPH0000.PDT"};
  // The names are compared as an ordered list, so they are added in ascending order. Case c = 0
  // with code 2 gives ZEPH1002.PDT.
  for (int c = 0; c < g.case_count; ++c) {
    for (int code : case_file_codes(g.pile_method, usr)) {
      expected.push_back(platform::c_format("ZEPH%d%03d.PDT", c + 1, code));
    }
  }
  expected.push_back("ZEPH3000.PDT");
  // Every installation method of the engine has bearing pages; no variant has a settling
  // layer, so no negative-friction chapter; the limit-state joint chapter only with a check.
  expected.push_back("ZEPH4000.PDT");
  bool joint_chapter = g.joint_method == 1;
  if (!joint_chapter) {
    // For the other joint method the chapter depends on the switches in the data line after the
    // first 1 + n lines of this section; a single "1" among them is enough.
    const auto osnk = raw.under("$osnk.h");
    for (const auto& sw : osnk.at(static_cast<std::size_t>(1 + n))) joint_chapter = joint_chapter || sw == "1";
  }
  if (joint_chapter) expected.push_back("ZEPH6000.PDT");
  std::vector<std::string> chapters;
  for (const auto& name : folder.files("ZEPH")) {
    // The prefix also matches ZEPHAL.SIK, which is input and not a chapter.
    if (name.size() > 4 && name.substr(name.size() - 4) == ".PDT") chapters.push_back(name);
  }
  EXPECT_EQ(chapters, expected);

  // The chapter numbers: on from the revetment report's last one.
  const auto cond = report::read_chapter_file(folder.dir() / "ZEPH0000.PDT").value();
  EXPECT_EQ(cond.title, "杭条件");
  // If the last number handed on is 5, field 99 reads "6." and field 98 "6-1." before their
  // titles. The stress chapter below then takes 7.
  EXPECT_EQ(forms(cond, "KUI_MDS.PFM").at(0)[99], std::to_string(before + 1) + ".杭反力の算定");
  EXPECT_EQ(forms(cond, "KUI_MDS.PFM").at(0)[98], std::to_string(before + 1) + "-1.杭の諸元");
  const auto stress = report::read_chapter_file(folder.dir() / "ZEPH3000.PDT").value();
  EXPECT_EQ(forms(stress, "QV_KORK0.PFM").at(0)[99], std::to_string(before + 2) + ".杭応力の算定");

  // ZEPH0000.PDT line by line of its directives.
  EXPECT_EQ(directives(folder.bytes("ZEPH0000.PDT")), pile_condition_directives(g, t, angles, usr));

  // Pile constants and section properties as ZEPHAL.SIK holds them.
  const auto consts = raw.under("$ 杭の諸定数");
  ASSERT_EQ(static_cast<int>(consts.size()), n + 1);
  // The row form depends on the number of cases; with one case field 2 is not compared, since
  // there is no second value to show.
  const auto stei = forms(cond, g.case_count == 1 ? "KU_STEI6.PFM" : "KU_STEI2.PFM");
  ASSERT_EQ(static_cast<int>(stei.size()), n);
  for (int p = 0; p < n; ++p) {
    const auto& l = consts[static_cast<std::size_t>(p)];
    EXPECT_EQ(stei[p][0], "P" + std::to_string(p + 1));
    EXPECT_EQ(stei[p][1], f3("%8.3lf", num(l[1])));
    if (g.case_count == 2) {
      EXPECT_EQ(stei[p][2], f3("%8.3lf", num(l[2])));
    }
    // Only pile method 1 prints this column; the other methods must show the dashes, whatever
    // ZEPHAL.SIK holds there.
    EXPECT_EQ(stei[p][3], g.pile_method == 1 ? f3("%8.3lf", num(l[0])) : "────");
    EXPECT_EQ(stei[p][6], f3("%8.3lf", num(l[6])));
  }
  const auto dmn = forms(cond, "KU_DMN2.PFM");
  // Gathered over every caption with this text, so that index p is the pile row whether the rows
  // share a caption or each has its own.
  const auto before_corrosion = raw.all_under("$ 杭の断面性能[腐食前]");
  ASSERT_EQ(static_cast<int>(before_corrosion.size()), n);
  for (int p = 0; p < n; ++p) {
    EXPECT_EQ(dmn[p][1], f3("%8.1lf", num(before_corrosion[p][1])));
    EXPECT_EQ(dmn[p][4], f3("%10.0lf", num(before_corrosion[p][4])));
    // The leading blanks are part of the field. Code 1 gives SKK400, and any other code is
    // expected as SKK490.
    EXPECT_EQ(dmn[p][6], before_corrosion[p][6] == "1" ? "  SKK400" : "  SKK490");
  }
  // Young's modulus as the engine used it, where the calculation conditions print it.
  EXPECT_EQ(forms(cond, "KU_JKN" + std::to_string(g.pile_method) + ".PFM").at(0)[3],
            f3("%6.1lf", num(raw.under("$     gaibu.h")[2][0])));

  // Per case: the eccentricity, and the "$R" counts of the tables from their row counts.
  for (int c = 0; c < g.case_count; ++c) {
    // The section holds n pile rows and then one line for the whole group, which is why the group
    // values are read at index n.
    const auto ka = raw.under("$ka_case.h", c);
    ASSERT_EQ(static_cast<int>(ka.size()), n + 1);
    if (g.pile_method == 2 || usr) {
      const auto ecc = report::read_chapter_file(folder.dir() / platform::c_format("ZEPH%d000.PDT", c + 1)).value();
      const auto ghen = forms(ecc, "KU_GHEN.PFM").at(0);
      const auto& grp = ka[static_cast<std::size_t>(n)];
      // Field numbers run one behind the columns: columns 1, 3 and 7 of the group line appear in
      // fields 0, 2 and 6.
      EXPECT_EQ(ghen[0], f3("%10.3lf", num(grp[1])));
      EXPECT_EQ(ghen[2], f3("%8.3lf", num(grp[3])));
      EXPECT_EQ(ghen[6], f3("%10.3lf", num(grp[7])));
      // Section 1 of the chapter is the pile data, so the cases start at 2: with 5 handed on, they
      // are 6-2 and 6-3.
      EXPECT_EQ(forms(ecc, "JYOJSN.PFM").at(0)[99],
                platform::c_format("%d-%d.%s", before + 1, c + 2, c == 0 ? "常  時" : "地震時"));
    }
  }
  if (g.pile_method != 2) {
    for (int c = 0; c < g.case_count; ++c) {
      // The moment tables: one block per pile row; KU_YMS5 field 06 is half the governing
      // maximum rounded to 3 decimals by the header's rule.
      frame::set_rounding_mode(g.rounding_rule);
      const auto mom = report::read_chapter_file(folder.dir() / platform::c_format("ZEPH%d010.PDT", c + 1)).value();
      const auto yms5 = forms(mom, "KU_YMS5.PFM");
      // The blocks of all pile rows of a case stand one after another under one caption. Each
      // takes its own row count plus 4 lines, and at marks where the current one begins.
      const auto blocks = raw.under("$最大モーメントと", c);
      ASSERT_EQ(static_cast<int>(yms5.size()), n);
      std::size_t at = 0;
      for (int p = 0; p < n; ++p) {
        const int rows = std::stoi(blocks[at][1]);
        // The governing maximum is the last line of the block. With 2 rows the block has 6 lines,
        // this one is at + 5, and the next block begins at + 6.
        const auto& last = blocks[at + static_cast<std::size_t>(rows) + 3];
        EXPECT_EQ(yms5[p][5], f3("%10.3lf", num(last[2])));
        EXPECT_EQ(yms5[p][6], f3("%10.3lf", frame::round_decimal(num(last[2]) * 0.5, 3)));
        at += static_cast<std::size_t>(rows) + 4;
      }
      // After the loop at is the sum of all rows plus 4 for each pile row, so this asks for one
      // KU_YMS2 form for each row of each block.
      EXPECT_EQ(forms(mom, "KU_YMS2.PFM").size() + 4 * static_cast<std::size_t>(n), at);
      // The spring table: 2n + 6 (finite piles) or 2n + 8, after the element or mean-beta
      // tables of 2r + 6 or 3r + 10.
      const auto springs = directives(folder.bytes(platform::c_format("ZEPH%d001.PDT", c + 1)));
      std::vector<std::string> want;
      for (int p = 0; p < n; ++p) {
        if (g.pile_method == 1) {
          const auto el = raw.under("$第 " + std::to_string(p) + " 列の杭", c);
          // One of the lines under the caption is not a table row. With 11 lines r is 10 and the
          // count is 2 * 10 + 6 = 26.
          want.push_back("$R  " + std::to_string(2 * (static_cast<int>(el.size()) - 1) + 6));
        } else {
          // This caption is the same for every pile row and case, so its position tells them
          // apart. With n = 4, the first pile row of the second case is match 4, counted from 0.
          const auto mb = raw.under("$ 平均のβ", c * n + p);
          // Here two lines are not table rows: 5 lines leave r = 3 and the count 3 * 3 + 10 = 19.
          want.push_back("$R  " + std::to_string(3 * (static_cast<int>(mb.size()) - 2) + 10));
        }
      }
      // The spring table closes the chapter, so its count must be the last one; with n = 4 it is
      // 14 or 16.
      want.push_back("$R  " + std::to_string(2 * n + (g.pile_method == 1 ? 6 : 8)));
      EXPECT_EQ(r_counts(springs), want);
      // The first page by the user mode.
      EXPECT_EQ(springs.at(0), usr ? (g.pile_method == 1 ? "$1  KU_BANE.PFM" : "$1  KU_BETA.PFM     KU_BETA.PZK")
                                   : "$1  JYOJSN.PFM");
    }
  } else {
    for (int c = 0; c < g.case_count; ++c) {
      const auto forces = report::read_chapter_file(folder.dir() / platform::c_format("ZEPH%d002.PDT", c + 1)).value();
      const auto vi = raw.under("$kjn_vi.h", c);
      double sum = 0;
      // Starts at 1 because the first line of the section is not a pile row. The sum of column 2
      // must equal the total printed in the closing form, and each pile row must have one KU_VI2
      // form.
      for (std::size_t r = 1; r < vi.size(); ++r) sum += num(vi[r][2]);
      EXPECT_EQ(forms(forces, "KU_VI3.PFM").at(0)[1], f3("%8.3lf", sum));
      EXPECT_EQ(forms(forces, "KU_VI2.PFM").size(), vi.size() - 1);
    }
  }
  // The embedment and section-change pages: "$R" 3r + 16 each, section-change pages only
  // with a factor above 0.
  for (int c = 0; c < g.case_count; ++c) {
    // The embedment pages are in a different chapter file for pile method 2: for the first case
    // ZEPH1003.PDT, otherwise ZEPH1011.PDT.
    const int code = g.pile_method == 2 ? 3 : 11;
    const auto chapter = report::read_chapter_file(folder.dir() / platform::c_format("ZEPH%d%03d.PDT", c + 1, code)).value();
    EXPECT_EQ(forms(chapter, "KU_NEI4.PFM").size(), static_cast<std::size_t>(n));
    EXPECT_EQ(forms(chapter, "KU_TUGI.PFM").size(), v.section_change > 0 ? static_cast<std::size_t>(n) : 0u);
    const auto nei1 = forms(chapter, "KU_NEI1.PFM");
    ASSERT_FALSE(nei1.empty());
    EXPECT_EQ(nei1[0][98], "  1");
  }

  // Stresses: a page per pile row (and per joined lower part), fields from ZEPHAL.SIK.
  const auto pages = forms(stress, g.case_count == 1 ? "QV_KORKJ.PFM" : "QV_KORK1.PFM");
  int lower_parts = 0;
  // Each joined pile row adds a page for its lower part, so 4 rows with one of them joined make 5
  // pages.
  for (const auto& r : t.connected_nominal.rows) lower_parts += r.changed == 1 ? 1 : 0;
  ASSERT_EQ(static_cast<int>(pages.size()), n + lower_parts);
  const auto stress_lines = raw.under("$ 杭の応力を求める");
  // Each part has 11 lines: one leading line and five for each of two cases, which puts the first
  // line of case 2 at index 6. Once any pile is joined every pile row has two parts here, so 3
  // rows give 66 lines, even though pages are printed only for the lower parts that exist.
  const std::size_t per_pile = (g.connected_flag == 1 ? 2 : 1) * 11;
  ASSERT_EQ(stress_lines.size(), per_pile * static_cast<std::size_t>(n));
  const auto& first = stress_lines[1];  // pile 1, case 1, line 1
  EXPECT_EQ(pages[0][1], f3("%10.3f", num(first[1])));
  EXPECT_EQ(pages[0][7], f3("%10.0f", num(first[7])));
  EXPECT_EQ(pages[0][99], platform::c_format("%d-1.第 1列目", before + 2));
  if (g.case_count == 2) {
    EXPECT_EQ(pages[0][17], f3("%10.3f", num(stress_lines[6][1])));
  }

  // Every chapter passes the report check but for the figures still to be drawn.
  for (const auto& finding : check_findings(folder.dir())) ADD_FAILURE() << report::to_string(finding);

  // Every form written has its shipped template, with a place for every field written into it.
  std::map<std::string, std::set<int>> written;
  for (const auto& name : expected) {
    const auto rec = report::read_chapter_file(folder.dir() / name).value();
    std::string form;
    for (const auto& e : rec.entries) {
      if (e.kind == report::ChapterEntry::Kind::directive) {
        // Makes this form the current one and enters it in the map even if no field follows, so
        // its template is still looked for. A directive without a form leaves the current form as
        // it was.
        if (!e.form.empty()) written[form = e.form];
      } else if (!form.empty()) {
        written[form].insert(e.number);
      }
    }
  }
  for (const auto& [form, fields] : written) {
    const auto tpl = report::read_generated_form_file(fs::path(KRQ_SOURCE_DIR) / "data" / "forms" / form);
    ASSERT_TRUE(tpl.has_value()) << form;
    for (const auto& finding : tpl->findings) ADD_FAILURE() << report::to_string(finding);
    std::set<int> marks;
    for (const auto& l : tpl->lines) {
      // Looks for marks of the shape {07}, with exactly two digits. Writing the bound as i + 3
      // keeps lines shorter than four bytes from wrapping around, and the casts are needed because
      // isdigit is undefined for negative char values, which bytes outside ASCII can give.
      for (std::size_t i = 0; i + 3 < l.size(); ++i) {
        if (l[i] == '{' && l[i + 3] == '}' && std::isdigit(static_cast<unsigned char>(l[i + 1])) &&
            std::isdigit(static_cast<unsigned char>(l[i + 2]))) {
          marks.insert((l[i + 1] - '0') * 10 + (l[i + 2] - '0'));
        }
      }
    }
    for (int field : fields) EXPECT_TRUE(marks.count(field)) << form << " has no place for field " << field;
  }

  // Caption lines inserted anywhere in ZEPHAL.SIK change no chapter.
  TempDir again;
  // The copied PRT_NO.DAT is the one MOLVIT left unchanged, so both runs number their chapters
  // alike and can be compared byte by byte.
  for (const char* name : {"T_PROGSW.DAT", "PRT_NO.DAT", "CAL_DATA.INF"}) again.write(name, folder.bytes(name));
  std::string commented;
  std::size_t start = 0;
  for (int line = 0; start < sik_bytes.size(); ++line) {
    std::size_t end = sik_bytes.find('\n', start);
    end = end == std::string::npos ? sik_bytes.size() : end + 1;
    // Inserted before the third line and then before every fifth. The numbers in the text would
    // pass for data, so only the leading "$" keeps them out.
    if (line % 5 == 2) commented += "$ 1 2 3\r\n";
    commented += sik_bytes.substr(start, end - start);
    start = end;
  }
  again.write("ZEPHAL.SIK", commented + "$\r\n");
  frame::BoxRecorder boxes;
  ASSERT_EQ(run_pile_reaction_report(again.path()), 0);
  for (const auto& name : expected) EXPECT_EQ(again.bytes(name), folder.bytes(name)) << name;
}

INSTANTIATE_TEST_SUITE_P(Variants, Molvit, ::testing::ValuesIn(variants),
                         [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace krq::pile_reaction_report

namespace krq::pile_reaction_report {
namespace {

using namespace test;

// Four pile rows at 1.5, 5.5, 11.5 and 15.5 m under the design-standard method: their mean is
// 8.5 m and Σ(x − x̄)² = 7² + 3² + 3² + 7² = 116 m², whatever the origin of the positions.
TEST(MolvitDesignStandard, VerticalForcesSumTheSquaredOffsetsOfThePileRows) {
  ChainFolder folder("offsets");
  std::string message;
  ASSERT_TRUE(folder.write_inputs(
                  [](core::ProjectData& d) {
                    auto& p = d.piles;
                    p.method = 1;
                    // Read before the count is overwritten: it is the last row the sample defines,
                    // and the rows added after it are copied from it.
                    const int from = p.pipeCount - 1;
                    p.pipeCount = 4;
                    // Each row's distance is from the row before it.
                    const double x[] = {1.5, 4.0, 6.0, 4.0};
                    // These add up to positions 1.5, 5.5, 11.5 and 15.5.
                    for (int i = 0; i < 4; ++i) {
                      // Rows the sample already has keep their own pile data; only distance and
                      // batter are set for all four.
                      if (i > from) {
                        p.pileLength[i] = p.pileLength[from];
                        p.pileDiameter[i] = p.pileDiameter[from];
                        p.pileThickness1[i] = p.pileThickness1[from];
                        p.pileThickness2[i] = p.pileThickness2[from];
                        p.embedLength[i] = p.embedLength[from];
                        p.pushEffectiveDepth[i] = p.pushEffectiveDepth[from];
                        p.pullEffectiveDepth[i] = p.pullEffectiveDepth[from];
                        p.pw[i] = p.pw[from];
                        p.pw2[i] = p.pw2[from];
                        for (auto& n : p.bearingN) n[i] = n[from];
                      }
                      p.pileDistance[i] = x[i];
                      p.pileBatter[i] = 0;
                    }
                  },
                  message))
      << message;
  ASSERT_EQ(folder.run_before_molvit(), "");
  ASSERT_EQ(folder.run("MOLVIT"), 0) << folder.stderr_text();
  for (int c = 1; c <= 2; ++c) {
    const auto forces = report::read_chapter_file(folder.dir() / platform::c_format("ZEPH%d002.PDT", c)).value();
    const auto close = forms(forces, "KU_VI3.PFM");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0][0], "   4");
    // 49 + 9 + 9 + 49, in a field eight characters wide. Adding up offsets from any point other
    // than the mean would give a larger sum.
    EXPECT_EQ(close[0][1], " 116.000");
  }
}

}  // namespace
}  // namespace krq::pile_reaction_report

namespace krq::pile_reaction_report {
namespace {

using namespace test;

// The viewer's PDF of the pile chapters, for an engineer to look at: every page lays out,
// with every figure the chapters name.
void expect_pdf(const char* name, const std::function<void(core::ProjectData&)>& change) {
  // A skip or a failed ASSERT leaves only this function, not the test that called it. The tests
  // below therefore do nothing after the call.
  const fs::path viewer = fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV";
  if (!fs::exists(viewer)) GTEST_SKIP() << "the viewer is not part of this build";
  ChainFolder folder(name);
  std::string message;
  ASSERT_TRUE(folder.write_inputs(change, message)) << message;
  folder.write("T_PROGSW.DAT", switches("USR", 3.0, 0.5));
  ASSERT_EQ(folder.run_before_molvit(), "");
  ASSERT_EQ(folder.run("MOLVIT"), 0) << folder.stderr_text();
  // The viewer gets a folder with only the chapters and figures, so anything it needs beyond these
  // shows up as missing.
  const fs::path dir = folder.dir() / "pdf";
  fs::create_directories(dir);
  for (const auto& f : folder.files("ZEPH")) {
    if (fs::path(f).extension() == ".PDT") fs::copy_file(folder.dir() / f, dir / f);
  }
  for (const auto& e : fs::directory_iterator(folder.dir())) {
    if (e.path().extension() == ".PZK") fs::copy_file(e.path(), dir / e.path().filename());
  }
  const fs::path shots = fs::path(KRQ_BUILD_DIR) / "screenshots";
  fs::create_directories(shots);
  const fs::path pdf = shots / (std::string("molvit_") + name + ".pdf");
  // The screenshots folder outlives a run. Without this a PDF left by an earlier run would satisfy
  // the exists check below.
  fs::remove(pdf);
  platform::ProcessOptions o;
  o.working_dir = dir;
  o.null_stdin = true;
  o.stderr_file = dir / "stderr.txt";
  // Lets the Qt viewer run on a machine without a display.
  o.extra_env["QT_QPA_PLATFORM"] = "offscreen";
  const int code = platform::run_and_wait(viewer, {"--pdf", pdf.string(), dir.string()}, o).exit_code;
  const std::string err = platform::read_bytes(dir / "stderr.txt").value_or("");
  EXPECT_TRUE(fs::exists(pdf)) << err;
  // Every figure the pile chapters name is drawn: nothing is missing.
  EXPECT_EQ(code, 0) << err;
  // Looks for the viewer's message that a file does not exist, so the names of missing figures
  // appear in the failure text.
  EXPECT_EQ(err.find("ファイルがありません"), std::string::npos) << err;
}

TEST(MolvitPdf, DesignStandardMethod) { expect_pdf("design_standard", nullptr); }

TEST(MolvitPdf, FinitePilesWithAJoinedPile) {
  expect_pdf("finite_piles", [](core::ProjectData& d) {
    // Method 3 in the project data is the finite-pile method, which ZEPHAL.SIK holds as pile
    // method 1.
    d.piles.method = 3;
    d.piles.pileThickness2[0] = d.piles.pileThickness1[0] + 3;
    d.piles.pileThicknessChange[0] = 8.0;
  });
}

}  // namespace
}  // namespace krq::pile_reaction_report
