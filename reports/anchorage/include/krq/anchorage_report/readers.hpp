// The one reader of HIKAE.SIK, section by section from the current position of the file.
//
// Every value must be there and be a finite number: a file that ends early, a line with
// fewer values than its section reads, a token that is not wholly a number, a case count
// other than 1 or 2, a tie kind outside 1-4 or, for tie rods, a grade outside 1-6 stops the
// program with an error box naming HIKAE.SIK (exit code 1), so that no chapter is ever
// printed from zeros the file did not hold.
#pragma once

#include <filesystem>

#include "krq/anchorage_report/records.hpp"
#include "krq/frame/grammar.hpp"

namespace krq::anchorage_report {

void read_hikae_header(frame::TokenFile& in, hikae_header& header);
void read_tie_rod_section(frame::TokenFile& in, tie_rod_result& r);
void read_other_tie_section(frame::TokenFile& in, other_tie_result& r);
void read_wale_section(frame::TokenFile& in, wale_result& w);
// After the wale section only "$" lines and blank lines may follow.
void expect_end(frame::TokenFile& in);

// The whole file, read to its end. Missing:
// "(ERROR)-報告書データファイル(HIKAE.SIK)がオープンできません.\n".
struct hikae_sik {
  hikae_header header;
  tie_rod_result rod;      // tie kind 1
  other_tie_result other;  // tie kinds 2-4
  wale_result wale;
};
hikae_sik read_hikae_sik(const std::filesystem::path& folder = ".");

// Opens HIKAE.SIK of the folder; a missing file stops the program with its box.
void open_hikae_sik(frame::TokenFile& in, const std::filesystem::path& folder);

}  // namespace krq::anchorage_report
