// The design-conditions job on whole projects: the page text, the line counts, the forms
// and the chapter against texts written out by hand, the errors that stop it, and every
// file it writes passing the report library's check.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/design_conditions/design_conditions.hpp"
#include "krq/report/reader.hpp"

namespace krq::design_conditions {
namespace {

using test::file_text;
using test::Folder;
namespace fs = std::filesystem;

// Lines joined with CR LF, as the files hold them.
std::string crlf(const std::vector<std::string>& lines) {
  // The last line gets its CR LF too, so results can be joined end to end without a separator.
  std::string s;
  for (const auto& l : lines) s += l + "\r\n";
  return s;
}

// Lays down the three inputs the job reads: run information, project file and switch file. The job
// itself is not started, which lets a test damage one of them first.
void prepare(const Folder& dir, const core::ProjectData& p) {
  test::write_run_info(dir);
  dir.write_cal_file(p);
  dir.copy_shipped("T_PROGSW.DAT");
}

// Reports each finding of the library's check as a failure of its own, without stopping, so one
// run shows them all. The figure file SJOKEN.PZK is checked by a separate call.
void expect_sound(const Folder& dir) {
  for (const auto& f : report::check_folder(dir.path())) ADD_FAILURE() << report::to_string(f);
  for (const auto& f : report::check(dir / "SJOKEN.PZK")) ADD_FAILURE() << report::to_string(f);
}

// The groups of the sample project, line by line as the chapter prints them.
const std::vector<std::vector<std::string>> sample_groups = {
    {"1.設計条件", ""},
    {" 1-1.形状寸法",
     "    地表面の天端高                                      3.00 m",
     "    棚天端高                                            3.00 m",
     "    棚版の底面高                                       -1.00 m",
     "    棚版の底面幅                                       12.00 m",
     "    矢板の天端高                                       -0.50 m",
     "    矢板前面の海底面の高さ                            -10.00 m",
     "    矢板前面の海底面の傾き                              0.0  度",
     ""},
    {" 1-2.設計潮位",
     "    Ｈ．Ｗ．Ｌ     （Ｈ．Ｗ．Ｏ．Ｓ．Ｔ）               2.00 m",
     "    Ｌ．Ｗ．Ｌ     （Ｌ．Ｗ．Ｏ．Ｓ．Ｔ）               0.00 m",
     ""},
    {" 1-3.残留水位      （Ｒ．Ｗ．Ｌ）                       1.33 m", ""},
    {" 1-4.粘着基準線    （Ｃ．Ｄ．Ｌ）                     -10.00 m", ""},
    {" 1-5.上載荷重",
     "                                            常  時    20.000 kN/m$U2$Z",
     "                                            地震時    10.000 kN/m$U2$Z",
     ""},
    {" 1-6.水の単位体積重量                                  10.10 kN/m$U3$Z", ""},
    {" 1-7.設計震度         0.15 x  1.00 x  1.00 =  0.150 =  0.15", ""},
    {" 1-8.許容応力度",
     "                                             常　時　   　地震時",
     "     鋼管矢板 (SKY400)                   140.0 N/mm$U2$Z   210.0 N/mm$U2$Z",
     "     一般鋼材 (SS400)                    140.0 N/mm$U2$Z   210.0 N/mm$U2$Z",
     "    タイロッド(高張力鋼490)              130.0 N/mm$U2$Z   195.0 N/mm$U2$Z",
     "     杭    材 (SKK400)                   140.0 N/mm$U2$Z   210.0 N/mm$U2$Z",
     ""},
    {" 1-9.腐食しろ",
     "",
     "     鋼管矢板   （海側）        0.040 mm/年 x 50 年 =  2.00  mm",
     "                （陸側）        0.020 mm/年 x 50 年 =  1.00  mm",
     "    タイロッド             2 x  0.030 mm/年 x 50 年 =  3.00  mm",
     "     腹おこし              2 x  0.030 mm/年 x 50 年 =  3.00  mm",
     "     杭    材              2 x  0.100 mm/年 x 50 年 = 10.00  mm",
     ""},
    {" 1-10.矢板の根入れ安全率",
     "                            （常　時）                1.5倍",
     "                            （地震時）                1.2倍"},
};

// The same project with the normal case only.
const std::vector<std::vector<std::string>> one_case_groups = {
    sample_groups[0], sample_groups[1], sample_groups[2], sample_groups[3], sample_groups[4],
    {" 1-5.上載荷重",
     "                                            常  時    20.000 kN/m$U2$Z",
     ""},
    sample_groups[6],
    {" 1-7.許容応力度",
     "                                                   　   　常　時",
     "     鋼管矢板 (SKY400)                                 140.0 N/mm$U2$Z",
     "     一般鋼材 (SS400)                                  140.0 N/mm$U2$Z",
     "    タイロッド(高張力鋼490)                            130.0 N/mm$U2$Z",
     "     杭    材 (SKK400)                                 140.0 N/mm$U2$Z",
     ""},
    {" 1-8.腐食しろ",
     "",
     "     鋼管矢板   （海側）        0.040 mm/年 x 50 年 =  2.00  mm",
     "                （陸側）        0.020 mm/年 x 50 年 =  1.00  mm",
     "    タイロッド             2 x  0.030 mm/年 x 50 年 =  3.00  mm",
     "     腹おこし              2 x  0.030 mm/年 x 50 年 =  3.00  mm",
     "     杭    材              2 x  0.100 mm/年 x 50 年 = 10.00  mm",
     ""},
    {" 1-9.矢板の根入れ安全率",
     "                            （常　時）                1.5倍"},
};

// Checks every file of the run against the groups: the page text with its marks, the line
// counts, each form and the chapter.
void expect_files(const Folder& dir, const std::vector<std::vector<std::string>>& groups,
                  const std::vector<std::string>& marks) {
  // The loop indexes marks by group number, so unequal lists must stop here. The assertion leaves
  // only this helper; the calling test goes on.
  ASSERT_EQ(groups.size(), marks.size());
  std::string text, counts;
  std::string chapter = crlf({"設計条件", "2026   5  14  10  30  12        岸壁A"});
  for (std::size_t j = 0; j < groups.size(); ++j) {
    // The mark line goes into the page text but is not counted. The first group has two lines, so
    // its count is 2 although it takes three lines of the page text.
    text += crlf({marks[j]}) + crlf(groups[j]);
    counts += std::to_string(groups[j].size()) + "\r\n";
    // Forms are numbered by position, not by mark. In the one-case run "@-9" is the eighth group
    // and therefore lands in SEKLST7.PFM.
    const std::string form = "SEKLST" + std::to_string(j) + ".PFM";
    EXPECT_EQ(file_text(dir, form),
              crlf({form, std::to_string(groups[j].size())}) + crlf(groups[j]))
        << form;
    // The whole chapter is compared, so a form named too often, left out or put out of order fails
    // here, as does a leftover form of another run.
    chapter += "$0  " + form + "\r\n";
  }
  chapter += "$1                  SJOKEN.PZK\r\n";
  // The figure line comes after all forms, and the three files that span the whole run are
  // compared only once every group has been added.
  EXPECT_EQ(file_text(dir, "PFMTEMP.TMP"), text);
  EXPECT_EQ(file_text(dir, "PFMCNT.TMP"), counts);
  EXPECT_EQ(file_text(dir, "DQBL1000.PDT"), chapter);
}

// Covers the two-case path from end to end: all eleven groups, no message box, and a return value
// of 0.
TEST(DesignConditionsReport, TheSampleGivesTheHandWrittenGroupsFormsAndChapter) {
  Folder dir("dc_sample");
  prepare(dir, test::sample_project());
  // A form of an earlier, longer run stays on disk and is not named.
  ASSERT_TRUE(platform::write_bytes(dir / "SEKLST14.PFM", "SEKLST14.PFM\r\n0\r\n"));
  // Set up before the run so that a box raised during it is recorded; the text of the last one is
  // shown if the check below fails.
  frame::BoxRecorder boxes;
  EXPECT_EQ(run_design_conditions_report_in(dir.path()), 0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();
  expect_files(dir, sample_groups,
               {"@-1", "@-2", "@-3", "@-4", "@-5", "@-6", "@-7", "@-8", "@-9", "@-10", "@-11"});
  EXPECT_TRUE(fs::exists(dir / "SEKLST14.PFM"));
  // Eleven groups fill forms 0 to 10, so number 11 must not appear. The planted form 14 lies
  // beyond that range and must survive untouched.
  EXPECT_FALSE(fs::exists(dir / "SEKLST11.PFM"));
  // The bytes are CP932 with CR LF: a name padded to 22 columns takes 22 bytes.
  const std::string bytes = platform::read_bytes(dir / "SEKLST8.PFM").value();
  EXPECT_NE(bytes.find(platform::to_cp932("     鋼管矢板 (SKY400)                   140.0")),
            std::string::npos);
  expect_sound(dir);
}

// With one case the mark "@-8" is missing, yet the headings close up: "@-9" carries 1-7 here and
// 1-8 in the full sample. The test therefore pins marks and heading numbers separately.
TEST(DesignConditionsReport, OneCaseDropsTheSeismicGroupAndColumn) {
  Folder dir("dc_one_case");
  core::ProjectData p = test::sample_project();
  p.basic.caseSelection = 1;
  prepare(dir, p);
  frame::BoxRecorder boxes;
  EXPECT_EQ(run_design_conditions_report_in(dir.path()), 0);
  expect_files(dir, one_case_groups,
               {"@-1", "@-2", "@-3", "@-4", "@-5", "@-6", "@-7", "@-9", "@-10", "@-11"});
  expect_sound(dir);
}

// Each case removes one input from an otherwise complete folder, so the message can be traced to
// that file alone.
TEST(DesignConditionsReport, MissingInputsStopTheJobBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    // A plain function pointer is enough because the lambdas below capture nothing; one with a
    // capture would not convert.
    void (*spoil)(const Folder&);
    const char* text;
  };
  const Case cases[] = {
      {"switches", [](const Folder& d) { fs::remove(d / "T_PROGSW.DAT"); },
       "(ERROR)-SWファイル(T_PROGSW.DAT)がオープンできません."},
      {"run_info", [](const Folder& d) { fs::remove(d / "CAL_DATA.INF"); },
       "(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません."},
      {"project", [](const Folder& d) { fs::remove(d / "CAL_FILE.DAT"); },
       "(ERROR)-入力データファイル(CAL_FILE.DAT)が見つかりません."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Every case has its own folder name, which keeps the files of one case from being seen in the
    // next.
    Folder dir(std::string("dc_missing_") + c.name);
    prepare(dir, test::sample_project());
    c.spoil(dir);
    const std::string text = test::stop_text([&] { run_design_conditions_report_in(dir.path()); });
    // Finding the text at position 0 makes this a prefix test, so the message may carry more after
    // the expected part.
    EXPECT_EQ(text.rfind(c.text, 0), 0u) << text;
    // One name for each kind of output: page text, line counts, first form, chapter and figure.
    for (const char* f : {"PFMTEMP.TMP", "PFMCNT.TMP", "SEKLST0.PFM", "DQBL1000.PDT", "SJOKEN.PZK"}) {
      EXPECT_FALSE(fs::exists(dir / f)) << f;
    }
  }
}

// Half of the project file is kept, so it opens but ends early. Only the file name is looked for
// in the message, which leaves the reader free in its wording.
TEST(DesignConditionsReport, ACutProjectFileIsTheReadersError) {
  Folder dir("dc_cut");
  prepare(dir, test::sample_project());
  const std::string bytes = platform::read_bytes(dir / "CAL_FILE.DAT").value();
  ASSERT_TRUE(platform::write_bytes(dir / "CAL_FILE.DAT", bytes.substr(0, bytes.size() / 2)));
  const std::string text = test::stop_text([&] { run_design_conditions_report_in(dir.path()); });
  EXPECT_NE(text.find("CAL_FILE.DAT"), std::string::npos) << text;
  EXPECT_FALSE(fs::exists(dir / "PFMTEMP.TMP"));
}

TEST(DesignConditionsReport, AProjectWithoutExtentIsRefusedBeforeAnyFile) {
  Folder dir("dc_no_extent");
  core::ProjectData p = test::sample_project();
  // One point only, every level at one height: the figure has neither width nor height.
  p.structure.pointCount = 1;
  // Clearing the counts goes together with resetting the entries below, so no old coordinate stays
  // behind in the arrays.
  p.structure.segmentCount = 0;
  p.structure.blockCount = 0;
  p.structure.checkCount = 0;
  for (auto& pt : p.structure.points) pt = core::StructurePoint{};
  p.structure.points[0].pointId = 1;
  // Assigning the vector's own size keeps its length and replaces every entry with a default one.
  p.structure.segments.assign(p.structure.segments.size(), core::StructureSegment{});
  p.structure.blocks.assign(p.structure.blocks.size(), core::StructureBlock{});
  p.structure.checks.assign(p.structure.checks.size(), core::StructureCheckPoint{});
  p.soil.soil1.layerCount = 0;
  p.soil.soil2.layerCount = 0;
  // All four levels get the same height. A single one left at another value could give the figure
  // an extent, and the run would then no longer be refused.
  p.basic.rwl = p.basic.hwl = p.basic.groundTopLevel = p.basic.pressureLowerLimitLevel = 0;
  prepare(dir, p);
  const std::string text = test::stop_text([&] { run_design_conditions_report_in(dir.path()); });
  // The whole message is compared here, since the job passes this constant on as it is. The
  // missing page text and chapter show that the refusal comes before the first output.
  EXPECT_EQ(text, no_extent_text);
  EXPECT_FALSE(fs::exists(dir / "PFMTEMP.TMP"));
  EXPECT_FALSE(fs::exists(dir / "DQBL1000.PDT"));
}

TEST(DesignConditionsReport, AWorkFileThatCannotBeWrittenIsReported) {
  Folder dir("dc_unwritable");
  prepare(dir, test::sample_project());
  // A folder in the place of the page text: the file cannot be put there, even by the
  // superuser.
  fs::create_directories(dir / "PFMTEMP.TMP" / "inside");
  const std::string text = test::stop_text([&] { run_design_conditions_report_in(dir.path()); });
  EXPECT_EQ(text, "(ERROR)-ファイル(PFMTEMP.TMP)が作成できません.");
  // The chapter is opened only after the page text has been closed, so a failure on the page text
  // must leave no chapter behind.
  EXPECT_FALSE(fs::exists(dir / "DQBL1000.PDT"));
}

}  // namespace
}  // namespace krq::design_conditions
