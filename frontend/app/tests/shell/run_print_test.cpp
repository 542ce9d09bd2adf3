// The 計算 command against stub engines and the 印刷 command against a stub viewer.
#include <QLabel>
#include <QListWidget>
#include <QTimer>
#include <fstream>

#include "krq/core/project_file.hpp"
#include "krq/core/run_chain.hpp"
#include "krq/win/results_dialog.hpp"
#include "shell_fixture.hpp"

namespace shell_test {
namespace {

using krq::win::BoxButtons;
using krq::win::BoxIcon;

std::vector<std::string> chain_names() {
  std::vector<std::string> out;
  for (auto p : krq::core::engine_chain) out.emplace_back(p);
  return out;
}

class RunCommand : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    make_template_runnable();
    // The calculation programs of a run leave the result files of a finished run.
    const fs::path fixtures = fs::path(KRQ_SOURCE_DIR) / "reports/summary/tests/fixtures/two_cases";
    fs::create_directories(prog() / "STUB_FILES");
    for (const auto& e : fs::directory_iterator(fixtures)) {
      fs::copy_file(e.path(), prog() / "STUB_FILES" / e.path().filename(),
                    fs::copy_options::overwrite_existing);
      results_plan_ += "ZEPHAL writes " + e.path().filename().string() + "\n";
    }
    plan("");
  }
  // The stub programs' plan: the lines given after those that write the result files.
  void plan(const std::string& lines) { write_plan(results_plan_ + lines); }
  // Records whether the window was enabled each time the event loop ran a timer while
  // a command was going on.
  void probe_window(krq::win::MainWindow& w) {
    probe_ = std::make_unique<QTimer>();
    probe_->setInterval(5);
    QObject::connect(probe_.get(), &QTimer::timeout, [this, &w] { enabled_seen_.push_back(w.isEnabled()); });
    probe_->start();
  }
  std::unique_ptr<QTimer> probe_;
  std::vector<bool> enabled_seen_;
  std::string results_plan_;
};

TEST_F(RunCommand, AllThirteenProgramsRunWithTheWindowDisabledAndTheResultsFollow) {
  install_stubs(chain_names());
  plan("PARDOME sleep 150\nZEPHAL sleep 50\n");
  std::ofstream(prog() / "old.pdt") << "last run\r\n";
  auto& w = start_window();
  w.show();
  probe_window(w);
  w.dispatch_toolbar_key(QStringLiteral("計算"));
  probe_->stop();

  EXPECT_EQ(starts(), chain_names());
  EXPECT_EQ(ui_.results_shown, 1);
  EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.front().text;
  EXPECT_TRUE(w.isEnabled());
  // The event loop ran while the programs ran, and the window was disabled then.
  ASSERT_FALSE(enabled_seen_.empty());
  EXPECT_EQ(std::count(enabled_seen_.begin(), enabled_seen_.end(), true), 0);
  // The files of the run are there; the print data of the last run is gone.
  for (const char* f : {"CAL_FILE.DAT", "KOUYAITA.APD", "CAL_DATA.INF", "DOATSU.CAL", "NEIRE.CAL",
                        "HIKAE.CAL", "GOGAN.CAL", "ZEPHAL.CAL", "INPDATA.BAK", "EDT_KYT.BAK"}) {
    EXPECT_TRUE(fs::exists(prog() / f)) << f;
  }
  EXPECT_FALSE(fs::exists(prog() / "old.pdt"));
  // The run-information file carries the project title on its first line.
  EXPECT_EQ(read(prog() / "CAL_DATA.INF").substr(0, 6), "\x96\xb3\x91\xe8\r\n");  // 無題
}

