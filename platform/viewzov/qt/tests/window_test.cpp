// The program VIEWZOV: the window from "/NOTEDIT /PDTOPEN" driven with Qt Test, the headless
// PDF read back with pdftotext, the check, the figure fixture and pages as pictures.
#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QImage>
#include <QListWidget>
#include <QPrinter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>

#include "../../../../engines/stability/tests/common/fixtures.hpp"
#include "../../tests/layout/support.hpp"
#include "../../tests/print_support.hpp"
#include "../../tests/sample_run.hpp"
#include "krq/frame/run_info.hpp"
#include "page_painter.hpp"
#include "qt_app.hpp"
#include "viewzov_app.hpp"

namespace krq::viewzov::test {
namespace {

// The sample run once for all tests: PARDOME's checklist in its program folder.
const SampleRun& sample() {
  static SampleRun run("window", {"PARDOME", "VIEWZOV"});
  return run;
}

TEST(ViewerWindow, OpensTheChaptersTurnsPagesAndEndsWithZeroOnClosing) {
  app();
  ASSERT_TRUE(fs::exists(sample().path() / "CHECKLST.PDT"));
  const Command c = parse_command_line({"/NOTEDIT", "/PDTOPEN"});
  ASSERT_EQ(c.mode, Command::Mode::window);
  std::vector<QString> boxes;
  std::vector<int> pages;
  QString first_title;
  int chapters = 0;
  ViewerHooks hooks;
  hooks.box = [&](const QString&, const QString& text, bool) { boxes.push_back(text); };
  hooks.on_shown = [&](ViewerWindow& w) {
    QTimer::singleShot(0, &w, [&] {
      first_title = w.chapter_list()->item(0)->text();
      chapters = w.chapter_list()->count();
      // Every chapter name is read whole in its list.
      QApplication::processEvents();
      for (int i = 0; i < chapters; ++i) {
        QListWidget* list = w.chapter_list();
        EXPECT_LE(list->visualItemRect(list->item(i)).left() +
                      list->fontMetrics().horizontalAdvance(list->item(i)->text()),
                  list->viewport()->width())
            << list->item(i)->text().toStdString();
      }
      pages.push_back(w.page());
      QTest::keyClick(&w, Qt::Key_PageDown);
      pages.push_back(w.page());
      QTest::keyClick(&w, Qt::Key_PageDown);
      pages.push_back(w.page());
      QTest::keyClick(&w, Qt::Key_PageUp);
      pages.push_back(w.page());
      QTest::keyClick(&w, Qt::Key_End);
      pages.push_back(w.page());
      w.chapter_start();
      pages.push_back(w.page());
      QTest::keyClick(&w, Qt::Key_PageDown);
      w.set_zoom(0.8);
      QApplication::processEvents();
      w.grab().save(QString::fromStdString((screenshots() / "viewzov_window.png").string()));
      w.close();
    });
  };
  const int code = run_window({sample().path(), sample().path() / "forms"}, hooks);
  EXPECT_EQ(code, 0);
  EXPECT_TRUE(boxes.empty());
  EXPECT_EQ(first_title.toStdString(), "入力データチェックリスト");
  EXPECT_EQ(chapters, 1);
  // Six pages: End reaches the sixth, the warnings of the check before the run.
  EXPECT_EQ(pages, (std::vector<int>{0, 1, 2, 1, 5, 0}));
}

TEST(ViewerWindow, PrintingPaintsTheChosenPagesThroughThePagePainter) {
  app();
  ViewerWindow w(lay_out_folder({sample().path(), sample().path() / "forms"}), {});
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  const fs::path out = sample().path() / "printed.pdf";
  printer.setOutputFileName(QString::fromStdString(out.string()));
  ASSERT_TRUE(w.print_to(printer, 2, 4));
  ASSERT_EQ(shell("pdfinfo '" + out.string() + "'", sample().path() / "printed.txt"), 0);
  const std::string info = read_text(sample().path() / "printed.txt");
  EXPECT_EQ(std::stoi(info.substr(info.find("Pages:") + 6)), 3) << info;
  ASSERT_EQ(shell("pdftotext -f 1 -l 1 '" + out.string() + "' -", sample().path() / "p.txt"), 0);
  EXPECT_NE(read_text(sample().path() / "p.txt").find("- 2 -"), std::string::npos);
}

TEST(ViewerWindow, AFolderWithoutChaptersShowsTheBoxAndEndsWithOne) {
  app();
  Folder f("empty_window");
  std::vector<std::pair<QString, QString>> boxes;
  ViewerHooks hooks;
  hooks.box = [&](const QString& caption, const QString& text, bool) {
    boxes.emplace_back(caption, text);
  };
  hooks.on_shown = [](ViewerWindow&) { ADD_FAILURE() << "a window was shown"; };
  EXPECT_EQ(run_window(f.sources(), hooks), 1);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].second.toStdString(), "(ERROR)-帳票データファイル(*.PDT)がありません.");
}

