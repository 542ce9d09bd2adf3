/*
 * Runs the viewer from the command line as a check, a PDF writer or a window. The arguments are
 * parsed first, and then only the application object that the mode needs is created: none for the
 * check, one without widgets for the PDF, a full one for the window. Each mode stops with 1 when
 * the folder has no chapter file, then combines the findings of the folder check with the notices
 * of the layout. Faults make the check fail and the PDF be refused, while the window still opens
 * and lists them in a warning.
 */
#include "viewzov_app.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QTranslator>

#include <algorithm>
#include <cctype>
#include <iostream>

#include "krq/platform/process.hpp"
#include "krq/report/reader.hpp"
#include "page_painter.hpp"

namespace krq::viewzov {

namespace fs = std::filesystem;

namespace {

std::string upper(std::string s) {
  // The cast matters: std::toupper is undefined for negative values, which bytes outside ASCII can
  // have where char is signed.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

void list_notices(const Document& doc, std::ostream& err) {
  for (const Notice& n : doc.notices) {
    // Serious notices carry the bare prefix; the others are marked as cautions.
    err << (n.serious() ? "VIEWZOV: " : "VIEWZOV: (注意) ") << to_string(n) << "\n";
  }
}

}  // namespace

bool install_japanese_texts() {
  // The application owns the translator, so it must exist before this call. A translator that
  // fails to load is deleted at once.
  auto* texts = new QTranslator(QCoreApplication::instance());
  if (!texts->load(QLocale(QLocale::Japanese, QLocale::Japan), QStringLiteral("qtbase"), QStringLiteral("_"),
                   QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete texts;
    return false;
  }
  return QCoreApplication::installTranslator(texts);
}

std::string pdf_error_text(const std::string& path) {
  return "(ERROR)-PDFファイル(" + path + ")が作成できません.";
}

std::string unsound_print_data_text(const std::string& path) {
  return "(ERROR)-帳票データに誤りがあるため, PDFファイル(" + path + ")は作成しません.";
}

Command parse_command_line(const std::vector<std::string>& args) {
  Command c;
  // Only the first argument selects these modes; "--pdf" in a later place ends in usage.
  if (!args.empty() && (args[0] == "--pdf" || args[0] == "--check")) {
    const bool pdf = args[0] == "--pdf";
    c.mode = pdf ? Command::Mode::pdf : Command::Mode::check;
    std::size_t k = 1;
    if (pdf) {
      if (args.size() < 2 || args[1].empty()) return {Command::Mode::usage, {}, "."};
      c.out = args[1];
      k = 2;
    }
    // At most one folder may follow. For "--pdf a.pdf dir", k is 2 and the size 3, so args[2] is
    // the folder; without it the current folder stays.
    if (args.size() > k + 1) return {Command::Mode::usage, {}, "."};
    if (args.size() == k + 1) c.folder = args[k];
    return c;
  }
  // The window switches are accepted in either case and any order, and change nothing. No
  // arguments at all also means the window.
  for (const auto& a : args) {
    const std::string u = upper(a);
    if (u != "/NOTEDIT" && u != "/PDTOPEN") return {Command::Mode::usage, {}, "."};
  }
  return c;
}

fs::path shipped_forms_dir() { return platform::executable_dir() / "forms"; }

int run_check(const fs::path& folder, std::ostream& out, std::ostream& err) {
  const auto chapters = chapter_files(folder);
  if (chapters.empty()) {
    err << "ERROR: " << no_chapter_text << "\n";
    return 1;
  }
  const auto findings = report::check_folder(folder, shipped_forms_dir());
  for (const auto& f : findings) err << report::to_string(f) << "\n";
  // Findings end the check here, before any layout is tried.
  if (!findings.empty()) return 1;
  // What cannot be laid out at all (a shipped form that cannot be read) fails the check as
  // it fails the PDF.
  const Document doc = lay_out_folder({folder, shipped_forms_dir()});
  if (doc.has_serious()) {
    list_notices(doc, err);
    return 1;
  }
  out << chapters.size() << " chapters checked: sound" << std::endl;
  // The print data is sound; what the pages would show short of a finished report (a form
  // without its template, a field wider than its slot) follows as warnings, which do not
  // fail the check.
  list_notices(doc, err);
  return 0;
}

int run_pdf(const fs::path& pdf, const Sources& sources, std::ostream& out, std::ostream& err) {
  if (chapter_files(sources.folder).empty()) {
    err << "ERROR: " << no_chapter_text << "\n";
    return 1;
  }
  // A report is written only of print data that the check finds sound, and only when every
  // page can be laid out whole: otherwise nothing is written, and a PDF written before
  // stays as it was.
  const auto findings = report::check_folder(sources.folder, sources.forms_dir);
  for (const auto& f : findings) err << report::to_string(f) << "\n";
  const Document doc = lay_out_folder(sources);
  // Notices are listed even when the check has findings, so one run reports both before the
  // refusal below.
  list_notices(doc, err);
  if (!findings.empty()) {
    err << "ERROR: " << unsound_print_data_text(pdf.string()) << "\n";
    return 1;
  }
  if (doc.has_serious()) {
    std::string names;
    for (const Notice& n : doc.notices) {
      // Only serious notices stop the PDF, so only their names are joined into the message.
      if (!n.serious()) continue;
      if (!names.empty()) names += ", ";
      names += n.name;
    }
    err << "ERROR: (ERROR)-帳票に必要なファイルがありません: " << names << "\n";
    return 1;
  }
  if (!write_pdf(doc, QString::fromStdString(pdf.string()))) {
    err << "ERROR: " << pdf_error_text(pdf.string()) << "\n";
    return 1;
  }
  out << pdf.string() << ": " << doc.pages.size() << " pages, " << doc.chapters.size()
      << " chapters\n";
  return 0;
}

int run_window(const Sources& sources, ViewerHooks hooks) {
  // Filled here because the box may be needed before a window exists. The window then receives
  // this one and does not install its own.
  if (!hooks.box) {
    hooks.box = [](const QString& caption, const QString& text, bool warning) {
      if (warning) QMessageBox::warning(nullptr, caption, text);
      else QMessageBox::critical(nullptr, caption, text);
    };
  }
  if (chapter_files(sources.folder).empty()) {
    hooks.box(QStringLiteral("ERROR"), QString::fromUtf8(no_chapter_text), false);
    return 1;
  }
  Document doc = lay_out_folder(sources);
  for (const auto& f : report::check_folder(sources.folder, sources.forms_dir)) {
    // Findings are added to the document before it moves into the window, so they travel with it.
    doc.faults.push_back(report::to_string(f));
  }
  // Collected now, since doc is moved from once the window is built.
  QStringList serious;
  for (const std::string& f : doc.faults) serious << QString::fromStdString(f);
  for (const Notice& n : doc.notices) {
    if (n.serious()) serious << QString::fromStdString(to_string(n));
  }
  auto on_shown = hooks.on_shown;
  ViewerWindow window(std::move(doc), hooks);
  window.show();
  // Shown after the window, so the pages are already up behind the warning.
  if (!serious.isEmpty()) {
    hooks.box(QStringLiteral("WARNING"),
              QStringLiteral("帳票に必要なファイルがありません.\n") + serious.join(QChar('\n')),
              true);
  }
  if (on_shown) on_shown(window);
  QApplication::setQuitOnLastWindowClosed(true);
  return QApplication::exec() == 0 ? 0 : 1;
}

int viewzov_main(int argc, char** argv) {
  // Skips the program name; the min keeps the range valid when argc is 0.
  std::vector<std::string> args(argv + std::min(argc, 1), argv + argc);
  const Command c = parse_command_line(args);
  switch (c.mode) {
    case Command::Mode::usage:
      std::cerr << "usage: VIEWZOV /NOTEDIT /PDTOPEN\n"
                   "       VIEWZOV --pdf OUT.pdf [FOLDER]\n"
                   "       VIEWZOV --check [FOLDER]\n";
      return 1;
    case Command::Mode::check:
      return run_check(c.folder, std::cout, std::cerr);
    case Command::Mode::pdf: {
      // No display is needed to draw into a file.
      qputenv("QT_QPA_PLATFORM", "offscreen");
      QGuiApplication app(argc, argv);
      return run_pdf(c.out, {c.folder, shipped_forms_dir()}, std::cout, std::cerr);
    }
    case Command::Mode::window:
      break;
  }
  QApplication app(argc, argv);
  // The result is ignored: without the translation the window still opens, with the library's
  // untranslated texts.
  install_japanese_texts();
  return run_window({fs::path("."), shipped_forms_dir()}, {});
}

}  // namespace krq::viewzov
