/*
 * Opens a project from disk with no window and supplies the hooks through which a calculation
 * reports to a text stream instead. The opening step fills a BatchProject, and the hooks write
 * that same data out as the backup and comparison files run_calculation asks for. Opening also
 * saves the two snapshots that run_calculation compares those files with, so it has to come first
 * and use the same program folder. Both halves pass failures on as text: the opening through its
 * message argument, the hooks through out_.
 */
#include "krq/core/run_batch.hpp"

#include <cctype>

#include "krq/core/catalogues.hpp"
#include "krq/core/project_file.hpp"
#include "krq/core/sheet_piles.hpp"
#include "krq/platform/textfile.hpp"

namespace fs = std::filesystem;

namespace krq::core {

// On false, message holds the reason, and out may already be partly filled, because the project is
// adopted before its added sheet piles and snapshots are handled.
bool open_batch_project(const fs::path& project_file, const fs::path& program_dir,
                        BatchProject& out, std::string& message) {
  std::string upper = project_file.extension().string();
  for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
  if (upper != ".KQ2" && upper != ".KRQ") {
    message = project_file.filename().string() + ": 計算できるのは *.kq2 と *.krq のファイルです.";
    return false;
  }
  // The libraries are read first because OpenFile is handed start along with the file.
  ProjectData start;
  if (auto r = LoadYaita(program_dir, start.sheetPiles); !r) {
    message = r.message;
    return false;
  }
  MemberCatalogue catalogue;
  for (int kind = 1; kind <= kTieKinds; ++kind) {
    if (auto r = LoadTaiZai(kind, program_dir, catalogue); !r) {
      message = r.message;
      return false;
    }
  }
  if (auto r = LoadHroks(program_dir, catalogue); !r) {
    message = r.message;
    return false;
  }
  CopyCatalogueCounts(catalogue, start.catalogue);

  ProjectReadResult read = OpenFile(project_file, start);
  if (!read.ok) {
    message = read.message;
    return false;
  }
  // The window opens such a project for mending; a run without anyone to tell calculates
  // nothing but the structure the file describes.
  if (!read.danglingReferences.empty()) {
    message = project_file.string() + "\nファイルにない番号を参照している箇所があります。";
    for (const std::string& line : read.danglingReferences) message += "\n" + line;
    return false;
  }
  out.title = project_file.stem().string();
  out.upgraded = read.upgraded;
  // Copied out now, because read is moved away on the next line and the SI test at the end still
  // needs the value.
  int layout = read.layoutState;
  AdoptProject(out.data, std::move(read));
  // A bare name such as "a.kq2" has an empty parent path; "." makes the search for a.KYT look in
  // the current folder.
  fs::path folder = project_file.parent_path().empty() ? fs::path(".") : project_file.parent_path();
  if (auto r = LoadAddYaita(folder, out.title, out.data.sheetPiles); !r) {
    message = r.message;
    return false;
  }
  // The snapshots of the project as opened, taken before a conversion to SI units so
  // that a converted project counts as changed.
  if (auto w = SaveFile(out.data, platform::resolve_nocase(program_dir, org_dat_name),
                        FileLasting::work_file); !w.ok) {
    message = w.message;
    return false;
  }
  if (auto w = SaveAddYaita(platform::resolve_nocase(program_dir, org_kyt_name), out.data.sheetPiles,
                            FileLasting::work_file);
      !w) {
    message = w.message;
    return false;
  }
  if (NeedsConversionToSI(layout)) ConvertToSI(out.data);
  return true;
}

bool BatchRunHooks::write_project_file(const fs::path& path) {
  ProjectWriteResult r = SaveFile(project_.data, path, FileLasting::work_file);
  if (!r.ok) out_ << r.message << "\n";
  return r.ok;
}

bool BatchRunHooks::write_added_sheet_piles(const fs::path& path) {
  LibraryResult r = SaveAddYaita(path, project_.data.sheetPiles, FileLasting::work_file);
  if (!r) out_ << r.message << "\n";
  return r.ok;
}

// Answering no makes run_calculation skip save_project, so the run goes on with the data in
// memory.
bool BatchRunHooks::ask_save_changes() {
  out_ << save_question_caption << ": " << save_question_text << " -> いいえ\n";
  return false;
}

void BatchRunHooks::show_message(const Message& message) {
  out_ << message.caption << ": " << message.text << "\n";
}

void BatchRunHooks::show_refusals(const std::vector<std::string>& problems) {
  out_ << refusal_list_caption << ": " << refusal_list_head(problems.size()) << "\n";
  for (const std::string& line : problems) out_ << "  " << line << "\n";
}

void BatchRunHooks::program_started(std::string_view program) {
  out_ << program << "\n";
}

}  // namespace krq::core