TEST(ViewerWindow, AMissingGeneratedFormIsNamedInABoxAndTheChaptersStillShow) {
  app();
  Folder f("missing_window");
  f.generated("CHKLST0.PFM", 4);
  auto c = f.chapter("CHECKLST.PDT", "入力データチェックリスト");
  c.next_form("CHKLST0.PFM");
  c.next_form("CHKLST1.PFM");
  c.close();
  std::vector<std::pair<QString, QString>> boxes;
  int pages = 0;
  ViewerHooks hooks;
  hooks.box = [&](const QString& caption, const QString& text, bool warning) {
    EXPECT_TRUE(warning);
    boxes.emplace_back(caption, text);
  };
  hooks.on_shown = [&](ViewerWindow& w) {
    QTimer::singleShot(0, &w, [&] {
      pages = static_cast<int>(w.document().pages.size());
      w.close();
    });
  };
  EXPECT_EQ(run_window(f.sources(), hooks), 0);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].first, QStringLiteral("WARNING"));
  EXPECT_TRUE(boxes[0].second.contains(QStringLiteral("CHKLST1.PFM"))) << boxes[0].second.toStdString();
  EXPECT_EQ(pages, 1);
}

TEST(ViewerWindow, PdfOutputThatCannotBeWrittenShowsItsBox) {
  app();
  Folder f("pdf_box");
  auto c = f.chapter("A.PDT");
  c.next_form("X.PFM");
  c.close();
  std::vector<QString> boxes;
  ViewerHooks hooks;
  hooks.box = [&](const QString&, const QString& text, bool) { boxes.push_back(text); };
  const QString bad = QString::fromStdString((f.root() / "no" / "such" / "x.pdf").string());
  hooks.pdf_path = [&] { return bad; };
  ViewerWindow w(lay_out_folder(f.sources()), hooks);
  EXPECT_FALSE(w.save_pdf());
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0], QStringLiteral("(ERROR)-PDFファイル(%1)が作成できません.").arg(bad));
  const QString good = QString::fromStdString((f.root() / "x.pdf").string());
  hooks.pdf_path = [&] { return good; };
  // The file written is named once it is there, and the busy cursor is gone by then.
  std::vector<QString> notices;
  bool cursor_restored = false;
  hooks.info = [&](const QString&, const QString& text) {
    notices.push_back(text);
    cursor_restored = QApplication::overrideCursor() == nullptr;
  };
  ViewerWindow w2(lay_out_folder(f.sources()), hooks);
  const QString status = w2.status_text();
  EXPECT_TRUE(w2.save_pdf());
  EXPECT_EQ(read_text(f.root() / "x.pdf").substr(0, 5), "%PDF-");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].contains(good)) << notices[0].toStdString();
  EXPECT_TRUE(notices[0].contains(QStringLiteral("出力しました"))) << notices[0].toStdString();
  EXPECT_TRUE(cursor_restored);
  EXPECT_EQ(w2.status_text(), status);
  EXPECT_EQ(boxes.size(), 1u);  // only the failure's
}

// The window writes no PDF of print data the check refused or that lacks a file it names:
// the box says why before any file is asked for, and nothing is written.
TEST(ViewerWindow, NoPdfOfUnsoundPrintData) {
  app();
  Folder f("pdf_unsound");
  auto c = f.chapter("A.PDT");
  c.next_form("X.PFM");
  c.figure_next("LOST.PZK");
  c.close();
  std::vector<QString> boxes;
  int asked = 0;
  ViewerHooks hooks;
  hooks.box = [&](const QString&, const QString& text, bool) { boxes.push_back(text); };
  const QString out = QString::fromStdString((f.root() / "x.pdf").string());
  hooks.pdf_path = [&] {
    ++asked;
    return out;
  };
  const QString refused = QStringLiteral("(ERROR)-帳票データに誤りがあるため, PDFファイルは作成しません.");
  ViewerWindow missing(lay_out_folder(f.sources()), hooks);  // LOST.PZK is not there
  EXPECT_FALSE(missing.save_pdf());
  Document faulty = lay_out_folder(f.sources());
  faulty.notices.clear();
  faulty.faults.push_back("A.PDT:3: a field line without its form");
  ViewerWindow checked(std::move(faulty), hooks);
  EXPECT_FALSE(checked.save_pdf());
  EXPECT_EQ(boxes, (std::vector<QString>{refused, refused}));
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(fs::exists(f.root() / "x.pdf"));
}

