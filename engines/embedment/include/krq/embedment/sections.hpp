// The section library: the candidate sheet-pile sections of the trials, from the standard
// tables YAITA.D01-YAITA.D04, the added sheet piles of KOUYAITA.APD or the steel-pipe rows
// of NEIRE.CAL, in the order of trial.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "krq/embedment/records.hpp"

namespace krq::embedment {

// Splits one comma line: quoted fields (a doubled quote stands for one quote, commas
// inside stay) go to strings, the others to numbers by position; a quoted field takes no
// numeric position. Bytes of two-byte CP932 characters are never taken as commas or
// quotes. Quoted texts are cut to section_name_bytes on a character boundary.
void split_csv(std::string_view line, csv_fields& fields);

// One line of a standard section table, all fourteen items.
struct section_table_row {
  int number = 0;
  std::string name;  // UTF-8
  double z = 0;
  double loss[5] = {0, 0, 0, 0, 0};
  double loss_length = 0;
  double i = 0;
  double z_min = 0;
  double t_max = 0;
  double width = 0;
  double area = 0;
};

// The section lines of one table file ("#" lines and the quoted "L" / "W" lines skipped;
// a last line without a line end is read). A missing file ends the engine with
// "矢板データファイル(%s)がオープンできません."; a line of fewer than fourteen items ends it
// with an error naming the file.
std::vector<section_table_row> read_section_table(const std::filesystem::path& path,
                                                  std::string_view display_name);

// One section of KOUYAITA.APD.
struct added_section_row {
  int number = 0;
  std::string name;  // UTF-8
  double i = 0, z = 0, spare = 0, width = 0, area = 0;
};

// The counted section lines of KOUYAITA.APD. A missing file ends the engine with
// "追加矢板ファイルがオープンできません."; fewer lines than counted with an error naming it.
std::vector<added_section_row> read_added_table(const std::filesystem::path& path);

// The joint text of a steel-pipe joint code (one blank for an unknown code).
std::string pipe_joint_text(double code);

// The candidate table for the sheet-pile kind of the settings, in the order of trial; E is
// Young's modulus (kN/mm2). The tables are looked up in folder without regard to case.
// Every failure ends the engine with its error box.
std::vector<candidate_section> build_section_table(const neire_settings& settings, double e,
                                                   const std::filesystem::path& folder);

}  // namespace krq::embedment
