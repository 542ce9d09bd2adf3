// The comma-separated files of the system (the project-file layout that CAL_FILE.DAT
// keeps, the section tables, the added sheet piles, the trial tables): numbers unquoted,
// texts in double quotes, lines beginning with "#" skipped by every reader.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "krq/platform/textfile.hpp"

namespace krq::frame {

inline constexpr std::size_t csv_text_bytes = 64;  // CP932 bytes kept of a quoted field

// One comma line split into its unquoted fields (numbers, by position) and its quoted
// fields (strings, in order). A quoted field takes no numeric position: in
// `"name",1,2` the name is string 0 and the numbers are 0 and 1.
struct csv_fields {
  std::vector<std::string> numbers;  // raw bytes of each unquoted field
  std::vector<std::string> strings;  // raw CP932 bytes of each quoted field
};

// Splits one comma line: a doubled quote inside quotes stands for one quote, commas inside
// quotes stay; bytes of two-byte CP932 characters are never taken as commas or quotes.
// Quoted texts are cut to csv_text_bytes on a character boundary; unquoted fields are kept
// whole, so that a number is never shortened.
void split_csv(std::string_view line, csv_fields& fields);

// Reads the next line of the file and splits it. Returns -1 at the end of the file and 1
// for a line beginning with "#" (the fields are then left as they were), 0 for a record.
int read_csv_record(platform::LineReader& in, csv_fields& fields);

}  // namespace krq::frame