// The texts a dialog shows: its labels and its buttons.
QStringList shown_texts(QWidget& w) {
  QStringList out;
  for (QLabel* l : w.findChildren<QLabel*>())
    if (l->isVisible() && !l->text().isEmpty()) out << l->text();
  for (QAbstractButton* b : w.findChildren<QAbstractButton*>())
    if (b->isVisible() && !b->text().isEmpty()) out << b->text();
  return out;
}

// "PDF出力" asks for the file in Japanese, as the desktop program's dialogs do, and asks in
// Japanese before it replaces a file that is there; "はい" replaces it.
TEST(ViewerWindow, ThePdfDialogAndItsOverwriteQuestionSpeakJapanese) {
  app();
  ASSERT_TRUE(install_japanese_texts());
  Folder f("pdf_dialog");
  auto c = f.chapter("A.PDT");
  c.next_form("X.PFM");
  c.close();
  const fs::path existing = f.root() / "report.pdf";
  ASSERT_TRUE(platform::write_bytes(existing, "old"));
  std::vector<QString> boxes;
  ViewerHooks hooks;
  hooks.box = [&](const QString&, const QString& text, bool) { boxes.push_back(text); };
  std::vector<QString> notices;
  hooks.info = [&](const QString&, const QString& text) { notices.push_back(text); };
  ViewerWindow w(lay_out_folder(f.sources()), hooks);
  QStringList dialog_texts, question_texts;
  QString question;
  QTimer::singleShot(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    dialog->setDirectory(QString::fromStdString(f.root().string()));
    dialog->selectFile(QStringLiteral("report.pdf"));
    dialog->resize(720, 420);
    QApplication::processEvents();
    dialog_texts = shown_texts(*dialog);
    dialog->grab().save(QString::fromStdString((screenshots() / "viewzov_pdf_dialog.png").string()));
    QTimer::singleShot(0, [&] {
      auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
      ASSERT_NE(box, nullptr);
      QApplication::processEvents();
      question = box->text();
      question_texts = shown_texts(*box);
      box->grab().save(QString::fromStdString((screenshots() / "viewzov_pdf_overwrite.png").string()));
      box->button(QMessageBox::Yes)->click();
    });
    // The file is there: the question comes first.
    QMetaObject::invokeMethod(dialog, "accept", Qt::DirectConnection);
  });
  EXPECT_TRUE(w.save_pdf());
  EXPECT_TRUE(boxes.empty());
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_TRUE(notices[0].contains(QStringLiteral("report.pdf"))) << notices[0].toStdString();
  EXPECT_EQ(read_text(existing).substr(0, 5), "%PDF-");  // replaced after "はい"
  const QString all = dialog_texts.join(QLatin1Char('|'));
  for (const char* text : {"ファイルの種類", "保存", "キャンセル", "ファイル名"})
    EXPECT_TRUE(all.contains(QString::fromUtf8(text))) << text << " in " << all.toStdString();
  for (const char* english : {"Look in", "File name", "Files of type", "Save", "Cancel"})
    EXPECT_FALSE(all.contains(QString::fromLatin1(english))) << english << " in " << all.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("report.pdf"))) << question.toStdString();
  EXPECT_TRUE(question.contains(QStringLiteral("既に存在します"))) << question.toStdString();
  EXPECT_FALSE(question.contains(QStringLiteral("already exists"))) << question.toStdString();
  const QString answers = question_texts.join(QLatin1Char('|'));
  EXPECT_TRUE(answers.contains(QStringLiteral("はい")) && answers.contains(QStringLiteral("いいえ")))
      << answers.toStdString();
}

// The window fits the screen it opens on: a 1366 x 768 screen with a task bar as well as
// a large one, where it keeps its 1060 x 900.
TEST(ViewerWindow, TheFirstSizeFitsTheScreen) {
  app();
  struct Case {
    QRect available;
    QSize size;
  } cases[] = {{QRect(0, 0, 1366, 728), QSize(1060, 688)},
               {QRect(0, 0, 1920, 1040), QSize(1060, 900)},
               {QRect(0, 0, 1024, 600), QSize(1008, 560)}};
  for (const Case& k : cases) {
    EXPECT_EQ(first_window_size(k.available), k.size) << k.available.width() << "x" << k.available.height();
  }
  Folder f("window_size");
  auto c = f.chapter("A.PDT");
  c.next_form("X.PFM");
  c.close();
  ViewerWindow w(lay_out_folder(f.sources()), {});
  const QRect room = w.screen()->availableGeometry();
  EXPECT_LE(w.width(), room.width());
  EXPECT_LE(w.height(), room.height());
  // Nothing inside demands more than a 1366 x 768 screen holds.
  const QSize need = w.minimumSizeHint().expandedTo(w.minimumSize());
  EXPECT_LE(need.width(), 1366);
  EXPECT_LE(need.height(), 768 - 48);
}

