// The command line of VIEWZOV:
//   VIEWZOV /NOTEDIT /PDTOPEN      the window on every *.PDT of the current folder (the
//                                  desktop program's 印刷); nothing is ever edited
//   VIEWZOV --pdf OUT.pdf [FOLDER] the PDF of the folder's chapters, without a display
//   VIEWZOV --check [FOLDER]       the report reader's check of the folder's files
// Exit code 0, or 1 after an error (no chapter, a PDF that cannot be written, a generated
// form or a figure named alone that is missing, a fault found by the check).
#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "viewer_window.hpp"

namespace krq::viewzov {

inline constexpr const char* no_chapter_text = "(ERROR)-帳票データファイル(*.PDT)がありません.";
std::string pdf_error_text(const std::string& path);
// The refusal of --pdf on print data that the check does not find sound.
std::string unsound_print_data_text(const std::string& path);

struct Command {
  enum class Mode { window, pdf, check, usage } mode = Mode::window;
  std::filesystem::path out;
  std::filesystem::path folder = ".";
};
Command parse_command_line(const std::vector<std::string>& args);

// The folder of the shipped form templates and fixed figures: "forms" beside the program.
std::filesystem::path shipped_forms_dir();

// --check: no window library needed.
int run_check(const std::filesystem::path& folder, std::ostream& out, std::ostream& err);
// --pdf: needs a QGuiApplication. Writes the PDF only of print data that the check finds
// sound and that lays out without a serious notice; otherwise 1 and nothing written.
int run_pdf(const std::filesystem::path& pdf, const Sources& sources, std::ostream& out,
            std::ostream& err);
// The window: needs a QApplication; returns when the window is closed (0), or at once
// with 1 after the box when the folder holds no chapter.
int run_window(const Sources& sources, ViewerHooks hooks);

// The standard texts of the window library (file dialog, question buttons) in Japanese,
// as the desktop program shows them; false when the translation is not installed.
bool install_japanese_texts();

// The whole program.
int viewzov_main(int argc, char** argv);

}  // namespace krq::viewzov