TEST_F(RunCommand, TheResultsDialogOpensOnTheResultFilesOfTheProgramFolder) {
  install_stubs(chain_names());
  // The run starts without the last run's results: the calculation programs write them.
  const fs::path fixtures = fs::path(KRQ_SOURCE_DIR) / "reports/summary/tests/fixtures/two_cases";
  fs::create_directories(prog() / "STUB_FILES");
  std::string plan;
  for (const auto& e : fs::directory_iterator(fixtures)) {
    fs::copy_file(e.path(), prog() / "STUB_FILES" / e.path().filename(),
                  fs::copy_options::overwrite_existing);
    plan += "NEIRE writes " + e.path().filename().string() + "\n";
  }
  write_plan(plan);
  auto& w = start_window();
  w.show();
  std::string zen, retsu;
  bool closed = false;
  ui_.on_results = [&](QWidget* owner) {
    QTimer::singleShot(0, [&] {
      auto* d = qobject_cast<krq::win::ResultsDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      zen = d->label("lblZen(0)")->text().toStdString();
      d->cmdnext(0)->click();
      retsu = d->label("lblRetsu(0)")->text().toStdString();
      d->cmdOK()->click();
      closed = true;
    });
    krq::win::show_results_dialog(owner, prog(), ui_);
  };
  w.dispatch_toolbar_key(QStringLiteral("計算"));
  EXPECT_EQ(ui_.results_shown, 1);
  EXPECT_TRUE(closed);
  EXPECT_EQ(zen, "U形 500x225x27.6");
  EXPECT_EQ(retsu, "第  2列");
  EXPECT_TRUE(ui_.boxes.empty()) << ui_.boxes.front().text;
}

TEST_F(RunCommand, AnEngineQuestionIsAnsweredThroughTheWindowsDialog) {
  install_stubs(chain_names());
  plan("BRELUND box\n");
  auto& w = start_window();
  std::vector<bool> enabled_at_box;
  ui_.on_box = [&](const BoxRequest&) { enabled_at_box.push_back(w.isEnabled()); };
  ui_.box_answers = {BoxAnswer::no};
  w.action("mnuRun")->trigger();

  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].caption, "WARNING");
  EXPECT_EQ(ui_.boxes[0].text, "(注意!!)-BRELUNDの確認");
  EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::warning);
  EXPECT_EQ(ui_.boxes[0].buttons, BoxButtons::yes_no);
  EXPECT_EQ(ui_.boxes[0].default_answer, BoxAnswer::yes);
  EXPECT_EQ(enabled_at_box, std::vector<bool>{false});
  const auto log = starts();
  ASSERT_GE(log.size(), 3u);
  EXPECT_EQ(log[2], "BRELUND answer no");
  EXPECT_EQ(ui_.results_shown, 1);
  EXPECT_TRUE(w.isEnabled());
}