TEST(HeadlessPdf, TheSampleChecklistIsSearchableJapaneseTextPageForPage) {
  app();
  const fs::path dir = sample().path();
  const fs::path pdf = dir / "report.pdf";
  ASSERT_EQ(shell("cd '" + dir.string() + "' && env -u DISPLAY ./VIEWZOV --pdf report.pdf",
                  dir / "pdf.out"),
            0)
      << read_text(dir / "pdf.out");
  const Document doc = lay_out_folder({dir, dir / "forms"});
  // Five pages of inputs and the page of the warnings of the check before the run.
  ASSERT_EQ(doc.pages.size(), 6u);
  ASSERT_EQ(shell("pdfinfo '" + pdf.string() + "'", dir / "info.txt"), 0);
  const std::string info_text = read_text(dir / "info.txt");
  const std::size_t at = info_text.find("Pages:");
  ASSERT_NE(at, std::string::npos) << info_text;
  EXPECT_EQ(std::stoi(info_text.substr(at + 6)), 6) << info_text;
  ASSERT_EQ(shell("pdftotext -f 1 -l 1 -layout '" + pdf.string() + "' -", dir / "page1.txt"), 0);
  const std::string page1 = read_text(dir / "page1.txt");
  EXPECT_NE(page1.find("入力データチェックリスト"), std::string::npos) << page1;
  frame::RunInfo info;
  ASSERT_EQ(frame::read_cal_data(info, dir), 0);
  ASSERT_FALSE(info.comment.empty());
  EXPECT_NE(page1.find(info.comment), std::string::npos) << info.comment << "\n" << page1;
  EXPECT_NE(page1.find("基本条件"), std::string::npos);
  EXPECT_NE(page1.find("- 1 -"), std::string::npos);
  // A picture of the second page, the basic conditions with their units, to look at.
  render_page(doc, 1, 6.0).save(
      QString::fromStdString((screenshots() / "viewzov_checklist_page2.png").string()));
  // The last page: the warnings as the window showed them, numbered.
  ASSERT_EQ(shell("pdftotext -f 6 -l 6 -layout '" + pdf.string() + "' -", dir / "page6.txt"), 0);
  const std::string page6 = read_text(dir / "page6.txt");
  EXPECT_NE(page6.find("【計算前チェックの警告】"), std::string::npos) << page6;
  EXPECT_NE(page6.find("( 4) 上部工 検討点1: 検討点 (2.500, -1.000)"), std::string::npos) << page6;
  render_page(doc, 5, 6.0).save(
      QString::fromStdString((screenshots() / "viewzov_checklist_warnings.png").string()));
}

