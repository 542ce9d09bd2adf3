#include "krq/checklist/checklist.hpp"

#include <string>
#include <string_view>
#include <vector>

#include "krq/checklist/pages.hpp"
#include "krq/checklist/project_inputs.hpp"
#include "krq/frame/engine.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/numfmt.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter.hpp"
#include "krq/report/design_warnings.hpp"
#include "krq/report/output_file.hpp"

namespace krq::checklist {

namespace {

// The lines of a text whose lines end in "\n" (a CR before it is part of the line end).
std::vector<std::string> lines_of(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    at = end + 1;
  }
  return lines;
}

// The title and the job name as the front end handed them: a line longer than the
// engines' field has been cut on a character boundary by every program of the run, and
// the checklist says so.
void note_cut_run_texts(BasicConditions& b, const std::filesystem::path& folder) {
  const auto path = platform::find_nocase(folder, frame::cal_data_file);
  const auto bytes = path ? platform::read_bytes(*path) : std::nullopt;
  if (!bytes) return;
  const std::vector<std::string> lines = lines_of(*bytes);
  struct Field {
    std::size_t line;
    const char* item;
    std::size_t limit;
  };
  for (const Field f : {Field{0, "プロジェクト名", frame::run_title_bytes},
                        Field{1, "業務名称", frame::run_comment_bytes}}) {
    if (f.line >= lines.size() || lines[f.line].size() <= f.limit) continue;
    b.cut_notes.push_back(std::string(f.item) + "は" + std::to_string(f.limit) +
                          "バイトを超えるため、文字の区切りで切って計算しました.");
  }
}

}  // namespace

int split_form_pages(const std::string& form_pattern, const std::filesystem::path& folder) {
  const auto text_path = platform::find_nocase(folder, page_text_file);
  const auto bytes = text_path ? platform::read_bytes(*text_path) : std::nullopt;
  if (!bytes) {
    frame::fail(std::string("(ERROR)-ファイル(") + page_text_file + ")が見つかりません.");
  }
  // Pages are numbered by their position: the text after the "@" only labels the page.
  std::vector<std::vector<std::string>> pages;
  for (std::string& line : lines_of(*bytes)) {
    if (!line.empty() && line[0] == '@') {
      pages.emplace_back();
    } else if (!pages.empty()) {
      pages.back().push_back(std::move(line));
    }
  }
  report::OutputFile counts(page_count_file, folder);
  for (const auto& page : pages) counts.line("%d", static_cast<int>(page.size()));
  counts.close();
  for (std::size_t k = 0; k < pages.size(); ++k) {
    const std::string name = platform::c_format(form_pattern.c_str(), static_cast<int>(k));
    report::OutputFile form(name, folder);
    form.raw_line(name);
    form.line("%d", static_cast<int>(pages[k].size()));
    for (const std::string& line : pages[k]) form.raw_line(line);
    form.close();
  }
  return static_cast<int>(pages.size());
}

int run_input_checklist_in(const std::filesystem::path& folder) {
  frame::read_cal_data(frame::run_info(), folder);
  ProjectInputs in;
  read_project_inputs(in, folder);
  note_cut_run_texts(in.basic, folder);

  PageText pages;
  write_checklist_pages(pages, in, folder);
  const std::vector<std::string> warnings = report::read_design_warnings(folder);
  write_design_warnings(pages, warnings);
  report::OutputFile text(page_text_file, folder);
  for (const std::string& line : lines_of(pages.bytes())) text.raw_line(line);
  text.close();

  const int page_count = split_form_pages(checklist_form_pattern, folder);
  report::Chapter chapter(checklist_chapter, checklist_title, frame::run_info(), folder);
  for (int k = 0; k < page_count; ++k) {
    const std::string form = platform::c_format(checklist_form_pattern, k);
    // The warnings of the check before the run, the last page when there are any, stand
    // on a page of their own.
    if (!warnings.empty() && k == page_count - 1) chapter.new_page(form);
    else chapter.next_form(form);
  }
  chapter.close();
  return 0;
}

int run_input_checklist() { return run_input_checklist_in("."); }

}  // namespace krq::checklist
