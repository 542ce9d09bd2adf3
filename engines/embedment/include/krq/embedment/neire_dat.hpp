// The reader of NEIRE.DAT, the sheet-pile reactions and the virtual seabed that the
// embedment engine hands to the tie-member engine, beside the writers of writers.hpp.
// The load-table block reader also serves the embedment report, whose NEIRE.SIK carries
// load tables of the same layout.
//
// Each block reader takes the next data lines of the open file ("$" captions skipped).
// A file that ends before a block is complete, or a line with fewer values than its
// layout holds, ends the engine with an error box naming the file; counts beyond the
// room of the records are refused the same way.
#pragma once

#include <filesystem>
#include <vector>

#include "krq/embedment/records.hpp"
#include "krq/frame/grammar.hpp"

namespace krq::embedment {

// How the levels of a block are kept: turned into depths below the reference level
// (frame::set_reference_level; the records' own form, and what the writers print back),
// or as the file holds them (a report that prints the levels).
enum class level_form { depth, level };

// One load-table block: the count line (N, tie, support, offset), the totals line with
// the extra-row count M, then N + M rows, each a head line (kind, point force, point
// moment) with its top and bottom lines; the first extra row has only its top line and
// becomes the slot after the last row (table.end). Further extra rows carry nothing and
// are read to stay in step. Returns 0.
int read_load_table(frame::TokenFile& file, load_table& table,
                    level_form form = level_form::depth);

// A virtual-seabed block: the on-level flag and the virtual-seabed level, then the two
// levels of the interval and the active and passive values at them. Returns 0.
int read_virtual_seabed_depths(frame::TokenFile& file, virtual_seabed_record& record,
                               level_form form = level_form::depth);

// A moment-diagram block: n, the index of the last entry and the second index, then
// n + 2 entries of level, shear force and bending moment. Returns 0.
int read_deflection_moment_block(frame::TokenFile& file, moment_diagram& diagram,
                                 level_form form = level_form::depth);

inline constexpr const char* neire_dat_name = "NEIRE.DAT";

// What one case of NEIRE.DAT holds: the reaction table, and the seabed block of the
// method (the virtual seabed of the free-earth-support method, or the moment diagram of
// the deflection-curve method; the other stays empty).
struct neire_dat_case {
  load_table reaction;
  virtual_seabed_record seabed;
  moment_diagram diagram;
};

// Reads the whole of NEIRE.DAT for case_count cases (1 or 2) of the method: the reaction
// blocks of every case, then the seabed blocks of every case. A missing file ends the
// engine with "(ERROR)-根入れデータファイル(NEIRE.DAT)がオープンできません.".
std::vector<neire_dat_case> read_neire_dat(const std::filesystem::path& path, int case_count,
                                           bool free_earth_support);

}  // namespace krq::embedment
