// GORVANT.DAT as the engines write it: the case index, the kind of choice, then one
// candidate a line ("%8.3lf" level, or "%8.3lf,%10.3lf" level and bending moment for the
// maximum-moment position). The answer replaces the file: the chosen zero-based index.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace krq::gorvant {

struct ChoiceRequest {
  int case_index = 0;  // 0 normal case, 1 seismic case
  int kind = 0;        // 0 virtual seabed, 1 maximum-moment position, 2 balance depth
  std::vector<std::string> candidates;  // each line as written, blanks trimmed
};

// nullopt with the reason in error when the file cannot be read or is not in the layout.
std::optional<ChoiceRequest> read_request(const std::filesystem::path& file, std::string& error);

// Writes the index as the whole file ("%d", CR LF).
bool write_answer(const std::filesystem::path& file, int index);

// "常時" / "地震時" and the name of what is chosen, for the dialog and the console.
std::string case_name(int case_index);
std::string kind_name(int kind);

}  // namespace krq::gorvant