// A project with several impossible values: the check before the run shows them all in
// one dialog, once, each naming its screen, row and field, and starts nothing.
TEST_F(RunCommand, EveryProblemOfTheProjectIsListedInOneDialogBeforeAnythingStarts) {
  install_stubs(chain_names());
  auto opened = krq::core::OpenFile(fs::path(KRQ_SOURCE_DIR) / "data" / "sample.kq2",
                                  krq::core::ProjectData{});
  ASSERT_TRUE(opened.ok) << opened.message;
  krq::core::ProjectData p = opened.data;
  p.basic.hwl = -1;
  p.basic.surcharge[0][0] = -20;
  p.basic.designStandard = 9;
  p.sheetPile.corrosionRate[0] = -0.04;
  p.sheetPile.embedRoundUnit = 0;
  p.piles.rowSpacing = 0;
  p.piles.quDivisor = 0;
  p.piles.pileDistance[0] = 1.0;
  p.soil.soil1.phi[0] = -5;
  p.soil.soil1.c0[1] = -10;
  p.soil.soil2.kMethod[1] = 0;
  p.structure.blocks[0].blockWeight[0] = -24.5;
  fs::create_directories(work());
  ASSERT_TRUE(krq::core::SaveFile(p, work() / "spoilt.kq2").ok);

  auto& w = start_window();
  ui_.file_answers.push_back(QString::fromStdString((work() / "spoilt.kq2").string()));
  w.cmd_open();
  ASSERT_EQ(w.project_title(), QStringLiteral("spoilt"));
  w.resize(1366, 768);
  w.show();

  std::vector<QString> listed;
  QString head;
  int dialogs = 0;
  ui_.boxes.clear();
  ui_.on_dialog = [&](QDialog& dialog) {
    ++dialogs;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("エラー"));
    auto* list = dialog.findChild<QListWidget*>(QStringLiteral("lstCheckList"));
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("lblCheckList"));
    EXPECT_NE(list, nullptr);
    EXPECT_NE(label, nullptr);
    if (!list || !label) return int(QDialog::Rejected);
    head = label->text();
    for (int i = 0; i < list->count(); ++i) listed.push_back(list->item(i)->text());
    dialog.show();
    QApplication::processEvents();
    // The dialog fits a 1366x768 screen and scrolls its list rather than growing.
    EXPECT_LE(dialog.width(), 1366);
    EXPECT_LE(dialog.height(), 768 - 48);
    const QPixmap shot = dialog.grab();
    EXPECT_FALSE(shot.isNull());
    const fs::path dir = fs::path(KRQ_BUILD_DIR) / "screenshots";
    fs::create_directories(dir);
    EXPECT_TRUE(shot.save(QString::fromStdString((dir / "krq_win_check_list.png").string()), "PNG"));
    dialog.accept();
    return int(QDialog::Accepted);
  };
  w.cmd_run();
  ui_.on_dialog = nullptr;

  EXPECT_EQ(dialogs, 1);
  // The screen derives the R.W.L. from the tides it was given, so the run first asks
  // whether to save; the problems come in the one dialog, never as boxes.
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text, "検討条件が更新されています。保存しますか？");
  EXPECT_EQ(head, QStringLiteral("計算を始める前に次の 12 件を直してください."));
  std::string all;
  for (const QString& l : listed) all += l.toStdString() + "\n";
  ASSERT_EQ(listed.size(), 12u) << all;
  auto has = [&](const char* start) {
    for (const QString& l : listed) {
      if (l.startsWith(QString::fromUtf8(start))) return true;
    }
    return false;
  };
  for (const char* s : {"基本条件: 設計基準 のコード 9", "基本条件: 設計潮位 Ｈ．Ｗ．Ｌ． -1 m",
                        "基本条件: 上載荷重 常時 が -20", "前面矢板: 腐食速度(mm/年) 海側 が -0.04",
                        "前面矢板: 根入れ長丸め単位(m) が 0", "杭条件: 杭の縦方向の間隔(m) が 0",
                        "杭条件: qu=N/X の分母の値(X) が 0", "杭条件 鋼管杭 P1: 杭 (棚前面から 1 m",
                        "土質条件 主働側 1行目: 砂質土の内部摩擦角(度) が -5",
                        "土質条件 主働側 2行目: 粘着基準面での粘着力 C0(kN/m2) が -10",
                        "土質条件 受働側 2行目: K値計算方法 が選ばれていません.",
                        "上部工 ブロック「胸壁」: 空中重量(kN/m3) が -24.5"}) {
    EXPECT_TRUE(has(s)) << s;
  }
  EXPECT_TRUE(starts().empty());
  EXPECT_EQ(ui_.results_shown, 0);
  EXPECT_FALSE(fs::exists(prog() / "DOATSU.CAL"));
  EXPECT_TRUE(w.isEnabled());
}

TEST_F(RunCommand, AStopInTheChainEndsTheRunWithoutResults) {
  struct Case {
    const char* name;
    std::string plan;
    std::vector<std::string> started;
    size_t boxes;  // exit code 1 has said why in the engine's own box
  } cases[] = {
      {"exit 1", "NEIRE exit 1\n", {"PARDOME", "BRELUND", "NEIRE"}, 0},
      {"exit 3", "BRELUND exit 3\n", {"PARDOME", "BRELUND"}, 1},
      {"crash", "HIKAE crash\n", {"PARDOME", "BRELUND", "NEIRE", "HIKAE"}, 1},
  };
  install_stubs(chain_names());
  auto& w = start_window();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove(prog() / "STARTS.LOG");
    ui_.boxes.clear();
    plan(c.plan);
    w.cmd_run();
    EXPECT_EQ(starts(), c.started);
    EXPECT_EQ(ui_.results_shown, 0);
    EXPECT_EQ(ui_.boxes.size(), c.boxes);
    EXPECT_TRUE(w.isEnabled());
    EXPECT_FALSE(w.running());
    EXPECT_FALSE(fs::exists(prog() / "CAL_FILE.DAT"));
  }
}

// A lock file that cannot be opened (here a folder of its name, which stops root too)
// refuses the run with the lock named and why; once it can be taken the run goes on.
TEST_F(RunCommand, ALockThatCannotBeTakenRefusesTheRun) {
  install_stubs(chain_names());
  fs::create_directories(prog() / "KRQ_WIN.LCK");
  auto& w = start_window();
  w.cmd_run();
  EXPECT_TRUE(starts().empty());
  EXPECT_EQ(ui_.results_shown, 0);
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::error);
  EXPECT_NE(ui_.boxes[0].text.find("ロックファイル(KRQ_WIN.LCK)"), std::string::npos) << ui_.boxes[0].text;
  EXPECT_NE(ui_.boxes[0].text.find((prog() / "KRQ_WIN.LCK").string()), std::string::npos);
  EXPECT_NE(ui_.boxes[0].text.find("Is a directory"), std::string::npos) << ui_.boxes[0].text;
  EXPECT_TRUE(w.isEnabled());
  EXPECT_FALSE(fs::exists(prog() / "DOATSU.CAL"));

  fs::remove(prog() / "KRQ_WIN.LCK");
  ui_.boxes.clear();
  w.cmd_run();
  EXPECT_EQ(starts(), chain_names());
  EXPECT_EQ(ui_.results_shown, 1);
  EXPECT_TRUE(ui_.boxes.empty());
}

