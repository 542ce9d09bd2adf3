// The checklist driver: the page text cut into generated forms at its page marks, the
// chapter that lists them, and the whole run on the sample project.
#include <gtest/gtest.h>

#include <cctype>

#include <string>
#include <vector>

#include "../support.hpp"
#include "krq/checklist/checklist.hpp"
#include "krq/checklist/project_inputs.hpp"
#include "krq/core/design_checks.hpp"
#include "krq/core/run.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/report/design_warnings.hpp"
#include "krq/report/reader.hpp"

namespace krq::checklist {
namespace {

using test::Folder;
namespace fs = std::filesystem;

std::string file_text(const Folder& dir, const std::string& name) {
  return platform::to_utf8(platform::read_bytes(dir / name).value_or("(missing)"));
}

TEST(SplitFormPages, CutsThePageTextAtItsMarks) {
  Folder dir("split");
  // A page of its heading lines only, a line with "@" inside it, an empty line that a
  // page writer left at the end of the page before, and a last page without a line end.
  const std::string text =
      "@-1\r\n【A】\r\n\r\n@-2\r\n【B】\r\n x@y\r\n\r\n\r\n@-7-0\r\n line";
  ASSERT_TRUE(platform::write_bytes(dir / "PFMTEMP.TMP", platform::to_cp932(text)));
  frame::BoxRecorder boxes;
  EXPECT_EQ(split_form_pages("SEKLST%d.PFM", dir.path()), 3);
  EXPECT_EQ(file_text(dir, "PFMCNT.TMP"), "2\r\n4\r\n1\r\n");
  EXPECT_EQ(file_text(dir, "SEKLST0.PFM"), "SEKLST0.PFM\r\n2\r\n【A】\r\n\r\n");
  EXPECT_EQ(file_text(dir, "SEKLST1.PFM"), "SEKLST1.PFM\r\n4\r\n【B】\r\n x@y\r\n\r\n\r\n");
  EXPECT_EQ(file_text(dir, "SEKLST2.PFM"), "SEKLST2.PFM\r\n1\r\n line\r\n");
  for (const char* f : {"SEKLST0.PFM", "SEKLST1.PFM", "SEKLST2.PFM"}) {
    for (const auto& finding : report::check(dir / f)) ADD_FAILURE() << report::to_string(finding);
  }
  EXPECT_TRUE(boxes.boxes.empty());
}

void write_run_info(const Folder& dir) {
  frame::RunInfo info;
  info.title = "岸壁A";
  info.year = 2026;
  info.month = 5;
  info.day = 14;
  info.hour = 10;
  info.minute = 30;
  info.second = 12;
  ASSERT_EQ(frame::write_cal_data(info, dir.path()), 0);
}

std::vector<std::string> marks(const std::string& page_text) {
  std::vector<std::string> found;
  std::size_t at = 0;
  while (at < page_text.size()) {
    const auto end = page_text.find("\r\n", at);
    if (page_text[at] == '@') found.push_back(page_text.substr(at, end - at));
    at = end + 2;
  }
  return found;
}

TEST(InputChecklist, TheSampleGivesTwentySoundPagesAndTheirChapter) {
  Folder dir("sample");
  write_run_info(dir);
  dir.write_cal_file(test::sample_project());
  // Forms of an earlier, longer run stay, but the new chapter does not name them.
  ASSERT_TRUE(platform::write_bytes(dir / "CHKLST25.PFM", "CHKLST25.PFM\r\n0\r\n"));
  frame::BoxRecorder boxes;
  EXPECT_EQ(run_input_checklist_in(dir.path()), 0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();

  std::string chapter = "入力データチェックリスト\r\n"
                        "2026   5  14  10  30  12        岸壁A\r\n";
  for (int k = 0; k < 20; ++k) chapter += "$0  CHKLST" + std::to_string(k) + ".PFM\r\n";
  EXPECT_EQ(file_text(dir, "CHECKLST.PDT"), chapter);
  EXPECT_TRUE(fs::exists(dir / "CHKLST25.PFM"));
  EXPECT_FALSE(fs::exists(dir / "CHKLST20.PFM"));
  for (const auto& finding : report::check_folder(dir.path())) {
    ADD_FAILURE() << report::to_string(finding);
  }
  // Two cases, one force, three blocks: the blocks are pages 6, 7 and 8.
  const std::string text = file_text(dir, "PFMTEMP.TMP");
  EXPECT_EQ(marks(text), (std::vector<std::string>{
                             "@-1", "@-2", "@-3", "@-4", "@-5", "@-6", "@-7-0", "@-7-1", "@-7-2",
                             "@-8", "@-9", "@-10", "@-12", "@-13", "@-14", "@-15", "@-16",
                             "@-17", "@-20", "@-21"}));
  EXPECT_EQ(file_text(dir, "CHKLST6.PFM").find("CHKLST6.PFM\r\n14\r\n【上部工-構成ブロック】\r\n\r\n ◎ A："),
            0u);
  EXPECT_EQ(file_text(dir, "CHKLST8.PFM").find("CHKLST8.PFM\r\n11\r\n ◎ C："), 0u);
  // The job-name line is 79 bytes whatever the name.
  const std::string bytes = platform::read_bytes(dir / "PFMTEMP.TMP").value();
  const auto line = bytes.find(platform::to_cp932(" ◎ 業務名称 ["));
  ASSERT_NE(line, std::string::npos);
  EXPECT_EQ(bytes.find("\r\n", line) - line, 79u);
  // The sample's page text as read line by line against the printed pages.
  const auto golden = platform::read_bytes(fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "driver" /
                                           "sample_PFMTEMP.TMP");
  ASSERT_TRUE(golden.has_value());
  EXPECT_EQ(bytes, *golden);
}

// The run hands the warnings of its check to the checklist through KEIKOKU.DAT: the last
// page prints each, numbered, in the words the window showed, wrapped within the page; a run
// without warnings adds no page, and a file cut short stops the checklist naming it.
TEST(InputChecklist, PrintsTheWarningsOfTheCheckBeforeTheRunOnAPageOfTheirOwn) {
  const core::ProjectData project = test::sample_project();
  const std::vector<std::string> warnings = core::design_warnings(project);
  // two pile heads, the check point off the toe and the head condition the method ignores
  ASSERT_EQ(warnings.size(), 4u);
  {
    Folder dir("warnings");
    write_run_info(dir);
    dir.write_cal_file(project);
    ASSERT_TRUE(core::write_design_warnings(project, dir.path()));
    EXPECT_EQ(report::read_design_warnings(dir.path()), warnings);
    frame::BoxRecorder boxes;
    EXPECT_EQ(run_input_checklist_in(dir.path()), 0);
    EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();
    EXPECT_EQ(marks(file_text(dir, "PFMTEMP.TMP")).back(), "@-23");
    // Its page is its own: the chapter starts a new page for it.
    const std::string chapter = file_text(dir, "CHECKLST.PDT");
    EXPECT_NE(chapter.find("$0  CHKLST19.PFM\r\n$1  CHKLST20.PFM\r\n"), std::string::npos) << chapter;
    const auto form = report::read_generated_form_file(dir / "CHKLST20.PFM");
    ASSERT_TRUE(form.has_value());
    ASSERT_GE(form->lines.size(), 4u);
    EXPECT_EQ(form->lines[0], "【計算前チェックの警告】");
    // Each warning's lines, joined again, are the warning; no line is wider than the page.
    std::vector<std::string> printed;
    for (std::size_t i = 0; i < form->lines.size(); ++i) {
      const std::string& l = form->lines[i];
      EXPECT_LE(form->lines_cp932[i].size(), 92u) << l;
      if (l.rfind(" (", 0) == 0 && l.size() > 6 && l[4] == ')') {
        EXPECT_EQ(l.substr(0, 6), platform::c_format(" (%2d) ", static_cast<int>(printed.size()) + 1));
        printed.push_back(l.substr(6));
      } else if (l.rfind("      ", 0) == 0 && !printed.empty()) {
        printed.back() += l.substr(6);
      }
    }
    EXPECT_EQ(printed, warnings);
    // A line is cut between words: no number is split across two lines, and no line begins
    // with a closing bracket or a stop.
    for (std::size_t i = 1; i < form->lines.size(); ++i) {
      const std::string& l = form->lines[i];
      if (l.rfind("      ", 0) != 0 || l.size() <= 6) continue;
      const std::string start = l.substr(6);
      for (const char* closing : {")", ",", ".", "）", "、", "。"}) {
        EXPECT_NE(start.rfind(closing, 0), 0u) << l;
      }
      const std::string& before = form->lines[i - 1];
      const auto word = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-'; };
      EXPECT_FALSE(!before.empty() && word(before.back()) && word(start.front()))
          << before << "\n" << l;
    }
    for (const auto& finding : report::check_folder(dir.path())) {
      ADD_FAILURE() << report::to_string(finding);
    }
  }
  {
    Folder dir("no_warnings");
    write_run_info(dir);
    dir.write_cal_file(project);
    ASSERT_TRUE(platform::write_bytes(dir / "KEIKOKU.DAT", "0\r\n"));
    frame::BoxRecorder boxes;
    EXPECT_EQ(run_input_checklist_in(dir.path()), 0);
    EXPECT_EQ(marks(file_text(dir, "PFMTEMP.TMP")).back(), "@-21");
    EXPECT_FALSE(fs::exists(dir / "CHKLST20.PFM"));
  }
  // A file that does not hold exactly what its count says was cut or damaged.
  for (const char* damaged : {"2\r\n警告\r\n", "1\r\n警告", "1\r\n警告\r\n警告\r\n", "x\r\n"}) {
    Folder dir("cut_warnings");
    write_run_info(dir);
    dir.write_cal_file(project);
    ASSERT_TRUE(platform::write_bytes(dir / "KEIKOKU.DAT", platform::to_cp932(damaged)));
    const std::string text = frame::stop_text([&] { run_input_checklist_in(dir.path()); });
    EXPECT_NE(text.find("KEIKOKU.DAT"), std::string::npos) << damaged << ": " << text;
  }
}

// A title or job name longer than the engines' fields reaches every program whole; each
// keeps what fits on a character boundary and the checklist notes the cut under the job
// name. Texts that fit are noted nowhere (the sample above).
TEST(InputChecklist, NotesATitleAndAJobNameCutForTheEngines) {
  Folder dir("long_title");
  // 17 double-byte characters (34 bytes) and 34 (68 bytes).
  std::string job;
  for (int k = 0; k < 34; ++k) job += "港";
  ASSERT_TRUE(platform::write_bytes(
      dir / "CAL_DATA.INF", platform::to_cp932("第三埠頭岸壁改良工事詳細設計検討書\r\n" + job +
                                               "\r\n2026\r\n5\r\n14\r\n10\r\n30\r\n12\r\n")));
  dir.write_cal_file(test::sample_project());
  frame::BoxRecorder boxes;
  EXPECT_EQ(run_input_checklist_in(dir.path()), 0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();
  // The chapter's heading carries the first 16 characters (32 bytes), none split.
  EXPECT_NE(file_text(dir, "CHECKLST.PDT").find("第三埠頭岸壁改良工事詳細設計検討\r\n"), std::string::npos)
      << file_text(dir, "CHECKLST.PDT");
  const std::string text = file_text(dir, "PFMTEMP.TMP");
  const auto job_line = text.find(" ◎ 業務名称 [");
  ASSERT_NE(job_line, std::string::npos);
  const auto after = text.substr(text.find("\r\n", job_line) + 2);
  EXPECT_EQ(after.find("   ※ プロジェクト名は32バイトを超えるため、文字の区切りで切って計算しました.\r\n"
                       "   ※ 業務名称は66バイトを超えるため、文字の区切りで切って計算しました.\r\n"),
            0u)
      << after.substr(0, 300);
  for (const auto& finding : report::check_folder(dir.path())) {
    ADD_FAILURE() << report::to_string(finding);
  }
}

// While the chain runs, the project as calculated is CAL_FILE.RUN; the CAL_FILE.DAT beside
// it is the last finished run's, and the checklist must not list its inputs.
TEST(InputChecklist, ListsTheRunningProjectOverTheLastFinishedOne) {
  Folder dir("running");
  write_run_info(dir);
  core::ProjectData finished = test::sample_project();
  finished.basic.jobName = "前回の計算";
  dir.write_cal_file(finished);
  core::ProjectData running = test::sample_project();
  running.basic.jobName = "今回の計算";
  dir.write_cal_file(running, running_project_name);
  frame::BoxRecorder boxes;
  EXPECT_EQ(run_input_checklist_in(dir.path()), 0);
  EXPECT_TRUE(boxes.boxes.empty()) << boxes.last_text();
  const std::string text = file_text(dir, "PFMTEMP.TMP");
  EXPECT_NE(text.find(" ◎ 業務名称 [今回の計算"), std::string::npos);
  EXPECT_EQ(text.find("前回の計算"), std::string::npos);
}

TEST(InputChecklist, OneCaseWithoutForcesPutsTheBlocksOnPagesFourToSix) {
  Folder dir("one_case");
  write_run_info(dir);
  core::ProjectData p = test::sample_project();
  p.basic.caseSelection = 1;
  p.forces.forceCount = {0, 0, 0};
  dir.write_cal_file(p);
  frame::BoxRecorder boxes;
  run_input_checklist_in(dir.path());
  const auto text = file_text(dir, "PFMTEMP.TMP");
  const auto m = marks(text);
  ASSERT_GE(m.size(), 7u);
  EXPECT_EQ(m[4], "@-7-0");
  EXPECT_EQ(m[6], "@-7-2");
  EXPECT_EQ(file_text(dir, "CHKLST4.PFM").find("CHKLST4.PFM\r\n14\r\n【上部工-構成ブロック】"), 0u);
  // Page @-2 (page 1) has 23 lines with two cases: three seismic lines fewer, and the
  // empty line of the missing page @-4 closes it.
  EXPECT_EQ(file_text(dir, "CHKLST1.PFM").substr(0, 17), "CHKLST1.PFM\r\n21\r\n");
}

}  // namespace
}  // namespace krq::checklist
