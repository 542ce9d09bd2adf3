// New, Open, Save, Save As, the recent files and closing, on real files in a temporary
// folder, with every question answered by the test.
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <QTest>
#include <fstream>

#include "krq/core/project_file.hpp"
#include "krq/win/recent_files.hpp"
#include "shell_fixture.hpp"

namespace shell_test {
namespace {

using krq::win::BoxButtons;
using krq::win::BoxIcon;
using krq::win::SaveOutcome;

QString qs(const fs::path& p) { return QString::fromStdString(p.string()); }

class ProjectCommands : public ShellTest {
 protected:
  // A project saved under work/<name>.kq2 with a job name of its own.
  fs::path saved_project(const std::string& name) {
    krq::core::ProjectData p;
    p.basic.jobName = "業務 " + name;
    p.basic.hwl = 1.5;
    const fs::path path = work() / (name + ".kq2");
    EXPECT_TRUE(krq::core::SaveFile(p, path).ok);
    return path;
  }
  // Opens a project through the open dialog.
  void open_through_dialog(const fs::path& path) {
    ui_.file_answers.push_back(qs(path));
    window_->cmd_open();
  }
};

TEST_F(ProjectCommands, SaveAsOpenAndNewOnRealFiles) {
  auto& w = start_window();
  w.project().basic.jobName = "岸壁改良";
  w.project().basic.hwl = 2.05;
  w.Disp_Tab(QStringLiteral("基本条件"));  // the shown screen holds the values it stores
  EXPECT_TRUE(w.project_changed());

  // Save of an untitled project asks for a name.
  const fs::path target = work() / "quay.kq2";
  ui_.file_answers.push_back(qs(work() / "quay"));  // the default extension is added
  EXPECT_EQ(w.cmd_save(), SaveOutcome::saved);
  ASSERT_EQ(ui_.file_requests.size(), 1u);
  EXPECT_EQ(ui_.file_requests[0].mode, FileDialogRequest::Mode::save);
  EXPECT_EQ(ui_.file_requests[0].file_name, QStringLiteral("無題"));
  ASSERT_TRUE(fs::exists(target));
  EXPECT_TRUE(fs::exists(work() / "quay.KYT"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - quay"));
  EXPECT_EQ(w.project_path(), qs(target));
  EXPECT_EQ(w.last_folder(), qs(work()) + "/");
  EXPECT_EQ(w.recent_entries(), QStringList{qs(target)});
  EXPECT_FALSE(w.project_changed());
  EXPECT_EQ(read(prog() / "ORG.DAT"), read(target));

  // New over an unchanged project asks nothing and brings the template back.
  w.cmd_new();
  EXPECT_TRUE(ui_.boxes.empty());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題"));
  EXPECT_EQ(w.project().basic.jobName, krq::core::ProjectData{}.basic.jobName);
  EXPECT_EQ(w.last_folder(), qs(work()) + "/");  // the last folder stays

  // After New, Save asks for a name again.
  ui_.file_answers.push_back(QString());
  EXPECT_EQ(w.cmd_save(), SaveOutcome::cancelled);
  EXPECT_EQ(ui_.file_requests.size(), 2u);

  // Open brings the saved project back; the dialog starts in the last folder.
  open_through_dialog(target);
  EXPECT_EQ(ui_.file_requests.back().folder, qs(work()) + "/");
  EXPECT_EQ(w.project().basic.jobName, "岸壁改良");
  EXPECT_DOUBLE_EQ(w.project().basic.hwl, 2.05);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - quay"));
  EXPECT_EQ(w.current_screen(), 1);
  EXPECT_FALSE(w.project_changed());

  // Save writes over the file without a dialog.
  w.project().basic.hwl = 2.5;
  w.Disp_Tab(QStringLiteral("基本条件"));
  EXPECT_EQ(w.cmd_save(), SaveOutcome::saved);
  EXPECT_EQ(ui_.file_requests.size(), 3u);
  auto back = krq::core::OpenFile(target, krq::core::ProjectData{});
  ASSERT_TRUE(back.ok);
  EXPECT_DOUBLE_EQ(back.data.basic.hwl, 2.5);
}

// The question before New, Open and closing, and what each answer does.
TEST_F(ProjectCommands, TheChangeQuestionAndItsAnswers) {
  struct Case {
    const char* name;
    std::vector<BoxAnswer> answers;
    QString save_path;  // answer of the save dialog after Yes ("" cancels)
    bool replaced;      // the template came in
    bool saved;
  } cases[] = {
      {"cancel", {BoxAnswer::cancel}, {}, false, false},
      {"no", {BoxAnswer::no}, {}, true, false},
      {"yes then a cancelled save dialog", {BoxAnswer::yes}, QString(), false, false},
      {"yes and saved", {BoxAnswer::yes}, QStringLiteral("saved.kq2"), true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_.reset();
    ui_ = ScriptedUi{};
    fs::remove(work() / "saved.kq2");
    auto& w = start_window();
    w.project().basic.jobName = "edited";
    for (auto a : c.answers) ui_.box_answers.push_back(a);
    if (c.answers[0] == BoxAnswer::yes) {
      ui_.file_answers.push_back(c.save_path.isEmpty() ? QString() : qs(work() / "saved.kq2"));
    }
    w.cmd_new();
    ASSERT_GE(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "保存確認");
    EXPECT_EQ(ui_.boxes[0].text, "現在開いているデータが保存されていません。保存しますか？");
    EXPECT_EQ(ui_.boxes[0].buttons, BoxButtons::yes_no_cancel);
    EXPECT_EQ(ui_.boxes[0].default_answer, BoxAnswer::no);
    EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::information);
    EXPECT_EQ(w.project().basic.jobName == "edited", !c.replaced);
    // The project kept differs from its file: the caption says so.
    EXPECT_EQ(w.windowTitle(), c.replaced ? QStringLiteral("ヌルダ - 無題") : QStringLiteral("ヌルダ - 無題 *"));
    EXPECT_EQ(fs::exists(work() / "saved.kq2"), c.saved);
    if (c.saved) {
      auto back = krq::core::OpenFile(work() / "saved.kq2", krq::core::ProjectData{});
      ASSERT_TRUE(back.ok);
      EXPECT_EQ(back.data.basic.jobName, "edited");
    }
    window_->project() = krq::core::ProjectData{};  // let the fixture close quietly
  }
  // Open and a recent file ask the same question of the data open now; closing asks of
  // the conditions updated.
  window_.reset();
  ui_ = ScriptedUi{};
  auto& w = start_window();
  w.project().basic.jobName = "edited";
  ui_.box_answers = {BoxAnswer::cancel, BoxAnswer::cancel};
  w.cmd_open();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text, "現在開いているデータが保存されていません。保存しますか？");
  EXPECT_TRUE(ui_.file_requests.empty());
  EXPECT_FALSE(w.close());
  ASSERT_EQ(ui_.boxes.size(), 2u);
  EXPECT_EQ(ui_.boxes[1].text, "検討条件が更新されています。保存しますか？");
  window_->project() = krq::core::ProjectData{};
}

TEST_F(ProjectCommands, AFailedOpenLosesNothing) {
  auto& w = start_window();
  const fs::path good = saved_project("good");
  open_through_dialog(good);
  w.project().basic.jobName = "edited, not saved";
  const std::string org_before = read(prog() / "ORG.DAT");
  const QStringList recent_before = w.recent_entries();

  const fs::path damaged = work() / "damaged.kq2";
  std::ofstream(damaged, std::ios::binary) << "\"<5>\"\r\nthis is no project\r\n";
  // A sound project whose added sheet piles are damaged: opening it would lose them on
  // the next save, so it is refused as a whole.
  const fs::path with_kyt = saved_project("withkyt");
  std::ofstream(work() / "withkyt.KYT", std::ios::binary)
      << "\"<2.00>\"\r\n2\r\n1,\"ONLY\",100,10,0,400,5\r\n";
  struct Case {
    const char* name;
    fs::path path;
    const char* named;  // the file the message names
  } cases[] = {{"damaged", damaged, "damaged.kq2"},
               {"missing", work() / "missing.kq2", "missing.kq2"},
               {"damaged added sheet piles", with_kyt, "withkyt.KYT"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui_.boxes.clear();
    ui_.box_answers = {BoxAnswer::no};  // do not save the edit
    open_through_dialog(c.path);
    ASSERT_EQ(ui_.boxes.size(), 2u);
    EXPECT_NE(ui_.boxes[1].text.find(c.named), std::string::npos) << ui_.boxes[1].text;
    EXPECT_EQ(w.project().basic.jobName, "edited, not saved");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - good *"));  // the edit is still unsaved
    EXPECT_EQ(w.project_path(), qs(good));
    EXPECT_EQ(w.recent_entries(), recent_before);
    EXPECT_EQ(read(prog() / "ORG.DAT"), org_before);
  }
  // A file of another extension opens nothing and says nothing.
  ui_.boxes.clear();
  ui_.box_answers = {BoxAnswer::no};
  open_through_dialog(work() / "notes.txt");
  EXPECT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(w.project().basic.jobName, "edited, not saved");
  w.project().basic.jobName = "業務 good";
}

TEST_F(ProjectCommands, AFailedRecentFileLeavesTheListAsItWas) {
  auto& w = start_window();
  const fs::path a = saved_project("a");
  const fs::path b = saved_project("b");
  open_through_dialog(a);
  open_through_dialog(b);
  fs::remove(a);
  const QStringList before = w.recent_entries();
  ASSERT_EQ(before, (QStringList{qs(b), qs(a)}));
  w.cmd_open_recent(2);
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_NE(ui_.boxes[0].text.find("a.kq2"), std::string::npos);
  EXPECT_EQ(w.recent_entries(), before);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - b"));
}

TEST_F(ProjectCommands, RecentFilesKeepFourNewestFirst) {
  auto& w = start_window();
  std::vector<fs::path> files;
  for (const char* n : {"p1", "p2", "p3", "p4", "p5"}) files.push_back(saved_project(n));
  for (const auto& f : files) open_through_dialog(f);
  // The fifth pushes the oldest out.
  EXPECT_EQ(w.recent_entries(),
            (QStringList{qs(files[4]), qs(files[3]), qs(files[2]), qs(files[1])}));
  // Entry 3 moves to the top; 1 and 2 move down; 4 stays.
  w.cmd_open_recent(3);
  EXPECT_EQ(w.project().basic.jobName, "業務 p3");
  EXPECT_EQ(w.recent_entries(),
            (QStringList{qs(files[2]), qs(files[4]), qs(files[3]), qs(files[1])}));
  // The list lives in the settings under the fixed names.
  auto settings = krq::win::open_user_settings();
  settings->beginGroup("Recent Files");
  EXPECT_EQ(settings->value("RecentFile1").toString(), qs(files[2]));
  EXPECT_EQ(settings->value("RecentFile4").toString(), qs(files[1]));
  settings->endGroup();
  // Opening the top entry again leaves the order as it is.
  w.cmd_open_recent(1);
  EXPECT_EQ(w.recent_entries()[0], qs(files[2]));
  EXPECT_EQ(w.recent_entries()[1], qs(files[4]));
  EXPECT_TRUE(ui_.boxes.empty());
}

TEST_F(ProjectCommands, SaveAsAsksBeforeWritingOverAFile) {
  auto& w = start_window();
  const fs::path existing = saved_project("existing");
  const std::string existing_bytes = read(existing);
  w.project().basic.jobName = "new work";

  // No: the dialog comes again in that folder proposing the same name; Cancel there
  // writes nothing.
  ui_.file_answers = {qs(existing), qs(existing)};
  ui_.box_answers = {BoxAnswer::no, BoxAnswer::cancel};
  EXPECT_EQ(w.cmd_save_as(), SaveOutcome::cancelled);
  ASSERT_EQ(ui_.boxes.size(), 2u);
  EXPECT_EQ(ui_.boxes[0].caption, "名前を付けて保存");
  EXPECT_EQ(ui_.boxes[0].text, "既存の existing.kq2 に上書きしますか？");
  EXPECT_EQ(ui_.boxes[0].default_answer, BoxAnswer::yes);
  EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::warning);
  ASSERT_EQ(ui_.file_requests.size(), 2u);
  EXPECT_EQ(ui_.file_requests[1].folder, qs(work()) + "/");
  EXPECT_EQ(ui_.file_requests[1].file_name, QStringLiteral("existing.kq2"));
  EXPECT_EQ(read(existing), existing_bytes);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題"));

  // Yes writes over it.
  ui_.file_answers = {qs(existing)};
  ui_.box_answers = {BoxAnswer::yes};
  EXPECT_EQ(w.cmd_save_as(), SaveOutcome::saved);
  auto back = krq::core::OpenFile(existing, krq::core::ProjectData{});
  ASSERT_TRUE(back.ok);
  EXPECT_EQ(back.data.basic.jobName, "new work");
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - existing"));
}

TEST_F(ProjectCommands, SaveOfADeletedFileTurnsIntoSaveAs) {
  auto& w = start_window();
  const fs::path p = saved_project("gone");
  open_through_dialog(p);
  fs::remove(p);
  ui_.file_answers = {QString()};
  EXPECT_EQ(w.cmd_save(), SaveOutcome::cancelled);
  ASSERT_EQ(ui_.file_requests.size(), 2u);
  EXPECT_EQ(ui_.file_requests[1].mode, FileDialogRequest::Mode::save);
  EXPECT_EQ(ui_.file_requests[1].file_name, QStringLiteral("gone"));
}

TEST_F(ProjectCommands, AFailedSaveIsReportedAndTakesNoSnapshot) {
  auto& w = start_window();
  w.project().basic.jobName = "edited";
  const std::string org_before = read(prog() / "ORG.DAT");
  ui_.file_answers = {qs(work() / "no such folder" / "x.kq2")};
  EXPECT_EQ(w.cmd_save_as(), SaveOutcome::failed);
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::error);
  EXPECT_EQ(read(prog() / "ORG.DAT"), org_before);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題"));
  EXPECT_TRUE(w.recent_entries().isEmpty());
  EXPECT_TRUE(w.project_changed());
}

// Older files: a first-edition file is never written over, and a project read from an
// older layout counts as changed until it is saved.
TEST_F(ProjectCommands, OlderFilesCountAsChangedAndAFirstEditionFileIsKept) {
  const fs::path fixtures = fs::path(KRQ_TEST_SOURCE_DIR) / "tests" / "shell" / "fixtures";
  const fs::path krq = work() / "first.krq";
  const fs::path old = work() / "old.kq2";
  fs::copy_file(fixtures / "first.krq", krq);
  fs::copy_file(fixtures / "layout200.kq2", old);
  const std::string krq_bytes = read(krq);
  auto& w = start_window();

  open_through_dialog(old);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - old *"));  // no edit, yet not as saved
  EXPECT_TRUE(w.project_changed());
  EXPECT_EQ(w.cmd_save(), SaveOutcome::saved);
  EXPECT_FALSE(w.project_changed());
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - old"));
  EXPECT_EQ(ui_.file_requests.size(), 1u);  // Save wrote over old.kq2 without a dialog

  open_through_dialog(krq);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - first *"));
  EXPECT_EQ(w.project_path(), qs(work() / "first.kq2"));
  EXPECT_EQ(w.recent_entries().front(), qs(krq));
  EXPECT_TRUE(w.project_changed());
  // Save proposes a file of the current layout beside the old one.
  ui_.file_answers = {qs(work() / "first.kq2")};
  EXPECT_EQ(w.cmd_save(), SaveOutcome::saved);
  EXPECT_EQ(ui_.file_requests.back().file_name, QStringLiteral("first"));
  EXPECT_EQ(ui_.file_requests.back().folder, qs(work()) + "/");
  EXPECT_EQ(read(krq), krq_bytes);
  auto back = krq::core::OpenFile(work() / "first.kq2", krq::core::ProjectData{});
  ASSERT_TRUE(back.ok) << back.message;
  EXPECT_EQ(back.layoutState, krq::core::kLayout5);
  EXPECT_FALSE(w.project_changed());
}

// The title carries a mark while the project differs from what was last opened or saved:
// typed in a box it appears once the box is left, typed back to what it was it goes,
// and Save, Open and New clear it.
TEST_F(ProjectCommands, TheTitleMarksUnsavedChanges) {
  const fs::path saved = saved_project("marked");
  auto& w = start_window();
  w.show();
  open_through_dialog(saved);
  const QString clean = QStringLiteral("ヌルダ - marked");
  const QString marked = QStringLiteral("ヌルダ - marked *");
  EXPECT_EQ(w.windowTitle(), clean);

  auto* box = w.findChild<QLineEdit*>(QStringLiteral("txt_gm1_1"));
  ASSERT_NE(box, nullptr);
  auto retype = [&](const QString& text) {
    box->setFocus();
    QApplication::processEvents();
    box->selectAll();
    QTest::keyClicks(box, text);
    // Half-typed, nothing is read from the box and the title stays as it was.
    QTest::qWait(600);
    const QString while_typing = w.windowTitle();
    QTest::keyClick(box, Qt::Key_Tab);
    QApplication::processEvents();
    return while_typing;
  };
  const QString original = box->text();
  ASSERT_FALSE(original.isEmpty());
  EXPECT_EQ(retype(QStringLiteral("7.25")), clean);
  QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), marked, 3000);
  EXPECT_TRUE(w.change_marked());
  EXPECT_TRUE(ui_.boxes.empty());