TEST(HeadlessPdf, MissingFilesAnUnwritablePdfAndALinkUnderItsNameEndWithOne) {
  Folder f("headless");
  fs::copy_file(sample().path() / "VIEWZOV", f.root() / "VIEWZOV");
  auto c = f.chapter("A.PDT");
  c.next_form("X.PFM");
  c.figure_next("LOST.PZK");
  c.close();
  const std::string run = "cd '" + f.root().string() + "' && ./VIEWZOV ";
  // The missing figure named alone ends the run with 1 and is named; no PDF is written of
  // print data that lacks it.
  EXPECT_EQ(shell(run + "--pdf out.pdf work", f.root() / "o1"), 1);
  EXPECT_FALSE(fs::exists(f.root() / "out.pdf"));
  EXPECT_NE(read_text(f.root() / "o1").find("LOST.PZK"), std::string::npos);
  EXPECT_NE(read_text(f.root() / "o1").find("X.PFM"), std::string::npos);  // listed
  // Sound print data (the figure no longer named) for the PDFs that cannot be written.
  {
    auto sound = f.chapter("A.PDT");
    sound.next_form("X.PFM");
    sound.close();
  }
  EXPECT_EQ(shell(run + "--pdf no/such/out.pdf work", f.root() / "o2"), 1);
  EXPECT_NE(read_text(f.root() / "o2").find("(ERROR)-PDFファイル(no/such/out.pdf)が作成できません."),
            std::string::npos);
  // A link under the PDF's name, to a file of the folder or one that does not exist yet: the
  // linked file keeps every byte and nothing is made at a dangling link's target.
  const std::string kept = "the engineer's file\r\n";
  {
    std::ofstream(f.root() / "kept.txt", std::ios::binary) << kept;
  }
  fs::create_symlink(f.root() / "kept.txt", f.root() / "linked.pdf");
  fs::create_symlink(f.root() / "made.txt", f.root() / "dangling.pdf");
  for (const char* name : {"linked.pdf", "dangling.pdf"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(shell(run + "--pdf " + name + " work", f.root() / "o5"), 1);
    EXPECT_NE(read_text(f.root() / "o5").find("(ERROR)-PDFファイル(" + std::string(name) +
                                              ")が作成できません."),
              std::string::npos);
  }
  EXPECT_EQ(read_text(f.root() / "kept.txt"), kept);
  EXPECT_FALSE(fs::exists(f.root() / "made.txt"));
  EXPECT_EQ(shell(run + "--pdf out.pdf forms", f.root() / "o3"), 1);
  EXPECT_NE(read_text(f.root() / "o3").find("(ERROR)-帳票データファイル(*.PDT)がありません."),
            std::string::npos);
  EXPECT_EQ(shell(run + "--bogus", f.root() / "o4"), 1);
}

TEST(HeadlessPdf, TheEarthPressureChaptersLayOutWithTheirFigures) {
  app();
  SampleRun run("pressure", {"PARDOME", "BRELUND", "GORVANT", "VORNIK", "VIEWZOV"});
  const fs::path dir = run.path();
  ASSERT_EQ(shell("cd '" + dir.string() + "' && ./VORNIK </dev/null", dir / "vornik.txt"), 0)
      << read_text(dir / "vornik.txt");
  ASSERT_EQ(shell("cd '" + dir.string() + "' && ./VIEWZOV --check", dir / "check.txt"), 0)
      << read_text(dir / "check.txt");
  const Document doc = lay_out_folder({dir, dir / "forms"});
  EXPECT_FALSE(doc.has_serious());
  ASSERT_GE(doc.chapters.size(), 3u);
  EXPECT_EQ(doc.chapters[1].file, "DQBL1001.PDT");
  // The earth-pressure figure named alone fills a page of its own.
  int figure_page = -1;
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    for (const auto& f : doc.pages[p].figures) {
      if (f.figure && f.figure->file == "DOATU_Z0.PZK") figure_page = static_cast<int>(p);
    }
  }
  ASSERT_GE(figure_page, 0);
  const Page& page = doc.pages[static_cast<std::size_t>(figure_page)];
  ASSERT_EQ(page.figures.size(), 1u);
  EXPECT_EQ(page.figures[0].line, 0);
  EXPECT_EQ(page.figures[0].lines, 67);
  EXPECT_TRUE(page.texts.empty());
  render_page(doc, figure_page, 6.0)
      .save(QString::fromStdString((screenshots() / "viewzov_earth_pressure_figure.png").string()));
  // A page of tables in the generic layout, to look at.
  render_page(doc, doc.chapters[1].first_page, 6.0)
      .save(QString::fromStdString((screenshots() / "viewzov_generic_forms.png").string()));
}

TEST(HeadlessPdf, TheDesignConditionsLayOutAsPagesAndTheirFigure) {
  app();
  SampleRun run("design", {"PARDOME", "LUMTEX", "VIEWZOV"});
  const fs::path dir = run.path();
  // The chain stopped at its first missing program and took CAL_FILE.DAT away; the run's
  // snapshot of the project, written by the same writer, stands in for it.
  fs::copy_file(dir / "INPDATA.CHK", dir / "CAL_FILE.DAT", fs::copy_options::overwrite_existing);
  ASSERT_EQ(shell("cd '" + dir.string() + "' && ./LUMTEX </dev/null", dir / "lumtex.txt"), 0)
      << read_text(dir / "lumtex.txt");
  ASSERT_EQ(shell("cd '" + dir.string() + "' && ./VIEWZOV --check", dir / "check.txt"), 0)
      << read_text(dir / "check.txt");
  ASSERT_EQ(shell("cd '" + dir.string() + "' && env -u DISPLAY ./VIEWZOV --pdf design.pdf",
                  dir / "pdf.out"),
            0)
      << read_text(dir / "pdf.out");
  const Document doc = lay_out_folder({dir, dir / "forms"});
  EXPECT_FALSE(doc.has_serious());
  int chapter = -1;
  for (std::size_t c = 0; c < doc.chapters.size(); ++c) {
    if (doc.chapters[c].file == "DQBL1000.PDT") chapter = static_cast<int>(c);
  }
  ASSERT_GE(chapter, 0);
  int figure_page = -1;
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    for (const auto& f : doc.pages[p].figures) {
      if (f.figure && f.figure->file == "SJOKEN.PZK") figure_page = static_cast<int>(p);
    }
  }
  ASSERT_GE(figure_page, 0);
  EXPECT_EQ(doc.pages[static_cast<std::size_t>(figure_page)].figures.size(), 1u);
  render_page(doc, doc.chapters[static_cast<std::size_t>(chapter)].first_page, 6.0)
      .save(QString::fromStdString((screenshots() / "viewzov_design_conditions_page1.png").string()));
  render_page(doc, figure_page, 6.0)
      .save(QString::fromStdString((screenshots() / "viewzov_design_conditions_figure.png").string()));
  // The PDF as an engineer opens it, page by page.
  ASSERT_EQ(shell("pdftoppm -r 60 -png '" + (dir / "design.pdf").string() + "' '" +
                      (screenshots() / "lumtex_design_pdf").string() + "'",
                  dir / "ppm.txt"),
            0)
      << read_text(dir / "ppm.txt");
}