// All thirteen programs ended with 0 but a result file is missing: the results dialog
// would show the results of no finished run, so the window says that there are none.
TEST_F(RunCommand, WithoutEveryResultFileTheResultsDialogDoesNotOpen) {
  install_stubs(chain_names());
  write_plan("");
  auto& w = start_window();
  w.cmd_run();
  EXPECT_EQ(starts(), chain_names());
  EXPECT_EQ(ui_.results_shown, 0);
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].text, krq::core::no_finished_run_text);
  EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::error);
  EXPECT_TRUE(w.isEnabled());
}

TEST_F(RunCommand, AMissingProgramIsNamed) {
  install_stubs({"PARDOME", "BRELUND"});
  auto& w = start_window();
  w.cmd_run();
  EXPECT_EQ(starts(), (std::vector<std::string>{"PARDOME", "BRELUND"}));
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_NE(ui_.boxes[0].text.find("NEIRE"), std::string::npos);
  EXPECT_EQ(ui_.results_shown, 0);
  EXPECT_TRUE(w.isEnabled());
}

TEST_F(RunCommand, AnEditedProjectIsOfferedForSavingAndRunsAfterEitherAnswer) {
  struct Case {
    BoxAnswer answer;
    QString save_path;  // the save dialog's answer after Yes
    bool saved;
  } cases[] = {
      {BoxAnswer::no, {}, false},
      {BoxAnswer::yes, QStringLiteral("cancelled"), false},
      {BoxAnswer::yes, QStringLiteral("run.kq2"), true},
  };
  install_stubs(chain_names());
  auto& w = start_window();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.save_path.toStdString());
    fs::remove(prog() / "STARTS.LOG");
    ui_ = ScriptedUi{};
    w.project().basic.jobName = "未保存の業務";
    ui_.box_answers = {c.answer};
    if (c.answer == BoxAnswer::yes) {
      ui_.file_answers = {c.saved ? QString::fromStdString((work() / "run.kq2").string()) : QString()};
    }
    w.cmd_run();
    ASSERT_GE(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "検討条件が更新されています。保存しますか？");
    EXPECT_EQ(ui_.boxes[0].buttons, BoxButtons::yes_no);
    EXPECT_EQ(ui_.boxes[0].default_answer, BoxAnswer::no);
    EXPECT_EQ(ui_.file_requests.size(), c.answer == BoxAnswer::yes ? 1u : 0u);
    EXPECT_EQ(fs::exists(work() / "run.kq2"), c.saved);
    // The run goes on whatever the answer, and calculates the project as edited: its
    // job name is in the run-information file.
    EXPECT_EQ(starts().size(), 13u);
    EXPECT_EQ(ui_.results_shown, 1);
    EXPECT_NE(read(prog() / "CAL_DATA.INF").find("\x96\xa2\x95\xdb\x91\xb6"), std::string::npos);
    EXPECT_EQ(w.project_changed(), !c.saved);
    if (c.saved) {
      EXPECT_EQ(w.windowTitle(), QStringLiteral("ヌルダ - run"));
      EXPECT_EQ(read(prog() / "CAL_DATA.INF").substr(0, 5), "run\r\n");
    }
  }
}

class PrintCommand : public RunCommand {};

TEST_F(PrintCommand, WithoutACalculationNothingIsPrinted) {
  install_stubs({"VIEWZOV"});
  auto& w = start_window();
  w.cmd_print();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].caption, "帳票印刷");
  EXPECT_EQ(ui_.boxes[0].text, "未計算の為、印刷する帳票はありません。");
  EXPECT_EQ(ui_.boxes[0].icon, BoxIcon::information);
  EXPECT_TRUE(starts().empty());
}

