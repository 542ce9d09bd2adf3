// The revetment report's earth-pressure pages (the 101 and 201 chapter files of every check
// level and of the whole deck), its chapter heading and the field-centring helper.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "krq/report/chapter.hpp"
#include "krq/stability/readers.hpp"

namespace krq::revetment_report {

namespace sik = stability::sik;
using report::Chapter;

// What the page writers share over a run.
struct ReportState {
  sik::Header header;
  int chapter = 0;  // the last report chapter number used
  int section = 0;  // counted per case of a level; nothing prints it here
  int mode = 1;     // 0 in user mode of the switch file
};

// The text (CP932 bytes) after (d / 2 + d % 2) blanks, d = width − its length, cut to width
// bytes; a text that does not fit stays whole.
std::string center_in_field(std::string_view cp932, int width);

// "$1  ANT_MDS.PFM" and the chapter's number and caption; level_index < 0 for the whole deck.
void write_chapter_heading(Chapter& out, ReportState& s, int level_index);

// A row of the printed active tables: a zero crossing splits a layer into two rows that print
// as one; its top values come from the upper row, all others from the lower, and its
// thickness is the sum of both.
struct PrintedRow {
  const sik::PressureTable::Row* top = nullptr;
  const sik::PressureTable::Row* row = nullptr;
  double thickness = 0.0;
  bool merged = false;
};
// The printed rows from row `first` on, merging two consecutive rows only when both carry the
// crossing mark and the same crossing level (within 0.0001 m).
std::vector<PrintedRow> printed_rows(const sik::PressureTable& t, bool merge, std::size_t first = 0);
int merged_pair_count(const sik::PressureTable& t);

void write_pressure_method_section(Chapter& out, ReportState& s, int c, int k);
void write_intensity_table(Chapter& out, const ReportState& s, int c,
                           const sik::PressureTable& t);
void write_coefficient_table(Chapter& out, const ReportState& s, int c, const sik::PressureTable& t);
void write_passive_heading(Chapter& out, ReportState& s, int c);
void write_passive_intensity_table(Chapter& out, const ReportState& s, int c,
                                   const sik::PressureTable& t);
void write_passive_coefficient_table(Chapter& out, const sik::PressureTable& t);
void write_seismic_head(Chapter& out, ReportState& s);
void write_seismic_coefficient_table(Chapter& out, const ReportState& s,
                                     const sik::PressureTable& t, int k);
void write_passive_seismic_coefficient_table(Chapter& out, const ReportState& s,
                                             const sik::PressureTable& t);

}  // namespace krq::revetment_report
