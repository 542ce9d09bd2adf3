// The checklist pages of projects saved as CAL_FILE.DAT by the desktop program's writer:
// a table of cases reaching every condition of the pages, each compared with the lines of
// the page as the checklist prints them.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/checklist/pages.hpp"
#include "krq/checklist/project_inputs.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/platform/cp932.hpp"

namespace krq::checklist {
namespace {

using test::Folder;
namespace fs = std::filesystem;

using Writer = std::function<void(PageText&, const ProjectInputs&, const fs::path&)>;

// The plain writer is a template argument rather than a captured pointer, so
// page<write_pile_method>() gives a Writer with nothing to capture. The folder argument that every
// Writer receives is dropped here, because these writers work from the inputs alone.
template <void (*W)(PageText&, const ProjectInputs&)>
Writer page() {
  return [](PageText& out, const ProjectInputs& in, const fs::path&) { W(out, in); };
}
// Counterpart of page() for a writer that also takes the project folder. write_tie_member needs
// it: the names and sizes of the selected ties and wales come from the catalogue files there and
// not from the project.
template <void (*W)(PageText&, const ProjectInputs&, const fs::path&)>
Writer page_with_files() {
  return [](PageText& out, const ProjectInputs& in, const fs::path& f) { W(out, in, f); };
}

// Small member catalogues of our own, so that the entry texts do not follow the shipped ones.
void write_catalogues(const Folder& dir) {
  // The literals in this source are UTF-8, so they are converted to CP932 before they reach the
  // disk. ASSERT_TRUE returns from this lambda and not from write_catalogues, so after one failed
  // write the other files are still written and the case runs on with the failure recorded.
  auto put = [&](const char* name, const std::string& text) {
    ASSERT_TRUE(platform::write_bytes(dir / name, platform::to_cp932(text)));
  };
  // Comment lines stand both before and after the count, and the gap between number and diameter
  // varies in width. Entries 1 and 3 are the φ 22 and φ 28 that tie_rods_selected expects;
  // changing these records changes that page.
  put("TIRDD.DAT", "$ タイロッド\r\n3\r\n$ 番号 呼び径\r\nNo.01        22\r\nNo.02 25\r\nNo.03 28\r\n");
  put("TIBL.DAT", "2\r\nTB-32 146.0\r\nTB-36 184.8\r\n");
  // Here the count comes first and a comment line follows it, the reverse of the first lines of
  // TIRDD.DAT. The comment must not be counted as an entry, or tie_cables_selected would lose
  // TC-15.2x7.
  put("TIKBL.DAT", "2\r\n$ 型番\r\nTC-12.7x7 240\r\nTC-15.2x7 340\r\n");
  // Bare line feeds, and no line end after the last record. tie_ropes_selected picks entry 2, so
  // the unterminated last line has to be read like the others.
  put("TIROP.DAT", "2\nWR-20 66.3\nWR-22 80.3");
  // The second record, 200 80 7.5 11, is the one tie_rods_selected prints as 200.0x 80.0x  7.5x
  // 11.0. The last two figures of a record do not appear on the page.
  put("HROKS.DAT", "$H B t1 t2\r\n2\r\n150    75     6.5    10.0   23.71   115\r\n200 80 7.5 11 31.33 195\r\n");
}

// Added sections of the project, written as KOUYAITA.APD as the run writes it.
void add_section(core::ProjectData& p, int number, const char* name, double i, double z,
                 double area) {
  // Fields not set here keep the defaults of SheetPileSection. The number is given by the caller
  // and is independent of the place in the vector: selected_sections adds sections 1 and 3 and
  // then selects by the number 3.
  core::SheetPileSection s;
  s.number = number;
  s.name = name;
  s.i = i;
  s.z = z;
  s.width = 600;
  s.area = area;
  s.added = 1;
  p.sheetPiles.sections.push_back(s);
}

// The kind counts from 1, so its flags are in row kind - 1. The entries also count from 1 but
// index the flags directly: flag 1 stands for the first catalogue record and flag 0 for none of
// those used here. Since flags carry no order, {3, 1, 7} comes out on the page as entry 1, then
// entry 3.
void select_ties(core::ProjectData& p, int kind, std::vector<int> entries) {
  auto& flags = p.catalogue.tieSelected[static_cast<std::size_t>(kind - 1)];
  // The row is emptied first so that selections of the sample project do not mix with the entries
  // asked for. A row with every flag set prints as 全選択 and lists no names, as tie_bars_all shows.
  flags.fill(0);
  for (int e : entries) flags[static_cast<std::size_t>(e)] = 1;
  p.tie.kind = kind;
}

// Fills layer k, counted from 0, of any of the three kinds of soil table used below. The
// parameters are the values that decide which columns are printed; the rest are constants, which
// is why the expected rows share 18.000, 19.500, 1.250, 2 and 4.0. The layer count is not touched,
// so the caller must set it.
void set_layer(core::SoilLayerTable& t, int k, double level, double phi, double c0, int sw,
               double kh, double e0) {
  t.topLevel[k] = level;
  t.gammaT[k] = 18;
  t.gammaSat[k] = 19.5;
  t.phi[k] = phi;
  t.c0[k] = c0;
  t.cohesionGradient[k] = 1.25;
  t.negativeFriction[k] = 2;
  // This code decides between the last two columns of the row: in active_soil, 1 prints the K
  // value, 5 prints E0, and 3 prints dashes in both.
  t.kMethod[k] = sw;
  t.nValue[k] = 4;
  t.kh[k] = kh;
  t.e0[k] = e0;
}

// One row of the table. It is an aggregate filled by position, so a new field belongs at the end
// with a default value; the rows that stop after the expected text then still compile and keep
// their meaning.
struct Case {
  // Serves as the test's name, its printed form and the name of its folder. Googletest wants
  // parameter names unique and made of letters, digits and underscores, so a new case must keep to
  // that.
  const char* name;
  // Changes the sample project before it is saved. Whatever a case does not set here is the
  // sample's value, so a change to the sample project can alter the expected lines of many cases.
  std::function<void(core::ProjectData&)> spoil;
  Writer writer;
  std::string expected;            // lines that stand together in the page, from a line start
  std::vector<std::string> absent = {};  // texts the page must not hold
  bool whole = false;              // the expected lines are the writer's whole output
  // Runs after the save, so it can produce file contents that the project structure does not
  // express. basic1_one_case swaps "<5>",1 for "<5>",0, a replacement of exactly 7 characters; the
  // rest of the file stays as written.
  std::function<std::string(std::string)> edit = nullptr;  // on the file's UTF-8 text
};

// Takes a case through the whole path: sample project, changes, files on disk, reading back, page,
// UTF-8 text. The writer sees only what read_project_inputs recovered from the folder, never the
// structure p, so a value lost in saving or reading shows up as a wrong line just as a writer's
// mistake would.
std::string run_case(const Case& c) {
  Folder dir(c.name);
  write_catalogues(dir);
  // The standard sheet-pile tables are the shipped ones, unlike the member catalogues. The names
  // and section values of SP-III and SP-VL in selected_sections come from them.
  for (const char* f : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04"}) dir.copy_shipped(f);
  core::ProjectData p = test::sample_project();
  // Must come before both saves below: add_section extends p.sheetPiles, which goes to
  // KOUYAITA.APD, while the other changes go to CAL_FILE.DAT. A change made later would not reach
  // the page.
  c.spoil(p);
  dir.write_cal_file(p);
  EXPECT_TRUE(core::SaveAddYaita(dir / "KOUYAITA.APD", p.sheetPiles).ok);
  // The edit works on UTF-8 text and the result is put back as CP932, so it can search for
  // Japanese text written plainly in this source. It has to happen before read_project_inputs,
  // which is the point where the file's contents become the inputs.
  if (c.edit) {
    std::string text = platform::to_utf8(platform::read_bytes(dir / "CAL_FILE.DAT").value());
    EXPECT_TRUE(platform::write_bytes(dir / "CAL_FILE.DAT", platform::to_cp932(c.edit(text))));
  }
  ProjectInputs in;
  read_project_inputs(in, dir.path());
  PageText out;
  c.writer(out, in, dir.path());
  // The page is built in CP932 and converted only for the comparison. Column widths therefore
  // follow CP932 bytes, where a kanji takes two: expected lines that look uneven when counted in
  // characters are aligned in bytes.
  return platform::to_utf8(out.bytes());
}

// Googletest finds this overload through the namespace of Case and uses it to describe the
// parameter. Without it a failure message would show the raw bytes of the structure.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class PageCases : public ::testing::TestWithParam<Case> {};

// A case is checked in one of two ways, by equality with the whole output or as a run of lines
// somewhere in it, and the absent texts are checked in both. EXPECT is used throughout, so one run
// reports the wrong lines and the unwanted texts together.
TEST_P(PageCases, PrintTheLinesOfTheirConditions) {
  const Case& c = GetParam();
  const std::string text = run_case(c);
  // Equality also catches additional lines before or after the expected ones. The cases that call
  // several writers in a row use it to show that some of them printed nothing.
  if (c.whole) {
    EXPECT_EQ(text, c.expected);
  } else {
    // Looks at the first occurrence only, so the expected text must be long enough that its first
    // hit is the intended one. That hit has to stand at the start of the page or right after a
    // line end; a match beginning in the middle of a line does not count.
    const auto at = text.find(c.expected);
    EXPECT_TRUE(at != std::string::npos && (at == 0 || text[at - 1] == '\n'))
        << "expected:\n" << c.expected << "\nin:\n" << text;
  }
  // Searched over the entire page, not just around the expected lines. A text listed as absent
  // must therefore not occur in another caption of the same page, which is why some of them are
  // chosen with care, such as the one with a leading blank in sheet_pile_u_type.
  for (const auto& a : c.absent) EXPECT_EQ(text.find(a), std::string::npos) << a << "\nin:\n" << text;
}

// Each Case becomes a test of its own, and the lambda at the end of the list supplies its name,
// giving for example Pages/PageCases.PrintTheLinesOfTheirConditions/basic1_one_case. A single case
// can thus be run with a filter.
INSTANTIATE_TEST_SUITE_P(
    Pages, PageCases,
    ::testing::Values(
        // @-1: one case, the fishery standard, rule B; a file of layout state 0 leaves out
        // the joint design method. The job name is padded to 64 bytes: the line is 79 bytes.
        Case{"basic1_one_case",
             [](core::ProjectData& p) {
               p.basic.designStandard = 2;
               p.basic.caseSelection = 1;
               p.basic.roundingRule = 1;
               // Three kanji are 6 bytes in CP932, so 58 blanks follow to fill the 64. With the 14
               // bytes up to and including the opening bracket and the closing bracket itself,
               // this makes 14 + 64 + 1 = 79.
               p.basic.jobName = "牽引力";
               // An exact tie at one decimal, since 2.25 has an exact binary form. The page shows
               // -2.2, the even digit; rounding halves away from zero would give -2.3.
               p.basic.seabedSlopeAngle = -2.25;
             },
             page<write_basic_conditions_1>(),
             "@-1\n"
             "【基本条件-その１】\n"
             "\n"
             " ◎ 業務名称 [牽引力                                                          ]\n"
             " ◎ 設計基準                  漁港基準\n"
             " ◎ 検討ケース                常時のみ検討\n"
             " ◎ 丸め方法                  四捨五入(JIS Z8401 規則B)\n"
             " ◎ 形状・高さ\n"
             "  ◇ 地表面天端高(m)                      3.00\n"
             "  ◇ 矢板天端高(m)                       -0.50\n"
             "  ◇ 棚天端高(m)                          3.00\n"
             "  ◇ 棚底面高(m)                         -1.00\n"
             "  ◇ 棚底面幅(m)                         12.00\n"
             "  ◇ 設計海底面高(m)                    -10.00\n"
             "  ◇ 海底面傾斜角(度)                    -2.2\n"
             "  ◇ 土圧計算範囲下限高(m)              -35.00\n"
             "\n",
             {}, true, [](std::string file) { return file.replace(file.find("\"<5>\",1"), 7, "\"<5>\",0"); }},
        Case{"basic1_joint_method",
             [](core::ProjectData& p) { p.basic.jointDesignMethod = 2; },
             page<write_basic_conditions_1>(),
             " ◎ 検討ケース                常時・地震時共に検討\n"
             " ◎ 結合計算設計方法          限界状態設計法\n"
             " ◎ 丸め方法                  五捨五入(JIS Z8401 規則A)\n"},
        // @-2 of one case, then no @-3 and no @-4, whose empty line ends @-2.
        Case{"basic2_one_case_no_forces",
             [](core::ProjectData& p) {
               // With one case, the captions for the collapse angles and the surcharge keep only
               // their 常時 line. The same setting suppresses the heading of the seismic page, which
               // the second writer below would otherwise print.
               p.basic.caseSelection = 1;
               // Method 0 is direct input: the page names it so and prints the level itself, 1.33,
               // which comes from the sample project.
               p.basic.rwlMethod = 0;
               p.basic.cohesiveActiveMethod = 1;
               p.forces.forceCount = {0, 0, 0};
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               // The three writers append to the same PageText, so the order of the calls is the
               // order of the pages. Because the whole output is compared, a stray heading from
               // either of the later two would fail the case.
               write_basic_conditions_2(out, in);
               write_seismic_conditions(out, in);
               write_other_forces(out, in);
             },
             "@-2\n"
             "【基本条件-その２】\n"
             "\n"
             " ◎ 設計潮位(m)\n"
             "  ◇ H.W.L.                               2.00\n"
             "  ◇ L.W.L.                               0.00\n"
             " ◎ 残留水位\n"
             "  ◇ 計算SW                   直接入力\n"
             "  ◇ 残留水位(m)                          1.33\n"
             " ◎ 水の単位体積重量(kN/m$U3$Z)              10.10\n"
             " ◎ ｺﾝｸﾘｰﾄ基準強度(N/mm$U2$Z)                   24\n"
             " ◎ 粘着基準高(m)                       -10.00\n"
             " ◎ 粘性土崩壊角既定値\n"
             "  ◇ 常  時                              45.0\n"
             " ◎ 粘性土自然崩壊角既定値\n"
             "  ◇ 常  時                              45.0\n"
             " ◎ 粘性土主働土圧計算式[常時](式-１)のみで計算\n"
             " ◎ 上載荷重(kN/m$U2$Z)\n"
             "  ◇ 開始Ｘ座標                          0.000\n"
             "  ◇ 常　時                             20.000\n"
             "\n"
             "\n",
             {}, true},
        // @-3 with the second proposal: no handling of the seismic coefficient by level.
        Case{"seismic_proposal_two",
             [](core::ProjectData& p) {
               // Method 2 is the second proposal; it prints no apparent coefficient, in contrast
               // to method 0 in seismic_fishery_direct. The expected lines run without a gap from
               // the rounding to 粘性土の取り扱い, so nothing may be printed between them.
               p.basic.apparentCoefMethod = 2;
               p.basic.seismicCoefMode = 0;
               p.basic.apparentCoefRounding = 1;
               p.basic.hydrodynamicSwitch = 2;
             },
             page<write_seismic_conditions>(),
             "@-3\n"
             "【基本条件-地震時】\n"
             "\n"
             " ◎ 設計震度\n"
             "  ◇ 計算SW                   直接入力\n"
             "  ◇ 設計震度                             0.15\n"
             " ◎ 見かけの震度\n"
             "  ◇ 計算SW                   二建の提案式で計算\n"
             "  ◇ 動水圧作用SW             2:作用しない\n"
             " ◎ みかけの震度丸め方法      二捨三入・七捨八入\n"
             " ◎ 粘性土の取り扱い\n",
             {"震度の取り扱い"}},
        // The fishery standard has no 計算SW of the design coefficient; an apparent
        // coefficient entered directly is printed, without its rounding.
        Case{"seismic_fishery_direct",
             [](core::ProjectData& p) {
               // Standard 2 takes away the 計算SW line under 設計震度, so the coefficient follows its
               // caption directly. seismic_proposal_two, which keeps the sample's standard, has
               // that line.
               p.basic.designStandard = 2;
               p.basic.apparentCoefMethod = 0;
               // Printed because method 0 means direct input. No rounding is applied to an entered
               // value, hence the absent 丸め方法.
               p.basic.apparentSeismicCoef = 0.25;
               p.basic.rwlSeismicHandling = 2;
               // The code and the number in the text differ: 3 prints (式-２)のみで計算. The text must be
               // looked up by code and cannot be formed from it.
               p.basic.pressureFormula = 3;
               p.basic.negativeRootChoice = 3;
               p.basic.clayBandMethod = 4;
               // 0 selects the 比較しない wording in both lines, but the two sentences differ: the
               // upper one, for the range down to -10 m, also mentions the seabed.
               p.basic.clayCompareUpper = 0;
               p.basic.clayCompareDeep = 0;
             },
             page<write_seismic_conditions>(),
             " ◎ 設計震度\n"
             "  ◇ 設計震度                             0.15\n"
             " ◎ 見かけの震度\n"
             "  ◇ 計算SW                   直接入力\n"
             "  ◇ 見かけの震度                         0.25\n"
             "  ◇ 動水圧作用SW             1:作用する\n"
             " ◎ 震度の取り扱い\n"
             "  ◇ R.W.L.位置               上下共に空中震度\n"
             "  ◇ L.W.L.位置               上側空中震度・下側見かけの震度\n"
             " ◎ 粘性土の取り扱い\n"
             "  ◇ 土圧強度式               (式-２)のみで計算\n"
             "  ◇ √内が負の値の場合       Σγｈ＋ｗで計算\n"
             "  ◇ 土圧計算方法             土層上限・下限値共に直線補完(土圧強度)\n"
             "  ◇ 土圧採用値(海底面～-10ｍ)土層上限や海底面での土圧強度と比較しない\n"
             "  ◇ 土圧採用値(海底面以深)   土層上限の土圧強度と比較しない\n"
             "\n",
             {"丸め方法"}},
        // @-4 of two cases; "%-20s" pads "牽引力" (6 bytes) with 14 blanks.
        Case{"forces_two_cases",
             [](core::ProjectData& p) {
               // The first index is the design case, 0 for 常時 and 1 for 地震時; the second is the
               // force, counted from 0. The count 1 covers a vertical and a horizontal part, so a
               // single force appears in two tables: V with position X, then H with position Y.
               p.forces.forceCount = {1, 1, 0};
               // This name takes 10 bytes in CP932, so 10 blanks fill its column of 20, against 14
               // after the shorter name of the normal case.
               p.forces.forceName[1][0] = "地震時牽引";
               p.forces.forceV[1][0] = -1.5;
               p.forces.forceX[1][0] = 2;
               p.forces.forceH[1][0] = 11.65;
               p.forces.forceY[1][0] = 3.2;
             },
             page<write_other_forces>(),
             "@-4\n"
             "【基本条件-その他外力】\n"
             "\n"
             " ◎ 常  時\n"
             "  ◇ [鉛直外力]\n"
             "   No       外力名称           作用力(kN/m)      作用位置(m)\n"
             "    1 牽引力                          0.000            0.500\n"
             "  ◇ [水平外力]\n"
             "   No       外力名称           作用力(kN/m)      作用位置(m)\n"
             "    1 牽引力                         23.300            3.200\n"
             " ◎ 地震時\n"
             "  ◇ [鉛直外力]\n"
             "   No       外力名称           作用力(kN/m)      作用位置(m)\n"
             "    1 地震時牽引                     -1.500            2.000\n"
             "  ◇ [水平外力]\n"
             "   No       外力名称           作用力(kN/m)      作用位置(m)\n"
             "    1 地震時牽引                     11.650            3.200\n"
             "\n",
             {}, true},
        // One case: the seismic forces stored are not listed.
        Case{"forces_one_case",
             [](core::ProjectData& p) {
               // The seismic force is still counted and named below, so its absence from the page
               // follows from this setting and not from an empty list.
               p.basic.caseSelection = 1;
               p.forces.forceCount = {1, 1, 0};
               p.forces.forceName[1][0] = "地震時牽引";
             },
             page<write_other_forces>(),
             "    1 牽引力                         23.300            3.200\n"
             "\n",
             {"地震時"}},
        // A deleted block: the blocks after it keep their own letters on @-7 and @-8.
        Case{"deleted_block",
             [](core::ProjectData& p) {
               auto& g = p.structure;
               // Deletion marks the block and leaves it in the array, so the later blocks keep
               // their positions. Letters follow the position: with block 0 deleted, the remaining
               // ones print as B and C.
               g.blocks[0].blockId = core::kDeletedId;
               g.checks[0].checkBlockCount = 2;
               // These are positions counted from 0 in the full array, deleted block included: 1
               // is B and 2 is C. Numbering only the remaining blocks would print A and B here and
               // point the reader to the wrong blocks.
               g.checks[0].checkBlocks = {1, 2};
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               // The index passed counts the remaining blocks, not the array positions: 0 reaches
               // block B and 1 reaches C, under the page marks @-7-0 and @-7-1. Only the first of
               // the two pages carries the heading 【上部工-構成ブロック】.
               write_structure_block(out, in, 0);
               write_structure_block(out, in, 1);
               write_check_points(out, in);
             },
             "@-7-0\n"
             "【上部工-構成ブロック】\n"
             "\n"
             " ◎ B：裏込土\n"
             "  ◇ 構成座標番号\n"
             "   ( 1)         2\n"
             "   ( 2)         3\n"
             "   ( 3)         4\n"
             "   ( 4)         8\n"
             "   ( 5)         2\n"
             "  ◇ 空  中の単位体積重量(kN/m$U3$Z)            18.000\n"
             "  ◇ 水  中の単位体積重量(kN/m$U3$Z)            10.000\n"
             "  ◇ 飽和した単位体積重量(kN/m$U3$Z)            20.000\n"
             "\n"
             "@-7-1\n"
             " ◎ C：床版\n",
             {}},
        Case{"deleted_block_letters_of_check_point",
             [](core::ProjectData& p) {
               // The same project as deleted_block. The expected text of a case is one unbroken
               // run of lines, so the lines of @-8, which lie further down that output, are
               // compared in a case of their own.
               auto& g = p.structure;
               g.blocks[0].blockId = core::kDeletedId;
               g.checks[0].checkBlockCount = 2;
               g.checks[0].checkBlocks = {1, 2};
             },
             page<write_check_points>(),
             "@-8\n"
             "【上部工-検討点】\n"
             "\n"
             " ◎ 検討点 No. 1  座標番号: 6\n"
             "  ◇ 関連ブロック\n"
             "   ( 1)         B\n"
             "   ( 2)         C\n"
             "  ◇ 土圧作用点\n"
             "   ( 1)         2\n"
             "   ( 2)         6\n"
             "  ◇ 静止摩擦係数              0.6\n"},
        // @-9: the deflection-curve method, a given virtual seabed is not asked for it.
        Case{"deflection_curve",
             [](core::ProjectData& p) {
               p.sheetPile.method = 2;
               p.sheetPile.fesSoilChoice = 2;
               // One factor per design case. With the sample's two cases the first two are
               // printed, as 1.2 and 1.1, and the third slot produces no line.
               p.sheetPile.deflectionSafety = {1.2, 1.1, 0};
               // Mode 1 is set although the deflection-curve method does not use it on the page:
               // 仮想海底面 must be absent. rowe_given_seabed sets the same mode under method 3 and
               // gets the lines.
               p.sheetPile.virtualSeabedMode = 1;
               p.sheetPile.activeMethod = 3;
               // The switch adds the line with the depth below it. The depth is printed with two
               // decimals, 21.50.
               p.sheetPile.embedDepthGiven = 1;
               p.sheetPile.embedDepth = 21.5;
             },
             page<write_sheet_pile_method>(),
             " ◎ 矢板の計算方法            たわみ曲線法\n"
             " ◎ ﾌﾘｰｱｰｽｻﾎﾟｰﾄ法根入れ安全率 \n"
             "  ◇                          粘性土 F=1.2\n"
             "  ◇ 常  時                                1.5\n"
             "  ◇ 地震時                                1.2\n"
             " ◎ たわみ曲線法根入れ安全率  \n"
             "  ◇ 常  時                                1.2\n"
             "  ◇ 地震時                                1.1\n"
             " ◎ 主働土圧計算方法\n"
             "  ◇ 崩壊面が棚版と交わらない 自然崩壊角を用いて土圧を計算\n"
             " ◎ 棚前面からの距離(m)                   0.50\n"
             " ◎ 根入れ長丸め単位(m)       0.5m 単位で丸める\n"
             " ◎ 根入れ深度                根入れ深度に入力値を使用\n"
             "  ◇ 根入れ深度(m)                       21.50\n"
             "\n",
             {"仮想海底面", "モーメントの計算範囲"}},
        Case{"rowe_given_seabed",
             [](core::ProjectData& p) {
               p.sheetPile.method = 3;
               // Mode 1 means 任意指定 and makes the page list the levels below, one line per design
               // case with three decimals. The zero in the third slot is not printed.
               p.sheetPile.virtualSeabedMode = 1;
               p.sheetPile.virtualSeabed = {-11.25, -11.5, 0};
               p.sheetPile.roweSubgradeCoef = 12.5;
               // Code 1 selects the section after corrosion, 腐食後を使用. This text stands on the
               // second line of a caption that is itself split in two.
               p.sheetPile.roweSection = 1;
             },
             page<write_sheet_pile_method>(),
             " ◎ モーメントの計算範囲      棚版底面～仮想海底面の範囲\n"
             " ◎ 仮想海底面                任意指定\n"
             " ◎ 仮想海底面位置(m)\n"
             "  ◇ 常  時                            -11.250\n"
             "  ◇ 地震時                            -11.500\n"
             " ◎ 主働土圧計算方法\n"
             "  ◇ 崩壊面が棚版と交わらない 背面土と上載荷重を考慮して土圧を計算\n"
             " ◎ 棚前面からの距離(m)                   0.50\n"
             " ◎ ロウの方法\n"
             "  ◇ 地盤反力係数(MN/m$U3$Z)                  12.5\n"
             "  ◇ Mmax,ﾀｲ材取付点反力修正用\n"
             "     断面性能                 腐食後を使用\n"},
        // @-10 for each sheet-pile kind; an unknown kind ends its line after the caption.
        Case{"sheet_pile_u_type",
             [](core::ProjectData& p) {
               // The U type brings in a line for its form, which the Z type must not have. The
               // reduction rate belongs to neither: selected_sections, with kind 3, prints one.
               p.sheetPile.kind = 1;
               p.sheetPile.uType = 2;
               p.sheetPile.material[0] = 2;
               // With 0 digits the wording 0:小数点以下１桁目を四捨五入 replaces a figure such as 3 桁. The
               // absent text is 桁 with a blank before it because the wording for 0 contains 桁 as
               // well.
               p.sheetPile.sectionDigits = 0;
             },
             page<write_sheet_pile_conditions>(),
             " ◎ 矢板の形式                U型矢板\n"
             " ◎ U型矢板形式              一般型\n"
             " ◎ 矢板の材質                SY390\n",
             {"低減率", " 桁"}},
        Case{"sheet_pile_z_type",
             [](core::ProjectData& p) {
               p.sheetPile.kind = 2;
               p.sheetPile.sectionDigits = 0;
               // Code 1 computes both the modulus and the moment of inertia from the remaining
               // section. selected_sections leaves the sample's value and gets the other wording,
               // the moment of inertia from the modulus.
               p.sheetPile.corrodedSectionMethod = 1;
             },
             page<write_sheet_pile_conditions>(),
             " ◎ 鋼矢板腐食後断面性能SW    残存断面性能から断面係数･断面二次ﾓｰﾒﾝﾄを算出\n"
             " ◎ 鋼矢板の有効桁数          0:小数点以下１桁目を四捨五入\n"
             "\n",
             {"U型矢板形式"}},
        Case{"sheet_pile_unknown_kind",
             [](core::ProjectData& p) { p.sheetPile.kind = 7; },
             page<write_sheet_pile_conditions>(),
             "@-10\n"
             "【前面矢板-矢板条件】\n"
             "\n"
             " ◎ 矢板の形式                \n"
             " ◎ 矢板の材質                SY295\n"},
        // @-10 and @-11 of sections from the library: standard ones in table order (D01,
        // then D02), the added one after them.
        Case{"selected_sections",
             [](core::ProjectData& p) {
               auto& s = p.sheetPile;
               s.kind = 3;
               s.addedReduction = 60;
               s.standardCount = 2;
               // The numbers are stored as 5, then 2, and need not be ascending. The order of the
               // lines comes from going through the tables, not from the order of the selection.
               s.standardNumbers[0] = 5;
               s.standardNumbers[1] = 2;
               s.addedCount = 1;
               // The number refers to the section's own number, not to its place among the added
               // ones; only two exist, numbered 1 and 3. The NO column on the page is a running
               // count, so this section shows as 3 only because two standard ones precede it.
               s.addedNumbers[0] = 3;
               // Saved to KOUYAITA.APD but not selected, so it must not take the place of the
               // section wanted.
               add_section(p, 1, "追加矢板Ａ", 50000, 3500, 150);
               // The values sit on or near a rounding limit: 61000.4 prints as 61000, the tie
               // 4100.5 goes to the even 4100, and the tie 170.25 goes to 170.2.
               add_section(p, 3, "追加矢板Ｃ", 61000.4, 4100.5, 170.25);
             },
             [](PageText& out, const ProjectInputs& in, const fs::path& f) {
               // Runs three pages in sequence to see the joins between them. With no pipe sheet
               // piles in the project the last writer adds no @-12.
               write_sheet_pile_conditions(out, in);
               write_selected_sections(out, in, f);
               write_steel_pipe_sheet_piles(out, in);
             },
             " ◎ 矢板の低減率                          60.0\n"
             " ◎ 鋼矢板腐食後断面性能SW    断面係数から断面二次ﾓｰﾒﾝﾄを算出\n"
             " ◎ 鋼矢板の有効桁数          3 桁\n"
             "\n"
             "@-11\n"
             "【前面矢板-矢板任意指定】\n"
             "\n"
             " NO      矢板の名称      Ｉ(cm$U4$Z/m)　  Ｚ(cm$U3$Z/m)　  Ａ(cm$U2$Z/m)\n"
             "  1  SP-III                   16800        1340       191.0\n"
             "  2  SP-VL                    63000        3150       267.6\n"
             "  3  追加矢板Ｃ               61000        4100       170.2\n"
             "\n",
             {"@-12"}},
        Case{"steel_pipe_sheet_piles",
             [](core::ProjectData& p) {
               auto& s = p.sheetPile;
               s.pipeCount = 2;
               // Joint codes select both the type and the size shown in brackets: 2 is the (P-T)
               // type with its pipe, 5 the (L-T) type with its angle.
               s.pipeJoint[0] = 2;
               s.pipeJoint[1] = 5;
               s.material[1] = 2;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path& f) {
               // The first writer prints no @-11, as no library section is selected. The last one
               // is called to fix what follows the second table: @-13 comes directly after the
               // last row, without an empty line between.
               write_selected_sections(out, in, f);
               write_steel_pipe_sheet_piles(out, in);
               write_tie_member(out, in, f);
             },
             "@-12\n"
             "【前面矢板-鋼管矢板指定】\n"
             "\n"
             " NO   外径(mm)   厚さ(mm)   継手有効間隔(mm)   継ぎ手SW\n"
             "  1      800.0       12.0              200.0    (P-T)型[φ165.2xt9.0]\n"
             "  2      900.0       12.0              200.0    (L-T)型[L-100x75x10]\n"
             "\n"
             " NO    Ｉ(cm$U4$Z/m)　  Ｚ(cm$U3$Z/m)　  Ａ(cm$U2$Z/m)\n"
             "  1       230632         5766        297.1\n"
             "  2       300031         6667        304.3\n"
             "@-13\n",
             {"@-11"}},
        // @-13: the selected entries of each tie kind and of the wale, in selection order.
        Case{"tie_rods_selected",
             [](core::ProjectData& p) {
               // Entry 7 lies beyond the three records of TIRDD.DAT and adds no line. The other
               // two print in catalogue order, φ 22 before φ 28, although 3 is named first.
               select_ties(p, 1, {3, 1, 7});
               p.tie.rodSteel = 6;
               // The sample project has the wales as 全選択, as tie_bars_selected shows, so the flags
               // are cleared before one is set. Index 2 is the second record of HROKS.DAT; flags
               // for wales count from 1 like those for ties.
               p.catalogue.waleSelected.fill(0);
               p.catalogue.waleSelected[2] = 1;
             },
             page_with_files<write_tie_member>(),
             "@-13\n"
             "【タイ材】\n"
             "\n"
             " ◎ タイ材の種類              タイロッド\n"
             " ◎ タイロッドの種別          高張力鋼740\n"
             " ◎ タイ材の負担幅                        1.80\n"
             " ◎ 腐食速度(mm/年) [タイ材]             0.030\n"
             " ◎ 耐用年数(年)                            50\n"
             " ◎ 腐食速度(mm/年) [腹おこし]           0.030\n"
             " ◎ 耐用年数(年)                            50\n"
             " ◎ タイロッド選択              径\n"
             "                              φ 22\n"
             "                              φ 28\n"
             " ◎ 腹おこし材選択            H     B     t1    t2\n"
             "                            200.0x 80.0x  7.5x 11.0\n"
             "\n",
             {}, true},
        Case{"tie_bars_selected",
             [](core::ProjectData& p) { select_ties(p, 2, {2}); },
             page_with_files<write_tie_member>(),
             " ◎ タイ材の種類              タイブル\n"
             " ◎ タイ材の負担幅                        1.80\n"
             " ◎ 腐食速度(mm/年) [腹おこし]           0.030\n"
             " ◎ 耐用年数(年)                            50\n"
             " ◎ タイブル選択               型番\n"
             "                              TB-36\n"
             " ◎ 腹おこし材選択            全選択\n",
             {"タイロッドの種別", "[タイ材]"}},
        Case{"tie_cables_selected",
             [](core::ProjectData& p) { select_ties(p, 3, {1, 2}); },
             page_with_files<write_tie_member>(),
             " ◎ タイケーブル選択           型番\n"
             "                              TC-12.7x7\n"
             "                              TC-15.2x7\n"},
        Case{"tie_ropes_selected",
             [](core::ProjectData& p) { select_ties(p, 4, {2}); },
             page_with_files<write_tie_member>(),
             " ◎ タイ材の種類              タイロープ\n"
             " ◎ タイ材の負担幅                        1.80\n"
             " ◎ 腐食速度(mm/年) [腹おこし]           0.030\n"
             " ◎ 耐用年数(年)                            50\n"
             " ◎ タイロープ選択             型番\n"
             "                              WR-22\n"},
        Case{"tie_bars_all",
             [](core::ProjectData& p) {
               p.tie.kind = 2;
               // Row 1 belongs to kind 2. With every flag set the caption changes as well: タイ材選択
               // with 全選択 instead of タイブル選択 and a list of names.
               p.catalogue.tieSelected[1].fill(1);
             },
             page_with_files<write_tie_member>(),
             " ◎ タイ材選択                全選択\n"
             " ◎ 腹おこし材選択            全選択\n"},
        // @-14 with the displacement method and arbitrary piles.
        Case{"pile_method_finite",
             [](core::ProjectData& p) {
               // Method 3 is the displacement method for a finite length. The tip condition, 自由
               // for code 2, is printed on the line after it.
               p.piles.method = 3;
               p.piles.tipCondition = 2;
               p.piles.sectionMoment = 2;
               // Kind 9 brings the line 任意杭の低減率 with the rate from the next field, printed as
               // 80.0.
               p.piles.kind = 9;
               p.piles.arbitraryReduction = 80;
               p.piles.collapseStart = 2;
               p.sheetPile.method = 2;
               p.piles.bucklingLength = 2;
               // Code 1 prints 考慮する and then the rate on a line of its own. The rate appears
               // without decimals, 85, unlike the reduction rate of the arbitrary piles.
               p.piles.jointReduction = 1;
               p.piles.jointReductionRate = 85;
               // Code 0 selects the H8 edition. Its text goes on a second line, and the caption
               // line ends after its padding blanks.
               p.piles.axialSpringCode = 0;
             },
             page<write_pile_method>(),
             "@-14\n"
             "【杭条件-計算条件】\n"
             "\n"
             " ◎ 計算方法                  変位法[有限長]\n"
             " ◎ 杭先端の支持条件          自由\n"
             " ◎ 断面計算使用曲げモーメント杭頭固定・杭頭ピンの大きい方\n"
             " ◎ 杭の形式                  任意杭\n"
             " ◎ ヤング係数(kN/mm$U2$Z)                   200.0\n"
             " ◎ 杭の縦方向の間隔(m)                   3.00\n"
             " ◎ 腐食速度(mm/年)                      0.100\n"
             " ◎ 耐用年数(年)                            50\n"
             " ◎ 任意杭の低減率                        80.0\n"
             " ◎ 崩壊面開始位置(突出長)    曲げモーメント第一０点\n"
             " ◎ 粘性土 qu=N/X の分母値(X)            50.0\n"
             " ◎ 座屈長計算方法            突出長のみ\n"
             " ◎ 連結位置の杭の低減率      考慮する\n"
             " ◎ 低減率(%)                              85\n"
             " ◎ 杭の軸方向バネ定数の設定  \n"
             "  ◇ H8年道路橋示方書\n"
             "\n",
             {}, true},
        // @-15 and the bearing block of @-16 for each construction and tip method.
        Case{"bored_final_blow",
             [](core::ProjectData& p) {
               // Installation 2 appends the tip method in a second pair of brackets after
               // 中堀り杭[道路橋]. The cases from here to bored_unknown_tip go through the tip codes 1 to
               // 6 and one outside them.
               p.piles.installation = 2;
               p.piles.boredTipMethod = 1;
               p.piles.bearingA[0] = 2.5;
               // The first index is the kind of N value, the second the pile. Row 2 serves the
               // final-blow method, row 4 the cement-milk method in gravel and row 5 the embedded
               // piles; a value in the wrong row would not show on the page.
               p.piles.bearingN[2][0] = 35;
               // Code 0 gives the H8 rules for the skin friction, code 1 in bored_cement_sand the
               // H14 ones.
               p.piles.skinFrictionCode = 0;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_pile_bearing(out, in);
               write_steel_pipe_piles(out, in);
             },
             " ◎ 打設工法                  中堀り杭[道路橋](最終打撃方式)\n"
             " ◎ 杭周面に働くfiの推定      \n"
             "  ◇ (H8)  砂質土　N≦50，粘性土　0.5c（≦100）\n"},
        Case{"bored_final_blow_bearing",
             [](core::ProjectData& p) {
               // The same construction as bored_final_blow, compared here on @-16: the ratio and
               // the mean N value fill two columns, 2.50 and 35.00. The two stretches are on
               // different pages, so each has its own case.
               p.piles.installation = 2;
               p.piles.boredTipMethod = 1;
               p.piles.bearingA[0] = 2.5;
               p.piles.bearingN[2][0] = 35;
             },
             page<write_steel_pipe_piles>(),
             "［支持力］\n"
             " NO a:換算根入れ/杭径  N:先端地盤平均N値\n"
             "  1              2.50              35.00\n"},
        Case{"bored_cement_sand",
             [](core::ProjectData& p) {
               p.piles.installation = 2;
               p.piles.boredTipMethod = 2;
               p.piles.bearingN[3][0] = 31;
               p.piles.skinFrictionCode = 1;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_pile_bearing(out, in);
               write_steel_pipe_piles(out, in);
             },
             " ◎ 打設工法                  中堀り杭[道路橋](ｾﾒﾝﾄﾐﾙｸ噴出攪拌方式[先端砂層])\n"
             " ◎ 杭周面に働くfiの推定      \n"
             "  ◇ (H14) 砂質土　2N（≦100），粘性土　0.8c（≦100）\n"},
        Case{"bored_cement_gravel_bearing",
             [](core::ProjectData& p) {
               p.piles.installation = 2;
               // Tip method 3 has a single column, the N value at the pile tip. The table's
               // heading changes with the method, not just its figures.
               p.piles.boredTipMethod = 3;
               p.piles.bearingN[4][0] = 47;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_pile_bearing(out, in);
               write_steel_pipe_piles(out, in);
             },
             "［支持力］\n"
             " NO N:杭先端位置でのN値\n"
             "  1               47.00\n"},
        Case{"bored_concrete_gravel",
             [](core::ProjectData& p) {
               p.piles.installation = 2;
               // Tip method 4 needs no entered value, so the whole block ［支持力］ is missing from
               // @-16, heading included.
               p.piles.boredTipMethod = 4;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_pile_bearing(out, in);
               write_steel_pipe_piles(out, in);
             },
             " ◎ 打設工法                  中堀り杭[道路橋](ｺﾝｸﾘｰﾄ打設方式[砂礫層及び砂層])\n",
             {"［支持力］"}},
        Case{"bored_concrete_clay",
             [](core::ProjectData& p) {
               p.piles.installation = 2;
               p.piles.boredTipMethod = 5;
               // Tip method 5 rests on clay and asks for the unconfined compressive strength,
               // which takes the place of the N value in the table.
               p.piles.bearingQu[0][0] = 250;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_pile_bearing(out, in);
               write_steel_pipe_piles(out, in);
             },
             "［支持力］\n"
             " NO  qu:一軸圧縮強度\n"
             "  1           250.00\n"},
        Case{"bored_concrete_good_gravel",
             [](core::ProjectData& p) {
               p.piles.installation = 2;
               p.piles.boredTipMethod = 6;
             },
             page<write_pile_bearing>(),
             " ◎ 打設工法                  中堀り杭[道路橋](ｺﾝｸﾘｰﾄ打設方式[良質な砂礫層])\n"},
        Case{"bored_unknown_tip",
             [](core::ProjectData& p) {
               p.piles.installation = 2;
               // A code without a text: the line ends after 中堀り杭[道路橋], with no second brackets and
               // no error. The caption of the skin friction is still printed, and no bearing table
               // follows.
               p.piles.boredTipMethod = 9;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_pile_bearing(out, in);
               write_steel_pipe_piles(out, in);
             },
             " ◎ 打設工法                  中堀り杭[道路橋]\n"
             " ◎ 杭周面に働くfiの推定      \n",
             {"［支持力］"}},
        Case{"embedded_piles",
             [](core::ProjectData& p) {
               // Embedded piles have no line for the skin friction: the pile weight follows
               // directly after the construction method. Code 0 for the pushed pile prints 腐食前,
               // while the pulled pile keeps the sample's 腐食後.
               p.piles.installation = 3;
               p.piles.bearingEta[0] = 0.75;
               p.piles.bearingN[5][0] = 42.5;
               p.piles.pushWeight = 0;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_pile_bearing(out, in);
               write_steel_pipe_piles(out, in);
             },
             "@-15\n"
             "【杭条件-支持力】\n"
             "\n"
             " ◎ 打設工法                  埋込み杭[漁港]\n"
             " ◎ 支持力で使用する杭重量    \n"
             "  ◇ 押込み杭                 腐食前\n"
             "  ◇ 引抜き杭                 腐食後\n"
             "\n"},
        Case{"embedded_piles_bearing",
             [](core::ProjectData& p) {
               p.piles.installation = 3;
               // The plugging factor η and the N value of the tip resistance share one row. The
               // factor is kept per pile, the N value per kind and pile.
               p.piles.bearingEta[0] = 0.75;
               p.piles.bearingN[5][0] = 42.5;
             },
             page<write_steel_pipe_piles>(),
             "［支持力］\n"
             " NO η:開端杭の閉塞効力    N:先端抵抗N値\n"
             "  1                0.75            42.50\n"},
        Case{"cast_in_place",
             [](core::ProjectData& p) {
               // Cast-in-place piles print neither the skin-friction lines nor a bearing table, so
               // both are checked as absent over the two pages together.
               p.piles.installation = 4;
               p.piles.spareCode = 4;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_pile_bearing(out, in);
               write_steel_pipe_piles(out, in);
             },
             " ◎ 打設工法                  場所打ち杭(砂礫層及び砂層[N≧30])\n",
             {"［支持力］", "fiの推定"}},
        Case{"cast_in_place_clay",
             [](core::ProjectData& p) { p.piles.installation = 5; },
             page<write_pile_bearing>(),
             " ◎ 打設工法                  場所打ち杭(硬質粘土層)\n"},
        // @-16: a joint pile by its material, one by its thickness, one whose position
        // changes neither (not listed), and an unknown material code.
        Case{"joint_piles",
             [](core::ProjectData& p) {
               auto& c = p.piles;
               // Method 2 permits the joint-pile table; joint_piles_design_standard_method makes a
               // similar change under method 1 and expects no table.
               c.method = 2;
               c.pipeCount = 4;
               // Gives the four piles the same section above and below, differing only in their
               // distance. The settings after the loop then change one thing per pile, so each
               // line of the joint table has one cause.
               for (int k = 0; k < 4; ++k) {
                 c.pileDistance[k] = 2.0 * (k + 1);
                 c.pileLength[k] = 30;
                 c.pileDiameter[k] = 700;
                 c.pileThickness1[k] = 12;
                 c.pileThickness2[k] = 12;
                 c.pileMaterial1[k] = 1;
                 c.pileMaterial2[k] = 1;
               }
               // Pile 1 is listed because its lower material differs, with the thickness unchanged
               // at 12.0. Pile 2 is listed for its thickness, 9.0 against 12, with the material
               // unchanged.
               c.pileThicknessChange[0] = -12.5;
               c.pileMaterial2[0] = 2;
               c.pileThicknessChange[1] = -14;
               c.pileThickness2[1] = 9;
               // Pile 3 has a position of change but the same thickness and material on both
               // sides, so there is nothing to join and it gets no line.
               c.pileThicknessChange[2] = -16;
               // Code 3 has no name and prints as dashes, keeping the column's place. The upper
               // and lower materials of pile 4 now differ, yet it is not listed; no position of
               // change is given for it here.
               c.pileMaterial1[3] = 3;
               c.pileBatter[3] = 15;
               c.pileHeadMethod[3] = 1;
             },
             page<write_steel_pipe_piles>(),
             "@-16\n"
             "【杭条件-鋼管杭】\n"
             "\n"
             " NO    距離(m)    杭長(m)   外径(mm)  厚さ1(mm)  材質1 傾斜角(度) 工法\n"
             "  1       2.00      30.00      700.0       12.0 SKK400        0.0 従来\n"
             "  2       4.00      30.00      700.0       12.0 SKK400        0.0 従来\n"
             "  3       6.00      30.00      700.0       12.0 SKK400        0.0 従来\n"
             "  4       8.00      30.00      700.0       12.0  -----       15.0 ｽﾘｯﾌﾟﾚｲﾔ\n"
             "\n"
             "［連結杭］\n"
             " NO 杭厚さ変化位置(m)  厚さ2(mm)  材質2\n"
             "  1            -12.50       12.0  SKK490\n"
             "  2            -14.00        9.0  SKK400\n"
             "\n"
             "［支持力］\n"},
        // The design-standard method has no joint piles.
        Case{"joint_piles_design_standard_method",
             [](core::ProjectData& p) {
               p.piles.method = 1;
               // A position and a second material, enough for a line under method 2, must have no
               // effect here. Otherwise the sample's piles are left as they are.
               p.piles.pileThicknessChange[0] = -12.5;
               p.piles.pileMaterial2[0] = 2;
             },
             page<write_steel_pipe_piles>(), "@-16\n", {"［連結杭］"}},
        // @-16a and @-17 of the limit-state method; four forces, the fourth without a kind.
        Case{"limit_state_joint",
             [](core::ProjectData& p) {
               p.basic.jointDesignMethod = 2;
               // Only the value 1 prints 検討する; both 0 and 2 print 検討しない. The first four values
               // match the four lines in order, and the fifth has no line.
               p.piles.limitChecks = {1, 0, 1, 2, 0};
               // For the first three forces the codes read 2 変動荷重, 3 永久荷重 and 1 偶発荷重. The fourth
               // force prints 永久荷重 although its slot holds 1, so its line does not follow the code
               // stored here.
               p.piles.otherLoadKind[0] = {2, 3, 1, 1, 1, 1};
               p.forces.forceCount = {4, 0, 0};
               // Starts at 1 so that the first force keeps the sample's name; the others become F2
               // to F4. There are no seismic forces, hence the absent [地震時] even though both
               // design cases are studied.
               for (int k = 1; k < 4; ++k) p.forces.forceName[0][k] = "F" + std::to_string(k + 1);
               // The reinforcement ratios are printed with six decimals, 0.012500 and 0.008750.
               // These columns belong to the limit-state method; allowable_stress_joint has the
               // same table without them.
               p.piles.pw[0] = 0.0125;
               p.piles.pw2[0] = 0.00875;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_joint_conditions_1(out, in);
               write_joint_conditions(out, in);
             },
             "@-16a\n"
             "【杭条件-結合条件１】\n"
             "\n"
             " ◎ 検討SW\n"
             "  ◇ 押し抜き／引き抜きせん断  [検討する]\n"
             "  ◇ 押し込み／引き抜き力      [検討しない]\n"
             "  ◇ 曲げモーメント            [検討する]\n"
             "  ◇ 水平方向押し抜きせん断    [検討しない]\n"
             " ◎ 部材係数(γb)\n"
             "  ◇ 押し抜き／引き抜きせん断              1.30\n"
             "  ◇ 押し込み／引き抜き力                  1.00\n"
             "  ◇ 曲げモーメント                        1.15\n"
             "  ◇ 水平方向押し抜きせん断                1.30\n"
             " ◎ 材料係数(γm)                          1.30\n"
             " ◎ 構造物係数(γi)\n"
             "  ◇ 常  時                                1.10\n"
             "  ◇ 地震時                                1.00\n"
             " ◎ 荷重係数(γf)                          γf            (γf)\n"
             "  ◇ 土圧(H)･水圧,矢板反力                 1.10            0.90\n"
             "  ◇ 土圧(V),棚重量                        1.10            0.90\n"
             "  ◇ 上載荷重                              1.20            0.80\n"
             "  ◇ 地震時慣性力,動水圧                   1.00\n"
             "  ◇ その他荷重(偶発荷重)                  1.00\n"
             "  ◇ その他荷重(変動荷重)                  1.20            0.80\n"
             "  ◇ その他荷重(永久荷重)                  1.10            0.90\n"
             " ◎ その他の荷重荷重種別\n"
             "  ◇ [常  時]\n"
             "   No       外力名称       荷重種別\n"
             "    1 牽引力               変動荷重\n"
             "    2 F2                   永久荷重\n"
             "    3 F3                   偶発荷重\n"
             "    4 F4                   永久荷重\n"
             "\n"
             "@-17\n"
             "【杭条件-結合条件２】\n"
             "\n"
             " NO    埋込長(m)    押込み有効厚(m)    鉄筋比    引抜き有効厚(m)    鉄筋比\n"
             "  1         0.20               1.20  0.012500               1.00  0.008750\n",
             {"[地震時]"}},
        Case{"allowable_stress_joint",
             [](core::ProjectData& p) {
               // Method 1 suppresses @-16a altogether, and @-17 loses both the 鉄筋比 columns and the
               // number in its heading, 結合条件 instead of 結合条件２.
               p.basic.jointDesignMethod = 1;
               p.piles.punchingShearCheck = 2;
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               // The piles of the sample are steel pipes, so of these four writers only the one
               // for @-17 may print. The last two cover the other pile kinds and must add nothing,
               // not even an empty line.
               write_joint_conditions_1(out, in);
               write_joint_conditions(out, in);
               write_h_section_piles(out, in);
               write_arbitrary_piles(out, in);
             },
             "@-17\n"
             "【杭条件-結合条件】\n"
             "\n"
             " NO    埋込長(m)    押込み有効厚(m)    引抜き有効厚(m)\n"
             "  1         0.20               1.20               1.00\n"
             "  2         0.20               1.20               1.00\n"
             "  3         0.20               1.20               1.00\n"
             "\n"
             " ◎ 水平方向押抜き\n"
             "    せん断応力計算            計算しない\n"
             "\n",
             {}, true},
        Case{"h_section_piles",
             [](core::ProjectData& p) {
               p.piles.kind = 8;
               p.piles.hPileCount = 1;
               // Clears the sample's values so that the row consists of the figures below. The
               // first index is the quantity, the second the pile.
               p.piles.hPile = {};
               // In the order of the printed columns: distance, length, height, width, web, flange
               // and batter.
               const double v[7] = {2.5, 28, 400, 400, 13, 21, 5};
               for (int k = 0; k < 7; ++k) p.piles.hPile[k][0] = v[k];
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               // The mirror image of allowable_stress_joint: kind 8 prints @-18 alone, and the
               // pages for steel pipes, joints and arbitrary piles stay empty.
               write_steel_pipe_piles(out, in);
               write_joint_conditions(out, in);
               write_h_section_piles(out, in);
               write_arbitrary_piles(out, in);
             },
             "@-18\n"
             "【杭条件-H形鋼杭】\n"
             "\n"
             " NO    距離(m)    杭長(m)   高さ(mm)     幅(mm)   ｳｴﾌﾞ長さ  ﾌﾗﾝｼﾞ長さ 傾斜角(度)\n"
             "  1       2.50      28.00      400.0      400.0       13.0       21.0        5.0\n"
             "\n",
             {}, true},
        Case{"arbitrary_piles",
             [](core::ProjectData& p) {
               p.piles.kind = 9;
               p.piles.anyPileCount = 1;
               // Distance, length, moment of inertia and batter. The moment is rounded to a whole
               // number, 123456.7 to 123457, and the negative batter keeps its sign.
               const double v[4] = {3.5, 25, 123456.7, -4};
               for (int k = 0; k < 4; ++k) p.piles.anyPile[k][0] = v[k];
             },
             [](PageText& out, const ProjectInputs& in, const fs::path&) {
               write_steel_pipe_piles(out, in);
               write_joint_conditions(out, in);
               write_h_section_piles(out, in);
               write_arbitrary_piles(out, in);
             },
             "@-19\n"
             "【杭条件-任意杭】\n"
             "\n"
             " NO    距離(m)    杭長(m)   断面二次ﾓｰﾒﾝﾄ(cm$U4$Z) 傾斜角(度)\n"
             "  1       3.50      25.00               123457       -4.0\n"
             "\n",
             {}, true},
        // @-20 and @-21: φ = 0 prints C0 and K; K values by methods 1, 5 and another.
        Case{"active_soil",
             [](core::ProjectData& p) {
               auto& land = p.soil.soil1;
               land.layerCount = 3;
               // The three layers go through the combinations: φ = 30 puts dashes under C0 and K,
               // φ = 0 prints them. Of the last two columns, method 1 fills the K value, 5 fills
               // E0 and 3 fills neither.
               set_layer(land, 0, 3, 30, 0, 1, 12000, 0);
               set_layer(land, 1, -10, 0, 25.5, 5, 0, 2800);
               set_layer(land, 2, -18, 0, 40, 3, 0, 0);
               p.basic.caseSelection = 1;
               // With one case only the first value is printed, as 80. The second is set so that
               // its line would appear if the page ignored the case selection.
               p.soil.alpha = {80, 120};
             },
             page<write_active_soil>(),
             "  1    3.00  18.000  19.500  30.0  ────  ────   2   1   4.0  12000.0 ────\n"
             "  2  -10.00  18.000  19.500   0.0    25.500     1.250   2   5   4.0 ────   2800.0\n"
             "  3  -18.00  18.000  19.500   0.0    40.000     1.250   2   3   4.0 ──── ────\n"
             "\n"
             "FSW:負の周面摩擦SW  1.作用しない\n"
             "                    2.作用する\n"
             "                    3.支持地盤\n"
             "\n"
             "SW :Ｋ値の計算方法  1.K値直接入力\n"
             "                    2.K=1500N\n"
             "                    3.N値->K値(横山の図)\n"
             "                    4.N値->K値(道路橋示方書)\n"
             "                    5.E0->K値(道路橋示方書)\n"
             "                    6.粘性土 qu->N->K値\n"
             "\n"
             " ◎ 地盤反力係数の推定に用いる係数α\n"
             "  ◇ 常  時                                  80\n"
             "\n"
             " ◎ 杭毎の土質定数            設定しない\n"
             "\n",
             {"地震時"}},
        Case{"passive_soil",
             [](core::ProjectData& p) {
               auto& sea = p.soil.soil2;
               sea.layerCount = 2;
               // The passive side has a shorter table: the negative friction, the method, the N
               // value and E0 that set_layer fills have no columns here. The rule for φ is the
               // same as on the active side.
               set_layer(sea, 0, -10, 32, 0, 2, 0, 0);
               set_layer(sea, 1, -18, 0, 30, 2, 0, 0);
               // A single coefficient for the whole passive side, printed below the table with one
               // decimal.
               p.soil.subgradeKh = 31000;
             },
             page<write_passive_soil>(),
             "@-21\n"
             "【土質定数(受働側)】\n"
             "\n"
             " NO  標  高    γ      γt    φ　　  C0         K\n"
             "       (m)  (kN/m$U3$Z) (kN/m$U3$Z)  (度)  (kN/m$U2$Z)\n"
             "  1  -10.00  18.000  19.500  32.0  ────  ────\n"
             "  2  -18.00  18.000  19.500   0.0    30.000     1.250\n"
             "\n"
             " ◎ 地盤反力係数(kN/m$U3$Z)                31000.0\n"
             "\n",
             {}, true},
        // @-22: one table a pile row, γ with two decimals, then the legend.
        Case{"per_pile_soil",
             [](core::ProjectData& p) {
               p.soil.perPileSoilUsed = 1;
               // The pile count decides how many tables are printed, so it must match the columns
               // filled in the loop.
               p.piles.pipeCount = 2;
               for (int i = 0; i < 2; ++i) {
                 auto& column = p.soil.perPileSoil[i];
                 column.layerCount = 1;
                 // The top level falls by 1 m from one column to the next, -10 and -11, which
                 // shows that each table is taken from its own row of piles.
                 set_layer(column, 0, -10 - i, 0, 20, 1, 5000, 0);
                 // Set after set_layer, which writes 18 into the same field. Two decimals turn the
                 // exact tie 17.125 into 17.12, the even digit, while the saturated weight beside
                 // it keeps three decimals.
                 column.gammaT[0] = 17.125;
               }
             },
             page<write_pile_soil>(),
             "@-22\n"
             "【土質定数(杭計算用)】\n"
             "\n"
             " [第 1列]\n"
             " NO  標  高    γ      γt    φ　　  C0         K     FSW SW  N値     K値      E0\n"
             "       (m)  (kN/m$U3$Z) (kN/m$U3$Z)  (度)  (kN/m$U2$Z)                     (回)\n"
             "  1  -10.00   17.12  19.500   0.0    20.000     1.250   2   1   4.0   5000.0 ────\n"
             "\n"
             " [第 2列]\n"
             " NO  標  高    γ      γt    φ　　  C0         K     FSW SW  N値     K値      E0\n"
             "       (m)  (kN/m$U3$Z) (kN/m$U3$Z)  (度)  (kN/m$U2$Z)                     (回)\n"
             "  1  -11.00   17.12  19.500   0.0    20.000     1.250   2   1   4.0   5000.0 ────\n"
             "\n"
             "\n"
             "FSW:負の周面摩擦SW  1.作用しない\n"}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace krq::checklist
