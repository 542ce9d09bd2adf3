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

// The comma-line splitter of the section tables is the frame's.
using frame::split_csv;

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

// The section files of the standard tables, in the order in which they are searched.
inline constexpr const char* standard_table_files[4] = {"YAITA.D01", "YAITA.D02", "YAITA.D03",
                                                        "YAITA.D04"};

// The rows of all four standard tables of the folder, in file order (files found without
// regard to case; every failure ends the engine with its error box).
std::vector<section_table_row> read_standard_tables(const std::filesystem::path& folder);

// The rows whose numbers are wanted, in the rows' order, each wanted number taken once
// (the first row that carries it). A wanted number that no row carries ends the engine
// with "(ERROR)-指定した矢板番号(%d)が矢板データにありません.".
std::vector<section_table_row> select_sections(const std::vector<section_table_row>& rows,
                                               const std::vector<int>& wanted);
std::vector<added_section_row> select_sections(const std::vector<added_section_row>& rows,
                                               const std::vector<int>& wanted);

// The joint text of a steel-pipe joint code (one blank for an unknown code).
std::string pipe_joint_text(double code);

// The candidate table for the sheet-pile kind of the settings, in the order of trial; E is
// Young's modulus (kN/mm2). The tables are looked up in folder without regard to case.
// Every failure ends the engine with its error box.
std::vector<candidate_section> build_section_table(const neire_settings& settings, double e,
                                                   const std::filesystem::path& folder);

}  // namespace krq::embedment