// The mark of a finished calculation alone is not enough: printing needs every result
// file of that run (and a mark that is not empty).
TEST_F(PrintCommand, WithoutTheResultFilesOfTheRunNothingIsPrinted) {
  install_stubs(chain_names());
  install_stubs({"VIEWZOV"});
  auto& w = start_window();
  w.cmd_run();
  ASSERT_EQ(ui_.results_shown, 1);
  for (const char* gone : {"HIKAE.SIK", "ZEPHAL.KEK", "CAL_FILE.DAT"}) {
    SCOPED_TRACE(gone);
    const std::string kept = read(prog() / gone);
    if (std::string(gone) == "CAL_FILE.DAT") {
      std::ofstream(prog() / gone).close();
    } else {
      fs::remove(prog() / gone);
    }
    fs::remove(prog() / "STARTS.LOG");
    ui_.boxes.clear();
    w.cmd_print();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].text, "未計算の為、印刷する帳票はありません。");
    EXPECT_TRUE(starts().empty());
    std::ofstream(prog() / gone, std::ios::binary) << kept;
  }
  ui_.boxes.clear();
  w.cmd_print();
  EXPECT_TRUE(ui_.boxes.empty());
  EXPECT_EQ(starts(), std::vector<std::string>{"VIEWZOV /NOTEDIT /PDTOPEN"});
}

TEST_F(PrintCommand, TheViewerRunsWithItsSwitchesWhileTheWindowWaits) {
  install_stubs(chain_names());
  install_stubs({"VIEWZOV"});
  auto& w = start_window();
  w.cmd_run();
  ASSERT_EQ(ui_.results_shown, 1);
  fs::remove(prog() / "STARTS.LOG");
  plan("VIEWZOV sleep 100\n");
  probe_window(w);
  w.cmd_print();
  probe_->stop();
  EXPECT_TRUE(ui_.boxes.empty());  // right after the run nothing is stale
  EXPECT_EQ(starts(), std::vector<std::string>{"VIEWZOV /NOTEDIT /PDTOPEN"});
  ASSERT_FALSE(enabled_seen_.empty());
  EXPECT_EQ(std::count(enabled_seen_.begin(), enabled_seen_.end(), true), 0);
  EXPECT_TRUE(w.isEnabled());
}

TEST_F(PrintCommand, ChangedInputAsksBeforePrintingTheLastResults) {
  install_stubs(chain_names());
  install_stubs({"VIEWZOV"});
  auto& w = start_window();
  w.cmd_run();
  w.project().basic.hwl += 0.5;
  w.Disp_Tab(QStringLiteral("基本条件"));  // the shown screen holds the values it stores
  for (BoxAnswer answer : {BoxAnswer::cancel, BoxAnswer::ok}) {
    fs::remove(prog() / "STARTS.LOG");
    ui_.boxes.clear();
    ui_.box_answers = {answer};
    w.cmd_print();
    ASSERT_EQ(ui_.boxes.size(), 1u);
    EXPECT_EQ(ui_.boxes[0].caption, "帳票印刷");
    EXPECT_EQ(ui_.boxes[0].text,
              "データは更新されていますが、計算処理が行われていません.\r\n"
              "前回計算した結果の印刷を行います.よろしいですか?");
    EXPECT_EQ(ui_.boxes[0].buttons, BoxButtons::ok_cancel);
    EXPECT_EQ(starts().size(), answer == BoxAnswer::ok ? 1u : 0u);
  }
}

TEST_F(PrintCommand, WithoutAViewerTheWindowSaysSo) {
  install_stubs(chain_names());
  auto& w = start_window();
  w.cmd_run();
  ui_.boxes.clear();
  w.cmd_print();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_EQ(ui_.boxes[0].caption, "帳票印刷");
  EXPECT_NE(ui_.boxes[0].text.find("VIEWZOV"), std::string::npos);
  EXPECT_NE(ui_.boxes[0].text.find("インストールされていません"), std::string::npos);
  EXPECT_TRUE(w.isEnabled());
}

TEST_F(PrintCommand, AViewerThatEndsAbnormallyIsReported) {
  install_stubs(chain_names());
  install_stubs({"VIEWZOV"});
  auto& w = start_window();
  w.cmd_run();
  ui_.boxes.clear();
  plan("VIEWZOV crash\n");
  w.cmd_print();
  ASSERT_EQ(ui_.boxes.size(), 1u);
  EXPECT_NE(ui_.boxes[0].text.find("異常終了"), std::string::npos);
  EXPECT_TRUE(w.isEnabled());
}

}  // namespace
}  // namespace shell_test
