#include "krq/revetment_report/job.hpp"

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/program_switches.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/report_number.hpp"
#include "krq/revetment_report/figures.hpp"

namespace krq::revetment_report {

namespace fs = std::filesystem;

namespace {

struct Place {
  int k;          // level index from 0; the whole deck is n
  bool deck;
  double level;   // the check level of the titles
  int number() const { return k + 1; }
};

std::string title_of(const Place& p, int c, const char* word) {
  return p.deck ? report::whole_deck_title(c, word) : report::stability_level_title(c, p.level, word);
}

Chapter open_chapter(const Place& p, int c, int code, const char* word, const fs::path& folder) {
  return Chapter(report::stability_chapter_file(p.number(), code), title_of(p, c, word),
                 frame::run_info(), folder);
}

// The page groups whose pages come with the force pages: their files carry the title and the
// date line.
void write_title_only(const Place& p, int c, int code, const char* word, const fs::path& folder) {
  Chapter out = open_chapter(p, c, code, word, folder);
  out.close();
}

void write_force_groups(const sik::Header& h, const Place& p, int c, const fs::path& folder) {
  const char* const* words = c == 0 ? report::stability_normal_words : report::stability_seismic_words;
  const int count = c == 0 ? 8 : 9;
  for (int i = 1; i < count; ++i) {
    const int code = (c == 0 ? 101 : 201) + i;
    if (c == 1 && code == 204 && !writes_dynamic_water(h)) continue;
    const bool last = i == count - 1;
    write_title_only(p, c, code, last && p.deck ? report::whole_deck_last_word : words[i], folder);
  }
}

}  // namespace

bool writes_dynamic_water(const sik::Header& h) { return h.seismic_form == 3 && h.hydro == 1; }

void write_level_files(const sik::File& f, int k, ReportState& s, const fs::path& folder) {
  const Place p{k, false, s.header.y[static_cast<std::size_t>(k)]};
  const sik::Level& lv = f.levels[static_cast<std::size_t>(k)];
  s.section = 1;
  {
    Chapter out = open_chapter(p, 0, 101, report::stability_normal_words[0], folder);
    write_chapter_heading(out, s, k);
    write_pressure_method_section(out, s, 0, k);
    write_intensity_table(out, s, 0, lv.cases[0].table);
    write_coefficient_table(out, s, 0, lv.cases[0].table);
    out.close();
  }
  write_force_groups(s.header, p, 0, folder);
  if (lv.cases.size() < 2) return;
  s.section = 1;
  {
    Chapter out = open_chapter(p, 1, 201, report::stability_seismic_words[0], folder);
    write_seismic_head(out, s);
    write_seismic_coefficient_table(out, s, lv.cases[1].table, k);
    write_pressure_method_section(out, s, 1, k);
    write_intensity_table(out, s, 1, lv.cases[1].table);
    write_coefficient_table(out, s, 1, lv.cases[1].table);
    out.close();
  }
  write_force_groups(s.header, p, 1, folder);
}

void write_deck_files(const sik::File& f, ReportState& s, const fs::path& folder) {
  const int n = s.header.levels;
  const Place p{n, true, s.header.y[static_cast<std::size_t>(n)]};
  const sik::Deck& d = f.deck;
  s.section = 1;
  {
    Chapter out = open_chapter(p, 0, 101, report::stability_normal_words[0], folder);
    write_chapter_heading(out, s, -1);
    write_pressure_method_section(out, s, 0, -1);
    write_intensity_table(out, s, 0, d.cases[0].active);
    write_coefficient_table(out, s, 0, d.cases[0].active);
    write_passive_heading(out, s, 0);
    write_passive_intensity_table(out, s, 0, d.cases[0].passive);
    write_passive_coefficient_table(out, d.cases[0].passive);
    out.close();
  }
  write_force_groups(s.header, p, 0, folder);
  if (d.cases.size() < 2) return;
  s.section = 1;
  {
    Chapter out = open_chapter(p, 1, 201, report::stability_seismic_words[0], folder);
    write_seismic_head(out, s);
    write_seismic_coefficient_table(out, s, d.cases[1].active, -1);
    write_passive_seismic_coefficient_table(out, s, d.cases[1].passive);
    write_pressure_method_section(out, s, 1, -1);
    write_intensity_table(out, s, 1, d.cases[1].active);
    write_coefficient_table(out, s, 1, d.cases[1].active);
    write_passive_heading(out, s, 1);
    write_passive_intensity_table(out, s, 1, d.cases[1].passive);
    write_passive_coefficient_table(out, d.cases[1].passive);
    out.close();
  }
  write_force_groups(s.header, p, 1, folder);
}

int run_revetment_report(const fs::path& folder) {
  ReportState s;
  s.mode = frame::read_program_switches(folder).user_mode() ? 0 : 1;
  s.chapter = report::read_report_number(folder);
  frame::read_cal_data(frame::run_info(), folder);
  const auto path = platform::find_nocase(folder, report_data_file);
  if (!path || !platform::read_bytes(*path)) {
    frame::fail("(ERROR)-報告書データファイル(GOGAN.SIK)がオープンできません.");
  }
  // The whole file is read before anything is written: a damaged file leaves no chapter.
  const sik::File f = stability::read_gogan_sik(*path);
  s.header = f.header;
  frame::set_rounding_mode(s.header.rounding);
  for (int k = 0; k < s.header.levels; ++k) write_level_files(f, k, s, folder);
  write_deck_files(f, s, folder);
  write_force_summary_figures(f, folder);
  write_division_figures(f, folder);
  // Last of all, so that a stop leaves the number the anchorage-work report wrote.
  report::write_report_number(s.chapter, folder);
  return 0;
}

int run_revetment_report() { return run_revetment_report("."); }

}  // namespace krq::revetment_report
