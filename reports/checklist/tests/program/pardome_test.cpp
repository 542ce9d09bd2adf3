// PARDOME as the chain starts it: in the program folder, exit code 0 when the checklist is
// written, 1 after one error box for every input that is missing or damaged and every
// output that cannot be made.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <ostream>
#include <string>

#include "../support.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/cp932.hpp"
#include "krq/platform/process.hpp"

namespace krq::checklist {
namespace {

using test::Folder;
namespace fs = std::filesystem;

// One run of the program on a copy of the sample. Either hook may be null, which leaves that stage
// as it is: spoil changes the project in memory before it is saved, damage changes the saved files
// on disk.
struct Case {
  // Also ends the run's folder name and the gtest parameter name, so it must be unique and hold
  // only letters, digits and underscores.
  const char* name;
  std::function<void(core::ProjectData&)> spoil;
  std::function<void(const Folder&)> damage;  // after the files of the run are written
  // Given without the "ERROR: " in front and the line end behind, which the test adds. A text that
  // itself ends in a line end therefore expects two of them.
  std::string text;                           // the box; empty: the run succeeds
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Returns void because gtest's ASSERT macros can only be used in functions that do.
void prepare(const Folder& dir, const Case& c) {
  frame::RunInfo info;
  info.title = "sample";
  info.year = 2026;
  ASSERT_EQ(frame::write_cal_data(info, dir.path()), 0);
  core::ProjectData p = test::sample_project();
  // Must come before both saves: an added section goes from p into KOUYAITA.APD, and its selection
  // into CAL_FILE.DAT.
  if (c.spoil) c.spoil(p);
  dir.write_cal_file(p);
  ASSERT_TRUE(core::SaveAddYaita(dir / "KOUYAITA.APD", p.sheetPiles).ok);
  for (const char* f : {"YAITA.D01", "YAITA.D02", "YAITA.D03", "YAITA.D04", "TIRDD.DAT",
                        "TIBL.DAT", "TIKBL.DAT", "TIROP.DAT", "HROKS.DAT"}) {
    dir.copy_shipped(f);
  }
  // Comes last, since the copying above would put back a table that a case has removed.
  if (c.damage) c.damage(dir);
}

void select_standard(core::ProjectData& p, int number) {
  p.sheetPile.kind = 3;
  p.sheetPile.standardCount = 1;
  p.sheetPile.standardNumbers[0] = number;
}

// Selects added section 1 and also defines it. The two numbers must agree, so that the removed
// file is the only thing wrong in the case that uses this.
void select_added(core::ProjectData& p) {
  p.sheetPile.kind = 3;
  p.sheetPile.addedCount = 1;
  p.sheetPile.addedNumbers[0] = 1;
  core::SheetPileSection s;
  s.number = 1;
  s.name = "追加";
  s.i = 50000;
  s.z = 3500;
  s.added = 1;
  p.sheetPiles.sections.push_back(s);
}

void select_tie_bar(core::ProjectData& p) {
  p.tie.kind = 2;
  // Slot 0 means "all selected", and a run with everything selected opens no catalogue. It has to
  // be cleared before slot 1, the first entry, is set.
  p.catalogue.tieSelected[1].fill(0);
  p.catalogue.tieSelected[1][1] = 1;
}

class Pardome : public ::testing::TestWithParam<Case> {};

TEST_P(Pardome, EndsWithItsExitCodeAndBox) {
  const Case& c = GetParam();
  Folder dir(std::string("pardome_") + c.name);
  prepare(dir, c);
  platform::ProcessOptions o;
  o.working_dir = dir.path();
  o.null_stdin = true;
  o.stderr_file = dir / "stderr.txt";
  const auto outcome = platform::run_and_wait(fs::path(KRQ_PROGRAM_DIR) / "PARDOME", {}, o);
  // The exit code is judged only once the process is known to have started and to have ended by
  // itself.
  ASSERT_TRUE(outcome.started) << outcome.error;
  ASSERT_TRUE(outcome.exited_normally);
  // An absent file counts as empty output, so it shows up as a wrong text and not as an exception.
  const std::string err = platform::read_bytes(dir / "stderr.txt").value_or("");
  if (c.text.empty()) {
    EXPECT_EQ(outcome.exit_code, 0) << err;
    EXPECT_TRUE(fs::exists(dir / "CHECKLST.PDT"));
    return;
  }
  EXPECT_EQ(outcome.exit_code, 1);
  // Compares the whole output, so a second box or a stray line fails too. The check below asks for
  // a regular file because one case leaves a directory under that name.
  EXPECT_EQ(err, "ERROR: " + c.text + "\n");
  // Nothing of the chapter claims a finished checklist.
  EXPECT_FALSE(fs::is_regular_file(dir / "CHECKLST.PDT"));
}

void remove_file(const Folder& dir, const char* name) { fs::remove(dir / name); }

// The last two cases put a directory with an entry inside at the output's name: it can neither be
// opened for writing nor removed like a file.
INSTANTIATE_TEST_SUITE_P(
    Inputs, Pardome,
    ::testing::Values(
        Case{"sample", nullptr, nullptr, ""},
        Case{"no_run_information", nullptr,
             [](const Folder& d) { remove_file(d, "CAL_DATA.INF"); },
             "(ERROR)-計算処理情報ファイル(CAL_DATA.INF)が見つかりません."},
        Case{"no_project", nullptr, [](const Folder& d) { remove_file(d, "CAL_FILE.DAT"); },
             "(ERROR)-入力データファイル(CAL_FILE.DAT)が見つかりません.\n"},
        Case{"cut_project", nullptr,
             [](const Folder& d) {
               auto bytes = platform::read_bytes(d / "CAL_FILE.DAT").value();
               // Cuts after the first line end past the middle, so the last line kept is whole and
               // records are missing, not fields. With 4000 bytes and a line end at 2010, 2012
               // bytes stay.
               const auto end = bytes.find("\r\n", bytes.size() / 2) + 2;
               ASSERT_TRUE(platform::write_bytes(d / "CAL_FILE.DAT", bytes.substr(0, end)));
             },
             "(ERROR)-ファイル(CAL_FILE.DAT)のデータが途中で終わっています."},
        // During a run the project as calculated has its running name, and the message
        // names the file that was read.
        Case{"cut_running_project", nullptr,
             [](const Folder& d) {
               auto bytes = platform::read_bytes(d / "CAL_FILE.DAT").value();
               const auto end = bytes.find("\r\n", bytes.size() / 2) + 2;
               // CAL_FILE.DAT stays whole beside the cut copy, so the box can only come from
               // reading CAL_FILE.RUN.
               ASSERT_TRUE(platform::write_bytes(d / "CAL_FILE.RUN", bytes.substr(0, end)));
             },
             "(ERROR)-ファイル(CAL_FILE.RUN)のデータが途中で終わっています."},
        Case{"running_project_a_fifo", nullptr,
             [](const Folder& d) {
               // Nothing ever writes to this FIFO, so a plain blocking open for reading would hang
               // the run instead of ending in the box.
               ASSERT_EQ(::mkfifo((d / "CAL_FILE.RUN").c_str(), 0600), 0);
             },
             "(ERROR)-ファイル(CAL_FILE.RUN)は通常のファイルではありません(FIFO)."},
        Case{"point_id_of_no_point", nullptr,
             [](const Folder& d) {
               // The first check point's point: the line after the counts of its lists.
               std::string file = platform::read_bytes(d / "CAL_FILE.DAT").value();
               // The line ends on both sides make only a complete line match. The values are the
               // sample's, and the assertion below reports when they no longer occur.
               const std::string from = "\r\n1,6,0.6\r\n";
               const auto at = file.find(from);
               ASSERT_NE(at, std::string::npos);
               file.replace(at, from.size(), "\r\n1,77,0.6\r\n");
               ASSERT_TRUE(platform::write_bytes(d / "CAL_FILE.DAT", file));
             },
             "(ERROR)-入力データファイル(CAL_FILE.DAT)の構成座標番号(77)が見つかりません."},
        Case{"no_section_table", [](core::ProjectData& p) { select_standard(p, 5); },
             [](const Folder& d) { remove_file(d, "YAITA.D03"); },
             "矢板データファイル(YAITA.D03)がオープンできません."},
        Case{"section_in_no_table", [](core::ProjectData& p) { select_standard(p, 999); },
             nullptr, "(ERROR)-指定した矢板番号(999)が矢板データにありません."},
        Case{"no_added_sections", select_added,
             [](const Folder& d) { remove_file(d, "KOUYAITA.APD"); },
             "追加矢板ファイルがオープンできません."},
        Case{"no_tie_catalogue", select_tie_bar,
             [](const Folder& d) { remove_file(d, "TIBL.DAT"); },
             "(ERROR)-タイブル標準寸法ファイル(TIBL.DAT)が見つかりません."},
        Case{"no_tie_rod_catalogue",
             [](core::ProjectData& p) {
               p.tie.kind = 1;
               // No entry is chosen here: clearing "all selected" in slot 0 is enough to make the
               // run need the catalogue.
               p.catalogue.tieSelected[0].fill(0);
             },
             [](const Folder& d) { remove_file(d, "TIRDD.DAT"); },
             "(ERROR)-タイロッド標準寸法ファイル(TIRDD.DAT)が見つかりません."},
        Case{"no_wale_catalogue",
             [](core::ProjectData& p) {
               p.catalogue.waleSelected.fill(0);
               p.catalogue.waleSelected[1] = 1;
             },
             [](const Folder& d) { remove_file(d, "HROKS.DAT"); },
             "(ERROR)-腹おこし標準寸法ファイル(HROKS.DAT)が見つかりません."},
        // 全選択 of both opens no catalogue.
        Case{"all_selected_without_catalogues", nullptr,
             [](const Folder& d) {
               for (const char* f : {"TIRDD.DAT", "TIBL.DAT", "TIKBL.DAT", "TIROP.DAT", "HROKS.DAT"}) {
                 remove_file(d, f);
               }
             },
             ""},
        Case{"catalogue_shorter_than_its_count", select_tie_bar,
             [](const Folder& d) {
               // The count promises three rows and two follow. The selected first row is present,
               // so it is the count that stops the run, not the selection.
               ASSERT_TRUE(platform::write_bytes(d / "TIBL.DAT", "$ head\r\n3\r\nTB-32 1\r\nTB-36 2\r\n"));
             },
             "(ERROR)-ファイル(TIBL.DAT)のデータが途中で終わっています."},
        Case{"page_text_cannot_be_made", nullptr,
             [](const Folder& d) { fs::create_directories(d / "PFMTEMP.TMP" / "x"); },
             "(ERROR)-ファイル(PFMTEMP.TMP)が作成できません."},
        Case{"chapter_cannot_be_made", nullptr,
             [](const Folder& d) { fs::create_directories(d / "CHECKLST.PDT" / "x"); },
             "(ERROR)-ファイル(CHECKLST.PDT)が作成できません."}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

}  // namespace
}  // namespace krq::checklist