// The revetment report's earth-pressure pages of a check level and of the whole deck, both
// cases, after the anchorage-work report on the sample.
TEST(HeadlessPdf, TheRevetmentChaptersLayOut) {
  app();
  SampleRun run("revetment", {"PARDOME", "BRELUND", "GORVANT", "NEIRE", "HIKAE", "GOGAN",
                              "TRASOK", "QUORAB", "VIEWZOV"});
  const fs::path dir = run.path();
  ASSERT_EQ(shell("cd '" + dir.string() + "' && ./TRASOK </dev/null && ./QUORAB </dev/null",
                  dir / "quorab.txt"),
            0)
      << read_text(dir / "quorab.txt");
  ASSERT_EQ(shell("cd '" + dir.string() + "' && ./VIEWZOV --check", dir / "check.txt"), 0)
      << read_text(dir / "check.txt");
  const Document doc = lay_out_folder({dir, dir / "forms"});
  EXPECT_FALSE(doc.has_serious());
  // The whole deck is the chapter after the last check level.
  std::string deck;
  for (const auto& c : doc.chapters) {
    if (c.file.size() == 12 && c.file.rfind("GOGN", 0) == 0 && c.file.substr(5) == "101.PDT") {
      deck = c.file;
    }
  }
  ASSERT_FALSE(deck.empty());
  const std::string deck_level = deck.substr(4, 1);
  int shown = 0;
  for (const auto& c : doc.chapters) {
    std::string shot;
    if (c.file == "GOGN1101.PDT") shot = "quorab_level_101.png";
    if (c.file == "GOGN1201.PDT") shot = "quorab_level_201.png";
    if (c.file == "GOGN" + deck_level + "101.PDT") shot = "quorab_deck_101.png";
    if (c.file == "GOGN" + deck_level + "201.PDT") shot = "quorab_deck_201.png";
    // The force pages of the first level, and the loads the whole deck hands to the piles.
    for (int code = 102; code <= 108; ++code) {
      if (c.file == "GOGN1" + std::to_string(code) + ".PDT") {
        shot = "quorab_level_" + std::to_string(code) + ".png";
      }
    }
    if (c.file == "GOGN" + deck_level + "108.PDT") shot = "quorab_deck_108.png";
    // The anchorage-work chapters that ran before, laid out with their shipped templates.
    if (c.file == "DQBL3010.PDT") shot = "trasok_tie_member.png";
    if (c.file == "DQBL3020.PDT") shot = "trasok_wale.png";
    if (shot.empty()) continue;
    ++shown;
    render_page(doc, c.first_page, 6.0)
        .save(QString::fromStdString((screenshots() / shot).string()));
  }
  EXPECT_EQ(shown, 6 + 7 + 1);
  // The figures, each alone on its page: the external-force summary of each case and the
  // block division of every level, with and without its buoyancy half.
  std::vector<std::string> figures;
  for (std::size_t p = 0; p < doc.pages.size(); ++p) {
    for (const auto& f : doc.pages[p].figures) {
      if (!f.figure) continue;
      const std::string& file = f.figure->file;
      if (file.rfind("SOKTZ", 0) != 0 && file.rfind("BLK_Z", 0) != 0) continue;
      EXPECT_EQ(doc.pages[p].figures.size(), 1u) << file;
      figures.push_back(file);
      const std::string base = file.substr(0, file.find('.'));
      render_page(doc, static_cast<int>(p), 6.0)
          .save(QString::fromStdString((screenshots() / ("quorab_" + base + ".png")).string()));
    }
  }
  const std::string deck_k = std::to_string(std::stoi(deck_level) - 1);
  for (const std::string& f : {std::string("SOKTZ00.PZK"), std::string("SOKTZ01.PZK"),
                               "SOKTZ" + deck_k + "0.PZK", "SOKTZ" + deck_k + "1.PZK",
                               std::string("BLK_Z0.PZK"), "BLK_Z" + deck_k + ".PZK"}) {
    EXPECT_NE(std::find(figures.begin(), figures.end(), f), figures.end()) << f;
  }
}

