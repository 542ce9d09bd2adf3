// The text groups for variants of the sample project: each written to CAL_FILE.DAT by the
// desktop program's writer and read back by the shared reader, the job run in a folder and
// chosen lines of the page text compared with the lines written out from the formats.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/design_conditions/design_conditions.hpp"
#include "krq/report/reader.hpp"

namespace krq::design_conditions {
namespace {

using test::Folder;

// The page text of the job on the project, as its lines.
std::vector<std::string> page_lines(const core::ProjectData& p, const std::string& name) {
  // The input files have to be in the folder before the job runs: the run info, the project as
  // CAL_FILE.DAT and the switch file, without which the program ends with 1. The run info carries
  // a fixed date and time, so two runs on equal projects can be compared line by line.
  Folder dir("dc_texts_" + name);
  test::write_run_info(dir);
  dir.write_cal_file(p);
  dir.copy_shipped("T_PROGSW.DAT");
  // Must be alive while the job runs; a run that raises any box fails here, with the last box's
  // text as the message.
  frame::BoxRecorder boxes;
  EXPECT_EQ(run_design_conditions_report_in(dir.path()), 0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();
  for (const auto& f : report::check_folder(dir.path())) ADD_FAILURE() << report::to_string(f);
  const std::string text = test::file_text(dir, "PFMTEMP.TMP");
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find("\r\n", at);
    lines.push_back(text.substr(at, end - at));
    at = end + 2;
  }
  return lines;
}

// Whole lines are compared, leading and trailing blanks included, so a shifted column or a lost
// blank at the end counts as a different line.
bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  for (const auto& l : lines) {
    if (l == line) return true;
  }
  return false;
}

// Lines of the 許容応力度 group between its column heading and the empty line.
std::vector<std::string> member_lines(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  // Stops at the first line that contains the group's name anywhere in it, whatever number stands
  // before it.
  std::size_t k = 0;
  while (k < lines.size() && lines[k].find("許容応力度") == std::string::npos) ++k;
  // Steps over the group heading and the column heading. If the name was not found, k is already
  // past the end and the result is an empty list. The end test relies on page_lines having cut off
  // the line ends, so that a blank line is an empty string.
  for (k += 2; k < lines.size() && !lines[k].empty(); ++k) out.push_back(lines[k]);
  return out;
}

// One change to the sample project with the lines it must and must not print. An absent entry only
// excludes that exact line; the same text with other spacing would go unnoticed.
struct Variant {
  const char* name;
  std::function<void(core::ProjectData&)> change;
  std::vector<std::string> present;
  std::vector<std::string> absent;
};

const std::string sheet_sky400 =
    "     鋼管矢板 (SKY400)                   140.0 N/mm$U2$Z   210.0 N/mm$U2$Z";
const std::string general_steel =
    "     一般鋼材 (SS400)                    140.0 N/mm$U2$Z   210.0 N/mm$U2$Z";

// m1 sets the number of piles, so m2 and change must have at least as many entries. A lower
// material counts only with method 2 and a change position above zero: {2, 2} over {2, 1} with
// changes {0, 5} prints two materials because of the second pile alone.
void steel_pipe_piles(core::ProjectData& p, int method, std::vector<int> m1, std::vector<int> m2,
                      std::vector<double> change) {
  p.piles.kind = 4;
  p.piles.method = method;
  p.piles.pipeCount = static_cast<int>(m1.size());
  for (std::size_t r = 0; r < m1.size(); ++r) {
    p.piles.pileDistance[r] = 3.0;
    p.piles.pileMaterial1[r] = m1[r];
    p.piles.pileMaterial2[r] = m2[r];
    p.piles.pileThicknessChange[r] = change[r];
    // Cleared so that the sample's own second thickness plays no part; a variant that wants one
    // sets it after this call.
    p.piles.pileThickness2[r] = 0.0;
  }
}

TEST(DesignConditionGroups, VariantsPrintTheirLines) {
  const std::vector<Variant> variants = {
      {"no_corrosion",
       [](core::ProjectData& p) {
         // All the corrosion rates have to be zero for the group to drop out; the embedment group
         // then moves up from 1-10 to 1-9.
         p.sheetPile.corrosionRate = {};
         p.tie.tieCorrosionRate = p.tie.waleCorrosionRate = 0;
         p.piles.corrosionRate = {};
       },
       {" 1-9.矢板の根入れ安全率"},
       {" 1-9.腐食しろ", " 1-10.矢板の根入れ安全率"}},
      {"no_corrosion_one_case",
       [](core::ProjectData& p) {
         // With a single case the seismic coefficient group goes as well, so the allowable
         // stresses become 1-7 and the embedment 1-8.
         p.basic.caseSelection = 1;
         p.sheetPile.corrosionRate = {};
         p.tie.tieCorrosionRate = p.tie.waleCorrosionRate = 0;
         p.piles.corrosionRate = {};
       },
       {" 1-7.許容応力度", " 1-8.矢板の根入れ安全率"},
       {" 1-8.腐食しろ"}},
      {"deflection_curve_defaults",
       [](core::ProjectData& p) {
         // Safety factors left at zero print as 1.2 for both cases.
         p.sheetPile.method = 2;
         p.sheetPile.deflectionSafety = {};
       },
       {" 1-10.矢板の根入れ長（たわみ曲線法）",
        "                            （常　時）  計算根入れ長の1.2倍",
        "                            （地震時）  計算根入れ長の1.2倍"},
       {}},
      {"free_earth_support_clay",
       [](core::ProjectData& p) {
         // The zero is replaced by 1.2, while the given 1.35 is kept and printed with one decimal
         // as 1.4.
         p.sheetPile.method = 3;
         p.sheetPile.fesSoilChoice = 2;
         p.sheetPile.fesSafety = {0.0, 1.35};
       },
       {"                            （常　時）                1.2倍",
        "                            （地震時）                1.4倍"},
       {}},
      {"sy295_allowables",
       [](core::ProjectData& p) {
         p.sheetPile.kind = 1;
         p.sheetPile.material[0] = 1;
         // 0.05 is taken as not given, 0.2 replaces the seismic value.
         p.sheetPile.allowableStress = {0.05, 0.2, 0, 0};
       },
       {"     鋼 矢 板 (SY295)                    180.0 N/mm$U2$Z     0.2 N/mm$U2$Z"},
       {}},
      {"sy390_normal_given",
       [](core::ProjectData& p) {
         // The mirror of the variant above: 0.2 replaces the normal value and 0.05 leaves the
         // seismic one at 352.5.
         p.sheetPile.kind = 1;
         p.sheetPile.material[0] = 2;
         p.sheetPile.allowableStress = {0.2, 0.05, 0, 0};
       },
       {"     鋼 矢 板 (SY390)                      0.2 N/mm$U2$Z   352.5 N/mm$U2$Z"},
       {}},
      {"sky490",
       [](core::ProjectData& p) { p.sheetPile.material[1] = 2; },
       {"     鋼管矢板 (SKY490)                   185.0 N/mm$U2$Z   277.5 N/mm$U2$Z"},
       {sheet_sky400}},
      {"rod_ss400",
       [](core::ProjectData& p) {
         // This steel has two strengths by rod diameter, so it takes two lines; the seismic values
         // are 1.5 times the normal ones (94.0 to 141.0, 86.0 to 129.0).
         p.tie.kind = 1;
         p.tie.rodSteel = 1;
       },
       {"    タイロッド(SS400)     [φ≦40mm]      94.0 N/mm$U2$Z   141.0 N/mm$U2$Z",
        "                          [40mm＜φ]      86.0 N/mm$U2$Z   129.0 N/mm$U2$Z"},
       {}},
      {"rod_740",
       [](core::ProjectData& p) {
         p.tie.kind = 1;
         p.tie.rodSteel = 6;
       },
       {"    タイロッド(高張力鋼740)              216.0 N/mm$U2$Z   324.0 N/mm$U2$Z"},
       {}},
      {"tie_bar",
       [](core::ProjectData& p) { p.tie.kind = 2; },
       {"    タイブル                        "},
       {"    タイロッド             2 x  0.030 mm/年 x 50 年 =  3.00  mm"}},
      {"tie_cable",
       [](core::ProjectData& p) { p.tie.kind = 3; },
       {"    タイケーブル                    "},
       {}},
      {"tie_rope",
       [](core::ProjectData& p) { p.tie.kind = 4; },
       {"    タイロープ                      "},
       {}},
      {"skk490_only",
       [](core::ProjectData& p) { steel_pipe_piles(p, 1, {2, 2}, {1, 1}, {5.0, 5.0}); },
       {"     杭    材 (SKK490)                   185.0 N/mm$U2$Z   277.5 N/mm$U2$Z"},
       {}},
      {"skk490_with_skk400_below_a_change",
       [](core::ProjectData& p) { steel_pipe_piles(p, 2, {2, 2}, {2, 1}, {0.0, 5.0}); },
       {"     杭    材1(SKK400)                   140.0 N/mm$U2$Z   210.0 N/mm$U2$Z",
        "     杭    材2(SKK490)                   185.0 N/mm$U2$Z   277.5 N/mm$U2$Z"},
       {}},
      {"second_material_without_change_position",
       [](core::ProjectData& p) {
         // The lower material differs, but the change position is zero, so one line without a
         // material number is expected.
         steel_pipe_piles(p, 2, {1}, {2}, {0.0});
         // A second thickness alone makes no second section.
         p.piles.pileThickness2[0] = 12.0;
       },
       {"     杭    材 (SKK400)                   140.0 N/mm$U2$Z   210.0 N/mm$U2$Z"},
       {}},
      {"h_section_shk490_given",
       [](core::ProjectData& p) {
         // Only the normal value is given. The seismic one stays the steel's own 277.5 and is not
         // derived from the 150.0, which would make 225.0.
         p.piles.kind = 8;
         p.piles.material[2] = 2;
         p.piles.allowableStress = {150.0, 0, 0, 0};
         p.piles.hPileCount = 1;
         p.piles.hPile[0][0] = 3.0;
       },
       {"     杭    材 (SHK490)                   150.0 N/mm$U2$Z   277.5 N/mm$U2$Z"},
       {}},
      {"h_section_shk400",
       [](core::ProjectData& p) {
         p.piles.kind = 8;
         p.piles.material[2] = 1;
         p.piles.hPileCount = 1;
         p.piles.hPile[0][0] = 3.0;
       },
       {"     杭    材 (SHK400)                   140.0 N/mm$U2$Z   210.0 N/mm$U2$Z"},
       {}},
      {"arbitrary_piles",
       [](core::ProjectData& p) {
         // These piles have no steel to take a default from: the missing normal value prints as
         // 0.0, and their corrosion line is left out.
         p.piles.kind = 9;
         p.piles.allowableStress = {0, 99.5, 0, 0};
         p.piles.anyPileCount = 1;
         p.piles.anyPile[0][0] = 3.0;
       },
       {"     任 意 杭                              0.0 N/mm$U2$Z    99.5 N/mm$U2$Z"},
       {"     杭    材              2 x  0.100 mm/年 x 50 年 = 10.00  mm"}},
      {"fishing_port_from_factors",
       [](core::ProjectData& p) {
         // Same mode as the next variant, but under this standard the line shows the coefficient
         // alone, without the product.
         p.basic.designStandard = 2;
         p.basic.seismicCoefMode = 1;
       },
       {" 1-7.設計震度                                           0.15"},
       {}},
      {"seismic_factors",
       [](core::ProjectData& p) {
         // 0.15 x 1.00 x 1.20 = 0.180; the fourth factor is zero and does not appear in the line.
         p.basic.seismicCoefMode = 1;
         p.basic.seismicFactors = {0.15, 1.00, 1.20, 0};
         p.basic.designSeismicCoef = 0.18;
       },
       {" 1-7.設計震度         0.15 x  1.00 x  1.20 =  0.180 =  0.18"},
       {}},
      {"rule_a_rounds_half_to_even",
       [](core::ProjectData& p) {
         // 0.033 x 5 = 0.165 lies halfway between two printed values; this rule goes to the even
         // digit, 0.16.
         p.basic.roundingRule = 0;
         p.sheetPile.corrosionRate[0] = 0.033;
         p.sheetPile.serviceYears = 5;
       },
       {"     鋼管矢板   （海側）        0.033 mm/年 x  5 年 =  0.16  mm"},
       {}},
      {"rule_b_rounds_half_up",
       [](core::ProjectData& p) {
         // The same 0.165 goes up to 0.17.
         p.basic.roundingRule = 1;
         p.sheetPile.corrosionRate[0] = 0.033;
         p.sheetPile.serviceYears = 5;
       },
       {"     鋼管矢板   （海側）        0.033 mm/年 x  5 年 =  0.17  mm"},
       {}},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(v.name);
    // A fresh sample for each variant, so no change carries over to the next.
    core::ProjectData p = test::sample_project();
    v.change(p);
    // The variant's name also names its folder, so names in the table should stay distinct.
    const auto lines = page_lines(p, v.name);
    for (const auto& l : v.present) EXPECT_TRUE(has_line(lines, l)) << "missing: " << l;
    for (const auto& l : v.absent) EXPECT_FALSE(has_line(lines, l)) << "present: " << l;
  }
}

// Compares the whole group, so an extra, missing or reordered line fails too, which the
// single-line checks above would not notice.
TEST(DesignConditionGroups, TieKindsOtherThanRodsPrintTheNameAloneAndKeepTheGroupShape) {
  core::ProjectData p = test::sample_project();
  p.tie.kind = 3;
  const auto lines = member_lines(page_lines(p, "cable_shape"));
  EXPECT_EQ(lines, (std::vector<std::string>{
                       sheet_sky400, general_steel,
                       "    タイケーブル                    ",
                       "     杭    材 (SKK400)                   140.0 N/mm$U2$Z   210.0 N/mm$U2$Z"}));
}

TEST(DesignConditionGroups, PerPileSoilTablesChangeNothing) {
  core::ProjectData p = test::sample_project();
  // The reference run comes first, before the same project object is changed.
  const auto without = page_lines(p, "per_pile_off");
  p.soil.perPileSoilUsed = 1;
  p.soil.perPileSoil[0] = p.soil.soil1;
  p.soil.perPileSoil[1] = p.soil.soil2;
  // Every line of the page text must be equal, not just those of the soil groups.
  EXPECT_EQ(page_lines(p, "per_pile_on"), without);
}

}  // namespace
}  // namespace krq::design_conditions
