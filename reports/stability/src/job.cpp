/*
 * Writes the stability chapter files of one run into a folder, first for the levels from index 0
 * up and then for the whole deck, whose index is the level count. Both go through their cases, 0
 * normal and 1 seismic, and a page group becomes a file that page_file opens, hands to section
 * writers and closes. One ReportState carries the header, chapter number and section counter
 * through these writers, so the calls must keep their order. The run reads its data first, then
 * writes levels, deck, figures and, at the end, the chapter number.
 */
#include "krq/revetment_report/job.hpp"

#include "krq/frame/engine.hpp"
#include "krq/frame/numeric.hpp"
#include "krq/frame/program_switches.hpp"
#include "krq/frame/run_info.hpp"
#include "krq/platform/limited_read.hpp"
#include "krq/platform/textfile.hpp"
#include "krq/report/chapter_names.hpp"
#include "krq/report/report_number.hpp"
#include "krq/revetment_report/figures.hpp"
#include "krq/revetment_report/force_pages.hpp"

namespace krq::revetment_report {

namespace fs = std::filesystem;

namespace {

// With 3 levels the levels have k 0 to 2 and file numbers 1 to 3, and the deck has k 3 and number
// 4, so no two places share a file number.
struct Place {
  int k;          // level index from 0; the whole deck is n
  bool deck;
  double level;   // the check level of the titles
  int number() const { return k + 1; }
};

std::string title_of(const Place& p, int c, const char* word) {
  return p.deck ? report::whole_deck_title(c, word) : report::stability_level_title(c, p.level, word);
}

// The file name depends only on the place number and the code, so a code may be used once per
// place.
Chapter open_chapter(const Place& p, int c, int code, const char* word, const fs::path& folder) {
  return Chapter(report::stability_chapter_file(p.number(), code), title_of(p, c, word),
                 frame::run_info(), folder);
}

// The word of a page group: 101-108 (c = 0) or 201-209 (c = 1); the whole deck's last group
// holds the loads handed to the piles.
const char* word_of(const Place& p, int c, int code) {
  // Dropping the hundreds lets both cases index their lists from 0: 101 and 201 give 0, 108 gives
  // 7 and 209 gives 8.
  const int i = code % 100 - 1;
  const int last = c == 0 ? 7 : 8;
  if (p.deck && i == last) return report::whole_deck_last_word;
  return c == 0 ? report::stability_normal_words[i] : report::stability_seismic_words[i];
}

// One page file: created, titled, filled by its page writers and closed.
template <class Write>
void page_file(const Place& p, int c, int code, const fs::path& folder, Write&& write) {
  // The chapter lives only for this call, so all sections of one file must be written by the one
  // callback.
  Chapter out = open_chapter(p, c, code, word_of(p, c, code), folder);
  write(out);
  out.close();
}

// The force pages of one case, 102-106 or 202-207 (the files before the summary figure).
void write_force_files(ReportState& s, const Place& p, int c, const sik::Forces& forces,
                       const sik::Weights& weight, const sik::Weights& buoyancy,
                       const sik::ResidualWater& water, const sik::DynamicWater& dynamic,
                       const sik::Resultants& resultants, const fs::path& folder) {
  // Normal runs 102 to 106. Seismic has the dynamic water page at 204, which moves weight,
  // buoyancy and external forces to 205, 206 and 207.
  const int base = c == 0 ? 100 : 200;
  page_file(p, c, base + 2, folder, [&](Chapter& out) {
    write_pressure_resultant_section(out, s, resultants);
    write_pressure_horizontal_section(out, s, resultants);
    write_pressure_vertical_section(out, s, resultants);
  });
  page_file(p, c, base + 3, folder,
            [&](Chapter& out) { write_residual_water_section(out, s, water); });
  int code = base + 4;
  if (c == 1) {
    if (writes_dynamic_water(s.header)) {
      page_file(p, c, code, folder,
                [&](Chapter& out) { write_dynamic_water_section(out, s, dynamic, p.level); });
    }
    // The code moves on even if the dynamic water page was left out. Number 204 then stays unused,
    // and the later pages keep the numbers that word_of matches with their words.
    ++code;
  }
  // code++ passes the present code and leaves the next one for the buoyancy page. The callback
  // must not read code, which has already moved on when it runs.
  page_file(p, c, code++, folder, [&](Chapter& out) {
    if (c == 0) {
      write_weight_vertical_section(out, s, weight);
    } else {
      write_weight_horizontal_section(out, s, weight);
    }
  });
  page_file(p, c, code++, folder, [&](Chapter& out) { write_buoyancy_section(out, s, buoyancy); });
  page_file(p, c, code, folder,
            [&](Chapter& out) { write_external_forces(out, s, forces, c, p.k); });
}

// 107/108 or 208/209: the sum of the forces and the check of the level, or on the whole deck
// the loads handed to the piles.
template <class Last>
void write_result_files(ReportState& s, const Place& p, int c, const sik::Sums& sums,
                        const fs::path& folder, Last&& last) {
  const int base = c == 0 ? 107 : 208;
  // The deck is marked by -1 here, while write_external_forces gets its real index n.
  page_file(p, c, base, folder,
            [&](Chapter& out) { write_force_sum_section(out, s, sums, p.deck ? -1 : p.k); });
  page_file(p, c, base + 1, folder, last);
}

}  // namespace

// Form 3 is also the one for which the seismic coefficient table uses its ARAYOKO forms.
bool writes_dynamic_water(const sik::Header& h) { return h.seismic_form == 3 && h.hydro == 1; }

// k must be a valid index into both s.header.y and f.levels, and the header must already be copied
// into s.
void write_level_files(const sik::File& f, int k, ReportState& s, const fs::path& folder) {
  const Place p{k, false, s.header.y[static_cast<std::size_t>(k)]};
  const sik::Level& lv = f.levels[static_cast<std::size_t>(k)];
  // A level with one case gets normal pages only, and cases beyond the second are not printed.
  for (int c = 0; c < static_cast<int>(lv.cases.size()) && c < 2; ++c) {
    const sik::LevelCase& lc = lv.cases[static_cast<std::size_t>(c)];
    // The count restarts for each case and is raised by the section writers. The chapter number
    // rises only in the normal case, so the seismic files that follow carry the same one.
    s.section = 1;
    page_file(p, c, c == 0 ? 101 : 201, folder, [&](Chapter& out) {
      if (c == 0) {
        write_chapter_heading(out, s, k);
      } else {
        write_seismic_head(out, s);
        write_seismic_coefficient_table(out, s, lc.table, k);
      }
      write_pressure_method_section(out, s, c, k);
      write_intensity_table(out, s, c, lc.table);
      write_coefficient_table(out, s, c, lc.table);
    });
    // Forces, weights and water belong to the level and serve both cases; only the resultants and
    // sums come from the case.
    write_force_files(s, p, c, lv.forces, lv.weight, lv.buoyancy, lv.water, lv.dynamic,
                      lc.resultants, folder);
    write_result_files(s, p, c, lc.sums, folder,
                       [&](Chapter& out) { write_stability_section(out, s, lc.stability); });
  }
}

void write_deck_files(const sik::File& f, ReportState& s, const fs::path& folder) {
  const int n = s.header.levels;
  // The deck's level stands after those of the levels, so header.y needs levels + 1 entries.
  const Place p{n, true, s.header.y[static_cast<std::size_t>(n)]};
  const sik::Deck& d = f.deck;
  for (int c = 0; c < static_cast<int>(d.cases.size()) && c < 2; ++c) {
    const sik::DeckCase& dc = d.cases[static_cast<std::size_t>(c)];
    s.section = 1;
    page_file(p, c, c == 0 ? 101 : 201, folder, [&](Chapter& out) {
      if (c == 0) {
        write_chapter_heading(out, s, -1);
      } else {
        write_seismic_head(out, s);
        write_seismic_coefficient_table(out, s, dc.active, -1);
        write_passive_seismic_coefficient_table(out, s, dc.passive);
      }
      write_pressure_method_section(out, s, c, -1);
      write_intensity_table(out, s, c, dc.active);
      write_coefficient_table(out, s, c, dc.active);
      // The passive half starts after the active tables are finished, because its heading opens a
      // new page and takes the next section number.
      write_passive_heading(out, s, c);
      write_passive_intensity_table(out, s, c, dc.passive);
      write_passive_coefficient_table(out, dc.passive);
      write_virtual_seabed_section(out, s, dc.seabed);
    });
    write_force_files(s, p, c, d.forces, d.weight, d.buoyancy, d.water, d.dynamic, dc.resultants,
                      folder);
    write_result_files(s, p, c, dc.sums, folder,
                       [&](Chapter& out) { write_pile_load_section(out, s, dc.piles); });
  }
}

int run_revetment_report(const fs::path& folder) {
  ReportState s;
  s.mode = frame::read_program_switches(folder).user_mode() ? 0 : 1;
  // This is the last number used, as each heading raises it before printing. If 4 is read, three
  // levels with normal cases become 5 to 7 and the deck 8, which is stored at the end.
  s.chapter = report::read_report_number(folder);
  frame::read_cal_data(frame::run_info(), folder);
  const auto path = platform::find_nocase(folder, report_data_file);
  if (!path || !platform::can_read(*path)) {
    // The path is dereferenced below, so frame::fail must not return.
    frame::fail("(ERROR)-報告書データファイル(GOGAN.SIK)がオープンできません.");
  }
  // The whole file is read before anything is written: a damaged file leaves no chapter.
  const sik::File f = stability::read_gogan_sik(*path);
  s.header = f.header;
  // Must come before the first table, since the tables round products while printing.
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