  // The same value typed back: the project is as saved again.
  retype(original);
  QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), clean, 3000);

  retype(QStringLiteral("7.25"));
  QTRY_COMPARE_WITH_TIMEOUT(w.windowTitle(), marked, 3000);
  EXPECT_EQ(w.cmd_save(), SaveOutcome::saved);
  EXPECT_EQ(w.windowTitle(), clean);

  w.project().basic.jobName = "edited again";
  w.refresh_change_mark();
  EXPECT_EQ(w.windowTitle(), marked);
  ui_.box_answers.push_back(BoxAnswer::no);  // the save question of New
  w.cmd_new();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題"));
  w.refresh_change_mark();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - 無題"));
  EXPECT_FALSE(w.change_marked());
}

// An older project whose superstructure names a point that it no longer holds opens for
// mending: the engineer is told which reference was dropped, the rest is as written, and
// the project counts as changed until it is saved.
TEST_F(ProjectCommands, AProjectWithAMissingPointOpensWithAWarning) {
  krq::core::ProjectData p;
  p.basic.jobName = "参照切れ";
  auto& g = p.structure;
  g.points.assign(3 + krq::core::kStructureSlotsSpare, {});
  g.pointCount = 3;
  const double xy[3][2] = {{0, 0}, {10, 0}, {10, 3}};
  for (int k = 0; k < 3; ++k) {
    g.points[static_cast<std::size_t>(k)].pointId = k + 1;
    g.points[static_cast<std::size_t>(k)].pointX = xy[k][0];
    g.points[static_cast<std::size_t>(k)].pointY = xy[k][1];
  }
  g.segments.assign(2 + krq::core::kStructureSlotsSpare, {});
  g.segmentCount = 2;
  g.segments[0] = {1, 0, 1};
  g.segments[1] = {2, 1, 2};
  const fs::path path = work() / "dangling.kq2";
  ASSERT_TRUE(krq::core::SaveFile(p, path).ok);
  std::string bytes = read(path);
  // The points, then the two segments; point 9 of the second was deleted long ago.
  const std::string segments = "\r\n3,10,3\r\n2\r\n1,1,2\r\n2,2,3\r\n";
  const std::size_t at = bytes.find(segments);
  ASSERT_NE(at, std::string::npos);
  bytes.replace(at, segments.size(), "\r\n3,10,3\r\n2\r\n1,1,2\r\n2,2,9\r\n");
  { std::ofstream(path, std::ios::binary) << bytes; }

  auto& w = start_window();
  ui_.on_box = [&](const BoxRequest& box) {
    // What the engineer sees, drawn by the real message box.
    QMessageBox mb(QMessageBox::Warning, QString::fromStdString(box.caption),
                   QString::fromStdString(box.text), QMessageBox::Ok);
    mb.show();
    QApplication::processEvents();
    const fs::path dir = fs::path(KRQ_BUILD_DIR) / "screenshots";
    fs::create_directories(dir);
    EXPECT_TRUE(mb.grab().save(qs(dir / "krq_win_missing_reference.png"), "PNG"));
  };
  open_through_dialog(path);
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::warning);
  EXPECT_NE(ui_.boxes[0].text.find("上部工の線分 2: 存在しない座標点の番号 9 が参照されています。"
                                   "この線分は削除されました。"),
            std::string::npos)
      << ui_.boxes[0].text;
  EXPECT_EQ(w.project().basic.jobName, "参照切れ");
  EXPECT_EQ(w.project().structure.pointCount, 3);
  EXPECT_EQ(w.project().structure.segmentCount, 1);
  EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - dangling *"));
  EXPECT_TRUE(w.project_changed());
  EXPECT_EQ(w.cmd_save(), SaveOutcome::saved);
  auto back = krq::core::OpenFile(path, krq::core::ProjectData{});
  ASSERT_TRUE(back.ok) << back.message;
  EXPECT_TRUE(back.danglingReferences.empty());
  EXPECT_EQ(back.data.structure.segmentCount, 1);
}