// The revetment figures where the sample has none: a check level above the R.W.L. (no
// buoyancy half) and dynamic water with the L.W.L. above both levels, on the stability
// engine's two-level fixture.
TEST(HeadlessPdf, TheRevetmentFiguresOfALevelAboveTheResidualWaterAndOfDynamicWater) {
  app();
  struct Variant {
    const char* name;
    std::vector<std::string> cal;
    const char* figure;
    const char* shot;
  };
  auto dynamic = stability::test::two_level_cal();
  dynamic[9] = " 3  0.25  0  0  1  1  1  30  25 ";  // the layer method, with dynamic water
  dynamic[10] = " 1  0  0 ";
  dynamic[5] = " 10.1  2.8  2.5  2.8 ";  // H.W.L., L.W.L. and R.W.L. above both levels
  for (const Variant& v : {Variant{"above", stability::test::two_level_cal(), "BLK_Z0.PZK",
                                   "quorab_BLK_Z0_above_rwl.png"},
                           Variant{"dynamic", dynamic, "SOKTZ01.PZK", "quorab_SOKTZ01_dynamic_water.png"}}) {
    SCOPED_TRACE(v.name);
    Folder f(std::string("revetment_") + v.name);
    const fs::path run = f.root() / "run";
    fs::create_directories(run);
    for (const char* p : {"GOGAN", "QUORAB", "T_PROGSW.DAT"}) {
      fs::copy_file(fs::path(KRQ_PROGRAM_DIR) / p, run / p);
    }
    f.raw(run / "GOGAN.CAL", v.cal);
    f.raw(run / "CAL_DATA.INF", {"試験", "業務", "26", "12", "17", "8", "5", "9"});
    f.raw(run / "YIT_HAN.DAT", {"12.500000", "20.000000"});
    f.raw(run / "PRT_NO.DAT", {"4"});
    ASSERT_EQ(shell("cd '" + run.string() + "' && ./GOGAN </dev/null && ./QUORAB </dev/null",
                    f.root() / "out.txt"),
              0)
        << read_text(f.root() / "out.txt");
    // The figures' chapters alone, with the figures they show.
    for (const auto& e : fs::directory_iterator(run)) {
      const std::string n = e.path().filename().string();
      const bool chapter = n.size() == 12 && n.rfind("GOGN", 0) == 0 &&
                           (n.substr(6) == "10.PDT" || n.substr(5) == "300.PDT");
      if (chapter || e.path().extension() == ".PZK") fs::copy_file(e.path(), f.work() / n);
    }
    ASSERT_EQ(shell("'" + (fs::path(KRQ_PROGRAM_DIR) / "VIEWZOV").string() + "' --check '" +
                        f.work().string() + "'",
                    f.root() / "check.txt"),
              0)
        << read_text(f.root() / "check.txt");
    const Document doc = lay_out_folder(f.sources());
    EXPECT_FALSE(doc.has_serious());
    int page = -1;
    for (std::size_t p = 0; p < doc.pages.size(); ++p) {
      for (const auto& fig : doc.pages[p].figures) {
        if (fig.figure && fig.figure->file == v.figure) page = static_cast<int>(p);
      }
    }
    ASSERT_GE(page, 0);
    render_page(doc, page, 6.0).save(QString::fromStdString((screenshots() / v.shot).string()));
  }
}

// The summary report's two chapters of the sample, laid out with their shipped templates:
// the trial tables and the results summary with the pile pages.
TEST(HeadlessPdf, TheSummaryChaptersLayOutWithTheirTemplates) {
  app();
  SampleRun run("summary", {"PARDOME", "BRELUND", "GORVANT", "NEIRE", "HIKAE", "GOGAN",
                            "ZEPHAL", "GASKOR", "VIEWZOV"});
  const fs::path dir = run.path();
  ASSERT_EQ(shell("cd '" + dir.string() + "' && ./GASKOR </dev/null", dir / "gaskor.txt"), 0)
      << read_text(dir / "gaskor.txt");
  ASSERT_EQ(shell("cd '" + dir.string() + "' && ./VIEWZOV --check", dir / "check.txt"), 0)
      << read_text(dir / "check.txt");
  const Document doc = lay_out_folder({dir, dir / "forms"});
  EXPECT_FALSE(doc.has_serious());
  for (const auto& n : doc.notices) {
    if (n.file.rfind("DQBL000", 0) == 0) ADD_FAILURE() << to_string(n);
  }
  int shown = 0;
  for (const auto& c : doc.chapters) {
    std::string shot;
    if (c.file == "DQBL0000.PDT") shot = "gaskor_results";
    if (c.file == "DQBL0001.PDT") shot = "gaskor_trials";
    if (shot.empty()) continue;
    ++shown;
    for (int p = 0; p < std::min(c.page_count, 2); ++p) {
      render_page(doc, c.first_page + p, 6.0)
          .save(QString::fromStdString(
              (screenshots() / (shot + "_page" + std::to_string(p + 1) + ".png")).string()));
    }
  }
  EXPECT_EQ(shown, 2);
}

TEST(HeadlessCheck, TheSampleIsSoundABrokenChapterIsNot) {
  const std::string viewzov = (sample().path() / "VIEWZOV").string();
  EXPECT_EQ(shell("'" + viewzov + "' --check '" + sample().path().string() + "'",
                  sample().path() / "check.txt"),
            0)
      << read_text(sample().path() / "check.txt");
  Folder f("check");
  f.raw(f.work() / "A.PDT", {"章", "  26  12  17   7   5   9", "$0  X.PFM", "7  bad field",
                             "$1                  LOST.PZK"});
  EXPECT_EQ(shell("'" + viewzov + "' --check '" + f.work().string() + "'", f.root() / "c.txt"), 1);
  const std::string out = read_text(f.root() / "c.txt");
  EXPECT_NE(out.find("A.PDT:4:"), std::string::npos) << out;
  EXPECT_NE(out.find("LOST.PZK"), std::string::npos) << out;

  // Sound print data passes, and what its pages would show short of a finished report (here
  // a form without a template) follows the count as a warning.
  Folder g("check_notices");
  g.raw(g.work() / "B.PDT",
        {"章", "  26  12  17   7   5   9        ", "$0  NOTPL.PFM", "00  1.000"});
  EXPECT_EQ(shell("'" + viewzov + "' --check '" + g.work().string() + "'", g.root() / "c.txt"),
            0);
  const std::string warned = read_text(g.root() / "c.txt");
  const auto count = warned.find("1 chapters checked: sound");
  const auto notice = warned.find("(注意) B.PDT:3: form NOTPL.PFM has no template");
  EXPECT_NE(count, std::string::npos) << warned;
  EXPECT_NE(notice, std::string::npos) << warned;
  EXPECT_LT(count, notice) << warned;
}

TEST(FigureFixture, RendersEveryKindOfCommandWithItsFrameCornersWhereTheUnitsPutThem) {
  app();
  Folder f("fixture");
  f.raw(f.work() / "ZUKEI.PZK",
        {"ZUKEI.PZK  図形の見本", "46 67",
         "Q    0    0 4600 6700 0 3",
         "L  300    0  300 6700 0 3",
         "K  225 6600  150  150   90 3", "図形の見本[常  時]",
         "L  600  800 4000  800 0 2", "L  600 1200 4000 1200 1 2",
         "L  600 1600 4000 1600 2 2", "L  600 2000 4000 2000 3 2",
         "L  600 2400 4000 2400 0 6",
         "K  600  700   80   80    0 2", "実線 solid 0",
         "K  600 1100   80   80    0 2", "破線 dashed 1",
         "K  600 1500   80   80    0 2", "点線 dotted 2",
         "K  600 1900   80   80    0 2", "一点鎖線 dash-dot 3",
         "K  600 2300   80   80    0 2", "太線 width 6",
         "K  800 3200  120  120    0 2", "土圧 kN/m\\U2  表U  ｋ\\Dc",
         "K 2500 5500  120  120   90 2", "縦書き ＜上へ＞ m\\U3",
         "K 3000 4500  100  100   45 2", "45度の文字",
         "Y  800 4000 2000 4000   30   20 1",
         "Y  800 4400 2000 4400   60   40 2",
         "P 2400 3800 2800 3800 2600 4200 1",
         "#   ﾓｰﾒﾝﾄ Ｍ",
         "L 4200  200 9999 9999 0 2"});
  auto c = f.chapter("ZU.PDT", "図形の見本");
  c.figure_new_page("ZUKEI.PZK");
  c.close();
  const Document doc = lay_out_folder(f.sources());
  ASSERT_EQ(doc.pages.size(), 1u);
  ASSERT_TRUE(doc.notices.empty());
  constexpr double k = 8.0;  // px a mm
  const QImage img = render_page(doc, 0, k);
  img.save(QString::fromStdString((screenshots() / "viewzov_figure_fixture.png").string()));
  auto dark = [&](double x_mm, double y_mm) {
    const QColor c2 = img.pixelColor(static_cast<int>(x_mm * k), static_cast<int>(y_mm * k));
    return c2.lightness() < 128;
  };
  // The frame "Q 0 0 4600 6700": from the grid's corner (13, 17) to 184 mm right and
  // 268 mm down; 0.3 mm wide lines, centred on the corners.
  EXPECT_TRUE(dark(13.05, 17.05));
  EXPECT_TRUE(dark(196.95, 17.05));
  EXPECT_TRUE(dark(13.05, 284.95));
  EXPECT_TRUE(dark(196.95, 284.95));
  EXPECT_TRUE(dark(100.0, 17.05));
  EXPECT_FALSE(dark(12.0, 16.0));
  EXPECT_FALSE(dark(198.0, 286.0));
  EXPECT_FALSE(dark(100.0, 18.5));
  // The caption rule at x = 300 units (12 mm from the frame's left).
  EXPECT_TRUE(dark(13.0 + 12.0, 150.0));
  // The line running out of the box is clipped at its edge.
  EXPECT_FALSE(dark(199.0, 150.0));
}

}  // namespace
}  // namespace krq::viewzov::test