class WindowClosing : public ShellTest {};

TEST_F(WindowClosing, AnEditedProjectAsksBeforeTheWindowCloses) {
  struct Case {
    const char* name;
    BoxAnswer answer;
    std::string save_path;
    bool closes;
  } cases[] = {
      {"cancel keeps the window", BoxAnswer::cancel, "", false},
      {"no closes without saving", BoxAnswer::no, "", true},
      {"yes then a cancelled dialog keeps the window", BoxAnswer::yes, "", false},
      {"yes and saved closes", BoxAnswer::yes, "closing.kq2", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    window_.reset();
    ui_ = ScriptedUi{};
    auto& w = start_window();
    w.show();
    w.project().basic.jobName = "edited";
    ui_.box_answers = {c.answer};
    if (c.answer == BoxAnswer::yes) {
      ui_.file_answers.push_back(c.save_path.empty() ? QString() : qs(work() / c.save_path));
    }
    EXPECT_EQ(w.close(), c.closes);
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "検討条件が更新されています。保存しますか？");
    EXPECT_EQ(ui_.boxes[0].caption, "保存確認");
    EXPECT_EQ(ui_.boxes[0].default_answer, BoxAnswer::no);
    EXPECT_EQ(w.project().basic.jobName, "edited");
    if (!c.save_path.empty()) {
      EXPECT_TRUE(fs::exists(work() / c.save_path));
    }
    w.project() = krq::core::ProjectData{};
  }
}

TEST_F(WindowClosing, AnUnchangedProjectClosesWithoutAQuestion) {
  auto& w = start_window();
  w.show();
  EXPECT_TRUE(w.close());
  EXPECT_TRUE(ui_.boxes.empty());
}

}  // namespace
}  // namespace shell_test
